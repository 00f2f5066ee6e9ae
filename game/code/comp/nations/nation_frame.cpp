// The shared routines of the national league classes.
#include "nation_frame.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "errors.h"
#include "game_state.h"
#include "officials_manager.h"

#include <algorithm>
#include <new>

namespace nation_frame {

namespace {
constexpr const char* kSource = "nation_frame.cpp";

void set_pick(std::vector<LEAGUE_SCHEDULE_ENTRY>& schedule, int16_t index, int16_t item, const PICK& p) {
    set_league_round_item(schedule, index, item, p.weekday, p.slot, p.kind, 0);
}
}  // namespace

void set_matchday(std::vector<LEAGUE_SCHEDULE_ENTRY>& schedule, int16_t index, const MATCHDAY& m,
                  int16_t season_year) {
    set_league_round_date(schedule, index, m.day, m.month, static_cast<uint16_t>(m.year_offset), m.weekday, m.slot,
                          season_year, 0);
    int16_t item = 0;
    for (const PICK* p : {&m.first, &m.second})
        if (p->kind != -1) set_pick(schedule, index, item++, *p);
    set_pick(schedule, index, item, PICK{});
}

int32_t separate_clashing_matchdays(std::vector<LEAGUE_SCHEDULE_ENTRY>& schedule, int16_t season_year) {
    auto date_of = [&](const LEAGUE_SCHEDULE_ENTRY& e) {
        return DATE::from_day_of_year(static_cast<int16_t>(e.day_of_year),
                                      static_cast<uint16_t>(season_year + e.year_offset));
    };
    auto taken = [&](const DATE& d, size_t except) {
        for (size_t k = 0; k < schedule.size(); ++k)
            if (k != except && date_of(schedule[k]) == d) return true;
        return false;
    };
    int32_t moves = 0;
    for (size_t i = 1; i < schedule.size(); ++i) {
        bool clash = false;
        for (size_t k = 0; k < i && !clash; ++k) clash = date_of(schedule[k]) == date_of(schedule[i]);
        if (!clash) continue;
        DATE d = date_of(schedule[i]);
        // A calendar holds at most a few dozen matchdays: a free week is
        // always found well within a year.
        for (int weeks = 0; weeks < 53 && taken(d, i); ++weeks) d = d.add_days(7);
        schedule[i].day_of_year = static_cast<uint16_t>(d.day);
        schedule[i].year_offset = static_cast<uint16_t>(d.year - season_year);
        ++moves;
    }
    return moves;
}

int32_t move_clashing_matchdays_midweek(std::vector<LEAGUE_SCHEDULE_ENTRY>& schedule, int16_t season_year) {
    auto date_of = [&](const LEAGUE_SCHEDULE_ENTRY& e) {
        return DATE::from_day_of_year(static_cast<int16_t>(e.day_of_year),
                                      static_cast<uint16_t>(season_year + e.year_offset));
    };
    auto taken = [&](const DATE& d) {
        for (const LEAGUE_SCHEDULE_ENTRY& e : schedule)
            if (date_of(e) == d) return true;
        return false;
    };
    int32_t moves = 0;
    for (size_t i = 1; i < schedule.size(); ++i) {
        bool clash = false;
        for (size_t k = 0; k < i && !clash; ++k) clash = date_of(schedule[k]) == date_of(schedule[i]);
        if (!clash) continue;
        const DATE midweek = date_of(schedule[i]).add_days(4);
        if (taken(midweek)) continue;
        schedule[i].day_of_year = static_cast<uint16_t>(midweek.day);
        schedule[i].year_offset = static_cast<uint16_t>(midweek.year - season_year);
        schedule[i].time_slot = 2;
        // A pick would move a match to the weekend of the other matchday.
        for (MOVED_MATCH& m : schedule[i].moved_matches) m = MOVED_MATCH{};
        ++moves;
    }
    return moves + separate_clashing_matchdays(schedule, season_year);
}

void schedule_to_table(const std::vector<LEAGUE_SCHEDULE_ENTRY>& schedule, int16_t code, COMP_SCHEDULE& out) {
    out.is_league = true;
    out.code = code;
    out.count = static_cast<int16_t>(schedule.size());
    out.bytes.assign(schedule.size() * LEAGUE_SCHEDULE_ENTRY_BYTES, 0);
    for (size_t i = 0; i < schedule.size(); ++i)
        encode_schedule_entry(schedule[i], out.bytes.data() + i * LEAGUE_SCHEDULE_ENTRY_BYTES);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> schedule_from_table(const COMP_SCHEDULE& table) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> out;
    if (!table.is_league || table.count < 0 ||
        table.bytes.size() < static_cast<size_t>(table.count) * LEAGUE_SCHEDULE_ENTRY_BYTES)
        return out;
    out.resize(static_cast<size_t>(table.count));
    for (size_t i = 0; i < out.size(); ++i)
        decode_schedule_entry(table.bytes.data() + i * LEAGUE_SCHEDULE_ENTRY_BYTES, out[i]);
    return out;
}

namespace {
// The competition's own calendar table (a cup's must hold rounds), its
// stage code taken; false with the report when there is none.
bool fetch_calendar_table(COMP& comp, bool cup, COMP_SCHEDULE& table, const char* source, int line) {
    if (!comp.get_schedule(-1, table) || table.count <= 0 || (cup && table.is_league)) {
        report_failure(source, line);
        return false;
    }
    comp.stage_code = table.code;
    return true;
}
}  // namespace

bool fetch_league_calendar(LEAGUE& league, const char* source, int line) {
    COMP_SCHEDULE table;
    const bool found = fetch_calendar_table(league, false, table, source, line);
    league.schedule = found ? schedule_from_table(table) : std::vector<LEAGUE_SCHEDULE_ENTRY>{};
    league.schedule_count = static_cast<int16_t>(league.schedule.size());
    return found;
}

qx3_club_comp* record_at(int32_t index) { return comp_records::comp_at(index); }

LEAGUE* running_league(int32_t index) {
    qx3_club_comp* record = record_at(index);
    COMP* c = record ? get_comp(record->id) : nullptr;
    return c && c->kind == COMP_KIND_LEAGUE ? dynamic_cast<LEAGUE*>(c) : nullptr;
}

int32_t select_league_clubs(LEAGUE& league, int16_t teams, int32_t share, int16_t matches_per_club) {
    league.team_count = teams;
    league.matches_per_club = matches_per_club;
    league.rows.assign(static_cast<size_t>(teams), LEAGUE_ROW{});
    int32_t found = 0;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && found < teams; ++i) {
        qx3_club& club = database.clubs[i];
        if (!league.record || club.division != league.record) continue;
        league.init_table_row(found++, &club, 0);
    }
    if (found < teams) {
        league.rows.clear();
        return 0;
    }
    if (share >= 0) {
        league.prize_base = league.sum_position_shares(share);
        league.prize_mode = 1;
    }
    return 1;
}

int32_t tv_money_of_year(int32_t before_2000, int32_t from_2000) {
    return current_date.year < 2000 ? before_2000 : from_2000;
}

bool set_up_league_season(LEAGUE& league, const std::function<int32_t()>& select_clubs, const char* source,
                          int line) {
    if (select_clubs() != 1) {
        report_failure(source, line);
        return false;
    }
    if (league.create_round_robin() != 1) {
        report_failure(source, line + 1);
        return false;
    }
    league.sort_table();
    if (!league.stats) {
        league.stats = new (std::nothrow) COMP_STATS(&league);
        league.owns_parts = true;
        if (!league.stats) {
            report_failure(source, line + 2);
            return false;
        }
    }
    league.rank_teams();
    return true;
}

CONSTRUCTED construct_league(LEAGUE& league, int16_t season_year, qx3_club_comp* record, uint8_t ruling_body,
                             int32_t stage_count, const std::function<int32_t()>& select_clubs, const char* source,
                             const std::function<void()>& on_new_game) {
    league.record = record;
    league.season_year = season_year;
    league.marker = ruling_body;
    // The league frees its statistics and stages itself.
    league.owns_parts = true;
    if (league.load_from_disk(1)) return CONSTRUCT_LOADED;
    league.own_stage_index = -1;
    league.last_stage_index = -1;
    league.planned_stage_count = stage_count;
    league.stages.assign(static_cast<size_t>(std::max(stage_count, 0)), nullptr);
    if (!record) {
        report_failure(source, 1);
        return CONSTRUCT_FAILED;
    }
    if (on_new_game) on_new_game();
    if (league.setup_season() != 1) {
        report_failure(source, 2);
        return CONSTRUCT_FAILED;
    }
    return set_up_league_season(league, select_clubs, source, 3) ? CONSTRUCT_NEW : CONSTRUCT_FAILED;
}

void restart_lower_division(LEAGUE& league, const std::function<int32_t()>& select_clubs, const char* source) {
    league.season_end_done = 0;
    if (!restart_league(league, select_clubs, source)) return;
    league.notify_manager_manager();
    if (officials_manager) officials_manager->renew_officials(league.record);
}

bool process_day_keeping_record(LEAGUE& league, const DATE* today, int8_t end_of_day) {
    const bool waiting = league.last_stage_index + 1 < league.planned_stage_count;
    const int32_t kept = league.season_end_done;
    if (waiting) league.season_end_done = 1;
    const bool done = league.LEAGUE::process_day(today, end_of_day);
    if (waiting) league.season_end_done = kept;
    return done;
}

void drop_stages(LEAGUE& league) {
    for (int32_t i = 0; i <= league.last_stage_index && i < static_cast<int32_t>(league.stages.size()); ++i) {
        delete league.stages[static_cast<size_t>(i)];
        league.stages[static_cast<size_t>(i)] = nullptr;
    }
    league.last_stage_index = -1;
    league.stages.assign(static_cast<size_t>(std::max(league.planned_stage_count, 0)), nullptr);
}

bool restart_league(LEAGUE& league, const std::function<int32_t()>& select_clubs, const char* source) {
    league.free_table();
    league.schedule.clear();
    league.schedule_count = 0;
    if (league.stats) league.stats->end_season(1);
    drop_stages(league);
    league.season_year = static_cast<int16_t>(league.season_year + 1);
    // The new season's results are not in yet.
    league.season_complete = 0;
    league.finished = 0;
    if (league.setup_season() != 1) {
        report_failure(source, 10);
        return false;
    }
    return set_up_league_season(league, select_clubs, source, 11);
}

int32_t pool_exchange_count(int32_t wanted, int32_t pool_size, int32_t going_down) {
    return std::max(0, std::min({wanted, pool_size, going_down}));
}

void shuffle_clubs(std::vector<qx3_club*>& clubs) {
    const int16_t n = static_cast<int16_t>(std::min<size_t>(clubs.size(), 32767));
    if (n <= 0) return;
    std::vector<int32_t> order(static_cast<size_t>(n));
    for (int16_t i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    shuffle_int_array(order.data(), n);
    std::vector<qx3_club*> out(static_cast<size_t>(n));
    for (int16_t i = 0; i < n; ++i) out[static_cast<size_t>(i)] = clubs[static_cast<size_t>(order[static_cast<size_t>(i)])];
    std::copy(out.begin(), out.end(), clubs.begin());
}

}  // namespace nation_frame

namespace nation_frame {

void apply_league_rules(LEAGUE& league, const LEAGUE_RULES& rules) {
    league.round_count = rules.rounds;
    league.win_points = rules.win_points;
    league.draw_points = rules.draw_points;
    league.fixture_tag = FIXTURE_LEAGUE;
    league.result_rules = 0;
    league.team_kind = COMP_DOMESTIC_CLUBS;
    for (int k = 0; k < 3; ++k) league.tie_break_rules[k] = rules.tie_breaks[k];
    league.tie_break_rules[3] = 0;
    for (int k = 0; k < 4; ++k) league.zone_counts[k] = rules.places[k];
    qx3_club_comp* upper = rules.upper >= 0 ? record_at(rules.upper) : nullptr;
    qx3_club_comp* lower = rules.lower >= 0 ? record_at(rules.lower) : nullptr;
    league.parent_index = upper ? upper->id : -1;
    league.next_linked_index = lower ? lower->id : -1;
    league.flags = rules.flags;
    league.substitutes_named = rules.substitutes_named;
    league.substitutes_used = rules.substitutes_used;
}

}  // namespace nation_frame

namespace nation_frame {

std::vector<CUP_ROUND> cup_rounds(const CUP_ROUND_ROW* rows, size_t count, int16_t season_year) {
    std::vector<CUP_ROUND> out(count);
    for (size_t i = 0; i < count; ++i) {
        const CUP_ROUND_ROW& w = rows[i];
        const int16_t k = static_cast<int16_t>(i);
        set_date_entry(out, k, w.draw_day, w.draw_month, w.draw_year_offset, w.draw_weekday, season_year);
        set_cup_round_date(out, k, w.match_day, w.match_month, w.match_year_offset, w.match_weekday, w.slot,
                           season_year, w.venue);
        CUP_ROUND& r = out[i];
        r.round_code = w.code;
        r.fixture_round = k;
        r.draw_rules = w.pairing;
        r.match_rules = w.rules[0];
        r.replay_rules = w.rules[1];
        r.second_replay_rules = w.rules[2];
        r.fixture_type = w.clash;
        r.team_count = w.teams;
        r.tie_count = w.ties;
        r.entrant_count = w.entrants;
        r.first_entrant = w.first_entrant;
        r.max_replays = w.replays;
        r.legs = w.legs;
        r.replay_days = w.days_to_next;
        r.match_money = w.appearance_money;
        r.winner_money = w.winner_money;
        r.loser_money = w.loser_money;
    }
    return out;
}

bool fetch_cup_calendar(CUP& cup, const char* source, int line) {
    COMP_SCHEDULE table;
    const bool found = fetch_calendar_table(cup, true, table, source, line);
    cup.round_table = found ? cup_rounds_from_schedule(table) : std::vector<CUP_ROUND>{};
    cup.round_count = static_cast<int16_t>(cup.round_table.size());
    return found;
}

bool construct_cup(CUP& cup, int16_t season_year, qx3_club_comp* record, uint8_t ruling_body) {
    cup.record = record;
    cup.season_year = season_year;
    cup.current_round = 0;
    cup.own_stage_index = -1;
    cup.last_stage_index = -1;
    cup.planned_stage_count = 0;
    cup.team_kind = COMP_DOMESTIC_CLUBS;
    cup.marker = ruling_body;
    cup.finished = 0;
    // The cup frees its statistics and stages itself.
    cup.owns_parts = true;
    return cup.load_from_disk(1) != 0;
}

bool make_cup_stats(CUP& cup, const char* source, int line) {
    if (cup.stats) return true;
    cup.stats = new (std::nothrow) COMP_STATS(&cup);
    cup.owns_parts = true;
    if (!cup.stats) report_failure(source, line);
    return cup.stats != nullptr;
}

void free_cup_season(CUP& cup) {
    cup.entries.clear();
    cup.round_table.clear();
    cup.round_count = 0;
    cup.tie_table.clear();
}

void leave_cup_dormant(CUP& cup) {
    // No rounds either: a round table without its ties is no season the
    // cup's file can hold.
    free_cup_season(cup);
    cup.active = 0;
    cup.finished = 1;
    cup.season_end_done = 1;
}

bool set_up_cup_season(CUP& cup, const std::function<int32_t()>& select_clubs, const char* source, int line,
                       bool select_first) {
    auto choose = [&]() {
        const int32_t chosen = select_clubs();
        if (chosen < 0) {
            report_failure(source, line);
            return -1;
        }
        return chosen;
    };
    int32_t chosen = 1;
    if (select_first && (chosen = choose()) < 0) return false;
    if (cup.setup_season() < 0) {
        report_failure(source, line + 1);
        return false;
    }
    if (!select_first && (chosen = choose()) < 0) return false;
    if (chosen == 0) {
        leave_cup_dormant(cup);
        return true;
    }
    if (cup.map_fixture_tree() < 0) {
        report_failure(source, line + 2);
        return false;
    }
    if (!make_cup_stats(cup, source, line + 3)) return false;
    cup.rank_teams();
    return true;
}

bool restart_cup(CUP& cup, const std::function<int32_t()>& select_clubs, const char* source, bool select_first) {
    cup.season_end_done = 0;
    free_cup_season(cup);
    if (cup.stats) cup.stats->end_season(1);
    cup.season_year = static_cast<int16_t>(cup.season_year + 1);
    cup.current_round = 0;
    cup.draw_round = 0;
    cup.finished = 0;
    // A cup left dormant last season for want of clubs plays again.
    cup.active = 1;
    return set_up_cup_season(cup, select_clubs, source, 20, select_first);
}

bool restart_dormant_cup(CUP& cup, const char* source) {
    cup.season_end_done = 0;
    const size_t size = static_cast<size_t>(std::max<int16_t>(cup.team_count, 0));
    free_cup_season(cup);
    if (cup.stats) cup.stats->end_season(1);
    cup.season_year = static_cast<int16_t>(cup.season_year + 1);
    cup.draw_round = 0;
    cup.current_round = 0;
    cup.finished = 0;
    cup.active = 0;
    // The table of last season's size waits for the clubs.
    cup.entries.assign(size, CUP_TEAM_ENTRY{});
    if (cup.setup_season() < 0 || cup.round_table.empty()) {
        report_failure(source, 60);
        return false;
    }
    if (cup.map_fixture_tree() < 0) {
        report_failure(source, 61);
        return false;
    }
    return true;
}

bool wake_cup(CUP& cup, const std::function<int32_t()>& select_clubs, const char* source) {
    free_cup_season(cup);
    cup.active = 1;
    const int32_t chosen = select_clubs();
    if (chosen < 0) {
        report_failure(source, 80);
        return false;
    }
    if (cup.setup_season() < 0 || cup.round_table.empty()) {
        report_failure(source, 81);
        return false;
    }
    if (chosen == 0) {
        // Too few clubs: no cup this season.
        leave_cup_dormant(cup);
        return true;
    }
    if (cup.map_fixture_tree() < 0) {
        report_failure(source, 82);
        return false;
    }
    cup.rank_teams();
    return true;
}

bool in_division(const qx3_club* club, int32_t index) {
    return club && club->division && club->division == record_at(index);
}

std::vector<qx3_club*> division_clubs(const qx3_club_comp* division) {
    std::vector<qx3_club*> out;
    if (!division || !database.clubs) return out;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs; ++i)
        if (database.clubs[i].division == division) out.push_back(&database.clubs[i]);
    return out;
}

void sort_south_first(std::vector<qx3_club*>& clubs) {
    auto has_city = [](const qx3_club* c) { return c && c->stadium && c->stadium->city; };
    auto further_south = [&](const qx3_club* a, const qx3_club* b) {
        return has_city(a) && has_city(b) && a->stadium->city->latitude < b->stadium->city->latitude;
    };
    for (size_t i = 1; i < clubs.size(); ++i)
        for (size_t j = i; j > 0 && further_south(clubs[j], clubs[j - 1]); --j) std::swap(clubs[j], clubs[j - 1]);
}

}  // namespace nation_frame
