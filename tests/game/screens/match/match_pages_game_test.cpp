// A new game with England on the mini world, a month of the human
// manager's matches watched in the match view: on each, every tab of the
// view is drawn with no error box and the Latest Scores tab follows the
// watched minute; after the month a link of kind 2003 to each of his
// matches, as the club fixtures give it, opens the match report with its
// seven tabs, the stored score and the scorers, and again after the game
// is saved and restored.
#include "Database.h"
#include "Setup_screens.h"
#include "fix_man.h"
#include "fixture.h"
#include "game.h"
#include "game_files.h"
#include "game_setup.h"
#include "human_manager.h"
#include "match_day.h"
#include "match_events.h"
#include "match_neighbours.h"
#include "match_screen_services.h"
#include "match_screens.h"
#include "tactics_screens.h"
#include "match_stats.h"
#include "match_view.h"
#include "menubar.h"
#include "scrman.h"
#include "match_day_user.h"
#include "squad_pick.h"
#include "well_known.h"

#include "../../calendar/season_game.h"
#include "../../../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

namespace P = match_page;

// The user: Continue everywhere, Yes on the team check, the control button
// at kick-off, re-start and full time, and while the match plays a new tab
// every few looks, noting what each drew.
struct USER : MATCH_DAY_SCREEN_USER {
    int looks = 0;
    int tab = 0;
    int finished = 0;
    std::set<int32_t> pages_drawn;
    std::set<std::string> latest_states;  // the Latest Scores list as it stood

    void on_full_time(const MATCH_DAY_ENTRY*) override { ++finished; }
    void on_playing(SCREEN_MANAGER& sm, SCREEN& s) override;
};
USER* user = nullptr;

const int32_t PAGES[] = {1, 2, 3, 4, 6, 7, 8, 9, 10};

bool page_drew(SCREEN& s, int32_t page) {
    auto p = [&](int slot) { return s.parameters[slot].value; };
    switch (page) {
    case 2: return p(P::STATS_ITEM) >= 0;
    case 3: return p(P::ZONES_ITEM) >= 0;
    case 6:
    case 9: return p(P::TEAM_STATS_ITEM) >= 0;
    case 7: return p(P::RATINGS_ITEM) >= 0;
    case 8: return p(P::SCORES_FIRST_ITEM) >= 0;
    case 10: return p(P::TABLE_AREA) > 0;
    default: return true;
    }
}

void USER::on_playing(SCREEN_MANAGER& sm, SCREEN& s) {
    const int32_t page = static_cast<int32_t>(s.parameters[P::PAGE].value);
    if (page_drew(s, page)) pages_drawn.insert(page);
    if (page == 8) {
        DISPLAY* d = sm.current_display();
        const int16_t first = static_cast<int16_t>(s.parameters[P::SCORES_FIRST_ITEM].value);
        std::string list;
        for (int16_t i = first; d && first >= 0 && i < d->item_count; ++i)
            list += std::string(d->items[i].text) + "|";
        latest_states.insert(list);
    }
    if (++looks % 40 == 0) {
        // The next tab the view shows (the League Table only for a league).
        DISPLAY* d = sm.current_display();
        for (size_t k = 0; k < std::size(PAGES); ++k) {
            tab = (tab + 1) % static_cast<int>(std::size(PAGES));
            bool shown = false;
            for (int16_t i = 0; d && i < d->item_count; ++i)
                shown = shown || (d->items[i].command_id == 3 && d->items[i].data == PAGES[tab]);
            if (shown) break;
        }
        s.parameters[P::PAGE].value = PAGES[tab];
        sm.current_view().redraw = 1;
    }
}

void look() { user->answer(screen_manager()); }

class MatchPagesGame : public testing::Test {
protected:
    TempFolder temp;
    std::unique_ptr<ScopedEnv> tmp;
    std::unique_ptr<ScopedCwd> cwd;

    void SetUp() override {
        if (!fs::exists(fs::path(QX_MINI_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no mini world";
        fs::create_directories(temp.file("tmp"));
        tmp = std::make_unique<ScopedEnv>("QX3_TEMP", temp.file("tmp").c_str());
        cwd = std::make_unique<ScopedCwd>(temp.path());
        season_game::fix_machine_services();
        season_game::bind_game_steps();
    }
    void TearDown() override {
        match_day_services = match_day_services_defaults;
        match_neighbours = match_neighbours_defaults;
        destroy_game_data(0);
        reset_game_state();
        bind_default_game_steps();
    }
};

// Opens the report of a stored match through a link of kind 2003 and
// checks its tabs, score boxes and scorers; "" or what is wrong.
std::string open_report(int32_t match, const FIXTURE& f) {
    SCREEN_MANAGER& sm = screen_manager();
    sm.clear_history();
    sm.go_to_screen([] {}, [](int32_t) { return 0; }, 0);
    DISPLAY* d = sm.current_display();
    d->reset(1);
    const int16_t link = d->add_item(GUIO_CLICKABLE, 10, 10, 20, 20, 0, 0, 1, 0, 0, 1, 1, 0, "", 0, 2003, match, -1);
    if (handle_link_item_command(link) != ANSWER_REDRAW) return "the link opened nothing";
    if (sm.current_screen()->build != draw_match_report_screen) return "not the report screen";
    auto draw = [&] {
        d->reset(1);
        sm.current_screen()->build();
    };
    draw();
    int tabs = 0;
    for (int16_t i = 0; i < d->item_count; ++i) tabs += d->items[i].command_id == 1 && d->items[i].data >= 1 && d->items[i].data <= 7;
    if (tabs != 7) return "tabs: " + std::to_string(tabs);
    const MATCH_STATS_RECORD* r = sm.get_pointer_parameter<MATCH_STATS_RECORD>(P::REPORT_DETAIL);
    if (!r) return "no detail record";
    auto box = [&](int32_t x0) {
        for (int16_t i = 0; i < d->item_count; ++i)
            if (d->items[i].own_x0 == x0 && d->items[i].own_y0 == 15) return std::string(d->items[i].text);
        return std::string("?");
    };
    const bool aet = f.home_goals_aet != 255;
    const int hg = r->u8(match_stats_layout::side_block[0] + match_stats_layout::side::goals);
    const int ag = r->u8(match_stats_layout::side_block[1] + match_stats_layout::side::goals);
    if (box(399) != std::to_string(hg) || box(745) != std::to_string(ag))
        return "score boxes " + box(399) + "-" + box(745);
    if (!aet && (hg != f.home_goals || ag != f.away_goals)) return "the stored score is not the fixture's";
    // Every page draws; the overview names each scorer.
    for (int page = 1; page <= 7; ++page) {
        sm.set_parameter(P::PAGE, page);
        draw();
        if (page != 1) continue;
        std::string all;
        for (int16_t i = 0; i < d->item_count; ++i) all += std::string(d->items[i].text) + "\n";
        for (int k = 0; k < MATCH_STATS_KEY_EVENTS; ++k) {
            const size_t at = match_stats_layout::key_events + 4 * static_cast<size_t>(k);
            if (r->u8(at) == 255) break;
            const int type = r->u8(at + 2);
            if (type != KEY_EVENT_GOAL && type != KEY_EVENT_PENALTY_GOAL && type != KEY_EVENT_OWN_GOAL) continue;
            char name[200] = "";
            get_match_player_display_name(r->data(), r->u8(at + 1), r->u8(at), name, sizeof name, 0, 2);
            if (all.find(name) == std::string::npos) return std::string("scorer missing: ") + name;
        }
    }
    leave_match_report_screen();
    sm.clear_history();
    return "";
}

TEST_F(MatchPagesGame, AMonthOfWatchedMatchesDrawsEveryTabAndEachReportOpensAfterARestore) {
    ASSERT_EQ(season_game::prepare(QX_MINI_WORLD_DIR, 11, false), "");
    testing::internal::CaptureStderr();
    ASSERT_EQ(new_game(), 1);
    testing::internal::GetCapturedStderr();
    qx3_club* club = nullptr;
    const DATE start = current_date;
    const DATE until = current_date.add_days(30);
    for (int32_t i = 0; i < database.club_count && !club; ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->nation != &database.nations[well_known::ENGLAND] || !c->division || !c->manager) continue;
        if (fix_man->get_fixtures(current_date.day, current_date.year, until.day, until.year, c->id, nullptr, -1, -2,
                                  1) > 0)
            club = c;
    }
    ASSERT_TRUE(club);
    qx3_staff* m = get_human_manager_slot(0);
    m->classification = 1;
    ASSERT_EQ(appoint_human_manager(m, club), 1);
    human_manager->reset_manager(m);
    human_manager->set_commentary_speed(20, m);
    SCREEN_MANAGER& sm = screen_manager();
    sm.slots[0].views[0].manager = m;
    sm.slots[0].views[0].passive = sm.slots[0].views[0].continued = 0;
    install_match_screens();
    clear_menubar_records();
    const MENUBAR_SERVICES saved = menubar_services;
    menubar_services.free_disk_mb = [] { return 4096; };
    menubar_services.available_memory_mb = [] { return 4096; };
    stop_date = game_start_date.add_days(1000);
    USER watching;
    user = &watching;
    sm.per_event_callback = look;
    testing::internal::CaptureStderr();
    season_game::run_days(30);
    const std::string reports = testing::internal::GetCapturedStderr();
    sm.per_event_callback = nullptr;
    sm.pending_command = 0;
    user = nullptr;
    menubar_services = saved;
    sm.clear_history();

    ASSERT_GT(watching.finished, 0) << reports.substr(0, 2000);
    for (int32_t page : {1, 2, 3, 4, 6, 7, 8, 9})
        EXPECT_TRUE(watching.pages_drawn.count(page)) << "page " << page << " never drawn";
    EXPECT_GT(watching.latest_states.size(), 1u) << "the Latest Scores list never moved on";
    EXPECT_EQ(reports.find("match_screens"), std::string::npos) << reports.substr(0, 3000);
    EXPECT_EQ(reports.find("scrman"), std::string::npos) << reports.substr(0, 3000);

    // His played matches of the month as the club fixtures list them.
    std::vector<FIXTURE> his;
    fix_man->get_fixtures(start.day, start.year, until.day, until.year, club->id, &his, -1, -2, 1);
    std::vector<std::pair<int32_t, FIXTURE>> stored;
    for (const FIXTURE& f : his)
        if (f.is_played() && MATCH_STATS::check_match_id(f.aux_id, f.home_id, f.away_id, static_cast<int16_t>(f.year),
                                                         static_cast<int16_t>(f.day)))
            stored.push_back({f.aux_id, f});
    ASSERT_FALSE(stored.empty());
    testing::internal::CaptureStderr();
    for (const auto& [id, f] : stored) EXPECT_EQ(open_report(id, f), "") << f.home->name << " v " << f.away->name;
    // Saved and restored: the reports open from the restored store and logs.
    const std::string path = temp.file("month.sav");
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1);
    sm.slots[0].views[0].manager = nullptr;
    destroy_game_data(0);
    reset_game_state();
    ASSERT_EQ(load_game_data(path.c_str()), 1);
    for (auto& [id, f] : stored) {
        f.home = f.away = nullptr;  // the records of the game before the load
        EXPECT_EQ(open_report(id, f), "") << "restored: match " << id;
    }
    const std::string boxes = testing::internal::GetCapturedStderr();
    EXPECT_EQ(boxes.find("match_screens"), std::string::npos) << boxes.substr(0, 3000);
    EXPECT_EQ(boxes.find("match_events"), std::string::npos) << boxes.substr(0, 3000);
    sm.slots[0].views[0].manager = nullptr;
}

}  // namespace
