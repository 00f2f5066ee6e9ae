// The weather: reading "weather.cfg", the bands of a match's weather, the
// temperature, the called-off codes, the pitch, the texts and the news.
#include "weather.h"

#include "accessor_fixture.h"
#include "fixture.h"
#include "comp_text.h"
#include "game_state.h"
#include "key_nation.h"
#include "news.h"
#include "utils.h"
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* kSeason = ": 0, W10, W20, W30, W40, W50, P10, P20, P30, P40, P50, H10, H20, H30, H40, H50, H60, H70\n";

std::string region_text(int id, const char* name) {
    std::string s = std::to_string(id) + " " + name + "\n";
    for (const char* season : {"SPRING", "SUMMER", "AUTUMN", "WINTER"}) s += std::string(season) + kSeason;
    return s;
}

TEST(WeatherConfig, ReadsRegionsAndSeasonsAsWritten) {
    TinyDb db(1, 2, 1);
    TempFolder dir;
    const std::string text = "# Written by the editor\n2\n\n" + region_text(7, "MaritimeCoastalRegionWithLongName") +
                             "\n" + region_text(9, "Dry");
    WEATHER w(false);
    int line = 0;
    ASSERT_EQ(w.load_config(dir.write("weather.cfg", text).c_str(), &line), 1);
    ASSERT_EQ(w.region_count, 2);
    EXPECT_EQ(w.regions[0].id, 7);
    EXPECT_STREQ(w.regions[0].name, "MaritimeCoastalRegionWith");  // the first 25 characters
    EXPECT_EQ(w.regions[1].id, 9);
    const WEATHER_SEASON& s = w.regions[1].seasons[3];
    EXPECT_EQ(s.start_day, 0);
    EXPECT_EQ(s.wind[0], 10);
    EXPECT_EQ(s.wind[4], 50);
    EXPECT_EQ(s.precipitation[4], 50);
    EXPECT_EQ(s.heat[6], 70);
    EXPECT_EQ(w.city_states.size(), 0u);  // the tiny database has no cities
}

TEST(WeatherConfig, TheShippedFileReadsWhole) {
    TinyDb db(1, 2, 1);
    WEATHER w(false);
    int line = 0;
    ASSERT_EQ(w.load_config((std::string(QX_BUILD_DIR) + "/install/data/weather.cfg").c_str(), &line), 1) << line;
    EXPECT_EQ(w.region_count, 10);
}

TEST(WeatherConfig, FailuresGiveTheirLines) {
    TinyDb db(1, 2, 1);
    TempFolder dir;
    struct {
        const char* name;
        std::string text;
        int result, line, regions;
    } cases[] = {
        {"empty", "# only a comment\n", 0, 111, 0},
        {"not a number", "many\n", 0, 117, 0},
        {"damaged count", "2000000000\n", 0, 126, 0},
        {"first region bad", "1\n0 Maritime\nSPRING: 79, W30\n", 0, 146, 0},
        {"second region bad", "2\n" + region_text(0, "A") + "1 B\nSPRING: 79, W30\n", 1, 0, 1},
        // A blank before the comma, or a wrong letter, fails the line.
        {"blank before comma",
         "2\n" + region_text(0, "A") + "1 B\nSPRING: 79 , W1, W2, W3, W4, W5, P1, P2, P3, P4, P5, H1, H2, H3, H4, "
                                        "H5, H6, H7\n",
         1, 0, 1},
        {"wrong letter",
         "2\n" + region_text(0, "A") + "1 B\nSPRING: 79, W1, W2, W3, W4, W5, P1, P2, P3, P4, H5, H1, H2, H3, H4, "
                                        "H5, H6, H7\n",
         1, 0, 1},
    };
    for (const auto& c : cases) {
        WEATHER w(false);
        int line = 0;
        EXPECT_EQ(w.load_config(dir.write("weather.cfg", c.text).c_str(), &line), c.result) << c.name;
        EXPECT_EQ(line, c.line) << c.name;
        EXPECT_EQ(w.region_count, c.regions) << c.name;
    }
    WEATHER w(false);
    int line = 0;
    EXPECT_EQ(w.load_config(dir.file("missing.cfg").c_str(), &line), 0);
    EXPECT_EQ(line, 104);
}

// One nation with a capital, two cities, a stadium and a club in a
// division; the weather holds one region whose thresholds the tests set.
class WeatherTest : public ::testing::Test {
protected:
    TinyDb db{1, 2, 1};
    WEATHER w{false};
    qx3_club_comp division, cup;
    FIXTURE f;
    uint8_t out[4] = {};

    void SetUp() override {
        DATABASE& d = database;
        d.city_store.allocate(2);
        d.cities = d.city_store.records.get();
        d.city_count = 2;
        d.stadium_store.allocate(1);
        d.stadiums = d.stadium_store.records.get();
        d.stadium_count = 1;
        for (int i = 0; i < 2; ++i) {
            d.cities[i].id = i;
            d.cities[i].nation = d.nations;
        }
        d.nations[0].capital_city = d.cities + 1;
        d.stadiums[0].city = d.cities;
        d.stadiums[0].capacity = 4000;
        division.id = 0;
        cup.id = 1;
        qx3_club* home = db.club(0);
        home->stadium = d.stadiums;
        home->division = &division;
        home->nation = d.nations;
        home->professional_status = 3;
        f.stadium = d.stadiums;
        f.home = home;
        f.away = db.club(1);
        f.comp = &division;
        f.comp_id = 0;
        f.home_id = 0;
        f.away_id = 1;
        f.day = 100;
        f.time_slot = 1;
        WEATHER_REGION r;
        for (int i = 0; i < 4; ++i) {
            WEATHER_SEASON& s = r.seasons[i];
            s.start_day = static_cast<int16_t>(50 + 100 * i);
            for (int k = 0; k < 5; ++k) s.wind[k] = s.precipitation[k] = static_cast<int8_t>(10 * (k + 1));
            for (int k = 0; k < 7; ++k) s.heat[k] = static_cast<int8_t>(10 * (k + 1));
        }
        w.regions.assign(1, r);
        w.region_count = 1;
        w.city_states.assign(2, {});
        current_date = DATE::from_day_of_year(100, 2001);
        for (KEY_NATION& k : key_nation_table) k.base_year = 0;
    }
    // The venue city's state.
    void state(int wind, int rain, int heat, int snow = 0) {
        w.city_states[0] = {static_cast<uint8_t>(wind), static_cast<uint8_t>(rain), static_cast<uint8_t>(heat),
                            static_cast<uint8_t>(snow)};
    }
    int temperature() const { return static_cast<int8_t>(out[MATCH_WEATHER_TEMPERATURE]); }
};

TEST_F(WeatherTest, BandsOfTheVenueCity) {
    struct {
        int wind, rain, heat;
        uint8_t expected_wind, expected_rain;
        int kind;
    } cases[] = {
        {0, 0, 0, 0, 0, 1},      // below the first thresholds
        {15, 15, 15, 1, 1, 0},   // second bands
        {35, 35, 35, 3, 3, 3},   // fourth bands
        {45, 45, 45, 4, 5, 4},   // the fifth precipitation band is a downpour (no kind 4)
        {50, 50, 70, 0, 0, 3},   // at W5, P5 and H7 the values wrap
        {99, 99, 65, 0, 0, 6},
    };
    for (const auto& c : cases) {
        state(c.wind, c.rain, c.heat);
        w.set_match_weather(out, &f);
        EXPECT_EQ(out[MATCH_WEATHER_WIND], c.expected_wind) << c.wind;
        EXPECT_EQ(out[MATCH_WEATHER_PRECIPITATION], c.expected_rain) << c.rain;
        EXPECT_EQ(temperature(), w.get_temperature(c.kind, &f)) << c.heat;
    }
}

TEST_F(WeatherTest, TheSeasonOfTheMatchDay) {
    // Only season 1 (from day 150) has a low first wind threshold.
    for (WEATHER_SEASON& s : w.regions[0].seasons) s.wind[0] = 10;
    w.regions[0].seasons[1].wind[0] = 0;
    state(5, 0, 30);
    struct {
        int day;
        bool season_1;
    } cases[] = {{10, false}, {49, false}, {149, false}, {150, true}, {249, true}, {250, false}, {360, false}};
    for (const auto& c : cases) {
        f.day = static_cast<uint16_t>(c.day);
        w.set_match_weather(out, &f);
        EXPECT_EQ(out[MATCH_WEATHER_WIND] != 0, c.season_1) << c.day;
    }
    // Before the first season's start day the winter (season 3) holds.
    w.regions[0].seasons[3].wind[0] = 0;
    f.day = 10;
    w.set_match_weather(out, &f);
    EXPECT_EQ(out[MATCH_WEATHER_WIND], 1);
}

TEST_F(WeatherTest, TheRegionFallsBackToTheCapitalsThenTheFirst) {
    WEATHER_REGION windy = w.regions[0];
    for (WEATHER_SEASON& s : windy.seasons) s.wind[0] = 100;
    w.regions.push_back(windy);
    w.region_count = 2;
    state(15, 0, 30);  // wind 1 in the first region, 0 in the windy one
    database.cities[0].weather = 7;  // past the regions
    database.cities[1].weather = 1;  // the capital's region
    w.set_match_weather(out, &f);
    EXPECT_EQ(out[MATCH_WEATHER_WIND], 0);
    database.cities[1].weather = -1;
    w.set_match_weather(out, &f);
    EXPECT_EQ(out[MATCH_WEATHER_WIND], 1);
    database.cities[0].weather = 1;  // the city's own region
    w.set_match_weather(out, &f);
    EXPECT_EQ(out[MATCH_WEATHER_WIND], 0);
    // Without regions nothing is written.
    w.region_count = 0;
    out[0] = 77;
    w.set_match_weather(out, &f);
    EXPECT_EQ(out[0], 77);
}

TEST_F(WeatherTest, AShortFileKeepsTheRegionsReadAndCitiesPastThemUseTheFirst) {
    // Three regions declared, two in the file: the second has a first wind
    // threshold of 100, so a wind value of 15 is wind 1 only in the first.
    std::string windy = "1 Windy\n";
    for (const char* season : {"SPRING", "SUMMER", "AUTUMN", "WINTER"})
        windy += std::string(season) +
                 ": 0, W100, W110, W120, W120, W120, P10, P20, P30, P40, P50, H10, H20, H30, H40, H50, H60, H70\n";
    TempFolder dir;
    const std::string path = dir.write("weather.cfg", "3\n" + region_text(0, "Calm") + windy);
    struct {
        int32_t venue_region, capital_region;
        bool reported;
        int wind;
    } cases[] = {
        {1, 1, false, 0},   // the city's own region
        {2, 1, true, 0},    // past the regions read: the capital's region
        {2, 2, true, 1},    // neither read: the first region
        {-1, 7, true, 1},
        {0, 0, false, 1},
    };
    for (const auto& c : cases) {
        database.cities[0].weather = c.venue_region;
        database.cities[1].weather = c.capital_region;
        int line = 0;
        testing::internal::CaptureStderr();
        ASSERT_EQ(w.load_config(path.c_str(), &line), 1) << line;
        const std::string reports = testing::internal::GetCapturedStderr();
        EXPECT_EQ(w.region_count, 2);
        EXPECT_EQ(w.regions.size(), 2u);
        // The damaged file is reported once, however many cities it leaves
        // without a region.
        const size_t first = reports.find("weather. 150");
        EXPECT_EQ(first != std::string::npos, c.reported) << reports;
        if (first != std::string::npos) EXPECT_EQ(reports.find("weather. 150", first + 1), std::string::npos);
        state(15, 0, 30);
        w.set_match_weather(out, &f);
        EXPECT_EQ(out[MATCH_WEATHER_WIND], c.wind) << c.venue_region << " " << c.capital_region;
    }
}

TEST_F(WeatherTest, TemperatureByKindDayAndSlot) {
    f.day = 10;
    EXPECT_EQ(w.get_temperature(0, &f), 10 % 6 + 1);  // kind 0 spans 1..6 through the year
    EXPECT_EQ(w.get_temperature(1, &f), 10 % 6 - 5);
    EXPECT_EQ(w.get_temperature(3, &f), 30 % 8 + 14);
    EXPECT_EQ(w.get_temperature(6, &f), 60 % 6 + 35);
    EXPECT_EQ(w.get_temperature(9, &f), -100);
    int low = 100, high = -100;
    for (int day = 0; day < 366; ++day) {
        f.day = static_cast<uint16_t>(day);
        low = std::min(low, w.get_temperature(0, &f));
        high = std::max(high, w.get_temperature(0, &f));
    }
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 6);
    f.time_slot = 2;
    for (int day = 0; day < 366; ++day) {
        f.day = static_cast<uint16_t>(day);
        const int warm = w.get_temperature(4, &f), mild = w.get_temperature(0, &f);
        EXPECT_GE(warm, 17);
        EXPECT_LE(warm, 22);
        EXPECT_GE(mild, -1);
        EXPECT_LE(mild, 4);
    }
}

TEST_F(WeatherTest, PrecipitationTurnsBelowFreezing) {
    // A temperature value below H1 gives kind 1: on day 61, 61 mod 6 - 5 = -4
    // degrees. Precipitation values 10.. wet, 20.. drizzle, 30.. shower,
    // 40.. downpour.
    f.day = 61;
    struct {
        int rain, snow;
        uint8_t expected;
    } cases[] = {
        {12, 0, PRECIPITATION_SLEET},       {22, 0, PRECIPITATION_SLEET},
        {32, 1, PRECIPITATION_HAIL},        {32, 2, PRECIPITATION_LIGHT_SNOW},
        {42, 0, PRECIPITATION_LIGHT_SNOW},  {42, 1, PRECIPITATION_HAIL},
        {42, 2, PRECIPITATION_HEAVY_SNOW},
    };
    for (const auto& c : cases) {
        state(0, c.rain, 5, c.snow);
        w.set_match_weather(out, &f);
        ASSERT_EQ(temperature(), -4);
        EXPECT_EQ(out[MATCH_WEATHER_PRECIPITATION], c.expected) << c.rain << " " << c.snow;
        EXPECT_EQ(out[MATCH_WEATHER_SNOW], c.snow);
    }
    // At exactly 0 degrees (kind 1 on day 11: 11 mod 6 - 5) rain stays rain,
    // and the freezing pitch rule applies to it.
    f.day = 11;
    state(0, 12, 5);
    w.set_match_weather(out, &f);
    ASSERT_EQ(temperature(), 0);
    EXPECT_EQ(out[MATCH_WEATHER_PRECIPITATION], PRECIPITATION_WET);
    EXPECT_EQ(WEATHER::get_pitch_condition(out, &f), PITCH_FROZEN);
}

TEST_F(WeatherTest, CalledOffOnlyWhereTheRulesAllow) {
    // A heavy snowfall in a small amateur ground.
    state(0, 45, 5);
    f.day = 61;  // -4 degrees: the downpour band turns to snow
    for (KEY_NATION& k : key_nation_table) k.base_year = 0;
    auto codes = [&] {
        std::vector<int> seen(32, 0);
        seed_random(5);
        for (int i = 0; i < 400; ++i) ++seen[w.check_fixture_called_off(&f)];
        return seen;
    };
    w.city_states[0].snow_type = 2;  // heavy snow
    std::vector<int> seen = codes();
    EXPECT_EQ(seen[0] + seen[5] + seen[6], 400);
    EXPECT_GT(seen[5], 200);  // 5 unless rnd(4) = 0 at a ground up to 10000
    // A covered ground, a cup tie, no venue: never.
    database.stadiums[0].covered = 1;
    EXPECT_EQ(codes()[0], 400);
    database.stadiums[0].covered = 0;
    f.comp = &cup;
    EXPECT_EQ(codes()[0], 400);
    f.comp = &division;
    f.stadium = nullptr;
    EXPECT_EQ(codes()[0], 400);
    f.stadium = database.stadiums;
    // The end of the home nation's season: change day 200, after day 140.
    const int entry = get_club_key_nation_index(f.home);
    ASSERT_GE(entry, 0);
    key_nation_table[entry].change_day = 200;
    key_nation_table[entry].base_year = 2001;
    current_date = DATE::from_day_of_year(141, 2001);
    EXPECT_EQ(codes()[0], 400);
    current_date = DATE::from_day_of_year(140, 2001);
    EXPECT_LT(codes()[0], 400);
    // A downpour at 1..13 degrees in a ground up to 5000: about 1 in 10.
    key_nation_table[entry].base_year = 0;
    f.day = 100;  // kind 0: 100 mod 6 + 1 = 5 degrees
    state(0, 45, 15);
    ASSERT_EQ(w.get_temperature(0, &f), 5);
    seen = codes();
    EXPECT_EQ(seen[0] + seen[9], 400);
    EXPECT_GT(seen[9], 15);
    EXPECT_LT(seen[9], 80);
    // Under-soil heating keeps the water off.
    database.stadiums[0].under_soil_heating = 1;
    EXPECT_EQ(codes()[0], 400);
}

TEST_F(WeatherTest, FloodlightsFailOnlyInTheEvening) {
    state(0, 0, 30);
    f.time_slot = 2;
    seed_random(1);
    int failures = 0;
    for (int i = 0; i < 20000; ++i) failures += w.check_fixture_called_off(&f) == 18;
    EXPECT_GT(failures, 0);  // 1 in 5000 without a finance record
    EXPECT_LT(failures, 20);
    f.time_slot = 1;
    failures = 0;
    for (int i = 0; i < 20000; ++i) failures += w.check_fixture_called_off(&f) == 18;
    EXPECT_EQ(failures, 0);
}

TEST_F(WeatherTest, PitchConditionRules) {
    struct {
        uint8_t rain;
        int degrees, capacity, heating;
        uint8_t expected;
    } cases[] = {
        {PRECIPITATION_DOWNPOUR, 10, 17500, 0, PITCH_WATERLOGGED},
        {PRECIPITATION_DOWNPOUR, 10, 17501, 0, PITCH_MUDDY},
        {PRECIPITATION_DOWNPOUR, 10, 27500, 1, PITCH_MUDDY},
        {PRECIPITATION_DOWNPOUR, 10, 27501, 1, PITCH_DAMP},
        {PRECIPITATION_WET, 28, 1000, 0, PITCH_DAMP},
        {PRECIPITATION_WET, 0, 12500, 0, PITCH_FROZEN},
        {PRECIPITATION_LIGHT_SNOW, -3, 20000, 0, PITCH_MUDDY},
        {PRECIPITATION_LIGHT_SNOW, -3, 45001, 0, PITCH_DAMP},
        {PRECIPITATION_LIGHT_SNOW, -3, 1000, 1, PITCH_DAMP},
        {PRECIPITATION_HEAVY_SNOW, -3, 20000, 0, PITCH_SNOWY},
        {PRECIPITATION_HEAVY_SNOW, -3, 20001, 0, PITCH_MUDDY},
        {PRECIPITATION_HEAVY_SNOW, -3, 30001, 1, PITCH_DAMP},
        {PRECIPITATION_HEAVY_SNOW, -3, 30000, 1, PITCH_MUDDY},
        {PRECIPITATION_DRY, 29, 35000, 0, PITCH_HARD},
        {PRECIPITATION_DRY, 29, 35001, 0, PITCH_DRY},
        {PRECIPITATION_DRY, 28, 1000, 0, PITCH_NORMAL},
        {PRECIPITATION_HAIL, 5, 1000, 0, PITCH_NORMAL},
    };
    for (const auto& c : cases) {
        database.stadiums[0].capacity = c.capacity;
        database.stadiums[0].under_soil_heating = static_cast<uint8_t>(c.heating);
        const uint8_t weather[4] = {0, c.rain, static_cast<uint8_t>(static_cast<int8_t>(c.degrees)), 0};
        EXPECT_EQ(WEATHER::get_pitch_condition(weather, &f), c.expected) << int(c.rain) << " " << c.capacity;
    }
    // The drizzle rules turn on s = (competition + home + away + day) mod 20.
    const uint8_t drizzle[4] = {0, PRECIPITATION_DRIZZLE, 10, 0};
    database.stadiums[0].under_soil_heating = 0;
    f.day = 2;  // s = 0 + 0 + 1 + 2 = 3
    EXPECT_EQ(WEATHER::get_pitch_condition(drizzle, &f), PITCH_NORMAL);
    f.day = 1;  // s = 2
    EXPECT_EQ(WEATHER::get_pitch_condition(drizzle, &f), PITCH_DAMP);
    database.stadiums[0].covered = 1;
    const uint8_t downpour[4] = {0, PRECIPITATION_DOWNPOUR, 10, 0};
    EXPECT_EQ(WEATHER::get_pitch_condition(downpour, &f), PITCH_NORMAL);
    EXPECT_EQ(WEATHER::get_pitch_condition(downpour, nullptr), PITCH_NORMAL);
}

TEST(WeatherTexts, WeatherAndPitchWords) {
    struct {
        uint8_t weather[4];
        const char* expected;
    } cases[] = {
        {{0, 0, 20, 0}, "Dry, 20\xB0" "C"},
        {{1, 0, 5, 0}, "Breezy, 5\xB0" "C"},
        {{4, 9, static_cast<uint8_t>(-2), 0}, "Gale, Heavy Snow, -2\xB0" "C"},
        {{0, 5, 12, 0}, "Downpour, 12\xB0" "C"},
        {{3, 7, 1, 0}, "Strong Wind, Hail, 1\xB0" "C"},
        {{0, 4, 12, 0}, "Invalid WeatherSeasonPrecipitation: 4, 12\xB0" "C"},
    };
    for (const auto& c : cases) {
        char text[128];
        WEATHER::get_weather_text(text, sizeof text, c.weather);
        EXPECT_STREQ(text, c.expected);
    }
    struct {
        uint8_t condition;
        const char* word;
    } words[] = {{0, "Normal"}, {1, "Muddy"}, {2, "Damp"}, {4, "Dry"}, {8, "Water-logged"},
                 {16, "Frozen"}, {32, "Snowy"}, {64, "Hard"},  {3, "Normal"}};
    for (const auto& c : words) {
        char text[32];
        WEATHER::get_pitch_condition_text(text, sizeof text, c.condition);
        EXPECT_STREQ(text, c.word);
    }
}

TEST_F(WeatherTest, NewsGoesToBothClubsFromTheStartDate) {
    std::vector<std::pair<int32_t, const void*>> seen;
    std::vector<NEWS_ITEM> items;
    news_delivery_observer = [&](const NEWS_ITEM& item, NEWS_DELIVERY, const void* target) {
        seen.emplace_back(item.type, target);
        items.push_back(item);
    };
    game_start_date = DATE::from_day_of_year(120, 2001);
    WEATHER::post_postponed_news(&f, 5);
    EXPECT_TRUE(seen.empty());  // before the game's start
    current_date = game_start_date;
    WEATHER::post_postponed_news(&f, 5);
    WEATHER::post_abandoned_news(&f, 18);
    news_delivery_observer = nullptr;
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], std::make_pair(NEWS_MATCH_POSTPONED, static_cast<const void*>(f.home)));
    EXPECT_EQ(seen[1], std::make_pair(NEWS_MATCH_POSTPONED, static_cast<const void*>(f.away)));
    EXPECT_EQ(seen[2].first, NEWS_MATCH_ABANDONED);
    EXPECT_EQ(items[0].get_argument(0), 0);
    EXPECT_EQ(items[0].get_argument(1), 1);
    EXPECT_EQ(items[0].get_argument(2), 0);
    EXPECT_EQ(items[0].get_argument(3), 5);
}

TEST_F(WeatherTest, NewsTextsByCode) {
    DATABASE& d = database;
    d.club_comp_store.allocate(1);
    d.club_comps = d.club_comp_store.records.get();
    d.club_comp_count = 1;
    TinyDb::set(d.club_comps[0].name, "Premier League");
    TinyDb::set(d.clubs[0].name, "Hartwell United");
    TinyDb::set(d.clubs[0].short_name, "Hartwell");
    TinyDb::set(d.clubs[1].name, "Brookmere Town");
    TinyDb::set(d.clubs[1].short_name, "Brookmere");
    const std::string between = "The Premier League match between Hartwell United and Brookmere Town ";
    struct {
        bool abandoned;
        int code;
        std::string text;
    } cases[] = {
        {false, 5, between + "has been postponed due to bad weather."},
        {false, 9, between + "has been postponed due to a water-logged pitch."},
        {false, 16, between + "has been postponed due to flood-light failure."},
        {true, 18, between + "has been abandoned due to floodlight failure during the match."},
        {true, 6, between + "was abandoned due to excessive snowfall making play untenable."},
        {true, 10, between + "has been abandoned due to a water-logged condition of the pitch."},
        {true, 2, between + "was abandoned and will be replayed at a later date."},
    };
    for (const auto& c : cases) {
        NEWS_ITEM item(c.abandoned ? NEWS_MATCH_ABANDONED : NEWS_MATCH_POSTPONED);
        item.set_argument(0, 0);
        item.set_argument(1, 1);
        item.set_argument(2, 0);
        item.set_argument(3, c.code);
        COMP_TEXT full, headline;
        auto build = c.abandoned ? WEATHER::build_abandoned_news_text : WEATHER::build_postponed_news_text;
        ASSERT_EQ(build(item, 0, &full), 1) << c.code;
        EXPECT_STREQ(full.text, c.text.c_str());
        ASSERT_NE(full.links, nullptr);
        ASSERT_EQ(build(item, 1, &headline), 1);
        EXPECT_STREQ(headline.text, c.abandoned ? "Hartwell vs Brookmere Premier League match abandoned"
                                                : "Hartwell vs Brookmere Premier League match postponed");
    }
}

TEST_F(WeatherTest, DrawsAndDailyDriftStayInTheirBounds) {
    seed_random(3);
    for (int day = 0; day < 200; ++day) {
        w.daily_update();
        for (const CITY_WEATHER_STATE& c : w.city_states) {
            EXPECT_LE(c.wind, 100);
            EXPECT_LE(c.precipitation, 100);
            EXPECT_LE(c.temperature, 99);
            EXPECT_LE(c.snow_type, 2);
        }
    }
}

}  // namespace
