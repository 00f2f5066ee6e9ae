#include "main.h"

#include "InstanceLock.h"
#include "Registry.h"
#include "TempFolder.h"
#include "Window.h"
#include "input_state.h"
#include "startup.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

void reset_input() {
    mouse_x = mouse_y = 0;
    left_button_down = left_button_clicked = right_button_down = right_button_clicked = 0;
    last_key = 0;
    last_char = 0;
}

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

SDL_Event of_type(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event button(Uint32 type, Uint8 which) {
    SDL_Event e = of_type(type);
    e.button.button = which;
    return e;
}

SDL_Event window_event(Uint8 what) {
    SDL_Event e = of_type(SDL_WINDOWEVENT);
    e.window.event = what;
    return e;
}

int redraws = 0;
void count_redraw() { ++redraws; }

class Pump : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(qxp::open_window(800, 600, false, "Quixmoor 00/01"));
        process_messages();
        reset_input();
        redraws = 0;
        local_display_redraw = count_redraw;
        game_started = 1;
    }
    void TearDown() override {
        local_display_redraw = nullptr;
        game_started = 0;
        qxp::close_window();
    }
};

// Runs a program with the environment given and returns its exit status and
// what it wrote to stderr.
int run_program(const std::string& command, std::string* output) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1000;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) *output += buffer;
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

std::string game_binary() { return std::string(QX_BUILD_DIR) + "/install/qx0001"; }

}

TEST_F(Pump, KeysCharactersAndMouseReachTheInputState) {
    SDL_Event key = of_type(SDL_KEYDOWN);
    key.key.keysym.sym = SDLK_RETURN;
    push(key);
    SDL_Event motion = of_type(SDL_MOUSEMOTION);
    motion.motion.x = 640;
    motion.motion.y = 480;
    push(motion);
    int32_t clock = process_messages();
    EXPECT_EQ(last_key, 13);
    EXPECT_EQ(last_char, 13);
    EXPECT_EQ(mouse_x, 640);
    EXPECT_EQ(mouse_y, 480);
    EXPECT_EQ(pump_clock, clock);

    // A key without a character sets only the key.
    last_key = 0;
    last_char = 0;
    key.key.keysym.sym = SDLK_LEFT;
    push(key);
    process_messages();
    EXPECT_EQ(last_key, 37);
    EXPECT_EQ(last_char, 0);

    SDL_Event text = of_type(SDL_TEXTINPUT);
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xC3\xBC");
    push(text);
    process_messages();
    EXPECT_EQ(last_char, 0xFC);

    // System keys are not recorded.
    last_key = 0;
    key.key.keysym.sym = SDLK_F10;
    push(key);
    process_messages();
    EXPECT_EQ(last_key, 0);
}

TEST_F(Pump, ClickLatchOutlivesTheRelease) {
    push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    process_messages();
    EXPECT_EQ(left_button_down, 1);
    EXPECT_EQ(left_button_clicked, 1);
    push(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    process_messages();
    EXPECT_EQ(left_button_down, 0);
    EXPECT_EQ(left_button_clicked, 1);
    EXPECT_EQ(right_button_down, 1);
    EXPECT_EQ(right_button_clicked, 1);
    push(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
    process_messages();
    EXPECT_EQ(right_button_down, 0);
    EXPECT_EQ(right_button_clicked, 1);
}

TEST_F(Pump, RepaintAndActivationRedrawAndDropHeldButtons) {
    struct Case {
        Uint8 event;
        int redraws;
    };
    const Case cases[] = {{SDL_WINDOWEVENT_EXPOSED, 1}, {SDL_WINDOWEVENT_FOCUS_GAINED, 1}};
    for (const Case& c : cases) {
        redraws = 0;
        left_button_down = right_button_down = 1;
        left_button_clicked = 1;
        push(window_event(c.event));
        process_messages();
        EXPECT_EQ(redraws, c.redraws);
        EXPECT_EQ(left_button_down, 0);
        EXPECT_EQ(right_button_down, 0);
        EXPECT_EQ(left_button_clicked, 1);
    }
    // Before start-up completes, activation draws nothing.
    game_started = 0;
    redraws = 0;
    left_button_down = 1;
    push(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
    process_messages();
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(left_button_down, 1);
    // Losing the focus in a window changes nothing.
    push(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
    process_messages();
    EXPECT_TRUE(qxp::window_is_open());
}

TEST_F(Pump, CloseIsRefusedWithAMessageWhileTheMenuBarOffersExit) {
    exit_command_offered = 1;
    testing::internal::CaptureStderr();
    push(window_event(SDL_WINDOWEVENT_CLOSE));
    process_messages();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Exit: Please use the 'Exit Game' option on the menubar\n");
    EXPECT_TRUE(qxp::window_is_open());
    exit_command_offered = 0;
}

// "^$": nothing at all on stderr, no error box among it.
TEST_F(Pump, WithoutAnExitCommandClosingTheWindowEndsTheGameCleanly) {
    EXPECT_EXIT(
        {
            exit_command_offered = 0;
            push(window_event(SDL_WINDOWEVENT_CLOSE));
            process_messages();
        },
        testing::ExitedWithCode(0), "^$");
}

TEST_F(Pump, QuitFromOutsideEndsTheGameWithoutAnErrorBox) {
    EXPECT_EXIT(
        {
            push(of_type(SDL_QUIT));
            process_messages();
        },
        testing::ExitedWithCode(0), "^$");
}

TEST_F(Pump, InterruptAndTerminationSignalsEndTheGameCleanly) {
    for (int signal_number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal_number);
        EXPECT_EXIT(
            {
                std::raise(signal_number);
                // The signal reaches the pump as a quit; bounded wait.
                for (int i = 0; i < 200; ++i) {
                    process_messages();
                    qxp::sleep_ms(5);
                }
                std::exit(3);
            },
            testing::ExitedWithCode(0), "^$");
    }
}

TEST_F(Pump, WaitingForMessagesEndsWithTheFirstMessage) {
    process_messages();
    // Nothing comes: the short wait runs out and finds nothing.
    EXPECT_FALSE(qxp::wait_message(1));
    SDL_Event key = of_type(SDL_KEYDOWN);
    key.key.keysym.sym = SDLK_RETURN;
    push(key);
    EXPECT_TRUE(qxp::wait_message(5000));
    // The wait took nothing away: the pump still sees the key.
    process_messages();
    EXPECT_EQ(last_key, 13);
    wait_for_messages(1);
}

TEST(Entry, SecondCopyIsRefusedBeforeAnyWindow) {
    TempFolder tmp;
    ScopedEnv runtime("XDG_RUNTIME_DIR", tmp.path().c_str());
    ASSERT_EQ(qxp::acquire_instance_lock(instance_lock_name), qxp::LockResult::acquired);
    std::string output;
    int status = run_program("QX3_RUN_MS=0 " + game_binary(), &output);
    qxp::release_instance_lock();
    EXPECT_EQ(status, 255);  // -1
    EXPECT_EQ(output, "Already Running: Quixmoor 2000/01 is already running on this machine.\n");
    // With the lock free, the game starts and (bounded by QX3_RUN_MS) ends normally.
    output.clear();
    EXPECT_EQ(run_program("QX3_RUN_MS=0 " + game_binary() + " -windowed", &output), 0) << output;
}

TEST(Entry, RunsInTheRegistryLocationElseTheStartFolder) {
    TempFolder tmp;
    ScopedEnv runtime("XDG_RUNTIME_DIR", tmp.path().c_str());
    ScopedEnv registry("QX3_REGISTRY", tmp.file("registry.ini").c_str());
    ScopedEnv run("QX3_RUN_MS", "0");
    std::filesystem::create_directory(tmp.file("install"));
    std::filesystem::create_directory(tmp.file("start"));
    ScopedCwd cwd(tmp.file("start"));
    const std::filesystem::path start = std::filesystem::current_path();
    char program[] = "qx0001";
    char windowed[] = "-windowed";
    char* argv[] = {program, windowed, nullptr};

    EXPECT_EQ(game_main(2, argv), 0);
    qxp::release_instance_lock();
    EXPECT_EQ(std::filesystem::current_path(), start);

    ASSERT_TRUE(qxp::registry_write(qxp::registry_game_key, "Location", tmp.file("missing").c_str()));
    EXPECT_EQ(game_main(2, argv), 0);
    qxp::release_instance_lock();
    EXPECT_EQ(std::filesystem::current_path(), start);

    ASSERT_TRUE(qxp::registry_write(qxp::registry_game_key, "Location", tmp.file("install").c_str()));
    EXPECT_EQ(game_main(2, argv), 0);
    qxp::release_instance_lock();
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(tmp.file("install")));
    EXPECT_EQ(lower_command_line, "-windowed");
    EXPECT_EQ(game_started, 0);
}
