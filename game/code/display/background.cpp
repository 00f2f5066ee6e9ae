#include "background.h"

#include "Database.h"
#include "Database_names.h"
#include "Date.h"
#include "comp_util.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "os.h"
#include "scrman.h"
#include "startup.h"
#include "utils.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const section_names[BACKGROUND_SECTION_COUNT] = {"nations", "clubs", "stadiums", "comps", "awards", "staff"};
constexpr std::size_t MAX_COUNT = 65535; // the sections' and lists' 16-bit counts

std::vector<BACKGROUND_ENTRY> sections[BACKGROUND_SECTION_COUNT];

bool verifying() { return command_line_has("-verifypics"); }

void error_box(const char* text) { show_message_box("Error", text); }

bool same_text(const char* a, const char* b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b)
        if (to_lower_char(static_cast<unsigned char>(*a)) != to_lower_char(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

bool file_exists(const char* path) {
    if (!path || !*path) return false;
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// A file name from "pics.cfg" names a file in the pictures folder or one of
// its two subfolders; one that leads elsewhere is refused.
bool plain_file_name(const std::string& name) {
    return name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

void add_background_picture(BACKGROUND_ENTRY& entry, const std::string& name, bool second_list) {
    if (!plain_file_name(name)) {
        char text[BACKGROUND_LINE_SIZE + 80];
        std::snprintf(text, sizeof text, "setup_background_system() : Picture name \"%s\" refused", name.c_str());
        error_box(text);
        return;
    }
    static const char* const places[] = {"", "stadium/", "old/"};
    auto find = [](const std::string& n, std::string& found) {
        for (const char* place : places) {
            std::string relative = std::string(place) + n;
            if (file_exists(make_data_path("QX3_PICTURES", relative.c_str()))) {
                found = relative;
                return true;
            }
        }
        return false;
    };
    std::string found;
    if (!find(name, found)) {
        std::string underscored = name[0] == '_' ? name : "_" + name;
        if (underscored == name || !find(underscored, found)) {
            if (verifying()) {
                char text[BACKGROUND_LINE_SIZE + 80];
                std::snprintf(text, sizeof text, "setup_background_system() : Picture file \"%s\" not found",
                              underscored.c_str());
                error_box(text);
            }
            return;
        }
    }
    std::vector<std::string>& list = second_list ? entry.second : entry.first;
    if (list.size() < MAX_COUNT) list.push_back(found);
}

// An entry line: the key up to the first ':', then file names parted by
// ',', '}' and the line's end; '{' marks the next name for the second list
// (and ends a name itself). Braces must pair up; a line whose braces do not
// is refused.
bool braces_balance(const char* files) {
    int open = 0;
    for (const char* p = files; *p; ++p) {
        if (*p == '{' && ++open > 1) return false;
        if (*p == '}' && --open < 0) return false;
    }
    return open == 0;
}

void read_entry(const char* line, std::vector<BACKGROUND_ENTRY>& section) {
    const char* colon = std::strchr(line, ':');
    BACKGROUND_ENTRY entry;
    entry.key.assign(line, colon ? static_cast<std::size_t>(colon - line) : std::strlen(line));
    if (colon) {
        if (!braces_balance(colon + 1)) {
            char text[BACKGROUND_LINE_SIZE + 80];
            std::snprintf(text, sizeof text, "setup_background_system() : Unbalanced braces in \"%s\"", line);
            error_box(text);
            return;
        }
        std::string name;
        bool mark = false;
        auto end_name = [&] {
            if (name.empty()) return;
            add_background_picture(entry, name, mark);
            mark = false;
            name.clear();
        };
        for (const char* p = colon + 1;; ++p) {
            char c = *p;
            if (c == ' ' || c == '\t') continue;
            if (c == 0 || c == ',' || c == '}') {
                end_name();
                if (c == 0) break;
            } else if (c == '{') {
                // A name written right before the brace takes the mark.
                mark = true;
                end_name();
            } else {
                name += c;
            }
        }
    }
    if ((entry.first.empty() && entry.second.empty()) || section.size() >= MAX_COUNT) return;
    section.push_back(std::move(entry));
}

const BACKGROUND_ENTRY* random_entry(int section) {
    const auto& entries = sections[section];
    if (entries.empty()) return nullptr;
    return &entries[get_random(static_cast<int32_t>(entries.size()))];
}

const char* random_file(const std::vector<std::string>& list) {
    if (list.empty()) return nullptr;
    return list[get_random(static_cast<int32_t>(list.size()))].c_str();
}

// The entry whose key is the text (the last one in the file wins).
const BACKGROUND_ENTRY* entry_for(int section, const char* key) {
    const auto& entries = sections[section];
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (same_text(it->key.c_str(), key)) return &*it;
    return nullptr;
}

const char* pick(int section, bool has_record, const char* key, int which_list) {
    if (sections[section].empty()) return nullptr;
    const BACKGROUND_ENTRY* entry = has_record ? entry_for(section, key) : random_entry(section);
    if (!entry) return nullptr;
    return random_file(which_list ? entry->second : entry->first);
}

// The names the keys are written with: the records' English names (null,
// matching no key, for a record the English names lack).
const char* nation_key(const qx3_nation* n) { return get_nation_record_name(n); }
const char* club_key(const qx3_club* c) { return get_club_record_name(c); }
const char* stadium_key(const qx3_stadium* s) { return get_stadium_record_name(s); }
const char* comp_key(const qx3_club_comp* c) { return get_comp_record_name(c); }
const char* award_key(const qx3_staff_comp* a) { return get_staff_comp_record_name(a); }

bool screen_picture_chosen() {
    const char* path = screen_manager().get_screen_picture();
    return path && path[0] && std::strcmp(path, "\\") != 0;
}

int use(const char* file) {
    if (!file) return 0;
    screen_manager().set_screen_picture(make_data_path("QX3_PICTURES", file));
    return 1;
}

// The picker's frame: its own picture, the related records' (unless
// strict), a random one of its section, any random one.
template <class RELATED>
int set_background(int section, bool has_record, const char* key, int which_list, int strict, RELATED related) {
    if (screen_picture_chosen()) return 0;
    if (has_record) {
        if (use(pick(section, true, key, which_list))) return 1;
        if (strict) return 0;
        if (const char* file = related()) return use(file);
    } else if (strict) {
        return 0;
    }
    if (use(pick(section, false, nullptr, which_list))) return 1;
    choose_random_background();
    return 0;
}

template <class RECORD, class FUNCTION>
const char* pick_related(const RECORD* record, int which_list, FUNCTION pick_function) {
    return record ? pick_function(record, which_list) : nullptr;
}

} // namespace

void setup_background_system() {
    free_background_system();
    FILE* file = std::fopen(make_data_path("QX3_PICTURES", "pics.cfg"), "rb");
    if (!file) return;
    char line[BACKGROUND_LINE_SIZE];
    int section = -1;
    while (read_config_line(file, line, sizeof line)) {
        if (std::strlen(line) >= sizeof line - 1) {
            // Cut by the buffer: its last names would be wrong, so none are taken.
            char text[BACKGROUND_LINE_SIZE + 80];
            std::snprintf(text, sizeof text, "setup_background_system() : Line too long: \"%.40s...\"", line);
            error_box(text);
            continue;
        }
        if (line[0] == '[') {
            const char* end = std::strchr(line + 1, ']');
            std::string name(line + 1, end ? static_cast<std::size_t>(end - line - 1) : std::strlen(line + 1));
            section = -1;
            for (int s = 0; s < BACKGROUND_SECTION_COUNT; ++s)
                if (same_text(name.c_str(), section_names[s])) section = s;
            if (section == -1 && verifying()) error_box("setup_background_system() : Invalid section found");
            continue;
        }
        if (section == -1) {
            if (verifying()) error_box("setup_background_system() : Subsection found before section");
            continue;
        }
        read_entry(line, sections[section]);
    }
    std::fclose(file);
}

void free_background_system() {
    for (auto& s : sections) s.clear();
}

const std::vector<BACKGROUND_ENTRY>& background_entries(int section) {
    static const std::vector<BACKGROUND_ENTRY> none;
    return section >= 0 && section < BACKGROUND_SECTION_COUNT ? sections[section] : none;
}

std::string background_staff_key(const qx3_staff* staff) {
    DATE born;
    born.day = staff->date_of_birth.day;
    born.year = staff->date_of_birth.year;
    born.leap = staff->date_of_birth.leap;
    char key[200];
    std::snprintf(key, sizeof key, "%s %s %d/%d/%d", staff->first_name ? staff->first_name->name : "*",
                  staff->second_name ? staff->second_name->name : "*", born.get_day_of_month(), born.get_month() + 1,
                  static_cast<int>(born.year));
    return key;
}

void set_background_changes(int on) { screen_manager().background_changes = on ? 1 : 0; }
int get_background_changes() { return screen_manager().background_changes ? 1 : 0; }

const char* pick_nation_picture(const qx3_nation* n, int which) {
    return pick(BACKGROUND_NATIONS, n != nullptr, n ? nation_key(n) : nullptr, which);
}
const char* pick_club_picture(const qx3_club* c, int which) {
    return pick(BACKGROUND_CLUBS, c != nullptr, c ? club_key(c) : nullptr, which);
}
const char* pick_stadium_picture(const qx3_stadium* s, int which) {
    return pick(BACKGROUND_STADIUMS, s != nullptr, s ? stadium_key(s) : nullptr, which);
}
const char* pick_comp_picture(const qx3_club_comp* c, int which) {
    return pick(BACKGROUND_COMPS, c != nullptr, c ? comp_key(c) : nullptr, which);
}
const char* pick_award_picture(const qx3_staff_comp* a, int which) {
    return pick(BACKGROUND_AWARDS, a != nullptr, a ? award_key(a) : nullptr, which);
}
const char* pick_staff_picture(const qx3_staff* s, int which) {
    if (!s) return pick(BACKGROUND_STAFF, false, nullptr, which);
    return pick(BACKGROUND_STAFF, true, background_staff_key(s).c_str(), which);
}

int set_nation_background(const qx3_nation* n, int which, int strict) {
    return set_background(BACKGROUND_NATIONS, n != nullptr, n ? nation_key(n) : nullptr, which, strict, [&] {
        const char* f = pick_related(get_national_team(n), which, pick_club_picture);
        return f ? f : pick_related(n->national_stadium, which, pick_stadium_picture);
    });
}

int set_club_background(const qx3_club* c, int which, int strict) {
    return set_background(BACKGROUND_CLUBS, c != nullptr, c ? club_key(c) : nullptr, which, strict, [&] {
        const char* f = pick_related(c->stadium, which, pick_stadium_picture);
        if (!f) f = pick_related(c->reserve_stadium, which, pick_stadium_picture);
        if (!f) f = pick_related(c->division, which, pick_comp_picture);
        if (!f) f = pick_related(c->nation, which, pick_nation_picture);
        return f;
    });
}

int set_comp_background(const qx3_club_comp* c, int which, int strict) {
    return set_background(BACKGROUND_COMPS, c != nullptr, c ? comp_key(c) : nullptr, which, strict, [&] {
        const char* f = pick_related(find_comp_history_team(c, 0), which, pick_club_picture);
        return f ? f : pick_related(c->nation, which, pick_nation_picture);
    });
}

int set_award_background(const qx3_staff_comp* a, int which, int strict) {
    return set_background(BACKGROUND_AWARDS, a != nullptr, a ? award_key(a) : nullptr, which, strict,
                          [&] { return pick_related(a->nation, which, pick_nation_picture); });
}

int set_stadium_background(const qx3_stadium* s, int which, int strict) {
    return set_background(BACKGROUND_STADIUMS, s != nullptr, s ? stadium_key(s) : nullptr, which, strict, [&] {
        return pick_related(s->city ? s->city->nation : nullptr, which, pick_nation_picture);
    });
}

int set_staff_background(const qx3_staff* s, int which, int strict) {
    const std::string key = s ? background_staff_key(s) : std::string();
    return set_background(BACKGROUND_STAFF, s != nullptr, key.c_str(), which, strict, [&] {
        const char* f = pick_related(s->club_contracted, which, pick_club_picture);
        return f ? f : pick_related(s->nation, which, pick_nation_picture);
    });
}

void set_screen_background(const char* path) { screen_manager().set_screen_picture(path); }

void choose_random_background() {
    if (screen_picture_chosen()) return;
    int section = get_random(BACKGROUND_SECTION_COUNT);
    for (int tries = 0; tries < BACKGROUND_SECTION_COUNT; ++tries, section = (section + 1) % BACKGROUND_SECTION_COUNT) {
        if (sections[section].empty() || section == BACKGROUND_STADIUMS) continue;
        const BACKGROUND_ENTRY* entry = random_entry(section);
        if (entry && !entry->first.empty() && use(random_file(entry->first))) return;
    }
    screen_manager().set_screen_picture(":");
}

void verify_background_config() {
    int32_t total = 0, done = 0;
    for (const auto& s : sections) total += static_cast<int32_t>(s.size());
    const DATABASE& d = database;
    for (int section = 0; section < BACKGROUND_SECTION_COUNT; ++section) {
        for (const BACKGROUND_ENTRY& entry : sections[section]) {
            if (!entry.key.empty()) {
                const char* key = entry.key.c_str();
                bool found = false;
                switch (section) {
                case BACKGROUND_NATIONS:
                    for (int32_t i = 0; i < d.nation_count && !found; ++i) found = same_text(nation_key(&d.nations[i]), key);
                    break;
                case BACKGROUND_CLUBS:
                    for (int32_t i = 0; i < d.club_count && !found; ++i) found = same_text(club_key(&d.clubs[i]), key);
                    break;
                case BACKGROUND_STADIUMS:
                    for (int32_t i = 0; i < d.stadium_count && !found; ++i)
                        found = same_text(stadium_key(&d.stadiums[i]), key);
                    break;
                case BACKGROUND_COMPS:
                    for (int32_t i = 0; i < d.club_comp_count && !found; ++i)
                        found = same_text(comp_key(&d.club_comps[i]), key);
                    break;
                case BACKGROUND_AWARDS:
                    for (int32_t i = 0; i < d.staff_comp_count && !found; ++i)
                        found = same_text(award_key(&d.staff_comps[i]), key);
                    break;
                case BACKGROUND_STAFF:
                    for (int32_t i = 0; i < d.staff_count && !found; ++i)
                        found = same_text(background_staff_key(&d.staff[i]).c_str(), key);
                    break;
                }
                if (!found) {
                    char text[BACKGROUND_LINE_SIZE + 80];
                    std::snprintf(text, sizeof text, "verify_background_config() : %s \"%s\" not found",
                                  section_names[section], key);
                    error_box(text);
                }
            }
            char progress[100];
            lang_sprintf(progress, "Verifying Pictures...");
            screen_manager().show_progress(progress, ++done, total, -1);
        }
    }
}
