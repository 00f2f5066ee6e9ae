#include "remote_display.h"

#include "display_paint.h"
#include "graphics_fixture.h"
#include "net_test_util.h"
#include "network.h"
#include "sound.h"

#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using net_test::loopback;

namespace {

WIRE_ITEM item(int32_t flags, uint16_t colour, const char* text, int16_t x0 = 10) {
    WIRE_ITEM w;
    w.flags = flags;
    w.style = 0x30;
    w.back_colour_1 = colour;
    w.font = 1;
    w.text_colour = 3;
    w.x0 = x0;
    w.y0 = 20;
    w.x1 = 100;
    w.y1 = 40;
    std::snprintf(w.text, sizeof w.text, "%s", text);
    w.command_id = 7;
    w.area = -1;
    return w;
}

// The masks of the records of a screen items message.
std::vector<int32_t> masks_of(const std::vector<WIRE_ITEM>& items, const std::vector<WIRE_ITEM>* previous) {
    NET_BUFFER b(DISPLAY_MESSAGE_SIZE);
    b.begin_message(DMSG_SCREEN_ITEMS);
    std::vector<int32_t> masks;
    for (size_t i = 0; i < items.size(); ++i)
        masks.push_back(encode_item_record(b, items.data(), static_cast<int>(i), previous ? previous->data() : nullptr,
                                           previous ? static_cast<int>(previous->size()) : 0));
    return masks;
}

}  // namespace

TEST(RemoteItems, SameLookRefersToTheItemBefore) {
    std::vector<WIRE_ITEM> items;
    for (int i = 0; i < 5; ++i) items.push_back(item(GUIO_CLICKABLE, 0x1234, ("row " + std::to_string(i)).c_str()));
    std::vector<int32_t> masks = masks_of(items, nullptr);
    EXPECT_EQ(masks[0] & ITEM_BIT_SAME_LOOK, 0);
    EXPECT_NE(masks[0] & ITEM_BIT_FLAGS, 0);
    for (int i = 1; i < 5; ++i) {
        EXPECT_NE(masks[i] & ITEM_BIT_SAME_LOOK, 0) << i;
        EXPECT_EQ(masks[i] & (ITEM_BIT_FLAGS | ITEM_BIT_STYLE | ITEM_BIT_BACK_COLOUR_1 | ITEM_BIT_FONT |
                              ITEM_BIT_TEXT_COLOUR), 0) << i;
        EXPECT_NE(masks[i] & ITEM_BIT_TEXT, 0) << "texts differ, the look is shared";
    }
    // The reference written is the nearest earlier item with the same look.
    NET_BUFFER b(DISPLAY_MESSAGE_SIZE);
    b.begin_message(DMSG_SCREEN_ITEMS);
    encode_item_record(b, items.data(), 0, nullptr, 0);
    int32_t start = b.length;
    encode_item_record(b, items.data(), 1, nullptr, 0);
    EXPECT_EQ(b.data[b.length - 2] | (b.data[b.length - 1] << 8), 0) << "item 1 refers to item 0";
    (void)start;

    // A different colour breaks the chain; more than nine items back is too far.
    std::vector<WIRE_ITEM> mixed;
    mixed.push_back(item(GUIO_CLICKABLE, 1, "a"));
    for (int i = 0; i < 9; ++i) mixed.push_back(item(GUIO_TEXT, 2, "b"));
    mixed.push_back(item(GUIO_CLICKABLE, 1, "c"));
    masks = masks_of(mixed, nullptr);
    EXPECT_EQ(masks[1] & ITEM_BIT_SAME_LOOK, 0);
    EXPECT_EQ(masks[10] & ITEM_BIT_SAME_LOOK, 0) << "item 0 is ten back";
}

TEST(RemoteItems, UnchangedScreenCostsFourBytesAnItem) {
    std::vector<WIRE_ITEM> items;
    for (int i = 0; i < 300; ++i) items.push_back(item(GUIO_CLICKABLE, static_cast<uint16_t>(i), "player", static_cast<int16_t>(i)));
    NET_BUFFER b(DISPLAY_MESSAGE_SIZE);
    b.begin_message(DMSG_SCREEN_ITEMS);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(encode_item_record(b, items.data(), i, items.data(), 300), ITEM_BIT_COMPARED);
    EXPECT_EQ(b.length, 1 + 300 * 4);

    // Compared only where the copy has the index: the copy of 12 items
    // leaves item 12 in full form.
    std::vector<WIRE_ITEM> previous(items.begin(), items.begin() + 12);
    std::vector<int32_t> masks = masks_of(std::vector<WIRE_ITEM>(items.begin(), items.begin() + 13), &previous);
    EXPECT_EQ(masks[11], ITEM_BIT_COMPARED);
    EXPECT_EQ(masks[12] & ITEM_BIT_COMPARED, 0);

    // A changed text travels alone.
    std::vector<WIRE_ITEM> changed(items.begin(), items.begin() + 12);
    std::snprintf(changed[5].text, sizeof changed[5].text, "sold");
    masks = masks_of(changed, &previous);
    EXPECT_EQ(masks[5], ITEM_BIT_COMPARED | ITEM_BIT_TEXT);
}

TEST(RemotePaths, ReceivedPathsStayInsideTheDataFolders) {
    std::string root = std::filesystem::temp_directory_path() / ("qx3_paths_" + std::to_string(getpid()));
    std::filesystem::create_directories(root + "/pics/faces");
    std::filesystem::create_directories(root + "/sounds");
    std::filesystem::create_directories(root + "/data");
    std::ofstream(root + "/pics/faces/12.rgn") << "x";
    std::ofstream(root + "/pics/faces/Mixed.RGN") << "x";
    setenv("QX3_PICTURES", (root + "/pics").c_str(), 1);
    setenv("QX3_SOUNDS", (root + "/sounds").c_str(), 1);
    setenv("QX3_DATA", (root + "/data").c_str(), 1);
    struct Case {
        const char* sent;
        int is_picture;
        int ok;
        std::string mapped;
    };
    const Case cases[] = {
        {"C:\\Game\\Pictures\\Faces\\12.rgn", 1, 1, root + "/pics/faces/12.rgn"},
        {"/home/host/quixmoor/pictures/faces/Mixed.RGN", 1, 1, root + "/pics/faces/Mixed.RGN"},
        {"D:\\Game\\Sounds\\Crowd.wav", 0, 1, root + "/sounds/crowd.wav"},
        {"D:\\Game\\Data\\Pics:Back.rgn", 1, 1, root + "/data/pics/back.rgn"},
        {"", 1, 1, ""},
        {"C:\\Game\\Pictures\\..\\..\\etc\\passwd", 1, 0, ""},
        {"/x/pictures/faces/../../../secret", 1, 0, ""},
        {"/x/pictures//etc/passwd", 1, 0, ""},
        {"/etc/passwd", 1, 0, ""},
        {"pictures", 1, 0, ""},
        {"/x/data/", 0, 0, ""},
    };
    for (const Case& c : cases) {
        char path[REMOTE_PATH_SIZE];
        std::snprintf(path, sizeof path, "%s", c.sent);
        EXPECT_EQ(map_received_path(path, sizeof path, c.is_picture), c.ok) << c.sent;
        EXPECT_EQ(std::string(path), c.mapped) << c.sent;
    }
    // An existing file outside the folders is not taken as it is.
    char path[REMOTE_PATH_SIZE] = "/etc/hostname";
    EXPECT_EQ(map_received_path(path, sizeof path, 1), 0);
    std::filesystem::remove_all(root);
}

namespace {

// A host and a client on the loopback, with a display each. The sent-screen
// copies are one table per program: here the host uses slot 1 for its
// client and the client uses slot 15 for its own copy.
class RemoteDisplay : public ::testing::Test {
protected:
    static constexpr int host_slot = 1;
    static constexpr int client_slot = 15;

    void SetUp() override {
        open_test_display();
        set_surface_pixel_format(pixel_format_565());
        net_test::use_loopback_only();
        uint16_t port = net_test::free_port();
        int ok = 0;
        host = std::make_unique<NETWORK>(&ok, [this](int32_t id) { client_id = id; }, nullptr, port);
        ASSERT_EQ(ok, 1);
        ASSERT_EQ(host->open_game(0, "Display test"), 1);
        client = std::make_unique<NETWORK>(&ok, nullptr, nullptr, port);
        ASSERT_EQ(client->open_game(1, "127.0.0.1"), 1);
        ASSERT_TRUE(net_test::wait_for([&] {
            host->poll(nullptr, nullptr);
            return client_id != 0;
        }));
        hd = std::make_unique<DISPLAY>(1);
        cd = std::make_unique<DISPLAY>(0);
        allocate_sent_screens(16);
        local_screen_link().display = cd.get();
        body = std::make_unique<uint8_t[]>(net_message_capacity);
    }
    void TearDown() override {
        local_screen_link().display = nullptr;
        local_screen_link().picture[0] = 0;
        forget_remote_screen(client_id);
        cd.reset();
        hd.reset();  // frees the sent-screen copies
    }

    // Receives on the client until a message of type last has been decoded;
    // the types decoded, in order.
    std::vector<int> client_receive_until(uint8_t last) {
        std::vector<int> types;
        net_test::wait_for([&] {
            int32_t from = 0, length = 0;
            while (client->poll(body.get(), &from, &length)) {
                types.push_back(body[0]);
                decode_message(*cd, client.get(), from, client_slot, body.get(), length);
                if (body[0] == last) return true;
            }
            return false;
        });
        return types;
    }

    // Receives one message on the host and decodes it; its result.
    int host_receive(int tries = 3000) {
        int result = -100;
        net_test::wait_for([&] {
            int32_t from = 0, length = 0;
            if (!host->poll(body.get(), &from, &length)) return false;
            result = decode_message(*hd, host.get(), from, host_slot, body.get(), length);
            return true;
        }, tries);
        return result;
    }

    void build_screen(int items, const char* label = "player") {
        hd->reset(1);
        uint8_t widths[3] = {2, 1, 1};
        int16_t area = hd->add_area(0, 100, 400, 500, 3, widths, 10, nullptr, 0, 0x4321, -1);
        for (int i = 0; i < items; ++i) {
            std::string text = std::string(label) + " " + std::to_string(i);
            hd->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, i % 3, i, 0x30, 0x1111, 0x2222, 12, 1, 0x3333, text.c_str(), 0,
                         1000 + i, 5000 + i, area);
        }
        hd->add_item(GUIO_EDIT, 500, 50, 700, 70, 0, 0, 0x30, 1, 2, 1, 1, 3, name, 10, 77, 0, -1);
    }

    uint16_t port_unused = 0;
    int32_t client_id = 0;
    std::unique_ptr<NETWORK> host, client;
    std::unique_ptr<DISPLAY> hd, cd;
    std::unique_ptr<uint8_t[]> body;
    char name[32] = "Ann";
};

}  // namespace

TEST_F(RemoteDisplay, ClientRebuildsTheScreenAndTheHostGetsTheChosenItem) {
    build_screen(6);
    ASSERT_EQ(send_screen(*hd, host.get(), client_id, host_slot), 1);
    std::vector<int> types = client_receive_until(DMSG_DRAW_SCREEN);
    EXPECT_EQ(types, (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(cd->ready, 1);
    ASSERT_EQ(cd->area_count, 1);
    ASSERT_EQ(cd->item_count, 7);
    EXPECT_EQ(cd->areas[0].column_count, 3);
    for (int i = 0; i < 6; ++i) {
        EXPECT_STREQ(cd->items[i].text, ("player " + std::to_string(i)).c_str());
        EXPECT_EQ(cd->items[i].command_id, 1000 + i);
        EXPECT_EQ(cd->items[i].back_colour_1, 0x1111);
        EXPECT_EQ(cd->items[i].area, 0);
    }
    EXPECT_EQ(cd->items[6].edit_buffer, nullptr) << "the client has no host buffer";

    // The client's record is forged: another command, another data word.
    cd->items[4].command_id = 666;
    cd->items[4].data = 0x41414141;
    ASSERT_EQ(send_item_event(*cd, client.get(), 4), 1);
    EXPECT_EQ(cd->ready, 0);
    EXPECT_EQ(host_receive(), 4);
    EXPECT_EQ(hd->items[4].command_id, 1004);
    EXPECT_EQ(hd->items[4].data, 5004);

    // An edited text reaches the host's buffer, cut to the field's length.
    std::snprintf(cd->items[6].text, sizeof cd->items[6].text, "%s", "Bartholomew the Great");
    ASSERT_EQ(send_item_event(*cd, client.get(), 6), 1);
    EXPECT_EQ(host_receive(), 6);
    EXPECT_STREQ(name, "Bartholome");
    EXPECT_EQ(hd->items[6].command_id, 77);
}

TEST_F(RemoteDisplay, ColoursOfAFiveFiveFiveHostAreConvertedOnce) {
    struct Host555 : REMOTE_DISPLAY_HOOKS {
        int pixel_format_565() override { return 0; }
    } hooks;
    REMOTE_DISPLAY_HOOKS* previous = set_remote_display_hooks(&hooks);
    build_screen(4);
    ASSERT_EQ(send_screen(*hd, host.get(), client_id, host_slot), 1);
    set_remote_display_hooks(previous);
    client_receive_until(DMSG_DRAW_SCREEN);
    EXPECT_EQ(cd->host_is_565, 0);
    uint16_t converted = dpaint::convert_from_host(0x1111, 0);
    ASSERT_NE(converted, 0x1111);
    // Items 1-3 share item 0's look by reference and get the same colours.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cd->items[i].back_colour_1, converted) << i;
        EXPECT_EQ(cd->items[i].text_colour, dpaint::convert_from_host(0x3333, 0)) << i;
    }
    EXPECT_EQ(cd->areas[0].colour, dpaint::convert_from_host(0x4321, 0));
}

TEST_F(RemoteDisplay, HostRefusesItemsItDidNotSend) {
    build_screen(3);
    ASSERT_EQ(send_screen(*hd, host.get(), client_id, host_slot), 1);
    client_receive_until(DMSG_DRAW_SCREEN);
    NET_BUFFER b(1000);
    struct Case {
        const char* what;
        int16_t item;
        int16_t drop;
    };
    const Case cases[] = {{"beyond the screen", 4, -1}, {"negative", -3, -1}, {"bad drop target", 1, 200}};
    for (const Case& c : cases) {
        b.begin_message(DMSG_ITEM_EVENT);
        b.put_int16(c.item);
        GUIO_FIELDS f;
        cd->items[0].get_fields(f);
        // Written as the client would, item state record and all.
        WIRE_ITEM w = to_wire_item(f);
        b.put_int32(w.flags);
        for (int i = 0; i < 4; ++i) b.put_int16(0);
        b.put_byte(0);
        b.put_int16(0);
        b.put_int32(0);
        b.put_uint16(0);
        b.put_uint16(0);
        b.put_int32(0);
        b.put_byte(0);
        b.put_uint16(0);
        b.put_text("x");
        b.put_int16(0);
        b.put_int32(0);
        b.put_int32(0);
        b.put_int16(0);
        b.put_int32(0);
        b.put_int16(c.drop);
        EXPECT_EQ(decode_message(*hd, host.get(), client_id, host_slot, b.data, b.length), -1) << c.what;
    }
    // A truncated event is refused too.
    b.begin_message(DMSG_ITEM_EVENT);
    b.put_int16(1);
    EXPECT_EQ(decode_message(*hd, host.get(), client_id, host_slot, b.data, b.length), -1);
    // Without a copy of what was sent nothing can be checked: refused.
    forget_sent_screen(host_slot);
    ASSERT_EQ(send_item_event(*cd, client.get(), 1), 1);
    EXPECT_EQ(host_receive(), -1);
}

TEST_F(RemoteDisplay, ResentScreenIsTheClientsOwnInFull) {
    build_screen(5, "mine");
    ASSERT_EQ(send_screen(*hd, host.get(), client_id, host_slot), 1);
    client_receive_until(DMSG_DRAW_SCREEN);
    // The shared display list now holds another client's screen.
    build_screen(2, "theirs");

    ASSERT_EQ(request_resend(*cd, client.get()), 1);
    EXPECT_EQ(cd->awaiting_resend, 1);
    EXPECT_EQ(host_receive(), -1);
    std::vector<int> types = client_receive_until(DMSG_DRAW_SCREEN);
    EXPECT_EQ(types, (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(cd->awaiting_resend, 0);
    EXPECT_EQ(cd->ready, 1);
    ASSERT_EQ(cd->item_count, 6);
    EXPECT_STREQ(cd->items[3].text, "mine 3");
}

TEST_F(RemoteDisplay, SecondScreenIsComparedWithTheFirst) {
    build_screen(40);
    ASSERT_EQ(send_screen(*hd, host.get(), client_id, host_slot), 1);
    client_receive_until(DMSG_DRAW_SCREEN);
    build_screen(40);
    hd->items[7].set_text("changed", 0);
    ASSERT_EQ(encode_part(*hd, host.get(), client_id, host_slot, 0), 1 + 3 + 1 + 2 + 2 + 1 + 2);
    ASSERT_EQ(encode_part(*hd, host.get(), client_id, host_slot, 2), display_area_buffer().length);
    int items_bytes = encode_part(*hd, host.get(), client_id, host_slot, 1);
    EXPECT_EQ(items_bytes, 1 + 41 * 4 + 2 + 8) << "41 bare masks and one text";
    encode_part(*hd, host.get(), client_id, host_slot, 3);
    client_receive_until(DMSG_DRAW_SCREEN);
    ASSERT_EQ(cd->item_count, 41);
    EXPECT_STREQ(cd->items[7].text, "changed");
    EXPECT_STREQ(cd->items[8].text, "player 8");
    EXPECT_EQ(cd->items[8].command_id, 1008);
}

TEST_F(RemoteDisplay, ClientMessagesInOrder) {
    build_screen(2);
    ASSERT_EQ(send_screen(*hd, host.get(), client_id, host_slot), 1);
    client_receive_until(DMSG_DRAW_SCREEN);
    NET_BUFFER b(1000);

    // Item properties apply to a complete screen.
    build_item_property_text(b, 1, "renamed");
    decode_message(*cd, client.get(), 1, client_slot, b.data, b.length);
    EXPECT_STREQ(cd->items[1].text, "renamed");
    build_item_property_int(b, 0, ITEM_PROP_FONT, 4);
    EXPECT_EQ(b.length, 5);
    decode_message(*cd, client.get(), 1, client_slot, b.data, b.length);
    EXPECT_EQ(cd->items[0].font, 4);
    build_item_property_rect(b, 0, 1, 2, 3, 4);
    EXPECT_EQ(b.length, 12);

    // An incomplete screen ignores them: the header announced more areas.
    cd->announced_area_count = 5;
    build_item_property_text(b, 1, "ignored");
    decode_message(*cd, client.get(), 1, client_slot, b.data, b.length);
    EXPECT_STREQ(cd->items[1].text, "renamed");
    cd->announced_area_count = 1;

    // A sound on a PC without sound: the host hears channel 255.
    struct SoundHooks : REMOTE_DISPLAY_HOOKS {
        int32_t handle = 0, channel = 0;
        void sound_started(int32_t, int32_t h, int c) override {
            handle = h;
            channel = c;
        }
    } hooks;
    REMOTE_DISPLAY_HOOKS* previous = set_remote_display_hooks(&hooks);
    build_play_sound_message(b, 4242, 2, 0, "C:\\Game\\Sounds\\whistle.wav");
    decode_message(*cd, client.get(), 1, client_slot, b.data, b.length);
    EXPECT_EQ(host_receive(), -1);
    EXPECT_EQ(hooks.handle, 4242);
    EXPECT_EQ(hooks.channel, 255);
    set_remote_display_hooks(previous);

    // After asking for a resend (the screen never became ready), a late
    // draw of the old screen draws nothing.
    cd->ready = 0;
    ASSERT_EQ(request_resend(*cd, client.get()), 1);
    build_simple_message(b, DMSG_DRAW_SCREEN);
    decode_message(*cd, client.get(), 1, client_slot, b.data, b.length);
    EXPECT_EQ(cd->ready, 0);

    // Close display ends the client's game; unknown types change nothing.
    build_simple_message(b, DMSG_CLOSE_DISPLAY);
    EXPECT_EQ(decode_message(*cd, client.get(), 1, client_slot, b.data, b.length), -2);
    build_simple_message(b, 27);
    EXPECT_EQ(decode_message(*cd, client.get(), 1, client_slot, b.data, b.length), -1);
}

TEST_F(RemoteDisplay, DamagedScreenMessagesAreRefusedWhole) {
    NET_BUFFER b(2000);
    // A header announcing more items than a display holds.
    b.begin_message(DMSG_SCREEN_HEADER);
    b.put_text("");
    b.put_byte(1);
    b.put_int16(1);
    b.put_int16(DISPLAY_MAX_ITEMS + 1);
    b.put_byte(0);
    b.put_int16(-1);
    decode_message(*cd, client.get(), 1, client_slot, b.data, b.length);
    EXPECT_EQ(cd->announced_item_count, 0);

    // A good header, then an items message cut short: no item is added.
    b.begin_message(DMSG_SCREEN_HEADER);
    b.put_text("");
    b.put_byte(1);
    b.put_int16(0);
    b.put_int16(2);
    b.put_byte(0);
    b.put_int16(-1);
    decode_message(*cd, client.get(), 1, client_slot, b.data, b.length);
    EXPECT_EQ(cd->announced_item_count, 2);
    b.begin_message(DMSG_SCREEN_ITEMS);
    b.put_int32(ITEM_BIT_TEXT);
    b.put_text("first");
    b.put_int32(ITEM_BIT_TEXT | ITEM_BIT_COMMAND);
    b.put_text("second");
    decode_message(*cd, client.get(), 1, client_slot, b.data, b.length);
    EXPECT_EQ(cd->item_count, 0);
    // A same-look reference to an item not yet read is refused.
    b.begin_message(DMSG_SCREEN_ITEMS);
    b.put_int32(ITEM_BIT_SAME_LOOK);
    b.put_int16(1);
    b.put_int32(0);
    decode_message(*cd, client.get(), 1, client_slot, b.data, b.length);
    EXPECT_EQ(cd->item_count, 0);
    // The whole message is taken.
    b.begin_message(DMSG_SCREEN_ITEMS);
    b.put_int32(ITEM_BIT_TEXT);
    b.put_text("first");
    b.put_int32(ITEM_BIT_TEXT | ITEM_BIT_SAME_LOOK);
    b.put_text("second");
    b.put_int16(0);
    decode_message(*cd, client.get(), 1, client_slot, b.data, b.length);
    ASSERT_EQ(cd->item_count, 2);
    EXPECT_STREQ(cd->items[1].text, "second");
}

TEST_F(RemoteDisplay, FailedSendShowsTheNetworkErrorBox) {
    build_screen(2);
    ASSERT_EQ(send_screen(*hd, host.get(), client_id, host_slot), 1);
    client_receive_until(DMSG_DRAW_SCREEN);
    host.reset();  // the host has quit
    ASSERT_TRUE(net_test::wait_for([&] {
        client->poll(body.get(), nullptr, nullptr);
        return !client->is_connected(1);
    }));
    testing::internal::CaptureStderr();
    EXPECT_EQ(send_item_event(*cd, client.get(), 1), 0);
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("Network Error: Unable to send data.\nDebug Info: v3.86 display.cpp "), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("\nThe Server PC is has probably quit the game"), std::string::npos) << shown;
    EXPECT_EQ(cd->ready, 1) << "still waiting for input";
}

TEST_F(RemoteDisplay, ReceivedSoundPlaysFromTheClientsOwnFolder) {
    setenv("QX3_SOUNDS", (std::string(QX_BUILD_DIR) + "/install/sounds").c_str(), 1);
    SOUND sound;
    ASSERT_EQ(sound.ok, 1);
    set_remote_display_sound(&sound);
    struct Started : REMOTE_DISPLAY_HOOKS {
        std::vector<std::pair<int32_t, int>> replies;
        void sound_started(int32_t, int32_t handle, int channel) override { replies.push_back({handle, channel}); }
    } hooks;
    REMOTE_DISPLAY_HOOKS* previous = set_remote_display_hooks(&hooks);
    NET_BUFFER b(1000);
    build_play_sound_message(b, 7, 2, 0, "E:\\Quixmoor\\Sounds\\Intro1.wav");
    decode_message(*cd, client.get(), 1, client_slot, b.data, b.length);
    EXPECT_EQ(host_receive(), -1);
    build_play_sound_message(b, 8, 2, 0, "E:\\Quixmoor\\Sounds\\..\\..\\secret.wav");
    decode_message(*cd, client.get(), 1, client_slot, b.data, b.length);
    EXPECT_EQ(host_receive(), -1);
    ASSERT_EQ(hooks.replies.size(), 2u);
    EXPECT_EQ(hooks.replies[0].first, 7);
    EXPECT_GE(hooks.replies[0].second, 0);
    EXPECT_LT(hooks.replies[0].second, SOUND::slot_count);
    EXPECT_TRUE(sound.is_playing(hooks.replies[0].second));
    EXPECT_EQ(hooks.replies[1], (std::pair<int32_t, int>{8, 255})) << "a path out of the folder is not played";
    build_byte_message(b, DMSG_STOP_SOUND, 255);
    decode_message(*cd, client.get(), 1, client_slot, b.data, b.length);
    EXPECT_FALSE(sound.is_playing(hooks.replies[0].second));
    set_remote_display_hooks(previous);
    set_remote_display_sound(nullptr);
    unsetenv("QX3_SOUNDS");
}
