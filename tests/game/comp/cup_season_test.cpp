// Whole cups on the mini world: draws, fixtures, replays, two-legged ties, a
// third-place round and a knock-out stage, played with scripted results; the
// fates, prize money, history and the cup's file.
#include "Cup.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "cup_play.h"
#include "cup_stage.h"
#include "finance_manager.h"
#include "fix_man.h"
#include "game_state.h"
#include "key_nation.h"
#include "match_services.h"
#include "league_play.h"
#include "news.h"
#include "utils.h"
#include "os.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

using cup_play::day;
using cup_play::make_round;
using cup_play::TEST_KNOCKOUT;

namespace {

struct PAYMENTS : FINANCE_MANAGER {
    std::map<int32_t, int64_t> prize;
    int64_t total = 0;
    void add_prize_money(qx3_club* c, int32_t amount) override {
        prize[c->id] += amount;
        total += amount;
    }
};

struct RECORDS : CLUB_RECORD_SERVICES {
    std::vector<std::pair<int, int32_t>> fates;  // (kind, club)
    std::vector<COMP*> seasons;
    void record_season(COMP* c) override { seasons.push_back(c); }
    void add_cup_winners(qx3_club* c, const FIXTURE*, const uint8_t*) override { fates.push_back({0, c->id}); }
    void add_cup_runners_up(qx3_club* c, const FIXTURE*, const uint8_t*) override { fates.push_back({1, c->id}); }
    void add_cup_third_place(qx3_club* c, const FIXTURE*, const uint8_t*) override { fates.push_back({2, c->id}); }
    void add_qualified_for_round(qx3_club* c, qx3_club_comp*, int16_t, int16_t, uint8_t) override {
        fates.push_back({3, c->id});
    }
    void add_knocked_out_in_round(qx3_club* c, qx3_club_comp*, int16_t, int16_t, uint8_t) override {
        fates.push_back({4, c->id});
    }
};

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class CupSeasonTest : public CompWorldTest {
protected:
    PAYMENTS payments;
    RECORDS records;
    std::vector<NEWS_ITEM> news;
    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        comp_table.assign(static_cast<size_t>(database.club_comp_count), nullptr);
        make_manager(2000);
        finance_manager = &payments;
        set_club_record_services(&records);
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY, const void*) { news.push_back(item); };
        news_human_managed_hook = [](const qx3_club*) { return true; };
        // The clubs' runtime entries hold the European places the cups give.
        club_runtime_table.assign(static_cast<size_t>(database.club_count), CLUB_STATE{});
    }
    void TearDown() override {
        club_runtime_table.clear();
        news_delivery_observer = nullptr;
        news_human_managed_hook = nullptr;
        finance_manager = nullptr;
        set_club_record_services(nullptr);
        comp_table.assign(comp_table.size(), nullptr);
        CompWorldTest::TearDown();
    }
    std::vector<qx3_club*> english_clubs(size_t n) {
        std::vector<qx3_club*> out;
        for (int32_t w : {well_known::ENGLISH_PREMIER_DIVISION, well_known::ENGLISH_FIRST_DIVISION,
                          well_known::ENGLISH_SECOND_DIVISION, well_known::ENGLISH_THIRD_DIVISION})
            for (qx3_club* c : comp_world::clubs_of(comp_world::comp(w)))
                if (out.size() < n) out.push_back(c);
        return out;
    }
    int count_news(int type) const {
        int n = 0;
        for (const NEWS_ITEM& i : news) n += i.type == type;
        return n;
    }
};

// The sixteen-club cup of the test below.
std::vector<CUP_ROUND> sixteen_club_rounds() {
    std::vector<CUP_ROUND> r;
    r.push_back(make_round(40, 8, 16, 0, day(1, 7), day(19, 7), 2000));
    r.back().max_replays = 2;
    r.back().second_replay_rules = RULE_EXTRA_TIME | RULE_SHOOTOUT;
    r.push_back(make_round(120, 4, 0, 0, day(1, 8), day(13, 8), 2000, 2));
    r.back().replay_rules = RULE_SHOOTOUT;
    r.push_back(make_round(130, 2, 0, 0, day(2, 9), day(18, 9), 2000));
    r.back().match_rules = RULE_EXTRA_TIME | RULE_SHOOTOUT;
    r.push_back(make_round(150, 1, 0, 0, day(1, 10), day(18, 10), 2000));
    r.back().match_rules = RULE_EXTRA_TIME | RULE_SHOOTOUT_5;
    r.push_back(make_round(140, 1, 0, 0, day(1, 10), day(15, 10), 2000));
    r.back().match_rules = RULE_SHOOTOUT;
    for (CUP_ROUND& x : r) x.winner_money = x.loser_money = -1;
    for (size_t i = 0; i < r.size(); ++i) r[i].fixture_round = static_cast<int16_t>(i);
    return r;
}

}  // namespace

TEST_F(CupSeasonTest, SixteenClubsPlayReplaysTwoLegsAndAThirdPlaceRoundToTheFinal) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_FA_CUP);
    ASSERT_TRUE(rec);
    std::vector<qx3_club*> clubs = english_clubs(16);
    ASSERT_EQ(clubs.size(), 16u);
    seed_random(11);
    for (qx3_club* c : clubs) c->continental_qualification = -1;
    TEST_KNOCKOUT cup(rec, clubs, sixteen_club_rounds());
    comp_table[static_cast<size_t>(rec->id)] = &cup;
    key_nation_table[get_comp_key_nation_index(rec)].main_cup = rec;
    // The expected places: the final's one tie, then each round's losers.
    std::multiset<int> places;
    for (qx3_club* c : clubs) places.insert(cup.stats->find_team_row(c)->ranking_position);
    EXPECT_EQ(places, (std::multiset<int>{1, 2, 3, 3, 5, 5, 5, 5, 9, 9, 9, 9, 9, 9, 9, 9}));

    // The first tie of the first round is drawn twice.
    const qx3_club* drawn_home = nullptr;
    auto script = [&](FIXTURE& f) {
        cup_play::script_result(f, 3);
        if (get_round_code_base(f.round_code) == 40 && f.round_code != 42) {
            if (!drawn_home) drawn_home = f.home;
            if (f.home == drawn_home || f.away == drawn_home) f.home_goals = f.away_goals = 1;
        }
    };
    testing::internal::CaptureStderr();
    std::vector<FIXTURE> played = cup_play::play_days({&cup}, day(25, 6), day(30, 10), script);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("Cup.cpp"), std::string::npos) << errors;

    // Replays: the first may be drawn again, the second must be decided.
    int replays = 0, second_replays = 0, first_legs = 0, second_legs = 0;
    for (const FIXTURE& f : played) {
        if (f.round_code == 41) {
            ++replays;
            EXPECT_TRUE(f.bits & FIXTURE_DRAW_ALLOWED);
        }
        if (f.round_code == 42) {
            ++second_replays;
            EXPECT_FALSE(f.bits & FIXTURE_DRAW_ALLOWED);
            EXPECT_EQ(static_cast<uint16_t>(f.comp_value_2), RULE_EXTRA_TIME | RULE_SHOOTOUT);
        }
        if (f.round_code == 123) ++first_legs;
        if (f.round_code == 124) {
            ++second_legs;
            EXPECT_NE(f.home_first_leg_goals, 255) << "second legs carry the aggregate";
            EXPECT_TRUE(static_cast<uint16_t>(f.comp_value_2) & RULE_SHOOTOUT);
        }
    }
    EXPECT_GE(replays, 2);
    EXPECT_EQ(second_replays, 1);
    EXPECT_EQ(first_legs, 4);
    EXPECT_EQ(second_legs, 4);
    // The replay swaps the clubs.
    for (const FIXTURE& f : played)
        if (f.round_code == 41 && (f.home == drawn_home || f.away == drawn_home)) {
            EXPECT_EQ(f.away, drawn_home);
            break;
        }

    // Fates: one of each place, twelve out.
    std::map<int, int> fates;
    for (const CUP_TEAM_ENTRY& e : cup.entries) fates[e.fate]++;
    EXPECT_EQ(fates, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {255, 12}}));
    EXPECT_EQ(cup.finished, 1);
    EXPECT_EQ(cup.season_end_done, 1);
    ASSERT_EQ(records.seasons.size(), 1u);
    // The history: winner, runner-up and third.
    std::vector<const qx3_club_comp_history*> history = comp_history_entries(rec);
    ASSERT_FALSE(history.empty());
    auto club_with = [&](uint8_t fate) -> const qx3_club* {
        for (const CUP_TEAM_ENTRY& e : cup.entries)
            if (e.fate == fate) return e.club;
        return nullptr;
    };
    EXPECT_EQ(history.front()->winners, club_with(1));
    EXPECT_EQ(history.front()->runners_up, club_with(2));
    EXPECT_EQ(history.front()->third_place, club_with(3));
    // The winner of the nation's cup earns the UEFA Cup place: its runtime
    // entry's marker, not yet its entry in the competition.
    EXPECT_EQ(get_european_place(club_with(1)), well_known::UEFA_CUP);
    EXPECT_EQ(club_with(1)->continental_qualification, -1);
    // The managers' records: winners, runners-up, third, and one entry per
    // qualification and exit.
    std::map<int, int> kinds;
    for (auto& [kind, id] : records.fates) kinds[kind]++;
    EXPECT_EQ(kinds[0], 1);
    EXPECT_EQ(kinds[1], 1);
    EXPECT_EQ(kinds[2], 1);
    EXPECT_EQ(kinds[4], 8 + 4 + 2);  // first round, quarter finals, semi finals (announced out)
    EXPECT_EQ(kinds[3], 8 + 4 + 2);  // into the quarter finals, semi finals and the final
    // Prize money: every round's pot share, three quarters to the winner.
    int32_t first_round_winner = 100000 / 5 / 8;
    EXPECT_GT(payments.total, 0);
    EXPECT_EQ(payments.total + cup.prize_base, 100000);
    std::set<int64_t> amounts;
    for (auto& [id, amount] : payments.prize) amounts.insert(amount);
    EXPECT_TRUE(amounts.count(first_round_winner / 4)) << "a first-round loser's quarter";
    // News: draws (39) for every round of several ties, fates (16), ties
    // (20), waiting ties (38), prize money (26).
    EXPECT_GT(count_news(39), 0);
    EXPECT_GT(count_news(16), 16);
    EXPECT_GT(count_news(20), 8);
    // The losers of the semi-finals were announced as out, yet played on.
    int semi_out = 0;
    for (const NEWS_ITEM& i : news)
        if (i.type == 16 && i.arguments[2] == -1 && get_round_code_base(static_cast<int16_t>(i.arguments[5 + 8])) == 130)
            ++semi_out;
    EXPECT_EQ(semi_out, 2);
    key_nation_table[get_comp_key_nation_index(rec)].main_cup = nullptr;
}

TEST_F(CupSeasonTest, RankTeamsOfASixteenClubCup) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_LEAGUE_CUP);
    std::vector<qx3_club*> clubs = english_clubs(16);
    std::vector<CUP_ROUND> r = {make_round(40, 8, 16, 0, day(1, 7), day(19, 7), 2000),
                                make_round(120, 4, 0, 0, day(1, 8), day(13, 8), 2000),
                                make_round(130, 2, 0, 0, day(1, 8), day(13, 9), 2000),
                                make_round(150, 1, 0, 0, day(1, 8), day(13, 10), 2000)};
    TEST_KNOCKOUT cup(rec, clubs, r);
    std::vector<qx3_club*> strongest = clubs;
    sort_clubs_by_team_strength(strongest.data(), 16);
    const int expected[16] = {1, 1, 3, 3, 5, 5, 5, 5, 9, 9, 9, 9, 9, 9, 9, 9};
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(cup.stats->find_team_row(strongest[i])->ranking_position, expected[i]);
}

namespace {
// A cup whose quarter finals lead to a knock-out stage of semi-finals and a
// final, with the clubs paired in the order of the quarter finals.
class STAGED_CUP : public TEST_KNOCKOUT {
public:
    std::vector<CUP_ROUND> stage_rounds;
    STAGED_CUP(qx3_club_comp* rec, const std::vector<qx3_club*>& clubs, bool try_load = false)
        : TEST_KNOCKOUT(rec, clubs, first_rounds(), 2000, try_load) {
        stage_rounds.push_back(make_round(130, 2, 4, 0, day(1, 8), day(2, 8), 2000));
        stage_rounds.back().match_rules = ROUND_FIXED_PAIRING | RULE_EXTRA_TIME | RULE_SHOOTOUT;
        stage_rounds.push_back(make_round(150, 1, 0, 0, day(10, 8), day(19, 8), 2000));
        stage_rounds.back().match_rules = ROUND_FIXED_PAIRING | RULE_EXTRA_TIME | RULE_SHOOTOUT;
        stage_rounds[1].fixture_round = 1;
        if (!owns_parts) planned_stage_count = 1;
    }
    static std::vector<CUP_ROUND> first_rounds() {
        std::vector<CUP_ROUND> r = {make_round(120, 4, 8, 0, day(1, 7), day(15, 7), 2000)};
        r[0].max_replays = 1;
        r[0].replay_rules = RULE_EXTRA_TIME | RULE_SHOOTOUT;
        return r;
    }
    void advance_stage() override {
        std::vector<qx3_club*> through;
        for (const auto& tie : tie_table[0])
            for (int16_t e : {tie.home, tie.away})
                if (entries[static_cast<size_t>(e)].fate == CUP_FATE_WINNER) through.push_back(entries[static_cast<size_t>(e)].club);
        stages.assign(1, nullptr);
        stages[0] = new CUP_STAGE(this, 4, through.data(), 2, record, stage_rounds, season_year, 0, team_kind, 0,
                                  importance, 1, true, 40000, nullptr);
        last_stage_index = 0;
        owns_parts = true;
        static_cast<CUP*>(stages[0])->complete_round(0);
    }
    void record_season_history() override {
        if (!stages.empty() && stages[0]) stages[0]->record_season_history();
    }
};
}  // namespace

TEST_F(CupSeasonTest, AKnockOutStageFollowsTheQuarterFinalsAndTheFileKeepsIt) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_LEAGUE_CUP);
    ASSERT_TRUE(rec);
    std::vector<qx3_club*> clubs = english_clubs(8);
    seed_random(4);
    auto cup = std::make_unique<STAGED_CUP>(rec, clubs);
    comp_table[static_cast<size_t>(rec->id)] = cup.get();
    auto script = [](FIXTURE& f) { cup_play::script_result(f, 8); };
    testing::internal::CaptureStderr();
    cup_play::play_days({cup.get()}, day(25, 6), day(25, 7), script);
    ASSERT_EQ(cup->last_stage_index, 0) << "the stage was made once the quarter finals ended";
    auto* stage = dynamic_cast<CUP_STAGE*>(cup->stages[0]);
    ASSERT_TRUE(stage);
    // The fixed tree pairs the clubs in the order given: 0 v 1 and 2 v 3.
    std::set<int16_t> first{stage->tie_table[0][0].home, stage->tie_table[0][0].away};
    EXPECT_EQ(first, (std::set<int16_t>{0, 1}));
    EXPECT_EQ(stage->entries[3].seed, 3) << "seeds by position";
    EXPECT_EQ(stage->tie_table[0][0].state, 3);
    EXPECT_FALSE(cup->is_finished(1, 0)) << "the stage is still running";

    // The file round trip: a new cup built from the file writes the same bytes.
    ASSERT_EQ(cup->save_cup_to_disk(1), 1);
    std::string path = make_data_path("QX3_TEMP", cup->file_name(1).c_str());
    std::vector<uint8_t> saved = read_file(path);
    ASSERT_GT(saved.size(), 80u);
    {
        STAGED_CUP loaded(rec, {}, true);
        ASSERT_TRUE(loaded.owns_parts);
        ASSERT_EQ(loaded.last_stage_index, 0);
        ASSERT_TRUE(dynamic_cast<CUP_STAGE*>(loaded.stages[0]));
        EXPECT_EQ(loaded.entries.size(), 8u);
        EXPECT_EQ(loaded.entries[0].club, cup->entries[0].club);
        ASSERT_EQ(loaded.save_cup_to_disk(1), 1);
        EXPECT_EQ(read_file(path), saved);
    }

    cup_play::play_days({cup.get()}, day(26, 7), day(30, 8), script);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("Cup.cpp"), std::string::npos) << errors;
    EXPECT_TRUE(cup->is_finished(1, 0));
    EXPECT_EQ(cup->season_end_done, 1);
    std::map<int, int> fates;
    for (const CUP_TEAM_ENTRY& e : stage->entries) fates[e.fate]++;
    EXPECT_EQ(fates, (std::map<int, int>{{1, 1}, {2, 1}, {255, 2}}));
    // A cup with stages makes fate news but no records in the careers.
    EXPECT_TRUE(records.fates.empty());
    EXPECT_GT(count_news(16), 8);
    std::vector<const qx3_club_comp_history*> history = comp_history_entries(rec);
    ASSERT_FALSE(history.empty());
    for (const CUP_TEAM_ENTRY& e : stage->entries) {
        if (e.fate == 1) {
            EXPECT_EQ(history.front()->winners, e.club);
        }
    }
}

TEST_F(CupSeasonTest, ACupWithoutASeasonWritesNothingQuietlyAndOneMissingItsTiesIsReported) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_LEAGUE_CUP);
    CUP bare;
    bare.record = rec;
    bare.season_year = 2000;
    const std::string path = make_data_path("QX3_TEMP", bare.file_name(1).c_str());
    std::remove(path.c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(bare.save_cup_to_disk(1), 1);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("Cup.cpp"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(path));
    // Entries without rounds (a friendly tournament, whose rounds are not the
    // game's yet): nothing either, quietly.
    bare.entries.resize(4);
    testing::internal::CaptureStderr();
    EXPECT_EQ(bare.save_cup_to_disk(1), 1);
    errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("Cup.cpp"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(path));
    bare.entries.clear();

    // Rounds without their ties: the report, and still no file.
    bare.round_table.resize(2);
    testing::internal::CaptureStderr();
    EXPECT_EQ(bare.save_cup_to_disk(1), 0);
    errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Cup.cpp 3010"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(CupSeasonTest, DamagedCupFilesAreRefused) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_LEAGUE_CUP);
    std::vector<qx3_club*> clubs = english_clubs(16);
    seed_random(2);
    TEST_KNOCKOUT cup(rec, clubs, sixteen_club_rounds());
    ASSERT_EQ(cup.save_cup_to_disk(1), 1);
    std::string path = make_data_path("QX3_TEMP", cup.file_name(1).c_str());
    std::vector<uint8_t> good = read_file(path);
    // The offsets after the statistics segment: find the round count by
    // searching the fields that follow "active" (1) and "finished" (0).
    size_t stats_end = good.size();
    for (size_t i = 84; i + 12 < good.size(); ++i)
        if (le::get_i32(good.data() + i) == 100000 && good[i + 4] == 0 && good[i + 5] == 20) {
            stats_end = i;
            break;
        }
    ASSERT_LT(stats_end, good.size());
    size_t rounds_at = stats_end + 4 + 3 + 4 + 4 + 2 + 4 + 1;
    ASSERT_EQ(le::get_i16(good.data() + rounds_at), 5);
    struct CASE {
        const char* what;
        size_t offset;
        int16_t value;
    } cases[] = {
        {"round count beyond the bound", rounds_at, 500},
        {"team count negative", rounds_at + 2, -4},
        {"draw round beyond the rounds", rounds_at + 7, 0x7F},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = good;
        if (c.offset == rounds_at + 7)
            bad[c.offset] = static_cast<uint8_t>(c.value);
        else
            le::put_i16(bad.data() + c.offset, c.value);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bad.data()),
                                                    static_cast<std::streamsize>(bad.size()));
        TEST_KNOCKOUT other(rec, clubs, sixteen_club_rounds(), 2000, false);
        testing::internal::CaptureStderr();
        EXPECT_EQ(other.load_from_disk(1), 0);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Error"), std::string::npos);
    }
    // A short file ends in the fatal error.
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(rounds_at + 40));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(cut.data()),
                                                static_cast<std::streamsize>(cut.size()));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TEST_KNOCKOUT other(rec, clubs, sixteen_club_rounds(), 2000, false);
            other.load_from_disk(1);
        },
        testing::ExitedWithCode(255), "");
    // No file: nothing loaded.
    std::remove(path.c_str());
    EXPECT_EQ(cup.load_from_disk(1), 0);
}

TEST_F(CupSeasonTest, EnglandsCupsPlayBesideTheLeagues) {
    qx3_club_comp* fa = comp_world::comp(well_known::ENGLISH_FA_CUP);
    qx3_club_comp* lc = comp_world::comp(well_known::ENGLISH_LEAGUE_CUP);
    ASSERT_TRUE(fa && lc);
    std::vector<qx3_club*> clubs = english_clubs(64);
    ASSERT_EQ(clubs.size(), 64u);
    // The leagues: the four divisions, a match day every seven days.
    std::vector<std::unique_ptr<league_play::TEST_DIVISION>> divisions;
    DATE first = day(12, 6);
    for (int32_t w : {well_known::ENGLISH_PREMIER_DIVISION, well_known::ENGLISH_FIRST_DIVISION,
                      well_known::ENGLISH_SECOND_DIVISION, well_known::ENGLISH_THIRD_DIVISION}) {
        qx3_club_comp* d = comp_world::comp(w);
        divisions.push_back(std::make_unique<league_play::TEST_DIVISION>(d, comp_world::clubs_of(d), first, 7));
        comp_table[static_cast<size_t>(d->id)] = divisions.back().get();
        ASSERT_EQ(divisions.back()->create_round_robin(), 1);
    }
    // The FA Cup: 64 clubs, replays until the semi-finals, on Saturdays.
    std::vector<CUP_ROUND> fr = {make_round(30, 32, 64, 0, day(1, 7), day(5, 7), 2000),
                                 make_round(40, 16, 0, 0, day(14, 7), day(2, 8), 2000),
                                 make_round(50, 8, 0, 0, day(11, 8), day(30, 8), 2000),
                                 make_round(120, 4, 0, 0, day(9, 9), day(28, 9), 2000),
                                 make_round(130, 2, 0, 0, day(6, 10), day(18, 10), 2000),
                                 make_round(150, 1, 0, 0, day(20, 10), day(25, 10), 2000)};
    for (size_t i = 0; i < fr.size(); ++i) {
        fr[i].fixture_round = static_cast<int16_t>(i);
        fr[i].time_slot = 1;
        fr[i].max_replays = i < 4 ? 1 : 0;
        fr[i].replay_rules = RULE_EXTRA_TIME | RULE_SHOOTOUT;
        if (i >= 4) fr[i].match_rules = RULE_EXTRA_TIME | RULE_SHOOTOUT;
        fr[i].draw_rules = DRAW_LESSER_CLUB_AT_HOME;
    }
    // The League Cup: 32 clubs, two legs in the second round and the
    // semi-finals, midweek.
    std::vector<qx3_club*> league_cup_clubs(clubs.begin() + 16, clubs.begin() + 48);
    std::vector<CUP_ROUND> lr = {make_round(20, 16, 32, 0, day(1, 7), day(13, 7), 2000, 2),
                                 make_round(30, 8, 0, 0, day(25, 7), day(10, 8), 2000),
                                 make_round(40, 4, 0, 0, day(20, 8), day(8, 9), 2000),
                                 make_round(130, 2, 0, 0, day(14, 9), day(1, 10), 2000, 2),
                                 make_round(150, 1, 0, 0, day(20, 10), day(29, 10), 2000)};
    for (size_t i = 0; i < lr.size(); ++i) {
        lr[i].fixture_round = static_cast<int16_t>(i);
        if (lr[i].legs == 2)
            lr[i].replay_rules = RULE_SHOOTOUT;
        else
            lr[i].match_rules = RULE_EXTRA_TIME | RULE_SHOOTOUT;
    }
    seed_random(21);
    TEST_KNOCKOUT fa_cup(fa, clubs, fr);
    TEST_KNOCKOUT league_cup(lc, league_cup_clubs, lr);
    comp_table[static_cast<size_t>(fa->id)] = &fa_cup;
    comp_table[static_cast<size_t>(lc->id)] = &league_cup;
    std::vector<COMP*> comps{&fa_cup, &league_cup};
    for (auto& d : divisions) comps.push_back(d.get());
    testing::internal::CaptureStderr();
    std::vector<FIXTURE> played =
        cup_play::play_days(comps, day(25, 5), day(30, 10), [](FIXTURE& f) { cup_play::script_result(f, 5); });
    testing::internal::GetCapturedStderr();
    for (TEST_KNOCKOUT* cup : {&fa_cup, &league_cup}) {
        SCOPED_TRACE(cup->record->name);
        std::map<int, int> fates;
        for (const CUP_TEAM_ENTRY& e : cup->entries) fates[e.fate]++;
        EXPECT_EQ(fates[1], 1);
        EXPECT_EQ(fates[2], 1);
        EXPECT_EQ(fates[255], static_cast<int>(cup->entries.size()) - 2);
        EXPECT_EQ(cup->season_end_done, 1);
    }
    // No club played twice in one time slot.
    std::set<std::tuple<int, int, int, int>> busy;
    int league_matches = 0;
    for (const FIXTURE& f : played) {
        EXPECT_TRUE(busy.insert({f.home_id, f.year, f.day, f.time_slot}).second);
        EXPECT_TRUE(busy.insert({f.away_id, f.year, f.day, f.time_slot}).second);
        if (f.type == FIXTURE_LEAGUE) ++league_matches;
    }
    EXPECT_GT(league_matches, 300);
    // The FA Cup's lesser club is at home whenever the divisions differ (the
    // first round's ties are all whole at the draw).
    for (const FIXTURE& f : played) {
        if (f.comp == fa && f.round_code == 30 && f.home->division != f.away->division) {
            EXPECT_LE(f.home->division->reputation, f.away->division->reputation);
        }
    }
}

namespace {
std::string text_of(const COMP_TEXT& t) { return t.text ? t.text : ""; }
std::vector<std::pair<std::string, int32_t>> links_of(const COMP_TEXT& t) {
    std::vector<std::pair<std::string, int32_t>> out;
    if (!t.links) return out;
    for (LLIST_NODE* n = t.links->head; n; n = n->next) {
        const COMP_TEXT_LINK* l = static_cast<const COMP_TEXT_LINK*>(n->data);
        out.push_back({l->name, l->link_kind});
    }
    return out;
}
}  // namespace

TEST_F(CupSeasonTest, TheBaseNewsAndTexts) {
    qx3_club_comp* prem = comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION);
    std::vector<qx3_club*> clubs = comp_world::clubs_of(prem);
    ASSERT_GE(clubs.size(), 2u);
    league_play::TEST_DIVISION league(prem, clubs, day(12, 6), 7, false);
    league.season_year = 2000;
    qx3_club* club = clubs[0];
    qx3_club* other = clubs[1];
    club->reputation = 1000;
    const std::string name = club->short_name, other_name = other->short_name, comp = prem->name;

    // Prize money: news from 50 times the club's reputation, for human clubs.
    league.post_prize_money_news(club, 49999, 3, 0, nullptr, 0);
    EXPECT_EQ(count_news(26), 0);
    league.post_prize_money_news(club, 50000, 3, 0, nullptr, 0);
    ASSERT_EQ(count_news(26), 1);
    NEWS_ITEM prize = news.back();
    EXPECT_EQ(prize.arguments[0], prem->id);
    EXPECT_EQ(prize.arguments[1], 50000);
    EXPECT_EQ(prize.arguments[2], club->id);
    EXPECT_EQ(prize.arguments[3], 3);
    EXPECT_EQ(prize.arguments[5], -1);
    news_human_managed_hook = nullptr;
    league.post_prize_money_news(club, 90000, 3, 0, nullptr, 0);
    league.post_tv_rights_news(club, 100);
    EXPECT_EQ(count_news(26), 1);
    EXPECT_EQ(count_news(31), 0);
    news_human_managed_hook = [](const qx3_club*) { return true; };

    char round_text[300];
    build_comp_stage_round_text(prem, 0, 120, 1, round_text, sizeof round_text);
    FIXTURE won = comp_world::make_fixture(prem, club, other, 1, 8, 2000, 3);
    won.home_goals = 2;
    won.away_goals = 1;
    FIXTURE drawn = won;
    drawn.home_goals = 1;
    struct CASE {
        int8_t position;
        int16_t round;
        const FIXTURE* fixture;
        uint8_t title;
        std::string full;
    } cases[] = {
        {3, 0, nullptr, 0, name + " have been awarded \xA3" "50,000 for finishing 3rd in the " + comp + "."},
        {-1, 120, nullptr, 0, name + " have been awarded \xA3" "50,000 for qualifying for the " + round_text + "."},
        {-1, 0, nullptr, 1, name + " have been awarded \xA3" "50,000 for winning the " + comp + "."},
        {-1, 0, nullptr, 2, name + " have been awarded \xA3" "50,000 for being runners-up in the " + comp + "."},
        {-1, 0, &won, 0, name + " have been awarded \xA3" "50,000 for their win against " + other_name + " in the " + comp + "."},
        {-1, 0, &drawn, 0, name + " have been awarded \xA3" "50,000 for their draw against " + other_name + " in the " + comp + "."},
        {-1, 0, nullptr, 0, ""},
    };
    for (const CASE& c : cases) {
        news.clear();
        league.post_prize_money_news(club, 50000, c.position, c.round, c.fixture, c.title);
        ASSERT_EQ(news.size(), 1u);
        COMP_TEXT full, head;
        league.build_prize_money_text(news[0], 1, &full);
        league.build_prize_money_text(news[0], 0, &head);
        EXPECT_EQ(text_of(full), c.full);
        EXPECT_EQ(text_of(head), name + " awarded \xA3" "50,000");
        if (!c.full.empty()) {
            auto l = links_of(full);
            ASSERT_GE(l.size(), 2u);
            EXPECT_EQ(l.front(), (std::pair<std::string, int32_t>{name, 2005}));
            EXPECT_EQ(l.back().second, 2000);
        }
    }

    // TV money.
    news.clear();
    league.post_tv_rights_news(club, 1234567);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].type, 31);
    EXPECT_EQ(news[0].arguments[3], 2000);
    COMP_TEXT tv, tv_head;
    league.build_tv_rights_text(news[0], 1, &tv);
    league.build_tv_rights_text(news[0], 0, &tv_head);
    EXPECT_EQ(text_of(tv), name + " have received \xA3" "1,234,567 for " + prem->short_name + " TV rights for the 2000/1 season.");  // the English season spans two years
    EXPECT_EQ(text_of(tv_head), name + " given \xA3" "1,234,567");
    EXPECT_EQ(links_of(tv), (std::vector<std::pair<std::string, int32_t>>{{name, 2005}, {prem->short_name, 2000}}));

    // A reserve side relegated with its senior club, and a cancelled promotion.
    qx3_club_comp* first = comp_world::comp(well_known::ENGLISH_FIRST_DIVISION);
    news.clear();
    league.post_reserve_relegation_news(first, club, other, 1);
    league.post_reserve_relegation_news(nullptr, club, nullptr, 2);
    testing::internal::CaptureStderr();
    league.post_reserve_relegation_news(nullptr, nullptr, nullptr, 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("comp.cpp 2199"), std::string::npos);
    ASSERT_EQ(count_news(35), 3) << "delivered to both divisions, then to this one";
    EXPECT_EQ(news[0].arguments[3], first->id);
    EXPECT_EQ(news[2].arguments[2], -1);
    COMP_TEXT r1, r1h, r2, r2h;
    league.build_reserve_relegation_text(news[0], 1, &r1);
    league.build_reserve_relegation_text(news[0], 0, &r1h);
    league.build_reserve_relegation_text(news[2], 1, &r2);
    league.build_reserve_relegation_text(news[2], 0, &r2h);
    EXPECT_EQ(text_of(r1), name + " have been relegated from the " + comp + " due to " + other_name +
                               " being relegated from the " + first->name + ".");
    EXPECT_EQ(links_of(r1).size(), 4u);
    EXPECT_EQ(text_of(r1h), name + " relegated from " + prem->short_name);
    EXPECT_EQ(text_of(r2), "The promotion of " + name + " to the " + comp +
                               " has been cancelled their stadium does not meet the required capacity.");
    EXPECT_EQ(text_of(r2h), name + " not promoted");

    // League fates.
    struct FATE {
        int fate;
        std::string head, full;
    } fates[] = {
        {0, name + " win promotion", name + " have won promotion from the " + comp + "."},
        {1, name + " reach playoffs", name + " have achieved a playoff place in the " + comp + "."},
        {2, name + " drop into playoffs", name + " have dropped into the playoffs in the " + comp + "."},
        {3, name + " relegated", name + " have been relegated from the " + comp + "."},
        {5, name + " win " + prem->short_name, name + " have won the " + comp + " championship."},
        {4, std::string("ERROR: No league fate yet for ") + prem->short_name,
         std::string("ERROR: No league fate yet for ") + prem->short_name},
    };
    for (const FATE& f : fates) {
        COMP_TEXT head, full;
        league.build_fate_text(club->id, f.fate, nullptr, 0, 0, 0, &head);
        league.build_fate_text(club->id, f.fate, nullptr, 0, 0, 1, &full);
        EXPECT_EQ(text_of(head), f.head);
        EXPECT_EQ(text_of(full), f.full);
        size_t head_links = f.fate == 5 ? 2 : f.fate == 4 ? 0 : 1;
        EXPECT_EQ(links_of(head).size(), head_links) << f.fate;
        EXPECT_EQ(links_of(full).size(), f.fate == 4 ? 0u : 2u) << f.fate;
    }

    // Group outcomes.
    qx3_club_comp* cl = comp_world::comp(well_known::EUROPEAN_CHAMPIONS_CUP);
    ASSERT_TRUE(cl);
    char group[100];
    get_stage_name(group, sizeof group, 1055, 0);
    COMP_TEXT q, failed, q_head, failed_head, none;
    build_group_qualification_text(club->id, 1055, cl, 6, true, &q);
    EXPECT_EQ(text_of(q), name + " have qualified from " + group + " in the " + cl->name + ".");
    EXPECT_EQ(links_of(q), (std::vector<std::pair<std::string, int32_t>>{
                               {name, 2005}, {cl->name, 2000}, {group, 2021}}));
    build_group_qualification_text(club->id, 1055, cl, 254, true, &failed);
    EXPECT_EQ(text_of(failed), name + " have failed to qualify from " + group + " in the " + cl->name + ".");
    build_group_qualification_text(club->id, 1055, cl, 7, false, &q_head);
    EXPECT_EQ(text_of(q_head), name + " qualify from " + cl->short_name + " group");
    build_group_qualification_text(club->id, 1055, cl, 254, false, &failed_head);
    EXPECT_EQ(text_of(failed_head), name + " fail to qualify from " + cl->short_name + " group");
    build_group_qualification_text(club->id, 1055, cl, 5, true, &none);
    EXPECT_EQ(none.text, nullptr);
    EXPECT_EQ(make_group_link_object(cl->id, 1055), cl->id * 4194304 + 1055 * 2048);

    // The club's status in a league stage: its place.
    comp_table[static_cast<size_t>(prem->id)] = &league;
    char status[40];
    league.get_club_status_text(status, clubs[1], -1);
    EXPECT_STREQ(status, "2nd");
    // In a cup of clubs: the three-letter name of the club's division.
    qx3_club_comp* fa = comp_world::comp(well_known::ENGLISH_FA_CUP);
    TEST_KNOCKOUT cup(fa, english_clubs(16), sixteen_club_rounds());
    comp_table[static_cast<size_t>(fa->id)] = &cup;
    cup.get_club_status_text(status, clubs[0], -1);
    EXPECT_STREQ(status, prem->three_letter_name);
}

namespace {
struct PAYMENT_LOG : FINANCE_MANAGER {
    std::vector<std::pair<int32_t, int32_t>> paid;  // (club, amount)
    void add_prize_money(qx3_club* c, int32_t amount) override { paid.push_back({c->id, amount}); }
};
}  // namespace

TEST_F(CupSeasonTest, WaitingTiesGetTheirFixturesAsTheirTeamsAreKnown) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_LEAGUE_CUP);
    std::vector<qx3_club*> clubs = english_clubs(8);
    // Every round is drawn on the same day: the later ties wait for teams.
    std::vector<CUP_ROUND> r = {make_round(120, 4, 8, 0, day(1, 7), day(12, 7), 2000),
                                make_round(130, 2, 0, 0, day(1, 7), day(23, 7), 2000),
                                make_round(150, 1, 0, 0, day(1, 7), day(30, 7), 2000)};
    for (size_t i = 0; i < r.size(); ++i) {
        r[i].fixture_round = static_cast<int16_t>(i);
        r[i].match_rules = RULE_EXTRA_TIME | RULE_SHOOTOUT;
        r[i].winner_money = r[i].loser_money = -1;
    }
    PAYMENT_LOG log;
    finance_manager = &log;
    for (qx3_club* c : clubs) set_european_place(c, well_known::EUROPEAN_CHAMPIONS_CUP);
    seed_random(3);
    TEST_KNOCKOUT cup(rec, clubs, r);
    comp_table[static_cast<size_t>(rec->id)] = &cup;
    auto script = [](FIXTURE& f) { cup_play::script_result(f, 1); };
    cup_play::play_days({&cup}, day(1, 7), day(1, 7), script);
    // Two semi-final ties wait, each named by its feeder's two clubs.
    ASSERT_EQ(count_news(38), 8) << "two ties, four clubs each";
    for (const NEWS_ITEM& n : news)
        if (n.type == 38) {
            EXPECT_EQ(n.arguments[2], 130);
            for (int k = 3; k <= 6; ++k) EXPECT_NE(n.arguments[k], -1);
        }
    EXPECT_EQ(cup.tie_table[1][0].state, 3);
    std::vector<int16_t> possible;
    EXPECT_EQ(cup.get_possible_teams(1, 0, 1, possible), 2);
    const CUP_TIE& semi = cup.tie_table[1][0];
    const CUP_TIE& feeder = cup.tie_table[static_cast<size_t>(semi.home_feeder_round)][static_cast<size_t>(semi.home_feeder)];
    EXPECT_EQ(possible, (std::vector<int16_t>{feeder.home, feeder.away}));
    std::vector<int16_t> final_side;
    EXPECT_EQ(cup.get_possible_teams(2, 0, 0, final_side), 4);
    testing::internal::CaptureStderr();
    EXPECT_EQ(cup.get_possible_teams(5, 0, 0, final_side), 0);
    testing::internal::GetCapturedStderr();

    std::vector<FIXTURE> played = cup_play::play_days({&cup}, day(2, 7), day(31, 7), script);
    ASSERT_EQ(played.size(), 7u);
    EXPECT_EQ(cup.finished, 1);
    // The later fixtures were made from the results, on their rounds' dates.
    EXPECT_EQ(played[4].round_code, 130);
    EXPECT_TRUE(played[4].get_date() == day(23, 7));
    EXPECT_TRUE(played[6].get_date() == day(30, 7));
    // The latest played fixture of a tie.
    FIXTURE* last = cup.find_last_tie_fixture(0, 0);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->round_index, 0);
    EXPECT_TRUE(last->is_played());
    // Zone codes: position, best and worst place of each club by its fate.
    auto zones = [&](const CUP_TEAM_ENTRY& e) {
        TEAM_STATS_ROW* row = cup.stats->find_team_row(e.club);
        return std::vector<int>{row->zones[0], row->zones[1], row->zones[2]};
    };
    std::map<std::vector<int>, int> seen;
    for (const CUP_TEAM_ENTRY& e : cup.entries) seen[zones(e)]++;
    EXPECT_EQ(seen, (std::map<std::vector<int>, int>{{{1, 1, 1}, 1}, {{2, 2, 2}, 1}, {{3, 3, 3}, 2}, {{5, 5, 5}, 4}}));
    // The League Cup's winner takes the UEFA Cup place, whatever it had.
    for (const CUP_TEAM_ENTRY& e : cup.entries)
        EXPECT_EQ(get_european_place(e.club),
                  e.fate == CUP_FATE_WINNER ? well_known::UEFA_CUP : well_known::EUROPEAN_CHAMPIONS_CUP);
    // Prize money: the first tie of the quarter finals shares pot / rounds
    // left / ties, three quarters to the winner.
    ASSERT_GE(log.paid.size(), 2u);
    EXPECT_EQ(log.paid[0].second, 100000 / 3 / 4 * 3 / 4);
    EXPECT_EQ(log.paid[1].second, 100000 / 3 / 4 / 4);
    finance_manager = &payments;
}

TEST_F(CupSeasonTest, ASuperCupDrawnWithNoReplayLeftIsShared) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_LEAGUE_CUP);
    std::vector<qx3_club*> clubs = english_clubs(2);
    TEST_KNOCKOUT cup(rec, clubs, {make_round(150, 1, 2, 0, day(1, 7), day(5, 7), 2000)});
    comp_table[static_cast<size_t>(rec->id)] = &cup;
    cup_play::play_days({&cup}, day(1, 7), day(6, 7), [](FIXTURE& f) { f.home_goals = f.away_goals = 2; });
    EXPECT_EQ(cup.entries[0].fate, CUP_FATE_WINNER);
    EXPECT_EQ(cup.entries[1].fate, CUP_FATE_WINNER);
    EXPECT_EQ(cup.finished, 1);
}

// A one-round cup whose tie would feed another cannot settle a draw: the
// detail text is kept, the standard box shown and the fixture not handled.
TEST_F(CupSeasonTest, ADrawnOneRoundCupWithANextTieIsReportedWithItsDetail) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_LEAGUE_CUP);
    std::vector<qx3_club*> clubs = english_clubs(2);
    TEST_KNOCKOUT cup(rec, clubs, {make_round(150, 1, 2, 0, day(1, 7), day(5, 7), 2000)});
    comp_table[static_cast<size_t>(rec->id)] = &cup;
    cup.tie_table[0][0].next_tie = 0;
    set_error_detail("");
    std::vector<int32_t> results;
    testing::internal::CaptureStderr();
    cup_play::play_days({&cup}, day(1, 7), day(6, 7), [](FIXTURE& f) { f.home_goals = f.away_goals = 2; }, &results);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(results, (std::vector<int32_t>{0}));
    EXPECT_EQ(std::string(get_error_detail()),
              std::string("CUP::process_fixture() - drawn game in cup (Round 0 of ") + rec->name + ")");
    EXPECT_NE(said.find(std::string("Error: v") + get_version_text() + " Cup.cpp 1866"), std::string::npos) << said;
    for (const CUP_TEAM_ENTRY& e : cup.entries) EXPECT_NE(e.fate, CUP_FATE_WINNER);
}

// Drawn again in the second replay, a tie cannot have a third replay: that
// fixture is not handled (0), its detail text is kept and no further match
// is made.
TEST_F(CupSeasonTest, ASecondReplayDrawnAgainGetsNoThirdReplay) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_LEAGUE_CUP);
    std::vector<qx3_club*> clubs = english_clubs(4);
    std::vector<CUP_ROUND> r = {make_round(130, 2, 4, 0, day(1, 7), day(5, 7), 2000),
                                make_round(150, 1, 0, 0, day(1, 9), day(12, 9), 2000)};
    r[0].max_replays = 2;
    for (size_t i = 0; i < r.size(); ++i) r[i].fixture_round = static_cast<int16_t>(i);
    TEST_KNOCKOUT cup(rec, clubs, r);
    comp_table[static_cast<size_t>(rec->id)] = &cup;
    set_error_detail("");
    std::vector<int32_t> results;
    testing::internal::CaptureStderr();
    std::vector<FIXTURE> played = cup_play::play_days(
        {&cup}, day(1, 7), day(31, 8), [](FIXTURE& f) { f.home_goals = f.away_goals = 1; }, &results);
    const std::string said = testing::internal::GetCapturedStderr();
    // Each tie: the match, the replay and the second replay, nothing more.
    ASSERT_EQ(played.size(), 6u);
    ASSERT_EQ(results.size(), 6u);
    for (size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE(played[i].round_code);
        EXPECT_EQ(results[i], played[i].round_code == 132 ? 0 : 1);
    }
    EXPECT_EQ(std::string(get_error_detail()),
              std::string("CUP::process_fixture() : third match should not have a replay (round 0 in ") + rec->name +
                  ")");
    EXPECT_NE(said.find(std::string("Error: v") + get_version_text() + " Cup.cpp 1960"), std::string::npos) << said;
}

TEST_F(CupSeasonTest, PointsRuleGoesToAThirdMatchWithoutChangingEnds) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_LEAGUE_CUP);
    std::vector<qx3_club*> clubs = english_clubs(2);
    CUP_ROUND r = make_round(150, 1, 2, 0, day(1, 7), day(5, 7), 2000, 2);
    r.match_rules = RULE_POINTS;
    r.second_replay_rules = RULE_POINTS | RULE_EXTRA_TIME;
    TEST_KNOCKOUT cup(rec, clubs, {r});
    comp_table[static_cast<size_t>(rec->id)] = &cup;
    std::vector<FIXTURE> played = cup_play::play_days({&cup}, day(1, 7), day(25, 7), [](FIXTURE& f) {
        if (f.round_code == 153) f.home_goals = 1, f.away_goals = 0;  // a win: -3
        if (f.round_code == 154) f.home_goals = f.away_goals = 1;     // a draw: both -1
        if (f.round_code == 155) f.home_goals = 0, f.away_goals = 2;
    });
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[1].home_id, played[0].away_id) << "the second leg changes ends";
    EXPECT_EQ(static_cast<int8_t>(played[1].away_outcome), -3) << "the first leg's count comes across";
    EXPECT_EQ(played[2].round_code, 155);
    EXPECT_EQ(played[2].home_id, played[1].home_id) << "the third match keeps the second leg's ends";
    EXPECT_EQ(played[2].get_date().days_since(played[1].get_date()), 4);
    EXPECT_EQ(static_cast<uint16_t>(played[2].comp_value_2), RULE_POINTS | RULE_EXTRA_TIME);
    // The third match's away side (the first leg's home side) wins.
    for (const CUP_TEAM_ENTRY& e : cup.entries)
        EXPECT_EQ(e.fate, e.club->id == played[0].home_id ? CUP_FATE_WINNER : CUP_FATE_RUNNER_UP);
}

TEST_F(CupSeasonTest, MovedMatchesAndRelabelledLegs) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_LEAGUE_CUP);
    std::vector<qx3_club*> clubs = english_clubs(8);
    // Saturday 12 August: one match to the Sunday afternoon, announced, and
    // one to the morning, unannounced.
    CUP_ROUND r = make_round(40, 4, 8, 0, day(1, 7), day(12, 7), 2000);
    r.time_slot = 1;
    r.match_rules = ROUND_MOVED_MATCHES | RULE_EXTRA_TIME | RULE_SHOOTOUT;
    std::vector<CUP_ROUND> rounds = {r, make_round(130, 2, 0, 0, day(20, 7), day(26, 7), 2000, 2),
                                     make_round(150, 1, 0, 0, day(20, 8), day(26, 8), 2000)};
    set_cup_round_item(rounds, 0, 0, 6, 1, 0, 0);
    set_cup_round_item(rounds, 0, 1, -1, 0, 3, 0);
    for (size_t i = 0; i < rounds.size(); ++i) rounds[i].fixture_round = static_cast<int16_t>(i);
    TEST_KNOCKOUT cup(rec, clubs, rounds);
    comp_table[static_cast<size_t>(rec->id)] = &cup;
    cup_play::play_days({&cup}, day(1, 7), day(1, 7), [](FIXTURE&) {});
    std::vector<FIXTURE> list;
    fix_man->get_fixtures(day(10, 7).day, 2000, day(14, 7).day, 2000, -1, &list, rec->id, -2, -1);
    ASSERT_EQ(list.size(), 4u);
    int sunday = 0, morning = 0, saturday = 0;
    for (const FIXTURE& f : list) {
        if (f.get_date() == day(13, 7) && f.time_slot == 1 && f.extra_marker == 0) ++sunday;
        if (f.get_date() == day(12, 7) && f.time_slot == 0 && f.extra_marker == 3) ++morning;
        if (f.get_date() == day(12, 7) && f.time_slot == 1) ++saturday;
    }
    EXPECT_EQ(sunday, 1);
    EXPECT_EQ(morning, 1);
    EXPECT_EQ(saturday, 2);
    EXPECT_EQ(count_news(3), 2) << "the announced move, to both clubs";
    EXPECT_EQ(cup.round_table[0].moved_matches[0].notice, -1) << "a used item";
    EXPECT_EQ(cup.round_table[0].moved_matches[1].notice, -1);

    // The semi-finals' legs: codes given back by their dates.
    cup_play::play_days({&cup}, day(12, 7), day(20, 7), [](FIXTURE& f) { cup_play::script_result(f, 2); });
    std::vector<FIXTURE> legs;
    fix_man->get_fixtures(day(21, 7).day, 2000, day(10, 8).day, 2000, -1, &legs, rec->id, -2, -1);
    ASSERT_EQ(legs.size(), 4u);
    const FIXTURE first_leg = legs[0];
    for (const FIXTURE& f : legs)
        if (f.home_id == first_leg.home_id || f.away_id == first_leg.home_id) fix_man->find_stored_fixture(f)->round_code = 0;
    cup.relabel_two_leg_codes(first_leg.home_id, 1, first_leg.away_id);
    std::vector<FIXTURE> after;
    fix_man->get_fixtures(day(21, 7).day, 2000, day(10, 8).day, 2000, first_leg.home_id, &after, rec->id, -2, -1);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].round_code, 133);
    EXPECT_EQ(after[1].round_code, 134);
}

TEST_F(CupSeasonTest, ALeagueFileKeepsItsCupStage) {
    qx3_club_comp* prem = comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION);
    std::vector<qx3_club*> clubs = comp_world::clubs_of(prem);
    league_play::TEST_DIVISION league(prem, clubs, day(12, 6), 7);
    league.planned_stage_count = 1;
    std::vector<CUP_ROUND> r = {make_round(130, 2, 4, 0, day(1, 7), day(5, 7), 2000),
                                make_round(150, 1, 0, 0, day(6, 7), day(12, 7), 2000)};
    r[1].match_rules = ROUND_FIXED_PAIRING;
    auto* stage = new CUP_STAGE(&league, 4, clubs.data(), 2, prem, r, 2000, 0, 1, 1080, 20, 1, false, 0, nullptr);
    league.stages = {stage};
    league.last_stage_index = 0;
    ASSERT_EQ(league.save_file(1), 1);
    league_play::TEST_DIVISION loaded(prem, clubs, day(12, 6), 7, false);
    ASSERT_EQ(loaded.load_from_disk(1), 1);
    ASSERT_EQ(loaded.last_stage_index, 0);
    auto* back = dynamic_cast<CUP_STAGE*>(loaded.stages[0]);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->entries.size(), 4u);
    EXPECT_EQ(back->entries[2].club, clubs[2]);
    EXPECT_EQ(back->stage_code, 1080);
    EXPECT_EQ(back->tie_table[0][1].home, stage->tie_table[0][1].home);
    delete stage;
    league.stages.clear();
    league.last_stage_index = -1;
}
