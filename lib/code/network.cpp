#include "network.h"
#include "byte_codec.h"

#include "errors.h"

#include <cstring>

namespace {

void copy_name(char* out, const char* in, size_t size) {
    std::memset(out, 0, size);
    if (in) std::strncpy(out, in, size - 1);
}

}  // namespace

void make_discovery_request(uint8_t* out) {
    std::memset(out, 0, discovery_request_size);
    std::memcpy(out, discovery_request_text, discovery_text_length);
}

void make_discovery_announcement(uint8_t* out, const char* host_name, const char* game_name) {
    std::memset(out, 0, discovery_announce_size);
    std::memcpy(out, discovery_announce_text, discovery_text_length);
    copy_name(reinterpret_cast<char*>(out + discovery_host_offset), host_name, discovery_name_size);
    copy_name(reinterpret_cast<char*>(out + discovery_game_offset), game_name, discovery_name_size);
}

void make_discovery_goodbye(uint8_t* out, const char* host_name) {
    std::memset(out, 0, discovery_announce_size);
    std::memcpy(out, discovery_goodbye_text, discovery_text_length);
    copy_name(reinterpret_cast<char*>(out + discovery_host_offset), host_name, discovery_name_size);
}

int SERVER_LIST::apply_datagram(const uint8_t* data, int size, const char* address,
                                const std::function<bool()>& resolves) {
    if (!data || size < discovery_text_length || !address) return 0;
    if (std::memcmp(data, discovery_announce_text, discovery_text_length) == 0) {
        // A short announcement carries no whole game name: ignored.
        if (size < discovery_announce_size || count >= max_listed_servers) return 0;
        for (int i = 0; i < count; ++i)
            if (std::strcmp(entries[i].address, address) == 0) return 0;
        if (resolves && !resolves()) return 0;
        LISTED_SERVER& e = entries[count];
        copy_name(e.address, address, sizeof e.address);
        std::memcpy(e.game_name, data + discovery_game_offset, discovery_name_size);
        e.game_name[discovery_name_size - 1] = 0;
        ++count;
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int i = 0; i + 1 < count; ++i)
                if (std::strcmp(entries[i].game_name, entries[i + 1].game_name) > 0) {
                    std::swap(entries[i], entries[i + 1]);
                    swapped = true;
                }
        }
        return 1;
    }
    if (std::memcmp(data, discovery_goodbye_text, discovery_text_length) == 0) {
        for (int i = 0; i < count; ++i)
            if (std::strcmp(entries[i].address, address) == 0) {
                for (int j = i; j + 1 < count; ++j) entries[j] = entries[j + 1];
                --count;
                entries[count] = LISTED_SERVER{};
                return 1;
            }
    }
    return 0;
}

NETWORK::NETWORK(int* ok_out, NETWORK_CALLBACK joined_callback, NETWORK_CALLBACK lost_callback, uint16_t port)
    : layer(std::make_unique<TCPIP>(network_slot_count)),
      joined(std::move(joined_callback)),
      lost(std::move(lost_callback)),
      game_port(port),
      frame(std::make_unique<uint8_t[]>(4 + net_message_capacity)) {
    for (SLOT& s : slots) s.buffer = std::make_unique<uint8_t[]>(net_message_capacity);
    int ok = layer->start();
    if (ok) layer->open_udp(game_port);
    if (ok_out) *ok_out = ok;
}

NETWORK::~NETWORK() {
    if (hosting) {
        uint8_t goodbye[discovery_announce_size];
        make_discovery_goodbye(goodbye, own_host_name);
        layer->send_datagram(goodbye, sizeof goodbye, game_port, nullptr, 0);
    }
    layer->close_all();
}

int NETWORK::open_game(int join, const char* name) {
    if (!layer->start()) return 0;
    if (join == 0) {
        hosting = 1;
        if (layer->listen(game_port)) open = 1;
        copy_name(own_game_name, name, sizeof own_game_name);
        qxp::host_name(own_host_name, sizeof own_host_name);
        uint8_t announce[discovery_announce_size];
        make_discovery_announcement(announce, own_host_name, own_game_name);
        layer->send_datagram(announce, sizeof announce, game_port, nullptr, 0);
        return open;
    }
    contacting = 1;
    const char* target = name ? name : "";
    for (int i = 0; i < servers.count; ++i)
        if (name && std::strcmp(servers.entries[i].game_name, name) == 0) {
            contacting = 0;
            target = servers.entries[i].address;
        }
    hosting = 0;
    slots[0].state = -4;
    slots[0].length = 0;
    qxp::SocketAddress address;
    if (!TCPIP::parse_address(&address, target)) return open;
    int connection = layer->connect(game_port, address);
    slots[0].connection = static_cast<int16_t>(connection);
    if (connection != -1) {
        layer->close_udp();
        open = 1;
    }
    return open;
}

bool NETWORK::is_connected(int32_t network_id) const {
    int slot = hosting ? network_id - 1 : 0;
    return slot >= 0 && slot < network_slot_count && slots[slot].connection >= 0;
}

void NETWORK::lose_slot(int slot, int tell_client) {
    slots[slot].connection = -1;
    slots[slot].state = -4;
    if ((hosting || tell_client) && lost) lost(slot + 1);
}

int NETWORK::send_on_slot(int slot, const uint8_t* data, int length) {
    if (slots[slot].connection < 0) return 0;
    int r = layer->send(slots[slot].connection, data, length);
    if (r == length) return 1;
    if (r == -2 || !layer->is_connected(slots[slot].connection)) lose_slot(slot);
    return 0;
}

int NETWORK::send(const void* data, int length, int32_t network_id) {
    if (length <= 0 || !data) {
        QX_REPORT();
        return 0;
    }
    if (length >= net_message_capacity) return 0;
    // The length, least significant byte first, then the body: one write.
    uint8_t* f = frame.get();
    for (int i = 0; i < 4; ++i) f[i] = static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * i));
    std::memcpy(f + 4, data, static_cast<size_t>(length));
    int total = length + 4;
    if (!hosting) return send_on_slot(0, f, total);
    if (network_id == 0) {
        int tried = 0, failed = 0;
        for (int slot = 0; slot < network_slot_count; ++slot) {
            if (slots[slot].connection < 0) continue;
            ++tried;
            if (!send_on_slot(slot, f, total)) ++failed;
        }
        return tried > 0 && failed == 0 ? 1 : 0;
    }
    if (network_id < 1 || network_id > network_slot_count) return 0;
    return send_on_slot(network_id - 1, f, total);
}

void NETWORK::poll_datagrams() {
    uint8_t datagram[1000];
    qxp::SocketAddress from;
    int socket_index = 0;
    int n = layer->receive_datagram(datagram, sizeof datagram, &from, &socket_index);
    if (n <= 0) return;
    if (hosting) {
        if (n >= discovery_text_length + 1 && std::memcmp(datagram, discovery_request_text, discovery_text_length) == 0 &&
            datagram[discovery_text_length] == 0) {
            uint8_t announce[discovery_announce_size];
            make_discovery_announcement(announce, own_host_name, own_game_name);
            layer->send_datagram(announce, sizeof announce, from.port, &from, socket_index);
        }
        return;
    }
    char address[20];
    TCPIP::format_address(from, address);
    servers.apply_datagram(datagram, n, address, [&] { return TCPIP::resolves_address(from) != 0; });
}

int NETWORK::poll_slot(int slot, uint8_t* buffer, int32_t* sender_out, int32_t* length_out) {
    SLOT& s = slots[slot];
    while (s.state < 0) {
        int r = layer->receive(s.connection, &s.header[4 + s.state], 1);
        if (r < 0) {
            lose_slot(slot, 1);
            return 0;
        }
        if (r == 0) return 0;
        if (++s.state == 0) {
            int32_t length = le::get_i32(s.header);
            if (length == 0) {
                s.state = -4;
            } else if (length < 0 || length >= net_message_capacity) {
                // No body of this size can be held: the stream is lost.
                layer->close_connection(s.connection);
                lose_slot(slot, 1);
                return 0;
            } else {
                s.state = length;
                s.length = length;
            }
        }
    }
    while (s.length > 0) {
        int r = layer->receive(s.connection, s.buffer.get() + (s.state - s.length), s.length);
        if (r < 0) {
            lose_slot(slot, 1);
            return 0;
        }
        if (r == 0) return 0;
        s.length -= r;
    }
    if (sender_out) *sender_out = slot + 1;
    if (length_out) *length_out = s.state;
    std::memcpy(buffer, s.buffer.get(), static_cast<size_t>(s.state));
    s.state = -4;
    return 1;
}

int NETWORK::poll(uint8_t* buffer, int32_t* sender_out, int32_t* length_out) {
    // Links closed since the last poll are reported before their connection
    // slots can be given to new clients.
    for (int slot = 0; slot < network_slot_count; ++slot)
        if (slots[slot].connection >= 0 && !layer->is_connected(slots[slot].connection)) lose_slot(slot, 1);
    if (hosting) {
        for (int slot = 0; slot < network_slot_count; ++slot) {
            if (slots[slot].connection >= 0) continue;
            int connection = layer->accept();
            if (connection >= 0) {
                slots[slot].connection = static_cast<int16_t>(connection);
                slots[slot].state = -4;
                slots[slot].length = 0;
                if (joined) joined(slot + 1);
            }
            break;
        }
    }
    poll_datagrams();
    if (!buffer) return 0;
    for (int slot = 0; slot < network_slot_count; ++slot) {
        if (slots[slot].connection < 0) continue;
        if (poll_slot(slot, buffer, sender_out, length_out)) return 1;
    }
    return 0;
}

void NETWORK::close_link(int32_t network_id) {
    if (network_id < 1 || network_id > network_slot_count) return;
    int16_t connection = slots[network_id - 1].connection;
    if (connection >= 0) layer->close_connection(connection);
}

int NETWORK::get_local_addresses(char (*texts)[20], int capacity) {
    LOCAL_ADDRESS_TABLE table;
    get_local_ip_addresses(&table);
    int n = 0;
    for (int i = 0; i < table.count && i < capacity; ++i) TCPIP::format_address(table.entries[i].address, texts[n++]);
    return n;
}

int NETWORK::broadcast_request() {
    uint8_t request[discovery_request_size];
    make_discovery_request(request);
    return layer->send_datagram(request, sizeof request, game_port, nullptr, 0);
}

int NETWORK::send_datagram(const void* data, int length, const qxp::SocketAddress* address, int socket_index) {
    return layer->send_datagram(data, length, address ? address->port : game_port, address, socket_index);
}
