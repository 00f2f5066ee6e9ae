#include "Window.h"
#include "WindowInternal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<qxp::WindowMessage> drain() {
    std::vector<qxp::WindowMessage> out;
    qxp::WindowMessage m;
    for (int i = 0; i < 1000 && qxp::poll_message(&m); ++i) out.push_back(m);
    return out;
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(qxp::open_window(800, 600, false, "Quixmoor 00/01"));
        drain();
    }
    void TearDown() override { qxp::close_window(); }
};

SDL_Event key_event(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event text_event(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
}

SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

}

TEST_F(WindowTest, OpensTheGameWindow) {
    SDL_Window* w = qxp::sdl_window();
    ASSERT_NE(w, nullptr);
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_STREQ(SDL_GetWindowTitle(w), "Quixmoor 00/01");
    EXPECT_FALSE(qxp::window_is_full_screen());
    ASSERT_TRUE(qxp::open_window(800, 600, true, "Quixmoor 00/01"));
    EXPECT_TRUE(qxp::window_is_full_screen());
    EXPECT_EQ(qxp::sdl_window(), w);
    qxp::close_window();
    EXPECT_FALSE(qxp::window_is_open());
    EXPECT_FALSE(qxp::poll_message(nullptr));
}

TEST_F(WindowTest, EventsBecomeWindowsMessages) {
    struct Case {
        SDL_Event event;
        std::vector<qxp::WindowMessage> expected;
    };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 799;
    motion.motion.y = 599;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    using namespace qxp;
    const Case cases[] = {
        {key_event(SDLK_RETURN), {{WM_KEYDOWN, 13, 0}, {WM_CHAR, 13, 0}}},
        {key_event(SDLK_KP_ENTER), {{WM_KEYDOWN, 13, 0}, {WM_CHAR, 13, 0}}},
        {key_event(SDLK_BACKSPACE), {{WM_KEYDOWN, 8, 0}, {WM_CHAR, 8, 0}}},
        {key_event(SDLK_TAB), {{WM_KEYDOWN, 9, 0}, {WM_CHAR, 9, 0}}},
        {key_event(SDLK_ESCAPE), {{WM_KEYDOWN, 27, 0}, {WM_CHAR, 27, 0}}},
        {key_event(SDLK_LEFT), {{WM_KEYDOWN, 37, 0}}},
        {key_event(SDLK_RIGHT), {{WM_KEYDOWN, 39, 0}}},
        {key_event(SDLK_DELETE), {{WM_KEYDOWN, 46, 0}}},
        {key_event(SDLK_a), {{WM_KEYDOWN, 'A', 0}}},
        {key_event(SDLK_7), {{WM_KEYDOWN, '7', 0}}},
        {key_event(SDLK_F1), {{WM_KEYDOWN, 112, 0}}},
        {key_event(SDLK_c, KMOD_LCTRL), {{WM_KEYDOWN, 'C', 0}, {WM_CHAR, 3, 0}}},
        {key_event(SDLK_F10), {{WM_SYSKEYDOWN, 121, 0}}},
        {key_event(SDLK_x, KMOD_LALT), {{WM_SYSKEYDOWN, 'X', 0}}},
        {key_event(SDLK_UNKNOWN), {}},
        {text_event("a"), {{WM_CHAR, 'a', 0}}},
        {text_event("\xC3\xA9\xE2\x82\xAC"), {{WM_CHAR, 0xE9, 0}, {WM_CHAR, 0x80, 0}}},
        {text_event("\xE4\xB8\xAD"), {}},
        {motion, {{WM_MOUSEMOVE, 0, (599u << 16) | 799u}}},
        // A button's message follows the pointer's place, so that a press
        // and release that reach the game together land where they were made.
        {mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
         {{WM_MOUSEMOVE, 0, (20u << 16) | 10u}, {WM_LBUTTONDOWN, 0, (20u << 16) | 10u}}},
        {mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20),
         {{WM_MOUSEMOVE, 0, (20u << 16) | 10u}, {WM_LBUTTONUP, 0, (20u << 16) | 10u}}},
        {mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2),
         {{WM_MOUSEMOVE, 0, (2u << 16) | 1u}, {WM_RBUTTONDOWN, 0, (2u << 16) | 1u}}},
        {mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 2),
         {{WM_MOUSEMOVE, 0, (2u << 16) | 1u}, {WM_RBUTTONUP, 0, (2u << 16) | 1u}}},
        {mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 2), {}},
        {window_event(SDL_WINDOWEVENT_FOCUS_GAINED), {{WM_ACTIVATE, 1, 0}}},
        {window_event(SDL_WINDOWEVENT_FOCUS_LOST), {{WM_ACTIVATE, 0, 0}}},
        {window_event(SDL_WINDOWEVENT_EXPOSED), {{WM_PAINT, 0, 0}}},
        {window_event(SDL_WINDOWEVENT_CLOSE), {{WM_CLOSE, 0, 0}}},
        {quit, {{WM_QUIT, 0, 0}}},
    };
    for (const Case& c : cases) {
        SDL_Event e = c.event;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        std::vector<qxp::WindowMessage> got = drain();
        ASSERT_EQ(got.size(), c.expected.size()) << "event type " << c.event.type;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].message, c.expected[i].message) << "event type " << c.event.type;
            EXPECT_EQ(got[i].wparam, c.expected[i].wparam) << "event type " << c.event.type;
            EXPECT_EQ(got[i].lparam, c.expected[i].lparam) << "event type " << c.event.type;
        }
    }
}

TEST_F(WindowTest, WheelAndSizeChangesBecomeWindowsMessages) {
    using namespace qxp;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_Event flipped = wheel;
    flipped.wheel.y = 1;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event resized = window_event(SDL_WINDOWEVENT_SIZE_CHANGED);
    resized.window.windowID = SDL_GetWindowID(sdl_window());
    resized.window.data1 = 640;
    resized.window.data2 = 480;
    SDL_Event other_window = resized;
    other_window.window.windowID = resized.window.windowID + 100;
    struct Case {
        SDL_Event event;
        std::vector<WindowMessage> expected;
    };
    const Case cases[] = {
        {wheel, {{WM_MOUSEWHEEL, static_cast<uint32_t>(static_cast<uint16_t>(-240)) << 16, 0}}},
        {flipped, {{WM_MOUSEWHEEL, static_cast<uint32_t>(static_cast<uint16_t>(-120)) << 16, 0}}},
        {resized, {{WM_SIZE, SIZE_RESTORED, (480u << 16) | 640u}}},
        {other_window, {}},
    };
    for (const Case& c : cases) {
        SDL_Event e = c.event;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        std::vector<WindowMessage> got = drain();
        ASSERT_EQ(got.size(), c.expected.size()) << "event type " << c.event.type;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].message, c.expected[i].message);
            EXPECT_EQ(got[i].wparam, c.expected[i].wparam);
            EXPECT_EQ(got[i].lparam, c.expected[i].lparam);
        }
    }
}

TEST_F(WindowTest, TitleSizeAndLimits) {
    qxp::set_window_title("Mise \xE0 jour");
    EXPECT_STREQ(SDL_GetWindowTitle(qxp::sdl_window()), "Mise \xC3\xA0 jour");
    int w = 0, h = 0;
    ASSERT_TRUE(qxp::window_client_size(&w, &h));
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    qxp::set_window_size_limits(800, 600, -1, -1);
    EXPECT_FALSE(SDL_GetWindowFlags(qxp::sdl_window()) & SDL_WINDOW_RESIZABLE);
    qxp::set_window_size_limits(400, 300, 1000, 700);
    int max_w = 0, max_h = 0;
    SDL_GetWindowMaximumSize(qxp::sdl_window(), &max_w, &max_h);
    EXPECT_EQ(max_w, 1000);
    EXPECT_EQ(max_h, 700);
    qxp::close_window();
    EXPECT_FALSE(qxp::window_client_size(&w, &h));
}
