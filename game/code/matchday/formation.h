#pragma once
// Formations: how a side lines up and plays. Eleven slots, each with a
// position (role and lane bits), the spots its player takes for every ball
// region with and without the ball, his instructions and his marking; the
// team's instruction word; the per-zone tables the match reads. The record
// is kept whole (6,371 bytes) in the tactics store, the human managers'
// tactics slots and the saved game, and as a formation file (".tct" for a
// manager's own, ".pct" for the presets).
#include <cstddef>
#include <cstdint>

struct qx3_staff;
struct qx3_staff_player;

// Position bits: one role and one lane.
constexpr uint16_t POS_GK = 1;
constexpr uint16_t POS_SW = 2;
constexpr uint16_t POS_D = 4;
constexpr uint16_t POS_DM = 8;
constexpr uint16_t POS_M = 16;
constexpr uint16_t POS_AM = 32;
constexpr uint16_t POS_F = 64;
constexpr uint16_t POS_L = 128;
constexpr uint16_t POS_CL = 256;
constexpr uint16_t POS_C = 512;
constexpr uint16_t POS_CR = 1024;
constexpr uint16_t POS_R = 2048;
constexpr uint16_t POS_FREE_ROLE = 4096;
constexpr uint16_t POS_ROLES = POS_GK | POS_SW | POS_D | POS_DM | POS_M | POS_AM | POS_F;
constexpr uint16_t POS_LANES = POS_L | POS_CL | POS_C | POS_CR | POS_R;

constexpr int FORMATION_SLOTS = 11;
constexpr int FORMATION_PHASES = 2;
constexpr int FORMATION_COLUMN_THIRDS = 3;
constexpr int FORMATION_ROW_QUARTERS = 4;
constexpr int FORMATION_ZONE_COLUMNS = 9;
constexpr int FORMATION_ZONE_ROWS = 12;
constexpr int FORMATION_SPOT_MAX_X = 26;
constexpr int FORMATION_SPOT_MAX_Y = 35;

// Sizes of the record as stored: the current one and the one of older saved
// games, which ends before the eleven pairs of player instruction words.
constexpr size_t FORMATION_RECORD_SIZE = 6371;
constexpr size_t FORMATION_OLD_RECORD_SIZE = 6283;

// Byte offsets of the stored record.
namespace formation_layout {
constexpr size_t name = 0;
constexpr size_t password = 51;
constexpr size_t creator = 101;
constexpr size_t positions = 301;
constexpr size_t display_order = 323;
constexpr size_t extra_positions = 334;
constexpr size_t spots = 356;
constexpr size_t team_instructions = 1412;
constexpr size_t legacy_player_instructions = 1416;
constexpr size_t marking_types = 1460;
constexpr size_t marking_targets = 1471;
constexpr size_t zone_spots = 1515;
constexpr size_t zone_spots_mirrored = 3891;
constexpr size_t shape = 6267;
constexpr size_t saved = 6271;
constexpr size_t locked = 6275;
constexpr size_t from_file = 6279;
constexpr size_t player_instructions = 6283;
constexpr size_t name_size = 51;
constexpr size_t password_size = 50;
constexpr size_t creator_size = 200;
constexpr size_t spots_size = 1056;
constexpr size_t zone_table_size = 2376;
}  // namespace formation_layout
static_assert(formation_layout::player_instructions + 88 == FORMATION_RECORD_SIZE);
static_assert(formation_layout::player_instructions == FORMATION_OLD_RECORD_SIZE);
static_assert(formation_layout::spots + formation_layout::spots_size == formation_layout::team_instructions);
static_assert(formation_layout::zone_spots_mirrored + formation_layout::zone_table_size == formation_layout::shape);

// Team instruction values (one of each group).
constexpr int32_t TI_PASSING_MIXED = 1, TI_PASSING_SHORT = 2, TI_PASSING_DIRECT = 4, TI_PASSING_LONG = 8;
constexpr int32_t TI_TACKLING_NORMAL = 16, TI_TACKLING_EASY = 32, TI_TACKLING_HARD = 64;
constexpr int32_t TI_PRESSING_NO = 128, TI_PRESSING_YES = 256;
constexpr int32_t TI_OFFSIDE_TRAP_NO = 512, TI_OFFSIDE_TRAP_YES = 1024;
constexpr int32_t TI_COUNTER_ATTACK_NO = 2048, TI_COUNTER_ATTACK_YES = 4096;
constexpr int32_t TI_MEN_BEHIND_BALL_NO = 8192, TI_MEN_BEHIND_BALL_YES = 16384;
constexpr int32_t TI_MENTALITY_DEFENSIVE = 32768, TI_MENTALITY_ATTACKING = 65536, TI_MENTALITY_NORMAL = 131072;

// Player instruction values; a high-word value sits in the upper 32 bits.
constexpr uint64_t PI_PASSING_AS_TEAM = 1, PI_PASSING_MIXED = 2, PI_PASSING_SHORT = 4, PI_PASSING_DIRECT = 8,
                   PI_PASSING_LONG = 16;
constexpr uint64_t PI_PASS_TO_ANY = 32, PI_PASS_TO_LEFT = 64, PI_PASS_TO_CENTRE = 128, PI_PASS_TO_RIGHT = 256;
constexpr uint64_t PI_TACKLING_AS_TEAM = 512, PI_TACKLING_NORMAL = 1024, PI_TACKLING_EASY = 2048,
                   PI_TACKLING_HARD = 4096;
constexpr uint64_t PI_PRESSING_AS_TEAM = 8192, PI_PRESSING_NO = 16384, PI_PRESSING_YES = 32768;
constexpr uint64_t PI_ATTACK_SET_PIECES_NORMAL = 65536, PI_ATTACK_SET_PIECES_FORWARD = 131072,
                   PI_ATTACK_SET_PIECES_BACK = 1073741824;
constexpr uint64_t PI_DEFENCE_SET_PIECES_NORMAL = 262144, PI_DEFENCE_SET_PIECES_BACK = 524288,
                   PI_DEFENCE_SET_PIECES_FORWARD = 2147483648u;
constexpr uint64_t PI_FREE_ROLE_NO = 1048576, PI_FREE_ROLE_YES = 2097152;
constexpr uint64_t PI_FORWARD_RUNS_NO = 4194304, PI_FORWARD_RUNS_YES = 8388608;
constexpr uint64_t PI_RUN_WITH_BALL_NO = 16777216, PI_RUN_WITH_BALL_YES = 33554432;
constexpr uint64_t PI_HOLD_UP_BALL_NO = 67108864, PI_HOLD_UP_BALL_YES = 134217728;
constexpr uint64_t PI_LONG_SHOTS_NO = 268435456, PI_LONG_SHOTS_YES = 536870912;
constexpr uint64_t PI_THROUGH_BALLS_NO = uint64_t(2) << 32, PI_THROUGH_BALLS_YES = uint64_t(1) << 32;
constexpr uint64_t PI_CROSS_BALL_NO = uint64_t(8) << 32, PI_CROSS_BALL_YES = uint64_t(4) << 32;

constexpr int32_t DEFAULT_TEAM_INSTRUCTIONS = 141969;
constexpr uint32_t DEFAULT_PLAYER_INSTRUCTIONS_LOW = 0x15552221u;
constexpr uint32_t DEFAULT_PLAYER_INSTRUCTIONS_HIGH = 10;
constexpr uint8_t DEFAULT_MARKING_TYPE = 18;

// Formation file identifiers and markers.
constexpr int32_t FORMATION_FILE_BASE_ID = 10021972;  // + version
constexpr int32_t FORMATION_FILE_VERSION = 10;
constexpr int32_t FORMATION_PRESET_OFFSET = 123456789;

struct FORMATION_SPOT {
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const FORMATION_SPOT&) const = default;
};

// A spot or a ball region packed in one value: low 16 bits x (or column
// third), high 16 bits y (or row quarter).
constexpr uint32_t pack_spot(int x, int y) { return (static_cast<uint32_t>(y) << 16) | static_cast<uint16_t>(x); }
constexpr uint32_t pack_region(int a, int b) { return pack_spot(a, b); }

struct FORMATION {
    char name[51] = {};
    // One byte more than the stored 50 so that a 50-character password keeps
    // its terminator; the stored field holds the first 50 bytes.
    char password[51] = {};
    char creator[201] = {};
    uint16_t positions[FORMATION_SLOTS] = {};
    uint8_t display_order[FORMATION_SLOTS] = {};
    uint16_t extra_positions[FORMATION_SLOTS] = {};
    FORMATION_SPOT spots[FORMATION_SLOTS][FORMATION_PHASES][FORMATION_COLUMN_THIRDS][FORMATION_ROW_QUARTERS] = {};
    int32_t team_instructions = 0;
    int32_t legacy_player_instructions[FORMATION_SLOTS] = {};
    uint8_t marking_types[FORMATION_SLOTS] = {};
    int32_t marking_targets[FORMATION_SLOTS] = {};
    uint8_t zone_spots[2 * FORMATION_SLOTS][FORMATION_ZONE_COLUMNS][FORMATION_ZONE_ROWS] = {};
    uint8_t zone_spots_mirrored[2 * FORMATION_SLOTS][FORMATION_ZONE_COLUMNS][FORMATION_ZONE_ROWS] = {};
    int32_t shape = 0;
    int32_t saved = 0;
    int32_t locked = 0;
    int32_t from_file = 0;
    uint32_t player_instructions[FORMATION_SLOTS][2] = {};

    // ---- The record ----
    void init_default();
    // What init_default copies: the default formation built field by field.
    void make_default();
    // Builds the formation side 0 or 1 used in a stored match record (the
    // 3,410-byte image); null is refused and leaves the record.
    int init_from_match_record(const uint8_t* record, int side);

    uint16_t get_slot_position(int slot, int second) const;
    int set_slot_position(int slot, uint16_t position, int second_only);
    int find_slot_by_position(uint16_t position) const;
    // The first slot of the position's role in the centre lane; with the
    // side's twenty match players found only when one of them plays there.
    // Returns found (0 or 1).
    template <class PLAYER> int find_central_slot(uint16_t position, const PLAYER* players, int& slot) const;
    int is_marked_duplicate(int slot, int& is_main) const;
    int get_display_order(uint8_t* out, int length) const;
    int swap_slots(int a, int b);

    int set_team_instruction(int32_t value);
    uint64_t get_player_instructions(int slot) const;
    int set_player_instruction(int slot, uint64_t value);
    int get_marking_type(int slot) const;
    int set_marking_type(int slot, int value);
    qx3_staff* get_marking_target(int slot) const;
    int set_marking_target(int slot, const qx3_staff* staff);
    void clear_opposition_marking();

    void build_zone_tables();

    // ---- Editing of spots ----
    int get_spot(int slot, int phase, uint32_t region, uint32_t& spot) const;
    int set_spot(int slot, int phase, uint32_t region, uint32_t spot);
    int get_region_spots(int phase, uint32_t region, uint32_t* out) const;
    int set_region_spots(int phase, uint32_t region, const uint32_t* values);
    int get_phase_spots(int phase, uint32_t* out) const;
    int set_phase_spots(int phase, const uint32_t* values);
    int find_slot_at_spot(int phase, uint32_t region, uint32_t spot) const;
    int swap_spots(int a, int b, int phase, uint32_t region);
    int reflect_region(int phase, uint32_t region);
    int is_spot_shared(int slot, int phase, uint32_t region, int& later) const;
    int is_spot_moved(int slot, int phase, uint32_t region) const;
    int has_moved_spots(int slot) const;

    // ---- Formation files ----
    int load_from_disk(const char* path, int quiet, int preset);
    int save_to_disk(const char* path, int quiet, int preset);

private:
    void store_position(int slot, uint16_t position);
    void standard_spots(int slot, FORMATION_SPOT out[FORMATION_PHASES][FORMATION_COLUMN_THIRDS][FORMATION_ROW_QUARTERS]) const;
    void report(int line) const;
};

// The stored record's bytes (6,371) and the older layout (6,283, without
// the player instruction pairs, which decode as zero). Texts read are
// bounded and always terminated.
void encode_formation(const FORMATION& f, uint8_t* out);
void decode_formation(const uint8_t* in, FORMATION& f);
void decode_old_formation(const uint8_t* in, FORMATION& f);

// The shape bit of one position (0 for none) and the union over a set.
int32_t get_position_shape_bit(uint16_t position);
int32_t compute_formation_shape(const uint16_t positions[FORMATION_SLOTS]);

// The standard spot of a position for a phase and ball region (a 0-2, b 0-3);
// 0 for a bad argument (reported).
int get_position_spot(uint16_t position, int phase, int a, int b, FORMATION_SPOT& spot);

// ---- Formation files ----
// Identifier, password (restored) and creator of a file; 0 silently when it
// cannot be read or is not a formation. The outputs hold 51 and 201 bytes.
int read_formation_file_header(const char* path, char* password_out, char* creator_out, int preset);
// 2 no readable header, 1 no password, 9 the current manager's password,
// 5 locked with another.
int get_formation_file_status(const char* path);
int get_preset_file_status(const char* path);
// The descriptive text of the last failure of a formation file operation.
const char* get_formation_file_message();
// The stored form of a password field: each byte before the terminator
// complemented, except 255; the same operation restores it.
void encode_formation_password(const char* in, uint8_t* out /* 50 bytes */);
void decode_formation_password(const uint8_t* in /* 50 bytes */, char* out /* 51 bytes */);
// A formation locked for a manager keeps in its password field a salted
// one-way token of his password ("$qx1$", eight hex digits of salt, "$",
// 32 hex digits of the salt and password's SHA-256), never the password.
// make writes a token with a fresh salt (an empty password gives an empty
// field); matches tests a stored field against a password: a token by its
// salt, a field of the older form (the password itself) as before.
void make_formation_lock_token(const char* password, char* out /* 51 bytes */);
void make_formation_lock_token_with_salt(const char* password, uint32_t salt, char* out /* 51 bytes */);
bool formation_lock_matches(const char* stored, const char* password);
// The whole file image of a formation (version 10).
size_t formation_file_size();
void encode_formation_file(const FORMATION& f, int preset, uint8_t* out);

// ---- Position names ----
int split_position_flags(uint16_t position, uint16_t& role, uint16_t& lane);
int get_position_name(uint16_t position, char* out, size_t size, int strict);
int get_position_abbreviation(uint16_t position, char* out, size_t size, int role_only);
int get_position_part_name(uint16_t bit, char* out, size_t size);
// The natural positions of a player record (roles and lanes together).
uint16_t get_player_positions(const qx3_staff_player* player);

template <class PLAYER> int FORMATION::find_central_slot(uint16_t position, const PLAYER* players, int& slot) const {
    uint16_t role = 0;
    for (uint16_t bit = POS_GK; bit <= POS_F; bit = static_cast<uint16_t>(bit << 1))
        if (position & bit) {
            role = bit;
            break;
        }
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        if (!role || !(positions[s] & role) || !(positions[s] & POS_C)) continue;
        slot = s;
        if (!players) return 1;
        for (int i = 0; i < 20; ++i)
            if (players[i].slot == s || (players[i].slot == -2 && players[i].slot_to_take == s)) return 1;
        return 0;
    }
    return 0;
}
