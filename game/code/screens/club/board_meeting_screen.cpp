#include "board_meeting_screen.h"

#include "Database.h"
#include "club_subscreen_common.h"
#include "comp_records.h"
#include "comp_text.h"
#include "errors.h"
#include "file_screens.h"
#include "lang_sprintf.h"
#include "manager_manager.h"
#include "menubar.h"

#include <algorithm>

using namespace club_sub;

namespace {
void leave_board_meeting_screen() {}

qx3_club* shown_club() {
    return comp_records::club_at(static_cast<int32_t>(sm().get_parameter(BOARD_SLOT_CLUB)));
}
}  // namespace

void open_board_meeting_screen(const int32_t* club_index) {
    if (!club_index) {
        QX_REPORT();
        return;
    }
    if (!sm().go_to_screen(draw_board_meeting_screen, handle_board_meeting_screen, 1, leave_board_meeting_screen))
        return;
    sm().set_parameter(BOARD_SLOT_CLUB, *club_index);
    sm().set_parameter(BOARD_SLOT_REQUEST, 0);
    sm().set_parameter(BOARD_SLOT_FIRST_ENTRY, 0);
}

void draw_board_meeting_screen() {
    DISPLAY* d = display();
    if (!d) return;
    qx3_club* club = shown_club();
    if (!club || !club->manager) return;
    set_club_background(club, 0, 0);
    char name[200] = {}, subtitle[60];
    database.get_staff_name(club->manager, name, sizeof name, 1);
    lang_sprintf(subtitle, "Meet with Board");
    add_title(club, name, subtitle);
    const int32_t rows = rows_for(405, 3);
    static const uint8_t text_widths[7] = {2, 20, 2, 10, 2, 4, 3};
    const int16_t text_area = d->add_area(110, 140, 780, 545, 7, text_widths, static_cast<uint8_t>(rows), nullptr, 0, 0,
                                          -1);
    char text[200];
    lang_sprintf(text, "  Specify the details of requests from board:");
    COMP_TEXT intro(text);
    int32_t row = 0;
    intro.draw(text_area, 110, 780, &row, 3, colour_text, 0, 0);
    static const uint8_t entry_widths[2] = {2, 17};
    const int16_t entries = d->add_area(110, 140, 780, 545, 2, entry_widths, static_cast<uint8_t>(rows), nullptr, 0, 0,
                                        -1);
    const int64_t chosen = sm().get_parameter(BOARD_SLOT_REQUEST);
    for (int32_t request = 1; request <= BOARD_REQUESTS_OFFERED; ++request) {
        MANAGER_MANAGER::get_board_request_name(request, text, sizeof text);
        const int16_t item = d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 1, row + 1 + request, 0, 0, 0, LEFT,
                                         3, request == chosen ? colour_yellow : colour_text, text, 0, BOARD_CMD_REQUEST,
                                         request, entries);
        if (request == 1) sm().set_parameter(BOARD_SLOT_FIRST_ENTRY, item);
    }
    build_menubar(4);
    uint16_t fg, bg;
    kit_colours(club, &fg, &bg);
    char cancel[30], confirm[30];
    lang_sprintf(cancel, "Cancel");
    lang_sprintf(confirm, "Confirm");
    const BAR_BUTTON buttons[2] = {{cancel, BOARD_CMD_CANCEL, true}, {confirm, BOARD_CMD_CONFIRM, chosen != 0}};
    static const uint8_t widths[2] = {3, 1};
    bottom_bar(buttons, 2, widths, bg);
}

int32_t handle_board_meeting_screen(int32_t item) {
    if (sm().reentered) {
        message_screen_answer = 0;
        return ANSWER_CLOSE_MAIN;
    }
    const int32_t command = item == -1 ? 0 : sm().get_item_command(static_cast<int16_t>(item));
    const ITEM_DATA data = item == -1 ? 0 : sm().get_item_data(static_cast<int16_t>(item));
    switch (command) {
    case BOARD_CMD_REQUEST:
        if (data >= 1 && data <= BOARD_REQUESTS_OFFERED) sm().set_parameter(BOARD_SLOT_REQUEST, data);
        return ANSWER_REBUILD;
    case BOARD_CMD_CONFIRM:
        if (const int64_t request = sm().get_parameter(BOARD_SLOT_REQUEST))
            manager_manager_service().handle_board_request(shown_club(), static_cast<int32_t>(request));
        return ANSWER_CLOSE_MAIN;
    case BOARD_CMD_CANCEL: return ANSWER_CLOSE_MAIN;
    default: break;
    }
    const int32_t answer = handle_menubar_command(item);
    return answer ? answer : handle_link_item_command(item);
}
