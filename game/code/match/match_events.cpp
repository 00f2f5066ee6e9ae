// Match events: configuration, the pending ring, combining, release, the
// match log, commentary texts, sounds, pacing and the event log files.
#include "match_events.h"

#include "Database.h"
#include "Database_clubs.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "comp_util.h"
#include "Langlib.h"
#include "byte_codec.h"
#include "db_records.h"
#include "errors.h"
#include "fix_man.h"
#include "fonts.h"
#include "grammar.h"
#include "graphics.h"
#include "lang_sprintf.h"
#include "match_eng.h"
#include "match_services.h"
#include "os.h"
#include "scrman.h"
#include "startup.h"
#include "utils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// ------------------------------------------------------------- codecs

void encode_match_event(const MATCH_EVENT& e, uint8_t* out) {
    le::put_i16(out + 0, e.event_id);
    le::put_i16(out + 2, e.variant);
    le::put_u8(out + 4, e.minute);
    le::put_i8(out + 5, e.player);
    le::put_i8(out + 6, e.side);
    le::put_i8(out + 7, e.player2);
    le::put_i8(out + 8, e.side2);
    le::put_i32(out + 9, e.value);
    le::put_u8(out + 13, e.part);
}

void decode_match_event(const uint8_t* in, MATCH_EVENT& e) {
    e.event_id = le::get_i16(in + 0);
    e.variant = le::get_i16(in + 2);
    e.minute = le::get_u8(in + 4);
    e.player = le::get_i8(in + 5);
    e.side = le::get_i8(in + 6);
    e.player2 = le::get_i8(in + 7);
    e.side2 = le::get_i8(in + 8);
    e.value = le::get_i32(in + 9);
    e.part = le::get_u8(in + 13);
}

void encode_log_ref(const MATCH_EVENT_LOG_REF& r, uint8_t* out) {
    le::put_i32(out + 0, r.offset);
    le::put_i32(out + 4, r.count);
    le::put_i32(out + 8, r.generation);
    le::put_u8(out + 12, r.human);
}

void decode_log_ref(const uint8_t* in, MATCH_EVENT_LOG_REF& r) {
    r.offset = le::get_i32(in + 0);
    r.count = le::get_i32(in + 4);
    r.generation = le::get_i32(in + 8);
    r.human = le::get_u8(in + 12);
}

int32_t event_log_generation = 0;

// ------------------------------------------------------- the screen link

namespace {

class SCREEN_MANAGER_EVENTS final : public EVENT_SCREEN {
public:
    int current_display() override { return screen_manager().current_slot; }
    void play_sound(uint8_t* handle_out, uint8_t pan, const char* path, uint8_t loop) override {
        screen_manager().play_sound(handle_out, pan, path, loop);
    }
    bool is_sound_playing(uint8_t handle) override { return screen_manager().is_sound_playing(handle) != 0; }
    void stop_sound(uint8_t handle) override { screen_manager().stop_sound(handle); }
    void set_item_background_colour(int16_t item, uint16_t c) override {
        screen_manager().set_item_background_colour(item, c);
    }
    void set_item_font(int16_t item, uint8_t font) override { screen_manager().set_item_font(item, font); }
    void set_item_text_colour(int16_t item, uint16_t c) override { screen_manager().set_item_text_colour(item, c); }
    void set_item_text(int16_t item, const char* text) override { screen_manager().set_item_text(item, text); }
    void set_item_style(int16_t item, int32_t style) override { screen_manager().set_item_style(item, style); }
    void set_item_flags(int16_t item, int32_t flags) override { screen_manager().set_item_flags(item, flags); }
    int text_width(int font, const char* text) override { return get_text_width(font, text); }
    uint32_t clock_ticks() override { return static_cast<uint32_t>(get_clock_ticks()); }
    uint16_t standard_text_colour() override { return colour_white; }
    uint16_t standard_background_colour() override { return colour_dark_navy; }
    uint16_t referee_background_colour() override { return colour_black; }
};

SCREEN_MANAGER_EVENTS screen_manager_events;
EVENT_SCREEN* current_event_screen = &screen_manager_events;

}  // namespace

EVENT_SCREEN* event_screen() { return current_event_screen; }
void set_event_screen(EVENT_SCREEN* screen) { current_event_screen = screen ? screen : &screen_manager_events; }

// ----------------------------------------------------- definition table

namespace {

MATCH_EVENT_DEF definitions[EVENT_DEF_COUNT];
std::vector<MATCH_EVENT_TEXT> variant_store[EVENT_DEF_COUNT];
MATCH_EVENT_TEXT default_variant;
int32_t loaded_language = -1;
bool table_loaded = false;
uint8_t shared_sound_handle = 255;

bool valid_id(int id) { return id >= EVENT_ID_BASE && id < EVENT_ID_BASE + EVENT_DEF_COUNT; }

void config_error(int line, const char* format, int value) {
    char text[256];
    std::snprintf(text, sizeof text, format, value);
    set_error_detail(text);
    report_failure("match_events.cpp", line);
}

[[noreturn]] void config_fatal(int line, const char* format, int value) {
    char text[256];
    std::snprintf(text, sizeof text, format, value);
    set_error_detail(text);
    report_fatal("match_events.cpp", line);
}

bool known_token(char c) { return std::strchr("CDFNOPRTYcdfnoprty", c) != nullptr && c != 0; }

void check_tokens(const char* text) {
    for (const char* p = text; *p; ++p)
        if (*p == '<' && !known_token(p[1])) {
            char message[128];
            std::snprintf(message, sizeof message, "Unkown event token \"<%c - token>\" in match event config",
                          p[1] ? p[1] : ' ');
            set_error_detail(message);
            report_failure("match_events.cpp", __LINE__);
        }
}

// A sound name from the file: at most the field's room and a plain name in
// the sounds folder (no folder separators, no "..").
bool safe_sound_name(const char* name) {
    if (std::strlen(name) >= EVENT_SOUND_NAME_SIZE) return false;
    if (std::strchr(name, '/') || std::strchr(name, '\\') || std::strchr(name, ':')) return false;
    if (std::strstr(name, "..")) return false;
    return true;
}

// Integer fields of a line: blanks and carriage returns skipped, ',' ends a field.
const char* read_int_field(const char* p, int& out) {
    while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
    out = static_cast<int>(std::strtol(p, nullptr, 10));
    while (*p && *p != ',') ++p;
    if (*p == ',') ++p;
    return p;
}

char* copy_text(const char* text) {
    size_t n = std::strlen(text);
    char* out = static_cast<char*>(std::malloc(n + 1));
    if (!out) return nullptr;
    std::memcpy(out, text, n + 1);
    return out;
}

// The texts are the table's own: they are freed when the program ends, on a
// fatal error too, not dropped with the vectors that hold them.
struct TABLE_OWNER {
    ~TABLE_OWNER() { MATCH_EVENT_HANDLER::unload_config(); }
} table_owner;

void finish_definition(int index) {
    if (index < 0) return;
    MATCH_EVENT_DEF& d = definitions[index];
    std::vector<MATCH_EVENT_TEXT>& v = variant_store[index];
    d.variants = v.empty() ? nullptr : v.data();
    d.variant_count = static_cast<int16_t>(v.size());
}

}  // namespace

bool MATCH_EVENT_HANDLER::config_loaded() { return table_loaded; }

const MATCH_EVENT_DEF& MATCH_EVENT_HANDLER::definition(int16_t id) {
    static const MATCH_EVENT_DEF none{};
    int k = (id & 0x7FFF) - EVENT_ID_BASE;
    if (k < 0 || k >= EVENT_DEF_COUNT) return none;
    return definitions[k];
}

int8_t MATCH_EVENT_HANDLER::get_event_priority(int16_t id) {
    int k = (static_cast<uint16_t>(id) & 0x7FFF) - EVENT_ID_BASE;
    if (k < 0 || k >= EVENT_DEF_COUNT) return 0;
    return definitions[k].priority;
}

void MATCH_EVENT_HANDLER::unload_config() {
    for (int i = 0; i < EVENT_DEF_COUNT; ++i) {
        for (MATCH_EVENT_TEXT& t : variant_store[i]) {
            if (&t == &default_variant) continue;
            std::free(t.screen_text);
            std::free(t.report_text);
        }
        variant_store[i].clear();
        definitions[i] = MATCH_EVENT_DEF{};
    }
    table_loaded = false;
    loaded_language = -1;
}

void MATCH_EVENT_HANDLER::read_config() {
    const int32_t language = get_language();
    if (table_loaded && language != loaded_language) unload_config();
    if (table_loaded) return;
    for (int i = 0; i < EVENT_DEF_COUNT; ++i) {
        definitions[i] = MATCH_EVENT_DEF{};
        variant_store[i].clear();
    }
    loaded_language = language;
    const char* name = "events_eng.cfg";
    switch (language) {
    case 2: name = "events_fra.cfg"; break;
    case 3: name = "events_ger.cfg"; break;
    case 4: name = "events_ita.cfg"; break;
    case 5: name = "events_spa.cfg"; break;
    case 7: name = "events_ned.cfg"; break;
    case 8: name = "events_nor.cfg"; break;
    case 9: name = "events_por.cfg"; break;
    case 10: name = "events_swe.cfg"; break;
    default: break;
    }
    FILE* file = std::fopen(make_data_path("QX3_DATA", name), "rb");
    if (!file) file = std::fopen(make_data_path("QX3_DATA", "events_eng.cfg"), "rb");
    if (!file) {
        set_error_detail("MATCH_EVENT_HANDLER::read_config() : events_eng.cfg not found");
        report_fatal("match_events.cpp", __LINE__);
    }
    table_loaded = true;
    const bool verify = command_line_has("-verifysounds");
    int current = -1;
    std::string line;
    int ch;
    bool more = true;
    while (more) {
        line.clear();
        while ((ch = std::fgetc(file)) != EOF && ch != '\n') line.push_back(static_cast<char>(ch));
        if (ch == EOF) more = false;
        while (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const char kind = line[0];
        const char* rest = line.c_str() + 1;
        if (kind == '=') {
            if (current >= 0) {
                if (variant_store[current].empty())
                    config_fatal(__LINE__, "MATCH_EVENT_HANDLER::read_config() : Event %d has no text", current);
                for (const MATCH_EVENT_TEXT& t : variant_store[current])
                    if (!t.screen_text)
                        config_fatal(__LINE__, "MATCH_EVENT_HANDLER::read_config() : Event %d does not have game text",
                                     current);
            }
            int f[9] = {};
            const char* p = rest;
            for (int& v : f) p = read_int_field(p, v);
            if (f[0] < 0 || f[0] >= EVENT_DEF_COUNT)
                config_fatal(__LINE__, "MATCH_EVENT_HANDLER::read_config() : Invalid event id %d read from config file",
                             f[0]);
            finish_definition(current);
            current = f[0];
            MATCH_EVENT_DEF& d = definitions[current];
            d.priority = static_cast<int8_t>(f[1]);
            d.hidden = static_cast<uint8_t>(f[2]);
            d.follow_on = static_cast<uint8_t>(f[3]);
            d.text_flag = static_cast<uint8_t>(f[4]);
            d.log_depth = static_cast<uint8_t>(std::clamp(f[5], 0, 11));
            d.sound_pan = static_cast<uint8_t>(f[6]);
            d.sound_per_display = static_cast<uint8_t>(f[7]);
            d.cancels_pending = static_cast<uint8_t>(f[8]);
            if (d.follow_on && d.priority == 0)
                config_error(__LINE__, "Event ID %d: Has the follow on flag set and it is not a priority event !",
                             current);
        } else if (kind == '>') {
            if (current < 0) config_fatal(__LINE__, "MATCH_EVENT_HANDLER::read_config() : Event %d has no text", -1);
            MATCH_EVENT_TEXT t;
            int weight = 1, pause = 700;
            const char* p = read_int_field(rest, weight);
            p = read_int_field(p, pause);
            while (*p == ' ' || *p == '\t') ++p;
            t.weight = static_cast<int16_t>(std::clamp(weight, 1, 32767));
            t.pause = static_cast<int16_t>(pause);
            if (!safe_sound_name(p)) {
                char message[128];
                std::snprintf(message, sizeof message, "MATCH_EVENT_HANDLER::read_config() : Event %d has a bad sound name",
                              current);
                set_error_detail(message);
                report_failure("match_events.cpp", __LINE__);
            } else {
                std::snprintf(t.sound, sizeof t.sound, "%s", p);
                if (verify && t.sound[0]) {
                    const char* path = make_data_path("QX3_SOUNDS", t.sound);
                    if (!file_exists(path)) {
                        char message[600];
                        std::snprintf(message, sizeof message, "MATCH_EVENT_HANDLER::read_config() : %s not found", path);
                        show_message_box("Error", message);
                    }
                }
            }
            variant_store[current].push_back(t);
        } else if (kind == 'G' || kind == 'g' || kind == 'R' || kind == 'r') {
            if (current < 0 || variant_store[current].empty())
                config_fatal(__LINE__, "MATCH_EVENT_HANDLER::read_config() : Event %d has no text", current);
            MATCH_EVENT_TEXT& t = variant_store[current].back();
            char*& slot = (kind == 'G' || kind == 'g') ? t.screen_text : t.report_text;
            if (slot) config_fatal(__LINE__, "MATCH_EVENT_HANDLER::read_config() : Event %d has two texts", current);
            check_tokens(rest);
            slot = copy_text(rest);
            if (!slot) config_fatal(__LINE__, "MATCH_EVENT_HANDLER::read_config() : Event %d out of memory", current);
        }
    }
    std::fclose(file);
    finish_definition(current);
    for (int i = 0; i < EVENT_DEF_COUNT; ++i) {
        MATCH_EVENT_DEF& d = definitions[i];
        std::vector<MATCH_EVENT_TEXT>& v = variant_store[i];
        if (!v.empty()) {
            int max_r = 1;
            for (const MATCH_EVENT_TEXT& t : v) max_r = std::max<int>(max_r, t.weight);
            d.total_weight = 0;
            for (MATCH_EVENT_TEXT& t : v) {
                t.weight = static_cast<int16_t>(10 * max_r / t.weight);
                d.total_weight += t.weight;
            }
            finish_definition(i);
        } else {
            // Only an event the file defines is reported; the others simply
            // have no text.
            if (d.priority != -1)
                config_error(__LINE__, "MATCH_EVENT_HANDLER::read_config() : Event %d has no text", i);
            d.variants = &default_variant;
            d.variant_count = 1;
            d.total_weight = 1;
        }
    }
}

// -------------------------------------------------------------- handler

MATCH_EVENT_HANDLER::MATCH_EVENT_HANDLER(bool with_crowd_sound) {
    std::fill(std::begin(display_state), std::end(display_state), 255);
    std::fill(std::begin(crowd_sound), std::end(crowd_sound), 255);
    read_config();
    if (with_crowd_sound) {
        EVENT_SCREEN* screen = event_screen();
        int d = screen->current_display();
        if (d >= 0 && d < EVENT_DISPLAYS)
            screen->play_sound(&crowd_sound[d], 2, make_data_path("QX3_SOUNDS", "fxloop2.wav"), 1);
    }
}

namespace {
int prev_slot(int i) { return i == 0 ? EVENT_RING_SIZE - 1 : i - 1; }
int next_slot(int i) { return i == EVENT_RING_SIZE - 1 ? 0 : i + 1; }
bool in(int id, int a, int b) { return id >= a && id <= b; }
}  // namespace

void MATCH_EVENT_HANDLER::replace_last_event(int16_t event_id, QX3_MATCH_ENGINE* engine, int8_t player, int8_t side,
                                             int8_t player2, int8_t side2, int32_t value) {
    write_index = static_cast<int16_t>(prev_slot(write_index));
    // The slot taken back was still waiting to be shown; or, in a wrapped
    // ring, the reader had passed it and steps back with it, so that the
    // event that replaces it is shown and the ring is not taken as full.
    if (unread > 0)
        --unread;
    else if (ring_wrapped)
        read_index = write_index;
    if (log_count > 0 && (log[log_count - 1].event_id & 0x7FFF) == (ring[write_index].event_id & 0x7FFF)) log_count--;
    add_event(event_id, engine, player, side, player2, side2, value);
}

int16_t MATCH_EVENT_HANDLER::combine_with_previous(MATCH_EVENT& n, QX3_MATCH_ENGINE* engine) {
    if (write_index == log_count) return 0;
    MATCH_EVENT& pe = ring[prev_slot(write_index)];
    const int p = static_cast<uint16_t>(pe.event_id) & 0x7FFF;
    const int id = n.event_id;
    const bool same_first = pe.player == n.player && pe.side == n.side;
    const int box = engine ? engine->get_ball_box_end() : 0;
    const bool ball_in_p_area = (box == 1 && pe.side == 0) || (box == -1 && pe.side == 1);
    const bool ball_in_area = box != 0;
    auto rnd = [](int k) { return get_random(k); };
    // Participants of the combined event.
    auto with_p = [&](int result) {
        n.player = pe.player, n.side = pe.side, n.player2 = pe.player2, n.side2 = pe.side2, n.value = pe.value;
        return static_cast<int16_t>(result);
    };
    auto with_n = [&](int result) { return static_cast<int16_t>(result); };
    auto p_then_n = [&](int result, bool p_value) {
        int8_t first = pe.player, first_side = pe.side;
        n.player2 = n.player, n.side2 = n.side;
        n.player = first, n.side = first_side;
        if (p_value) n.value = pe.value;
        return static_cast<int16_t>(result);
    };
    auto rename = [](int result) { return static_cast<int16_t>(-result); };
    const bool pass_p = in(p, 8225, 8400);

    // Rules 1-3.
    if (p == 8061 && id == 8006 && n.side != pe.side) return rename(8605);
    if (p == 8062 && (in(id, 8071, 8125) || (id == 8031 && ball_in_area))) {
        pe.event_id = 8604;
        pe.variant = static_cast<int16_t>(rnd(2));
        return 0;
    }
    if (p == 8000 && in(id, 8071, 8125)) {
        pe.event_id = 8603;
        return 0;
    }
    // Rules 4-31.
    if (p == 8004) {
        if (id == 8003) return with_p(8511);
        goto general;
    }
    if (p == 8041 && id == 8093) return rnd(3) == 0 ? with_n(8600) : 0;
    if (pass_p && (id == 8006 || id == 8031 || id == 8032 || id == 8510) && n.side != pe.side && ball_in_p_area)
        return rename(8568);
    if (p == 8047 && id == 8006) return (n.side != pe.side && ball_in_area) ? p_then_n(8567, false) : 0;
    if (p == 8465 && id == 8006) return same_first ? with_p(8512) : 0;
    if (p == 8463 && id == 8006) return same_first ? with_p(8513) : 0;
    if ((p == 8166 || p == 8167) && id == 8006) return same_first ? with_p(8514) : 0;
    if ((p == 8510 || p == 8049) && id == 8006 && same_first) return with_p(8006);
    if (p == 8510) {
        if (id == 8001) return with_p(8510);
        goto rule_a1;
    }
    if (p == 8001 && id == 8006) return with_p(8006);
    if (p == 8467 && in(id, 8070, 8126) && rnd(3) == 0 && same_first) return with_p(id);
    if (p == 8467 && (id == 8034 || id == 8528)) return rename(8531);
    if (p == 8007 && (id == 8004 || id == 8003)) return same_first ? with_p(id) : 0;
    if (p == 8007 && (id == 8005 || id == 8414) && same_first) return with_p(id);
    if (p == 8013 && id == 8010) {
        if (rnd(2) == 0) return 0;
        if (pe.player != n.player) return 0;
        if (pe.side != n.side || pe.player2 != n.player2 || pe.side2 != n.side2) {
            if (pe.side != n.side || (pe.player2 != -1 && n.player2 != -1)) return 0;
        }
        return with_p(8010);
    }
    if (p == 8003 && id == 8093) return rnd(2) == 0 ? 0 : with_p(8003);
    if ((p == 8034 || p == 8035 || p == 8528) && id == 8006 && same_first) return with_p(p);
    if (p == 8029 && id == 8047) return with_p(8515);
    if (pass_p && id == 8006 && n.player == pe.player2 && n.side == pe.side2) return with_p(p);
    if (p == 8032 && id == 8047) return with_p(8047);
    if (p == 8006 && id == 8048) return with_p(8048);
    if (p == 8068 && id == 8053) return rnd(3) == 0 ? 0 : with_p(8516);
    if (p == 8069 && id == 8053) return rnd(3) == 0 ? 0 : with_p(8517);
    if (p == 8064 && id == 8006) {
        if (rnd(2) != 0 && n.side != pe.side) return p_then_n(8518, true);
        return with_p(8064);
    }
    if (p == 8030) goto rule_a1;
    goto rule_b1;

rule_a1:
    if ((p == 8510 || p == 8030) && id == 8006 && rnd(5) != 0 && n.side == pe.side && n.player != pe.player)
        return p_then_n(8519, true);

rule_b1:
    if (p == 8520 && (id == 8031 || id == 8032)) return with_p(8521);
    if (p == 8522 && (id == 8031 || id == 8032)) return with_p(8523);
    if (p == 8524 && (id == 8031 || id == 8032)) return with_p(8525);
    if (pass_p && in(id, 8225, 8400) && in(n.value, 1, 20) && in(pe.value, 1, 20) && n.player == pe.player2 &&
        n.player2 == pe.player)
        return with_p(8526);
    if (pass_p && id == 8007 && in(pe.value, 1, 20) && rnd(22 - pe.value) != 0 && n.player == pe.player2 &&
        n.side == pe.side2)
        return with_p(p);
    if (p == 8527 && id == 8082) return with_p(8527);
    if ((p == 8510 || p == 8049 || p == 8050) && id == 8053) return with_p(8529);
    if (p == 8000 && id == 8093) return with_p(8093);
    if (p == 8021 && id == 8000) return rename(8530);
    if (p == 8467 && (id == 8034 || id == 8528)) return rename(8531);
    if (p == 8225 && (id == 8034 || id == 8035 || id == 8528)) return rename(8531);
    if (pass_p && id == 8048) {
        if (pe.side == n.side) return rename(8535);
        goto rule_g2;
    }

general:
    if (p == 8467 && in(id, 8310, 8400)) return same_first ? rename(8537) : 0;
rule_g2:
    if (in(p, 8538, 8543) && id == 8048) return rename(8535);
    if (p == 8048) return (id == 8054 && n.side != pe.side) ? with_p(8549) : 0;
    if (p == 8528) return id == 8053 ? with_p(8529) : 0;
    {
        auto cluster = [](int v) { return v == 8011 || v == 8012 || in(v, 8014, 8019); };
        if (cluster(p) && cluster(id) && rnd(2) != 0) return rename(8553);
    }
    if (p == 8558) return (id == 8004 && same_first) ? with_n(8558) : 0;
    if ((p == 8064 || p == 8496 || p == 8497) && id == 8006) return with_p(p);
    if ((p == 8051 || p == 8064 || in(p, 8377, 8388) || p == 8400) && (id == 8006 || id == 8007)) return with_p(p);
    return 0;
}

int16_t MATCH_EVENT_HANDLER::apply_conditions_variant(const MATCH_EVENT& e, const uint8_t weather[4],
                                                      uint8_t pitch_condition) {
    const int16_t id = e.event_id;
    if (get_random(3) != 0) return id;
    struct SWAP {
        int16_t from, to;
    };
    auto find = [&](std::initializer_list<SWAP> list, int16_t& out) {
        for (const SWAP& s : list)
            if (s.from == id) {
                out = s.to;
                return true;
            }
        return false;
    };
    int16_t out = id;
    switch (pitch_condition) {
    case 1:
        if (find({{8009, 8578}, {8174, 8589}, {8282, 8592}, {8283, 8593}, {8313, 8594}, {8466, 8597}, {8528, 8599},
                  {8559, 8601}},
                 out))
            return out;
        break;
    case 2:
        if (find({{8001, 8576}, {8004, 8583}, {8008, 8577}, {8070, 8585}, {8098, 8586}, {8166, 8595}, {8174, 8589},
                  {8466, 8597}, {8528, 8599}, {8559, 8601}},
                 out))
            return out;
        break;
    case 8:
        if (find({{8001, 8580}, {8010, 8584}, {8011, 8579}, {8166, 8595}, {8174, 8589}, {8282, 8590}, {8283, 8591},
                  {8466, 8597}, {8528, 8599}, {8559, 8601}},
                 out))
            return out;
        break;
    case 16:
        if (find({{8008, 8581}}, out)) return out;
        break;
    case 32:
        if (get_random(3) == 0 && find({{8002, 8572}, {8008, 8582}, {8011, 8573}, {8174, 8589}, {8559, 8601}}, out))
            return out;
        break;
    default: break;
    }
    const uint8_t wind = weather ? weather[0] : 0, rain = weather ? weather[1] : 0;
    if (wind >= 2 && wind <= 4 &&
        find({{8075, 8587}, {8102, 8596}, {8127, 8588}, {8466, 8598}, {8479, 8575}}, out))
        return out;
    if (rain >= 3 && rain <= 5 && find({{8011, 8574}}, out)) return out;
    return id;
}

void MATCH_EVENT_HANDLER::add_event(int16_t event_id, QX3_MATCH_ENGINE* engine, int8_t player, int8_t side,
                                    int8_t player2, int8_t side2, int32_t value) {
    // 1.
    if (!valid_id(event_id)) return;
    MATCH_EVENT n;
    n.event_id = event_id, n.player = player, n.side = side, n.player2 = player2, n.side2 = side2, n.value = value;
    // 2.
    if (!engine || engine->shootout_state != 2) {
        int16_t r = combine_with_previous(n, engine);
        if (r > 0) {
            replace_last_event(r, engine, n.player, n.side, n.player2, n.side2, n.value);
            return;
        }
        if (r < 0) n.event_id = static_cast<int16_t>(-r);
    }
    // 3.
    if (engine && engine->fixture && (!engine->fixture->stadium || engine->fixture->stadium->covered == 0))
        n.event_id = apply_conditions_variant(n, engine->weather, engine->pitch_condition);
    if (!valid_id(n.event_id)) return;
    const int index = n.event_id - EVENT_ID_BASE;
    const MATCH_EVENT_DEF& d = definitions[index];
    // 4.
    if (engine && (n.side == 0 || n.side == 1)) engine->event_raised[n.side][index] = 1;
    // 5.
    int minute = 0;
    if (engine) {
        minute = engine->quick_result ? (engine->clock & 0xFF) : engine->clock / 11;
        if (engine->period_end != period_end_seen) {
            period_end_seen = engine->period_end;
            write_index = read_index = logged_index = 0;
            has_pending = 0;
            ring_wrapped = 0;
            unread = 0;
        }
        switch (engine->period_end) {
        case 495: minute = std::min(minute, 44); break;
        case 990: minute = std::min(minute, 89); break;
        case 1155: minute = std::min(minute, 104); break;
        case 1320: minute = std::min(minute, 119); break;
        default: break;
        }
    }
    // 6.
    int variant = 0;
    if (d.variant_count > 1 && d.variants) {
        int x = get_random(d.total_weight);
        int sum = 0;
        for (int i = 0; i < d.variant_count; ++i) {
            sum += d.variants[i].weight;
            if (x < sum) {
                variant = i;
                break;
            }
        }
    }
    // 7.-8.
    n.variant = static_cast<int16_t>(variant);
    n.minute = static_cast<uint8_t>(std::clamp(minute, 0, 255));
    n.part = 255;
    ring[write_index] = n;
    if (keep_snapshots && engine) engine->take_pitch_snapshot(&snapshots[write_index]);
    // 9. Log copy.
    if (d.log_depth > 0 || d.follow_on || follow_side != 255) {
        int start = write_index;
        for (int k = 1; k < d.log_depth; ++k) {
            if (start == logged_index) break;
            start = prev_slot(start);
        }
        if (start == logged_index && write_index != logged_index) start = next_slot(start);
        int i = start;
        for (;;) {
            // A slot being shown part by part carries the top bit; it is
            // logged under its own id (an event is never lost).
            const int slot_id = static_cast<uint16_t>(ring[i].event_id) & 0x7FFF;
            if (slot_id != 0 && log_count < EVENT_LOG_SIZE) {
                log[log_count] = ring[i];
                log[log_count].event_id = static_cast<int16_t>(slot_id);
                log[log_count].part = 255;
                log_count++;
            }
            if (i == write_index) break;
            i = next_slot(i);
        }
        logged_index = write_index;
    }
    // 11. Erase unshown build-up: in a wrapped ring the slots the reader has
    // not passed (back to the one at read_index), else back to slot 0.
    if (d.cancels_pending && show_mode != 0 && (ring_wrapped ? unread > 0 : read_index != write_index)) {
        int i = prev_slot(write_index);
        int left = unread;
        for (int guard = 0; guard < EVENT_RING_SIZE; ++guard) {
            const int8_t pr = get_event_priority(ring[i].event_id);
            if (ring[i].event_id != 0 && (pr == 1 || pr == 2)) break;
            ring[i].event_id = 0;
            if (ring_wrapped ? --left <= 0 : i == 0) break;
            i = prev_slot(i);
        }
    }
    // 12. Full ring (every slot unread): the oldest pending event is dropped.
    // A ring whose events were all read is not full, wrapped or not.
    if (unread >= EVENT_RING_SIZE) {
        read_index = static_cast<int16_t>(next_slot(read_index));
        ring[read_index].part = 255;
        ring[read_index].event_id = static_cast<int16_t>(ring[read_index].event_id & 0x7FFF);
        --unread;
    }
    // 13.
    write_index++;
    if (unread < EVENT_RING_SIZE) ++unread;
    if (write_index == EVENT_RING_SIZE) {
        write_index = 0;
        ring_wrapped = 1;
    }
    if (logged_index == write_index) logged_index = static_cast<int16_t>(next_slot(logged_index));
    // 14. Release.
    const int8_t pr = d.priority;
    if (show_mode == 0 || (show_mode == 3 && pr == 1) || pr == 2 || d.follow_on) {
        has_pending = 1;
        release_index = write_index;
        if (d.follow_on) {
            follow_ending = 0;
            follow_side = static_cast<uint8_t>(n.side);
        }
    }
    if (follow_ending) {
        follow_side = 255;
        follow_ending = 0;
    }
    if (follow_side != 255) {
        release_index = write_index;
        has_pending = 1;
        if (static_cast<uint8_t>(n.side) != follow_side) follow_ending = 1;
    }
    // 15.
    if (n.event_id == 8531 && engine) {
        MATCH_PLAYER* p = engine->get_player(n.side, n.player);
        if (p && p->can_raise_event(8607))
            add_event(8607, engine, n.player, n.side, -1, -1, 0);
        else if (p && p->can_raise_event(8608))
            add_event(8608, engine, n.player, n.side, -1, -1, 0);
    }
}

MATCH_EVENT* MATCH_EVENT_HANDLER::get_next_event(PITCH_SNAPSHOT* snapshot_out) {
    if (!has_pending) return nullptr;
    auto advance = [&]() {
        read_index = static_cast<int16_t>(next_slot(read_index));
        ring[read_index].part = 255;
        ring[read_index].event_id = static_cast<int16_t>(ring[read_index].event_id & 0x7FFF);
        if (unread > 0) --unread;
        if (read_index == write_index) {
            unread = 0;
            period_end_seen = -1;
            has_pending = 0;
            return false;
        }
        if (read_index == release_index) {
            has_pending = 0;
            return false;
        }
        return true;
    };
    for (int guard = 0; ring[read_index].event_id == 0; ++guard) {
        if (guard >= EVENT_RING_SIZE || !advance()) return nullptr;
    }
    MATCH_EVENT* e = &ring[read_index];
    if (snapshot_out) *snapshot_out = snapshots[read_index];
    const MATCH_EVENT_DEF& d = definition(e->event_id);
    const char* text = nullptr;
    if (d.variants && d.variant_count > 0) {
        int v = std::clamp<int>(e->variant, 0, d.variant_count - 1);
        text = d.variants[v].screen_text;
    }
    // Which part is shown now, and whether another follows.
    int part;
    if (e->part == 255) {
        part = 0;
        e->part = text && std::strchr(text, '|') ? 0 : 255;
    } else {
        part = e->part + 1;
        e->part = static_cast<uint8_t>(part);
        e->event_id = static_cast<int16_t>(e->event_id | EVENT_PART_BIT);
    }
    int bars = 0;
    for (const char* c = text; c && *c; ++c)
        if (*c == '|') ++bars;
    if (part >= bars) {
        // Return a stable copy of the slot: moving on clears its marks.
        static MATCH_EVENT shown;
        shown = *e;
        advance();
        return &shown;
    }
    return e;
}

bool MATCH_EVENT_HANDLER::is_ready_for_next_event(const int32_t active[EVENT_DISPLAYS]) {
    EVENT_SCREEN* screen = event_screen();
    const uint32_t now = screen->clock_ticks();
    for (int d = 0; d < EVENT_DISPLAYS; ++d) {
        if (!active || !active[d]) continue;
        if (display_state[d] == 254) return false;
        if (display_state[d] != 255) {
            if (screen->is_sound_playing(display_state[d])) return false;
            screen->stop_sound(display_state[d]);
            display_state[d] = 255;
        }
        const uint32_t shown = static_cast<uint32_t>(shown_at[d]);
        if (!(now > shown + static_cast<uint32_t>(pause_ticks) || now < shown)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- texts

namespace {

template <class R> R* record_by_id(R* table, int32_t count, int32_t id) {
    if (!table || id < 0) return nullptr;
    if (id < count && table[id].id == id) return &table[id];
    for (int32_t i = 0; i < count; ++i)
        if (table[i].id == id) return &table[i];
    return nullptr;
}

qx3_club* club_by_id(int32_t id) {
    return record_by_id(database.clubs, database.club_count + database.national_side_count, id);
}

// A name from its ids in one of the seven name forms, cut to the buffer.
void name_from_ids(int32_t first, int32_t second, int32_t common, char* out, size_t size, int form) {
    if (size == 0) return;
    char name[128] = {};
    get_staff_name_from_ids(first, second, common, name, sizeof name, form, -1);
    std::snprintf(out, size, "%s", name);
}

const uint8_t* player_entry(const uint8_t* record, int player, int side) {
    if (!record || player < 0 || player > 19 || side < 0 || side > 1) return nullptr;
    return record + match_record::SIDE_BLOCK[side] + match_record::PLAYERS + player * match_record::PLAYER_SIZE;
}

}  // namespace

void get_match_player_display_name(const uint8_t* record, int player, int side, char* buffer, size_t size,
                                   int allow_full, int fallback_form) {
    if (!buffer || size == 0) return;
    buffer[0] = 0;
    const uint8_t* e = player_entry(record, player, side);
    if (!e) return;
    const int32_t staff_id = le::get_i32(e + match_record::P_STAFF);
    const int32_t first = le::get_i32(e + match_record::P_FIRST);
    const int32_t second = le::get_i32(e + match_record::P_SECOND);
    const int32_t common = le::get_i32(e + match_record::P_COMMON);
    if (allow_full && get_random(5) == 0) {
        name_from_ids(first, second, common, buffer, size, 1);
        return;
    }
    name_from_ids(first, second, common, buffer, size, 5);
    // Both clubs' squads, each with its parent club's appended.
    qx3_club* squads[4] = {};
    for (int k = 0; k < 2; ++k) {
        squads[2 * k] = club_by_id(le::get_i32(record + (k == 0 ? match_record::HOME_ID : match_record::AWAY_ID)));
        int senior = 1;
        qx3_club* partner = squads[2 * k] ? get_parent_club(squads[2 * k], &senior, 0) : nullptr;
        squads[2 * k + 1] = senior == 0 ? partner : nullptr;
    }
    for (qx3_club* club : squads) {
        if (!club) continue;
        for (qx3_staff* other : club->squad) {
            if (!other) continue;
            const int32_t of = other->first_name ? other->first_name->id : -1;
            const int32_t os = other->second_name ? other->second_name->id : -1;
            const int32_t oc = other->common_name ? other->common_name->id : -1;
            if (other->id == staff_id && of == first && os == second && oc == common) continue;
            char name[128];
            name_from_ids(of, os, oc, name, sizeof name, 5);
            if (compare_text(name, buffer, 0, 0) == 0) {
                name_from_ids(first, second, common, buffer, size, fallback_form);
                return;
            }
        }
    }
}

namespace {

struct TEXT_COLOURS {
    uint16_t text = 0, background = 0;
};

// Builds one part of a template (up to its '|') with its tokens filled.
void build_event_text(const char* part, const MATCH_EVENT& ev, const uint8_t* record, int32_t comp_index,
                      bool on_screen, bool allow_full, char* out, size_t size, TEXT_COLOURS* colours) {
    std::string text;
    std::string context;
    const char* p = part;
    auto club_of = [&](int side) -> qx3_club* {
        if (!record) return nullptr;
        return club_by_id(le::get_i32(record + (side == 1 ? match_record::AWAY_ID : match_record::HOME_ID)));
    };
    const int event_side = ev.side == 1 ? 1 : 0;
    while (*p && *p != '|') {
        if (*p == '{' || *p == '[') {
            const char close = *p == '{' ? '}' : ']';
            const char* end = std::strchr(p, close);
            if (!end) break;
            context.assign(p, end - p + 1);
            p = end + 1;
            continue;
        }
        if (*p != '<') {
            text.push_back(*p++);
            context.clear();
            continue;
        }
        const char* end = std::strchr(p, '>');
        if (!end) break;
        std::string token(p + 1, end - p - 1);
        p = end + 1;
        std::string hint;
        if (*p == '{' || *p == '[') {
            const char close = *p == '{' ? '}' : ']';
            if (const char* he = std::strchr(p, close)) {
                hint.assign(p, he - p + 1);
                p = he + 1;
            }
        }
        const char letter = token.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
        std::string word;
        int gender = 0;
        switch (letter) {
        case 'C':
            if (comp_index >= 0 && comp_index < database.club_comp_count && database.club_comps) {
                word = database.club_comps[comp_index].short_name;
                gender = database.club_comps[comp_index].short_name_gender;
            }
            break;
        case 'D': {
            char b[24];
            std::snprintf(b, sizeof b, "%d", token.size() > 1 && token[1] == '1' ? ev.value + 1 : ev.value);
            word = b;
            break;
        }
        case 'F':
            if (comp_index >= 0 && comp_index < database.club_comp_count && database.club_comps) {
                const qx3_club_comp* comp = &database.club_comps[comp_index];
                char b[1000];
                build_comp_stage_round_text(comp, 0, ROUND_FINAL, 3, b, sizeof b);
                word = b;
                gender = get_comp_name_gender(comp, 0, ROUND_FINAL, 3);
            }
            break;
        case 'N':
            word = ev.value > 0 ? get_ordinal_text(static_cast<uint32_t>(ev.value), 255) : "";
            break;
        case 'O':
            if (on_screen && colours) {
                qx3_club* club = club_of(1 - event_side);
                int kit = record ? record[match_record::SIDE_BLOCK[1 - event_side] + match_record::KIT] : 1;
                if (club) get_club_colours(club, kit, &colours->text, &colours->background);
            }
            break;
        case 'P': {
            const bool first = token.size() > 1 && token[1] == '1' && ev.player >= 0;
            const int who = first ? ev.player : ev.player2;
            const int who_side = first ? ev.side : ev.side2;
            if (who >= 0) {
                char b[128];
                get_match_player_display_name(record, who, who_side, b, sizeof b, allow_full ? 1 : 0, 1);
                word = b;
                if (token.size() > 2 && (token[2] == 'C' || token[2] == 'c'))
                    for (char& c : word) c = static_cast<char>(to_upper_char(static_cast<uint8_t>(c)));
            }
            break;
        }
        case 'R':
            if (token.size() > 1 && token[1] == 'f') {
                const bool lower = token[0] == 'r';
                const qx3_official* ref = record ? record_by_id(database.officials, database.official_count,
                                                                le::get_i32(record + match_record::REFEREE_ID))
                                                 : nullptr;
                if (!ref) {
                    word = lower ? "the referee" : "The referee";
                    break;
                }
                int32_t away = le::get_i32(record + match_record::AWAY_ID);
                int k = ev.player2 + ev.player + away;
                if (on_screen) k += le::get_i32(record + (event_side == 1 ? match_record::AWAY_ID : match_record::HOME_ID));
                k %= 5;  // a negative sum leaves a negative k: the plain form
                char name[128], b[200];
                const int language = get_language();
                const int32_t f = ref->first_name ? ref->first_name->id : -1;
                const int32_t s = ref->second_name ? ref->second_name->id : -1;
                if (k == 0 && language != 4) {
                    name_from_ids(f, s, -1, name, sizeof name, 5);
                    lang_sprintf(b, "Mr <%s - referee surname eg Pellow>", name);
                    word = b;
                } else if (k == 1 || k == 2 || k == 0) {
                    name_from_ids(f, s, -1, name, sizeof name, 1);
                    lang_sprintf(b, "<%s - referee surname eg Godfrey Pellow>", name);
                    word = b;
                } else {
                    word = lower ? "the referee" : "The referee";
                }
            } else if (on_screen && colours) {
                EVENT_SCREEN* screen = event_screen();
                colours->text = screen->standard_text_colour();
                colours->background = screen->referee_background_colour();
            }
            break;
        case 'T': {
            bool capitals = token.size() > 1 && (token[1] == 'C' || token[1] == 'c');
            char which = capitals ? (token.size() > 2 ? token[2] : '1') : (token.size() > 1 ? token[1] : '1');
            qx3_club* club = club_of(which == '2' && !capitals ? 1 - event_side : event_side);
            if (club) {
                word = club->short_name;
                gender = club->short_name_gender;
            }
            if (capitals)
                for (char& c : word) c = static_cast<char>(to_upper_char(static_cast<uint8_t>(c)));
            break;
        }
        case 'Y':
            if (on_screen && colours) {
                EVENT_SCREEN* screen = event_screen();
                colours->text = screen->standard_text_colour();
                colours->background = screen->standard_background_colour();
            }
            break;
        default: report_failure("match_events.cpp", __LINE__); break;
        }
        if (!word.empty()) {
            if (!context.empty() || !hint.empty()) {
                std::string c = context, h = hint;
                const char* g = apply_grammar(word.c_str(), c.c_str(), h.c_str(), gender, gender);
                // The context marker's text was already copied when it was
                // followed by text; it is part of the grammar, not the words.
                text += g ? g : word;
            } else {
                text += word;
            }
        }
        context.clear();
    }
    std::snprintf(out, size, "%s", text.c_str());
}

// The start of part k of a template, null when it has fewer parts.
const char* find_part(const char* text, int k) {
    const char* p = text;
    for (int i = 0; i < k; ++i) {
        p = std::strchr(p, '|');
        if (!p) return nullptr;
        ++p;
    }
    return p;
}

}  // namespace

void fit_commentary_text(char* text, size_t size, int max_width, int split, int font) {
    if (!text || size == 0) return;
    EVENT_SCREEN* screen = event_screen();
    const int room = max_width - 16;
    if (screen->text_width(font, text) <= room) return;
    if (split) {
        size_t length = std::strlen(text);
        split_text_in_two(text + length / 5, 0, 1);
        return;
    }
    size_t length = std::strlen(text);
    while (length > 0 && screen->text_width(font, text) > room) text[--length] = 0;
    // Back to the end of the last whole word.
    while (length > 0 && text[length - 1] != ' ') text[--length] = 0;
    while (length > 0 && text[length - 1] == ' ') text[--length] = 0;
    if (length + 4 <= size) std::strcat(text, "...");
}

void MATCH_EVENT_HANDLER::show_event_text(MATCH_EVENT* event, const uint8_t* record, int32_t comp_index, int16_t item,
                                          int max_width, int split, int font) {
    if (!event || item == static_cast<int16_t>(0xFFFF) || !record) return;
    EVENT_SCREEN* screen = event_screen();
    const int display = screen->current_display();
    if (display < 0 || display >= EVENT_DISPLAYS) return;
    // 1. Crowd sound.
    if (crowd_sound[display] != 255 && !screen->is_sound_playing(crowd_sound[display])) {
        screen->stop_sound(crowd_sound[display]);
        crowd_sound[display] = 255;
    } else if (crowd_sound[display] == 255) {
        screen->play_sound(&crowd_sound[display], 2, make_data_path("QX3_SOUNDS", "fxloop2.wav"), 1);
    }
    const int16_t id = static_cast<int16_t>(event->event_id & 0x7FFF);
    const MATCH_EVENT_DEF& d = definition(id);
    if (!valid_id(id) || !d.variants || d.variant_count <= 0) {
        display_state[display] = 255;
        return;
    }
    // A variant index beyond the event's variants is the last variant.
    const int v = std::clamp<int>(event->variant, 0, d.variant_count - 1);
    event->variant = static_cast<int16_t>(v);
    const MATCH_EVENT_TEXT& t = d.variants[v];
    const int part = event->part == 255 ? 0 : event->part;
    if (!d.hidden) {
        if (!t.screen_text) return;
        // 2. Start colours.
        TEXT_COLOURS colours;
        {
            const int s = event->side == 1 ? 1 : 0;
            qx3_club* club = club_by_id(le::get_i32(record + (s == 1 ? match_record::AWAY_ID : match_record::HOME_ID)));
            if (club) get_club_colours(club, record[match_record::SIDE_BLOCK[s] + match_record::KIT], &colours.text, &colours.background);
        }
        // 3. The part, with a full name allowed when the part is narrow.
        const char* start = find_part(t.screen_text, part);
        if (!start) return;
        const char* bar = std::strchr(start, '|');
        std::string raw(start, bar ? static_cast<size_t>(bar - start) : std::strlen(start));
        const bool allow_full = screen->text_width(font, raw.c_str()) < 300;
        char text[1024];
        build_event_text(start, *event, record, comp_index, true, allow_full, text, sizeof text, &colours);
        // 4.-5.
        fit_commentary_text(text, sizeof text, max_width, split, font);
        screen->set_item_background_colour(item, colours.background);
        screen->set_item_font(item, static_cast<uint8_t>(font));
        screen->set_item_text_colour(item, colours.text);
        screen->set_item_text(item, text);
        screen->set_item_style(item, 48);
        screen->set_item_flags(item, d.text_flag ? 4097 : 1);
    }
    // 6.
    display_state[display] = 255;
    // 7. Sound of the first part.
    if ((event->part == 255 || event->part == 0) && commentary_speed >= 101 && t.sound[0]) {
        uint8_t& handle = d.sound_per_display ? display_state[display] : shared_sound_handle;
        handle = 254;
        uint8_t pan = 2;
        if (d.sound_pan == 0)
            pan = event->side == 0 ? 0 : 1;
        else if (d.sound_pan == 2)
            pan = event->side == 0 ? 1 : 0;
        screen->play_sound(&handle, pan, make_data_path("QX3_SOUNDS", t.sound), 0);
    }
    // 8.
    shown_at[display] = static_cast<int32_t>(screen->clock_ticks());
    pause_ticks = static_cast<int16_t>((commentary_speed * t.pause) / 100);
}

const char* MATCH_EVENT_HANDLER::get_report_text(MATCH_EVENT* event, const uint8_t* record, int32_t comp_index,
                                                 int part) {
    static char buffer[1024];
    if (!event || !record) return nullptr;
    const MATCH_EVENT_DEF& d = definition(event->event_id);
    if (!d.variants || d.variant_count <= 0) return nullptr;
    if (event->variant >= d.variant_count) event->variant = static_cast<int16_t>(d.variant_count - 1);
    if (event->variant < 0) event->variant = 0;
    const char* text = d.variants[event->variant].report_text;
    if (!text) return nullptr;
    const char* start = find_part(text, part > 0 ? part : 0);
    if (!start) return nullptr;
    build_event_text(start, *event, record, comp_index, false, false, buffer, sizeof buffer, nullptr);
    return buffer;
}

// ---------------------------------------------------------- log files

namespace {

const char* log_file_name(uint8_t human, int which) {
    if (human) return which == 1 ? "human events1.tmp" : "human events2.tmp";
    return which == 1 ? "computer events1.tmp" : "computer events2.tmp";
}

struct LOG_HEADER {
    int32_t version = 0, generation = 0, match_count = 0;
};

bool read_header(FILE* f, LOG_HEADER& h) {
    uint8_t b[12];
    if (std::fseek(f, 0, SEEK_SET) != 0 || std::fread(b, 1, 12, f) != 12) return false;
    h.version = le::get_i32(b);
    h.generation = le::get_i32(b + 4);
    h.match_count = le::get_i32(b + 8);
    return true;
}

}  // namespace

bool MATCH_EVENT_HANDLER::save_log(MATCH_EVENT_LOG_REF& out, uint8_t human) {
    FILE* file = nullptr;
    LOG_HEADER header;
    bool exists[3] = {};
    int32_t generations[3] = {};
    for (int which = 1; which <= 2 && !file; ++which) {
        FILE* f = std::fopen(make_data_path("QX3_TEMP", log_file_name(human, which)), "r+b");
        if (!f) continue;
        exists[which] = true;
        LOG_HEADER h;
        if (!read_header(f, h) || h.version != 1) {
            std::fclose(f);
            report_failure("match_events.cpp", __LINE__);
            return false;
        }
        generations[which] = h.generation;
        if (h.match_count >= 0 && h.match_count < EVENT_LOG_FILE_LIMIT) {
            file = f;
            header = h;
        } else {
            std::fclose(f);
        }
    }
    if (!file) {
        const int which = (exists[1] && (!exists[2] || generations[2] < generations[1])) ? 2 : 1;
        file = std::fopen(make_data_path("QX3_TEMP", log_file_name(human, which)), "w+b");
        if (!file) {
            report_failure("match_events.cpp", __LINE__);
            return false;
        }
        header.version = 1;
        header.generation = ++event_log_generation;
        header.match_count = 0;
        uint8_t b[12];
        le::put_i32(b, header.version);
        le::put_i32(b + 4, header.generation);
        le::put_i32(b + 8, 0);
        if (std::fwrite(b, 1, 12, file) != 12) {
            std::fclose(file);
            report_failure("match_events.cpp", __LINE__);
            return false;
        }
    }
    std::fseek(file, 0, SEEK_END);
    const long offset = std::ftell(file);
    out.offset = static_cast<int32_t>(offset);
    out.count = log_count;
    out.generation = header.generation;
    out.human = human;
    bool ok = true;
    for (int i = 0; i < log_count && ok; ++i) {
        uint8_t b[MATCH_EVENT_SIZE];
        encode_match_event(log[i], b);
        ok = std::fwrite(b, 1, MATCH_EVENT_SIZE, file) == MATCH_EVENT_SIZE;
    }
    if (ok) {
        uint8_t b[4];
        le::put_i32(b, header.match_count + 1);
        ok = std::fseek(file, 8, SEEK_SET) == 0 && std::fwrite(b, 1, 4, file) == 4;
    }
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

bool MATCH_EVENT_HANDLER::load_log(const MATCH_EVENT_LOG_REF& ref) {
    // A reference from a stored record is checked before anything is read.
    if (ref.count < 0 || ref.count > EVENT_LOG_SIZE || ref.offset < 12) return false;
    for (int which = 1; which <= 2; ++which) {
        FILE* f = std::fopen(make_data_path("QX3_TEMP", log_file_name(ref.human, which)), "rb");
        if (!f) continue;
        LOG_HEADER h;
        if (!read_header(f, h) || h.version != 1) {
            std::fclose(f);
            report_failure("match_events.cpp", __LINE__);
            return false;
        }
        if (h.generation != ref.generation) {
            std::fclose(f);
            continue;
        }
        std::fseek(f, 0, SEEK_END);
        const long end = std::ftell(f);
        if (static_cast<long long>(ref.offset) + static_cast<long long>(ref.count) * static_cast<long long>(MATCH_EVENT_SIZE) > end) {
            std::fclose(f);
            return false;
        }
        std::fseek(f, ref.offset, SEEK_SET);
        bool ok = true;
        for (int i = 0; i < ref.count && ok; ++i) {
            uint8_t b[MATCH_EVENT_SIZE];
            ok = std::fread(b, 1, MATCH_EVENT_SIZE, f) == MATCH_EVENT_SIZE;
            if (ok) decode_match_event(b, log[i]);
        }
        std::fclose(f);
        if (!ok) return false;
        log_count = static_cast<int16_t>(ref.count);
        return true;
    }
    return false;
}
