#include "tcpip.h"

#include "Clock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t loopback_ip = 0x7F000001;
constexpr int stream_buffer_bytes = 15000;
constexpr int connect_time_limit_ms = 5000;

bool is_loopback(uint32_t ip) { return (ip >> 24) == 127; }

}  // namespace

uint16_t get_network_port() {
    const char* text = std::getenv("QX3_PORT");
    if (!text || !*text) return default_network_port;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (*end != 0 || value < 0 || value > 65535) return default_network_port;
    return static_cast<uint16_t>(value);
}

void build_local_address_table(const std::vector<qxp::InterfaceAddress>& interfaces,
                               const char* broadcast_setting, LOCAL_ADDRESS_TABLE* table) {
    table->count = 0;
    qxp::SocketAddress setting;
    bool has_setting = broadcast_setting && TCPIP::parse_address(&setting, broadcast_setting);
    if (has_setting && is_loopback(setting.ip)) {
        table->entries[0].address = qxp::SocketAddress{loopback_ip, 0};
        table->entries[0].broadcast = setting;
        table->count = 1;
        return;
    }
    for (const qxp::InterfaceAddress& i : interfaces) {
        if (table->count >= max_local_addresses) break;
        if (i.loopback || i.ip == 0 || i.ip == loopback_ip) continue;
        LOCAL_ADDRESS& e = table->entries[table->count++];
        e.address = qxp::SocketAddress{i.ip, 0};
        e.broadcast = has_setting ? setting : qxp::SocketAddress{(i.ip & i.mask) | ~i.mask, 0};
    }
}

void get_local_ip_addresses(LOCAL_ADDRESS_TABLE* table) {
    build_local_address_table(qxp::list_interface_addresses(), std::getenv("QX3_BROADCAST"), table);
}

TCPIP::TCPIP(int slot_count_) : connections(slot_count_ > 0 ? slot_count_ : 0, -1),
                                slot_count(static_cast<int16_t>(slot_count_ > 0 ? slot_count_ : 0)) {
    for (int i = 0; i < max_local_addresses; ++i) udp_receive[i] = udp_send[i] = listeners[i] = -1;
}

TCPIP::~TCPIP() { close_all(); }

int TCPIP::start() {
    started = 1;
    return loopback_test();
}

// A listening socket on an ephemeral loopback port and a connection to it;
// a fixed port could be taken by a game already hosted on this PC.
int TCPIP::loopback_test() {
    if (!started) return 0;
    int server = make_listening_socket(qxp::SocketAddress{loopback_ip, 0});
    if (server < 0) return 0;
    qxp::SocketAddress bound;
    int result = 0;
    if (qxp::bound_address(server, bound)) {
        int client = qxp::open_tcp_socket();
        if (client >= 0 && qxp::set_reuse_address(client) && qxp::connect_socket(client, bound, connect_time_limit_ms))
            result = 1;
        qxp::close_socket(client);
    }
    qxp::close_socket(server);
    return result;
}

void TCPIP::set_stream_options(int s) {
    qxp::set_linger(s, false, 0);
    qxp::set_keepalive(s);
    qxp::set_debug(s);  // refused without privileges; it only adds kernel tracing
    qxp::set_send_buffer(s, stream_buffer_bytes);
    qxp::set_receive_buffer(s, stream_buffer_bytes);
}

int TCPIP::make_listening_socket(const qxp::SocketAddress& address) {
    int s = qxp::open_tcp_socket();
    if (s < 0) return -1;
    if (!qxp::set_reuse_address(s) || !qxp::set_nonblocking(s) || !qxp::set_linger(s, false, 0)) {
        qxp::close_socket(s);
        return -1;
    }
    set_stream_options(s);
    if (!qxp::bind_socket(s, address) || !qxp::listen_socket(s, slot_count > 0 ? slot_count : 1)) {
        qxp::close_socket(s);
        return -1;
    }
    return s;
}

int TCPIP::listen(uint16_t port) {
    if (connections.empty()) return 0;
    if (!started && !start()) return 0;
    for (int& s : listeners) {
        qxp::close_socket(s);
        s = -1;
    }
    LOCAL_ADDRESS_TABLE table;
    get_local_ip_addresses(&table);
    int any = 0;
    for (int i = 0; i < table.count; ++i) {
        qxp::SocketAddress a = table.entries[i].address;
        a.port = port;
        listeners[i] = make_listening_socket(a);
        if (listeners[i] >= 0) any = 1;
    }
    return any;
}

uint16_t TCPIP::listening_port() const {
    for (int s : listeners) {
        qxp::SocketAddress a;
        if (s >= 0 && qxp::bound_address(s, a)) return a.port;
    }
    return 0;
}

int TCPIP::connect(uint16_t port, const qxp::SocketAddress& address) {
    if (connections.empty()) return -1;
    if (!started && !start()) return -1;
    int slot = -1;
    for (int i = 0; i < slot_count; ++i)
        if (connections[i] < 0) {
            slot = i;
            break;
        }
    if (slot < 0) return -1;
    int s = qxp::open_tcp_socket();
    if (s < 0) return -1;
    qxp::SocketAddress target = address;
    target.port = port;
    if (!qxp::set_reuse_address(s) || !qxp::connect_socket(s, target, connect_time_limit_ms)) {
        qxp::close_socket(s);
        return -1;
    }
    qxp::set_nonblocking(s);
    set_stream_options(s);
    connections[slot] = s;
    return slot;
}

int TCPIP::accept() {
    for (int l : listeners) {
        if (l < 0) continue;
        int s = qxp::accept_connection(l);
        if (s < 0) continue;
        for (int i = 0; i < slot_count - 1; ++i)
            if (connections[i] < 0) {
                connections[i] = s;
                return i;
            }
        qxp::close_socket(s);
    }
    return -1;
}

bool TCPIP::is_connected(int slot) const {
    return slot >= 0 && slot < slot_count && connections[slot] >= 0;
}

// Sends every byte, waiting for room while the peer is slow, but never longer
// than the send time limit in all: a stalled peer loses its link instead of
// holding up the game.
int TCPIP::send(int slot, const void* data, int length) {
    if (!is_connected(slot) || !data || length < 0) return -1;
    const char* bytes = static_cast<const char*>(data);
    int done = 0;
    int32_t deadline = qxp::clock_ms() + send_time_limit_ms;
    while (done < length) {
        long n = qxp::send_some(connections[slot], bytes + done, static_cast<size_t>(length - done));
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        int32_t left = deadline - qxp::clock_ms();
        if (n == qxp::io_failed || left <= 0 || !qxp::wait_writable(connections[slot], left)) {
            close_connection(slot);
            return -2;
        }
    }
    return done;
}

int TCPIP::receive(int slot, void* buffer, int size) {
    if (!is_connected(slot) || !buffer || size <= 0) return -1;
    long n = qxp::receive_some(connections[slot], buffer, static_cast<size_t>(size));
    if (n == qxp::io_failed) {
        close_connection(slot);
        return -2;
    }
    return static_cast<int>(n);
}

void TCPIP::close_connection(int slot) {
    if (slot < 0 || slot >= slot_count || connections[slot] < 0) return;
    qxp::close_socket(connections[slot]);
    connections[slot] = -1;
}

void TCPIP::close_all() {
    for (int i = 0; i < slot_count; ++i) close_connection(i);
    for (int& s : listeners) {
        qxp::close_socket(s);
        s = -1;
    }
    close_udp();
    started = 0;
}

// Each local address has two discovery sockets: one on (broadcast address,
// port) that hears the broadcasts of every game on this PC and its network,
// and one on (address, any port) that sends and hears the replies meant for
// this program alone.
int TCPIP::open_udp(uint16_t port) {
    if (!started && !start()) return 0;
    close_udp();
    get_local_ip_addresses(&addresses);
    int any = 0;
    for (int i = 0; i < addresses.count; ++i) {
        qxp::SocketAddress hear = addresses.entries[i].broadcast;
        hear.port = port;
        bool shared = false;
        for (int j = 0; j < i; ++j)
            if (udp_receive[j] >= 0 && addresses.entries[j].broadcast.ip == hear.ip) shared = true;
        for (int which = 0; which < 2; ++which) {
            if (which == 0 && shared) continue;
            int s = qxp::open_udp_socket();
            if (s < 0) continue;
            qxp::SocketAddress at = which == 0 ? hear : addresses.entries[i].address;
            bool ok = qxp::set_broadcast(s) && qxp::set_nonblocking(s) && (which == 1 || qxp::set_reuse_address(s)) &&
                      qxp::bind_socket(s, at);
            if (!ok) {
                qxp::close_socket(s);
                continue;
            }
            qxp::set_linger(s, true, 0);
            qxp::set_debug(s);
            (which == 0 ? udp_receive : udp_send)[i] = s;
            any = 1;
        }
    }
    return any;
}

void TCPIP::close_udp() {
    for (int i = 0; i < max_local_addresses; ++i) {
        qxp::close_socket(udp_receive[i]);
        qxp::close_socket(udp_send[i]);
        udp_receive[i] = udp_send[i] = -1;
    }
}

int TCPIP::send_datagram(const void* data, int length, uint16_t port, const qxp::SocketAddress* address,
                         int socket_index) {
    if (!data || length <= 0) return 0;
    if (address) {
        if (socket_index < 0 || socket_index >= max_local_addresses || udp_send[socket_index] < 0) return -1;
        return static_cast<int>(qxp::send_to(udp_send[socket_index], data, static_cast<size_t>(length), *address));
    }
    int total = 0;
    for (int i = 0; i < addresses.count; ++i) {
        if (udp_send[i] < 0) continue;
        qxp::SocketAddress to = addresses.entries[i].broadcast;
        to.port = port;
        long n = qxp::send_to(udp_send[i], data, static_cast<size_t>(length), to);
        if (n > 0) total += static_cast<int>(n);
    }
    return static_cast<int16_t>(total);
}

int TCPIP::receive_datagram(void* buffer, int size, qxp::SocketAddress* from_out, int* socket_out) {
    if (!buffer || size <= 0 || !from_out) return 0;
    for (int i = 0; i < max_local_addresses; ++i) {
        for (int s : {udp_receive[i], udp_send[i]}) {
            if (s < 0) continue;
            long n = qxp::receive_from(s, buffer, static_cast<size_t>(size), *from_out);
            if (n > 0) {
                if (socket_out) *socket_out = i;
                return static_cast<int>(n);
            }
        }
    }
    return 0;
}

int TCPIP::resolves_address(const qxp::SocketAddress& address) { return qxp::reverse_lookup(address.ip) ? 1 : 0; }

int TCPIP::parse_address(qxp::SocketAddress* address_out, const char* text) {
    if (!address_out || !text) return 0;
    uint32_t ip = 0;
    const char* p = text;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (*p != '.') return 0;
            ++p;
        }
        if (*p < '0' || *p > '9') return 0;
        int value = 0;
        for (int digits = 0; *p >= '0' && *p <= '9'; ++p, ++digits) {
            if (digits == 3) return 0;
            value = value * 10 + (*p - '0');
        }
        if (value > 255) return 0;
        ip = (ip << 8) | static_cast<uint32_t>(value);
    }
    if (*p != 0) return 0;
    *address_out = qxp::SocketAddress{ip, 0};
    return 1;
}

void TCPIP::format_address(const qxp::SocketAddress& address, char* text_out) {
    std::snprintf(text_out, 16, "%u.%u.%u.%u", (address.ip >> 24) & 255, (address.ip >> 16) & 255,
                  (address.ip >> 8) & 255, address.ip & 255);
}
