#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Area.h"
#include "Guio.h"
#include "net_buffer.h"

struct PICTURE;

constexpr int DISPLAY_AREAS = 250;         // records; at most 249 are used
constexpr int DISPLAY_ITEMS = 1200;        // records; at most 1199 are used
constexpr int DISPLAY_MAX_AREAS = 249;
constexpr int DISPLAY_MAX_ITEMS = 1199;

// Interaction states of a display.
enum : int32_t { DISPLAY_IDLE = 0, DISPLAY_MENU_OPEN = 1, DISPLAY_SCROLL_DRAG = 2, DISPLAY_ITEM_DRAG = 3 };

// Byte sizes of the records of a screen on the wire, at their largest, and the
// buffers sized from them so that the largest screen a display holds always
// fits: the area record buffer holds a screen areas message with a record for
// every area that a display accepts and for the first one it refuses; the
// message buffer holds the largest display message, a screen items message
// with a full record for every item.
constexpr int32_t AREA_RECORD_MAX_SIZE = 4 * 2 + (1 + 1 + 2 + 29) * 2 + 4 + 2 + 2;
constexpr int32_t ITEM_RECORD_MAX_SIZE =
    4 + 4 + 4 + 4 + 4 * 2 + 1 + 2 + 2 + 2 + 4 + 1 + 2 + (2 + GUIO_TEXT_SIZE) + 2 + 4 + 4 + 2;
constexpr int32_t ITEM_STATE_RECORD_SIZE =
    4 + 4 * 2 + 1 + 2 + 4 + 2 + 2 + 4 + 1 + 2 + (2 + GUIO_TEXT_SIZE) + 2 + 4 + 4 + 2 + 4;
constexpr int32_t AREA_BUFFER_SIZE = 1 + (DISPLAY_MAX_AREAS + 1) * AREA_RECORD_MAX_SIZE;
constexpr int32_t DISPLAY_MESSAGE_SIZE = 1 + DISPLAY_MAX_ITEMS * ITEM_RECORD_MAX_SIZE;
static_assert(AREA_RECORD_MAX_SIZE == 82);
static_assert(ITEM_RECORD_MAX_SIZE == 308);
static_assert(DISPLAY_MESSAGE_SIZE > AREA_BUFFER_SIZE);
static_assert(DISPLAY_MESSAGE_SIZE > 1 + 2 + 2 * ITEM_STATE_RECORD_SIZE + 2 + 2 + 16);

// Lines sent for printing (display messages 21-26).
struct PRINT_LIST {
    std::vector<std::string> lines;
    int16_t characters_per_line = 0;
};

// The display list of one screen on one display: areas, items, and the
// state of the mouse interaction going on in it.
class DISPLAY {
public:
    explicit DISPLAY(int32_t keep_sent_screens);
    ~DISPLAY();
    DISPLAY(const DISPLAY&) = delete;
    DISPLAY& operator=(const DISPLAY&) = delete;

    int32_t state = DISPLAY_IDLE;
    AREA areas[DISPLAY_AREAS];
    GUIO items[DISPLAY_ITEMS];
    int16_t area_count = 0, item_count = 0;
    int16_t area_order[DISPLAY_AREAS] = {};
    int16_t free_order[DISPLAY_ITEMS] = {};
    int16_t area_order_count = 0, free_count = 0;
    int32_t dimmed = 0;
    uint8_t hot_key_char = 0;
    int16_t hot_key_item = -1;
    int16_t left_click_item = -1, right_click_item = -1;
    int32_t drag_x = 0, drag_y = 0;
    int32_t outline_x0 = 0, outline_y0 = 0, outline_x1 = 0, outline_y1 = 0;
    PICTURE* outline_background = nullptr;
    PICTURE* background = nullptr;
    PRINT_LIST* print_list = nullptr;
    int16_t open_menu_area = -1;
    int16_t dragged_area = -1;
    int16_t dragged_item = -1;
    int16_t edit_focus_item = -1;
    int16_t announced_item_count = 0, announced_area_count = 0;
    int32_t building = 0;
    int32_t keep_sent_screens = 0;
    int32_t drawn = 0;
    // Paint pacing: a screen that changes faster than a display can show
    // (a shown match at its fastest commentary) asks for at most one full
    // paint every paint_frame_ms; a build that comes sooner is painted
    // later (paint_pending), at the latest before a click or key is read on
    // it. Both are cleared with the display list.
    int32_t paint_frame_ms = 0;
    int32_t paint_pending = 0;
    uint32_t painted_at = 0;  // 0: never painted
    int32_t item_overflow = 0, area_overflow = 0;
    int32_t ready = 0;
    int32_t awaiting_resend = 0;
    int32_t host_is_565 = 1;
    char background_path[260] = {};

    void reset(int free_contents);
    int16_t add_item(int32_t flags, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t column, int32_t value,
                     int32_t style, uint16_t back_colour_1, uint16_t back_colour_2, int32_t text_flags, int16_t font,
                     uint16_t text_colour, const char* text, int32_t value2, int32_t command_id, ITEM_DATA data,
                     int16_t area);
    int16_t add_area(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t column_count,
                     const uint8_t* column_widths, uint8_t row_count, const uint8_t* row_heights, int32_t style,
                     uint16_t colour, int16_t owning_item);
    int32_t get_item_command(int16_t item) const;
    ITEM_DATA get_item_data(int16_t item) const;

    // The shapes of item the screens add most (the screen manager's wrappers
    // pass through to these).
    int16_t add_empty_area(int16_t owning_item);
    int16_t add_text_item(int16_t area, int32_t column, int32_t row, int32_t style, uint16_t back_colour,
                          int32_t text_flags, int16_t font, uint16_t text_colour, const char* text);
    int16_t add_button_item(int16_t area, int32_t column, int32_t row, int32_t style, uint16_t colour,
                            int32_t text_flags, int16_t font, uint16_t text_colour, const char* text,
                            int32_t command_id, ITEM_DATA data);
    int16_t add_button_item_at(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t style, uint16_t colour,
                               int32_t text_flags, int16_t font, uint16_t text_colour, const char* text,
                               int32_t command_id, ITEM_DATA data);
    int16_t add_standard_button_item(int16_t area, const char* text, int32_t command_id, ITEM_DATA data);
    void set_area_scroll_row(int16_t area, int32_t row);

    // Drawing and input.
    int draw(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // Paints a display list built without painting, keeping a key typed
    // since it was built; nothing when no paint is pending.
    void paint_pending_build();
    // True when the list's last full paint was less than its frame time ago:
    // a new build waits.
    bool paint_is_early() const;
    void dim_screen_once();
    int16_t poll_input();
    int16_t poll_idle();
    int16_t poll_menu();
    int16_t poll_scroll_drag();
    int16_t poll_item_drag();
    int edit_text_item(int16_t item);
    int click_scroll_bar(int16_t area);
    void animate_items();

    int valid_item(int16_t item) const { return item >= 0 && item < item_count; }
    int valid_area(int16_t area) const { return area >= 0 && area < area_count; }
    void release_all_pictures();

private:
    int16_t visit_idle_item(int16_t item, int pass, int16_t& chosen);
    void pass_edit_focus_from_free(int start, int pass);
    void pass_edit_focus_from_area(int area_position, int16_t after_item);
    int16_t find_drop_target() const;
    void restore_outline();
};

// Makes both timers of animated items due at the next animate_items call.
void display_timers_expire();

// Whether an edit field with these flags takes the typed character (the
// width of the field aside).
bool edit_field_accepts(int32_t flags, uint8_t c);

// The area record buffer (a screen areas message that the display's
// add_area calls append to) and the message buffer of display messages.
NET_BUFFER& display_area_buffer();
NET_BUFFER& display_message_buffer();

// The items of the last screen sent to (on a client: received from) each
// client slot.
struct SENT_SCREEN {
    GUIO_FIELDS items[DISPLAY_ITEMS];
    int16_t item_count;
};
void allocate_sent_screens(int slot_count);
void free_sent_screens();
void forget_sent_screen(int slot);
// The copy for a slot, or null when the copies do not exist or the slot is
// outside them.
SENT_SCREEN* get_sent_screen(int slot);
int sent_screen_slot_count();

// The network slot from which the last decoded message came.
extern int16_t display_sender_slot;
// The mouse cursor asked for while a display is polled: 0 normal, 1 busy,
// 2 pointing.
extern int32_t display_cursor_request;

// What the display list needs of the screen manager: which display is the
// current one, the current screen's background picture, whether the screen
// loop is running, the background-pictures option, and where to report a
// client's scrolled area. The screen manager installs its own; until then a
// stand-in with one local display serves.
class DISPLAY_SCREEN_LINK {
public:
    virtual ~DISPLAY_SCREEN_LINK() = default;
    virtual DISPLAY* current_display() = 0;
    // The display of this PC's own screen.
    virtual DISPLAY* local_display() = 0;
    virtual const char* get_screen_picture() = 0;
    virtual int monitor_running() = 0;
    virtual int background_changes_on() = 0;
    // An area of a client display scrolled; the screen manager sends message
    // 15 to the host (and does nothing on the host's own displays).
    virtual void area_scrolled(DISPLAY& display, int16_t area, int32_t first_visible_value) = 0;
};

// The stand-in link: a current display and picture that a caller sets.
class LOCAL_SCREEN_LINK : public DISPLAY_SCREEN_LINK {
public:
    DISPLAY* display = nullptr;
    char picture[260] = {};
    int running = 0;
    int background_changes = 1;
    DISPLAY* current_display() override { return display; }
    DISPLAY* local_display() override { return display; }
    const char* get_screen_picture() override { return picture; }
    int monitor_running() override { return running; }
    int background_changes_on() override { return background_changes; }
    void area_scrolled(DISPLAY&, int16_t, int32_t) override {}
};

DISPLAY_SCREEN_LINK& display_screen_link();
// Installs a link (null: back to the stand-in); returns the previous one.
DISPLAY_SCREEN_LINK* set_display_screen_link(DISPLAY_SCREEN_LINK* link);
LOCAL_SCREEN_LINK& local_screen_link();
