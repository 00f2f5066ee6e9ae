#pragma once
// An in-process user of the match day's screens, called from the screen
// loop's per-event callback: he picks his team on his club screen's Squad
// view first (squad_pick.h), Continues everywhere, answers Yes on the team
// check (Ok when that is all it offers) with a click on its button, Ok on
// the tactics screen that the view opens by itself at a dead ball, and the
// control button of the match view at kick-off, re-start and full time
// ("Resume\nMatch" by a click), and Respond to news that waits on his answer. A test looks on through the hooks.
#include "match_day.h"
#include "match_screens.h"
#include "match_view.h"
#include "scrman.h"
#include "squad_pick.h"
#include "tactics_screens.h"

#include <string>

struct MATCH_DAY_SCREEN_USER {
    bool clear_next = false;
    SQUAD_PICK pick;
    const MATCH_DAY_ENTRY* last_finished = nullptr;

    virtual ~MATCH_DAY_SCREEN_USER() = default;
    virtual void on_kick_off() {}
    // Once for each match that reaches full time in the view.
    virtual void on_full_time(const MATCH_DAY_ENTRY*) {}
    virtual void on_playing(SCREEN_MANAGER&, SCREEN&) {}
    // The team check, with or without its Yes.
    virtual void on_team_check(bool) {}

    void answer(SCREEN_MANAGER& sm) {
        if (clear_next) {
            sm.pending_command = 0;
            clear_next = false;
            return;
        }
        SCREEN* s = sm.current_screen();
        if (!s || sm.current_view().continued) return;
        // A click still to be taken.
        if (left_button_clicked) return;
        if (pick.step(sm)) return;
        auto press = [&](int16_t command) {
            sm.pending_command = command;
            clear_next = true;
        };
        if (s->answer == handle_tactics_screen) {
            if (const GUIO* ok = clickable_item(sm.current_display(), TACTICS_CMD_OK)) short_click(*ok);
            return;
        }
        if (s->build == draw_match_view_screen) {
            DISPLAY* shown = sm.current_display();
            for (int16_t i = 0; shown && i < shown->item_count; ++i)
                if (shown->items[i].command_id == 2 && std::string(shown->items[i].text) == "Resume\nMatch" &&
                    (shown->items[i].flags & GUIO_CLICKABLE)) {
                    short_click(shown->items[i]);
                    return;
                }
            const auto* e = reinterpret_cast<const MATCH_DAY_ENTRY*>(static_cast<intptr_t>(s->parameters[0].value));
            const SCREEN_PARAM state = s->parameters[match_page::CONTROL_STATE].value;
            if (state == MATCH_VIEW_KICK_OFF || state == MATCH_VIEW_RESTART) {
                on_kick_off();
                press(2);
            } else if (state == MATCH_VIEW_FINISHED) {
                if (e && e != last_finished) {
                    on_full_time(e);
                    last_finished = e;
                }
                press(2);
            } else if (state == MATCH_VIEW_PLAYING) {
                on_playing(sm, *s);
            }
        } else if (s->build == draw_team_selection_check_screen) {
            // A click on the button, so that the club screen beneath takes
            // only the answer.
            const GUIO* yes = clickable_item(sm.current_display(), 3);
            const GUIO* ok = clickable_item(sm.current_display(), 1);
            on_team_check(yes != nullptr);
            if (yes || ok) short_click(yes ? *yes : *ok);
        } else if (const GUIO* respond = respond_button(sm.current_display())) {
            // News that waits on his answer (his squad numbers, say) holds
            // the game until he responds; the answer screens not built yet
            // answer for him.
            short_click(*respond);
        } else {
            press(1000);
        }
    }

    // The clickable "Respond" of the news shown, when Continue is not.
    static const GUIO* respond_button(DISPLAY* shown) {
        if (!shown) return nullptr;
        const GUIO* respond = nullptr;
        for (int16_t i = 0; i < shown->item_count; ++i) {
            const GUIO& g = shown->items[i];
            if (!(g.flags & GUIO_CLICKABLE)) continue;
            if (g.command_id == 1000 && std::string(g.text) == "Continue\nGame") return nullptr;
            if (std::string(g.text) == "Respond") respond = &g;
        }
        return respond;
    }
};
