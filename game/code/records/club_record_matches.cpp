// The club records a played match changes: the team records of each side
// (attendances, results, runs) and then its player records, with the regard
// an outstanding performance wins.
#include "club_records.h"

#include "player_stats.h"

#include "Database.h"
#include "Database_clubs.h"
#include "Database_preferences.h"
#include "Database_staff.h"
#include "byte_codec.h"
#include "comp_util.h"
#include "errors.h"
#include "fixture.h"
#include "friendly.h"
#include "game_state.h"
#include "key_nation.h"
#include "match_stats.h"
#include "reserve_comp.h"
#include "transfer_manager.h"
#include "utils.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kSource = "club_record_matches.cpp";
constexpr int32_t kScoreCap = 32767;

const qx3_club_comp* comp_of(const FIXTURE* f) {
    if (f->comp) return f->comp;
    if (f->comp_id >= 0 && f->comp_id < database.club_comp_count) return &database.club_comps[f->comp_id];
    return nullptr;
}

bool is_league_match(const FIXTURE* f, const qx3_club_comp* comp) {
    return comp && f->comp_id >= 0 && is_domestic_league(comp->id) != 0;
}

// The performance score is worked out in 32 bits and kept within an int16,
// so that a great performance never turns negative.
int32_t capped(int64_t p) { return static_cast<int32_t>(std::clamp<int64_t>(p, -32768, kScoreCap)); }

DATE birth_of(const qx3_staff* s) {
    DATE d;
    d.day = s->date_of_birth.day;
    d.year = s->date_of_birth.year;
    d.leap = s->date_of_birth.leap;
    return d;
}

// Age as whole years, then days: negative when a is younger than b.
int compare_age(const DATE& a, const DATE& b) {
    if (a.year != b.year) return a.year < b.year ? -1 : 1;
    if (a.day != b.day) return a.day < b.day ? -1 : 1;
    return 0;
}

void advance(RECORD_SPAN& run) {
    if (run.value == 0) run.first = current_date;
    ++run.value;
    run.last = current_date;
}
}  // namespace

int CLUB_RECORDS::update_after_match(const FIXTURE* f, const uint8_t* stats) {
    if (!f || !stats) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    const qx3_club_comp* comp = comp_of(f);
    if (comp && is_reserve_team_comp(comp)) return 0;
    int32_t weight = 1;
    if (comp) {
        weight = comp->reputation;
        if (f->stage_code == 0 && f->round_code == 150) weight = static_cast<int32_t>(weight * 1.5);
        weight = std::max<int32_t>(weight, 1);
    }
    for (int side = 0; side < 2; ++side) update_side(f, stats, side, weight);
    return 1;
}

void CLUB_RECORDS::update_side(const FIXTURE* f, const uint8_t* stats, int side, int32_t weight) {
    qx3_club* team = side == 0 ? f->home : f->away;
    qx3_club* opponent = side == 0 ? f->away : f->home;
    if (!team) return;
    const qx3_club_comp* comp = comp_of(f);
    CLUB_RECORD_STATE* st = state_of(team);
    if (!st) return;
    CLUB_RECORD_SET* season = get_season_set(team, 1);
    CLUB_RECORD_SET* all = get_all_time_set(team, 1);
    if (!season || !all) return;
    const bool friendly = FRIENDLY::is_friendly_comp(comp);
    const int32_t id = team->id;
    auto kept = [&](int type) { return is_record_kept(type, team, 1) != 0; };
    if (!friendly || is_national_team(team)) {
        st->matches = static_cast<int8_t>(st->matches + 1);
        DATED_RECORD m;
        fill_match_record(f, team, m);
        const int32_t attendance = le::get_i32(stats + match_stats_layout::attendance);
        const int32_t receipts = le::get_i32(stats + match_stats_layout::gate_receipts);
        if (m.venue == 1) {
            st->home_matches = static_cast<int8_t>(st->home_matches + 1);
            st->home_matches_ever = static_cast<int16_t>(st->home_matches_ever + 1);
            st->home_attendance += attendance;
            if (st->home_matches > 0) season->average_attendance = {st->home_attendance / st->home_matches, 0};
        }
        // Types 3-5: only at home and for a value above 0; the notice waits
        // for the club's fiftieth home match.
        auto gate = [&](int type, GATE_RECORD CLUB_RECORD_SET::*rec, int32_t value, bool lowest) {
            if (!kept(type) || m.venue != 1 || value <= 0) return;
            GATE_RECORD& s = season->*rec;
            if (!(s.value == -1 || (lowest ? s.value > value : s.value < value))) return;
            s = {value, m};
            GATE_RECORD& a = all->*rec;
            if (!(a.value == -1 || (lowest ? a.value > value : a.value < value))) return;
            if (st->home_matches_ever >= 50) raise_notice(id, static_cast<uint8_t>(type));
            a = {value, m};
        };
        gate(3, &CLUB_RECORD_SET::highest_attendance, attendance, false);
        gate(4, &CLUB_RECORD_SET::highest_receipts, receipts, false);
        gate(5, &CLUB_RECORD_SET::lowest_attendance, attendance, true);
        const int F = m.goals_for, A = m.goals_against;
        const bool league = is_league_match(f, comp);
        // Types 7-11: the season record, then the all-time one while the
        // season's changed; a notice from a margin (or total) worth telling
        // unless the wider record's notice is already pending.
        auto match_record = [&](int type, DATED_RECORD CLUB_RECORD_SET::*rec, int (*beats)(const DATED_RECORD*,
                                                                                         const DATED_RECORD*),
                                bool notify, int covering) {
            if (!kept(type)) return;
            DATED_RECORD& s = season->*rec;
            if (!(s.comp_id == -1 || beats(&m, &s))) return;
            s = m;
            DATED_RECORD& a = all->*rec;
            if (!(a.comp_id == -1 || beats(&m, &a))) return;
            if (notify && !(covering && has_notice(id, static_cast<uint8_t>(covering))))
                raise_notice(id, static_cast<uint8_t>(type));
            a = m;
        };
        if (F > A) {
            match_record(7, &CLUB_RECORD_SET::biggest_win, is_bigger_win, F - A >= 6, 0);
            if (league) match_record(8, &CLUB_RECORD_SET::biggest_league_win, is_bigger_win, F - A >= 6, 7);
        }
        if (F < A) match_record(9, &CLUB_RECORD_SET::biggest_defeat, is_bigger_defeat, A - F >= 6, 0);
        if (F + A > 0) {
            match_record(10, &CLUB_RECORD_SET::highest_scoring, is_higher_scoring_match, F + A >= 8, 0);
            if (league)
                match_record(11, &CLUB_RECORD_SET::highest_scoring_league, is_higher_scoring_match, F + A >= 8, 10);
        }
        // The four runs move for every counted match; a run is told only
        // when, past its threshold, it takes the record from another run.
        auto run_record = [&](int type, RECORD_SPAN& run, RECORD_SPAN CLUB_RECORD_SET::*rec, int threshold) {
            if (!kept(type)) return;
            RECORD_SPAN& s = season->*rec;
            if (!(s.value == -1 || s.value < run.value)) return;
            s = run;
            RECORD_SPAN& a = all->*rec;
            if (!(a.value == -1 || a.value < run.value)) return;
            if (run.value >= threshold && !(a.first == run.first)) raise_notice(id, static_cast<uint8_t>(type));
            a = run;
        };
        if (F > A) {
            advance(st->won_run);
            run_record(12, st->won_run, &CLUB_RECORD_SET::won_run, 6);
            advance(st->unbeaten_run);
            run_record(14, st->unbeaten_run, &CLUB_RECORD_SET::unbeaten_run, 12);
            st->lost_run.value = st->winless_run.value = 0;
        } else if (F == A) {
            advance(st->unbeaten_run);
            run_record(14, st->unbeaten_run, &CLUB_RECORD_SET::unbeaten_run, 12);
            advance(st->winless_run);
            run_record(15, st->winless_run, &CLUB_RECORD_SET::winless_run, 12);
            st->won_run.value = st->lost_run.value = 0;
        } else {
            advance(st->lost_run);
            run_record(13, st->lost_run, &CLUB_RECORD_SET::lost_run, 6);
            advance(st->winless_run);
            run_record(15, st->winless_run, &CLUB_RECORD_SET::winless_run, 12);
            st->won_run.value = st->unbeaten_run.value = 0;
        }
    }
    update_players(f, stats, side, weight, team, opponent);
    if (!friendly)
        if (CLUB_RECORD_SET* s = get_season_set(team, 0)) s->average_rating.rating = -1.0f;
}

void CLUB_RECORDS::update_players(const FIXTURE* f, const uint8_t* stats, int side, int32_t weight, qx3_club* team,
                                  qx3_club* opponent) {
    namespace P = match_stats_layout::player;
    const qx3_club_comp* comp = comp_of(f);
    const bool friendly = FRIENDLY::is_friendly_comp(comp);
    const bool league = is_league_match(f, comp);
    const bool national = is_national_team(team);
    const int32_t id = team->id;
    const int32_t mom = le::get_i32(stats + match_stats_layout::man_of_the_match);
    const int16_t year = get_club_season_year(team);
    const bool derby = opponent && std::find(std::begin(team->rival_club), std::end(team->rival_club), opponent) !=
                                       std::end(team->rival_club);
    const bool title_rivals = opponent && are_league_title_rivals(team, opponent) > 0;
    auto kept = [&](int type) { return is_record_kept(type, team, 1) != 0; };
    DATED_RECORD m;
    fill_match_record(f, team, m);
    for (int line = 0; line < MATCH_STATS_SIDE_PLAYERS; ++line) {
        const uint8_t* row = stats + MATCH_STATS_RECORD::player_at(side, line);
        const int32_t staff_id = le::get_i32(row + P::staff);
        const int32_t player_id = le::get_i32(row + P::player_record);
        if (staff_id == -1 || player_id == -1) continue;
        if (line >= 11 && static_cast<int8_t>(row[P::minute_on]) == -1) continue;
        if (staff_id < 0 || staff_id >= database.staff_count) continue;
        qx3_staff* staff = &database.staff[staff_id];
        int32_t p = 0;
        RECORD_TALLY who;
        fill_staff_identity(staff, &who);
        // The refreshed sets: the arrays may have moved since the team part.
        CLUB_RECORD_SET* season = get_season_set(team, 1);
        CLUB_RECORD_SET* all = get_all_time_set(team, 1);
        CLUB_RECORD_STATE* st = state_of(team);
        if (!season || !all || !st) return;
        if (national && !is_second_national_team(team) && (side == 0 ? f->home_first_team : f->away_first_team) != 0 &&
            kept(27) && (all->caps.value == -1 || all->caps.value < staff->int_apps)) {
            if (all->caps.player.staff_id != staff->id) raise_notice(id, 27);
            all->caps = {static_cast<int16_t>(staff->int_apps), who};
        }
        if (friendly) continue;
        const SEASON_STATS* block =
            player_stats && staff->player ? player_stats->get_season_block(staff->player, national ? 5 : 6) : nullptr;
        // Without a season block his season figures read as 0 (no box: the
        // gap is a note for the developer, not the player).
        auto stat = [&](int type) { return static_cast<int32_t>(get_block_stat(block, type, 0.0f)); };
        const int rating = row[P::rating];
        if (rating > 7) p = capped(static_cast<int64_t>(std::pow(rating - 6, 4)));
        const int closed = st->seasons_closed;
        // Types 16, 17, 19, 21: a season count that, taking the all-time
        // record from another player or another season after three closed
        // seasons, earns the bonus and the notice.
        auto count_record = [&](int type, PLAYER_COUNT_RECORD CLUB_RECORD_SET::*rec, int32_t value, int bonus,
                                int covering) {
            if (!kept(type)) return;
            PLAYER_COUNT_RECORD& s = season->*rec;
            if (!(s.value == -1 || s.value < value)) return;
            s = {static_cast<int8_t>(value), who, 0};
            PLAYER_COUNT_RECORD& a = all->*rec;
            if (!(a.value == -1 || a.value < value)) return;
            if (closed >= 3 && (a.player.staff_id != who.staff_id || a.year != year)) {
                if (!(covering && has_notice(id, static_cast<uint8_t>(covering)))) {
                    p = capped(static_cast<int64_t>(p) + bonus);
                    raise_notice(id, static_cast<uint8_t>(type));
                }
            }
            a = {static_cast<int8_t>(value), who, year};
        };
        const int goals = row[P::goals];
        if (goals > 0) {
            p = capped(p + static_cast<int64_t>(std::pow(goals + 1, 4)));
            count_record(16, &CLUB_RECORD_SET::top_scorer, stat(2), 100, 0);
            if (league && staff->player && player_stats)
                count_record(17, &CLUB_RECORD_SET::top_league_scorer,
                             static_cast<int32_t>(player_stats->get_stat_value(staff->player, 2, 2, 0.0f)), 100, 16);
            if (kept(18)) {
                MATCH_GOALS_RECORD& s = season->goals_in_match;
                if (s.value == -1 || s.value < goals) {
                    s = {static_cast<int8_t>(goals), who, m};
                    MATCH_GOALS_RECORD& a = all->goals_in_match;
                    if (a.value == -1 || a.value < goals) {
                        if (goals >= 4) {
                            p = capped(p + 50);
                            raise_notice(id, 18);
                        }
                        a = {static_cast<int8_t>(goals), who, m};
                    }
                }
            }
        }
        const int assists = row[P::assists];
        if (assists > 0) {
            p = capped(p + static_cast<int64_t>(std::pow(assists + 1, 3)));
            count_record(19, &CLUB_RECORD_SET::assists, stat(5), 50, 0);
        }
        if (mom >= 0 && mom == player_id) {
            p = capped(p + 30);
            count_record(21, &CLUB_RECORD_SET::man_of_match, stat(12), 50, 0);
        }
        if ((row[P::yellow_cards] || row[P::sendings_off]) && kept(22)) {
            const int y = stat(10), r = stat(11), score = y + 3 * r;
            DISCIPLINE_RECORD& s = season->discipline;
            if (s.yellow == -1 || s.yellow + 3 * s.red < score) {
                s = {static_cast<int8_t>(y), static_cast<int8_t>(r), who, 0};
                DISCIPLINE_RECORD& a = all->discipline;
                if (a.yellow == -1 || a.yellow + 3 * a.red < score) {
                    if (closed >= 3 && y >= 2 && r >= 2 && (a.player.staff_id != who.staff_id || a.year != year))
                        raise_notice(id, 22);
                    a = {static_cast<int8_t>(y), static_cast<int8_t>(r), who, year};
                }
            }
        }
        // Types 23 and 24: career totals for the club, in the league only.
        auto career_record = [&](int type, CAREER_RECORD CLUB_RECORD_SET::*rec, int32_t value) {
            if (!kept(type)) return;
            CAREER_RECORD& s = season->*rec;
            if (!(s.value == -1 || s.value < value)) return;
            s = {static_cast<int16_t>(value), who};
            CAREER_RECORD& a = all->*rec;
            if (!(a.value == -1 || a.value < value)) return;
            if (closed >= 3 && a.player.staff_id != who.staff_id) {
                p = capped(p + 100);
                raise_notice(id, static_cast<uint8_t>(type));
            }
            a = {static_cast<int16_t>(value), who};
        };
        if (league && staff->player && player_stats) {
            career_record(23, &CLUB_RECORD_SET::league_apps, player_stats->club_league_total(staff->player, 1));
            if (goals > 0)
                career_record(24, &CLUB_RECORD_SET::league_goals, player_stats->club_league_total(staff->player, 2));
        }
        // Types 25 and 26: his age today against the holder's age on the day.
        const DATE birth = birth_of(staff);
        const DATE age = current_date.difference(birth);
        auto age_record = [&](int type, AGE_RECORD CLUB_RECORD_SET::*rec, int sign) {
            if (!kept(type)) return false;
            AGE_RECORD& s = season->*rec;
            auto beats = [&](const AGE_RECORD& r) {
                return r.match.comp_id == -1 || compare_age(age, r.match.date.difference(r.birth)) * sign > 0;
            };
            if (!beats(s)) return false;
            s = {birth, who, m};
            AGE_RECORD& a = all->*rec;
            if (!beats(a)) return false;
            const bool young_enough = sign < 0 ? age.year < 20 : (age.year > 35 || (age.year == 35 && age.day > 0));
            bool told = false;
            if (closed >= 3 && young_enough && a.player.staff_id != who.staff_id) {
                raise_notice(id, static_cast<uint8_t>(type));
                told = true;
            }
            a = {birth, who, m};
            return told;
        };
        age_record(25, &CLUB_RECORD_SET::youngest, -1);
        if (age_record(26, &CLUB_RECORD_SET::oldest, 1)) p = capped(static_cast<int64_t>(p * 1.25));
        // Admiration of an outstanding performance.
        if (p < 40 || weight < 5) continue;
        if (transfer_manager && transfer_manager->has_agreed_future_transfer(staff, nullptr)) continue;
        const double k = weight * 0.08 + 1;
        auto times = [&](double x) { p = capped(static_cast<int64_t>(p * x)); };
        if (derby) times(k);
        if (title_rivals) {
            times(k);
        } else if (!derby && team->reputation > 0 && weight < team->reputation / 500) {
            times(std::clamp(static_cast<double>((weight * 500) / team->reputation), 0.2, 1.0));
        }
        if (!national && get_random(PLAYER_STATS::get_club_career_appearances(staff, team) + 1) == 0) times(k);
        if (get_random(4000) + 250 < p && team->chairman) staff_add_favourite_staff(team->chairman, staff, 1);
        if (get_random(4000) + 250 < p)
            if (qx3_staff* manager = get_club_manager(team)) staff_add_favourite_staff(manager, staff, 1);
        if (get_random(4000) + 250 < p) club_add_favourite_staff(team, staff, 1);
        for (qx3_staff* mate : team->squad) {
            if (!mate || !mate->player || mate == staff) continue;
            if (get_random(7000) + 250 < p) staff_add_favourite_staff(mate, staff, 1);
        }
    }
}

int CLUB_RECORDS::update_season_best_rating(const qx3_club* club) {
    if (!club) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    const CLUB_RECORD_STATE* st = state_of(club);
    CLUB_RECORD_SET* s = get_season_set(club, 0);
    if (!st || st->matches == 0 || !s) return 0;
    s->average_rating.rating = -1.0f;
    const qx3_club* senior = get_parent_club(club, nullptr, 0);
    bool found = false;
    for (const qx3_staff* mate : club->squad) {
        if (!mate || !mate->player || mate->id < 0 || mate->id >= database.staff_count) continue;
        if (!(mate->club_contracted == club || (senior && mate->club_contracted == senior))) continue;
        const SEASON_STATS* b = player_stats ? player_stats->get_season_block(mate->player, 6) : nullptr;
        const int apps = static_cast<int>(get_block_stat(b, 1, 0.0f));
        const float rating = static_cast<float>(get_block_stat(b, 17, 0.0f));
        if (apps >= st->matches / 2 && (s->average_rating.rating == -1.0f || rating > s->average_rating.rating)) {
            RECORD_TALLY who;
            fill_staff_identity(mate, &who);
            s->average_rating = {rating, who, static_cast<uint8_t>(apps), 0};
            found = true;
        }
    }
    return found ? 1 : 0;
}

int CLUB_RECORDS::set_club_career_records(const qx3_staff* player, const qx3_club* club, int32_t appearances,
                                          int32_t goals) {
    if (!player || !club) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    CLUB_RECORD_SET* t = get_all_time_set(club, 1);
    if (!t) return 0;
    RECORD_TALLY who;
    fill_staff_identity(player, &who);
    if (is_record_kept(23, club, 1) && (t->league_apps.value == -1 || t->league_apps.value < appearances))
        t->league_apps = {static_cast<int16_t>(std::min<int32_t>(appearances, 32767)), who};
    if (is_record_kept(24, club, 1) && (t->league_goals.value == -1 || t->league_goals.value < goals))
        t->league_goals = {static_cast<int16_t>(std::min<int32_t>(goals, 32767)), who};
    return 1;
}
