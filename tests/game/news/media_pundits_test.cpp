// The media outlets of "pundit.cfg": fields, keywords, cities named by a
// club, the nation's default, dropped lines, the pick (Sunday papers, the
// first 20 candidates, local kinds), the generic words and the "-media"
// listing; the shipped file read over the full world.
#include "media_pundits.h"
#include "news_world.h"

#include "game_state.h"
#include "startup.h"
#include "utils.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using news_test::NewsWorld;

namespace {

namespace fs = std::filesystem;

class MediaPundits : public NewsWorld {
protected:
    int32_t saved_england = -1;
    DATE saved_date;
    fs::path temp;
    void SetUp() override {
        NewsWorld::SetUp();
        saved_england = well_known::ENGLAND;
        well_known::ENGLAND = 1;
        saved_date = current_date;
        temp = fs::temp_directory_path() / ("qx_pundits_" + std::to_string(::getpid()));
        fs::create_directories(temp);
    }
    void TearDown() override {
        well_known::ENGLAND = saved_england;
        current_date = saved_date;
        fs::remove_all(temp);
        NewsWorld::TearDown();
    }
    MEDIA_PUNDITS read(const std::string& file_text) {
        const fs::path p = temp / "pundit.cfg";
        std::ofstream(p, std::ios::binary) << file_text;
        return MEDIA_PUNDITS(p.string().c_str());
    }
    static std::string listing(const MEDIA_PUNDITS& m, const fs::path& p) {
        EXPECT_EQ(m.write_listing(p.string().c_str()), 1);
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(MediaPundits, LinesBecomeOutletsWithTheirTypesCitiesAndNations) {
    const MEDIA_PUNDITS m = read(
        "# outlets\r\n"
        "\r\n"
        "\"The Courier\" \"NATIONAL_DAILY\" \"Scotland\"\r\n"
        "\"Highbury Echo\" \"LOCAL_DAILY\" \"London\" \"England\"\r\n"
        "\"Bairns Radio\" \"LOCAL_RADIO\" \"Falkirk FC\" \"Scotland\"\n"
        "\"Nowhere Post\" \"LOCAL_DAILY\" \"Atlantis\" \"Scotland\"\n"
        "\"Homeless Times\" \"LOCAL_DAILY\" \"Chelsea\" \"England\"\n"
        "\"  Padded\" \"MAGAZINE\" \"Atlantis\"\n"
        "\"Screen Sport\" \"TV\"\n"
        "\"Web Wire\" \"website\" \"Japan\"\n");
    // Dropped lines (no such city or club, a club without a stadium) take no
    // index; a nation not found, or none, is England; blanks after the
    // opening quote are skipped; keywords are exact.
    ASSERT_EQ(m.local_outlets.size(), 2u);
    ASSERT_EQ(m.national_outlets.size(), 4u);
    EXPECT_EQ(m.outlet_count, 6);
    struct WANT {
        const MEDIA_OUTLET& got;
        int16_t index;
        const char* name;
        uint8_t type;
        int32_t city, nation;
    } wants[] = {
        {m.national_outlets[0], 0, "The Courier", 1, -1, 0},
        {m.local_outlets[0], 1, "Highbury Echo", 2, 2, 1},
        {m.local_outlets[1], 2, "Bairns Radio", 4, 0, 0},
        {m.national_outlets[1], 3, "Padded", 5, -1, 1},
        {m.national_outlets[2], 4, "Screen Sport", 255, -1, 1},
        {m.national_outlets[3], 5, "Web Wire", 255, -1, 2},
    };
    for (const WANT& w : wants) {
        EXPECT_EQ(w.got.index, w.index) << w.name;
        EXPECT_STREQ(w.got.name, w.name);
        EXPECT_EQ(w.got.type, w.type) << w.name;
        EXPECT_EQ(w.got.city, w.city) << w.name;
        EXPECT_EQ(w.got.nation, w.nation) << w.name;
    }
}

TEST_F(MediaPundits, FieldsAndNamesAreCutToTheirRecords) {
    const std::string long_name(150, 'x');
    MEDIA_PUNDITS m = read("\"" + long_name + "\" \"RADIO\" \"Scotland\"\n\"Cut off \"NATIONAL_DAILY\n");
    ASSERT_EQ(m.national_outlets.size(), 2u);
    EXPECT_EQ(std::string(m.national_outlets[0].name), std::string(99, 'x'));
    // The character after a closing quote is the separator: here the
    // keyword's first letter, so the keyword is lost (255) and the nation,
    // missing, is England.
    EXPECT_STREQ(m.national_outlets[1].name, "Cut off ");
    EXPECT_EQ(m.national_outlets[1].type, 255);
    EXPECT_EQ(m.national_outlets[1].nation, 1);
    MEDIA_PUNDITS missing((temp / "none.cfg").string().c_str());
    EXPECT_EQ(missing.outlet_count, 0);
}

TEST_F(MediaPundits, APickChoosesAmongTheFirstTwentyThatFit) {
    std::string file;
    for (int i = 0; i < 25; ++i) file += "\"Daily " + std::to_string(i) + "\" \"NATIONAL_DAILY\" \"England\"\n";
    file += "\"Scots Daily\" \"NATIONAL_DAILY\" \"Scotland\"\n";
    file += "\"Falkirk Sound\" \"LOCAL_RADIO\" \"Falkirk\" \"Scotland\"\n";
    const MEDIA_PUNDITS m = read(file);
    current_date = DATE::from_day_of_year(40, 2000);  // a Thursday
    seed_random(5);
    std::set<int16_t> seen;
    for (int k = 0; k < 400; ++k) seen.insert(m.pick_outlet(nullptr, OUTLET_NATIONAL_DAILY, 1));
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 19);
    EXPECT_EQ(m.pick_outlet(nullptr, OUTLET_NATIONAL_DAILY, 0), 25);
    EXPECT_EQ(m.pick_outlet(nullptr, OUTLET_RADIO, -1), -1);
    // A local paper asked for in a city with only a radio station.
    EXPECT_EQ(m.pick_outlet(&falkirk(), OUTLET_LOCAL_DAILY, -1), 26);
    EXPECT_EQ(m.pick_outlet(&chelsea(), OUTLET_LOCAL_DAILY, -1), -1);
    // On a Sunday a daily becomes a Sunday paper: none here.
    current_date = DATE::from_day_of_year(43, 2000);
    EXPECT_EQ(m.pick_outlet(nullptr, OUTLET_NATIONAL_DAILY, 1), -1);
    char text[100];
    m.format_outlet_type(OUTLET_NATIONAL_DAILY, -1, text, sizeof text);
    EXPECT_STREQ(text, "national newspaper");
    m.format_outlet_type(OUTLET_NATIONAL_DAILY, 3, text, sizeof text);
    EXPECT_STREQ(text, "Daily 3");
    m.format_outlet_type(OUTLET_LOCAL_DAILY, 26, text, sizeof text);
    EXPECT_STREQ(text, "Falkirk Sound");
    // An index of the other list is not found there: the generic word.
    m.format_outlet_type(OUTLET_LOCAL_DAILY, 3, text, sizeof text);
    EXPECT_STREQ(text, "local newspaper");
    struct WORD {
        uint8_t type;
        const char* word;
    } words[] = {{0, "national newspaper"}, {1, "national newspaper"},  {2, "local newspaper"},
                 {3, "radio station"},      {4, "local radio station"}, {5, "football magazine"},
                 {7, "national newspaper"}, {255, "national newspaper"}};
    for (const WORD& w : words) {
        m.format_outlet_type(w.type, -1, text, sizeof text);
        EXPECT_STREQ(text, w.word) << int(w.type);
    }
    m.format_outlet_type(1, -1, nullptr, 10);
}

TEST_F(MediaPundits, TheMediaListingIsWrittenExactly) {
    const MEDIA_PUNDITS m = read(
        "\"The Courier\" \"NATIONAL_DAILY\" \"Scotland\"\n"
        "\"Highbury Echo\" \"LOCAL_DAILY\" \"London\" \"England\"\n"
        "\"Web Wire\" \"WEBSITE\" \"Japan\"\n");
    EXPECT_EQ(listing(m, temp / "media.out"),
              "Start of media pundit list"
              "(Local) Type 2 - 1 : Highbury Echo, City: London, Nation: England\n"
              "(National) Type 1 - 0 : The Courier, City: None, Nation: Scotland\n"
              "(National) Type 0 - 2 : Web Wire, City: None, Nation: Japan\n"
              "End of Media Pundit list");
    // Without England in the database a nation not found is none.
    well_known::ENGLAND = -1;
    const MEDIA_PUNDITS none = read("\"Lost\" \"RADIO\" \"Atlantis\"\n\"Lost Local\" \"LOCAL_RADIO\" \"London\"\n");
    EXPECT_EQ(listing(none, temp / "none.out"),
              "Start of media pundit list"
              "(Local) Type 4 - 1 : Lost Local, City: London, Nation: None\n"
              "(National) Type 3 - 0 : Lost, City: None, Nation: None\n"
              "End of Media Pundit list");
    // The switch writes "media.out" in the current folder.
    const fs::path here = fs::current_path();
    fs::current_path(temp);
    const std::string kept = lower_command_line;
    keep_command_line("qx0001 -media");
    const char* data = std::getenv("QX3_DATA");
    const std::string kept_data = data ? data : "";
    setenv("QX3_DATA", temp.string().c_str(), 1);
    MEDIA_PUNDITS switched;
    EXPECT_EQ(switched.outlet_count, 2);
    keep_command_line(kept.c_str());
    if (data) setenv("QX3_DATA", kept_data.c_str(), 1);
    else unsetenv("QX3_DATA");
    fs::current_path(here);
    EXPECT_TRUE(fs::exists(temp / "media.out"));
}

}  // namespace
