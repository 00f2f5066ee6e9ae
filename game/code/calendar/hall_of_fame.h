#pragma once
// The hall of fame: the best 100 human-manager scores of each of 27
// categories (the calendar year, the league of each of 26 nations), kept
// across games in "hall_of_fame.bin" of the install folder, its text export,
// the merging of another file and its screen.
#include "Date.h"

#include <cstdint>
#include <ctime>
#include <string>

struct qx3_staff;

constexpr int HALL_OF_FAME_CATEGORIES = 27;
constexpr int HALL_OF_FAME_PLACES = 100;
constexpr int HALL_OF_FAME_ENTRIES = HALL_OF_FAME_CATEGORIES * HALL_OF_FAME_PLACES;
constexpr int HALL_OF_FAME_ENTRY_SIZE = 120;
constexpr int HALL_OF_FAME_BLOCK_SIZE = HALL_OF_FAME_ENTRIES * HALL_OF_FAME_ENTRY_SIZE;
static_assert(HALL_OF_FAME_BLOCK_SIZE == 324000);
constexpr uint32_t HALL_OF_FAME_SIGNATURE = 3850162;
constexpr uint8_t HALL_OF_FAME_VERSION = 1;
constexpr int HALL_OF_FAME_FILE_SIZE = 4 + 1 + HALL_OF_FAME_BLOCK_SIZE + 4;
constexpr const char* HALL_OF_FAME_FILE = "hall_of_fame.bin";
// A sound old file is kept here before it is written over.
constexpr const char* HALL_OF_FAME_BACKUP = "hall_of_fame.bak";
// A damaged file that an empty hall of fame replaces is kept here.
constexpr const char* HALL_OF_FAME_DAMAGED = "hall_of_fame.damaged";

struct HALL_OF_FAME_ENTRY {
    char name[50] = {};
    char club_and_nation[50] = {};
    int32_t time_stamp = 0;  // seconds since 1970; 0 empty
    uint32_t points = 0;     // 0 empty
    int32_t game_id = 0;
    DATE date = empty_date();  // the game day the entry was made

    static DATE empty_date() {
        DATE d;
        d.day = 0;
        d.year = 0;
        d.leap = 0;
        return d;
    }

    // The 120 bytes of the file (little-endian).
    void write_bytes(uint8_t* out) const;
    // Reads the bytes; the texts are always terminated.
    static HALL_OF_FAME_ENTRY read_bytes(const uint8_t* in);
};

// Orders entries: points descending, then time stamp ascending.
bool compare_hall_of_fame_entries(const HALL_OF_FAME_ENTRY& a, const HALL_OF_FAME_ENTRY& b);

class HALL_OF_FAME {
public:
    // Loads the file of the folder ("" the current folder); when that fails,
    // writes the empty hall of fame.
    explicit HALL_OF_FAME(const std::string& folder = std::string());

    HALL_OF_FAME_ENTRY entries[HALL_OF_FAME_ENTRIES];

    int get_entry(int32_t category, int32_t position, HALL_OF_FAME_ENTRY* out) const;
    int add_year_entry(const qx3_staff* manager, uint32_t points);
    int add_league_entry(const qx3_staff* manager, int32_t nation_index, uint32_t points);
    int add_entry(int32_t category, const qx3_staff* manager, uint32_t points);
    int merge_entry(int32_t category, const HALL_OF_FAME_ENTRY* entry);
    int load();
    int save();
    int read_other_file(const char* path, int check_only);
    int export_text(const char* path);

    std::string file_path(const char* name) const;

private:
    std::string folder_;
    void sort_category(int32_t category);
};

// Another file read before it is merged or checked.
extern HALL_OF_FAME_ENTRY HALL_OF_FAME_MERGE_TABLE[HALL_OF_FAME_ENTRIES];

// The one hall of fame of the program (start-up makes it, shut-down frees it).
extern HALL_OF_FAME* hall_of_fame;

// The clock of the time stamps (tests set their own).
extern std::time_t (*hall_of_fame_clock)();

// The scrambling of the file's entry block (the check sum is of the plain bytes).
void scramble_hall_of_fame_block(uint8_t* block);
void unscramble_hall_of_fame_block(uint8_t* block);
uint32_t hall_of_fame_check_sum(const uint8_t* block);

// The category of a nation's league (index in the nations table), or -1.
int32_t get_hall_of_fame_nation_category(int32_t nation_index);
int get_hall_of_fame_category_title(int32_t category, char* buffer, int32_t size, int short_form);
// The 27 category numbers, category 0 first, the others by their texts.
const int32_t* sort_hall_of_fame_categories(int short_form);
int check_hall_of_fame_file(const char* path);
// The folder the Save and Merge browsers open in (the game options' user folder).
char* hall_of_fame_user_folder();

void open_hall_of_fame_screen();
void draw_hall_of_fame_screen();
int32_t handle_hall_of_fame_screen(int32_t event);
