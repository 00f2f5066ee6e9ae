#include "people_screens.h"

#include "Database.h"
#include "Database_staff.h"
#include "Setup_screens.h"
#include "file_screens.h"
#include "lang_sprintf.h"
#include "scrman.h"

#include <cstdio>

void open_manager_stats_screen() {}
void open_job_information_screen() {}
void open_resign_job_screen(qx3_club*) {}
void open_retire_screen() {}
void open_confidence_screen(qx3_club*) {}
void open_search_screen(int32_t) {}
void open_staff_screen(qx3_staff*, int32_t, int32_t, int32_t, int32_t) {}

// Until the holiday screen with its options exists, its confirmation alone:
// the manager's name in his team's colours, and the question.
void open_holiday_screen() {
    qx3_staff* m = screen_manager().current_view().manager;
    const qx3_club* team = m ? (m->club_contracted ? m->club_contracted : m->nation_contracted) : nullptr;
    char title[200] = {}, label[100], text[100];
    uint16_t fore = get_dialog_colour(1), back = get_dialog_colour(0);
    if (m && team) {
        database.get_staff_name(m, title, sizeof title, 1);
        get_club_colours(team, 1, &fore, &back);
    } else {
        std::snprintf(title, sizeof title, "%s", get_game_title());
    }
    lang_sprintf(label, "Please Confirm");
    lang_sprintf(text, "Go on holiday ?");
    open_message_screen(title, label, text, 1, fore, back, MSG_STATE_GO_ON_HOLIDAY);
}
