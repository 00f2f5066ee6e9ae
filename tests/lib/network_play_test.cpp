#include "input_state.h"
#include "net_client_util.h"
#include "network.h"
#include "remote_display.h"

#include <gtest/gtest.h>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int chosen_item = 3;

using namespace net_test;

// The client PC: finds the game by discovery, joins it by name, shows the
// screens it is sent, clicks the middle of item 3 and waits to be closed.
int run_client() {
    int ok = 0;
    NETWORK network(&ok, nullptr, nullptr);
    if (!ok) return CLIENT_NO_NETWORK;
    bool found = net_test::wait_for([&] {
        static int tries = 0;
        if (tries++ % 100 == 0) network.broadcast_request();
        network.poll(nullptr, nullptr);
        return network.servers.count > 0;
    }, 10000);
    if (!found) return CLIENT_NO_GAME_FOUND;
    if (!network.open_game(1, network.servers.entries[0].game_name)) return CLIENT_JOIN_FAILED;

    allocate_sent_screens(1);
    auto display = std::make_unique<DISPLAY>(0);
    local_screen_link().display = display.get();
    return click_item_and_wait_to_close(network, *display, chosen_item);
}

}  // namespace

TEST(NetworkPlay, ClientOnAnotherProcessFindsJoinsAndChooses) {
    net_test::use_loopback_only();
    setenv("QX3_PORT", std::to_string(net_test::free_port()).c_str(), 1);
    fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(run_client());

    int ok = 0;
    int32_t client_id = 0;
    auto host = std::make_unique<NETWORK>(&ok, [&](int32_t id) { client_id = id; }, nullptr);
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(host->open_game(0, "Two PCs"), 1);
    EXPECT_EQ(host->port(), get_network_port());
    ASSERT_TRUE(net_test::wait_for([&] {
        host->poll(nullptr, nullptr);
        return client_id != 0;
    }, 10000));

    // The host's screen for the client: five buttons in a column.
    allocate_sent_screens(16);
    auto screen = std::make_unique<DISPLAY>(1);
    screen->reset(1);
    for (int i = 0; i < 5; ++i) {
        std::string text = "Option " + std::to_string(i);
        screen->add_item(GUIO_CLICKABLE, 300, 100 + 40 * i, 500, 130 + 40 * i, 0, 0, 0x30, 1, 2, 12, 1, 3,
                         text.c_str(), 0, 900 + i, i, -1);
    }
    ASSERT_EQ(send_screen(*screen, host.get(), client_id, 1), 1);

    // The answer callback of the screen gets the item the client chose.
    int answered = -1;
    auto answer = [&](int item) { answered = item; };
    auto body = std::make_unique<uint8_t[]>(net_message_capacity);
    ASSERT_TRUE(net_test::wait_for([&] {
        int32_t from = 0, length = 0;
        while (host->poll(body.get(), &from, &length)) {
            int item = decode_message(*screen, host.get(), from, 1, body.get(), length);
            if (item >= 0) answer(item);
        }
        return answered != -1;
    }, 10000));
    EXPECT_EQ(answered, chosen_item);
    EXPECT_EQ(screen->items[chosen_item].command_id, 900 + chosen_item);

    NET_BUFFER close(8);
    build_simple_message(close, DMSG_CLOSE_DISPLAY);
    EXPECT_EQ(host->send(close.data, close.length, client_id), 1);

    int status = -1;
    bool ended = net_test::wait_for([&] {
        host->poll(nullptr, nullptr);
        return waitpid(child, &status, WNOHANG) == child;
    }, 15000);
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    ASSERT_TRUE(ended);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), CLIENT_OK);
    forget_remote_screen(client_id);
    unsetenv("QX3_PORT");
}
