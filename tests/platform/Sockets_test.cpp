#include "Sockets.h"

#include <gtest/gtest.h>
#include <cstring>
#include <unistd.h>

namespace {

constexpr uint32_t loopback = 0x7F000001;

struct Pair {
    int server = -1, client = -1, accepted = -1;
    Pair() {
        server = qxp::open_tcp_socket();
        EXPECT_TRUE(qxp::bind_socket(server, {loopback, 0}));
        EXPECT_TRUE(qxp::listen_socket(server, 4));
        qxp::SocketAddress at;
        EXPECT_TRUE(qxp::bound_address(server, at));
        client = qxp::open_tcp_socket();
        EXPECT_TRUE(qxp::connect_socket(client, at, 2000));
        EXPECT_TRUE(qxp::set_nonblocking(client));
        for (int i = 0; i < 2000 && accepted < 0; ++i) {
            accepted = qxp::accept_connection(server);
            if (accepted < 0) usleep(1000);
        }
    }
    ~Pair() {
        qxp::close_socket(server);
        qxp::close_socket(client);
        qxp::close_socket(accepted);
    }
};

}  // namespace

TEST(Sockets, StreamCarriesBytesAndReportsTheClosedPeer) {
    Pair p;
    ASSERT_GE(p.accepted, 0);
    char buffer[16];
    EXPECT_EQ(qxp::receive_some(p.accepted, buffer, sizeof buffer), 0) << "nothing waiting yet";
    EXPECT_EQ(qxp::send_some(p.client, "hello", 5), 5);
    long n = 0;
    for (int i = 0; i < 2000 && n == 0; ++i) {
        n = qxp::receive_some(p.accepted, buffer, sizeof buffer);
        if (n == 0) usleep(1000);
    }
    ASSERT_EQ(n, 5);
    EXPECT_EQ(std::memcmp(buffer, "hello", 5), 0);

    qxp::close_socket(p.client);
    p.client = -1;
    for (int i = 0; i < 2000 && n != qxp::io_failed; ++i) {
        n = qxp::receive_some(p.accepted, buffer, sizeof buffer);
        if (n == 0) usleep(1000);
    }
    EXPECT_EQ(n, qxp::io_failed);
    // Writing to the gone peer fails instead of raising SIGPIPE.
    long w = 0;
    for (int i = 0; i < 100 && w != qxp::io_failed; ++i) w = qxp::send_some(p.accepted, "x", 1);
    EXPECT_EQ(w, qxp::io_failed);
}

TEST(Sockets, ConnectToAClosedPortFails) {
    int s = qxp::open_tcp_socket();
    qxp::bind_socket(s, {loopback, 0});
    qxp::SocketAddress unused;
    qxp::bound_address(s, unused);
    qxp::close_socket(s);
    int c = qxp::open_tcp_socket();
    EXPECT_FALSE(qxp::connect_socket(c, unused, 2000));
    qxp::close_socket(c);
}

TEST(Sockets, DatagramsNameTheirSender) {
    int a = qxp::open_udp_socket(), b = qxp::open_udp_socket();
    ASSERT_TRUE(qxp::bind_socket(a, {loopback, 0}));
    ASSERT_TRUE(qxp::bind_socket(b, {loopback, 0}));
    ASSERT_TRUE(qxp::set_nonblocking(b));
    qxp::SocketAddress at_a, at_b, from;
    qxp::bound_address(a, at_a);
    qxp::bound_address(b, at_b);
    char buffer[8];
    EXPECT_EQ(qxp::receive_from(b, buffer, sizeof buffer, from), 0);
    EXPECT_EQ(qxp::send_to(a, "ping", 4, at_b), 4);
    long n = 0;
    for (int i = 0; i < 2000 && n == 0; ++i) {
        n = qxp::receive_from(b, buffer, sizeof buffer, from);
        if (n == 0) usleep(1000);
    }
    EXPECT_EQ(n, 4);
    EXPECT_EQ(from.ip, loopback);
    EXPECT_EQ(from.port, at_a.port);
    qxp::close_socket(a);
    qxp::close_socket(b);
}

TEST(Sockets, InterfacesIncludeTheLoopback) {
    bool seen = false;
    for (const auto& i : qxp::list_interface_addresses())
        if (i.ip == loopback) seen = i.loopback;
    EXPECT_TRUE(seen);
    char name[8];
    qxp::host_name(name, sizeof name);
    EXPECT_LT(std::strlen(name), sizeof name);
}
