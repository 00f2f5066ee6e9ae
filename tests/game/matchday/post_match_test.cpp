// The post-match updates: reputations and morale written back, the staff's
// share of the manager's change, the first-team and finals-star stories,
// homesickness, and the player notes by kind.
#include "Database_attributes.h"
#include "comp.h"
#include "comp_stats.h"
#include "contract_manager.h"
#include "fixture.h"
#include "match_day.h"
#include "match_scenario.h"
#include "match_services.h"
#include "match_stats.h"
#include "player_stats.h"
#include "post_match.h"
#include "small_match_world.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace LS = match_stats_layout::side;
namespace LP = match_stats_layout::player;

class TEST_COMP : public COMP {
public:
    bool is_club_in_comp(const qx3_club*) override { return false; }
    bool update_club_standing(qx3_club*) override { return false; }
};

class FAKE_CONTRACTS : public CONTRACT_MANAGER {
public:
    std::map<const qx3_staff*, STAFF_CONTRACT> contracts;
    STAFF_CONTRACT* get_club_contract(const qx3_staff* s) const override { return find(s); }
    STAFF_CONTRACT* get_contract_with_club(const qx3_staff* s, const qx3_club*) const override { return find(s); }

private:
    STAFF_CONTRACT* find(const qx3_staff* s) const {
        auto it = contracts.find(s);
        return it == contracts.end() ? nullptr : const_cast<STAFF_CONTRACT*>(&it->second);
    }
};

struct STORY {
    int32_t staff;
    int kind;
};
std::vector<STORY>* stories = nullptr;
std::vector<std::string>* log_lines = nullptr;

class PostMatchTest : public ::testing::Test {
protected:
    SMALL_MATCH_WORLD world;
    FIXTURE fixture;
    MATCH_STATS_RECORD record;
    FAKE_CONTRACTS contracts;
    CONTRACT_MANAGER* saved_contracts = nullptr;
    std::vector<COMP*> saved_table;
    TEST_COMP comp;
    std::unique_ptr<COMP_STATS> stats;
    std::vector<STORY> story_log;
    std::vector<std::string> lines;
    SCRIPTED_DRAWS draws;
    int32_t saved_world_cup = -1;

    void SetUp() override {
        saved_contracts = contract_manager;
        contract_manager = &contracts;
        saved_table = comp_table;
        comp_table.assign(SMALL_MATCH_WORLD::COMPS, nullptr);
        comp.record = &world.comps[2];
        stats = std::make_unique<COMP_STATS>(&comp);
        comp.stats = stats.get();
        comp_table[2] = &comp;
        saved_world_cup = well_known::FIFA_WORLD_CUP;
        stories = &story_log;
        log_lines = &lines;
        post_match_services = post_match_services_defaults;
        post_match_services.create_player_story = [](qx3_staff* p, qx3_club*, int kind, const FIXTURE*) {
            stories->push_back({p->id, kind});
        };
        post_match_services.create_player_comment_story = [](qx3_staff* p, qx3_club*, int kind, const FIXTURE*) {
            stories->push_back({p->id, 1000 + kind});
        };
        match_neighbours = match_neighbours_defaults;
        fixture.comp_id = 2;
        fixture.comp = &world.comps[2];
        fixture.home_id = 0;
        fixture.away_id = 1;
        fixture.home = world.club(0);
        fixture.away = world.club(1);
        for (int side = 0; side < 2; ++side) {
            record.set_i32(MATCH_STATS_RECORD::side_at(side) + LS::manager, -1);
            for (int i = 0; i < 20; ++i) record.set_i32(MATCH_STATS_RECORD::player_at(side, i) + LP::staff, -1);
            record.set_i16(MATCH_STATS_RECORD::side_at(side) + LS::club_reputation,
                           world.club(side)->reputation);
        }
    }
    void TearDown() override {
        contract_manager = saved_contracts;
        comp_table = saved_table;
        comp.stats = nullptr;
        well_known::FIFA_WORLD_CUP = saved_world_cup;
        post_match_services = post_match_services_defaults;
        match_neighbours = match_neighbours_defaults;
        random_hook = nullptr;
        scripted_draws() = nullptr;
        delete match_day_player_notes;
        match_day_player_notes = nullptr;
    }
    void script(std::initializer_list<int32_t> values) {
        draws.values.assign(values.begin(), values.end());
        draws.asked.clear();
        scripted_draws() = &draws;
        random_hook = scripted_draw;
    }
    // A player entry of the record: staff, rating, morale, new reputations.
    size_t entry(int side, int index, int staff, int rating, int morale, int current, int home, int world_rep) {
        world.player(staff);
        const size_t e = MATCH_STATS_RECORD::player_at(side, index);
        record.set_i32(e + LP::staff, staff);
        record.set_u8(e + LP::rating, static_cast<uint8_t>(rating));
        record.set_u8(e + LP::morale, static_cast<uint8_t>(morale));
        record.set_i16(e + LP::reputations, static_cast<int16_t>(current));
        record.set_i16(e + LP::reputations + 2, static_cast<int16_t>(home));
        record.set_i16(e + LP::reputations + 4, static_cast<int16_t>(world_rep));
        return e;
    }
    void goals(int home, int away) {
        record.set_u8(MATCH_STATS_RECORD::side_at(0) + LS::goals, static_cast<uint8_t>(home));
        record.set_u8(MATCH_STATS_RECORD::side_at(1) + LS::goals, static_cast<uint8_t>(away));
    }
    // His figures in the competition: appearances and the rating total.
    void comp_figures(int staff, int appearances, int rating_total) {
        PLAYER_STATS_ROW* row = stats->add_player_row(&world.players[static_cast<size_t>(staff)], staff);
        ASSERT_NE(row, nullptr);
        row->appearances = static_cast<uint8_t>(appearances);
        row->rating_total = static_cast<uint16_t>(rating_total);
    }
};

TEST_F(PostMatchTest, PlayersManagersAndClubsTakeTheirNewValues) {
    entry(0, 0, 3, 7, 14, 6001, 6002, 6003);
    entry(1, 5, 4, 6, 9, 100, 200, 300);
    // The home manager: 3000 each, now 3400, 2600 and 3001.
    qx3_staff* manager = world.person(50);
    manager->non_player = &world.non_players[50];
    manager->non_player->current_reputation = 3000;
    manager->non_player->home_reputation = 3000;
    manager->non_player->world_reputation = 3000;
    const size_t b = MATCH_STATS_RECORD::side_at(0);
    record.set_i32(b + LS::manager, 50);
    record.set_i16(b + LS::manager_reputations, 3400);
    record.set_i16(b + LS::manager_reputations + 2, 2600);
    record.set_i16(b + LS::manager_reputations + 4, 3001);
    record.set_i16(b + LS::club_reputation, 6500);
    // The assistant and a coach share a quarter of each change; the
    // manager listed among the coaches gets nothing more.
    qx3_staff* assistant = world.person(51);
    assistant->non_player = &world.non_players[51];
    assistant->non_player->current_reputation = 100;
    assistant->non_player->home_reputation = 50;
    assistant->non_player->world_reputation = 10000;
    qx3_staff* coach = world.person(52);
    coach->non_player = &world.non_players[52];
    coach->non_player->current_reputation = 9990;
    coach->non_player->home_reputation = 5000;
    coach->non_player->world_reputation = 1;
    world.club(0)->assistant_manager = assistant;
    world.club(0)->coaches[0] = manager;
    world.club(0)->coaches[1] = coach;

    MATCH_DAY::update_players_after_match(&fixture, &record);
    const qx3_staff_player& p = world.players[3];
    EXPECT_EQ(p.morale, 14);
    EXPECT_EQ(p.current_reputation, 6001);
    EXPECT_EQ(p.home_reputation, 6002);
    EXPECT_EQ(p.world_reputation, 6003);
    EXPECT_EQ(world.players[4].morale, 9);
    EXPECT_EQ(world.players[4].world_reputation, 300);
    EXPECT_EQ(manager->non_player->current_reputation, 3400);
    EXPECT_EQ(manager->non_player->home_reputation, 2600);
    EXPECT_EQ(manager->non_player->world_reputation, 3001);
    EXPECT_EQ(assistant->non_player->current_reputation, 200);
    EXPECT_EQ(assistant->non_player->home_reputation, 1);  // 50 - 100, kept at 1
    EXPECT_EQ(assistant->non_player->world_reputation, 10000);
    EXPECT_EQ(coach->non_player->current_reputation, 10000);  // 9990 + 100, kept at 10000
    EXPECT_EQ(coach->non_player->home_reputation, 4900);
    EXPECT_EQ(coach->non_player->world_reputation, 1);
    EXPECT_EQ(world.club(0)->reputation, 6500);
    EXPECT_EQ(world.club(1)->reputation, 5100);
}

TEST_F(PostMatchTest, FirstTeamDemandNeedsEveryCondition) {
    world.club(0)->division = &world.comps[2];
    post_match_services.find_shortlist_entry = [](qx3_club*, qx3_staff* s) { return s->id == 3; };
    struct CASE {
        const char* name;
        int status, current, world_rep, ability, rating, home_goals, away_goals, appearances, rating_total;
        int quick;
        std::initializer_list<int32_t> draws;
        bool story;
        size_t draws_made;
    };
    const CASE cases[] = {
        {"all hold", 0x20, 7000, 7000, 100, 5, 0, 1, 10, 68, 0, {2, 3}, true, 2},
        {"squad status 0x40", 0x40, 7000, 7000, 100, 5, 0, 1, 10, 68, 0, {2, 3}, false, 0},
        {"his club is far above him", 0x20, 5400, 4400, 100, 5, 0, 1, 10, 68, 0, {2, 3}, false, 0},
        {"he played well", 0x20, 7000, 7000, 100, 7, 0, 1, 10, 68, 0, {2, 3}, false, 0},
        {"his side won", 0x20, 7000, 7000, 100, 5, 2, 1, 10, 68, 0, {2, 3}, false, 0},
        {"too few appearances", 0x20, 7000, 7000, 100, 5, 0, 1, 7, 47, 0, {2, 3}, false, 1},
        {"too little morale", 0x20, 7000, 7000, 100, 5, 0, 1, 10, 68, 0, {2, 8}, false, 2},
        {"his average is not about the norm", 0x20, 7000, 7000, 100, 5, 0, 1, 10, 71, 0, {2, 3}, false, 2},
        {"a quick result", 0x20, 7000, 7000, 100, 5, 0, 1, 10, 68, 1, {2, 3}, false, 0},
    };
    for (const CASE& c : cases) {
        story_log.clear();
        stats = std::make_unique<COMP_STATS>(&comp);
        comp.stats = stats.get();
        comp_figures(3, c.appearances, c.rating_total);
        contracts.contracts[world.person(3)].status = static_cast<uint8_t>(c.status);
        world.players[3].current_ability = static_cast<int16_t>(c.ability);
        entry(0, 2, 3, c.rating, 8, c.current, 5000, c.world_rep);
        goals(c.home_goals, c.away_goals);
        record.set_u8(match_stats_layout::quick_result, static_cast<uint8_t>(c.quick));
        script(c.draws);
        MATCH_DAY::update_players_after_match(&fixture, &record);
        EXPECT_EQ(draws.asked.size(), c.draws_made) << c.name;
        ASSERT_EQ(story_log.size(), c.story ? 1u : 0u) << c.name;
        if (c.story) {
            EXPECT_EQ(story_log[0].staff, 3);
            EXPECT_EQ(story_log[0].kind, 17);
        }
    }
}

TEST_F(PostMatchTest, OnlyOneFinalsStarCommentAMatch) {
    well_known::FIFA_WORLD_CUP = 2;
    comp_figures(3, 4, 36);
    comp_figures(4, 4, 36);
    entry(0, 0, 3, 9, 8, 7000, 7000, 7000);
    entry(0, 1, 4, 9, 8, 7000, 7000, 7000);
    goals(2, 1);
    script({0, 0, 0, 0});
    MATCH_DAY::update_players_after_match(&fixture, &record);
    ASSERT_EQ(story_log.size(), 1u);
    EXPECT_EQ(story_log[0].staff, 3);
    EXPECT_EQ(story_log[0].kind, 1052);
    // The second player's appearances draw is made; the rest is not.
    EXPECT_EQ((std::vector<int32_t>{5, 9, 5}), draws.asked);
}

TEST_F(PostMatchTest, HomesicknessNeedsTheWholePersonality) {
    qx3_nation other;
    other.actual_region = 3;
    world.nations[0].actual_region = 1;
    world.club(1)->nation = &world.nations[0];
    struct CASE {
        const char* name;
        int must_go_off, red_cards, ambition, loyalty, sportsmanship, temperament, current;
        int32_t draw;
        bool homesick;
    };
    const CASE cases[] = {
        {"all hold", 1, 1, 11, 14, 9, 15, 5800, 0, true},
        {"draw fails", 1, 1, 11, 14, 9, 15, 5800, 3, false},
        {"flag clear", 0, 1, 11, 14, 9, 15, 5800, 0, false},
        {"no red cards", 1, 0, 11, 14, 9, 15, 5800, 0, false},
        {"not ambitious", 1, 1, 10, 14, 9, 15, 5800, 0, false},
        {"loyal", 1, 1, 11, 15, 9, 15, 5800, 0, false},
        {"sporting and calm", 1, 1, 11, 14, 10, 10, 5800, 0, false},
        {"unknown", 1, 1, 11, 14, 9, 15, 5750, 0, false},
    };
    static int red_cards;
    for (const CASE& c : cases) {
        qx3_staff* s = world.player(6);
        s->nation = &other;
        s->ambition = static_cast<int8_t>(c.ambition);
        s->loyalty = static_cast<int8_t>(c.loyalty);
        s->sportsmanship = static_cast<int8_t>(c.sportsmanship);
        s->temperament = static_cast<int8_t>(c.temperament);
        contracts.contracts[s] = STAFF_CONTRACT{};
        red_cards = c.red_cards;
        PLAYER_STATS* saved = player_stats;
        struct REDS : PLAYER_STATS {
            double get_stat_value(const qx3_staff_player*, int scope, int type, float) const override {
                return scope == 6 && type == 11 ? red_cards : 0;
            }
        } reds;
        player_stats = &reds;
        const size_t e = entry(1, 0, 6, 6, 8, c.current, 5000, 5000);
        record.set_u8(e + LP::must_go_off, static_cast<uint8_t>(c.must_go_off));
        script({c.draw});
        MATCH_DAY::update_players_after_match(&fixture, &record);
        player_stats = saved;
        EXPECT_EQ(contracts.contracts[s].unhappiness_reasons, c.homesick ? UNHAPPY_HOMESICK : 0u) << c.name;
    }
}

TEST_F(PostMatchTest, NotesAreActedOnByKindAndOtherClubsWait) {
    match_day_player_notes = new LLIST();
    auto add = [](int staff, int club, uint8_t kind) {
        PLAYER_NOTE n;
        n.staff_id = staff;
        n.club_id = club;
        n.kind = kind;
        match_day_player_notes->add_copy(&n, sizeof n);
    };
    add(10, 0, NOTE_TAKEN_OFF_FRESH);
    add(11, 7, NOTE_TAKEN_OFF_FRESH);  // another club's: left alone
    add(12, 1, NOTE_OBSCENE_GESTURE);
    add(13, 0, NOTE_DISRUPTIVE_LEADER);
    add(14, 1, NOTE_POOR_FORM);
    for (int s : {10, 11, 13, 14}) contracts.contracts[world.player(s)] = STAFF_CONTRACT{};
    world.player(12);
    world.person(10)->temperament = 10;
    world.players[10].current_reputation = 6000;
    world.person(13)->pressure = 5;
    world.person(14)->pressure = 5;
    world.person(14)->year_of_birth = 30;
    qx3_staff* manager = world.person(60);
    manager->non_player = &world.non_players[60];
    manager->non_player->attributes[NPA_DISCIPLINE] = 16;
    qx3_staff_preferences prefs;
    manager->preferences = &prefs;
    world.club(0)->manager = manager;
    static std::vector<std::string>* calls;
    calls = &lines;
    match_neighbours.handle_obscene_gesture = [](qx3_staff* s, qx3_club* c, FIXTURE* f) {
        calls->push_back("gesture " + std::to_string(s->id) + " " + std::to_string(c ? c->id : -1) +
                         (f ? " fixture" : ""));
    };
    post_match_services.create_assistant_feedback_story = [](const PLAYER_NOTE* n) {
        calls->push_back("feedback " + std::to_string(n->staff_id));
    };
    post_match_services.lower_manager_confidence = [](qx3_club* c, int which, int amount) {
        calls->push_back("confidence " + std::to_string(c->id) + " " + std::to_string(which) + " " +
                         std::to_string(amount));
    };
    // Kind 10: temperament draw 1 < 3, then 0 + 4500 < 6000. Kind 30:
    // pressure 1 < 4. Kind 4 (aged 30: f = 8): pressure 2, not below 1.
    script({1, 3, 0, 1, 4, 2, 1});
    MATCH_DAY::process_player_notes(&fixture);
    EXPECT_EQ((std::vector<int32_t>{10, 5, 2000, 5, 10, 5, 8}), draws.asked);
    EXPECT_EQ(contracts.contracts[world.person(10)].unhappiness_reasons, UNHAPPY_TAKEN_OFF);
    EXPECT_EQ(contracts.contracts[world.person(13)].unhappiness_reasons, UNHAPPY_PLAYING_TIME);
    EXPECT_EQ(contracts.contracts[world.person(14)].unhappiness_reasons, 0u);
    ASSERT_EQ(story_log.size(), 2u);
    EXPECT_EQ(story_log[0].staff, 10);
    EXPECT_EQ(story_log[0].kind, 10);
    EXPECT_EQ(story_log[1].staff, 14);
    EXPECT_EQ(story_log[1].kind, 4);
    const std::vector<std::string> want = {"gesture 12 1 fixture", "feedback 13", "confidence 0 2 50"};
    EXPECT_EQ(lines, want);
    EXPECT_EQ(prefs.disliked_staff[0], world.person(13));
    // Only the other club's note is left.
    ASSERT_EQ(match_day_player_notes->count, 1);
    PLAYER_NOTE left;
    std::memcpy(&left, match_day_player_notes->head->data, sizeof left);
    EXPECT_EQ(left.club_id, 7);
}

TEST_F(PostMatchTest, AHumanRunClubOrALenientManagerLosesConfidenceInstead) {
    match_day_player_notes = new LLIST();
    PLAYER_NOTE n;
    n.staff_id = 13;
    n.club_id = 0;
    n.kind = NOTE_DISRUPTIVE_LEADER;
    match_day_player_notes->add_copy(&n, sizeof n);
    contracts.contracts[world.player(13)] = STAFF_CONTRACT{};
    qx3_staff* manager = world.person(60);
    manager->non_player = &world.non_players[60];
    manager->non_player->attributes[NPA_DISCIPLINE] = 15;
    world.club(0)->manager = manager;
    world.person(13)->pressure = 5;
    static std::vector<std::string>* calls;
    calls = &lines;
    post_match_services.lower_manager_confidence = [](qx3_club*, int which, int amount) {
        calls->push_back(std::to_string(which) + " " + std::to_string(amount));
    };
    script({3, 1});
    MATCH_DAY::process_player_notes(&fixture);
    EXPECT_EQ(lines, (std::vector<std::string>{"2 75", "3 75"}));
    EXPECT_EQ(contracts.contracts[world.person(13)].unhappiness_reasons, 0u);
}

}  // namespace
