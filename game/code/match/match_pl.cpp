// The match player: set-up, effective attributes, position fit and action
// scores, possession, rolls, condition, rating, morale, zones and sight.
#include "match_pl.h"

#include "Database.h"
#include "Database_attributes.h"
#include "Database_clubs.h"
#include "Database_preferences.h"
#include "Database_ratings.h"
#include "Database_staff.h"
#include "comp.h"
#include "comp_util.h"
#include "contract_manager.h"
#include "db_records.h"
#include "errors.h"
#include "fix_man.h"
#include "formation.h"
#include "game_state.h"
#include "human_manager.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_man.h"
#include "match_services.h"
#include "tactics.h"
#include "utils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// A coaching rating 1-20 of the manager's non-player record (1 without one).
int coaching_rating(const qx3_staff_non_player* np, int index) {
    return np ? get_non_player_rating(np, np->attributes[index]) : 1;
}

constexpr float F02 = 0.2f;  // the single-precision 0.2 of the formulas

int trunc_int(double x) { return trunc_saturated(x); }

int16_t to_int16(double x) { return static_cast<int16_t>(trunc_int(x)); }

uint16_t role_bits(uint16_t p) { return p & (POS_GK | POS_SW | POS_D | POS_DM | POS_M | POS_AM | POS_F); }
bool wide_lane(uint16_t p) { return (p & (POS_L | POS_R)) != 0; }

qx3_club* opposing_club(const MATCH_PLAYER& p) {
    if (!p.engine || !p.engine->fixture) return nullptr;
    return p.side == 0 ? p.engine->fixture->away : p.engine->fixture->home;
}

qx3_staff* side_manager(const QX3_MATCH_ENGINE* e, int side) {
    if (!e || side < 0 || side > 1) return nullptr;
    if (e->match_man[side] && e->match_man[side]->manager) return e->match_man[side]->manager;
    return nullptr;
}

bool home_first_team(const QX3_MATCH_ENGINE* e) { return e && e->fixture && e->fixture->home_first_team; }

// The staff member's contract with the club (or its B-team partner), or null.
STAFF_CONTRACT* contract_with(const qx3_staff* staff, const qx3_club* club) {
    return contract_manager ? contract_manager->get_contract_with_club(staff, club) : nullptr;
}

// High nibble of the contract status byte.
int squad_status(const STAFF_CONTRACT& c) { return c.status >> 4; }

// The club is no longer in the fixture's competition; a competition that
// does not run this game takes nobody out.
bool has_dropped_out(const qx3_club_comp* record, const qx3_club* club) {
    COMP* comp = record ? get_comp(record->id) : nullptr;
    return comp && !comp->is_club_still_competing(club);
}

bool side_is_human(const MATCH_PLAYER& p) {
    return p.club && is_team_human_controlled(p.club, 0, 1, nullptr, 0);
}

// The stored days-since-joined of a staff member at his club.
int32_t days_at_club(const qx3_staff* s) {
    if (!s) return 0;
    DATE joined = DATE::from_day_of_year(s->club_date_joined.day, s->club_date_joined.year);
    return current_date.days_since(joined);
}

qx3_staff_player blank_player;

}  // namespace

uint16_t MATCH_PLAYER::get_slot_position() const { return engine ? engine->get_player_slot_position(this) : 0; }

namespace {
// Whether the player record keeps an attribute relative to the current
// ability: the attribute list's relative entries.
bool stored_relative(int attribute) {
    for (int i = PLAYER_LIST_RELATIVE_FIRST; i <= PLAYER_LIST_RELATIVE_LAST; ++i)
        if (player_list_fields[i].table == 2 && player_list_fields[i].index == attribute) return true;
    return false;
}
}  // namespace

int MATCH_PLAYER::record_rating(int attribute) const {
    if (!player || attribute < 0 || attribute >= PA_COUNT) return 1;
    const int8_t value = player->attributes[attribute];
    return stored_relative(attribute) ? get_player_rating(player, value) : value;
}

// ---------------------------------------------------------------- set-up

void MATCH_PLAYER::setup(QX3_MATCH_ENGINE* e, qx3_staff* s, int side_, int squad_no_, int sheet_slot_) {
    engine = e;
    staff = s;
    squad_no = static_cast<uint8_t>(squad_no_);
    sheet_slot = static_cast<int8_t>(sheet_slot_);
    FIXTURE* fixture = e ? e->fixture : nullptr;
    side = static_cast<uint8_t>(side_);
    const bool generated = is_generated_staff(s);

    // 2. The player's data; a non-player stands in with a random player's.
    player = s ? s->player : nullptr;
    if (!player) {
        qx3_club* own = fixture ? (side_ == 0 ? fixture->home : fixture->away) : nullptr;
        char text[512];
        std::snprintf(text, sizeof text,
                      "QX3_MATCH_ENGINE::setup()\nNon Playing member of staff placed into team\nID: %d, Name: '%s %s of %s'",
                      s ? s->id : -1, s && s->first_name ? s->first_name->name : "",
                      s && s->second_name ? s->second_name->name : "", own ? own->name : "");
        set_error_detail(text);
        if (database.player_count > 0 && database.players)
            player = &database.players[get_random(database.player_count)];
        else
            player = &blank_player;
    }
    // 3.-4.
    morale = generated ? 10 : player->morale;
    current_reputation = player->current_reputation;
    home_reputation = player->home_reputation;
    world_reputation = player->world_reputation;
    club = fixture ? (side_ == 0 ? fixture->home : fixture->away) : nullptr;
    qx3_club* opposing = opposing_club(*this);
    // 5.
    condition = period_condition = INJURY_MANAGER::get_condition(s, 0);
    TRAINING_MANAGER::ensure_player_schedule(s, 0);
    fatigue = 0;
    // 6.
    if (INJURY_MANAGER::get_injury_status(s) == 2)
        slot = -2;
    else if (sheet_slot_ >= 0 && sheet_slot_ <= 10)
        slot = static_cast<int8_t>(sheet_slot_);
    else {
        slot = -1;
        rating = 6400;
    }
    // 7.
    minute_on = minute_off = minute_sent_off = minute_injured = -1;
    frustration = static_cast<float>((25 - (s ? s->temperament : 0)) * 2);
    // 8.-9.
    opponent_feeling = 0;
    if (club_likes_staff(s, opposing))
        opponent_feeling += 10;
    else if (club_dislikes_staff(s, opposing))
        opponent_feeling -= 20;
    if (is_rival_club(opposing, club)) opponent_feeling -= 10;
    club_feeling = 10;
    if (club_likes_staff(s, club))
        club_feeling += 30;
    else if (club_dislikes_staff(s, club))
        club_feeling -= 10;
    if (is_rival_club(opposing, club)) club_feeling += 5;
    // 10.
    must_go_off = 0;
    substituted = 0;
    shot_composure = 0;
    spare_byte = 0;
    // 11. Goal counters of the commentary.
    club_goals = international_goals = league_season_goals = career_goals = season_goals = -1000;
    first_appearance = 0;
    const bool own_first_team = fixture && (side_ == 0 ? fixture->home_first_team : fixture->away_first_team);
    const bool counting = e && e->live && own_first_team && !generated && fixture && fixture->type != 1;
    auto national_rule = [&] {
        first_appearance = s && s->int_apps == 0;
        international_goals = s ? s->int_goals : 0;
    };
    if (counting) {
        if (club && is_second_national_team(club)) {
        } else if (club && is_national_team(club)) {
            national_rule();
        } else if (club && match_services.nation_keeps_statistics(club) && club->division) {
            international_goals = -1000;
            if (fixture->comp && is_domestic_league(fixture->comp->id)) {
                league_season_goals = static_cast<int16_t>(trunc_int(PLAYER_STATS::get_league_season_stat(s, 2)));
                career_goals = static_cast<int16_t>(PLAYER_STATS::get_career_goals(s));
            }
            first_appearance = PLAYER_STATS::get_club_career_appearances(s, club) == 0;
            club_goals = static_cast<int16_t>(PLAYER_STATS::get_club_career_goals(s, club));
            if (is_club_in_season(s ? s->club_contracted : nullptr) &&
                get_player_stat(s ? s->player : nullptr, 6, 1, 6.5f) >= 3.0f)
                season_goals = static_cast<int16_t>(trunc_int(get_player_stat(s ? s->player : nullptr, 6, 2, 6.5f)));
        }
    } else if (club && is_national_team(club) && !is_second_national_team(club) && fixture && fixture->home_first_team) {
        national_rule();
    }
    // 12. Feet.
    if (raw(PA_LEFT_FOOT) > raw(PA_RIGHT_FOOT)) {
        preferred_foot = 0;
        weak_foot = static_cast<uint8_t>(20 - raw(PA_RIGHT_FOOT));
    } else {
        preferred_foot = 1;
        weak_foot = static_cast<uint8_t>(20 - raw(PA_LEFT_FOOT));
    }
    // 13.
    first_name_id = s && s->first_name ? s->first_name->id : -1;
    second_name_id = s && s->second_name ? s->second_name->id : -1;
    common_name_id = s && s->common_name ? s->common_name->id : -1;
    // 14.
    consistency_roll = static_cast<uint8_t>(get_random(20));
    if (player->positions[PP_GOALKEEPER] == 20)
        error_roll = static_cast<uint8_t>(get_random(40 - raw(PA_CONSISTENCY)));
    else
        error_roll = static_cast<uint8_t>(get_random((30 - raw(PA_CONSISTENCY)) * 2));
    // 15.-16.
    match_motivation = static_cast<int8_t>(match_motivation_draw(opposing));
    aggression_level = static_cast<int8_t>((raw(PA_DIRTINESS) + match_motivation / 2 + 10) / 4);
    // 17.
    uint16_t first = 0, second = 0;
    if (club) get_club_colours(club, e ? e->kit[side_ & 1] : 1, &first, &second);
    shirt_colour = static_cast<int16_t>(second);
    // 18.
    direction = side_ == 1 ? 180 : 0;
    busy_steps = 0;
    zone_x = zone_y = 0;
    action = 101;
}

int MATCH_PLAYER::match_motivation_draw(qx3_club* opposing) {
    FIXTURE* fixture = engine ? engine->fixture : nullptr;
    const int important = raw(PA_IMPORTANT_MATCHES);
    int mm = 0;
    double x = 1.0;
    if (!(fixture && fixture->comp_id == -2) && !is_generated_staff(staff)) {
        // 1. Contract factor.
        double h;
        if (club && is_national_team(club))
            h = 5.0;
        else {
            STAFF_CONTRACT* c = contract_with(staff, club);
            if (!c)
                h = 1.0;
            else {
                switch (squad_status(*c)) {
                case 1: h = 0.3; break;
                case 2: h = 0.5; break;
                case 3: h = 0.75; break;
                default: h = 3.0; break;
                }
                h *= 1 + 0.005 * c->happiness;
            }
        }
        // 2. Occasion.
        int comp_rep = fixture && fixture->comp ? fixture->comp->reputation : 0;
        int r;
        if (home_first_team(engine))
            r = ((opposing ? opposing->reputation : 0) / 1000 + comp_rep) / 2;
        else
            r = comp_rep & 0xFF;
        if (is_rival_club(club, opposing)) r += 10;
        if (fixture && has_dropped_out(fixture->comp, club)) r -= 10;
        x = std::pow(1 + (r - 10) * 0.05, 6);
        // 3. Crowd value.
        int capacity = fixture && fixture->stadium && fixture->stadium->capacity > 0 ? fixture->stadium->capacity : 1500;
        double s_value = engine ? engine->stadium[0] : 0;
        double base = (side == 1 || (engine && engine->crowd_factor[0] != 0)) ? (important + 10) * s_value * 100
                                                                              : s_value * 2000;
        double t = staff ? staff->professionalism : 0;
        int z = trunc_int(base * t * t * h * x / capacity);
        // 4.
        int roll = get_random(z);
        if (roll > get_random(2000000))
            mm = get_random(10);
        else if (roll > get_random(1000000))
            mm = get_random(5);
        else if (roll < get_random(100000))
            mm = get_random(-5);
        else if (roll > get_random(10000))
            mm = get_random(-10);
        else
            mm = 0;
        if (x > 1.0) x = x / 7 + 0.858;
    }
    // 5.-8.
    mm += get_random(trunc_int((important - 10) * x));
    mm = trunc_int((1 - player->current_ability * 0.0025) * mm);
    qx3_staff* opp_manager = side_manager(engine, 1 - side);
    if (home_first_team(engine) && staff_dislikes_staff(opp_manager, staff)) mm += 10;
    qx3_staff* manager = side_manager(engine, side);
    if (!side_is_human(*this) && manager && manager->non_player)
        mm += get_random(coaching_rating(manager->non_player, NPA_MOTIVATING) - 10);
    else
        mm += get_random(5);
    return mm;
}

// ------------------------------------------------- effective attributes

int8_t MATCH_PLAYER::get_leadership_influence() {
    const bool national = club && is_national_team(club);
    int pt = national ? 0 : get_playing_time_adjustment(staff, club);
    double rep = (world_reputation - (club ? club->reputation : 0)) * 0.002 + 1.5;
    rep = std::clamp(rep, -4.0, 4.0);
    double c = 0;
    if (STAFF_CONTRACT* k = contract_with(staff, club)) {
        c = k->happiness * 0.013333333333333334 + 0.5;
        static const double status_terms[9] = {-10, 2.5, 2, 0, -3, -10, -15, -20, -50};
        int st = squad_status(*k);
        if (st < 9) c += status_terms[st];
    }
    int32_t t = national ? (staff ? staff->int_apps : 0) * 75 : days_at_club(staff);
    double f = t > 1000 ? (t - 1000) * 0.000125 + 1 : 1;
    return static_cast<int8_t>(trunc_int(raw(PA_LEADERSHIP) * f - (pt * pt + 5) * 0.1 + rep + c + 0.5));
}

void MATCH_PLAYER::update_match_attributes() {
    if (!player) return;
    const FIXTURE* fixture = engine ? engine->fixture : nullptr;
    const int s = side & 1;
    const bool in_goal = (get_slot_position() & POS_GK) != 0;
    const bool national = club && is_national_team(club);
    const bool generated = is_generated_staff(staff);
    const int age = staff ? staff->year_of_birth : 25;
    const int prof = staff ? staff->professionalism : 10;
    const int pressure = staff ? staff->pressure : 10;
    const int determination = staff ? staff->determination : 10;

    // 1. Captain terms.
    double l = 0, m = 0, o = 0;
    MATCH_PLAYER* captain = nullptr;
    if (engine && tactics) {
        int cs = tactics->find_captain_slot(0, club, engine->match_man[s] ? engine->match_man[s]->second_team : 0);
        if (cs < 0 || cs > 19) cs = 0;
        captain = engine->get_player(s, cs);
    } else if (engine) {
        captain = engine->get_player(s, 0);
    }
    if (captain && captain->player && captain->staff) {
        int influence = captain->get_leadership_influence();
        l = (influence - 15) * 0.6060606060606061;
        double sc = std::clamp((captain->raw(PA_POSITIONING) * 2 + captain->player->current_ability) * 0.1, 0.0, 20.0);
        o = influence * sc * 0.005;
        if (captain->get_slot_position() & POS_GK)
            m = (influence - 20) * 0.5;
        else
            m = (influence * captain->raw(PA_WORK_RATE) * 0.05 - 15) * 0.5;
        int cage = captain->staff->year_of_birth;
        if (cage < 18) {
            l *= 0.5, m *= 0.75, o *= 0.75;
        } else if (cage <= 20) {
            l *= 0.75, m *= 0.85, o *= 0.85;
        } else if (cage <= 23) {
            l *= 0.9, m *= 0.9, o *= 0.9;
        } else if (cage >= 31 && cage <= 35) {
            l *= 1.05;
        }
        if (days_at_club(captain->staff) < (50 - captain->staff->loyalty) * 10) l *= 0.9;
        if (captain->staff->professionalism < 10) l *= captain->staff->professionalism * 0.01 + 0.9;
    }
    // 2.
    if (engine) l *= (engine->team_shape_score[s] - 100) * 0.008 + 1;
    // 3. Feeling.
    const int pd = std::max(pressure, determination);
    int a;
    if (club_feeling > 10)
        a = club_feeling / 4;
    else
        a = (pd - 10) * (10 - club_feeling) / 10;
    if (opponent_feeling < 0)
        a += -(opponent_feeling * (pd - 10)) / 10;
    else
        a += std::min(opponent_feeling * (prof - 10) / 10, 10);
    a = std::clamp(a, -10, 10);
    // 4. Crowd.
    double b = 0;
    const int u = engine ? engine->crowd_factor[s] : 0;
    if (u != 0) {
        const int im = raw(PA_IMPORTANT_MATCHES);
        double q;
        if (fixture && (fixture->type == 8 || fixture->type == 10)) {
            q = (u + 10) * 1.3 + 3.5 - (prof - 10) / 6 - (im - 10) * 0.25 - l * 0.5;
        } else {
            double r = 1.35;
            int comp_rep = fixture && fixture->comp ? fixture->comp->reputation : 0;
            if (engine && engine->quick_result == 0 && comp_rep > 12) r = (comp_rep - 10) * 0.041666668 + 1.35;
            q = ((u + 10) * 1.3 + 2.5 - (prof - 10) / 6 - (im - 10) * 0.25 - l * 0.5) / r;
        }
        b = (u / 2 + 2.5 + q) * 2;
        if (in_goal) b *= 0.5263158;
        if (b < 1) b = 1;
    }
    // 5. Ability and off day.
    const int pt = national ? 0 : get_playing_time_adjustment(staff, club);
    const int consistency = raw(PA_CONSISTENCY);
    double big_a, threshold;
    if (generated) {
        big_a = trunc_int(player->current_ability + l * 1.75 - b);
        threshold = consistency - b + pt / 2;
    } else {
        int strain = match_services.get_strain(staff);
        big_a = trunc_int(player->current_ability + l * 1.75 - b - strain + match_motivation / 2);
        threshold = consistency - b + pt / 2 + morale / 2 - 5 + match_motivation + a;
    }
    double d = consistency_roll > threshold ? error_roll * std::max(big_a, 30.0) * 0.0033333334f : 0;
    // 6.
    if (national && !in_goal) d += 5;
    // 7.
    big_a = trunc_int(big_a + consistency_roll * (morale - 10) * 0.03333333333333333);
    if (big_a > player->potential_ability) big_a = player->potential_ability;
    effective_ability = static_cast<int16_t>(trunc_int(big_a * 0.5 + 80));
    const double A = effective_ability;

    // 8. Effective attributes.
    qx3_staff* manager = side_manager(engine, s);
    const bool computer = manager && manager->non_player && !side_is_human(*this);
    const int R = computer ? coaching_rating(manager->non_player, NPA_TACTICS) : 0;
    const int attacking = manager && manager->non_player ? manager->non_player->attributes[NPA_ATTACKING] : 0;
    auto at_least_0 = [](double x) { return x < 0 ? 0.0 : x; };
    auto boost = [&](double x, double k, double p) { return (x > k && A > 150) ? std::pow(x - k, p) + k : x; };
    auto old36 = [&](int v) { return age > 36 ? v * 0.75 : static_cast<double>(v); };
    auto keeper_age = [&](int v) { return age > 39 ? v * 0.8 : (age >= 38 ? v * 0.9 : static_cast<double>(v)); };
    auto plain = [&](int attr, double dk) { return at_least_0((2 * raw(attr) + A - dk * d) * 0.1); };

    double x = (old36(raw(PA_ANTICIPATION)) * 2 + A - d * 0.8) * 0.1;
    x += computer ? (R - 13) * 0.1 : F02;
    anticipation = static_cast<float>(at_least_0(x) * 0.5 + 5);
    crossing = static_cast<float>(boost(plain(PA_CROSSING, 0.6), 16, 1.25));
    decisions = static_cast<float>(plain(PA_DECISIONS, 1));
    dribbling = static_cast<float>(plain(PA_DRIBBLING, 0.35));
    x = plain(PA_FINISHING, 0.67);
    finishing = static_cast<float>(national ? x : boost(x, 16, 1.25));
    handling = static_cast<float>(plain(PA_HANDLING, 1));
    heading = static_cast<float>(boost(plain(PA_HEADING, 0.6), 18, 1.2));
    long_shots = static_cast<float>(plain(PA_LONG_SHOTS, 1));
    x = plain(PA_MARKING, 0.5);
    marking = static_cast<float>(boost(std::pow(x, 2.2) * 0.05 + 1, 16, 1.2));
    x = (old36(raw(PA_MOVEMENT)) * 2 + A - 0.8 * d) * 0.1;
    x += computer ? (R - 13) * (attacking * 0.02 + 0.1) : 0.1;
    movement = static_cast<float>(at_least_0(x * 0.65 + 7));
    one_on_ones = static_cast<float>(plain(PA_ONE_ON_ONES, 1));
    passing = static_cast<float>(boost(plain(PA_PASSING, 0.35), 18, 1.25));
    penalties = static_cast<float>(plain(PA_PENALTIES, 0.5));
    x = (old36(raw(PA_POSITIONING)) * 2 + A - 0.6 * d + o) * 0.1;
    x += computer ? (R - 13) * (0.5 - attacking * 0.02) : 0.1;
    // A negative value has no real power; it counts as 0.
    x = at_least_0(std::pow(at_least_0(x), 2.2) * 0.05 + 1);
    positioning = static_cast<float>(in_goal ? x : boost(x, 16, 1.2));
    reflexes = static_cast<float>(at_least_0((keeper_age(raw(PA_REFLEXES)) * 2 + A - d) * 0.1));
    tackling = static_cast<float>(plain(PA_TACKLING, 0.67));
    throw_ins = static_cast<float>(at_least_0((2 * raw(PA_THROW_INS) + A) * 0.1));
    vision = static_cast<float>(boost(plain(PA_VISION, 0.67), 17, 1.2));

    // Physical caps on heavy pitches.
    const int cond = engine ? engine->pitch_condition : 0;
    const bool capped = cond == 1 || cond == 8 || cond == 32;
    const int sw = raw(PA_STRENGTH) + raw(PA_WORK_RATE);
    auto cap_common = [&](int v) {
        if (sw == 40) return v == 20 ? 19 : v;
        if (sw > 30) return std::min(v, 18);
        if (sw >= 26) return std::min(v, 17);
        if (sw >= 15) return std::min(v, 15);
        return std::min(v, 16);
    };
    auto cap_pace_32 = [&](int v) {
        if (sw == 40) return v == 20 ? 19 : v;
        if (sw > 35) return std::min(v, 18);
        if (sw >= 31) return std::min(v, 17);
        if (sw >= 20) return std::min(v, 14);
        return std::min(v, 16);
    };
    auto speed = [](int c) {
        double v = c * 0.6666666666666666 + F02;
        return v > 12 ? std::pow(v - 12, 1.25) + 12 : v;
    };
    int acc = raw(PA_ACCELERATION), pc = raw(PA_PACE), tech = raw(PA_TECHNIQUE);
    if (capped) acc = cap_common(acc);
    if (cond == 1 || cond == 8) pc = cap_common(pc);
    if (cond == 32) pc = cap_pace_32(pc);
    if (cond == 1) tech = tech == 20 ? 19 : std::min(tech, 18);
    if (cond == 8) tech = std::min(tech, 17);
    if (cond == 32) tech = std::min(tech, 15);
    acceleration = static_cast<float>(speed(acc));
    pace = static_cast<float>(speed(pc));
    agility = static_cast<float>(keeper_age(raw(PA_AGILITY)) * 0.5 + F02);
    aggression = static_cast<float>(raw(PA_AGGRESSION) * 0.5);
    balance = static_cast<float>(raw(PA_BALANCE) * 0.5 + F02);
    bravery = static_cast<float>(raw(PA_BRAVERY) * 0.5 + F02);
    corners = static_cast<float>(raw(PA_CORNERS) * 0.5 + F02);
    free_kicks = static_cast<float>(raw(PA_FREE_KICKS) * 0.5 + F02);
    strength = static_cast<float>(raw(PA_STRENGTH) * 0.5 + F02);
    double fl = raw(PA_FLAIR);
    if (age > 36)
        fl *= 0.5;
    else if (age >= 35)
        fl *= 0.75;
    flair = static_cast<float>(fl - d * 0.1);
    jumping = static_cast<float>(raw(PA_JUMPING) - d * 0.033333335f);
    double st = raw(PA_STAMINA) * 0.65;
    st += age < 20 ? 6.25 : age <= 23 ? 6.75 : age <= 29 ? 7.0 : age <= 33 ? 6.5 : age <= 35 ? 5.25 : age <= 38 ? 4.25 : 2.0;
    if (age < 32 && fixture && fixture->comp && fixture->home && fixture->comp == fixture->home->division &&
        fixture->comp->reputation < 8)
        st += 1;
    stamina = static_cast<float>(st);
    teamwork = static_cast<float>(raw(PA_TEAMWORK));
    versatility = static_cast<float>(raw(PA_VERSATILITY));
    technique = static_cast<float>(tech);
    double wr = age >= 36 ? raw(PA_WORK_RATE) * 0.75 : raw(PA_WORK_RATE);
    work_rate = static_cast<float>(wr + match_motivation - d / (prof / 2 + 10) + m * 0.5);

    // 9.
    if (generated) return;
    // 10. Strain.
    if (match_services.get_strain(staff) > 8 && prof < 15) {
        anticipation *= 0.95f, work_rate *= 0.95f, vision *= 0.9f, flair *= 0.9f, dribbling *= 0.9f, pace *= 0.95f;
    }
    // 11. Contract moods.
    if (STAFF_CONTRACT* k = contract_with(staff, club)) {
        const int temper = staff ? staff->temperament : 10;
        const int32_t bits = k->unhappiness_reasons;
        if ((bits & 0x40000) && pressure + age < get_random(50)) {
            work_rate *= 0.95f, flair *= 0.9f, vision *= 0.9f, dribbling *= 0.95f, decisions *= 0.95f, pace *= 0.95f;
        }
        if (k->happiness < -25 && raw(PA_WORK_RATE) < 15 && prof < 10 && current_reputation > 3750 &&
            current_reputation > (club ? club->reputation : 0) + 250) {
            work_rate *= 0.95f, anticipation *= 0.9f;
            if (k->happiness < -75)
                vision *= 0.9f, flair *= 0.9f, dribbling *= 0.95f, finishing *= 0.9f, pace *= 0.95f;
        }
        if (bits & 0x17) {
            if (prof > 15 && staff && staff->ambition > 15)
                work_rate *= 1.1f;
            else if (prof < 5)
                work_rate *= 0.9f;
        }
        if ((bits & 0x2088) && ((current_reputation > 4250 && prof < 10) || prof < 5)) work_rate *= 0.9f;
        if ((bits & 0x38DA00) && prof < 6) work_rate *= 0.95f;
        auto unsettled = [&](int bound) {
            if (pressure < 5 && prof < 6 && temper < 10 && world_reputation > 5250) {
                work_rate *= 0.8f, flair *= 0.9f, vision *= 0.9f, dribbling *= 0.9f, decisions *= 0.8f, pace *= 0.9f;
            } else if (pressure < get_random(bound)) {
                work_rate *= 0.95f, decisions *= 0.95f, flair *= 0.9f, vision *= 0.9f, dribbling *= 0.9f, pace *= 0.95f;
            }
        };
        if (bits & 0x20000) unsettled(20);
        if (bits & 0x40) unsettled(25);
    }
    // 12. Relations.
    if (home_first_team(engine)) {
        const double p = prof, y = staff ? staff->loyalty : 0;
        const double up = 5, down = (25 - p) * 0.2, soft = (50 - p - y) * 0.1;
        qx3_club* opposing = opposing_club(*this);
        if (staff_dislikes_club(staff, opposing))
            work_rate += up, aggression += down;
        else if (staff_likes_club(staff, opposing))
            work_rate -= soft, aggression -= soft;
        qx3_staff* opp_manager = side_manager(engine, 1 - s);
        if (staff_dislikes_staff(opp_manager, staff))
            work_rate += up, aggression += down;
        else if (staff_likes_staff(opp_manager, staff))
            work_rate -= soft, aggression -= soft;
        if (staff_likes_club(staff, club))
            work_rate += up;
        else if (staff_dislikes_club(staff, club))
            work_rate -= down;
        for (qx3_staff* other : {manager, captain ? captain->staff : nullptr}) {
            if (staff_dislikes_staff(other, staff))
                work_rate -= down, teamwork -= down;
            else if (staff_likes_staff(other, staff))
                work_rate += up, teamwork += up;
        }
        if (STAFF_CONTRACT* k = contract_with(staff, club)) {
            if (k->wage > 0) {
                if (k->goal_bonus != -1) {
                    double g = k->goal_bonus * 40.0 / k->wage;
                    if (g > 1.01) teamwork -= static_cast<float>(g * (25 - p) * 0.13333334f);
                }
                if (k->assist_bonus != -1) {
                    double g = k->assist_bonus * 40.0 / k->wage;
                    if (g > 1.01) teamwork += static_cast<float>(g * (25 - p) * 0.13333334f);
                }
            }
        }
    }
}

// -------------------------------------------- position fit and scores

void MATCH_PLAYER::compute_position_fit(uint8_t count_runners) {
    const uint16_t P = engine ? engine->get_player_slot_position(this) : 0;
    uint16_t E = engine ? engine->get_player_extra_position(this) : 0;
    if (E == 0) E = P;
    const int8_t* pos = player->positions;
    const int8_t* sides = player->sides;
    const int gk = pos[PP_GOALKEEPER];
    int fit = 0;
    auto plain_rating = [&](uint16_t role) {
        switch (role) {
        case POS_SW: return static_cast<int>(pos[PP_SWEEPER]);
        case POS_D: return static_cast<int>(pos[PP_DEFENDER]);
        case POS_DM: return static_cast<int>(pos[PP_DEF_MIDFIELDER]);
        case POS_M: return std::max<int>(pos[PP_MIDFIELDER], pos[PP_ATT_MIDFIELDER] - 5);
        case POS_AM: return static_cast<int>(pos[PP_ATT_MIDFIELDER]);
        case POS_F: return static_cast<int>(pos[PP_ATTACKER]);
        default: return -1;
        }
    };
    // 1. Role of P.
    const uint16_t rp = role_bits(P), re = role_bits(E);
    if (rp & POS_GK) {
        fit += 2 * gk - 40;
    } else if (rp) {
        uint16_t role = rp & POS_SW ? POS_SW : rp & POS_D ? POS_D : rp & POS_DM ? POS_DM : rp & POS_M ? POS_M
                      : rp & POS_AM ? POS_AM : POS_F;
        int r = -1;
        if (role == POS_DM && wide_lane(P)) {
            if (wide_lane(E) && (re & (POS_DM | POS_M | POS_AM | POS_F)))
                r = pos[PP_WING_BACK];
            else if (wide_lane(E) && (re & (POS_D | POS_SW)))
                r = pos[PP_DEFENDER];
            else
                r = pos[PP_DEF_MIDFIELDER];
        } else if (role == POS_AM && !wide_lane(P)) {
            uint64_t instructions = engine ? engine->get_player_instructions(this) : 0;
            double v = (instructions & PI_FREE_ROLE_YES) ? sides[PS_FREE_ROLE] * pos[PP_ATT_MIDFIELDER] : pos[PP_ATTACKER] * pos[PP_ATT_MIDFIELDER];
            fit += trunc_int(-1.5 * (20.5 - v * 0.05));
        } else {
            r = plain_rating(role);
        }
        if (r >= 0) fit += trunc_int(-1.5 * (20 - r));
    }
    // 2. Lane of P.
    const int left = sides[PS_LEFT], right = sides[PS_RIGHT], central = sides[PS_CENTRAL];
    auto lane_value = [&](uint16_t p) {
        if (p & POS_L) return left;
        if (p & POS_CL) return std::max(central, left / 2);
        if (p & POS_C) return central;
        if (p & POS_CR) return std::max(central, right / 2);
        if (p & POS_R) return right;
        return central;  // a goalkeeper's slot has no lane: he stands central
    };
    if (P) fit += lane_value(P) - 20;
    if (P & POS_FREE_ROLE) fit += sides[PS_FREE_ROLE] - 20;
    // 3. Role of E.
    if (E != P) {
        uint16_t role = re & POS_SW ? POS_SW : re & POS_D ? POS_D : re & POS_DM ? POS_DM : re & POS_M ? POS_M
                      : re & POS_AM ? POS_AM : re & POS_F ? POS_F : 0;
        int r = plain_rating(role);
        if (r >= 0) fit += trunc_int(-0.75 * (20 - r));
        if (count_runners && engine && (E & (POS_CL | POS_C | POS_CR))) {
            if ((re & POS_AM) && !(rp & (POS_AM | POS_F)))
                engine->forward_runners[side & 1] += 1;
            else if ((re & POS_F) && !(rp & POS_F))
                engine->forward_runners[side & 1] += 2;
        }
    }
    // 4. Lane of E.
    if (E) fit += lane_value(E) / 2 - 10;
    // 5.
    position_fit = to_int16((1.079 - versatility * 0.0395) * fit);
}

void MATCH_PLAYER::compute_scores() {
    auto T = [](double x) { return trunc_int(10 * x + 0.5); };
    auto T2 = [](double x) { return trunc_int(20 * x + 0.5); };
    auto Q = [](double x) { return trunc_int((x * x + 1) * 0.5); };
    auto Q2 = [](double x) { return trunc_int((2 * x * x + 1) * 0.5); };
    const double GK = player->positions[PP_GOALKEEPER];
    int s[ACTION_SCORE_COUNT];
    s[0] = s[1] = (Q(GK) + T(positioning) + T(jumping) + T(decisions) + T(anticipation) + T(handling)) / 6;
    s[2] = s[3] = s[57] = s[61] = T(heading);
    s[4] = (T(balance) + T(heading)) / 2;
    s[5] = (Q(agility) + Q(flair) + Q(technique) + Q(balance) + 100) / 5;
    s[6] = s[7] = s[8] = T(crossing);
    s[9] = s[62] = (T(passing) + 200) / 2;
    s[10] = s[30] = s[60] = Q(passing);
    s[11] = (T2(passing) + 200) / 3;
    s[12] = Q(technique);
    s[13] = T(technique);
    s[14] = (Q(technique) + T(technique)) / 2;
    s[15] = (T(agility) + T(balance) + T(strength) + T(technique)) / 4;
    s[16] = (T(balance) + T(strength) + T(technique)) / 3;
    s[17] = trunc_int((Q(technique) + T(acceleration) + T2(technique)) * 0.2298850574712644);
    s[18] = trunc_int((T2(pace) + T2(dribbling) + Q(dribbling) + T(technique)) * 0.15384615384615385);
    s[19] = (T(balance) + T(anticipation) + Q2(tackling) + Q(pace)) / 5;
    s[20] = (T(balance) + T(agility)) / 2;
    s[21] = Q(jumping);
    s[22] = s[23] = T(finishing);
    s[24] = (Q(technique) + T(finishing)) / 2;
    s[25] = (T(finishing) + T(technique)) / 2;
    s[26] = s[27] = (Q2(technique) + T2(finishing) + T(passing)) / 5;
    s[28] = (Q2(technique) + T2(finishing) + T(passing) + Q(flair)) / 6;
    s[29] = (T(finishing) + T(strength)) / 2;
    s[31] = s[32] = (Q(technique) + T(passing)) / 2;
    s[33] = (T(balance) + T(anticipation) + Q2(tackling)) / 4;
    s[34] = Q(tackling);
    s[35] = trunc_int(Q(bravery) * 0.9090909090909091);
    s[36] = trunc_int((T(anticipation) + T(agility)) * 0.4);
    s[37] = s[42] = s[47] = s[48] = s[49] = s[50] = 200;
    s[38] = (T(balance) + Q(strength)) / 2;
    s[39] = s[40] = (T(handling) + Q(GK) + T(agility)) / 3;
    s[41] = (T(handling) + Q(GK) + T(bravery)) / 3;
    s[43] = s[46] = (T2(strength) + 400) / 2;
    s[44] = s[45] = 400;
    s[51] = (T(penalties) + 200) / 2;
    s[52] = Q(corners);
    s[53] = s[55] = Q(free_kicks);
    s[54] = T(throw_ins);
    s[56] = (Q(strength) + Q(balance)) / 2;
    s[58] = (T2(finishing) + 300) / 5;
    s[59] = (Q(bravery) + Q(agility)) / 2;

    const double fit = position_fit;
    for (int code = 0; code < ACTION_SCORE_COUNT; ++code) {
        double v = s[code], r;
        switch (code) {
        case 0: case 1: case 41: r = (fit + 25) * 10 + v * 2.5; break;
        case 3: case 4: case 5: case 22: case 23: case 24: case 25: case 26: case 27: case 28: case 29: case 53:
        case 57: r = fit * 3 + 418 + v * 0.13; break;
        case 6: case 7: case 8: case 10: case 11: case 30: case 31: case 32: case 60: case 61:
            r = v * 2.1 + fit * 2.5 + 75; break;
        case 15: case 16: case 17: case 18: r = v * 2.25 + fit * 2.5 + 75; break;
        case 20: case 51: case 52: case 54: case 55: case 56: r = v * 1.8 + 50; break;
        case 21: case 59: r = v * 3.5; break;
        case 39: case 40: r = (fit + 30) * 7 + v * 0.775; break;
        default: r = (fit + 45) * 5 + v * 0.5; break;
        }
        action_scores[code] = to_int16(r);
    }
}

void MATCH_PLAYER::refresh_match_attributes(uint8_t count_runners) {
    if (!player) return;
    update_match_attributes();
    compute_position_fit(count_runners);
    const int f = position_fit / 3;
    auto base = [](double x) {
        int v = trunc_int(x);
        return static_cast<uint8_t>(std::clamp(v, 2, 255));
    };
    pace_base = base(pace + 4);
    decisions_base = base(decisions + 2);
    positioning_base = base(f + positioning + 4);
    movement_base = base(movement * 0.9 + f + 5);
    marking_base = base(f + marking + 4);
    double fl = morale + flair - 10;
    flair_base = base(fl * fl * 0.05);
    vision_base = base(vision * 0.8 + f + 5);
    anticipation_base = base(f + anticipation + 5);
    work_rate_base = base(work_rate + 2);
    agility_base = base(agility + 5);
    compute_scores();
    draw_match_rolls();
}

// ------------------------------------------------------------ possession

void MATCH_PLAYER::release_ball() {
    if (engine) {
        engine->attack_danger = 0;
        engine->possession_side = 255;
        engine->ball_holder = nullptr;
        engine->good_first_touch = 0;
    }
    ball_time = 0;
    challenge_bonus = 0;
}

void MATCH_PLAYER::take_possession() {
    QX3_MATCH_ENGINE* e = engine;
    if (!e) return;
    if (e->ball_holder) e->ball_holder->release_ball();
    e->keeper_beaten = e->good_first_touch = e->shot_rebound = 0;
    e->attack_danger = 0;
    const bool own_half = side == 0 ? zone_y < 6 : zone_y >= 6;
    const bool in_goal = get_slot_position() == POS_GK || (get_slot_position() & POS_GK);
    if (MATCH_PLAYER* passer = e->last_passer; passer && passer->side == side) {
        passer->passes_completed++;
        int gain;
        if (in_goal)
            gain = 108;
        else if (own_half)
            gain = 96;
        else if (side == 0 ? zone_y > 8 : zone_y < 3)
            gain = 150;
        else
            gain = 120;
        passer->rating = static_cast<int16_t>(passer->rating + gain);
        e->attack_build_up += 240;
        e->previous_passer = passer;
        e->previous_holder = this;
    }
    e->last_passer = e->ball_receiver = e->flight_receiver = nullptr;
    const int s = side & 1;
    if (in_goal && zone_x >= 2 && zone_x <= 6 && (s == 0 ? zone_y <= 1 : zone_y >= 10) && e->possession_flags[s] == 0) {
        direction = s == 0 ? 0 : 180;
        e->ball_height = -1;
    }
    if (own_half) e->set_piece_shape = 0;
    e->possession_flags[s] = 1;
    e->possession_flags[1 - s] = 0;
    e->ball_x = zone_x;
    e->ball_y = zone_y;
    e->possession_side = side;
    e->ball_holder = this;
    e->ball_direction = direction;
    e->ball_travel = 0;
    if (e->last_touch_side != side) e->attack_build_up = 0;
    e->last_touch_side = side;
    e->side_pressure[s]++;
    if (e->side_pressure[1 - s] > 0) e->side_pressure[1 - s] -= 10;
    ball_time = 0;
    challenge_bonus = 0;
}

float MATCH_PLAYER::get_distance_to(int x, int y) const { return zone_distance(zone_x, zone_y, x, y); }

// ------------------------------------------------- rolls and condition

void MATCH_PLAYER::draw_match_rolls() {
    auto best = [](int n) {
        int a = get_random(n);
        int b = get_random(n);
        return static_cast<int8_t>(std::max(a, b));
    };
    const int p = static_cast<int>(condition * 0.0025f) + pace_base - 25;
    pace_roll = best(p);
    positioning_roll = best(positioning_base);
    movement_roll = static_cast<int8_t>(get_random(movement_base));
    marking_roll = static_cast<int8_t>(get_random(marking_base));
    flair_roll = static_cast<int8_t>(get_random(flair_base));
    vision_roll = best(vision_base);
    decisions_roll = best(decisions_base);
    anticipation_roll = static_cast<int8_t>(get_random(anticipation_base));
    work_rate_roll = static_cast<int8_t>(get_random(work_rate_base));
    agility_roll = static_cast<int8_t>(get_random(agility_base));
}

void MATCH_PLAYER::update_condition() {
    draw_match_rolls();
    if (get_random(11) != 0) return;
    const int limit = (match_motivation / 2 + raw(PA_DIRTINESS) + 10) / 4;
    if (aggression_level > limit) aggression_level--;
    condition += fatigue;
    if (fatigue == 1.0f)
        fatigue = 0;
    else
        fatigue /= 2;
    if (passes_made > 50) condition -= static_cast<float>(1.5 * std::pow(passes_made - 50, 1.25));
    condition = std::clamp(condition, 1.0f, 10000.0f);
}

void MATCH_PLAYER::apply_fatigue(float amount, int16_t action_code) {
    float loss;
    const float effort = 200 - 8.5f * stamina;
    switch (action_code) {
    case -1: {
        int k = condition > 9500 ? 12 : condition > 8750 ? 10 : condition > 7750 ? 8 : 6;
        loss = amount * k * 0.09090909f;
        break;
    }
    case 19: case 33: loss = static_cast<float>(effort * 0.3818181818181818); break;
    case 21: case 36: case 46: loss = static_cast<float>(effort * 0.5454545454545454); break;
    default: loss = static_cast<float>(effort * 0.16363636363636364); break;
    }
    condition -= loss;
    if (condition < 0) condition = 0;
}

void MATCH_PLAYER::recover_at_break(bool later) {
    if (!player) return;
    const int n = raw(PA_NATURAL_FITNESS);
    double c = 1.0;
    int jaded = INJURY_MANAGER::get_jadedness(staff);
    if (jaded > 1000) c = 1.4 - 0.0004 * jaded;
    if (!later) {
        if (slot >= 0) {
            double r = minute_on == -1 ? 12 * n + 325 : 10 * n + 150;
            condition = static_cast<float>(std::min(condition + c * r, 10000.0));
        }
    } else {
        int m = minute_off >= 0 ? minute_off : (minute_sent_off >= 0 ? minute_sent_off : -1);
        bool floor_rule = true;
        if (m >= 0) {
            double r = 12 * n + 85;
            if (m > 45 && m < 65) r *= 5.56 * m - 255.76;
            period_condition = static_cast<float>(condition + c * r);
        } else if (slot < 0) {
            period_condition = condition;
            floor_rule = false;
        } else {
            period_condition = static_cast<float>(condition + c * (12 * n + 85));
        }
        if (floor_rule && must_go_off == 0 && staff) {
            int g = std::min<int>(INJURY_MANAGER::get_condition(staff, 0), 6500);
            if (g > period_condition) period_condition = 6500;
        }
    }
    period_condition = std::min(period_condition + fatigue, 10000.0f);
}

void MATCH_PLAYER::step_update() {
    if (busy_steps > 0)
        busy_steps--;
    else if (busy_steps < 0)
        busy_steps = 0;
    const int temper = staff ? staff->temperament : 10;
    frustration = frustration * 0.85f;
    frustration = std::clamp(frustration, static_cast<float>(2 * (25 - temper)), 100.0f);
    int r = rating;
    if (goals + assists < 2 && key_tackles < 7 && key_passes < 4 && opponents_beaten < 6 && r > 8250 + get_random(1500))
        r = trunc_int((r - 8250) * 0.96 + 8250);
    if (passes_made > 50) {
        r = std::max(r, 20 * passes_made + 400 * key_passes + 5500);
        if (passes_completed > 0) {
            double q = static_cast<double>(passes_completed) / passes_made;
            if (q > 0.65) r = std::max(r, trunc_int(q * 1000 + 5850));
        }
    }
    if (assists > 0) r = std::max(r, 6000 + 425 * assists);
    if (goals > 0 && goals + assists > 1) r = std::max(r, 6500 + 375 * (goals + assists));

    const uint16_t pos = get_slot_position();
    const int opp = 1 - (side & 1);
    const int G = engine ? engine->side_stats[opp].goals : 0;
    const int S = engine ? engine->side_stats[opp].shots_on_target : 0;
    const bool contribution = key_tackles > 0 || key_headers > 0 || key_passes > 0 || assists > 0;
    if (!engine) {
    } else if (pos & POS_GK) {
        const int g = goals_conceded;
        if (get_random(g * g) == 0 && r < 7350) r += 1;
        r = std::min(r, 7000 + 500 * S);
        if (g == 0) {
            r = std::max(r, 6000 + 300 * S);
            if (r < 7000 + 250 * std::min(S, 2)) r += 1;
        } else if (r > 4250) {
            if (g > 1 && get_random(g) != 0) {
                if (g > 2 && r > 7750)
                    r = 7750;
                else if (r > 8750)
                    r -= 25;
                else if (r > 7250)
                    r -= g;
                else
                    r -= 1;
            } else if (r > 6250 + 250 * S && get_random(90 - engine->clock / 11) == 0) {
                r -= 1;
            }
        }
    } else if (pos & POS_SW) {
        if (get_random(75) == 0) r -= 1;
        if (!contribution && r > 7500) r -= 10;
        if (G == 0 && r < 5750) r += 1;
    } else if (pos & POS_D) {
        if (get_random(75) == 0) r -= 1;
        if (!contribution && r > 7500) r -= 10;
        if (G == 0) {
            if (contribution) {
                if (r < 5750)
                    r += 5;
                else if (r < 6500)
                    r += 1;
            } else if (r < 5750) {
                r += 1;
            }
        } else if (G == 1) {
            if (contribution && r < 6250) r += 1;
        } else if (r > std::max(6750, 250 * (31 - G))) {
            const bool credit = contribution || goals > 0;
            if (wide_lane(pos))
                r -= credit ? 1 : G;
            else
                r -= credit ? G : 5 * G;
        }
    } else if (pos & POS_DM) {
        if (get_random(500) == 0) r -= 1;
        if (key_tackles == 0 && key_headers == 0 && key_passes == 0 && r > 7500) r -= 10;
        if (G == 0) {
            if (contribution) {
                if (r < 5750)
                    r += 5;
                else if (r < 6250)
                    r += 1;
            } else if (r < 5750) {
                r += 1;
            }
        }
    } else if (pos & POS_M) {
        if (get_random(1000) == 0) r -= 1;
        if (goals == 0 && assists == 0 && (key_passes > 0 || shots_on_target > 0)) {
            if (r > 7750)
                r -= 5;
            else if (r > 7250)
                r -= 10;
        }
    } else if (pos & POS_AM) {
        if (get_random(500) == 0) r -= 1;
        if (goals > 0) {
            if (r < 6750 + 500 * goals) r += 5 * goals;
        } else if (assists == 0 && (key_passes > 0 || shots_on_target > 0)) {
            if (r > 7750)
                r -= 5;
            else if (r > 7250)
                r -= 10;
        }
    } else if (pos & POS_F) {
        if (get_random(150) == 0) r -= 1;
        if (goals > 0) {
            if (r < 6750 + 500 * goals) r += 5 * goals;
        } else if (assists == 0 && shots_on_target == 0 && (key_passes > 0 || key_headers > 0)) {
            if (r > 8250)
                r -= 5;
            else if (r > 7750)
                r -= 10;
        }
    }
    rating = static_cast<int16_t>(std::clamp(r, -32768, 32767));
}

bool MATCH_PLAYER::change_morale(int8_t change) {
    if (change == 0 && (!engine || engine->man_of_the_match == -1) && (rating <= 7500 || morale >= 10)) return false;
    const int m = morale;
    const int s = m + change;
    int v;
    if (change > 0 && s > 10)
        v = get_random(21) < s ? m + get_random(change + 1) : s;
    else if (change < 0 && s < 10)
        v = get_random(11) > s ? m + get_random(change - 1) : s;
    else
        v = s;
    if (rating >= 7500) v = trunc_int(std::max<double>(v, rating * 0.004 - 20.5));
    v = std::clamp(v, 1, 20);
    morale = static_cast<uint8_t>(v);
    return v != m;
}

bool MATCH_PLAYER::can_raise_event(int16_t id) {
    if (id < 8000 || id > 8634 || !engine || !staff) return false;
    if (engine->event_raised[side & 1][id - 8000]) return false;
    if (database.staff && database.staff_count >= 16 && staff >= database.staff + database.staff_count - 16 &&
        staff < database.staff + database.staff_count)
        return false;
    const int minutes = engine->clock / 11 - minute_on;
    const int par = std::min(4000 + 33 * minutes, 6500);
    const bool quiet = goals == 0 && assists == 0 && morale <= 8 && key_passes <= 2;
    switch (id) {
    case 8606: return quiet && rating <= par && MEDIA_MANAGER::has_recent_story(staff, club, 0, 39, 7);
    case 8607: return rating >= get_random(2000) + 7000 && MEDIA_MANAGER::has_recent_story(staff, club, 0, 29, 7);
    case 8608:
        return days_at_club(staff) >= 90 && rating > get_random(2000) + 7000 &&
               MEDIA_MANAGER::has_manager_comment_about(staff);
    default: return can_raise_player_line(id, minutes, par, quiet);
    }
}

// ----------------------------------------------------- zones and sight

void MATCH_PLAYER::set_zone(int8_t x, int8_t y) {
    if (!engine) return;
    if (x == zone_x && y == zone_y) return;
    if (x < 0 || x >= ZONE_COLUMNS || y < 0 || y >= ZONE_ROWS) {
        report_failure("match_pl.cpp", 4165);
        return;
    }
    const int s = side & 1;
    if (on_pitch_index >= 0) {
        ZONE_CELL& old = engine->zone_table[zone_x][zone_y];
        if (old.count[s] == 0) {
            report_failure("match_pl.cpp", 4165);
            return;
        }
        MATCH_PLAYER* last = old.players[s][old.count[s] - 1];
        old.players[s][on_pitch_index] = last;
        last->on_pitch_index = on_pitch_index;
        old.players[s][old.count[s] - 1] = nullptr;
        old.count[s]--;
        ZONE_CELL& cell = engine->zone_table[x][y];
        if (cell.count[s] >= ZONE_CELL_PLAYERS) report_fatal("match_pl.cpp", 4200);
        on_pitch_index = static_cast<int8_t>(cell.count[s]);
        cell.players[s][cell.count[s]++] = this;
    } else {
        ZONE_CELL& cell = engine->zone_table[x][y];
        if (cell.count[s] >= ZONE_CELL_PLAYERS) report_fatal("match_pl.cpp", 4200);
        on_pitch_index = static_cast<int8_t>(cell.count[s]);
        cell.players[s][cell.count[s]++] = this;
    }
    zone_x = x;
    zone_y = y;
    if (engine->ball_holder == this) {
        engine->ball_x = x;
        engine->ball_y = y;
    }
}

void MATCH_PLAYER::face_towards(int8_t from_x, int8_t from_y, int8_t to_x, int8_t to_y) {
    int d;
    if (from_x != to_x || from_y != to_y)
        d = get_zone_direction(engine, from_x, from_y, to_x, to_y);
    else if (from_x == 4 && from_y == 11)
        d = 0;
    else if (from_x == 4 && from_y == 0)
        d = 180;
    else
        d = get_random(360);
    if (agility_roll * anticipation_roll < get_random(120)) {
        int first = get_random(30);
        int second = get_random(30);
        d += first - second;
    }
    d += 2 * (raw(PA_RIGHT_FOOT) - raw(PA_LEFT_FOOT));
    if (d < 0)
        d += 360;
    else if (d > 359)
        d -= 360;
    direction = static_cast<int16_t>(d);
}

int folded_angle(int a, int b) {
    const int d = std::abs(a - b) % 360;
    return d > 180 ? 360 - d : d;
}

bool MATCH_PLAYER::can_see_zone(int8_t x, int8_t y, bool judged, float bonus, float reach, int8_t* blockers) {
    const int b = get_zone_direction(engine, zone_x, zone_y, x, y);
    if (direction == b) return true;
    int limit = 75;
    if (judged) {
        if (engine && engine->is_cross_chance(this, x, y))
            limit = trunc_int(4 * vision_roll + 10 * bonus + 60);
        else
            limit = trunc_int(5 * vision_roll + 10 * bonus + 40);
        const float dist = zone_distance(zone_x, zone_y, x, y);
        limit -= trunc_int((dist - reach) * 20 - 50);
        limit = std::clamp(limit, 30, 135);
    }
    if (folded_angle(direction, b) < limit) {
        if (!blockers) return true;
        int n = engine ? engine->count_opponents_on_line(zone_x, zone_y, x, y) : 0;
        *blockers = static_cast<int8_t>(n);
        return vision_roll >= get_random(n * n);
    }
    return false;
}

bool MATCH_PLAYER::can_turn_to_zone(int8_t x, int8_t y) {
    if (x == zone_x && y == zone_y) return false;
    const int b = get_zone_direction(engine, zone_x, zone_y, x, y);
    if (direction == b) return true;
    return folded_angle(direction, b) < trunc_int(agility_roll * 2.25 + 45);
}

bool MATCH_PLAYER::is_facing_attacked_goal() {
    if (side == 0) {
        if (zone_y == 11 && zone_x >= 3 && zone_x <= 5) return true;
        return can_see_zone(4, 11, false, 0, 0, nullptr);
    }
    if (zone_y == 0 && zone_x >= 3 && zone_x <= 5) return true;
    return can_see_zone(4, 0, false, 0, 0, nullptr);
}

int32_t MATCH_PLAYER::is_in_penalty_area(int8_t end) const {
    if (zone_x < 2 || zone_x > 6) return 0;
    if (end == 1) return zone_y >= 10 && zone_y <= 11;
    return zone_y >= 0 && zone_y <= 1;
}

float MATCH_PLAYER::get_distance_to_goal() const { return zone_distance(zone_x, zone_y, 4, side == 0 ? 11 : 0); }

uint8_t MATCH_PLAYER::get_defending_roll() const {
    const FORMATION* f = engine ? engine->formation[side & 1] : nullptr;
    if (f && slot >= 0 && slot <= 10 && (f->get_marking_type(slot) & 2)) return static_cast<uint8_t>(positioning_roll);
    return static_cast<uint8_t>(marking_roll);
}

void MATCH_PLAYER::step_back_onside(bool to_line) {
    if (!engine) return;
    if (to_line) {
        if (side == 0)
            set_zone(zone_x, static_cast<int8_t>(engine->offside_row[0] - 1));
        else
            set_zone(zone_x, static_cast<int8_t>(engine->offside_row[1] + 1));
        return;
    }
    int r = side == 0 ? std::max(zone_y - 1, 0) : std::min(zone_y + 1, 11);
    move_to(zone_x, static_cast<int8_t>(r), -1, 0, 0);
}

bool MATCH_PLAYER::contest_loose_ball(int margin, int ball_type, float distance, int interception) {
    return match_services.contest_loose_ball(this, margin, ball_type, distance, interception);
}

int MATCH_PLAYER::intercept_ball(int strength, float distance, int kind) {
    return match_services.intercept_ball(this, strength, distance, kind);
}

int MATCH_PLAYER::get_attacking_set_piece_role() const {
    const uint64_t w = engine ? engine->get_player_instructions(this) : 0;
    if (w & 0x20000) return 1;
    if (get_slot_position() == POS_GK) return 0;
    return (w & 0x40000000) ? 2 : 0;
}

int MATCH_PLAYER::get_defending_set_piece_role() const {
    const uint64_t w = engine ? engine->get_player_instructions(this) : 0;
    const bool keeper = get_slot_position() == POS_GK;
    if (!keeper && (w & 0x80000000u)) return 3;
    if (keeper) return 0;
    return (w & 0x80000) ? 4 : 0;
}
