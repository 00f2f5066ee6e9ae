#include "remote_display.h"

#include "errors.h"
#include "input_state.h"
#include "lang_sprintf.h"
#include "network.h"
#include "os.h"
#include "printing.h"
#include "sound.h"
#include "utils.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Failure reports of the protocol name the display source, as the rest of
// the display list's reports do.
constexpr const char* report_source = "display.cpp";

constexpr int max_print_lines = 100000;

REMOTE_DISPLAY_HOOKS stand_in_hooks;
REMOTE_DISPLAY_HOOKS* installed_hooks = nullptr;
SOUND* received_sound_player = nullptr;

// Buffers of the protocol: one to build a message, one for the full form of
// a screen's items (kept for resends), one to read a received body.
NET_BUFFER& build_buffer() {
    static NET_BUFFER b(DISPLAY_MESSAGE_SIZE);
    return b;
}
NET_BUFFER& full_items_buffer() {
    static NET_BUFFER b(DISPLAY_MESSAGE_SIZE);
    return b;
}
NET_BUFFER& read_buffer() {
    static NET_BUFFER b(DISPLAY_MESSAGE_SIZE);
    return b;
}

// What the host last sent each client (network ids 1-16), part by part, so
// that a client that asks again gets its own screen, not whatever the
// shared display list now holds. The first part is kept in full form.
using STORED_PART = std::vector<std::vector<uint8_t>>;
std::array<std::array<STORED_PART, 4>, network_slot_count + 1> stored_screens;

STORED_PART* stored_part(int32_t client_id, int part) {
    if (client_id < 1 || client_id > network_slot_count || part < 0 || part > 3) return nullptr;
    return &stored_screens[static_cast<size_t>(client_id)][static_cast<size_t>(part)];
}

void store_body(int32_t client_id, int part, const NET_BUFFER& b, bool append) {
    STORED_PART* s = stored_part(client_id, part);
    if (!s) return;
    if (!append) s->clear();
    s->emplace_back(b.data, b.data + b.length);
}

void report_send_failure(int line) {
    char report[256], caption[128], text[768];
    std::snprintf(report, sizeof report, "%s", make_report_text(report_source, line));
    lang_sprintf(caption, "Network Error");
    lang_sprintf(text, "Unable to send data.\nDebug Info: <%s - File debug info>\nThe Server PC is has probably quit the game",
                 report);
    show_message_box(caption, text);
    left_button_down = 0;
}

// Sends a built message; the bytes sent, or 0 with the network error box.
int send_message(NETWORK* network, int32_t to, const uint8_t* data, int32_t length, int line) {
    if (network && length > 0 && network->send(data, length, to)) return length;
    report_send_failure(line);
    return 0;
}

int send_buffer(NETWORK* network, int32_t to, const NET_BUFFER& b, int line) {
    return send_message(network, to, b.data, b.length, line);
}

int16_t wire16(int32_t v) { return static_cast<int16_t>(v); }

int32_t wire_data(ITEM_DATA data) {
    return data >= INT32_MIN && data <= INT32_MAX ? static_cast<int32_t>(data) : 0;
}

bool same_look(const WIRE_ITEM& a, const WIRE_ITEM& b) {
    return a.flags == b.flags && a.style == b.style && a.back_colour_1 == b.back_colour_1 &&
           a.back_colour_2 == b.back_colour_2 && a.text_flags == b.text_flags && a.font == b.font &&
           a.text_colour == b.text_colour;
}

constexpr int32_t same_look_bits = ITEM_BIT_FLAGS | ITEM_BIT_STYLE | ITEM_BIT_BACK_COLOUR_1 | ITEM_BIT_BACK_COLOUR_2 |
                                   ITEM_BIT_TEXT_FLAGS | ITEM_BIT_FONT | ITEM_BIT_TEXT_COLOUR;

// The bits of the fields in which a differs from b (b null: from zero).
int32_t differing_bits(const WIRE_ITEM& a, const WIRE_ITEM* b) {
    static const WIRE_ITEM zero;
    const WIRE_ITEM& z = b ? *b : zero;
    int32_t m = 0;
    if (a.flags != z.flags) m |= ITEM_BIT_FLAGS;
    if (a.style != z.style) m |= ITEM_BIT_STYLE;
    if (a.token != z.token) m |= ITEM_BIT_TOKEN;
    if (a.x0 != z.x0) m |= ITEM_BIT_X0;
    if (a.y0 != z.y0) m |= ITEM_BIT_Y0;
    if (a.x1 != z.x1) m |= ITEM_BIT_X1;
    if (a.y1 != z.y1) m |= ITEM_BIT_Y1;
    if (a.column != z.column) m |= ITEM_BIT_COLUMN;
    if (a.value != z.value) m |= ITEM_BIT_VALUE;
    if (a.back_colour_1 != z.back_colour_1) m |= ITEM_BIT_BACK_COLOUR_1;
    if (a.back_colour_2 != z.back_colour_2) m |= ITEM_BIT_BACK_COLOUR_2;
    if (a.text_flags != z.text_flags) m |= ITEM_BIT_TEXT_FLAGS;
    if (a.font != z.font) m |= ITEM_BIT_FONT;
    if (a.text_colour != z.text_colour) m |= ITEM_BIT_TEXT_COLOUR;
    if (std::strcmp(a.text, z.text) != 0) m |= ITEM_BIT_TEXT;
    if (a.value2 != z.value2) m |= ITEM_BIT_VALUE2;
    if (a.command_id != z.command_id) m |= ITEM_BIT_COMMAND;
    if (a.data != z.data) m |= ITEM_BIT_DATA;
    if (a.area != z.area) m |= ITEM_BIT_AREA;
    return m;
}

// The bytes the fields of a mask cost, as the encoder counts them (a text
// costs its characters).
int32_t mask_cost(int32_t m, const WIRE_ITEM& item) {
    int32_t n = 0;
    for (int32_t bit : {ITEM_BIT_FLAGS, ITEM_BIT_STYLE, ITEM_BIT_TOKEN, ITEM_BIT_TEXT_FLAGS, ITEM_BIT_COMMAND, ITEM_BIT_DATA})
        if (m & bit) n += 4;
    for (int32_t bit : {ITEM_BIT_X0, ITEM_BIT_Y0, ITEM_BIT_X1, ITEM_BIT_Y1, ITEM_BIT_VALUE, ITEM_BIT_BACK_COLOUR_1,
                        ITEM_BIT_BACK_COLOUR_2, ITEM_BIT_TEXT_COLOUR, ITEM_BIT_VALUE2, ITEM_BIT_AREA})
        if (m & bit) n += 2;
    if (m & ITEM_BIT_COLUMN) n += 1;
    if (m & ITEM_BIT_FONT) n += 1;
    if (m & ITEM_BIT_TEXT) n += static_cast<int32_t>(std::strlen(item.text));
    return n;
}

void put_fields(NET_BUFFER& b, int32_t m, const WIRE_ITEM& w, int16_t same_as) {
    b.put_int32(m);
    if (m & ITEM_BIT_FLAGS) b.put_int32(w.flags);
    if (m & ITEM_BIT_STYLE) b.put_int32(w.style);
    if (m & ITEM_BIT_TOKEN) b.put_int32(w.token);
    if (m & ITEM_BIT_X0) b.put_int16(w.x0);
    if (m & ITEM_BIT_Y0) b.put_int16(w.y0);
    if (m & ITEM_BIT_X1) b.put_int16(w.x1);
    if (m & ITEM_BIT_Y1) b.put_int16(w.y1);
    if (m & ITEM_BIT_COLUMN) b.put_byte(w.column);
    if (m & ITEM_BIT_VALUE) b.put_int16(w.value);
    if (m & ITEM_BIT_BACK_COLOUR_1) b.put_uint16(w.back_colour_1);
    if (m & ITEM_BIT_BACK_COLOUR_2) b.put_uint16(w.back_colour_2);
    if (m & ITEM_BIT_TEXT_FLAGS) b.put_int32(w.text_flags);
    if (m & ITEM_BIT_FONT) b.put_byte(w.font);
    if (m & ITEM_BIT_TEXT_COLOUR) b.put_uint16(w.text_colour);
    if (m & ITEM_BIT_TEXT) b.put_text(w.text);
    if (m & ITEM_BIT_VALUE2) b.put_int16(w.value2);
    if (m & ITEM_BIT_COMMAND) b.put_int32(w.command_id);
    if (m & ITEM_BIT_DATA) b.put_int32(w.data);
    if (m & ITEM_BIT_AREA) b.put_int16(w.area);
    if (m & ITEM_BIT_SAME_LOOK) b.put_int16(same_as);
}

// Reads the fields of a mask into w; false when the body ends early or a
// text does not fit.
bool get_fields(NET_BUFFER& b, int32_t m, WIRE_ITEM& w, int16_t& same_as) {
    bool ok = true;
    auto u8 = [&](uint8_t& v) { ok = ok && b.get_byte(v); };
    auto i16 = [&](int16_t& v) { ok = ok && b.get_int16(v); };
    auto u16 = [&](uint16_t& v) { ok = ok && b.get_uint16(v); };
    auto i32 = [&](int32_t& v) { ok = ok && b.get_int32(v); };
    if (m & ITEM_BIT_FLAGS) i32(w.flags);
    if (m & ITEM_BIT_STYLE) i32(w.style);
    if (m & ITEM_BIT_TOKEN) i32(w.token);
    if (m & ITEM_BIT_X0) i16(w.x0);
    if (m & ITEM_BIT_Y0) i16(w.y0);
    if (m & ITEM_BIT_X1) i16(w.x1);
    if (m & ITEM_BIT_Y1) i16(w.y1);
    if (m & ITEM_BIT_COLUMN) u8(w.column);
    if (m & ITEM_BIT_VALUE) i16(w.value);
    if (m & ITEM_BIT_BACK_COLOUR_1) u16(w.back_colour_1);
    if (m & ITEM_BIT_BACK_COLOUR_2) u16(w.back_colour_2);
    if (m & ITEM_BIT_TEXT_FLAGS) i32(w.text_flags);
    if (m & ITEM_BIT_FONT) u8(w.font);
    if (m & ITEM_BIT_TEXT_COLOUR) u16(w.text_colour);
    if (m & ITEM_BIT_TEXT) ok = ok && b.get_text(w.text, sizeof w.text);
    if (m & ITEM_BIT_VALUE2) i16(w.value2);
    if (m & ITEM_BIT_COMMAND) i32(w.command_id);
    if (m & ITEM_BIT_DATA) i32(w.data);
    if (m & ITEM_BIT_AREA) i16(w.area);
    if (m & ITEM_BIT_SAME_LOOK) i16(same_as);
    return ok;
}

// The item state record of message 6: every field, always.
void put_state_record(NET_BUFFER& b, const WIRE_ITEM& w) {
    b.put_int32(w.flags);
    b.put_int16(w.x0);
    b.put_int16(w.y0);
    b.put_int16(w.x1);
    b.put_int16(w.y1);
    b.put_byte(w.column);
    b.put_int16(w.value);
    b.put_int32(w.style);
    b.put_uint16(w.back_colour_1);
    b.put_uint16(w.back_colour_2);
    b.put_int32(w.text_flags);
    b.put_byte(w.font);
    b.put_uint16(w.text_colour);
    b.put_text(w.text);
    b.put_int16(w.value2);
    b.put_int32(w.command_id);
    b.put_int32(w.data);
    b.put_int16(w.area);
    b.put_int32(w.token);
}

bool get_state_record(NET_BUFFER& b, WIRE_ITEM& w) {
    return b.get_int32(w.flags) && b.get_int16(w.x0) && b.get_int16(w.y0) && b.get_int16(w.x1) && b.get_int16(w.y1) &&
           b.get_byte(w.column) && b.get_int16(w.value) && b.get_int32(w.style) && b.get_uint16(w.back_colour_1) &&
           b.get_uint16(w.back_colour_2) && b.get_int32(w.text_flags) && b.get_byte(w.font) &&
           b.get_uint16(w.text_colour) && b.get_text(w.text, sizeof w.text) && b.get_int16(w.value2) &&
           b.get_int32(w.command_id) && b.get_int32(w.data) && b.get_int16(w.area) && b.get_int32(w.token);
}

int colour_bits_to_convert(int32_t m) {
    return ((m & ITEM_BIT_BACK_COLOUR_1) ? 1 : 0) | ((m & ITEM_BIT_BACK_COLOUR_2) ? 2 : 0) |
           ((m & ITEM_BIT_TEXT_COLOUR) ? 4 : 0);
}

// The announced screen is complete (or nothing was announced, as on the
// host's own display).
bool screen_complete(const DISPLAY& d) {
    return d.announced_area_count == 0 ||
           (d.area_count == d.announced_area_count && d.item_count == d.announced_item_count);
}

void wire_items_of(const SENT_SCREEN* copy, std::vector<WIRE_ITEM>& out) {
    out.clear();
    if (!copy) return;
    int n = std::clamp<int>(copy->item_count, 0, DISPLAY_ITEMS);
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(to_wire_item(copy->items[i]));
}

// --- Host side ---------------------------------------------------------------

int encode_header(DISPLAY& d, NET_BUFFER& b) {
    b.begin_message(DMSG_SCREEN_HEADER);
    char path[REMOTE_PATH_SIZE];
    const char* picture = remote_display_hooks().get_screen_picture();
    std::snprintf(path, sizeof path, "%s", picture ? picture : "");
    b.put_text(path);
    b.put_byte(static_cast<uint8_t>(remote_display_hooks().pixel_format_565() ? 1 : 0));
    b.put_int16(d.area_count);
    b.put_int16(d.item_count);
    b.put_byte(d.hot_key_char);
    b.put_int16(d.hot_key_item);
    return 1;
}

void encode_items(DISPLAY& d, NET_BUFFER& b, const std::vector<WIRE_ITEM>* previous) {
    static std::vector<WIRE_ITEM> items;
    items.resize(static_cast<size_t>(d.item_count));
    for (int i = 0; i < d.item_count; ++i) {
        GUIO_FIELDS f;
        d.items[i].get_fields(f);
        items[static_cast<size_t>(i)] = to_wire_item(f);
    }
    b.begin_message(DMSG_SCREEN_ITEMS);
    for (int i = 0; i < d.item_count; ++i)
        encode_item_record(b, items.data(), i, previous ? previous->data() : nullptr,
                           previous ? static_cast<int>(previous->size()) : 0);
}

// Sends a client the parts it asks for again, from what it was last sent.
void resend_parts(NETWORK* network, int32_t client_id, int part) {
    static const int order[] = {0, 2, 1, 3};
    for (int p : order) {
        if (part != 0 && p != part) continue;
        STORED_PART* s = stored_part(client_id, p);
        if (!s) return;
        for (const std::vector<uint8_t>& body : *s)
            send_message(network, client_id, body.data(), static_cast<int32_t>(body.size()), __LINE__);
    }
}

// Puts item index of the host's display back as it was sent, from the copy;
// the client's own record is never taken.
void restore_sent_item(DISPLAY& d, const SENT_SCREEN& copy, int16_t index) {
    if (index >= d.item_count) {
        for (int j = d.item_count; j < index; ++j) d.items[j].clear();
        d.item_count = static_cast<int16_t>(index + 1);
    }
    const GUIO_FIELDS& f = copy.items[index];
    bool edit = (f.flags & GUIO_EDIT) && f.edit_buffer;
    d.items[index].init(&d, index, f.flags, f.x0, f.y0, f.x1, f.y1, f.column, f.value, f.style, f.back_colour_1,
                        f.back_colour_2, f.text_flags, f.font, f.text_colour, edit ? f.edit_buffer : f.text, f.value2,
                        f.command_id, f.data, -1);
    d.items[index].host_buffer_token = f.host_buffer_token;
}

int decode_item_event(DISPLAY& d, NET_BUFFER& b, int copy_slot) {
    SENT_SCREEN* copy = d.keep_sent_screens ? get_sent_screen(copy_slot) : nullptr;
    int16_t item = -1, drop = -1, marker = 0;
    int32_t rect[4] = {};
    static WIRE_ITEM state, target_state;
    if (!b.get_int16(item) || !get_state_record(b, state) || !b.get_int16(drop)) return -1;
    // Only an item of the screen this client was sent can be chosen.
    if (!copy || item < 0 || item >= copy->item_count) return -1;
    if (drop != -1 && (drop < 0 || drop >= copy->item_count)) return -1;
    if (drop != -1) {
        if (!b.get_int16(marker) || marker != 16) return -1;
        for (int32_t& v : rect)
            if (!b.get_int32(v)) return -1;
        if (drop != item && !get_state_record(b, target_state)) return -1;
    }
    restore_sent_item(d, *copy, item);
    GUIO& g = d.items[item];
    if ((g.flags & GUIO_EDIT) && g.edit_buffer) g.set_text(state.text, 0);
    // The client may have run the item's command itself and names the
    // command that follows it; only a change the host allows is taken.
    if (state.command_id != g.command_id &&
        remote_display_hooks().accepts_command_change(g.command_id, state.command_id))
        g.command_id = state.command_id;
    if (drop != -1) {
        if (drop != item) restore_sent_item(d, *copy, drop);
        g.drop_x0 = std::clamp(rect[0], 0, 799);
        g.drop_y0 = std::clamp(rect[1], 0, 599);
        g.drop_x1 = std::clamp(rect[2], 0, 799);
        g.drop_y1 = std::clamp(rect[3], 0, 599);
        g.drop_target = drop;
    }
    return item;
}

// --- Client side -------------------------------------------------------------

int decode_header(DISPLAY& d, NET_BUFFER& b, int32_t sender) {
    char path[REMOTE_PATH_SIZE] = {};
    uint8_t format = 1, hot_char = 0;
    int16_t areas = 0, items = 0, hot_item = -1;
    if (!b.get_text(path, sizeof path) || !b.get_byte(format) || !b.get_int16(areas) || !b.get_int16(items) ||
        !b.get_byte(hot_char) || !b.get_int16(hot_item))
        return -1;
    if (areas < 0 || areas > DISPLAY_MAX_AREAS || items < 0 || items > DISPLAY_MAX_ITEMS) return -1;
    if (hot_item < -1 || hot_item >= items) hot_item = -1;
    d.reset(1);
    display_sender_slot = static_cast<int16_t>(sender);
    d.announced_area_count = areas;
    d.announced_item_count = items;
    d.host_is_565 = format ? 1 : 0;
    d.hot_key_char = hot_char;
    d.hot_key_item = hot_item;
    map_received_path(path, sizeof path, 1);
    remote_display_hooks().set_screen_picture(path);
    return -1;
}

int decode_areas(DISPLAY& d, NET_BUFFER& b, int32_t sender) {
    if (d.awaiting_resend || d.area_count != 0) return -1;
    struct AREA_RECORD {
        int16_t x0, y0, x1, y1;
        uint8_t columns, rows;
        uint8_t widths[256], heights[256];
        int32_t style;
        uint16_t colour;
        int16_t owner;
    };
    static AREA_RECORD records[DISPLAY_MAX_AREAS];
    int n = d.announced_area_count;
    for (int i = 0; i < n; ++i) {
        AREA_RECORD& r = records[i];
        uint8_t has = 0;
        if (!b.get_int16(r.x0) || !b.get_int16(r.y0) || !b.get_int16(r.x1) || !b.get_int16(r.y1) ||
            !b.get_byte(r.columns) || !b.get_byte(has))
            return -1;
        std::memset(r.widths, 1, sizeof r.widths);
        int32_t count = 0;
        if (has && (!b.get_bytes(r.widths, sizeof r.widths, &count) || count != r.columns)) return -1;
        if (!b.get_byte(r.rows) || !b.get_byte(has)) return -1;
        std::memset(r.heights, 1, sizeof r.heights);
        if (has && (!b.get_bytes(r.heights, sizeof r.heights, &count) || count != r.rows)) return -1;
        if (!b.get_int32(r.style) || !b.get_uint16(r.colour) || !b.get_int16(r.owner)) return -1;
        if (r.owner < -1 || r.owner >= d.announced_item_count) return -1;
    }
    display_sender_slot = static_cast<int16_t>(sender);
    for (int i = 0; i < n; ++i) {
        const AREA_RECORD& r = records[i];
        d.areas[i].release_pictures();
        int16_t a = d.add_area(r.x0, r.y0, r.x1, r.y1, r.columns, r.widths, r.rows, r.heights, r.style, r.colour, r.owner);
        if (a < 0) break;
        d.areas[a].convert_colour(d.host_is_565);
    }
    return -1;
}

int decode_items(DISPLAY& d, NETWORK* network, NET_BUFFER& b, int32_t sender, int copy_slot) {
    if (d.awaiting_resend || d.item_count != 0) return -1;
    SENT_SCREEN* copy = get_sent_screen(copy_slot);
    static std::vector<WIRE_ITEM> previous;
    wire_items_of(copy, previous);
    static WIRE_ITEM items[DISPLAY_MAX_ITEMS];
    static int convert[DISPLAY_MAX_ITEMS];
    int n = d.announced_item_count;
    for (int i = 0; i < n; ++i) {
        int32_t m = 0;
        if (!b.get_int32(m) || (m & ~0x1FFFFF)) return -1;
        WIRE_ITEM& w = items[i];
        if (m & ITEM_BIT_COMPARED) {
            if (i >= static_cast<int>(previous.size())) {
                // Compared with a screen this display never got: ask for the
                // whole screen again, which comes in full form.
                request_resend(d, network);
                return -1;
            }
            w = previous[static_cast<size_t>(i)];
        } else {
            w = WIRE_ITEM{};
        }
        int16_t same_as = -1;
        if (!get_fields(b, m, w, same_as)) return -1;
        convert[i] = colour_bits_to_convert(m);
        if (m & ITEM_BIT_SAME_LOOK) {
            if (same_as < 0 || same_as >= i) return -1;
            const WIRE_ITEM& s = items[same_as];
            w.flags = s.flags;
            w.style = s.style;
            w.back_colour_1 = s.back_colour_1;
            w.back_colour_2 = s.back_colour_2;
            w.text_flags = s.text_flags;
            w.font = s.font;
            w.text_colour = s.text_colour;
            convert[i] = convert[same_as];
        }
        if ((m & ITEM_BIT_TEXT) && (w.flags & GUIO_PICTURE)) map_received_path(w.text, sizeof w.text, 1);
    }
    display_sender_slot = static_cast<int16_t>(sender);
    for (int i = 0; i < n; ++i) {
        const WIRE_ITEM& w = items[i];
        int16_t k = d.add_item(w.flags, w.x0, w.y0, w.x1, w.y1, w.column, w.value, w.style, w.back_colour_1,
                               w.back_colour_2, w.text_flags, static_cast<int16_t>(w.font), w.text_colour, w.text,
                               w.value2, w.command_id, w.data, w.area);
        if (k < 0) break;
        // A client's edit field edits its own text; the host keeps the buffer.
        d.items[k].edit_buffer = nullptr;
        d.items[k].host_buffer_token = w.token;
        if (convert[i]) d.items[k].convert_colours(d.host_is_565, convert[i]);
    }
    if (copy) {
        for (int i = 0; i < d.item_count; ++i) d.items[i].get_fields(copy->items[i]);
        copy->item_count = d.item_count;
    }
    return -1;
}

int decode_property(DISPLAY& d, NET_BUFFER& b) {
    int16_t item = 0;
    uint8_t code = 0;
    if (!b.get_int16(item) || !b.get_byte(code)) return -1;
    if (!screen_complete(d) || !d.valid_item(item)) return -1;
    GUIO& g = d.items[item];
    int32_t v = 0;
    uint16_t colour = 0;
    uint8_t font = 0;
    switch (code) {
    case ITEM_PROP_FLAGS:
    case ITEM_PROP_STYLE:
    case ITEM_PROP_TEXT_FLAGS:
    case ITEM_PROP_COMMAND:
    case ITEM_PROP_DATA:
        if (!b.get_int32(v)) return -1;
        if (code == ITEM_PROP_FLAGS) g.flags = v;
        else if (code == ITEM_PROP_STYLE) g.style = v;
        else if (code == ITEM_PROP_TEXT_FLAGS) g.text_flags = v;
        else if (code == ITEM_PROP_COMMAND) g.command_id = v;
        else g.data = v;
        break;
    case ITEM_PROP_RECT: {
        int16_t r[4];
        for (int16_t& x : r)
            if (!b.get_int16(x)) return -1;
        g.x0 = g.own_x0 = r[0];
        g.y0 = g.own_y0 = r[1];
        g.x1 = g.own_x1 = r[2];
        g.y1 = g.own_y1 = r[3];
        break;
    }
    case ITEM_PROP_BACK_COLOUR_1:
    case ITEM_PROP_BACK_COLOUR_2:
    case ITEM_PROP_TEXT_COLOUR:
        if (!b.get_uint16(colour)) return -1;
        if (code == ITEM_PROP_BACK_COLOUR_1) g.back_colour_1 = colour;
        else if (code == ITEM_PROP_BACK_COLOUR_2) g.back_colour_2 = colour;
        else g.text_colour = colour;
        g.convert_colours(d.host_is_565, code == ITEM_PROP_BACK_COLOUR_1 ? 1 : code == ITEM_PROP_BACK_COLOUR_2 ? 2 : 4);
        break;
    case ITEM_PROP_FONT:
        if (!b.get_byte(font)) return -1;
        g.font = font;
        break;
    case ITEM_PROP_TEXT: {
        char text[REMOTE_TEXT_SIZE];
        if (!b.get_text(text, sizeof text)) return -1;
        g.set_text(text, 0);
        break;
    }
    default:
        break;
    }
    return -1;
}

int decode_play_sound(NETWORK* network, NET_BUFFER& b, int32_t sender) {
    int32_t handle = 0;
    uint8_t pan = 0, loop = 0;
    char path[REMOTE_PATH_SIZE];
    if (!b.get_int32(handle) || !b.get_byte(pan) || !b.get_byte(loop) || !b.get_text(path, sizeof path)) return -1;
    int channel = 255;
    if (map_received_path(path, sizeof path, 0) && path[0]) {
        channel = remote_display_hooks().play_sound(path, pan, loop);
        if (channel < 0 || channel > 254) channel = 255;
        if (channel != 255) remote_display_hooks().set_sound_volume(channel, 100);
    }
    NET_BUFFER& reply = build_buffer();
    reply.begin_message(DMSG_SOUND_STARTED);
    reply.put_int32(handle);
    reply.put_byte(static_cast<uint8_t>(channel));
    if (network) send_buffer(network, sender, reply, __LINE__);
    return -1;
}

int decode_print(DISPLAY& d, NET_BUFFER& b, uint8_t type) {
    switch (type) {
    case DMSG_PRINT:
        printer.print_lines(nullptr, 0, 0);
        break;
    case DMSG_PRINT_LIST:
        if (d.print_list) {
            std::vector<const char*> lines;
            lines.reserve(d.print_list->lines.size());
            for (const std::string& line : d.print_list->lines) lines.push_back(line.c_str());
            printer.print_lines(lines.data(), static_cast<int>(lines.size()), d.print_list->characters_per_line);
        }
        break;
    case DMSG_BEGIN_PRINT_LIST: {
        int16_t cpl = 0;
        if (!b.get_int16(cpl)) return -1;
        delete d.print_list;
        d.print_list = new PRINT_LIST;
        d.print_list->characters_per_line = cpl;
        break;
    }
    case DMSG_FREE_PRINT_LIST:
        delete d.print_list;
        d.print_list = nullptr;
        break;
    case DMSG_ADD_PRINT_LINE: {
        char text[REMOTE_TEXT_SIZE];
        if (!b.get_text(text, sizeof text)) return -1;
        if (d.print_list && static_cast<int>(d.print_list->lines.size()) < max_print_lines)
            d.print_list->lines.emplace_back(text);
        break;
    }
    case DMSG_ADD_BLANK_PRINT_LINE:
        if (d.print_list && static_cast<int>(d.print_list->lines.size()) < max_print_lines)
            d.print_list->lines.emplace_back();
        break;
    }
    return -1;
}

}  // namespace

WIRE_ITEM to_wire_item(const GUIO_FIELDS& f) {
    WIRE_ITEM w;
    w.flags = f.flags;
    w.style = f.style;
    w.token = f.host_buffer_token;
    w.x0 = wire16(f.x0);
    w.y0 = wire16(f.y0);
    w.x1 = wire16(f.x1);
    w.y1 = wire16(f.y1);
    w.column = static_cast<uint8_t>(f.column);
    w.value = wire16(f.value);
    w.back_colour_1 = f.back_colour_1;
    w.back_colour_2 = f.back_colour_2;
    w.text_flags = f.text_flags;
    w.font = static_cast<uint8_t>(f.font);
    w.text_colour = f.text_colour;
    std::snprintf(w.text, sizeof w.text, "%s", f.text);
    w.value2 = wire16(f.value2);
    w.command_id = f.command_id;
    w.data = wire_data(f.data);
    w.area = f.area;
    return w;
}

int32_t encode_item_record(NET_BUFFER& out, const WIRE_ITEM* items, int index, const WIRE_ITEM* previous,
                           int previous_count) {
    const WIRE_ITEM& w = items[index];
    int32_t m = differing_bits(w, nullptr);
    int32_t full_size = mask_cost(m, w);
    int16_t same_as = -1;
    for (int j = index - 1; j >= 0 && j >= index - 9; --j)
        if (same_look(items[j], w)) {
            same_as = static_cast<int16_t>(j);
            break;
        }
    if (same_as >= 0) {
        m = (m & ~same_look_bits) | ITEM_BIT_SAME_LOOK;
        full_size -= 17;
    }
    if (previous && index < previous_count) {
        int32_t c = differing_bits(w, &previous[index]);
        int32_t compared_size = mask_cost(c, w);
        // Compared as unsigned: a full size made negative by the reference loses.
        if (static_cast<uint32_t>(compared_size) < static_cast<uint32_t>(full_size)) m = c | ITEM_BIT_COMPARED;
    }
    put_fields(out, m, w, same_as);
    return m;
}

const char* REMOTE_DISPLAY_HOOKS::get_screen_picture() { return display_screen_link().get_screen_picture(); }

void REMOTE_DISPLAY_HOOKS::set_screen_picture(const char* path) {
    std::snprintf(local_screen_link().picture, sizeof local_screen_link().picture, "%s", path ? path : "");
}

void REMOTE_DISPLAY_HOOKS::show_progress(int32_t, int32_t, const char*) {}
int REMOTE_DISPLAY_HOOKS::play_sound(const char* path, int pan, int loop) {
    SOUND* s = received_sound_player;
    if (!s || !s->ok) return 255;
    int slot = s->play(pan, path, loop);
    return slot >= 0 && slot < SOUND::slot_count ? slot : 255;
}

void REMOTE_DISPLAY_HOOKS::stop_sound(int channel) {
    SOUND* s = received_sound_player;
    if (!s || !s->ok) return;
    if (channel == 255) s->stop_all();
    else if (channel < SOUND::slot_count) s->stop(channel);
}

void REMOTE_DISPLAY_HOOKS::set_sound_volume(int channel, int volume) {
    SOUND* s = received_sound_player;
    if (s && s->ok && channel >= 0 && channel < SOUND::slot_count) s->set_volume(channel, volume);
}

void set_remote_display_sound(SOUND* sound) { received_sound_player = sound; }
void REMOTE_DISPLAY_HOOKS::sound_started(int32_t, int32_t, int) {}
void REMOTE_DISPLAY_HOOKS::sound_finished(int32_t, int) {}
void REMOTE_DISPLAY_HOOKS::area_reported(int32_t, int16_t, int32_t) {}

REMOTE_DISPLAY_HOOKS& remote_display_hooks() { return installed_hooks ? *installed_hooks : stand_in_hooks; }

REMOTE_DISPLAY_HOOKS* set_remote_display_hooks(REMOTE_DISPLAY_HOOKS* hooks) {
    REMOTE_DISPLAY_HOOKS* previous = installed_hooks ? installed_hooks : &stand_in_hooks;
    installed_hooks = hooks == &stand_in_hooks ? nullptr : hooks;
    return previous;
}

int encode_part(DISPLAY& d, NETWORK* network, int32_t client_id, int copy_slot, int part) {
    NET_BUFFER& b = build_buffer();
    switch (part) {
    case 0:
        encode_header(d, b);
        store_body(client_id, 0, b, false);
        return send_buffer(network, client_id, b, __LINE__);
    case 2: {
        NET_BUFFER& areas = display_area_buffer();
        store_body(client_id, 2, areas, false);
        return send_buffer(network, client_id, areas, __LINE__);
    }
    case 1: {
        SENT_SCREEN* copy = d.keep_sent_screens ? get_sent_screen(copy_slot) : nullptr;
        static std::vector<WIRE_ITEM> previous;
        wire_items_of(copy, previous);
        encode_items(d, b, copy ? &previous : nullptr);
        // The full form is what a resend carries: it needs no earlier screen.
        NET_BUFFER& full = full_items_buffer();
        encode_items(d, full, nullptr);
        store_body(client_id, 1, full, false);
        int sent = send_buffer(network, client_id, b, __LINE__);
        if (sent && copy) {
            for (int i = 0; i < d.item_count; ++i) d.items[i].get_fields(copy->items[i]);
            copy->item_count = d.item_count;
        }
        return sent;
    }
    case 3: {
        int sent = 0;
        if (STORED_PART* s = stored_part(client_id, 3)) s->clear();
        for (int a = 0; a < d.area_count; ++a) {
            if (d.areas[a].scroll_row == -1) continue;
            b.begin_message(DMSG_AREA_SCROLL_ROW);
            b.put_int16(static_cast<int16_t>(a));
            b.put_int32(d.areas[a].scroll_row);
            store_body(client_id, 3, b, true);
            sent += send_buffer(network, client_id, b, __LINE__);
        }
        build_simple_message(b, DMSG_DRAW_SCREEN);
        store_body(client_id, 3, b, true);
        int last = send_buffer(network, client_id, b, __LINE__);
        return last ? sent + last : 0;
    }
    default:
        return 0;
    }
}

int send_screen(DISPLAY& d, NETWORK* network, int32_t client_id, int copy_slot) {
    if (!network || !network->is_open()) return 0;
    int ok = 1;
    for (int part : {0, 2, 1, 3})
        if (!encode_part(d, network, client_id, copy_slot, part)) ok = 0;
    return ok;
}

void forget_remote_screen(int32_t client_id) {
    for (int part = 0; part < 4; ++part)
        if (STORED_PART* s = stored_part(client_id, part)) s->clear();
}

int decode_message(DISPLAY& d, NETWORK* network, int32_t sender, int copy_slot, const uint8_t* body, int32_t length) {
    NET_BUFFER& b = read_buffer();
    if (!body || length < 1 || !b.load_body(body, length)) return -1;
    uint8_t type = 0;
    if (!b.get_byte(type)) return -1;
    switch (type) {
    case DMSG_SCREEN_HEADER:
        return decode_header(d, b, sender);
    case DMSG_SCREEN_ITEMS:
        return decode_items(d, network, b, sender, copy_slot);
    case DMSG_SCREEN_AREAS:
        return decode_areas(d, b, sender);
    case DMSG_DRAW_SCREEN:
        if (d.awaiting_resend) return -1;
        d.ready = 1;
        d.draw(0, 0, 799, 599);
        return -1;
    case DMSG_CLOSE_DISPLAY:
        return -2;
    case DMSG_PART_REQUEST: {
        uint8_t part = 0;
        if (b.get_byte(part) && part <= 3) resend_parts(network, sender, part);
        return -1;
    }
    case DMSG_ITEM_EVENT:
        return decode_item_event(d, b, copy_slot);
    case DMSG_PROGRESS: {
        int32_t current = 0, total = 0;
        char text[REMOTE_TEXT_SIZE];
        if (!b.get_int32(current) || !b.get_int32(total) || !b.get_text(text, sizeof text)) return -1;
        d.ready = 0;
        remote_display_hooks().show_progress(current, total, text);
        if (display_screen_link().monitor_running()) display_cursor_request = 1;
        return -1;
    }
    case DMSG_ITEM_PROPERTY:
        return decode_property(d, b);
    case DMSG_REDRAW:
        if (!screen_complete(d)) return -1;
        d.ready = 1;
        d.dimmed = 0;
        if (d.drawn) d.draw(0, 0, 799, 599);
        return -1;
    case DMSG_PLAY_SOUND:
        return decode_play_sound(network, b, sender);
    case DMSG_STOP_SOUND: {
        uint8_t channel = 0;
        if (b.get_byte(channel)) remote_display_hooks().stop_sound(channel);
        return -1;
    }
    case DMSG_SOUND_VOLUME: {
        uint8_t channel = 0;
        int16_t volume = 0;
        if (b.get_byte(channel) && b.get_int16(volume)) remote_display_hooks().set_sound_volume(channel, volume);
        return -1;
    }
    case DMSG_SOUND_STARTED: {
        int32_t handle = 0;
        uint8_t channel = 0;
        if (b.get_int32(handle) && b.get_byte(channel)) remote_display_hooks().sound_started(sender, handle, channel);
        return -1;
    }
    case DMSG_SOUND_FINISHED: {
        uint8_t channel = 0;
        if (b.get_byte(channel)) remote_display_hooks().sound_finished(sender, channel);
        return -1;
    }
    case DMSG_AREA_SCROLLED: {
        int16_t area = 0;
        int32_t value = 0;
        if (b.get_int16(area) && b.get_int32(value)) remote_display_hooks().area_reported(sender, area, value);
        return -1;
    }
    case DMSG_AREA_SCROLL_ROW: {
        int16_t area = 0;
        int32_t row = 0;
        if (d.awaiting_resend || !b.get_int16(area) || !b.get_int32(row)) return -1;
        if (d.valid_area(area)) d.areas[area].set_scroll_row(row);
        return -1;
    }
    case DMSG_CLEAR_LEFT_CLICK:
        left_button_clicked = 0;
        return -1;
    case DMSG_CLEAR_RIGHT_CLICK:
        right_button_clicked = 0;
        return -1;
    case DMSG_SET_LEFT_CLICK_ITEM:
    case DMSG_SET_RIGHT_CLICK_ITEM: {
        int16_t item = -1;
        if (!b.get_int16(item) || (item != -1 && !d.valid_item(item))) return -1;
        (type == DMSG_SET_LEFT_CLICK_ITEM ? d.left_click_item : d.right_click_item) = item;
        return -1;
    }
    case DMSG_PRINT:
    case DMSG_PRINT_LIST:
    case DMSG_BEGIN_PRINT_LIST:
    case DMSG_FREE_PRINT_LIST:
    case DMSG_ADD_PRINT_LINE:
    case DMSG_ADD_BLANK_PRINT_LINE:
        return decode_print(d, b, type);
    default:
        return -1;
    }
}

int request_part(NETWORK* network, int32_t host_id, int part) {
    NET_BUFFER& b = build_buffer();
    build_byte_message(b, DMSG_PART_REQUEST, static_cast<uint8_t>(part));
    return send_buffer(network, host_id, b, __LINE__) ? 1 : 0;
}

int request_resend(DISPLAY& d, NETWORK* network) {
    d.awaiting_resend = 1;
    return request_part(network, display_sender_slot, 0);
}

int send_item_event(DISPLAY& d, NETWORK* network, int16_t item) {
    if (!d.valid_item(item)) return 0;
    GUIO_FIELDS f;
    d.items[item].get_fields(f);
    const GUIO& g = d.items[item];
    NET_BUFFER& b = build_buffer();
    b.begin_message(DMSG_ITEM_EVENT);
    b.put_int16(item);
    put_state_record(b, to_wire_item(f));
    int16_t drop = d.valid_item(g.drop_target) ? g.drop_target : -1;
    b.put_int16(drop);
    if (drop != -1) {
        b.put_int16(16);
        b.put_int32(g.drop_x0);
        b.put_int32(g.drop_y0);
        b.put_int32(g.drop_x1);
        b.put_int32(g.drop_y1);
        if (drop != item) {
            GUIO_FIELDS t;
            d.items[drop].get_fields(t);
            put_state_record(b, to_wire_item(t));
        }
    }
    if (!send_buffer(network, display_sender_slot, b, __LINE__)) return 0;
    d.ready = 0;
    return 1;
}

int map_received_path(char* path, size_t size, int is_picture) {
    if (!path || size == 0) return 0;
    if (!path[0]) return 1;
    std::string original(path, strnlen(path, size - 1));
    std::string lower = original;
    for (char& c : lower) c = static_cast<char>(to_lower_char(static_cast<uint8_t>(c)));
    auto is_separator = [](char c) { return c == '\\' || c == '/' || c == ':'; };
    struct FOLDER {
        const char* word;
        const char* key;
    };
    const FOLDER folders[2] = {{is_picture ? "pictures" : "sounds", is_picture ? "QX3_PICTURES" : "QX3_SOUNDS"},
                               {"data", "QX3_DATA"}};
    path[0] = 0;
    for (const FOLDER& folder : folders) {
        size_t word_length = std::strlen(folder.word);
        size_t at = std::string::npos;
        for (size_t p = lower.find(folder.word); p != std::string::npos; p = lower.find(folder.word, p + 1))
            if (p + word_length < lower.size() && is_separator(lower[p + word_length])) at = p;
        if (at == std::string::npos) continue;
        size_t start = at + word_length + 1;
        std::string rest_lower = lower.substr(start), rest_original = original.substr(start);
        for (std::string* r : {&rest_lower, &rest_original})
            for (char& c : *r)
                if (is_separator(c)) c = '/';
        // Only a name inside the folder: nothing absolute, nothing climbing out.
        if (rest_lower.empty() || rest_lower[0] == '/') return 0;
        size_t component = 0;
        while (component <= rest_lower.size()) {
            size_t end = rest_lower.find('/', component);
            if (end == std::string::npos) end = rest_lower.size();
            if (rest_lower.compare(component, end - component, "..") == 0 || end == component) return 0;
            component = end + 1;
        }
        std::string joined = make_data_path(folder.key, rest_lower.c_str());
        if (!file_exists(joined.c_str())) {
            std::string as_sent = make_data_path(folder.key, rest_original.c_str());
            if (file_exists(as_sent.c_str())) joined = as_sent;
        }
        if (joined.empty() || joined.size() >= size || joined.size() >= static_cast<size_t>(REMOTE_PATH_SIZE)) return 0;
        std::memcpy(path, joined.c_str(), joined.size() + 1);
        return 1;
    }
    return 0;
}

// Writes each field in turn; 1 when every one fit.
template <class... Writes>
int all_written(Writes... writes) {
    int ok = 1;
    ((ok &= writes()), ...);
    return ok;
}

int build_progress_message(NET_BUFFER& b, int32_t current, int32_t total, const char* text) {
    b.begin_message(DMSG_PROGRESS);
    return all_written([&] { return b.put_int32(current); }, [&] { return b.put_int32(total); },
                       [&] { return b.put_text(text ? text : ""); });
}

int build_item_property_int(NET_BUFFER& b, int16_t item, uint8_t code, int32_t value) {
    b.begin_message(DMSG_ITEM_PROPERTY);
    return all_written([&] { return b.put_int16(item); }, [&] { return b.put_byte(code); }, [&] {
        switch (code) {
        case ITEM_PROP_BACK_COLOUR_1:
        case ITEM_PROP_BACK_COLOUR_2:
        case ITEM_PROP_TEXT_COLOUR:
            return b.put_uint16(static_cast<uint16_t>(value));
        case ITEM_PROP_FONT:
            return b.put_byte(static_cast<uint8_t>(value));
        default:
            return b.put_int32(value);
        }
    });
}

int build_item_property_rect(NET_BUFFER& b, int16_t item, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    b.begin_message(DMSG_ITEM_PROPERTY);
    return all_written([&] { return b.put_int16(item); }, [&] { return b.put_byte(ITEM_PROP_RECT); },
                       [&] { return b.put_int16(x0); }, [&] { return b.put_int16(y0); },
                       [&] { return b.put_int16(x1); }, [&] { return b.put_int16(y1); });
}

int build_item_property_text(NET_BUFFER& b, int16_t item, const char* text) {
    b.begin_message(DMSG_ITEM_PROPERTY);
    return all_written([&] { return b.put_int16(item); }, [&] { return b.put_byte(ITEM_PROP_TEXT); },
                       [&] { return b.put_text(text ? text : ""); });
}

int build_play_sound_message(NET_BUFFER& b, int32_t handle_token, uint8_t pan, uint8_t loop, const char* path) {
    b.begin_message(DMSG_PLAY_SOUND);
    return all_written([&] { return b.put_int32(handle_token); }, [&] { return b.put_byte(pan); },
                       [&] { return b.put_byte(loop); }, [&] { return b.put_text(path ? path : ""); });
}

int build_simple_message(NET_BUFFER& b, uint8_t type) {
    b.begin_message(type);
    return b.length == 1;
}

int build_byte_message(NET_BUFFER& b, uint8_t type, uint8_t value) {
    b.begin_message(type);
    return b.put_byte(value);
}

int build_int16_message(NET_BUFFER& b, uint8_t type, int16_t value) {
    b.begin_message(type);
    return b.put_int16(value);
}

int build_sound_volume_message(NET_BUFFER& b, uint8_t channel, int16_t volume) {
    b.begin_message(DMSG_SOUND_VOLUME);
    return all_written([&] { return b.put_byte(channel); }, [&] { return b.put_int16(volume); });
}

int build_area_scrolled_message(NET_BUFFER& b, int16_t area, int32_t value) {
    b.begin_message(DMSG_AREA_SCROLLED);
    return all_written([&] { return b.put_int16(area); }, [&] { return b.put_int32(value); });
}

int build_print_line_message(NET_BUFFER& b, const char* text) {
    b.begin_message(DMSG_ADD_PRINT_LINE);
    return b.put_text(text ? text : "");
}
