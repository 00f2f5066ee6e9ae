// The match screens on the headless display, over the mini world's English
// clubs: the fixtures screen's headings, picker and centring; the team
// selection check's cases in their order and its list joining; the match
// view's states on two displays and for a manager on holiday; the overview
// page's merged minutes and its update that leaves unchanged items alone.
#include "match_day_fixture.h"
#include "Database.h"
#include "auto_setup.h"
#include "Database_staff.h"
#include "comp_text.h"
#include "contract_manager.h"
#include "db_records.h"
#include "fix_man.h"
#include "fixture.h"
#include "fonts.h"
#include "game.h"
#include "game_state.h"
#include "graphics.h"
#include "human_manager.h"
#include "input_state.h"
#include "llist.h"
#include "match_day.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_man.h"
#include "match_neighbours.h"
#include "match_screen_services.h"
#include "match_screens.h"
#include "match_services.h"
#include "match_stats.h"
#include "match_view.h"
#include "menubar.h"
#include "national_teams.h"
#include "reserve_comp.h"
#include "scrman.h"
#include "tactics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace L = match_stats_layout;

class MatchScreensTest : public MatchDayWorldTest {
protected:
    void SetUp() override {
        MatchDayWorldTest::SetUp();
        if (IsSkipped()) return;
        use_screen_manager();
        message_screen_state = 0;
        message_screen_answer = 0;
        for (int d = 0; d < 2; ++d) displays[d] = std::make_unique<DISPLAY>(0);
    }
    void TearDown() override {
        message_screen_state = 0;
        message_screen_answer = 0;
        national_teams = nullptr;
        contract_manager = nullptr;
        MatchDayWorldTest::TearDown();
    }

    // Human manager `slot` runs the club (none: he only watches) and is
    // shown on display 0 or 1; his commentary is Very Fast.
    qx3_staff* human(int slot, qx3_club* club, int display) {
        qx3_staff* m = make_human(slot, club);
        humans.reset_manager(m);
        humans.set_commentary_speed(20, m);
        show_on_display(m, display);
        return m;
    }
    FIXTURE fixture(qx3_club_comp* comp, qx3_club* home, qx3_club* away) {
        FIXTURE f = league_fixture(comp, home, away);
        f.bits = static_cast<uint16_t>(f.bits | 5);  // five substitutes named
        return f;
    }
};

// ---- The fixtures and results screen ----

TEST_F(MatchScreensTest, FixturesScreenHeadingsPickerAndCentring) {
    ASSERT_GE(english.size(), 70u);
    // Three groups: thirty fixtures of one competition, two with round
    // headings, one alone.
    std::vector<qx3_club_comp*> comps;
    for (auto& [division, clubs] : by_division) comps.push_back(const_cast<qx3_club_comp*>(division));
    ASSERT_GE(comps.size(), 3u);
    std::vector<FIXTURE> made;
    for (int i = 0; i < 30; ++i) made.push_back(fixture(comps[0], english[2 * i], english[2 * i + 1]));
    for (int i = 0; i < 2; ++i) {
        FIXTURE f = fixture(comps[1], english[60 + 2 * i], english[61 + 2 * i]);
        f.stage_code = 0;
        f.round_code = static_cast<int16_t>(i == 0 ? 5 : 7);
        made.push_back(f);
    }
    made.push_back(fixture(comps[2], english[64], english[65]));
    for (const FIXTURE& f : made) ASSERT_EQ(fix_man->insert_fixture(f), 1);
    MATCH_DAY md(&day, 1);
    match_day = &md;
    ASSERT_EQ(md.comp_groups.size(), 3u);
    MATCH_DAY_COMP_GROUP* big = nullptr;
    MATCH_DAY_COMP_GROUP* rounds = nullptr;
    MATCH_DAY_COMP_GROUP* single = nullptr;
    for (MATCH_DAY_COMP_GROUP& g : md.comp_groups) {
        const int n = g.last_entry - g.first_entry + 1;
        (n == 30 ? big : n == 2 ? rounds : single) = &g;
    }
    ASSERT_TRUE(big && rounds && single);
    // His fixture is the 16th of the big group's order.
    const int32_t his_index = big->first_entry + 15;
    qx3_club* his_club = md.entries[static_cast<size_t>(his_index)].copy.home;
    human(0, his_club, 0);
    md.refresh_human_fixtures();

    open_match_day_fixtures_screen(nullptr, big);
    DISPLAY& d = build(0);
    const std::string time = get_time_of_day_name(1, 1);
    EXPECT_GE(find_item(d, time + " Fixtures"), 0);
    // The picker: a small button with a pull-down of the groups.
    bool picker = false;
    for (int16_t i = 0; i < d.item_count; ++i)
        picker = picker || (d.items[i].own_x0 == 105 && d.items[i].own_y0 == 15 && d.items[i].own_x1 == 120 &&
                            d.items[i].own_y1 == 35);
    EXPECT_TRUE(picker);
    // Centred on his fixture: the list starts half a page above its row.
    const int visible = (519 - 170) / get_font_height(3);
    const int16_t area = static_cast<int16_t>(param(0, 3));
    ASSERT_TRUE(d.valid_area(area));
    EXPECT_EQ(d.areas[area].scroll_row, 15 - visible / 2);
    EXPECT_EQ(param(0, 4), 0);
    EXPECT_EQ(big->per_display[0], 1);
    // A rebuild keeps the row that was shown, not the centre.
    manager->set_parameter(2, 3);
    build(0);
    EXPECT_EQ(displays[0]->areas[static_cast<int16_t>(param(0, 3))].scroll_row, 3);

    // Headings by played state and count.
    struct HEADING {
        MATCH_DAY_COMP_GROUP* group;
        bool played;
        const char* suffix;
    };
    const HEADING headings[] = {
        {rounds, false, " Fixtures"}, {single, false, " Fixture"}, {rounds, true, " Results"}, {single, true, " Result"}};
    for (const HEADING& h : headings) {
        for (int32_t i = h.group->first_entry; i <= h.group->last_entry; ++i)
            md.entries[static_cast<size_t>(i)].record->home_goals = h.played ? 1 : GOALS_NOT_PLAYED;
        open_match_day_fixtures_screen(nullptr, h.group);
        DISPLAY& shown = build(0);
        EXPECT_GE(find_item(shown, time + h.suffix), 0) << h.suffix;
    }
    // The round headings: a link of kind 2021 with the packed reference, at
    // most 753 pixels wide, a rule under each, an empty row between.
    for (int32_t i = rounds->first_entry; i <= rounds->last_entry; ++i)
        md.entries[static_cast<size_t>(i)].record->home_goals = GOALS_NOT_PLAYED;
    open_match_day_fixtures_screen(nullptr, rounds);
    DISPLAY& r = build(0);
    std::vector<int16_t> links;
    for (int16_t i = 0; i < r.item_count; ++i)
        if (r.items[i].command_id == 2021) links.push_back(i);
    ASSERT_EQ(links.size(), 2u);
    const GUIO& first_heading = r.items[links[0]];
    EXPECT_EQ(first_heading.value, 0);
    EXPECT_EQ(r.items[links[1]].value, 4);  // heading, rule, fixture, empty row
    EXPECT_EQ(first_heading.data, static_cast<ITEM_DATA>((static_cast<uint32_t>(comps[1]->id) << 22) + 5));
    EXPECT_LE(first_heading.own_x1, 753);
    EXPECT_EQ(r.items[links[0] + 1].style, 0xC400);
    EXPECT_EQ(r.items[links[0] + 1].value, 1);

    // A match day of one group has no picker.
    match_day = nullptr;
}

TEST_F(MatchScreensTest, ContinueWalksTheGroupsThatConcernTheDisplayThenEndsItsTurn) {
    std::vector<qx3_club_comp*> comps;
    for (auto& [division, clubs] : by_division) comps.push_back(const_cast<qx3_club_comp*>(division));
    ASSERT_GE(comps.size(), 2u);
    ASSERT_EQ(fix_man->insert_fixture(fixture(comps[0], by_division[comps[0]][0], by_division[comps[0]][1])), 1);
    ASSERT_EQ(fix_man->insert_fixture(fixture(comps[1], by_division[comps[1]][0], by_division[comps[1]][1])), 1);
    MATCH_DAY md(&day, 1);
    match_day = &md;
    ASSERT_EQ(md.comp_groups.size(), 2u);
    human(0, by_division[comps[1]][0], 0);
    md.refresh_human_fixtures();
    // His own group first; then, having seen it, the other group of interest.
    md.comp_groups[0].of_interest = 1;
    MATCH_DAY_COMP_GROUP& his = md.comp_groups[0].human ? md.comp_groups[0] : md.comp_groups[1];
    MATCH_DAY_COMP_GROUP& other = &his == &md.comp_groups[0] ? md.comp_groups[1] : md.comp_groups[0];
    other.of_interest = 1;
    match_day_running = 1;
    open_match_day_fixtures_screen(nullptr, &his);
    build(0);
    manager->pending_command = 1000;
    EXPECT_EQ(answer(0, -1), ANSWER_REDRAW);
    EXPECT_EQ(manager->get_pointer_parameter<MATCH_DAY_COMP_GROUP>(1), &other);
    build(0);
    EXPECT_EQ(answer(0, -1), ANSWER_CONTINUE_DISPLAY);
    manager->pending_command = 0;
    match_day_running = 0;
}

// ---- The team selection check ----

class FAKE_NATIONAL_TEAMS : public NATIONAL_TEAMS {
public:
    qx3_staff* away_player = nullptr;
    qx3_club* side = nullptr;
    qx3_club* get_international_duty(const qx3_staff* p, const DATE&, const qx3_club*) override {
        return p == away_player ? side : nullptr;
    }
};
class FAKE_CONTRACTS : public CONTRACT_MANAGER {
public:
    mutable STAFF_CONTRACT club, loan;
    const qx3_staff* loaned = nullptr;
    STAFF_CONTRACT* get_club_contract(const qx3_staff*) const override { return &club; }
    STAFF_CONTRACT* get_loan_contract(const qx3_staff* s) const override { return s == loaned ? &loan : nullptr; }
};

struct CHECK_FAKES {
    qx3_staff* ineligible = nullptr;
    qx3_staff* other_ineligible = nullptr;
    qx3_staff* banned = nullptr;
    qx3_staff* injured = nullptr;
    qx3_staff* no_permit = nullptr;
    bool restricted = false;
};
CHECK_FAKES fakes;

TEST(MatchScreens, PlayerListsJoinWithAndAndCommas) {
    const char* names[] = {"Ann", "Bob", "Cy", "Di"};
    struct CASE {
        int count;
        const char* joined;
    };
    const CASE cases[] = {{0, ""}, {1, "Ann"}, {2, "Ann and Bob"}, {3, "Ann, Bob, and Cy"}, {4, "Ann, Bob, Cy, and Di"}};
    for (const CASE& c : cases) {
        char out[200];
        join_player_names(names, c.count, out, sizeof out);
        EXPECT_STREQ(out, c.joined) << c.count;
    }
}

TEST_F(MatchScreensTest, TeamSelectionCheckGivesTheFirstCaseThatAppliesInItsOrder) {
    qx3_club* side = nullptr;
    for (qx3_club* c : english) {
        int players = 0;
        for (qx3_staff* s : c->squad) players += s && s->player ? 1 : 0;
        if (players >= 18) {
            side = c;
            break;
        }
    }
    ASSERT_TRUE(side);
    qx3_club* other = side == english[0] ? english[1] : english[0];
    std::vector<qx3_staff*> squad;
    for (qx3_staff* s : side->squad)
        if (s && s->player) squad.push_back(s);
    FIXTURE f = fixture(side->division, side, other);
    auto fill_sheet = [&] {
        tactics->clear_selection(side, 0);
        for (int slot = 0; slot < 16; ++slot) tactics->set_selected_player(slot, squad[static_cast<size_t>(slot)], side, 0);
        tactics->set_captain_from_slot(0, side, 0);
    };
    auto name = [](qx3_staff* p) {
        char n[200] = "";
        database.get_staff_name(p, n, 200, 1);
        return std::string(n);
    };
    FAKE_NATIONAL_TEAMS duty;
    FAKE_CONTRACTS contracts;
    contracts.club.club_id = side->id;
    contracts.loan.club_id = other->id;
    match_neighbours.get_match_eligibility = [](qx3_staff* p, FIXTURE*) {
        return p == fakes.ineligible ? 5 : p == fakes.other_ineligible ? 1 : 0;
    };
    match_neighbours.is_suspended = [](qx3_staff* p, qx3_club_comp*, int16_t, const FIXTURE*) { return p == fakes.banned; };
    match_services.get_injury_status = [](qx3_staff* p) { return p == fakes.injured ? 2 : 0; };
    match_neighbours.requires_work_permit = [](qx3_staff* p, qx3_club*) { return p == fakes.no_permit; };
    match_neighbours.check_selection_restrictions = [](qx3_club*, FIXTURE*, qx3_staff* const*, int, uint8_t*) {
        return fakes.restricted;
    };
    national_teams = &duty;
    contract_manager = &contracts;

    // Case k's condition and every later one hold: case k is shown.
    const std::string texts[9] = {
        name(squad[1]) + " is away on international duty, and is unavailable for this match.",
        name(squad[2]) + " is currently on loan to " + other->name + ".",
        name(squad[3]) + " was not signed before the deadline on the 31st August.",
        name(squad[4]) + " is banned for this match.",
        name(squad[5]) + " is injured, and is unavailable for this match.",
        name(squad[6]) + " does not have a work permit, and is unavailable for this match.",
        "",
        "You have only selected Ten outfield players. You must select eleven outfield players, and may select a "
        "squad of up to Sixteen.",
        "Proceed to the match ?",
    };
    for (int k = 1; k <= 9; ++k) {
        fill_sheet();
        duty.away_player = k <= 1 ? squad[1] : nullptr;
        duty.side = other;
        contracts.loaned = k <= 2 ? squad[2] : nullptr;
        fakes = CHECK_FAKES{};
        if (k <= 3) fakes.ineligible = squad[3];
        if (k <= 4) fakes.banned = squad[4];
        if (k <= 5) fakes.injured = squad[5];
        if (k <= 6) fakes.no_permit = squad[6];
        fakes.restricted = k <= 7;
        if (k <= 8) tactics->clear_selected_slot(7, side, 0);
        COMP_TEXT text;
        EXPECT_EQ(build_team_selection_check_text(side, &f, 0, text), k);
        EXPECT_EQ(std::string(text.text ? text.text : ""), texts[k - 1]) << "case " << k;
        if (k <= 6) {
            ASSERT_TRUE(text.links && text.links->head) << k;
            const COMP_TEXT_LINK* link = static_cast<const COMP_TEXT_LINK*>(text.links->head->data);
            EXPECT_EQ(link->link_kind, 2007);
        }
    }

    // Two injured starters and one banned substitute: only the banned one.
    fill_sheet();
    duty.away_player = nullptr;
    contracts.loaned = nullptr;
    fakes = CHECK_FAKES{};
    fakes.banned = squad[12];
    fakes.injured = squad[5];
    {
        COMP_TEXT text;
        EXPECT_EQ(build_team_selection_check_text(side, &f, 0, text), 4);
        EXPECT_EQ(std::string(text.text), name(squad[12]) + " is banned for this match.");
    }
    // Two ineligible players with different codes: only the first code's.
    fakes = CHECK_FAKES{};
    fakes.ineligible = squad[8];
    fakes.other_ineligible = squad[3];
    {
        COMP_TEXT text;
        EXPECT_EQ(build_team_selection_check_text(side, &f, 0, text), 3);
        EXPECT_EQ(std::string(text.text), name(squad[3]) + " is cup-tied for this match.");
    }
    // Two players on one list are joined with "and".
    fakes = CHECK_FAKES{};
    fakes.banned = squad[1];
    match_neighbours.is_suspended = [](qx3_staff* p, qx3_club_comp*, int16_t, const FIXTURE*) {
        return p == fakes.banned || p == fakes.injured;
    };
    fakes.injured = squad[9];  // banned too, through the fake above
    match_services.get_injury_status = [](qx3_staff*) { return 0; };
    {
        COMP_TEXT text;
        EXPECT_EQ(build_team_selection_check_text(side, &f, 0, text), 4);
        EXPECT_EQ(std::string(text.text), name(squad[1]) + " and " + name(squad[9]) + " are banned for this match.");
    }
    match_neighbours.is_suspended = [](qx3_staff*, qx3_club_comp*, int16_t, const FIXTURE*) { return false; };
    // No work permit is asked for in a reserves match.
    fakes = CHECK_FAKES{};
    fakes.no_permit = squad[6];
    if (qx3_club_comp* reserves = comp_world::comp(well_known::RESERVE)) {
        FIXTURE r = f;
        r.comp = reserves;
        r.comp_id = reserves->id;
        COMP_TEXT text;
        EXPECT_EQ(build_team_selection_check_text(side, &r, 0, text), 9);
    }
    fakes = CHECK_FAKES{};

    // Eleven starters, the captain on the bench, three substitutes of five:
    // the replacement captain, the substitutes and the question; Yes makes
    // him captain.
    tactics->clear_selection(side, 0);
    for (int slot = 0; slot < 14; ++slot) tactics->set_selected_player(slot, squad[static_cast<size_t>(slot)], side, 0);
    tactics->set_captain_from_slot(12, side, 0);
    int best = -1, best_rating = 0;
    for (int slot = 0; slot <= 10; ++slot) {
        const int rating = MATCH_MAN::get_selection_rating(squad[static_cast<size_t>(slot)], nullptr, side);
        if (best < 0 || rating > best_rating) {
            best = slot;
            best_rating = rating;
        }
    }
    {
        COMP_TEXT text;
        EXPECT_EQ(build_team_selection_check_text(side, &f, 0, text), 9);
        EXPECT_EQ(std::string(text.text), "You have not selected a captain. " + name(squad[static_cast<size_t>(best)]) +
                                              " will be selected as captain.\n\nYou have only selected Three "
                                              "substitutes from a possible Five.\n\nProceed to the match ?");
    }
    qx3_staff* m = human(0, side, 0);
    ASSERT_TRUE(fix_man->insert_fixture(f));
    MATCH_DAY md(&day, 1);
    match_day = &md;
    MATCH_DAY_ENTRY* e = entry_with(md, side);
    ASSERT_TRUE(e);
    get_menubar_record(m)->shown_match = e;
    get_menubar_record(m)->own_club = side;
    manager->current_slot = 0;
    open_team_selection_check_screen();
    DISPLAY& d = build(0);
    EXPECT_GE(find_item(d, "Please Confirm"), 0);
    EXPECT_GE(find_item(d, "Yes"), 0);
    EXPECT_GE(find_item(d, "No"), 0);
    const int16_t yes = find_item(d, "Yes");
    EXPECT_EQ(answer(0, yes), ANSWER_CLOSE_MAIN);
    EXPECT_EQ(message_screen_state, 1);
    EXPECT_EQ(message_screen_answer, 3);
    EXPECT_EQ(tactics->find_captain_slot(1, side, 0), best);
    message_screen_state = message_screen_answer = 0;
    // A short sheet: "Team Selection" and one "Ok".
    tactics->clear_selected_slot(3, side, 0);
    open_team_selection_check_screen();
    DISPLAY& d2 = build(0);
    EXPECT_GE(find_item(d2, "Team Selection"), 0);
    EXPECT_GE(find_item(d2, "Ok"), 0);
    EXPECT_LT(find_item(d2, "Yes"), 0);
    national_teams = nullptr;
    contract_manager = nullptr;
    match_day = nullptr;
}

// The check's keys: Enter, Y or y answer Yes on the question and Ok on a
// refusal; Escape, N or n answer No on either; any other key answers
// nothing. Yes by a key makes the replacement captain as the button does.
TEST_F(MatchScreensTest, TeamSelectionCheckKeysAnswerItsButtons) {
    qx3_club* side = nullptr;
    for (qx3_club* c : english) {
        int players = 0;
        for (qx3_staff* s : c->squad) players += s && s->player ? 1 : 0;
        if (players >= 18 && !side) side = c;
    }
    ASSERT_TRUE(side);
    qx3_club* other = side == english[0] ? english[1] : english[0];
    std::vector<qx3_staff*> squad;
    for (qx3_staff* s : side->squad)
        if (s && s->player) squad.push_back(s);
    FIXTURE f = fixture(side->division, side, other);
    qx3_staff* m = human(0, side, 0);
    ASSERT_TRUE(fix_man->insert_fixture(f));
    MATCH_DAY md(&day, 1);
    match_day = &md;
    MATCH_DAY_ENTRY* e = entry_with(md, side);
    ASSERT_TRUE(e);
    get_menubar_record(m)->shown_match = e;
    get_menubar_record(m)->own_club = side;
    manager->current_slot = 0;

    struct CASE {
        bool question;  // else a refusal: ten starters
        uint8_t key;
        int32_t answer;  // 0: none
    };
    const CASE cases[] = {
        {true, '\r', 3}, {true, '\n', 3}, {true, 'Y', 3},  {true, 'y', 3},   {true, 27, 2},
        {true, 'N', 2},  {true, 'n', 2},  {true, 'x', 0},  {true, ' ', 0},   {false, '\r', 1},
        {false, '\n', 1}, {false, 'Y', 1}, {false, 'y', 1}, {false, 27, 2},  {false, 'N', 2},
        {false, 'n', 2}, {false, 'q', 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.question ? "question, key " : "refusal, key ") + std::to_string(c.key));
        // Sixteen named, the captain on the bench.
        tactics->clear_selection(side, 0);
        for (int slot = 0; slot < 16; ++slot) tactics->set_selected_player(slot, squad[static_cast<size_t>(slot)], side, 0);
        tactics->set_captain_from_slot(12, side, 0);
        if (!c.question) tactics->clear_selected_slot(3, side, 0);
        message_screen_state = message_screen_answer = 0;
        open_team_selection_check_screen();
        DISPLAY& d = build(0);
        ASSERT_GE(find_item(d, c.question ? "Please Confirm" : "Team Selection"), 0);
        last_char = c.key;
        const int32_t result = answer(0, -1);
        if (c.answer) {
            EXPECT_EQ(result, ANSWER_CLOSE_MAIN);
            EXPECT_EQ(message_screen_state, 1);
            EXPECT_EQ(message_screen_answer, c.answer);
            EXPECT_EQ(last_char, 0) << "the key is used up";
        } else {
            EXPECT_NE(result, ANSWER_CLOSE_MAIN);
            EXPECT_EQ(message_screen_state, 0);
        }
        // Only Yes makes a starter captain.
        const int captain = tactics->find_captain_slot(1, side, 0);
        if (c.answer == 3) {
            EXPECT_LE(captain, 10);
        } else {
            EXPECT_EQ(captain, 12);
        }
    }
    last_char = 0;
    message_screen_state = message_screen_answer = 0;
    match_day = nullptr;
}

// ---- The match view ----

class MatchViewScreenTest : public MatchScreensTest {
protected:
    std::unique_ptr<MATCH_DAY> md;
    MATCH_DAY_ENTRY* e = nullptr;
    qx3_staff* managers[2] = {};

    void start(bool second_display, bool holiday) {
        qx3_club_comp* division = by_division.begin()->first == nullptr ? nullptr
                                                                         : const_cast<qx3_club_comp*>(by_division.begin()->first);
        std::vector<qx3_club*>& clubs = by_division.begin()->second;
        ASSERT_GE(clubs.size(), 2u);
        ASSERT_EQ(fix_man->insert_fixture(fixture(division, clubs[0], clubs[1])), 1);
        managers[0] = human(0, clubs[0], 0);
        if (second_display) managers[1] = human(1, clubs[1], 1);
        if (holiday) humans.set_on_holiday(managers[0], 1);
        md = std::make_unique<MATCH_DAY>(&day, 1);
        match_day = md.get();
        e = entry_with(*md, clubs[0]);
        ASSERT_TRUE(e);
        ASSERT_TRUE(md->make_view_record(*e));
        bool table[16] = {};
        for (int k = 0; k < (second_display ? 2 : 1); ++k) md->note_match_viewer(*e, managers[k], k, table);
        e->human_involved = e->handed_over = 1;
        for (int k = 0; k < (second_display ? 2 : 1); ++k) {
            get_menubar_record(managers[k])->shown_match = e;
            get_menubar_record(managers[k])->own_club = k == 0 ? clubs[0] : clubs[1];
        }
    }
    void TearDown() override {
        match_day = nullptr;
        md.reset();
        MatchScreensTest::TearDown();
    }
    // Idle calls on the display until its state is `state`; false when the
    // bound is reached.
    bool idle_until(const std::vector<int>& slots, int32_t state, int bound = 200000) {
        for (int n = 0; n < bound; ++n) {
            bool all = true;
            for (int s : slots) {
                const int32_t code = answer(s, -1);
                if (code == ANSWER_REBUILD) build(s);
                if (param(s, match_page::CONTROL_STATE) != state) all = false;
            }
            if (all) return true;
        }
        return false;
    }
    int32_t press_control(int slot) {
        const int32_t code = answer(slot, static_cast<int16_t>(param(slot, match_page::CONTROL_ITEM)));
        if (code == ANSWER_REBUILD) build(slot);
        return code;
    }
};

TEST_F(MatchViewScreenTest, TwoDisplaysEachKickOffAPauseShowsPausedOnTheOtherAndTheMatchEnds) {
    start(true, false);
    if (HasFatalFailure()) return;
    manager->current_slot = 0;
    open_match_view_screen(managers[0], e);
    // The first display waits for the other with an empty screen.
    EXPECT_EQ(param(0, match_page::CONTROL_STATE), MATCH_VIEW_WAITING);
    EXPECT_EQ(build(0).item_count, 0);
    EXPECT_FALSE(e->engine);
    manager->current_slot = 1;
    open_match_view_screen(managers[1], e);
    ASSERT_TRUE(e->engine);
    EXPECT_EQ(param(1, match_page::CONTROL_STATE), MATCH_VIEW_KICK_OFF);
    EXPECT_EQ(answer(0, -1), ANSWER_REBUILD);
    build(0);
    build(1);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(param(s, match_page::CONTROL_STATE), MATCH_VIEW_KICK_OFF);
        EXPECT_EQ(item_text(s, match_page::CONTROL_ITEM), "Kick Off\nMatch");
    }
    // One display kicks off: the other still holds the match.
    EXPECT_EQ(press_control(0), ANSWER_REBUILD);
    EXPECT_EQ(param(0, match_page::CONTROL_STATE), MATCH_VIEW_PLAYING);
    EXPECT_EQ(item_text(0, match_page::CONTROL_ITEM), "Paused");
    EXPECT_EQ(item_style(0, match_page::CONTROL_ITEM), 0x1061);
    for (int n = 0; n < 200; ++n) answer(0, -1);
    EXPECT_EQ(e->engine->clock, 0);
    EXPECT_EQ(item_text(0, match_page::CLOCK_ITEM), "0");
    // Both have kicked off: the match runs to half time on both.
    press_control(1);
    EXPECT_EQ(item_text(1, match_page::CONTROL_ITEM), "Pause\nMatch");
    ASSERT_TRUE(idle_until({0, 1}, MATCH_VIEW_RESTART));
    for (int s = 0; s < 2; ++s) EXPECT_EQ(item_text(s, match_page::CONTROL_ITEM), "Re-start\nMatch");
    EXPECT_GE(std::stoi(item_text(0, match_page::CLOCK_ITEM)), 44);
    press_control(0);
    press_control(1);
    // A few minutes into the second half.
    for (int n = 0; n < 100000 && e->engine->clock < 50 * 11; ++n) {
        if (answer(0, -1) == ANSWER_REBUILD) build(0);
        if (answer(1, -1) == ANSWER_REBUILD) build(1);
    }
    build(0);
    build(1);
    // A pause on display 0: "Paused" on display 1, and the clock stops.
    ASSERT_EQ(param(0, match_page::CONTROL_STATE), MATCH_VIEW_PLAYING);
    press_control(0);
    EXPECT_EQ(item_text(0, match_page::CONTROL_ITEM), "Resume\nMatch");
    answer(1, -1);
    EXPECT_EQ(item_text(1, match_page::CONTROL_ITEM), "Paused");
    EXPECT_EQ(item_style(1, match_page::CONTROL_ITEM), 0x1061);
    const int16_t clock = e->engine->clock;
    for (int n = 0; n < 200; ++n) {
        answer(0, -1);
        answer(1, -1);
    }
    EXPECT_EQ(e->engine->clock, clock);
    // The other display cannot resume it.
    press_control(1);
    EXPECT_EQ(item_text(1, match_page::CONTROL_ITEM), "Resume\nMatch");
    EXPECT_GT(e->view->paused_count, 0);
    press_control(1);
    press_control(0);
    // On to the end: "Continue\nGame" on both, and the button continues.
    ASSERT_TRUE(idle_until({0, 1}, MATCH_VIEW_FINISHED));
    for (int s = 0; s < 2; ++s) EXPECT_EQ(item_text(s, match_page::CONTROL_ITEM), "Continue\nGame");
    EXPECT_TRUE(e->last_result == 2 || e->last_result == 8);
    EXPECT_EQ(press_control(0), ANSWER_CLOSE_MAIN);
    // The score shown is the engine's.
    build(0);
    const std::string home_score = std::to_string(e->stats->u8(L::side_block[0] + L::side::goals));
    EXPECT_GE(find_item(*displays[0], home_score), 0);
}

TEST_F(MatchViewScreenTest, AManagerOnHolidayPlaysThroughWithoutInput) {
    start(false, true);
    if (HasFatalFailure()) return;
    manager->current_slot = 0;
    open_match_view_screen(managers[0], e);
    ASSERT_TRUE(e->engine);
    build(0);
    int32_t last = 0;
    int32_t states_seen = 0;
    int32_t previous = -1;
    for (int n = 0; n < 400000 && last != ANSWER_CLOSE_MAIN; ++n) {
        last = answer(0, -1);
        if (last == ANSWER_REBUILD) build(0);
        const int32_t state = static_cast<int32_t>(param(0, match_page::CONTROL_STATE));
        if (state != previous) {
            states_seen |= 1 << state;
            previous = state;
        }
    }
    EXPECT_EQ(last, ANSWER_CLOSE_MAIN);
    EXPECT_TRUE(e->last_result == 2 || e->last_result == 8);
    EXPECT_EQ(states_seen & (1 << MATCH_VIEW_PLAYING), 1 << MATCH_VIEW_PLAYING);
    EXPECT_EQ(states_seen & (1 << MATCH_VIEW_FINISHED), 1 << MATCH_VIEW_FINISHED);
}

TEST_F(MatchViewScreenTest, ControlTextsByStateAndPause) {
    start(true, false);
    if (HasFatalFailure()) return;
    MATCH_VIEW& v = *e->view;
    manager->current_slot = 0;
    struct CASE {
        int32_t state;
        int32_t own_pause, other_pause;
        const char* text;
        int32_t style;
    };
    const CASE cases[] = {
        {1, 0, 0, "Waiting", 0x1021},          {2, 0, 0, "Kick Off\nMatch", 0x1021},
        {3, 0, 0, "Re-start\nMatch", 0x1021},  {4, 1, 0, "Resume\nMatch", 0x1021},
        {4, 0, 1, "Paused", 0x1061},           {4, 0, 0, "Pause\nMatch", 0x1021},
        {5, 0, 0, "Continue\nGame", 0x1021},
    };
    for (const CASE& c : cases) {
        v.paused[0] = c.own_pause;
        v.paused[1] = c.other_pause;
        v.paused_count = static_cast<uint8_t>(c.own_pause + c.other_pause);
        char text[120];
        int32_t style = 0;
        ASSERT_EQ(get_match_control_text(c.state, &v, text, sizeof text, &style), 1);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(style, c.style);
    }
    manager->slots[0].views[0].continued = 1;
    char text[120];
    int32_t style = 0;
    get_match_control_text(5, &v, text, sizeof text, &style);
    EXPECT_STREQ(text, "Waiting\nFor Players");
    EXPECT_EQ(style, 0x1061);
    manager->slots[0].views[0].continued = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(get_match_control_text(6, &v, text, sizeof text, &style), 0);
    EXPECT_EQ(get_match_control_text(2, &v, text, 50, &style), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("7075"), std::string::npos);
    v.paused[0] = v.paused[1] = 0;
    v.paused_count = 0;
}

// ---- The overview page ----

// A detail record with its summary events: {side, entry, type, minute}.
void put_events(MATCH_STATS_RECORD& r, std::initializer_list<std::array<int, 4>> events) {
    int i = 0;
    for (const auto& ev : events) {
        for (int k = 0; k < 4; ++k) r.set_u8(L::key_events + 4 * i + k, static_cast<uint8_t>(ev[k]));
        ++i;
    }
    r.set_u8(L::key_events + 4 * i, 255);
}
void put_staff(MATCH_STATS_RECORD& r, int side, int entry, int32_t staff) {
    r.set_i32(MATCH_STATS_RECORD::player_at(side, entry) + L::player::staff, staff);
}

TEST(MatchOverviewPage, MinutesOfOnePlayerMergeUpToTenCharacters) {
    MATCH_STATS_RECORD r;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 20; ++i) put_staff(r, side, i, 1000 + 20 * side + i);
    struct CASE {
        std::vector<std::array<int, 4>> events;
        std::vector<std::string> lines;  // of the first event
    };
    const std::vector<CASE> cases = {
        {{{0, 3, 1, 12}, {0, 3, 1, 40}, {0, 3, 1, 77}}, {"13, 41, 78"}},
        {{{0, 3, 1, 12}, {0, 3, 1, 40}, {0, 3, 1, 77}, {0, 3, 1, 85}}, {"13, 41, 78,", "86"}},
        {{{0, 3, 1, 12}, {0, 3, 3, 59}}, {"13, pen 60"}},
        {{{0, 3, 3, 12}}, {"pen 13"}},
        // A missed penalty is never merged with goals, nor another player's goal.
        {{{0, 3, 1, 12}, {0, 4, 1, 30}, {0, 3, 4, 59}}, {"13"}},
    };
    for (const CASE& c : cases) {
        MATCH_STATS_RECORD rec = r;
        for (size_t i = 0; i < c.events.size(); ++i)
            for (int k = 0; k < 4; ++k) rec.set_u8(L::key_events + 4 * i + k, static_cast<uint8_t>(c.events[i][k]));
        rec.set_u8(L::key_events + 4 * c.events.size(), 255);
        bool consumed[MATCH_STATS_KEY_EVENTS] = {};
        char lines[MATCH_STATS_KEY_EVENTS][40];
        const int n = merge_incident_minutes(rec, 0, consumed, lines, MATCH_STATS_KEY_EVENTS);
        ASSERT_EQ(n, static_cast<int>(c.lines.size())) << c.lines[0];
        for (int k = 0; k < n; ++k) EXPECT_EQ(lines[k], c.lines[static_cast<size_t>(k)]);
    }
}

TEST_F(MatchScreensTest, OverviewListsIncidentsByColumnAndItsUpdateLeavesUnchangedItemsAlone) {
    std::vector<qx3_club*>& clubs = by_division.begin()->second;
    FIXTURE f = fixture(const_cast<qx3_club_comp*>(by_division.begin()->first), clubs[0], clubs[1]);
    MATCH_DAY_ENTRY e;
    e.copy = f;
    e.stats = std::make_unique<MATCH_STATS_RECORD>();
    MATCH_STATS_RECORD& r = *e.stats;
    r.set_i32(L::home_id, clubs[0]->id);
    r.set_i32(L::away_id, clubs[1]->id);
    r.set_i16(L::period_end, 495);
    r.set_i32(L::referee, -1);
    r.set_i32(L::attendance, 12000);
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 20; ++i) put_staff(r, side, i, -1);
    // A home player's own goal, and two goals of one away player.
    put_events(r, {{0, 2, 2, 10}, {1, 5, 1, 20}, {1, 5, 1, 30}});
    r.set_u8(L::side_block[0] + L::side::shares + 4, 60);
    r.set_u8(L::side_block[1] + L::side::shares + 4, 40);
    qx3_staff* m = human(0, clubs[0], 0);
    (void)m;
    // A screen of the match view's frame for the page.
    manager->current_slot = 0;
    manager->go_to_screen([] {}, [](int32_t) { return 0; }, 0);
    manager->set_parameter(match_page::FIXTURE_ENTRY, SCREEN_MANAGER::to_param(&e));
    manager->set_parameter(match_page::CONTROL_STATE, MATCH_VIEW_PLAYING);
    manager->set_parameter(match_page::COMMENTARY_SHOWN, 0);
    manager->set_parameter(match_page::REFRESH_COPY, 0);
    DISPLAY& d = *manager->current_display();
    d.reset(1);
    int32_t top = 125, bottom = 500;
    draw_match_overview_page(&top, &bottom);
    EXPECT_GE(find_item(d, "First Half"), 0);
    // The own goal stands in the away column in orange.
    int16_t own_goal = -1;
    for (int16_t i = 0; i < d.item_count; ++i)
        if (std::string(d.items[i].text).find(" og") != std::string::npos) own_goal = i;
    ASSERT_GE(own_goal, 0);
    EXPECT_EQ(d.items[own_goal].column, 2);
    EXPECT_EQ(d.items[own_goal].text_colour, pack_colour(255, 128, 0));
    EXPECT_GE(find_item(d, "21, 31"), 0);
    EXPECT_GE(find_item(d, "11"), 0);
    // The attendance is hidden before half time.
    for (int16_t i = 0; i < d.item_count; ++i)
        EXPECT_EQ(std::string(d.items[i].text).find("Attendance"), std::string::npos);
    // The first update wrote the bars and kept a copy.
    const int16_t box = static_cast<int16_t>(manager->get_parameter(match_page::POSSESSION_ITEM));
    ASSERT_GE(box, 0);
    EXPECT_STREQ(d.items[box + 3].text, "60%");
    EXPECT_STREQ(d.items[box + 4].text, "40%");
    ASSERT_TRUE(get_refresh_copy());
    // Nothing changed: no item is written.
    for (int16_t i = 0; i < d.item_count; ++i) std::strcpy(d.items[i].text, "#");
    update_match_overview_page();
    for (int16_t i = 0; i < d.item_count; ++i) EXPECT_STREQ(d.items[i].text, "#") << i;
    // The share changed: only the bars are written.
    r.set_u8(L::side_block[0] + L::side::shares + 4, 45);
    r.set_u8(L::side_block[1] + L::side::shares + 4, 55);
    update_match_overview_page();
    EXPECT_STREQ(d.items[box + 3].text, "45%");
    EXPECT_STREQ(d.items[box + 4].text, "55%");
    EXPECT_EQ(d.items[box + 3].x1, 277 + 436 * 45 / 100);
    for (int16_t i = 0; i < d.item_count; ++i)
        if (i != box + 3 && i != box + 4) {
            EXPECT_STREQ(d.items[i].text, "#") << i;
        }
    free_refresh_copy();
    // From half time on the attendance shows.
    r.set_i16(L::period_end, 990);
    d.reset(1);
    top = 125;
    bottom = 500;
    draw_match_overview_page(&top, &bottom);
    bool attendance = false;
    for (int16_t i = 0; i < d.item_count; ++i)
        attendance = attendance || std::string(d.items[i].text) == "Attendance - 12000";
    EXPECT_TRUE(attendance);
    free_refresh_copy();
}

}  // namespace
