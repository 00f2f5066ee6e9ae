#include "media_manager.h"

#include "match_services.h"

std::function<void(const qx3_club*, int, const qx3_staff*, uint8_t)> club_story_observer;

void MEDIA_MANAGER::create_club_story(const qx3_club* club, int story, const qx3_staff* player, const FIXTURE*,
                                      uint8_t count, int32_t) {
    if (club_story_observer) club_story_observer(club, story, player, count);
}

bool MEDIA_MANAGER::has_recent_story(qx3_staff* s, qx3_club* c, int lo, int hi, int days) {
    return match_services.has_recent_story(s, c, lo, hi, days);
}
bool MEDIA_MANAGER::has_manager_comment_about(qx3_staff* s) { return match_services.has_manager_comment_about(s); }
