#include "weather.h"

#include "Database.h"
#include "comp_records.h"
#include "fixture.h"
#include "comp_text.h"
#include "db_records.h"
#include "errors.h"
#include "finance_manager.h"
#include "game_state.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "news.h"
#include "os.h"
#include "utils.h"

#include <cstdint>
#include <cstring>
#include <new>

WEATHER* game_weather = nullptr;

namespace {

constexpr int32_t LINK_CLUB = 2005;
// More regions than any edited world could hold mark a damaged count.
constexpr long MAX_REGIONS = 10000;

int evening(const FIXTURE* f) { return f && f->time_slot == 2; }

uint8_t bounded_value(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 100 ? 100 : v); }

// The first threshold the value is below gives its index; none: -1.
int band(int value, const int8_t* thresholds, int count) {
    for (int i = 0; i < count; ++i)
        if (value < thresholds[i]) return i;
    return -1;
}

ITEM_DATA club_link(const qx3_club* club) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(club)); }

}  // namespace

WEATHER::WEATHER(bool read) {
    if (read) read_config();
}

void WEATHER::read_config() {
    int line = 0;
    if (!load_config(make_data_path("QX3_DATA", "weather.cfg"), &line)) report_fatal("weather", line);
}

int WEATHER::load_config(const char* path, int* failed_line) {
    auto fail = [&](int line) {
        if (failed_line) *failed_line = line;
        return 0;
    };
    regions.clear();
    city_states.clear();
    region_count = 0;
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return fail(104);
    char line[256];
    if (!read_config_line(file, line, sizeof line)) {
        std::fclose(file);
        return fail(111);
    }
    long count = 0;
    if (std::sscanf(line, "%ld", &count) != 1) {
        std::fclose(file);
        return fail(117);
    }
    if (count < 0 || count > MAX_REGIONS) {
        std::fclose(file);
        return fail(126);
    }
    try {
        regions.assign(static_cast<size_t>(count), WEATHER_REGION{});
    } catch (const std::bad_alloc&) {
        std::fclose(file);
        return fail(126);
    }
    try {
        city_states.assign(static_cast<size_t>(database.city_count > 0 ? database.city_count : 0), {});
    } catch (const std::bad_alloc&) {
        std::fclose(file);
        return fail(134);
    }
    long read = 0;
    for (; read < count; ++read)
        if (!read_region(file, regions[static_cast<size_t>(read)])) break;
    std::fclose(file);
    if (count > 0 && read == 0) return fail(146);
    // Reading stops at the first region that fails; the game keeps only the
    // regions read, so that a city pointing past them falls back to the
    // capital's region or the first one.
    regions.resize(static_cast<size_t>(read));
    region_count = static_cast<int32_t>(read);
    // A city naming a region that was not read falls back at match time;
    // the damaged file is reported once.
    for (int32_t i = 0; i < database.city_count && database.cities; ++i)
        if (database.cities[i].weather < 0 || database.cities[i].weather >= region_count) {
            report_failure("weather", 150);
            break;
        }
    draw_city_states();
    return 1;
}

bool WEATHER::read_region(std::FILE* file, WEATHER_REGION& region) {
    char line[256];
    if (!read_config_line(file, line, sizeof line)) return false;
    long id = 0;
    char name[256];
    if (std::sscanf(line, "%ld %255s", &id, name) != 2) return false;
    region.id = static_cast<int32_t>(id);
    std::memset(region.name, 0, sizeof region.name);
    std::strncpy(region.name, name, sizeof region.name - 1);
    for (WEATHER_SEASON& season : region.seasons)
        if (!read_season(file, season)) return false;
    return true;
}

bool WEATHER::read_season(std::FILE* file, WEATHER_SEASON& season) {
    char line[256];
    if (!read_config_line(file, line, sizeof line)) return false;
    char name[256];
    int v[18];
    const int n = std::sscanf(line,
                              "%255s %d, W%d, W%d, W%d, W%d, W%d, P%d, P%d, P%d, P%d, P%d, H%d, H%d, H%d, H%d, H%d, "
                              "H%d, H%d",
                              name, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
                              &v[11], &v[12], &v[13], &v[14], &v[15], &v[16], &v[17]);
    if (n != 19) return false;
    season.start_day = static_cast<int16_t>(v[0]);
    for (int i = 0; i < 5; ++i) season.wind[i] = static_cast<int8_t>(v[1 + i]);
    for (int i = 0; i < 5; ++i) season.precipitation[i] = static_cast<int8_t>(v[6 + i]);
    for (int i = 0; i < 7; ++i) season.heat[i] = static_cast<int8_t>(v[11 + i]);
    return true;
}

void WEATHER::draw_city_states() {
    auto draw = [] {
        const int a = get_random(100);
        const int b = get_random(100);
        return static_cast<uint8_t>((a + b) * 0.5);
    };
    for (CITY_WEATHER_STATE& c : city_states) {
        c.wind = draw();
        c.precipitation = draw();
        c.temperature = draw();
        c.snow_type = static_cast<uint8_t>(get_random(3));
    }
}

void WEATHER::daily_update() {
    for (CITY_WEATHER_STATE& c : city_states) {
        c.wind = bounded_value(static_cast<int>((c.wind + get_random(100)) * 0.5));
        c.precipitation = bounded_value(static_cast<int>((c.precipitation + get_random(100)) * 0.5));
        c.temperature = bounded_value(static_cast<int>((c.temperature + get_random(100)) * 0.5));
        if (get_random(10) == 0) c.snow_type = static_cast<uint8_t>(get_random(3));
    }
}

const WEATHER_REGION* WEATHER::find_region(const qx3_city* city) const {
    if (regions.empty()) return nullptr;
    auto valid = [&](int32_t i) { return i >= 0 && i < region_count && static_cast<size_t>(i) < regions.size(); };
    if (city) {
        if (valid(city->weather)) return &regions[static_cast<size_t>(city->weather)];
        const qx3_city* capital = city->nation ? city->nation->capital_city : nullptr;
        if (capital && valid(capital->weather)) return &regions[static_cast<size_t>(capital->weather)];
    }
    return &regions[0];
}

void WEATHER::set_match_weather(uint8_t out[4], const FIXTURE* fixture) {
    if (region_count == 0 || !out) return;
    // 1. The venue's city, else the home stadium's, else the home nation's
    // capital.
    const qx3_city* city = nullptr;
    if (fixture) {
        if (fixture->stadium && fixture->stadium->city)
            city = fixture->stadium->city;
        else if (fixture->home && fixture->home->stadium && fixture->home->stadium->city)
            city = fixture->home->stadium->city;
        else if (fixture->home && fixture->home->nation)
            city = fixture->home->nation->capital_city;
    }
    // The city's drifting state (a city outside the database has none).
    const CITY_WEATHER_STATE* state = nullptr;
    if (city && database.cities && city >= database.cities && city < database.cities + database.city_count &&
        static_cast<size_t>(city - database.cities) < city_states.size())
        state = &city_states[static_cast<size_t>(city - database.cities)];
    if (!state) city = nullptr;
    // 2-3. The region and the season of the match day.
    const WEATHER_REGION* region = find_region(city);
    const int d = fixture ? fixture->day : current_date.day;
    const WEATHER_SEASON* s = region->seasons;
    int season;
    if (d < s[0].start_day)
        season = 3;
    else if (d < s[1].start_day)
        season = 0;
    else if (d < s[2].start_day)
        season = 1;
    else if (d >= s[3].start_day)
        season = 3;
    else
        season = 2;
    const WEATHER_SEASON& t = s[season];
    // 4. The three bands.
    int wind = 0, precipitation = 0, kind = 2, snow = 0;
    if (state) {
        static const int wind_of[5] = {0, 1, 2, 3, 4};
        static const int precipitation_of[5] = {0, 1, 2, 3, 5};
        static const int kind_of[7] = {1, 0, 2, 3, 4, 5, 6};
        int b = band(state->wind, t.wind, 5);
        wind = b < 0 ? 0 : wind_of[b];
        b = band(state->precipitation, t.precipitation, 5);
        precipitation = b < 0 ? 0 : precipitation_of[b];
        b = band(state->temperature, t.heat, 7);
        kind = b < 0 ? 3 : kind_of[b];
        snow = state->snow_type;
    }
    // 5-6. The temperature, and precipitation in the cold.
    const int temperature = get_temperature(kind, city ? fixture : nullptr);
    if (temperature < 0) {
        static const uint8_t snow_for_shower[3] = {PRECIPITATION_SLEET, PRECIPITATION_HAIL, PRECIPITATION_LIGHT_SNOW};
        static const uint8_t snow_for_downpour[3] = {PRECIPITATION_LIGHT_SNOW, PRECIPITATION_HAIL,
                                                     PRECIPITATION_HEAVY_SNOW};
        const int type = snow >= 0 && snow <= 2 ? snow : 0;
        if (precipitation == PRECIPITATION_WET)
            precipitation = PRECIPITATION_SLEET;
        else if (precipitation == PRECIPITATION_DRIZZLE || precipitation == PRECIPITATION_SHOWER)
            precipitation = snow_for_shower[type];
        else if (precipitation == PRECIPITATION_DOWNPOUR)
            precipitation = snow_for_downpour[type];
    }
    out[MATCH_WEATHER_WIND] = static_cast<uint8_t>(wind);
    out[MATCH_WEATHER_PRECIPITATION] = static_cast<uint8_t>(precipitation);
    out[MATCH_WEATHER_TEMPERATURE] = static_cast<uint8_t>(static_cast<int8_t>(temperature));
    out[MATCH_WEATHER_SNOW] = static_cast<uint8_t>(snow);
}

int WEATHER::get_temperature(int kind, const FIXTURE* fixture) const {
    // Kind 0 spans 1..6 degrees like the other kinds span theirs, so its day
    // factor is 1 (a factor of 0 would keep it at 1 degree all year).
    const int b = (fixture ? fixture->day : current_date.day) * (kind == 0 ? 1 : kind);
    int t;
    switch (kind) {
        case 0: t = b % 6 + 1; break;
        case 1: t = b % 6 - 5; break;
        case 2: t = b % 7 + 7; break;
        case 3: t = b % 8 + 14; break;
        case 4: t = b % 7 + 22; break;
        case 5: t = b % 6 + 29; break;
        case 6: t = b % 6 + 35; break;
        default: t = -100; break;
    }
    if (evening(fixture)) t = t >= 10 ? static_cast<int>(t * 0.8) : t - 2;
    return t;
}

void WEATHER::get_weather_text(char* out, size_t out_size, const uint8_t weather[4]) {
    if (!out || out_size == 0) return;
    out[0] = 0;
    if (!weather) return;
    char wind[64] = "", rain[64] = "", heat[64] = "";
    static const char* const wind_words[5] = {nullptr, "Breezy", "Gusty", "Strong Wind", "Gale"};
    const uint8_t w = weather[MATCH_WEATHER_WIND];
    if (w >= 1 && w <= 4) lang_sprintf(wind, wind_words[w]);
    const uint8_t p = weather[MATCH_WEATHER_PRECIPITATION];
    switch (p) {
        case 0:
            if (!wind[0]) lang_sprintf(rain, "Dry");
            break;
        case 1: lang_sprintf(rain, "Wet"); break;
        case 2: lang_sprintf(rain, "Drizzle"); break;
        case 3: lang_sprintf(rain, "Shower"); break;
        case 5: lang_sprintf(rain, "Downpour"); break;
        case 6: lang_sprintf(rain, "Sleet"); break;
        case 7: lang_sprintf(rain, "Hail"); break;
        case 8: lang_sprintf(rain, "Light Snow"); break;
        case 9: lang_sprintf(rain, "Heavy Snow"); break;
        default: std::snprintf(rain, sizeof rain, "Invalid WeatherSeasonPrecipitation: %d", p); break;
    }
    lang_sprintf(heat, "<%d - Temperature eg -2 >\xB0" "C",
                 static_cast<int>(static_cast<int8_t>(weather[MATCH_WEATHER_TEMPERATURE])));
    if (wind[0] && rain[0])
        std::snprintf(out, out_size, "%s, %s, %s", wind, rain, heat);
    else
        std::snprintf(out, out_size, "%s, %s", wind[0] ? wind : rain, heat);
}

uint8_t WEATHER::check_fixture_called_off(const FIXTURE* fixture) {
    if (!fixture) return 0;
    const qx3_stadium* venue = fixture->stadium;
    if (!venue || !venue->city || venue->capacity == 0) return 0;
    if (!fixture->comp) return 0;
    const qx3_club* home = fixture->home;
    if (!home || !home->division) return 0;
    if (fixture->comp != home->division) return 0;
    if (venue->covered) return 0;
    // The end of the home nation's season.
    const int entry = get_club_key_nation_index(home);
    if (entry >= 0 && entry <= 33) {
        const int k = key_nation_table[entry].change_day;
        const int y = key_nation_table[entry].base_year;
        const int today = current_date.day;
        if (y == current_date.year && ((k < 61 && today > 340) || (k >= 61 && today > k - 60))) return 0;
    }
    // 1. Floodlights in the evening.
    if (evening(fixture)) {
        const CLUB_FINANCE* finance = finance_manager ? finance_manager->get_club_finance(home) : nullptr;
        int n = 5000;
        if (finance) {
            const int level = finance->get_wealth_level();
            if (level == -2)
                n = 1000;
            else if (level == -1 && finance->trouble_counter > 15)
                n = 2500;
        }
        if (get_random(n) == 0) return 18;
    }
    // 2. The weather.
    uint8_t w[4] = {};
    set_match_weather(w, fixture);
    const int32_t c = venue->capacity;
    const bool pro = home->professional_status == 1;
    const bool heating = venue->under_soil_heating != 0;
    const int t = static_cast<int8_t>(w[MATCH_WEATHER_TEMPERATURE]);
    switch (w[MATCH_WEATHER_PRECIPITATION]) {
        case PRECIPITATION_DOWNPOUR:
            if (t < 1 || t > 13 || heating || c > 20000) return 0;
            if (c > 12500) return get_random(250) == 0 ? 9 : 0;
            if (c > 5000) return get_random(pro ? 150 : 30) == 0 ? 9 : 0;
            return get_random(pro ? 50 : 10) == 0 ? 9 : 0;
        case PRECIPITATION_LIGHT_SNOW:
            if (heating || c > 15000) return 0;
            if (c > 7500 && pro) {
                if (get_random(4) != 0) return 5;
                return get_random(4) == 0 ? 6 : 0;
            }
            if (c > 7500 || pro) {
                if (get_random(30) == 0) return 6;
                return get_random(15) != 0 ? 5 : 0;
            }
            if (get_random(25) != 0) return 5;
            return get_random(3) != 0 ? 6 : 0;
        case PRECIPITATION_HEAVY_SNOW:
            if (w[MATCH_WEATHER_WIND] == 4) {
                if (heating && get_random(10) != 0) return 0;
                if (c > 10000) {
                    if (get_random(20) != 0) return 5;
                    return get_random(10) == 0 ? 6 : 0;
                }
                if (get_random(50) == 0) return 6;
                return get_random(8) != 0 ? 5 : 0;
            }
            if (heating && get_random(20) != 0) return 0;
            if (c > 10000) {
                if (get_random(10) != 0) return 5;
                return get_random(4) == 0 ? 6 : 0;
            }
            if (get_random(50) == 0) return 6;
            return get_random(4) != 0 ? 5 : 0;
        default: return 0;
    }
}

uint8_t WEATHER::get_pitch_condition(const uint8_t weather[4], const FIXTURE* fixture) {
    if (!fixture || !weather) return PITCH_NORMAL;
    const qx3_stadium* venue = fixture->stadium;
    if (!venue || venue->covered) return PITCH_NORMAL;
    const int t = static_cast<int8_t>(weather[MATCH_WEATHER_TEMPERATURE]);
    const int32_t c = venue->capacity;
    const bool heating = venue->under_soil_heating != 0;
    const int64_t sum = static_cast<int64_t>(fixture->comp_id) + fixture->home_id + fixture->away_id + fixture->day;
    const int s = static_cast<int>(((sum % 20) + 20) % 20);
    const uint8_t p = weather[MATCH_WEATHER_PRECIPITATION];
    const bool mild = t >= 1 && t <= 28;
    if (p == PRECIPITATION_DOWNPOUR && mild)
        return heating ? (c <= 27500 ? PITCH_MUDDY : PITCH_DAMP) : (c <= 17500 ? PITCH_WATERLOGGED : PITCH_MUDDY);
    if (p == PRECIPITATION_WET && mild) {
        if (!heating) return PITCH_DAMP;
        return (c <= 27500 ? s < 6 : s < 4) ? PITCH_DAMP : PITCH_NORMAL;
    }
    if ((p == PRECIPITATION_DRIZZLE || p == PRECIPITATION_SHOWER) && mild) {
        if (!heating) return s < 3 ? PITCH_DAMP : PITCH_NORMAL;
        return (c <= 27500 ? s < 4 : s == 0) ? PITCH_DAMP : PITCH_NORMAL;
    }
    if ((p == PRECIPITATION_WET || p == PRECIPITATION_LIGHT_SNOW) && t <= 0) {
        if (heating) return PITCH_DAMP;
        if (c <= 12500) return PITCH_FROZEN;
        return c <= 45000 ? PITCH_MUDDY : PITCH_DAMP;
    }
    if (p == PRECIPITATION_HEAVY_SNOW) {
        if (heating) return c > 30000 ? PITCH_DAMP : PITCH_MUDDY;
        return c <= 20000 ? PITCH_SNOWY : PITCH_MUDDY;
    }
    if (p == PRECIPITATION_DRY && t >= 29) return c <= 35000 ? PITCH_HARD : PITCH_DRY;
    return PITCH_NORMAL;
}

void WEATHER::get_pitch_condition_text(char* out, size_t out_size, uint8_t condition) {
    if (!out || out_size == 0) return;
    switch (condition) {
        case PITCH_MUDDY: lang_sprintf(out, out_size, "Muddy"); break;
        case PITCH_DAMP: lang_sprintf(out, out_size, "Damp"); break;
        case PITCH_DRY: lang_sprintf(out, out_size, "Dry"); break;
        case PITCH_WATERLOGGED: lang_sprintf(out, out_size, "Water-logged"); break;
        case PITCH_FROZEN: lang_sprintf(out, out_size, "Frozen"); break;
        case PITCH_SNOWY: lang_sprintf(out, out_size, "Snowy"); break;
        case PITCH_HARD: lang_sprintf(out, out_size, "Hard<%s - COMMENT - pitch condition>", ""); break;
        default: lang_sprintf(out, out_size, "Normal<%s - COMMENT - pitch condition>", ""); break;
    }
}

namespace {

void post_match_news(int32_t type, const FIXTURE* fixture, uint8_t code) {
    if (!fixture || current_date < game_start_date) return;
    NEWS_ITEM item(type);
    item.set_argument(0, fixture->home_id);
    item.set_argument(1, fixture->away_id);
    item.set_argument(2, fixture->comp_id);
    item.set_argument(3, code);
    NEWS::deliver_to_club_manager(item, fixture->home);
    NEWS::deliver_to_club_manager(item, fixture->away);
}

// The news text of a match: the full text from the template chosen by the
// code, with links to both clubs, or the headline.
int build_match_news_text(const NEWS_ITEM& item, int headline, COMP_TEXT* text, const char* full_template,
                          const char* headline_template) {
    if (!text) return 0;
    const qx3_club* home = comp_records::club_at(item.get_argument(0));
    const qx3_club* away = comp_records::club_at(item.get_argument(1));
    const qx3_club_comp* comp = comp_records::comp_at(item.get_argument(2));
    if (!home || !away || !comp) return 0;
    char out[1024];
    const int cg = comp->name_gender;
    if (headline) {
        const int hg = home->short_name_gender, ag = away->short_name_gender;
        lang_sprintf(out, headline_template, hg, hg, ag, ag, cg, cg, home->short_name, away->short_name, comp->name);
        return text->set_text(out);
    }
    if (!full_template) return 0;
    const int hg = home->name_gender, ag = away->name_gender;
    lang_sprintf(out, full_template, cg, cg, hg, hg, ag, ag, comp->name, home->name, away->name);
    if (!text->set_text(out)) return 0;
    text->add_link(home->name, LINK_CLUB, club_link(home));
    text->add_link(away->name, LINK_CLUB, club_link(away));
    return 1;
}

#define QX_MATCH_BETWEEN                                                                                  \
    "The {}<%s - League Name (eg. Premier League)>{} match between {}<%s - Home Club Name(e.g.Man City)>{} " \
    "and {}<%s - Away Club Name(e.g.Man City)>{} "

}  // namespace

void WEATHER::post_postponed_news(const FIXTURE* fixture, uint8_t code) {
    post_match_news(NEWS_MATCH_POSTPONED, fixture, code);
}

void WEATHER::post_abandoned_news(const FIXTURE* fixture, uint8_t code) {
    post_match_news(NEWS_MATCH_ABANDONED, fixture, code);
}

int WEATHER::build_postponed_news_text(const NEWS_ITEM& item, int headline, COMP_TEXT* text) {
    const int32_t code = item.get_argument(3);
    const char* full = nullptr;
    if (code & CALLED_OFF_SNOW)
        full = QX_MATCH_BETWEEN "has been postponed due to bad weather.";
    else if (code & CALLED_OFF_WATERLOGGED)
        full = QX_MATCH_BETWEEN "has been postponed due to a water-logged pitch.";
    else if (code & CALLED_OFF_FLOODLIGHTS)
        full = QX_MATCH_BETWEEN "has been postponed due to flood-light failure.";
    return build_match_news_text(item, headline, text, full,
                                 "{}<%s - Home Club Name(e.g.Man City)>{} vs {}<%s - Away Club Name(e.g.Man City)>{} "
                                 "{}<%s - League Name (eg. Premier League)>{} match postponed");
}

int WEATHER::build_abandoned_news_text(const NEWS_ITEM& item, int headline, COMP_TEXT* text) {
    const int32_t code = item.get_argument(3);
    const char* full;
    if (code & CALLED_OFF_FLOODLIGHTS)
        full = QX_MATCH_BETWEEN "has been abandoned due to floodlight failure during the match.";
    else if (code & CALLED_OFF_SNOW)
        full = QX_MATCH_BETWEEN "was abandoned due to excessive snowfall making play untenable.";
    else if (code & CALLED_OFF_WATERLOGGED)
        full = QX_MATCH_BETWEEN "has been abandoned due to a water-logged condition of the pitch.";
    else
        full = QX_MATCH_BETWEEN "was abandoned and will be replayed at a later date.";
    return build_match_news_text(item, headline, text, full,
                                 "{}<%s - Home Club Name(e.g.Man City)>{} vs {}<%s - Away Club Name(e.g.Man City)>{} "
                                 "{}<%s - League Name (eg. Premier League)>{} match abandoned");
}
