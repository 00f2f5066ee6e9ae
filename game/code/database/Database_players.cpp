#include "Database_players.h"

#include "Database_attributes.h"
#include "Database_name_draws.h"
#include "Database_nationality.h"
#include "Database_staff.h"
#include "errors.h"
#include "game_state.h"
#include "lang_sprintf.h"
#include "transfer_manager.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstdlib>

const int16_t potential_table[21] = {1,   5,   8,   10,  15,  20,  25,  33,  45,  65, 90,
                                     110, 127, 135, 142, 149, 155, 161, 166, 171, 175};

namespace {

constexpr const char* kSource = "Database.cpp";

int r(int32_t n) { return get_random(n); }

bool valid_ability(int v) { return v >= 1 && v <= 200; }
bool valid_rating(int v) { return v >= 1 && v <= 20; }
bool valid_reputation(int v) { return v >= 1 && v <= 10000; }

DATE to_date(const DB_DATE& d) {
    DATE x;
    x.day = d.day;
    x.year = d.year;
    x.leap = d.leap;
    return x;
}

void set_date(DB_DATE& out, const DATE& in) {
    out.day = in.day;
    out.year = in.year;
    out.leap = in.leap;
}

// v - r(10) + r(10), the two draws in that order.
int jitter(int v) {
    v -= r(10);
    return v + r(10);
}

// value - 0.6 x value, worked out in floating point and truncated.
int keep_forty_percent(int value) { return static_cast<int>(value - 0.6 * value); }

bool nation_is(const qx3_nation* nation, int32_t known) { return nation && known >= 0 && nation->id == known; }

// Entries of the player attribute list.
enum : int {
    E_GK, E_SW, E_DEF, E_DM, E_MID, E_AM, E_ATT, E_WB, E_FREE, E_RIGHT, E_LEFT, E_CENTRAL,
    E_LEFT_FOOT = 12, E_RIGHT_FOOT = 13, E_STRENGTH = 36, E_STAMINA = 37, E_LEADERSHIP = 40,
    E_WORK_RATE = 52, E_NATURAL_FITNESS = 53
};

// The scratch lists, kept for the program's run; the entries behind the
// written ones stay empty and end the lists.
ATTRIBUTE_ENTRY player_list[ATTRIBUTE_LIST_SIZE];
ATTRIBUTE_ENTRY model_list[ATTRIBUTE_LIST_SIZE];
ATTRIBUTE_ENTRY non_player_list[ATTRIBUTE_LIST_SIZE];
ATTRIBUTE_ENTRY non_player_model_list[ATTRIBUTE_LIST_SIZE];

bool ended(const ATTRIBUTE_ENTRY* list, int i) { return i >= ATTRIBUTE_LIST_SIZE || list[i].value == ATTRIBUTE_LIST_END; }

// The random position profiles: W = r(182) picks the row; the natural
// positions get 20 and the others 15 + r(6) each, in the order listed.
struct POSITION_PROFILE {
    int16_t last_w;
    int8_t natural[2];
    int8_t good[3];
};
constexpr int8_t NO = -1;
const POSITION_PROFILE position_profiles[] = {
    {0, {E_SW, NO}, {NO, NO, NO}},
    {6, {E_DEF, NO}, {E_SW, NO, NO}},
    {10, {E_DEF, NO}, {E_SW, E_DM, NO}},
    {14, {E_DEF, NO}, {E_SW, E_WB, NO}},
    {15, {E_DEF, NO}, {E_SW, E_DM, E_MID}},
    {16, {E_DEF, NO}, {E_SW, E_WB, E_MID}},
    {36, {E_DEF, NO}, {NO, NO, NO}},
    {48, {E_DEF, NO}, {E_DM, NO, NO}},
    {60, {E_DEF, NO}, {E_WB, NO, NO}},
    {72, {E_DEF, NO}, {E_WB, E_MID, NO}},
    {84, {E_DEF, NO}, {E_DM, E_MID, NO}},
    {85, {E_DEF, NO}, {E_ATT, NO, NO}},
    {100, {E_MID, NO}, {E_DM, NO, NO}},
    {102, {E_MID, NO}, {E_DM, E_AM, NO}},
    {105, {E_MID, NO}, {E_WB, E_AM, NO}},
    {125, {E_MID, NO}, {NO, NO, NO}},
    {139, {E_MID, NO}, {E_AM, NO, NO}},
    {141, {E_MID, NO}, {E_ATT, E_AM, NO}},
    {142, {E_MID, NO}, {E_ATT, NO, NO}},
    {148, {E_MID, E_AM}, {NO, NO, NO}},
    {154, {E_AM, NO}, {E_ATT, NO, NO}},
    {160, {E_ATT, NO}, {E_AM, NO, NO}},
    {181, {E_ATT, NO}, {NO, NO, NO}},
};

void keeper_profile(ATTRIBUTE_ENTRY* L) {
    L[E_GK].value = 20;
    for (int e : {E_SW, E_DEF, E_DM, E_MID, E_AM, E_ATT, E_RIGHT, E_LEFT, E_CENTRAL}) L[e].value = 1;
}

void random_profile(ATTRIBUTE_ENTRY* L, int w) {
    for (const POSITION_PROFILE& row : position_profiles) {
        if (w > row.last_w) continue;
        for (int8_t e : row.natural)
            if (e != NO) L[e].value = 20;
        for (int8_t e : row.good)
            if (e != NO) L[e].value = static_cast<int16_t>(15 + r(6));
        return;
    }
}

// P13: one natural position and the sides.
void settle_positions(ATTRIBUTE_ENTRY* L) {
    if (L[E_GK].value >= 16 && L[E_GK].value <= 19) keeper_profile(L);
    bool settled = false;
    for (int e = E_GK; e <= E_WB && !settled; ++e) settled = L[e].value == 20;
    if (!settled) {
        int best = -1;
        for (int e = E_GK; e <= E_WB; ++e) {
            int v = L[e].value;
            if (v >= 6 && v <= 19 && (best < 0 || v > L[best].value)) best = e;
        }
        if (best >= 0) L[best].value = 20;
        else if (r(20) == 0) keeper_profile(L);
        else random_profile(L, r(182));
    }
    if (L[E_GK].value != 20) {
        if (L[E_SW].value >= 15) {
            L[E_CENTRAL].value = 20;
        } else if (L[E_WB].value >= 15 && L[E_RIGHT].value < 15 && L[E_LEFT].value < 15) {
            if (r(10) >= 3) L[E_RIGHT].value = 20;
            else L[E_LEFT].value = 20;
        }
        // Each pass gives the centre a fair chance, so this ends at once in
        // practice; the bound only guards the loop.
        for (int pass = 0; L[E_RIGHT].value < 20 && L[E_LEFT].value < 20 && L[E_CENTRAL].value < 20; ++pass) {
            if (pass >= 10000) {
                L[E_CENTRAL].value = 20;
                break;
            }
            if (r(11) < 4 || r(L[E_CENTRAL].value) > 5) L[E_CENTRAL].value = 20;
            if (r(11) > 8 || r(L[E_LEFT].value) > 5) L[E_LEFT].value = 20;
            if (r(11) < 4 || r(L[E_RIGHT].value) > 5) L[E_RIGHT].value = 20;
        }
    }
    const int am = L[E_AM].value, mid = L[E_MID].value;
    int u = am >= 15 && mid < 15 && L[E_CENTRAL].value < 15 ? am : mid;
    L[E_MID].value = static_cast<int16_t>(std::max(u, am / 2));
    L[E_DEF].value = static_cast<int16_t>(std::max<int>(L[E_DEF].value, L[E_SW].value / 2));
    if (L[E_ATT].value >= 15 && L[E_CENTRAL].value < 15) {
        int y = 10 + r(11);
        L[E_AM].value = static_cast<int16_t>(std::max(static_cast<int>(L[E_AM].value), 14 + r(7)));
        L[E_MID].value = static_cast<int16_t>(std::max(static_cast<int>(L[E_MID].value), y));
    }
}

int weak_foot() {
    int inner = r(20);
    return 1 + r(inner);
}

// P14: one strong foot.
void settle_feet(ATTRIBUTE_ENTRY* L) {
    int16_t& left = L[E_LEFT_FOOT].value;
    int16_t& right = L[E_RIGHT_FOOT].value;
    if (left != 20 && right != 20) {
        if (valid_rating(left) && valid_rating(right)) {
            if (right > left) right = 20;
            else left = 20;
        } else if (valid_rating(left)) {
            right = 20;
        } else if (valid_rating(right)) {
            left = 20;
        } else if (L[E_LEFT].value > L[E_RIGHT].value) {
            left = 20;
            right = static_cast<int16_t>(weak_foot());
        } else {
            right = 20;
            left = static_cast<int16_t>(weak_foot());
        }
    }
    if (!valid_rating(right)) right = static_cast<int16_t>(weak_foot());
    if (!valid_rating(left)) left = static_cast<int16_t>(weak_foot());
    if (left != 20 && right != 20) {
        if (r(4) != 0) right = 20;
        else left = 20;
    }
}

// P15: the best of 250 drawn staff with player data as a model; -1 none.
int32_t find_player_model(const ATTRIBUTE_ENTRY* L, int ca) {
    const DATABASE& d = database;
    int32_t best = -1;
    double best_score = 0;
    for (int t = 0; t < 250; ++t) {
        int32_t k = r(d.staff_count);
        const qx3_staff& c = d.staff[k];
        if (!c.player || !valid_ability(c.player->current_ability)) continue;
        const ATTRIBUTE_ENTRY* M = build_player_attribute_list(c.player, &c, model_list, nullptr, nullptr, nullptr);
        double s = 2.5 * std::abs(ca - c.player->current_ability);
        if (L[E_GK].value == 20 && M[E_GK].value == 20) {
            s = 0;
        } else {
            for (int i = 0; !ended(L, i); ++i) {
                if (!valid_rating(M[i].value)) {
                    s += 100;
                } else if (valid_rating(L[i].value)) {
                    int diff = std::abs(L[i].value - M[i].value);
                    s += i == 0 ? 1000.0 * diff : i < 12 ? 25.0 * diff : 16.0 * diff;
                }
            }
        }
        if (best < 0 || s < best_score) {
            best = k;
            best_score = s;
        }
    }
    return best;
}

// P15-P16: the attributes left open.
void fill_attributes(ATTRIBUTE_ENTRY* L, int ca, int age) {
    bool complete = true;
    for (int i = PLAYER_LIST_ATTRIBUTES; !ended(L, i) && complete; ++i) complete = valid_rating(L[i].value);
    if (complete) return;
    const bool keeper = L[E_GK].value >= 15;
    auto off_group = [&](int i) {
        return (keeper && L[i].group == ATTRIBUTE_GROUP_OUTFIELD) || (!keeper && L[i].group == ATTRIBUTE_GROUP_GOALKEEPER);
    };
    const DATABASE& d = database;
    int32_t model = find_player_model(L, ca);
    if (model < 0) {
        for (int i = PLAYER_LIST_ATTRIBUTES; !ended(L, i); ++i) {
            if (valid_rating(L[i].value)) continue;
            int v = r(7) + ca / 10 - 3;
            if (v < 1) v = 1 + r(8);
            else if (v > 20) v = 20;
            if (off_group(i)) v = 1 + r(5);
            L[i].value = static_cast<int16_t>(v);
        }
        return;
    }
    const qx3_staff& m = d.staff[model];
    const ATTRIBUTE_ENTRY* T = build_player_attribute_list(m.player, &m, model_list, nullptr, nullptr, nullptr);
    const int tc = valid_ability(m.player->current_ability) ? m.player->current_ability : ca;
    for (int i = PLAYER_LIST_ATTRIBUTES; !ended(L, i); ++i) {
        if (valid_rating(L[i].value)) {
            if (off_group(i)) L[i].value = static_cast<int16_t>(std::max(L[i].value - 10, 1));
            continue;
        }
        int v;
        if (valid_rating(T[i].value)) {
            if (i < PLAYER_LIST_SECOND_BLOCK) {
                v = T[i].value + (ca - tc) / 10;
            } else {
                v = T[i].value;
                if (v <= 5) v += r(5);
                else if (v >= 15) v -= r(4);
            }
            v += r(6) - 3;
        } else {
            v = r(11) + ca / 10 - 5;
        }
        if (v < 1) v = 1 + r(8);
        else if (v > 20) v = 20;
        if ((i == E_STRENGTH || i == E_STAMINA || i == E_LEADERSHIP) && age < 22 && v > 15) v -= r(5);
        if ((i == E_WORK_RATE || i == E_NATURAL_FITNESS) && v < 12) v += r(13 - v);
        if (off_group(i)) v = 1 + r(10);
        L[i].value = static_cast<int16_t>(v);
    }
}

// P1-P17 on the staff member's player record.
void initialise_player(qx3_staff& s, const DATE& today) {
    qx3_staff_player& p = *s.player;
    const qx3_club* club = s.club_contracted;
    const bool has_club = club != nullptr;
    // P1
    int q = p.potential_ability;
    if (r(2000) == 0) q = -2;
    else if (r(750) == 0) q = -1;
    else if (r(100) == 0) q = 0;
    p.morale = 10;
    // P2: the club and nation figures on the 0-20 scale; the stored club
    // reputation (0-10000) for the terms of P8 and P9.
    int N = s.nation ? s.nation->reputation / 500 : 0;
    if (N == 0) N = 1 + r(10);
    int C;
    if (!has_club) C = 1 + r(2);
    else {
        C = club->reputation / 500;
        if (C == 0) C = 1 + r(4);
    }
    const int stored_club = has_club ? club->reputation : 0;
    const int m = std::min(10 * ((3 * C + N) / 4), 80);
    const int ca_given = p.current_ability;
    // P3
    int cr = p.current_reputation;
    if (!valid_ability(cr)) {
        const bool home_here = has_club && club->nation == s.nation;
        if (valid_ability(p.home_reputation) && home_here) cr = jitter(p.home_reputation);
        else if (valid_ability(p.world_reputation))
            cr = p.world_reputation >= 180 ? 170 + r(10) : p.world_reputation + 20 - r(10);
        else if (q == -1 && ca_given > 100) cr = 60 + r(40);
        else if (valid_ability(ca_given)) cr = ca_given > 75 ? ca_given - r(50) : 1 + r(25);
        else cr = std::min(1 + r(m), 25);
        if (!has_club) cr = keep_forty_percent(cr);
        cr = std::clamp(cr, 1, 200);
    }
    // P4
    int hr = p.home_reputation;
    if (!valid_ability(hr)) {
        if (cr < 10) hr = 1 + r(5);
        else if (cr > 190) hr = 185 + r(10);
        else hr = jitter(cr);
        if (!has_club) hr = keep_forty_percent(hr);
        hr = std::clamp(hr, 1, 200);
    }
    // P5
    int wr = p.world_reputation;
    if (!valid_ability(wr)) {
        wr = hr > 100 ? static_cast<int>(0.25 * hr) : 1 + r(3);
        if (!has_club) wr = keep_forty_percent(wr);
        wr = std::clamp(wr, 1, 200);
    }
    // P6
    if (!has_club || club->nation == s.nation) hr = cr;
    // P7
    int a = get_staff_age(&s, today);
    if (a < 14 || a > 50) {
        int year = s.year_of_birth > 1900 ? s.year_of_birth : s.non_player ? 1967 : 1980;
        int month = r(11);
        int day = 1 + r(27);
        DATE born;
        born.set_day_month_year(day, month, year);
        set_date(s.date_of_birth, born);
        a = get_staff_age(&s, today);
    }
    s.year_of_birth = static_cast<int16_t>(a);
    // P8
    int ca = p.current_ability;
    int K;
    auto finish_potential = [&](int k) { return std::clamp(std::max(k, ca), 10, 200); };
    if (q == -2) {
        K = 160 + r(41);
        if (r(20) == 0) K -= r(50);
        else if (K > 170 + r(10)) K -= r(K - 170);
        K = finish_potential(K);
    } else if (q == -1 || (q > 140 && a < r(30) && ca < 170 && r(10010 - stored_club) == 0)) {
        K = 120 + r(81);
        if (r(20) == 0) K -= r(50);
        else if (K > 170) K -= r(K - 170);
        K = finish_potential(K);
    } else if (valid_ability(q) && (a >= 25 || r(25) != 0)) {
        K = q;
    } else {
        int i;
        if (r(100) == 0) i = r(21);
        else if (r(2) == 0) i = 6 + r(6);
        else if (r(2000) == 0) i = 1 + r(20);
        else i = 4 + r(7);
        if (i < 1 || i > 20) i = 3 + r(10);
        K = potential_table[i] + r(60) - 30;
        K = finish_potential(K);
    }
    // P9
    if (!valid_ability(ca)) {
        int peak = 20 + r(10);
        int x = std::max(r(K), 5);
        int O = r((K / 4) * x / 200);
        int Q = (10000 - stored_club) / 200;
        int U = O + 2 * Q + 3;
        int W = std::max(std::abs(peak - a), 3);
        ca = std::clamp(K - U * W / 5, 1, 200);
        if (ca == 1 && r(10) != 0) ca = 1 + r(K / 5);
    }
    // P10
    if (!has_club) ca = std::clamp(ca - r(10) * ca / 10, 1, 200);
    // P11
    if (ca > K) {
        ca = K - r(40);
        if (ca < 1) ca = 1 + r(5);
    }
    // P12
    p.current_ability = static_cast<int16_t>(ca);
    p.potential_ability = static_cast<int16_t>(K);
    p.current_reputation = static_cast<int16_t>(cr * 50);
    p.home_reputation = static_cast<int16_t>(hr * 50);
    p.world_reputation = static_cast<int16_t>(wr * 50);
    if (STAFF_STATE* state = get_staff_state(s.id)) set_match_credit(*state, -100);
    // P13-P17
    ATTRIBUTE_ENTRY* L = build_player_attribute_list(&p, &s, player_list, nullptr, nullptr, nullptr);
    settle_positions(L);
    settle_feet(L);
    fill_attributes(L, ca, a);
    store_player_attribute_list(&p, &s, L);
    if (p.positions[PP_GOALKEEPER] == 20 && p.attributes[PA_JUMPING] < 8)
        p.attributes[PA_JUMPING] = static_cast<int8_t>(5 + r(6));
}

// N5: the best of 250 drawn staff with non-player data as a model; -1 none.
int32_t find_non_player_model(const ATTRIBUTE_ENTRY* L, int ca) {
    const DATABASE& d = database;
    int32_t best = -1;
    double best_score = 0;
    for (int t = 0; t < 250; ++t) {
        int32_t k = r(d.staff_count);
        const qx3_staff& c = d.staff[k];
        if (!c.non_player || !valid_ability(c.non_player->current_ability)) continue;
        const ATTRIBUTE_ENTRY* M = build_non_player_attribute_list(c.non_player, &c, non_player_model_list, nullptr);
        double s = 2.5 * std::abs(ca - c.non_player->current_ability);
        for (int i = 0; i < NON_PLAYER_LIST_ENTRIES; ++i) {
            if (!valid_rating(M[i].value)) s += 100;
            else if (valid_rating(L[i].value)) s += 16.0 * std::abs(L[i].value - M[i].value);
        }
        if (best < 0 || s < best_score) {
            best = k;
            best_score = s;
        }
    }
    return best;
}

// N1-N9 on the staff member's non-player record.
void initialise_non_player(qx3_staff& s) {
    qx3_staff_non_player& D = *s.non_player;
    const qx3_club* club = s.club_contracted;
    const qx3_club* side = s.nation_contracted;
    int8_t* at = D.attributes;
    // N1
    int cur = D.current_reputation * 50, home = D.home_reputation * 50, world = D.world_reputation * 50;
    if (!valid_reputation(cur)) {
        if (valid_reputation(home)) cur = home;
        else if (valid_reputation(world)) cur = world;
        else if (club) cur = club->reputation;
        else if (side) cur = static_cast<int>(1.2 * side->reputation);
        else cur = 1;
        cur = std::clamp(cur, 1, 10000);
    }
    // N2
    if (!valid_reputation(home)) home = cur;
    if (!valid_reputation(world)) world = std::clamp(static_cast<int>(0.5 * cur), 1, 10000);
    if (!club || club->nation == s.nation) home = cur;
    D.current_reputation = static_cast<int16_t>(cur);
    D.home_reputation = static_cast<int16_t>(home);
    D.world_reputation = static_cast<int16_t>(world);
    // N3
    if (!valid_ability(D.current_ability)) {
        if (club) D.current_ability = static_cast<int16_t>(club->reputation / 50);
        else if (side) D.current_ability = static_cast<int16_t>(side->reputation / 50);
        else D.current_ability = static_cast<int16_t>(1 + r(100));
    }
    if (!valid_ability(D.potential_ability))
        D.potential_ability = static_cast<int16_t>(std::max<int>(1 + r(200), D.current_ability));
    // N4
    if (at[NPA_DIRECTNESS] == 0 && s.nation) {
        using namespace well_known;
        const qx3_nation* n = s.nation;
        int v;
        if (nation_is(n, REPUBLIC_OF_IRELAND) || nation_is(n, ENGLAND) || nation_is(n, SCOTLAND) ||
            nation_is(n, NORTHERN_IRELAND) || nation_is(n, WALES) || nation_is(n, NORWAY)) {
            v = 13 - r(14);
            v += r(8);
        } else {
            v = 5 - r(5);
            v += r(7);
        }
        at[NPA_DIRECTNESS] = static_cast<int8_t>(v);
    }
    // N5
    ATTRIBUTE_ENTRY* L = build_non_player_attribute_list(&D, &s, non_player_list, nullptr);
    bool complete = true;
    for (int i = 0; i < NON_PLAYER_LIST_ENTRIES && complete; ++i) complete = valid_rating(L[i].value);
    if (!complete) {
        const int ca = D.current_ability;
        int32_t model = find_non_player_model(L, ca);
        const ATTRIBUTE_ENTRY* T = nullptr;
        int c = 0, tc = 0;
        if (model >= 0) {
            const qx3_staff& m = database.staff[model];
            T = build_non_player_attribute_list(m.non_player, &m, non_player_model_list, nullptr);
            c = valid_ability(ca) ? ca : 1 + r(100);
            tc = valid_ability(m.non_player->current_ability) ? m.non_player->current_ability : c;
        }
        for (int i = 0; i < NON_PLAYER_LIST_ENTRIES; ++i) {
            if (valid_rating(L[i].value)) continue;
            int v;
            if (T && valid_rating(T[i].value)) v = T[i].value + (c - tc) / 10 + r(6) - 3;
            else if (T) v = r(6) + ca / 10 - 3;
            else v = r(7) + ca / 10 - 3;
            if (v < 1) v = 1 + r(8);
            else if (v > 20) v = 20;
            L[i].value = static_cast<int16_t>(v);
        }
        store_non_player_attribute_list(&D, &s, L);
    }
    // N6: each shaping rule holds with probability 99 in 100.
    auto likely = [] { return r(100) != 0; };
    auto set_to = [&](int field, int value) {
        if (likely()) at[field] = static_cast<int8_t>(value);
    };
    auto below = [&](int field, int limit, int base, int range) {
        if (likely() && at[field] < limit) at[field] = static_cast<int8_t>(base + r(range));
    };
    auto above = [&](int field, int limit, int base, int range) {
        if (likely() && at[field] > limit) at[field] = static_cast<int8_t>(base + r(range));
    };
    switch (s.club_job) {
        case JOB_SCOUT:
            set_to(NPA_BUSINESS, 1);
            set_to(NPA_PHYSIOTHERAPY, 1);
            below(NPA_JUDGEMENT, 5, 4, 5);
            below(NPA_JUDGING_POTENTIAL, 4, 3, 5);
            above(NPA_COACHING, 8, 1, 8);
            above(NPA_COACHING_GK, 8, 1, 8);
            above(NPA_COACHING_TECHNIQUE, 5, 1, 5);
            above(NPA_DIRECTNESS, 5, 1, 5);
            above(NPA_MARKING, 5, 1, 5);
            break;
        case JOB_COACH:
            set_to(NPA_BUSINESS, 1);
            set_to(NPA_PHYSIOTHERAPY, 1);
            break;
        case JOB_PHYSIO:
            set_to(NPA_BUSINESS, 1);
            below(NPA_PHYSIOTHERAPY, 5, 4, 10);
            for (int field : {NPA_COACHING, NPA_COACHING_GK, NPA_COACHING_TECHNIQUE, NPA_DIRECTNESS, NPA_JUDGEMENT,
                              NPA_JUDGING_POTENTIAL, NPA_MARKING})
                above(field, 5, 1, 5);
            break;
        default: break;
    }
    // N7
    static const struct {
        const char* name;
        int8_t formation;
    } named[] = {{"Rupert Drummond", 3},  {"Clement Ransley", 3}, {"Sid Garrahy", 3},      {"Lucien Lamarque", 3},
                 {"Joop Tuinman", 3},     {"Edwin Whitcombe", 2}, {"Percy Lovibond", 2},   {"Desmond Thurlby", 2},
                 {"Horace Baxendale", 2}, {"Lenny Baxendale", 2}, {"Dudley Pearmain", 6}};
    bool found = false;
    for (const auto& entry : named) {
        if (!staff_name_is(&s, entry.name)) continue;
        D.preferred_formation = entry.formation;
        if (entry.name == named[0].name) {
            at[NPA_DIRECTNESS] = 7;
            at[NPA_ATTACKING] = 17;
        }
        found = true;
        break;
    }
    if (!found && (D.preferred_formation == 0 || D.preferred_formation > 9)) {
        int w = r(26);
        D.preferred_formation = static_cast<int8_t>(w == 0 ? 0 : w <= 2 ? 1 : w <= 8 ? 2 : w <= 14 ? 3 : w <= 16 ? 4
                                                   : w <= 19 ? 5 : w <= 22 ? 6 : w <= 24 ? 7 : 8);
    }
    // N8
    for (auto& link : D.preferred_players) link = nullptr;
    // N9
    if (s.club_job == 0 && s.nation_job == 0) {
        if (s.player) s.club_job = JOB_PLAYER;
        else if (at[NPA_TACTICS] > 10 && at[NPA_MOTIVATING] > 10) s.club_job = JOB_MANAGER;
        else if (at[NPA_COACHING] > 6 || at[NPA_COACHING_GK] > 6) s.club_job = JOB_COACH;
        else if (at[NPA_PHYSIOTHERAPY] > 10) s.club_job = JOB_PHYSIO;
        else s.club_job = JOB_SCOUT;
    }
}

// Steps 4-17 for one staff record.
void initialise_staff(qx3_staff& s, const DATE& today, const DATE& join_limit) {
    DATABASE& d = database;
    // 4-5
    if (is_name_to_draw(s.common_name)) {
        int32_t c = get_empty_common_name();
        s.common_name = c >= 0 ? d.common_names + c : nullptr;
    }
    if (is_name_to_draw(s.first_name)) s.first_name = get_random_first_name(s.nation);
    if (is_name_to_draw(s.second_name)) s.second_name = get_random_second_name(s.nation);
    // 6
    DB_DATE& joined = s.club_date_joined;
    const qx3_club* club = s.club_contracted;
    if (joined.year < 1970) {
        if (club) set_date(joined, DATE::from_day_of_year(0, 1996));
        else set_date(joined, today);
    } else if (joined.day == 1 && joined.year == 1996 && club && club->nation && club->nation->continent &&
               well_known::EUROPE >= 0 && club->nation->continent->id == well_known::EUROPE &&
               !staff_counts_as_eu_national(&s, club->nation)) {
        int year = today.year - r(2) - 1;
        set_date(joined, DATE::from_day_of_year(1, static_cast<uint16_t>(year)));
    }
    if (s.club_contracted && !s.club_contracted->nation) s.club_contracted = nullptr;
    if (to_date(joined) > join_limit) set_date(joined, join_limit);
    // 7
    for (DB_DATE* expires : {&s.club_contract_expires, &s.nation_contract_expires})
        if (expires->year < 1999 || expires->year > 2010) set_date(*expires, DATE::from_day_of_year(31, 1900));
}

void personality(qx3_staff& s) {
    int8_t* bytes[8] = {&s.adaptability, &s.ambition, &s.determination, &s.loyalty,
                        &s.pressure,     &s.professionalism, &s.sportsmanship, &s.temperament};
    for (int k = 0; k < 8; ++k) {
        int8_t& b = *bytes[k];
        if (valid_rating(b)) continue;
        const bool temperament = k == 7;
        if (b == -1) {
            b = static_cast<int8_t>(temperament ? 10 + r(11) : 5 + r(16));
            continue;
        }
        int x, y;
        if (temperament) {
            x = 5 + r(11);
            y = 5 + r(11);
        } else {
            x = 1 + r(20);
            y = 1 + r(20);
        }
        const bool smaller = k == 0 || k == 3 || k == 6;
        b = static_cast<int8_t>(smaller ? std::min(x, y) : (x + y) / 2);
    }
    if (!s.nation) return;
    int sp = s.sportsmanship, t = s.temperament;
    switch (s.nation->actual_region) {
        case 4:
        case 12:
            sp -= r(15);
            t -= r(15);
            sp += r(8);
            t += r(8);
            sp -= r(5);
            t -= r(5);
            break;
        case 11:
            sp += r(8);
            t += r(8);
            sp -= r(5);
            t -= r(5);
            break;
        case 13:
            sp -= r(5);
            t -= r(5);
            break;
        case 6:
        case 8: sp -= r(10); break;
        default: break;
    }
    s.sportsmanship = static_cast<int8_t>(std::clamp(sp, 1, 20));
    s.temperament = static_cast<int8_t>(std::clamp(t, 1, 20));
}

void show_progress(int p) {
    if (!database_hooks.show_progress) return;
    char text[200];
    lang_sprintf(text, "Player Initialisation");
    database_hooks.show_progress(text, p, 100);
}

// Entries first to last of a list in relative form: clamp(10 v - CA, -200..200) / 2.
void make_relative(ATTRIBUTE_ENTRY* L, int first, int last, int ca) {
    for (int i = first; i <= last; ++i) L[i].value = static_cast<int16_t>(std::clamp(10 * L[i].value - ca, -200, 200) / 2);
}

}  // namespace

void initialise_players(const DATE& today) {
    DATABASE& d = database;
    if (!d.staff || d.staff_count <= 0) report_fatal(kSource, 8462);
    const int32_t step = d.staff_count / 100;
    show_progress(0);
    int32_t c = 0;
    int p = 0;
    const DATE join_limit = game_start_date.subtract_weeks(5);
    for (int32_t k = 0; k < d.staff_count; ++k) {
        qx3_staff& s = d.staff[k];
        initialise_staff(s, today, join_limit);
        // 8
        if (c < step) {
            ++c;
        } else {
            c = 0;
            show_progress(++p);
        }
        // 9-11
        personality(s);
        if (STAFF_STATE* state = get_staff_state(s.id)) state->interest_flags &= static_cast<uint8_t>(~INTEREST_CLUBS_MASK);
        // 12
        if (!s.nation) {
            if (s.nation_contracted && s.nation_contracted->nation) s.nation = s.nation_contracted->nation;
            else if (s.club_contracted && s.club_contracted->nation) s.nation = s.club_contracted->nation;
            else if (d.nation_count > 0) s.nation = d.nations + r(d.nation_count);
        }
        // 13-16
        if (s.player) {
            initialise_player(s, today);
        } else {
            int age = get_staff_age(&s, today);
            if (age < 29 || age > 75) {
                int year = s.year_of_birth >= 1901 && s.year_of_birth <= 1966 ? s.year_of_birth : 1940 + r(26);
                int month = r(11);
                int day = 1 + r(27);
                DATE born;
                born.set_day_month_year(day, month, year);
                set_date(s.date_of_birth, born);
            }
            s.year_of_birth = get_staff_age(&s, today);
        }
        if (s.non_player) initialise_non_player(s);
        s.year_of_birth = get_staff_age(&s, today);
    }
    // 18: technical and mental attributes relative to the ability.
    for (int32_t k = 0; k < d.staff_count; ++k) {
        qx3_staff& s = d.staff[k];
        if (s.player) {
            ATTRIBUTE_ENTRY* L = build_player_attribute_list(s.player, &s, player_list, nullptr, nullptr, nullptr);
            make_relative(L, PLAYER_LIST_RELATIVE_FIRST, PLAYER_LIST_RELATIVE_LAST, s.player->current_ability);
            store_player_attribute_list(s.player, &s, L);
            rebalance_player_attributes(&s);
        }
        if (s.non_player) {
            ATTRIBUTE_ENTRY* L = build_non_player_attribute_list(s.non_player, &s, non_player_list, nullptr);
            make_relative(L, NON_PLAYER_LIST_RELATIVE, NON_PLAYER_LIST_ENTRIES - 1, s.non_player->current_ability);
            store_non_player_attribute_list(s.non_player, &s, L);
            rebalance_non_player_attributes(&s);
        }
    }
    // The records end as every load of the saved game repairs them (staff
    // that the B-team merge left without a club, say), so that a saved new
    // game reads back as it was saved.
    d.repair_staff(false);
}
