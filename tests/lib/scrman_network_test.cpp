#include "scrman.h"

#include "graphics_fixture.h"
#include "input_state.h"
#include "net_client_util.h"
#include "network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int chosen_item = 2;

using namespace net_test;

SCREEN_MANAGER* host = nullptr;
int answered_item = -1;
int32_t answered_command = 0;
// 0: the client chooses an item; 1: the host closes the client; 2: the
// client's loop runs the hooked command of the item it chooses.
int client_mode_of_test = 0;
constexpr int32_t hooked_command = 1059, replacement_command = 1060;
int host_hook_calls = 0;
std::chrono::steady_clock::time_point started;

bool too_long() { return std::chrono::steady_clock::now() - started > std::chrono::seconds(20); }

void build_local() {}
int32_t answer_local(int32_t) { return ANSWER_CONTINUE_FOR_GOOD; }

void build_client_screen() {
    for (int i = 0; i < 4; ++i) {
        std::string text = "Choice " + std::to_string(i);
        int32_t command = client_mode_of_test == 2 && i == chosen_item ? hooked_command : 800 + i;
        host->add_button_item_at(300, 100 + 40 * i, 500, 130 + 40 * i, 0x30, 1, 12, 1, 3, text.c_str(), command, i);
    }
}
int32_t answer_client_screen(int32_t event) {
    if (too_long()) return ANSWER_CONTINUE_FOR_GOOD;
    if (event == -1) return client_mode_of_test == 1 ? ANSWER_CLOSE_CLIENT : 0;
    answered_item = event;
    answered_command = host->get_item_command(static_cast<int16_t>(event));
    return ANSWER_CONTINUE;
}

void on_joined(int32_t) { host->go_to_screen(build_client_screen, answer_client_screen, 0); }

// A client PC that shows the host's screen and clicks item 2.
int choosing_client(uint16_t port) {
    int ok = 0;
    NETWORK network(&ok, nullptr, nullptr, port);
    if (!ok) return CLIENT_NO_NETWORK;
    if (!network.open_game(1, "127.0.0.1")) return CLIENT_JOIN_FAILED;
    allocate_sent_screens(1);
    auto display = std::make_unique<DISPLAY>(0);
    return click_item_and_wait_to_close(network, *display, chosen_item);
}

// The hooked command on a client: a screen of this PC alone, which closes
// at once.
SCREEN_MANAGER* client_manager = nullptr;
int client_hook_calls = 0, hooked_screen_builds = 0;
void build_hooked_screen() { ++hooked_screen_builds; }
int32_t answer_hooked_screen(int32_t) { return ANSWER_CLOSE_MAIN; }
void client_hook(int32_t on_client) {
    if (on_client == 1) ++client_hook_calls;
    client_manager->go_to_screen(build_hooked_screen, answer_hooked_screen, 1);
}

// A client PC that runs the client loop until the host closes its display.
int looping_client(uint16_t port) {
    SCREEN_MANAGER client;
    client_manager = &client;
    if (client_mode_of_test == 2) {
        client.command_hook = client_hook;
        client.hook_command = hooked_command;
        client.hook_replacement = replacement_command;
        // The pointer rests on the chosen item with the button held.
        mouse_x = 400;
        mouse_y = 100 + 40 * chosen_item + 15;
        left_button_down = 1;
    }
    if (!client.start_network(nullptr, nullptr, port)) return CLIENT_NO_NETWORK;
    if (!client.network->open_game(1, "127.0.0.1")) return CLIENT_JOIN_FAILED;
    allocate_sent_screens(1);
    client.run_client();
    if (client.remote_display_list.item_count != 4) return CLIENT_WRONG_SCREEN;
    if (client.current_display() != &client.local_display_list) return CLIENT_WRONG_SCREEN;
    if (client_mode_of_test == 2) {
        if (client_hook_calls != 1 || hooked_screen_builds != 1) return CLIENT_CLICK_MISSED;
        if (client.slots[0].views[0].head != nullptr) return CLIENT_WRONG_SCREEN;
        if (client.remote_display_list.items[chosen_item].command_id != replacement_command) return CLIENT_WRONG_SCREEN;
    }
    return CLIENT_OK;
}

class ScreenNetworkTest : public testing::TestWithParam<int> {};

TEST_P(ScreenNetworkTest, ClientManagerTakesPartInTheHostsScreenLoop) {
    open_test_display();
    net_test::use_loopback_only();
    client_mode_of_test = GetParam();
    uint16_t port = net_test::free_port();
    auto owner = std::make_unique<SCREEN_MANAGER>();
    host = owner.get();
    ASSERT_EQ(host->start_network(on_joined, nullptr, port), 1);
    ASSERT_EQ(host->network->open_game(0, "Loopback game"), 1);
    host->hosting = 1;
    allocate_sent_screens(16);

    fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(client_mode_of_test == 0 ? choosing_client(port) : looping_client(port));
    host_hook_calls = 0;
    if (client_mode_of_test == 2) {
        host->command_hook = [](int32_t) { ++host_hook_calls; };
        host->hook_command = hooked_command;
        host->hook_replacement = replacement_command;
    }

    auto body = std::make_unique<uint8_t[]>(net_message_capacity);
    bool joined = net_test::wait_for([&] {
        int32_t from = 0;
        host->network->poll(body.get(), &from);
        return host->count_views() == 2;
    }, 10000);
    if (joined) {
        EXPECT_EQ(host->pending_joiner_slot, 1);
        EXPECT_EQ(host->slots[1].views[0].network_id, 1);
        host->go_to_screen(build_local, answer_local, 0);
        answered_item = -1;
        started = std::chrono::steady_clock::now();
        host->monitor();
        if (client_mode_of_test != 1) {
            // The host answers the item with the command the client names
            // after running the hooked one; its own hook does not run.
            EXPECT_EQ(answered_item, chosen_item);
            EXPECT_EQ(answered_command, client_mode_of_test == 2 ? replacement_command : 800 + chosen_item);
            EXPECT_EQ(host_hook_calls, 0);
            host->close_network_game();
        } else {
            EXPECT_EQ(host->view_count[1], 0);  // its link went with the close
        }
    }
    int status = -1;
    bool ended = net_test::wait_for([&] {
        int32_t from = 0;
        if (host->network) host->network->poll(body.get(), &from);
        return waitpid(child, &status, WNOHANG) == child;
    }, 15000);
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    ASSERT_TRUE(joined);
    ASSERT_TRUE(ended);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), CLIENT_OK);
    host->stop_network();
    owner.reset();
    host = nullptr;
}

INSTANTIATE_TEST_SUITE_P(ChoosingClosedAndHooked, ScreenNetworkTest, testing::Values(0, 1, 2));

}  // namespace
