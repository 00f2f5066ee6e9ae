#include "player_development.h"

#include "stable_resort.h"

#include "Database.h"
#include "byte_codec.h"
#include "Database_attributes.h"
#include "Database_clubs.h"
#include "Database_preferences.h"
#include "Database_ratings.h"
#include "contract_manager.h"
#include "errors.h"
#include "game_state.h"
#include "human_manager.h"
#include "injury_manager.h"
#include "news.h"
#include "player_ratings.h"
#include "player_stats.h"
#include "player_update_services.h"
#include "utils.h"
#include "zip_member.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <numeric>

ABILITY_DISTRIBUTION* ability_distribution = nullptr;

const int16_t ability_peak_table[13] = {-15, -13, -11, -9, -8, -6, -4, 5, 8, 10, 12, 13, 14};

namespace {

int32_t rnd(int32_t n) { return get_random(n); }
int trunc_int(double v) { return static_cast<int>(v); }
auto& svc() { return player_update_services; }

int8_t& attr(qx3_staff_player* p, int index) { return p->attributes[index]; }
// An attribute change kept within 1..20.
void add_attr(qx3_staff_player* p, int index, int change) {
    attr(p, index) = static_cast<int8_t>(std::clamp(attr(p, index) + change, 1, 20));
}
// An attribute change kept within -125..125.
void add_wide(qx3_staff_player* p, int index, int change) {
    attr(p, index) = static_cast<int8_t>(std::clamp(attr(p, index) + change, -125, 125));
}
void add_personality(int8_t& value, int change) { value = static_cast<int8_t>(std::clamp(value + change, 1, 20)); }
int16_t clamp16(double v) { return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0)); }

// Loses `amount` when above `above`, else one point with chance 1 in 3
// when above `else_above` (0: no second rule).
void lose(qx3_staff_player* p, int index, int above, int amount_draw, int else_above) {
    if (attr(p, index) > above)
        add_attr(p, index, -rnd(amount_draw));
    else if (else_above && attr(p, index) > else_above && rnd(3) == 0)
        add_attr(p, index, -1);
}
void lose_one_in_three(qx3_staff_player* p, int index, int above) {
    if (attr(p, index) > above && rnd(3) == 0) add_attr(p, index, -1);
}

// A drop of current ability (k, n) by rnd(amount).
void ability_drop(qx3_staff* s, qx3_staff_player* p, int k, int n, int amount) {
    if (p->current_ability > k && rnd(p->current_ability) > s->professionalism + attr(p, PA_STAMINA) + n)
        p->current_ability = static_cast<int16_t>(p->current_ability - rnd(amount));
}

bool distribution_current() {
    return ability_distribution &&
           static_cast<int32_t>(ability_distribution->records.size()) == database.player_count;
}

// R3. Personality drift.
void drift_personality(qx3_staff* s, qx3_staff_player* p) {
    const int age = s->year_of_birth;
    qx3_club* club = s->club_contracted;
    if (age < 25) {
        if (s->ambition < 20 && rnd(3) == 0) add_personality(s->ambition, 1);
    } else if (age > 25) {
        if (s->ambition > 1 && rnd(3) == 0) add_personality(s->ambition, -1);
    }
    if (rnd(4) == 0) {
        if (rnd(2) == 0) {
            if (s->loyalty < 20) add_personality(s->loyalty, 1);
            if (s->loyalty == 20) staff_add_favourite_club(s, club, rnd(2));
        } else {
            if (s->loyalty > 1) add_personality(s->loyalty, -1);
            if (s->loyalty == 1) staff_remove_favourite_club(s, club);
        }
    }
    if (rnd(4) == 0) {
        if (rnd(2) == 0) {
            if (s->determination < 20) add_personality(s->determination, 1);
        } else if (s->determination > 1) {
            add_personality(s->determination, -1);
        }
    }
    if (rnd(4) == 0) {
        if (rnd(2) == 0) {
            if (s->pressure < 20) {
                if (p && age > 22 && s->professionalism > 10 && s->pressure < 10 && p->current_reputation > 6750)
                    add_personality(s->pressure, 2);
                else if (s->professionalism > 5)
                    add_personality(s->pressure, 1);
            }
        } else if (s->pressure > 1) {
            if (s->pressure > 2 && age < 21 && p && p->current_reputation > 5250)
                add_personality(s->pressure, -2);
            else if (s->professionalism < 15)
                add_personality(s->pressure, -1);
        }
    }
    if (rnd(4) == 0) {
        if (rnd(2) == 0) {
            if (s->professionalism < 20) add_personality(s->professionalism, s->professionalism < 10 && age > 28 ? 2 : 1);
        } else if (s->professionalism > 1) {
            if (club && s->professionalism > 2 && age < 23 && p && p->current_reputation > 4250 &&
                club->reputation < p->current_reputation)
                add_personality(s->professionalism, -2);
            else
                add_personality(s->professionalism, -1);
        }
    }
    if (rnd(4) == 0) {
        if (rnd(2) == 0) {
            if (s->temperament < 20) add_personality(s->temperament, 1);
        } else if (s->temperament > 1) {
            add_personality(s->temperament, -1);
        }
    }
    if (rnd(4) == 0) {
        if (rnd(2) == 0) {
            if (s->sportsmanship < 20) add_personality(s->sportsmanship, 1);
        } else if (s->sportsmanship > 1) {
            add_personality(s->sportsmanship, -1);
        }
    }
}

int np_rating(const qx3_staff_non_player* np, int index) { return get_non_player_rating(np, np->attributes[index]); }

// R8. Attributes.
void develop_attributes(PLAYER_DAY& d, double y_years, int at, int delta, int& boost) {
    qx3_staff* s = d.staff;
    qx3_staff_player* p = d.player;
    double y = y_years;
    if (y > -3) y = rnd(trunc_int(y));
    const int nf = attr(p, PA_NATURAL_FITNESS);
    if (y > 1) {
        int sv = 3 * at;
        add_attr(p, PA_CONSISTENCY, rnd(sv) / 10);
        int r2 = rnd(2);
        add_attr(p, PA_LEADERSHIP, rnd(at * (r2 + 2)) / 10);
        add_attr(p, PA_VERSATILITY, rnd(sv) / 10);
        add_attr(p, PA_IMPORTANT_MATCHES, rnd(sv) / 10);
        if (rnd(4) + 3 < svc().training_get_workload(s)) boost += 1;
        qx3_club* club = s->club_contracted;
        if (club && rnd(31) < club->training && boost < 0) boost = 0;
        int div = std::max(1, (5 - boost) * 2);
        if (attr(p, PA_STAMINA) < nf + 5) add_attr(p, PA_STAMINA, rnd(sv) / div);
        add_attr(p, PA_STRENGTH, rnd(sv) / div);
    } else if (y >= 0) {
        if (boost < 0) {
            if (attr(p, PA_STAMINA) + 2 < nf) {
                boost = 0;
            } else {
                int m = rnd(nf);
                if (rnd(20) < m)
                    boost = 0;
                else
                    boost += rnd(boost + 1);
            }
        }
        if (boost > 0 && attr(p, PA_STAMINA) > 15) boost = rnd(boost);
        add_attr(p, PA_STAMINA, boost);
        if (attr(p, PA_STAMINA) > nf + 5 && rnd(s->professionalism) == 0) add_attr(p, PA_STAMINA, -rnd(2));
        int s2 = 2 * at;
        add_attr(p, PA_CONSISTENCY, rnd(s2) / 10);
        int r6 = rnd(6);
        add_attr(p, PA_LEADERSHIP, rnd(s2) / (r6 + 10));
        add_attr(p, PA_VERSATILITY, rnd(s2) / 10);
    }
    if (y >= 0) {
        if (rnd(delta) > rnd(100)) add_wide(p, PA_ANTICIPATION, rnd(delta));
        if (rnd(delta) > rnd(100)) add_wide(p, PA_DECISIONS, rnd(delta));
    } else {
        double h = std::max(1.0, (nf * 0.4 + 4) * 0.5);
        add_attr(p, PA_ACCELERATION, trunc_int(rnd(at) / h));
        add_attr(p, PA_AGILITY, trunc_int(rnd(at) / h));
        add_attr(p, PA_JUMPING, trunc_int(rnd(at) / h));
        add_attr(p, PA_NATURAL_FITNESS, trunc_int(rnd(at) / h));
        add_attr(p, PA_PACE, trunc_int(rnd(at) / h));
        add_attr(p, PA_STAMINA, trunc_int(rnd(at) / h + boost));
        add_attr(p, PA_STRENGTH, trunc_int(rnd(at) / h));
        add_wide(p, PA_REFLEXES, rnd(delta));
        int v = attr(p, PA_VISION);
        if (v >= 1 && v <= 99) attr(p, PA_VISION) = static_cast<int8_t>(trunc_int(std::max(v * 1.1, v + 5.0)));
        if (rnd(s->professionalism) > rnd(50)) add_attr(p, PA_CONSISTENCY, rnd(2));
        int pos = attr(p, PA_POSITIONING);
        if (rnd(5) + 15 < p->positions[PP_DEFENDER] && pos < 100)
            attr(p, PA_POSITIONING) =
                static_cast<int8_t>(std::min(127, trunc_int(std::max(pos * 1.1, pos + 5.0))));
    }
}

// R9. Decline with age.
void decline_with_age(qx3_staff* s, qx3_staff_player* p) {
    const int age = s->year_of_birth;
    const int8_t* pos = p->positions;
    const bool forward = pos[PP_ATT_MIDFIELDER] == 20 || pos[PP_ATTACKER] == 20;
    const int prof = s->professionalism;
    const int wr = attr(p, PA_WORK_RATE);
    if (age < 30) return;
    if (age <= 32) {
        if (pos[PP_DEFENDER] == 20 || pos[PP_DEF_MIDFIELDER] == 20 || pos[PP_GOALKEEPER] == 20 ||
            pos[PP_SWEEPER] == 20) {
            if (rnd(11) + 10 < prof && rnd(10) + 6 < wr && rnd(prof) != 0) {
                if (attr(p, PA_ANTICIPATION) < 15) add_wide(p, PA_ANTICIPATION, rnd(2));
                if (attr(p, PA_POSITIONING) < 15) add_wide(p, PA_POSITIONING, rnd(2));
            }
        } else if (pos[PP_ATTACKER] == 20 || pos[PP_ATT_MIDFIELDER] == 20 || pos[PP_MIDFIELDER] == 20) {
            if (rnd(6) + 15 < prof && rnd(11) + 10 < wr && rnd(prof) != 0 && attr(p, PA_ANTICIPATION) < 15)
                add_wide(p, PA_ANTICIPATION, rnd(2));
        }
        lose_one_in_three(p, PA_ACCELERATION, 18);
        lose_one_in_three(p, PA_PACE, 18);
    } else if (age <= 34) {
        if (forward) ability_drop(s, p, 100, 50, 6);
        if ((pos[PP_DEFENDER] == 20 || pos[PP_DEF_MIDFIELDER] == 20 || pos[PP_GOALKEEPER] != 0) &&
            rnd(11) + 10 < prof && rnd(15) + 6 < wr && rnd(prof) != 0) {
            add_wide(p, PA_ANTICIPATION, rnd(2));
            add_wide(p, PA_POSITIONING, rnd(2));
        }
        lose(p, PA_ACCELERATION, 15, 2, 10);
        lose(p, PA_PACE, 15, 2, 10);
        lose_one_in_three(p, PA_AGILITY, 19);
        lose_one_in_three(p, PA_NATURAL_FITNESS, 15);
        lose_one_in_three(p, PA_STAMINA, 18);
        if (attr(p, PA_STRENGTH) == 20 && rnd(3) != 0) add_attr(p, PA_STRENGTH, -1);
    } else if (age <= 37) {
        if (forward) ability_drop(s, p, 50, 10, 10);
        if (attr(p, PA_JUMPING) > 17 || (attr(p, PA_JUMPING) > 10 && rnd(3) == 0))
            add_attr(p, PA_JUMPING, -rnd(2));
        lose(p, PA_ACCELERATION, 15, 3, 5);
        if (attr(p, PA_PACE) > 15) add_attr(p, PA_PACE, -rnd(3));
        lose_one_in_three(p, PA_PACE, 5);
        lose_one_in_three(p, PA_AGILITY, 10);
        lose_one_in_three(p, PA_NATURAL_FITNESS, 8);
        lose(p, PA_STAMINA, 15, 3, 8);
        lose(p, PA_STRENGTH, 15, 3, 10);
    } else {
        if (forward) {
            if (pos[PP_DEFENDER] == 20 || pos[PP_MIDFIELDER] == 20 || pos[PP_SWEEPER] == 20 ||
                pos[PP_DEF_MIDFIELDER] == 20)
                ability_drop(s, p, 50, 0, 10);
            else
                ability_drop(s, p, 50, 10, 20);
        }
        if (attr(p, PA_JUMPING) > 15)
            add_attr(p, PA_JUMPING, -rnd(3));
        else if (attr(p, PA_JUMPING) > 5 && rnd(3) == 0)
            add_attr(p, PA_JUMPING, -rnd(2));
        for (int index : {PA_ACCELERATION, PA_PACE}) {
            if (attr(p, index) > 8) add_attr(p, index, -(rnd(3) + 1));
            lose_one_in_three(p, index, 4);
        }
        lose_one_in_three(p, PA_AGILITY, 10);
        lose_one_in_three(p, PA_NATURAL_FITNESS, 4);
        lose(p, PA_STAMINA, 7, 3, 4);
        lose(p, PA_STRENGTH, 7, 3, 4);
    }
}

}  // namespace

void build_ability_distribution() {
    free_ability_distribution();
    auto* dist = new (std::nothrow) ABILITY_DISTRIBUTION;
    if (!dist) report_fatal("game.cpp", 5073);
    const int32_t n = std::max<int32_t>(0, database.player_count);
    try {
        dist->abilities.resize(n);
    } catch (const std::bad_alloc&) {
        report_fatal("game.cpp", 5073);
    }
    try {
        dist->records.resize(n);
    } catch (const std::bad_alloc&) {
        report_fatal("game.cpp", 5088);
    }
    for (int32_t i = 0; i < n; ++i) {
        dist->abilities[i] = database.players[i].current_ability;
        dist->records[i] = i;
    }
    std::stable_sort(dist->abilities.begin(), dist->abilities.end());
    ability_distribution = dist;
}

void free_ability_distribution() {
    delete ability_distribution;
    ability_distribution = nullptr;
}

const char* const ability_distribution_member = "ability spread.dat";

// The member: an int32 count n, then n int16 abilities in ascending order,
// then n int32 player indices (a permutation of 0..n-1).
bool save_ability_distribution(const char* archive, int kind, int format) {
    if (!archive) return false;
    // A spread taken before the player table changed size is taken afresh
    // at its next use; the save keeps none then, so the load does the same.
    const ABILITY_DISTRIBUTION* d = distribution_current() ? ability_distribution : nullptr;
    const size_t n = d && d->abilities.size() == d->records.size() ? d->records.size() : 0;
    std::vector<uint8_t> out;
    try {
        out.resize(4 + n * 6);
    } catch (const std::bad_alloc&) {
        return false;
    }
    uint8_t* b = out.data();
    le::put_i32(b, static_cast<int32_t>(n));
    b += 4;
    for (size_t i = 0; i < n; ++i, b += 2) le::put_i16(b, d->abilities[i]);
    for (size_t i = 0; i < n; ++i, b += 4) le::put_i32(b, d->records[i]);
    ZFILE* z = zopen(archive, ability_distribution_member, 1, kind, format);
    if (!z) return false;
    const bool ok = zwrite(out.data(), 1, out.size(), z) == out.size();
    return zclose(&z) && ok;
}

int load_ability_distribution(const char* archive, std::string* error) {
    free_ability_distribution();
    if (error) error->clear();
    std::vector<uint8_t> bytes;
    const int found = archive ? read_member_bytes(archive, ability_distribution_member, &bytes) : 0;
    if (found == 0) return 0;
    auto damaged = [&](const char* what) {
        if (error) *error = std::string("load_ability_distribution() - \"ability spread.dat\" ") + what;
        return -1;
    };
    if (found < 0) return damaged("cannot be opened");
    le::reader r{bytes.data(), bytes.size()};
    int32_t n = 0;
    if (!r.i32(&n) || n < 0) return damaged("has no count");
    if (n == 0) return 0;
    if (n != database.player_count) return damaged("does not match the player table");
    if (r.left != static_cast<size_t>(n) * 6) return damaged("has the wrong size");
    auto dist = std::make_unique<ABILITY_DISTRIBUTION>();
    try {
        dist->abilities.resize(static_cast<size_t>(n));
        dist->records.resize(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
        return damaged("is too large");
    }
    std::vector<uint8_t> seen(static_cast<size_t>(n), 0);
    for (int32_t i = 0; i < n; ++i) {
        r.i16(&dist->abilities[static_cast<size_t>(i)]);
        if (i > 0 && dist->abilities[static_cast<size_t>(i)] < dist->abilities[static_cast<size_t>(i - 1)])
            return damaged("is not in order");
    }
    for (int32_t i = 0; i < n; ++i) {
        int32_t& k = dist->records[static_cast<size_t>(i)];
        r.i32(&k);
        if (k < 0 || k >= n || seen[static_cast<size_t>(k)]) return damaged("names a player twice or none");
        seen[static_cast<size_t>(k)] = 1;
    }
    ability_distribution = dist.release();
    return 1;
}

int peak_age(const qx3_staff_player* p) {
    const int8_t* pos = p->positions;
    int peak = 31;
    if (pos[PP_ATTACKER] >= 15 || pos[PP_ATT_MIDFIELDER] >= 15)
        peak = 28;
    else if (pos[PP_MIDFIELDER] >= 15)
        peak = 29;
    else if (pos[PP_DEF_MIDFIELDER] >= 15)
        peak = 30;
    if (pos[PP_GOALKEEPER] == 20)
        peak = 33;
    else if (pos[PP_SWEEPER] >= 15 || pos[PP_DEFENDER] != 0)
        peak = 31;
    return peak;
}

double coaching_factor(const qx3_staff* s, const qx3_club* club) {
    const qx3_staff_player* p = s->player;
    double f = ((club->training > 0 ? club->training * 0.03759398496240601 : club->reputation * 0.00007518796992481203) +
                0.75) *
               0.5;
    if (!is_team_human_controlled(club, 1, 1, nullptr, 0) && club->manager && club->manager->non_player)
        f *= np_rating(club->manager->non_player, NPA_YOUNGSTERS) * 0.03759398496240601 + 0.75;
    else
        f *= 1.31f;
    const qx3_staff* last = nullptr;
    for (int turn = 0; turn < 6; ++turn) {
        const qx3_staff* coach = turn == 0 ? club->assistant_manager : club->coaches[turn - 1];
        if (turn > 0 && !coach) coach = last;
        last = coach;
        if (!coach || !coach->non_player) continue;
        const qx3_staff_non_player* np = coach->non_player;
        int dd = np_rating(np, p && p->positions[PP_GOALKEEPER] == 20 ? NPA_COACHING_GK : NPA_COACHING);
        if (np_rating(np, NPA_MOTIVATING) > 15) dd += rnd(3);
        const int discipline = np_rating(np, NPA_DISCIPLINE);
        if (s->professionalism < 6) {
            if (discipline >= 6 && discipline <= 14)
                dd -= 1;
            else if (discipline <= 5)
                dd -= rnd(5) + 1;
        }
        if (s->pressure < 6 && discipline > 10) {
            int m = np_rating(np, NPA_MAN_HANDLING);
            if (m >= 6 && m <= 14)
                dd -= 1;
            else if (m <= 5)
                dd -= rnd(5) + 1;
        }
        const int young = np_rating(np, NPA_YOUNGSTERS);
        const int age = s->year_of_birth;
        double v = age >= 23 ? dd : age >= 20 ? (young + 2 * dd) * 0.33 : (dd + 2 * young) * 0.33;
        f *= v * 0.018796992481203006 + 0.875;
    }
    double league = club->division ? club->division->reputation * 0.03257328990228013
                                   : club->reputation * 0.00006514657980456026;
    f *= std::min(1.0, league + 0.5);
    if (rnd(5) == 0) f = 1;
    return std::clamp(f, 0.1, 3.0);
}

int coached_step(int delta, double f) {
    int step = trunc_int(f * delta);
    step = std::clamp(step, delta - 5, delta + 5);
    return std::clamp(step, 2, 25);
}

void decay_unemployed_reputation(PLAYER_DAY& d) {
    qx3_staff* s = d.staff;
    const int g = s->int_apps * 2 + 60;
    const int e = days_since_365(d.day, d.year, s->club_date_joined.day, s->club_date_joined.year);
    if (e <= g) return;
    if (qx3_staff_player* p = s->player) {
        int x = rnd(e - g);
        if (rnd(30) < s->int_apps) x /= 2;
        if (x > 0) {
            p->current_reputation = clamp16(std::max(12.5 * p->current_ability, static_cast<double>(p->current_reputation - x)));
            p->home_reputation = clamp16(std::max(12.5 * p->current_ability, static_cast<double>(p->current_reputation - x)));
            p->world_reputation = clamp16(std::max(5.0 * p->current_ability, static_cast<double>(p->current_reputation - x)));
        }
    }
    if (qx3_staff_non_player* np = s->non_player; np && !s->nation_contracted && e > 360 && e < 525) {
        int z = rnd(e - 360);
        int q = trunc_int(z * 0.25);
        if (s->nation && s->nation->league_selection == 0) q = rnd(q);
        if (rnd(30) < s->int_apps) q /= 2;
        if (q > 0) {
            int h = q / 2;
            np->current_reputation = clamp16(std::max(12.5 * np->current_ability, static_cast<double>(np->current_reputation - h)));
            np->home_reputation = clamp16(std::max(12.5 * np->current_ability, static_cast<double>(np->current_reputation - h)));
            np->world_reputation = clamp16(std::max(5.0 * np->current_ability, static_cast<double>(np->current_reputation - h)));
        }
    }
}

void develop_non_player_daily(PLAYER_DAY& d) {
    qx3_staff* s = d.staff;
    if (!d.club) {
        decay_unemployed_reputation(d);
        return;
    }
    qx3_staff_non_player* np = s->non_player;
    if (!np || s->club_job == 5) return;
    np->current_reputation =
        clamp16(trunc_int(((d.club->reputation + 50 * np->current_ability) / 2) * 0.05 + np->current_reputation * 0.95));
    if (s->year_of_birth < 40) {
        int taken = rnd(4) != 0 ? rnd(3) : rnd(6);
        int added = rnd(6);
        np->current_ability = static_cast<int16_t>(np->current_ability + added - taken);
    } else {
        if (rnd(20) != 0) return;
        int a = rnd(6);
        int b = rnd(6);
        np->current_ability = static_cast<int16_t>(np->current_ability + a - b);
    }
    np->current_ability = std::min(np->current_ability, np->potential_ability);
    rebalance_non_player_attributes(s);
}

void develop_on_review_day(PLAYER_DAY& d) {
    qx3_staff* s = d.staff;
    qx3_staff_player* p = d.player;
    if (!p) return;
    qx3_club* club = s->club_contracted;
    const int age = s->year_of_birth;
    const int id = s->id;
    const int prof = s->professionalism;

    // R1. The distribution tables.
    if (!distribution_current()) build_ability_distribution();
    // R2.
    const double A = overall_average_rating();
    const int P = peak_age(p);
    int boost = 0;
    // R3.
    if (rnd(10) == 0) drift_personality(s, p);
    // R4. Years to peak.
    double y = P - age;
    if (y > 0) y *= 0.25;
    if (y < 0) {
        if (rnd(attr(p, PA_NATURAL_FITNESS)) > 10) y = rnd(trunc_int(y * 10)) * static_cast<double>(0.1f);
        if (age > 45) {
            p->current_reputation = p->home_reputation = p->world_reputation = 1;
        } else if (age >= 42) {
            p->current_reputation = static_cast<int16_t>(trunc_int(p->current_reputation * 0.875));
            p->home_reputation = static_cast<int16_t>(trunc_int(p->home_reputation * 0.875));
            p->world_reputation = static_cast<int16_t>(trunc_int(p->world_reputation * 0.75));
        } else if (y < -3) {
            p->current_reputation = static_cast<int16_t>(trunc_int(p->current_reputation * 0.925));
            p->home_reputation = static_cast<int16_t>(trunc_int(p->home_reputation * 0.925));
            p->world_reputation = static_cast<int16_t>(trunc_int(p->world_reputation * 0.825));
        } else {
            p->current_reputation = static_cast<int16_t>(trunc_int(p->current_reputation * std::pow(0.975, -y)));
            p->home_reputation = static_cast<int16_t>(trunc_int(p->home_reputation * std::pow(0.975, -y)));
            p->world_reputation = static_cast<int16_t>(trunc_int(p->world_reputation * std::pow(0.95, -y)));
        }
    }
    // R5. His rating.
    const double a = get_player_stat(p, 6, 1, 6.5f);
    const double b = get_player_stat(p, 6, 17, 6.5f);
    const double c = get_player_stat(p, 1, 17, 6.5f);
    const double n = get_player_stat(p, 1, 1, 6.5f);
    const double n2 = std::clamp(n * (y * 25 + 50) * 0.01, 0.0, 100.0);
    const double t = a + n2;
    double R;
    if (t == 0)
        R = A - 0.25;
    else if (t < 20)
        R = (a * b + n2 * c + (20 - t) * A) * 0.05;
    else
        R = (a * b + n2 * c) / t;
    if (y > 0) {
        R += y * a * 0.01;
        if (rnd(10) + 5 < a + n2 * 0.5) boost = 1;
        if (a != 0 && attr(p, PA_STAMINA) < 10 && prof > 5 && rnd(26) < prof) boost += 1;
    }
    // R6. Young reputations.
    if (age < 22) {
        double k = t > 5 ? 1.025 : 1.01;
        p->current_reputation = clamp16(trunc_int(p->current_reputation * k));
        p->home_reputation = clamp16(trunc_int(p->home_reputation * k));
    }
    // R7. The ability step.
    const double dev = (R - A) * 4.5;
    const int n1 = rnd(10);
    const int n2r = rnd(10);
    const double noise = n1 * 0.05 - n2r * 0.05;
    const double pp = y > 0 ? static_cast<double>(p->potential_ability) * p->potential_ability * 0.000075 : 0;
    const int i1 = std::clamp(trunc_int(pp + y + noise + dev + 7), 0, 12);
    const int i2 = std::clamp(trunc_int(y + noise + 6.5), 0, 12);
    int delta = ability_peak_table[i1];
    const int at = std::max<int>(ability_peak_table[i2], -8);
    if (INJURY_MANAGER::get_jadedness(s) < -500 - rnd(1000)) {
        if (age > 28)
            boost -= rnd(3);
        else if (age >= 25)
            boost -= rnd(2);
    } else if (INJURY_MANAGER::get_jadedness(s) > rnd(750) + 750) {
        if (y > 0 && INJURY_MANAGER::get_jadedness(s) > rnd(200) + 1000) {
            delta -= rnd(trunc_int(y * 25));
            int floor = age < 19 ? -8 : age <= 22 ? -5 : age <= 29 ? -3 : -20;
            delta = std::max(delta, floor);
        }
        boost -= rnd(3);
    }
    const INJURY_RECORD* injury = INJURY_MANAGER::get_current_injury(s);
    if (injury && rnd(injury->full_recovery_days) > 30) {
        delta = rnd(-5);
        if (rnd(10) == 0) boost -= rnd(2);
    }
    if (delta > 0) {
        if (!club)
            delta = trunc_int(delta * 0.2);
        else
            delta = coached_step(delta, coaching_factor(s, club));
    }
    if (age < id % 4 + 24 && delta < 0 && rnd(prof) != 0) {
        delta = rnd(delta);
    } else if (age < 30 && rnd(prof) > rnd(200)) {
        delta = std::max(delta, std::min(delta + rnd(20), 25));
    } else if (age > id % 4 + 23 && prof < 10 && rnd(prof + 6) == 0 && rnd(prof + 6) == 0) {
        delta = std::min(delta, std::max(delta - rnd(20), -25));
    }
    const int16_t old = p->current_ability;
    p->current_ability = static_cast<int16_t>(p->current_ability + rnd(delta));
    if (p->current_ability > old && club && club->division &&
        club->reputation + 500 * club->division->reputation < 12000 && rnd(5) != 0) {
        const int dr = club->division->reputation;
        const int cap = trunc_int((static_cast<double>(dr) * dr * 25 + club->reputation) * 0.01);
        if (p->current_ability > cap) {
            int v = trunc_int(cap * 0.1) - trunc_int(p->current_ability * -0.9);
            p->current_ability = static_cast<int16_t>(std::max<int>(v, old));
        }
    }
    if (rnd(20) < p->current_ability - old && p->current_ability > 80 && NEWS::is_club_human_managed(club) &&
        d.state->discontent < 10 && club->assistant_manager && !INJURY_MANAGER::get_current_injury(s) &&
        !svc().awol_is_awol(s)) {
        STAFF_CONTRACT* cc = contract_manager ? contract_manager->get_contract_with_club(s, club) : nullptr;
        if (cc && (cc->type_and_flags & 0x3F) == 2 && (cc->morale < 0 || cc->missed_matches > 5)) {
            int32_t r = rate_player_for_position(s, 0xFFFF, 269960, club, -1, club->assistant_manager);
            if (svc().selection_get_club_target_player_level(club) * 0.85 < r)
                svc().news_post_coach_concern_report(s, club->assistant_manager, club, 1);
        }
    }
    p->current_ability = std::min(p->current_ability, p->potential_ability);
    // R8, R9.
    develop_attributes(d, y, at, delta, boost);
    decline_with_age(s, p);
    // R10.
    rebalance_player_attributes(s);
    fade_staff_preferences(s);
    if (delta != 0) d.ability_changed = true;
}

void rerank_abilities() {
    if (!database.players || database.player_count <= 0) return;
    // A table taken before the player table changed size no longer matches
    // it: take the spread afresh.
    if (!distribution_current()) build_ability_distribution();
    std::vector<int32_t>& records = ability_distribution->records;
    // The ranking is kept from the last call and only a few abilities have
    // moved since: a stable re-sort of the nearly sorted list.
    static STABLE_RESORT_SCRATCH<int32_t> scratch;
    stable_resort(
        records,
        [](int32_t x, int32_t y) {
            const qx3_staff_player& a = database.players[x];
            const qx3_staff_player& b = database.players[y];
            if (a.current_ability != b.current_ability) return a.current_ability < b.current_ability;
            return a.potential_ability < b.potential_ability;
        },
        scratch);
    for (size_t i = 0; i < records.size(); ++i) {
        qx3_staff_player& p = database.players[records[i]];
        p.current_ability = std::min(ability_distribution->abilities[i], p.potential_ability);
    }
}
