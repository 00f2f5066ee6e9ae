#include "injury_manager.h"

#include "Database.h"
#include "Database_attributes.h"
#include "Database_clubs.h"
#include "Database_names.h"
#include "Database_ratings.h"
#include "Database_staff.h"
#include "Langlib.h"
#include "awol_manager.h"
#include "byte_codec.h"
#include "comp_text.h"
#include "errors.h"
#include "fixture.h"
#include "game_state.h"
#include "human_manager.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "llist.h"
#include "match_services.h"
#include "match_stats.h"
#include "national_teams.h"
#include "news.h"
#include "os.h"
#include "player_regen.h"
#include "record_utils.h"
#include "reserve_comp.h"
#include "transfer_manager.h"
#include "utils.h"
#include "zip_member.h"
#include "zipdir.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

INJURY_MANAGER* injury_manager = nullptr;

namespace {

constexpr const char* kSource = "injury.cpp";
constexpr const char* kMember = "injury.dat";
constexpr int32_t LINK_CLUB_KIND = 2005;
constexpr int32_t LINK_PLAYER_KIND = 2007;
constexpr int32_t LINK_MATCH_KIND = 2003;
constexpr int NO_GRAMMAR = 100;

void fail(int line) { report_failure(kSource, line); }

int rnd(int n) { return get_random(n); }

const INJURY_TYPE* type_row(int type) {
    return type >= 0 && type < INJURY_TYPE_COUNT ? &injury_types[type] : nullptr;
}
bool recurrable(int type) { return type_row(type) && type_row(type)->recurrable != 0; }
int group_of(int type) { return type_row(type) ? type_row(type)->group : -1; }

int attribute(const qx3_staff* s, int index) {
    return s && s->player ? s->player->attributes[index] : 0;
}
int keeper_rating(const qx3_staff* s) { return s && s->player ? s->player->positions[PP_GOALKEEPER] : 0; }
bool in_table(const qx3_staff* s) { return s && s->id >= 0 && s->id < database.staff_count; }

// Whether he is away with his national squad today.
bool with_national_squad(const qx3_staff* s) {
    return s->nation_contracted && find_international_duty(s, current_date, s->club_contracted, nullptr, 0);
}

// The season dates of the last club asked about, kept for the day.
struct SEASON_CACHE {
    const qx3_club* club = nullptr;
    DATE asked;
    DATE start, end;
    int in_season = 0;
};
SEASON_CACHE season_cache;
int club_season(const qx3_club* club, DATE* start, DATE* end) {
    SEASON_CACHE& c = season_cache;
    if (c.club != club || !(c.asked == current_date)) {
        c.club = club;
        c.asked = current_date;
        c.in_season = get_club_season_dates(club, &c.start, &c.end);
    }
    *start = c.start;
    *end = c.end;
    return c.in_season;
}

void put_date(uint8_t* b, const DATE& d) { d.write_bytes(b); }

int16_t to_i16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

bool club_is_human(const qx3_club* club) { return NEWS::is_club_human_managed(club) != 0; }

}  // namespace

// ---- Codecs ----

void PLAYER_FITNESS::write_bytes(uint8_t* b) const {
    put_date(b, last_update);
    le::put_i16(b + 8, fitness);
    le::put_i16(b + 10, condition);
    le::put_i16(b + 12, jadedness);
    le::put_i32(b + 14, current_injury);
    b[18] = recurring_type;
    le::put_i8(b + 19, recurring_level);
    le::put_i32(b + 20, history_first);
    le::put_i32(b + 24, history_last);
    b[28] = notice_given;
    b[29] = last_type;
    b[30] = workload;
}

PLAYER_FITNESS PLAYER_FITNESS::read_bytes(const uint8_t* b) {
    PLAYER_FITNESS e;
    e.last_update = DATE::read_bytes(b);
    e.fitness = le::get_i16(b + 8);
    e.condition = le::get_i16(b + 10);
    e.jadedness = le::get_i16(b + 12);
    e.current_injury = le::get_i32(b + 14);
    e.recurring_type = b[18];
    e.recurring_level = le::get_i8(b + 19);
    e.history_first = le::get_i32(b + 20);
    e.history_last = le::get_i32(b + 24);
    e.notice_given = b[28];
    e.last_type = b[29];
    e.workload = b[30];
    return e;
}

void INJURY_RECORD::write_bytes(uint8_t* b) const {
    b[0] = type;
    std::memcpy(b + 1, match, sizeof match);
    put_date(b + 32, start);
    le::put_i16(b + 40, full_recovery_days);
    le::put_i16(b + 42, playing_again_days);
    le::put_i16(b + 44, full_recovery_countdown);
    le::put_i16(b + 46, playing_again_countdown);
}

INJURY_RECORD INJURY_RECORD::read_bytes(const uint8_t* b, int size) {
    INJURY_RECORD r;
    r.type = b[0];
    std::memcpy(r.match, b + 1, sizeof r.match);
    r.start = DATE::read_bytes(b + 32);
    r.full_recovery_days = le::get_i16(b + 40);
    r.playing_again_days = le::get_i16(b + 42);
    if (size >= BYTES) {
        r.full_recovery_countdown = le::get_i16(b + 44);
        r.playing_again_countdown = le::get_i16(b + 46);
    }
    return r;
}

// ---- The fitness arithmetic ----

FITNESS_DAYS split_injury_days(int32_t e, int32_t d, int32_t p, int32_t t) {
    FITNESS_DAYS days;
    if (e <= 0) return days;
    t = std::max(t, p);
    // The elapsed days are the days that ended at day counts d - e + 1 .. d
    // since the start: those up to the playing-again day are out, those up
    // to the full-recovery day half-rate, the rest full-rate.
    const int32_t lo = d - e;
    days.out = std::clamp(std::min(d, p) - lo, 0, e);
    days.half = std::clamp(std::min(d, t) - std::max(lo, p), 0, e - days.out);
    days.full = e - days.out - days.half;
    return days;
}

FITNESS_RESULT apply_fitness_days(int16_t f0, int16_t condition, int16_t jadedness, int nf, int w,
                                  const FITNESS_DAYS& days) {
    const int h = std::clamp(w - nf, 0, 100);
    const int64_t v = 1000 - 12 * h;
    const int64_t m = (static_cast<int64_t>(1.25 * nf) + 15) * 100;
    const int64_t top = (static_cast<int64_t>(0.8 * nf) + 84) * 100;
    int64_t a = f0 - 66LL * days.out;
    if (a < m) a = 4000;
    int64_t b = std::min<int64_t>(a + (v / 2) * days.half, std::max(top, a)) + v * days.full;
    if (f0 > 9850) {
        b = f0 + static_cast<int64_t>((b - f0) * 0.1);
    } else if (f0 > 9000) {
        b = f0 + static_cast<int64_t>((b - f0) * 0.2);
        if (b > 9850) b = 9850 + static_cast<int64_t>((b - 9850) * 0.5);
    } else if (b > 7000) {
        b = 7000 + static_cast<int64_t>((b - 7000) * 0.925);
        if (b > 9000) b = 9000 + static_cast<int64_t>((b - 9000) * 0.22);
        if (b > 9850) b = 9850 + static_cast<int64_t>((b - 9850) * 0.5);
    }
    b = std::min<int64_t>(b, 10000);
    int64_t f = b - 66LL * days.rest;
    if (f < m) f = 4000;
    // G = 1.4 - 0.0004 x jadedness above 1000, in ten-thousandths so that
    // the products truncate exactly.
    int64_t g = jadedness <= 1000 ? 10000 : 14000 - 4LL * jadedness;
    if (days.half > 0) g = std::min<int64_t>(g, 9500);
    const int64_t c =
        std::min<int64_t>(10000, condition + g * 250 * days.half / 10000 + g * 500 * days.full / 10000);
    return {to_i16(f), to_i16(c)};
}

// ---- Construction ----

INJURY_MANAGER::INJURY_MANAGER(const char* save_path) {
    history_ = std::make_unique<FILE_LLIST>(make_data_path("QX3_TEMP", "injury_history.tmp"),
                                            INJURY_RECORD::NODE_BYTES);
    if (save_path) {
        const int read = load_from_disk(save_path);
        if (read != 0) return;  // read, or damaged (the load is refused)
    }
    create_fresh();
}

INJURY_MANAGER::~INJURY_MANAGER() = default;

PLAYER_FITNESS* INJURY_MANAGER::entry(int32_t id) {
    return id >= 0 && id < static_cast<int32_t>(fitness.size()) ? &fitness[static_cast<size_t>(id)] : nullptr;
}
const PLAYER_FITNESS* INJURY_MANAGER::entry(int32_t id) const {
    return id >= 0 && id < static_cast<int32_t>(fitness.size()) ? &fitness[static_cast<size_t>(id)] : nullptr;
}

void INJURY_MANAGER::create_fresh() {
    records.clear();
    notices.clear();
    outbreaks.clear();
    knocks.clear();
    recurring_.clear();
    try {
        fitness.assign(static_cast<size_t>(std::max(0, database.staff_count)), PLAYER_FITNESS{});
    } catch (const std::bad_alloc&) {
        fitness.clear();
        fail(__LINE__);
        return;
    }
    for (int32_t i = 0; i < static_cast<int32_t>(fitness.size()); ++i) {
        PLAYER_FITNESS& e = fitness[static_cast<size_t>(i)];
        e.last_update = current_date;
        qx3_staff* s = &database.staff[i];
        if (!s->player) continue;
        const int t = rnd(INJURY_TYPE_COUNT);
        if (recurrable(t) && rnd(10) == 0) {
            set_recurring(e, static_cast<uint8_t>(t));
            e.recurring_level = 0;
        }
        if (rnd(100) == 0) {
            const int group = rnd(INJURY_GROUP_COUNT);
            const int type = choose_injury_type(group, -1, s);
            injure(type, 1, s, nullptr, 1, -1, 0, 0);
        }
    }
}

// ---- Entry points ----

bool INJURY_MANAGER::exists() { return match_services.injury_manager_exists(); }
int16_t INJURY_MANAGER::get_condition(qx3_staff* s, int pct) { return match_services.get_condition(s, pct); }
int16_t INJURY_MANAGER::get_jadedness(qx3_staff* s) { return match_services.get_jadedness(s); }
int INJURY_MANAGER::get_injury_status(qx3_staff* s) { return match_services.get_injury_status(s); }
const INJURY_RECORD* INJURY_MANAGER::get_current_injury(qx3_staff* s) { return match_services.get_current_injury(s); }
int INJURY_MANAGER::add_knock(qx3_staff* s, int group, int severity) {
    return injury_manager ? injury_manager->knock(s, group, severity) : severity;
}
void INJURY_MANAGER::add_illness_outbreak(const DATE& date, int type, int32_t club_id, const qx3_nation* nation) {
    if (injury_manager) injury_manager->outbreak(date, type, club_id, nation);
}
int32_t INJURY_MANAGER::add_injury(int32_t type, int32_t starting, qx3_staff* staff, FIXTURE* fixture,
                                   int32_t may_spread, int32_t extra, int8_t recurrence, int32_t mark_only) {
    return injury_manager ? injury_manager->injure(type, starting, staff, fixture, may_spread, extra, recurrence,
                                                   mark_only)
                          : -1;
}

// ---- Queries ----

int INJURY_MANAGER::status_of(qx3_staff* s) {
    if (!s) {
        fail(__LINE__);
        return 0;
    }
    if (!in_table(s)) return 0;
    update_player_to_today(s);
    const PLAYER_FITNESS* e = entry(s->id);
    if (!e || e->current_injury < 0) return 0;
    const INJURY_RECORD& r = records[static_cast<size_t>(e->current_injury)];
    const int32_t d = current_date.days_since(r.start);
    if (d < r.playing_again_days) return 2;
    if (d < r.full_recovery_days) return 1;
    return 0;
}

int16_t INJURY_MANAGER::condition_of(qx3_staff* s, int pct) {
    if (!s) return 0;
    if (!in_table(s) || !entry(s->id)) return pct ? 100 : 10000;
    const int status = status_of(s);
    const PLAYER_FITNESS& e = *entry(s->id);
    int32_t c = static_cast<int32_t>(e.condition) * e.fitness / 10000;
    if (status == 1)
        c = std::min(c, 9000);
    else if (c <= 100)
        c = 100;
    if (pct) return static_cast<int16_t>(std::min(100, static_cast<int>(c * 0.01 + 0.5)));
    return static_cast<int16_t>(c);
}

int16_t INJURY_MANAGER::get_match_condition(qx3_staff* s, int pct) {
    if (!s) return 0;
    if (!in_table(s) || !entry(s->id)) return pct ? 100 : 10000;
    update_player_to_today(s);
    const int16_t c = entry(s->id)->condition;
    return pct ? static_cast<int16_t>(c * 0.01) : c;
}

int16_t INJURY_MANAGER::jadedness_of(int32_t id) const {
    const PLAYER_FITNESS* e = entry(id);
    return e ? e->jadedness : 0;
}

const INJURY_RECORD* INJURY_MANAGER::injury_of(qx3_staff* s) {
    if (!s) {
        fail(__LINE__);
        return nullptr;
    }
    if (!in_table(s)) return nullptr;
    update_player_to_today(s);
    const PLAYER_FITNESS* e = entry(s->id);
    return e && e->current_injury >= 0 ? &records[static_cast<size_t>(e->current_injury)] : nullptr;
}

int INJURY_MANAGER::get_recurring_injury_level(const qx3_staff* s) const {
    const PLAYER_FITNESS* e = s && s->player ? entry(s->id) : nullptr;
    if (!e || e->recurring_type == INJURY_FREE) return 0;
    return std::max<int>(e->recurring_level, 1);
}

uint8_t INJURY_MANAGER::get_recurring_injury_type(const qx3_staff* s) const {
    const PLAYER_FITNESS* e = s && s->player ? entry(s->id) : nullptr;
    return e ? e->recurring_type : INJURY_FREE;
}

int INJURY_MANAGER::get_last_recurrable_injury(const qx3_staff* s, uint8_t* type) const {
    const PLAYER_FITNESS* e = s ? entry(s->id) : nullptr;
    if (!e || e->last_type == INJURY_FREE || !recurrable(e->last_type)) return 0;
    if (type) *type = e->last_type;
    return 1;
}

const MATCH_KNOCK* INJURY_MANAGER::get_knock(const qx3_staff* s) const {
    if (!s) return nullptr;
    for (const MATCH_KNOCK& k : knocks)
        if (k.staff == s->id) return &k;
    return nullptr;
}

LLIST* INJURY_MANAGER::get_injury_history(qx3_staff* s) {
    if (!s) {
        fail(__LINE__);
        return nullptr;
    }
    const PLAYER_FITNESS* e = entry(s->id);
    if (!e || e->history_last < 0) return nullptr;
    return history_->get_nodes(e->history_first, e->history_last);
}

// ---- The lazy update ----

void INJURY_MANAGER::update_player_to_today(qx3_staff* s) {
    if (!s || !in_table(s) || !s->player) return;
    PLAYER_FITNESS* ep = entry(s->id);
    if (!ep || ep->last_update == current_date) return;
    PLAYER_FITNESS& e = *ep;
    int32_t elapsed = 0;
    if (!(e.last_update > current_date)) {
        const DATE span = current_date.difference(e.last_update);
        elapsed = span.year * 365 + span.day;
    }
    // An index past the table (a damaged or stale entry) is no injury.
    if (e.current_injury < -1 || e.current_injury >= static_cast<int32_t>(records.size()) ||
        (e.current_injury >= 0 && records[static_cast<size_t>(e.current_injury)].type == INJURY_FREE))
        e.current_injury = -1;

    FITNESS_DAYS days;
    bool recovered = false;
    if (e.current_injury >= 0) {
        const INJURY_RECORD& r = records[static_cast<size_t>(e.current_injury)];
        const int32_t d = current_date.days_since(r.start);
        days = split_injury_days(elapsed, d, r.playing_again_days, r.full_recovery_days);
        recovered = d >= r.full_recovery_days;
    } else {
        days.full = elapsed;
        const qx3_club* club = s->club_contracted;
        DATE start, end;
        if (club && !with_national_squad(s) && !club_season(club, &start, &end)) {
            days.full = 0;
            const int32_t x = std::max(0, current_date.days_since(end));
            const int32_t y = std::max(0, start.days_since(current_date));
            if (x < y) {
                days.rest = std::min(x, elapsed);
                days.half = elapsed - days.rest;
                STAFF_STATE* st = get_staff_state(s->id);
                for (int32_t k = 0; k < days.rest && st && st->discontent < 50; ++k)
                    if (rnd(s->professionalism / 3 + 2) == 0) ++st->discontent;
            } else {
                days.half = std::min(std::max(0, x - (x + y) / 2), elapsed);
                days.out = elapsed - days.half;
            }
            if (y < 15) {
                days.full = 15 - y;
                days.half = std::max(0, days.half - (15 - y));
            } else if (static_cast<int32_t>(e.fitness) * e.condition / 10000 < 8000) {
                days.full = (days.half + rnd(2)) / 2;
                days.half -= days.full;
            }
        }
    }
    const FITNESS_RESULT out =
        apply_fitness_days(e.fitness, e.condition, e.jadedness, attribute(s, PA_NATURAL_FITNESS), e.workload, days);
    e.fitness = out.fitness;
    e.condition = out.condition;
    e.last_update = current_date;
    if (recovered) end_injury(s, 1);
}

// ---- Changes ----

void INJURY_MANAGER::set_training_workload(qx3_staff* s, int value) {
    if (PLAYER_FITNESS* e = s ? entry(s->id) : nullptr) e->workload = static_cast<uint8_t>(std::clamp(value, 0, 255));
}

void INJURY_MANAGER::record_match_load(qx3_staff* s, int16_t condition, int load) {
    if (!s || !in_table(s) || !s->player) return;
    // The days before the match are applied to the old condition first.
    update_player_to_today(s);
    PLAYER_FITNESS& e = *entry(s->id);
    e.condition = std::clamp<int16_t>(condition, 0, 10000);
    int32_t j = e.jadedness;
    const int limit = 1200 - (attribute(s, PA_WORK_RATE) + attribute(s, PA_STAMINA) + s->professionalism);
    if (j < -1000)
        j += static_cast<int32_t>((j * -0.0035 - 2.5) * load);
    else if (j < limit)
        j += load;
    else if (j < 1250)
        j += rnd(load) + 1;
    e.jadedness = to_i16(j);
}

void INJURY_MANAGER::apply_daily_rest(int32_t id) {
    PLAYER_FITNESS* e = entry(id);
    if (!e || !in_table(&database.staff[id])) return;
    const qx3_staff* s = &database.staff[id];
    int32_t j = e->jadedness;
    if (j < -1000) j -= 1;
    if (s->year_of_birth < 19 && j < 0)
        j = 0;
    else if (j < -500)
        j -= rnd(13);
    else if (s->year_of_birth >= rnd(25))
        j -= 13;
    else
        j -= rnd(13);
    if (keeper_rating(s) == 20) j = std::min(j, 1050);
    e->jadedness = to_i16(j);
}

void INJURY_MANAGER::process_match(FIXTURE* f, const uint8_t* stats) {
    if (!f || !stats) {
        fail(__LINE__);
        return;
    }
    namespace P = match_stats_layout::player;
    const int length = le::get_i16(stats + match_stats_layout::last_minute);
    // Level of the previous knock in this pass (the first: minor).
    int last_level = 0;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < MATCH_STATS_SIDE_PLAYERS; ++i) {
            const uint8_t* row = stats + MATCH_STATS_RECORD::player_at(side, i);
            const int32_t id = le::get_i32(row + P::staff);
            if (id < 0 || id >= database.staff_count || !entry(id)) continue;
            qx3_staff* s = &database.staff[id];
            if (!s->player) continue;
            const int8_t off = static_cast<int8_t>(row[P::minute_substituted]);
            const int8_t sent = static_cast<int8_t>(row[P::minute_sent_off]);
            const int8_t on = static_cast<int8_t>(row[P::minute_on]);
            const int left = off >= 0 ? off : sent >= 0 ? sent : length;
            int m;
            if (i < 11)
                m = left;
            else
                m = on < 0 ? 0 : left - on;
            m = std::max(m, 0);
            const int end_condition = std::min(10000, row[P::condition] * 100);
            int load = (10000 - end_condition) / 100 + m;
            if (f->home_first_team) {
                const int age = s->year_of_birth;
                if (rnd(3) + 33 < age)
                    load = static_cast<int>(load * 1.25);
                else if (age < 23 - rnd(5))
                    load = 2 * load;
            } else {
                load /= 2;
            }
            if (current_date < game_start_date) load = 0;
            record_match_load(s, static_cast<int16_t>(end_condition), load);
            if (row[P::must_go_off] == 0) continue;
            for (const MATCH_KNOCK k : std::vector<MATCH_KNOCK>(knocks)) {
                if (k.staff != id) continue;
                if (k.group == 7 && keeper_rating(s) < 15) continue;
                int level = last_level;
                if (k.severity > 95)
                    level = 2;
                else if (k.severity > 65)
                    level = 1;
                else if (k.severity > 50)
                    level = 0;
                last_level = level;
                const int type = choose_injury_type(k.group, level, s);
                if (type < 0) continue;
                end_injury(s, 0);
                injure(type, 0, s, f->comp_id == -2 ? nullptr : f, 1, -1, 0, 0);
            }
        }
    }
}

void INJURY_MANAGER::rewind_history(int32_t id) {
    if (PLAYER_FITNESS* e = entry(id)) FILE_LLIST::rewind(&e->history_first, &e->history_last);
}

void INJURY_MANAGER::reset_staff_member(int32_t id) {
    PLAYER_FITNESS* e = entry(id);
    if (!e) return;
    knocks.erase(std::remove_if(knocks.begin(), knocks.end(), [&](const MATCH_KNOCK& k) { return k.staff == id; }),
                 knocks.end());
    if (id < database.staff_count) end_injury(&database.staff[id], 0);
    FILE_LLIST::rewind(&e->history_first, &e->history_last);
    e->last_update = current_date;
    e->jadedness = 0;
    e->fitness = e->condition = 10000;
    e->current_injury = -1;
    set_recurring(*e, INJURY_FREE);
    e->last_type = INJURY_FREE;
}

void INJURY_MANAGER::set_preseason_fitness() {
    const int32_t clubs = database.club_count - 2 * database.nation_count;
    for (int32_t c = 0; c < clubs; ++c) {
        const qx3_club* club = &database.clubs[c];
        DATE start, end;
        int f = 0;
        if (!get_club_season_dates(club, &start, &end)) {
            const int32_t d = end.days_since(current_date);
            f = d > 80 ? 40 : d > 40 ? static_cast<int>(80 - d) : static_cast<int>(d);
        }
        for (qx3_staff* s : club->squad) {
            if (!s || !s->player) continue;
            PLAYER_FITNESS* e = entry(s->id);
            if (!e) continue;
            const int g = f - attribute(s, PA_NATURAL_FITNESS) / 2;
            e->fitness = static_cast<int16_t>(10000 - 100 * std::clamp(g, 1, 40));
        }
    }
}

// ---- Injuries ----

int INJURY_MANAGER::choose_injury_type(int group, int level, const qx3_staff* s) const {
    if (group < 0 || group >= INJURY_GROUP_COUNT) return -1;
    const PLAYER_FITNESS* e = s ? entry(s->id) : nullptr;
    if (e && e->current_injury >= 0 && e->current_injury < static_cast<int32_t>(records.size()))
        return records[static_cast<size_t>(e->current_injury)].type;
    const int candidate = e && e->recurring_type != INJURY_FREE && group_of(e->recurring_type) == group
                              ? e->recurring_type
                              : -1;
    int best = 100, winner = -1;
    for (int t = injury_groups[group].first_type; t <= injury_groups[group].last_type; ++t) {
        const INJURY_TYPE& row = injury_types[t];
        if (!(level == -1 || row.level == level || row.level == 255)) continue;
        const int draw = t == candidate ? rnd(3) : rnd(row.rarity);
        if (draw < best) {
            best = draw;
            winner = t;
        }
    }
    return winner;
}

int32_t INJURY_MANAGER::take_free_slot() {
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].type == INJURY_FREE) return static_cast<int32_t>(i);
    try {
        records.resize(records.size() + 100);
    } catch (const std::bad_alloc&) {
        fail(__LINE__);
        return -1;
    }
    return static_cast<int32_t>(records.size() - 100);
}

void INJURY_MANAGER::set_recurring(PLAYER_FITNESS& e, uint8_t type) {
    const int32_t at = static_cast<int32_t>(&e - fitness.data());
    e.recurring_type = type;
    if (at < 0 || at >= static_cast<int32_t>(fitness.size())) return;
    const auto it = std::lower_bound(recurring_.begin(), recurring_.end(), at);
    const bool listed = it != recurring_.end() && *it == at;
    if (type != INJURY_FREE && !listed)
        recurring_.insert(it, at);
    else if (type == INJURY_FREE && listed)
        recurring_.erase(it);
}

void INJURY_MANAGER::index_recurring() {
    recurring_.clear();
    for (size_t i = 0; i < fitness.size(); ++i)
        if (fitness[i].recurring_type != INJURY_FREE) recurring_.push_back(static_cast<int32_t>(i));
}

void INJURY_MANAGER::maybe_make_recurring(PLAYER_FITNESS& e, const INJURY_RECORD& r) {
    if (e.recurring_type == INJURY_FREE && recurrable(r.type) && rnd(20) == 0) {
        set_recurring(e, r.type);
        e.recurring_level = 0;
    }
    // One draw for each entry with a recurring type, in table order: the
    // index lists exactly those entries, so the walk skips the rest.
    PLAYER_FITNESS* loser = nullptr;
    int best = 0;
    for (const int32_t at : recurring_) {
        PLAYER_FITNESS& o = fitness[static_cast<size_t>(at)];
        if (o.recurring_type == INJURY_FREE) continue;
        const int draw = rnd(101);
        if (draw > best) {
            best = draw;
            loser = &o;
        }
        if (draw == 100) break;
    }
    if (loser) {
        set_recurring(*loser, INJURY_FREE);
        loser->recurring_level = 0;
    }
}

int32_t INJURY_MANAGER::injure(int32_t type, int32_t starting, qx3_staff* s, FIXTURE* fixture, int32_t may_spread,
                               int32_t extra, int8_t recurrence, int32_t mark_only) {
    if (s && s->id >= database.staff_count) return -1;
    if (!s || !s->player || !type_row(type) || !entry(s->id)) {
        fail(__LINE__);
        return -1;
    }
    update_player_to_today(s);
    match_services.ensure_player_schedule(s, 0);
    PLAYER_FITNESS& e = *entry(s->id);
    const INJURY_TYPE& row = injury_types[type];
    if (mark_only) {
        if (recurrence != 0 && row.recurrable) {
            if (recurrence > 0) {
                set_recurring(e, static_cast<uint8_t>(type));
                e.recurring_level = recurrence;
            } else if (rnd(recurrence / 10) == 0) {
                set_recurring(e, static_cast<uint8_t>(type));
                e.recurring_level = 1;
            }
        }
        return -1;
    }
    if (e.current_injury >= 0) return -1;
    e.last_type = static_cast<uint8_t>(type);
    const int32_t slot = take_free_slot();
    if (slot < 0) return -1;
    INJURY_RECORD r;
    r.type = static_cast<uint8_t>(type);
    r.match[INJURY_RECORD::GOALS_FOR_AT] = 255;
    qx3_club* club = s->club_contracted;
    if (fixture) {
        for (qx3_club* side : {fixture->home, fixture->away}) {
            if (!side || std::find(std::begin(side->squad), std::end(side->squad), s) == std::end(side->squad))
                continue;
            DATED_RECORD m;
            if (fill_match_record(fixture, side, m)) encode_dated_record(m, r.match);
            break;
        }
    }
    int physio = 0;
    if (club)
        for (qx3_staff* p : club->physios)
            if (p && p->non_player) physio = std::max(physio, get_non_player_rating(p->non_player, NPA_PHYSIOTHERAPY));
    int d = row.variable_days * (35 - physio) / 20;
    if (rnd(physio + 5) > rnd(20)) d -= rnd(d);
    const int16_t w = static_cast<int16_t>(row.minimum_days + d);
    STAFF_STATE* st = get_staff_state(s->id);
    for (int k = 0; k < w && st && st->discontent < 100; ++k)
        if (rnd(5 * attribute(s, PA_NATURAL_FITNESS) + 12) == 0) ++st->discontent;
    if (!starting && club) {
        SHORTLIST_MANAGER* lists = transfer_manager ? transfer_manager->get_shortlist_manager() : nullptr;
        if (lists && !club_is_human(club) && w >= 100 && !is_transfer_listed(s, club))
            if (SHORTLIST_CLUB_RECORD* cr = lists->get_club_record(club)) cr->days_since_review = 100;
        if (lists && w >= rnd(50) + 30) lists->flag_player_clubs_for_review(s);
    }
    r.full_recovery_days = w;
    int16_t p = static_cast<int16_t>(row.playing_again * 0.01 * w);
    if (p < w - 60) p = static_cast<int16_t>(w - 60);
    r.playing_again_days = p;
    r.full_recovery_countdown = w;
    r.playing_again_countdown = p;
    r.start = starting ? current_date.subtract_days(static_cast<int16_t>(rnd(w) + 1)) : current_date;
    records[static_cast<size_t>(slot)] = r;
    update_player_to_today(s);
    announce_injury(s, r, extra);
    e.current_injury = slot;
    if (recurrence != 0 && row.recurrable) {
        if (recurrence < 0) {
            if (rnd(recurrence / 10) == 0) set_recurring(e, static_cast<uint8_t>(type));
            if (rnd(recurrence) == 0) e.recurring_level = 1;
        } else {
            set_recurring(e, static_cast<uint8_t>(type));
            e.recurring_level = recurrence;
        }
    }
    if (s->nation_contracted && national_teams) national_teams->withdraw_injured_player(s, w);
    e.notice_given = 0;
    maybe_make_recurring(e, r);
    plan_retirement_through_injury(s, e, row, type, recurrence, p);
    if (may_spread && type <= 2 && club) outbreak(current_date, type, club->id, nullptr);
    return slot;
}

// A long or recurring injury may end a career: the retirement manager plans
// it. Each draw is taken in its own statement so the order is fixed.
void INJURY_MANAGER::plan_retirement_through_injury(qx3_staff* s, PLAYER_FITNESS& e, const INJURY_TYPE& row,
                                                    int type, int8_t recurrence, int p) {
    if (!player_regen || !s) return;
    bool plan = false;
    bool level_test = false;
    if (type == e.recurring_type && recurrence >= 0) {
        e.recurring_level = static_cast<int8_t>(std::min(e.recurring_level + 1, 127));
        if (e.recurring_level > 1) {
            level_test = true;
            int limit = std::max(200 - static_cast<int>(row.minimum_days), 5);
            if (recurrence > 0) limit /= recurrence;
            const int a = rnd(e.recurring_level);
            const int b = rnd(limit);
            plan = a > b;
        }
    }
    if (!level_test) {
        const int a = s->year_of_birth;  // whole years of age once the game runs
        plan = (a > 33 && p > 200 - a && rnd(p) > 90 - a) || (a >= 32 && p > 325 - a && rnd(p) > 200 - a) ||
               (p > 500 && rnd(attribute(s, PA_NATURAL_FITNESS) + 5) == 0);
    }
    if (plan) player_regen->plan_injury_retirement(s, p);
}

int INJURY_MANAGER::knock(qx3_staff* s, int group, int severity) {
    if (!s) return severity;
    for (MATCH_KNOCK& k : knocks) {
        if (k.staff != s->id) continue;
        if (k.group == group)
            k.severity = static_cast<uint8_t>(std::min(k.severity + severity, 100));
        else if (k.severity < severity) {
            k.group = static_cast<uint8_t>(group);
            k.severity = static_cast<uint8_t>(std::clamp(severity, 0, 100));
        }
        return k.severity;
    }
    knocks.push_back({s->id, static_cast<uint8_t>(group), static_cast<uint8_t>(std::clamp(severity, 0, 100))});
    return knocks.back().severity;
}

void INJURY_MANAGER::outbreak(const DATE& date, int type, int32_t club_id, const qx3_nation* nation) {
    if (type == 4) return;
    if (type == 3) {
        if (rnd(15) != 0) return;
    } else if (rnd(4) == 0) {
        return;
    }
    if (club_id < 0 || club_id >= database.club_count || is_national_team(&database.clubs[club_id])) return;
    ILLNESS_OUTBREAK o;
    o.date = date;
    o.type = static_cast<uint8_t>(type);
    o.club_id = club_id;
    o.nation_id = nation ? nation->id : -1;
    try {
        if (outbreaks.size() == outbreaks.capacity()) outbreaks.reserve(outbreaks.size() + 30);
        outbreaks.push_back(o);
    } catch (const std::bad_alloc&) {
        fail(__LINE__);
        return;
    }
    std::stable_sort(outbreaks.begin(), outbreaks.end(),
                     [](const ILLNESS_OUTBREAK& a, const ILLNESS_OUTBREAK& b) { return a.date < b.date; });
}

void INJURY_MANAGER::spread_illnesses() {
    const DATE oldest = current_date.subtract_days(5);
    size_t expired = 0;
    for (size_t i = 0; i < outbreaks.size(); ++i) {
        const ILLNESS_OUTBREAK o = outbreaks[i];
        if (o.date > current_date) break;
        if (o.date < oldest) {
            if (i == expired) ++expired;
            continue;
        }
        int c;
        if (o.type == 3) {
            if (!(o.date == current_date)) continue;
            c = rnd(4) + 1;
        } else {
            c = rnd(3);
        }
        if (o.club_id < 0 || o.club_id >= database.club_count) continue;
        qx3_club* club = &database.clubs[o.club_id];
        for (int k = 0; k < 20 && c > 0; ++k) {
            qx3_staff* p = club->squad[rnd(50)];
            if (!p || !p->player) continue;
            const PLAYER_FITNESS* e = entry(p->id);
            if (!e || e->last_type == o.type) continue;
            injure(o.type, 0, p, nullptr, 0, o.nation_id, 0, 0);
            --c;
        }
    }
    outbreaks.erase(outbreaks.begin(), outbreaks.begin() + static_cast<std::ptrdiff_t>(expired));
}

void INJURY_MANAGER::end_injury(qx3_staff* s, int announce) {
    PLAYER_FITNESS* e = s ? entry(s->id) : nullptr;
    if (!e || e->current_injury < 0 || e->current_injury >= static_cast<int32_t>(records.size())) return;
    INJURY_RECORD& r = records[static_cast<size_t>(e->current_injury)];
    uint8_t node[INJURY_RECORD::BYTES];
    r.write_bytes(node);
    history_->add_node(&e->history_first, &e->history_last, node);
    if (announce == 1 && club_is_human(s->club_contracted)) send_return_news(s, 1, r.type, 0, 0);
    r.type = INJURY_FREE;
    e->current_injury = -1;
}

bool INJURY_MANAGER::is_in_close_season_break(const qx3_staff* s) const {
    const qx3_club* club = s->club_contracted;
    if (!club || with_national_squad(s) || club->continental_qualification != -1) return false;
    DATE start, end;
    if (club_season(club, &start, &end)) return false;
    return current_date.days_since(end) < 40;
}

void INJURY_MANAGER::lasting_damage(qx3_staff* s, int type, int group) {
    int8_t* a = s->player->attributes;
    const PLAYER_FITNESS* e = entry(s->id);
    const bool same = e && e->recurring_type != INJURY_FREE && group_of(e->recurring_type) == group;
    auto lose = [](int8_t& v, int n) { v = static_cast<int8_t>(std::max(1, v - n)); };
    switch (type) {
    case 12:
    case 23:
    case 26:
    case 27:
    case 31: {
        int8_t& acc = a[PA_ACCELERATION];
        if (acc == 20) {
            if (same)
                lose(acc, 1 + rnd(3));
            else if (rnd(3) != 0)
                lose(acc, 1 + rnd(2));
        } else if (acc >= 16 && acc <= 19 && rnd(3) == 0) {
            lose(acc, 1);
        }
        int8_t& pace = a[PA_PACE];
        if (pace == 20) {
            if (same)
                lose(pace, 1 + rnd(3));
            else if (rnd(3) != 0)
                lose(pace, 1);
        } else if (pace >= 18 && pace <= 19 && rnd(3) == 0) {
            lose(pace, 1);
        }
        break;
    }
    case 28:
        if (same && a[PA_ACCELERATION] == 20 && rnd(3) == 0) lose(a[PA_ACCELERATION], 1);
        break;
    case 45:
        if (a[PA_AGILITY] == 20)
            a[PA_AGILITY] = 19;
        else if (a[PA_AGILITY] >= 16 && a[PA_AGILITY] <= 19 && rnd(3) == 0)
            lose(a[PA_AGILITY], 1);
        break;
    case 59:
    case 60:
        if (a[PA_AGILITY] == 20) {
            if (rnd(3) != 0) lose(a[PA_AGILITY], 1);
        } else if (a[PA_AGILITY] >= 16 && a[PA_AGILITY] <= 19 && rnd(3) == 0) {
            lose(a[PA_AGILITY], 1);
        }
        break;
    default: break;
    }
}

void INJURY_MANAGER::random_injuries() {
    const int32_t count = database.staff_count;
    if (count <= 0) return;
    const int n = std::max(10, count / 150);
    int counted = 0;
    // Attempts on records without player data do not count; the bound keeps
    // a world of few players from drawing for ever.
    for (int attempt = 0; counted < n && attempt < 100 * n + 1000; ++attempt) {
        qx3_staff* s = &database.staff[rnd(count)];
        if (!s->player || !entry(s->id)) continue;
        PLAYER_FITNESS& e = *entry(s->id);
        if (awol_manager && awol_manager->is_awol(s, 0)) {
            ++counted;
            continue;
        }
        if (keeper_rating(s) == 20) {
            const int a = rnd(5), b = rnd(2);
            if (a > b) {
                ++counted;
                continue;
            }
        }
        if (status_of(s) != 0 || e.current_injury >= 0) {
            ++counted;
            continue;
        }
        const bool has_recurring = e.recurring_type != INJURY_FREE;
        const int threshold = ((attribute(s, PA_INJURY_PRONENESS) - 3) * 5 + e.workload) * 2;
        const int r = has_recurring ? rnd(100) : rnd(160);
        if (r > threshold || rnd(3) != 0 || e.workload < 20) {
            ++counted;
            continue;
        }
        int group;
        if (has_recurring && rnd(e.recurring_level + 1) > rnd(3)) {
            group = group_of(e.recurring_type);
        } else {
            for (int guard = 0;; ++guard) {
                group = rnd(INJURY_GROUP_COUNT);
                if (group == 0 && rnd(100) != 0) continue;
                const INJURY_GROUP& g = injury_groups[group];
                if (rnd(g.last_type - g.first_type + 2) != 0 || guard > 10000) break;
            }
        }
        if (group == 7 && keeper_rating(s) < 15) continue;
        if (is_in_close_season_break(s)) {
            ++counted;
            continue;
        }
        const int type = choose_injury_type(group, counted < n / 14 ? -1 : 0, s);
        if (type >= 0) lasting_damage(s, type, group);
        ++counted;
        if (type < 0 || type == 20) continue;
        injure(type, 0, s, nullptr, 1, -1, 0, 0);
    }
}

void INJURY_MANAGER::daily_update() {
    knocks.clear();
    for (INJURY_RECORD& r : records) {
        --r.full_recovery_countdown;
        --r.playing_again_countdown;
    }
    if (current_date < game_start_date && current_date.day == 180)
        for (int32_t i = 0; i < database.staff_count && i < static_cast<int32_t>(fitness.size()); ++i)
            update_player_to_today(&database.staff[i]);
    const int weekday = current_date.get_day_of_week();
    if (weekday != 5 && weekday != 6) random_injuries();
    send_return_notices();
    spread_illnesses();
}

// ---- News ----

void INJURY_MANAGER::announce_injury(qx3_staff* s, const INJURY_RECORD& r, int32_t extra) {
    NEWS_ITEM item(NEWS_INJURY, 0);
    item.set_argument(0, s->id);
    item.set_argument(1, s->first_name ? s->first_name->id : 0);
    item.set_argument(2, s->second_name ? s->second_name->id : 0);
    item.set_argument(3, s->common_name ? s->common_name->id : 0);
    item.set_argument(4, r.type);
    item.set_argument(5, r.start.day);
    item.set_argument(6, r.start.year);
    item.set_argument(7, r.full_recovery_days);
    item.set_argument(8, s->date_of_birth.day);
    item.set_argument(9, s->date_of_birth.year);
    DATED_RECORD m;
    if (r.has_match()) decode_dated_record(r.match, m);
    item.set_argument(10, r.has_match() ? m.club_id : -1);
    item.set_argument(11, r.has_match() ? m.opponent_id : -1);
    item.set_argument(12, r.has_match() ? m.comp_id : -1);
    item.set_argument(13, extra);
    qx3_club* club = s->club_contracted;
    item.set_argument(14, club ? club->id : -1);
    if (r.has_match()) {
        item.set_argument(15, INJURY_MATCH_MARK);
        uint8_t index = 16;
        match_record_to_news(&m, &item, &index);
    }
    if (r.full_recovery_days > 100) {
        if (s->player->world_reputation > 8000) {
            NEWS::deliver_to_all_managers(item);
        } else if (transfer_manager) {
            qx3_club* clubs[30] = {};
            const int n = transfer_manager->get_interested_human_clubs(s, 90, clubs, 30);
            for (int k = 0; k < n && k < 30; ++k) NEWS::deliver_to_club_manager(item, clubs[k]);
        }
        return;
    }
    // The club he plays for in the match, or his own.
    const qx3_club* side =
        r.has_match() && m.club_id >= 0 && m.club_id < database.club_count ? &database.clubs[m.club_id] : club;
    if (side && NEWS::is_club_human_managed(side)) {
        NEWS::deliver_to_club_manager(item, side);
        if (club && club != side && NEWS::is_club_human_managed(club)) NEWS::deliver_to_club_manager(item, club);
    }
}

void INJURY_MANAGER::send_return_news(qx3_staff* s, int full, int type, int mode, int days) {
    if (!s) return;
    qx3_club* club = s->club_contracted;
    if (mode == 0 && !NEWS::is_club_human_managed(club)) return;
    NEWS_ITEM item(NEWS_TRAINING_RESUMED, 0);
    item.set_argument(0, full);
    item.set_argument(1, type);
    item.set_argument(2, s->id);
    item.set_argument(3, s->first_name ? s->first_name->id : 0);
    item.set_argument(4, s->second_name ? s->second_name->id : 0);
    item.set_argument(5, s->common_name ? s->common_name->id : 0);
    item.set_argument(6, s->date_of_birth.day);
    item.set_argument(7, s->date_of_birth.year);
    item.set_argument(8, days);
    NEWS::deliver(item, club, nullptr, s->nation, nullptr, mode);
}

void INJURY_MANAGER::send_return_notices() {
    const int32_t count = database.staff_count;
    for (int32_t m = std::max(0, count - 16); m < count; ++m) {
        const qx3_club* club = database.staff[m].club_contracted;
        if (!club) continue;
        for (qx3_staff* p : club->squad) {
            if (!p) continue;
            PLAYER_FITNESS* e = entry(p->id);
            if (!e || e->current_injury < 0 || e->current_injury >= static_cast<int32_t>(records.size())) continue;
            const INJURY_RECORD& r = records[static_cast<size_t>(e->current_injury)];
            if (r.start.add_days(r.playing_again_days) == current_date && r.playing_again_days > 5 &&
                e->notice_given == 0) {
                e->notice_given = 1;
                send_return_news(p, 0, r.type, 0, r.full_recovery_days - r.playing_again_days);
            }
            update_player_to_today(p);
        }
    }
    for (const RETURN_NOTICE& n : notices) {
        if (n.staff < 0 || n.staff >= count) continue;
        qx3_staff* s = &database.staff[n.staff];
        if (n.light_training == current_date)
            send_return_news(s, 0, n.type, n.mode, n.full_training.days_since(n.light_training));
        if (n.full_training == current_date) send_return_news(s, 1, n.type, n.mode, 0);
    }
    notices.erase(std::remove_if(notices.begin(), notices.end(),
                                 [](const RETURN_NOTICE& n) { return n.full_training < current_date; }),
                  notices.end());
}

// ---- Texts ----

int INJURY_MANAGER::get_injury_name(int32_t type, char* buffer, int32_t length, int form) {
    if (!buffer || length <= 29 || !type_row(type)) {
        fail(__LINE__);
        return 0;
    }
    buffer[0] = 0;
    const int language = get_language();
    const INJURY_TYPE& row = injury_types[type];
    const char* name;
    if (form == 0 || language == 3)
        name = row.name;
    else if (form == 1)
        name = row.name_with_article;
    else
        return 0;
    lang_sprintf(buffer, static_cast<size_t>(length), name);
    return 1;
}

int INJURY_MANAGER::get_injury_name_gender(int32_t type) {
    auto in = [type](std::initializer_list<int> list) {
        return std::find(list.begin(), list.end(), type) != list.end();
    };
    switch (get_language()) {
    case 9:
        if (in({4, 7, 9, 10, 14, 15, 23, 30, 31, 46, 48, 53, 54, 55, 56, 57, 59, 61, 62, 66, 67, 69, 70, 71, 72, 73, 74}))
            return 0;
        if (type == 38) return 2;
        if (type == 42 || type == 43) return 3;
        return 1;
    case 3:
        if (in({2, 13, 18, 26, 31, 36, 38, 43, 44, 63, 64, 68, 74, 75})) return 1;
        if (in({5, 6, 7, 8, 10, 14, 15, 21, 22, 32, 34, 46, 48, 51, 53, 55, 56, 57, 61, 70, 72, 73})) return 0;
        if (type == 30) return 4;
        return 2;
    case 5:
        if (in({1, 3, 4, 5, 16, 21, 22, 24, 32, 34, 37, 38, 39, 40, 42, 44, 45, 49, 53, 56, 61, 63, 65, 68, 69, 70, 71,
                74, 75, 76}))
            return 2;
        if (type == 27) return 3;
        if (type == 29 || type == 43 || type == 64) return 4;
        return 1;
    default: return 0;
    }
}

int INJURY_MANAGER::get_body_part_name(int32_t group, char* buffer, int32_t length) {
    if (!buffer || length < 20 || group < 0 || group >= INJURY_GROUP_COUNT) {
        fail(__LINE__);
        return 0;
    }
    lang_sprintf(buffer, static_cast<size_t>(length), injury_groups[group].name);
    return 1;
}

int INJURY_MANAGER::get_injury_body_part(int32_t type) { return group_of(type); }

int INJURY_MANAGER::get_player_injury_name(qx3_staff* s, char* buffer, int32_t length, int form) {
    if (!buffer || length < 1) return 0;
    buffer[0] = 0;
    if (!s) {
        fail(__LINE__);
        return 0;
    }
    const INJURY_RECORD* r = get_current_injury(s);
    if (!r) {
        lang_sprintf(buffer, static_cast<size_t>(length), "None<%s - COMMENT - no injury>", "");
        return 1;
    }
    return get_injury_name(r->type, buffer, length, form);
}

int INJURY_MANAGER::get_injury_time_text(qx3_staff* s, char* buffer, int32_t length, int to_full, int rough) {
    if (!buffer || length < 1) return 0;
    buffer[0] = 0;
    if (!s) {
        fail(__LINE__);
        return 0;
    }
    const INJURY_RECORD* r = get_current_injury(s);
    if (!r) return 0;
    const int32_t since = current_date.days_since(r->start);
    const int days = (to_full ? r->full_recovery_days : r->playing_again_days) - since;
    if (days <= 0) return 0;
    format_duration(days, buffer, length, rough);
    return days;
}

void INJURY_MANAGER::get_injury_match_text(const INJURY_RECORD& node, COMP_TEXT* text) {
    if (!text) return;
    text->clear();
    if (!node.has_match()) return;
    DATED_RECORD m;
    decode_dated_record(node.match, m);
    const int gf = static_cast<uint8_t>(m.goals_for), ga = static_cast<uint8_t>(m.goals_against);
    char score[40];
    lang_sprintf(score, "<%d - Team Goals 1>-<%d - Team Goals 2>", std::max(gf, ga), std::min(gf, ga));
    const qx3_club* club = m.club_id >= 0 && m.club_id < database.club_count ? &database.clubs[m.club_id] : nullptr;
    const qx3_club* opp =
        m.opponent_id >= 0 && m.opponent_id < database.club_count ? &database.clubs[m.opponent_id] : nullptr;
    if (!club || !opp) return;
    const char* form = gf > ga ? "  Injured in {}<%s - Team Name(e.g.Falkirk)>{s} <%s - Score(e.g.3-2)> win over {}<%s "
                                 "- Team Name(e.g.Hearts)>{}"
                       : gf == ga ? "  Injured in {}<%s - Team Name(e.g.Falkirk)>{s} <%s - Score(e.g.3-2)> draw with "
                                    "{}<%s - Team Name(e.g.Hearts)>{}."
                                  : "  Injured in {}<%s - Team Name(e.g.Falkirk)>{s} <%s - Score(e.g.3-2)> defeat "
                                    "against {}<%s - Team Name(e.g.Hearts)>{}.";
    char out[600];
    lang_sprintf(out, form, club->short_name_gender, club->short_name_gender, opp->short_name_gender,
                 opp->short_name_gender, club->short_name, score, opp->short_name);
    const qx3_club_comp* comp =
        m.comp_id >= 0 && m.comp_id < database.club_comp_count ? &database.club_comps[m.comp_id] : nullptr;
    if (comp && is_reserve_team_comp(comp)) {
        char more[200];
        lang_sprintf(more, " (<%s - Competition Name>)", comp->short_name);
        std::strncat(out, more, sizeof out - std::strlen(out) - 1);
    }
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB_KIND, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(club)));
    text->add_link(opp->short_name, LINK_CLUB_KIND, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(opp)));
    if (MATCH_STATS::check_match_id(m.match_id, m.club_id, m.opponent_id, static_cast<int16_t>(m.date.year), m.date.day))
        text->add_link(score, LINK_MATCH_KIND, static_cast<ITEM_DATA>(m.match_id));
}

int INJURY_MANAGER::build_return_news_text(const NEWS_ITEM& item, int full_text, COMP_TEXT* text) {
    if (!text) return 0;
    const int32_t* a = item.arguments;
    const int full = a[0];
    const int type = a[1];
    char name[400];
    get_staff_name_from_ids(a[3], a[4], a[5], name, sizeof name, full_text ? 1 : 5, a[2]);
    char out[1500];
    if (!full_text) {
        lang_sprintf(out, full ? "<%s - Player Name(e.g.Quentin Kimber)> resumes full training"
                               : "<%s - Player Name(e.g.Quentin Kimber)> resumes light training",
                     name);
    } else {
        const int group = group_of(type);
        char injury[200] = {};
        if (group == 6)
            get_injury_name(type, injury, sizeof injury, 0);
        else if (group > 0)
            get_body_part_name(group, injury, sizeof injury);
        const int g = type_row(type) ? get_injury_name_gender(type) : NO_GRAMMAR;
        if (full) {
            if (group == 0) {
                const char* t = type == 0   ? "<%s - Player Name(e.g.Quentin Kimber)> has begun full training following his cold."
                                : type == 1 ? "<%s - Player Name(e.g.Quentin Kimber)> has begun full training following his case of flu."
                                : type == 2 ? "<%s - Player Name(e.g.Quentin Kimber)> has begun full training following his virus infection."
                                            : "<%s - Player Name(e.g.Quentin Kimber)> has begun full training following his case of food poisoning.";
                lang_sprintf(out, t, name);
            } else {
                lang_sprintf(out,
                             "<%s - Player Name(e.g.Quentin Kimber)> has begun full training following his {}<%s - "
                             "injury name(e.g.foot injury)>{}.",
                             g, g, name, injury);
            }
        } else {
            if (group == 0) {
                const char* t = type == 0   ? "<%s - Player Name(e.g.Quentin Kimber)> has resumed light training following his cold. "
                                : type == 1 ? "<%s - Player Name(e.g.Quentin Kimber)> has resumed light training following his case of flu. "
                                : type == 2 ? "<%s - Player Name(e.g.Quentin Kimber)> has resumed light training following his virus infection. "
                                            : "<%s - Player Name(e.g.Quentin Kimber)> has resumed light training following his case of food poisoning. ";
                lang_sprintf(out, t, name);
            } else {
                lang_sprintf(out,
                             "<%s - Player Name(e.g.Quentin Kimber)> has resumed light training following his {}<%s - "
                             "Injury name(e.g.foot injury)>{}. ",
                             g, g, name, injury);
            }
            char period[100];
            format_duration(a[8], period, sizeof period, 1);
            char more[400];
            lang_sprintf(more, "\n\nHe is expected to be back in full training in <%s time period (e.g. a few weeks)>. ",
                         period);
            std::strncat(out, more, sizeof out - std::strlen(out) - 1);
        }
    }
    text->set_text(out);
    qx3_staff* s = a[2] >= 0 && a[2] < database.staff_count ? &database.staff[a[2]] : nullptr;
    const DATE born = DATE::from_day_of_year(static_cast<int16_t>(a[6]), static_cast<uint16_t>(a[7]));
    if (s && staff_matches_name(s, a[3], a[4], a[5], &born))
        text->add_link(name, LINK_PLAYER_KIND, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(s)));
    return 1;
}

// ---- "injury.dat" ----

std::vector<uint8_t> INJURY_MANAGER::encode_member() const {
    std::vector<uint8_t> out(fitness.size() * PLAYER_FITNESS::BYTES + 4 + records.size() * INJURY_RECORD::BYTES + 4 +
                             notices.size() * RETURN_NOTICE::BYTES + 4 + outbreaks.size() * ILLNESS_OUTBREAK::BYTES +
                             2 + knocks.size() * MATCH_KNOCK::BYTES);
    uint8_t* b = out.data();
    for (const PLAYER_FITNESS& e : fitness) {
        e.write_bytes(b);
        b += PLAYER_FITNESS::BYTES;
    }
    le::put_i32(b, static_cast<int32_t>(records.size()));
    b += 4;
    for (const INJURY_RECORD& r : records) {
        r.write_bytes(b);
        b += INJURY_RECORD::BYTES;
    }
    le::put_i32(b, static_cast<int32_t>(notices.size()));
    b += 4;
    for (const RETURN_NOTICE& n : notices) {
        put_date(b, n.light_training);
        put_date(b + 8, n.full_training);
        le::put_i32(b + 16, n.staff);
        b[20] = n.mode;
        b[21] = n.type;
        b += RETURN_NOTICE::BYTES;
    }
    le::put_i32(b, static_cast<int32_t>(outbreaks.size()));
    b += 4;
    for (const ILLNESS_OUTBREAK& o : outbreaks) {
        put_date(b, o.date);
        b[8] = o.type;
        le::put_i32(b + 9, o.club_id);
        le::put_i32(b + 13, o.nation_id);
        b += ILLNESS_OUTBREAK::BYTES;
    }
    le::put_i16(b, static_cast<int16_t>(knocks.size()));
    b += 2;
    for (const MATCH_KNOCK& k : knocks) {
        le::put_i32(b, k.staff);
        b[4] = k.group;
        b[5] = k.severity;
        b += MATCH_KNOCK::BYTES;
    }
    return out;
}

bool INJURY_MANAGER::decode_member(const uint8_t* bytes, size_t size, int32_t version, std::string* error) {
    auto bad = [&](const char* what) {
        if (error) *error = what;
        return false;
    };
    le::reader r{bytes, size};
    const int32_t staff = database.staff_count;
    std::vector<PLAYER_FITNESS> new_fitness(static_cast<size_t>(std::max(0, staff)));
    const uint8_t* at = nullptr;
    for (auto& e : new_fitness) {
        if (!r.take(PLAYER_FITNESS::BYTES, &at)) return bad("the fitness entries are cut short");
        e = PLAYER_FITNESS::read_bytes(at);
    }
    int32_t n = 0;
    if (!r.i32(&n) || n < 0) return bad("no injury count");
    const int record_size = (version < 0 ? -version : version) <= 253987 ? INJURY_RECORD::NODE_BYTES
                                                                          : INJURY_RECORD::BYTES;
    if (static_cast<size_t>(n) > r.left / static_cast<size_t>(record_size))
        return bad("the injury records are cut short");
    std::vector<INJURY_RECORD> new_records(static_cast<size_t>(n));
    for (auto& rec : new_records) {
        r.take(static_cast<size_t>(record_size), &at);
        rec = INJURY_RECORD::read_bytes(at, record_size);
        if (rec.type != INJURY_FREE && rec.type >= INJURY_TYPE_COUNT) return bad("an injury of no known type");
        if (record_size < INJURY_RECORD::BYTES) {
            rec.full_recovery_countdown = to_i16(rec.start.add_days(rec.full_recovery_days).days_since(current_date));
            rec.playing_again_countdown = to_i16(rec.start.add_days(rec.playing_again_days).days_since(current_date));
        }
    }
    for (const auto& e : new_fitness) {
        if (e.current_injury < -1 || e.current_injury >= n) return bad("a current injury lies outside the records");
        if (e.current_injury >= 0 && new_records[static_cast<size_t>(e.current_injury)].type == INJURY_FREE)
            return bad("a current injury is a free slot");
        if (e.recurring_type != INJURY_FREE && e.recurring_type >= INJURY_TYPE_COUNT)
            return bad("a recurring injury of no known type");
    }
    int32_t m = 0;
    if (!r.i32(&m) || m < 0 || static_cast<size_t>(m) > r.left / RETURN_NOTICE::BYTES)
        return bad("the return notices are cut short");
    std::vector<RETURN_NOTICE> new_notices(static_cast<size_t>(m));
    for (auto& no : new_notices) {
        r.take(RETURN_NOTICE::BYTES, &at);
        no.light_training = DATE::read_bytes(at);
        no.full_training = DATE::read_bytes(at + 8);
        no.staff = le::get_i32(at + 16);
        no.mode = at[20];
        no.type = at[21];
    }
    int32_t k = 0;
    if (!r.i32(&k) || k < 0 || static_cast<size_t>(k) > r.left / ILLNESS_OUTBREAK::BYTES)
        return bad("the illness outbreaks are cut short");
    std::vector<ILLNESS_OUTBREAK> new_outbreaks(static_cast<size_t>(k));
    for (auto& o : new_outbreaks) {
        r.take(ILLNESS_OUTBREAK::BYTES, &at);
        o.date = DATE::read_bytes(at);
        o.type = at[8];
        o.club_id = le::get_i32(at + 9);
        o.nation_id = le::get_i32(at + 13);
        if (o.club_id < 0 || o.club_id >= database.club_count || o.type >= INJURY_TYPE_COUNT)
            return bad("an illness outbreak of no known club or type");
    }
    int16_t l = 0;
    if (!r.i16(&l) || l < 0 || static_cast<size_t>(l) > r.left / MATCH_KNOCK::BYTES)
        return bad("the knocks are cut short");
    std::vector<MATCH_KNOCK> new_knocks(static_cast<size_t>(l));
    for (auto& kn : new_knocks) {
        r.take(MATCH_KNOCK::BYTES, &at);
        kn.staff = le::get_i32(at);
        kn.group = at[4];
        kn.severity = at[5];
        if (kn.group >= INJURY_GROUP_COUNT) return bad("a knock of no known body part");
    }
    if (r.left != 0) return bad("bytes follow the knocks");
    fitness = std::move(new_fitness);
    index_recurring();
    records = std::move(new_records);
    notices = std::move(new_notices);
    outbreaks = std::move(new_outbreaks);
    knocks = std::move(new_knocks);
    return true;
}

bool INJURY_MANAGER::save_to_disk(const char* save_path) const {
    if (!save_path) {
        fail(__LINE__);
        return false;
    }
    std::vector<uint8_t> out;
    try {
        out = encode_member();
    } catch (const std::bad_alloc&) {
        fail(__LINE__);
        return false;
    }
    if (write_member_bytes(save_path, kMember, out) != 0) {
        fail(__LINE__);
        return false;
    }
    return true;
}

int INJURY_MANAGER::load_from_disk(const char* save_path) {
    load_error.clear();
    if (!save_path) return 0;
    std::vector<uint8_t> bytes;
    const int read = read_saved_member(save_path, kMember, "INJURY_MANAGER", &bytes, &load_error);
    if (read <= 0) return read;
    std::string why;
    if (!decode_member(bytes.data(), bytes.size(), save_game_version, &why)) {
        load_error = damaged_member_error("INJURY_MANAGER", kMember, why);
        return -1;
    }
    return 1;
}
