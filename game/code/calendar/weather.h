#pragma once
// The weather of a running game. The world is divided into the regions of
// "weather.cfg" (written by the editor), each with four seasons of
// thresholds; every city keeps a small weather state that drifts day by day.
// A match reads its venue city's state against its region's thresholds for
// the season of the match day: the match weather, the pitch, whether the
// match is postponed or will be abandoned, and the news of both. Nothing of
// it is saved: a loaded game reads the file again and draws new states.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

struct FIXTURE;
struct NEWS_ITEM;
class COMP_TEXT;

// One season of a region: its first day of the year and its thresholds.
struct WEATHER_SEASON {
    int16_t start_day = 0;
    int8_t wind[5] = {};           // W1..W5
    int8_t precipitation[5] = {};  // P1..P5
    int8_t heat[7] = {};           // H1..H7
};

struct WEATHER_REGION {
    int32_t id = 0;  // as read; regions are found by their position
    char name[26] = {};
    WEATHER_SEASON seasons[4];  // spring, summer, autumn, winter
};

// Each value 0..100; snow type 0, 1 or 2.
struct CITY_WEATHER_STATE {
    uint8_t wind = 0;
    uint8_t precipitation = 0;
    uint8_t temperature = 0;
    uint8_t snow_type = 0;
};

// The four bytes of a match's weather.
enum : int { MATCH_WEATHER_WIND, MATCH_WEATHER_PRECIPITATION, MATCH_WEATHER_TEMPERATURE, MATCH_WEATHER_SNOW };

// Precipitation kinds (there is no kind 4).
enum : uint8_t {
    PRECIPITATION_DRY = 0, PRECIPITATION_WET = 1, PRECIPITATION_DRIZZLE = 2, PRECIPITATION_SHOWER = 3,
    PRECIPITATION_DOWNPOUR = 5, PRECIPITATION_SLEET = 6, PRECIPITATION_HAIL = 7, PRECIPITATION_LIGHT_SNOW = 8,
    PRECIPITATION_HEAVY_SNOW = 9
};

// Bits of a called-off code.
enum : uint8_t {
    CALLED_OFF_POSTPONED = 0x01, CALLED_OFF_ABANDONED = 0x02, CALLED_OFF_SNOW = 0x04, CALLED_OFF_WATERLOGGED = 0x08,
    CALLED_OFF_FLOODLIGHTS = 0x10
};

// Pitch conditions, one at a time.
enum : uint8_t {
    PITCH_NORMAL = 0, PITCH_MUDDY = 1, PITCH_DAMP = 2, PITCH_DRY = 4, PITCH_WATERLOGGED = 8, PITCH_FROZEN = 16,
    PITCH_SNOWY = 32, PITCH_HARD = 64
};

constexpr int32_t NEWS_MATCH_POSTPONED = 2;
constexpr int32_t NEWS_MATCH_ABANDONED = 42;

class WEATHER {
public:
    // With read, reads "weather.cfg" of the data folder (its failures end
    // the game); without, holds no regions until load_config.
    explicit WEATHER(bool read = true);

    std::vector<WEATHER_REGION> regions;
    std::vector<CITY_WEATHER_STATE> city_states;  // one per city record
    int32_t region_count = 0;

    // Reads "weather.cfg" and draws the first city states; a failure shows
    // the error box and ends the game.
    void read_config();
    // The same from a path: 1, or 0 with the failure's line number.
    int load_config(const char* path, int* failed_line);
    bool read_region(std::FILE* file, WEATHER_REGION& region);
    bool read_season(std::FILE* file, WEATHER_SEASON& season);

    // The daily drift of every city's state.
    void daily_update();

    // The match weather of a fixture (nothing while there are no regions).
    void set_match_weather(uint8_t out[4], const FIXTURE* fixture);
    int get_temperature(int kind, const FIXTURE* fixture) const;
    static void get_weather_text(char* out, size_t out_size, const uint8_t weather[4]);

    // 0 when the fixture is played normally, else 5, 9, 6 or 18.
    uint8_t check_fixture_called_off(const FIXTURE* fixture);
    static uint8_t get_pitch_condition(const uint8_t weather[4], const FIXTURE* fixture);
    static void get_pitch_condition_text(char* out, size_t out_size, uint8_t condition);

    // News 2 and 42 to the human managers of both clubs (not before the
    // game's start date).
    static void post_postponed_news(const FIXTURE* fixture, uint8_t code);
    static void post_abandoned_news(const FIXTURE* fixture, uint8_t code);
    // Their texts: the full text with links to both clubs, or the headline.
    // 1 when a text was set.
    static int build_postponed_news_text(const NEWS_ITEM& item, int headline, COMP_TEXT* text);
    static int build_abandoned_news_text(const NEWS_ITEM& item, int headline, COMP_TEXT* text);

private:
    void draw_city_states();
    const WEATHER_REGION* find_region(const struct qx3_city* city) const;
};

// The one weather object while a game exists; null otherwise.
extern WEATHER* game_weather;
