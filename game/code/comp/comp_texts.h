#pragma once
// The competitions' news texts: the cup-tie outcome texts and headlines with
// the classification of a cup result, the group qualification texts, and the
// way a fixture travels in a news item's arguments. The base's fate, stage,
// status, prize, TV and reserve texts are operations of COMP (comp.h).
#include <cstdint>

struct FIXTURE;
struct NEWS_ITEM;
struct qx3_club;
struct qx3_club_comp;
class COMP_TEXT;

// Link kinds of the competition texts.
constexpr int32_t LINK_COMPETITION = 2000;
constexpr int32_t LINK_MATCH = 2003;
constexpr int32_t LINK_AWARD = 2004;
constexpr int32_t LINK_CLUB = 2005;
constexpr int32_t LINK_STAFF = 2007;
constexpr int32_t LINK_GROUP = 2021;
constexpr int32_t LINK_SUPPORTERS_AWARD = 2022;

// Result classes of classify_cup_result.
constexpr uint8_t CUP_RESULT_BIG_WIN = 1;
constexpr uint8_t CUP_RESULT_EXCELLENT = 2;
constexpr uint8_t CUP_RESULT_FINE = 3;
constexpr uint8_t CUP_RESULT_ORDINARY = 4;
constexpr uint8_t CUP_RESULT_DISAPPOINTING = 5;
constexpr uint8_t CUP_RESULT_SHOCK = 6;
constexpr uint8_t CUP_RESULT_VERY_DISAPPOINTING = 7;

// The result class of the fixture for the club (its home or away club).
uint8_t classify_cup_result(const qx3_club* club, const FIXTURE* fixture);

// The long text of a club's tie outcome (fate 2, 4 and 255: out; others:
// through or won); next_round: the round code the winner goes on to, -2 the
// next stage, anything else no next round.
void build_cup_tie_news_text(int32_t club_index, const FIXTURE* fixture, uint8_t result_class, uint8_t fate,
                             int16_t next_round, COMP_TEXT* text);
// The headline; the result of the last link added.
int32_t build_cup_tie_headline(int32_t club_index, const FIXTURE* fixture, uint8_t fate, COMP_TEXT* text);
// The group outcome (fate 6 and 7 qualified, 254 failed; others: nothing).
void build_group_qualification_text(int32_t club_index, int16_t stage_code, const qx3_club_comp* comp, uint8_t fate,
                                    bool long_form, COMP_TEXT* text);

// A fixture as 18 news arguments from *index on (advanced by 18), and back
// (the links set from the ids).
void store_fixture_in_news(const FIXTURE* fixture, NEWS_ITEM* item, uint8_t* index);
void load_fixture_from_news(const NEWS_ITEM* item, FIXTURE* fixture, uint8_t* index);

// The object of a group link: competition id x 4,194,304 + stage code x 2,048.
int32_t make_group_link_object(int32_t comp_id, int16_t stage_code);

// The 125 cup-tie templates, T1 at index 0.
constexpr int CUP_TIE_TEMPLATE_COUNT = 125;
const char* get_cup_tie_template(int id);
// The template chosen for a tie outcome (1-125), by the branch of the next
// round (0 named round, 1 next stage, 2 no next round, 3 final), the outcome,
// the row (decided by 3-8, third match below 9 / above 10, or the class 2, 3,
// 5, 6, 7 as 12, 13, 15, 16, 17, any other class 14), aggregate and venue.
int choose_cup_tie_template(int branch, bool won, int row, bool aggregate, bool venue);
