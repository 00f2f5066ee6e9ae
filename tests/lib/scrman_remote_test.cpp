#include "scrman.h"

#include "graphics_fixture.h"
#include "input_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

SCREEN_MANAGER* sm = nullptr;
int16_t changed_during_build = -1;

void build_with_change() {
    changed_during_build = sm->add_button_item_at(10, 10, 90, 40, 0x30, 1, 12, 1, 3, "old", 5, 0);
    sm->set_item_text(changed_during_build, "new");
}
void build_plain() {}
int32_t answer_nothing(int32_t) { return 0; }

class ScreenRemoteTest : public testing::Test {
protected:
    std::unique_ptr<SCREEN_MANAGER> owner;
    void SetUp() override {
        open_test_display();
        set_surface_pixel_format(pixel_format_565());
        init_standard_colours();
        owner = std::make_unique<SCREEN_MANAGER>();
        sm = owner.get();
    }
    void TearDown() override {
        owner.reset();
        sm = nullptr;
    }
};

TEST_F(ScreenRemoteTest, ItemChangesOnThisPcApplyToTheLocalDisplayAtOnce) {
    sm->go_to_screen(build_plain, answer_nothing, 0);
    int16_t item = sm->add_button_item_at(10, 10, 90, 40, 0x30, 1, 12, 1, 3, "old", 5, 0);
    ASSERT_EQ(item, 0);
    sm->set_item_text(item, "new");
    sm->set_item_command(item, 77);
    sm->set_item_flags(item, GUIO_TEXT);
    sm->set_item_font(item, 4);
    sm->set_item_rect(item, 20, 30, 40, 50);
    const GUIO& g = sm->local_display_list.items[item];
    EXPECT_STREQ(g.text, "new");
    EXPECT_EQ(g.command_id, 77);
    EXPECT_EQ(g.flags, GUIO_TEXT);
    EXPECT_EQ(g.font, 4);
    EXPECT_EQ(g.x1, 40);
    // Item -1 builds no message at all.
    sm->message.length = 0;
    sm->set_item_text(-1, "ignored");
    EXPECT_EQ(sm->message.length, 0);
}

TEST_F(ScreenRemoteTest, ChangeMadeWhileAClientScreenIsBuiltGoesIntoThatScreen) {
    allocate_sent_screens(16);
    sm->add_view(3);  // a client view without a joined callback: passive, slot 1
    ASSERT_EQ(sm->view_count[1], 1);
    sm->current_slot = 1;
    sm->go_to_screen(build_with_change, answer_nothing, 0);
    DISPLAY& d = sm->remote_display_list;
    d.reset(1);
    d.building = 1;
    build_with_change();
    d.building = 0;
    EXPECT_STREQ(d.items[changed_during_build].text, "new");
    // Without a network object nothing can be sent; a change after the build
    // reports the failed send instead of touching the built screen.
    testing::internal::CaptureStderr();
    sm->set_item_text(changed_during_build, "later");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error"), std::string::npos);
    EXPECT_STREQ(d.items[changed_during_build].text, "new");
    sm->current_slot = 0;
    free_sent_screens();
}

TEST_F(ScreenRemoteTest, ClientSoundHandleWaitsForTheClientsAnswer) {
    sm->add_view(2);
    sm->current_slot = 1;
    uint8_t handle = 7;
    testing::internal::CaptureStderr();
    sm->play_sound(&handle, 2, "kick.wav", 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(handle, NO_SOUND);
    EXPECT_EQ(sm->is_sound_playing(NO_SOUND), 0);
    // The answer names the token the host gave out: 1 for the first play.
    REMOTE_DISPLAY_HOOKS& hooks = remote_display_hooks();
    hooks.sound_started(2, 99, 4);  // a token never given out
    EXPECT_EQ(handle, NO_SOUND);
    hooks.sound_started(5, 1, 4);  // another client
    EXPECT_EQ(handle, NO_SOUND);
    hooks.sound_started(2, 1, 4);
    EXPECT_EQ(handle, 4);
    EXPECT_EQ(sm->is_sound_playing(4), 1);
    hooks.sound_started(2, 1, 6);  // answered already: stale
    EXPECT_EQ(handle, 4);
    hooks.sound_finished(2, 4);
    EXPECT_EQ(sm->is_sound_playing(4), 0);
    sm->current_slot = 0;
}

TEST_F(ScreenRemoteTest, ProgressReachesThisPcAndClientAreaReportsAreKept) {
    sm->show_progress("Loading the database", 1, 4, -1);
    EXPECT_STREQ(sm->shown_progress, "Loading the database");
    sm->add_view(2);
    remote_display_hooks().area_reported(2, 3, 45);
    sm->current_slot = 1;
    EXPECT_EQ(sm->get_area_value(3), 45);
    EXPECT_EQ(sm->get_area_value(2), 0);
    sm->current_slot = 0;
    EXPECT_EQ(sm->get_area_value(-1), 0);
}

TEST_F(ScreenRemoteTest, RemovingViewsKeepsSlotsAndCallsLeft) {
    static int left_calls = 0;
    left_calls = 0;
    sm->left_callback = [](int32_t) { ++left_calls; };
    sm->hosting = 1;
    sm->add_view(4);
    sm->add_view(4);  // a second view for that client goes in front of the first
    ASSERT_EQ(sm->view_count[1], 2);
    sm->slots[1].views[0].manager = reinterpret_cast<qx3_staff*>(0x10);
    sm->slots[1].views[1].manager = reinterpret_cast<qx3_staff*>(0x20);
    sm->on_player_lost(4);
    EXPECT_EQ(sm->view_count[1], 0);
    EXPECT_EQ(left_calls, 2);
    EXPECT_EQ(sm->view_count[0], 1);
}

}  // namespace
