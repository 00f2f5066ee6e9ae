// Two whole Japanese seasons on the full shipped world and the real daily
// cycle: J1 and J2 play every fixture of their calendar-year seasons and
// their tables are the sums of the results by the Japanese points, J1's two
// stage tables split its matches into two single round robins, the stage
// winners meet in the final (or a double winner is champion without one),
// the change-over of 25 January moves exactly the clubs the final tables
// promote and relegate, each cup has one winner, a save between the stages
// of the second season loads and plays on to the same game, the screens
// show every competition's tables and rounds, and no error box comes up.
#include "../cup_checks.h"
#include "comp_records.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "jap_emp_cup.h"
#include "jap_j1.h"
#include "jap_j_cup.h"
#include "jap_super.h"
#include "key_nation.h"
#include "league_stage.h"
#include "nation_season_test.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class JapanSeasons : public nation_season::SeasonTest {
protected:
    static std::vector<LEAGUE*> chain() {
        return nation_season::leagues_at({well_known::JAPANESE_J_LEAGUE_1, well_known::JAPANESE_J_LEAGUE_2});
    }
    static JAP_J1* j1() {
        qx3_club_comp* r = comp_records::comp_at(well_known::JAPANESE_J_LEAGUE_1);
        return r ? dynamic_cast<JAP_J1*>(get_comp(r->id)) : nullptr;
    }
    template <class T> static T* cup(int32_t index) {
        qx3_club_comp* r = comp_records::comp_at(index);
        return r ? dynamic_cast<T*>(get_comp(r->id)) : nullptr;
    }
    static void run_to(const DATE& day) {
        for (int guard = 0; guard < 800 && current_date < day; ++guard) season_game::run_days(1);
    }
    // The table against the season's fixtures, with the Japanese points and
    // the goals after extra time; the wrong rows by name.
    static std::vector<std::string> wrong_rows(LEAGUE* l, int32_t* played) {
        std::vector<FIXTURE> fixtures;
        const int16_t y = l->season_year;
        fix_man->get_fixtures(0, y, 364, y, -1, &fixtures, l->record->id, -2, -1);
        std::map<const qx3_club*, LEAGUE_BLOCK> sums;
        *played = 0;
        for (const FIXTURE& f : fixtures) {
            if (f.stage_index != -1 || f.season_year != y || f.home_goals >= 253) continue;
            ++*played;
            const bool aet = f.home_goals_aet != 255 && f.away_goals_aet != 255;
            auto add = [&](const qx3_club* c, int g90, int o90, int g, int o) {
                LEAGUE_BLOCK& b = sums[c];
                ++b.played;
                b.goals_for = static_cast<int16_t>(b.goals_for + g);
                b.goals_against = static_cast<int16_t>(b.goals_against + o);
                const int points = g90 != o90 ? (g90 > o90 ? 3 : 0) : g != o ? (g > o ? 2 : 0) : 1;
                b.points = static_cast<int16_t>(b.points + points);
            };
            const int hx = aet ? f.home_goals_aet : f.home_goals, ax = aet ? f.away_goals_aet : f.away_goals;
            add(f.home, f.home_goals, f.away_goals, hx, ax);
            add(f.away, f.away_goals, f.home_goals, ax, hx);
        }
        std::vector<std::string> out;
        for (const LEAGUE_ROW& r : l->rows) {
            const LEAGUE_BLOCK& s = sums[r.club];
            if (r.overall.played != s.played || r.overall.points != s.points || r.overall.goals_for != s.goals_for ||
                r.overall.goals_against != s.goals_against)
                out.push_back(std::string(l->record->name) + ": " + r.club->name);
        }
        return out;
    }
    static DATE change_over_eve(int16_t season) {
        for (const KEY_NATION& e : key_nation_table)
            if (e.nation == &database.nations[well_known::JAPAN])
                return DATE::from_day_of_year(e.change_day, static_cast<uint16_t>(season + 1)).add_days(-1);
        return DATE::from_day_month_year(24, 0, season + 1);
    }
    void play_season(int16_t season) {
        run_to(change_over_eve(season));
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), 2u);
        const size_t sizes[2] = {16, 11};
        const int32_t matches[2] = {240, 220};
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(c[i]->record->name);
            EXPECT_EQ(c[i]->season_year, season);
            EXPECT_TRUE(c[i]->is_finished(1, 0));
            ASSERT_EQ(c[i]->rows.size(), sizes[i]);
            int32_t played = 0;
            const std::vector<std::string> wrong = wrong_rows(c[i], &played);
            EXPECT_EQ(played, matches[i]);
            EXPECT_TRUE(wrong.empty()) << wrong.front();
        }
        // The stages: each club's fifteen matches and each opponent once.
        JAP_J1* l = j1();
        ASSERT_TRUE(l);
        LEAGUE_STAGE* s0 = l->league_stage(0);
        LEAGUE_STAGE* s1 = l->league_stage(1);
        ASSERT_TRUE(s0 && s1);
        for (const LEAGUE_ROW& r : l->rows) {
            for (LEAGUE_STAGE* s : {s0, s1}) {
                const LEAGUE_ROW* x = s->find_club_row(r.club);
                ASSERT_TRUE(x);
                EXPECT_EQ(x->overall.played, 15) << r.club->name;
                for (const HEAD_TO_HEAD& h : x->head_to_head) EXPECT_EQ(h.block.played, 1) << r.club->name;
            }
            EXPECT_EQ(s0->find_club_row(r.club)->overall.points + s1->find_club_row(r.club)->overall.points,
                      r.overall.points);
        }
        qx3_club* champion = find_comp_history_team(l->record, 0);
        ASSERT_TRUE(champion);
        EXPECT_EQ(l->find_club_row(champion)->fate, FATE_CHAMPIONS);
        if (s0->rows[0].club == s1->rows[0].club) {
            EXPECT_EQ(l->planned_stage_count, 2);
            EXPECT_EQ(champion, s0->rows[0].club);
        } else {
            CUP_STAGE* f = l->final_stage();
            ASSERT_TRUE(f);
            EXPECT_TRUE(f->finished);
            EXPECT_EQ(f->entries[0].club, s0->rows[0].club);
            EXPECT_EQ(f->entries[1].club, s1->rows[0].club);
            EXPECT_EQ(champion, cup_checks::winner_of(f));
        }
        EXPECT_EQ(l->season_end_done, 1);
        // The cups: one winner each; the Emperor's Cup's pools.
        JAP_EMP_CUP* emperor = cup<JAP_EMP_CUP>(well_known::JAPANESE_EMPEROR_S_CUP);
        JAP_J_CUP* league_cup = cup<JAP_J_CUP>(well_known::JAPANESE_YAMAZAKI_NABISCO_CUP);
        ASSERT_TRUE(emperor && league_cup);
        cup_checks::check_knock_out(emperor, "emperor's cup");
        cup_checks::check_knock_out(league_cup, "league cup");
        ASSERT_EQ(emperor->entries.size(), 80u);
        auto division_of = [](const CUP_TEAM_ENTRY& e) { return e.club ? e.club->division : nullptr; };
        for (size_t k = 0; k < 47; ++k)
            EXPECT_EQ(division_of(emperor->entries[k]), comp_records::comp_at(well_known::JAPANESE_ADMINISTRATIVE_DIVISION));
        for (size_t k = 47; k < 49; ++k)
            EXPECT_EQ(division_of(emperor->entries[k]), comp_records::comp_at(well_known::JAPANESE_UNIVERSITY_LEAGUE));
        for (size_t k = 49; k < 52; ++k)
            EXPECT_EQ(division_of(emperor->entries[k]), comp_records::comp_at(well_known::JAPANESE_FOOTBALL_LEAGUE));
        for (size_t k = 64; k < 79; ++k) EXPECT_GE(emperor->entries[k].seed, emperor->entries[k + 1].seed);
        if (JAP_SUPER* super = cup<JAP_SUPER>(well_known::JAPANESE_XEROX_SUPER_CUP)) {
            EXPECT_TRUE(super->is_season_over());
            if (!super->entries.empty()) cup_checks::check_knock_out(super, "super cup");
        }
        expect_nation_shown(well_known::JAPAN);
        // The change-over: two each way.
        const std::map<const qx3_club*, const qx3_club_comp*> moves = nation_season::paired_moves(c);
        EXPECT_EQ(moves.size(), 4u);
        qx3_club* emperor_winner = cup_checks::winner_of(emperor);
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        c = chain();
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(c[i]->season_year, season + 1);
            EXPECT_EQ(c[i]->rows.size(), sizes[i]);
            EXPECT_EQ(c[i]->season_end_done, 0);
        }
        EXPECT_EQ(j1()->last_stage_index, -1);
        EXPECT_EQ(j1()->planned_stage_count, 3);
        JAP_SUPER* super = cup<JAP_SUPER>(well_known::JAPANESE_XEROX_SUPER_CUP);
        ASSERT_TRUE(super);
        EXPECT_EQ(super->season_year, season + 1);
        ASSERT_EQ(super->entries.size(), 2u) << "the holders of the season just ended";
        EXPECT_EQ(super->entries[0].club, champion);
        if (emperor_winner != champion) {
            EXPECT_EQ(super->entries[1].club, emperor_winner);
        }
    }
};

}  // namespace

TEST_F(JapanSeasons, TwoSeasonsWithTheStagesTheCupsAndASaveInTheSecond) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 81, {&well_known::JAPAN}, false), "");
    play_season(2000);
    // A save between the stages of the second season, played on beside the
    // unbroken game.
    run_to(DATE::from_day_month_year(10, 5, 2001));
    ASSERT_TRUE(j1());
    EXPECT_GE(j1()->last_stage_index, 0);
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
    const std::map<std::string, std::vector<int32_t>> cups = cup_checks::cup_states(&database.nations[well_known::JAPAN]);
    ASSERT_EQ(save_and_reload("mid.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(chain()), tables);
    EXPECT_EQ(cup_checks::cup_states(&database.nations[well_known::JAPAN]), cups);
    play_season(2001);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
