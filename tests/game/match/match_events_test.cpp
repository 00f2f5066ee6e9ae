// Match events: the shipped configuration, reading a configuration, the
// combining rules, release and show modes, the log, texts with their fitting
// and tokens, pacing with sounds, and the rolling log files.
#include "../lib/TempFolder.h"
#include "Database.h"
#include "db_records.h"
#include "byte_codec.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_services.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A screen that records what the handler asks of it; every character is 10
// pixels wide.
class RecordingScreen final : public EVENT_SCREEN {
public:
    int display = 0;
    uint32_t now = 1000;
    std::map<uint8_t, bool> playing;
    std::vector<std::string> sounds;
    std::vector<int> pans;
    std::string text;
    int32_t flags = -1, style = -1;
    uint8_t next_handle = 1;

    int current_display() override { return display; }
    void play_sound(uint8_t* handle, uint8_t pan, const char* path, uint8_t loop) override {
        sounds.push_back(path);
        pans.push_back(loop ? -1 : pan);
        *handle = next_handle;
        playing[next_handle++] = true;
    }
    bool is_sound_playing(uint8_t handle) override { return playing[handle]; }
    void stop_sound(uint8_t handle) override { playing[handle] = false; }
    void set_item_background_colour(int16_t, uint16_t) override {}
    void set_item_font(int16_t, uint8_t) override {}
    void set_item_text_colour(int16_t, uint16_t) override {}
    void set_item_text(int16_t, const char* t) override { text = t; }
    void set_item_style(int16_t, int32_t s) override { style = s; }
    void set_item_flags(int16_t, int32_t f) override { flags = f; }
    int text_width(int, const char* t) override { return 10 * static_cast<int>(std::strlen(t)); }
    uint32_t clock_ticks() override { return now; }
    uint16_t standard_text_colour() override { return 1; }
    uint16_t standard_background_colour() override { return 2; }
    uint16_t referee_background_colour() override { return 3; }
};

// Every event defined plainly (priority 0, nothing logged, one text "x"),
// with the special lines given replacing an event's own.
std::string make_config(const std::map<int, std::string>& special) {
    std::string out = "Test events\n";
    for (int n = 0; n < EVENT_DEF_COUNT; ++n) {
        auto it = special.find(8000 + n);
        if (it != special.end())
            out += it->second;
        else
            out += "=" + std::to_string(n) + ",0,0,0,0,0,0,0,0\n>1,100,\nGx\nRx\n";
    }
    return out;
}

class MatchEventsTest : public ::testing::Test {
protected:
    TempFolder data, temp;
    std::unique_ptr<ScopedEnv> data_env, temp_env;
    RecordingScreen screen;
    std::unique_ptr<QX3_MATCH_ENGINE> engine = std::make_unique<QX3_MATCH_ENGINE>();

    void SetUp() override {
        MATCH_EVENT_HANDLER::unload_config();
        data_env = std::make_unique<ScopedEnv>("QX3_DATA", data.path().c_str());
        temp_env = std::make_unique<ScopedEnv>("QX3_TEMP", temp.path().c_str());
        set_event_screen(&screen);
        match_services = match_services_defaults;
        engine->period_end = 495;
        seed_random(2468);
    }
    void TearDown() override {
        MATCH_EVENT_HANDLER::unload_config();
        set_event_screen(nullptr);
    }
    void load(const std::map<int, std::string>& special = {}) {
        data.write("events_eng.cfg", make_config(special));
        MATCH_EVENT_HANDLER::read_config();
    }
    std::vector<int> pending(MATCH_EVENT_HANDLER& h) {
        std::vector<int> ids;
        for (int i = h.read_index, n = 0; n < EVENT_RING_SIZE; ++n, i = (i + 1) % EVENT_RING_SIZE) {
            if (i == h.write_index && (n > 0 || !h.ring_wrapped)) break;
            ids.push_back(h.ring[i].event_id & 0x7FFF);
        }
        return ids;
    }
};

// ------------------------------------------------- the shipped configuration

TEST_F(MatchEventsTest, TheShippedConfigurationDefinesEveryEventWithoutAReport) {
    ScopedEnv shipped("QX3_DATA", (std::string(QX_BUILD_DIR) + "/install/data").c_str());
    testing::internal::CaptureStderr();
    MATCH_EVENT_HANDLER::read_config();
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reports, "");
    ASSERT_TRUE(MATCH_EVENT_HANDLER::config_loaded());
    for (int id = 8000; id < 8000 + EVENT_DEF_COUNT; ++id) {
        const MATCH_EVENT_DEF& d = MATCH_EVENT_HANDLER::definition(static_cast<int16_t>(id));
        EXPECT_GE(d.priority, 0) << id;
        ASSERT_GE(d.variant_count, 1) << id;
        for (int v = 0; v < d.variant_count; ++v) EXPECT_NE(d.variants[v].screen_text, nullptr) << id;
    }
    // The variant kept by one combination and drawn by another must exist.
    EXPECT_GE(MATCH_EVENT_HANDLER::definition(8603).variant_count, MATCH_EVENT_HANDLER::definition(8000).variant_count);
    EXPECT_GE(MATCH_EVENT_HANDLER::definition(8604).variant_count, 2);
    // Highlights show the period ends.
    for (int id : {8193, 8433, 8434, 8435, 8495}) EXPECT_EQ(MATCH_EVENT_HANDLER::get_event_priority(id), 2) << id;
}

// ------------------------------------------------------- reading the file

TEST_F(MatchEventsTest, ReadingWeighsVariantsClampsDepthsAndBoundsSoundNames) {
    const std::string long_name(300, 'a');
    load({{8010, "=10,1,0,0,1,30,2,1,0\n>1,300,kick.wav\nGone\n>4,300,\nGtwo\nRreport\n"},
          {8011, "=11,0,0,0,0,-4,0,0,0\n>1,100,../../etc/passwd\nGx\n>1,100," + long_name + "\nGy\n"}});
    const MATCH_EVENT_DEF& d = MATCH_EVENT_HANDLER::definition(8010);
    EXPECT_EQ(d.priority, 1);
    EXPECT_EQ(d.log_depth, 11);
    EXPECT_EQ(d.text_flag, 1);
    ASSERT_EQ(d.variant_count, 2);
    EXPECT_EQ(d.variants[0].weight, 40);  // 10 x 4 / 1
    EXPECT_EQ(d.variants[1].weight, 10);  // 10 x 4 / 4
    EXPECT_EQ(d.total_weight, 50);
    EXPECT_STREQ(d.variants[0].sound, "kick.wav");
    EXPECT_STREQ(d.variants[1].report_text, "report");
    EXPECT_EQ(d.variants[0].report_text, nullptr);
    const MATCH_EVENT_DEF& bad = MATCH_EVENT_HANDLER::definition(8011);
    EXPECT_EQ(bad.log_depth, 0);
    ASSERT_EQ(bad.variant_count, 2);
    EXPECT_STREQ(bad.variants[0].sound, "");
    EXPECT_STREQ(bad.variants[1].sound, "");
    EXPECT_EQ(MATCH_EVENT_HANDLER::get_event_priority(7999), 0);
    EXPECT_EQ(MATCH_EVENT_HANDLER::get_event_priority(static_cast<int16_t>(8010 | 0x8000)), 1);
}

TEST_F(MatchEventsTest, StructuralFaultsOfTheFileEndTheGame) {
    struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"an id outside the table", "=700,0,0,0,0,0,0,0,0\n>1,1,\nGx\n"},
        {"an event without text before the next", "=1,0,0,0,0,0,0,0,0\n>1,1,\n=2,0,0,0,0,0,0,0,0\n>1,1,\nGx\n"},
        {"a text before any variant", "=1,0,0,0,0,0,0,0,0\nGx\n"},
        {"two screen texts", "=1,0,0,0,0,0,0,0,0\n>1,1,\nGx\nGy\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.write("events_eng.cfg", c.text);
        EXPECT_EXIT(MATCH_EVENT_HANDLER::read_config(), testing::ExitedWithCode(255), "");
    }
}

// ------------------------------------------------------------ combining

struct CombineCase {
    const char* name;
    int p_id, p_player, p_side, p_player2, p_side2, p_value;
    int n_id, n_player, n_side, n_player2, n_side2, n_value;
    int ball_x, ball_y;
    std::vector<int> ring;  // the pending ids afterwards
    int player, side, player2, side2, value;  // of the last pending event
};

TEST_F(MatchEventsTest, CombiningRules) {
    const CombineCase cases[] = {
        {"a run past after a run at becomes one event", 8004, 1, 0, 2, 1, 0, 8003, 5, 0, -1, -1, 0, 4, 6, {8511},
         1, 0, 2, 1, 0},
        {"a throw taken by the other side is renamed", 8061, 1, 0, -1, -1, 0, 8006, 2, 1, -1, -1, 0, 4, 6,
         {8061, 8605}, 2, 1, -1, -1, 0},
        {"play after the restart marks the restart", 8000, 1, 0, -1, -1, 0, 8080, 2, 0, -1, -1, 0, 4, 6,
         {8603, 8080}, 2, 0, -1, -1, 0},
        {"a ball taken by the other side in a penalty area", 8047, 1, 0, -1, -1, 9, 8006, 3, 1, -1, -1, 4, 4, 0,
         {8567}, 1, 0, 3, 1, 4},
        {"the same side keeps both", 8047, 1, 0, -1, -1, 9, 8006, 3, 0, -1, -1, 4, 4, 0, {8047, 8006}, 3, 0, -1,
         -1, 4},
        {"a header then a long ball", 8029, 1, 0, -1, -1, 0, 8047, 4, 0, -1, -1, 0, 4, 6, {8515}, 1, 0, -1, -1, 0},
        {"a back pass then the keeper's kick", 8520, 1, 0, 0, 0, 0, 8031, 0, 0, -1, -1, 7, 4, 6, {8521}, 1, 0, 0, 0,
         0},
        {"the receiver of a pass has it: the pass stays alone", 8300, 1, 0, 3, 0, 12, 8006, 3, 0, -1, -1, 0, 4, 6,
         {8300}, 1, 0, 3, 0, 12},
        {"a clearance then a challenge of the other side", 8048, 1, 0, -1, -1, 0, 8054, 2, 1, -1, -1, 0, 4, 6,
         {8549}, 1, 0, -1, -1, 0},
        {"a clearance then a challenge of its own side", 8048, 1, 0, -1, -1, 0, 8054, 2, 0, -1, -1, 0, 4, 6,
         {8048, 8054}, 2, 0, -1, -1, 0},
        {"a run at the same player goes on", 8558, 1, 0, -1, -1, 0, 8004, 1, 0, 6, 1, 3, 4, 6, {8558}, 1, 0, 6, 1, 3},
        {"a shot then its rebound", 8528, 1, 0, -1, -1, 0, 8053, 2, 1, -1, -1, 0, 4, 6, {8529}, 1, 0, -1, -1, 0},
        {"a cross then a strike is renamed", 8225, 1, 0, 2, 0, 0, 8034, 2, 0, -1, -1, 0, 4, 6, {8225, 8531}, 2, 0,
         -1, -1, 0},
        {"a pass cleared by its own side", 8300, 1, 0, 2, 0, 0, 8048, 2, 0, -1, -1, 0, 4, 6, {8300, 8535}, 2, 0, -1,
         -1, 0},
        {"a long-ball remark then a clearance", 8538, 1, 0, -1, -1, 30, 8048, 1, 0, -1, -1, 0, 4, 6, {8538, 8535}, 1,
         0, -1, -1, 0},
        {"nothing joins events of no rule", 8150, 1, 0, -1, -1, 0, 8151, 2, 0, -1, -1, 0, 4, 6, {8150, 8151}, 2, 0,
         -1, -1, 0},
    };
    load();
    for (const CombineCase& c : cases) {
        SCOPED_TRACE(c.name);
        MATCH_EVENT_HANDLER h(false);
        h.show_mode = 0;
        engine->ball_x = static_cast<int8_t>(c.ball_x);
        engine->ball_y = static_cast<int8_t>(c.ball_y);
        // The first event of a match is never combined: start with a plain one.
        h.add_event(8140, engine.get(), 0, 0, -1, -1, 0);
        h.get_next_event(nullptr);
        h.add_event(static_cast<int16_t>(c.p_id), engine.get(), static_cast<int8_t>(c.p_player),
                    static_cast<int8_t>(c.p_side), static_cast<int8_t>(c.p_player2), static_cast<int8_t>(c.p_side2),
                    c.p_value);
        h.add_event(static_cast<int16_t>(c.n_id), engine.get(), static_cast<int8_t>(c.n_player),
                    static_cast<int8_t>(c.n_side), static_cast<int8_t>(c.n_player2), static_cast<int8_t>(c.n_side2),
                    c.n_value);
        EXPECT_EQ(pending(h), c.ring);
        const MATCH_EVENT& last = h.ring[(h.write_index + EVENT_RING_SIZE - 1) % EVENT_RING_SIZE];
        EXPECT_EQ(last.player, c.player);
        EXPECT_EQ(last.side, c.side);
        EXPECT_EQ(last.player2, c.player2);
        EXPECT_EQ(last.side2, c.side2);
        EXPECT_EQ(last.value, c.value);
    }
}

TEST_F(MatchEventsTest, CombiningDrawsInItsOrder) {
    load();
    // A free kick then a player of the other side on the ball: one draw.
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        seed_random(seed);
        const bool joined = get_random(2) != 0;
        seed_random(seed);
        MATCH_EVENT_HANDLER h(false);
        h.show_mode = 0;
        h.add_event(8140, engine.get(), 0, 0, -1, -1, 0);
        h.get_next_event(nullptr);
        h.add_event(8064, engine.get(), 1, 0, -1, -1, 20);
        h.add_event(8006, engine.get(), 4, 1, -1, -1, 0);
        EXPECT_EQ(pending(h), (std::vector<int>{joined ? 8518 : 8064}));
        const MATCH_EVENT& e = h.ring[(h.write_index + EVENT_RING_SIZE - 1) % EVENT_RING_SIZE];
        EXPECT_EQ(e.player2, joined ? 4 : -1);
        EXPECT_EQ(e.value, 20);
    }
    // The first event of a match is never combined, whatever the slot before
    // holds; nor are shoot-out kicks.
    MATCH_EVENT_HANDLER first(false);
    first.ring[EVENT_RING_SIZE - 1].event_id = 8004;
    first.add_event(8003, engine.get(), 1, 0, -1, -1, 0);
    EXPECT_EQ(first.write_index, 1);
    EXPECT_EQ(first.ring[0].event_id, 8003);
    MATCH_EVENT_HANDLER kicks(false);
    engine->shootout_state = 2;
    kicks.add_event(8140, engine.get(), 0, 0, -1, -1, 0);
    kicks.add_event(8004, engine.get(), 1, 0, -1, -1, 0);
    kicks.add_event(8003, engine.get(), 1, 0, -1, -1, 0);
    EXPECT_EQ(kicks.write_index, 3);
}

TEST_F(MatchEventsTest, WeatherAndPitchVariants) {
    struct {
        int id, pitch, wind, rain, variant;
    } cases[] = {
        {8009, 1, 0, 0, 8578}, {8001, 2, 0, 0, 8576}, {8011, 8, 0, 0, 8579}, {8008, 16, 0, 0, 8581},
        {8075, 0, 3, 0, 8587}, {8011, 0, 0, 4, 8574}, {8011, 0, 0, 6, 8011},  {8002, 1, 0, 0, 8002},
    };
    for (const auto& c : cases)
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            seed_random(seed);
            const bool kept = get_random(3) != 0;
            seed_random(seed);
            MATCH_EVENT e;
            e.event_id = static_cast<int16_t>(c.id);
            const uint8_t weather[4] = {static_cast<uint8_t>(c.wind), static_cast<uint8_t>(c.rain), 0, 0};
            EXPECT_EQ(MATCH_EVENT_HANDLER::apply_conditions_variant(e, weather, static_cast<uint8_t>(c.pitch)),
                      kept ? c.id : c.variant)
                << c.id << " seed " << seed;
        }
    // Condition 32 needs a second draw.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        seed_random(seed);
        const bool first = get_random(3) != 0;
        const bool second = !first && get_random(3) == 0;
        seed_random(seed);
        MATCH_EVENT e;
        e.event_id = 8002;
        const uint8_t calm[4] = {};
        EXPECT_EQ(MATCH_EVENT_HANDLER::apply_conditions_variant(e, calm, 32), second ? 8572 : 8002);
    }
}

// -------------------------------------------------- release and show modes

TEST_F(MatchEventsTest, HighlightsShowTheBuildUpOfAPriorityEvent) {
    load({{8150, "=150,2,0,0,0,0,0,0,0\n>1,100,\nGgoal\n"}});
    MATCH_EVENT_HANDLER h(false);
    for (int i = 0; i < 12; ++i) h.add_event(static_cast<int16_t>(8130 + i), engine.get(), 1, 0, -1, -1, i);
    EXPECT_EQ(h.get_next_event(nullptr), nullptr);
    h.add_event(8150, engine.get(), 1, 0, -1, -1, 0);
    std::vector<int> shown;
    for (int guard = 0; guard < 20; ++guard) {
        MATCH_EVENT* e = h.get_next_event(nullptr);
        if (!e) break;
        shown.push_back(e->event_id);
    }
    std::vector<int> expected;
    for (int i = 1; i < 12; ++i) expected.push_back(8130 + i);
    expected.push_back(8150);
    EXPECT_EQ(shown, expected);
}

// Once the ring has wrapped, a reader that has caught up is not a full
// ring. Full commentary: twelve events wrap the ring, the reader shows all
// but the last (8004); 8003 then combines with it into 8511 in its slot.
// The reader shows that one event and nothing of the twelve again. With a
// reader that has shown all twelve, a new event is the only one shown; and
// a ring that really is full still drops its oldest.
TEST_F(MatchEventsTest, AWrappedRingWhoseEventsWereReadIsNotTakenAsFull) {
    load({{8140, "=140,0,0,0,0,1,0,0,0\n>1,100,\nGfirst\n"}});
    auto fill = [&](MATCH_EVENT_HANDLER& h) {
        h.show_mode = 0;
        h.add_event(8140, engine.get(), 1, 0, -1, -1, 0);  // logged, so that later events may combine
        for (int i = 0; i < 10; ++i) h.add_event(static_cast<int16_t>(8130 + i), engine.get(), 1, 0, -1, -1, 0);
        h.add_event(8004, engine.get(), 1, 0, -1, -1, 0);
        ASSERT_EQ(h.ring_wrapped, 1);
        ASSERT_EQ(h.write_index, 0);
    };
    auto read_all = [](MATCH_EVENT_HANDLER& h) {
        std::vector<int> shown;
        for (int guard = 0; guard < 30; ++guard) {
            MATCH_EVENT* e = h.get_next_event(nullptr);
            if (!e) break;
            shown.push_back(e->event_id & 0x7FFF);
        }
        return shown;
    };
    {
        MATCH_EVENT_HANDLER h(false);
        fill(h);
        for (int k = 0; k < 11; ++k) ASSERT_NE(h.get_next_event(nullptr), nullptr);
        h.add_event(8003, engine.get(), 1, 0, -1, -1, 0);
        EXPECT_EQ(read_all(h), (std::vector<int>{8511}));
    }
    {
        // No engine: the ring is not restarted when the reader has caught up.
        MATCH_EVENT_HANDLER h(false);
        fill(h);
        EXPECT_EQ(read_all(h).size(), 12u);
        h.add_event(8150, nullptr, 1, 0, -1, -1, 0);
        EXPECT_EQ(read_all(h), (std::vector<int>{8150}));
    }
    {
        MATCH_EVENT_HANDLER h(false);
        fill(h);
        h.add_event(8150, engine.get(), 1, 0, -1, -1, 0);
        std::vector<int> expected;
        for (int i = 0; i < 10; ++i) expected.push_back(8130 + i);
        expected.push_back(8004);
        expected.push_back(8150);
        EXPECT_EQ(read_all(h), expected) << "the oldest of a full ring (8140) is dropped";
    }
}

TEST_F(MatchEventsTest, AFollowOnRunShowsItsSideAndTheFirstReply) {
    load({{8230, "=230,1,0,1,0,0,0,0,0\n>1,100,\nGrun\n"}, {8231, "=231,1,0,0,0,0,0,0,0\n>1,100,\nGkey\n"}});
    struct {
        int id, side;
        bool released;
    } steps[] = {
        {8130, 0, false},  // plain: waits
        {8230, 0, true},   // opens the run
        {8131, 0, true},   // of the run
        {8132, 1, true},   // the other side's first event, which ends the run
        {8133, 0, false},  // after the run
        {8231, 0, false},  // priority 1 waits in highlights
    };
    MATCH_EVENT_HANDLER h(false);
    for (const auto& step : steps) {
        h.add_event(static_cast<int16_t>(step.id), engine.get(), 1, static_cast<int8_t>(step.side), -1, -1, 0);
        EXPECT_EQ(h.release_index == h.write_index, step.released) << step.id;
    }
    // With priority-1 events in the highlights, the last one releases.
    h.show_mode = 3;
    h.add_event(8231, engine.get(), 1, 0, -1, -1, 0);
    EXPECT_EQ(h.release_index, h.write_index);
}

TEST_F(MatchEventsTest, AMultiPartTextIsShownPartByPart) {
    load({{8160, "=160,2,0,0,0,0,0,0,0\n>1,100,\nGone|two|three\n"}});
    MATCH_EVENT_HANDLER h(false);
    h.add_event(8160, engine.get(), 1, 0, -1, -1, 0);
    std::vector<int> parts;
    for (int guard = 0; guard < 10; ++guard) {
        MATCH_EVENT* e = h.get_next_event(nullptr);
        if (!e) break;
        parts.push_back(e->part == 255 ? 0 : e->part);
        // An event raised while the text shows is kept (the part bit is set).
        if (parts.size() == 2) h.add_event(8131, engine.get(), 1, 0, -1, -1, 0);
    }
    EXPECT_EQ(parts, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(h.write_index, 2);
    EXPECT_EQ(h.ring[1].event_id, 8131);
}

TEST_F(MatchEventsTest, ANewPeriodRestartsTheRing) {
    load();
    MATCH_EVENT_HANDLER h(false);
    for (int i = 0; i < 3; ++i) h.add_event(static_cast<int16_t>(8130 + i), engine.get(), 1, 0, -1, -1, 0);
    engine->period_end = 990;
    engine->clock = 600;
    h.add_event(8140, engine.get(), 1, 0, -1, -1, 0);
    EXPECT_EQ(pending(h), (std::vector<int>{8140}));
    EXPECT_EQ(h.ring[0].minute, 54);
    engine->clock = 1200;
    h.add_event(8141, engine.get(), 1, 0, -1, -1, 0);
    EXPECT_EQ(h.ring[1].minute, 89);  // capped by the period
}

TEST_F(MatchEventsTest, CancellingErasesUnshownBuildUpExceptInFullCommentary) {
    load({{8170, "=170,0,0,0,0,0,0,0,1\n>1,100,\nGstop\n"}, {8171, "=171,1,0,0,0,0,0,0,0\n>1,100,\nGkey\n"}});
    for (int mode : {0, 1}) {
        MATCH_EVENT_HANDLER h(false);
        h.show_mode = static_cast<uint8_t>(mode);
        h.add_event(8130, engine.get(), 1, 0, -1, -1, 0);
        h.add_event(8171, engine.get(), 1, 0, -1, -1, 0);
        h.add_event(8132, engine.get(), 1, 0, -1, -1, 0);
        h.add_event(8133, engine.get(), 1, 0, -1, -1, 0);
        h.add_event(8170, engine.get(), 1, 0, -1, -1, 0);
        if (mode == 0)
            EXPECT_EQ(pending(h), (std::vector<int>{8130, 8171, 8132, 8133, 8170}));
        else
            EXPECT_EQ(pending(h), (std::vector<int>{8130, 8171, 0, 0, 8170}));
    }
}

TEST_F(MatchEventsTest, LogDepthLogsEarlierEventsOnce) {
    load({{8180, "=180,0,0,0,0,3,0,0,0\n>1,100,\nGx\n"}});
    MATCH_EVENT_HANDLER h(false);
    for (int i = 0; i < 4; ++i) h.add_event(static_cast<int16_t>(8130 + i), engine.get(), 1, 0, -1, -1, 0);
    h.add_event(8180, engine.get(), 1, 0, -1, -1, 0);
    h.add_event(8134, engine.get(), 1, 0, -1, -1, 0);
    h.add_event(8180, engine.get(), 1, 0, -1, -1, 0);
    std::vector<int> logged;
    for (int i = 0; i < h.log_count; ++i) logged.push_back(h.log[i].event_id);
    EXPECT_EQ(logged, (std::vector<int>{8132, 8133, 8180, 8134, 8180}));
}

// --------------------------------------------------------------- texts

class TextsTest : public MatchEventsTest {
protected:
    std::vector<qx3_name> first_names, second_names;
    std::vector<qx3_club> clubs = std::vector<qx3_club>(2);
    std::vector<qx3_staff> staff = std::vector<qx3_staff>(4);
    std::vector<uint8_t> record = std::vector<uint8_t>(match_record::SIZE);
    DATABASE saved;

    void SetUp() override {
        MatchEventsTest::SetUp();
        saved.first_names = database.first_names, saved.first_name_count = database.first_name_count;
        saved.second_names = database.second_names, saved.second_name_count = database.second_name_count;
        saved.clubs = database.clubs, saved.club_count = database.club_count;
        saved.national_side_count = database.national_side_count;
        const char* firsts[] = {"Alan", "Brian", "Colin", "David"};
        const char* seconds[] = {"Smith", "Jones", "Smith", "Brown"};
        for (int i = 0; i < 4; ++i) {
            qx3_name f, s;
            std::snprintf(f.name, sizeof f.name, "%s", firsts[i]);
            std::snprintf(s.name, sizeof s.name, "%s", seconds[i]);
            f.id = s.id = i;
            first_names.push_back(f);
            second_names.push_back(s);
        }
        for (int i = 0; i < 4; ++i) {
            staff[i].id = 100 + i;
            staff[i].first_name = &first_names[i];
            staff[i].second_name = &second_names[i];
        }
        for (int c = 0; c < 2; ++c) {
            clubs[c].id = c;
            std::snprintf(clubs[c].short_name, sizeof clubs[c].short_name, "%s", c == 0 ? "Rovers" : "United");
            clubs[c].squad[0] = &staff[c * 2];
            clubs[c].squad[1] = &staff[c * 2 + 1];
        }
        database.first_names = first_names.data(), database.first_name_count = 4;
        database.second_names = second_names.data(), database.second_name_count = 4;
        database.clubs = clubs.data(), database.club_count = 2, database.national_side_count = 0;
        le::put_i32(record.data() + match_record::HOME_ID, 0);
        le::put_i32(record.data() + match_record::AWAY_ID, 1);
        le::put_i32(record.data() + match_record::REFEREE_ID, -1);
        for (int side = 0; side < 2; ++side)
            for (int p = 0; p < 2; ++p) {
                uint8_t* e = record.data() + match_record::SIDE_BLOCK[side] + match_record::PLAYERS +
                             p * match_record::PLAYER_SIZE;
                const int k = side * 2 + p;
                le::put_i32(e + match_record::P_STAFF, 100 + k);
                le::put_i32(e + match_record::P_FIRST, k);
                le::put_i32(e + match_record::P_SECOND, k);
                le::put_i32(e + match_record::P_COMMON, -1);
            }
    }
    void TearDown() override {
        database.first_names = saved.first_names, database.first_name_count = saved.first_name_count;
        database.second_names = saved.second_names, database.second_name_count = saved.second_name_count;
        database.clubs = saved.clubs, database.club_count = saved.club_count;
        database.national_side_count = saved.national_side_count;
        saved.first_names = nullptr, saved.second_names = nullptr, saved.clubs = nullptr;
        MatchEventsTest::TearDown();
    }
};

TEST_F(TextsTest, ReportTextsFillTheirTokens) {
    load({{8200, "=200,0,0,0,0,0,0,0,0\n>1,100,\nGx\nR<P1> to <P> for <T1>, <D> then <D1>.|<Rf> waves|<T2> wait\n"}});
    struct {
        int player, side, player2, side2, part;
        const char* expected;
    } cases[] = {
        {1, 0, 1, 1, 0, "Jones to Brown for Rovers, 7 then 8."},
        {-1, -1, 1, 1, 0, "Brown to Brown for Rovers, 7 then 8."},  // no first participant: the second
        {1, 1, 1, 0, 1, "The referee waves"},
        {1, 1, 1, 0, 2, "Rovers wait"},
    };
    for (const auto& c : cases) {
        MATCH_EVENT e;
        e.event_id = 8200;
        e.player = static_cast<int8_t>(c.player), e.side = static_cast<int8_t>(c.side);
        e.player2 = static_cast<int8_t>(c.player2), e.side2 = static_cast<int8_t>(c.side2);
        e.value = 7;
        const char* text = MATCH_EVENT_HANDLER::get_report_text(&e, record.data(), -1, c.part);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.expected);
    }
    MATCH_EVENT e;
    e.event_id = 8200;
    EXPECT_EQ(MATCH_EVENT_HANDLER::get_report_text(&e, record.data(), -1, 3), nullptr);
    e.variant = 5;  // beyond the variants: the last one
    EXPECT_NE(MATCH_EVENT_HANDLER::get_report_text(&e, record.data(), -1, 0), nullptr);
    EXPECT_EQ(e.variant, 0);
}

TEST_F(TextsTest, TheRefereeIsNamedByTheParticipantsAndClubs) {
    load({{8220, "=220,0,0,0,0,0,0,0,0\n>1,100,\nG<Rf> waves\nR<rf> waves\n"}});
    qx3_official referee;
    referee.id = 9;
    referee.first_name = &first_names[3];
    referee.second_name = &second_names[3];
    qx3_official* saved_officials = database.officials;
    const int32_t saved_count = database.official_count;
    database.officials = &referee;
    database.official_count = 1;
    le::put_i32(record.data() + match_record::REFEREE_ID, 9);
    struct {
        int player, player2;
        const char* report;
    } cases[] = {
        {0, -1, "Mr Brown waves"},        // 0 - 1 + 1 = 0
        {0, 0, "David Brown waves"},      // 1
        {1, 1, "the referee waves"},      // 3
        {-1, -1, "the referee waves"},    // -1
    };
    for (const auto& c : cases) {
        MATCH_EVENT e;
        e.event_id = 8220;
        e.player = static_cast<int8_t>(c.player), e.player2 = static_cast<int8_t>(c.player2);
        e.side = 0;
        const char* text = MATCH_EVENT_HANDLER::get_report_text(&e, record.data(), -1, 0);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.report) << c.player << "," << c.player2;
    }
    database.officials = saved_officials;
    database.official_count = saved_count;
}

TEST_F(TextsTest, ASharedSurnameFallsBackToTheFullName) {
    char name[64];
    get_match_player_display_name(record.data(), 0, 0, name, sizeof name, 0, 1);
    EXPECT_STREQ(name, "Alan Smith");  // Colin Smith plays for the other club
    get_match_player_display_name(record.data(), 1, 0, name, sizeof name, 0, 1);
    EXPECT_STREQ(name, "Jones");
    get_match_player_display_name(record.data(), 0, 1, name, sizeof name, 0, 2);
    // form 2: initial, full stop and second name
    EXPECT_STREQ(name, "C.Smith");
}

TEST_F(TextsTest, TextsAreFittedToTheLine) {
    struct {
        const char* text;
        int width;
        int split;
        const char* expected;
    } cases[] = {
        {"abcd efghi", 116, 0, "abcd efghi"},         // exactly 100 pixels
        {"abcd efghij", 116, 0, "abcd..."},           // one character too wide
        // Split at the blank nearest the middle of the text from its first fifth on.
        {"one two three four", 116, 1, "one two three\nfour"},
    };
    for (const auto& c : cases) {
        char text[64];
        std::snprintf(text, sizeof text, "%s", c.text);
        fit_commentary_text(text, sizeof text, c.width, c.split, 0);
        EXPECT_STREQ(text, c.expected);
    }
}

TEST_F(TextsTest, ShowingATextSetsTheItemPlaysItsSoundAndPaces) {
    load({{8210, "=210,2,0,0,1,0,0,1,0\n>1,200,cheer.wav\nGGoal for <T1>!\n"}});
    MATCH_EVENT_HANDLER h(false);
    h.commentary_speed = 125;
    MATCH_EVENT e;
    e.event_id = 8210;
    e.side = 1;
    h.show_event_text(&e, record.data(), -1, 5, 400, 0, 0);
    EXPECT_EQ(screen.text, "Goal for United!");
    EXPECT_EQ(screen.flags, 4097);
    EXPECT_EQ(screen.style, 48);
    ASSERT_EQ(screen.sounds.size(), 2u);  // the crowd, then the event's sound
    EXPECT_NE(screen.sounds[1].find("cheer.wav"), std::string::npos);
    EXPECT_EQ(screen.pans[1], 1);  // side 1 on the right
    EXPECT_EQ(h.pause_ticks, 250);
    const int32_t active[EVENT_DISPLAYS] = {1};
    EXPECT_FALSE(h.is_ready_for_next_event(active));  // the sound still plays
    screen.playing[h.display_state[0]] = false;
    EXPECT_FALSE(h.is_ready_for_next_event(active));  // the pause runs
    screen.now += 251;
    EXPECT_TRUE(h.is_ready_for_next_event(active));
    screen.now = 10;  // a clock below the time shown counts as passed
    EXPECT_TRUE(h.is_ready_for_next_event(active));
}

// ------------------------------------------------------------ log files

TEST_F(MatchEventsTest, LogFilesRollOverAndCheckTheirReferences) {
    load();
    MATCH_EVENT_HANDLER h(false);
    h.log_count = 2;
    h.log[0].event_id = 8001, h.log[0].value = 11;
    h.log[1].event_id = 8002, h.log[1].value = 22;
    event_log_generation = 0;
    MATCH_EVENT_LOG_REF first{}, in_second{}, last{};
    for (int i = 0; i < 2 * EVENT_LOG_FILE_LIMIT; ++i) {
        MATCH_EVENT_LOG_REF ref;
        ASSERT_TRUE(h.save_log(ref, 0)) << i;
        if (i == 0) first = ref;
        if (i == EVENT_LOG_FILE_LIMIT) in_second = ref;
    }
    EXPECT_EQ(first.generation, 1);
    EXPECT_EQ(first.offset, 12);
    EXPECT_EQ(in_second.generation, 2);  // the 2,501st log went to the second file
    MATCH_EVENT_HANDLER reader(false);
    ASSERT_TRUE(reader.load_log(first));
    EXPECT_EQ(reader.log_count, 2);
    EXPECT_EQ(reader.log[1].value, 22);
    // Both full: the older file starts again and its references stop loading.
    ASSERT_TRUE(h.save_log(last, 0));
    EXPECT_EQ(last.generation, 3);
    EXPECT_FALSE(reader.load_log(first));
    EXPECT_TRUE(reader.load_log(in_second));
    EXPECT_TRUE(reader.load_log(last));
    // Damaged references are refused before reading.
    MATCH_EVENT_LOG_REF bad = last;
    bad.count = 701;
    EXPECT_FALSE(reader.load_log(bad));
    bad = last;
    bad.offset = 1 << 30;
    EXPECT_FALSE(reader.load_log(bad));
    // A human match goes to the human files.
    MATCH_EVENT_LOG_REF human;
    ASSERT_TRUE(h.save_log(human, 1));
    EXPECT_TRUE(file_exists((temp.path() + "/human events1.tmp").c_str()));
    uint8_t bytes[MATCH_EVENT_LOG_REF_SIZE];
    encode_log_ref(human, bytes);
    MATCH_EVENT_LOG_REF back;
    decode_log_ref(bytes, back);
    EXPECT_EQ(back.human, 1);
    EXPECT_EQ(back.generation, human.generation);
}

TEST_F(MatchEventsTest, EventBytes) {
    MATCH_EVENT e;
    e.event_id = 8531;
    e.variant = 2;
    e.minute = 77;
    e.player = 3, e.side = 1, e.player2 = -1, e.side2 = -1;
    e.value = -2;
    e.part = 255;
    uint8_t b[MATCH_EVENT_SIZE];
    encode_match_event(e, b);
    const uint8_t golden[MATCH_EVENT_SIZE] = {0x53, 0x21, 2, 0, 77, 3, 1, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(b, golden, MATCH_EVENT_SIZE), 0);
    MATCH_EVENT back;
    decode_match_event(golden, back);
    EXPECT_EQ(back.event_id, 8531);
    EXPECT_EQ(back.value, -2);
    EXPECT_EQ(back.part, 255);
}

}  // namespace
