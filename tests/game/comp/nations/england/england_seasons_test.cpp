// Two whole English seasons on the full shipped world and the real daily
// cycle, with and without the Conference: every league plays each fixture
// of its format, the tables are the sums of the results, the change-over
// moves exactly the clubs the final tables promote and relegate (play-offs
// included), every English cup is drawn, played round by round and has one
// winner (the second season's shield between the first season's champion
// and cup winner), a save after the first season loads and plays the
// second, and no error box comes up on the way.
#include "Cup.h"
#include "Database.h"
#include "comp_records.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "nation_season_test.h"
#include "season_game.h"
#include "well_known.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class EnglandSeasons : public nation_season::SeasonTest {
protected:
    // Club ids: a load makes the club table anew.
    int32_t season_champion = -1;
    int32_t season_runner_up = -1;
    int32_t season_cup_winner = -1;

    // England's leagues top first.
    static std::vector<LEAGUE*> chain() {
        std::vector<LEAGUE*> out;
        for (int32_t index : {well_known::ENGLISH_PREMIER_DIVISION, well_known::ENGLISH_FIRST_DIVISION,
                              well_known::ENGLISH_SECOND_DIVISION, well_known::ENGLISH_THIRD_DIVISION,
                              well_known::ENGLISH_CONFERENCE})
            if (index >= 0)
                if (COMP* c = get_comp(database.club_comps[index].id))
                    if (LEAGUE* l = dynamic_cast<LEAGUE*>(c)) out.push_back(l);
        return out;
    }

    // The English cups, as the creator made them.
    static std::vector<CUP*> cups() {
        std::vector<CUP*> out;
        for (KEY_NATION& e : key_nation_table)
            if (e.nation == &database.nations[well_known::ENGLAND])
                for (COMP* c : e.comps)
                    if (c && c->kind == COMP_KIND_CUP)
                        if (CUP* cup = dynamic_cast<CUP*>(c)) out.push_back(cup);
        return out;
    }

    // A knock-out cup (or section) played to its end: every round drawn with
    // both clubs of each tie, one winner, one runner-up, every other club
    // knocked out on the way.
    static void check_knock_out(CUP* c, const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(c->finished, 1);
        ASSERT_EQ(c->tie_table.size(), c->round_table.size());
        for (size_t r = 0; r < c->tie_table.size(); ++r)
            for (const CUP_TIE& t : c->tie_table[r]) {
                EXPECT_GE(t.home, 0) << "round " << r;
                EXPECT_GE(t.away, 0) << "round " << r;
                EXPECT_EQ(t.state, 3) << "round " << r;
            }
        int winners = 0, runners_up = 0, out = 0;
        for (const CUP_TEAM_ENTRY& e : c->entries) {
            winners += e.fate == CUP_FATE_WINNER;
            runners_up += e.fate == CUP_FATE_RUNNER_UP;
            out += e.fate == CUP_FATE_OUT;
        }
        // The ties of a cup that did not end, for the failure's message.
        std::string ties;
        if (winners != 1)
            for (size_t r = 0; r < c->tie_table.size(); ++r)
                for (const CUP_TIE& t : c->tie_table[r])
                    if (t.state != 3 || t.home < 0 || t.away < 0 || !t.home_result)
                        ties += "round " + std::to_string(r) + ": " + std::to_string(t.home) + "-" +
                                std::to_string(t.away) + " state " + std::to_string(t.state) + " replays " +
                                std::to_string(t.replays) + " results " + std::to_string(t.home_result) + "/" +
                                std::to_string(t.away_result) + "\n";
        EXPECT_EQ(winners, 1) << ties;
        EXPECT_EQ(runners_up, 1);
        EXPECT_EQ(out, static_cast<int>(c->entries.size()) - 2);
        EXPECT_EQ(static_cast<int>(c->entries.size()), c->team_count);
    }

    static qx3_club* winner_of(CUP* c) {
        for (const CUP_TEAM_ENTRY& e : c->entries)
            if (e.fate == CUP_FATE_WINNER) return e.club;
        return nullptr;
    }

    // Every English cup of the season: its knock-out played, the trophy's
    // two sections and its final; the shield between the champions of last
    // season and the cup winners when they are given.
    void check_cups(int16_t season, size_t expected, int32_t champion, int32_t cup_winner, int32_t runner_up) {
        const std::vector<CUP*> all = cups();
        ASSERT_EQ(all.size(), expected);
        for (CUP* c : all) {
            const std::string name = c->record->name;
            EXPECT_EQ(c->season_year, season) << name;
            EXPECT_TRUE(c->is_finished(1, 1)) << name;
            if (c->planned_stage_count == 2) {
                check_knock_out(c, name + " north");
                ASSERT_EQ(c->last_stage_index, 1) << name;
                check_knock_out(dynamic_cast<CUP*>(c->stages[0]), name + " south");
                check_knock_out(dynamic_cast<CUP*>(c->stages[1]), name + " final");
                continue;
            }
            check_knock_out(c, name);
            if (comp_records::comp_is(c->record, well_known::ENGLISH_CHARITY_SHIELD) && champion >= 0) {
                ASSERT_EQ(c->entries.size(), 2u);
                EXPECT_EQ(c->entries[0].club->id, champion);
                EXPECT_EQ(c->entries[1].club->id, cup_winner == champion ? runner_up : cup_winner);
            }
        }
    }

    // Runs to the day before England's change-over, checks every league's
    // season, works out the moves, runs over the change-over and checks
    // them.
    void play_season(int16_t season, size_t leagues, size_t cup_count, int32_t champion = -1, int32_t cup_winner = -1,
                     int32_t runner_up = -1) {
        const KEY_NATION* england = nullptr;
        for (const KEY_NATION& e : key_nation_table)
            if (e.nation == &database.nations[well_known::ENGLAND]) england = &e;
        ASSERT_TRUE(england);
        const DATE eve = DATE::from_day_of_year(england->change_day, static_cast<uint16_t>(season + 1)).add_days(-1);
        for (int guard = 0; guard < 800 && current_date < eve; ++guard) season_game::run_days(1);
        ASSERT_EQ(current_date, eve);
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), leagues);
        for (LEAGUE* l : c) {
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            EXPECT_TRUE(l->is_finished(1, 0));
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(check.fixtures, check.expected);
            EXPECT_EQ(check.played, check.expected);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
            // The play-off was made, played, and has a winner promoted.
            if (l->planned_stage_count == 1) {
                ASSERT_EQ(l->last_stage_index, 0);
                int winners = 0;
                for (const LEAGUE_ROW& r : l->rows) winners += r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS;
                EXPECT_EQ(winners, l->zone_counts[0] + 1) << "the promotion places and the play-off winner";
            }
        }
        check_cups(season, cup_count, champion, cup_winner, runner_up);
        if (season == 2000) {
            // The screens name each play-off and its rounds, and each cup's
            // rounds.
            for (LEAGUE* l : c)
                if (l->last_stage_index == 0)
                    if (CUP* playoff = dynamic_cast<CUP*>(l->stages[0])) {
                        std::vector<std::string> names = COMP_SCREEN_WALK::round_names(playoff);
                        names.push_back("Playoff");
                        expect_shown(l->record, names);
                    }
            for (CUP* cup : cups())
                if (cup->rounds() > 1) expect_rounds_shown(cup);
        }
        // The season's champions, runners-up and cup winners, before the
        // change-over starts the next season.
        season_champion = season_runner_up = season_cup_winner = -1;
        for (const LEAGUE_ROW& r : c.front()->rows)
            if (r.fate == FATE_CHAMPIONS && r.club) season_champion = r.club->id;
        c.front()->sort_table();
        if (c.front()->rows.size() > 1 && c.front()->rows[1].club) season_runner_up = c.front()->rows[1].club->id;
        for (CUP* cup : cups())
            if (comp_records::comp_is(cup->record, well_known::ENGLISH_FA_CUP) && winner_of(cup))
                season_cup_winner = winner_of(cup)->id;
        // Four Football League divisions: the moves with pairing.
        std::vector<LEAGUE*> league_chain(c.begin(), c.begin() + 4);
        std::map<const qx3_club*, const qx3_club_comp*> moves = nation_season::paired_moves(league_chain);
        EXPECT_EQ(moves.size(), 2u * (3 + 3 + 4)) << "every relegated club has its partner";
        std::map<const qx3_club*, const qx3_club_comp*> stays;
        for (LEAGUE* l : c)
            for (const LEAGUE_ROW& r : l->rows)
                if (r.club && !moves.count(r.club) && l != c.back() && l != c[3]) stays[r.club] = l->record;
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        for (auto& [club, division] : stays) EXPECT_EQ(club->division, division) << club->name;
        const size_t sizes[5] = {20, 24, 24, 24, 22};
        for (size_t i = 0; i < c.size(); ++i) {
            // Every division keeps its size in the database too.
            int32_t members = 0;
            for (int32_t k = 0; k < database.club_count; ++k) members += database.clubs[k].division == c[i]->record;
            EXPECT_EQ(members, static_cast<int32_t>(sizes[i])) << c[i]->record->name;
            EXPECT_EQ(c[i]->season_year, season + 1) << c[i]->record->name;
            EXPECT_EQ(c[i]->rows.size(), sizes[i]) << c[i]->record->name;
            EXPECT_EQ(c[i]->last_stage_index, -1) << c[i]->record->name;
        }
    }
};

}  // namespace

TEST_F(EnglandSeasons, TwoSeasonsWithTheConferenceAndASaveBetweenThem) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 57, {&well_known::ENGLAND}, true), "");
    play_season(2000, 5, 6);
    // The second season's shield: this season's champion and cup winner.
    const int32_t champion = season_champion, runner_up = season_runner_up, cup_winner = season_cup_winner;
    ASSERT_GE(champion, 0);
    ASSERT_GE(cup_winner, 0);
    // The save after the first season, loaded into a fresh game, holds the
    // same leagues and plays the second season.
    const std::string saved = (temp / "first.sav").string();
    ASSERT_EQ(save_game_data(saved.c_str(), ZIP_KIND_SAVED_GAME), 1);
    std::map<std::string, std::vector<int32_t>> tables;
    for (LEAGUE* l : chain())
        for (const LEAGUE_ROW& r : l->rows) tables[l->record->name].push_back(r.club->id);
    destroy_game_data(0);
    reset_game_state();
    ASSERT_EQ(load_game_data(saved.c_str()), 1);
    for (LEAGUE* l : chain()) {
        std::vector<int32_t> ids;
        for (const LEAGUE_ROW& r : l->rows) ids.push_back(r.club->id);
        EXPECT_EQ(ids, tables[l->record->name]) << l->record->name;
        EXPECT_EQ(l->season_year, 2001);
    }
    play_season(2001, 5, 6, champion, cup_winner, runner_up);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}

TEST_F(EnglandSeasons, TwoSeasonsWithoutTheConferenceLeagueAndASaveBetweenThem) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 58, {&well_known::ENGLAND}, false), "");
    play_season(2000, 4, 4);
    const int32_t champion = season_champion, runner_up = season_runner_up, cup_winner = season_cup_winner;
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
    ASSERT_EQ(save_and_reload("first.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(chain()), tables);
    play_season(2001, 4, 4, champion, cup_winner, runner_up);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
