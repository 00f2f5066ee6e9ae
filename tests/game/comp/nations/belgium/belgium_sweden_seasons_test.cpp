// Two whole seasons of Belgium and of Sweden (with its second division) in
// one new game on the full shipped world and the real daily cycle: every
// league, group and stage plays each fixture its format gives, the tables
// are the sums of the results, the period tables and play-offs are played,
// each change of season moves exactly the clubs the final fates and the
// play-offs promote and relegate (the fourth divisions and the lower
// division included), every cup is drawn, played round by round and has one
// winner, a save after the first seasons loads and plays on, and no error
// box comes up.
#include "bel_second.h"
#include "bel_third.h"
#include "comp_records.h"
#include "cup_checks.h"
#include "cup_stage.h"
#include "nation_season_test.h"
#include "swe_cup.h"
#include "swe_first.h"
#include "swe_second.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using MOVES = std::map<const qx3_club*, const qx3_club_comp*>;

qx3_club_comp* rec(int32_t index) { return comp_records::comp_at(index); }
template <class T> T* comp_of(int32_t index) { return rec(index) ? dynamic_cast<T*>(get_comp(rec(index)->id)) : nullptr; }
int32_t members(const qx3_club_comp* division, const qx3_club_comp* group = nullptr) {
    int32_t n = 0;
    for (int32_t k = 0; k < database.club_count; ++k)
        n += database.clubs[k].division == division && (!group || database.clubs[k].reserve_division == group);
    return n;
}

// A group stage's season against its format, like check_league for the
// league's own table.
void check_stage_table(LEAGUE* top, LEAGUE* stage, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(stage);
    std::vector<FIXTURE> fixtures;
    const DATE first = top->schedule_date(0).add_days(-7);
    fix_man->get_fixtures(first.day, first.year, first.add_days(360).day, first.add_days(360).year, -1, &fixtures,
                          top->record->id, -2, -1);
    std::map<int32_t, LEAGUE_BLOCK> sums;
    int32_t played = 0;
    for (const FIXTURE& f : fixtures) {
        if (f.home_goals == 254 || f.stage_index != stage->own_stage_index || f.home_goals >= 253) continue;
        ++played;
        auto add = [&](int32_t club, int scored, int conceded) {
            LEAGUE_BLOCK& b = sums[club];
            ++b.played;
            b.goals_for = static_cast<int16_t>(b.goals_for + scored);
            b.goals_against = static_cast<int16_t>(b.goals_against + conceded);
            b.points = static_cast<int16_t>(b.points + (scored > conceded ? 3 : scored == conceded ? 1 : 0));
        };
        add(f.home_id, f.home_goals, f.away_goals);
        add(f.away_id, f.away_goals, f.home_goals);
    }
    const int32_t teams = static_cast<int32_t>(stage->rows.size());
    EXPECT_EQ(played, teams * (teams - 1));
    for (const LEAGUE_ROW& r : stage->rows) {
        const LEAGUE_BLOCK s = sums[r.club->id];
        EXPECT_EQ(r.overall.played, s.played) << r.club->name;
        EXPECT_EQ(r.overall.points, s.points) << r.club->name;
        EXPECT_EQ(r.overall.goals_for, s.goals_for) << r.club->name;
    }
}

void check_chain(const std::vector<LEAGUE*>& chain, int16_t season) {
    for (LEAGUE* l : chain) {
        SCOPED_TRACE(l->record->name);
        EXPECT_EQ(l->season_year, season);
        EXPECT_TRUE(l->is_finished(1, 0));
        const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
        EXPECT_EQ(check.fixtures, check.expected);
        EXPECT_EQ(check.played, check.expected);
        EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
    }
}

// Each relegated row of the upper table, in order, with the next promoted
// row of the lower tables taken in turn.
void pair_moves(LEAGUE* upper, const std::vector<LEAGUE*>& lowers, const qx3_club_comp* lower_record, MOVES& out) {
    std::vector<const qx3_club*> down, up;
    for (const LEAGUE_ROW& r : upper->rows)
        if (r.fate == FATE_RELEGATED) down.push_back(r.club);
    for (LEAGUE* l : lowers)
        for (const LEAGUE_ROW& r : l->rows)
            if (r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS) up.push_back(r.club);
    // Each lower table pairs with the relegated left over by the one before.
    size_t k = 0;
    for (; k < down.size() && k < up.size(); ++k) {
        out[down[k]] = lower_record;
        out[up[k]] = upper->record;
    }
}

class BelgiumSwedenSeasons : public nation_season::SeasonTest {
protected:
    // The day before a nation's change of season ending the season.
    static DATE eve_of(int32_t nation, int16_t season) {
        for (const KEY_NATION& e : key_nation_table)
            if (e.nation == &database.nations[nation])
                return DATE::from_day_of_year(e.change_day, static_cast<uint16_t>(season + 1)).add_days(-1);
        return DATE{};
    }

    void play_belgian_season(int16_t season) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::BELGIUM, season));
        auto* first = comp_of<LEAGUE>(well_known::BELGIAN_FIRST_DIVISION);
        auto* second = comp_of<BEL_SECOND>(well_known::BELGIAN_SECOND_DIVISION);
        auto* third = comp_of<BEL_THIRD>(well_known::BELGIAN_THIRD_DIVISION);
        ASSERT_TRUE(first && second && third);
        check_chain({first, second, third}, season);
        LEAGUE* group_b = third->group_b();
        check_stage_table(third, group_b, "group B");
        // The second division's periods and play-off group.
        ASSERT_EQ(second->last_stage_index, 3);
        const int periods[3] = {10, 12, 12};
        for (int k = 0; k < 3; ++k)
            for (const LEAGUE_ROW& r : static_cast<LEAGUE*>(second->stages[k])->rows)
                EXPECT_EQ(r.overall.played, periods[k]) << "period " << k;
        auto* group = static_cast<LEAGUE*>(second->stages[3]);
        ASSERT_EQ(group->rows.size(), 4u);
        for (const LEAGUE_ROW& r : group->rows) EXPECT_EQ(r.overall.played, 6);
        int32_t up = 0;
        for (const LEAGUE_ROW& r : second->rows) up += r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS;
        EXPECT_EQ(up, 2) << "the champion and the play-off group's winner";
        // The third division: six period tables in order, the three play-offs.
        ASSERT_EQ(third->last_stage_index, 9);
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(third->stages[k]->stage_code, 1116 + k);
            for (const LEAGUE_ROW& r : static_cast<LEAGUE*>(third->stages[k])->rows) EXPECT_EQ(r.overall.played, 10);
        }
        for (int k = 7; k <= 9; ++k) EXPECT_TRUE(third->stages[k]->is_finished(0, 1)) << k;
        cup_checks::check_knock_out(static_cast<CUP*>(third->stages[7]), "title play-off");
        cup_checks::check_knock_out(static_cast<CUP*>(third->stages[8]), "promotion play-off");
        // The cups.
        auto* cup = comp_of<CUP>(well_known::BELGIAN_CUP);
        auto* super = comp_of<CUP>(well_known::BELGIAN_SUPER_CUP);
        ASSERT_TRUE(cup && super);
        cup_checks::check_knock_out(cup, "cup");
        cup_checks::check_knock_out(super, "super cup");
        // The moves the fates give.
        MOVES moves;
        pair_moves(first, {second}, second->record, moves);
        pair_moves(second, {third, group_b}, third->record, moves);
        for (const LEAGUE_ROW& r : third->rows)
            if (r.fate == FATE_RELEGATED && !moves.count(r.club)) moves[r.club] = rec(well_known::BELGIAN_FOURTH_DIVISION_A);
        for (const LEAGUE_ROW& r : group_b->rows)
            if (r.fate == FATE_RELEGATED && !moves.count(r.club)) moves[r.club] = rec(well_known::BELGIAN_FOURTH_DIVISION_B);
        int32_t risers = 0;
        for (const CUP_TEAM_ENTRY& e : static_cast<CUP*>(third->stages[9])->entries)
            if (e.fate == CUP_FATE_WINNER && e.club->division != third->record) moves[e.club] = third->record, ++risers;
        for (int32_t id : third->direct_promotion_clubs) {
            ASSERT_GE(id, 0);
            moves[&database.clubs[id]] = third->record;
        }
        EXPECT_GE(moves.size(), 10u);
        // The first season's screens, walked before the change-over.
        if (!belgium_walked_) {
            belgium_walked_ = true;
            expect_nation_shown(well_known::BELGIUM);
        }
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        EXPECT_EQ(members(first->record), 18);
        EXPECT_EQ(members(second->record), 18);
        EXPECT_EQ(members(third->record), 32);
        EXPECT_EQ(members(third->record, rec(well_known::BELGIAN_THIRD_DIVISION_A)), 16);
        EXPECT_EQ(members(third->record, rec(well_known::BELGIAN_THIRD_DIVISION_B)), 16);
        for (int32_t id : third->direct_promotion_clubs) EXPECT_EQ(id, -1) << "used up";
        for (LEAGUE* l : {first, static_cast<LEAGUE*>(second), static_cast<LEAGUE*>(third)})
            EXPECT_EQ(l->season_year, season + 1) << l->record->name;
        EXPECT_EQ(third->last_stage_index, 0) << "the new season's group B";
        EXPECT_EQ(cup->season_year, season + 1);
    }

    void check_swedish_cup_ended() {
        auto* cup = comp_of<SWE_CUP>(well_known::SWEDISH_CUP);
        ASSERT_TRUE(cup);
        ASSERT_TRUE(cup->knockout());
        cup_checks::check_knock_out(cup->knockout(), "Swedish cup knock-out");
        for (int a = 0; a < 7; ++a) {
            auto* g = static_cast<CUP*>(cup->stages[a]);
            int winners = 0;
            for (const CUP_TEAM_ENTRY& e : g->entries) winners += e.fate == CUP_FATE_WINNER;
            EXPECT_EQ(winners, 8) << "group " << a + 2;
        }
    }

    // The Swedish cup's eight groups: 244 different clubs, south to north
    // group by group, each group's last place (two in groups 1, 3, 5 and 7)
    // a late Premier Division entrant.
    void check_swedish_cup_groups() {
        auto* cup = comp_of<SWE_CUP>(well_known::SWEDISH_CUP);
        ASSERT_TRUE(cup);
        ASSERT_EQ(cup->last_stage_index, 6);
        std::set<const qx3_club*> seen;
        double last_latitude = -90;
        int32_t late = 0;
        for (int g = 0; g < 8; ++g) {
            const CUP* group = g == 0 ? static_cast<CUP*>(cup) : static_cast<CUP*>(cup->stages[g - 1]);
            const size_t size = g % 2 == 0 ? 30 : 31, lates = g % 2 == 0 ? 2 : 1;
            ASSERT_EQ(group->entries.size(), size) << g;
            for (size_t k = 0; k < size; ++k) {
                const qx3_club* c = group->entries[k].club;
                ASSERT_TRUE(c);
                EXPECT_TRUE(seen.insert(c).second) << c->name;
                if (k >= size - lates) {
                    EXPECT_EQ(c->division, rec(well_known::SWEDISH_PREMIER_DIVISION)) << c->name;
                    ++late;
                } else if (c->stadium && c->stadium->city) {
                    EXPECT_GE(c->stadium->city->latitude, last_latitude) << c->name;
                    last_latitude = c->stadium->city->latitude;
                }
            }
        }
        EXPECT_EQ(seen.size(), 244u);
        EXPECT_EQ(late, 12);
    }

    void play_swedish_season(int16_t season) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::SWEDEN, static_cast<int16_t>(season - 1)));
        auto* prm = comp_of<LEAGUE>(well_known::SWEDISH_PREMIER_DIVISION);
        auto* first = comp_of<SWE_FIRST>(well_known::SWEDISH_FIRST_DIVISION);
        auto* second = comp_of<SWE_SECOND>(well_known::SWEDISH_SECOND_DIVISION);
        ASSERT_TRUE(prm && first && second);
        check_chain({prm, first, second}, season);
        std::vector<LEAGUE*> groups;
        for (int g = 0; g < 6; ++g) groups.push_back(second->group(g));
        for (int g = 1; g < 6; ++g) check_stage_table(second, groups[g], "group " + std::to_string(g));
        ASSERT_EQ(first->last_stage_index, 0);
        cup_checks::check_knock_out(static_cast<CUP*>(first->stages[0]), "first division play-off");
        ASSERT_EQ(second->last_stage_index, 6);
        EXPECT_TRUE(second->stages[5]->is_finished(0, 1));
        EXPECT_TRUE(second->stages[6]->is_finished(0, 1));
        MOVES moves;
        pair_moves(prm, {first}, first->record, moves);
        pair_moves(first, groups, second->record, moves);
        for (LEAGUE* g : groups)
            for (const LEAGUE_ROW& r : g->rows)
                if (r.fate == FATE_RELEGATED) moves[r.club] = rec(well_known::SWEDISH_LOWER_DIVISION);
        for (const CUP_TEAM_ENTRY& e : second->relegation_playoff()->entries)
            if (e.fate == CUP_FATE_WINNER && e.club->division != second->record) moves[e.club] = second->record;
        for (int32_t id : second->promoted_lower_clubs) {
            ASSERT_GE(id, 0);
            moves[&database.clubs[id]] = second->record;
        }
        EXPECT_GE(moves.size(), 30u);
        auto* cup = comp_of<SWE_CUP>(well_known::SWEDISH_CUP);
        ASSERT_TRUE(cup && cup->knockout());
        EXPECT_EQ(cup->knockout()->entries.size(), 64u);
        // The cup is in its new season's groups by now: it is walked at its
        // end, by the Belgian change of season.
        if (!sweden_walked_) {
            sweden_walked_ = true;
            expect_nation_shown(well_known::SWEDEN, {rec(well_known::SWEDISH_CUP)->id});
        }
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        EXPECT_EQ(members(prm->record), 14);
        EXPECT_EQ(members(first->record), 16);
        EXPECT_EQ(members(second->record), 72);
        for (int g = 0; g < 6; ++g) {
            qx3_club_comp* group_record = rec(std::vector<int32_t>{
                well_known::SWEDISH_SECOND_DIVISION_NORTH, well_known::SWEDISH_SECOND_DIVISION_EAST_SVEALAND,
                well_known::SWEDISH_SECOND_DIVISION_WEST_SVEALAND, well_known::SWEDISH_SECOND_DIVISION_EAST_GOTALAND,
                well_known::SWEDISH_SECOND_DIVISION_WEST_GOTALAND,
                well_known::SWEDISH_SECOND_DIVISION_SOUTH_GOTALAND}[static_cast<size_t>(g)]);
            EXPECT_EQ(members(second->record, group_record), 12) << g;
        }
        for (int32_t id : second->promoted_lower_clubs) EXPECT_EQ(id, -1) << "used up";
        for (LEAGUE* l : {prm, static_cast<LEAGUE*>(first), static_cast<LEAGUE*>(second)})
            EXPECT_EQ(l->season_year, season + 1) << l->record->name;
        EXPECT_EQ(second->last_stage_index, 4) << "the new season's groups";
    }

    bool belgium_walked_ = false, sweden_walked_ = false, swedish_cup_walked_ = false;
};

}  // namespace

TEST_F(BelgiumSwedenSeasons, TwoSeasonsOfBothNationsWithASaveBetweenThem) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 61, {&well_known::BELGIUM, &well_known::SWEDEN}, true), "");
    const int16_t belgian = comp_of<LEAGUE>(well_known::BELGIAN_FIRST_DIVISION)->season_year;
    const int16_t swedish = comp_of<LEAGUE>(well_known::SWEDISH_PREMIER_DIVISION)->season_year;
    check_swedish_cup_groups();
    // The four changes of season in the order they come.
    struct EVENT {
        bool belgium;
        int16_t season;
        DATE eve;
    };
    std::vector<EVENT> events = {{true, belgian, eve_of(well_known::BELGIUM, belgian)},
                                 {true, static_cast<int16_t>(belgian + 1), eve_of(well_known::BELGIUM, belgian + 1)},
                                 {false, swedish, eve_of(well_known::SWEDEN, swedish - 1)},
                                 {false, static_cast<int16_t>(swedish + 1), eve_of(well_known::SWEDEN, swedish)}};
    std::stable_sort(events.begin(), events.end(), [](const EVENT& a, const EVENT& b) { return b.eve > a.eve; });
    for (size_t k = 0; k < events.size(); ++k) {
        SCOPED_TRACE(testing::Message() << (events[k].belgium ? "Belgium " : "Sweden ") << events[k].season);
        if (events[k].belgium) {
            play_belgian_season(events[k].season);
            // By the Belgian change of season the Swedish cup is over.
            check_swedish_cup_ended();
            if (!swedish_cup_walked_) {
                swedish_cup_walked_ = true;
                auto* cup = comp_of<SWE_CUP>(well_known::SWEDISH_CUP);
                expect_shown(cup->record, COMP_SCREEN_WALK::round_names(cup->knockout()));
            }
        } else {
            play_swedish_season(events[k].season);
        }
        if (HasFatalFailure()) break;
        if (k == 1) {
            const auto tables = nation_season::tables_of(nation_season::leagues_of(well_known::BELGIUM));
            ASSERT_EQ(save_and_reload("first.sav"), 1);
            EXPECT_EQ(nation_season::tables_of(nation_season::leagues_of(well_known::BELGIUM)), tables);
        }
    }
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
