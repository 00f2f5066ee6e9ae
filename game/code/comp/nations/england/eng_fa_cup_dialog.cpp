// The FA Cup's fifth-round question: the confirmation dialog that the
// "Respond" button of news type 40 opens, and its answers.
#include "eng_fa_cup.h"

#include "background.h"
#include "comp_records.h"
#include "comp_screen_parts.h"
#include "errors.h"
#include "gui_utils.h"
#include "lang_sprintf.h"
#include "menubar.h"
#include "news.h"
#include "scrman.h"
#include "well_known.h"

using namespace comp_screen;

namespace {
// The screen's parameters: the manager whose item opened the dialog and the
// item's id, both kept whole (the manager as a 64-bit pointer value).
enum : int { P_MANAGER = 0, P_NEWS_ID = 1 };
constexpr int32_t COMMAND_YES = 1;
constexpr int32_t COMMAND_NO = 2;
// Answers of the item's argument 0.
constexpr int32_t ANSWER_ACCEPTED = 2;
constexpr int32_t ANSWER_REJECTED = 3;
}  // namespace

int32_t open_fa_cup_entry_dialog(qx3_staff* manager, int32_t news_id) {
    if (!sm().go_to_screen(draw_fa_cup_entry_dialog, answer_fa_cup_entry_dialog, 1, nullptr, nullptr)) return 0;
    set_slot(P_MANAGER, static_cast<int64_t>(reinterpret_cast<intptr_t>(manager)));
    set_slot(P_NEWS_ID, news_id);
    return ANSWER_REDRAW;
}

void draw_fa_cup_entry_dialog() {
    static const uint8_t widths[2] = {1, 1};
    draw_comp_question(comp_records::comp_at(well_known::ENGLISH_FA_CUP),
                       "Enter the {}<%s - competition>{} at fifth round ?", widths, COMMAND_NO, COMMAND_YES);
}

int32_t answer_fa_cup_entry_dialog(int32_t item) {
    if (item >= 0 && sm().current_screen()) {
        const int32_t command = sm().get_item_command(static_cast<int16_t>(item));
        if (command == COMMAND_YES || command == COMMAND_NO) {
            qx3_staff* manager = sm().get_pointer_parameter<qx3_staff>(P_MANAGER);
            const int32_t news_id = static_cast<int32_t>(sm().get_parameter(P_NEWS_ID));
            if (command == COMMAND_YES) {
                if (ENG_FA_CUP* cup = english_fa_cup()) cup->world_club_answer = 2;
            }
            NEWS::set_news_argument(manager, news_id, 0, command == COMMAND_YES ? ANSWER_ACCEPTED : ANSWER_REJECTED,
                                    nullptr);
            return ANSWER_CLOSE_MAIN;
        }
    }
    if (const int32_t answer = handle_menubar_command(item)) return answer;
    return item >= 0 ? handle_link_item_command(item) : 0;
}
