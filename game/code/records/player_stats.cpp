#include "player_stats.h"

#include "match_services.h"

PLAYER_STATS* player_stats = nullptr;

double player_stat_without_block(int type, float default_value) {
    return type == 18 || type == 20 ? static_cast<double>(default_value) : 0.0;
}

double PLAYER_STATS::get_stat_value(const qx3_staff_player*, int, int type, float default_value) const {
    return player_stat_without_block(type, default_value);
}

double get_player_stat(const qx3_staff_player* player, int scope, int type, float default_value) {
    return player_stats ? player_stats->get_stat_value(player, scope, type, default_value)
                        : player_stat_without_block(type, default_value);
}

float PLAYER_STATS::get_league_season_stat(qx3_staff* s, int t) { return match_services.get_league_season_stat(s, t); }
int PLAYER_STATS::get_career_goals(qx3_staff* s) { return match_services.get_career_goals(s); }
int PLAYER_STATS::get_club_career_appearances(qx3_staff* s, qx3_club* c) {
    return match_services.get_club_career_appearances(s, c);
}
int PLAYER_STATS::get_club_career_goals(qx3_staff* s, qx3_club* c) { return match_services.get_club_career_goals(s, c); }
float PLAYER_STATS::get_form(qx3_staff* s) { return match_neighbours.get_form(s); }
int PLAYER_STATS::get_language_level(qx3_staff* s, qx3_club* c, int language, int) {
    return match_neighbours.get_language_level(s, c, language);
}
double PLAYER_STATS::get_average_rating() { return match_neighbours.get_average_rating(); }
