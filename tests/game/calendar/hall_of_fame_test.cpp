#include "hall_of_fame.h"

#include "../lib/TempFolder.h"
#include "Database_names.h"
#include "accessor_fixture.h"
#include "display.h"
#include "file_screens.h"
#include "game_config.h"
#include "game_state.h"
#include "scrman.h"
#include "startup.h"

#include "archive_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using archive_bytes::file_bytes;

std::time_t fake_now = 1000000;
std::time_t fake_clock() { return fake_now; }

void put_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

HALL_OF_FAME_ENTRY entry(const char* name, uint32_t points, int32_t stamp) {
    HALL_OF_FAME_ENTRY e;
    std::snprintf(e.name, sizeof e.name, "%s", name);
    std::snprintf(e.club_and_nation, sizeof e.club_and_nation, "Club");
    e.points = points;
    e.time_stamp = stamp;
    e.game_id = 7;
    e.date = DATE::from_day_of_year(10, 2001);
    return e;
}

// A folder of its own for the file, a small database whose last 16 staff are
// the human managers, a fixed clock.
class HallOfFame : public testing::Test {
protected:
    TempFolder folder;
    std::unique_ptr<TinyDb> db;
    std::unique_ptr<HALL_OF_FAME> hall;

    void SetUp() override {
        hall_of_fame_clock = fake_clock;
        fake_now = 1000000;
        db = std::make_unique<TinyDb>(1, 2, 20);
        std::snprintf(database.first_names[1].name, 51, "Alan");
        std::snprintf(database.second_names[1].name, 51, "Hart");
        for (int i = 0; i < 20; ++i) {
            db->staff(i)->first_name = &database.first_names[1];
            db->staff(i)->second_name = &database.second_names[1];
        }
        for (qx3_club* c : {db->club(0), db->senior_side(0)}) {
            std::snprintf(c->name, sizeof c->name, c == db->club(0) ? "Reds" : "Land");
            std::snprintf(c->short_name, sizeof c->short_name, "%s", c->name);
        }
        unique_game_id = 7;
        current_date = DATE::from_day_of_year(10, 2001);
        testing::internal::CaptureStderr();
        hall = std::make_unique<HALL_OF_FAME>(folder.path());
        testing::internal::GetCapturedStderr();
    }
    void TearDown() override {
        hall.reset();
        db.reset();
    }
    qx3_staff* human(int i) { return db->staff(4 + i); }
    uint32_t points(int32_t category, int32_t position) {
        HALL_OF_FAME_ENTRY e;
        hall->get_entry(category, position, &e);
        return e.points;
    }
    std::string path(const char* name) { return folder.file(name); }
};

} // namespace

TEST(HallOfFameEntry, BytesFollowTheFileLayout) {
    HALL_OF_FAME_ENTRY e = entry("Name", 0x01020304, 0x11223344);
    std::snprintf(e.club_and_nation, sizeof e.club_and_nation, "C/N");
    e.game_id = -2;
    e.date = DATE::from_day_of_year(59, 2000);
    uint8_t b[HALL_OF_FAME_ENTRY_SIZE];
    e.write_bytes(b);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b)), "Name");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 50)), "C/N");
    const uint8_t tail[20] = {0x44, 0x33, 0x22, 0x11, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF,
                              0xFF, 0xFF, 59,   0,    0xD0, 0x07, 1,    0,    0,    0};
    EXPECT_EQ(std::memcmp(b + 100, tail, 20), 0);
    // Texts read back terminated, whatever the file holds.
    std::memset(b, 'x', 100);
    const HALL_OF_FAME_ENTRY back = HALL_OF_FAME_ENTRY::read_bytes(b);
    EXPECT_EQ(std::strlen(back.name), 49u);
    EXPECT_EQ(std::strlen(back.club_and_nation), 49u);
    EXPECT_EQ(back.points, 0x01020304u);
}

TEST(HallOfFameEntry, ScramblingIsUndoneAndKeepsTheSum) {
    std::vector<uint8_t> block(HALL_OF_FAME_BLOCK_SIZE);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7 + i / 300);
    const std::vector<uint8_t> plain = block;
    const uint32_t sum = hall_of_fame_check_sum(block.data());
    scramble_hall_of_fame_block(block.data());
    EXPECT_NE(block, plain);
    unscramble_hall_of_fame_block(block.data());
    EXPECT_EQ(block, plain);
    EXPECT_EQ(hall_of_fame_check_sum(block.data()), sum);
}

TEST_F(HallOfFame, FirstStartWritesAnEmptyFileThatLoadsBack) {
    const std::vector<uint8_t> bytes = file_bytes(path(HALL_OF_FAME_FILE));
    ASSERT_EQ(bytes.size(), 324009u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 5), (std::vector<uint8_t>{0xB2, 0xBF, 0x3A, 0, 1}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>{0, 0, 0, 0}));

    ASSERT_EQ(hall->add_entry(3, human(0), 500), 1);
    ASSERT_EQ(hall->save(), 1);
    HALL_OF_FAME_ENTRY saved;
    hall->get_entry(3, 0, &saved);
    HALL_OF_FAME again(folder.path());
    HALL_OF_FAME_ENTRY read;
    again.get_entry(3, 0, &read);
    EXPECT_STREQ(read.name, saved.name);
    EXPECT_EQ(read.points, 500u);
    EXPECT_EQ(read.time_stamp, 1000000);
    EXPECT_EQ(read.game_id, 7);
    // The sound old file became the backup.
    EXPECT_EQ(file_bytes(path(HALL_OF_FAME_BACKUP)).size(), 324009u);
}

TEST_F(HallOfFame, ADamagedFileIsReplacedAndKeptAsideWithTheBackupWhole) {
    hall->add_entry(0, human(0), 900);
    hall->save();
    hall->add_entry(0, human(1), 800);
    hall->save();
    const std::vector<uint8_t> backup = file_bytes(path(HALL_OF_FAME_BACKUP));
    std::vector<uint8_t> bytes = file_bytes(path(HALL_OF_FAME_FILE));
    bytes[1000] ^= 0x01;
    put_file(path(HALL_OF_FAME_FILE), bytes);
    testing::internal::CaptureStderr();
    HALL_OF_FAME fresh(folder.path());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("hall_of_fame"), std::string::npos);
    HALL_OF_FAME_ENTRY e;
    fresh.get_entry(0, 0, &e);
    EXPECT_EQ(e.points, 0u);
    EXPECT_EQ(file_bytes(path(HALL_OF_FAME_DAMAGED)), bytes);
    EXPECT_EQ(file_bytes(path(HALL_OF_FAME_BACKUP)), backup);
    EXPECT_EQ(fresh.load(), 1);  // the empty file written in its place
}

// Every kind of fault in a file: the check refuses it, a merge takes
// nothing from it, and as the program's own file it is moved aside whole,
// the backup untouched, while an empty hall of fame takes its place.
TEST_F(HallOfFame, EveryFaultOfAFileIsRefusedAndTheOldFilesStayWhole) {
    hall->add_entry(0, human(0), 900);
    ASSERT_EQ(hall->save(), 1);
    hall->add_entry(0, human(1), 800);
    ASSERT_EQ(hall->save(), 1);
    const std::vector<uint8_t> sound = file_bytes(path(HALL_OF_FAME_FILE));
    const std::vector<uint8_t> backup = file_bytes(path(HALL_OF_FAME_BACKUP));
    ASSERT_EQ(sound.size(), 324009u);
    ASSERT_FALSE(backup.empty());
    const struct {
        const char* fault;
        size_t length;  // bytes kept
        size_t flipped; // offset of a changed byte, or none
    } cases[] = {
        {"wrong signature", 324009, 0},
        {"wrong version", 324009, 4},
        {"changed entry byte", 324009, 5 + 12345},
        {"changed check sum", 324009, 324005},
        {"header only", 5, SIZE_MAX},
        {"short header", 3, SIZE_MAX},
        {"short block", 5 + 1000, SIZE_MAX},
        {"no check sum", 5 + 324000, SIZE_MAX},
        {"empty file", 0, SIZE_MAX},
    };
    hall_of_fame = hall.get();
    for (const auto& c : cases) {
        std::vector<uint8_t> bad(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(c.length));
        if (c.flipped != SIZE_MAX) bad[c.flipped] ^= 0x01;
        TempFolder other;
        const std::string other_file = other.file("other.bin");
        put_file(other_file, bad);
        EXPECT_EQ(check_hall_of_fame_file(other_file.c_str()), 2) << c.fault;
        HALL_OF_FAME empty_one(other.path());  // no file of its own: an empty hall of fame
        testing::internal::CaptureStderr();
        EXPECT_EQ(empty_one.read_other_file(other_file.c_str(), 0), 0) << c.fault;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("hall_of_fame"), std::string::npos) << c.fault;
        HALL_OF_FAME_ENTRY e;
        empty_one.get_entry(0, 0, &e);
        EXPECT_EQ(e.points, 0u) << c.fault;

        // As the program's own file.
        put_file(path(HALL_OF_FAME_FILE), bad);
        testing::internal::CaptureStderr();
        HALL_OF_FAME fresh(folder.path());
        testing::internal::GetCapturedStderr();
        fresh.get_entry(0, 0, &e);
        EXPECT_EQ(e.points, 0u) << c.fault;
        EXPECT_EQ(file_bytes(path(HALL_OF_FAME_DAMAGED)), bad) << c.fault;
        EXPECT_EQ(file_bytes(path(HALL_OF_FAME_BACKUP)), backup) << c.fault;
        EXPECT_EQ(fresh.load(), 1) << c.fault;
        EXPECT_EQ(file_bytes(path(HALL_OF_FAME_BACKUP)), backup) << c.fault;
        // A file damaged while the program runs is kept aside by the next save too.
        std::remove(path(HALL_OF_FAME_DAMAGED).c_str());
        put_file(path(HALL_OF_FAME_FILE), bad);
        EXPECT_EQ(fresh.save(), 1) << c.fault;
        EXPECT_EQ(file_bytes(path(HALL_OF_FAME_DAMAGED)), bad) << c.fault;
        EXPECT_EQ(file_bytes(path(HALL_OF_FAME_BACKUP)), backup) << c.fault;
        EXPECT_EQ(file_bytes(path(HALL_OF_FAME_FILE)).size(), 324009u) << c.fault;
    }
    hall_of_fame = nullptr;
}

TEST_F(HallOfFame, ScoresEnterByTheRankingRules) {
    fake_now = 2000;
    EXPECT_EQ(hall->add_entry(5, human(0), 300), 1);
    // Same manager, game and game day: refused; another day or game enters.
    EXPECT_EQ(hall->add_entry(5, human(0), 400), 0);
    current_date = DATE::from_day_of_year(11, 2001);
    fake_now = 1000;
    EXPECT_EQ(hall->add_entry(5, human(0), 300), 1);
    unique_game_id = 8;
    EXPECT_EQ(hall->add_entry(5, human(0), 100), 1);
    EXPECT_EQ(hall->add_entry(5, human(1), 0), 0);
    // Equal points: the older time stamp first.
    HALL_OF_FAME_ENTRY first, second;
    hall->get_entry(5, 0, &first);
    hall->get_entry(5, 1, &second);
    EXPECT_EQ(first.points, 300u);
    EXPECT_EQ(first.time_stamp, 1000);
    EXPECT_EQ(second.time_stamp, 2000);
    EXPECT_EQ(points(5, 2), 100u);
    // A full category takes only more than its 100th score.
    for (int i = 0; i < 100; ++i) {
        unique_game_id = 100 + i;
        hall->add_entry(6, human(i % 16), 1000 + i);
    }
    EXPECT_EQ(points(6, 99), 1000u);
    unique_game_id = 500;
    EXPECT_EQ(hall->add_entry(6, human(0), 1000), 0);
    EXPECT_EQ(hall->add_entry(6, human(0), 1001), 1);
    EXPECT_EQ(points(6, 99), 1001u);
}

TEST_F(HallOfFame, EntriesNameTheManagerWithClubAndSide) {
    char name[256];
    database.get_staff_name(human(0), name, sizeof name, 1);
    const struct {
        qx3_club* club;
        qx3_club* side;
        const char* text;
    } cases[] = {{db->club(0), db->senior_side(0), "Reds/Land"},
                 {db->club(0), nullptr, "Reds"},
                 {nullptr, db->senior_side(0), "Land"},
                 {nullptr, nullptr, "No Club/Nation"}};
    int day = 20;
    for (const auto& c : cases) {
        human(0)->club_contracted = c.club;
        human(0)->nation_contracted = c.side;
        current_date = DATE::from_day_of_year(static_cast<int16_t>(day++), 2001);
        ASSERT_EQ(hall->add_entry(9, human(0), 1000 - day), 1);
        bool found = false;
        for (int p = 0; p < 4; ++p) {
            HALL_OF_FAME_ENTRY e;
            hall->get_entry(9, p, &e);
            found = found || (e.points == static_cast<uint32_t>(1000 - day) && std::string(e.club_and_nation) == c.text);
            if (e.points == static_cast<uint32_t>(1000 - day)) EXPECT_STREQ(e.name, name);
        }
        EXPECT_TRUE(found) << c.text;
    }
}

TEST_F(HallOfFame, OnlyHumanManagersAndKnownNationsAreOffered) {
    EXPECT_EQ(hall->add_year_entry(db->staff(0), 100), 0);  // not a human-manager slot
    EXPECT_EQ(hall->add_year_entry(human(15), 100), 1);
    EXPECT_EQ(points(0, 0), 100u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(hall->add_year_entry(nullptr, 100), 0);
    EXPECT_EQ(hall->add_league_entry(human(0), 5, 100), 0);  // outside the nations table
    EXPECT_EQ(hall->add_league_entry(human(0), 0, 100), 0);  // a nation of no category
    HALL_OF_FAME_ENTRY e;
    EXPECT_EQ(hall->get_entry(27, 0, &e), 0);
    EXPECT_EQ(hall->get_entry(0, 100, &e), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("hall_of_fame"), std::string::npos);
    well_known::SWEDEN = 0;
    EXPECT_EQ(get_hall_of_fame_nation_category(0), 23);
    EXPECT_EQ(hall->add_league_entry(human(0), 0, 100), 1);
    EXPECT_EQ(points(23, 0), 100u);
    well_known::SWEDEN = -1;
}

TEST_F(HallOfFame, MergingAFileAddsOnlyWhatItLacks) {
    hall->add_entry(1, human(0), 700);
    hall->add_entry(2, human(1), 600);
    ASSERT_EQ(hall->save(), 1);
    EXPECT_EQ(check_hall_of_fame_file(path(HALL_OF_FAME_FILE).c_str()), 2);  // no hall of fame of the program
    hall_of_fame = hall.get();
    EXPECT_EQ(check_hall_of_fame_file(path(HALL_OF_FAME_FILE).c_str()), 1);
    EXPECT_EQ(check_hall_of_fame_file(path("none.bin").c_str()), 2);
    // Into itself: nothing new.
    ASSERT_EQ(hall->read_other_file(path(HALL_OF_FAME_FILE).c_str(), 0), 1);
    EXPECT_EQ(points(1, 1), 0u);
    EXPECT_EQ(points(2, 1), 0u);
    // Into an empty one: every entry.
    const std::string other = path("other.bin");
    std::rename(path(HALL_OF_FAME_FILE).c_str(), other.c_str());
    std::remove(path(HALL_OF_FAME_BACKUP).c_str());
    testing::internal::CaptureStderr();
    HALL_OF_FAME empty(folder.path());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(empty.read_other_file(other.c_str(), 0), 1);
    HALL_OF_FAME_ENTRY e;
    empty.get_entry(1, 0, &e);
    EXPECT_EQ(e.points, 700u);
    // An unterminated name is cut when merged.
    HALL_OF_FAME_ENTRY odd = entry("x", 50, 5);
    std::memset(odd.name, 'n', sizeof odd.name);
    std::memset(odd.club_and_nation, 'c', sizeof odd.club_and_nation);
    EXPECT_EQ(empty.merge_entry(4, &odd), 1);
    empty.get_entry(4, 0, &e);
    EXPECT_EQ(std::strlen(e.name), 49u);
    EXPECT_EQ(std::strlen(e.club_and_nation), 49u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(empty.read_other_file(path("none.bin").c_str(), 0), 0);
    EXPECT_EQ(empty.merge_entry(27, &odd), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("hall_of_fame"), std::string::npos);
    hall_of_fame = nullptr;
}

TEST_F(HallOfFame, TextExportListsOnlyFilledEntries) {
    fake_now = 978350400;  // 1 January 2001, noon UTC
    hall->add_entry(0, human(0), 250);
    ASSERT_EQ(hall->export_text(path("hof.txt").c_str()), 1);
    const std::vector<uint8_t> raw = file_bytes(path("hof.txt"));
    const std::string text(raw.begin(), raw.end());
    EXPECT_EQ(text.rfind("Hall of Fame\n\nJanuary - December\n\n1st,", 0), 0u) << text;
    char name[256];
    database.get_staff_name(human(0), name, sizeof name, 1);
    EXPECT_NE(text.find(std::string(",") + name + ",No Club/Nation,"), std::string::npos);
    EXPECT_NE(text.find(",250\n\nArgentinian League\n\n\nAustralian League\n\n\n"), std::string::npos);
    EXPECT_NE(text.find("1st,Alan Hart,No Club/Nation,Mon 1st Jan 2001,250\n"), std::string::npos) << text.substr(0, 120);
    EXPECT_EQ(text.substr(text.size() - 15), "Welsh League\n\n\n");
}

TEST_F(HallOfFame, CategoryTextsAndTheirOrder) {
    char text[60];
    EXPECT_EQ(get_hall_of_fame_category_title(13, text, sizeof text, 1), 1);
    EXPECT_STREQ(text, "Republic Of Ireland");
    EXPECT_EQ(get_hall_of_fame_category_title(12, text, sizeof text, 0), 1);
    EXPECT_STREQ(text, "Dutch League");
    testing::internal::CaptureStderr();
    EXPECT_EQ(get_hall_of_fame_category_title(27, text, sizeof text, 0), 0);
    EXPECT_EQ(get_hall_of_fame_category_title(0, text, 49, 0), 0);
    testing::internal::GetCapturedStderr();
    const int32_t* by_title = sort_hall_of_fame_categories(0);
    EXPECT_EQ(by_title[0], 0);
    EXPECT_EQ(by_title[1], 1);   // Argentinian
    EXPECT_EQ(by_title[6], 6);   // Danish
    EXPECT_EQ(by_title[7], 12);  // Dutch
    EXPECT_EQ(by_title[26], 26); // Welsh
    const int32_t* by_menu = sort_hall_of_fame_categories(1);
    EXPECT_EQ(by_menu[12], 12);  // Holland after Greece
    EXPECT_EQ(by_menu[26], 26);
}

namespace {

class HallOfFameScreen : public HallOfFame {
protected:
    std::unique_ptr<SCREEN_MANAGER> manager;
    void SetUp() override {
        HallOfFame::SetUp();
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        hall_of_fame = hall.get();
        open_hall_of_fame_screen();
    }
    void TearDown() override {
        hall_of_fame = nullptr;
        game_started = 0;
        manager.reset();
        HallOfFame::TearDown();
    }
    DISPLAY& shown() { return *manager->current_display(); }
    void build() {
        shown().reset(1);
        manager->current_screen()->build();
    }
    // The screen's answer when the closed browser's screen uncovers it.
    int32_t reentered_answer() {
        manager->reentered = 1;
        const int32_t r = handle_hall_of_fame_screen(-1);
        manager->reentered = 0;
        return r;
    }
    std::vector<int16_t> with_text(const std::string& t) {
        std::vector<int16_t> out;
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].given_text() == t) out.push_back(i);
        return out;
    }
};

} // namespace

TEST_F(HallOfFameScreen, AnEmptyCategoryShowsTwentyRows) {
    build();
    EXPECT_EQ(with_text("------").size(), 20u);
    EXPECT_EQ(with_text("Hall of Fame").size(), 1u);
    EXPECT_EQ(with_text("January - December").size(), 1u);
    // The current category is ticked and has no command; the others choose theirs.
    const std::vector<int16_t> current = with_text(" Jan - Dec");
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(shown().items[current[0]].command_id, 0);
    const std::vector<int16_t> wales = with_text(" Wales");
    ASSERT_EQ(wales.size(), 1u);
    EXPECT_EQ(shown().items[wales[0]].command_id, 46);
    EXPECT_EQ(handle_hall_of_fame_screen(wales[0]), ANSWER_REBUILD);
    EXPECT_EQ(manager->get_parameter(0), 26);
    build();
    EXPECT_EQ(with_text("Welsh League").size(), 1u);
}

TEST_F(HallOfFameScreen, FilledRowsGoPastTwentyAndMergeWaitsForNoGame) {
    for (int i = 0; i < 25; ++i) {
        unique_game_id = 1000 + i;
        hall->add_entry(0, human(0), 100 + i);
    }
    build();
    EXPECT_EQ(with_text("124").size(), 1u);
    EXPECT_EQ(with_text("100").size(), 1u);
    EXPECT_EQ(with_text("------").size(), 0u);
    const std::vector<int16_t> merge = with_text("Merge In");
    ASSERT_EQ(merge.size(), 1u);
    EXPECT_EQ(shown().items[merge[0]].command_id, 48);
    game_started = 1;
    build();
    const std::vector<int16_t> off = with_text("Merge In");
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(shown().items[off[0]].command_id, 0);
}

TEST_F(HallOfFameScreen, TheBrowsersChoiceIsExportedOrMergedOnReentry) {
    hall->add_entry(0, human(0), 321);
    const std::string target = path("export.txt");
    message_screen_state = 40;
    message_screen_answer = reinterpret_cast<intptr_t>(strdup(target.c_str()));
    EXPECT_EQ(reentered_answer(), 0);
    EXPECT_EQ(message_screen_state, 0);
    EXPECT_EQ(message_screen_answer, 0);
    const std::vector<uint8_t> raw = file_bytes(target);
    EXPECT_NE(std::string(raw.begin(), raw.end()).find(",321\n"), std::string::npos);
}

TEST_F(HallOfFameScreen, AMergeChosenInTheBrowserIsMergedAndSavedEvenWhenItFails) {
    // Another PC's file with one score.
    TempFolder other;
    {
        HALL_OF_FAME theirs(other.path());
        unique_game_id = 90;
        ASSERT_EQ(theirs.add_entry(7, human(2), 4321), 1);
        ASSERT_EQ(theirs.save(), 1);
    }
    const std::string theirs_file = other.file(HALL_OF_FAME_FILE);
    std::remove(path(HALL_OF_FAME_FILE).c_str());
    message_screen_state = 41;
    message_screen_answer = reinterpret_cast<intptr_t>(strdup(theirs_file.c_str()));
    EXPECT_EQ(reentered_answer(), 0);
    EXPECT_EQ(message_screen_state, 0);
    EXPECT_EQ(message_screen_answer, 0);
    EXPECT_EQ(points(7, 0), 4321u);
    {
        HALL_OF_FAME saved(folder.path());
        HALL_OF_FAME_ENTRY e;
        saved.get_entry(7, 0, &e);
        EXPECT_EQ(e.points, 4321u);
    }
    // A file that cannot be merged: reported, and the hall of fame still saved.
    std::remove(path(HALL_OF_FAME_FILE).c_str());
    message_screen_state = 41;
    message_screen_answer = reinterpret_cast<intptr_t>(strdup(path("missing.bin").c_str()));
    testing::internal::CaptureStderr();
    EXPECT_EQ(reentered_answer(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("hall_of_fame"), std::string::npos);
    EXPECT_EQ(file_bytes(path(HALL_OF_FAME_FILE)).size(), 324009u);
}

TEST_F(HallOfFameScreen, TheBrowsersOpenInTheConfigurationsFolder) {
    EXPECT_STREQ(hall_of_fame_user_folder(), "");
    GAME_CONFIG config;
    std::snprintf(config.saved_games_folder, sizeof config.saved_games_folder, "%s", folder.path().c_str());
    game_config = &config;
    EXPECT_EQ(std::string(hall_of_fame_user_folder()), folder.path());
    game_config = nullptr;
}
