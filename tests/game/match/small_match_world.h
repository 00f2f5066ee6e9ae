#pragma once
// A few clubs, staff, players, officials and competitions put into the
// game's database for one test (restored afterwards), for the tests of the
// statistics store, the post-match updates, the simulated statistics and
// the match day. Clubs 8-11 are the national sides; the last sixteen staff
// records are the human managers.
#include "Database.h"
#include "db_records.h"
#include "human_manager.h"

#include <vector>

class SMALL_MATCH_WORLD {
public:
    static constexpr int32_t CLUBS = 12;
    static constexpr int32_t STAFF = 120;
    static constexpr int32_t COMPS = 6;
    static constexpr int32_t OFFICIALS = 4;
    std::vector<qx3_nation> nations = std::vector<qx3_nation>(2);
    std::vector<qx3_club> clubs = std::vector<qx3_club>(CLUBS);
    std::vector<qx3_staff> staff = std::vector<qx3_staff>(STAFF);
    std::vector<qx3_staff_player> players = std::vector<qx3_staff_player>(STAFF);
    std::vector<qx3_staff_non_player> non_players = std::vector<qx3_staff_non_player>(STAFF);
    std::vector<qx3_official> officials = std::vector<qx3_official>(OFFICIALS);
    std::vector<qx3_club_comp> comps = std::vector<qx3_club_comp>(COMPS);

    SMALL_MATCH_WORLD() : saved_(database_fields()) {
        for (int32_t i = 0; i < 2; ++i) nations[static_cast<size_t>(i)].id = i;
        for (int32_t i = 0; i < CLUBS; ++i) {
            qx3_club& c = clubs[static_cast<size_t>(i)];
            c.id = i;
            c.nation = &nations[0];
            c.reputation = static_cast<int16_t>(5000 + 100 * i);
        }
        for (int32_t i = 0; i < STAFF; ++i) {
            qx3_staff& s = staff[static_cast<size_t>(i)];
            s.id = i;
            s.nation = &nations[0];
            players[static_cast<size_t>(i)].id = 1000 + i;
            non_players[static_cast<size_t>(i)].id = 2000 + i;
        }
        for (int32_t i = 0; i < OFFICIALS; ++i) officials[static_cast<size_t>(i)].id = 500 + i;
        for (int32_t i = 0; i < COMPS; ++i) {
            comps[static_cast<size_t>(i)].id = i;
            comps[static_cast<size_t>(i)].reputation = 10;
        }
        DATABASE& d = database;
        d.nations = nations.data();
        d.nation_count = 2;
        d.clubs = clubs.data();
        d.club_count = CLUBS;
        d.national_side_count = 4;  // clubs 8-11: two per nation
        d.staff = staff.data();
        d.staff_count = STAFF;
        d.players = players.data();
        d.player_count = STAFF;
        d.non_players = non_players.data();
        d.non_player_count = STAFF;
        d.officials = officials.data();
        d.official_count = OFFICIALS;
        d.club_comps = comps.data();
        d.club_comp_count = COMPS;
    }
    ~SMALL_MATCH_WORLD() {
        DATABASE& d = database;
        d.nations = saved_.nations;
        d.nation_count = saved_.nation_count;
        d.clubs = saved_.clubs;
        d.club_count = saved_.club_count;
        d.national_side_count = saved_.national_side_count;
        d.staff = saved_.staff;
        d.staff_count = saved_.staff_count;
        d.players = saved_.players;
        d.player_count = saved_.player_count;
        d.non_players = saved_.non_players;
        d.non_player_count = saved_.non_player_count;
        d.officials = saved_.officials;
        d.official_count = saved_.official_count;
        d.club_comps = saved_.club_comps;
        d.club_comp_count = saved_.club_comp_count;
    }
    SMALL_MATCH_WORLD(const SMALL_MATCH_WORLD&) = delete;
    SMALL_MATCH_WORLD& operator=(const SMALL_MATCH_WORLD&) = delete;

    qx3_club* club(int i) { return &clubs[static_cast<size_t>(i)]; }
    qx3_staff* person(int i) { return &staff[static_cast<size_t>(i)]; }
    // A staff member with player data.
    qx3_staff* player(int i) {
        qx3_staff* s = person(i);
        s->player = &players[static_cast<size_t>(i)];
        return s;
    }
    // Human manager slot 0-15 (the last sixteen staff), in use and running
    // the club.
    qx3_staff* human_manager_of(int slot, qx3_club* c) {
        qx3_staff* m = person(STAFF - 16 + slot);
        m->classification = 1;
        m->non_player = &non_players[static_cast<size_t>(STAFF - 16 + slot)];
        if (c) c->manager = m;
        return m;
    }

private:
    struct SAVED {
        qx3_nation* nations;
        int32_t nation_count;
        qx3_club* clubs;
        int32_t club_count, national_side_count;
        qx3_staff* staff;
        int32_t staff_count;
        qx3_staff_player* players;
        int32_t player_count;
        qx3_staff_non_player* non_players;
        int32_t non_player_count;
        qx3_official* officials;
        int32_t official_count;
        qx3_club_comp* club_comps;
        int32_t club_comp_count;
    };
    static SAVED database_fields() {
        const DATABASE& d = database;
        return {d.nations,     d.nation_count,     d.clubs,     d.club_count,     d.national_side_count,
                d.staff,       d.staff_count,      d.players,   d.player_count,   d.non_players,
                d.non_player_count, d.officials,  d.official_count, d.club_comps, d.club_comp_count};
    }
    SAVED saved_;
};
