// Least behaviour of the services whose owners are not built yet, and the
// record relations the match reads.
#include "match_services.h"

#include "Database.h"
#include "db_records.h"

#include <cstdio>

namespace {
int16_t condition_default(qx3_staff*, int) { return 10000; }
int16_t jadedness_default(qx3_staff*) { return 0; }
int injury_status_default(qx3_staff*) { return 0; }
void schedule_default(qx3_staff*, int) {}
float league_stat_default(qx3_staff*, int) { return 0.0f; }
float stat_value_default(qx3_staff*, int, int, float) { return 0.0f; }
int career_goals_default(qx3_staff*) { return 0; }
int club_count_default(qx3_staff*, qx3_club*) { return 0; }
STAFF_CONTRACT* contract_default(qx3_staff*, qx3_club*) { return nullptr; }
int playing_time_default(qx3_staff*, qx3_club*) { return 0; }
uint8_t strain_default(qx3_staff*) { return 0; }
bool competing_default(qx3_club_comp*, qx3_club*) { return true; }
bool domestic_default(qx3_club_comp*) { return false; }
bool in_season_default(qx3_club* club) { return club != nullptr; }
bool keeps_stats_default(qx3_club*) { return false; }
void round_text_default(const FIXTURE*, char* out, int size) {
    if (out && size > 0) out[0] = 0;
}
void colours_default(qx3_club*, int, int16_t* a, int16_t* b) {
    if (a) *a = 0;
    if (b) *b = 0;
}
bool story_default(qx3_staff*, qx3_club*, int, int, int) { return false; }
bool comment_default(qx3_staff*) { return false; }
DATE today_default() { return DATE(); }
}  // namespace

const MATCH_SERVICES match_services_defaults = {
    condition_default,  jadedness_default,    injury_status_default, schedule_default,    league_stat_default,
    stat_value_default, career_goals_default, club_count_default,    club_count_default,  contract_default,
    playing_time_default, strain_default,     competing_default,     domestic_default,    in_season_default,
    keeps_stats_default, round_text_default,  colours_default,       story_default,       comment_default,     today_default,
};
MATCH_SERVICES match_services = match_services_defaults;

namespace {
template <class T> bool among(T* const (&list)[3], const T* x) {
    if (!x) return false;
    for (const T* p : list)
        if (p == x) return true;
    return false;
}
}  // namespace

bool club_likes_staff(const qx3_club* club, const qx3_staff* staff) { return club && among(club->favourite_staff, staff); }
bool club_dislikes_staff(const qx3_club* club, const qx3_staff* staff) {
    return club && among(club->disliked_staff, staff);
}
bool staff_likes_staff(const qx3_staff* staff, const qx3_staff* other) {
    return staff && staff->preferences && among(staff->preferences->favourite_staff, other);
}
bool staff_dislikes_staff(const qx3_staff* staff, const qx3_staff* other) {
    return staff && staff->preferences && among(staff->preferences->disliked_staff, other);
}
bool staff_likes_club(const qx3_staff* staff, const qx3_club* club) {
    return staff && staff->preferences && among(staff->preferences->favourite_club, club);
}
bool staff_dislikes_club(const qx3_staff* staff, const qx3_club* club) {
    return staff && staff->preferences && among(staff->preferences->disliked_club, club);
}
bool is_rival_club(const qx3_club* club, const qx3_club* other) { return club && among(club->rival_club, other); }

int get_non_player_rating(const qx3_staff_non_player* np, int attribute) {
    if (!np || attribute < 0 || attribute >= 21) return 1;
    double b = (np->current_ability + 2.0 * np->attributes[attribute]) * 0.05 + 10;
    int r = static_cast<int>((b + 0.1 * b * b) / 3 + 0.5);
    return r < 1 ? 1 : (r > 20 ? 20 : r);
}

bool is_generated_staff(const qx3_staff* staff) {
    if (!staff) return true;
    return !(database.staff && staff >= database.staff && staff < database.staff + database.staff_count);
}

namespace {
char error_detail[1024];
}
void set_error_detail(const char* text) {
    std::snprintf(error_detail, sizeof error_detail, "%s", text ? text : "");
}
const char* get_error_detail() { return error_detail; }
