#include "officials_manager.h"

#include "Database.h"
#include "Database_name_draws.h"
#include "Date.h"
#include "byte_codec.h"
#include "comp.h"
#include "comp_util.h"
#include "errors.h"
#include "fixture.h"
#include "friendly.h"
#include "game_state.h"
#include "utils.h"
#include "zip_member.h"
#include "zipdir.h"

#include <algorithm>
#include <cstring>
#include <new>

OFFICIALS_MANAGER* officials_manager = nullptr;

namespace {

constexpr const char* kSource = "officials_manager.cpp";
constexpr const char* kMember = "off.dat";

// The rating bytes of an official record, in their order.
enum RATING { ALLOWING_FLOW, DISCIPLINE, IMPORTANT_MATCHES, PRESSURE, REFEREEING, RUNNING_LINE, TIMEKEEPING };

int32_t quality(const qx3_official& o) { return o.ratings[REFEREEING] * 50 + o.reputation; }
int32_t nation_id_of(const qx3_official& o) { return o.nation ? o.nation->id : -1; }

// By nation, then by quality and id, both ascending (the official order).
bool official_order(const qx3_official& a, const qx3_official& b) {
    if (nation_id_of(a) != nation_id_of(b)) return nation_id_of(a) < nation_id_of(b);
    if (quality(a) != quality(b)) return quality(a) < quality(b);
    return a.id < b.id;
}

// The official table replaced by a new one of the given records.
void replace_official_table(const std::vector<qx3_official>& records) {
    DB_TABLE_STORE<qx3_official> store;
    if (!store.allocate(static_cast<int32_t>(records.size()))) report_fatal(kSource, __LINE__);
    std::copy(records.begin(), records.end(), store.records.get());
    database.official_store = std::move(store);
    database.officials = database.official_store.records.get();
    database.official_count = static_cast<int32_t>(records.size());
}

std::vector<qx3_official> official_table() {
    std::vector<qx3_official> out;
    try {
        if (database.officials && database.official_count > 0)
            out.assign(database.officials, database.officials + database.official_count);
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, __LINE__);
    }
    return out;
}

qx3_nation* nation_at(int32_t id) {
    return database.nations && id >= 0 && id < database.nation_count ? &database.nations[id] : nullptr;
}

// The signed byte (1 + random(80) + the low byte of the nation's reputation
// times k), brought into 1-200.
int16_t repaired_value(const qx3_nation* nation, int k) {
    int32_t v = 1 + get_random(80);
    if (nation) v = static_cast<int8_t>(static_cast<uint8_t>(v + k * (nation->reputation & 0xFF)));
    return static_cast<int16_t>(std::clamp(v, 1, 200));
}

DB_DATE db_date(int16_t day, int year, int32_t leap) {
    DB_DATE d;
    d.day = day;
    d.year = static_cast<uint16_t>(year);
    d.leap = leap;
    return d;
}

void put_list(uint8_t* b, const OFFICIAL_LIST& l) {
    le::put_i32(b, l.first);
    le::put_i32(b + 4, l.count);
    le::put_i32(b + 8, l.needed);
    le::put_i32(b + 12, l.comp_id);
}

OFFICIAL_LIST get_list(const uint8_t* b) {
    OFFICIAL_LIST l;
    l.first = le::get_i32(b);
    l.count = le::get_i32(b + 4);
    l.needed = le::get_i32(b + 8);
    l.comp_id = le::get_i32(b + 12);
    return l;
}

// A range of the table of n officials: empty (first OFFICIAL_NONE, count 0)
// or lying wholly inside it.
bool range_fits(int32_t first, int32_t count, int32_t n) {
    if (count == 0) return first == OFFICIAL_NONE || (first >= 0 && first <= n);
    return count > 0 && first >= 0 && first < n && count <= n - first;
}

// A competition's reputation for the list order; lists without a valid
// competition sort last.
bool list_order(const OFFICIAL_LIST& a, const OFFICIAL_LIST& b) {
    const bool va = a.comp_id >= 0 && a.comp_id < database.club_comp_count;
    const bool vb = b.comp_id >= 0 && b.comp_id < database.club_comp_count;
    if (va != vb) return va;
    if (!va) return false;
    const int16_t ra = database.club_comps[a.comp_id].reputation, rb = database.club_comps[b.comp_id].reputation;
    if (ra != rb) return ra < rb;
    return a.comp_id < b.comp_id;
}

// Today's age of a person born on the date.
int32_t age_on(const DB_DATE& birth, const DATE& today) {
    int32_t age = today.year - birth.year;
    if (birth.day > today.day) --age;
    return age;
}

}  // namespace

// ---- Records ----

void OFFICIAL_STATS::write_bytes(uint8_t* out) const {
    le::put_i32(out, official_id);
    uint32_t bits;
    std::memcpy(&bits, &average_rating, 4);
    le::put_u32(out + 4, bits);
    le::put_i16(out + 8, yellow_cards);
    le::put_i16(out + 10, rating_total);
    le::put_i16(out + 12, games);
    out[14] = harshness;
    out[15] = red_cards;
}

OFFICIAL_STATS OFFICIAL_STATS::read_bytes(const uint8_t* in) {
    OFFICIAL_STATS s;
    s.official_id = le::get_i32(in);
    const uint32_t bits = le::get_u32(in + 4);
    std::memcpy(&s.average_rating, &bits, 4);
    s.yellow_cards = le::get_i16(in + 8);
    s.rating_total = le::get_i16(in + 10);
    s.games = le::get_i16(in + 12);
    s.harshness = in[14];
    s.red_cards = in[15];
    return s;
}

void OFFICIAL_NATION::write_bytes(uint8_t* out) const {
    le::put_i32(out, nation_id);
    le::put_i32(out + 4, count);
    le::put_i32(out + 8, first);
    le::put_i32(out + 12, needed);
    le::put_i16(out + 16, lists_used);
    for (int i = 0; i < OFFICIAL_LISTS; ++i) put_list(out + 18 + 16 * i, lists[i]);
}

OFFICIAL_NATION OFFICIAL_NATION::read_bytes(const uint8_t* in) {
    OFFICIAL_NATION n;
    n.nation_id = le::get_i32(in);
    n.count = le::get_i32(in + 4);
    n.first = le::get_i32(in + 8);
    n.needed = le::get_i32(in + 12);
    n.lists_used = le::get_i16(in + 16);
    for (int i = 0; i < OFFICIAL_LISTS; ++i) n.lists[i] = get_list(in + 18 + 16 * i);
    return n;
}

uint8_t official_harshness(int discipline) {
    if (discipline > 18) return 1;
    if (discipline >= 13) return 2;
    if (discipline >= 6) return 3;
    return 4;
}

// ---- Set-up ----

void repair_official_records() {
    DATABASE& d = database;
    for (int32_t i = 0; d.officials && i < d.official_count; ++i) {
        qx3_official& o = d.officials[i];
        if (!o.nation) {
            const int32_t first = o.first_name ? o.first_name->nation : -1;
            const int32_t second = o.second_name ? o.second_name->nation : -1;
            if (first >= 0 && nation_at(first)) o.nation = nation_at(first);
            else if (second >= 0 && nation_at(second)) o.nation = nation_at(second);
            else if (d.nation_count > 0) o.nation = nation_at(get_random(d.nation_count));
        }
        if (o.reputation <= 0 || o.reputation > 200) o.reputation = repaired_value(o.nation, 1);
        if (o.current_ability <= 0 || o.current_ability > 200) o.current_ability = repaired_value(o.nation, 4);
        if (o.potential_ability <= 0 || o.potential_ability > 200) o.potential_ability = repaired_value(o.nation, 4);
        if (o.potential_ability < o.current_ability) o.potential_ability = o.current_ability;
        const int ca = o.current_ability;
        auto bad = [&](int k) { return o.ratings[k] <= 0 || o.ratings[k] > 20; };
        auto set = [&](int k, int v) { o.ratings[k] = static_cast<int8_t>(v); };
        if (bad(ALLOWING_FLOW)) set(ALLOWING_FLOW, ca > 100 ? 7 + get_random(12) : 5 + get_random(10));
        if (bad(DISCIPLINE))
            set(DISCIPLINE, ca <= 80 ? 5 + get_random(10) : ca <= 120 ? 5 + get_random(15) : 7 + get_random(14));
        if (bad(IMPORTANT_MATCHES))
            set(IMPORTANT_MATCHES,
                ca <= 80 ? 5 + get_random(10) : ca <= 120 ? 5 + get_random(15) : 10 + get_random(11));
        if (bad(PRESSURE)) set(PRESSURE, ca <= 80 ? 1 + get_random(20) : 6 + get_random(15));
        if (bad(REFEREEING))
            set(REFEREEING, ca > 120 ? 11 + get_random(10) : ca <= 80 ? 7 + get_random(10) : 5 + get_random(15));
        if (bad(RUNNING_LINE))
            set(RUNNING_LINE, ca > 120 ? 8 + get_random(13) : ca <= 80 ? 6 + get_random(15) : 7 + get_random(14));
        if (bad(TIMEKEEPING)) set(TIMEKEEPING, get_random(100) == 0 ? 5 + get_random(10) : 11 + get_random(10));
        if (o.date_of_birth.year < 1910) {
            const int16_t day = static_cast<int16_t>(1 + get_random(300));
            const int year = 1960 + get_random(10);
            o.date_of_birth = db_date(day, year, is_leap_year(year) ? 1 : 0);
        }
    }
}

OFFICIALS_MANAGER::OFFICIALS_MANAGER(const char* save_path) {
    if (save_path) {
        const int read = load_from_disk(save_path);
        if (read != 0) return;  // read, or damaged (the load is refused)
    }
    initialise_officials();
    make_fresh_stats();
}

void OFFICIALS_MANAGER::make_fresh_stats() {
    const int32_t n = database.officials ? database.official_count : 0;
    try {
        stats.assign(static_cast<size_t>(n), OFFICIAL_STATS{});
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, __LINE__);
    }
    for (int32_t i = 0; i < n; ++i) {
        stats[static_cast<size_t>(i)].official_id = i;
        stats[static_cast<size_t>(i)].harshness = official_harshness(database.officials[i].ratings[DISCIPLINE]);
    }
}

void OFFICIALS_MANAGER::initialise_officials() {
    DATABASE& d = database;
    // 1. Repair, then the best of each nation first.
    repair_official_records();
    std::vector<qx3_official> table = official_table();
    std::stable_sort(table.begin(), table.end(), [](const qx3_official& a, const qx3_official& b) {
        if (nation_id_of(a) != nation_id_of(b)) return nation_id_of(a) < nation_id_of(b);
        if (quality(a) != quality(b)) return quality(a) > quality(b);
        return a.id > b.id;
    });
    // 2. Per nation the first 61 where its leagues are played, else 6.
    std::vector<qx3_official> kept;
    int32_t run_nation = -2, run = 0;
    for (const qx3_official& o : table) {
        const int32_t n = nation_id_of(o);
        if (n < 0) continue;
        if (n != run_nation) {
            run_nation = n;
            run = 0;
        }
        const int32_t limit = o.nation->league_selection != 0 ? 61 : 6;
        if (run++ < limit) kept.push_back(o);
    }
    replace_official_table(kept);
    // 3. The nation records.
    try {
        nations.assign(static_cast<size_t>(d.nation_count > 0 ? d.nation_count : 0), OFFICIAL_NATION{});
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, __LINE__);
    }
    for (int32_t i = 0; i < static_cast<int32_t>(nations.size()); ++i) nations[static_cast<size_t>(i)].nation_id = i;
    // 4. One list for each running national league; a nation keeps eight at
    // most, and its further leagues are refereed from its whole range.
    for (int32_t c = 0; c < d.club_comp_count; ++c) {
        qx3_club_comp* rec = &d.club_comps[c];
        COMP* comp = get_comp(rec->id);
        if (!comp || !is_domestic_league(rec->id) || FRIENDLY::is_friendly_comp(rec)) continue;
        if (!rec->nation || rec->nation->id < 0 || rec->nation->id >= static_cast<int32_t>(nations.size())) continue;
        OFFICIAL_NATION& n = nations[static_cast<size_t>(rec->nation->id)];
        const int32_t need = comp->team_count / 2 + 10;
        if (n.lists_used < OFFICIAL_LISTS) {
            OFFICIAL_LIST& l = n.lists[n.lists_used++];
            l.first = OFFICIAL_NONE;
            l.count = 0;
            l.needed = need;
            l.comp_id = rec->id;
        }
        n.needed = std::max(n.needed, need);
    }
    // 5. Each nation's officials.
    for (int32_t i = 0; i < d.official_count; ++i) {
        const int32_t n = nation_id_of(d.officials[i]);
        if (n >= 0 && n < static_cast<int32_t>(nations.size())) ++nations[static_cast<size_t>(n)].count;
    }
    // 6. Enough officials for every nation.
    for (OFFICIAL_NATION& n : nations) {
        qx3_nation* nation = nation_at(n.nation_id);
        if (n.lists_used > 0) {
            n.needed = n.needed * n.lists_used;
            if (n.count < n.needed) create_officials(n.needed - n.count, nation);
        } else if (n.count < 5 && nation) {
            if (nation->reputation == 0) nation->reputation = 1;
            create_officials(std::min<int32_t>(nation->reputation, 5), nation);
        }
    }
    table = official_table();
    std::stable_sort(table.begin(), table.end(), official_order);
    replace_official_table(table);
    // 7. Ids are indexes; each nation's range, counted as it stands.
    for (OFFICIAL_NATION& n : nations) {
        n.count = 0;
        n.first = OFFICIAL_NONE;
    }
    for (int32_t i = 0; i < d.official_count; ++i) {
        qx3_official& o = d.officials[i];
        o.id = i;
        const int32_t n = nation_id_of(o);
        if (n < 0 || n >= static_cast<int32_t>(nations.size())) continue;
        OFFICIAL_NATION& rec = nations[static_cast<size_t>(n)];
        if (rec.first == OFFICIAL_NONE) rec.first = i;
        ++rec.count;
    }
    // 8. The leagues' blocks, the least reputed league first.
    for (OFFICIAL_NATION& n : nations) {
        if (n.lists_used <= 0) continue;
        std::stable_sort(n.lists, n.lists + n.lists_used, list_order);
        for (int32_t m = 0; m < n.lists_used; ++m) {
            OFFICIAL_LIST& l = n.lists[m];
            l.count = n.count / n.lists_used;
            l.first = n.count > 0 ? m * n.count / n.lists_used + n.first : OFFICIAL_NONE;
        }
    }
    // 9.
    used.assign(static_cast<size_t>(d.official_count), 0);
}

void OFFICIALS_MANAGER::create_officials(int32_t count, qx3_nation* nation) {
    if (!nation || !nation->continent || count <= 0) return;
    std::vector<qx3_official> table = official_table();
    int32_t next_id = 0;
    for (const qx3_official& o : table) next_id = std::max(next_id, o.id + 1);
    try {
        for (int32_t k = 0; k < count; ++k) {
            qx3_official o;
            o.id = next_id++;
            o.first_name = draw_first_name(nation);
            o.second_name = draw_second_name(nation);
            o.nation = nation;
            o.city = nullptr;
            o.reputation = static_cast<int16_t>(1 + get_random(80));
            o.current_ability = static_cast<int16_t>(40 + get_random(80));
            o.potential_ability = static_cast<int16_t>(40 + get_random(80));
            o.ratings[ALLOWING_FLOW] = static_cast<int8_t>(5 + get_random(10));
            o.ratings[DISCIPLINE] = static_cast<int8_t>(5 + get_random(10));
            o.ratings[IMPORTANT_MATCHES] = static_cast<int8_t>(5 + get_random(10));
            o.ratings[PRESSURE] = static_cast<int8_t>(7 + get_random(10));
            o.ratings[REFEREEING] = static_cast<int8_t>(7 + get_random(10));
            o.ratings[RUNNING_LINE] = static_cast<int8_t>(7 + get_random(10));
            o.ratings[TIMEKEEPING] = static_cast<int8_t>(7 + get_random(10));
            const int16_t day = static_cast<int16_t>(1 + get_random(300));
            const int year = 1960 + get_random(10);
            o.date_of_birth = db_date(day, year, 0);
            o.year_of_birth = static_cast<int16_t>(year);
            table.push_back(o);
        }
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, __LINE__);
    }
    std::stable_sort(table.begin(), table.end(), official_order);
    replace_official_table(table);
}

void OFFICIALS_MANAGER::clear_used_flags() { std::fill(used.begin(), used.end(), 0); }

// ---- Ranges ----

OFFICIAL_RANGE OFFICIALS_MANAGER::nation_range(int32_t nation_id) const {
    OFFICIAL_RANGE r;
    if (nation_id < 0 || nation_id >= static_cast<int32_t>(nations.size())) return r;
    const OFFICIAL_NATION& n = nations[static_cast<size_t>(nation_id)];
    if (n.first == OFFICIAL_NONE || n.count <= 0) return r;
    r.first = n.first;
    r.count = n.count;
    return r;
}

OFFICIAL_RANGE OFFICIALS_MANAGER::list_range(int32_t nation_id, int32_t comp_id) const {
    if (nation_id >= 0 && nation_id < static_cast<int32_t>(nations.size())) {
        const OFFICIAL_NATION& n = nations[static_cast<size_t>(nation_id)];
        for (int32_t m = 0; m < n.lists_used && m < OFFICIAL_LISTS; ++m)
            if (n.lists[m].comp_id == comp_id) {
                OFFICIAL_RANGE r;
                if (n.lists[m].first != OFFICIAL_NONE) {
                    r.first = n.lists[m].first;
                    r.count = n.lists[m].count;
                }
                return r;
            }
    }
    return nation_range(nation_id);
}

bool OFFICIALS_MANAGER::choose_referee(FIXTURE* f, int32_t* official) {
    if (official) *official = -1;
    if (!f || f->comp_id == -2) return false;
    const DATABASE& d = database;
    const qx3_nation* home = f->home ? f->home->nation : nullptr;
    const qx3_nation* away = f->away ? f->away->nation : nullptr;
    auto random_nation = [&]() { return d.nation_count > 0 ? get_random(d.nation_count) : -1; };
    COMP* comp = f->comp ? get_comp(f->comp_id) : nullptr;
    OFFICIAL_RANGE range;
    if (!f->comp || FRIENDLY::is_friendly_comp(f->comp) || !comp) {
        range = nation_range(home ? home->id : random_nation());
    } else if (comp->team_kind == COMP_INTERNATIONAL_CLUBS || comp->team_kind == COMP_NATIONAL_SIDES) {
        const qx3_continent* k = f->comp->continent;
        if (!k && home) k = home->continent;
        if (!k && away) k = away->continent;
        if (!k && d.continent_count > 0) k = &d.continents[get_random(d.continent_count)];
        const int32_t start = random_nation();
        int32_t chosen = start;
        for (int32_t step = 0; start >= 0 && step < d.nation_count; ++step) {
            const qx3_nation& n = d.nations[(start + step) % d.nation_count];
            if (n.continent == k && &n != home && &n != away) {
                chosen = n.id;
                break;
            }
        }
        const OFFICIAL_RANGE whole = nation_range(chosen);
        if (whole.first != OFFICIAL_NONE) {
            range.first = whole.first + static_cast<int32_t>(0.75 * whole.count);
            range.count = static_cast<int32_t>(0.25 * whole.count);
        }
    } else {
        const qx3_nation* nation = f->comp->nation ? f->comp->nation : home ? home : away;
        range = list_range(nation ? nation->id : random_nation(), f->comp_id);
    }
    // Nobody to choose from: no referee (the match sets up without one).
    const int32_t n = official_count();
    if (range.first == OFFICIAL_NONE || range.first < 0 || range.first >= n) return false;
    range.count = std::min(range.count, n - range.first);
    const int32_t start = range.count == 1 ? range.first : range.first + get_random(range.count - 1);
    int32_t at = start;
    if (range.count > 1) {
        for (int32_t k = 0; k < range.count && used[static_cast<size_t>(at)]; ++k)
            at = range.first + (at - range.first + 1) % range.count;
        if (used[static_cast<size_t>(at)]) at = start;
    }
    used[static_cast<size_t>(at)] = 1;
    if (official) *official = at;
    return true;
}

void OFFICIALS_MANAGER::record_match(const OFFICIAL_MATCH& m) {
    if (m.official < 0 || m.official >= official_count()) return;
    OFFICIAL_STATS& s = stats[static_cast<size_t>(m.official)];
    s.red_cards = static_cast<uint8_t>(s.red_cards + m.red_cards);
    s.yellow_cards = static_cast<int16_t>(s.yellow_cards + m.yellow_cards);
    s.rating_total = static_cast<int16_t>(s.rating_total + m.rating);
    s.games = static_cast<int16_t>(s.games + 1);
    s.average_rating = static_cast<float>(s.rating_total) / static_cast<float>(s.games);
}

bool OFFICIALS_MANAGER::league_range(qx3_club_comp* comp, bool draw_nation, OFFICIAL_RANGE* range) {
    *range = OFFICIAL_RANGE{};
    if (!comp) return false;
    COMP* c = get_comp(comp->id);
    if (!c || c->team_kind == COMP_INTERNATIONAL_CLUBS || c->team_kind == COMP_NATIONAL_SIDES ||
        !is_domestic_league(comp->id))
        return false;
    int32_t nation = comp->nation ? comp->nation->id : -1;
    if (nation < 0 && draw_nation && database.nation_count > 0) nation = get_random(database.nation_count);
    *range = list_range(nation, comp->id);
    const int32_t n = official_count();
    if (range->first == OFFICIAL_NONE || range->first < 0 || range->first >= n) *range = OFFICIAL_RANGE{};
    else range->count = std::min(range->count, n - range->first);
    return true;
}

bool OFFICIALS_MANAGER::renew_officials(qx3_club_comp* comp) {
    OFFICIAL_RANGE r;
    if (!league_range(comp, true, &r)) return false;
    const DATE today = current_date;
    for (int32_t i = r.first; r.first != OFFICIAL_NONE && i < r.first + r.count; ++i) {
        qx3_official& o = database.officials[i];
        const int32_t age = age_on(o.date_of_birth, today);
        const bool replaced = age >= 46 || (age >= 41 && get_random(3) == 0);
        if (!replaced) continue;
        o.first_name = get_random_first_name(o.nation);
        o.second_name = get_random_second_name(o.nation);
        o.ratings[DISCIPLINE] = static_cast<int8_t>(get_random(10) == 0 ? get_random(11) + get_random(11)
                                                                          : 5 + get_random(16));
        const int year = today.year - 27 + get_random(5);
        const int16_t day = static_cast<int16_t>(get_random(340));
        o.date_of_birth = db_date(day, year, is_leap_year(year) ? 1 : 0);
    }
    for (int32_t i = r.first; r.first != OFFICIAL_NONE && i < r.first + r.count; ++i) reset_official_stats(i);
    return true;
}

void OFFICIALS_MANAGER::reset_official_stats(int32_t official) {
    if (official < 0 || official >= official_count()) return;
    OFFICIAL_STATS& s = stats[static_cast<size_t>(official)];
    s.average_rating = 0;
    s.yellow_cards = 0;
    s.rating_total = 0;
    s.games = 0;
    s.red_cards = 0;
}

int16_t OFFICIALS_MANAGER::get_competition_official_count(qx3_club_comp* comp) {
    OFFICIAL_RANGE r;
    if (!league_range(comp, false, &r)) return 0;
    return static_cast<int16_t>(std::min<int32_t>(r.count, 100));
}

int32_t OFFICIALS_MANAGER::get_competition_official_stats(qx3_club_comp* comp, OFFICIAL_STATS* out) {
    OFFICIAL_RANGE r;
    if (!out || !league_range(comp, false, &r)) return 0;
    const int32_t n = std::min<int32_t>(r.count, 100);
    for (int32_t k = 0; k < n; ++k) out[k] = stats[static_cast<size_t>(r.first + k)];
    return n;
}

// ---- "off.dat" ----

bool OFFICIALS_MANAGER::save_to_disk(const char* save_path) const {
    if (!save_path) {
        report_failure(kSource, __LINE__);
        return false;
    }
    ZFILE* z = zopen(save_path, kMember, 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!z) {
        report_failure(kSource, __LINE__);
        return false;
    }
    const int32_t n = official_count();
    std::vector<uint8_t> out;
    try {
        out.resize(4 + static_cast<size_t>(n) * (OFFICIAL_STATS::BYTES + 1) + 4 +
                   nations.size() * OFFICIAL_NATION::BYTES);
    } catch (const std::bad_alloc&) {
        zclose(&z);
        report_failure(kSource, __LINE__);
        return false;
    }
    uint8_t* b = out.data();
    le::put_i32(b, n);
    b += 4;
    if (n == 0) {
        // A game without officials keeps only the count.
        const bool ok = zwrite(out.data(), 1, 4, z) == 4;
        zclose(&z);
        if (!ok) report_failure(kSource, __LINE__);
        return false;
    }
    for (const OFFICIAL_STATS& s : stats) {
        s.write_bytes(b);
        b += OFFICIAL_STATS::BYTES;
    }
    le::put_i32(b, static_cast<int32_t>(nations.size()));
    b += 4;
    for (const OFFICIAL_NATION& rec : nations) {
        rec.write_bytes(b);
        b += OFFICIAL_NATION::BYTES;
    }
    std::memcpy(b, used.data(), used.size());
    const bool written = zwrite(out.data(), 1, out.size(), z) == out.size();
    const bool closed = zclose(&z) != 0;
    if (!written || !closed) {
        report_failure(kSource, __LINE__);
        return false;
    }
    return true;
}

int OFFICIALS_MANAGER::load_from_disk(const char* save_path) {
    load_error.clear();
    if (!save_path) return 0;
    std::vector<uint8_t> bytes;
    const int found = read_member_bytes(save_path, kMember, &bytes);
    if (found == 0) return 0;  // absent: fresh officials
    if (found < 0) {
        load_error = "OFFICIALS_MANAGER::load_from_disk() - unable to open \"off.dat\"";
        return -1;
    }
    auto damaged = [&](const char* what) {
        load_error = std::string("OFFICIALS_MANAGER::load_from_disk() - \"off.dat\" is damaged: ") + what;
        return -1;
    };
    le::reader r{bytes.data(), bytes.size()};
    int32_t n = 0;
    if (!r.i32(&n)) return damaged("no official count");
    // A member that keeps no official (an older save): fresh officials.
    if (n == 0 && r.left == 0) return 0;
    if (n != database.official_count || !database.officials)
        return damaged("the official count differs from the database's officials");
    const uint8_t* at = nullptr;
    std::vector<OFFICIAL_STATS> new_stats(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        if (!r.take(OFFICIAL_STATS::BYTES, &at)) return damaged("the statistics are cut short");
        new_stats[static_cast<size_t>(i)] = OFFICIAL_STATS::read_bytes(at);
    }
    int32_t m = 0;
    if (!r.i32(&m)) return damaged("no nation count");
    if (m != database.nation_count) return damaged("the nation count differs from the database's nations");
    std::vector<OFFICIAL_NATION> new_nations(static_cast<size_t>(m));
    for (int32_t i = 0; i < m; ++i) {
        if (!r.take(OFFICIAL_NATION::BYTES, &at)) return damaged("the nation records are cut short");
        OFFICIAL_NATION rec = OFFICIAL_NATION::read_bytes(at);
        if (rec.nation_id != i || !range_fits(rec.first, rec.count, n) || rec.lists_used < 0 ||
            rec.lists_used > OFFICIAL_LISTS)
            return damaged("a nation record lies outside the tables");
        for (int k = 0; k < OFFICIAL_LISTS; ++k)
            if (!range_fits(rec.lists[k].first, rec.lists[k].count, n))
                return damaged("a league's officials lie outside the table");
        new_nations[static_cast<size_t>(i)] = rec;
    }
    std::vector<uint8_t> new_used(static_cast<size_t>(n));
    if (!r.bytes(new_used.data(), new_used.size())) return damaged("the used flags are cut short");
    if (r.left != 0) return damaged("bytes follow the used flags");
    stats = std::move(new_stats);
    nations = std::move(new_nations);
    used = std::move(new_used);
    return 1;
}
