// The quick result: a whole match played minute by minute from seven team
// strengths per side, recomputed every minute from the players on the pitch.
#include "match_frame.h"

#include "Database_staff.h"
#include "db_records.h"
#include "errors.h"
#include "fixture.h"
#include "formation.h"
#include "friendly.h"
#include "match_events.h"
#include "match_pl.h"
#include "utils.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

namespace {

enum { W_DEFENCE, W_MIDFIELD, W_ATTACK, W_KEEPING, W_FOUL, W_HEADING, W_AERIAL };

// Weights by position group (GK, SW, D, DM, M, AM, F), used both to build the
// strengths and to share rating credit.
const float weights[7][7] = {
    {0.16f, 0, 0, 2, 0.1f, 0, 0.16f},
    {1.05f, 0.2f, 0.1f, 0.25f, 0.5f, 0.75f, 0.5f},
    {1.0f, 0.15f, 0.1f, 0.2f, 0.5f, 0.75f, 0.5f},
    {0.85f, 0.255f, 0.235f, 0.15f, 0.5f, 0.75f, 0.5f},
    {0.4f, 0.75f, 0.68f, 0.05f, 0.5f, 0.75f, 0.5f},
    {0.15f, 1.2f, 0.95f, 0.02f, 0.5f, 0.75f, 0.35f},
    {0.05f, 1.02f, 1.5f, 0.02f, 0.5f, 1.5f, 0.2f},
};
// Rating drift per minute by group: loss d, then +5 up to T, else -5 more.
const int drift_loss[7] = {3, 13, 13, 12, 8, 11, 25};
const float drift_limit[7] = {7920, 5940, 5940, 5610, 6270, 6929.9995f, 7590};

enum { G_GK, G_SW, G_D, G_DM, G_M, G_AM, G_F };

// The group index 0-6 of a position word, -1 for none.
int group_of(uint16_t pos) {
    const uint16_t bits[7] = {POS_GK, POS_SW, POS_D, POS_DM, POS_M, POS_AM, POS_F};
    for (int g = 0; g < 7; ++g)
        if (pos & bits[g]) return g;
    return -1;
}

// A strength times a single-precision factor, truncated.
int16_t times(int16_t v, float factor) { return static_cast<int16_t>(static_cast<int>(static_cast<float>(v) * factor)); }
int16_t times_d(int16_t v, double factor) { return static_cast<int16_t>(static_cast<int>(v * factor)); }

bool name_is(const char* name, const char* upper) {
    if (!name) return false;
    for (; *name && *upper; ++name, ++upper)
        if (std::toupper(static_cast<unsigned char>(*name)) != *upper) return false;
    return *name == 0 && *upper == 0;
}

// The league nation factor of the home club's nation, 0 for none.
float nation_factor(const qx3_nation* n) {
    if (!n) return 0;
    for (const char* k : {"GERMANY", "SCOTLAND", "BELGIUM"})
        if (name_is(n->name, k)) return 1.15f;
    if (name_is(n->name, "SWEDEN")) return 1.25f;
    for (const char* k : {"NORWAY", "ENGLAND"})
        if (name_is(n->name, k)) return 1.05f;
    for (const char* k : {"HOLLAND", "DENMARK", "PORTUGAL", "FRANCE"})
        if (name_is(n->name, k)) return 1.1f;
    return 0;
}

bool in_slot(const MATCH_PLAYER* p) { return p && p->slot >= 0 && p->slot <= 10; }

}  // namespace

// What a player's strength values take from his attributes, which stay
// as they are while a quick result plays: the sums before the condition,
// the ability terms of his position group and the band factors, kept in
// their order with the factors of exactly 1 left out (a product by 1 is the
// value itself), so that every value comes out bit for bit as worked out
// afresh.
struct QUICK_STRENGTH_BASE {
    bool ready = false;
    int group = -1;
    // The inputs it was worked out from: his player record and effective
    // attributes (a substitution that moves him refreshes them).
    const qx3_staff_player* player = nullptr;
    float inputs[16] = {};
    int consistency = 0;
    double d0 = 0, c0 = 0, a0 = 0;  // D, C, A up to the condition
    int leadership = 0;              // leadership / 4
    double d_ca = 0, c_ca = 0, a_ca = 0;
    double d_bands[8] = {}, c_bands[9] = {}, a_bands[8] = {};
    int d_count = 0, c_count = 0, a_count = 0;
    double k0 = 0, h0 = 0, r0 = 0;  // K, H, R up to the condition
};

namespace {

// >= 16: hi; 10-15: mid; 6-9: low6; <= 5: low5.
double band(int v, double hi, double mid, double low6, double low5) {
    return v >= 16 ? hi : v >= 10 ? mid : v >= 6 ? low6 : low5;
}

void add_band(double* list, int& count, double factor) {
    if (factor != 1.0) list[count++] = factor;
}

// The effective attributes the sums take, in a fixed order.
void strength_inputs(const MATCH_PLAYER* p, float out[16]) {
    const float in[16] = {p->tackling, p->positioning, p->pace,     p->anticipation, p->vision,   p->passing,
                          p->flair,    p->heading,     p->crossing, p->dribbling,    p->acceleration,
                          p->movement, p->finishing,   p->reflexes, p->handling,     p->jumping};
    std::memcpy(out, in, sizeof in);
}

// Whether the base still stands for the player in position group g.
bool base_holds(const QUICK_STRENGTH_BASE& b, const MATCH_PLAYER* p, int g) {
    if (!b.ready || b.group != g || b.player != p->player) return false;
    float now[16];
    strength_inputs(p, now);
    return std::memcmp(now, b.inputs, sizeof now) == 0;
}

void fill_strength_base(const MATCH_PLAYER* p, int g, QUICK_STRENGTH_BASE& b) {
    b = QUICK_STRENGTH_BASE{};
    b.ready = true;
    b.group = g;
    b.player = p->player;
    strength_inputs(p, b.inputs);
    b.consistency = p->raw(PA_CONSISTENCY);
    const int ca = p->player ? p->player->current_ability : 0;
    const int tackling = p->raw(PA_TACKLING), pace = p->raw(PA_PACE), anticipation = p->raw(PA_ANTICIPATION),
              marking = p->raw(PA_MARKING), stamina = p->raw(PA_STAMINA), work_rate = p->raw(PA_WORK_RATE),
              jumping = p->raw(PA_JUMPING), heading = p->raw(PA_HEADING), acceleration = p->raw(PA_ACCELERATION),
              passing = p->raw(PA_PASSING), vision = p->raw(PA_VISION), one_on_ones = p->raw(PA_ONE_ON_ONES),
              technique = p->raw(PA_TECHNIQUE), dribbling = p->raw(PA_DRIBBLING), movement = p->raw(PA_MOVEMENT),
              teamwork = p->raw(PA_TEAMWORK), long_shots = p->raw(PA_LONG_SHOTS);
    b.d0 = (p->tackling + p->positioning + p->pace + p->anticipation + 50) * 0.5 + 48;
    b.leadership = p->raw(PA_LEADERSHIP) / 4;
    b.d_ca = ca * (g == G_SW || g == G_D ? 0.1 : g == G_DM ? 0.028 : 0.01);
    add_band(b.d_bands, b.d_count, band(marking, 1.05, 1, 0.98, 0.95));
    add_band(b.d_bands, b.d_count, band(stamina, 1.05, 1, 0.95, 0.9));
    add_band(b.d_bands, b.d_count, band(work_rate, 1.02, 1, 0.98, 0.95));
    add_band(b.d_bands, b.d_count, band(tackling, 1.05, 1, 0.98, 0.95));
    add_band(b.d_bands, b.d_count, band(anticipation, 1.05, 1, 0.98, 0.95));
    add_band(b.d_bands, b.d_count, band(jumping, 1.02, 1, 0.98, 0.95));
    add_band(b.d_bands, b.d_count, band(heading, 1.02, 1, 0.98, 0.95));
    {
        const int v = pace + acceleration;
        add_band(b.d_bands, b.d_count, v >= 36 ? 1.02 : v >= 20 ? 1.0 : v >= 10 ? 0.98 : 0.9);
    }

    b.c0 = (p->vision * 2 + p->passing * 2 + p->flair + p->heading + p->crossing * 1.5 + 50) * 0.5;
    b.c_ca = ca * (g == G_F ? 0.1 : g == G_AM ? 0.26 : g == G_M ? 0.21 : g == G_DM ? 0.0125 : 0.01);
    add_band(b.c_bands, b.c_count, work_rate > 15 ? 1.05 : work_rate <= 5 ? 0.92 : 1.0);
    add_band(b.c_bands, b.c_count, stamina > 15 ? 1.02 : stamina <= 5 ? 0.95 : 1.0);
    add_band(b.c_bands, b.c_count, one_on_ones > 15 ? 1.1 : one_on_ones <= 5 ? 0.9 : 1.0);
    add_band(b.c_bands, b.c_count, band(passing, 1.15, 1, 0.92, 0.8));
    add_band(b.c_bands, b.c_count, band(vision, 1.15, 1, 0.92, 0.8));
    const int tpda = technique + pace + dribbling + acceleration;
    add_band(b.c_bands, b.c_count,
             tpda >= 76 ? 1.08 : tpda >= 66 ? 1.05 : tpda >= 51 ? 1.02 : tpda >= 36 ? 1.0 : tpda >= 26 ? 0.98 : 0.92);
    add_band(b.c_bands, b.c_count, anticipation > 15 ? 1.1 : anticipation < 10 ? 0.95 : 1.0);
    add_band(b.c_bands, b.c_count, band(movement, 1.05, 1, 0.98, 0.95));
    add_band(b.c_bands, b.c_count, teamwork > 15 ? 1.02 : teamwork < 10 ? 0.95 : 1.0);

    b.a0 = (p->dribbling + p->acceleration + p->movement * 1.5 + p->finishing * 2 + p->anticipation * 1.5 +
            p->heading + p->pace + 50) * 0.5;
    b.a_ca = ca * (g == G_F ? 0.2 : g == G_AM ? 0.11 : g == G_M ? 0.06 : g == G_DM ? 0.015 : 0.01);
    add_band(b.a_bands, b.a_count, band(work_rate, 1.02, 1, 0.98, 0.95));
    add_band(b.a_bands, b.a_count, band(stamina, 1.02, 1, 0.98, 0.95));
    add_band(b.a_bands, b.a_count, one_on_ones >= 16 ? 1.05 : one_on_ones >= 11 ? 1.02 : one_on_ones <= 5 ? 0.92 : 1.0);
    add_band(b.a_bands, b.a_count, long_shots >= 16 ? 1.04 : long_shots >= 11 ? 1.02 : long_shots <= 5 ? 0.98 : 1.0);
    add_band(b.a_bands, b.a_count,
             tpda >= 76 ? 1.08 : tpda >= 66 ? 1.05 : tpda >= 51 ? 1.02 : tpda >= 25 ? 0.95 : tpda >= 10 ? 0.85 : 0.65);
    add_band(b.a_bands, b.a_count,
             anticipation >= 16 ? 1.08 : anticipation >= 10 ? 1.0 : anticipation >= 6 ? 0.97 : 0.9);
    add_band(b.a_bands, b.a_count, movement >= 16 ? 1.08 : movement >= 11 ? 1.02 : movement <= 5 ? 0.92 : 1.0);
    if (technique > 15) add_band(b.a_bands, b.a_count, 1.05);

    b.k0 = (p->reflexes + p->positioning + p->handling + 50) * 0.5 + 50;
    b.h0 = (p->jumping + p->positioning + p->heading + 50) * 0.5 + 50;
    b.r0 = (p->jumping + p->positioning + p->handling + 50) * 0.5 + 50;
}

}  // namespace

void QX3_MATCH_ENGINE::compute_team_strengths(int side) {
    const int s = side & 1;
    int sums[7] = {};
    defence_strength[s] = midfield_strength[s] = attack_strength[s] = keeping_strength[s] = 0;
    foul_strength[s] = heading_strength[s] = aerial_strength[s] = 0;
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* p = get_player(s, i);
        if (!in_slot(p)) continue;
        if (!p->staff) {
            QX_REPORT();
            return;
        }
        // A player whose slot has none of the position groups takes no part:
        // no fatigue, no draws, no drift.
        const int g = group_of(get_player_slot_position(p));
        if (g < 0) continue;
        // 1.
        p->apply_fatigue(30 - p->stamina, -1);
        // 2. The sums take the effective attributes; the bands that scale
        // them read the player record's ratings (1-20), as do leadership and
        // consistency. While a quick result plays they are worked out once
        // per player, and again whenever what they are made of changes.
        // Outside a quick result (no bases held) it is worked out into a
        // base of its own, made only then: the base is large, and clearing
        // one for every player every minute costs more than the rest.
        std::optional<QUICK_STRENGTH_BASE> local;
        QUICK_STRENGTH_BASE* held = quick_strength_bases ? &quick_strength_bases[s * 20 + i] : &local.emplace();
        QUICK_STRENGTH_BASE& b = *held;
        if (!base_holds(b, p, g)) fill_strength_base(p, g, b);
        const float c = p->condition * 0.01f;
        double D = b.d0 + c - 100 + b.leadership + b.d_ca;
        for (int k = 0; k < b.d_count; ++k) D *= b.d_bands[k];
        if (draw_less(b.consistency, 20)) D *= 0.75;

        double C = b.c0 + c + 57 - 100 + b.c_ca;
        for (int k = 0; k < b.c_count; ++k) C *= b.c_bands[k];
        if (draw_less(b.consistency, 20)) C *= 0.75;

        double A = b.a0 + c + 76 - 100 + b.a_ca;
        for (int k = 0; k < b.a_count; ++k) A *= b.a_bands[k];
        if (draw_less(b.consistency, 20)) A *= 0.75;

        const double K = b.k0 + c - 100;
        const int P = static_cast<int>(((p->frustration * 0.01 + 0.75) * p->aggression_level + 5) * 0.5);
        const double F = (P + p->aggression + 50) * 0.5 + 50 + c - 100;
        const double H = b.h0 + c - 100;
        const double R = b.r0 + c - 100;
        // 3.
        int rating = p->rating - drift_loss[g];
        rating += rating <= drift_limit[g] ? 5 : -5;
        p->rating = static_cast<int16_t>(rating);
        const double values[7] = {D, C, A, K, F, H, R};
        for (int k = 0; k < 7; ++k) sums[k] += static_cast<int>(values[k] * weights[g][k]);
    }
    auto store = [](int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
    defence_strength[s] = store(sums[W_DEFENCE]);
    midfield_strength[s] = store(sums[W_MIDFIELD]);
    attack_strength[s] = store(sums[W_ATTACK]);
    keeping_strength[s] = store(sums[W_KEEPING]);
    foul_strength[s] = store(sums[W_FOUL]);
    heading_strength[s] = store(sums[W_HEADING]);
    aerial_strength[s] = store(sums[W_AERIAL]);

    // The side's own midfield is the base of the league and friendly
    // factors.
    const qx3_club* home = fixture ? fixture->home : nullptr;
    if (fixture && fixture->comp && home && fixture->comp->nation && fixture->comp->nation == home->nation) {
        const float k = nation_factor(home->nation);
        if (k > 0) midfield_strength[s] = times(midfield_strength[s], k);
    }
    midfield_strength[s] = times(midfield_strength[s], 1.05f);
    attack_strength[s] = times(attack_strength[s], 1.02f);
    if (!fixture || !fixture->comp || FRIENDLY::is_friendly_comp(fixture->comp))
        midfield_strength[s] = times(midfield_strength[s], 1.1f);
    if (club_reputation[0] < 2500) {
        midfield_strength[s] = times(midfield_strength[s], 1.04f);
        attack_strength[s] = times(attack_strength[s], 1.15f);
    }
    const int G = club_reputation[0] - club_reputation[1];
    if (s == 0) {
        if (G > 1000) {
            midfield_strength[0] = times_d(midfield_strength[0], 1.02);
            attack_strength[0] = times_d(attack_strength[0], 1.02);
            defence_strength[0] = times_d(defence_strength[0], 1.02);
        } else if (G > -250) {
            midfield_strength[0] = times_d(midfield_strength[0], 1.02);
            attack_strength[0] = times_d(attack_strength[0], 1.01);
            defence_strength[0] = times_d(defence_strength[0], 1.01);
        } else {
            defence_strength[0] = times_d(defence_strength[0], 1.02);
            midfield_strength[0] = times_d(midfield_strength[0], 0.975);
        }
        const bool scored = side_stats[0].goals != 0;
        if (G > 1250) {
            if (!scored) attack_strength[0] = times_d(attack_strength[0], 1.02);
            defence_strength[0] = times_d(defence_strength[0], 1.05);
        } else if (G > 750) {
            if (!scored) attack_strength[0] = times_d(attack_strength[0], 1.02);
            defence_strength[0] = times_d(defence_strength[0], 1.03);
        } else if (G > 250) {
            if (!scored) attack_strength[0] = times_d(attack_strength[0], 1.01);
            defence_strength[0] = times_d(defence_strength[0], 1.02);
        }
    } else if (G < -750 && side_stats[1].goals == 0) {
        attack_strength[1] = times_d(attack_strength[1], 1.02);
        defence_strength[1] = times_d(defence_strength[1], 1.01);
    }
}

namespace {
void credit(QX3_MATCH_ENGINE* e, int side, int delta, int column, bool keepers) {
    const int s = side & 1;
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* p = e->get_player(s, i);
        if (!in_slot(p)) continue;
        const int g = group_of(e->get_player_slot_position(p));
        if (g < 0 || (!keepers && g == G_GK)) continue;
        p->rating = static_cast<int16_t>(p->rating + static_cast<int>(delta * weights[g][column]));
    }
}
}  // namespace

void QX3_MATCH_ENGINE::credit_midfield(int side, int delta) { credit(this, side, delta, W_MIDFIELD, false); }
void QX3_MATCH_ENGINE::credit_defence(int side, int delta) { credit(this, side, delta, W_DEFENCE, true); }
void QX3_MATCH_ENGINE::credit_heading(int side, int delta) { credit(this, side, delta, W_HEADING, false); }
void QX3_MATCH_ENGINE::credit_attack(int side, int delta) { credit(this, side, delta, W_ATTACK, false); }
void QX3_MATCH_ENGINE::credit_aerial(int side, int delta) { credit(this, side, delta, W_AERIAL, true); }
void QX3_MATCH_ENGINE::credit_keeping(int side, int delta) { credit(this, side, delta, W_KEEPING, true); }

double quick_chance_factor(int lead, int aggregate_lead, bool goalless, int minute) {
    // A side well ahead eases off: its lead in this match scales the
    // opponents' defence. When the aggregate lead comes from the first leg
    // and this match's lead is not above one, that scale would shrink the
    // defence to nothing (or below), so the ordinary factors apply instead.
    if (aggregate_lead > 3 && lead > 1) return lead;
    if (goalless) return minute <= 60 ? 0.75 : 0.65;
    return 1.0;
}

void quick_shootout(uint8_t& home, uint8_t& away) {
    get_random(5);
    get_random(5);
    home = static_cast<uint8_t>(get_random(5));
    get_random(5);
    get_random(5);
    away = static_cast<uint8_t>(get_random(5));
    if (home != away) return;
    // The tie is broken with both counts kept within 0..4: at 4-4 the loser
    // drops to 3 rather than the winner reaching 5.
    if (get_random(2) != 0) {
        if (home < 4) ++home;
        else --away;
    } else {
        if (away < 4) ++away;
        else --home;
    }
}

namespace {

// A random player of the side in a slot; null after 120 draws without one.
MATCH_PLAYER* draw_player(QX3_MATCH_ENGINE* e, int side) {
    for (int n = 0; n < 120; ++n) {
        MATCH_PLAYER* p = e->get_player(side, get_random(20));
        if (in_slot(p)) return p;
    }
    return nullptr;
}

MATCH_PLAYER* picked(QX3_MATCH_ENGINE* e, int side, uint8_t place) { return place < 20 ? e->get_player(side, place) : nullptr; }

void queue(QX3_MATCH_ENGINE* e, int16_t id, const MATCH_PLAYER* p, int side) {
    if (!e->event_handler) return;
    e->event_handler->add_event(id, e, p ? static_cast<int8_t>(p->squad_no) : -1, static_cast<int8_t>(side), -1, -1, 0);
}

int16_t clamp_rating(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

}  // namespace

void QX3_MATCH_ENGINE::play_quick_result() {
    QUICK_STRENGTH_BASE bases[40];
    struct BASES_IN_USE {
        QX3_MATCH_ENGINE* engine;
        ~BASES_IN_USE() { engine->quick_strength_bases = nullptr; }
    } in_use{this};
    quick_strength_bases = bases;
    // A switch from step play keeps the clock (in whole minutes here) and the
    // goals so far; a fresh match starts at minute 0.
    // In added time the clock has passed the period's last minute; it is
    // taken back to the minute before the period ends, so that the period's
    // end (the half-time or full-time score and the tie rules) still comes.
    const bool mid_match = clock > 0;
    int start = mid_match ? clock / 11 : 0;
    if (mid_match) {
        const int last = period_end == 495 ? 44 : period_end == 990 ? 89 : period_end == 1155 ? 104 : 119;
        start = std::min(start, last);
    }
    clock = static_cast<int16_t>(start);
    if (!mid_match) period_end = 495;
    bool golden = mid_match && period_end >= 1155 && is_golden_goal();
    const bool two_legs = fixture && fixture->home_first_leg_goals != 255;
    const int16_t rules = fixture ? fixture->comp_value_2 : 0;
    const int e0 = two_legs ? fixture->home_first_leg_goals : 0;
    const int e1 = two_legs ? fixture->away_first_leg_goals : 0;
    bool extra_time = mid_match && period_end >= 1155;
    bool stopped = false;
    bool shootout = false;
    auto goals = [&](int s) { return static_cast<int>(side_stats[s].goals); };
    auto aggregate_level = [&]() { return goals(0) + e0 == goals(1) + e1; };

    for (;;) {
        // 1.
        compute_team_strengths(0);
        compute_team_strengths(1);
        for (int16_t* v : {defence_strength, midfield_strength, attack_strength, keeping_strength}) {
            const int lo = static_cast<int>(v[1] * 0.5), hi = v[1] * 2;
            if (v[0] < lo) v[0] = static_cast<int16_t>(lo);
            if (v[0] > hi) v[0] = static_cast<int16_t>(std::min(hi, 32767));
        }
        // 2.
        const int r = get_random(2);
        for (int a = 0; a < 2 && !stopped; ++a) {
            if (golden_goal) break;
            const int s = r != 0 ? a : 1 - a;
            const int o = 1 - s;
            SIDE_STATS& ss = side_stats[s];
            SIDE_STATS& so = side_stats[o];
            auto duel = [&]() {
                return draw_greater(midfield_strength[s] + defence_strength[s],
                                    defence_strength[o] + midfield_strength[o]);
            };
            // 1. Build-up.
            auto pass = [&]() -> bool {
                ++ss.passes_tried;
                MATCH_PLAYER* p = draw_player(this, s);
                if (!p) return false;
                if (get_random(static_cast<int>((defence_strength[o] + 200) / 19)) < p->passing + 20) {
                    ++ss.passes_completed;
                    p->rating = clamp_rating(p->rating + 40);
                } else {
                    p->rating = clamp_rating(p->rating - 30);
                }
                return true;
            };
            if (!pass() || !pass() || (duel() && !pass())) {
                stopped = true;
                break;
            }
            // 2. Tackle.
            if (duel()) {
                ++ss.tackles_tried;
                MATCH_PLAYER* t = picked(this, s, pick_tackler(s));
                if (!t) {
                    stopped = true;
                    break;
                }
                if (get_random(midfield_strength[o] / 5) < t->tackling + 15) {
                    t->rating = clamp_rating(t->rating + 40);
                    ++ss.tackles_won;
                } else {
                    t->rating = clamp_rating(t->rating - 10);
                }
            }
            // 3. Header.
            if (duel()) {
                ++ss.headers_tried;
                MATCH_PLAYER* h = draw_player(this, s);
                if (!h) {
                    stopped = true;
                    break;
                }
                if (get_random((aerial_strength[o] + 100) / 7) < h->jumping + 15) {
                    ++ss.headers_won;
                    h->rating = clamp_rating(h->rating + 20);
                } else {
                    h->rating = clamp_rating(h->rating - 8);
                }
            }
            // 4. Throw-in.
            if (get_random(10) == 0) ++ss.throw_ins;
            // 5. Offside.
            if (MATCH_PLAYER* q = picked(this, s, pick_offside_player(s))) {
                if (draw_less(static_cast<int>(q->movement + 20), 2)) {
                    q->rating = clamp_rating(q->rating - 15);
                    ++ss.offsides;
                }
            }
            // 6. Fouls and cards.
            bool foul = false, penalty = false, set_piece = false;
            if (draw_greater(foul_strength[o], 1600)) {
                foul = true;
                ++so.fouls;
                bool card = false;
                auto send_off = [&](MATCH_PLAYER* p) {
                    ++p->sendings_off;
                    ++so.red_cards;
                    take_player_off(p, 1);
                    compute_team_strengths(o);
                    queue(this, 8184, p, o);
                };
                if (draw_greater(foul_strength[o], 25000)) {
                    card = true;
                    if (MATCH_PLAYER* p = picked(this, o, pick_card_player(o, 4))) {
                        p->rating = clamp_rating(p->rating - 250);
                        send_off(p);
                    }
                } else if (draw_greater(foul_strength[o], 1700)) {
                    card = true;
                    if (MATCH_PLAYER* p = picked(this, o, pick_card_player(o, 2))) {
                        p->rating = clamp_rating(p->rating - 50);
                        ++p->caution_count;
                        ++so.yellow_cards;
                        if (p->caution_count >= 2) send_off(p);
                    }
                }
                // A side that has lost more than four players forfeits; this
                // is checked after every card.
                if (card && so.red_cards > 4) {
                    so.goals = 0;
                    if (ss.goals < 3) ss.goals = 3;
                    stopped = true;
                    break;
                }
                if (get_random(30) == 0) {
                    penalty = true;
                } else {
                    ++so.free_kicks;
                    set_piece = true;
                }
            } else if (draw_greater(midfield_strength[s], 3000)) {
                ++ss.corners;
                set_piece = true;
            }
            (void)foul;
            // 7. Chance.
            const int L = goals(s) - goals(o);
            const int lead = L + (two_legs ? (s == 0 ? e0 - e1 : e1 - e0) : 0);
            const double f = quick_chance_factor(L, lead, goals(0) + goals(1) == 0, clock);
            const int e = set_piece ? get_random(static_cast<int>(aerial_strength[o] * f * 6.1))
                                    : get_random(static_cast<int>(defence_strength[o] * f * 4.8));
            const int16_t q = static_cast<int16_t>(get_random(midfield_strength[s]) - e);
            if (q > 0) {
                credit_midfield(s, 28);
                if (set_piece) credit_aerial(o, -20);
                else credit_defence(o, -20);
            } else {
                credit_midfield(s, -6);
                if (set_piece) credit_aerial(o, 40);
                else credit_defence(o, 40);
            }
            // 8. Shot.
            if (q > 0 && get_random(goals(0) + goals(1)) <= 3) {
                if (penalty) ++ss.penalties_awarded;
                ++ss.shots;
                const uint8_t assister = pick_passer(s, set_piece ? 1 : 0);
                const int p = set_piece ? get_random(heading_strength[s])
                                        : get_random(attack_strength[s] * (penalty ? 2 : 1));
                if (p + q + 165 > 360 + get_random(370)) {
                    ++ss.shots_on_target;
                    if (set_piece) credit_heading(s, p);
                    else credit_attack(s, p);
                    if (get_random((7 - (penalty ? 3 : 0)) * keeping_strength[o]) < p + 45) {
                        MATCH_PLAYER* scorer = picked(this, s, pick_scorer(s, penalty ? 1 : 0));
                        if (scorer) {
                            ++scorer->goals;
                            scorer->rating = clamp_rating(scorer->rating + 475);
                        }
                        for (int i = 0; i < 20; ++i) {
                            MATCH_PLAYER* k = get_player(o, i);
                            if (in_slot(k) && get_player_slot_position(k) == POS_GK) ++k->goals_conceded;
                        }
                        if (penalty) {
                            queue(this, 8143, scorer, s);
                            ++ss.penalties_scored;
                            if (scorer) {
                                ++scorer->penalties_taken;
                                ++scorer->penalties_scored;
                            }
                        } else {
                            queue(this, 8140, scorer, s);
                            if (set_piece) {
                                const int k = get_random(4);
                                ++ss.set_piece_goals[k <= 1 ? 0 : k == 3 ? 1 : 2];
                            }
                        }
                        if (MATCH_PLAYER* a = picked(this, s, assister)) {
                            ++a->assists;
                            a->rating = clamp_rating(a->rating + 350);
                        }
                        ++so.goals_conceded_mark;
                        ++ss.goals;
                        for (int i = 0; i < 20; ++i) {
                            if (MATCH_PLAYER* x = get_player(s, i); in_slot(x)) x->rating = clamp_rating(x->rating + 75);
                            if (MATCH_PLAYER* y = get_player(o, i); in_slot(y)) y->rating = clamp_rating(y->rating - 67);
                        }
                        if (golden) golden_goal = 1;
                    } else {
                        credit_keeping(o, 225);
                        if (penalty) {
                            MATCH_PLAYER* taker = picked(this, s, pick_scorer(s, 1));
                            queue(this, 8142, taker, s);
                            if (taker) {
                                ++taker->penalties_taken;
                                taker->rating = clamp_rating(taker->rating - 500);
                            }
                        }
                    }
                }
            }
        }
        // 3.
        ++clock;
        const int minute = clock;
        if (stopped) {
            uint8_t* score = minute < 91 ? &fixture->home_goals : &fixture->home_goals_aet;
            uint8_t* score_away = minute < 91 ? &fixture->away_goals : &fixture->away_goals_aet;
            *score = side_stats[0].goals;
            *score_away = side_stats[1].goals;
            const bool level = two_legs ? aggregate_level() : goals(0) == goals(1);
            if (level && (two_legs || (rules & (0x01 | 0x02 | 0x20 | 0x80)))) *score = static_cast<uint8_t>(*score + 1);
            break;
        }
        if (golden_goal) {
            fixture->home_goals_aet = side_stats[0].goals;
            fixture->away_goals_aet = side_stats[1].goals;
            break;
        }
        if (minute == 45) {
            period_end = 990;
            fixture->result_extra[0] = side_stats[0].goals;
            fixture->result_extra[1] = side_stats[1].goals;
        } else if (minute == 90) {
            fixture->home_goals = side_stats[0].goals;
            fixture->away_goals = side_stats[1].goals;
            period_end = 1155;
            const bool level = two_legs ? aggregate_level() : goals(0) == goals(1);
            if (!level) break;
            if (rules & 0x80) {
                golden = true;
                extra_time = true;
            } else if (rules & 0x02) {
                extra_time = true;
            } else {
                if (two_legs && !((rules & 0x04) || goals(1) == e0 || (rules & 0x4000))) break;
                if (rules & (0x01 | 0x20)) shootout = true;
                break;
            }
        } else if (minute == 105) {
            period_end = 1320;
        } else if (minute >= 120) {
            fixture->home_goals_aet = side_stats[0].goals;
            fixture->away_goals_aet = side_stats[1].goals;
            bool level;
            if (two_legs)
                level = aggregate_level() && (!(rules & 0x4000) || goals(1) == e0);
            else
                level = goals(0) == goals(1);
            if (level && (rules & (0x01 | 0x20))) shootout = true;
            break;
        }
        if (minute > 200) break;  // never reached: every branch above ends by minute 120
    }
    if (shootout) {
        uint8_t home = 0, away = 0;
        quick_shootout(home, away);
        side_stats[0].shootout_goals = home;
        side_stats[1].shootout_goals = away;
        fixture->home_shootout = home;
        fixture->away_shootout = away;
    }
    // 4.
    if (two_legs) {
        const bool aet = extra_time || clock > 90;
        fixture->home_first_leg_goals = static_cast<uint8_t>(fixture->home_first_leg_goals +
                                                             (aet ? fixture->home_goals_aet : fixture->home_goals));
        fixture->away_first_leg_goals = static_cast<uint8_t>(fixture->away_first_leg_goals +
                                                             (aet ? fixture->away_goals_aet : fixture->away_goals));
    }
    if (!is_simulated_fixture()) {
        const bool friendly = !fixture->comp || FRIENDLY::is_friendly_comp(fixture->comp);
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 20; ++i) {
                MATCH_PLAYER* p = get_player(s, i);
                if (!in_slot(p) || !p->player) continue;
                int k = p->raw(PA_INJURY_PRONENESS) * 2 + 5;
                if (p->condition < 6750) k += 15;
                else if (p->condition < 8000) k += 5;
                if (!draw_less(k, 400)) {
                    const int severity = get_random(friendly ? 91 : 102);
                    const int roll = get_random(10);
                    const int kind = roll == 0 ? 1 : roll <= 3 ? 3 : roll <= 6 ? 4 : 5;
                    match_step_play.apply_injury(this, kind, severity, p, nullptr);
                }
            }
    }
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 20; ++i) {
            MATCH_PLAYER* p = get_player(s, i);
            if (is_simulated_fixture() && i < 11) {
                const double k = ((p->condition * 0.01 - 40) * 50 - (club_reputation[s] * 1.6 - 6000)) * 0.00002 + 1.0;
                p->rating = static_cast<int16_t>(std::clamp(static_cast<int>(p->rating * k), 3500, 12000));
            }
            p->final_rating = static_cast<uint8_t>(std::clamp(static_cast<int>((p->rating + 6000) * 0.0004 + 1.83), 1, 10));
            p->period_condition = p->condition;
        }
}
