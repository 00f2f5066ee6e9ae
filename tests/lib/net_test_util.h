#pragma once
#include "Sockets.h"

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

// Loopback-only helpers for the network tests.
namespace net_test {

constexpr uint32_t loopback = 0x7F000001;

// Games in these tests live on this PC alone.
inline void use_loopback_only() { setenv("QX3_BROADCAST", "127.255.255.255", 1); }

// A port that no one on this PC listens on right now.
inline uint16_t free_port() {
    int s = qxp::open_tcp_socket();
    qxp::bind_socket(s, qxp::SocketAddress{loopback, 0});
    qxp::SocketAddress a;
    qxp::bound_address(s, a);
    qxp::close_socket(s);
    return a.port;
}

// Calls step until it returns true, at most tries times, a millisecond apart.
template <class F>
bool wait_for(F step, int tries = 3000) {
    for (int i = 0; i < tries; ++i) {
        if (step()) return true;
        usleep(1000);
    }
    return false;
}

}  // namespace net_test
