#pragma once
#include "display.h"
#include "net_buffer.h"

#include <cstddef>
#include <cstdint>

class NETWORK;
class SOUND;

// The remote display protocol: the host encodes each screen built for a
// client PC into display messages; the client rebuilds the display list,
// draws it and sends back the item its user chose. Sounds, progress, item
// changes, click items and printouts travel as display messages too. One
// decoder serves both sides. Every value is little-endian with no padding;
// a text is an int16 length (characters + 1), the characters and a zero.

enum : uint8_t {
    DMSG_SCREEN_HEADER = 0,
    DMSG_SCREEN_ITEMS = 1,
    DMSG_SCREEN_AREAS = 2,
    DMSG_DRAW_SCREEN = 3,
    DMSG_CLOSE_DISPLAY = 4,
    DMSG_PART_REQUEST = 5,
    DMSG_ITEM_EVENT = 6,
    DMSG_PROGRESS = 7,
    DMSG_ITEM_PROPERTY = 8,
    DMSG_REDRAW = 9,
    DMSG_PLAY_SOUND = 10,
    DMSG_STOP_SOUND = 11,
    DMSG_SOUND_VOLUME = 12,
    DMSG_SOUND_STARTED = 13,
    DMSG_SOUND_FINISHED = 14,
    DMSG_AREA_SCROLLED = 15,
    DMSG_AREA_SCROLL_ROW = 16,
    DMSG_CLEAR_LEFT_CLICK = 17,
    DMSG_CLEAR_RIGHT_CLICK = 18,
    DMSG_SET_LEFT_CLICK_ITEM = 19,
    DMSG_SET_RIGHT_CLICK_ITEM = 20,
    DMSG_PRINT = 21,
    DMSG_PRINT_LIST = 22,
    DMSG_BEGIN_PRINT_LIST = 23,
    DMSG_FREE_PRINT_LIST = 24,
    DMSG_ADD_PRINT_LINE = 25,
    DMSG_ADD_BLANK_PRINT_LINE = 26,
};

// Item property codes of message 8.
enum : uint8_t {
    ITEM_PROP_FLAGS = 0,
    ITEM_PROP_RECT = 1,
    ITEM_PROP_STYLE = 2,
    ITEM_PROP_BACK_COLOUR_1 = 3,
    ITEM_PROP_BACK_COLOUR_2 = 4,
    ITEM_PROP_TEXT_FLAGS = 5,
    ITEM_PROP_FONT = 6,
    ITEM_PROP_TEXT_COLOUR = 7,
    ITEM_PROP_TEXT = 8,
    ITEM_PROP_COMMAND = 9,
    ITEM_PROP_DATA = 10,
};

// Presence bits of an item record.
enum : int32_t {
    ITEM_BIT_FLAGS = 0x1,
    ITEM_BIT_STYLE = 0x2,
    ITEM_BIT_TOKEN = 0x4,
    ITEM_BIT_X0 = 0x8,
    ITEM_BIT_Y0 = 0x10,
    ITEM_BIT_X1 = 0x20,
    ITEM_BIT_Y1 = 0x40,
    ITEM_BIT_COLUMN = 0x80,
    ITEM_BIT_VALUE = 0x100,
    ITEM_BIT_BACK_COLOUR_1 = 0x200,
    ITEM_BIT_BACK_COLOUR_2 = 0x400,
    ITEM_BIT_TEXT_FLAGS = 0x800,
    ITEM_BIT_FONT = 0x1000,
    ITEM_BIT_TEXT_COLOUR = 0x2000,
    ITEM_BIT_TEXT = 0x4000,
    ITEM_BIT_VALUE2 = 0x8000,
    ITEM_BIT_COMMAND = 0x10000,
    ITEM_BIT_DATA = 0x20000,
    ITEM_BIT_AREA = 0x40000,
    ITEM_BIT_SAME_LOOK = 0x80000,
    ITEM_BIT_COMPARED = 0x100000,
};

// Longest texts a message may carry: item texts and print lines, and paths.
constexpr int REMOTE_TEXT_SIZE = GUIO_TEXT_SIZE;  // 255 characters
constexpr int REMOTE_PATH_SIZE = 260;             // 259 characters

// An item as it travels: every field at its width on the wire. The data word
// travels only when it is a 32-bit value (an id); a wider one (a record
// reference) is sent as 0, since no client needs it and none gives it back.
struct WIRE_ITEM {
    int32_t flags = 0, style = 0, token = 0;
    int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    uint8_t column = 0;
    int16_t value = 0;
    uint16_t back_colour_1 = 0, back_colour_2 = 0;
    int32_t text_flags = 0;
    uint8_t font = 0;
    uint16_t text_colour = 0;
    char text[REMOTE_TEXT_SIZE] = {};
    int16_t value2 = 0;
    int32_t command_id = 0, data = 0;
    int16_t area = 0;
};
WIRE_ITEM to_wire_item(const GUIO_FIELDS& fields);

// Appends the record of item index of items (count of them) to out: full,
// with a same-look reference, or compared with previous (the copy of the
// last screen sent to that display, null for none). Returns the mask.
int32_t encode_item_record(NET_BUFFER& out, const WIRE_ITEM* items, int index, const WIRE_ITEM* previous,
                           int previous_count);

// What the protocol needs of the rest of the game: the screen picture, the
// progress line, sounds, and the host's records of its clients' sounds and
// scrolled areas. The screen manager installs its own; the stand-in plays
// on the sound player it was given and keeps the picture in the local
// screen link.
class REMOTE_DISPLAY_HOOKS {
public:
    virtual ~REMOTE_DISPLAY_HOOKS() = default;
    virtual const char* get_screen_picture();
    virtual void set_screen_picture(const char* path);
    // 1 when this PC's surface is 5-6-5, 0 for 5-5-5.
    virtual int pixel_format_565() { return 1; }
    virtual void show_progress(int32_t current, int32_t total, const char* text);
    // The channel the sound plays on, or 255.
    virtual int play_sound(const char* path, int pan, int loop);
    virtual void stop_sound(int channel);
    virtual void set_sound_volume(int channel, int volume);
    virtual void sound_started(int32_t sender, int32_t handle_token, int channel);
    virtual void sound_finished(int32_t sender, int channel);
    virtual void area_reported(int32_t sender, int16_t area, int32_t value);
    // Whether a client's item event may replace the command id the host
    // sent for the item (sent) by the one it names (received).
    virtual int accepts_command_change(int32_t /*sent*/, int32_t /*received*/) { return 0; }
};
REMOTE_DISPLAY_HOOKS& remote_display_hooks();
// The sound player the stand-in hooks play received sounds on (null: none).
void set_remote_display_sound(SOUND* sound);
// Installs hooks (null: the stand-in); returns the previous ones.
REMOTE_DISPLAY_HOOKS* set_remote_display_hooks(REMOTE_DISPLAY_HOOKS* hooks);

// Host: sends parts 0, 2, 1 and 3 of the screen in display d to client_id;
// copy_slot is the display slot whose sent-screen copy the items are compared
// with. Returns 1 when every part went.
int send_screen(DISPLAY& d, NETWORK* network, int32_t client_id, int copy_slot);
// Host: builds and sends one part; the bytes sent, 0 after a failed send.
int encode_part(DISPLAY& d, NETWORK* network, int32_t client_id, int copy_slot, int part);
// Host: forgets what was last sent to a client (its link has gone).
void forget_remote_screen(int32_t client_id);

// Applies one message body to display d. sender is the network id it came
// from (0: built on this PC); copy_slot the display slot of that sender.
// Returns the chosen item for message 6, -2 for message 4, -1 otherwise.
int decode_message(DISPLAY& d, NETWORK* network, int32_t sender, int copy_slot, const uint8_t* body, int32_t length);

// Client: asks the host for a part again. request_resend asks for the whole
// last screen and ignores parts 1-3 until the next screen header.
int request_part(NETWORK* network, int32_t host_id, int part);
int request_resend(DISPLAY& d, NETWORK* network);
// Client: sends the chosen item with its state; 1, or 0 after a failed send.
int send_item_event(DISPLAY& d, NETWORK* network, int16_t item);

// Rewrites a path received from the host into the client's own data folders:
// the part after the last "pictures" (pictures) or "sounds" (sounds), else
// after the last "data", goes below QX3_PICTURES, QX3_SOUNDS or QX3_DATA.
// A path that names no such folder, climbs out with "..", or does not fit is
// refused: 0 and the empty path. The empty path stays empty (1).
int map_received_path(char* path, size_t size, int is_picture);

// Message builders for the host's operations on a display (the screen
// manager routes them): each starts the buffer afresh and returns 1 when the
// whole message fit.
int build_progress_message(NET_BUFFER& b, int32_t current, int32_t total, const char* text);
int build_item_property_int(NET_BUFFER& b, int16_t item, uint8_t code, int32_t value);
int build_item_property_rect(NET_BUFFER& b, int16_t item, int16_t x0, int16_t y0, int16_t x1, int16_t y1);
int build_item_property_text(NET_BUFFER& b, int16_t item, const char* text);
int build_play_sound_message(NET_BUFFER& b, int32_t handle_token, uint8_t pan, uint8_t loop, const char* path);
int build_simple_message(NET_BUFFER& b, uint8_t type);
int build_byte_message(NET_BUFFER& b, uint8_t type, uint8_t value);
int build_int16_message(NET_BUFFER& b, uint8_t type, int16_t value);
int build_sound_volume_message(NET_BUFFER& b, uint8_t channel, int16_t volume);
int build_area_scrolled_message(NET_BUFFER& b, int16_t area, int32_t value);
int build_print_line_message(NET_BUFFER& b, const char* text);
