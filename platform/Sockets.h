#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// IPv4 sockets for network play: TCP links and UDP datagrams, every call
// non-blocking unless it says otherwise. Handles are plain descriptors; -1 is
// "no socket". Writes never raise SIGPIPE.
namespace qxp {

// An IPv4 address and port, both in host byte order (ip 127.0.0.1 is 0x7F000001).
struct SocketAddress {
    uint32_t ip = 0;
    uint16_t port = 0;
};

// Results of the send and receive calls besides a byte count.
constexpr long io_would_block = -1;  // nothing could be moved now
constexpr long io_failed = -2;       // the link is closed or broken

int open_tcp_socket();
int open_udp_socket();
void close_socket(int s);

bool set_reuse_address(int s);
bool set_nonblocking(int s);
bool set_linger(int s, bool on, int seconds);
bool set_keepalive(int s);
bool set_debug(int s);
bool set_send_buffer(int s, int bytes);
bool set_receive_buffer(int s, int bytes);
bool set_broadcast(int s);

bool bind_socket(int s, SocketAddress address);
bool listen_socket(int s, int backlog);
// The address and port the socket is bound to.
bool bound_address(int s, SocketAddress& out);

// Connects within timeout_ms; the socket keeps the blocking mode it had.
bool connect_socket(int s, SocketAddress address, int timeout_ms);
// A waiting connection as a new non-blocking socket, or -1.
int accept_connection(int listening);

// A byte count (0 or more), io_would_block or io_failed.
long send_some(int s, const void* data, size_t length);
// True when the socket can take more bytes within timeout_ms.
bool wait_writable(int s, int timeout_ms);
// A byte count above 0, 0 when nothing is waiting, or io_failed (the peer
// closed the link or it broke).
long receive_some(int s, void* buffer, size_t size);

// A byte count, io_would_block or io_failed.
long send_to(int s, const void* data, size_t length, SocketAddress to);
// The size of the datagram taken (above 0), 0 when none is waiting, io_failed.
long receive_from(int s, void* buffer, size_t size, SocketAddress& from);

// One IPv4 address of an interface that is up.
struct InterfaceAddress {
    uint32_t ip = 0;
    uint32_t mask = 0;
    bool loopback = false;
};
std::vector<InterfaceAddress> list_interface_addresses();

// True when the address has a name (reverse look-up).
bool reverse_lookup(uint32_t ip);
// This PC's name, cut to fit and always terminated.
void host_name(char* out, size_t size);

}  // namespace qxp
