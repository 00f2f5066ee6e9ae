#include "club_records.h"

#include "club_history.h"
#include "league.h"
#include "staff_records.h"

#include "Database.h"
#include "Database_staff.h"
#include "byte_codec.h"
#include "errors.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "os.h"
#include "zipdir.h"

#include <algorithm>
#include <new>

void CLUB_RECORD_SERVICES::record_season(COMP* c) {
    if (club_history) club_history->record_season(c);
}
void CLUB_RECORD_SERVICES::add_final_positions(LEAGUE* l) {
    if (staff_records) staff_records->add_final_positions(l);
}
void CLUB_RECORD_SERVICES::add_league_champions(qx3_club* c, qx3_club_comp* d) {
    if (staff_records) staff_records->add_league_champions(c, d);
}
void CLUB_RECORD_SERVICES::add_promotion(qx3_club* c, qx3_club_comp* d, int32_t weight) {
    if (staff_records) staff_records->add_promotion(c, d, weight);
}
void CLUB_RECORD_SERVICES::add_relegation(qx3_club* c, qx3_club_comp* d) {
    if (staff_records) staff_records->add_relegation(c, d);
}
void CLUB_RECORD_SERVICES::add_cup_winners(qx3_club* c, const FIXTURE* f, const uint8_t* s) {
    if (staff_records) staff_records->add_cup_winners(c, f, s);
}
void CLUB_RECORD_SERVICES::add_cup_runners_up(qx3_club* c, const FIXTURE* f, const uint8_t* s) {
    if (staff_records) staff_records->add_cup_runners_up(c, f, s);
}
void CLUB_RECORD_SERVICES::add_cup_third_place(qx3_club* c, const FIXTURE* f, const uint8_t* s) {
    if (staff_records) staff_records->add_cup_third_place(c, f, s);
}
void CLUB_RECORD_SERVICES::add_qualified_for_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round,
                                                   uint8_t weight) {
    if (staff_records) staff_records->add_qualified_for_round(c, d, stage, round, static_cast<int8_t>(weight));
}
void CLUB_RECORD_SERVICES::add_knocked_out_in_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round,
                                                    uint8_t) {
    if (staff_records) staff_records->add_knocked_out_in_round(c, d, stage, round);
}

namespace {
CLUB_RECORD_SERVICES owners;
CLUB_RECORD_SERVICES* current = &owners;
}

CLUB_RECORD_SERVICES& club_record_services() { return *current; }
void set_club_record_services(CLUB_RECORD_SERVICES* services) { current = services ? services : &owners; }

// ---- Readers ----

std::vector<LEAGUE_SEASON_ENTRY> CLUB_RECORD_SERVICES::get_league_history(qx3_club* c) {
    return club_history ? club_history->get_league_history(c) : std::vector<LEAGUE_SEASON_ENTRY>{};
}
std::vector<CUP_SEASON_ENTRY> CLUB_RECORD_SERVICES::get_cup_history(qx3_club* c) {
    return club_history ? club_history->get_cup_history(c) : std::vector<CUP_SEASON_ENTRY>{};
}
LLIST* CLUB_RECORD_SERVICES::get_club_history(qx3_club* c, int32_t flags) {
    return staff_records ? staff_records->get_club_history(c, flags) : nullptr;
}
void CLUB_RECORD_SERVICES::build_club_history_text(const void* node, COMP_TEXT* t) {
    if (node && t) STAFF_RECORDS::build_club_history_text(CLUB_HISTORY_NODE::decode(static_cast<const uint8_t*>(node)), t);
}
DATE CLUB_RECORD_SERVICES::get_club_history_date(const void* node) {
    return node ? CLUB_HISTORY_NODE::decode(static_cast<const uint8_t*>(node)).date : DATE{};
}

namespace CLUB_HISTORY_REPORTS {
std::vector<LEAGUE_SEASON_ENTRY> get_league_history(qx3_club* club) {
    if (!club) {
        QX_REPORT();
        return {};
    }
    return club_record_services().get_league_history(club);
}
std::vector<CUP_SEASON_ENTRY> get_cup_history(qx3_club* club) {
    if (!club) {
        QX_REPORT();
        return {};
    }
    return club_record_services().get_cup_history(club);
}
}  // namespace CLUB_HISTORY_REPORTS


// ---- The club records ----

CLUB_RECORDS* club_records = nullptr;

namespace {
constexpr const char* kSource = "club_records.cpp";
constexpr const char* kMember = "club records.dat";
constexpr int32_t kSetStep = 50;
constexpr int32_t kNoticeStep = 5;
constexpr int32_t kMaxRecordSets = 500;

CLUB_RECORD_SET empty_set() {
    CLUB_RECORD_SET s;
    reset_club_record_set(&s);
    return s;
}

CLUB_RECORD_STATE fresh_state() { return CLUB_RECORD_STATE{}; }
}  // namespace

CLUB_RECORDS::CLUB_RECORDS(const char* save_path) {
    history_ = std::make_unique<FILE_LLIST>(make_data_path("QX3_TEMP", "club records history.tmp"),
                                            static_cast<int32_t>(SEASON_RECORD_SET_SIZE));
    if (save_path && load_from_disk(save_path)) return;
    if (load_failed) return;
    start_fresh();
}

CLUB_RECORDS::~CLUB_RECORDS() = default;

void CLUB_RECORDS::start_fresh() {
    all_time_.clear();
    season_.clear();
    all_time_capacity_ = season_capacity_ = 0;
    notices_.clear();
    notice_capacity_ = 0;
    try {
        states_.assign(static_cast<size_t>(std::max<int32_t>(0, database.club_count)), fresh_state());
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, __LINE__);
    }
    // Every capped player's national side knows its most capped player from
    // the start; the first of equally capped players keeps the record.
    for (int32_t i = 0; i < database.staff_count; ++i) {
        const qx3_staff* s = &database.staff[i];
        if (s->int_apps == 0 || !s->nation) continue;
        qx3_club* side = get_national_team(s->nation);
        if (!side) continue;
        CLUB_RECORD_SET* t = get_all_time_set(side, 1);
        if (!t) continue;
        if (t->caps.value == -1 || t->caps.value < s->int_apps) {
            t->caps.value = s->int_apps;
            fill_staff_identity(s, &t->caps.player);
        }
    }
}

CLUB_RECORD_STATE* CLUB_RECORDS::state_of(const qx3_club* club) {
    if (!club || club->id < 0 || club->id >= static_cast<int32_t>(states_.size())) return nullptr;
    return &states_[static_cast<size_t>(club->id)];
}

CLUB_RECORD_SET* CLUB_RECORDS::set_in(std::vector<CLUB_RECORD_SET>& sets, int32_t& capacity, int32_t* index,
                                      int create) {
    if (*index >= 0 && *index < static_cast<int32_t>(sets.size())) return &sets[static_cast<size_t>(*index)];
    if (!create) return nullptr;
    if (static_cast<int32_t>(sets.size()) >= capacity) {
        try {
            sets.reserve(static_cast<size_t>(capacity + kSetStep));
        } catch (const std::bad_alloc&) {
            report_fatal(kSource, __LINE__);
        }
        capacity += kSetStep;
    }
    *index = static_cast<int32_t>(sets.size());
    sets.push_back(empty_set());
    return &sets.back();
}

CLUB_RECORD_SET* CLUB_RECORDS::get_all_time_set(const qx3_club* club, int create) {
    if (!club) {
        report_failure(kSource, __LINE__);
        return nullptr;
    }
    CLUB_RECORD_STATE* st = state_of(club);
    if (!st) return nullptr;
    return set_in(all_time_, all_time_capacity_, &st->all_time, create);
}

CLUB_RECORD_SET* CLUB_RECORDS::get_season_set(const qx3_club* club, int create) {
    if (!club) {
        report_failure(kSource, __LINE__);
        return nullptr;
    }
    CLUB_RECORD_STATE* st = state_of(club);
    if (!st) return nullptr;
    return set_in(season_, season_capacity_, &st->season, create);
}

int CLUB_RECORDS::add_notice(int32_t club_id, uint8_t type) {
    if (static_cast<int32_t>(notices_.size()) >= notice_capacity_) {
        try {
            notices_.reserve(static_cast<size_t>(notice_capacity_ + kNoticeStep));
        } catch (const std::bad_alloc&) {
            report_failure(kSource, __LINE__);
            return 0;
        }
        notice_capacity_ += kNoticeStep;
    }
    notices_.push_back({club_id, type, 0});
    return 1;
}

bool CLUB_RECORDS::has_notice(int32_t club_id, uint8_t type) const {
    for (const RECORD_NOTICE& n : notices_)
        if (n.club_id == club_id && n.type == type) return true;
    return false;
}

void CLUB_RECORDS::raise_notice(int32_t club_id, uint8_t type) {
    if (!has_notice(club_id, type)) add_notice(club_id, type);
}

SEASON_RECORD_SET* CLUB_RECORDS::get_record_sets(const qx3_club* club, int32_t* count) {
    if (count) *count = 0;
    if (!club) {
        report_failure(kSource, __LINE__);
        return nullptr;
    }
    SEASON_RECORD_SET* out = new (std::nothrow) SEASON_RECORD_SET[kMaxRecordSets];
    if (!out) {
        report_failure(kSource, __LINE__);
        return nullptr;
    }
    int32_t n = 0;
    const CLUB_RECORD_SET* t = get_all_time_set(club, 0);
    out[n].year = 0;
    out[n++].set = t ? *t : empty_set();
    CLUB_RECORD_SET* s = get_season_set(club, 0);
    if (s && s->average_rating.rating == -1.0f) update_season_best_rating(club);
    s = get_season_set(club, 0);
    out[n].year = get_club_season_year(club);
    out[n++].set = s ? *s : empty_set();
    const CLUB_RECORD_STATE* st = state_of(club);
    if (st && st->history_last != -1)
        if (LLIST* list = history_->get_nodes(st->history_first, st->history_last)) {
            list->rewind();
            while (void* d = list->get_next()) {
                if (n >= kMaxRecordSets) break;
                out[n++] = SEASON_RECORD_SET::decode(static_cast<const uint8_t*>(d));
            }
            delete list;
        }
    if (count) *count = n;
    return out;
}

// ---- "club records.dat" ----

std::vector<uint8_t> CLUB_RECORDS::encode_member() const {
    std::vector<uint8_t> out(4 * 7 + (all_time_.size() + season_.size()) * CLUB_RECORD_SET_SIZE +
                             states_.size() * CLUB_RECORD_STATE_SIZE + notices_.size() * RECORD_NOTICE_SIZE);
    uint8_t* p = out.data();
    auto i32 = [&](int32_t v) {
        le::put_i32(p, v);
        p += 4;
    };
    auto sets = [&](const std::vector<CLUB_RECORD_SET>& v, int32_t capacity) {
        i32(capacity);
        i32(static_cast<int32_t>(v.size()));
        for (const CLUB_RECORD_SET& s : v) {
            s.encode(p);
            p += CLUB_RECORD_SET_SIZE;
        }
    };
    sets(all_time_, all_time_capacity_);
    sets(season_, season_capacity_);
    i32(static_cast<int32_t>(states_.size()));
    for (const CLUB_RECORD_STATE& s : states_) {
        s.encode(p);
        p += CLUB_RECORD_STATE_SIZE;
    }
    i32(notice_capacity_);
    i32(static_cast<int32_t>(notices_.size()));
    for (const RECORD_NOTICE& n : notices_) {
        le::put_i32(p, n.club_id);
        p[4] = n.type;
        p[5] = n.selector;
        p += RECORD_NOTICE_SIZE;
    }
    return out;
}

bool CLUB_RECORDS::decode_member(const uint8_t* bytes, size_t size, std::string* error) {
    auto fail = [&](const char* detail) {
        if (error) *error = detail;
        return false;
    };
    le::reader r{bytes, size};
    // A count is taken only when it lies within its capacity and the bytes
    // left can hold it.
    auto read_sets = [&](std::vector<CLUB_RECORD_SET>& v, int32_t& capacity) {
        int32_t cap = 0, n = 0;
        if (!r.i32(&cap) || !r.i32(&n)) return false;
        if (cap <= 0) {
            if (n != 0) return false;
            cap = 0;
        }
        if (n < 0 || n > cap || static_cast<size_t>(n) > r.left / CLUB_RECORD_SET_SIZE) return false;
        v.resize(static_cast<size_t>(n));
        for (CLUB_RECORD_SET& s : v) {
            const uint8_t* at;
            r.take(CLUB_RECORD_SET_SIZE, &at);
            s = CLUB_RECORD_SET::decode(at);
        }
        capacity = cap;
        return true;
    };
    std::vector<CLUB_RECORD_SET> all_time, season;
    int32_t all_cap = 0, season_cap = 0;
    if (!read_sets(all_time, all_cap)) return fail("CLUB_RECORDS::load_from_disk(): the all-time records are damaged");
    if (!read_sets(season, season_cap)) return fail("CLUB_RECORDS::load_from_disk(): the season records are damaged");
    int32_t c = 0;
    if (!r.i32(&c) || c != database.club_count || c < 0 || static_cast<size_t>(c) > r.left / CLUB_RECORD_STATE_SIZE)
        return fail("CLUB_RECORDS::load_from_disk(): the number of club states is not the club count");
    std::vector<CLUB_RECORD_STATE> states(static_cast<size_t>(c));
    for (CLUB_RECORD_STATE& s : states) {
        const uint8_t* at;
        r.take(CLUB_RECORD_STATE_SIZE, &at);
        s = CLUB_RECORD_STATE::decode(at);
    }
    int32_t ncap = 0, nn = 0;
    if (!r.i32(&ncap) || !r.i32(&nn)) return fail("CLUB_RECORDS::load_from_disk(): the notices are damaged");
    if (ncap <= 0) ncap = 0;
    if (nn < 0 || nn > ncap || static_cast<size_t>(nn) > r.left / RECORD_NOTICE_SIZE)
        return fail("CLUB_RECORDS::load_from_disk(): the notices are damaged");
    std::vector<RECORD_NOTICE> notices(static_cast<size_t>(nn));
    for (RECORD_NOTICE& n : notices) {
        const uint8_t* at;
        r.take(RECORD_NOTICE_SIZE, &at);
        n = {le::get_i32(at), at[4], at[5]};
    }
    // A state naming a set that is not there, or a broken chain offset, is
    // started afresh; the box is shown once for the whole load.
    bool reported = false;
    for (CLUB_RECORD_STATE& s : states) {
        if (s.season < -1 || s.season >= static_cast<int32_t>(season.size()) || s.all_time < -1 ||
            s.all_time >= static_cast<int32_t>(all_time.size()) || s.history_first < -1 || s.history_last < -1) {
            s = fresh_state();
            if (!reported) report_failure(kSource, __LINE__);
            reported = true;
        }
    }
    all_time_ = std::move(all_time);
    all_time_capacity_ = all_cap;
    season_ = std::move(season);
    season_capacity_ = season_cap;
    states_ = std::move(states);
    notices_ = std::move(notices);
    notice_capacity_ = ncap;
    return true;
}

int CLUB_RECORDS::load_from_disk(const char* path) {
    if (!path) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    ZFILE* z = zopen(path, kMember, 0, 22, 4);
    if (!z) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (;;) {
        const size_t got = zread(chunk, 1, sizeof chunk, z);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof chunk) break;
    }
    zclose(&z);
    // Saves made before the records were kept hold a bare zero count here:
    // such a game starts its records afresh.
    if (bytes.size() == 4 && le::get_i32(bytes.data()) == 0) return 0;
    std::string error;
    if (!decode_member(bytes.data(), bytes.size(), &error)) {
        load_failed = true;
        load_error = error;
        return 0;
    }
    return 1;
}

int CLUB_RECORDS::save_to_disk(const char* path) const {
    if (!path) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    ZFILE* z = zopen(path, kMember, 1, 22, 4);
    if (!z) report_fatal(kSource, __LINE__);
    const std::vector<uint8_t> bytes = encode_member();
    const bool ok = zwrite(bytes.data(), 1, bytes.size(), z) == bytes.size();
    if (!zclose(&z) || !ok) report_fatal(kSource, __LINE__);
    return 1;
}

// ---- The catalogue ----

int CLUB_RECORDS::get_record_name(int32_t type, char* buffer, int32_t length) {
    static const char* const names[CLUB_RECORD_TYPES] = {
        "Highest League Position", "Lowest League Position", "Highest Attendance", "Highest Gate Receipts",
        "Lowest Attendance", "Average Attendance", "Biggest Win", "Biggest League Win", "Biggest Defeat",
        "Highest Scoring Game", "Highest Scoring League Game", "Most Games Won in Row", "Most Games Lost in Row",
        "Most Games Without Losing", "Most Games Without Winning", "Top Goalscorer", "Top League Goalscorer",
        "Most Goals in Match", "Most Assists", "Highest Average Rating", "Most Man of Match", "Worst Discipline",
        "Most League Apps for Club", "Most League Goals for Club", "Youngest Player", "Oldest Player",
        "Most Capped Player", "Highest Transfer Fee Paid", "Highest Transfer Fee Received",
        "Total Transfer Spending", "Total Transfer Income", "Fans Player Of The Year",
    };
    if (!buffer || length < 50) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    buffer[0] = 0;
    if (type < 1 || type > CLUB_RECORD_TYPES) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    lang_sprintf(buffer, static_cast<size_t>(length), names[type - 1]);
    return 1;
}

int CLUB_RECORDS::get_view_name(int32_t view, char* buffer, int32_t length) {
    if (!buffer || length < 50) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    buffer[0] = 0;
    if (view != 1 && view != 2) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    lang_sprintf(buffer, static_cast<size_t>(length), view == 1 ? "Modern Day" : "This Season");
    return 1;
}

int CLUB_RECORDS::is_record_kept(int32_t type, const qx3_club* club, int32_t view) {
    if (!club) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    if (type < 1 || type > CLUB_RECORD_TYPES) return 1;
    const bool national = is_national_team(club);
    switch (type) {
    case 1: case 2: case 6: case 8: case 11: case 17: case 23: case 24: case 28: case 29: case 30: case 31:
        return national ? 0 : 1;
    case 27: return national ? 1 : 0;
    case 32: return view == 1 || national ? 0 : 1;
    default: return 1;
    }
}

// ---- The game's calls ----

void club_records_after_match(FIXTURE* f, const uint8_t* stats) {
    if (club_records) club_records->update_after_match(f, stats);
}
void club_records_close_season(KEY_NATION& e) {
    if (club_records) club_records->close_season(&e);
}
void club_records_league_positions(LEAGUE* league, int all_time) {
    if (club_records) club_records->update_league_positions(league, all_time);
}
void club_records_send_news() {
    if (club_records) club_records->send_record_news();
}
