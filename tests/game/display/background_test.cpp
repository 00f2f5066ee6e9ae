#include "background.h"

#include "../lib/TempFolder.h"
#include "Database.h"
#include "display.h"
#include "graphics.h"
#include "scrman.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

void build_nothing() {}
int32_t answer_nothing(int32_t) { return 0; }

// A pictures folder of its own, a screen manager with one screen whose
// picture the pickers set.
class Backgrounds : public testing::Test {
protected:
    TempFolder folder;
    std::unique_ptr<SCREEN_MANAGER> manager;
    std::string saved_pictures;

    void SetUp() override {
        if (const char* p = std::getenv("QX3_PICTURES")) saved_pictures = p;
        setenv("QX3_PICTURES", folder.path().c_str(), 1);
        std::filesystem::create_directories(folder.file("stadium"));
        std::filesystem::create_directories(folder.file("old"));
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        ASSERT_TRUE(manager->go_to_screen(build_nothing, answer_nothing, 1));
        manager->set_screen_picture("");
    }
    void TearDown() override {
        free_background_system();
        manager.reset();
        if (saved_pictures.empty()) unsetenv("QX3_PICTURES");
        else setenv("QX3_PICTURES", saved_pictures.c_str(), 1);
    }
    void pictures(std::initializer_list<const char*> names) {
        for (const char* n : names) folder.write(n, "picture");
    }
    void config(const std::string& text) {
        folder.write("pics.cfg", text);
        setup_background_system();
    }
    std::string picture() const { return manager->get_screen_picture(); }
    std::string in_folder(const char* name) const { return folder.file(name); }
    void clear_picture() { manager->set_screen_picture(""); }
    static std::string reported(void (*f)()) {
        testing::internal::CaptureStderr();
        f();
        return testing::internal::GetCapturedStderr();
    }
};

qx3_club club_named(const char* name) {
    qx3_club c;
    std::snprintf(c.name, sizeof c.name, "%s", name);
    return c;
}

} // namespace

TEST_F(Backgrounds, EntriesSplitTheirFilesBetweenTheTwoLists) {
    pictures({"a", "b", "c", "d", "e", "f", "g"});
    config("[clubs]\n"
           "One: a, {b}, c\n"
           "Two: {b, c}\n"
           "Three: d{e}\n"
           "Four :  f ,g\n"
           "# a comment\n"
           "Five: missing, {gone}\n");
    const auto& clubs = background_entries(BACKGROUND_CLUBS);
    ASSERT_EQ(clubs.size(), 4u); // Five has no file that exists
    struct CASE {
        const char* key;
        std::vector<std::string> first, second;
    };
    const CASE cases[] = {
        {"One", {"a", "c"}, {"b"}},
        {"Two", {"c"}, {"b"}},
        {"Three", {"e"}, {"d"}},
        {"Four ", {"f", "g"}, {}},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(clubs[i].key, cases[i].key);
        EXPECT_EQ(clubs[i].first, cases[i].first) << cases[i].key;
        EXPECT_EQ(clubs[i].second, cases[i].second) << cases[i].key;
    }
    // The key keeps its blank, so it matches no club named "Four".
    qx3_club four = club_named("Four");
    EXPECT_EQ(pick_club_picture(&four, 0), nullptr);
    qx3_club one = club_named("ONE");
    ASSERT_NE(pick_club_picture(&one, 1), nullptr);
    EXPECT_STREQ(pick_club_picture(&one, 1), "b");
}

TEST_F(Backgrounds, FilesAreFoundInTheSubfoldersAndUnderTheirUnderscoreName) {
    folder.write("stadium/s.rgn", "x");
    folder.write("old/_o.rgn", "x");
    folder.write("_u.rgn", "x");
    config("[nations]\nLand: s.rgn, o.rgn, u.rgn, _none.rgn\n[bogus]\nIgnored: s.rgn\n[NATIONS]\nLater: s.rgn\n");
    const auto& nations = background_entries(BACKGROUND_NATIONS);
    ASSERT_EQ(nations.size(), 2u);
    EXPECT_EQ(nations[0].first, (std::vector<std::string>{"stadium/s.rgn", "old/_o.rgn", "_u.rgn"}));
    EXPECT_EQ(nations[1].key, "Later");
}

// Lines cut by the buffer, braces that do not pair and names that lead out
// of the pictures folder are refused with a message; the rest still loads.
TEST_F(Backgrounds, DamagedLinesAreRefusedWithAMessage) {
    pictures({"a"});
    const std::string long_line = "Long: " + std::string(BACKGROUND_LINE_SIZE, 'x') + ", a\n";
    folder.write("pics.cfg", "[clubs]\n" + long_line +
                                 "Open: {a\n"
                                 "Close: a}\n"
                                 "Twice: {{a}}\n"
                                 "Up: ../a, a\n"
                                 "Down: old/a\n"
                                 "Good: a\n");
    const std::string messages = reported(setup_background_system);
    const auto& clubs = background_entries(BACKGROUND_CLUBS);
    ASSERT_EQ(clubs.size(), 2u);
    EXPECT_EQ(clubs[0].key, "Up");
    EXPECT_EQ(clubs[0].first, (std::vector<std::string>{"a"}));
    EXPECT_EQ(clubs[1].key, "Good");
    EXPECT_NE(messages.find("Line too long"), std::string::npos);
    EXPECT_NE(messages.find("Unbalanced braces in \"Open: {a\""), std::string::npos);
    EXPECT_NE(messages.find("Unbalanced braces in \"Close: a}\""), std::string::npos);
    EXPECT_NE(messages.find("Picture name \"../a\" refused"), std::string::npos);
    EXPECT_NE(messages.find("Picture name \"old/a\" refused"), std::string::npos);
}

TEST_F(Backgrounds, PickersUseTheRecordThenItsRelatedRecordsThenAnyPicture) {
    pictures({"club.rgn", "ground.rgn", "league.rgn", "land.rgn"});
    config("[clubs]\nRovers: club.rgn\n[stadiums]\nPark: ground.rgn\n[comps]\nLeague: league.rgn\n"
           "[nations]\nLand: land.rgn\n");
    qx3_nation land;
    std::snprintf(land.name, sizeof land.name, "Land");
    qx3_stadium park;
    std::snprintf(park.name, sizeof park.name, "Park");
    qx3_club_comp league;
    std::snprintf(league.name, sizeof league.name, "League");
    qx3_club rovers = club_named("Rovers"), town = club_named("Town");
    town.nation = &land;
    town.division = &league;

    EXPECT_EQ(set_club_background(&rovers, 0, 0), 1);
    EXPECT_EQ(picture(), in_folder("club.rgn"));
    // A chosen picture stays through any number of picker calls.
    EXPECT_EQ(set_club_background(&town, 0, 0), 0);
    EXPECT_EQ(set_nation_background(&land, 0, 0), 0);
    EXPECT_EQ(picture(), in_folder("club.rgn"));

    // "\" means none chosen yet.
    manager->set_screen_picture("\\");
    EXPECT_EQ(set_club_background(&town, 0, 1), 0); // strict: no picture of its own
    EXPECT_EQ(picture(), "\\");
    EXPECT_EQ(set_club_background(&town, 0, 0), 1); // its division comes before its nation
    EXPECT_EQ(picture(), in_folder("league.rgn"));

    clear_picture();
    town.stadium = &park;
    EXPECT_EQ(set_club_background(&town, 0, 0), 1);
    EXPECT_EQ(picture(), in_folder("ground.rgn"));

    // Without a record: strict gives up, otherwise a random club picture.
    clear_picture();
    EXPECT_EQ(set_club_background(nullptr, 0, 1), 0);
    EXPECT_EQ(picture(), "");
    EXPECT_EQ(set_club_background(nullptr, 0, 0), 1);
    EXPECT_EQ(picture(), in_folder("club.rgn"));

    // The second list is empty everywhere: nothing of the clubs, so any
    // random picture of the first lists.
    clear_picture();
    set_club_background(&rovers, 1, 0);
    EXPECT_FALSE(picture().empty());
    EXPECT_NE(picture(), ":");
}

TEST_F(Backgrounds, StaffKeysCarryTheNamesAndTheDateOfBirth) {
    pictures({"p.rgn"});
    config("[staff]\nJan Kowalczyk 3/2/1970: p.rgn\n* Nobody 1/1/1980: p.rgn\n");
    qx3_name first, second;
    std::snprintf(first.name, sizeof first.name, "Jan");
    std::snprintf(second.name, sizeof second.name, "Kowalczyk");
    qx3_staff person;
    person.first_name = &first;
    person.second_name = &second;
    person.date_of_birth.day = 33; // 3 February
    person.date_of_birth.year = 1970;
    person.date_of_birth.leap = 0;
    EXPECT_EQ(background_staff_key(&person), "Jan Kowalczyk 3/2/1970");
    EXPECT_STREQ(pick_staff_picture(&person, 0), "p.rgn");
    person.first_name = nullptr;
    EXPECT_EQ(background_staff_key(&person), "* Kowalczyk 3/2/1970");
}

TEST_F(Backgrounds, WithoutAConfigurationEveryPickerEndsAtTheDefault) {
    setup_background_system(); // no pics.cfg at all
    qx3_club rovers = club_named("Rovers");
    EXPECT_EQ(set_club_background(&rovers, 0, 0), 0);
    EXPECT_EQ(picture(), ":");
    clear_picture();
    choose_random_background();
    EXPECT_EQ(picture(), ":");
}

TEST_F(Backgrounds, VerifyingNamesEveryKeyWithoutARecord) {
    pictures({"p.rgn"});
    config("[nations]\nNowhere: p.rgn\n");
    const std::string messages = reported(verify_background_config);
    EXPECT_NE(messages.find("verify_background_config() : nations \"Nowhere\" not found"), std::string::npos);
}

// The shipped pictures: a screen about Arsenal draws Arsenal's picture.
TEST_F(Backgrounds, AScreenDrawsItsClubsShippedPicture) {
    const std::string shipped = std::string(QX_BUILD_DIR) + "/install/pictures";
    setenv("QX3_PICTURES", shipped.c_str(), 1);
    setenv("VL_DATA", (std::string(QX_BUILD_DIR) + "/install/data").c_str(), 1);
    if (graphics_busy) {
        ASSERT_EQ(init_graphics(800, 600, 2, 0, "test"), 1);
    }
    set_surface_pixel_format(pixel_format_565());
    setup_background_system();
    ASSERT_FALSE(background_entries(BACKGROUND_CLUBS).empty());

    qx3_club arsenal = club_named("Arsenal");
    ASSERT_EQ(set_club_background(&arsenal, 0, 1), 1);
    EXPECT_EQ(picture(), shipped + "/arsenal.rgn");
    manager->local_display()->draw(-1, -1, -1, -1);

    std::ifstream in(shipped + "/arsenal.rgn", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 48u + 800u * 600u * 2u);
    int same = 0;
    const int points[][2] = {{10, 10}, {400, 300}, {700, 100}, {100, 550}, {620, 180}};
    for (const auto& p : points) {
        const std::size_t at = 48 + 2 * (static_cast<std::size_t>(p[1]) * 800 + p[0]);
        const uint16_t expected = static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
        same += read_screen_pixel(p[0], p[1]) == expected;
    }
    EXPECT_EQ(same, 5);
}
