#include "media_manager.h"

std::function<void(const qx3_club*, int, const qx3_staff*, uint8_t)> club_story_observer;

void MEDIA_MANAGER::create_club_story(const qx3_club* club, int story, const qx3_staff* player, const FIXTURE*,
                                      uint8_t count, int32_t) {
    if (club_story_observer) club_story_observer(club, story, player, count);
}
