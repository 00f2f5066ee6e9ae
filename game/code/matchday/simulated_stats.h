#pragma once
// Weekly friendlies among the clubs that play in no running competition, so
// that their players still gain appearances, form, injuries and reputation.
// The clubs are dealt into groups of similar reputation; each day one
// seventh of the groups plays, every match a quick result on a fixture of
// the pseudo-competition -2 that is shown nowhere, stored nowhere and
// scheduled nowhere, handed to the same result consumers as real matches.
// Saved as the save-game member "simulated_stats.dat".
#include <cstddef>
#include <cstdint>
#include <vector>

struct qx3_club;

constexpr int32_t SIMULATED_GROUP_CLUBS = 16;
constexpr size_t SIMULATED_GROUP_SIZE = 68;
constexpr int32_t SIMULATED_STATS_COMP = -2;

struct SIMULATED_GROUP {
    int32_t club_count = 0;
    int32_t club_ids[SIMULATED_GROUP_CLUBS] = {};
};

class SIMULATED_STATS {
public:
    // With a save path the groups are loaded; otherwise they are built from
    // the database.
    explicit SIMULATED_STATS(const char* save_path);
    ~SIMULATED_STATS() = default;
    SIMULATED_STATS(const SIMULATED_STATS&) = delete;
    SIMULATED_STATS& operator=(const SIMULATED_STATS&) = delete;

    int32_t group_count = 0;
    std::vector<SIMULATED_GROUP> groups;

    // Plays today's simulated matches (the game's current date).
    void daily_update();
    bool load_from_disk(const char* save_path);
    bool save_to_disk(const char* save_path);

    // The groups from the clubs without a running competition.
    void build_groups();
    // How many players the club can field today; -1 when it has a fixture
    // from two days before to three days after today or has no nation.
    static int32_t count_available_players(const qx3_club* club);
    // Whether group g plays on the day of the year (month 0-11).
    static bool group_plays_today(int32_t group, int day_of_year, int month);
    // Plays one simulated match, the first club at home.
    static void play_match(qx3_club* home, qx3_club* away);
};

// The game's object while a game exists; null otherwise.
extern SIMULATED_STATS* simulated_stats;
