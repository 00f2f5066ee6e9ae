#pragma once
// The input driver of the screen walks on the headless display: a walk is
// a list of steps, each waiting for a screen (by its heading, or by a test
// of what it shows), checking it and acting on it through the display
// list's input: clicks on items found by their text, drags of an item onto
// another, typed characters and keys, the pointer resting on an item. The
// screen loop calls after_event once an event; each call feeds one input or
// takes one step, and the walk is bounded by its event count and, while it
// waits on the clock (a pull-down's sub-menu opens after the pointer rests
// on its heading), by time.
#include "display.h"
#include "input_state.h"
#include "scrman.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class WalkDriver {
public:
    // One step of the road: wait until the current screen shows the heading
    // (and, when given, until shows() holds; with shows an empty heading
    // stands for any), check it, then act.
    struct STEP {
        std::string heading = {};
        std::function<void()> check = {};
        std::function<void()> act = {};
        std::function<bool()> shows = {};
    };
    // An input waiting for its poll. A point (x >= 0) is pressed there and
    // released at the next event; with text set the item of that text is
    // found when the input's turn comes (a pull-down's entries have their
    // places only once it is open). A character or key is typed; a move
    // puts the pointer there, with the button down while a drag holds it;
    // a wait holds the inputs after it until its test is true or its time
    // is up.
    struct INPUT {
        int x = -1, y = -1;
        uint8_t c = 0;
        int32_t key = 0;
        enum KIND { PRESS, TYPE, MOVE, DRAG_START, DRAG_END, WAIT } kind = PRESS;
        std::string text = {};
        std::function<bool()> until = {};
        int64_t wait_ms = 0;
    };

    static INPUT at_point(int x, int y, INPUT::KIND kind = INPUT::PRESS) {
        INPUT in;
        in.x = x;
        in.y = y;
        in.kind = kind;
        return in;
    }
    static INPUT typed(uint8_t c, int32_t k) {
        INPUT in;
        in.c = c;
        in.key = k;
        in.kind = INPUT::TYPE;
        return in;
    }

    std::unique_ptr<SCREEN_MANAGER> manager;
    static inline WalkDriver* current = nullptr;
    std::deque<STEP> steps;
    std::deque<INPUT> inputs;
    bool pressed = false;
    // Clicks whose press and release both come before one poll, as a quick
    // click does between two passes of the screen loop.
    bool short_clicks = false;
    int events = 0;
    // The most events of one walk; past it every view continues, ending the
    // cycle, and the walk fails.
    int event_limit = 5000;
    std::vector<std::string> headings_seen;

    virtual ~WalkDriver() = default;

    // A screen manager whose every event feeds the walk.
    void start_driver() {
        current = this;
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->per_event_callback = [] {
            if (current) current->after_event();
        };
        reset_input();
    }
    void stop_driver() {
        if (manager) manager->per_event_callback = nullptr;
        manager.reset();
        if (current == this) current = nullptr;
    }
    static void reset_input() {
        mouse_x = mouse_y = 0;
        left_button_down = left_button_clicked = 0;
        last_char = 0;
        last_key = 0;
    }

    DISPLAY& shown() { return *manager->current_display(); }
    std::vector<int16_t> with_text(const std::string& t) {
        std::vector<int16_t> out;
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (std::string(shown().items[i].given_text()) == t) out.push_back(i);
        return out;
    }
    bool has_text(const std::string& t) { return !with_text(t).empty(); }
    bool has_command(int32_t command) { return command_item(command) >= 0; }
    // The first item of the command (-1 when none).
    int16_t command_item(int32_t command) {
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].command_id == command) return i;
        return -1;
    }
    int16_t item(const std::string& t) {
        std::vector<int16_t> found = with_text(t);
        EXPECT_FALSE(found.empty()) << "no item \"" << t << "\" on "
                                    << (headings_seen.empty() ? std::string("the first screen") : headings_seen.back());
        return found.empty() ? -1 : found.front();
    }
    static int centre_x(const GUIO& g) { return (g.x0 + g.x1) / 2; }
    static int centre_y(const GUIO& g) { return (g.y0 + g.y1) / 2; }
    void click(int16_t i) {
        if (i < 0) return;
        const GUIO& g = shown().items[i];
        inputs.push_back(at_point(centre_x(g), centre_y(g)));
    }
    void click(const std::string& t) { click(item(t)); }
    // A click on the item of the text as it is when the input's turn comes.
    void click_when_shown(const std::string& t) {
        INPUT in;
        in.text = t;
        inputs.push_back(in);
    }
    void type(const std::string& text) {
        for (char c : text) inputs.push_back(typed(static_cast<uint8_t>(c), 0));
    }
    void key(int32_t k) { inputs.push_back(typed(0, k)); }
    // The pointer rests on the item of the text (found when its turn
    // comes) until the test holds, for at most ms milliseconds.
    void rest_on(const std::string& t, std::function<bool()> until, int64_t ms = 3000) {
        INPUT move;
        move.kind = INPUT::MOVE;
        move.text = t;
        inputs.push_back(move);
        wait_for(std::move(until), ms);
    }
    void wait_for(std::function<bool()> until, int64_t ms) {
        INPUT wait;
        wait.kind = INPUT::WAIT;
        wait.until = std::move(until);
        wait.wait_ms = ms;
        inputs.push_back(wait);
    }
    // Presses on one item, carries it onto the other and lets go there.
    void drag(int16_t from, int16_t onto) {
        if (from < 0 || onto < 0) return;
        const GUIO& a = shown().items[from];
        const GUIO& b = shown().items[onto];
        inputs.push_back(at_point(centre_x(a), centre_y(a), INPUT::DRAG_START));
        inputs.push_back(at_point(centre_x(a) + 1, centre_y(a) + 1, INPUT::MOVE));
        inputs.push_back(at_point(centre_x(b), centre_y(b), INPUT::MOVE));
        inputs.push_back(at_point(centre_x(b), centre_y(b), INPUT::DRAG_END));
    }
    void drag(const std::string& from, const std::string& onto) { drag(item(from), item(onto)); }

    // The text of the screen's heading, the item over (100,80)-(790,125).
    std::string heading() {
        for (int16_t i = 0; i < shown().item_count; ++i) {
            const GUIO& g = shown().items[i];
            if (g.x0 == 100 && g.y0 == 80 && g.x1 == 790 && g.y1 == 125) return g.given_text();
        }
        return "";
    }

    // After each event: feed the next input, or check and act on the next
    // step once its screen is shown. Bounded by the event count.
    virtual void after_event() {
        if (++events > event_limit) {
            if (events == event_limit + 1)
                ADD_FAILURE() << "the road took too many events; on \"" << heading() << "\" after "
                              << headings_seen.size() << " screens";
            inputs.clear();
            left_button_down = 0;
            // Every view continues: the cycle ends.
            for (int s = 0; s < DISPLAY_SLOTS; ++s)
                for (int v = 0; v < manager->view_count[s]; ++v) manager->slots[s].views[v].continued = 1;
            return;
        }
        if (pressed) {
            left_button_down = 0;
            pressed = false;
            return;
        }
        if (!inputs.empty()) {
            feed(inputs.front());
            return;
        }
        if (steps.empty()) return;
        if (manager->current_view().redraw) return;
        const std::string h = heading();
        const STEP& next = steps.front();
        if (h != next.heading && !(next.shows && next.heading.empty())) return;
        if (next.shows && !next.shows()) return;
        headings_seen.push_back(h);
        STEP s = steps.front();
        steps.pop_front();
        if (s.check) s.check();
        if (s.act) s.act();
    }

private:
    using CLOCK = std::chrono::steady_clock;
    CLOCK::time_point wait_end{};
    bool waiting = false;

    // The item of the text that the pointer can reach now (-1 when none).
    int16_t reachable(const std::string& t) {
        for (int16_t i : with_text(t)) {
            const GUIO& g = shown().items[i];
            if (g.x1 > g.x0 && g.y1 > g.y0 && g.x0 >= 0) return i;
        }
        return -1;
    }

    void feed(INPUT& in) {
        // Presses wait for the screen to be drawn: the drawing of a new
        // screen drops presses made before it.
        const bool pointing = in.kind == INPUT::PRESS || in.kind == INPUT::DRAG_START;
        if (pointing && manager->current_view().redraw && (short_clicks || !in.text.empty())) return;
        if (!in.text.empty() && (in.kind == INPUT::PRESS || in.kind == INPUT::MOVE)) {
            const int16_t i = reachable(in.text);
            if (i < 0) {
                ADD_FAILURE() << "no item \"" << in.text << "\" to reach on \"" << heading() << "\"";
                inputs.pop_front();
                return;
            }
            in.x = centre_x(shown().items[i]);
            in.y = centre_y(shown().items[i]);
        }
        switch (in.kind) {
        case INPUT::WAIT: {
            if (!waiting) {
                waiting = true;
                wait_end = CLOCK::now() + std::chrono::milliseconds(in.wait_ms);
            }
            const bool done = in.until && in.until();
            if (!done && CLOCK::now() < wait_end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return;
            }
            if (!done) ADD_FAILURE() << "waited " << in.wait_ms << " ms in vain on \"" << heading() << "\"";
            waiting = false;
            inputs.pop_front();
            return;
        }
        case INPUT::TYPE:
            last_char = in.c;
            last_key = in.key;
            break;
        case INPUT::MOVE:
            mouse_x = in.x;
            mouse_y = in.y;
            break;
        case INPUT::DRAG_START:
            mouse_x = in.x;
            mouse_y = in.y;
            left_button_down = 1;
            break;
        case INPUT::DRAG_END:
            mouse_x = in.x;
            mouse_y = in.y;
            left_button_down = 0;
            break;
        case INPUT::PRESS:
            if (in.x < 0) {
                last_char = in.c;
                last_key = in.key;
                break;
            }
            mouse_x = in.x;
            mouse_y = in.y;
            if (short_clicks) {
                left_button_clicked = 1;
                left_button_down = 0;
            } else {
                left_button_down = 1;
                pressed = true;
            }
            break;
        }
        inputs.pop_front();
    }
};
