#pragma once
#include "Sockets.h"

#include <cstdint>
#include <vector>

// The TCP/IP layer of network play: proving that TCP/IP works on this PC,
// this PC's IPv4 addresses and their broadcast addresses, one listening TCP
// socket per local address, discovery datagram sockets, and a table of
// connection sockets with non-blocking send and receive.

constexpr int max_local_addresses = 20;
constexpr uint16_t default_network_port = 6667;

// The port of network play: QX3_PORT when it holds a number 0-65535, else 6667.
uint16_t get_network_port();

struct LOCAL_ADDRESS {
    qxp::SocketAddress address;    // port 0
    qxp::SocketAddress broadcast;  // port 0
};

struct LOCAL_ADDRESS_TABLE {
    int16_t count = 0;
    LOCAL_ADDRESS entries[max_local_addresses];
};

// Builds the table from the interfaces' addresses. Loopback and 0.0.0.0 are
// left out and the broadcast address is (address AND mask) OR (NOT mask).
// A broadcast setting (a dotted address) replaces every broadcast address; a
// loopback setting (127.x.x.x) makes a game of this PC alone, whose only
// address is 127.0.0.1. At most 20 entries.
void build_local_address_table(const std::vector<qxp::InterfaceAddress>& interfaces,
                               const char* broadcast_setting, LOCAL_ADDRESS_TABLE* table);

// The table of this PC, with QX3_BROADCAST as the broadcast setting.
void get_local_ip_addresses(LOCAL_ADDRESS_TABLE* table);

class TCPIP {
public:
    explicit TCPIP(int slot_count);
    ~TCPIP();
    TCPIP(const TCPIP&) = delete;
    TCPIP& operator=(const TCPIP&) = delete;

    // 1 when TCP/IP is usable: a connection to this PC's own loopback works.
    int start();
    int loopback_test();

    // 1 when at least one listening socket is set up on (local address, port).
    int listen(uint16_t port);
    // The connection slot of a new link to (address, port), or -1.
    int connect(uint16_t port, const qxp::SocketAddress& address);
    // The slot of a newly accepted connection, or -1. The last slot is never
    // given to an accepted connection.
    int accept();

    // The bytes sent (all of them), -1 for a free slot or bad arguments, -2
    // when the link failed or could take nothing for the send time limit (the
    // connection is then closed and its slot freed).
    int send(int slot, const void* data, int length);
    // The bytes received, 0 when none are waiting, -1 for a free slot or bad
    // arguments, -2 when the peer closed the link or it failed (then closed).
    int receive(int slot, void* buffer, int size);

    void close_connection(int slot);
    void close_all();
    bool is_connected(int slot) const;

    // 1 when at least one discovery socket is bound.
    int open_udp(uint16_t port);
    void close_udp();

    // With an address: one datagram on discovery socket socket_index, the
    // system's result. Without: a broadcast on every discovery socket to its
    // broadcast address; the total bytes sent.
    int send_datagram(const void* data, int length, uint16_t port, const qxp::SocketAddress* address,
                      int socket_index);
    // The size of the first waiting datagram, its sender and socket index; 0
    // when none is waiting.
    int receive_datagram(void* buffer, int size, qxp::SocketAddress* from_out, int* socket_out);

    static int resolves_address(const qxp::SocketAddress& address);
    // Reads "%d.%d.%d.%d" (each 0-255) into an address with port 0; 0 when the
    // text is not such an address.
    static int parse_address(qxp::SocketAddress* address_out, const char* text);
    // Writes "%d.%d.%d.%d" into a text of at least 16 bytes.
    static void format_address(const qxp::SocketAddress& address, char* text_out);

    // The port of the first listening socket (what port 0 was given), or 0.
    uint16_t listening_port() const;
    // How long a send may wait for a slow peer before the link is dropped.
    void set_send_time_limit(int milliseconds) { send_time_limit_ms = milliseconds; }
    const LOCAL_ADDRESS_TABLE& local_addresses() const { return addresses; }

private:
    void set_stream_options(int s);
    int make_listening_socket(const qxp::SocketAddress& address);

    std::vector<int> connections;
    int16_t slot_count;
    LOCAL_ADDRESS_TABLE addresses;
    int udp_receive[max_local_addresses];
    int udp_send[max_local_addresses];
    int listeners[max_local_addresses];
    int started = 0;
    int send_time_limit_ms = 5000;
};
