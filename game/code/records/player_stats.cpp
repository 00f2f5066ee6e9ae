#include "player_stats.h"

#include "lang_sprintf.h"

#include <cstdio>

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

int PLAYER_STATS::get_scope_name(int scope, char* buffer, int length) {
    static const char* const names[6] = {"Non Competitive<%s - COMMENT - includes friendly and reserve>", "League",
                                         "Cup", "Continental<%s - COMMENT - continental player stats>",
                                         "International<%s - COMMENT - international player stats>", "Senior Club"};
    if (!buffer || length < 2) return 0;
    buffer[0] = 0;
    if (scope < 1 || scope > 6) return 0;
    lang_sprintf(buffer, static_cast<size_t>(length), names[scope - 1], "");
    return 1;
}

int PLAYER_STATS::format_stat(const qx3_staff*, int, int, char* buffer, int length) {
    if (!buffer || length < 5) return 0;
    std::snprintf(buffer, static_cast<size_t>(length), "----");
    return 1;
}

int PLAYER_STATS::get_form_text(const qx3_staff*, char* buffer, int length) {
    if (!buffer || length < 5) return 0;
    std::snprintf(buffer, static_cast<size_t>(length), "----");
    return 1;
}

int get_stat_column_name(int type, char* buffer, int length) {
    static const char* const names[17] = {"Apps", "Gls", "Con<%s - COMMENT - player goals conceded>", "Pens", "Asts",
                                          "Tgls", "Tcon", "Won<%s - COMMENT - games won>", "Lost", "Yel", "Red",
                                          "MoM", "Pass %%", "Tck", "Drb", "Sh Tar", "Av R"};
    if (!buffer || length < 2) return 0;
    buffer[0] = 0;
    if (type < 1 || type > 17) return 0;
    lang_sprintf(buffer, static_cast<size_t>(length), names[type - 1], "");
    return 1;
}
