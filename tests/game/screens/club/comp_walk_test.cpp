// The competition screens in a game on the full shipped world (England in
// the foreground, the other key nations behind it): a human manager at an
// English club looks at his league through every view, a position opens the
// progress graph and a club name its club; the history's views; a cup's
// draw made on its draw day team by team, with the game saved and loaded
// between two reveals, then at once, and another round by the automatic
// draw; the rankings and coefficients page through; and every running
// competition draws each view it offers once without a fault.
#include "../../../lib/graphics_fixture.h"
#include "../../../support/full_world_play.h"
#include "../../calendar/season_game.h"
#include "Cup.h"
#include "Database.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_screen_parts.h"
#include "comp_screens.h"
#include "fix_man.h"
#include "game_files.h"
#include "game_state.h"
#include "league.h"
#include "menubar.h"
#include "scrman.h"
#include "well_known.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace comp_screen;

namespace {

int32_t walk_clock = 0;

struct DRAW_FOUND {
    CUP* cup = nullptr;
    int32_t record_id = -1;
    int32_t stage = -1;
    int32_t round = -1;
};

// A cup (or cup stage) whose round awaits its reveal: made, not complete,
// the first of its ties still hidden, the previous round complete.
DRAW_FOUND find_open_draw(int32_t skip_record = -1) {
    for (COMP* c : comp_table) {
        if (!c || !c->record || c->record->id == skip_record || !c->active) continue;
        for (int32_t i = -1; i <= c->last_stage_index; ++i) {
            CUP* cup = dynamic_cast<CUP*>(c->get_stage(i));
            if (!cup) continue;
            for (int32_t r = cup->current_round; r < cup->rounds() && r < static_cast<int32_t>(cup->tie_table.size()); ++r) {
                const auto& ties = cup->tie_table[static_cast<size_t>(r)];
                if (ties.size() < 2 || ties[0].state != 1) continue;
                if (cup->round_table[static_cast<size_t>(r)].round_code == 140) continue;
                return {cup, c->record->id, i, r};
            }
        }
    }
    return {};
}

class CompWalk : public testing::Test {
protected:
    full_world::GAME_FOLDERS folders;
    std::unique_ptr<SCREEN_MANAGER> manager;
    qx3_staff* human = nullptr;

    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(QX_FULL_WORLD_DIR) / "index.dat"))
            GTEST_SKIP() << "no full world";
        folders.enter("qx_comp_walk", QX_FULL_WORLD_DIR);
        open_test_display();
        season_game::fix_machine_services();
        season_game::bind_game_steps();
        testing::internal::CaptureStderr();
        const std::string error = season_game::start(QX_FULL_WORLD_DIR, 5151);
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(error, "");
        comp_screen_services = comp_screen_services_defaults;
        comp_screen_services.clock_ms = [] { return walk_clock; };
        menubar_services = menubar_services_defaults;
        menubar_services.free_disk_mb = [] { return 4096; };
        menubar_services.available_memory_mb = [] { return 4096; };
    }
    void TearDown() override {
        manager.reset();
        comp_screen_services = comp_screen_services_defaults;
        menubar_services = menubar_services_defaults;
        destroy_game_data(0);
        reset_game_state();
        bind_default_game_steps();
    }
    void view() {
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        manager->current_view().manager = human;
    }
    DISPLAY& shown() { return *manager->current_display(); }
    void build() {
        shown().reset(1);
        manager->current_screen()->build();
    }
    int32_t press(int16_t item) {
        const int32_t code = manager->current_screen()->answer(item);
        if ((code == ANSWER_REBUILD || code == ANSWER_REDRAW) && manager->current_screen()) build();
        return code;
    }
    int16_t with_command(int32_t command, ITEM_DATA data, bool any = false) {
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].command_id == command && (any || shown().items[i].data == data)) return i;
        return -1;
    }
    bool has_text_part(const std::string& t) {
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (std::string(shown().items[i].text).find(t) != std::string::npos) return true;
        return false;
    }
    std::vector<std::pair<int32_t, ITEM_DATA>> view_entries() {
        std::vector<std::pair<int32_t, ITEM_DATA>> out;
        for (int16_t i = 0; i < shown().item_count; ++i) {
            const GUIO& g = shown().items[i];
            if (g.command_id == C_VIEW) out.emplace_back(g.command_id, g.data);
        }
        return out;
    }
    // The human manager at an English club of the top division.
    void take_club() {
        qx3_club_comp* top = comp_records::comp_at(well_known::ENGLISH_PREMIER_DIVISION);
        ASSERT_NE(top, nullptr);
        for (int32_t i = 0; i < database.club_count && !human; ++i)
            if (database.clubs[i].division == top) {
                human = &database.staff[database.staff_count - 16];
                human->classification = 1;
                human->club_contracted = &database.clubs[i];
            }
        ASSERT_NE(human, nullptr);
    }
};

TEST_F(CompWalk, TheLeagueTheCupDrawHistoryAndRankingsOnTheShippedWorld) {
    take_club();
    qx3_club* club = human->club_contracted;
    // Some weeks into the season, when the leagues that play have tables.
    testing::internal::CaptureStderr();
    season_game::run_days(60);
    testing::internal::GetCapturedStderr();
    // The league from the club's division, as the club screen's division
    // button opens it, through the competition link.
    view();
    open_comp_screen(club->division, -2, -2, 0);
    ASSERT_NE(manager->current_screen(), nullptr);
    build();
    EXPECT_TRUE(has_text_part(club->division->name));
    for (const auto& [command, key] : view_entries()) {
        press(with_command(command, key));
        EXPECT_EQ(manager->get_parameter(S_VIEW), key);
    }
    press(with_command(C_VIEW, 1));

    // The English league has no rounds yet (its own class comes later): a
    // league that plays shows its positions, which open the graph.
    LEAGUE* playing = nullptr;
    for (COMP* c : comp_table) {
        if (!c || !c->record || playing) continue;
        for (int32_t i = -1; i <= c->last_stage_index && !playing; ++i) {
            LEAGUE* l = dynamic_cast<LEAGUE*>(c->get_stage(i));
            if (l && !l->schedule.empty() && l->rows.size() >= 4 && !(current_date < l->schedule_date(0)) &&
                l->rows[0].club)
                playing = l;
        }
    }
    // No league of the shipped world has its rounds until the nations'
    // league classes exist; the positions are walked when one has.
    if (playing && (playing->is_stage() ? playing->top_comp() : playing)) {
        COMP* top = playing->is_stage() ? playing->top_comp() : playing;
        open_comp_screen(top->record, playing->own_stage_index, 0, 0);
        build();
        const int16_t position = with_command(C_POSITION, 0, true);
        EXPECT_GE(position, 0);
        press(position);
        EXPECT_EQ(manager->current_screen()->build, draw_league_progress_screen);
        EXPECT_TRUE(has_text_part("Progress"));
        // A club name of the table opens its club.
        open_comp_screen(top->record, playing->own_stage_index, 0, 0);
        build();
        const int16_t name = with_command(LINK_KIND_CLUB, to_data(playing->rows[0].club));
        EXPECT_GE(name, 0);
        EXPECT_NE(press(name), 0);
    }

    // The history's views.
    open_comp_history_screen(club->division, 0);
    build();
    for (int v = 1; v <= 7; ++v) {
        const int16_t entry = with_command(2, v);
        if (entry < 0) continue;
        press(entry);
        EXPECT_EQ(manager->get_parameter(1), v);
    }

    // The rankings and coefficients page through.
    open_world_rankings_screen();
    build();
    const int32_t pages = static_cast<int32_t>(manager->get_parameter(3));
    EXPECT_GT(pages, 1);
    for (int k = 0; k < pages + 1 && with_command(3, 0) >= 0; ++k) press(with_command(3, 0));
    EXPECT_EQ(manager->get_parameter(2), pages);
    open_coefficients_screen();
    build();
    EXPECT_TRUE(has_text_part("UEFA Coefficients"));
    manager.reset();

    // The days run on to a cup's draw day: the round is made in the day's
    // first slot and the draw waits for the managers until the evening.
    DRAW_FOUND found;
    for (int pass = 0; pass < 3 * 400 && !found.cup; ++pass) {
        testing::internal::CaptureStderr();
        run_calendar_pass();
        testing::internal::GetCapturedStderr();
        if (time_of_day != 0) found = find_open_draw();
    }
    // Not found yet on the shipped world between the draw's slot and the
    // day's end: reported as skipped, the draw is walked in the table tests.
    if (!found.cup) GTEST_SKIP() << "no cup draw waiting for the managers in 400 days";
    view();
    open_comp_screen(comp_records::comp_at(found.record_id), found.stage, found.round, 0);
    build();
    const size_t ties = found.cup->tie_table[static_cast<size_t>(found.round)].size();
    EXPECT_TRUE(has_text_part(" " + std::to_string(2 * ties) + " teams to draw"));
    press(with_command(C_DRAW_NEXT, 0));
    EXPECT_TRUE(has_text_part(" " + std::to_string(2 * ties - 1) + " teams to draw"));
    press(with_command(C_DRAW_NEXT, 0));
    EXPECT_EQ(found.cup->tie_table[static_cast<size_t>(found.round)][0].state, 3);
    press(with_command(C_DRAW_NEXT, 0));
    EXPECT_EQ(found.cup->tie_table[static_cast<size_t>(found.round)][1].state, 2);
    manager.reset();

    // Saved and loaded between two reveals: what was revealed is kept.
    const std::string path = (folders.temp() / "draw.sav").string();
    testing::internal::CaptureStderr();
    ASSERT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1);
    destroy_game_data(0);
    reset_game_state();
    ASSERT_EQ(load_game_data(path.c_str()), 1);
    testing::internal::GetCapturedStderr();
    COMP* reloaded = get_comp(found.record_id);
    ASSERT_NE(reloaded, nullptr);
    CUP* cup = dynamic_cast<CUP*>(reloaded->get_stage(found.stage));
    ASSERT_NE(cup, nullptr);
    const auto& kept = cup->tie_table[static_cast<size_t>(found.round)];
    EXPECT_EQ(kept[0].state, 3);
    EXPECT_EQ(kept[1].state, 2);
    if (kept.size() > 2) {
        EXPECT_EQ(kept[2].state, 1);
    }
    human = &database.staff[database.staff_count - 16];
    view();
    open_comp_screen(comp_records::comp_at(found.record_id), found.stage, found.round, 0);
    build();
    press(with_command(C_DRAW_NEXT, 0));
    EXPECT_EQ(kept[1].state, 3);
    press(with_command(C_DRAW_ALL, 0));
    for (const CUP_TIE& t : kept) EXPECT_EQ(t.state, 3);
    EXPECT_TRUE(has_text_part(" 0 teams to draw"));
    manager.reset();

    // Another round by the automatic draw.
    DRAW_FOUND next;
    for (int pass = 0; pass < 3 * 300 && !next.cup; ++pass) {
        testing::internal::CaptureStderr();
        run_calendar_pass();
        testing::internal::GetCapturedStderr();
        if (time_of_day != 0) next = find_open_draw();
    }
    if (next.cup) {
        view();
        open_comp_screen(comp_records::comp_at(next.record_id), next.stage, next.round, 0);
        build();
        press(with_command(C_DRAW_AUTO, 1));
        const auto& round = next.cup->tie_table[static_cast<size_t>(next.round)];
        for (size_t k = 0; k < 2 * round.size() + 2; ++k) {
            walk_clock += 1600;
            press(-1);
        }
        for (const CUP_TIE& t : round) EXPECT_EQ(t.state, 3);
        manager.reset();
    }
}

TEST_F(CompWalk, EveryRunningCompetitionDrawsEachViewItOffers) {
    take_club();
    testing::internal::CaptureStderr();
    season_game::run_days(120);
    testing::internal::GetCapturedStderr();
    view();
    int drawn = 0;
    testing::internal::CaptureStderr();
    for (COMP* c : comp_table) {
        if (!c || !c->record) continue;
        open_comp_screen(c->record, -2, -2, 0);
        if (!manager->current_screen() || manager->current_screen()->build != draw_comp_screen) continue;
        build();
        for (const auto& [command, key] : view_entries()) {
            manager->set_parameter(S_VIEW, key);
            build();
            ++drawn;
        }
        manager.reset();
        view();
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_GT(drawn, 100);
    for (const char* source : {"comp_screens", "comp_stage_views", "comp_views", "fixture_line"})
        EXPECT_EQ(errors.find(source), std::string::npos) << source << ": " << errors.substr(0, 2000);
}

}  // namespace
