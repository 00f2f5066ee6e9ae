#include "friendly_arrange_screens.h"

#include "Database.h"
#include "Database_names.h"
#include "club_fixture_rows.h"
#include "club_screens.h"
#include "club_subscreen_common.h"
#include "comp.h"
#include "comp_records.h"
#include "errors.h"
#include "file_screens.h"
#include "fix_man.h"
#include "fixture.h"
#include "friendly.h"
#include "game_state.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "menu_screens.h"
#include "menubar.h"
#include "pitch.h"
#include "utils.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

using namespace club_sub;

namespace {

int64_t slot(int s) { return sm().get_parameter(s); }
void set_slot(int s, int64_t v) { sm().set_parameter(s, v); }

void release_dates(void* p) { delete[] static_cast<DATE*>(p); }
void release_fixtures(void* p) { delete static_cast<std::deque<FIXTURE>*>(p); }
void release_settings(void* p) { delete static_cast<TOURNAMENT_SETTINGS*>(p); }

DATE* chosen_dates() { return sm().get_pointer_parameter<DATE>(ARRANGE_SLOT_DATES); }
TOURNAMENT_SETTINGS* settings_of_screen() { return sm().get_pointer_parameter<TOURNAMENT_SETTINGS>(ARRANGE_SLOT_SETTINGS); }

void sort_dates(DATE* dates, int32_t count) {
    std::stable_sort(dates, dates + count, [](const DATE& a, const DATE& b) { return a < b; });
}

uint16_t name_colour(const qx3_club* club) {
    return is_team_human_controlled(club, 0, 1, nullptr, 0) ? colour_yellow : colour_text;
}

// The settings are the arrangement's: freed on Cancel, after the hand-over
// or when the first panel is cancelled. The date screen's slot 9 owns them.
void free_screen_settings() {
    set_slot(ARRANGE_SLOT_CONFIGURE_FIRST, 0);
    set_slot(ARRANGE_SLOT_SETTINGS, 0);
}

}  // namespace

// ---- Rules of the date screen ----

DATE arrange_row_date(const DATE& today, int32_t rows, int32_t page, int32_t row) {
    return today.add_days(static_cast<int16_t>(rows * (page - 1) + row));
}

int32_t arrange_page_after(int32_t page, int32_t command, int32_t last_page) {
    switch (command) {
    case ARRANGE_CMD_FIRST_PAGE: page = page > 11 ? page - 10 : 1; break;
    case ARRANGE_CMD_PREVIOUS_PAGE: page = page > 2 ? page - 1 : 1; break;
    case ARRANGE_CMD_NEXT_PAGE: page = page + 1; break;
    case ARRANGE_CMD_LAST_PAGE: page = page + 10; break;
    default: break;
    }
    return std::min(page, last_page);
}

void arrange_choose_date(int32_t kind, const TOURNAMENT_SETTINGS* settings, DATE* dates, int32_t* count,
                         const DATE& day) {
    if (!dates || !count) return;
    if (kind == ARRANGE_HOME_FRIENDLY || kind == ARRANGE_AWAY_FRIENDLY) {
        dates[0] = day;
        *count = 1;
    } else if (kind == ARRANGE_TOUR) {
        if (*count >= ARRANGE_MAX_DATES) return;
        dates[(*count)++] = day;
        sort_dates(dates, *count);
    } else if (kind == ARRANGE_TOURNAMENT) {
        const int days = std::clamp(FRIENDLY::get_event_days(settings ? settings->type : 2), 1, ARRANGE_MAX_DATES);
        for (int i = 0; i < days; ++i) dates[i] = day.add_days(static_cast<int16_t>(i));
        *count = days;
    }
}

void arrange_unchoose_date(int32_t kind, DATE* dates, int32_t* count, const DATE& day) {
    if (!dates || !count) return;
    if (kind != ARRANGE_TOUR) {
        *count = 0;
        return;
    }
    for (int32_t i = 0; i < *count; ++i)
        if (dates[i] == day) {
            dates[i] = dates[*count - 1];
            --*count;
            sort_dates(dates, *count);
            return;
        }
}

// ---- Date screen ----

void open_arrange_friendly_screen(qx3_club* club, int32_t kind, qx3_nation* nation) {
    if (!club || (kind == ARRANGE_TOUR && !nation)) {
        QX_REPORT();
        return;
    }
    SCREEN_MANAGER& m = sm();
    if (!m.go_to_screen(draw_arrange_dates_screen, handle_arrange_dates_screen, kind == ARRANGE_TOUR ? 0 : 1,
                        leave_arrange_dates_screen))
        return;
    m.set_parameter(ARRANGE_SLOT_CLUB, SCREEN_MANAGER::to_param(club));
    m.set_parameter(ARRANGE_SLOT_PAGE, 1);
    m.set_parameter(ARRANGE_SLOT_DATES, 0);
    m.set_parameter(ARRANGE_SLOT_COUNT, 0);
    m.set_parameter(ARRANGE_SLOT_KIND, kind);
    m.set_parameter(ARRANGE_SLOT_ROWS, 0);
    m.set_parameter(ARRANGE_SLOT_FIXTURES, 0);
    m.set_parameter(ARRANGE_SLOT_LAST_PAGE, ARRANGE_LAST_PAGE);
    m.set_parameter(ARRANGE_SLOT_NATION, SCREEN_MANAGER::to_param(nation));
    if (kind == ARRANGE_TOURNAMENT) {
        TOURNAMENT_SETTINGS* settings = new TOURNAMENT_SETTINGS;
        m.set_object_parameter(ARRANGE_SLOT_SETTINGS, settings, release_settings);
        m.set_parameter(ARRANGE_SLOT_CONFIGURE_FIRST, SCREEN_MANAGER::to_param(settings));
    }
}

void draw_arrange_dates_screen() {
    DISPLAY* d = display();
    if (!d) return;
    qx3_club* club = sm().get_pointer_parameter<qx3_club>(ARRANGE_SLOT_CLUB);
    if (!club) {
        QX_REPORT();
        return;
    }
    if (!chosen_dates()) sm().set_object_parameter(ARRANGE_SLOT_DATES, new DATE[ARRANGE_MAX_DATES], release_dates);
    auto* fixtures = sm().get_pointer_parameter<std::deque<FIXTURE>>(ARRANGE_SLOT_FIXTURES);
    if (!fixtures) {
        fixtures = new std::deque<FIXTURE>;
        sm().set_object_parameter(ARRANGE_SLOT_FIXTURES, fixtures, release_fixtures);
    }
    fixtures->clear();
    set_club_background(club, 0, 0);
    const int32_t kind = static_cast<int32_t>(slot(ARRANGE_SLOT_KIND));
    const qx3_nation* nation = sm().get_pointer_parameter<qx3_nation>(ARRANGE_SLOT_NATION);
    TOURNAMENT_SETTINGS* settings = settings_of_screen();
    char title[200], subtitle[60], text[200];
    if (kind == ARRANGE_HOME_FRIENDLY) lang_sprintf(title, "Arrange Friendly At Home");
    else if (kind == ARRANGE_AWAY_FRIENDLY) lang_sprintf(title, "Arrange Friendly Away");
    else if (kind == ARRANGE_TOUR && nation)
        lang_sprintf(title, "Arrange Tour Of {}<%s - nation>{}", nation->short_name_gender, nation->short_name_gender,
                     nation->short_name);
    else if (settings && settings->type == 2) lang_sprintf(title, "Arrange Friendly League");
    else lang_sprintf(title, "Arrange Friendly Cup");
    lang_sprintf(subtitle, kind == ARRANGE_HOME_FRIENDLY || kind == ARRANGE_AWAY_FRIENDLY ? "Select Date" : "Select Dates");
    add_title(club, title, subtitle);
    const int32_t page = static_cast<int32_t>(slot(ARRANGE_SLOT_PAGE));
    add_page_control(785, 85, page, static_cast<int32_t>(slot(ARRANGE_SLOT_LAST_PAGE)), ARRANGE_CMD_FIRST_PAGE,
                     ARRANGE_CMD_PREVIOUS_PAGE, ARRANGE_CMD_NEXT_PAGE, ARRANGE_CMD_LAST_PAGE);
    build_menubar(4);
    int32_t list_top = 145;
    if (kind == ARRANGE_TOURNAMENT) {
        lang_sprintf(text, "Configure");
        d->add_item(GUIO_CLICKABLE, 655, 145, 780, 165, 0, 0, STYLE_FRAMED, colour_grey, colour_grey, CENTRED, 1,
                    colour_text, text, 0, ARRANGE_CMD_CONFIGURE, 0, -1);
        list_top = 170;
    }
    const int32_t rows = rows_for(519 - list_top, 3);
    set_slot(ARRANGE_SLOT_ROWS, rows);
    static const uint8_t widths[6] = {5, 10, 2, 1, 12, 3};
    const int16_t area = d->add_area(110, list_top, 780, 535, 6, widths, static_cast<uint8_t>(rows), nullptr, 2, 0, -1);
    DATE* dates = chosen_dates();
    const int32_t count = static_cast<int32_t>(slot(ARRANGE_SLOT_COUNT));
    const int type = kind == ARRANGE_TOURNAMENT ? (settings ? settings->type : 2) : kind == ARRANGE_TOUR ? 11 : 0;
    for (int32_t row = 0; row < rows; ++row) {
        const DATE day = arrange_row_date(current_date, rows, page, row);
        std::vector<FIXTURE> found;
        if (fix_man) fix_man->get_fixtures(day.day, day.year, day.day, day.year, club->id, &found, -1, -2, -1);
        if (!found.empty()) {
            fixtures->push_back(found.front());
            draw_fixture_row(club, &fixtures->back(), area, row, ARRANGE_CMD_FIXTURE);
            continue;
        }
        day.format_short_no_year(text, sizeof text, 255);
        cell(area, 0, row, text, colour_text, 1, CENTRED);
        FRIENDLY_TOURNAMENT* tournament = nullptr;
        FRIENDLY_MATCH* match = nullptr;
        FRIENDLY_TOUR* tour = nullptr;
        const int status = friendly_manager ? friendly_manager->check_club_date(club, day, &tournament, &match, &tour,
                                                                                dates, count, type, 1)
                                            : 2;
        auto dashes = [&] { cell(area, 5, row, "---", colour_text, 2, CENTRED); };
        switch (status) {
        case 1:
            lang_sprintf(text, "  Date Available");
            link(area, 1, row, text, ARRANGE_CMD_CHOOSE, row, colour_text);
            dashes();
            break;
        case 2:
            lang_sprintf(text, "  Date Unavailable");
            cell(area, 1, row, text, colour_dark_grey);
            dashes();
            break;
        case 3:
            lang_sprintf(text, "  Tba");
            cell(area, 1, row, text, colour_text);
            if (tournament) {
                lang_sprintf(text, tournament->organiser == club ? "H<%s - COMMENT - home>" : "A<%s - COMMENT - away>", "");
                cell(area, 3, row, text, colour_light_cyan, 2, CENTRED);
                lang_sprintf(text, "  %s", tournament->name);
                const qx3_club_comp* comp = comp_records::comp_at(friendly_manager->first_tournament_comp +
                                                                  tournament->slot_index);
                if (tournament->competition && comp) link(area, 4, row, text, LINK_KIND_COMPETITION, to_data(comp), colour_sky_blue);
                else cell(area, 4, row, text, colour_sky_blue);
            }
            break;
        case 4:
            lang_sprintf(text, "  Date Selected");
            link(area, 1, row, text, ARRANGE_CMD_UNCHOOSE, row, colour_yellow);
            dashes();
            break;
        case 5:
            if (match) {
                const qx3_club* opponent = match->home == club ? match->away : match->home;
                if (opponent) {
                    lang_sprintf(text, "  %s ?", opponent->short_name);
                    link(area, 1, row, text, LINK_KIND_CLUB, to_data(opponent), name_colour(opponent));
                    if (!is_national_team(opponent) && opponent->nation && opponent->nation != club->nation)
                        link(area, 2, row, get_nation_three_letter_name(opponent->nation), LINK_KIND_CLUB,
                             to_data(get_national_team(opponent->nation)), colour_yellow);
                }
                lang_sprintf(text, match->home == club ? "H<%s - COMMENT - home>" : "A<%s - COMMENT - away>", "");
                cell(area, 3, row, text, colour_light_cyan, 2, CENTRED);
                lang_sprintf(text, "  Friendly");
                cell(area, 4, row, text, colour_sky_blue);
            }
            dashes();
            break;
        case 6:
            lang_sprintf(text, "  Tba");
            cell(area, 1, row, text, colour_text);
            if (tour && tour->nation) {
                link(area, 2, row, get_nation_three_letter_name(tour->nation), LINK_KIND_CLUB,
                     to_data(get_national_team(tour->nation)), colour_yellow);
                lang_sprintf(text, "A<%s - COMMENT - away>", "");
                cell(area, 3, row, text, colour_light_cyan, 2, CENTRED);
                lang_sprintf(text, "  Tour Of {}<%s - nation>{}", tour->nation->short_name_gender,
                             tour->nation->short_name_gender, tour->nation->short_name);
                cell(area, 4, row, text, colour_sky_blue);
            }
            dashes();
            break;
        default: break;
        }
    }
    char first[20], next[20];
    if (kind == ARRANGE_TOUR) lang_sprintf(first, "Back");
    else lang_sprintf(first, "Cancel");
    lang_sprintf(next, "Next");
    const BAR_BUTTON buttons[2] = {{first, kind == ARRANGE_TOUR ? static_cast<int32_t>(ANSWER_BACK) : static_cast<int32_t>(ARRANGE_CMD_CANCEL), true},
                                   {next, ARRANGE_CMD_NEXT, count != 0}};
    static const uint8_t bar_widths[2] = {1, 1};
    bottom_bar(buttons, 2, bar_widths);
    if (slot(ARRANGE_SLOT_CONFIGURE_FIRST)) d->add_area(0, 0, 800, 600, 1, nullptr, 1, nullptr, 0, colour_black, -1);
}

int32_t handle_arrange_dates_screen(int32_t item) {
    SCREEN_MANAGER& m = sm();
    if (slot(ARRANGE_SLOT_CONFIGURE_FIRST)) {
        TOURNAMENT_SETTINGS* settings = settings_of_screen();
        set_slot(ARRANGE_SLOT_CONFIGURE_FIRST, 0);
        open_configure_tournament_screen(settings, 1);
        return ANSWER_REDRAW;
    }
    const int32_t command = item == -1 ? 0 : m.get_item_command(static_cast<int16_t>(item));
    const ITEM_DATA data = item == -1 ? 0 : m.get_item_data(static_cast<int16_t>(item));
    qx3_club* club = m.get_pointer_parameter<qx3_club>(ARRANGE_SLOT_CLUB);
    const int32_t kind = static_cast<int32_t>(slot(ARRANGE_SLOT_KIND));
    const int32_t rows = static_cast<int32_t>(slot(ARRANGE_SLOT_ROWS));
    const int32_t page = static_cast<int32_t>(slot(ARRANGE_SLOT_PAGE));
    DATE* dates = chosen_dates();
    int32_t count = static_cast<int32_t>(slot(ARRANGE_SLOT_COUNT));
    switch (command) {
    case ARRANGE_CMD_FIRST_PAGE: case ARRANGE_CMD_PREVIOUS_PAGE: case ARRANGE_CMD_NEXT_PAGE: case ARRANGE_CMD_LAST_PAGE:
        set_slot(ARRANGE_SLOT_PAGE, arrange_page_after(page, command, static_cast<int32_t>(slot(ARRANGE_SLOT_LAST_PAGE))));
        return ANSWER_REBUILD;
    case ARRANGE_CMD_CONFIGURE:
        open_configure_tournament_screen(settings_of_screen(), 0);
        return ANSWER_REDRAW;
    case ARRANGE_CMD_FIXTURE:
        if (const FIXTURE* f = from_data<const FIXTURE>(data)) open_comp_screen_at_date(f->comp, f->day, f->year, 0);
        return ANSWER_REDRAW;
    case ARRANGE_CMD_UNCHOOSE:
        arrange_unchoose_date(kind, dates, &count, arrange_row_date(current_date, rows, page, static_cast<int32_t>(data)));
        set_slot(ARRANGE_SLOT_COUNT, count);
        return ANSWER_REBUILD;
    case ARRANGE_CMD_CHOOSE:
        arrange_choose_date(kind, settings_of_screen(), dates, &count,
                            arrange_row_date(current_date, rows, page, static_cast<int32_t>(data)));
        set_slot(ARRANGE_SLOT_COUNT, count);
        return ANSWER_REBUILD;
    case ARRANGE_CMD_CANCEL:
        if (kind == ARRANGE_HOME_FRIENDLY || kind == ARRANGE_AWAY_FRIENDLY) {
            if (friendly_manager)
                for (FRIENDLY_MATCH& r : friendly_manager->matches)
                    if (r.requester == club && r.arranging) r.arranging = 0;
        } else {
            free_screen_settings();
        }
        return ANSWER_CLOSE_MAIN;
    case ARRANGE_CMD_NEXT: {
        if (!dates || count == 0 || !club) return 0;
        if (!friendly_manager) {
            QX_REPORT();
            return 0;
        }
        if (kind == ARRANGE_HOME_FRIENDLY || kind == ARRANGE_AWAY_FRIENDLY) {
            FRIENDLY_MATCH* r = friendly_manager->add_friendly_request(club, dates[0], nullptr,
                                                                       kind == ARRANGE_HOME_FRIENDLY ? 1 : 0);
            if (!r) {
                QX_REPORT();
                return 0;
            }
            r->arranging = 1;
            qx3_continent* continent = club->nation ? club->nation->continent : nullptr;
            if (is_national_team(club)) open_team_picker_screen(1, continent, club->nation, 2);
            else open_team_picker_screen(4, continent, club->nation, 1);
            return ANSWER_REDRAW;
        }
        if (kind == ARRANGE_TOUR) {
            qx3_nation* nation = m.get_pointer_parameter<qx3_nation>(ARRANGE_SLOT_NATION);
            if (!friendly_manager->add_tour(club, nation, count, dates)) {
                QX_REPORT();
                return 0;
            }
            return ANSWER_CLOSE_MAIN_GROUP;
        }
        TOURNAMENT_SETTINGS* s = settings_of_screen();
        if (!s) return 0;
        qx3_club* const invited[4] = {club, nullptr, nullptr, nullptr};
        FRIENDLY_TOURNAMENT* t = friendly_manager->add_tournament(club, s->type, dates[0], s->win_points, s->separator,
                                                                  s->extra_time, s->decider, s->teams, invited, s->name);
        if (!t) {
            QX_REPORT();
            return 0;
        }
        free_screen_settings();
        message_screen_state = MSG_STATE_TOURNAMENT_ARRANGED;
        message_screen_answer = reinterpret_cast<intptr_t>(t);
        return ANSWER_CLOSE_MAIN_GROUP;
    }
    default: break;
    }
    const int32_t answer = handle_menubar_command(item);
    return answer ? answer : handle_link_item_command(item);
}

void leave_arrange_dates_screen() {
    set_slot(ARRANGE_SLOT_DATES, 0);
    set_slot(ARRANGE_SLOT_COUNT, 0);
    set_slot(ARRANGE_SLOT_FIXTURES, 0);
}

// ---- Tour nation screen ----

int list_tour_nations(const qx3_club* club, TOUR_NATION* out, int capacity) {
    if (!club || !out) return 0;
    const qx3_nation* own = club->nation;
    const int range = FRIENDLY::get_club_level(club);
    std::vector<TOUR_NATION> found;
    for (int32_t i = 0; i < database.nation_count; ++i) {
        qx3_nation* n = &database.nations[i];
        if (!n->continent || n->game_importance > 2 || n->number_clubs < 1 || n == own) continue;
        bool available = range == 5;
        if (range == 4) available = own && n->continent == own->continent;
        else if (range < 4)
            available = own && n->continent == own->continent && n->actual_region == own->actual_region;
        found.push_back({n, available});
    }
    std::stable_sort(found.begin(), found.end(), [](const TOUR_NATION& a, const TOUR_NATION& b) {
        return compare_text(a.nation->short_name, b.nation->short_name, 0, -1) < 0;
    });
    const int n = std::min<int>(capacity, static_cast<int>(found.size()));
    std::copy(found.begin(), found.begin() + n, out);
    return n;
}

void open_tour_nation_screen(qx3_club* club) {
    if (!club) {
        QX_REPORT();
        return;
    }
    if (!sm().go_to_screen(draw_tour_nation_screen, handle_tour_nation_screen, 1)) return;
    sm().set_parameter(TOUR_NATION_SLOT_CLUB, SCREEN_MANAGER::to_param(club));
    sm().set_parameter(TOUR_NATION_SLOT_NATION, 0);
    sm().set_parameter(TOUR_NATION_SLOT_ROW, 0);
    sm().set_parameter(TOUR_NATION_SLOT_AREA, -1);
    sm().set_parameter(TOUR_NATION_SLOT_FILTER, 1);
}

void draw_tour_nation_screen() {
    DISPLAY* d = display();
    if (!d) return;
    qx3_club* club = sm().get_pointer_parameter<qx3_club>(TOUR_NATION_SLOT_CLUB);
    if (!club) {
        QX_REPORT();
        return;
    }
    set_club_background(club, 0, 0);
    char title[100], subtitle[60], text[120];
    lang_sprintf(title, "Arrange Friendly Tour");
    lang_sprintf(subtitle, "Select Nation");
    add_title(club, title, subtitle);
    build_menubar(4);
    const bool available_only = slot(TOUR_NATION_SLOT_FILTER) != 0;
    lang_sprintf(text, "Filter");
    const int16_t filter = popup_button(655, 145, 780, 165, text);
    lang_sprintf(text, " Available Only");
    popup_entry(filter, text, TOUR_NATION_CMD_FILTER, 0, available_only);
    lang_sprintf(text, " All Nations");
    popup_entry(filter, text, TOUR_NATION_CMD_FILTER, 0, !available_only);
    std::vector<TOUR_NATION> nations(static_cast<size_t>(std::max(0, database.nation_count)));
    nations.resize(static_cast<size_t>(list_tour_nations(club, nations.data(), static_cast<int>(nations.size()))));
    const qx3_nation* chosen = sm().get_pointer_parameter<qx3_nation>(TOUR_NATION_SLOT_NATION);
    static const uint8_t widths[4] = {6, 1, 6, 1};
    const int32_t rows = rows_for(349, 3);
    const int16_t area = d->add_area(110, 170, 780, 535, 4, widths, static_cast<uint8_t>(rows), nullptr, 2, 0, -1);
    int32_t k = 0;
    for (const TOUR_NATION& t : nations) {
        if (available_only && !t.available) continue;
        const int32_t row = k / 2, column = (k % 2) * 2;
        lang_sprintf(text, "  %s", t.nation->name);
        if (t.available)
            d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, column, row, t.nation == chosen ? STYLE_HIGHLIGHTED : 0,
                        colour_grey, colour_grey, LEFT, 3, t.nation == chosen ? colour_yellow : colour_text, text, 0,
                        TOUR_NATION_CMD_NATION, to_data(t.nation), area);
        else
            cell(area, column, row, text, colour_dark_grey, 3);
        cell(area, column + 1, row, t.nation->continent->three_letter_name, colour_text);
        ++k;
    }
    fill_rows(area, 4, (k + 1) / 2, rows);
    sm().set_area_scroll_row(area, static_cast<int32_t>(slot(TOUR_NATION_SLOT_ROW)));
    set_slot(TOUR_NATION_SLOT_AREA, area);
    char cancel[20], next[20];
    lang_sprintf(cancel, "Cancel");
    lang_sprintf(next, "Next");
    const BAR_BUTTON buttons[2] = {{cancel, TOUR_NATION_CMD_CANCEL, true}, {next, TOUR_NATION_CMD_NEXT, chosen != nullptr}};
    static const uint8_t bar_widths[2] = {1, 1};
    bottom_bar(buttons, 2, bar_widths);
}

int32_t handle_tour_nation_screen(int32_t item) {
    if (item != -1)
        set_slot(TOUR_NATION_SLOT_ROW, sm().get_area_value(static_cast<int16_t>(slot(TOUR_NATION_SLOT_AREA))));
    const int32_t command = item == -1 ? 0 : sm().get_item_command(static_cast<int16_t>(item));
    const ITEM_DATA data = item == -1 ? 0 : sm().get_item_data(static_cast<int16_t>(item));
    switch (command) {
    case TOUR_NATION_CMD_FILTER: set_slot(TOUR_NATION_SLOT_FILTER, slot(TOUR_NATION_SLOT_FILTER) ? 0 : 1); return ANSWER_REBUILD;
    case TOUR_NATION_CMD_NATION: set_slot(TOUR_NATION_SLOT_NATION, data); return ANSWER_REBUILD;
    case TOUR_NATION_CMD_CANCEL: return ANSWER_CLOSE_MAIN;
    case TOUR_NATION_CMD_NEXT:
        open_arrange_friendly_screen(sm().get_pointer_parameter<qx3_club>(TOUR_NATION_SLOT_CLUB), ARRANGE_TOUR,
                                     sm().get_pointer_parameter<qx3_nation>(TOUR_NATION_SLOT_NATION));
        return ANSWER_REDRAW;
    default: break;
    }
    const int32_t answer = handle_menubar_command(item);
    return answer ? answer : handle_link_item_command(item);
}

// ---- Tour club screen ----

void open_tour_club_screen(FRIENDLY_TOUR* tour) {
    if (!tour) {
        QX_REPORT();
        return;
    }
    if (!sm().go_to_screen(draw_tour_club_screen, handle_tour_club_screen, 1)) return;
    sm().set_parameter(0, SCREEN_MANAGER::to_param(tour));
    sm().set_parameter(1, 0);
    sm().set_parameter(2, -1);
}

void draw_tour_club_screen() {
    DISPLAY* d = display();
    if (!d) return;
    FRIENDLY_TOUR* tour = sm().get_pointer_parameter<FRIENDLY_TOUR>(0);
    if (!tour || !tour->club || !tour->nation) {
        QX_REPORT();
        return;
    }
    set_club_background(tour->club, 0, 0);
    char title[120], subtitle[40], text[120];
    lang_sprintf(title, "Arrange Tour Of {}<%s - nation>{}", tour->nation->short_name_gender,
                 tour->nation->short_name_gender, tour->nation->short_name);
    lang_sprintf(subtitle, "Select Club");
    add_title(tour->club, title, subtitle);
    build_menubar(4);
    char cancel[20], next[20];
    lang_sprintf(cancel, "Cancel");
    lang_sprintf(next, "Next");
    const BAR_BUTTON buttons[2] = {{cancel, 1, true}, {next, ANSWER_FORWARD, !sm().at_history_end()}};
    static const uint8_t bar_widths[2] = {1, 1};
    bottom_bar(buttons, 2, bar_widths);
    std::vector<qx3_club*> clubs;
    for (int32_t i = 0; i < database.club_count; ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->nation == tour->nation && !comp_records::is_national_side(c)) clubs.push_back(c);
    }
    std::stable_sort(clubs.begin(), clubs.end(), [](const qx3_club* a, const qx3_club* b) {
        return compare_text(a->short_name, b->short_name, 0, -1) < 0;
    });
    static const uint8_t widths[6] = {5, 1, 1, 5, 1, 1};
    const int32_t rows = rows_for(374, 3);
    const int16_t area = d->add_area(110, 145, 780, 535, 6, widths, static_cast<uint8_t>(rows), nullptr, 2, 0, -1);
    for (size_t k = 0; k < clubs.size(); ++k) {
        const qx3_club* c = clubs[k];
        const int32_t row = static_cast<int32_t>(k / 2), column = static_cast<int32_t>(k % 2) * 3;
        lang_sprintf(text, "  %s", c->short_name);
        link(area, column, row, text, LINK_KIND_CLUB, to_data(c), name_colour(c), 3);
        link(area, column + 1, row, get_nation_three_letter_name(c->nation), LINK_KIND_CLUB,
             to_data(get_national_team(c->nation)), colour_yellow);
        if (c->division) {
            if (get_comp(c->division->id))
                link(area, column + 2, row, c->division->three_letter_name, LINK_KIND_COMPETITION, to_data(c->division),
                     colour_orange);
            else
                cell(area, column + 2, row, c->division->three_letter_name, colour_orange);
        }
    }
    fill_rows(area, 6, static_cast<int32_t>((clubs.size() + 1) / 2), rows);
    sm().set_area_scroll_row(area, static_cast<int32_t>(slot(1)));
    set_slot(2, area);
}

int32_t handle_tour_club_screen(int32_t item) {
    if (item != -1) set_slot(1, sm().get_area_value(static_cast<int16_t>(slot(2))));
    const int32_t command = item == -1 ? 0 : sm().get_item_command(static_cast<int16_t>(item));
    if (command == 1) {
        if (FRIENDLY_TOUR* tour = sm().get_pointer_parameter<FRIENDLY_TOUR>(0)) tour->arranging = 0;
        return ANSWER_CLOSE_MAIN;
    }
    const int32_t answer = handle_menubar_command(item);
    return answer ? answer : handle_link_item_command(item);
}

// ---- Configure Tournament panel ----

namespace {
constexpr int CONFIGURE_SLOT_SETTINGS = 0, CONFIGURE_SLOT_AUTOMATIC = 1, CONFIGURE_SLOT_COPY = 2;
TOURNAMENT_SETTINGS* working_copy() { return sm().get_pointer_parameter<TOURNAMENT_SETTINGS>(CONFIGURE_SLOT_COPY); }
}  // namespace

void open_configure_tournament_screen(TOURNAMENT_SETTINGS* settings, int32_t automatic) {
    if (!settings) {
        QX_REPORT();
        return;
    }
    if (!sm().go_to_screen(draw_configure_tournament_screen, handle_configure_tournament_screen, 1)) return;
    sm().set_parameter(CONFIGURE_SLOT_SETTINGS, SCREEN_MANAGER::to_param(settings));
    sm().set_parameter(CONFIGURE_SLOT_AUTOMATIC, automatic);
    sm().set_object_parameter(CONFIGURE_SLOT_COPY, new TOURNAMENT_SETTINGS(*settings), release_settings);
}

void draw_configure_tournament_screen() {
    DISPLAY* d = display();
    TOURNAMENT_SETTINGS* s = working_copy();
    if (!d || !s) return;
    if (s->type == 1) {
        if (s->decider == 0) s->decider = 1;
        if (s->teams == 3) s->teams = 4;
    }
    if (!slot(CONFIGURE_SLOT_AUTOMATIC)) d->add_area(0, 0, 800, 600, 1, nullptr, 1, nullptr, 0, colour_black, -1);
    d->add_area(170, 137, 719, 461, 1, nullptr, 1, nullptr, STYLE_FRAMED, pack_colour(0, 56, 0), -1);
    char text[200];
    lang_sprintf(text, "Configure Tournament");
    d->add_item(GUIO_TEXT, 180, 147, 709, 192, 0, 0, 0, 0, 0, CENTRED, 6, colour_yellow, text, 0, 0, 0, -1);
    static const uint8_t bar_widths[2] = {1, 1};
    const int16_t bar = d->add_area(180, 421, 709, 451, 2, bar_widths, 1, nullptr, 0, 0, -1);
    lang_sprintf(text, "Cancel");
    d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, STYLE_FRAMED, colour_grey, colour_grey, CENTRED, 3, colour_text, text,
                0, CONFIGURE_CMD_CANCEL, 0, bar);
    lang_sprintf(text, "Ok");
    d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 1, 0, STYLE_FRAMED, colour_grey, colour_grey, CENTRED, 3, colour_text, text,
                0, CONFIGURE_CMD_OK, 0, bar);
    draw_pitch(190, 212, 699, 401, nullptr, nullptr, nullptr, nullptr, 1, -1, 4.0f);
    static const uint8_t name_widths[2] = {3, 6};
    const int16_t names = d->add_area(195, 217, 694, 396, 2, name_widths, 7, nullptr, 0, 0, -1);
    lang_sprintf(text, " Name");
    cell(names, 0, 0, text, colour_text, 2);
    d->add_item(GUIO_EDIT | GUIO_CLICKABLE, 0, 0, 0, 0, 1, 0, STYLE_FRAMED, colour_black, colour_black, LEFT, 2,
                colour_yellow, s->name, TOURNAMENT_NAME_TYPED, 0, 0, names);
    static const uint8_t widths[4] = {3, 2, 2, 2};
    const int16_t options = d->add_area(195, 217, 694, 396, 4, widths, 7, nullptr, 0, 0, -1);
    const bool cup = s->type == 1;
    struct OPTION {
        const char* text;
        int32_t data;
        bool league_only;
    };
    struct ROW {
        const char* label;
        int32_t command;
        int32_t value;
        std::vector<OPTION> options;
    };
    const ROW rows[6] = {
        {" Type<%s - COMMENT - competition type>", CONFIGURE_CMD_TYPE, s->type, {{"League", 2, false}, {"Cup", 1, false}}},
        {" Points For Win", CONFIGURE_CMD_POINTS, s->win_points,
         {{"Three<%s - COMMENT - points for a win>", 3, true}, {"Two<%s - COMMENT - points for a win>", 2, true}}},
        {" Separator", CONFIGURE_CMD_SEPARATOR, s->separator,
         {{"Goal Diff.", 1, true}, {"Goals For", 2, true}, {"Games Won", 3, true}}},
        {" Extra Time", CONFIGURE_CMD_EXTRA_TIME, s->extra_time,
         {{"None<%s - COMMENT - no extra time>", 0, false}, {"30 Mins", 2, false}, {"Golden Goal", 128, false}}},
        {" Decider", CONFIGURE_CMD_DECIDER, s->decider, {{"None<%s - COMMENT - no decider>", 0, true}, {"Pens", 1, false}}},
        {" Teams", CONFIGURE_CMD_TEAMS, s->teams,
         {{"Four<%s - COMMENT - number of teams>", 4, false}, {"Three<%s - COMMENT - number of teams>", 3, true}}},
    };
    for (int r = 0; r < 6; ++r) {
        lang_sprintf(text, rows[r].label, "");
        cell(options, 0, r + 1, text, colour_text, 2);
        for (size_t o = 0; o < rows[r].options.size(); ++o) {
            const OPTION& opt = rows[r].options[o];
            lang_sprintf(text, opt.text, "");
            const bool chosen = opt.data == rows[r].value;
            const bool disabled = cup && opt.league_only;
            if (chosen)
                d->add_item(GUIO_TEXT, 0, 0, 0, 0, static_cast<int32_t>(o) + 1, r + 1, STYLE_HIGHLIGHTED, colour_grey,
                            colour_grey, CENTRED, 2, colour_yellow, text, 0, 0, 0, options);
            else if (disabled)
                cell(options, static_cast<int32_t>(o) + 1, r + 1, text, colour_dark_grey, 2, CENTRED);
            else
                d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, static_cast<int32_t>(o) + 1, r + 1, 0, 0, 0,
                            CENTRED, 2, pack_colour(0, 192, 0), text, 0, rows[r].command, opt.data, options);
        }
    }
}

int32_t handle_configure_tournament_screen(int32_t item) {
    TOURNAMENT_SETTINGS* s = working_copy();
    if (!s || item == -1) return 0;
    const int32_t command = sm().get_item_command(static_cast<int16_t>(item));
    const ITEM_DATA data = sm().get_item_data(static_cast<int16_t>(item));
    switch (command) {
    case CONFIGURE_CMD_TYPE: s->type = static_cast<uint8_t>(data); return ANSWER_REBUILD;
    case CONFIGURE_CMD_POINTS: s->win_points = static_cast<uint8_t>(data); return ANSWER_REBUILD;
    case CONFIGURE_CMD_SEPARATOR: s->separator = static_cast<uint8_t>(data); return ANSWER_REBUILD;
    case CONFIGURE_CMD_EXTRA_TIME: s->extra_time = static_cast<int16_t>(data); return ANSWER_REBUILD;
    case CONFIGURE_CMD_DECIDER: s->decider = static_cast<int16_t>(data); return ANSWER_REBUILD;
    case CONFIGURE_CMD_TEAMS: s->teams = static_cast<int16_t>(data); return ANSWER_REBUILD;
    case CONFIGURE_CMD_OK: {
        // The typed name lives in the edit item's buffer until now.
        s->name[sizeof s->name - 1] = 0;
        s->name[TOURNAMENT_NAME_TYPED] = 0;
        if (!s->name[0]) std::snprintf(s->name, sizeof s->name, "%s", "QX Cup");
        if (TOURNAMENT_SETTINGS* target = sm().get_pointer_parameter<TOURNAMENT_SETTINGS>(CONFIGURE_SLOT_SETTINGS))
            *target = *s;
        sm().set_parameter(CONFIGURE_SLOT_COPY, 0);
        return ANSWER_CLOSE_MAIN;
    }
    case CONFIGURE_CMD_CANCEL: {
        const bool automatic = sm().get_parameter(CONFIGURE_SLOT_AUTOMATIC) != 0;
        sm().set_parameter(CONFIGURE_SLOT_COPY, 0);
        // The automatic panel abandons the arrangement: the date screen below
        // goes too, and its slot frees the settings.
        return automatic ? ANSWER_CLOSE_MAIN_GROUP : ANSWER_CLOSE_MAIN;
    }
    default: return 0;
    }
}
