// Team selection for a match: the computer's pick with its rest list and
// goalkeeper places, the competition's player restriction, the approach,
// the substitutions, and a pick for every club of the shipped full world.
#include "../lib/TempFolder.h"
#include "Database.h"
#include "Database_attributes.h"
#include "Database_ratings.h"
#include "Database_staff.h"
#include "db_records.h"
#include "fixture.h"
#include "formation.h"
#include "game_state.h"
#include "human_manager.h"
#include "match_eng.h"
#include "match_man.h"
#include "match_pl.h"
#include "match_services.h"
#include "player_ratings.h"
#include "tactics.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A small world: ten clubs (the last four of them national sides of the
// two nations), sixty staff records; a tactics store of default formations.
class SelectionTest : public ::testing::Test {
protected:
    DATABASE saved;
    DATE saved_date;
    std::vector<qx3_nation> nations = std::vector<qx3_nation>(2);
    std::vector<qx3_club> clubs = std::vector<qx3_club>(10);
    std::vector<qx3_staff> staff = std::vector<qx3_staff>(60);
    std::deque<qx3_staff_player> players;
    std::unique_ptr<QX3_MATCH_ENGINE> engine = std::make_unique<QX3_MATCH_ENGINE>();
    FORMATION formations[2];
    FIXTURE fixture;
    TempFolder no_files;
    std::unique_ptr<TACTICS> store;
    int next_staff = 0;

    void SetUp() override {
        saved.nations = database.nations;
        saved.nation_count = database.nation_count;
        saved.clubs = database.clubs;
        saved.club_count = database.club_count;
        saved.staff = database.staff;
        saved.staff_count = database.staff_count;
        saved_date = current_date;
        current_date = DATE::from_day_of_year(100, 2001);
        for (int i = 0; i < 2; ++i) nations[static_cast<size_t>(i)].id = i;
        for (int i = 0; i < 10; ++i) {
            clubs[static_cast<size_t>(i)].id = i;
            clubs[static_cast<size_t>(i)].nation = &nations[0];
        }
        for (int i = 0; i < 60; ++i) staff[static_cast<size_t>(i)].id = i;
        database.nations = nations.data();
        database.nation_count = 2;
        database.clubs = clubs.data();
        database.club_count = 10;
        database.staff = staff.data();
        database.staff_count = 60;
        match_services = match_services_defaults;
        match_neighbours = match_neighbours_defaults;
        ScopedEnv folder("QX3_TACTICS", no_files.path().c_str());
        testing::internal::CaptureStderr();
        store = std::make_unique<TACTICS>(nullptr);
        testing::internal::GetCapturedStderr();
        tactics = store.get();
        for (FORMATION& f : formations) f.init_default();
        engine->formation[0] = &formations[0];
        engine->formation[1] = &formations[1];
        engine->fixture = &fixture;
        fixture.home = club(0);
        fixture.away = club(1);
        fixture.home_id = 0;
        fixture.away_id = 1;
        fixture.comp_id = -2;
        fixture.bits = 0x35;  // five substitutes named, three allowed
        seed_random(5);
    }
    void TearDown() override {
        tactics = nullptr;
        database.nations = saved.nations;
        database.nation_count = saved.nation_count;
        database.clubs = saved.clubs;
        database.club_count = saved.club_count;
        database.staff = saved.staff;
        database.staff_count = saved.staff_count;
        current_date = saved_date;
        match_services = match_services_defaults;
        match_neighbours = match_neighbours_defaults;
    }
    qx3_club* club(int i) { return &clubs[static_cast<size_t>(i)]; }

    // A player of the club rated gk, d, m and f for those roles and 15 on
    // every side, every attribute 10, aged 25.
    qx3_staff* add(qx3_club* c, int gk, int d, int m, int f, int slot_in_squad) {
        qx3_staff& s = staff[static_cast<size_t>(next_staff++)];
        players.emplace_back();
        qx3_staff_player& p = players.back();
        p.id = static_cast<int32_t>(players.size());
        for (int8_t& a : p.attributes) a = 10;
        for (int8_t& r : p.positions) r = 1;
        for (int8_t& r : p.sides) r = 15;
        p.positions[PP_GOALKEEPER] = static_cast<int8_t>(gk);
        p.positions[PP_DEFENDER] = static_cast<int8_t>(d);
        p.positions[PP_MIDFIELDER] = static_cast<int8_t>(m);
        p.positions[PP_ATTACKER] = static_cast<int8_t>(f);
        p.current_ability = 120;
        p.potential_ability = 140;
        p.current_reputation = 3000;
        p.world_reputation = 3000;
        p.home_reputation = 3000;
        p.morale = 10;
        s.player = &p;
        s.year_of_birth = 25;
        s.nation = &nations[0];
        s.club_contracted = c;
        s.loyalty = s.professionalism = 10;
        s.club_date_joined = {0, 1999, 0};
        c->squad[slot_in_squad] = &s;
        return &s;
    }
    std::vector<qx3_staff*> picked(int side, int count) {
        std::vector<qx3_staff*> out;
        for (int i = 0; i < count; ++i) out.push_back(engine->get_player(side, i)->staff);
        return out;
    }
};

TEST_F(SelectionTest, AComputerReserveSideRestsTheFirstTeamsFourteenAndFillsItsPlaces) {
    qx3_club* home = club(0);
    // Thirty players: three keepers, nine defenders, ten midfielders, eight forwards.
    int k = 0;
    for (int i = 0; i < 3; ++i) add(home, 20, 1, 1, 1, k++);
    for (int i = 0; i < 9; ++i) add(home, 1, 16, 1, 1, k++);
    for (int i = 0; i < 10; ++i) add(home, 1, 1, 16, 1, k++);
    for (int i = 0; i < 8; ++i) add(home, 1, 1, 1, 16, k++);
    fixture.home_first_team = 0;  // the club's second side plays
    MATCH_MAN mm;
    int8_t real = 0;
    const int placed = mm.setup(engine.get(), nullptr, home->squad, engine->get_player(0, 0), 0, home, club(1),
                                &fixture, &real);
    EXPECT_EQ(mm.second_team, 1);
    EXPECT_EQ(mm.rest_mode, 0);
    // The rest list: fourteen different players, none of them picked.
    std::set<qx3_staff*> rested(std::begin(mm.rest_list), std::end(mm.rest_list));
    rested.erase(nullptr);
    EXPECT_EQ(rested.size(), 14u);
    ASSERT_EQ(placed, 16);
    EXPECT_EQ(real, 16);
    std::vector<qx3_staff*> sheet = picked(0, 16);
    std::set<qx3_staff*> distinct(sheet.begin(), sheet.end());
    EXPECT_EQ(distinct.size(), 16u);
    for (qx3_staff* s : sheet) EXPECT_EQ(rested.count(s), 0u);
    // A keeper in goal and, with more than fourteen named, the second
    // substitute's place is a keeper's: both remaining keepers.
    EXPECT_EQ(sheet[0]->player->positions[PP_GOALKEEPER], 20);
    EXPECT_EQ(sheet[12]->player->positions[PP_GOALKEEPER], 20);
    EXPECT_EQ(engine->get_player(0, 0)->slot, 0);
    EXPECT_EQ(engine->get_player(0, 12)->slot, -1);
    // Three substitutions allowed, five named.
    EXPECT_EQ(mm.substitutions_left, 3);
    // The pick is on the side's team sheet.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(tactics->get_selected_player(i, home, 1), sheet[static_cast<size_t>(i)]);
}

TEST_F(SelectionTest, ASquadTooSmallPlacesWhomItHas) {
    qx3_club* home = club(0);
    add(home, 20, 1, 1, 1, 0);
    for (int i = 1; i < 7; ++i) add(home, 1, 16, 1, 1, i * 3);  // gaps in the squad list
    MATCH_MAN mm;
    int8_t real = 0;
    const int placed = mm.setup(engine.get(), nullptr, home->squad, engine->get_player(0, 0), 0, home, club(1),
                                &fixture, &real);
    EXPECT_EQ(placed, 7);
    EXPECT_EQ(mm.substitutions_left, 0);
    std::set<qx3_staff*> distinct;
    for (int i = 0; i < 20; ++i)
        if (engine->get_player(0, i)->staff) distinct.insert(engine->get_player(0, i)->staff);
    EXPECT_EQ(distinct.size(), 7u);
    EXPECT_EQ(engine->get_player(0, 0)->staff->player->positions[PP_GOALKEEPER], 20);
}

// The competition allows two non-EU players; the restriction's record is
// worked out from the selection handed over.
bool two_non_eu(qx3_club*, FIXTURE*, qx3_staff* const* selection, int, uint8_t record[6]) {
    int starters = 0, substitutes = 0;
    for (int i = 0; i < 16; ++i)
        if (selection[i] && selection[i]->nation && selection[i]->nation->id == 1) (i < 11 ? starters : substitutes)++;
    record[0] = 1;
    record[1] = 0;
    record[2] = static_cast<uint8_t>(starters);
    record[3] = static_cast<uint8_t>(substitutes);
    record[4] = static_cast<uint8_t>(starters + substitutes);
    record[5] = 2;
    return starters + substitutes > 2;
}

TEST_F(SelectionTest, AThirdNonEuStarterIsReplacedWhereItCostsLeast) {
    qx3_club* home = club(0);
    int k = 0;
    add(home, 20, 1, 1, 1, k++);
    add(home, 20, 1, 1, 1, k++);
    // Slots: 1 D R, 2 D L, 3 D CL, 4 D CR, 5 M CL, 6 M R, 7 M CR, 8 F CL, 9 F CR, 10 M L.
    qx3_staff* a = add(home, 1, 20, 1, 1, k++);  // far better than any other defender
    qx3_staff* b = add(home, 1, 1, 20, 1, k++);  // far better than any other midfielder
    qx3_staff* c = add(home, 1, 1, 1, 17, k++);  // a little better than the other forwards
    for (qx3_staff* s : {a, b, c}) s->nation = &nations[1];  // not an EU member
    for (int i = 0; i < 4; ++i) add(home, 1, 13, 1, 1, k++);
    for (int i = 0; i < 4; ++i) add(home, 1, 1, 13, 1, k++);
    for (int i = 0; i < 7; ++i) add(home, 1, 1, 1, 15, k++);
    fixture.comp_id = 7;
    match_neighbours.check_selection_restrictions = two_non_eu;
    MATCH_MAN mm;
    int8_t real = 0;
    ASSERT_EQ(mm.setup(engine.get(), nullptr, home->squad, engine->get_player(0, 0), 0, home, club(1), &fixture,
                       &real),
              16);
    std::vector<qx3_staff*> sheet = picked(0, 16);
    std::vector<qx3_staff*> starters(sheet.begin(), sheet.begin() + 11);
    EXPECT_NE(std::find(starters.begin(), starters.end(), a), starters.end());
    EXPECT_NE(std::find(starters.begin(), starters.end(), b), starters.end());
    EXPECT_EQ(std::find(starters.begin(), starters.end(), c), starters.end());
    int foreign = 0;
    for (qx3_staff* s : sheet) foreign += s && s->nation == &nations[1];
    EXPECT_EQ(foreign, 2);
    // A forward took the forward's place.
    const uint16_t f_cl = engine->formation[0]->get_slot_position(8, 0);
    ASSERT_EQ(f_cl, POS_F | POS_CL);
    EXPECT_EQ(sheet[8]->player->positions[PP_ATTACKER], 15);
    std::set<qx3_staff*> distinct(sheet.begin(), sheet.end());
    EXPECT_EQ(distinct.size(), 16u);
}

// ------------------------------------------------------- approach

TEST_F(SelectionTest, BeforeKickOffTheApproachFollowsTheCompetition) {
    qx3_club_comp cup;
    fixture.comp = &cup;
    fixture.comp_id = 3;
    club(0)->reputation = club(1)->reputation = 5000;
    struct CASE {
        int opponent_nation;
        float value;
        int approach;
    };
    // Same nation: 1.0 doubled for a competition; another nation: 0.9.
    for (const CASE& c : {CASE{0, 2.0f, 1}, CASE{1, 0.9f, 2}}) {
        club(1)->nation = &nations[static_cast<size_t>(c.opponent_nation)];
        MATCH_MAN mm;
        mm.engine = engine.get();
        mm.club = club(0);
        mm.opponent = club(1);
        mm.fixture = &fixture;
        EXPECT_EQ(mm.choose_approach(), c.approach) << c.opponent_nation;
        EXPECT_NEAR(engine->approach_value[0], c.value, 1e-5) << c.opponent_nation;
    }
}

TEST_F(SelectionTest, LateInTheMatchASideOneGoalDownPushesAndOneFourUpEasesOff) {
    MATCH_MAN mm;
    mm.engine = engine.get();
    mm.club = club(0);
    mm.opponent = club(1);
    mm.fixture = &fixture;
    engine->setup_done = 1;
    engine->period_end = 990;
    engine->clock = 85 * 11;
    engine->side_stats[0].goals = 0;
    engine->side_stats[1].goals = 1;
    EXPECT_EQ(mm.choose_approach(), 1);
    EXPECT_EQ(engine->approach_value[0], 10.0f);
    // Four up with a value above 1 eases off (the value moved by more than 0.5).
    engine->clock = 60 * 11;
    engine->side_stats[0].goals = 4;
    engine->side_stats[1].goals = 0;
    club(0)->reputation = 9000;
    club(1)->reputation = 1000;
    engine->approach_value[0] = -1000.0f;
    EXPECT_EQ(mm.choose_approach(), 5);
    EXPECT_EQ(engine->approach_value[0], -1.0f);
}

// ------------------------------------------------------- substitutions

class SubstitutionTest : public SelectionTest {
protected:
    MATCH_MAN mm;
    void SetUp() override {
        SelectionTest::SetUp();
        qx3_club* home = club(0);
        int k = 0;
        add(home, 20, 1, 1, 1, k++);
        for (int i = 0; i < 4; ++i) add(home, 1, 16, 1, 1, k++);
        for (int i = 0; i < 4; ++i) add(home, 1, 1, 16, 1, k++);
        for (int i = 0; i < 2; ++i) add(home, 1, 1, 1, 16, k++);
        // The bench: slots 11 a forward, 12 a defender, 13-15 poor players.
        add(home, 1, 1, 1, 15, k++);
        add(home, 1, 15, 1, 1, k++);
        for (int i = 0; i < 3; ++i) add(home, 1, 1, 1, 1, k++);
        mm.engine = engine.get();
        mm.side = 0;
        mm.club = home;
        mm.opponent = club(1);
        mm.fixture = &fixture;
        mm.formation = engine->formation[0];
        mm.players = engine->get_player(0, 0);
        engine->match_man[0] = &mm;
        // Starters in formation order: keeper, four defenders (slots 1-4),
        // the midfielders in slots 5, 6, 7, 10, forwards in 8 and 9.
        const int order[11] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 8};
        for (int i = 0; i < 16; ++i) {
            const int place = i < 11 ? order[i] : i;
            engine->place_player_in_team(&mm, place, home->squad[i], place);
        }
        for (int i = 0; i < 11; ++i) engine->get_player(0, i)->condition = 9500;
        engine->period_end = 990;
        engine->clock = 93 * 11;
        mm.substitutions_left = 1;
    }
};

TEST_F(SubstitutionTest, TheInjuredPlayersPlaceGoesToTheBestSuitedSubstitute) {
    MATCH_PLAYER* hurt = engine->get_player(0, 3);  // slot 3, D CL
    hurt->slot = -2;
    hurt->slot_to_take = 3;
    hurt->minute_injured = 80;
    mm.make_substitutions(0);
    MATCH_PLAYER* defender = engine->get_player(0, 12);
    MATCH_PLAYER* forward = engine->get_player(0, 11);
    // He comes on; the review after the change may give him either central
    // defender's slot.
    ASSERT_GE(defender->slot, 0);
    EXPECT_TRUE(engine->formation[0]->get_slot_position(defender->slot, 0) & POS_D);
    EXPECT_EQ(defender->minute_on, 90);  // the 93rd minute of normal time
    EXPECT_EQ(forward->slot, -1);
    EXPECT_EQ(hurt->slot, -2);  // not taken off again
    EXPECT_EQ(mm.substitutions_left, 0);
    // Nothing changes without substitutions left.
    MATCH_PLAYER* other = engine->get_player(0, 5);
    other->slot = -2;
    other->slot_to_take = 5;
    mm.make_substitutions(0);
    EXPECT_EQ(forward->slot, -1);
    EXPECT_EQ(other->slot, -2);
}

TEST_F(SubstitutionTest, ABenchThatRatesLowerChangesNothing) {
    // Only the poor bench players are left.
    for (int i = 11; i < 13; ++i) engine->get_player(0, i)->staff = nullptr;
    mm.make_substitutions(0);
    for (int i = 0; i < 11; ++i) EXPECT_GE(engine->get_player(0, i)->slot, 0) << i;
    for (int i = 13; i < 16; ++i) EXPECT_EQ(engine->get_player(0, i)->slot, -1) << i;
    EXPECT_EQ(mm.substitutions_left, 1);
}

// ------------------------------------------------------- the shipped full world

TEST(FullWorldSelection, EveryClubPicksAValidTeam) {
    const std::string folder = std::string(QX_BUILD_DIR) + "/install/data";
    if (!std::filesystem::exists(folder + "/index.dat")) GTEST_SKIP() << "no world at " << folder;
    testing::internal::CaptureStderr();
    const int loaded = load_database_from_folder(folder.c_str(), 1);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded, 1) << database_last_error;
    const DATE saved_date = current_date;
    current_date = DATE::from_day_of_year(200, 2001);
    // Ages as a running game keeps them.
    for (int32_t i = 0; i < database.staff_count; ++i)
        if (database.staff[i].year_of_birth > 1000)
            database.staff[i].year_of_birth = static_cast<int16_t>(current_date.year - database.staff[i].year_of_birth);
    // Every seventh player is injured and every eleventh banned.
    match_services = match_services_defaults;
    match_neighbours = match_neighbours_defaults;
    match_services.get_injury_status = [](qx3_staff* s) { return s && s->id % 7 == 0 ? 2 : 0; };
    match_neighbours.is_suspended = [](qx3_staff* s, qx3_club_comp*, int16_t, const FIXTURE*) { return s && s->id % 11 == 0; };
    testing::internal::CaptureStderr();
    auto store = std::make_unique<TACTICS>(nullptr);
    testing::internal::GetCapturedStderr();
    tactics = store.get();
    seed_random(17);
    int full_sheets = 0;
    for (int32_t c = 0; c < database.club_count; ++c) {
        qx3_club* club = &database.clubs[c];
        qx3_club* opponent = &database.clubs[(c + 1) % database.club_count];
        int available = 0;
        for (qx3_staff* s : club->squad)
            if (s && s->player && s->id % 7 != 0 && s->id % 11 != 0) ++available;
        auto engine = std::make_unique<QX3_MATCH_ENGINE>();
        FORMATION formations[2];
        formations[0].init_default();
        formations[1].init_default();
        engine->formation[0] = &formations[0];
        engine->formation[1] = &formations[1];
        FIXTURE fixture;
        fixture.home = club;
        fixture.away = opponent;
        fixture.home_id = club->id;
        fixture.away_id = opponent->id;
        fixture.comp_id = 1;
        fixture.bits = 0x35;
        engine->fixture = &fixture;
        int placed = 0;
        std::vector<qx3_staff*> sheet;
        {
            MATCH_MAN mm;
            int8_t real = 0;
            placed = mm.setup(engine.get(), get_club_manager(club), club->squad, engine->get_player(0, 0), 0, club,
                              opponent, &fixture, &real);
        }
        for (int i = 0; i < 20; ++i)
            if (engine->get_player(0, i)->staff) sheet.push_back(engine->get_player(0, i)->staff);
        SCOPED_TRACE(club->name);
        EXPECT_EQ(placed, static_cast<int>(sheet.size()));
        EXPECT_EQ(placed, std::min(available, 16));
        std::set<qx3_staff*> distinct(sheet.begin(), sheet.end());
        EXPECT_EQ(distinct.size(), sheet.size());
        for (qx3_staff* s : sheet) {
            EXPECT_NE(s->id % 7, 0) << "injured";
            EXPECT_NE(s->id % 11, 0) << "banned";
        }
        int starters = 0;
        for (int i = 0; i < 11; ++i) starters += engine->get_player(0, i)->staff != nullptr;
        if (available >= 11) {
            EXPECT_EQ(starters, 11);
            ++full_sheets;
            bool has_keeper = false;
            for (qx3_staff* s : club->squad)
                if (s && s->player && s->id % 7 != 0 && s->id % 11 != 0 && s->player->positions[PP_GOALKEEPER] >= 15)
                    has_keeper = true;
            if (has_keeper) {
                EXPECT_GE(engine->get_player(0, 0)->staff->player->positions[PP_GOALKEEPER], 15);
            }
        }
    }
    EXPECT_GT(full_sheets, database.club_count / 2);
    tactics = nullptr;
    store.reset();
    match_services = match_services_defaults;
    match_neighbours = match_neighbours_defaults;
    current_date = saved_date;
    free_database_tables();
}

}  // namespace

namespace {

// ------------------------------------------------------- formation choice and instructions

class TacticsChoiceTest : public SelectionTest {
protected:
    MATCH_MAN mm;
    qx3_staff_non_player manager_record;
    std::vector<qx3_staff*> eleven;
    void SetUp() override {
        SelectionTest::SetUp();
        for (int i = 0; i < 11; ++i) {
            qx3_staff* s = add(club(0), i == 0 ? 20 : 1, 15, 15, 15, i);
            eleven.push_back(s);
        }
        for (int8_t& a : manager_record.attributes) a = 10;
        manager_record.current_ability = 100;
        mm.engine = engine.get();
        mm.club = club(0);
        mm.opponent = club(1);
        mm.fixture = &fixture;
        mm.formation = engine->formation[0];
        mm.players = engine->get_player(0, 0);
        mm.manager_non_player = &manager_record;
    }
};

TEST_F(TacticsChoiceTest, EqualFormationsKeepTheFirstAndAPreferredShapeCountsDouble) {
    const int total = tactics->preset_formation_count + tactics->ai_formation_count;
    ASSERT_EQ(total, 38);
    // Every formation is the default 4-4-2: the first is chosen.
    tactics->set_team_formation_index(club(0), 7, 0);
    mm.choose_formation(eleven.data(), 11, 0x8C1, 2);
    EXPECT_EQ(tactics->team_sheets[0].formation_index, 0);
    // One computer formation made a 4-3-3, the manager's preferred formation
    // (number 4): its value doubles with eleven candidates and it is chosen.
    FORMATION& f = tactics->ai_formations[3];
    ASSERT_EQ(f.set_slot_position(5, POS_M | POS_C, 0), 1);
    ASSERT_EQ(f.set_slot_position(7, POS_F | POS_C, 0), 1);
    ASSERT_EQ(f.shape, tactics->preferred_formation_shapes[3]);
    manager_record.preferred_formation = 3;  // the 4-4-2: the first of them stays
    mm.choose_formation(eleven.data(), 11, 0x8C1, 2);
    EXPECT_EQ(tactics->team_sheets[0].formation_index, 0);
    manager_record.preferred_formation = 4;
    mm.choose_formation(eleven.data(), 11, 0x8C1, 2);
    EXPECT_EQ(tactics->team_sheets[0].formation_index, tactics->preset_formation_count + 3);
    EXPECT_EQ(engine->formation[0]->get_slot_position(7, 0), POS_F | POS_C);
    // A deputy's pick keeps the sheet's formation.
    tactics->set_team_formation_index(club(0), 5, 0);
    mm.choose_formation(eleven.data(), 11, 0x8C1, 1);
    EXPECT_EQ(tactics->team_sheets[0].formation_index, 5);
    // In a quick result the index is a draw.
    engine->quick_result = 1;
    seed_random(9);
    const int expected = get_random(total);
    seed_random(9);
    mm.choose_formation(eleven.data(), 11, 0x8C1, 2);
    EXPECT_EQ(tactics->team_sheets[0].formation_index, expected);
}

TEST_F(TacticsChoiceTest, InstructionsFollowTheManagerAndThePlayers) {
    club(0)->reputation = club(1)->reputation = 2000;  // f is the floor 0.6
    manager_record.attributes[NPA_DIRECTNESS] = 19;  // long passing
    manager_record.attributes[NPA_PRESSING] = 15;    // pressing
    for (int i = 0; i < 11; ++i) engine->place_player_in_team(&mm, i, eleven[static_cast<size_t>(i)], i);
    // The forward in slot 8 (F CL): strength 16, pace 8, off the ball 7.
    qx3_staff_player* p = eleven[8]->player;
    p->attributes[PA_STRENGTH] = 16;
    p->attributes[PA_PACE] = 8;
    p->attributes[PA_MOVEMENT] = -60;  // rated 7 at ability 120
    ASSERT_EQ(get_player_attribute(eleven[8], 20), 7);
    tactics->set_penalty_taker(0, eleven[5], club(0), 0);
    tactics->set_penalty_taker(1, eleven[6], club(0), 0);
    mm.set_team_instructions();
    const FORMATION& f = *engine->formation[0];
    EXPECT_TRUE(f.team_instructions & TI_PASSING_LONG);
    EXPECT_TRUE(f.team_instructions & TI_PRESSING_YES);
    EXPECT_TRUE(f.get_player_instructions(8) & PI_HOLD_UP_BALL_YES);  // 16 - 8 - 7 = 1
    // No star players: no penalty takers after the call.
    EXPECT_EQ(tactics->get_penalty_taker(0, club(0), 0), nullptr);
    EXPECT_EQ(tactics->get_penalty_taker(1, club(0), 0), nullptr);
}

}  // namespace

namespace {

// A human manager who is playing: his current tactics are a formation of
// the test's.
class PLAYING_MANAGER : public HUMAN_MANAGER {
public:
    FORMATION current;
    PLAYING_MANAGER() { current.init_default(); }
    FORMATION* get_current_tactics(const qx3_staff*) override { return &current; }
};

TEST_F(SelectionTest, AHumanManagerPlaysHisSheetWithoutTheUnavailable) {
    qx3_club* home = club(0);
    std::vector<qx3_staff*> squad;
    for (int i = 0; i < 18; ++i) squad.push_back(add(home, i == 0 ? 20 : 1, 15, 15, 15, i));
    home->manager = &staff[59];  // the last sixteen staff are the human managers
    PLAYING_MANAGER human;
    human.current.set_slot_position(10, POS_F | POS_C, 0);
    human_manager = &human;
    // His sheet: the first sixteen in order; the fifth is injured, the ninth banned.
    for (int i = 0; i < 16; ++i) tactics->set_selected_player(i, squad[static_cast<size_t>(i)], home, 0);
    match_services.get_injury_status = [](qx3_staff* s) { return s && s->id == 4 ? 2 : 0; };
    match_neighbours.is_suspended = [](qx3_staff* s, qx3_club_comp*, int16_t, const FIXTURE*) { return s && s->id == 8; };
    fixture.comp_id = 3;
    MATCH_MAN mm;
    int8_t real = 0;
    const int placed = mm.setup(engine.get(), home->manager, home->squad, engine->get_player(0, 0), 0, home, club(1),
                                &fixture, &real);
    human_manager = nullptr;
    EXPECT_EQ(placed, 14);
    for (int i = 0; i < 16; ++i) {
        qx3_staff* expected = i == 4 || i == 8 ? nullptr : squad[static_cast<size_t>(i)];
        EXPECT_EQ(engine->get_player(0, i)->staff, expected) << i;
    }
    // He plays his own tactics.
    EXPECT_EQ(engine->formation[0]->get_slot_position(10, 0), POS_F | POS_C);
    EXPECT_EQ(real, 16);
}


TEST_F(SelectionTest, AHumanManagersSheetThatNamesNobodyIsPickedByHisDeputyInHisTactics) {
    qx3_club* home = club(0);
    for (int i = 0; i < 18; ++i) add(home, i == 0 ? 20 : 1, 15, 15, 15, i);
    home->manager = &staff[59];
    PLAYING_MANAGER human;
    human.current.set_team_instruction(TI_PASSING_LONG);
    human.current.set_team_instruction(TI_MENTALITY_ATTACKING);
    human.current.set_player_instruction(3, PI_FREE_ROLE_YES);
    human_manager = &human;
    fixture.comp_id = 3;
    int8_t real = 0;
    int placed = 0;
    {
        MATCH_MAN mm;
        placed = mm.setup(engine.get(), home->manager, home->squad, engine->get_player(0, 0), 0, home, club(1),
                          &fixture, &real);
    }
    human_manager = nullptr;
    EXPECT_GE(placed, 11);
    EXPECT_EQ(engine->formation[0]->team_instructions, human.current.team_instructions);
    EXPECT_EQ(engine->formation[0]->get_player_instructions(3), human.current.get_player_instructions(3));
    // The deputy's pick is his sheet from now on.
    for (int i = 0; i < 11; ++i) EXPECT_NE(tactics->get_selected_player(i, home, 0), nullptr) << i;
}


// ---------------------------------------------------------- set-piece takers and incident players

class SetPieceTakerTest : public SelectionTest {
protected:
    MATCH_MAN sides[2];
    void SetUp() override {
        SelectionTest::SetUp();
        for (int s = 0; s < 2; ++s) {
            sides[s].club = club(s);
            engine->match_man[s] = &sides[s];
            for (int i = 0; i < 20; ++i) {
                MATCH_PLAYER* p = engine->get_player(s, i);
                p->engine = engine.get();
                p->side = static_cast<uint8_t>(s);
                p->slot = -1;
            }
        }
    }
    void TearDown() override {
        for (int s = 0; s < 2; ++s) engine->match_man[s] = nullptr;
        SelectionTest::TearDown();
    }
    // A player of the side in a slot, standing in (x, y), with every
    // effective attribute 10.
    MATCH_PLAYER* on(int side, int index, int slot, uint16_t position, int x, int y) {
        MATCH_PLAYER* p = engine->get_player(side, index);
        p->staff = add(club(side), 1, 1, 1, 1, index);
        p->player = p->staff->player;
        p->slot = static_cast<int8_t>(slot);
        formations[side].positions[slot] = position;
        p->zone_x = static_cast<int8_t>(x);
        p->zone_y = static_cast<int8_t>(y);
        p->tackling = p->throw_ins = p->corners = p->jumping = p->penalties = p->free_kicks = 10;
        return p;
    }
    int place(const MATCH_PLAYER* p) const { return p ? static_cast<int>(p - engine->get_player(p->side, 0)) : -1; }
};

TEST_F(SetPieceTakerTest, CornersUseTheSheetTakersOfTheSide) {
    on(0, 0, 0, POS_GK, 4, 0);
    MATCH_PLAYER* right = on(0, 1, 1, POS_D | POS_C, 4, 3);
    MATCH_PLAYER* left = on(0, 2, 2, POS_M | POS_C, 4, 4);
    MATCH_PLAYER* other = on(0, 3, 3, POS_F | POS_C, 4, 9);
    tactics->set_set_piece_taker(3, 0, right->staff, club(0), 0);  // corners right, first
    tactics->set_set_piece_taker(2, 0, left->staff, club(0), 0);   // corners left, first
    engine->ball_y = 11;
    for (int x : {4, 5, 8}) {
        engine->ball_x = static_cast<int8_t>(x);
        EXPECT_EQ(engine->choose_set_piece_taker(0, 3, nullptr), right) << x;
    }
    engine->ball_x = 3;
    EXPECT_EQ(engine->choose_set_piece_taker(0, 3, nullptr), left);
    // Side 1's left is the high columns; column 4 is its right too.
    MATCH_PLAYER* r1 = on(1, 1, 1, POS_D | POS_C, 4, 8);
    MATCH_PLAYER* l1 = on(1, 2, 2, POS_D | POS_C, 4, 8);
    tactics->set_set_piece_taker(3, 1, r1->staff, club(1), 0);  // corners right, second
    tactics->set_set_piece_taker(2, 1, l1->staff, club(1), 0);
    engine->ball_y = 0;
    engine->ball_x = 4;
    EXPECT_EQ(engine->choose_set_piece_taker(1, 3, nullptr), r1);
    engine->ball_x = 5;
    EXPECT_EQ(engine->choose_set_piece_taker(1, 3, nullptr), l1);
    // With both sheet takers off the pitch the best corners - jumping / 2.
    right->slot = left->slot = -4;
    other->corners = 16;
    other->jumping = 4;
    engine->ball_x = 8;
    EXPECT_EQ(engine->choose_set_piece_taker(0, 3, nullptr), other);
}

TEST_F(SetPieceTakerTest, FreeKicksByRange) {
    MATCH_PLAYER* keeper = on(1, 0, 0, POS_GK, 4, 11);
    MATCH_PLAYER* fk_left = on(1, 1, 1, POS_M | POS_L, 0, 6);
    MATCH_PLAYER* fk_right = on(1, 2, 2, POS_M | POS_R, 8, 6);
    MATCH_PLAYER* near = on(1, 3, 3, POS_F | POS_C, 5, 3);
    tactics->set_set_piece_taker(0, 0, fk_left->staff, club(1), 0);
    tactics->set_set_piece_taker(1, 0, fk_right->staff, club(1), 0);
    engine->goalkeeper[1] = keeper;
    // In range for side 1 at column 5: the free-kicks-left takers.
    engine->ball_x = 5;
    engine->ball_y = 2;
    EXPECT_EQ(engine->choose_set_piece_taker(1, 6, nullptr), fk_left);
    engine->ball_x = 4;
    EXPECT_EQ(engine->choose_set_piece_taker(1, 7, nullptr), fk_right);
    // Out of range: free kicks - distance squared, so the nearest.
    engine->ball_x = 5;
    engine->ball_y = 5;
    EXPECT_EQ(engine->choose_set_piece_taker(1, 6, nullptr), near);
    // Wide and near the goal: free kicks - jumping / 2.
    engine->ball_x = 8;
    engine->ball_y = 3;
    fk_right->jumping = 18;
    near->free_kicks = 12;
    EXPECT_EQ(engine->choose_set_piece_taker(1, 6, nullptr), near);
    // The keeper takes free kicks only in his own penalty area.
    keeper->free_kicks = 20;
    EXPECT_NE(engine->choose_set_piece_taker(1, 6, nullptr), keeper);
    engine->ball_x = 4;
    engine->ball_y = 10;
    EXPECT_EQ(engine->choose_set_piece_taker(1, 6, nullptr), keeper);
}

TEST_F(SetPieceTakerTest, OtherKindsAndExclusions) {
    MATCH_PLAYER* keeper = on(0, 0, 0, POS_GK, 4, 1);
    MATCH_PLAYER* back = on(0, 1, 1, POS_D | POS_L, 1, 2);
    MATCH_PLAYER* mid = on(0, 2, 2, POS_M | POS_C, 4, 5);
    engine->goalkeeper[0] = keeper;
    engine->ball_x = 4;
    engine->ball_y = 1;
    EXPECT_EQ(engine->choose_set_piece_taker(0, 4, nullptr), keeper);  // goal kick
    EXPECT_EQ(engine->choose_set_piece_taker(0, 2, nullptr), back);    // never the keeper
    engine->ball_y = 5;
    EXPECT_EQ(engine->choose_set_piece_taker(0, 8, nullptr), mid);     // kick-off: the nearest
    back->tackling = 20;
    EXPECT_EQ(engine->choose_set_piece_taker(0, 1, nullptr), back);    // 20 - 2 x 3.16 beats 10
    // Penalties: never a keeper while another player remains.
    keeper->penalties = 20;
    mid->penalties = 3;
    back->penalties = 2;
    uint8_t exclude[20] = {};
    EXPECT_EQ(engine->choose_set_piece_taker(0, 5, exclude), mid);
    exclude[2] = 1;
    EXPECT_EQ(engine->choose_set_piece_taker(0, 5, exclude), back);
    exclude[1] = 1;
    EXPECT_EQ(engine->choose_set_piece_taker(0, 5, exclude), keeper);
    exclude[0] = 1;
    EXPECT_EQ(engine->choose_set_piece_taker(0, 5, exclude), nullptr);
    // A kind outside 1-8 gives nobody.
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine->choose_set_piece_taker(0, 9, nullptr), nullptr);
    testing::internal::GetCapturedStderr();
}

TEST_F(SetPieceTakerTest, IncidentPickers) {
    on(0, 0, 0, POS_GK, 4, 0);
    // With only the keeper on the pitch the outfield pickers find nobody.
    EXPECT_EQ(engine->pick_scorer(0, 0), 255);
    EXPECT_EQ(engine->pick_offside_player(0), 255);
    EXPECT_EQ(engine->pick_tackler(0), 255);
    EXPECT_EQ(engine->pick_passer(0, 1), 255);
    EXPECT_EQ(engine->pick_card_player(0, 2), 0);  // keepers can be booked
    EXPECT_EQ(engine->pick_scorer(1, 1), 255);

    on(0, 1, 1, POS_D | POS_C, 4, 2);
    on(0, 2, 9, POS_F | POS_L, 4, 8);
    int tackler_back = 0, offside_forward = 0, passer_none = 0, scorer_keeper = 0, tackler_keeper = 0;
    const int runs = 1000;
    for (int k = 0; k < runs; ++k) {
        const uint8_t t = engine->pick_tackler(0);
        tackler_back += t == 1;
        tackler_keeper += t == 0;
        offside_forward += engine->pick_offside_player(0) == 2;
        passer_none += engine->pick_passer(0, 0) == 255;
        const uint8_t s = engine->pick_scorer(0, k % 2);
        scorer_keeper += s == 0 || s == 255;
    }
    EXPECT_EQ(tackler_keeper, 0);
    EXPECT_EQ(scorer_keeper, 0);
    EXPECT_GT(tackler_back, runs * 8 / 10);     // weight 1.2 against 0.15
    EXPECT_GT(offside_forward, runs * 8 / 10);  // weight 1.0 against 0.1
    EXPECT_GT(passer_none, runs / 8);           // one time in five
    EXPECT_LT(passer_none, runs * 3 / 10);
}

}  // namespace
