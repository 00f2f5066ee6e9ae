#pragma once
// The host nations of each edition of the international tournaments and of
// some club finals: the bidding (bids announced eight years ahead, the host
// drawn five years ahead), the fixed and rotating hosts, and the news of
// bids and decisions. Its state travels in "HostCountry.tmp".
#include "Date.h"

#include <cstdint>
#include <vector>

constexpr int HOST_ENTRY_BYTES = 34;
constexpr int8_t HOST_ANNOUNCED = -1;
constexpr int8_t HOST_OPEN = -2;
constexpr int8_t HOST_FIXED = -3;

struct HOST_BID {
    int32_t first = -1;
    int32_t second = -1;
};

struct HOST_ENTRY {
    int32_t comp_id = -1;
    uint16_t year = 0;  // 0: every year
    HOST_BID bids[3];
    int8_t state = HOST_OPEN;  // 0-2 the chosen bid
    uint16_t decision_day = 0;
    uint8_t cycle = 0;
};

void encode_host_entry(const HOST_ENTRY& e, uint8_t* bytes);
void decode_host_entry(const uint8_t* bytes, HOST_ENTRY& e);
int compare_host_entries(const HOST_ENTRY& a, const HOST_ENTRY& b);

class HOST_COUNTRY {
public:
    std::vector<HOST_ENTRY> entries;

    // Loads "HostCountry.tmp", or builds the table of a new game.
    HOST_COUNTRY();

    void build_host_table();
    // 1 when the file was read whole.
    int load();
    // 1 when written.
    int save();

    uint8_t find_hosts(int32_t comp_id, int32_t year, int32_t* first, int32_t* second, int any_state);
    uint8_t get_hosts(int32_t comp_id, int32_t* first, int32_t* second);
    void process_day(const DATE& date);
    void set_world_club_hosts();
    void toggle_oceania_club_host();

    void sort_entries();
};

extern HOST_COUNTRY* host_country;
