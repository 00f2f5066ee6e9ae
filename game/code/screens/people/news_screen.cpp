#include "news_screen.h"

#include "Database.h"
#include "Database_staff.h"
#include "Guio.h"
#include "Langlib.h"
#include "Setup_screens.h"
#include "background.h"
#include "comp_text.h"
#include "errors.h"
#include "fonts.h"
#include "game_config.h"
#include "game_state.h"
#include "graphics.h"
#include "gui_utils.h"
#include "lang_sprintf.h"
#include "menubar.h"
#include "news.h"
#include "scrman.h"
#include "search_engine.h"

#include <algorithm>
#include <type_traits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kSource = "news_screen.cpp";
// The list copy is kept as plain bytes in the screen's slot.
static_assert(std::is_trivially_copyable_v<NEWS_ITEM> && std::is_trivially_destructible_v<NEWS_ITEM>);

SCREEN_MANAGER& sm() { return screen_manager(); }
int64_t slot(int s) { return sm().get_parameter(s); }
void set_slot(int s, int64_t value) { sm().set_parameter(s, value); }

qx3_staff* view_manager() { return sm().current_view().manager; }
int current_view_number() { return static_cast<int>(slot(NEWS_SLOT_VIEW) & 0xFF) % NEWS_VIEW_COUNT; }

NEWS_ITEM* list_copy() { return sm().get_pointer_parameter<NEWS_ITEM>(NEWS_SLOT_LIST); }
NEWS_ITEM* shown_item() { return sm().get_pointer_parameter<NEWS_ITEM>(NEWS_SLOT_SHOWN); }

// The list copy lives in an owned slot, so that it goes with the screen
// however the screen goes; the leave callback frees it sooner.
void free_list_copy() {
    set_slot(NEWS_SLOT_LIST, 0);
    set_slot(NEWS_SLOT_COUNT, 0);
    // The shown item lies in the copy.
    set_slot(NEWS_SLOT_SHOWN, 0);
}

void take_list_copy(qx3_staff* m, int view) {
    int32_t count = 0;
    NEWS_ITEM* list = NEWS::get_news_list(m, &count, view);
    count = list ? std::clamp(count, 0, NEWS_RING_SLOTS) : 0;
    NEWS_ITEM* kept = nullptr;
    if (count > 0) {
        kept = static_cast<NEWS_ITEM*>(std::malloc(sizeof(NEWS_ITEM) * static_cast<size_t>(count)));
        if (kept) std::memcpy(static_cast<void*>(kept), list, sizeof(NEWS_ITEM) * static_cast<size_t>(count));
        else report_failure(kSource, __LINE__);
    }
    delete[] list;
    set_slot(NEWS_SLOT_LIST, SCREEN_MANAGER::to_param(kept));
    if (kept) sm().current_screen()->parameters[NEWS_SLOT_LIST].owned = 1;
    set_slot(NEWS_SLOT_COUNT, kept ? count : 0);
}

char* new_buffer(size_t size) {
    char* b = static_cast<char*>(std::calloc(size, 1));
    if (!b) report_failure(kSource, __LINE__);
    return b;
}

// Puts a zeroed heap buffer into a slot of the screen; the screen manager
// frees it with the screen.
char* set_owned_buffer(SCREEN& screen, int s, size_t size) {
    char* b = new_buffer(size);
    if (!b) return nullptr;
    screen.parameters[s].value = SCREEN_MANAGER::to_param(b);
    screen.parameters[s].owned = 1;
    return b;
}

// The filter text; a screen whose buffer could not be made at its opening
// gets it now, so that no edit field works on a missing buffer.
char* filter_buffer() {
    if (char* b = sm().get_pointer_parameter<char>(NEWS_SLOT_FILTER)) return b;
    SCREEN* s = sm().current_screen();
    return s ? set_owned_buffer(*s, NEWS_SLOT_FILTER, NEWS_FILTER_SIZE) : nullptr;
}

// The colours of the manager's club's (else national side's) first kit.
void team_colours(const qx3_staff* m, uint16_t* text, uint16_t* back) {
    *text = get_dialog_colour(1);
    *back = get_dialog_colour(0);
    const qx3_club* team = m ? (m->club_contracted ? m->club_contracted : m->nation_contracted) : nullptr;
    if (team) get_club_colours(team, 1, text, back);
}

bool begins_with_vowel(const char* name) { return name[0] && std::strchr("AEIOUYaeiouy", name[0]) != nullptr; }

void draw_title(qx3_staff* m, uint16_t text_colour, uint16_t back) {
    DISPLAY* d = sm().current_display();
    char name[400] = {};
    if (m) database.get_staff_name(m, name, sizeof name, 1);
    char title[600];
    // French titles are written out, not translated: the article depends on
    // the name's first letter.
    if (get_language() == 2)
        std::snprintf(title, sizeof title, begins_with_vowel(name) ? "Infos d'%s" : "Infos de %s", name);
    else
        lang_sprintf(title, sizeof title, "<%s - Manager Name(e.g.Horace Baxendale)> News", name);
    COMP_TEXT text(title);
    if (m && name[0]) text.add_link(name, LINK_KIND_STAFF, SCREEN_MANAGER::to_param(m));
    d->add_area(100, 10, 790, 70, 1, nullptr, 1, nullptr, 48, back, -1);
    const int16_t inner = d->add_area(100, 25, 790, 55, 1, nullptr, 1, nullptr, 0, back, -1);
    int32_t row = 0;
    text.draw(inner, 100, 790, &row, 7, text_colour, COMP_TEXT_CENTRED | COMP_TEXT_FIRST_LINE, 1);
    d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, 48, back, back, 12, 7, text_colour, title, 0, 0, 0, -1);
}

void draw_view_bar(int view) {
    static const char* const texts[NEWS_VIEW_COUNT] = {
        "All<%s - COMMENT - all news categories>",
        "Messages",
        "Competitions",
        "Injuries and Bans",
        "Contracts and Media",
        "Transfers",
        "Jobs",
        "Records",
    };
    VIEW_BUTTON entries[NEWS_VIEW_COUNT] = {};
    for (int v = 0; v < NEWS_VIEW_COUNT; ++v) {
        entries[v].font = -1;
        entries[v].text_colour = 0;
        lang_sprintf(entries[v].text, sizeof entries[v].text, texts[v], "");
        entries[v].command_id = NEWS_CMD_VIEW;
        entries[v].key = v;
    }
    int32_t top = 80, bottom = 545;
    add_view_buttons(entries, NEWS_VIEW_COUNT, view, &top, &bottom, 1);
}

std::string headline_of(const NEWS_ITEM& item, qx3_staff* m) {
    COMP_TEXT text;
    item.build_text(m, &text, 0, 0);
    return text.text ? text.text : "";
}

// Whether the item passes the filter: found in its headline, or in its
// full text without the quoted message a reply answers.
bool passes_filter(const NEWS_ITEM& item, qx3_staff* m, const char* filter) {
    if (!filter || !filter[0]) return true;
    if (text_contains(headline_of(item, m).c_str(), filter, 0)) return true;
    COMP_TEXT full;
    item.build_text(m, &full, 1, 1);
    return full.text && text_contains(full.text, filter, 0);
}

uint8_t answer_state(NEWS_ITEM& item, qx3_staff* m, char* caption, int length, NEWS_ANSWER_SCREEN* action) {
    NEWS_ANSWER_SCREEN none = nullptr;
    return item.get_buttons(m, caption, length, action ? action : &none);
}

// Chooses the view's item: the oldest that is unread or awaits an answer,
// else the newest; -1 when no item passes the filter. Returns the chosen
// item's row among the items that pass (-1 for none).
int choose_item(int view, NEWS_ITEM* list, int count, qx3_staff* m, const char* filter) {
    int32_t first_id = 0;
    int best = 0;
    int row = 0, chosen_row = -1;
    for (int k = 0; k < count; ++k) {
        NEWS_ITEM& item = list[k];
        if (!passes_filter(item, m, filter)) continue;
        if (first_id == 0) first_id = item.id;
        int priority = -1;
        if (!item.read) priority = 1;
        char caption[1000];
        if (answer_state(item, m, caption, sizeof caption, nullptr) == 2) priority = 1;
        if (priority >= best) {
            set_slot(news_slot_selected(view), item.id);
            chosen_row = row;
            best = priority;
        }
        ++row;
    }
    if (chosen_row < 0) {
        set_slot(news_slot_selected(view), first_id != 0 ? first_id : -1);
        chosen_row = first_id != 0 ? 0 : -1;
    }
    return chosen_row;
}

void button_at(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const char* text, int32_t command, ITEM_DATA data,
               int32_t extra_flags) {
    sm().current_display()->add_item(GUIO_CLICKABLE | extra_flags, x0, y0, x1, y1, 0, 0, 48, colour_grey, colour_grey,
                                     12, 1, colour_light_grey, text, 0, command, data, -1);
}
void greyed_at(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const char* text) {
    sm().current_display()->add_item(GUIO_TEXT, x0, y0, x1, y1, 0, 0, 48, colour_grey, colour_grey, 44, 1,
                                     colour_light_grey, text, 0, 0, 0, -1);
}

bool flashing_text_on() { return game_config && game_config->has_option(OPT_FLASHING_ON); }

}  // namespace

void draw_news_screen() {
    DISPLAY* d = sm().current_display();
    if (!d || !sm().current_screen()) return;
    qx3_staff* m = view_manager();
    // Opened for news that needs his attention: once none does (and he has
    // not continued) the screen stays blank, and every event continues.
    if (slot(NEWS_SLOT_MODE)) {
        if (!NEWS::has_news_needing_attention(m, 1) && !sm().has_manager_continued(m)) {
            set_screen_background(nullptr);
            return;
        }
        set_slot(NEWS_SLOT_MODE, 0);
    }
    if (slot(NEWS_SLOT_REFRESH)) {
        free_list_copy();
        set_slot(NEWS_SLOT_REFRESH, 0);
    }
    const int view = current_view_number();
    if (!list_copy() && m) take_list_copy(m, view);
    NEWS_ITEM* list = list_copy();
    const int count = list ? static_cast<int>(std::clamp<int64_t>(slot(NEWS_SLOT_COUNT), 0, NEWS_RING_SLOTS)) : 0;

    choose_random_background();
    uint16_t text_colour = 0, back = 0;
    team_colours(m, &text_colour, &back);
    draw_title(m, text_colour, back);
    draw_view_bar(view);

    // The list.
    static const uint8_t list_widths[2] = {1, 4};
    const int line = std::max(1, get_font_height(2));
    const int rows = std::clamp(90 / line, 1, AREA_CELLS);
    const int16_t list_area = d->add_area(110, 125, 780, 215, 2, list_widths, static_cast<uint8_t>(rows), nullptr,
                                          0, 0, -1);
    set_slot(NEWS_SLOT_SHOWN, 0);
    const char* filter = filter_buffer();
    const int selected_slot = news_slot_selected(view);
    int chosen_row = -1;
    if (list && slot(selected_slot) == 0) chosen_row = choose_item(view, list, count, m, filter);
    int32_t scroll = static_cast<int32_t>(slot(news_slot_scroll(view)));
    const int32_t selected = static_cast<int32_t>(slot(selected_slot));
    int row = 0;
    for (int k = 0; k < count; ++k) {
        NEWS_ITEM& item = list[k];
        if (!passes_filter(item, m, filter)) continue;
        char date[200] = {};
        if (item.date.year == current_date.year)
            item.date.format_short_no_year(date, sizeof date, item.time_of_day);
        else
            item.date.format_numeric(date, sizeof date, 255);
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, row, 48, colour_navy, colour_navy, 12, 1, colour_light_grey, date, 0, 0,
                    0, list_area);
        char headline[GUIO_TEXT_SIZE];
        std::snprintf(headline, sizeof headline, "   %s", headline_of(item, m).c_str());
        const uint16_t colour = item.read ? colour_silver : colour_light_grey;
        if (item.id == selected) {
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, 1, row, 528, colour_dark_red, colour_dark_red, 1, 2, colour, headline,
                        0, 0, 0, list_area);
            if (!item.read) {
                NEWS::mark_news_read(m, item.id, 1);
                set_slot(NEWS_SLOT_REFRESH, 1);
            }
            set_slot(NEWS_SLOT_SHOWN, SCREEN_MANAGER::to_param(&item));
            while (scroll > row) --scroll;
            while (scroll + rows - 1 < row) ++scroll;
        } else {
            d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 1, row, 2, 0, 0, 1, 2, colour, headline, 0, NEWS_CMD_ROW, item.id,
                        list_area);
        }
        ++row;
    }
    for (; row < rows; ++row)
        for (int column = 0; column < 2; ++column)
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, column, row, 2, 0, 0, 1, 2, colour_light_grey, "", 0, 0, 0, list_area);
    if (chosen_row >= 0) scroll = std::clamp(scroll, chosen_row - rows + 1, chosen_row);
    scroll = std::max(scroll, 0);
    set_slot(news_slot_scroll(view), scroll);
    sm().set_area_scroll_row(list_area, scroll);
    set_slot(news_slot_list_area(view), list_area);

    // The filter and Next Unread.
    static const uint8_t filter_widths[2] = {1, 3};
    const int16_t filter_area = d->add_area(405, 220, 655, 240, 2, filter_widths, 1, nullptr, 0, 0, -1);
    char text[200];
    lang_sprintf(text, sizeof text, "Filter :");
    d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 1, colour_light_grey, text, 0, 0, 0, filter_area);
    if (char* buffer = filter_buffer())
        d->add_item(GUIO_EDIT, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, colour_light_cyan, buffer, NEWS_FILTER_LIMIT,
                    NEWS_CMD_FILTER, 0, filter_area);
    lang_sprintf(text, sizeof text, "Next Unread");
    if (NEWS::count_unread_news(m, 0) > 0)
        button_at(655, 220, 780, 240, text, NEWS_CMD_NEXT_UNREAD, 0, 0);
    else
        greyed_at(655, 220, 780, 240, text);

    // The item shown: headline, full text and answer button.
    NEWS_ITEM* shown = shown_item();
    const int16_t headline_area = d->add_area(110, 245, 780, 280, 1, nullptr, 1, nullptr, 0, 0, -1);
    const int text_line = std::max(1, get_font_height(3));
    const int text_rows = std::clamp((500 - 285 - 16) / text_line, 1, AREA_CELLS);
    const int16_t text_area =
        d->add_area(110, 285, 780, 500, 1, nullptr, static_cast<uint8_t>(text_rows), nullptr, 0, 0, -1);
    int continue_disabled = 0;
    if (shown) {
        COMP_TEXT headline;
        int32_t at = 0;
        if (shown->build_text(m, &headline, 0, 0))
            headline.draw(headline_area, 120, 770, &at, 3, colour_yellow, COMP_TEXT_CENTRED | COMP_TEXT_FIRST_LINE, 0);
        COMP_TEXT full;
        at = 0;
        if (shown->build_text(m, &full, 1, 0)) full.draw(text_area, 120, 770, &at, 3, colour_light_grey, 0, 0);
        char caption[1000] = {};
        NEWS_ANSWER_SCREEN action = nullptr;
        const uint8_t kind = answer_state(*shown, m, caption, sizeof caption, &action);
        const ITEM_DATA data = static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(action));
        if (kind == 2) {
            if (sm().current_view().main_screen_count == 0) {
                button_at(110, 220, 235, 240, caption, NEWS_CMD_ANSWER, data,
                          flashing_text_on() ? GUIO_ALTERNATING : 0);
                continue_disabled = 1;
            } else {
                greyed_at(110, 220, 235, 240, caption);
            }
        } else if (kind == 1) {
            button_at(110, 220, 235, 240, caption, NEWS_CMD_ANSWER, data, 0);
        }
    }
    build_menubar(4, continue_disabled);
    add_back_next_buttons(!sm().at_history_start(0), !sm().at_history_end());
    set_slot(NEWS_SLOT_UNREAD, NEWS::count_unread_news(m, 0));
}

int32_t handle_news_screen(int32_t item) {
    qx3_staff* m = view_manager();
    if (slot(NEWS_SLOT_MODE) && !sm().has_manager_continued(m)) return ANSWER_CONTINUE;
    const int view = current_view_number();
    if (item != -1)
        set_slot(news_slot_scroll(view),
                 sm().get_area_value(static_cast<int16_t>(slot(news_slot_list_area(view)))));
    // News came or was read elsewhere since the last drawing: the list is
    // taken again before any click acts.
    if (NEWS::count_unread_news(m, 0) != slot(NEWS_SLOT_UNREAD)) {
        set_slot(NEWS_SLOT_REFRESH, 1);
        return ANSWER_REBUILD;
    }
    const int32_t command = sm().get_item_command(static_cast<int16_t>(item));
    const ITEM_DATA data = sm().get_item_data(static_cast<int16_t>(item));
    auto to_all = [&] {
        set_slot(NEWS_SLOT_VIEW, 0);
        set_slot(news_slot_selected(0), 0);
        set_slot(NEWS_SLOT_REFRESH, 1);
        return ANSWER_REBUILD;
    };
    switch (command) {
    case NEWS_CMD_VIEW:
        if (data != view && data >= 0 && data < NEWS_VIEW_COUNT) {
            set_slot(NEWS_SLOT_VIEW, data);
            set_slot(NEWS_SLOT_REFRESH, 1);
            return ANSWER_REBUILD;
        }
        break;
    case NEWS_CMD_ROW: set_slot(news_slot_selected(view), static_cast<int32_t>(data)); return ANSWER_REBUILD;
    case NEWS_CMD_FILTER: set_slot(news_slot_selected(view), 0); return ANSWER_REBUILD;
    case NEWS_CMD_NEXT_UNREAD:
        if (NEWS::count_unread_news(m, view) > 0) {
            set_slot(news_slot_selected(view), 0);
            set_slot(NEWS_SLOT_REFRESH, 1);
            return ANSWER_REBUILD;
        }
        return to_all();
    case MENU_NEWS: return to_all();
    case MENU_CONTINUE:
        if (NEWS::count_unread_news(m, 0) > 0) return to_all();
        break;
    case NEWS_CMD_ANSWER: {
        const NEWS_ITEM* shown = shown_item();
        const auto action = reinterpret_cast<NEWS_ANSWER_SCREEN>(static_cast<intptr_t>(data));
        if (!shown || !action) return ANSWER_REDRAW;
        const int32_t id = shown->id;
        // The answer may change the item in place: the list is taken again.
        set_slot(NEWS_SLOT_REFRESH, 1);
        action(m, id);
        return ANSWER_REDRAW;
    }
    default: break;
    }
    const int32_t code = handle_menubar_command(item);
    return code ? code : handle_link_item_command(item);
}

void leave_news_screen() {
    if (!sm().current_screen()) return;
    free_list_copy();
}

int32_t open_news_screen(qx3_staff* manager, int32_t mode) {
    SCREEN_MANAGER& s = sm();
    if (!manager || s.find_manager_display(manager) < 0) return 0;
    // The screens shown before, so that only the views where the push took
    // place are set up.
    std::vector<const SCREEN*> before;
    for (int display = 0; display < DISPLAY_SLOTS; ++display)
        for (int v = 0; v < s.view_count[display] && v < VIEWS_PER_SLOT; ++v)
            before.push_back(s.slots[display].views[v].current);
    s.go_to_screen_for_manager(manager, draw_news_screen, handle_news_screen, 0, leave_news_screen);
    // Each view's new screen gets its slots and its own filter buffer.
    int pushed = 0;
    for (int display = 0; display < DISPLAY_SLOTS; ++display)
        for (int v = 0; v < s.view_count[display] && v < VIEWS_PER_SLOT; ++v) {
            MANAGER_VIEW& view = s.slots[display].views[v];
            SCREEN* screen = view.current;
            if (view.manager != manager || !screen || screen->build != draw_news_screen ||
                std::find(before.begin(), before.end(), screen) != before.end())
                continue;
            ++pushed;
            screen->parameters[NEWS_SLOT_MODE].value = mode;
            for (int p = NEWS_SLOT_VIEW; p < news_slot_selected(NEWS_VIEW_COUNT); ++p)
                if (p != NEWS_SLOT_FILTER) screen->parameters[p].value = 0;
            set_owned_buffer(*screen, NEWS_SLOT_FILTER, NEWS_FILTER_SIZE);
        }
    return pushed > 0 ? 1 : 0;
}
