#pragma once
// Every club's league and cup seasons: one league season entry per league
// season (competition, year, final position and overall table block) and
// one cup season entry per cup season (the stage and round reached and the
// fate there), kept as chains in "club league history.tmp" and "club cup
// history.tmp". When a competition's season is over every club that took
// part gets its entry. One global object while a game runs; its member is
// "club history.dat".
#include "file_llist.h"
#include "llist.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct qx3_club;
class COMP;

constexpr size_t LEAGUE_SEASON_ENTRY_SIZE = 21;
constexpr size_t CUP_SEASON_ENTRY_SIZE = 11;

struct LEAGUE_SEASON_ENTRY {
    int32_t comp_id = -1;
    int16_t year = 0;
    uint8_t position = 0;  // 0 = first
    int32_t block_head = 0;  // the first 32-bit value of the table row's overall block
    uint8_t played = 0, won = 0, drawn = 0, lost = 0;
    int16_t goals_for = 0, goals_against = 0, points = 0;

    void encode(uint8_t* bytes) const;
    static LEAGUE_SEASON_ENTRY decode(const uint8_t* bytes);
};

struct CUP_SEASON_ENTRY {
    int32_t comp_id = -1;
    int16_t year = 0;
    uint8_t fate = 0;
    int16_t stage_code = 0;
    int16_t round_code = -1;  // -1 for a group stage

    void encode(uint8_t* bytes) const;
    static CUP_SEASON_ENTRY decode(const uint8_t* bytes);
};

// One club's four chain offsets.
struct CLUB_HISTORY_CHAINS {
    int32_t league_first = -1, league_last = -1, cup_first = -1, cup_last = -1;
};

class CLUB_HISTORY {
public:
    explicit CLUB_HISTORY(const char* save_path);
    ~CLUB_HISTORY();
    CLUB_HISTORY(const CLUB_HISTORY&) = delete;
    CLUB_HISTORY& operator=(const CLUB_HISTORY&) = delete;

    // A finished season of a top-level competition: 1 when recorded.
    int record_season(COMP* comp);
    // The club's seasons, the running one first while it is not over (new
    // lists owned by the caller); none when there is nothing.
    std::vector<LEAGUE_SEASON_ENTRY> get_league_history(const qx3_club* club) const;
    std::vector<CUP_SEASON_ENTRY> get_cup_history(const qx3_club* club) const;
    // The distinct competition ids of the entries, ascending.
    static std::vector<int32_t> get_league_comps(const std::vector<LEAGUE_SEASON_ENTRY>& entries);
    static std::vector<int32_t> get_cup_comps(const std::vector<CUP_SEASON_ENTRY>& entries);

    // 0 when there is no path or member; a damaged member is a fatal error.
    int load_from_disk(const char* path);
    int save_to_disk(const char* path) const;
    // Set when the saved member was damaged (the load is refused).
    bool load_failed = false;

    const std::vector<CLUB_HISTORY_CHAINS>& chains() const { return chains_; }

private:
    std::unique_ptr<FILE_LLIST> league_file_;
    std::unique_ptr<FILE_LLIST> cup_file_;
    std::vector<CLUB_HISTORY_CHAINS> chains_;
};

// The club's current league standing: 1 with the entry, whether the season
// is over and the stage it stands in; 0 when it has none.
int get_club_league_standing(const qx3_club* club, LEAGUE_SEASON_ENTRY* entry, int* season_over, COMP** stage);

extern CLUB_HISTORY* club_history;
