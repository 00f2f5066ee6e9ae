// The competition screens in a game on the full shipped world (England in
// the foreground, the other key nations behind it): a human manager at an
// English club looks at his league through every view, a position opens the
// progress graph and a club name its club; the history's views; a cup's
// draw made on its draw day team by team, with the game saved and loaded
// between two reveals, then at once, and another round by the automatic
// draw; the rankings and coefficients page through; and every running
// competition draws each view it offers once without a fault.
#include "../../../support/screen_presser.h"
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
#include "game.h"
#include "game_files.h"
#include "game_state.h"
#include "league.h"
#include "human_manager.h"
#include "menubar.h"
#include "news.h"
#include "news_services.h"
#include "Setup_screens.h"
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

// A round of the competition `record_id` (the cup or one of its cup stages)
// that awaits its reveal: made, not complete, the first of its ties still
// hidden.
DRAW_FOUND find_open_draw(int32_t record_id) {
    COMP* c = get_comp(record_id);
    if (!c || !c->record || !c->active) return {};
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
    return {};
}

// The English cup the new game made, with rounds. The shipped world's cups
// take their rounds from their nations' own classes; where the cup has none
// yet, it is given four rounds of sixteen English clubs, his club among
// them, drawn on 10, 20 and 30 days and played 7 days later, so that its
// draws, reveals, fixtures, news and saves are the game's own.
CUP* english_cup_with_rounds(qx3_club* his_club) {
    CUP* cup = dynamic_cast<CUP*>(get_comp(comp_records::comp_at(well_known::ENGLISH_FA_CUP)
                                               ? comp_records::comp_at(well_known::ENGLISH_FA_CUP)->id
                                               : -1));
    if (!cup || cup->rounds() > 0) return cup;
    std::vector<qx3_club*> clubs{his_club};
    for (int32_t i = 0; i < database.club_count && clubs.size() < 16; ++i)
        if (&database.clubs[i] != his_club && comp_records::comp_is(database.clubs[i].division, well_known::ENGLISH_PREMIER_DIVISION))
            clubs.push_back(&database.clubs[i]);
    if (clubs.size() < 16) return nullptr;
    cup->season_year = static_cast<int16_t>(current_date.year);
    cup->entries.assign(clubs.size(), {});
    for (size_t i = 0; i < clubs.size(); ++i) cup->entries[i].club = clubs[i];
    cup->team_count = static_cast<int16_t>(clubs.size());
    const int16_t codes[4] = {110, 120, ROUND_SEMI_FINAL, ROUND_FINAL};
    cup->round_table.clear();
    for (int k = 0; k < 4; ++k) {
        CUP_ROUND r;
        r.round_code = codes[k];
        r.fixture_round = static_cast<int16_t>(k);
        r.tie_count = static_cast<int16_t>(8 >> k);
        r.team_count = static_cast<int16_t>(16 >> k);
        r.entrant_count = static_cast<int16_t>(k == 0 ? 16 : 0);
        const DATE draw = current_date.add_days(10 * (k + 1));
        const DATE match = draw.add_days(7);
        r.draw_day = static_cast<int16_t>(draw.day);
        r.draw_year_offset = static_cast<int8_t>(draw.year - cup->season_year);
        r.match_day = static_cast<int16_t>(match.day);
        r.match_year_offset = static_cast<int8_t>(match.year - cup->season_year);
        r.time_slot = 2;
        r.legs = 1;
        r.max_replays = 1;
        r.replay_days = 7;
        r.fixture_type = 3;
        cup->round_table.push_back(r);
    }
    cup->round_count = 4;
    cup->active = 1;
    cup->finished = 0;
    if (cup->map_fixture_tree() != 1) return nullptr;
    return cup;
}

// The id of the news item that tells him of the round's draw, or 0.
int32_t draw_news_of(const qx3_staff* m, int32_t record_id, int32_t round) {
    int32_t count = 0;
    NEWS_ITEM* list = NEWS::get_news_list(m, &count, 0);
    int32_t id = 0;
    for (int32_t i = 0; i < count && !id; ++i)
        if (list[i].type == 39 && list[i].arguments[0] == record_id && list[i].arguments[5] == round) id = list[i].id;
    delete[] list;
    return id;
}

// True when he has been told of a tie of the cup (who, where and when).
bool has_tie_news(const qx3_staff* m, int32_t record_id) {
    int32_t count = 0;
    NEWS_ITEM* list = NEWS::get_news_list(m, &count, 0);
    bool found = false;
    for (int32_t i = 0; i < count && !found; ++i)
        found = list[i].type == 20 && list[i].arguments[0] == record_id;
    delete[] list;
    return found;
}

// A revealed tie has its fixture from today to a month after the round's
// match date (a club busy that day plays it later). A tie that waits for
// the winner of an unplayed tie has its possible clubs instead; its fixture
// comes when that tie is decided.
void expect_scheduled(CUP& cup, int32_t round, size_t tie) {
    const CUP_TIE& t = cup.tie_table[static_cast<size_t>(round)][tie];
    const qx3_club* home = cup.club_of(t.home);
    const qx3_club* away = cup.club_of(t.away);
    if (!home || !away) {
        std::vector<int16_t> possible;
        EXPECT_GE(cup.get_possible_teams(round, static_cast<int32_t>(tie), home ? 0 : 1, possible), 2);
        return;
    }
    const DATE last = cup.match_date(round).add_days(30);
    std::vector<FIXTURE> list;
    fix_man->get_fixtures(current_date.day, current_date.year, last.day, last.year, -1, &list, cup.record->id, -2, -1);
    bool found = false;
    for (const FIXTURE& f : list)
        found = found || (f.home_id == home->id && f.away_id == away->id) || (f.home_id == away->id && f.away_id == home->id);
    EXPECT_TRUE(found) << "tie " << tie << " of round " << round << " has no fixture";
}

class CompWalk : public testing::Test, public ScreenPresser {
protected:
    SCREEN_MANAGER& pressed_manager() override { return *manager; }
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
    std::vector<std::pair<int32_t, ITEM_DATA>> view_entries() {
        std::vector<std::pair<int32_t, ITEM_DATA>> out;
        for (int16_t i = 0; i < shown().item_count; ++i) {
            const GUIO& g = shown().items[i];
            if (g.command_id == C_VIEW) out.emplace_back(g.command_id, g.data);
        }
        return out;
    }
    // The human manager at an English club of the top division. Between
    // stops he is not at the screen: what awaits his answer the computer
    // answers, and the rest he has read.
    void take_club() {
        qx3_club_comp* top = comp_records::comp_at(well_known::ENGLISH_PREMIER_DIVISION);
        ASSERT_NE(top, nullptr);
        qx3_club* club = nullptr;
        for (int32_t i = 0; i < database.club_count && !club; ++i)
            if (database.clubs[i].division == top && database.clubs[i].manager) club = &database.clubs[i];
        ASSERT_NE(club, nullptr);
        human = get_human_manager_slot(0);
        ASSERT_NE(human, nullptr);
        human->classification = 1;
        ASSERT_EQ(appoint_human_manager(human, club), 1);
        human_manager->reset_manager(human);
        game_steps.open_news_screen = [](qx3_staff* who, int) {
            int32_t count = 0;
            NEWS_ITEM* list = NEWS::get_news_list(who, &count, 0);
            for (int32_t i = 0; list && i < count; ++i) {
                char caption[60];
                NEWS_ANSWER_SCREEN screen = nullptr;
                if (list[i].get_buttons(who, caption, sizeof caption, &screen) == 2)
                    answer_news_by_computer(who, list[i].id);
                NEWS::mark_news_read(who, list[i].id, 0);
            }
            delete[] list;
        };
        game_steps.open_club_screen_for_manager = [](qx3_staff*) {};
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

    // A league that plays shows its positions, which open the graph.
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
    ASSERT_TRUE(playing) << "England's leagues play";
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

    // Each English league's screen: its name and the clubs of its table as
    // links.
    for (int32_t index : {well_known::ENGLISH_PREMIER_DIVISION, well_known::ENGLISH_FIRST_DIVISION,
                          well_known::ENGLISH_SECOND_DIVISION, well_known::ENGLISH_THIRD_DIVISION}) {
        qx3_club_comp* rec = &database.club_comps[index];
        LEAGUE* l = dynamic_cast<LEAGUE*>(get_comp(rec->id));
        ASSERT_TRUE(l && l->rows.size() >= 20) << rec->name;
        open_comp_screen(rec, -1, 0, 0);
        build();
        EXPECT_TRUE(has_text_part(rec->name)) << rec->name;
        for (size_t k : {size_t{0}, l->rows.size() - 1})
            EXPECT_GE(with_command(LINK_KIND_CLUB, to_data(l->rows[k].club)), 0) << rec->name << " row " << k;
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

    // The English cup's draw days, as the game runs them: the round is made
    // in the afternoon slot, the human manager is told with "View Draw" and
    // the draw waits for him until the evening.
    CUP* english = english_cup_with_rounds(club);
    ASSERT_NE(english, nullptr);
    const int32_t cup_id = english->record->id;
    DRAW_FOUND found;
    // The first draw of a round his club is in (the cup's own rounds may
    // start without the top division's clubs).
    for (int pass = 0; pass < 3 * 400 && !found.cup; ++pass) {
        testing::internal::CaptureStderr();
        run_calendar_pass();
        testing::internal::GetCapturedStderr();
        if (time_of_day == 2) found = find_open_draw(cup_id);
        if (found.cup && draw_news_of(human, cup_id, found.round) == 0) found = {};
    }
    ASSERT_NE(found.cup, nullptr) << "no draw of the English cup with his club in 400 days";
    // The news of the draw opens the round, as its button does.
    const int32_t news_id = draw_news_of(human, cup_id, found.round);
    ASSERT_NE(news_id, 0);
    view();
    ASSERT_EQ(draw_screen(human, news_id), ANSWER_REDRAW);
    build();
    EXPECT_EQ(manager->get_parameter(S_ROUND), found.round);
    const size_t ties = found.cup->tie_table[static_cast<size_t>(found.round)].size();
    EXPECT_TRUE(has_text_part(" " + std::to_string(2 * ties) + " teams to draw"));
    press(with_command(C_DRAW_NEXT, 0));
    EXPECT_TRUE(has_text_part(" " + std::to_string(2 * ties - 1) + " teams to draw"));
    press(with_command(C_DRAW_NEXT, 0));
    EXPECT_EQ(found.cup->tie_table[static_cast<size_t>(found.round)][0].state, 3);
    expect_scheduled(*found.cup, found.round, 0);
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
    human = get_human_manager_slot(0);
    view();
    open_comp_screen(comp_records::comp_at(found.record_id), found.stage, found.round, 0);
    build();
    press(with_command(C_DRAW_NEXT, 0));
    EXPECT_EQ(kept[1].state, 3);
    press(with_command(C_DRAW_ALL, 0));
    for (const CUP_TIE& t : kept) EXPECT_EQ(t.state, 3);
    for (size_t t = 0; t < kept.size(); ++t) expect_scheduled(*cup, found.round, t);
    EXPECT_TRUE(has_text_part(" 0 teams to draw"));
    EXPECT_LT(with_command(C_DRAW_NEXT, 0), 0);
    manager.reset();
    // His club's tie is announced to him: at the draw, or, in a round whose
    // matches television may move, when the moves are made before the round.
    // A tie that waits on his club's unplayed replay is announced only once
    // the replay decides it.
    const bool moved = (cup->round_table[static_cast<size_t>(found.round)].match_rules & ROUND_MOVED_MATCHES) != 0;
    bool his_tie_known = false;
    for (const CUP_TIE& t : kept)
        his_tie_known |= t.home >= 0 && t.away >= 0 && (cup->club_of(t.home) == club || cup->club_of(t.away) == club);
    if (!moved && his_tie_known) EXPECT_TRUE(has_tie_news(human, cup_id));

    // The next round by the automatic draw, the screen polled as the game
    // polls it, a team every 1.5 seconds.
    DRAW_FOUND next;
    for (int pass = 0; pass < 3 * 300 && !next.cup; ++pass) {
        testing::internal::CaptureStderr();
        run_calendar_pass();
        testing::internal::GetCapturedStderr();
        if (time_of_day == 2) next = find_open_draw(cup_id);
    }
    ASSERT_NE(next.cup, nullptr) << "no second draw of the English cup";
    if (moved) EXPECT_TRUE(has_tie_news(human, cup_id)) << "no news of his tie before its round";
    EXPECT_GT(next.round, found.round);
    view();
    open_comp_screen(comp_records::comp_at(next.record_id), next.stage, next.round, 0);
    build();
    press(with_command(C_DRAW_AUTO, 1));
    const auto& round = next.cup->tie_table[static_cast<size_t>(next.round)];
    for (size_t k = 0; k < 2 * round.size() + 2; ++k) {
        walk_clock += 1600;
        press(-1);
    }
    for (size_t t = 0; t < round.size(); ++t) {
        EXPECT_EQ(round[t].state, 3);
        expect_scheduled(*next.cup, next.round, t);
    }
    manager.reset();

    // The national cup's rounds, each through its selector.
    view();
    open_comp_screen(comp_records::comp_at(cup_id), -1, 0, 0);
    build();
    for (int32_t r = 0; r <= next.round; ++r) {
        const int16_t entry = with_command(C_SELECTOR, (found.stage + 1) * 1000 + r);
        if (entry < 0) continue;
        press(entry);
        EXPECT_EQ(manager->get_parameter(S_ROUND), r);
    }
    manager.reset();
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
