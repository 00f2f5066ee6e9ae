#include "Database_attributes.h"

#include "Database_staff.h"
#include "training_manager.h"

#include <algorithm>
#include <cstdlib>

namespace {

enum : uint8_t { T_POSITIONS, T_SIDES, T_ATTRIBUTES };
constexpr uint8_t G0 = ATTRIBUTE_GROUP_ANY, GK = ATTRIBUTE_GROUP_GOALKEEPER, OF = ATTRIBUTE_GROUP_OUTFIELD;

int8_t& player_field(qx3_staff_player& p, const PLAYER_LIST_FIELD& f) {
    switch (f.table) {
        case T_POSITIONS: return p.positions[f.index];
        case T_SIDES: return p.sides[f.index];
        default: return p.attributes[f.index];
    }
}

// Groups 0 in every entry; the values stay as the caller prepared them.
void clear_groups(ATTRIBUTE_ENTRY* list) {
    for (int i = 0; i < ATTRIBUTE_LIST_SIZE; ++i) list[i].group = ATTRIBUTE_GROUP_ANY;
}

int clamp_relative(int v) { return std::clamp(v, -125, 125); }

}  // namespace

const PLAYER_LIST_FIELD player_list_fields[PLAYER_LIST_DETERMINATION] = {
    {T_POSITIONS, PP_GOALKEEPER, G0},      {T_POSITIONS, PP_SWEEPER, G0},
    {T_POSITIONS, PP_DEFENDER, G0},        {T_POSITIONS, PP_DEF_MIDFIELDER, G0},
    {T_POSITIONS, PP_MIDFIELDER, G0},      {T_POSITIONS, PP_ATT_MIDFIELDER, G0},
    {T_POSITIONS, PP_ATTACKER, G0},        {T_POSITIONS, PP_WING_BACK, G0},
    {T_SIDES, PS_FREE_ROLE, G0},           {T_SIDES, PS_RIGHT, G0},
    {T_SIDES, PS_LEFT, G0},                {T_SIDES, PS_CENTRAL, G0},
    {T_ATTRIBUTES, PA_LEFT_FOOT, G0},      {T_ATTRIBUTES, PA_RIGHT_FOOT, G0},
    {T_ATTRIBUTES, PA_ANTICIPATION, G0},   {T_ATTRIBUTES, PA_CROSSING, OF},
    {T_ATTRIBUTES, PA_DECISIONS, G0},      {T_ATTRIBUTES, PA_DRIBBLING, OF},
    {T_ATTRIBUTES, PA_FINISHING, OF},      {T_ATTRIBUTES, PA_HANDLING, GK},
    {T_ATTRIBUTES, PA_HEADING, OF},        {T_ATTRIBUTES, PA_LONG_SHOTS, OF},
    {T_ATTRIBUTES, PA_MARKING, OF},        {T_ATTRIBUTES, PA_MOVEMENT, OF},
    {T_ATTRIBUTES, PA_ONE_ON_ONES, G0},    {T_ATTRIBUTES, PA_PASSING, OF},
    {T_ATTRIBUTES, PA_PENALTIES, OF},      {T_ATTRIBUTES, PA_POSITIONING, G0},
    {T_ATTRIBUTES, PA_REFLEXES, G0},       {T_ATTRIBUTES, PA_TACKLING, OF},
    {T_ATTRIBUTES, PA_THROW_INS, G0},      {T_ATTRIBUTES, PA_VISION, OF},
    {T_ATTRIBUTES, PA_FLAIR, OF},          {T_ATTRIBUTES, PA_CORNERS, OF},
    {T_ATTRIBUTES, PA_FREE_KICKS, G0},     {T_ATTRIBUTES, PA_TECHNIQUE, OF},
    {T_ATTRIBUTES, PA_STRENGTH, G0},       {T_ATTRIBUTES, PA_STAMINA, G0},
    {T_ATTRIBUTES, PA_PACE, G0},           {T_ATTRIBUTES, PA_JUMPING, G0},
    {T_ATTRIBUTES, PA_LEADERSHIP, G0},     {T_ATTRIBUTES, PA_DIRTINESS, G0},
    {T_ATTRIBUTES, PA_BALANCE, G0},        {T_ATTRIBUTES, PA_BRAVERY, G0},
    {T_ATTRIBUTES, PA_CONSISTENCY, G0},    {T_ATTRIBUTES, PA_ACCELERATION, OF},
    {T_ATTRIBUTES, PA_AGGRESSION, G0},     {T_ATTRIBUTES, PA_AGILITY, G0},
    {T_ATTRIBUTES, PA_IMPORTANT_MATCHES, G0}, {T_ATTRIBUTES, PA_INJURY_PRONENESS, G0},
    {T_ATTRIBUTES, PA_VERSATILITY, G0},    {T_ATTRIBUTES, PA_TEAMWORK, OF},
    {T_ATTRIBUTES, PA_WORK_RATE, OF},      {T_ATTRIBUTES, PA_NATURAL_FITNESS, G0},
};

const uint8_t non_player_list_fields[NON_PLAYER_LIST_ENTRIES] = {
    NPA_ATTACKING, NPA_BUSINESS,      NPA_COACHING_TECHNIQUE, NPA_DIRECTNESS,        NPA_DISCIPLINE,
    NPA_FREE_ROLES, NPA_INTERFERENCE, NPA_MARKING,            NPA_OFFSIDE,           NPA_PATIENCE,
    NPA_PRESSING,  NPA_RESOURCES,     NPA_YOUNGSTERS,         NPA_COACHING_GK,       NPA_COACHING,
    NPA_JUDGEMENT, NPA_JUDGING_POTENTIAL, NPA_MAN_HANDLING,   NPA_MOTIVATING,        NPA_PHYSIOTHERAPY,
    NPA_TACTICS,
};

ATTRIBUTE_ENTRY* build_player_attribute_list(const qx3_staff_player* player, const qx3_staff* staff,
                                             ATTRIBUTE_ENTRY* list, uint8_t* attributes_index,
                                             uint8_t* sides_index, uint8_t* second_block_index) {
    if (!list) return list;
    clear_groups(list);
    if (player) {
        qx3_staff_player& p = const_cast<qx3_staff_player&>(*player);
        for (int i = 0; i < PLAYER_LIST_DETERMINATION; ++i) {
            list[i].value = player_field(p, player_list_fields[i]);
            list[i].group = player_list_fields[i].group;
        }
    }
    if (staff) list[PLAYER_LIST_DETERMINATION].value = staff->determination;
    if (attributes_index) *attributes_index = PLAYER_LIST_ATTRIBUTES;
    if (sides_index) *sides_index = PLAYER_LIST_SIDES;
    if (second_block_index) *second_block_index = PLAYER_LIST_SECOND_BLOCK;
    return list;
}

void store_player_attribute_list(qx3_staff_player* player, qx3_staff* staff, const ATTRIBUTE_ENTRY* list) {
    if (!list) return;
    if (player)
        for (int i = 0; i < PLAYER_LIST_DETERMINATION; ++i)
            player_field(*player, player_list_fields[i]) = static_cast<int8_t>(list[i].value & 0xFF);
    if (staff) staff->determination = static_cast<int8_t>(list[PLAYER_LIST_DETERMINATION].value & 0xFF);
}

ATTRIBUTE_ENTRY* build_non_player_attribute_list(const qx3_staff_non_player* non_player, const qx3_staff*,
                                                 ATTRIBUTE_ENTRY* list, uint8_t* relative_index) {
    if (!list) return list;
    clear_groups(list);
    if (non_player)
        for (int i = 0; i < NON_PLAYER_LIST_ENTRIES; ++i) list[i].value = non_player->attributes[non_player_list_fields[i]];
    if (relative_index) *relative_index = NON_PLAYER_LIST_RELATIVE;
    return list;
}

void store_non_player_attribute_list(qx3_staff_non_player* non_player, const qx3_staff*,
                                     const ATTRIBUTE_ENTRY* list) {
    if (!list || !non_player) return;
    for (int i = 0; i < NON_PLAYER_LIST_ENTRIES; ++i)
        non_player->attributes[non_player_list_fields[i]] = static_cast<int8_t>(list[i].value & 0xFF);
}

void rebalance_player_attributes(qx3_staff* staff) {
    if (!staff || !staff->player) return;
    qx3_staff_player& p = *staff->player;
    int8_t* a = p.attributes;
    if (training_manager) training_manager->adjust_training_offsets(staff, 0);
    const int ca = p.current_ability;

    // The physical sum; its largest value, 147, stands for 200.
    const int s1 = static_cast<int>(1.5 * a[PA_PACE]) + static_cast<int>(0.8 * a[PA_LEADERSHIP]) +
                   static_cast<int>(0.5 * a[PA_JUMPING]) + static_cast<int>(1.2 * a[PA_ACCELERATION]) +
                   static_cast<int>(0.8 * a[PA_TEAMWORK]) + static_cast<int>(0.8 * a[PA_TECHNIQUE]) +
                   static_cast<int>(0.75 * std::min(a[PA_LEFT_FOOT], a[PA_RIGHT_FOOT])) + a[PA_WORK_RATE];
    const int d = (ca / 2 - static_cast<int>(s1 * 1.3605442176870748) + 55) / 2;
    if (d < -14) {
        const int y = std::max(d / 15, -2);
        for (int f : {PA_ACCELERATION, PA_PACE, PA_TECHNIQUE, PA_WORK_RATE})
            a[f] = static_cast<int8_t>(a[f] + y < 1 ? 1 : a[f] + y);
    }
    const int pace_product = a[PA_PACE] * a[PA_ACCELERATION] / 2;
    int target = d - 20;
    if (pace_product > ca) target -= std::min(pace_product - ca, 25);
    target = std::clamp(target, -40, 0);

    ATTRIBUTE_ENTRY list[ATTRIBUTE_LIST_SIZE];
    build_player_attribute_list(&p, staff, list, nullptr, nullptr, nullptr);
    ATTRIBUTE_ENTRY* L = list;
    auto in_range = [](int i) { return i != 24 && i != 30; };
    const bool outfield = L[0].value < 15;
    for (int pass = 0; pass < 2; ++pass) {
        bool inlier[ATTRIBUTE_LIST_SIZE] = {};
        int sum = 0, n = 0, top = -1;
        for (int h = 30;; h += 5) {
            sum = 0, n = 0, top = -1;
            for (int i = PLAYER_LIST_RELATIVE_FIRST; i <= PLAYER_LIST_RELATIVE_LAST; ++i) {
                if (!in_range(i)) continue;
                inlier[i] = std::abs(L[i].value) <= h;
                if (inlier[i]) {
                    sum += L[i].value;
                    ++n;
                } else if (top < 0 || L[i].value > L[top].value) {
                    top = i;
                }
            }
            if (n >= 12) break;
        }
        if (top >= 0) inlier[top] = true;
        const int shift = target - sum / n;
        int oc = 0, os = 0;
        for (int i = PLAYER_LIST_RELATIVE_FIRST; i <= PLAYER_LIST_RELATIVE_LAST; ++i) {
            if (!in_range(i) || i == top) continue;
            if (inlier[i]) {
                L[i].value = static_cast<int16_t>(clamp_relative(L[i].value + shift));
            } else if (pass == 0 && L[i].value > 0 && outfield) {
                ++oc;
                os += i == 17 || i == 18 ? 2 * L[i].value : L[i].value;
            } else {
                inlier[i] = true;
            }
            if (outfield && L[i].group == ATTRIBUTE_GROUP_GOALKEEPER) L[i].value = -120;
        }
        if (oc > 1 && os > 85) {
            for (int i = PLAYER_LIST_RELATIVE_FIRST; i <= PLAYER_LIST_RELATIVE_LAST; ++i) {
                if (!in_range(i) || i == top || inlier[i]) continue;
                L[i].value = static_cast<int16_t>(std::max(L[i].value - (os - 85) / oc, 0));
            }
        }
    }
    store_player_attribute_list(&p, staff, list);

    if (p.positions[PP_GOALKEEPER] == 20) {
        // A pure goalkeeper's relative values are centred on their means.
        const int m = (a[PA_HANDLING] + a[PA_REFLEXES]) / 2;
        a[PA_HANDLING] = static_cast<int8_t>(a[PA_HANDLING] - m);
        a[PA_REFLEXES] = static_cast<int8_t>(a[PA_REFLEXES] - m);
        const int m3 = (a[PA_ANTICIPATION] + a[PA_DECISIONS] + a[PA_POSITIONING]) / 3;
        for (int f : {PA_ANTICIPATION, PA_DECISIONS, PA_POSITIONING}) a[f] = static_cast<int8_t>(a[f] - m3);
    }
    if (training_manager) training_manager->adjust_training_offsets(staff, 1);
}

void rebalance_non_player_attributes(qx3_staff* staff) {
    if (!staff || !staff->non_player) return;
    ATTRIBUTE_ENTRY list[ATTRIBUTE_LIST_SIZE];
    build_non_player_attribute_list(staff->non_player, staff, list, nullptr);
    ATTRIBUTE_ENTRY* L = list;
    int end = NON_PLAYER_LIST_RELATIVE;
    while (end < ATTRIBUTE_LIST_SIZE && L[end].value != ATTRIBUTE_LIST_END) ++end;
    const int count = end - NON_PLAYER_LIST_RELATIVE;
    if (count <= 0) return;
    const bool physio = staff->club_job == JOB_PHYSIO || staff->nation_job == JOB_PHYSIO;
    constexpr int PHYSIOTHERAPY_ENTRY = 19;
    for (int pass = 0; pass < 2; ++pass) {
        bool inlier[ATTRIBUTE_LIST_SIZE] = {};
        int sum = 0, n = 0, top = -1;
        for (int h = 40;; h += 10) {
            sum = 0, n = 0, top = -1;
            for (int i = NON_PLAYER_LIST_RELATIVE; i < end; ++i) {
                inlier[i] = std::abs(L[i].value) <= h;
                if (inlier[i]) {
                    sum += L[i].value;
                    ++n;
                } else if (i == PHYSIOTHERAPY_ENTRY && (top < 0 || L[i].value > L[top].value)) {
                    top = i;
                }
            }
            // A list cut short by a damaged value ends once all its entries are in.
            if (n >= 6 || n == count) break;
        }
        if (top >= 0) inlier[top] = true;
        const int shift = -5 - sum / n;
        int oc = 0, os = 0;
        for (int i = NON_PLAYER_LIST_RELATIVE; i < end; ++i) {
            if (i == top) continue;
            if (inlier[i]) {
                L[i].value = static_cast<int16_t>(clamp_relative(L[i].value + shift));
            } else if (pass == 0 && L[i].value > 0) {
                ++oc;
                os += L[i].value;
            } else {
                inlier[i] = true;
            }
        }
        if (physio) {
            for (int i = NON_PLAYER_LIST_RELATIVE; i < end; ++i)
                L[i].value = static_cast<int16_t>(i == PHYSIOTHERAPY_ENTRY ? std::max<int>(L[i].value, 0)
                                                                           : std::min<int>(L[i].value, -80));
        }
        if (oc != 0 && os > 28) {
            for (int i = NON_PLAYER_LIST_RELATIVE; i < end; ++i) {
                if (i == top || inlier[i]) continue;
                L[i].value = static_cast<int16_t>(std::max(L[i].value - (os - 28) / oc, 0));
            }
        }
    }
    store_non_player_attribute_list(staff->non_player, staff, list);
}
