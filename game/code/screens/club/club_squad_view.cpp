// The club screen's Squad view: the list drawer's columns and cells under
// the screen's modes, filter and sort, with the manager's team selection
// (twenty slots filled by clicking or dragging players) and his penalty
// order (fifty places).
#include "club_screen_views.h"

#include "Database.h"
#include "Database_clubs.h"
#include "key_nation.h"
#include "well_known.h"
#include "Database_staff.h"
#include "fixture.h"
#include "formation.h"
#include "game_state.h"
#include "graphics.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "llist.h"
#include "match_screen_services.h"
#include "match_stats.h"
#include "national_teams.h"
#include "scrman.h"
#include "squad_list_views.h"
#include "squad_lists.h"
#include "tactics.h"
#include "training_manager.h"

#include <cstdio>
#include <cstring>

namespace {

enum : int32_t {
    CMD_MODE = 7,
    CMD_FILTER = 8,
    CMD_SCOPE = 9,
    CMD_SELECTION_SLOT = 10,
    CMD_PICK_PLAYER = 11,
    CMD_SORT = 12,
    CMD_STAT_SORT = 13,
    CMD_ATTRIBUTE_SORT = 14,
    CMD_TRANSFER_STATUS = 15,
    CMD_PENALTY_PLACE = 35,
    CMD_PENALTY_PLAYER = 36,
    CMD_CLEAR_SQUAD = 37,
};
constexpr int32_t FLAGS_DRAGGABLE = GUIO_DRAGGABLE | GUIO_CLICKABLE | 0x4;  // 70
constexpr int32_t FLAGS_BUTTON = GUIO_CLICKABLE | 0x4;                     // 6
constexpr int PENALTY_PLACES = 50;

SCREEN_MANAGER& sm() { return screen_manager(); }
int second_team() { return static_cast<int>(cs_param(CS_SECOND_TEAM)); }

void popup_entry(int16_t popup, const char* text, int32_t command, int32_t data, bool ticked) {
    sm().add_item(GUIO_CLICKABLE | (ticked ? GUIO_TICK : 0), 0, 0, 0, 0, 0, 0, 16, colour_green, colour_yellow, 1, 1,
                  colour_black, text, 0, command, data, popup);
}
void popup_separator(int16_t popup) {
    sm().add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 0x1000010, colour_green, colour_green, 12, 1, colour_black, "", 0, 0, 0,
                  popup);
}

// The filter used for this drawing: "also the other squad" only where the
// menu offers it.
int64_t drawing_filter(qx3_club* club, bool own) {
    int64_t filter = cs_param(CS_SQUAD_FILTER);
    if (has_reserve_squad(club) && (is_national_team(club) || !own)) filter &= ~int64_t{1024};
    return filter;
}

bool in_europe(const qx3_club* club) {
    if (!club || is_national_team(club) || !club->nation || !club->nation->continent) return false;
    if (well_known::EUROPE < 0 || club->nation->continent->id != well_known::EUROPE) return false;
    if (club->continental_qualification >= 0) return true;
    const qx3_club* parent = get_parent_club(club, nullptr, 1);
    return parent && parent->continental_qualification >= 0;
}

void draw_filter_menu(qx3_club* club, bool own, int16_t area) {
    char text[200];
    lang_sprintf(text, "Filter");
    const int16_t button = sm().add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 1, 0, 48, colour_grey, colour_grey, 12, 1,
                                         colour_text, text, 0, 0, 0, area);
    const int16_t popup = sm().add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, 304, colour_green, button);
    const int64_t filter = cs_param(CS_SQUAD_FILTER);
    auto entry = [&](const char* t, int32_t bit) {
        lang_sprintf(text, t, "");
        popup_entry(popup, text, CMD_FILTER, bit, (filter & bit) != 0);
    };
    auto toggle = [&](const char* t, int32_t bit, int32_t off) {
        lang_sprintf(text, t, "");
        const bool on = (filter & bit) != 0;
        popup_entry(popup, text, CMD_FILTER, on ? off : bit, on);
    };
    entry(" All Positions", 1);
    entry(" Goalkeepers", 2);
    entry(" Defenders", 4);
    entry(" Midfielders", 8);
    entry(" Attackers", 16);
    popup_separator(popup);
    entry(" All Sides", 32);
    entry(" Left Sided", 64);
    entry(" Central", 128);
    entry(" Right Sided", 256);
    popup_separator(popup);
    toggle(" Available Only", 4096, 2048);
    toggle(" Unavailable<%s - COMMENT - filter menu>", 8192, 2048);
    if (in_europe(club)) {
        popup_separator(popup);
        toggle(" European Squad", 0x8000, 0x4000);
    }
    if (has_reserve_squad(club) && !is_national_team(club) && own) {
        popup_separator(popup);
        toggle(second_team() ? " Include Seniors" : " Include Reserves", 1024, 512);
    }
}

// The position abbreviation of a formation slot.
void slot_label(const FORMATION* formation, int slot, char* out, size_t size) {
    out[0] = 0;
    if (slot >= 11) {
        lang_sprintf(out, size, "SB<%d - substitute number>", slot - 10);
        return;
    }
    if (formation) get_position_abbreviation(formation->get_slot_position(slot, 0), out, size, 0);
}

void draw_penalty_bars(int32_t top, int32_t* bottom) {
    const int16_t first = sm().add_area(110, top + 65, 780, top + 85, 25, nullptr, 1, nullptr, 1, 0, -1);
    const int16_t second = sm().add_area(110, *bottom - 20, 780, *bottom, 25, nullptr, 1, nullptr, 1, 0, -1);
    *bottom -= 25;
    for (int place = 0; place < PENALTY_PLACES; ++place) {
        char text[20];
        std::snprintf(text, sizeof text, "%d", place + 1);
        const bool filled = human_manager && human_manager->get_squad_list_player(place, nullptr);
        sm().add_item(FLAGS_DRAGGABLE, 0, 0, 0, 0, place % 25, 0, filled ? 112 : 48, colour_dark_purple,
                      colour_dark_purple, 12, 1, filled ? colour_yellow : colour_text, text, 0, CMD_PENALTY_PLACE,
                      place, place < 25 ? first : second);
    }
}

void draw_selection_bar(qx3_club* club, int32_t top) {
    const int16_t bar = sm().add_area(110, top + 65, 780, top + 85, 20, nullptr, 1, nullptr, 1, 0, -1);
    const FORMATION* formation = human_manager ? human_manager->get_current_tactics(nullptr) : nullptr;
    uint8_t order[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    if (formation) formation->get_display_order(order, 11);
    const FIXTURE* next = cs_fixture(CS_NEXT_MATCH);
    const int allowed = next ? 11 + (next->bits & 0x0F) : 20;
    static const uint16_t deep_green = pack_colour(0, 64, 0);
    for (int column = 0; column < 20; ++column) {
        const int slot = column < 11 ? order[column] : column;
        char text[40];
        slot_label(formation, slot, text, sizeof text);
        qx3_staff* p = tactics ? tactics->get_selected_player(slot, club, second_team()) : nullptr;
        uint16_t colour = colour_text;
        if (p) colour = is_player_available_for_fixture(p, next, club, &current_date) ? colour_yellow : colour_red;
        sm().add_item(FLAGS_DRAGGABLE, 0, 0, 0, 0, column, 0, p ? 112 : 48, deep_green, deep_green,
                      slot < allowed ? 12 : 44, 1, colour, text, 0, CMD_SELECTION_SLOT, slot, bar);
    }
}

// The stored record of the last match, read into rec; false when none.
bool read_last_match(MATCH_STATS_RECORD* rec) {
    const FIXTURE* last = cs_fixture(CS_LAST_MATCH);
    if (!last || !match_stats || last->aux_id < 0) return false;
    return match_stats->read_match_record(last->aux_id, rec);
}

struct PKD_CONTEXT {
    qx3_club* club;
    bool own;
    bool penalties;
    const FORMATION* formation;
    const MATCH_STATS_RECORD* record;
    int record_side;
};

void draw_pkd_cell(const PKD_CONTEXT& c, int16_t area, int32_t column, int32_t row, qx3_staff* p) {
    SCREEN_MANAGER& m = sm();
    char text[40] = {};
    if (c.own && c.penalties) {
        const int place = human_manager ? human_manager->find_in_squad_list(p, nullptr) : -1;
        if (place >= 0) {
            std::snprintf(text, sizeof text, "%d", place + 1);
            m.add_item(FLAGS_DRAGGABLE, 0, 0, 0, 0, column, row, 48, colour_navy, colour_navy, 12, 1, colour_text,
                       text, 0, CMD_PENALTY_PLACE, place, area);
        } else {
            m.add_item(FLAGS_BUTTON, 0, 0, 0, 0, column, row, 48, colour_navy, colour_navy, 12, 1, colour_text, "", 0,
                       CMD_PENALTY_PLAYER, cs_data(p), area);
        }
        return;
    }
    if (c.own) {
        const int slot = tactics ? tactics->find_selected_player(p, c.club, second_team()) : 255;
        if (slot >= 0 && slot < 20) {
            slot_label(c.formation, slot, text, sizeof text);
            m.add_item(FLAGS_DRAGGABLE, 0, 0, 0, 0, column, row, 48, colour_navy, colour_navy, 12, 1, colour_text,
                       text, 0, CMD_SELECTION_SLOT, slot, area);
        } else {
            m.add_item(FLAGS_BUTTON, 0, 0, 0, 0, column, row, 48, colour_navy, colour_navy, 12, 1, colour_text, "", 0,
                       CMD_PICK_PLAYER, cs_data(p), area);
        }
        return;
    }
    if (c.record) {
        for (int entry = 0; entry < 20; ++entry) {
            if (c.record->i32(MATCH_STATS_RECORD::player_at(c.record_side, entry)) != p->id) continue;
            if (entry >= 11) {
                lang_sprintf(text, "SB<%d - substitute number>", entry - 10);
            } else {
                const size_t at = MATCH_STATS_RECORD::side_at(c.record_side) + match_stats_layout::side::positions +
                                  2 * static_cast<size_t>(entry);
                get_position_abbreviation(static_cast<uint16_t>(c.record->i16(at)), text, sizeof text, 0);
            }
            break;
        }
    }
    m.add_item(GUIO_TEXT, 0, 0, 0, 0, column, row, 48, colour_navy, colour_navy, 12, 1, colour_text, text, 0, 0, 0,
               area);
}

// The first empty selection slot: the formation's slots in display order,
// then the substitutes; -1 when all twenty are full.
int first_empty_slot(qx3_club* club) {
    const FORMATION* formation = human_manager ? human_manager->get_current_tactics(nullptr) : nullptr;
    uint8_t order[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    if (formation) formation->get_display_order(order, 11);
    for (int k = 0; k < 20; ++k) {
        const int slot = k < 11 ? order[k] : k;
        if (!tactics->get_selected_player(slot, club, second_team())) return slot;
    }
    return -1;
}

}  // namespace

void draw_club_squad_view(int32_t top, int32_t bottom) {
    // 1.
    qx3_club* club = cs_club();
    if (!club) return;
    const int second = second_team();
    // 2.
    const bool own = cs_own_team();
    if (own && human_manager) {
        if (CLUB_SCREEN_SETTINGS* s = human_manager->get_club_screen_settings(nullptr)) {
            s->view_flags = static_cast<int32_t>(cs_param(CS_SQUAD_DISPLAY));
            s->sort_flags = static_cast<int32_t>(cs_param(CS_SQUAD_SORT));
            s->filter_flags = static_cast<int32_t>(cs_param(CS_SQUAD_FILTER));
            s->stats_scope = static_cast<uint8_t>(cs_param(CS_STATS_SCOPE));
            s->stats_id = static_cast<uint8_t>(cs_param(CS_SORT_STATISTIC));
            s->attribute_id = static_cast<uint8_t>(cs_param(CS_SORT_ATTRIBUTE));
        }
        human_manager->select_tactics_slot(second, club, nullptr);
    }
    int32_t display = static_cast<int32_t>(cs_param(CS_SQUAD_DISPLAY));
    // 9. (penalty-takers mode only for the own team)
    if (!own) display &= ~SQUAD_DISPLAY_PENALTY_TAKERS;
    const bool penalties = (display & SQUAD_DISPLAY_PENALTY_TAKERS) != 0;
    if (!(display & SQUAD_GROUP_BITS)) display |= SQUAD_GROUP_PHYSICAL;
    // 5.
    char text[300];
    const int16_t right = sm().add_area(530, top, 780, top + 20, 2, nullptr, 1, nullptr, 1, 0, -1);
    if (own) {
        lang_sprintf(text, "Clear Squad");
        sm().add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, 48, colour_grey, colour_grey, 12, 1, colour_text, text, 0,
                      CMD_CLEAR_SQUAD, 0, right);
    }
    draw_filter_menu(club, own, right);
    // 7.
    if (own && is_national_team(club)) {
        const int picked = count_club_squad(club, is_second_national_team(club) ? 8 : 4, 0);
        const int most = get_max_squad_size(club, second);
        if (picked == 1)
            lang_sprintf(text, "1 player selected (maximum <%d - Number 2(e.g.20)>)", most);
        else
            lang_sprintf(text, "<%d - Number(e.g.15)> players selected (maximum <%d - Number 2(e.g.20)>)", picked,
                         most);
        sm().add_item(GUIO_TEXT, 110, bottom - 20, 780, bottom, 0, 0, 0, 0, 0, 12, 2, colour_yellow, text, 0, 0, 0, -1);
        bottom -= 25;
    }
    // 8., 9.
    int32_t list_top = top + 65;
    MATCH_STATS_RECORD record;
    bool have_record = false;
    if (own) {
        if (human_manager) human_manager->filter_squad_list(club, nullptr);
        if (penalties) draw_penalty_bars(top, &bottom);
        else draw_selection_bar(club, top);
        list_top = top + 90;
    } else {
        have_record = read_last_match(&record);
    }
    // 10.
    LLIST list;
    build_squad_list(club, second, static_cast<uint32_t>(cs_param(CS_SQUAD_SORT)), 3,
                     static_cast<int>(cs_param(CS_STATS_SCOPE)), static_cast<int>(cs_param(CS_SORT_STATISTIC)),
                     static_cast<int>(cs_param(CS_SORT_ATTRIBUTE)), static_cast<uint32_t>(drawing_filter(club, own)),
                     &list, have_record ? &record : nullptr, cs_fixture(CS_NEXT_MATCH), 0, nullptr, penalties ? 1 : 0);
    // 11.-13.
    SQUAD_LIST_VIEW view;
    view.club = club;
    view.mode = 3;
    view.top = list_top;
    view.bottom = bottom;
    view.menu_top = top;
    view.first_row = static_cast<int32_t>(cs_param(CS_SQUAD_SCROLL_ROW));
    view.commands = {CMD_MODE, CMD_SCOPE, CMD_SORT, CMD_STAT_SORT, CMD_ATTRIBUTE_SORT, CMD_TRANSFER_STATUS};
    view.fixture = cs_fixture(CS_NEXT_MATCH);
    for (int k = 0; k < 3; ++k) view.key_players[k] = static_cast<int32_t>(cs_param(CS_KEY_PLAYERS + k));
    if (own)
        view.view_menu_extra = [penalties](int16_t popup) {
            char t[100];
            popup_separator(popup);
            lang_sprintf(t, " Penalty Takers");
            popup_entry(popup, t, CMD_MODE, SQUAD_DISPLAY_PENALTY_TAKERS, penalties);
        };
    for (LLIST_NODE* n = list.head; n; n = n->next) {
        qx3_staff* p = squad_list_entry(n->data);
        if (!p || !p->player) continue;
        TRAINING_MANAGER::ensure_player_schedule(p, 0);
        view.players.push_back(p);
    }
    int record_side = 0;
    if (have_record) record_side = record.i32(match_stats_layout::home_id) == club->id ? 0 : 1;
    const PKD_CONTEXT pkd{club, own, penalties, human_manager ? human_manager->get_current_tactics(nullptr) : nullptr,
                          have_record ? &record : nullptr, record_side};
    view.mode_cell = [pkd](int16_t area, int32_t column, int32_t row, qx3_staff* p) {
        draw_pkd_cell(pkd, area, column, row, p);
    };
    SQUAD_VIEW_STATE state;
    state.view_flags = display;
    state.sort_flags = static_cast<int32_t>(cs_param(CS_SQUAD_SORT));
    state.stats_scope = static_cast<int32_t>(cs_param(CS_STATS_SCOPE));
    state.stats_id = static_cast<int32_t>(cs_param(CS_SORT_STATISTIC));
    state.attribute_id = static_cast<int32_t>(cs_param(CS_SORT_ATTRIBUTE));
    const int16_t area = draw_squad_list_view(view, state);
    // 14.
    sm().set_area_scroll_row(area, view.first_row);
    cs_set(CS_SQUAD_LIST_AREA, area);
    list.clear();
}

int32_t handle_club_squad_view(int32_t item) {
    SCREEN_MANAGER& m = sm();
    const int16_t it = static_cast<int16_t>(item);
    if (item != -1) cs_set(CS_SQUAD_SCROLL_ROW, m.get_area_value(static_cast<int16_t>(cs_param(CS_SQUAD_LIST_AREA))));
    const int32_t command = m.get_item_command(it);
    const ITEM_DATA data = m.get_item_data(it);
    const int64_t value = static_cast<int64_t>(data);
    qx3_club* club = cs_club();
    const int second = second_team();
    const int64_t display = cs_param(CS_SQUAD_DISPLAY);
    switch (command) {
    case CMD_MODE:  // 1.
        if (display & value) {
            if (value == SQUAD_DISPLAY_PENALTY_TAKERS) cs_set(CS_SQUAD_DISPLAY, display & ~value);
        } else if (value & SQUAD_VIEW_BITS) {
            cs_set(CS_SQUAD_DISPLAY, value | (display & ~int64_t{0x103F}));
        } else if (value & SQUAD_GROUP_BITS) {
            cs_set(CS_SQUAD_DISPLAY, value | (display & ~int64_t{0x7C0}));
        } else if (value == SQUAD_DISPLAY_PENALTY_TAKERS) {
            cs_set(CS_SQUAD_DISPLAY, display | value);
        }
        return ANSWER_REBUILD;
    case CMD_FILTER: {  // 2.
        const int64_t filter = cs_param(CS_SQUAD_FILTER);
        if (filter & value) break;
        static const int64_t groups[] = {0x1F, 0x1E0, 0x600, 0x3800, 0xC000, 0x30000, 0xC0000, 0x300000};
        for (int64_t g : groups)
            if (value & g) {
                cs_set(CS_SQUAD_FILTER, (filter & ~g) | value);
                break;
            }
        return ANSWER_REBUILD;
    }
    case CMD_SCOPE:  // 3.
        if (value == cs_param(CS_STATS_SCOPE)) break;
        cs_set(CS_STATS_SCOPE, value);
        return ANSWER_REBUILD;
    case CMD_CLEAR_SQUAD:  // 4.
        if (display & SQUAD_DISPLAY_PENALTY_TAKERS) {
            if (human_manager)
                for (int place = 0; place < PENALTY_PLACES; ++place)
                    human_manager->clear_squad_list_position(place, nullptr);
        } else if (tactics) {
            tactics->clear_selection(club, second);
        }
        return ANSWER_REBUILD;
    case CMD_SORT: {  // 5.
        int64_t sort = cs_param(CS_SQUAD_SORT);
        const int64_t key = sort & 0xFFFFFFFF & ~int64_t{0xE1000000};
        sort = key == value && !(sort & 0x1000000) ? sort | 0x1000000 : sort & ~int64_t{0x1000000};
        cs_set(CS_SQUAD_SORT, (sort & int64_t{0xE1000000}) | value);
        return ANSWER_REBUILD;
    }
    case CMD_STAT_SORT:
    case CMD_ATTRIBUTE_SORT: {  // 6., 7.
        const int64_t key = command == CMD_STAT_SORT ? 0x400 : 0x800;
        const int column_slot = command == CMD_STAT_SORT ? CS_SORT_STATISTIC : CS_SORT_ATTRIBUTE;
        int64_t sort = cs_param(CS_SQUAD_SORT);
        const bool same = (sort & 0xFFFFFFFF & ~int64_t{0xE1000000}) == key && cs_param(column_slot) == value;
        sort = same && !(sort & 0x1000000) ? sort | 0x1000000 : sort & ~int64_t{0x1000000};
        cs_set(CS_SQUAD_SORT, (sort & int64_t{0xE1000000}) | key);
        cs_set(column_slot, value);
        return ANSWER_REBUILD;
    }
    case CMD_SELECTION_SLOT: {  // 8.
        if (!tactics) break;
        const int16_t target = get_item_drop_target(it);
        if (target < 0) break;
        const int32_t target_command = m.get_item_command(target);
        const int slot = static_cast<int>(value);
        if (target_command == CMD_SELECTION_SLOT) {
            const int other = static_cast<int>(m.get_item_data(target));
            if (other == slot) {
                if (tactics->get_selected_player(slot, club, second)) tactics->clear_selected_slot(slot, club, second);
            } else if (tactics->get_selected_player(slot, club, second) ||
                       tactics->get_selected_player(other, club, second)) {
                tactics->swap_selected_slots(slot, other, club, second);
            }
            return ANSWER_REBUILD;
        }
        if (target_command == LINK_KIND_STAFF || target_command == LINK_KIND_STAFF_2012 ||
            target_command == CMD_PICK_PLAYER) {
            qx3_staff* p = cs_from_data<qx3_staff>(m.get_item_data(target));
            if (p && tactics->get_selected_player(slot, club, second) != p) {
                tactics->remove_player_from_team_sheet(p, 0, club, second);
                tactics->set_selected_player(slot, p, club, second);
            }
            return ANSWER_REBUILD;
        }
        break;
    }
    case CMD_PENALTY_PLACE: {  // 9.
        if (!human_manager) break;
        const int16_t target = get_item_drop_target(it);
        if (target < 0) break;
        const int32_t target_command = m.get_item_command(target);
        const int place = static_cast<int>(value);
        if (target_command == CMD_PENALTY_PLACE) {
            const int other = static_cast<int>(m.get_item_data(target));
            if (other == place) {
                if (human_manager->get_squad_list_player(place, nullptr))
                    human_manager->clear_squad_list_position(place, nullptr);
            } else if (human_manager->get_squad_list_player(place, nullptr) ||
                       human_manager->get_squad_list_player(other, nullptr)) {
                human_manager->swap_squad_list_positions(place, other, nullptr);
            }
            return ANSWER_REBUILD;
        }
        if (target_command == LINK_KIND_STAFF || target_command == CMD_PENALTY_PLAYER) {
            qx3_staff* p = cs_from_data<qx3_staff>(m.get_item_data(target));
            if (p && human_manager->get_squad_list_player(place, nullptr) != p) {
                human_manager->remove_from_squad_list(p, nullptr);
                human_manager->set_squad_list_player(place, p, nullptr);
            }
            return ANSWER_REBUILD;
        }
        break;
    }
    case CMD_PICK_PLAYER: {  // 10.
        qx3_staff* p = cs_from_data<qx3_staff>(data);
        if (!tactics || !p) break;
        const int slot = first_empty_slot(club);
        if (slot >= 0) {
            tactics->remove_player_from_team_sheet(p, 0, club, second);
            tactics->set_selected_player(slot, p, club, second);
        }
        return ANSWER_REBUILD;
    }
    case CMD_PENALTY_PLAYER: {  // 11.
        qx3_staff* p = cs_from_data<qx3_staff>(data);
        if (!human_manager || !p) break;
        for (int place = 0; place < PENALTY_PLACES; ++place)
            if (!human_manager->get_squad_list_player(place, nullptr)) {
                human_manager->set_squad_list_player(place, p, nullptr);
                break;
            }
        return ANSWER_REBUILD;
    }
    case CMD_TRANSFER_STATUS:  // 12.
        if (qx3_staff* p = cs_from_data<qx3_staff>(data)) {
            open_transfer_status_screen(p, nullptr, -1, 0);
            return ANSWER_REDRAW;
        }
        break;
    default: break;
    }
    return 0;
}
