#pragma once
// The award screens: one award of the award sets (a yearly award with its
// past winners, a monthly award's winners month by month, a team award as a
// list and on a pitch), and the shortlist of a yearly award decided by a
// vote, where a human manager picks the nominee he votes for.
#include <cstdint>

struct AWARD;
struct qx3_staff;
struct qx3_staff_comp;

enum : int32_t {
    AWARD_CMD_SWITCH_COMP = 1,
    AWARD_CMD_AWARD = 2,
    AWARD_CMD_NOMINATIONS = 3,
    AWARD_CMD_OLDER = 4,
    AWARD_CMD_NEWER = 5,
};
enum : int32_t { NOMINATIONS_CMD_VOTE = 1, NOMINATIONS_CMD_BACK = 2 };

// Opens the award of the staff competition record (the first award of the
// sets that has it); a null record gives the error box.
void open_award_screen(qx3_staff_comp* record);
// The same, for callers that name the award's record.
void open_staff_comp_award_screen(qx3_staff_comp* record);
// The shortlist of the award: voting (a main screen) while the current
// manager has not voted.
void open_award_nominations_screen(AWARD* award);
// The "Nominations" button of a vote invitation (news type 28): the item's
// arguments 0 and 1 name the award's set and place. -4 when the screen
// opened, else 0.
int32_t on_award_vote_news_action(qx3_staff* manager, int32_t news_id);

void draw_award_screen();
int32_t handle_award_screen(int32_t item);
void draw_award_nominations_screen();
int32_t handle_award_nominations_screen(int32_t item);

// The season caption of a yearly result: "%d/%02d" of (year - season years,
// year mod 100) with season years, else "%d".
void format_award_season(int32_t year, int32_t season_years, char* buffer, int32_t length);
