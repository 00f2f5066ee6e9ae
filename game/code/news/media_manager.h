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
// A story of a kind in kind_low..kind_high about the person (or club) dated
// within the last days_back days (none until stories are kept).
bool has_recent_story(qx3_staff* staff, qx3_club* club, int kind_low, int kind_high, int days_back);
bool has_manager_comment_about(qx3_staff* staff);
}
extern std::function<void(const qx3_club* club, int story, const qx3_staff* player, uint8_t count)>
    club_story_observer;
