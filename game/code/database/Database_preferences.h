#pragma once
// Likes and dislikes: every staff member's three favourite and three
// disliked clubs and staff, and every club's three favourite and three
// disliked staff. Tests, adds with their cross rules, removals, counts,
// copies and the daily fading of the staff lists.
#include "Database.h"

#include <cstdint>

// Tests; false when an argument is null or the preferences record is absent.
bool club_likes_staff(const qx3_staff* staff, const qx3_club* club);
bool club_dislikes_staff(const qx3_staff* staff, const qx3_club* club);
bool staff_likes_staff(const qx3_staff* candidate, const qx3_staff* owner);
bool staff_dislikes_staff(const qx3_staff* candidate, const qx3_staff* owner);
bool staff_likes_club(const qx3_staff* owner, const qx3_club* club);
bool staff_dislikes_club(const qx3_staff* owner, const qx3_club* club);

// Adds: a candidate already in the list changes nothing; one in the opposite
// list is only taken out of it; otherwise he takes the first empty slot, or
// with replace a random slot of a full list.
void club_add_favourite_staff(qx3_club* club, qx3_staff* staff, int replace);
void club_add_disliked_staff(qx3_club* club, qx3_staff* staff, int replace);
void staff_add_favourite_staff(qx3_staff* owner, qx3_staff* staff, int replace);
void staff_add_disliked_staff(qx3_staff* owner, qx3_staff* staff, int replace);
void staff_add_favourite_club(qx3_staff* owner, qx3_club* club, int replace);
void staff_add_disliked_club(qx3_staff* owner, qx3_club* club, int replace);

// Clear the first slot that holds the candidate.
void staff_remove_favourite_staff(qx3_staff* owner, const qx3_staff* staff);
void staff_remove_disliked_staff(qx3_staff* owner, const qx3_staff* staff);
void staff_remove_favourite_club(qx3_staff* owner, const qx3_club* club);

// How many of the owner's favourite (disliked) staff are contracted to the
// club, 0-3.
int count_favourite_staff_at_club(const qx3_staff* owner, const qx3_club* club);
int count_disliked_staff_at_club(const qx3_staff* owner, const qx3_club* club);
// The set slots in slot order into the array (room for 3); their number in
// count, 0 when the owner or his record is missing.
void staff_get_favourite_staff(const qx3_staff* owner, qx3_staff** array, int* count);
void staff_get_disliked_staff(const qx3_staff* owner, qx3_staff** array, int* count);

// The daily forgetting of favourite and disliked staff.
void fade_staff_preferences(qx3_staff* staff);
