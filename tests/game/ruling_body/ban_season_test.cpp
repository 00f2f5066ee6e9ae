// Bans in a game on the full shipped world: a new game with England in play
// and one human manager at an English club runs on the game's own daily
// cycle. The engine's cards become bans; no banned player plays in a match
// his ban covers, each English match ban ends after exactly its matches
// and players play again after it; the human manager's news holds the ban
// stories with their exact texts; a mid-season save and load give the same
// bans.
#include "Database.h"
#include "Database_names.h"
#include "Setup_screens.h"
#include "comp_text.h"
#include "comp_util.h"
#include "reserve_comp.h"
#include "discipline_manager.h"
#include "../../support/full_world_play.h"
#include "game.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "human_manager.h"
#include "match_neighbours.h"
#include "match_stats.h"
#include "news.h"
#include "scrman.h"
#include "../calendar/season_game.h"
#include "utils.h"
#include "well_known.h"
#include "zipdir.h"

#include "../../support/match_day_user.h"
#include "qx_test_paths.h"
#include "byte_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t SEED = 6701;
constexpr int32_t DAYS = 120;
constexpr int32_t SAVE_DAY = 90;

// An English match ban as the matches saw it.
struct TRACKED {
    int matches = 0;     // the ban's matches, as last seen
    int covered = 0;     // his club's English matches from its start while it ran
    bool ended = false;
    bool played_again = false;
};

struct WATCH {
    std::map<int32_t, TRACKED> bans;  // by staff index, his latest English match ban
    int banned_appearances = 0;       // a player suspended for a match who played in it
    int appearances = 0;
    std::set<int32_t> international;  // players with a ban under the world body
};
WATCH watch;

const BAN* english_ban(int32_t staff) {
    RULING_BODY* b = discipline_manager->body(RB_ENGLAND_INDEX);
    return b ? discipline_manager->ban_of(b->get_player_entry(staff, false)) : nullptr;
}

// The players of one side who took part in the match.
std::set<int32_t> players_of(const uint8_t* record, int side) {
    std::set<int32_t> out;
    for (int i = 0; i < MATCH_STATS_SIDE_PLAYERS; ++i) {
        const uint8_t* row = record + MATCH_STATS_RECORD::player_at(side, i);
        const int32_t id = le::get_i32(row + match_stats_layout::player::staff);
        const int8_t on = static_cast<int8_t>(row[match_stats_layout::player::minute_on]);
        if (id < 0 || id >= database.staff_count || (i >= 11 && on < 0)) continue;
        out.insert(id);
    }
    return out;
}

void discipline_watched(FIXTURE* f, const uint8_t* record) {
    const bool english = f->comp && discipline_manager->body_of(f->comp) == discipline_manager->body(RB_ENGLAND_INDEX);
    qx3_club* sides[2] = {f->home, f->away};
    for (int s = 0; s < 2; ++s) {
        const std::set<int32_t> played = players_of(record, s);
        for (int32_t id : played) {
            ++watch.appearances;
            if (f->comp && discipline_manager->is_suspended(&database.staff[id], f->comp, 0, f)) ++watch.banned_appearances;
            auto t = watch.bans.find(id);
            if (english && t != watch.bans.end() && t->second.ended) t->second.played_again = true;
        }
        if (!english || !sides[s]) continue;
        // The squad's running English match bans that this match covers.
        for (qx3_staff* p : sides[s]->squad) {
            if (!p || p->id < 0 || p->id >= database.staff_count) continue;
            const BAN* b = english_ban(p->id);
            if (!b || !b->is_match_ban() || f->get_date() < b->start_date) continue;
            TRACKED& t = watch.bans[p->id];
            ++t.covered;
            t.matches = b->matches;
        }
    }
    discipline_manager->process_match(f, record);
    for (int s = 0; s < 2; ++s) {
        for (int32_t id : players_of(record, s)) {
            if (const BAN* b = english_ban(id); b && b->is_match_ban()) {
                auto it = watch.bans.find(id);
                if (it == watch.bans.end() || it->second.ended) watch.bans[id] = TRACKED{b->matches, 0, false, false};
                else it->second.matches = b->matches;
            }
            if (discipline_manager->current_ban(id, 3)) watch.international.insert(id);
        }
    }
    // Bans that the match ended.
    for (auto& [id, t] : watch.bans)
        if (!t.ended && !english_ban(id)) t.ended = true;
}

class BanSeason : public testing::Test {
protected:
    full_world::GAME_FOLDERS folders;
    qx3_staff* m = nullptr;

    void SetUp() override {
        if (!fs::exists(fs::path(QX_FULL_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no full world";
        folders.enter("qx_ban_season", QX_FULL_WORLD_DIR);
        season_game::fix_machine_services();
    }
    void TearDown() override {
        match_neighbours = match_neighbours_defaults;
        if (!folders.entered()) return;
        screen_manager().per_event_callback = nullptr;
        destroy_game_data(0);
        reset_game_state();
        bind_default_game_steps();
        folders.leave();
    }
    // The loop's steps with the screens answered as the manager would: his
    // news is read where it waits, his match days answered as a user does.
    void bind_steps() {
        season_game::bind_game_steps();
        stop_date = game_start_date.add_days(1000);
        game_steps.open_news_screen = [this](qx3_staff* who, int) {
            if (who != m) return;
            int32_t count = 0;
            NEWS_ITEM* list = NEWS::get_news_list(m, &count, 0);
            for (int32_t i = 0; list && i < count; ++i) {
                char caption[60];
                NEWS_ANSWER_SCREEN screen = nullptr;
                if (list[i].get_buttons(m, caption, sizeof caption, &screen) == 2 && screen) screen(m, list[i].id);
                screen_manager().clear_history();
                NEWS::mark_news_read(m, list[i].id, 0);
            }
            delete[] list;
        };
        game_steps.open_club_screen_for_manager = [](qx3_staff*) {};
        game_steps.monitor = [] {};
        screen_manager().per_event_callback = [] {
            static MATCH_DAY_SCREEN_USER user;
            user.answer(screen_manager());
        };
        match_neighbours.process_discipline_result = discipline_watched;
    }
};

// The result paragraph for the player's side, as the rules word it.
std::string result_line(const char* side, int gf, int ga) {
    const int d = gf - ga, t = gf + ga;
    const std::string score = std::to_string(std::max(gf, ga)) + "-" + std::to_string(std::min(gf, ga));
    const std::string s = side;
    if (d >= 6) return s + " ran riot with a " + score + " victory.";
    if (d >= 4) return s + " ran out easy " + score + " winners.";
    if (d >= 1) return t < 6 ? s + " won the match " + score + "." : s + " won a thrilling game " + score + ".";
    if (d == 0)
        return t == 0  ? "The match ended in a " + score + " stalemate."
               : t < 6 ? "The match ended in a " + score + " draw."
                       : "The match ended in a thrilling " + score + " draw.";
    if (d >= -3) return t < 6 ? s + " were beaten " + score + "." : s + " were beaten " + score + " in a cracking match.";
    if (d >= -5) return s + " were easily beaten " + score + ".";
    return s + " found themselves on the wrong end of a humiliating " + score + " defeat.";
}

// The story of a ban of his player for yellow cards or a red card, as the
// rules word it (English bans start after the match); "" for other bans.
std::string expected_story(const NEWS_ITEM& item) {
    const int32_t* a = item.arguments;
    const int matches = a[18], reason = a[27], count = a[28];
    if (a[6] != 1 || matches < 0 || a[29] || !(reason == BAN_RED_CARD || (reason == BAN_YELLOW_CARDS && count > 1)))
        return "";
    char name[200];
    get_staff_name_from_ids(a[0], a[1], a[2], name, sizeof name, 1, a[3]);
    char scope[100];
    discipline_manager->body(RB_ENGLAND_INDEX)->get_scope_name(scope, sizeof scope, 4);
    std::string story = std::string(name) + " has been banned for ";
    const bool further = a[20] != 0, starting = a[22] != 0;
    if (further) story += "a further ";
    story += matches == 1 ? (further ? std::string(scope) + " match" : std::string("one ") + scope + " match")
                          : std::to_string(matches) + " " + scope + " matches";
    if (!further && starting) {
        char date[100];
        DATE::from_day_of_year(static_cast<int16_t>(a[21]), static_cast<uint16_t>(a[22]))
            .format_long_no_weekday(date, sizeof date, 255);
        story += std::string(" starting on the ") + date + ",";
    }
    story += " after ";
    if (reason == BAN_YELLOW_CARDS) return story + "collecting " + std::to_string(count) + " yellow cards.";
    const qx3_club_comp* comp = &database.club_comps[a[9]];
    const qx3_club* side = &database.clubs[a[13]];
    const qx3_club* opponent = &database.clubs[a[14]];
    const int gf = a[15], ga = a[16];
    const bool league_round = is_domestic_league(a[9]) && (a[10] == 160 || a[10] == 1048 || a[10] == 1049 || a[11]);
    if (!league_round && !is_reserve_team_comp(comp))
        return story + "being sent off in the " + comp->name + " match between " + side->short_name + " and " +
               opponent->short_name + ".\n\n" + result_line(side->short_name, gf, ga);
    const std::string score = std::to_string(std::max(gf, ga)) + "-" + std::to_string(std::min(gf, ga));
    return story + "being sent off in " + side->short_name + " " + score +
           (gf > ga ? " win over " : gf < ga ? " defeat by " : " draw with ") + opponent->short_name + ".";
}

TEST_F(BanSeason, CardsBecomeBansThatAreServedAndToldToTheManager) {
    testing::internal::CaptureStderr();
    const std::string error = season_game::prepare(QX_FULL_WORLD_DIR, SEED, false);
    const int32_t made = error.empty() ? new_game() : 0;
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(error, "");
    ASSERT_EQ(made, 1);
    ASSERT_NE(discipline_manager, nullptr);
    ASSERT_NE(discipline_manager->body(RB_ENGLAND_INDEX), nullptr);
    ASSERT_NE(discipline_manager->body(RB_INTERNATIONAL_INDEX), nullptr);
    // The first club of the English top division takes the manager.
    const qx3_club_comp* top = &database.club_comps[well_known::ENGLISH_PREMIER_DIVISION];
    qx3_club* club = nullptr;
    for (int32_t i = 0; i < database.club_count && !club; ++i)
        if (database.clubs[i].division == top && database.clubs[i].manager) club = &database.clubs[i];
    ASSERT_NE(club, nullptr);
    m = get_human_manager_slot(0);
    m->classification = 1;
    ASSERT_EQ(appoint_human_manager(m, club), 1);
    human_manager->reset_manager(m);
    bind_steps();
    watch = WATCH{};

    testing::internal::CaptureStderr();
    season_game::run_days(SAVE_DAY);
    const std::string path = (folders.temp() / "bans.sav").string();
    const int32_t saved = save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME);
    const std::vector<uint8_t> at_save = discipline_manager->encode_member();
    season_game::run_days(DAYS - SAVE_DAY);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(saved, 1);

    // No banned player played; the English match bans ran their matches.
    EXPECT_GT(watch.appearances, 10000);
    EXPECT_EQ(watch.banned_appearances, 0);
    int ended = 0, exact = 0, again = 0;
    for (const auto& [id, t] : watch.bans) {
        if (!t.ended) continue;
        ++ended;
        exact += t.covered == t.matches;
        again += t.played_again;
    }
    EXPECT_GT(ended, 20);
    EXPECT_EQ(exact, ended);
    EXPECT_GT(again, ended / 2);
    std::printf("English match bans ended: %d, played again: %d; players with world-body bans: %zu\n", ended, again,
                watch.international.size());

    // His players' bans reached his news, the yellow-card ones worded as
    // the rules give them.
    int32_t count = 0;
    NEWS_ITEM* list = NEWS::get_news_list(m, &count, 0);
    ASSERT_NE(list, nullptr);
    int stories = 0, worded = 0;
    testing::internal::CaptureStderr();
    for (int32_t i = 0; i < count; ++i) {
        if (list[i].type != NEWS_BAN) continue;
        ++stories;
        COMP_TEXT head, text;
        EXPECT_GT(list[i].build_text(m, &head, 0, 0), 0);
        EXPECT_GT(list[i].build_text(m, &text, 1, 0), 0);
        ASSERT_TRUE(head.text && text.text);
        EXPECT_NE(std::string(head.text).find(" banned for "), std::string::npos) << head.text;
        std::printf("%s\n%s\n", head.text, text.text);
        const std::string want = expected_story(list[i]);
        if (!want.empty()) {
            ++worded;
            EXPECT_EQ(text.text, want);
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    delete[] list;
    EXPECT_GT(worded, 0);
    std::printf("ban stories in his news: %d, of them checked word for word: %d\n", stories, worded);

    // The save holds the bans of its day.
    destroy_game_data(0);
    reset_game_state();
    testing::internal::CaptureStderr();
    const int32_t loaded = load_game_data(path.c_str());
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded, 1);
    ASSERT_NE(discipline_manager, nullptr);
    EXPECT_TRUE(discipline_manager->encode_member() == at_save);
}

}  // namespace
