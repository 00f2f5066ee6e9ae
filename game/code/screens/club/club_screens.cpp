#include "club_screens.h"

#include "Database.h"
#include "Database_clubs.h"
#include "Database_names.h"
#include "Setup_screens.h"
#include "graphics.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "match_screen_services.h"
#include "menubar.h"
#include "match_screens.h"
#include "scrman.h"
#include "squad_list_views.h"
#include "squad_lists.h"
#include "squad_manager.h"
#include "llist.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32_t COMMAND_TAKE_CONTROL = 100;
// Screen slots: 0 the club, 7 the squad list's first visible row, 8 its area.
constexpr int SLOT_FIRST_ROW = 7, SLOT_LIST_AREA = 8;

// The squad list's settings of the screen's manager; a manager without a
// record (no game) gets the defaults for this screen alone.
CLUB_SCREEN_SETTINGS* squad_settings() {
    static CLUB_SCREEN_SETTINGS spare;
    CLUB_SCREEN_SETTINGS* s = human_manager ? human_manager->get_club_screen_settings(nullptr) : nullptr;
    return s ? s : &spare;
}

SQUAD_VIEW_STATE view_state(const CLUB_SCREEN_SETTINGS& c) {
    SQUAD_VIEW_STATE st;
    st.view_flags = c.view_flags;
    st.sort_flags = c.sort_flags;
    st.stats_scope = c.stats_scope;
    st.stats_id = c.stats_id;
    st.attribute_id = c.attribute_id;
    return st;
}

void keep_view_state(const SQUAD_VIEW_STATE& st, CLUB_SCREEN_SETTINGS& c) {
    c.view_flags = st.view_flags;
    c.sort_flags = st.sort_flags;
    c.stats_scope = static_cast<uint8_t>(st.stats_scope);
    c.stats_id = static_cast<uint8_t>(st.stats_id);
    c.attribute_id = static_cast<uint8_t>(st.attribute_id);
}

// The Squad view: the club's players under the manager's view, sort and
// filter, with the squad number in each row's first cell.
void draw_squad_view(qx3_club* club) {
    SCREEN_MANAGER& sm = screen_manager();
    const CLUB_SCREEN_SETTINGS& c = *squad_settings();
    LLIST list;
    build_squad_list(club, 0, static_cast<uint32_t>(c.sort_flags), 1, c.stats_scope, c.stats_id, c.attribute_id,
                     static_cast<uint32_t>(c.filter_flags), &list, nullptr, nullptr, 0, nullptr, 0);
    SQUAD_LIST_VIEW view;
    view.club = club;
    view.mode = 1;
    view.top = 235;
    view.bottom = 510;
    for (LLIST_NODE* n = list.head; n; n = n->next) view.players.push_back(squad_list_entry(n->data));
    view.first_row = static_cast<int32_t>(sm.get_parameter(SLOT_FIRST_ROW));
    view.mode_cell = [club](int16_t area, int32_t column, int32_t row, qx3_staff* p) {
        char text[20] = {};
        const int n = std::abs(SQUAD_MANAGER::get_squad_number(p, club));
        if (n && SQUAD_MANAGER::club_uses_squad_numbers(club)) std::snprintf(text, sizeof text, "%d", n);
        screen_manager().current_display()->add_item(GUIO_TEXT, 0, 0, 0, 0, column, row, 0x30, colour_navy,
                                                     colour_navy, 12, 2, colour_text, text, 0, 0, 0, area);
    };
    const int16_t area = draw_squad_list_view(view, view_state(c));
    sm.set_parameter(SLOT_LIST_AREA, area);
}

void draw_club_screen() {
    SCREEN_MANAGER& sm = screen_manager();
    DISPLAY* d = sm.current_display();
    if (!d) return;
    qx3_club* club = sm.get_pointer_parameter<qx3_club>(0);
    char name[120] = {};
    if (club) get_club_name(club, 0, name, sizeof name, 3, 0);
    // The title brings the menu bar.
    add_setup_title(name);
    add_club_action_button(club);
    if (club) draw_squad_view(club);
    add_back_next_buttons(!sm.at_history_start(0), !sm.at_history_end());
}

int32_t handle_club_screen(int32_t event) {
    SCREEN_MANAGER& sm = screen_manager();
    if (event < 0) return handle_menubar_command(-1);
    sm.set_parameter(SLOT_FIRST_ROW, sm.get_area_value(static_cast<int16_t>(sm.get_parameter(SLOT_LIST_AREA))));
    const int32_t command = sm.get_item_command(static_cast<int16_t>(event));
    CLUB_SCREEN_SETTINGS& settings = *squad_settings();
    SQUAD_VIEW_STATE state = view_state(settings);
    if (const int32_t answer = handle_squad_list_command(command, sm.get_item_data(static_cast<int16_t>(event)), state)) {
        keep_view_state(state, settings);
        return answer;
    }
    if (command == COMMAND_TAKE_CONTROL) {
        open_take_control_screen(sm.get_pointer_parameter<qx3_club>(0));
        return ANSWER_REDRAW;
    }
    const int32_t answer = handle_menubar_command(event);
    return answer ? answer : handle_link_item_command(event);
}

}  // namespace

void open_club_screen(qx3_club* club, int32_t, int32_t, int32_t, int32_t) {
    SCREEN_MANAGER& sm = screen_manager();
    if (!sm.go_to_screen(draw_club_screen, handle_club_screen, 0)) return;
    sm.set_parameter(0, SCREEN_MANAGER::to_param(club));
    sm.set_parameter(SLOT_LIST_AREA, -1);
}

int32_t open_club_screen_for_manager(qx3_staff* manager, int32_t, int32_t, int32_t, int32_t) {
    SCREEN_MANAGER& sm = screen_manager();
    if (!manager || sm.find_manager_display(manager) < 0) return 0;
    qx3_club* club = manager->club_contracted ? manager->club_contracted : manager->nation_contracted;
    sm.go_to_screen_for_manager(manager, draw_club_screen, handle_club_screen, 0);
    sm.set_parameter_for_manager(manager, 0, SCREEN_MANAGER::to_param(club));
    sm.set_parameter_for_manager(manager, SLOT_LIST_AREA, -1);
    return 1;
}

void add_club_action_button(qx3_club* club) {
    if (!club || !is_current_manager_being_created() || !is_club_active(club) ||
        is_team_human_controlled(club, 1, 1, nullptr, 0))
        return;
    DISPLAY* d = screen_manager().current_display();
    if (!d) return;
    char text[60];
    lang_sprintf(text, "Take Control");
    d->add_item(GUIO_CLICKABLE, 655, 145, 780, 165, 0, 0, 0x30, colour_grey, colour_grey, 12, 2, colour_text, text, 0,
                COMMAND_TAKE_CONTROL, 0, -1);
}

void open_friendly_tournament_screen(qx3_club_comp*, int32_t) {}
void open_award_screen(int32_t) {}
void open_club_history_screen(qx3_club*, int32_t, int32_t) {}
