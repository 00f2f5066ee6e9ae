#include "Database_names.h"

#include "errors.h"
#include "human_manager.h"
#include "input_state.h"
#include "lang_sprintf.h"
#include "national_teams.h"
#include "adjectives.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

ENGLISH_NAME_COPY* english_name_copy = nullptr;

namespace {

constexpr const char* kSource = "Database.cpp";

std::string name_of(const qx3_name* n) { return n ? std::string(n->name, strnlen(n->name, sizeof n->name)) : ""; }

// Writes the text cut to the buffer.
void put(char* buffer, int16_t length, const std::string& text) {
    size_t n = std::min(text.size(), static_cast<size_t>(length) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
}

// The first alternative of the form's row whose texts are all present.
// from_record: the record forms (two initials joined, second name before
// the common name in form 7); else the forms of plain texts.
std::string person_form(const std::string& F, const std::string& S, const std::string& C, int form, bool from_record) {
    const bool f = !F.empty(), s = !S.empty(), c = !C.empty();
    auto first = [](const std::string& t) { return std::string(1, t[0]); };
    std::string fs = f && s ? F + " " + S : "";
    auto fallback = [&]() -> std::string { return s ? S : f ? F : ""; };
    switch (form) {
        case 1: return c ? C : f && s ? fs : fallback();
        case 2: return c ? C : f && s ? first(F) + "." + S : fallback();
        case 3: return c ? C : f && s ? S + ", " + F : fallback();
        case 4: return c ? C : f && s ? S + ", " + first(F) : fallback();
        case 5: return c ? C : fallback();
        case 6:
            if (c) return first(C);
            if (f && s) return first(F) + (from_record ? "" : " ") + first(S);
            return s ? first(S) : f ? first(F) : "";
        case 7:
            if (f && s) return fs;
            if (from_record) return s ? S : c ? C : f ? F : "";
            return c ? C : s ? S : f ? F : "";
        default: return "";
    }
}

// The nickname the human manager at the screen gave the staff member.
const char* nickname_of(const qx3_staff* staff) {
    if (!human_manager || !staff || !human_manager->has_nickname(staff, nullptr)) return nullptr;
    return human_manager->get_nickname(staff, nullptr);
}

const qx3_name* name_at(const qx3_name* table, int32_t count, int32_t index) {
    return table && index >= 0 && index < count ? table + index : nullptr;
}

// The English name file's tables, read once; null while the records hold
// English names or the copy has no tables.
const DB_NAME_FILE* english_names() {
    if (database_language == 0 || database_language == 1) return nullptr;
    if (!english_name_copy) load_english_name_copy();
    return english_name_copy && english_name_copy->loaded ? &english_name_copy->file : nullptr;
}

const char* entry_text(const DB_NAME_FILE& f, int kind, int32_t index, size_t offset) {
    if (index < 0 || index >= f.counts[kind]) return nullptr;
    return reinterpret_cast<const char*>(f.entry(kind, index) + offset);
}

const char* club_entry(const qx3_club* club, size_t offset, const char* own) {
    if (!club) return nullptr;
    const DB_NAME_FILE* f = english_names();
    if (!f) return own;
    const DATABASE& d = database;
    int32_t id = club->id;
    int32_t entry = id;
    if (!d.club_index_map.empty()) entry = id >= 0 && id < static_cast<int32_t>(d.club_index_map.size()) ? d.club_index_map[id] : -1;
    return entry_text(*f, NK_CLUBS, entry, offset);
}

}  // namespace

int DATABASE::get_staff_name(const qx3_staff* who, char* buffer, int16_t length, int form) {
    if (!who || !buffer || length < 105) {
        report_failure(kSource, 14735);
        return 0;
    }
    if (form < 1 || form > 7) {
        report_failure(kSource, 14858);
        return 0;
    }
    const char* nick = nickname_of(who);
    std::string C = nick ? std::string(nick) : name_of(who->common_name);
    put(buffer, length, person_form(name_of(who->first_name), name_of(who->second_name), C, form, true));
    return 1;
}

int get_staff_name_from_ids(int32_t first, int32_t second, int32_t common, char* buffer, int16_t length, int form,
                            int32_t staff_index) {
    if (!buffer || length < 105) {
        report_failure(kSource, 14884);
        return 0;
    }
    const DATABASE& d = database;
    std::string F = name_of(name_at(d.first_names, d.first_name_count, first));
    std::string S = name_of(name_at(d.second_names, d.second_name_count, second));
    const char* nick = nullptr;
    if (staff_index >= 0 && staff_index < d.staff_count && human_manager) {
        const qx3_staff* who = d.staff + staff_index;
        nick = nickname_of(who);
        if (nick && !staff_matches_name(who, first, second, common, nullptr)) nick = nullptr;
    }
    std::string C = nick ? std::string(nick) : name_of(name_at(d.common_names, d.common_name_count, common));
    return format_person_name(F.c_str(), S.c_str(), C.c_str(), buffer, length, form);
}

int format_person_name(const char* first, const char* second, const char* common, char* buffer, int16_t length,
                       int form) {
    if (!buffer || length < 105) {
        report_failure(kSource, 14927);
        return 0;
    }
    if (form < 1 || form > 7) {
        report_failure(kSource, 15036);
        return 0;
    }
    put(buffer, length, person_form(first ? first : "", second ? second : "", common ? common : "", form, false));
    return 1;
}

bool staff_matches_name(const qx3_staff* who, int32_t first, int32_t second, int32_t common, const DATE* date) {
    if (!who) {
        report_failure(kSource, 15060);
        return false;
    }
    if (!who->player && !who->non_player) return false;
    if (who->first_name && who->first_name->id != first) return false;
    if (who->second_name && who->second_name->id != second) return false;
    if (who->common_name && who->common_name->id != common) return false;
    if (date) return date->day == who->date_of_birth.day && date->year == who->date_of_birth.year;
    return true;
}

int DATABASE::get_official_name(const qx3_official* who, char* buffer, int16_t length, int form) {
    if (!who || !buffer || length < 105) {
        report_failure(kSource, 15115);
        return 0;
    }
    std::string F = name_of(who->first_name), S = name_of(who->second_name);
    const bool f = !F.empty(), s = !S.empty();
    // Spanish referees are known by their second name alone.
    if (who->nation && well_known::SPAIN >= 0 && who->nation->id == well_known::SPAIN) {
        put(buffer, length, s ? S : F);
        return 1;
    }
    auto first = [](const std::string& t) { return std::string(1, t[0]); };
    std::string out;
    switch (form) {
        case 1: out = f && s ? F + " " + S : s ? S : F; break;
        case 2: out = f && s ? first(F) + "." + S : s ? S : F; break;
        case 3: out = f && s ? S + ", " + F : s ? S : F; break;
        case 4: out = f && s ? S + ", " + first(F) : s ? S : F; break;
        case 5: out = s ? S : F; break;
        case 6: out = f && s ? first(F) + " " + first(S) : s ? first(S) : f ? first(F) : ""; break;
        default: report_failure(kSource, 15213); return 0;
    }
    put(buffer, length, out);
    return 1;
}

int format_years_between(const DATE* later, const DATE* earlier, char* buffer, int32_t length) {
    if (!buffer || length < 5) {
        report_failure(kSource, 16227);
        return 0;
    }
    if (!later) {
        report_failure(kSource, 16238);
        return 0;
    }
    if (!earlier) {
        report_failure(kSource, 16246);
        return 0;
    }
    int years = later->year - earlier->year;
    if (earlier->day > later->day) --years;
    std::snprintf(buffer, static_cast<size_t>(length), "%d", static_cast<uint16_t>(years));
    return 1;
}

int get_club_name(const qx3_club* club, int reserve, char* buffer, int16_t length, int form, int quoted_b) {
    if (!buffer || length < 71) {
        report_failure(kSource, 17135);
        return 0;
    }
    if (!club) {
        report_failure(kSource, 12816);
        return 0;
    }
    if (form < 1 || form > 4) return 1;
    const DATABASE& d = database;
    const bool national = club->id >= d.club_count - 2 * d.nation_count;
    const bool senior = national && club->id < d.club_count - d.nation_count;
    const bool full = form == 3;
    std::string N = full ? std::string(club->name, strnlen(club->name, sizeof club->name))
                         : std::string(club->short_name, strnlen(club->short_name, sizeof club->short_name));
    int gender = full ? club->name_gender : club->short_name_gender;
    const char* tmpl = nullptr;
    if (reserve) {
        if (national) {
            static const char* const b[] = {"{}<%s - nation name>{} B", "{}<%s - nation name>{} B Squad"};
            static const char* const quoted[] = {"{}<%s - nation name>{} 'B'", "{}<%s - nation name>{} 'B' Squad"};
            tmpl = (quoted_b ? quoted : b)[form == 4 ? 1 : 0];
        } else {
            static const char* const r[] = {"{}<%s - nation name>{} Reserves", "{}<%s - nation name>{} Reserve",
                                            "{}<%s - nation name>{} Reserves", "{}<%s - nation name>{} Reserve Squad"};
            tmpl = r[form - 1];
        }
    } else if (senior) {
        if (form == 4) tmpl = "{}<%s - nation_name>{} Squad";
    } else if (national) {
        const int32_t nation_id = d.club_count - d.nation_count > club->id ? -1 : club->id - (d.club_count - d.nation_count);
        static const char* const u23[] = {"{}<%s - nation name>{} U23", "{}<%s - nation name>{} Under 23",
                                          "{}<%s - nation name>{} Under 23's", "{}<%s - nation name>{} Under 23 Squad"};
        static const char* const u21[] = {"{}<%s - nation name>{} U21", "{}<%s - nation name>{} Under 21",
                                          "{}<%s - nation name>{} Under 21's", "{}<%s - nation name>{} Under 21 Squad"};
        const bool under_23 = national_teams && national_teams->is_under_23_nation(nation_id);
        tmpl = (under_23 ? u23 : u21)[form - 1];
    } else if (form == 4) {
        tmpl = "{}<%s - nation_name>{} Main Squad";
    }
    if (!tmpl) {
        put(buffer, length, N);
        return 1;
    }
    lang_sprintf(buffer, static_cast<size_t>(length), tmpl, gender, gender, N.c_str());
    return 1;
}

const char* get_club_record_name(const qx3_club* club) { return club_entry(club, 0, club ? club->name : nullptr); }
const char* get_club_record_short_name(const qx3_club* club) {
    return club_entry(club, 52, club ? club->short_name : nullptr);
}

const char* get_nation_record_name(const qx3_nation* nation) {
    if (!nation) return nullptr;
    const DB_NAME_FILE* f = english_names();
    return f ? entry_text(*f, NK_NATIONS, nation->id, 0) : nation->name;
}

const char* get_nation_record_three_letter_name(const qx3_nation* nation) {
    if (!nation) return nullptr;
    const DB_NAME_FILE* f = english_names();
    return f ? entry_text(*f, NK_NATIONS, nation->id, 79) : nation->three_letter_name;
}

const char* get_comp_record_name(const qx3_club_comp* comp) {
    if (!comp) return nullptr;
    const DB_NAME_FILE* f = english_names();
    if (!f) return comp->name;
    const int32_t K = f->counts[NK_CLUB_COMPS];
    return comp->id < K ? entry_text(*f, NK_CLUB_COMPS, comp->id, 0) : entry_text(*f, NK_NATION_COMPS, comp->id - K, 0);
}

const char* get_staff_comp_record_name(const qx3_staff_comp* comp) {
    if (!comp) return nullptr;
    const DB_NAME_FILE* f = english_names();
    return f ? entry_text(*f, NK_STAFF_COMPS, comp->id, 0) : comp->name;
}

const char* get_stadium_record_name(const qx3_stadium* stadium) {
    if (!stadium) return nullptr;
    const DB_NAME_FILE* f = english_names();
    return f ? entry_text(*f, NK_STADIUMS, stadium->id, 0) : stadium->name;
}

void load_english_name_copy() {
    if (!english_name_copy) english_name_copy = new ENGLISH_NAME_COPY;
    ENGLISH_NAME_COPY& copy = *english_name_copy;
    copy.loaded = false;
    const std::string temp = database_temp_folder();
    const std::string path = temp.empty() ? std::string("eng.lng") : temp + "/eng.lng";
    std::string why;
    if (!read_name_file(path, copy.file, why)) {
        report_failure(kSource, 18837);
        return;
    }
    if (!name_file_fits_database(copy.file, why)) {
        copy.file = DB_NAME_FILE{};
        report_failure(kSource, 18868);
        return;
    }
    copy.loaded = true;
}

void free_english_name_copy(ENGLISH_NAME_COPY* copy) {
    if (!copy) return;
    copy->file = DB_NAME_FILE{};
    copy->loaded = false;
}

void discard_english_name_copy() {
    if (!english_name_copy) return;
    free_english_name_copy(english_name_copy);
    delete english_name_copy;
    english_name_copy = nullptr;
}

int get_adjective_inflection(int k, int language) {
    static const uint8_t italian[35] = {2, 3, 0, 2, 2, 3, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 2, 3,
                                        0, 3, 0, 0, 0, 2, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0};
    static const uint8_t spanish[35] = {2, 3, 2, 2, 1, 3, 2, 1, 2, 2, 3, 1, 3, 3, 1, 3, 2, 3,
                                        2, 4, 1, 1, 1, 2, 2, 1, 3, 2, 1, 1, 1, 1, 3, 2, 2};
    static const uint8_t portuguese[35] = {1, 2, 1, 1, 0, 1, 1, 1, 1, 1, 2, 0, 2, 3, 1, 2, 2, 3,
                                           1, 3, 0, 0, 0, 1, 1, 0, 2, 1, 0, 0, 0, 0, 1, 1, 0};
    if (k < 1 || k > 35) return 255;
    switch (language) {
        case 3:
        case 6:
        case 7:
        case 10: return k == 12 || k == 13 ? 1 : 0;
        case 4: return italian[k - 1];
        case 5: return spanish[k - 1];
        case 9: return portuguese[k - 1];
        default: return 255;
    }
}

const int8_t* get_regions_by_adjective(int context) {
    static int8_t regions[14];
    static int sorted_for = -1;
    for (int i = 0; i < 14; ++i) regions[i] = static_cast<int8_t>(i + 1);
    sorted_for = context;
    std::stable_sort(regions, regions + 14, [](int8_t a, int8_t b) {
        char ta[200], tb[200];
        get_region_adjective(a, ta, sizeof ta, sorted_for);
        get_region_adjective(b, tb, sizeof tb, sorted_for);
        return compare_text(ta, tb, 1, 0) < 0;
    });
    return regions;
}

const char* get_nation_three_letter_name(const qx3_nation* nation) { return nation ? nation->three_letter_name : ""; }
