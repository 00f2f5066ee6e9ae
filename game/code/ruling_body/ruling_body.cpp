#include "ruling_body.h"

#include "Database.h"
#include "byte_codec.h"
#include "comp.h"
#include "comp_records.h"
#include "contract_manager.h"
#include "discipline_manager.h"
#include "errors.h"
#include "fix_man.h"
#include "friendly.h"
#include "game_state.h"
#include "index.h"
#include "match_stats.h"
#include "staff_contracts.h"

#include <algorithm>
#include <cstring>

// ---- Records ----

void BAN::write_bytes(uint8_t* out) const {
    out[0] = matches;
    out[1] = matches_served;
    le::put_i16(out + 2, days);
    start_date.write_bytes(out + 4);
    std::memcpy(out + 12, bodies, 4);
    out[16] = reason;
    le::put_i16(out + 17, reason_count);
    out[19] = ban_flags;
}

BAN BAN::read_bytes(const uint8_t* in) {
    BAN b;
    b.matches = in[0];
    b.matches_served = in[1];
    b.days = le::get_i16(in + 2);
    b.start_date = DATE::read_bytes(in + 4);
    std::memcpy(b.bodies, in + 12, 4);
    b.reason = in[16];
    b.reason_count = le::get_i16(in + 17);
    b.ban_flags = in[19];
    return b;
}

bool BAN::operator==(const BAN& o) const {
    return matches == o.matches && matches_served == o.matches_served && days == o.days &&
           start_date == o.start_date && std::memcmp(bodies, o.bodies, 4) == 0 && reason == o.reason &&
           reason_count == o.reason_count && ban_flags == o.ban_flags;
}

void PLAYER_DISCIPLINE::write_bytes(uint8_t* out) const {
    le::put_i32(out, staff_index);
    out[4] = yellow_cards;
    out[5] = red_cards;
    le::put_i16(out + 6, ban_index);
    le::put_i16(out + 8, static_cast<int16_t>(points));
    std::memcpy(out + 10, rule_bytes, 3);
    out[13] = rule_flags;
}

PLAYER_DISCIPLINE PLAYER_DISCIPLINE::read_bytes(const uint8_t* in) {
    PLAYER_DISCIPLINE e;
    e.staff_index = le::get_i32(in);
    e.yellow_cards = in[4];
    e.red_cards = in[5];
    e.ban_index = le::get_i16(in + 6);
    e.points = le::get_u16(in + 8);
    std::memcpy(e.rule_bytes, in + 10, 3);
    e.rule_flags = in[13];
    return e;
}

void PENDING_BAN::write_bytes(uint8_t* out) const {
    ban.write_bytes(out);
    date.write_bytes(out + 20);
    le::put_i32(out + 28, staff_index);
    encode_fixture(fixture, out + 32);
}

PENDING_BAN PENDING_BAN::read_bytes(const uint8_t* in) {
    PENDING_BAN p;
    p.ban = BAN::read_bytes(in);
    p.date = DATE::read_bytes(in + 20);
    p.staff_index = le::get_i32(in + 28);
    decode_fixture(in + 32, p.fixture);
    return p;
}

CARD_LINE read_card_line(const uint8_t* record, int side, int place) {
    namespace P = match_stats_layout::player;
    const uint8_t* e = record + MATCH_STATS_RECORD::player_at(side, place);
    CARD_LINE l;
    l.staff_index = le::get_i32(e + P::staff);
    if (le::get_i32(e + P::player_record) == -1) l.staff_index = -1;
    if (place >= 11 && e[P::minute_on] == 255) l.staff_index = -1;
    l.yellow_cards = e[P::yellow_cards];
    l.red_card = e[P::sendings_off] != 0 ? 1 : 0;
    l.card_codes[0] = e[P::first_card_reason];
    l.card_codes[1] = e[P::second_card_reason];
    return l;
}

// ---- The body ----

RULING_BODY::RULING_BODY(DISCIPLINE_MANAGER* manager, uint8_t index) : body_index(index), manager_(manager) {}

void RULING_BODY::process_cards(const CARD_LINE&, FIXTURE*) {}
int RULING_BODY::process_points(int32_t, FIXTURE*) { return 0; }
void RULING_BODY::get_scope_name(char*, int32_t, int) const { QX_REPORT(); }
int RULING_BODY::get_ban_warning(const PLAYER_DISCIPLINE&, uint8_t*, uint8_t*, const qx3_club_comp*) const {
    return 0;
}

PLAYER_DISCIPLINE* RULING_BODY::get_player_entry(int32_t staff, bool create) {
    BODY_LINK* link = manager_->get_link(staff, link_slot);
    if (!link) return nullptr;
    int32_t index = link->body == body_index ? link->entry : -1;
    if (index == -1) {
        if (!create) return nullptr;
        const PARKED_LINK* parked = manager_->find_parked_link(staff, link_slot);
        if (parked && parked->link.body == body_index) QX_REPORT();  // the parked entry is not reused
        PLAYER_DISCIPLINE e;
        e.staff_index = staff;
        entries.push_back(e);
        index = static_cast<int32_t>(entries.size()) - 1;
        manager_->set_ruling_body_link(staff, link_slot, body_index, index);
    }
    if (index < 0 || index >= static_cast<int32_t>(entries.size())) {
        QX_REPORT();
        return nullptr;
    }
    return &entries[static_cast<size_t>(index)];
}

void RULING_BODY::set_entry_ban(int32_t staff, int16_t ban_index) {
    PLAYER_DISCIPLINE* e = get_player_entry(staff, true);
    if (!e) return;
    const int16_t old = e->ban_index;
    if (old >= 0 && old != ban_index && old < static_cast<int16_t>(manager_->bans.size())) {
        const BAN previous = manager_->bans[static_cast<size_t>(old)];
        BAN& now = manager_->bans[static_cast<size_t>(ban_index)];
        if (previous.days > 0)
            now.days = static_cast<int16_t>(std::min(32000, (now.days > 0 ? now.days : 0) + previous.days));
        else if (previous.matches != 255 && previous.matches > previous.matches_served)
            now.matches = static_cast<uint8_t>(
                std::min(254, (now.matches == 255 ? 0 : now.matches) + previous.matches - previous.matches_served));
        manager_->remove_ban(staff, old);
        e = get_player_entry(staff, true);
        if (!e) return;
    }
    e->ban_index = ban_index;
}

void RULING_BODY::clear_entry_ban(int32_t staff) {
    if (PLAYER_DISCIPLINE* e = get_player_entry(staff, false)) e->ban_index = -1;
}

void RULING_BODY::process_due_bans(const DATE& today) {
    // The bodies append their records in date order: the first one still
    // ahead stops the processing.
    while (!pending_bans.empty()) {
        PENDING_BAN p = pending_bans.front();
        if (today < p.date) break;
        pending_bans.erase(pending_bans.begin());
        p.ban.start_date = p.date;
        if (!get_player_entry(p.staff_index, false)) continue;
        manager_->count_ban_match(p.staff_index, body_index, false);
        PLAYER_DISCIPLINE* e = get_player_entry(p.staff_index, false);
        if (!e) continue;
        BAN* current = manager_->ban_of(e);
        if (!current) {
            p.ban.ban_flags &= static_cast<uint8_t>(~BAN_FURTHER);
            manager_->add_ban(p.staff_index, p.ban);
        } else {
            p.ban.ban_flags |= BAN_FURTHER;
            if (p.ban.matches != 255)
                current->matches = static_cast<uint8_t>(
                    current->matches == 255 ? p.ban.matches : std::min(254, current->matches + p.ban.matches));
            if (p.ban.days != -1)
                current->days = static_cast<int16_t>(
                    current->days == -1 ? p.ban.days : std::min(32000, current->days + p.ban.days));
        }
        if (p.staff_index >= 0 && p.staff_index < database.staff_count)
            manager_->announce_ban(&database.staff[p.staff_index], p.ban, &p.fixture);
    }
}

void RULING_BODY::drop_entry(size_t i) {
    const int32_t staff = entries[i].staff_index;
    PARKED_LINK* parked = manager_->find_parked_link(staff, link_slot);
    if (parked && parked->link.body == body_index)
        parked->link.entry = -1;
    else
        manager_->set_ruling_body_link(staff, link_slot, body_index, -1);
    entries[i].staff_index = -1;
}

void RULING_BODY::expire_card_counts() {
    const int limit = nation == -1 && continent == -1 ? 4 : 2;
    for (size_t i = 0; i < entries.size(); ++i) {
        PLAYER_DISCIPLINE& e = entries[i];
        if (e.staff_index < 0) continue;
        BAN* ban = manager_->ban_of(&e);
        if (!ban) {
            drop_entry(i);
        } else if (current_date.year - ban->start_date.year < limit) {
            e.yellow_cards = e.red_cards = 0;
            e.points = 0;
            e.rule_flags &= 0xC0;
        } else {
            manager_->remove_ban(e.staff_index, e.ban_index);
            drop_entry(i);
        }
    }
    compact_entries();
}

void RULING_BODY::compact_entries() {
    std::vector<PLAYER_DISCIPLINE> kept;
    kept.reserve(entries.size());
    for (const PLAYER_DISCIPLINE& e : entries) {
        if (e.staff_index < 0) continue;
        const int32_t at = static_cast<int32_t>(kept.size());
        kept.push_back(e);
        PARKED_LINK* parked = manager_->find_parked_link(e.staff_index, link_slot);
        if (parked && parked->link.body == body_index)
            parked->link.entry = at;
        else
            manager_->set_ruling_body_link(e.staff_index, link_slot, body_index, at);
    }
    entries = std::move(kept);
}

void RULING_BODY::clear_card_counts(const qx3_club* club) {
    for (PLAYER_DISCIPLINE& e : entries) {
        if (e.staff_index < 0 || e.staff_index >= database.staff_count) continue;
        if (!club || database.staff[e.staff_index].club_contracted == club) e.yellow_cards = 0;
    }
}

bool RULING_BODY::governs(const qx3_club* club) const {
    if (nation == -1 && continent == -1) return true;
    if (!club || !club->nation) return false;
    if (nation != -1) return club->nation->id == nation;
    return club->nation->continent && club->nation->continent->id == continent;
}

namespace {
bool is_trialist(const qx3_staff* s) {
    if (!contract_manager) return false;
    const STAFF_CONTRACT* c = contract_manager->get_club_contract(s);
    return c && c->type() == 5;
}
bool is_restricted_comp(const FIXTURE* f) {
    return FRIENDLY::is_friendly_comp(f->comp) || (well_known::RESERVE >= 0 && f->comp_id == well_known::RESERVE);
}
}  // namespace

void RULING_BODY::process_match(FIXTURE* f, const uint8_t* record, bool home, bool away, bool count) {
    if (!f || !record) return;
    const bool british = nation != -1 && (nation == well_known::ENGLAND || nation == well_known::SCOTLAND ||
                                          nation == well_known::NORTHERN_IRELAND || nation == well_known::WALES ||
                                          nation == well_known::REPUBLIC_OF_IRELAND);
    const bool restricted = is_restricted_comp(f) && !british;
    qx3_club* sides[2] = {f->home, f->away};
    const bool enabled[2] = {home, away};
    if (count) {
        for (int s = 0; s < 2; ++s) {
            qx3_club* club = sides[s];
            if (!enabled[s] || !club) continue;
            const uint8_t first_team = s == 0 ? f->home_first_team : f->away_first_team;
            if (comp_records::is_national_side(club) && !is_second_national_team(club) && first_team) {
                manager_->count_world_ban_matches(club);
                continue;
            }
            for (qx3_staff* p : club->squad) {
                if (!p || p->id < 0 || p->id >= database.staff_count || is_trialist(p)) continue;
                manager_->count_ban_match(p->id, body_index, true);
            }
        }
    }
    const bool national_home = comp_records::is_national_side(f->home);
    for (int s = 0; s < 2; ++s) {
        if (!enabled[s]) continue;
        for (int place = 0; place < 20; ++place) {
            const CARD_LINE line = read_card_line(record, s, place);
            if (line.staff_index < 0 || line.staff_index >= database.staff_count) continue;
            if (manager_->check_misconduct(line, f, this)) continue;
            if (!national_home && is_trialist(&database.staff[line.staff_index])) continue;
            if (restricted &&
                !(line.red_card && line.yellow_cards < 2 && (line.card_codes[0] >= 10 || line.card_codes[1] >= 10)))
                continue;
            process_cards(line, f);
        }
    }
}

bool RULING_BODY::is_banned(qx3_staff* staff, bool global_only, int16_t ahead, const FIXTURE* fixture) {
    if (!staff) return false;
    const int32_t id = staff->id;
    if (!get_player_entry(id, false)) return false;
    manager_->count_ban_match(id, body_index, false);
    PLAYER_DISCIPLINE* e = get_player_entry(id, false);
    const BAN* ban = e ? manager_->ban_of(e) : nullptr;
    if (!ban) return false;
    if (global_only && !(ban->ban_flags & BAN_GLOBAL)) return false;
    if (current_date < ban->start_date) {
        if (!fixture) return false;
        const DATE fd = fixture->get_date();
        if (fd < ban->start_date) return false;
        if (!fix_man) return false;
        // The player's side's unplayed fixtures of this body from the
        // ban's start to the fixture: the ban covers the first `matches`.
        const bool home_side = fixture->home && (fixture->home == staff->club_contracted ||
                                                 fixture->home == staff->nation_contracted);
        const int32_t side = home_side ? fixture->home_id : fixture->away_id;
        const int32_t first_team = home_side ? fixture->home_first_team : fixture->away_first_team;
        std::vector<FIXTURE> list;
        fix_man->get_fixtures(ban->start_date.day, ban->start_date.year, fd.day, fd.year, side, &list, -1, -2,
                              first_team);
        const uint8_t marker = fixture->comp ? (get_comp(fixture->comp_id) ? get_comp(fixture->comp_id)->marker
                                                                            : NO_BODY)
                                             : NO_BODY;
        int n = 0;
        for (const FIXTURE& g : list) {
            if (g.is_played()) continue;
            const COMP* c = get_comp(g.comp_id);
            if (c && c->marker == marker) ++n;
        }
        return static_cast<int8_t>(ban->matches) >= n;
    }
    if (ban->days != -1) return !fixture || fixture->get_date().days_since(ban->start_date) < ban->days;
    return static_cast<int8_t>(ban->matches_served) + ahead <= static_cast<int8_t>(ban->matches);
}

int RULING_BODY::get_warning(int32_t staff, uint8_t* matches, uint8_t* days, const qx3_club_comp* comp) {
    const PLAYER_DISCIPLINE* e = get_player_entry(staff, false);
    return e ? get_ban_warning(*e, matches, days, comp) : 0;
}

int RULING_BODY::make_sending_off_ban(PENDING_BAN& out, const CARD_LINE& line, bool as_matches) const {
    if (line.yellow_cards > 1) return 0;
    const int e = severity_scale;
    const uint8_t code = line.red_code();
    int m = 0;
    switch (code) {
    case 9:
        if (e < 3) return 0;
        m = e < 8 ? 1 : e < 15 ? 2 : 3;
        break;
    case 10:
        if (e < 3) return 0;
        m = e < 5 ? 1 : e < 9 ? 2 : e < 13 ? 3 : e < 17 ? 4 : 5;
        break;
    case 11: m = 4 + (2 * e) / 5; break;
    case 12: m = 12 + (7 * e) / 5; break;
    default: return 0;
    }
    BAN& b = out.ban;
    b.matches = as_matches ? static_cast<uint8_t>(m) : 255;
    b.days = as_matches ? -1 : static_cast<int16_t>(7 * m);
    b.matches_served = 0;
    b.start_date = current_date;
    b.reason = BAN_MISCONDUCT;
    out.staff_index = line.staff_index;
    return 1;
}

BAN RULING_BODY::make_ban(uint8_t matches, uint8_t reason, int16_t count, const DATE& start) const {
    BAN b;
    b.matches = matches;
    b.matches_served = 0;
    b.days = -1;
    b.start_date = start;
    b.reason = reason;
    b.reason_count = count;
    b.ban_flags = 0;
    b.bodies[link_slot] = body_index;
    return b;
}

void RULING_BODY::give_ban(int32_t staff, BAN ban, FIXTURE* fixture) {
    manager_->add_ban(staff, ban);
    if (staff >= 0 && staff < database.staff_count) manager_->announce_ban(&database.staff[staff], ban, fixture);
}

void RULING_BODY::add_pending(PENDING_BAN p, const DATE& date, FIXTURE* fixture) {
    p.ban.bodies[link_slot] = body_index;
    p.date = date;
    if (fixture) p.fixture = *fixture;
    pending_bans.push_back(p);
}

// ---- Its part of "discipline.dat" ----

void RULING_BODY::encode(std::vector<uint8_t>& out) const {
    uint8_t b[PENDING_BAN::BYTES];
    le::put_i32(b, static_cast<int32_t>(entries.size()));
    out.insert(out.end(), b, b + 4);
    for (const PLAYER_DISCIPLINE& e : entries) {
        e.write_bytes(b);
        out.insert(out.end(), b, b + PLAYER_DISCIPLINE::BYTES);
    }
    le::put_i16(b, static_cast<int16_t>(pending_bans.size()));
    out.insert(out.end(), b, b + 2);
    for (const PENDING_BAN& p : pending_bans) {
        p.write_bytes(b);
        out.insert(out.end(), b, b + PENDING_BAN::BYTES);
    }
}

namespace {
template <class T> T* record_at(T* table, int32_t count, int32_t id, bool* ok) {
    if (id == -1) return nullptr;
    if (id < 0 || id >= count || !table) {
        *ok = false;
        return nullptr;
    }
    return table + id;
}
}  // namespace

bool RULING_BODY::decode(const uint8_t*& p, size_t& left, std::string* error) {
    le::reader r{p, left};
    auto bad = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    int32_t n = 0;
    if (!r.i32(&n) || n < 0 || static_cast<size_t>(n) > r.left / PLAYER_DISCIPLINE::BYTES)
        return bad("a body's entries are cut short");
    std::vector<PLAYER_DISCIPLINE> read(static_cast<size_t>(n));
    const uint8_t* at = nullptr;
    for (auto& e : read) {
        r.take(PLAYER_DISCIPLINE::BYTES, &at);
        e = PLAYER_DISCIPLINE::read_bytes(at);
        if (e.staff_index < -1 || e.staff_index >= database.staff_count)
            return bad("a body's entry names no staff member");
        if (e.ban_index < -1) return bad("a body's entry names no ban");
    }
    int16_t m = 0;
    if (!r.i16(&m) || m < 0 || static_cast<size_t>(m) > r.left / PENDING_BAN::BYTES)
        return bad("a body's pending bans are cut short");
    std::vector<PENDING_BAN> pending(static_cast<size_t>(m));
    for (auto& pb : pending) {
        r.take(PENDING_BAN::BYTES, &at);
        pb = PENDING_BAN::read_bytes(at);
        if (pb.staff_index < 0 || pb.staff_index >= database.staff_count)
            return bad("a pending ban names no staff member");
        for (uint8_t b : pb.ban.bodies)
            if (b != NO_BODY && b >= RULING_BODY_COUNT) return bad("a pending ban names no ruling body");
        bool ok = true;
        FIXTURE& f = pb.fixture;
        f.comp = record_at(database.club_comps, database.club_comp_count, f.comp_id, &ok);
        f.stadium = record_at(database.stadiums, database.stadium_count, f.stadium_id, &ok);
        f.home = record_at(database.clubs, database.club_count, f.home_id, &ok);
        f.away = record_at(database.clubs, database.club_count, f.away_id, &ok);
        if (!ok) return bad("a pending ban's match names records that do not exist");
    }
    entries = std::move(read);
    pending_bans = std::move(pending);
    p = r.p;
    left = r.left;
    return true;
}
