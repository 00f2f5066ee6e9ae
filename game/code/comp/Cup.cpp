// The cup's records with their codecs, construction, the descriptor setters,
// the comparators and the small operations.
#include "Cup.h"

#include "Database.h"

#include "byte_codec.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "errors.h"

#include <cstring>

namespace {
constexpr const char* kSource = "Cup.cpp";
}

void encode_cup_round(const CUP_ROUND& r, uint8_t* p) {
    std::memset(p, 0, CUP_ROUND_DESCRIPTOR_BYTES);
    le::put_i16(p + 0, r.draw_day);
    le::put_i8(p + 2, r.draw_year_offset);
    le::put_i16(p + 3, r.match_day);
    le::put_i8(p + 5, r.match_year_offset);
    p[6] = r.time_slot;
    le::put_i16(p + 7, r.round_code);
    le::put_i16(p + 9, r.fixture_round);
    le::put_i16(p + 11, static_cast<int16_t>(r.draw_rules));
    le::put_i16(p + 13, static_cast<int16_t>(r.match_rules));
    le::put_i16(p + 15, static_cast<int16_t>(r.replay_rules));
    le::put_i16(p + 17, static_cast<int16_t>(r.second_replay_rules));
    le::put_i32(p + 19, r.venue_flags);
    p[23] = r.fixture_type;
    le::put_i16(p + 24, r.team_count);
    le::put_i16(p + 26, r.tie_count);
    le::put_i16(p + 28, r.entrant_count);
    le::put_i16(p + 30, r.first_entrant);
    le::put_i8(p + 32, r.max_replays);
    le::put_i8(p + 33, r.legs);
    p[34] = r.replay_days;
    for (int i = 0; i < 8; ++i) {
        uint8_t* m = p + 35 + MOVED_MATCH_ITEM_BYTES * i;
        le::put_i32(m, r.moved_matches[i].venue_flags);
        le::put_i8(m + 4, r.moved_matches[i].weekday);
        le::put_i8(m + 5, r.moved_matches[i].time_slot);
        le::put_i8(m + 6, r.moved_matches[i].notice);
    }
    p[91] = r.best_position;
    le::put_i32(p + 92, r.match_money);
    le::put_i32(p + 96, r.winner_money);
    le::put_i32(p + 100, r.loser_money);
}

void decode_cup_round(const uint8_t* p, CUP_ROUND& r) {
    r.draw_day = le::get_i16(p + 0);
    r.draw_year_offset = le::get_i8(p + 2);
    r.match_day = le::get_i16(p + 3);
    r.match_year_offset = le::get_i8(p + 5);
    r.time_slot = p[6];
    r.round_code = le::get_i16(p + 7);
    r.fixture_round = le::get_i16(p + 9);
    r.draw_rules = le::get_u16(p + 11);
    r.match_rules = le::get_u16(p + 13);
    r.replay_rules = le::get_u16(p + 15);
    r.second_replay_rules = le::get_u16(p + 17);
    r.venue_flags = le::get_i32(p + 19);
    r.fixture_type = p[23];
    r.team_count = le::get_i16(p + 24);
    r.tie_count = le::get_i16(p + 26);
    r.entrant_count = le::get_i16(p + 28);
    r.first_entrant = le::get_i16(p + 30);
    r.max_replays = le::get_i8(p + 32);
    r.legs = le::get_i8(p + 33);
    r.replay_days = p[34];
    for (int i = 0; i < 8; ++i) {
        const uint8_t* m = p + 35 + MOVED_MATCH_ITEM_BYTES * i;
        r.moved_matches[i].venue_flags = le::get_i32(m);
        r.moved_matches[i].weekday = le::get_i8(m + 4);
        r.moved_matches[i].time_slot = le::get_i8(m + 5);
        r.moved_matches[i].notice = le::get_i8(m + 6);
    }
    r.best_position = p[91];
    r.match_money = le::get_i32(p + 92);
    r.winner_money = le::get_i32(p + 96);
    r.loser_money = le::get_i32(p + 100);
}

void cup_rounds_to_schedule(const std::vector<CUP_ROUND>& rounds, int16_t code, COMP_SCHEDULE& out) {
    out.is_league = false;
    out.code = code;
    out.count = static_cast<int16_t>(rounds.size());
    out.bytes.assign(rounds.size() * CUP_ROUND_DESCRIPTOR_BYTES, 0);
    for (size_t i = 0; i < rounds.size(); ++i) encode_cup_round(rounds[i], out.bytes.data() + i * CUP_ROUND_DESCRIPTOR_BYTES);
}

std::vector<CUP_ROUND> cup_rounds_from_schedule(const COMP_SCHEDULE& table) {
    std::vector<CUP_ROUND> out;
    if (table.is_league || table.count <= 0) return out;
    size_t n = std::min(static_cast<size_t>(table.count), table.bytes.size() / CUP_ROUND_DESCRIPTOR_BYTES);
    out.resize(n);
    for (size_t i = 0; i < n; ++i) decode_cup_round(table.bytes.data() + i * CUP_ROUND_DESCRIPTOR_BYTES, out[i]);
    return out;
}

void encode_cup_entry(const CUP_TEAM_ENTRY& e, uint8_t* p) {
    le::put_i32(p, e.club ? e.club->id : -1);
    le::put_i8(p + 4, e.seed);
    p[5] = e.fate;
}

void decode_cup_entry(const uint8_t* p, CUP_TEAM_ENTRY& e) {
    e.club = comp_records::club_at(le::get_i32(p));
    e.seed = le::get_i8(p + 4);
    e.fate = p[5];
}

void copy_fixture_result(const FIXTURE& f, CUP_MATCH_RECORD& out) {
    out.bytes[0] = f.home_goals;
    out.bytes[1] = f.away_goals;
    out.bytes[2] = f.result_extra[0];
    out.bytes[3] = f.result_extra[1];
    out.bytes[4] = f.home_goals_aet;
    out.bytes[5] = f.away_goals_aet;
    out.bytes[6] = f.home_shootout;
    out.bytes[7] = f.away_shootout;
    out.bytes[8] = f.home_first_leg_goals;
    out.bytes[9] = f.away_first_leg_goals;
}

void CUP_TIE::clear() {
    home = away = -1;
    home_result = away_result = 0;
    next_tie = -1;
    next_slot = 0;
    home_feeder = away_feeder = -1;
    home_feeder_round = away_feeder_round = -1;
    next_round = -1;
    for (CUP_MATCH_RECORD& m : matches) std::memset(m.bytes, 255, sizeof m.bytes);
    replays = legs_played = state = 0;
}

void CUP_TIE::swap_sides() {
    std::swap(home, away);
    std::swap(home_feeder, away_feeder);
    std::swap(home_feeder_round, away_feeder_round);
}

void encode_cup_tie(const CUP_TIE& t, uint8_t* p) {
    le::put_i16(p + 0, t.home);
    le::put_i16(p + 2, t.away);
    p[4] = t.home_result;
    p[5] = t.away_result;
    le::put_i16(p + 6, t.next_tie);
    le::put_i16(p + 8, t.next_slot);
    le::put_i16(p + 10, t.home_feeder);
    le::put_i16(p + 12, t.away_feeder);
    le::put_i16(p + 14, t.home_feeder_round);
    le::put_i16(p + 16, t.away_feeder_round);
    le::put_i16(p + 18, t.next_round);
    for (int i = 0; i < 3; ++i) std::memcpy(p + 20 + 10 * i, t.matches[i].bytes, 10);
    p[50] = t.replays;
    p[51] = t.legs_played;
    p[52] = t.state;
}

void decode_cup_tie(const uint8_t* p, CUP_TIE& t) {
    t.home = le::get_i16(p + 0);
    t.away = le::get_i16(p + 2);
    t.home_result = p[4];
    t.away_result = p[5];
    t.next_tie = le::get_i16(p + 6);
    t.next_slot = le::get_i16(p + 8);
    t.home_feeder = le::get_i16(p + 10);
    t.away_feeder = le::get_i16(p + 12);
    t.home_feeder_round = le::get_i16(p + 14);
    t.away_feeder_round = le::get_i16(p + 16);
    t.next_round = le::get_i16(p + 18);
    for (int i = 0; i < 3; ++i) std::memcpy(t.matches[i].bytes, p + 20 + 10 * i, 10);
    t.replays = p[50];
    t.legs_played = p[51];
    t.state = p[52];
}

int compare_draw_items(const CUP_DRAW_ITEM& a, const CUP_DRAW_ITEM& b) {
    if (a.seed > b.seed) return -1;
    if (a.seed < b.seed) return 1;
    return 0;
}

CUP::CUP() {
    current_round = 0;
    draw_round = 0;
    kind = COMP_KIND_CUP;
}

CUP::~CUP() {
    if (owns_parts) {
        delete stats;
        stats = nullptr;
        for (COMP* s : stages) delete s;
        stages.clear();
    }
}

// A cup made from its record alone answers with the rounds it holds, and
// for a stage with the stage's own.
bool CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index >= 0) {
        COMP* stage = stage_index <= last_stage_index && static_cast<size_t>(stage_index) < stages.size()
                          ? stages[static_cast<size_t>(stage_index)]
                          : nullptr;
        return stage && stage != this && stage->get_schedule(-1, out);
    }
    if (round_table.empty()) return false;
    cup_rounds_to_schedule(round_table, stage_code, out);
    return true;
}

int32_t CUP::setup_season() {
    report_failure(kSource, 300);
    return -1;
}

void CUP::start_new_season() { finished = 0; }

bool CUP::is_club_in_comp(const qx3_club* club) {
    if (!club) return false;
    for (const CUP_TEAM_ENTRY& e : entries)
        if (e.club == club) return true;
    return false;
}

bool CUP::update_club_standing(qx3_club* club) {
    set_club_table_zones(club, own_stage_index, 1, 1, static_cast<uint8_t>(team_count));
    return true;
}

qx3_club* CUP::pick_lesser_club(qx3_club* a, qx3_club* b) {
    int ra = a && a->division ? a->division->reputation : 0;
    int rb = b && b->division ? b->division->reputation : 0;
    if (ra == rb) return nullptr;
    return ra < rb ? a : b;
}

DATE CUP::draw_date(int32_t round) const {
    const CUP_ROUND& r = round_table[static_cast<size_t>(round)];
    return DATE::from_day_of_year(r.draw_day, static_cast<uint16_t>(season_year + r.draw_year_offset));
}

DATE CUP::match_date(int32_t round) const {
    const CUP_ROUND& r = round_table[static_cast<size_t>(round)];
    return DATE::from_day_of_year(r.match_day, static_cast<uint16_t>(season_year + r.match_year_offset));
}

void CUP::set_draw_date(int32_t round, const DATE& date) {
    CUP_ROUND& r = round_table[static_cast<size_t>(round)];
    r.draw_day = date.day;
    r.draw_year_offset = static_cast<int8_t>(date.year - season_year);
}

// A draw that waits: the round's draw date one day on, and no later round's
// draw date before it.
void CUP::rebuild_draw_date_order(int32_t round, const DATE& date) {
    set_draw_date(round, date);
    for (int32_t k = round + 1; k < rounds(); ++k)
        if (draw_date(k) < date) set_draw_date(k, date);
}

int32_t CUP::entrant_total() const {
    int32_t n = 0;
    for (const CUP_ROUND& r : round_table) n += r.entrant_count;
    return n;
}

CUP_TEAM_ENTRY* CUP::entry_at(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(entries.size())) return nullptr;
    return &entries[static_cast<size_t>(index)];
}

qx3_club* CUP::club_of(int32_t index) {
    CUP_TEAM_ENTRY* e = entry_at(index);
    return e ? e->club : nullptr;
}

bool CUP::still_running() const {
    if (!record) return true;
    COMP* c = get_comp(record->id);
    if (!is_stage()) return c == this;
    return c != nullptr;
}

bool CUP::allocate_ties() {
    tie_table.assign(round_table.size(), {});
    for (size_t r = 0; r < round_table.size(); ++r) {
        if (round_table[r].tie_count < 1) return false;
        tie_table[r].assign(static_cast<size_t>(round_table[r].tie_count), CUP_TIE{});
    }
    return true;
}

namespace {
DATE descriptor_date(int day, int month, int year_offset, int weekday, int16_t base_year) {
    return DATE::from_day_month_year(day, month, base_year + year_offset, weekday);
}
}  // namespace

void set_date_entry(std::vector<CUP_ROUND>& table, int16_t index, int day, int month, int year_offset, int weekday,
                    int16_t base_year) {
    if (index < 0 || static_cast<size_t>(index) >= table.size()) {
        report_failure(kSource, 420);
        return;
    }
    DATE d = descriptor_date(day, month, year_offset, weekday, base_year);
    table[static_cast<size_t>(index)].draw_day = d.day;
    table[static_cast<size_t>(index)].draw_year_offset = static_cast<int8_t>(d.year - base_year);
}

void set_cup_round_date(std::vector<CUP_ROUND>& table, int16_t index, int day, int month, int year_offset,
                        int weekday, uint8_t time_slot, int16_t base_year, int32_t venue_flags) {
    if (index < 0 || static_cast<size_t>(index) >= table.size()) {
        report_failure(kSource, 440);
        return;
    }
    DATE d = descriptor_date(day, month, year_offset, weekday, base_year);
    CUP_ROUND& r = table[static_cast<size_t>(index)];
    r.match_day = d.day;
    r.match_year_offset = static_cast<int8_t>(d.year - base_year);
    r.time_slot = time_slot;
    r.venue_flags = venue_flags;
}

void set_cup_round_item(std::vector<CUP_ROUND>& table, int16_t index, int16_t item, int16_t weekday, int8_t time_slot,
                        int8_t notice, int32_t venue_flags) {
    if (item < 0 || item > 7) report_fatal(kSource, 470);
    if (weekday < -1 || weekday > 6) report_fatal(kSource, 471);
    if (time_slot < -1 || time_slot > 2) report_fatal(kSource, 472);
    if (notice < -1 || notice > 3) report_fatal(kSource, 473);
    if (index < 0 || static_cast<size_t>(index) >= table.size()) report_fatal(kSource, 474);
    MOVED_MATCH& m = table[static_cast<size_t>(index)].moved_matches[item];
    m.venue_flags = venue_flags;
    m.weekday = static_cast<int8_t>(weekday);
    m.time_slot = time_slot;
    m.notice = notice;
}

namespace {
int by_reputation_low_first(const CUP_TEAM_ENTRY& a, const CUP_TEAM_ENTRY& b) {
    int ra = a.club ? a.club->reputation : 0, rb = b.club ? b.club->reputation : 0;
    return ra < rb ? -1 : ra > rb ? 1 : 0;
}
}  // namespace

int compare_cup_entries_desc(const CUP_TEAM_ENTRY& a, const CUP_TEAM_ENTRY& b) {
    if (a.seed != b.seed) return a.seed > b.seed ? -1 : 1;
    return by_reputation_low_first(a, b);
}

int compare_cup_entries_asc(const CUP_TEAM_ENTRY& a, const CUP_TEAM_ENTRY& b) {
    if (a.seed != b.seed) return a.seed < b.seed ? -1 : 1;
    return by_reputation_low_first(a, b);
}
