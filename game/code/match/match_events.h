#pragma once
// Match events: the process-wide table of event definitions read from the
// events configuration, the per-match ring of pending events with its
// combining, release and show rules, the match log, the commentary texts
// built from the templates, the event sounds and pacing, and the rolling
// event log files.
#include <cstddef>
#include <cstdint>

struct QX3_MATCH_ENGINE;

constexpr int16_t EVENT_ID_BASE = 8000;
constexpr int EVENT_DEF_COUNT = 635;
constexpr int EVENT_RING_SIZE = 12;
constexpr int EVENT_LOG_SIZE = 700;
constexpr int EVENT_DISPLAYS = 16;
constexpr int EVENT_SOUND_NAME_SIZE = 260;
constexpr int EVENT_LOG_FILE_LIMIT = 2500;
constexpr uint16_t EVENT_PART_BIT = 0x8000;

struct MATCH_EVENT_TEXT {
    int16_t weight = 1;
    int16_t pause = 700;
    char sound[EVENT_SOUND_NAME_SIZE] = {};
    char* screen_text = nullptr;
    char* report_text = nullptr;
};

struct MATCH_EVENT_DEF {
    int8_t priority = -1;  // 255 as a byte: not defined by the file
    uint8_t hidden = 0;
    uint8_t follow_on = 0;
    uint8_t text_flag = 0;
    uint8_t log_depth = 0;
    uint8_t sound_pan = 0;
    uint8_t sound_per_display = 0;
    uint8_t cancels_pending = 0;
    MATCH_EVENT_TEXT* variants = nullptr;
    int16_t variant_count = 0;
    int32_t total_weight = 0;
};

// One match event (14 bytes on disk, see encode_match_event).
struct MATCH_EVENT {
    int16_t event_id = 0;
    int16_t variant = 0;
    uint8_t minute = 0;
    int8_t player = -1;
    int8_t side = -1;
    int8_t player2 = -1;
    int8_t side2 = -1;
    int32_t value = 0;
    uint8_t part = 255;
};
constexpr size_t MATCH_EVENT_SIZE = 14;
void encode_match_event(const MATCH_EVENT& e, uint8_t* out);
void decode_match_event(const uint8_t* in, MATCH_EVENT& e);

struct SNAPSHOT_ENTRY {
    uint8_t x = 0, y = 0, player = 0;
    int16_t position = 0;
    uint8_t present = 0;
};
struct PITCH_SNAPSHOT {
    uint8_t ball_x = 0, ball_y = 0;
    SNAPSHOT_ENTRY entries[22];
};

// Where a stored match's event log lives (13 bytes inside the match record).
struct MATCH_EVENT_LOG_REF {
    int32_t offset = 0;
    int32_t count = 0;
    int32_t generation = 0;
    uint8_t human = 0;
};
constexpr size_t MATCH_EVENT_LOG_REF_SIZE = 13;
void encode_log_ref(const MATCH_EVENT_LOG_REF& r, uint8_t* out);
void decode_log_ref(const uint8_t* in, MATCH_EVENT_LOG_REF& r);

// The 3,410-byte match description the texts read (owned by the match
// statistics store): the offsets read here.
namespace match_record {
constexpr size_t SIZE = 3410;
constexpr size_t HOME_ID = 0, AWAY_ID = 4, REFEREE_ID = 64;
constexpr size_t SIDE_BLOCK[2] = {287, 1840};
constexpr size_t KIT = 51, PLAYERS = 113, PLAYER_SIZE = 72;
constexpr size_t P_STAFF = 0, P_FIRST = 8, P_SECOND = 12, P_COMMON = 16;
}  // namespace match_record

// What the handler needs of the screens, the clock and the sounds; the
// screen manager stands behind it in the game, tests put a recording one in.
struct EVENT_SCREEN {
    virtual ~EVENT_SCREEN() = default;
    virtual int current_display() = 0;
    virtual void play_sound(uint8_t* handle_out, uint8_t pan, const char* path, uint8_t loop) = 0;
    virtual bool is_sound_playing(uint8_t handle) = 0;
    virtual void stop_sound(uint8_t handle) = 0;
    virtual void set_item_background_colour(int16_t item, uint16_t colour) = 0;
    virtual void set_item_font(int16_t item, uint8_t font) = 0;
    virtual void set_item_text_colour(int16_t item, uint16_t colour) = 0;
    virtual void set_item_text(int16_t item, const char* text) = 0;
    virtual void set_item_style(int16_t item, int32_t style) = 0;
    virtual void set_item_flags(int16_t item, int32_t flags) = 0;
    virtual int text_width(int font, const char* text) = 0;
    virtual uint32_t clock_ticks() = 0;
    virtual uint16_t standard_text_colour() = 0;
    virtual uint16_t standard_background_colour() = 0;
    virtual uint16_t referee_background_colour() = 0;
};
// The interface in use (the screen manager's unless a test set another).
EVENT_SCREEN* event_screen();
void set_event_screen(EVENT_SCREEN* screen);

class MATCH_EVENT_HANDLER {
public:
    uint8_t show_mode = 1;
    uint8_t follow_side = 255;
    uint8_t ring_wrapped = 0;
    uint8_t keep_snapshots = 0;
    uint8_t follow_ending = 0;
    uint8_t has_pending = 0;
    int16_t log_count = 0;
    int16_t write_index = 0;
    int16_t release_index = -1;
    int16_t read_index = 0;
    int16_t logged_index = 0;
    // Ring slots written and not yet passed by the reader (0..12). Once the
    // ring has wrapped, read_index = write_index stands both for a full ring
    // and for one whose every event was read; this count tells them apart.
    int16_t unread = 0;
    uint8_t display_state[EVENT_DISPLAYS];
    uint8_t crowd_sound[EVENT_DISPLAYS];
    MATCH_EVENT ring[EVENT_RING_SIZE];
    PITCH_SNAPSHOT snapshots[EVENT_RING_SIZE];
    MATCH_EVENT log[EVENT_LOG_SIZE];
    int32_t period_end_seen = -1;
    int32_t shown_at[EVENT_DISPLAYS] = {};
    int32_t pause_ticks = 0;
    uint8_t commentary_speed = 125;

    explicit MATCH_EVENT_HANDLER(bool crowd_sound);

    static void read_config();
    static void unload_config();
    static bool config_loaded();
    static const MATCH_EVENT_DEF& definition(int16_t id);
    static int8_t get_event_priority(int16_t id);

    void add_event(int16_t event_id, QX3_MATCH_ENGINE* engine, int8_t player, int8_t side, int8_t player2,
                   int8_t side2, int32_t value);
    void replace_last_event(int16_t event_id, QX3_MATCH_ENGINE* engine, int8_t player, int8_t side, int8_t player2,
                            int8_t side2, int32_t value);
    int16_t combine_with_previous(MATCH_EVENT& n, QX3_MATCH_ENGINE* engine);
    static int16_t apply_conditions_variant(const MATCH_EVENT& e, const uint8_t weather[4], uint8_t pitch_condition);
    MATCH_EVENT* get_next_event(PITCH_SNAPSHOT* snapshot_out);
    bool is_ready_for_next_event(const int32_t active_displays[EVENT_DISPLAYS]);

    void show_event_text(MATCH_EVENT* event, const uint8_t* record, int32_t comp_index, int16_t item, int max_width,
                         int split, int font);
    static const char* get_report_text(MATCH_EVENT* event, const uint8_t* record, int32_t comp_index, int part);

    bool save_log(MATCH_EVENT_LOG_REF& out, uint8_t human);
    bool load_log(const MATCH_EVENT_LOG_REF& ref);
};

// The generation counter of the log files (kept by the match statistics
// store, saved with it).
extern int32_t event_log_generation;

// A participant's name for the commentary: full name one time in five when
// allowed, else the surname, else the fallback form when another person of
// either club shares that surname.
void get_match_player_display_name(const uint8_t* record, int player, int side, char* buffer, size_t size,
                                   int allow_full, int fallback_form);

// Fits a text into max_width less 16 pixels of the font: split once at the
// middle when split is set, else cut at a whole word with "...".
void fit_commentary_text(char* text, size_t size, int max_width, int split, int font);
