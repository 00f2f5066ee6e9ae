#pragma once
// A player caught making obscene gestures to the opposing fans (the match
// day's note of kind 11): a one-match ban from the discipline manager, the
// media's story and the opposing club's dislike. This is the one place that
// books the gesture ban.
struct qx3_club;
struct qx3_staff;
struct FIXTURE;

constexpr int NEWS_GESTURE_STORY = 3019;

void handle_obscene_gesture(qx3_staff* player, qx3_club* club, FIXTURE* fixture);
