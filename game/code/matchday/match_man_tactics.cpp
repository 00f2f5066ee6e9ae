// A side's tactical decisions: the choice of formation and its review in a
// match, the approach (how boldly to play), the computer manager's team and
// player instructions, and the substitutions.
#include "match_man.h"

#include "Database.h"
#include "Database_attributes.h"
#include "Database_ratings.h"
#include "Database_staff.h"
#include "comp.h"
#include "comp_stats.h"
#include "db_records.h"
#include "fixture.h"
#include "errors.h"
#include "formation.h"
#include "human_manager.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_pl.h"
#include "match_services.h"
#include "tactics.h"
#include "team_selection.h"
#include "utils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

int tr(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

bool manager_on_holiday_with(const qx3_staff* m, int option) {
    return human_manager && m && is_human_manager_staff(m) && human_manager->is_on_holiday(m) &&
           human_manager->get_holiday_option(option, m);
}

bool rival_of(const qx3_club* club, const qx3_club* other) {
    if (!club || !other) return false;
    for (const qx3_club* r : club->rival_club)
        if (r == other) return true;
    return false;
}

// The minute a change is noted at: the clock's minute within the period.
int capped_minute(const QX3_MATCH_ENGINE* e) {
    const int minute = e->clock / 11;
    switch (e->period_end) {
        case 495: return std::min(minute, 45);
        case 990: return std::min(minute, 90);
        case 1155: return std::min(minute, 105);
        case 1320: return std::min(minute, 120);
        default: return minute;
    }
}

// The strength table's row of a role bit and the role rows in order.
constexpr uint16_t ROW_ROLES[7] = {POS_GK, POS_SW, POS_D, POS_DM, POS_M, POS_AM, POS_F};
constexpr uint16_t LANES[5] = {POS_L, POS_CL, POS_C, POS_CR, POS_R};

}  // namespace

// ---------------------------------------------------------------- formation choice

int8_t MATCH_MAN::choose_formation(qx3_staff* const* candidates, int count, int32_t options, int mode) {
    // 1.
    const int a = choose_approach();
    const double W = std::max(8.0 * (club ? club->reputation : 0), 2000.0);
    FORMATION* chosen = nullptr;
    const int total = tactics ? tactics->preset_formation_count + tactics->ai_formation_count : 0;
    int index = -1;
    bool from_sheet = false;
    qx3_staff* club_manager = get_club_manager(club);
    if (engine && engine->quick_result) {
        // 2.
        index = get_random(total);
    } else if (mode != 2) {
        // 3.
        from_sheet = true;
    } else if (!second_team && manager_on_holiday_with(club_manager, 2)) {
        // 4.
        human_manager->select_tactics_slot(0, club, club_manager);
        chosen = human_manager->get_current_tactics(club_manager);
        if (!chosen) QX_FATAL();
    } else if (tactics) {
        // 5.-6. The strength table. What each rating takes from the player
        // alone is worked out once per candidate.
        double table[7][5] = {};
        std::vector<RATE_PLAYER_TERMS> terms(static_cast<size_t>(std::max(count, 0)));
        for (int row = 0; row < 7; ++row)
            for (int lane = 0; lane < 5; ++lane) {
                if (row == 0 && lane != 2) continue;
                int32_t best = -10000, second = -10000;
                for (int c = 0; c < count; ++c) {
                    qx3_staff* p = candidates[c];
                    if (!p || !p->player) continue;
                    const int32_t v = std::max(
                        rate_player_for_match_position(p, p->player, nullptr,
                                                       static_cast<int16_t>(ROW_ROLES[row] | LANES[lane]), options,
                                                       club, this, manager, -1, 0, 0, 0, 0, 0, nullptr,
                                                       &terms[static_cast<size_t>(c)]),
                        -10000);
                    if (v > best) {
                        second = best;
                        best = v;
                    } else if (v > second) {
                        second = v;
                    }
                }
                double cell = static_cast<double>(best) + second;
                if (count < 11) {
                    if (row >= 1 && row <= 4 && lane >= 1 && lane <= 3) cell = best;
                    if (row == 6) cell = tr(best / 2.0);
                }
                table[row][lane] = cell;
            }
        if (count < 11)
            for (int row = 1; row <= 3; ++row) table[row][0] = table[row][4] = std::min(table[row][0], table[row][4]);
        // 7. Every formation.
        const qx3_staff_non_player* N = manager_non_player;
        double best_m = 0;
        for (int i = 0; i < total; ++i) {
            FORMATION* f = tactics->get_formation(static_cast<int16_t>(i), 0);
            if (!f) continue;
            FORMATION_RESULT_STATS stats;
            if (i < static_cast<int>(tactics->formation_stats.size())) stats = tactics->formation_stats[i];
            const int u = std::min<int>(stats.played, 3000);
            double l = a == 1 ? stats.attack_score : (a >= 3 ? stats.defence_score : stats.points_score);
            l = std::min(l, 3.0);
            double B = (5.0 * (3000 - u) + l * u) * 0.005;
            const int32_t ti = f->team_instructions;
            if (N) {
                if (ti & TI_OFFSIDE_TRAP_YES) B += N->attributes[NPA_OFFSIDE] - 10;
                if (ti & TI_COUNTER_ATTACK_YES) B += 10 - N->attributes[NPA_ATTACKING];
                if (ti & TI_PRESSING_YES) B += N->attributes[NPA_PRESSING] - 10;
                const int k = N->preferred_formation;
                if (k >= 1 && k <= 9 && tactics->preferred_formation_shapes[k - 1] == f->shape)
                    B *= count < 11 ? 1.1 : std::min(0.2 * count - 0.2, 3.5);
            }
            double Dn = 0, Hn = 0, Mn = 0, An = 0, Fn = 0, Q = 0;
            for (int s = 0; s < FORMATION_SLOTS; ++s) {
                const uint16_t p = f->get_slot_position(s, 0), e = f->get_slot_position(s, 1);
                if (N) {
                    const uint32_t words = f->player_instructions[s][0];
                    if ((words & PI_PRESSING_YES) && !(ti & TI_PRESSING_YES))
                        B += N->attributes[NPA_PRESSING] * 0.25 - 2.5;
                    if (words & PI_FREE_ROLE_YES) B += N->attributes[NPA_FREE_ROLES] - 10;
                    if (words & PI_FORWARD_RUNS_YES) B += N->attributes[NPA_ATTACKING] * 0.5 - 5;
                    if (f->marking_types[s] & 4) B += N->attributes[NPA_MARKING] * 1.5 - 15;
                }
                int row = 6, lane = 2;
                double* counter = &Fn;
                auto role_row = [&](uint16_t pos, bool keeper_too) {
                    if (keeper_too && (pos & POS_GK)) return 0;
                    if (pos & POS_SW) return 1;
                    if (pos & POS_D) return 2;
                    if (pos & POS_DM) return 3;
                    if (pos & POS_M) return 4;
                    if (pos & POS_AM) return 5;
                    return 6;
                };
                auto counter_of = [&](int r) -> double* {
                    switch (r) {
                        case 1: case 2: return &Dn;
                        case 3: return &Hn;
                        case 4: return &Mn;
                        case 5: return &An;
                        default: return &Fn;
                    }
                };
                row = role_row(p, true);
                if (row == 0) {
                    Q += table[0][2];
                    continue;
                }
                counter = counter_of(row);
                *counter += 1;
                // A second position that differs from the first adds half a
                // player of its own role and moves the slot's row.
                if (e != 0 && e != p && (e & (POS_ROLES & ~POS_GK))) {
                    const int erow = role_row(e, false);
                    *counter_of(erow) += 0.5;
                    row = erow;
                }
                if (p & POS_L) lane = 0;
                else if (p & POS_CL) lane = 1;
                else if (p & POS_C) lane = 2;
                else if (p & POS_CR) lane = 3;
                else lane = 4;
                Q += table[row][lane];
            }
            const double S = 2 * Fn * Fn + An * An - 2 * Dn * Dn - Hn * Hn;
            const double X = Dn - Fn;
            const double K = 44 - 0.8 * (32 - S - std::fabs(X - An / 2) * (X - An));
            double m = B;
            if (a == 1) m = (1 + 0.015 * K) * B;
            else if (a == 3) m = (1 - 0.015 * K) * B;
            else if (a == 4) m = (1 - 0.025 * K) * B;
            m *= Q / W;
            if (index < 0 || m > best_m) index = i, best_m = m;
        }
    }
    // 8.
    if (index >= 0 && tactics) tactics->set_team_formation_index(club, index, second_team);
    // 9.
    if (!chosen && tactics && (index >= 0 || from_sheet)) chosen = tactics->get_team_formation(club, second_team);
    // 10.
    if (!chosen || !formation) QX_FATAL();
    if (chosen != formation) *formation = *chosen;
    set_team_instructions();
    return 0;
}

void MATCH_MAN::review_formation() {
    MATCH_PLAYER* first = first_player();
    if (!first || !engine || !formation) return;
    // 1.
    qx3_staff* on_pitch[20] = {};
    int count = 0;
    for (int i = 0; i < 20; ++i)
        if (first[i].slot >= 0 && first[i].staff) on_pitch[count++] = first[i].staff;
    if (count == 11) choose_formation(on_pitch, 11, 0x8C1, 2);
    // 2. The outfield places.
    qx3_staff* staff[20] = {};
    int16_t positions[20] = {}, extras[20] = {};
    int32_t words[40] = {};
    uint8_t marking[20] = {};
    int8_t slots[20] = {};
    int k = 0;
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER& p = first[i];
        if (p.slot < 0 || p.slot > 10 || !p.staff) continue;
        const uint16_t position = engine->get_player_slot_position(&p);
        if (position == POS_GK) continue;
        slots[k] = p.slot;
        positions[k] = static_cast<int16_t>(position);
        extras[k] = static_cast<int16_t>(engine->get_player_extra_position(&p));
        words[2 * k] = static_cast<int32_t>(formation->player_instructions[p.slot][0]);
        words[2 * k + 1] = static_cast<int32_t>(formation->player_instructions[p.slot][1]);
        marking[k] = formation->marking_types[p.slot];
        staff[k] = p.staff;
        ++k;
    }
    if (k == 0) return;
    // 3.
    qx3_staff* club_manager = get_club_manager(club);
    int32_t options = 0x8800;
    if (is_team_human_controlled(club, 1, 1, nullptr, 0) && !second_team && club_manager &&
        manager_on_holiday_with(club_manager, 3))
        options = 0x408800;
    // 4.
    qx3_staff* result[20] = {};
    assign_best_players_to_positions(staff, k, positions, k, 0, result, options, club, this, manager, 0, words,
                                     marking, formation->team_instructions, extras);
    // 5.
    for (int j = 0; j < k; ++j) {
        MATCH_PLAYER* p = find_match_player(staff[j]);
        if (!p) continue;
        for (int place = 0; place < k; ++place)
            if (result[place] == staff[j]) {
                p->slot = slots[place];
                p->refresh_match_attributes(0);
                break;
            }
    }
}

// ---------------------------------------------------------------- approach

int8_t MATCH_MAN::choose_approach() {
    if (!engine) return 2;
    QX3_MATCH_ENGINE& E = *engine;
    const int s = side & 1;
    const int minute = E.clock / 11;
    const int cf = E.crowd_factor[s], cf2 = E.crowd_factor[1 - s];
    const int R1 = club ? club->reputation : 0, R2 = opponent ? opponent->reputation : 0;
    // 1. Strengths.
    double d = R1, e = R2;
    if (E.setup_done) {
        int sums[2] = {};
        for (int t = 0; t < 2; ++t)
            for (int i = 0; i < 20; ++i) {
                MATCH_PLAYER* p = E.get_player(t, i);
                if (p->slot >= 0 && p->staff) sums[t] += judge_player_ability(manager, p->staff, club, 2, -1);
            }
        d = tr(50.0 * sums[s] / 11);
        e = tr(50.0 * sums[1 - s] / 11);
    }
    // 2.
    int8_t own8 = 0, other8 = 0;
    uint8_t away_lead = 0, aggregate = 0, rv3 = 0;
    E.get_score(s, own8, other8, away_lead, aggregate, rv3, 0);
    int own = own8, other = other8;
    // 3.
    const double Z = 1 + (d - e) / ((1.5 - 0.0001 * d) * 6000);
    // 4. Territory.
    const int64_t T0 = E.zone_band_counts[0][3], T1 = E.zone_band_counts[1][3], T2 = E.zone_band_counts[2][3];
    const int64_t N3 = T0 + T1 + T2;
    const int p0 = N3 ? static_cast<int>(100 * T0 / N3) : 0, p2 = N3 ? static_cast<int>(100 * T2 / N3) : 0;
    double t = Z;
    bool have_r = false;
    double r = 0;
    if (s == 0 && p0 != 0) r = static_cast<double>(p2) / p0, have_r = true;
    if (s == 1 && p2 != 0) r = static_cast<double>(p0) / p2, have_r = true;
    if (have_r) t = r > 1 ? 2 * r - 1 : 1.29 * r - 0.29;
    t = std::clamp(t, 0.05, 6.0);
    // 5.-6.
    const int D = std::min(4 * E.clock / 99, 20);
    double G = 0.04 * (Z * (25 - D) + t * D) * (1 - 0.07 * cf);
    if (G <= 0) G = 0.01;
    // 7. The working score.
    if (rv3) {
        if (s == 1 && own != 0) own += 2;
        else if (s == 0) {
            if (other != 0) other += 2;
            else own += 1;
        }
    }
    int pd = 0;
    if (E.setup_done) {
        pd = E.count_players_on_pitch(s) - E.count_players_on_pitch(1 - s);
        own -= 2 * pd;
    }
    // 8.
    if (!rv3 && !aggregate && own + other == 0) {
        if (cf2 > cf) G *= 1.25 + minute / 67.0;
        else if (cf > cf2) G *= 0.75;
    }
    // 9.
    double V = G * (1 - 0.1 * (own - other));
    // 10. Competition.
    if (club && opponent && club->nation != opponent->nation) {
        V *= 0.9;
    } else if (fixture && fixture->comp) {
        V *= 2;
        COMP* comp = club && fixture->comp == club->division ? get_comp(fixture->comp_id) : nullptr;
        if (comp && comp->stats) {
            // The league-form figures of the rows are not kept yet: Q stays 0.
            double Q = 0, L = 1;
            const TEAM_STATS_ROW* row = comp->stats->find_team_row(club);
            const TEAM_STATS_ROW* opp_row = comp->stats->find_team_row(opponent);
            if (row && cf == 0 && Q < 0) Q = 0;
            const int pos = row ? row->zones[0] : 0;
            if (row && pos >= 1 && pos <= 4 && own - 3 < other && opp_row && opp_row->zones[0] > pos) {
                const int teams = comp->team_count;
                const double J = teams < 1 ? 1 : 22.0 / teams;
                const double x = std::pow(J, 1.5) * (opp_row->zones[0] - pos);
                L = std::min(1 + x * x * x / (50.0 * cf * cf + 250), 10.0);
            }
            V *= L * std::min(std::max(1 + Q / 75, 0.25), 5.0);
        }
    }
    // 11. A strong opponent.
    if ((cf != 0 || pd < 0) && ((R2 > 7500 && R2 - R1 > 2000) || (R2 > 8500 && R2 - R1 > 750))) {
        if (own >= other || (E.period_end == 495 && own + 1 == other)) V *= 0.3;
        else if (R2 > 8000 && own - 1 > other) V *= 0.3;
    }
    // 12.
    if (cf == 0) V *= 1 - 0.1 * (own - other);
    else V *= 0.967 - 0.067 * (cf + 2 * (own - other));
    // 13. Time.
    if (own > other || (own == other && (away_lead || s == 1))) V *= std::min(1.0, 30.0 / std::max(minute, 1));
    else if (own < other || (own == other && cf == 0)) V *= std::max(1.0, minute / 30.0);
    // 14.
    if (other - own >= 3 && other - own <= 5) V *= 1.01 - 0.2 * (other - own);
    // 15. Floors.
    if (pd > 0 || (pd == 0 && own == other && !rv3 && R1 > R2)) V = std::max(V, 1.0);
    if (pd >= 0 && own >= other + 2 && R1 > R2) V = std::max(V, 1.5);
    // 16. The manager's bent.
    if (manager_non_player && pd >= 0) {
        const int at = manager_non_player->attributes[NPA_ATTACKING];
        double V2 = V * (1 + (at - 10) / 15.0);
        if (V2 < 0.005 * at * at) V2 = 0.5 * V2 + 0.0025 * at * at;
        V = std::max(V2, V - 1);
    }
    // 17.-19.
    if ((R2 > 7500 || pd < 0) && cf != 0 && std::abs(own - other) < 2) V = std::min(V, 0.2 + minute / 35.0);
    if (aggregate && !rv3 && !away_lead && (own == other || own + 1 == other) && cf == 0)
        V = std::max(V, 0.2 + std::min(minute, 45) / 35.0);
    if (own > 1 && other > 1) {
        const int n = std::max(own + other, 1);
        if (aggregate && !rv3) {
            if ((minute + 90) / n > 18) V *= 0.3;
        } else if (minute / n > 18) {
            V *= 0.3;
        }
    }
    // 20. The late push.
    if (E.period_end == 990 && minute > 80 - 10 * V) {
        if (own + 1 == other || (aggregate && !rv3 && !away_lead && own == other)) {
            E.approach_value[s] = 10.0f;
            return 1;
        }
        if (own == other && !away_lead && (V > 1 || E.approach[s] == 1)) {
            E.approach_value[s] = 10.0f;
            return 1;
        }
    }
    // 21. Hold the last decision.
    if (E.setup_done && std::fabs(V - E.approach_value[s]) < 0.5) return static_cast<int8_t>(E.approach[s]);
    // 22.-24.
    if (V < 1.4 && cf != 0 && own - other > 1) V = 0.1;
    if (own - other > 3 && V > 1) {
        E.approach_value[s] = -1.0f;
        return 5;
    }
    if (minute > 30 && own >= other && 10 / V < (own - other + 1) * (own - other + 1) && !rival_of(opponent, club)) {
        E.approach_value[s] = -1.0f;
        return 5;
    }
    // 25.
    E.approach_value[s] = static_cast<float>(V);
    if (V <= 0.3) return 4;
    if (V < 0.7) return 3;
    if (V > 1.5) return 1;
    return 2;
}

// ---------------------------------------------------------------- computer player instructions

void MATCH_MAN::set_team_instructions() {
    if (!formation || !engine) return;
    FORMATION& F = *formation;
    const int R1 = club ? club->reputation : 0, R2 = opponent ? opponent->reputation : 0;
    // 1.-2.
    double Q = (R1 + R2) / 17000.0;
    if (!second_team && manager_on_holiday_with(get_club_manager(club), 2)) return;
    // 3. Easy tackling.
    bool easy = second_team != 0;
    if (!easy && fixture && (fixture->type == 1 || fixture->type == 9)) {
        const int a = get_random(2000);
        const int b = get_random(-4000);
        easy = R1 - R2 > a + b;
    }
    if (easy) F.set_team_instruction(TI_TACKLING_EASY);
    // 4.-8.
    const qx3_staff_non_player* N = manager_non_player;
    if (!N) return;
    const int attacking = N->attributes[NPA_ATTACKING];
    Q *= 1 - (attacking - 10) / 30.0;
    const int directness = N->attributes[NPA_DIRECTNESS];
    if (directness >= 1 && directness <= 8) F.set_team_instruction(TI_PASSING_SHORT);
    else if (directness >= 9 && directness <= 14) F.set_team_instruction(TI_PASSING_MIXED);
    else if (directness >= 15 && directness <= 18) F.set_team_instruction(TI_PASSING_DIRECT);
    else if (directness >= 19 && directness <= 20) F.set_team_instruction(TI_PASSING_LONG);
    const int pressing = N->attributes[NPA_PRESSING];
    if (pressing >= 15) F.set_team_instruction(TI_PRESSING_YES);
    else if (pressing <= 5) F.set_team_instruction(TI_PRESSING_NO);
    if (N->attributes[NPA_OFFSIDE] > 19 - 0.0003 * R1 && !(F.shape & 8)) F.set_team_instruction(TI_OFFSIDE_TRAP_YES);
    // 9. Both penalty takers are cleared: the second first, since clearing
    // the first moves the second into its place.
    if (tactics) {
        tactics->set_penalty_taker(1, nullptr, club, second_team);
        tactics->set_penalty_taker(0, nullptr, club, second_team);
    }
    MATCH_PLAYER* first = first_player();
    if (!first) return;
    // 10. The aerial bonus.
    int8_t A = 0;
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER& p = first[i];
        if (p.slot < 0 || !p.staff || !p.staff->player) continue;
        const uint16_t pos = engine->get_player_slot_position(&p);
        if (!(pos & POS_F) || !(pos & POS_C)) continue;
        const int j = p.staff->player->attributes[PA_JUMPING], c = p.staff->player->attributes[PA_TECHNIQUE];
        if (j > 14) A = static_cast<int8_t>(A + tr(std::pow(j - 14, 1.5)));
        if (c < 8) A = static_cast<int8_t>(A + 8 - c);
    }
    // 11. Each player on the pitch.
    const int r = get_non_player_rating(N, N->attributes[NPA_TACTICS]);
    const int a4 = attacking / 4, p5 = pressing / 5;
    const int32_t ti = F.team_instructions;
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER& mp = first[i];
        if (mp.slot < 0 || mp.slot > 10 || !mp.staff || !mp.staff->player) continue;
        qx3_staff* S = mp.staff;
        const qx3_staff_player* P = S->player;
        const int slot = mp.slot;
        auto pos = [&] { return engine->get_player_slot_position(&mp); };
        auto ext = [&] { return engine->get_player_extra_position(&mp); };
        auto central = [&] { return !(pos() & (POS_L | POS_R)); };
        auto a = [&](int k) { return get_player_attribute(S, k); };
        auto words = [&] { return F.get_player_instructions(slot); };
        auto set = [&](uint64_t v) { F.set_player_instruction(slot, v); };
        const int mod = 13 - r / 2;
        double f = (((N->id + P->id) % (mod > 0 ? mod : 1)) * 0.05 + 1) * Q * 1.2;
        f = std::max(f, 0.6);
        const int cond = static_cast<int>(mp.condition);
        // Rule A: position changes.
        if (!(F.shape & (4194304 | 8388608 | 16777216)) && P->sides[PS_CENTRAL] == 20) {
            const uint16_t p = pos();
            const int am = P->positions[PP_ATT_MIDFIELDER], m = P->positions[PP_MIDFIELDER],
                      fw = P->positions[PP_ATTACKER];
            if ((p & POS_M) && (p & POS_C)) {
                if (am >= m && a(7) > 16 * f) {
                    F.set_slot_position(slot, POS_AM | POS_C, 0);
                    F.set_slot_position(slot, POS_AM | POS_C, 1);
                }
            } else if ((p & POS_M) && (p & (POS_CL | POS_CR))) {
                if (!(ext() & POS_AM) && am >= m - 1 && a(7) > 16 * f) F.set_slot_position(slot, POS_AM | POS_C, 1);
            } else if ((p & POS_F) && (p & (POS_C | POS_CL | POS_CR))) {
                if (am >= fw - 1 && a(7) > 17 * f) {
                    const uint16_t lane = p & POS_C ? POS_C : (p & POS_CL ? POS_CL : POS_CR);
                    F.set_slot_position(slot, static_cast<uint16_t>(POS_AM | lane), 0);
                    F.set_slot_position(slot, static_cast<uint16_t>(POS_F | lane), 1);
                }
            }
        }
        // Rules B and B'.
        bool b_applied = false;
        if ((pos() & (POS_SW | POS_AM | POS_F)) && cond > 8250 && P->attributes[PA_STAMINA] > 12 && a(7) > 17 * f &&
            P->sides[PS_FREE_ROLE] > 15 && a(20) + 3 * (N->attributes[NPA_FREE_ROLES] - 10) > 40 * f) {
            b_applied = true;
            set(PI_FREE_ROLE_YES);
            if (cond < 8500 || P->attributes[PA_STAMINA] < 18 || P->attributes[PA_WORK_RATE] > 16) set(PI_PRESSING_NO);
        }
        if (!b_applied &&
            a(20) + a(13) + a(7) + 3 * (N->attributes[NPA_FREE_ROLES] + P->sides[PS_FREE_ROLE] - 20) < 40 * f)
            set(PI_FREE_ROLE_NO);
        // Rules C and D.
        auto short_passing = [&] {
            if ((words() & PI_PASSING_AS_TEAM) && (ti & TI_PASSING_LONG)) set(PI_PASSING_MIXED);
            else set(PI_PASSING_SHORT);
        };
        if (central() && (pos() & POS_AM)) short_passing();
        else if (central() && (pos() & (POS_DM | POS_M)) && a(7) < 16 * f) short_passing();
        // Rule E.
        if (a(18) < 10 * f) set(PI_LONG_SHOTS_NO);
        else if (a(18) > 13 * f) set(PI_LONG_SHOTS_YES);
        // Rule F.
        if (central() && (pos() & (POS_DM | POS_M | POS_AM)) && a(2) < p5 + 10 * f) {
            const uint64_t T =
                (words() & PI_TACKLING_AS_TEAM) && (ti & TI_TACKLING_EASY) ? PI_TACKLING_NORMAL : PI_TACKLING_HARD;
            if (a(31) < p5 + 5 * f) {
                set(T);
                set(PI_PRESSING_YES);
            } else if (a(31) < p5 + 10 * f) {
                set(T);
            }
        }
        // Rule G.
        if (mp.caution_count > 0 && a(2) > pressing / 4 + 8) set(PI_TACKLING_EASY);
        // Rule H.
        if ((pos() & (POS_DM | POS_M)) || ((pos() & POS_F) && attacking > 16)) {
            const double X14 = 14 * f - a4, X10 = 10 * f - a4;
            if (a(20) > X14 && a(12) > X14 && cond > 8000) set(PI_FORWARD_RUNS_YES);
            else if ((a(20) < X10 && a(12) > X10) || cond < 8000) set(PI_FORWARD_RUNS_NO);
        }
        // Rule I.
        bool run_set = false;
        if ((pos() & (POS_M | POS_AM | POS_F)) || a(11) > 16 * f) {
            if (a(11) > 14 * f || a(21) + a(11) > 34 * f - a4) {
                set(PI_RUN_WITH_BALL_YES);
                run_set = true;
            }
        }
        if (!run_set && a(21) + a(11) < 25 * f - a4) set(PI_RUN_WITH_BALL_NO);
        // Rule J.
        if ((pos() & POS_M) && P->sides[PS_FREE_ROLE] > 12 &&
            P->positions[PP_ATT_MIDFIELDER] >= P->positions[PP_MIDFIELDER]) {
            if ((pos() & POS_L) && P->sides[PS_CENTRAL] > P->sides[PS_LEFT]) F.set_slot_position(slot, POS_AM | POS_CL, 1);
            else if ((pos() & POS_R) && P->sides[PS_CENTRAL] > P->sides[PS_RIGHT])
                F.set_slot_position(slot, POS_AM | POS_CR, 1);
        }
        // Rule K.
        const int hold = a(27) - a(21) - a(20);
        if (central() && (pos() & POS_F) && hold > 0) set(PI_HOLD_UP_BALL_YES);
        else if (hold < -5) set(PI_HOLD_UP_BALL_NO);
        // Rule L.
        {
            int y = 16, n = 10;
            if (!central()) {
                if (pos() & (POS_DM | POS_M | POS_AM)) y = 10, n = 5;
                else y = 13, n = 7;
            }
            if (a(8) > y * f - A) set(PI_CROSS_BALL_YES);
            else if (a(8) < n * f - A) set(PI_CROSS_BALL_NO);
        }
        // Rules M, M' and M''.
        {
            const uint16_t p = pos();
            static constexpr uint16_t FIRST[] = {POS_M | POS_CL,  POS_M | POS_C,  POS_M | POS_CR, POS_AM | POS_L,
                                                 POS_AM | POS_CL, POS_AM | POS_C, POS_AM | POS_CR, POS_AM | POS_R};
            static constexpr uint16_t SECOND[] = {POS_M | POS_L,   POS_M | POS_R,   POS_DM | POS_CL,
                                                  POS_DM | POS_C,  POS_DM | POS_CR, POS_SW | POS_C};
            const int through = a(22) + a(7);
            if (std::find(std::begin(FIRST), std::end(FIRST), p) != std::end(FIRST)) {
                if (through > 23 * f) set(PI_THROUGH_BALLS_YES);
            } else if (std::find(std::begin(SECOND), std::end(SECOND), p) != std::end(SECOND)) {
                if (through > 27 * f) set(PI_THROUGH_BALLS_YES);
            } else if (through > 31 * f) {
                set(PI_THROUGH_BALLS_YES);
            } else if (through < 20 * f) {
                set(PI_THROUGH_BALLS_NO);
            }
        }
        // Rule N.
        if (central() && (pos() & (POS_DM | POS_M | POS_AM)) && !(ext() & POS_F) &&
            std::find(std::begin(star_players), std::end(star_players), S) != std::end(star_players) &&
            a(22) + a(9) + a(7) > R1 / 500 + 30 * f && tactics)
            tactics->set_penalty_taker(0, S, club, second_team);
    }
}

// ---------------------------------------------------------------- substitutions

namespace {

// The order of the out-candidates as a key: players without records last,
// players who left injured first, then goalkeepers not rated 20 in a
// goalkeeper's slot, then the lower value of rating and condition, each
// scaled by the player's own slot position when by_position is set.
struct OUT_KEY {
    int missing, not_injured, not_weak_keeper;
    int64_t value;
    bool operator<(const OUT_KEY& o) const {
        if (missing != o.missing) return missing < o.missing;
        if (not_injured != o.not_injured) return not_injured < o.not_injured;
        if (not_weak_keeper != o.not_weak_keeper) return not_weak_keeper < o.not_weak_keeper;
        return value < o.value;
    }
};

OUT_KEY out_key(QX3_MATCH_ENGINE* e, const MATCH_PLAYER* p, bool by_position) {
    OUT_KEY k{};
    k.missing = !p->staff || !p->staff->player;
    if (k.missing) return k;
    k.not_injured = p->slot != -2;
    const uint16_t pos = e->get_player_slot_position(p);
    k.not_weak_keeper = !((pos & POS_GK) && p->staff->player->positions[PP_GOALKEEPER] < 20);
    int64_t v = tr(p->rating + p->condition);
    if (by_position) {
        if (pos == POS_D || pos == POS_SW) v = tr(v * 1.35);
        else if (pos == POS_DM) v = tr(v * 1.2);
        else if (pos == POS_M) v = tr(v * 1.1);
    }
    k.value = v;
    return k;
}

}  // namespace

void MATCH_MAN::make_substitutions(int goalkeeper_needed) {
    // 1.
    if (substitutions_left <= 0 || !engine || !formation) return;
    MATCH_PLAYER* first = first_player();
    if (!first) return;
    // 2. The out-candidates, worse players first.
    std::vector<MATCH_PLAYER*> out;
    for (int i = 0; i < 20; ++i)
        if (first[i].slot >= 0 || (first[i].slot == -2 && first[i].substituted == 0)) out.push_back(&first[i]);
    const bool by_position = out.size() <= 10;
    std::stable_sort(out.begin(), out.end(), [&](const MATCH_PLAYER* a, const MATCH_PLAYER* b) {
        return out_key(engine, a, by_position) < out_key(engine, b, by_position);
    });
    // 3. The places.
    const int E = std::min<int>(substitutions_left, static_cast<int>(out.size()));
    int16_t positions[20] = {}, extras[20] = {};
    int32_t words[40] = {};
    uint8_t marking[20] = {};
    int8_t slots[20] = {};
    for (int k = 0; k < E; ++k) {
        const MATCH_PLAYER* p = out[k];
        int slot = p->slot == -2 ? p->slot_to_take : p->slot;
        if (k == 0 && goalkeeper_needed) slot = 0;
        slot = std::clamp(slot, 0, FORMATION_SLOTS - 1);
        slots[k] = static_cast<int8_t>(slot);
        positions[k] = static_cast<int16_t>(formation->positions[slot]);
        extras[k] = p->slot == -2 ? 0 : static_cast<int16_t>(formation->extra_positions[slot]);
        words[2 * k] = static_cast<int32_t>(formation->player_instructions[slot][0]);
        words[2 * k + 1] = static_cast<int32_t>(formation->player_instructions[slot][1]);
        marking[k] = formation->marking_types[slot];
    }
    // 4. The candidates: the players of the places, then the bench.
    std::vector<qx3_staff*> cands;
    for (int k = 0; k < E; ++k) cands.push_back(out[k]->staff);
    const int bench_end = std::min(squad_size(), 20);
    for (int i = 11; i < bench_end; ++i)
        if (first[i].slot == -1 && first[i].staff) cands.push_back(first[i].staff);
    // 5.
    const bool national = is_national_team(club);
    int32_t options = selection_options(national ? 0x8A09D : 0x8A0CB);
    if (!second_team && manager_on_holiday_with(get_club_manager(club), 3)) options |= RATE_HOLIDAY_SELECTION;
    // 6.
    qx3_staff* result[20] = {};
    assign_best_players_to_positions(cands.data(), static_cast<int>(cands.size()), positions, E, 0, result, options,
                                     club, this, manager, 0, words, marking, formation->team_instructions, extras);
    // 7.
    std::vector<MATCH_PLAYER*> on, off;
    for (qx3_staff* c : cands) {
        MATCH_PLAYER* p = find_match_player(c);
        if (!p) {
            QX_REPORT();
            continue;
        }
        int place = -1;
        for (int k = 0; k < E; ++k)
            if (result[k] == c) place = k;
        if (place >= 0) {
            if (p->slot == -1) {
                --substitutions_left;
                engine->add_player_to_pitch(p);
                p->minute_on = static_cast<int8_t>(capped_minute(engine));
                on.push_back(p);
            }
            if (p->slot >= -1) p->slot = slots[place];
        } else if (p->slot >= 0) {
            engine->remove_player_from_pitch(p, 255);
            p->slot = -4;
            p->substituted = 1;
            p->minute_off = static_cast<int8_t>(capped_minute(engine));
            off.push_back(p);
        } else if (p->slot == -2) {
            // A player who left injured is replaced, not taken off again.
            p->substituted = 1;
            off.push_back(p);
        }
    }
    // 8.
    engine->clear_goalkeeper(side);
    engine->get_goalkeeper(side);
    // 9. Events.
    MATCH_EVENT_HANDLER* h = engine->event_handler;
    const int n = static_cast<int>(on.size());
    if (h && n > 0) h->add_event(n >= 3 ? 8025 : n == 2 ? 8028 : 8026, engine, -1, side, -1, -1, 0);
    for (size_t k = 0; k < on.size() && k < off.size() && h; ++k) {
        MATCH_PLAYER* pon = on[k];
        MATCH_PLAYER* poff = off[k];
        if (engine->live) {
            if (get_random(poff->opponent_feeling) < -10)
                h->add_event(8477, engine, -1, static_cast<int8_t>(1 - poff->side), -1, -1, 0);
            else if (get_random(pon->opponent_feeling) < -10)
                h->add_event(8477, engine, -1, static_cast<int8_t>(1 - pon->side), -1, -1, 0);
            const int x = get_random(poff->rating / 30 + poff->club_feeling - 233);
            if (x > get_random(30)) {
                h->add_event(8478, engine, -1, static_cast<int8_t>(poff->side), -1, -1, 0);
            } else {
                const int y = get_random(pon->club_feeling);
                if (y > get_random(30)) h->add_event(8478, engine, -1, static_cast<int8_t>(pon->side), -1, -1, 0);
            }
        }
        h->add_event(poff->minute_injured >= 0 ? 8407 : 8027, engine, pon->sheet_slot, side, poff->sheet_slot, side,
                     0);
    }
    // 10. The new captain.
    int best = -1, best_value = 0;
    for (int i = 0; i < 20; ++i) {
        if (first[i].slot < 0 || !first[i].staff) continue;
        const int v = get_selection_rating(nullptr, &first[i], club);
        if (best < 0 || v > best_value) best = i, best_value = v;
    }
    if (best >= 0 && tactics) tactics->set_captain_from_slot(best, club, second_team);
    // 11.
    review_formation();
}
