// The award screens over a fake award manager (yearly, monthly and team
// awards, the competition switcher, the vote) and the board meeting
// request over a recording manager manager.
#include "squad_world.h"

#include "../../../support/drawn_screen.h"
#include "award_manager.h"
#include "award_screens.h"
#include "board_meeting_screen.h"
#include "manager_manager.h"
#include "scrman.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace squad_test;

namespace {

struct FakeYear : YEAR_AWARD {
    std::vector<YEAR_AWARD_RESULT> results;
    std::vector<YEAR_AWARD_RESULT> get_history() const override { return results; }
};
struct FakeTeam : TEAM_AWARD {
    std::vector<TEAM_AWARD_RESULT> teams;
    std::vector<TEAM_AWARD_RESULT> get_history() const override { return teams; }
};
struct FakeSet : NATION_AWARDS {
    int updates = 0;
    void update_award(AWARD*) override { ++updates; }
};
struct RecordingBoard : MANAGER_MANAGER {
    std::vector<std::pair<qx3_club*, int32_t>> requests;
    void handle_board_request(qx3_club* c, int32_t r) override { requests.push_back({c, r}); }
};

class AwardScreenTest : public SquadWorld, public DrawnScreen {
protected:
    SCREEN_MANAGER* drawn_manager() override { return sm.get(); }
    qx3_staff_comp records[6];
    qx3_club_comp league_comps[2];
    FakeYear year_a, year_b, year_other;
    MONTH_AWARD month;
    FakeTeam team;
    FakeSet set;
    AWARD_MANAGER manager;
    AWARD_SHORTLIST shortlist;

    void SetUp() override {
        SquadWorld::SetUp();
        for (int i = 0; i < 6; ++i) {
            records[i].id = i;
            std::snprintf(records[i].name, sizeof records[i].name, "Award Long %d", i);
            std::snprintf(records[i].short_name, sizeof records[i].short_name, "Award %d", i);
        }
        for (int i = 0; i < 2; ++i) {
            league_comps[i].id = i;
            std::snprintf(league_comps[i].short_name, sizeof league_comps[i].short_name, "League %d", i);
        }
        // Set 2: three awards of league 0, one of league 1, then one overall.
        AWARD* order[5] = {&year_a, &year_b, &month, &year_other, &team};
        const qx3_club_comp* comps[5] = {&league_comps[0], &league_comps[0], &league_comps[0], &league_comps[1], nullptr};
        for (int i = 0; i < 5; ++i) {
            order[i]->staff_comp = &records[i];
            order[i]->comp = const_cast<qx3_club_comp*>(comps[i]);
            order[i]->set_index = 2;
            order[i]->award_index = i;
            set.awards.push_back(order[i]);
        }
        set.nation = &nations[0];
        manager.sets[2] = &set;
        award_manager = &manager;
        year_a.shortlist = &shortlist;
        display()->reset(1);
    }
    void TearDown() override {
        sm->clear_history();
        award_manager = nullptr;
        SquadWorld::TearDown();
    }
    AWARD* shown() { return sm->get_pointer_parameter<AWARD>(0); }
    static YEAR_AWARD_RESULT result(int year, int staff, int club) {
        YEAR_AWARD_RESULT r;
        r.year = static_cast<int16_t>(year);
        r.places[0].staff = staff;
        r.places[0].club = club;
        r.places[0].value = 12;
        return r;
    }
};

TEST_F(AwardScreenTest, AnAwardNeverGivenShowsNoAwardsMade) {
    testing::internal::CaptureStderr();
    open_award_screen(nullptr);
    open_award_screen(&records[5]);  // a record without an award
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(sm->current_screen(), nullptr);
    open_award_screen(&records[0]);
    ASSERT_EQ(shown(), &year_a);
    draw();
    EXPECT_NE(text_item("No awards have been made."), nullptr);
    EXPECT_NE(text_item("League 0 Awards"), nullptr);
    EXPECT_NE(text_item("Award 0"), nullptr);
    EXPECT_EQ(set.updates, 1);
    // The monthly award without a first winner says the same.
    sm->set_parameter(0, SCREEN_MANAGER::to_param(&month));
    month.month_count = 2;
    draw();
    EXPECT_NE(text_item("No awards have been made."), nullptr);
}

TEST_F(AwardScreenTest, YearlyWinnersNewestFirstWithSeasons) {
    add(rovers(), "Al", "Ames");
    year_a.season_years = 1;
    year_a.show_values = 1;
    year_a.results = {result(1999, -1, -1), result(2000, 0, rovers().id), result(2001, 0, rovers().id)};
    open_award_screen(&records[0]);
    draw();
    EXPECT_NE(text_item("2000/01"), nullptr);
    EXPECT_NE(text_item("1st"), nullptr);
    EXPECT_NE(text_item("2nd"), nullptr);
    EXPECT_NE(text_item("3rd"), nullptr);
    EXPECT_NE(text_item("1999/00"), nullptr);
    EXPECT_NE(text_item("1998/99"), nullptr);
    EXPECT_NE(text_item("12"), nullptr);
    char text[40];
    format_award_season(2001, 0, text, sizeof text);
    EXPECT_STREQ(text, "2001");
}

TEST_F(AwardScreenTest, TheSwitcherKeepsThePositionAndTheViewListsTheCompetitionsAwards) {
    open_award_screen(&records[2]);  // the third award of league 0
    draw();
    // Three groups: League 0, League 1, Overall.
    EXPECT_NE(text_item(" League 0"), nullptr);
    EXPECT_NE(text_item(" League 1"), nullptr);
    EXPECT_NE(text_item(" Overall"), nullptr);
    // The groups shorter than three give their first award.
    EXPECT_GE(with_command(AWARD_CMD_SWITCH_COMP, SCREEN_MANAGER::to_param(&year_other)), 0);
    EXPECT_GE(with_command(AWARD_CMD_SWITCH_COMP, SCREEN_MANAGER::to_param(&team)), 0);
    // The View pop-up: the two others of league 0.
    EXPECT_GE(with_command(AWARD_CMD_AWARD, SCREEN_MANAGER::to_param(&year_a)), 0);
    EXPECT_GE(with_command(AWARD_CMD_AWARD, SCREEN_MANAGER::to_param(&year_b)), 0);
    EXPECT_EQ(with_command(AWARD_CMD_AWARD, SCREEN_MANAGER::to_param(&month)), -1);
    EXPECT_EQ(sm->current_screen()->answer(with_command(AWARD_CMD_AWARD, SCREEN_MANAGER::to_param(&year_b))), -11);
    EXPECT_EQ(shown(), &year_b);
    // An award alone in its competition has no View pop-up.
    EXPECT_EQ(sm->current_screen()->answer(with_command(AWARD_CMD_SWITCH_COMP, SCREEN_MANAGER::to_param(&year_other))), -4);
    EXPECT_EQ(shown(), &year_other);
    draw();
    EXPECT_EQ(with_command(AWARD_CMD_AWARD), -1);
}

TEST_F(AwardScreenTest, TeamHistoryBarAndSubstitutes) {
    team.substitutes = 2;
    for (int k = 0; k < 3; ++k) {
        TEAM_AWARD_RESULT t;
        t.period_start = DATE::from_day_of_year(-1, static_cast<uint16_t>(1998 + k));
        t.period_end = DATE::from_day_of_year(-1, static_cast<uint16_t>(1999 + k));
        team.teams.push_back(t);
    }
    team.season_years = 1;
    open_award_screen(&records[4]);
    draw();
    EXPECT_NE(text_item("2000/01"), nullptr);
    // The newest: older enabled, newer greyed.
    EXPECT_GE(with_command(AWARD_CMD_OLDER), 0);
    EXPECT_EQ(with_command(AWARD_CMD_NEWER), -1);
    EXPECT_NE(text_item("<< Year"), nullptr);
    EXPECT_NE(text_item("13"), nullptr);  // 11 + 2 rows numbered
    EXPECT_EQ(text_item("14"), nullptr);
    EXPECT_EQ(sm->current_screen()->answer(with_command(AWARD_CMD_OLDER)), -11);
    draw();
    EXPECT_EQ(sm->current_screen()->answer(with_command(AWARD_CMD_OLDER)), -11);
    draw();
    EXPECT_NE(text_item("1998/99"), nullptr);
    EXPECT_EQ(with_command(AWARD_CMD_OLDER), -1);
    EXPECT_GE(with_command(AWARD_CMD_NEWER), 0);
    // With one team there is no bar.
    team.teams.resize(1);
    sm->set_parameter(1, 0);
    draw();
    EXPECT_EQ(text_item("<< Year"), nullptr);
}

TEST_F(AwardScreenTest, AVoteSetsTheContextAndOpensTheNominee) {
    qx3_staff* nominee = add(rovers(), "Al", "Ames");
    NOMINEE n;
    n.staff = nominee->id;
    n.club = rovers().id;
    shortlist.entries = {n};
    open_award_screen(&records[0]);
    draw();
    const int16_t nominations = with_command(AWARD_CMD_NOMINATIONS);
    ASSERT_GE(nominations, 0);
    EXPECT_EQ(sm->current_screen()->answer(nominations), -4);
    // The boss (the last staff record) has not voted: voting mode.
    ASSERT_EQ(sm->current_screen()->build, draw_award_nominations_screen);
    EXPECT_EQ(sm->get_parameter(1), 1);
    draw();
    EXPECT_NE(text_item("Nominations"), nullptr);
    const int16_t vote = with_command(NOMINATIONS_CMD_VOTE, SCREEN_MANAGER::to_param(nominee));
    ASSERT_GE(vote, 0);
    EXPECT_EQ(sm->current_screen()->answer(vote), -4);
    const AWARD_MANAGER::VOTE_CONTEXT& c = manager.vote_contexts[15];
    EXPECT_EQ(c.nominee, nominee);
    EXPECT_EQ(c.set_index, 2);
    EXPECT_EQ(c.award_index, 0);
    // Having voted, he sees no vote buttons.
    shortlist.human_votes[15] = 0;
    open_award_nominations_screen(&year_a);
    EXPECT_EQ(sm->get_parameter(1), 0);
    draw();
    EXPECT_EQ(with_command(NOMINATIONS_CMD_VOTE), -1);
}

// ---- The board meeting ----

class BoardMeetingTest : public SquadWorld, public DrawnScreen {
protected:
    SCREEN_MANAGER* drawn_manager() override { return sm.get(); }
    RecordingBoard board;
    MANAGER_MANAGER* saved = nullptr;
    void SetUp() override {
        SquadWorld::SetUp();
        saved = manager_manager;
        manager_manager = &board;
    }
    void TearDown() override {
        sm->clear_history();
        manager_manager = saved;
        SquadWorld::TearDown();
    }
    std::vector<std::string> requests_shown() {
        std::vector<std::string> out;
        for (int16_t i = 0; i < display()->item_count; ++i)
            if (display()->items[i].command_id == BOARD_CMD_REQUEST) out.push_back(display()->items[i].given_text());
        return out;
    }
};

TEST_F(BoardMeetingTest, OneRequestIsSentAndTheWinBonusIsNeverOffered) {
    rovers().manager = &staff[STAFF - 1];
    const int32_t index = rovers().id;
    open_board_meeting_screen(&index);
    draw();
    EXPECT_EQ(requests_shown(),
              (std::vector<std::string>{"Expand the Stadium", "Invest in youth development",
                                        "Make extra transfer funds available", "Make extra funds for wages available",
                                        "Extra time to rebuild the squad"}));
    EXPECT_EQ(with_command(BOARD_CMD_CONFIRM), -1);
    EXPECT_EQ(sm->current_screen()->answer(with_command(BOARD_CMD_REQUEST, 2)), -11);
    draw();
    EXPECT_EQ(sm->current_screen()->answer(with_command(BOARD_CMD_REQUEST, 4)), -11);
    draw();
    EXPECT_EQ(sm->get_parameter(BOARD_SLOT_REQUEST), 4);
    EXPECT_EQ(sm->current_screen()->answer(with_command(BOARD_CMD_CONFIRM)), -9);
    ASSERT_EQ(board.requests.size(), 1u);
    EXPECT_EQ(board.requests[0].first, &rovers());
    EXPECT_EQ(board.requests[0].second, 4);
    // Cancel sends nothing.
    open_board_meeting_screen(&index);
    draw();
    EXPECT_EQ(sm->current_screen()->answer(with_command(BOARD_CMD_CANCEL)), -9);
    EXPECT_EQ(board.requests.size(), 1u);
    // The request names: six with a long buffer, none with a short one.
    char text[40] = "x";
    MANAGER_MANAGER::get_board_request_name(6, text, sizeof text);
    EXPECT_STREQ(text, "Win bonus for upcoming match");
    char small[14] = "x";
    MANAGER_MANAGER::get_board_request_name(1, small, sizeof small);
    EXPECT_STREQ(small, "x");
}

TEST_F(BoardMeetingTest, AClubWithoutAManagerShowsAnEmptyScreen) {
    const int32_t index = athletic().id;
    open_board_meeting_screen(&index);
    draw();
    EXPECT_EQ(display()->item_count, 0);
    testing::internal::CaptureStderr();
    open_board_meeting_screen(nullptr);
    testing::internal::GetCapturedStderr();
}

}  // namespace
