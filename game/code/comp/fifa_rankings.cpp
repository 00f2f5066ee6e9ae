#include "fifa_rankings.h"

#include "byte_codec.h"
#include "comp_records.h"
#include "errors.h"
#include "fixture.h"
#include "friendly.h"
#include "game_state.h"
#include "key_nation.h"
#include "national_teams.h"
#include "well_known.h"
#include "zipdir.h"

#include <algorithm>
#include <cstring>

namespace {

const char* const kMember = "fifa_rankings.dat";

int32_t month_index(int year, int month) { return year * 12 + month; }

// Base values (home, away) by the relation of the classes and the result.
// Rows: home much weaker, weaker, equal, stronger, much stronger; columns:
// home win, draw, away win.
const double kBase[5][3][2] = {
    {{1.0, 1.0}, {0.0, 2.0}, {-1.0, 3.0}},
    {{1.9, 0.1}, {0.9, 1.1}, {-0.1, 2.1}},
    {{2.0, 0.0}, {1.0, 1.0}, {0.0, 2.0}},
    {{2.1, -0.1}, {1.1, 0.9}, {0.1, 1.9}},
    {{3.0, -1.0}, {2.0, 0.0}, {1.0, 1.0}},
};

// The match weight; 0 when the competition counts for none of the groups.
double match_weight(const qx3_club_comp* comp) {
    using namespace well_known;
    if (comp_records::comp_is(comp, FIFA_WORLD_CUP)) return 1.5;
    if (is_world_cup_comp(comp)) return 1.25;
    bool finals = is_international_finals_comp(comp);
    if (finals && comp->continent) return comp_records::comp_is(comp, EUROPEAN_FOOTBALL_CHAMPIONSHIP) ? 1.25 : 1.1;
    if (is_other_international_comp(comp) || finals) return 1.1;
    if (FRIENDLY::is_friendly_comp(comp)) return 1.0;
    return 0;
}

}  // namespace

void encode_fifa_nation_record(const FIFA_NATION_RECORD& r, uint8_t* out) {
    std::memset(out, 0, FIFA_NATION_RECORD_BYTES);
    le::put_i32(out, r.nation_id);
    le::put_i16(out + 8, r.capacity);
    le::put_i16(out + 10, r.result_count());
    float points = r.points;
    std::memcpy(out + 12, &points, 4);  // IEEE single, stored little-endian on every supported host
    le::put_i16(out + 16, r.rank);
    le::put_i16(out + 18, r.previous_rank);
    for (int i = 0; i < FIFA_PERIODS; ++i) le::put_i32(out + 20 + 4 * i, r.periods[i]);
}

void decode_fifa_nation_record(const uint8_t* in, FIFA_NATION_RECORD& r, int16_t* result_count) {
    r.nation_id = le::get_i32(in);
    r.capacity = le::get_i16(in + 8);
    if (result_count) *result_count = le::get_i16(in + 10);
    std::memcpy(&r.points, in + 12, 4);
    r.rank = le::get_i16(in + 16);
    r.previous_rank = le::get_i16(in + 18);
    for (int i = 0; i < FIFA_PERIODS; ++i) r.periods[i] = le::get_i32(in + 20 + 4 * i);
}
static_assert(FIFA_NATION_RECORD_BYTES == 20 + 4 * FIFA_PERIODS);

FIFA_RANKINGS::FIFA_RANKINGS(const char* save_path) {
    start_month = static_cast<uint8_t>(game_start_date.get_month());
    last_update = game_start_date;
    if (!save_path || !load(save_path)) init_from_database();
}

void FIFA_RANKINGS::init_from_database() {
    nations.clear();
    nations.resize(static_cast<size_t>(std::max(0, database.nation_count)));
    for (int32_t i = 0; i < database.nation_count; ++i) {
        FIFA_NATION_RECORD& r = nations[static_cast<size_t>(i)];
        r.nation_id = i;
        double x = database.nations[i].base_coefficient / 35;
        for (int32_t& p : r.periods) p = static_cast<int32_t>(x * 1000);
        r.points = static_cast<float>(x);
    }
    rank();
}

const FIFA_NATION_RECORD* FIFA_RANKINGS::record_of(const qx3_nation* nation) const {
    if (!nation || !database.nations) return nullptr;
    ptrdiff_t i = nation - database.nations;
    if (i < 0 || i >= static_cast<ptrdiff_t>(nations.size())) return nullptr;
    return &nations[static_cast<size_t>(i)];
}

std::vector<FIFA_NATION_RECORD*> FIFA_RANKINGS::get_ranked_nations() {
    std::vector<FIFA_NATION_RECORD*> out;
    for (FIFA_NATION_RECORD& r : nations) {
        const qx3_nation* n = comp_records::nation_at(r.nation_id);
        if (n && n->continent) out.push_back(&r);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const FIFA_NATION_RECORD* a, const FIFA_NATION_RECORD* b) { return a->points > b->points; });
    return out;
}

void FIFA_RANKINGS::rank() {
    std::vector<FIFA_NATION_RECORD*> ranked = get_ranked_nations();
    for (size_t i = 0; i < ranked.size(); ++i) {
        ranked[i]->previous_rank = ranked[i]->rank;
        ranked[i]->rank = static_cast<int16_t>(i + 1);
    }
}

int FIFA_RANKINGS::get_nation_class(const qx3_nation* nation) const {
    const FIFA_NATION_RECORD* r = record_of(nation);
    int rank_value = r ? r->rank : 0;
    int reputation = nation ? nation->reputation : 0;
    if (reputation < 3000 && rank_value < 50) return 3;
    if (reputation < 6000 && rank_value < 15) return 2;
    if (rank_value < 21) return 1;
    if (rank_value < 61) return 2;
    if (rank_value < 101) return 3;
    return 4;
}

void FIFA_RANKINGS::add_result(const qx3_nation* nation, double value, const DATE& date) {
    FIFA_NATION_RECORD* r = const_cast<FIFA_NATION_RECORD*>(record_of(nation));
    if (!r) return;
    if (r->result_count() >= INT16_MAX) return;  // nothing more fits the file's count
    if (r->result_count() >= r->capacity) r->capacity = static_cast<int16_t>(std::min(r->capacity + 5, INT16_MAX + 0));
    double thousandths = std::clamp(value * 1000, static_cast<double>(INT16_MIN), static_cast<double>(INT16_MAX));
    r->results.push_back(
        FIFA_RESULT{static_cast<int16_t>(thousandths), static_cast<uint8_t>(date.get_month()), date.year});
}

void FIFA_RANKINGS::rate_match(const FIXTURE& fixture) {
    const qx3_nation* home = fixture.home ? fixture.home->nation : nullptr;
    const qx3_nation* away = fixture.away ? fixture.away->nation : nullptr;
    if (!home || !away || !home->continent || !away->continent || !fixture.comp) return;
    double region = home->continent == away->continent ? home->continent->regional_strength : 1.0;
    int d = get_nation_class(home) - get_nation_class(away);
    int relation = d >= 2 ? 0 : d == 1 ? 1 : d == 0 ? 2 : d == -1 ? 3 : 4;
    bool extra_time = fixture.home_goals_aet != 255 && fixture.away_goals_aet != 255;
    int goals_home = extra_time ? fixture.home_goals_aet : fixture.home_goals;
    int goals_away = extra_time ? fixture.away_goals_aet : fixture.away_goals;
    double weight = match_weight(fixture.comp);
    if (weight == 0) {
        QX_REPORT();
        return;
    }
    int result = goals_home > goals_away ? 0 : goals_home == goals_away ? 1 : 2;
    double value_home = kBase[relation][result][0] * (1 + 0.2 * 0.3 * std::min(goals_home, 5));
    double value_away = kBase[relation][result][1] * (1 + 0.2 * 0.3 * std::min(goals_away, 5));
    if (fixture.stadium && fixture.stadium->city && fixture.stadium->city->nation == home) value_away += 0.3;
    double w = weight * region;
    value_home = std::max(0.0, value_home * w);
    value_away = std::max(0.0, value_away * w);
    if (home->reputation < 3500) value_home = std::min(value_home, 3.0);
    if (away->reputation < 3500) value_home = std::min(value_home, 2.5);
    if (away->reputation < 3500) value_away = std::min(value_away, 3.0);
    if (home->reputation < 3500) value_away = std::min(value_away, 2.5);
    DATE date = fixture.get_date();
    add_result(home, value_home, date);
    add_result(away, value_away, date);
}

void FIFA_RANKINGS::process_day(const DATE& date) {
    if (date.get_day_of_month() != 18) return;
    const int m = date.get_month();
    last_update = date;
    for (FIFA_NATION_RECORD& r : nations) {
        for (size_t i = 0; i < r.results.size();) {
            const FIFA_RESULT& x = r.results[i];
            if (x.year + 1 < date.year || (x.year + 1 == date.year && x.month < m)) {
                r.results[i] = r.results.back();
                r.results.pop_back();
            } else {
                ++i;
            }
        }
        std::stable_sort(r.results.begin(), r.results.end(),
                         [](const FIFA_RESULT& a, const FIFA_RESULT& b) { return a.value > b.value; });
    }
    if (m == start_month && date.year != game_start_date.year)
        for (FIFA_NATION_RECORD& r : nations) {
            for (int i = FIFA_PERIODS - 1; i > 0; --i) r.periods[i] = r.periods[i - 1];
            r.periods[0] = 0;
        }
    const bool first_year = date.subtract_days(365) < game_start_date;
    for (FIFA_NATION_RECORD& r : nations) {
        int32_t n = std::min<int32_t>(r.result_count(), FIFA_RESULTS_HANDLED);
        int32_t best = 0, all = 0;
        for (int32_t i = 0; i < n; ++i) {
            if (i < 8) best += r.results[static_cast<size_t>(i)].value;
            all += r.results[static_cast<size_t>(i)].value;
        }
        int32_t* p = r.periods;
        p[0] = n <= 8 ? best : (best + (all * 8) / n) / 2;
        if (first_year && n < 9) p[0] = n > 0 ? ((best + p[1]) / (n + 8)) * 8 : p[1];
        r.points = static_cast<float>(
            (p[0] + 5 * p[1] / 6 + 4 * p[2] / 6 + 3 * p[3] / 6 + 2 * p[4] / 6 + p[5] / 6) * 0.001);
    }
    rank();
}

uint16_t FIFA_RANKINGS::count_results(const qx3_nation* nation, int from_month, int from_year, int to_month,
                                      int to_year) const {
    const FIFA_NATION_RECORD* r = record_of(nation);
    if (!r) return 0;
    const int32_t from = month_index(from_year, from_month), to = month_index(to_year, to_month);
    uint16_t count = 0;
    for (size_t i = r->results.size(); i-- > 0;) {
        int32_t at = month_index(r->results[i].year, r->results[i].month);
        if (at < from) break;
        if (at <= to) ++count;
    }
    return count;
}

int FIFA_RANKINGS::save(const char* save_path) const {
    ZFILE* member = zopen(save_path, kMember, 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!member) {
        QX_REPORT();
        return 0;
    }
    bool ok = true;
    uint8_t record[FIFA_NATION_RECORD_BYTES];
    for (const FIFA_NATION_RECORD& r : nations) {
        encode_fifa_nation_record(r, record);
        ok = ok && zwrite(record, FIFA_NATION_RECORD_BYTES, 1, member) == 1;
    }
    for (const FIFA_NATION_RECORD& r : nations) {
        uint8_t count[2];
        le::put_i16(count, r.result_count());
        ok = ok && zwrite(count, 2, 1, member) == 1;
        for (const FIFA_RESULT& x : r.results) {
            uint8_t b[FIFA_RESULT_BYTES];
            le::put_i16(b, x.value);
            b[2] = x.month;
            le::put_i16(b + 3, static_cast<int16_t>(x.year));
            ok = ok && zwrite(b, FIFA_RESULT_BYTES, 1, member) == 1;
        }
    }
    uint8_t tail[1 + DATE::BYTES];
    tail[0] = start_month;
    last_update.write_bytes(tail + 1);
    ok = ok && zwrite(tail, sizeof tail, 1, member) == 1;
    if (!zclose(&member)) ok = false;
    if (!ok) QX_REPORT();
    return ok ? 1 : 0;
}

int FIFA_RANKINGS::load(const char* save_path) {
    ZFILE* member = zopen(save_path, kMember, 0, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!member) {
        QX_REPORT();
        return 0;
    }
    auto fail = [&](int line) {
        report_failure(__FILE__, line);
        zclose(&member);
        nations.clear();
        return 0;
    };
    const size_t n = static_cast<size_t>(std::max(0, database.nation_count));
    std::vector<FIFA_NATION_RECORD> loaded(n);
    uint8_t record[FIFA_NATION_RECORD_BYTES];
    for (size_t i = 0; i < n; ++i) {
        if (zread(record, FIFA_NATION_RECORD_BYTES, 1, member) != 1) return fail(__LINE__);
        decode_fifa_nation_record(record, loaded[i], nullptr);
        if (loaded[i].nation_id != static_cast<int32_t>(i)) return fail(__LINE__);
    }
    for (size_t i = 0; i < n; ++i) {
        uint8_t count_bytes[2];
        if (zread(count_bytes, 2, 1, member) != 1) return fail(__LINE__);
        int16_t count = le::get_i16(count_bytes);
        if (count < 0) return fail(__LINE__);
        // Results are read one at a time, so a damaged count asks for no more
        // than the member holds.
        for (int16_t k = 0; k < count; ++k) {
            uint8_t b[FIFA_RESULT_BYTES];
            if (zread(b, FIFA_RESULT_BYTES, 1, member) != 1) return fail(__LINE__);
            FIFA_RESULT x{le::get_i16(b), b[2], le::get_u16(b + 3)};
            if (x.month > 11) return fail(__LINE__);
            loaded[i].results.push_back(x);
        }
        loaded[i].capacity = count;
    }
    uint8_t tail[1 + DATE::BYTES];
    if (zread(tail, sizeof tail, 1, member) != 1 || tail[0] > 11) return fail(__LINE__);
    zclose(&member);
    nations = std::move(loaded);
    start_month = tail[0];
    last_update = DATE::read_bytes(tail + 1);
    return 1;
}
