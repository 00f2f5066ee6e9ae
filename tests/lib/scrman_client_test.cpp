#include "scrman.h"

#include "graphics_fixture.h"
#include "input_state.h"
#include "net_client_util.h"
#include "network.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The client PC's screen loop against a host played by the test: the
// "Contacting Server" notice, and the request for a screen that never came
// whole.
namespace {

using namespace net_test;

constexpr const char* game_name = "Loopback game";
constexpr int button_x0 = 300, button_y0 = 180, button_x1 = 500, button_y1 = 210;

TEST(ClientResend, DueAfterMoreThanThirtySecondsOrWhenTheClockWentBack) {
    struct Case {
        int32_t now, last;
        int due;
    };
    const Case cases[] = {{130, 100, 0}, {131, 100, 1}, {100, 100, 0}, {99, 100, 1}};
    for (const Case& c : cases) EXPECT_EQ(client_resend_due(c.now, c.last), c.due) << c.now << " " << c.last;
}

struct Case {
    const char* name;
    bool join_by_name;   // found through discovery: no contacting notice
    bool header_only;    // the host sends the screen header and no more
    bool notice_shown;
};

int32_t fake_time = 0;
// Each look at the clock finds half a minute and more gone by.
int32_t racing_clock() { return fake_time += 31; }

// The client: joins, holds the button down over the host's one item, runs
// the client loop until the host closes it, then reports by its exit code
// whether the notice box is on its screen.
int client_pc(uint16_t port, const Case& c) {
    SCREEN_MANAGER client;
    if (!client.start_network(nullptr, nullptr, port)) return CLIENT_NO_NETWORK;
    if (c.join_by_name) {
        client.network->broadcast_request();
        if (!wait_for([&] {
                client.network->poll(nullptr, nullptr);
                return client.network->servers.count > 0;
            }, 5000))
            return CLIENT_NO_GAME_FOUND;
    }
    if (!client.network->open_game(1, c.join_by_name ? game_name : "127.0.0.1")) return CLIENT_JOIN_FAILED;
    if (client.network->contacting_server() != (c.join_by_name ? 0 : 1)) return CLIENT_JOIN_FAILED;
    if (c.header_only) client.clock_seconds = racing_clock;
    allocate_sent_screens(1);
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_white);
    mouse_x = (button_x0 + button_x1) / 2;
    mouse_y = (button_y0 + button_y1) / 2;
    left_button_down = 1;
    client.run_client();
    int yellow = count_pixels(10, 550, 80, 590, colour_yellow);
    bool black_corners = read_screen_pixel(10, 550) == colour_black && read_screen_pixel(80, 590) == colour_black;
    if (c.notice_shown != (yellow > 0 && black_corners)) return CLIENT_WRONG_SCREEN;
    if (!c.notice_shown && yellow != 0) return CLIENT_WRONG_SCREEN;
    return CLIENT_OK;
}

TEST(ClientLoop, ShowsTheContactingNoticeAndAsksAgainForAnUnfinishedScreen) {
    open_test_display();
    set_surface_pixel_format(pixel_format_565());
    init_standard_colours();
    use_loopback_only();
    const Case cases[] = {
        {"typed address", false, false, true},
        {"listed game", true, false, false},
        {"screen never completed", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint16_t port = free_port();
        int ok = 0;
        int32_t client_id = 0;
        NETWORK host(&ok, [&](int32_t id) { client_id = id; }, nullptr, port);
        ASSERT_EQ(ok, 1);
        ASSERT_EQ(host.open_game(0, game_name), 1);
        allocate_sent_screens(16);
        auto d = std::make_unique<DISPLAY>(1);
        auto body = std::make_unique<uint8_t[]>(net_message_capacity);

        fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) _exit(client_pc(port, c));

        int32_t from = 0, length = 0;
        bool joined = wait_for([&] {
            host.poll(body.get(), &from, &length);
            return client_id != 0;
        }, 10000);
        int item_events = 0, resend_requests = 0;
        if (joined) {
            d->reset(1);
            d->add_button_item_at(button_x0, button_y0, button_x1, button_y1, 0x30, 1, 12, 1, 3, "Go", 800, 0);
            if (c.header_only) encode_part(*d, &host, client_id, 1, 0);
            else send_screen(*d, &host, client_id, 1);
            // The client answers with its chosen item, or asks for the whole
            // screen again and again. On the racing clock it asks on every
            // turn of its loop, as fast as the host can read, so each look
            // reads a bounded number of messages and stops once it has seen
            // enough: draining until nothing is left never ends when the
            // client refills the link as fast as it is read.
            auto answered = [&] { return c.header_only ? resend_requests >= 2 : item_events > 0; };
            wait_for([&] {
                for (int n = 0; n < 64 && !answered() && host.poll(body.get(), &from, &length); ++n) {
                    if (body[0] == DMSG_ITEM_EVENT) ++item_events;
                    if (length == 2 && body[0] == DMSG_PART_REQUEST && body[1] == 0) ++resend_requests;
                }
                return answered();
            }, 10000);
            uint8_t close_display = DMSG_CLOSE_DISPLAY;
            host.send(&close_display, 1, client_id);
        }
        int status = -1;
        bool ended = wait_for([&] {
            host.poll(body.get(), &from, &length);
            return waitpid(child, &status, WNOHANG) == child;
        }, 10000);
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        free_sent_screens();
        ASSERT_TRUE(joined);
        ASSERT_TRUE(ended);
        EXPECT_EQ(item_events, c.header_only ? 0 : 1);
        if (c.header_only) EXPECT_GE(resend_requests, 2);
        else EXPECT_EQ(resend_requests, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), CLIENT_OK);
    }
}

}  // namespace
