#include "Database_languages.h"

#include "Database.h"
#include "Database_names.h"
#include "byte_codec.h"
#include "errors.h"
#include "input_state.h"
#include "lang_sprintf.h"
#include "os.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr const char* kSource = "Database.cpp";

// The standard report with what was wrong, and the reason kept for callers.
void refuse(int line, const std::string& why) {
    database_last_error = why;
    std::string text = std::string(make_report_text(kSource, line)) + " (" + why + ")";
    show_message_box("Error", text.c_str());
    left_button_down = 0;
}

std::string text_at(const uint8_t* p, size_t width) {
    const char* s = reinterpret_cast<const char*>(p);
    return std::string(s, strnlen(s, width));
}

// A text into a record field, cut to the field and zero-padded.
template <size_t N> void put_field(char (&field)[N], const std::string& text, size_t limit = N - 1) {
    size_t n = std::min(text.size(), std::min(limit, N - 1));
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), n);
}

template <size_t N> std::string field_text(const char (&field)[N]) { return std::string(field, strnlen(field, N)); }

// National sides are the last two clubs of every nation.
bool national_side(const qx3_club& club) {
    const DATABASE& d = database;
    return &club >= d.clubs + (d.club_count - 2 * d.nation_count) && &club < d.clubs + d.club_count;
}

void fix_gender(int8_t& g) {
    if (g < 0) g = 0;
}

// A club, competition, nation or staff competition entry: name (51),
// gender, short name (26), gender; competitions and nations then a
// three-letter name (4), nations a nationality name (26).
struct NAMED_ENTRY {
    std::string name, short_name, three_letter, nationality;
    int8_t name_gender = 0, short_gender = 0;
};

NAMED_ENTRY named_entry(const uint8_t* p, int kind) {
    NAMED_ENTRY e;
    e.name = text_at(p, 51);
    e.name_gender = static_cast<int8_t>(p[51]);
    if (kind == NK_STADIUMS || kind == NK_CITIES) return e;
    e.short_name = text_at(p + 52, 26);
    e.short_gender = static_cast<int8_t>(p[78]);
    if (kind == NK_NATION_COMPS || kind == NK_CLUB_COMPS || kind == NK_NATIONS) e.three_letter = text_at(p + 79, 4);
    if (kind == NK_NATIONS) e.nationality = text_at(p + 83, 26);
    return e;
}

void apply_club(qx3_club& club, const NAMED_ENTRY& e, int32_t language) {
    if (!e.name.empty() && e.short_name.empty() && field_text(club.name) == field_text(club.short_name) &&
        e.name.size() < 26)
        put_field(club.short_name, e.name);
    if (!e.name.empty()) put_field(club.name, e.name);
    club.name_gender = e.name_gender;
    if (!e.short_name.empty()) {
        put_field(club.short_name, e.short_name);
        club.short_name_gender = e.short_gender;
    } else if (national_side(club)) {
        put_field(club.short_name, field_text(club.name), 25);
        club.short_name_gender = club.name_gender;
    } else if (club.short_name[0] == club.name[0] && e.short_gender == -1) {
        club.short_name_gender = club.name_gender;
    } else {
        club.short_name_gender = e.short_gender;
    }
    if (language == 5) {
        if (club.name_gender == -1) club.name_gender = 1;
        if (club.short_name_gender == -1) club.short_name_gender = club.name_gender;
    } else {
        fix_gender(club.name_gender);
        fix_gender(club.short_name_gender);
    }
}

// Competitions, nations and staff competitions share one rule.
template <class R> void apply_named(R& r, const NAMED_ENTRY& e) {
    if (!e.name.empty()) put_field(r.name, e.name);
    r.name_gender = e.name_gender;
    if (!e.short_name.empty()) {
        put_field(r.short_name, e.short_name);
        r.short_name_gender = e.short_gender;
    } else {
        put_field(r.short_name, field_text(r.name), 25);
        r.short_name_gender = r.name_gender;
    }
    fix_gender(r.name_gender);
    fix_gender(r.short_name_gender);
}

void apply_comp(qx3_club_comp& c, const NAMED_ENTRY& e) {
    apply_named(c, e);
    if (!e.three_letter.empty()) put_field(c.three_letter_name, e.three_letter);
}

void apply_nation(qx3_nation& n, const NAMED_ENTRY& e) {
    apply_named(n, e);
    if (!e.three_letter.empty()) put_field(n.three_letter_name, e.three_letter);
    if (!e.nationality.empty()) put_field(n.nationality_name, e.nationality);
}

void apply_continent(qx3_continent& c, const uint8_t* p) {
    auto replace = [](auto& field, const uint8_t* at, size_t width) {
        std::string t = text_at(at, width);
        if (!t.empty()) put_field(field, t);
    };
    replace(c.name, p, 26);
    c.name_gender = static_cast<int8_t>(p[26]);
    replace(c.three_letter_name, p + 27, 4);
    replace(c.name_continentality, p + 31, 26);
    replace(c.federation_name, p + 57, 101);
    c.federation_name_gender = static_cast<int8_t>(p[158]);
    replace(c.federation_short_name, p + 159, 26);
    c.federation_short_name_gender = static_cast<int8_t>(p[185]);
    fix_gender(c.name_gender);
}

void show_step(int step, int steps) {
    if (!database_hooks.show_progress) return;
    char text[200];
    lang_sprintf(text, "Re-loading Database");
    database_hooks.show_progress(text, step, steps);
}

}  // namespace

const char* database_language_file_name(int32_t language) {
    static const char* const files[] = {"eng.lng", "eng.lng", "fra.lng", "ger.lng", "ita.lng", "esp.lng",
                                        "dan.lng", "hol.lng", "nor.lng", "por.lng", "swe.lng"};
    return language >= 0 && language <= 10 ? files[language] : nullptr;
}

bool has_database_language(int32_t language) {
    const char* name = database_language_file_name(language);
    if (!name) return false;
    std::FILE* f = std::fopen(make_data_path("QX3_TEMP", name), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool read_name_file(const std::string& path, DB_NAME_FILE& file, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = path + " cannot be opened";
        return false;
    }
    file.bytes.clear();
    uint8_t chunk[65536];
    size_t n;
    try {
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) file.bytes.insert(file.bytes.end(), chunk, chunk + n);
    } catch (const std::bad_alloc&) {
        std::fclose(f);
        file.bytes.clear();
        why = path + " does not fit in memory";
        return false;
    }
    std::fclose(f);
    const size_t size = file.bytes.size();
    if (size < 32) {
        why = path + " has no header";
        return false;
    }
    const bool swapped = size >= 36 && le::get_u32(file.bytes.data() + size - 4) == end_marker_big_endian;
    uint64_t need = 32;
    for (int k = 0; k < NK_COUNT; ++k) {
        uint32_t v = le::get_u32(file.bytes.data() + 4 * k);
        if (swapped) v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
        file.counts[k] = static_cast<int32_t>(v);
        if (file.counts[k] < 0) {
            why = path + ": a negative count in the header";
            return false;
        }
    }
    for (DB_NAME_KIND k : db_name_block_order) {
        file.block_start[k] = static_cast<size_t>(need);
        need += db_name_entry_size[k] * static_cast<uint64_t>(file.counts[k]);
    }
    if (need > size) {
        why = path + ": the entries are " + std::to_string(need - size) + " bytes short";
        return false;
    }
    return true;
}

bool name_file_fits_database(const DB_NAME_FILE& file, std::string& why) {
    const DATABASE& d = database;
    const int32_t* c = file.counts;
    if (c[NK_CONTINENTS] != d.continent_count || c[NK_NATIONS] != d.nation_count || c[NK_CITIES] != d.city_count ||
        c[NK_STADIUMS] != d.stadium_count || c[NK_STAFF_COMPS] != d.staff_comp_count ||
        static_cast<int64_t>(c[NK_NATION_COMPS]) + c[NK_CLUB_COMPS] + DB_SPARE_COMPS != d.club_comp_count ||
        c[NK_NATION_COMPS] > d.nation_comp_count) {
        why = "the name file was made for another database";
        return false;
    }
    if (d.club_index_map.empty()) {
        if (c[NK_CLUBS] > d.club_count) {
            why = "the name file has more clubs than the database";
            return false;
        }
    } else {
        for (int32_t m : d.club_index_map)
            if (m < 0 || m >= c[NK_CLUBS]) {
                why = "the club map names a club the name file lacks";
                return false;
            }
    }
    return true;
}

void set_database_language(int32_t language, int part_of_two) {
    DATABASE& d = database;
    if (!d.nations || database_language == language) return;
    // A number outside the languages would name no file; it is refused and
    // never stored.
    if (language < 0 || language > 10) {
        refuse(7539, "no name language " + std::to_string(language));
        return;
    }
    int steps = 16;
    int step = 1;
    if (language <= 1) {
        steps = part_of_two ? 16 : 8;
        discard_english_name_copy();
        show_step(0, steps);
    } else {
        set_database_language(0, 1);
        step = 9;
    }
    const std::string temp = database_temp_folder();
    const char* name = database_language_file_name(language);
    const std::string path = temp.empty() ? std::string(name) : temp + "/" + name;
    DB_NAME_FILE file;
    std::string why;
    if (!read_name_file(path, file, why)) {
        refuse(7556, why);
        return;
    }
    if (!name_file_fits_database(file, why)) {
        refuse(7588, why);
        return;
    }
    // Clubs.
    const int32_t C = file.counts[NK_CLUBS];
    for (int32_t i = 0; i < d.club_count; ++i) {
        int32_t e = d.club_index_map.empty() ? i : d.club_index_map[i];
        if (e >= C) continue;
        apply_club(d.clubs[i], named_entry(file.entry(NK_CLUBS, e), NK_CLUBS), language);
    }
    show_step(step++, steps);
    for (int32_t i = 0; i < file.counts[NK_CONTINENTS]; ++i) apply_continent(d.continents[i], file.entry(NK_CONTINENTS, i));
    show_step(step++, steps);
    const int32_t N = file.counts[NK_NATION_COMPS];
    for (int32_t i = 0; i < N; ++i)
        apply_comp(d.club_comps[d.club_comp_count - N - DB_SPARE_COMPS + i],
                   named_entry(file.entry(NK_NATION_COMPS, i), NK_NATION_COMPS));
    show_step(step++, steps);
    for (int32_t i = 0; i < file.counts[NK_NATIONS]; ++i)
        apply_nation(d.nations[i], named_entry(file.entry(NK_NATIONS, i), NK_NATIONS));
    show_step(step++, steps);
    for (int32_t i = 0; i < file.counts[NK_STADIUMS]; ++i) {
        NAMED_ENTRY e = named_entry(file.entry(NK_STADIUMS, i), NK_STADIUMS);
        if (!e.name.empty()) put_field(d.stadiums[i].name, e.name);
        d.stadiums[i].name_gender = e.name_gender;
        fix_gender(d.stadiums[i].name_gender);
    }
    show_step(step++, steps);
    for (int32_t i = 0; i < file.counts[NK_CITIES]; ++i) {
        NAMED_ENTRY e = named_entry(file.entry(NK_CITIES, i), NK_CITIES);
        if (!e.name.empty()) put_field(d.cities[i].name, e.name);
        d.cities[i].name_gender = e.name_gender;
        fix_gender(d.cities[i].name_gender);
    }
    show_step(step++, steps);
    for (int32_t i = 0; i < file.counts[NK_STAFF_COMPS]; ++i)
        apply_named(d.staff_comps[i], named_entry(file.entry(NK_STAFF_COMPS, i), NK_STAFF_COMPS));
    show_step(step++, steps);
    for (int32_t i = 0; i < file.counts[NK_CLUB_COMPS]; ++i)
        apply_comp(d.club_comps[i], named_entry(file.entry(NK_CLUB_COMPS, i), NK_CLUB_COMPS));
    show_step(step++, steps);
    database_language = language;
}
