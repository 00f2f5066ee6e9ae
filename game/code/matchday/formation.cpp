#include "formation.h"
#include "sha256.h"

#include "Database.h"
#include "byte_codec.h"
#include "errors.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "os.h"
#include "write_beside.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>

namespace {

constexpr const char* kSource = "formation.cpp";

// Role bits in order and their row tables (by phase, indexed by row quarter).
constexpr uint16_t kRoles[7] = {POS_GK, POS_SW, POS_D, POS_DM, POS_M, POS_AM, POS_F};
constexpr uint16_t kLanes[5] = {POS_L, POS_CL, POS_C, POS_CR, POS_R};

constexpr int16_t kRows[7][2][4] = {
    {{0, 1, 2, 3}, {0, 2, 4, 6}},        // GK
    {{1, 3, 5, 9}, {2, 4, 13, 15}},      // SW
    {{2, 7, 9, 13}, {4, 9, 17, 17}},     // D
    {{4, 9, 13, 18}, {7, 11, 20, 22}},   // DM
    {{6, 11, 16, 22}, {9, 14, 23, 26}},  // M
    {{9, 13, 19, 26}, {12, 19, 27, 30}}, // AM
    {{13, 15, 23, 31}, {15, 24, 31, 34}} // F
};

// Index 0-6 of the lowest role bit, -1 for none.
int role_index(uint16_t position) {
    for (int i = 0; i < 7; ++i)
        if (position & kRoles[i]) return i;
    return -1;
}

// Index 0-4 of the first lane bit (L, CL, C, CR, R); a goalkeeper without
// lane bits counts as centre; -1 for none.
int lane_index(uint16_t position) {
    for (int i = 0; i < 5; ++i)
        if (position & kLanes[i]) return i;
    if (role_index(position) == 0) return 2;
    return -1;
}

// The 31 candidate positions of the spot derivation, in their order.
struct CANDIDATES {
    uint16_t list[31];
    constexpr CANDIDATES() : list() {
        list[0] = POS_GK;
        int n = 1;
        for (int r = 1; r < 7; ++r)
            for (int l = 0; l < 5; ++l) list[n++] = static_cast<uint16_t>(kRoles[r] | kLanes[l]);
    }
};
constexpr CANDIDATES kCandidates;

bool valid_slot(int slot) { return slot >= 0 && slot < FORMATION_SLOTS; }
bool valid_phase(int phase) { return phase == 0 || phase == 1; }
bool unpack_region(uint32_t region, int& a, int& b) {
    a = static_cast<int>(region & 0xFFFF);
    b = static_cast<int>(region >> 16);
    return a >= 0 && a < 3 && b >= 0 && b < 4;
}
bool unpack_spot(uint32_t spot, FORMATION_SPOT& out) {
    int x = static_cast<int>(spot & 0xFFFF);
    int y = static_cast<int>(spot >> 16);
    if (x > FORMATION_SPOT_MAX_X || y > FORMATION_SPOT_MAX_Y) return false;
    out.x = static_cast<int16_t>(x);
    out.y = static_cast<int16_t>(y);
    return true;
}
uint32_t pack(const FORMATION_SPOT& s) { return pack_spot(s.x, s.y); }

// Team instruction groups: each value with the mask of its group.
struct TEAM_VALUE {
    int32_t value, group;
};
constexpr int32_t kPassing = 1 | 2 | 4 | 8, kTackling = 16 | 32 | 64, kPressing = 128 | 256,
                  kOffside = 512 | 1024, kCounter = 2048 | 4096, kMenBehind = 8192 | 16384,
                  kMentality = 32768 | 65536 | 131072;
constexpr TEAM_VALUE kTeamValues[] = {
    {1, kPassing},       {2, kPassing},       {4, kPassing},          {8, kPassing},
    {16, kTackling},     {32, kTackling},     {64, kTackling},        {128, kPressing},
    {256, kPressing},    {512, kOffside},     {1024, kOffside},       {2048, kCounter},
    {4096, kCounter},    {8192, kMenBehind},  {16384, kMenBehind},    {32768, kMentality},
    {65536, kMentality}, {131072, kMentality},
};

// Player instruction groups (as 64-bit values, high word above).
constexpr uint64_t kPlayerGroupMasks[13] = {
    1 | 2 | 4 | 8 | 16,
    32 | 64 | 128 | 256,
    512 | 1024 | 2048 | 4096,
    8192 | 16384 | 32768,
    65536 | 131072 | 1073741824,
    262144 | 524288 | 2147483648u,
    1048576 | 2097152,
    4194304 | 8388608,
    16777216 | 33554432,
    67108864 | 134217728,
    268435456 | 536870912,
    uint64_t(1 | 2) << 32,
    uint64_t(4 | 8) << 32,
};

bool single_bit(uint64_t v) { return v && !(v & (v - 1)); }

}  // namespace

// ---------------------------------------------------------------- codec

void encode_formation(const FORMATION& f, uint8_t* out) {
    namespace L = formation_layout;
    std::memset(out, 0, FORMATION_RECORD_SIZE);
    std::memcpy(out + L::name, f.name, L::name_size);
    std::memcpy(out + L::password, f.password, L::password_size);
    std::memcpy(out + L::creator, f.creator, L::creator_size);
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        le::put_i16(out + L::positions + 2 * s, static_cast<int16_t>(f.positions[s]));
        le::put_u8(out + L::display_order + s, f.display_order[s]);
        le::put_i16(out + L::extra_positions + 2 * s, static_cast<int16_t>(f.extra_positions[s]));
        le::put_i32(out + L::legacy_player_instructions + 4 * s, f.legacy_player_instructions[s]);
        le::put_u8(out + L::marking_types + s, f.marking_types[s]);
        le::put_i32(out + L::marking_targets + 4 * s, f.marking_targets[s]);
        le::put_u32(out + L::player_instructions + 8 * s, f.player_instructions[s][0]);
        le::put_u32(out + L::player_instructions + 8 * s + 4, f.player_instructions[s][1]);
    }
    const FORMATION_SPOT* spot = &f.spots[0][0][0][0];
    for (size_t i = 0; i < L::spots_size / 4; ++i) {
        le::put_i16(out + L::spots + 4 * i, spot[i].x);
        le::put_i16(out + L::spots + 4 * i + 2, spot[i].y);
    }
    le::put_i32(out + L::team_instructions, f.team_instructions);
    std::memcpy(out + L::zone_spots, f.zone_spots, L::zone_table_size);
    std::memcpy(out + L::zone_spots_mirrored, f.zone_spots_mirrored, L::zone_table_size);
    le::put_i32(out + L::shape, f.shape);
    le::put_i32(out + L::saved, f.saved);
    le::put_i32(out + L::locked, f.locked);
    le::put_i32(out + L::from_file, f.from_file);
}

namespace {
void decode_common(const uint8_t* in, FORMATION& f) {
    namespace L = formation_layout;
    f = FORMATION{};
    std::memcpy(f.name, in + L::name, L::name_size);
    f.name[L::name_size - 1] = 0;
    std::memcpy(f.password, in + L::password, L::password_size);
    f.password[L::password_size] = 0;
    std::memcpy(f.creator, in + L::creator, L::creator_size);
    f.creator[L::creator_size] = 0;
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        f.positions[s] = le::get_u16(in + L::positions + 2 * s);
        f.display_order[s] = le::get_u8(in + L::display_order + s);
        f.extra_positions[s] = le::get_u16(in + L::extra_positions + 2 * s);
        f.legacy_player_instructions[s] = le::get_i32(in + L::legacy_player_instructions + 4 * s);
        f.marking_types[s] = le::get_u8(in + L::marking_types + s);
        f.marking_targets[s] = le::get_i32(in + L::marking_targets + 4 * s);
    }
    FORMATION_SPOT* spot = &f.spots[0][0][0][0];
    for (size_t i = 0; i < L::spots_size / 4; ++i) {
        spot[i].x = le::get_i16(in + L::spots + 4 * i);
        spot[i].y = le::get_i16(in + L::spots + 4 * i + 2);
    }
    f.team_instructions = le::get_i32(in + L::team_instructions);
    std::memcpy(f.zone_spots, in + L::zone_spots, L::zone_table_size);
    std::memcpy(f.zone_spots_mirrored, in + L::zone_spots_mirrored, L::zone_table_size);
    f.shape = le::get_i32(in + L::shape);
    f.saved = le::get_i32(in + L::saved);
    f.locked = le::get_i32(in + L::locked);
    f.from_file = le::get_i32(in + L::from_file);
}
}  // namespace

void decode_formation(const uint8_t* in, FORMATION& f) {
    namespace L = formation_layout;
    decode_common(in, f);
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        f.player_instructions[s][0] = le::get_u32(in + L::player_instructions + 8 * s);
        f.player_instructions[s][1] = le::get_u32(in + L::player_instructions + 8 * s + 4);
    }
}

void decode_old_formation(const uint8_t* in, FORMATION& f) { decode_common(in, f); }

// ---------------------------------------------------------------- positions and spots

int32_t get_position_shape_bit(uint16_t position) {
    if (position == POS_GK) return 1;
    static constexpr int32_t bits[6][5] = {
        {2, 4, 8, 16, 1024},
        {64, 128, 256, 512, 1024},
        {2048, 4096, 8192, 16384, 32768},
        {65536, 131072, 262144, 524288, 1048576},
        {2097152, 4194304, 8388608, 16777216, 33554432},
        {67108864, 134217728, 268435456, 536870912, 1073741824},
    };
    for (int r = 1; r < 7; ++r)
        for (int l = 0; l < 5; ++l)
            if (position == (kRoles[r] | kLanes[l])) return bits[r - 1][l];
    return 0;
}

int32_t compute_formation_shape(const uint16_t positions[FORMATION_SLOTS]) {
    int32_t shape = 0;
    for (int s = 0; s < FORMATION_SLOTS; ++s) shape |= get_position_shape_bit(positions[s]);
    return shape;
}

int get_position_spot(uint16_t position, int phase, int a, int b, FORMATION_SPOT& spot) {
    int role = role_index(position);
    int lane = lane_index(position);
    if (!valid_phase(phase) || a < 0 || a > 2 || b < 0 || b > 3 || role < 0 || lane < 0) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    bool with_ball = phase == 1;
    bool wide = lane == 0 || lane == 4;
    int y = kRows[role][phase][b];
    if (with_ball && wide && role > 0) {
        if (role == 1 || role == 2) y += b == 3 ? 4 : 1;
        else y += 1;
    }
    int x;
    if (role == 0) {
        x = 13;
    } else {
        static constexpr int16_t still[2][5] = {{9, 11, 13, 15, 17}, {7, 11, 13, 15, 19}};
        static constexpr int16_t back_with[2][5] = {{6, 11, 13, 15, 20}, {3, 10, 13, 16, 23}};
        static constexpr int16_t mid_with[5] = {3, 10, 13, 16, 23};
        static constexpr int16_t forward_with[3][5] = {{2, 8, 13, 18, 24}, {3, 10, 13, 16, 23}, {6, 11, 13, 15, 20}};
        if (role == 6) {
            if (!with_ball) x = still[1][lane];
            else x = forward_with[b <= 1 ? 0 : b - 1][lane];
        } else if (!with_ball) {
            x = still[b == 0 ? 0 : 1][lane];
        } else if (role <= 2) {
            x = back_with[b == 0 ? 0 : 1][lane];
        } else {
            x = mid_with[lane];
        }
    }
    int shift;
    if (role == 0) shift = b > 0 ? 1 : 0;
    else if ((role == 1 || role == 2) && b == 0) shift = 1;
    else if (role == 6 && with_ball && b == 3 && lane >= 1 && lane <= 3) shift = 1;
    else shift = 5;
    if (a == 0) {
        x -= shift;
        if (x < 2) x = 2;
        if (x > 17) x = 17;
    } else if (a == 2) {
        x += shift;
        if (x < 9) x = 9;
        if (x > 24) x = 24;
    }
    if (x < 0) x = 0;
    if (x > FORMATION_SPOT_MAX_X) x = FORMATION_SPOT_MAX_X;
    if (y < 0) y = 0;
    if (y > FORMATION_SPOT_MAX_Y) y = FORMATION_SPOT_MAX_Y;
    spot.x = static_cast<int16_t>(x);
    spot.y = static_cast<int16_t>(y);
    return 1;
}

void FORMATION::report(int line) const { report_failure(kSource, line); }

void FORMATION::init_default() {
    // Every default formation is the same: it is made once and copied (each
    // match engine starts with four).
    static const FORMATION made = [] {
        FORMATION f;
        f.make_default();
        return f;
    }();
    *this = made;
}

void FORMATION::make_default() {
    *this = FORMATION{};
    std::snprintf(name, sizeof name, "%s", "Uninitialised");
    static constexpr uint16_t defaults[FORMATION_SLOTS] = {1, 2052, 132, 260, 1028, 272, 2064, 1040, 320, 1088, 144};
    for (int s = 0; s < FORMATION_SLOTS; ++s) set_slot_position(s, defaults[s], 0);
    team_instructions = DEFAULT_TEAM_INSTRUCTIONS;
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        player_instructions[s][0] = DEFAULT_PLAYER_INSTRUCTIONS_LOW;
        player_instructions[s][1] = DEFAULT_PLAYER_INSTRUCTIONS_HIGH;
        marking_types[s] = DEFAULT_MARKING_TYPE;
        marking_targets[s] = -1;
    }
    build_zone_tables();
    saved = 1;
    locked = 0;
    from_file = 0;
}

int FORMATION::init_from_match_record(const uint8_t* record, int side) {
    if (!record || (side != 0 && side != 1)) {
        report(__LINE__);
        return 0;
    }
    constexpr size_t side_block[2] = {287, 1840};
    const uint8_t* block = record + side_block[side];
    int32_t opponent_id = le::get_i32(record + (side == 0 ? 4 : 0));
    const qx3_club* opponent = nullptr;
    if (database.clubs && opponent_id >= 0 && opponent_id < database.club_count) {
        if (database.clubs[opponent_id].id == opponent_id) opponent = database.clubs + opponent_id;
        for (int32_t i = 0; !opponent && i < database.club_count; ++i)
            if (database.clubs[i].id == opponent_id) opponent = database.clubs + i;
    }
    char title[sizeof name];
    int gender = opponent ? opponent->short_name_gender : 0;
    lang_sprintf(title, sizeof title, "Formation vs {}<%s - club name>{}", gender, gender,
                 opponent ? opponent->short_name : "");
    std::memcpy(name, title, sizeof name);
    name[sizeof name - 1] = 0;
    std::memset(password, 0, sizeof password);
    std::memset(creator, 0, sizeof creator);
    std::memset(display_order, 0, sizeof display_order);
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        set_slot_position(s, le::get_u16(block + 53 + 2 * s), 0);
        set_slot_position(s, le::get_u16(block + 75 + 2 * s), 1);
    }
    team_instructions = le::get_i32(block + 97);
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        player_instructions[s][0] = DEFAULT_PLAYER_INSTRUCTIONS_LOW;
        player_instructions[s][1] = DEFAULT_PLAYER_INSTRUCTIONS_HIGH;
        marking_types[s] = DEFAULT_MARKING_TYPE;
        marking_targets[s] = -1;
    }
    build_zone_tables();
    saved = 1;
    locked = 0;
    from_file = 0;
    return 1;
}

uint16_t FORMATION::get_slot_position(int slot, int second) const {
    if (!valid_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    return second ? extra_positions[slot] : positions[slot];
}

void FORMATION::store_position(int slot, uint16_t position) {
    positions[slot] = position;
    shape = compute_formation_shape(positions);
    for (int i = 0; i < FORMATION_SLOTS; ++i)
        if (i != slot && positions[i] == position) display_order[i] = 0;
    display_order[slot] = 1;
}

void FORMATION::standard_spots(int slot,
                               FORMATION_SPOT out[FORMATION_PHASES][FORMATION_COLUMN_THIRDS][FORMATION_ROW_QUARTERS]) const {
    uint16_t main = positions[slot];
    uint16_t other = extra_positions[slot];
    uint16_t without = main, with = main;
    if (main != other) {
        // The more defensive role stands without the ball (the main position
        // when both roles are the same).
        if (role_index(other) < role_index(main)) {
            without = other;
            with = main;
        } else {
            without = main;
            with = other;
        }
    }
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 4; ++b) {
            out[0][a][b] = spots[slot][0][a][b];
            out[1][a][b] = spots[slot][1][a][b];
            get_position_spot(without, 0, a, b, out[0][a][b]);
            get_position_spot(with, 1, a, b, out[1][a][b]);
        }
}

int FORMATION::set_slot_position(int slot, uint16_t position, int second_only) {
    if (!valid_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    if (!second_only && position != positions[slot]) store_position(slot, position);
    extra_positions[slot] = position;
    standard_spots(slot, spots[slot]);
    saved = 0;
    return 1;
}

int FORMATION::find_slot_by_position(uint16_t position) const {
    for (int s = 0; s < FORMATION_SLOTS; ++s)
        if (positions[s] == position) return s;
    return -1;
}

int FORMATION::is_marked_duplicate(int slot, int& is_main) const {
    is_main = 0;
    if (!valid_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        if (s == slot || positions[s] != positions[slot]) continue;
        if (display_order[s] >= display_order[slot]) return 0;
        is_main = 1;
        return 1;
    }
    return 1;
}

int FORMATION::get_display_order(uint8_t* out, int length) const {
    if (!out || length < FORMATION_SLOTS) {
        report(__LINE__);
        return 0;
    }
    static constexpr int lane_value[5] = {0, 2, 3, 4, 1};  // L, CL, C, CR, R
    int key[FORMATION_SLOTS];
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        int role = role_index(positions[s]);
        int lane = lane_index(positions[s]);
        key[s] = (role < 0 ? 0 : role * 10) + (lane < 0 ? 3 : lane_value[lane]);
    }
    bool listed[FORMATION_SLOTS] = {};
    for (int n = 0; n < FORMATION_SLOTS; ++n) {
        int best = -1;
        for (int s = 0; s < FORMATION_SLOTS; ++s)
            if (!listed[s] && (best < 0 || key[s] < key[best])) best = s;
        listed[best] = true;
        out[n] = static_cast<uint8_t>(best);
    }
    return 1;
}

int FORMATION::swap_slots(int a, int b) {
    if (!valid_slot(a) || !valid_slot(b)) {
        report(__LINE__);
        return 0;
    }
    uint16_t pos_a = positions[a], pos_b = positions[b];
    uint16_t extra_a = extra_positions[a], extra_b = extra_positions[b];
    FORMATION_SPOT spots_a[2][3][4], spots_b[2][3][4];
    std::memcpy(spots_a, spots[a], sizeof spots_a);
    std::memcpy(spots_b, spots[b], sizeof spots_b);
    if (pos_b != positions[a]) store_position(a, pos_b);
    if (pos_a != positions[b]) store_position(b, pos_a);
    extra_positions[a] = extra_b;
    extra_positions[b] = extra_a;
    std::memcpy(spots[a], spots_b, sizeof spots_b);
    std::memcpy(spots[b], spots_a, sizeof spots_a);
    for (int w = 0; w < 2; ++w) std::swap(player_instructions[a][w], player_instructions[b][w]);
    std::swap(marking_types[a], marking_types[b]);
    std::swap(marking_targets[a], marking_targets[b]);
    saved = 0;
    return 1;
}

int FORMATION::set_team_instruction(int32_t value) {
    for (const TEAM_VALUE& v : kTeamValues) {
        if (v.value != value) continue;
        team_instructions = (team_instructions & ~v.group) | value;
        saved = 0;
        return 1;
    }
    report(__LINE__);
    return 0;
}

uint64_t FORMATION::get_player_instructions(int slot) const {
    if (!valid_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    return (static_cast<uint64_t>(player_instructions[slot][1]) << 32) | player_instructions[slot][0];
}

int FORMATION::set_player_instruction(int slot, uint64_t value) {
    if (valid_slot(slot) && single_bit(value)) {
        for (uint64_t mask : kPlayerGroupMasks) {
            if (!(mask & value)) continue;
            uint64_t words = get_player_instructions(slot);
            words = (words & ~mask) | value;
            player_instructions[slot][0] = static_cast<uint32_t>(words);
            player_instructions[slot][1] = static_cast<uint32_t>(words >> 32);
            saved = 0;
            return 1;
        }
    }
    report(__LINE__);
    return 0;
}

int FORMATION::get_marking_type(int slot) const {
    if (!valid_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    return marking_types[slot];
}

int FORMATION::set_marking_type(int slot, int value) {
    if (!valid_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    if (value == 1 || value == 2 || value == 4) {
        marking_types[slot] = static_cast<uint8_t>((marking_types[slot] & ~7) | value);
    } else if (value == 8 || value == 16) {
        marking_types[slot] = static_cast<uint8_t>((marking_types[slot] & ~(8 | 16)) | value);
    } else {
        report(__LINE__);
        return 0;
    }
    saved = 0;
    return 1;
}

qx3_staff* FORMATION::get_marking_target(int slot) const {
    if (!valid_slot(slot)) {
        report(__LINE__);
        return nullptr;
    }
    int32_t index = marking_targets[slot];
    if (index < 0 || !database.staff || index >= database.staff_count) return nullptr;
    return database.staff + index;
}

int FORMATION::set_marking_target(int slot, const qx3_staff* staff) {
    if (!valid_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    int32_t index = -1;
    if (staff) {
        if (!database.staff || staff < database.staff || staff >= database.staff + database.staff_count) {
            report(__LINE__);
            return 0;
        }
        index = static_cast<int32_t>(staff - database.staff);
    }
    marking_targets[slot] = index;
    saved = 0;
    return 1;
}

void FORMATION::clear_opposition_marking() {
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        if ((marking_types[s] & 4) && (marking_types[s] & 8)) marking_types[s] = 2;
        marking_targets[s] = -1;
    }
}

void FORMATION::build_zone_tables() {
    for (int s = 0; s < FORMATION_SLOTS; ++s)
        for (int p = 0; p < 2; ++p)
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 4; ++b) {
                    const FORMATION_SPOT& spot = spots[s][p][a][b];
                    int zx = spot.x / 3, zy = spot.y / 3;
                    for (int c = 3 * a; c < 3 * a + 3; ++c)
                        for (int r = 3 * b; r < 3 * b + 3; ++r) {
                            zone_spots[2 * s + p][c][r] = static_cast<uint8_t>((zy << 4) | zx);
                            zone_spots_mirrored[2 * s + p][8 - c][11 - r] =
                                static_cast<uint8_t>(((11 - zy) << 4) | (8 - zx));
                        }
                }
}

// ---------------------------------------------------------------- editing

int FORMATION::get_spot(int slot, int phase, uint32_t region, uint32_t& spot) const {
    int a, b;
    if (!valid_slot(slot) || !valid_phase(phase) || !unpack_region(region, a, b)) {
        report(__LINE__);
        return 0;
    }
    spot = pack(spots[slot][phase][a][b]);
    return 1;
}

int FORMATION::set_spot(int slot, int phase, uint32_t region, uint32_t spot) {
    int a, b;
    FORMATION_SPOT value;
    if (!valid_slot(slot) || !valid_phase(phase) || !unpack_region(region, a, b) || !unpack_spot(spot, value)) {
        report(__LINE__);
        return 0;
    }
    spots[slot][phase][a][b] = value;
    saved = 0;

    // Cost of every candidate in each phase, against the slot's stored spots.
    int cost[2][31];
    int best[2];
    for (int p = 0; p < 2; ++p) {
        best[p] = -1;
        for (int q = 0; q < 31; ++q) {
            int sum = 0;
            for (int ra = 0; ra < 3; ++ra)
                for (int rb = 0; rb < 4; ++rb) {
                    FORMATION_SPOT standard;
                    get_position_spot(kCandidates.list[q], p, ra, rb, standard);
                    const FORMATION_SPOT& stored = spots[slot][p][ra][rb];
                    sum += std::abs(stored.y / 3 - standard.y / 3) + std::abs(stored.x / 3 - standard.x / 3);
                }
            if (kCandidates.list[q] & POS_SW) sum *= 2;
            cost[p][q] = sum;
            if (best[p] < 0 || sum < best[p]) best[p] = sum;
        }
    }
    auto in_list = [&](int p, uint16_t position) {
        for (int q = 0; q < 31; ++q)
            if (kCandidates.list[q] == position && cost[p][q] == best[p]) return true;
        return false;
    };
    auto first_of = [&](int p) {
        for (int q = 0; q < 31; ++q)
            if (cost[p][q] == best[p]) return kCandidates.list[q];
        return kCandidates.list[0];
    };

    int o = best[0] > best[1] ? 1 : 0;
    uint16_t main = first_of(o);
    uint16_t current = positions[slot];
    bool in0 = in_list(0, current), in1 = in_list(1, current);
    if (in0 || in1) {
        main = current;
        o = in1 ? 1 : 0;
    }
    if (main != current) store_position(slot, main);

    int other = 1 - o;
    uint16_t second = 0;
    if (in_list(other, main)) {
        second = main;
    } else {
        int main_lane = lane_index(main);
        int entries = 0;
        uint16_t first = 0, second_entry = 0;
        for (int q = 0; q < 31; ++q) {
            if (cost[other][q] != best[other]) continue;
            uint16_t c = kCandidates.list[q];
            if (!second && lane_index(c) == main_lane) second = c;
            if (entries == 0) first = c;
            else if (entries == 1) second_entry = c;
            ++entries;
        }
        if (!second) {
            if (entries == 2) {
                int role = (role_index(first) + role_index(second_entry)) / 2;
                int lane = (lane_index(first) + lane_index(second_entry)) / 2;
                second = role == 0 ? POS_GK : static_cast<uint16_t>(kRoles[role] | kLanes[lane]);
            } else {
                second = first;
            }
        }
    }
    extra_positions[slot] = second;
    return 1;
}

int FORMATION::get_region_spots(int phase, uint32_t region, uint32_t* out) const {
    int a, b;
    if (!out || !valid_phase(phase) || !unpack_region(region, a, b)) {
        report(__LINE__);
        return 0;
    }
    for (int s = 0; s < FORMATION_SLOTS; ++s) out[s] = pack(spots[s][phase][a][b]);
    return 1;
}

int FORMATION::set_region_spots(int phase, uint32_t region, const uint32_t* values) {
    int a, b;
    if (!values || !valid_phase(phase) || !unpack_region(region, a, b)) {
        report(__LINE__);
        return 0;
    }
    int ok = 1;
    for (int s = 0; s < FORMATION_SLOTS; ++s) ok &= set_spot(s, phase, region, values[s]);
    return ok;
}

int FORMATION::get_phase_spots(int phase, uint32_t* out) const {
    if (!out || !valid_phase(phase)) {
        report(__LINE__);
        return 0;
    }
    int n = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 4; ++b)
            for (int s = 0; s < FORMATION_SLOTS; ++s) out[n++] = pack(spots[s][phase][a][b]);
    return 1;
}

int FORMATION::set_phase_spots(int phase, const uint32_t* values) {
    if (!values || !valid_phase(phase)) {
        report(__LINE__);
        return 0;
    }
    int ok = 1, n = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 4; ++b)
            for (int s = 0; s < FORMATION_SLOTS; ++s) ok &= set_spot(s, phase, pack_region(a, b), values[n++]);
    return ok;
}

int FORMATION::find_slot_at_spot(int phase, uint32_t region, uint32_t spot) const {
    int a, b;
    FORMATION_SPOT value;
    if (!valid_phase(phase) || !unpack_region(region, a, b) || !unpack_spot(spot, value)) {
        report(__LINE__);
        return 0;
    }
    for (int s = 0; s < FORMATION_SLOTS; ++s)
        if (spots[s][phase][a][b] == value) return s;
    return 255;
}

int FORMATION::swap_spots(int slot_a, int slot_b, int phase, uint32_t region) {
    int a, b;
    if (!valid_slot(slot_a) || !valid_slot(slot_b) || !valid_phase(phase) || !unpack_region(region, a, b)) {
        report(__LINE__);
        return 0;
    }
    uint32_t spot_a = pack(spots[slot_a][phase][a][b]);
    uint32_t spot_b = pack(spots[slot_b][phase][a][b]);
    int ok = set_spot(slot_a, phase, region, spot_b);
    ok &= set_spot(slot_b, phase, region, spot_a);
    return ok;
}

int FORMATION::reflect_region(int phase, uint32_t region) {
    int a, b;
    if (!valid_phase(phase) || !unpack_region(region, a, b)) {
        report(__LINE__);
        return 0;
    }
    FORMATION_SPOT mirrored[FORMATION_SLOTS];
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        mirrored[s] = spots[s][phase][a][b];
        mirrored[s].x = static_cast<int16_t>(FORMATION_SPOT_MAX_X - mirrored[s].x);
    }
    bool paired[FORMATION_SLOTS] = {};
    for (int role = 0; role < 7; ++role) {
        for (;;) {
            int low = -1, high = -1;
            for (int s = 0; s < FORMATION_SLOTS; ++s) {
                if (paired[s] || role_index(positions[s]) != role) continue;
                if (low < 0 || mirrored[s].x < mirrored[low].x) low = s;
                if (high < 0 || mirrored[s].x > mirrored[high].x) high = s;
            }
            if (low < 0 || high < 0 || low == high) break;
            std::swap(mirrored[low], mirrored[high]);
            paired[low] = paired[high] = true;
        }
    }
    uint32_t target = pack_region(2 - a, b);
    int ok = 1;
    for (int s = 0; s < FORMATION_SLOTS; ++s) ok &= set_spot(s, phase, target, pack(mirrored[s]));
    return ok;
}

int FORMATION::is_spot_shared(int slot, int phase, uint32_t region, int& later) const {
    later = 0;
    int a, b;
    if (!valid_slot(slot) || !valid_phase(phase) || !unpack_region(region, a, b)) {
        report(__LINE__);
        return 0;
    }
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        if (s == slot || !(spots[s][phase][a][b] == spots[slot][phase][a][b])) continue;
        if (s < slot) return 0;
        later = 1;
        return 1;
    }
    return 1;
}

int FORMATION::is_spot_moved(int slot, int phase, uint32_t region) const {
    int a, b;
    if (!valid_slot(slot) || !valid_phase(phase) || !unpack_region(region, a, b)) {
        report(__LINE__);
        return 0;
    }
    FORMATION_SPOT standard[2][3][4];
    standard_spots(slot, standard);
    return spots[slot][phase][a][b] == standard[phase][a][b] ? 0 : 1;
}

int FORMATION::has_moved_spots(int slot) const {
    if (!valid_slot(slot)) {
        report(__LINE__);
        return 0;
    }
    for (int p = 0; p < 2; ++p)
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 4; ++b)
                if (is_spot_moved(slot, p, pack_region(a, b))) return 1;
    return 0;
}

// ---------------------------------------------------------------- position names

int split_position_flags(uint16_t position, uint16_t& role, uint16_t& lane) {
    int r = role_index(position);
    int l = lane_index(position);
    if (r < 0 || l < 0) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    role = kRoles[r];
    lane = kLanes[l];
    return 1;
}

namespace {
const char* const kRoleNames[7] = {"Goalkeeper",          "Sweeper",    "Defender",
                                   "Defensive Midfielder", "Midfielder", "Attacking Midfielder",
                                   "Forward<%s - COMMENT - playing position>"};
const char* const kLaneNames[5] = {"Left", "Centre Left", "Centre", "Centre Right", "Right"};
const char* const kRoleAbbreviations[7] = {
    "GK<%s - COMMENT - goalkeeper>",           "SW<%s - COMMENT - sweeper>",
    "D<%s - COMMENT - defender>",              "DM<%s - COMMENT - defensive midfielder>",
    "M<%s - COMMENT - midfielder>",            "AM<%s - COMMENT - attacking midfielder>",
    "F<%s - COMMENT - forward>"};
const char* const kLaneAbbreviations[5] = {"L<%s - COMMENT - left>", "C<%s - COMMENT - centre>",
                                           "C<%s - COMMENT - centre>", "C<%s - COMMENT - centre>",
                                           "R<%s - COMMENT - right>"};

// A template that takes one hint value, translated.
void translate(char* out, size_t size, const char* text) {
    if (std::strstr(text, "<%s")) lang_sprintf(out, size, text, "");
    else lang_sprintf(out, size, text);
}
}  // namespace

int get_position_name(uint16_t position, char* out, size_t size, int strict) {
    if (!out || size < 100) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    out[0] = 0;
    int r = role_index(position);
    if (r == 0) {
        translate(out, size, kRoleNames[0]);
        return 1;
    }
    int l = lane_index(position);
    if (strict && (r < 0 || l < 0)) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    char role[100] = {}, lane[100] = {};
    if (r >= 0) translate(role, sizeof role, kRoleNames[r]);
    if (l >= 0) translate(lane, sizeof lane, kLaneNames[l]);
    lang_sprintf(out, size, "<%s - position> <%s - side>", role, lane);
    return 1;
}

int get_position_abbreviation(uint16_t position, char* out, size_t size, int role_only) {
    if (!out || size <= 9) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    out[0] = 0;
    int r = role_index(position);
    if (r == 0) {
        translate(out, size, kRoleAbbreviations[0]);
        return 1;
    }
    int l = lane_index(position);
    if (r < 0 || l < 0) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    char role[32] = {}, lane[32] = {};
    translate(role, sizeof role, kRoleAbbreviations[r]);
    if (role_only && std::strlen(role) > 1) {
        std::snprintf(out, size, "%s", role);
        return 1;
    }
    translate(lane, sizeof lane, kLaneAbbreviations[l]);
    lang_sprintf(out, size, "%s%s", role, lane);
    return 1;
}

int get_position_part_name(uint16_t bit, char* out, size_t size) {
    if (!out || size < 100) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    out[0] = 0;
    for (int r = 0; r < 7; ++r)
        if (bit == kRoles[r]) translate(out, size, kRoleNames[r]);
    for (int l = 0; l < 5; ++l)
        if (bit == kLanes[l]) translate(out, size, kLaneNames[l]);
    if (bit == POS_FREE_ROLE) translate(out, size, "Free Role");
    return 1;
}

uint16_t get_player_positions(const qx3_staff_player* player) {
    if (!player) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    const int8_t* p = player->positions;  // GK, SW, D, DM, M, AM, attacker
    uint16_t roles = 0;
    for (int t = 15; t >= 10 && !roles; --t) {
        if (p[0] >= t) roles |= POS_GK;
        if (p[2] >= t) roles |= POS_D;
        if (p[1] >= t) roles |= POS_SW;
        if (p[3] >= t) roles |= POS_DM;
        else if (p[5] >= t) roles |= POS_AM;
        else if (p[4] >= t) roles |= POS_M;
        if (p[6] >= t) roles |= POS_F;
    }
    const int8_t* side = player->sides;  // right, left, central
    uint16_t lanes = 0;
    for (int t = 15; t >= 10 && !lanes; --t) {
        if (side[0] >= t) lanes |= POS_R;
        if (side[1] >= t) lanes |= POS_L;
        if (side[2] >= t) lanes |= POS_C;
    }
    return static_cast<uint16_t>(roles | lanes);
}

// ---------------------------------------------------------------- formation files

namespace {

char file_message[600];

void file_failure(int quiet, int line, const char* text, const char* path) {
    std::snprintf(file_message, sizeof file_message, text, path ? path : "");
    if (!quiet) report_failure(kSource, line);
}

// The file's base name (no folder, no extension), cut to the name field.
void base_name(const char* path, char* out, size_t size) {
    const char* start = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') start = p + 1;
    const char* end = std::strrchr(start, '.');
    size_t n = end ? static_cast<size_t>(end - start) : std::strlen(start);
    if (n > size - 1) n = size - 1;
    std::memcpy(out, start, n);
    out[n] = 0;
}

// Multi-byte fields of a file, in the file's byte order.
uint16_t file_u16(const uint8_t* p, bool swap) {
    return swap ? static_cast<uint16_t>((p[0] << 8) | p[1]) : le::get_u16(p);
}
uint32_t file_u32(const uint8_t* p, bool swap) {
    if (!swap) return le::get_u32(p);
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// Sizes of the fields of a version-10 file, in order.
constexpr size_t kFileId = 4, kFilePassword = 50, kFileCreator = 200, kFileShape = 4, kFilePositions = 22,
                 kFileDisplay = 11, kFileSpots = 1056, kFileTeam = 4, kFilePlayer = 88, kFileMarking = 11,
                 kFileMarker = 4;
constexpr size_t kFileSize = kFileId + kFilePassword + kFileCreator + kFileShape + kFilePositions + kFileDisplay +
                             kFilePositions + kFileSpots + kFileTeam + kFilePlayer + kFileMarking + kFileMarker;
static_assert(kFileSize == 1476);

struct FILE_READER {
    std::FILE* file;
    bool read(void* buffer, size_t n) { return std::fread(buffer, 1, n, file) == n; }
};

}  // namespace

const char* get_formation_file_message() { return file_message; }

void encode_formation_password(const char* in, uint8_t* out) {
    // The password is a string: nothing past its terminator is read, and
    // the rest of the field is zero.
    const size_t n = strnlen(in, formation_layout::password_size);
    std::memset(out, 0, formation_layout::password_size);
    std::memcpy(out, in, n);
    for (size_t i = 0; i < formation_layout::password_size && out[i]; ++i)
        if (out[i] != 255) out[i] = static_cast<uint8_t>(~out[i]);
}

void decode_formation_password(const uint8_t* in, char* out) {
    for (size_t i = 0; i < formation_layout::password_size; ++i) out[i] = static_cast<char>(in[i]);
    for (size_t i = 0; i < formation_layout::password_size && in[i]; ++i)
        if (in[i] != 255) out[i] = static_cast<char>(static_cast<uint8_t>(~in[i]));
    out[formation_layout::password_size] = 0;
}

size_t formation_file_size() { return kFileSize; }

void encode_formation_file(const FORMATION& f, int preset, uint8_t* out) {
    uint8_t* p = out;
    le::put_i32(p, FORMATION_FILE_BASE_ID + FORMATION_FILE_VERSION + (preset ? FORMATION_PRESET_OFFSET : 0));
    p += kFileId;
    encode_formation_password(f.password, p);
    p += kFilePassword;
    std::memcpy(p, f.creator, kFileCreator);
    p += kFileCreator;
    le::put_i32(p, f.shape);
    p += kFileShape;
    for (int s = 0; s < FORMATION_SLOTS; ++s) le::put_i16(p + 2 * s, static_cast<int16_t>(f.positions[s]));
    p += kFilePositions;
    std::memcpy(p, f.display_order, kFileDisplay);
    p += kFileDisplay;
    for (int s = 0; s < FORMATION_SLOTS; ++s) le::put_i16(p + 2 * s, static_cast<int16_t>(f.extra_positions[s]));
    p += kFilePositions;
    const FORMATION_SPOT* spot = &f.spots[0][0][0][0];
    for (size_t i = 0; i < kFileSpots / 4; ++i) {
        le::put_i16(p + 4 * i, spot[i].x);
        le::put_i16(p + 4 * i + 2, spot[i].y);
    }
    p += kFileSpots;
    le::put_i32(p, f.team_instructions);
    p += kFileTeam;
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        le::put_u32(p + 8 * s, f.player_instructions[s][0]);
        le::put_u32(p + 8 * s + 4, f.player_instructions[s][1]);
    }
    p += kFilePlayer;
    std::memcpy(p, f.marking_types, kFileMarking);
    p += kFileMarking;
    le::put_u32(p, end_marker_little_endian);
}

int FORMATION::load_from_disk(const char* path, int quiet, int preset) {
    if (!path) {
        file_failure(quiet, __LINE__, "load_from_disk() : the path is null", path);
        return 0;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        file_failure(quiet, __LINE__, "load_from_disk() : unable to open the file (%s)", path);
        return 0;
    }
    auto fail = [&](int line, const char* text) {
        file_failure(quiet, line, text, path);
        std::fclose(file);
        return 0;
    };
    bool swap = read_file_end_marker(file) == end_marker_big_endian;
    FILE_READER in{file};
    uint8_t buffer[kFileSpots];

    if (!in.read(buffer, kFileId)) return fail(__LINE__, "load_from_disk() : unable to read in the identifier (%s)");
    int64_t id = static_cast<int32_t>(file_u32(buffer, swap));
    if (preset) id -= FORMATION_PRESET_OFFSET;
    if (id < FORMATION_FILE_BASE_ID || id > FORMATION_FILE_BASE_ID + FORMATION_FILE_VERSION)
        return fail(__LINE__, "load_from_disk() : the file is not a formation (%s)");
    if (id < FORMATION_FILE_BASE_ID + 5)
        return fail(__LINE__, "load_from_disk() : the file is an early version formation (%s)");
    int version = static_cast<int>(id - FORMATION_FILE_BASE_ID);

    if (!in.read(buffer, kFilePassword)) return fail(__LINE__, "load_from_disk() : unable to read in the password (%s)");
    decode_formation_password(buffer, password);
    if (!in.read(buffer, kFileCreator)) return fail(__LINE__, "load_from_disk() : unable to read in the creator (%s)");
    std::memcpy(creator, buffer, kFileCreator);
    creator[kFileCreator] = 0;

    shape = 0;
    if (version >= 6) {
        if (!in.read(buffer, kFileShape))
            return fail(__LINE__, "load_from_disk() : unable to read in the formation shape (%s)");
        shape = static_cast<int32_t>(file_u32(buffer, swap));
    }
    if (!in.read(buffer, kFilePositions))
        return fail(__LINE__, "load_from_disk() : unable to read in the general positions (%s)");
    for (int s = 0; s < FORMATION_SLOTS; ++s) positions[s] = file_u16(buffer + 2 * s, swap);
    if (shape == 0) shape = compute_formation_shape(positions);
    std::memset(display_order, 0, sizeof display_order);
    if (version >= 8) {
        if (!in.read(buffer, kFileDisplay))
            return fail(__LINE__, "load_from_disk() : unable to read in the display order (%s)");
        std::memcpy(display_order, buffer, kFileDisplay);
    }
    if (!in.read(buffer, kFilePositions))
        return fail(__LINE__, "load_from_disk() : unable to read in the extra general positions (%s)");
    for (int s = 0; s < FORMATION_SLOTS; ++s) extra_positions[s] = file_u16(buffer + 2 * s, swap);
    if (!in.read(buffer, kFileSpots))
        return fail(__LINE__, "load_from_disk() : unable to read in the actual positions (%s)");
    FORMATION_SPOT* spot = &spots[0][0][0][0];
    for (size_t i = 0; i < kFileSpots / 4; ++i) {
        int16_t x = static_cast<int16_t>(file_u16(buffer + 4 * i, swap));
        int16_t y = static_cast<int16_t>(file_u16(buffer + 4 * i + 2, swap));
        // A spot off the pitch would send the match's zone lookups astray.
        if (x < 0 || x > FORMATION_SPOT_MAX_X || y < 0 || y > FORMATION_SPOT_MAX_Y)
            return fail(__LINE__, "load_from_disk() : unable to read in the actual positions (%s)");
        spot[i].x = x;
        spot[i].y = y;
    }
    if (version <= 6 && !in.read(buffer, 264))
        return fail(__LINE__, "load_from_disk() : unable to read in the positions changed (%s)");

    if (in.read(buffer, kFileTeam)) team_instructions = static_cast<int32_t>(file_u32(buffer, swap));
    else file_failure(quiet, __LINE__, "load_from_disk() : unable to read in the team instructions (%s)", path);
    size_t player_size = version == 10 ? kFilePlayer : kFilePlayer / 2;
    if (in.read(buffer, player_size)) {
        for (int s = 0; s < FORMATION_SLOTS; ++s) {
            if (version == 10) {
                player_instructions[s][0] = file_u32(buffer + 8 * s, swap);
                player_instructions[s][1] = file_u32(buffer + 8 * s + 4, swap);
            } else {
                player_instructions[s][0] = file_u32(buffer + 4 * s, swap);
                player_instructions[s][1] = DEFAULT_PLAYER_INSTRUCTIONS_HIGH;
            }
        }
    } else {
        file_failure(quiet, __LINE__, "load_from_disk() : unable to read in the player instructions (%s)", path);
    }
    if (in.read(buffer, kFileMarking)) std::memcpy(marking_types, buffer, kFileMarking);
    else file_failure(quiet, __LINE__, "load_from_disk() : unable to read in the marking types (%s)", path);

    if (!(team_instructions & TI_MEN_BEHIND_BALL_YES)) team_instructions |= TI_MEN_BEHIND_BALL_NO;
    if (version < 9) team_instructions |= TI_MENTALITY_NORMAL;

    for (int s = 0; s < FORMATION_SLOTS; ++s) set_spot(s, 0, pack_region(0, 0), pack(spots[s][0][0][0]));

    base_name(path, name, sizeof name);
    build_zone_tables();
    saved = 1;
    locked = password[0] ? 1 : 0;
    from_file = 1;
    std::fclose(file);
    return 1;
}

int FORMATION::save_to_disk(const char* path, int quiet, int preset) {
    if (!path) {
        file_failure(quiet, __LINE__, "save_to_disk() : the path is null", path);
        return 0;
    }
    uint8_t image[kFileSize];
    encode_formation_file(*this, preset, image);
    struct FIELD {
        size_t size;
        const char* text;
    };
    static constexpr FIELD fields[] = {
        {kFileId, "save_to_disk() : unable to write out the identifier (%s)"},
        {kFilePassword, "save_to_disk() : unable to write out the password (%s)"},
        {kFileCreator, "save_to_disk() : unable to write out the creator (%s)"},
        {kFileShape, "save_to_disk() : unable to write out the formation_shape (%s)"},
        {kFilePositions, "save_to_disk() : unable to write out the general positions (%s)"},
        {kFileDisplay, "save_to_disk() : unable to write out the display order (%s)"},
        {kFilePositions, "save_to_disk() : unable to write out the extra general positions (%s)"},
        {kFileSpots, "save_to_disk() : unable to write out the actual positions (%s)"},
        {kFileTeam, "save_to_disk() : unable to write out the team instructions (%s)"},
        {kFilePlayer, "save_to_disk() : unable to write out the player instructions (%s)"},
        {kFileMarking, "save_to_disk() : unable to write out the marking types (%s)"},
        {kFileMarker, "save_to_disk() : unable to write out the end marker (%s)"},
    };
    // The file is written beside its place and put there when whole, so a
    // failed write leaves the old file as it was.
    bool field_failed = false;
    auto write_fields = [&](std::FILE* file) {
        size_t at = 0;
        for (const FIELD& field : fields) {
            if (std::fwrite(image + at, 1, field.size, file) != field.size) {
                file_failure(quiet, __LINE__, field.text, path);
                field_failed = true;
                return false;
            }
            at += field.size;
        }
        return true;
    };
    const BESIDE_RESULT written = write_beside(path, write_fields, ".new");
    if (written != BESIDE_RESULT::ok) {
        if (written != BESIDE_RESULT::not_written)
            file_failure(quiet, __LINE__, "save_to_disk() : unable to open the file (%s)", path);
        else if (!field_failed)
            file_failure(quiet, __LINE__, "save_to_disk() : unable to write out the end marker (%s)", path);
        return 0;
    }
    base_name(path, name, sizeof name);
    saved = 1;
    locked = password[0] ? 1 : 0;
    from_file = 1;
    return 1;
}

namespace {
constexpr char kLockTokenPrefix[] = "$qx1$";
}  // namespace

void make_formation_lock_token_with_salt(const char* password, uint32_t salt, char* out) {
    std::memset(out, 0, formation_layout::password_size + 1);
    if (!password || !password[0]) return;
    char salt_text[9];
    std::snprintf(salt_text, sizeof salt_text, "%08x", static_cast<unsigned>(salt));
    char input[8 + formation_layout::password_size + 1];
    const int n = std::snprintf(input, sizeof input, "%s%.*s", salt_text,
                                static_cast<int>(formation_layout::password_size), password);
    uint8_t digest[32];
    sha256(input, static_cast<size_t>(n), digest);
    char hex[33];
    for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    std::snprintf(out, formation_layout::password_size + 1, "%s%s$%s", kLockTokenPrefix, salt_text, hex);
}

void make_formation_lock_token(const char* password, char* out) {
    std::random_device device;
    make_formation_lock_token_with_salt(password, static_cast<uint32_t>(device()), out);
}

bool formation_lock_matches(const char* stored, const char* password) {
    if (!stored || !password) return false;
    const size_t prefix = sizeof kLockTokenPrefix - 1;
    if (std::strncmp(stored, kLockTokenPrefix, prefix) == 0 && std::strlen(stored) == prefix + 8 + 1 + 32 &&
        stored[prefix + 8] == '$') {
        unsigned salt = 0;
        char salt_text[9] = {};
        std::memcpy(salt_text, stored + prefix, 8);
        if (std::sscanf(salt_text, "%8x", &salt) != 1) return false;
        char token[formation_layout::password_size + 1];
        make_formation_lock_token_with_salt(password, salt, token);
        return token[0] && std::strcmp(token, stored) == 0;
    }
    return std::strncmp(stored, password, formation_layout::password_size) == 0;
}

int read_formation_file_header(const char* path, char* password_out, char* creator_out, int preset) {
    if (!path) return 0;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    bool swap = read_file_end_marker(file) == end_marker_big_endian;
    uint8_t buffer[kFileId + kFilePassword + kFileCreator];
    bool ok = std::fread(buffer, 1, sizeof buffer, file) == sizeof buffer;
    std::fclose(file);
    if (!ok) return 0;
    int64_t id = static_cast<int32_t>(file_u32(buffer, swap));
    if (preset) id -= FORMATION_PRESET_OFFSET;
    if (id < FORMATION_FILE_BASE_ID) return 0;
    if (password_out) decode_formation_password(buffer + kFileId, password_out);
    if (creator_out) {
        std::memcpy(creator_out, buffer + kFileId + kFilePassword, kFileCreator);
        creator_out[kFileCreator] = 0;
    }
    return 1;
}

namespace {
int file_status(const char* path, int preset) {
    char password[51], creator[201];
    if (!read_formation_file_header(path, password, creator, preset)) return 2;
    if (!password[0]) return 1;
    const char* own = human_manager ? human_manager->get_password(nullptr) : "";
    return formation_lock_matches(password, own ? own : "") ? 9 : 5;
}
}  // namespace

int get_formation_file_status(const char* path) { return file_status(path, 0); }
int get_preset_file_status(const char* path) { return file_status(path, 1); }
