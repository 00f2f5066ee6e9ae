#pragma once
#include "display.h"
#include "main.h"
#include "net_buffer.h"
#include "remote_display.h"

#include <cstdint>
#include <memory>

class NETWORK;
class SOUND;
struct qx3_staff;

// The screen manager: every display the game is shown on (this PC's own and
// up to fifteen client PCs), the human managers who use each display, and
// each manager's history of opened screens with their parameters. The screen
// loop (monitor) builds and shows the screens and hands them their input.

using SCREEN_BUILD = void (*)();
using SCREEN_ANSWER = int32_t (*)(int32_t event);
using SCREEN_CALLBACK = void (*)();
// A parameter: a value, a record reference or a text. Wide enough for a
// pointer; parameters never travel on the network.
using SCREEN_PARAM = int64_t;

constexpr int SCREEN_PARAMETER_COUNT = 60;
constexpr int SCREEN_HISTORY_LIMIT = 101;
constexpr int SCREEN_PICTURE_SIZE = 260;
constexpr int DISPLAY_SLOTS = 16;
constexpr int VIEWS_PER_SLOT = 16;
constexpr int SCREEN_MESSAGE_SIZE = 50000;
constexpr uint8_t NO_SOUND = 255;

// Answer codes of a screen's answer callback (0 and above: handled).
enum : int32_t {
    ANSWER_FIRST = -1,
    ANSWER_BACK = -2,
    ANSWER_FORWARD = -3,
    ANSWER_REDRAW = -4,
    ANSWER_CONTINUE = -5,
    ANSWER_CONTINUE_FOR_GOOD = -6,
    ANSWER_END_CYCLE = -7,
    ANSWER_CONTINUE_DISPLAY = -8,
    ANSWER_CLOSE_MAIN = -9,
    ANSWER_CLOSE_MAIN_GROUP = -10,
    ANSWER_REBUILD = -11,
    ANSWER_CLOSE_CLIENT = -12,
    ANSWER_RETURN_TO_MAIN = -13,
};

// A run of items of a display list, first to last.
struct ITEM_RANGE {
    int16_t first, last;
};

// Frees an object that a screen's parameter owns.
using PARAMETER_RELEASE = void (*)(void* object);

struct SCREEN_SLOT {
    SCREEN_PARAM value;
    int32_t owned;  // the value is a heap text the screen owns
    // The value is an object the screen owns, freed by this when the slot
    // is set again or the screen is freed (left in history or not).
    PARAMETER_RELEASE release = nullptr;
};

struct SCREEN {
    SCREEN_BUILD build;
    SCREEN_CALLBACK leave;
    SCREEN_ANSWER answer;
    SCREEN_CALLBACK end_of_cycle;
    int32_t main_screen;
    SCREEN_SLOT parameters[SCREEN_PARAMETER_COUNT];
    SCREEN* previous;
    SCREEN* next;
    char picture[SCREEN_PICTURE_SIZE];
};

struct MANAGER_VIEW {
    int16_t network_id;
    qx3_staff* manager;
    SCREEN* head;
    SCREEN* tail;
    SCREEN* current;
    int16_t main_screen_count;
    int16_t history_length;
    int32_t redraw;
    int32_t passive;
    int32_t continued;
    int16_t reported_area;
    int32_t reported_value;
    DISPLAY* display;
    int32_t cycle_start;
    // The menu bar's network Continue countdown: when it started (seconds),
    // -1 when none is pending. Only the menu bar writes it after creation.
    int32_t countdown_start = -1;
};

struct DISPLAY_SLOT {
    MANAGER_VIEW views[VIEWS_PER_SLOT];
};

struct DEFAULT_SCREEN {
    SCREEN_BUILD build = nullptr;
    SCREEN_ANSWER answer = nullptr;
    int32_t main_screen = 0;
    SCREEN_CALLBACK leave = nullptr;
    SCREEN_CALLBACK end_of_cycle = nullptr;
    const SCREEN_PARAM* values = nullptr;
    int16_t count = 0;
};

using VIEW_CALLBACK = void (*)(int32_t network_id);
using COMMAND_HOOK = void (*)(int32_t on_client);

class SCREEN_MANAGER : public DISPLAY_SCREEN_LINK {
public:
    // The newest screen manager becomes the one the display list, the
    // protocol and screen_manager() use, until it is destroyed.
    SCREEN_MANAGER();
    ~SCREEN_MANAGER() override;
    SCREEN_MANAGER(const SCREEN_MANAGER&) = delete;
    SCREEN_MANAGER& operator=(const SCREEN_MANAGER&) = delete;

    DISPLAY_SLOT slots[DISPLAY_SLOTS] = {};
    DEFAULT_SCREEN default_screen;
    COMMAND_HOOK command_hook = nullptr;
    int32_t hook_command = 0, hook_replacement = 0;
    qx3_staff* manager_to_activate = nullptr;
    NET_BUFFER message{SCREEN_MESSAGE_SIZE};
    int16_t view_count[DISPLAY_SLOTS] = {};
    int16_t current_slot = 0;
    int16_t pending_joiner_slot = -1;
    int16_t last_sender = 0;
    int32_t hosting = 0;
    int32_t reentered = 0;
    int32_t contacting_server = 0;
    int32_t monitor_is_running = 0;
    std::unique_ptr<NETWORK> network;
    DISPLAY local_display_list{0};
    DISPLAY remote_display_list{1};
    void (*per_event_callback)() = nullptr;
    // The loop's idle step: run on each pass of the screen loop that took no
    // input (no event, no message, no joining display), before the loop
    // waits when the pass found nothing else to do either. The game moves
    // its live match day on here.
    void (*idle_step)() = nullptr;
    // Called with a short time (milliseconds) after a pass of the screen
    // loops that found nothing to do. Sleeps until input comes, or until the
    // time is up, so that timers and background work keep their rhythm.
    void (*idle_wait)(int32_t milliseconds) = wait_for_messages;
    static constexpr int32_t IDLE_WAIT_MS = 10;
    int32_t sound_playing[DISPLAY_SLOTS][10] = {};
    int32_t background_changes = 1;
    int16_t pending_command = 0;
    int32_t dialog_state = 0, dialog_answer = 0;
    int32_t last_input_time = 0;
    uint16_t idle_timeout = 0, idle_limit = 0;
    VIEW_CALLBACK joined_callback = nullptr, left_callback = nullptr;
    // This PC's sound player (set by start-up; null without sound).
    SOUND* sound = nullptr;
    // On a client PC: slot 0's view draws into the remote display list.
    int32_t client_mode = 0;
    // The text of the last progress line shown on this PC.
    char shown_progress[REMOTE_TEXT_SIZE] = {};
    // The clock of the screen loops in seconds (null: the system's time).
    int32_t (*clock_seconds)() = nullptr;
    // What the screen trace (QX3_SCREEN_TRACE) notes of a view's manager,
    // such as his club; null: nothing.
    const char* (*trace_manager_caption)(const qx3_staff* manager) = nullptr;

    MANAGER_VIEW& current_view() { return slots[current_slot].views[0]; }
    SCREEN* current_screen() { return current_view().current; }

    // ---- Screens and parameters -------------------------------------------
    int go_to_screen(SCREEN_BUILD build, SCREEN_ANSWER answer, int32_t main_flag, SCREEN_CALLBACK leave = nullptr,
                     SCREEN_CALLBACK end_of_cycle = nullptr);
    int go_to_screen_for_manager(qx3_staff* manager, SCREEN_BUILD build, SCREEN_ANSWER answer, int32_t main_flag,
                                 SCREEN_CALLBACK leave = nullptr, SCREEN_CALLBACK end_of_cycle = nullptr);
    void set_default_screen(SCREEN_BUILD build, SCREEN_ANSWER answer, int32_t main_flag, SCREEN_CALLBACK leave,
                            SCREEN_CALLBACK end_of_cycle, const SCREEN_PARAM* values, int16_t count);
    SCREEN_PARAM get_parameter(int slot);
    // With copy_text set a non-zero value is a text, of which the screen
    // keeps its own copy.
    void set_parameter(int slot, SCREEN_PARAM value, int copy_text = 0);
    void set_parameter_for_manager(qx3_staff* manager, int slot, SCREEN_PARAM value, int copy_text = 0);
    // Texts and record references as parameters.
    void set_text_parameter(int slot, const char* text) { set_parameter(slot, to_param(text), 1); }
    // An object the screen owns from now on: released when the slot is set
    // again or the screen is freed, whether or not it was answered.
    void set_object_parameter(int slot, void* object, PARAMETER_RELEASE release);
    const char* get_text_parameter(int slot) { return reinterpret_cast<const char*>(get_parameter(slot)); }
    template <class T>
    static SCREEN_PARAM to_param(T* pointer) {
        return static_cast<SCREEN_PARAM>(reinterpret_cast<intptr_t>(pointer));
    }
    template <class T>
    T* get_pointer_parameter(int slot) {
        return reinterpret_cast<T*>(static_cast<intptr_t>(get_parameter(slot)));
    }
    int at_history_end();
    int at_history_start(int ignore_main);
    int is_main_screen();
    int has_end_of_cycle_callback();
    const char* get_screen_picture() override;
    void set_screen_picture(const char* path);
    void clear_history();
    int close_view_screens();
    void close_all_views();

    // ---- Display list wrappers (the current slot's display) -----------------
    DISPLAY* current_display() override;
    DISPLAY* local_display() override { return &local_display_list; }
    int monitor_running() override { return monitor_is_running; }
    int background_changes_on() override { return background_changes; }
    void area_scrolled(DISPLAY& display, int16_t area, int32_t first_visible_value) override;
    int16_t add_area(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t column_count,
                     const uint8_t* column_widths, uint8_t row_count, const uint8_t* row_heights, int32_t style,
                     uint16_t colour, int16_t owning_item);
    int16_t add_empty_area(int16_t owning_item);
    int16_t add_item(int32_t flags, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t column, int32_t value,
                     int32_t style, uint16_t back_colour_1, uint16_t back_colour_2, int32_t text_flags, int16_t font,
                     uint16_t text_colour, const char* text, int32_t value2, int32_t command_id, ITEM_DATA data,
                     int16_t area);
    int16_t add_text_item(int16_t area, int32_t column, int32_t row, int32_t style, uint16_t back_colour,
                          int32_t text_flags, int16_t font, uint16_t text_colour, const char* text);
    int16_t add_button_item(int16_t area, int32_t column, int32_t row, int32_t style, uint16_t colour,
                            int32_t text_flags, int16_t font, uint16_t text_colour, const char* text,
                            int32_t command_id, ITEM_DATA data);
    int16_t add_button_item_at(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t style, uint16_t colour,
                               int32_t text_flags, int16_t font, uint16_t text_colour, const char* text,
                               int32_t command_id, ITEM_DATA data);
    int16_t add_standard_button_item(int16_t area, const char* text, int32_t command_id, ITEM_DATA data);
    int32_t get_item_command(int16_t item);
    ITEM_DATA get_item_data(int16_t item);
    void set_area_scroll_row(int16_t area, int32_t row);

    // ---- Views and network membership --------------------------------------
    void add_manager_view(VIEW_CALLBACK joined, VIEW_CALLBACK left, qx3_staff* manager);
    void remove_manager_view(qx3_staff* manager, int slot);
    void add_view(int32_t network_id);
    void on_player_lost(int32_t network_id);
    int exchange_view_managers(qx3_staff* a, qx3_staff* b);
    void activate_manager_view(qx3_staff* manager);
    int get_display_managers(qx3_staff** managers, int16_t* count, int slot);
    int is_manager_passive(qx3_staff* manager);
    int has_manager_continued(qx3_staff* manager);
    void set_manager_continued(qx3_staff* manager, int32_t value);
    int find_manager_display(qx3_staff* manager);
    int has_display_continued(int32_t network_id);
    int count_waiting_views();
    int count_views();
    // The views that take part in the screen loop: those of a manager, and
    // those that show a screen now.
    int count_views_in_play();
    int count_idle_displays();
    int count_main_screens();
    int start_network(VIEW_CALLBACK joined, VIEW_CALLBACK left, uint16_t port);
    int start_network(VIEW_CALLBACK joined, VIEW_CALLBACK left);
    void stop_network();
    void close_network_game();
    int get_local_addresses(char (*texts)[20], int capacity);

    // ---- Item changes, sounds, progress and printing -------------------------
    void set_item_flags(int16_t item, int32_t flags);
    void set_item_rect(int16_t item, int16_t x0, int16_t y0, int16_t x1, int16_t y1);
    void set_item_style(int16_t item, int32_t style);
    void set_item_background_colour(int16_t item, uint16_t colour);
    void set_item_text_flags(int16_t item, int32_t text_flags);
    void set_item_font(int16_t item, uint8_t font);
    void set_item_text_colour(int16_t item, uint16_t colour);
    void set_item_text(int16_t item, const char* text);
    void set_item_command(int16_t item, int32_t command_id);
    void set_item_data(int16_t item, int32_t data);
    void request_redraw(int all = 0, int skip_local = 0);
    // Paints the items first..last of this PC's current display again, in
    // their order, over the saved background of the first, and shows their
    // rectangles; 0 (nothing painted) on a client's display or one not yet
    // drawn, where the caller asks for a redraw instead.
    int redraw_items(int16_t first, int16_t last);
    // The same for several runs at once, shown with one present.
    int redraw_item_ranges(const ITEM_RANGE* ranges, int count);
    void show_progress(const char* text, int32_t current, int32_t total, int slot);
    void clear_left_click();
    void set_left_click_item(int16_t item);
    int32_t get_area_value(int16_t area);
    void report_area_scrolled(int16_t area, int32_t value);
    void begin_print_list(int16_t characters_per_line);
    void add_print_line(const char* text);
    void add_blank_print_line();
    void print_list();
    void free_print_list();
    void print();
    // handle_out receives the channel (255 until a client has answered).
    void play_sound(uint8_t* handle_out, uint8_t pan, const char* file, uint8_t loop);
    int is_sound_playing(uint8_t handle);
    void stop_sound(uint8_t handle);
    void on_sound_started(uint8_t channel, uint8_t* handle_out);
    void on_sound_finished(uint8_t channel);

    // ---- The screen loop ---------------------------------------------------------
    void monitor();
    void run_client();

    // The slot whose active view has the network id (-1 for none).
    int find_network_slot(int32_t network_id) const;

private:
    // What the remote display protocol asks of the screen manager.
    struct PROTOCOL_HOOKS : REMOTE_DISPLAY_HOOKS {
        SCREEN_MANAGER* m = nullptr;
        const char* get_screen_picture() override;
        void set_screen_picture(const char* path) override;
        int pixel_format_565() override;
        void show_progress(int32_t current, int32_t total, const char* text) override;
        int play_sound(const char* path, int pan, int loop) override;
        void stop_sound(int channel) override;
        void set_sound_volume(int channel, int volume) override;
        void sound_started(int32_t sender, int32_t handle_token, int channel) override;
        void sound_finished(int32_t sender, int channel) override;
        void area_reported(int32_t sender, int16_t area, int32_t value) override;
        int accepts_command_change(int32_t sent, int32_t received) override;
    };
    PROTOCOL_HOOKS hooks;

    struct PENDING_SOUND {
        uint8_t* handle = nullptr;
        int32_t token = 0;
        int16_t slot = -1;
        int16_t network_id = -1;
    };
    PENDING_SOUND pending_sounds[64];
    int32_t next_sound_token = 1;

    DISPLAY_SCREEN_LINK* previous_link = nullptr;
    REMOTE_DISPLAY_HOOKS* previous_hooks = nullptr;
    SCREEN_MANAGER* previous_manager = nullptr;
    void (*previous_redraw)() = nullptr;

    char client_picture[SCREEN_PICTURE_SIZE] = {};
    int32_t last_code = 0;
    // Messages from the network taken by the screen loop (an idle pass
    // takes none).
    int32_t network_messages_taken = 0;

    int add_view_into(int32_t network_id);
    void reset_view(MANAGER_VIEW& v, int16_t network_id);
    void free_screen(SCREEN* s);
    void call_leave();
    void end_view_screens(MANAGER_VIEW& v);
    template <class F>
    void visit_views(qx3_staff* manager, F visit);
    MANAGER_VIEW* find_view(qx3_staff* manager);
    void route_item_change();
    void route_to_display();
    void send_to(int32_t network_id, int line);
    void remove_tail_screen(MANAGER_VIEW& v);
    void forget_pending_sounds(int slot);
    // The screen loop's parts.
    void start_cycle();
    void draw_changed_slots();
    // Paints this PC's display list when its paint waits and its frame time
    // has passed (or at once with all).
    void paint_due_displays(bool all);
    int choose_event(int& rotation, int32_t& event);
    int32_t answer_event(int32_t event);
    void carry_out(int32_t code, int32_t event);
    void continue_view(int32_t code);
    int32_t reenter();
    int cycle_complete();
    void end_cycle();
    void build_view_screen(MANAGER_VIEW& v);
    // Whether any view of any display waits to be drawn.
    bool redraw_pending() const;
    void run_hooked_screen_on_client();
    int32_t now();
};

// Whether a client that has waited for the rest of a screen since
// last_message asks for the whole screen again at now (seconds): after more
// than 30 seconds, or when the clock has gone back.
int client_resend_due(int32_t now, int32_t last_message);

// The screen manager in use: the newest one constructed (made on first use
// when there is none).
SCREEN_MANAGER& screen_manager();
