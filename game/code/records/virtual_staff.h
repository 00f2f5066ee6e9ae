#pragma once
// Generated fill-in players. A team short of players for a fixture, or for a
// human manager's look at its squad, is lent fill-ins: whole staff and
// player records made in the spare records behind the database's staff and
// player counts, placed in the team's squad and taken out again afterwards.
// A fill-in is any staff record at or beyond the staff count. The second
// generator (game_rand) is reseeded per club, class and place, so that a
// club filled twice gets the same fill-ins, and reseeded from the game's
// generator afterwards. Nothing of this is saved.
#include <cstdint>
#include <vector>

struct FIXTURE;
struct qx3_club;
struct qx3_staff;
struct qx3_staff_player;

constexpr int FILLER_CLASSES = 8;
constexpr int FILLER_RANGE = 25;      // records in one range
constexpr int FILLER_VIEW_SLOTS = 17;  // 0-15 the human managers, 16 no manager

// What the count over a squad gives.
struct FILLER_COUNTS {
    int16_t classes[FILLER_CLASSES] = {};
    int32_t available = 0;
    int32_t squad = 0;
    int32_t flagged = 0;
};

class VIRTUAL_STAFF {
public:
    VIRTUAL_STAFF();
    virtual ~VIRTUAL_STAFF() = default;

    // Both teams of the fixture; range code -1 chooses (a human manager's
    // own range, else -2).
    void prepare_fixture(FIXTURE* fixture, int range_code, int retry);
    void release_fixture_fillers(FIXTURE* fixture);
    void prepare_view_fillers(qx3_club* club);
    void remove_club_fillers(qx3_club* club);

    // The position class of a player (0 goalkeeper .. 7 forward, -1 none).
    static int get_position_class(const qx3_staff_player* player);
    // The first staff and player index of a range; false when it gives none.
    static bool get_filler_range(int code, bool fixture, bool home, int32_t* staff, int32_t* player);
    FILLER_COUNTS count_available_players(qx3_club* club, const FIXTURE* fixture);
    void fill_club(qx3_club* club, int32_t staff, int32_t player, const FIXTURE* fixture);
    int make_filler(qx3_club* club, int filler_class, int32_t staff, int32_t player, bool young, bool second_squad,
                    int squad_number);
    void move_fillers_to_range(qx3_club* club, int32_t staff, int32_t player);

    int8_t target[3][FILLER_CLASSES];
    qx3_club* view_slots[FILLER_VIEW_SLOTS] = {};
    struct PREPARED {
        FIXTURE* fixture;
        int16_t range_code;
    };
    std::vector<PREPARED> prepared;

private:
    const PREPARED* find_prepared(const FIXTURE* fixture) const;
    const PREPARED* find_prepared_club(const qx3_club* club) const;
    // Every fill-in off the club's team sheets and out of its squad.
    void strip_fillers(qx3_club* club);
};

// The one object while a game runs; null otherwise.
extern VIRTUAL_STAFF* virtual_staff;

// Whether the staff record is a fill-in (at or beyond the staff count).
bool is_filler(const qx3_staff* staff);
