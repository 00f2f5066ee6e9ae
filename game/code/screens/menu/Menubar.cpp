// The menu bar: its records, its three faces and the pull-downs.
#include "menubar.h"
#include "menubar_internal.h"

#include "Clock.h"
#include "Database.h"
#include "Database_clubs.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "Date.h"
#include "Setup_screens.h"
#include "adjectives.h"
#include "comp.h"
#include "errors.h"
#include "game.h"
#include "game_config.h"
#include "game_settings.h"
#include "game_state.h"
#include "graphics.h"
#include "human_manager.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "match_day.h"
#include "national_teams.h"
#include "news.h"
#include "os.h"
#include "player_ratings.h"
#include "scrman.h"
#include "startup.h"
#include "utils.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr const char* kSource = "Menubar.cpp";
}

MENUBAR_RECORD menubar_records[MENUBAR_RECORDS];
int64_t menubar_last_build_ms = 0;

MENUBAR_RECORD* get_menubar_record(const qx3_staff* staff) {
    if (!staff) staff = screen_manager().current_view().manager;
    if (!staff || !database.staff || database.staff_count < MENUBAR_RECORDS) return nullptr;
    const intptr_t index = staff - database.staff;
    const intptr_t slot = index - database.staff_count + MENUBAR_RECORDS;
    if (index < 0 || index >= database.staff_count || slot < 0 || slot >= MENUBAR_RECORDS) return nullptr;
    return &menubar_records[slot];
}

void note_menubar_entry(const qx3_staff* manager, MATCH_DAY_ENTRY* entry, qx3_club* club) {
    MENUBAR_RECORD* r = get_menubar_record(manager);
    if (!manager || !r) return;
    r->shown_match = entry;
    r->own_club = entry ? club : nullptr;
    if (!entry) r->match_view_open = 0;
}

// ---- What the bar reads of the game --------------------------------------------------

namespace menubar_detail {

qx3_staff* bar_manager() {
    qx3_staff* m = screen_manager().current_view().manager;
    return m && is_human_manager_staff(m) ? m : nullptr;
}

bool game_exists() { return game_started || is_setup_game_ready(); }
bool on_host_screen() { return screen_manager().current_view().network_id == 0; }
bool network_game() { return screen_manager().network != nullptr; }
bool main_screen_anywhere() { return screen_manager().count_main_screens() > 0; }
bool own_main_screen() { return screen_manager().current_view().main_screen_count > 0; }
bool being_created() { return is_current_manager_being_created() != 0; }
bool on_holiday(const qx3_staff* m) { return m && human_manager && human_manager->is_on_holiday(m); }

int64_t now_ms() {
    return menubar_services.clock_ms ? menubar_services.clock_ms() : menubar_services_defaults.clock_ms();
}
int32_t now_seconds() {
    return menubar_services.clock_seconds ? menubar_services.clock_seconds()
                                          : menubar_services_defaults.clock_seconds();
}
bool flashing_text() { return !game_config || game_config->has_option(OPT_FLASHING_ON); }
bool glyph_arrows() { return game_config && game_config->has_option(OPT_FONTS_FUTURISTIC); }

bool add_manager_offered() {
    if (!game_exists() || !database.staff || !find_free_human_manager_slot() || being_created()) return false;
    return !human_manager || human_manager->not_playing_count() == 0;
}

bool has_chat_name(const qx3_staff* m) { return m && (m->first_name || m->second_name); }

// The match shown to some manager by the running match day, while it is
// not over.
MATCH_DAY_ENTRY* running_shown_match() {
    if (!match_day || !match_day_running) return nullptr;
    MATCH_DAY_ENTRY* e = match_day->featured_entry;
    if (!e || e->last_result == 2 || e->last_result == 8) return nullptr;
    return e;
}

int continue_rule(const MENUBAR_RECORD& r, qx3_staff* m) {
    if (running_shown_match() && !r.shown_match) return 3;
    SCREEN_MANAGER& sm = screen_manager();
    if (being_created() || (sm.is_main_screen() && !sm.has_end_of_cycle_callback()) || r.continue_disabled) return 2;
    if (m && sm.has_manager_continued(m)) return 4;  // "Waiting\nFor Players"
    return 1;
}

void bar_date_text(const MENUBAR_RECORD& r, char* out, int size) {
    if (r.blink_phase == 1 && match_day && matches_running) {
        const int32_t total = static_cast<int32_t>(match_day->entries.size());
        const int32_t done = match_day->played_count;
        const int32_t percent = total ? done * 100 / total : 0;
        if (percent < 100) {
            lang_sprintf(out, size, "Updating\n<%d - percentage>%%", percent);
            return;
        }
    }
    if ((r.blink_phase == 1 || !flashing_text()) && r.shown_match) {
        const FIXTURE& f = r.shown_match->copy;
        const qx3_club* home = f.home;
        const qx3_club* away = f.away;
        if (home && away) {
            lang_sprintf(out, size, "{}<%s - home team>{} v\n{}<%s - away team>{}", home->short_name_gender,
                         home->short_name_gender, away->short_name_gender, away->short_name_gender, home->short_name,
                         away->short_name);
            return;
        }
    }
    char date[1000];
    if (!current_date.format_weekday_numeric(date, sizeof date, time_of_day)) date[0] = 0;
    std::snprintf(out, static_cast<size_t>(size), "%s", date);
}

NOTICE notice_rule(const MENUBAR_RECORD& r, qx3_staff* m) {
    NOTICE n;
    const bool match_bar = r.mode == 3;
    if (!own_main_screen() && m && NEWS::has_news_needing_attention(m, 0) && !match_bar) {
        n.kind = 1;
        lang_sprintf(n.text, sizeof n.text, "You Have\nNews");
        n.command = MENU_NEWS;
        return n;
    }
    if (chat_message_waiting(m) && !match_bar) {
        n.kind = 2;
        lang_sprintf(n.text, sizeof n.text, "Chat\nMessage");
        n.command = MENU_CHAT;
        return n;
    }
    const int32_t continued = count_human_managers(1);
    if (!own_main_screen() && continued > 0 && !match_bar) {
        n.kind = 3;
        n.waiting = continued;
        n.total = count_human_managers(0);
        if (n.total == 2)
            lang_sprintf(n.text, sizeof n.text, "Player\nWaiting");
        else
            lang_sprintf(n.text, sizeof n.text, "<%d - waiting>/<%d - total> Players\nWaiting", n.waiting, n.total);
        n.command = MENU_MANAGER_STATUS;
        return n;
    }
    return n;
}

}  // namespace menubar_detail

using namespace menubar_detail;

// The manager chat is not built yet: no message waits.
bool chat_message_waiting(const qx3_staff*) { return false; }

// ---- Building -------------------------------------------------------------------------

namespace {

constexpr int32_t BUTTON_FLAGS = GUIO_CLICKABLE;
constexpr int32_t STYLE_BUTTON = 0x1021, STYLE_CAPTION = 0x1061, STYLE_ENTRY = 16, STYLE_SEPARATOR = 0x1000010;

struct BAR {
    DISPLAY* d;
    int16_t column;
    int16_t pair;
    int32_t row = 0;
};

int16_t add_caption(BAR& b, const char* text, int32_t text_flags = 12, int16_t font = 1) {
    return b.d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, b.row++, STYLE_CAPTION, colour_navy, colour_navy, text_flags, font,
                         colour_text, text, 0, 0, 0, b.column);
}

int16_t add_button(BAR& b, const char* text, int32_t command, bool enabled, ITEM_DATA data = 0) {
    if (!enabled)
        return b.d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, b.row++, STYLE_BUTTON, colour_grey, colour_grey, 44, 1,
                             colour_text, text, 0, 0, 0, b.column);
    return b.d->add_item(BUTTON_FLAGS, 0, 0, 0, 0, 0, b.row++, STYLE_BUTTON, colour_grey, colour_grey, 12, 1,
                         colour_text, text, 0, command, data, b.column);
}

// A button that opens the pull-down area added right after it.
int16_t add_pull_down(BAR& b, const char* text, uint16_t colour, int16_t* area) {
    const int16_t item = b.d->add_item(GUIO_CLICKABLE | GUIO_NO_POPUP_ARROW, 0, 0, 0, 0, 0, b.row++, STYLE_BUTTON,
                                       colour_grey, colour_grey, 12, 1, colour, text, 0, 0, 0, b.column);
    *area = b.d->add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, 48, colour_navy, item);
    return item;
}

void add_arrows(BAR& b) {
    const bool glyphs = glyph_arrows();
    const char* back = glyphs ? "(" : "<<<";
    const char* forward = glyphs ? ")" : ">>>";
    const int16_t font = glyphs ? 0 : 1;
    const uint16_t colour = glyphs ? colour_text : colour_yellow;
    b.d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, b.row, STYLE_BUTTON, colour_grey, colour_grey, 12, font, colour, back,
                  0, ANSWER_BACK, 0, b.pair);
    b.d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 1, b.row, STYLE_BUTTON, colour_grey, colour_grey, 12, font, colour,
                  forward, 0, ANSWER_FORWARD, 0, b.pair);
    ++b.row;
}

}  // namespace

int16_t add_menu_entry(int16_t area, const char* text, int32_t command, ITEM_DATA data, bool enabled,
                       uint16_t colour) {
    DISPLAY* d = screen_manager().current_display();
    if (!enabled)
        return d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, STYLE_ENTRY, colour_navy, colour_navy, 33, 1, colour_text, text,
                           0, 0, 0, area);
    return d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, STYLE_ENTRY, colour_navy, colour_navy, 1, 1,
                       colour ? colour : colour_text, text, 0, command, data, area);
}

// A heading entry of a pull-down with a pull-down of its own; its area.
int16_t add_sub_menu(int16_t area, const char* text) {
    SCREEN_MANAGER& sm = screen_manager();
    const int16_t heading = sm.add_standard_button_item(area, text, 0, 0);
    DISPLAY* d = sm.current_display();
    if (d->valid_item(heading)) {
        d->items[heading].style = STYLE_ENTRY;
        d->items[heading].flags |= GUIO_NO_POPUP_ARROW;
    }
    return sm.add_empty_area(heading);
}

void add_menu_separator(int16_t area) {
    DISPLAY* d = screen_manager().current_display();
    d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, STYLE_SEPARATOR, colour_navy, colour_navy, 12, 1, colour_text, "", 0, 0,
                0, area);
}

void add_continent_menu_entries(int16_t area, int32_t command, const qx3_continent* selected) {
    std::vector<qx3_continent*> list;
    for (int32_t i = 0; i < database.continent_count; ++i) list.push_back(&database.continents[i]);
    std::stable_sort(list.begin(), list.end(), [](const qx3_continent* a, const qx3_continent* b) {
        return compare_text(a->name, b->name, 1, 0) < 0;
    });
    DISPLAY* d = screen_manager().current_display();
    for (qx3_continent* c : list) {
        const int16_t item = add_menu_entry(area, c->name, command, SCREEN_MANAGER::to_param(c), true, 0);
        if (selected && c == selected && d->valid_item(item)) d->items[item].flags |= GUIO_TICK;
    }
}

namespace {

// Nations under the two page headings when the pages count is 2 or more.
struct PAGED_MENU {
    int16_t area;
    int page = -1;
    int16_t page_area = -1;
    int16_t area_for(const qx3_nation* nation) {
        if (KEY_NATION_PAGES::get_page_count() < 2) return area;
        const int p = KEY_NATION_PAGES::is_on_second_page(nation) ? 1 : 0;
        if (p != page) {
            page = p;
            char title[100];
            KEY_NATION_PAGES::get_page_title(p, title, sizeof title);
            page_area = add_sub_menu(area, title);
        }
        return page_area;
    }
};

}  // namespace

void add_key_nation_menu_entries(int16_t area, int32_t command, const qx3_nation* selected) {
    const int* order = sort_key_nations(0);
    PAGED_MENU paged{area};
    DISPLAY* d = screen_manager().current_display();
    for (int k = 0; k < KEY_NATION_ENTRIES; ++k) {
        const int e = order[k];
        qx3_nation* n = key_nation_table[e].nation;
        if (!n || n->league_selection == 0) continue;
        const int16_t into = paged.area_for(n);
        const int16_t item = add_menu_entry(into, n->name, command, SCREEN_MANAGER::to_param(n), true, 0);
        if (selected && n == selected && d->valid_item(item)) d->items[item].flags |= GUIO_TICK;
    }
}

namespace {

qx3_club* manager_national_side(const qx3_staff* m) { return m ? m->nation_contracted : nullptr; }
qx3_club* manager_club(const qx3_staff* m) { return m ? m->club_contracted : nullptr; }

void add_manager_pull_down(BAR& b, qx3_staff* m, const MENUBAR_RECORD* r) {
    char name[200] = {};
    database.get_staff_name(m, name, sizeof name, 1);
    split_text_in_two(name, 1, 1);
    int16_t area = -1;
    add_pull_down(b, name, colour_yellow, &area);
    const bool response_free = !own_main_screen() && !(r && r->shown_match);
    char text[300];
    if (qx3_club* side = manager_national_side(m); side && !is_second_national_team(side)) {
        const qx3_nation* nation = side->nation;
        const char* nation_name = nation ? nation->name : side->name;
        const int8_t gender = nation ? nation->name_gender : side->name_gender;
        lang_sprintf(text, sizeof text, "{}<%s - nation name>{} Squad", gender, gender, nation_name);
        add_menu_entry(area, text, LINK_KIND_CLUB, SCREEN_MANAGER::to_param(side), true, 0);
        if (has_reserve_squad(side)) {
            lang_sprintf(text, sizeof text, "{}<%s - nation name>{} 'B' Squad", gender, gender, nation_name);
            add_menu_entry(area, text, LINK_KIND_CLUB_RESERVES, SCREEN_MANAGER::to_param(side), true, 0);
        }
        const bool u23 = national_teams && nation && national_teams->is_under_23_nation(nation->id);
        if (u23)
            lang_sprintf(text, sizeof text, "{}<%s - nation name>{} U23 Squad", gender, gender, nation_name);
        else
            lang_sprintf(text, sizeof text, "{}<%s - nation name>{} U21 Squad", gender, gender, nation_name);
        add_menu_entry(area, text, LINK_KIND_CLUB,
                       SCREEN_MANAGER::to_param(nation ? get_second_national_team(nation) : nullptr), true, 0);
        const bool all = human_manager && human_manager->controls_all_national_teams(m);
        lang_sprintf(text, sizeof text, all ? "Control Senior Team Only" : "Control All Teams");
        add_menu_entry(area, text, MENU_CONTROL_ALL_TEAMS, 0, true, 0);
        lang_sprintf(text, sizeof text, "FA Confidence");
        add_menu_entry(area, text, MENU_FA_CONFIDENCE, 0, true, 0);
        lang_sprintf(text, sizeof text, "Resign from Nation");
        add_menu_entry(area, text, MENU_RESIGN_NATION, 0, response_free, 0);
        add_menu_separator(area);
    }
    if (qx3_club* club = manager_club(m)) {
        lang_sprintf(text, sizeof text, "{}<%s - club name>{} Squad", club->short_name_gender, club->short_name_gender, club->short_name);
        add_menu_entry(area, text, LINK_KIND_CLUB, SCREEN_MANAGER::to_param(club), true, 0);
        if (has_reserve_squad(club)) {
            lang_sprintf(text, sizeof text, "{}<%s - club name>{} Reserves", club->short_name_gender,
                         club->short_name_gender, club->short_name);
            add_menu_entry(area, text, LINK_KIND_CLUB_RESERVES, SCREEN_MANAGER::to_param(club), true, 0);
            const bool reserves = human_manager && human_manager->controls_reserve_team(m);
            lang_sprintf(text, sizeof text, reserves ? "Control Senior Team Only" : "Control Reserve Team");
            add_menu_entry(area, text, MENU_CONTROL_RESERVES, 0, true, 0);
        }
        if (qx3_club* senior = get_parent_club(club, nullptr, 1)) {
            lang_sprintf(text, sizeof text, "{}<%s - club name>{} Squad", senior->short_name_gender,
                         senior->short_name_gender, senior->short_name);
            add_menu_entry(area, text, LINK_KIND_CLUB, SCREEN_MANAGER::to_param(senior), true, 0);
        }
        lang_sprintf(text, sizeof text, "Board Confidence");
        add_menu_entry(area, text, MENU_BOARD_CONFIDENCE, 0, true, 0);
        lang_sprintf(text, sizeof text, "Resign from Club");
        add_menu_entry(area, text, MENU_RESIGN_CLUB, 0, response_free, 0);
        add_menu_separator(area);
    }
    struct COMMON {
        const char* text;
        int32_t command;
    };
    static const COMMON common[] = {
        {"News", MENU_NEWS},
        {"Player & Staff Search", MENU_PLAYER_SEARCH},
        {"Manager Stats", MENU_MANAGER_STATS},
        {"Job Information", MENU_JOB_INFORMATION},
        {"Transfers", MENU_TRANSFERS},
        {"History<%s - COMMENT - manager history screen>", MENU_HISTORY},
    };
    for (const COMMON& c : common) {
        lang_sprintf(text, sizeof text, c.text, "");
        add_menu_entry(area, text, c.command, 0, true, 0);
    }
    if (!on_holiday(m)) {
        lang_sprintf(text, sizeof text, "Go on Holiday");
        add_menu_entry(area, text, MENU_GO_ON_HOLIDAY, 0, response_free, 0);
    }
    if (count_human_managers(0) >= 2) {
        lang_sprintf(text, sizeof text, "Send Abuse To");
        const int16_t abuse = add_sub_menu(area, text);
        for (int32_t i = database.staff_count - 1; i >= database.staff_count - MENUBAR_RECORDS && i >= 0; --i) {
            qx3_staff* other = &database.staff[i];
            if (other == m || other->classification != 1) continue;
            char other_name[200] = {};
            database.get_staff_name(other, other_name, sizeof other_name, 1);
            add_menu_entry(abuse, other_name, MENU_SEND_ABUSE, SCREEN_MANAGER::to_param(other), true, 0);
        }
        lang_sprintf(text, sizeof text, "All<%s - COMMENT - send abuse to all>", "");
        add_menu_entry(abuse, text, MENU_SEND_ABUSE, 0, true, 0);
    }
    add_menu_separator(area);
    lang_sprintf(text, sizeof text, "Retire");
    add_menu_entry(area, text, MENU_RETIRE, 0, response_free, 0);

    // The click anywhere: back from holiday, or stop the countdown.
    SCREEN_MANAGER& sm = screen_manager();
    int16_t any = -1;
    if (on_holiday(m) && sm.count_waiting_views() <= 1)
        any = b.d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, "", 0, MENU_RETURN_FROM_HOLIDAY, 0, -1);
    else if (!on_holiday(m) && r && r->countdown_running == 1)
        any = b.d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, "", 0, MENU_STOP_COUNTDOWN, 0, -1);
    sm.set_left_click_item(any);
}

void add_competitions_pull_down(BAR& b) {
    char text[200];
    lang_sprintf(text, sizeof text, "Competitions");
    int16_t area = -1;
    add_pull_down(b, text, colour_text, &area);
    KEY_NATION_PAGES::setup();
    const int* order = sort_key_nations(0);
    PAGED_MENU paged{area};
    for (int k = 0; k < KEY_NATION_ENTRIES; ++k) {
        const int e = order[k];
        KEY_NATION& entry = key_nation_table[e];
        if (entry.comps.empty()) continue;
        int16_t into = area;
        if (e == 0)
            lang_sprintf(text, sizeof text, "World Cup");
        else if (e == 1)
            lang_sprintf(text, sizeof text, "International<%s - COMMENT - international competitions>", "");
        else if (e == 2)
            lang_sprintf(text, sizeof text, "Worldwide Club<%s - COMMENT - world club competitions>", "");
        else if (entry.region)
            get_continent_adjective(entry.region, text, 100, 20);
        else if (entry.nation) {
            if (entry.nation->league_selection == 0) continue;
            into = paged.area_for(entry.nation);
            std::snprintf(text, sizeof text, "%s", entry.nation->name);
        } else {
            report_failure(kSource, __LINE__);
            continue;
        }
        const int16_t comps = add_sub_menu(into, text);
        for (COMP* c : entry.comps)
            if (c && c->record)
                add_menu_entry(comps, c->record->short_name, LINK_KIND_COMPETITION, SCREEN_MANAGER::to_param(c->record),
                               true, 0);
        // The award manager is not built: no nation has an award set, and
        // the general sets give no first award (data 0).
        if (e == 0 || e == 1) {
            add_menu_separator(comps);
            lang_sprintf(text, sizeof text, "Awards");
            add_menu_entry(comps, text, LINK_KIND_AWARD, 0, true, 0);
            lang_sprintf(text, sizeof text, "FIFA Rankings");
            add_menu_entry(comps, text, MENU_FIFA_RANKINGS, 0, true, 0);
        } else if (e == 3) {
            add_menu_separator(comps);
            lang_sprintf(text, sizeof text, "Awards");
            add_menu_entry(comps, text, LINK_KIND_AWARD, 0, true, 0);
            lang_sprintf(text, sizeof text, "UEFA Coefficients");
            add_menu_entry(comps, text, MENU_UEFA_COEFFICIENTS, 0, true, 0);
        }
    }
}

void add_nations_pull_down(BAR& b) {
    char text[200];
    lang_sprintf(text, sizeof text, "Nations\n& Clubs");
    int16_t area = -1;
    add_pull_down(b, text, colour_text, &area);
    struct ENTRY {
        const char* text;
        int32_t command;
        bool nations;
    };
    static const ENTRY entries[] = {
        {"Nations", MENU_NATIONS, false},
        {"Under-21s", MENU_UNDER_21S, false},
        {"Major Clubs", MENU_MAJOR_CLUBS, false},
        {"League", MENU_LEAGUE, true},
        {"Non-League", MENU_NON_LEAGUE, true},
        {"Other<%s - COMMENT - other clubs>", MENU_OTHER_CLUBS, false},
    };
    for (const ENTRY& e : entries) {
        lang_sprintf(text, sizeof text, e.text, "");
        const int16_t sub = add_sub_menu(area, text);
        if (e.nations)
            add_key_nation_menu_entries(sub, e.command, nullptr);
        else
            add_continent_menu_entries(sub, e.command, nullptr);
    }
}

void add_find_pull_down(BAR& b) {
    char text[200];
    lang_sprintf(text, sizeof text, "Find");
    int16_t area = -1;
    add_pull_down(b, text, colour_text, &area);
    static const char* const kinds[] = {"Nation", "Club", "Non-Player", "Player<%s - COMMENT - find player>"};
    for (int k = 0; k < 4; ++k) {
        lang_sprintf(text, sizeof text, kinds[k], "");
        add_menu_entry(area, text, MENU_FIND, k + 1, true, 0);
    }
    const char* history = make_data_path("QX3_HISTORY", "");
    const int32_t language = game_config ? game_config->language : 0;
    if (history && directory_exists(history) && (language == 0 || language == 1) && on_host_screen()) {
        add_menu_separator(area);
        lang_sprintf(text, sizeof text, "Written History");
        add_menu_entry(area, text, MENU_WRITTEN_HISTORY, 0, true, 0);
    }
}

void add_game_options_pull_down(BAR& b, qx3_staff* m) {
    char text[200];
    lang_sprintf(text, sizeof text, "Game\nOptions");
    int16_t area = -1;
    add_pull_down(b, text, colour_text, &area);
    const bool host = on_host_screen();
    struct ENTRY {
        const char* text;
        int32_t command;
        bool shown;
        bool enabled;
    };
    const ENTRY entries[] = {
        {"Save Game", MENU_SAVE_GAME, true, host && !being_created() && !main_screen_anywhere()},
        {"Add Manager<%s - COMMENT - single line>", MENU_ADD_MANAGER, true, add_manager_offered()},
        {"Manager Status", MENU_MANAGER_STATUS, true, true},
        {"Chat", MENU_CHAT, network_game() && has_chat_name(m), true},
        {"Game Settings", MENU_GAME_SETTINGS, true, true},
        {"Selected Leagues", MENU_SELECTED_LEAGUES, true, true},
        {"Hall of Fame", MENU_HALL_OF_FAME, true, true},
        {"Game Credits", MENU_CREDITS, true, true},
        {"Web Sites", MENU_WEB_SITES, true, true},
        {"Restart Game<%s - COMMENT - single line>", MENU_RESTART_GAME, true, host && !main_screen_anywhere()},
        {"Exit Network Game", MENU_EXIT_GAME, !host, !own_main_screen()},
        {"Exit Game<%s - COMMENT - single line>", MENU_EXIT_GAME, host, !main_screen_anywhere()},
    };
    for (const ENTRY& e : entries) {
        if (!e.shown) continue;
        lang_sprintf(text, sizeof text, e.text, "");
        add_menu_entry(area, text, e.command, 0, e.enabled, 0);
    }
}

void build_setup_bar(BAR& b, qx3_staff* m, MENUBAR_RECORD* r, int32_t continue_disabled) {
    char text[200];
    lang_sprintf(text, sizeof text, "Version\n<%s - version>", get_version_text());
    add_caption(b, text);
    add_arrows(b);
    lang_sprintf(text, sizeof text, "Add\nManager");
    add_button(b, text, MENU_ADD_MANAGER, add_manager_offered());
    if (network_game() && has_chat_name(m)) {
        lang_sprintf(text, sizeof text, "Chat");
        add_button(b, text, MENU_CHAT, true);
    }
    lang_sprintf(text, sizeof text, "Restart\nGame");
    add_button(b, text, MENU_RESTART_GAME, on_host_screen() && !main_screen_anywhere());
    lang_sprintf(text, sizeof text, "Exit\nGame");
    add_button(b, text, MENU_EXIT_GAME, !main_screen_anywhere());
    if (r) {
        r->mode = 1;
        r->continue_disabled = continue_disabled;
    }
}

void add_continue_button(BAR& b, qx3_staff* m, MENUBAR_RECORD& r) {
    SCREEN_MANAGER& sm = screen_manager();
    MANAGER_VIEW& v = sm.current_view();
    char text[100];
    const int rule = continue_rule(r, m);
    const uint8_t previous = r.continue_state;
    if (rule == 3) {
        lang_sprintf(text, sizeof text, "Latest\nScores");
        r.continue_item = add_button(b, text, MENU_LATEST_SCORES, true);
        r.continue_state = 3;
        v.countdown_start = -1;
        return;
    }
    if (rule == 2) {
        lang_sprintf(text, sizeof text, "Continue\nGame");
        r.continue_item = add_button(b, text, 0, false);
        r.continue_state = 2;
        v.countdown_start = -1;
        return;
    }
    if (rule == 4) {
        lang_sprintf(text, sizeof text, "Waiting\nFor Players");
        r.continue_item = add_button(b, text, MENU_CONTINUE, true);
        if (b.d->valid_item(r.continue_item)) b.d->items[r.continue_item].style = STYLE_CAPTION;
        r.continue_state = 1;
        v.countdown_start = -1;
        return;
    }
    lang_sprintf(text, sizeof text, "Continue\nGame");
    r.continue_state = 1;
    if (previous == 3) v.countdown_start = now_seconds();
    if (network_game() && v.countdown_start != -1 && !r.shown_match && !on_holiday(m)) {
        const int32_t elapsed = now_seconds() - v.countdown_start;
        r.countdown_shown = elapsed;
        if (elapsed < 5) {
            std::snprintf(text, sizeof text, "%d", 5 - elapsed);
            r.continue_item = b.d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, b.row++, STYLE_BUTTON, colour_grey,
                                            colour_grey, 12, 4, colour_red, text, 0, MENU_CONTINUE, 0, b.column);
            r.countdown_running = 1;
            sm.clear_left_click();
            return;
        }
    }
    r.continue_item = add_button(b, text, MENU_CONTINUE, true);
}

void build_game_bar(BAR& b, qx3_staff* m, MENUBAR_RECORD& r, int32_t continue_disabled) {
    char text[300];
    r.continue_disabled = continue_disabled;
    bar_date_text(r, text, sizeof text);
    r.date_item = add_caption(b, text);
    std::snprintf(r.date_text, sizeof r.date_text, "%s", text);
    add_arrows(b);
    add_continue_button(b, m, r);
    if (count_human_managers(0) >= 1 && m && !being_created()) {
        add_manager_pull_down(b, m, &r);
    } else {
        lang_sprintf(text, sizeof text, "Manager\nOptions");
        add_caption(b, text, 44);
    }
    add_competitions_pull_down(b);
    add_nations_pull_down(b);
    add_find_pull_down(b);
    add_change_player_menu(b.column, &b.row, r.shown_match ? 0 : 1);
    add_game_options_pull_down(b, m);
    r.mode = 2;
}

void build_match_bar(BAR& b, MENUBAR_RECORD& r, int32_t continue_disabled) {
    char text[200];
    int32_t minute = 0;
    if (r.shown_match && r.shown_match->stats) minute = r.shown_match->stats->i16(match_stats_layout::last_minute);
    std::snprintf(text, sizeof text, "%d", minute);
    add_caption(b, text, 12, 5);
    add_arrows(b);
    lang_sprintf(text, sizeof text, "Paused");
    add_caption(b, text);
    for (int side = 0; side < 2; ++side) {
        const qx3_club* team = nullptr;
        if (r.shown_match) team = side == 0 ? r.shown_match->copy.home : r.shown_match->copy.away;
        lang_sprintf(text, sizeof text, "{}<%s - team>{}\nTactics", team ? team->short_name_gender : 0,
                     team ? team->short_name_gender : 0, team ? team->short_name : "");
        add_caption(b, text, 44);
    }
    lang_sprintf(text, sizeof text, "Commentary\nSpeed");
    add_caption(b, text, 44);
    r.mode = 3;
    r.continue_disabled = continue_disabled;
}

void add_notice_button(DISPLAY* d, qx3_staff* m, MENUBAR_RECORD& r) {
    const NOTICE n = notice_rule(r, m);
    const int32_t flags = flashing_text() ? (GUIO_CLICKABLE | GUIO_ALTERNATING) : GUIO_CLICKABLE;
    const uint16_t colour = n.kind == 3 ? colour_text : colour_red;
    r.notice_item = d->add_item(flags, 10, 550, 80, 590, 0, 0, 1, colour_grey, colour_grey, 12, 1, colour, n.text, 0,
                                n.command, 0, -1);
    r.notice_kind = static_cast<uint8_t>(n.kind);
    r.waiting_count = n.kind == 3 ? n.waiting : 0;
    r.total_count = n.kind == 3 ? n.total : 0;
}

}  // namespace

int add_change_player_menu(int16_t column_area, int32_t* row, int allow_continued) {
    SCREEN_MANAGER& sm = screen_manager();
    qx3_staff* managers[VIEWS_PER_SLOT] = {};
    int16_t count = 0;
    sm.get_display_managers(managers, &count, sm.current_slot);
    if (count < 2 || being_created()) return 1;
    DISPLAY* d = sm.current_display();
    char text[300];
    lang_sprintf(text, sizeof text, "Change\nPlayer");
    const int16_t button = d->add_item(GUIO_CLICKABLE | GUIO_NO_POPUP_ARROW, 0, 0, 0, 0, 0, row ? (*row)++ : 0,
                                       STYLE_BUTTON, colour_grey, colour_grey, 12, 1, colour_yellow, text, 0, 0, 0,
                                       column_area);
    const int16_t area = d->add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, 48, colour_navy, button);
    struct NAMED {
        qx3_staff* who;
        char name[200];
    };
    std::vector<NAMED> list;
    for (int i = 0; i < count; ++i) {
        if (!managers[i]) continue;
        NAMED n{managers[i], {}};
        database.get_staff_name(managers[i], n.name, sizeof n.name, 1);
        list.push_back(n);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const NAMED& a, const NAMED& b) { return compare_text(a.name, b.name, 1, 0) < 0; });
    qx3_staff* current = sm.current_view().manager;
    for (const NAMED& n : list) {
        const qx3_club* team = n.who->club_contracted ? n.who->club_contracted : n.who->nation_contracted;
        if (team) {
            char club[100] = {};
            get_club_name(team, 0, club, sizeof club, 0, 0);
            lang_sprintf(text, sizeof text, "<%s - Player Name> (<%s - Club Name>)", n.name, club);
        } else {
            std::snprintf(text, sizeof text, "%s", n.name);
        }
        const bool greyed = n.who != current && !allow_continued && sm.has_manager_continued(n.who);
        add_menu_entry(area, text, MENU_CHANGE_PLAYER, SCREEN_MANAGER::to_param(n.who), !greyed,
                       n.who == current ? colour_yellow : 0);
    }
    return 1;
}

void build_menubar(int32_t mode, int32_t continue_disabled) {
    SCREEN_MANAGER& sm = screen_manager();
    DISPLAY* d = sm.current_display();
    menubar_last_build_ms = now_ms();
    if (!d || !sm.current_screen()) return;
    // The screen manager opens Game Settings itself when its item is clicked.
    sm.command_hook = on_game_settings_command;
    sm.hook_command = MENU_GAME_SETTINGS;
    sm.hook_replacement = MENU_SETTINGS_CHANGED;

    qx3_staff* m = bar_manager();
    MENUBAR_RECORD* r = m ? get_menubar_record(m) : nullptr;
    int face = 1;
    if (game_exists() && m && r) {
        r->countdown_running = 0;
        face = mode;
        if (mode == 4) {
            face = r->mode;
            if (r->mode == 0 || (sm.at_history_start(1) && sm.at_history_end())) face = 2;
        }
        // A game that exists but does not run yet (a manager being added
        // before the loop starts) keeps the setup bar.
        if (!game_started && face != 1) face = 1;
    }
    d->add_area(0, 0, 89, 599, 1, nullptr, 1, nullptr, 1, colour_navy, -1);
    d->add_item(GUIO_PICTURE, 0, 0, 89, 599, 0, 0, 0, 0, 0, 0, 0, 0, make_data_path("QX3_DATA", "game.mbr"), 0, 0, 0,
                -1);
    BAR b{d, d->add_area(5, 10, 85, 590, 1, nullptr, 13, nullptr, 1, colour_navy, -1), -1};
    static const uint8_t halves[2] = {1, 1};
    b.pair = d->add_area(5, 10, 85, 590, 2, halves, 13, nullptr, 1, colour_navy, -1);
    if (face == 1 || face < 1 || face > 3) {
        build_setup_bar(b, m, r, continue_disabled);
    } else if (face == 2) {
        build_game_bar(b, m, *r, continue_disabled);
    } else {
        build_match_bar(b, *r, continue_disabled);
    }
    if (r && face >= 2) add_notice_button(d, m, *r);
    if (m && on_holiday(m) && human_manager)
        human_manager->set_holiday_clock(static_cast<int32_t>(now_ms()), m);
    if (r && r->next_blink == 0) r->next_blink = static_cast<int32_t>(now_ms() + 1000);
}

void open_credits_screen() {
    char label[100], text[200];
    lang_sprintf(label, sizeof label, "Game Credits");
    lang_sprintf(text, sizeof text, "The game credits are not available in this version of the game.");
    open_message_screen(get_game_title(), label, text, 0, get_dialog_colour(1), get_dialog_colour(0), 0);
}

void open_web_sites_screen() {
    char label[100], text[200];
    lang_sprintf(label, sizeof label, "Web Sites");
    lang_sprintf(text, sizeof text, "The web sites are not available in this version of the game.");
    open_message_screen(get_game_title(), label, text, 0, get_dialog_colour(1), get_dialog_colour(0), 0);
}
