// The tactics screen over the mini world's English clubs: its state before
// a match and for another club, every edit under the one level of undo,
// takers and the shoot-out order, presets, commit, the live match's
// substitutions with their minutes, events and summary, the instruction
// cycles, the screen's menus and rows, Ok and Cancel, the two pop-ups, and
// the lock of a saved formation.
#include "match_day_fixture.h"
#include "Database.h"
#include "Database_staff.h"
#include "comp_text.h"
#include "file_screens.h"
#include "fix_man.h"
#include "formation.h"
#include "graphics.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "Database_clubs.h"
#include "pitch.h"
#include "match_day.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_man.h"
#include "match_screen_services.h"
#include "scrman.h"
#include "tactics.h"
#include "tactics_screens.h"
#include "tactics_state.h"
#include "utils.h"

#include "../../../lib/TempFolder.h"
#include "../../../lib/graphics_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class TacticsTest : public MatchDayWorldTest {
protected:
    qx3_club* own = nullptr;
    qx3_club* other = nullptr;
    qx3_staff* me = nullptr;

    void SetUp() override {
        MatchDayWorldTest::SetUp();
        if (IsSkipped()) return;
        use_screen_manager();
        message_screen_state = 0;
        message_screen_answer = 0;
        std::vector<qx3_club*>& clubs = by_division.begin()->second;
        ASSERT_GE(clubs.size(), 2u);
        own = clubs[0];
        other = clubs[1];
        me = make_human(0, own);
        humans.reset_manager(me);
        show_on_display(me, 0);
        manager->current_slot = 0;
        pick_sheet(own);
        pick_sheet(other);
    }
    void TearDown() override {
        message_screen_state = 0;
        message_screen_answer = 0;
        MatchDayWorldTest::TearDown();
    }
    // The first twenty players of the squad on the team sheet.
    void pick_sheet(qx3_club* club) {
        tactics->clear_selection(club, 0);
        int slot = 0;
        for (qx3_staff* s : club->squad)
            if (s && s->player && slot < 20) tactics->set_selected_player(slot++, s, club, 0);
    }
    std::unique_ptr<TACTICS_SCREEN_STATE> state_of(qx3_club* club) {
        return std::make_unique<TACTICS_SCREEN_STATE>(club, nullptr, 0, 1, -1, 0);
    }
};

// ---- State ----

TEST_F(TacticsTest, OwnSideIsEditableFromHisSlotAndAnotherClubIsViewOnly) {
    auto s = state_of(own);
    EXPECT_EQ(s->view_only, 0);
    // No fixture in the next eight weeks: no opponent, no prediction, kit 1.
    EXPECT_EQ(s->fixture_known, 0);
    EXPECT_EQ(s->opponent, nullptr);
    EXPECT_EQ(s->kit, 1);
    for (qx3_staff* p : s->predicted_opposition) EXPECT_EQ(p, nullptr);
    EXPECT_EQ(s->formation_in_use, humans.get_current_tactics(me));
    EXPECT_STREQ(s->working.formation.name, humans.get_current_tactics(me)->name);
    EXPECT_EQ(s->undo_available, 0);
    EXPECT_EQ(s->working.changed, 0);
    EXPECT_EQ(s->get_slot_player(3, 0), tactics->get_selected_player(3, own, 0));
    // A name fits the smallest buffer the queries take, in every form.
    for (int form : {1, 2, 5, 6}) {
        char name[100] = {}, full[TACTICS_NAME_SIZE] = {};
        testing::internal::CaptureStderr();
        EXPECT_EQ(s->get_slot_name(3, name, sizeof name, 1, form, 0), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << form;
        database.get_staff_name(s->get_slot_player(3, 0), full, sizeof full, form == 5 ? 5 : form);
        EXPECT_NE(name[0], 0) << form;
        if (form != 5) EXPECT_STREQ(name, full) << form;
    }

    auto v = state_of(other);
    EXPECT_EQ(v->view_only, 1);
    const std::vector<std::pair<const char*, std::function<int(TACTICS_SCREEN_STATE&)>>> edits = {
        {"taker", [](TACTICS_SCREEN_STATE& t) { return t.set_set_piece_taker(0, 0, nullptr); }},
        {"playmaker", [](TACTICS_SCREEN_STATE& t) { return t.set_playmaker(0, nullptr); }},
        {"shoot-out", [](TACTICS_SCREEN_STATE& t) { return t.set_shootout_taker(0, 5); }},
        {"swap shoot-out", [](TACTICS_SCREEN_STATE& t) { return t.swap_shootout_takers(0, 1); }},
        {"instruction", [](TACTICS_SCREEN_STATE& t) { return t.set_player_instruction(2, 0x4, 0); }},
        {"marking", [](TACTICS_SCREEN_STATE& t) { return t.set_marking_type(2, 4); }},
        {"target", [](TACTICS_SCREEN_STATE& t) { return t.set_marking_target(2, nullptr); }},
        {"preset", [](TACTICS_SCREEN_STATE& t) { return t.apply_preset(0); }},
        {"swap slots", [](TACTICS_SCREEN_STATE& t) { return t.swap_slots(1, 2, 0); }},
        {"team", [](TACTICS_SCREEN_STATE& t) { return t.set_team_instruction(TI_PASSING_LONG); }},
    };
    const TACTICS_WORKSHEET before = v->working;
    for (const auto& [name, edit] : edits) {
        EXPECT_EQ(edit(*v), 0) << name;
        EXPECT_EQ(v->undo_available, 0) << name;
        EXPECT_EQ(v->working.changed, 0) << name;
    }
    EXPECT_EQ(std::memcmp(&v->working.formation, &before.formation, sizeof before.formation), 0);
    EXPECT_EQ(v->commit(), 0);
}

TEST_F(TacticsTest, EveryEditIsOneUndoStepAndARefusedOneRestores) {
    auto s = state_of(own);
    qx3_staff* p1 = s->get_slot_player(9, 0);
    qx3_staff* p2 = s->get_slot_player(10, 0);
    struct CASE {
        const char* name;
        std::function<int(TACTICS_SCREEN_STATE&)> edit;
        int expected;
    };
    const std::vector<CASE> cases = {
        {"free kick taker", [&](TACTICS_SCREEN_STATE& t) { return t.set_set_piece_taker(1, 0, p1); }, 1},
        {"playmaker", [&](TACTICS_SCREEN_STATE& t) { return t.set_playmaker(1, p2); }, 1},
        {"shoot-out place", [](TACTICS_SCREEN_STATE& t) { return t.set_shootout_taker(3, 12); }, 1},
        {"instruction long passing", [](TACTICS_SCREEN_STATE& t) { return t.set_player_instruction(4, 0x10, 0); }, 1},
        {"instruction crosses", [](TACTICS_SCREEN_STATE& t) { return t.set_player_instruction(4, 0, 0x4); }, 1},
        {"man marking", [](TACTICS_SCREEN_STATE& t) { return t.set_marking_type(5, 4); }, 1},
        {"team instruction", [](TACTICS_SCREEN_STATE& t) { return t.set_team_instruction(TI_TACKLING_HARD); }, 1},
        {"preset", [](TACTICS_SCREEN_STATE& t) { return t.apply_preset(1); }, 1},
        {"swap slots", [](TACTICS_SCREEN_STATE& t) { return t.swap_slots(2, 3, 0); }, 1},
        {"run position", [](TACTICS_SCREEN_STATE& t) { return t.set_slot_position(7, POS_F | POS_C, 1); }, 1},
        // Two bits of one group: the formation refuses it.
        {"two passing values", [](TACTICS_SCREEN_STATE& t) { return t.set_player_instruction(4, 0x18, 0); }, 0},
        {"bad marking value", [](TACTICS_SCREEN_STATE& t) { return t.set_marking_type(5, 3); }, 0},
    };
    for (const CASE& c : cases) {
        s->working.changed = 0;
        const TACTICS_WORKSHEET before = s->working;
        testing::internal::CaptureStderr();
        const int result = c.edit(*s);
        const std::string boxes = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.expected) << c.name;
        if (c.expected) {
            EXPECT_EQ(s->undo_available, 1) << c.name;
            EXPECT_EQ(s->working.changed, 1) << c.name;
            EXPECT_TRUE(boxes.empty()) << c.name << ": " << boxes;
            EXPECT_EQ(s->undo_last_change(), 1) << c.name;
            EXPECT_EQ(s->working.changed, 0) << c.name << ": undo brings the flag back";
            EXPECT_EQ(s->undo_last_change(), 0) << c.name << ": one level";
        } else {
            EXPECT_EQ(s->undo_available, 0) << c.name;
            EXPECT_FALSE(boxes.empty()) << c.name << ": the formation's error box";
        }
        EXPECT_EQ(std::memcmp(&s->working.formation, &before.formation, sizeof before.formation), 0) << c.name;
        EXPECT_EQ(std::memcmp(s->working.shootout_order, before.shootout_order, sizeof before.shootout_order), 0);
    }
    // A marking target takes no undo step and sets nothing changed.
    s->undo_available = 0;
    EXPECT_EQ(s->set_marking_target(5, p1), 1);
    EXPECT_EQ(s->undo_available, 0);
    EXPECT_EQ(s->working.changed, 0);
    // Indexes out of range: the error box, nothing changed.
    const std::vector<std::pair<const char*, std::function<int(TACTICS_SCREEN_STATE&)>>> bad = {
        {"kind 5", [](TACTICS_SCREEN_STATE& t) { return t.set_set_piece_taker(5, 0, nullptr); }},
        {"choice 2", [](TACTICS_SCREEN_STATE& t) { return t.set_playmaker(2, nullptr); }},
        {"place 11", [](TACTICS_SCREEN_STATE& t) { return t.set_shootout_taker(11, 0); }},
        {"slot 20", [](TACTICS_SCREEN_STATE& t) { return t.set_shootout_taker(0, 20); }},
        {"formation slot 11", [](TACTICS_SCREEN_STATE& t) { return t.set_player_instruction(11, 1, 0); }},
        {"preset count", [](TACTICS_SCREEN_STATE& t) { return t.apply_preset(tactics->preset_formation_count); }},
        {"selection slot -1", [](TACTICS_SCREEN_STATE& t) { return t.swap_slots(-1, 2, 0); }},
    };
    for (const auto& [name, edit] : bad) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(edit(*s), 0) << name;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("tactics_screens.cpp"), std::string::npos) << name;
        EXPECT_EQ(s->undo_available, 0) << name;
    }
}

TEST_F(TacticsTest, ClearingAFirstChoiceMovesTheSecondUpAndTheShootOutKeepsEverySlotOnce) {
    auto s = state_of(own);
    qx3_staff* a = s->get_slot_player(7, 0);
    qx3_staff* b = s->get_slot_player(8, 0);
    s->set_set_piece_taker(0, 0, a);
    s->set_set_piece_taker(0, 1, b);
    s->set_set_piece_taker(0, 0, nullptr);
    EXPECT_EQ(s->working.set_piece_takers[0][0], b);
    EXPECT_EQ(s->working.set_piece_takers[0][1], nullptr);
    s->set_playmaker(0, a);
    s->set_playmaker(1, b);
    s->set_playmaker(0, nullptr);
    EXPECT_EQ(s->working.playmakers[0], b);
    EXPECT_EQ(s->working.playmakers[1], nullptr);

    for (int k = 0; k < 11; ++k) s->working.shootout_order[k] = static_cast<int8_t>(k);
    s->working.shootout_order[4] = 7;
    s->working.shootout_order[7] = 4;
    s->working.shootout_order[0] = 2;
    s->working.shootout_order[2] = 0;
    // Slot 7 to place 0: slot 2, who held place 0, takes place 4.
    s->undo_available = 0;
    EXPECT_EQ(s->set_shootout_taker(0, 7), 1);
    EXPECT_EQ(s->working.shootout_order[0], 7);
    EXPECT_EQ(s->working.shootout_order[4], 2);
    // Already there: no change and no undo step.
    s->undo_available = 0;
    EXPECT_EQ(s->set_shootout_taker(0, 7), 0);
    EXPECT_EQ(s->undo_available, 0);
    EXPECT_EQ(s->swap_shootout_takers(0, 4), 1);
    EXPECT_EQ(s->working.shootout_order[0], 2);
    EXPECT_EQ(s->working.shootout_order[4], 7);
    EXPECT_EQ(s->swap_shootout_takers(3, 3), 0);
}

TEST_F(TacticsTest, PresetNamesAreShownTranslatedIgnoringCaseAndAUserPresetKeepsItsName) {
    struct CASE {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"sweeper", "Sweeper"},           {"4-4-2 DIAMOND", "4-4-2 Diamond"},
        {"5-3-2 attacking", "5-3-2 Attacking"}, {"My Own 4-2-4", "My Own 4-2-4"},
    };
    for (const CASE& c : cases) {
        char out[60];
        get_preset_display_name(c.stored, out, sizeof out);
        char expected[60];
        lang_sprintf(expected, c.shown);
        EXPECT_STREQ(out, expected) << c.stored;
    }
    // Applying a preset copies it and shows its name so.
    auto s = state_of(own);
    ASSERT_GT(tactics->preset_formation_count, 0);
    FORMATION* preset = tactics->get_formation(0, 1);
    std::snprintf(preset->name, sizeof preset->name, "%s", "SWEEPER");
    EXPECT_EQ(s->apply_preset(0), 1);
    EXPECT_STREQ(s->working.formation.name, "Sweeper");
    EXPECT_EQ(std::memcmp(s->working.formation.positions, preset->positions, sizeof preset->positions), 0);
}

TEST_F(TacticsTest, CommitWritesTheSheetTheSlotAndTheFormationInUse) {
    auto s = state_of(own);
    qx3_staff* captain = s->get_slot_player(6, 0);
    qx3_staff* taker = s->get_slot_player(9, 0);
    s->set_player_instruction(3, 0x8, 0);
    s->set_captain(captain);
    s->set_set_piece_taker(2, 0, taker);
    s->set_playmaker(0, taker);
    for (int k = 0; k < 11; ++k) s->working.shootout_order[k] = static_cast<int8_t>(k < 6 ? 10 - k : -1);
    s->working.tab = 3;
    s->working.previous_tab = 2;
    s->working.zone = static_cast<int32_t>(pack_region(2, 3));
    s->working.runs_shown = 1;
    EXPECT_EQ(s->commit(), 1);
    FORMATION* slot_formation = humans.get_current_tactics(me);
    EXPECT_EQ(slot_formation->get_player_instructions(3) & 0x1F, 0x8u);
    EXPECT_EQ(tactics->get_captain(own, 0), captain->id);
    EXPECT_EQ(tactics->get_set_piece_taker(2, 0, own, 0), taker);
    EXPECT_EQ(tactics->get_playmaker(0, own, 0), taker);
    for (int k = 0; k < 11; ++k) EXPECT_EQ(tactics->get_shootout_taker(k, own, 0), k < 6 ? 10 - k : -1) << k;
    TACTICS_SLOT* slot = humans.get_current_tactics_slot(me);
    EXPECT_EQ(slot->view_mode, 3);
    EXPECT_EQ(slot->previous_view_mode, 2);
    EXPECT_EQ(slot->view_point[0], 2);
    EXPECT_EQ(slot->view_point[1], 3);
    EXPECT_EQ(slot->view_toggle, 1);
    // A new state reads the view values back.
    auto again = state_of(own);
    EXPECT_EQ(again->working.tab, 3);
    EXPECT_EQ(again->working.zone, static_cast<int32_t>(pack_region(2, 3)));
    // The playmakers are the sheet's fifth set-piece kind and are written
    // after the takers: where the two differ, the playmakers stay.
    qx3_staff* fifth = again->get_slot_player(4, 0);
    qx3_staff* maker = again->get_slot_player(5, 0);
    ASSERT_TRUE(fifth && maker && fifth != maker);
    again->working.set_piece_takers[4][0] = fifth;
    again->working.set_piece_takers[4][1] = nullptr;
    again->working.playmakers[0] = maker;
    again->working.playmakers[1] = fifth;
    EXPECT_EQ(again->commit(), 1);
    EXPECT_EQ(tactics->get_playmaker(0, own, 0), maker);
    EXPECT_EQ(tactics->get_playmaker(1, own, 0), fifth);
}

// Records what commit writes into the sheet, in its order, and what had
// already been written elsewhere when the sheet's first value came.
class RecordingSheetWriter : public TACTICS_SHEET_WRITER {
public:
    std::vector<std::string> calls;
    const FORMATION* formation_in_use = nullptr;
    const FORMATION* working = nullptr;
    const TACTICS_SLOT* slot = nullptr;
    int tab = -1;
    bool formation_written_first = false, slot_written_first = false;

    void first_call() {
        if (!calls.empty()) return;
        formation_written_first = formation_in_use && working &&
                                  std::memcmp(formation_in_use->positions, working->positions,
                                              sizeof working->positions) == 0 &&
                                  formation_in_use->get_player_instructions(3) == working->get_player_instructions(3);
        slot_written_first = slot && slot->view_mode == tab;
    }
    void set_captain(const qx3_staff* staff, qx3_club*, int kind) override {
        first_call();
        calls.push_back("captain " + std::to_string(staff ? staff->id : -1) + " k" + std::to_string(kind));
    }
    void set_set_piece_taker(int kind, int choice, const qx3_staff* staff, qx3_club*, int) override {
        first_call();
        calls.push_back("taker " + std::to_string(kind) + "." + std::to_string(choice) + " " +
                        std::to_string(staff ? staff->id : -1));
    }
    void set_shootout_taker(int position, int slot_value, qx3_club*, int) override {
        first_call();
        calls.push_back("shootout " + std::to_string(position) + " " + std::to_string(slot_value));
    }
    void set_playmaker(int choice, const qx3_staff* staff, qx3_club*, int) override {
        first_call();
        calls.push_back("playmaker " + std::to_string(choice) + " " + std::to_string(staff ? staff->id : -1));
    }
};

// Commit's order: the formation and the slot's view values first, then the
// captain, the ten takers by kind and choice, all eleven shoot-out places
// (empty ones included) and the two playmakers. Without a captain the
// captain's call is left out; a view-only state writes nothing.
TEST_F(TacticsTest, CommitWritesTheSheetInItsOrderAfterTheFormationAndTheSlot) {
    for (bool with_captain : {true, false}) {
        SCOPED_TRACE(with_captain ? "with a captain" : "without a captain");
        auto s = state_of(own);
        RecordingSheetWriter writer;
        s->sheet_writer = &writer;
        writer.formation_in_use = s->formation_in_use;
        writer.working = &s->working.formation;
        writer.slot = humans.get_current_tactics_slot(me);
        qx3_staff* captain = s->get_slot_player(6, 0);
        qx3_staff* taker = s->get_slot_player(9, 0);
        qx3_staff* maker = s->get_slot_player(5, 0);
        ASSERT_TRUE(captain && taker && maker);
        s->set_player_instruction(3, 0x8, 0);
        for (auto& kind : s->working.set_piece_takers) kind[0] = kind[1] = nullptr;
        s->working.set_piece_takers[1][1] = taker;
        s->working.playmakers[0] = nullptr;
        s->working.playmakers[1] = maker;
        for (int k = 0; k < 11; ++k) s->working.shootout_order[k] = static_cast<int8_t>(k < 5 ? k + 2 : -1);
        s->working.captain = with_captain ? captain->id : -1;
        s->working.tab = writer.tab = with_captain ? 3 : 2;
        ASSERT_EQ(s->commit(), 1);
        std::vector<std::string> expected;
        if (with_captain) expected.push_back("captain " + std::to_string(captain->id) + " k0");
        for (int kind = 0; kind < 5; ++kind)
            for (int choice = 0; choice < 2; ++choice)
                expected.push_back("taker " + std::to_string(kind) + "." + std::to_string(choice) + " " +
                                   std::to_string(kind == 1 && choice == 1 ? taker->id : -1));
        for (int k = 0; k < 11; ++k)
            expected.push_back("shootout " + std::to_string(k) + " " + std::to_string(k < 5 ? k + 2 : -1));
        expected.push_back("playmaker 0 -1");
        expected.push_back("playmaker 1 " + std::to_string(maker->id));
        EXPECT_EQ(writer.calls, expected);
        EXPECT_TRUE(writer.formation_written_first) << "the formation in use is written before the sheet";
        EXPECT_TRUE(writer.slot_written_first) << "the slot's view values are written before the sheet";
    }
    auto v = state_of(other);
    RecordingSheetWriter writer;
    v->sheet_writer = &writer;
    EXPECT_EQ(v->commit(), 0);
    EXPECT_TRUE(writer.calls.empty());
}

TEST_F(TacticsTest, AStoredMatchThatCannotBeReadLeavesAViewOnlyStateAndAnOrdinaryScreen) {
    testing::internal::CaptureStderr();
    TACTICS_SCREEN_STATE s(own, nullptr, 0, 0, 7, 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.view_only, 1);
    EXPECT_EQ(s.undo_available, 0);
    EXPECT_EQ(s.clipboard_kind, 0);
    EXPECT_EQ(s.fixture_known, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(open_tactics_screen(own, 0, nullptr, 0, 7, 0), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(manager->is_main_screen(), 0);
    EXPECT_EQ(manager->has_end_of_cycle_callback(), 0);
    // A null side, or live together with penalty takers, opens nothing.
    testing::internal::CaptureStderr();
    EXPECT_EQ(open_tactics_screen(nullptr, 0, nullptr, 1, -1, 0), 0);
    EXPECT_EQ(open_tactics_screen(own, 0, nullptr, 1, -1, 1), 0);
    testing::internal::GetCapturedStderr();
}

// ---- Instruction cycles ----

TEST_F(TacticsTest, EachViewCyclesToItsNextValueAndBackToTheFirst) {
    struct CASE {
        int view;
        uint32_t first, second;
        const char* shown;
        bool first_of_cycle;
        int next;
    } cases[] = {
        {7, 0x10, 0, "Long<%s - COMMENT - passing instruction>", false, 0},
        {7, 0x1, 0, "Team<%s - COMMENT - passing instruction>", true, 1},
        {8, 0x1000, 0, "Hard<%s - COMMENT - tackling>", false, 9},
        {9, 0x4000, 0, "No<%s - COMMENT - pressing>", false, 15},
        {10, 0x20, 0, "R/L/C<%s - COMMENT - pass to>", true, 6},
        {11, 0x20000, 0, "Forward<%s - COMMENT - push forward for attacking set pieces>", false, 16},
        {11, 0x10000, 0, "Normal<%s - COMMENT - normal position for attacking set pieces>", true, 30},
        {12, 0x80000000u, 0, "Forward<%s - COMMENT - push forward for defensive set pieces>", false, 18},
        {13, 0x200000, 0, "Yes", false, 20},
        {17, 0x10000000, 0, "No", true, 29},
        {18, 0, 0x2, "No", true, 32},
        {18, 0, 0x1, "Yes", false, 33},
        {19, 0, 0x4, "Yes", false, 35},
    };
    for (const CASE& c : cases) {
        const TACTICS_INSTRUCTION_CELL cell = get_instruction_cell(c.view, c.first, c.second);
        EXPECT_STREQ(cell.text, c.shown) << c.view;
        EXPECT_EQ(cell.first, c.first_of_cycle) << c.view << " " << c.shown;
        EXPECT_EQ(cell.next_index, c.next) << c.view << " " << c.shown;
    }
    // The index and the value agree both ways.
    EXPECT_EQ(get_instruction_index(0x10, 0), 4);
    EXPECT_EQ(get_instruction_index(0, 0x8), 35);
    EXPECT_EQ(get_instruction_index(0x18, 0), 255);
    EXPECT_EQ(get_instruction_index(1, 1), 255);
    EXPECT_EQ(get_instruction_value(35), uint64_t(8) << 32);
    EXPECT_EQ(get_instruction_value(48), 0u);
    EXPECT_EQ(next_marking_type(18), 4);
    EXPECT_EQ(next_marking_type(4 | 16), 1);
    EXPECT_EQ(next_marking_type(1), 2);
}

// ---- The screen ----

class TacticsScreenTest : public TacticsTest {
protected:
    void SetUp() override {
        TacticsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The rows' colours are compared, so the display is open and the
        // palette is the game's.
        open_test_display();
        set_surface_pixel_format(pixel_format_565());
        init_standard_colours();
    }
    DISPLAY& shown() { return *manager->current_display(); }
    DISPLAY& draw() { return build(0); }
    int16_t with_text(const std::string& text) {
        DISPLAY& d = shown();
        for (int16_t i = 0; i < d.item_count; ++i)
            if (std::string(d.items[i].given_text()) == text) return i;
        return -1;
    }
    int16_t with_command(int32_t command, ITEM_DATA data = -1) {
        DISPLAY& d = shown();
        for (int16_t i = 0; i < d.item_count; ++i)
            if (d.items[i].command_id == command && (data == -1 || d.items[i].data == data)) return i;
        return -1;
    }
    TACTICS_SCREEN_STATE* state() { return manager->get_pointer_parameter<TACTICS_SCREEN_STATE>(0); }
    // What the loop does with a screen that answered "close": the screen on
    // top leaves the history, its parameters freed, and the one below (if
    // any) is current again and drawn.
    void close_top() {
        MANAGER_VIEW& v = manager->current_view();
        SCREEN* top = v.tail;
        ASSERT_TRUE(top);
        v.current = top->previous;
        v.tail = top->previous;
        if (v.tail) v.tail->next = nullptr;
        else v.head = nullptr;
        --v.history_length;
        if (top->main_screen) --v.main_screen_count;
        for (SCREEN_SLOT& slot : top->parameters) {
            if (slot.release) slot.release(reinterpret_cast<void*>(slot.value));
            else if (slot.owned) std::free(reinterpret_cast<void*>(slot.value));
        }
        delete top;
        if (v.current) draw();
    }
};

TEST_F(TacticsScreenTest, AViewOnlyScreenOffersOnlyTeamInstructionsAndBackAndNext) {
    ASSERT_EQ(open_tactics_screen(other, 0, nullptr, 0, -1, 0), 1);
    draw();
    EXPECT_GE(with_text("Team Instructions"), 0);
    for (const char* absent : {"Tactics", "View", "Last Match", "Edit", "Ok", "Cancel"})
        EXPECT_LT(with_text(absent), 0) << absent;
    EXPECT_LT(with_command(TACTICS_CMD_TAB, 2), 0) << "With Ball greyed out";
    EXPECT_LT(with_command(TACTICS_CMD_ROW), 0);
    DISPLAY& d = shown();
    for (int16_t i = 0; i < d.item_count; ++i) EXPECT_FALSE(d.items[i].flags & GUIO_DRAGGABLE) << d.items[i].given_text();
    EXPECT_EQ(manager->get_parameter(tactics_param::VIEW), 2);
    // Leaving it frees the state; drawing again makes a new one.
    leave_tactics_screen();
    EXPECT_EQ(state(), nullptr);
    draw();
    EXPECT_NE(state(), nullptr);
}

// His team is picked on his club screen's Squad view: opening the tactics
// screen, editable or not, writes nothing into a sheet.
TEST_F(TacticsScreenTest, AnEmptySheetOpensEmptyForHisSideAndAnother) {
    tactics->clear_selection(own, 0);
    tactics->clear_selection(other, 0);
    ASSERT_EQ(open_tactics_screen(other, 0, nullptr, 0, -1, 0), 1);
    ASSERT_EQ(open_tactics_screen(own, 0, nullptr, 1, -1, 0), 1);
    for (int slot = 0; slot < 11; ++slot) {
        EXPECT_EQ(tactics->get_selected_player(slot, other, 0), nullptr) << slot;
        EXPECT_EQ(tactics->get_selected_player(slot, own, 0), nullptr) << slot;
        EXPECT_EQ(state()->get_slot_player(slot, 0), nullptr) << slot;
    }
}

TEST_F(TacticsScreenTest, TheEditableScreenIsAMainScreenWithItsMenusAndGreyedSubstituteRows) {
    ASSERT_EQ(open_tactics_screen(own, 0, nullptr, 1, -1, 0), 1);
    EXPECT_EQ(manager->is_main_screen(), 1);
    EXPECT_EQ(manager->has_end_of_cycle_callback(), 1);
    TACTICS_SCREEN_STATE* s = state();
    ASSERT_TRUE(s);
    // A fixture that allows three substitutes.
    s->fixture_known = 1;
    s->fixture.bits = 3;
    draw();
    for (const char* present : {"Tactics", "View", "Last Match", "Edit", "Ok", "Cancel"})
        EXPECT_GE(with_text(present), 0) << present;
    // Before a match: Goals, Form and Average Rating, no Match Rating or Marker.
    EXPECT_GE(with_command(TACTICS_CMD_VIEW, 3), 0);
    EXPECT_GE(with_command(TACTICS_CMD_VIEW, 5), 0);
    EXPECT_LT(with_command(TACTICS_CMD_VIEW, 6), 0);
    EXPECT_LT(with_command(TACTICS_CMD_VIEW, 21), 0);
    // The starters' labels are drag handles; of the substitutes' (on dark
    // blue) those beyond the allowance are greyed out.
    for (int r = 0; r < 20; ++r) EXPECT_EQ(with_command(TACTICS_CMD_LABEL, r) >= 0, r < 11) << r;
    // The labels are the list's first column; the substitutes' are those on
    // dark blue.
    const int16_t first_label = with_command(TACTICS_CMD_LABEL, 0);
    ASSERT_GE(first_label, 0);
    const int16_t list = shown().items[first_label].area;
    std::vector<uint16_t> bench;
    for (int16_t i = 0; i < shown().item_count; ++i)
        if (shown().items[i].area == list && shown().items[i].back_colour_1 == pack_colour(0, 0, 64) &&
            shown().items[i].column == 0)
            bench.push_back(shown().items[i].text_colour);
    ASSERT_EQ(bench.size(), 9u);
    for (size_t k = 0; k < bench.size(); ++k) EXPECT_EQ(bench[k], k < 3 ? colour_light_grey : colour_grey) << k + 11;
    // A captain who is not among the twenty: "capt" on row 0, silver.
    s->working.captain = -1;
    draw();
    const int16_t capt = with_text("capt");
    ASSERT_GE(capt, 0);
    EXPECT_EQ(shown().items[capt].text_colour, colour_silver);
}

TEST_F(TacticsScreenTest, CancelAsksAfterAnEditAndOkCommits) {
    ASSERT_EQ(open_tactics_screen(own, 0, nullptr, 1, -1, 0), 1);
    draw();
    // Nothing changed: Cancel closes at once.
    EXPECT_EQ(answer(0, with_command(TACTICS_CMD_CANCEL)), ANSWER_CLOSE_MAIN);
    EXPECT_EQ(state(), nullptr);
    close_top();
    ASSERT_EQ(open_tactics_screen(own, 0, nullptr, 1, -1, 0), 1);
    draw();
    state()->set_player_instruction(0, 0, 0x1);
    EXPECT_EQ(answer(0, with_command(TACTICS_CMD_CANCEL)), ANSWER_REDRAW);
    EXPECT_STREQ(last_message_text, "Changes have been made to the current tactics. Cancel all changes ?");
    // The manager says Yes on the question: the tactics screen closes
    // without committing.
    const uint32_t before = humans.get_current_tactics(me)->player_instructions[0][1];
    manager->current_slot = 0;
    SCREEN* question = manager->current_screen();
    ASSERT_NE(question->answer, handle_tactics_screen);
    message_screen_state = MSG_STATE_TACTICS_CANCEL;
    message_screen_answer = MESSAGE_YES;
    manager->current_view().current = question->previous;
    manager->reentered = 1;
    EXPECT_EQ(answer(0, -1), ANSWER_CLOSE_MAIN);
    manager->reentered = 0;
    EXPECT_EQ(state(), nullptr);
    EXPECT_EQ(humans.get_current_tactics(me)->player_instructions[0][1], before);
    // Ok commits.
    manager->current_view().current = question;
    manager->clear_history();
    ASSERT_EQ(open_tactics_screen(own, 0, nullptr, 1, -1, 0), 1);
    draw();
    state()->set_player_instruction(0, 0, 0x1);
    EXPECT_EQ(answer(0, with_command(TACTICS_CMD_OK)), ANSWER_CLOSE_MAIN);
    EXPECT_EQ(humans.get_current_tactics(me)->player_instructions[0][1] & 0x3, 0x1u);
}

TEST_F(TacticsScreenTest, TheEndOfTheTurnCommitsAnEditableScreenLeftInTheHistory) {
    ASSERT_EQ(open_tactics_screen(own, 0, nullptr, 1, -1, 0), 1);
    state()->set_team_instruction(TI_MENTALITY_ATTACKING);
    close_tactics_screen();
    EXPECT_EQ(state(), nullptr);
    EXPECT_TRUE(humans.get_current_tactics(me)->team_instructions & TI_MENTALITY_ATTACKING);
}

TEST_F(TacticsScreenTest, TeamInstructionsOkCopiesBackWithoutUndoAndCancelDropsTheCopy) {
    ASSERT_EQ(open_tactics_screen(own, 0, nullptr, 1, -1, 0), 1);
    draw();
    TACTICS_SCREEN_STATE* s = state();
    s->set_player_instruction(1, 0x4, 0);
    ASSERT_EQ(s->undo_available, 1);
    for (const bool ok : {false, true}) {
        manager->current_slot = 0;
        EXPECT_EQ(answer(0, with_command(TACTICS_CMD_TEAM_INSTRUCTIONS)), ANSWER_REDRAW);
        ASSERT_EQ(manager->current_screen()->answer, team_instructions_action);
        draw();
        const int16_t hard = with_command(3, TI_TACKLING_HARD);
        ASSERT_GE(hard, 0);
        EXPECT_EQ(answer(0, hard), ANSWER_REBUILD);
        draw();
        EXPECT_EQ(answer(0, with_command(ok ? 2 : 1)), ANSWER_CLOSE_MAIN);
        EXPECT_EQ(manager->get_parameter(0), 0) << "the copy is freed";
        close_top();
        EXPECT_EQ(state(), s);
        EXPECT_EQ((s->working.formation.team_instructions & TI_TACKLING_HARD) != 0, ok);
        EXPECT_EQ(s->undo_available, ok ? 0 : 1);
    }
}

TEST_F(TacticsScreenTest, PlayerInstructionsCancelRestoresTheBackupAndOkKeepsWithoutUndo) {
    ASSERT_EQ(open_tactics_screen(own, 0, nullptr, 1, -1, 0), 1);
    draw();
    TACTICS_SCREEN_STATE* s = state();
    const uint64_t words = s->working.formation.get_player_instructions(4);
    for (const bool ok : {false, true}) {
        manager->current_slot = 0;
        EXPECT_EQ(answer(0, with_command(TACTICS_CMD_ROW, 4)), ANSWER_REDRAW);
        ASSERT_EQ(manager->current_screen()->answer, player_instructions_action);
        draw();
        const int16_t long_passing = with_command(4, 0x10);
        ASSERT_GE(long_passing, 0);
        EXPECT_EQ(answer(0, long_passing), ANSWER_REBUILD);
        draw();
        EXPECT_EQ(answer(0, with_command(5, 1)), ANSWER_REBUILD);  // no marking
        EXPECT_EQ(s->undo_available, 1);
        draw();
        EXPECT_EQ(answer(0, with_command(ok ? 3 : 2)), ANSWER_CLOSE_MAIN);
        close_top();
        if (ok) {
            EXPECT_EQ(s->working.formation.get_player_instructions(4) & 0x1F, 0x10u);
            EXPECT_EQ(s->working.formation.get_marking_type(4) & 7, 1);
        } else {
            EXPECT_EQ(s->working.formation.get_player_instructions(4), words);
            EXPECT_EQ(s->working.formation.get_marking_type(4), DEFAULT_MARKING_TYPE);
        }
        EXPECT_EQ(s->undo_available, 0);
        EXPECT_EQ(s->working.changed, ok ? 1 : 0);
    }
}

// ---- The lock of a formation file ----

TEST_F(TacticsTest, ALockedFormationKeepsATokenOfThePasswordNeverThePassword) {
    TempFolder folder;
    std::snprintf(humans.get_password(me), HUMAN_MANAGER::PASSWORD_SIZE, "%s", "secret word");
    auto s = state_of(own);
    const std::string path = folder.path() + "/locked.tct";
    EXPECT_EQ(s->save_formation_file(path.c_str(), me), 1);
    EXPECT_STREQ(s->working.formation.password, "") << "the working formation keeps its own";
    char stored[51], creator[201];
    ASSERT_EQ(read_formation_file_header(path.c_str(), stored, creator, 0), 1);
    EXPECT_EQ(std::string(stored).find("secret"), std::string::npos);
    EXPECT_EQ(std::string(stored).rfind("$qx1$", 0), 0u);
    std::ifstream bytes(path, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(bytes)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("secret"), std::string::npos);
    uint8_t inverted[50] = {};
    encode_formation_password("secret word", inverted);
    EXPECT_EQ(all.find(std::string(reinterpret_cast<const char*>(inverted), 11)), std::string::npos);
    // The manager's test passes, another password does not; two tokens of
    // one password differ by their salt.
    EXPECT_EQ(get_formation_file_status(path.c_str()), 9);
    EXPECT_TRUE(formation_lock_matches(stored, "secret word"));
    EXPECT_FALSE(formation_lock_matches(stored, "secret"));
    char t1[51], t2[51];
    make_formation_lock_token_with_salt("secret word", 1, t1);
    make_formation_lock_token_with_salt("secret word", 2, t2);
    EXPECT_STRNE(t1, t2);
    std::snprintf(humans.get_password(me), HUMAN_MANAGER::PASSWORD_SIZE, "%s", "other");
    EXPECT_EQ(get_formation_file_status(path.c_str()), 5);
    // A file of the older form, holding the password itself, tests as before.
    FORMATION old;
    old.init_default();
    std::snprintf(old.password, sizeof old.password, "%s", "other");
    const std::string old_path = folder.path() + "/old.tct";
    ASSERT_EQ(old.save_to_disk(old_path.c_str(), 1, 0), 1);
    EXPECT_EQ(get_formation_file_status(old_path.c_str()), 9);
    std::snprintf(humans.get_password(me), HUMAN_MANAGER::PASSWORD_SIZE, "%s", "secret word");
    EXPECT_EQ(get_formation_file_status(old_path.c_str()), 5);
    // The recent files name the saved file first.
    EXPECT_STREQ(humans.get_recent_file(1, 0, me), path.c_str());
}

}  // namespace

namespace {

// ---- The live match ----

class TacticsLiveTest : public TacticsTest {
protected:
    std::unique_ptr<MATCH_DAY> md;
    MATCH_DAY_ENTRY* e = nullptr;
    QX3_MATCH_ENGINE* engine = nullptr;

    void SetUp() override {
        TacticsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        qx3_club_comp* division = const_cast<qx3_club_comp*>(by_division.begin()->first);
        FIXTURE f = league_fixture(division, own, other);
        f.bits = static_cast<uint16_t>(5 | (3 << 4));  // five named, three to use
        ASSERT_EQ(fix_man->insert_fixture(f), 1);
        md = std::make_unique<MATCH_DAY>(&day, 1);
        match_day = md.get();
        e = entry_with(*md, own);
        ASSERT_TRUE(e);
        ASSERT_TRUE(md->make_view_record(*e));
        bool table[16] = {};
        md->note_match_viewer(*e, me, 0, table);
        e->human_involved = e->handed_over = 1;
        get_menubar_record(me)->shown_match = e;
        get_menubar_record(me)->own_club = own;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(md->start_viewed_match(e));
        testing::internal::GetCapturedStderr();
        engine = e->engine.get();
        ASSERT_TRUE(engine);
        engine->clock = 600;
        engine->period_end = 990;
    }
    void TearDown() override {
        match_day = nullptr;
        md.reset();
        TacticsTest::TearDown();
    }
    std::unique_ptr<TACTICS_SCREEN_STATE> live_state(int live = 1) {
        return std::make_unique<TACTICS_SCREEN_STATE>(own, engine, 0, live, -1, 0);
    }
    // Index of the n-th match player of the side with the code.
    int with_code(const TACTICS_SCREEN_STATE& s, uint8_t code, int n = 0) {
        for (int i = 0; i < 20; ++i)
            if (static_cast<uint8_t>(s.working.match_players[i].slot) == code && n-- == 0) return i;
        return -1;
    }
    int starter(const TACTICS_SCREEN_STATE& s, int n) {
        for (int i = 0; i < 20; ++i) {
            const uint8_t c = static_cast<uint8_t>(s.working.match_players[i].slot);
            if (c <= 10 && c != 0 && n-- == 0) return i;  // outfield players
        }
        return -1;
    }
    bool raised(int id) const { return engine->event_raised[0][id - EVENT_ID_BASE] != 0; }
};

TEST_F(TacticsLiveTest, TheMinuteIsCappedAtTheEndOfThePeriod) {
    auto s = live_state();
    EXPECT_EQ(s->view_only, 0);
    EXPECT_EQ(s->side, 0);
    EXPECT_EQ(s->opponent, other);
    EXPECT_EQ(s->formation_in_use, engine->formation[0]);
    struct CASE {
        int16_t clock, period_end;
        int minute;
    } cases[] = {{540, 495, 45}, {1040, 990, 90}, {600, 990, 54}, {1200, 1155, 105}, {1400, 1320, 120}, {700, 800, 63}};
    for (const CASE& c : cases) {
        engine->clock = c.clock;
        engine->period_end = c.period_end;
        EXPECT_EQ(s->match_minute(), c.minute) << c.clock << "/" << c.period_end;
    }
    engine->clock = 540;
    engine->period_end = 495;
    const int on = with_code(*s, SLOT_CODE_BENCH), off = starter(*s, 0);
    ASSERT_GE(on, 0);
    ASSERT_GE(off, 0);
    EXPECT_EQ(s->swap_slots(on, off, 0), 1);
    EXPECT_EQ(s->working.match_players[on].minute_on, 45);
    EXPECT_EQ(s->working.match_players[off].minute_off, 45);
    // The status texts show minute + 1.
    char text[40];
    uint16_t colour = 0;
    s->get_slot_status_text(off, text, sizeof text, &colour, 0);
    char expected[40];
    lang_sprintf(expected, "sub <%d - minute>", 46);
    EXPECT_STREQ(text, expected);
    s->working.match_players[off].minute_injured = 11;
    s->working.match_players[off].minute_sent_off = 30;
    s->get_slot_status_text(off, text, sizeof text, &colour, 0);
    lang_sprintf(expected, "inj <%d - minute>", 12);
    EXPECT_STREQ(text, expected);
}

TEST_F(TacticsLiveTest, TakingOffAPlayerBroughtOnInTheVisitKeepsOneSubstitution) {
    auto s = live_state();
    const int first = with_code(*s, SLOT_CODE_BENCH, 0), second = with_code(*s, SLOT_CODE_BENCH, 1);
    const int off = starter(*s, 2);
    ASSERT_GE(second, 0);
    ASSERT_GE(off, 0);
    const int8_t place = s->working.match_players[off].slot;
    EXPECT_EQ(s->swap_slots(first, off, 0), 1);
    EXPECT_EQ(s->working.match_players[first].slot, place);
    EXPECT_EQ(s->swap_slots(second, first, 0), 1);
    EXPECT_EQ(s->working.substitution_count, 1);
    EXPECT_EQ(s->working.substitutions_on[0], second);
    EXPECT_EQ(s->working.substitutions_off[0], off);
    EXPECT_EQ(s->working.match_players[second].slot, place);
    EXPECT_EQ(static_cast<uint8_t>(s->working.match_players[first].slot), SLOT_CODE_BENCH) << "back on the bench";
    EXPECT_EQ(static_cast<uint8_t>(s->working.match_players[off].slot), SLOT_CODE_SUBSTITUTED);
    // A player sent off cannot be dragged onto the bench; two starters swap
    // their formation slots.
    const int red = starter(*s, 4);
    s->working.match_players[red].slot = static_cast<int8_t>(SLOT_CODE_SENT_OFF);
    EXPECT_EQ(s->swap_slots(red, with_code(*s, SLOT_CODE_BENCH), 0), 0);
    const int a = starter(*s, 5), b = starter(*s, 6);
    const uint16_t pa = s->working.formation.positions[s->working.match_players[a].slot];
    const uint16_t pb = s->working.formation.positions[s->working.match_players[b].slot];
    EXPECT_EQ(s->swap_slots(a, b, 0), 1);
    EXPECT_EQ(s->working.formation.positions[s->working.match_players[a].slot], pb);
    EXPECT_EQ(s->working.formation.positions[s->working.match_players[b].slot], pa);
}

TEST_F(TacticsLiveTest, CommitCarriesTheSubstitutionsIntoTheEngineWithTheirEvents) {
    struct CASE {
        int count;
        bool injured;
        int group_event;
        int each_event;
    } cases[] = {{1, false, 8026, 8027}, {2, true, 8028, 8407}, {3, false, 8025, 8027}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.count);
        // Each case on a fresh engine state: the side's players as set up.
        engine->clock = 600;
        auto s = live_state();
        std::memset(engine->event_raised, 0, sizeof engine->event_raised);
        const int8_t left = engine->match_man[0]->substitutions_left;
        std::vector<std::pair<int, int>> subs;
        for (int k = 0; k < c.count; ++k) {
            const int on = with_code(*s, SLOT_CODE_BENCH), off = starter(*s, 0);
            ASSERT_GE(on, 0);
            if (c.injured) {
                s->working.match_players[off].minute_injured = 40;
                engine->get_player(0, off)->minute_injured = 40;
            }
            subs.push_back({on, off});
            ASSERT_EQ(s->swap_slots(on, off, 0), 1);
        }
        s->working.captain = s->working.match_players[with_code(*s, 0)].staff->id;
        EXPECT_EQ(s->commit(), 1);
        for (int id : {8025, 8026, 8028}) EXPECT_EQ(raised(id), id == c.group_event) << id;
        EXPECT_TRUE(raised(c.each_event));
        for (auto [on, off] : subs) {
            EXPECT_LE(static_cast<uint8_t>(engine->get_player(0, on)->slot), 10);
            EXPECT_EQ(engine->get_player(0, on)->minute_on, 54);
            EXPECT_EQ(static_cast<uint8_t>(engine->get_player(0, off)->slot), SLOT_CODE_SUBSTITUTED);
            EXPECT_EQ(engine->get_player(0, off)->minute_off, 54);
        }
        EXPECT_EQ(engine->match_man[0]->substitutions_left, left - c.count);
        EXPECT_NE(engine->goalkeeper[0], nullptr);
        // Put the engine's side back for the next case.
        for (auto [on, off] : subs) {
            MATCH_PLAYER* p_on = engine->get_player(0, on);
            MATCH_PLAYER* p_off = engine->get_player(0, off);
            const int8_t place = p_on->slot;
            engine->remove_player_from_pitch(p_on, 255);
            engine->add_player_to_pitch(p_off);
            p_off->slot = place;
            p_on->slot = -1;
            p_off->substituted = p_on->substituted = 0;
            engine->get_player(0, off)->minute_off = engine->get_player(0, on)->minute_on = -1;
            engine->get_player(0, off)->minute_injured = -1;
        }
        engine->match_man[0]->substitutions_left = left;
    }
}

TEST_F(TacticsLiveTest, TheLeavingSummaryNamesSubstitutionsCaptainAndTakersOffThePitch) {
    auto s = live_state();
    COMP_TEXT text;
    // Nothing to say: no question.
    s->working.captain = s->working.match_players[with_code(*s, 0)].staff->id;
    EXPECT_EQ(s->build_leaving_summary(text), 0);
    const int on = with_code(*s, SLOT_CODE_BENCH), off = starter(*s, 1);
    const int unused = with_code(*s, SLOT_CODE_BENCH, 1);
    s->working.set_piece_takers[0][0] = s->working.match_players[off].staff;
    s->working.set_piece_takers[1][0] = s->working.match_players[unused].staff;
    ASSERT_EQ(s->swap_slots(on, off, 0), 1);
    ASSERT_EQ(s->build_leaving_summary(text), 1);
    const std::string t = text.text;
    EXPECT_NE(t.find("has been brought on to replace"), std::string::npos) << t;
    char name[TACTICS_NAME_SIZE] = {};
    database.get_staff_name(s->working.match_players[off].staff, name, sizeof name, 1);
    ASSERT_NE(name[0], 0) << "the substituted taker has a name";
    EXPECT_NE(t.find(name), std::string::npos) << "the summary names him: " << t;
    EXPECT_NE(t.find(std::string(name) + " has been specified as a set piece taker, but is no longer on the pitch."),
              std::string::npos)
        << t;
    database.get_staff_name(s->working.match_players[unused].staff, name, sizeof name, 1);
    ASSERT_NE(name[0], 0);
    EXPECT_EQ(t.find(std::string(name) + " has been specified"), std::string::npos) << "an unused substitute";
    EXPECT_EQ(t.rfind("Return to the match ?"), t.size() - std::strlen("Return to the match ?"));
    // Four substitutions: the number as a capitalised word; a captain off
    // the pitch is named.
    for (int k = 0; k < 3; ++k) ASSERT_EQ(s->swap_slots(with_code(*s, SLOT_CODE_BENCH), starter(*s, 2), 0), 1);
    s->working.captain = -1;
    ASSERT_EQ(s->build_leaving_summary(text), 1);
    char four[60];
    get_number_word(4, four, sizeof four, 0);
    char sentence[100];
    lang_sprintf(sentence, "You have made <%s - number> substitutions.", four);
    EXPECT_NE(std::string(text.text).find(sentence), std::string::npos) << text.text;
    EXPECT_NE(std::string(text.text).find("You have not selected a captain."), std::string::npos);
    // Without the live-match flag it never asks.
    auto quiet = live_state(0);
    ASSERT_EQ(quiet->swap_slots(with_code(*quiet, SLOT_CODE_BENCH), starter(*quiet, 1), 0), 1);
    EXPECT_EQ(quiet->build_leaving_summary(text), 0);
}

}  // namespace

namespace {

// ---- The pitch ----

// The playing area of the tactics screen's upright pitch at scale 4.
constexpr int PX0 = 458, PY0 = 153, PX1 = 772, PY1 = 537;

TEST_F(TacticsTest, TheNearestPositionAndTheCellOfLargestOverlap) {
    FORMATION f;
    f.init_default();
    const int W = PX1 - PX0, H = PY1 - PY0;
    struct CASE {
        int x, y;
        uint16_t expected;
    } cases[] = {
        {PX0 + W / 2, PY1 - 10, POS_GK},
        {PX0 + 5 * W / 10, PY1 - 3 * H / 6, POS_M | POS_C},
        {PX0 + 5 * W / 10 + 3, PY1 - 5 * H / 6 - 2, POS_F | POS_C},
        {PX0 + 7 * W / 8, PY1 - (H / 6 + 20), POS_D | POS_R},
        {PX0 + W / 8 - 4, PY1 - 4 * H / 6 + 4, POS_AM | POS_L},
        {3000, 3000, 0},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(find_nearest_position(f, static_cast<const MATCH_PLAYER*>(nullptr), c.x, c.y, PX0, PY0, PX1, PY1),
                  c.expected)
            << c.x << "," << c.y;
    // Cell (5, 10): x 516-527, y 420-431.
    struct CELL {
        int x0, y0, x1, y1;
        int64_t expected;
    } cells[] = {
        {516, 420, 527, 431, pack_spot(5, 10)},
        {520, 425, 532, 433, pack_spot(5, 10)},
        {524, 428, 530, 434, pack_spot(5, 9)},  // 3x3 with (5,10) first, (5,9) larger
        {0, 0, 10, 10, -1},
    };
    for (const CELL& c : cells)
        EXPECT_EQ(find_largest_overlap_cell(c.x0, c.y0, c.x1, c.y1, PX0, PY0, PX1, PY1), c.expected)
            << c.x0 << "," << c.y0;
}

class TacticsPitchTest : public TacticsTest {
protected:
    std::vector<const GUIO*> items_of(int32_t command) {
        std::vector<const GUIO*> out;
        DISPLAY& d = *manager->current_display();
        for (int16_t i = 0; i < d.item_count; ++i)
            if (d.items[i].command_id == command) out.push_back(&d.items[i]);
        return out;
    }
    TACTICS_SCREEN_STATE* state() { return manager->get_pointer_parameter<TACTICS_SCREEN_STATE>(0); }
};

TEST_F(TacticsPitchTest, MarkersStandAtTheirPositionsWithTheLaneRuleAndSharedSlotsShowOnce) {
    ASSERT_EQ(open_tactics_screen(own, 0, nullptr, 1, -1, 0), 1);
    TACTICS_SCREEN_STATE* s = state();
    FORMATION& f = s->working.formation;
    f.init_default();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        build(0);
        const int W = PX1 - PX0, H = PY1 - PY0;
        bool has_centre[7] = {};
        for (int k = 0; k < 11; ++k)
            for (int r = 0; r < 7; ++r)
                if ((f.positions[k] & (1 << r)) && (f.positions[k] & POS_C)) has_centre[r] = true;
        for (const GUIO* g : items_of(TACTICS_CMD_MARKER)) {
            const int slot = static_cast<int>(g->data);
            const uint16_t p = f.positions[slot];
            int role = 0;
            while (role < 7 && !(p & (1 << role))) ++role;
            int x = 0, y = 0;
            if (role == 0) {
                x = PX0 + W / 2;
                y = PY1 - 10;
            } else {
                const int heights[7] = {0, H / 12 + 15, H / 6 + 20, 2 * H / 6 + 10, 3 * H / 6, 4 * H / 6, 5 * H / 6};
                y = PY1 - heights[role];
                int lane = 0;
                while (lane < 5 && !(p & (128 << lane))) ++lane;
                const int even[5] = {W / 10, 3 * W / 10, 5 * W / 10, 7 * W / 10, 9 * W / 10};
                const int odd[5] = {W / 8, 3 * W / 8, 5 * W / 10, 5 * W / 8, 7 * W / 8};
                x = PX0 + (has_centre[role] ? even[lane] : odd[lane]);
            }
            EXPECT_EQ(g->x0, x - 13) << "slot " << slot;
            EXPECT_EQ(g->y0, y - 18) << "slot " << slot;
            EXPECT_EQ(g->x1, x + 13);
            EXPECT_EQ(g->y1, y + 8);
        }
        EXPECT_EQ(items_of(TACTICS_CMD_MARKER).size(), 11u);
        EXPECT_EQ(items_of(TACTICS_CMD_RUN_MARKER).size(), 11u);
        // The second pass: a defender moved to the centre spreads the lanes.
        f.set_slot_position(2, POS_D | POS_C, 0);
    }
    // Two slots on one base position: one marker.
    f.set_slot_position(3, f.positions[4], 0);
    build(0);
    int shown = 0;
    for (const GUIO* g : items_of(TACTICS_CMD_MARKER)) shown += g->data == 3 || g->data == 4;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(items_of(TACTICS_CMD_PITCH).size(), 1u);
}

TEST_F(TacticsPitchTest, AGreenKitGivesTheGoalkeeperAYellowMarker) {
    qx3_colour* green = nullptr;
    for (int32_t i = 0; i < database.colour_count && !green; ++i)
        if (get_colour_family(&database.colours[i]) == 5) green = &database.colours[i];
    if (!green) GTEST_SKIP() << "no green colour";
    qx3_colour* kept = own->background_colour_1;
    for (const bool with_green : {false, true}) {
        own->background_colour_1 = with_green ? green : kept;
        if (!with_green && kept && get_colour_family(kept) == 5) continue;
        manager->clear_history();
        ASSERT_EQ(open_tactics_screen(own, 0, nullptr, 1, -1, 0), 1);
        build(0);
        const int gk = state()->working.formation.find_slot_by_position(POS_GK);
        ASSERT_GE(gk, 0);
        for (const GUIO* g : items_of(TACTICS_CMD_MARKER))
            if (g->data == gk) {
                EXPECT_EQ(g->back_colour_1, with_green ? colour_yellow : pack_colour(0, 144, 0));
                EXPECT_EQ(g->text_colour, colour_black);
            }
    }
    own->background_colour_1 = kept;
}

TEST_F(TacticsPitchTest, DroppingAMarkerMovesItSwapsWithASlotThereOrSetsItsRun) {
    ASSERT_EQ(open_tactics_screen(own, 0, nullptr, 1, -1, 0), 1);
    TACTICS_SCREEN_STATE* s = state();
    FORMATION& f = s->working.formation;
    const int W = PX1 - PX0, H = PY1 - PY0;
    auto drop = [&](int32_t command, int slot, int x, int y) {
        build(0);
        DISPLAY& d = *manager->current_display();
        int16_t marker = -1, pitch = -1;
        for (int16_t i = 0; i < d.item_count; ++i) {
            if (d.items[i].command_id == command && d.items[i].data == slot) marker = i;
            if (d.items[i].command_id == TACTICS_CMD_PITCH) pitch = i;
        }
        ASSERT_GE(marker, 0);
        ASSERT_GE(pitch, 0);
        GUIO& g = d.items[marker];
        g.drop_target = pitch;
        g.drop_x0 = x - 13;
        g.drop_x1 = x + 13;
        g.drop_y0 = y - 18;
        g.drop_y1 = y + 8;
        EXPECT_EQ(answer(0, marker), ANSWER_REBUILD);
    };
    // An empty place: the centre of midfield.
    ASSERT_LT(f.find_slot_by_position(POS_M | POS_C), 0);
    const uint16_t nine = f.positions[9];
    drop(TACTICS_CMD_MARKER, 9, PX0 + 5 * W / 10, PY1 - 3 * H / 6 - 5);
    EXPECT_EQ(f.positions[9], POS_M | POS_C);
    EXPECT_EQ(s->undo_available, 1);
    // Another slot's place: the two exchange everything.
    const uint16_t keeper_place = f.positions[0];
    const uint64_t words = f.get_player_instructions(0);
    drop(TACTICS_CMD_MARKER, 9, PX0 + W / 2, PY1 - 12);
    EXPECT_EQ(f.positions[9], keeper_place);
    EXPECT_EQ(f.positions[0], POS_M | POS_C);
    EXPECT_EQ(f.get_player_instructions(9), words);
    // The right button sets the run, the base stays.
    drop(TACTICS_CMD_RUN_MARKER, 5, PX0 + 5 * W / 10, PY1 - 5 * H / 6);
    EXPECT_EQ(f.get_slot_position(5, 1), POS_F | POS_C);
    EXPECT_NE(f.positions[5], POS_F | POS_C);
    (void)nine;
    // On a zone tab: the cell of largest overlap.
    s->working.tab = TACTICS_TAB_WITH_BALL;
    build(0);
    DISPLAY& d = *manager->current_display();
    int16_t marker = -1, pitch = -1;
    for (int16_t i = 0; i < d.item_count; ++i) {
        if (d.items[i].command_id == TACTICS_CMD_MARKER && d.items[i].data == 6) marker = i;
        if (d.items[i].command_id == TACTICS_CMD_PITCH) pitch = i;
    }
    ASSERT_GE(marker, 0);
    ASSERT_GE(pitch, 0);
    d.items[marker].drop_target = pitch;
    d.items[marker].drop_x0 = 516;
    d.items[marker].drop_y0 = 420;
    d.items[marker].drop_x1 = 527;
    d.items[marker].drop_y1 = 431;
    EXPECT_EQ(answer(0, marker), ANSWER_REBUILD);
    uint32_t spot = 0;
    ASSERT_TRUE(s->get_zone_position(6, &spot));
    EXPECT_EQ(spot, pack_spot(5, 10));
}

}  // namespace
