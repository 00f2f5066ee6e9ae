#include "match_stats.h"

#include "Database.h"
#include "Database_staff.h"
#include "auto_setup.h"
#include "db_records.h"
#include "errors.h"
#include "fix_man.h"
#include "fixture.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_man.h"
#include "match_services.h"
#include "os.h"
#include "player_ratings.h"
#include "well_known.h"
#include "zipdir.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

MATCH_STATS* match_stats = nullptr;
std::function<bool(int32_t, int32_t, int32_t, int16_t, int16_t)> MATCH_STATS::check_match_id_hook;

namespace {
namespace L = match_stats_layout;
namespace LS = match_stats_layout::side;
namespace LP = match_stats_layout::player;

constexpr const char* kDetailFile = "match_stats_matches.tmp";
constexpr const char* kMember = "match_stats.dat";
constexpr size_t kIndexEntrySize = 12;

void report(int line) { report_failure("match_stats.cpp", line); }

// A human manager in use: one of the last sixteen staff records, taken.
bool is_active_human_manager(const qx3_staff* staff) {
    return staff && is_human_manager_staff(staff) && staff->classification == 1;
}

bool club_has_human_manager(const qx3_club* club) { return club && is_active_human_manager(club->manager); }

// The kind of key event a logged match event makes; 0 for none.
uint8_t key_event_kind(int16_t id) {
    id = static_cast<int16_t>(id & 0x7FFF);
    if (id == 8140 || (id >= 8211 && id <= 8219) || id == 8468) return KEY_EVENT_GOAL;
    if (id == 8141) return KEY_EVENT_OWN_GOAL;
    if (id == 8143) return KEY_EVENT_PENALTY_GOAL;
    if (id == 8142) return KEY_EVENT_PENALTY_MISSED;
    if (id >= 8181 && id <= 8184) return KEY_EVENT_SENT_OFF;
    if (id == 8022 || id == 8023) return KEY_EVENT_INJURED;
    if (id == 8192) return KEY_EVENT_SHOOTOUT_SCORED;
    if (id == 8200) return KEY_EVENT_SHOOTOUT_MISSED;
    return 0;
}

struct KEY_EVENT {
    uint8_t side = 0;
    uint8_t player = 0;
    uint8_t kind = 0;
    uint8_t minute = 0;
    int32_t position = 0;  // in the log
};

// The order of the key events: goals of every kind together by minute,
// shoot-out kicks by their place in the log, the rest by kind and minute;
// the log position breaks ties. One total order, so the sort is the same
// everywhere.
bool key_event_before(const KEY_EVENT& a, const KEY_EVENT& b) {
    auto group = [](uint8_t kind) -> int { return kind <= KEY_EVENT_PENALTY_GOAL ? 1 : (kind >= 7 ? 7 : kind); };
    const int ga = group(a.kind), gb = group(b.kind);
    if (ga != gb) return ga < gb;
    if (ga != 7 && a.minute != b.minute) return a.minute < b.minute;
    return a.position < b.position;
}

void build_key_events(const QX3_MATCH_ENGINE* engine, MATCH_STATS_RECORD& r) {
    std::vector<KEY_EVENT> list;
    const MATCH_EVENT_HANDLER* h = engine->event_handler;
    if (h) {
        const int count = std::clamp<int>(h->log_count, 0, EVENT_LOG_SIZE);
        for (int i = 0; i < count && static_cast<int>(list.size()) < MATCH_STATS_KEY_EVENTS; ++i) {
            const MATCH_EVENT& e = h->log[i];
            const uint8_t kind = key_event_kind(e.event_id);
            if (!kind) continue;
            KEY_EVENT k;
            k.side = e.side != 0 ? 1 : 0;
            k.player = static_cast<uint8_t>(e.player);
            k.kind = kind;
            k.position = i;
            if (kind == KEY_EVENT_SHOOTOUT_SCORED || kind == KEY_EVENT_SHOOTOUT_MISSED) {
                k.minute = static_cast<uint8_t>(i);
                r.set_i32(L::shootout, 1);
            } else {
                k.minute = e.minute;
            }
            list.push_back(k);
        }
    }
    std::stable_sort(list.begin(), list.end(), key_event_before);
    for (size_t i = 0; i < list.size(); ++i) {
        uint8_t* p = r.bytes + L::key_events + i * L::key_event_size;
        p[0] = list[i].side;
        p[1] = list[i].player;
        p[2] = list[i].kind;
        p[3] = list[i].minute;
    }
    if (list.size() < static_cast<size_t>(MATCH_STATS_KEY_EVENTS))
        r.set_u8(L::key_events + list.size() * L::key_event_size, KEY_EVENT_END);
}

void build_player_entry(QX3_MATCH_ENGINE* engine, MATCH_STATS_RECORD& r, int side, int index) {
    MATCH_PLAYER* p = engine->get_player(side, index);
    const size_t at = MATCH_STATS_RECORD::player_at(side, index);
    uint8_t* e = r.bytes + at;
    if (!p || !p->staff) {
        le::put_i32(e + LP::staff, -1);
        e[LP::shirt] = 0;
        le::put_i8(e + LP::slot, p ? p->slot : -1);
        le::put_i8(e + LP::slot_to_take, p ? p->slot_to_take : -1);
        return;
    }
    qx3_staff* staff = p->staff;
    le::put_i32(e + LP::staff, staff->id);
    le::put_i32(e + LP::player_record, staff->player ? staff->player->id : -1);
    le::put_i32(e + LP::first_name, p->first_name_id);
    le::put_i32(e + LP::second_name, p->second_name_id);
    le::put_i32(e + LP::common_name, p->common_name_id);
    const DB_DATE birth = staff->date_of_birth;
    le::put_i16(e + LP::date_of_birth, birth.day);
    le::put_i16(e + LP::date_of_birth + 2, static_cast<int16_t>(birth.year));
    le::put_i32(e + LP::date_of_birth + 4, birth.leap);

    // The shirt: the squad number when the club uses them (one is chosen
    // first when he has none), else his place in the side.
    uint8_t shirt = static_cast<uint8_t>(index + 1);
    qx3_club* club = engine->match_man[side] ? engine->match_man[side]->club : p->club;
    if (!club) club = side == 0 ? (engine->fixture ? engine->fixture->home : nullptr)
                                : (engine->fixture ? engine->fixture->away : nullptr);
    if (club && match_neighbours.club_uses_squad_numbers(club)) {
        int8_t number = match_neighbours.get_squad_number(staff, club);
        if (number <= 0) {
            match_neighbours.choose_squad_number(club, staff);
            number = match_neighbours.get_squad_number(staff, club);
        }
        if (number > 0) shirt = static_cast<uint8_t>(number);
    }
    e[LP::shirt] = shirt;
    le::put_i8(e + LP::slot, p->slot);
    le::put_i8(e + LP::slot_to_take, p->slot_to_take);
    e[LP::must_go_off] = p->must_go_off;
    e[LP::condition] = static_cast<uint8_t>(std::clamp(static_cast<int>(p->condition / 100.0f), 0, 255));
    const uint8_t counts[8] = {p->goals, p->goals_conceded, p->penalties_taken, p->penalties_scored,
                               p->shots, p->shots_on_target, p->assists,   p->opponents_beaten};
    std::memcpy(e + LP::goals, counts, 8);
    e[LP::fouls_committed] = p->fouls_committed;
    e[LP::fouls_suffered] = p->fouls_suffered;
    e[LP::offsides] = p->offsides;
    e[LP::yellow_cards] = p->caution_count;
    e[LP::sendings_off] = p->sendings_off;
    e[LP::first_card_reason] = p->first_card_reason;
    e[LP::second_card_reason] = p->second_card_reason;
    le::put_i8(e + LP::minute_substituted, p->minute_off);
    e[LP::morale] = p->morale;
    le::put_i8(e + LP::minute_on, p->minute_on);
    le::put_i8(e + LP::minute_injured, p->minute_injured);
    le::put_i8(e + LP::minute_sent_off, p->minute_sent_off);
    e[LP::rating] = p->final_rating;
    le::put_i16(e + LP::period_condition,
                static_cast<int16_t>(std::clamp(static_cast<int>(p->period_condition), 0, 10000)));
    le::put_i16(e + LP::reputations, p->current_reputation);
    le::put_i16(e + LP::reputations + 2, p->home_reputation);
    le::put_i16(e + LP::reputations + 4, p->world_reputation);
    const uint8_t more[9] = {p->passes_made, p->passes_completed, p->key_passes, p->tackles, p->tackles_won,
                             p->key_tackles, p->headers,          p->headers_won, p->key_headers};
    std::memcpy(e + LP::counters, more, 9);
    e[LP::interceptions] = p->interceptions;
}

void build_side_block(QX3_MATCH_ENGINE* engine, MATCH_STATS_RECORD& r, int side, bool live) {
    const size_t b = MATCH_STATS_RECORD::side_at(side);
    uint8_t* s = r.bytes + b;
    const SIDE_STATS& st = engine->side_stats[side];
    s[LS::goals] = st.goals;
    s[LS::shootout_goals] = st.shootout_goals;
    s[LS::conceded_mark] = st.goals_conceded_mark;
    s[LS::penalties_awarded] = st.penalties_awarded;
    s[LS::penalties_scored] = st.penalties_scored;
    for (int k = 0; k < 3; ++k) s[LS::goals_by_kind + k] = st.set_piece_goals[k];
    s[LS::shots] = st.shots;
    s[LS::shots_on_target] = st.shots_on_target;
    s[LS::corners] = st.corners;
    s[LS::free_kicks] = st.free_kicks;
    s[LS::throw_ins] = st.throw_ins;
    s[LS::fouls] = st.fouls;
    s[LS::offsides] = st.offsides;
    s[LS::yellow_cards] = st.yellow_cards;
    s[LS::red_cards] = st.red_cards;
    le::put_i16(s + LS::passes_tried, st.passes_tried);
    le::put_i16(s + LS::passes_completed, st.passes_completed);
    le::put_i16(s + LS::tackles_tried, st.tackles_tried);
    le::put_i16(s + LS::tackles_won, st.tackles_won);
    le::put_i16(s + LS::headers_tried, st.headers_tried);
    le::put_i16(s + LS::headers_won, st.headers_won);
    le::put_i16(s + LS::interceptions, st.interceptions);
    // The shares in the order possession, defensive, middle, attacking third.
    const uint8_t* shares[4] = {st.possession, st.defensive_third, st.middle_third, st.attacking_third};
    for (int a = 0; a < 4; ++a) std::memcpy(s + LS::shares + 5 * a, shares[a], 5);
    s[LS::kit] = engine->kit[side];

    MATCH_MAN* mm = engine->match_man[side];
    uint8_t captain = st.captain;
    if (live) {
        // While shown: the team sheet's captain as the side's player index.
        captain = 255;
        if (mm && mm->team_sheet.captain >= 0)
            for (int i = 0; i < MATCH_STATS_SIDE_PLAYERS; ++i) {
                MATCH_PLAYER* p = engine->get_player(side, i);
                if (p && p->staff && staff_table_index(p->staff) == mm->team_sheet.captain) {
                    captain = static_cast<uint8_t>(i);
                    break;
                }
            }
    }
    s[LS::captain] = captain;

    const FORMATION* f = engine->formation[side];
    for (int slot = 0; slot < FORMATION_SLOTS; ++slot) {
        le::put_i16(s + LS::positions + 2 * slot, f ? static_cast<int16_t>(f->get_slot_position(slot, 0)) : 0);
        le::put_i16(s + LS::extra_positions + 2 * slot, f ? static_cast<int16_t>(f->get_slot_position(slot, 1)) : 0);
    }
    le::put_i32(s + LS::team_instructions, f ? f->team_instructions : 0);

    const qx3_staff* manager = mm ? mm->manager : nullptr;
    le::put_i32(s + LS::manager, manager ? manager->id : -1);
    le::put_i16(s + LS::manager_reputations, manager ? mm->manager_current_reputation : -1);
    le::put_i16(s + LS::manager_reputations + 2, manager ? mm->manager_home_reputation : -1);
    le::put_i16(s + LS::manager_reputations + 4, manager ? mm->manager_world_reputation : -1);
    le::put_i16(s + LS::club_reputation, engine->club_reputation[side]);

    for (int i = 0; i < MATCH_STATS_SIDE_PLAYERS; ++i) build_player_entry(engine, r, side, i);
}

// The referee's record id from the fixture's referee index; -1 none.
int32_t referee_id(const FIXTURE* f) {
    if (!f || f->comp_id == -2 || f->slot_entry < 0 || !database.officials) return -1;
    if (f->slot_entry >= database.official_count) return -1;
    return database.officials[f->slot_entry].id;
}

// The player record id of the man of the match (a staff id in the engine).
int32_t man_of_the_match_record(QX3_MATCH_ENGINE* engine) {
    const int32_t id = engine->man_of_the_match;
    if (id < 0) return -1;
    for (int i = 0; i < 40; ++i) {
        const MATCH_PLAYER& p = engine->players[i];
        if (p.staff && p.staff->id == id) return p.staff->player ? p.staff->player->id : -1;
    }
    return -1;
}

bool is_reserve_comp(const FIXTURE* f) { return f && well_known::RESERVE >= 0 && f->comp_id == well_known::RESERVE; }
}  // namespace

std::string MATCH_STATS::file_path() { return make_data_path("QX3_TEMP", kDetailFile); }

MATCH_STATS::MATCH_STATS(const char* save_path, int32_t new_capacity) {
    if (save_path && load_from_disk(save_path)) return;
    create_fresh(new_capacity);
}

void MATCH_STATS::create_fresh(int32_t new_capacity) {
    if (new_capacity < MATCH_STATS_QUARTERS) new_capacity = MATCH_STATS_QUARTERS;
    capacity = stored_capacity = new_capacity;
    try {
        index.assign(static_cast<size_t>(capacity), MATCH_STATS_INDEX_ENTRY{});
    } catch (const std::bad_alloc&) {
        report_fatal("match_stats.cpp", __LINE__);
    }
    for (int q = 0; q < MATCH_STATS_QUARTERS; ++q) next_slot[q] = quarter_begin(q);
    log_generation = 0;
    event_log_generation = 0;

    // The detail file of zero records, written whole.
    std::FILE* f = std::fopen(file_path().c_str(), "wb");
    if (!f) {
        report(__LINE__);
        return;
    }
    std::vector<uint8_t> zeros(MATCH_STATS_RECORD_SIZE * 64, 0);
    int32_t left = capacity;
    bool ok = true;
    while (left > 0 && ok) {
        const int32_t n = std::min<int32_t>(left, 64);
        ok = std::fwrite(zeros.data(), MATCH_STATS_RECORD_SIZE, static_cast<size_t>(n), f) == static_cast<size_t>(n);
        left -= n;
    }
    if (std::fclose(f) != 0) ok = false;
    if (!ok) report(__LINE__);
}

bool MATCH_STATS::add_match(QX3_MATCH_ENGINE* engine, MATCH_STATS_RECORD* record) {
    if (!engine || !record) {
        report(__LINE__);
        return false;
    }
    build_match_record(engine, record, false);
    if (is_reserve_comp(engine->fixture) && engine->quick_result) return true;
    store_match_record(engine->fixture, record, engine->event_handler);
    return true;
}

bool MATCH_STATS::build_match_record(QX3_MATCH_ENGINE* engine, MATCH_STATS_RECORD* record, bool live) {
    if (!engine || !record) {
        report(__LINE__);
        return false;
    }
    MATCH_STATS_RECORD& r = *record;
    // Every byte the rules do not fill (the spare bytes 68-75, the unused
    // fields of empty player entries) is zero.
    r.clear();

    FIXTURE* f = engine->fixture;
    r.set_i32(L::home_id, f ? f->home_id : -1);
    r.set_i32(L::away_id, f ? f->away_id : -1);
    r.set_i16(L::year, f ? static_cast<int16_t>(f->year) : 0);
    r.set_i16(L::day, f ? static_cast<int16_t>(f->day) : 0);
    for (int a = 0; a < 4; ++a)
        for (int k = 0; k < 5; ++k) r.set_i16(L::action_zones + 2 * (5 * a + k), engine->zone_band_counts[a][k]);
    r.set_i32(L::attendance, engine->stadium_value);
    r.set_i32(L::gate_receipts, 0);
    if (!live && f) r.set_i32(L::gate_receipts, match_neighbours.get_gate_receipts(f, engine->stadium_value));
    r.set_i32(L::man_of_the_match, man_of_the_match_record(engine));
    r.set_i32(L::referee, referee_id(f));
    r.set_u8(L::quick_result, engine->quick_result);
    r.set_i16(L::last_minute, static_cast<int16_t>(engine->clock / 11));
    r.set_i16(L::period_end, engine->period_end);
    r.set_i16(L::substep, engine->substep);
    r.set_i32(L::shootout, (engine->shootout_state == 1 || engine->shootout_state == 4) ? 1 : 0);
    std::memcpy(r.bytes + L::weather, engine->weather, 4);

    build_key_events(engine, r);
    for (int side = 0; side < 2; ++side) build_side_block(engine, r, side, live);
    return true;
}

uint8_t MATCH_STATS::choose_quarter(const FIXTURE* f, const MATCH_STATS_RECORD* record) {
    if (!f) return 3;
    if (club_has_human_manager(f->home) || club_has_human_manager(f->away)) return 0;
    if (record && record->u8(L::quick_result) && match_engine_enabled) return 3;
    if (f->home_first_team == 0) return f->type == 1 ? 3 : 2;
    if (f->home && is_national_team(f->home)) return f->home->reputation >= 5000 ? 0 : 2;
    const int level = f->comp ? f->comp->reputation : 0;
    const int round = f->round_code;
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    switch (f->type) {
        case 1:
            return 3;
        case 5:
        case 9:
            return 1;
        case 6:
            if (round == 0 || in(round, 150, 155)) return 0;
            if (in(round, 130, 135) || in(round, 140, 144)) return level <= 12 ? 1 : 0;
            return 1;
        case 8:
            if (in(f->stage_code, 1055, 1062)) return 0;
            if (in(round, 120, 124) || in(round, 130, 135) || in(round, 140, 144) || in(round, 150, 155)) return 0;
            return 1;
        default:
            if (level > 13) return 1;
            if (level >= 7) return 2;
            return 3;
    }
}

bool MATCH_STATS::store_match_record(FIXTURE* fixture, MATCH_STATS_RECORD* record, MATCH_EVENT_HANDLER* handler) {
    if (!fixture || !record) {
        report(__LINE__);
        return false;
    }
    // The event log first: its reference goes into the record.
    std::memset(record->bytes + L::log_ref, 0, MATCH_EVENT_LOG_REF_SIZE);
    if (handler) {
        MATCH_EVENT_LOG_REF ref;
        const uint8_t human = club_has_human_manager(fixture->home) || club_has_human_manager(fixture->away);
        if (handler->save_log(ref, human)) encode_log_ref(ref, record->bytes + L::log_ref);
        log_generation = event_log_generation;
    }

    std::FILE* f = std::fopen(file_path().c_str(), "r+b");
    if (!f) {
        report(__LINE__);
        return false;
    }
    // The fixture keeps its own slot while that slot still holds its match;
    // an id beyond the store is refused, and a slot taken over by another
    // match since is left to it (the fixture gets a new one).
    int32_t slot = fixture->aux_id;
    int q = -1;
    if (slot != -1) {
        if (!id_in_range(slot)) {
            std::fclose(f);
            report(__LINE__);
            return false;
        }
        const MATCH_STATS_INDEX_ENTRY& e = index[static_cast<size_t>(slot)];
        const bool same = (e.home_id == fixture->home_id && e.away_id == fixture->away_id) ||
                          (e.home_id == fixture->away_id && e.away_id == fixture->home_id);
        if (!same) slot = -1;
    }
    if (slot == -1) {
        q = choose_quarter(fixture, record);
        slot = next_slot[q];
        if (!id_in_range(slot)) {
            std::fclose(f);
            report(__LINE__);
            return false;
        }
    }
    bool ok = std::fseek(f, static_cast<long>(slot) * static_cast<long>(MATCH_STATS_RECORD_SIZE), SEEK_SET) == 0 &&
              std::fwrite(record->bytes, MATCH_STATS_RECORD_SIZE, 1, f) == 1;
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        report(__LINE__);
        return false;
    }
    if (q >= 0) {
        fixture->aux_id = slot;
        if (++next_slot[q] >= quarter_end(q)) next_slot[q] -= stored_capacity / MATCH_STATS_QUARTERS;
    }
    MATCH_STATS_INDEX_ENTRY& e = index[static_cast<size_t>(slot)];
    e.home_id = record->i32(L::home_id);
    e.away_id = record->i32(L::away_id);
    e.year = record->i16(L::year);
    e.day = record->i16(L::day);
    return true;
}

bool MATCH_STATS::check_match_id(int32_t match_id, int32_t club1, int32_t club2, int16_t year, int16_t day) {
    if (match_id == -1) return false;
    if (check_match_id_hook) return check_match_id_hook(match_id, club1, club2, year, day);
    if (!match_stats || !match_stats->id_in_range(match_id)) {
        report(__LINE__);
        return false;
    }
    const MATCH_STATS_INDEX_ENTRY& e = match_stats->index[static_cast<size_t>(match_id)];
    const bool clubs = (e.home_id == club1 && e.away_id == club2) || (e.home_id == club2 && e.away_id == club1);
    return clubs && e.year == year && e.day == day;
}

bool MATCH_STATS::read_match_record(int32_t match_id, MATCH_STATS_RECORD* out) {
    if (match_id == -1) return false;
    if (!id_in_range(match_id) || !out) {
        report(__LINE__);
        return false;
    }
    std::FILE* f = std::fopen(file_path().c_str(), "rb");
    if (!f) {
        report(__LINE__);
        return false;
    }
    MATCH_STATS_RECORD r;
    const bool ok =
        std::fseek(f, static_cast<long>(match_id) * static_cast<long>(MATCH_STATS_RECORD_SIZE), SEEK_SET) == 0 &&
        std::fread(r.bytes, MATCH_STATS_RECORD_SIZE, 1, f) == 1;
    std::fclose(f);
    if (!ok) {
        report(__LINE__);
        return false;
    }
    *out = r;
    return true;
}

bool MATCH_STATS::find_fixture(int32_t match_id, FIXTURE* out) {
    if (!id_in_range(match_id) || !out) {
        report(__LINE__);
        return false;
    }
    if (!fix_man) return false;
    const MATCH_STATS_INDEX_ENTRY& e = index[static_cast<size_t>(match_id)];
    std::vector<FIXTURE> list;
    fix_man->get_fixtures(e.day, e.year, e.day, e.year, e.home_id, &list, -1, -2, -1);
    for (const FIXTURE& fx : list)
        if (fx.home_id == e.away_id || fx.away_id == e.away_id) {
            *out = fx;  // the whole record
            return true;
        }
    return false;
}

bool MATCH_STATS::load_from_disk(const char* save_path) {
    if (!save_path) {
        report(__LINE__);
        return false;
    }
    ZFILE* member = zopen(save_path, kMember, 0, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!member) {
        report(__LINE__);
        return false;
    }
    auto fail = [&](int line) {
        zclose(&member);
        report(line);
        return false;
    };
    uint8_t word[4];
    if (zread(word, 4, 1, member) != 1) return fail(__LINE__);
    const int32_t cap = le::get_i32(word);
    // A damaged capacity must not ask for a huge index.
    if (cap < MATCH_STATS_QUARTERS || cap > MATCH_STATS_LARGE) return fail(__LINE__);
    std::vector<MATCH_STATS_INDEX_ENTRY> entries(static_cast<size_t>(cap));
    uint8_t b[kIndexEntrySize];
    for (MATCH_STATS_INDEX_ENTRY& e : entries) {
        if (zread(b, kIndexEntrySize, 1, member) != 1) return fail(__LINE__);
        e.home_id = le::get_i32(b);
        e.away_id = le::get_i32(b + 4);
        e.year = le::get_i16(b + 8);
        e.day = le::get_i16(b + 10);
    }
    uint8_t tail[24];
    if (zread(tail, 4, 6, member) != 6) return fail(__LINE__);
    zclose(&member);
    int32_t slots[MATCH_STATS_QUARTERS];
    for (int q = 0; q < MATCH_STATS_QUARTERS; ++q) slots[q] = le::get_i32(tail + 4 * q);
    const int32_t stored = le::get_i32(tail + 16);
    const int32_t generation = le::get_i32(tail + 20);
    // The ring arithmetic uses the stored capacity, the index the capacity:
    // they must agree, and each next slot must lie in its own quarter.
    if (stored != cap || generation < 0) {
        report(__LINE__);
        return false;
    }
    for (int q = 0; q < MATCH_STATS_QUARTERS; ++q)
        if (slots[q] < cap * q / MATCH_STATS_QUARTERS || slots[q] >= cap * (q + 1) / MATCH_STATS_QUARTERS) {
            report(__LINE__);
            return false;
        }
    index = std::move(entries);
    capacity = cap;
    stored_capacity = stored;
    std::copy(slots, slots + MATCH_STATS_QUARTERS, next_slot);
    log_generation = generation;
    event_log_generation = generation;
    return true;
}

bool MATCH_STATS::save_to_disk(const char* save_path) {
    if (!save_path) {
        report(__LINE__);
        return false;
    }
    ZFILE* member = zopen(save_path, kMember, 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!member) report_fatal("match_stats.cpp", __LINE__);
    log_generation = std::max(log_generation, event_log_generation);
    uint8_t word[4];
    le::put_i32(word, capacity);
    bool ok = zwrite(word, 4, 1, member) == 1;
    uint8_t b[kIndexEntrySize];
    for (int32_t i = 0; ok && i < capacity; ++i) {
        const MATCH_STATS_INDEX_ENTRY& e = index[static_cast<size_t>(i)];
        le::put_i32(b, e.home_id);
        le::put_i32(b + 4, e.away_id);
        le::put_i16(b + 8, e.year);
        le::put_i16(b + 10, e.day);
        ok = zwrite(b, kIndexEntrySize, 1, member) == 1;
    }
    uint8_t tail[24];
    for (int q = 0; q < MATCH_STATS_QUARTERS; ++q) le::put_i32(tail + 4 * q, next_slot[q]);
    le::put_i32(tail + 16, stored_capacity);
    le::put_i32(tail + 20, log_generation);
    if (ok) ok = zwrite(tail, 4, 6, member) == 6;
    if (!zclose(&member)) ok = false;
    if (!ok) report(__LINE__);
    return ok;
}
