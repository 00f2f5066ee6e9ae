#pragma once
// A small database for the squad list tests: three nations (England and
// France in the EU group, Brazil outside it), two clubs of England, the
// nations' senior and second sides, and 24 staff records of which the first
// ones are the players the tests place. The services the lists ask of other
// subsystems are fakes that read one table of facts per player.
#include "Database.h"
#include "Database_ratings.h"
#include "Database_staff.h"
#include "awol_manager.h"
#include "contract_manager.h"
#include "fixture.h"
#include "game_state.h"
#include "human_manager.h"
#include "llist.h"
#include "match_neighbours.h"
#include "match_services.h"
#include "national_teams.h"
#include "player_stats.h"
#include "player_update_services.h"
#include "scrman.h"
#include "squad_lists.h"
#include "transfer_manager.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace squad_test {

// What the fakes answer of one player.
struct FACTS {
    bool awol = false, permit = false, duty = false, suspended = false, record = false, scouted = false;
    bool agreed = false, offer = false, wanted = false, retiring = false;
    int eligibility = 0, injury = 0, condition = 100, jadedness = 0;
    float form = 30;
    double stat[18] = {};
};

struct WORLD_FACTS {
    std::map<const qx3_staff*, FACTS> of;
    int8_t limits[6] = {-1, -1, -1, -1, -1, -1};
    int fillers_prepared = 0;
    std::map<const qx3_staff*, int> manager_order;
    FACTS& operator[](const qx3_staff* s) { return of[s]; }
    const FACTS& get(const qx3_staff* s) {
        static const FACTS none;
        auto it = of.find(s);
        return it == of.end() ? none : it->second;
    }
};
inline WORLD_FACTS facts;

struct FakeContracts : CONTRACT_MANAGER {
    std::map<const qx3_staff*, STAFF_CONTRACT> club, national;
    STAFF_CONTRACT* get_club_contract(const qx3_staff* s) const override {
        auto it = club.find(s);
        return it == club.end() ? nullptr : const_cast<STAFF_CONTRACT*>(&it->second);
    }
    STAFF_CONTRACT* get_loan_contract(const qx3_staff* s) const override {
        auto it = national.find(s);
        return it == national.end() ? nullptr : const_cast<STAFF_CONTRACT*>(&it->second);
    }
    STAFF_CONTRACT* get_contract_with_club(const qx3_staff* s, const qx3_club* c) const override {
        if (!c) return nullptr;
        for (STAFF_CONTRACT* k : {get_club_contract(s), get_loan_contract(s)})
            if (k && k->club_id == c->id) return k;
        return nullptr;
    }
};

struct FakeShortlists : SHORTLIST_MANAGER {
    int get_interested_clubs(const qx3_staff* s, std::vector<qx3_club*>*) override { return facts.get(s).wanted; }
};
struct FakeMarket : TRANSFER_MANAGER {
    FakeShortlists shortlists;
    int has_agreed_future_transfer(const qx3_staff* s, TRANSFER_OFFER**) override { return facts.get(s).agreed; }
    int is_under_offer(const qx3_staff* s, int) override { return facts.get(s).offer; }
    void get_selection_restrictions(const FIXTURE*, FIXTURE_RESTRICTIONS* out, int) const override {
        out->clear();
        for (int k = 0; k < 3; ++k) {
            out->foreign_limits[k] = static_cast<uint8_t>(facts.limits[k]);
            out->non_eu_limits[k] = static_cast<uint8_t>(facts.limits[3 + k]);
        }
    }
    SHORTLIST_MANAGER* get_shortlist_manager() override { return &shortlists; }
};
struct FakeAwol : AWOL_MANAGER {
    bool is_awol(const qx3_staff* s, int) override { return facts.get(s).awol; }
};
struct FakeNationalTeams : NATIONAL_TEAMS {
    qx3_club* side = nullptr;
    qx3_club* get_international_duty(const qx3_staff* s, const DATE&, const qx3_club*, char* text,
                                     int length) override {
        const bool away = facts.get(s).duty;
        if (text && length > 0) std::snprintf(text, static_cast<size_t>(length), "%s", away ? "Eng" : "");
        return away ? side : nullptr;
    }
};
struct FakeStats : PLAYER_STATS {
    std::map<const qx3_staff_player*, const qx3_staff*> owner;
    double get_stat_value(const qx3_staff_player* p, int scope, int type, float fallback) const override {
        auto it = owner.find(p);
        if (it == owner.end() || scope != 6 || type < 1 || type > 17) return fallback;
        return facts.get(it->second).stat[type];
    }
};
struct FakeHumans : HUMAN_MANAGER {
    int find_in_squad_list(const qx3_staff* s, const qx3_staff*) const override {
        auto it = facts.manager_order.find(s);
        return it == facts.manager_order.end() ? -1 : it->second;
    }
};

class SquadWorld : public testing::Test {
public:
    static constexpr int STAFF = 24, CLUBS = 2, NATIONS = 3;
    qx3_continent continent;
    qx3_nation nations[NATIONS];
    qx3_club clubs[CLUBS + 2 * NATIONS];
    qx3_club_comp comps[2];
    qx3_staff staff[STAFF];
    qx3_staff_player players[STAFF];
    qx3_name first_names[STAFF], second_names[STAFF];
    // Generated fill-in players lie outside the staff table.
    qx3_staff fillers[2];
    qx3_staff_player filler_players[2];
    int used = 0;

    FakeContracts contracts;
    FakeMarket market;
    FakeAwol awol;
    FakeNationalTeams national;
    FakeStats stats;
    FakeHumans humans;
    // The screen manager whose current view's manager is the last staff
    // record, a human manager's.
    std::unique_ptr<SCREEN_MANAGER> sm;

    struct SAVED {
        qx3_continent* continents;
        int32_t continent_count;
        qx3_nation* nations;
        int32_t nation_count;
        qx3_club* clubs;
        int32_t club_count, national_side_count;
        qx3_club_comp* club_comps;
        int32_t club_comp_count;
        qx3_staff* staff;
        int32_t staff_count;
        qx3_name* first_names;
        int32_t first_name_count;
        qx3_name* second_names;
        int32_t second_name_count;
    } saved_db{};
    MATCH_SERVICES saved_services = match_services;
    MATCH_NEIGHBOURS saved_neighbours = match_neighbours;
    PLAYER_UPDATE_SERVICES saved_update = player_update_services;
    DATE saved_today = current_date;

    qx3_club& rovers() { return clubs[0]; }
    qx3_club& athletic() { return clubs[1]; }
    qx3_club& senior(int n) { return clubs[CLUBS + n]; }
    qx3_club& second(int n) { return clubs[CLUBS + NATIONS + n]; }

    void SetUp() override {
        const DATABASE& d = database;
        saved_db = {d.continents, d.continent_count, d.nations, d.nation_count, d.clubs, d.club_count,
                    d.national_side_count, d.club_comps, d.club_comp_count, d.staff, d.staff_count,
                    d.first_names, d.first_name_count, d.second_names, d.second_name_count};
        facts = WORLD_FACTS{};
        const char* nation_names[NATIONS] = {"England", "France", "Brazil"};
        const char* threes[NATIONS] = {"ENG", "FRA", "BRA"};
        for (int i = 0; i < NATIONS; ++i) {
            nations[i].id = i;
            std::snprintf(nations[i].name, sizeof nations[i].name, "%s", nation_names[i]);
            std::snprintf(nations[i].short_name, sizeof nations[i].short_name, "%s", nation_names[i]);
            std::snprintf(nations[i].three_letter_name, sizeof nations[i].three_letter_name, "%s", threes[i]);
            nations[i].continent = &continent;
            nations[i].group_membership = i < 2 ? 2 : 0;
        }
        for (int i = 0; i < CLUBS + 2 * NATIONS; ++i) {
            clubs[i].id = i;
            clubs[i].continental_qualification = -1;
        }
        std::snprintf(rovers().name, sizeof rovers().name, "Rovers");
        std::snprintf(rovers().short_name, sizeof rovers().short_name, "Rovers");
        std::snprintf(athletic().name, sizeof athletic().name, "Athletic");
        std::snprintf(athletic().short_name, sizeof athletic().short_name, "Athletic");
        rovers().nation = athletic().nation = &nations[0];
        for (int i = 0; i < NATIONS; ++i) {
            senior(i).nation = second(i).nation = &nations[i];
            std::snprintf(senior(i).short_name, sizeof senior(i).short_name, "%s", nation_names[i]);
        }
        for (int i = 0; i < 2; ++i) comps[i].id = i;
        for (int i = 0; i < STAFF; ++i) {
            staff[i].id = i;
            first_names[i].id = second_names[i].id = i;
        }
        for (int i = 0; i < 2; ++i) {
            fillers[i].id = STAFF + i;
            fillers[i].player = &filler_players[i];
            fillers[i].nation = &nations[0];
            fillers[i].year_of_birth = 18;
        }
        database.continents = &continent;
        database.continent_count = 1;
        database.nations = nations;
        database.nation_count = NATIONS;
        database.clubs = clubs;
        database.club_count = CLUBS + 2 * NATIONS;
        database.national_side_count = 2 * NATIONS;
        database.club_comps = comps;
        database.club_comp_count = 2;
        database.staff = staff;
        database.staff_count = STAFF;
        database.first_names = first_names;
        database.first_name_count = STAFF;
        database.second_names = second_names;
        database.second_name_count = STAFF;
        current_date = DATE::from_day_month_year(1, 8, 2000);

        contract_manager = &contracts;
        transfer_manager = &market;
        awol_manager = &awol;
        national_teams = &national;
        national.side = &senior(0);
        player_stats = &stats;
        human_manager = &humans;
        sm = std::make_unique<SCREEN_MANAGER>();
        sm->current_view().manager = &staff[STAFF - 1];
        match_services.get_injury_status = [](qx3_staff* s) { return facts.get(s).injury; };
        match_services.get_condition = [](qx3_staff* s, int) {
            return static_cast<int16_t>(facts.get(s).condition * 100);
        };
        match_services.get_jadedness = [](qx3_staff* s) { return static_cast<int16_t>(facts.get(s).jadedness); };
        match_neighbours.requires_work_permit = [](qx3_staff* s, qx3_club*) { return facts.get(s).permit; };
        match_neighbours.get_match_eligibility = [](qx3_staff* s, FIXTURE*) { return facts.get(s).eligibility; };
        match_neighbours.is_suspended = [](qx3_staff* s, qx3_club_comp*, int16_t, const FIXTURE*) { return facts.get(s).suspended; };
        match_neighbours.get_ban_warning = [](qx3_staff* s, qx3_club_comp*) {
            return facts.get(s).record ? 1 : 0;
        };
        match_neighbours.has_club_scouted_player = [](qx3_staff* s, qx3_club*) { return facts.get(s).scouted; };
        match_neighbours.prepare_view_fillers = [](qx3_club*) { ++facts.fillers_prepared; };
        match_neighbours.get_form = [](qx3_staff* s) { return facts.get(s).form; };
        player_update_services.regen_get_retirement_state = [](qx3_staff* s) { return facts.get(s).retiring ? 1 : 0; };
    }

    void TearDown() override {
        sm.reset();
        contract_manager = nullptr;
        transfer_manager = nullptr;
        awol_manager = nullptr;
        national_teams = nullptr;
        player_stats = nullptr;
        human_manager = nullptr;
        match_services = saved_services;
        match_neighbours = saved_neighbours;
        player_update_services = saved_update;
        current_date = saved_today;
        DATABASE& d = database;
        const SAVED& v = saved_db;
        d.continents = v.continents;
        d.continent_count = v.continent_count;
        d.nations = v.nations;
        d.nation_count = v.nation_count;
        d.clubs = v.clubs;
        d.club_count = v.club_count;
        d.national_side_count = v.national_side_count;
        d.club_comps = v.club_comps;
        d.club_comp_count = v.club_comp_count;
        d.staff = v.staff;
        d.staff_count = v.staff_count;
        d.first_names = v.first_names;
        d.first_name_count = v.first_name_count;
        d.second_names = v.second_names;
        d.second_name_count = v.second_name_count;
    }

    // A real player named "First Second", of the nation, in the club's next
    // squad place, with a fixed-term contract there (squad status 1).
    qx3_staff* add(qx3_club& club, const char* first, const char* second, int nation = 0, int age = 25) {
        qx3_staff* s = &staff[used];
        qx3_staff_player* p = &players[used];
        std::snprintf(first_names[used].name, sizeof first_names[used].name, "%s", first);
        std::snprintf(second_names[used].name, sizeof second_names[used].name, "%s", second);
        ++used;
        s->first_name = &first_names[used - 1];
        s->second_name = &second_names[used - 1];
        s->player = p;
        s->nation = &nations[nation];
        s->year_of_birth = static_cast<int16_t>(age);
        p->positions[4] = 15;
        p->sides[2] = 15;
        p->morale = 10;
        stats.owner[p] = s;
        const bool national_side = &club >= &senior(0);
        (national_side ? s->nation_contracted : s->club_contracted) = &club;
        (national_side ? s->nation_job : s->club_job) = 11;
        place(club, s);
        if (!national_side) {
            STAFF_CONTRACT c;
            c.staff_id = s->id;
            c.club_id = club.id;
            c.type_and_flags = CONTRACT_TYPE_FIXED;
            c.status = 0x10;
            c.wage = 1000;
            c.end = current_date.add_days(365);
            contracts.club[s] = c;
        }
        return s;
    }
    static void place(qx3_club& club, qx3_staff* s) {
        for (qx3_staff*& e : club.squad)
            if (!e) {
                e = s;
                return;
            }
    }
    static void set_role(qx3_staff* s, int role_index, int side_index) {
        std::memset(s->player->positions, 0, sizeof s->player->positions);
        std::memset(s->player->sides, 0, sizeof s->player->sides);
        if (role_index >= 0) s->player->positions[role_index] = 15;
        if (side_index >= 0) s->player->sides[side_index] = 15;
    }
    static std::vector<qx3_staff*> entries(LLIST& list) {
        std::vector<qx3_staff*> out;
        for (LLIST_NODE* n = list.head; n; n = n->next) out.push_back(squad_list_entry(n->data));
        return out;
    }
    static std::string names(LLIST& list) {
        std::string out;
        for (qx3_staff* s : entries(list)) {
            char name[120];
            database.get_staff_name(s, name, sizeof name, 1);
            if (!out.empty()) out += ", ";
            out += name;
        }
        return out;
    }
    std::string list_names(qx3_club& club, uint32_t sort, uint32_t filter, const FIXTURE* fixture = nullptr,
                           int team_number = 0, const MATCH_STATS_RECORD* match = nullptr, int name_count = 0,
                           int manager_order = 0) {
        LLIST list;
        EXPECT_EQ(build_squad_list(&club, team_number, sort, 1, 6, 2, 1, filter, &list, match, fixture, name_count,
                                   nullptr, manager_order),
                  1);
        return names(list);
    }
};

}  // namespace squad_test
