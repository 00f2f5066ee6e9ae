// Two PCs of one network game, each a process of its own on this PC
// (loopback only): the host starts a new game under a name through the
// setup screens; the other PC finds it in its game list, joins it, and
// its player takes a manager slot on the screens the host sends. Both
// managers then have their first game day. The test waits for both
// processes, bounded in time, and reads how each ended from its exit code.
#include "Database.h"
#include "Langlib.h"
#include "Setup_screens.h"
#include "comp.h"
#include "game.h"
#include "game_config.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "human_manager.h"
#include "input_state.h"
#include "key_nation.h"
#include "menubar.h"
#include "network.h"
#include "network_setup.h"
#include "startup.h"
#include "utils.h"
#include "well_known.h"
#include "../lib/graphics_fixture.h"
#include "../lib/net_test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kGameName = "Derby Night";
// Each process gives up after this long, and the test after a little more.
constexpr int kProcessSeconds = 60;

enum : int {
    PC_OK = 0,
    PC_STEPS_LEFT = 20,
    PC_TIMED_OUT = 21,
    PC_NOT_STARTED = 22,
    PC_WRONG_MANAGERS = 23,
    PC_FIRST_DAY = 24,
    PC_NOT_JOINED = 25,
};

// One step of a walk through the screens: once the display shows a screen
// that matches, the step acts on it by queuing inputs.
struct STEP {
    std::string name;
    std::function<bool(DISPLAY&)> matches;
    std::function<void(DISPLAY&)> act;
};

struct INPUT {
    int16_t item = -1;  // a click in the middle of the item
    std::string text;   // characters typed
    int32_t key = 0;
    int field = -1;     // the edit field (in screen order) to type into
};

std::string heading_of(DISPLAY& d) {
    for (int16_t i = 0; i < d.item_count; ++i) {
        const GUIO& g = d.items[i];
        if (g.x0 == 100 && g.y0 == 80 && g.x1 == 790 && g.y1 == 125) return g.given_text();
    }
    return "";
}

int16_t item_with_text(DISPLAY& d, const std::string& text) {
    for (int16_t i = 0; i < d.item_count; ++i)
        if (text == d.items[i].given_text()) return i;
    return -1;
}

// A step for the screen with this heading.
STEP on_heading(const std::string& heading, std::function<void(DISPLAY&)> act,
                std::function<bool(DISPLAY&)> also = nullptr) {
    return {heading, [heading, also](DISPLAY& d) { return heading_of(d) == heading && (!also || also(d)); },
            std::move(act)};
}

// A step for the screen that holds an item of this text.
STEP on_item(const std::string& text, std::function<void(DISPLAY&)> act) {
    return {text, [text](DISPLAY& d) { return item_with_text(d, text) >= 0; }, std::move(act)};
}

class WALK {
public:
    std::deque<STEP> steps;
    std::deque<INPUT> inputs;
    std::chrono::steady_clock::time_point deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(kProcessSeconds);
    std::string last_step = "(none)";

    bool timed_out() const { return std::chrono::steady_clock::now() > deadline; }
    void click(DISPLAY& d, const std::string& text) { inputs.push_back({item_with_text(d, text), "", 0}); }
    void click_item(int16_t item) { inputs.push_back({item, "", 0}); }
    void type(const std::string& text, int32_t key, int field = -1) { inputs.push_back({-1, text, key, field}); }

    // Gives the edit field the focus by a press and a release on it.
    static void focus_field(DISPLAY& d, int field) {
        for (int16_t i = 0; i < d.item_count; ++i) {
            if (!(d.items[i].flags & GUIO_EDIT) || field-- != 0) continue;
            mouse_x = (d.items[i].x0 + d.items[i].x1) / 2;
            mouse_y = (d.items[i].y0 + d.items[i].y1) / 2;
            left_button_down = left_button_clicked = 1;
            d.poll_input();
            left_button_down = 0;
            d.poll_input();
            return;
        }
    }

    // One look at the display: a button held since the last look is let go;
    // then the next input, or the next step when its screen is shown.
    // Characters are typed at once through polls of the display; a key or a
    // click is left for the loop's own poll. Returns true when it acted.
    bool look(DISPLAY& d, bool type_now) {
        if (left_button_down) {
            left_button_down = 0;
            if (!type_now) return true;
        }
        if (!inputs.empty()) {
            INPUT in = inputs.front();
            if (!in.text.empty()) {
                if (type_now) {
                    if (in.field >= 0) focus_field(d, in.field);
                    for (char c : in.text) {
                        last_char = static_cast<uint8_t>(c);
                        d.poll_input();
                    }
                    inputs.front().text.clear();
                } else {
                    last_char = static_cast<uint8_t>(in.text[0]);
                    inputs.front().text.erase(0, 1);
                    return true;
                }
                if (in.key == 0) {
                    inputs.pop_front();
                    return true;
                }
                if (type_now) in.text.clear();
            }
            inputs.pop_front();
            if (in.key) {
                last_key = in.key;
            } else if (d.valid_item(in.item)) {
                const GUIO& g = d.items[in.item];
                mouse_x = (g.x0 + g.x1) / 2;
                mouse_y = (g.y0 + g.y1) / 2;
                left_button_down = left_button_clicked = 1;
            }
            return true;
        }
        if (steps.empty() || !steps.front().matches(d)) return false;
        STEP s = steps.front();
        steps.pop_front();
        last_step = s.name;
        std::fprintf(stderr, "step: %s\n", s.name.c_str());
        s.act(d);
        return true;
    }
};

// What both PCs need: their own folders, the headless display and a game
// configuration that counts as read.
void set_up_pc(const std::string& folder) {
    fs::create_directories(folder + "/tmp");
    fs::create_directories(folder + "/qstart");
    setenv("QX3_TEMP", (folder + "/tmp").c_str(), 1);
    setenv("QX3_QSTART", (folder + "/qstart").c_str(), 1);
    setenv("QX3_PREFS", folder.c_str(), 1);
    setenv("QX3_DATA", QX_MINI_WORLD_DIR, 1);
    fs::current_path(folder);
    open_test_display();
    set_surface_pixel_format(pixel_format_565());
    init_standard_colours();
    game_file_services.free_disk_mb = [] { return 4096; };
    game_file_services.available_memory_mb = [] { return 4096; };
    game_setup_services.show_progress = [](const char*, int, int) {};
    reset_game_state();
    bind_default_game_steps();
    game_config = new GAME_CONFIG();
    game_config->loaded = 1;
    game_config->language = get_language();
    keep_command_line("-dontcheckram");
}

// The player of a PC adds himself as a manager: his name, the nationality
// offered, a club of the list (the first or the second), Take Control, Yes.
void add_manager_steps(WALK& w, const std::string& first, const std::string& second, bool second_club,
                       bool type_at_once) {
    w.steps.push_back(on_heading("Enter Name", [&w, first, second, type_at_once](DISPLAY&) {
        if (type_at_once) {
            // Each field's text reaches the host with the field's own event.
            w.type(first, 13, 0);
            w.type(second, 13, 1);
        } else {
            w.type(first, 9);
            w.type(second, 9);
        }
    }));
    w.steps.push_back(on_heading("Enter Name", [&w](DISPLAY& d) { w.click(d, "Next"); }));
    w.steps.push_back(on_heading("Select Nationality", [&w](DISPLAY& d) { w.click(d, "Next"); }));
    w.steps.push_back(on_heading("Select Team", [&w, second_club](DISPLAY& d) {
        int16_t chosen = -1;
        int skip = second_club ? 1 : 0;
        for (int16_t i = 0; i < d.item_count && chosen < 0; ++i)
            if (d.items[i].command_id == 2005 && std::string(d.items[i].given_text()).rfind("  ", 0) == 0 &&
                skip-- == 0)
                chosen = i;
        w.click_item(chosen);
    }));
    w.steps.push_back(on_item("Take Control", [&w](DISPLAY& d) { w.click(d, "Take Control"); }));
    w.steps.push_back(on_heading("Please Confirm", [&w](DISPLAY& d) { w.click(d, "Yes"); }));
}

int human_managers_in_play() {
    int n = 0;
    for (int i = 0; i < 16; ++i) {
        qx3_staff* m = get_human_manager_slot(i);
        if (m && m->classification == 1) ++n;
    }
    return n;
}

// ---- The host PC ------------------------------------------------------------------

WALK* host_walk = nullptr;

int run_host(const std::string& folder) {
    set_up_pc(folder);
    SCREEN_MANAGER manager;
    WALK w;
    host_walk = &w;
    w.steps.push_back(on_heading("Setup Game", [&](DISPLAY& d) { w.click(d, "Network Play"); }));
    w.steps.push_back(on_heading("Network Play", [&](DISPLAY& d) { w.click(d, "Start Network Game"); }));
    w.steps.push_back(on_heading("Enter Network Game Name", [&](DISPLAY&) { w.type(kGameName, 13); }));
    w.steps.push_back(on_heading("Enter Network Game Name", [&](DISPLAY& d) { w.click(d, "Next"); },
                                 [](DISPLAY& d) { return d.items[item_with_text(d, "Next")].command_id != 0; }));
    w.steps.push_back(on_heading("Select League(s)", [&](DISPLAY& d) {
        const qx3_nation& england = database.nations[well_known::ENGLAND];
        if (!(england.league_selection & 0x02)) w.click(d, england.name);
    }));
    w.steps.push_back(on_heading("Select League(s)", [&](DISPLAY& d) { w.click(d, "Next"); },
                                 [](DISPLAY&) { return foreground_leagues == 1; }));
    add_manager_steps(w, "Alex", "Moor", false, false);
    // He finishes once the other PC's manager is in play too.
    w.steps.push_back(on_heading("Manager Status", [&](DISPLAY& d) { w.click(d, "Finish"); },
                                 [](DISPLAY&) { return human_managers_in_play() == 2; }));
    manager.per_event_callback = [] {
        SCREEN_MANAGER& sm = screen_manager();
        if (host_walk->timed_out()) {
            for (int s = 0; s < DISPLAY_SLOTS; ++s)
                for (int v = 0; v < sm.view_count[s]; ++v) sm.slots[s].views[v].continued = 1;
            return;
        }
        if (sm.current_slot != 0 || sm.current_view().redraw) return;
        host_walk->look(*sm.current_display(), false);
    };
    const int ready = run_pre_game_setup();
    manager.per_event_callback = nullptr;
    if (w.timed_out()) {
        std::fprintf(stderr, "host: timed out after step \"%s\"\n", w.last_step.c_str());
        return PC_TIMED_OUT;
    }
    if (!w.steps.empty()) {
        std::fprintf(stderr, "host: stopped before \"%s\"\n", w.steps.front().name.c_str());
        return PC_STEPS_LEFT;
    }
    if (ready != 1 || game_started != 1 || !manager.network || !manager.network->is_hosting()) return PC_NOT_STARTED;
    // Two managers at two clubs: this PC's and the other PC's.
    qx3_staff* own = get_human_manager_slot(0);
    qx3_staff* other = nullptr;
    for (int i = 1; i < 16 && !other; ++i)
        if (get_human_manager_slot(i) && get_human_manager_slot(i)->classification == 1) other = get_human_manager_slot(i);
    if (!own || !other || own->classification != 1 || !own->club_contracted || !other->club_contracted ||
        own->club_contracted == other->club_contracted || manager.find_manager_display(other) <= 0) {
        std::fprintf(stderr, "host: the managers are not as chosen\n");
        return PC_WRONG_MANAGERS;
    }
    // The first game day stops for both, each with his club screen.
    std::vector<qx3_staff*> opened;
    game_steps.open_club_screen_for_manager = [&](qx3_staff* who) { opened.push_back(who); };
    game_steps.monitor = [] {};
    game_steps.has_news_needing_attention = [](qx3_staff*, int) { return false; };
    DATE stop = current_date;
    run_human_managers_turn(stop);
    if (opened.size() != 2 || opened[0] == opened[1]) {
        std::fprintf(stderr, "host: %zu club screens on the first day\n", opened.size());
        return PC_FIRST_DAY;
    }
    // The game ends: the other PC's loop is closed.
    manager.stop_network();
    return PC_OK;
}

// ---- The joining PC ---------------------------------------------------------------

WALK* client_walk = nullptr;
bool joined_and_back = false;

// The client PC's loop looks at its clock after every message from the
// host: each look also lets the player act on the screen shown.
int32_t client_clock() {
    SCREEN_MANAGER& sm = screen_manager();
    if (sm.client_mode) {
        DISPLAY& d = sm.remote_display_list;
        // A step queues inputs that are given at once, up to a key or a
        // click, which the loop's own poll takes.
        for (int k = 0; k < 8 && d.ready && !client_walk->timed_out(); ++k)
            if (!client_walk->look(d, true) || left_button_down || last_key) break;
        if (client_walk->timed_out() && sm.network) sm.network->close_link(1);
    }
    return static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

int run_client(const std::string& folder) {
    set_up_pc(folder);
    SCREEN_MANAGER manager;
    manager.clock_seconds = client_clock;
    WALK w;
    client_walk = &w;
    w.steps.push_back(on_heading("Setup Game", [&](DISPLAY& d) { w.click(d, "Network Play"); }));
    w.steps.push_back(on_heading("Network Play", [&](DISPLAY& d) { w.click(d, "Join Network Game"); }));
    // The list is drawn again when the host's answer arrives.
    w.steps.push_back(on_heading("Select Network Game", [&](DISPLAY& d) { w.click(d, kGameName); },
                                 [](DISPLAY& d) { return item_with_text(d, kGameName) >= 0; }));
    w.steps.push_back(on_heading("Select Network Game", [&](DISPLAY& d) { w.click(d, "Next"); },
                                 [](DISPLAY&) { return std::string(network_game_name) == kGameName; }));
    // From here on the screens are the host's.
    // Taking control ends this display's part of the setup.
    add_manager_steps(w, "Sam", "Vale", true, true);
    // Back on the network menu once the host's game has ended for this PC.
    w.steps.push_back(on_heading("Network Play", [&](DISPLAY&) { joined_and_back = true; }));
    manager.per_event_callback = [] {
        SCREEN_MANAGER& sm = screen_manager();
        if (joined_and_back || client_walk->timed_out()) {
            for (int v = 0; v < sm.view_count[0]; ++v) sm.slots[0].views[v].continued = 1;
            return;
        }
        if (sm.current_view().redraw) return;
        client_walk->look(*sm.current_display(), false);
    };
    manager.go_to_screen_for_manager(nullptr, draw_setup_game_menu, handle_setup_game_menu, 0);
    manager.set_parameter(0, 0);
    manager.monitor();
    manager.per_event_callback = nullptr;
    if (w.timed_out()) {
        std::fprintf(stderr, "client: timed out after step \"%s\"\n", w.last_step.c_str());
        return PC_TIMED_OUT;
    }
    if (!w.steps.empty()) {
        std::fprintf(stderr, "client: stopped before \"%s\"\n", w.steps.front().name.c_str());
        return PC_STEPS_LEFT;
    }
    if (!joined_and_back || manager.network) return PC_NOT_JOINED;
    return PC_OK;
}

pid_t start_pc(int (*pc)(const std::string&), const std::string& folder) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        alarm(kProcessSeconds + 20);  // a last stop, should the process hang
        // What the process reports goes to its log, shown when it failed.
        if (!std::freopen((folder + "/log.txt").c_str(), "w", stderr)) _exit(PC_NOT_STARTED);
        const int code = pc(folder);
        std::fflush(nullptr);
        _exit(code);
    }
    return child;
}

// The exit code of the process, or -1 when it had to be stopped.
int wait_for_pc(pid_t child, std::chrono::steady_clock::time_point until) {
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(20000);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}

TEST(NetworkGame, OnePcHostsTheOtherJoinsTakesAManagerSlotAndBothReachTheFirstDay) {
    if (!fs::exists(fs::path(QX_MINI_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no mini world";
    net_test::use_loopback_only();
    TempFolder temp;
    const std::string port = std::to_string(net_test::free_port());
    ScopedEnv game_port("QX3_PORT", port.c_str());
    fs::create_directories(temp.file("host"));
    fs::create_directories(temp.file("client"));
    const pid_t host = start_pc(run_host, temp.file("host"));
    ASSERT_GT(host, 0);
    const pid_t client = start_pc(run_client, temp.file("client"));
    ASSERT_GT(client, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kProcessSeconds + 10);
    const int host_code = wait_for_pc(host, until);
    const int client_code = wait_for_pc(client, until + std::chrono::seconds(5));
    auto log = [&](const char* pc) {
        std::ifstream in(temp.file(pc) + "/log.txt");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
    };
    EXPECT_EQ(host_code, PC_OK) << log("host");
    EXPECT_EQ(client_code, PC_OK) << log("client");
}

}  // namespace
