#pragma once
// Test cups and a scripted cup match day. A test cup is a concrete cup of a
// mini-world competition record with its own round descriptors; results come
// from a script standing in for the match engine: it gives every fixture its
// score, extra time and shoot-out when the fixture's rules ask for them, and
// adds a second leg's goals to the first-leg bytes as the match does.
#include "Cup.h"
#include "comp_stats.h"
#include "comp_world.h"
#include "cup_stage.h"
#include "fix_man.h"
#include "game_state.h"
#include "league_play.h"

#include <functional>
#include <vector>

namespace cup_play {

// A round: its code, ties, entrants (first entrant index), draw and match
// dates in the season year 2000 (day of the year), single or two legs.
inline CUP_ROUND make_round(int16_t code, int16_t ties, int16_t entrants, int16_t first, DATE draw, DATE match,
                            int16_t season, int8_t legs = 1) {
    CUP_ROUND r;
    r.round_code = code;
    r.tie_count = ties;
    r.team_count = static_cast<int16_t>(ties * 2);
    r.entrant_count = entrants;
    r.first_entrant = first;
    r.draw_day = draw.day;
    r.draw_year_offset = static_cast<int8_t>(draw.year - season);
    r.match_day = match.day;
    r.match_year_offset = static_cast<int8_t>(match.year - season);
    r.time_slot = 2;
    r.legs = legs;
    r.replay_days = 7;
    r.fixture_type = 3;
    r.winner_money = 0;
    r.loser_money = 0;
    return r;
}

inline DATE day(int d, int month) { return DATE::from_day_month_year(d, month, 2000); }

class TEST_KNOCKOUT : public CUP {
public:
    std::vector<CUP_ROUND> plan;
    TEST_KNOCKOUT(qx3_club_comp* rec, const std::vector<qx3_club*>& clubs, const std::vector<CUP_ROUND>& rounds,
                  int16_t season = 2000, bool try_load = false) {
        record = rec;
        season_year = season;
        own_stage_index = -1;
        plan = rounds;
        if (try_load && load_from_disk(1)) return;
        team_count = static_cast<int16_t>(clubs.size());
        entries.assign(clubs.size(), {});
        for (size_t i = 0; i < clubs.size(); ++i) entries[i].club = clubs[i];
        prize_base = 100000;
        round_table = rounds;
        round_count = static_cast<int16_t>(rounds.size());
        map_fixture_tree();
        stats = new COMP_STATS(this);
        rank_teams();
    }
    ~TEST_KNOCKOUT() override {
        if (!owns_parts) delete stats;
        if (!owns_parts) stats = nullptr;
    }
    bool get_schedule(int32_t stage, COMP_SCHEDULE& out) override {
        if (stage != -1) return false;
        cup_rounds_to_schedule(plan, stage_code, out);
        return true;
    }
    int32_t setup_season() override { return 1; }
};

// A match detail record with no players.
inline const uint8_t* detail() {
    static std::vector<uint8_t> d = league_play::empty_detail(9000);
    return d.data();
}

// The default script: goals from the fixture's clubs and round; extra time
// and a shoot-out whenever the rules could need them.
inline void script_result(FIXTURE& f, uint32_t seed) {
    league_play::script_result(f, seed + static_cast<uint32_t>(f.round_code) * 31u + f.day);
    uint16_t rules = static_cast<uint16_t>(f.comp_value_2);
    uint32_t x = static_cast<uint32_t>(f.home_id * 131 + f.away_id * 17 + f.day + seed);
    if ((rules & RULE_EXTRA_TIME) && f.home_goals == f.away_goals) {
        f.home_goals_aet = static_cast<uint8_t>(f.home_goals + (x & 1));
        f.away_goals_aet = static_cast<uint8_t>(f.away_goals + ((x >> 1) & 1));
    }
    if (rules & (RULE_SHOOTOUT | RULE_SHOOTOUT_5)) {
        f.home_shootout = static_cast<uint8_t>(x % 2 ? 5 : 4);
        f.away_shootout = static_cast<uint8_t>(x % 2 ? 4 : 5);
    }
    if (f.home_first_leg_goals != 255) {
        uint8_t h = f.home_goals_aet != 255 ? f.home_goals_aet : f.home_goals;
        uint8_t a = f.away_goals_aet != 255 ? f.away_goals_aet : f.away_goals;
        f.home_first_leg_goals = static_cast<uint8_t>(f.home_first_leg_goals + h);
        f.away_first_leg_goals = static_cast<uint8_t>(f.away_first_leg_goals + a);
    }
}

using SCRIPT = std::function<void(FIXTURE&)>;

// Plays every fixture of the competitions from `from` to `to` slot by slot,
// then runs their daily work as the game loop does; returns the fixtures
// played, in order (and, when asked, what process_fixture answered to each).
inline std::vector<FIXTURE> play_days(const std::vector<COMP*>& comps, const DATE& from, const DATE& to,
                                      const SCRIPT& script, std::vector<int32_t>* results = nullptr) {
    std::vector<FIXTURE> played;
    for (DATE d = from; !(d > to); d = d.add_days(1)) {
        current_date = d;
        for (int slot = 0; slot < 3; ++slot) {
            time_of_day = static_cast<uint8_t>(slot);
            for (COMP* c : comps) {
                std::vector<FIXTURE> list;
                fix_man->get_fixtures(d.day, d.year, d.day, d.year, -1, &list, c->record->id, -2, -1);
                for (FIXTURE& f : list) {
                    if (f.time_slot != slot || f.is_played()) continue;
                    FIXTURE* stored = fix_man->find_stored_fixture(f);
                    if (!stored) continue;
                    script(*stored);
                    played.push_back(*stored);
                    const int32_t result = c->process_fixture(*stored, detail());
                    if (results) results->push_back(result);
                }
            }
            for (COMP* c : comps) c->process_day(&d, 0);
        }
        for (COMP* c : comps) c->process_day(&d, 1);
        fix_man->end_of_day();
    }
    time_of_day = 0;
    return played;
}

}  // namespace cup_play
