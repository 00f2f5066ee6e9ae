#include "Database_preferences.h"

#include "utils.h"

#include <algorithm>

namespace {

constexpr int SLOTS = 3;

template <class T> bool holds(T* const (&list)[SLOTS], const T* x) {
    if (!x) return false;
    for (T* p : list)
        if (p == x) return true;
    return false;
}

// The add rule on a list and its opposite.
template <class T> void add_to(T* (&list)[SLOTS], T* (&opposite)[SLOTS], T* candidate, int replace) {
    if (holds(list, candidate)) return;
    for (T*& p : opposite)
        if (p == candidate) {
            p = nullptr;
            return;
        }
    for (T*& p : list)
        if (!p) {
            p = candidate;
            return;
        }
    if (replace) list[get_random(SLOTS)] = candidate;
}

template <class T> void remove_from(T* (&list)[SLOTS], const T* candidate) {
    if (!candidate) return;
    for (T*& p : list)
        if (p == candidate) {
            p = nullptr;
            return;
        }
}

qx3_staff_preferences* prefs(const qx3_staff* s) { return s ? s->preferences : nullptr; }

int count_at_club(qx3_staff* const (&list)[SLOTS], const qx3_club* club) {
    if (!club) return 0;
    int n = 0;
    for (const qx3_staff* s : list)
        if (s && s->club_contracted == club) ++n;
    return n;
}

void copy_set(qx3_staff* const (&list)[SLOTS], qx3_staff** array, int* count) {
    int n = 0;
    for (qx3_staff* s : list)
        if (s) {
            if (array) array[n] = s;
            ++n;
        }
    if (count) *count = n;
}

// A personality byte inside its range 1-20.
int personality(int8_t value) { return std::clamp<int>(value, 1, 20); }

}  // namespace

bool club_likes_staff(const qx3_staff* staff, const qx3_club* club) { return club && holds(club->favourite_staff, staff); }
bool club_dislikes_staff(const qx3_staff* staff, const qx3_club* club) {
    return club && holds(club->disliked_staff, staff);
}
bool staff_likes_staff(const qx3_staff* candidate, const qx3_staff* owner) {
    const qx3_staff_preferences* p = prefs(owner);
    return p && holds(p->favourite_staff, candidate);
}
bool staff_dislikes_staff(const qx3_staff* candidate, const qx3_staff* owner) {
    const qx3_staff_preferences* p = prefs(owner);
    return p && holds(p->disliked_staff, candidate);
}
bool staff_likes_club(const qx3_staff* owner, const qx3_club* club) {
    const qx3_staff_preferences* p = prefs(owner);
    return p && holds(p->favourite_club, club);
}
bool staff_dislikes_club(const qx3_staff* owner, const qx3_club* club) {
    const qx3_staff_preferences* p = prefs(owner);
    return p && holds(p->disliked_club, club);
}

void club_add_favourite_staff(qx3_club* club, qx3_staff* staff, int replace) {
    if (club && staff) add_to(club->favourite_staff, club->disliked_staff, staff, replace);
}
void club_add_disliked_staff(qx3_club* club, qx3_staff* staff, int replace) {
    if (club && staff) add_to(club->disliked_staff, club->favourite_staff, staff, replace);
}
void staff_add_favourite_staff(qx3_staff* owner, qx3_staff* staff, int replace) {
    qx3_staff_preferences* p = prefs(owner);
    if (p && staff) add_to(p->favourite_staff, p->disliked_staff, staff, replace);
}
void staff_add_disliked_staff(qx3_staff* owner, qx3_staff* staff, int replace) {
    qx3_staff_preferences* p = prefs(owner);
    if (p && staff && staff != owner) add_to(p->disliked_staff, p->favourite_staff, staff, replace);
}
void staff_add_favourite_club(qx3_staff* owner, qx3_club* club, int replace) {
    qx3_staff_preferences* p = prefs(owner);
    if (p && club && !club_likes_staff(owner, club)) add_to(p->favourite_club, p->disliked_club, club, replace);
}
void staff_add_disliked_club(qx3_staff* owner, qx3_club* club, int replace) {
    qx3_staff_preferences* p = prefs(owner);
    if (p && club && !club_dislikes_staff(owner, club)) add_to(p->disliked_club, p->favourite_club, club, replace);
}

void staff_remove_favourite_staff(qx3_staff* owner, const qx3_staff* staff) {
    if (qx3_staff_preferences* p = prefs(owner)) remove_from(p->favourite_staff, staff);
}
void staff_remove_disliked_staff(qx3_staff* owner, const qx3_staff* staff) {
    if (qx3_staff_preferences* p = prefs(owner)) remove_from(p->disliked_staff, staff);
}
void staff_remove_favourite_club(qx3_staff* owner, const qx3_club* club) {
    if (qx3_staff_preferences* p = prefs(owner)) remove_from(p->favourite_club, club);
}

int count_favourite_staff_at_club(const qx3_staff* owner, const qx3_club* club) {
    const qx3_staff_preferences* p = prefs(owner);
    return p ? count_at_club(p->favourite_staff, club) : 0;
}
int count_disliked_staff_at_club(const qx3_staff* owner, const qx3_club* club) {
    const qx3_staff_preferences* p = prefs(owner);
    return p ? count_at_club(p->disliked_staff, club) : 0;
}

void staff_get_favourite_staff(const qx3_staff* owner, qx3_staff** array, int* count) {
    if (const qx3_staff_preferences* p = prefs(owner)) copy_set(p->favourite_staff, array, count);
    else if (count) *count = 0;
}
void staff_get_disliked_staff(const qx3_staff* owner, qx3_staff** array, int* count) {
    if (const qx3_staff_preferences* p = prefs(owner)) copy_set(p->disliked_staff, array, count);
    else if (count) *count = 0;
}

void fade_staff_preferences(qx3_staff* staff) {
    qx3_staff_preferences* p = prefs(staff);
    if (!p) return;
    for (qx3_staff*& s : p->favourite_staff)
        if (s && get_random(personality(staff->loyalty) + 15) == 0) s = nullptr;
    for (qx3_staff*& s : p->disliked_staff)
        if (s && get_random(35 - personality(staff->temperament)) == 0) s = nullptr;
}
