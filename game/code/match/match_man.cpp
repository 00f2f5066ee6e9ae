#include "match_man.h"

#include "db_records.h"

std::function<int32_t(const qx3_staff*, uint16_t, int32_t, const qx3_club*, int32_t, const qx3_staff*)>
    rate_player_for_position_stand_in;

int32_t rate_player_for_position(const qx3_staff* staff, uint16_t position, int32_t options, const qx3_club* club,
                                 int32_t threshold, const qx3_staff* judge) {
    if (rate_player_for_position_stand_in)
        return rate_player_for_position_stand_in(staff, position, options, club, threshold, judge);
    if (!staff || !staff->player) return MATCH_MAN_UNUSABLE;
    return MATCH_MAN_NEUTRAL_RATING;
}
