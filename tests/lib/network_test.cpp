#include "network.h"

#include "net_test_util.h"

#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using net_test::loopback;

namespace {

std::vector<uint8_t> frame(const std::string& body, int32_t length) {
    std::vector<uint8_t> f(4);
    for (int i = 0; i < 4; ++i) f[i] = static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * i));
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

std::vector<uint8_t> frame(const std::string& body) { return frame(body, static_cast<int32_t>(body.size())); }

// A host NETWORK on a free loopback port, with a raw peer that writes bytes.
class NetworkHost : public ::testing::Test {
protected:
    void SetUp() override {
        net_test::use_loopback_only();
        port = net_test::free_port();
        int ok = 0;
        host = std::make_unique<NETWORK>(&ok, [this](int32_t id) { joined.push_back(id); },
                                         [this](int32_t id) { lost.push_back(id); }, port);
        ASSERT_EQ(ok, 1);
        ASSERT_EQ(host->open_game(0, "Test game"), 1);
        body = std::make_unique<uint8_t[]>(net_message_capacity);
    }

    int connect_peer(TCPIP& peer) {
        int c = peer.connect(port, {loopback, 0});
        size_t before = joined.size();
        net_test::wait_for([&] {
            host->poll(nullptr, nullptr);
            return joined.size() > before;
        });
        return c;
    }

    // Polls until a message arrives (or the tries run out); its text.
    bool next_message(std::string& text, int32_t& sender, int tries = 2000) {
        int32_t length = 0;
        bool got = net_test::wait_for([&] { return host->poll(body.get(), &sender, &length) == 1; }, tries);
        if (got) text.assign(reinterpret_cast<char*>(body.get()), static_cast<size_t>(length));
        return got;
    }

    uint16_t port = 0;
    std::unique_ptr<NETWORK> host;
    std::unique_ptr<uint8_t[]> body;
    std::vector<int32_t> joined, lost;
};

}  // namespace

TEST(NetworkDiscovery, DatagramLayouts) {
    uint8_t req[discovery_request_size];
    make_discovery_request(req);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(req), 20), std::string("QX3 LIST SERVER REQ\0", 20));

    uint8_t ack[discovery_announce_size];
    std::string long_name(80, 'n');
    make_discovery_announcement(ack, "pc-one", long_name.c_str());
    EXPECT_EQ(std::memcmp(ack, "QX3 LIST SERVER ACK", 19), 0);
    EXPECT_STREQ(reinterpret_cast<char*>(ack + 19), "pc-one");
    EXPECT_EQ(ack[19 + 6], 0);
    EXPECT_EQ(ack[68], 0) << "host field zero-filled";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(ack + 69)), std::string(49, 'n')) << "game name cut to 49";
    EXPECT_EQ(ack[118], 0);

    uint8_t bye[discovery_announce_size];
    make_discovery_goodbye(bye, "pc-one");
    EXPECT_EQ(std::memcmp(bye, "QX3 LIST SERVER BYE", 19), 0);
    EXPECT_STREQ(reinterpret_cast<char*>(bye + 19), "pc-one");
    for (int i = 69; i < 119; ++i) EXPECT_EQ(bye[i], 0) << i;
}

TEST(NetworkDiscovery, ServerListIsSortedOnePerAddressAndBounded) {
    auto announce = [](const char* game) {
        std::vector<uint8_t> d(discovery_announce_size);
        make_discovery_announcement(d.data(), "pc", game);
        return d;
    };
    auto yes = [] { return true; };
    SERVER_LIST list;
    EXPECT_EQ(list.apply_datagram(announce("Zeta").data(), 119, "10.0.0.1", yes), 1);
    EXPECT_EQ(list.apply_datagram(announce("alpha").data(), 119, "10.0.0.2", yes), 1);
    EXPECT_EQ(list.apply_datagram(announce("Beta").data(), 119, "10.0.0.3", yes), 1);
    // Second game of an address already listed: the first stays.
    EXPECT_EQ(list.apply_datagram(announce("Aardvark").data(), 119, "10.0.0.1", yes), 0);
    // A short announcement and an unnamed sender are ignored.
    EXPECT_EQ(list.apply_datagram(announce("Short").data(), 118, "10.0.0.4", yes), 0);
    EXPECT_EQ(list.apply_datagram(announce("Nameless").data(), 119, "10.0.0.5", [] { return false; }), 0);
    ASSERT_EQ(list.count, 3);
    const char* order[] = {"Beta", "Zeta", "alpha"};
    const char* addresses[] = {"10.0.0.3", "10.0.0.1", "10.0.0.2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(list.entries[i].game_name, order[i]);
        EXPECT_STREQ(list.entries[i].address, addresses[i]);
    }

    // A game name without its terminator is cut, never read past the field.
    std::vector<uint8_t> unterminated = announce("x");
    std::memset(unterminated.data() + 69, 'q', 50);
    EXPECT_EQ(list.apply_datagram(unterminated.data(), 119, "10.0.0.6", yes), 1);
    EXPECT_EQ(std::strlen(list.entries[list.count - 1].game_name), 49u);

    std::vector<uint8_t> bye(discovery_announce_size);
    make_discovery_goodbye(bye.data(), "pc");
    EXPECT_EQ(list.apply_datagram(bye.data(), 119, "10.9.9.9", yes), 0) << "unknown address";
    EXPECT_EQ(list.apply_datagram(bye.data(), 119, "10.0.0.1", yes), 1);
    ASSERT_EQ(list.count, 3);
    EXPECT_STREQ(list.entries[0].game_name, "Beta");
    EXPECT_STREQ(list.entries[1].game_name, "alpha");

    for (int i = 0; i < 12; ++i) list.apply_datagram(announce("More").data(), 119, ("10.1.0." + std::to_string(i)).c_str(), yes);
    EXPECT_EQ(list.count, max_listed_servers);
}

TEST_F(NetworkHost, MessageInPiecesIsReturnedOnceWhole) {
    TCPIP peer(1);
    int c = connect_peer(peer);
    ASSERT_EQ(c, 0);
    ASSERT_EQ(joined, std::vector<int32_t>{1});

    std::vector<uint8_t> bytes = frame("");  // a zero-length frame is skipped
    std::vector<uint8_t> whole = frame("display message");
    bytes.insert(bytes.end(), whole.begin(), whole.end());
    std::vector<uint8_t> second = frame("next");
    bytes.insert(bytes.end(), second.begin(), second.end());

    // Header split inside its four bytes, body split twice.
    std::string text;
    int32_t sender = 0;
    const size_t cuts[] = {2, 6, 10, 15};
    size_t at = 0;
    for (size_t cut : cuts) {
        ASSERT_EQ(peer.send(c, bytes.data() + at, static_cast<int>(cut - at)), static_cast<int>(cut - at));
        at = cut;
        EXPECT_FALSE(next_message(text, sender, 30)) << "nothing whole before byte " << cut;
    }
    ASSERT_EQ(peer.send(c, bytes.data() + at, static_cast<int>(bytes.size() - at)), static_cast<int>(bytes.size() - at));
    ASSERT_TRUE(next_message(text, sender));
    EXPECT_EQ(text, "display message");
    EXPECT_EQ(sender, 1);
    ASSERT_TRUE(next_message(text, sender));
    EXPECT_EQ(text, "next");
    EXPECT_FALSE(next_message(text, sender, 30));
    EXPECT_TRUE(lost.empty());
}

TEST_F(NetworkHost, ImpossibleFrameLengthClosesTheLink) {
    const int32_t lengths[] = {-1, 50000, 0x7FFFFFFF};
    for (int32_t length : lengths) {
        TCPIP peer(1);
        int c = connect_peer(peer);
        ASSERT_EQ(c, 0);
        size_t before = lost.size();
        std::vector<uint8_t> bad = frame("abc", length);
        peer.send(c, bad.data(), static_cast<int>(bad.size()));
        std::string text;
        int32_t sender;
        EXPECT_FALSE(next_message(text, sender, 200)) << length;
        ASSERT_EQ(lost.size(), before + 1) << length;
        uint8_t b;
        EXPECT_TRUE(net_test::wait_for([&] { return peer.receive(c, &b, 1) == -2; })) << length;
    }
}

TEST_F(NetworkHost, SendToAllReportsAFailedClient) {
    TCPIP a(1), b(1), c(1);
    ASSERT_EQ(connect_peer(a), 0);
    ASSERT_EQ(connect_peer(b), 0);
    ASSERT_EQ(connect_peer(c), 0);
    ASSERT_EQ(joined, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(host->send("hi", 2, 0), 1);

    // The second client stops reading; the host gives up on it quickly.
    host->tcpip().set_send_time_limit(50);
    std::vector<uint8_t> big(8000, 7);
    int result = 1;
    uint8_t sink[65536];
    for (int i = 0; i < 200 && result == 1; ++i) {
        result = host->send(big.data(), static_cast<int>(big.size()), 0);
        while (a.receive(0, sink, sizeof sink) > 0) {}
        while (c.receive(0, sink, sizeof sink) > 0) {}
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(lost, std::vector<int32_t>{2});
    EXPECT_TRUE(host->is_connected(1));
    EXPECT_FALSE(host->is_connected(2));
    EXPECT_TRUE(host->is_connected(3));
    EXPECT_EQ(host->send("hi", 2, 3), 1);
    EXPECT_EQ(host->send("hi", 2, 2), 0);
    EXPECT_EQ(host->send("hi", 2, 0), 1) << "the remaining clients all got it";
}

TEST_F(NetworkHost, BadSendsAndClosedLinks) {
    EXPECT_EQ(host->send("x", 1, 0), 0) << "no client connected";
    TCPIP peer(1);
    ASSERT_EQ(connect_peer(peer), 0);
    std::vector<uint8_t> big(50000, 1);
    EXPECT_EQ(host->send(big.data(), 50000, 1), 0);
    EXPECT_EQ(host->send(big.data(), 49999, 1), 1);
    EXPECT_EQ(host->send("x", 1, 17), 0);
    EXPECT_EQ(host->send("x", 0, 1), 0) << "an empty message is refused";
    host->close_link(1);
    host->close_link(0);
    host->close_link(99);
    host->poll(nullptr, nullptr);
    EXPECT_EQ(lost, std::vector<int32_t>{1});
}

TEST_F(NetworkHost, ClientFindsAndJoinsTheGame) {
    int ok = 0;
    std::vector<int32_t> client_lost;
    NETWORK client(&ok, nullptr, [&](int32_t id) { client_lost.push_back(id); }, port);
    ASSERT_EQ(ok, 1);
    ASSERT_GT(client.broadcast_request(), 0);
    ASSERT_TRUE(net_test::wait_for([&] {
        host->poll(nullptr, nullptr);
        client.poll(nullptr, nullptr);
        return client.servers.count > 0;
    }));
    EXPECT_STREQ(client.servers.entries[0].game_name, "Test game");
    EXPECT_STREQ(client.servers.entries[0].address, "127.0.0.1");

    ASSERT_EQ(client.open_game(1, "Test game"), 1);
    EXPECT_EQ(client.contacting_server(), 0);
    ASSERT_TRUE(net_test::wait_for([&] {
        host->poll(nullptr, nullptr);
        return !joined.empty();
    }));
    EXPECT_EQ(client.send("click", 5, 7), 1);
    std::string text;
    int32_t sender;
    ASSERT_TRUE(next_message(text, sender));
    EXPECT_EQ(text, "click");
    EXPECT_EQ(sender, joined[0]);
    EXPECT_EQ(host->send("screen", 6, sender), 1);
    int32_t from = 0, length = 0;
    ASSERT_TRUE(net_test::wait_for([&] { return client.poll(body.get(), &from, &length) == 1; }));
    EXPECT_EQ(from, 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(body.get()), length), "screen");

    // The host's goodbye takes the game off a listening client's list.
    NETWORK watcher(&ok, nullptr, nullptr, port);
    watcher.broadcast_request();
    ASSERT_TRUE(net_test::wait_for([&] {
        host->poll(nullptr, nullptr);
        watcher.poll(nullptr, nullptr);
        return watcher.servers.count > 0;
    }));
    host.reset();
    EXPECT_TRUE(net_test::wait_for([&] {
        watcher.poll(nullptr, nullptr);
        return watcher.servers.count == 0;
    }));
    EXPECT_TRUE(net_test::wait_for([&] { return client.poll(body.get(), &from, &length) == 0 && !client.is_connected(1); }));
    // A failed receive tells the lost callback on a client too, once.
    EXPECT_EQ(client_lost, std::vector<int32_t>{1});
    EXPECT_EQ(client.send("x", 1, 1), 0);
    client.poll(body.get(), &from, &length);
    EXPECT_EQ(client_lost, std::vector<int32_t>{1});
}

TEST(NetworkJoin, UnlistedNameIsTakenAsAnAddress) {
    net_test::use_loopback_only();
    uint16_t port = net_test::free_port();
    int ok = 0;
    NETWORK host(&ok, nullptr, nullptr, port);
    ASSERT_EQ(host.open_game(0, "Far game"), 1);
    NETWORK client(&ok, nullptr, nullptr, port);
    EXPECT_EQ(client.open_game(1, "not an address"), 0);
    EXPECT_EQ(client.contacting_server(), 1);
    EXPECT_EQ(client.open_game(1, "127.0.0.1"), 1);
    EXPECT_EQ(client.contacting_server(), 1);
}
