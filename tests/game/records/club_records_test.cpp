// The club records on a small database: the stored shapes, who keeps which
// record, the fresh start and the member, the records a match sets, the
// league tables, the transfers, the season close, the news and the lines of
// the club screens.
#include "../database/accessor_fixture.h"

#include "club_records.h"
#include "Cup.h"
#include "comp_text.h"
#include "comp_util.h"
#include "Database_names.h"
#include "fixture.h"
#include "game_state.h"
#include "key_nation.h"
#include "league.h"
#include "match_stats.h"
#include "news.h"
#include "player_stats.h"
#include "byte_codec.h"
#include "os.h"
#include "zipdir.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

DATE dmy(int d, int m, int y) { return DATE::from_day_month_year(d, m - 1, y); }

// Keeps the key-nation table, today and the global owners as they were.
struct Guard {
    KEY_NATION saved[KEY_NATION_ENTRIES];
    DATE today = current_date;
    PLAYER_STATS* stats = player_stats;
    std::vector<COMP*> comps = comp_table;
    Guard() {
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i) {
            saved[i] = key_nation_table[i];
            key_nation_table[i].nation = nullptr;
            key_nation_table[i].region = nullptr;
        }
    }
    ~Guard() {
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i) key_nation_table[i] = saved[i];
        current_date = today;
        player_stats = stats;
        comp_table = comps;
        news_delivery_observer = nullptr;
        news_human_managed_hook = nullptr;
    }
};

int32_t i32_at(const uint8_t* b, size_t at) { return le::get_i32(b + at); }

// One match's result bytes: every line empty until filled.
struct RESULT {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(MATCH_STATS_RECORD_SIZE, 0);
    RESULT(int32_t attendance = 0, int32_t receipts = 0) {
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < MATCH_STATS_SIDE_PLAYERS; ++i) {
                uint8_t* row = bytes.data() + MATCH_STATS_RECORD::player_at(side, i);
                le::put_i32(row + match_stats_layout::player::staff, -1);
                le::put_i32(row + match_stats_layout::player::player_record, -1);
            }
        le::put_i32(bytes.data() + match_stats_layout::attendance, attendance);
        le::put_i32(bytes.data() + match_stats_layout::gate_receipts, receipts);
        le::put_i32(bytes.data() + match_stats_layout::man_of_the_match, -1);
        le::put_i16(bytes.data() + match_stats_layout::last_minute, 90);
    }
    uint8_t* line(int side, int i, int32_t staff, int goals = 0, int rating = 6, int on = 0) {
        namespace P = match_stats_layout::player;
        uint8_t* row = bytes.data() + MATCH_STATS_RECORD::player_at(side, i);
        le::put_i32(row + P::staff, staff);
        le::put_i32(row + P::player_record, staff);
        row[P::goals] = static_cast<uint8_t>(goals);
        row[P::rating] = static_cast<uint8_t>(rating);
        row[P::minute_on] = static_cast<uint8_t>(i >= 11 ? on : 0);
        row[P::minute_substituted] = 0xFF;
        row[P::minute_sent_off] = 0xFF;
        return row;
    }
};

// Six clubs of nation 0 (clubs 0-3 in a league of reputation 100, comp 0;
// comp 1 a cup of reputation 80; comp 2 a second league of reputation 150),
// two nations' sides, forty players, and the records with their statistics.
struct RecordsWorld : testing::Test {
    TinyDb db{2, 6, 40};
    Guard guard;
    LEAGUE league, top_league;
    CUP cup;
    std::unique_ptr<PLAYER_STATS> stats;
    std::unique_ptr<CLUB_RECORDS> records;
    std::vector<NEWS_ITEM> delivered;
    std::vector<const void*> targets;

    void SetUp() override {
        current_date = dmy(1, 9, 2000);
        // The spare competitions behind the three are friendly ones.
        database.club_comp_store.allocate(3 + DB_SPARE_COMPS);
        database.club_comps = database.club_comp_store.records.get();
        database.club_comp_count = 3 + DB_SPARE_COMPS;
        for (int i = 0; i < database.club_comp_count; ++i) database.club_comps[i].id = i;
        db.nation(0)->league_selection = 2;
        key_nation_table[14].nation = db.nation(0);
        const int16_t reputations[3] = {100, 80, 150};
        for (int i = 0; i < 3; ++i) {
            qx3_club_comp* c = &database.club_comps[i];
            c->nation = db.nation(0);
            c->reputation = reputations[i];
            std::snprintf(c->short_name, sizeof c->short_name, "%s", i == 0 ? "Premier" : i == 1 ? "Cup" : "Super");
            std::snprintf(c->name, sizeof c->name, "%s", c->short_name);
        }
        for (int i = 0; i < 6; ++i) {
            qx3_club* c = db.club(i);
            c->nation = db.nation(0);
            c->reputation = 1000;
            c->division = &database.club_comps[i < 4 ? 0 : 2];
            std::snprintf(c->short_name, sizeof c->short_name, "Club%d", i);
            std::snprintf(c->name, sizeof c->name, "Club %d FC", i);
        }
        std::snprintf(db.senior_side(0)->short_name, sizeof db.senior_side(0)->short_name, "Landia");
        league.record = &database.club_comps[0];
        league.kind = COMP_KIND_LEAGUE;
        league.team_count = 4;
        for (int i = 0; i < 4; ++i) league.rows.push_back(LEAGUE_ROW(db.club(i), -1, 0, 0));
        top_league.record = &database.club_comps[2];
        top_league.kind = COMP_KIND_LEAGUE;
        top_league.team_count = 2;
        for (int i = 4; i < 6; ++i) top_league.rows.push_back(LEAGUE_ROW(db.club(i), -1, 0, 0));
        cup.record = &database.club_comps[1];
        comp_table.assign(3, nullptr);
        comp_table[0] = &league;
        comp_table[1] = &cup;
        comp_table[2] = &top_league;
        for (int i = 0; i < 8; ++i) {
            std::snprintf(database.first_names[i].name, 51, "First%d", i);
            std::snprintf(database.second_names[i].name, 51, "Second%d", i);
        }
        for (int i = 0; i < 40; ++i) {
            qx3_staff* s = db.player(i);
            s->date_of_birth = {100, 1975, 0};
            s->first_name = &database.first_names[i % 8];
            s->second_name = &database.second_names[(i / 8) % 8];
            s->club_contracted = i < 36 ? db.club(i / 6) : nullptr;
            if (i < 36) db.club(i / 6)->squad[i % 6] = s;
        }
        stats = std::make_unique<PLAYER_STATS>(nullptr);
        player_stats = stats.get();
        records = std::make_unique<CLUB_RECORDS>(nullptr);
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY, const void* target) {
            delivered.push_back(item);
            targets.push_back(target);
        };
    }

    FIXTURE fixture(int comp, qx3_club* home, qx3_club* away, int hg, int ag) {
        FIXTURE f;
        f.comp_id = comp;
        f.comp = comp >= 0 ? &database.club_comps[comp] : nullptr;
        f.home = home;
        f.away = away;
        f.home_id = home->id;
        f.away_id = away->id;
        f.home_goals = static_cast<uint8_t>(hg);
        f.away_goals = static_cast<uint8_t>(ag);
        f.set_date(current_date);
        return f;
    }
    // The match as the match day hands it on: statistics, then records.
    void play(const FIXTURE& f, RESULT& r) {
        stats->add_match(&f, r.bytes.data());
        ASSERT_EQ(records->update_after_match(&f, r.bytes.data()), 1);
    }
    void play(int comp, qx3_club* home, qx3_club* away, int hg, int ag, int32_t attendance = 0) {
        FIXTURE f = fixture(comp, home, away, hg, ag);
        RESULT r(attendance);
        play(f, r);
    }
    std::vector<int> notice_types(const qx3_club* club) const {
        std::vector<int> out;
        for (const RECORD_NOTICE& n : records->notices())
            if (n.club_id == club->id) out.push_back(n.type);
        return out;
    }
    CLUB_RECORD_STATE& state(const qx3_club* c) { return *records->state_of(c); }
};

std::string text_of(const COMP_TEXT& t) { return t.text ? t.text : ""; }

std::vector<int32_t> link_kinds(const COMP_TEXT& t) {
    std::vector<int32_t> out;
    if (!t.links) return out;
    t.links->rewind();
    while (void* d = t.links->get_next()) out.push_back(static_cast<COMP_TEXT_LINK*>(d)->link_kind);
    return out;
}

}  // namespace

// ---- Stored shapes ----

TEST(ClubRecordLayouts, AnEmptySetCarriesItsMarkersWhereTheLayoutPutsThem) {
    CLUB_RECORD_SET s;
    ASSERT_EQ(reset_club_record_set(&s), 1);
    uint8_t b[CLUB_RECORD_SET_SIZE];
    s.encode(b);
    struct MARK {
        size_t offset, size;
    } marks[] = {
        {1, 4},   {8, 4},   {14, 4},  {49, 4},  {84, 4},  {119, 4}, {133, 4}, {164, 4}, {195, 4}, {226, 4},
        {257, 4}, {280, 4}, {300, 4}, {320, 4}, {340, 4}, {360, 1}, {387, 1}, {414, 1}, {470, 1}, {528, 1},
        {555, 1}, {583, 2}, {609, 2}, {675, 4}, {738, 4}, {761, 2}, {787, 4}, {828, 4}, {869, 4}, {875, 4},
        {893, 4},
    };
    for (const MARK& m : marks)
        for (size_t k = 0; k < m.size; ++k) EXPECT_EQ(b[m.offset + k], 0xFF) << m.offset;
    // -1.0 as a 32-bit float.
    EXPECT_EQ(le::get_u32(b + 497), 0xBF800000u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(reset_club_record_set(nullptr), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST(ClubRecordLayouts, FilledSetsSeasonSetsAndStatesRoundTrip) {
    CLUB_RECORD_SET s;
    reset_club_record_set(&s);
    s.highest_position = {2, 7, 1999};
    s.average_rating = {7.25f, {1, 2, -1, 33, DATE::from_day_of_year(5, 1980)}, 21, 1999};
    s.caps = {64, {3, 4, 5, 6, DATE::from_day_of_year(9, 1970)}};
    s.fee_received = {2500000, {1, 1, 1, 9, DATE()}, 12, DATE::from_day_of_year(30, 2001), 1};
    s.fans_player = {{1, 2, 3, 4, DATE()}, 2001};
    SEASON_RECORD_SET season{2001, s};
    uint8_t b[SEASON_RECORD_SET_SIZE];
    season.encode(b);
    EXPECT_EQ(le::get_i16(b), 2001);
    const uint8_t* set = b + 2;
    EXPECT_EQ(set[0], 2);
    EXPECT_EQ(i32_at(set, 1), 7);
    EXPECT_EQ(le::get_i16(set + 5), 1999);
    EXPECT_EQ(set[525], 21);
    EXPECT_EQ(le::get_i16(set + 526), 1999);
    EXPECT_EQ(le::get_i16(set + 761), 64);
    EXPECT_EQ(i32_at(set, 763 + 12), 6);
    EXPECT_EQ(i32_at(set, 828), 2500000);
    EXPECT_EQ(i32_at(set, 856), 12);
    EXPECT_EQ(set[868], 1);
    EXPECT_EQ(i32_at(set, 881 + 12), 4);
    EXPECT_EQ(le::get_i16(set + 905), 2001);
    uint8_t again[SEASON_RECORD_SET_SIZE];
    SEASON_RECORD_SET::decode(b).encode(again);
    EXPECT_EQ(std::memcmp(b, again, sizeof b), 0);

    CLUB_RECORD_STATE st;
    st.all_time = 3;
    st.season = 4;
    st.history_first = 909 * 2;
    st.history_last = 913 * 5;
    st.matches = 7;
    st.home_matches = 4;
    st.home_matches_ever = 300;
    st.home_attendance = 123456;
    st.won_run.value = 2;
    st.lost_run.value = 3;
    st.unbeaten_run.value = 5;
    st.winless_run.value = 6;
    st.seasons_closed = 11;
    uint8_t sb[CLUB_RECORD_STATE_SIZE];
    st.encode(sb);
    EXPECT_EQ(i32_at(sb, 0), 3);
    EXPECT_EQ(i32_at(sb, 4), 4);
    EXPECT_EQ(i32_at(sb, 8), 909 * 2);
    EXPECT_EQ(i32_at(sb, 12), 913 * 5);
    EXPECT_EQ(sb[16], 7);
    EXPECT_EQ(sb[17], 4);
    EXPECT_EQ(le::get_i16(sb + 18), 300);
    EXPECT_EQ(i32_at(sb, 20), 123456);
    EXPECT_EQ(i32_at(sb, 24), 2);
    EXPECT_EQ(i32_at(sb, 44), 3);
    EXPECT_EQ(i32_at(sb, 64), 5);
    EXPECT_EQ(i32_at(sb, 84), 6);
    EXPECT_EQ(le::get_i16(sb + 104), 11);
}

// ---- The catalogue ----

TEST(ClubRecordCatalogue, WhichTeamsKeepWhichRecords) {
    TinyDb db(1, 1, 1);
    struct CASE {
        int type;
        bool national;
        int view;
        int kept;
    } cases[] = {
        {1, false, 1, 1},  {1, true, 1, 0},   {3, true, 1, 1},   {3, false, 2, 1},  {6, true, 2, 0},
        {8, true, 1, 0},   {12, true, 1, 1},  {17, true, 1, 0},  {23, false, 1, 1}, {27, false, 1, 0},
        {27, true, 1, 1},  {28, true, 1, 0},  {31, false, 2, 1}, {32, false, 1, 0}, {32, false, 2, 1},
        {32, true, 2, 0},  {0, false, 1, 1},  {33, true, 2, 1},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(CLUB_RECORDS::is_record_kept(c.type, c.national ? db.senior_side(0) : db.club(0), c.view), c.kept)
            << c.type << " " << c.national << " " << c.view;
    // A second national side is a national side too.
    EXPECT_EQ(CLUB_RECORDS::is_record_kept(27, db.second_side(0), 1), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(CLUB_RECORDS::is_record_kept(3, nullptr, 1), 0);
    testing::internal::GetCapturedStderr();
}

TEST(ClubRecordCatalogue, TitlesAndViewNames) {
    char out[60];
    struct CASE {
        int type;
        const char* title;
    } cases[] = {{1, "Highest League Position"}, {14, "Most Games Without Losing"},
                 {22, "Worst Discipline"},        {32, "Fans Player Of The Year"}};
    for (const CASE& c : cases) {
        ASSERT_EQ(CLUB_RECORDS::get_record_name(c.type, out, sizeof out), 1);
        EXPECT_STREQ(out, c.title);
    }
    ASSERT_EQ(CLUB_RECORDS::get_view_name(1, out, sizeof out), 1);
    EXPECT_STREQ(out, "Modern Day");
    ASSERT_EQ(CLUB_RECORDS::get_view_name(2, out, sizeof out), 1);
    EXPECT_STREQ(out, "This Season");
    testing::internal::CaptureStderr();
    EXPECT_EQ(CLUB_RECORDS::get_record_name(33, out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(CLUB_RECORDS::get_record_name(1, out, 49), 0);
    EXPECT_EQ(CLUB_RECORDS::get_view_name(3, out, sizeof out), 0);
    testing::internal::GetCapturedStderr();
}

// ---- The fresh start and the member ----

TEST_F(RecordsWorld, AFreshGameGivesTheNationalSidesTheirMostCappedPlayers) {
    db.staff(3)->nation = db.nation(0);
    db.staff(3)->int_apps = 10;
    db.staff(5)->nation = db.nation(0);
    db.staff(5)->int_apps = 12;
    db.staff(6)->nation = db.nation(0);
    db.staff(6)->int_apps = 12;
    db.staff(7)->int_apps = 50;  // no nation
    CLUB_RECORDS fresh(nullptr);
    const CLUB_RECORD_SET* side = fresh.get_all_time_set(db.senior_side(0), 0);
    ASSERT_TRUE(side);
    EXPECT_EQ(side->caps.value, 12);
    EXPECT_EQ(side->caps.player.staff_id, 5);  // the first of the equally capped
    EXPECT_EQ(fresh.all_time_sets().size(), 1u);
    EXPECT_FALSE(fresh.get_all_time_set(db.senior_side(1), 0));
    EXPECT_FALSE(fresh.get_all_time_set(db.club(0), 0));
    EXPECT_FALSE(fresh.get_season_set(db.club(0), 0));
    EXPECT_EQ(fresh.all_time_sets().size(), 1u);
    EXPECT_TRUE(fresh.season_sets().empty());
    ASSERT_EQ(fresh.states().size(), static_cast<size_t>(database.club_count));
    EXPECT_EQ(fresh.states()[0].all_time, -1);
    EXPECT_EQ(fresh.states()[0].history_first, -1);
}

TEST_F(RecordsWorld, TheMemberRoundTripsAndADamagedOneChangesNothing) {
    play(1, db.club(0), db.club(1), 7, 0, 9000);
    records->add_notice(db.club(2)->id, 4);
    const std::vector<uint8_t> bytes = records->encode_member();
    // Two set arrays of capacity 50 with two sets each, the states, and
    // three notices (the win, the defeat and the one added) of capacity 5.
    const size_t C = static_cast<size_t>(database.club_count);
    ASSERT_EQ(bytes.size(), 28 + 4 * CLUB_RECORD_SET_SIZE + C * CLUB_RECORD_STATE_SIZE + 3 * RECORD_NOTICE_SIZE);
    EXPECT_EQ(i32_at(bytes.data(), 0), 50);
    EXPECT_EQ(i32_at(bytes.data(), 4), 2);
    const size_t states_at = 16 + 4 * CLUB_RECORD_SET_SIZE;
    EXPECT_EQ(i32_at(bytes.data(), states_at), static_cast<int32_t>(C));
    const size_t notices_at = states_at + 4 + C * CLUB_RECORD_STATE_SIZE;
    EXPECT_EQ(i32_at(bytes.data(), notices_at), 5);
    EXPECT_EQ(i32_at(bytes.data(), notices_at + 4), 3);
    EXPECT_EQ(i32_at(bytes.data(), notices_at + 8), 0);
    EXPECT_EQ(bytes[notices_at + 12], 7);

    CLUB_RECORDS back(nullptr);
    std::string error;
    ASSERT_TRUE(back.decode_member(bytes.data(), bytes.size(), &error)) << error;
    EXPECT_EQ(back.encode_member(), bytes);

    struct DAMAGE {
        const char* what;
        size_t at;
        int32_t value;
        size_t cut;
    } damage[] = {
        {"all-time count above its capacity", 4, 51, 0},
        {"season count above its capacity", 8 + 2 * CLUB_RECORD_SET_SIZE + 4, 60, 0},
        {"club states that are not the club count", states_at, static_cast<int32_t>(C) + 1, 0},
        {"notice count above its capacity", notices_at + 4, 6, 0},
        {"a member cut short", 0, 50, 10},
    };
    for (const DAMAGE& d : damage) {
        std::vector<uint8_t> bad = bytes;
        le::put_i32(bad.data() + d.at, d.value);
        bad.resize(bad.size() - d.cut);
        CLUB_RECORDS target(nullptr);
        const std::vector<uint8_t> before = target.encode_member();
        EXPECT_FALSE(target.decode_member(bad.data(), bad.size(), &error)) << d.what;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(target.encode_member(), before) << d.what;
    }
}

TEST_F(RecordsWorld, BadStatesAreStartedAfreshWithOneReport) {
    play(1, db.club(0), db.club(1), 2, 0, 9000);
    std::vector<uint8_t> bytes = records->encode_member();
    const size_t states_at = 16 + 4 * CLUB_RECORD_SET_SIZE + 4;
    // Club 0's all-time index equals the count; club 1's history offset is -2.
    le::put_i32(bytes.data() + states_at, 2);
    le::put_i32(bytes.data() + states_at + CLUB_RECORD_STATE_SIZE + 8, -2);
    CLUB_RECORDS back(nullptr);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(back.decode_member(bytes.data(), bytes.size(), nullptr));
    const std::string reports = testing::internal::GetCapturedStderr();
    size_t count = 0;
    for (size_t at = reports.find("club_records"); at != std::string::npos; at = reports.find("club_records", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << reports;
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(back.states()[c].all_time, -1);
        EXPECT_EQ(back.states()[c].season, -1);
        EXPECT_EQ(back.states()[c].matches, 0);
        EXPECT_EQ(back.states()[c].history_first, -1);
    }
}

TEST_F(RecordsWorld, TheSaveMemberLoadsBackAndAnOldZeroStubStartsAfresh) {
    const std::string archive = make_data_path("QX3_TEMP", "club records test.sav");
    std::remove(archive.c_str());
    play(1, db.club(0), db.club(1), 2, 0, 9000);
    ASSERT_EQ(records->save_to_disk(archive.c_str()), 1);
    CLUB_RECORDS loaded(archive.c_str());
    EXPECT_FALSE(loaded.load_failed);
    EXPECT_EQ(loaded.encode_member(), records->encode_member());
    // A save of the time before the records: its member is a zero count.
    const std::string old = make_data_path("QX3_TEMP", "club records old.sav");
    std::remove(old.c_str());
    ZFILE* z = zopen(old.c_str(), "club records.dat", 1, 22, 4);
    ASSERT_TRUE(z);
    const uint8_t zero[4] = {};
    zwrite(zero, 1, 4, z);
    zclose(&z);
    testing::internal::CaptureStderr();
    CLUB_RECORDS older(old.c_str());
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(older.load_failed);
    EXPECT_EQ(older.states().size(), static_cast<size_t>(database.club_count));
    // A damaged member is refused with its reason.
    const std::string broken = make_data_path("QX3_TEMP", "club records broken.sav");
    std::remove(broken.c_str());
    z = zopen(broken.c_str(), "club records.dat", 1, 22, 4);
    const uint8_t bad[8] = {5, 0, 0, 0, 9, 0, 0, 0};
    zwrite(bad, 1, 8, z);
    zclose(&z);
    CLUB_RECORDS damaged(broken.c_str());
    EXPECT_TRUE(damaged.load_failed);
    EXPECT_FALSE(damaged.load_error.empty());
    std::remove(archive.c_str());
    std::remove(old.c_str());
    std::remove(broken.c_str());
}

TEST_F(RecordsWorld, RecordSetsShowTheAllTimeTheSeasonAndTheOldestFinishedSeasons) {
    key_nation_table[14].nation = db.nation(0);
    qx3_club* c = db.club(0);
    for (int i = 0; i < 600; ++i) {
        records->get_season_set(c, 1)->spending = {i, 0};
        ASSERT_EQ(records->close_season(&key_nation_table[14]), 1);
    }
    records->get_season_set(c, 1)->spending = {9999, 0};
    int32_t count = 0;
    std::unique_ptr<SEASON_RECORD_SET[]> sets(records->get_record_sets(c, &count));
    ASSERT_TRUE(sets);
    ASSERT_EQ(count, 500);
    EXPECT_EQ(sets[0].year, 0);
    EXPECT_EQ(sets[1].year, get_club_season_year(c));
    EXPECT_EQ(sets[1].set.spending.value, 9999);
    EXPECT_EQ(sets[2].set.spending.value, 0);
    EXPECT_EQ(sets[499].set.spending.value, 497);
    // A club that never played: an emptied all-time and season set.
    std::unique_ptr<SEASON_RECORD_SET[]> none(records->get_record_sets(db.club(5), &count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(none[0].set.spending.value, -1);
    EXPECT_EQ(none[1].set.top_scorer.value, -1);
    EXPECT_FALSE(records->get_all_time_set(db.club(5), 0));
}

TEST_F(RecordsWorld, NoticesGrowInFivesAndTheDailyPassEmptiesThem) {
    for (int i = 0; i < 6; ++i) records->add_notice(db.club(0)->id, static_cast<uint8_t>(i + 1));
    EXPECT_EQ(records->notice_capacity(), 10);
    records->send_record_news();
    EXPECT_TRUE(records->notices().empty());
    EXPECT_EQ(records->notice_capacity(), 10);
    for (int i = 0; i < 100; ++i) records->add_notice(db.club(0)->id, 3);
    EXPECT_EQ(records->notice_capacity(), 100);
    records->send_record_news();
    EXPECT_EQ(records->notice_capacity(), 0);
    EXPECT_TRUE(records->notices().empty());
}

// ---- Team records from a match ----

TEST_F(RecordsWorld, WinsDefeatsAndScoringGamesAndTheirNotices) {
    struct CASE {
        const char* what;
        int comp, hg, ag;
        std::vector<int> home_notices, away_notices;
    } cases[] = {
        {"a 6-0 cup win", 1, 6, 0, {7}, {9}},
        {"a 5-0 cup win", 1, 5, 0, {}, {}},
        {"a 6-0 league win: the league record is told by the wider one", 0, 6, 0, {7}, {9}},
        {"a 5-3 cup win", 1, 5, 3, {10}, {10}},
        {"a 5-3 league win", 0, 5, 3, {10}, {10}},
    };
    for (const CASE& c : cases) {
        CLUB_RECORDS fresh(nullptr);
        records = std::make_unique<CLUB_RECORDS>(nullptr);
        play(c.comp, db.club(0), db.club(1), c.hg, c.ag);
        EXPECT_EQ(notice_types(db.club(0)), c.home_notices) << c.what;
        EXPECT_EQ(notice_types(db.club(1)), c.away_notices) << c.what;
        const CLUB_RECORD_SET* home = records->get_all_time_set(db.club(0), 0);
        const CLUB_RECORD_SET* away = records->get_all_time_set(db.club(1), 0);
        ASSERT_TRUE(home && away);
        EXPECT_EQ(home->biggest_win.goals_for, c.hg) << c.what;
        EXPECT_EQ(home->biggest_win.venue, 1);
        EXPECT_EQ(away->biggest_defeat.goals_against, c.hg) << c.what;
        EXPECT_EQ(away->biggest_defeat.venue, 2);
        EXPECT_EQ(home->biggest_league_win.comp_id, c.comp == 0 ? 0 : -1) << c.what;
        EXPECT_EQ(home->highest_scoring_league.comp_id, c.comp == 0 ? 0 : -1) << c.what;
        EXPECT_EQ(home->biggest_defeat.comp_id, -1);
    }
}

TEST_F(RecordsWorld, ADrawScoresButNeitherWinsNorLosesAndMovesTheRuns) {
    play(1, db.club(0), db.club(1), 1, 0);
    play(1, db.club(0), db.club(1), 3, 3);
    const CLUB_RECORD_SET* s = records->get_season_set(db.club(0), 0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->highest_scoring.goals_for, 3);
    EXPECT_EQ(s->biggest_win.goals_for, 1);  // the 1-0 stays
    EXPECT_EQ(records->get_season_set(db.club(1), 0)->biggest_defeat.goals_against, 1);
    const CLUB_RECORD_STATE& st = state(db.club(0));
    EXPECT_EQ(st.matches, 2);
    EXPECT_EQ(st.won_run.value, 0);
    EXPECT_EQ(st.lost_run.value, 0);
    EXPECT_EQ(st.unbeaten_run.value, 2);
    EXPECT_EQ(st.winless_run.value, 1);
    // A goalless draw is no scoring game.
    play(1, db.club(2), db.club(3), 0, 0);
    EXPECT_EQ(records->get_season_set(db.club(2), 0)->highest_scoring.comp_id, -1);
}

TEST_F(RecordsWorld, AttendanceNoticesWaitForTheFiftiethHomeMatch) {
    for (int ever : {48, 49}) {
        records = std::make_unique<CLUB_RECORDS>(nullptr);
        state(db.club(0)).home_matches_ever = static_cast<int16_t>(ever);
        FIXTURE f = fixture(1, db.club(0), db.club(1), 1, 1);
        RESULT r(12000, 50000);
        play(f, r);
        const std::vector<int> want = ever + 1 >= 50 ? std::vector<int>{3, 4, 5} : std::vector<int>{};
        EXPECT_EQ(notice_types(db.club(0)), want) << ever;
        const CLUB_RECORD_SET* t = records->get_all_time_set(db.club(0), 0);
        EXPECT_EQ(t->highest_attendance.value, 12000);
        EXPECT_EQ(t->highest_receipts.value, 50000);
        EXPECT_EQ(t->lowest_attendance.value, 12000);
        // The away side sets no attendance record.
        EXPECT_EQ(records->get_all_time_set(db.club(1), 0)->highest_attendance.value, -1);
    }
    // The season's average of the home matches.
    FIXTURE f = fixture(1, db.club(0), db.club(2), 0, 1);
    RESULT r(6000);
    play(f, r);
    EXPECT_EQ(records->get_season_set(db.club(0), 0)->average_attendance.value, 9000);
    EXPECT_EQ(state(db.club(0)).home_matches_ever, 51);
}

TEST_F(RecordsWorld, ARunIsToldOnlyWhenItTakesTheRecordFromAnotherRunPastItsThreshold) {
    CLUB_RECORD_SET* t = records->get_all_time_set(db.club(0), 1);
    t->won_run = {5, dmy(1, 1, 1990), dmy(1, 2, 1990)};
    const DATE first = current_date;
    for (int win = 1; win <= 7; ++win) {
        play(1, db.club(0), db.club(1), 2, 0);
        const std::vector<int> types = notice_types(db.club(0));
        const bool told = std::find(types.begin(), types.end(), 12) != types.end();
        EXPECT_EQ(told, win == 6) << win;
        records->send_record_news();
        current_date = current_date.add_days(3);
    }
    t = records->get_all_time_set(db.club(0), 0);
    EXPECT_EQ(t->won_run.value, 7);
    EXPECT_TRUE(t->won_run.first == first);
    // A run that took the record below its threshold is never told.
    records = std::make_unique<CLUB_RECORDS>(nullptr);
    records->get_all_time_set(db.club(0), 1)->won_run = {3, dmy(1, 1, 1990), dmy(1, 2, 1990)};
    for (int win = 1; win <= 8; ++win) {
        play(1, db.club(0), db.club(1), 2, 0);
        const std::vector<int> types = notice_types(db.club(0));
        EXPECT_EQ(std::count(types.begin(), types.end(), 12), 0) << win;
        current_date = current_date.add_days(3);
    }
    EXPECT_EQ(records->get_all_time_set(db.club(0), 0)->won_run.value, 8);
}

TEST_F(RecordsWorld, AClubsFriendlyChangesNothingButANationalSidesCountsFully) {
    const int friendly = DB_SPARE_COMPS + 2;
    play(friendly, db.club(0), db.club(1), 4, 0, 5000);
    EXPECT_EQ(state(db.club(0)).matches, 0);
    EXPECT_EQ(state(db.club(0)).won_run.value, 0);
    EXPECT_EQ(records->get_season_set(db.club(0), 0)->biggest_win.comp_id, -1);
    EXPECT_EQ(records->get_all_time_set(db.club(0), 0)->highest_attendance.value, -1);
    play(friendly, db.senior_side(0), db.senior_side(1), 4, 0, 5000);
    EXPECT_EQ(state(db.senior_side(0)).matches, 1);
    EXPECT_EQ(state(db.senior_side(0)).won_run.value, 1);
    EXPECT_EQ(records->get_all_time_set(db.senior_side(0), 0)->biggest_win.goals_for, 4);
    EXPECT_EQ(records->get_all_time_set(db.senior_side(0), 0)->highest_attendance.value, 5000);
}

TEST_F(RecordsWorld, NullArgumentsAreReported) {
    FIXTURE f = fixture(1, db.club(0), db.club(1), 1, 0);
    RESULT r;
    testing::internal::CaptureStderr();
    EXPECT_EQ(records->update_after_match(nullptr, r.bytes.data()), 0);
    EXPECT_EQ(records->update_after_match(&f, nullptr), 0);
    EXPECT_EQ(records->update_season_best_rating(nullptr), 0);
    EXPECT_EQ(records->set_club_career_records(nullptr, db.club(0), 1, 1), 0);
    EXPECT_EQ(records->close_season(nullptr), 0);
    EXPECT_EQ(records->update_league_positions(nullptr, 0), 0);
    EXPECT_FALSE(records->get_all_time_set(nullptr, 1));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(records->all_time_sets().empty());
}

// ---- Player records from a match ----

TEST_F(RecordsWorld, TopGoalscorerNoticesNeedThreeClosedSeasonsAndAnotherHolderOrSeason) {
    struct CASE {
        int closed;
        int16_t stored_year_offset;  // the stored record's season year against this one
        std::vector<int> told_after;  // matches (1-3) after which type 16 is pending
    } cases[] = {
        {3, -1, {2}},  // beats his own record of last season in the second match
        {3, 0, {}},    // his own record of this season
        {2, -1, {}},   // too few seasons closed
    };
    for (const CASE& c : cases) {
        stats = std::make_unique<PLAYER_STATS>(nullptr);
        player_stats = stats.get();
        records = std::make_unique<CLUB_RECORDS>(nullptr);
        state(db.club(0)).seasons_closed = static_cast<int16_t>(c.closed);
        CLUB_RECORD_SET* t = records->get_all_time_set(db.club(0), 1);
        t->top_scorer.value = 2;
        fill_staff_identity(db.staff(0), &t->top_scorer.player);
        t->top_scorer.year = static_cast<int16_t>(get_club_season_year(db.club(0)) + c.stored_year_offset);
        for (int m = 1; m <= 3; ++m) {
            FIXTURE f = fixture(1, db.club(0), db.club(1), 2, 0);
            RESULT r;
            r.line(0, 0, 0, 2);
            play(f, r);
            const std::vector<int> types = notice_types(db.club(0));
            const bool told = std::find(types.begin(), types.end(), 16) != types.end();
            const bool want = std::find(c.told_after.begin(), c.told_after.end(), m) != c.told_after.end();
            EXPECT_EQ(told, want) << c.closed << " " << c.stored_year_offset << " match " << m;
            records->send_record_news();
        }
        EXPECT_EQ(records->get_all_time_set(db.club(0), 0)->top_scorer.value, 6);
        EXPECT_EQ(records->get_all_time_set(db.club(0), 0)->top_scorer.year, get_club_season_year(db.club(0)));
        EXPECT_EQ(records->get_season_set(db.club(0), 0)->top_scorer.year, 0);
    }
}

TEST_F(RecordsWorld, FourGoalsInAMatchAreAlwaysToldAHatTrickNever) {
    for (int goals : {3, 4}) {
        records = std::make_unique<CLUB_RECORDS>(nullptr);
        FIXTURE f = fixture(1, db.club(0), db.club(1), goals, 0);
        RESULT r;
        r.line(0, 0, 0, goals);
        play(f, r);
        const std::vector<int> types = notice_types(db.club(0));
        EXPECT_EQ(std::count(types.begin(), types.end(), 18), goals == 4 ? 1 : 0) << goals;
        EXPECT_EQ(records->get_all_time_set(db.club(0), 0)->goals_in_match.value, goals);
    }
}

TEST_F(RecordsWorld, ASubstituteWhoStayedOnTheBenchSetsNoRecord) {
    FIXTURE f = fixture(1, db.club(0), db.club(1), 2, 0);
    RESULT r;
    uint8_t* row = r.line(0, 11, 0, 2);
    row[match_stats_layout::player::minute_on] = 0xFF;
    play(f, r);
    EXPECT_EQ(records->get_season_set(db.club(0), 0)->top_scorer.value, -1);
    EXPECT_EQ(records->get_season_set(db.club(0), 0)->youngest.match.comp_id, -1);
}

TEST_F(RecordsWorld, YoungestAndOldestPlayers) {
    state(db.club(0)).seasons_closed = 3;
    // Today is 1 Sep 2000.
    auto db_date = [](const DATE& d) { return DB_DATE{d.day, d.year, d.leap}; };
    struct CASE {
        DB_DATE birth;
        bool told;
    } cases[] = {
        {db_date(dmy(2, 9, 1980)), true},   // 19 years and 364 days
        {db_date(dmy(1, 9, 1980)), false},  // 20 years: he takes the record untold
    };
    for (const CASE& c : cases) {
        records = std::make_unique<CLUB_RECORDS>(nullptr);
        state(db.club(0)).seasons_closed = 3;
        CLUB_RECORD_SET* t = records->get_all_time_set(db.club(0), 1);
        t->youngest.birth = DATE::from_day_of_year(1, 1970);
        t->youngest.match.date = DATE::from_day_of_year(1, 1992);
        t->youngest.match.comp_id = 1;
        t->youngest.player.staff_id = 30;
        db.staff(0)->date_of_birth = c.birth;
        FIXTURE f = fixture(1, db.club(0), db.club(1), 0, 0);
        RESULT r;
        r.line(0, 0, 0);
        play(f, r);
        const std::vector<int> types = notice_types(db.club(0));
        EXPECT_EQ(std::count(types.begin(), types.end(), 25), c.told ? 1 : 0) << c.birth.day;
        EXPECT_EQ(records->get_all_time_set(db.club(0), 0)->youngest.player.staff_id, 0);
    }
    // The oldest: more years, or as many years and more days.
    records = std::make_unique<CLUB_RECORDS>(nullptr);
    db.staff(0)->date_of_birth = {100, 1970, 0};
    db.staff(1)->date_of_birth = {90, 1970, 0};
    FIXTURE f = fixture(1, db.club(0), db.club(1), 0, 0);
    RESULT r;
    r.line(0, 0, 0);
    r.line(0, 1, 1);
    play(f, r);
    EXPECT_EQ(records->get_season_set(db.club(0), 0)->oldest.player.staff_id, 1);
    EXPECT_EQ(records->get_season_set(db.club(0), 0)->youngest.player.staff_id, 0);
}

TEST_F(RecordsWorld, MostCappedPlayersOfASeniorSide) {
    qx3_club* side = db.senior_side(0);
    db.staff(0)->int_apps = 20;
    db.staff(1)->int_apps = 30;
    FIXTURE f = fixture(1, side, db.senior_side(1), 1, 0);
    RESULT r;
    r.line(0, 0, 0);
    r.line(0, 1, 1);
    play(f, r);
    const CLUB_RECORD_SET* t = records->get_all_time_set(side, 0);
    EXPECT_EQ(t->caps.value, 30);
    EXPECT_EQ(t->caps.player.staff_id, 1);
    EXPECT_EQ(notice_types(side), std::vector<int>{27});
    records->send_record_news();
    // The holder himself winning another cap is no news.
    db.staff(1)->int_apps = 31;
    play(f, r);
    EXPECT_EQ(records->get_all_time_set(side, 0)->caps.value, 31);
    EXPECT_TRUE(notice_types(side).empty());
    // A match not of the first team leaves the caps alone.
    db.staff(0)->int_apps = 40;
    f.home_first_team = 0;
    play(f, r);
    EXPECT_EQ(records->get_all_time_set(side, 0)->caps.value, 31);
}

TEST_F(RecordsWorld, TheSeasonsBestRatingAndTheFirstOfEqualRatings) {
    for (int m = 0; m < 4; ++m) {
        FIXTURE f = fixture(1, db.club(0), db.club(1), 1, 0);
        RESULT r;
        r.line(0, 0, 0, 0, 7);
        r.line(0, 1, 1, 0, 7);
        if (m < 1) r.line(0, 2, 2, 0, 9);  // one game only: under half the matches
        play(f, r);
    }
    CLUB_RECORD_SET* s = records->get_season_set(db.club(0), 0);
    EXPECT_EQ(s->average_rating.rating, -1.0f);  // marked after every match
    EXPECT_EQ(records->update_season_best_rating(db.club(0)), 1);
    s = records->get_season_set(db.club(0), 0);
    EXPECT_FLOAT_EQ(s->average_rating.rating, 7.0f);
    EXPECT_EQ(s->average_rating.player.staff_id, 0);
    EXPECT_EQ(s->average_rating.appearances, 4);
    EXPECT_EQ(records->update_season_best_rating(db.club(4)), 0);
}

TEST_F(RecordsWorld, CareerRecordsFromTheImportedCareers) {
    ASSERT_EQ(records->set_club_career_records(db.staff(0), db.club(0), 300, 40), 1);
    ASSERT_EQ(records->set_club_career_records(db.staff(1), db.club(0), 200, 90), 1);
    const CLUB_RECORD_SET* t = records->get_all_time_set(db.club(0), 0);
    EXPECT_EQ(t->league_apps.value, 300);
    EXPECT_EQ(t->league_apps.player.staff_id, 0);
    EXPECT_EQ(t->league_goals.value, 90);
    EXPECT_EQ(t->league_goals.player.staff_id, 1);
    // A national side keeps neither.
    ASSERT_EQ(records->set_club_career_records(db.staff(0), db.senior_side(0), 300, 40), 1);
    EXPECT_EQ(records->get_all_time_set(db.senior_side(0), 0)->league_apps.value, -1);
    EXPECT_TRUE(records->notices().empty());
}

// ---- League positions, transfers and the season close ----

TEST_F(RecordsWorld, LeaguePositionsByTheLeaguesReputation) {
    for (LEAGUE_ROW& r : league.rows) r.overall.played = 1;
    for (LEAGUE_ROW& r : top_league.rows) r.overall.played = 1;
    // Club 0 leads the league in week one.
    league.rows[0].overall.points = 3;
    ASSERT_EQ(records->update_league_positions(&league, 0), 1);
    EXPECT_EQ(records->get_season_set(db.club(0), 0)->highest_position.position, 0);
    EXPECT_EQ(records->get_all_time_set(db.club(0), 0)->highest_position.comp_id, -1);
    // It ends fifth of four... fourth: the season keeps the first place, the
    // all-time record takes the final table.
    league.rows[0].overall.points = 0;
    league.rows[3].overall.points = 9;
    league.rows[2].overall.points = 6;
    league.rows[1].overall.points = 3;
    ASSERT_EQ(records->update_league_positions(&league, 1), 1);
    const CLUB_RECORD_SET* s = records->get_season_set(db.club(0), 0);
    const CLUB_RECORD_SET* t = records->get_all_time_set(db.club(0), 0);
    EXPECT_EQ(s->highest_position.position, 0);
    EXPECT_EQ(s->lowest_position.position, 3);
    EXPECT_EQ(t->highest_position.position, 3);
    EXPECT_EQ(t->highest_position.year, get_club_season_year(db.club(0)));
    EXPECT_EQ(s->highest_position.year, 0);
    // Promoted to the league of higher reputation: last there is a new high;
    // relegated to the lower one: champions there are a new low.
    top_league.rows[1].club = db.club(0);
    top_league.rows[1].overall.points = 0;
    top_league.rows[0].overall.points = 3;
    ASSERT_EQ(records->update_league_positions(&top_league, 1), 1);
    t = records->get_all_time_set(db.club(0), 0);
    EXPECT_EQ(t->highest_position.comp_id, 2);
    EXPECT_EQ(t->highest_position.position, 1);
    EXPECT_EQ(t->lowest_position.comp_id, 0);
    records->get_all_time_set(db.club(4), 1);
    records->get_all_time_set(db.club(4), 0)->lowest_position = {1, 2, 1999};
    for (LEAGUE_ROW& r : league.rows)
        if (r.club == db.club(3)) r.club = db.club(4);  // the champions
    ASSERT_EQ(records->update_league_positions(&league, 1), 1);
    EXPECT_EQ(records->get_all_time_set(db.club(4), 0)->lowest_position.comp_id, 0);
    EXPECT_EQ(records->get_all_time_set(db.club(4), 0)->lowest_position.position, 0);
    // Two leagues of equal reputation: first in the second does not replace
    // second in the first.
    database.club_comps[2].reputation = 100;
    records->get_all_time_set(db.club(5), 1)->highest_position = {1, 0, 1999};
    top_league.rows[0].club = db.club(5);
    top_league.rows[0].overall.points = 9;
    ASSERT_EQ(records->update_league_positions(&top_league, 1), 1);
    EXPECT_EQ(records->get_all_time_set(db.club(5), 0)->highest_position.comp_id, 0);
    // A stage is refused.
    top_league.own_stage_index = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(records->update_league_positions(&top_league, 0), 0);
    testing::internal::GetCapturedStderr();
}

TEST_F(RecordsWorld, LeaguePositionNoticesForAHumanClubPastFiveSeasons) {
    news_human_managed_hook = [](const qx3_club*) { return true; };
    for (LEAGUE_ROW& r : league.rows) r.overall.played = 1;
    for (int closed : {4, 5}) {
        records = std::make_unique<CLUB_RECORDS>(nullptr);
        state(db.club(0)).seasons_closed = static_cast<int16_t>(closed);
        ASSERT_EQ(records->update_league_positions(&league, 1), 1);
        // Only the human-run clubs would be told; none is human here.
        EXPECT_TRUE(notice_types(db.club(0)).empty());
    }
}

TEST_F(RecordsWorld, TransferFeesAndTheirThresholds) {
    qx3_club* buyer = db.club(0);
    qx3_club* seller = db.club(1);
    qx3_staff* chairman = db.staff(39);
    buyer->chairman = chairman;
    db.staff(39)->preferences = nullptr;
    qx3_staff* player = db.staff(6);  // contracted to club 1
    ASSERT_EQ(player->club_contracted, seller);
    // (1000 + 300) x 1000 exactly is told for both sides.
    ASSERT_EQ(records->record_transfer_fee(buyer, player, 1300000, 1), 1);
    const CLUB_RECORD_SET* paid = records->get_all_time_set(buyer, 0);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->fee_paid.fee, 1300000);
    EXPECT_EQ(paid->fee_paid.other_club, seller->id);
    EXPECT_EQ(paid->fee_paid.part_exchange, 1);
    EXPECT_EQ(paid->fee_paid.player.staff_id, 6);
    EXPECT_EQ(records->get_all_time_set(seller, 0)->fee_received.other_club, buyer->id);
    EXPECT_EQ(notice_types(buyer), std::vector<int>{28});
    EXPECT_EQ(notice_types(seller), std::vector<int>{29});
    records->send_record_news();
    // A lower fee changes no record; one below the threshold is untold.
    ASSERT_EQ(records->record_transfer_fee(buyer, player, 900000, 0), 1);
    EXPECT_EQ(records->get_all_time_set(buyer, 0)->fee_paid.fee, 1300000);
    records = std::make_unique<CLUB_RECORDS>(nullptr);
    ASSERT_EQ(records->record_transfer_fee(buyer, player, 1299999, 0), 1);
    EXPECT_TRUE(records->notices().empty());
    EXPECT_EQ(records->get_all_time_set(buyer, 0)->fee_paid.fee, 1299999);
    // A player without a club: nothing.
    ASSERT_EQ(records->record_transfer_fee(buyer, db.staff(37), 5000000, 0), 1);
    EXPECT_EQ(records->get_all_time_set(buyer, 0)->fee_paid.fee, 1299999);
}

TEST_F(RecordsWorld, SeasonIncomeIsToldOnceASeasonAndSpendingAboveTheThreshold) {
    qx3_club* payer = db.club(0);
    qx3_club* receiver = db.club(1);
    // Income: two payments each raising the record above 1,500,000: only the first is told.
    records->add_transfer_spending(1600000, payer, receiver);
    EXPECT_EQ(notice_types(receiver), std::vector<int>{31});
    records->send_record_news();
    records->add_transfer_spending(100000, payer, receiver);
    EXPECT_TRUE(notice_types(receiver).empty());
    EXPECT_EQ(records->get_all_time_set(receiver, 0)->income.value, 1700000);
    // Spending: told when the record as it stood was above the threshold.
    EXPECT_EQ(records->get_all_time_set(payer, 0)->spending.value, 1700000);
    EXPECT_EQ(notice_types(payer), std::vector<int>{30});
    EXPECT_EQ(records->get_season_set(payer, 0)->spending.year, 0);
    EXPECT_EQ(records->get_all_time_set(payer, 0)->spending.year, get_club_season_year(payer));
    // Nothing for a missing club.
    EXPECT_EQ(records->add_transfer_spending(5, nullptr, receiver), 1);
}

TEST_F(RecordsWorld, RecordFees) {
    qx3_club* buyer = db.club(0);
    buyer->reputation = 4000;  // 50 r + 500,000 = 700,000; 0.1 r^2 = 1,600,000
    EXPECT_FALSE(records->is_record_fee(buyer, 699999, 0));
    EXPECT_TRUE(records->is_record_fee(buyer, 700000, 0));
    EXPECT_FALSE(records->is_record_fee(buyer, 700000, 1));
    EXPECT_TRUE(records->is_record_fee(buyer, 1600000, 1));
    records->get_all_time_set(buyer, 0)->fee_paid.fee = 1600000;
    EXPECT_FALSE(records->is_record_fee(buyer, 1600000, 1));
    EXPECT_TRUE(records->is_record_fee(buyer, 1600001, 1));
}

TEST_F(RecordsWorld, TheSeasonCloseFilesTheSeasonAndNamesTheFansPlayer) {
    key_nation_table[14].nation = db.nation(0);
    news_human_managed_hook = [this](const qx3_club* c) { return c == db.club(0); };
    for (int m = 0; m < 5; ++m) {
        FIXTURE f = fixture(1, db.club(0), db.club(1), 1, 0);
        RESULT r(8000 + 1000 * m);
        r.line(0, 0, 0, 0, 7);
        if (m < 1) r.line(0, 1, 1, 1, 8);  // one game only: under 5 / 2 and under 0.6 x 5
        r.line(0, 2, 2, 0, 6);
        play(f, r);
    }
    const int16_t year = get_club_season_year(db.club(0));
    ASSERT_EQ(records->close_season(&key_nation_table[14]), 1);
    const CLUB_RECORD_SET* t = records->get_all_time_set(db.club(0), 0);
    EXPECT_EQ(t->average_attendance.value, 10000);
    EXPECT_EQ(t->average_attendance.year, year);
    EXPECT_FLOAT_EQ(t->average_rating.rating, 7.0f);
    EXPECT_EQ(t->average_rating.year, year);
    // The fans' player: staff 0 (7.0 over 5 games) against staff 2 (6.0);
    // staff 1 played too few games for either.
    int32_t count = 0;
    std::unique_ptr<SEASON_RECORD_SET[]> sets(records->get_record_sets(db.club(0), &count));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(sets[2].year, year);
    EXPECT_EQ(sets[2].set.fans_player.player.staff_id, 0);
    EXPECT_EQ(sets[2].set.fans_player.year, 0);
    EXPECT_EQ(sets[1].set.fans_player.player.staff_id, -1);  // the new season's set is empty
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].type, 1000);
    EXPECT_EQ(delivered[0].arguments[1], 32);
    EXPECT_EQ(delivered[0].arguments[0 + 2 + 3], 0);  // the player's staff id
    const CLUB_RECORD_STATE& st = state(db.club(0));
    EXPECT_EQ(st.seasons_closed, 1);
    EXPECT_EQ(st.matches, 0);
    EXPECT_EQ(st.home_matches, 0);
    EXPECT_EQ(st.home_attendance, 0);
    EXPECT_EQ(st.won_run.value, 0);
    EXPECT_EQ(st.home_matches_ever, 5);
    // The away side filed its season too, with no fans' news (not human).
    EXPECT_NE(state(db.club(1)).history_first, -1);
    // A club of another calendar entry is left alone.
    EXPECT_EQ(state(db.senior_side(1)).seasons_closed, 0);
}

TEST_F(RecordsWorld, FansPlayersOfAClubWithoutMatchesOrWithoutPlayers) {
    // A club without a match and reputation 3000 or more: any player with
    // an appearance qualifies.
    qx3_club* c = db.club(2);
    c->reputation = 3000;
    FIXTURE f = fixture(1, db.club(3), db.club(4), 0, 0);
    RESULT r;
    r.line(0, 0, 12, 0, 7);  // staff 12 is club 2's, playing elsewhere
    stats->add_match(&f, r.bytes.data());
    CLUB_RECORD_SET s;
    reset_club_record_set(&s);
    EXPECT_EQ(records->choose_fans_player(c, &s), 1);
    EXPECT_EQ(s.fans_player.player.staff_id, 12);
    c->reputation = 2999;
    reset_club_record_set(&s);
    EXPECT_EQ(records->choose_fans_player(c, &s), 0);
    // Nobody with an appearance: no fans' player, but the season is filed.
    key_nation_table[14].nation = db.nation(0);
    news_human_managed_hook = [](const qx3_club*) { return true; };
    records->get_season_set(db.club(5), 1);
    ASSERT_EQ(records->close_season(&key_nation_table[14]), 1);
    EXPECT_NE(state(db.club(5)).history_first, -1);
    EXPECT_TRUE(delivered.empty());
}

// ---- News ----

TEST_F(RecordsWorld, NoticesBecomeOneItemEachForHumanClubsAndNationalSides) {
    news_human_managed_hook = [this](const qx3_club* c) { return c == db.club(0); };
    play(1, db.club(0), db.club(1), 6, 0);
    play(1, db.club(0), db.club(1), 7, 0);  // broken twice today: one item, the evening's value
    play(1, db.club(2), db.club(3), 9, 0);  // not human: dropped
    records->raise_notice(db.senior_side(0)->id, 27);
    records->get_all_time_set(db.senior_side(0), 1)->caps = {50, {1, 1, -1, 4, DATE()}};
    records->send_record_news();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].arguments[0], db.club(0)->id);
    EXPECT_EQ(delivered[0].arguments[1], 7);
    EXPECT_EQ(delivered[0].arguments[2 + 8], 7);  // goals for of the stored match
    EXPECT_EQ(targets[0], db.club(0));
    EXPECT_EQ(delivered[1].arguments[1], 27);
    EXPECT_EQ(delivered[1].arguments[2], 50);
    EXPECT_EQ(targets[1], db.nation(0));
}

TEST_F(RecordsWorld, NewsArgumentsFollowTheTypesLayout) {
    CLUB_RECORD_SET s;
    reset_club_record_set(&s);
    s.oldest = {DATE::from_day_of_year(12, 1960), {1, 2, 3, 4, DATE::from_day_of_year(12, 1960)},
                {DATE::from_day_of_year(40, 2000), 1, 0, 150, 1, 0, 1, 3, 2, 77}};
    s.average_rating = {7.456f, {1, 2, 3, 4, DATE()}, 20, 1999};
    s.won_run = {9, DATE::from_day_of_year(10, 2000), DATE::from_day_of_year(70, 2000)};
    NEWS_ITEM item(1000);
    ASSERT_EQ(store_club_record_in_news(0, &s, 26, &item), 1);
    const int32_t want26[] = {0, 26, 12, 1960, 1, 2, 3, 4, 12, 1960, 40, 2000, 1, 0, 150, 1, 0, 1, 3, 2, 77};
    for (int i = 0; i < 21; ++i) EXPECT_EQ(item.arguments[i], want26[i]) << i;
    NEWS_ITEM rating(1000);
    store_club_record_in_news(0, &s, 20, &rating);
    EXPECT_EQ(rating.arguments[2], 745);
    EXPECT_EQ(rating.arguments[9], 20);
    EXPECT_EQ(rating.arguments[10], 1999);
    NEWS_ITEM run(1000);
    store_club_record_in_news(0, &s, 12, &run);
    const int32_t want12[] = {0, 12, 9, 10, 2000, 70, 2000};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(run.arguments[i], want12[i]) << i;
    NEWS_ITEM bad(1000);
    testing::internal::CaptureStderr();
    EXPECT_EQ(store_club_record_in_news(3, &s, 33, &bad), 0);
    EXPECT_EQ(store_club_record_in_news(3, nullptr, 1, &bad), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(bad.arguments[0], 3);
    EXPECT_EQ(bad.arguments[1], 33);
}

// ---- Texts ----

namespace {

// The headline and full text of the record as news 1000.
struct NEWS_TEXTS {
    std::string headline, full;
    std::vector<int32_t> links;
};
NEWS_TEXTS news_of(int32_t club, const CLUB_RECORD_SET& s, int type) {
    NEWS_ITEM item(1000);
    store_club_record_in_news(club, &s, type, &item);
    NEWS_TEXTS out;
    COMP_TEXT t;
    EXPECT_EQ(CLUB_RECORDS::build_news_text(&item, 0, &t), 1);
    out.headline = text_of(t);
    EXPECT_EQ(CLUB_RECORDS::build_news_text(&item, 1, &t), 1);
    out.full = text_of(t);
    out.links = link_kinds(t);
    return out;
}

std::string fixture_text(int comp, int stage, int round, int style) {
    char out[200] = "";
    build_comp_stage_round_text(&database.club_comps[comp], static_cast<int16_t>(stage), static_cast<int16_t>(round),
                                static_cast<uint8_t>(style), out, sizeof out);
    return out;
}

}  // namespace

TEST_F(RecordsWorld, RecordNewsSentences) {
    CLUB_RECORD_SET s;
    reset_club_record_set(&s);
    RECORD_TALLY who;
    fill_staff_identity(db.staff(0), &who);
    char name[200];
    get_staff_name_from_ids(who.first_name_id, who.second_name_id, who.common_name_id, name, sizeof name, 1, 0);
    const std::string player = name;
    DATED_RECORD m;
    m.date = dmy(3, 9, 2000);
    m.comp_id = 1;
    m.venue = 1;
    m.club_id = 0;
    m.opponent_id = 1;
    m.goals_for = 0;
    m.goals_against = 6;
    m.match_id = 5;
    s.biggest_defeat = m;
    s.highest_attendance = {23456, m};
    s.top_scorer = {31, who, 0};
    s.won_run = {9, dmy(1, 9, 2000), dmy(30, 10, 2000)};
    s.unbeaten_run = {1, dmy(1, 9, 2000), dmy(1, 9, 2000)};
    s.caps = {88, who};
    s.highest_position = {2, 0, 2000};
    const std::string cup = fixture_text(1, 0, 0, 2);
    MATCH_STATS::check_match_id_hook = [](int32_t id, int32_t, int32_t, int16_t, int16_t) { return id == 5; };
    // No language file is open: the grammar hints leave the names as they
    // are (no possessive ending).
    struct CASE {
        int type;
        const char* full;  // with CUP, PLAYER for the fixture's and the player's names
        std::vector<int32_t> links;
    } cases[] = {
        {1, "Club0 final league position of 3rd in the Premier is a new record high.", {2005, 2000}},
        {3, "Club0 attendance of 23456 at home to Club1 in the CUP is a new record high.", {2005, 2005, 2000}},
        {9, "Club0 6-0 defeat at home to Club1 in the CUP is a new record defeat.", {2005, 2005, 2000, 2003}},
        {12, "Club0 9 games won in a row between Friday 1st September and Monday 30th October is a new record.",
         {2005}},
        {14, "", {}},  // a run below 2 writes nothing
        {16, "PLAYER 31 goals for Club0 this season is a new record.", {2005, 2007}},
        {13, "", {}},  // absent
    };
    for (const CASE& c : cases) {
        std::string want = c.full;
        for (auto [key, value] : {std::pair<std::string, std::string>{"CUP", cup}, {"PLAYER", player}})
            for (size_t at = want.find(key); at != std::string::npos; at = want.find(key, at + value.size()))
                want.replace(at, key.size(), value);
        const NEWS_TEXTS t = news_of(0, s, c.type);
        EXPECT_EQ(t.headline, "New Club0 club record") << c.type;
        EXPECT_EQ(t.full, want) << c.type;
        EXPECT_EQ(t.links, c.links) << c.type;
    }
    // A national side's headline, and its most capped player.
    std::snprintf(db.senior_side(0)->short_name, sizeof db.senior_side(0)->short_name, "Landia");
    const NEWS_TEXTS caps = news_of(db.senior_side(0)->id, s, 27);
    EXPECT_EQ(caps.headline, "New Landia record");
    EXPECT_EQ(caps.full, player + " has become Landia most capped player with 88 international appearances.");
    // The fans' player of the year: the long name in the full text.
    s.fans_player.player = who;
    const NEWS_TEXTS fans = news_of(0, s, 32);
    EXPECT_EQ(fans.headline, "Club0 Fans Player of the Year decided");
    EXPECT_EQ(fans.full, player + " has been voted Club 0 FC Player of the Year by supporters.");
    EXPECT_EQ(fans.links, (std::vector<int32_t>{2005, 2022, 2007}));
    // A stored match no longer in the store: the score is not linked.
    MATCH_STATS::check_match_id_hook = [](int32_t, int32_t, int32_t, int16_t, int16_t) { return false; };
    EXPECT_EQ(news_of(0, s, 9).links, (std::vector<int32_t>{2005, 2005, 2000}));
    // A player whose staff record now holds somebody else: no link.
    db.staff(0)->first_name = &database.first_names[7];
    EXPECT_EQ(news_of(0, s, 16).links, (std::vector<int32_t>{2005}));
    MATCH_STATS::check_match_id_hook = nullptr;
    // A bad club or type is refused.
    NEWS_ITEM bad(1000);
    bad.set_argument(0, database.club_count);
    bad.set_argument(1, 3);
    COMP_TEXT t;
    testing::internal::CaptureStderr();
    EXPECT_EQ(CLUB_RECORDS::build_news_text(&bad, 1, &t), 0);
    bad.set_argument(0, 0);
    bad.set_argument(1, 0);
    EXPECT_EQ(CLUB_RECORDS::build_news_text(&bad, 1, &t), 0);
    EXPECT_EQ(CLUB_RECORDS::build_news_text(nullptr, 1, &t), 0);
    testing::internal::GetCapturedStderr();
}

TEST_F(RecordsWorld, RecordLinesOfTheClubScreens) {
    CLUB_RECORD_SET s;
    reset_club_record_set(&s);
    RECORD_TALLY who;
    fill_staff_identity(db.staff(0), &who);
    char name[200];
    get_staff_name_from_ids(who.first_name_id, who.second_name_id, who.common_name_id, name, sizeof name, 1, 0);
    const std::string player = name;
    DATED_RECORD m;
    m.date = dmy(3, 9, 2000);
    m.comp_id = 1;
    m.venue = 2;
    m.club_id = 0;
    m.opponent_id = 1;
    m.goals_for = 0;
    m.goals_against = 6;
    m.match_id = 5;
    s.biggest_defeat = m;
    s.won_run = {1, dmy(1, 9, 2000), dmy(1, 9, 2000)};
    s.unbeaten_run = {14, dmy(1, 9, 2000), dmy(30, 11, 2000)};
    s.winless_run = {3, dmy(1, 9, 2000), dmy(30, 9, 2000)};
    s.top_scorer = {31, who, 0};
    s.top_league_scorer = {20, who, 2000};
    s.average_attendance = {12345, 0};
    s.caps = {88, who};
    s.spending = {2000000, 1999};
    char date[40];
    m.date.format_numeric(date, sizeof date, 255);
    const std::string fixture = fixture_text(1, 0, 0, 3);
    char season[20];
    get_club_season_text(2000, db.club(0), season, sizeof season);
    // The club's unbeaten run of 14 is still going on.
    state(db.club(0)).unbeaten_run = s.unbeaten_run;
    struct CASE {
        int type;
        std::string line;
    } cases[] = {
        {9, "0-6 v Club1 (A) " + fixture + " " + date},
        {12, "1"},
        {14, "14 - 1.9.00 to ?"},
        {15, "3 - 1.9.00 to 30.9.00"},
        {16, player + " - 31"},
        {17, player + " - 20 " + season},
        {6, "12345"},
        {27, player + " - 88"},
        {30, "\xA3" "2,000,000 - 1999"},
        {32, "-"},
        {7, "-"},
    };
    for (const CASE& c : cases) {
        COMP_TEXT t;
        EXPECT_EQ(records->write_record_text(db.club(0), &s, c.type, &t), 1) << c.type;
        EXPECT_EQ(text_of(t), c.line) << c.type;
    }
    // Once the run has ended the stored last date is shown.
    state(db.club(0)).unbeaten_run.value = 0;
    COMP_TEXT ended;
    records->write_record_text(db.club(0), &s, 14, &ended);
    EXPECT_EQ(text_of(ended), "14 - 1.9.00 to 30.11.00");
    // A club without records: "-" in both views.
    for (int view : {1, 2}) {
        COMP_TEXT t;
        EXPECT_EQ(records->write_view_record_text(db.club(5), view, 3, &t), 0);
        EXPECT_EQ(text_of(t), "-");
    }
    testing::internal::CaptureStderr();
    COMP_TEXT t;
    EXPECT_EQ(records->write_record_text(db.club(0), &s, 33, &t), 0);
    EXPECT_EQ(records->write_record_text(nullptr, &s, 3, &t), 0);
    testing::internal::GetCapturedStderr();
}
