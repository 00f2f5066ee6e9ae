// The league progress graph: the table position of up to two clubs after
// each of their games, beside the current table whose clubs choose them.
#include "comp_screens.h"
#include "comp_screen_parts.h"

#include "Database.h"
#include "background.h"
#include "comp.h"
#include "comp_util.h"
#include "errors.h"
#include "fixture.h"
#include "fonts.h"
#include "gui_utils.h"
#include "lang_sprintf.h"
#include "league.h"
#include "menubar.h"
#include "plot.h"
#include "reserve_comp.h"
#include "utils.h"

#include <algorithm>

using namespace comp_screen;

namespace {
// Slots: the stage, the first (yellow) and second (red) club, the list's
// scroll row and area. The clubs are kept rather than table rows, which the
// league reorders when it sorts.
enum : int { P_STAGE = 0, P_FIRST = 1, P_SECOND = 2, P_SCROLL = 3, P_AREA = 4 };

bool push_progress(LEAGUE* stage, qx3_club* first, qx3_club* second) {
    if (!sm().go_to_screen(draw_league_progress_screen, handle_league_progress_screen, 0, nullptr, nullptr)) return false;
    set_slot(P_STAGE, to_data(stage));
    set_slot(P_FIRST, to_data(first));
    set_slot(P_SECOND, to_data(second));
    set_slot(P_SCROLL, 0);
    set_slot(P_AREA, 0);
    return true;
}
}  // namespace

int find_fixture_league_rows(const FIXTURE* fixture, LEAGUE** stage, qx3_club** home, qx3_club** away) {
    if (!stage || !home || !away) {
        QX_REPORT();
        return 0;
    }
    *stage = nullptr;
    *home = *away = nullptr;
    if (!fixture) {
        QX_REPORT();
        return 0;
    }
    if (!fixture->comp || is_reserve_team_comp(fixture->comp)) return 0;
    COMP* comp = get_comp(fixture->comp->id);
    if (!comp || !comp->active) return 0;
    LEAGUE* league = dynamic_cast<LEAGUE*>(comp->get_stage(fixture->stage_index < 0 ? -1 : fixture->stage_index));
    if (!league) return 0;
    *stage = league;
    if (fixture->home && league->find_club_row(fixture->home)) *home = fixture->home;
    if (fixture->away && league->find_club_row(fixture->away)) *away = fixture->away;
    return *home && *away ? 1 : 0;
}

void open_league_progress_screen(const FIXTURE* fixture) {
    if (!fixture) return;
    LEAGUE* stage = nullptr;
    qx3_club *home = nullptr, *away = nullptr;
    if (find_fixture_league_rows(fixture, &stage, &home, &away) || (stage && (home || away)))
        push_progress(stage, home, away);
    else
        QX_REPORT();
}

void open_league_progress_screen_for(LEAGUE* stage, qx3_club* club) {
    if (!stage) {
        QX_REPORT();
        return;
    }
    push_progress(stage, club, nullptr);
}

void draw_league_progress_screen() {
    LEAGUE* stage = sm().get_pointer_parameter<LEAGUE>(P_STAGE);
    if (!stage) {
        QX_REPORT();
        build_menubar(4);
        return;
    }
    COMP* top = stage->is_stage() ? stage->top_comp() : stage;
    const qx3_club_comp* record = top && top->record ? top->record : stage->record;
    set_comp_background(record, 0, 0);
    uint16_t fg, bg;
    comp_colours(record, &fg, &bg);
    free_text(100, 10, 790, 70, record ? record->name : "", 7, fg, bg);
    char text[300], name[200];
    if (stage->stage_code) {
        get_stage_name(name, sizeof name, stage->stage_code, NAME_FULL);
        lang_sprintf(text, "<%s - table name> Progress", name);
    } else {
        lang_sprintf(text, "League Progress", "");
    }
    free_text(100, 80, 790, 125, text, 6, colour_yellow);
    build_menubar(4);

    // Positions after every game come from the overall order.
    const int32_t kept_view = stage->table_view;
    stage->table_view = 0;
    stage->sort_table();
    stage->table_view = kept_view;

    qx3_club* first = sm().get_pointer_parameter<qx3_club>(P_FIRST);
    qx3_club* second = sm().get_pointer_parameter<qx3_club>(P_SECOND);
    const int32_t teams = std::max<int32_t>(1, static_cast<int32_t>(stage->rows.size()));
    const int32_t games = std::max<int32_t>(1, stage->matches_per_club);
    display()->add_area(110, 145, 615, 535, 1, nullptr, 1, nullptr, 48, colour_black, -1);
    {
        PLOT plot(1, teams, games, 1, 2);
        for (qx3_club* c : {first, second}) {
            if (!c) continue;
            const LEAGUE_ROW* r = stage->find_club_row(c);
            if (!r) continue;
            const int32_t played = std::min<int32_t>(r->overall.played, static_cast<int32_t>(r->position_history.size()));
            const int32_t series = plot.add_series(std::max(1, played), c == first ? colour_yellow : colour_red, c->short_name) - 1;
            for (int32_t g = 0; g < played; ++g) plot.add_point(series, g + 1, r->position_history[static_cast<size_t>(g)] + 1);
        }
        char x_label[80], y_label[80];
        lang_sprintf(x_label, "Played<%s - COMMENT - games played>", "");
        lang_sprintf(y_label, "Position<%s - COMMENT - league position>", "");
        plot.draw(115, 150, 605, 530, x_label, y_label);
    }
    static const uint8_t widths[2] = {3, 10};
    const int32_t rows = std::max(1, 380 / std::max(1, get_font_height(2)));
    const int16_t area = add_list_area(620, 145, 780, 535, 2, widths, rows);
    int32_t row = 0;
    for (const LEAGUE_ROW& r : stage->rows) {
        const uint16_t colour = r.club && r.club == first ? colour_yellow : r.club && r.club == second ? colour_red : colour_text;
        cell_button(area, 0, row, get_ordinal_text(static_cast<uint32_t>(row + 1), ordinal_other), 1, colour_text, 1,
                    to_data(r.club), colour_navy, TX_CENTRED);
        lang_sprintf(text, "  %s", r.club ? r.club->short_name : "");
        cell_button(area, 1, row, text, 2, colour, 1, to_data(r.club));
        ++row;
    }
    fill_empty_rows(area, row, rows, 2);
    add_back_next_buttons(!sm().at_history_start(0), !sm().at_history_end());
    sm().set_area_scroll_row(area, slot32(P_SCROLL));
    set_slot(P_AREA, area);
}

int32_t handle_league_progress_screen(int32_t item) {
    if (item >= 0 && sm().current_screen()) {
        set_slot(P_SCROLL, sm().get_area_value(static_cast<int16_t>(slot32(P_AREA))));
        if (sm().get_item_command(static_cast<int16_t>(item)) == 1) {
            qx3_club* club = from_data<qx3_club>(sm().get_item_data(static_cast<int16_t>(item)));
            if (!club) return 0;
            if (club == sm().get_pointer_parameter<qx3_club>(P_FIRST)) set_slot(P_FIRST, 0);
            else if (club == sm().get_pointer_parameter<qx3_club>(P_SECOND)) set_slot(P_SECOND, 0);
            else if (!sm().get_pointer_parameter<qx3_club>(P_FIRST)) set_slot(P_FIRST, to_data(club));
            else set_slot(P_SECOND, to_data(club));
            return ANSWER_REBUILD;
        }
    }
    if (const int32_t answer = handle_menubar_command(item)) return answer;
    return item >= 0 ? handle_link_item_command(item) : 0;
}
