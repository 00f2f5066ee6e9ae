#include "comp_records.h"
#include "comp_util.h"
#include "comp_world.h"
#include "conmebol_seeding.h"
#include "game_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace {

using comp_records::club_at;
using comp_records::comp_at;
using comp_records::nation_at;

class ConmebolSeedingTest : public CompWorldTest {
protected:
    std::vector<qx3_club> saved_clubs;
    int32_t saved_version = 0;
    CONMEBOL_SEEDING* s = nullptr;
    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        saved_clubs.assign(database.clubs, database.clubs + database.club_count);
        saved_version = save_game_version;
        save_game_version = -254002;
        current_date = DATE::from_day_month_year(1, 1, 2001);
        s = new CONMEBOL_SEEDING();
    }
    void TearDown() override {
        delete s;
        save_game_version = saved_version;
        if (!saved_clubs.empty()) std::copy(saved_clubs.begin(), saved_clubs.end(), database.clubs);
        CompWorldTest::TearDown();
    }
    std::vector<qx3_club*> entered(const qx3_nation* n) {
        std::vector<qx3_club*> out;
        for (int32_t i = 0; i < database.club_count; ++i)
            if (database.clubs[i].nation == n &&
                database.clubs[i].continental_qualification == well_known::SOUTH_AMERICAN_COPA_LIBERTADORES)
                out.push_back(&database.clubs[i]);
        return out;
    }
    int places_of(const qx3_nation* n) {
        for (int i = 0; i < s->nation_count; ++i)
            if (s->nations[i].nation == n) return s->nations[i].places;
        return -1;
    }
};

TEST_F(ConmebolSeedingTest, FixedPlacesPerNation) {
    using namespace well_known;
    ASSERT_GT(s->nation_count, 0);
    EXPECT_LE(s->nation_count, 11);
    struct Row {
        int32_t nation;
        int places;
    };
    // The first eleven candidates in table order are listed.
    int candidates = 0;
    for (int32_t i = 0; i < database.nation_count; ++i) {
        const qx3_nation* n = &database.nations[i];
        candidates += comp_records::nation_is(n, MEXICO) ||
                      (n->continent && n->continent == comp_records::continent_at(SOUTH_AMERICA));
    }
    EXPECT_EQ(s->nation_count, std::min(candidates, 11));
    EXPECT_NE(places_of(nation_at(BRAZIL)), -1);
    for (Row r : {Row{BRAZIL, 4}, Row{ARGENTINA, 4}, Row{VENEZUELA, 1}, Row{MEXICO, 1}, Row{CHILE, 3}, Row{URUGUAY, 3}})
        if (nation_at(r.nation) && places_of(nation_at(r.nation)) != -1)
            EXPECT_EQ(places_of(nation_at(r.nation)), r.places) << r.nation;
    EXPECT_EQ(places_of(nation_at(ENGLAND)), -1);
    EXPECT_EQ(s->brazilian_entrant, -1);
}

TEST_F(ConmebolSeedingTest, YearlyStepGivesEachNationItsPlaces) {
    testing::internal::CaptureStderr();
    s->process_day(0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s->season_year, 2001);
    qx3_club* holder = find_comp_history_team(comp_at(well_known::SOUTH_AMERICAN_COPA_LIBERTADORES), 0);
    for (int i = 0; i < s->nation_count; ++i) {
        const CONMEBOL_NATION_ENTRY& e = s->nations[i];
        std::vector<qx3_club*> in = entered(e.nation);
        int non_holders = 0, nation_clubs = 0;
        for (qx3_club* c : in) {
            EXPECT_EQ(c->entry_kind, c == holder ? 1 : 2);
            non_holders += c != holder;
        }
        for (int32_t k = 0; k < database.club_count - database.national_side_count; ++k)
            nation_clubs += database.clubs[k].nation == e.nation;
        // A nation with fewer clubs than places sends what it has.
        EXPECT_EQ(non_holders, std::min<int>(e.places, nation_clubs - (holder && holder->nation == e.nation)))
            << e.nation->name;
    }
    // Once a year only.
    for (int32_t k = 0; k < database.club_count; ++k) database.clubs[k].continental_qualification = -1;
    s->process_day(0);
    EXPECT_TRUE(entered(nation_at(well_known::ARGENTINA)).empty());
}

TEST_F(ConmebolSeedingTest, BrazilsSpecialPlacesComeFirst) {
    qx3_nation* brazil = nation_at(well_known::BRAZIL);
    // A season of each honour, in entries added for the test and emptied after it.
    for (int32_t which : {well_known::BRAZILIAN_CUP, well_known::BRAZILIAN_NATIONAL_CHAMPIONSHIP}) {
        ASSERT_EQ(grow_comp_history_table(1), 1);
        qx3_club_comp_history& e = database.comp_histories[database.comp_history_count - 1];
        e.competition = comp_at(which);
        e.year = 2100;
    }
    auto cup = comp_history_entries(comp_at(well_known::BRAZILIAN_CUP));
    auto championship = comp_history_entries(comp_at(well_known::BRAZILIAN_NATIONAL_CHAMPIONSHIP));
    ASSERT_FALSE(cup.empty() || championship.empty());
    qx3_club* holder = find_comp_history_team(comp_at(well_known::SOUTH_AMERICAN_COPA_LIBERTADORES), 0);
    std::vector<SEEDING_CLUB> list = s->build_club_list();
    std::vector<qx3_club*> b;  // Brazilian clubs from the end of its list: not its first league clubs
    for (auto it = list.rbegin(); it != list.rend() && b.size() < 5; ++it)
        if (it->nation_id == brazil->id && it->club != holder) b.push_back(it->club);
    ASSERT_EQ(b.size(), 5u);
    auto* cup_entry = const_cast<qx3_club_comp_history*>(cup.front());
    auto* championship_entry = const_cast<qx3_club_comp_history*>(championship.front());
    qx3_club_comp_history saved_cup = *cup_entry, saved_championship = *championship_entry;
    cup_entry->winners = b[0];
    cup_entry->runners_up = b[4];
    championship_entry->winners = b[1];
    championship_entry->runners_up = b[2];
    s->set_brazilian_entrant(b[3]);
    testing::internal::CaptureStderr();
    s->allocate_libertadores(list);
    testing::internal::GetCapturedStderr();
    // All four places taken by the special clubs: no league club is added.
    std::vector<qx3_club*> in = entered(brazil);
    std::set<qx3_club*> expected{b[0], b[1], b[2], b[3]};
    if (holder && holder->nation == brazil) expected.insert(holder);
    EXPECT_EQ(std::set<qx3_club*>(in.begin(), in.end()), expected);
    // The cup winner already entered: the runner-up takes the cup place; an
    // entered championship winner passes his place to the first league club.
    for (const SEEDING_CLUB& c : list) c.club->continental_qualification = -1;
    b[0]->continental_qualification = b[1]->continental_qualification = well_known::UEFA_CUP;
    testing::internal::CaptureStderr();
    s->allocate_libertadores(list);
    testing::internal::GetCapturedStderr();
    in = entered(brazil);
    std::set<qx3_club*> got(in.begin(), in.end());
    EXPECT_TRUE(got.count(b[4]));
    EXPECT_FALSE(got.count(b[0]) || got.count(b[1]));
    EXPECT_TRUE(got.count(find_nation_club(list, brazil->id, 1, 0, 0)) || find_nation_club(list, brazil->id, 1, 0, 0) == holder);
    EXPECT_EQ(in.size(), expected.size());
    *cup_entry = saved_cup;
    *championship_entry = saved_championship;
    cup_entry->competition = championship_entry->competition = nullptr;
}

TEST_F(ConmebolSeedingTest, MercosurField) {
    using namespace well_known;
    int found = 0;
    for (int32_t i : {RIVER_PLATE, BOCA_JUNIORS, INDEPENDIENTE, SAN_LORENZO_DE_ALMAGRO, VELEZ_SARSFIELD, ROSARIO_CENTRAL,
                      CLUBE_ATLETICO_MINEIRO, CRUZEIRO_ESPORTE_CLUBE, SAO_PAULO_FUTEBOL_CLUBE,
                      SOCIEDADE_ESPORTIVA_PALMEIRAS, SPORT_CLUB_CORINTHIANS_PAULISTA, CLUBE_DE_REGATAS_FLAMENGO,
                      CLUBE_DE_REGATAS_VASCO_DA_GAMA, COLO_COLO, UNIV_DE_CHILE, UNIV_CATOLICA, PENAROL,
                      NACIONAL_MONTEVIDEO, OLIMPIA, CERRO_PORTE_O})
        if (qx3_club* c = club_at(i)) found += CONMEBOL_SEEDING::is_mercosur_club(c);
    EXPECT_EQ(found, 20);
    EXPECT_EQ(CONMEBOL_SEEDING::is_mercosur_club(club_at(well_known::ARSENAL)), 0);
    EXPECT_EQ(CONMEBOL_SEEDING::is_mercosur_club(nullptr), 0);
}

TEST_F(ConmebolSeedingTest, SaveFileRoundTripsAndIsChecked) {
    s->season_year = 2004;
    s->brazilian_entrant = 77;
    s->nations[0].places = 9;
    ASSERT_EQ(s->save(), 1);
    std::string path = temp.path() + "/conmebol_seeding.tmp";
    EXPECT_EQ(std::filesystem::file_size(path), 1 + 10u * s->nation_count + 2 + 4);
    {
        CONMEBOL_SEEDING back;
        EXPECT_EQ(back.nation_count, s->nation_count);
        EXPECT_EQ(back.season_year, 2004);
        EXPECT_EQ(back.brazilian_entrant, 77);
        EXPECT_EQ(back.nations[0].places, 9);
        EXPECT_EQ(back.nations[0].nation, s->nations[0].nation);
    }
    // Saves before 253968 have no nominated club.
    save_game_version = -253960;
    {
        CONMEBOL_SEEDING old;
        EXPECT_EQ(old.season_year, 2004);
        EXPECT_EQ(old.brazilian_entrant, -1);
    }
    save_game_version = -254002;
    // More than eleven nations, or a cut file: reported, fresh entries.
    for (int damage : {0, 1}) {
        if (damage) {
            ASSERT_EQ(s->save(), 1);
            std::filesystem::resize_file(path, 5);
        } else {
            std::FILE* f = std::fopen(path.c_str(), "r+b");
            uint8_t n = 12;
            std::fwrite(&n, 1, 1, f);
            std::fclose(f);
        }
        testing::internal::CaptureStderr();
        CONMEBOL_SEEDING fresh;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("conmebol_seeding.cpp"), std::string::npos);
        EXPECT_EQ(fresh.season_year, 0);
        EXPECT_EQ(fresh.brazilian_entrant, -1);
    }
}

}  // namespace
