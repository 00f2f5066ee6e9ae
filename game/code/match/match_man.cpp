#include "match_man.h"

#include "db_records.h"

#include <algorithm>
#include <vector>

std::function<int32_t(const qx3_staff*, uint16_t, int32_t, const qx3_club*, int32_t, const qx3_staff*)>
    rate_player_for_position_stand_in;

int32_t rate_player_for_position(const qx3_staff* staff, uint16_t position, int32_t options, const qx3_club* club,
                                 int32_t threshold, const qx3_staff* judge) {
    if (rate_player_for_position_stand_in)
        return rate_player_for_position_stand_in(staff, position, options, club, threshold, judge);
    if (!staff || !staff->player) return MATCH_MAN_UNUSABLE;
    return MATCH_MAN_NEUTRAL_RATING;
}

int32_t assign_best_players_to_positions(qx3_staff* const* candidates, int32_t count, const uint16_t* position_sets,
                                         int32_t starting_places, int32_t further_places, qx3_staff** out,
                                         int32_t options, const qx3_club* club) {
    const int32_t places = starting_places + further_places;
    std::vector<bool> used(static_cast<size_t>(std::max(count, 0)), false);
    int32_t filled = 0;
    for (int32_t p = 0; p < places; ++p) {
        out[p] = nullptr;
        int32_t best = -1, best_rating = 0;
        for (int32_t i = 0; i < count; ++i) {
            if (used[static_cast<size_t>(i)] || !candidates[i]) continue;
            int32_t rating = rate_player_for_position(candidates[i], position_sets[p], options, club, -1, nullptr);
            if (best == -1 || rating > best_rating) best = i, best_rating = rating;
        }
        if (best == -1) continue;
        used[static_cast<size_t>(best)] = true;
        out[p] = candidates[best];
        ++filled;
    }
    return filled;
}
