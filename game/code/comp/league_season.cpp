// The league season: reachable places and fates, the season's end, prize
// money, history, promotion and relegation, and match importance.
#include "league.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "contract_manager.h"
#include "errors.h"
#include "finance_manager.h"
#include "friendly.h"
#include "game_state.h"
#include "host_country.h"
#include "human_manager.h"
#include "key_nation.h"
#include "manager_manager.h"
#include "news.h"
#include "squad_manager.h"
#include "uefa_seeding.h"
#include "well_known.h"

#include <algorithm>

namespace {

bool fate_in(int8_t fate, std::initializer_list<int> set) {
    for (int f : set)
        if (fate == f) return true;
    return false;
}

LEAGUE* league_at(int32_t index) {
    COMP* c = get_comp(index);
    return c && c->kind == COMP_KIND_LEAGUE ? static_cast<LEAGUE*>(c) : nullptr;
}

}  // namespace

bool LEAGUE::has_promotion() { return zone_counts[0] != 0 && (league_flags & 2); }
bool LEAGUE::has_relegation() { return zone_counts[3] != 0; }

bool LEAGUE::process_day(const DATE* today, int8_t end_of_day) {
    if (finished || !active || !today) return false;
    const DATE& date = *today;
    compute_matches_per_club();
    bool new_day = !(date == last_processed_date);
    if (!rows.empty() && rows[0].overall.played == 0 && own_stage_index == -1 && end_of_day && new_day && record &&
        record->nation && !schedule.empty()) {
        DATE first = schedule_date(0);
        int day = first.day + 1 > 364 ? 0 : first.day + 1;
        if (day == date.day && season_year == static_cast<int16_t>(date.year)) send_opening_fixtures_news(nullptr);
    }
    if (own_stage_index == -1)
        for (int32_t i = 0; i <= last_stage_index && i < static_cast<int32_t>(stages.size()); ++i)
            if (stages[i]) stages[i]->process_day(today, end_of_day);
    if (last_fixture_date == date && season_complete == 0) {
        table_view = 0;
        end_of_stage();
    }
    if (own_stage_index == -1 && !rows.empty() && new_day) {
        is_finished(0, 0);
        if (season_complete == 1) {
            bool all = true;
            for (int32_t i = 0; i <= last_stage_index && i < static_cast<int32_t>(stages.size()); ++i)
                if (stages[i] && !stages[i]->is_finished(0, 1)) all = false;
            if (all && last_stage_index + 1 < planned_stage_count) advance_stage();
            if (all && !season_end_done) {
                CLUB_HISTORY_REPORTS::record_season(this);
                if (record && is_domestic_league(record->id)) club_records_league_positions(this, 1);
                if (level_points_undecided) report_failure(__FILE__, __LINE__);
                record_season_history();
                if (stats) stats->close_season_records();
                season_end_done = 1;
            }
        }
        if (record && is_domestic_league(record->id)) club_records_league_positions(this, 0);
        if (stats) stats->post_record_news();
    }
    if (!rows.empty() && end_of_day && season_complete == 0) reschedule_tv_fixtures(date.add_weeks(4));
    if (end_of_day && (flags & 2) && own_stage_index == -1 && new_day && season_complete == 0 && !rows.empty() &&
        rows[0].overall.played == 0 && !schedule.empty() && date.add_days(14) == schedule_date(0))
        SQUAD_MANAGER::renumber_comp_clubs(this, 0, 0);
    if (end_of_day) last_processed_date = date;
    return true;
}

void LEAGUE::end_of_stage() {
    compute_matches_per_club();
    if (season_complete) return;
    sort_table();
    const size_t teams = rows.size();
    std::vector<int8_t> zone(teams, -1);
    int counter[4] = {zone_counts[0], zone_counts[1], zone_counts[2], zone_counts[3]};
    int champion = -1;
    if (league_flags & 1)
        for (size_t i = 0; i < teams; ++i)
            if (!fate_in(rows[i].fate, {-2, -4, 3})) {
                champion = static_cast<int>(i);
                break;
            }
    size_t p = 0;
    for (int z = 0; z <= 1; ++z)
        while (counter[z] != 0 && p < teams) {
            if (!fate_in(rows[p].fate, {-2, -4, 3})) {
                zone[p] = static_cast<int8_t>(z);
                --counter[z];
            }
            ++p;
        }
    int q = static_cast<int>(teams) - 1;
    for (int z = 3; z >= 2; --z)
        while (counter[z] != 0 && q >= 0) {
            if (!fate_in(rows[static_cast<size_t>(q)].fate, {0, 1, 5}) && zone[static_cast<size_t>(q)] == -1) {
                zone[static_cast<size_t>(q)] = static_cast<int8_t>(z);
                --counter[z];
            }
            --q;
        }
    const int M = matches_per_club;
    const int W = win_points;
    auto max_points = [&](const LEAGUE_ROW& r) { return r.overall.points + (M - r.overall.played) * W; };
    auto done = [&](const LEAGUE_ROW& r) { return r.overall.played >= M; };
    for (size_t s = 0; s < teams; ++s) {
        LEAGUE_ROW& r = rows[s];
        if (r.best_position == r.worst_position) continue;
        int best = static_cast<int>(s) + 1;
        for (size_t k = 0; k < s; ++k) {
            const LEAGUE_ROW& o = rows[k];
            bool ds = done(r), dp = done(o);
            int ms = max_points(r);
            bool catches = (!ds && !dp)   ? ms >= o.overall.points
                           : (!dp && ds)  ? ms == o.overall.points
                           : (!ds && dp)  ? ms >= o.overall.points
                                          : ms == o.overall.points && level_points_undecided;
            if (catches) --best;
        }
        int worst = static_cast<int>(s) + 1;
        for (size_t k = s + 1; k < teams; ++k) {
            const LEAGUE_ROW& o = rows[k];
            bool ds = done(r), dp = done(o);
            int mp = max_points(o);
            bool catches = (!ds && !dp)   ? mp >= r.overall.points
                           : (!dp && ds)  ? mp >= r.overall.points
                           : (!ds && dp)  ? mp == r.overall.points
                                          : mp == r.overall.points && level_points_undecided;
            if (catches) ++worst;
        }
        r.best_position = static_cast<uint8_t>(best);
        r.worst_position = static_cast<uint8_t>(worst);
    }
    const int zone01 = zone_counts[0] + zone_counts[1];
    const int zone23 = zone_counts[2] + zone_counts[3];
    for (size_t s = 0; s < teams; ++s) {
        LEAGUE_ROW& r = rows[s];
        auto set_fate = [&](int8_t f) {
            r.fate = f;
            announce_club_fate(r.club, f, own_stage_index, nullptr, 0);
        };
        int worst = r.worst_position, best = r.best_position;
        int8_t wz = worst >= 1 && static_cast<size_t>(worst) <= teams ? zone[static_cast<size_t>(worst - 1)] : -1;
        int8_t bz = best >= 1 && static_cast<size_t>(best) <= teams ? zone[static_cast<size_t>(best - 1)] : -1;
        if (champion >= 0 && worst == champion + 1) {
            if (!fate_in(r.fate, {3, -2, -4, 5})) set_fate(FATE_CHAMPIONS);
        } else if (wz == 0 && (r.fate == -1 || r.fate == 1)) {
            if (league_flags & 2) {
                if (r.fate != FATE_PROMOTED) set_fate(FATE_PROMOTED);
            } else if (league_flags & 4) {
                if (r.fate != FATE_QUALIFIED_A) set_fate(FATE_QUALIFIED_A);
            } else if (league_flags & 8) {
                if (r.fate != FATE_QUALIFIED_B) set_fate(FATE_QUALIFIED_B);
            }
        } else if (wz == 1 && r.fate == -1) {
            set_fate(FATE_PROMOTION_PLAY_OFF);
        } else if (bz == 3) {
            activate_relegation_clauses(r.club, record);
            if (fate_in(r.fate, {-1, 2, -4})) set_fate(FATE_RELEGATED);
        } else if (bz == 2 && (r.fate == -1 || r.fate == -2)) {
            set_fate(FATE_RELEGATION_PLAY_OFF);
        }
        if ((league_flags & 0x20) && best > zone01 && worst <= static_cast<int>(teams) - zone23 && r.fate == -1) {
            bool none = true;
            for (int k = best; k <= worst; ++k)
                if (zone[static_cast<size_t>(k - 1)] != -1) none = false;
            if (none) set_fate(FATE_NOTHING_TO_PLAY_FOR);
        }
        if (best == worst && best < 9 && own_stage_index == -1 && record && is_domestic_league(record->id) &&
            parent_index == -1 && r.club && get_european_place(r.club) == -1 && record->nation &&
            !comp_records::nation_is(record->nation, well_known::SCOTLAND) && record->nation->continent &&
            record->nation->continent == comp_records::continent_at(well_known::EUROPE)) {
            int c = 0, u = 0;
            UEFA_SEEDING::get_club_entry(record->nation, &c, &u);
            if (best <= c)
                set_european_place(r.club, well_known::EUROPEAN_CHAMPIONS_CUP);
            else if (best <= c + u - 1)
                set_european_place(r.club, well_known::UEFA_CUP);
        }
        if (r.club)
            set_club_table_zones(r.club, own_stage_index, static_cast<uint8_t>(s + 1), r.best_position,
                                 r.worst_position);
    }
}

bool LEAGUE::is_finished(int32_t with_stages, int32_t run_end) {
    if (rows.empty() || finished || !active) return false;
    if (own_stage_index != -1 && season_complete) return true;
    if (season_complete == 0) {
        for (const LEAGUE_ROW& r : rows)
            if (r.overall.played < matches_per_club) return false;
        if (level_points_undecided == 0) {
            if (record && is_domestic_league(record->id) && schedule_count > 8)
                STAFF_RECORDS_REPORTS::add_final_positions(this);
            pay_position_prize_money();
        }
    }
    if (with_stages == 1 && own_stage_index == -1) {
        for (int32_t i = 0; i <= last_stage_index && i < static_cast<int32_t>(stages.size()); ++i)
            if (stages[i] && !stages[i]->is_finished(0, 1)) return false;
        if (last_stage_index + 1 < planned_stage_count) return false;
    }
    if (season_complete) return true;
    if (run_end) end_of_stage();
    season_complete = 1;
    return true;
}

void LEAGUE::pay_position_prize_money() {
    if (prize_mode == 2) return;
    if (prize_mode == 3) {
        COMP* top = is_stage() ? top_comp() : this;
        if (comp_table.empty() || !top) {
            report_failure(__FILE__, __LINE__);
            return;
        }
        // The operation takes a number: this league's competition id.
        top->unnamed_operation(record ? record->id : -1);
        return;
    }
    int teams = static_cast<int>(rows.size());
    int32_t total = teams * (teams + 1) / 2;
    if (total == 0) return;
    int32_t share = prize_base / total;
    for (int i = 0; i < teams; ++i) {
        int32_t amount = (teams - i) * share;
        if (finance_manager && rows[static_cast<size_t>(i)].club)
            finance_manager->add_prize_money(rows[static_cast<size_t>(i)].club, amount);
        if (amount > 1000) post_prize_money_news(rows[static_cast<size_t>(i)].club, amount, static_cast<int8_t>(i + 1), 0, nullptr,
                                               static_cast<uint8_t>(-2));
    }
}

void LEAGUE::record_season_history() {
    if (rows.empty()) return;
    qx3_club* winner = rows[0].club;
    qx3_club* runner_up = rows.size() > 1 ? rows[1].club : nullptr;
    qx3_club* third = rows.size() > 2 ? rows[2].club : nullptr;
    if (winner && winner->division == record && record) {
        int32_t clubs = database.club_count - database.national_side_count;
        for (int32_t i = 0; i < clubs; ++i)
            if (database.clubs[i].last_division == record) database.clubs[i].last_division = nullptr;
    }
    qx3_club* host = nullptr;
    COMP* top = is_stage() ? top_comp() : this;
    if (top && top->has_host_nation() && host_country && record) {
        int32_t first = -1, second = -1;
        uint8_t n = host_country->find_hosts(record->id, season_year, &first, &second, 0);
        qx3_nation* a = comp_records::nation_at(first);
        qx3_nation* b = comp_records::nation_at(second);
        // Two hosts: the nation with the larger reputation (the first on a tie).
        qx3_nation* pick = n >= 2 && a && b ? (b->reputation > a->reputation ? b : a) : a;
        if (pick) host = get_national_team(pick);
    }
    add_comp_history_entry(this, winner, runner_up, third, host);
}

int32_t LEAGUE::announce_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, const FIXTURE*, int32_t) {
    if (!club || !record || FRIENDLY::is_friendly_comp(record)) return 0;
    COMP* top = is_stage() ? top_comp() : this;
    if (!top) top = this;
    uint8_t delivery = 255;
    int32_t value = top->record_club_fate(club, fate, stage_index, &delivery, nullptr, 0);
    if (value == -1) return 0;
    int16_t code = stage_code;
    if (own_stage_index == -1 && stage_index >= 0 && stage_index < static_cast<int32_t>(stages.size()) &&
        stages[stage_index])
        code = stages[stage_index]->stage_code;
    NEWS_ITEM item(12, 0);
    item.set_argument(0, club->id);
    item.set_argument(1, record->id);
    item.set_argument(2, stage_index);
    item.set_argument(3, fate);
    item.set_argument(4, code);
    item.set_argument(5, value);
    if (delivery != 255) {
        const qx3_nation* n = club->nation;
        NEWS::deliver(item, club, record, n, n ? n->continent : nullptr, delivery);
        return 1;
    }
    const qx3_club_comp* above = nullptr;
    const qx3_club_comp* below = nullptr;
    if (COMP* c = get_comp(parent_index)) above = c->record;
    if (COMP* c = get_comp(next_linked_index)) below = c->record;
    switch (fate) {
    case 0:
        NEWS::deliver_to_division_managers(item, record);
        if (above) NEWS::deliver_to_division_managers(item, above);
        break;
    case 1:
    case 2:
        NEWS::deliver_to_division_managers(item, record);
        break;
    case 3:
        NEWS::deliver_to_division_managers(item, record);
        if (below) NEWS::deliver_to_division_managers(item, below);
        break;
    case 5:
        if (parent_index == -1)
            NEWS::deliver_to_nation_managers(item, record->nation);
        else
            NEWS::deliver_to_division_managers(item, record);
        break;
    case 6:
    case 7:
    case -2:
        NEWS::deliver_to_club_manager(item, club);
        break;
    default:
        return 0;
    }
    return 1;
}

int32_t LEAGUE::record_club_fate(qx3_club* club, int32_t fate, int32_t, uint8_t*, const FIXTURE*, int32_t) {
    if (fate == 5) STAFF_RECORDS_REPORTS::add_league_champions(club, record);
    if (fate == 0) STAFF_RECORDS_REPORTS::add_promotion(club, record, 100);
    if (fate == 3) STAFF_RECORDS_REPORTS::add_relegation(club, record);
    return 0;
}

void LEAGUE::store_final_positions() {
    for (size_t i = 0; i < rows.size(); ++i) {
        qx3_club* c = rows[i].club;
        if (!c || !record || c->division != record) continue;
        c->last_division = record;
        c->last_position = static_cast<int8_t>(i + 1);
    }
}

void LEAGUE::process_promotion_relegation(int32_t pairwise) {
    if (parent_index != -1) return;
    store_final_positions();
    LEAGUE* upper = this;
    int guard = 0;
    while (upper && upper->next_linked_index != -1 && guard++ < 100) {
        LEAGUE* lower = league_at(upper->next_linked_index);
        if (!lower) break;
        lower->store_final_positions();
        exchange_clubs(upper, lower, 1, pairwise, -1, -1);
        upper = lower;
    }
}

void LEAGUE::exchange_clubs(LEAGUE* upper, LEAGUE* lower, int contracts, int pairwise, int expected_up,
                            int expected_down) {
    if (!upper || !lower) return;
    if (contracts)
        for (LEAGUE_ROW& r : lower->rows)
            if (r.club && r.fate != 5 && r.fate != 0) activate_non_promotion_clauses(r.club, lower->record);
    int up = 0, down = 0;
    if (pairwise) {
        for (LEAGUE_ROW& r : upper->rows) {
            if (r.fate != FATE_RELEGATED || !r.club) continue;
            for (LEAGUE_ROW& o : lower->rows) {
                if (!o.club || (o.fate != 0 && o.fate != 5)) continue;
                move_club_to_division(o.club, upper->record, 0);
                set_club_division(r.club, lower->record, 0);
                o.fate = FATE_NONE;
                r.fate = FATE_NONE;
                ++up;
                ++down;
                break;
            }
        }
    } else {
        for (LEAGUE_ROW& r : upper->rows)
            if (r.club && r.fate == FATE_RELEGATED) {
                set_club_division(r.club, lower->record, 0);
                r.fate = FATE_NONE;
                ++down;
            }
        for (LEAGUE_ROW& o : lower->rows)
            if (o.club && (o.fate == 0 || o.fate == 5)) {
                move_club_to_division(o.club, upper->record, 0);
                o.fate = FATE_NONE;
                ++up;
            }
    }
    if ((expected_up != -1 && expected_up != up) || (expected_down != -1 && expected_down != down))
        report_failure(__FILE__, __LINE__);
}

void LEAGUE::move_club_to_division(qx3_club* club, qx3_club_comp* division, int vacancy) {
    if (!club) return;
    bool before = SQUAD_MANAGER::club_uses_squad_numbers(club);
    club->last_division = club->division;
    club->division = division;
    bool after = SQUAD_MANAGER::club_uses_squad_numbers(club);
    apply_promotion(club, !before && after ? 1 : 0);
    if (vacancy && !club->manager && manager_manager) manager_manager->add_job_vacancy(club);
    COMP* c = division ? get_comp(division->id) : nullptr;
    if (c && c->kind == COMP_KIND_LEAGUE) {
        LEAGUE* l = static_cast<LEAGUE*>(c);
        if (l->required_capacity != -1 && club->stadium && finance_manager)
            finance_manager->expand_stadium(club, l->required_seats, l->required_capacity, division, 0);
    }
    if (c && club->professional_status == 3) club->professional_status = 2;
}

void LEAGUE::set_club_division(qx3_club* club, qx3_club_comp* division, int) {
    if (!club) return;
    qx3_club_comp* old = club->division;
    club->last_division = old;
    club->division = division;
    activate_relegation_clauses(club, old);
    bool running = !comp_table.empty() && division && get_comp(division->id);
    if (!running && is_team_human_controlled(club, 1, 1, nullptr, 0) && manager_manager)
        manager_manager->end_job(club, 1, 64);
}

void LEAGUE::set_club_status_by_fate(int8_t status, int32_t fate_not, int32_t fate_is, int downward) {
    for (LEAGUE_ROW& r : rows) {
        if (!r.club) continue;
        auto apply = [&]() {
            if (downward ? status < r.club->professional_status : status > r.club->professional_status)
                r.club->professional_status = status;
        };
        if (fate_not != -3 && r.fate != fate_not) apply();
        if (fate_is != -3 && r.fate == fate_is) apply();
    }
}

void LEAGUE::notify_manager_manager() {
    if (!manager_manager) return;
    for (LEAGUE_ROW& r : rows) manager_manager->start_club_season(r.club, 1);
}

void LEAGUE::pay_tv_rights(int32_t amount, const qx3_club_comp* division) {
    if (!finance_manager) return;
    for (LEAGUE_ROW& r : rows) {
        if (!r.club || (division && r.club->last_division != division)) continue;
        finance_manager->add_tv_money(r.club, amount);
        post_tv_rights_news(r.club, amount);
    }
}

int32_t LEAGUE::sum_position_shares(int32_t amount) {
    if (team_count <= 0) {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    return amount * (team_count * (team_count + 1) / 2);
}

uint8_t LEAGUE::get_match_importance(const FIXTURE& fixture, int32_t side, int32_t* margin) {
    if (margin) *margin = 255;
    const qx3_club* club = side ? fixture.away : fixture.home;
    uint8_t value = static_cast<uint8_t>((importance - 10) / 4 + 10);
    LEAGUE_ROW* row = find_club_row(club);
    if (!row) return value;
    if (schedule_count > 10) {
        if (fixture.round_index < 3) {
            ++value;
        } else if (row->fate == -1) {
            ++value;
            uint8_t m = get_decider_margin(*row, value);
            if (margin) *margin = m;
        }
    }
    return value;
}

uint8_t LEAGUE::get_decider_margin(const LEAGUE_ROW& row, uint8_t& imp) {
    if (row.overall.played < schedule_count - 1 || row.fate != -1) return 255;
    const int W = win_points;
    size_t me = 0;
    while (me < rows.size() && &rows[me] != &row) ++me;
    if (me >= rows.size()) return 255;
    auto passes = [&](const LEAGUE_ROW& a, const LEAGUE_ROW& b) { return a.overall.points + W > b.overall.points; };
    auto levels = [&](const LEAGUE_ROW& a, const LEAGUE_ROW& b) { return a.overall.points + W == b.overall.points; };
    // The margin a level club needs: 255 none, -1 go on with the next test.
    auto level_margin = [&](const LEAGUE_ROW& other) -> int {
        int m;
        if (tie_break_rules[0] == 1)
            m = (other.overall.goals_for - other.overall.goals_against) -
                (row.overall.goals_for - row.overall.goals_against) + 1;
        else if (tie_break_rules[0] == 2)
            m = other.overall.goals_for - row.overall.goals_for + 1;
        else
            return -1;
        return m < 1 ? 255 : std::min(m, 254);
    };
    auto defend = [&](const LEAGUE_ROW& chaser) -> int {
        if (passes(chaser, row)) {
            imp = 20;
            return 255;
        }
        if (levels(chaser, row)) {
            imp = 20;
            return 0;
        }
        return 255;
    };
    if ((league_flags & 1) && rows[0].fate != 5) {
        if (me != 0) {
            if (passes(row, rows[0])) return 255;
            if (levels(row, rows[0])) {
                int m = level_margin(rows[0]);
                if (m != -1) return static_cast<uint8_t>(m);
            }
        } else if (rows.size() > 1) {
            return static_cast<uint8_t>(defend(rows[1]));
        }
    }
    int t = zone_counts[0] + zone_counts[1];
    bool step4 = true;
    if (t > 0) {
        if (me >= static_cast<size_t>(t)) {
            for (size_t k = 0; k < static_cast<size_t>(t) && k < rows.size(); ++k) {
                if (rows[k].fate != -1) continue;
                if (passes(row, rows[k])) return 255;
                if (levels(row, rows[k])) {
                    int m = level_margin(rows[k]);
                    if (m != -1) return static_cast<uint8_t>(m);
                }
            }
        } else {
            for (size_t k = static_cast<size_t>(t); k < rows.size(); ++k)
                if (rows[k].fate == -1) return static_cast<uint8_t>(defend(rows[k]));
        }
    }
    int b = zone_counts[2] + zone_counts[3];
    if (step4 && b > 0 && static_cast<size_t>(b) <= rows.size()) {
        size_t edge = rows.size() - static_cast<size_t>(b);
        if (me >= edge) {
            for (size_t k = 0; k < edge; ++k) {
                if (rows[k].fate != -1) continue;
                if (passes(row, rows[k])) return 255;
                if (levels(row, rows[k])) {
                    int m = level_margin(rows[k]);
                    if (m != -1) return static_cast<uint8_t>(m);
                }
            }
            return 255;
        }
        for (size_t k = edge; k < rows.size(); ++k)
            if (rows[k].fate == -1) return static_cast<uint8_t>(defend(rows[k]));
        return 255;
    }
    return 255;
}

bool LEAGUE::update_club_standing(qx3_club* club) {
    LEAGUE_ROW* row = find_club_row(club);
    if (!row || rows.empty()) return false;
    struct ENTRY {
        const qx3_club* club;
        float ppg;
        int points;
        int played;
    };
    std::vector<ENTRY> e;
    for (const LEAGUE_ROW& r : rows)
        e.push_back({r.club, r.overall.played ? static_cast<float>(r.overall.points) / r.overall.played : 0.0f,
                     r.overall.points, r.overall.played});
    const int M = matches_per_club;
    const float W = win_points;
    if (row->overall.played * 3 < M) {
        std::stable_sort(e.begin(), e.end(), [](const ENTRY& a, const ENTRY& b) {
            return (a.club ? a.club->reputation : 0) > (b.club ? b.club->reputation : 0);
        });
        float teams = static_cast<float>(e.size());
        for (size_t i = 0; i < e.size(); ++i)
            e[i].ppg = 0.83f * W - (0.83f * W - 0.23f * W) / teams * static_cast<float>(i);
    }
    auto place = [&](float own_ppg) {
        std::vector<std::pair<int, const qx3_club*>> order;
        for (const ENTRY& x : e) {
            float ppg = x.club == club ? own_ppg : x.ppg;
            order.push_back({static_cast<int>(x.points + (M - x.played) * ppg), x.club});
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].second == club) return static_cast<uint8_t>(i + 1);
        return static_cast<uint8_t>(0);
    };
    float own = 0;
    for (const ENTRY& x : e)
        if (x.club == club) own = x.ppg;
    uint8_t predicted = place(own);
    float high = own * 1.5f;
    uint8_t best = place(high);
    uint8_t worst = place(high / 2.25f);
    set_club_table_zones(club, own_stage_index, predicted, best, worst);
    return true;
}
