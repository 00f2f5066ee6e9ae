#include "staff_records.h"

#include "Database.h"
#include "Database_clubs.h"
#include "Database_names.h"
#include "Database_nationality.h"
#include "Database_preferences.h"
#include "Database_staff.h"
#include "byte_codec.h"
#include "comp.h"
#include "comp_texts.h"
#include "comp_text.h"
#include "comp_util.h"
#include "contract_manager.h"
#include "errors.h"
#include "finance_manager.h"
#include "game_state.h"
#include "hall_of_fame.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "league.h"
#include "match_stats.h"
#include "national_teams.h"
#include "os.h"
#include "player_stats.h"
#include "player_update_services.h"
#include "transfer_manager.h"
#include "utils.h"
#include "zipdir.h"
#include "fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

STAFF_RECORDS* staff_records = nullptr;

namespace {

constexpr const char* kSource = "staff_records.cpp";
constexpr const char* kMember = "staff records.dat";

void fail(int line) { report_failure(kSource, line); }

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

qx3_club* club_at(int32_t id) { return id >= 0 && id < database.club_count ? &database.clubs[id] : nullptr; }
qx3_club_comp* comp_at(int32_t id) {
    return id >= 0 && id < database.club_comp_count ? &database.club_comps[id] : nullptr;
}
qx3_staff* staff_at(int32_t id) { return id >= 0 && id < database.staff_count ? &database.staff[id] : nullptr; }
qx3_staff_comp* award_at(int32_t id) {
    return id >= 0 && id < database.staff_comp_count ? &database.staff_comps[id] : nullptr;
}
int32_t name_id(const qx3_name* n) { return n ? n->id : -1; }
DATE to_date(const DB_DATE& d) { return DATE::from_day_of_year(d.day, d.year); }

bool is_manager_job(int job) { return job == 5 || job == 12; }
bool is_manager(const qx3_staff* s) { return s && (is_manager_job(s->club_job) || is_manager_job(s->nation_job)); }

int16_t clamp_reputation(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, 1, 10000)); }
int32_t clamp_points(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
void add_points(int32_t& field, int64_t points) { field = clamp_points(static_cast<int64_t>(field) + points); }

// A title or promotion raises a club's reputation towards L x 500 by at most
// the step.
void raise_club_reputation(qx3_club* club, int level, int step) {
    const int target = level * 500;
    if (club->reputation < target) {
        const int gap = std::min(target - club->reputation, step);
        club->reputation = clamp_reputation(club->reputation + gap);
    }
}

void put_date(uint8_t* b, const DATE& d) { d.write_bytes(b); }
DATE get_date(const uint8_t* b) { return DATE::read_bytes(b); }

void put_deal(uint8_t* b, const DEAL_RECORD& d) {
    le::put_i32(b, d.player);
    le::put_i32(b + 4, d.first_name);
    le::put_i32(b + 8, d.second_name);
    le::put_i32(b + 12, d.common_name);
    put_date(b + 16, d.date);
    le::put_i32(b + 24, d.fee);
    b[28] = d.part_exchange;
    le::put_i32(b + 29, d.seller);
    le::put_i32(b + 33, d.buyer);
}
DEAL_RECORD get_deal(const uint8_t* b) {
    DEAL_RECORD d;
    d.player = le::get_i32(b);
    d.first_name = le::get_i32(b + 4);
    d.second_name = le::get_i32(b + 8);
    d.common_name = le::get_i32(b + 12);
    d.date = get_date(b + 16);
    d.fee = le::get_i32(b + 24);
    d.part_exchange = b[28];
    d.seller = le::get_i32(b + 29);
    d.buyer = le::get_i32(b + 33);
    return d;
}
void put_spell(uint8_t* b, const JOB_SPELL& s) {
    le::put_i32(b, s.club_id);
    put_date(b + 4, s.start);
    put_date(b + 12, s.end);
}
JOB_SPELL get_spell(const uint8_t* b) {
    JOB_SPELL s;
    s.club_id = le::get_i32(b);
    s.start = get_date(b + 4);
    s.end = get_date(b + 12);
    return s;
}

int32_t spell_days(const JOB_SPELL& s) { return s.end.days_since(s.start); }

void put_i64(uint8_t* b, int64_t v) {
    le::put_i32(b, static_cast<int32_t>(static_cast<uint64_t>(v) & 0xFFFFFFFFu));
    le::put_i32(b + 4, static_cast<int32_t>(static_cast<uint64_t>(v) >> 32));
}
int64_t get_i64(const uint8_t* b) {
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(le::get_i32(b))) |
                                (static_cast<uint64_t>(static_cast<uint32_t>(le::get_i32(b + 4))) << 32));
}

}  // namespace

DATE open_job_end() { return DATE::from_day_month_year(13, 11, 1975); }

// ---- Codecs ----

void STAFF_HISTORY_NODE::encode(uint8_t* b) const {
    put_date(b, date);
    le::put_i32(b + 8, club_id);
    b[12] = kind;
    for (int i = 0; i < 10; ++i) le::put_i32(b + 13 + 4 * i, slot[i]);
}

STAFF_HISTORY_NODE STAFF_HISTORY_NODE::decode(const uint8_t* b) {
    STAFF_HISTORY_NODE n;
    n.date = get_date(b);
    n.club_id = le::get_i32(b + 8);
    n.kind = b[12];
    for (int i = 0; i < 10; ++i) n.slot[i] = le::get_i32(b + 13 + 4 * i);
    return n;
}

void CLUB_HISTORY_NODE::encode(uint8_t* b) const {
    std::memset(b, 0, CLUB_HISTORY_NODE_SIZE);
    put_date(b, date);
    b[8] = kind;
    le::put_i32(b + 9, id);
    le::put_i32(b + 13, first_name);
    le::put_i32(b + 17, second_name);
    le::put_i32(b + 21, common_name);
    le::put_i32(b + 25, event);
}

CLUB_HISTORY_NODE CLUB_HISTORY_NODE::decode(const uint8_t* b) {
    CLUB_HISTORY_NODE n;
    n.date = get_date(b);
    n.kind = b[8];
    n.id = le::get_i32(b + 9);
    n.first_name = le::get_i32(b + 13);
    n.second_name = le::get_i32(b + 17);
    n.common_name = le::get_i32(b + 21);
    n.event = le::get_i32(b + 25);
    return n;
}

void MANAGER_RECORD::clear() {
    *this = MANAGER_RECORD{};
    record_purchase = DEAL_RECORD{0, 0, 0, 0, DATE{}, 0, 0, 0, 0};
    record_sale = record_purchase;
    current_job.club_id = longest_job.club_id = shortest_job.club_id = -1;
    staff_id = -1;
    club_job_nation = national_job_nation = -1;
}

void MANAGER_RECORD::encode(uint8_t* b, size_t size) const {
    std::memset(b, 0, size);
    put_deal(b, record_purchase);
    put_deal(b + 37, record_sale);
    put_spell(b + 74, current_job);
    put_spell(b + 94, longest_job);
    put_spell(b + 114, shortest_job);
    le::put_i32(b + 134, staff_id);
    le::put_i16(b + 138, cups_won);
    le::put_i16(b + 140, league_titles);
    le::put_i16(b + 142, matches);
    le::put_i16(b + 144, wins);
    le::put_i16(b + 146, draws);
    le::put_i16(b + 148, defeats);
    le::put_i32(b + 150, goals_for);
    le::put_i32(b + 154, goals_against);
    le::put_i16(b + 158, awards);
    le::put_i16(b + 160, players_bought);
    le::put_i16(b + 162, players_sold);
    put_i64(b + 164, money_spent);
    put_i64(b + 172, money_received);
    b[180] = club_jobs;
    b[181] = national_jobs;
    le::put_i32(b + 182, year_points);
    le::put_i32(b + 186, season_points);
    le::put_i32(b + 190, international_points);
    le::put_i32(b + 194, club_job_nation);
    le::put_i32(b + 198, national_job_nation);
    le::put_i32(b + 202, month_points);
    if (size >= MANAGER_RECORD_SIZE) le::put_i32(b + 206, month_league_points);
}

MANAGER_RECORD MANAGER_RECORD::decode(const uint8_t* b, size_t size) {
    MANAGER_RECORD r;
    r.record_purchase = get_deal(b);
    r.record_sale = get_deal(b + 37);
    r.current_job = get_spell(b + 74);
    r.longest_job = get_spell(b + 94);
    r.shortest_job = get_spell(b + 114);
    r.staff_id = le::get_i32(b + 134);
    r.cups_won = le::get_i16(b + 138);
    r.league_titles = le::get_i16(b + 140);
    r.matches = le::get_i16(b + 142);
    r.wins = le::get_i16(b + 144);
    r.draws = le::get_i16(b + 146);
    r.defeats = le::get_i16(b + 148);
    r.goals_for = le::get_i32(b + 150);
    r.goals_against = le::get_i32(b + 154);
    r.awards = le::get_i16(b + 158);
    r.players_bought = le::get_i16(b + 160);
    r.players_sold = le::get_i16(b + 162);
    r.money_spent = get_i64(b + 164);
    r.money_received = get_i64(b + 172);
    r.club_jobs = b[180];
    r.national_jobs = b[181];
    r.year_points = le::get_i32(b + 182);
    r.season_points = le::get_i32(b + 186);
    r.international_points = le::get_i32(b + 190);
    r.club_job_nation = le::get_i32(b + 194);
    r.national_job_nation = le::get_i32(b + 198);
    r.month_points = le::get_i32(b + 202);
    r.month_league_points = size >= MANAGER_RECORD_SIZE ? le::get_i32(b + 206) : 0;
    return r;
}

// ---- Construction, save and load ----

STAFF_RECORDS::STAFF_RECORDS(const char* save_path) {
    staff_file_ = std::make_unique<FILE_LLIST>(make_data_path("QX3_TEMP", "staff history.tmp"),
                                               static_cast<int32_t>(STAFF_HISTORY_NODE_SIZE));
    club_file_ = std::make_unique<FILE_LLIST>(make_data_path("QX3_TEMP", "club history.tmp"),
                                              static_cast<int32_t>(CLUB_HISTORY_NODE_SIZE));
    if (save_path && load_from_disk(save_path)) return;
    create_fresh();
}

STAFF_RECORDS::~STAFF_RECORDS() = default;

void STAFF_RECORDS::create_fresh() {
    try {
        records_.assign(static_cast<size_t>(std::max<int32_t>(0, database.non_player_count) + 16), MANAGER_RECORD{});
        staff_chains_.assign(static_cast<size_t>(std::max<int32_t>(0, database.staff_count)), CHAIN{});
        club_chains_.assign(static_cast<size_t>(std::max<int32_t>(0, database.club_count)), CHAIN{});
    } catch (const std::bad_alloc&) {
        fail(133);
        return;
    }
    for (MANAGER_RECORD& r : records_) r.clear();
    month_ = 0;
    year_ = 0;
    for (int32_t i = 0; i < database.staff_count; ++i) {
        const qx3_staff& s = database.staff[i];
        if (!s.non_player) continue;
        const int32_t slot = s.non_player->id;
        if (slot < 0 || slot >= static_cast<int32_t>(records_.size())) continue;
        if (is_manager_job(s.club_job) && s.club_contracted) {
            records_[static_cast<size_t>(slot)].staff_id = s.id;
            records_[static_cast<size_t>(slot)].club_jobs = 1;
        }
        if (is_manager_job(s.nation_job) && s.nation_contracted) {
            records_[static_cast<size_t>(slot)].staff_id = s.id;
            records_[static_cast<size_t>(slot)].national_jobs = 1;
        }
    }
}

int STAFF_RECORDS::load_from_disk(const char* path) {
    ZFILE* z = path ? zopen(path, kMember, 0, 22, 4) : nullptr;
    if (!z) {
        fail(4295);
        return 0;
    }
    const int32_t version = save_game_version < 0 ? -save_game_version : save_game_version;
    const size_t size = version <= 254000 ? OLD_MANAGER_RECORD_SIZE : MANAGER_RECORD_SIZE;
    const size_t count = static_cast<size_t>(std::max<int32_t>(0, database.non_player_count)) + 16;
    std::vector<MANAGER_RECORD> records(count);
    std::vector<uint8_t> bytes(size * count);
    auto give_up = [&](int line) {
        zclose(&z);
        fail(line);
        return 0;
    };
    if (zread(bytes.data(), size, count, z) != count) return give_up(size == MANAGER_RECORD_SIZE ? 4308 : 4320);
    for (size_t i = 0; i < count; ++i) records[i] = MANAGER_RECORD::decode(bytes.data() + i * size, size);
    auto read_chains = [&](std::vector<CHAIN>& out, size_t n) {
        std::vector<uint8_t> b(8 * n);
        if (n && zread(b.data(), 8, n, z) != n) return false;
        out.assign(n, CHAIN{});
        for (size_t i = 0; i < n; ++i) out[i] = {le::get_i32(b.data() + 8 * i), le::get_i32(b.data() + 8 * i + 4)};
        return true;
    };
    std::vector<CHAIN> staff, clubs;
    if (!read_chains(staff, static_cast<size_t>(std::max<int32_t>(0, database.staff_count)))) return give_up(4330);
    if (!read_chains(clubs, static_cast<size_t>(std::max<int32_t>(0, database.club_count)))) return give_up(4337);
    uint8_t two[2];
    if (zread(two, 2, 1, z) != 1) return give_up(4344);
    const int16_t month = le::get_i16(two);
    if (zread(two, 2, 1, z) != 1) return give_up(4351);
    const int16_t year = le::get_i16(two);
    zclose(&z);
    records_ = std::move(records);
    staff_chains_ = std::move(staff);
    club_chains_ = std::move(clubs);
    month_ = month;
    year_ = year;
    return 1;
}

int STAFF_RECORDS::save_to_disk(const char* path) const {
    ZFILE* z = path ? zopen(path, kMember, 1, 22, 4) : nullptr;
    if (!z) {
        fail(4377);
        return 0;
    }
    auto give_up = [&](int line) {
        zclose(&z);
        fail(line);
        return 0;
    };
    std::vector<uint8_t> bytes(MANAGER_RECORD_SIZE * records_.size());
    for (size_t i = 0; i < records_.size(); ++i) records_[i].encode(bytes.data() + i * MANAGER_RECORD_SIZE);
    if (zwrite(bytes.data(), MANAGER_RECORD_SIZE, records_.size(), z) != records_.size()) return give_up(4385);
    auto write_chains = [&](const std::vector<CHAIN>& chains) {
        std::vector<uint8_t> b(8 * chains.size());
        for (size_t i = 0; i < chains.size(); ++i) {
            le::put_i32(b.data() + 8 * i, chains[i].first);
            le::put_i32(b.data() + 8 * i + 4, chains[i].last);
        }
        return chains.empty() || zwrite(b.data(), 8, chains.size(), z) == chains.size();
    };
    if (!write_chains(staff_chains_)) return give_up(4393);
    if (!write_chains(club_chains_)) return give_up(4401);
    uint8_t two[2];
    le::put_i16(two, month_);
    if (zwrite(two, 2, 1, z) != 1) return give_up(4408);
    le::put_i16(two, year_);
    if (zwrite(two, 2, 1, z) != 1) return give_up(4415);
    return zclose(&z) ? 1 : (fail(4415), 0);
}

const CHAIN& STAFF_RECORDS::staff_chain(int32_t id) const {
    static const CHAIN none;
    return id >= 0 && id < static_cast<int32_t>(staff_chains_.size()) ? staff_chains_[static_cast<size_t>(id)] : none;
}

const CHAIN& STAFF_RECORDS::club_chain(int32_t id) const {
    static const CHAIN none;
    return id >= 0 && id < static_cast<int32_t>(club_chains_.size()) ? club_chains_[static_cast<size_t>(id)] : none;
}

void STAFF_RECORDS::write_staff_node(const qx3_staff* staff, const STAFF_HISTORY_NODE& node) {
    if (!staff || staff->id < 0 || staff->id >= static_cast<int32_t>(staff_chains_.size()) || !staff_file_) return;
    uint8_t bytes[STAFF_HISTORY_NODE_SIZE];
    node.encode(bytes);
    CHAIN& c = staff_chains_[static_cast<size_t>(staff->id)];
    staff_file_->add_node(&c.first, &c.last, bytes);
}

void STAFF_RECORDS::write_club_node(const qx3_club* club, const CLUB_HISTORY_NODE& node) {
    if (!club || club->id < 0 || club->id >= static_cast<int32_t>(club_chains_.size()) || !club_file_) return;
    uint8_t bytes[CLUB_HISTORY_NODE_SIZE];
    node.encode(bytes);
    CHAIN& c = club_chains_[static_cast<size_t>(club->id)];
    club_file_->add_node(&c.first, &c.last, bytes);
}

// ---- Manager records ----

MANAGER_RECORD* STAFF_RECORDS::get_manager_record(qx3_staff* staff, int create) {
    if (!staff) {
        fail(3890);
        return nullptr;
    }
    int32_t slot = -1;
    const int32_t humans_from = database.staff_count - 16;
    if (staff->id >= humans_from && staff->id < database.staff_count && humans_from >= 0) {
        if (staff->classification == 0 || staff->classification == 5) return nullptr;
        slot = std::max<int32_t>(0, database.non_player_count) + (staff->id - humans_from);
    } else if (staff->non_player) {
        slot = staff->non_player->id;
    }
    if (slot < 0 || slot >= static_cast<int32_t>(records_.size())) return nullptr;
    MANAGER_RECORD& r = records_[static_cast<size_t>(slot)];
    if (r.staff_id != staff->id) {
        if (r.staff_id != -1) r.clear();
        if (!create) return nullptr;
        r.staff_id = staff->id;
    }
    if (staff->club_contracted) {
        const int32_t n = staff->club_contracted->nation ? staff->club_contracted->nation->id : -1;
        if (n != r.club_job_nation) r.season_points = 0;
        r.club_job_nation = n;
    }
    if (staff->nation_contracted) {
        const int32_t n = staff->nation_contracted->nation ? staff->nation_contracted->nation->id : -1;
        if (n != r.national_job_nation) r.international_points = 0;
        r.national_job_nation = n;
    }
    if (!(current_date < game_start_date)) {
        if (r.current_job.club_id == -1 && staff->club_contracted)
            r.current_job = {staff->club_contracted->id, to_date(staff->club_date_joined), open_job_end()};
        const bool has_job = r.current_job.club_id != -1;
        const int32_t spell = current_date.days_since(r.current_job.start);
        JOB_SPELL now = r.current_job;
        now.end = current_date;
        if (r.longest_job.club_id == -1 || (has_job && spell > spell_days(r.longest_job))) {
            if (r.longest_job.club_id == -1 ? has_job : true) r.longest_job = now;
        }
        if (r.shortest_job.club_id == -1) {
            if (has_job) r.shortest_job = now;
        } else if (has_job && r.shortest_job.club_id == r.current_job.club_id &&
                   r.shortest_job.start == r.current_job.start) {
            r.shortest_job.end = current_date;
        } else if (has_job && spell < spell_days(r.shortest_job)) {
            r.shortest_job = now;
        }
    }
    return &r;
}

void STAFF_RECORDS::clear_manager_record(const qx3_staff_non_player* np) {
    if (!np || np->id < 0 || np->id >= static_cast<int32_t>(records_.size())) return;
    records_[static_cast<size_t>(np->id)].clear();
}

void STAFF_RECORDS::clear_human_manager_record(const qx3_staff* m) {
    const int32_t humans_from = database.staff_count - 16;
    if (!m || m->id < humans_from || m->id >= database.staff_count) return;
    const size_t slot = static_cast<size_t>(std::max<int32_t>(0, database.non_player_count) + (m->id - humans_from));
    if (slot < records_.size()) records_[slot].clear();
}

void STAFF_RECORDS::rewind_staff_history(const qx3_staff* staff) {
    if (!staff) report_fatal(kSource, __LINE__);
    if (staff->id < 0 || staff->id >= static_cast<int32_t>(staff_chains_.size())) return;
    CHAIN& c = staff_chains_[static_cast<size_t>(staff->id)];
    FILE_LLIST::rewind(&c.first, &c.last);
}

// ---- Titles ----

void STAFF_RECORDS::raise_title_reputations(qx3_staff* manager, qx3_club* club, const qx3_club_comp* comp, int base,
                                            int home, int world, int16_t* values) {
    // L x factor / 6.1 in floating point, then clamped: the floor first
    // (L x factor may pass 10000 for a high level), the 1..10000 range last.
    const int L = comp ? comp->reputation : 0;
    auto rise = [&](int16_t& v, int factor) {
        const int64_t raised = static_cast<int64_t>(v) + static_cast<int64_t>(std::trunc(L * factor * (1.0 / 6.1)));
        int64_t r = std::min<int64_t>(raised, 10000);
        r = std::max<int64_t>(r, static_cast<int64_t>(L) * factor);
        v = clamp_reputation(r);
    };
    (void)club;
    if (values) {
        rise(values[0], base);
        rise(values[1], home);
        rise(values[2], world);
        return;
    }
    if (!manager || !manager->non_player) return;
    rise(manager->non_player->current_reputation, base);
    rise(manager->non_player->home_reputation, home);
    rise(manager->non_player->world_reputation, world);
}

void STAFF_RECORDS::title_node(qx3_club* club, uint8_t kind, int32_t comp_id, qx3_staff* who) {
    STAFF_HISTORY_NODE n;
    n.date = current_date;
    n.club_id = club ? club->id : -1;
    n.kind = kind;
    n.slot[0] = comp_id;
    write_staff_node(who, n);
}

namespace {
// The level of a league for a title: its own, or its top competition's
// for a sub-competition (the level of the record the table belongs to).
int comp_level(const qx3_club_comp* c) { return c ? c->reputation : 0; }

// A player of the squad earns his contract offer when the market runs,
// his contract began more than 300 days ago and his club shortlists him.
void maybe_offer_contract(qx3_staff* p, qx3_club* club) {
    STAFF_CONTRACT* c = find_club_contract(p);
    if (!transfer_manager || !c) return;
    if (current_date.days_since(c->start) <= 300) return;
    SHORTLIST_PLAN plan;
    if (!player_update_services.shortlist_find_shortlist_entry(club, p, &plan)) return;
    player_update_services.contract_prepare_contract_offer(p, club, 1);
}

void raise_contentment(qx3_staff* p, int by) {
    if (STAFF_CONTRACT* c = find_club_contract(p)) c->happiness = static_cast<int8_t>(std::min(100, c->happiness + by));
}

int squad_status_of(qx3_staff* p) {
    const STAFF_CONTRACT* c = find_club_contract(p);
    return c ? c->squad_status() : 0;
}

void club_node(STAFF_RECORDS* r, qx3_club* club, uint8_t kind, int32_t id) {
    CLUB_HISTORY_NODE n;
    n.date = current_date;
    n.kind = kind;
    n.id = id;
    r->write_club_node(club, n);
}

bool is_club_comp(const qx3_club_comp* comp) {
    COMP* c = comp ? get_comp(comp->id) : nullptr;
    return !c || c->team_kind == 1;
}
}  // namespace

void STAFF_RECORDS::add_league_champions(qx3_club* club, qx3_club_comp* league) {
    COMP* comp = league ? get_comp(league->id) : nullptr;
    if (!club || !league || !comp) {
        fail(__LINE__);
        return;
    }
    const int L = comp_level(league);
    raise_club_reputation(club, L, 750);
    if (club->division && club->stadium) {
        if (club->maximum_attendance < 150000 && club->maximum_attendance < club->attendance + 500)
            club->maximum_attendance += L * 20;
        if (club->stadium->capacity < 120000) club->stadium->capacity += L * 25 + 500;
    }
    qx3_staff* manager = club->manager;
    if (manager) {
        const bool foreign = staff_is_foreign_in_nation(manager, club->nation, 1);
        if (is_club_comp(league))
            raise_title_reputations(manager, club, league, 400, foreign ? 200 : 400, 200, nullptr);
        else
            raise_title_reputations(manager, club, league, 400, 400, 400, nullptr);
        title_node(club, HISTORY_LEAGUE_CHAMPIONS, league->id, manager);
        if (MANAGER_RECORD* r = get_manager_record(manager, 1)) {
            ++r->league_titles;
            const int64_t p = static_cast<int64_t>(L) * 5000;
            add_points(r->year_points, p);
            add_points(r->season_points, p);
            add_points(r->month_points, p);
        }
    }
    title_node(club, HISTORY_LEAGUE_CHAMPIONS, league->id, club->chairman);
    const int per_club = (comp->team_count - 1) * comp->round_count;
    for (qx3_staff* p : club->squad) {
        if (!p || p == manager || !p->player || p->club_contracted != club) continue;
        const double apps = get_player_stat(p->player, 2, 1, 0.0f);
        if (apps > std::trunc(0.33 * per_club)) {
            title_node(club, HISTORY_LEAGUE_CHAMPIONS, league->id, p);
            change_player_morale(p, 20, 1);
            raise_contentment(p, 100);
            maybe_offer_contract(p, club);
        } else {
            change_player_morale(p, 10, 1);
            raise_contentment(p, 50);
        }
    }
    club_node(this, club, HISTORY_LEAGUE_CHAMPIONS, league->id);
}

void STAFF_RECORDS::add_promotion(qx3_club* club, qx3_club_comp* league, int32_t weight) {
    if (!club || !league) {
        fail(__LINE__);
        return;
    }
    club->reputation = static_cast<int16_t>(std::min(10000, club->reputation + 500));
    const int L = comp_level(league);
    if (club->division && club->stadium && club->maximum_attendance < 150000 &&
        club->maximum_attendance < club->attendance + 500)
        club->maximum_attendance += L * 10;
    qx3_staff* manager = club->manager;
    if (manager) {
        const bool foreign = staff_is_foreign_in_nation(manager, club->nation, 1);
        raise_title_reputations(manager, club, league, 400, foreign ? 200 : 400, 200, nullptr);
        title_node(club, HISTORY_PROMOTION, league->id, manager);
        if (MANAGER_RECORD* r = get_manager_record(manager, 1)) {
            const int64_t p = static_cast<int64_t>(league->reputation) * weight * 2500 / 100;
            add_points(r->year_points, p);
            add_points(r->season_points, p);
            add_points(r->month_points, p);
        }
    }
    title_node(club, HISTORY_PROMOTION, league->id, club->chairman);
    for (qx3_staff* p : club->squad) {
        if (!p || p == manager) continue;
        change_player_morale(p, 15, 1);
        raise_contentment(p, 75);
        const int st = squad_status_of(p);
        if ((st >= 1 && st <= 3) || st == 5) maybe_offer_contract(p, club);
    }
    club_node(this, club, HISTORY_PROMOTION, league->id);
}

void STAFF_RECORDS::add_relegation(qx3_club* club, qx3_club_comp* league) {
    if (!club || !league) {
        fail(__LINE__);
        return;
    }
    club->reputation = static_cast<int16_t>(std::max(750, club->reputation - 500));
    const int L = comp_level(league);
    qx3_staff* manager = club->manager;
    if (manager) {
        if (qx3_staff_non_player* np = manager->non_player) {
            const bool foreign = staff_is_foreign_in_nation(manager, club->nation, 1);
            np->current_reputation = clamp_reputation(np->current_reputation - L * 16);
            np->home_reputation = clamp_reputation(np->home_reputation - L * (foreign ? 8 : 16));
            np->world_reputation = clamp_reputation(np->world_reputation - L * 8);
        }
        title_node(club, HISTORY_RELEGATION, league->id, manager);
    }
    title_node(club, HISTORY_RELEGATION, league->id, club->chairman);
    for (qx3_staff* p : club->squad) {
        if (!p || p == manager) continue;
        change_player_morale(p, -15, 1);
        const int st = squad_status_of(p);
        auto scale = [&](double f) {
            if (!p->player) return;
            p->player->home_reputation = static_cast<int16_t>(p->player->home_reputation * f);
            p->player->current_reputation = static_cast<int16_t>(p->player->current_reputation * f);
            p->player->world_reputation = static_cast<int16_t>(p->player->world_reputation * f);
        };
        if (st == 1 || st == 2) {
            scale(0.9);
            maybe_offer_contract(p, club);
        } else if (st >= 3 && st <= 5) {
            scale(0.95);
        }
    }
    club_node(this, club, HISTORY_RELEGATION, league->id);
}

void STAFF_RECORDS::cup_fate(qx3_club* club, const FIXTURE* fixture, const uint8_t* stats, int place) {
    if (!club || !fixture || !stats) {
        fail(__LINE__);
        return;
    }
    qx3_club_comp* comp = fixture->comp ? fixture->comp : comp_at(fixture->comp_id);
    const int L = comp_level(comp);
    static const int steps[3] = {750, 350, 200};
    static const int base[3] = {400, 300, 200};
    static const int home[3] = {400, 300, 200};
    static const int home_foreign[3] = {200, 150, 100};
    static const int world[3] = {200, 150, 100};
    raise_club_reputation(club, L, steps[place]);
    const int side = fixture->home_id == club->id ? 0 : 1;
    qx3_staff* manager = club->manager;
    // The reputations held for the club's side in the final's statistics.
    {
        const size_t at = MATCH_STATS_RECORD::side_at(side) + match_stats_layout::side::manager_reputations;
        int16_t values[3] = {le::get_i16(stats + at), le::get_i16(stats + at + 2), le::get_i16(stats + at + 4)};
        const bool national = !is_club_comp(comp);
        const bool foreign = manager && staff_is_foreign_in_nation(manager, club->nation, 1);
        const int h = national ? 400 : (foreign ? home_foreign[place] : home[place]);
        const int w = national ? 400 : world[place];
        raise_title_reputations(manager, club, comp, base[place], h, w, values);
        uint8_t* out = const_cast<uint8_t*>(stats) + at;
        for (int i = 0; i < 3; ++i) le::put_i16(out + 2 * i, values[i]);
    }
    const uint8_t kind = static_cast<uint8_t>(HISTORY_CUP_WINNERS + place);
    const int32_t cid = comp ? comp->id : fixture->comp_id;
    title_node(club, kind, cid, manager);
    title_node(club, kind, cid, club->chairman);
    for (int i = 0; i < MATCH_STATS_SIDE_PLAYERS; ++i) {
        const int32_t id = le::get_i32(stats + MATCH_STATS_RECORD::player_at(side, i));
        qx3_staff* p = staff_at(id);
        if (p && p != manager) title_node(club, kind, cid, p);
    }
    club_node(this, club, kind, cid);
    const bool national = comp && !is_club_comp(comp);
    if (place == 0) {
        if (manager)
            if (MANAGER_RECORD* r = get_manager_record(manager, 1)) {
                ++r->cups_won;
                const int64_t p = static_cast<int64_t>(0.5 * std::pow(static_cast<double>(L), 4));
                add_points(r->year_points, p);
                add_points(r->month_points, p);
                add_points(national ? r->international_points : r->season_points, p);
            }
        if (L * 400 >= club->reputation)
            for (qx3_staff* p : club->squad) {
                if (!p || p == manager) continue;
                change_player_morale(p, 15, 1);
                raise_contentment(p, 100);
                const int st = squad_status_of(p);
                if ((st >= 1 && st <= 3) || st == 5) maybe_offer_contract(p, club);
            }
        if (is_international_finals_comp(comp)) { if (national_teams) national_teams->end_competition(comp); };
    } else if (place == 2 && is_international_finals_comp(comp)) {
        if (national_teams) national_teams->end_side_competition(fixture->home, comp);
        if (national_teams) national_teams->end_side_competition(fixture->away, comp);
    }
}

void STAFF_RECORDS::add_cup_winners(qx3_club* c, const FIXTURE* f, const uint8_t* s) { cup_fate(c, f, s, 0); }
void STAFF_RECORDS::add_cup_runners_up(qx3_club* c, const FIXTURE* f, const uint8_t* s) { cup_fate(c, f, s, 1); }
void STAFF_RECORDS::add_cup_third_place(qx3_club* c, const FIXTURE* f, const uint8_t* s) { cup_fate(c, f, s, 2); }

void STAFF_RECORDS::add_qualified_for_round(qx3_club* club, qx3_club_comp* comp, int16_t stage, int16_t round,
                                            int8_t weight) {
    if (!club) {
        fail(__LINE__);
        return;
    }
    qx3_staff* manager = club->manager;
    if (!manager) return;
    STAFF_HISTORY_NODE n;
    n.date = current_date;
    n.club_id = club->id;
    n.kind = HISTORY_QUALIFIED;
    n.slot[0] = comp ? comp->id : -1;
    n.slot[1] = stage;
    n.slot[2] = get_round_code_base(round);
    write_staff_node(manager, n);
    const int L = comp_level(comp);
    const int64_t p = static_cast<int64_t>(std::trunc(static_cast<double>(L) * L * weight));
    if (MANAGER_RECORD* r = get_manager_record(manager, 1)) {
        add_points(r->year_points, p);
        add_points(r->month_points, p);
        add_points(comp && !is_club_comp(comp) ? r->international_points : r->season_points, p);
    }
}

void STAFF_RECORDS::add_knocked_out_in_round(qx3_club* club, qx3_club_comp* comp, int16_t stage, int16_t round) {
    if (!club) {
        fail(__LINE__);
        return;
    }
    if (club->manager) {
        STAFF_HISTORY_NODE n;
        n.date = current_date;
        n.club_id = club->id;
        n.kind = HISTORY_KNOCKED_OUT;
        n.slot[0] = comp ? comp->id : -1;
        n.slot[1] = stage;
        n.slot[2] = get_round_code_base(round);
        write_staff_node(club->manager, n);
    }
    if (is_international_finals_comp(comp) && national_teams) national_teams->end_side_competition(club, comp);
}

void STAFF_RECORDS::add_failed_to_qualify(qx3_club* club, qx3_club_comp* comp, int16_t stage) {
    if (!club) {
        fail(__LINE__);
        return;
    }
    if (club->manager) {
        STAFF_HISTORY_NODE n;
        n.date = current_date;
        n.club_id = club->id;
        n.kind = HISTORY_FAILED_TO_QUALIFY;
        n.slot[0] = comp ? comp->id : -1;
        n.slot[1] = stage;
        write_staff_node(club->manager, n);
    }
    if (is_international_finals_comp(comp) && national_teams) national_teams->end_side_competition(club, comp);
}

void STAFF_RECORDS::add_final_positions(COMP* comp) {
    if (!comp || comp->kind != COMP_KIND_LEAGUE) {
        fail(__LINE__);
        return;
    }
    LEAGUE* league = static_cast<LEAGUE*>(comp);
    for (size_t i = 0; i < league->rows.size(); ++i) {
        qx3_club* club = league->rows[i].club;
        if (!club || !club->manager) continue;
        STAFF_HISTORY_NODE n;
        n.date = current_date;
        n.club_id = club->id;
        n.kind = HISTORY_FINAL_POSITION;
        n.slot[0] = comp->record ? comp->record->id : -1;
        n.slot[1] = comp->stage_code;
        n.slot[2] = static_cast<int32_t>(i + 1);
        write_staff_node(club->manager, n);
    }
}

void STAFF_RECORDS::add_first_cap(qx3_staff* player, qx3_club* side) {
    if (!player || !side) {
        fail(__LINE__);
        return;
    }
    STAFF_HISTORY_NODE n;
    n.date = current_date;
    n.club_id = player->club_contracted ? player->club_contracted->id : -1;
    n.kind = HISTORY_FIRST_CAP;
    n.slot[0] = side->id;
    n.slot[1] = get_staff_age(player, current_date);
    write_staff_node(player, n);
}

// ---- Awards ----

namespace {
STAFF_HISTORY_NODE award_node(qx3_club* club, uint8_t kind) {
    STAFF_HISTORY_NODE n;
    n.date = current_date;
    n.club_id = club ? club->id : -1;
    n.kind = kind;
    return n;
}
}  // namespace

void STAFF_RECORDS::add_team_award(qx3_staff* staff, qx3_club* club, int32_t award, uint16_t year, uint8_t span) {
    if (!staff) {
        fail(__LINE__);
        return;
    }
    STAFF_HISTORY_NODE n = award_node(club, HISTORY_TEAM_OF_YEAR);
    n.slot[0] = award;
    n.slot[1] = year;
    n.slot[2] = span;
    write_staff_node(staff, n);
}

namespace {
void after_award(STAFF_RECORDS* r, qx3_staff* staff) {
    if (!is_manager(staff)) {
        STAFF_CONTRACT* c = find_club_contract(staff);
        if (staff->player && c && c->type() != 5 && club_at(c->club_id) && staff->club_contracted)
            maybe_offer_contract(staff, staff->club_contracted);
        return;
    }
    if (MANAGER_RECORD* m = r->get_manager_record(staff, 0)) ++m->awards;
}
}  // namespace

void STAFF_RECORDS::add_month_award(qx3_staff* staff, qx3_club* club, int32_t award, uint8_t month, uint16_t year) {
    if (!staff) {
        fail(__LINE__);
        return;
    }
    STAFF_HISTORY_NODE n = award_node(club, HISTORY_MONTH_AWARD);
    n.slot[0] = award;
    n.slot[1] = month;
    n.slot[2] = year;
    write_staff_node(staff, n);
    after_award(this, staff);
}

void STAFF_RECORDS::add_award(qx3_staff* staff, qx3_club* club, int32_t award, uint16_t year, uint8_t span,
                              uint8_t place) {
    if (!staff) {
        fail(__LINE__);
        return;
    }
    STAFF_HISTORY_NODE n = award_node(club, HISTORY_AWARD_PLACING);
    n.slot[0] = award;
    n.slot[1] = year;
    n.slot[2] = span;
    n.slot[3] = place;
    write_staff_node(staff, n);
    after_award(this, staff);
}

void STAFF_RECORDS::add_supporters_award(qx3_staff* staff, qx3_club* club, uint16_t year, int32_t two_year) {
    if (!staff || !club) {
        fail(__LINE__);
        return;
    }
    STAFF_HISTORY_NODE n = award_node(club, HISTORY_SUPPORTERS_AWARD);
    n.slot[0] = year;
    n.slot[1] = two_year;
    write_staff_node(staff, n);
    const int a = get_random(21 - staff->loyalty);
    if (a < get_random(10)) {
        staff_add_favourite_club(staff, club, get_random(2));
        club_add_favourite_staff(club, staff, get_random(2));
    }
}

// ---- Deals and jobs ----

namespace {
STAFF_HISTORY_NODE person_node(uint8_t kind, const qx3_club* club, const qx3_staff* person) {
    STAFF_HISTORY_NODE n;
    n.date = current_date;
    n.club_id = club ? club->id : -1;
    n.kind = kind;
    n.slot[0] = person ? person->id : -1;
    n.slot[1] = person ? name_id(person->first_name) : -1;
    n.slot[2] = person ? name_id(person->second_name) : -1;
    n.slot[3] = person ? name_id(person->common_name) : -1;
    return n;
}
DEAL_RECORD deal_of(const qx3_staff* p, int32_t fee, uint8_t exchange, const qx3_club* seller, const qx3_club* buyer) {
    DEAL_RECORD d;
    d.player = p->id;
    d.first_name = name_id(p->first_name);
    d.second_name = name_id(p->second_name);
    d.common_name = name_id(p->common_name);
    d.date = current_date;
    d.fee = fee;
    d.part_exchange = exchange;
    d.seller = seller ? seller->id : -1;
    d.buyer = buyer ? buyer->id : -1;
    return d;
}
}  // namespace

void STAFF_RECORDS::add_transfer(const COMPLETED_TRANSFER& o) {
    if (!o.player || !o.buyer) {
        fail(__LINE__);
        return;
    }
    const int32_t F = o.total_value;
    const uint8_t exchange = o.exchange.empty() ? 0 : 1;
    int64_t exchange_value = 0;
    for (const TRANSFER_PARTY& x : o.exchange) exchange_value += x.value;
    const int16_t exchanged = static_cast<int16_t>(o.exchange.size());
    if (qx3_staff* m = o.buyer->manager) {
        MANAGER_RECORD* r = get_manager_record(m, 1);
        if (r && is_player_job(o.job)) {
            if (F > r->record_purchase.fee) r->record_purchase = deal_of(o.player, F, exchange, o.seller, o.buyer);
            ++r->players_bought;
            r->money_spent += F;
            if (exchange) {
                r->players_sold = static_cast<int16_t>(r->players_sold + exchanged);
                r->money_received += exchange_value;
            }
        }
        STAFF_HISTORY_NODE n = person_node(HISTORY_BOUGHT, o.buyer, o.player);
        n.slot[4] = F;
        n.slot[5] = exchange;
        n.slot[6] = o.seller ? o.seller->id : -1;
        n.slot[7] = o.job;
        write_staff_node(m, n);
        for (const TRANSFER_PARTY& x : o.exchange) {
            STAFF_HISTORY_NODE s = person_node(HISTORY_SOLD, o.buyer, x.staff);
            s.slot[4] = 0;
            s.slot[5] = 1;
            s.slot[6] = o.seller ? o.seller->id : -1;
            s.slot[7] = o.job;
            write_staff_node(m, s);
        }
    }
    if (o.seller)
        if (qx3_staff* m = o.seller->manager) {
            MANAGER_RECORD* r = get_manager_record(m, 1);
            if (r && is_player_job(o.player->club_job)) {
                if (F > r->record_sale.fee) r->record_sale = deal_of(o.player, F, exchange, o.seller, o.buyer);
                ++r->players_sold;
                r->money_received += F;
                if (exchange) {
                    r->players_bought = static_cast<int16_t>(r->players_bought + exchanged);
                    r->money_spent += exchange_value;
                }
            }
            STAFF_HISTORY_NODE n = person_node(HISTORY_SOLD, o.seller, o.player);
            n.slot[4] = F;
            n.slot[5] = exchange;
            n.slot[6] = o.buyer->id;
            n.slot[7] = o.job;
            write_staff_node(m, n);
            for (const TRANSFER_PARTY& x : o.exchange) {
                STAFF_HISTORY_NODE b = person_node(HISTORY_BOUGHT, o.seller, x.staff);
                b.slot[4] = 0;
                b.slot[5] = 1;
                b.slot[6] = o.buyer->id;
                b.slot[7] = 11;
                write_staff_node(m, b);
            }
        }
    STAFF_HISTORY_NODE j;
    j.date = current_date;
    j.club_id = o.seller ? o.seller->id : -1;
    j.kind = HISTORY_JOINED;
    j.slot[0] = o.buyer->id;
    j.slot[1] = F;
    j.slot[2] = exchange;
    j.slot[3] = o.job;
    write_staff_node(o.player, j);
    for (const TRANSFER_PARTY& x : o.exchange) {
        if (!x.staff) continue;
        STAFF_HISTORY_NODE e;
        e.date = current_date;
        e.club_id = o.buyer->id;
        e.kind = HISTORY_JOINED;
        e.slot[0] = o.seller ? o.seller->id : -1;
        e.slot[1] = 0;
        e.slot[2] = 1;
        e.slot[3] = x.job;
        write_staff_node(x.staff, e);
    }
}

void STAFF_RECORDS::add_release(qx3_staff* staff) {
    if (!staff) {
        fail(__LINE__);
        return;
    }
    qx3_club* club = staff->club_contracted;
    if (find_club_contract(staff) && club && club->manager)
        write_staff_node(club->manager, person_node(HISTORY_RELEASED_PLAYER, club, staff));
    STAFF_HISTORY_NODE n;
    n.date = current_date;
    n.club_id = club ? club->id : -1;
    n.kind = HISTORY_RELEASED;
    write_staff_node(staff, n);
}

void STAFF_RECORDS::add_loan(qx3_staff* player, qx3_club* lender, qx3_club* borrower) {
    if (!player || !lender || !borrower) {
        fail(__LINE__);
        return;
    }
    if (borrower->manager) {
        STAFF_HISTORY_NODE n = person_node(HISTORY_LOANED_PLAYER, borrower, player);
        n.slot[4] = lender->id;
        write_staff_node(borrower->manager, n);
    }
    STAFF_HISTORY_NODE n;
    n.date = current_date;
    n.club_id = borrower->id;
    n.kind = HISTORY_WENT_ON_LOAN;
    n.slot[0] = lender->id;
    write_staff_node(player, n);
}

void STAFF_RECORDS::add_job_change(qx3_staff* staff, qx3_club* club, int32_t event) {
    if (!staff || !club) {
        fail(__LINE__);
        return;
    }
    if (is_national_team(club)) {
        if (event == 1)
            if (MANAGER_RECORD* r = get_manager_record(staff, 1)) ++r->national_jobs;
    } else if (MANAGER_RECORD* r = get_manager_record(staff, 1)) {
        const bool has_job = r->current_job.club_id != -1;
        if (!(current_date < game_start_date) && has_job) {
            const int32_t spell = current_date.days_since(r->current_job.start);
            JOB_SPELL now = r->current_job;
            now.end = current_date;
            const bool same = r->shortest_job.club_id == r->current_job.club_id &&
                              r->shortest_job.start == r->current_job.start;
            if (r->shortest_job.club_id == -1)
                r->shortest_job = now;
            else if (same)
                r->shortest_job.end = current_date;
            else if (spell < spell_days(r->shortest_job))
                r->shortest_job = now;
            if (r->longest_job.club_id == -1 || spell > spell_days(r->longest_job)) r->longest_job = now;
        }
        r->current_job = JOB_SPELL{};
        if (event == 1) {
            r->current_job = {club->id, current_date, open_job_end()};
            ++r->club_jobs;
        }
    }
    STAFF_HISTORY_NODE own;
    own.date = current_date;
    own.club_id = club->id;
    own.kind = HISTORY_JOB_CHANGE;
    own.slot[0] = static_cast<int8_t>(event);
    write_staff_node(staff, own);
    if (club->chairman) {
        STAFF_HISTORY_NODE c;
        c.date = current_date;
        c.club_id = club->id;
        c.kind = HISTORY_CHAIRMAN_JOB_CHANGE;
        c.slot[0] = static_cast<int8_t>(event);
        c.slot[1] = staff->id;
        c.slot[2] = name_id(staff->first_name);
        c.slot[3] = name_id(staff->second_name);
        c.slot[4] = name_id(staff->common_name);
        write_staff_node(club->chairman, c);
    }
    CLUB_HISTORY_NODE n;
    n.date = current_date;
    n.kind = HISTORY_JOB_CHANGE;
    n.id = staff->id;
    n.first_name = name_id(staff->first_name);
    n.second_name = name_id(staff->second_name);
    n.common_name = name_id(staff->common_name);
    n.event = static_cast<int8_t>(event);
    write_club_node(club, n);
}

// ---- Matches ----

void STAFF_RECORDS::process_match(const FIXTURE* f, const uint8_t* stats) {
    if (!f || !stats || f->type == 1) return;
    qx3_club* sides[2] = {f->home ? f->home : club_at(f->home_id), f->away ? f->away : club_at(f->away_id)};
    if (!sides[0] || !sides[1]) return;
    int goals[2] = {f->home_goals, f->away_goals};
    if (f->home_goals_aet != 255 && f->away_goals_aet != 255) {
        goals[0] = f->home_goals_aet;
        goals[1] = f->away_goals_aet;
    }
    if (goals[0] == 255 || goals[1] == 255) return;
    qx3_club_comp* record = f->comp ? f->comp : comp_at(f->comp_id);
    COMP* comp = record ? get_comp(record->id) : nullptr;
    const int L = comp_level(record);
    for (int s = 0; s < 2; ++s) {
        qx3_staff* manager = sides[s]->manager;
        if (!manager) continue;
        MANAGER_RECORD* r = get_manager_record(manager, 1);
        if (!r) continue;
        ++r->matches;
        r->goals_for += goals[s];
        r->goals_against += goals[1 - s];
        int R = 0;
        if (goals[s] > goals[1 - s]) {
            ++r->wins;
            R = 900;
        } else if (goals[s] < goals[1 - s]) {
            ++r->defeats;
        } else {
            ++r->draws;
            R = 300;
        }
        const uint8_t* side = stats + MATCH_STATS_RECORD::side_at(s);
        const int on_target = side[match_stats_layout::side::shots_on_target];
        const int shots = side[match_stats_layout::side::shots];
        const int corners = side[match_stats_layout::side::corners];
        const int64_t S = static_cast<int64_t>(goals[s] + on_target) * 50 + static_cast<int64_t>(shots - on_target) * 10 +
                          corners * 5;
        int32_t value = 0;
        FIXTURE copy = *f;
        const int64_t I = comp ? comp->get_match_importance(copy, s, &value) : 20;
        const int64_t opponent = sides[1 - s]->reputation;
        const int64_t points = I * (opponent / 500) * L * (R + S) * 50 / 100000;
        add_points(r->year_points, points);
        add_points(r->month_points, points);
        if (record && (record == sides[s]->division || record == sides[s]->reserve_division))
            add_points(r->month_league_points, points);
        add_points(is_national_team(sides[s]) ? r->international_points : r->season_points, points);
    }
}

// ---- Month, year and season ----

void STAFF_RECORDS::update_month(const DATE& date) {
    DATE d = date;
    const int16_t month = static_cast<int16_t>(d.get_month());
    if (month != month_ || static_cast<int16_t>(date.year) != year_) {
        for (MANAGER_RECORD& r : records_) r.month_points = r.month_league_points = 0;
        month_ = month;
        year_ = static_cast<int16_t>(date.year);
    }
    if (date.day == 0) {
        for (MANAGER_RECORD& r : records_) {
            if (r.staff_id != -1 && hall_of_fame && r.year_points > 0)
                if (const qx3_staff* s = staff_at(r.staff_id))
                    hall_of_fame->add_year_entry(s, static_cast<uint32_t>(r.year_points));
            r.year_points = 0;
        }
    }
}

void STAFF_RECORDS::close_season(const KEY_NATION& entry) {
    const int32_t nation = entry.nation ? entry.nation->id : -1;
    const bool europe = &entry == &key_nation_table[3];
    if (!entry.nation && !europe) return;
    const bool in_play = entry.nation && is_nation_in_play(entry.nation);
    for (MANAGER_RECORD& r : records_) {
        const qx3_staff* s = staff_at(r.staff_id);
        if (r.club_job_nation == nation) {
            if (r.national_job_nation == nation) {
                add_points(r.season_points, r.international_points);
                r.national_job_nation = -1;
                r.international_points = 0;
            }
            if (in_play && s && hall_of_fame && r.season_points > 0)
                hall_of_fame->add_league_entry(s, nation, static_cast<uint32_t>(r.season_points));
            r.season_points = 0;
            r.club_job_nation = -1;
        } else if (r.national_job_nation == nation) {
            if (in_play && s && hall_of_fame && r.international_points > 0)
                hall_of_fame->add_league_entry(s, nation, static_cast<uint32_t>(r.international_points));
            r.international_points = 0;
            r.national_job_nation = -1;
        }
    }
}

qx3_staff* STAFF_RECORDS::find_top_league_manager(int32_t comp_id) {
    COMP* comp = get_comp(comp_id);
    if (!comp || comp->kind != COMP_KIND_LEAGUE) {
        fail(__LINE__);
        return nullptr;
    }
    LEAGUE* league = static_cast<LEAGUE*>(comp);
    const DATE limit = current_date.subtract_weeks(2);
    qx3_staff* best = nullptr;
    int32_t most = 0;
    for (const LEAGUE_ROW& row : league->rows) {
        qx3_staff* m = row.club ? row.club->manager : nullptr;
        if (!m || limit < to_date(m->club_date_joined)) continue;
        MANAGER_RECORD* r = get_manager_record(m, 1);
        if (r && r->month_league_points > most) {
            most = r->month_league_points;
            best = m;
        }
    }
    return best;
}

int STAFF_RECORDS::pick_top_managers(qx3_club** clubs, int count) {
    if (!clubs || count <= 0) return 0;
    auto points = [&](qx3_club* c, int32_t* out) {
        qx3_staff* m = c ? c->manager : nullptr;
        MANAGER_RECORD* r = m ? get_manager_record(m, 0) : nullptr;
        if (r) *out = r->season_points;
        return r != nullptr;
    };
    std::stable_sort(clubs, clubs + count, [&](qx3_club* a, qx3_club* b) {
        int32_t pa = 0, pb = 0;
        const bool ra = points(a, &pa), rb = points(b, &pb);
        if (ra != rb) return ra;
        return pa > pb;
    });
    const DATE limit = current_date.subtract_weeks(28);
    int kept = 0;
    for (int i = 0; i < count && kept < 3; ++i) {
        qx3_staff* m = clubs[i] ? clubs[i]->manager : nullptr;
        MANAGER_RECORD* r = m ? get_manager_record(m, 0) : nullptr;
        if (!r || !(to_date(m->club_date_joined) < limit) || r->matches <= 0) continue;
        std::rotate(clubs + kept, clubs + i, clubs + i + 1);
        ++kept;
    }
    return kept;
}

// ---- Reading the chains ----

namespace {
bool kind_selected(uint8_t kind, int flags) {
    if (flags == 0) return true;
    if (kind >= 200) return false;
    const int group = kind < 50 ? 1 : kind < 100 ? 2 : kind < 150 ? 4 : 8;
    return (flags & group) != 0;
}

LLIST* read_chain(FILE_LLIST* file, const CHAIN& c, size_t kind_at, int flags) {
    if (!file || c.last == -1) return nullptr;
    LLIST* list = file->get_nodes(c.first, c.last);
    if (!list || flags == 0) return list;
    list->rewind();
    for (LLIST_NODE* n = list->head; n;) {
        LLIST_NODE* next = n->next;
        const uint8_t kind = static_cast<const uint8_t*>(n->data)[kind_at];
        if (!kind_selected(kind, flags)) list->remove_node(n);
        n = next;
    }
    list->rewind();
    return list;
}
}  // namespace

LLIST* STAFF_RECORDS::get_staff_history(const qx3_staff* staff, int flags) {
    if (!staff) {
        fail(2616);
        return nullptr;
    }
    return read_chain(staff_file_.get(), staff_chain(staff->id), 12, flags);
}

LLIST* STAFF_RECORDS::get_club_history(const qx3_club* club, int flags) {
    if (!club) {
        fail(2715);
        return nullptr;
    }
    return read_chain(club_file_.get(), club_chain(club->id), 8, flags);
}

// ---- Texts ----

namespace {

void link(COMP_TEXT* t, const char* name, int32_t kind, const void* object) {
    if (name && *name) t->add_link(name, kind, object_of(object));
}

void person_name(int32_t first, int32_t second, int32_t common, int32_t staff, char* out, int length) {
    out[0] = 0;
    get_staff_name_from_ids(first, second, common, out, static_cast<int16_t>(length), 1, staff);
}

// A staff link only while the record still carries the node's names.
void link_person(COMP_TEXT* t, const char* name, int32_t staff, int32_t first, int32_t second, int32_t common) {
    const qx3_staff* s = staff_at(staff);
    if (s && staff_matches_name(s, first, second, common, nullptr)) link(t, name, LINK_STAFF, s);
}

void money_text(int64_t amount, char* out, int length) {
    out[0] = 0;
    CASH::write_text(amount, out, length, 6);
}

const char* round_text(int32_t comp_id, int32_t stage, int32_t round, char* out, int length, uint8_t* gender) {
    out[0] = 0;
    const qx3_club_comp* c = comp_at(comp_id);
    build_comp_stage_round_text(c, static_cast<int16_t>(stage), static_cast<int16_t>(round), 0, out, length);
    *gender = static_cast<uint8_t>(get_comp_name_gender(c, static_cast<int16_t>(stage), static_cast<int16_t>(round), 0));
    return out;
}

void append(COMP_TEXT* t, const char* line) { t->append_text(line); }

}  // namespace

void STAFF_RECORDS::build_staff_history_text(const STAFF_HISTORY_NODE& n, COMP_TEXT* t) {
    if (!t) return;
    char line[1200];
    char name[501];
    char money[60];
    line[0] = 0;
    const qx3_club_comp* comp = comp_at(n.slot[0]);
    const char* cname = comp ? comp->name : "";
    const int cg = comp ? comp->name_gender : 0;
    switch (n.kind) {
    case HISTORY_CUP_WINNERS:
    case HISTORY_CUP_RUNNERS_UP:
    case HISTORY_CUP_THIRD:
    case HISTORY_LEAGUE_CHAMPIONS:
    case HISTORY_PROMOTION:
    case HISTORY_RELEGATION: {
        static const char* const texts[10] = {
            "  {}<%s - Cup name(e.g.FA Cup)>{} winners", "  {}<%s - Cup name(e.g.FA Cup)>{} runners up",
            "  {}<%s - Cup name(e.g.FA Cup)>{} third placed", nullptr, nullptr,
            "  {}<%s - League name(e.g.FA Premiership)>{} champions", nullptr, nullptr,
            "  Promotion from {}<%s - League Name(e.g.Scottish Premiership)>{}",
            "  Relegation from {}<%s - League Name(e.g.Scottish Premiership)>{}"};
        lang_sprintf(line, sizeof line, texts[n.kind], cg, cg, cname);
        append(t, line);
        link(t, cname, LINK_COMPETITION, comp);
        break;
    }
    case HISTORY_QUALIFIED:
    case HISTORY_KNOCKED_OUT:
    case HISTORY_FAILED_TO_QUALIFY: {
        char round[300];
        uint8_t g = 0;
        round_text(n.slot[0], n.slot[1], n.kind == HISTORY_FAILED_TO_QUALIFY ? 0 : n.slot[2], round, sizeof round, &g);
        const char* text = n.kind == HISTORY_QUALIFIED
                               ? "  Qualified for {}<%s - Competition Round Name(e.g.FA Cup 2nd Round)>{}"
                           : n.kind == HISTORY_KNOCKED_OUT
                               ? "  Knocked out in {}<%s - Competition Round Name(e.g.FA Cup 2nd Round)>{}"
                               : "  Failed to qualify from {}<%s - Competition Round Name(e.g.Second Round)>{}";
        lang_sprintf(line, sizeof line, text, g, g, round);
        append(t, line);
        if (comp) link(t, round, LINK_COMPETITION, comp);
        break;
    }
    case HISTORY_FIRST_CAP: {
        const qx3_club* side = club_at(n.slot[0]);
        const char* sname = side ? side->short_name : "";
        const int g = side ? side->short_name_gender : 0;
        lang_sprintf(line, sizeof line,
                     "  First international cap against {}<%s - Nation Name(e.g.Brazil)>{} aged <%d - Age(e.g.21)>",
                     g, g, sname, n.slot[1]);
        append(t, line);
        if (side) link(t, sname, LINK_CLUB, side);
        break;
    }
    case HISTORY_FINAL_POSITION: {
        char league[300];
        uint8_t g = 0;
        round_text(n.slot[0], n.slot[1], 0, league, sizeof league, &g);
        char position[40];
        std::snprintf(position, sizeof position, "%s",
                      get_ordinal_text(static_cast<uint32_t>(std::max(1, n.slot[2])), ordinal_other));
        lang_sprintf(line, sizeof line,
                     "  Finished <%s - Position(e.g.1st)> in {}<%s - League Name(e.g.Scottish Premiership)>{}", g, g,
                     position, league);
        append(t, line);
        if (comp) link(t, league, LINK_COMPETITION, comp);
        break;
    }
    case HISTORY_TEAM_OF_YEAR:
    case HISTORY_MONTH_AWARD:
    case HISTORY_AWARD_PLACING: {
        const qx3_staff_comp* award = award_at(n.slot[0]);
        const char* aname = award ? award->name : "";
        const int g = award ? award->name_gender : 0;
        char year[20];
        if (n.kind == HISTORY_MONTH_AWARD) {
            lang_sprintf(line, sizeof line,
                         "  {}<%s - Award name(e.g.Scottish Player of the Month)>{} for <%s - Month name(e.g.February)>",
                         g, g, aname, get_month_name(std::clamp(n.slot[1] & 0xFF, 0, 11)));
        } else {
            const int y = n.slot[1] & 0xFFFF, span = n.slot[2] & 0xFF;
            if (span == 0)
                std::snprintf(year, sizeof year, "%d", y);
            else if (n.kind == HISTORY_TEAM_OF_YEAR)
                std::snprintf(year, sizeof year, "%d/%02d", y, (y + span) % 100);
            else
                std::snprintf(year, sizeof year, "%d/%02d", y - span, y % 100);
            if (n.kind == HISTORY_TEAM_OF_YEAR) {
                lang_sprintf(line, sizeof line,
                             "  Named in <%s - Year string(e.g.1998, 1997/98)> {}<%s - Award name(e.g.Scottish Team of "
                             "the Year)>{}",
                             g, g, year, aname);
            } else {
                const int place = n.slot[3] & 0xFF;
                const char* text =
                    place == 1 ? "  <%s - Year string(e.g.1998, 1997/98)> {}<%s - Award name(e.g.Scottish Player of the "
                                 "Year)>{}"
                    : place == 2 ? "  <%s - Year string(e.g.1998, 1997/98)> {}<%s - Award name(e.g.Scottish Player of "
                                   "the Year)>{} runner up"
                                 : "  <%s - Year string(e.g.1998, 1997/98)> {}<%s - Award name(e.g.Scottish Player of "
                                   "the Year)>{} third placed";
                lang_sprintf(line, sizeof line, text, g, g, year, aname);
            }
        }
        append(t, line);
        if (award) link(t, aname, LINK_AWARD, award);
        break;
    }
    case HISTORY_SUPPORTERS_AWARD: {
        char year[20];
        const int y = n.slot[0] & 0xFFFF;
        if (n.slot[1])
            std::snprintf(year, sizeof year, "%d/%02d", y, (y + 1) % 100);
        else
            std::snprintf(year, sizeof year, "%d", y);
        char award[200];
        lang_sprintf(award, sizeof award, "Supporters Player of the Year");
        lang_sprintf(line, sizeof line,
                     "  <%s - Year string(e.g.1998, 1997/98)> <%s - Supporters Player of the Year award name)>", year,
                     award);
        append(t, line);
        if (const qx3_club* c = club_at(n.club_id)) link(t, award, LINK_SUPPORTERS_AWARD, c);
        break;
    }
    case HISTORY_BOUGHT:
    case HISTORY_SOLD: {
        person_name(n.slot[1], n.slot[2], n.slot[3], n.slot[0], name, sizeof name);
        const qx3_club* other = club_at(n.slot[6]);
        const char* oname = other ? other->short_name : "";
        const int og = other ? other->short_name_gender : 0;
        const int32_t fee = n.slot[4];
        const bool px = (n.slot[5] & 0xFF) != 0;
        const int job = static_cast<int8_t>(n.slot[7] & 0xFF);
        money_text(fee, money, sizeof money);
        if (n.kind == HISTORY_BOUGHT) {
            if (fee > 0 && job == 11) {
                lang_sprintf(line, sizeof line,
                             px ? "  Bought <%s - Player Name(e.g.Trevor Trenholm)> from {}<%s - Club "
                                  "Name(e.g.Newcastle)>{} for <%s - Money Value(e.g.\xA3" "1,000,000)> (part exchange)"
                                : "  Bought <%s - Player Name(e.g.Trevor Trenholm)> from {}<%s - Club "
                                  "Name(e.g.Newcastle)>{} for <%s - Money Value(e.g.\xA3" "1,000,000)>",
                             og, og, name, oname, money);
            } else if (px) {
                lang_sprintf(line, sizeof line,
                             "  Bought <%s - Player Name(e.g.Trevor Trenholm)> from {}<%s - Club "
                             "Name(e.g.Newcastle)>{} (part exchange)",
                             og, og, name, oname);
            } else if (job != 11) {
                int jg = 0;
                const char* title = get_job_name(job, 0, 0, &jg);
                lang_sprintf(line, sizeof line,
                             "  Hired <%s - Player Name(e.g.Trevor Trenholm)> as {}<%s - job title(e.g.physio)>{}", jg,
                             jg, name, title ? title : "");
            } else if (!other) {
                lang_sprintf(line, sizeof line,
                             "  Signed <%s - Player Name(e.g.Trevor Trenholm)> in free transfer", name);
            } else {
                lang_sprintf(line, sizeof line,
                             "  Signed <%s - Player Name(e.g.Trevor Trenholm)> from {}<%s - Club "
                             "Name(e.g.Newcastle)>{} in free transfer",
                             og, og, name, oname);
            }
        } else {
            if (job != 11) {
                int jg = 0;
                const char* title = get_job_name(job, 0, 0, &jg);
                lang_sprintf(line, sizeof line,
                             "  Lost <%s - Player Name(e.g.Trevor Trenholm)> to {}<%s - Club Name(e.g.Newcastle)>{} as "
                             "{}<%s - job title(e.g.physio)>{}",
                             og, og, jg, jg, name, oname, title ? title : "");
            } else if (fee >= 1) {
                lang_sprintf(line, sizeof line,
                             px ? "  Sold <%s - Player Name(e.g.Trevor Trenholm)> to {}<%s - Club Name(e.g.Newcastle)>{} "
                                  "for <%s - Money Value(e.g.\xA3" "1,000,000)> (part exchange)"
                                : "  Sold <%s - Player Name(e.g.Trevor Trenholm)> to {}<%s - Club Name(e.g.Newcastle)>{} "
                                  "for <%s - Money Value(e.g.\xA3" "1,000,000)>",
                             og, og, name, oname, money);
            } else if (px) {
                lang_sprintf(line, sizeof line,
                             "  Sold <%s - Player Name(e.g.Trevor Trenholm)> to {}<%s - Club Name(e.g.Newcastle)>{} "
                             "(part exchange)",
                             og, og, name, oname);
            } else if (!other) {
                lang_sprintf(line, sizeof line,
                             "  Released <%s - Player Name(e.g.Trevor Trenholm)> on free transfer", name);
            } else {
                lang_sprintf(line, sizeof line,
                             "  Released <%s - Player Name(e.g.Trevor Trenholm)> to {}<%s - Club "
                             "Name(e.g.Newcastle)>{} in free transfer",
                             og, og, name, oname);
            }
        }
        append(t, line);
        link_person(t, name, n.slot[0], n.slot[1], n.slot[2], n.slot[3]);
        if (other) link(t, oname, LINK_CLUB, other);
        break;
    }
    case HISTORY_JOINED: {
        const qx3_club* other = club_at(n.slot[0]);
        const char* oname = other ? other->short_name : "";
        const int og = other ? other->short_name_gender : 0;
        const int32_t fee = n.slot[1];
        const bool px = (n.slot[2] & 0xFF) != 0;
        const int job = static_cast<int8_t>(n.slot[3] & 0xFF);
        money_text(fee, money, sizeof money);
        if (!other) {
            lang_sprintf(line, sizeof line, "  Released on free transfer");
        } else if (fee > 0 && job == 11) {
            lang_sprintf(line, sizeof line,
                         px ? "  Bought by {}<%s - Club Name(e.g.Chelsea)>{} for <%s - Money value(e.g.\xA3" "1,000,000)> "
                              "(part exchange)"
                            : "  Bought by {}<%s - Club Name(e.g.Chelsea)>{} for <%s - Money value(e.g.\xA3" "1,000,000)>",
                         og, og, oname, money);
        } else if (px) {
            lang_sprintf(line, sizeof line, "  Bought by {}<%s - Club Name(e.g.Chelsea)>{} in part exchange", og, og,
                         oname);
        } else if (job == 11) {
            lang_sprintf(line, sizeof line, "  Signed by {}<%s - Club Name(e.g.Chelsea)>{} on free transfer", og, og,
                         oname);
        } else {
            int jg = 0;
            const char* title = get_job_name(job, 0, 0, &jg);
            lang_sprintf(line, sizeof line,
                         "  Signed by {}<%s - Club Name(e.g.Chelsea)>{} as {}<%s - job title(e.g.physio)>{}", og, og, jg,
                         jg, oname, title ? title : "");
        }
        append(t, line);
        if (other) link(t, oname, LINK_CLUB, other);
        break;
    }
    case HISTORY_RELEASED:
        lang_sprintf(line, sizeof line, "  Released on free transfer");
        append(t, line);
        break;
    case HISTORY_RELEASED_PLAYER:
        person_name(n.slot[1], n.slot[2], n.slot[3], n.slot[0], name, 300);
        lang_sprintf(line, sizeof line, "  Released <%s - Player Name(e.g.Trevor Trenholm)> on free transfer", name);
        append(t, line);
        link_person(t, name, n.slot[0], n.slot[1], n.slot[2], n.slot[3]);
        break;
    case HISTORY_LOANED_PLAYER: {
        person_name(n.slot[1], n.slot[2], n.slot[3], n.slot[0], name, sizeof name);
        const qx3_club* lender = club_at(n.slot[4]);
        const char* lname = lender ? lender->short_name : "";
        const int lg = lender ? lender->short_name_gender : 0;
        lang_sprintf(line, sizeof line,
                     "  Loaned <%s - Player Name(e.g.Trevor Trenholm)> from {}<%s - Club Name(e.g.Newcastle)>{}", lg,
                     lg, name, lname);
        append(t, line);
        link_person(t, name, n.slot[0], n.slot[1], n.slot[2], n.slot[3]);
        if (lender) link(t, lname, LINK_CLUB, lender);
        break;
    }
    case HISTORY_WENT_ON_LOAN: {
        const qx3_club* lender = club_at(n.slot[0]);
        const char* lname = lender ? lender->short_name : "";
        const int lg = lender ? lender->short_name_gender : 0;
        lang_sprintf(line, sizeof line, "  Loaned from {}<%s - Club Name(e.g.Newcastle)>{}", lg, lg, lname);
        append(t, line);
        if (lender) link(t, lname, LINK_CLUB, lender);
        break;
    }
    case HISTORY_JOB_CHANGE: {
        const qx3_club* club = club_at(n.club_id);
        const char* lname = club ? club->name : "";
        const int g = club ? club->name_gender : 0;
        const int event = static_cast<int8_t>(n.slot[0] & 0xFF);
        const char* text = event == 1   ? "  Hired as {}<%s - Club Name (eg. Everton)>{} manager"
                           : event == 0 ? "  Resigned as manager of {}<%s - Club Name (eg. Everton)>{}"
                                        : "  Sacked as manager of {}<%s - Club Name (eg. Everton)>{}";
        lang_sprintf(line, sizeof line, text, g, g, lname);
        append(t, line);
        if (club) link(t, lname, LINK_CLUB, club);
        break;
    }
    case HISTORY_CHAIRMAN_JOB_CHANGE: {
        person_name(n.slot[2], n.slot[3], n.slot[4], n.slot[1], name, sizeof name);
        const int event = static_cast<int8_t>(n.slot[0] & 0xFF);
        const char* text = event == 1   ? "  Hired <%s - Staff Name (eg. Tobin Ravenhill)> as manager"
                           : event == 0 ? "  <%s - Staff Name (eg. Quentin Mellish)> resigned as manager"
                                        : "  Sacked <%s - Staff Name (eg. Quentin Mellish)> as manager";
        lang_sprintf(line, sizeof line, text, name);
        append(t, line);
        link_person(t, name, n.slot[1], n.slot[2], n.slot[3], n.slot[4]);
        break;
    }
    default: break;
    }
}

void STAFF_RECORDS::build_club_history_text(const CLUB_HISTORY_NODE& n, COMP_TEXT* t) {
    if (!t) return;
    char line[800];
    switch (n.kind) {
    case HISTORY_CUP_WINNERS:
    case HISTORY_CUP_RUNNERS_UP:
    case HISTORY_CUP_THIRD:
    case HISTORY_LEAGUE_CHAMPIONS:
    case HISTORY_PROMOTION:
    case HISTORY_RELEGATION: {
        STAFF_HISTORY_NODE s;
        s.date = n.date;
        s.kind = n.kind;
        s.slot[0] = n.id;
        build_staff_history_text(s, t);
        break;
    }
    case HISTORY_JOB_CHANGE: {
        char name[201];
        person_name(n.first_name, n.second_name, n.common_name, n.id, name, sizeof name);
        const char* text = n.event == 1   ? "  Hired <%s - Staff Name(e.g.Rupert Drummond)>"
                           : n.event == 0 ? "  <%s - Staff Name(e.g.Rupert Drummond)> resigned"
                                          : "  Sacked <%s - Staff Name(e.g.Rupert Drummond)>";
        lang_sprintf(line, sizeof line, text, name);
        t->append_text(line);
        link_person(t, name, n.id, n.first_name, n.second_name, n.common_name);
        break;
    }
    default: break;
    }
}
