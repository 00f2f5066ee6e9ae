#include "stadium.h"

#include "byte_codec.h"
#include "comp_records.h"
#include "errors.h"
#include "fixture.h"
#include "game_state.h"
#include "host_country.h"
#include "os.h"
#include "utils.h"
#include "well_known.h"
#include "write_beside.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kSource = "stadium.cpp";
using namespace comp_records;

int compare_bookings(const STADIUM_BOOKING& a, const STADIUM_BOOKING& b) {
    if (a.date.year != b.date.year) return a.date.year < b.date.year ? -1 : 1;
    if (a.date.day != b.date.day) return a.date.day < b.date.day ? -1 : 1;
    if (a.stadium_id != b.stadium_id) return a.stadium_id < b.stadium_id ? -1 : 1;
    return 0;
}

int capacity_desc(const STADIUM_INDEX_ENTRY& a, const STADIUM_INDEX_ENTRY& b) {
    if (!a.stadium || !b.stadium) return 0;
    if (a.stadium->capacity != b.stadium->capacity) return a.stadium->capacity > b.stadium->capacity ? -1 : 1;
    return 0;
}

int32_t key_of(const STADIUM_INDEX_ENTRY& e, uint8_t order) {
    return order == 1 ? e.nation_id : order == 2 ? e.continent_id : 0;
}

// The distance between two cities in the game's units, truncated.
int32_t distance(const qx3_city* a, const qx3_city* b) {
    double dlat = a->latitude - b->latitude, dlong = a->longtitude - b->longtitude;
    return static_cast<int32_t>(std::sqrt(dlat * dlat + dlong * dlong) * 44.44444444444444);
}

const qx3_city* ground_city(const qx3_club* c) { return c && c->stadium ? c->stadium->city : nullptr; }

}  // namespace

int32_t withdrawn_national_stadium = -1;
STADIUM* stadium_manager = nullptr;

STADIUM::STADIUM() {
    // The withdrawn national stadium belongs to one game: a new game starts
    // without one, a loaded game reads its own from the working file.
    withdrawn_national_stadium = -1;
    if (!load_from_disk()) build_stadium_index();
}

void STADIUM::sort_index(uint8_t order) {
    std::stable_sort(stadium_index.begin(), stadium_index.end(),
                     [order](const STADIUM_INDEX_ENTRY& a, const STADIUM_INDEX_ENTRY& b) {
                         if (order != 3) {
                             int32_t ka = key_of(a, order), kb = key_of(b, order);
                             if (ka != kb) return ka < kb;
                         }
                         return capacity_desc(a, b) < 0;
                     });
    index_order = order;
}

void STADIUM::build_stadium_index() {
    stadium_index.clear();
    index_capacity = 0;
    if (!host_country) report_failure(kSource, 1994);
    for (int32_t i = 0; i < database.stadium_count; ++i) {
        qx3_stadium& s = database.stadiums[i];
        const qx3_nation* n = stadium_nation(&s);
        if (!n || !n->continent) continue;
        if (n->league_selection != 0 && s.capacity < 5000) continue;
        STADIUM_INDEX_ENTRY e;
        e.nation_id = n->id;
        e.continent_id = n->continent->id;
        e.national = n->national_stadium == &s ? 1 : 0;
        e.stadium = &s;
        stadium_index.push_back(e);
    }
    index_capacity = static_cast<int32_t>((stadium_index.size() + 29) / 30 * 30);
    sort_index(1);
}

bool STADIUM::is_stadium_free(const qx3_stadium* stadium, const DATE& date) const {
    if (!stadium) return true;
    STADIUM_BOOKING key;
    key.stadium_id = stadium->id;
    key.date = date;
    return !std::binary_search(bookings.begin(), bookings.end(), key, [](const STADIUM_BOOKING& a,
                                                                         const STADIUM_BOOKING& b) {
        return compare_bookings(a, b) < 0;
    });
}

void STADIUM::book_stadium(const qx3_stadium* stadium, const DATE* date) {
    if (!stadium || !date) {
        report_failure(kSource, 1922);
        return;
    }
    if (static_cast<int32_t>(bookings.size()) >= booking_capacity) booking_capacity += 30;
    STADIUM_BOOKING b;
    b.stadium_id = stadium->id;
    b.date = *date;
    bookings.push_back(b);
    std::stable_sort(bookings.begin(), bookings.end(),
                     [](const STADIUM_BOOKING& x, const STADIUM_BOOKING& y) { return compare_bookings(x, y) < 0; });
}

int32_t STADIUM::score_venue(const qx3_stadium* stadium, int32_t rule, const qx3_club* home, const qx3_club* away,
                             const FIXTURE* fixture) {
    if (!stadium) return 0;
    const qx3_nation* england = nation_at(well_known::ENGLAND);
    if (england && england->national_stadium == stadium && current_date.year < 2004) return 0;
    int64_t s = 100000;
    if (rule & VENUE_GEOGRAPHY) {
        const qx3_city* h = ground_city(home);
        const qx3_city* w = ground_city(away);
        if (h && w && stadium->city && stadium->capacity > 10000) {
            int32_t m = distance(h, w), a = distance(h, stadium->city), v = distance(w, stadium->city);
            if (m >= 30) {
                if (a < m * 0.5882352941176471 && v < m * 0.5882352941176471) s = 200000;
                else if (a < m * 0.8333333333333334 && v < m * 0.8333333333333334) s = 100000;
                else s = 50000;
            } else if (a < 15 && v < 15) {
                s = 200000;
            } else if (a < 30 && v < 30) {
                s = 180000;
            } else if (a < 50 && v < 50) {
                s = 140000;
            } else if (a >= 100 || v >= 100) {
                s = 50000;
            } else {
                s = 100000;
            }
        }
    }
    if (rule & VENUE_CROWD) {
        int64_t c = 10000;
        if (fixture) {
            if (is_national_side(home)) c = 60000;
            else c = std::max<int64_t>((home ? home->attendance : 0) + (away ? away->attendance : 0), 5000);
        }
        int64_t e = stadium->capacity;
        if (c < e) s = static_cast<int64_t>(s * 1.2);
        if (c + 5000 < e) s = static_cast<int64_t>(s / ((e - c - 5000) * 0.00008333333333333333 + 1));
        else if (e < 0.3 * c) s = static_cast<int64_t>(s * 0.1);
        else if (e < 0.5 * c) s = static_cast<int64_t>(s * 0.3);
        else if (e < 0.7 * c) s = static_cast<int64_t>(s * 0.7);
        else if (e < 0.9 * c) s = static_cast<int64_t>(s * 0.9);
    } else if (rule & VENUE_NATIONAL) {
        s = get_random(stadium->capacity);
    }
    int32_t r = get_random(100);
    return static_cast<int32_t>(s * (r * 0.004 + 0.8));
}

qx3_stadium* STADIUM::find_venue(int32_t rule, const qx3_continent* continent, const qx3_nation* nation,
                                 const DATE& date, const qx3_club* home, const qx3_club* away, const FIXTURE* fixture) {
    uint8_t order = nation ? 1 : continent ? 2 : 3;
    int32_t key = nation ? nation->id : continent ? continent->id : 0;
    if (index_order != order) sort_index(order);
    size_t at = 0;
    if (order != 3) {
        auto it = std::lower_bound(stadium_index.begin(), stadium_index.end(), key,
                                   [order](const STADIUM_INDEX_ENTRY& e, int32_t k) { return key_of(e, order) < k; });
        at = static_cast<size_t>(it - stadium_index.begin());
    }
    bool picks = (rule & VENUE_PICKS) != 0;
    bool both_clubs = home && away && !is_national_side(home);
    bool oceania = fixture && comp_is(fixture->comp, well_known::WORLD_CUP_OCEANIA_QUALIFYING_SECTION);
    int32_t count = 0, best_score = 0;
    qx3_stadium* best = nullptr;
    for (; at < stadium_index.size() && count < 30; ++at) {
        const STADIUM_INDEX_ENTRY& e = stadium_index[at];
        if (order != 3 && key_of(e, order) != key) break;
        qx3_stadium* s = e.stadium;
        if (!s || s->id == withdrawn_national_stadium) continue;
        if (both_clubs && (s == home->stadium || s == away->stadium)) continue;
        if (picks) {
            if (e.national) continue;
            int k = count % 9;
            ++count;
            if ((rule & (VENUE_PICK_1 << k)) && (oceania || is_stadium_free(s, date))) {
                book_stadium(s, &date);
                return s;
            }
            continue;
        }
        if ((rule & VENUE_NATIONAL) && !e.national) continue;
        if ((rule & VENUE_NOT_NATIONAL) && e.national) continue;
        ++count;
        if (!is_stadium_free(s, date)) continue;
        int32_t score = score_venue(s, rule, home, away, fixture);
        if (score > best_score) best_score = score, best = s;
    }
    if (best && best_score > 0) {
        if (fixture) book_stadium(best, &date);
        return best;
    }
    if (nation && !(rule & VENUE_NOT_NATIONAL) && (rule & (VENUE_NATIONAL | VENUE_GEOGRAPHY | VENUE_CROWD)))
        return nation->national_stadium;
    return nullptr;
}

void STADIUM::assign_fixture_venue(int32_t rule, FIXTURE* f, int32_t fixed_stadium) {
    if (!f) {
        report_failure(kSource, 484);
        return;
    }
    f->stadium_id = -1;
    f->stadium = nullptr;
    auto set = [f](qx3_stadium* s) {
        f->stadium = s;
        f->stadium_id = s ? s->id : -1;
    };
    DATE date = f->get_date();
    const qx3_club* home = f->home;
    if (rule == VENUE_MONACO) {
        const qx3_club* monaco = club_at(well_known::AS_MONACO);
        if (monaco && home != monaco && f->away != monaco) {
            set(monaco->stadium);
            return;
        }
        rule = VENUE_NATIONAL;
    }
    bool neutral_search = rule != VENUE_HOME_GROUND;
    if (rule == VENUE_NATIONAL && comp_is(f->comp, well_known::ENGLISH_FA_CUP) && withdrawn_national_stadium != -1) {
        const qx3_nation* wales = nation_at(well_known::WALES);
        if (wales && wales->national_stadium) {
            set(wales->national_stadium);
            f->neutral_venue = 1;
            return;
        }
    }
    if (rule == VENUE_HOME_GROUND) {
        const qx3_nation* england = nation_at(well_known::ENGLAND);
        if (f->year < 2003 && england && home == get_national_team(england)) {
            rule = VENUE_CROWD;
        } else if (home && nation_is(home->nation, well_known::FINLAND) &&
                   comp_is(f->comp, well_known::EUROPEAN_CHAMPIONS_CUP) && f->stage_index != -1 && home->stadium) {
            const qx3_nation* finland = home->nation;
            qx3_stadium* national = finland->national_stadium;
            if (national && is_stadium_free(national, date) && home->stadium->capacity < 40000) {
                set(national);
                f->neutral_venue = 1;
                book_stadium(national, &date);
                return;
            }
        }
        f->neutral_venue = 0;
        if (rule != VENUE_CROWD && home && home->stadium) {
            set(home->stadium);
            return;
        }
        if (!is_national_side(home)) return;
        rule = VENUE_CROWD;
        neutral_search = true;
    }
    if (!neutral_search) return;
    f->neutral_venue = 1;
    if (rule & VENUE_FIXED) {
        set(stadium_at(fixed_stadium));
        return;
    }
    if (rule == VENUE_NONE) return;
    const qx3_nation* nation = nullptr;
    const qx3_nation* fallback = nullptr;
    int32_t first = -1, second = -1;
    uint8_t hosts = host_country ? host_country->find_hosts(f->comp_id, f->season_year, &first, &second, 0) : 0;
    if (hosts == 2) {
        if (rule & (128 | 512 | 2048 | 8192)) {
            nation = nation_at(first), fallback = nation_at(second);
            rule = (rule & 128) ? 64 : (rule & 512) ? 128 : (rule & 2048) ? 256 : 512;
        } else if (rule & (64 | 256 | 1024 | 4096 | 16384)) {
            nation = nation_at(second), fallback = nation_at(first);
            rule = (rule & 64) ? 4 : (rule & 256) ? 64 : (rule & 1024) ? 128 : (rule & 4096) ? 256 : 512;
        } else {
            nation = nation_at(first);
        }
    } else if (hosts == 1) {
        nation = nation_at(first != -1 ? first : second);
    } else {
        nation = f->comp ? f->comp->nation : nullptr;
    }
    if ((rule & VENUE_CROWD) && is_national_side(home)) nation = home->nation;
    if ((rule & VENUE_NATIONAL) && nation) {
        if (nation->national_stadium) {
            set(nation->national_stadium);
            book_stadium(nation->national_stadium, &date);
            return;
        }
        rule = is_national_side(home) ? VENUE_CROWD : VENUE_PICK_1;
    }
    const qx3_continent* continent = f->comp ? f->comp->continent : nullptr;
    qx3_stadium* found = find_venue(rule, continent, nation, date, home, f->away, f);
    if (!found && fallback) {
        int32_t mapped = rule == 64 ? 1024 : rule == 128 ? 2048 : rule == 256 ? 4096 : rule == 512 ? 8192 : rule;
        found = find_venue(mapped, continent, fallback, date, home, f->away, f);
    }
    set(found);
}

void STADIUM::daily_update(const DATE& date) {
    if (date.day == 0) build_stadium_index();
    qx3_nation* england = nation_at(well_known::ENGLAND);
    int month = date.get_month(), dom = date.get_day_of_month();
    if (date.year == 2000 && month == 9 && dom == 10 && england && england->national_stadium) {
        withdrawn_national_stadium = england->national_stadium->id;
        england->national_stadium = nullptr;
        if (qx3_club* side = get_national_team(england)) side->stadium = nullptr;
    }
    if (date.year == 2003 && month == 6 && dom == 1 && withdrawn_national_stadium != -1 && england) {
        qx3_stadium* s = stadium_at(withdrawn_national_stadium);
        england->national_stadium = s;
        if (qx3_club* side = get_national_team(england)) side->stadium = s;
        if (s) s->capacity = s->seating_capacity = 90000;
        withdrawn_national_stadium = -1;
    }
    if (date.day % 30 == 0 && !bookings.empty()) {
        bookings.erase(std::remove_if(bookings.begin(), bookings.end(),
                                      [&date](const STADIUM_BOOKING& b) { return b.date < date; }),
                       bookings.end());
    }
}

int STADIUM::load_from_disk() {
    std::string path = make_data_path("QX3_TEMP", "Stadium.tmp");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    auto fail = [f](int line) {
        std::fclose(f);
        report_failure(kSource, line);
        return 0;
    };
    uint8_t b[17];
    if (std::fread(b, 1, 8, f) != 8) return fail(230);
    int32_t capacity = le::get_i32(b), n = le::get_i32(b + 4);
    // A count beyond the stored room, or a negative one, is a damaged file.
    if (capacity < 0 || n < 0 || n > capacity || capacity > 1000000) return fail(237);
    bookings.clear();
    booking_capacity = capacity;
    for (int32_t i = 0; i < n; ++i) {
        if (std::fread(b, 1, 12, f) != 12) return fail(263);
        STADIUM_BOOKING bk;
        bk.stadium_id = le::get_i32(b);
        bk.date.day = le::get_i16(b + 4);
        bk.date.year = le::get_u16(b + 6);
        bk.date.leap = le::get_i32(b + 8);
        bookings.push_back(bk);
    }
    if (std::fread(b, 1, 9, f) != 9) return fail(273);
    int32_t icap = le::get_i32(b), m = le::get_i32(b + 4);
    if (icap < 0 || m < 0 || m > icap || icap > 1000000) return fail(280);
    std::vector<STADIUM_INDEX_ENTRY> index;
    uint8_t order = b[8];
    for (int32_t i = 0; i < m; ++i) {
        if (std::fread(b, 1, 16, f) != 16) return fail(313);
        STADIUM_INDEX_ENTRY e;
        e.nation_id = le::get_i32(b);
        e.continent_id = le::get_i32(b + 4);
        e.national = le::get_i32(b + 8);
        int32_t id = le::get_i32(b + 12);
        if (id != -1 && !stadium_at(id)) return fail(336);
        e.stadium = stadium_at(id);
        index.push_back(e);
    }
    stadium_index = std::move(index);
    index_capacity = icap;
    index_order = order;
    withdrawn_national_stadium = -1;
    if (saved_version_magnitude() > 253992) {
        if (std::fread(b, 1, 4, f) != 4) return fail(336);
        withdrawn_national_stadium = le::get_i32(b);
    }
    std::fclose(f);
    return 1;
}

int STADIUM::save_to_disk() {
    std::vector<uint8_t> out(8 + 12 * bookings.size() + 9 + 16 * stadium_index.size() + 4);
    uint8_t* p = out.data();
    le::put_i32(p, std::max<int32_t>(booking_capacity, static_cast<int32_t>(bookings.size())));
    le::put_i32(p + 4, static_cast<int32_t>(bookings.size()));
    p += 8;
    for (const STADIUM_BOOKING& bk : bookings) {
        le::put_i32(p, bk.stadium_id);
        le::put_i16(p + 4, bk.date.day);
        le::put_i16(p + 6, static_cast<int16_t>(bk.date.year));
        le::put_i32(p + 8, bk.date.leap);
        p += 12;
    }
    le::put_i32(p, std::max<int32_t>(index_capacity, static_cast<int32_t>(stadium_index.size())));
    le::put_i32(p + 4, static_cast<int32_t>(stadium_index.size()));
    p[8] = index_order;
    p += 9;
    for (const STADIUM_INDEX_ENTRY& e : stadium_index) {
        le::put_i32(p, e.nation_id);
        le::put_i32(p + 4, e.continent_id);
        le::put_i32(p + 8, e.national);
        le::put_i32(p + 12, e.stadium ? e.stadium->id : -1);
        p += 16;
    }
    le::put_i32(p, withdrawn_national_stadium);
    const BESIDE_RESULT written = write_beside(make_data_path("QX3_TEMP", "Stadium.tmp"), out.data(), out.size());
    if (written != BESIDE_RESULT::ok) {
        report_failure(kSource, written == BESIDE_RESULT::not_written ? 373 : 365);
        return 0;
    }
    return 1;
}
