#pragma once
#include "tcpip.h"

#include <cstdint>
#include <functional>
#include <memory>

// Network play's transport: the host with up to fifteen client PCs, messages
// framed by their length on TCP, and discovery of hosted games by UDP
// broadcasts. Polled from the screen loop, never waited on.
//
// Network ids: on the host, connection slot n is network id n + 1 (1-16) and
// id 0 in send means every client; on a client, slot 0 is the host's link and
// its messages carry network id 1.

constexpr int network_slot_count = 16;
constexpr int max_listed_servers = 9;
constexpr int net_message_capacity = 50000;  // a body is 1 to 49,999 bytes
constexpr int discovery_name_size = 50;

// The discovery datagrams.
constexpr char discovery_request_text[] = "QX3 LIST SERVER REQ";
constexpr char discovery_announce_text[] = "QX3 LIST SERVER ACK";
constexpr char discovery_goodbye_text[] = "QX3 LIST SERVER BYE";
constexpr int discovery_text_length = 19;
constexpr int discovery_request_size = 20;
constexpr int discovery_announce_size = 119;  // text, host name at 19, game name at 69
constexpr int discovery_host_offset = 19;
constexpr int discovery_game_offset = 69;

// Datagram layouts, written into out (20 or 119 bytes).
void make_discovery_request(uint8_t* out);
void make_discovery_announcement(uint8_t* out, const char* host_name, const char* game_name);
void make_discovery_goodbye(uint8_t* out, const char* host_name);

struct LISTED_SERVER {
    char game_name[discovery_name_size];
    char address[discovery_name_size];  // dotted IPv4 text
};

// The list of hosted games a client has heard of: at most nine, one per
// address, sorted by game name in byte order.
struct SERVER_LIST {
    int16_t count = 0;
    LISTED_SERVER entries[max_listed_servers] = {};

    // Applies one datagram from the sender's dotted address: an announcement
    // (at least 119 bytes) adds the game when the address is new, the list
    // has room and resolves(address) holds; a goodbye removes the address's
    // game. Returns 1 when the list changed.
    int apply_datagram(const uint8_t* data, int size, const char* address,
                       const std::function<bool()>& resolves);
};

using NETWORK_CALLBACK = std::function<void(int32_t network_id)>;

class NETWORK {
public:
    // ok_out: 1 when TCP/IP works on this PC (and the discovery sockets were
    // tried), else 0. The port is that of both the TCP links and discovery.
    NETWORK(int* ok_out, NETWORK_CALLBACK joined_callback, NETWORK_CALLBACK lost_callback,
            uint16_t port = get_network_port());
    ~NETWORK();
    NETWORK(const NETWORK&) = delete;
    NETWORK& operator=(const NETWORK&) = delete;

    // join 0 hosts a game called name; join 1 joins the listed game called
    // name, or the dotted address name. Returns the open flag (1 success).
    int open_game(int join, const char* name);

    // 1 when the message went to the connection (for id 0: to every
    // connected client, and at least one was connected), else 0.
    int send(const void* data, int length, int32_t network_id);

    // 1 when a whole message has been copied into buffer (which holds
    // net_message_capacity bytes), with its sender's network id and length.
    int poll(uint8_t* buffer, int32_t* sender_out, int32_t* length_out = nullptr);

    // Closes the link of network id 1-16; the next poll reports it lost.
    void close_link(int32_t network_id);

    // This PC's IPv4 addresses as dotted texts, 20 bytes each; their number.
    int get_local_addresses(char (*texts)[20], int capacity);

    // The discovery request broadcast by the join screen.
    int broadcast_request();
    int send_datagram(const void* data, int length, const qxp::SocketAddress* address, int socket_index);

    int is_open() const { return open; }
    int is_hosting() const { return hosting; }
    bool is_connected(int32_t network_id) const;
    // Set while joining until the name was found in the server list.
    int contacting_server() const { return contacting; }
    SERVER_LIST servers;

    TCPIP& tcpip() { return *layer; }
    uint16_t port() const { return game_port; }

private:
    struct SLOT {
        int16_t connection = -1;
        int32_t length = 0;
        int32_t state = -4;
        uint8_t header[4] = {};
        std::unique_ptr<uint8_t[]> buffer;
    };

    int send_on_slot(int slot, const uint8_t* frame, int length);
    // Frees a connection slot. A lost receive tells the lost callback in
    // both roles; a failed send tells it only on the host.
    void lose_slot(int slot, int tell_client = 0);
    int poll_slot(int slot, uint8_t* buffer, int32_t* sender_out, int32_t* length_out);
    void poll_datagrams();

    std::unique_ptr<TCPIP> layer;
    SLOT slots[network_slot_count];
    int open = 0;
    int hosting = 0;
    int contacting = 0;
    NETWORK_CALLBACK joined;
    NETWORK_CALLBACK lost;
    uint16_t game_port;
    char own_game_name[discovery_name_size] = {};
    char own_host_name[discovery_name_size] = {};
    std::unique_ptr<uint8_t[]> frame;
};
