#pragma once
// The match officials of a game: the official records of the database are
// repaired, trimmed and topped up for a new game, ordered by quality and
// shared out in blocks among each nation's national leagues (the weakest to
// the least reputed league). The manager picks every fixture's referee,
// keeps each official's season statistics and renews a league's officials
// when its season starts. Saved as the member "off.dat".
#include <cstdint>
#include <string>
#include <vector>

struct FIXTURE;
struct qx3_club_comp;
struct qx3_nation;

constexpr int32_t OFFICIAL_NONE = 1000000;  // "no official" as a first index
constexpr int OFFICIAL_LISTS = 8;           // league lists a nation record holds

// One official's season statistics (16 bytes in "off.dat").
struct OFFICIAL_STATS {
    int32_t official_id = 0;
    float average_rating = 0;
    int16_t yellow_cards = 0;
    int16_t rating_total = 0;
    int16_t games = 0;
    uint8_t harshness = 0;  // 1 harsh, 2 strict, 3 fair, 4 lenient
    uint8_t red_cards = 0;

    static constexpr int BYTES = 16;
    void write_bytes(uint8_t* out) const;
    static OFFICIAL_STATS read_bytes(const uint8_t* in);
};

// The block of a nation's officials that referees one league (16 bytes).
struct OFFICIAL_LIST {
    int32_t first = OFFICIAL_NONE;
    int32_t count = 0;
    int32_t needed = 0;
    int32_t comp_id = -1;
};

// A nation's officials: one contiguous range of the official table (146
// bytes).
struct OFFICIAL_NATION {
    int32_t nation_id = 0;
    int32_t count = 0;
    int32_t first = OFFICIAL_NONE;
    int32_t needed = 0;
    int16_t lists_used = 0;
    OFFICIAL_LIST lists[OFFICIAL_LISTS];

    static constexpr int BYTES = 146;
    void write_bytes(uint8_t* out) const;
    static OFFICIAL_NATION read_bytes(const uint8_t* in);
};

// What the match engine reports of a referee after a match.
struct OFFICIAL_MATCH {
    int32_t official = -1;
    uint8_t red_cards = 0;
    uint8_t yellow_cards = 0;
    uint8_t rating = 0;  // 1-10
};

// A range of the official table: first index and number of officials.
struct OFFICIAL_RANGE {
    int32_t first = OFFICIAL_NONE;
    int32_t count = 0;
};

class OFFICIALS_MANAGER {
public:
    // With a saved game's path the member "off.dat" is read: an absent
    // member (or one that keeps no official) sets the officials up as for a
    // new game, a damaged one leaves load_error set. Without a path the
    // officials are set up for a new game.
    explicit OFFICIALS_MANAGER(const char* save_path);
    virtual ~OFFICIALS_MANAGER() = default;

    bool save_to_disk(const char* save_path) const;
    // 1 read, 0 absent or keeping no official, -1 damaged (load_error says
    // how).
    int load_from_disk(const char* save_path);

    void clear_used_flags();
    // The referee of a fixture, whose used-today flag is set; false (and -1)
    // for a simulated fixture and where no official can be found.
    bool choose_referee(FIXTURE* fixture, int32_t* official);
    void record_match(const OFFICIAL_MATCH& match);
    // Replaces the league's officials who have grown too old and clears the
    // statistics of its range; false for what is not a running national
    // league.
    bool renew_officials(qx3_club_comp* comp);
    void reset_official_stats(int32_t official);
    int16_t get_competition_official_count(qx3_club_comp* comp);
    int32_t get_competition_official_stats(qx3_club_comp* comp, OFFICIAL_STATS* out);

    // New-game set-up (also used when a load starts fresh).
    void initialise_officials();
    void create_officials(int32_t count, qx3_nation* nation);

    int32_t official_count() const { return static_cast<int32_t>(stats.size()); }
    const std::vector<OFFICIAL_STATS>& official_stats() const { return stats; }
    const std::vector<uint8_t>& used_flags() const { return used; }
    const std::vector<OFFICIAL_NATION>& nation_records() const { return nations; }
    uint8_t& used_flag(int32_t official) { return used[static_cast<size_t>(official)]; }

    std::string load_error;

protected:
    // An empty manager (tests build their own state).
    struct EMPTY {};
    explicit OFFICIALS_MANAGER(EMPTY) {}

    std::vector<OFFICIAL_STATS> stats;
    std::vector<uint8_t> used;
    std::vector<OFFICIAL_NATION> nations;

private:
    void make_fresh_stats();
    // The range a national league's officials come from (false: not one).
    bool league_range(qx3_club_comp* comp, bool draw_nation, OFFICIAL_RANGE* range);
    OFFICIAL_RANGE nation_range(int32_t nation_id) const;
    OFFICIAL_RANGE list_range(int32_t nation_id, int32_t comp_id) const;
};

// The one manager while a game runs; null otherwise.
extern OFFICIALS_MANAGER* officials_manager;

// The repairs of the set-up's first step, on every official record.
void repair_official_records();
// The harshness class of a discipline rating.
uint8_t official_harshness(int discipline);
