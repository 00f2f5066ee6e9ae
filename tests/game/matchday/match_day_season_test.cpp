// The match day in the game loop: the statistics stores made by the new
// game and carried through a save and a load byte for byte, one slot of the
// full world's fixtures played through the real competitions with the
// engine on, and the English league tables made of the stored matches.
#include "../../support/season_folders.h"
#include "Database.h"
#include "auto_setup.h"
#include "byte_codec.h"
#include "fix_man.h"
#include "league.h"
#include "game.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "key_nation.h"
#include "match_day.h"
#include "match_stats.h"
#include "pyramid_season.h"
#include "season_game.h"
#include "simulated_stats.h"
#include "well_known.h"
#include "zipdir.h"

#include "archive_bytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using archive_bytes::file_bytes;
using archive_bytes::member_bytes;

namespace fs = std::filesystem;
namespace L = match_stats_layout;

// The slots of the store that hold a match.
int32_t used_slots(const MATCH_STATS& s) {
    int32_t n = 0;
    for (const MATCH_STATS_INDEX_ENTRY& e : s.index) n += e.home_id != 0 || e.away_id != 0 || e.year != 0;
    return n;
}

// A game on a world folder in a temporary folder of its own, with the
// machine's answers fixed.
class GameOnWorld : public testing::Test, public SeasonFolders {
protected:
    std::function<int(const char*, const char*, int, int)> writer = game_file_services.write_member;

    bool prepare(const char* world, const char* name) {
        if (!enter_world(world, name)) return false;
        season_game::bind_game_steps();
        return true;
    }
    void TearDown() override {
        if (!in_world()) return;
        game_file_services.write_member = writer;
        leave_world();
        game_file_services.free_disk_mb = [] { return 4096; };
        game_file_services.available_memory_mb = [] { return 4096; };
    }
    std::string store_file() const { return (temp / "match_stats_matches.tmp").string(); }
};

class MiniWorldStores : public GameOnWorld {
protected:
    void SetUp() override {
        if (!prepare(QX_MINI_WORLD_DIR, "qx_stores_")) GTEST_SKIP() << "no mini world";
    }
};

class FullWorldMatchDay : public GameOnWorld {
protected:
    void SetUp() override {
        if (!prepare(QX_FULL_WORLD_DIR, "qx_matchday_")) GTEST_SKIP() << "no full world";
    }
};

TEST_F(MiniWorldStores, TheNewGameMakesBothStoresAndASaveAndLoadBringThemBackByteForByte) {
    testing::internal::CaptureStderr();
    const std::string error = season_game::start(QX_MINI_WORLD_DIR, 31);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(error, "");
    // The default "Matches Stored" is 10,000: the index and a zero-filled
    // detail file of 10,000 records of 3,410 bytes, four quarters of 2,500.
    ASSERT_NE(match_stats, nullptr);
    ASSERT_NE(simulated_stats, nullptr);
    EXPECT_EQ(match_stats->capacity, 10000);
    EXPECT_EQ(match_stats->index.size(), 10000u);
    EXPECT_EQ(fs::file_size(store_file()), 10000u * 3410u);
    // Days of the game loop past the opening of England's season, so that
    // the store holds matches and the groups have drifted.
    testing::internal::CaptureStderr();
    season_game::run_days(40);
    testing::internal::GetCapturedStderr();
    const int32_t stored = used_slots(*match_stats);
    EXPECT_GT(stored, 0);
    const std::vector<MATCH_STATS_INDEX_ENTRY> index = match_stats->index;
    int32_t next[4];
    for (int q = 0; q < 4; ++q) next[q] = match_stats->next_slot[q];
    // England's league matches are stored in the last quarter.
    EXPECT_GT(next[3], 7500);
    const int32_t groups = simulated_stats->group_count;
    const std::vector<SIMULATED_GROUP> dealt = simulated_stats->groups;
    const std::vector<uint8_t> details = file_bytes(store_file());

    const std::string first = (temp / "first.sav").string();
    ASSERT_EQ(save_game_data(first.c_str(), ZIP_KIND_SAVED_GAME), 1);
    // "match_stats.dat": the capacity, 12 bytes a slot, the four next slots,
    // the stored capacity and the log generation.
    const std::vector<uint8_t> saved_index = member_bytes(first, "match_stats.dat");
    ASSERT_EQ(saved_index.size(), 4u + 12u * 10000u + 24u);
    EXPECT_EQ(le::get_i32(saved_index.data()), 10000);
    for (int q = 0; q < 4; ++q) EXPECT_EQ(le::get_i32(saved_index.data() + 4 + 120000 + 4 * q), next[q]) << q;
    EXPECT_EQ(le::get_i32(saved_index.data() + 4 + 120000 + 16), 10000);
    // "simulated_stats.dat": the group count and 68 bytes a group.
    const std::vector<uint8_t> saved_groups = member_bytes(first, "simulated_stats.dat");
    ASSERT_EQ(saved_groups.size(), 4u + 68u * static_cast<size_t>(groups));
    EXPECT_EQ(le::get_i32(saved_groups.data()), groups);
    EXPECT_TRUE(member_bytes(first, "match_stats_matches.tmp") == details);

    destroy_game_data(0);
    reset_game_state();
    EXPECT_EQ(match_stats, nullptr);
    EXPECT_EQ(simulated_stats, nullptr);
    EXPECT_FALSE(fs::exists(store_file()));
    ASSERT_EQ(load_game_data(first.c_str()), 1);
    ASSERT_NE(match_stats, nullptr);
    ASSERT_NE(simulated_stats, nullptr);
    EXPECT_EQ(match_stats->capacity, 10000);
    EXPECT_EQ(match_stats->stored_capacity, 10000);
    for (int q = 0; q < 4; ++q) EXPECT_EQ(match_stats->next_slot[q], next[q]) << q;
    ASSERT_EQ(match_stats->index.size(), index.size());
    int32_t differing = 0;
    for (size_t i = 0; i < index.size(); ++i)
        differing += index[i].home_id != match_stats->index[i].home_id ||
                     index[i].away_id != match_stats->index[i].away_id || index[i].year != match_stats->index[i].year ||
                     index[i].day != match_stats->index[i].day;
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(file_bytes(store_file()) == details);
    ASSERT_EQ(simulated_stats->group_count, groups);
    for (int32_t g = 0; g < groups; ++g) {
        EXPECT_EQ(simulated_stats->groups[g].club_count, dealt[g].club_count) << g;
        for (int32_t k = 0; k < dealt[g].club_count; ++k)
            EXPECT_EQ(simulated_stats->groups[g].club_ids[k], dealt[g].club_ids[k]) << g << " " << k;
    }
    // A stored match reads back as the match of its index entry.
    for (int32_t slot = 7500; slot < next[3] && slot < 7503; ++slot) {
        MATCH_STATS_RECORD r;
        ASSERT_TRUE(match_stats->read_match_record(slot, &r));
        EXPECT_EQ(r.i32(L::home_id), index[slot].home_id);
        EXPECT_EQ(r.i32(L::away_id), index[slot].away_id);
        EXPECT_TRUE(MATCH_STATS::check_match_id(slot, index[slot].away_id, index[slot].home_id, index[slot].year,
                                                index[slot].day));
    }

    const std::string second = (temp / "second.sav").string();
    ASSERT_EQ(save_game_data(second.c_str(), ZIP_KIND_SAVED_GAME), 1);
    for (const char* member : {"match_stats.dat", "simulated_stats.dat", "match_stats_matches.tmp"})
        EXPECT_TRUE(member_bytes(second, member) == member_bytes(first, member)) << member;
}

TEST_F(MiniWorldStores, AGameLoadedWithADamagedIndexGetsAFreshStoreOfTenThousand) {
    testing::internal::CaptureStderr();
    const std::string error = season_game::start(QX_MINI_WORLD_DIR, 32);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(error, "");
    testing::internal::CaptureStderr();
    season_game::run_days(35);
    testing::internal::GetCapturedStderr();
    ASSERT_GT(used_slots(*match_stats), 0);
    const int32_t groups = simulated_stats->group_count;
    // A save whose index member holds a capacity no game makes: the load
    // reports it and starts an empty store of 10,000 with its own file.
    const auto real_writer = game_file_services.write_member;
    game_file_services.write_member = [real_writer](const char* archive, const char* member, int kind, int format) {
        if (std::string(member) != "match_stats.dat") return real_writer(archive, member, kind, format);
        ZFILE* z = zopen(archive, member, 1, kind, format);
        if (!z) return 0;
        uint8_t word[4];
        le::put_i32(word, 7);
        const bool ok = zwrite(word, 1, 4, z) == 4;
        return zclose(&z) && ok ? 1 : 0;
    };
    const std::string path = (temp / "damaged.sav").string();
    testing::internal::CaptureStderr();
    const int32_t saved = save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(saved, 1);
    destroy_game_data(0);
    reset_game_state();
    testing::internal::CaptureStderr();
    const int32_t loaded = load_game_data(path.c_str());
    const std::string reported = testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded, 1);
    EXPECT_NE(reported.find("match_stats"), std::string::npos) << reported;
    ASSERT_NE(match_stats, nullptr);
    EXPECT_EQ(match_stats->capacity, 10000);
    EXPECT_EQ(used_slots(*match_stats), 0);
    for (int q = 0; q < 4; ++q) EXPECT_EQ(match_stats->next_slot[q], 2500 * q) << q;
    EXPECT_EQ(fs::file_size(store_file()), 10000u * 3410u);
    // The groups come back from their own member all the same.
    ASSERT_NE(simulated_stats, nullptr);
    EXPECT_EQ(simulated_stats->group_count, groups);
}

// The fixtures of one slot of the day lists, copied.
std::vector<FIXTURE> slot_fixtures(const DATE& date, int slot) {
    std::vector<FIXTURE> out;
    for (int p = 0; p < fixture_partition_count(); ++p) {
        LLIST* list = get_day_fixture_list(date, slot, p);
        for (LLIST_NODE* n = list ? list->head : nullptr; n; n = n->next)
            if (n->data) out.push_back(*static_cast<FIXTURE*>(n->data));
    }
    return out;
}

bool same_match(const FIXTURE& a, const FIXTURE& b) {
    return a.home_id == b.home_id && a.away_id == b.away_id && a.comp_id == b.comp_id &&
           a.round_index == b.round_index && a.stage_index == b.stage_index;
}

TEST_F(FullWorldMatchDay, OneSlotOfTheWorldsFixturesIsPlayedThroughTheRealCompetitions) {
    testing::internal::CaptureStderr();
    const std::string error = season_game::start(QX_FULL_WORLD_DIR, 41);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(error, "");
    ASSERT_GT(pyramid_season::english_league_fixture_count(), 0);
    ASSERT_TRUE(match_engine_enabled);
    const std::vector<LEAGUE*> english = pyramid_season::english_leagues();
    ASSERT_GE(english.size(), 4u);
    std::map<int32_t, LEAGUE*> english_by_id;
    for (LEAGUE* l : english) english_by_id[l->record->id] = l;

    // The loop's passes up to the first slot with English league fixtures.
    std::vector<FIXTURE> before;
    bool found = false;
    testing::internal::CaptureStderr();
    for (int pass = 0; pass < 3 * 60 && !found; ++pass) {
        before = slot_fixtures(current_date, time_of_day);
        for (const FIXTURE& f : before)
            if (!f.is_played() && english_by_id.count(f.comp_id)) found = true;
        if (!found) run_calendar_pass();
    }
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(found);
    const DATE date = current_date;
    const int slot = time_of_day;
    std::map<const qx3_club*, LEAGUE_BLOCK> rows_before;
    for (LEAGUE* l : english)
        for (const LEAGUE_ROW& row : l->rows)
            if (row.club) rows_before[row.club] = row.overall;

    testing::internal::CaptureStderr();
    run_calendar_pass();
    testing::internal::GetCapturedStderr();

    const std::vector<FIXTURE> after = slot_fixtures(date, slot);
    int32_t played = 0, english_played = 0, in_full = 0;
    std::map<const qx3_club*, LEAGUE_BLOCK> expected = rows_before;
    for (const FIXTURE& was : before) {
        if (was.is_played()) continue;
        const FIXTURE* now = nullptr;
        for (const FIXTURE& f : after)
            if (same_match(f, was)) now = &f;
        ASSERT_NE(now, nullptr) << was.home_id << " v " << was.away_id;
        if (now->home_goals == 254) continue;  // called off
        ASSERT_LT(now->home_goals, 253) << "not played: " << now->home_id << " v " << now->away_id;
        ++played;
        if (now->comp_id == well_known::RESERVE && now->aux_id < 0) continue;  // a quick reserve result
        // The stored record is this match, with its score.
        ASSERT_GE(now->aux_id, 0);
        const DATE d = now->get_date();
        EXPECT_TRUE(MATCH_STATS::check_match_id(now->aux_id, now->home_id, now->away_id, static_cast<int16_t>(d.year),
                                                d.day));
        MATCH_STATS_RECORD r;
        ASSERT_TRUE(match_stats->read_match_record(now->aux_id, &r));
        // A match that went to extra time keeps its final score in the
        // fixture's after-extra-time goals.
        const bool extra = now->home_goals_aet != 255;
        EXPECT_EQ(r.u8(MATCH_STATS_RECORD::side_at(0) + L::side::goals), extra ? now->home_goals_aet : now->home_goals)
            << "competition " << now->comp_id;
        EXPECT_EQ(r.u8(MATCH_STATS_RECORD::side_at(1) + L::side::goals), extra ? now->away_goals_aet : now->away_goals)
            << "competition " << now->comp_id;
        if (!english_by_id.count(now->comp_id)) continue;
        // England plays in the foreground: its league matches are played
        // in full, and each one enters its table.
        ++english_played;
        in_full += r.u8(L::quick_result) == 0;
        auto enter = [&](const qx3_club* club, int scored, int conceded) {
            LEAGUE_BLOCK& b = expected[club];
            ++b.played;
            b.goals_for = static_cast<int16_t>(b.goals_for + scored);
            b.goals_against = static_cast<int16_t>(b.goals_against + conceded);
            b.points = static_cast<int16_t>(b.points + (scored > conceded ? 3 : scored == conceded ? 1 : 0));
        };
        enter(now->home, now->home_goals, now->away_goals);
        enter(now->away, now->away_goals, now->home_goals);
    }
    EXPECT_GT(english_played, 0);
    EXPECT_EQ(in_full, english_played);
    EXPECT_GE(played, english_played);
    for (LEAGUE* l : english)
        for (const LEAGUE_ROW& row : l->rows) {
            if (!row.club) continue;
            const LEAGUE_BLOCK& want = expected[row.club];
            EXPECT_EQ(row.overall.played, want.played) << row.club->name;
            EXPECT_EQ(row.overall.goals_for, want.goals_for) << row.club->name;
            EXPECT_EQ(row.overall.goals_against, want.goals_against) << row.club->name;
            EXPECT_EQ(row.overall.points, want.points) << row.club->name;
        }
}

TEST_F(FullWorldMatchDay, TheEnglishTablesAreTheSumsOfTheStoredMatchesFromTheEngine) {
    testing::internal::CaptureStderr();
    const std::string error = pyramid_season::start(QX_FULL_WORLD_DIR, 5);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(error, "");
    ASSERT_NE(match_stats, nullptr);
    EXPECT_EQ(match_stats->capacity, 20000);
    // The four weeks up to England's season and its first weeks, every
    // league match played step by step on the game loop.
    const DATE from = game_start_date;
    testing::internal::CaptureStderr();
    season_game::run_days(28 + 21);
    testing::internal::GetCapturedStderr();
    const pyramid_season::TABLE_CHECK c = pyramid_season::check_tables(from, current_date);
    EXPECT_GE(c.leagues, 4);
    EXPECT_GT(c.rows, 80);
    // At least two rounds of every division.
    EXPECT_GE(c.played, c.rows);
    // A match that cannot go on step by step (a side without a taker for a
    // restart, say) finishes as a quick result: nearly all are played in full.
    EXPECT_GE(c.in_full * 10, c.played * 9);
    EXPECT_EQ(c.missing, 0);
    EXPECT_EQ(c.score_differs, 0);
    std::string wrong;
    for (size_t i = 0; i < c.wrong_rows.size() && i < 5; ++i) wrong += c.wrong_rows[i] + "\n";
    EXPECT_TRUE(c.wrong_rows.empty()) << c.wrong_rows.size() << " rows differ:\n" << wrong;
}

}  // namespace
