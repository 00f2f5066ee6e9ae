// Retirement planning and carrying out, the regeneration queue and the two
// spare-record lists, and the save member "retire.dat".
#include "player_regen.h"

#include "awol_manager.h"
#include "injury_manager.h"

#include "Database.h"
#include "Database_attributes.h"
#include "Database_clubs.h"
#include "Database_name_draws.h"
#include "Database_nationality.h"
#include "Database_preferences.h"
#include "Database_ratings.h"
#include "Database_staff.h"
#include "byte_codec.h"
#include "comp.h"
#include "comp_records.h"
#include "contract_manager.h"
#include "errors.h"
#include "game_state.h"
#include "human_manager.h"
#include "key_nation.h"
#include "manager_manager.h"
#include "news.h"
#include "tactics.h"
#include "player_stats.h"
#include "squad_manager.h"
#include "staff_records.h"
#include "transfer_manager.h"
#include "utils.h"
#include "well_known.h"
#include "discipline_manager.h"
#include "zip_member.h"
#include "zipdir.h"

#include <algorithm>
#include <cmath>
#include <new>

PLAYER_REGEN* player_regen = nullptr;
REGEN_SERVICES regen_services;

namespace {

constexpr const char* kSource = "player_regen.cpp";
constexpr const char* kMember = "retire.dat";

int day_key(const DATE& d) { return d.year * 1000 + d.day; }

STAFF_STATE* runtime_of(const qx3_staff* s) {
    if (!s || s->id < 0 || static_cast<size_t>(s->id) >= staff_runtime_table.size()) return nullptr;
    return &staff_runtime_table[static_cast<size_t>(s->id)];
}

qx3_staff* staff_at(int32_t id) {
    return id >= 0 && id < database.staff_count && database.staff ? &database.staff[id] : nullptr;
}

// Staff that planning and the future-coach search look at: all but the
// sixteen human-manager records at the end.
int32_t planned_staff_count() { return std::max(0, database.staff_count - 16); }

bool division_running(const qx3_club* club) {
    return club && club->division && get_comp(club->division->id) != nullptr;
}

bool human_runs(const qx3_club* club) { return club && is_team_human_controlled(club, 0, 1, nullptr, 0) != 0; }

int interested_clubs(const qx3_staff* s) {
    const STAFF_STATE* r = runtime_of(s);
    return r ? (r->interest_flags & 0x0F) : 0;
}

int8_t position(const qx3_staff* s, int p) { return s->player ? s->player->positions[p] : 0; }
int8_t& attr(qx3_staff* s, int a) { return s->player->attributes[a]; }

int32_t nation_id_of(const qx3_nation* n) { return n ? n->id : -1; }
qx3_nation* nation_at(int32_t id) {
    return id >= 0 && id < database.nation_count && database.nations ? &database.nations[id] : nullptr;
}
int32_t random_nation_id() { return database.nation_count > 0 ? get_random(database.nation_count) : -1; }

DATE joined_date(const qx3_staff* s) {
    return DATE::from_day_of_year(s->club_date_joined.day, s->club_date_joined.year);
}

void set_db_date(DB_DATE& out, const DATE& d) {
    out.day = d.day;
    out.year = d.year;
    out.leap = d.leap;
}

// The contract he holds with the club of his club contract, and its
// standing byte (-100 without one).
STAFF_CONTRACT* contract_with_own_club(const qx3_staff* s) {
    STAFF_CONTRACT* c = find_club_contract(s);
    if (!c) return nullptr;
    const qx3_club* club = comp_records::club_at(c->club_id);
    return club ? find_contract_with_club(s, club) : nullptr;
}
int standing_of(const STAFF_CONTRACT* c) { return c ? c->morale : -100; }

int16_t clamp_i16(double v) {
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return static_cast<int16_t>(v);
}
// A regenerated value below 1 becomes 1.
int16_t at_least_one(double v) { return std::max<int16_t>(1, clamp_i16(v)); }
int8_t clamp_attribute(int v) { return static_cast<int8_t>(std::clamp(v, 1, 20)); }

// The entries' dates from today: a key nation's season change-over or a
// short while.
void fill_retirement_dates(const qx3_staff* s, PLANNED_RETIREMENT* e, bool initial) {
    const DATE today = current_date;
    const uint16_t year = today.year;
    if (!s->club_contracted && !s->nation) {
        e->announce = e->retire = DATE::from_day_of_year(static_cast<int16_t>(today.day + 1), year);
        return;
    }
    const int k = s->club_contracted ? get_club_key_nation_index(s->club_contracted) : get_key_nation_index(s->nation);
    if (k < 0 || k >= KEY_NATION_ENTRIES) {
        if (initial) {
            e->announce = e->retire = DATE::from_day_of_year(static_cast<int16_t>(today.day + 1), year);
            return;
        }
        const int d = today.day + get_random(20);
        e->announce = e->retire = d <= 365 ? DATE::from_day_of_year(static_cast<int16_t>(d), year)
                                           : DATE::from_day_of_year(static_cast<int16_t>(get_random(10)),
                                                                    static_cast<uint16_t>(year + 1));
        return;
    }
    const int a = today.day + 1 + get_random(95);
    e->announce = a <= 365 ? DATE::from_day_of_year(static_cast<int16_t>(a), year)
                           : DATE::from_day_of_year(static_cast<int16_t>(get_random(60)), static_cast<uint16_t>(year + 1));
    const KEY_NATION& kn = key_nation_table[k];
    int r = kn.change_day + get_random(30);
    int ry = year + (kn.year_step != 0 ? 1 : 0);
    if (r > 365) {
        r = get_random(30);
        ++ry;
    }
    e->retire = DATE::from_day_of_year(static_cast<int16_t>(r), static_cast<uint16_t>(ry));
    if (e->retire < e->announce) e->retire = e->announce;
}

void start_entry(const qx3_staff* s, PLANNED_RETIREMENT* e, uint8_t kind) {
    e->staff_id = s->id;
    e->club_id = s->club_contracted ? s->club_contracted->id : -1;
    e->kind = kind;
    e->announced = 0;
}

// The non-playing staff member's decision: by his job and age.
bool decide_non_player(qx3_staff* s, PLANNED_RETIREMENT* e, bool initial) {
    const int age = s->year_of_birth;
    bool retire = true;
    if (s->non_player) {
        const int job = s->club_contracted ? s->club_job : s->nation_contracted ? s->nation_job : 0;
        if (job == JOB_CHAIRMAN || job == JOB_MANAGING_DIRECTOR || job == JOB_DIRECTOR_OF_FOOTBALL)
            retire = age > 70 + get_random(10);
        else if (job == JOB_COACH || job == JOB_SCOUT)
            retire = age > 60 + get_random(5);
        else if (s->club_contracted || s->nation_contracted)
            retire = age > 61 + get_random(5);
        else
            retire = age > 55 + get_random(10);
    }
    if (!retire) return false;
    start_entry(s, e, RETIRE_NON_PLAYER);
    fill_retirement_dates(s, e, initial);
    return true;
}

int base_retirement_age(const qx3_staff* s) {
    if (position(s, PP_GOALKEEPER) >= 15) return 34;
    if (position(s, PP_ATTACKER) >= 15 || position(s, PP_ATT_MIDFIELDER) >= 15) return 30;
    return 31;
}

// Non-player reputation from a player one: M = max(base, value), then the
// factor and its cap.
int16_t scaled_reputation(double m, double factor, int cap) {
    const double v = factor * m;
    return v >= cap ? static_cast<int16_t>(cap) : static_cast<int16_t>(v);
}

void clear_runtime_for_new_person(qx3_staff* s) {
    if (STAFF_STATE* r = runtime_of(s)) {
        r->interest_flags &= 0xF0;
        r->open_offers = 0;
        r->national_playing_time = static_cast<uint8_t>(-100);
    }
}

void redo_languages(qx3_staff* s) {
    if (!player_stats) return;
    player_stats->forget_languages(s, 1, 60);
    for (int l = 1; l <= 60; ++l) {
        const int v = get_native_language_value(s, l);
        if (v != 0 && v >= (20 - s->adaptability) * 10)
            player_stats->set_language_level(s, l, std::min(10, (v + s->adaptability * 10 - 200) / 75), 1);
    }
}

void new_names(qx3_staff* s) {
    s->first_name = get_random_first_name(s->nation);
    s->second_name = get_random_second_name(s->nation);
    const int c = get_empty_common_name();
    s->common_name = c >= 0 && database.common_names ? &database.common_names[c] : nullptr;
    regen_services.remove_nickname_everywhere(s);
}

void new_birth_date(qx3_staff* s, int age) {
    const DATE today = current_date;
    const DATE born = DATE::from_day_of_year(static_cast<int16_t>(get_random(365)), static_cast<uint16_t>(today.year - age));
    set_db_date(s->date_of_birth, born);
    s->year_of_birth = get_staff_age(s, today);
}

// Day 1-28 of the club's season-end month, some years on: 1-6 for an older
// player, else 2.
DATE contract_expiry(const qx3_club* club, bool older) {
    const int day = 1 + get_random(28);
    const int month = contract_manager ? contract_manager->get_season_end_month(club) : 4;
    const int years = older ? 1 + get_random(6) : 2;
    return DATE::from_day_month_year(day, std::clamp(month, 0, 11), current_date.year + years);
}

bool basque_club(const qx3_club* c) {
    using comp_records::club_is;
    return club_is(c, well_known::ATHLETIC_CLUB_DE_BILBAO) || club_is(c, well_known::C_D__ALAVES) ||
           club_is(c, well_known::REAL_SOCIEDAD_C_F_) || club_is(c, well_known::ATHLETIC_CLUB_DE_BILBAO_B) ||
           club_is(c, well_known::REAL_SOCIEDAD_C_F__B);
}

// A club a new player may not be offered: the Basque restriction, a move
// not allowed now, a full squad (whose size it gives back when it counts it).
bool closed_to(qx3_staff* r, qx3_club* club, int* squad = nullptr) {
    if (comp_records::nation_is(r->second_nation, well_known::PAYS_BASQUE) && !basque_club(club)) return true;
    if (!regen_services.can_move_to_club(r, club)) return true;
    const int size = count_club_squad(club, 0, 0);
    if (squad) *squad = size;
    return size >= 50;
}

int32_t closeness_score(const qx3_staff* r, const qx3_club* club) {
    const int rep = club->reputation;
    const qx3_staff_player* p = r->player;
    return 5000 + rep - std::abs(p->current_reputation - rep) - std::abs(p->potential_ability * 50 - rep) -
           std::abs(p->current_ability * 50 - rep);
}

void clear_slot(qx3_staff** slots, int n, const qx3_staff* s) {
    for (int i = 0; i < n; ++i)
        if (slots[i] == s) slots[i] = nullptr;
}

void leave_job_at(qx3_staff* s, qx3_club* c, int job) {
    if (!c) return;
    auto end_manager_job = [&](bool cancel_offers) {
        if (c->manager != s) return;
        if (cancel_offers && s->id >= database.staff_count - 16) regen_services.cancel_club_offers(c);
        manager_manager_service().end_job(c, 3, 0, 1);
        if (c->manager == s) c->manager = nullptr;
        if (is_club_active(c) && manager_manager) manager_manager->add_job_vacancy(c);
    };
    switch (job) {
    case JOB_CHAIRMAN:
        if (c->chairman == s) c->chairman = nullptr;
        break;
    case JOB_MANAGING_DIRECTOR: clear_slot(c->directors, 3, s); break;
    case JOB_MANAGER: end_manager_job(true); break;
    case JOB_ASSISTANT_MANAGER:
        if (c->assistant_manager == s) c->assistant_manager = nullptr;
        break;
    case JOB_COACH:
    case JOB_PLAYER_COACH:
        if (human_runs(c)) regen_services.reassign_club_coaches(c);
        clear_slot(c->coaches, 5, s);
        break;
    case JOB_SCOUT:
        clear_slot(c->scouts, 7, s);
        if (human_runs(c)) regen_services.sync_club_scouts(c);
        break;
    case JOB_PHYSIO: clear_slot(c->physios, 3, s); break;
    case JOB_PLAYER_MANAGER: end_manager_job(false); break;
    default: break;
    }
}

// A job after its holder stops playing: the non-playing jobs stay, the
// player-staff jobs lose the player, the rest become retired player.
int job_after_playing(int job, bool* keeps_link) {
    *keeps_link = true;
    if (job >= 1 && job <= 10) return job;
    if (job == JOB_PLAYER_MANAGER) return JOB_MANAGER;
    if (job == JOB_PLAYER_ASSISTANT_MANAGER) return JOB_ASSISTANT_MANAGER;
    if (job == JOB_PLAYER_COACH) return JOB_COACH;
    *keeps_link = false;
    if (job == 0 || job == JOB_RETIRED_PLAYER) return job;
    return JOB_RETIRED_PLAYER;
}

}  // namespace

// ---- Records ----

void PLANNED_RETIREMENT::write_bytes(uint8_t* out) const {
    le::put_i32(out, staff_id);
    le::put_i32(out + 4, club_id);
    announce.write_bytes(out + 8);
    retire.write_bytes(out + 16);
    out[24] = kind;
    out[25] = announced;
}
PLANNED_RETIREMENT PLANNED_RETIREMENT::read_bytes(const uint8_t* in) {
    PLANNED_RETIREMENT e;
    e.staff_id = le::get_i32(in);
    e.club_id = le::get_i32(in + 4);
    e.announce = DATE::read_bytes(in + 8);
    e.retire = DATE::read_bytes(in + 16);
    e.kind = in[24];
    e.announced = in[25];
    return e;
}
void REGEN_ENTRY::write_bytes(uint8_t* out) const {
    le::put_i32(out, staff_id);
    le::put_i16(out + 4, day);
    le::put_i16(out + 6, static_cast<int16_t>(year));
    le::put_i32(out + 8, 0);
}
REGEN_ENTRY REGEN_ENTRY::read_bytes(const uint8_t* in) {
    REGEN_ENTRY e;
    e.staff_id = le::get_i32(in);
    e.day = le::get_i16(in + 4);
    e.year = le::get_u16(in + 6);
    return e;
}
void SPARE_RECORD::write_bytes(uint8_t* out) const {
    le::put_i32(out, record_id);
    le::put_i32(out + 4, nation_id);
    le::put_i32(out + 8, extra);
    le::put_i32(out + 12, previous_staff);
}
SPARE_RECORD SPARE_RECORD::read_bytes(const uint8_t* in) {
    return {le::get_i32(in), le::get_i32(in + 4), le::get_i32(in + 8), le::get_i32(in + 12)};
}

int get_retirement_state(const qx3_staff* staff) {
    const STAFF_STATE* r = runtime_of(staff);
    return r ? (r->interest_flags >> 4) & 0x03 : 0;
}
void set_retirement_state(const qx3_staff* staff, int state) {
    if (STAFF_STATE* r = runtime_of(staff))
        r->interest_flags = static_cast<uint8_t>((r->interest_flags & ~0x30) | ((state & 0x03) << 4));
}
bool is_regenerated(const qx3_staff* staff) {
    const STAFF_STATE* r = runtime_of(staff);
    return r && (r->interest_flags & 0x40) != 0;
}

// ---- The neighbours' services ----

void bind_default_regen_services() {
    REGEN_SERVICES& s = regen_services;
    auto nothing = [](qx3_staff*) {};
    s.injury_rewind_history = [](qx3_staff* staff) {
        if (injury_manager && staff) injury_manager->rewind_history(staff->id);
    };
    s.injury_reset_staff_member = [](qx3_staff* staff) {
        if (injury_manager && staff) injury_manager->reset_staff_member(staff->id);
    };
    s.awol_clear_state = [](qx3_staff* staff) {
        if (awol_manager && staff) awol_manager->clear_awol_state(staff);
    };
    s.awol_clear_report_failure = [](qx3_staff* staff) {
        if (awol_manager && staff) awol_manager->clear_report_failure(staff);
    };
    s.discipline_rewind_ban_history = [](qx3_staff* staff) {
        if (discipline_manager && staff && staff->player) discipline_manager->clear_ban_history(staff);
    };
    s.discipline_clear_staff_member = [](qx3_staff* staff) {
        if (discipline_manager && staff) discipline_manager->remove_player(staff->id);
    };
    s.national_remove_staff_member = nothing;
    s.cancel_club_offers = [](qx3_club*) {};
    s.can_move_to_club = [](qx3_staff*, qx3_club*) { return true; };
    // Until the market keeps interests and offers, the club concerned with
    // a player is his own, when a human manager runs it.
    s.get_interested_human_clubs = [](qx3_staff* staff, int most) {
        std::vector<qx3_club*> clubs;
        if (staff && staff->club_contracted && most > 0 && NEWS::is_club_human_managed(staff->club_contracted))
            clubs.push_back(staff->club_contracted);
        return clubs;
    };
    s.is_shortlisted = [](qx3_staff*) { return false; };
    s.remove_from_shortlists = [](qx3_staff*, qx3_club*) {};
    s.flag_player_clubs_for_review = nothing;
    s.reassign_club_coaches = [](qx3_club*) {};
    s.sync_club_scouts = [](qx3_club*) {};
    s.remove_nickname_everywhere = [](qx3_staff* staff) {
        if (!human_manager || !staff) return;
        for (int32_t i = database.staff_count - 16; i < database.staff_count; ++i) {
            if (i < 0) continue;
            HUMAN_MANAGER_RECORD* rec = human_manager->record_of(&database.staff[i]);
            if (!rec) continue;
            auto& list = rec->nicknames;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const NICKNAME_ENTRY& e) { return e.staff_id == staff->id; }),
                       list.end());
        }
    };
}

namespace {
struct BIND_REGEN_SERVICES {
    BIND_REGEN_SERVICES() { bind_default_regen_services(); }
} bind_regen_services_at_start;
}  // namespace

// ---- Construction and the save member ----

PLAYER_REGEN::PLAYER_REGEN(const char* save_path) {
    try {
        planned.reserve(250);
        queue.reserve(250);
        spare_non_players.reserve(250);
        spare_players.reserve(250);
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, __LINE__);
    }
    build_nation_club_lists();
    if (save_path) {
        load_from_disk(save_path);
        return;
    }
    plan_initial_retirements();
    // The last ten non-player records are the first spare ones; a record
    // that some staff member still holds is left to him.
    std::vector<uint8_t> held(static_cast<size_t>(std::max(0, database.non_player_count)), 0);
    for (int32_t i = 0; i < database.staff_count; ++i) {
        const qx3_staff_non_player* np = database.staff[i].non_player;
        if (np && np->id >= 0 && np->id < database.non_player_count) held[static_cast<size_t>(np->id)] = 1;
    }
    for (int32_t id = database.non_player_count - 1; id >= 0 && id >= database.non_player_count - 10; --id)
        if (!held[static_cast<size_t>(id)]) add_spare_non_player_record(id, -1, -1);
}

bool PLAYER_REGEN::save_to_disk(const char* save_path) const {
    if (!save_path) {
        report_failure(kSource, __LINE__);
        return false;
    }
    std::vector<uint8_t> out;
    try {
        out.resize(16 + planned.size() * PLANNED_RETIREMENT::BYTES + queue.size() * REGEN_ENTRY::BYTES +
                   (spare_non_players.size() + spare_players.size()) * SPARE_RECORD::BYTES);
    } catch (const std::bad_alloc&) {
        report_failure(kSource, __LINE__);
        return false;
    }
    uint8_t* b = out.data();
    auto block = [&](const auto& list, int bytes) {
        le::put_i32(b, static_cast<int32_t>(list.size()));
        b += 4;
        for (const auto& e : list) {
            e.write_bytes(b);
            b += bytes;
        }
    };
    block(planned, PLANNED_RETIREMENT::BYTES);
    block(queue, REGEN_ENTRY::BYTES);
    block(spare_non_players, SPARE_RECORD::BYTES);
    block(spare_players, SPARE_RECORD::BYTES);
    if (write_member_bytes(save_path, kMember, out) != 0) {
        report_failure(kSource, __LINE__);
        return false;
    }
    return true;
}

int PLAYER_REGEN::load_from_disk(const char* save_path) {
    load_error.clear();
    if (!save_path) return 0;
    std::vector<uint8_t> bytes;
    const int found = read_saved_member(save_path, kMember, "PLAYER_REGEN", &bytes, &load_error);
    if (found <= 0) return found;  // absent: empty lists
    auto damaged = [&](const char* what) {
        load_error = damaged_member_error("PLAYER_REGEN", kMember, what);
        return -1;
    };
    le::reader r{bytes.data(), bytes.size()};
    // Each block: its count, checked against what is left, then its records.
    auto read_block = [&](auto& list, int size) {
        int32_t n = 0;
        if (!r.i32(&n) || n < 0 || static_cast<size_t>(n) > r.left / static_cast<size_t>(size)) return false;
        list.resize(static_cast<size_t>(n));
        for (auto& e : list) {
            const uint8_t* at = nullptr;
            r.take(static_cast<size_t>(size), &at);
            e = std::remove_reference_t<decltype(e)>::read_bytes(at);
        }
        return true;
    };
    std::vector<PLANNED_RETIREMENT> new_planned;
    std::vector<REGEN_ENTRY> new_queue;
    std::vector<SPARE_RECORD> new_non_players, new_players;
    if (!read_block(new_planned, PLANNED_RETIREMENT::BYTES)) return damaged("the planned retirements are cut short");
    if (!read_block(new_queue, REGEN_ENTRY::BYTES)) return damaged("the regeneration queue is cut short");
    if (!read_block(new_non_players, SPARE_RECORD::BYTES))
        return damaged("the spare non-player records are cut short");
    if (!read_block(new_players, SPARE_RECORD::BYTES)) return damaged("the spare player records are cut short");
    if (r.left != 0) return damaged("bytes follow the spare player records");
    const int32_t staff = database.staff_count;
    std::vector<uint8_t> seen(static_cast<size_t>(std::max(0, staff)), 0);
    for (const PLANNED_RETIREMENT& e : new_planned) {
        if (e.staff_id < 0 || e.staff_id >= staff) return damaged("a planned retirement names no staff member");
        if (seen[static_cast<size_t>(e.staff_id)]++) return damaged("a staff member has two planned retirements");
        if (e.club_id < -1 || e.club_id >= database.club_count) return damaged("a planned retirement names no club");
    }
    for (const REGEN_ENTRY& e : new_queue)
        if (e.staff_id < 0 || e.staff_id >= staff) return damaged("the regeneration queue names no staff member");
    auto nation_ok = [](int32_t id) { return id >= -1 && id < database.nation_count; };
    for (const SPARE_RECORD& e : new_non_players)
        if (e.record_id < 0 || e.record_id >= database.non_player_count || !nation_ok(e.nation_id))
            return damaged("a spare non-player record lies outside the tables");
    for (const SPARE_RECORD& e : new_players)
        if (e.record_id < 0 || e.record_id >= database.player_count || !nation_ok(e.nation_id))
            return damaged("a spare player record lies outside the tables");
    planned = std::move(new_planned);
    queue = std::move(new_queue);
    spare_non_players = std::move(new_non_players);
    spare_players = std::move(new_players);
    planned.reserve(planned.size() + 250);
    queue.reserve(queue.size() + 250);
    spare_non_players.reserve(spare_non_players.size() + 250);
    spare_players.reserve(spare_players.size() + 250);
    return 1;
}

// ---- Lists ----

void PLAYER_REGEN::sort_planned() {
    const DATE today = current_date;
    auto key = [&](const PLANNED_RETIREMENT& e) { return day_key(today > e.announce ? e.retire : e.announce); };
    std::stable_sort(planned.begin(), planned.end(), [&](const PLANNED_RETIREMENT& a, const PLANNED_RETIREMENT& b) {
        const int ka = key(a), kb = key(b);
        if (ka != kb) return ka < kb;
        return a.staff_id < b.staff_id;
    });
}

void PLAYER_REGEN::sort_queue() {
    std::stable_sort(queue.begin(), queue.end(), [](const REGEN_ENTRY& a, const REGEN_ENTRY& b) {
        if (a.year != b.year) return a.year < b.year;
        if (a.day != b.day) return a.day < b.day;
        return a.staff_id < b.staff_id;
    });
}

void PLAYER_REGEN::add_planned_retirement(const PLANNED_RETIREMENT& entry) {
    try {
        planned.push_back(entry);
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, __LINE__);
    }
}

void PLAYER_REGEN::remove_planned_retirement(const qx3_staff* staff) {
    if (!staff) return;
    planned.erase(std::remove_if(planned.begin(), planned.end(),
                                 [&](const PLANNED_RETIREMENT& e) { return e.staff_id == staff->id; }),
                  planned.end());
}

void PLAYER_REGEN::add_spare_player_record(const qx3_staff* staff, int32_t nation_id, int32_t second_nation_id) {
    if (!staff || !staff->player) return;
    try {
        spare_players.push_back({staff->player->id, nation_id, second_nation_id, staff->id});
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, __LINE__);
    }
}

void PLAYER_REGEN::add_spare_non_player_record(int32_t record_id, int32_t nation_id, int32_t extra) {
    try {
        spare_non_players.push_back({record_id, nation_id, extra, -1});
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, __LINE__);
    }
}

bool PLAYER_REGEN::take_spare_non_player_record(int32_t* record_id, int32_t* nation_id, int32_t* extra) {
    if (spare_non_players.empty()) return false;
    const SPARE_RECORD e = spare_non_players.front();
    spare_non_players.erase(spare_non_players.begin());
    if (record_id) *record_id = e.record_id;
    if (nation_id) *nation_id = e.nation_id;
    if (extra) *extra = e.extra;
    return true;
}

const PLANNED_RETIREMENT* PLAYER_REGEN::find_retirement_entry(const qx3_staff* staff, int injury_only) const {
    if (!staff) return nullptr;
    for (const PLANNED_RETIREMENT& e : planned) {
        if (e.staff_id != staff->id) continue;
        if (injury_only ? e.kind == RETIRE_INJURY : e.announced != 0) return &e;
        return nullptr;
    }
    return nullptr;
}

bool PLAYER_REGEN::is_retirement_planned(const qx3_staff* staff) const {
    return staff && std::any_of(planned.begin(), planned.end(),
                                [&](const PLANNED_RETIREMENT& e) { return e.staff_id == staff->id; });
}

void PLAYER_REGEN::build_nation_club_lists() {
    const DATABASE& d = database;
    nation_clubs.assign(static_cast<size_t>(std::max(0, d.nation_count)), {});
    for (int32_t i = 0; i < d.club_count; ++i) {
        qx3_club* c = &d.clubs[i];
        if (is_national_team(c) || !c->nation || !c->nation->continent || !c->division) continue;
        if (comp_records::club_is(c, well_known::MLS_ALL_STARS_EAST) ||
            comp_records::club_is(c, well_known::MLS_ALL_STARS_WEST))
            continue;
        if (c->nation->league_selection != 0 && c->reputation > 2) continue;
        if (c->nation->id >= 0 && c->nation->id < d.nation_count) nation_clubs[static_cast<size_t>(c->nation->id)].push_back(c);
    }
}

// ---- Planning ----

bool PLAYER_REGEN::decide_retirement(qx3_staff* s, PLANNED_RETIREMENT* e) {
    if (!s->player) return decide_non_player(s, e, false);
    const int age = s->year_of_birth;
    int b = base_retirement_age(s);
    if (age <= b) return false;
    STAFF_CONTRACT* c = contract_with_own_club(s);
    const int standing = standing_of(c);
    const qx3_staff_player* p = s->player;
    if (age > 33 && (!c || (c->get_unhappy_reasons() != 0 &&
                            (position(s, PP_ATTACKER) == 20 || position(s, PP_ATT_MIDFIELDER) == 20 ||
                             c->squad_status() == 7))))
        --b;
    const int32_t rep = static_cast<int32_t>((1.0 - (age - b) * 0.075) * p->current_reputation);
    const bool club = s->club_contracted != nullptr;
    auto retire = [&](uint8_t kind) {
        start_entry(s, e, kind);
        fill_retirement_dates(s, e, false);
        return true;
    };
    if (age > 45) return retire(RETIRE_TOO_OLD);
    if (age > 34 && !club && current_date.days_since(joined_date(s)) > 65) return retire(RETIRE_TOO_OLD);
    if (age > b + 2 && age > 31 && c && c->missed_matches > 5) return retire(RETIRE_TOO_OLD);
    if (age > b + 3 && !club) return retire(RETIRE_TOO_OLD);
    if (age > b + 3 && c && c->get_days_to_expiry() < 300 && standing < 50 &&
        (s->non_player || (get_random(20) < s->ambition && p->current_ability < 0.85 * p->potential_ability)))
        return retire(RETIRE_TOO_OLD);
    if (rep > 5500) return false;
    if (division_running(s->club_contracted) || (!club && (!s->nation || s->nation->league_selection != 0))) {
        if (p->current_ability > 100) return false;
        if (p->current_ability < 10 || rep < 1500 || (club && standing < 0)) return retire(RETIRE_TOO_OLD);
        if (club) return false;
        if (get_random(25 * attr(s, PA_STAMINA)) == 0) return retire(RETIRE_LAST_SEASON);
        return false;
    }
    if (get_random(3) == 0 || (club && standing < 0) || rep < 3500) return retire(RETIRE_TOO_OLD);
    return false;
}

bool PLAYER_REGEN::decide_initial_retirement(qx3_staff* s, PLANNED_RETIREMENT* e) {
    if (!s->club_contracted) return false;
    if (!s->player) return decide_non_player(s, e, true);
    const int age = s->year_of_birth;
    const int b = base_retirement_age(s);
    if (age <= b) return false;
    STAFF_CONTRACT* c = contract_with_own_club(s);
    const int standing = standing_of(c);
    const qx3_staff_player* p = s->player;
    const int32_t rep = static_cast<int32_t>((1.0 - (age - b) * 0.1) * p->current_reputation);
    auto retire = [&] {
        start_entry(s, e, RETIRE_TOO_OLD);
        fill_retirement_dates(s, e, true);
        return true;
    };
    if (age > 45) return retire();
    if (age > b + 2 && age > 31 && c && c->missed_matches > 5) return retire();
    if (age > b + 3 && c && c->get_days_to_expiry() < 300 && standing < 50 &&
        (s->non_player || (get_random(20) < s->ambition && p->current_ability < 0.85 * p->potential_ability)))
        return retire();
    if (!s->club_contracted->division) {
        if (get_random(3) != 0 || standing < 0) return retire();
        return false;
    }
    if (rep >= 5000 || p->current_ability > 80) return false;
    if (p->current_ability < 10 || rep < 1500 || standing < 0) return retire();
    return false;
}

bool PLAYER_REGEN::decide_hardship_retirement(qx3_staff* s, PLANNED_RETIREMENT* e) {
    if (regen_services.is_shortlisted(s)) return false;
    bool retire = false;
    const bool free_agent = !s->club_contracted && !s->nation_contracted;
    if (s->non_player) {
        retire = free_agent && s->non_player->current_reputation < 50 && get_random(5) == 0;
    } else if (s->player) {
        const DATE today = current_date;
        const int32_t days =
            (today.year - s->club_date_joined.year) * 365 + (today.day - s->club_date_joined.day);
        retire = free_agent && days > 365 && get_random(s->player->current_reputation) < 750;
    } else {
        retire = true;
    }
    if (!retire) return false;
    start_entry(s, e, RETIRE_HARDSHIP);
    e->announce = e->retire = current_date;
    return true;
}

void PLAYER_REGEN::plan_retirements() {
    std::vector<uint8_t> has_entry(static_cast<size_t>(std::max(0, database.staff_count)), 0);
    for (const PLANNED_RETIREMENT& e : planned)
        if (e.staff_id >= 0 && e.staff_id < database.staff_count) has_entry[static_cast<size_t>(e.staff_id)] = 1;
    const int32_t n = planned_staff_count();
    for (int32_t i = 0; i < n; ++i) {
        qx3_staff* s = &database.staff[i];
        const qx3_club* club = s->club_contracted;
        if (!(s->year_of_birth >= 30 || !club || !club->division || !division_running(club))) continue;
        if (get_retirement_state(s) != 0 || has_entry[static_cast<size_t>(i)]) continue;
        if (const STAFF_CONTRACT* c = find_club_contract(s); c && c->refuses_new_contract != 0) continue;
        PLANNED_RETIREMENT e;
        if (decide_retirement(s, &e) || decide_hardship_retirement(s, &e)) {
            add_planned_retirement(e);
            has_entry[static_cast<size_t>(i)] = 1;
        }
    }
    sort_planned();
}

void PLAYER_REGEN::plan_initial_retirements() {
    const int32_t n = planned_staff_count();
    for (int32_t i = 0; i < n; ++i) {
        qx3_staff* s = &database.staff[i];
        if (get_retirement_state(s) != 0) continue;
        if (const STAFF_CONTRACT* c = find_club_contract(s); c && c->refuses_new_contract != 0) continue;
        PLANNED_RETIREMENT e;
        if (decide_initial_retirement(s, &e)) add_planned_retirement(e);
    }
    sort_planned();
}

void PLAYER_REGEN::plan_injury_retirement(qx3_staff* staff, int32_t injury_days) {
    // A record waiting for regeneration has retired already: retiring it
    // again would queue it and list its records twice.
    if (!staff || get_retirement_state(staff) == 2) return;
    remove_planned_retirement(staff);
    PLANNED_RETIREMENT e;
    start_entry(staff, &e, RETIRE_INJURY);
    const int d = current_date.day + 1 + get_random(std::max(0, injury_days) / 2);
    e.announce = e.retire = DATE::from_day_of_year(static_cast<int16_t>(d), current_date.year);
    add_planned_retirement(e);
}

// ---- Carrying out ----

void PLAYER_REGEN::set_non_player_reputations(qx3_staff* s) {
    if (!s->player || !s->non_player) return;
    const qx3_staff_player* p = s->player;
    const double caps2 = static_cast<double>(s->int_apps) * s->int_apps;
    const double m_home = std::max(caps2, static_cast<double>(p->home_reputation));
    const double m_current = std::max(caps2, static_cast<double>(p->current_reputation));
    const double m_world = std::max(0.75 * caps2, static_cast<double>(p->world_reputation));
    double factor = 0.5;
    int cap = 4500;
    if (p->current_reputation > 7500) {
        factor = 0.9;
        cap = 7500;
    } else if (get_random(s->ambition) != 0) {
        factor = 0.75;
        cap = 6000;
    }
    s->non_player->home_reputation = scaled_reputation(m_home, factor, cap);
    s->non_player->current_reputation = scaled_reputation(m_current, factor, cap);
    s->non_player->world_reputation = scaled_reputation(m_world, factor, cap);
}

void PLAYER_REGEN::retire_from_playing_staff(qx3_staff* s) {
    for (int side = 0; side < 2; ++side) {
        qx3_club* team = side == 0 ? s->club_contracted : s->nation_contracted;
        if (!team) continue;
        if (tactics) {
            tactics->remove_player_from_team_sheet(s, 1, team, 0);
            tactics->remove_player_from_team_sheet(s, 1, team, 1);
        }
        clear_slot(team->squad, 50, s);
    }
    bool keep = true;
    s->club_job = static_cast<int8_t>(job_after_playing(s->club_job, &keep));
    if (!keep) s->club_contracted = nullptr;
    s->nation_job = static_cast<int8_t>(job_after_playing(s->nation_job, &keep));
    if (!keep) s->nation_contracted = nullptr;
}

void PLAYER_REGEN::leave_all_jobs(qx3_staff* s) {
    leave_job_at(s, s->club_contracted, s->club_job);
    s->club_contracted = nullptr;
    leave_job_at(s, s->nation_contracted, s->nation_job);
    s->nation_contracted = nullptr;
    s->club_job = 0;
    s->nation_job = 0;
}

void PLAYER_REGEN::queue_for_regeneration(int32_t staff_id, const DATE& date) {
    qx3_staff* s = staff_at(staff_id);
    if (!s) {
        report_failure(kSource, __LINE__);
        return;
    }
    // Once in the queue at most, so that no record is listed twice and
    // handed to two new people.
    if (std::any_of(queue.begin(), queue.end(), [&](const REGEN_ENTRY& e) { return e.staff_id == staff_id; })) return;
    try {
        queue.push_back({staff_id, date.day, date.year});
        if (s->non_player)
            spare_non_players.push_back(
                {s->non_player->id, s->nation ? s->nation->id : random_nation_id(), staff_id, staff_id});
        if (s->player)
            spare_players.push_back({s->player->id, s->nation ? s->nation->id : random_nation_id(),
                                     nation_id_of(s->second_nation), staff_id});
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, __LINE__);
    }
}

void PLAYER_REGEN::carry_out_retirements() {
    sort_planned();
    const DATE today = current_date;
    const size_t n = planned.size();
    size_t at = 0;
    for (size_t k = 0; k < n && at < planned.size(); ++k) {
        PLANNED_RETIREMENT& e = planned[at];
        qx3_staff* s = staff_at(e.staff_id);
        if (!s) {
            // A record that names nobody cannot be carried out.
            report_failure(kSource, __LINE__);
            planned.erase(planned.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        }
        if (!(today > e.retire)) {
            if (e.announced || !(today > e.announce)) break;
            if (get_retirement_state(s) != 1) announce_retirement_decision(s, e.kind);
            e.announced = 1;
            set_retirement_state(s, 1);
            ++at;
            continue;
        }
        const PLANNED_RETIREMENT entry = e;
        planned.erase(planned.begin() + static_cast<std::ptrdiff_t>(at));
        // 1. A young player wanted by a club plays on.
        if (s->year_of_birth < 30 && entry.kind != RETIRE_INJURY && (s->club_contracted || interested_clubs(s) > 0))
            continue;
        // 2. On loan or under offer: he stays.
        if (find_national_contract(s) || (transfer_manager && transfer_manager->is_under_offer(s, 0))) {
            set_retirement_state(s, 0);
            continue;
        }
        int32_t club_id = entry.club_id;
        // 3. A happy player at a new club stays there.
        const int32_t now = s->club_contracted ? s->club_contracted->id : -1;
        if (now != -1 && now != club_id) {
            const STAFF_CONTRACT* c = find_club_contract(s);
            if (c && !is_available_for_transfer(s, s->club_contracted) && c->get_unhappy_reasons() == 0) {
                set_retirement_state(s, 0);
                continue;
            }
        }
        if (now == -1) club_id = -1;
        (void)club_id;
        // 4-8. News, offers, contract, national squads, shortlists.
        announce_retirement(s, entry.kind, entry.announced);
        if (contract_manager) contract_manager->remove_all_contract_offers(s);
        if (s->player && s->non_player) {
            if (STAFF_CONTRACT* c = find_club_contract(s)) c->clear_player_terms();
        } else if (contract_manager) {
            contract_manager->end_club_contract(s);
        }
        regen_services.national_remove_staff_member(s);
        if (transfer_manager && transfer_manager->get_shortlist_manager()) {
            if (s->club_contracted) regen_services.remove_from_shortlists(s, s->club_contracted);
            regen_services.flag_player_clubs_for_review(s);
            if (s->club_contracted)
                if (SHORTLIST_CLUB_RECORD* r = transfer_manager->get_shortlist_manager()->get_club_record(s->club_contracted))
                    r->days_since_review = 100;
        }
        // 9. Off the playing staff; perhaps a future in the non-playing staff.
        if (s->player) {
            retire_from_playing_staff(s);
            if (!s->club_contracted && contract_manager) contract_manager->end_club_contract(s);
            regen_services.awol_clear_state(s);
            regen_services.awol_clear_report_failure(s);
            const int32_t keen = s->non_player ? 0 : get_random(s->professionalism);
            if (!s->non_player && keen > get_random(100)) {
                const double caps = s->int_apps;
                const int32_t fame = static_cast<int32_t>(caps * caps * caps + s->player->current_reputation);
                const int32_t known = get_random(fame);
                const bool famous = known > get_random(50000) ||
                                    (s->nation ? s->nation->reputation : 0) * caps > 200000 + get_random(200000);
                if (famous && spare_non_players.size() > 2) {
                    const SPARE_RECORD sr = spare_non_players.front();
                    spare_non_players.erase(spare_non_players.begin());
                    s->non_player = &database.non_players[sr.record_id];
                    int8_t* a = s->non_player->attributes;
                    if (position(s, PP_GOALKEEPER) == 20 && a[NPA_COACHING] > a[NPA_COACHING_GK]) {
                        std::swap(a[NPA_COACHING], a[NPA_COACHING_GK]);
                        if (get_random(4) == 0) a[NPA_COACHING_GK] = static_cast<int8_t>(50 + get_random(50));
                    }
                    rebalance_non_player_attributes(s);
                    set_non_player_reputations(s);
                }
            }
        }
        // 10. A player with non-player data becomes non-playing staff.
        if (s->player && s->non_player) {
            if (player_stats) player_stats->clear_player(s);
            regen_services.discipline_rewind_ban_history(s);
            regen_services.injury_rewind_history(s);
            const int32_t nation = s->nation ? s->nation->id : random_nation_id();
            const int32_t second = s->nation ? nation_id_of(s->second_nation) : -1;
            add_spare_player_record(s, nation, second);
            s->player = nullptr;
            set_retirement_state(s, 0);
            s->classification = 1;
            if (s->club_contracted)
                if (STAFF_CONTRACT* c = find_club_contract(s)) c->reset_to_default_terms();
            continue;
        }
        // 11. The record waits for regeneration, or a new person takes over
        // a non-playing job.
        DATE date = today;
        if (s->year_of_birth >= 30) {
            const int d = today.day + 1 + get_random(65);
            date = d <= 365 ? DATE::from_day_of_year(static_cast<int16_t>(d), today.year)
                            : DATE::from_day_of_year(static_cast<int16_t>(get_random(35)),
                                                     static_cast<uint16_t>(today.year + 1));
        }
        set_retirement_state(s, 2);
        if (s->non_player) {
            if (staff_records) staff_records->clear_manager_record(s->non_player);
            qx3_club* club = s->club_contracted;
            const int job = s->club_job;
            if (club && job != JOB_MANAGER) {
                if (human_runs(club) && !(job >= 1 && job <= 4)) {
                    leave_all_jobs(s);
                    queue_for_regeneration(s->id, date);
                } else if (get_random(4) != 0 || (job >= 1 && job <= 4) || job == JOB_SCOUT || job == JOB_PHYSIO) {
                    replace_non_player(s);
                } else {
                    leave_all_jobs(s);
                    queue_for_regeneration(s->id, date);
                }
            } else {
                leave_all_jobs(s);
                queue_for_regeneration(s->id, date);
            }
        } else {
            queue_for_regeneration(s->id, date);
        }
    }
    sort_queue();
}

// ---- Regeneration ----

void PLAYER_REGEN::regenerate_players() {
    const DATE today = current_date;
    const size_t n = queue.size();
    for (size_t k = 0; k < n && !queue.empty(); ++k) {
        const REGEN_ENTRY head = queue.front();
        if (!(DATE::from_day_of_year(head.day, head.year) < today) || spare_players.empty()) break;
        qx3_staff* s = staff_at(head.staff_id);
        queue.erase(queue.begin());
        // A head that names nobody is dropped with one report; the pass goes
        // on with the next.
        if (!s) {
            report_failure(kSource, __LINE__);
            continue;
        }
        regenerate_player(s);
    }
    give_future_coaches();
}

void PLAYER_REGEN::give_future_coaches() {
    if (spare_non_players.size() < 3) return;
    const size_t times = spare_non_players.size() - 2;
    // Nobody becomes a candidate while the records are given out (the chosen
    // ones only leave), so one pool serves every choice of the day.
    const COACH_POOL pool = future_coach_pool();
    for (size_t k = 0; k < times && !spare_non_players.empty(); ++k) {
        const SPARE_RECORD sr = spare_non_players.front();
        qx3_staff* s = choose_future_coach(sr.nation_id, &pool);
        if (!s) break;
        s->non_player = &database.non_players[sr.record_id];
        if (s->player) {
            int8_t* a = s->non_player->attributes;
            if (position(s, PP_GOALKEEPER) == 20 && a[NPA_COACHING] > a[NPA_COACHING_GK]) {
                std::swap(a[NPA_COACHING], a[NPA_COACHING_GK]);
                if (get_random(4) == 0) a[NPA_COACHING_GK] = static_cast<int8_t>(50 + get_random(50));
            }
            rebalance_non_player_attributes(s);
            qx3_club* club = s->club_contracted;
            if (club && !human_runs(club)) {
                const int cur = s->player->current_reputation;
                const bool wanted = club->reputation * 0.5 > cur;
                bool coach = false;
                if (wanted && count_club_coaches(club) < 5) {
                    for (qx3_staff*& slot : club->coaches)
                        if (!slot) {
                            slot = s;
                            s->club_job = JOB_PLAYER_COACH;
                            coach = true;
                            break;
                        }
                }
                if (wanted) {
                    if (!coach && !get_club_assistant_manager(club)) {
                        club->assistant_manager = s;
                        s->club_job = JOB_PLAYER_ASSISTANT_MANAGER;
                    }
                } else if (club->reputation * 0.75 > cur && !get_club_assistant_manager(club)) {
                    club->assistant_manager = s;
                    s->club_job = JOB_PLAYER_ASSISTANT_MANAGER;
                }
            }
            set_non_player_reputations(s);
        } else {
            s->non_player->home_reputation = static_cast<int16_t>(1 + get_random(1500));
            s->non_player->current_reputation = static_cast<int16_t>(1 + get_random(1500));
            s->non_player->world_reputation = static_cast<int16_t>(1 + get_random(500));
        }
        spare_non_players.erase(spare_non_players.begin());
    }
}

PLAYER_REGEN::COACH_POOL PLAYER_REGEN::future_coach_pool() {
    COACH_POOL pool;
    const int32_t n = planned_staff_count();
    for (int32_t i = 0; i < n; ++i) {
        qx3_staff* s = &database.staff[i];
        if (!may_become_coach(s)) continue;
        pool.all.push_back(s);
        const int32_t nation = nation_id_of(s->nation);
        auto it = std::lower_bound(pool.by_nation.begin(), pool.by_nation.end(), nation,
                                   [](const auto& e, int32_t id) { return e.first < id; });
        if (it == pool.by_nation.end() || it->first != nation) it = pool.by_nation.insert(it, {nation, {}});
        it->second.push_back(s);
    }
    return pool;
}

qx3_staff* PLAYER_REGEN::choose_future_coach(int32_t nation_id, const COACH_POOL* given) {
    COACH_POOL own;
    if (!given) {
        own = future_coach_pool();
        given = &own;
    }
    static const std::vector<qx3_staff*> none;
    const auto it = std::lower_bound(given->by_nation.begin(), given->by_nation.end(), nation_id,
                                     [](const auto& e, int32_t id) { return e.first < id; });
    const std::vector<qx3_staff*>& home = it != given->by_nation.end() && it->first == nation_id ? it->second : none;
    for (const std::vector<qx3_staff*>* list : {&home, &given->all}) {
        qx3_staff* best = nullptr;
        int32_t best_score = 0;
        for (qx3_staff* s : *list) {
            const int32_t score = rate_future_coach(s);
            if (score > best_score) {
                best = s;
                best_score = score;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

bool PLAYER_REGEN::may_become_coach(const qx3_staff* s) {
    return !s->non_player && get_retirement_state(s) == 0 && s->year_of_birth >= 31;
}

int32_t PLAYER_REGEN::rate_future_coach(qx3_staff* s) {
    const int age = s->year_of_birth;
    if (!may_become_coach(s)) return -10000;
    const qx3_club* club = s->club_contracted;
    const qx3_staff_player* p = s->player;
    int64_t b = get_random((age - 31) * 150);
    if (club && club->reputation != 0 && p) b += (p->current_reputation / club->reputation) * 250;
    if (p) {
        const int half = p->attributes[PA_LEADERSHIP] / 2;
        b += get_random(half * half * half);
        if (p->world_reputation > 7500) b += 100;
        if (p->current_reputation > 7500) b += 50;
    }
    b += ((s->pressure + s->temperament) * 3 + (s->determination + s->loyalty) * 2 + s->adaptability) * 5;
    const int32_t pro = s->professionalism * s->professionalism;
    const int32_t amb = s->ambition * s->ambition;
    const int32_t caps = s->int_apps * s->int_apps;
    if (club) {
        b += pro + amb + (get_club_manager(club) ? 0 : 75);
    } else if (p && get_random(10000) < p->world_reputation) {
        b = (b + pro + amb + caps) * 2;
    } else {
        b += pro + amb + caps;
    }
    return get_random(static_cast<int32_t>(std::clamp<int64_t>(b, INT32_MIN, INT32_MAX)));
}

void PLAYER_REGEN::regenerate_player(qx3_staff* r) {
    // 1. Only a record still waiting and without a club.
    if (get_retirement_state(r) == 0 || r->club_contracted) {
        set_retirement_state(r, 0);
        // He keeps the records he holds: they leave the spare lists, so that
        // nobody else is given them.
        auto drop = [](std::vector<SPARE_RECORD>& list, int32_t id) {
            list.erase(std::remove_if(list.begin(), list.end(), [&](const SPARE_RECORD& e) { return e.record_id == id; }),
                       list.end());
        };
        if (r->player) drop(spare_players, r->player->id);
        if (r->non_player) drop(spare_non_players, r->non_player->id);
        return;
    }
    if (spare_players.empty()) return;
    // 2. The first spare player record.
    const SPARE_RECORD sr = spare_players.front();
    spare_players.erase(spare_players.begin());
    const DATE today = current_date;
    r->classification = 2;
    r->player = &database.players[sr.record_id];
    if (STAFF_STATE* st = runtime_of(r)) st->interest_flags |= 0x40;
    // 3. The old career is forgotten.
    if (player_stats) player_stats->clear_player(r);
    if (staff_records) staff_records->rewind_staff_history(r);
    regen_services.discipline_rewind_ban_history(r);
    regen_services.discipline_clear_staff_member(r);
    regen_services.injury_rewind_history(r);
    regen_services.injury_reset_staff_member(r);
    if (contract_manager) {
        contract_manager->end_club_contract(r);
        contract_manager->end_national_contract(r);
    }
    r->int_apps = 0;
    r->int_goals = 0;
    r->non_player = nullptr;
    clear_runtime_for_new_person(r);
    // 4. Nations.
    r->nation = nation_at(sr.nation_id);
    const int32_t n2 = sr.extra;
    if (n2 > 0 && n2 < database.nation_count) {
        const bool keep_old = comp_records::nation_is(r->nation, well_known::SPAIN) && get_random(100) == 0;
        if (!keep_old) {
            const bool basque = n2 == well_known::PAYS_BASQUE;
            r->second_nation = basque || get_random(2) == 0 ? &database.nations[n2] : nullptr;
        }
    } else {
        r->second_nation = nullptr;
    }
    // 5-7. Names, languages, jobs.
    new_names(r);
    set_db_date(r->club_date_joined, today);
    r->club_contracted = nullptr;
    r->nation_contracted = nullptr;
    r->estimated_wage = 0;
    r->estimated_value = 0;
    redo_languages(r);
    r->club_job = JOB_PLAYER;
    // He has no national side, and a national job without one is cleared by
    // every load of the database: he starts without one, so that a saved and
    // reloaded game holds the same record as the one that played on.
    r->nation_job = 0;
    set_retirement_state(r, 0);
    // 8-9. Ability, age and reputations.
    qx3_staff_player* p = r->player;
    if (get_random(today.year * 10 - 19982) == 0) p->potential_ability = static_cast<int16_t>(120 + get_random(80));
    const double pa = p->potential_ability;
    double ca = 0, home = 0, world = 0, current = 0;
    int age = 0;
    auto swap_if_world_above = [&] {
        if (home < world) {
            home = world + 10;
            world = 1;
        }
        current = home + get_random(50);
    };
    if (r->nation && r->nation->number_staff < 200) {
        const int32_t few = get_random(r->nation->number_staff);
        age = few < get_random(1000) ? 23 + get_random(5) : 17 + get_random(7);
        // The first ability by age band: the older, the higher the floor.
        if (age > 26)
            ca = static_cast<int>(pa * 0.6) + get_random(static_cast<int32_t>(pa * 0.2));
        else if (age > 23)
            ca = static_cast<int>(pa * 0.425) + get_random(static_cast<int32_t>(pa * 0.375));
        else if (age > 20)
            ca = static_cast<int>(pa * 0.25) + get_random(static_cast<int32_t>(pa * 0.55));
        else
            ca = static_cast<int>(pa * 0.25) + get_random(static_cast<int32_t>(pa * 0.6));
        home = ca * 30 + 250 + get_random(750);
        if (pa > 140 && ca > 100 && home < 6500 && age >= 19 && age <= 21 && get_random(4) != 0)
            home = static_cast<int>(home * 1.2);
        if (age > 18)
            world = ca < 140 ? ca * 15 + 1 + get_random(200) : ca * 20 + 250 + get_random(200);
        else
            world = ca < 140 ? ca * 5 + 1 + get_random(200) : (ca + 25) * 10 + get_random(200);
        if (home < 2250) world = 1 + get_random(5);
        swap_if_world_above();
        if (age >= 24) {
            if (home < 6000) home = static_cast<int>(home * 1.35);
            if (current < 6000) current = static_cast<int>(current * 1.35);
            if (ca < pa * 0.65 && get_random(4) != 0) ca = static_cast<int>(pa * 0.65);
        } else if (age < 20) {
            if (ca < pa * 0.5 && get_random(4) != 0) ca = static_cast<int>(pa * 0.5);
            if (ca > 120 && !(age == 17 ? get_random(150) == 0 : get_random(50) == 0)) ca = 120;
        } else {
            if (home < 5750) home = static_cast<int>(home * 1.25);
            if (current < 5750) current = static_cast<int>(current * 1.25);
            if (ca < pa * 0.6 && get_random(4) != 0) ca = static_cast<int>(pa * 0.6);
            if (ca > 140 && get_random(50) != 0) ca = 140;
        }
    } else {
        ca = static_cast<int>(pa * 0.25) + get_random(static_cast<int32_t>(pa * 0.6));
        if (get_random(300) != 0) {
            home = ca * 20 + 250 + get_random(750);
            world = ca * 5 + 1 + get_random(200);
        } else {
            home = ca * 15 + 125 + get_random(750);
            world = ca * 2 + 1 + get_random(200);
        }
        swap_if_world_above();
        const int32_t v = get_random(10000);
        auto cap = [&](int limit, int odds) {
            if (ca > limit && get_random(odds) != 0) ca = limit;
        };
        if (v == 0) {
            age = 15 + get_random(4);
            if (age == 15)
                cap(80, 250);
            else
                cap(100, 150);
        } else if (v < 5000) {
            age = 16 + get_random(3);
            if (age <= 17)
                cap(80, 250);
            else
                cap(100, 150);
        } else if (v <= 9750) {
            age = 17 + get_random(4);
            if (age == 17)
                cap(90, 250);
            else
                cap(110, 150);
        } else {
            age = 21 + get_random(6);
        }
    }
    p->current_ability = at_least_one(ca);
    p->home_reputation = at_least_one(home);
    p->world_reputation = at_least_one(world);
    p->current_reputation = at_least_one(current);
    // 10-11. Birth date and attributes.
    new_birth_date(r, age);
    draw_new_player_attributes(r);
    // 12. The first club.
    const bool played = r->nation && r->nation->league_selection != 0;
    if (r->year_of_birth < 19 && played && get_random(4) != 0) {
        qx3_club* c = choose_club_for_youngster(r);
        if (c && join_club_squad(r, c)) {
            if (NEWS::is_club_human_managed(c)) announce_youth_promotion(r, c);
            qx3_staff* chairman = c->chairman;
            if (p->potential_ability > 80 && chairman && chairman->non_player &&
                get_random(100) < chairman->non_player->attributes[NPA_INTERFERENCE])
                staff_add_favourite_staff(chairman, r, 0);
        }
    } else if ((r->nation && r->nation->league_selection == 0 && get_random(15) != 0) || get_random(10) == 0) {
        if (qx3_club* c = choose_nation_club(r)) join_club_squad(r, c);
    }
    // 13. An unattached youngster is hardly known.
    if (!r->club_contracted && r->year_of_birth < 20) {
        p->current_reputation = std::min<int16_t>(p->current_reputation, 1250);
        p->home_reputation = std::min<int16_t>(p->home_reputation, 1250);
        p->world_reputation = 1;
    }
}

void PLAYER_REGEN::draw_new_player_attributes(qx3_staff* r) {
    qx3_staff_player* p = r->player;
    int8_t* a = p->attributes;
    const int age = r->year_of_birth;
    auto rnd = [](int n) { return get_random(n); };
    // Acceleration, then pace from it.
    int acc;
    if (p->potential_ability > 100 && (a[PA_FLAIR] > 15 || a[PA_TECHNIQUE] > 15) && rnd(3) == 0)
        acc = 10 + rnd(11);
    else
        acc = rnd(4) != 0 ? 8 + rnd(10) : 5 + rnd(16);
    if (acc > 15)
        acc -= rnd(5);
    else if (acc < 5)
        acc += rnd(10);
    else if (acc <= 9)
        acc += rnd(8);
    a[PA_ACCELERATION] = clamp_attribute(acc);
    acc = a[PA_ACCELERATION];
    int pace;
    if (acc > 15)
        pace = 10 + rnd(11);
    else if (acc >= 11)
        pace = 8 + rnd(10);
    else if (acc < 5)
        pace = 1 + rnd(10);
    else
        pace = rnd(4) != 0 ? 5 + rnd(16) : 5 + rnd(10);
    a[PA_PACE] = clamp_attribute(pace);
    // Agility.
    int agility;
    if (p->positions[PP_GOALKEEPER] == 20 && rnd(5) != 0) {
        const int bar = 100 + rnd(20);
        agility = p->potential_ability > bar ? 10 + rnd(11) : 5 + rnd(16);
    } else {
        agility = 1 + rnd(20);
    }
    if (agility > 15)
        agility -= rnd(6);
    else if (agility < 5)
        agility += rnd(6);
    a[PA_AGILITY] = clamp_attribute(agility);
    // Jumping by the positions he plays.
    int k = -5;
    if (p->positions[PP_DEFENDER] >= 15 && p->sides[PS_CENTRAL] >= 15)
        k = 5;
    else if (p->positions[PP_DEFENDER] >= 15 || p->positions[PP_GOALKEEPER] >= 15 || p->positions[PP_ATTACKER] >= 15)
        k = 0;
    const int j1 = rnd(3 * k);
    a[PA_JUMPING] = clamp_attribute(j1 + rnd(20));
    // Natural fitness and work rate.
    int fit = 1 + rnd(20);
    if (fit > 15)
        fit -= rnd(6);
    else if (fit < 8)
        fit += rnd(10);
    a[PA_NATURAL_FITNESS] = clamp_attribute(fit);
    int work = 1 + rnd(20);
    if (work > 15)
        work -= rnd(5);
    else if (work < 5)
        work += rnd(10);
    else if (work <= 9)
        work += rnd(5);
    a[PA_WORK_RATE] = clamp_attribute(work);
    // Stamina by age.
    int st;
    if (age < 18) {
        st = 1 + rnd(20);
        if (st > 15)
            st -= rnd(8);
        else if (st < 5)
            st += rnd(8);
        else if (st <= 9)
            st += rnd(6);
    } else if (age <= 23) {
        st = 3 + rnd(18);
        if (st > 15)
            st -= rnd(5);
        else if (st < 5)
            st += rnd(10);
        else if (st <= 9)
            st += rnd(5);
    } else {
        st = 6 + rnd(15);
        if (st > 15)
            st -= rnd(3);
        else if (st < 10)
            st += rnd(8);
    }
    if (st < 10 && a[PA_WORK_RATE] > 15) st += rnd(5);
    a[PA_STAMINA] = clamp_attribute(st);
    // Strength by age.
    int str = 1 + rnd(20);
    if (age < 18) {
        if (str > 15)
            str -= rnd(10);
        else if (str < 5)
            str += rnd(6);
    } else if (age <= 23) {
        if (str > 15)
            str -= rnd(8);
        else if (str < 5)
            str += rnd(8);
    } else {
        if (str > 15)
            str -= rnd(5);
        else if (str < 5)
            str += rnd(10);
    }
    a[PA_STRENGTH] = clamp_attribute(str);
    // Experience. Anticipation and decisions may fall below 1 by the
    // draws; they are raised to 1.
    auto lower = [&](int index, int n) { a[index] = clamp_attribute(a[index] - rnd(n)); };
    auto lower_by_band = [&](int index, int above_15, int above_10) {
        if (a[index] > 15)
            lower(index, above_15);
        else if (a[index] > 10 && above_10 > 0)
            lower(index, above_10);
    };
    if (age < 18) {
        lower(PA_ANTICIPATION, 40);
        lower(PA_DECISIONS, 40);
        lower_by_band(PA_IMPORTANT_MATCHES, 8, 5);
        lower_by_band(PA_LEADERSHIP, 10, 8);
    } else if (age <= 23) {
        lower(PA_ANTICIPATION, 20);
        lower(PA_DECISIONS, 20);
        lower_by_band(PA_IMPORTANT_MATCHES, 5, 0);
        lower_by_band(PA_LEADERSHIP, 8, 5);
    }
    if (age <= 23 && a[PA_LEADERSHIP] > 15) lower(PA_LEADERSHIP, 8);
    if (age >= 26 && age <= 28) {
        for (int index : {PA_STRENGTH, PA_CONSISTENCY, PA_STAMINA, PA_IMPORTANT_MATCHES})
            if (a[index] < 5) a[index] = clamp_attribute(a[index] + rnd(8));
        lower(PA_ANTICIPATION, 10);
        lower(PA_DECISIONS, 10);
        lower_by_band(PA_LEADERSHIP, 5, 3);
    }
}

qx3_club* PLAYER_REGEN::choose_club_for_youngster(qx3_staff* r) {
    qx3_club* best = nullptr;
    int32_t best_score = -25000;
    for (int32_t i = 0; i < database.club_count; ++i) {
        qx3_club* c = &database.clubs[i];
        if (is_national_team(c) || !c->nation) continue;
        if (staff_is_foreign_in_nation(r, c->nation, 1)) continue;
        int senior = 0;
        if (get_parent_club(c, &senior, 1) && senior == 0) continue;
        int squad = 0;
        if (closed_to(r, c, &squad)) continue;
        const int32_t score = rate_club_for_youngster(r, c, squad);
        if (score > best_score) {
            best = c;
            best_score = score;
        }
    }
    return best;
}

int32_t PLAYER_REGEN::rate_club_for_youngster(qx3_staff* r, qx3_club* club, int squad_size) {
    const int rep = club->reputation;
    const qx3_staff_player* p = r->player;
    int32_t s = closeness_score(r, club);
    if (p->potential_ability > 100 + get_random(20)) {
        if (club->training == 20) {
            s += rep / 2 + 7000;
        } else {
            const int32_t keen = get_random(club->training);
            if (keen > get_random(20)) s += rep / 2 + club->training * 50 + 5000;
        }
    }
    if (p->potential_ability > 50 && division_running(club)) {
        if (rep > 4250)
            s += squad_size < 35 ? 1000 : squad_size < 40 ? 750 : 500;
        else
            s += 500;
    }
    const qx3_staff* manager = club->manager;
    if (manager && manager->non_player && !human_runs(club)) {
        const int youngsters = manager->non_player->attributes[NPA_YOUNGSTERS];
        s += (youngsters - 10) * 30;
        const int judging =
            get_non_player_rating(manager->non_player, manager->non_player->attributes[NPA_JUDGING_POTENTIAL]);
        if (p->potential_ability > 100 + get_random(75)) s += (judging - 10) * 60;
        if (judging + youngsters + club->training > 40 && rep > 4250 && p->potential_ability > 80) {
            if (s < rep)
                s = rep;
            else
                s += 250;
        }
    }
    return r->nation == club->nation ? get_random(s + 1000) : get_random(s);
}

qx3_club* PLAYER_REGEN::choose_nation_club(qx3_staff* r) {
    const qx3_nation* n = r->nation;
    if (!n) return nullptr;
    using comp_records::nation_is;
    int32_t list = n->id;
    if ((nation_is(n, well_known::WALES) || nation_is(n, well_known::REPUBLIC_OF_IRELAND)) ||
        (nation_is(n, well_known::NORTHERN_IRELAND) && get_random(5) < 2))
        list = well_known::ENGLAND;
    if (list < 0 || static_cast<size_t>(list) >= nation_clubs.size() || nation_clubs[static_cast<size_t>(list)].empty())
        return nullptr;
    qx3_club* best = nullptr;
    int32_t best_score = -25000;
    for (qx3_club* c : nation_clubs[static_cast<size_t>(list)]) {
        if (closed_to(r, c)) continue;
        const int32_t score = get_random(closeness_score(r, c));
        if (score > best_score) {
            best = c;
            best_score = score;
        }
    }
    return best;
}

bool PLAYER_REGEN::join_club_squad(qx3_staff* r, qx3_club* club) {
    qx3_staff** slot = nullptr;
    for (qx3_staff*& s : club->squad)
        if (!s) {
            slot = &s;
            break;
        }
    if (!slot) return false;
    *slot = r;
    r->club_contracted = club;
    r->estimated_wage = 0;
    int32_t value = contract_manager ? contract_manager->get_player_value(r, club, 1, -1, 0) : 0;
    if (club->professional_status == 3) value = std::min(value, 5000);
    r->estimated_value = value;
    set_staff_flags(r, 1);
    if (get_random(4) == 0) staff_add_favourite_club(r, club, 0);
    set_db_date(r->club_contract_expires, contract_expiry(club, r->year_of_birth >= 19));
    if (STAFF_CONTRACT* c = contract_manager ? contract_manager->create_staff_contract(r, value) : nullptr) {
        if (human_runs(club)) {
            contract_manager->review_new_player_status(r, club);
            c->status = static_cast<uint8_t>((c->status & 0x0F) | (6 << 4));
            c->type_and_flags = static_cast<uint8_t>((c->type_and_flags & 0xC0) | CONTRACT_TYPE_ROLLING);
        }
        c->set_default_wage();
        c->squad_number = 0;
    }
    if (SQUAD_MANAGER::club_uses_squad_numbers(club)) SQUAD_MANAGER::choose_squad_number(club, r);
    return true;
}

void PLAYER_REGEN::replace_non_player(qx3_staff* t) {
    const DATE today = current_date;
    set_retirement_state(t, 0);
    t->classification = 1;
    if (staff_records) staff_records->rewind_staff_history(t);
    t->int_apps = 0;
    t->int_goals = 0;
    clear_runtime_for_new_person(t);
    new_names(t);
    set_db_date(t->club_date_joined, today);
    redo_languages(t);
    qx3_staff_non_player* np = t->non_player;
    if (np) {
        const double pa = np->potential_ability;
        double ca = 1 + get_random(static_cast<int32_t>(pa * 0.75));
        if (ca < pa * 0.5) ca = static_cast<int>(pa * 0.5);
        double home = ca * 25 + 1 + get_random(750);
        double world = ca * 15 + 1 + get_random(200);
        if (home < world) {
            home = world + 10;
            world = 1;
        }
        const double current = home + get_random(50);
        np->current_ability = at_least_one(ca);
        np->home_reputation = at_least_one(home);
        np->world_reputation = at_least_one(world);
        np->current_reputation = at_least_one(current);
    }
    const int job = t->club_contracted ? t->club_job : t->nation_contracted ? t->nation_job : -1;
    int age;
    switch (job) {
    case JOB_CHAIRMAN: age = 36 + get_random(20); break;
    case JOB_MANAGING_DIRECTOR:
    case JOB_GENERAL_MANAGER: age = 40 + get_random(25); break;
    case JOB_DIRECTOR_OF_FOOTBALL: age = 37 + get_random(10); break;
    case JOB_ASSISTANT_MANAGER:
    case JOB_RESERVE_TEAM_MANAGER: age = 35 + get_random(15); break;
    case JOB_COACH: age = 32 + get_random(15); break;
    case JOB_PHYSIO: age = 35 + get_random(25); break;
    default: age = 39 + get_random(15); break;
    }
    new_birth_date(t, age);
    const qx3_club* club = t->club_contracted;
    if (club && np && t->club_job == JOB_CHAIRMAN) {
        int8_t* a = np->attributes;
        auto r20 = [] { return static_cast<int8_t>(1 + get_random(20)); };
        auto d100 = [] {
            const int up = get_random(100);
            return static_cast<int8_t>(up - get_random(100));
        };
        auto put = [&](int index, int8_t v) { a[index] = v; };
        if (club->reputation > 6250) {
            const bool plc = club->plc != 0;
            put(NPA_BUSINESS, plc ? static_cast<int8_t>(10 + get_random(11)) : r20());
            put(NPA_DIRECTNESS, r20());
            put(NPA_DISCIPLINE, r20());
            put(NPA_INTERFERENCE, r20());
            put(NPA_MAN_HANDLING, d100());
            put(NPA_PATIENCE, r20());
            put(NPA_MOTIVATING, r20());
            put(NPA_RESOURCES, plc ? static_cast<int8_t>(6 + get_random(15)) : static_cast<int8_t>(10 + get_random(11)));
        } else {
            const bool middle = club->reputation > 3250;
            put(NPA_BUSINESS, r20());
            put(NPA_DIRECTNESS, r20());
            put(NPA_DISCIPLINE, r20());
            put(NPA_INTERFERENCE, r20());
            put(NPA_MAN_HANDLING, d100());
            if (middle) {
                put(NPA_PATIENCE, get_random(5) != 0 ? static_cast<int8_t>(5 + get_random(16)) : r20());
                put(NPA_MOTIVATING, r20());
                put(NPA_RESOURCES, get_random(10) != 0 ? static_cast<int8_t>(1 + get_random(15))
                                                       : static_cast<int8_t>(6 + get_random(15)));
            } else {
                put(NPA_PATIENCE, get_random(10) != 0 ? static_cast<int8_t>(6 + get_random(15)) : r20());
                put(NPA_MOTIVATING, d100());
                put(NPA_RESOURCES, get_random(100) != 0 ? static_cast<int8_t>(6 + get_random(15))
                                                        : static_cast<int8_t>(1 + get_random(10)));
            }
        }
    }
    if (np) {
        static const int kFormationBounds[] = {34, 40, 60, 90, 94, 96, 108, 111, 121, 125};
        const int v = get_random(125);
        int formation = 0;
        while (formation < 9 && v >= kFormationBounds[formation]) ++formation;
        np->preferred_formation = static_cast<int8_t>(formation);
    }
    if (club && np && contract_manager && contract_manager->is_suitable_for_job(t->club_job, 0)) {
        contract_manager->end_club_contract(t);
        t->estimated_wage = 0;
        set_db_date(t->club_contract_expires, contract_expiry(club, true));
        if (STAFF_CONTRACT* c = find_club_contract(t)) c->reset_to_default_terms();
    }
    rebalance_non_player_attributes(t);
}
