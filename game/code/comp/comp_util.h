#pragma once
// Round and stage codes, their names in three forms, their grammar codes and
// the composed "competition stage round" texts.
//
// Codes are int16: 0 none; 1-999 round codes (base x 10 + a variant digit:
// 0 the round, 1 replay, 2 second replay, 3 first leg, 4 second leg,
// 5 decider); 1000-1149 stage codes.
#include <cstdint>
#include <vector>

struct qx3_club_comp;
struct FIXTURE;

constexpr int16_t ROUND_SEMI_FINAL = 130;
constexpr int16_t ROUND_THIRD_PLACE = 140;
constexpr int16_t ROUND_FINAL = 150;
constexpr int16_t STAGE_GROUP_STAGE = 1052;

// Name forms.
constexpr uint8_t NAME_FULL = 0;
constexpr uint8_t NAME_SHORT = 1;
constexpr uint8_t NAME_PLURAL = 3;

// The variant digit of a round code (with the code's sign); 0 from 1000 on.
int8_t get_round_code_variant(int32_t code);
// The code with its variant digit cleared; stage codes unchanged.
int16_t get_round_code_base(int16_t code);
// The code under which a run of parallel groups is shown together, or -1.
int32_t get_group_stage_family(int32_t code);
// True when the code has a name (0 included, which names nothing).
bool has_stage_name(int16_t code);

// Writes the name of a code in a form into dst and returns dst. A length
// below 30 or a form other than 0, 1, 3 is reported and gives "".
char* get_stage_name(char* dst, int32_t dst_len, int16_t code, uint8_t form);

// The grammar code of a code's name in a form, for the configured language.
uint8_t get_stage_name_gender(int16_t code, uint8_t form);

// Composed texts (styles: 1 full competition name and full names, 2 short
// competition name and full names, 3 short competition name and short names).
int32_t build_comp_stage_round_text(const qx3_club_comp* comp, int16_t stage, int16_t round, uint8_t style, char* dst,
                                    int32_t dst_len);
int32_t build_fixture_stage_text(const FIXTURE* fixture, uint8_t style, char* dst, int32_t dst_len);
int32_t build_stage_round_text(int16_t stage, int16_t round, char* out, int32_t out_len, uint8_t form);
uint8_t get_comp_name_gender(const qx3_club_comp* comp, int16_t stage, int16_t round, uint8_t style);

struct qx3_club;
struct qx3_club_comp_history;
class COMP;
class LLIST;

// The competition history table.
//
// Appends a season of the competition (this year's date): the entry after
// the last used one, the table grown by 20 when there is none; null when
// the table cannot grow.
qx3_club_comp_history* add_comp_history_entry(COMP* comp, qx3_club* winners, qx3_club* runners_up,
                                              qx3_club* third_place, qx3_club* host);
// The winners (0), runners-up (1) or third-placed club (2) of the
// competition's most recent season, or null.
qx3_club* find_comp_history_team(const qx3_club_comp* comp, int which);
// The used entries of the competition, newest season first.
std::vector<const qx3_club_comp_history*> comp_history_entries(const qx3_club_comp* comp);
// Every entry that the club (or the second club) won or was placed in,
// in the honours order.
int32_t collect_club_honours(const qx3_club* club, const qx3_club* second, std::vector<qx3_club_comp_history>& out);
int32_t compare_honours(const qx3_club_comp_history& a, const qx3_club_comp_history& b);

// Club utilities.
void sort_and_shuffle_teams(qx3_club** clubs, int16_t count, int16_t needed);
int8_t scale_by_position(int8_t low, int8_t high, int16_t place, int16_t places);
uint8_t are_league_title_rivals(const qx3_club* a, const qx3_club* b);
int32_t is_domestic_league(int32_t comp_index);
int32_t get_team_strength(const qx3_club* club);
void sort_clubs_by_team_strength(qx3_club** clubs, int32_t count);
int32_t sort_fixture_list(LLIST* list);
int compare_clubs_by_reputation_desc(const qx3_club* a, const qx3_club* b);
int compare_clubs_by_reputation_asc(const qx3_club* a, const qx3_club* b);
int compare_clubs_by_reputation(const qx3_club* a, const qx3_club* b);
int compare_clubs_by_last_position(const qx3_club* a, const qx3_club* b);
int compare_clubs_by_last_division(const qx3_club* a, const qx3_club* b);
int compare_fixtures_for_listing(const FIXTURE& a, const FIXTURE& b);
