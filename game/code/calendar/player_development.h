#pragma once
// What a staff member is, rather than how he feels: the daily drift of
// non-playing staff's reputation and ability, the fading reputation of staff
// without a club, the development of players on their three review days a
// year, and the re-ranking of every player's current ability against the
// spread the world had when development first ran.
#include "player_update.h"

#include <cstdint>
#include <string>
#include <vector>

// The spread of current abilities: the sorted abilities of all player
// records, and the player records (as indexes into the player table) in
// table order, both taken when built. Built on the first review day of a
// game, rebuilt when the number of player records has changed since,
// freed by the game's tear-down.
struct ABILITY_DISTRIBUTION {
    std::vector<int16_t> abilities;
    std::vector<int32_t> records;
};
extern ABILITY_DISTRIBUTION* ability_distribution;
// Builds the tables from the player table as it stands now.
void build_ability_distribution();
void free_ability_distribution();
// The saved game keeps the distribution in its own member, so that a loaded
// game ranks abilities against the same spread as the unbroken game; without
// it the spread would be taken afresh from the day of the load.
extern const char* const ability_distribution_member;
// Writes the member (a count of 0 when no distribution is held yet).
bool save_ability_distribution(const char* archive, int kind, int format);
// Replaces the held distribution by the saved one: 1 read, 0 absent or empty
// (taken afresh on the next review day), -1 unreadable or damaged, with the
// reason in *error.
int load_ability_distribution(const char* archive, std::string* error);

// The ability steps by years to peak and form, indexes 0-12.
extern const int16_t ability_peak_table[13];
// The age at which a player's ability peaks, from his position ratings.
int peak_age(const qx3_staff_player* player);

// The coaching factor for a player at a club (0.1-3), with its draws, and
// a positive ability step coached by it (2-25, within 5 of the step).
double coaching_factor(const qx3_staff* staff, const qx3_club* club);
int coached_step(int delta, double factor);

// Non-playing staff's daily path: the drift with a club, the decay without.
void develop_non_player_daily(PLAYER_DAY& d);
// Reputation decay of staff without a club.
void decay_unemployed_reputation(PLAYER_DAY& d);
// A player's development on one of his review days.
void develop_on_review_day(PLAYER_DAY& d);
// Every player's current ability set to the recorded value of his rank.
void rerank_abilities();
