// The setup helpers, the league selection's rules, the player setup
// configuration and the auto-setup files on the mini world.
#include "Database.h"
#include "Database_staff.h"
#include "Langlib.h"
#include "Setup_screens.h"
#include "auto_setup.h"
#include "comp.h"
#include "game.h"
#include "game_config.h"
#include "game_files.h"
#include "game_setup.h"
#include "file_screens.h"
#include <cstring>
#include "game_state.h"
#include "human_manager.h"
#include "injury_manager.h"
#include "key_nation.h"
#include "ldb_file.h"
#include "menubar.h"
#include "player_setup.h"
#include "startup.h"
#include "well_known.h"
#include "utils.h"
#include "zipdir.h"
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void use_language(TempFolder& folder, int32_t language) {
    LDB_CONTENTS c;
    c.version = 1;
    c.languages = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ldb_encode(c, false, bytes, nullptr));
    const std::string path = folder.write("language.ldb", std::string(bytes.begin(), bytes.end()));
    free_language_texts();
    ASSERT_EQ(get_default_language(path.c_str(), 1), 1);
    ASSERT_EQ(open_language(language, 0), 1);
}

class SetupWorld : public testing::Test {
protected:
    TempFolder temp;
    std::unique_ptr<ScopedEnv> data, tmp, qstart, prefs;
    std::unique_ptr<ScopedCwd> cwd;
    std::unique_ptr<SCREEN_MANAGER> manager;
    std::string reports;

    void SetUp() override {
        if (!fs::exists(fs::path(QX_MINI_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no mini world";
        fs::create_directories(temp.file("tmp"));
        fs::create_directories(temp.file("qstart"));
        data = std::make_unique<ScopedEnv>("QX3_DATA", QX_MINI_WORLD_DIR);
        tmp = std::make_unique<ScopedEnv>("QX3_TEMP", temp.file("tmp").c_str());
        qstart = std::make_unique<ScopedEnv>("QX3_QSTART", temp.file("qstart").c_str());
        prefs = std::make_unique<ScopedEnv>("QX3_PREFS", temp.path().c_str());
        cwd = std::make_unique<ScopedCwd>(temp.path());
        game_file_services.free_disk_mb = [] { return 4096; };
        game_file_services.available_memory_mb = [] { return 4096; };
        game_setup_services.show_progress = [](const char*, int, int) {};
        destroy_game_data(0);
        reset_game_state();
        bind_default_game_steps();
        manager = std::make_unique<SCREEN_MANAGER>();
        keep_command_line("");
    }
    void TearDown() override {
        if (!manager) return;
        destroy_game_data(1);
        reset_game_state();
        delete game_config;
        game_config = nullptr;
        delete human_manager;
        human_manager = nullptr;
        game_started = 0;
        no_real_players = 0;
        master_password[0] = 0;
        manager.reset();
        free_language_texts();
    }
    void load() {
        testing::internal::CaptureStderr();
        ASSERT_TRUE(load_database_from_folder(QX_MINI_WORLD_DIR, 1));
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(build_key_nation_table());
    }
    qx3_nation* nation(int32_t index) { return &database.nations[index]; }
    qx3_club* club_of(int32_t nation_index) {
        for (int32_t i = 0; i < database.club_count; ++i)
            if (database.clubs[i].nation == nation(nation_index) && !is_national_team(&database.clubs[i]))
                return &database.clubs[i];
        return nullptr;
    }
};

// ---- Setup helpers ----------------------------------------------------------------

TEST_F(SetupWorld, ResetLeagueSelectionChoosesTheLanguagesHomeNationAlone) {
    load();
    struct Case {
        int32_t language;
        int32_t nation;
    };
    const Case cases[] = {{0, well_known::ENGLAND}, {1, well_known::ENGLAND}, {2, well_known::FRANCE},
                          {3, well_known::GERMANY}, {6, well_known::DENMARK}, {7, well_known::HOLLAND},
                          {10, well_known::SWEDEN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        use_language(temp, c.language);
        nation(well_known::ITALY)->league_selection = 1;
        EXPECT_EQ(reset_league_selection(), 1);
        EXPECT_EQ(default_nation, nation(c.nation));
        EXPECT_EQ(nation(c.nation)->league_selection, 2);
        EXPECT_EQ(nation(well_known::ITALY)->league_selection, 0);
        EXPECT_EQ(leagues_selected, 1);
        EXPECT_EQ(foreground_leagues, 1);
    }
    free_language_texts();
    testing::internal::CaptureStderr();
    EXPECT_EQ(reset_league_selection(), 0);  // no language
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(default_nation, nullptr);
    EXPECT_EQ(leagues_selected, 0);
}

TEST_F(SetupWorld, AppointingGivesReputationsFromTheClubAndLoyaltyTwenty) {
    load();
    qx3_staff* m = get_human_manager_slot(0);
    qx3_club* club = club_of(well_known::ENGLAND);
    ASSERT_TRUE(m && club && m->non_player);
    qx3_staff* old = club->manager;
    club->reputation = 3000;
    EXPECT_EQ(appoint_human_manager(m, club), 1);
    EXPECT_EQ(m->non_player->current_reputation, 3300);
    EXPECT_EQ(m->non_player->home_reputation, 3300);
    EXPECT_EQ(m->non_player->world_reputation, 1950);
    EXPECT_EQ(m->loyalty, 20);
    EXPECT_EQ(club->manager, m);
    EXPECT_EQ(m->club_contracted, club);
    if (old) {
        EXPECT_NE(old->club_contracted, club);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(appoint_human_manager(nullptr, club), 0);
    EXPECT_EQ(appoint_human_manager(m, nullptr), 0);
    testing::internal::GetCapturedStderr();
}

TEST_F(SetupWorld, ASeniorSideDismissesTheSecondSidesComputerManagerButNotAHuman) {
    load();
    qx3_club* senior = get_national_team(nation(well_known::ENGLAND));
    qx3_club* second = get_second_national_team(nation(well_known::ENGLAND));
    ASSERT_TRUE(senior && second);
    qx3_staff* computer = &database.staff[0];
    second->manager = computer;
    computer->nation_contracted = second;
    EXPECT_EQ(appoint_human_manager(get_human_manager_slot(0), senior), 1);
    EXPECT_EQ(second->manager, nullptr);
    // A human at the second side stays.
    qx3_staff* other = get_human_manager_slot(1);
    second->manager = other;
    other->nation_contracted = second;
    EXPECT_EQ(appoint_human_manager(get_human_manager_slot(2), senior), 1);
    EXPECT_EQ(second->manager, other);
}

TEST_F(SetupWorld, FreeSlotsRunFromTheLastRecordAndAllTakenGiveNone) {
    load();
    EXPECT_EQ(find_free_human_manager_slot(), &database.staff[database.staff_count - 1]);
    database.staff[database.staff_count - 1].classification = 1;
    EXPECT_EQ(find_free_human_manager_slot(), &database.staff[database.staff_count - 2]);
    for (int i = 0; i < 16; ++i) get_human_manager_slot(i)->classification = i % 2 ? 5 : 1;
    EXPECT_EQ(find_free_human_manager_slot(), nullptr);
    EXPECT_EQ(count_human_managers(0), 8);
}

TEST_F(SetupWorld, APlayerLeavingWhileBeingCreatedGivesHisRecordBack) {
    load();
    human_manager = new HUMAN_MANAGER();
    struct Case {
        int8_t state;
        int8_t after;
        int32_t holiday;
    };
    const Case cases[] = {{5, 0, 0}, {0, 0, 0}, {1, 1, 1}};
    for (const Case& c : cases) {
        qx3_staff* m = get_human_manager_slot(0);
        m->classification = c.state;
        human_manager->set_on_holiday(m, 0);
        manager->current_view().manager = m;
        on_player_left(0);
        EXPECT_EQ(m->classification, c.after);
        EXPECT_EQ(human_manager->is_on_holiday(m), c.holiday);
    }
}

TEST_F(SetupWorld, FileFiltersAnswerOneForTheirKindAndTwoOtherwise) {
    load();
    nation(well_known::ENGLAND)->league_selection = 2;
    default_nation = nation(well_known::ENGLAND);
    leagues_selected = foreground_leagues = 1;
    testing::internal::CaptureStderr();
    ASSERT_EQ(new_game(), 1);
    testing::internal::GetCapturedStderr();
    const std::string sav = temp.file("a.sav"), qst = temp.file("b.qst");
    ASSERT_EQ(save_game_data(sav.c_str(), 22), 1);
    ASSERT_EQ(save_game_data(qst.c_str(), 23), 1);
    EXPECT_EQ(is_save_game_file(sav.c_str()), 1);
    EXPECT_EQ(is_quick_start_file(sav.c_str()), 2);
    EXPECT_EQ(is_quick_start_file(qst.c_str()), 1);
    EXPECT_EQ(is_save_game_file(temp.file("missing.sav").c_str()), 2);
    testing::internal::CaptureStderr();
    EXPECT_EQ(is_save_game_file(nullptr), 2);
    testing::internal::GetCapturedStderr();
}

TEST_F(SetupWorld, TheMajorNationsSkipAMissingNationAndStaySorted) {
    load();
    qx3_nation* out[250];
    const int all_major = collect_nationality_candidates(0, out, 250);
    EXPECT_GT(all_major, 0);
    EXPECT_LE(all_major, 32);
    for (int i = 1; i < all_major; ++i)
        EXPECT_LE(compare_text(out[i - 1]->nationality_name, out[i]->nationality_name, 1, 0), 0);
    // Argentina (the first of the list) missing: the others still come.
    const int32_t saved = well_known::ARGENTINA;
    well_known::ARGENTINA = -1;
    const int without = collect_nationality_candidates(0, out, 250);
    well_known::ARGENTINA = saved;
    EXPECT_EQ(without, all_major - (nation(saved)->continent ? 1 : 0));
    const int every = collect_nationality_candidates(1, out, 250);
    EXPECT_GE(every, all_major);
}

// ---- League selection ----------------------------------------------------------------

TEST(LeagueLimit, IsAvailableMemoryOverSevenAndAtLeastOne) {
    EXPECT_EQ(league_selection_limit(500), 71);
    EXPECT_EQ(league_selection_limit(6), 1);
    EXPECT_EQ(league_selection_limit(0), 1);
    EXPECT_EQ(league_selection_limit(112), 16);
}

TEST(LoadSwitch, TakesTheNextWordOrAQuotedNameOnceAndKeepsItsCase) {
    struct Case {
        const char* line;
        const char* name;
    };
    const Case cases[] = {{"-load Games/Week1.sav -windowed", "Games/Week1.sav"},
                          {"-windowed -load \"My Games/A b.SAV\"", "My Games/A b.SAV"},
                          {"-load   x.qst", "x.qst"}};
    for (const Case& c : cases) {
        keep_command_line(c.line);
        char path[300];
        EXPECT_TRUE(take_load_switch(path, sizeof path));
        EXPECT_STREQ(path, c.name);
        EXPECT_FALSE(take_load_switch(path, sizeof path));  // spent
        EXPECT_STREQ(path, "");
    }
    keep_command_line("");
}

class LeagueSelection : public SetupWorld {
protected:
    int16_t find_item(int32_t command, const qx3_nation* n) {
        DISPLAY& d = *manager->current_display();
        for (int16_t i = 0; i < d.item_count; ++i)
            if (d.get_item_command(i) == command &&
                d.get_item_data(i) == static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(n)))
                return i;
        return -1;
    }
    int32_t press(int32_t command, const qx3_nation* n) {
        DISPLAY& d = *manager->current_display();
        d.reset(1);
        manager->current_screen()->build();
        const int16_t item = find_item(command, n);
        EXPECT_GE(item, 0) << command;
        return handle_league_selection_screen(item);
    }
};

TEST_F(LeagueSelection, TheDefaultPassesToTheFirstForegroundNationInTableOrder) {
    load();
    keep_command_line("-dontcheckram");
    for (int32_t i = 0; i < database.nation_count; ++i) database.nations[i].league_selection = 0;
    leagues_selected = foreground_leagues = 0;
    default_nation = nullptr;
    ASSERT_TRUE(manager->go_to_screen(draw_league_selection_screen, handle_league_selection_screen, 0));
    qx3_nation* spain = nation(well_known::SPAIN);
    qx3_nation* england = nation(well_known::ENGLAND);
    qx3_nation* brazil = nation(well_known::BRAZIL);
    EXPECT_EQ(press(13, spain), ANSWER_REBUILD);
    EXPECT_EQ(default_nation, spain);
    EXPECT_EQ(press(13, england), ANSWER_REBUILD);
    EXPECT_EQ(press(14, brazil), ANSWER_REBUILD);
    EXPECT_EQ(leagues_selected, 3);
    EXPECT_EQ(foreground_leagues, 2);
    // Spain leaves the foreground: England comes before Spain in table order.
    EXPECT_EQ(press(14, spain), ANSWER_REBUILD);
    EXPECT_EQ(spain->league_selection, 1);
    EXPECT_EQ(default_nation, england);
    EXPECT_EQ(foreground_leagues, 1);
    // A background nation clicked on SELECTED becomes foreground.
    EXPECT_EQ(press(13, brazil), ANSWER_REBUILD);
    EXPECT_EQ(brazil->league_selection, 2);
    EXPECT_EQ(foreground_leagues, 2);
    EXPECT_EQ(leagues_selected, 3);
    // De-Select All.
    EXPECT_EQ(press(11, nullptr), ANSWER_REBUILD);
    EXPECT_EQ(leagues_selected, 0);
    EXPECT_EQ(default_nation, nullptr);
    EXPECT_EQ(england->league_selection, 0);
}

TEST_F(LeagueSelection, NextWithTwoForegroundNationsShowsTheStartSeasonChoice) {
    load();
    keep_command_line("-dontcheckram");
    nation(well_known::ENGLAND)->league_selection = 2;
    nation(well_known::SCOTLAND)->league_selection = 2;
    leagues_selected = foreground_leagues = 2;
    default_nation = nation(well_known::ENGLAND);
    ASSERT_TRUE(manager->go_to_screen(draw_league_selection_screen, handle_league_selection_screen, 0));
    manager->current_display()->reset(1);
    draw_league_selection_screen();
    manager->pending_command = ANSWER_FORWARD;
    EXPECT_EQ(handle_league_selection_screen(0), ANSWER_REDRAW);
    manager->pending_command = 0;
    EXPECT_EQ(manager->current_screen()->build, draw_start_season_screen);
    DISPLAY& d = *manager->current_display();
    d.reset(1);
    draw_start_season_screen();
    int seasons = 0;
    for (int16_t i = 0; i < d.item_count; ++i)
        if (d.get_item_command(i) == 15) {
            ++seasons;
            const std::string text = d.items[i].given_text();
            const KEY_NATION* e = nullptr;
            for (const KEY_NATION& k : key_nation_table)
                if (k.nation && text.rfind(std::string(k.nation->name) + " ", 0) == 0) e = &k;
            ASSERT_TRUE(e) << text;
            char want[100];
            if (e->two_year_season)
                std::snprintf(want, sizeof want, "%s %02d/%02d", e->nation->name, e->base_year % 100,
                              (e->base_year + 1) % 100);
            else
                std::snprintf(want, sizeof want, "%s %d", e->nation->name, e->base_year);
            EXPECT_EQ(text, want);
        }
    EXPECT_EQ(seasons, 2);
}

// ---- Player setup configuration -----------------------------------------------------------

TEST(PlayerConfig, InjuryNamesGiveTheirTypesAndOthersTheFracturedSkull) {
    struct Case {
        const char* name;
        int32_t type;
    };
    const Case cases[] = {{"COLD", 0},          {"CALF_STRAIN", 17},     {"GASHED_LEG_1", 19},
                          {"DAMAGED_KNEE_CAP", 24}, {"DAMAGED_KNEE_CART", 25}, {"GASHED_LEG_2", 33},
                          {"BROKEN_LEG_2", 34}, {"FRACTURED_WRIST", 53}, {"BROKEN_JAW", 74},
                          {"ARTHRITIS", 76},    {"FRACTURED_SKULL", 75}, {"cold", 75},
                          {"COLD ", 75},        {"", 75}};
    for (const Case& c : cases) EXPECT_EQ(get_injury_type_by_name(c.name), c.type) << c.name;
}

TEST(PlayerConfig, TypesAreExactAndUpperCase) {
    EXPECT_EQ(get_player_config_type("INJURY"), 1);
    EXPECT_EQ(get_player_config_type("MANAGER_CONF"), 2);
    EXPECT_EQ(get_player_config_type("INT_RETIREMENT"), 4);
    EXPECT_EQ(get_player_config_type("FUTURE_TRANSFER"), 8);
    EXPECT_EQ(get_player_config_type("LOAN"), 16);
    EXPECT_EQ(get_player_config_type("ARSE"), 32);
    EXPECT_EQ(get_player_config_type("AWOL"), 64);
    EXPECT_EQ(get_player_config_type("GERMAN"), 128);
    EXPECT_EQ(get_player_config_type("injury"), 0);
}

TEST(PlayerConfig, QuotedFieldsSkipOneCharacterAfterTheirQuote) {
    char out[PLAYER_CONFIG_FIELD_SIZE];
    const char* p = read_quoted_field("\"INJURY\" \"  Alan\" \"\"", out);
    EXPECT_STREQ(out, "INJURY");
    p = read_quoted_field(p, out);
    EXPECT_STREQ(out, "Alan");
    p = read_quoted_field(p, out);
    EXPECT_STREQ(out, "");
    p = read_quoted_field(p, out);
    EXPECT_STREQ(out, "");
    // Written without a blank between them, the second field is misread.
    p = read_quoted_field("\"A\"\"B\" \"C\"", out);
    p = read_quoted_field(p, out);
    EXPECT_STREQ(out, "");  // "B" is lost
    p = read_quoted_field(p, out);
    EXPECT_STREQ(out, "");
}

std::vector<std::string> config_reports;
void record_report(const char* text) { config_reports.push_back(text); }

class PlayerConfigFile : public SetupWorld {
protected:
    std::string path;
    void write(const std::string& text) {
        path = temp.file("player_setup.cfg");
        std::ofstream(path, std::ios::binary) << text;
    }
    void SetUp() override {
        SetupWorld::SetUp();
        config_reports.clear();
        player_config_report = record_report;
    }
    void TearDown() override {
        injury_manager = nullptr;
        random_hook = nullptr;
        SetupWorld::TearDown();
    }
    // A player in a club's squad, by the club's name.
    qx3_staff* squad_player(qx3_club** club_out) {
        for (int32_t i = 0; i < database.club_count; ++i)
            for (qx3_staff* s : database.clubs[i].squad)
                if (s && s->player && s->first_name && s->second_name) {
                    *club_out = &database.clubs[i];
                    return s;
                }
        return nullptr;
    }
};

TEST_F(PlayerConfigFile, InjuryLinesGiveNowOrFutureWithTheirRecurrence) {
    load();
    qx3_club* club = nullptr;
    qx3_staff* p = squad_player(&club);
    ASSERT_TRUE(p);
    // The injuries go to the game's injury manager; its draws all 0 (no
    // physio cut, nobody loses a recurring injury).
    INJURY_MANAGER injuries(nullptr);
    injury_manager = &injuries;
    random_hook = [](int32_t) { return 0; };
    struct STATE {
        int current;  // the current injury's type, -1 none
        int recurring_type;
        int recurring_level;
        bool operator==(const STATE&) const = default;
    };
    auto state = [&] {
        const PLAYER_FITNESS& e = *injuries.entry(p->id);
        const int current = e.current_injury >= 0 ? injuries.records[static_cast<size_t>(e.current_injury)].type : -1;
        return STATE{current, e.recurring_type, e.recurring_level};
    };
    auto reset = [&] {
        injuries.reset_staff_member(p->id);
        injuries.entry(p->id)->recurring_level = 0;
    };
    struct Case {
        const char* field;
        const char* number;
        STATE want;
    };
    const Case cases[] = {{"PERMANENT_CALF_STRAIN", "10", {17, 17, 10}},
                          {"FUTURE_PERMANENT_CALF_STRAIN", "10", {-1, 17, 10}},
                          // A calf strain may become his recurring injury.
                          {"CALF_STRAIN", "", {17, 17, 0}},
                          {"PERMANENT_CALF_STRAIN", "", {75, 255, 0}},
                          {"PERMANENT_CALF_STRAIN", "-3", {17, 17, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        reset();
        write(std::string("# players\n\"INJURY\" \"") + p->first_name->name + "\" \"\" \"" + p->second_name->name +
              "\" \"" + club->name + "\" \"" + c.field + "\" " + c.number + "\n");
        ASSERT_TRUE(read_player_setup_path(path.c_str(), 59, 0));
        EXPECT_TRUE(state() == c.want) << state().current << " " << state().recurring_type << " "
                                       << state().recurring_level;
        // Not in the mask: nothing.
        reset();
        ASSERT_TRUE(read_player_setup_path(path.c_str(), 4, 0));
        EXPECT_TRUE(state() == (STATE{-1, 255, 0}));
    }
    random_hook = nullptr;
    injury_manager = nullptr;
    EXPECT_TRUE(config_reports.empty());
}

TEST_F(PlayerConfigFile, VerificationReportsWhatIsWrongAndAppliesNothing) {
    load();
    qx3_club* club = nullptr;
    qx3_staff* p = squad_player(&club);
    ASSERT_TRUE(p);
    INJURY_MANAGER injuries(nullptr);
    injury_manager = &injuries;
    const PLAYER_FITNESS before = *injuries.entry(p->id);
    const std::string names = std::string("\"") + p->first_name->name + "\" \"\" \"" + p->second_name->name + "\"";
    write("\"injury\" \"a\" \"b\" \"c\" \"d\"\n"
          "\"INJURY\" \"Nobody\" \"\" \"Atall\" \"" + std::string(club->name) + "\" \"COLD\"\n"
          "\"FUTURE_TRANSFER\" " + names + " \"" + club->name + "\" \"" + club->name + "\" 1 13 1 -1 -1 2\n"
          "\"FUTURE_TRANSFER\" " + names + " \"" + club->name + "\" \"No Such Club\" 1 1 1 -1 -1 2\n"
          "\"LOAN\" " + names + " \"" + club->name + "\" \"" + club->name + "\" 1 1 1 1 6 79\n"
          "\"INJURY\" " + names + " \"" + club->name + "\" \"COLD\"\n");
    ASSERT_TRUE(read_player_setup_path(path.c_str(), 255, 1));
    injury_manager = nullptr;
    EXPECT_EQ(*injuries.entry(p->id), before);
    ASSERT_EQ(config_reports.size(), 5u);
    EXPECT_EQ(config_reports[0], "Player config - unknown type");
    // A record without names matches any name, so he may be found elsewhere.
    EXPECT_EQ(config_reports[1].rfind("Player config (CFG_INJURY) - 'Nobody' 'Atall' '' ", 0), 0u);
    EXPECT_EQ(config_reports[2].rfind("Player config (CFG_FUTURE_TRANSFER) - invalid paramaters\n", 0), 0u);
    EXPECT_EQ(config_reports[3], "Player config (CFG_FUTURE_TRANSFER) - 'No Such Club' not found");
    EXPECT_EQ(config_reports[4].rfind("Player config (CFG_LOAN) - invalid parameters\n", 0), 0u);
}

TEST_F(PlayerConfigFile, OverlongLinesAndFieldsAreReportedWithTheirNumberAndSkipped) {
    write("\"GERMAN\"\n\"INJURY\" \"" + std::string(120, 'x') + "\" \"\" \"\" \"\" \"COLD\"\n\"ARSE\" " +
          std::string(1200, ' ') + "x\n");
    ASSERT_TRUE(read_player_setup_path(path.c_str(), 255, 0));
    ASSERT_EQ(config_reports.size(), 2u);
    EXPECT_EQ(config_reports[0], "Player config - line 2 has a field longer than 99 characters");
    EXPECT_EQ(config_reports[1], "Player config - line 3 is longer than 999 characters");
    EXPECT_EQ(no_real_players, 1);
}

TEST_F(PlayerConfigFile, ArseMarksEveryStaffStateAndGermanSwitchesRealPlayersOff) {
    load();
    staff_runtime_table.assign(static_cast<size_t>(database.staff_count), STAFF_STATE{});
    staff_runtime_table[0].interest_flags = 0x13;
    write("\"ARSE\"\n");
    ASSERT_TRUE(read_player_setup_path(path.c_str(), CFG_GERMAN, 0));
    EXPECT_EQ(staff_runtime_table[1].interest_flags, 0);
    ASSERT_TRUE(read_player_setup_path(path.c_str(), 59, 0));
    EXPECT_EQ(staff_runtime_table[0].interest_flags, 0x53);
    EXPECT_EQ(staff_runtime_table[1].interest_flags, 0x40);
    EXPECT_EQ(no_real_players, 0);
    write("# switch\n\"GERMAN\" \"\" \"\" \"\" \"\"\n");
    ASSERT_TRUE(read_player_setup_path(path.c_str(), CFG_GERMAN, 0));
    EXPECT_EQ(no_real_players, 1);
    EXPECT_FALSE(read_player_setup_path(temp.file("missing.cfg").c_str(), 255, 1));
}

// ---- Auto setup ---------------------------------------------------------------------------

TEST_F(SetupWorld, RegionWordsSelectTheirRows) {
    load();
    struct Case {
        const char* value;
        int32_t nation;
        int32_t expected;
    };
    const Case cases[] = {
        {"ALL", well_known::JAPAN, 1},          {"EUROPE", well_known::GREECE, 1},
        {"EUROPE", well_known::RUSSIA, 0},      {"ENG,EUROPE", well_known::WALES, 1},
        {"EASTERN_EUROPE", well_known::RUSSIA, 1}, {"EASTERN_EUROPE", well_known::ENGLAND, 0},
        {"SCANDINAVIA", well_known::FINLAND, 1}, {"AMERICAS", well_known::UNITED_STATES, 1},
        {"ASIA", well_known::AUSTRALIA, 1},     {"ASIA", well_known::BRAZIL, 0},
        {"ENG", well_known::ENGLAND, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matches_region_words(nation(c.nation), c.value), c.expected) << c.value;
}

TEST_F(SetupWorld, AForegroundLineMakesTheFirstNamedNationTheDefault) {
    load();
    const std::string e = nation(well_known::ENGLAND)->three_letter_name;
    const std::string s = nation(well_known::SCOTLAND)->three_letter_name;
    destroy_game_data(0);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const std::string value = k == 0 ? e + ", " + s : s + ", " + e;
        std::ofstream(temp.file("a.cfg")) << "# test\nFOREGROUND_LEAGUES = " << value << "\n";
        testing::internal::CaptureStderr();
        EXPECT_EQ(create_auto_setup_game(temp.file("a.cfg").c_str(), nullptr), 1);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(database.nations);
        EXPECT_EQ(default_nation, nation(k == 0 ? well_known::ENGLAND : well_known::SCOTLAND));
        EXPECT_EQ(foreground_leagues, 2);
        EXPECT_EQ(nation(well_known::ENGLAND)->league_selection, 6);
        EXPECT_EQ(nation(well_known::SCOTLAND)->league_selection, 6);
        destroy_game_data(0);
        reset_game_state();
        manager->current_view().manager = nullptr;
    }
}

TEST_F(SetupWorld, AQuickStartFileIsWrittenAndLeavesNoGame) {
    load();
    const std::string e = nation(well_known::ENGLAND)->three_letter_name;
    destroy_game_data(0);
    std::ofstream(temp.file("a.cfg")) << "FOREGROUND_LEAGUES=" << e << "\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(create_auto_setup_game(temp.file("a.cfg").c_str(), "quick"), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(zget_kind(temp.file("qstart/quick.qst").c_str()), 23);
    EXPECT_EQ(database.nations, nullptr);
    EXPECT_TRUE(comp_table.empty());
}

TEST_F(SetupWorld, BackgroundOnlyMakesNoGameAndAPlayedGameGetsOneManager) {
    std::ofstream(temp.file("b.cfg")) << "BACKGROUND_LEAGUES=ALL\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(create_auto_setup_game(temp.file("b.cfg").c_str(), nullptr), 0);
    EXPECT_EQ(create_auto_setup_game(temp.file("missing.cfg").c_str(), nullptr), 0);
    testing::internal::GetCapturedStderr();
    destroy_game_data(0);
    reset_game_state();
    load();
    const std::string e = nation(well_known::ENGLAND)->three_letter_name;
    destroy_game_data(0);
    std::ofstream(temp.file("c.cfg")) << "foreground_leagues=" << e << "\nON_HOLIDAY=YES\nENABLE_COMPUTER_BIDS=NO\n"
                                      << "database=minimum\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(create_auto_setup_game(temp.file("c.cfg").c_str(), nullptr), 1);
    testing::internal::GetCapturedStderr();
    qx3_staff* m = get_human_manager_slot(0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->classification, 1);
    ASSERT_TRUE(m->club_contracted);
    EXPECT_EQ(m->club_contracted->nation, nation(well_known::ENGLAND));
    EXPECT_EQ(m->nation, m->club_contracted->nation);
    EXPECT_EQ(m->year_of_birth, 1965);
    EXPECT_EQ(manager->current_view().manager, m);
    ASSERT_TRUE(human_manager);
    EXPECT_EQ(human_manager->is_on_holiday(m), 1);
    EXPECT_EQ(computer_bids_enabled, 0);
    EXPECT_EQ(game_has_save_name, 1);
    // A second call finds the display's view taken.
    computer_bids_enabled = 1;
}

}  // namespace

namespace {

// The shipped world: a quick-start file of every European league, then an
// auto-setup game with a manager placed at once, both without a screen.
TEST_F(SetupWorld, QuickStartAndAutoSetupRunUnattendedOnTheShippedWorld) {
    const std::string full = std::string(QX_BUILD_DIR) + "/install/data";
    if (!fs::exists(fs::path(full) / "index.dat")) GTEST_SKIP() << "no full world";
    ScopedEnv shipped("QX3_DATA", full.c_str());
    std::ofstream(temp.file("europe.cfg")) << "# every European league\nFOREGROUND_LEAGUES=EUROPE\n"
                                              "BACKGROUND_LEAGUES=SCANDINAVIA\nMATCH_STATS=SMALL\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(create_auto_setup_game(temp.file("europe.cfg").c_str(), "europe"), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(zget_kind(temp.file("qstart/europe.qst").c_str()), 23);
    EXPECT_EQ(database.nations, nullptr);

    std::ofstream(temp.file("auto_setup.cfg")) << "FOREGROUND_LEAGUES=ALL\nENABLE_MATCH_ENGINE=NO\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(create_auto_setup_game("auto_setup.cfg", nullptr), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(match_engine_enabled, 0);
    match_engine_enabled = 1;
    qx3_staff* m = get_human_manager_slot(0);
    ASSERT_TRUE(m && m->club_contracted);
    EXPECT_EQ(m->club_contracted->manager, m);
    EXPECT_TRUE(m->club_contracted->nation->league_selection & 0x02);
    EXPECT_EQ(foreground_leagues, leagues_selected);
    EXPECT_GT(foreground_leagues, 20);
}

}  // namespace

namespace {

TEST_F(SetupWorld, WithEverySlotTakenTheAutoSetupGameFailsCleanly) {
    load();
    const std::string e = nation(well_known::ENGLAND)->three_letter_name;
    for (int i = 0; i < 16; ++i) get_human_manager_slot(i)->classification = 1;
    std::ofstream(temp.file("full.cfg")) << "FOREGROUND_LEAGUES=" << e << "\n";
    // The loaded database is used as it stands: the selection starts empty.
    for (int32_t i = 0; i < database.nation_count; ++i) database.nations[i].league_selection = 0;
    leagues_selected = foreground_leagues = 0;
    default_nation = nullptr;
    testing::internal::CaptureStderr();
    const int32_t r = create_auto_setup_game(temp.file("full.cfg").c_str(), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, 0);
    EXPECT_EQ(manager->current_view().manager, nullptr);
}

TEST_F(SetupWorld, ASavedGameThatCannotBeDeletedIsReported) {
    ASSERT_TRUE(manager->go_to_screen(draw_setup_game_menu, handle_setup_game_menu, 0));
    manager->set_parameter(0, 0);
    // A file that goes, and one that is not there.
    std::ofstream(temp.file("old.sav")) << "x";
    for (const std::string& name : {temp.file("old.sav"), temp.file("gone.sav")}) {
        message_screen_state = MSG_STATE_FILE_DELETE;
        message_screen_answer = reinterpret_cast<intptr_t>(strdup(name.c_str()));
        last_message_label[0] = 0;
        manager->reentered = 1;
        const int32_t r = handle_setup_game_menu(-1);
        manager->reentered = 0;
        EXPECT_EQ(message_screen_state, 0);
        EXPECT_EQ(message_screen_answer, 0);
        EXPECT_FALSE(fs::exists(name));
        if (name == temp.file("gone.sav")) {
            EXPECT_EQ(r, ANSWER_REDRAW);
            EXPECT_STREQ(last_message_label, "Unable To Delete");
            EXPECT_EQ(std::string(last_message_text), "The saved game \"" + name + "\" could not be deleted.");
        } else {
            EXPECT_EQ(r, 0);
            EXPECT_STREQ(last_message_label, "");
        }
    }
}

}  // namespace
