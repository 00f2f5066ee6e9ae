#pragma once
// Written histories: "%s.his" text files of the history folder, one per
// club, national side, competition, league or player, each with a title,
// sections of paragraphs and pictures shown beside them. This file reads
// them, shows them (the history screen and the list screen by category)
// and checks them against the loaded database.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct qx3_club;
struct qx3_club_comp;
struct qx3_staff;

constexpr int HISTORY_TITLE_SIZE = 300;
constexpr int HISTORY_SECTION_NAME_SIZE = 100;
constexpr int HISTORY_PICTURE_NAME_SIZE = 260;
constexpr int HISTORY_LIST_LIMIT = 100;
constexpr const char* HISTORY_DEFAULT_PICTURE = "wcup.hsr";

// Categories of the "cat:" / "category:" tag; -1 for none or another value.
enum HISTORY_CATEGORY : int32_t {
    HISTORY_CLUB = 0,
    HISTORY_NATION = 1,
    HISTORY_COMP = 2,
    HISTORY_LEAGUE = 3,
    HISTORY_PLAYER = 4,
};

struct HISTORY_PARAGRAPH {
    char* text;       // heap, zero-terminated
    int32_t picture;  // index into the pictures, -1 for none
};

struct HISTORY_SECTION {
    HISTORY_PARAGRAPH* paragraphs;
    int32_t paragraph_count;
    char name[HISTORY_SECTION_NAME_SIZE];
};

using HISTORY_PICTURE_NAME = char[HISTORY_PICTURE_NAME_SIZE];

struct HISTORY_LIST_ENTRY {
    char file_name[HISTORY_PICTURE_NAME_SIZE];
    char title[HISTORY_TITLE_SIZE];
};
static_assert(sizeof(HISTORY_LIST_ENTRY) * HISTORY_LIST_LIMIT == 56000);

// A whole file read by the format: what load_history_file keeps in the
// screen's slots. Owns its memory (free_history_document).
struct HISTORY_DOCUMENT {
    char* title = nullptr;  // null when the file has none
    HISTORY_SECTION* sections = nullptr;
    int32_t section_count = 0;
    HISTORY_PICTURE_NAME* pictures = nullptr;
    int32_t picture_count = 0;
    int32_t category = -1;
};

// Reads the text of a history file; false when memory ran out (what was read
// so far stays in the document, which the caller frees).
bool parse_history_text(const std::string& text, HISTORY_DOCUMENT& out);
void free_history_document(HISTORY_DOCUMENT& document);
// The category number of a tag value (capitals and small letters alike), or -1.
int32_t history_category_number(const char* value);

// A record name made into a file name of the history folder: '/' and '\'
// become '_'; false (nothing usable) for an empty name, "." or "..".
bool make_safe_history_name(const char* name, char* out, size_t size);
// The name a player's history is filed under: "first second d.m.yyyy", a
// missing name written as "*".
std::string history_staff_name(const qx3_staff* staff);

// Lines of a paragraph wrapped to max_width by the width function.
std::vector<std::string> wrap_history_paragraph(const char* text, int max_width,
                                                const std::function<int(const char*)>& width);

// ---- Services -------------------------------------------------------------
void show_history_screen(const char* name);
int history_file_exists(const char* name);
int32_t get_history_category(const char* file_name);
const char* get_history_title(const char* file_name);
int load_history_file(const char* file_name, int last_section);
void verify_history_files();
void open_history_list_screen(int32_t category);

// The screens' callbacks, for the screen manager and the tests.
void draw_history_screen();
int32_t handle_history_screen(int32_t event);
void leave_history_screen();
void draw_history_list_screen();
int32_t handle_history_list_screen(int32_t event);
void leave_history_list_screen();
