#include "media_pundits.h"

#include "Database.h"
#include "db_records.h"
#include "game_state.h"
#include "lang_sprintf.h"
#include "os.h"
#include "startup.h"
#include "utils.h"
#include "well_known.h"

#include <cstdio>
#include <cstring>

MEDIA_PUNDITS* media_pundits = nullptr;

namespace {

constexpr int kNameCompare = 26;
constexpr int kCandidates = 20;

// One quoted field from *p on: what lies before the opening quote is
// skipped, then blanks and carriage returns; the field runs to the closing
// quote (or the line's end), and the character after that quote is skipped.
std::string take_field(const char*& p) {
    std::string field;
    while (*p && *p != '"') ++p;
    if (!*p) return field;
    ++p;
    while (*p == ' ' || *p == '\r') ++p;
    while (*p && *p != '"') field += *p++;
    if (*p == '"') {
        ++p;
        if (*p) ++p;
    }
    return field;
}

uint8_t type_of_keyword(const std::string& k) {
    if (k == "WEBSITE") return OUTLET_WEBSITE;
    if (k == "NATIONAL_DAILY") return OUTLET_NATIONAL_DAILY;
    if (k == "LOCAL_DAILY") return OUTLET_LOCAL_DAILY;
    if (k == "RADIO") return OUTLET_RADIO;
    if (k == "LOCAL_RADIO") return OUTLET_LOCAL_RADIO;
    if (k == "MAGAZINE") return OUTLET_MAGAZINE;
    if (k == "NATIONAL_SUNDAY") return OUTLET_NATIONAL_SUNDAY;
    return OUTLET_OTHER;
}

bool is_local(uint8_t type) { return type == OUTLET_LOCAL_DAILY || type == OUTLET_LOCAL_RADIO; }

bool same_name(const char* a, const std::string& b) { return compare_text(a, b.c_str(), 0, kNameCompare) == 0; }

// The city named, or the city of the stadium of the club named; -1 none.
int32_t find_city(const std::string& name) {
    for (int32_t i = 0; i < database.city_count; ++i)
        if (same_name(database.cities[i].name, name)) return i;
    for (int32_t i = 0; i < database.club_count; ++i) {
        const qx3_club& c = database.clubs[i];
        if (!same_name(c.name, name) && !same_name(c.short_name, name)) continue;
        if (c.stadium && c.stadium->city) return c.stadium->city->id;
        return -1;
    }
    return -1;
}

int32_t find_nation(const std::string& name) {
    if (!name.empty())
        for (int32_t i = 0; i < database.nation_count; ++i)
            if (same_name(database.nations[i].name, name) || same_name(database.nations[i].short_name, name)) return i;
    const int32_t england = well_known::ENGLAND;
    return england >= 0 && england < database.nation_count ? england : -1;
}

const char* generic_word(uint8_t type) {
    switch (type) {
    case OUTLET_LOCAL_DAILY: return "local newspaper";
    case OUTLET_RADIO: return "radio station";
    case OUTLET_LOCAL_RADIO: return "local radio station";
    case OUTLET_MAGAZINE: return "football magazine";
    default: return "national newspaper";
    }
}

}  // namespace

MEDIA_PUNDITS::MEDIA_PUNDITS() {
    read_file(make_data_path("QX3_DATA", "pundit.cfg"));
    if (command_line_has("-media")) write_listing("media.out");
}

MEDIA_PUNDITS::MEDIA_PUNDITS(const char* path) { read_file(path); }

void MEDIA_PUNDITS::read_file(const char* path) {
    if (!path || !*path) return;
    FILE* f = std::fopen(path, "rb");
    if (!f) return;
    char line[1024];
    while (read_config_line(f, line, sizeof line)) read_line(line);
    std::fclose(f);
}

void MEDIA_PUNDITS::read_line(const char* line) {
    if (!line) return;
    const char* p = line;
    const std::string name = take_field(p);
    const uint8_t type = type_of_keyword(take_field(p));
    MEDIA_OUTLET o;
    o.type = type;
    std::snprintf(o.name, sizeof o.name, "%s", name.c_str());
    if (is_local(type)) {
        const std::string city = take_field(p);
        if (city.empty()) return;
        o.city = find_city(city);
        if (o.city < 0) return;
    }
    o.nation = find_nation(take_field(p));
    o.index = outlet_count++;
    (is_local(type) ? local_outlets : national_outlets).push_back(o);
}

int16_t MEDIA_PUNDITS::pick_outlet(const qx3_club* club, uint8_t type, int32_t nation) const {
    if (type == OUTLET_NATIONAL_DAILY && current_date.get_day_of_week() == 6) type = OUTLET_NATIONAL_SUNDAY;
    std::vector<int16_t> found;
    if (is_local(type)) {
        const qx3_city* city = club && club->stadium ? club->stadium->city : nullptr;
        if (!city) return -1;
        for (const MEDIA_OUTLET& o : local_outlets)
            if (o.city == city->id && found.size() < kCandidates) found.push_back(o.index);
    } else {
        for (const MEDIA_OUTLET& o : national_outlets)
            if (o.type == type && (nation == -1 || o.nation == nation) && found.size() < kCandidates)
                found.push_back(o.index);
    }
    if (found.empty()) return -1;
    return found[static_cast<size_t>(get_random(static_cast<int32_t>(found.size())))];
}

void MEDIA_PUNDITS::format_outlet_type(uint8_t type, int16_t index, char* text, int length) const {
    if (!text || length <= 0) return;
    if (index != -1)
        for (const MEDIA_OUTLET& o : is_local(type) ? local_outlets : national_outlets)
            if (o.index == index) {
                std::snprintf(text, static_cast<size_t>(length), "%s", o.name);
                return;
            }
    lang_sprintf(text, static_cast<size_t>(length), generic_word(type));
}

int MEDIA_PUNDITS::write_listing(const char* path) const {
    FILE* f = path ? std::fopen(path, "wb") : nullptr;
    if (!f) return 0;
    auto nation_name = [](int32_t n) {
        return n >= 0 && n < database.nation_count ? database.nations[n].name : nullptr;
    };
    std::fputs("Start of media pundit list", f);
    for (const MEDIA_OUTLET& o : local_outlets) {
        const char* city = o.city >= 0 && o.city < database.city_count ? database.cities[o.city].name : "";
        if (const char* n = nation_name(o.nation))
            std::fprintf(f, "(Local) Type %d - %d : %s, City: %s, Nation: %s\n", o.type, o.index, o.name, city, n);
        else
            std::fprintf(f, "(Local) Type %d - %d : %s, City: %s, Nation: None\n", o.type, o.index, o.name, city);
    }
    for (const MEDIA_OUTLET& o : national_outlets) {
        if (const char* n = nation_name(o.nation))
            std::fprintf(f, "(National) Type %d - %d : %s, City: None, Nation: %s\n", o.type, o.index, o.name, n);
        else
            std::fprintf(f, "(National) Type %d - %d : %s, City: None, Nation: None\n", o.type, o.index, o.name);
    }
    std::fputs("End of Media Pundit list", f);
    return std::fclose(f) == 0 ? 1 : 0;
}
