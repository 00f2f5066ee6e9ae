#pragma once
// The media: stories written about clubs and their people. Not built yet:
// no story is written; a test may watch the requests through the observer.
#include <cstdint>
#include <functional>

struct qx3_club;
struct qx3_staff;
struct FIXTURE;

namespace MEDIA_MANAGER {
void create_club_story(const qx3_club* club, int story, const qx3_staff* player, const FIXTURE* fixture,
                       uint8_t count, int32_t value);
}
extern std::function<void(const qx3_club* club, int story, const qx3_staff* player, uint8_t count)>
    club_story_observer;
