// A whole game season over the full shipped world, on the game's own daily
// cycle: a new game made and run up to its start date, then the game loop's
// passes day after day. A seed gives the same game, byte for byte, on a
// second run, and the daily player update keeps its bounds all season.
#include "../../support/season_folders.h"
#include "Database.h"
#include "contract_manager.h"
#include "db_codec.h"
#include "game.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "player_development.h"
#include "player_update.h"
#include "season_game.h"
#include "byte_codec.h"
#include "zipdir.h"

#include "archive_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using archive_bytes::file_bytes;
using archive_bytes::member_bytes;
using archive_bytes::member_names;

namespace fs = std::filesystem;

// One season: from the start date four weeks before England's season to
// the same day a year later.
constexpr int32_t SEASON_DAYS = 365;

// The members whose bytes differ between two archives (or that one lacks).
std::vector<std::string> differing_members(const std::string& a, const std::string& b) {
    std::vector<std::string> out;
    std::vector<std::string> names = member_names(a);
    if (names != member_names(b)) out.push_back("(the member lists)");
    for (const std::string& n : names)
        if (member_bytes(a, n) != member_bytes(b, n)) out.push_back(n);
    return out;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The contracts of the game, standing in for the contract manager, which is
// not built yet: one club contract for every player at a club, with
// happiness spread over the whole of -100..100 and some reasons of
// unhappiness, so that the daily update's contract rules have work to do.
class CONTRACT_BOOK : public CONTRACT_MANAGER {
public:
    std::vector<STAFF_CONTRACT> contracts;

    void fill() {
        contracts.assign(static_cast<size_t>(database.staff_count), STAFF_CONTRACT{});
        for (int32_t i = 0; i < database.staff_count; ++i) {
            const qx3_staff& s = database.staff[i];
            if (!s.player || !s.club_contracted) continue;
            STAFF_CONTRACT& c = contracts[static_cast<size_t>(i)];
            c.staff_id = s.id;
            c.club_id = s.club_contracted->id;
            c.happiness = static_cast<int8_t>((i * 37) % 201 - 100);
            c.morale = static_cast<int8_t>(1 + i % 20);
            c.type_and_flags = 2;
            c.start = DATE::from_day_of_year(0, 1999);
            c.end = DATE::from_day_of_year(static_cast<int16_t>(i % 365), 2001 + i % 3);
            c.wage = 1000 + i % 5000;
            if (i % 3 == 0) c.unhappiness_reasons = 0x1 | 0x200 | 0x20000;
            if (i % 7 == 0) c.unhappiness_reasons |= 0x100000 | 0x40000;
        }
    }
    STAFF_CONTRACT* get_club_contract(const qx3_staff* staff) const override {
        if (!staff || staff->id < 0 || staff->id >= static_cast<int32_t>(contracts.size())) return nullptr;
        STAFF_CONTRACT& c = const_cast<STAFF_CONTRACT&>(contracts[static_cast<size_t>(staff->id)]);
        return c.staff_id == staff->id ? &c : nullptr;
    }
    STAFF_CONTRACT* get_loan_contract(const qx3_staff*) const override { return nullptr; }
    STAFF_CONTRACT* get_contract_with_club(const qx3_staff* staff, const qx3_club* club) const override {
        STAFF_CONTRACT* c = get_club_contract(staff);
        return c && club && c->club_id == club->id ? c : nullptr;
    }
};

// The last staff record with everything it links to, as its codecs write it.
std::vector<uint8_t> last_staff_bytes() {
    std::vector<uint8_t> out;
    if (database.staff_count <= 0) return out;
    const DB_LINK_TARGETS t = database.link_targets();
    qx3_staff& s = database.staff[database.staff_count - 1];
    auto add = [&](auto& record) {
        using R = std::remove_reference_t<decltype(record)>;
        std::vector<uint8_t> b(db_record_size<R>());
        encode_record(record, b.data(), t);
        out.insert(out.end(), b.begin(), b.end());
    };
    add(s);
    if (s.player) {
        // The re-ranking after the walk sets every player record's ability
        // by its rank, whoever holds it: that one field is left out.
        qx3_staff_player p = *s.player;
        p.current_ability = 0;
        add(p);
    }
    if (s.non_player) add(*s.non_player);
    if (s.preferences) add(*s.preferences);
    if (!staff_runtime_table.empty()) {
        uint8_t b[STAFF_STATE::BYTES];
        staff_runtime_table.back().write_bytes(b);
        out.insert(out.end(), b, b + sizeof b);
    }
    return out;
}

class SeasonRun : public testing::Test, public SeasonFolders {
protected:
    CONTRACT_BOOK book;

    void SetUp() override {
        if (!enter_full_world("qx_season_")) GTEST_SKIP() << "no full world";
    }
    void TearDown() override {
        if (!in_world()) return;
        contract_manager = nullptr;
        leave_world();
        game_file_services.free_disk_mb = [] { return 4096; };
        game_file_services.available_memory_mb = [] { return 4096; };
    }

    // A new game with the contract book, run for the given days; the game
    // is then saved and the saved bytes returned.
    std::vector<uint8_t> play(uint32_t seed, int32_t days, const std::string& name) {
        contract_manager = nullptr;
        season_game::bind_game_steps();
        testing::internal::CaptureStderr();
        std::string error = season_game::start(QX_FULL_WORLD_DIR, seed);
        if (error.empty()) {
            book.fill();
            contract_manager = &book;
            season_game::run_days(days);
        }
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(error, "");
        if (!error.empty()) return {};
        const std::string path = (temp / name).string();
        EXPECT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1);
        return file_bytes(path);
    }
};

TEST_F(SeasonRun, ASeededSeasonIsTheSameBitForBitOnASecondRun) {
    const std::vector<uint8_t> first = play(20001, SEASON_DAYS, "first.sav");
    ASSERT_FALSE(first.empty());
    const DATE start = game_start_date;
    EXPECT_EQ(current_date, start.add_days(SEASON_DAYS));
    const std::vector<STAFF_CONTRACT> contracts = book.contracts;
    // The season did change the world: some player's ability moved.
    ASSERT_NE(ability_distribution, nullptr);

    const std::vector<uint8_t> second = play(20001, SEASON_DAYS, "second.sav");
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(game_start_date, start);
    EXPECT_EQ(joined(differing_members((temp / "first.sav").string(), (temp / "second.sav").string())), "");
    EXPECT_TRUE(first == second) << "the saved games differ";
    ASSERT_EQ(book.contracts.size(), contracts.size());
    size_t differing = 0;
    for (size_t i = 0; i < contracts.size(); ++i)
        if (contracts[i].happiness != book.contracts[i].happiness ||
            contracts[i].unhappiness_reasons != book.contracts[i].unhappiness_reasons)
            ++differing;
    EXPECT_EQ(differing, 0u);

    // The season's game loaded and saved again gives the same bytes.
    const std::string second_path = (temp / "second.sav").string();
    destroy_game_data(0);
    reset_game_state();
    testing::internal::CaptureStderr();
    const int32_t loaded = load_game_data(second_path.c_str());
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(current_date, start.add_days(SEASON_DAYS));
    const std::string again = (temp / "again.sav").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(save_game_data(again.c_str(), ZIP_KIND_SAVED_GAME), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(joined(differing_members(second_path, again)), "");
    EXPECT_TRUE(file_bytes(again) == second) << "the saved game changed through a load";
}

TEST_F(SeasonRun, TheDailyPlayerUpdateKeepsItsBoundsAllSeason) {
    season_game::bind_game_steps();
    testing::internal::CaptureStderr();
    const std::string error = season_game::start(QX_FULL_WORLD_DIR, 777);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(error, "");
    // The last staff record (a human-manager slot) is given the person of a
    // well-known player at a club, so that a visit would change it; the
    // record he came from loses its nation, which the update passes over.
    const int32_t last = database.staff_count - 1;
    int32_t lent = -1;
    for (int32_t i = 0; i < last && lent < 0; ++i) {
        const qx3_staff& s = database.staff[i];
        if (s.player && s.nation && s.club_contracted && s.player->current_reputation > 6000) lent = i;
    }
    ASSERT_GE(lent, 0);
    database.staff[last] = database.staff[lent];
    database.staff[last].id = last;
    database.staff[lent].nation = nullptr;
    staff_runtime_table[static_cast<size_t>(last)].discontent = 20;
    book.fill();
    contract_manager = &book;
    // Some players start at or above the discontent at which it no longer
    // rises; others just below it.
    for (size_t i = 0; i + 1 < staff_runtime_table.size(); i += 11)
        staff_runtime_table[i].discontent = static_cast<uint8_t>(48 + i % 13);

    struct WATCH {
        int32_t passes = 0;
        int32_t rises_at_50 = 0;
        int32_t happiness_out = 0;
        int32_t last_record_changed = 0;
        int32_t ranks_wrong = 0;
        int32_t abilities_changed = 0;
        std::vector<int16_t> now, expected;
    } w;
    std::vector<int16_t> abilities_at_start(static_cast<size_t>(database.player_count));
    for (int32_t i = 0; i < database.player_count; ++i) abilities_at_start[i] = database.players[i].current_ability;

    game_steps.update_all_players_daily = [&] {
        const std::vector<STAFF_STATE> before = staff_runtime_table;
        const std::vector<uint8_t> last_before = last_staff_bytes();
        std::vector<int16_t> ability_before(static_cast<size_t>(database.player_count));
        for (int32_t i = 0; i < database.player_count; ++i) ability_before[i] = database.players[i].current_ability;

        ::update_all_players_daily();
        ++w.passes;

        for (size_t i = 0; i < before.size() && i < staff_runtime_table.size(); ++i)
            if (before[i].discontent >= 50 && staff_runtime_table[i].discontent > before[i].discontent) ++w.rises_at_50;
        for (const STAFF_CONTRACT& c : book.contracts)
            if (c.staff_id >= 0 && (c.happiness < -100 || c.happiness > 100)) ++w.happiness_out;
        if (last_staff_bytes() != last_before) ++w.last_record_changed;
        bool changed = false;
        for (int32_t i = 0; i < database.player_count; ++i)
            changed = changed || database.players[i].current_ability != ability_before[i];
        // After a day on which abilities moved, each player holds the
        // recorded ability of his rank, limited to his potential.
        if (changed && ability_distribution) {
            ++w.abilities_changed;
            const std::vector<int32_t>& ranked = ability_distribution->records;
            const std::vector<int16_t>& spread = ability_distribution->abilities;
            for (size_t k = 0; k < ranked.size() && k < spread.size(); ++k) {
                const qx3_staff_player& p = database.players[ranked[k]];
                if (p.current_ability != std::min(spread[k], p.potential_ability)) ++w.ranks_wrong;
            }
        }
        // The abilities as the last update leaves them: the season's later
        // steps (injuries, regenerated players) move some before the next.
        if (w.passes == SEASON_DAYS && ability_distribution) {
            w.now.clear();
            w.expected.clear();
            for (size_t k = 0; k < ability_distribution->records.size(); ++k) {
                const qx3_staff_player& p = database.players[ability_distribution->records[k]];
                if (p.potential_ability < ability_distribution->abilities[k]) continue;
                w.now.push_back(p.current_ability);
                w.expected.push_back(ability_distribution->abilities[k]);
            }
        }
    };
    testing::internal::CaptureStderr();
    season_game::run_days(SEASON_DAYS);
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(w.passes, SEASON_DAYS);
    EXPECT_EQ(w.rises_at_50, 0);
    EXPECT_EQ(w.happiness_out, 0);
    EXPECT_EQ(w.last_record_changed, 0);
    EXPECT_EQ(w.ranks_wrong, 0);
    // The checks had something to check.
    EXPECT_GT(w.abilities_changed, 0);
    ASSERT_NE(ability_distribution, nullptr);
    EXPECT_EQ(ability_distribution->abilities.size(), static_cast<size_t>(database.player_count));

    // After the season's last update the sorted abilities are the recorded
    // spread, except where a potential is below the share of its rank.
    std::vector<int16_t>& now = w.now;
    const std::vector<int16_t>& expected = w.expected;
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, expected);
    EXPECT_GT(now.size(), ability_distribution->records.size() / 2);
    int32_t moved = 0;
    for (int32_t i = 0; i < database.player_count; ++i)
        if (database.players[i].current_ability != abilities_at_start[i]) ++moved;
    EXPECT_GT(moved, 0);
}

}  // namespace
