#include "fix_man.h"

#include "Cup.h"
#include "byte_codec.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "friendly.h"
#include "game_state.h"
#include "injury_manager.h"
#include "key_nation.h"
#include "national_teams.h"
#include "human_manager.h"
#include "os.h"
#include "reserve_comp.h"
#include "utils.h"
#include "well_known.h"
#include "write_beside.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kSource = "fix_man.cpp";
using namespace comp_records;

std::string temp_path(const char* name) { return make_data_path("QX3_TEMP", name); }

int days_in(int y) { return is_leap_year(y) ? 366 : 365; }

bool is_friendly(const FIXTURE& f) { return FRIENDLY::is_friendly_comp(f.comp); }

bool comp_nation_is(const qx3_club_comp* comp, int32_t nation) { return comp && nation_is(comp->nation, nation); }

int reputation_of(const qx3_club* c) { return c ? c->reputation : 0; }

bool in_play(const qx3_nation* n) { return is_nation_in_play(n); }

// The national side of a nation, or null.
const qx3_club* national_side_of(const qx3_nation* n) { return n ? get_national_team(n) : nullptr; }

bool first_match_of_tie(const FIXTURE& f, const FIXTURE& other) {
    if (COMP* c = get_comp(f.comp_id)) return c->is_first_match_of_tie(f, &other);
    return get_round_code_variant(f.round_code) == 0;
}

}  // namespace

FIX_MAN* fix_man = nullptr;
std::vector<uint16_t> club_date_table;
bool club_date_table_made = false;
std::vector<FIXTURE_LEG> fixture_legs;
int16_t schedule_recursion = 0;

// ---------------------------------------------------------------------------
// Partitions

int fixture_partition_count() { return std::max<int>(key_nation_count, 8); }

uint8_t get_nation_partition(const qx3_nation* nation) {
    if (!nation || !in_play(nation)) return NO_PARTITION;
    for (int i = 0; i < KEY_NATION_ENTRIES; ++i)
        if (key_nation_table[i].nation == nation) return key_nation_table[i].active_index;
    return NO_PARTITION;
}

uint8_t get_fixture_partition(const qx3_club_comp* comp, const FIXTURE* fixture) {
    bool friendly_kind = FRIENDLY::is_friendly_comp(comp) || comp_is(comp, well_known::RESERVE);
    if (friendly_kind && fixture &&
        (comp_is(fixture->comp, well_known::FRIENDLY) || comp_is(fixture->comp, well_known::RESERVE))) {
        if (is_national_side(fixture->home) || is_national_side(fixture->away)) return 1;
        const qx3_nation* a = fixture->home ? fixture->home->nation : nullptr;
        const qx3_nation* b = fixture->away ? fixture->away->nation : nullptr;
        if (a != b || !in_play(a)) return 3;
        uint8_t p = get_nation_partition(a);
        return p == NO_PARTITION ? 3 : p;
    }
    if (!comp) return 3;
    if (comp->nation) {
        uint8_t p = get_nation_partition(comp->nation);
        return p == NO_PARTITION ? 3 : p;
    }
    if (is_world_cup_comp(comp)) return 0;
    if (is_other_international_comp(comp)) return 1;
    return static_cast<uint8_t>(get_comp_key_nation_index(comp));
}

uint8_t get_club_partition(const qx3_club* club) {
    uint8_t p = club ? get_nation_partition(club->nation) : NO_PARTITION;
    if (p != NO_PARTITION) return p;
    return is_national_side(club) ? 0 : 3;
}

uint8_t get_stadium_partition(const qx3_stadium* stadium) {
    uint8_t p = get_nation_partition(stadium_nation(stadium));
    return p == NO_PARTITION ? 3 : p;
}

uint8_t get_cross_border_partition(const qx3_club* club) {
    if (!club || !club->nation) return NO_PARTITION;
    if (nation_is(club->nation, well_known::ENGLAND)) return get_nation_partition(nation_at(well_known::WALES));
    if (nation_is(club->nation, well_known::WALES)) return get_nation_partition(nation_at(well_known::ENGLAND));
    return NO_PARTITION;
}

int get_key_nation_by_partition(uint8_t partition) {
    for (int i = 0; i < KEY_NATION_ENTRIES; ++i)
        if (is_key_nation_active(i) && key_nation_table[i].active_index == partition) return i;
    report_failure("comp.cpp", 1347);
    return 3;
}

uint8_t get_default_time_slot(const qx3_club_comp* comp, int weekday) {
    using namespace well_known;
    if (comp_nation_is(comp, HOLLAND) || comp_nation_is(comp, REPUBLIC_OF_IRELAND) || comp_nation_is(comp, BELGIUM) ||
        comp_nation_is(comp, FRANCE))
        return weekday == 6 ? 1 : 2;
    return weekday == 5 || weekday == 6 ? 1 : 2;
}

// ---------------------------------------------------------------------------
// Club dates

void note_club_dates(const FIXTURE& f) {
    if (!club_date_table_made) {
        report_failure(kSource, 4118);
        return;
    }
    for (int32_t id : {f.home_id, f.away_id}) {
        if (id < 0 || id >= static_cast<int32_t>(club_date_table.size())) continue;
        uint16_t& e = club_date_table[static_cast<size_t>(id)];
        if (e > 1) {
            if (f.year == 2000) e = static_cast<uint16_t>(e & ~1u);
            if ((e >> 1) < f.year) e = static_cast<uint16_t>((f.year << 1) | (e & 1u));
        } else {
            e = static_cast<uint16_t>((f.year << 1) | (f.year == 2000 ? 0u : 1u));
        }
    }
}

bool club_has_no_2000_fixture(const qx3_club* club) {
    if (!club || club->id < 0 || club->id >= static_cast<int32_t>(club_date_table.size())) return false;
    return club_date_table[static_cast<size_t>(club->id)] & 1u;
}

int32_t get_club_last_year(const qx3_club* club) {
    if (!club || club->id < 0 || club->id >= static_cast<int32_t>(club_date_table.size())) return current_date.year;
    uint16_t e = club_date_table[static_cast<size_t>(club->id)];
    return e < 2 ? current_date.year : e >> 1;
}

// ---------------------------------------------------------------------------
// The manager and its year files

FIX_MAN::FIX_MAN(int16_t held_year, FIX_MAN* partner_manager, uint8_t main)
    : year(held_year), leap(static_cast<uint8_t>(is_leap_year(held_year))), is_main(main), partner(partner_manager) {
    partitions = fixture_partition_count();
    std::snprintf(file_name, sizeof file_name, "fixtures_%d.tmp", year);
    if (!make_lists()) {
        report_failure(kSource, 175);
        return;
    }
    if (is_main) {
        // The club-date table.
        if (club_date_table_made) {
            report_failure(kSource, 4040);
        } else {
            club_date_table.assign(static_cast<size_t>(std::max(0, database.club_count)), 0);
            club_date_table_made = true;
            std::string path = temp_path("club_dates.tmp");
            if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
                std::vector<uint8_t> raw(club_date_table.size() * 2);
                size_t got = raw.empty() ? 0 : std::fread(raw.data(), 1, raw.size(), f);
                std::fclose(f);
                if (got < raw.size()) report_failure(kSource, 4058);
                for (size_t i = 0; i * 2 + 1 < got; ++i) club_date_table[i] = le::get_u16(raw.data() + 2 * i);
            }
        }
        // The legs to check, from saves that keep them.
        if (saved_version_magnitude() > 253999) {
            fixture_legs.clear();
            std::string path = temp_path("check_fixture_legs.tmp");
            if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
                uint8_t head[2];
                if (std::fread(head, 1, 2, f) == 2) {
                    uint16_t n = le::get_u16(head);
                    for (uint16_t i = 0; i < n; ++i) {
                        uint8_t r[15];
                        if (std::fread(r, 1, 15, f) != 15) {
                            // A part record is dropped, not applied.
                            report_failure(kSource, 4253);
                            break;
                        }
                        FIXTURE_LEG leg;
                        leg.comp_id = le::get_i32(r);
                        leg.stage_index = le::get_i8(r + 4);
                        leg.round_index = le::get_i16(r + 5);
                        leg.home_id = le::get_i32(r + 7);
                        leg.away_id = le::get_i32(r + 11);
                        fixture_legs.push_back(leg);
                    }
                } else {
                    report_failure(kSource, 4253);
                }
                std::fclose(f);
            }
        }
    }
    load();
}

FIX_MAN::~FIX_MAN() {
    rearrangements.clear();
    if (!save(0)) report_failure(kSource, 227);
    free_lists();
    if (is_main) {
        delete partner;
        partner = nullptr;
        club_date_table.clear();
        club_date_table_made = false;
    }
}

bool FIX_MAN::make_lists() {
    cells.clear();
    try {
        cells.resize(static_cast<size_t>(FIX_MAN_DAYS) * FIX_MAN_SLOTS * static_cast<size_t>(partitions));
    } catch (...) {
        cells.clear();
        return false;
    }
    return true;
}

void FIX_MAN::free_lists() { cells.clear(); }

size_t FIX_MAN::cell_index(int32_t day, int32_t slot, int32_t partition) const {
    return (static_cast<size_t>(day) * FIX_MAN_SLOTS + static_cast<size_t>(slot)) * static_cast<size_t>(partitions) +
           static_cast<size_t>(partition);
}

FIX_MAN* FIX_MAN::main_manager() { return is_main ? this : partner; }

FIX_MAN* FIX_MAN::manager_for_year(int32_t wanted_year) {
    if (wanted_year == year) return this;
    FIX_MAN* m = main_manager();
    if (!m) return nullptr;
    if (m != this) return m->manager_for_year(wanted_year);
    if (partner) {
        if (partner->year != wanted_year && !partner->switch_year(static_cast<int16_t>(wanted_year))) return nullptr;
        return partner;
    }
    partner = new (std::nothrow) FIX_MAN(static_cast<int16_t>(wanted_year), this, 0);
    if (!partner || partner->cells.empty()) {
        delete partner;
        partner = nullptr;
        report_failure(kSource, 719);
        return nullptr;
    }
    return partner;
}

int FIX_MAN::switch_year(int16_t new_year) {
    if (new_year == year) return 1;
    if (!save(0)) {
        report_failure(kSource, 294);
        return 0;
    }
    if (is_main && partner && partner->year == new_year)
        partner->switch_year(static_cast<int16_t>(year == partner->year + 1 ? partner->year - 1 : partner->year + 1));
    free_lists();
    if (is_main && partner && partner->year == new_year) {
        delete partner;
        partner = nullptr;
    }
    year = new_year;
    leap = static_cast<uint8_t>(is_leap_year(new_year));
    std::snprintf(file_name, sizeof file_name, "fixtures_%d.tmp", year);
    partitions = fixture_partition_count();
    if (!make_lists()) {
        report_failure(kSource, 368);
        return 0;
    }
    load();
    return 1;
}

int FIX_MAN::save(int with_extras) {
    std::vector<uint8_t> bytes(4, 0);
    int32_t count = 0;
    uint8_t record[FIXTURE_BYTES];
    if (!cells.empty()) {
        for (int d = 0; d < FIX_MAN_DAYS; ++d)
            for (int p = 0; p < partitions; ++p)
                for (int s = 0; s < FIX_MAN_SLOTS; ++s) {
                    LLIST& list = cells[cell_index(d, s, p)];
                    for (LLIST_NODE* n = list.head; n; n = n->next) {
                        encode_fixture(*static_cast<FIXTURE*>(n->data), record);
                        bytes.insert(bytes.end(), record, record + FIXTURE_BYTES);
                        ++count;
                    }
                }
    }
    le::put_i32(bytes.data(), count);
    std::string path = temp_path(file_name);
    if (count == 0) {
        std::remove(path.c_str());
    } else if (write_beside(path, bytes.data(), bytes.size()) != BESIDE_RESULT::ok) {
        report_failure(kSource, 1668);
        return 0;
    }
    if (with_extras && is_main) {
        if (partner && !partner->save(0)) return 0;
        std::string dates = temp_path("club_dates.tmp");
        if (!club_date_table_made) {
            report_failure(kSource, 4085);
        } else {
            std::vector<uint8_t> raw(club_date_table.size() * 2);
            for (size_t i = 0; i < club_date_table.size(); ++i)
                le::put_i16(raw.data() + 2 * i, static_cast<int16_t>(club_date_table[i]));
            if (write_beside(dates, raw.data(), raw.size()) != BESIDE_RESULT::ok) {
                report_failure(kSource, 4095);
                return 0;
            }
        }
        // The legs file is removed when there is nothing to check, so that an
        // older one is never applied again.
        std::string legs = temp_path("check_fixture_legs.tmp");
        if (fixture_legs.empty()) {
            std::remove(legs.c_str());
        } else {
            size_t n = std::min<size_t>(fixture_legs.size(), 65535);
            std::vector<uint8_t> raw(2 + 15 * n);
            le::put_i16(raw.data(), static_cast<int16_t>(n));
            for (size_t i = 0; i < n; ++i) {
                uint8_t* r = raw.data() + 2 + 15 * i;
                const FIXTURE_LEG& leg = fixture_legs[i];
                le::put_i32(r, leg.comp_id);
                le::put_i8(r + 4, leg.stage_index);
                le::put_i16(r + 5, leg.round_index);
                le::put_i32(r + 7, leg.home_id);
                le::put_i32(r + 11, leg.away_id);
            }
            if (write_beside(legs, raw.data(), raw.size()) != BESIDE_RESULT::ok) {
                report_failure(kSource, 4292);
                return 0;
            }
        }
    }
    return 1;
}

void FIX_MAN::load() {
    if (year < 1980 || cells.empty()) return;
    std::string path = temp_path(file_name);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;
    uint8_t head[4];
    if (std::fread(head, 1, 4, f) != 4) {
        std::fclose(f);
        report_failure(kSource, 1813);
        return;
    }
    int32_t count = le::get_i32(head);
    uint8_t record[FIXTURE_BYTES];
    for (int32_t i = 0; i < count; ++i) {
        if (std::fread(record, 1, FIXTURE_BYTES, f) != FIXTURE_BYTES) {
            report_failure(kSource, 1827);
            break;
        }
        FIXTURE fx;
        decode_fixture(record, fx);
        // Ids that name no club or competition of the tables make the file corrupt.
        if (fx.home_id < 0 || fx.home_id >= database.club_count) {
            std::fclose(f);
            report_fatal(kSource, 1840);
        }
        if (fx.away_id < 0 || fx.away_id >= database.club_count) {
            std::fclose(f);
            report_fatal(kSource, 1846);
        }
        if (fx.comp_id < 0 || fx.comp_id >= database.club_comp_count) {
            std::fclose(f);
            report_fatal(kSource, 1853);
        }
        link_fixture(fx);
        uint8_t p = get_fixture_partition(fx.comp, &fx);
        if (fx.day >= FIX_MAN_DAYS || fx.time_slot >= FIX_MAN_SLOTS || p >= partitions ||
            !cells[cell_index(fx.day, fx.time_slot, p)].add_copy(&fx, sizeof fx)) {
            std::fclose(f);
            report_fatal(kSource, 1898);
        }
    }
    std::fclose(f);
}

LLIST* FIX_MAN::get_day_list(int32_t list_year, int32_t day, int32_t slot, int32_t partition) {
    FIX_MAN* m = manager_for_year(list_year);
    if (!m || m->cells.empty() || day < 0 || day >= FIX_MAN_DAYS || slot < 0 || slot >= FIX_MAN_SLOTS ||
        partition < 0 || partition >= m->partitions) {
        report_failure(kSource, 1638);
        return nullptr;
    }
    return &m->cells[m->cell_index(day, slot, partition)];
}

LLIST* get_day_fixture_list(const DATE& date, int32_t slot, int32_t partition) {
    return fix_man ? fix_man->get_day_list(date.year, date.day, slot, partition) : nullptr;
}

int FIX_MAN::insert_fixture(const FIXTURE& fixture) {
    uint8_t p = get_fixture_partition(fixture.comp, &fixture);
    FIX_MAN* m = manager_for_year(fixture.year);
    if (!m) {
        report_failure(kSource, 996);
        return 0;
    }
    if (p >= m->partitions || fixture.day >= FIX_MAN_DAYS || fixture.time_slot >= FIX_MAN_SLOTS ||
        !m->cells[m->cell_index(fixture.day, fixture.time_slot, p)].add_copy(&fixture, sizeof fixture)) {
        report_failure(kSource, 976);
        return 0;
    }
    return 1;
}

bool FIX_MAN::remove_fixture(const FIXTURE& fixture) {
    uint8_t p = get_fixture_partition(fixture.comp, &fixture);
    FIX_MAN* m = manager_for_year(fixture.year);
    if (!m) {
        report_failure(kSource, 1492);
        return false;
    }
    if (p >= m->partitions || fixture.day >= FIX_MAN_DAYS || fixture.time_slot >= FIX_MAN_SLOTS) return false;
    LLIST& list = m->cells[m->cell_index(fixture.day, fixture.time_slot, p)];
    for (LLIST_NODE* n = list.head; n; n = n->next)
        if (fixtures_equal(*static_cast<FIXTURE*>(n->data), fixture)) return list.remove_node(n) != 0;
    return false;
}

FIXTURE* FIX_MAN::find_stored_fixture(const FIXTURE& fixture) {
    uint8_t p = get_fixture_partition(fixture.comp, &fixture);
    FIX_MAN* m = manager_for_year(fixture.year);
    if (!m) {
        report_failure(kSource, 1972);
        return nullptr;
    }
    if (p >= m->partitions || fixture.day >= FIX_MAN_DAYS || fixture.time_slot >= FIX_MAN_SLOTS) return nullptr;
    LLIST& list = m->cells[m->cell_index(fixture.day, fixture.time_slot, p)];
    for (LLIST_NODE* n = list.head; n; n = n->next)
        if (fixtures_equal(*static_cast<FIXTURE*>(n->data), fixture)) return static_cast<FIXTURE*>(n->data);
    return nullptr;
}

// ---------------------------------------------------------------------------
// Queries

namespace {

void add_partition(std::vector<uint8_t>& parts, uint8_t p) {
    if (p == NO_PARTITION || static_cast<int>(p) >= fixture_partition_count()) return;
    if (std::find(parts.begin(), parts.end(), p) == parts.end()) parts.push_back(p);
}

// The partitions in which a club's fixtures are looked for by the pager: the
// national side's 0 and 1, or the club's own, its cross-border one and the
// regional partitions of its continent.
void add_club_pager_partitions(std::vector<uint8_t>& parts, const qx3_club* club) {
    if (!club) return;
    if (is_national_side(club)) {
        add_partition(parts, 0);
        add_partition(parts, 1);
        return;
    }
    add_partition(parts, get_club_partition(club));
    add_partition(parts, get_cross_border_partition(club));
    const qx3_continent* continent = club->nation ? club->nation->continent : nullptr;
    if (continent)
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i)
            if (!key_nation_table[i].nation && key_nation_table[i].region == continent && is_key_nation_active(i))
                add_partition(parts, key_nation_table[i].active_index);
}

}  // namespace

int16_t FIX_MAN::get_fixtures(int32_t from_day, int32_t from_year, int32_t to_day, int32_t to_year, int32_t club_id,
                              std::vector<FIXTURE>* out, int32_t comp_id, int32_t stage_index, int32_t first_team) {
    std::vector<uint8_t> parts;
    const qx3_club* club = club_at(club_id);
    if (club_id >= 0) {
        if (!club) return 0;
        if (is_national_side(club)) {
            add_partition(parts, 0);
            add_partition(parts, 1);
        } else {
            for (uint8_t p = 2; p <= 7; ++p) add_partition(parts, p);
            add_partition(parts, get_club_partition(club));
            add_partition(parts, get_cross_border_partition(club));
        }
    } else if (comp_id >= 0) {
        add_partition(parts, get_fixture_partition(comp_at(comp_id), nullptr));
    }
    if (parts.empty()) return 0;
    int16_t count = 0;
    int32_t y = from_year, d = from_day;
    // Bounded by the span of the range (a few years at most).
    for (int guard = 0; guard < 366 * 6 && (y < to_year || (y == to_year && d <= to_day)); ++guard) {
        for (int s = 0; s < FIX_MAN_SLOTS; ++s)
            for (uint8_t p : parts) {
                LLIST* list = get_day_list(y, d, s, p);
                if (!list) return count;
                for (LLIST_NODE* n = list->head; n; n = n->next) {
                    const FIXTURE& f = *static_cast<FIXTURE*>(n->data);
                    if (stage_index != -2 && f.stage_index != stage_index) continue;
                    if (club_id >= 0) {
                        bool home = f.home_id == club_id;
                        if (!home && f.away_id != club_id) continue;
                        if (first_team != -1 && (home ? f.home_first_team : f.away_first_team) != first_team) continue;
                    }
                    if (comp_id >= 0 && f.comp_id != comp_id) continue;
                    if (out) out->push_back(f);
                    ++count;
                }
            }
        if (++d >= days_in(y)) {
            d = 0;
            ++y;
        }
    }
    return count;
}

int16_t FIX_MAN::find_next_fixtures(int32_t& pos_year, int32_t& pos_day, int32_t& pos_slot, int forward,
                                    int32_t comp_id, int32_t round_from, int32_t round_to, int32_t club_id,
                                    int32_t second_club_id, int32_t wanted, std::vector<FIXTURE>* out, int32_t played,
                                    int32_t stage_index, int32_t first_team, int include_special) {
    std::vector<uint8_t> parts;
    if (comp_id >= 0) {
        add_partition(parts, get_fixture_partition(comp_at(comp_id), nullptr));
    } else {
        add_club_pager_partitions(parts, club_at(club_id));
        const qx3_club* second = club_at(second_club_id);
        if (second) {
            add_partition(parts, get_club_partition(second));
            add_partition(parts, get_cross_border_partition(second));
            add_club_pager_partitions(parts, second);
        }
    }
    if (parts.empty()) return 0;
    int32_t years = wanted == -1 ? 2 : 5;
    int32_t start_year = pos_year;
    int16_t count = 0;
    auto matches = [&](const FIXTURE& f) {
        if (stage_index != -2 && f.stage_index != stage_index) return false;
        if (comp_id != -1 && f.comp_id != comp_id) return false;
        if (round_from != -1) {
            if (round_to == -1 ? f.round_index != round_from : (f.round_index < round_from || f.round_index > round_to))
                return false;
        }
        if (club_id != -1 && f.home_id != club_id && f.away_id != club_id) return false;
        if (second_club_id != -1 && f.home_id != second_club_id && f.away_id != second_club_id) return false;
        if (first_team != -1 && (f.home_first_team != first_team || f.away_first_team != first_team)) return false;
        if (played == 0 && f.is_played()) return false;
        if (played == 1 && !f.is_played()) return false;
        if (!include_special && f.home_goals >= 128 && f.home_goals <= 254) return false;
        return true;
    };
    int32_t y = pos_year, d = pos_day, s = pos_slot;
    while (forward ? y < start_year + years : y > start_year - years) {
        bool day_had = false;
        for (; forward ? s < FIX_MAN_SLOTS : s >= 0; s += forward ? 1 : -1) {
            for (uint8_t p : parts) {
                LLIST* list = get_day_list(y, d, s, p);
                if (!list) return count;
                for (LLIST_NODE* n = list->head; n; n = n->next) {
                    const FIXTURE& f = *static_cast<FIXTURE*>(n->data);
                    if (!matches(f)) continue;
                    if (out) out->push_back(f);
                    ++count;
                    day_had = true;
                    pos_year = y, pos_day = d, pos_slot = s;
                    if (wanted == -1 || (wanted > 0 && count >= wanted)) return count;
                }
            }
        }
        if (wanted == -2 && day_had) {
            pos_year = y, pos_day = d, pos_slot = 0;
            return count;
        }
        if (forward) {
            s = 0;
            if (++d >= days_in(y)) d = 0, ++y;
        } else {
            s = FIX_MAN_SLOTS - 1;
            if (--d < 0) --y, d = days_in(y) - 1;
        }
    }
    pos_year = y, pos_day = d, pos_slot = forward ? 0 : FIX_MAN_SLOTS - 1;
    return count;
}

FIXTURE* FIX_MAN::find_fixture_from(int32_t& pos_year, int32_t& pos_day, int32_t& pos_slot, int forward,
                                    int32_t comp_id, int32_t round_index, int32_t club_id, int32_t second_club_id) {
    uint8_t p = comp_id >= 0 ? get_fixture_partition(comp_at(comp_id), nullptr) : 0;
    int32_t start_year = pos_year;
    int32_t y = pos_year, d = pos_day, s = pos_slot;
    while (forward ? y < start_year + 5 : y > start_year - 5) {
        for (; forward ? s < FIX_MAN_SLOTS : s >= 0; s += forward ? 1 : -1) {
            LLIST* list = get_day_list(y, d, s, p);
            if (!list) return nullptr;
            for (LLIST_NODE* n = list->head; n; n = n->next) {
                FIXTURE& f = *static_cast<FIXTURE*>(n->data);
                if (comp_id != -1 && f.comp_id != comp_id) continue;
                if (round_index != -1 && f.round_index != round_index) continue;
                if (club_id != -1 && f.home_id != club_id && f.away_id != club_id) continue;
                if (second_club_id != -1 && f.home_id != second_club_id && f.away_id != second_club_id) continue;
                pos_year = y, pos_day = d, pos_slot = s;
                return &f;
            }
        }
        if (forward) {
            s = 0;
            if (++d >= days_in(y)) d = 0, ++y;
        } else {
            s = FIX_MAN_SLOTS - 1;
            if (--d < 0) --y, d = days_in(y) - 1;
        }
    }
    return nullptr;
}

int16_t FIX_MAN::collect_round_fixtures(int32_t list_year, int32_t day, int32_t slot, int32_t comp_id,
                                        int32_t round_index, int32_t stage_index, std::vector<FIXTURE>* out) {
    uint8_t p = comp_id >= 0 ? get_fixture_partition(comp_at(comp_id), nullptr) : 0;
    LLIST* list = get_day_list(list_year, day, slot, p);
    if (!list) return 0;
    int16_t count = 0;
    for (LLIST_NODE* n = list->head; n; n = n->next) {
        const FIXTURE& f = *static_cast<FIXTURE*>(n->data);
        if (comp_id != -1 && f.comp_id != comp_id) continue;
        if (round_index != -1 && f.round_index != round_index) continue;
        if (stage_index != -2 && f.stage_index != stage_index) continue;
        if (out) out->push_back(f);
        ++count;
    }
    return count;
}

bool FIX_MAN::has_comp_fixture_on(const DATE* date, int32_t comp_id) {
    if (!date) {
        report_failure(kSource, 3693);
        return false;
    }
    if (comp_id < 0) return false;
    uint8_t p = get_fixture_partition(comp_at(comp_id), nullptr);
    for (int s = 0; s < FIX_MAN_SLOTS; ++s) {
        LLIST* list = get_day_list(date->year, date->day, s, p);
        if (!list) return false;
        for (LLIST_NODE* n = list->head; n; n = n->next)
            if (static_cast<FIXTURE*>(n->data)->comp_id == comp_id) return true;
    }
    return false;
}

bool FIX_MAN::is_stadium_used(const qx3_stadium* stadium, int32_t day, int32_t stadium_year, int32_t slot) {
    if (!stadium) return false;
    std::vector<uint8_t> parts;
    for (uint8_t p = 0; p <= 7; ++p) add_partition(parts, p);
    add_partition(parts, get_stadium_partition(stadium));
    for (int s = 0; s < FIX_MAN_SLOTS; ++s) {
        if (slot != -1 && s != slot) continue;
        for (uint8_t p : parts) {
            LLIST* list = get_day_list(stadium_year, day, s, p);
            if (!list) return false;
            for (LLIST_NODE* n = list->head; n; n = n->next)
                if (static_cast<FIXTURE*>(n->data)->stadium_id == stadium->id) return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Clash checks

std::vector<FIXTURE> FIX_MAN::check_clashes(const FIXTURE& f, int32_t* code, int wide) {
    std::vector<FIXTURE> list;
    if (!code) {
        report_failure(kSource, 3017);
        return list;
    }
    *code = CLASH_NONE;
    std::vector<uint8_t> parts;
    for (uint8_t p = 0; p <= 6; ++p) add_partition(parts, p);
    uint8_t own = get_fixture_partition(f.comp, &f);
    add_partition(parts, own);
    if (f.home && f.home->division) add_partition(parts, get_fixture_partition(f.home->division, nullptr));
    if (f.away && f.away->division) add_partition(parts, get_fixture_partition(f.away->division, nullptr));
    if (f.stadium) add_partition(parts, get_stadium_partition(f.stadium));
    add_partition(parts, get_cross_border_partition(f.home));
    add_partition(parts, get_cross_border_partition(f.away));
    if (is_national_side(f.home)) {
        add_partition(parts, get_nation_partition(f.home ? f.home->nation : nullptr));
        add_partition(parts, get_nation_partition(f.away ? f.away->nation : nullptr));
    }
    if (!comp_is(f.comp, well_known::FIFA_CLUB_WORLD_CHAMPIONSHIP) && (own == 3 || own == 5)) wide = 0;
    int32_t c = CLASH_NONE;
    // Each day once: two days before only when wide.
    std::vector<int> offsets;
    if (f.type < FIXTURE_WORLD_CLUB) {
        if (wide) offsets.push_back(-2);
        offsets.push_back(-1);
    }
    offsets.push_back(0);
    offsets.push_back(1);
    if (wide && f.type >= FIXTURE_WORLD_CLUB) offsets.push_back(-2);
    for (int d : offsets) check_day_clashes(f, d, parts, list, c);
    if (!list.empty()) {
        *code = c;
        return list;
    }
    *code = c;
    if (national_teams && !national_teams->accepts_fixture_date(f)) *code = CLASH_NATIONAL_TEAMS;
    return list;
}

void FIX_MAN::check_day_clashes(const FIXTURE& f, int d, const std::vector<uint8_t>& parts,
                                std::vector<FIXTURE>& list, int32_t& code) {
    using namespace well_known;
    if ((f.type == FIXTURE_RESERVE_OR_FRIENDLY || comp_nation_is(f.comp, BRAZIL)) && d != 0) return;
    DATE date = f.get_date().add_days(static_cast<int16_t>(d));
    if (d == 0) {
        int month = date.get_month(), dom = date.get_day_of_month();
        bool barred = (month == 11 && dom == 25 && !comp_nation_is(f.comp, JAPAN)) ||
                      (date.get_day_of_week() == 6 && comp_nation_is(f.comp, NORTHERN_IRELAND)) ||
                      (comp_nation_is(f.comp, GREECE) && month == 3 && dom > 10 && dom < 20);
        if (barred) {
            code = std::max(code, CLASH_BARRED_DATE);
            return;
        }
    }
    bool norwegian = (f.home && nation_is(f.home->nation, NORWAY)) || (f.away && nation_is(f.away->nation, NORWAY));
    if (norwegian && date.get_month() == 4 && date.get_day_of_month() == 17) {
        code = std::max(code, CLASH_BARRED_DATE);
        return;
    }
    auto raise = [&code](int32_t v) { code = std::max(code, v); };
    // A clash of one club's two sides in the same or another time slot.
    auto other_team_code = [&code, &f](const FIXTURE& u, bool same_slot) {
        if (same_slot) {
            if (code == 0) code = CLASH_SAME_GROUND;
        } else if (u.type != FIXTURE_RESERVE_OR_FRIENDLY) {
            if (code == 0) code = CLASH_SAME_GROUND;
        } else if (f.type != FIXTURE_RESERVE_OR_FRIENDLY) {
            if (code == 0) code = CLASH_RESERVE;
        }
    };
    const qx3_club* const_home_nation_side = f.home ? national_side_of(f.home->nation) : nullptr;
    const qx3_club* const_away_nation_side = f.away ? national_side_of(f.away->nation) : nullptr;
    bool f_clubs = !is_national_side(f.home) && !is_national_side(f.away);
    for (uint8_t p : parts) {
        for (int s = 0; s < FIX_MAN_SLOTS; ++s) {
            LLIST* cell = get_day_list(date.year, date.day, s, p);
            if (!cell) continue;
            for (LLIST_NODE* n = cell->head; n; n = n->next) {
                const FIXTURE& u = *static_cast<FIXTURE*>(n->data);
                if (!u.home || !f.home || !f.away) report_fatal(kSource, 3244);
                bool played = u.is_played();
                bool same_slot = u.time_slot == f.time_slot;
                // Same team.
                if ((u.home == f.home && u.home_first_team == f.home_first_team) ||
                    (u.home == f.away && u.home_first_team == f.away_first_team) ||
                    (u.away && u.away == f.home && u.away_first_team == f.home_first_team) ||
                    (u.away && u.away == f.away && u.away_first_team == f.away_first_team)) {
                    if (played) raise(CLASH_PLAYED);
                    else list.push_back(u), raise(u.type);
                    continue;
                }
                // Same club, the other team.
                if ((d == 0 && u.home == f.home && u.home_first_team != f.home_first_team) ||
                    (u.home == f.away && u.home_first_team != f.away_first_team) ||
                    (u.away && u.away == f.home && u.away_first_team != f.home_first_team) ||
                    (u.away && u.away == f.away && u.away_first_team != f.away_first_team)) {
                    if (played) {
                        raise(CLASH_PLAYED);
                    } else {
                        list.push_back(u);
                        other_team_code(u, same_slot);
                    }
                    continue;
                }
                // Same ground.
                if (d == 0 && f.stadium_id >= 0 && u.stadium_id == f.stadium_id &&
                    !comp_is(u.comp, WORLD_CUP_OCEANIA_QUALIFYING_SECTION) &&
                    !comp_is(f.comp, WORLD_CUP_OCEANIA_QUALIFYING_SECTION)) {
                    if (played) {
                        raise(CLASH_PLAYED);
                    } else {
                        list.push_back(u);
                        if (same_slot) {
                            if (u.type == FIXTURE_RESERVE_OR_FRIENDLY) {
                                if (code < 1) code = CLASH_RESERVE;
                            } else if (code == 0) {
                                code = CLASH_SAME_GROUND;
                            }
                        } else {
                            other_team_code(u, false);
                        }
                    }
                    continue;
                }
                // The players' national teams.
                bool near = d >= -1 && d <= 1;
                bool rule_a = f_clubs && !is_international_finals_comp(u.comp) && near && (p == 0 || p == 1) &&
                              f.type < 5 && const_home_nation_side && u.home == const_home_nation_side;
                bool rule_b = (const_away_nation_side && u.home == const_away_nation_side) ||
                              (u.away && ((const_home_nation_side && u.away == const_home_nation_side) ||
                                          (const_away_nation_side && u.away == const_away_nation_side)));
                if (rule_a || rule_b) {
                    if ((reputation_of(f.home) > 5000 || reputation_of(f.away) > 5000) && first_match_of_tie(f, u)) {
                        if (played) raise(CLASH_PLAYED);
                        else list.push_back(u), raise(u.type);
                    }
                    continue;
                }
                // The league's all-star match.
                const qx3_club_comp* major = comp_at(AMERICAN_MAJOR_LEAGUE);
                if (comp_is(u.comp, AMERICAN_MLS_ALL_STARS) && major &&
                    (f.home->division == major || f.away->division == major)) {
                    raise(CLASH_BARRED_DATE);
                    continue;
                }
                if (comp_is(f.comp, AMERICAN_MLS_ALL_STARS) && major &&
                    (u.home->division == major || (u.away && u.away->division == major))) {
                    list.push_back(u);
                    raise(u.type);
                    continue;
                }
                // Clubs on a national side's dates.
                if (is_national_side(f.home) && !is_international_finals_comp(f.comp) && near && p != 0 && p != 1) {
                    const qx3_nation* n1 = f.home->nation;
                    const qx3_nation* n2 = f.away->nation;
                    auto of = [n1, n2](const qx3_club* c) { return c && c->nation && (c->nation == n1 || c->nation == n2); };
                    if ((of(u.home) || of(u.away)) && (reputation_of(u.home) > 5000 || reputation_of(u.away) > 5000) &&
                        u.type < 5 && first_match_of_tie(u, f)) {
                        if (played) raise(CLASH_PLAYED);
                        else list.push_back(u), raise(u.type);
                    }
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Scheduling

bool FIX_MAN::schedule_fixture(FIXTURE& f, int first_call) {
    // A fixture that names no club or competition would make the calendar
    // and the year file corrupt; it is refused instead of stored.
    if (!f.home || !f.away || !f.comp) {
        report_failure(kSource, 3244);
        return false;
    }
    if (first_call) schedule_recursion = 0;
    note_club_dates(f);
    f.slot_entry = -1;
    if (!(f.get_date() > current_date) && !f.is_played()) rearrange_postponed_fixture(f);

    // The home club's preferred weekday.
    if (!(f.bits & FIXTURE_DATE_FIXED) && f.home && f.comp &&
        (f.comp == f.home->division || f.comp == f.home->reserve_division) && f.stage_code == 0 &&
        f.round_code == 0 && f.extra_marker == -1) {
        f.bits = static_cast<uint16_t>(f.bits | FIXTURE_DATE_FIXED);
        int preferred = f.home->home_match_day;
        DATE date = f.get_date();
        int weekday = date.get_day_of_week();
        if ((preferred == 4 || preferred == 5 || preferred == 6) && preferred != weekday &&
            (weekday == 5 || weekday == 6)) {
            DATE moved = date;
            moved.move_to_weekday(preferred);
            f.set_date(moved);
            f.time_slot = get_default_time_slot(f.comp, preferred);
            int32_t c = 0;
            std::vector<FIXTURE> list = check_clashes(f, &c, 0);
            if (!list.empty() || c != 0) {
                f.set_date(date);
                f.time_slot = get_default_time_slot(f.comp, weekday);
            }
        }
    }

    bool stored = false;
    if (schedule_recursion < 10) {
        int32_t c = 0;
        std::vector<FIXTURE> list = check_clashes(f, &c, 0);
        if (!list.empty() || c != 0) {
            ++schedule_recursion;
            if (c == CLASH_SAME_GROUND) {
                resolve_venue_clash(f, list);
                return true;
            }
            if (f.type == 1 || f.type == 9) {
                if (COMP* comp = get_comp(f.comp_id))
                    if (comp->allows_rearrangement(f) == 0) return false;
            }
            if (c >= f.type) {
                if (is_reserve_team_comp(f.comp)) return false;
                rearrange_postponed_fixture(f);
                return schedule_fixture(f, 0);
            }
            // This fixture wins: it is stored, and the others make way.
            if (!insert_fixture(f)) return false;
            stored = true;
            for (const FIXTURE& u : list) {
                if (is_friendly(u)) {
                    FRIENDLY::cancel_friendly_fixture(u, nullptr);
                    continue;
                }
                if (u.type == FIXTURE_NATIONAL_FRIENDLY) {
                    remove_fixture(u);
                    continue;
                }
                // A reserve fixture displaces no competition fixture; it has
                // been stored all the same and is reported as stored.
                if (is_reserve_team_comp(f.comp)) break;
                FIXTURE copy = u;
                DATE old = u.get_date();
                if (remove_fixture(u)) {
                    rearrange_postponed_fixture(copy);
                    schedule_fixture(copy, 0);
                }
                record_rearrangement(copy, &f, old);
            }
        }
    }

    FIX_MAN* m = main_manager();
    if (m && f.year == m->year && is_main) {
        note_away_travel(f);
        if (is_national_side(f.home) && is_national_side(f.away) && !f.is_played()) {
            bool second_team = comp_is(f.comp, well_known::_B__INTERNATIONAL) ||
                               comp_is(f.comp, well_known::UNDER_21_INTERNATIONAL) || (f.bits & 0x300) != 0 ||
                               (is_international_finals_comp(f.comp) && !is_friendly(f));
            if (!second_team && reserve_comp) reserve_comp->arrange_second_team_fixture(f);
            if (national_teams) national_teams->note_fixture(f);
        }
        uint8_t p = get_fixture_partition(f.comp, &f);
        if (p == 3 || p == 5) move_neighbouring_fixtures(f);
    }
    if (stored) return true;
    if (f.year == year) return insert_fixture(f) != 0;
    FIX_MAN* other = manager_for_year(f.year);
    if (!other) return false;
    if (other == this) return insert_fixture(f) != 0;
    return other->insert_fixture(f) != 0;
}

void FIX_MAN::rearrange_postponed_fixture(FIXTURE& f) {
    int v = get_round_code_variant(f.round_code);
    if (v == 3 || v == 4) {
        FIXTURE_LEG leg;
        leg.comp_id = f.comp_id;
        leg.stage_index = f.stage_index;
        leg.round_index = f.round_index;
        leg.home_id = f.home_id;
        leg.away_id = f.away_id;
        fixture_legs.push_back(leg);
    }
    DATE c = f.get_date();
    DATE a, b;
    bool window = true;
    switch (f.type) {
        case 2:
            if (f.deadline_year == 0) {
                report_failure(kSource, 1246);
                b = c.add_weeks(2);
            } else {
                b = DATE::from_day_of_year(static_cast<int16_t>(f.deadline_day), f.deadline_year);
            }
            a = b > c.add_weeks(20) ? c.add_weeks(4) : c.add_days(3);
            break;
        case 4:
        case 6:
            b = c.add_weeks(2), a = c.add_days(3);
            break;
        case 5:
            b = c.add_weeks(1), a = c;
            break;
        case 7:
        case 8:
        case 10:
            b = c.add_weeks(1), a = c.subtract_days(3);
            break;
        default:
            window = false;
    }
    uint8_t original_slot = f.time_slot;
    if (window) {
        static const int groups[3][3] = {{2, 1, -1}, {5, 6, -1}, {0, 3, 4}};
        DATE earliest = current_date.add_days(2);
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& group : groups)
                for (int weekday : group) {
                    if (weekday < 0) continue;
                    // Bounded: the window spans at most a few months.
                    for (DATE e = a; e < b; e = e.add_days(4)) {
                        DATE d = e;
                        d.move_to_weekday(weekday);
                        if (d < earliest || d > b) continue;
                        f.set_date(d);
                        f.time_slot = get_default_time_slot(f.comp, weekday);
                        int32_t code = 0;
                        check_clashes(f, &code, pass);
                        if (code == 0 || code == 1 || code < f.type) return;
                    }
                }
    }
    DATE later = c > current_date ? c : current_date;
    f.set_date(later.add_days(2));
    f.time_slot = original_slot;
}

void FIX_MAN::resolve_venue_clash(FIXTURE& f, const std::vector<FIXTURE>& clashes) {
    if (clashes.empty()) {
        report_failure(kSource, 3530);
        return;
    }
    FIXTURE u = clashes.front();
    DATE u_date = u.get_date();
    int weekday = u_date.get_day_of_week();
    int target = weekday == 1 || weekday == 3 ? 2 : weekday == 2 ? 1 : weekday == 4 || weekday == 6 ? 5 : 6;
    DATE n = u_date;
    n.move_to_weekday(target);
    int rf = (f.comp ? f.comp->reputation : 0) + (is_national_side(f.home) ? 21 : 0);
    int ru = (u.comp ? u.comp->reputation : 0) + (is_national_side(u.home) ? 21 : 0);
    // Moves the fixture m to the new date, or further when that clashes; a
    // reserve fixture with nowhere to go is dropped, a friendly is cancelled
    // so that its clubs hear of it.
    auto move = [this, &n](FIXTURE m, const FIXTURE& cause) {
        DATE old = m.get_date();
        m.set_date(n);
        int32_t code = 0;
        std::vector<FIXTURE> list = check_clashes(m, &code, 0);
        if (!list.empty()) {
            if (m.type == FIXTURE_RESERVE_OR_FRIENDLY) {
                if (is_friendly(m)) FRIENDLY::cancel_friendly_fixture(m, nullptr);
                return;
            }
            rearrange_postponed_fixture(m);
        }
        schedule_fixture(m, 0);
        record_rearrangement(m, &cause, old);
    };
    if ((ru < rf || (ru == rf && reputation_of(u.home) < reputation_of(f.home))) && !u.is_played()) {
        remove_fixture(u);
        schedule_fixture(f, 0);
        move(u, f);
    } else {
        move(f, u);
    }
}

void FIX_MAN::move_neighbouring_fixtures(const FIXTURE& f) {
    if (is_friendly(f)) return;
    DATE date = f.get_date();
    for (const qx3_club* club : {f.home, f.away}) {
        if (!club || !in_play(club->nation)) continue;
        for (int side = 0; side < 2; ++side) {
            DATE near = side == 0 ? date.subtract_days(2) : date.add_days(2);
            DATE to = side == 0 ? date.subtract_days(3) : date.add_days(3);
            std::vector<FIXTURE> found;
            get_fixtures(near.day, near.year, near.day, near.year, club->id, &found, -1, -2, 1);
            for (const FIXTURE& g : found) {
                if (is_friendly(g) || g.is_played()) continue;
                FIXTURE copy = g;
                copy.set_date(to);
                int32_t code = 0;
                std::vector<FIXTURE> list = check_clashes(copy, &code, 0);
                bool other = false;
                for (const FIXTURE& x : list)
                    if (!fixtures_equal(x, g)) other = true;
                if (!other && remove_fixture(g)) {
                    schedule_fixture(copy, 0);
                    record_rearrangement(copy, &f, near);
                }
                break;
            }
        }
    }
}

void FIX_MAN::note_away_travel(const FIXTURE& f) {
    const qx3_nation* n = stadium_nation(f.stadium);
    if (!n || n->state_of_development != 3) return;
    DATE before = f.get_date().subtract_days(1);
    for (const qx3_club* club : {f.home, f.away})
        if (club && club->nation != n) INJURY_MANAGER::add_illness_outbreak(before, 3, club->id, n);
}

void FIX_MAN::record_rearrangement(const FIXTURE& u, const FIXTURE* cause, const DATE& old_date) {
    FIX_MAN* m = main_manager();
    if (m && m != this) {
        m->record_rearrangement(u, cause, old_date);
        return;
    }
    for (NEWS_ITEM& item : rearrangements)
        if (item.get_argument(0) == u.home_id && item.get_argument(1) == u.away_id &&
            item.get_argument(2) == u.comp_id && item.get_argument(14) == u.home_first_team &&
            item.get_argument(15) == u.away_first_team) {
            item.set_argument(5, u.day);
            item.set_argument(6, u.year);
            return;
        }
    NEWS_ITEM item(1, 0);
    item.set_argument(0, u.home_id);
    item.set_argument(1, u.away_id);
    item.set_argument(2, u.comp_id);
    item.set_argument(3, u.stage_code);
    item.set_argument(4, u.round_code);
    item.set_argument(5, u.day);
    item.set_argument(6, u.year);
    if (cause) {
        item.set_argument(7, cause->home_id);
        item.set_argument(8, cause->away_id);
        item.set_argument(9, cause->comp_id);
        item.set_argument(10, cause->stage_code);
        item.set_argument(11, cause->round_code);
        item.set_argument(12, cause->day);
        item.set_argument(13, cause->year);
    } else {
        item.set_argument(7, -1);
        item.set_argument(12, old_date.day);
        item.set_argument(13, old_date.year);
    }
    item.set_argument(14, u.home_first_team);
    item.set_argument(15, u.away_first_team);
    rearrangements.push_back(item);
}

void FIX_MAN::end_of_day() {
    int weekday = current_date.get_day_of_week();
    if (reserve_comp && (weekday == 2 || weekday == 3)) {
        reserve_comp->create_reserve_fixtures(current_date.add_days(3));
        if (weekday == 3) reserve_comp->create_reserve_fixtures(current_date.add_days(1));
    }
    for (NEWS_ITEM& item : rearrangements) {
        if (item.get_argument(14) != 0) NEWS::deliver_to_club_manager(item, club_at(item.get_argument(0)));
        if (item.get_argument(15) != 0) NEWS::deliver_to_club_manager(item, club_at(item.get_argument(1)));
    }
    rearrangements.clear();
    DATE yesterday = current_date.subtract_days(1);
    if (!cells.empty() && (weekday == 5 || weekday == 6) && yesterday.year == current_date.year && yesterday.year == year) {
        for (int s = 0; s < FIX_MAN_SLOTS; ++s)
            for (int p = 0; p < partitions; ++p) {
                LLIST& list = cells[cell_index(yesterday.day, s, p)];
                LLIST_NODE* n = list.tail;
                while (n) {
                    FIXTURE& f = *static_cast<FIXTURE*>(n->data);
                    if (!comp_is(f.comp, well_known::RESERVE) || f.type != FIXTURE_RESERVE_OR_FRIENDLY) break;
                    LLIST_NODE* prev = n->prev;
                    if (!is_team_human_controlled(f.home, 1, 1, nullptr, 0) &&
                        !is_team_human_controlled(f.away, 1, 1, nullptr, 0))
                        list.remove_node(n);
                    n = prev;
                }
            }
    }
    for (const FIXTURE_LEG& leg : fixture_legs) {
        COMP* comp = get_comp(leg.comp_id);
        if (!comp || !comp->active || leg.stage_index > comp->last_stage_index || leg.stage_index < -1) continue;
        COMP* stage = leg.stage_index == -1 ? comp
                      : leg.stage_index < static_cast<int32_t>(comp->stages.size()) ? comp->stages[leg.stage_index]
                                                                                     : nullptr;
        if (stage && stage->kind == COMP_KIND_CUP)
            static_cast<CUP*>(stage)->relabel_two_leg_codes(leg.home_id, leg.round_index, leg.away_id);
    }
    fixture_legs.clear();
}

void FIX_MAN::rearrange_club_fixtures_around(const qx3_club* club, const DATE& date) {
    if (!club) return;
    DATE from = date.subtract_days(1), to = date.add_days(1);
    std::vector<FIXTURE> found;
    get_fixtures(from.day, from.year, to.day, to.year, club->id, &found, -1, -2, 1);
    for (const FIXTURE& g : found) {
        FIXTURE copy = g;
        DATE old = g.get_date();
        if (!remove_fixture(g)) continue;
        rearrange_postponed_fixture(copy);
        schedule_fixture(copy, 1);
        record_rearrangement(copy, nullptr, old);
    }
}
