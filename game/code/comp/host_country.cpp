#include "host_country.h"

#include "byte_codec.h"
#include "comp_records.h"
#include "errors.h"
#include "news.h"
#include "os.h"
#include "utils.h"
#include "well_known.h"
#include "write_beside.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kSource = "host_country.cpp";
using namespace comp_records;

int32_t nation_id(int32_t well_known_index) {
    const qx3_nation* n = nation_at(well_known_index);
    return n ? n->id : -1;
}
int32_t comp_id(int32_t well_known_index) {
    const qx3_club_comp* c = comp_at(well_known_index);
    return c ? c->id : -1;
}

// One edition: its bids (first and second host by well-known index, -1 none)
// and its state.
struct EDITION {
    int32_t bids[3][2];
    int8_t state;
};

}  // namespace

HOST_COUNTRY* host_country = nullptr;

void encode_host_entry(const HOST_ENTRY& e, uint8_t* b) {
    le::put_i32(b, e.comp_id);
    le::put_i16(b + 4, static_cast<int16_t>(e.year));
    for (int i = 0; i < 3; ++i) {
        le::put_i32(b + 6 + 8 * i, e.bids[i].first);
        le::put_i32(b + 10 + 8 * i, e.bids[i].second);
    }
    le::put_i8(b + 30, e.state);
    le::put_i16(b + 31, static_cast<int16_t>(e.decision_day));
    b[33] = e.cycle;
}

void decode_host_entry(const uint8_t* b, HOST_ENTRY& e) {
    e.comp_id = le::get_i32(b);
    e.year = le::get_u16(b + 4);
    for (int i = 0; i < 3; ++i) {
        e.bids[i].first = le::get_i32(b + 6 + 8 * i);
        e.bids[i].second = le::get_i32(b + 10 + 8 * i);
    }
    e.state = le::get_i8(b + 30);
    e.decision_day = le::get_u16(b + 31);
    e.cycle = b[33];
}

int compare_host_entries(const HOST_ENTRY& a, const HOST_ENTRY& b) {
    if (a.year != b.year) return a.year < b.year ? -1 : 1;
    if (a.decision_day != b.decision_day) return a.decision_day < b.decision_day ? -1 : 1;
    return 0;
}

HOST_COUNTRY::HOST_COUNTRY() {
    if (!load()) build_host_table();
}

void HOST_COUNTRY::sort_entries() {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const HOST_ENTRY& a, const HOST_ENTRY& b) { return compare_host_entries(a, b) < 0; });
}

void HOST_COUNTRY::build_host_table() {
    using namespace well_known;
    entries.clear();
    const int32_t N = -1;
    // Adds the editions of one competition from its first year on.
    auto group = [this](int32_t comp, int first_year, int step, uint8_t cycle, uint16_t day,
                        std::initializer_list<EDITION> editions) {
        int y = first_year;
        for (const EDITION& ed : editions) {
            HOST_ENTRY e;
            e.comp_id = comp_id(comp);
            e.year = static_cast<uint16_t>(y);
            for (int i = 0; i < 3; ++i) {
                e.bids[i].first = ed.bids[i][0] >= 0 ? nation_id(ed.bids[i][0]) : -1;
                e.bids[i].second = ed.bids[i][1] >= 0 ? nation_id(ed.bids[i][1]) : -1;
            }
            e.state = ed.state;
            e.decision_day = day;
            e.cycle = cycle;
            entries.push_back(e);
            y += step;
        }
    };
    auto fixed1 = [N](int32_t a) { return EDITION{{{a, N}, {N, N}, {N, N}}, HOST_FIXED}; };
    auto fixed2 = [N](int32_t a, int32_t b) { return EDITION{{{a, b}, {N, N}, {N, N}}, HOST_FIXED}; };
    auto bids = [N](int32_t a, int32_t a2, int32_t b, int32_t c, int8_t state) {
        return EDITION{{{a, a2}, {b, N}, {c, N}}, state};
    };
    group(FIFA_WORLD_CUP, 1998, 4, 32, 190,
          {bids(FRANCE, N, SPAIN, PORTUGAL, 0), bids(JAPAN, SOUTH_KOREA, ENGLAND, ITALY, 0),
           bids(GERMANY, N, ENGLAND, SOUTH_AFRICA, 0), bids(BRAZIL, N, ARGENTINA, CHINA, HOST_OPEN),
           bids(SWEDEN, NORWAY, SOUTH_AFRICA, SWITZERLAND, HOST_OPEN), bids(MEXICO, N, URUGUAY, CANADA, HOST_OPEN),
           bids(ITALY, N, GERMANY, ENGLAND, HOST_OPEN), bids(BRAZIL, N, ARGENTINA, UNITED_STATES, HOST_OPEN)});
    group(EUROPEAN_FOOTBALL_CHAMPIONSHIP, 2000, 4, 32, 200,
          {bids(HOLLAND, BELGIUM, ITALY, NORWAY, 0), bids(HUNGARY, AUSTRIA, PORTUGAL, SPAIN, 1),
           bids(SCOTLAND, WALES, SWEDEN, SWITZERLAND, HOST_OPEN), bids(FRANCE, N, NORWAY, DENMARK, HOST_OPEN),
           bids(REPUBLIC_OF_IRELAND, N, SWITZERLAND, YUGOSLAVIA, HOST_OPEN),
           bids(SWITZERLAND, N, BELGIUM, HOLLAND, HOST_OPEN), bids(ITALY, N, GERMANY, ENGLAND, HOST_OPEN),
           bids(GREECE, N, SPAIN, FRANCE, HOST_OPEN)});
    group(AFRICAN_CUP_OF_NATIONS, 2000, 2, 16, 200,
          {fixed2(GHANA, NIGERIA), fixed1(EGYPT), fixed1(SUDAN), fixed1(TUNISIA), fixed1(CAMEROON), fixed1(NIGERIA),
           fixed1(MOROCCO), fixed1(ALGERIA)});
    group(FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES, 2000, 4, 32, 200,
          {fixed1(AUSTRALIA), fixed1(GERMANY), fixed1(GREECE), fixed1(ITALY), fixed1(JAPAN), fixed1(MEXICO),
           fixed1(CANADA), fixed1(SPAIN)});
    group(COPA_AMERICA, 1999, 2, 12, 200,
          {fixed1(PARAGUAY), fixed1(UNITED_STATES), fixed1(ARGENTINA), fixed1(MEXICO), fixed1(URUGUAY),
           fixed1(BRAZIL)});
    group(INTER_AMERICAN_CUP, 1999, 1, 6, 200,
          {fixed1(PARAGUAY), fixed1(UNITED_STATES), fixed1(ARGENTINA), fixed1(MEXICO), fixed1(URUGUAY),
           fixed1(BRAZIL)});
    group(ASIAN_CUP, 2000, 4, 20, 262,
          {fixed1(LEBANON), fixed1(SINGAPORE), fixed1(JAPAN), fixed1(CHINA), fixed1(SOUTH_KOREA)});
    for (auto [comp, a, b] : {std::tuple{WORLD_CLUB_CUP, JAPAN, N}, std::tuple{EUROPEAN_CHAMPIONS_CUP, ITALY, N},
                              std::tuple{UEFA_CUP, DENMARK, N}, std::tuple{EUROPEAN_CUP_WINNERS_CUP, FRANCE, N},
                              std::tuple{FIFA_CLUB_WORLD_CHAMPIONSHIP, BRAZIL, N},
                              std::tuple{OCEANIA_CLUB_CHAMPIONSHIP, AUSTRALIA, N},
                              std::tuple{WORLD_CUP_OCEANIA_QUALIFYING_SECTION, AUSTRALIA, NEW_ZEALAND},
                              std::tuple{CONFEDERATIONS_CUP, SOUTH_KOREA, N}})
        group(comp, 0, 0, 0, 0, {b >= 0 ? fixed2(a, b) : fixed1(a)});
    for (HOST_ENTRY& e : entries) {
        e.decision_day = static_cast<uint16_t>(e.decision_day + get_random(70) - 35);
        if (e.state == HOST_FIXED) continue;
        for (int i = 1; i < 3; ++i)
            if (e.bids[i].second != -1) {
                report_failure(kSource, 109);
                e.bids[i].second = -1;
            }
    }
    sort_entries();
}

int HOST_COUNTRY::load() {
    std::string path = make_data_path("QX3_TEMP", "HostCountry.tmp");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    uint8_t head[2];
    if (std::fread(head, 1, 2, f) != 2 || le::get_i16(head) < 0) {
        std::fclose(f);
        report_failure(kSource, 420);
        return 0;
    }
    int16_t n = le::get_i16(head);
    std::vector<HOST_ENTRY> read(static_cast<size_t>(n));
    uint8_t record[HOST_ENTRY_BYTES];
    for (HOST_ENTRY& e : read) {
        if (std::fread(record, 1, HOST_ENTRY_BYTES, f) != HOST_ENTRY_BYTES) {
            std::fclose(f);
            report_failure(kSource, 436);
            return 0;
        }
        decode_host_entry(record, e);
    }
    std::fclose(f);
    entries = std::move(read);
    return 1;
}

int HOST_COUNTRY::save() {
    std::vector<uint8_t> bytes(2 + HOST_ENTRY_BYTES * entries.size());
    le::put_i16(bytes.data(), static_cast<int16_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) encode_host_entry(entries[i], bytes.data() + 2 + HOST_ENTRY_BYTES * i);
    std::string path = make_data_path("QX3_TEMP", "HostCountry.tmp");
    if (write_beside(path, bytes.data(), bytes.size()) != BESIDE_RESULT::ok) {
        report_failure(kSource, 470);
        return 0;
    }
    return 1;
}

uint8_t HOST_COUNTRY::find_hosts(int32_t comp, int32_t year, int32_t* first, int32_t* second, int any_state) {
    for (const HOST_ENTRY& e : entries) {
        if (e.comp_id != comp || (e.year != year && e.year != 0)) continue;
        int bid;
        if (e.state >= 0 && e.state <= 2) bid = e.state;
        else if (e.state == HOST_FIXED || e.state == HOST_ANNOUNCED || any_state) bid = 0;
        else continue;
        if (first) *first = e.bids[bid].first;
        if (second) *second = e.bids[bid].second;
        return static_cast<uint8_t>((e.bids[bid].first != -1) + (e.bids[bid].second != -1));
    }
    return 0;
}

uint8_t HOST_COUNTRY::get_hosts(int32_t comp, int32_t* first, int32_t* second) {
    for (const HOST_ENTRY& e : entries) {
        if (e.comp_id != comp) continue;
        int bid;
        if (e.state >= 0 && e.state <= 2) bid = e.state;
        else if (e.state == HOST_FIXED) bid = 0;
        else continue;
        if (first) *first = e.bids[bid].first;
        if (second) *second = e.bids[bid].second;
        return static_cast<uint8_t>((e.bids[bid].first != -1) + (e.bids[bid].second != -1));
    }
    return 0;
}

void HOST_COUNTRY::process_day(const DATE& date) {
    int month = date.get_month(), dom = date.get_day_of_month();
    int y = date.year;
    // The European club finals' venues, every 1 July after the first season.
    if (y != 2000 && month == 6 && dom == 1) {
        std::vector<int32_t> candidates;
        const qx3_continent* europe = continent_at(well_known::EUROPE);
        for (int32_t i = 0; i < database.nation_count && candidates.size() < 50; ++i) {
            const qx3_nation& n = database.nations[i];
            if (europe && n.continent == europe && n.state_of_development == 1 && n.league_standard > 7 &&
                n.national_stadium && n.national_stadium->capacity > 40000)
                candidates.push_back(n.id);
        }
        if (candidates.size() < 3) {
            report_failure(kSource, 262);
        } else {
            int32_t len = static_cast<int32_t>(candidates.size());
            for (int32_t i = 0; i < len; ++i) std::swap(candidates[static_cast<size_t>(i)],
                                                        candidates[static_cast<size_t>(get_random(len))]);
            size_t next = 0;
            int32_t cups[3] = {comp_id(well_known::EUROPEAN_CHAMPIONS_CUP), comp_id(well_known::UEFA_CUP),
                               comp_id(well_known::EUROPEAN_CUP_WINNERS_CUP)};
            for (HOST_ENTRY& e : entries) {
                if (next >= 3) break;
                if (e.comp_id >= 0 && (e.comp_id == cups[0] || e.comp_id == cups[1] || e.comp_id == cups[2]))
                    e.bids[0].first = candidates[next++];
            }
        }
    }
    std::vector<HOST_ENTRY> today;
    for (HOST_ENTRY& e : entries) {
        if (e.year == y + 8 && e.decision_day == static_cast<uint16_t>(date.day)) {
            if (e.state == HOST_OPEN) e.state = HOST_ANNOUNCED;
            if (e.state == HOST_ANNOUNCED) today.push_back(e);
        }
    }
    for (HOST_ENTRY& e : entries) {
        if (e.year == y + 5 && e.decision_day == static_cast<uint16_t>(date.day)) {
            if (e.state == HOST_OPEN || e.state == HOST_ANNOUNCED) e.state = static_cast<int8_t>(get_random(3));
            today.push_back(e);
        }
    }
    if (date.day == 0) {
        for (HOST_ENTRY& e : entries) {
            if (e.year == 0 || e.year >= y) continue;
            e.year = static_cast<uint16_t>(e.year + e.cycle);
            if (e.state != HOST_FIXED) e.state = HOST_OPEN;
        }
        sort_entries();
    }
    int32_t olympic = comp_id(well_known::FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES);
    for (const HOST_ENTRY& e : today) {
        if (olympic >= 0 && e.comp_id == olympic) continue;
        NEWS_ITEM item(e.state == HOST_ANNOUNCED ? 4 : 5, 0);
        item.set_argument(0, e.comp_id);
        item.set_argument(1, e.year);
        if (e.state == HOST_ANNOUNCED) {
            for (int i = 0; i < 3; ++i) {
                item.set_argument(2 + 2 * i, e.bids[i].first);
                item.set_argument(3 + 2 * i, e.bids[i].second);
            }
        } else {
            int bid = e.state >= 0 && e.state <= 2 ? e.state : 0;
            item.set_argument(2, e.bids[bid].first);
            item.set_argument(3, e.bids[bid].second);
        }
        const qx3_club_comp* record = comp_at(e.comp_id);
        if (record && record->continent) NEWS::deliver_to_continent_managers(item, record->continent);
        else NEWS::deliver_to_all_managers(item);
    }
}

void HOST_COUNTRY::set_world_club_hosts() {
    std::vector<int32_t> candidates;
    for (int32_t i = 0; i < database.nation_count && candidates.size() < 20; ++i) {
        const qx3_nation& n = database.nations[i];
        if (n.league_standard < 13 || nation_is(&n, well_known::ENGLAND) || nation_is(&n, well_known::SPAIN)) continue;
        if (n.continent && n.continent == continent_at(well_known::OCEANIA)) continue;
        candidates.push_back(n.id);
    }
    if (candidates.empty()) {
        report_failure(kSource, 341);
        return;
    }
    int32_t world = comp_id(well_known::FIFA_CLUB_WORLD_CHAMPIONSHIP);
    int32_t confed = comp_id(well_known::CONFEDERATIONS_CUP);
    int32_t oceania = comp_id(well_known::WORLD_CUP_OCEANIA_QUALIFYING_SECTION);
    int32_t australia = nation_id(well_known::AUSTRALIA), new_zealand = nation_id(well_known::NEW_ZEALAND);
    for (HOST_ENTRY& e : entries) {
        if (e.comp_id < 0) continue;
        if (e.comp_id == world || e.comp_id == confed)
            e.bids[0].first = candidates[static_cast<size_t>(get_random(static_cast<int32_t>(candidates.size())))];
        else if (e.comp_id == oceania)
            e.bids[0].first = e.bids[0].first == australia ? new_zealand : australia;
    }
}

void HOST_COUNTRY::toggle_oceania_club_host() {
    int32_t comp = comp_id(well_known::OCEANIA_CLUB_CHAMPIONSHIP);
    int32_t australia = nation_id(well_known::AUSTRALIA), new_zealand = nation_id(well_known::NEW_ZEALAND);
    for (HOST_ENTRY& e : entries)
        if (comp >= 0 && e.comp_id == comp) e.bids[0].first = e.bids[0].first == australia ? new_zealand : australia;
}
