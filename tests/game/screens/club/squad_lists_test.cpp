#include "squad_world.h"

#include "match_stats.h"
#include "well_known.h"

#include <functional>

using namespace squad_test;

namespace {

class SquadListTest : public SquadWorld {};

// ---- Status codes ----

enum SIDE { CLUB, NATIONAL, NO_SIDE };

struct STATUS_CASE {
    const char* what;
    SIDE side;
    bool fixture;
    std::function<void(SquadWorld&, qx3_staff*, FACTS&, STAFF_CONTRACT&)> setup;
    int expected;
};

TEST_F(SquadListTest, StatusCodesFollowTheirOrderWithASideAndWithout) {
    using W = SquadWorld;
    const std::vector<STATUS_CASE> cases = {
        {"nothing to show", CLUB, true, [](W&, qx3_staff*, FACTS&, STAFF_CONTRACT&) {}, 25},
        {"injured and needing a work permit", CLUB, true,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.injury = 2, f.permit = true; }, 1},
        {"absent without leave before the permit", CLUB, true,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.awol = true, f.permit = true; }, 21},
        {"absence does not count for a national side", NATIONAL, true,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.awol = true; }, 25},
        {"cup eligibility code 1", CLUB, true, [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.eligibility = 1; }, 2},
        {"cup eligibility code 10", CLUB, true, [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.eligibility = 10; }, 2},
        {"eligibility code 11", CLUB, true, [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.eligibility = 11; }, 3},
        {"another eligibility code", CLUB, true, [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.eligibility = 4; }, 3},
        {"eligibility is read only with a fixture", CLUB, false,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.eligibility = 11; }, 25},
        {"international duty before suspension", CLUB, true,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.duty = true, f.suspended = true; }, 4},
        {"suspended before injured", CLUB, true,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.suspended = true, f.injury = 2; }, 5},
        {"injured before a foreign limit", CLUB, true,
         [](W& w, qx3_staff* s, FACTS& f, STAFF_CONTRACT&) {
             f.injury = 2;
             s->nation = &w.nations[1];
             facts.limits[0] = 3;
         }, 6},
        {"foreign player under a foreign limit", CLUB, true,
         [](W& w, qx3_staff* s, FACTS&, STAFF_CONTRACT&) {
             s->nation = &w.nations[1];
             facts.limits[2] = 3;
         }, 7},
        {"a foreign limit without a fixture", CLUB, false,
         [](W& w, qx3_staff* s, FACTS&, STAFF_CONTRACT&) {
             s->nation = &w.nations[1];
             facts.limits[0] = 3;
         }, 25},
        {"recovering", CLUB, true, [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.injury = 1; }, 8},
        {"non-EU player under a non-EU limit", CLUB, true,
         [](W& w, qx3_staff* s, FACTS&, STAFF_CONTRACT&) {
             s->nation = &w.nations[2];
             facts.limits[4] = 2;
         }, 9},
        {"an EU foreigner under a non-EU limit", CLUB, true,
         [](W& w, qx3_staff* s, FACTS&, STAFF_CONTRACT&) {
             s->nation = &w.nations[1];
             facts.limits[4] = 2;
         }, 25},
        {"tired and scouted", CLUB, true,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.condition = 64, f.scouted = true; }, 22},
        {"condition 65 is not tired", CLUB, true, [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.condition = 65; }, 25},
        {"scouted before a disciplinary record", CLUB, true,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.scouted = true, f.record = true; }, 23},
        {"disciplinary record", CLUB, true, [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.record = true; }, 10},
        {"disciplinary record needs a fixture", CLUB, false,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.record = true; }, 25},
        {"agreed transfer before an offer", CLUB, true,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.agreed = true, f.offer = true; }, 24},
        {"under offer", CLUB, true, [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.offer = true; }, 11},
        {"wanted", CLUB, true, [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.wanted = true; }, 12},
        {"interest is read only with a fixture", CLUB, false,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.wanted = true; }, 25},
        {"transfer request", CLUB, true,
         [](W&, qx3_staff*, FACTS&, STAFF_CONTRACT& c) { c.transfer_flags = CONTRACT_TRANSFER_REQUESTED; }, 13},
        {"transfer listed", CLUB, true,
         [](W&, qx3_staff*, FACTS&, STAFF_CONTRACT& c) { c.transfer_flags = CONTRACT_TRANSFER_LISTED; }, 14},
        {"listed for loan", CLUB, true,
         [](W&, qx3_staff*, FACTS&, STAFF_CONTRACT& c) { c.transfer_flags = CONTRACT_LOAN_LISTED; }, 15},
        {"rolling contract", CLUB, true,
         [](W&, qx3_staff*, FACTS&, STAFF_CONTRACT& c) { c.type_and_flags = CONTRACT_TYPE_ROLLING; }, 16},
        {"a national side shows nothing of the transfer family", NATIONAL, true,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT& c) {
             c.transfer_flags = CONTRACT_TRANSFER_LISTED;
             f.offer = true;
         }, 25},
        {"retiring at 31 with a side", CLUB, true,
         [](W&, qx3_staff* s, FACTS& f, STAFF_CONTRACT&) { f.retiring = true, s->year_of_birth = 31; }, 17},
        {"retiring at 30 with a side", CLUB, true,
         [](W&, qx3_staff* s, FACTS& f, STAFF_CONTRACT&) { f.retiring = true, s->year_of_birth = 30; }, 25},
        {"retiring at 30 without a side", NO_SIDE, false,
         [](W&, qx3_staff* s, FACTS& f, STAFF_CONTRACT&) { f.retiring = true, s->year_of_birth = 30; }, 17},
        {"no selling price", CLUB, true, [](W&, qx3_staff*, FACTS&, STAFF_CONTRACT& c) { c.refuses_new_contract = 1; }, 18},
        {"unhappy", CLUB, true, [](W&, qx3_staff*, FACTS&, STAFF_CONTRACT& c) { c.unhappiness_reasons = 0x800; }, 19},
        {"fixed term without a squad status", CLUB, true, [](W&, qx3_staff*, FACTS&, STAFF_CONTRACT& c) { c.status = 0; }, 20},
        {"without a side: agreed first", NO_SIDE, false,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.agreed = true, f.offer = true, f.injury = 2; }, 24},
        {"without a side: interest counts", NO_SIDE, false,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.wanted = true, f.scouted = true; }, 12},
        {"without a side: scouted before a request", NO_SIDE, false,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT& c) {
             f.scouted = true;
             c.transfer_flags = CONTRACT_TRANSFER_REQUESTED;
         }, 23},
        {"without a side: rolling before injury", NO_SIDE, false,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT& c) {
             f.injury = 2;
             c.type_and_flags = CONTRACT_TYPE_ROLLING;
         }, 16},
        {"without a side: contract states before injury", NO_SIDE, false,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT& c) {
             f.injury = 2;
             c.unhappiness_reasons = 1;
         }, 19},
        {"without a side: injured", NO_SIDE, false, [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.injury = 2; }, 6},
        {"without a side: recovering", NO_SIDE, false, [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.injury = 1; }, 8},
        {"without a side: tiredness and permits are not read", NO_SIDE, false,
         [](W&, qx3_staff*, FACTS& f, STAFF_CONTRACT&) { f.condition = 20, f.permit = true, f.duty = true; }, 25},
    };
    for (const STATUS_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        used = 0;
        for (qx3_club& k : clubs) std::memset(k.squad, 0, sizeof k.squad);
        facts = WORLD_FACTS{};
        contracts.club.clear();
        qx3_club& side = c.side == NATIONAL ? senior(0) : rovers();
        qx3_staff* p = add(side, "Alan", "Brook");
        if (c.side == NATIONAL) {
            // A club player called up: his club contract is with Athletic.
            p->club_contracted = &athletic();
            STAFF_CONTRACT k;
            k.staff_id = p->id;
            k.club_id = athletic().id;
            k.type_and_flags = CONTRACT_TYPE_FIXED;
            k.status = 0x10;
            contracts.club[p] = k;
        }
        STAFF_CONTRACT& contract = contracts.club[p];
        c.setup(*this, p, facts[p], contract);
        FIXTURE f;
        f.comp = &comps[0];
        EXPECT_EQ(get_player_status_code(p, c.side == NO_SIDE ? nullptr : &side, c.fixture ? &f : nullptr), c.expected);
    }
}

TEST_F(SquadListTest, StatusOfAGeneratedPlayerSkipsTheRealPlayerTests) {
    FACTS& f = facts[&fillers[0]];
    f.scouted = true;
    f.agreed = true;
    f.retiring = true;
    fillers[0].year_of_birth = 35;
    fillers[0].nation = &nations[2];
    facts.limits[0] = 2;
    FIXTURE fixture;
    EXPECT_EQ(get_player_status_code(&fillers[0], &rovers(), &fixture), 25);
    EXPECT_EQ(get_player_status_code(&fillers[0], nullptr, nullptr), 25);
    f.injury = 1;
    EXPECT_EQ(get_player_status_code(&fillers[0], nullptr, nullptr), 8);
}

TEST_F(SquadListTest, InternationalDutyLeavesItsTextAndNoPlayerIsAnError) {
    qx3_staff* p = add(rovers(), "Alan", "Brook");
    facts[p].duty = true;
    EXPECT_EQ(get_player_status_code(p, &rovers(), nullptr), 4);
    EXPECT_STREQ(squad_status_text(), "Eng");
    facts[p].duty = false;
    EXPECT_EQ(get_player_status_code(p, &rovers(), nullptr), 25);
    EXPECT_STREQ(squad_status_text(), "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(get_player_status_code(nullptr, &rovers(), nullptr), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error"), std::string::npos);
}

// ---- Filters ----

TEST_F(SquadListTest, PositionAndSideFamilies) {
    qx3_staff* keeper = add(rovers(), "Gary", "Keeper");
    set_role(keeper, 0, 2);
    qx3_staff* sweeper = add(rovers(), "Sam", "Sweeper");
    set_role(sweeper, 1, 2);
    qx3_staff* left_back = add(rovers(), "Len", "Back");
    set_role(left_back, 2, 1);
    qx3_staff* winger = add(rovers(), "Ray", "Wing");
    set_role(winger, 4, 0);
    qx3_staff* striker = add(rovers(), "Stan", "Striker");
    set_role(striker, 6, 1);
    qx3_staff* holder = add(rovers(), "Dom", "Holder");
    set_role(holder, 3, 2);
    const uint32_t rest = SQUAD_FILTER_EVERY_REAL_PLAYER & ~0x1FFu;
    const struct {
        uint32_t positions;
        const char* expected;
    } cases[] = {
        {0x1 | 0x20, "Dom Holder, Gary Keeper, Len Back, Ray Wing, Sam Sweeper, Stan Striker"},
        {0x2 | 0x20, "Gary Keeper"},
        {0x4 | 0x20, "Len Back, Sam Sweeper"},
        {0x8 | 0x20, "Dom Holder, Ray Wing"},
        {0x10 | 0x20, "Stan Striker"},
        {0x1 | 0x40, "Len Back, Stan Striker"},
        {0x1 | 0x80, "Dom Holder, Gary Keeper, Sam Sweeper"},
        {0x1 | 0x100, "Ray Wing"},
        {0x4 | 0x40, "Len Back"},
        {0x10 | 0x80, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.positions);
        EXPECT_EQ(list_names(rovers(), SQUAD_SORT_NAME, rest | c.positions), c.expected);
    }
}

TEST_F(SquadListTest, GeneratedPlayersContractsRegistrationAndEuropeanSquad) {
    qx3_staff* young = add(rovers(), "Yan", "Young", 0, 19);
    qx3_staff* registered = add(rovers(), "Reg", "Istered", 0, 24);
    registered->registration_state = 2;
    qx3_staff* unregistered = add(rovers(), "Una", "Listed", 0, 27);
    qx3_staff* state8 = add(rovers(), "Ei", "Ght", 0, 22);
    state8->registration_state = 8;
    qx3_staff* trialist = add(rovers(), "Tri", "Alist");
    contracts.club[trialist].type_and_flags = CONTRACT_TYPE_TRIAL;
    qx3_staff* elsewhere = add(rovers(), "Oth", "Er");
    elsewhere->club_contracted = &athletic();
    contracts.club[elsewhere].club_id = athletic().id;
    place(rovers(), &fillers[0]);
    std::snprintf(first_names[used].name, sizeof first_names[used].name, "Fil");
    std::snprintf(second_names[used].name, sizeof second_names[used].name, "Ler");
    fillers[0].first_name = &first_names[used];
    fillers[0].second_name = &second_names[used];
    (void)young;
    (void)unregistered;

    EXPECT_EQ(list_names(rovers(), SQUAD_SORT_NAME, SQUAD_FILTER_CLUB_SCREEN),
              "Ei Ght, Fil Ler, Oth Er, Reg Istered, Tri Alist, Una Listed, Yan Young");
    EXPECT_EQ(list_names(rovers(), SQUAD_SORT_NAME, SQUAD_FILTER_EVERY_REAL_PLAYER),
              "Ei Ght, Oth Er, Reg Istered, Tri Alist, Una Listed, Yan Young");
    // Contracted only, without trials; state 8 hidden.
    EXPECT_EQ(list_names(rovers(), SQUAD_SORT_NAME, SQUAD_FILTER_EUROPEAN_SCREEN),
              "Reg Istered, Una Listed, Yan Young");
    // The European squad: without an entry nobody is hidden; with one, the
    // unregistered players of 20 and over are.
    const uint32_t european = (SQUAD_FILTER_EVERY_REAL_PLAYER & ~SQUAD_FILTER_ALL_REGISTRATION) | 0x8000;
    EXPECT_EQ(list_names(rovers(), SQUAD_SORT_NAME, european),
              "Ei Ght, Oth Er, Reg Istered, Tri Alist, Una Listed, Yan Young");
    rovers().continental_qualification = 3;
    EXPECT_EQ(list_names(rovers(), SQUAD_SORT_NAME, european), "Reg Istered, Yan Young");
}

TEST_F(SquadListTest, AGeneratedReserveOfAClubNobodyRunsIsLeftOut) {
    add(rovers(), "Alan", "Brook");
    place(rovers(), &fillers[0]);
    fillers[0].playing_squad = 2;
    LLIST list;
    ASSERT_EQ(build_squad_list(&rovers(), 0, 0, 1, 6, 1, 1, SQUAD_FILTER_CLUB_SCREEN, &list, nullptr, nullptr, 0,
                               nullptr, 0),
              1);
    EXPECT_EQ(entries(list), std::vector<qx3_staff*>{&staff[0]});
    EXPECT_EQ(facts.fillers_prepared, 1);
}

TEST_F(SquadListTest, AvailabilityForTheFixture) {
    qx3_staff* fit = add(rovers(), "Fit", "Man");
    qx3_staff* hurt = add(rovers(), "Hurt", "Man");
    qx3_staff* banned = add(rovers(), "Banned", "Man");
    qx3_staff* away = add(rovers(), "Away", "Man");
    facts[hurt].injury = 2;
    facts[banned].suspended = true;
    facts[away].duty = true;
    (void)fit;
    FIXTURE f;
    f.comp = &comps[0];
    const uint32_t base = SQUAD_FILTER_EVERY_REAL_PLAYER & ~SQUAD_FILTER_ALL_AVAILABILITY;
    EXPECT_EQ(list_names(rovers(), SQUAD_SORT_NAME, base | SQUAD_FILTER_AVAILABLE, &f), "Fit Man");
    EXPECT_EQ(list_names(rovers(), SQUAD_SORT_NAME, base | SQUAD_FILTER_UNAVAILABLE, &f),
              "Away Man, Banned Man, Hurt Man");
    // Without a fixture everybody is available.
    EXPECT_EQ(list_names(rovers(), SQUAD_SORT_NAME, base | SQUAD_FILTER_UNAVAILABLE), "");
}

TEST_F(SquadListTest, ANationalSideHidesItsOtherSquadUnlessSelected) {
    qx3_staff* main = add(senior(0), "Main", "Man");
    main->playing_squad = 4;
    qx3_staff* under21 = add(senior(0), "Young", "Man");
    under21->playing_squad = 8;
    qx3_staff* picked = add(senior(0), "Picked", "Man");
    picked->playing_squad = 8;
    MATCH_STATS_RECORD match;
    match.set_i32(0, senior(0).id);
    match.set_i32(MATCH_STATS_RECORD::player_at(0, 0), picked->id);
    const uint32_t base = SQUAD_FILTER_EVERY_REAL_PLAYER & ~SQUAD_FILTER_ALL_TEAMS;
    EXPECT_EQ(list_names(senior(0), SQUAD_SORT_NAME, base, nullptr, 0, &match), "Main Man, Picked Man");
    EXPECT_EQ(list_names(senior(0), SQUAD_SORT_NAME, base, nullptr, 1, nullptr), "Picked Man, Young Man");
    EXPECT_EQ(list_names(senior(0), SQUAD_SORT_NAME, SQUAD_FILTER_EVERY_REAL_PLAYER, nullptr, 0, nullptr),
              "Main Man, Picked Man, Young Man");
}

TEST_F(SquadListTest, ANationalSideRemovesEveryForeignPlayerWhileAllAreListed) {
    qx3_staff* a = add(senior(0), "Ann", "Home");
    qx3_staff* f1 = add(senior(0), "Bob", "Abroad", 1);
    qx3_staff* f2 = add(senior(0), "Cid", "Abroad", 2);
    qx3_staff* b = add(senior(0), "Dan", "Home");
    LLIST list;
    ASSERT_EQ(build_squad_list(&senior(0), 0, 0, 1, 6, 1, 1, SQUAD_FILTER_EVERY_REAL_PLAYER, &list, nullptr, nullptr,
                               0, nullptr, 0),
              1);
    // Both neighbouring foreigners are judged and listed, and both leave.
    EXPECT_EQ(entries(list), (std::vector<qx3_staff*>{a, f1, f2, b}));
    std::vector<qx3_staff*> left;
    for (qx3_staff* s : senior(0).squad)
        if (s) left.push_back(s);
    EXPECT_EQ(left, (std::vector<qx3_staff*>{a, b}));
    EXPECT_EQ(f1->nation_contracted, nullptr);
    EXPECT_EQ(f2->nation_contracted, nullptr);
    // A second build leaves the list of the side's own players alone.
    ASSERT_EQ(build_squad_list(&senior(0), 0, 0, 1, 6, 1, 1, SQUAD_FILTER_EVERY_REAL_PLAYER, &list, nullptr, nullptr,
                               0, nullptr, 0),
              1);
    EXPECT_EQ(entries(list), (std::vector<qx3_staff*>{a, b}));
}

TEST_F(SquadListTest, EmptySquadAndMissingArguments) {
    LLIST list;
    qx3_staff* dummy = &staff[5];
    list.add_copy(&dummy, sizeof dummy);
    EXPECT_EQ(build_squad_list(&rovers(), 0, SQUAD_SORT_NAME, 1, 6, 1, 1, SQUAD_FILTER_EVERY_REAL_PLAYER, &list,
                               nullptr, nullptr, 0, nullptr, 0),
              1);
    EXPECT_EQ(list.count, 0);
    add(rovers(), "Alan", "Brook");
    EXPECT_EQ(list_names(rovers(), SQUAD_SORT_NAME, (SQUAD_FILTER_EVERY_REAL_PLAYER & ~0x1u) | 0x2), "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(build_squad_list(nullptr, 0, 0, 1, 6, 1, 1, 0, &list, nullptr, nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(build_squad_list(&rovers(), 0, 0, 1, 6, 1, 1, 0, nullptr, nullptr, nullptr, 0, nullptr, 0), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error"), std::string::npos);
}

// ---- Sort keys ----

TEST_F(SquadListTest, EverySortKeyOrdersTheSquad) {
    // Four players whose every figure differs; Cole and Dunn tie on some.
    qx3_staff* a = add(rovers(), "Al", "Ames", 2, 30);
    qx3_staff* b = add(rovers(), "Bo", "Bell", 1, 22);
    qx3_staff* c = add(rovers(), "Cy", "Cole", 0, 26);
    qx3_staff* d = add(rovers(), "Di", "Dunn", 0, 26);
    set_role(a, 6, 2);
    set_role(b, 0, 2);
    set_role(c, 2, 1);
    set_role(d, 4, 0);
    a->int_apps = 3, b->int_apps = 40, c->int_apps = 12, d->int_apps = 12;
    a->int_goals = 9, b->int_goals = 0, c->int_goals = 1, d->int_goals = 2;
    a->estimated_value = 500, b->estimated_value = 900, c->estimated_value = 100, d->estimated_value = 700;
    a->registration_state = 0, b->registration_state = 4, c->registration_state = 2, d->registration_state = 1;
    a->player->morale = 5, b->player->morale = 20, c->player->morale = 12, d->player->morale = 12;
    contracts.club[a].wage = 300, contracts.club[b].wage = 100, contracts.club[c].wage = 900, contracts.club[d].wage = 50;
    contracts.club[a].end = current_date.add_days(200);
    contracts.club[b].type_and_flags = CONTRACT_TYPE_ROLLING;
    contracts.club[c].end = current_date.add_days(30);
    contracts.club[d].type_and_flags = CONTRACT_TYPE_EXPIRED;
    contracts.club[a].release_clauses[1] = 1;
    contracts.club[d].release_clauses[3] = 2;
    contracts.club[b].status = 0x40, contracts.club[c].status = 0x20;
    contracts.club[a].squad_number = -9;
    contracts.club[d].squad_number = 3;
    facts[a].form = 40, facts[b].form = 20, facts[c].form = 35, facts[d].form = 35;
    facts[a].injury = 1, facts[b].condition = 70, facts[c].condition = 95, facts[d].condition = 95;
    facts[a].jadedness = 300, facts[b].jadedness = -20, facts[c].jadedness = 50, facts[d].jadedness = 10;
    facts[c].agreed = true, facts[b].offer = true, facts[d].awol = true;
    for (qx3_staff* s : {a, b, c, d}) {
        facts[s].stat[1] = 10;
    }
    facts[a].stat[1] = 12.4, facts[b].stat[1] = 12.9, facts[c].stat[1] = 30;
    facts[a].stat[2] = 7, facts[b].stat[2] = 0, facts[c].stat[2] = 1, facts[d].stat[2] = 3;
    facts[a].stat[3] = 0, facts[b].stat[3] = 20, facts[c].stat[3] = 0, facts[d].stat[3] = 0;
    facts[a].stat[5] = 2, facts[b].stat[5] = 1, facts[c].stat[5] = 9, facts[d].stat[5] = 4;
    facts[a].stat[17] = 7.1, facts[b].stat[17] = 7.15, facts[c].stat[17] = 6.0, facts[d].stat[17] = 6.9;
    const uint32_t filter = SQUAD_FILTER_EVERY_REAL_PLAYER;
    const struct {
        uint32_t key;
        const char* expected;
    } cases[] = {
        {0, "Al Ames, Bo Bell, Cy Cole, Di Dunn"},
        {SQUAD_SORT_NAME, "Al Ames, Bo Bell, Cy Cole, Di Dunn"},
        {SQUAD_SORT_NAME | SQUAD_SORT_REVERSE, "Di Dunn, Cy Cole, Bo Bell, Al Ames"},
        {SQUAD_SORT_STATUS, "Al Ames, Bo Bell, Di Dunn, Cy Cole"},  // 8 recovering, 11 offer, 21 absent, 24 agreed
        {SQUAD_SORT_SQUAD_NUMBER, "Di Dunn, Al Ames, Bo Bell, Cy Cole"},
        {SQUAD_SORT_REGISTRATION, "Di Dunn, Cy Cole, Bo Bell, Al Ames"},
        {SQUAD_SORT_FORM, "Al Ames, Cy Cole, Di Dunn, Bo Bell"},
        {SQUAD_SORT_MORALE, "Bo Bell, Cy Cole, Di Dunn, Al Ames"},
        {SQUAD_SORT_CONDITION, "Cy Cole, Di Dunn, Bo Bell, Al Ames"},
        {SQUAD_SORT_JADEDNESS, "Bo Bell, Di Dunn, Cy Cole, Al Ames"},
        {SQUAD_SORT_STATS_COLUMN, "Al Ames, Di Dunn, Cy Cole, Bo Bell"},  // statistic 2 of the call
        {SQUAD_SORT_NATIONALITY, "Al Ames, Cy Cole, Di Dunn, Bo Bell"},  // BRA, ENG, ENG, FRA
        {SQUAD_SORT_CLUB_OR_NATIONALITY, "Al Ames, Cy Cole, Di Dunn, Bo Bell"},
        {SQUAD_SORT_AGE, "Al Ames, Cy Cole, Di Dunn, Bo Bell"},
        {SQUAD_SORT_CAPS, "Bo Bell, Cy Cole, Di Dunn, Al Ames"},
        {SQUAD_SORT_INT_GOALS, "Al Ames, Di Dunn, Cy Cole, Bo Bell"},
        {SQUAD_SORT_WAGE, "Cy Cole, Al Ames, Bo Bell, Di Dunn"},
        {SQUAD_SORT_EXPIRY, "Di Dunn, Bo Bell, Cy Cole, Al Ames"},
        {SQUAD_SORT_VALUE, "Bo Bell, Di Dunn, Al Ames, Cy Cole"},
        {SQUAD_SORT_APPEARANCES, "Cy Cole, Al Ames, Bo Bell, Di Dunn"},  // 12.4 and 12.9 tie, 10 is apart
        {SQUAD_SORT_GOALS, "Al Ames, Di Dunn, Cy Cole, Bo Bell"},
        {SQUAD_SORT_CONCEDED, "Bo Bell, Al Ames, Cy Cole, Di Dunn"},
        {SQUAD_SORT_ASSISTS, "Cy Cole, Di Dunn, Al Ames, Bo Bell"},
        {SQUAD_SORT_AVERAGE_RATING, "Bo Bell, Al Ames, Di Dunn, Cy Cole"},
        {SQUAD_SORT_RELEASES, "Di Dunn, Al Ames, Bo Bell, Cy Cole"},
        // Nobody runs the club: squad status does not order, names do.
        {SQUAD_SORT_SQUAD_STATUS, "Al Ames, Bo Bell, Cy Cole, Di Dunn"},
        // The first key in the test order wins over a later one.
        {SQUAD_SORT_VALUE | SQUAD_SORT_AGE, "Al Ames, Cy Cole, Di Dunn, Bo Bell"},
        {SQUAD_SORT_NAME | SQUAD_SORT_VALUE, "Al Ames, Bo Bell, Cy Cole, Di Dunn"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(list_names(rovers(), k.key, filter), k.expected);
    }
}

TEST_F(SquadListTest, PositionAttributeSelectionAndNameSortCount) {
    qx3_staff* a = add(rovers(), "Al", "Ames");
    qx3_staff* b = add(rovers(), "Bo", "Bell");
    qx3_staff* c = add(rovers(), "Cy", "Cole");
    set_role(a, 2, 2);
    set_role(b, 0, 2);
    set_role(c, 2, 2);
    a->estimated_value = 100, b->estimated_value = 300, c->estimated_value = 200;
    // Position: equal positions stand together in name order.
    const std::string by_position = list_names(rovers(), SQUAD_SORT_POSITION, SQUAD_FILTER_EVERY_REAL_PLAYER);
    EXPECT_NE(by_position.find("Al Ames, Cy Cole"), std::string::npos) << by_position;
    // The two most valuable in name order, then the rest by value.
    LLIST list;
    ASSERT_EQ(build_squad_list_by_value(&rovers(), &list, 2), 1);
    EXPECT_EQ(entries(list), (std::vector<qx3_staff*>{b, c, a}));
    ASSERT_EQ(build_squad_list_by_value(&rovers(), &list, 28), 1);
    EXPECT_EQ(entries(list), (std::vector<qx3_staff*>{a, b, c}));
    // Selection from a stored match: the slot order, the others after.
    MATCH_STATS_RECORD match;
    match.set_i32(0, athletic().id);  // the first club is the other side
    match.set_i32(MATCH_STATS_RECORD::player_at(1, 0), c->id);
    match.set_i32(MATCH_STATS_RECORD::player_at(1, 1), b->id);
    EXPECT_EQ(list_names(rovers(), SQUAD_SORT_SELECTION, SQUAD_FILTER_EVERY_REAL_PLAYER, nullptr, 0, &match),
              "Cy Cole, Bo Bell, Al Ames");
    // The manager's own order: the players in it first, nobody sorted by name.
    facts.manager_order[b] = 0;
    facts.manager_order[a] = 1;
    EXPECT_EQ(list_names(rovers(), SQUAD_SORT_SELECTION, SQUAD_FILTER_EVERY_REAL_PLAYER, nullptr, 0, nullptr, 0, 1),
              "Bo Bell, Al Ames, Cy Cole");
    // Reverse after a name re-sort, missing players included.
    EXPECT_EQ(list_names(rovers(), SQUAD_SORT_VALUE | SQUAD_SORT_REVERSE, SQUAD_FILTER_EVERY_REAL_PLAYER, nullptr, 0,
                         nullptr, 2),
              "Al Ames, Cy Cole, Bo Bell");
}

TEST_F(SquadListTest, FormPutsGeneratedPlayersLast) {
    add(rovers(), "Al", "Ames");
    place(rovers(), &fillers[0]);
    fillers[0].first_name = &first_names[0];
    fillers[0].second_name = &second_names[0];
    facts[&fillers[0]].form = 50;
    facts[&staff[0]].form = 10;
    LLIST list;
    ASSERT_EQ(build_squad_list(&rovers(), 0, SQUAD_SORT_FORM, 1, 6, 1, 1, SQUAD_FILTER_CLUB_SCREEN, &list, nullptr,
                               nullptr, 0, nullptr, 0),
              1);
    EXPECT_EQ(entries(list), (std::vector<qx3_staff*>{&staff[0], &fillers[0]}));
    ASSERT_EQ(build_squad_list(&rovers(), 0, SQUAD_SORT_FORM | SQUAD_SORT_REVERSE, 1, 6, 1, 1,
                               SQUAD_FILTER_CLUB_SCREEN, &list, nullptr, nullptr, 0, nullptr, 0),
              1);
    EXPECT_EQ(entries(list), (std::vector<qx3_staff*>{&fillers[0], &staff[0]}));
}

// ---- Comparators ----

TEST_F(SquadListTest, ComparatorsOfTheClubScreens) {
    qx3_staff* coach = add(rovers(), "Cy", "Coach");
    qx3_staff* boss = add(rovers(), "Al", "Boss");
    qx3_staff* player_manager = add(rovers(), "Bo", "Playman");
    coach->club_job = 8, boss->club_job = 5, player_manager->club_job = 12;
    std::vector<qx3_staff*> list = {coach, player_manager, nullptr, boss};
    std::qsort(list.data(), list.size(), sizeof(qx3_staff*), compare_staff_by_club_job);
    EXPECT_EQ(list, (std::vector<qx3_staff*>{boss, player_manager, coach, nullptr}));
    coach->nation_job = 1, boss->nation_job = 12, player_manager->nation_job = 5;
    std::qsort(list.data(), list.size(), sizeof(qx3_staff*), compare_staff_by_nation_job);
    EXPECT_EQ(list, (std::vector<qx3_staff*>{coach, boss, player_manager, nullptr}));

    // The Physical group in the order of the short names.
    uint8_t physical[] = {1, 3, 5, 15, 17, 21, 26, 27, 30, 0};
    std::qsort(physical, sizeof physical, 1, compare_attributes_by_short_name);
    char names[10][100];
    for (int k = 0; k < 9; ++k) {
        ASSERT_GE(physical[k], 1);
        get_player_attribute_name(physical[k], names[k], 100, 1);
    }
    for (int k = 0; k + 1 < 9; ++k) EXPECT_LE(compare_text(names[k], names[k + 1], 1, 0), 0) << names[k];
    EXPECT_EQ(physical[9], 0);

    DATE dates[3] = {DATE::from_day_month_year(5, 3, 2001), DATE::from_day_month_year(1, 1, 1999),
                     DATE::from_day_month_year(5, 3, 2000)};
    std::qsort(dates, 3, sizeof(DATE), compare_dates);
    EXPECT_EQ(dates[0].year, 1999);
    EXPECT_EQ(dates[2].year, 2001);
}

// ---- Squad summary ----

TEST_F(SquadListTest, SummaryFirstPlayerWinsTiesLoansAreNeverWorstPaid) {
    SQUAD_SUMMARY s;
    s.average_selected_wage = 77;
    compute_squad_summary(&rovers(), &s);
    EXPECT_EQ(s.players, 0);
    EXPECT_EQ(s.oldest, nullptr);
    EXPECT_EQ(s.best_paid, nullptr);
    EXPECT_EQ(s.most_valuable, nullptr);
    EXPECT_EQ(s.average_selected_wage, 77);

    qx3_staff* a = add(rovers(), "Al", "Ames", 0, 30);
    qx3_staff* b = add(rovers(), "Bo", "Bell", 1, 30);
    qx3_staff* c = add(rovers(), "Cy", "Cole", 2, 20);
    qx3_staff* loan = add(rovers(), "Lo", "Ann", 0, 22);
    place(rovers(), &fillers[0]);
    a->date_of_birth = {10, 1970, 0}, b->date_of_birth = {10, 1970, 0}, c->date_of_birth = {200, 1980, 1};
    loan->date_of_birth = {5, 1978, 0};
    contracts.club[a].wage = 500, contracts.club[b].wage = 500, contracts.club[c].wage = 200;
    contracts.club[loan].wage = 100;
    contracts.club[loan].type_and_flags = CONTRACT_TYPE_LOAN;
    a->int_apps = 4, b->int_apps = 4, c->int_apps = 0, loan->int_apps = 0;
    a->estimated_value = 9, b->estimated_value = 9;
    facts[c].injury = 2;
    b->nation_contracted = &senior(1);
    b->playing_squad = 4;
    c->nation_contracted = &second(2);
    compute_squad_summary(&rovers(), &s);
    EXPECT_EQ(s.players, 4);
    EXPECT_EQ(s.injured, 1);
    EXPECT_EQ(s.oldest, a);
    EXPECT_EQ(s.youngest, c);
    EXPECT_EQ(s.best_paid, a);
    EXPECT_EQ(s.highest_wage, 500);
    EXPECT_EQ(s.worst_paid, c);
    EXPECT_EQ(s.lowest_wage, 200);
    EXPECT_EQ(s.total_wages, 1300);
    EXPECT_EQ(s.average_wage, 325);
    EXPECT_FLOAT_EQ(s.average_age, 25.5f);
    EXPECT_EQ(s.total_caps, 8);
    EXPECT_EQ(s.most_capped, a);
    EXPECT_EQ(s.least_capped, c);
    EXPECT_EQ(s.most_valuable, a);
    EXPECT_EQ(s.internationals, 1);
    EXPECT_EQ(s.second_side_players, 1);
    EXPECT_EQ(s.foreigners, 2);
    EXPECT_EQ(s.non_eu_players, 1);
    EXPECT_EQ(s.natives, 2);
    // Nobody selected: the averages of the selection are left alone.
    EXPECT_EQ(s.average_selected_wage, 77);
    EXPECT_FLOAT_EQ(s.average_selected_age, 0);
}

TEST_F(SquadListTest, SummaryOfAClubOutsideTheEuCountsNativesAsNonEu) {
    rovers().nation = &nations[2];
    add(rovers(), "Al", "Ames", 2);
    add(rovers(), "Bo", "Bell", 1);
    SQUAD_SUMMARY s;
    compute_squad_summary(&rovers(), &s);
    EXPECT_EQ(s.natives, 1);
    EXPECT_EQ(s.non_eu_players, 1);
    EXPECT_EQ(s.foreigners, 1);
}

TEST_F(SquadListTest, SummaryOfABTeamReadsItsSeniorClubsContracts) {
    // Rovers and Athletic as a B-team pair of a nation that keeps B teams.
    const int32_t kept[3] = {well_known::SPAIN, well_known::ATLETICO_DE_MADRID, well_known::ATLETICO_DE_MADRID_B};
    well_known::SPAIN = 0;
    well_known::ATLETICO_DE_MADRID = rovers().id;
    well_known::ATLETICO_DE_MADRID_B = athletic().id;
    rovers().is_b_team = athletic().is_b_team = 1;
    qx3_staff* senior_player = add(rovers(), "Se", "Nior");
    contracts.club[senior_player].wage = 5000;
    qx3_staff* young = add(athletic(), "Yo", "Ung", 0, 19);
    contracts.club[young].club_id = rovers().id;
    contracts.club[young].wage = 700;
    qx3_staff* loaned = add(athletic(), "Lo", "Aned", 0, 20);
    contracts.club[loaned].club_id = rovers().id;
    contracts.club[loaned].wage = 300;
    contracts.club[loaned].type_and_flags = CONTRACT_TYPE_LOAN;
    SQUAD_SUMMARY s;
    compute_squad_summary(&athletic(), &s);
    well_known::SPAIN = kept[0];
    well_known::ATLETICO_DE_MADRID = kept[1];
    well_known::ATLETICO_DE_MADRID_B = kept[2];
    EXPECT_EQ(s.players, 2);
    EXPECT_EQ(s.total_wages, 1000);
    EXPECT_EQ(s.best_paid, young);
    EXPECT_EQ(s.worst_paid, young);  // the loan is never the worst paid
    EXPECT_EQ(s.average_wage, 500);
}

// ---- Availability ----

TEST_F(SquadListTest, AvailabilityRules) {
    qx3_staff* p = add(rovers(), "Al", "Ames");
    FIXTURE f;
    const DATE today = current_date;
    EXPECT_EQ(is_player_available_for_fixture(p, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(is_player_available_for_fixture(p, &f, nullptr, &today), 0);
    EXPECT_EQ(is_player_available_for_fixture(p, &f, &rovers(), nullptr), 0);
    EXPECT_EQ(is_player_available_for_fixture(p, &f, &rovers(), &today), 1);
    // A loan elsewhere while his club contract is with this club.
    STAFF_CONTRACT loan;
    loan.club_id = athletic().id;
    contracts.national[p] = loan;
    EXPECT_EQ(is_player_available_for_fixture(p, &f, &rovers(), &today), 0);
    EXPECT_EQ(is_player_available_for_fixture(p, &f, &athletic(), &today), 1);
    contracts.national.clear();
    facts[p].permit = true;
    EXPECT_EQ(is_player_available_for_fixture(p, &f, &rovers(), &today), 0);
    facts[p] = FACTS{};
    facts[p].eligibility = 11;
    EXPECT_EQ(is_player_available_for_fixture(p, &f, &rovers(), &today), 0);
}

}  // namespace
