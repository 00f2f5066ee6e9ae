#include "db_fixture.h"

#include <algorithm>

namespace {

std::vector<std::string> group_first_names(int group) {
    std::vector<std::string> out;
    for (int e = wk_group_start[group]; e < wk_group_start[group + 1]; ++e)
        out.push_back(wk_names[wk_entries[e].first_name]);
    return out;
}

template <class R> void set_name(R& r, const std::string& name) { std::snprintf(r.name, sizeof r.name, "%s", name.c_str()); }

}  // namespace

MiniWorld make_mini_world(bool all_well_known, int32_t stadiums) {
    MiniWorld w;
    for (const std::string& n : group_first_names(WK_COLOURS)) {
        qx3_colour c;
        c.id = static_cast<int32_t>(w.colours.size());
        set_name(c, n);
        c.red_intensity = static_cast<uint8_t>(c.id * 9);
        w.colours.push_back(c);
    }
    for (const std::string& n : group_first_names(WK_CONTINENTS)) {
        qx3_continent c;
        c.id = static_cast<int32_t>(w.continents.size());
        set_name(c, n);
        w.continents.push_back(c);
    }
    std::vector<std::string> nations = {"England", "Spain", "Italy", "Germany"};
    if (all_well_known) nations = group_first_names(WK_NATIONS);
    auto nation_index = [&](const char* name) {
        for (size_t i = 0; i < nations.size(); ++i)
            if (well_known_names_equal(nations[i].c_str(), name)) return static_cast<int32_t>(i);
        return static_cast<int32_t>(-1);
    };
    w.nations.resize(nations.size());
    for (size_t i = 0; i < nations.size(); ++i) {
        w.nations[i].id = static_cast<int32_t>(i);
        set_name(w.nations[i], nations[i]);
        w.nations[i].reputation = static_cast<int16_t>(1000 + 500 * (i % 10));
    }
    int32_t england = nation_index("England"), spain = nation_index("Spain");
    int32_t europe = 2;  // AFRICA, ASIA, EUROPE, ...

    w.cities.resize(2);
    w.stadiums.resize(static_cast<size_t>(std::max(stadiums, 2)));
    std::vector<std::string> club_comps = {"English Premier Division", "Spanish First Division"};
    std::vector<std::string> nation_comps = {"FIFA World Cup"};
    if (all_well_known) {
        club_comps.clear();
        for (const std::string& n : group_first_names(WK_COMPS))
            if (n != "FIFA World Cup") club_comps.push_back(n);
    }
    w.club_comps = static_cast<int32_t>(club_comps.size());
    w.comps.resize(club_comps.size() + nation_comps.size());
    std::vector<std::string> awards = {"FIFA World Player of the Year"};
    if (all_well_known) awards = group_first_names(WK_AWARDS);
    w.staff_comps.resize(awards.size());
    std::vector<std::string> clubs = {"Alpha FC", "Beta CF", "Gamma Town", "Delta United"};
    if (all_well_known)
        for (const std::string& n : group_first_names(WK_CLUBS)) clubs.push_back(n);
    w.ordinary_clubs = static_cast<int32_t>(clubs.size());
    w.clubs.resize(clubs.size() + 2 * nations.size());
    w.staff.resize(10);
    w.players.resize(6);
    w.non_players.resize(4);
    w.preferences.resize(10);
    w.first_names.resize(3);
    w.second_names.resize(3);
    w.common_names.resize(2);
    w.officials.resize(1);
    w.staff_histories.resize(2);
    w.comp_histories.resize(2);
    w.club_comp_histories = 1;
    w.staff_comp_histories.resize(1);

    // Everything is sized; now the records and their links.
    for (size_t i = 0; i < w.nations.size(); ++i) {
        qx3_nation& n = w.nations[i];
        n.continent = &w.continents[europe];
        n.foreground_colour_1 = &w.colours[0];
        n.rival_nation_1 = &w.nations[(i + 1) % w.nations.size()];
        n.league_selection = 0;
    }
    w.nations[england].capital_city = &w.cities[0];
    w.nations[england].national_stadium = &w.stadiums[0];
    const char* city_names[] = {"London", "Madrid"};
    for (int i = 0; i < 2; ++i) {
        w.cities[i].id = i;
        set_name(w.cities[i], city_names[i]);
        w.cities[i].nation = &w.nations[i == 0 ? england : spain];
        w.cities[i].latitude = 51.5 - 11 * i;
        w.stadiums[i].id = i;
        set_name(w.stadiums[i], i == 0 ? "Old Ground" : "New Ground");
        w.stadiums[i].city = &w.cities[i];
        w.stadiums[i].nearby_stadium = &w.stadiums[1 - i];
        w.stadiums[i].capacity = 30000 + i;
    }
    for (size_t i = 2; i < w.stadiums.size(); ++i) {
        w.stadiums[i].id = static_cast<int32_t>(i);
        set_name(w.stadiums[i], "Ground " + std::to_string(i));
        w.stadiums[i].city = &w.cities[0];
    }
    for (size_t i = 0; i < w.comps.size(); ++i) {
        qx3_club_comp& c = w.comps[i];
        c.id = static_cast<int32_t>(i);
        set_name(c, i < club_comps.size() ? club_comps[i] : nation_comps[i - club_comps.size()]);
        c.nation = i < club_comps.size() ? &w.nations[i % 2 ? spain : england] : nullptr;
        c.continent = &w.continents[europe];
        c.foreground_colour = &w.colours[1];
        c.reputation = 150;
    }
    for (size_t i = 0; i < w.staff_comps.size(); ++i) {
        w.staff_comps[i].id = static_cast<int32_t>(i);
        set_name(w.staff_comps[i], awards[i]);
        w.staff_comps[i].nation = &w.nations[england];
    }
    for (size_t i = 0; i < w.clubs.size(); ++i) {
        qx3_club& c = w.clubs[i];
        c.id = static_cast<int32_t>(i);
        if (i < clubs.size()) {
            set_name(c, clubs[i]);
            c.nation = &w.nations[i == 1 ? spain : england];
            c.division = &w.comps[i == 1 ? 1 : 0];
            c.reputation = static_cast<int16_t>(2000 + i);
        } else {
            size_t k = i - clubs.size();
            size_t nation = k % nations.size();
            set_name(c, nations[nation]);
            c.nation = &w.nations[nation];
            c.reputation = w.nations[nation].reputation;
        }
        c.stadium = &w.stadiums[0];
        c.foreground_colour_1 = &w.colours[2];
        c.continental_qualification = -1;
        c.rival_club[0] = &w.clubs[(i + 1) % w.clubs.size()];
    }
    w.clubs[2].nation = nullptr;  // an extinct club
    w.clubs[3].reputation = 0;    // read as 1

    for (int i = 0; i < 3; ++i) {
        w.first_names[i].id = w.second_names[i].id = i;
        w.first_names[i].nation = w.second_names[i].nation = england;
    }
    set_name(w.first_names[0], "John");
    set_name(w.first_names[2], "Pedro");
    set_name(w.second_names[0], "Smith");
    set_name(w.second_names[1], "Garcia");
    for (int i = 0; i < 2; ++i) w.common_names[i].id = i;
    set_name(w.common_names[1], "Pele");

    for (size_t i = 0; i < w.players.size(); ++i) {
        w.players[i].id = static_cast<int32_t>(i);
        w.players[i].current_ability = static_cast<int16_t>(100 + i);
        w.players[i].world_reputation = 150;
    }
    for (size_t i = 0; i < w.non_players.size(); ++i) {
        w.non_players[i].id = static_cast<int32_t>(i);
        w.non_players[i].preferred_players[0] = &w.staff[0];
    }
    for (size_t i = 0; i < w.staff.size(); ++i) {
        qx3_staff& s = w.staff[i];
        s.id = static_cast<int32_t>(i);
        s.first_name = &w.first_names[i % 3];
        s.second_name = &w.second_names[i % 2];
        s.common_name = &w.common_names[0];
        s.nation = &w.nations[england];
        s.date_of_birth.day = static_cast<int16_t>(i * 30);
        s.date_of_birth.year = static_cast<uint16_t>(1970 + i);
        s.date_of_birth.leap = (1970 + i) % 4 == 0;
        s.club_date_joined.year = 1999;
        s.club_date_joined.leap = 0;
        s.preferences = &w.preferences[i];
        w.preferences[i].id = static_cast<int32_t>(i);
        for (auto& p : w.preferences[i].favourite_club) p = nullptr;
    }
    w.preferences[0].favourite_club[0] = &w.clubs[1];
    w.preferences[0].disliked_staff[2] = &w.staff[9];
    qx3_club& alpha = w.clubs[0];
    // 0: a player of Alpha.
    w.staff[0].club_contracted = &alpha;
    w.staff[0].club_job = 11;
    w.staff[0].player = &w.players[0];
    alpha.squad[0] = &w.staff[0];
    // 1: Alpha's manager.
    w.staff[1].club_contracted = &alpha;
    w.staff[1].club_job = 5;
    w.staff[1].non_player = &w.non_players[0];
    alpha.manager = &w.staff[1];
    // 2: a player of the extinct club.
    w.staff[2].club_contracted = &w.clubs[2];
    w.staff[2].club_job = 11;
    w.staff[2].player = &w.players[1];
    w.clubs[2].squad[0] = &w.staff[2];
    // 3: a player-manager without non-player data.
    w.staff[3].club_contracted = &alpha;
    w.staff[3].club_job = 12;
    w.staff[3].player = &w.players[2];
    alpha.squad[1] = &w.staff[3];
    // 4: a player-manager with neither.
    w.staff[4].club_contracted = &alpha;
    w.staff[4].club_job = 12;
    alpha.squad[2] = &w.staff[4];
    alpha.squad[7] = &w.staff[4];  // listed twice: every slot goes
    // 5: no nation, at Beta (Spain); reserve squad at a Spanish club.
    w.staff[5].nation = nullptr;
    w.staff[5].club_contracted = &w.clubs[1];
    w.staff[5].club_job = 11;
    w.staff[5].player = &w.players[3];
    w.staff[5].playing_squad = 2 | 4;
    w.clubs[1].squad[0] = &w.staff[5];
    // 6: goals without appearances.
    w.staff[6].int_goals = 3;
    w.staff[6].player = &w.players[4];
    // 7: a reserve team manager (7) with non-player data, joined long ago.
    w.staff[7].club_contracted = &w.clubs[3];
    w.staff[7].club_job = 7;
    w.staff[7].non_player = &w.non_players[1];
    w.clubs[3].assistant_manager = &w.staff[7];
    // 8: no first name; a non-player without club or national side.
    w.staff[8].first_name = nullptr;
    w.staff[8].non_player = &w.non_players[2];
    w.staff[8].club_date_joined.year = 1990;
    // 9: a coach of the England national side, nation job 8.
    qx3_club& england_side = w.clubs[clubs.size() + england];
    w.staff[9].nation_contracted = &england_side;
    w.staff[9].nation_job = 8;
    w.staff[9].non_player = &w.non_players[3];
    england_side.coaches[0] = &w.staff[9];
    alpha.selected_team[0] = &w.staff[0];

    w.officials[0].first_name = &w.first_names[0];
    w.officials[0].second_name = &w.second_names[0];
    w.officials[0].nation = &w.nations[england];
    w.officials[0].city = &w.cities[0];
    for (int i = 0; i < 2; ++i) {
        w.staff_histories[i].id = i;
        w.staff_histories[i].staff = &w.staff[i];
        w.staff_histories[i].season = static_cast<int16_t>(1998 + i);
        w.staff_histories[i].club = &alpha;
        w.comp_histories[i].id = i;
        w.comp_histories[i].year = 1999;
    }
    w.comp_histories[0].competition = &w.comps[0];
    w.comp_histories[0].winners = &alpha;
    w.comp_histories[0].runners_up = &w.clubs[3];
    w.comp_histories[1].competition = &w.comps[w.club_comps];
    w.comp_histories[1].winners = &england_side;
    w.staff_comp_histories[0].id = 0;
    w.staff_comp_histories[0].staff_comp = 0;
    w.staff_comp_histories[0].season = 1999;
    w.staff_comp_histories[0].winners = {0, 0, 0, 0};
    return w;
}
