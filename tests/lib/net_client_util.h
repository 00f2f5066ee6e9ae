#pragma once
#include "display.h"
#include "input_state.h"
#include "net_test_util.h"
#include "network.h"
#include "remote_display.h"

#include <memory>

// A client PC in the network tests, run in a child process whose exit code
// says how it ended.
namespace net_test {

enum client_result : int {
    CLIENT_OK = 0,
    CLIENT_NO_NETWORK = 10,
    CLIENT_NO_GAME_FOUND = 11,
    CLIENT_JOIN_FAILED = 12,
    CLIENT_NO_SCREEN = 13,
    CLIENT_CLICK_MISSED = 14,
    CLIENT_SEND_FAILED = 15,
    CLIENT_NOT_CLOSED = 16,
    CLIENT_WRONG_SCREEN = 17,
};

// After joining: shows the screens the host sends into display, clicks the
// middle of item, sends that choice and waits until the host closes it.
inline int click_item_and_wait_to_close(NETWORK& network, DISPLAY& display, int item) {
    auto body = std::make_unique<uint8_t[]>(net_message_capacity);
    int32_t from = 0, length = 0;
    int closed = 0;
    auto receive = [&] {
        while (network.poll(body.get(), &from, &length))
            if (decode_message(display, &network, from, 0, body.get(), length) == -2) closed = 1;
    };
    if (!wait_for([&] {
            receive();
            return display.ready == 1;
        }, 10000))
        return CLIENT_NO_SCREEN;
    const GUIO& target = display.items[item];
    mouse_x = (target.x0 + target.x1) / 2;
    mouse_y = (target.y0 + target.y1) / 2;
    left_button_down = left_button_clicked = 1;
    int16_t clicked = display.poll_input();
    left_button_down = 0;
    if (clicked != item) return CLIENT_CLICK_MISSED;
    if (!send_item_event(display, &network, clicked)) return CLIENT_SEND_FAILED;
    if (!wait_for([&] {
            receive();
            return closed == 1;
        }, 10000))
        return CLIENT_NOT_CLOSED;
    return CLIENT_OK;
}

}  // namespace net_test
