// Two whole Australian seasons on the full shipped world and the real daily
// cycle: the thirty rounds are played and the table is the sum of the
// results, the finals follow in their order with one champion, the history
// keeps the Grand Final's winner and loser with the minor premiers third,
// a save during the finals loads and plays on, the change-over starts the
// next season with the same sixteen clubs, and no error box comes up.
#include "aus_nsl.h"
#include "comp_records.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "nation_season_test.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class AustraliaSeasons : public nation_season::SeasonTest {
protected:
    static AUS_NSL* nsl() {
        qx3_club_comp* r = comp_records::comp_at(well_known::AUSTRALIAN_NATIONAL_SOCCER_LEAGUE);
        return r ? dynamic_cast<AUS_NSL*>(get_comp(r->id)) : nullptr;
    }
    static qx3_club* with_fate(const CUP_STAGE* s, uint8_t fate) {
        qx3_club* out = nullptr;
        if (s)
            for (const CUP_TEAM_ENTRY& e : s->entries)
                if (e.fate == fate) out = e.club;
        return out;
    }
    static std::vector<int32_t> stage_state(const AUS_NSL* l) {
        std::vector<int32_t> out{l->last_stage_index};
        for (int32_t k = 0; k <= l->last_stage_index; ++k)
            if (const CUP_STAGE* s = l->finals_stage(k)) {
                out.push_back(s->current_round);
                for (const CUP_TEAM_ENTRY& e : s->entries) out.insert(out.end(), {e.club ? e.club->id : -1, e.seed, e.fate});
            }
        return out;
    }
    static void run_to(const DATE& day) {
        for (int guard = 0; guard < 800 && current_date < day; ++guard) season_game::run_days(1);
    }
    // The season up to the eve of the change-over, with a save in the
    // finals when asked.
    void play_season(int16_t season, bool save_in_finals) {
        if (save_in_finals) {
            run_to(DATE::from_day_month_year(22, 4, season + 1));
            AUS_NSL* l = nsl();
            ASSERT_TRUE(l);
            ASSERT_EQ(l->last_stage_index, 1) << "the semi finals are under way";
            const std::vector<int32_t> stages = stage_state(l);
            const std::map<std::string, std::vector<int32_t>> table = nation_season::tables_of({l});
            ASSERT_EQ(save_and_reload("finals.sav"), 1);
            ASSERT_TRUE(nsl());
            EXPECT_EQ(stage_state(nsl()), stages);
            EXPECT_EQ(nation_season::tables_of({nsl()}), table);
        }
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::AUSTRALIA, season));
        AUS_NSL* l = nsl();
        ASSERT_TRUE(l);
        EXPECT_EQ(l->season_year, season);
        EXPECT_TRUE(l->is_finished(1, 0));
        const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
        EXPECT_EQ(check.expected, 240);
        EXPECT_EQ(check.fixtures, 240);
        EXPECT_EQ(check.played, 240);
        EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
        ASSERT_EQ(l->rows.size(), 16u);
        for (size_t i = 0; i < 16; ++i) EXPECT_EQ(l->rows[i].fate, i < 6 ? FATE_QUALIFIED_B : FATE_NOTHING_TO_PLAY_FOR) << i;
        // The finals: stages 0 and 1 from the top six, stage 2 from their
        // results, one champion.
        ASSERT_EQ(l->last_stage_index, 2);
        const CUP_STAGE* elimination = l->finals_stage(0);
        const CUP_STAGE* major = l->finals_stage(1);
        const CUP_STAGE* finals = l->finals_stage(2);
        ASSERT_TRUE(elimination && major && finals);
        const size_t order[4] = {2, 5, 3, 4};
        for (int k = 0; k < 4; ++k) EXPECT_EQ(elimination->entries[k].club, l->rows[order[k]].club) << k;
        EXPECT_EQ(major->entries[0].club, l->rows[0].club);
        EXPECT_EQ(major->entries[1].club, l->rows[1].club);
        for (const CUP_STAGE* s : {elimination, major, finals}) EXPECT_TRUE(s->finished);
        EXPECT_EQ(finals->entries[0].club, with_fate(major, CUP_FATE_RUNNER_UP));
        EXPECT_EQ(finals->entries[1].club, with_fate(elimination, CUP_FATE_WINNER));
        EXPECT_EQ(finals->entries[2].club, with_fate(major, CUP_FATE_WINNER));
        int32_t champions = 0;
        for (const CUP_TEAM_ENTRY& e : finals->entries) champions += e.fate == CUP_FATE_WINNER;
        EXPECT_EQ(champions, 1);
        EXPECT_EQ(l->season_end_done, 1);
        EXPECT_EQ(find_comp_history_team(l->record, 0), with_fate(finals, CUP_FATE_WINNER));
        EXPECT_EQ(find_comp_history_team(l->record, 1), with_fate(finals, CUP_FATE_RUNNER_UP));
        EXPECT_EQ(find_comp_history_team(l->record, 2), l->rows[0].club) << "the minor premiers";
        // No promotion, no relegation: the same sixteen start again.
        std::set<const qx3_club*> members;
        for (const LEAGUE_ROW& r : l->rows) members.insert(r.club);
        season_game::run_days(2);
        l = nsl();
        ASSERT_TRUE(l);
        EXPECT_EQ(l->season_year, season + 1);
        EXPECT_EQ(l->last_stage_index, -1);
        EXPECT_EQ(l->season_end_done, 0);
        ASSERT_EQ(l->rows.size(), 16u);
        for (const LEAGUE_ROW& r : l->rows) EXPECT_TRUE(members.count(r.club)) << r.club->name;
    }
};

}  // namespace

TEST_F(AustraliaSeasons, TwoSeasonsWithASaveInTheFinals) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 91, {&well_known::AUSTRALIA}, false), "");
    play_season(2000, true);
    play_season(2001, false);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
