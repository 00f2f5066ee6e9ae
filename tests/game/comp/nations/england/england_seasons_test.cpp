// Two whole English seasons on the full shipped world and the real daily
// cycle, with and without the Conference: every league plays each fixture
// of its format, the tables are the sums of the results, the change-over
// moves exactly the clubs the final tables promote and relegate (play-offs
// included), a save after the first season loads and plays the second, and
// no error box comes up on the way.
#include "Database.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "nation_season.h"
#include "season_game.h"
#include "well_known.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class EnglandSeasons : public testing::Test {
protected:
    fs::path temp;
    std::string data_folder;
    bool tactics_folder_set = false;

    void SetUp() override {
        if (!fs::exists(fs::path(QX_FULL_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no full world";
        temp = fs::temp_directory_path() / ("qx_england_" + std::to_string(::getpid()));
        fs::create_directories(temp);
        setenv("QX3_TEMP", temp.string().c_str(), 1);
        if (const char* data = std::getenv("QX3_DATA")) data_folder = data;
        setenv("QX3_DATA", QX_FULL_WORLD_DIR, 1);
        tactics_folder_set = !std::getenv("QX3_TACTICS");
        if (tactics_folder_set) setenv("QX3_TACTICS", QX_FULL_WORLD_DIR, 1);
        season_game::fix_machine_services();
        season_game::bind_game_steps();
    }
    void TearDown() override {
        if (temp.empty()) return;
        destroy_game_data(0);
        reset_game_state();
        bind_default_game_steps();
        fs::remove_all(temp);
        unsetenv("QX3_TEMP");
        if (data_folder.empty()) unsetenv("QX3_DATA");
        else setenv("QX3_DATA", data_folder.c_str(), 1);
        if (tactics_folder_set) unsetenv("QX3_TACTICS");
    }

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

    // Runs to the day before England's change-over, checks every league's
    // season, works out the moves, runs over the change-over and checks
    // them.
    void play_season(int16_t season, size_t leagues) {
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
    play_season(2000, 5);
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
    play_season(2001, 5);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}

TEST_F(EnglandSeasons, ASeasonWithoutTheConferenceLeague) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 58, {&well_known::ENGLAND}, false), "");
    play_season(2000, 4);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
