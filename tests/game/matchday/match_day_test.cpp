// The match day on the mini world: a slot of fixtures played as quick
// results with the engine off, the result consumers in their order, the
// stored records, call-offs and their new dates, the whole fixture record
// kept, and a human manager's match (on holiday too) prepared once and
// played.
#include "comp_world.h"
#include "comp.h"
#include "Database_staff.h"
#include "db_records.h"
#include "game.h"
#include "fix_man.h"
#include "fixture.h"
#include "game_state.h"
#include "human_manager.h"
#include "match_day.h"
#include "match_services.h"
#include "match_stats.h"
#include "post_match.h"
#include "reserve_comp.h"
#include "utils.h"
#include "auto_setup.h"
#include "tactics.h"
#include "scrman.h"
#include "../lib/TempFolder.h"
#include "../lib/graphics_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string>* calls = nullptr;
std::vector<std::pair<int32_t, int>>* prepared = nullptr;
int progress_lines = 0;
int date_lines = 0;

void note(const char* what, FIXTURE* f) {
    calls->push_back(std::string(what) + " " + std::to_string(f->home_id) + "-" + std::to_string(f->away_id));
}

// A competition that notes the fixtures it is given.
class RECORDING_COMP : public COMP {
public:
    int32_t process_fixture(FIXTURE& f, const uint8_t* stats) override {
        note(stats ? "comp" : "comp without record", &f);
        return 1;
    }
    bool is_club_in_comp(const qx3_club*) override { return false; }
    bool update_club_standing(qx3_club*) override { return false; }
};

const char* const kOrder[] = {"comp",      "contracts",     "discipline",    "national", "injuries",
                              "player stats", "transfers", "club records", "staff records", "awards",
                              "managers",  "finance",       "scouts"};

class MatchDayTest : public CompWorldTest {
protected:
    std::vector<std::string> call_log;
    std::vector<std::pair<int32_t, int>> prepare_log;
    std::vector<FIXTURE> fixtures;
    std::unique_ptr<MATCH_STATS> store;
    // The matches pick their teams with the shipped formations.
    std::unique_ptr<TACTICS> tactics_store;
    RECORDING_COMP recorder;
    std::vector<COMP*> saved_table;
    RESERVE_COMP* saved_reserve = nullptr;
    uint8_t saved_engine = 1;
    int32_t saved_in_progress = 0;
    DATE day;

    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        make_manager(2000);
        calls = &call_log;
        prepared = &prepare_log;
        progress_lines = date_lines = 0;
        saved_engine = match_engine_enabled;
        saved_in_progress = game_in_progress;
        saved_reserve = reserve_comp;
        reserve_comp = nullptr;
        game_in_progress = 0;
        match_neighbours = match_neighbours_defaults;
        match_day_services = match_day_services_defaults;
        post_match_services = post_match_services_defaults;
        match_day_services.check_fixture_called_off = [](const FIXTURE*) -> uint8_t { return 0; };
        match_day_services.show_progress = [](int display, const char*) {
            // Shown on every display while the matches run.
            if (display == -1 && matches_running) ++progress_lines;
        };
        match_day_services.show_game_date = [](const DATE&, int) { ++date_lines; };
        match_neighbours.prepare_fixture = [](FIXTURE* f, int mode) { prepared->push_back({f->home_id, mode}); };
        match_neighbours.process_contract_result = [](FIXTURE* f, const uint8_t*) { note("contracts", f); };
        match_neighbours.process_discipline_result = [](FIXTURE* f, const uint8_t*) { note("discipline", f); };
        match_neighbours.record_national_team_match = [](FIXTURE* f, const uint8_t*) { note("national", f); };
        match_neighbours.process_injuries = [](FIXTURE* f, const uint8_t*) { note("injuries", f); };
        match_neighbours.add_player_stats = [](FIXTURE* f, const uint8_t*) { note("player stats", f); };
        match_neighbours.process_transfer_result = [](FIXTURE* f, const uint8_t*) { note("transfers", f); };
        match_neighbours.record_club_match = [](FIXTURE* f, const uint8_t*) { note("club records", f); };
        match_neighbours.record_staff_match = [](FIXTURE* f, const uint8_t*) { note("staff records", f); };
        match_neighbours.add_award_result = [](FIXTURE* f, const uint8_t*) { note("awards", f); };
        match_neighbours.process_manager_result = [](FIXTURE* f, const uint8_t*) { note("managers", f); };
        match_neighbours.process_finance_result = [](FIXTURE* f, const uint8_t*) { note("finance", f); };
        match_neighbours.process_scout_result = [](FIXTURE* f, const uint8_t*) { note("scouts", f); };

        store = std::make_unique<MATCH_STATS>(nullptr, 80);
        match_stats = store.get();
        {
            ScopedEnv folder("QX3_TACTICS", (std::string(QX_BUILD_DIR) + "/install/data").c_str());
            testing::internal::CaptureStderr();
            tactics_store = std::make_unique<TACTICS>(nullptr);
            testing::internal::GetCapturedStderr();
            tactics = tactics_store.get();
        }
        saved_table = comp_table;
        comp_table.assign(static_cast<size_t>(database.club_comp_count), nullptr);

        // Twenty league fixtures of the English divisions on one afternoon,
        // two clubs of one division each.
        day = DATE::from_day_month_year(2, 9, 2000);
        current_date = day;
        std::map<const qx3_club_comp*, std::vector<qx3_club*>> by_division;
        const qx3_nation* england = comp_world::nation(well_known::ENGLAND);
        for (int32_t i = 0; i < database.club_count; ++i) {
            qx3_club* c = &database.clubs[i];
            if (c->nation == england && c->division && !is_national_team(c)) by_division[c->division].push_back(c);
        }
        for (auto& [division, clubs] : by_division) {
            comp_table[static_cast<size_t>(division->id)] = &recorder;
            for (size_t k = 0; k + 1 < clubs.size() && fixtures.size() < 20; k += 2) {
                FIXTURE f = comp_world::make_fixture(const_cast<qx3_club_comp*>(division), clubs[k + 1], clubs[k],
                                                     2, 9, 2000, FIXTURE_LEAGUE, 1);
                f.deadline_year = 2001;
                f.deadline_day = 100;
                fixtures.push_back(f);
            }
        }
        ASSERT_EQ(fixtures.size(), 20u);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            comp_table = saved_table;
            match_stats = nullptr;
            tactics = nullptr;
            reserve_comp = saved_reserve;
            match_engine_enabled = saved_engine;
            game_in_progress = saved_in_progress;
        }
        match_neighbours = match_neighbours_defaults;
        match_day_services = match_day_services_defaults;
        calls = nullptr;
        prepared = nullptr;
        CompWorldTest::TearDown();
    }
    void insert_all() {
        for (const FIXTURE& f : fixtures) ASSERT_EQ(fix_man->insert_fixture(f), 1);
    }
    // The fixture manager's own record of a fixture of the list.
    FIXTURE* stored(const FIXTURE& f) {
        for (int p = 0; p < fixture_partition_count(); ++p) {
            LLIST* list = get_day_fixture_list(day, 1, p);
            for (LLIST_NODE* n = list ? list->head : nullptr; n; n = n->next) {
                FIXTURE* x = static_cast<FIXTURE*>(n->data);
                if (x->home_id == f.home_id && x->away_id == f.away_id) return x;
            }
        }
        return nullptr;
    }
    std::vector<std::string> calls_for(const FIXTURE& f) {
        std::vector<std::string> out;
        const std::string tail = " " + std::to_string(f.home_id) + "-" + std::to_string(f.away_id);
        for (const std::string& c : call_log)
            if (c.size() > tail.size() && c.compare(c.size() - tail.size(), tail.size(), tail) == 0)
                out.push_back(c.substr(0, c.size() - tail.size()));
        return out;
    }
};

TEST_F(MatchDayTest, ASlotOfTwentyPlaysAsQuickResultsAndFeedsEveryConsumerInOrder) {
    match_engine_enabled = 0;
    // The first fixture also carries a first-leg score and its substitutes
    // word, the last bytes of the record.
    fixtures[0].home_first_leg_goals = 1;
    fixtures[0].away_first_leg_goals = 3;
    fixtures[0].bits = static_cast<uint16_t>(FIXTURE_DATE_FIXED | 0x35);
    insert_all();

    MATCH_DAY md(&day, 1);
    ASSERT_EQ(md.entries.size(), 20u);
    EXPECT_EQ(md.any_of_interest, 0);
    for (const MATCH_DAY_ENTRY& e : md.entries) {
        ASSERT_NE(e.record, nullptr);
        EXPECT_TRUE(fixtures_equal(e.copy, *e.record));  // all 79 bytes
        EXPECT_EQ(e.last_result, 255);
        EXPECT_EQ(e.human_involved, 0);
    }
    // Entries run by competition, then by the home club's name.
    for (size_t i = 1; i < md.entries.size(); ++i) {
        const FIXTURE& a = md.entries[i - 1].copy;
        const FIXTURE& b = md.entries[i].copy;
        ASSERT_LE(a.comp_id, b.comp_id);
        if (a.comp_id == b.comp_id) EXPECT_LE(compare_text(a.home->name, b.home->name, 0, 0), 0);
    }
    ASSERT_FALSE(md.comp_groups.empty());
    EXPECT_EQ(md.comp_groups.front().first_entry, 0);
    EXPECT_EQ(md.comp_groups.back().last_entry, 19);

    EXPECT_EQ(md.play(), 1);
    EXPECT_EQ(md.played_count, 20);
    EXPECT_EQ(progress_lines, 0);  // quick results show no progress line
    EXPECT_EQ(date_lines, 0);
    int stored_records = 0;
    for (const MATCH_STATS_INDEX_ENTRY& e : store->index)
        if (e.year == 2000) ++stored_records;
    EXPECT_EQ(stored_records, 20);

    const std::vector<std::string> order(std::begin(kOrder), std::end(kOrder));
    for (const FIXTURE& f : fixtures) {
        EXPECT_EQ(calls_for(f), order) << f.home_id;
        const FIXTURE* r = stored(f);
        ASSERT_NE(r, nullptr);
        EXPECT_NE(r->home_goals, GOALS_NOT_PLAYED);
        ASSERT_NE(r->aux_id, -1);
        EXPECT_TRUE(MATCH_STATS::check_match_id(r->aux_id, f.home_id, f.away_id, 2000,
                                                static_cast<int16_t>(f.day)));
        MATCH_STATS_RECORD back;
        ASSERT_TRUE(store->read_match_record(r->aux_id, &back));
        EXPECT_EQ(back.i32(0), f.home_id);
        EXPECT_EQ(back.u8(76), 1);  // a quick result
    }
    ASSERT_EQ(call_log.size(), 20u * 13u);
    const FIXTURE* first = stored(fixtures[0]);
    // The stored match finds its fixture again, whole.
    FIXTURE found;
    ASSERT_TRUE(store->find_fixture(first->aux_id, &found));
    EXPECT_TRUE(fixtures_equal(found, *first));
    // A second leg: the first-leg fields now hold the aggregate.
    EXPECT_EQ(first->home_first_leg_goals, 1 + first->home_goals);
    EXPECT_EQ(first->away_first_leg_goals, 3 + first->away_goals);
    EXPECT_EQ(first->bits, FIXTURE_DATE_FIXED | 0x35);
}

TEST_F(MatchDayTest, ACalledOffFixtureIsListedMarkedAndGivenANewDate) {
    match_engine_enabled = 0;
    static int32_t called_off_home;
    called_off_home = fixtures[4].home_id;
    match_day_services.check_fixture_called_off = [](const FIXTURE* f) -> uint8_t {
        return f->home_id == called_off_home && f->home_goals == GOALS_NOT_PLAYED ? 5 : 0;
    };
    static int referees;
    referees = 0;
    match_neighbours.choose_referee = [](FIXTURE*, int32_t*) {
        ++referees;
        return false;
    };
    insert_all();

    MATCH_DAY md(&day, 1);
    ASSERT_EQ(md.entries.size(), 20u);
    EXPECT_EQ(referees, 19);
    const FIXTURE* r = stored(fixtures[4]);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->home_goals, 254);
    int marked = 0;
    for (const MATCH_DAY_ENTRY& e : md.entries)
        if (e.copy.home_goals == 254) ++marked;
    EXPECT_EQ(marked, 1);
    // The replay stands on a later date, unplayed.
    std::vector<FIXTURE> later;
    const DATE from = day.add_days(1), to = day.add_weeks(20);
    fix_man->get_fixtures(from.day, from.year, to.day, to.year, fixtures[4].home_id, &later, -1, -2, -1);
    bool replay = false;
    for (const FIXTURE& f : later)
        if (f.home_id == fixtures[4].home_id && f.away_id == fixtures[4].away_id && f.home_goals == 255) replay = true;
    EXPECT_TRUE(replay);

    md.play();
    EXPECT_EQ(md.played_count, 19);
    EXPECT_TRUE(calls_for(fixtures[4]).empty());
    EXPECT_EQ(calls_for(fixtures[5]).size(), 13u);
    EXPECT_EQ(stored(fixtures[4])->home_goals, 254);

    // A fixture already called off is neither played nor listed again.
    MATCH_DAY again(&day, 1);
    EXPECT_EQ(again.entries.size(), 0u);
}

TEST_F(MatchDayTest, AHumanManagersMatchIsPreparedOnHolidayTooAndStillPlayed) {
    match_engine_enabled = 1;
    game_in_progress = 1;
    qx3_staff* m = get_human_manager_slot(0);
    ASSERT_NE(m, nullptr);
    const int8_t saved_class = m->classification;
    qx3_club* club = fixtures[7].home;
    qx3_staff* saved_manager = club->manager;
    m->classification = 1;
    club->manager = m;
    HUMAN_MANAGER humans;
    humans.set_on_holiday(m, 1);
    HUMAN_MANAGER* saved_humans = human_manager;
    human_manager = &humans;
    static int club_screens;
    club_screens = 0;
    match_neighbours.open_club_screen_for_manager = [](qx3_staff*, qx3_club*, int) { ++club_screens; };
    insert_all();

    {
        MATCH_DAY md(&day, 1);
        int involved = 0;
        for (const MATCH_DAY_ENTRY& e : md.entries) involved += e.human_involved;
        EXPECT_EQ(involved, 1);
        EXPECT_EQ(md.human_comp_count, 1);
        EXPECT_EQ(md.human_nation_count, 1);
        EXPECT_TRUE(md.is_club_playing(club, 0));
        EXPECT_FALSE(md.is_club_playing(club, 1));  // not shown yet
        static int screen_group;
        screen_group = -5;
        match_neighbours.open_match_day_screen = [](int group) { screen_group = group; };
        static int running_in_monitor;
        running_in_monitor = 0;
        match_day_services.monitor_screens = [] { running_in_monitor = match_day_running; };
        EXPECT_EQ(md.show_day_screen(), 1);
        int human_group = -1;
        for (size_t g = 0; g < md.comp_groups.size() && human_group < 0; ++g)
            if (md.comp_groups[g].human) human_group = static_cast<int>(g);
        EXPECT_GE(human_group, 0);
        EXPECT_EQ(screen_group, human_group);
        EXPECT_EQ(running_in_monitor, 1);
        EXPECT_EQ(match_day_running, 0);
        match_day_services.monitor_screens = match_day_services_defaults.monitor_screens;
        EXPECT_EQ(md.play(), 1);
        EXPECT_TRUE(md.is_club_playing(club, 1));
        EXPECT_EQ(md.played_count, 20);
        ASSERT_NE(md.featured_entry, nullptr);
        EXPECT_EQ(md.featured_entry->copy.home_id, club->id);
    }
    human_manager = saved_humans;
    club->manager = saved_manager;
    m->classification = saved_class;

    EXPECT_EQ(club_screens, 1);
    int shown = 0, others = 0, background = 0;
    for (const auto& [home, mode] : prepare_log) {
        if (mode == -1) {
            ++shown;
            EXPECT_EQ(home, club->id);
        } else if (mode == -2) {
            ++others;
            EXPECT_NE(home, club->id);
        } else if (mode == -3) {
            ++background;
            EXPECT_NE(home, club->id);
        }
    }
    EXPECT_EQ(shown, 1);
    // One match of the human's competition is the background match, set up
    // before the pass and finished after it.
    EXPECT_EQ(background, 1);
    EXPECT_EQ(others, 18);
    // England's matches are played in full: a progress line for each the
    // pass plays, then the date.
    EXPECT_EQ(progress_lines, 19);
    EXPECT_EQ(date_lines, 1);
    EXPECT_EQ(calls_for(fixtures[7]).size(), 13u);
    EXPECT_NE(stored(fixtures[7])->home_goals, GOALS_NOT_PLAYED);
}

TEST_F(MatchDayTest, WatchersOfOneMatchAllGetTheSlowestSpeed) {
    match_engine_enabled = 1;
    qx3_staff* a = get_human_manager_slot(1);
    qx3_staff* b = get_human_manager_slot(2);
    ASSERT_TRUE(a && b);
    const int8_t saved_a = a->classification, saved_b = b->classification;
    a->classification = b->classification = 1;
    HUMAN_MANAGER humans;
    humans.set_on_holiday(b, 1);
    HUMAN_MANAGER* saved_humans = human_manager;
    human_manager = &humans;
    static int32_t watched_home;
    static const qx3_staff* fast;
    static std::map<const qx3_staff*, int16_t>* speeds;
    std::map<const qx3_staff*, int16_t> speed_log;
    speeds = &speed_log;
    watched_home = fixtures[2].home_id;
    fast = b;
    match_day_services.is_fixture_watched = [](const FIXTURE* f) { return f->home_id == watched_home; };
    match_day_services.is_watching_fixture = [](const qx3_staff*, const FIXTURE* f) {
        return f->home_id == watched_home;
    };
    match_day_services.get_commentary_speed = [](const qx3_staff* m) -> int16_t { return m == fast ? 150 : 55; };
    match_day_services.set_commentary_speed = [](const qx3_staff* m, int16_t v) { (*speeds)[m] = v; };
    static int view_screens;
    view_screens = 0;
    match_neighbours.open_match_view_screen = [](qx3_staff*, int) { ++view_screens; };
    insert_all();
    {
        MATCH_DAY md(&day, 1);
        md.play();
        EXPECT_EQ(md.played_count, 20);
    }
    EXPECT_EQ(view_screens, 2);
    EXPECT_EQ(speed_log.size(), 2u);
    EXPECT_EQ(speed_log[a], 150);
    EXPECT_EQ(speed_log[b], 150);
    EXPECT_EQ(humans.is_on_holiday(b), 0);  // a watcher comes back from holiday
    human_manager = saved_humans;
    a->classification = saved_a;
    b->classification = saved_b;
}

TEST_F(MatchDayTest, AnAbandonedMatchEntersNoTableAndComesBackWithClearedResults) {
    match_engine_enabled = 0;
    insert_all();
    MATCH_DAY md(&day, 1);
    ASSERT_EQ(md.entries.size(), 20u);
    MATCH_DAY_ENTRY& e = md.entries[3];
    e.copy.home_goals = 253;
    e.copy.away_goals = 1;
    e.copy.result_extra[0] = 1;
    e.copy.result_extra[1] = 0;
    e.copy.aux_id = 7;  // its abandoned match's record
    e.copy.bits = static_cast<uint16_t>(e.copy.bits | 0x3000);
    e.stats = std::make_unique<MATCH_STATS_RECORD>();
    EXPECT_EQ(md.process_played_fixture(&e), 1);
    EXPECT_EQ(calls_for(e.copy), (std::vector<std::string>{"contracts", "discipline", "injuries"}));
    EXPECT_EQ(stored(e.copy)->home_goals, 253);
    std::vector<FIXTURE> later;
    const DATE from = day.add_days(1), to = day.add_weeks(20);
    fix_man->get_fixtures(from.day, from.year, to.day, to.year, e.copy.home_id, &later, -1, -2, -1);
    const FIXTURE* replay = nullptr;
    for (const FIXTURE& f : later)
        if (f.home_id == e.copy.home_id && f.away_id == e.copy.away_id) replay = &f;
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->home_goals, 255);
    EXPECT_EQ(replay->away_goals, 255);
    EXPECT_EQ(replay->result_extra[0], 255);
    EXPECT_EQ(replay->home_goals_aet, 255);
    EXPECT_EQ(replay->home_shootout, 255);
    EXPECT_EQ(replay->bits & 0x3000, 0);
    EXPECT_EQ(replay->aux_id, -1);  // a new match: it takes a new record

    testing::internal::CaptureStderr();
    EXPECT_EQ(md.process_played_fixture(nullptr), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST_F(MatchDayTest, AFixtureInTheHumansNationIsOfInterestUnlessItIsAnotherDivisionsLeague) {
    qx3_club_comp* premier = comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION);
    qx3_club_comp* first = comp_world::comp(well_known::ENGLISH_FIRST_DIVISION);
    qx3_club_comp* cup = comp_world::comp(well_known::ENGLISH_FA_CUP);
    ASSERT_TRUE(premier && first && cup);
    std::vector<qx3_club*> top = comp_world::clubs_of(premier);
    std::vector<qx3_club*> second = comp_world::clubs_of(first);
    ASSERT_GE(top.size(), 3u);
    ASSERT_FALSE(second.empty());
    qx3_staff* m = get_human_manager_slot(3);
    ASSERT_NE(m, nullptr);
    const int8_t saved_class = m->classification;
    qx3_club* saved_club = m->club_contracted;
    m->classification = 1;
    FIXTURE league = comp_world::make_fixture(premier, top[0], top[1], 2, 9, 2000, FIXTURE_LEAGUE);
    FIXTURE tie = comp_world::make_fixture(cup, top[0], top[1], 2, 9, 2000, 4);
    FIXTURE b_match = league;
    b_match.comp_id = well_known::_B__INTERNATIONAL;
    b_match.comp = comp_world::comp(well_known::_B__INTERNATIONAL);
    struct CASE {
        const char* name;
        qx3_club* manager_club;
        const FIXTURE* fixture;
        bool interest;
    };
    const CASE cases[] = {
        {"his own league", top[2], &league, true},
        {"another division's league", second[0], &league, false},
        {"a cup of his nation", second[0], &tie, true},
        {"a 'B' international", top[2], &b_match, false},
    };
    MATCH_DAY md(&day, 0);
    for (const CASE& c : cases) {
        m->club_contracted = c.manager_club;
        EXPECT_EQ(md.is_fixture_of_interest(c.fixture), c.interest) << c.name;
    }
    m->club_contracted = saved_club;
    m->classification = saved_class;
}

TEST_F(MatchDayTest, TheQuickResultDecisionFollowsItsRules) {
    const FIXTURE f = fixtures[0];
    testing::internal::CaptureStderr();
    EXPECT_EQ(MATCH_DAY(nullptr, 0).decide_quick_result(&f), 1);  // no game in progress
    testing::internal::GetCapturedStderr();
    game_in_progress = 1;
    MATCH_DAY md(&day, 0);
    // England's leagues are played in full in the mini world.
    EXPECT_EQ(md.decide_quick_result(&f), 0);
    static bool scouted;
    scouted = false;
    match_neighbours.is_fixture_scouted = [](FIXTURE*) { return scouted; };
    // A reserve fixture of computer sides: quick unless scouted.
    FIXTURE reserve = f;
    reserve.comp_id = well_known::RESERVE;
    reserve.comp = comp_world::comp(well_known::RESERVE);
    if (well_known::RESERVE >= 0) {
        EXPECT_EQ(md.decide_quick_result(&reserve), 1);
        scouted = true;
        EXPECT_EQ(md.decide_quick_result(&reserve), 0);
        scouted = false;
    }
    // A league of a nation not played in full: quick.
    FIXTURE foreign = f;
    qx3_club_comp* other = nullptr;
    for (int32_t i = 0; i < database.club_comp_count && !other; ++i) {
        qx3_club_comp* c = &database.club_comps[i];
        if (c->nation && !(c->nation->league_selection & 2) && get_comp_key_nation_index(c) > 7) other = c;
    }
    if (other) {
        foreign.comp = other;
        foreign.comp_id = other->id;
        foreign.home = foreign.away = nullptr;
        EXPECT_EQ(md.decide_quick_result(&foreign), 1);
        scouted = true;
        EXPECT_EQ(md.decide_quick_result(&foreign), 0);
    }
    testing::internal::CaptureStderr();
    MATCH_DAY bad(&day, 3);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(bad.entries.empty());
}

}  // namespace

// The match day's progress line and the date after it go to the status line
// of the screen manager's displays.
TEST(MatchDayLines, TheProgressLineAndTheGameDateReachTheStatusLine) {
    open_test_display();
    set_surface_pixel_format(pixel_format_565());
    init_standard_colours();
    auto manager = std::make_unique<SCREEN_MANAGER>();
    match_day_services_defaults.show_progress(-1, "Leeds 2 Derby 1 ... 50 %");
    EXPECT_STREQ(manager->shown_progress, "Leeds 2 Derby 1 ... 50 %");
    const DATE day = DATE::from_day_month_year(2, 9, 2000);
    char expected[1000];
    ASSERT_TRUE(day.format_long(expected, sizeof expected, 1));
    match_day_services_defaults.show_game_date(day, 1);
    EXPECT_STREQ(manager->shown_progress, expected);
    EXPECT_NE(std::string(expected).find("2000"), std::string::npos) << expected;
}
