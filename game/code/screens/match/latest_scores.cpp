// Latest Scores and the Live League Table: the other fixtures of the time
// slot as they stood at the minute the watched match has reached. The
// Latest Scores list is a page of the match view and a screen of its own;
// its items are made once per build and each fill rewrites them for the
// page shown, which turns every five seconds unless held.
#include "match_page_utils.h"
#include "match_screens.h"

#include "Langlib.h"
#include "Setup_screens.h"
#include "utils.h"
#include "adjectives.h"
#include "background.h"
#include "comp.h"
#include "comp_util.h"
#include "errors.h"
#include "fixture.h"
#include "fonts.h"
#include "friendly.h"
#include "game_config.h"
#include "game_state.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "league.h"
#include "match_day.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_screen_services.h"
#include "match_view.h"
#include "menubar.h"
#include "reserve_comp.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace match_pages;
namespace P = match_page;

namespace {

constexpr const char* SOURCE = "match_screens.cpp";
constexpr int32_t COMMAND_PICK = 5;
constexpr int32_t COMMAND_PREVIOUS = 6;
constexpr int32_t COMMAND_HOLD = 7;
constexpr int32_t COMMAND_NEXT = 8;
constexpr uint32_t TURN_MS = 5000;
constexpr int ROW_ITEMS = 6;
constexpr int MAX_LIST_ROWS = 120;

MATCH_DAY_ENTRY* view_entry() { return pointer_param<MATCH_DAY_ENTRY>(P::FIXTURE_ENTRY); }

// The watched fixture: the match view's own, else the match day's reference.
const MATCH_DAY_ENTRY* watched_entry() {
    if (const MATCH_DAY_ENTRY* e = view_entry()) return e;
    return match_day ? match_day->featured_entry : nullptr;
}

// The watched minute; -1 while nothing counts (not started, or no record).
int watched_minute(const MATCH_DAY_ENTRY* w) {
    if (!w || w->last_result == 255 || !w->stats) return -1;
    return DETAIL(*w->stats).minute();
}

// The group of the screen, when it is one of the match day's.
MATCH_DAY_COMP_GROUP* shown_group() {
    MATCH_DAY_COMP_GROUP* g = pointer_param<MATCH_DAY_COMP_GROUP>(P::GROUP);
    if (!g || !match_day || match_day->comp_groups.empty()) return nullptr;
    const MATCH_DAY_COMP_GROUP* first = match_day->comp_groups.data();
    if (g < first || g >= first + match_day->comp_groups.size()) return nullptr;
    return g;
}

// The entries of a group (within the table).
std::vector<MATCH_DAY_ENTRY*> group_entries(const MATCH_DAY_COMP_GROUP& g) {
    std::vector<MATCH_DAY_ENTRY*> out;
    if (!match_day) return out;
    const int32_t n = static_cast<int32_t>(match_day->entries.size());
    for (int32_t i = std::max(g.first_entry, 0); i <= g.last_entry && i < n; ++i)
        out.push_back(&match_day->entries[static_cast<size_t>(i)]);
    return out;
}

qx3_club_comp* group_comp(const MATCH_DAY_COMP_GROUP& g) {
    if (!match_day || g.first_entry < 0 || g.first_entry >= static_cast<int32_t>(match_day->entries.size())) return nullptr;
    return match_day->entries[static_cast<size_t>(g.first_entry)].copy.comp;
}

bool is_plain_comp(const qx3_club_comp* comp) {
    return !comp || FRIENDLY::is_friendly_record(comp) || is_reserve_team_comp(comp);
}

// "Friendlies", "Reserves" (several fixtures) or the competition's short
// name; with `latest` the match view's title forms.
void group_title(const MATCH_DAY_COMP_GROUP& g, bool latest, char* out, size_t size) {
    const qx3_club_comp* comp = group_comp(g);
    const bool several = g.last_entry > g.first_entry;
    if (comp && comp->id == well_known::FRIENDLY && several)
        lang_sprintf(out, size, latest ? "Friendlies Latest<%s - COMMENT - plural latest scores title>" : "Friendlies", "");
    else if (comp && comp->id == well_known::RESERVE && several)
        lang_sprintf(out, size, latest ? "Reserves Latest<%s - COMMENT - plural latest scores title>" : "Reserves", "");
    else if (latest)
        lang_sprintf(out, size, "{}<%s - competition name>{} Latest", comp ? comp->short_name_gender : 0,
                     comp ? comp->short_name_gender : 0, comp ? comp->short_name : "");
    else std::snprintf(out, size, "%s", comp ? comp->short_name : "");
}

void kind_title(const MATCH_DAY_NATION_GROUP& k, char* out, size_t size) {
    const int index = k.key_nation;
    if (index == 0) lang_sprintf(out, size, "World Cup");
    else if (index == 1) lang_sprintf(out, size, "International<%s - COMMENT - international competitions>", "");
    else if (index == 2) lang_sprintf(out, size, "Worldwide Club<%s - COMMENT - world club competitions>", "");
    else if (index >= 3 && index <= 7) lang_sprintf(out, size, "Continental<%s - COMMENT - continental competitions>", "");
    else if (index >= 0 && index < KEY_NATION_ENTRIES && key_nation_table[index].nation)
        std::snprintf(out, size, "%s", key_nation_table[index].nation->name);
    else if (size) out[0] = 0;
}

// ---- One fixture's block ----

struct INCIDENT_LINE {
    char text[GUIO_TEXT_SIZE] = {};
    uint16_t colour = 0;
    qx3_staff* staff = nullptr;
    int32_t link = 0;
};

struct FIXTURE_BLOCK {
    const MATCH_DAY_ENTRY* entry = nullptr;
    bool heading = false;
    int goals[2] = {0, 0};
    bool abandoned = false;
    std::vector<INCIDENT_LINE> lines[2];
    bool aggregate = false;
    int aggregate_side = 0;
    // Rows the block takes: heading and rule, the fixture row, the longer
    // side's lines (the aggregate under the shorter side's).
    int rows() const {
        const int h = static_cast<int>(lines[0].size()), a = static_cast<int>(lines[1].size());
        int below = std::max(h, a);
        if (aggregate) below = std::max(below, std::min(h, a) + 1);
        return (heading ? 2 : 0) + 1 + below;
    }
};

const char* const LINE_TEXTS[7] = {
    nullptr,
    "  <%s - player name> <%d - minute>",
    "  <%s - player name> og <%d - minute>",
    "  <%s - player name> pen <%d - minute>",
    "  <%s - player name> m/pen <%d - minute>",
    "  <%s - player name> sent off <%d - minute>",
    "  <%s - player name> injured <%d - minute>",
};
uint16_t line_colour(int type) {
    switch (type) {
    case KEY_EVENT_OWN_GOAL: return orange();
    case KEY_EVENT_PENALTY_MISSED:
    case KEY_EVENT_INJURED: return bright_green();
    case KEY_EVENT_SENT_OFF: return red();
    default: return light_grey();
    }
}
bool is_goal(int type) { return type == KEY_EVENT_GOAL || type == KEY_EVENT_PENALTY_GOAL; }

// The goals and incident lines of a fixture up to the watched minute.
void count_block(FIXTURE_BLOCK& b, int minute) {
    const MATCH_DAY_ENTRY& e = *b.entry;
    if (e.engine && e.engine->is_abandoned_now()) b.abandoned = true;
    if (e.stats && minute >= 0) {
        const DETAIL d(*e.stats);
        bool written[MATCH_STATS_KEY_EVENTS] = {};
        for (int i = 0; i < MATCH_STATS_KEY_EVENTS; ++i) {
            const SUMMARY_EVENT ev = d.event(i);
            if (ev.ends_list()) break;
            if (ev.type == KEY_EVENT_SHOOTOUT_SCORED || ev.type == KEY_EVENT_SHOOTOUT_MISSED) continue;
            if (ev.type < 1 || ev.type > 6 || !ev.valid_player()) {
                report_failure(SOURCE, match_screens_line::INCIDENT_KIND);
                continue;
            }
            if (ev.minute > minute) continue;
            if (is_goal(ev.type)) ++b.goals[ev.side];
            else if (ev.type == KEY_EVENT_OWN_GOAL) ++b.goals[1 - ev.side];
            if (written[i]) continue;
            written[i] = true;
            INCIDENT_LINE line;
            char name[200] = "";
            get_match_player_display_name(d.record().data(), ev.player, ev.side, name, sizeof name, 0, 2);
            lang_sprintf(line.text, LINE_TEXTS[ev.type], name, ev.minute + 1);
            for (int j = i + 1; j < MATCH_STATS_KEY_EVENTS; ++j) {
                const SUMMARY_EVENT later = d.event(j);
                if (later.ends_list()) break;
                if (written[j] || later.minute > minute || later.side != ev.side || later.player != ev.player) continue;
                if (later.type != ev.type && !(is_goal(later.type) && is_goal(ev.type))) continue;
                char more[60];
                if (later.type == KEY_EVENT_PENALTY_GOAL) lang_sprintf(more, ", pen <%d - minute>", later.minute + 1);
                else lang_sprintf(more, ", %d", later.minute + 1);
                std::strncat(line.text, more, sizeof line.text - std::strlen(line.text) - 1);
                written[j] = true;
            }
            line.colour = line_colour(ev.type);
            line.staff = d.staff(ev.side, ev.player);
            line.link = staff_link_kind(d, ev.side);
            b.lines[ev.type == KEY_EVENT_OWN_GOAL ? 1 - ev.side : ev.side].push_back(line);
        }
    }
    if (static_cast<int8_t>(e.copy.home_first_leg_goals) >= 0) {
        b.aggregate = true;
        b.aggregate_side = b.lines[0].size() <= b.lines[1].size() ? 0 : 1;
    }
}

// The state of play of a fixture beside the watched one.
void state_of_play(const MATCH_DAY_ENTRY& e, const MATCH_DAY_ENTRY* w, char* out, size_t size) {
    if (!w || e.last_result == 255 || w->last_result == 255 || !e.stats || !w->stats) {
        lang_sprintf(out, size, "-");
        return;
    }
    const int16_t ep = DETAIL(*e.stats).period(), wp = DETAIL(*w->stats).period();
    const uint8_t er = get_period_display_index(ep, e.last_result == 1 ? 1 : 0);
    const uint8_t wr = get_period_display_index(wp, w->last_result == 1 ? 1 : 0);
    const bool own = er <= wr;
    const int result = own ? e.last_result : w->last_result;
    const int16_t period = own ? ep : wp;
    struct STATE {
        int result;
        int16_t period;
        const char* text;
    };
    static const STATE STATES[] = {
        {1, 495, "1ST"},   {4, 990, "H/T"},     {1, 990, "2ND"},     {2, 0, "F/T"},
        {1, 1155, "ET 1ST"}, {4, 1320, "ET H/T"}, {1, 1320, "ET 2ND"}, {2, 1, "ET F/T"},
    };
    for (const STATE& s : STATES)
        if (s.result == result && s.period == period) {
            lang_sprintf(out, size, s.text);
            return;
        }
    lang_sprintf(out, size, "L/S");
}

bool futuristic_fonts() { return game_config && game_config->has_option(OPT_FONTS_FUTURISTIC); }

uint32_t now_ticks() { return match_view_services.clock_ticks(); }

int16_t row_item(int row, int k) { return static_cast<int16_t>(param(P::SCORES_FIRST_ITEM) + ROW_ITEMS * row + k); }

// Writes the block's rows from `row` on, cutting it at the page's end.
void write_block(const FIXTURE_BLOCK& b, int row, int rows, const MATCH_DAY_ENTRY* w, const qx3_club_comp* comp) {
    ITEM_WRITER& m = item_writer();
    const FIXTURE& f = b.entry->copy;
    if (b.heading) {
        char text[1000] = "";
        build_stage_round_text(f.stage_code, f.round_code, text, 1000, 0);
        const int32_t x1 = std::min(125 + get_text_width(3, text), 753);
        if (row < rows) {
            const int16_t i = row_item(row, 0);
            m.set_item_rect(i, 125, 0, x1, 0);
            m.set_item_text_colour(i, yellow());
            text[GUIO_TEXT_SIZE - 1] = 0;
            m.set_item_text(i, text);
            if (!is_plain_comp(comp)) m.set_item_link(i, LINK_CUP_TIE, cup_tie_data(f.comp_id, f.stage_code, f.round_code));
        }
        if (row + 1 < rows) {
            const int16_t i = row_item(row + 1, 0);
            m.set_item_rect(i, 125, 0, x1, 0);
            m.set_item_style(i, 0xc400);
            m.set_item_background_colour(i, yellow());
        }
        row += 2;
    }
    if (row >= rows) return;
    // The fixture row.
    for (int side = 0; side < 2; ++side) {
        qx3_club* club = side == 0 ? f.home : f.away;
        const uint8_t first = side == 0 ? f.home_first_team : f.away_first_team;
        const int16_t i = row_item(row, side == 0 ? 0 : 4);
        char text[300];
        std::snprintf(text, sizeof text, "  %s", club ? club->name : "");
        m.set_item_font(i, 3);
        m.set_item_text_colour(i, club && is_team_human_controlled(club, 0, first, nullptr, 0) ? yellow() : light_cyan());
        m.set_item_text(i, text);
        if (club) m.set_item_link(i, first ? LINK_CLUB : LINK_CLUB_SECOND, to_data(club));
    }
    char text[100];
    if (b.abandoned) lang_sprintf(text, "A    <%s - COMMENT - abandoned>", "");
    else lang_sprintf(text, "%d    ", b.goals[0]);
    m.set_item_text(row_item(row, 1), text);
    m.set_item_text(row_item(row, 2), ":");
    if (b.abandoned) lang_sprintf(text, "    A<%s - COMMENT - abandoned>", "");
    else lang_sprintf(text, "    %d", b.goals[1]);
    m.set_item_text(row_item(row, 3), text);
    state_of_play(*b.entry, w, text, sizeof text);
    m.set_item_text(row_item(row, 5), text);
    // The incident lines and the aggregate.
    for (int side = 0; side < 2; ++side) {
        const int k = side == 0 ? 0 : 4;
        int r = row + 1;
        for (const INCIDENT_LINE& line : b.lines[side]) {
            if (r >= rows) break;
            const int16_t i = row_item(r++, k);
            m.set_item_font(i, 3);
            m.set_item_text_colour(i, line.colour);
            m.set_item_text(i, line.text);
            if (line.staff) m.set_item_link(i, line.link, to_data(line.staff));
        }
        if (b.aggregate && b.aggregate_side == side && r < rows) {
            lang_sprintf(text, "   AGG <%d - score1>-<%d - score2> ",
                         static_cast<int8_t>(f.home_first_leg_goals) + (b.abandoned ? 0 : b.goals[0]),
                         static_cast<int8_t>(f.away_first_leg_goals) + (b.abandoned ? 0 : b.goals[1]));
            const int16_t i = row_item(r, k);
            m.set_item_font(i, 2);
            m.set_item_text_colour(i, yellow());
            m.set_item_text(i, text);
        }
    }
}

}  // namespace

// ---- Latest Scores ----

void open_latest_scores_screen(qx3_staff* manager, MATCH_DAY_COMP_GROUP* group) {
    if (!manager || !group) {
        report_failure(SOURCE, match_screens_line::LATEST_SCORES_ARGUMENTS);
        return;
    }
    SCREEN_MANAGER& m = sm();
    m.go_to_screen_for_manager(manager, draw_latest_scores_screen, handle_latest_scores_screen, 0);
    const SCREEN_PARAM initial[][2] = {
        {P::FIXTURE_ENTRY, 0}, {P::GROUP, SCREEN_MANAGER::to_param(group)}, {P::SCORES_ROWS, 0},
        {P::SCORES_FIRST_ITEM, -1}, {P::SCORES_PAGE, 1}, {P::SCORES_HOLD, 0}, {P::SCORES_PAGES, 1},
        {P::SCORES_TICK, 0},
    };
    for (const auto& i : initial) m.set_parameter_for_manager(manager, static_cast<int>(i[0]), i[1]);
}

void draw_latest_scores_page(int32_t* top, int32_t* bottom) {
    DISPLAY* d = sm().current_display();
    MATCH_DAY_COMP_GROUP* g = shown_group();
    if (!d || !top || !bottom || !g) return;
    const bool own_screen = view_entry() == nullptr;
    const int32_t left = own_screen ? 100 : 110, right = own_screen ? 790 : 780;
    const int32_t title_top = *top;
    qx3_club_comp* comp = group_comp(*g);
    // 1. The title.
    char title[300];
    group_title(*g, !own_screen, title, sizeof title);
    if (own_screen) {
        d->add_item(GUIO_TEXT, 100, title_top, 790, title_top + 45, 0, 0, 2, 0, 0, 12, 6, yellow(), title, 0, 0, 0, -1);
        if (!is_plain_comp(comp))
            d->add_item(GUIO_CLICKABLE, 145, title_top, 640, title_top + 45, 0, 0, 1, 0, 0, 0, 0, 0, "", 0,
                        LINK_COMPETITION, to_data(comp), -1);
        *top += 65;
    } else {
        d->add_item(GUIO_TEXT, 110, title_top, 780, title_top + 35, 0, 0, 2, 0, 0, 12, 3, yellow(), title, 0, 0, 0, -1);
        if (!is_plain_comp(comp))
            d->add_item(GUIO_CLICKABLE, 155, title_top, 630, title_top + 35, 0, 0, 1, 0, 0, 0, 0, 0, "", 0,
                        LINK_COMPETITION, to_data(comp), -1);
        *top += 40;
    }
    // 2. The group picker.
    int shown_groups = 0, shown_kinds = 0;
    for (const MATCH_DAY_COMP_GROUP& c : match_day->comp_groups) shown_groups += c.human ? 1 : 0;
    for (const MATCH_DAY_NATION_GROUP& k : match_day->nation_groups) shown_kinds += k.human ? 1 : 0;
    if (shown_groups >= 2) {
        const int16_t button = d->add_item(GUIO_CLICKABLE | GUIO_NO_POPUP_ARROW, left + 5, title_top + 5, left + 20,
                                           title_top + 25, 0, 0, 48, black(), black(), 12, 1, black(), "", 0, 0, 0, -1);
        const int16_t pull_down = d->add_area(0, 0, 0, 0, 0, nullptr, 0, nullptr, 48, green(), button);
        auto add_groups = [&](int16_t area, const MATCH_DAY_NATION_GROUP& k) {
            int row = 0;
            for (int32_t i = std::max(k.first_comp_group, 0);
                 i <= k.last_comp_group && i < static_cast<int32_t>(match_day->comp_groups.size()); ++i) {
                MATCH_DAY_COMP_GROUP& c = match_day->comp_groups[static_cast<size_t>(i)];
                if (!c.human) continue;
                char name[200];
                group_title(c, false, name, sizeof name);
                d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 0, row++, 16, green(), green(), 1, 1, black(), name, 0,
                            COMMAND_PICK, to_data(&c), area);
            }
        };
        int row = 0;
        for (const MATCH_DAY_NATION_GROUP& k : match_day->nation_groups) {
            if (!k.human) continue;
            if (shown_kinds > 1) {
                char name[200];
                kind_title(k, name, sizeof name);
                const int16_t entry = d->add_item(GUIO_TEXT | GUIO_CLICKABLE | GUIO_NO_POPUP_ARROW, 0, 0, 0, 0, 0, row++,
                                                  16, green(), green(), 1, 1, black(), name, 0, 0, 0, pull_down);
                add_groups(d->add_area(0, 0, 0, 0, 0, nullptr, 0, nullptr, 48, green(), entry), k);
            } else {
                add_groups(pull_down, k);
            }
        }
    }
    // 3. Rows per page.
    const int h = std::max(get_font_height(3), 1);
    const int rows = std::clamp((*bottom - *top - 16) / h, 1, MAX_LIST_ROWS);
    set_param(P::SCORES_ROWS, rows);
    // 4. The list.
    static const uint8_t weights[4] = {22, 4, 22, 4};
    const int16_t area = d->add_area(left, *top, right, *bottom, 4, weights, static_cast<uint8_t>(rows), nullptr, 2, 0, -1);
    for (int r = 0; r < rows; ++r) {
        const int16_t first =
            d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 0, r, 1, 0, 0, 1, 3, light_cyan(), "", 0, 0, 0, area);
        if (r == 0) set_param(P::SCORES_FIRST_ITEM, first);
        for (int k = 0; k < 3; ++k)
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, 1, r, 1, 0, 0, 12, 3, yellow(), "", 0, 0, 0, area);
        d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 2, r, 1, 0, 0, 1, 3, light_cyan(), "", 0, 0, 0, area);
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 3, r, 1, 0, 0, 12, 2, light_grey(), "", 0, 0, 0, area);
    }
    // 5. The page controls.
    const int16_t arrow_font = futuristic_fonts() ? 0 : 1;
    d->add_item(GUIO_TEXT | GUIO_CLICKABLE, right - 124, title_top + 5, right - 104, title_top + 25, 0, 0, 1, 0, 0, 12,
                arrow_font, light_grey(), "", 0, COMMAND_PREVIOUS, 0, -1);
    d->add_item(GUIO_TEXT | GUIO_CLICKABLE, right - 102, title_top + 5, right - 27, title_top + 25, 0, 0, 1, 0, 0, 12, 2,
                yellow(), "", 0, COMMAND_HOLD, 0, -1);
    d->add_item(GUIO_TEXT | GUIO_CLICKABLE, right - 25, title_top + 5, right - 5, title_top + 25, 0, 0, 1, 0, 0, 12,
                arrow_font, light_grey(), "", 0, COMMAND_NEXT, 0, -1);
    // 6.
    fill_latest_scores_page();
}

void fill_latest_scores_page() {
    MATCH_DAY_COMP_GROUP* g = shown_group();
    const int rows = static_cast<int>(param(P::SCORES_ROWS));
    if (!g || rows <= 0 || param(P::SCORES_FIRST_ITEM) < 0) return;
    ITEM_WRITER& m = item_writer();
    // 1. Every row cleared.
    for (int r = 0; r < rows; ++r) {
        const int16_t c0 = row_item(r, 0);
        m.set_item_rect(c0, 0, 0, 0, 0);
        m.set_item_style(c0, 1);
        m.set_item_font(c0, 3);
        m.set_item_text(c0, "");
        m.set_item_link(c0, 0, 0);
        for (int k = 1; k <= 3; ++k) m.set_item_text(row_item(r, k), "");
        m.set_item_text(row_item(r, 4), "");
        m.set_item_link(row_item(r, 4), 0, 0);
        m.set_item_text(row_item(r, 5), "");
    }
    // 2. The blocks laid out page by page; only the page shown is written.
    const MATCH_DAY_ENTRY* w = watched_entry();
    const int minute = watched_minute(w);
    const qx3_club_comp* comp = group_comp(*g);
    struct PLACED {
        FIXTURE_BLOCK block;
        int32_t page;
        int row;
    };
    std::vector<PLACED> placed;
    int32_t page = 1;
    int used = 0;
    const FIXTURE* previous = nullptr;
    for (MATCH_DAY_ENTRY* e : group_entries(*g)) {
        FIXTURE_BLOCK b;
        b.entry = e;
        count_block(b, minute);
        const FIXTURE& f = e->copy;
        auto needs_heading = [&](const FIXTURE* before) {
            return (!before || f.stage_code != before->stage_code || f.round_code != before->round_code) &&
                   (f.stage_code != 0 || f.round_code != 0);
        };
        b.heading = needs_heading(used == 0 ? nullptr : previous);
        if (used > 0 && used + b.rows() > rows) {
            // A block that does not fit starts the next page, where it
            // stands first; one taller than a page is cut there.
            ++page;
            used = 0;
            b.heading = needs_heading(nullptr);
        }
        placed.push_back({std::move(b), page, used});
        used = std::min(used + placed.back().block.rows(), rows);
        previous = &f;
    }
    set_param(P::SCORES_PAGES, page);
    int32_t shown = static_cast<int32_t>(param(P::SCORES_PAGE));
    if (shown < 1 || shown > page) {
        shown = 1;
        set_param(P::SCORES_PAGE, 1);
    }
    for (const PLACED& p : placed)
        if (p.page == shown) write_block(p.block, p.row, rows, w, comp);
    // 9. The page controls.
    const int16_t controls = row_item(rows, 0);
    const int16_t previous_item = controls, text_item = static_cast<int16_t>(controls + 1),
                  next_item = static_cast<int16_t>(controls + 2);
    if (page > 1) {
        const bool glyphs = futuristic_fonts();
        m.set_item_style(previous_item, 48);
        m.set_item_text(previous_item, glyphs ? "*" : "<<");
        m.set_item_link(previous_item, COMMAND_PREVIOUS, 0);
        m.set_item_style(next_item, 48);
        m.set_item_text(next_item, glyphs ? "+" : ">>");
        m.set_item_link(next_item, COMMAND_NEXT, 0);
        char text[100];
        const int32_t current = static_cast<int32_t>(param(P::SCORES_PAGE));
        if (param(P::SCORES_HOLD)) lang_sprintf(text, "Hold <%d - page>/<%d - max page>", current, page);
        else lang_sprintf(text, "Page <%d - page>/<%d - max page>", current, page);
        m.set_item_style(text_item, 2);
        m.set_item_text(text_item, text);
        m.set_item_link(text_item, COMMAND_HOLD, 0);
    } else {
        for (int16_t i = previous_item; i <= next_item; ++i) {
            m.set_item_style(i, 1);
            m.set_item_text(i, "");
            m.set_item_link(i, 0, 0);
        }
    }
    m.flush();
    // 10.
    set_param(P::SCORES_TICK, static_cast<SCREEN_PARAM>(now_ticks()));
}

int32_t handle_latest_scores_page(int32_t item) {
    SCREEN_MANAGER& m = sm();
    // 1. The five-second timer.
    const uint32_t last = static_cast<uint32_t>(param(P::SCORES_TICK));
    if (now_ticks() - last >= TURN_MS) {
        const int32_t pages = static_cast<int32_t>(param(P::SCORES_PAGES));
        if (pages > 1 && !param(P::SCORES_HOLD)) {
            const int32_t page = static_cast<int32_t>(param(P::SCORES_PAGE));
            set_param(P::SCORES_PAGE, page >= pages ? 1 : page + 1);
        }
        if (!match_frame_flags.rebuild) {
            fill_latest_scores_page();
            match_frame_flags.redraw = true;
        } else {
            set_param(P::SCORES_TICK, static_cast<SCREEN_PARAM>(now_ticks()));
        }
    }
    // 2. The commands.
    const int16_t it = static_cast<int16_t>(item);
    const int32_t command = m.get_item_command(it);
    const int32_t pages = std::max<int32_t>(static_cast<int32_t>(param(P::SCORES_PAGES)), 1);
    const int32_t page = static_cast<int32_t>(param(P::SCORES_PAGE));
    switch (command) {
    case COMMAND_PICK: {
        MATCH_DAY_COMP_GROUP* g = reinterpret_cast<MATCH_DAY_COMP_GROUP*>(static_cast<intptr_t>(m.get_item_data(it)));
        if (g) {
            set_param(P::GROUP, SCREEN_MANAGER::to_param(g));
            set_param(P::SCORES_PAGE, 1);
        }
        match_frame_flags.rebuild = true;
        break;
    }
    case COMMAND_PREVIOUS:
        set_param(P::SCORES_PAGE, page <= 1 ? pages : page - 1);
        match_frame_flags.rebuild = true;
        break;
    case COMMAND_HOLD:
        set_param(P::SCORES_HOLD, param(P::SCORES_HOLD) ? 0 : 1);
        match_frame_flags.rebuild = true;
        break;
    case COMMAND_NEXT:
        set_param(P::SCORES_PAGE, page >= pages ? 1 : page + 1);
        match_frame_flags.rebuild = true;
        break;
    default: break;
    }
    return 0;
}

void draw_latest_scores_screen() {
    SCREEN_MANAGER& m = sm();
    DISPLAY* d = m.current_display();
    MATCH_DAY_COMP_GROUP* g = shown_group();
    if (!d) return;
    set_comp_background(g ? group_comp(*g) : nullptr, 0, 0);
    char title[200];
    lang_sprintf(title, "Latest Scores<%s - COMMENT - single line>", "");
    d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, 48, get_dialog_colour(0), get_dialog_colour(0), 12, 7,
                get_dialog_colour(1), title, 0, 0, 0, -1);
    build_menubar(4);
    int32_t top = 80, bottom = 535;
    draw_latest_scores_page(&top, &bottom);
    add_back_next_buttons(!m.at_history_start(0), !m.at_history_end());
}

int32_t handle_latest_scores_screen(int32_t item) {
    SCREEN_MANAGER& m = sm();
    if (!m.reentered) {
        match_frame_flags = {};
        const MATCH_DAY_ENTRY* reference = match_day ? match_day->featured_entry : nullptr;
        if (reference && reference->last_result != 2 && human_manager) {
            qx3_staff* managers[VIEWS_PER_SLOT] = {};
            int16_t count = 0;
            m.get_display_managers(managers, &count, m.current_slot);
            const int64_t now = menubar_services.clock_ms ? menubar_services.clock_ms() : menubar_services_defaults.clock_ms();
            for (int i = 0; i < count && i < VIEWS_PER_SLOT; ++i)
                if (managers[i] && human_manager->is_on_holiday(managers[i]))
                    human_manager->set_holiday_clock(static_cast<int32_t>(now), managers[i]);
        }
        if (const int32_t answer = handle_latest_scores_page(item)) return answer;
        if (match_frame_flags.rebuild) return ANSWER_REBUILD;
        if (match_frame_flags.redraw) m.request_redraw();
    }
    return handle_match_screen_menubar(item);
}

// ---- Scores at the watched minute ----

void get_fixture_score_at_watched_minute(const MATCH_DAY_ENTRY* watched, int32_t fixture_index, FIXTURE* copy) {
    if (!watched || !copy || !match_day || fixture_index < 0 ||
        fixture_index >= static_cast<int32_t>(match_day->entries.size()))
        return;
    const MATCH_DAY_ENTRY& e = match_day->entries[static_cast<size_t>(fixture_index)];
    const int minute = watched_minute(watched);
    int goals[2] = {0, 0};
    int kicks[2] = {0, 0};
    bool shootout = false;
    if (minute >= 0 && e.stats) {
        const DETAIL d(*e.stats);
        for (int i = 0; i < MATCH_STATS_KEY_EVENTS; ++i) {
            const SUMMARY_EVENT ev = d.event(i);
            if (ev.ends_list()) break;
            if (ev.side != 0 && ev.side != 1) continue;
            if (ev.type == KEY_EVENT_SHOOTOUT_SCORED && ev.minute < minute) {
                ++kicks[ev.side];
                shootout = true;
            }
            if (ev.minute > minute) continue;
            if (is_goal(ev.type)) ++goals[ev.side];
            else if (ev.type == KEY_EVENT_OWN_GOAL) ++goals[1 - ev.side];
        }
    }
    copy->home_goals = static_cast<uint8_t>(goals[0]);
    copy->away_goals = static_cast<uint8_t>(goals[1]);
    copy->result_extra[0] = copy->result_extra[1] = 0;
    copy->home_first_leg_goals = copy->away_first_leg_goals = 0;
    copy->home_shootout = shootout ? static_cast<uint8_t>(kicks[0]) : 255;
    copy->away_shootout = shootout ? static_cast<uint8_t>(kicks[1]) : 255;
}

// ---- The Live League Table ----

namespace {

// The zone line drawn before the club when `listed` clubs stand above it:
// 0 none, 1 yellow, 2 orange.
int zone_line(const LEAGUE& league, int listed) {
    const int teams = league.team_count;
    const int p = league.zone_counts[0], q = league.zone_counts[1], r = league.zone_counts[2], s = league.zone_counts[3];
    if (p > 0 && listed == p) return 1;
    if (p == 0 && (league.league_flags & 1) && listed == 1) return 1;
    if (q > 0 && listed == p + q) return 2;
    if (r > 0 && listed == teams - r - s) return 2;
    if (s > 0 && listed == teams - s) return 1;
    return 0;
}

int position_in(const LEAGUE_TABLE& t, const qx3_club* club) {
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].club == club) return static_cast<int>(i);
    return -1;
}

}  // namespace

void draw_live_league_table_page(LEAGUE* league, int32_t* top, int32_t* bottom) {
    DISPLAY* d = sm().current_display();
    if (!d || !top || !bottom) return;
    if (!league) {
        report_failure(SOURCE, match_screens_line::TABLE_NO_LEAGUE);
        return;
    }
    MATCH_DAY_COMP_GROUP* g = shown_group();
    if (!g) {
        report_failure(SOURCE, match_screens_line::TABLE_NO_GROUP);
        return;
    }
    // 1. The working league, made for this drawing only.
    LEAGUE work;
    work.assign_copy(*league);
    const MATCH_DAY_ENTRY* w = view_entry();
    // 2. The slot's results as they stand at the watched minute.
    if (w && w->engine && w->engine->clock != 0) {
        for (MATCH_DAY_ENTRY* e : group_entries(*g)) {
            FIXTURE f = e->copy;
            if (f.home_goals == GOALS_ABANDONED) continue;
            if (f.home_goals == GOALS_NOT_PLAYED) {
                if (e == w && w->stats) {
                    const DETAIL live(*w->stats);
                    if (live.abandoned()) continue;
                    f.home_goals = static_cast<uint8_t>(live.goals(0));
                    f.away_goals = static_cast<uint8_t>(live.goals(1));
                    f.result_extra[0] = f.result_extra[1] = 0;
                    f.home_shootout = static_cast<uint8_t>(live.shootout_goals(0));
                    f.away_shootout = static_cast<uint8_t>(live.shootout_goals(1));
                } else {
                    f.home_goals = f.away_goals = 0;
                    f.home_shootout = f.away_shootout = 255;
                }
                f.home_goals_aet = f.away_goals_aet = 255;
                f.home_first_leg_goals = f.away_first_leg_goals = 255;
            } else {
                get_fixture_score_at_watched_minute(w, static_cast<int32_t>(e - match_day->entries.data()), &f);
                f.home_goals_aet = f.away_goals_aet = 255;
            }
            work.enter_result(f, nullptr, work.team_count, 0, nullptr, nullptr);
        }
    }
    // 3.
    work.sort_table();
    // 4. Before the draw.
    const int32_t x0 = 110, x1 = 780;
    char text[400];
    auto heading = [&](bool always) {
        text[0] = 0;
        if (league->stage_code != 0) {
            const int32_t family = get_group_stage_family(league->stage_code);
            get_stage_name(text, sizeof text, static_cast<int16_t>(family >= 0 ? family : league->stage_code), 0);
        } else if (always) {
            lang_sprintf(text, "Live League Table");
        }
        if (text[0] || always) {
            d->add_item(GUIO_TEXT, x0, *top, x1, *top + 35, 0, 0, 2, 0, 0, 12, 3, yellow(), text, 0, 0, 0, -1);
            *top += 40;
        }
    };
    const int16_t draw_day = league->kept_value_1;
    if (draw_day >= 0) {
        const DATE draw_date = DATE::from_day_of_year(draw_day, static_cast<uint16_t>(league->season_year + league->kept_value_2));
        if (current_date < draw_date) {
            heading(false);
            char date[200] = "";
            draw_date.format_long(date, sizeof date, -1);
            const int grammar = get_day_name_grammar(get_language(), draw_date.get_day_of_week());
            lang_sprintf(text, "The draw will be made on {}<%s - date >.", grammar, grammar, date);
            const int h = std::max(get_font_height(3), 1);
            add_text_panel(x0, *top, x1, *bottom, 2, 0, static_cast<uint8_t>(std::clamp((*bottom - *top - 16) / h, 1, 29)),
                           3, light_grey(), text);
            return;
        }
    }
    // 5.
    heading(true);
    // 6. The table's height.
    const int teams = static_cast<int>(work.rows.size());
    const int h = std::max(get_font_height(3), 1);
    int zone_lines = 0;
    for (int n = 0; n < teams; ++n) zone_lines += zone_line(work, n) ? 1 : 0;
    const bool compact = teams <= 8 && league->round_count >= 1 && league->record &&
                         league->record->id != well_known::AMERICAN_MAJOR_LEAGUE;
    int rows = 0;
    int32_t area_bottom = *bottom;
    if (compact) {
        rows = 1 + teams + zone_lines;
        area_bottom = std::min(*top + rows * h + 16, *bottom);
    } else {
        rows = std::max((*bottom - *top - 16) / h, 1);
    }
    rows = std::clamp(rows, 1, 200);
    static const uint8_t weights[11] = {4, 2, 16, 0, 4, 4, 4, 4, 4, 4, 4};
    const int16_t area = d->add_area(x0, *top, x1, area_bottom, 11, weights, static_cast<uint8_t>(rows), nullptr, 2, 0, -1);
    // 7. The heading row.
    const char* const HEADINGS[7] = {"Pld", "Won<%s - COMMENT - games won>", nullptr, "Lst<%s - COMMENT - games lost>",
                                     "For", "Ag", "Pts"};
    for (int c = 0; c < 7; ++c) {
        if (c == 2) {
            if (work.result_rules & 0x20) lang_sprintf(text, "SOW");
            else if (work.result_rules & 1) lang_sprintf(text, "Pen");
            else lang_sprintf(text, "Drn");
        } else {
            lang_sprintf(text, HEADINGS[c], "");
        }
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 4 + c, 0, 48, grey(), grey(), 12, 1, light_grey(), text, 0, 0, 0, area);
    }
    // 8. The table before the slot, for the arrows.
    LEAGUE_TABLE before = league->copy_table();
    league->sort_table(&before);
    // 9. The rows.
    int row = 1;
    const int32_t line_x1 = compact ? 778 : 756;
    for (int n = 0; n < teams; ++n) {
        const LEAGUE_ROW& r = work.rows[static_cast<size_t>(n)];
        if (const int line = zone_line(work, n)) {
            const uint16_t colour = line == 1 ? yellow() : orange();
            d->add_item(GUIO_TEXT, 112, 0, line_x1, 0, 0, row++, 0x6400, colour, colour, 0, 0, colour, "", 0, 0, 0, area);
        }
        lang_sprintf(text, "%s", get_ordinal_text(static_cast<uint32_t>(n + 1), 255));
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, row, 48, navy(), navy(), 12, 1, light_grey(), text, 0, 0, 0, area);
        const int was = position_in(before, r.club);
        if (was >= 0 && n < was)
            d->add_item(GUIO_TEXT | GUIO_UP_ARROW, 0, 0, 0, 0, 1, row, 1, 0, 0, 12, 1, yellow(), "", 0, 0, 0, area);
        else if (was >= 0 && n > was)
            d->add_item(GUIO_TEXT | GUIO_DOWN_ARROW, 0, 0, 0, 0, 1, row, 1, 0, 0, 12, 1, red(), "", 0, 0, 0, area);
        const bool human = r.club && is_team_human_controlled(r.club, 0, r.row_flag ? 0 : 1, nullptr, 0);
        d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 2, row, 1, 0, 0, 1, 3, human ? yellow() : light_grey(),
                    r.club ? r.club->name : "", 0, LINK_CLUB, to_data(r.club), area);
        const LEAGUE_BLOCK& b = param(P::TABLE_VALUES + 1) == 1 ? r.home : param(P::TABLE_VALUES + 1) == 2 ? r.away : r.overall;
        const int values[6] = {b.played, b.won, b.drawn, b.lost, b.goals_for, b.goals_against};
        for (int c = 0; c < 6; ++c) {
            lang_sprintf(text, "%d", values[c]);
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, 4 + c, row, 1, 0, 0, 12, 2, light_grey(), text, 0, 0, 0, area);
        }
        lang_sprintf(text, "%d", b.points);
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 10, row, 48, navy(), navy(), 12, 1, light_grey(), text, 0, 0, 0, area);
        ++row;
    }
    // 10.
    sm().set_area_scroll_row(area, static_cast<int32_t>(param(P::TABLE_ROW)));
    set_param(P::TABLE_AREA, area);
}
