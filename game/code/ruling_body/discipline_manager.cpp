#include "discipline_manager.h"

#include "Database.h"
#include "byte_codec.h"
#include "comp.h"
#include "comp_records.h"
#include "contract_manager.h"
#include "errors.h"
#include "fixture.h"
#include "friendly.h"
#include "game_state.h"
#include "index.h"
#include "key_nation.h"
#include "llist.h"
#include "news.h"
#include "os.h"
#include "record_utils.h"
#include "staff_contracts.h"
#include "transfer_manager.h"
#include "zip_member.h"

#include <algorithm>
#include <cstring>

DISCIPLINE_MANAGER* discipline_manager = nullptr;

namespace {
constexpr const char* kMember = "discipline.dat";
constexpr const char* kOwner = "DISCIPLINE_MANAGER";

bool valid_staff(int32_t id) { return id >= 0 && id < database.staff_count; }

void put(std::vector<uint8_t>& out, const uint8_t* b, int n) { out.insert(out.end(), b, b + n); }
void put_i16(std::vector<uint8_t>& out, int16_t v) {
    uint8_t b[2];
    le::put_i16(b, v);
    put(out, b, 2);
}
}  // namespace

// ---- Records ----

void STAFF_DISCIPLINE::write_bytes(uint8_t* out) const {
    for (int s = 0; s < 4; ++s) {
        out[s * 5] = links[s].body;
        le::put_i32(out + s * 5 + 1, links[s].entry);
    }
    le::put_i32(out + 20, history_first);
    le::put_i32(out + 24, history_last);
    out[28] = parked_count;
}

STAFF_DISCIPLINE STAFF_DISCIPLINE::read_bytes(const uint8_t* in) {
    STAFF_DISCIPLINE d;
    for (int s = 0; s < 4; ++s) {
        d.links[s].body = in[s * 5];
        d.links[s].entry = le::get_i32(in + s * 5 + 1);
    }
    d.history_first = le::get_i32(in + 20);
    d.history_last = le::get_i32(in + 24);
    d.parked_count = in[28];
    return d;
}

int compare_world_ban_entries(const WORLD_BAN_ENTRY& a, const WORLD_BAN_ENTRY& b) {
    if (a.nation_id != b.nation_id) return a.nation_id < b.nation_id ? -1 : 1;
    if (a.staff_index == -1 || b.staff_index == -1 || a.staff_index == b.staff_index) return 0;
    return a.staff_index < b.staff_index ? -1 : 1;
}

// ---- Construction ----

DISCIPLINE_MANAGER::DISCIPLINE_MANAGER(const char* save_path) {
    history_ = std::make_unique<FILE_LLIST>(make_data_path("QX3_TEMP", "ban_history.tmp"), BAN::BYTES);
    if (save_path && load_from_disk(save_path) != 0) return;
    create_fresh();
}

DISCIPLINE_MANAGER::~DISCIPLINE_MANAGER() = default;

void DISCIPLINE_MANAGER::create_fresh() {
    bans.clear();
    world_bans.clear();
    parked_links.clear();
    staff_records.assign(static_cast<size_t>(std::max(0, database.staff_count)), STAFF_DISCIPLINE{});
    create_ruling_bodies();
}

namespace {
bool nation_active(int32_t id) {
    return id >= 0 && id < database.nation_count && database.nations[id].league_selection != 0;
}
// The nation each national body governs (by index; -1 for the others).
int32_t* const body_nations[RULING_BODY_COUNT] = {
    nullptr, nullptr, nullptr, &well_known::ARGENTINA, &well_known::BELGIUM, &well_known::BELGIUM,
    &well_known::BRAZIL, &well_known::BRAZIL, &well_known::DENMARK, &well_known::ENGLAND, &well_known::FINLAND,
    &well_known::FINLAND, &well_known::FRANCE, &well_known::GERMANY, &well_known::GERMANY, &well_known::HOLLAND,
    &well_known::REPUBLIC_OF_IRELAND, &well_known::ITALY, &well_known::ITALY, &well_known::JAPAN, &well_known::JAPAN,
    &well_known::NORWAY, &well_known::NORWAY, &well_known::PORTUGAL, &well_known::SCOTLAND, &well_known::SCOTLAND,
    &well_known::SPAIN, &well_known::SPAIN, &well_known::SWEDEN, &well_known::SWEDEN, &well_known::UNITED_STATES,
    &well_known::POLAND, &well_known::GREECE, &well_known::CROATIA, &well_known::AUSTRALIA, nullptr,
    &well_known::NORTHERN_IRELAND, &well_known::TURKEY, &well_known::TURKEY, &well_known::RUSSIA, &well_known::WALES,
};
bool body_wanted(int index) {
    if (index <= 2) return true;
    if (index == RB_OCEANIA_INDEX) {
        for (int32_t n = 0; n < database.nation_count; ++n) {
            const qx3_continent* c = database.nations[n].continent;
            if (c && c->id == well_known::OCEANIA && database.nations[n].league_selection != 0) return true;
        }
        return false;
    }
    return body_nations[index] && nation_active(*body_nations[index]);
}
}  // namespace

void DISCIPLINE_MANAGER::create_ruling_bodies() {
    for (int i = 0; i < RULING_BODY_COUNT; ++i) bodies[static_cast<size_t>(i)] = body_wanted(i) ? make_ruling_body(this, i) : nullptr;
}

RULING_BODY* DISCIPLINE_MANAGER::body(int index) const {
    return index >= 0 && index < RULING_BODY_COUNT ? bodies[static_cast<size_t>(index)].get() : nullptr;
}

RULING_BODY* DISCIPLINE_MANAGER::body_of(const qx3_club_comp* comp) const {
    const COMP* c = comp ? get_comp(comp->id) : nullptr;
    return c ? body(c->marker) : nullptr;
}

// ---- "discipline.dat" ----

std::vector<uint8_t> DISCIPLINE_MANAGER::encode_member() const {
    std::vector<uint8_t> out;
    uint8_t b[STAFF_DISCIPLINE::BYTES];
    for (const STAFF_DISCIPLINE& d : staff_records) {
        d.write_bytes(b);
        put(out, b, STAFF_DISCIPLINE::BYTES);
    }
    for (const auto& body : bodies)
        if (body) body->encode(out);
    put_i16(out, static_cast<int16_t>(bans.size()));
    for (const BAN& ban : bans) {
        ban.write_bytes(b);
        put(out, b, BAN::BYTES);
    }
    put_i16(out, static_cast<int16_t>(world_bans.size()));
    for (const WORLD_BAN_ENTRY& w : world_bans) {
        le::put_i32(b, w.staff_index);
        le::put_i32(b + 4, w.nation_id);
        put(out, b, WORLD_BAN_ENTRY::BYTES);
    }
    put_i16(out, static_cast<int16_t>(parked_links.size()));
    for (const PARKED_LINK& p : parked_links) {
        le::put_i32(b, p.staff_index);
        b[4] = p.slot;
        b[5] = p.link.body;
        le::put_i32(b + 6, p.link.entry);
        put(out, b, PARKED_LINK::BYTES);
    }
    return out;
}

bool DISCIPLINE_MANAGER::decode_member(const uint8_t* bytes, size_t size, std::string* error) {
    auto bad = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    le::reader r{bytes, size};
    const uint8_t* at = nullptr;
    std::vector<STAFF_DISCIPLINE> records(static_cast<size_t>(std::max(0, database.staff_count)));
    for (auto& d : records) {
        if (!r.take(STAFF_DISCIPLINE::BYTES, &at)) return bad("the staff records are cut short");
        d = STAFF_DISCIPLINE::read_bytes(at);
    }
    // The bodies are those of the database's nations in play, as when the
    // game was saved; each reads its part in index order.
    bans.clear();
    world_bans.clear();
    parked_links.clear();
    staff_records.clear();
    create_ruling_bodies();
    for (auto& body : bodies) {
        if (!body) continue;
        std::string why;
        if (!body->decode(r.p, r.left, &why)) return bad(why.c_str());
    }
    int16_t n = 0;
    if (!r.i16(&n) || n < 0 || n > BAN_TABLE_LIMIT || static_cast<size_t>(n) > r.left / BAN::BYTES)
        return bad("the ban table is cut short");
    std::vector<BAN> table(static_cast<size_t>(n));
    for (auto& ban : table) {
        r.take(BAN::BYTES, &at);
        ban = BAN::read_bytes(at);
        for (uint8_t b : ban.bodies)
            if (b != NO_BODY && !body(b)) return bad("a ban names a ruling body not in play");
    }
    int16_t w = 0;
    if (!r.i16(&w) || w < 0 || static_cast<size_t>(w) > r.left / WORLD_BAN_ENTRY::BYTES)
        return bad("the world-ban index is cut short");
    std::vector<WORLD_BAN_ENTRY> world(static_cast<size_t>(w));
    for (auto& e : world) {
        r.take(WORLD_BAN_ENTRY::BYTES, &at);
        e.staff_index = le::get_i32(at);
        e.nation_id = le::get_i32(at + 4);
        if (!valid_staff(e.staff_index)) return bad("a world ban names no staff member");
    }
    // A damaged parked count reads as none.
    int16_t k = 0;
    if (!r.i16(&k) || k < 0 || static_cast<size_t>(k) > r.left / PARKED_LINK::BYTES)
        return bad("the parked links are cut short");
    std::vector<PARKED_LINK> parked(static_cast<size_t>(k));
    for (auto& p : parked) {
        r.take(PARKED_LINK::BYTES, &at);
        p.staff_index = le::get_i32(at);
        p.slot = at[4];
        p.link.body = at[5];
        p.link.entry = le::get_i32(at + 6);
        if (!valid_staff(p.staff_index) || p.slot > 2) return bad("a parked link names no staff member or slot");
        const RULING_BODY* b = body(p.link.body);
        if (p.link.body != NO_BODY && (!b || b->link_slot != p.slot)) return bad("a parked link names no body");
        if (p.link.entry < -1 || (b && p.link.entry >= static_cast<int32_t>(b->entries.size())) ||
            (!b && p.link.entry != -1))
            return bad("a parked link names no entry");
    }
    if (r.left != 0) return bad("bytes follow the parked links");
    // Every index against what it indexes.
    for (const auto& body : bodies) {
        if (!body) continue;
        for (const PLAYER_DISCIPLINE& e : body->entries)
            if (e.ban_index >= n) return bad("a body's entry names a ban outside the table");
    }
    for (auto& d : records) {
        for (int s = 0; s < 4; ++s) {
            const BODY_LINK& l = d.links[s];
            const RULING_BODY* b = body(l.body);
            if (l.body != NO_BODY && (!b || b->link_slot != s)) return bad("a staff link names no body");
            if (l.entry < -1 || (b && l.entry >= static_cast<int32_t>(b->entries.size())) ||
                (!b && l.entry != -1))
                return bad("a staff link names no entry");
        }
        if (d.history_first < -1 || d.history_last < -1) return bad("a ban history offset is negative");
        d.parked_count = 0;
    }
    for (const PARKED_LINK& p : parked) {
        STAFF_DISCIPLINE& d = records[static_cast<size_t>(p.staff_index)];
        if (d.parked_count < 255) ++d.parked_count;
    }
    staff_records = std::move(records);
    bans = std::move(table);
    world_bans = std::move(world);
    parked_links = std::move(parked);
    return true;
}

bool DISCIPLINE_MANAGER::save_to_disk(const char* save_path) const {
    if (!save_path) {
        QX_REPORT();
        return false;
    }
    if (write_member_bytes(save_path, kMember, encode_member()) != 0) {
        QX_REPORT();
        return false;
    }
    return true;
}

int DISCIPLINE_MANAGER::load_from_disk(const char* save_path) {
    load_error.clear();
    if (!save_path) return 0;
    std::vector<uint8_t> bytes;
    const int read = read_saved_member(save_path, kMember, kOwner, &bytes, &load_error);
    if (read <= 0) return read;
    std::string why;
    if (!decode_member(bytes.data(), bytes.size(), &why)) {
        load_error = damaged_member_error(kOwner, kMember, why);
        create_fresh();  // nothing half read stays
        return -1;
    }
    return 1;
}

// ---- The day, the season, the match ----

void DISCIPLINE_MANAGER::daily_update(const DATE& today) {
    for (auto& b : bodies)
        if (b) b->process_due_bans(today);
}

void DISCIPLINE_MANAGER::start_comp_season(const qx3_club_comp* comp) {
    if (RULING_BODY* b = body_of(comp)) b->expire_card_counts();
}

void DISCIPLINE_MANAGER::process_match(FIXTURE* f, const uint8_t* record) {
    if (!f || !record) return;
    const COMP* comp = get_comp(f->comp_id);
    if (RULING_BODY* b = comp ? body(comp->marker) : nullptr) {
        b->process_match(f, record, true, true, true);
        return;
    }
    const bool friendly = FRIENDLY::is_friendly_comp(f->comp) || (well_known::RESERVE >= 0 && f->comp_id == well_known::RESERVE);
    if (!friendly) return;
    // A friendly or reserve match: each side's league body looks at its own
    // side, without counting matches.
    if (f->home)
        if (RULING_BODY* b = body_of(f->home->division)) b->process_match(f, record, true, false, false);
    if (f->away)
        if (RULING_BODY* b = body_of(f->away->division)) b->process_match(f, record, false, true, false);
}

bool DISCIPLINE_MANAGER::is_suspended(qx3_staff* staff, const qx3_club_comp* comp, int16_t ahead,
                                      const FIXTURE* fixture) {
    if (!staff || !valid_staff(staff->id) || !comp || !get_comp(comp->id)) return false;
    if (RULING_BODY* world = body(RB_INTERNATIONAL_INDEX))
        if (world->is_banned(staff, true, ahead, fixture)) return true;
    RULING_BODY* b = body_of(comp);
    return b && b->is_banned(staff, false, ahead, fixture);
}

int DISCIPLINE_MANAGER::get_ban_warning(qx3_staff* staff, const qx3_club_comp* comp) {
    if (!staff || !valid_staff(staff->id)) return 0;
    RULING_BODY* b = body_of(comp);
    return b ? b->get_warning(staff->id, nullptr, nullptr, comp) : 0;
}

// ---- The ban table ----

BAN* DISCIPLINE_MANAGER::ban_of(const PLAYER_DISCIPLINE* e) {
    if (!e || e->ban_index < 0 || e->ban_index >= static_cast<int16_t>(bans.size())) return nullptr;
    BAN* b = &bans[static_cast<size_t>(e->ban_index)];
    return b->is_free() ? nullptr : b;
}

const BAN* DISCIPLINE_MANAGER::current_ban(int32_t staff, int slot) const {
    if (!valid_staff(staff) || slot < 0 || slot > 3 || staff >= static_cast<int32_t>(staff_records.size()))
        return nullptr;
    const BODY_LINK& l = staff_records[static_cast<size_t>(staff)].links[slot];
    const RULING_BODY* b = body(l.body);
    if (!b || l.entry < 0 || l.entry >= static_cast<int32_t>(b->entries.size())) return nullptr;
    const int16_t i = b->entries[static_cast<size_t>(l.entry)].ban_index;
    if (i < 0 || i >= static_cast<int16_t>(bans.size()) || bans[static_cast<size_t>(i)].is_free()) return nullptr;
    return &bans[static_cast<size_t>(i)];
}

void DISCIPLINE_MANAGER::add_ban(int32_t staff, BAN& ban) {
    if (!valid_staff(staff)) return;
    bool named = false;
    for (uint8_t b : ban.bodies) named = named || body(b);
    if (!named) return;  // a ban of no body in play covers nothing
    // A ban in a body in which he already has one adds to it.
    for (int s = 0; s < 4; ++s) {
        RULING_BODY* b = body(ban.bodies[s]);
        if (!b) continue;
        BAN* current = ban_of(b->get_player_entry(staff, false));
        if (!current) continue;
        if (ban.matches != 255)
            current->matches = static_cast<uint8_t>(current->matches == 255 ? ban.matches
                                                                            : std::min(254, current->matches + ban.matches));
        if (ban.days != -1)
            current->days = static_cast<int16_t>(current->days == -1 ? ban.days : std::min(32000, current->days + ban.days));
        current->ban_flags |= BAN_FURTHER;
        ban.ban_flags |= BAN_FURTHER;
        return;
    }
    ban.ban_flags &= static_cast<uint8_t>(~BAN_FURTHER);
    size_t index = 0;
    while (index < bans.size() && !bans[index].is_free()) ++index;
    if (index == bans.size()) {
        if (bans.size() >= static_cast<size_t>(BAN_TABLE_LIMIT)) {
            report_repeated_failure(__FILE__, __LINE__, "the ban table is full (32,000 records)");
            return;
        }
        bans.push_back(BAN{});
    }
    bans[index] = ban;
    for (int s = 0; s < 4; ++s)
        if (RULING_BODY* b = body(ban.bodies[s])) b->set_entry_ban(staff, static_cast<int16_t>(index));
    if (ban.bodies[3] != NO_BODY) {
        const qx3_staff& p = database.staff[staff];
        world_bans.push_back({staff, p.nation ? p.nation->id : -1});
        sort_world_bans();
    }
}

void DISCIPLINE_MANAGER::sort_world_bans() {
    std::stable_sort(world_bans.begin(), world_bans.end(), [](const WORLD_BAN_ENTRY& a, const WORLD_BAN_ENTRY& b) {
        return a.nation_id != b.nation_id ? a.nation_id < b.nation_id : a.staff_index < b.staff_index;
    });
}

void DISCIPLINE_MANAGER::remove_ban(int32_t staff, int16_t index) {
    if (index < 0 || index >= static_cast<int16_t>(bans.size())) return;
    BAN& ban = bans[static_cast<size_t>(index)];
    for (int s = 0; s < 4; ++s)
        if (RULING_BODY* b = body(ban.bodies[s])) b->clear_entry_ban(staff);
    if (ban.bodies[3] != NO_BODY && valid_staff(staff)) {
        const qx3_staff& p = database.staff[staff];
        auto find = [&](const qx3_nation* n) {
            for (size_t i = 0; i < world_bans.size(); ++i)
                if (n && world_bans[i].staff_index == staff && world_bans[i].nation_id == n->id)
                    return static_cast<int>(i);
            return -1;
        };
        int at = find(p.nation);
        if (at < 0) at = find(p.second_nation);
        if (at < 0) {
            QX_REPORT();
        } else {
            world_bans[static_cast<size_t>(at)] = world_bans.back();
            world_bans.pop_back();
            sort_world_bans();
        }
    }
    ban = BAN{};
}

void DISCIPLINE_MANAGER::count_ban_match(int32_t staff, int body_index, bool count) {
    RULING_BODY* b = body(body_index);
    if (!b) return;
    PLAYER_DISCIPLINE* e = b->get_player_entry(staff, false);
    BAN* ban = ban_of(e);
    if (!ban) return;
    bool over = false;
    if (ban->matches == 255) {
        over = !(current_date < ban->start_date.add_days(ban->days));
    } else {
        if (current_date < ban->start_date || !count) return;
        if (ban->matches_served < 255) ++ban->matches_served;
        over = ban->matches_served >= ban->matches;
    }
    if (!over) return;
    const int16_t index = e->ban_index;
    STAFF_DISCIPLINE& d = staff_records[static_cast<size_t>(staff)];
    uint8_t bytes[BAN::BYTES];
    ban->write_bytes(bytes);
    if (history_) history_->add_node(&d.history_first, &d.history_last, bytes);
    remove_ban(staff, index);
}

void DISCIPLINE_MANAGER::count_world_ban_matches(const qx3_club* side) {
    if (!side || !side->nation) return;
    std::vector<int32_t> players;
    for (const WORLD_BAN_ENTRY& w : world_bans)
        if (w.nation_id == side->nation->id) players.push_back(w.staff_index);
    for (int32_t s : players) count_ban_match(s, RB_INTERNATIONAL_INDEX, true);
}

int DISCIPLINE_MANAGER::check_misconduct(const CARD_LINE& line, FIXTURE* fixture, RULING_BODY*) {
    if (line.card_codes[0] != 12 && line.card_codes[1] != 12) return 0;
    if (!valid_staff(line.staff_index) || !body(RB_INTERNATIONAL_INDEX)) return 0;
    const int32_t staff = line.staff_index;
    for (int s = 0; s < 4; ++s) {
        const BODY_LINK* l = get_link(staff, s);
        RULING_BODY* b = l ? body(l->body) : nullptr;
        PLAYER_DISCIPLINE* e = b ? b->get_player_entry(staff, false) : nullptr;
        if (ban_of(e)) remove_ban(staff, e->ban_index);
    }
    BAN ban;
    ban.matches = 255;
    ban.matches_served = 0;
    ban.days = 90;
    qx3_staff& p = database.staff[staff];
    DATE start, end;
    if (p.club_contracted && get_club_season_dates(p.club_contracted, &start, &end) &&
        end.days_since(current_date) < 80)
        ban.days = 180;
    ban.start_date = current_date;
    ban.bodies[3] = RB_INTERNATIONAL_INDEX;
    ban.reason = BAN_MISCONDUCT;
    ban.reason_count = 0;
    ban.ban_flags = BAN_GLOBAL;
    body(RB_INTERNATIONAL_INDEX)->get_player_entry(staff, true);
    add_ban(staff, ban);
    announce_ban(&p, ban, fixture);
    return 1;
}

// ---- News ----

void DISCIPLINE_MANAGER::announce_ban(qx3_staff* staff, const BAN& ban, const FIXTURE* fixture) {
    if (!staff) return;
    NEWS_ITEM item(NEWS_BAN, 0);
    uint8_t index = 0;
    RECORD_TALLY identity;
    fill_staff_identity(staff, &identity);
    staff_identity_to_news(&identity, &item, &index);
    item.set_argument(index++, fixture ? 1 : 0);
    if (fixture) {
        const qx3_club* side = comp_records::is_national_side(fixture->home) ? staff->nation_contracted : staff->club_contracted;
        if (!side || (fixture->home != side && fixture->away != side)) return;
        DATED_RECORD m;
        fill_match_record(fixture, side, m);
        match_record_to_news(&m, &item, &index);
    }
    item.set_argument(index++, ban.matches == 255 ? -1 : ban.matches);
    item.set_argument(index++, ban.days);
    item.set_argument(index++, ban.ban_flags & BAN_FURTHER);
    const bool later = current_date < ban.start_date;
    item.set_argument(index++, later ? ban.start_date.day : 0);
    item.set_argument(index++, later ? ban.start_date.year : 0);
    for (uint8_t b : ban.bodies) item.set_argument(index++, b == NO_BODY ? -1 : b);
    item.set_argument(index++, ban.reason);
    item.set_argument(index++, ban.reason_count);
    item.set_argument(index++, (ban.ban_flags & BAN_GLOBAL) ? 1 : 0);
    qx3_club* club = staff->club_contracted;
    if (ban.days <= 50) {
        if (club && NEWS::is_club_human_managed(club)) NEWS::deliver_to_club_manager(item, club);
        return;
    }
    if (staff->player && staff->player->world_reputation > 8000) {
        NEWS::deliver_to_all_managers(item);
    } else if (transfer_manager) {
        qx3_club* clubs[30] = {};
        const int n = transfer_manager->get_interested_human_clubs(staff, 90, clubs, 30);
        for (int k = 0; k < n && k < 30; ++k) NEWS::deliver_to_club_manager(item, clubs[k]);
    }
}

// ---- Links ----

BODY_LINK* DISCIPLINE_MANAGER::get_link(int32_t staff, int slot) {
    if (staff < 0 || staff >= static_cast<int32_t>(staff_records.size()) || slot < 0 || slot > 3) return nullptr;
    return &staff_records[static_cast<size_t>(staff)].links[slot];
}

void DISCIPLINE_MANAGER::set_ruling_body_link(int32_t staff, int slot, int body_index, int32_t entry) {
    if (BODY_LINK* l = get_link(staff, slot)) *l = {static_cast<uint8_t>(body_index), entry};
}

PARKED_LINK* DISCIPLINE_MANAGER::find_parked_link(int32_t staff, int slot) {
    for (PARKED_LINK& p : parked_links)
        if (p.staff_index == staff && p.slot == slot) return &p;
    return nullptr;
}

void DISCIPLINE_MANAGER::drop_link(int32_t staff, int slot) {
    BODY_LINK* l = get_link(staff, slot);
    if (!l) return;
    if (RULING_BODY* b = body(l->body)) {
        PLAYER_DISCIPLINE* e = b->get_player_entry(staff, false);
        if (e) {
            if (ban_of(e)) remove_ban(staff, e->ban_index);
            e = b->get_player_entry(staff, false);
            if (e) e->staff_index = -1;
        }
    }
    *l = BODY_LINK{};
}

void DISCIPLINE_MANAGER::park_links_for_club(qx3_staff* staff) {
    if (!staff || !valid_staff(staff->id)) return;
    const STAFF_CONTRACT* loan = contract_manager ? contract_manager->get_national_contract(staff) : nullptr;
    if (!loan || loan->club_id < 0 || loan->club_id >= database.club_count) {
        QX_REPORT();
        return;
    }
    const qx3_club* club = &database.clubs[loan->club_id];
    STAFF_DISCIPLINE& d = staff_records[static_cast<size_t>(staff->id)];
    for (int s = 0; s < 3; ++s) {
        const RULING_BODY* b = body(d.links[s].body);
        if (!b || b->governs(club)) continue;
        parked_links.push_back({staff->id, static_cast<uint8_t>(s), d.links[s]});
        d.links[s] = BODY_LINK{};
        if (d.parked_count < 255) ++d.parked_count;
    }
}

void DISCIPLINE_MANAGER::restore_parked_links(qx3_staff* staff) {
    if (!staff || !valid_staff(staff->id)) return;
    const int32_t id = staff->id;
    bool restored[3] = {};
    // Over the records found, whatever the count says.
    for (size_t i = 0; i < parked_links.size();) {
        if (parked_links[i].staff_index != id) {
            ++i;
            continue;
        }
        const PARKED_LINK p = parked_links[i];
        parked_links.erase(parked_links.begin() + static_cast<std::ptrdiff_t>(i));
        drop_link(id, p.slot);
        *get_link(id, p.slot) = p.link;
        restored[p.slot] = true;
    }
    staff_records[static_cast<size_t>(id)].parked_count = 0;
    const STAFF_CONTRACT* c = contract_manager ? contract_manager->get_club_contract(staff) : nullptr;
    const qx3_club* club = c && c->club_id >= 0 && c->club_id < database.club_count ? &database.clubs[c->club_id] : nullptr;
    for (int s = 0; s < 3; ++s) {
        if (restored[s]) continue;
        const BODY_LINK* l = get_link(id, s);
        const RULING_BODY* b = l ? body(l->body) : nullptr;
        if (b && (!club || !b->governs(club))) drop_link(id, s);
    }
}

void DISCIPLINE_MANAGER::drop_links_outside_club(qx3_staff* staff, const qx3_club*, const qx3_club* other) {
    if (!staff || !valid_staff(staff->id)) return;
    const STAFF_DISCIPLINE& d = staff_records[static_cast<size_t>(staff->id)];
    for (int s = 0; s < 3; ++s) {
        const RULING_BODY* b = body(d.links[s].body);
        if (!b || b->governs(other)) continue;
        if (d.parked_count > 0) QX_REPORT();
        drop_link(staff->id, s);
    }
}

void DISCIPLINE_MANAGER::forget_parked_links(qx3_staff* staff) {
    if (!staff || !valid_staff(staff->id)) return;
    std::erase_if(parked_links, [&](const PARKED_LINK& p) { return p.staff_index == staff->id; });
    staff_records[static_cast<size_t>(staff->id)].parked_count = 0;
}

void DISCIPLINE_MANAGER::remove_player(int32_t staff) {
    if (!valid_staff(staff) || staff >= static_cast<int32_t>(staff_records.size())) return;
    STAFF_DISCIPLINE& d = staff_records[static_cast<size_t>(staff)];
    // A record without player data has no chain to rewind.
    if (database.staff[staff].player) clear_ban_history(&database.staff[staff]);
    FILE_LLIST::rewind(&d.history_first, &d.history_last);
    for (int s = 0; s < 4; ++s) drop_link(staff, s);
    std::erase_if(parked_links, [&](const PARKED_LINK& p) { return p.staff_index == staff; });
    staff_records[static_cast<size_t>(staff)] = STAFF_DISCIPLINE{};
}

void DISCIPLINE_MANAGER::clear_ban_history(qx3_staff* staff) {
    // A record without player data has no history: reported, nothing done.
    if (!staff || !staff->player || !valid_staff(staff->id) ||
        staff->id >= static_cast<int32_t>(staff_records.size())) {
        QX_REPORT();
        return;
    }
    STAFF_DISCIPLINE& d = staff_records[static_cast<size_t>(staff->id)];
    FILE_LLIST::rewind(&d.history_first, &d.history_last);
}

LLIST* DISCIPLINE_MANAGER::get_ban_history(int32_t staff) {
    if (!valid_staff(staff) || staff >= static_cast<int32_t>(staff_records.size()) || !history_) return nullptr;
    const STAFF_DISCIPLINE& d = staff_records[static_cast<size_t>(staff)];
    return history_->get_nodes(d.history_first, d.history_last);
}
