// End-of-match updates: the man of the match, the new reputations of every
// player who took part, of each side's manager and club, and the notes about
// players who may complain.
#include "match_frame.h"

#include "Database.h"
#include "Database_staff.h"
#include "contract_manager.h"
#include "db_records.h"
#include "fixture.h"
#include "friendly.h"
#include "match_man.h"
#include "match_services.h"
#include "player_stats.h"
#include "post_match.h"
#include "utils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace reputation_terms {

int R(int v) { return v / 1000 > 5 ? v / 1000 + 16 : 22; }
int W(int v) { return v / 1000 > 4 ? v / 1000 + 16 : 21; }
double f(int v) { return 2 - v * 0.0001; }
int divisor(int v) { return v < 1 ? 1 : v; }

// The competition's level, kept within 0..20 so that no divisor built from
// it reaches zero.
int competition_level(const FIXTURE* fixture) {
    if (!fixture || !fixture->comp) return 0;
    return std::clamp<int>(fixture->comp->reputation, 0, 20);
}

int level(const FIXTURE* fixture, bool first_team, int opponent_reputation, bool player) {
    if (fixture && fixture->comp_id == -2) return 5;
    const int comp = competition_level(fixture);
    int e;
    if (first_team)
        e = (opponent_reputation / 500 + comp) / 2;
    else if (player && fixture && (fixture->type == FIXTURE_NATIONS_TOURNAMENT || fixture->type == FIXTURE_NATIONAL_FRIENDLY))
        e = std::max(comp, 15);
    else
        e = comp;
    return std::clamp(e, 0, 20);
}

}  // namespace reputation_terms

namespace {

using namespace reputation_terms;

bool in_slot(const MATCH_PLAYER* p) { return p && p->slot >= 0 && p->slot <= 10; }

bool continental_round(int round) {
    return (round >= 120 && round <= 124) || (round >= 130 && round <= 135) || (round >= 150 && round <= 155);
}

// The season average rating the differences are taken from.
double average_rating() {
    const double m = PLAYER_STATS::get_average_rating();
    return m > 0 ? m : 6.8;
}

// The floor of a target: rating x 250e / m (for d < 0 the truncated form).
double floor_of(double rating, int e, double m, double d) {
    const double F = rating * 250 * e / m;
    return d < 0 ? rating * std::trunc(F) / m : F;
}

int clamp_int(double v, double lo, double hi) { return static_cast<int>(std::clamp(v, lo, std::max(lo, hi))); }

bool is_domestic(const qx3_club* club, const FIXTURE* fixture, const qx3_nation* nation) {
    if (club && is_national_team(club)) return true;
    if (!nation) return false;
    if (fixture && fixture->comp_id == -2 && club && club->nation == nation) return true;
    if (fixture && fixture->comp && fixture->comp->nation == nation) return true;
    return club && club->nation == nation;
}

// A note of the match day's list, in the match day's own record: staff id,
// club id, no reasons, not the captain, side, kind.
void add_match_day_note(LLIST* notes, int32_t staff_id, int32_t club_id, int side, uint8_t kind) {
    PLAYER_NOTE note;
    note.staff_id = staff_id;
    note.club_id = club_id;
    note.unhappy_reasons = 0;
    note.side = static_cast<uint8_t>(side);
    note.kind = kind;
    notes->add_copy(&note, sizeof note);
}

// The notes made at set-up go to the match day's list, where the match day
// reads them after the match.
void hand_over_setup_notes(LLIST* setup_notes, LLIST* notes) {
    if (!setup_notes || !notes) return;
    setup_notes->rewind();
    for (int guard = 0; guard <= LLIST::max_count; ++guard) {
        const auto* n = static_cast<const MATCH_PLAYER_NOTE*>(setup_notes->get_next());
        if (!n) break;
        PLAYER_NOTE note;
        note.staff_id = n->staff_id;
        note.club_id = n->club_id;
        note.unhappy_reasons = n->unhappy_reasons;
        note.captain = n->is_captain;
        note.side = n->side;
        note.spare = n->zero;
        note.spare_word = n->value;
        note.kind = n->kind;
        notes->add_copy(&note, sizeof note);
    }
}

bool shares_rivalry(const qx3_club* a, const qx3_club* b) {
    if (!a || !b) return false;
    for (qx3_club* r : a->rival_club)
        if (r == b) return true;
    for (qx3_club* r : b->rival_club)
        if (r == a) return true;
    return false;
}

}  // namespace

void QX3_MATCH_ENGINE::choose_man_of_the_match() {
    const int subs = fixture ? (fixture->bits & 0x0F) : 0;
    const MATCH_PLAYER* best = nullptr;
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 11 + subs && i < 20; ++i) {
            const MATCH_PLAYER* p = get_player(s, i);
            if (!in_slot(p) && p->minute_on <= 0) continue;
            if (!p->staff) continue;
            if (!best || p->rating > best->rating) best = p;
        }
    man_of_the_match = best ? best->staff->id : -1;
}

void update_player_reputation(MATCH_PLAYER* p, qx3_staff* staff, qx3_club* club, qx3_club* opponent, FIXTURE* fixture,
                              float rating_in, bool quick, bool with_floor) {
    (void)quick;
    if (!staff || !staff->player) return;
    qx3_staff_player& pl = *staff->player;
    const int side = p ? (p->side & 1) : (fixture && club == fixture->away ? 1 : 0);
    const bool first_team = !fixture || (side == 0 ? fixture->home_first_team : fixture->away_first_team);
    const int opponent_rep = opponent ? opponent->reputation : 0;
    int e = level(fixture, first_team, opponent_rep, true);
    double rating = rating_in;
    // 1.
    if (p && rating >= 8) {
        if (p->goals == 0) rating *= 0.9090909;
        if (p->assists == 0) rating *= 0.952381;
        if (p->penalties_scored != p->penalties_taken) rating *= 0.952381;
        if (p->sendings_off) rating *= 0.9090909;
    }
    const int cur = p ? p->current_reputation : pl.current_reputation;
    const int home = p ? p->home_reputation : pl.home_reputation;
    const int world = p ? p->world_reputation : pl.world_reputation;
    // 2.
    const bool domestic = is_domestic(club, fixture, staff->nation);
    const int fh = domestic ? divisor(R(home) - e) : std::max((R(home) - 11 * e + 202) / 2, 4);
    // 3.
    int fw = divisor(202 - 10 * e);
    double Gh = 1, Gc = 1, Gw = 1;
    const int round = fixture ? fixture->round_code : 0;
    const int stage = fixture ? fixture->stage_code : 0;
    const int comp_level = reputation_terms::level(fixture, false, 0, false);
    auto finals_floors = [&](double n) {
        Gc = std::min(n, 7000.0);
        Gw = std::min(n * 2 / 3, 5500.0);
        Gh = domestic ? Gc : Gw;
    };
    if (club && is_national_team(club)) {
        fw = divisor(W(world) - e);
        if (comp_level > 16 && rating >= 7 && opponent_rep > 5500) {
            const double N = opponent_rep - 4500;
            double all = -1;
            if (stage >= 1055 && stage <= 1062 && round == 140)
                finals_floors(N * (rating - 7));
            else if (round == 20)
                all = std::min((rating - 6.5) * N, 7500.0);
            else if (round == 120)
                all = std::min((rating - 6.5) * (opponent_rep - 4000), 7750.0);
            else if (round == 130)
                all = std::min((rating - 6.5) * (opponent_rep - 4000), 8000.0);
            else if (round == 150)
                all = std::min((rating - 6) * (opponent_rep - 4000), 8500.0);
            if (all >= 0) Gh = Gc = Gw = all;
        }
    } else if (fixture && fixture->type == 8) {
        if (stage >= 1085 && stage <= 1096) {
            fw = divisor(W(world) - e + 1);
            if (rating >= 8 && opponent_rep > 5500) {
                const double N = (rating - 8) * (opponent_rep - 5500);
                Gc = N * 5 / 9;
                Gw = N / 3;
                Gh = domestic ? Gc : Gw;
            }
        } else if (continental_round(round)) {
            e = comp_level;
            fw = divisor(W(world) - e);
            if (rating >= 7.5 && opponent_rep > 5500) finals_floors((rating - 7) * (opponent_rep - 4500));
        }
    }
    Gh = std::max(Gh, 1.0);
    Gc = std::max(Gc, 1.0);
    Gw = std::max(Gw, 1.0);
    // 4.
    const double m = average_rating();
    double d = rating - m;
    if (d < 0) d = d * std::fabs(d);
    const double P = d * (e * 0.5 + 5) * 50;
    double tc = cur + P, th = home + P, tw = world + P;
    if (with_floor) {
        const double F = floor_of(rating, e, m, d);
        tc = std::max(tc, F);
        th = std::max(th, F);
        tw = std::max(tw, F);
    }
    // 5.
    const int fc = divisor(R(cur) - e);
    double new_cur = (tc + (fc - 1.0) * cur) / fc;
    double new_home = (th + home * (fh - 1.0)) / fh;
    double new_world = (tw + world * (fw - 1.0)) / fw;
    // 6. Morale.
    double u = (new_cur - cur) * 300 / std::max(cur, 2) + (rating + 1) * 0.5;
    if (u >= 1) {
        u = std::min(u, new_cur - cur) + get_random(3);
    } else if (u < 0) {
        u = std::max(u * 1.5, new_cur - cur) - get_random(3);
        u /= (get_random(staff->determination) + 1) * 0.25;
    }
    u = std::clamp(u, -20.0, 20.0);
    const int change = get_random(static_cast<int>(u));
    if (p)
        p->change_morale(static_cast<int8_t>(change));
    else
        pl.morale = static_cast<uint8_t>(std::clamp(pl.morale + change, 0, 20));
    // 7. Caps.
    const double Z = 300.0 * e + 4000;
    const double A = pl.current_ability * 50.0;
    new_cur = std::min(new_cur, std::max<double>(cur, Z));
    new_cur = std::clamp(new_cur, A - 3750, std::max(A - 3750, A + 1250));
    new_cur = std::clamp(new_cur, cur - 250 * f(cur), cur + 300 * f(cur));
    new_home = std::min(new_home, std::max<double>(home, Z));
    new_home = std::clamp(new_home, A - 3750, std::max(A - 3750, A + 1250));
    new_home = std::clamp(new_home, home - 250 * f(home), home + 375 * f(home));
    new_world = std::min(new_world, std::max<double>(world, Z));
    new_world = std::clamp(new_world, A - 10000, A + 750);
    new_world = std::clamp(new_world, world - 500 * f(world), world + 100 * e * f(world));
    // 8. The squad-status pull.
    STAFF_CONTRACT* contract =
        contract_manager && club ? contract_manager->get_contract_with_club(staff, club) : nullptr;
    if (club && !is_national_team(club) && e >= 11 && contract) {
        static const double status_factor[6] = {0, 1.2, 1.1, 1, 0.8, 1};
        const int status = contract->status >> 4;
        const double k = std::pow(std::min<int>(staff->club_valuation, 19) / 19.0, 3) * 0.5 * club->reputation *
                         (status >= 1 && status <= 5 ? status_factor[status] : 0);
        if (new_cur < k) new_cur = k * 0.05 + new_cur * 0.95;
    }
    // 9.
    const int16_t out_cur = static_cast<int16_t>(clamp_int(new_cur, Gc, 10000));
    const int16_t out_home = static_cast<int16_t>(clamp_int(new_home, Gh, 10000));
    const int16_t out_world = static_cast<int16_t>(clamp_int(new_world, Gw, 10000));
    if (p) {
        p->current_reputation = out_cur;
        p->home_reputation = out_home;
        p->world_reputation = out_world;
    } else {
        pl.current_reputation = out_cur;
        pl.home_reputation = out_home;
        pl.world_reputation = out_world;
    }
}

void update_manager_reputation(MATCH_MAN* mm, qx3_club* club, qx3_club* opponent, FIXTURE* fixture, float rating,
                               bool quick, bool with_floor) {
    (void)quick;
    if (!mm || !mm->manager || !mm->manager->non_player) return;
    qx3_staff* staff = mm->manager;
    const qx3_staff_non_player& np = *staff->non_player;
    const int side = mm->side & 1;
    const bool first_team = !fixture || (side == 0 ? fixture->home_first_team : fixture->away_first_team);
    const int opponent_rep = opponent ? opponent->reputation : 0;
    const int e = level(fixture, first_team, opponent_rep, false);
    const int round = fixture ? fixture->round_code : 0;
    const int stage = fixture ? fixture->stage_code : 0;
    const bool kind8 = fixture && fixture->type == 8;
    const int comp_level = level(fixture, false, 0, false);
    const int e2 = kind8 && continental_round(round) && !(stage >= 1055 && stage <= 1062) ? comp_level : e;
    const int cur = np.current_reputation, home = np.home_reputation, world = np.world_reputation;
    const bool domestic = is_domestic(club, fixture, staff->nation);
    const int fh = domestic ? divisor(R(home) - e) : std::max((R(home) - 11 * e + 202) / 2, 4);
    const int kh = domestic ? 1 : 2;
    int fw, kw = 1;
    if (club && is_national_team(club))
        fw = W(world) - e;
    else if (kind8 && stage >= 1055 && stage <= 1062)
        fw = W(world) - e + 1;
    else if (kind8 && continental_round(round))
        fw = W(world) - e2;
    else if (kind8)
        fw = 202 - 10 * e;
    else {
        fw = 202 - 10 * e;
        kw = 2;
    }
    fw = divisor(fw);
    const double m = average_rating();
    const double d = 1.3 * (rating - m);
    const double P = d * (e2 * 0.5 + 5) * 50;
    double tc = cur + P, th = home + P, tw = world + P;
    if (with_floor) {
        const double F = floor_of(rating, e2, m, d);
        tc = std::max(tc, F);
        th = std::max(th, F);
        tw = std::max(tw, F);
    }
    const int fc = divisor(R(cur) - e);
    double new_cur = (tc + (fc - 1.0) * cur) / fc;
    double new_home = (th + home * (fh - 1.0)) / fh;
    double new_world = (tw + world * (fw - 1.0)) / fw;
    new_cur = std::min(new_cur, std::max<double>(cur, 300.0 * e2 + 4000));
    new_cur = std::clamp(new_cur, cur - 250 * f(cur), cur + 300 * f(cur));
    new_home = std::clamp(new_home, home - 250 * f(home), home + 375 * f(home));
    new_world = std::clamp(new_world, world - 500 * f(world), world + 100 * e2 * f(world));
    new_home = std::min(new_home, std::max<double>(home, std::clamp(400.0 * e2 / kh, 5000.0, 10000.0)));
    const double cur_cap = e2 <= 12 ? 5000 : e2 > 25 ? 10000 : 400.0 * e2;
    new_cur = std::min(new_cur, std::max<double>(cur, cur_cap));
    new_world = std::min(new_world, std::max<double>(world, std::clamp(400.0 * e2 / kw, 3000.0, 10000.0)));
    mm->manager_current_reputation = static_cast<int16_t>(clamp_int(new_cur, 1, 10000));
    mm->manager_home_reputation = static_cast<int16_t>(clamp_int(new_home, 1, 10000));
    mm->manager_world_reputation = static_cast<int16_t>(clamp_int(new_world, 1, 10000));
}

void QX3_MATCH_ENGINE::update_club_reputation(int side, float rating, bool quick, bool with_floor) {
    (void)quick;
    const int s = side & 1;
    if (!fixture) return;
    qx3_club* club = s == 0 ? fixture->home : fixture->away;
    qx3_club* opponent = s == 0 ? fixture->away : fixture->home;
    const bool first_team = s == 0 ? fixture->home_first_team : fixture->away_first_team;
    const int e = level(fixture, first_team, opponent ? opponent->reputation : 0, false);
    const int rep = club_reputation[s];
    const int round = fixture->round_code, stage = fixture->stage_code;
    int g;
    if (club && is_national_team(club))
        g = W(rep) - e;
    else if (stage >= 1055 && stage <= 1062)
        g = W(rep) - e + 1;
    else if (continental_round(round))
        g = W(rep) - level(fixture, false, 0, false);
    else
        g = 202 - 10 * e;
    g = divisor(g);
    const double m = average_rating();
    double d = rating - m;
    if (d < 0) d = d * std::fabs(d);
    double w = rep + (e * 0.5 + 5) * d * 50;
    if (with_floor) w = std::max(w, floor_of(rating, e, m, d));
    double B = (w + rep * (g - 1.0)) / g;
    B = std::min(B, std::max<double>(rep, 300.0 * e + 4000));
    B = std::clamp(B, rep - f(rep) * 5 * e, rep + f(rep) * 5 * e);
    int out = static_cast<int>(B);
    if (out > 10000) out = 10000;
    if (out <= 0) out = 1;
    club_reputation[s] = static_cast<int16_t>(out);
}

void QX3_MATCH_ENGINE::update_people_after_match() {
    if (!fixture) return;
    LLIST* notes = match_step_play.match_day_notes();
    hand_over_setup_notes(player_notes.get(), notes);
    for (int s = 0; s < 2; ++s) {
        MATCH_MAN* mm = match_man[s];
        qx3_club* club = s == 0 ? fixture->home : fixture->away;
        qx3_club* opponent = s == 0 ? fixture->away : fixture->home;
        const bool first_team = s == 0 ? fixture->home_first_team : fixture->away_first_team;
        double sum_m = 0, sum_rm = 0;
        for (int i = 0; i < 20; ++i) {
            MATCH_PLAYER* p = get_player(s, i);
            const bool came_on = i >= 11 && p->minute_on > 0;
            if (i >= 11 && !came_on) continue;
            if (!p->staff || !p->player || is_generated_staff(p->staff)) continue;
            qx3_staff* staff = p->staff;
            update_player_reputation(p, staff, club, opponent, fixture, p->final_rating, quick_result != 0, true);
            if (notes && club && !is_national_team(club) && first_team) {
                STAFF_CONTRACT* contract =
                    contract_manager ? contract_manager->get_contract_with_club(staff, club) : nullptr;
                const bool friendly = !fixture->comp || FRIENDLY::is_friendly_comp(fixture->comp);
                // Kind 10: taken off while fresh.
                if (contract && !(mm && mm->manager == staff) && !friendly && p->substituted && p->minute_injured < 0 &&
                    staff->club_valuation > 0 && p->current_reputation > 4250 &&
                    draw_less(100, static_cast<int>(p->frustration)) &&
                    draw_less(staff->temperament, 10) && p->condition > get_random(1500) + 7500 &&
                    staff->professionalism < 6 && staff->ambition > 10 &&
                    draw_less(staff->professionalism, staff->ambition)) {
                    add_match_day_note(notes, staff->id, club->id, s, 10);
                }
                // Kind 11: a local rivalry.
                int K = -p->opponent_feeling;
                if (shares_rivalry(club, opponent)) K += 10;
                const qx3_staff_preferences* pref = staff->preferences;
                bool favourite = false, disliked = false, liked_person = false, disliked_person = false;
                if (pref && opponent) {
                    for (qx3_club* c : pref->favourite_club) favourite |= c == opponent;
                    for (qx3_club* c : pref->disliked_club) disliked |= c == opponent;
                    for (qx3_staff* x : pref->favourite_staff)
                        liked_person |= x && (x->club_contracted == opponent);
                    for (qx3_staff* x : pref->disliked_staff)
                        disliked_person |= x && (x->club_contracted == opponent);
                }
                if (favourite) K += 10;
                else if (disliked) K -= 10;
                if (liked_person) K += 10;
                else if (disliked_person) K -= 20;
                if (staff->professionalism < 6 && staff->temperament < 10 &&
                    draw_less((staff->pressure * staff->professionalism * staff->temperament + 20) * 100, K + 50)) {
                    add_match_day_note(notes, staff->id, opponent ? opponent->id : -1, s, 11);
                }
            }
            int minutes;
            if (quick_result && i < 11) {
                minutes = 90;
            } else {
                const int from = i < 11 ? 0 : std::max<int>(p->minute_on, 0);
                const int last = clock / (quick_result ? 1 : 11);
                const int to = p->minute_sent_off >= 0 ? p->minute_sent_off : p->minute_off >= 0 ? p->minute_off : last;
                minutes = std::max(to - from, 0);
            }
            sum_m += minutes;
            sum_rm += p->final_rating * static_cast<double>(minutes);
        }
        double side_rating = sum_m > 0 ? sum_rm / sum_m : 0;
        if (sum_m > 0) {
            const bool own_ground = club && fixture->stadium && fixture->stadium == club->stadium;
            side_rating += own_ground ? -0.1 : 0.2;
        }
        update_manager_reputation(mm, club, opponent, fixture, static_cast<float>(side_rating), quick_result != 0, true);
        if (club && !is_national_team(club))
            update_club_reputation(s, static_cast<float>(side_rating), quick_result != 0, true);
    }
}
