#include "friendly.h"

#include "Database.h"
#include "Database_staff.h"
#include "byte_codec.h"
#include "comp_file_io.h"
#include "comp_records.h"
#include "errors.h"
#include "fix_man.h"
#include "fixture.h"
#include "Cup.h"
#include "mini_comps.h"
#include "game_state.h"
#include "human_manager.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "news.h"
#include "os.h"
#include "utils.h"
#include "well_known.h"
#include "write_beside.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

FRIENDLY* friendly_manager = nullptr;
std::function<qx3_club*()> friendly_screen_club;

namespace {

using namespace comp_records;

const char* const kFile = "Friendly.tmp";

int32_t id_of(const qx3_club* c) { return c ? c->id : -1; }

bool date_equal(const DATE& a, const DATE& b) { return a.year == b.year && a.day == b.day; }

// The day number from a to b (b - a).
int32_t days_between(const DATE& a, const DATE& b) { return b.days_since(a); }

qx3_club* current_club() { return friendly_screen_club ? friendly_screen_club() : nullptr; }

bool is_human_run(const qx3_club* c) { return is_team_human_controlled(c, 0, 1, nullptr, 0) != 0; }

double city_distance(const qx3_club* a, const qx3_club* b, bool* both) {
    const qx3_city* ca = a && a->stadium ? a->stadium->city : nullptr;
    const qx3_city* cb = b && b->stadium ? b->stadium->city : nullptr;
    *both = ca && cb;
    if (!*both) return 0;
    double dlat = ca->latitude - cb->latitude, dlong = ca->longtitude - cb->longtitude;
    return std::sqrt(dlat * dlat + dlong * dlong);
}

}  // namespace

// ---- Byte layouts ----

void encode_friendly_match(const FRIENDLY_MATCH& m, uint8_t* out) {
    m.date.write_bytes(out);
    le::put_i32(out + 8, m.arranging);
    le::put_i32(out + 12, id_of(m.requester));
    le::put_i32(out + 16, id_of(m.home));
    le::put_i32(out + 20, id_of(m.away));
    out[24] = m.state;
}

void decode_friendly_match(const uint8_t* in, FRIENDLY_MATCH& m) {
    m.date = DATE::read_bytes(in);
    m.arranging = le::get_i32(in + 8);
    m.requester = club_at(le::get_i32(in + 12));
    m.home = club_at(le::get_i32(in + 16));
    m.away = club_at(le::get_i32(in + 20));
    m.state = in[24];
}

void encode_friendly_tour(const FRIENDLY_TOUR& t, uint8_t* out) {
    le::put_i32(out, id_of(t.club));
    le::put_i32(out + 4, t.nation ? t.nation->id : -1);
    out[8] = static_cast<uint8_t>(t.count);
    for (int i = 0; i < FRIENDLY_TOUR_MATCHES; ++i) encode_friendly_match(t.matches[i], out + 9 + FRIENDLY_MATCH_BYTES * i);
    le::put_i32(out + 259, t.arranging);
}

void decode_friendly_tour(const uint8_t* in, FRIENDLY_TOUR& t) {
    t.club = club_at(le::get_i32(in));
    t.nation = nation_at(le::get_i32(in + 4));
    t.count = static_cast<int8_t>(std::clamp<int>(static_cast<int8_t>(in[8]), 0, FRIENDLY_TOUR_MATCHES));
    for (int i = 0; i < FRIENDLY_TOUR_MATCHES; ++i) decode_friendly_match(in + 9 + FRIENDLY_MATCH_BYTES * i, t.matches[i]);
    t.arranging = le::get_i32(in + 259);
}
static_assert(FRIENDLY_TOUR_BYTES == 9 + FRIENDLY_TOUR_MATCHES * FRIENDLY_MATCH_BYTES + 4);

void encode_friendly_tournament(const FRIENDLY_TOURNAMENT& t, uint8_t* out) {
    std::memset(out, 0, FRIENDLY_TOURNAMENT_BYTES);
    le::put_i32(out, id_of(t.organiser));
    t.start_date.write_bytes(out + 4);
    out[12] = t.kind;
    out[13] = t.win_points;
    out[14] = t.first_tie_break;
    le::put_i16(out + 15, t.rules_a);
    le::put_i16(out + 17, t.rules_b);
    le::put_i16(out + 19, t.team_count);
    for (int i = 0; i < 4; ++i) le::put_i32(out + 21 + 4 * i, id_of(t.clubs[i]));
    for (int i = 0; i < 4; ++i) out[37 + i] = t.answers[i];
    le::put_i32(out + 41, t.arranging);
    le::put_i32(out + 45, t.reserved);
    std::memcpy(out + 49, t.name, sizeof t.name);
    out[74] = 0;
    out[75] = t.slot_index;
    le::put_i32(out + 76, t.competition ? 1 : 0);
}

void decode_friendly_tournament(const uint8_t* in, FRIENDLY_TOURNAMENT& t, bool* has_competition) {
    t.organiser = club_at(le::get_i32(in));
    t.start_date = DATE::read_bytes(in + 4);
    t.kind = in[12];
    t.win_points = in[13];
    t.first_tie_break = in[14];
    t.rules_a = le::get_i16(in + 15);
    t.rules_b = le::get_i16(in + 17);
    t.team_count = static_cast<int16_t>(std::clamp<int>(le::get_i16(in + 19), 0, 4));
    for (int i = 0; i < 4; ++i) t.clubs[i] = club_at(le::get_i32(in + 21 + 4 * i));
    for (int i = 0; i < 4; ++i) t.answers[i] = in[37 + i];
    t.arranging = le::get_i32(in + 41);
    t.reserved = le::get_i32(in + 45);
    std::memcpy(t.name, in + 49, sizeof t.name);
    t.name[sizeof t.name - 1] = 0;
    t.slot_index = in[75];
    if (has_competition) *has_competition = le::get_i32(in + 76) != 0;
}
static_assert(FRIENDLY_TOURNAMENT_BYTES == 80);

void encode_planned_friendly(const PLANNED_FRIENDLY& p, uint8_t* out) {
    p.date.write_bytes(out);
    le::put_i32(out + 8, p.requester);
    le::put_i32(out + 12, p.home);
    le::put_i32(out + 16, p.away);
}

void decode_planned_friendly(const uint8_t* in, PLANNED_FRIENDLY& p) {
    p.date = DATE::read_bytes(in);
    p.requester = le::get_i32(in + 8);
    p.home = le::get_i32(in + 12);
    p.away = le::get_i32(in + 16);
}

// ---- The object ----

FRIENDLY::FRIENDLY() {
    own_stage_index = -1;
    record = comp_at(well_known::FRIENDLY);
    first_tournament_comp = static_cast<int16_t>(database.club_comp_count - FRIENDLY_TOURNAMENT_SLOTS);
    // 24 June and 10 February as day numbers of the common year 1998.
    planning_days[0] = static_cast<uint16_t>(DATE::from_day_month_year(24, 5, 1998).day);
    planning_days[1] = static_cast<uint16_t>(DATE::from_day_month_year(10, 1, 1998).day);
    build_international_dates();
    build_nation_list();
    build_barred_pairs();
    nations_met.assign(static_cast<size_t>(std::max(0, database.nation_count)), {});
    if (!load_from_disk(0)) {
        clear_slots();
        nations_met.assign(static_cast<size_t>(std::max(0, database.nation_count)), {});
    }
}

FRIENDLY::~FRIENDLY() {
    for (FRIENDLY_TOURNAMENT& t : tournaments) {
        if (!t.competition) continue;
        for (COMP*& entry : comp_table)
            if (entry == t.competition) entry = nullptr;
        delete t.competition;
        t.competition = nullptr;
    }
    for (COMP*& entry : comp_table)
        if (entry == this) entry = nullptr;
}

void FRIENDLY::clear_slots() {
    for (int i = 0; i < FRIENDLY_TOURNAMENT_SLOTS; ++i) {
        tournaments[i] = FRIENDLY_TOURNAMENT{};
        tournaments[i].slot_index = static_cast<uint8_t>(i);
    }
}

int32_t FRIENDLY::process_fixture(FIXTURE&, const uint8_t*) { return 0; }
void FRIENDLY::start_new_season() {}
bool FRIENDLY::is_finished(int32_t, int32_t) { return false; }
void FRIENDLY::advance_stage() {}
void FRIENDLY::record_season_history() {}
void FRIENDLY::rank_teams() {}
bool FRIENDLY::is_club_in_comp(const qx3_club*) { return false; }
bool FRIENDLY::update_club_standing(qx3_club*) { return false; }

bool FRIENDLY::is_friendly_record(const qx3_club_comp* comp) { return comp && comp_is(comp, well_known::FRIENDLY); }

bool FRIENDLY::is_friendly_comp(const qx3_club_comp* comp) {
    if (!comp) return false;
    if (comp_is(comp, well_known::FRIENDLY)) return true;
    const qx3_club_comp* first_spare = comp_at(database.club_comp_count - DB_SPARE_COMPS);
    return first_spare && comp >= first_spare && comp < database.club_comps + database.club_comp_count;
}

int FRIENDLY::is_comp_active_on(const qx3_club_comp* comp, const DATE& date) const {
    // The "Friendly" record itself has no slot: it always runs.
    if (!comp || is_friendly_record(comp)) return 1;
    const int32_t slot = comp->id - first_tournament_comp;
    if (slot < 0 || slot >= FRIENDLY_TOURNAMENT_SLOTS) return 1;
    const FRIENDLY_TOURNAMENT& t = tournaments[slot];
    if (!t.organiser) return 0;
    return t.start_date.subtract_days(7) < date && date < t.start_date.add_days(7) ? 1 : 0;
}

void FRIENDLY::register_comps() {
    FRIENDLY* f = friendly_manager;
    if (!f || !f->record) return;
    auto put = [](int32_t id, COMP* c) {
        if (id >= 0 && id < static_cast<int32_t>(comp_table.size())) comp_table[static_cast<size_t>(id)] = c;
    };
    put(f->record->id, f);
    for (FRIENDLY_TOURNAMENT& t : f->tournaments)
        if (t.organiser && t.competition) put(f->first_tournament_comp + t.slot_index, t.competition);
}

// ---- Requests ----

void FRIENDLY::drop_pending(const FRIENDLY_MATCH* request) {
    pending_requests.erase(std::remove(pending_requests.begin(), pending_requests.end(), request),
                           pending_requests.end());
}

void FRIENDLY::erase_match(const FRIENDLY_MATCH* request) {
    // Whatever leaves the list leaves the answer queue with it.
    drop_pending(request);
    for (auto it = matches.begin(); it != matches.end(); ++it)
        if (&*it == request) {
            matches.erase(it);
            return;
        }
}

FRIENDLY_MATCH* FRIENDLY::find_friendly(const DATE* date, const qx3_club* club) {
    if (!date) {
        for (FRIENDLY_MATCH& m : matches)
            if (m.requester == club && !m.complete() && m.arranging) return &m;
        return nullptr;
    }
    FRIENDLY_MATCH* first = nullptr;
    for (FRIENDLY_MATCH& m : matches) {
        if (m.requester != club || !date_equal(m.date, *date)) continue;
        if (!first) {
            if (m.complete()) return &m;
            first = &m;
        } else {
            return &m;
        }
    }
    return first;
}

FRIENDLY_MATCH* FRIENDLY::find_request_for_current_club() {
    qx3_club* club = current_club();
    if (!club) return nullptr;
    for (FRIENDLY_MATCH& m : matches)
        if (m.requester == club && m.arranging) return &m;
    return nullptr;
}

FRIENDLY_MATCH* FRIENDLY::add_friendly_request(qx3_club* requester, const DATE& date, qx3_club* other,
                                               int requester_hosts) {
    if (!requester || !other) {
        QX_REPORT();
        return nullptr;
    }
    qx3_club* host = requester_hosts ? requester : other;
    if (fix_man && host->stadium && fix_man->is_stadium_used(host->stadium, date.day, date.year, -1)) return nullptr;
    FRIENDLY_MATCH* m = find_friendly(nullptr, requester);
    if (!m) {
        matches.emplace_back();
        m = &matches.back();
    }
    m->date = date;
    m->requester = requester;
    m->state = FRIENDLY_REQUESTED;
    m->arranging = 0;
    m->home = host;
    m->away = requester_hosts ? other : requester;
    return m;
}

void FRIENDLY::send_friendly_request(FRIENDLY_MATCH* request) {
    if (!request) {
        QX_REPORT();
        return;
    }
    if (std::find(pending_requests.begin(), pending_requests.end(), request) == pending_requests.end())
        pending_requests.push_back(request);
    qx3_club* asked = request->asked();
    if (asked && request->state == FRIENDLY_REQUESTED && NEWS::is_club_human_managed(asked)) {
        request->state = FRIENDLY_AWAITING_HUMAN;
        NEWS_ITEM item(NEWS_FRIENDLY_PROPOSAL, 0);
        item.set_argument(0, id_of(request->home));
        item.set_argument(1, id_of(request->away));
        item.set_argument(2, id_of(request->requester));
        item.set_argument(3, request->date.day);
        item.set_argument(4, request->date.year);
        item.set_argument(5, 2);
        NEWS::deliver_to_club_manager(item, asked);
    }
}

void FRIENDLY::process_friendly_request(FRIENDLY_MATCH* request, int force) {
    if (!request || !request->requester) return;
    qx3_club* asked = request->asked();
    qx3_club* requester = request->requester;
    if (asked && request->state == FRIENDLY_REQUESTED && (!is_human_run(asked) || force)) {
        const qx3_nation* na = asked->nation;
        const qx3_nation* nr = requester->nation;
        if (!na || !nr) {
            request->state = FRIENDLY_REFUSED;
        } else {
            const bool asked_home = request->home == asked;
            double f = asked_home ? 1.32 : 1.65;
            if (na != nr) f *= 0.925;
            if (na->actual_region != nr->actual_region) f *= 0.85;
            if (na->continent != nr->continent) f *= 0.85;
            bool both = false;
            double d = city_distance(asked, requester, &both);
            if (asked_home && both) f *= 1 + requester->minimum_attendance / ((d * 0.55 + 1) * 40000);
            const double r_asked = asked->reputation, r_req = requester->reputation;
            request->state = r_asked / f <= r_req || r_asked - r_req <= f * 600 ? FRIENDLY_ACCEPTED : FRIENDLY_REFUSED;
        }
        if (NEWS::is_club_human_managed(requester)) {
            NEWS_ITEM item(NEWS_FRIENDLY_ANSWER, 0);
            item.set_argument(0, id_of(request->home));
            item.set_argument(1, id_of(request->away));
            item.set_argument(2, id_of(requester));
            item.set_argument(3, request->date.day);
            item.set_argument(4, request->date.year);
            item.set_argument(5, request->state);
            NEWS::deliver_to_club_manager(item, requester);
        }
    }
    if (request->state == FRIENDLY_ACCEPTED && request->complete() && fix_man && record) {
        FIXTURE f;
        f.comp_id = record->id;
        f.comp = record;
        f.stadium = request->home->stadium;
        f.stadium_id = f.stadium ? f.stadium->id : -1;
        f.aux_id = -1;
        f.home = request->home;
        f.away = request->away;
        f.home_id = request->home->id;
        f.away_id = request->away->id;
        f.deadline_year = f.deadline_day = 0;
        f.set_date(request->date);
        f.season_year = static_cast<int16_t>(current_date.year);
        f.round_code = f.stage_code = f.round_index = f.comp_value_1 = f.comp_value_2 = 0;
        f.type = comp_records::is_national_side(request->home) ? FIXTURE_NATIONAL_FRIENDLY : FIXTURE_RESERVE_OR_FRIENDLY;
        f.extra_marker = -1;
        f.neutral_venue = f.home_outcome = f.away_outcome = 0;
        const int weekday = request->date.get_day_of_week();
        f.time_slot = weekday >= 5 ? 1 : 2;
        f.home_first_team = f.away_first_team = 1;
        f.stage_index = -1;
        f.bits = 0x99;
        fix_man->schedule_fixture(f, 1);
    }
    if (request->state == FRIENDLY_ACCEPTED || request->state == FRIENDLY_REFUSED) {
        if (FRIENDLY_MATCH* tour = find_tour_match(request->date.day, request->date.year, request->away, request->home)) {
            if (request->state == FRIENDLY_ACCEPTED) {
                tour->state = FRIENDLY_ACCEPTED;
            } else {
                tour->home = nullptr;
                tour->state = FRIENDLY_TOUR_DATE_OPEN;
            }
        }
        remove_friendly_request(request, 0);
    } else {
        drop_pending(request);
    }
}

void FRIENDLY::remove_friendly_request(FRIENDLY_MATCH* request, int free_tour_date) {
    if (!request) {
        QX_REPORT();
        return;
    }
    drop_pending(request);
    if (free_tour_date)
        if (FRIENDLY_MATCH* tour = find_tour_match(request->date.day, request->date.year, request->away, request->home)) {
            tour->home = nullptr;
            tour->state = FRIENDLY_TOUR_DATE_OPEN;
        }
    erase_match(request);
}

void FRIENDLY::forget_club(const qx3_club* club) {
    if (!club) return;
    for (PLANNED_FRIENDLY& p : planned)
        if (p.requester == club->id) p.requester = -1;
    for (FRIENDLY_MATCH& m : matches)
        if (m.requester == club) {
            m.requester = nullptr;
            drop_pending(&m);  // a request without a requester is never answered
        }
}

// ---- Tours ----

FRIENDLY_TOUR* FRIENDLY::add_tour(qx3_club* club, qx3_nation* nation, int count, const DATE* dates) {
    if (!club || count < 0 || count > FRIENDLY_TOUR_MATCHES || (count && !dates)) {
        QX_REPORT();
        return nullptr;
    }
    tours.emplace_back();
    FRIENDLY_TOUR& t = tours.back();
    t.club = club;
    t.nation = nation;
    t.count = static_cast<int8_t>(count);
    for (int i = 0; i < count; ++i) {
        t.matches[i].date = dates[i];
        t.matches[i].requester = t.matches[i].away = club;
        t.matches[i].home = nullptr;
        t.matches[i].state = FRIENDLY_REQUESTED;
    }
    return &t;
}

void FRIENDLY::add_tour_host(FRIENDLY_TOUR* tour, qx3_club* club) {
    if (!tour) return;
    for (int i = 0; i < tour->count; ++i)
        if (!tour->matches[i].home) {
            tour->matches[i].home = club;
            tour->matches[i].state = FRIENDLY_REQUESTED;
            return;
        }
}

FRIENDLY_MATCH* FRIENDLY::find_tour_match(int day, int year, const qx3_club* touring, const qx3_club* host) {
    for (FRIENDLY_TOUR& t : tours) {
        if (t.club != touring) continue;
        for (int i = 0; i < t.count; ++i)
            if (t.matches[i].date.day == day && t.matches[i].date.year == year && t.matches[i].home == host)
                return &t.matches[i];
    }
    return nullptr;
}

FRIENDLY_TOUR* FRIENDLY::find_tour_for_current_club() {
    qx3_club* club = current_club();
    for (FRIENDLY_TOUR& t : tours)
        if (club && t.club == club && t.arranging) return &t;
    return nullptr;
}

void FRIENDLY::cancel_tour(FRIENDLY_TOUR* tour) {
    if (!tour) {
        QX_REPORT();
        return;
    }
    for (int i = 0; i < tour->count; ++i) {
        const DATE& d = tour->matches[i].date;
        if (fix_man && record && tour->club) {
            std::vector<FIXTURE> found;
            fix_man->get_fixtures(d.day, d.year, d.day, d.year, tour->club->id, &found, record->id, -2, -1);
            for (const FIXTURE& f : found)
                if (!date_equal(f.get_date(), current_date) && !f.is_played()) fix_man->remove_fixture(f);
        }
        if (FRIENDLY_MATCH* r = find_friendly(&d, tour->club)) remove_friendly_request(r, 0);
    }
    for (auto it = tours.begin(); it != tours.end(); ++it)
        if (&*it == tour) {
            tours.erase(it);
            return;
        }
}

// ---- Cancellation ----

void FRIENDLY::cancel_friendly_fixture(const FIXTURE& fixture, const qx3_club* spare) {
    FRIENDLY* self = friendly_manager;
    const bool tournament = self && fixture.comp && !is_friendly_record(fixture.comp) && is_friendly_comp(fixture.comp);
    if (!tournament) {
        NEWS_ITEM item(NEWS_FRIENDLY_CANCELLED, 0);
        item.set_argument(0, fixture.home_id);
        item.set_argument(1, fixture.away_id);
        item.set_argument(2, fixture.day);
        item.set_argument(3, fixture.year);
        if (fixture.home && fixture.home != spare) NEWS::deliver_to_club_manager(item, fixture.home);
        if (fixture.away && fixture.away != spare) NEWS::deliver_to_club_manager(item, fixture.away);
        if (self)
            if (FRIENDLY_MATCH* tour = self->find_tour_match(fixture.day, fixture.year, fixture.away, fixture.home)) {
                tour->home = nullptr;
                tour->state = FRIENDLY_TOUR_DATE_OPEN;
            }
    } else {
        const int32_t slot = fixture.comp->id - self->first_tournament_comp;
        if (slot >= 0 && slot < FRIENDLY_TOURNAMENT_SLOTS) self->cancel_tournament(&self->tournaments[slot], 0);
    }
    if (!fixture.is_played() && fix_man) {
        // A national side's home friendly takes its linked second-team
        // fixture of the day before with it.
        if (fixture.home && comp_records::is_national_side(fixture.home)) {
            remove_national_friendly(fixture);
            return;
        }
        fix_man->remove_fixture(fixture);
    }
}

// ---- Tournaments ----

FRIENDLY_TOURNAMENT* FRIENDLY::get_tournament_slot(int position, const DATE* date) {
    if (position < 0 || position >= FRIENDLY_TOURNAMENT_SLOTS) return nullptr;
    FRIENDLY_TOURNAMENT& t = tournaments[position];
    if (!t.organiser) return nullptr;
    if (date && !date_equal(t.start_date, *date)) return nullptr;
    return &t;
}

void FRIENDLY::cancel_tournament(FRIENDLY_TOURNAMENT* slot, int spare_organiser) {
    if (!slot) {
        QX_REPORT();
        return;
    }
    if (current_date.subtract_days(7) < slot->start_date) {
        NEWS_ITEM item(11, 0);
        item.set_argument(0, id_of(slot->organiser));
        item.set_argument(1, slot->start_date.day);
        item.set_argument(2, slot->start_date.year);
        for (int i = 0; i < 4; ++i) {
            const qx3_club* c = slot->clubs[i];
            if (!c || (spare_organiser && c == slot->organiser) || (i > 0 && slot->answers[i] == 1)) continue;
            NEWS::deliver_to_club_manager(item, c);
        }
    }
    pending_invitations.erase(std::remove(pending_invitations.begin(), pending_invitations.end(), slot),
                              pending_invitations.end());
    const int32_t table_index = first_tournament_comp + slot->slot_index;
    if (slot->competition) {
        if (fix_man && record) {
            const DATE from = slot->start_date.subtract_days(7), to = slot->start_date.add_days(10);
            std::vector<FIXTURE> found;
            for (int i = 0; i < 4; ++i)
                if (slot->clubs[i])
                    fix_man->get_fixtures(from.day, from.year, to.day, to.year, slot->clubs[i]->id, &found,
                                          table_index, -2, -1);
            std::vector<FIXTURE> seen;
            for (const FIXTURE& f : found) {
                if (std::any_of(seen.begin(), seen.end(), [&](const FIXTURE& g) { return fixtures_equal(f, g); }))
                    continue;
                seen.push_back(f);
                FIXTURE* stored = fix_man->find_stored_fixture(f);
                if (date_equal(f.get_date(), current_date)) {
                    if (stored) {
                        stored->stage_index = -1;
                        stored->comp = record;
                        stored->comp_id = record->id;
                    }
                    continue;
                }
                fix_man->remove_fixture(f);
                if (f.is_played()) {
                    FIXTURE kept = f;
                    kept.stage_index = -1;
                    kept.comp = record;
                    kept.comp_id = record->id;
                    fix_man->insert_fixture(kept);
                }
            }
        }
        delete slot->competition;
        slot->competition = nullptr;
    }
    if (table_index >= 0 && table_index < static_cast<int32_t>(comp_table.size()))
        comp_table[static_cast<size_t>(table_index)] = nullptr;
    slot->organiser = nullptr;
}

FRIENDLY_TOURNAMENT* FRIENDLY::add_tournament(qx3_club* organiser, uint8_t kind, const DATE& start,
                                              uint8_t win_points, uint8_t first_tie_break, int16_t rules_a,
                                              int16_t rules_b, int16_t team_count, qx3_club* const clubs[4],
                                              const char* name) {
    for (FRIENDLY_TOURNAMENT& t : tournaments) {
        if (t.organiser) continue;
        t.organiser = organiser;
        t.start_date = start;
        t.kind = kind;
        t.win_points = win_points;
        t.first_tie_break = first_tie_break;
        t.rules_a = rules_a;
        t.rules_b = rules_b;
        t.team_count = static_cast<int16_t>(std::clamp<int>(team_count, 0, 4));
        for (int i = 0; i < 4; ++i) {
            t.clubs[i] = clubs ? clubs[i] : nullptr;
            t.answers[i] = 1;
        }
        t.arranging = 0;
        t.reserved = 0;
        t.competition = nullptr;
        std::memset(t.name, 0, sizeof t.name);
        if (name) std::snprintf(t.name, sizeof t.name, "%s", name);
        return &t;
    }
    return nullptr;
}

void FRIENDLY::send_tournament_invitations(FRIENDLY_TOURNAMENT* slot) {
    if (!slot) {
        QX_REPORT();
        return;
    }
    pending_invitations.erase(std::remove(pending_invitations.begin(), pending_invitations.end(), slot),
                              pending_invitations.end());
    pending_invitations.push_back(slot);
    for (int i = 1; i < slot->team_count; ++i) {
        qx3_club* c = slot->clubs[i];
        if (!c || slot->answers[i] != 1 || !NEWS::is_club_human_managed(c)) continue;
        slot->answers[i] = 2;
        NEWS_ITEM item(9, 0);
        item.set_argument(0, id_of(slot->organiser));
        item.set_argument(1, c->id);
        item.set_argument(2, slot->slot_index);
        item.set_argument(3, 2);
        item.set_argument(5, slot->start_date.day);
        item.set_argument(6, slot->start_date.year);
        NEWS::deliver_to_club_manager(item, c);
    }
}

void FRIENDLY::process_tournament_invitation(FRIENDLY_TOURNAMENT* slot, int force, const qx3_club* answering) {
    if (!slot || !slot->organiser) return;
    qx3_club* organiser = slot->organiser;
    for (int i = 1; i < slot->team_count; ++i) {
        qx3_club* c = slot->clubs[i];
        if (!c || slot->answers[i] != 1) continue;
        const bool human = is_human_run(c);
        if (human ? c != answering : !(force || c == answering)) continue;
        int result;
        if (!is_club_free(&slot->start_date, c, slot->kind) || !c->nation || !organiser->nation) {
            slot->clubs[i] = nullptr;
            slot->answers[i] = 0;
            result = 4;
        } else {
            double f = c->nation == organiser->nation ? 1.65 : 1.52625;
            if (c->nation->actual_region != organiser->nation->actual_region) f *= 0.85;
            if (c->nation->continent != organiser->nation->continent) f *= 0.85;
            bool both = false;
            const double d = city_distance(c, organiser, &both);
            if (both) f *= 1 + c->minimum_attendance / ((d * 0.55 + 1) * 60000);
            const double r_inv = c->reputation, r_org = organiser->reputation;
            if (r_org >= r_inv / f || r_inv - r_org <= f * 600) {
                slot->answers[i] = 3;
                result = 3;
            } else {
                slot->clubs[i] = nullptr;
                slot->answers[i] = 0;
                result = 4;
            }
        }
        if (result == 4 && !is_human_run(organiser)) {
            find_replacement_invitee(slot, i);
            send_tournament_invitations(slot);
        }
        NEWS_ITEM item(10, 0);
        item.set_argument(0, organiser->id);
        item.set_argument(1, c->id);
        item.set_argument(2, slot->start_date.day);
        item.set_argument(3, slot->start_date.year);
        item.set_argument(4, result);
        item.set_argument(5, slot->slot_index);
        NEWS::deliver_to_club_manager(item, organiser);
    }
    auto accepted = [&] {
        int n = 0;
        for (int i = 1; i < slot->team_count; ++i) n += slot->clubs[i] && slot->answers[i] == 3;
        return n;
    };
    if (accepted() != slot->team_count - 1 || slot->competition) return;
    for (int i = 0; i < slot->team_count; ++i) {
        qx3_club* c = slot->clubs[i];
        if (!c) continue;
        bool twice = false;
        for (int j = 0; j < slot->team_count; ++j) twice = twice || (j != i && slot->clubs[j] == c);
        if (twice || !is_club_free(&slot->start_date, c, slot->kind)) {
            slot->clubs[i] = nullptr;
            slot->answers[i] = 0;
        }
    }
    if (accepted() == slot->team_count - 1) create_tournament_comp(slot);
}

void FRIENDLY::find_replacement_invitee(FRIENDLY_TOURNAMENT* slot, int place) {
    if (!slot || !slot->organiser || place < 0 || place > 3) return;
    const qx3_club* organiser = slot->organiser;
    const int s = organiser->reputation / 500;
    qx3_club* candidate = nullptr;
    if (comp_records::is_national_side(organiser)) {
        int best = INT32_MIN;
        for (int32_t i = 0; i < database.nation_count && best <= s - 3; ++i) {
            const qx3_nation* n = &database.nations[i];
            if (!organiser->nation || n->continent != organiser->nation->continent || n->reputation / 500 > s + 1)
                continue;
            const int draw = get_random(5) + n->reputation / 500 - 2;
            if (draw > best) {
                best = draw;
                candidate = get_national_team(n);
            }
        }
    } else {
        int best = INT32_MIN;
        const int32_t ordinary = database.club_count - database.national_side_count;
        for (int32_t i = 0; i < ordinary && best <= s - 3; ++i) {
            qx3_club* c = &database.clubs[i];
            if (c->nation != organiser->nation) continue;
            const int draw = get_random(5) + c->reputation / 500 - 2;
            if (draw > s + 1) continue;
            if (draw > best) {
                candidate = c;
                best = c->reputation / 500;
            }
        }
    }
    // The new club is invited: an emptied place's answer 0 would leave it
    // unasked and the tournament incomplete.
    if (candidate) {
        slot->clubs[place] = candidate;
        slot->answers[place] = 1;
    }
}

FRIENDLY_TOURNAMENT* FRIENDLY::find_tournament_for_current_club() {
    qx3_club* club = current_club();
    for (FRIENDLY_TOURNAMENT& t : tournaments)
        if (club && t.organiser == club && t.arranging) return &t;
    return nullptr;
}

void FRIENDLY::set_tournament_invitee(qx3_club* club, int add) {
    FRIENDLY_TOURNAMENT* t = find_tournament_for_current_club();
    if (!t) {
        QX_REPORT();
        return;
    }
    if (add) {
        if (std::find(t->clubs, t->clubs + 4, club) != t->clubs + 4) {
            QX_REPORT();
            return;
        }
        for (int i = 0; i < 4; ++i)
            if (!t->clubs[i]) {
                t->clubs[i] = club;
                t->answers[i] = 1;
                break;
            }
    } else {
        for (qx3_club*& c : t->clubs)
            if (c == club) c = nullptr;
    }
    send_tournament_invitations(t);
}

void FRIENDLY::create_tournament_comp(FRIENDLY_TOURNAMENT* slot) {
    const int32_t index = first_tournament_comp + slot->slot_index;
    qx3_club_comp* r = comp_at(index);
    if (!r || !slot->organiser) {
        QX_REPORT();
        return;
    }
    qx3_nation* nation = slot->organiser->nation;
    for (int i = 1; i < slot->team_count; ++i)
        if (slot->clubs[i] && slot->clubs[i]->nation != nation) nation = nullptr;
    qx3_continent* continent = slot->organiser->nation ? slot->organiser->nation->continent : nullptr;
    r->id = index;
    std::snprintf(r->name, sizeof r->name, "%s", slot->name);
    std::snprintf(r->short_name, sizeof r->short_name, "%s", slot->name);
    std::snprintf(r->three_letter_name, sizeof r->three_letter_name, "%s", "Fr");
    r->continent = continent;
    r->nation = nation;
    r->foreground_colour = slot->organiser->foreground_colour_1;
    r->background_colour = slot->organiser->background_colour_1;
    r->reputation = 0;
    const uint8_t scope = nation ? COMP_DOMESTIC_CLUBS : continent ? COMP_INTERNATIONAL_CLUBS : COMP_NATIONAL_SIDES;
    int32_t rules = slot->rules_a | slot->rules_b;
    if (slot->rules_a == 128) rules |= 2;
    COMP* made = nullptr;
    if (slot->kind == 1) {
        MINI_CUP* cup = new (std::nothrow) MINI_CUP(slot->clubs, r, slot->start_date, slot->start_date.year, scope, rules);
        if (cup) cup->complete_first_round();
        made = cup;
    } else {
        const uint8_t tie_breaks[4] = {slot->first_tie_break, 1, 2, 3};
        const uint8_t moves[4] = {0, 0, 0, 0};
        made = new (std::nothrow) MINI_LEAGUE(slot->team_count, slot->clubs, r, slot->start_date, slot->win_points, 1,
                                              tie_breaks, moves, slot->start_date.year, scope, rules);
    }
    if (!made) QX_REPORT();
    slot->competition = made;
    if (index >= 0 && index < static_cast<int32_t>(comp_table.size())) comp_table[static_cast<size_t>(index)] = made;
}

// ---- Planned friendlies ----

void FRIENDLY::add_planned_friendly(const qx3_club* requester, const qx3_club* home, const qx3_club* away,
                                    const DATE& date) {
    if (planned_capacity <= static_cast<int32_t>(planned.size())) planned_capacity += 100;
    planned.push_back(PLANNED_FRIENDLY{date, id_of(requester), id_of(home), id_of(away)});
}

void FRIENDLY::send_planned_requests() {
    const DATE target = current_date.add_days(7);
    while (planned_next < static_cast<int32_t>(planned.size())) {
        const PLANNED_FRIENDLY& p = planned[static_cast<size_t>(planned_next)];
        if (target < p.date) return;
        if (date_equal(p.date, target)) {
            qx3_club* requester = club_at(p.requester);
            qx3_club* home = club_at(p.home);
            qx3_club* away = club_at(p.away);
            FRIENDLY_TOURNAMENT* t = nullptr;
            FRIENDLY_MATCH* m = nullptr;
            FRIENDLY_TOUR* tour = nullptr;
            if (requester && home && away && check_club_date(home, p.date, &t, &m, &tour, nullptr, 0, 0, 1) == 1 &&
                check_club_date(away, p.date, &t, &m, &tour, nullptr, 0, 0, 1) == 1) {
                qx3_club* other = requester == home ? away : home;
                if (FRIENDLY_MATCH* r = add_friendly_request(requester, p.date, other, requester == home))
                    send_friendly_request(r);
            }
        }
        ++planned_next;
    }
    planned.clear();
    planned_next = 0;
    planned_capacity = 0;
}

// ---- The planner of the computer-run clubs ----

int compare_club_info_by_strength(const FRIENDLY_CLUB_INFO& a, const FRIENDLY_CLUB_INFO& b) {
    return a.strength == b.strength ? 0 : a.strength > b.strength ? -1 : 1;
}

int compare_club_info_by_nation(const FRIENDLY_CLUB_INFO& a, const FRIENDLY_CLUB_INFO& b) {
    if (a.nation != b.nation) return a.nation < b.nation ? -1 : 1;
    if (a.strength == -1 || b.strength == -1) return 0;
    return compare_club_info_by_strength(a, b);
}

namespace {

bool in_intertoto(const qx3_club* c) { return c && c->continental_qualification == well_known::INTER_TOTO_CUP; }

bool division_running(const qx3_club* c) {
    COMP* d = c && c->division ? get_comp(c->division->id) : nullptr;
    return d && d->active;
}

bool holds(const std::vector<int32_t>& v, int32_t id) { return std::find(v.begin(), v.end(), id) != v.end(); }

bool rivals(const qx3_club* a, const qx3_club* b) {
    for (const qx3_club* r : a->rival_club)
        if (r == b) return true;
    for (const qx3_club* r : b->rival_club)
        if (r == a) return true;
    return false;
}

bool rival_nations(const qx3_nation* a, const qx3_nation* b) {
    if (!a || !b) return false;
    return a->rival_nation_1 == b || a->rival_nation_2 == b || a->rival_nation_3 == b || b->rival_nation_1 == a ||
           b->rival_nation_2 == a || b->rival_nation_3 == a;
}

void meet_clubs(FRIENDLY_CLUB_INFO* a, FRIENDLY_CLUB_INFO* b) {
    a->has_opponents = b->has_opponents = true;
    a->opponents.push_back(b->club->id);
    b->opponents.push_back(a->club->id);
}

void add_busy(FRIENDLY_CLUB_INFO* c, const DATE& d) {
    c->has_busy = true;
    c->busy_dates.push_back(d);
}

}  // namespace

bool FRIENDLY::is_june_day() const { return current_date.day == planning_days[0]; }

bool FRIENDLY::is_in_close_season(int key_index) {
    if (key_index < 0 || key_index >= KEY_NATION_ENTRIES) return false;
    const KEY_NATION& k = key_nation_table[key_index];
    if (!k.nation || !is_nation_in_play(k.nation)) return false;
    return !(k.season_start < current_date) && !(current_date < k.season_end.subtract_weeks(52));
}

bool FRIENDLY::is_date_taken(const FRIENDLY_CLUB_INFO* club, const DATE& date) {
    for (const DATE& d : club->busy_dates) {
        const int32_t gap = days_between(d, date);
        if (gap >= -1 && gap <= 1) return true;
    }
    return false;
}

void FRIENDLY::plan_computer_friendlies_run() {
    table_s.clear();
    table_n.clear();
    for (int32_t i = 0; i < database.club_count; ++i) {
        qx3_club* c = &database.clubs[i];
        if (comp_records::is_national_side(c) || !c->nation) continue;
        FRIENDLY_CLUB_INFO info;
        info.club = c;
        info.strength = static_cast<int8_t>(std::clamp(c->reputation / 500, 0, 20));
        info.nation = c->nation->id;
        table_s.push_back(info);
    }
    std::stable_sort(table_s.begin(), table_s.end(), [](const FRIENDLY_CLUB_INFO& a, const FRIENDLY_CLUB_INFO& b) {
        return compare_club_info_by_strength(a, b) < 0;
    });
    for (FRIENDLY_CLUB_INFO& i : table_s) table_n.push_back(&i);
    std::stable_sort(table_n.begin(), table_n.end(), [](const FRIENDLY_CLUB_INFO* a, const FRIENDLY_CLUB_INFO* b) {
        return compare_club_info_by_nation(*a, *b) < 0;
    });
    set_club_windows();
    plan_tournaments_and_tours();
    plan_club_friendlies();
    table_n.clear();
    table_s.clear();
}

void FRIENDLY::set_club_windows() {
    for (int k = 0; k < KEY_NATION_ENTRIES; ++k) {
        const KEY_NATION& kn = key_nation_table[k];
        if (!kn.nation || !is_nation_in_play(kn.nation)) continue;
        if (kn.comps.size() > 2 && kn.comps[2] && kn.comps[2]->kind == COMP_KIND_CUP && kn.comps[2]->active) {
            const CUP* cup = static_cast<const CUP*>(kn.comps[2]);
            for (size_t t = 0; t < cup->entries.size() && t < 2; ++t)
                for (FRIENDLY_CLUB_INFO& i : table_s)
                    if (i.club == cup->entries[t].club) i.has_busy = true;
        }
        const DATE week_before = kn.season_start.subtract_days(7);
        const int32_t f = (week_before.year - current_date.year) * 365 + (week_before.day - current_date.day);
        for (FRIENDLY_CLUB_INFO& i : table_s)
            if (i.club->nation == kn.nation) {
                i.window_start = static_cast<int16_t>(std::clamp(std::max(f - 18, 3), -32768, 32767));
                i.window_end = static_cast<int16_t>(std::clamp(f, -32768, 32767));
            }
    }
}

FRIENDLY_CLUB_INFO* FRIENDLY::find_friendly_opponent(const FRIENDLY_CLUB_INFO* club, int level,
                                                     const FRIENDLY_CLUB_INFO* const excluded[4]) {
    if (!club || table_s.empty()) return nullptr;
    level = std::clamp(level, 1, 20);
    size_t start = table_s.size();
    for (int l = level; l <= 20 && start == table_s.size(); ++l) {
        auto it = std::lower_bound(table_s.begin(), table_s.end(), l,
                                   [](const FRIENDLY_CLUB_INFO& i, int v) { return i.strength > v; });
        if (it != table_s.end() && it->strength == l) start = static_cast<size_t>(it - table_s.begin());
    }
    if (start == table_s.size()) start = 0;  // at level 20 without a hit: from the top
    if (start + 1 >= table_s.size()) return nullptr;
    const int reputation = club->club->reputation;
    const qx3_nation* nation = club->club->nation;
    for (size_t i = start; i + 1 < table_s.size(); ++i) {
        FRIENDLY_CLUB_INFO* t = &table_s[i];
        if (t == club) continue;
        bool out = false;
        if (excluded)
            for (int k = 0; k < 4; ++k) out = out || excluded[k] == t;
        if (out) continue;
        if (holds(t->opponents, club->club->id)) continue;
        if (is_june_day() && in_intertoto(t->club)) continue;
        if (club->has_window() && t->has_window() &&
            (club->window_end < t->window_start || t->window_end < club->window_start))
            continue;
        if (rivals(club->club, t->club)) continue;
        if (rival_nations(nation, t->club->nation) && get_random(2) == 0) continue;
        if (club->club->division && club->club->division == t->club->division) continue;
        if (get_random(3) + 3 < t->planned) continue;
        const qx3_nation* tn = t->club->nation;
        if (reputation < 2000 && tn != nation) continue;
        if (reputation >= 2000 && reputation < 4000 && (!tn || !nation || tn->region != nation->region)) continue;
        if (reputation >= 4000 && reputation < 8000 && (!tn || !nation || tn->continent != nation->continent)) continue;
        if (get_random(2) < club->planned && tn != nation) continue;
        if (get_random(5) != 1) continue;
        return t;
    }
    return nullptr;
}

qx3_nation* FRIENDLY::pick_tour_nation(const qx3_club* club) {
    if (!club || !club->nation) return nullptr;
    const int r = club->reputation;
    const int band = r < 2000 ? 0 : r < 4000 ? 2 : r < 6000 ? 3 : r < 8000 ? 4 : 5;
    if (!band) return nullptr;
    qx3_nation* best = nullptr;
    int best_draw = -1;
    for (int32_t i = 0; i < database.nation_count; ++i) {
        qx3_nation* n = &database.nations[i];
        if (n == club->nation || n->number_clubs < 20 || n->state_of_development != 1 || n->game_importance > 2 ||
            n->reputation <= 4)
            continue;
        if (band == 2 && (n->region != club->nation->region || n->continent != club->nation->continent)) continue;
        if ((band == 3 || band == 4) && n->continent != club->nation->continent) continue;
        const int draw = get_random(100);
        if (draw > best_draw) best_draw = draw, best = n;
    }
    return best;
}

FRIENDLY_CLUB_INFO* FRIENDLY::find_tour_host(const FRIENDLY_CLUB_INFO* touring, const qx3_nation* destination,
                                             int level) {
    if (!touring || !destination) return nullptr;
    FRIENDLY_CLUB_INFO key;
    key.nation = destination->id;
    key.strength = -1;
    auto it = std::lower_bound(table_n.begin(), table_n.end(), &key,
                               [](const FRIENDLY_CLUB_INFO* a, const FRIENDLY_CLUB_INFO* b) {
                                   return compare_club_info_by_nation(*a, *b) < 0;
                               });
    for (; it != table_n.end() && it + 1 != table_n.end() && (*it)->nation == destination->id; ++it) {
        FRIENDLY_CLUB_INFO* h = *it;
        if (h->strength > level) continue;
        if (is_june_day() && in_intertoto(h->club)) continue;
        if (h == touring || holds(h->opponents, touring->club->id)) continue;
        if (rivals(h->club, touring->club)) continue;
        if (rival_nations(h->club->nation, touring->club->nation) && get_random(2) == 0) continue;
        if (h->club->division && h->club->division == touring->club->division) continue;
        if (get_random(3) + 3 < h->planned) continue;
        if (get_random(2) != 1) continue;
        return h;
    }
    return nullptr;
}

void FRIENDLY::create_computer_tournament(FRIENDLY_CLUB_INFO* const clubs[4], uint8_t kind) {
    int from = 0, to = 365;
    for (int i = 0; i < 4; ++i)
        if (clubs[i]->has_window()) {
            from = std::max<int>(from, clubs[i]->window_start);
            to = std::min<int>(to, clubs[i]->window_end);
        }
    const int days = kind == 1 ? 2 : 3;
    if (from >= to - days) return;
    DATE start = arrangement_date.add_days(static_cast<int16_t>(to - days));
    if ((to - days) - from > 6)
        while (start.get_day_of_week() != 5) start = start.subtract_days(1);
    qx3_club* places[4] = {clubs[0]->club, clubs[1]->club, clubs[2]->club, clubs[3]->club};
    char name[26];
    lang_sprintf(name, kind == 1 ? "Friendly Cup" : "Friendly League");
    FRIENDLY_TOURNAMENT* t = add_tournament(clubs[0]->club, kind, start, kind == 1 ? 0 : 3, 1, 0, kind == 1 ? 1 : 0,
                                            4, places, name);
    if (!t) return;
    send_tournament_invitations(t);
    for (int i = 0; i < 4; ++i) {
        for (int d = 0; d < days; ++d) add_busy(clubs[i], start.add_days(static_cast<int16_t>(d)));
        clubs[i]->planned = static_cast<uint8_t>(clubs[i]->planned + days);
    }
}

void FRIENDLY::schedule_computer_tour(FRIENDLY_CLUB_INFO* club, const std::vector<FRIENDLY_CLUB_INFO*>& hosts) {
    int from = club->window_start, to = club->window_end;
    if (hosts.empty()) return;
    if (hosts[0]->has_window()) {
        from = std::max<int>(from, hosts[0]->window_start);
        to = std::min<int>(to, hosts[0]->window_end);
    }
    const int span = 2 * static_cast<int>(hosts.size()) + 1;
    if (from >= to - span) return;
    int e = from;
    DATE start;
    for (int attempt = 0; attempt < 5; ++attempt) {
        e += get_random((to - span) - e);
        start = arrangement_date.add_days(static_cast<int16_t>(e));
        bool clear = true;
        for (const DATE& d : club->busy_dates) {
            const int32_t gap = days_between(start, d);
            if (gap >= -2 && gap <= span + 2) clear = false;
        }
        if (clear) break;
    }
    for (size_t k = 0; k < hosts.size(); ++k) {
        const DATE d = start.add_days(static_cast<int16_t>(2 * k));
        if (!is_club_free(&d, hosts[k]->club, 0)) continue;
        if (FRIENDLY_MATCH* r = add_friendly_request(club->club, d, hosts[k]->club, 0)) send_friendly_request(r);
        add_busy(club, d);
        add_busy(hosts[k], d);
    }
}

void FRIENDLY::plan_tournaments_and_tours() {
    for (int k = 0; k < KEY_NATION_ENTRIES; ++k) {
        if (current_date.year == 2000 || !is_in_close_season(k)) continue;
        const qx3_nation* nation = key_nation_table[k].nation;
        FRIENDLY_CLUB_INFO* organiser = nullptr;
        int best = -1;
        for (FRIENDLY_CLUB_INFO* i : table_n) {
            if (i->club->nation != nation || is_human_run(i->club) || i->has_busy) continue;
            if (is_june_day() && in_intertoto(i->club)) continue;
            const int draw = get_random(i->strength);
            if (draw > best) best = draw, organiser = i;
        }
        if (!organiser || get_random(10) == 0) continue;
        FRIENDLY_CLUB_INFO* chosen[4] = {organiser, nullptr, nullptr, nullptr};
        int found = 1;
        for (int n = 1; n < 4; ++n) {
            FRIENDLY_CLUB_INFO* t = nullptr;
            for (int tries = 0; tries < 50; ++tries) {
                t = find_friendly_opponent(organiser, organiser->strength + 1, chosen);
                if (!t || !t->has_busy) break;
            }
            if (!t || t->has_busy) break;
            chosen[n] = t;
            ++found;
        }
        if (found < 4) continue;
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) meet_clubs(chosen[a], chosen[b]);
        create_computer_tournament(chosen, get_random(2) == 0 ? 2 : 1);
    }
    for (int k = 0; k < KEY_NATION_ENTRIES; ++k) {
        if (!is_in_close_season(k)) continue;
        const qx3_nation* nation = key_nation_table[k].nation;
        for (FRIENDLY_CLUB_INFO* i : table_n) {
            if (i->club->nation != nation || is_human_run(i->club)) continue;
            if ((is_june_day() && in_intertoto(i->club)) || i->has_opponents || !division_running(i->club)) continue;
            if (i->planned > 4 || get_random(3) == 0) continue;
            qx3_nation* destination = pick_tour_nation(i->club);
            if (!destination) continue;
            int level = i->strength + get_random(2) + 1;
            const int wanted = get_random(2) + 3;
            std::vector<FRIENDLY_CLUB_INFO*> hosts;
            while (i->planned < wanted) {
                FRIENDLY_CLUB_INFO* h = find_tour_host(i, destination, level);
                if (!h) break;
                hosts.push_back(h);
                meet_clubs(i, h);
                ++i->planned;
                ++h->planned;
                level = static_cast<int>(level * 0.8);
                if (level <= 0) level = 10;
            }
            if (hosts.size() > 1) schedule_computer_tour(i, hosts);
        }
    }
}

int FRIENDLY::plan_computer_friendly(FRIENDLY_CLUB_INFO* requester, FRIENDLY_CLUB_INFO* home,
                                     FRIENDLY_CLUB_INFO* away) {
    int from = home->window_start, to = home->window_end;
    if (away->has_window()) {
        from = std::max<int>(from, away->window_start);
        to = std::min<int>(to, away->window_end);
    }
    if (from >= to) return 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const DATE d = arrangement_date.add_days(static_cast<int16_t>(from + get_random(to - from)));
        if (is_date_taken(home, d) || is_date_taken(away, d)) continue;
        add_planned_friendly(requester->club, home->club, away->club, d);
        add_busy(home, d);
        add_busy(away, d);
        meet_clubs(home, away);
        ++home->planned;
        ++away->planned;
        return 1;
    }
    return 0;
}

void FRIENDLY::plan_club_friendlies() {
    planned.clear();
    planned_next = 0;
    planned_capacity = 100;
    for (int k = 0; k < KEY_NATION_ENTRIES; ++k) {
        if (!is_in_close_season(k)) continue;
        const qx3_nation* nation = key_nation_table[k].nation;
        for (FRIENDLY_CLUB_INFO* i : table_n) {
            if (i->club->nation != nation || is_human_run(i->club) || in_intertoto(i->club) ||
                !division_running(i->club))
                continue;
            int o = get_random(3) + 1;
            if (o == 3 && get_random(4) == 0) o = 2;
            int level = i->strength + o;
            const int wanted = get_random(3) + 4;
            for (int tries = 0; tries < wanted && i->planned < wanted; ++tries) {
                FRIENDLY_CLUB_INFO* t = find_friendly_opponent(i, level, nullptr);
                bool done = false;
                if (t) {
                    FRIENDLY_CLUB_INFO* home = t->strength < i->strength ? t : i;
                    FRIENDLY_CLUB_INFO* away = home == t ? i : t;
                    done = plan_computer_friendly(i, home, away) != 0;
                }
                if (!t || done) level = std::max(1, static_cast<int>(level * 0.8));
            }
        }
    }
    std::stable_sort(planned.begin(), planned.end(),
                     [](const PLANNED_FRIENDLY& a, const PLANNED_FRIENDLY& b) { return a.date < b.date; });
}
// ---- International friendlies ----

void INTERNATIONAL_DATE::set(uint8_t w, uint8_t d, uint8_t m, int8_t cycle, int32_t c) {
    weekday = w;
    day = d;
    month = m;
    cycle_year = cycle;
    continent = c;
}

namespace {

enum { MON = 0, TUE = 1, WED = 2, SAT = 5, SUN = 6 };
enum { JAN, FEB, MAR, APR, MAY, JUN, JUL, AUG, SEP, OCT, NOV, DEC };

struct CALENDAR_ROW {
    uint8_t weekday, day, month;
    int8_t cycle;
};

struct CALENDAR_BLOCK {
    const int32_t* continent;
    std::vector<CALENDAR_ROW> rows;
};

const std::vector<CALENDAR_BLOCK>& calendar() {
    static const std::vector<CALENDAR_BLOCK> blocks = {
        {&well_known::AFRICA,
         {{SAT, 10, OCT, 0}, {WED, 18, NOV, 0}, {SUN, 15, DEC, 0}, {SUN, 12, JAN, 1}, {SUN, 24, FEB, 1},
          {WED, 24, MAR, 1}, {WED, 28, APR, 1}, {WED, 9, JUN, 1},   {SUN, 24, JUL, 1}, {WED, 18, AUG, 1},
          {SAT, 9, OCT, 1},  {SAT, 1, JUN, 2},  {SAT, 15, JUN, 2},  {SUN, 1, OCT, 2},  {SUN, 10, NOV, 2},
          {SUN, 12, JAN, 3}, {SUN, 24, FEB, 3}, {SAT, 5, APR, 3},   {SUN, 27, APR, 3}, {SAT, 7, JUN, 3},
          {SUN, 24, JUL, 3}, {SUN, 17, AUG, 3}, {SUN, 28, SEP, 3},  {SAT, 20, OCT, 3}}},
        {&well_known::SOUTH_AMERICA,
         {{WED, 16, AUG, 0}, {WED, 6, SEP, 0},  {WED, 7, OCT, 0},  {WED, 15, NOV, 0}, {WED, 29, MAR, 1},
          {WED, 26, APR, 1}, {WED, 16, AUG, 1}, {WED, 6, SEP, 1},  {WED, 7, OCT, 1},  {WED, 26, APR, 2},
          {SUN, 26, JUL, 2}, {WED, 6, SEP, 2},  {SAT, 7, OCT, 2},  {WED, 15, NOV, 2}, {WED, 26, APR, 3},
          {SUN, 4, JUN, 3},  {SUN, 26, JUL, 3}, {WED, 16, AUG, 3}, {WED, 6, SEP, 3},  {WED, 7, OCT, 3},
          {WED, 15, NOV, 3}}},
        {&well_known::OCEANIA,
         {{SAT, 10, OCT, 0}, {WED, 18, NOV, 0}, {SUN, 15, DEC, 0}, {SUN, 10, JAN, 1}, {WED, 24, MAR, 1},
          {SUN, 25, JUL, 1}, {TUE, 7, SEP, 1},  {SAT, 9, OCT, 1},  {WED, 17, NOV, 1}, {SUN, 1, OCT, 2},
          {SUN, 10, DEC, 2}, {SUN, 1, FEB, 3},  {SAT, 10, APR, 3}, {SAT, 15, APR, 3}, {SAT, 10, JUL, 3},
          {SAT, 17, SEP, 3}, {SAT, 29, OCT, 3}, {SAT, 29, NOV, 3}}},
        {&well_known::EUROPE,
         {{SAT, 24, MAR, 0}, {WED, 25, APR, 0}, {SAT, 2, SEP, 0},  {WED, 15, NOV, 0}, {SAT, 7, OCT, 0},
          {WED, 15, NOV, 1}, {SAT, 24, MAR, 1}, {WED, 25, APR, 1}, {WED, 6, JUN, 1},  {SAT, 2, SEP, 1},
          {WED, 6, SEP, 1},  {SAT, 24, MAR, 2}, {WED, 25, APR, 2}, {SAT, 7, OCT, 2},  {WED, 15, NOV, 2},
          {WED, 15, NOV, 3}, {SAT, 2, SEP, 2},  {SAT, 7, OCT, 2},  {SAT, 24, MAR, 3}, {WED, 25, APR, 3},
          {WED, 6, JUN, 3},  {SAT, 2, SEP, 3},  {WED, 6, SEP, 3},  {SAT, 7, OCT, 3}}},
        {&well_known::NORTH_AMERICA,
         {{SAT, 25, AUG, 0}, {WED, 18, NOV, 0}, {SUN, 15, DEC, 0}, {SUN, 10, JAN, 1}, {SUN, 23, FEB, 1},
          {WED, 24, MAR, 1}, {WED, 28, APR, 1}, {TUE, 7, SEP, 1},  {SAT, 9, OCT, 1},  {SAT, 25, JUL, 2},
          {SAT, 25, AUG, 2}, {SUN, 17, NOV, 2}, {SUN, 26, JAN, 3}, {SUN, 23, FEB, 3}, {SUN, 2, MAR, 3},
          {SAT, 15, MAR, 3}, {SUN, 20, APR, 3}, {SUN, 29, JUN, 3}, {WED, 9, SEP, 3},  {WED, 1, OCT, 3},
          {SUN, 16, NOV, 3}}},
        {&well_known::ASIA, {{WED, 9, JUN, 1}, {TUE, 7, SEP, 1}, {WED, 4, JUN, 3}, {SAT, 13, SEP, 3}}},
    };
    return blocks;
}

bool date_less(const INTERNATIONAL_DATE& a, const INTERNATIONAL_DATE& b) { return a.date < b.date; }

}  // namespace

void FRIENDLY::build_international_dates() {
    international_dates.clear();
    for (const CALENDAR_BLOCK& block : calendar())
        for (const CALENDAR_ROW& row : block.rows) {
            INTERNATIONAL_DATE d;
            const qx3_continent* c = continent_at(*block.continent);
            d.set(row.weekday, row.day, row.month, row.cycle, c ? c->id : -1);
            international_dates.push_back(d);
        }
    if (international_dates.size() < INTERNATIONAL_DATE_ROWS) QX_REPORT();
    date_international_dates();
    last_international_day = 400;
}

void FRIENDLY::date_international_dates() {
    const int year = current_date.year;
    int base = year;
    while ((base - 2) % 4 != 0) ++base;
    for (INTERNATIONAL_DATE& d : international_dates) {
        int y = base + d.cycle_year;
        if (y > year + 3) y -= 4;
        d.set_date(y);
    }
    std::stable_sort(international_dates.begin(), international_dates.end(), date_less);
}

void FRIENDLY::build_nation_list() {
    nations_by_reputation.clear();
    for (int32_t i = 0; i < database.nation_count; ++i)
        if (database.nations[i].continent) nations_by_reputation.push_back(&database.nations[i]);
    std::stable_sort(nations_by_reputation.begin(), nations_by_reputation.end(),
                     [](const qx3_nation* a, const qx3_nation* b) { return a->reputation > b->reputation; });
}

void FRIENDLY::build_barred_pairs() {
    using namespace well_known;
    auto id = [](int32_t w) {
        const qx3_nation* n = nation_at(w);
        return n ? n->id : -2;  // a missing nation bars nobody
    };
    barred_pairs = {{id(IRAN), id(UNITED_STATES)}, {id(IRAQ), -1}, {id(VIETNAM), id(UNITED_STATES)},
                    {id(NORTH_KOREA), id(SOUTH_KOREA)}};
}

bool FRIENDLY::is_barred_pair(int32_t seeking, int32_t partner) const {
    for (const BARRED_PAIR& p : barred_pairs) {
        if (p.seeking == seeking && (p.partner == partner || p.partner == -1)) return true;
        if (p.seeking == -1 && p.partner == partner) return true;
    }
    return false;
}

void FRIENDLY::update_international_friendlies() {
    const DATE target = current_date.add_weeks(12);
    if (current_date.day == 0) {
        for (std::vector<int32_t>& met : nations_met) met.clear();
        build_nation_list();
        date_international_dates();
    }
    if (target < game_start_date || last_international_day == current_date.day) return;
    auto first = std::lower_bound(international_dates.begin(), international_dates.end(), target,
                                  [](const INTERNATIONAL_DATE& d, const DATE& t) { return d.date < t; });
    auto last = first;
    while (last != international_dates.end() && date_equal(last->date, target)) ++last;
    if (first == last) return;
    arrange_international_friendlies(static_cast<size_t>(first - international_dates.begin()),
                                     static_cast<size_t>(last - first));
    last_international_day = current_date.day;
}

void FRIENDLY::arrange_international_friendlies(size_t first_row, size_t row_count) {
    if (first_row + row_count > international_dates.size() || row_count == 0 || !fix_man) return;
    const size_t nations = static_cast<size_t>(std::max(0, database.nation_count));
    std::vector<uint8_t> busy(nations, 0);
    auto meet = [&](const qx3_nation* a, const qx3_nation* b) {
        if (static_cast<size_t>(a->id) < nations_met.size()) nations_met[static_cast<size_t>(a->id)].push_back(b->id);
        if (static_cast<size_t>(b->id) < nations_met.size()) nations_met[static_cast<size_t>(b->id)].push_back(a->id);
    };
    const DATE date = international_dates[first_row].date;
    for (int offset = -4; offset <= 4; ++offset) {
        const DATE d = date.add_days(static_cast<int16_t>(offset));
        for (int slot = 0; slot < FIX_MAN_SLOTS; ++slot)
            for (int partition = 0; partition <= 1; ++partition) {
                LLIST* list = get_day_fixture_list(d, slot, partition);
                for (LLIST_NODE* n = list ? list->head : nullptr; n; n = n->next) {
                    const FIXTURE& fx = *static_cast<FIXTURE*>(n->data);
                    const qx3_nation* a = fx.home ? fx.home->nation : nullptr;
                    const qx3_nation* b = fx.away ? fx.away->nation : nullptr;
                    if (!a || !b || static_cast<size_t>(a->id) >= nations || static_cast<size_t>(b->id) >= nations) continue;
                    busy[static_cast<size_t>(a->id)] = busy[static_cast<size_t>(b->id)] = 1;
                    meet(a, b);
                }
            }
    }
    const bool february = international_dates[first_row].month == FEB;
    const qx3_continent* africa = continent_at(well_known::AFRICA);
    auto on_calendar = [&](const qx3_nation* n) {
        for (size_t i = first_row; i < first_row + row_count; ++i) {
            const int32_t c = international_dates[i].continent;
            if (c == -1 || (n->continent && n->continent->id == c)) return true;
        }
        return false;
    };
    auto skipped = [&](const qx3_nation* n) {
        return busy[static_cast<size_t>(n->id)] || !on_calendar(n) || (february && africa && n->continent == africa);
    };
    for (size_t i = 0; i < nations_by_reputation.size(); ++i) {
        qx3_nation* h = nations_by_reputation[i];
        if (skipped(h)) continue;
        for (size_t j = i + 1; j < nations_by_reputation.size(); ++j) {
            qx3_nation* t = nations_by_reputation[j];
            int sum = get_random(500);
            if (skipped(t)) continue;
            if (h->number_staff < 5 && t->number_staff < 5) continue;
            if (is_barred_pair(h->id, t->id)) continue;
            if (t->continent == h->continent) sum += get_random(1000);
            if (sum <= 400) continue;
            const std::vector<int32_t>& met = nations_met[static_cast<size_t>(h->id)];
            if (std::find(met.begin(), met.end(), t->id) != met.end()) continue;
            const int w = get_random(2);
            qx3_club* hs = get_national_team(h);
            qx3_club* ts = get_national_team(t);
            if (hs && ts)
                if (FRIENDLY_MATCH* r = add_friendly_request(hs, date, ts, w == 1)) process_friendly_request(r, 1);
            busy[static_cast<size_t>(h->id)] = busy[static_cast<size_t>(t->id)] = 1;
            meet(h, t);
            break;
        }
    }
}

void FRIENDLY::remove_national_friendly(const FIXTURE& fixture) {
    if (!fix_man) return;
    const int linked = (fixture.bits >> 8) & 3;
    const qx3_club* side = linked == 1   ? fixture.home
                           : linked == 2 && fixture.home ? get_second_national_team(fixture.home->nation)
                                                         : nullptr;
    if (side) {
        const DATE before = fixture.get_date().subtract_days(1);
        std::vector<FIXTURE> found;
        fix_man->get_fixtures(before.day, before.year, before.day, before.year, side->id, &found, -1, -2, -1);
        if (!found.empty()) fix_man->remove_fixture(found.front());
    }
    fix_man->remove_fixture(fixture);
}

// ---- The day ----

bool FRIENDLY::process_day(const DATE* today_ptr, int8_t end_of_day) {
    if (!end_of_day) return true;
    const DATE today = today_ptr ? *today_ptr : current_date;
    if (today.day == planning_days[0] || today.day == planning_days[1]) {
        if (today.add_weeks(8) < game_start_date) return true;
        arrangement_date = today;
        plan_computer_friendlies_run();
        const DATE year_ago = today.subtract_weeks(52);
        for (FRIENDLY_TOURNAMENT& t : tournaments)
            if (t.organiser && t.competition && t.start_date < year_ago) cancel_tournament(&t, 0);
    }
    send_planned_requests();
    update_international_friendlies();
    std::vector<FRIENDLY_TOURNAMENT*> inviting;
    inviting.swap(pending_invitations);
    for (FRIENDLY_TOURNAMENT* t : inviting) process_tournament_invitation(t, 1, nullptr);
    std::vector<FRIENDLY_MATCH*> pending = pending_requests;
    for (FRIENDLY_MATCH* r : pending)
        if (std::find(pending_requests.begin(), pending_requests.end(), r) != pending_requests.end())
            process_friendly_request(r, 0);
    for (auto it = matches.begin(); it != matches.end();) {
        if (!it->home || !it->away || it->date < today) {
            drop_pending(&*it);
            it = matches.erase(it);
        } else {
            ++it;
        }
    }
    for (FRIENDLY_TOURNAMENT& t : tournaments)
        if (t.organiser && !t.competition && t.start_date.subtract_days(2) < today) cancel_tournament(&t, 0);
    for (FRIENDLY_TOUR& t : tours)
        for (FRIENDLY_MATCH& m : t.matches)
            if (m.date.subtract_days(2) < today) m.requester = nullptr;
    return true;
}

// ---- Date checks ----

int FRIENDLY::get_event_days(int kind) {
    switch (kind) {
        case 1: case 10: return 2;
        case 2: return 3;
        case 0: case 3: case 4: case 11: return 1;
        default: QX_REPORT(); return 1;
    }
}

int FRIENDLY::is_club_free(const DATE* date, const qx3_club* club, int kind) const {
    if (!date || !club || !fix_man) return 0;
    const DATE from = date->subtract_days(1), to = date->add_days(static_cast<int16_t>(get_event_days(kind)));
    if (fix_man->get_fixtures(from.day, from.year, to.day, to.year, club->id, nullptr, -1, -2, -1) != 0) return 0;
    if (kind != 0 && !comp_records::is_national_side(club) && club->nation && is_nation_in_play(club->nation)) {
        DATE start, end;
        start.year = end.year = 0;
        get_club_season_dates(club, &start, &end);
        if (start.year != 0 && start < to && from < end) return 0;
    }
    return 1;
}

int FRIENDLY::check_club_date(const qx3_club* club, const DATE& date, FRIENDLY_TOURNAMENT** out_tournament,
                              FRIENDLY_MATCH** out_match, FRIENDLY_TOUR** out_tour, const DATE* chosen,
                              int chosen_count, int kind, int venue_check) {
    for (int restart = 0; restart < 100; ++restart) {
        if (out_tournament) *out_tournament = nullptr;
        if (out_match) *out_match = nullptr;
        if (out_tour) *out_tour = nullptr;
        for (int i = 0; i < chosen_count; ++i)
            if (date_equal(chosen[i], date)) return 4;
        for (FRIENDLY_TOURNAMENT& t : tournaments) {
            if (!t.organiser || std::find(t.clubs, t.clubs + 4, club) == t.clubs + 4) continue;
            if (t.start_date.subtract_days(1) < date && date < t.start_date.add_days(static_cast<int16_t>(get_event_days(t.kind)))) {
                if (out_tournament) *out_tournament = &t;
                return t.competition ? 2 : 3;
            }
        }
        for (FRIENDLY_TOURNAMENT& t : tournaments) {
            if (!t.organiser || std::find(t.clubs, t.clubs + 4, club) == t.clubs + 4) continue;
            if (t.start_date.subtract_days(static_cast<int16_t>(get_event_days(kind) + 1)) < date &&
                date < t.start_date.add_days(static_cast<int16_t>(get_event_days(t.kind) + 1)))
                return 2;
        }
        bool again = false;
        for (FRIENDLY_MATCH& m : matches) {
            if (!m.complete() || (m.home != club && m.away != club)) continue;
            const int32_t gap = days_between(m.date, date);
            if (gap < -1 || gap > 1) continue;
            if (gap == 0) {
                const qx3_club* opponent = m.home == club ? m.away : m.home;
                if (!is_club_free(&date, opponent, 0)) {
                    erase_match(&m);
                    venue_check = 1;
                    again = true;
                    break;
                }
                if (out_match) *out_match = &m;
                return 5;
            }
            return 2;
        }
        if (again) continue;
        for (FRIENDLY_TOUR& t : tours) {
            if (t.club != club) continue;
            for (int i = 0; i < t.count; ++i) {
                const int32_t gap = days_between(t.matches[i].date, date);
                if (gap < -1 || gap > 1 || !t.matches[i].requester) continue;
                if (gap == 0) {
                    if (out_tour) *out_tour = &t;
                    return 6;
                }
                return 2;
            }
        }
        if (kind == 11) {
            if (chosen_count == 0) {
                if (!is_club_free(&date, club, 0)) return 2;
            } else {
                const DATE& first = chosen[0];
                const DATE& last = chosen[chosen_count - 1];
                if (date < first) {
                    if (days_between(date, first) > 3) return 2;
                    for (DATE d = date; d < first.subtract_days(1); d = d.add_days(1))
                        if (!is_club_free(&d, club, 0)) return 2;
                } else if (last < date) {
                    if (days_between(last, date) > 3) return 2;
                    for (DATE d = last.add_days(1); !(date < d); d = d.add_days(1))
                        if (!is_club_free(&d, club, 0)) return 2;
                }
                for (int i = 0; i < chosen_count; ++i) {
                    const int32_t gap = days_between(chosen[i], date);
                    if (gap == 0) return 4;
                    if (gap == 1 || gap == -1) return 2;
                }
            }
        } else {
            if (!is_club_free(&date, club, kind)) return 2;
            if (venue_check && kind >= 0 && kind <= 2 && fix_man && club->stadium &&
                fix_man->is_stadium_used(club->stadium, date.day, date.year, -1))
                return 2;
        }
        return date.subtract_days(7) < current_date ? 2 : 1;
    }
    return 2;
}

int FRIENDLY::get_club_level(const qx3_club* club) {
    const int r = club ? club->reputation : 0;
    return r > 7999 ? 5 : r > 5999 ? 4 : r >= 4000 ? 3 : r >= 2000 ? 2 : 1;
}

int FRIENDLY::get_request_status_text(const qx3_club* home, const qx3_club* away, const qx3_club* asked, int day,
                                      int year, const DATE* open_request, char* text, int size) const {
    if (text && size < 100) {
        QX_REPORT();
        return 1;
    }
    auto put = [&](const char* t) {
        if (text) std::snprintf(text, static_cast<size_t>(size), "%s", t);
    };
    char buffer[300];
    if (open_request) {
        if (*open_request < current_date.add_days(2)) {
            put(lang_sprintf(buffer, "This match has been cancelled."));
            return 0;
        }
        if (is_club_free(open_request, asked, 0)) return 1;
        if (asked)
            put(lang_sprintf(buffer, "{}<%s - Club Name(e.g. Falkirk)>{} are unavailable for this match.",
                             asked->short_name_gender, asked->short_name_gender, asked->short_name));
        return 0;
    }
    std::vector<FIXTURE> found;
    const DATE d = DATE::from_day_of_year(static_cast<int16_t>(day), static_cast<uint16_t>(year));
    if (fix_man && home) fix_man->get_fixtures(d.day, d.year, d.day, d.year, home->id, &found, -1, -2, -1);
    const bool arranged = !found.empty() && found.front().home == home && found.front().away == away;
    put(lang_sprintf(buffer, arranged ? "This match has been arranged." : "This match has been cancelled."));
    return 0;
}

int FRIENDLY::get_invitation_status_text(const qx3_club* club, const FRIENDLY_TOURNAMENT* tournament, char* text,
                                         int size) const {
    if (text && size < 100) {
        QX_REPORT();
        return 1;
    }
    char buffer[300];
    if (tournament && !(tournament->start_date < current_date.add_days(2))) {
        if (is_club_free(&tournament->start_date, club, tournament->kind)) return 1;
        if (text && club)
            std::snprintf(text, static_cast<size_t>(size), "%s",
                          lang_sprintf(buffer, "{}<%s - Club Name(e.g. Falkirk)>{} are unavailable for this competition.",
                                       club->short_name_gender, club->short_name_gender, club->short_name));
        return 0;
    }
    if (text) std::snprintf(text, static_cast<size_t>(size), "%s", lang_sprintf(buffer, "This competition has been cancelled"));
    return 0;
}

// ---- Friendly.tmp ----

void FRIENDLY::save_to_disk(int32_t) { save_file(); }

int FRIENDLY::save_file() {
    const BESIDE_RESULT written = write_beside(make_data_path("QX3_TEMP", kFile), [&](std::FILE* f) {
        FILE_WRITER w(f);
        uint8_t b[FRIENDLY_TOUR_BYTES];
        arrangement_date.write_bytes(b);
        w.bytes(b, DATE::BYTES);
        w.i16(first_tournament_comp);
        w.i32(planned_next);
        w.i32(static_cast<int32_t>(planned.size()));
        w.i32(std::max(planned_capacity, static_cast<int32_t>(planned.size())));
        for (const PLANNED_FRIENDLY& p : planned) {
            encode_planned_friendly(p, b);
            w.bytes(b, PLANNED_FRIENDLY_BYTES);
        }
        for (const FRIENDLY_TOURNAMENT& t : tournaments) {
            encode_friendly_tournament(t, b);
            w.bytes(b, FRIENDLY_TOURNAMENT_BYTES);
        }
        for (const FRIENDLY_TOURNAMENT& t : tournaments)
            if (t.organiser && t.competition) t.competition->save_to_disk(1);
        w.i32(static_cast<int32_t>(matches.size()));
        for (const FRIENDLY_MATCH& m : matches) {
            encode_friendly_match(m, b);
            w.bytes(b, FRIENDLY_MATCH_BYTES);
        }
        w.i32(static_cast<int32_t>(pending_invitations.size()));
        for (const FRIENDLY_TOURNAMENT* t : pending_invitations) w.u8(t->slot_index);
        w.i32(static_cast<int32_t>(pending_requests.size()));
        for (const FRIENDLY_MATCH* r : pending_requests) {
            r->date.write_bytes(b);
            w.bytes(b, DATE::BYTES);
            w.i32(id_of(r->requester));
        }
        w.i32(static_cast<int32_t>(tours.size()));
        for (const FRIENDLY_TOUR& t : tours) {
            encode_friendly_tour(t, b);
            w.bytes(b, FRIENDLY_TOUR_BYTES);
        }
        w.i16(last_international_day);
        for (int32_t n = 0; n < database.nation_count; ++n) {
            const std::vector<int32_t>* met = static_cast<size_t>(n) < nations_met.size() ? &nations_met[static_cast<size_t>(n)] : nullptr;
            w.i16(static_cast<int16_t>(met ? std::min<size_t>(met->size(), INT16_MAX) : 0));
            if (met)
                for (size_t k = 0; k < met->size() && k < INT16_MAX; ++k) w.i32((*met)[k]);
        }
        return w.ok;
    });
    if (written != BESIDE_RESULT::ok) {
        QX_REPORT();
        return 0;
    }
    return 1;
}

int32_t FRIENDLY::load_from_disk(int32_t) {
    std::FILE* f = std::fopen(make_data_path("QX3_TEMP", kFile), "rb");
    if (!f) return 0;
    FILE_READER r(f);
    auto fail = [&](int line) {
        report_failure(__FILE__, line);
        std::fclose(f);
        return 0;
    };
    uint8_t b[FRIENDLY_TOUR_BYTES];
    r.bytes(b, DATE::BYTES);
    const DATE arranged = DATE::read_bytes(b);
    const int16_t first = r.i16();
    const int32_t next = r.i32(), count = r.i32(), capacity = r.i32();
    if (!r.ok) return fail(__LINE__);
    // Every count is checked against what it indexes before it is used.
    if (count < 0 || capacity < count || next < 0 || next > count) return fail(__LINE__);
    std::vector<PLANNED_FRIENDLY> queue;
    for (int32_t i = 0; i < count; ++i) {
        r.bytes(b, PLANNED_FRIENDLY_BYTES);
        if (!r.ok) return fail(__LINE__);
        PLANNED_FRIENDLY p;
        decode_planned_friendly(b, p);
        queue.push_back(p);
    }
    FRIENDLY_TOURNAMENT slots[FRIENDLY_TOURNAMENT_SLOTS];
    for (int i = 0; i < FRIENDLY_TOURNAMENT_SLOTS; ++i) {
        r.bytes(b, FRIENDLY_TOURNAMENT_BYTES);
        if (!r.ok) return fail(__LINE__);
        bool has_competition = false;
        decode_friendly_tournament(b, slots[i], &has_competition);
        slots[i].slot_index = static_cast<uint8_t>(i);
        if (!slots[i].organiser)
            for (qx3_club*& c : slots[i].clubs) c = nullptr;
        if (slots[i].organiser && has_competition) {
            qx3_club_comp* rec = comp_at(first + i);
            if (slots[i].kind == 2) slots[i].competition = new (std::nothrow) MINI_LEAGUE(rec);
            if (slots[i].kind == 1) slots[i].competition = new (std::nothrow) MINI_CUP(rec);
            // A loaded game's tournament takes up its own working file.
            if (slots[i].competition) slots[i].competition->load_from_disk(1);
        }
    }
    for (FRIENDLY_TOURNAMENT& t : tournaments) delete t.competition;
    arrangement_date = arranged;
    first_tournament_comp = first;
    planned = std::move(queue);
    planned_next = next;
    planned_capacity = capacity;
    std::copy(std::begin(slots), std::end(slots), tournaments);

    auto read_count = [&](int32_t most) {
        int32_t n = r.i32();
        return r.ok && n >= 0 && n <= most ? n : -1;
    };
    matches.clear();
    pending_invitations.clear();
    pending_requests.clear();
    tours.clear();
    int32_t n = read_count(1000000);
    if (n < 0) return fail(__LINE__);
    for (int32_t i = 0; i < n; ++i) {
        r.bytes(b, FRIENDLY_MATCH_BYTES);
        if (!r.ok) return fail(__LINE__);
        matches.emplace_back();
        decode_friendly_match(b, matches.back());
    }
    n = read_count(1000000);
    if (n < 0) return fail(__LINE__);
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t slot = r.u8();
        if (!r.ok) return fail(__LINE__);
        if (slot < FRIENDLY_TOURNAMENT_SLOTS && tournaments[slot].organiser &&
            std::find(pending_invitations.begin(), pending_invitations.end(), &tournaments[slot]) == pending_invitations.end())
            pending_invitations.push_back(&tournaments[slot]);
    }
    n = read_count(1000000);
    if (n < 0) return fail(__LINE__);
    for (int32_t i = 0; i < n; ++i) {
        r.bytes(b, DATE::BYTES);
        const qx3_club* requester = club_at(r.i32());
        if (!r.ok) return fail(__LINE__);
        const DATE d = DATE::read_bytes(b);
        FRIENDLY_MATCH* m = requester ? find_friendly(&d, requester) : nullptr;
        if (m && std::find(pending_requests.begin(), pending_requests.end(), m) == pending_requests.end())
            pending_requests.push_back(m);
    }
    n = read_count(1000000);
    if (n < 0) return fail(__LINE__);
    for (int32_t i = 0; i < n; ++i) {
        r.bytes(b, FRIENDLY_TOUR_BYTES);
        if (!r.ok || static_cast<int8_t>(b[8]) < 0 || b[8] > FRIENDLY_TOUR_MATCHES) return fail(__LINE__);
        tours.emplace_back();
        decode_friendly_tour(b, tours.back());
    }
    last_international_day = r.i16();
    if (!r.ok) return fail(__LINE__);
    nations_met.assign(static_cast<size_t>(std::max(0, database.nation_count)), {});
    for (int32_t k = 0; k < database.nation_count; ++k) {
        const int16_t m = r.i16();
        if (!r.ok || m < 0) return fail(__LINE__);
        for (int16_t j = 0; j < m; ++j) {
            const int32_t id = r.i32();
            if (!r.ok) return fail(__LINE__);
            nations_met[static_cast<size_t>(k)].push_back(id);
        }
    }
    std::fclose(f);
    return 1;
}
