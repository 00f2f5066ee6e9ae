// A season of the full shipped world on the real daily cycle, England in
// the foreground and every other key nation in the background: the club
// histories, the managers' records and points, the players' statistics,
// forms and career tables come from the matches that were played. (The
// English leagues are the framework's base league until their own classes
// exist: their tables and round robins are set up as the match day's season
// test sets them up; the checks hold for every competition that runs.)
#include "../calendar/archive_bytes.h"
#include "../calendar/pyramid_season.h"
#include "../calendar/season_game.h"
#include "../../support/season_folders.h"

#include "Cup.h"
#include "club_history.h"
#include "comp.h"
#include "comp_text.h"
#include "comp_records.h"
#include "comp_util.h"
#include "game_files.h"
#include "league.h"
#include "player_stats.h"
#include "qx_test_paths.h"
#include "staff_records.h"
#include "weather.h"
#include "well_known.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <map>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using archive_bytes::file_bytes;

using archive_bytes::differing_members;

// True when the league has played its season to the end.
bool league_season_over(const COMP* comp) {
    const LEAGUE* l = dynamic_cast<const LEAGUE*>(comp);
    return l && l->season_complete != 0;
}

class RecordsSeason : public testing::Test, public SeasonFolders {
protected:
    void SetUp() override {
        if (!enter_full_world("qx_records_")) GTEST_SKIP() << "no full world";
    }
    void TearDown() override {
        if (in_world()) leave_world();
    }
};

}  // namespace

TEST_F(RecordsSeason, ASeasonLeavesItsHistoriesPointsStatisticsAndCareers) {
    season_game::bind_game_steps();
    testing::internal::CaptureStderr();
    const std::string error = season_game::start(QX_FULL_WORLD_DIR, 4242);
    ASSERT_EQ(error, "");
    ASSERT_GT(pyramid_season::english_league_fixture_count(), 0);
    ASSERT_TRUE(staff_records && player_stats && club_history);
    // England's league clubs, each with its league, the season's year and
    // its matches (a double round robin), and its manager.
    struct ENGLISH_CLUB {
        const qx3_club* club;
        int32_t comp_id;
        int16_t year;
        int32_t matches;
        qx3_staff* manager;
    };
    std::vector<ENGLISH_CLUB> english;
    for (LEAGUE* l : pyramid_season::english_leagues())
        for (const LEAGUE_ROW& r : l->rows)
            english.push_back({r.club, l->record->id, l->season_year,
                               (static_cast<int32_t>(l->rows.size()) - 1) * l->round_count, r.club->manager});
    ASSERT_GT(english.size(), 80u);
    // A new game imports the careers: some player has history rows.
    int32_t imported = 0;
    for (const PLAYER_STATS_ENTRY& e : player_stats->entries())
        if (e.history_last != -1) ++imported;
    season_game::run_days(365);
    testing::internal::GetCapturedStderr();

    // Every stored league season belongs to a domestic league and adds up;
    // every stored cup season is one per club and competition and year.
    int32_t league_entries = 0, cup_entries = 0, clubs_with_league = 0;
    for (int32_t i = 0; i < database.club_count; ++i) {
        const qx3_club* club = &database.clubs[i];
        std::vector<LEAGUE_SEASON_ENTRY> leagues = club_history->get_league_history(club);
        bool stored = false;
        for (const LEAGUE_SEASON_ENTRY& e : leagues) {
            // The Finnish First Division's relegation sections and the
            // Turkish Second Division's classification groups carry the
            // first phase's wins, draws and losses over but count only their
            // own matches played.
            bool carried = false;
            for (int32_t index : {well_known::FINNISH_FIRST_DIVISION, well_known::FINNISH_FIRST_DIVISION_NORTH,
                                  well_known::FINNISH_FIRST_DIVISION_SOUTH, well_known::TURKISH_SECOND_DIVISION}) {
                const qx3_club_comp* finnish = comp_records::comp_at(index);
                carried = carried || (finnish && finnish->id == e.comp_id);
            }
            if (carried)
                EXPECT_LE(e.played, e.won + e.drawn + e.lost) << club->name;
            else
                EXPECT_EQ(e.played, e.won + e.drawn + e.lost) << club->name;
            // The history lists the running season first: after the
            // change-over a club's new league has not played yet.
            const COMP* league = get_comp(e.comp_id);
            if (!carried && !(league && league->season_year == e.year && !league_season_over(league)))
                EXPECT_GT(e.played, 0) << club->name;
            stored = true;
            ++league_entries;
        }
        if (stored) ++clubs_with_league;
        std::vector<CUP_SEASON_ENTRY> cups = club_history->get_cup_history(club);
        for (size_t a = 0; a < cups.size(); ++a) {
            ++cup_entries;
            for (size_t b = a + 1; b < cups.size(); ++b)
                EXPECT_FALSE(cups[a].comp_id == cups[b].comp_id && cups[a].year == cups[b].year) << club->name;
        }
    }
    EXPECT_GT(league_entries, 0);
    EXPECT_GT(clubs_with_league, 0);
    // Every English club has the closed season in its history, its whole
    // double round robin played; its manager has at least those matches in
    // his record and his final place in his chain.
    int32_t managed = 0;
    for (const ENGLISH_CLUB& e : english) {
        int32_t found = 0;
        for (const LEAGUE_SEASON_ENTRY& h : club_history->get_league_history(e.club))
            if (h.comp_id == e.comp_id && h.year == e.year && h.played == e.matches) ++found;
        EXPECT_EQ(found, 1) << e.club->name;
        if (!e.manager || e.club->manager != e.manager) continue;
        ++managed;
        const MANAGER_RECORD* r = staff_records->get_manager_record(e.manager, 0);
        ASSERT_TRUE(r) << e.club->name;
        EXPECT_GE(r->matches, e.matches) << e.club->name;
        int32_t final_places = 0;
        if (LLIST* chain = staff_records->get_staff_history(e.manager, 0)) {
            chain->rewind();
            while (void* d = chain->get_next())
                if (STAFF_HISTORY_NODE::decode(static_cast<uint8_t*>(d)).kind == 10) ++final_places;
            delete chain;
        }
        EXPECT_GE(final_places, 1) << e.club->name;
    }
    // The clubs that finished in the places up get one promotion node in
    // their chain, those in the places down one relegation node, each naming
    // the league; of the play-off clubs only the winner has a promotion node;
    // the others neither; the manager of the season has the same node in his.
    int32_t promoted = 0, relegated = 0;
    std::map<int32_t, int32_t> playoff_promotions;
    for (const ENGLISH_CLUB& e : english) {
        const LEAGUE* league = nullptr;
        for (LEAGUE* l : pyramid_season::english_leagues())
            if (l->record->id == e.comp_id) league = l;
        ASSERT_TRUE(league);
        int position = -1;
        for (const LEAGUE_SEASON_ENTRY& h : club_history->get_league_history(e.club))
            if (h.comp_id == e.comp_id && h.year == e.year) position = h.position;
        ASSERT_GE(position, 0) << e.club->name;
        const int teams = static_cast<int>(league->rows.size());
        const bool playoff = position >= league->zone_counts[0] &&
                             position < league->zone_counts[0] + league->zone_counts[1];
        const bool down = position >= teams - league->zone_counts[3];
        relegated += down;
        auto nodes_of = [&](LLIST* chain, size_t kind_at, uint8_t kind) {
            int32_t n = 0;
            if (!chain) return n;
            chain->rewind();
            while (void* d = chain->get_next()) {
                const uint8_t* b = static_cast<const uint8_t*>(d);
                if (b[kind_at] != kind) continue;
                const int32_t id = kind_at == 8 ? CLUB_HISTORY_NODE::decode(b).id : STAFF_HISTORY_NODE::decode(b).slot[0];
                if (id == e.comp_id) ++n;
            }
            delete chain;
            return n;
        };
        const qx3_club* club = e.club;
        const int32_t promotions = nodes_of(staff_records->get_club_history(club, 0), 8, HISTORY_PROMOTION);
        // The Conference's champion goes up only with a ground the Third
        // Division accepts; without it the club stays where it was.
        const bool placed_up = position < league->zone_counts[0];
        const bool kept_down = placed_up && league == pyramid_season::english_leagues().back() &&
                               league->zone_counts[1] == 0 && club->division && club->division->id == e.comp_id;
        const bool up = (placed_up && !kept_down) || (playoff && promotions == 1);
        if (playoff) playoff_promotions[e.comp_id] += promotions;
        promoted += up;
        // A division's champion has its title in its chain, not a promotion,
        // and goes up all the same.
        const bool title = up && position == 0 && promotions == 0 &&
                           nodes_of(staff_records->get_club_history(club, 0), 8, HISTORY_LEAGUE_CHAMPIONS) == 1;
        if (title) EXPECT_NE(club->division ? club->division->id : e.comp_id, e.comp_id) << club->name;
        EXPECT_EQ(promotions, up && !title ? 1 : 0) << club->name << " of " << league->record->name;
        EXPECT_EQ(nodes_of(staff_records->get_club_history(club, 0), 8, HISTORY_RELEGATION), down ? 1 : 0) << club->name;
        if (e.manager && club->manager == e.manager && (up || down))
            EXPECT_EQ(nodes_of(staff_records->get_staff_history(e.manager, 0), 12,
                               title ? HISTORY_LEAGUE_CHAMPIONS : up ? HISTORY_PROMOTION : HISTORY_RELEGATION),
                      1)
                << club->name;
        if (LLIST* chain = staff_records->get_club_history(club, 0)) {
            chain->rewind();
            while (void* d = chain->get_next()) {
                const CLUB_HISTORY_NODE n = CLUB_HISTORY_NODE::decode(static_cast<const uint8_t*>(d));
                if (n.id != e.comp_id || (n.kind != HISTORY_PROMOTION && n.kind != HISTORY_RELEGATION)) continue;
                COMP_TEXT t;
                t.set_text("");
                STAFF_RECORDS::build_club_history_text(n, &t);
                EXPECT_EQ(std::string(t.text ? t.text : ""),
                          std::string(n.kind == HISTORY_PROMOTION ? "  Promotion from " : "  Relegation from ") +
                              league->record->name)
                    << club->name;
            }
            delete chain;
        }
    }
    EXPECT_GT(promoted, 0);
    EXPECT_GT(relegated, 0);
    // Each division with a play-off promoted exactly its winner.
    for (LEAGUE* l : pyramid_season::english_leagues())
        if (l->zone_counts[1] != 0) EXPECT_EQ(playoff_promotions[l->record->id], 1) << l->record->name;

    // Every entrant of a cup that finished its season has that cup's entry.
    int32_t finished_cups = 0;
    for (COMP* c : comp_table) {
        if (!c || c->kind != COMP_KIND_CUP || c->is_stage() || !c->record) continue;
        CUP* cup = static_cast<CUP*>(c);
        if (!cup->finished) continue;
        ++finished_cups;
        for (const CUP_TEAM_ENTRY& t : cup->entries) {
            if (!t.club) continue;
            bool has = false;
            for (const CUP_SEASON_ENTRY& h : club_history->get_cup_history(t.club)) has |= h.comp_id == c->record->id;
            EXPECT_TRUE(has) << t.club->name << " in " << c->record->name;
        }
    }
    std::printf("cups finished in the season: %d, cup entries: %d\n", finished_cups, cup_entries);

    // Managers earned points from their matches, and every champion club's
    // node is matched by a manager with a title in his chain.
    int32_t with_points = 0, with_matches = 0;
    for (const MANAGER_RECORD& r : staff_records->records()) {
        if (r.staff_id == -1) continue;
        if (r.matches > 0) ++with_matches;
        if (r.year_points > 0 || r.season_points > 0 || r.international_points > 0) ++with_points;
        EXPECT_EQ(r.matches, r.wins + r.draws + r.defeats);
    }
    EXPECT_GT(managed, 0);
    EXPECT_GE(with_matches, managed);
    EXPECT_GT(with_points, 0);

    // Ratings and forms come from the matches played; the closed seasons
    // are in the career tables.
    int32_t rated = 0, with_closed_season = 0;
    for (int32_t i = 0; i < database.staff_count; ++i) {
        const qx3_staff* s = &database.staff[i];
        if (!s->player) continue;
        if (player_stats->form_of(s->player) != 33) ++rated;
        std::vector<CAREER_ROW> rows = player_stats->get_career_history(s);
        if (rows.size() >= 12) ++with_closed_season;
    }
    EXPECT_GT(rated, 1000);
    EXPECT_GT(with_closed_season, 100);
    EXPECT_GT(imported, 0);
    EXPECT_NE(player_stats->average_rating(), 6.8);
}

TEST_F(RecordsSeason, AMidSeasonSaveLoadsBackToTheSameMembers) {
    season_game::bind_game_steps();
    testing::internal::CaptureStderr();
    ASSERT_EQ(season_game::start(QX_FULL_WORLD_DIR, 515), "");
    ASSERT_GT(pyramid_season::english_league_fixture_count(), 0);
    season_game::run_days(40);
    const std::string mid = (temp / "mid.sav").string();
    ASSERT_EQ(save_game_data(mid.c_str(), ZIP_KIND_SAVED_GAME), 1);
    const std::vector<uint8_t> records = archive_bytes::member_bytes(mid, "staff records.dat");
    destroy_game_data(0);
    reset_game_state();
    ASSERT_EQ(load_game_data(mid.c_str()), 1);
    // The load takes every member back as it was saved, the three records
    // members and their history files among them.
    const std::string reloaded = (temp / "reloaded.sav").string();
    ASSERT_EQ(save_game_data(reloaded.c_str(), ZIP_KIND_SAVED_GAME), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(records.empty());
    EXPECT_EQ(differing_members(mid, reloaded), "");
}

// A save mid-season and its load play on to the same bytes. Neither the
// generator nor the weather is part of a save (a load draws new city
// states): both runs draw the weather anew from one seed and go on from
// another. The spread of current abilities that the players' development
// re-ranks against travels in the save, so the load ranks as the unbroken
// game does.
TEST_F(RecordsSeason, ASaveMidSeasonAndItsLoadPlayOnToTheSameBytes) {
    season_game::bind_game_steps();
    testing::internal::CaptureStderr();
    ASSERT_EQ(season_game::start(QX_FULL_WORLD_DIR, 515), "");
    ASSERT_GT(pyramid_season::english_league_fixture_count(), 0);
    season_game::run_days(40);
    const std::string mid = (temp / "mid.sav").string();
    ASSERT_EQ(save_game_data(mid.c_str(), ZIP_KIND_SAVED_GAME), 1);
    // The weather as a load draws it, then the generator, from one seed
    // in both runs.
    auto redraw = [] {
        seed_random(7000);
        game_weather->read_config();
        seed_random(7001);
    };
    redraw();
    season_game::run_days(10);
    const std::string on = (temp / "on.sav").string();
    ASSERT_EQ(save_game_data(on.c_str(), ZIP_KIND_SAVED_GAME), 1);
    destroy_game_data(0);
    reset_game_state();
    ASSERT_EQ(load_game_data(mid.c_str()), 1);
    stop_date = game_start_date.add_days(1000);
    redraw();
    season_game::run_days(10);
    const std::string again = (temp / "again.sav").string();
    ASSERT_EQ(save_game_data(again.c_str(), ZIP_KIND_SAVED_GAME), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(file_bytes(on) == file_bytes(again))
        << "the game played on differently after the load:" << differing_members(on, again);
}
