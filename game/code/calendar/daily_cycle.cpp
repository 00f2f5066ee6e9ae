#include "daily_cycle.h"

#include "Database.h"
#include "Database_staff.h"
#include "comp.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "league.h"
#include "contract_manager.h"
#include "errors.h"
#include "game.h"
#include "game_state.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "startup.h"
#include "transfer_manager.h"
#include "officials_manager.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr const char* kSource = "daily_cycle.cpp";
constexpr int EUROPE_ENTRY = 3;

// Once per run of the program: the coefficient history is seeded at the
// first call; the simulated statistics are reset at most once a day.
bool coefficients_unseeded = true;
bool reset_date_made = false;
DATE reset_date;

// The month table of update_nation_coefficients: a day of the year per month.
constexpr int16_t kCoefficientDays[12] = {19, 50, 79, 110, 140, 171, 201, 232, 263, 293, 323, 353};
constexpr int16_t kRollOverDay = 353;

bool before(const DATE& a, const DATE& b) { return a.year < b.year || (a.year == b.year && a.day < b.day); }

COMP* comp_at_index(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(comp_table.size())) return nullptr;
    return comp_table[static_cast<size_t>(index)];
}

// The statistics row of a club in a competition, or null.
TEAM_STATS_ROW* stats_row(COMP* comp, const qx3_club* club) {
    return comp && comp->stats ? comp->stats->find_team_row(club) : nullptr;
}

}  // namespace

void forget_simulated_stats_reset() {
    reset_date_made = false;
    reset_date = DATE();
}

void reset_daily_cycle_run_state() {
    coefficients_unseeded = true;
    forget_simulated_stats_reset();
}

void initialise_leagues() {
    // The calendar needs its steps even when the loop has not bound them yet.
    if (!game_steps.pump_messages) bind_default_game_steps();
    // Months of matches are played here: a failure that repeats a match or
    // a day shows its box once.
    const REPORTS_ONCE once;
    GAME_LOOP_STEPS& s = game_steps;
    const int32_t expected =
        (game_start_date.year - current_date.year) * 365 + (game_start_date.day - current_date.day);
    int32_t days_done = 0;
    bool year_given = false;
    int16_t year_last_given = 0;
    char text[100];
    lang_sprintf(text, "Initialising Leagues");
    while (before(current_date, game_start_date)) {
        // 1. The year.
        const int16_t year = static_cast<int16_t>(current_date.year);
        if (!year_given || year != year_last_given) {
            s.fix_man_change_year(year);
            year_given = true;
            year_last_given = year;
        }
        // 2. The slot's matches, without match screens.
        s.match_day_create(current_date, time_of_day);
        s.match_day_play();
        s.fix_man_end_of_day();
        s.staff_records_daily_update(current_date);
        s.comps_process_day(current_date);
        s.match_day_destroy();
        // 3. Contracts.
        s.contract_daily_update(current_date, time_of_day);
        // 4. The evening.
        if (time_of_day == 2) {
            s.update_staff_ages(current_date);
            s.weather_daily_update();
            s.show_progress(text, days_done, expected);
            ++days_done;
            s.discipline_daily_update(current_date);
            s.injury_daily_update();
            s.uefa_seeding_process_day();
            s.award_daily_update(current_date);
            s.run_competitions_daily();
            s.host_country_daily_update(current_date);
            s.update_game_data();
            s.update_nation_coefficients();
            s.national_teams_daily_update(current_date);
            s.finance_daily_update(current_date);
            s.officials_clear_daily_assignments();
            s.manager_manager_daily_update();
            s.stadium_daily_update(current_date);
        }
        // 5. Club record news.
        s.deliver_record_news();
        // 6. The clock.
        if (++time_of_day > 2) {
            time_of_day = 0;
            current_date = current_date.add_days(1);
        }
        s.pump_messages();
    }
    last_date = current_date.subtract_days(1);
    last_time_of_day = 2;
    s.create_shortlists();
    s.read_player_setup_file(59);
    s.injury_prepare_new_game();
}

void run_competitions_daily(int8_t end_of_day) {
    for (COMP* c : comp_table)
        if (c) c->process_day(&current_date, end_of_day);
    if (end_of_day) game_steps.fix_man_end_of_day();
}

void update_weekly_club_reputations() {
    for (int32_t i = 0; i < database.club_count; ++i) {
        qx3_club& club = database.clubs[i];
        if (!club.division || club.division->id == -1 || is_national_team(&club)) continue;
        COMP* comp = get_comp(club.division->id);
        if (!comp || !comp->stats) continue;
        const TEAM_STATS_ROW* row = stats_row(comp, &club);
        const int32_t n = comp->team_count;
        if (!row || n == 0 || row->zones[1] == row->zones[2] || row->zones[0] == row->ranking_position ||
            row->games <= 6)
            continue;
        double weight = 400.0 - row->games * 300.0 / (2.0 * n - 2.0);
        if (weight < 100.0) weight = 100.0;
        const double change = static_cast<double>(row->ranking_position - row->zones[0]) / (weight * n);
        club.reputation = static_cast<int16_t>(static_cast<int32_t>(club.reputation * (1.0 + change)));
    }
}

void update_club_status_table() {
    for (int32_t i = 0; i < database.club_count; ++i) {
        qx3_club& club = database.clubs[i];
        if (is_national_team(&club) || !club.nation || !club.nation->continent) continue;
        CLUB_STATE* state = get_club_state(club.id);
        if (!state) continue;
        COMP* comp = club.division ? get_comp(club.division->id) : nullptr;
        // 1-2. The expectation.
        if (!comp) {
            if (club.reputation < 4500) continue;
            state->expectation = 0;
        } else {
            const TEAM_STATS_ROW* row = stats_row(comp, &club);
            int8_t expectation = 0;
            if (row && row->games > 8) {
                const int32_t n = comp->team_count;
                double w = n < 1 ? 1.0 : 22.0 / n;
                const double big_r = club.division->reputation;
                const double r = club.reputation;
                if (big_r >= 10 && r > 500 * big_r)
                    w = std::pow(w * (1 + ((r - 500 * big_r) + (r - 5000)) * 0.0002), 1.5);
                const int position = row->zones[0];
                expectation = static_cast<int8_t>(static_cast<int32_t>((row->ranking_position - position) * w));
                LEAGUE* league = dynamic_cast<LEAGUE*>(comp);
                if ((position < 3 || (league && league->has_promotion() && position < 5)) && expectation < -1)
                    expectation = -1;
            }
            state->expectation = expectation;
        }
        // 3. The unhappy players.
        int count = 0;
        for (qx3_staff* p : club.squad) {
            if (!p || !p->player || p->id >= database.staff_count || !contract_manager) continue;
            const STAFF_CONTRACT* c = contract_manager->get_club_contract(p);
            if (!c || c->get_unhappy_reasons() == 0 || !p->club_contracted || c->club_id != p->club_contracted->id)
                continue;
            if (c->get_unhappy_reasons() == 0x20000000 && p->professionalism >= 10) continue;
            ++count;
        }
        state->unhappy_players = static_cast<uint8_t>(count);
    }
}

void update_game_data() {
    GAME_LOOP_STEPS& s = game_steps;
    const int16_t today = current_date.day;
    const int16_t tomorrow = current_date.add_days(1).day;
    int32_t work = 0;
    for (const KEY_NATION& e : key_nation_table) {
        if (e.change_day == today) work += 2;
        if (e.change_day == tomorrow) work += 4;
    }
    const bool progress = work >= 10 && game_started;
    char text[100];
    lang_sprintf(text, "Updating game data");
    int32_t step = 0;
    if (progress) s.show_progress(text, step, work);
    auto stepped = [&](int32_t by) {
        step += by;
        if (progress) s.show_progress(text, step, work);
    };
    for (int index = 0; index < KEY_NATION_ENTRIES; ++index) {
        KEY_NATION& e = key_nation_table[index];
        if (e.change_day == today) {
            // 1. The entry's season dates move on.
            if ((!e.nation || e.nation->league_selection != 0) && e.start_year != current_date.year) {
                e.end_year = static_cast<int16_t>(e.end_year + e.year_step);
                e.start_year = static_cast<int16_t>(e.start_year + e.year_step);
                e.season_start = DATE::from_day_month_year(e.start_day, e.start_month, e.start_year, e.start_weekday);
                e.season_end = DATE::from_day_month_year(e.end_day, e.end_month, e.end_year, e.end_weekday);
            }
            // 2. European registrations lapse.
            if (index == EUROPE_ENTRY)
                for (int32_t i = 0; i < database.staff_count; ++i) database.staff[i].registration_state = 0;
            // 3. Competitions whose season is over start the next.
            for (int32_t k = 0; k < e.comp_count && k < static_cast<int32_t>(e.comps.size()); ++k) {
                COMP* c = e.comps[static_cast<size_t>(k)];
                if (!c || !c->is_season_over() || c->defers_new_season()) continue;
                if (c->record && is_domestic_league(c->record->id)) {
                    update_club_attendances(c);
                    int32_t guard = 0;
                    for (COMP* below = comp_at_index(c->next_linked_index); below && guard < 64;
                         below = comp_at_index(below->next_linked_index), ++guard)
                        update_club_attendances(below);
                }
                c->start_new_season();
                // A national league's season start renews its officials.
                if (officials_manager) officials_manager->renew_officials(c->record);
                s.discipline_reset_competition(c->record);
                if (!reset_date_made || !(reset_date == current_date)) {
                    s.recreate_simulated_stats();
                    reset_date = current_date;
                    reset_date_made = true;
                }
            }
            stepped(2);
        }
        if (e.change_day == tomorrow) {
            s.club_records_close_season(e);
            stepped(1);
            s.player_stats_close_season(e);
            stepped(1);
            s.finance_weekly_update(e);
            stepped(1);
            s.staff_records_close_season(e);
            stepped(1);
        }
    }
}

double attendance_nation_factor(const COMP* league) {
    const qx3_nation* nation = league && league->record ? league->record->nation : nullptr;
    if (!nation) return 1.0;
    using namespace well_known;
    auto is = [&](int32_t index) { return index >= 0 && index < database.nation_count && nation == &database.nations[index]; };
    if (is(WALES) || is(REPUBLIC_OF_IRELAND) || is(NORTHERN_IRELAND) || is(AUSTRALIA)) return 0.1;
    if (is(DENMARK) || is(FINLAND) || is(NORWAY) || is(SWEDEN) || is(UNITED_STATES)) return 0.25;
    if (is(SCOTLAND)) return 0.5;
    return 1.0;
}

void update_club_attendances(COMP* comp) {
    LEAGUE* league = dynamic_cast<LEAGUE*>(comp);
    if (!league || !league->stats) return;
    const double f = attendance_nation_factor(league);
    const std::vector<TEAM_STATS_ROW> rows = league->stats->get_top_teams(1, 1000);
    if (rows.empty()) return;
    const int32_t big_r = league->record ? league->record->reputation : 0;
    const bool promotion = league->has_promotion();
    const bool relegation = league->has_relegation();
    const int promoted = league->zone_counts[0];
    const int second_zone = league->zone_counts[1];
    const int relegated = league->zone_counts[3];
    COMP* above = comp_at_index(league->parent_index);
    COMP* below = comp_at_index(league->next_linked_index);
    auto trunc = [](double v) { return static_cast<int32_t>(v); };
    // The floor of a division's reputation, raising the maximum with it.
    auto apply_floor = [&](qx3_club& club, int32_t& a, int32_t rep) {
        const int32_t floor = rep < 5 ? trunc(f * 250 * rep) : trunc(f * 750 * (rep - 4) + 1000.0);
        if (a < floor) {
            a = floor;
            if (club.maximum_attendance < a) club.maximum_attendance = a;
        }
    };
    auto apply_cap = [&](qx3_club& club, int32_t& a, int32_t cap) {
        if (a > cap) {
            a = cap;
            if (club.minimum_attendance > a) club.minimum_attendance = a;
        }
    };
    for (const TEAM_STATS_ROW& row : rows) {
        if (row.club_id < 0 || row.club_id >= database.club_count) continue;
        qx3_club& club = database.clubs[row.club_id];
        int32_t a = club.attendance;
        const int p = row.zones[0];
        const int e = row.ranking_position;
        const bool own = club.own_stadium != 0;
        const int32_t rep = club.reputation;
        if (!promotion && (p == 1 || p == 2)) {
            const int d = std::max(0, e - p + 1);
            a += trunc(f * (big_r + d) * (p == 1 ? (own ? 200 : 100) : (own ? 125 : 65)));
        } else if (promotion && p <= promoted) {
            if (above && above->record) {
                const int32_t r1 = above->record->reputation;
                const int32_t k = std::max(1, r1 - big_r);
                const int32_t g = std::max(100, trunc(rep * k * f * 0.1));
                if (own) a += g + get_random(g);
                else a += g;
                apply_floor(club, a, r1);
            }
        } else if (second_zone != 0 && p > promoted && p <= promoted + second_zone) {
            const int k = e - p;
            if (k > 0) {
                if (own) {
                    const int32_t r = get_random(trunc(f * big_r * k * 75));
                    a += r + trunc(f * big_r * k * 75);
                } else {
                    const int32_t r = get_random(trunc(f * big_r * k * 25));
                    a += r + trunc(f * big_r * k * 10);
                }
            } else {
                a += get_random(trunc(f * big_r * (own ? 50 : 25)));
            }
            if (row.home_games) a = trunc(f * (row.home_attendance / row.home_games + 4 * a) * 0.2);
        } else if (relegation && p > league->team_count - relegated) {
            if (below && below->record) {
                const int32_t r2 = below->record->reputation;
                const int32_t k = std::min(-1, r2 - big_r);
                int32_t g = trunc(rep * k * f * 0.2);
                if (g > -100) g = -100;
                if (!comp_at_index(below->next_linked_index)) g = 2 * g - 250 - get_random(750);
                a += g + get_random(g);
                apply_cap(club, a, trunc(f * r2 * (r2 > 7 ? 3000 : 2000)));
            }
        } else {
            const int k = e - p + 1;
            if (k <= 0 && rep <= 500 * big_r) a += get_random(trunc(f * big_r * k * 5));
            else a += get_random(trunc(f * big_r * k * (own ? 10 : 5)));
            if (row.home_games) a = trunc((row.home_attendance / row.home_games + 4 * a) * 0.2);
            apply_floor(club, a, big_r);
            apply_cap(club, a, big_r > 12 ? big_r * 5000 : big_r > 7 ? big_r * 3000 : big_r * 2000);
        }
        // The final bounds.
        if (a < 500) a = 500;
        if (a < club.minimum_attendance) a = club.minimum_attendance;
        else if (a > club.maximum_attendance) a = club.maximum_attendance;
        club.attendance = a;
    }
}

void update_nation_coefficients() {
    if (coefficients_unseeded) {
        for (int32_t i = 0; i < database.nation_count; ++i) {
            qx3_nation& n = database.nations[i];
            for (double& h : n.coefficient_history) h = n.base_coefficient;
        }
        coefficients_unseeded = false;
    }
    const int month = current_date.get_month();
    if (month < 0 || month > 11 || current_date.day != kCoefficientDays[month] || current_date.day != kRollOverDay)
        return;
    uint8_t* ranking = new (std::nothrow) uint8_t[static_cast<size_t>(std::max(1, database.nation_count)) * 12];
    if (!ranking) {
        report_failure(kSource, 390);
        return;
    }
    for (int32_t i = 0; i < database.nation_count; ++i) {
        qx3_nation& n = database.nations[i];
        if (n.months_counter < 12) n.coefficient_points += n.reputation * 0.05 * (12 - n.months_counter) * 3.0;
        for (int h = 0; h < 4; ++h) n.coefficient_history[h] = n.coefficient_history[h + 1];
        n.coefficient_history[4] = n.coefficient_points;
        n.coefficient_points = 0.0;
        n.months_counter = 0;
    }
    delete[] ranking;
}

void run_computer_shortlist_bids() {
    const int32_t r = get_random(2);
    SHORTLIST_MANAGER* shortlists = transfer_manager ? transfer_manager->get_shortlist_manager() : nullptr;
    if (!shortlists) return;
    const qx3_club_comp* lower = well_known::A_LOWER_DIVISION >= 0 && well_known::A_LOWER_DIVISION < database.club_comp_count
                                     ? &database.club_comps[well_known::A_LOWER_DIVISION]
                                     : nullptr;
    for (int32_t id : club_reputation_order) {
        if (id < 0 || id >= database.club_count) continue;
        qx3_club* club = &database.clubs[id];
        if (!club->nation) continue;
        SHORTLIST_CLUB_RECORD* rec = shortlists->get_club_record(club);
        if (!rec) continue;
        // 1. One day more since the last review.
        if (rec->days_since_review < 200) ++rec->days_since_review;
        // 2. A review.
        if (shortlists->count_shortlist(club, -1) == 0 && rec->state == 2) {
            shortlists->rebuild_shortlist(club);
        } else if (rec->days_since_review > 30 + get_random(70) && get_random(5) == 0) {
            shortlists->rebuild_shortlist(club);
        }
        // 3. Bids.
        const bool in_play = club->nation->league_selection != 0;
        if ((in_play && club->division && club->division != lower) || (!in_play && club->reputation > 6250) ||
            (club->id + r) % 7 == 0)
            shortlists->bid_for_shortlisted_players(club);
    }
}
