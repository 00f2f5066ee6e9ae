#pragma once
// The player statistics: every player's match figures of the current season
// by scope (1 non-competitive, 2 league, 3 cup, 4 continental, 5
// international, 6 senior club), his form and the average match rating.
//
// Not yet built: the season blocks. Until they are, every player is a player
// without a block this season, so a statistic answers as for one: the
// default for types 18 and 20, 0 for every other type. The object is absent
// (null) outside a game; tests put fakes of its methods in its place.
#include <cstdint>

struct qx3_club;
struct qx3_staff;
struct qx3_staff_player;

class PLAYER_STATS {
public:
    virtual ~PLAYER_STATS() = default;
    // The player's statistic of the type (1-22) in the scope (1-6); the
    // default serves types 18 and 20 when he has no block.
    virtual double get_stat_value(const qx3_staff_player* player, int scope, int type, float default_value) const;

    // Season and career figures the match reads of a player (0 until the
    // season blocks are built).
    static float get_league_season_stat(qx3_staff* staff, int type);
    static int get_career_goals(qx3_staff* staff);
    static int get_club_career_appearances(qx3_staff* staff, qx3_club* club);
    static int get_club_career_goals(qx3_staff* staff, qx3_club* club);
    // The sum of his last five match ratings (a missing rating counts 6.75).
    static float get_form(qx3_staff* staff);
    // How well he speaks the language, 0..10 (10 native; everyone native
    // until the blocks are built).
    static int get_language_level(qx3_staff* staff, qx3_club* club, int language, int flag);
    // The average match rating over all players kept (6.8 when none).
    static double get_average_rating();

    // The name of statistics scope 1-6 ("League" ...); 0 for another scope.
    static int get_scope_name(int scope, char* buffer, int length);
    // The player's statistic 1-17 in the scope as the lists show it: "----"
    // without figures; until the season blocks are built every player is
    // without them.
    static int format_stat(const qx3_staff* staff, int scope, int type, char* buffer, int length);
    // His last five match ratings as a text; "----" until the blocks exist.
    static int get_form_text(const qx3_staff* staff, char* buffer, int length);
};

// The short column name of statistic 1-17 ("Apps", "Gls" ...); 0 for
// another id.
int get_stat_column_name(int type, char* buffer, int length);

// The statistic through the instance, or as for a player without a block
// when no game runs.
double get_player_stat(const qx3_staff_player* player, int scope, int type, float default_value);

// The answer of a player without a season block.
double player_stat_without_block(int type, float default_value);

// The one instance while a game exists; null otherwise.
extern PLAYER_STATS* player_stats;
