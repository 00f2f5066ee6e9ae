// Small operations shared by the setup screens, the game loop and the menu
// bar: appointing a human manager, the league selection's reset, which human
// managers are active when play starts, opening a network game, the routines
// for a player who joins or leaves a display, the human-manager records, the
// file browser's filters, the nationality order, the title and dialog colour.
#include "Setup_screens.h"

#include "Database.h"
#include "Database_clubs.h"
#include "Database_staff.h"
#include "game_config.h"
#include "os.h"
#include "Langlib.h"
#include "club_screens.h"
#include "comp.h"
#include "friendly.h"
#include "errors.h"
#include "game.h"
#include "game_setup.h"
#include "game_state.h"
#include "graphics.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "manager_manager.h"
#include "menubar.h"
#include "network.h"
#include "startup.h"
#include "utils.h"
#include "well_known.h"
#include "zipdir.h"

#include <cstdio>
#include <cstring>

int32_t network_host = 0;
char network_game_name[51] = {};
int32_t network_available = 1;

SETUP_SERVICES setup_services{
    [](qx3_staff*) {},
    [](const qx3_club*) { return false; },
};

namespace {

constexpr const char* kSource = "Setup.cpp";

SCREEN_MANAGER& sm() { return screen_manager(); }

qx3_nation* well_known_nation(int32_t index) {
    if (index < 0 || index >= database.nation_count || !database.nations) return nullptr;
    return &database.nations[index];
}

}  // namespace

int32_t appoint_human_manager(qx3_staff* manager, qx3_club* club) {
    if (!manager || !club) {
        report_failure(kSource, 60);
        return 0;
    }
    MANAGER_MANAGER& mm = manager_manager_service();
    // 1. The club's manager goes; for a B team without one, the parent's.
    if (club->manager) {
        mm.end_job(club, 3, 0, 1);
    } else if (is_b_team(club)) {
        qx3_club* parent = get_parent_club(club, nullptr, 0);
        if (parent && parent->manager) mm.end_job(parent, 3, 0, 1);
    }
    // 2. A senior national side: the second side's computer manager goes.
    if (is_national_team(club) && !is_second_national_team(club)) {
        qx3_club* second = get_second_national_team(club->nation);
        if (second && second->manager && !is_team_human_controlled(second, 1, 1, nullptr, 0))
            mm.end_job(second, 3, 0, 1);
    }
    // 3. Reputations and loyalty.
    if (qx3_staff_non_player* np = manager->non_player) {
        const int32_t rep = club->reputation;
        np->current_reputation = static_cast<int16_t>(rep / 10 + 3000);
        np->home_reputation = static_cast<int16_t>(rep / 10 + 3000);
        np->world_reputation = static_cast<int16_t>(static_cast<int32_t>(rep * 0.4 + 750));
    }
    manager->loyalty = 20;
    // 4-5. Friendlies forget the club; the appointment.
    if (friendly_manager) friendly_manager->forget_club(club);
    mm.appoint_manager(club, manager);
    // 6. Added before play: the club's entry flag.
    if (!game_started) mm.clear_club_entry_flag(club);
    return 1;
}

int32_t reset_league_selection() {
    if (!database.nations) {
        report_failure(kSource, 90);
        return 0;
    }
    for (int32_t i = 0; i < database.nation_count; ++i) database.nations[i].league_selection = 0;
    leagues_selected = 0;
    foreground_leagues = 0;
    default_nation = nullptr;
    int32_t index = -1;
    switch (get_language()) {
        case 0: case 1: index = well_known::ENGLAND; break;
        case 2: index = well_known::FRANCE; break;
        case 3: index = well_known::GERMANY; break;
        case 4: index = well_known::ITALY; break;
        case 5: index = well_known::SPAIN; break;
        case 6: index = well_known::DENMARK; break;
        case 7: index = well_known::HOLLAND; break;
        case 8: index = well_known::NORWAY; break;
        case 9: index = well_known::PORTUGAL; break;
        case 10: index = well_known::SWEDEN; break;
        default: break;
    }
    qx3_nation* home = well_known_nation(index);
    if (!home) {
        report_failure(kSource, 112);
        return 0;
    }
    home->league_selection = 2;
    leagues_selected = 1;
    foreground_leagues = 1;
    default_nation = home;
    return 1;
}

int32_t prepare_human_managers() {
    int32_t waiting = 0;
    for (int i = 0; i < DB_HUMAN_MANAGERS; ++i) {
        qx3_staff* m = get_human_manager_slot(i);
        if (!m || m->classification != 1) continue;
        const char* password = human_manager ? human_manager->get_password(m) : nullptr;
        if ((password && password[0]) || network_host) {
            if (human_manager && human_manager->is_on_holiday(m)) ++waiting;
            else if (human_manager) human_manager->set_not_playing(m, 1);
            continue;
        }
        MANAGER_VIEW& v = sm().current_view();
        if (v.manager) {
            sm().add_manager_view(on_player_joined, on_player_left, m);
        } else {
            v.manager = m;
            sm().joined_callback = on_player_joined;
            sm().left_callback = on_player_left;
        }
    }
    const int32_t not_playing = human_manager ? human_manager->not_playing_count() : 0;
    return not_playing > 0 || waiting > 0 ? 1 : 0;
}

int32_t open_network_game(int32_t mode, const char* name) {
    if (!name) {
        report_failure(kSource, 150);
        return 0;
    }
    char text[200];
    lang_sprintf(text, mode == 0 ? "Creating network game ..." : "Joining network game ...");
    sm().show_progress(text, -1, 0, -1);
    sm().hosting = mode == 0 ? 1 : 0;
    allocate_sent_screens(mode == 0 ? DISPLAY_SLOTS : 1);
    if (sm().network && sm().network->open_game(mode, name)) return 0;
    if (!comp_table.empty()) destroy_game_data(0);
    char label[100], message[300];
    lang_sprintf(label, mode == 0 ? "Unable To Create" : "Unable To Join");
    lang_sprintf(message,
                 mode == 0 ? "The network game \"<%s - network game name>\" could not be created."
                           : "The network game \"<%s - network game name>\" could not be joined.",
                 name);
    open_message_screen(get_game_title(), label, message, 0, get_dialog_colour(1), get_dialog_colour(0), 0);
    return ANSWER_REDRAW;
}

void on_player_joined(int32_t network_id) {
    // The screen manager names the joining display by its network id.
    int32_t display = sm().find_network_slot(network_id);
    if (display < 0) display = sm().current_slot;
    const int32_t pending = human_manager ? human_manager->not_playing_count() + human_manager->on_holiday_count() : 0;
    if (pending > 0) {
        open_manager_status_screen();
        return;
    }
    if (game_started) {
        open_club_screen(nullptr, 0, 0, 0, 0);
        start_adding_human_manager();
        return;
    }
    qx3_staff* managers[VIEWS_PER_SLOT] = {};
    int16_t count = 0;
    sm().get_display_managers(managers, &count, display);
    if (!sm().current_view().manager || count != 1) {
        start_adding_human_manager();
        return;
    }
    open_manager_status_screen();
    if (!restored_game) start_adding_human_manager();
}

void on_player_left(int32_t) {
    qx3_staff* m = sm().current_view().manager;
    if (m) {
        if (m->classification == 0 || m->classification == 5) m->classification = 0;
        else if (human_manager && !human_manager->is_on_holiday(m)) human_manager->set_on_holiday(m, 1);
    }
    setup_services.finish_watched_match(m);
}

qx3_staff* find_free_human_manager_slot() {
    if (!database.staff) {
        report_failure(kSource, 210);
        return nullptr;
    }
    for (int i = 0; i < DB_HUMAN_MANAGERS; ++i) {
        qx3_staff* m = get_human_manager_slot(i);
        if (m && m->classification == 0) return m;
    }
    return nullptr;
}

int32_t count_human_managers(int only_continued) {
    if (!database.staff) {
        report_failure(kSource, 222);
        return 0;
    }
    int32_t n = 0;
    for (int i = 0; i < DB_HUMAN_MANAGERS; ++i) {
        qx3_staff* m = get_human_manager_slot(i);
        if (!m || m->classification != 1) continue;
        if (only_continued && !sm().has_manager_continued(m)) continue;
        ++n;
    }
    return n;
}

int32_t is_current_manager_being_created() {
    const qx3_staff* m = sm().current_view().manager;
    return m && m->classification == 5 ? 1 : 0;
}

int is_save_game_file(const char* path) {
    if (!path) {
        report_failure(kSource, 240);
        return 2;
    }
    return zget_kind(path) == 22 ? 1 : 2;
}

char* quick_start_folder() {
    static char folder[260] = {};
    std::snprintf(folder, sizeof folder, "%s", make_data_path("QX3_QSTART", ""));
    return folder;
}

char* saved_games_folder() {
    static char none[260] = {};
    return game_config ? game_config->saved_games_folder : none;
}

int is_quick_start_file(const char* path) {
    if (!path) {
        report_failure(kSource, 248);
        return 2;
    }
    return zget_kind(path) == 23 ? 1 : 2;
}

int compare_nationality_names(const void* a, const void* b) {
    const qx3_nation* x = *static_cast<qx3_nation* const*>(a);
    const qx3_nation* y = *static_cast<qx3_nation* const*>(b);
    if (!x) return 1;
    if (!y) return -1;
    return compare_text(x->nationality_name, y->nationality_name, 1, 0);
}

const char* get_game_title() {
    static char title[100];
    lang_sprintf(title, "Quixmoor 2000/01");
    return title;
}

uint16_t get_dialog_colour(int32_t highlight) { return highlight ? colour_blue : colour_light_grey; }

void add_setup_title(const char* title) {
    DISPLAY* d = sm().current_display();
    if (!d) return;
    d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, 0, 0, 0, 12, 7, colour_text, title, 0, 0, 0, -1);
    build_menubar(4);
}

void add_setup_heading(const char* heading) {
    DISPLAY* d = sm().current_display();
    if (!d) return;
    d->add_item(GUIO_TEXT, 100, 80, 790, 125, 0, 0, 0, 0, 0, 12, 6, colour_text, heading, 0, 0, 0, -1);
}
