#include "tcpip.h"

#include "net_test_util.h"

#include <gtest/gtest.h>
#include <cstring>
#include <vector>

using net_test::loopback;

namespace {

constexpr uint32_t ip(int a, int b, int c, int d) {
    return (uint32_t(a) << 24) | (uint32_t(b) << 16) | (uint32_t(c) << 8) | uint32_t(d);
}

class TcpipTest : public ::testing::Test {
protected:
    void SetUp() override { net_test::use_loopback_only(); }
};

}  // namespace

TEST(TcpipAddresses, TableFromInterfaces) {
    struct Case {
        const char* what;
        std::vector<qxp::InterfaceAddress> interfaces;
        const char* setting;
        std::vector<std::pair<uint32_t, uint32_t>> expected;  // address, broadcast
    };
    const Case cases[] = {
        {"one adapter", {{ip(192, 168, 0, 2), ip(255, 255, 255, 0), false}}, nullptr,
         {{ip(192, 168, 0, 2), ip(192, 168, 0, 255)}}},
        {"loopback and 0.0.0.0 skipped",
         {{loopback, ip(255, 0, 0, 0), true}, {0, 0, false}, {ip(10, 1, 2, 3), ip(255, 255, 0, 0), false}},
         nullptr,
         {{ip(10, 1, 2, 3), ip(10, 1, 255, 255)}}},
        {"setting replaces the broadcast", {{ip(192, 168, 0, 2), ip(255, 255, 255, 0), false}}, "192.168.0.7",
         {{ip(192, 168, 0, 2), ip(192, 168, 0, 7)}}},
        {"loopback setting: this PC alone", {{ip(192, 168, 0, 2), ip(255, 255, 255, 0), false}}, "127.255.255.255",
         {{loopback, ip(127, 255, 255, 255)}}},
        {"unreadable setting ignored", {{ip(192, 168, 0, 2), ip(255, 255, 255, 0), false}}, "everywhere",
         {{ip(192, 168, 0, 2), ip(192, 168, 0, 255)}}},
        {"no adapter", {}, nullptr, {}},
    };
    for (const Case& c : cases) {
        LOCAL_ADDRESS_TABLE t;
        build_local_address_table(c.interfaces, c.setting, &t);
        ASSERT_EQ(t.count, static_cast<int>(c.expected.size())) << c.what;
        for (int i = 0; i < t.count; ++i) {
            EXPECT_EQ(t.entries[i].address.ip, c.expected[i].first) << c.what;
            EXPECT_EQ(t.entries[i].broadcast.ip, c.expected[i].second) << c.what;
            EXPECT_EQ(t.entries[i].address.port, 0) << c.what;
        }
    }
    std::vector<qxp::InterfaceAddress> many(25, {ip(10, 0, 0, 1), ip(255, 0, 0, 0), false});
    LOCAL_ADDRESS_TABLE t;
    build_local_address_table(many, nullptr, &t);
    EXPECT_EQ(t.count, max_local_addresses);
}

TEST(TcpipAddresses, DottedTexts) {
    struct Case {
        const char* text;
        int ok;
        uint32_t value;
    };
    const Case cases[] = {
        {"192.168.0.2", 1, ip(192, 168, 0, 2)}, {"0.0.0.0", 1, 0},         {"255.255.255.255", 1, 0xFFFFFFFF},
        {"256.1.1.1", 0, 0},                    {"1.2.3", 0, 0},           {"1.2.3.4.5", 0, 0},
        {"Zeta's game", 0, 0},                  {"", 0, 0},                {"1.2.3.4 ", 0, 0},
        {"0001.2.3.4", 0, 0},
    };
    for (const Case& c : cases) {
        qxp::SocketAddress a{7, 9};
        EXPECT_EQ(TCPIP::parse_address(&a, c.text), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(a.ip, c.value) << c.text;
            EXPECT_EQ(a.port, 0) << c.text;
            char back[20];
            TCPIP::format_address(a, back);
            EXPECT_STREQ(back, c.text);
        }
    }
}

TEST(TcpipAddresses, PortSetting) {
    struct Case {
        const char* value;
        uint16_t port;
    };
    const Case cases[] = {{nullptr, 6667}, {"7000", 7000}, {"0", 0}, {"70000", 6667}, {"x1", 6667}, {"", 6667}};
    for (const Case& c : cases) {
        if (c.value) setenv("QX3_PORT", c.value, 1);
        else unsetenv("QX3_PORT");
        EXPECT_EQ(get_network_port(), c.port) << (c.value ? c.value : "unset");
    }
    unsetenv("QX3_PORT");
}

TEST_F(TcpipTest, StartsAndLinksTwoLayers) {
    TCPIP host(16), client(16);
    ASSERT_EQ(host.start(), 1);
    ASSERT_EQ(host.listen(0), 1);
    uint16_t port = host.listening_port();
    ASSERT_NE(port, 0);
    int c = client.connect(port, {loopback, 0});
    ASSERT_EQ(c, 0);
    int a = -1;
    ASSERT_TRUE(net_test::wait_for([&] { return (a = host.accept()) >= 0; }));
    EXPECT_EQ(a, 0);

    // A send larger than the socket buffers is delivered in full.
    std::vector<uint8_t> out(30000), in;
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(i * 7);
    EXPECT_EQ(client.send(c, out.data(), static_cast<int>(out.size())), 30000);
    uint8_t buffer[4096];
    ASSERT_TRUE(net_test::wait_for([&] {
        int n = host.receive(a, buffer, sizeof buffer);
        if (n > 0) in.insert(in.end(), buffer, buffer + n);
        return in.size() >= out.size();
    }));
    EXPECT_EQ(in, out);

    EXPECT_EQ(host.receive(5, buffer, 1), -1) << "free slot";
    EXPECT_EQ(host.send(5, buffer, 1), -1) << "free slot";
    client.close_connection(c);
    EXPECT_TRUE(net_test::wait_for([&] { return host.receive(a, buffer, sizeof buffer) == -2; }));
    EXPECT_FALSE(host.is_connected(a));
}

TEST_F(TcpipTest, LastSlotIsNeverGivenToAClient) {
    TCPIP host(4);
    ASSERT_EQ(host.listen(0), 1);
    uint16_t port = host.listening_port();
    TCPIP clients(4);
    int accepted = 0;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(clients.connect(port, {loopback, 0}), i);
        net_test::wait_for([&] {
            int a = host.accept();
            if (a >= 0) ++accepted;
            return a >= 0;
        }, 300);
    }
    EXPECT_EQ(accepted, 3);
    EXPECT_FALSE(host.is_connected(3));
    // The fourth link was accepted by the system and closed at once.
    uint8_t b;
    EXPECT_TRUE(net_test::wait_for([&] { return clients.receive(3, &b, 1) == -2; }));
    EXPECT_TRUE(clients.is_connected(0));
}

TEST_F(TcpipTest, StalledPeerLosesItsLinkWithinTheTimeLimit) {
    TCPIP host(2), client(2);
    ASSERT_EQ(host.listen(0), 1);
    ASSERT_EQ(client.connect(host.listening_port(), {loopback, 0}), 0);
    int a = -1;
    ASSERT_TRUE(net_test::wait_for([&] { return (a = host.accept()) >= 0; }));
    host.set_send_time_limit(50);
    std::vector<uint8_t> block(49999, 1);
    int result = 0;
    // The client never reads: the buffers fill and a send gives up.
    for (int i = 0; i < 400 && result >= 0; ++i) result = host.send(a, block.data(), static_cast<int>(block.size()));
    EXPECT_EQ(result, -2);
    EXPECT_FALSE(host.is_connected(a));
}

TEST_F(TcpipTest, DiscoveryDatagramsOnTheLoopback) {
    uint16_t port = net_test::free_port();
    TCPIP a(2), b(2);
    ASSERT_EQ(a.open_udp(port), 1);
    ASSERT_EQ(b.open_udp(port), 1);
    EXPECT_EQ(a.local_addresses().count, 1);
    EXPECT_EQ(a.send_datagram("hello", 5, port, nullptr, 0), 5);
    // Every program on the port hears the broadcast.
    char buffer[32];
    qxp::SocketAddress from;
    int socket_index = -1;
    for (TCPIP* t : {&a, &b}) {
        int n = 0;
        ASSERT_TRUE(net_test::wait_for([&] { return (n = t->receive_datagram(buffer, sizeof buffer, &from, &socket_index)) > 0; }));
        EXPECT_EQ(n, 5);
        EXPECT_EQ(from.ip, loopback);
    }
    // A reply to the sender reaches the sender alone.
    EXPECT_EQ(b.send_datagram("back", 4, from.port, &from, socket_index), 4);
    int n = 0;
    ASSERT_TRUE(net_test::wait_for([&] { return (n = a.receive_datagram(buffer, sizeof buffer, &from, &socket_index)) > 0; }));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(std::memcmp(buffer, "back", 4), 0);
    EXPECT_EQ(b.receive_datagram(buffer, sizeof buffer, &from, &socket_index), 0);
    EXPECT_EQ(a.send_datagram(nullptr, 5, port, nullptr, 0), 0);
    EXPECT_EQ(a.send_datagram("x", 0, port, nullptr, 0), 0);
}
