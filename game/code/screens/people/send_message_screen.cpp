// The screen on which a human manager writes to another (or to all the
// others) and the Reply button of a received message. The text buffer is an
// owned slot of the screen: whichever way the screen goes (Cancel, Send, the
// menu bar's screens, the end of the screen loop) it is freed with it.
#include "news_screen.h"

#include "Database.h"
#include "Guio.h"
#include "Setup_screens.h"
#include "background.h"
#include "errors.h"
#include "graphics.h"
#include "lang_sprintf.h"
#include "menubar.h"
#include "news.h"
#include "scrman.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kSource = "send_message_screen.cpp";

SCREEN_MANAGER& sm() { return screen_manager(); }

qx3_staff* recipient() { return sm().get_pointer_parameter<qx3_staff>(MESSAGE_SLOT_RECIPIENT); }
char* message_text() { return sm().get_pointer_parameter<char>(MESSAGE_SLOT_TEXT); }

// A new empty text buffer in the current screen's slot, owned by it.
char* new_message_text() {
    char* b = static_cast<char*>(std::calloc(MESSAGE_TEXT_SIZE, 1));
    if (!b) {
        report_failure(kSource, __LINE__);
        return nullptr;
    }
    sm().set_parameter(MESSAGE_SLOT_TEXT, SCREEN_MANAGER::to_param(b));
    sm().current_screen()->parameters[MESSAGE_SLOT_TEXT].owned = 1;
    return b;
}

void free_message_text() { sm().set_parameter(MESSAGE_SLOT_TEXT, 0); }

int push(qx3_staff* to, int32_t answered_id) {
    if (!sm().go_to_screen(draw_send_message_screen, handle_send_message_screen, 1)) return 0;
    sm().set_parameter(MESSAGE_SLOT_RECIPIENT, SCREEN_MANAGER::to_param(to));
    new_message_text();
    sm().set_parameter(MESSAGE_SLOT_ANSWERED, answered_id);
    return 1;
}

bool is_human_slot(const qx3_staff* s) {
    const int64_t index = s - database.staff;
    return database.staff && index >= database.staff_count - 16 && index < database.staff_count && index >= 0;
}

// The message from the current manager: to the recipient alone, or, one
// delivery each, to every other human manager in play, from the last staff
// record backwards. All copies share the id of the first delivery.
void send(const char* text) {
    qx3_staff* sender = sm().current_view().manager;
    if (!sender || !database.staff) return;
    qx3_staff* to = recipient();
    NEWS_ITEM item(NEWS_MESSAGE, 0);
    item.set_argument(0, static_cast<int32_t>(sender - database.staff));
    item.set_argument(1, to ? 1 : 0);
    item.set_argument(2, static_cast<int32_t>(sm().get_parameter(MESSAGE_SLOT_ANSWERED)));
    item.set_text_argument(3, text, nullptr);
    if (to) {
        NEWS::add_news_for_manager(item, to);
        return;
    }
    for (int32_t i = database.staff_count - 1; i >= database.staff_count - 16 && i >= 0; --i) {
        qx3_staff* other = &database.staff[i];
        if (other == sender || other->classification != 1) continue;
        NEWS::add_news_for_manager(item, other);
    }
}

}  // namespace

int32_t open_send_message_screen(qx3_staff* to, int32_t answered_id) { return push(to, answered_id); }

int32_t reply_to_message(qx3_staff* manager, int32_t news_id) {
    NEWS_ITEM message;
    if (!manager || !NEWS::find_news_item(manager, news_id, &message)) return 0;
    qx3_staff* to = nullptr;
    if (message.get_argument(1) != 0) {
        // A private message is answered to its sender alone; without a
        // sender among the human managers there is nobody to answer.
        const int32_t sender = message.get_argument(0);
        if (!database.staff || sender < 0 || sender >= database.staff_count ||
            !is_human_slot(&database.staff[sender])) {
            report_failure(kSource, __LINE__);
            return 0;
        }
        to = &database.staff[sender];
    }
    if (!push(to, message.id)) return 0;
    return ANSWER_REDRAW;
}

void draw_send_message_screen() {
    DISPLAY* d = sm().current_display();
    if (!d || !sm().current_screen()) return;
    qx3_staff* to = recipient();
    set_staff_background(to, 0, 0);
    d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, 48, get_dialog_colour(0), get_dialog_colour(0), 12, 7,
                get_dialog_colour(1), get_game_title(), 0, 0, 0, -1);
    build_menubar(4);
    char heading[400];
    if (to) {
        char name[200] = {};
        database.get_staff_name(to, name, sizeof name, 1);
        lang_sprintf(heading, sizeof heading, "Send Message To <%s - manager name>", name);
    } else {
        lang_sprintf(heading, sizeof heading, "Send Message To All");
    }
    d->add_item(GUIO_TEXT, 100, 80, 790, 125, 0, 0, 2, 0, 0, 12, 6, colour_yellow, heading, 0, 0, 0, -1);
    char* text = message_text();
    if (!text) text = new_message_text();
    if (text)
        d->add_item(GUIO_EDIT | GUIO_EDIT_AT_START | GUIO_EDIT_QUESTION, 150, 310, 740, 370, 0, 0, 34, colour_navy,
                    colour_navy, 12, 4, colour_light_grey, text, MESSAGE_TEXT_SIZE - 1, MESSAGE_CMD_TEXT, 0, -1);
    static const uint8_t widths[2] = {3, 1};
    const int16_t bar = d->add_area(100, 555, 790, 590, 2, widths, 1, nullptr, 0, 0, -1);
    char label[100];
    lang_sprintf(label, sizeof label, "Cancel");
    d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, 48, colour_grey, colour_grey, 12, 3, colour_light_grey, label, 0,
                MESSAGE_CMD_CANCEL, 0, bar);
    lang_sprintf(label, sizeof label, "Send");
    if (text && text[0])
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 1, 0, 48, colour_grey, colour_grey, 12, 3, colour_light_grey, label, 0,
                    MESSAGE_CMD_SEND, 0, bar);
    else
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 1, 0, 48, colour_grey, colour_grey, 44, 3, colour_light_grey, label, 0, 0,
                    0, bar);
}

int32_t handle_send_message_screen(int32_t item) {
    switch (sm().get_item_command(static_cast<int16_t>(item))) {
    case MESSAGE_CMD_TEXT: return ANSWER_REBUILD;
    case MESSAGE_CMD_CANCEL: free_message_text(); return ANSWER_CLOSE_MAIN;
    case MESSAGE_CMD_SEND: {
        // An empty text is never sent: Send is greyed until there is one.
        const char* text = message_text();
        if (!text || !text[0]) return ANSWER_REBUILD;
        send(text);
        free_message_text();
        return ANSWER_CLOSE_MAIN;
    }
    default: break;
    }
    const int32_t code = handle_menubar_command(item);
    return code ? code : handle_link_item_command(item);
}
