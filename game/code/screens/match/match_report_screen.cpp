// The match report screen: a played match that the match statistics store
// keeps, its two sides with the final score and aggregate, and the seven
// pages of the match view drawn from the stored fixture and detail record.
// Both records are read once and owned by the screen's parameters until it
// is left.
#include "match_page_utils.h"
#include "match_screens.h"

#include "background.h"
#include "errors.h"
#include "fixture.h"
#include "gui_utils.h"
#include "lang_sprintf.h"
#include "match_screen_services.h"
#include "match_stats.h"
#include "menubar.h"

#include <cstdio>
#include <new>

using namespace match_pages;
namespace P = match_page;

namespace {

constexpr const char* SOURCE = "match_screens.cpp";
constexpr int32_t COMMAND_PAGE = 1;
constexpr int32_t COMMAND_BANNER = 2;
constexpr int32_t COMMAND_ZONES_VIEW = 4;
constexpr int PARAM_MATCH = 30;

void release_fixture(void* object) { delete static_cast<FIXTURE*>(object); }
void release_record(void* object) { delete static_cast<MATCH_STATS_RECORD*>(object); }

struct TAB {
    const char* text;
    int32_t page;
    int team;  // the side whose name the tab takes, -1 none
};
const TAB REPORT_TABS[7] = {
    {"Match Overview", 1, -1},        {"Match Stats", 2, -1},  {"Action Zones", 3, -1},
    {"Match Report", 4, -1},          {"{}<%s - team>{} Stats", 5, 0},
    {"Player Ratings", 6, -1},        {"{}<%s - team>{} Stats", 7, 1},
};

}  // namespace

void open_match_report_screen(int32_t match_index) {
    SCREEN_MANAGER& m = sm();
    if (!m.go_to_screen(draw_match_report_screen, handle_match_report_screen, 0, leave_match_report_screen)) return;
    struct INITIAL {
        int slot;
        SCREEN_PARAM value;
    };
    const INITIAL initial[] = {
        {P::FIXTURE_ENTRY, 0}, {P::PAGE, 6},           {P::STATS_ITEM, -1},     {P::ZONES_ITEM, -1},
        {P::RATINGS_ITEM, -1}, {P::TEAM_STATS_ITEM, -1}, {P::POSSESSION_ITEM, -1}, {P::ZONES_LAST_FIVE, -1},
        {P::ZONES_VIEW, 3},    {P::ZONES_BOTTOM, 0},   {P::ZONES_RECT, 0},      {P::ZONES_RECT + 1, 0},
        {P::ZONES_RECT + 2, 0}, {P::ZONES_RECT + 3, 0}, {P::TEAM_STATS_SIDE, 0}, {P::POSSESSION_BOTTOM, 0},
        {P::TEAM_STATS_SET, 1}, {P::REFRESH_COPY, 0},  {PARAM_MATCH, match_index}, {P::REPORT_FIXTURE, 0},
        {P::REPORT_DETAIL, 0}, {P::PAGE_OBJECT, 0},
    };
    for (const INITIAL& i : initial) m.set_parameter(i.slot, i.value);
}

void draw_match_report_screen() {
    SCREEN_MANAGER& m = sm();
    DISPLAY* d = m.current_display();
    if (!d) return;
    // 1.
    free_refresh_copy();
    const int32_t match = static_cast<int32_t>(param(PARAM_MATCH));
    // 2.
    FIXTURE* f = pointer_param<FIXTURE>(P::REPORT_FIXTURE);
    if (!f) {
        f = new (std::nothrow) FIXTURE();
        if (!f || !match_stats || !match_stats->find_fixture(match, f)) {
            report_failure(SOURCE, match_screens_line::REPORT_NO_FIXTURE);
            delete f;
            return;
        }
        m.set_object_parameter(P::REPORT_FIXTURE, f, release_fixture);
    }
    // 3.
    MATCH_STATS_RECORD* r = pointer_param<MATCH_STATS_RECORD>(P::REPORT_DETAIL);
    if (!r) {
        r = new (std::nothrow) MATCH_STATS_RECORD();
        if (!r || !match_stats || !match_stats->read_match_record(match, r)) {
            report_failure(SOURCE, match_screens_line::REPORT_NO_RECORD);
            delete r;
            return;
        }
        m.set_object_parameter(P::REPORT_DETAIL, r, release_record);
    }
    const DETAIL detail(*r);
    // 4.
    if (!f->stadium || !set_stadium_background(f->stadium, 0, 0))
        if (!set_comp_background(f->comp, 0, 0)) {
            set_club_background(f->home, 0, 0);
            choose_random_background();
        }
    // 5. The banners and 6. the scores.
    for (int side = 0; side < 2; ++side) {
        qx3_club* club = side == 0 ? f->home : f->away;
        const int32_t x0 = side == 0 ? 100 : 446, x1 = side == 0 ? 444 : 790;
        uint16_t fg, bg;
        kit_colours(club, detail.kit(side), &fg, &bg);
        char text[300];
        std::snprintf(text, sizeof text, "  %s", club ? club->name : "");
        d->add_item(GUIO_TEXT, x0, 10, x1, 70, 0, 0, 48, bg, bg, 1, 7, fg, text, 0, 0, 0, -1);
        d->add_item(GUIO_TEXT | GUIO_CLICKABLE, x0, 10, x1, 70, 0, 0, 1, 0, 0, 1, 7, fg, "", 0, COMMAND_BANNER,
                    to_data(club), -1);
        if (detail.abandoned()) lang_sprintf(text, "A<%s - COMMENT - Match Abandoned>", "");
        else lang_sprintf(text, "%d", detail.goals(side));
        const int32_t sx0 = side == 0 ? 399 : 745, sx1 = side == 0 ? 439 : 785;
        d->add_item(GUIO_TEXT, sx0, 15, sx1, 65, 0, 0, 48, light_grey(), light_grey(), 12, 6, black(), text, 0, 0, 0, -1);
    }
    // 7. The stored aggregate.
    if (static_cast<int8_t>(f->home_first_leg_goals) >= 0) {
        uint16_t fg, bg;
        kit_colours(f->away, detail.kit(1), &fg, &bg);
        char text[100];
        lang_sprintf(text, "Agg <%d - score1>-<%d - score2> ", static_cast<int8_t>(f->home_first_leg_goals),
                     static_cast<int8_t>(f->away_first_leg_goals));
        d->add_item(GUIO_TEXT, 451, 55, 740, 65, 0, 0, 1, 0, 0, 0x40, 1, fg, text, 0, 0, 0, -1);
    }
    // 8.
    build_menubar(4);
    // 9. The page tabs.
    VIEW_BUTTON buttons[7] = {};
    for (int i = 0; i < 7; ++i) {
        const TAB& t = REPORT_TABS[i];
        VIEW_BUTTON& b = buttons[i];
        b.font = -1;
        b.text_colour = 0;
        b.command_id = COMMAND_PAGE;
        b.key = t.page;
        const qx3_club* club = t.team == 0 ? f->home : t.team == 1 ? f->away : nullptr;
        if (t.team >= 0)
            lang_sprintf(b.text, t.text, club ? club->name_gender : 0, club ? club->name_gender : 0, club ? club->name : "");
        else lang_sprintf(b.text, t.text);
    }
    int32_t top = 80, bottom = 545;
    add_view_buttons(buttons, 7, param(P::PAGE), &top, &bottom, 1);
    // 10.
    add_back_next_buttons(!m.at_history_start(0), !m.at_history_end());
    // 11.
    switch (param(P::PAGE)) {
    case 1: draw_match_overview_page(&top, &bottom); break;
    case 2: draw_match_stats_page(&top, &bottom); break;
    case 3: draw_action_zones_page(&top, &bottom); break;
    case 4: draw_match_report_page(&top, &bottom); break;
    case 5: draw_team_stats_page(0, &top, &bottom); break;
    case 6: draw_player_ratings_page(&top, &bottom); break;
    case 7: draw_team_stats_page(1, &top, &bottom); break;
    default: break;
    }
}

int32_t handle_match_report_screen(int32_t item) {
    SCREEN_MANAGER& m = sm();
    if (!m.reentered) {
        // 2.
        match_frame_flags = {};
        const int16_t it = static_cast<int16_t>(item);
        const int32_t command = m.get_item_command(it);
        const ITEM_DATA data = m.get_item_data(it);
        // 3.
        if (command == COMMAND_PAGE && data != param(P::PAGE)) {
            set_param(P::PAGE, data);
            match_frame_flags.rebuild = true;
        }
        // 4.
        if (command == COMMAND_BANNER) {
            qx3_club* club = reinterpret_cast<qx3_club*>(static_cast<intptr_t>(data));
            const FIXTURE* f = pointer_param<FIXTURE>(P::REPORT_FIXTURE);
            int32_t team_kind = 0;
            if (f && club == f->home) team_kind = f->home_first_team ? 0 : 1;
            else if (f && club == f->away) team_kind = f->away_first_team ? 0 : 1;
            if (club) open_tactics_screen(club, team_kind, nullptr, 0, static_cast<int32_t>(param(PARAM_MATCH)), 0);
            return ANSWER_REDRAW;
        }
        // 5.
        switch (param(P::PAGE)) {
        case 3:
            if (command == COMMAND_ZONES_VIEW && data != param(P::ZONES_VIEW)) {
                set_param(P::ZONES_VIEW, data);
                return ANSWER_REBUILD;
            }
            break;
        case 5:
        case 7:
            if (const int32_t answer = handle_team_stats_page(item)) return answer;
            break;
        default: break;
        }
        if (match_frame_flags.rebuild) return ANSWER_REBUILD;
        if (match_frame_flags.redraw) m.request_redraw();
    }
    // 6.
    return handle_match_screen_menubar(item);
}

void leave_match_report_screen() {
    set_param(P::PAGE_OBJECT, 0);
    free_refresh_copy();
    set_param(P::REPORT_FIXTURE, 0);
    set_param(P::REPORT_DETAIL, 0);
}
