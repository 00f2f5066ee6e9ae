#pragma once
// Whole seasons of chosen nations on the full shipped world: a new game
// with those nations in the foreground (with or without their extra
// divisions), no human manager so every match is a quick result, and the
// real daily cycle. Per season it checks each league against its format
// (every fixture played, the tables the sums of the results) and works out
// from the final tables which clubs the change-over must move, so that the
// test can compare the clubs' divisions after it. Error boxes are counted
// from what the headless boxes write. Later nations reuse it.
#include "Database.h"
#include "comp.h"
#include "fix_man.h"
#include "key_nation.h"
#include "league.h"
#include "season_game.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace nation_season {

// Loads the folder and makes the new game with the nations in the
// foreground, their extra divisions too when `extra`. The nations are the
// well-known indexes' variables, read once the database has set them.
inline std::string start(const char* folder, uint32_t seed, const std::vector<const int32_t*>& nations, bool extra) {
    std::string error = season_game::prepare(folder, seed, false);
    if (!error.empty()) return error;
    for (const int32_t* index : nations) {
        const int32_t n = index ? *index : -1;
        if (n < 0 || n >= database.nation_count) return "a nation is not in the database";
        database.nations[n].league_selection = static_cast<uint8_t>(2 | (extra ? 4 : 0));
    }
    leagues_selected = static_cast<int32_t>(nations.size());
    foreground_leagues = static_cast<int32_t>(nations.size());
    if (new_game() != 1) return "new_game() failed";
    stop_date = game_start_date.add_days(2000);
    return "";
}

// The nation's first-team leagues, as its creator made them.
inline std::vector<LEAGUE*> leagues_of(int32_t nation) {
    std::vector<LEAGUE*> out;
    if (nation < 0 || nation >= database.nation_count) return out;
    for (KEY_NATION& e : key_nation_table) {
        if (e.nation != &database.nations[nation]) continue;
        for (COMP* c : e.comps)
            if (c && c->kind == COMP_KIND_LEAGUE && !c->is_stage())
                if (LEAGUE* l = dynamic_cast<LEAGUE*>(c)) out.push_back(l);
    }
    return out;
}

// A league's season against its format.
struct LEAGUE_CHECK {
    std::string name;
    int32_t expected = 0;  // teams x (teams - 1) x rounds / 2
    int32_t fixtures = 0;
    int32_t played = 0;
    std::vector<std::string> wrong_rows;
};

inline LEAGUE_CHECK check_league(LEAGUE* l) {
    LEAGUE_CHECK out;
    out.name = l->record ? l->record->name : "?";
    const int32_t teams = static_cast<int32_t>(l->rows.size());
    out.expected = teams * (teams - 1) * l->round_count / 2;
    if (!fix_man || !l->record || l->schedule.empty()) return out;
    // A television pick may move a match of the first matchday to the days
    // before it.
    const DATE first = l->schedule_date(0).add_days(-7);
    std::vector<FIXTURE> fixtures;
    fix_man->get_fixtures(first.day, first.year, first.add_days(360).day, first.add_days(360).year, -1, &fixtures,
                          l->record->id, -2, -1);
    std::map<int32_t, LEAGUE_BLOCK> sums;
    for (const FIXTURE& f : fixtures) {
        if (f.home_goals == 254) continue;  // called off: its replay is listed on its new date
        if (f.stage_index != -1) continue;  // the play-off
        ++out.fixtures;
        if (f.home_goals >= 253) continue;
        ++out.played;
        auto add = [&](int32_t club, int scored, int conceded) {
            LEAGUE_BLOCK& b = sums[club];
            ++b.played;
            b.goals_for = static_cast<int16_t>(b.goals_for + scored);
            b.goals_against = static_cast<int16_t>(b.goals_against + conceded);
            if (scored > conceded) ++b.won, b.points = static_cast<int16_t>(b.points + l->win_points);
            else if (scored == conceded) ++b.drawn, b.points = static_cast<int16_t>(b.points + l->draw_points);
            else ++b.lost;
        };
        add(f.home_id, f.home_goals, f.away_goals);
        add(f.away_id, f.away_goals, f.home_goals);
    }
    for (const LEAGUE_ROW& r : l->rows) {
        if (!r.club) continue;
        const LEAGUE_BLOCK& t = r.overall;
        const LEAGUE_BLOCK s = sums[r.club->id];
        if (t.played != s.played || t.won != s.won || t.drawn != s.drawn || t.lost != s.lost ||
            t.goals_for != s.goals_for || t.goals_against != s.goals_against || t.points != s.points)
            out.wrong_rows.push_back(out.name + ": " + r.club->name);
    }
    return out;
}

// The divisions the change-over must give, worked out from the final
// tables of a chain (top first) with pairing: down the chain, each
// relegated club of the upper league in table order changes places with
// the next promoted club (fates 0 and 5) of the league below; one without
// a partner stays.
inline std::map<const qx3_club*, const qx3_club_comp*> paired_moves(const std::vector<LEAGUE*>& chain) {
    std::map<const qx3_club*, const qx3_club_comp*> out;
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        std::vector<const qx3_club*> down, up;
        for (const LEAGUE_ROW& r : chain[i]->rows)
            if (r.club && r.fate == FATE_RELEGATED) down.push_back(r.club);
        for (const LEAGUE_ROW& r : chain[i + 1]->rows)
            if (r.club && (r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS)) up.push_back(r.club);
        for (size_t k = 0; k < down.size() && k < up.size(); ++k) {
            out[down[k]] = chain[i + 1]->record;
            out[up[k]] = chain[i]->record;
        }
    }
    return out;
}

// The error boxes in what the headless boxes wrote.
inline int32_t error_boxes(const std::string& output) {
    int32_t n = 0;
    for (size_t at = output.find("Error: "); at != std::string::npos; at = output.find("Error: ", at + 1)) ++n;
    return n;
}

// The leagues of the well-known records, in the order given (those
// running).
inline std::vector<LEAGUE*> leagues_at(const std::vector<int32_t>& indexes) {
    std::vector<LEAGUE*> out;
    for (int32_t index : indexes)
        if (index >= 0)
            if (COMP* c = get_comp(database.club_comps[index].id))
                if (LEAGUE* l = dynamic_cast<LEAGUE*>(c)) out.push_back(l);
    return out;
}

// Runs the daily cycle to the day before the nation's change-over of the
// season; false when it is not reached.
inline bool run_to_change_over_eve(int32_t nation, int16_t season) {
    const KEY_NATION* entry = nullptr;
    for (const KEY_NATION& e : key_nation_table)
        if (nation >= 0 && e.nation == &database.nations[nation]) entry = &e;
    if (!entry) return false;
    const DATE eve = DATE::from_day_of_year(entry->change_day, static_cast<uint16_t>(season + 1)).add_days(-1);
    for (int guard = 0; guard < 800 && current_date < eve; ++guard) season_game::run_days(1);
    return current_date == eve;
}

// The clubs of each league's table, by league name.
inline std::map<std::string, std::vector<int32_t>> tables_of(const std::vector<LEAGUE*>& leagues) {
    std::map<std::string, std::vector<int32_t>> out;
    for (LEAGUE* l : leagues)
        for (const LEAGUE_ROW& r : l->rows) out[l->record->name].push_back(r.club ? r.club->id : -1);
    return out;
}

}  // namespace nation_season
