// Two whole Italian seasons on the full shipped world and the real daily
// cycle, with and without Serie C2: the first season plays the fixed lists
// of Serie A and Serie B, every league plays each fixture of its format and
// its tables are the sums of the results, Serie C plays its play-offs and
// play-outs, the change-over of 20 June moves exactly the clubs the final
// fates give to each level and regroups Serie C by latitude, the lowest run
// division turns professional, every cup has one winner (the Serie C Cup
// only with C2), the C1 Super Cup gets both group champions, a save in the
// second season loads and plays on exactly as the unbroken game, the
// competition screens show every stage and round, and no error box comes up.
#include "../cup_checks.h"
#include "comp_records.h"
#include "cup_stage.h"
#include "ita_c1_super.h"
#include "ita_c_cup.h"
#include "ita_cup.h"
#include "ita_ser_a.h"
#include "ita_serie_c.h"
#include "ita_super.h"
#include "key_nation.h"
#include "nation_season_test.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

qx3_club_comp* rec(int32_t index) { return comp_records::comp_at(index); }
template <class T> T* comp_of(int32_t index) { return rec(index) ? dynamic_cast<T*>(get_comp(rec(index)->id)) : nullptr; }

// The levels of the Italian pyramid: 0 Serie A, 1 Serie B, 2 Serie C1, 3
// Serie C2 (groups or division records), 4 the pool below.
int level_of(const qx3_club_comp* d) {
    if (!d) return -1;
    if (d == rec(well_known::ITALIAN_SERIE_A)) return 0;
    if (d == rec(well_known::ITALIAN_SERIE_B)) return 1;
    if (d == rec(well_known::ITALIAN_SERIE_C1_A) || d == rec(well_known::ITALIAN_SERIE_C1_B)) return 2;
    if (d == rec(well_known::ITALIAN_SERIE_C2_A) || d == rec(well_known::ITALIAN_SERIE_C2_B) ||
        d == rec(well_known::ITALIAN_SERIE_C2_C))
        return 3;
    if (d == rec(well_known::A_LOWER_DIVISION)) return 4;
    return -1;
}

int32_t members(const qx3_club_comp* division) {
    int32_t n = 0;
    for (int32_t k = 0; k < database.club_count; ++k) n += database.clubs[k].division == division;
    return n;
}

double latitude_of(const qx3_club* c) { return c->stadium && c->stadium->city ? c->stadium->city->latitude : 0; }
bool has_city(const qx3_club* c) { return c->stadium && c->stadium->city; }

class ItalySeasons : public nation_season::SeasonTest {
protected:
    bool c2 = false;

    std::vector<int32_t> chain_indexes() const {
        std::vector<int32_t> out = {well_known::ITALIAN_SERIE_A, well_known::ITALIAN_SERIE_B,
                                    well_known::ITALIAN_SERIE_C1_A, well_known::ITALIAN_SERIE_C1_B};
        if (c2)
            for (int32_t i : {well_known::ITALIAN_SERIE_C2_A, well_known::ITALIAN_SERIE_C2_B,
                              well_known::ITALIAN_SERIE_C2_C})
                out.push_back(i);
        return out;
    }
    std::vector<LEAGUE*> chain() const { return nation_season::leagues_at(chain_indexes()); }
    static void run_to(const DATE& day) {
        for (int guard = 0; guard < 800 && current_date < day; ++guard) season_game::run_days(1);
    }

    // The first season's Serie A and Serie B play the fixed lists: the first
    // round's pairings as the 2000-01 list gives them.
    static void check_fixed_first_rounds() {
        struct EXPECTED {
            int32_t index;
            std::vector<std::pair<const char*, const char*>> round_1;
        } lists[2] = {
            {well_known::ITALIAN_SERIE_A,
             {{"Atalanta", "Lazio"}, {"Bari", "Verona"}, {"Milan", "Vicenza"}, {"Napoli", "Juventus"},
              {"Parma", "Fiorentina"}, {"Perugia", "Lecce"}, {"Reggina", "Inter"}, {"Roma", "Bologna"},
              {"Udinese", "Brescia"}}},
            {well_known::ITALIAN_SERIE_B,
             {{"Cagliari", "Crotone"}, {"Chievo", "Genoa"}, {"Cittadella", "Piacenza"}, {"Cosenza", "Pescara"},
              {"Empoli", "Pistoiese"}, {"Monza", "Venezia"}, {"Ravenna", "Salernitana"}, {"Sampdoria", "Ternana"},
              {"Siena", "Treviso"}, {"Torino", "Ancona"}}},
        };
        for (const EXPECTED& e : lists) {
            LEAGUE* l = comp_of<LEAGUE>(e.index);
            ASSERT_TRUE(l);
            SCOPED_TRACE(l->record->name);
            std::vector<FIXTURE> f;
            fix_man->get_fixtures(0, l->season_year, 364, l->season_year + 1, -1, &f, l->record->id, -2, -1);
            std::set<std::pair<std::string, std::string>> round_0, wanted;
            for (const FIXTURE& x : f)
                if (x.stage_index == -1 && x.round_index == 0 && x.home && x.away)
                    round_0.insert({x.home->short_name, x.away->short_name});
            for (auto& p : e.round_1) wanted.insert({p.first, p.second});
            EXPECT_EQ(round_0, wanted);
        }
    }

    void play_season(int16_t season) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::ITALY, season));
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), chain_indexes().size());
        const size_t sizes[7] = {18, 20, 18, 18, 18, 18, 18};
        for (size_t i = 0; i < c.size(); ++i) {
            LEAGUE* l = c[i];
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            EXPECT_TRUE(l->is_finished(1, 0));
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(static_cast<size_t>(check.expected), sizes[i] * (sizes[i] - 1));
            EXPECT_EQ(check.fixtures, check.expected);
            EXPECT_EQ(check.played, check.expected);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
            EXPECT_EQ(l->level_points_undecided, 0);
            EXPECT_EQ(l->season_end_done, 1);
            if (i >= 2) {
                // The play-off and the play-out, both played out.
                ASSERT_EQ(l->last_stage_index, 1);
                for (int s = 0; s < 2; ++s) {
                    auto* k = dynamic_cast<CUP_STAGE*>(l->stages[static_cast<size_t>(s)]);
                    ASSERT_TRUE(k);
                    EXPECT_TRUE(k->is_finished(0, 1));
                    EXPECT_EQ(k->finished, 1);
                    // The play-off has one winner; the play-out's two ties
                    // each send one club down.
                    if (s == 0) cup_checks::check_knock_out(k, "play-off");
                }
                int promoted = 0, relegated = 0;
                for (const LEAGUE_ROW& r : l->rows) {
                    promoted += r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS;
                    relegated += r.fate == FATE_RELEGATED;
                }
                EXPECT_EQ(promoted, 2) << "the champion and the play-off winner";
                EXPECT_EQ(relegated, 3) << "the 18th and the two play-out losers";
            }
        }
        // The C1 Super Cup: both group champions, played.
        auto* c1_super = comp_of<ITA_C1_SUPER>(well_known::ITALIAN_SERIE_C1_SUPER_CUP);
        ASSERT_TRUE(c1_super);
        std::set<const qx3_club*> champions = {c[2]->rows[0].club, c[3]->rows[0].club};
        ASSERT_EQ(c1_super->entries.size(), 2u);
        for (const CUP_TEAM_ENTRY& e : c1_super->entries) EXPECT_TRUE(champions.count(e.club));
        cup_checks::check_knock_out(c1_super, "c1 super cup");
        // The cups.
        auto* cup = comp_of<ITA_CUP>(well_known::ITALIAN_CUP);
        ASSERT_TRUE(cup);
        ASSERT_TRUE(cup->knockout());
        EXPECT_EQ(cup->knockout()->entries.size(), 24u);
        cup_checks::check_knock_out(cup->knockout(), "italian cup");
        auto* c_cup = comp_of<ITA_C_CUP>(well_known::ITALIAN_SERIE_C_CUP);
        ASSERT_TRUE(c_cup);
        if (c2) {
            ASSERT_TRUE(c_cup->knockout());
            EXPECT_EQ(c_cup->knockout()->entries.size(), 32u);
            cup_checks::check_knock_out(c_cup->knockout(), "serie c cup");
        } else {
            EXPECT_EQ(c_cup->active, 0) << "no Serie C Cup without C2";
        }
        auto* super = comp_of<ITA_SUPER>(well_known::ITALIAN_SUPER_CUP);
        ASSERT_TRUE(super);
        if (super->active) cup_checks::check_knock_out(super, "super cup");
        expect_nation_shown(well_known::ITALY);

        // What the change-over must give each club: its level by its fate.
        std::map<const qx3_club*, int> expected;
        std::vector<const qx3_club*> bottom_stay;
        for (size_t i = 0; i < c.size(); ++i) {
            const int level = level_of(c[i]->record);
            for (const LEAGUE_ROW& r : c[i]->rows) {
                int to = level;
                if (r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS) to = level - (level == 0 ? 0 : 1);
                if (r.fate == FATE_RELEGATED) to = level + 1;
                expected[r.club] = to;
                if (level == (c2 ? 3 : 2) && r.fate != FATE_RELEGATED) bottom_stay.push_back(r.club);
            }
        }
        // The pool (with C2) or the C2 records (without) send their best up.
        std::vector<const qx3_club*> below;
        for (int32_t k = 0; k < database.club_count; ++k) {
            const qx3_club& club = database.clubs[k];
            if (club.nation != comp_records::nation_at(well_known::ITALY)) continue;
            if ((c2 && level_of(club.division) == 4) || (!c2 && level_of(club.division) == 3)) below.push_back(&club);
        }
        season_game::run_days(2);
        for (auto& [club, level] : expected) EXPECT_EQ(level_of(club->division), level) << club->name;
        int up_from_below = 0;
        for (const qx3_club* b : below) up_from_below += level_of(b->division) == (c2 ? 3 : 2);
        EXPECT_EQ(up_from_below, below.size() >= (c2 ? 9u : 6u) ? (c2 ? 9 : 6) : 0);
        for (const qx3_club* s : bottom_stay) EXPECT_LE(s->professional_status, 1) << s->name;
        // Every division full again, restarted, Serie C regrouped south
        // first.
        c = chain();
        for (size_t i = 0; i < c.size(); ++i) {
            EXPECT_EQ(static_cast<size_t>(members(c[i]->record)), sizes[i]) << c[i]->record->name;
            EXPECT_EQ(c[i]->season_year, season + 1);
            EXPECT_EQ(c[i]->rows.size(), sizes[i]);
        }
        auto northernmost = [](const LEAGUE* l) {
            double v = -90;
            for (const LEAGUE_ROW& r : l->rows)
                if (has_city(r.club)) v = std::max(v, latitude_of(r.club));
            return v;
        };
        auto southernmost = [](const LEAGUE* l) {
            double v = 90;
            for (const LEAGUE_ROW& r : l->rows)
                if (has_city(r.club)) v = std::min(v, latitude_of(r.club));
            return v;
        };
        EXPECT_LE(northernmost(c[3]), southernmost(c[2])) << "C1/B lies south of C1/A";
        if (c2) {
            EXPECT_LE(northernmost(c[6]), southernmost(c[5])) << "C2/C lies south of C2/B";
            EXPECT_LE(northernmost(c[5]), southernmost(c[4])) << "C2/B lies south of C2/A";
        }
        EXPECT_EQ(c[0]->season_end_done, 1) << "the new season's end waits for its check";
        EXPECT_EQ(c[0]->level_points_undecided, 1);
        EXPECT_TRUE(c[0]->fixed_fixtures.empty());
    }

    void two_seasons(bool extra, uint32_t seed) {
        c2 = extra;
        testing::internal::CaptureStderr();
        ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, seed, {&well_known::ITALY}, extra), "");
        const int16_t first = static_cast<int16_t>(current_date.year);
        EXPECT_EQ(chain().size(), extra ? 7u : 4u);
        if (first == 2000) check_fixed_first_rounds();
        play_season(first);
        // A save in the second season, with the cups' knock-outs under way.
        run_to(DATE::from_day_month_year(20, 10, first + 1));
        const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
        const std::map<std::string, std::vector<int32_t>> cups =
            cup_checks::cup_states(&database.nations[well_known::ITALY]);
        ASSERT_EQ(save_and_reload("mid.sav"), 1);
        EXPECT_EQ(nation_season::tables_of(chain()), tables);
        EXPECT_EQ(cup_checks::cup_states(&database.nations[well_known::ITALY]), cups);
        play_season(static_cast<int16_t>(first + 1));
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
    }
};

}  // namespace

TEST_F(ItalySeasons, TwoSeasonsWithSerieC2AndASaveInTheSecond) { two_seasons(true, 91); }

TEST_F(ItalySeasons, TwoSeasonsWithoutSerieC2AndASaveInTheSecond) { two_seasons(false, 92); }
