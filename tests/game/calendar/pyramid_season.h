#pragma once
// A game of England alone on a database folder, its league tables read
// against the match statistics store: every played league fixture's stored
// record gives the two sides' goals, and each table row must hold what the
// club's records add up to. Shared by the match-day season test and the
// pyramid season benchmark.
#include "Database.h"
#include "comp.h"
#include "fix_man.h"
#include "league.h"
#include "reserve_comp.h"
#include "game_config.h"
#include "key_nation.h"
#include "match_stats.h"
#include "season_game.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pyramid_season {

inline std::vector<FIXTURE> league_fixtures(const LEAGUE* league, const DATE& from, const DATE& to);

// England's first-team leagues: its pyramid.
inline std::vector<LEAGUE*> english_leagues() {
    std::vector<LEAGUE*> out;
    const qx3_nation* england = well_known::ENGLAND >= 0 ? &database.nations[well_known::ENGLAND] : nullptr;
    for (KEY_NATION& e : key_nation_table) {
        if (!england || e.nation != england) continue;
        for (COMP* c : e.comps) {
            if (!c || c->kind != COMP_KIND_LEAGUE || !c->record || c->record->nation != england) continue;
            if (is_reserve_team_comp(c->record)) continue;
            if (LEAGUE* league = dynamic_cast<LEAGUE*>(c)) out.push_back(league);
        }
    }
    return out;
}

// The league fixtures the English leagues' classes scheduled for their
// season in the fixture manager.
inline int32_t english_league_fixture_count() {
    int32_t fixtures = 0;
    for (LEAGUE* league : english_leagues()) {
        const DATE first = league->schedule.empty() ? current_date : league->schedule_date(0);
        fixtures += static_cast<int32_t>(league_fixtures(league, first, first.add_days(400)).size());
    }
    return fixtures;
}

// Loads the folder, plays England in the foreground and no other nation,
// with 20,000 matches stored so that a season's league records stay in
// their quarter, seeds the generator and makes the new game. "" or what
// went wrong.
inline std::string start(const char* folder, uint32_t seed) {
    const std::string error = season_game::prepare(folder, seed, false);
    if (!error.empty()) return error;
    static GAME_CONFIG config;
    config.option_flags = (DEFAULT_OPTION_FLAGS & ~(OPT_MATCHES_5000 | OPT_MATCHES_10000)) | OPT_MATCHES_20000;
    game_config = &config;
    const int32_t made = new_game();
    game_config = nullptr;
    if (made != 1) return "new_game() failed";
    stop_date = game_start_date.add_days(1000);
    if (english_league_fixture_count() == 0) return "no English league fixtures";
    return "";
}


// The league's fixtures from the fixture manager, the first date to the
// last.
inline std::vector<FIXTURE> league_fixtures(const LEAGUE* league, const DATE& from, const DATE& to) {
    std::vector<FIXTURE> out;
    if (fix_man && league && league->record)
        fix_man->get_fixtures(from.day, from.year, to.day, to.year, -1, &out, league->record->id, -2, -1);
    return out;
}

inline bool was_played(const FIXTURE& f) { return f.home_goals < 253; }

struct TABLE_CHECK {
    int32_t leagues = 0;
    int32_t rows = 0;
    int32_t played = 0;         // played fixtures of the leagues
    int32_t in_full = 0;        // of them, played step by step
    int32_t missing = 0;        // played fixtures without their stored record
    int32_t score_differs = 0;  // a record whose goals are not the fixture's
    std::vector<std::string> wrong_rows;
    // Per match, over the stored records.
    int64_t goals = 0, shots = 0, cards = 0, injuries = 0;
};

// Every English league's rows against the sums over the stored records of
// its played fixtures between the dates.
inline TABLE_CHECK check_tables(const DATE& from, const DATE& to) {
    namespace L = match_stats_layout;
    TABLE_CHECK out;
    for (LEAGUE* league : english_leagues()) {
        ++out.leagues;
        std::map<int32_t, LEAGUE_BLOCK> sums;
        for (const FIXTURE& f : league_fixtures(league, from, to)) {
            if (!was_played(f)) continue;
            ++out.played;
            MATCH_STATS_RECORD r;
            if (!match_stats || f.aux_id < 0 ||
                !MATCH_STATS::check_match_id(f.aux_id, f.home_id, f.away_id, static_cast<int16_t>(f.get_date().year),
                                             f.get_date().day) ||
                !match_stats->read_match_record(f.aux_id, &r)) {
                ++out.missing;
                continue;
            }
            if (r.u8(L::quick_result) == 0) ++out.in_full;
            const int h = r.u8(MATCH_STATS_RECORD::side_at(0) + L::side::goals);
            const int a = r.u8(MATCH_STATS_RECORD::side_at(1) + L::side::goals);
            if (h != f.home_goals || a != f.away_goals) ++out.score_differs;
            out.goals += h + a;
            for (int side = 0; side < 2; ++side) {
                const size_t at = MATCH_STATS_RECORD::side_at(side);
                out.shots += r.u8(at + L::side::shots);
                out.cards += r.u8(at + L::side::yellow_cards) + r.u8(at + L::side::red_cards);
            }
            // The injuries among the key events (side, player, kind,
            // minute; side 255 ends the list).
            for (int i = 0; i < MATCH_STATS_KEY_EVENTS; ++i) {
                const size_t at = L::key_events + static_cast<size_t>(i) * L::key_event_size;
                if (r.u8(at) == KEY_EVENT_END) break;
                out.injuries += r.u8(at + 2) == KEY_EVENT_INJURED;
            }
            // Three points for a win, one for a draw.
            auto add = [&](int32_t club, int scored, int conceded) {
                LEAGUE_BLOCK& b = sums[club];
                ++b.played;
                b.goals_for = static_cast<int16_t>(b.goals_for + scored);
                b.goals_against = static_cast<int16_t>(b.goals_against + conceded);
                if (scored > conceded) ++b.won, b.points = static_cast<int16_t>(b.points + 3);
                else if (scored == conceded) ++b.drawn, b.points = static_cast<int16_t>(b.points + 1);
                else ++b.lost;
            };
            add(f.home_id, h, a);
            add(f.away_id, a, h);
        }
        for (const LEAGUE_ROW& row : league->rows) {
            if (!row.club) continue;
            ++out.rows;
            const LEAGUE_BLOCK& t = row.overall;
            const LEAGUE_BLOCK s = sums[row.club->id];
            if (t.played != s.played || t.won != s.won || t.drawn != s.drawn || t.lost != s.lost ||
                t.goals_for != s.goals_for || t.goals_against != s.goals_against || t.points != s.points)
                out.wrong_rows.push_back(std::string(league->record->name) + ": " + row.club->name + " table " +
                                         std::to_string(t.played) + "/" + std::to_string(t.goals_for) + "-" +
                                         std::to_string(t.goals_against) + "/" + std::to_string(t.points) +
                                         ", records " + std::to_string(s.played) + "/" +
                                         std::to_string(s.goals_for) + "-" + std::to_string(s.goals_against) + "/" +
                                         std::to_string(s.points));
        }
    }
    return out;
}

// True when every fixture of the English leagues in the dates is played.
inline bool leagues_finished(const DATE& from, const DATE& to) {
    int32_t fixtures = 0;
    for (LEAGUE* league : english_leagues())
        for (const FIXTURE& f : league_fixtures(league, from, to)) {
            if (f.home_goals == 254) continue;  // called off: its replay is listed on its new date
            if (!was_played(f)) return false;
            ++fixtures;
        }
    return fixtures > 0;
}

}  // namespace pyramid_season
