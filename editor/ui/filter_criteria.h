// The criteria of the filter and the advanced search: the panel that the
// user filled in becomes a criteria block (a flat row of fixed-width,
// zero-terminated texts and one-byte flags, one per criterion control), and
// each record of the kind is tested against it.
//
//   std::vector<char> block(criteria_block_size(kind));
//   if (!read_staff_criteria(block.data(), panel_form)) ... get_gui_last_error()
//   bool hit = match_staff(staff, block.data(), ">=");
//
// Every kind's block is described by one table of criterion fields (control,
// width, comparison rule, how the control is read, the record field it is
// compared with); the readers and matchers walk that table. An empty field
// tests nothing; the operator ("==", ">=", "<=") applies to number and date
// criteria only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "database.h"

namespace qxed {

class Tfrm_panels;

// The comparison rule of a criterion.
enum class criterion_rule : uint8_t { text, link, list, number, real, date, flag, none };
// How the reader takes the control's value.
enum class criterion_read : uint8_t {
  text,        // edit, masked edit or combo box text
  flag,        // check box: 1 ticked, 0 not
  reputation,  // a whole number shown divided by 500: written back times 500
  type_index,  // the staff configuration's type, by the combo's item index
  none         // room in the block that no criterion uses
};

// Tests one filled-in criterion (its zero-terminated text, or the flag byte)
// against the record or record part.
using criterion_test = bool (*)(const database& db, const void* record, const char* value, const char* op);

struct criterion_field {
  const char* control = nullptr;  // the control of the panels form; null for unused room
  uint16_t width = 0;             // bytes in the block
  criterion_rule rule = criterion_rule::none;
  criterion_read read = criterion_read::none;
  uint8_t part = 0;               // staff: 0 the record, 1 preferences, 2 non-player, 3 player
  criterion_test test = nullptr;
  uint16_t offset = 0;            // from the block's start
};

struct criteria_layout {
  const criterion_field* fields = nullptr;
  size_t count = 0;
  size_t size = 0;  // the block's bytes
};

// The block sizes of the kinds.
inline constexpr size_t continent_criteria_size = 287;
inline constexpr size_t nation_criteria_size = 2230;
inline constexpr size_t city_criteria_size = 407;
inline constexpr size_t stadium_criteria_size = 359;
inline constexpr size_t club_criteria_size = 9657;
inline constexpr size_t staff_criteria_size = 5587;
inline constexpr size_t name_criteria_size = 178;
inline constexpr size_t club_comp_criteria_size = 615;
inline constexpr size_t staff_comp_criteria_size = 559;
inline constexpr size_t official_criteria_size = 716;
inline constexpr size_t colour_criteria_size = 129;
inline constexpr size_t weather_criteria_size = 1902;
inline constexpr size_t staff_config_criteria_size = 2022;

// The layout of an edit kind's block; null for the kinds without a filter
// (6 the index entries, 14 the nation clubs) and outside 0-17.
const criteria_layout* criteria_layout_of_kind(int kind);
// The block size of a kind, 0 without a filter.
size_t criteria_block_size(int kind);
// The field of a control in a layout, or null.
const criterion_field* criterion_of(const criteria_layout& layout, const char* control);

// One result per tested criterion of the last matcher call: 1 met, 0 not.
extern std::vector<uint8_t> criteria_results;

// The record text begins with the criterion, both folded (small letters
// without accents) and compared without regard to capitals. False when
// either is null. The record text is read over at most `width` bytes.
bool text_matches_prefix(const char* record_text, const char* criterion, size_t width = 255);

// record_value op criterion_value for "==", ">=" and "<=", false for any
// other operator text.
template <class T> bool compare_values(const T& record_value, const T& criterion_value, const char* op) {
  if (!op || !op[0] || !op[1] || op[2]) return false;
  if (op[0] == '=' && op[1] == '=') return record_value == criterion_value;
  if (op[0] == '>' && op[1] == '=') return record_value >= criterion_value;
  if (op[0] == '<' && op[1] == '=') return record_value <= criterion_value;
  return false;
}

// The C library's decimal conversion with a 32-bit result: leading blanks,
// an optional sign, the digits up to the first other character (none: 0);
// a value past the 32-bit range stays at its end.
int32_t criterion_number(const char* text);

// Readers: fill every field of the block from the panels form's controls,
// each text cut to its field. False, with the user-interface last error,
// when a criterion cannot be taken: a date that is not a valid date, or a
// reputation that is not a whole number. Nothing is tested then.
bool read_continent_criteria(char* block, Tfrm_panels* f);
bool read_nation_criteria(char* block, Tfrm_panels* f);
bool read_city_criteria(char* block, Tfrm_panels* f);
bool read_stadium_criteria(char* block, Tfrm_panels* f);
bool read_club_criteria(char* block, Tfrm_panels* f);
bool read_staff_criteria(char* block, Tfrm_panels* f);
bool read_name_criteria(char* block, Tfrm_panels* f);
bool read_club_comp_criteria(char* block, Tfrm_panels* f);
bool read_staff_comp_criteria(char* block, Tfrm_panels* f);
bool read_official_criteria(char* block, Tfrm_panels* f);
bool read_colour_criteria(char* block, Tfrm_panels* f);
bool read_weather_criteria(char* block, Tfrm_panels* f);
bool read_staff_config_criteria(char* block, Tfrm_panels* f);

// Matchers: true when the record meets every filled-in criterion of the
// block (of the program-wide database).
bool match_continent(const qx3_continent* r, const char* block, const char* op);
bool match_nation(const qx3_nation* r, const char* block, const char* op);
bool match_city(const qx3_city* r, const char* block, const char* op);
bool match_stadium(const qx3_stadium* r, const char* block, const char* op);
bool match_club(const qx3_club* r, const char* block, const char* op);
// Reaches the staff member's preferences, non-player and player parts; a
// missing part fails him only when a criterion of that part is filled in.
bool match_staff(const qx3_staff* r, const char* block, const char* op);
bool match_name(const qx3_name* r, const char* block, const char* op);
bool match_club_comp(const qx3_club_comp* r, const char* block, const char* op);
bool match_staff_comp(const qx3_staff_comp* r, const char* block, const char* op);
bool match_official(const qx3_official* r, const char* block, const char* op);
bool match_colour(const qx3_colour* r, const char* block, const char* op);
bool match_weather(const qx3_weather* r, const char* block, const char* op);
bool match_staff_config(const qx3_staff_config* r, const char* block);

// A staff configuration's formed name: first name, then ' "common"' when it
// has one, then a blank and the second name.
std::string staff_config_formed_name(const qx3_staff_config& c);

} // namespace qxed
