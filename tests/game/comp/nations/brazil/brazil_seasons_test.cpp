// Two whole Brazilian years on the full shipped world and the real daily
// cycle: the six state leagues and the cup in the first half of the year,
// the three national divisions and their play-offs in the second, every
// table the sum of its results, each cup and play-off with one winner, the
// 12 January change-over moving exactly the clubs the fates and tables
// give (the divisions, the pool, the state leagues, the cup's entrants), a
// save in the middle of the second year that plays on like the unbroken
// game, the competition screens walked by name, and no error box.
#include "../cup_checks.h"
#include "bra_cup.h"
#include "bra_nat_first.h"
#include "bra_reg.h"
#include "bra_shared.h"
#include "comp_records.h"
#include "conmebol_seeding.h"
#include "cup_stage.h"
#include "key_nation.h"
#include "nation_season_test.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class BrazilSeasons : public nation_season::SeasonTest {
protected:
    bool walked_ = false;

    static qx3_club_comp* rec(int32_t index) { return comp_records::comp_at(index); }
    static std::vector<LEAGUE*> chain() {
        return nation_season::leagues_at({well_known::BRAZILIAN_NATIONAL_CHAMPIONSHIP,
                                          well_known::BRAZILIAN_NATIONAL_SECOND_DIVISION,
                                          well_known::BRAZILIAN_NATIONAL_THIRD_DIVISION});
    }
    static std::vector<LEAGUE*> state_leagues() {
        std::vector<int32_t> indexes;
        for (int s = 0; s < brazil::STATES; ++s) indexes.push_back(brazil::state_league_index(s));
        return nation_season::leagues_at(indexes);
    }
    static BRA_CUP* cup() {
        qx3_club_comp* r = rec(well_known::BRAZILIAN_CUP);
        return r ? dynamic_cast<BRA_CUP*>(get_comp(r->id)) : nullptr;
    }
    static void run_to(const DATE& day) {
        for (int guard = 0; guard < 800 && current_date < day; ++guard) season_game::run_days(1);
    }
    static int32_t members(const qx3_club_comp* division) {
        int32_t n = 0;
        for (int32_t k = 0; k < database.club_count; ++k) n += database.clubs[k].division == division;
        return n;
    }
    static int32_t state_members(const qx3_club_comp* league) {
        int32_t n = 0;
        for (int32_t k = 0; k < database.club_count; ++k) n += database.clubs[k].reserve_division == league;
        return n;
    }
    static void check_table(LEAGUE* l, int32_t expected) {
        SCOPED_TRACE(l->record->name);
        EXPECT_TRUE(l->is_finished(1, 0));
        const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
        EXPECT_EQ(check.expected, expected);
        EXPECT_EQ(check.fixtures, check.expected);
        EXPECT_EQ(check.played, check.expected);
        EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
        EXPECT_EQ(l->season_end_done, 1);
    }
    static int count_fate(const LEAGUE* l, int8_t fate) {
        int n = 0;
        for (const LEAGUE_ROW& r : l->rows) n += r.fate == fate;
        return n;
    }

    // The first half: the state leagues and their play-offs, the cup, seen
    // on the eve of the national divisions' first round (the fixture manager
    // may move play-off matches off the June international dates).
    void play_first_half(int16_t year) {
        run_to(DATE::from_day_month_year(19, 6, year));
        for (LEAGUE* l : state_leagues()) {
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, year);
            check_table(l, 132);
            EXPECT_EQ(count_fate(l, FATE_CHAMPIONS), 1);
            ASSERT_EQ(l->last_stage_index, 0);
            cup_checks::check_knock_out(static_cast<CUP*>(l->stages[0]), l->record->name);
        }
        BRA_CUP* c = cup();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->season_year, year);
        EXPECT_TRUE(c->is_season_over());
        cup_checks::check_knock_out(c, "brazilian cup");
    }

    // The second half and the change-over.
    void play_second_half(int16_t year) {
        run_to(DATE::from_day_month_year(20, 10, year));
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), 3u);
        if (!walked_) {
            walked_ = true;
            expect_nation_shown(well_known::BRAZIL);
            expect_shown(c[0]->record, {"Average Points"});
        }
        run_to(DATE::from_day_month_year(11, 0, year + 1));
        for (LEAGUE* l : c) {
            EXPECT_EQ(l->season_year, year);
            check_table(l, 231);
            EXPECT_EQ(count_fate(l, FATE_CHAMPIONS), 1) << l->record->name;
            EXPECT_EQ(l->level_points_undecided, 0);
        }
        auto* first = dynamic_cast<BRA_NAT_FIRST*>(c[0]);
        ASSERT_TRUE(first);
        EXPECT_EQ(count_fate(first, FATE_RELEGATED), 2) << "by average";
        ASSERT_EQ(first->last_stage_index, 1);
        for (int k = 0; k < 2; ++k)
            cup_checks::check_knock_out(static_cast<CUP*>(first->stages[static_cast<size_t>(k)]), "first division");
        const qx3_club* liberta = cup_checks::winner_of(static_cast<CUP*>(first->stages[1]));
        ASSERT_TRUE(conmebol_seeding);
        ASSERT_TRUE(liberta);
        EXPECT_EQ(conmebol_seeding->brazilian_entrant, liberta->id);
        EXPECT_EQ(count_fate(c[1], FATE_PROMOTED), 1);
        EXPECT_EQ(count_fate(c[1], FATE_RELEGATED), 2);
        EXPECT_EQ(count_fate(c[2], FATE_RELEGATED), 6);
        // The moves the fates and tables give.
        std::map<const qx3_club*, const qx3_club_comp*> moves = nation_season::paired_moves(c);
        EXPECT_EQ(moves.size(), 8u);
        std::vector<const qx3_club*> out;
        for (const LEAGUE_ROW& r : c[2]->rows)
            if (r.fate == FATE_RELEGATED) out.push_back(r.club);
        std::map<const qx3_club*, const qx3_club_comp*> state_moves;
        std::vector<const qx3_club*> entrants(24);
        std::vector<LEAGUE*> s = state_leagues();
        ASSERT_EQ(s.size(), 6u);
        // The lower divisions' pool: with fewer than twelve clubs nobody
        // moves between the state leagues and their lower divisions.
        int32_t lower_pool = 0;
        for (int32_t i = 0; i < database.club_count; ++i)
            lower_pool += brazil::state_of_lower_division(database.clubs[i].reserve_division) >= 0;
        for (int k = 0; k < brazil::STATES; ++k) {
            const qx3_club_comp* to = lower_pool >= 12 ? rec(brazil::lower_division_index(k)) : s[static_cast<size_t>(k)]->record;
            state_moves[s[static_cast<size_t>(k)]->rows[10].club] = to;
            state_moves[s[static_cast<size_t>(k)]->rows[11].club] = to;
        }
        // Rio's champion and São Paulo's enter in the cup's second round.
        const qx3_club* rio_first = s[brazil::RIO]->rows[0].club;
        const qx3_club* sp_first = s[brazil::SAO_PAULO]->rows[0].club;
        const qx3_club* north_second = s[brazil::NORTH]->rows[1].club;
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        for (const qx3_club* club : out) EXPECT_EQ(club->division, nullptr) << club->name;
        for (auto& [club, league] : state_moves) EXPECT_EQ(club->reserve_division, league) << club->name;
        c = chain();
        for (LEAGUE* l : c) {
            EXPECT_EQ(members(l->record), 22) << l->record->name;
            EXPECT_EQ(l->season_year, year + 1);
            EXPECT_EQ(l->rows.size(), 22u);
            EXPECT_EQ(l->last_stage_index, -1);
        }
        for (LEAGUE* l : state_leagues()) {
            EXPECT_EQ(state_members(l->record), 12) << l->record->name;
            EXPECT_EQ(l->season_year, year + 1);
            EXPECT_EQ(l->rows.size(), 12u);
        }
        BRA_CUP* k = cup();
        ASSERT_TRUE(k);
        EXPECT_EQ(k->season_year, year + 1);
        ASSERT_EQ(k->entries.size(), 24u);
        EXPECT_EQ(k->entries[0].club, north_second);
        EXPECT_EQ(k->entries[16].club, sp_first);
        EXPECT_EQ(k->entries[23].club, rio_first);
        for (const CUP_TEAM_ENTRY& e : k->entries) EXPECT_NE(e.club, nullptr);
        const std::vector<brazil::AVERAGE_RECORD> a = first->averages();
        ASSERT_EQ(a.size(), 22u);
        for (const brazil::AVERAGE_RECORD& r : a) EXPECT_EQ(r.year, year + 1);
    }
};

}  // namespace

TEST_F(BrazilSeasons, TwoBrazilianYearsWithASaveInTheSecond) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 83, {&well_known::BRAZIL}, false), "");
    std::vector<LEAGUE*> c = chain();
    ASSERT_EQ(c.size(), 3u);
    const int16_t year = c[0]->season_year;
    EXPECT_EQ(year, brazil::season_year_for_start(game_start_date));
    for (LEAGUE* l : state_leagues()) EXPECT_EQ(l->season_year, year);
    play_first_half(year);
    play_second_half(year);
    play_first_half(static_cast<int16_t>(year + 1));
    // A save in the national divisions' league phase of the second year.
    run_to(DATE::from_day_month_year(15, 7, year + 1));
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
    ASSERT_EQ(save_and_reload("mid.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(chain()), tables);
    play_second_half(static_cast<int16_t>(year + 1));
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
