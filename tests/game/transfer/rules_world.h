#pragma once
// A small world for the transfer-rules tests: continents, nine nations and
// their competitions named as the game's well-known records, a handful of
// clubs with empty squads, 60 staff records, and a contract manager whose
// contracts the tests set. Installed in the global database (with the
// well-known indexes matched to it) for the fixture's life.
#include "Database.h"
#include "comp_text.h"
#include "contract_manager.h"
#include "fixture.h"
#include "game_state.h"
#include "index.h"
#include "key_nation.h"
#include "news.h"
#include "transfer_manager.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace rules_test {

struct FakeContracts : CONTRACT_MANAGER {
    std::map<const qx3_staff*, STAFF_CONTRACT> club, loan;
    int season_end = 4;
    STAFF_CONTRACT* get_club_contract(const qx3_staff* s) const override {
        auto it = club.find(s);
        return it == club.end() ? nullptr : const_cast<STAFF_CONTRACT*>(&it->second);
    }
    STAFF_CONTRACT* get_loan_contract(const qx3_staff* s) const override {
        auto it = loan.find(s);
        return it == loan.end() ? nullptr : const_cast<STAFF_CONTRACT*>(&it->second);
    }
    int get_season_end_month(const qx3_club*) const override { return season_end; }
};

// One delivered news item.
struct DELIVERED {
    int32_t rules, kind, type, day, year, nation;
    NEWS_DELIVERY how;
};

enum NATION { ENG, TUR, FRA, ARG, NOR, JAP, BRA, SPA, ITA, NATIONS };
enum COMPETITION {
    EPD, FA_CUP, RESERVE, FRIENDLY_COMP, TFD, TSD, TCUP, SFD, SERIE_B, NORWAY_LEAGUE, FRA_NAT, COMPS
};

class RulesWorld : public testing::Test {
public:
    static constexpr int STAFF = 60;
    static constexpr int CLUBS = 8;
    qx3_continent continents[3];
    qx3_nation nations[NATIONS];
    qx3_club clubs[CLUBS + 2 * NATIONS];  // the clubs, then the national sides
    qx3_club_comp comps[COMPS];
    qx3_staff staff[STAFF];
    qx3_staff_player players[STAFF];
    FakeContracts contracts;
    std::vector<DELIVERED> delivered;
    std::unique_ptr<TRANSFER_MANAGER> market;

    struct SAVED {
        DATABASE db;
    };
    qx3_continent* saved_continents = nullptr;
    int32_t saved_continent_count = 0;
    qx3_nation* saved_nations = nullptr;
    int32_t saved_nation_count = 0;
    qx3_club* saved_clubs = nullptr;
    int32_t saved_club_count = 0;
    int32_t saved_side_count = 0;
    qx3_club_comp* saved_comps = nullptr;
    int32_t saved_comp_count = 0;
    qx3_staff* saved_staff = nullptr;
    int32_t saved_staff_count = 0;
    CONTRACT_MANAGER* saved_contracts = nullptr;
    TRANSFER_MANAGER* saved_market = nullptr;
    DATE saved_date;
    std::array<qx3_nation*, KEY_NATION_ENTRIES> saved_key_nations{};

    qx3_club& arsenal() { return clubs[0]; }   // English Premier Division
    qx3_club& chelsea() { return clubs[1]; }   // English Premier Division
    qx3_club& wigan() { return clubs[2]; }     // English, lower division
    qx3_club& galatasaray() { return clubs[3]; }  // Turkish First Division
    qx3_club& sakarya() { return clubs[4]; }   // Turkish Second Division
    qx3_club& lyon() { return clubs[5]; }      // French
    qx3_club& boca() { return clubs[6]; }      // Argentine
    qx3_club& kashima() { return clubs[7]; }   // Japanese

    // A player of the nation, free of squads.
    qx3_staff* player(int index, NATION n) {
        qx3_staff* s = &staff[index];
        s->nation = &nations[n];
        return s;
    }
    // Puts the staff into the club's squad from place 0.
    void fill_squad(qx3_club& c, int first, int count, NATION n) {
        for (int i = 0; i < count; ++i) {
            c.squad[i] = player(first + i, n);
            c.squad[i]->club_contracted = &c;
        }
    }
    static DATE day(int d, int month, int year) { return DATE::from_day_month_year(d, month, year); }
    FIXTURE fixture(COMPETITION comp, qx3_club* home, qx3_club* away, int season = 2000) {
        FIXTURE f;
        f.comp = &comps[comp];
        f.comp_id = comp;
        f.home = home;
        f.away = away;
        f.season_year = static_cast<int16_t>(season);
        f.bits = 5;  // five named substitutes
        return f;
    }

    void SetUp() override {
        DATABASE& d = database;
        saved_continents = d.continents, saved_continent_count = d.continent_count;
        saved_nations = d.nations, saved_nation_count = d.nation_count;
        saved_clubs = d.clubs, saved_club_count = d.club_count, saved_side_count = d.national_side_count;
        saved_comps = d.club_comps, saved_comp_count = d.club_comp_count;
        saved_staff = d.staff, saved_staff_count = d.staff_count;
        saved_contracts = contract_manager;
        saved_market = transfer_manager;
        saved_date = current_date;
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i) saved_key_nations[static_cast<size_t>(i)] = key_nation_table[i].nation;

        const char* continent_names[3] = {"EUROPE", "ASIA", "SOUTH AMERICA"};
        for (int i = 0; i < 3; ++i) {
            continents[i].id = i;
            std::snprintf(continents[i].name, sizeof continents[i].name, "%s", continent_names[i]);
        }
        struct {
            const char* name;
            const char* adjective;
            int continent;
            int eu;
        } rows[NATIONS] = {{"ENGLAND", "English", 0, 1},    {"TURKEY", "Turkish", 0, 0},  {"FRANCE", "French", 0, 1},
                           {"ARGENTINA", "Argentine", 2, 0}, {"NORWAY", "Norwegian", 0, 0}, {"JAPAN", "Japanese", 1, 0},
                           {"BRAZIL", "Brazilian", 2, 0},   {"SPAIN", "Spanish", 0, 1},   {"ITALY", "Italian", 0, 1}};
        for (int i = 0; i < NATIONS; ++i) {
            nations[i].id = i;
            std::snprintf(nations[i].name, sizeof nations[i].name, "%s", rows[i].name);
            std::snprintf(nations[i].nationality_name, sizeof nations[i].nationality_name, "%s", rows[i].adjective);
            nations[i].continent = &continents[rows[i].continent];
            nations[i].group_membership = static_cast<int8_t>(rows[i].eu ? 2 : 0);
        }
        struct {
            const char* name;
            int nation;  // -1 none
        } comp_rows[COMPS] = {{"ENGLISH PREMIER DIVISION", ENG}, {"ENGLISH FA CUP", ENG}, {"RESERVE", -1},
                              {"FRIENDLY", -1},                  {"TURKISH FIRST DIVISION", TUR},
                              {"TURKISH SECOND DIVISION", TUR},  {"turkish fa cup", TUR},
                              {"SPANISH FIRST DIVISION", SPA},   {"ITALIAN SERIE B", ITA},
                              {"NORWEGIAN PREMIER DIVISION", NOR}, {"FRENCH NATIONAL", FRA}};
        for (int i = 0; i < COMPS; ++i) {
            comps[i].id = i;
            std::snprintf(comps[i].name, sizeof comps[i].name, "%s", comp_rows[i].name);
            comps[i].nation = comp_rows[i].nation >= 0 ? &nations[comp_rows[i].nation] : nullptr;
        }
        const NATION club_nations[CLUBS] = {ENG, ENG, ENG, TUR, TUR, FRA, ARG, JAP};
        for (int i = CLUBS; i < CLUBS + 2 * NATIONS; ++i) {
            clubs[i].id = i;
            clubs[i].nation = &nations[(i - CLUBS) % NATIONS];
        }
        for (int i = 0; i < CLUBS; ++i) {
            clubs[i].id = i;
            clubs[i].nation = &nations[club_nations[i]];
            std::snprintf(clubs[i].name, sizeof clubs[i].name, "Club %d", i);
        }
        std::snprintf(arsenal().name, sizeof arsenal().name, "Arsenal");
        arsenal().division = chelsea().division = &comps[EPD];
        galatasaray().division = &comps[TFD];
        sakarya().division = &comps[TSD];
        for (int i = 0; i < STAFF; ++i) {
            staff[i].id = i;
            staff[i].player = &players[i];
            staff[i].year_of_birth = 25;
            staff[i].nation = &nations[ENG];
        }
        d.continents = continents, d.continent_count = 3;
        d.nations = nations, d.nation_count = NATIONS;
        d.clubs = clubs, d.club_count = CLUBS + 2 * NATIONS, d.national_side_count = 2 * NATIONS;
        d.club_comps = comps, d.club_comp_count = COMPS;
        d.staff = staff, d.staff_count = STAFF;
        match_well_known_indexes();
        // The competitions are matched below the spare records only: this
        // small table names them directly.
        well_known::ENGLISH_PREMIER_DIVISION = EPD;
        well_known::ENGLISH_FA_CUP = FA_CUP;
        well_known::RESERVE = RESERVE;
        well_known::FRIENDLY = FRIENDLY_COMP;
        well_known::TURKISH_FIRST_DIVISION = TFD;
        well_known::TURKISH_SECOND_DIVISION = TSD;
        well_known::TURKISH_CUP = TCUP;
        well_known::SPANISH_FIRST_DIVISION = SFD;
        well_known::ITALIAN_SERIE_B = SERIE_B;
        well_known::FRENCH_NATIONAL = FRA_NAT;
        // Each nation is a key nation of its own entry (from entry 10 on).
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i) key_nation_table[i].nation = nullptr;
        for (int i = 0; i < NATIONS; ++i) key_nation_table[10 + i].nation = &nations[i];
        contract_manager = &contracts;
        current_date = day(1, 0, 2001);
        market = std::make_unique<TRANSFER_MANAGER>(nullptr);
        transfer_manager = market.get();
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY how, const void*) {
            if (item.type != NEWS_TRANSFER_DEADLINE) return;
            delivered.push_back({item.get_argument(0), item.get_argument(1), item.get_argument(2),
                                 item.get_argument(3), item.get_argument(4), item.get_argument(5), how});
        };
    }
    void TearDown() override {
        news_delivery_observer = nullptr;
        transfer_manager = saved_market;
        market.reset();
        contract_manager = saved_contracts;
        current_date = saved_date;
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i) key_nation_table[i].nation = saved_key_nations[static_cast<size_t>(i)];
        DATABASE& d = database;
        d.continents = saved_continents, d.continent_count = saved_continent_count;
        d.nations = saved_nations, d.nation_count = saved_nation_count;
        d.clubs = saved_clubs, d.club_count = saved_club_count, d.national_side_count = saved_side_count;
        d.club_comps = saved_comps, d.club_comp_count = saved_comp_count;
        d.staff = saved_staff, d.staff_count = saved_staff_count;
        match_well_known_indexes();
    }

    TRANSFER_RULES* rules(int index) { return market->get_transfer_rules(index); }
    // A club contract of the type with the club.
    STAFF_CONTRACT& club_contract(qx3_staff* s, qx3_club& c, int type = CONTRACT_TYPE_FIXED) {
        STAFF_CONTRACT& k = contracts.club[s];
        k.staff_id = s->id;
        k.club_id = c.id;
        k.type_and_flags = static_cast<uint8_t>(type);
        s->club_contracted = &c;
        return k;
    }
    // A loan to the club, with its two terms (cup matches, games against
    // the parent club).
    STAFF_CONTRACT& loan_contract(qx3_staff* s, qx3_club& c, int cups, int parent) {
        STAFF_CONTRACT& k = contracts.loan[s];
        k.staff_id = s->id;
        k.club_id = c.id;
        k.type_and_flags = CONTRACT_TYPE_LOAN;
        k.release_clauses[0] = static_cast<uint8_t>(cups);
        k.release_clauses[1] = static_cast<uint8_t>(parent);
        return k;
    }
};

inline std::string text_of(const COMP_TEXT& t) { return t.text ? t.text : ""; }

}  // namespace rules_test
