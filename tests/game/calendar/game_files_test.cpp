// A new game on the mini world, its competitions as the creators make them,
// and the save and load of the whole game.
#include "Database.h"
#include "Setup.h"
#include "byte_codec.h"
#include "comp.h"
#include "conmebol_seeding.h"
#include "reserve_comp.h"
#include "squad_manager.h"
#include "uefa_seeding.h"
#include "game.h"
#include "human_manager.h"
#include "comp_records.h"
#include "game_files.h"
#include "media_pundits.h"
#include "news.h"
#include "game_setup.h"
#include "game_state.h"
#include "key_nation.h"
#include "startup.h"
#include "well_known.h"
#include "zipdir.h"

#include "archive_bytes.h"
#include "allocation_hook.h"
#include "Database_attributes.h"
#include "Database_name_draws.h"
#include "fix_man.h"
#include "friendly.h"
#include "host_country.h"
#include "human_manager.h"
#include "match_events.h"
#include "match_stats.h"
#include "player_setup.h"
#include "simulated_stats.h"
#include "stadium.h"
#include "utils.h"
#include "weather.h"
#include "tactics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using archive_bytes::file_bytes;
using archive_bytes::member_bytes;

namespace fs = std::filesystem;

struct MEMBER {
    std::string name;
    int32_t length;
};

// The archive's directory as it stands in the file.
std::vector<MEMBER> list_members(const std::string& path) {
    std::vector<uint8_t> b = file_bytes(path);
    std::vector<MEMBER> out;
    if (b.size() < static_cast<size_t>(ZIP_DIRECTORY_SIZE)) return out;
    int32_t count = le::get_i32(b.data() + 8);
    for (int32_t i = 0; i < count && i < ZIP_DIRECTORY_ENTRIES; ++i) {
        const uint8_t* e = b.data() + ZIP_HEADER_SIZE + ZIP_ENTRY_SIZE * i;
        out.push_back({reinterpret_cast<const char*>(e + 8), le::get_i32(e + 4)});
    }
    return out;
}

int32_t fixed_now() { return 978307200; }

class NewGame : public testing::Test {
protected:
    fs::path temp;
    std::vector<std::string> created;
    static NewGame* current;

    void SetUp() override {
        if (!fs::exists(fs::path(QX_MINI_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no mini world";
        current = this;
        temp = fs::temp_directory_path() / ("qx_newgame_" + std::to_string(::getpid()));
        fs::create_directories(temp);
        setenv("QX3_TEMP", temp.string().c_str(), 1);
        setenv("QX3_DATA", QX_MINI_WORLD_DIR, 1);
        seconds_now = fixed_now;
        game_file_services.free_disk_mb = [] { return 4096; };
        game_file_services.available_memory_mb = [] { return 4096; };
        game_setup_services.show_progress = [](const char*, int, int) {};
        game_file_services.show_progress = [](const char*, int, int) {};
        comp_created_observer = [](const char* name, COMP*) { current->created.push_back(name); };
        destroy_game_data(0);
        reset_game_state();
    }
    void TearDown() override {
        if (!current) return;
        destroy_game_data(0);
        reset_game_state();
        comp_created_observer = nullptr;
        bind_default_game_steps();
        game_file_services = GAME_FILE_SERVICES{[] { return 4096; }, [] { return 4096; },
                                                game_file_services.write_member, [](const char*, int, int) {}};
        fs::remove_all(temp);
        unsetenv("QX3_TEMP");
        current = nullptr;
    }

    // The mini world loaded with England (and its selection byte) chosen.
    void start(uint8_t england_selection = 2) {
        testing::internal::CaptureStderr();
        ASSERT_TRUE(load_database_from_folder(QX_MINI_WORLD_DIR, 1));
        testing::internal::GetCapturedStderr();
        qx3_nation* england = &database.nations[well_known::ENGLAND];
        england->league_selection = england_selection;
        default_nation = england;
        leagues_selected = 1;
        foreground_leagues = 1;
        current_date = DATE::from_day_of_year(0, 2000);
    }
    const KEY_NATION& entry(int i) { return key_nation_table[i]; }
    std::vector<int32_t> record_ids(int i) {
        std::vector<int32_t> ids;
        for (COMP* c : entry(i).comps) ids.push_back(c && c->record ? c->record->id : -1);
        return ids;
    }
};
NewGame* NewGame::current = nullptr;

constexpr int ENGLAND_ENTRY = 14;
constexpr int EUROPE_ENTRY = 3;

TEST_F(NewGame, EnglandWithoutTheExtraDivisionHasEightCompetitionsInOrder) {
    start(2);
    ASSERT_EQ(new_game(), 1);
    using namespace well_known;
    EXPECT_EQ(record_ids(ENGLAND_ENTRY),
              (std::vector<int32_t>{ENGLISH_PREMIER_DIVISION, ENGLISH_FIRST_DIVISION, ENGLISH_SECOND_DIVISION,
                                    ENGLISH_THIRD_DIVISION, ENGLISH_FA_CUP, ENGLISH_LEAGUE_CUP,
                                    ENGLISH_AUTOGLASS_TROPHY, ENGLISH_CHARITY_SHIELD}));
    EXPECT_EQ(entry(ENGLAND_ENTRY).comp_count, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(entry(ENGLAND_ENTRY).comps[i]->kind, i < 4 ? COMP_KIND_LEAGUE : COMP_KIND_CUP);
    // Every competition is in the competition table at its record's id.
    for (COMP* c : entry(ENGLAND_ENTRY).comps) EXPECT_EQ(get_comp(c->record->id), c);
    // Europe is in play; the other continents are not, and Asia never has any.
    EXPECT_EQ(record_ids(EUROPE_ENTRY), (std::vector<int32_t>{EUROPEAN_CHAMPIONS_CUP, UEFA_CUP, INTER_TOTO_CUP,
                                                              EUROPEAN_SUPER_CUP}));
    for (int e : {4, 5, 6, 7}) {
        EXPECT_EQ(entry(e).comp_count, 0) << e;
        EXPECT_TRUE(entry(e).comps.empty()) << e;
    }
    EXPECT_EQ(entry(0).comp_count, 7);
    EXPECT_EQ(entry(1).comp_count, CONFEDERATIONS_CUP == -1 ? 7 : 8);
    EXPECT_EQ(entry(2).comp_count, INTER_AMERICAN_CUP == -1 ? 2 : 3);
    // Nations not selected get nothing.
    EXPECT_TRUE(entry(8).comps.empty());
}

TEST_F(NewGame, TheExtraDivisionAddsItsCompetitionsInTheirPlaces) {
    start(2 | 4);
    ASSERT_EQ(new_game(), 1);
    using namespace well_known;
    EXPECT_EQ(record_ids(ENGLAND_ENTRY),
              (std::vector<int32_t>{ENGLISH_PREMIER_DIVISION, ENGLISH_FIRST_DIVISION, ENGLISH_SECOND_DIVISION,
                                    ENGLISH_THIRD_DIVISION, ENGLISH_CONFERENCE, ENGLISH_FA_CUP, ENGLISH_LEAGUE_CUP,
                                    ENGLISH_AUTOGLASS_TROPHY, ENGLISH_CHARITY_SHIELD, ENGLISH_FA_TROPHY,
                                    ENGLISH_CONFERENCE_CUP}));
    EXPECT_EQ(created[0], "WORLD_CUP");
}

TEST_F(NewGame, TheCalendarAndTheStartDateFollowEngland) {
    start(2);
    ASSERT_EQ(new_game(), 1);
    const KEY_NATION& e = entry(ENGLAND_ENTRY);
    // The Saturday nearest 10 August 2000 and the one nearest 24 May 2001.
    EXPECT_EQ(e.season_start, DATE::from_day_month_year(12, 7, 2000));
    EXPECT_EQ(e.season_end, DATE::from_day_month_year(26, 4, 2001));
    EXPECT_EQ(e.change_day, 171);  // 20 June in 2000
    EXPECT_EQ(e.base_year, 2000);
    EXPECT_EQ(e.year_step, 1);
    EXPECT_EQ(e.super_cup, &database.club_comps[well_known::ENGLISH_CHARITY_SHIELD]);
    // The world cup: both rules the Saturday nearest 1 July, its year 1996.
    EXPECT_EQ(entry(0).season_start, DATE::from_day_month_year(1, 6, 2000));
    EXPECT_EQ(entry(0).base_year, 1996);
    EXPECT_EQ(entry(0).year_step, 2);
    // Four weeks before England's season: 15 July 2000.
    EXPECT_EQ(game_start_date, DATE::from_day_month_year(15, 6, 2000));
    EXPECT_EQ(current_date, game_start_date);
    EXPECT_EQ(game_in_progress, 1);
    EXPECT_EQ(game_has_save_name, 0);
    EXPECT_EQ(staff_runtime_table.size(), static_cast<size_t>(database.staff_count));
    EXPECT_EQ(club_runtime_table.size(), static_cast<size_t>(database.club_count));
    EXPECT_EQ(club_reputation_order.size(), static_cast<size_t>(database.club_count));
    for (const CLUB_STATE& c : club_runtime_table) EXPECT_EQ(c, (CLUB_STATE{-1, 0, 0}));
    // Every club now has its defaults.
    for (int32_t i = 0; i < database.club_count; ++i) {
        const qx3_club& c = database.clubs[i];
        EXPECT_GT(c.reputation, 0);
        EXPECT_GE(c.training, 1);
        EXPECT_LE(c.training, 20);
        // No European place but those the seeding's first yearly step gave
        // (a competition of no single nation).
        const qx3_club_comp* place = comp_records::comp_at(c.continental_qualification);
        EXPECT_TRUE(c.continental_qualification == -1 || (place && !place->nation)) << c.name;
    }
}

TEST_F(NewGame, TheStartDateFollowsTheDefaultNationOrTheFirstForegroundOne) {
    start(0);
    struct CASE {
        int32_t* nation;
        bool is_default;
        DATE expected;
    };
    using namespace well_known;
    const CASE cases[] = {
        // 6 September 2000 moves to Sunday 3 September, after 1 September: capped.
        {&ITALY, true, DATE::from_day_month_year(1, 8, 2000)},
        // Friday 1 September moves to Sunday 3 September: capped too.
        {&SPAIN, true, DATE::from_day_month_year(1, 8, 2000)},
        // Outside Europe nothing is capped: the table's 24 August, which has no
        // weekday to move to (the Saturday rule comes with the competitions, later).
        {&ARGENTINA, true, DATE::from_day_month_year(24, 7, 2000)},
        // No default nation: the first foreground nation in table order.
        {&ARGENTINA, false, DATE::from_day_month_year(24, 7, 2000)},
        {&ENGLAND, false, DATE::from_day_month_year(12, 7, 2000)},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(*c.nation);
        for (int32_t i = 0; i < database.nation_count; ++i) database.nations[i].league_selection = 0;
        database.nations[*c.nation].league_selection = 2;
        if (!c.is_default) database.nations[ITALY].league_selection = 1;  // background only
        default_nation = c.is_default ? &database.nations[*c.nation] : nullptr;
        ASSERT_TRUE(build_key_nation_table());
        game_start_date = DATE::from_day_of_year(0, 1999);
        EXPECT_EQ(set_game_start_date(), 1);
        EXPECT_EQ(game_start_date, c.expected);
    }
    for (int32_t i = 0; i < database.nation_count; ++i) database.nations[i].league_selection = 0;
    default_nation = nullptr;
    EXPECT_EQ(set_game_start_date(), 0);
}

TEST_F(NewGame, ClubDefaultsOfAReputationOf5000) {
    start(2);
    qx3_club& c = database.clubs[0];
    c.reputation = 5000;
    c.attendance = c.minimum_attendance = c.maximum_attendance = 0;
    c.training = 0;
    std::snprintf(c.name, sizeof c.name, "Brighton & Hove");
    set_club_defaults();
    EXPECT_EQ(c.attendance, 12500);
    EXPECT_EQ(c.minimum_attendance, 2500);
    EXPECT_GE(c.maximum_attendance, 25000);
    EXPECT_LT(c.maximum_attendance, 25000 + 7500);
    EXPECT_EQ(c.training, 10);
    EXPECT_EQ(c.own_stadium, 0);
}

TEST_F(NewGame, AMissingCompetitionRecordIsLeftOutWithAReport) {
    start(2);
    const int32_t saved = well_known::ENGLISH_FA_CUP;
    well_known::ENGLISH_FA_CUP = -1;
    testing::internal::CaptureStderr();
    int ok = new_game();
    std::string report = testing::internal::GetCapturedStderr();
    well_known::ENGLISH_FA_CUP = saved;
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(entry(ENGLAND_ENTRY).comp_count, 7);
    EXPECT_NE(report.find("create_english_comps() : no ENGLISH_FA_CUP competition record"), std::string::npos) << report;
}

// "-verifyhist" on the command line has the new game check every history
// file against the loaded database; without it no file is looked at.
TEST_F(NewGame, TheHistorySwitchChecksTheHistoryFiles) {
    const fs::path histories = temp / "history";
    fs::create_directories(histories);
    std::ofstream(histories / "Odd.his") << "{title: t}\n{cat: cup}\n";
    const char* before = std::getenv("QX3_HISTORY");
    const std::string kept = before ? before : "";
    setenv("QX3_HISTORY", histories.string().c_str(), 1);
    const struct {
        const char* command_line;
        bool reported;
    } cases[] = {{"-verifyhist", true}, {"", false}};
    for (const auto& c : cases) {
        destroy_game_data(0);
        reset_game_state();
        keep_command_line(c.command_line);
        start(2);
        testing::internal::CaptureStderr();
        const int ok = new_game();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ok, 1) << c.command_line;
        EXPECT_EQ(said.find("verify_history_files() : file Odd.his has an invalid category") != std::string::npos,
                  c.reported)
            << c.command_line << "\n" << said.substr(0, 2000);
    }
    keep_command_line("");
    if (before) setenv("QX3_HISTORY", kept.c_str(), 1);
    else unsetenv("QX3_HISTORY");
}

TEST_F(NewGame, BrazilsYearIsTheYearFourWeeksAfterTheStart) {
    start(2);
    ASSERT_TRUE(build_key_nation_table());
    database.nations[well_known::BRAZIL].league_selection = 1;
    current_date = DATE::from_day_month_year(1, 0, 2000);
    game_start_date = DATE::from_day_month_year(20, 11, 2000);
    KEY_NATION& brazil = key_nation_table[11];
    ASSERT_EQ(create_brazilian_comps(&brazil), 1);
    EXPECT_EQ(brazil.base_year, 2001);
    EXPECT_EQ(brazil.start_year, 2001);
    EXPECT_EQ(brazil.comp_count, 10);
    for (COMP* c : brazil.comps) EXPECT_EQ(c->season_year, 2001);
    EXPECT_EQ(create_brazilian_comps(nullptr), 0);
}

TEST_F(NewGame, SaveThenLoadGivesTheSameGameAndASecondSaveTheSameBytes) {
    start(2);
    // The round trip of a game whose calendar has run: the new game's run up
    // to the start date, then days of the game loop.
    bind_default_game_steps();
    game_steps.free_disk_mb = [] { return 4096; };
    game_steps.available_memory_mb = [] { return 4096; };
    game_steps.show_progress = [](const char*, int32_t, int32_t) {};
    game_steps.show_status_line = [](const char*) {};
    forget_calendar_year();
    ASSERT_EQ(new_game(), 1);
    stop_date = game_start_date.add_days(1000);
    // Past the opening of England's season four weeks after the start.
    const int days_run = 40;
    for (int pass = 0; pass < 3 * days_run; ++pass) run_calendar_pass();
    EXPECT_EQ(current_date, game_start_date.add_days(days_run));
    unique_game_id = 4242;
    staff_runtime_table[3] = STAFF_STATE{7, -1, 2, 9, 30, 0x41};
    club_runtime_table[5] = CLUB_STATE{12, -3, 4};
    // A working file of the game travels in the save.
    { std::ofstream((temp / "Friendly.tmp").string(), std::ios::binary) << "friendly state"; }
    const std::string path = (temp / "first.sav").string();
    ASSERT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1);
    EXPECT_EQ(game_has_save_name, 1);
    EXPECT_EQ(game_changed_since_save, 0);
    EXPECT_FALSE(fs::exists(path + ".tmpsave"));

    // The members: the database's, then "general.dat", then the managers' in
    // their order, then the working files, then the ability spread.
    std::vector<MEMBER> members = list_members(path);
    size_t general = 0;
    while (general < members.size() && members[general].name != "general.dat") ++general;
    ASSERT_LT(general, members.size());
    EXPECT_EQ(members[general - 1].name.substr(members[general - 1].name.size() - 4), ".lng");
    EXPECT_EQ(members[general].length, 4007 + 12 * database.staff_count + 10 * database.club_count);
    // Every manager's member in the save's order.
    const std::vector<std::string> managers = {
        "human_manager.dat", "scout_manager.dat", "news.dat",           "staff records.dat", "match_stats.dat",
        "player stats.dat",  "club history.dat",  "club records.dat",   "tactics.dat",       "discipline.dat",
        "awards.dat",        "fine.dat",          "awol.dat",           "injury.dat",        "national_teams.dat",
        "fifa_rankings.dat", "contract.dat",      "finance.dat",        "transfer.dat",      "retire.dat",
        "media.dat",         "man_conf.dat",      "off.dat",            "simulated_stats.dat", "training.dat",
        "squad_manager.dat"};
    ASSERT_GE(members.size(), general + 1 + managers.size());
    for (size_t i = 0; i < managers.size(); ++i) EXPECT_EQ(members[general + 1 + i].name, managers[i]) << i;
    // Last, the ability spread of player development.
    EXPECT_EQ(members.back().name, "ability spread.dat");
    bool friendly = false;
    for (size_t i = general + 1 + managers.size(); i + 1 < members.size(); ++i) {
        EXPECT_EQ(members[i].name.substr(members[i].name.size() - 4), ".tmp") << members[i].name;
        friendly = friendly || members[i].name == "Friendly.tmp";
    }
    EXPECT_TRUE(friendly);

    const DATE start_date = game_start_date, today = current_date;
    const std::vector<STAFF_STATE> staff = staff_runtime_table;
    const std::vector<CLUB_STATE> clubs = club_runtime_table;
    const std::vector<int32_t> order = club_reputation_order;
    const int32_t england_comps = entry(ENGLAND_ENTRY).comp_count;
    destroy_game_data(0);
    reset_game_state();
    EXPECT_FALSE(fs::exists(temp / "Friendly.tmp"));

    ASSERT_EQ(load_game_data(path.c_str()), 1);
    EXPECT_EQ(unique_game_id, 4242);
    EXPECT_EQ(game_start_date, start_date);
    EXPECT_EQ(current_date, today);
    EXPECT_EQ(staff_runtime_table, staff);
    EXPECT_EQ(club_runtime_table, clubs);
    EXPECT_EQ(club_reputation_order, order);
    EXPECT_EQ(default_nation, &database.nations[well_known::ENGLAND]);
    EXPECT_EQ(entry(ENGLAND_ENTRY).comp_count, england_comps);
    EXPECT_TRUE(fs::exists(temp / "Friendly.tmp"));
    EXPECT_EQ(game_in_progress, 1);
    EXPECT_EQ(game_has_save_name, 1);

    const std::string again = (temp / "second.sav").string();
    ASSERT_EQ(save_game_data(again.c_str(), ZIP_KIND_SAVED_GAME), 1);
    // Member by member first, so that a difference names its member.
    std::vector<MEMBER> second = list_members(again);
    ASSERT_EQ(second.size(), members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(second[i].name, members[i].name);
        EXPECT_TRUE(member_bytes(again, members[i].name) == member_bytes(path, members[i].name)) << members[i].name;
    }
    EXPECT_EQ(file_bytes(again), file_bytes(path));
}

TEST_F(NewGame, TheSeedingsSquadNumbersAndReserveCompetitionsAreMadeSavedAndRestored) {
    start(2);
    ASSERT_EQ(new_game(), 1);
    ASSERT_NE(uefa_seeding, nullptr);
    ASSERT_NE(conmebol_seeding, nullptr);
    ASSERT_NE(squad_manager, nullptr);
    ASSERT_NE(reserve_comp, nullptr);
    if (reserve_comp->record) EXPECT_EQ(get_comp(reserve_comp->record->id), reserve_comp);
    const uint8_t european_nations = uefa_seeding->nation_count;
    EXPECT_GT(european_nations, 0);
    uefa_seeding->season_year = 1999;
    conmebol_seeding->brazilian_entrant = 77;

    const std::string path = (temp / "seedings.sav").string();
    ASSERT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1);
    std::vector<std::string> names;
    for (const MEMBER& m : list_members(path)) names.push_back(m.name);
    for (const char* name : {"uefa_seeding.tmp", "conmebol_seeding.tmp", "Friendly.tmp", "squad_manager.dat"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

    destroy_game_data(0);
    reset_game_state();
    EXPECT_EQ(uefa_seeding, nullptr);
    EXPECT_EQ(conmebol_seeding, nullptr);
    EXPECT_EQ(squad_manager, nullptr);

    ASSERT_EQ(load_game_data(path.c_str()), 1);
    ASSERT_NE(uefa_seeding, nullptr);
    ASSERT_NE(conmebol_seeding, nullptr);
    ASSERT_NE(squad_manager, nullptr);
    EXPECT_EQ(uefa_seeding->nation_count, european_nations);
    EXPECT_EQ(uefa_seeding->season_year, 1999);
    EXPECT_EQ(conmebol_seeding->brazilian_entrant, 77);
    if (reserve_comp->record) EXPECT_EQ(get_comp(reserve_comp->record->id), reserve_comp);
}

TEST_F(NewGame, TheHumanManagersComeBackFromTheSaveAndADamagedMemberLeavesAFreshSet) {
    start(2);
    ASSERT_EQ(new_game(), 1);
    ASSERT_TRUE(human_manager);
    qx3_staff* m = get_human_manager_slot(0);
    ASSERT_TRUE(m);
    std::snprintf(human_manager->get_password(m), 51, "%s", "lock");
    human_manager->set_on_holiday(m, 1);
    human_manager->set_holiday_option(4, 2, m);
    human_manager->set_controls_reserve_team(1, m);
    human_manager->set_commentary_speed(20, m);
    human_manager->select_tactics_slot(1, nullptr, m);
    std::snprintf(human_manager->get_current_tactics(m)->name, 51, "%s", "Reserves Plan");
    const std::vector<uint8_t> before = human_manager->encode_member();
    const std::string path = (temp / "managers.sav").string();
    ASSERT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1);
    EXPECT_EQ(member_bytes(path, "human_manager.dat"), before);
    destroy_game_data(0);
    reset_game_state();
    EXPECT_EQ(human_manager, nullptr);

    ASSERT_EQ(load_game_data(path.c_str()), 1);
    ASSERT_TRUE(human_manager);
    m = get_human_manager_slot(0);
    EXPECT_STREQ(human_manager->get_password(m), "lock");
    EXPECT_EQ(human_manager->is_on_holiday(m), 1);
    EXPECT_EQ(human_manager->on_holiday_count(), 1);
    EXPECT_EQ(human_manager->get_holiday_option(4, m), 2);
    EXPECT_EQ(human_manager->controls_reserve_team(m), 1);
    EXPECT_EQ(human_manager->get_commentary_speed(m), 20);
    EXPECT_STREQ(human_manager->get_current_tactics(m)->name, "Reserves Plan");
    EXPECT_EQ(human_manager->encode_member(), before);

    // A member cut short: the load goes on with a fresh set and says why.
    auto real = game_file_services.write_member;
    game_file_services.write_member = [&](const char* a, const char* member, int k, int f) {
        if (std::strcmp(member, "human_manager.dat") != 0) return real(a, member, k, f);
        ZFILE* z = zopen(a, member, 1, k, f);
        if (!z) return 0;
        const uint8_t some[100] = {16};
        zwrite(some, 1, sizeof some, z);
        return zclose(&z);
    };
    const std::string damaged = (temp / "damaged.sav").string();
    ASSERT_EQ(save_game_data(damaged.c_str(), ZIP_KIND_SAVED_GAME), 1);
    game_file_services.write_member = real;
    destroy_game_data(0);
    reset_game_state();
    testing::internal::CaptureStderr();
    ASSERT_EQ(load_game_data(damaged.c_str()), 1);
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("HUMAN_MANAGER::load_from_disk() - a record's tactics are cut short"), std::string::npos)
        << shown;
    ASSERT_TRUE(human_manager);
    EXPECT_EQ(human_manager->record_count(), 16);
    EXPECT_STREQ(human_manager->get_password(get_human_manager_slot(0)), "");
    EXPECT_EQ(human_manager->on_holiday_count(), 0);
}

TEST_F(NewGame, AFailedMemberFailsTheSaveAndKeepsTheOldOne) {
    start(2);
    ASSERT_EQ(new_game(), 1);
    { std::ofstream((temp / "Stadium.tmp").string(), std::ios::binary) << "x"; }
    const std::string path = (temp / "game.sav").string();
    ASSERT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1);
    const std::vector<uint8_t> old = file_bytes(path);
    auto real = game_file_services.write_member;
    for (const char* failing : {"human_manager.dat", "news.dat", "contract.dat", "squad_manager.dat"}) {
        SCOPED_TRACE(failing);
        game_file_services.write_member = [&](const char* a, const char* m, int k, int f) {
            return std::strcmp(m, failing) == 0 ? 0 : real(a, m, k, f);
        };
        unique_game_id = 99;
        testing::internal::CaptureStderr();
        EXPECT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 0);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(file_bytes(path), old);
        EXPECT_FALSE(fs::exists(path + ".tmpsave"));
    }
    game_file_services.write_member = real;
    // Too little disk: no save, and the old file is untouched.
    game_file_services.free_disk_mb = [] { return 24; };
    EXPECT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 0);
    EXPECT_EQ(disk_full_flag, 1);
    EXPECT_EQ(file_bytes(path), old);
}

TEST_F(NewGame, ALinkOrFolderPlantedAtTheStagedSaveNameStopsTheSave) {
    start(2);
    ASSERT_EQ(new_game(), 1);
    const std::string path = (temp / "game.sav").string(), staged = path + ".tmpsave";
    ASSERT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1);
    const std::vector<uint8_t> old = file_bytes(path);
    // Outside the save folder: an archive the link could be written into,
    // and a name a dangling link could create.
    const fs::path outside = temp.string() + "_outside";
    fs::create_directories(outside);
    ASSERT_EQ(save_game_data((outside / "victim.sav").string().c_str(), ZIP_KIND_SAVED_GAME), 1);
    const std::vector<uint8_t> victim = file_bytes((outside / "victim.sav").string());
    struct CASE {
        const char* what;
        fs::path link_to;  // empty: a folder
    } cases[] = {
        {"a link to an archive outside", outside / "victim.sav"},
        {"a dangling link to a name outside", outside / "made.sav"},
        {"a folder", {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.link_to.empty()) fs::create_directory(staged);
        else fs::create_symlink(c.link_to, staged);
        testing::internal::CaptureStderr();
        EXPECT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 0);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("game_files.cpp 400"), std::string::npos);
        EXPECT_EQ(file_bytes(path), old);
        EXPECT_EQ(file_bytes((outside / "victim.sav").string()), victim);
        EXPECT_FALSE(fs::exists(outside / "made.sav"));
        EXPECT_TRUE(c.link_to.empty() ? fs::is_directory(staged) : fs::is_symlink(staged)) << "left as it was";
        fs::remove(staged);
    }
    // A stale staged file of an earlier save is replaced.
    { std::ofstream(staged, std::ios::binary) << "half a save"; }
    EXPECT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1);
    EXPECT_FALSE(fs::exists(staged));
    fs::remove_all(outside);
}

TEST_F(NewGame, ABadGeneralDataIsRejectedAndTheStateStays) {
    start(2);
    ASSERT_EQ(new_game(), 1);
    std::vector<uint8_t> good = build_general_data();
    const DATE today = current_date;
    const size_t staff_bytes = 12 * staff_runtime_table.size();
    struct CASE {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<CASE> cases;
    {
        std::vector<uint8_t> b = good;
        le::put_i32(b.data() + 3999, database.nation_count);
        cases.push_back({"the default nation id is not in the database", b});
    }
    {
        std::vector<uint8_t> b = good;
        le::put_i32(b.data() + 4003, database.staff_count - 1);
        cases.push_back({"the staff runtime data does not fit the database", b});
    }
    {
        std::vector<uint8_t> b = good;
        le::put_i32(b.data() + 4003, 0x7FFFFFFF);
        cases.push_back({"the staff runtime data does not fit the database", b});
    }
    {
        std::vector<uint8_t> b = good;
        le::put_i32(b.data() + 4007 + staff_bytes + 6 * database.club_count, database.club_count);
        cases.push_back({"the club reputation order names no club of the database", b});
    }
    cases.push_back({"unable to read in the date", std::vector<uint8_t>(good.begin(), good.begin() + 3970)});
    cases.push_back({"unable to read in club runtime data",
                     std::vector<uint8_t>(good.begin(), good.begin() + 4007 + staff_bytes + 3)});
    {
        std::vector<uint8_t> b = good;
        le::put_i32(b.data(), -254003);
        cases.push_back({"is not one this game reads", b});
    }
    unique_game_id = 17;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        current_date = today;
        EXPECT_EQ(read_general_data(c.bytes.data(), c.bytes.size(), &error), 0);
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
        EXPECT_EQ(unique_game_id, 17);
        EXPECT_EQ(current_date, today);
    }
}

TEST_F(NewGame, OlderLayoutsAreReadByTheirVersion) {
    start(2);
    ASSERT_EQ(new_game(), 1);
    staff_runtime_table[0].interest_flags = 0x85;
    club_runtime_table[0] = CLUB_STATE{3, 1, 1};
    total_play_seconds = 500;
    std::vector<uint8_t> good = build_general_data();
    // 253985: no summary, no club tables; bit 0x80 of the interest flags cleared.
    std::vector<uint8_t> old;
    uint8_t v[4];
    le::put_i32(v, -253975);
    old.insert(old.end(), v, v + 4);
    old.insert(old.end(), good.begin() + 3960, good.begin() + 4007 + 12 * staff_runtime_table.size());
    total_play_seconds = 77;
    ASSERT_EQ(read_general_data(old.data(), old.size(), nullptr), 1);
    EXPECT_EQ(save_game_version, -253975);
    EXPECT_EQ(staff_runtime_table[0].interest_flags, 0x05);
    EXPECT_EQ(club_runtime_table[0], (CLUB_STATE{-1, 0, 0}));
    EXPECT_EQ(total_play_seconds, 77);  // no summary to take it from
    EXPECT_EQ(club_reputation_order.size(), static_cast<size_t>(database.club_count));
    // 253991 and later take the play time from the summary.
    ASSERT_EQ(read_general_data(good.data(), good.size(), nullptr), 1);
    EXPECT_EQ(total_play_seconds, 500);
    EXPECT_EQ(club_runtime_table[0], (CLUB_STATE{3, 1, 1}));
}

// On the shipped world with every key nation in play, every creator makes
// the competitions of its table, in their order, each on its record.
TEST_F(NewGame, TheFullWorldGetsEveryCompetitionOfEveryNation) {
    const std::string full = std::string(QX_BUILD_DIR) + "/install/data";
    if (!fs::exists(fs::path(full) / "index.dat")) GTEST_SKIP() << "no full world";
    // Without the extra divisions, then with every one: the tables count 147
    // and 157 objects (less the two optional records when missing).
    for (uint8_t selection : {uint8_t{2}, uint8_t{2 | 4}}) {
        SCOPED_TRACE(int(selection));
        destroy_game_data(0);
        created.clear();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(load_database_from_folder(full.c_str(), 1));
        ASSERT_TRUE(build_key_nation_table());
        for (int i = 8; i < KEY_NATION_ENTRIES; ++i)
            if (key_nation_table[i].nation) key_nation_table[i].nation->league_selection = selection;
        default_nation = &database.nations[well_known::ENGLAND];
        current_date = DATE::from_day_of_year(0, 2000);
        int ok = new_game();
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(ok, 1);
        const bool extra = selection & 4;
        int total = 0;
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i) {
            SCOPED_TRACE(get_key_nation_creator_name(i));
            ASSERT_TRUE(i < 8 || key_nation_table[i].nation);
            CREATED_COMP_CLASS classes[16];
            int n = get_key_nation_comp_classes(i, extra, well_known::CONFEDERATIONS_CUP != -1,
                                                well_known::INTER_AMERICAN_CUP != -1, classes, 16);
            ASSERT_EQ(entry(i).comp_count, n);
            for (int k = 0; k < n; ++k) {
                COMP* c = entry(i).comps[k];
                ASSERT_NE(c, nullptr);
                EXPECT_EQ(c->kind, classes[k].league ? COMP_KIND_LEAGUE : COMP_KIND_CUP) << classes[k].class_name;
                EXPECT_EQ(get_comp(c->record->id), c);
            }
            total += n;
        }
        EXPECT_EQ(static_cast<int>(created.size()), total);
        EXPECT_EQ(total, (extra ? 157 : 147) - (well_known::CONFEDERATIONS_CUP == -1) -
                             (well_known::INTER_AMERICAN_CUP == -1));
    }
}

namespace {

// Copies an archive with the bytes of one member replaced.
void copy_archive(const std::string& from, const std::string& to, const std::string& member,
                  const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(archive_bytes::copy_archive(from, to, member, bytes)) << member;
}

// Keeps the new game's services as they were for the life of the object.
struct SETUP_SERVICES_KEPT {
    GAME_SETUP_SERVICES kept = game_setup_services;
    GAME_FILE_SERVICES kept_files = game_file_services;
    ~SETUP_SERVICES_KEPT() {
        game_setup_services = kept;
        game_file_services = kept_files;
        allocation_hook::stop_refusing();
    }
};

}  // namespace

// A new game without the run of the calendar up to its start (quicker).
TEST_F(NewGame, ASaveOlderThan254002HasEveryPlayerRebalancedOnLoad) {
    SETUP_SERVICES_KEPT kept;
    game_setup_services.initialise_leagues = [] {};
    start(2);
    ASSERT_EQ(new_game(), 1);
    const std::string path = (temp / "current.sav").string();
    ASSERT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1);
    auto attributes = [] {
        std::vector<std::vector<int8_t>> out;
        for (int32_t i = 0; i < database.staff_count; ++i) {
            const qx3_staff& st = database.staff[i];
            std::vector<int8_t> a;
            if (st.player) a.assign(std::begin(st.player->attributes), std::end(st.player->attributes));
            a.push_back(st.determination);
            out.push_back(a);
        }
        return out;
    };
    const std::vector<std::vector<int8_t>> saved = attributes();
    // The same game under the older version ids.
    std::vector<uint8_t> general = member_bytes(path, "general.dat");
    ASSERT_GE(general.size(), 4u);
    struct CASE {
        int32_t version;
        bool rebalanced;
    };
    const CASE cases[] = {{-254002, false}, {-254001, true}, {-253991, true}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        le::put_i32(general.data(), c.version);
        const std::string old = (temp / "older.sav").string();
        copy_archive(path, old, "general.dat", general);
        destroy_game_data(0);
        reset_game_state();
        ASSERT_EQ(load_game_data(old.c_str()), 1);
        EXPECT_EQ(save_game_version, c.version);
        // The load builds the nations' name ranges for the names it draws.
        EXPECT_EQ(name_ranges.size(), static_cast<size_t>(database.nation_count));
        std::vector<std::vector<int8_t>> expected = saved;
        if (c.rebalanced) {
            // Each player as rebalancing leaves him.
            for (int32_t i = 0; i < database.staff_count; ++i) {
                qx3_staff st = database.staff[i];
                if (!st.player) continue;
                qx3_staff_player p = *st.player;
                std::copy(saved[static_cast<size_t>(i)].begin(), saved[static_cast<size_t>(i)].end() - 1,
                          std::begin(p.attributes));
                st.determination = saved[static_cast<size_t>(i)].back();
                st.player = &p;
                rebalance_player_attributes(&st);
                expected[static_cast<size_t>(i)].assign(std::begin(p.attributes), std::end(p.attributes));
                expected[static_cast<size_t>(i)].push_back(st.determination);
            }
            ASSERT_NE(expected, saved) << "rebalancing changes some player";
        }
        EXPECT_TRUE(attributes() == expected);
    }
}

// The load's own boxes carry their body texts with the debug info; a short
// club reputation order has the standard report.
TEST_F(NewGame, TheLoadsFailureBoxesShowTheirTexts) {
    SETUP_SERVICES_KEPT kept;
    game_setup_services.initialise_leagues = [] {};
    start(2);
    ASSERT_EQ(new_game(), 1);
    const std::string path = (temp / "game.sav").string();
    ASSERT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1);
    const std::vector<uint8_t> general = member_bytes(path, "general.dat");
    const std::string version = get_version_text();
    const std::string broken = (temp / "broken.sav").string();
    auto load_saying = [&](const std::string& archive) {
        destroy_game_data(0);
        reset_game_state();
        testing::internal::CaptureStderr();
        EXPECT_EQ(load_game_data(archive.c_str()), 0);
        return testing::internal::GetCapturedStderr();
    };
    // "general.dat" ends inside the unique game id.
    copy_archive(path, broken, "general.dat", std::vector<uint8_t>(general.begin(), general.begin() + 3962));
    std::string said = load_saying(broken);
    EXPECT_NE(said.find("Load Game Error: The save game is corrupted and cannot be loaded.\nDebug Info: v" + version +
                        " game_files.cpp 520 (load_game_data(): unable to read in the unique game id)\nThis is "
                        "usually caused either by errors during saving or bad sectors on the hard-disk.\n"),
              std::string::npos)
        << said;
    // The reputation order two bytes short.
    copy_archive(path, broken, "general.dat", std::vector<uint8_t>(general.begin(), general.end() - 2));
    said = load_saying(broken);
    EXPECT_NE(said.find("Error: v" + version + " game_files.cpp 522\n"), std::string::npos) << said;
    EXPECT_EQ(said.find("Load Game Error"), std::string::npos) << said;
    // A working file that cannot be unpacked: a folder of its name is in the way.
    fs::remove(temp / "Friendly.tmp");
    fs::create_directories(temp / "Friendly.tmp" / "in_the_way");
    said = load_saying(path);
    fs::remove_all(temp / "Friendly.tmp");
    EXPECT_NE(said.find("Disk Space Error: Unable to write data to disk.\nDebug Info: v" + version +
                        " game_files.cpp 500 (load_game_data(): unable to unpack the temporary files)\nQuixmoor has "
                        "been unable to write data to disk, reasons for this could be (1) lack of disk-space, (2) "
                        "file locked by system, (3) bad sectors on disk being written to.\n"),
              std::string::npos)
        << said;
}

// An object that cannot be made (its memory refused) ends the new game and
// the load with the standard report; the objects made before it stay, the
// later ones are not made.
TEST_F(NewGame, AnObjectThatCannotBeMadeEndsTheSetUpWithTheStandardReport) {
    SETUP_SERVICES_KEPT kept;
    game_setup_services.initialise_leagues = [] {};
    const std::string version = get_version_text();
    start(2);
    // The new game: the host countries at step 15.
    game_setup_services.show_progress = [](const char*, int step, int) {
        if (step == 15) allocation_hook::refuse_nothrow(sizeof(HOST_COUNTRY));
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(new_game(), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(allocation_hook::refused(), 1);
    EXPECT_EQ(host_country, nullptr);
    EXPECT_NE(match_stats, nullptr);
    EXPECT_EQ(stadium_manager, nullptr);
    EXPECT_NE(said.find("Error: v" + version + " game_setup.cpp "), std::string::npos) << said;
    EXPECT_EQ(game_in_progress, 0);

    // The load: the stadiums at step 27.
    destroy_game_data(0);
    reset_game_state();
    game_setup_services.show_progress = [](const char*, int, int) {};
    start(2);
    ASSERT_EQ(new_game(), 1);
    const std::string path = (temp / "game.sav").string();
    ASSERT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1);
    destroy_game_data(0);
    reset_game_state();
    game_file_services.show_progress = [](const char*, int step, int) {
        if (step == 27) allocation_hook::refuse_nothrow(sizeof(STADIUM));
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_game_data(path.c_str()), 0);
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(allocation_hook::refused(), 1);
    EXPECT_EQ(stadium_manager, nullptr);
    EXPECT_NE(host_country, nullptr);
    EXPECT_EQ(fix_man, nullptr);
    EXPECT_NE(said.find("Error: v" + version + " game_files.cpp "), std::string::npos) << said;
    EXPECT_EQ(game_in_progress, 0);
}

// A "GERMAN" line of "player_setup.cfg", read before the start menu, gives
// the new game generated names as "Use Real Players" set to "No" does.
TEST_F(NewGame, AGermanLineOrNoRealPlayersMakesTheStaffFictional) {
    SETUP_SERVICES_KEPT kept;
    game_setup_services.initialise_leagues = [] {};
    int made_fictional = 0;
    game_setup_services.make_staff_fictional = [&] { ++made_fictional; };
    const fs::path config = temp / "player_setup.cfg";
    struct CASE {
        uint8_t use_real_players;
        const char* file;
        int calls;
    };
    const CASE cases[] = {{1, "# nothing\n", 0}, {0, "# nothing\n", 1}, {1, "\"GERMAN\" \"\" \"\" \"\" \"\"\n", 1}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.file);
        destroy_game_data(0);
        reset_game_state();
        no_real_players = 0;
        made_fictional = 0;
        { std::ofstream(config.string()) << c.file; }
        ASSERT_TRUE(read_player_setup_path(config.string().c_str(), CFG_GERMAN, 0));
        use_real_players = c.use_real_players;
        start(2);
        EXPECT_EQ(new_game(), 1);
        EXPECT_EQ(made_fictional, c.calls);
    }
    use_real_players = 1;
    no_real_players = 0;
}

// The tear-down frees the game's objects in its own order, the match event
// tables first.
TEST_F(NewGame, TheTearDownDestroysTheObjectsInItsOrder) {
    SETUP_SERVICES_KEPT kept;
    game_setup_services.initialise_leagues = [] {};
    start(2);
    ASSERT_EQ(new_game(), 1);
    MATCH_EVENT_HANDLER::read_config();
    ASSERT_TRUE(MATCH_EVENT_HANDLER::config_loaded());
    const std::vector<const void*> order = {tactics,      stadium_manager, friendly_manager, uefa_seeding,
                                            conmebol_seeding, match_stats, host_country,     fix_man,
                                            human_manager, news_store,     squad_manager,    reserve_comp,
                                            simulated_stats, game_weather, media_pundits};
    for (const void* p : order) ASSERT_NE(p, nullptr);
    allocation_hook::start_recording_frees();
    destroy_game_data(0);
    const std::vector<const void*> freed = allocation_hook::stop_recording_frees();
    std::vector<const void*> seen;
    for (const void* p : freed)
        // An address freed again later belongs to a block made during the
        // tear-down in the place of a freed object: the first free counts.
        if (std::find(order.begin(), order.end(), p) != order.end() &&
            std::find(seen.begin(), seen.end(), p) == seen.end())
            seen.push_back(p);
    EXPECT_EQ(seen, order);
    EXPECT_FALSE(MATCH_EVENT_HANDLER::config_loaded());
    EXPECT_TRUE(name_ranges.empty());
}

TEST_F(NewGame, TheNewsIsSavedAtItsPlaceComesBackAndADamagedMemberFailsTheLoad) {
    SETUP_SERVICES_KEPT kept;
    game_setup_services.initialise_leagues = [] {};
    start(2);
    ASSERT_EQ(new_game(), 1);
    ASSERT_NE(news_store, nullptr);
    ASSERT_NE(media_pundits, nullptr);
    qx3_staff* m = get_human_manager_slot(0);
    m->classification = 1;
    for (int k = 0; k < 3; ++k) {
        NEWS_ITEM item(5000, 0);
        item.arguments[0] = m->id;
        item.set_text_argument(3, "Keep the ball on the ground.", nullptr);
        ASSERT_EQ(NEWS::add_news_for_manager(item, m), 1);
    }
    const std::vector<uint8_t> before = news_store->encode_member();
    ASSERT_EQ(before.size(), 4 + 100u * 223 + 4 + 192 + 4);
    const std::string path = (temp / "news.sav").string();
    ASSERT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1);
    EXPECT_EQ(member_bytes(path, "news.dat"), before);
    const std::vector<std::string> names = archive_bytes::member_names(path);
    const auto at = std::find(names.begin(), names.end(), "news.dat");
    ASSERT_NE(at, names.end());
    ASSERT_NE(at, names.begin());
    EXPECT_EQ(*(at - 1), "scout_manager.dat");
    destroy_game_data(0);
    reset_game_state();
    EXPECT_EQ(news_store, nullptr);
    EXPECT_EQ(media_pundits, nullptr);

    ASSERT_EQ(load_game_data(path.c_str()), 1);
    ASSERT_NE(news_store, nullptr);
    ASSERT_NE(media_pundits, nullptr);
    EXPECT_EQ(news_store->encode_member(), before);
    EXPECT_EQ(NEWS::count_unread_news(get_human_manager_slot(0), 0), 3);
    const std::string again = (temp / "again.sav").string();
    ASSERT_EQ(save_game_data(again.c_str(), ZIP_KIND_SAVED_GAME), 1);
    EXPECT_EQ(member_bytes(again, "news.dat"), before);

    // A damaged member fails the load with the corrupted-save box.
    std::vector<uint8_t> bad = before;
    bad[0] = 150;
    const std::string broken = (temp / "broken.sav").string();
    copy_archive(path, broken, "news.dat", bad);
    destroy_game_data(0);
    reset_game_state();
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_game_data(broken.c_str()), 0);
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("Load Game Error"), std::string::npos) << shown;
    EXPECT_NE(shown.find("the number of news items is not one the news keeps"), std::string::npos) << shown;
}

// The entries' season years and dates come back as the saved game had them,
// not worked out anew from the load's date (a load in the January after the
// start would otherwise put England's season a year on); a damaged calendar
// fails the load.
TEST_F(NewGame, TheKeyNationsCalendarComesBackFromTheSave) {
    SETUP_SERVICES_KEPT kept;
    game_setup_services.initialise_leagues = [] {};
    start(2);
    ASSERT_EQ(new_game(), 1);
    const KEY_NATION before = entry(ENGLAND_ENTRY);
    ASSERT_EQ(before.start_year, 2000);
    current_date = DATE::from_day_month_year(10, 0, 2001, -1);
    const std::string path = (temp / "calendar.sav").string();
    ASSERT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1);
    const std::vector<uint8_t> saved = member_bytes(path, "key nation calendar.tmp");
    ASSERT_EQ(saved.size(), 4u + 34u * 22u);
    destroy_game_data(0);
    reset_game_state();
    ASSERT_EQ(load_game_data(path.c_str()), 1);
    EXPECT_EQ(entry(ENGLAND_ENTRY).start_year, 2000);
    EXPECT_EQ(entry(ENGLAND_ENTRY).end_year, before.end_year);
    EXPECT_EQ(entry(ENGLAND_ENTRY).base_year, before.base_year);
    EXPECT_TRUE(entry(ENGLAND_ENTRY).season_start == before.season_start);
    EXPECT_TRUE(entry(ENGLAND_ENTRY).season_end == before.season_end);
    const std::string again = (temp / "again.sav").string();
    ASSERT_EQ(save_game_data(again.c_str(), ZIP_KIND_SAVED_GAME), 1);
    EXPECT_EQ(member_bytes(again, "key nation calendar.tmp"), saved);

    for (const bool cut : {true, false}) {
        SCOPED_TRACE(cut ? "cut short" : "a year out of range");
        std::vector<uint8_t> bad = saved;
        if (cut)
            bad.resize(bad.size() - 1);
        else
            bad[4 + 22 * ENGLAND_ENTRY] = 0xff, bad[5 + 22 * ENGLAND_ENTRY] = 0x7f;
        const std::string broken = (temp / "broken.sav").string();
        copy_archive(path, broken, "key nation calendar.tmp", bad);
        destroy_game_data(0);
        reset_game_state();
        testing::internal::CaptureStderr();
        EXPECT_EQ(load_game_data(broken.c_str()), 0);
        const std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_NE(shown.find("key_nation.cpp 1280"), std::string::npos) << shown;
    }
}

TEST(GameStateRecords, StaffAndClubEntriesKeepTheirBytes) {
    const STAFF_STATE s{0x01020304, -1, 5, 6, 7, 0xC3};
    uint8_t b[12];
    s.write_bytes(b);
    const uint8_t expected[12] = {4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF, 5, 6, 7, 0xC3};
    EXPECT_EQ(std::memcmp(b, expected, 12), 0);
    EXPECT_EQ(STAFF_STATE::read_bytes(b), s);
    const CLUB_STATE c{-1, -2, 200};
    uint8_t cb[6];
    c.write_bytes(cb);
    const uint8_t cexpected[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 200};
    EXPECT_EQ(std::memcmp(cb, cexpected, 6), 0);
    EXPECT_EQ(CLUB_STATE::read_bytes(cb), c);
}

}  // namespace
