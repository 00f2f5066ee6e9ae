// The tactics screen's working state: construction from the side's team
// sheet, a live match or a stored match; the per-slot queries; the edits
// under one level of undo; the live match's substitutions; commit.
#include "tactics_state.h"

#include "Database.h"
#include "Database_clubs.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "Database_attributes.h"
#include "errors.h"
#include "fix_man.h"
#include "graphics.h"
#include "game_state.h"
#include "human_manager.h"
#include "injury_manager.h"
#include "lang_sprintf.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_man.h"
#include "match_neighbours.h"
#include "match_screen_services.h"
#include "national_teams.h"
#include "scrman.h"
#include "squad_manager.h"
#include "tactics.h"
#include "team_selection.h"
#include "utils.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* SOURCE = "tactics_screens.cpp";
void report(int line) { report_failure(SOURCE, line); }

namespace LP = match_stats_layout::player;
namespace LS = match_stats_layout::side;

bool valid_selection_slot(int slot) { return slot >= 0 && slot < TACTICS_SELECTION_SLOTS; }
bool valid_formation_slot(int slot) { return slot >= 0 && slot < FORMATION_SLOTS; }

// A match player's slot code as the unsigned byte the rules name.
uint8_t code_of(const MATCH_PLAYER& p) { return static_cast<uint8_t>(p.slot); }
bool on_pitch_code(uint8_t code) { return code <= 10; }

qx3_club* club_by_id(int32_t id) {
    if (!database.clubs || id < 0 || id >= database.club_count) return nullptr;
    return &database.clubs[id];
}

qx3_staff* staff_by_id(int32_t id) {
    if (!database.staff || id < 0 || id >= database.staff_count) return nullptr;
    return &database.staff[id];
}

template <class T> ITEM_DATA to_item_data(T* pointer) {
    return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(pointer));
}


}  // namespace

// ---- Worksheet ----

TACTICS_WORKSHEET::TACTICS_WORKSHEET() {
    formation.init_default();
    std::memset(shootout_order, -1, sizeof shootout_order);
}

void copy_match_stats_record(MATCH_STATS_RECORD& destination, const MATCH_STATS_RECORD& source) {
    std::memcpy(destination.bytes, source.bytes, sizeof destination.bytes);
}

uint8_t get_instruction_index(uint32_t first_word, uint32_t second_word) {
    auto single = [](uint32_t v) { return v != 0 && (v & (v - 1)) == 0; };
    auto bit_of = [](uint32_t v) {
        int n = 0;
        while (n < 32 && !(v & (1u << n))) ++n;
        return n;
    };
    if (single(first_word) && second_word == 0) return static_cast<uint8_t>(bit_of(first_word));
    if (single(second_word) && first_word == 0 && bit_of(second_word) < 16)
        return static_cast<uint8_t>(32 + bit_of(second_word));
    return 255;
}

uint64_t get_instruction_value(int index) {
    if (index < 0 || index > 47) return 0;
    return uint64_t(1) << index;
}

const char* const TACTICS_TRANSLATED_PRESET_NAMES[8] = {
    "4-4-2 Defensive", "4-4-2 Attacking", "4-4-2 Diamond", "3-5-2 Defensive",
    "3-5-2 Attacking", "5-3-2 Defensive", "5-3-2 Attacking", "Sweeper",
};

void get_preset_display_name(const char* name, char* out, int length) {
    if (!out || length <= 0) return;
    out[0] = 0;
    if (!name) return;
    for (const char* known : TACTICS_TRANSLATED_PRESET_NAMES)
        if (compare_text(name, known, 0, 0) == 0) {
            lang_sprintf(out, static_cast<size_t>(length), known);
            return;
        }
    std::snprintf(out, static_cast<size_t>(length), "%s", name);
}

// ---- Construction ----

TACTICS_SCREEN_STATE::TACTICS_SCREEN_STATE(qx3_club* club_in, QX3_MATCH_ENGINE* engine_in, int32_t kind,
                                           int32_t live, int32_t stored, int32_t penalty_takers) {
    if (!club_in) {
        report(__LINE__);
        return;
    }
    club = club_in;
    engine = engine_in;
    team_kind = kind;
    live_match = live;
    stored_match = stored;
    penalty_takers_mode = penalty_takers;
    if (human_manager) human_manager->select_tactics_slot(team_kind, club, nullptr);
    if (stored_match != -1) {
        build_from_stored_match();
        return;
    }
    if (engine) build_from_engine();
    else build_before_match();
    fill_worksheet(is_team_controlled_by_current_manager(club, nullptr, team_kind == 0 ? 1 : 0));
    initial = working;
}

TACTICS_SCREEN_STATE::TACTICS_SCREEN_STATE(const TACTICS_SCREEN_STATE* source) {
    if (!source) {
        report(__LINE__);
        return;
    }
    *this = *source;
    copy_match_stats_record(stored_record, source->stored_record);
}

void TACTICS_SCREEN_STATE::build_from_stored_match() {
    // Whatever fails below leaves a view-only state with no undo and an
    // empty clipboard.
    view_only = 1;
    undo_available = 0;
    clipboard_kind = 0;
    if (!match_stats || !match_stats->read_match_record(stored_match, &stored_record) ||
        !match_stats->find_fixture(stored_match, &fixture)) {
        report(__LINE__);
        stored_record.clear();
        return;
    }
    fixture_known = 1;
    const int32_t home_id = stored_record.i32(match_stats_layout::home_id);
    const int32_t away_id = stored_record.i32(match_stats_layout::away_id);
    side = home_id == club->id ? 0 : 1;
    is_home = side == 0 ? 1 : 0;
    opponent = club_by_id(side == 0 ? away_id : home_id);
    kit = stored_record.u8(MATCH_STATS_RECORD::side_at(side) + LS::kit);
    formation_in_use = nullptr;
    working = TACTICS_WORKSHEET{};
    working.formation.init_from_match_record(stored_record.bytes, side);
    const uint8_t captain_entry = stored_record.u8(MATCH_STATS_RECORD::side_at(side) + LS::captain);
    if (captain_entry < TACTICS_SELECTION_SLOTS)
        working.captain = stored_record.i32(MATCH_STATS_RECORD::player_at(side, captain_entry) + LP::staff);
    initial = working;
}

void TACTICS_SCREEN_STATE::build_from_engine() {
    if (engine->fixture) fixture = *engine->fixture;
    fixture_known = 1;
    side = fixture.home == club || (!fixture.home && fixture.home_id == club->id) ? 0 : 1;
    is_home = side == 0 ? 1 : 0;
    opponent = side == 0 ? fixture.away : fixture.home;
    kit = engine->kit[side];
    formation_in_use = engine->formation[side];
    for (int i = 0; i < TACTICS_SELECTION_SLOTS; ++i)
        if (const MATCH_PLAYER* p = engine->get_player(side, i)) working.match_players[i] = *p;
}

void TACTICS_SCREEN_STATE::build_before_match() {
    fixture_known = 0;
    if (fix_man) {
        const DATE to = current_date.add_weeks(is_national_team(club) ? 24 : 8);
        std::vector<FIXTURE> list;
        fix_man->get_fixtures(current_date.day, current_date.year, to.day, to.year, club->id, &list, -1, -2,
                              team_kind == 0 ? 1 : 0);
        for (FIXTURE& f : list)
            if (!f.is_played()) {
                fixture = f;
                link_fixture(fixture);
                fixture_known = 1;
                break;
            }
    }
    if (fixture_known) {
        side = fixture.home_id == club->id ? 0 : 1;
        is_home = side == 0 ? 1 : 0;
        opponent = side == 0 ? fixture.away : fixture.home;
        if (!opponent) opponent = club_by_id(side == 0 ? fixture.away_id : fixture.home_id);
    }
    kit = 1;
    if (is_team_human_controlled(club, 0, team_kind == 0 ? 1 : 0, nullptr, 0) && human_manager)
        formation_in_use = human_manager->get_current_tactics(get_club_manager(club));
    else
        formation_in_use = tactics ? tactics->get_team_formation(club, 0) : nullptr;
    predict_opposing_lineup();
}

void TACTICS_SCREEN_STATE::fill_worksheet(int own) {
    if (formation_in_use) working.formation = *formation_in_use;
    working.substitution_count = 0;
    if (own) {
        const TACTICS_SLOT* slot = human_manager ? human_manager->get_current_tactics_slot(nullptr) : nullptr;
        if (slot) {
            working.tab = std::clamp<uint8_t>(slot->view_mode, TACTICS_TAB_OVERVIEW, TACTICS_TAB_WITHOUT_BALL);
            working.previous_tab =
                std::clamp<uint8_t>(slot->previous_view_mode, TACTICS_TAB_OVERVIEW, TACTICS_TAB_WITHOUT_BALL);
            working.zone = static_cast<int32_t>(pack_region(std::clamp<int>(slot->view_point[0], 0, 2),
                                                            std::clamp<int>(slot->view_point[1], 0, 3)));
            working.previous_zone = static_cast<int32_t>(
                pack_region(std::clamp<int>(slot->previous_view_point[0], 0, 2),
                            std::clamp<int>(slot->previous_view_point[1], 0, 3)));
            working.runs_shown = slot->view_toggle;
        }
    }
    if (tactics) {
        working.captain = tactics->get_captain(club, team_kind);
        for (int kind = 0; kind < 5; ++kind)
            for (int choice = 0; choice < 2; ++choice)
                working.set_piece_takers[kind][choice] = tactics->get_set_piece_taker(kind, choice, club, team_kind);
        if (own) order_shootout_takers();
        for (int k = 0; k < TACTICS_SHOOTOUT_PLACES; ++k)
            working.shootout_order[k] = static_cast<int8_t>(tactics->get_shootout_taker(k, club, team_kind));
        working.playmakers[0] = tactics->get_playmaker(0, club, team_kind);
        working.playmakers[1] = tactics->get_playmaker(1, club, team_kind);
    }
    working.changed = 0;
    clipboard_kind = 0;
    undo_available = 0;
    view_only = own ? 0 : 1;
}

qx3_staff* TACTICS_SCREEN_STATE::current_manager() const { return screen_manager().current_view().manager; }

// ---- Title ----

int TACTICS_SCREEN_STATE::get_title(char* buffer, int length, uint16_t* foreground, uint16_t* background) {
    if (!buffer || length < 100 || !foreground || !background || !club) {
        report(__LINE__);
        return 0;
    }
    get_club_colours(club, kit, foreground, background);
    const char* form = penalty_takers_mode ? "{}<%s - club name>{} Penalty Takers"
                       : team_kind != 0 && !is_national_team(club) ? "{}<%s - club name>{} Reserve Tactics"
                                                                   : "{}<%s - club name>{} Tactics";
    lang_sprintf(buffer, static_cast<size_t>(length), form, club->name_gender, club->name_gender, club->name);
    return 1;
}

// ---- Predicted opposition ----

int TACTICS_SCREEN_STATE::predict_opposing_lineup() {
    std::fill(std::begin(predicted_opposition), std::end(predicted_opposition), nullptr);
    if (!opponent || !fixture_known) return 0;
    int16_t positions[28] = {1,   132, 260, 1028, 2052, 144, 272, 1040, 2064, 320, 1088, 1, 4, 16,
                             64,  64,  4,   16,   64,   64,  4,   16,   64,   64,  4,   16,  64, 64};
    std::vector<qx3_staff*> candidates;
    const DATE date = fixture.get_date();
    for (qx3_staff* s : opponent->squad) {
        if (!s || !s->player) continue;
        if (INJURY_MANAGER::get_injury_status(s) == 2) continue;
        if (match_neighbours.is_suspended && match_neighbours.is_suspended(s, fixture.comp, 0, &fixture)) continue;
        if (national_teams && national_teams->get_international_duty(s, date, opponent)) continue;
        candidates.push_back(s);
    }
    if (candidates.empty()) return 0;
    if (tactics)
        if (FORMATION* f = tactics->get_team_formation(opponent, 0))
            for (int s = 0; s < FORMATION_SLOTS; ++s) positions[s] = static_cast<int16_t>(f->get_slot_position(s, 0));
    const int subs = std::min<int>(fixture.bits & 0x0F, TACTICS_SELECTION_SLOTS - FORMATION_SLOTS);
    qx3_staff* out[28] = {};
    assign_best_players_to_positions(candidates.data(), static_cast<int>(candidates.size()), positions, 11, subs, out,
                                     is_national_team(opponent) ? 8212 : 8258, opponent, nullptr, nullptr, 0, nullptr,
                                     nullptr, 0, nullptr);
    for (int i = 0; i < TACTICS_SELECTION_SLOTS; ++i) predicted_opposition[i] = out[i];
    return 1;
}

// ---- Shoot-out order ----

int TACTICS_SCREEN_STATE::order_shootout_takers() {
    if (!tactics || !club) return 1;
    bool used[TACTICS_SELECTION_SLOTS] = {};
    qx3_staff* manager = current_manager();
    for (int position = 0; position < TACTICS_SHOOTOUT_PLACES; ++position) {
        int best = -1, best_rank = 0, best_penalties = 0;
        for (int slot = 0; slot < TACTICS_SELECTION_SLOTS; ++slot) {
            if (used[slot]) continue;
            qx3_staff* p = get_slot_player(slot, 0);
            int fs = 0;
            if (!p || !p->player || !is_slot_on_pitch(slot, &fs, 0)) continue;
            int rank = human_manager ? human_manager->find_in_squad_list(p, manager) : -1;
            if (rank < 0) rank = 51;
            const int penalties = p->player->attributes[PA_PENALTIES];
            if (best < 0 || rank < best_rank || (rank == best_rank && penalties > best_penalties)) {
                best = slot;
                best_rank = rank;
                best_penalties = penalties;
            }
        }
        tactics->set_shootout_taker(position, best, club, team_kind);
        if (best >= 0) used[best] = true;
    }
    return 1;
}

// ---- Undo ----

int TACTICS_SCREEN_STATE::begin_change() {
    if (view_only) return 0;
    undo = working;
    undo_available = 1;
    return 1;
}

void TACTICS_SCREEN_STATE::refuse_change() {
    working = undo;
    undo_available = 0;
}

int TACTICS_SCREEN_STATE::undo_last_change() {
    if (!undo_available) return 0;
    working = undo;
    undo_available = 0;
    return 1;
}

// ---- Selection slot queries ----

const MATCH_PLAYER* TACTICS_SCREEN_STATE::live_player(int slot, int opp) const {
    if (!engine || !valid_selection_slot(slot)) return nullptr;
    if (!opp) return &working.match_players[slot];
    return const_cast<QX3_MATCH_ENGINE*>(engine)->get_player(is_home, slot);
}

size_t TACTICS_SCREEN_STATE::stored_player_at(int slot, int opp) const {
    return MATCH_STATS_RECORD::player_at(opp ? 1 - side : side, slot);
}

uint8_t TACTICS_SCREEN_STATE::get_slot_code(int slot, int opp) const {
    if (!valid_selection_slot(slot) || (opp && !opponent)) return SLOT_CODE_NO_PLAYER;
    if (stored_match != -1) return stored_record.u8(stored_player_at(slot, opp) + LP::slot);
    if (const MATCH_PLAYER* p = live_player(slot, opp)) return code_of(*p);
    return SLOT_CODE_NO_PLAYER;
}

qx3_staff* TACTICS_SCREEN_STATE::get_slot_player(int slot, int opp) {
    if (!valid_selection_slot(slot)) {
        report(__LINE__);
        return nullptr;
    }
    if (opp && !opponent) return nullptr;
    if (stored_match != -1) {
        const size_t at = stored_player_at(slot, opp);
        if (stored_record.u8(at + LP::slot) == SLOT_CODE_NO_PLAYER) return nullptr;
        qx3_staff* s = staff_by_id(stored_record.i32(at + LP::staff));
        if (!s) return nullptr;
        const DATE birth = DATE::from_day_of_year(stored_record.i16(at + LP::date_of_birth),
                                                  static_cast<uint16_t>(stored_record.i16(at + LP::date_of_birth + 2)));
        if (!staff_matches_name(s, stored_record.i32(at + LP::first_name), stored_record.i32(at + LP::second_name),
                                stored_record.i32(at + LP::common_name), &birth))
            return nullptr;
        return s;
    }
    if (engine) {
        const MATCH_PLAYER* p = live_player(slot, opp);
        if (!p || code_of(*p) == SLOT_CODE_NO_PLAYER) return nullptr;
        return p->staff;
    }
    if (opp) return predicted_opposition[slot];
    return tactics ? tactics->get_selected_player(slot, club, team_kind) : nullptr;
}

int TACTICS_SCREEN_STATE::is_slot_on_pitch(int slot, int* formation_slot, int opp) {
    if (!valid_selection_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    if (opp && !opponent) return 0;
    int fs = -1;
    if (!engine) {
        if (slot <= 10) fs = slot;
    } else {
        const MATCH_PLAYER* p = live_player(slot, opp);
        const uint8_t code = p ? code_of(*p) : SLOT_CODE_NO_PLAYER;
        if (on_pitch_code(code)) fs = code;
        else if (code == SLOT_CODE_WAITING && engine->shootout_state == 0 && valid_formation_slot(p->slot_to_take))
            fs = p->slot_to_take;
    }
    if (fs < 0) return 0;
    if (formation_slot) *formation_slot = fs;
    return 1;
}

int TACTICS_SCREEN_STATE::is_slot_on_bench(int slot, int opp) {
    if (!valid_selection_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    if (!engine || (opp && !opponent)) return 0;
    const MATCH_PLAYER* p = live_player(slot, opp);
    return p && code_of(*p) == SLOT_CODE_BENCH ? 1 : 0;
}

int TACTICS_SCREEN_STATE::find_match_player_for_position(int formation_slot, int* waiting, int opp) {
    if (!valid_formation_slot(formation_slot)) {
        report(__LINE__);
        return 255;
    }
    if (waiting) *waiting = 0;
    if (opp && !opponent) return 255;
    if (!engine) return formation_slot;
    for (int i = 0; i < TACTICS_SELECTION_SLOTS; ++i) {
        const MATCH_PLAYER* p = live_player(i, opp);
        if (!p) continue;
        const uint8_t code = code_of(*p);
        if (code == formation_slot) return i;
        if (code == SLOT_CODE_WAITING && p->slot_to_take == formation_slot) {
            if (waiting) *waiting = 1;
            return i;
        }
    }
    return 255;
}

namespace {
// The live-match player of a slot with a player in it, or null.
template <class F> int live_count(TACTICS_SCREEN_STATE& s, int slot, int opp, F value) {
    if (!valid_selection_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    if (!s.engine || (opp && !s.opponent)) return 0;
    const MATCH_PLAYER* p = opp ? s.engine->get_player(s.is_home, slot) : &s.working.match_players[slot];
    if (!p || code_of(*p) == SLOT_CODE_NO_PLAYER) return 0;
    return value(*p);
}
}  // namespace

int TACTICS_SCREEN_STATE::get_slot_bookings(int slot, int opp) {
    return live_count(*this, slot, opp, [](const MATCH_PLAYER& p) { return static_cast<int>(p.caution_count); });
}

int TACTICS_SCREEN_STATE::get_slot_sendings_off(int slot, int opp) {
    return live_count(*this, slot, opp, [](const MATCH_PLAYER& p) { return static_cast<int>(p.sendings_off); });
}

int TACTICS_SCREEN_STATE::get_slot_goals(int slot, int opp) {
    return live_count(*this, slot, opp, [](const MATCH_PLAYER& p) { return static_cast<int>(p.goals); });
}

int TACTICS_SCREEN_STATE::get_slot_match_rating(int slot, int opp) {
    return live_count(*this, slot, opp, [](const MATCH_PLAYER& p) {
        if (code_of(p) == SLOT_CODE_BENCH) return 0;
        return std::clamp((p.rating + 500) / 1000, 1, 10);
    });
}

int TACTICS_SCREEN_STATE::is_slot_man_of_the_match(int slot, int opp) {
    const int32_t best = engine ? engine->man_of_the_match : -1;
    return live_count(*this, slot, opp,
                      [best](const MATCH_PLAYER& p) { return p.staff && best >= 0 && p.staff->id == best ? 1 : 0; });
}

int TACTICS_SCREEN_STATE::get_slot_condition(int slot, int opp) {
    if (!valid_selection_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    if (opp && !opponent) return 0;
    if (engine)
        return live_count(*this, slot, opp,
                          [](const MATCH_PLAYER& p) { return static_cast<int>(p.condition * 0.01f); });
    if (stored_match != -1) return 0;
    qx3_staff* p = get_slot_player(slot, opp);
    if (!p) return 0;
    if (INJURY_MANAGER::get_injury_status(p) == 2) return 255;
    return INJURY_MANAGER::get_condition(p, 1);
}

int TACTICS_SCREEN_STATE::get_slot_status_text(int slot, char* buffer, int length, uint16_t* colour, int opp) {
    if (!valid_selection_slot(slot) || !buffer || length < 20 || !colour) {
        report(__LINE__);
        if (buffer && length > 0) buffer[0] = 0;
        return 0;
    }
    buffer[0] = 0;
    *colour = colour_black;
    if (!engine || (opp && !opponent)) return 1;
    const MATCH_PLAYER* p = live_player(slot, opp);
    if (!p || code_of(*p) == SLOT_CODE_NO_PLAYER) return 1;
    const size_t n = static_cast<size_t>(length);
    if (p->minute_injured >= 0) {
        lang_sprintf(buffer, n, "inj <%d - minute>", p->minute_injured + 1);
        *colour = colour_silver;
    } else if (p->minute_sent_off >= 0) {
        lang_sprintf(buffer, n, "off <%d - minute>", p->minute_sent_off + 1);
        *colour = colour_silver;
    } else if (p->minute_off >= 0) {
        lang_sprintf(buffer, n, "sub <%d - minute>", p->minute_off + 1);
        *colour = colour_silver;
    } else if (p->minute_on >= 0) {
        lang_sprintf(buffer, n, "on <%d - minute>", p->minute_on + 1);
        *colour = colour_orange;
    }
    return 1;
}

int TACTICS_SCREEN_STATE::get_slot_number_text(int slot, char* buffer, int length, int number_only, int opp) {
    if (!valid_selection_slot(slot) || !buffer || length <= 9) {
        report(__LINE__);
        if (buffer && length > 0) buffer[0] = 0;
        return 0;
    }
    buffer[0] = 0;
    const size_t n = static_cast<size_t>(length);
    int number = slot + 1;
    if (stored_match != -1) {
        const size_t at = stored_player_at(slot, opp);
        const uint8_t shirt = stored_record.u8(at + LP::shirt);
        if (stored_record.u8(at + LP::slot) != SLOT_CODE_NO_PLAYER && shirt > 0) number = shirt;
        lang_sprintf(buffer, n, "%d", number);
        return 1;
    }
    qx3_club* team = opp ? opponent : club;
    if (team_kind == 0 && team && SQUAD_MANAGER::club_uses_squad_numbers(team)) {
        qx3_staff* p = get_slot_player(slot, opp);
        const int squad = p ? std::abs(static_cast<int>(SQUAD_MANAGER::get_squad_number(p, team))) : 0;
        if (!engine) {
            if (squad > 0) {
                lang_sprintf(buffer, n, "%d", squad);
            } else if (!number_only) {
                if (slot >= 11) {
                    lang_sprintf(buffer, n, "SB<%d - substitute number>", slot - 10);
                } else {
                    const FORMATION* f = opp ? nullptr : &working.formation;
                    if (f) get_position_abbreviation(f->get_slot_position(slot, 0), buffer, n, 0);
                }
            }
            return 1;
        }
        if (get_slot_code(slot, opp) == SLOT_CODE_NO_PLAYER || squad <= 0) return 1;
        lang_sprintf(buffer, n, "%d", squad);
        return 1;
    }
    lang_sprintf(buffer, n, "%d", number);
    return 1;
}

int TACTICS_SCREEN_STATE::get_slot_name(int slot, char* buffer, int length, int no_position_text, int form, int opp) {
    if (!valid_selection_slot(slot) || !buffer || length < 100) {
        report(__LINE__);
        if (buffer && length > 0) buffer[0] = 0;
        return 0;
    }
    buffer[0] = 0;
    // The database writes a name into a buffer of its own size; the caller's
    // may be shorter.
    char name[TACTICS_NAME_SIZE] = {};
    if (stored_match != -1) {
        const size_t at = stored_player_at(slot, opp);
        if (stored_record.u8(at + LP::slot) != SLOT_CODE_NO_PLAYER)
            get_staff_name_from_ids(stored_record.i32(at + LP::first_name), stored_record.i32(at + LP::second_name),
                                    stored_record.i32(at + LP::common_name), name, sizeof name, form,
                                    stored_record.i32(at + LP::staff));
    } else if (qx3_staff* p = get_slot_player(slot, opp)) {
        database.get_staff_name(p, name, sizeof name, form);
        if (form == 5) {
            // Two of one club's squad with the same short name are both
            // shown in the longer form.
            const qx3_club* team = opp ? opponent : club;
            bool matched = false;
            for (int round = 0; round < 2 && team && !matched; ++round) {
                for (qx3_staff* other : team->squad) {
                    if (!other || other == p) continue;
                    char other_name[TACTICS_NAME_SIZE];
                    database.get_staff_name(other, other_name, sizeof other_name, 5);
                    if (compare_text(other_name, name, 1, 0) == 0) {
                        database.get_staff_name(p, name, sizeof name, 2);
                        matched = true;
                        break;
                    }
                }
                team = get_parent_club(team, nullptr, 0);
            }
        }
    }
    std::snprintf(buffer, static_cast<size_t>(length), "%s", name);
    int fs = 0;
    if (!buffer[0] && !no_position_text && is_slot_on_pitch(slot, &fs, opp)) {
        const FORMATION* f = opp ? (engine ? engine->formation[is_home] : nullptr) : &working.formation;
        if (f) get_position_name(f->get_slot_position(fs, 0), buffer, static_cast<size_t>(length), 0);
    }
    return 1;
}

int TACTICS_SCREEN_STATE::get_slot_label(int slot, char* buffer, int length, int form, int opp) {
    if (!buffer || length < 100) {
        report(__LINE__);
        return 0;
    }
    char number[16], name[TACTICS_NAME_SIZE];
    get_slot_number_text(slot, number, sizeof number, 1, opp);
    get_slot_name(slot, name, sizeof name, 1, form, opp);
    if (number[0] && name[0]) std::snprintf(buffer, static_cast<size_t>(length), "%s %s", number, name);
    else std::snprintf(buffer, static_cast<size_t>(length), "%s", number[0] ? number : name);
    return 1;
}

int TACTICS_SCREEN_STATE::get_opposite_player_slot(int slot, int opp) {
    if (!valid_selection_slot(slot)) {
        report(__LINE__);
        return 255;
    }
    if (!engine || (opp && !opponent)) return 255;
    const int own_side = opp ? is_home : side;
    return engine->find_direct_opponent(own_side, slot);
}

qx3_staff* TACTICS_SCREEN_STATE::get_marked_player(int slot, int opp) {
    if (!valid_selection_slot(slot)) {
        report(__LINE__);
        return nullptr;
    }
    int fs = 0;
    if (!opponent || !is_slot_on_pitch(slot, &fs, opp) || !get_slot_player(slot, opp)) return nullptr;
    const FORMATION* f = opp ? (engine ? engine->formation[is_home] : nullptr) : &working.formation;
    if (!f) return nullptr;
    const int type = f->get_marking_type(fs);
    if (!(type & 4)) return nullptr;
    if (type & 8) return f->get_marking_target(fs);
    if (type & 16) {
        const int other = get_opposite_player_slot(slot, opp);
        if (valid_selection_slot(other)) return get_slot_player(other, opp ? 0 : 1);
    }
    return nullptr;
}

qx3_staff* TACTICS_SCREEN_STATE::get_marker(int slot, int opp) {
    if (!valid_selection_slot(slot)) {
        report(__LINE__);
        return nullptr;
    }
    int fs = 0;
    if (!engine || !opponent || !is_slot_on_pitch(slot, &fs, opp)) return nullptr;
    qx3_staff* me = get_slot_player(slot, opp);
    if (!me) return nullptr;
    const int other = opp ? 0 : 1;
    for (int s = 0; s < TACTICS_SELECTION_SLOTS; ++s) {
        int ofs = 0;
        if (!is_slot_on_pitch(s, &ofs, other)) continue;
        if (get_marked_player(s, other) == me) return get_slot_player(s, other);
    }
    return nullptr;
}

int TACTICS_SCREEN_STATE::find_slot_of_staff(int32_t staff_id, int opp) {
    if (staff_id < 0) return -1;
    for (int s = 0; s < TACTICS_SELECTION_SLOTS; ++s) {
        qx3_staff* p = get_slot_player(s, opp);
        if (p && p->id == staff_id) return s;
    }
    return -1;
}

// ---- Edits ----

int TACTICS_SCREEN_STATE::set_set_piece_taker(int kind, int choice, qx3_staff* player) {
    if (kind < 0 || kind > 4 || choice < 0 || choice > 1) {
        report(__LINE__);
        return 0;
    }
    if (!begin_change()) return 0;
    qx3_staff** takers = working.set_piece_takers[kind];
    takers[choice] = player;
    if (choice == 0 && !player) {
        takers[0] = takers[1];
        takers[1] = nullptr;
    }
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::set_playmaker(int choice, qx3_staff* player) {
    if (choice < 0 || choice > 1) {
        report(__LINE__);
        return 0;
    }
    if (!begin_change()) return 0;
    working.playmakers[choice] = player;
    if (choice == 0 && !player) {
        working.playmakers[0] = working.playmakers[1];
        working.playmakers[1] = nullptr;
    }
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::set_shootout_taker(int position, int slot) {
    if (position < 0 || position >= TACTICS_SHOOTOUT_PLACES || !valid_selection_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    if (view_only) return 0;
    if (working.shootout_order[position] == slot) return 0;
    begin_change();
    const int8_t former = working.shootout_order[position];
    for (int8_t& k : working.shootout_order)
        if (k == slot) k = former;
    working.shootout_order[position] = static_cast<int8_t>(slot);
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::swap_shootout_takers(int a, int b) {
    if (a < 0 || a >= TACTICS_SHOOTOUT_PLACES || b < 0 || b >= TACTICS_SHOOTOUT_PLACES) {
        report(__LINE__);
        return 0;
    }
    if (view_only || a == b) return 0;
    begin_change();
    std::swap(working.shootout_order[a], working.shootout_order[b]);
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::set_player_instruction(int slot, uint32_t first_word, uint32_t second_word) {
    if (!valid_formation_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    if (!begin_change()) return 0;
    const uint64_t value = (static_cast<uint64_t>(second_word) << 32) | first_word;
    if (!working.formation.set_player_instruction(slot, value)) {
        refuse_change();
        return 0;
    }
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::set_team_instruction(int32_t value) {
    if (!begin_change()) return 0;
    if (!working.formation.set_team_instruction(value)) {
        refuse_change();
        return 0;
    }
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::set_marking_type(int slot, int value) {
    if (!valid_formation_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    if (!begin_change()) return 0;
    if (!working.formation.set_marking_type(slot, value)) {
        refuse_change();
        return 0;
    }
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::set_marking_target(int slot, qx3_staff* player) {
    if (!valid_formation_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    if (view_only) return 0;
    return working.formation.set_marking_target(slot, player);
}

int TACTICS_SCREEN_STATE::set_captain(qx3_staff* player) {
    if (!player || view_only) return 0;
    if (working.captain == player->id) return 0;
    begin_change();
    working.captain = player->id;
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::apply_preset(int index) {
    const int count = tactics ? tactics->preset_formation_count : 0;
    if (index < 0 || index >= count) {
        report(__LINE__);
        return 0;
    }
    FORMATION* preset = tactics->get_formation(static_cast<int16_t>(index), 1);
    if (!preset) {
        report(__LINE__);
        return 0;
    }
    if (!begin_change()) return 0;
    working.formation = *preset;
    char name[sizeof working.formation.name];
    get_preset_display_name(preset->name, name, sizeof name);
    std::snprintf(working.formation.name, sizeof working.formation.name, "%s", name);
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::load_formation_file(const char* path, int preset) {
    if (!path) {
        report(__LINE__);
        return 0;
    }
    if (!begin_change()) return 0;
    if (!working.formation.load_from_disk(path, 0, preset)) {
        refuse_change();
        return 0;
    }
    working.changed = 1;
    if (!preset && human_manager) human_manager->add_recent_file(1, path, nullptr);
    return 1;
}

int TACTICS_SCREEN_STATE::save_formation_file(const char* path, qx3_staff* lock_manager) {
    if (!path) {
        report(__LINE__);
        return 0;
    }
    if (view_only) return 0;
    FORMATION& f = working.formation;
    if (qx3_staff* me = current_manager()) database.get_staff_name(me, f.creator, sizeof f.creator, 1);
    int written = 0;
    if (lock_manager) {
        // The file holds a salted token of the manager's password, never
        // the password itself.
        char kept[sizeof f.password];
        std::memcpy(kept, f.password, sizeof kept);
        const char* password = human_manager ? human_manager->get_password(lock_manager) : nullptr;
        make_formation_lock_token(password ? password : "", f.password);
        written = f.save_to_disk(path, 0, 0);
        std::memcpy(f.password, kept, sizeof kept);
        f.locked = f.password[0] ? 1 : 0;
    } else {
        written = f.save_to_disk(path, 0, 0);
        if (written && engine && is_team_controlled_by_current_manager(club, nullptr, team_kind == 0 ? 1 : 0) &&
            human_manager) {
            human_manager->select_tactics_slot(team_kind, club, nullptr);
            if (FORMATION* own = human_manager->get_current_tactics(nullptr))
                if (compare_text(own->name, f.name, 0, 0) == 0) *own = f;
        }
    }
    if (!written) return 0;
    undo_available = 0;
    if (human_manager) human_manager->add_recent_file(1, path, nullptr);
    return 1;
}

int TACTICS_SCREEN_STATE::get_zone_position(int slot, uint32_t* position) {
    if (!valid_formation_slot(slot) || !position) {
        report(__LINE__);
        return 0;
    }
    return working.formation.get_spot(slot, current_phase(), static_cast<uint32_t>(working.zone), *position);
}

int TACTICS_SCREEN_STATE::get_previous_zone_position(int slot, uint32_t* position) {
    if (!valid_formation_slot(slot) || !position) {
        report(__LINE__);
        return 0;
    }
    const uint8_t tab = working.previous_tab == TACTICS_TAB_OVERVIEW ? working.tab : working.previous_tab;
    const int phase = tab == TACTICS_TAB_WITH_BALL ? 1 : 0;
    return working.formation.get_spot(slot, phase, static_cast<uint32_t>(working.previous_zone), *position);
}

int TACTICS_SCREEN_STATE::set_zone_position(int slot, uint32_t position) {
    if (!valid_formation_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    if (working.tab == TACTICS_TAB_OVERVIEW || !begin_change()) return 0;
    if (!working.formation.set_spot(slot, current_phase(), static_cast<uint32_t>(working.zone), position)) {
        refuse_change();
        return 0;
    }
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::swap_zone_positions(int a, int b) {
    if (!valid_formation_slot(a) || !valid_formation_slot(b)) {
        report(__LINE__);
        return 0;
    }
    if (working.tab == TACTICS_TAB_OVERVIEW || !begin_change()) return 0;
    if (!working.formation.swap_spots(a, b, current_phase(), static_cast<uint32_t>(working.zone))) {
        refuse_change();
        return 0;
    }
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::paste_positions() {
    if (working.tab == TACTICS_TAB_OVERVIEW || clipboard_kind == 0 || !begin_change()) return 0;
    const int ok = clipboard_kind == 2
                       ? working.formation.set_phase_spots(current_phase(), all_zones_clipboard)
                       : working.formation.set_region_spots(current_phase(), static_cast<uint32_t>(working.zone),
                                                            zone_clipboard);
    if (!ok) {
        refuse_change();
        return 0;
    }
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::copy_positions(int all_zones) {
    if (working.tab == TACTICS_TAB_OVERVIEW) return 0;
    const int ok = all_zones ? working.formation.get_phase_spots(current_phase(), all_zones_clipboard)
                             : working.formation.get_region_spots(current_phase(),
                                                                  static_cast<uint32_t>(working.zone), zone_clipboard);
    if (!ok) return 0;
    clipboard_kind = all_zones ? 2 : 1;
    return 1;
}

int TACTICS_SCREEN_STATE::reflect_positions() {
    if (working.tab == TACTICS_TAB_OVERVIEW || !begin_change()) return 0;
    if (!working.formation.reflect_region(current_phase(), static_cast<uint32_t>(working.zone))) {
        refuse_change();
        return 0;
    }
    const int column = working.zone & 0xFFFF, row = (working.zone >> 16) & 0xFFFF;
    working.zone = static_cast<int32_t>(pack_region(2 - column, row));
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::has_custom_positions(int slot) {
    if (!valid_formation_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    if (working.tab == TACTICS_TAB_OVERVIEW) return working.formation.has_moved_spots(slot);
    return working.formation.is_spot_moved(slot, current_phase(), static_cast<uint32_t>(working.zone));
}

int TACTICS_SCREEN_STATE::set_slot_position(int slot, uint16_t position, int run) {
    if (!valid_formation_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    if (!begin_change()) return 0;
    if (!working.formation.set_slot_position(slot, position, run)) {
        refuse_change();
        return 0;
    }
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::swap_formation_slots(int a, int b) {
    if (!valid_formation_slot(a) || !valid_formation_slot(b)) {
        report(__LINE__);
        return 0;
    }
    if (!begin_change()) return 0;
    if (!working.formation.swap_slots(a, b)) {
        refuse_change();
        return 0;
    }
    working.changed = 1;
    return 1;
}

// ---- Live match ----

int TACTICS_SCREEN_STATE::match_minute() const {
    if (!engine) return 0;
    const int minute = engine->clock / 11;
    switch (engine->period_end) {
        case 495: return std::min(minute, 45);
        case 990: return std::min(minute, 90);
        case 1155: return std::min(minute, 105);
        case 1320: return std::min(minute, 120);
        default: return minute;
    }
}

int TACTICS_SCREEN_STATE::swap_slots(int a, int b, int opp) {
    if (!valid_selection_slot(a) || !valid_selection_slot(b)) {
        report(__LINE__);
        return 0;
    }
    if (opp) return 0;  // only the own side is changed here
    if (view_only) return 0;
    if (!engine) {
        if (a > 10 || b > 10) return 0;
        return swap_formation_slots(a, b);
    }
    MATCH_PLAYER* players = working.match_players;
    const uint8_t A = code_of(players[a]), B = code_of(players[b]);
    auto playing = [](uint8_t c) { return on_pitch_code(c) || c == SLOT_CODE_WAITING; };
    if (A == SLOT_CODE_BENCH && playing(B)) return record_substitution(a, b);
    if (playing(A) && B == SLOT_CODE_BENCH) return record_substitution(b, a);
    if (!playing(A) || !playing(B)) return 0;
    begin_change();
    for (MATCH_PLAYER* p : {&players[a], &players[b]})
        if (code_of(*p) == SLOT_CODE_WAITING) p->slot = p->slot_to_take;
    const int fa = players[a].slot, fb = players[b].slot;
    if (!working.formation.swap_slots(fa, fb)) {
        refuse_change();
        return 0;
    }
    // The players keep their own formation slots; the slots themselves swap
    // what they hold.
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::record_substitution(int on, int off) {
    if (!valid_selection_slot(on) || !valid_selection_slot(off)) {
        report(__LINE__);
        return 0;
    }
    if (!engine || view_only) return 0;
    begin_change();
    MATCH_PLAYER* players = working.match_players;
    int entry = -1;
    for (int k = 0; k < working.substitution_count; ++k)
        if (working.substitutions_on[k] == off) entry = k;
    if (entry >= 0) {
        // A player brought on in this visit goes off again: the entry's two
        // players are as the engine has them, and the new man replaces the
        // one originally taken off.
        const int first_on = working.substitutions_on[entry], first_off = working.substitutions_off[entry];
        if (const MATCH_PLAYER* e = engine->get_player(side, first_on)) players[first_on] = *e;
        if (const MATCH_PLAYER* e = engine->get_player(side, first_off)) players[first_off] = *e;
        working.substitutions_on[entry] = static_cast<uint8_t>(on);
        off = first_off;
    } else {
        if (working.substitution_count >= TACTICS_MAX_SUBSTITUTIONS) {
            refuse_change();
            return 0;
        }
        working.substitutions_on[working.substitution_count] = static_cast<uint8_t>(on);
        working.substitutions_off[working.substitution_count] = static_cast<uint8_t>(off);
        ++working.substitution_count;
    }
    const int minute = match_minute();
    MATCH_PLAYER& pi = players[on];
    MATCH_PLAYER& po = players[off];
    pi.minute_on = static_cast<int8_t>(minute);
    pi.slot = code_of(po) == SLOT_CODE_WAITING ? po.slot_to_take : po.slot;
    po.slot = static_cast<int8_t>(SLOT_CODE_SUBSTITUTED);
    po.minute_off = static_cast<int8_t>(minute);
    po.substituted = 1;
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::apply_substitution(int on, int off) {
    if (!valid_selection_slot(on) || !valid_selection_slot(off)) {
        report(__LINE__);
        return 0;
    }
    if (!engine) return 0;
    MATCH_PLAYER* a = engine->get_player(side, on);
    MATCH_PLAYER* b = engine->get_player(side, off);
    if (!a || !b) return 0;
    const int minute = match_minute();
    engine->add_player_to_pitch(a);
    a->minute_on = static_cast<int8_t>(minute);
    a->slot = code_of(*b) == SLOT_CODE_WAITING ? b->slot_to_take : b->slot;
    engine->remove_player_from_pitch(b, 255);
    b->slot = static_cast<int8_t>(SLOT_CODE_SUBSTITUTED);
    b->minute_off = static_cast<int8_t>(minute);
    b->substituted = 1;
    if (MATCH_MAN* m = engine->match_man[side]) m->substitutions_left = static_cast<int8_t>(m->substitutions_left - 1);
    if (engine->event_handler)
        engine->event_handler->add_event(b->minute_injured >= 0 ? 8407 : 8027, engine, static_cast<int8_t>(on),
                                         static_cast<int8_t>(side), static_cast<int8_t>(off),
                                         static_cast<int8_t>(side), 0);
    return 1;
}

int TACTICS_SCREEN_STATE::best_rated_on_pitch() const {
    int best = -1, best_value = 0;
    for (int i = 0; i < TACTICS_SELECTION_SLOTS; ++i) {
        const MATCH_PLAYER& p = working.match_players[i];
        if (!on_pitch_code(code_of(p))) continue;
        const int v = MATCH_MAN::get_selection_rating(p.staff, &p, club);
        if (best < 0 || v > best_value) {
            best = i;
            best_value = v;
        }
    }
    return best;
}

int TACTICS_SCREEN_STATE::choose_captain_on_pitch() {
    if (view_only || !engine) return 0;
    const int best = best_rated_on_pitch();
    if (best < 0) return 0;
    const MATCH_PLAYER& p = working.match_players[best];
    const int at = find_slot_of_staff(working.captain, 0);
    int fs = 0;
    if (at >= 0 && is_slot_on_pitch(at, &fs, 0)) return 1;
    if (!p.staff) {
        report(__LINE__);
        return 0;
    }
    begin_change();
    working.captain = p.staff->id;
    working.changed = 1;
    return 1;
}

int TACTICS_SCREEN_STATE::build_leaving_summary(COMP_TEXT& text) {
    text.clear();
    if (!engine) return 0;
    const int32_t link = is_national_team(club) ? 2012 : 2007;
    const bool numbers = team_kind == 0 && SQUAD_MANAGER::club_uses_squad_numbers(club);
    std::string out;
    auto name_of = [&](const qx3_staff* s, char* buffer, size_t size) {
        buffer[0] = 0;
        if (!s) return;
        database.get_staff_name(s, buffer, static_cast<int16_t>(size), 1);
        text.add_link(buffer, link, to_item_data(s));
    };
    auto paragraph = [&](const char* p) {
        if (!out.empty()) out += "\n\n";
        out += p;
    };
    auto shirt = [&](int index) {
        const MATCH_PLAYER& p = working.match_players[index];
        if (numbers && p.staff) {
            const int n = std::abs(static_cast<int>(SQUAD_MANAGER::get_squad_number(p.staff, club)));
            if (n > 0) return n;
        }
        return index + 1;
    };
    // 1. Substitutions.
    const int n = working.substitution_count;
    if (n >= 1 && n <= 3) {
        std::string sentences;
        for (int k = 0; k < n; ++k) {
            const int on = working.substitutions_on[k], off = working.substitutions_off[k];
            char a[TACTICS_NAME_SIZE], b[TACTICS_NAME_SIZE], sentence[400];
            name_of(working.match_players[on].staff, a, sizeof a);
            name_of(working.match_players[off].staff, b, sizeof b);
            lang_sprintf(sentence, "<%d - shirt1> <%s - player1> has been brought on to replace <%d - shirt2> "
                                   "<%s - player2>.",
                         shirt(on), a, shirt(off), b);
            if (!sentences.empty()) sentences += " ";
            sentences += sentence;
        }
        paragraph(sentences.c_str());
    } else if (n >= 4) {
        char word[60], sentence[200];
        get_number_word(n, word, sizeof word, 0);
        lang_sprintf(sentence, "You have made <%s - number> substitutions.", word);
        paragraph(sentence);
    }
    // 2. Captain.
    const int at = find_slot_of_staff(working.captain, 0);
    int fs = 0;
    if (at < 0 || !is_slot_on_pitch(at, &fs, 0)) {
        const int best = best_rated_on_pitch();
        if (best >= 0) {
            char a[TACTICS_NAME_SIZE], sentence[300];
            name_of(working.match_players[best].staff, a, sizeof a);
            lang_sprintf(sentence, "You have not selected a captain. <%s - player> will be selected as captain.", a);
            paragraph(sentence);
        }
    }
    // 3. Set-piece takers no longer on the pitch.
    std::vector<std::string> gone;
    const int limit = fixture_known ? std::min(TACTICS_SELECTION_SLOTS, 11 + (fixture.bits & 0x0F))
                                    : TACTICS_SELECTION_SLOTS;
    for (int s = 0; s < limit; ++s) {
        const uint8_t code = code_of(working.match_players[s]);
        if (is_slot_on_pitch(s, &fs, 0) || code == SLOT_CODE_BENCH || code == SLOT_CODE_NO_PLAYER) continue;
        const qx3_staff* p = working.match_players[s].staff;
        if (!p) continue;
        bool taker = false;
        for (const auto& kind : working.set_piece_takers)
            for (const qx3_staff* t : kind)
                if (t == p) taker = true;
        if (!taker) continue;
        char a[TACTICS_NAME_SIZE];
        name_of(p, a, sizeof a);
        gone.push_back(a);
    }
    if (gone.size() == 1) {
        char sentence[300];
        lang_sprintf(sentence, "<%s - player> has been specified as a set piece taker, but is no longer on the pitch.",
                     gone[0].c_str());
        paragraph(sentence);
    } else if (gone.size() > 1) {
        char list[1000], next[1000];
        std::snprintf(list, sizeof list, "%s", gone[0].c_str());
        for (size_t k = 1; k < gone.size(); ++k) {
            if (k + 1 < gone.size()) lang_sprintf(next, "<%s - players list>, <%s - player>", list, gone[k].c_str());
            else if (gone.size() == 2) lang_sprintf(next, "<%s - player 1> and <%s - player 2>", list, gone[k].c_str());
            else lang_sprintf(next, "<%s - players list>, and <%s - player>", list, gone[k].c_str());
            std::snprintf(list, sizeof list, "%s", next);
        }
        char sentence[1200];
        lang_sprintf(sentence, "<%s - players list> have been specified as set piece takers, but are no longer on "
                               "the pitch.",
                     list);
        paragraph(sentence);
    }
    if (out.empty() || !live_match) return 0;
    char question[100];
    lang_sprintf(question, "Return to the match ?");
    paragraph(question);
    text.set_text(out.c_str());
    return 1;
}

// ---- Commit ----

void TACTICS_SHEET_WRITER::set_captain(const qx3_staff* staff, qx3_club* club, int team_kind) {
    if (tactics) tactics->set_captain(staff, club, team_kind);
}
void TACTICS_SHEET_WRITER::set_set_piece_taker(int kind, int choice, const qx3_staff* staff, qx3_club* club,
                                               int team_kind) {
    if (tactics) tactics->set_set_piece_taker(kind, choice, staff, club, team_kind);
}
void TACTICS_SHEET_WRITER::set_shootout_taker(int position, int slot, qx3_club* club, int team_kind) {
    if (tactics) tactics->set_shootout_taker(position, slot, club, team_kind);
}
void TACTICS_SHEET_WRITER::set_playmaker(int choice, const qx3_staff* staff, qx3_club* club, int team_kind) {
    if (tactics) tactics->set_playmaker(choice, staff, club, team_kind);
}

int TACTICS_SCREEN_STATE::commit() {
    if (view_only || !club) return 0;
    // 1.
    working.formation.build_zone_tables();
    // 2.
    if (formation_in_use) *formation_in_use = working.formation;
    // 3.
    if (TACTICS_SLOT* slot = human_manager ? human_manager->get_current_tactics_slot(nullptr) : nullptr) {
        slot->view_mode = working.tab;
        slot->previous_view_mode = working.previous_tab;
        slot->view_point[0] = static_cast<int16_t>(working.zone & 0xFFFF);
        slot->view_point[1] = static_cast<int16_t>((working.zone >> 16) & 0xFFFF);
        slot->previous_view_point[0] = static_cast<int16_t>(working.previous_zone & 0xFFFF);
        slot->previous_view_point[1] = static_cast<int16_t>((working.previous_zone >> 16) & 0xFFFF);
        slot->view_toggle = working.runs_shown;
    }
    static TACTICS_SHEET_WRITER store_writer;
    if (sheet_writer || tactics) {
        TACTICS_SHEET_WRITER& w = sheet_writer ? *sheet_writer : store_writer;
        // 4.
        if (working.captain != -1) w.set_captain(staff_by_id(working.captain), club, team_kind);
        // 5.
        for (int kind = 0; kind < 5; ++kind)
            for (int choice = 0; choice < 2; ++choice)
                w.set_set_piece_taker(kind, choice, working.set_piece_takers[kind][choice], club, team_kind);
        // 6.
        for (int k = 0; k < TACTICS_SHOOTOUT_PLACES; ++k)
            w.set_shootout_taker(k, working.shootout_order[k], club, team_kind);
        // 7.
        w.set_playmaker(0, working.playmakers[0], club, team_kind);
        w.set_playmaker(1, working.playmakers[1], club, team_kind);
    }
    // 8.
    if (engine) {
        // The side's selection keeps its own copy of the sheet, written back
        // when the match ends: it takes the same captain and takers.
        if (MATCH_MAN* m = engine->match_man[side]; m && tactics)
            if (m->club == club) {
                TEAM_SHEET sheet;
                if (tactics->copy_team_sheet(sheet, club, team_kind)) {
                    m->team_sheet.captain = sheet.captain;
                    std::memcpy(m->team_sheet.set_piece_takers, sheet.set_piece_takers,
                                sizeof sheet.set_piece_takers);
                    std::memcpy(m->team_sheet.shootout_order, sheet.shootout_order, sizeof sheet.shootout_order);
                }
            }
        MATCH_EVENT_HANDLER* h = engine->event_handler;
        const int n = working.substitution_count;
        if (n > 0) {
            if (h) h->add_event(n == 1 ? 8026 : n == 2 ? 8028 : 8025, engine, -1, static_cast<int8_t>(side), -1, -1, 0);
            for (int k = 0; k < n; ++k) apply_substitution(working.substitutions_on[k], working.substitutions_off[k]);
        }
        engine->clear_goalkeeper(side);
        engine->get_goalkeeper(side);
        engine->compute_team_shape_score(side);
        engine->assign_man_marking();
    }
    return 1;
}

// ---- Screen callbacks ----

void release_tactics_screen_state(void* state) { delete static_cast<TACTICS_SCREEN_STATE*>(state); }

void leave_tactics_screen() {
    SCREEN_MANAGER& m = screen_manager();
    if (m.get_parameter(0)) m.set_parameter(0, 0);
}

void close_tactics_screen() {
    SCREEN_MANAGER& m = screen_manager();
    if (auto* state = m.get_pointer_parameter<TACTICS_SCREEN_STATE>(0)) {
        state->commit();
        m.set_parameter(0, 0);
    }
}
