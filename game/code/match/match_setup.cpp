// The match engine's construction and set-up: the owned parts, the fixture's
// weather, abandonment, kits, referee, stadium and crowd, the two team
// selections, the team shape, the kick-off marking, captains, player notes
// and the kick-off side.
#include "match_frame.h"
#include "virtual_staff.h"
#include "Database.h"
#include "Database_staff.h"
#include "auto_setup.h"
#include "contract_manager.h"
#include "db_records.h"
#include "errors.h"
#include "fixture.h"
#include "formation.h"
#include "friendly.h"
#include "game_state.h"
#include "match_events.h"
#include "match_man.h"
#include "match_services.h"
#include "player_stats.h"
#include "tactics.h"
#include "utils.h"
#include "weather.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

void MATCH_MAN_DELETER::operator()(MATCH_MAN* m) const { delete m; }
void EVENT_HANDLER_DELETER::operator()(MATCH_EVENT_HANDLER* h) const { delete h; }

QX3_MATCH_ENGINE::QX3_MATCH_ENGINE() {
    for (FORMATION& f : own_formation) f.init_default();
    for (FORMATION& f : start_formation) f.init_default();
    for (auto& m : own_match_man) m.reset(new MATCH_MAN());
}

namespace {

bool in_formation_slot(const MATCH_PLAYER* p) { return p && p->slot >= 0 && p->slot <= 10; }

// The position group of a slot's position word: the first of GK .. F set.
uint16_t position_group(uint16_t pos) {
    for (uint16_t g : {POS_GK, POS_SW, POS_D, POS_DM, POS_M, POS_AM, POS_F})
        if (pos & g) return g;
    return 0;
}

STAFF_CONTRACT* contract_with(const qx3_staff* staff, const qx3_club* club) {
    return contract_manager && staff && club ? contract_manager->get_contract_with_club(staff, club) : nullptr;
}

// The competition name of the short-squad text.
const char* competition_name(const FIXTURE* f) {
    if (f->comp_id == -2) return "Simulated Stats";
    if (f->comp_id == -1 || !f->comp) return "Comp id -1";
    return f->comp->name;
}

}  // namespace

uint8_t QX3_MATCH_ENGINE::setup(FIXTURE* fixture_in, uint8_t quick, MATCH_EVENT_HANDLER* handler, uint8_t live_in) {
    if (!fixture_in || !fixture_in->home || !fixture_in->away) {
        QX_REPORT();
        quick_result = 1;
        cannot_play = 1;
        return 0;
    }
    // 1.
    fixture = fixture_in;
    shootout_state = 0;
    stoppage_incident = 0;
    std::memset(event_raised, 0, sizeof event_raised);
    setup_done = 0;
    stoppage_foul_count = 0;
    lost_player[0] = lost_player[1] = 0;
    club_reputation[0] = fixture->home->reputation;
    club_reputation[1] = fixture->away->reputation;
    side_flag[0] = side_flag[1] = 0;
    // 2. At most nine substitutes named and allowed.
    uint16_t bits = fixture->bits;
    if ((bits & 0x0F) > 9) bits = static_cast<uint16_t>((bits & ~0x0F) | 9);
    if (((bits >> 4) & 0x0F) > 9) bits = static_cast<uint16_t>((bits & ~0xF0) | 0x90);
    // 3.
    std::memset(weather, 0, sizeof weather);
    uint8_t called_off = 0;
    if (game_weather) {
        game_weather->set_match_weather(weather, fixture);
        called_off = game_weather->check_fixture_called_off(fixture);
    }
    pitch_condition = WEATHER::get_pitch_condition(weather, fixture);
    bits = static_cast<uint16_t>((bits & ~0x3000) | ((called_off & 3) << 12));
    // 4.
    if (bits & 0x2000) {
        abandon_minute = static_cast<uint8_t>(get_random(2) != 0 ? 15 + get_random(25) : 50 + get_random(30));
        if (pitch_condition == 0 || pitch_condition == 2 || pitch_condition == 4) {
            bits &= static_cast<uint16_t>(~0x3000);
            abandon_minute = 255;
        }
    } else {
        bits &= static_cast<uint16_t>(~0x3000);
        abandon_minute = 255;
    }
    fixture->bits = bits;
    // 5.
    for (int s = 0; s < 2; ++s) formation[s] = &own_formation[s];
    position_tables[0] = own_formation[0].zone_spots;
    position_tables[1] = own_formation[1].zone_spots_mirrored;
    // 6. The direction table is built with the program.
    // 7.
    injury_count = 0;
    cannot_play = 0;
    clock = 0;
    added_time = 0;
    injury_stop_pending = 0;
    substep = 0;
    period_end = 495;
    golden_goal = 0;
    shootout_attempts[0] = shootout_attempts[1] = 0;
    last_substitution_check[0] = last_substitution_check[1] = 0;
    players_available[0] = players_available[1] = 11;
    approach_announced_at[0] = approach_announced_at[1] = 10000;
    man_of_the_match = -1;
    approach_value[0] = approach_value[1] = -1000.0f;
    approach[0] = approach[1] = 255;
    flight_steps = flight_target_x = flight_target_y = 0;
    flight_receiver = nullptr;
    attack_build_up = attack_danger = 0;
    penalty_victim = nullptr;
    pending_foul = PENDING_FOUL{};
    step_marks[0] = step_marks[1] = 255;
    keeper_beaten = good_first_touch = shot_rebound = 0;
    side_has_ball[0] = side_has_ball[1] = 0;
    opponents_deep[0] = opponents_deep[1] = 0;
    kickoff_announced = 0;
    restart = 0;
    std::memset(zone_band_counts, 0, sizeof zone_band_counts);
    std::memset(zone_side_counts, 0, sizeof zone_side_counts);
    std::memset(zone_window_thirds, 0, sizeof zone_window_thirds);
    std::memset(zone_window_sides, 0, sizeof zone_window_sides);
    zone_window_pos = 0;
    for (auto& column : zone_table)
        for (ZONE_CELL& cell : column) cell = ZONE_CELL{};
    last_touch_side = 255;
    ball_direction = 180;
    ball_travel = 0;
    ball_height = 0;
    ball_holder = ball_receiver = previous_holder = previous_passer = last_passer = last_blocker = nullptr;
    next_actor = nullptr;
    for (int s = 0; s < 2; ++s) {
        nearest_defender[s] = goalkeeper[s] = deepest_outfielder[s] = furthest_outfielder[s] = nullptr;
        side_stats[s] = SIDE_STATS{};
    }
    active_count = 0;
    tuning[0] = 6.0f;
    tuning[1] = 6.0f;
    tuning[2] = 5.0f;
    // 8.
    quick_result = quick ? 1 : 0;
    if (!match_engine_enabled) quick_result = 1;
    live = live_in;
    // 9.
    kit[0] = choose_kit(fixture->home, fixture->away, true);
    kit[1] = choose_kit(fixture->away, fixture->home, false);
    // 10.
    qx3_official* referee = nullptr;
    if (database.officials && fixture->comp_id != -2 && fixture->slot_entry >= 0 &&
        fixture->slot_entry < database.official_count)
        referee = &database.officials[fixture->slot_entry];
    match_step_play.setup_official(this, referee);
    // 11.
    stadium[0] = stadium[1] = stadium[2] = 0;
    stadium_value = 0;
    if (fixture->comp_id != -2 && !FRIENDLY::is_friendly_comp(fixture->comp))
        stadium_value = STADIUM_MANAGER::get_fixture_values(fixture, stadium);
    if (stadium[0] == 0) {
        stadium[0] = 100;
        stadium[1] = 90;
        stadium[2] = 10;
    }
    // 12.
    if (fixture->comp_id == -2) {
        crowd_factor[0] = crowd_factor[1] = 0;
    } else {
        const double P = static_cast<double>(stadium[1]) * 100 / stadium[0];
        const double home = std::clamp(stadium[2] * 0.0001 + 5 - P / 3, 0.0, 10.0);
        const bool same_ground = (fixture->stadium && fixture->stadium == fixture->home->stadium) ||
                                 (fixture->home->stadium && fixture->home->stadium == fixture->away->stadium);
        const double away = std::max(same_ground ? 1.0 : 0.0, std::min(stadium[1] * 0.0001 + 5 - (100 - P) / 3, 10.0));
        crowd_factor[0] = static_cast<int8_t>(home);
        crowd_factor[1] = static_cast<int8_t>(away);
    }
    // 13.
    int real_players = 0;
    bool empty_side = false;
    for (int s = 0; s < 2; ++s) {
        qx3_club* club = s == 0 ? fixture->home : fixture->away;
        qx3_club* other = s == 0 ? fixture->away : fixture->home;
        match_man[s] = own_match_man[s].get();
        int8_t real = 0;
        const int picked = match_man[s]->setup(this, get_club_manager(club), club->squad, get_player(s, 0), s, club,
                                               other, fixture, &real);
        real_players += real;
        if (picked <= 0) empty_side = true;
        if (picked < 11) {
            char date[64] = "";
            fixture->get_date().format_short_weekday(date, sizeof date, 0);
            char text[512];
            std::snprintf(text, sizeof text,
                          s == 0 ? "Only %d home players ** %s v %s, %s on %s" : "Only %d away players %s v %s **, %s on %s",
                          picked, fixture->home->name, fixture->away->name, competition_name(fixture), date);
            set_error_detail(text);
            report_repeated_failure(__FILE__, __LINE__, text);
        }
    }
    // 14.
    // A side with nobody picked has no keeper and no taker, so its match
    // cannot be played step by step, not even when it is shown.
    if ((real_players < 5 && !live) || empty_side) quick_result = 1;
    // 15.
    for (int s = 0; s < 2; ++s) {
        start_formation[s] = own_formation[s];
        team_shape_score[s] = 110;
    }
    event_handler = nullptr;
    // 16.
    if (cannot_play) {
        quick_result = 1;
        owns_event_handler = 0;
        return 0;
    }
    // 17.
    if (handler || !match_engine_enabled) {
        // With the match engine switched off no handler of its own is made.
        event_handler = handler;
        owns_event_handler = 0;
    } else {
        own_event_handler.reset(new (std::nothrow) MATCH_EVENT_HANDLER(live != 0));
        event_handler = own_event_handler.get();
        if (event_handler) event_handler->show_mode = 1;
        owns_event_handler = event_handler ? 1 : 0;
    }
    // 18.
    compute_team_shape_score(0);
    compute_team_shape_score(1);
    assign_man_marking();
    setup_done = 1;
    // 19.
    for (int s = 0; s < 2; ++s) {
        int slot = -1;
        if (tactics && match_man[s]->club)
            slot = tactics->find_captain_slot(0, match_man[s]->club, match_man[s]->second_team);
        side_stats[s].captain = slot >= 0 && slot < 20 ? static_cast<uint8_t>(slot) : 255;
    }
    // 20.
    player_notes.reset(new (std::nothrow) LLIST());
    if (player_notes && !is_national_team(fixture->home) && !quick_result && fixture->comp &&
        !FRIENDLY::is_friendly_comp(fixture->comp))
        make_player_notes();
    // 21.
    if (!quick_result) {
        if (get_random(2) != 0) {
            next_kickoff_side = 1;
            possession_side = 0;
        } else {
            next_kickoff_side = 0;
            possession_side = 1;
        }
        restart = 8;
        kickoff_announced = 0;
    }
    // 22.
    return 1;
}

void QX3_MATCH_ENGINE::compute_team_shape_score(int side) {
    const int s = side & 1;
    const MATCH_MAN* m = match_man[s];
    qx3_club* club = m ? m->club : nullptr;
    int score = 0;
    side_flag[s] = 0;
    uint16_t groups_seen = 0;
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* p = get_player(s, i);
        if (!in_formation_slot(p)) continue;
        const uint16_t group = position_group(get_player_slot_position(p));
        if (group && (groups_seen & group)) score -= 500;
        groups_seen |= group;
        const bool captain = m && m->captain && p->staff == m->captain;
        const STAFF_CONTRACT* contract = contract_with(p->staff, club);
        const int prof = p->staff ? p->staff->professionalism : 10;
        const int reputation = p->player ? p->player->current_reputation : 0;
        const int club_rep = club ? club->reputation : 0;
        if (contract && get_random(20) < p->raw(PA_LEADERSHIP) && get_random(7000) < reputation &&
            get_random(6) > prof && club_rep - 750 < reputation && (contract->get_unhappy_reasons() & 0x17A0B)) {
            if (captain)
                score -= 3 * p->morale;
            else if (get_random(prof) == 0)
                score -= 2 * p->morale;
            else
                score -= p->morale;
        }
        if (!captain) score += p->morale;
    }
    team_shape_score[s] = static_cast<int16_t>(std::clamp(score, -32768, 32767));
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* p = get_player(s, i);
        if (in_formation_slot(p)) p->update_match_attributes();
    }
}

void QX3_MATCH_ENGINE::assign_man_marking() {
    for (int s = 0; s < 2; ++s) {
        FORMATION* f = formation[s];
        if (!f) continue;
        for (int i = 0; i < 20; ++i) {
            MATCH_PLAYER* p = get_player(s, i);
            if (!in_formation_slot(p)) continue;
            const int type = f->get_marking_type(p->slot);
            if ((type & 16) == 0 || (type & 4) == 0) continue;
            const uint8_t o = find_direct_opponent(s, i);
            MATCH_PLAYER* q = o < 20 ? get_player(1 - s, o) : nullptr;
            // A fill-in lent for the match is no database record, so the
            // sheet cannot name him as a marking target.
            if (q && q->staff && !is_filler(q->staff)) f->set_marking_target(p->slot, q->staff);
        }
    }
}

void QX3_MATCH_ENGINE::make_player_notes() {
    if (!player_notes) return;
    const double all_average = PLAYER_STATS::get_average_rating();
    const double average = all_average > 0 ? all_average : 6.8;
    for (int s = 0; s < 2; ++s) {
        MATCH_MAN* m = match_man[s];
        qx3_club* club = m ? m->club : nullptr;
        if (!club || is_national_team(club) || !club->nation) continue;
        // The young players' note asks whether the home side fields its first
        // team, for the players of either side.
        const bool home_first_team = fixture->home_first_team != 0;
        for (int i = 0; i < 20; ++i) {
            MATCH_PLAYER* p = get_player(s, i);
            if (!in_formation_slot(p) || !p->player || !p->staff) continue;
            STAFF_CONTRACT* contract = contract_with(p->staff, club);
            if (!contract) continue;
            const qx3_staff& st = *p->staff;
            const qx3_staff_player& pl = *p->player;
            const bool captain = m->captain == p->staff;
            auto note = [&](uint8_t kind) {
                MATCH_PLAYER_NOTE n;
                n.staff_id = st.id;
                n.club_id = club->id;
                n.unhappy_reasons = static_cast<int32_t>(contract->get_unhappy_reasons());
                n.is_captain = captain ? 1 : 0;
                n.side = static_cast<uint8_t>(s);
                n.kind = kind;
                player_notes->add_copy(&n, sizeof n);
            };
            // The age the rules judge by.
            int A = st.year_of_birth;
            const int stamina = p->raw(PA_STAMINA);
            const bool keeper = pl.positions[PP_GOALKEEPER] == 20;
            if (keeper)
                A -= 2;
            else if (pl.positions[PP_DEFENDER] == 20)
                A -= 1;
            else if (pl.positions[PP_ATTACKER] == 20 || pl.positions[PP_ATT_MIDFIELDER] == 20)
                A += 1;
            if (!keeper && stamina > 15)
                A -= 2;
            else if (stamina > 10)
                A -= 1;
            else if (!keeper && stamina < 6)
                A += 1;
            const int prof = st.professionalism;
            const int reputation = pl.current_reputation;
            const uint32_t reasons = contract->get_unhappy_reasons();
            // 30.
            if (p->raw(PA_LEADERSHIP) > 6 + get_random(7) && reputation > 3750 && prof < 7 && prof < get_random(15) &&
                draw_greater(reputation, club->reputation) && (reasons & 0x2F7A0B))
                note(30);
            // 5.
            if (A < 23) {
                int T = std::max(prof + st.pressure + st.year_of_birth - 30, 4);
                if (A < 18 && T > 25) T = stamina < 10 ? 25 - stamina : 25;
                const double appearances = get_player_stat(&pl, 6, 1, 6.5f);
                if (st.int_apps == 0 && reputation < 7000 && club->reputation > 3250 && T < appearances &&
                    home_first_team && get_random(T) == 0 && get_player_stat(&pl, 6, 17, 6.5f) < average)
                    note(5);
            }
            // 4.
            if (A > 32) {
                const double appearances = get_player_stat(&pl, 6, 1, 6.5f);
                if (appearances > 2.0 &&
                    get_player_stat(&pl, 6, 17, 6.5f) < average - 1.0 + std::min(appearances * 0.1, 1.0))
                    note(4);
            }
            // 6.
            const DATE joined = DATE::from_day_of_year(st.club_date_joined.day, st.club_date_joined.year);
            if (get_random(st.temperament) == 0 && p->raw(PA_DIRTINESS) > 15 &&
                current_date.days_since(joined) > 50 + get_random(200) && A > 23 &&
                contract->played_matches > 2 + get_random(4))
                note(6);
        }
    }
}
