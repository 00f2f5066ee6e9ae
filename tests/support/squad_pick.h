#pragma once
// His team picked on his club screen's Squad view, the way a user picks it:
// a short click on the first empty "Pkd" cell (a slot of his formation, then
// the bench), and, once the screen has taken the click and is drawn again,
// the next, up to twenty. Called from a screen loop's per-event callback:
// step() is true while it is picking, and the caller then does nothing else
// in that pass. As a user does, he passes over a player banned from one of
// his club's matches of the coming week, and one who would break the next
// match's squad limit (non-EU players, say).
#include "club_screen_views.h"
#include "club_screens.h"
#include "display.h"
#include "fix_man.h"
#include "game_state.h"
#include "input_state.h"
#include "match_neighbours.h"
#include "scrman.h"
#include "tactics.h"
#include "transfer_manager.h"

#include <vector>

// A short click on the item, as a user gives it: the display's next poll
// takes it. A screen answered by a real item gets no command left over for
// the screen that takes the answer.
inline void short_click(const GUIO& g) {
    mouse_x = (g.x0 + g.x1) / 2;
    mouse_y = (g.y0 + g.y1) / 2;
    left_button_down = 0;
    left_button_clicked = 1;
}

// The shown, clickable item of the command, or null.
inline const GUIO* clickable_item(const DISPLAY* d, int32_t command) {
    for (int16_t i = 0; d && i < d->item_count; ++i) {
        const GUIO& g = d->items[i];
        if (g.command_id == command && g.x1 > g.x0 && g.y1 > g.y0 && (g.flags & GUIO_CLICKABLE)) return &g;
    }
    return nullptr;
}

// Whether the player may not join his club's team sheet: banned from one of
// its first-team matches of the next seven days, or one too many for the
// squad limit of the first of them.
inline bool left_out_of_sheet(qx3_staff* p) {
    qx3_club* club = p ? p->club_contracted : nullptr;
    if (!club || !fix_man) return false;
    std::vector<FIXTURE> week;
    const DATE until = current_date.add_days(7);
    fix_man->get_fixtures(current_date.day, current_date.year, until.day, until.year, club->id, &week, -1, -2, 1);
    for (const FIXTURE& f : week)
        if (f.comp && match_neighbours.is_suspended && match_neighbours.is_suspended(p, f.comp, 0, &f)) return true;
    if (week.empty() || !tactics || !transfer_manager) return false;
    qx3_staff* sheet[20] = {};
    bool placed = false;
    for (int slot = 0; slot < 20; ++slot) {
        sheet[slot] = tactics->get_selected_player(slot, club, 0);
        if (!sheet[slot] && !placed) {
            sheet[slot] = p;
            placed = true;
        }
    }
    return placed && transfer_manager->selection_breaks_restriction(club, &week.front(), nullptr, sheet, nullptr) != 0;
}

struct SQUAD_PICK {
    static constexpr int MOST = 20;
    // The Squad view's "Pkd" cells carry this command.
    static constexpr int32_t PICK_COMMAND = 11;
    int picked = 0;
    bool done = false;

    bool step(SCREEN_MANAGER& sm) {
        if (done) return false;
        SCREEN* s = sm.current_screen();
        if (!s || s->build != draw_club_screen) return false;
        // The last click is still to be taken, or its screen to be drawn.
        if (left_button_clicked || sm.current_view().redraw) return true;
        const GUIO* cell = nullptr;
        const DISPLAY* shown = sm.current_display();
        for (int16_t i = 0; shown && i < shown->item_count && !cell; ++i) {
            const GUIO& g = shown->items[i];
            if (g.command_id == PICK_COMMAND && g.x1 > g.x0 && g.y1 > g.y0 && (g.flags & GUIO_CLICKABLE) &&
                !left_out_of_sheet(cs_from_data<qx3_staff>(g.data)))
                cell = &g;
        }
        if (!cell || picked >= MOST) {
            done = true;
            return false;
        }
        short_click(*cell);
        ++picked;
        return true;
    }
};
