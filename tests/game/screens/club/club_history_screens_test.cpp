// The club history screen over a recording history owner: honours rows,
// the league and cup views, landmark pages, the record views and their
// choices, the national side's views and the leave callback.
#include "squad_world.h"

#include "club_history_screens.h"
#include "club_history.h"
#include "club_records.h"
#include "comp_honours.h"
#include "comp.h"
#include "comp_text.h"
#include "Database_names.h"
#include "match_stats.h"
#include "league.h"
#include "llist.h"
#include "menubar.h"
#include "scrman.h"
#include "staff_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace squad_test;

namespace {

// The history owner as the tests fill it.
struct FakeHistory : CLUB_RECORD_SERVICES {
    std::vector<LEAGUE_SEASON_ENTRY> seasons;
    std::vector<CUP_SEASON_ENTRY> runs;
    int landmarks = 0;
    int league_reads = 0, landmark_reads = 0;
    std::vector<LEAGUE_SEASON_ENTRY> get_league_history(qx3_club*) override {
        ++league_reads;
        return seasons;
    }
    std::vector<CUP_SEASON_ENTRY> get_cup_history(qx3_club*) override { return runs; }
    // Landmark i is the int i; its date is day i of 2000.
    LLIST* get_club_history(qx3_club*, int32_t) override {
        ++landmark_reads;
        if (!landmarks) return nullptr;
        LLIST* l = new LLIST;
        for (int i = 0; i < landmarks; ++i) l->add_copy(&i, sizeof i);
        return l;
    }
    void build_club_history_text(const void* entry, COMP_TEXT* t) override {
        t->set_text(("landmark " + std::to_string(*static_cast<const int*>(entry))).c_str());
    }
    DATE get_club_history_date(const void* entry) override {
        return DATE::from_day_of_year(static_cast<int16_t>(*static_cast<const int*>(entry) % 300), 2000);
    }
};

class ClubHistoryTest : public SquadWorld {
protected:
    FakeHistory history;
    qx3_club_comp cups[3];
    qx3_club_comp all_comps[5];
    qx3_club_comp_history records[20];
    qx3_club_comp_history* saved_histories = nullptr;
    int32_t saved_history_count = 0;

    void SetUp() override {
        SquadWorld::SetUp();
        set_club_record_services(&history);
        club_records = new CLUB_RECORDS(nullptr);
        // Five competitions: 0 a league, 1-2 domestic cups, 3 a continental
        // cup (no nation), 4 a world cup (no continent).
        for (int i = 0; i < 5; ++i) {
            all_comps[i].id = i;
            all_comps[i].continent = &continent;
            all_comps[i].nation = &nations[0];
            std::snprintf(all_comps[i].name, sizeof all_comps[i].name, "Comp %d", i);
            std::snprintf(all_comps[i].short_name, sizeof all_comps[i].short_name, "C%d", i);
        }
        all_comps[3].nation = nullptr;
        all_comps[4].continent = nullptr;
        all_comps[4].nation = nullptr;
        database.club_comps = all_comps;
        database.club_comp_count = 5;
        rovers().division = &all_comps[0];
        saved_histories = database.comp_histories;
        saved_history_count = database.comp_history_count;
        database.comp_histories = records;
        database.comp_history_count = 0;
        display()->reset(1);
    }
    void TearDown() override {
        sm->clear_history();
        database.comp_histories = saved_histories;
        database.comp_history_count = saved_history_count;
        set_club_record_services(nullptr);
        delete club_records;
        club_records = nullptr;
        MATCH_STATS::check_match_id_hook = nullptr;
        SquadWorld::TearDown();
    }
    DISPLAY* display() { return sm->current_display(); }
    void add_record(int comp, int year, qx3_club* winners, qx3_club* runners = nullptr, qx3_club* third = nullptr) {
        qx3_club_comp_history& h = records[database.comp_history_count++];
        h = {};
        h.competition = &all_comps[comp];
        h.year = static_cast<int16_t>(year);
        h.winners = winners;
        h.runners_up = runners;
        h.third_place = third;
    }
    void open(qx3_club* club, int fans = 0) {
        open_club_history_screen(club, 0, fans);
        draw();
    }
    void draw() {
        display()->reset(1);
        testing::internal::CaptureStderr();
        sm->current_screen()->build();
        testing::internal::GetCapturedStderr();
    }
    int64_t slot(int s) { return sm->get_parameter(s); }
    // The texts of the list area's column, by row (the area with the most
    // items that has the column).
    std::vector<std::string> column(int16_t area, int32_t c) {
        std::vector<std::string> out;
        for (int16_t i = 0; i < display()->item_count; ++i) {
            const GUIO& g = display()->items[i];
            if (g.area != area || g.column != c) continue;
            if (static_cast<size_t>(g.value) >= out.size()) out.resize(static_cast<size_t>(g.value) + 1);
            out[static_cast<size_t>(g.value)] = g.given_text();
        }
        return out;
    }
    int16_t list_area(int32_t min_columns) {
        int16_t best = -1;
        for (int16_t a = 0; a < display()->area_count; ++a)
            if (display()->areas[a].column_count >= min_columns && display()->areas[a].x0 == 110 &&
                display()->areas[a].y0 >= 120 && display()->areas[a].y1 > 300)
                best = a;
        return best;
    }
    int16_t with_command(int32_t command, ITEM_DATA data) {
        for (int16_t i = 0; i < display()->item_count; ++i)
            if (display()->items[i].command_id == command && display()->items[i].data == data) return i;
        return -1;
    }
    const GUIO* text_item(const std::string& t) {
        for (int16_t i = 0; i < display()->item_count; ++i)
            if (t == display()->items[i].given_text()) return &display()->items[i];
        return nullptr;
    }
    int32_t click(int16_t item) { return sm->current_screen()->answer(item); }
};

TEST_F(ClubHistoryTest, TheOpenerSetsTheViewAndTheChosenRecords) {
    struct CASE {
        int fans;
        int64_t view, players;
    } cases[] = {{0, HISTORY_VIEW_RECORDS, 16}, {1, HISTORY_VIEW_PLAYERS, 32}};
    for (const CASE& c : cases) {
        open(&rovers(), c.fans);
        EXPECT_EQ(slot(HISTORY_SLOT_VIEW), c.view);
        EXPECT_EQ(slot(HISTORY_SLOT_SCOPE), 1);
        EXPECT_EQ(slot(HISTORY_SLOT_POSITIONS), 1);
        EXPECT_EQ(slot(HISTORY_SLOT_ATTENDANCES), 3);
        EXPECT_EQ(slot(HISTORY_SLOT_RESULTS), 7);
        EXPECT_EQ(slot(HISTORY_SLOT_SEQUENCES), 12);
        EXPECT_EQ(slot(HISTORY_SLOT_PLAYERS), c.players);
        EXPECT_EQ(slot(HISTORY_SLOT_TRANSFERS), 28);
        EXPECT_EQ(slot(HISTORY_SLOT_SELECTION), -1);
        EXPECT_EQ(slot(HISTORY_SLOT_PAGE), 1);
    }
    // Switching club from the title menu keeps the view and the choices.
    sm->set_parameter(HISTORY_SLOT_VIEW, HISTORY_VIEW_RESULTS);
    sm->set_parameter(HISTORY_SLOT_RESULTS, 9);
    open_club_history_screen(&athletic(), 1, 0);
    EXPECT_EQ(sm->get_pointer_parameter<qx3_club>(HISTORY_SLOT_CLUB), &athletic());
    EXPECT_EQ(slot(HISTORY_SLOT_VIEW), HISTORY_VIEW_RESULTS);
    EXPECT_EQ(slot(HISTORY_SLOT_RESULTS), 9);
}

TEST_F(ClubHistoryTest, HonoursGroupByCompetitionAndPlacingWithEightYearsARow) {
    for (int y = 1990; y < 1999; ++y) add_record(1, y, &rovers(), &athletic());
    add_record(1, 1985, &athletic(), &rovers());
    add_record(0, 1995, &athletic(), nullptr, &rovers());
    add_record(4, 1970, &rovers());
    add_record(3, 1980, &athletic());  // not the club's
    open(&rovers());
    sm->set_parameter(HISTORY_SLOT_VIEW, HISTORY_VIEW_COMPETITIONS);
    draw();
    const int16_t area = list_area(3);
    ASSERT_GE(area, 0);
    // World competition first, then the domestic cup (winners, then
    // runners-up), then the league.
    const std::vector<std::string> names = column(area, 0), placings = column(area, 1), years = column(area, 2);
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names[0], "  Comp 4");
    EXPECT_EQ(placings[0], "  Winners");
    EXPECT_EQ(years[0], "  1970");
    EXPECT_EQ(names[1], "  Comp 1");
    EXPECT_EQ(placings[1], "  Winners");
    EXPECT_EQ(years[1], "  1990, 1991, 1992, 1993, 1994, 1995, 1996, 1997");
    EXPECT_EQ(names[2], "");
    EXPECT_EQ(placings[2], "");
    EXPECT_EQ(years[2], "  1998");
    EXPECT_EQ(names[3], "");
    EXPECT_EQ(placings[3], "  Runners Up");
    EXPECT_EQ(years[3], "  1985");
    EXPECT_EQ(names[4], "  Comp 0");
    EXPECT_EQ(placings[4], "  Third Placed");
}

TEST_F(ClubHistoryTest, AClubWithoutHistoryDrawsEveryViewWithEmptyRows) {
    open(&rovers());
    for (int view = HISTORY_VIEW_COMPETITIONS; view <= HISTORY_VIEW_TRANSFERS; ++view) {
        sm->set_parameter(HISTORY_SLOT_VIEW, view);
        draw();
        EXPECT_NE(display()->item_count, 0) << view;
        if (view == HISTORY_VIEW_COMPETITIONS) {
            // No league seasons: only "Honours" to choose.
            EXPECT_EQ(text_item(" Domestic Leagues"), nullptr);
            EXPECT_NE(text_item(" Honours"), nullptr);
        }
    }
    // The same for a national side and a second side.
    for (qx3_club* side : {&senior(0), &second(0)}) {
        open(side);
        for (int view = HISTORY_VIEW_COMPETITIONS; view <= HISTORY_VIEW_TRANSFERS; ++view) {
            sm->set_parameter(HISTORY_SLOT_VIEW, view);
            draw();
            EXPECT_NE(display()->item_count, 0);
        }
    }
}

TEST_F(ClubHistoryTest, LeagueSeasonsAndCupRunsFillTheCompetitionsView) {
    LEAGUE_SEASON_ENTRY s;
    s.comp_id = 0;
    s.year = 1999;
    s.position = 2;
    s.played = 38;
    s.won = 20;
    s.drawn = 10;
    s.lost = 8;
    s.goals_for = 61;
    s.goals_against = 40;
    s.points = 70;
    history.seasons = {s};
    CUP_SEASON_ENTRY r;
    r.comp_id = 2;
    r.year = 1998;
    history.runs = {r};
    open(&rovers());
    sm->set_parameter(HISTORY_SLOT_VIEW, HISTORY_VIEW_COMPETITIONS);
    draw();
    // Honours, Domestic Leagues, the league, the cup.
    EXPECT_NE(text_item(" Domestic Leagues"), nullptr);
    EXPECT_NE(text_item(" Comp 0"), nullptr);
    EXPECT_NE(text_item(" Comp 2"), nullptr);
    ASSERT_GE(with_command(HISTORY_CMD_SELECTION, -2), 0);
    EXPECT_EQ(click(with_command(HISTORY_CMD_SELECTION, -2)), -11);
    draw();
    const int16_t area = list_area(10);
    ASSERT_GE(area, 0);
    const std::vector<std::string> pld = column(area, 3), pts = column(area, 9), place = column(area, 1);
    ASSERT_GE(pld.size(), 2u);
    EXPECT_EQ(pld[0], "Pld");
    EXPECT_EQ(pld[1], "38");
    EXPECT_EQ(pts[1], "70");
    EXPECT_EQ(place[1], "3rd");
    EXPECT_EQ(column(area, 5)[0], "Drn");
    // The lists are read once and reused by the rebuilds.
    EXPECT_EQ(history.league_reads, 1);
}

TEST_F(ClubHistoryTest, LandmarksPageOnlyAboveOneHundredNewestFirst) {
    struct CASE {
        int count;
        bool paged;
    } cases[] = {{100, false}, {101, true}};
    for (const CASE& c : cases) {
        history.landmarks = c.count;
        open(&rovers());
        sm->set_parameter(HISTORY_SLOT_VIEW, HISTORY_VIEW_LANDMARKS);
        draw();
        EXPECT_EQ(with_command(HISTORY_CMD_PAGE_ON, 0) >= 0, c.paged) << c.count;
        const int16_t area = list_area(2);
        ASSERT_GE(area, 0);
        std::vector<std::string> texts;
        for (int16_t i = 0; i < display()->item_count; ++i)
            if (display()->items[i].area == area && std::string(display()->items[i].given_text()).rfind("landmark", 0) == 0)
                texts.push_back(display()->items[i].given_text());
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), "landmark " + std::to_string(c.count - 1));
        if (!c.paged) {
            EXPECT_EQ(texts.size(), 100u);
        }
        if (c.paged) {
            EXPECT_LT(texts.size(), 101u);
            EXPECT_EQ(click(with_command(HISTORY_CMD_PAGE_ON, 0)), -11);
            EXPECT_EQ(slot(HISTORY_SLOT_PAGE), 2);
        }
    }
}

TEST_F(ClubHistoryTest, RecordChoicesFollowTheKeptRecords) {
    qx3_staff* scorer = &database.staff[0];
    ASSERT_NE(scorer, nullptr);
    CLUB_RECORD_SET* season = club_records->get_season_set(&rovers(), 1);
    season->top_scorer.value = 5;
    fill_staff_identity(scorer, &season->top_scorer.player);
    char name[200];
    get_staff_name_from_ids(season->top_scorer.player.first_name_id, season->top_scorer.player.second_name_id,
                            season->top_scorer.player.common_name_id, name, sizeof name, 1, scorer->id);
    open(&rovers());
    // The Players view of a club whose stored choice is the national-side
    // record shows the first kept player record.
    sm->set_parameter(HISTORY_SLOT_VIEW, HISTORY_VIEW_PLAYERS);
    sm->set_parameter(HISTORY_SLOT_PLAYERS, 27);
    draw();
    EXPECT_EQ(slot(HISTORY_SLOT_PLAYERS), 16);
    EXPECT_NE(text_item("Top Goalscorer"), nullptr);
    // The season in progress, its record without a season text; the
    // all-time set is not a column of the history page.
    EXPECT_NE(text_item(std::string(name) + " - 5"), nullptr);
    const int64_t sets = slot(HISTORY_SLOT_RECORD_SETS);
    EXPECT_EQ(slot(HISTORY_SLOT_RECORD_SET_COUNT), 2);
    // A click on "Average Attendance" in the Records view opens Attendances
    // on it, scrolled to the top.
    sm->set_parameter(HISTORY_SLOT_VIEW, HISTORY_VIEW_RECORDS);
    sm->set_parameter(HISTORY_SLOT_ATTENDANCES + 1, 7);
    draw();
    const int16_t average = with_command(HISTORY_CMD_RECORD, 6);
    ASSERT_GE(average, 0);
    EXPECT_EQ(click(average), -11);
    EXPECT_EQ(slot(HISTORY_SLOT_VIEW), HISTORY_VIEW_ATTENDANCES);
    EXPECT_EQ(slot(HISTORY_SLOT_ATTENDANCES), 6);
    EXPECT_EQ(slot(HISTORY_SLOT_ATTENDANCES + 1), 0);
    draw();
    // The record sets are read once for the screen.
    EXPECT_EQ(slot(HISTORY_SLOT_RECORD_SETS), sets);
    // National-only and season-only records are not listed for a club in
    // the all-time scope.
    sm->set_parameter(HISTORY_SLOT_VIEW, HISTORY_VIEW_RECORDS);
    draw();
    EXPECT_EQ(with_command(HISTORY_CMD_RECORD, 27), -1);
    EXPECT_EQ(with_command(HISTORY_CMD_RECORD, 32), -1);
    EXPECT_GE(with_command(HISTORY_CMD_RECORD, 1), 0);
}

// The Records view in both scopes: a club that never played shows "-" for
// every record it keeps; a win shows its score, linked to the stored match
// only while the store still holds it.
TEST_F(ClubHistoryTest, TheRecordsViewShowsEachKeptRecordInBothScopes) {
    for (int scope : {1, 2}) {
        open(&rovers());
        sm->set_parameter(HISTORY_SLOT_VIEW, HISTORY_VIEW_RECORDS);
        sm->set_parameter(HISTORY_SLOT_SCOPE, scope);
        draw();
        int dashes = 0;
        for (int16_t i = 0; i < display()->item_count; ++i)
            if (std::string(display()->items[i].given_text()) == "-") ++dashes;
        int kept = 0;
        for (int t = 1; t <= 32; ++t) kept += CLUB_RECORDS::is_record_kept(t, &rovers(), scope);
        EXPECT_EQ(dashes, kept) << scope;
    }
    CLUB_RECORD_SET* t = club_records->get_all_time_set(&rovers(), 1);
    t->biggest_win.date = DATE::from_day_month_year(3, 9, 2000);
    t->biggest_win.comp_id = 0;
    t->biggest_win.venue = 1;
    t->biggest_win.club_id = rovers().id;
    t->biggest_win.opponent_id = athletic().id;
    t->biggest_win.goals_for = 3;
    t->biggest_win.goals_against = 0;
    t->biggest_win.match_id = 12;
    for (bool stored : {false, true}) {
        MATCH_STATS::check_match_id_hook = [stored](int32_t id, int32_t, int32_t, int16_t, int16_t) {
            return stored && id == 12;
        };
        COMP_TEXT line;
        ASSERT_EQ(club_records->write_view_record_text(&rovers(), 1, 7, &line), 1);
        const std::string text = line.text ? line.text : "";
        EXPECT_EQ(text.rfind(std::string("3-0 v ") + athletic().short_name + " (H) ", 0), 0u) << text;
        std::vector<int32_t> kinds;
        if (line.links) {
            line.links->rewind();
            while (void* d = line.links->get_next()) kinds.push_back(static_cast<COMP_TEXT_LINK*>(d)->link_kind);
        }
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 2003), stored ? 1 : 0);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 2005), 1);
    }
    // The season view of the same club: nothing this season.
    COMP_TEXT season;
    EXPECT_EQ(club_records->write_view_record_text(&rovers(), 2, 7, &season), 0);
    EXPECT_STREQ(season.text, "-");
}

TEST_F(ClubHistoryTest, RecordKeepingRulesByTypeSideAndScope) {
    struct CASE {
        int type;
        bool national;
        int scope;
        bool kept;
    } cases[] = {{1, false, 1, true},  {1, true, 1, false},  {6, true, 2, false}, {27, false, 1, false},
                 {27, true, 1, true},  {32, false, 1, false}, {32, false, 2, true}, {3, true, 1, true},
                 {28, true, 2, false}, {31, false, 1, true},  {33, false, 1, true}};
    for (const CASE& c : cases)
        EXPECT_EQ(CLUB_RECORDS::is_record_kept(c.type, c.national ? &senior(1) : &rovers(), c.scope), c.kept)
            << c.type << " " << c.national << " " << c.scope;
}

TEST_F(ClubHistoryTest, ANationalSideOpensOnCompetitionsWithoutPositionsAndTransfers) {
    for (int stored : {HISTORY_VIEW_POSITIONS, HISTORY_VIEW_TRANSFERS}) {
        open_club_history_screen(&senior(0), 0, 0);
        sm->set_parameter(HISTORY_SLOT_VIEW, stored);
        draw();
        EXPECT_EQ(slot(HISTORY_SLOT_VIEW), HISTORY_VIEW_COMPETITIONS);
        EXPECT_EQ(with_command(HISTORY_CMD_VIEW, HISTORY_VIEW_POSITIONS), -1);
        EXPECT_EQ(with_command(HISTORY_CMD_VIEW, HISTORY_VIEW_TRANSFERS), -1);
        EXPECT_GE(with_command(HISTORY_CMD_VIEW, HISTORY_VIEW_RECORDS), 0);
    }
}

TEST_F(ClubHistoryTest, TheLeaveCallbackFreesTheOwnedLists) {
    LEAGUE_SEASON_ENTRY s;
    s.comp_id = 0;
    history.seasons = {s};
    open(&rovers());
    sm->set_parameter(HISTORY_SLOT_VIEW, HISTORY_VIEW_COMPETITIONS);
    draw();
    sm->set_parameter(HISTORY_SLOT_VIEW, HISTORY_VIEW_POSITIONS);
    draw();
    EXPECT_NE(slot(HISTORY_SLOT_LEAGUES), 0);
    EXPECT_NE(slot(HISTORY_SLOT_RECORD_SETS), 0);
    leave_club_history_screen();
    for (int s2 : std::initializer_list<int>{HISTORY_SLOT_LEAGUES, HISTORY_SLOT_LEAGUE_IDS, HISTORY_SLOT_CUPS, HISTORY_SLOT_CUP_IDS,
                   HISTORY_SLOT_RECORD_SETS, HISTORY_SLOT_RECORD_SET_COUNT})
        EXPECT_EQ(slot(s2), 0) << s2;
    // A null club: the error box and nothing drawn.
    open_club_history_screen(nullptr, 0, 0);
    draw();
    EXPECT_EQ(display()->item_count, 0);
}

TEST_F(ClubHistoryTest, FinalsNamedQualifyingSectionsAndTheLinkOpensTheFansView) {
    EXPECT_FALSE(is_finals_named_qualifying(nullptr));
    EXPECT_FALSE(is_finals_named_qualifying(&all_comps[1]));
    // The link of the fans' player of the year, from a screen.
    open(&athletic());
    display()->reset(1);
    const int16_t item = display()->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 10, 10, 0, 0, 0, 0, 0, 1, 1, 0, "x", 0,
                                             LINK_KIND_CLUB_HISTORY, SCREEN_MANAGER::to_param(&rovers()), -1);
    EXPECT_EQ(handle_link_item_command(item), -4);
    ASSERT_EQ(sm->current_screen()->build, draw_club_history_screen);
    EXPECT_EQ(slot(HISTORY_SLOT_VIEW), HISTORY_VIEW_PLAYERS);
    EXPECT_EQ(slot(HISTORY_SLOT_PLAYERS), 32);
}


// Over the records' own owners: the season the history recorded fills the
// league view and the club's chain nodes the landmarks, newest first.
TEST_F(ClubHistoryTest, TheViewsShowWhatTheRecordsKept) {
    set_club_record_services(nullptr);
    CLUB_HISTORY seasons(nullptr);
    STAFF_RECORDS landmarks(nullptr);
    club_history = &seasons;
    staff_records = &landmarks;
    const std::vector<COMP*> saved_comps = comp_table;
    LEAGUE league;
    league.record = &all_comps[0];
    league.season_year = 1999;
    league.team_count = 2;
    league.schedule_count = 10;
    league.season_complete = 1;
    struct ROW {
        qx3_club* club;
        uint8_t won, drawn, lost;
        int16_t goals_for, goals_against, points;
    } rows[] = {{&athletic(), 2, 3, 5, 9, 14, 9}, {&rovers(), 6, 3, 1, 18, 7, 21}};
    for (const ROW& r : rows) {
        LEAGUE_ROW row(r.club, -1, 0, 0);
        row.overall.played = 10;
        row.overall.won = r.won;
        row.overall.drawn = r.drawn;
        row.overall.lost = r.lost;
        row.overall.goals_for = r.goals_for;
        row.overall.goals_against = r.goals_against;
        row.overall.points = r.points;
        league.rows.push_back(row);
    }
    athletic().division = &all_comps[0];
    comp_table.assign(5, nullptr);
    comp_table[0] = &league;
    ASSERT_EQ(seasons.record_season(&league), 1);
    CLUB_HISTORY_NODE first, second;
    first.date = DATE::from_day_month_year(1, 4, 1999);
    first.kind = HISTORY_RELEGATION;
    first.id = 0;
    second.date = DATE::from_day_month_year(20, 4, 2000);
    second.kind = HISTORY_PROMOTION;
    second.id = 0;
    landmarks.write_club_node(&rovers(), first);
    landmarks.write_club_node(&rovers(), second);

    open(&rovers());
    sm->set_parameter(HISTORY_SLOT_VIEW, HISTORY_VIEW_COMPETITIONS);
    sm->set_parameter(HISTORY_SLOT_SELECTION, -2);
    draw();
    int16_t area = list_area(10);
    ASSERT_GE(area, 0);
    // The leader after the sort: 1st, 10 played, 6-3-1, 18 for, 7 against,
    // 21 points.
    const std::vector<std::string> expected = {"1st", "  Comp 0", "10", "6", "3", "1", "18", "7", "21"};
    for (int32_t c = 1; c < 10; ++c) {
        const std::vector<std::string> cells = column(area, c);
        ASSERT_GE(cells.size(), 3u) << c;
        EXPECT_EQ(cells[1], expected[static_cast<size_t>(c - 1)]) << c;
        EXPECT_EQ(cells[2], "") << c;  // one season only
    }
    sm->set_parameter(HISTORY_SLOT_VIEW, HISTORY_VIEW_LANDMARKS);
    draw();
    area = list_area(2);
    ASSERT_GE(area, 0);
    std::vector<std::string> lines;
    for (int16_t i = 0; i < display()->item_count; ++i) {
        const std::string t = display()->items[i].given_text();
        if (display()->items[i].area == area && t.rfind("  ", 0) == 0) lines.push_back(t);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"  Promotion from Comp 0", "  Relegation from Comp 0"}));
    char date[40];
    second.date.format_numeric(date, sizeof date, 255);
    // The newest node's date leads its row.
    const GUIO* dated = text_item(date);
    ASSERT_NE(dated, nullptr);
    EXPECT_EQ(dated->area, area);
    EXPECT_EQ(dated->value, 0);

    sm->clear_history();
    comp_table = saved_comps;
    club_history = nullptr;
    staff_records = nullptr;
}

}  // namespace
