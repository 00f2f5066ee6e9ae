#pragma once
// The staff configurations of "player_setup.cfg" (data folder): facts a new
// game starts with (injuries, a manager's standing, international
// retirements, agreed transfers and loans) and two switches for the whole
// game. Read at four moments, each with a mask of the types it applies.
#include <cstdint>
#include <cstdio>
#include <string>

struct qx3_club;
struct qx3_staff;

constexpr int32_t CFG_INJURY = 1;
constexpr int32_t CFG_MANAGER_CONF = 2;
constexpr int32_t CFG_INT_RETIREMENT = 4;
constexpr int32_t CFG_FUTURE_TRANSFER = 8;
constexpr int32_t CFG_LOAN = 16;
constexpr int32_t CFG_ARSE = 32;
constexpr int32_t CFG_AWOL = 64;
constexpr int32_t CFG_GERMAN = 128;

// Line and field bounds: a longer line or field is cut (and reported in the
// verification run).
constexpr int PLAYER_CONFIG_LINE_SIZE = 1000;
constexpr int PLAYER_CONFIG_FIELD_SIZE = 100;

// Set by a GERMAN line; never cleared: real players' names are not used.
extern int32_t no_real_players;

void read_player_setup_file(int32_t kinds, int32_t verify);
// The same on a given file (tests); false when it cannot be opened.
bool read_player_setup_path(const char* path, int32_t kinds, int32_t verify);
bool read_player_config_line(FILE* file, char* line, int32_t kinds, int32_t verify, int line_number);
int32_t get_player_config_type(const char* text);
int32_t get_injury_type_by_name(const char* text);
// Copies the next quoted field (at most PLAYER_CONFIG_FIELD_SIZE - 1
// characters) and returns the position after it (past one more character).
const char* read_quoted_field(const char* position, char* out);
// squad: 1 squad search, 0 manager search.
qx3_staff* find_config_staff(const char* first, const char* common, const char* second, const char* club, int squad);

// The reports of the verification run and of bad lines, in order (tests).
extern void (*player_config_report)(const char* text);
