#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct qx3_nation;
struct qx3_club;
struct qx3_stadium;
struct qx3_club_comp;
struct qx3_staff_comp;
struct qx3_staff;

// The background pictures of the screens: "pics.cfg" in the pictures folder
// lists, per kind of record, the picture files that belong to each record.
// A screen about a record asks for its background; the choice becomes the
// current screen's picture path ("\" none chosen yet, ":" none applies).

enum BACKGROUND_SECTION : int {
    BACKGROUND_NATIONS,
    BACKGROUND_CLUBS,
    BACKGROUND_STADIUMS,
    BACKGROUND_COMPS,
    BACKGROUND_AWARDS,
    BACKGROUND_STAFF,
    BACKGROUND_SECTION_COUNT
};

// One record's pictures: paths relative to the pictures folder.
struct BACKGROUND_ENTRY {
    std::string key;
    std::vector<std::string> first;
    std::vector<std::string> second;
};

// Longest "pics.cfg" line taken; a longer one is refused.
constexpr int BACKGROUND_LINE_SIZE = 1024;

void setup_background_system();
void free_background_system();
void verify_background_config();
void set_background_changes(int on);
int get_background_changes();

// 1 when the screen's picture was set, 0 when it was left as it was. A list
// choice of 0 takes the first list, any other the second; strict gives up
// instead of falling back when the record has no picture of its own.
int set_nation_background(const qx3_nation* nation, int which_list, int strict);
int set_club_background(const qx3_club* club, int which_list, int strict);
int set_comp_background(const qx3_club_comp* comp, int which_list, int strict);
int set_award_background(const qx3_staff_comp* award, int which_list, int strict);
int set_stadium_background(const qx3_stadium* stadium, int which_list, int strict);
int set_staff_background(const qx3_staff* staff, int which_list, int strict);
void set_screen_background(const char* path);
void choose_random_background();

// A file name of the record's entry (a random one without a record), or null.
const char* pick_nation_picture(const qx3_nation* nation, int which_list);
const char* pick_club_picture(const qx3_club* club, int which_list);
const char* pick_comp_picture(const qx3_club_comp* comp, int which_list);
const char* pick_award_picture(const qx3_staff_comp* award, int which_list);
const char* pick_stadium_picture(const qx3_stadium* stadium, int which_list);
const char* pick_staff_picture(const qx3_staff* staff, int which_list);

// The entries read, for the screens' tests.
const std::vector<BACKGROUND_ENTRY>& background_entries(int section);
// The key a staff member's entry is written with: "first second d/m/yyyy".
std::string background_staff_key(const qx3_staff* staff);
