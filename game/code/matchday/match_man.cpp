// The team selection of one side of a match: the pick before kick-off (a
// human manager's sheet or the computer's choice with its rest check, its
// candidates, its formation, its assignment and the competition's player
// restriction), the captaincy rating, and the side's sheet written back.
#include "match_man.h"

#include "Database.h"
#include "Database_attributes.h"
#include "Database_clubs.h"
#include "Database_nationality.h"
#include "Database_ratings.h"
#include "Database_staff.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "contract_manager.h"
#include "db_records.h"
#include "errors.h"
#include "fix_man.h"
#include "formation.h"
#include "game_state.h"
#include "human_manager.h"
#include "injury_manager.h"
#include "match_eng.h"
#include "match_pl.h"
#include "match_services.h"
#include "national_teams.h"
#include "tactics.h"
#include "team_selection.h"
#include "transfer_manager.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using comp_records::comp_at;
using comp_records::comp_is;

namespace {

int tr(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

bool on_holiday(const qx3_staff* m) { return human_manager && m && human_manager->is_on_holiday(m); }
bool holiday_option(int k, const qx3_staff* m) { return human_manager && m && human_manager->get_holiday_option(k, m); }

// A national side is away with the player around the date.
bool on_international_duty(const qx3_staff* p, const DATE& date, const qx3_club* club) {
    return national_teams && national_teams->get_international_duty(p, date, club) != nullptr;
}

// He has a second contract while his club contract is with the club or
// its parent club.
bool has_second_contract_here(const qx3_staff* p, const qx3_club* club) {
    if (!contract_manager || !p) return false;
    if (!contract_manager->get_national_contract(p)) return false;
    const qx3_club* parent = get_parent_club(club, nullptr, 1);
    return p->club_contracted && (p->club_contracted == club || (parent && p->club_contracted == parent));
}

// The competition's reputation, taking the "UEFA Cup" for the Inter-toto Cup.
int comp_weight_reputation(const qx3_club_comp* comp) {
    if (comp_is(comp, well_known::INTER_TOTO_CUP)) {
        const qx3_club_comp* uefa = comp_at(well_known::UEFA_CUP);
        return uefa ? uefa->reputation : 0;
    }
    return comp ? comp->reputation : 0;
}

bool still_competing(const qx3_club_comp* comp, const qx3_club* club) {
    COMP* c = comp ? get_comp(comp->id) : nullptr;
    return !c || c->is_club_still_competing(club);
}

bool is_rival(const qx3_club* club, const qx3_club* other) {
    if (!club || !other) return false;
    for (const qx3_club* r : club->rival_club)
        if (r == other) return true;
    return false;
}

bool in_round_ranges(int code) {
    return (code >= 120 && code <= 124) || (code >= 130 && code <= 135) || (code >= 150 && code <= 155);
}

// A player restricted by the competition's rule of the record's kind.
bool is_restricted(const qx3_staff* p, const qx3_club* club, const uint8_t record[6]) {
    if (!p || !club) return false;
    const qx3_nation* nation = club->nation;
    switch (record[0]) {
        case 1: return staff_is_foreign_in_nation(p, nation, 1) && !staff_counts_as_eu_national(p, nation);
        case 2: return staff_is_foreign_in_nation(p, nation, 1);
        case 3: return p->year_of_birth > record[1];
        default: return false;
    }
}

}  // namespace

// ---------------------------------------------------------------- set-up and write-back

MATCH_MAN::~MATCH_MAN() {
    if (!was_set_up || !tactics || !club) return;
    if (second_team && is_team_human_controlled(club, 1, 1, nullptr, 0) &&
        !(human_manager && club->manager && human_manager->controls_reserve_team(club->manager)))
        return;
    tactics->store_team_sheet(team_sheet, club, second_team);
}

int MATCH_MAN::squad_size() const {
    const int named = fixture ? (fixture->bits & 0x0F) : 5;
    return std::min(11 + named, 20);  // twenty match players a side
}

int MATCH_MAN::substitutions_allowed() const { return fixture ? ((fixture->bits >> 4) & 0x0F) : 3; }

MATCH_PLAYER* MATCH_MAN::first_player() const {
    if (players) return players;
    return engine ? engine->get_player(side & 1, 0) : nullptr;
}

MATCH_PLAYER* MATCH_MAN::find_match_player(const qx3_staff* staff) const {
    MATCH_PLAYER* first = first_player();
    if (!staff || !first) return nullptr;
    for (int i = 0; i < 20; ++i)
        if (first[i].staff == staff) return &first[i];
    return nullptr;
}

namespace {
void take_manager(MATCH_MAN& m, qx3_staff* who) {
    m.manager = who;
    m.manager_non_player = who ? who->non_player : nullptr;
    m.manager_current_reputation = m.manager_non_player ? m.manager_non_player->current_reputation : 0;
    m.manager_home_reputation = m.manager_non_player ? m.manager_non_player->home_reputation : 0;
    m.manager_world_reputation = m.manager_non_player ? m.manager_non_player->world_reputation : 0;
}
}  // namespace

int8_t MATCH_MAN::setup(QX3_MATCH_ENGINE* engine_, qx3_staff* manager_, qx3_staff** squad_, MATCH_PLAYER* first,
                        int side_, qx3_club* club_, qx3_club* opponent_, FIXTURE* fixture_, int8_t* out_real_players) {
    // 1.
    if (!engine_ || !squad_ || !first || !club_ || !opponent_) QX_FATAL();
    // 2.
    engine = engine_;
    squad = squad_;
    players = first;
    side = static_cast<int8_t>(side_ & 1);
    club = club_;
    opponent = opponent_;
    fixture = fixture_;
    captain = nullptr;
    star_players[0] = star_players[1] = star_players[2] = nullptr;
    formation = engine->formation[side];
    const bool first_flag = !fixture || (side == 0 ? fixture->home_first_team : fixture->away_first_team);
    second_team = first_flag ? 0 : 1;
    rest_mode = first_flag ? 3 : 0;
    important_match = 0;
    take_manager(*this, manager_);
    was_set_up = 1;
    const int size = squad_size();
    int placed = 0;
    // 3. A human manager's side.
    qx3_staff* club_manager = get_club_manager(club);
    if (!engine->quick_result && club_manager && is_team_human_controlled(club, 0, 1, nullptr, 0)) {
        if (is_second_national_team(club)) {
            const qx3_club* senior = get_national_team(club->nation);
            if (senior && senior->manager) take_manager(*this, senior->manager);
        }
        if (human_manager) human_manager->select_tactics_slot(second_team, club, club_manager);
        FORMATION* current = human_manager ? human_manager->get_current_tactics(club_manager) : nullptr;
        if (!current || !formation) QX_FATAL();
        *formation = *current;
        bool own_pick = !second_team;
        if (second_team && human_manager)
            own_pick = is_national_team(club) ? human_manager->controls_all_national_teams(club_manager)
                                              : human_manager->controls_reserve_team(club_manager);
        bool sheet_empty = own_pick;
        for (int place = 0; sheet_empty && place < size; ++place)
            if (tactics && tactics->get_selected_player(place, club, second_team)) sheet_empty = false;
        if (own_pick && !sheet_empty) {
            placed = pick_human_selection();
        } else {
            // A sheet that names nobody has never been picked by him (his
            // tactics screen is where he picks it): his deputy picks the
            // side, in his formation, and the pick becomes his sheet; the
            // side still plays his instructions.
            take_manager(*this, find_club_assistant_or_best_coach(club));
            placed = pick_team(opponent, 1);
            if (own_pick) {
                formation->team_instructions = current->team_instructions;
                std::memcpy(formation->player_instructions, current->player_instructions,
                            sizeof formation->player_instructions);
                std::memcpy(formation->marking_types, current->marking_types, sizeof formation->marking_types);
                std::memcpy(formation->marking_targets, current->marking_targets, sizeof formation->marking_targets);
            }
        }
        if (out_real_players) *out_real_players = static_cast<int8_t>(size);
    } else {
        // 4.
        if (is_human_manager_staff(manager)) take_manager(*this, find_club_assistant_or_best_coach(club));
        placed = pick_team(opponent, 2);
        if (out_real_players) {
            int real = 0;
            for (int i = 0; i < size; ++i)
                if (first[i].staff && !is_generated_staff(first[i].staff)) ++real;
            *out_real_players = static_cast<int8_t>(real);
        }
    }
    // 5.
    substitutions_left = static_cast<int8_t>(std::max(std::min(substitutions_allowed(), placed - 11), 0));
    if (tactics) tactics->copy_team_sheet(team_sheet, club, second_team);
    return static_cast<int8_t>(placed);
}

int8_t MATCH_MAN::pick_human_selection() {
    int placed = 0;
    const int size = squad_size();
    for (int place = 0; place < size; ++place) {
        qx3_staff* p = tactics ? tactics->get_selected_player(place, club, second_team) : nullptr;
        if (!p) continue;
        if (INJURY_MANAGER::get_injury_status(p) == 2) continue;
        if (fixture && fixture->comp_id != -2 && match_neighbours.is_suspended(p, fixture->comp, 0, fixture)) continue;
        if (on_international_duty(p, current_date, club)) continue;
        placed += engine->place_player_in_team(this, place, p, place);
    }
    return static_cast<int8_t>(placed);
}

int32_t MATCH_MAN::selection_options(int32_t base) {
    int32_t O;
    const bool is_club = !is_national_team(club);
    if (second_team) {
        O = (base | 0x20100) & ~0x80000;
    } else {
        const int diff = (club ? club->reputation : 0) - (opponent ? opponent->reputation : 0);
        const int kind = fixture ? fixture->type : 0;
        bool done = false;
        O = base;
        if (kind == 1 || kind == 9) {
            const int a = get_random(2000);
            const int b = get_random(-4000);
            if (diff > a + b) {
                O = base | 0x100;
                done = true;
            }
        }
        if (!done) {
            if (diff > get_random(3000) + 3000) {
                O = base | 0x100 | (is_club ? 0x10000 : 0);
            } else if (rest_mode == 3 &&
                       (!fixture || fixture->comp_id < 0 || still_competing(fixture->comp, club))) {
                O = base | (is_club ? 0x10000 : 0);
            } else {
                O = (base | 0x100) & ~0x80000;
            }
        }
    }
    if (important_match) O |= 0x800000;
    return O;
}

int8_t MATCH_MAN::pick_team(qx3_club* opp, int mode) {
    opponent = opp;
    const int size = squad_size();
    const bool national = is_national_team(club);
    const bool human_run = is_team_human_controlled(club, 0, 1, nullptr, 0) != 0;
    const int32_t comp_id = fixture ? fixture->comp_id : -2;
    const int comp_rep = fixture && fixture->comp ? fixture->comp->reputation : 0;
    const qx3_staff* club_manager = get_club_manager(club);
    // A human manager on holiday who asked for his current selection.
    const bool holiday_selection = club_manager && is_human_manager_staff(club_manager) && on_holiday(club_manager) &&
                                   holiday_option(3, club_manager);

    // P1. The rest check.
    bool have_next = false;
    FIXTURE next;
    if (!second_team && club->reputation > 5999 && comp_id != -2 && !human_run && !national &&
        count_club_squad(club, 0, 1) > 30 && fix_man) {
        const DATE tomorrow = current_date.add_days(1), last = current_date.add_days(7);
        std::vector<FIXTURE> found;
        fix_man->get_fixtures(tomorrow.day, tomorrow.year, last.day, last.year, club->id, &found, -1, -2, -1);
        if (!found.empty()) {
            next = found.front();
            have_next = true;
        }
    }
    if (have_next) {
        const int32_t opp_rep = opponent ? opponent->reputation : 0;
        int64_t G = static_cast<int64_t>(comp_weight_reputation(fixture ? fixture->comp : nullptr)) * 333 + opp_rep / 3;
        if (fixture && !comp_is(fixture->comp, well_known::INTER_TOTO_CUP) && fixture->type == 8 &&
            (side == 1 || in_round_ranges(fixture->round_code)))
            important_match = 1;
        G = tr(G * std::min(1 + engine->crowd_factor[side] * 0.0667, 1.4));
        if (are_league_title_rivals(opponent, club)) {
            important_match = 1;
            G = tr(1.75 * G);
        } else if (is_rival(club, opponent)) {
            G = tr(1.5 * G);
        }
        if (fixture && !still_competing(fixture->comp, club)) {
            important_match = 0;
            G = manager ? tr(manager->sportsmanship * 0.04 * G) : G / 2;
        }
        int64_t D = 0;
        if (next.comp_id != -2) {
            qx3_club* n_opp = next.home == club ? next.away : next.home;
            D = static_cast<int64_t>(comp_weight_reputation(next.comp)) * 333 + (n_opp ? n_opp->reputation : 0) / 3;
            if (are_league_title_rivals(n_opp, club)) D = tr(D * 1.5);
            else if (is_rival(club, n_opp)) D = tr(D * 1.35);
            if (next.stadium != club->stadium) D = tr(D * (n_opp && n_opp->nation == club->nation ? 1.1 : 1.2));
            if (!still_competing(next.comp, club)) {
                D /= 3;
            } else if (fixture && fixture->comp && is_domestic_league(fixture->comp->id) && (next.type == 7 || next.type == 8)) {
                COMP* nc = next.comp ? get_comp(next.comp->id) : nullptr;
                TEAM_STATS_ROW* row = nc && nc->stats ? nc->stats->find_team_row(club) : nullptr;
                const int position = row ? row->zones[0] : 0;
                if (position == 0) D /= 2;
                else if (position > 6) D = D * 6 / position;
            }
            static constexpr double BY_DAYS[8] = {1.0, 1.36, 1.24, 1.12, 1.0, 0.88, 0.76, 0.64};
            const int days = next.get_date().days_since(current_date);
            if (days >= 1 && days <= 7) D = tr(D * BY_DAYS[days]);
        }
        const int squad_count = count_club_squad(club, 0, 1);
        if (D > 2 * G && squad_count > 40 && G < 7000) rest_mode = 0;
        else if (D > 1.4 * G && squad_count > 35 && G < 8500) rest_mode = 1;
        else if (D > 1.1 * G && G < 10000) rest_mode = 2;
    }

    // P2. The rest list.
    std::fill(std::begin(rest_list), std::end(rest_list), nullptr);
    if (rest_mode != 3 && !human_run && !national) {
        static const int16_t MODE0[14] = {POS_GK,         POS_D | POS_R, POS_D | POS_L, POS_D | POS_C, POS_D | POS_C,
                                          POS_D | POS_C, POS_M | POS_R, POS_M | POS_L, POS_M | POS_C, POS_M | POS_C,
                                          POS_M | POS_C, POS_F,         POS_F,         POS_F};
        static const int16_t MODE1[7] = {POS_D, POS_D, POS_D | POS_C, POS_M, POS_M, POS_M | POS_C, POS_F};
        static const int16_t MODE2[2] = {POS_D, POS_M};
        const int16_t* positions = rest_mode == 0 ? MODE0 : rest_mode == 1 ? MODE1 : MODE2;
        const int count = rest_mode == 0 ? 14 : rest_mode == 1 ? 7 : 2;
        std::vector<qx3_staff*> cands;
        const DATE duty_day = comp_is(fixture ? fixture->comp : nullptr, well_known::RESERVE)
                                  ? current_date.add_days(2)
                                  : current_date;
        for (int i = 0; i < 50; ++i) {
            qx3_staff* p = squad ? squad[i] : nullptr;
            if (!p || !p->player) continue;
            if (comp_rep > 10 && p->year_of_birth < 16) continue;
            if (INJURY_MANAGER::get_injury_status(p) == 2) continue;
            if (!second_team && have_next) {
                if (next.comp != (fixture ? fixture->comp : nullptr) && match_neighbours.is_suspended(p, next.comp, 0, &next))
                    continue;
                if (TRANSFER_MANAGER::get_match_eligibility(p, &next) != 0) continue;
                if (on_international_duty(p, next.get_date(), club)) continue;
            }
            if (second_team && comp_id != -2 && match_neighbours.is_suspended(p, fixture ? fixture->comp : nullptr, 0, fixture))
                continue;
            if (on_international_duty(p, duty_day, club)) continue;
            if (has_second_contract_here(p, club)) continue;
            cands.push_back(p);
        }
        if (!cands.empty()) {
            captain = choose_captain(cands.data(), static_cast<int>(cands.size()));
            if (!captain) QX_FATAL();
            int32_t options = second_team ? 0x8520C2 : 0xA520C2;
            if (second_team && holiday_selection) options = 0xC520C2;
            assign_best_players_to_positions(cands.data(), static_cast<int>(cands.size()), positions, count, 0,
                                             rest_list, options, club, this, manager, 0, nullptr, nullptr,
                                             formation ? formation->team_instructions : 0, nullptr);
        }
    }

    // P3.
    if (mode == 2 && tactics) tactics->clear_selection(club, second_team);

    // P4. Candidates.
    std::vector<qx3_staff*> cands;
    std::vector<qx3_staff*> kept(20, nullptr);
    int kept_count = 0;
    auto on_rest_list = [&](const qx3_staff* p) { return std::find(std::begin(rest_list), std::end(rest_list), p) != std::end(rest_list); };
    for (int i = 0; i < 50; ++i) {
        qx3_staff* p = squad ? squad[i] : nullptr;
        if (!p || !p->player) continue;
        if (!second_team && comp_rep > 10 && p->year_of_birth < 16) continue;
        const int flags = static_cast<uint8_t>(p->playing_squad);
        const int sheet_slot = tactics ? tactics->find_selected_player(p, club, second_team) : 255;
        if (rest_mode == 3) {
            if (national && (flags & 8)) continue;
        } else if (human_run) {
            if (national) {
                if (!(flags & 8)) continue;
            } else if (second_team) {
                if ((flags & 1) && (sheet_slot == 255 || sheet_slot >= 20)) continue;
            } else if (flags & 2) {
                continue;
            }
        } else if (!is_generated_staff(p)) {
            if (!national && on_rest_list(p)) continue;
            if (national && (flags & 4)) continue;
        }
        const bool cannot_play =
            (!national && TRANSFER_MANAGER::requires_work_permit(p, club)) ||
            INJURY_MANAGER::get_injury_status(p) == 2 || (second_team && INJURY_MANAGER::get_injury_status(p) != 0) ||
            (comp_id != -2 && match_neighbours.is_suspended(p, fixture ? fixture->comp : nullptr, 0, fixture)) ||
            on_international_duty(p, current_date, club) ||
            (comp_id != -2 && TRANSFER_MANAGER::get_match_eligibility(p, fixture) != 0) || has_second_contract_here(p, club);
        const bool on_sheet = tactics && sheet_slot >= 0 && sheet_slot < 20;
        if (cannot_play) {
            if (mode == 1 && on_sheet) tactics->remove_player_from_team_sheet(p, 1, club, second_team);
            continue;
        }
        if (mode == 1 && on_sheet && sheet_slot < size) {
            kept[sheet_slot] = p;
            ++kept_count;
            continue;
        }
        cands.push_back(p);
    }
    if (mode == 1 && kept_count == 0) mode = 2;
    const int n = static_cast<int>(std::min<size_t>(cands.size(), 50));

    // P5.
    int32_t O = selection_options(national ? 0x8A09C : 0xCA0CA);

    // P6.
    if (mode == 2 && n > 0) {
        captain = choose_captain(cands.data(), n);
        if (!captain) QX_FATAL();
        if (O & 0x80000) {
            for (int k = 0; k < 3; ++k) {
                qx3_staff* best = nullptr;
                int best_value = 0;
                for (int c = 0; c < n; ++c) {
                    qx3_staff* p = cands[c];
                    if (is_generated_staff(p) || !p->player) continue;
                    if (std::find(star_players, star_players + k, p) != star_players + k) continue;
                    const int v = p->player->current_reputation + p->player->world_reputation;
                    if (!best || v > best_value) best = p, best_value = v;
                }
                star_players[k] = best;
            }
        }
    }

    // P7.
    choose_formation(cands.data(), n, O, mode);

    // P8. The places to fill (in mode 1 only those not kept).
    int16_t positions[20] = {}, extras[20] = {};
    int32_t words[40] = {};
    uint8_t marking[20] = {};
    int place_of[20] = {};
    int starting = 0, substitutes = 0;
    bool keeper_place = false;
    for (int i = 0; i < size; ++i) {
        if (mode == 1 && kept[i]) continue;
        const int k = starting + substitutes;
        place_of[k] = i;
        if (i < 11) {
            positions[k] = static_cast<int16_t>(formation ? formation->get_slot_position(i, 0) : 0);
            extras[k] = static_cast<int16_t>(formation ? formation->get_slot_position(i, 1) : 0);
            words[2 * k] = formation ? static_cast<int32_t>(formation->player_instructions[i][0]) : 0;
            words[2 * k + 1] = formation ? static_cast<int32_t>(formation->player_instructions[i][1]) : 0;
            marking[k] = formation ? formation->marking_types[i] : 0;
            ++starting;
        } else {
            int16_t position = 0;
            if (i == 12 && !keeper_place && (size > 14 || get_random(20) == 0)) {
                position = POS_GK;
                keeper_place = true;
            } else {
                const int r = get_random(10);
                position = r <= 2 ? POS_D : r <= 5 ? POS_M : POS_F;
            }
            positions[k] = position;
            ++substitutes;
        }
    }
    if (holiday_selection) O |= RATE_HOLIDAY_SELECTION;
    qx3_staff* result[20] = {};
    // Starters are rated only if there are places for them, even with fewer
    // candidates than places.
    if (starting + substitutes > 0)
        assign_best_players_to_positions(cands.data(), n, positions, starting, substitutes, result, O, club, this,
                                         manager, 0, words, marking, formation ? formation->team_instructions : 0,
                                         extras);
    for (int a = 0; a < starting + substitutes; ++a)
        for (int b = a + 1; b < starting + substitutes; ++b)
            if (result[a] && result[a] == result[b]) QX_REPORT();

    // P10 (merged early so that the restriction sees the whole selection).
    qx3_staff* sheet[20] = {};
    for (int i = 0; i < size; ++i) sheet[i] = kept[i];
    for (int k = 0; k < starting + substitutes; ++k) sheet[place_of[k]] = result[k];

    // P9. The competition's player restriction.
    if (comp_id != -2) {
        std::vector<qx3_staff*> unused;
        for (int c = 0; c < n; ++c)
            if (std::find(sheet, sheet + size, cands[c]) == sheet + size) unused.push_back(cands[c]);
        int16_t all_positions[20] = {}, all_extras[20] = {};
        int32_t all_words[40] = {};
        uint8_t all_marking[20] = {};
        for (int i = 0; i < size; ++i) {
            if (i < 11 && formation) {
                all_positions[i] = static_cast<int16_t>(formation->get_slot_position(i, 0));
                all_extras[i] = static_cast<int16_t>(formation->get_slot_position(i, 1));
                all_words[2 * i] = static_cast<int32_t>(formation->player_instructions[i][0]);
                all_words[2 * i + 1] = static_cast<int32_t>(formation->player_instructions[i][1]);
                all_marking[i] = formation->marking_types[i];
            }
        }
        for (int k = 0; k < starting + substitutes; ++k)
            if (place_of[k] >= 11) all_positions[place_of[k]] = positions[k];
        for (int round = 0; round < 2; ++round) {
            uint8_t record[6] = {};
            if (!TRANSFER_MANAGER::check_selection_restrictions(club, fixture, nullptr, sheet, 2, record)) break;
            int unused_count = static_cast<int>(unused.size());
            enforce_selection_restrictions(record, sheet, size, unused.data(), unused_count, all_positions, all_extras,
                                           all_words, all_marking, O);
            unused.resize(static_cast<size_t>(unused_count));
        }
    }

    // P11.
    captain = choose_captain(sheet, std::min(size, 11));
    int placed = 0;
    for (int i = 0; i < size; ++i) {
        placed += engine->place_player_in_team(this, i, sheet[i], i);
        if (sheet[i] && tactics) {
            tactics->set_selected_player(i, sheet[i], club, second_team);
            if (sheet[i] == captain) tactics->set_captain_from_slot(i, club, second_team);
        }
    }

    // P12. Team instructions and approach.
    set_team_instructions();
    if (formation) {
        const char* name = formation->name[0] ? formation->name : "Not set";
        const bool s = std::strcmp(name, "3-4-3") != 0 && std::strcmp(name, "3-5-2 Attacking") != 0;
        const int a = choose_approach();
        const qx3_staff_non_player* np = manager_non_player;
        const int at = np ? np->attributes[NPA_ATTACKING] : 0;
        const int dr = np ? np->attributes[NPA_DIRECTNESS] : 0;
        const int cf = engine->crowd_factor[side];
        const double L = engine->approach_value[side];
        FORMATION& f = *formation;
        switch (a) {
            case 1: {
                const bool attacking = (!np || L >= 2.5) ? (s || L > 10) : (at > 6 && s);
                f.set_team_instruction(attacking ? TI_MENTALITY_ATTACKING : TI_MENTALITY_NORMAL);
                f.set_team_instruction(TI_COUNTER_ATTACK_NO);
                break;
            }
            case 3:
                if (np) {
                    f.set_team_instruction(at < 17 ? TI_MENTALITY_DEFENSIVE : TI_MENTALITY_NORMAL);
                    f.set_team_instruction(dr >= (cf < 1 ? 10 : 13) ? TI_COUNTER_ATTACK_NO : TI_COUNTER_ATTACK_YES);
                } else {
                    f.set_team_instruction(TI_MENTALITY_DEFENSIVE);
                    f.set_team_instruction(TI_COUNTER_ATTACK_YES);
                }
                break;
            case 4:
                f.set_team_instruction(np && at > 18 ? TI_MENTALITY_NORMAL : TI_MENTALITY_DEFENSIVE);
                f.set_team_instruction(TI_COUNTER_ATTACK_NO);
                f.set_team_instruction(TI_MEN_BEHIND_BALL_YES);
                break;
            case 5:
                if (np) {
                    f.set_team_instruction(at < 13 ? TI_MENTALITY_DEFENSIVE
                                                   : at <= 16 ? TI_MENTALITY_NORMAL : TI_MENTALITY_ATTACKING);
                    f.set_team_instruction(dr >= (cf < 1 ? 10 : 13) ? TI_COUNTER_ATTACK_NO : TI_COUNTER_ATTACK_YES);
                } else {
                    f.set_team_instruction(TI_MENTALITY_NORMAL);
                    f.set_team_instruction(TI_COUNTER_ATTACK_YES);
                }
                break;
            default:
                if (np && at > (cf < 1 ? 15 : 18) && s) {
                    f.set_team_instruction(TI_MENTALITY_ATTACKING);
                    f.set_team_instruction(TI_COUNTER_ATTACK_NO);
                } else if (np && at <= 5 && cf != 0 && L <= 1) {
                    f.set_team_instruction(TI_MENTALITY_DEFENSIVE);
                    f.set_team_instruction(dr < (cf < 1 ? 4 : 7) ? TI_COUNTER_ATTACK_YES : TI_COUNTER_ATTACK_NO);
                } else {
                    f.set_team_instruction(TI_MENTALITY_NORMAL);
                    f.set_team_instruction(TI_COUNTER_ATTACK_NO);
                }
                break;
        }
        if (a != 4) f.set_team_instruction(TI_MEN_BEHIND_BALL_NO);
    }
    // P13.
    return static_cast<int8_t>(placed);
}

void MATCH_MAN::enforce_selection_restrictions(const uint8_t record[6], qx3_staff** result, int size,
                                               qx3_staff** unused, int& unused_count, const int16_t* positions,
                                               const int16_t* extras, const int32_t* words, const uint8_t* marking,
                                               int32_t options) {
    // 1.
    const int k = record[0], s = record[2], b = record[3], t = record[4], a = record[5];
    if (k == 0 || t <= a) return;
    auto rating = [&](qx3_staff* p, int place) -> int32_t {
        if (!p) return RATING_NEVER;
        return rate_player_for_match_position(p, p->player, find_match_player(p), positions[place], options, club,
                                              this, manager, -1, words[2 * place], words[2 * place + 1],
                                              marking[place], formation ? formation->team_instructions : 0,
                                              extras[place], nullptr);
    };
    auto restricted = [&](const qx3_staff* p) { return is_restricted(p, club, record); };
    // 2. The unused candidates lose every restricted player.
    for (int i = 0; i < unused_count;) {
        if (restricted(unused[i])) unused[i] = unused[--unused_count];
        else ++i;
    }
    auto drop_unused = [&](const qx3_staff* p) {
        for (int i = 0; i < unused_count; ++i)
            if (unused[i] == p) {
                unused[i] = unused[--unused_count];
                return;
            }
    };
    // Assigns the given places from the pool and then, `times` times, lets
    // the place with the smallest loss take its replacement; returns whether
    // a bench player moved.
    auto replace = [&](const std::vector<int>& places, std::vector<qx3_staff*> pool, int times, bool from_bench,
                       bool drop_left) {
        bool bench_moved = false;
        if (places.empty()) return bench_moved;
        int16_t pp[20], pe[20];
        int32_t pw[40];
        uint8_t pm[20];
        for (size_t j = 0; j < places.size(); ++j) {
            pp[j] = positions[places[j]];
            pe[j] = extras[places[j]];
            pw[2 * j] = words[2 * places[j]];
            pw[2 * j + 1] = words[2 * places[j] + 1];
            pm[j] = marking[places[j]];
        }
        qx3_staff* repl[20] = {};
        if (!pool.empty())
            assign_best_players_to_positions(pool.data(), static_cast<int>(pool.size()), pp,
                                             static_cast<int>(places.size()), 0, repl, options, club, this, manager, 0,
                                             pw, pm, formation ? formation->team_instructions : 0, pe);
        std::vector<bool> changed(places.size(), false);
        for (int round = 0; round < times; ++round) {
            int best = -1;
            int64_t best_loss = 0;
            for (size_t j = 0; j < places.size(); ++j) {
                if (changed[j] || !repl[j]) continue;
                const int64_t loss = static_cast<int64_t>(rating(result[places[j]], places[j])) - rating(repl[j], places[j]);
                if (best < 0 || loss < best_loss) best = static_cast<int>(j), best_loss = loss;
            }
            if (best < 0) break;
            changed[best] = true;
            qx3_staff* in = repl[best];
            for (int i = 11; i < size && from_bench; ++i)
                if (result[i] == in) {
                    result[i] = nullptr;
                    bench_moved = true;
                }
            drop_unused(in);
            result[places[best]] = in;
        }
        if (drop_left)
            for (size_t j = 0; j < places.size(); ++j)
                if (!changed[j]) result[places[j]] = nullptr;
        return bench_moved;
    };
    int r;
    if (s > a) {
        // 3. Restricted starters.
        std::vector<int> places;
        for (int i = 0; i < std::min(size, 11); ++i)
            if (restricted(result[i])) places.push_back(i);
        std::vector<qx3_staff*> pool;
        for (int i = 11; i < size; ++i)
            if (result[i] && !restricted(result[i])) pool.push_back(result[i]);
        for (int i = 0; i < unused_count; ++i) pool.push_back(unused[i]);
        if (replace(places, pool, s - a, true, false)) {
            std::vector<int> bench;
            std::vector<qx3_staff*> again;
            for (int i = 11; i < size; ++i) {
                bench.push_back(i);
                if (result[i]) again.push_back(result[i]);
                result[i] = nullptr;
            }
            for (int i = 0; i < unused_count; ++i) again.push_back(unused[i]);
            if (!again.empty()) {
                int16_t bp[20], be[20];
                int32_t bw[40];
                uint8_t bm[20];
                for (size_t j = 0; j < bench.size(); ++j) {
                    bp[j] = positions[bench[j]];
                    be[j] = extras[bench[j]];
                    bw[2 * j] = words[2 * bench[j]];
                    bw[2 * j + 1] = words[2 * bench[j] + 1];
                    bm[j] = marking[bench[j]];
                }
                qx3_staff* out[20] = {};
                assign_best_players_to_positions(again.data(), static_cast<int>(again.size()), bp,
                                                 static_cast<int>(bench.size()), 0, out, options, club, this, manager,
                                                 0, bw, bm, formation ? formation->team_instructions : 0, be);
                for (size_t j = 0; j < bench.size(); ++j) {
                    result[bench[j]] = out[j];
                    drop_unused(out[j]);
                }
            }
        }
        r = b;
    } else {
        // 4.
        r = t - a;
    }
    // 5. Restricted substitutes; one that cannot be replaced leaves the bench.
    std::vector<int> places;
    for (int i = 11; i < size; ++i)
        if (restricted(result[i])) places.push_back(i);
    std::vector<qx3_staff*> pool;
    for (int i = 0; i < unused_count; ++i)
        if (std::find(result + 11, result + size, unused[i]) == result + size) pool.push_back(unused[i]);
    const int times = std::min<int>(r, static_cast<int>(places.size()));
    if (times > 0) {
        // Only the r cheapest places change; the others keep their players.
        bool dummy = replace(places, pool, times, false, false);
        (void)dummy;
        int left = times;
        for (int i : places)
            if (!restricted(result[i])) --left;
        for (int idx = static_cast<int>(places.size()) - 1; idx >= 0 && left > 0; --idx)
            if (restricted(result[places[idx]])) {
                result[places[idx]] = nullptr;
                --left;
            }
    }
}

// ---------------------------------------------------------------- captaincy rating

int16_t MATCH_MAN::get_selection_rating(qx3_staff* staff, const MATCH_PLAYER* match_player, qx3_club* club) {
    if (match_player) staff = match_player->staff;
    if (!staff || !staff->player) return -10000;
    const qx3_staff_player* pl = staff->player;
    // 2.-3.
    const int T = get_playing_time_adjustment(staff, club);
    const int club_rep = club ? club->reputation : 0;
    const double R = std::clamp((pl->world_reputation - club_rep) * 0.002 + 1.5, -4.0, 4.0);
    // 4.
    double S = 0;
    if (const STAFF_CONTRACT* k = contract_manager && club ? contract_manager->get_contract_with_club(staff, club) : nullptr) {
        static constexpr double BY_STATUS[16] = {-10, 2.5, 2, 0, -3, -10, -15, -20, -50, 0, 0, 0, 0, 0, 0, 0};
        S = k->happiness / 75 + 0.5 + BY_STATUS[k->status >> 4];
    }
    // 5.-6.
    int E;
    if (club && is_national_team(club)) {
        E = 75 * staff->int_apps;
    } else {
        const DATE joined = DATE::from_day_of_year(staff->club_date_joined.day, staff->club_date_joined.year);
        E = current_date.days_since(joined);
    }
    const double F = E > 1000 ? 1 + (E - 1000) * 0.000125 : 1;
    // 7.-10.
    int h = tr(pl->attributes[PA_LEADERSHIP] * F - (T * T + 5) * 0.1 + R + S + 0.5);
    const int age = staff->year_of_birth;
    if (age < 18) h = tr(0.5 * h);
    else if (age <= 20) h = tr(0.75 * h);
    else if (age <= 23) h = tr(0.9 * h);
    else if (age >= 26) h = tr(1.05 * h);
    if (E < (50 - staff->loyalty) * 10) h = tr(0.9 * h);
    if (staff->professionalism < 10) h = tr((staff->professionalism * 0.01 + 0.9) * h);
    return static_cast<int16_t>(h);
}

qx3_staff* MATCH_MAN::choose_captain(qx3_staff* const* candidates, int count) const {
    if (!candidates || count <= 0) return nullptr;
    const qx3_staff_non_player* N = manager_non_player;
    qx3_staff* best = nullptr;
    int best_value = 0;
    for (int i = 0; i < count; ++i) {
        qx3_staff* c = candidates[i];
        if (!c || !c->player) continue;
        int v = get_selection_rating(c, nullptr, club);
        if (N && get_non_player_rating(N, N->attributes[NPA_JUDGEMENT]) < staff_table_index(c) % 20) {
            const bool in_table = database.non_players && N >= database.non_players &&
                                  N < database.non_players + database.non_player_count;
            const int record_index = in_table ? static_cast<int>(N - database.non_players) : N->id;
            v = tr((1.1 - (record_index % 20) * 0.01) * v);
        }
        if (!best || v > best_value) best = c, best_value = v;
    }
    return best;
}

int MATCH_MAN::find_best_rated_player() const {
    MATCH_PLAYER* first = first_player();
    if (!first) return 255;
    int best = 255, best_value = 0;
    for (int i = 0; i < 20; ++i) {
        if (first[i].slot < 0 || !first[i].staff) continue;
        const int v = get_selection_rating(nullptr, &first[i], club);
        if (best == 255 || v > best_value) best = i, best_value = v;
    }
    return best;
}

int32_t assign_best_players_to_positions(qx3_staff* const* candidates, int32_t count, const uint16_t* position_sets,
                                         int32_t starting_places, int32_t further_places, qx3_staff** out,
                                         int32_t options, const qx3_club* club) {
    const int32_t places = starting_places + further_places;
    std::vector<bool> used(static_cast<size_t>(std::max(count, 0)), false);
    int32_t filled = 0;
    for (int32_t p = 0; p < places; ++p) {
        out[p] = nullptr;
        int32_t best = -1, best_rating = 0;
        for (int32_t i = 0; i < count; ++i) {
            if (used[static_cast<size_t>(i)] || !candidates[i]) continue;
            int32_t rating = rate_player_for_position(candidates[i], position_sets[p], options, club, -1, nullptr);
            if (best == -1 || rating > best_rating) best = i, best_rating = rating;
        }
        if (best == -1) continue;
        used[static_cast<size_t>(best)] = true;
        out[p] = candidates[best];
        ++filled;
    }
    return filled;
}
