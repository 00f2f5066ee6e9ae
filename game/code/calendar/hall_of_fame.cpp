#include "hall_of_fame.h"

#include "Database.h"
#include "Database_names.h"
#include "byte_codec.h"
#include "background.h"
#include "display.h"
#include "errors.h"
#include "file_screens.h"
#include "Setup_screens.h"
#include "game_config.h"
#include "game_state.h"
#include "graphics.h"
#include "gui_utils.h"
#include "lang_sprintf.h"
#include "menubar.h"
#include "os.h"
#include "scrman.h"
#include "startup.h"
#include "utils.h"
#include "well_known.h"
#include "write_beside.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

HALL_OF_FAME_ENTRY HALL_OF_FAME_MERGE_TABLE[HALL_OF_FAME_ENTRIES];
HALL_OF_FAME* hall_of_fame = nullptr;
std::time_t (*hall_of_fame_clock)() = [] { return std::time(nullptr); };

namespace {

// The program's own scrambling table: 480 non-negative values from a fixed
// linear congruential sequence. Files written with other values cannot be read.
constexpr std::array<int32_t, 480> make_scramble_table() {
    std::array<int32_t, 480> t{};
    uint32_t state = 0x51A11FA3u;
    for (int32_t& v : t) {
        state = state * 1664525u + 1013904223u;
        v = static_cast<int32_t>(state >> 1);
    }
    return t;
}
constexpr std::array<int32_t, 480> scramble_table = make_scramble_table();

constexpr int32_t n_bytes = HALL_OF_FAME_BLOCK_SIZE;

struct CATEGORY_TEXTS {
    const char* menu;
    const char* title;
};

const CATEGORY_TEXTS category_texts[HALL_OF_FAME_CATEGORIES] = {
    {"Jan - Dec", "January - December"},
    {"Argentina<%s - COMMENT - hall of fame menu>", "Argentinian League"},
    {"Australia<%s - COMMENT - hall of fame menu>", "Australian League"},
    {"Belgium<%s - COMMENT - hall of fame menu>", "Belgian League"},
    {"Brazil<%s - COMMENT - hall of fame menu>", "Brazilian League"},
    {"Croatia<%s - COMMENT - hall of fame menu>", "Croatian League"},
    {"Denmark<%s - COMMENT - hall of fame menu>", "Danish League"},
    {"England<%s - COMMENT - hall of fame menu>", "English League"},
    {"Finland<%s - COMMENT - hall of fame menu>", "Finnish League"},
    {"France<%s - COMMENT - hall of fame menu>", "French League"},
    {"Germany<%s - COMMENT - hall of fame menu>", "German League"},
    {"Greece<%s - COMMENT - hall of fame menu>", "Greek League"},
    {"Holland<%s - COMMENT - hall of fame menu>", "Dutch League"},
    {"Republic Of Ireland<%s - COMMENT - hall of fame menu>", "Irish League"},
    {"Italy<%s - COMMENT - hall of fame menu>", "Italian League"},
    {"Japan<%s - COMMENT - hall of fame menu>", "Japanese League"},
    {"Northern Ireland<%s - COMMENT - hall of fame menu>", "Northern Irish League"},
    {"Norway<%s - COMMENT - hall of fame menu>", "Norwegian League"},
    {"Poland<%s - COMMENT - hall of fame menu>", "Polish League"},
    {"Portugal<%s - COMMENT - hall of fame menu>", "Portuguese League"},
    {"Russia<%s - COMMENT - hall of fame menu>", "Russian League"},
    {"Scotland<%s - COMMENT - hall of fame menu>", "Scottish League"},
    {"Spain<%s - COMMENT - hall of fame menu>", "Spanish League"},
    {"Sweden<%s - COMMENT - hall of fame menu>", "Swedish League"},
    {"Turkey<%s - COMMENT - hall of fame menu>", "Turkish League"},
    {"United States<%s - COMMENT - hall of fame menu>", "United States League"},
    {"Wales<%s - COMMENT - hall of fame menu>", "Welsh League"},
};

// The well-known nations of categories 1-26, in order.
int32_t* const category_nations[HALL_OF_FAME_CATEGORIES - 1] = {
    &well_known::ARGENTINA, &well_known::AUSTRALIA, &well_known::BELGIUM, &well_known::BRAZIL,
    &well_known::CROATIA, &well_known::DENMARK, &well_known::ENGLAND, &well_known::FINLAND,
    &well_known::FRANCE, &well_known::GERMANY, &well_known::GREECE, &well_known::HOLLAND,
    &well_known::REPUBLIC_OF_IRELAND, &well_known::ITALY, &well_known::JAPAN, &well_known::NORTHERN_IRELAND,
    &well_known::NORWAY, &well_known::POLAND, &well_known::PORTUGAL, &well_known::RUSSIA,
    &well_known::SCOTLAND, &well_known::SPAIN, &well_known::SWEDEN, &well_known::TURKEY,
    &well_known::UNITED_STATES, &well_known::WALES,
};

void copy_cut(char* out, size_t size, const char* text) {
    const size_t n = text ? std::min(std::strlen(text), size - 1) : 0;
    if (n) std::memcpy(out, text, n);
    out[n] = 0;
}

bool is_human_manager(const qx3_staff* s) {
    const DATABASE& d = database;
    return d.staff && d.staff_count >= DB_HUMAN_MANAGERS && s >= d.staff + (d.staff_count - DB_HUMAN_MANAGERS) &&
           s < d.staff + d.staff_count;
}

bool same_bytes(const HALL_OF_FAME_ENTRY& a, const HALL_OF_FAME_ENTRY& b) {
    uint8_t x[HALL_OF_FAME_ENTRY_SIZE], y[HALL_OF_FAME_ENTRY_SIZE];
    a.write_bytes(x);
    b.write_bytes(y);
    return std::memcmp(x, y, sizeof x) == 0;
}

// Reads a whole hall-of-fame file into the table; 0 on any fault.
int read_file(const char* path, HALL_OF_FAME_ENTRY* table, int report, int missing_is_silent) {
    auto fail = [&](int line) {
        if (report) report_failure(__FILE__, line);
        return 0;
    };
    if (!path) return fail(__LINE__);
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return missing_is_silent ? 0 : fail(__LINE__);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, std::fclose);
    uint8_t header[5];
    if (std::fread(header, 1, 5, f) != 5) return fail(__LINE__);
    if (le::get_u32(header) != HALL_OF_FAME_SIGNATURE) return fail(__LINE__);
    if (header[4] != HALL_OF_FAME_VERSION) return fail(__LINE__);
    std::vector<uint8_t> block(n_bytes);
    if (std::fread(block.data(), 1, block.size(), f) != block.size()) return fail(__LINE__);
    uint8_t sum[4];
    if (std::fread(sum, 1, 4, f) != 4) return fail(__LINE__);
    unscramble_hall_of_fame_block(block.data());
    if (hall_of_fame_check_sum(block.data()) != le::get_u32(sum)) return fail(__LINE__);
    for (int i = 0; i < HALL_OF_FAME_ENTRIES; ++i)
        table[i] = HALL_OF_FAME_ENTRY::read_bytes(block.data() + i * HALL_OF_FAME_ENTRY_SIZE);
    return 1;
}

bool file_exists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

}  // namespace

// ---- Entries --------------------------------------------------------------

void HALL_OF_FAME_ENTRY::write_bytes(uint8_t* out) const {
    std::memset(out, 0, HALL_OF_FAME_ENTRY_SIZE);
    std::memcpy(out, name, 50);
    std::memcpy(out + 50, club_and_nation, 50);
    le::put_i32(out + 100, time_stamp);
    le::put_u32(out + 104, points);
    le::put_i32(out + 108, game_id);
    date.write_bytes(out + 112);
}

HALL_OF_FAME_ENTRY HALL_OF_FAME_ENTRY::read_bytes(const uint8_t* in) {
    HALL_OF_FAME_ENTRY e;
    std::memcpy(e.name, in, 50);
    std::memcpy(e.club_and_nation, in + 50, 50);
    e.name[49] = 0;
    e.club_and_nation[49] = 0;
    e.time_stamp = le::get_i32(in + 100);
    e.points = le::get_u32(in + 104);
    e.game_id = le::get_i32(in + 108);
    e.date = DATE::read_bytes(in + 112);
    return e;
}

bool compare_hall_of_fame_entries(const HALL_OF_FAME_ENTRY& a, const HALL_OF_FAME_ENTRY& b) {
    if (a.points != b.points) return a.points > b.points;
    return a.time_stamp < b.time_stamp;
}

// ---- The file's scrambling ---------------------------------------------------

uint32_t hall_of_fame_check_sum(const uint8_t* block) {
    uint32_t sum = 0;
    for (int32_t i = 0; i < n_bytes; ++i) sum += block[i];
    return sum;
}

void scramble_hall_of_fame_block(uint8_t* b) {
    for (int32_t i = 0; i < n_bytes; ++i) b[i] ^= static_cast<uint8_t>(scramble_table[i % 480] & 0xFF);
    for (int32_t i = 0; i < n_bytes; ++i)
        std::swap(b[scramble_table[i % 480] % n_bytes], b[scramble_table[(i + 1) % 480] % n_bytes]);
}

void unscramble_hall_of_fame_block(uint8_t* b) {
    for (int32_t i = n_bytes - 1; i >= 0; --i)
        std::swap(b[scramble_table[i % 480] % n_bytes], b[scramble_table[(i + 1) % 480] % n_bytes]);
    for (int32_t i = 0; i < n_bytes; ++i) b[i] ^= static_cast<uint8_t>(scramble_table[i % 480] & 0xFF);
}

// ---- The object -------------------------------------------------------------

HALL_OF_FAME::HALL_OF_FAME(const std::string& folder) : folder_(folder) {
    if (load()) return;
    // A damaged file is kept aside, never written over.
    const std::string path = file_path(HALL_OF_FAME_FILE);
    if (file_exists(path)) std::rename(path.c_str(), file_path(HALL_OF_FAME_DAMAGED).c_str());
    save();
}

std::string HALL_OF_FAME::file_path(const char* name) const {
    return folder_.empty() ? std::string(name) : folder_ + "/" + name;
}

int HALL_OF_FAME::get_entry(int32_t category, int32_t position, HALL_OF_FAME_ENTRY* out) const {
    if (category < 0 || category >= HALL_OF_FAME_CATEGORIES || position < 0 || position >= HALL_OF_FAME_PLACES ||
        !out) {
        QX_REPORT();
        return 0;
    }
    *out = entries[category * HALL_OF_FAME_PLACES + position];
    return 1;
}

int HALL_OF_FAME::add_year_entry(const qx3_staff* manager, uint32_t points) {
    if (!manager) {
        QX_REPORT();
        return 0;
    }
    if (!is_human_manager(manager)) return 0;
    return add_entry(0, manager, points);
}

int32_t get_hall_of_fame_nation_category(int32_t nation_index) {
    if (nation_index < 0) return -1;
    for (int32_t c = 0; c < HALL_OF_FAME_CATEGORIES - 1; ++c)
        if (*category_nations[c] == nation_index) return c + 1;
    return -1;
}

int HALL_OF_FAME::add_league_entry(const qx3_staff* manager, int32_t nation_index, uint32_t points) {
    if (!manager || nation_index < 0 || nation_index >= database.nation_count) {
        QX_REPORT();
        return 0;
    }
    if (!is_human_manager(manager)) return 0;
    const int32_t category = get_hall_of_fame_nation_category(nation_index);
    if (category < 0) {
        QX_REPORT();
        return 0;
    }
    return add_entry(category, manager, points);
}

void HALL_OF_FAME::sort_category(int32_t category) {
    HALL_OF_FAME_ENTRY* first = entries + category * HALL_OF_FAME_PLACES;
    std::stable_sort(first, first + HALL_OF_FAME_PLACES, compare_hall_of_fame_entries);
}

int HALL_OF_FAME::add_entry(int32_t category, const qx3_staff* manager, uint32_t points) {
    if (category < 0 || category >= HALL_OF_FAME_CATEGORIES || !manager) {
        QX_REPORT();
        return 0;
    }
    HALL_OF_FAME_ENTRY* first = entries + category * HALL_OF_FAME_PLACES;
    if (points == 0 || points <= first[HALL_OF_FAME_PLACES - 1].points) return 0;
    HALL_OF_FAME_ENTRY e;
    char text[256] = {};
    database.get_staff_name(manager, text, sizeof text, 1);
    copy_cut(e.name, sizeof e.name, text);
    char club[128] = {}, side[128] = {};
    if (manager->club_contracted) get_club_name(manager->club_contracted, 0, club, sizeof club, 1, 0);
    if (manager->nation_contracted) get_club_name(manager->nation_contracted, 0, side, sizeof side, 1, 0);
    if (club[0] && side[0]) std::snprintf(text, sizeof text, "%s/%s", club, side);
    else if (club[0] || side[0]) copy_cut(text, sizeof text, club[0] ? club : side);
    else lang_sprintf(text, "No Club/Nation");
    copy_cut(e.club_and_nation, sizeof e.club_and_nation, text);
    e.time_stamp = static_cast<int32_t>(hall_of_fame_clock());
    e.points = points;
    e.game_id = unique_game_id;
    e.date = current_date;
    for (int i = 0; i < HALL_OF_FAME_PLACES - 1; ++i)
        if (std::memcmp(first[i].name, e.name, sizeof e.name) == 0 && first[i].game_id == e.game_id &&
            first[i].date.day == e.date.day && first[i].date.year == e.date.year)
            return 0;
    first[HALL_OF_FAME_PLACES - 1] = e;
    sort_category(category);
    return 1;
}

int HALL_OF_FAME::merge_entry(int32_t category, const HALL_OF_FAME_ENTRY* entry) {
    if (category < 0 || category >= HALL_OF_FAME_CATEGORIES || !entry) {
        QX_REPORT();
        return 0;
    }
    HALL_OF_FAME_ENTRY e = *entry;
    e.name[49] = 0;
    e.club_and_nation[49] = 0;
    HALL_OF_FAME_ENTRY* first = entries + category * HALL_OF_FAME_PLACES;
    for (int i = 0; i < HALL_OF_FAME_PLACES - 1; ++i)
        if (same_bytes(first[i], e)) return 0;
    if (e.points == 0 || e.points <= first[HALL_OF_FAME_PLACES - 1].points) return 0;
    first[HALL_OF_FAME_PLACES - 1] = e;
    sort_category(category);
    return 1;
}

int HALL_OF_FAME::load() {
    const std::string path = file_path(HALL_OF_FAME_FILE);
    if (!file_exists(path)) return 0;
    std::vector<HALL_OF_FAME_ENTRY> read(HALL_OF_FAME_ENTRIES);
    if (!read_file(path.c_str(), read.data(), 1, 0)) {
        for (HALL_OF_FAME_ENTRY& e : entries) e = HALL_OF_FAME_ENTRY{};
        return 0;
    }
    std::copy(read.begin(), read.end(), entries);
    return 1;
}

int HALL_OF_FAME::save() {
    std::vector<uint8_t> bytes(HALL_OF_FAME_FILE_SIZE);
    le::put_u32(bytes.data(), HALL_OF_FAME_SIGNATURE);
    bytes[4] = HALL_OF_FAME_VERSION;
    uint8_t* block = bytes.data() + 5;
    for (int i = 0; i < HALL_OF_FAME_ENTRIES; ++i) entries[i].write_bytes(block + i * HALL_OF_FAME_ENTRY_SIZE);
    le::put_u32(block + n_bytes, hall_of_fame_check_sum(block));
    scramble_hall_of_fame_block(block);

    const std::string path = file_path(HALL_OF_FAME_FILE);
    // The old file is never lost: a sound one becomes the backup, a damaged
    // or foreign one is kept aside, before the new file replaces it.
    auto write_and_keep_old = [&](std::FILE* f) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) return false;
        if (!file_exists(path)) return true;
        std::vector<HALL_OF_FAME_ENTRY> old(HALL_OF_FAME_ENTRIES);
        const bool sound = read_file(path.c_str(), old.data(), 0, 1);
        const std::string keep = file_path(sound ? HALL_OF_FAME_BACKUP : HALL_OF_FAME_DAMAGED);
        return copy_file(path.c_str(), keep.c_str()) != 0;
    };
    const BESIDE_RESULT written = write_beside(path, write_and_keep_old);
    if (written == BESIDE_RESULT::ok) return 1;
    if (written == BESIDE_RESULT::not_written) {
        QX_REPORT();
        return 0;
    }
    show_message_box("Error saving to disk",
                     "Unable to open the hall of fame file for writing extra data.\nPlease ensure that "
                     "'hall_of_fame.bin' is writable before saving.");
    return 0;
}

int HALL_OF_FAME::read_other_file(const char* path, int check_only) {
    if (!read_file(path, HALL_OF_FAME_MERGE_TABLE, !check_only, 0)) return 0;
    if (check_only) return 1;
    for (int32_t c = 0; c < HALL_OF_FAME_CATEGORIES; ++c)
        for (int32_t p = 0; p < HALL_OF_FAME_PLACES; ++p) {
            const HALL_OF_FAME_ENTRY& e = HALL_OF_FAME_MERGE_TABLE[c * HALL_OF_FAME_PLACES + p];
            if (e.time_stamp > 0) merge_entry(c, &e);
        }
    return 1;
}

namespace {

// The date of a time stamp in local time, as the export and the screen write it.
std::string stamp_date(int32_t stamp) {
    const std::time_t t = stamp;
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::string();
    const DATE d = DATE::from_day_of_year(static_cast<int16_t>(local.tm_yday), static_cast<uint16_t>(local.tm_year + 1900));
    char text[128] = {};
    d.format_short_weekday(text, sizeof text, 3);
    return text;
}

}  // namespace

int HALL_OF_FAME::export_text(const char* path) {
    if (!path) {
        QX_REPORT();
        return 0;
    }
    auto write_text = [&](std::FILE* f) {
        char text[512];
        lang_sprintf(text, "Hall of Fame");
        std::fprintf(f, "%s\n\n", text);
        for (int32_t c = 0; c < HALL_OF_FAME_CATEGORIES; ++c) {
            get_hall_of_fame_category_title(c, text, sizeof text, 0);
            std::fprintf(f, "%s\n\n", text);
            for (int32_t p = 0; p < HALL_OF_FAME_PLACES; ++p) {
                const HALL_OF_FAME_ENTRY& e = entries[c * HALL_OF_FAME_PLACES + p];
                if (e.points == 0) continue;
                std::fprintf(f, "%s,%s,%s,%s,%d\n", get_ordinal_text(static_cast<uint32_t>(p + 1), ordinal_other), e.name,
                             e.club_and_nation, stamp_date(e.time_stamp).c_str(), static_cast<int>(e.points));
            }
            std::fprintf(f, "\n");
        }
        return true;
    };
    if (write_beside(path, write_text) != BESIDE_RESULT::ok) {
        QX_REPORT();
        return 0;
    }
    return 1;
}

// ---- Category texts -----------------------------------------------------------

int get_hall_of_fame_category_title(int32_t category, char* buffer, int32_t size, int short_form) {
    if (category < 0 || category >= HALL_OF_FAME_CATEGORIES || !buffer || size < 50) {
        QX_REPORT();
        return 0;
    }
    lang_sprintf(buffer, static_cast<size_t>(size),
                 short_form ? category_texts[category].menu : category_texts[category].title, "");
    return 1;
}

const int32_t* sort_hall_of_fame_categories(int short_form) {
    static int32_t order[HALL_OF_FAME_CATEGORIES];
    static char texts[HALL_OF_FAME_CATEGORIES][100];
    for (int32_t c = 0; c < HALL_OF_FAME_CATEGORIES; ++c) {
        order[c] = c;
        get_hall_of_fame_category_title(c, texts[c], sizeof texts[c], short_form);
    }
    std::stable_sort(order + 1, order + HALL_OF_FAME_CATEGORIES,
                     [](int32_t a, int32_t b) { return compare_text(texts[a], texts[b], 1, 0) < 0; });
    return order;
}

int check_hall_of_fame_file(const char* path) {
    return hall_of_fame && hall_of_fame->read_other_file(path, 1) ? 1 : 2;
}

// The user folder of the game configuration is its saved-games folder;
// without a configuration the browsers open in the current folder.
char* hall_of_fame_user_folder() {
    static char none[FILE_BROWSER_PATH_SIZE] = {};
    return game_config ? game_config->saved_games_folder : none;
}

// ---- The screen ---------------------------------------------------------------

namespace {

enum : int { HOF_CATEGORY = 0, HOF_FIRST_ROW = 1, HOF_AREA = 2 };
enum : int32_t { COMMAND_VIEW = 46, COMMAND_SAVE_TEXT = 47, COMMAND_MERGE = 48 };

SCREEN_MANAGER& sm() { return screen_manager(); }
DISPLAY* display() { return display_screen_link().current_display(); }

int16_t add_menu_entry(DISPLAY* d, int16_t menu, int32_t row, const char* text, int32_t flags, int32_t command,
                       ITEM_DATA data) {
    return d->add_item(flags, 0, 0, 0, 0, 0, row, 0x30, colour_navy, colour_blue, 0, 2, colour_text, text, 0, command,
                       data, menu);
}

}  // namespace

void open_hall_of_fame_screen() {
    if (!sm().go_to_screen(draw_hall_of_fame_screen, handle_hall_of_fame_screen, 0)) return;
    for (int s = 0; s < 3; ++s) sm().set_parameter(s, 0);
}

void draw_hall_of_fame_screen() {
    choose_random_background();
    DISPLAY* d = display();
    if (!d || !hall_of_fame) return;
    int32_t category = static_cast<int32_t>(sm().get_parameter(HOF_CATEGORY));
    if (category < 0 || category >= HALL_OF_FAME_CATEGORIES) category = 0;
    char text[300];
    lang_sprintf(text, "Hall of Fame");
    d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, 0, 0, 0, 12, 7, colour_text, text, 0, 0, 0, -1);
    build_menubar(4);
    get_hall_of_fame_category_title(category, text, sizeof text, 0);
    d->add_item(GUIO_TEXT, 100, 80, 790, 125, 0, 0, 0, 0, 0, 12, 4, colour_text, text, 0, 0, 0, -1);

    // "View": category 0, then two sub-menus of 13 nations each.
    lang_sprintf(text, "View");
    const int16_t view = d->add_item(GUIO_CLICKABLE, 110, 145, 235, 165, 0, 0, 0x30, colour_grey, colour_grey, 12, 2,
                                     colour_text, text, 0, 0, 0, -1);
    const int16_t view_menu = d->add_area(110, 165, 300, 225, 1, nullptr, 3, nullptr, 0, colour_navy, view);
    const int32_t* order = sort_hall_of_fame_categories(1);
    auto category_entry = [&](int16_t menu, int32_t row, int32_t c) {
        char name[120], shown[130];
        get_hall_of_fame_category_title(c, name, sizeof name, 1);
        std::snprintf(shown, sizeof shown, " %s", name);
        const bool current = c == category;
        add_menu_entry(d, menu, row, shown, current ? GUIO_TICK : GUIO_CLICKABLE, current ? 0 : COMMAND_VIEW, c);
    };
    category_entry(view_menu, 0, order[0]);
    for (int half = 0; half < 2; ++half) {
        char label[40];
        lang_sprintf(label, half == 0 ? " Nations 1" : " Nations 2");
        const int16_t sub = add_menu_entry(d, view_menu, 1 + half, label, GUIO_CLICKABLE, 0, 0);
        const int16_t sub_menu = d->add_area(300, 165, 500, 165 + 13 * 20, 1, nullptr, 13, nullptr, 0, colour_navy, sub);
        for (int32_t k = 0; k < 13; ++k) category_entry(sub_menu, k, order[1 + half * 13 + k]);
    }

    // "File": save as text, merge in (not while a game runs).
    lang_sprintf(text, "File");
    const int16_t file = d->add_item(GUIO_CLICKABLE, 655, 145, 780, 165, 0, 0, 0x30, colour_grey, colour_grey, 12, 2,
                                     colour_text, text, 0, 0, 0, -1);
    const int16_t file_menu = d->add_area(600, 165, 780, 205, 1, nullptr, 2, nullptr, AREA_POPUP_LEFT, colour_navy, file);
    lang_sprintf(text, "Save As Text");
    add_menu_entry(d, file_menu, 0, text, GUIO_CLICKABLE, COMMAND_SAVE_TEXT, 0);
    lang_sprintf(text, "Merge In");
    add_menu_entry(d, file_menu, 1, text, game_started ? GUIO_TEXT : GUIO_CLICKABLE, game_started ? 0 : COMMAND_MERGE,
                   0);

    // The ranking: 20 rows always, more while entries have points.
    static const uint8_t widths[5] = {2, 6, 6, 4, 2};
    const int16_t list = d->add_area(110, 170, 780, 535, 5, widths, 20, nullptr, 0, 0, -1);
    for (int32_t p = 0; p < HALL_OF_FAME_PLACES; ++p) {
        HALL_OF_FAME_ENTRY e;
        hall_of_fame->get_entry(category, p, &e);
        if (p >= 20 && e.points == 0) break;
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, p, 0, 0, 0, 0, 1, colour_text,
                    get_ordinal_text(static_cast<uint32_t>(p + 1), ordinal_other), 0, 0, 0, list);
        std::snprintf(text, sizeof text, "  %s", e.name);
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 1, p, 0, 0, 0, 0, 2, colour_text, text, 0, 0, 0, list);
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 2, p, 0, 0, 0, 0, 2, colour_yellow, e.club_and_nation, 0, 0, 0, list);
        if (e.time_stamp > 0)
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, 3, p, 0, 0, 0, 0, 1, colour_text, stamp_date(e.time_stamp).c_str(), 0, 0,
                        0, list);
        if (e.points) std::snprintf(text, sizeof text, "%ld", static_cast<long>(e.points));
        else std::snprintf(text, sizeof text, "------");
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 4, p, 0, 0, 0, 0, 2, colour_text, text, 0, 0, 0, list);
    }
    d->set_area_scroll_row(list, static_cast<int32_t>(sm().get_parameter(HOF_FIRST_ROW)));
    sm().set_parameter(HOF_AREA, list);
    add_back_next_buttons(!sm().at_history_start(0), !sm().at_history_end());
}

int32_t handle_hall_of_fame_screen(int32_t event) {
    if (const MESSAGE_RESULT r = take_message_result({MSG_STATE_HALL_OF_FAME_EXPORT, MSG_STATE_HALL_OF_FAME_MERGE})) {
        if (r.path() && hall_of_fame) {
            if (r.state == MSG_STATE_HALL_OF_FAME_EXPORT) {
                if (!hall_of_fame->export_text(r.path())) QX_REPORT();
            } else {
                if (!hall_of_fame->read_other_file(r.path(), 0)) QX_REPORT();
                hall_of_fame->save();
            }
        }
        std::free(r.path());
    }
    if (event < 0) return handle_menubar_command(-1);
    sm().set_parameter(HOF_FIRST_ROW, sm().get_area_value(static_cast<int16_t>(sm().get_parameter(HOF_AREA))));
    int32_t command = sm().get_item_command(static_cast<int16_t>(event));
    if (command == 0) command = sm().pending_command;
    const ITEM_DATA data = sm().get_item_data(static_cast<int16_t>(event));
    switch (command) {
    case COMMAND_VIEW:
        if (data != sm().get_parameter(HOF_CATEGORY)) {
            sm().set_parameter(HOF_CATEGORY, data);
            return ANSWER_REBUILD;
        }
        return 0;
    case COMMAND_SAVE_TEXT: {
        char title[100], caption[100];
        lang_sprintf(title, "Save Hall Of Fame");
        lang_sprintf(caption, "Enter File Name");
        open_file_browser_screen(title, caption, 1, hall_of_fame_user_folder(), ".txt", "hall_of_fame.txt", nullptr,
                                 get_dialog_colour(1), get_dialog_colour(0), MSG_STATE_HALL_OF_FAME_EXPORT, 0, 0, 0,
                                 0);
        return ANSWER_REDRAW;
    }
    case COMMAND_MERGE: {
        char title[100], caption[100];
        lang_sprintf(title, "Merge Hall Of Fame");
        lang_sprintf(caption, "Select File");
        open_file_browser_screen(title, caption, 0, hall_of_fame_user_folder(), ".bin", nullptr,
                                 check_hall_of_fame_file, get_dialog_colour(1), get_dialog_colour(0),
                                 MSG_STATE_HALL_OF_FAME_MERGE, 0, 0, 0, 0);
        return ANSWER_REDRAW;
    }
    default: {
        const int32_t answer = handle_menubar_command(event);
        return answer ? answer : handle_link_item_command(event);
    }
    }
}
