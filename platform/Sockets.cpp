#include "Sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qxp {
namespace {

sockaddr_in to_sockaddr(SocketAddress a) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(a.ip);
    sa.sin_port = htons(a.port);
    return sa;
}

SocketAddress from_sockaddr(const sockaddr_in& sa) {
    return SocketAddress{ntohl(sa.sin_addr.s_addr), ntohs(sa.sin_port)};
}

bool set_int_option(int s, int level, int name, int value) {
    return setsockopt(s, level, name, &value, sizeof value) == 0;
}

bool would_block(int e) { return e == EAGAIN || e == EWOULDBLOCK; }

}  // namespace

int open_tcp_socket() { return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP); }

int open_udp_socket() { return socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP); }

void close_socket(int s) {
    if (s >= 0) close(s);
}

bool set_reuse_address(int s) { return set_int_option(s, SOL_SOCKET, SO_REUSEADDR, 1); }

bool set_nonblocking(int s) {
    int flags = fcntl(s, F_GETFL, 0);
    return flags >= 0 && fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool set_linger(int s, bool on, int seconds) {
    linger l{};
    l.l_onoff = on ? 1 : 0;
    l.l_linger = seconds;
    return setsockopt(s, SOL_SOCKET, SO_LINGER, &l, sizeof l) == 0;
}

bool set_keepalive(int s) { return set_int_option(s, SOL_SOCKET, SO_KEEPALIVE, 1); }

bool set_debug(int s) { return set_int_option(s, SOL_SOCKET, SO_DEBUG, 1); }

bool set_send_buffer(int s, int bytes) { return set_int_option(s, SOL_SOCKET, SO_SNDBUF, bytes); }

bool set_receive_buffer(int s, int bytes) { return set_int_option(s, SOL_SOCKET, SO_RCVBUF, bytes); }

bool set_broadcast(int s) { return set_int_option(s, SOL_SOCKET, SO_BROADCAST, 1); }

bool bind_socket(int s, SocketAddress address) {
    sockaddr_in sa = to_sockaddr(address);
    return bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
}

bool listen_socket(int s, int backlog) { return listen(s, backlog) == 0; }

bool bound_address(int s, SocketAddress& out) {
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    if (getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return false;
    out = from_sockaddr(sa);
    return true;
}

bool connect_socket(int s, SocketAddress address, int timeout_ms) {
    int flags = fcntl(s, F_GETFL, 0);
    if (flags < 0 || fcntl(s, F_SETFL, flags | O_NONBLOCK) != 0) return false;
    sockaddr_in sa = to_sockaddr(address);
    bool ok = false;
    if (connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        pollfd p{s, POLLOUT, 0};
        int r;
        do r = ::poll(&p, 1, timeout_ms); while (r < 0 && errno == EINTR);
        if (r == 1) {
            int error = 0;
            socklen_t len = sizeof error;
            ok = getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
        }
    }
    fcntl(s, F_SETFL, flags);
    return ok;
}

int accept_connection(int listening) {
    int s = accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    return s >= 0 ? s : -1;
}

long send_some(int s, const void* data, size_t length) {
    ssize_t n = send(s, data, length, MSG_NOSIGNAL);
    if (n >= 0) return static_cast<long>(n);
    if (would_block(errno) || errno == EINTR) return io_would_block;
    return io_failed;
}

bool wait_writable(int s, int timeout_ms) {
    pollfd p{s, POLLOUT, 0};
    int r;
    do r = ::poll(&p, 1, timeout_ms < 0 ? 0 : timeout_ms); while (r < 0 && errno == EINTR);
    return r == 1 && (p.revents & POLLOUT) != 0;
}

long receive_some(int s, void* buffer, size_t size) {
    ssize_t n = recv(s, buffer, size, 0);
    if (n > 0) return static_cast<long>(n);
    if (n < 0 && (would_block(errno) || errno == EINTR)) return 0;
    return io_failed;
}

long send_to(int s, const void* data, size_t length, SocketAddress to) {
    sockaddr_in sa = to_sockaddr(to);
    ssize_t n = sendto(s, data, length, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    if (n >= 0) return static_cast<long>(n);
    if (would_block(errno) || errno == EINTR) return io_would_block;
    return io_failed;
}

long receive_from(int s, void* buffer, size_t size, SocketAddress& from) {
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    ssize_t n = recvfrom(s, buffer, size, 0, reinterpret_cast<sockaddr*>(&sa), &len);
    if (n > 0) {
        from = from_sockaddr(sa);
        return static_cast<long>(n);
    }
    if (n == 0 || would_block(errno) || errno == EINTR) return 0;
    return io_failed;
}

std::vector<InterfaceAddress> list_interface_addresses() {
    std::vector<InterfaceAddress> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        if (!(i->ifa_flags & IFF_UP)) continue;
        InterfaceAddress a;
        a.ip = ntohl(reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
        if (i->ifa_netmask) a.mask = ntohl(reinterpret_cast<sockaddr_in*>(i->ifa_netmask)->sin_addr.s_addr);
        a.loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
        out.push_back(a);
    }
    freeifaddrs(list);
    return out;
}

bool reverse_lookup(uint32_t ip) {
    sockaddr_in sa = to_sockaddr(SocketAddress{ip, 0});
    char host[NI_MAXHOST];
    return getnameinfo(reinterpret_cast<sockaddr*>(&sa), sizeof sa, host, sizeof host, nullptr, 0, NI_NAMEREQD) == 0;
}

void host_name(char* out, size_t size) {
    if (!out || size == 0) return;
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) name[0] = 0;
    std::strncpy(out, name, size - 1);
    out[size - 1] = 0;
}

}  // namespace qxp
