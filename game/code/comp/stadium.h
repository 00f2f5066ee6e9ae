#pragma once
// Where fixtures are played: the home club's ground, or a neutral venue that
// a round's venue rule asks for, chosen from an index of the world's stadiums
// by nation, continent or size, by the clubs' geography and the expected
// crowd, and booked for the day. Its state travels in "Stadium.tmp".
#include "Date.h"

#include <cstdint>
#include <vector>

struct FIXTURE;
struct qx3_club;
struct qx3_continent;
struct qx3_nation;
struct qx3_stadium;
struct qx3_city;

// The crowd of a match and how it splits between the two clubs' supporters.
struct ATTENDANCE {
    int32_t total = 0;
    int32_t home = 0;
    int32_t away = 0;
};

// Venue rules (`venue_flags`).
constexpr int32_t VENUE_HOME_GROUND = 0;
constexpr int32_t VENUE_NONE = 1;
constexpr int32_t VENUE_NOT_NATIONAL = 2;
constexpr int32_t VENUE_NATIONAL = 4;
constexpr int32_t VENUE_GEOGRAPHY = 8;
constexpr int32_t VENUE_FIXED = 16;
constexpr int32_t VENUE_CROWD = 32;
constexpr int32_t VENUE_PICK_1 = 64;  // 64 ... 16384: the 1st ... 9th candidate
constexpr int32_t VENUE_PICKS = 64 | 128 | 256 | 512 | 1024 | 2048 | 4096 | 8192 | 16384;
constexpr int32_t VENUE_MONACO = 32768;

struct STADIUM_BOOKING {
    int32_t stadium_id = -1;
    DATE date;
};

struct STADIUM_INDEX_ENTRY {
    int32_t nation_id = -1;
    int32_t continent_id = -1;
    int32_t national = 0;
    qx3_stadium* stadium = nullptr;
};

extern int32_t withdrawn_national_stadium;

class STADIUM {
public:
    std::vector<STADIUM_BOOKING> bookings;
    int32_t booking_capacity = 0;
    std::vector<STADIUM_INDEX_ENTRY> stadium_index;
    int32_t index_capacity = 0;
    uint8_t index_order = 0;  // 1 by nation, 2 by continent, 3 by capacity

    STADIUM();
    // 1 when "Stadium.tmp" was read whole.
    int load_from_disk();
    int save_to_disk();
    void daily_update(const DATE& date);
    void assign_fixture_venue(int32_t venue_flags, FIXTURE* fixture, int32_t fixed_stadium);
    qx3_stadium* find_venue(int32_t venue_flags, const qx3_continent* continent, const qx3_nation* nation,
                            const DATE& date, const qx3_club* home, const qx3_club* away, const FIXTURE* fixture);
    int32_t score_venue(const qx3_stadium* stadium, int32_t venue_flags, const qx3_club* home, const qx3_club* away,
                        const FIXTURE* fixture);
    bool is_stadium_free(const qx3_stadium* stadium, const DATE& date) const;
    void book_stadium(const qx3_stadium* stadium, const DATE* date);
    void build_stadium_index();
    // The spectators of a match (15000 without a fixture); fills out when given.
    // A venue recorded with fewer than 1500 places is enlarged.
    int32_t compute_attendance(const FIXTURE* fixture, ATTENDANCE* out);
    // The share of a club's supporters who travel from its city to the venue.
    static double get_travel_factor(const FIXTURE* fixture, const qx3_city* venue_city, const qx3_city* club_city,
                                    double side_factor);

private:
    void sort_index(uint8_t order);
};

extern STADIUM* stadium_manager;
