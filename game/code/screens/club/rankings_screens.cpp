// The world rankings of national sides, the European nations' coefficients,
// and the two news answers of the competitions: the Intertoto application
// and "View Draw".
#include "comp_screens.h"
#include "comp_screen_parts.h"

#include "Database.h"
#include "Database_names.h"
#include "Date.h"
#include "background.h"
#include "comp.h"
#include "comp_records.h"
#include "errors.h"
#include "fifa_rankings.h"
#include "fonts.h"
#include "game_state.h"
#include "gui_utils.h"
#include "lang_sprintf.h"
#include "menubar.h"
#include "news.h"
#include "uefa_seeding.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace comp_screen;

// ---- World rankings ----

namespace {

// Slots: the ranked list and its length, the page and the page count; the
// rankings object the list points into.
enum : int { W_LIST = 0, W_COUNT = 1, W_PAGE = 2, W_PAGES = 3, W_RANKINGS = 4 };

struct RANKED {
    // Until the national teams manager keeps the rankings, they are worked
    // out from the database when the screen is opened.
    std::unique_ptr<FIFA_RANKINGS> rankings;
    std::vector<FIFA_NATION_RECORD*> list;
};

int32_t rows_per_page() { return std::max(1, 349 / std::max(1, get_font_height(3))); }

}  // namespace

void open_world_rankings_screen() {
    if (!sm().go_to_screen(draw_world_rankings_screen, handle_world_rankings_screen, 0, leave_world_rankings_screen,
                           nullptr))
        return;
    set_slot(W_LIST, 0);
    set_slot(W_COUNT, 0);
    set_slot(W_PAGE, 1);
    set_slot(W_PAGES, 1);
}

void leave_world_rankings_screen() {
    if (!sm().current_screen()) return;
    free_slot(W_LIST);
    set_slot(W_COUNT, 0);
}

void draw_world_rankings_screen() {
    set_nation_background(nullptr, 0, 0);
    uint16_t fg = colour_text, bg = colour_black;
    comp_colours(comp_records::comp_at(well_known::FIFA_WORLD_CUP), &fg, &bg);
    char text[300];
    lang_sprintf(text, "FIFA World Rankings", "");
    free_text(100, 10, 790, 70, text, 7, fg, bg);
    RANKED* ranked = slot_object<RANKED>(W_LIST);
    if (!ranked) {
        ranked = new RANKED;
        ranked->rankings = std::make_unique<FIFA_RANKINGS>(nullptr);
        ranked->list = ranked->rankings->get_ranked_nations();
        keep_object(W_LIST, ranked);
        set_slot(W_COUNT, static_cast<int64_t>(ranked->list.size()));
    }
    const DATE& date = ranked->rankings->last_update;
    lang_sprintf(text, "<%s - month> <%d - year>", get_month_name(date.get_month()), static_cast<int>(date.year));
    free_text(100, 80, 790, 125, text, 6, colour_yellow);
    build_menubar(4);
    const int32_t n = rows_per_page();
    const int32_t count = static_cast<int32_t>(ranked->list.size());
    const int32_t pages = std::max(1, (count + n - 1) / n);
    set_slot(W_PAGES, pages);
    const int32_t page = std::clamp(slot32(W_PAGE), 1, pages);
    set_slot(W_PAGE, page);
    add_page_control(780, 145, page, pages, 1, 2, 3, 4);
    static const uint8_t widths[4] = {4, 22, 19, 5};
    const int16_t area = add_list_area(110, 170, 780, 535, 4, widths, n);
    int32_t row = 0;
    for (int32_t i = (page - 1) * n; i < count && row < n; ++i, ++row) {
        const FIFA_NATION_RECORD* r = ranked->list[static_cast<size_t>(i)];
        cell_text(area, 0, row, get_ordinal_text(static_cast<uint32_t>(i + 1), ordinal_other), 1, colour_text,
                  colour_navy, TX_CENTRED);
        qx3_nation* nation = comp_records::nation_at(r->nation_id);
        if (!nation) continue;
        lang_sprintf(text, "  %s", nation->name);
        cell_button(area, 1, row, text, 3, colour_text, LINK_KIND_CLUB, to_data(get_national_team(nation)));
        cell_text(area, 2, row, nation->continent ? nation->continent->name : "", 2, colour_yellow);
        std::snprintf(text, sizeof text, "%4.2f", static_cast<double>(r->points) * 10);
        cell_text(area, 3, row, text, 1, colour_text, colour_dark_purple, TX_CENTRED);
    }
    add_back_next_buttons(!sm().at_history_start(0), !sm().at_history_end());
}

int32_t handle_world_rankings_screen(int32_t item) {
    if (item >= 0 && sm().current_screen()) {
        const int32_t command = sm().get_item_command(static_cast<int16_t>(item));
        const int32_t page = slot32(W_PAGE), pages = std::max(1, slot32(W_PAGES));
        int32_t to = 0;
        switch (command) {
        case 1: to = page > 11 ? page - 10 : 1; break;
        case 2: to = std::max(1, page - 1); break;
        case 3: to = std::min(pages, page + 1); break;
        case 4: to = std::min(pages, page + 10); break;
        default: break;
        }
        if (to) {
            set_slot(W_PAGE, to);
            return ANSWER_REBUILD;
        }
    }
    if (const int32_t answer = handle_menubar_command(item)) return answer;
    return item >= 0 ? handle_link_item_command(item) : 0;
}

// ---- Coefficients ----

void open_coefficients_screen() {
    if (!sm().go_to_screen(draw_coefficients_screen, handle_coefficients_screen, 0, nullptr, nullptr)) return;
    set_slot(0, 0);
    set_slot(1, 0);
}

void draw_coefficients_screen() {
    qx3_club_comp* champions = comp_records::comp_at(well_known::EUROPEAN_CHAMPIONS_CUP);
    set_comp_background(champions, 0, 0);
    uint16_t fg = colour_text, bg = colour_black;
    comp_colours(champions, &fg, &bg);
    char text[300];
    lang_sprintf(text, "UEFA Coefficients", "");
    free_text(100, 10, 790, 70, text, 7, fg, bg);
    const int32_t year = uefa_seeding ? uefa_seeding->season_year : static_cast<int32_t>(current_date.year);
    lang_sprintf(text, "<%d - year 1>/<%d - year 2>", year + 1, (year + 2) % 100);
    free_text(100, 80, 790, 125, text, 6, colour_yellow);
    build_menubar(4);
    static const uint8_t widths[6] = {4, 21, 6, 6, 6, 7};
    const int32_t rows = std::max(1, 374 / std::max(1, get_font_height(3)));
    const int16_t area = add_list_area(110, 145, 780, 535, 6, widths, rows);
    cell_text(area, 0, 0, "", 1, colour_text, colour_grey);
    cell_text(area, 1, 0, "", 1, colour_text, colour_grey);
    struct HEAD {
        const char* text;
        int32_t comp;
    };
    const HEAD heads[3] = {{"ECC", well_known::EUROPEAN_CHAMPIONS_CUP},
                           {"UEFA", well_known::UEFA_CUP},
                           {"INTER<%s - COMMENT - Intertoto Cup abbreviation>", well_known::INTER_TOTO_CUP}};
    for (int h = 0; h < 3; ++h) {
        lang_sprintf(text, heads[h].text, "");
        if (qx3_club_comp* c = comp_records::comp_at(heads[h].comp))
            cell_button(area, 2 + h, 0, text, 1, colour_text, LINK_KIND_COMPETITION, to_data(c), colour_grey, TX_CENTRED);
        else
            cell_text(area, 2 + h, 0, text, 1, colour_text, colour_grey, TX_CENTRED);
    }
    lang_sprintf(text, "Coef.", "");
    cell_text(area, 5, 0, text, 1, colour_text, colour_grey, TX_CENTRED);
    int32_t row = 1;
    if (uefa_seeding)
        for (int i = 0; i < uefa_seeding->nation_count && i < UEFA_MAX_NATIONS; ++i, ++row) {
            const UEFA_NATION_ENTRY& e = uefa_seeding->nations[i];
            cell_text(area, 0, row, get_ordinal_text(static_cast<uint32_t>(row), ordinal_other), 1, colour_text,
                      colour_navy, TX_CENTRED);
            if (e.nation) {
                lang_sprintf(text, "  %s", e.nation->short_name);
                cell_button(area, 1, row, text, 3, colour_text, LINK_KIND_CLUB, to_data(get_national_team(e.nation)));
            }
            const int places[3] = {e.champions_league_places, e.uefa_cup_places, e.intertoto_places};
            for (int p = 0; p < 3; ++p) {
                std::snprintf(text, sizeof text, "%d", places[p]);
                cell_text(area, 2 + p, row, text, 2, colour_yellow, 0, TX_CENTRED);
            }
            std::snprintf(text, sizeof text, "%4.2f", static_cast<double>(e.coefficient));
            cell_text(area, 5, row, text, 1, colour_text, colour_dark_purple, TX_CENTRED);
        }
    sm().set_area_scroll_row(area, slot32(0));
    set_slot(1, area);
    add_back_next_buttons(!sm().at_history_start(0), !sm().at_history_end());
}

int32_t handle_coefficients_screen(int32_t item) {
    if (item >= 0 && sm().current_screen()) set_slot(0, sm().get_area_value(static_cast<int16_t>(slot32(1))));
    if (const int32_t answer = handle_menubar_command(item)) return answer;
    return item >= 0 ? handle_link_item_command(item) : 0;
}

// ---- Intertoto application ----

int32_t open_intertoto_application_screen(qx3_staff* manager, int32_t key) {
    if (!sm().go_to_screen(draw_intertoto_application_screen, handle_intertoto_application_screen, 1, nullptr, nullptr))
        return 0;
    set_slot(0, to_data(manager));
    set_slot(1, key);
    return ANSWER_REDRAW;
}

void draw_intertoto_application_screen() {
    static const uint8_t widths[2] = {3, 1};
    draw_comp_question(comp_records::comp_at(well_known::INTER_TOTO_CUP),
                       "Apply for the one English {}<%s - competition>{} place ?", widths, 1, 2);
}

int32_t handle_intertoto_application_screen(int32_t item) {
    if (item >= 0 && sm().current_screen()) {
        const int32_t command = sm().get_item_command(static_cast<int16_t>(item));
        qx3_staff* manager = sm().get_pointer_parameter<qx3_staff>(0);
        const int32_t key = slot32(1);
        if (command == 1 || command == 2) {
            NEWS_ITEM news_item;
            if (!NEWS::find_news_item(manager, key, &news_item)) {
                QX_REPORT();
                return 0;
            }
            // An answered item is answered once.
            if (news_item.arguments[0] != 0) return ANSWER_CLOSE_MAIN;
            if (command == 2 && uefa_seeding) uefa_seeding->apply_for_intertoto(comp_records::club_at(news_item.arguments[1]));
            NEWS::set_news_argument(manager, key, 0, 1, nullptr);
            NEWS::set_news_argument(manager, key, 3, command == 2 ? 1 : 0, nullptr);
            return ANSWER_CLOSE_MAIN;
        }
    }
    if (const int32_t answer = handle_menubar_command(item)) return answer;
    return item >= 0 ? handle_link_item_command(item) : 0;
}

// ---- "View Draw" ----

int32_t open_comp_draw_from_news(qx3_staff* manager, int32_t key) {
    NEWS_ITEM item;
    if (!NEWS::find_news_item(manager, key, &item)) return 0;
    open_comp_screen(comp_records::comp_at(item.arguments[0]), item.arguments[4], item.arguments[5], 0);
    return ANSWER_REDRAW;
}
