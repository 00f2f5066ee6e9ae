#pragma once
// The news screen of a human manager and the screen on which the human
// managers send each other messages.
//
// The news screen lists the manager's stored news, newest first, in eight
// category views and under a filter text; the item chosen is shown under
// the list with its headline, full text and answer button. By itself it
// chooses the oldest item that is unread or awaits an answer; "Next Unread"
// moves on, and Continue Game on this screen shows the next unread item
// while unread news remain.
//
// A message is news of type 5000 (arguments: 0 the sender's staff index, 1
// private, 2 the id of the item answered, the text from argument 3).
#include <cstdint>

struct qx3_staff;

// Parameter slots of the news screen (v a view 0-7: slots 9 + 3v, 10 + 3v,
// 11 + 3v hold the view's chosen item id, its scroll row and its list area).
enum : int {
    NEWS_SLOT_MODE = 0,
    NEWS_SLOT_VIEW = 1,
    NEWS_SLOT_LIST = 2,
    NEWS_SLOT_COUNT = 3,
    NEWS_SLOT_REFRESH = 4,
    NEWS_SLOT_SHOWN = 5,
    NEWS_SLOT_UNREAD = 6,
    NEWS_SLOT_FILTER = 8,
    NEWS_SLOT_VIEWS = 9,
};
constexpr int NEWS_VIEW_COUNT = 8;
constexpr int NEWS_FILTER_SIZE = 30;
constexpr int NEWS_FILTER_LIMIT = 25;
inline int news_slot_selected(int view) { return NEWS_SLOT_VIEWS + 3 * view; }
inline int news_slot_scroll(int view) { return NEWS_SLOT_VIEWS + 3 * view + 1; }
inline int news_slot_list_area(int view) { return NEWS_SLOT_VIEWS + 3 * view + 2; }

// Commands of the news screen's items.
enum : int32_t {
    NEWS_CMD_VIEW = 1,
    NEWS_CMD_ROW = 2,
    NEWS_CMD_ANSWER = 3,
    NEWS_CMD_NEXT_UNREAD = 5,
    NEWS_CMD_FILTER = 9,
};

// Pushes the news screen on every display that shows the manager; mode 1:
// opened because news needs his attention. 0 (nothing pushed or set) when no
// display shows him.
int32_t open_news_screen(qx3_staff* manager, int32_t mode);
void draw_news_screen();
int32_t handle_news_screen(int32_t item);
// Frees the list copy of the screen.
void leave_news_screen();

// Parameter slots and commands of the message screen.
enum : int {
    MESSAGE_SLOT_RECIPIENT = 0,
    MESSAGE_SLOT_TEXT = 1,
    MESSAGE_SLOT_ANSWERED = 2,
};
constexpr int MESSAGE_TEXT_SIZE = 101;
enum : int32_t {
    MESSAGE_CMD_TEXT = 6,
    MESSAGE_CMD_CANCEL = 7,
    MESSAGE_CMD_SEND = 8,
};
constexpr int32_t NEWS_MESSAGE = 5000;

// The message screen for the current manager: to one human manager (null:
// every other one in play), answering the item of that id (0 none). 0 when
// it could not be pushed.
int32_t open_send_message_screen(qx3_staff* recipient, int32_t answered_id);
// The Reply button of a message: a private message is answered to its
// sender alone, a public one to all. 0 when the item is not his or the
// screen could not be pushed, else -4.
int32_t reply_to_message(qx3_staff* manager, int32_t news_id);
void draw_send_message_screen();
int32_t handle_send_message_screen(int32_t item);
