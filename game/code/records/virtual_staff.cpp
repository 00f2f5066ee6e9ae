#include "virtual_staff.h"

#include "Database.h"
#include "Database_name_draws.h"
#include "Database_staff.h"
#include "comp.h"
#include "comp_records.h"
#include "errors.h"
#include "fixture.h"
#include "game_state.h"
#include "human_manager.h"
#include "injury_manager.h"
#include "match_neighbours.h"
#include "national_teams.h"
#include "scrman.h"
#include "squad_manager.h"
#include "tactics.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>

VIRTUAL_STAFF* virtual_staff = nullptr;

namespace {

constexpr const char* kSource = "virtual_staff.cpp";
constexpr int SQUAD = 50;

// Position and side ratings of a player record.
enum { GOALKEEPER, SWEEPER, DEFENDER, DEFENSIVE_MIDFIELDER, MIDFIELDER, ATTACKING_MIDFIELDER, ATTACKER };
enum { RIGHT, LEFT, CENTRAL };

const int8_t kTargets[3][FILLER_CLASSES] = {
    {4, 4, 4, 8, 4, 8, 4, 8},   // clubs and second national sides
    {6, 4, 4, 12, 4, 8, 4, 8},  // senior national sides
    {2, 2, 2, 4, 2, 4, 2, 4},   // the least for clubs whose division is not played
};

// quick_random x n / 32768.
int32_t quick_share(int32_t n) { return static_cast<int32_t>(static_cast<int64_t>(game_rand()) * n / 32768); }

bool division_running(const qx3_club* c) { return c->division && get_comp(c->division->id); }

// Clubs of Japan outside its national league system play young fill-ins.
bool japanese_lower_club(const qx3_club* c) {
    using namespace well_known;
    if (!c->nation || c->nation->id != JAPAN || !c->division) return false;
    for (int32_t k : {JAPANESE_J_LEAGUE_1, JAPANESE_J_LEAGUE_2, JAPANESE_FOOTBALL_LEAGUE, JAPANESE_UNIVERSITY_LEAGUE,
                      JAPANESE_ADMINISTRATIVE_DIVISION})
        if (comp_records::comp_is(c->division, k)) return false;
    return true;
}

bool basque_club(const qx3_club* c) {
    using namespace well_known;
    for (int32_t k : {ATHLETIC_CLUB_DE_BILBAO, C_D__ALAVES, REAL_SOCIEDAD_C_F_, ATHLETIC_CLUB_DE_BILBAO_B,
                      REAL_SOCIEDAD_C_F__B})
        if (comp_records::club_is(c, k)) return true;
    return false;
}

bool human_runs(const qx3_club* c) { return c && is_team_human_controlled(c, 0, 1, nullptr, 0) != 0; }

// The human-manager index of the manager of the club (0-15), or -1.
int human_index_of(const qx3_staff* manager) {
    if (!manager || !database.staff) return -1;
    const int32_t k = database.staff_count - 1 - manager->id;
    return k >= 0 && k < DB_HUMAN_MANAGERS ? k : -1;
}

// The view slot of the current screen's human manager (16 without one).
int current_view_slot() {
    const int k = human_index_of(screen_manager().current_view().manager);
    return k >= 0 ? k : FILLER_VIEW_SLOTS - 1;
}

bool belongs_to(const qx3_staff* s, const qx3_club* c) { return s->club_contracted == c || s->nation_contracted == c; }

// Whether the squad holds a fill-in, and whether every fill-in in it is the
// club's own.
bool holds_own_fillers(const qx3_club* c) {
    bool any = false;
    for (const qx3_staff* s : c->squad)
        if (s && is_filler(s)) {
            if (!belongs_to(s, c)) return false;
            any = true;
        }
    return any;
}

void off_team_sheets(qx3_club* c, qx3_staff* s) {
    if (!tactics) return;
    tactics->remove_player_from_team_sheet(s, 1, c, 1);
    tactics->remove_player_from_team_sheet(s, 1, c, 0);
}

bool room_for(int32_t staff, int32_t player) {
    return database.staff && database.players && staff >= database.staff_count && player >= database.player_count &&
           staff + FILLER_RANGE <= database.staff_store.capacity &&
           player + FILLER_RANGE <= database.player_store.capacity;
}

}  // namespace

bool is_filler(const qx3_staff* s) {
    return s && !(database.staff && s >= database.staff && s < database.staff + database.staff_count);
}

VIRTUAL_STAFF::VIRTUAL_STAFF() {
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < FILLER_CLASSES; ++k) target[r][k] = kTargets[r][k];
    prepared.reserve(64);
}

int VIRTUAL_STAFF::get_position_class(const qx3_staff_player* p) {
    if (!p) return -1;
    if (p->positions[GOALKEEPER] >= 15) return 0;
    if (p->positions[DEFENDER] >= 15 || p->positions[SWEEPER] >= 15)
        return p->sides[LEFT] >= 15 ? 1 : p->sides[RIGHT] >= 15 ? 2 : 3;
    if (p->positions[DEFENSIVE_MIDFIELDER] >= 15 || p->positions[MIDFIELDER] >= 15 ||
        p->positions[ATTACKING_MIDFIELDER] >= 15)
        return p->sides[LEFT] >= 15 ? 4 : p->sides[RIGHT] >= 15 ? 6 : 5;
    if (p->positions[ATTACKER] >= 15) return 7;
    return -1;
}

bool VIRTUAL_STAFF::get_filler_range(int code, bool fixture, bool home, int32_t* staff, int32_t* player) {
    int32_t b = -1;
    if (fixture) {
        if (code >= 0 && code < DB_HUMAN_MANAGERS) b = code * 50 + (home ? 0 : 25);
        else if (code == -2) b = home ? 800 : 825;
        else if (code == -3) b = home ? 850 : 875;
    } else if (code < 0) {
        report_failure("virtual_staff.cpp", 1489);
    } else if (code < FILLER_VIEW_SLOTS) {
        b = code * 25 + 900;
    }
    if (b < 0) return false;
    if (staff) *staff = database.staff_count + b;
    if (player) *player = database.player_count + b;
    return true;
}

const VIRTUAL_STAFF::PREPARED* VIRTUAL_STAFF::find_prepared(const FIXTURE* f) const {
    for (const PREPARED& p : prepared)
        if (p.fixture == f) return &p;
    return nullptr;
}

const VIRTUAL_STAFF::PREPARED* VIRTUAL_STAFF::find_prepared_club(const qx3_club* c) const {
    for (const PREPARED& p : prepared)
        if (p.fixture && (p.fixture->home == c || p.fixture->away == c)) return &p;
    return nullptr;
}

// ---- Fixtures ----

void VIRTUAL_STAFF::prepare_fixture(FIXTURE* f, int m, int retry) {
    if (!f || find_prepared(f)) return;
    if (m == -1) {
        m = -2;
        for (qx3_club* c : {f->home, f->away}) {
            if (!human_runs(c)) continue;
            const int k = human_index_of(get_club_manager(c));
            if (k >= 0) m = k;
            break;
        }
    }
    int32_t s = 0, p = 0;
    if (f->home && get_filler_range(m, true, true, &s, &p)) fill_club(f->home, s, p, f);
    if (f->away && get_filler_range(m, true, false, &s, &p)) fill_club(f->away, s, p, f);
    prepared.push_back({f, static_cast<int16_t>(m)});
    if (retry) return;
    auto occupied = [](const qx3_club* c) {
        int n = 0;
        for (const qx3_staff* x : c->squad) n += x != nullptr;
        return n;
    };
    const int home = f->home ? occupied(f->home) : 0, away = f->away ? occupied(f->away) : 0;
    if (home <= 14 || away <= 14) {
        char detail[240];
        std::snprintf(detail, sizeof detail, "%d and %d players in the squads of %s and %s", home, away,
                      f->home ? f->home->name : "?", f->away ? f->away->name : "?");
        report_repeated_failure("virtual_staff.cpp", 195, detail);
        release_fixture_fillers(f);
        prepare_fixture(f, m, 1);
    }
}

void VIRTUAL_STAFF::release_fixture_fillers(FIXTURE* f) {
    if (!f) return;
    for (qx3_club* c : {f->home, f->away}) {
        if (!c) continue;
        int slot = -1;
        for (int v = 0; v < FILLER_VIEW_SLOTS && slot < 0; ++v)
            if (view_slots[v] == c) slot = v;
        int32_t s = 0, p = 0;
        if (slot >= 0 && get_filler_range(slot, false, false, &s, &p)) move_fillers_to_range(c, s, p);
        else strip_fillers(c);
    }
    for (size_t i = 0; i < prepared.size(); ++i)
        if (prepared[i].fixture == f) {
            prepared.erase(prepared.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

void VIRTUAL_STAFF::strip_fillers(qx3_club* c) {
    if (!c) return;
    for (qx3_staff*& s : c->squad)
        if (s && is_filler(s)) {
            off_team_sheets(c, s);
            s = nullptr;
        }
}

void VIRTUAL_STAFF::move_fillers_to_range(qx3_club* c, int32_t s, int32_t p) {
    if (!c || !room_for(s, p)) {
        strip_fillers(c);
        return;
    }
    const int32_t s0 = s;
    for (qx3_staff*& slot : c->squad) {
        if (!slot || !is_filler(slot)) continue;
        if (slot->id >= s0 && slot->id < s0 + FILLER_RANGE) break;
        qx3_staff* from = slot;
        off_team_sheets(c, from);
        // A range holds 25; what does not fit leaves the squad.
        if (s >= s0 + FILLER_RANGE) {
            slot = nullptr;
            continue;
        }
        qx3_staff& to = database.staff[s];
        qx3_staff_player& record = database.players[p];
        if (from->player) record = *from->player;
        record.id = p;
        to = *from;
        to.id = s;
        to.player = &record;
        slot = &to;
        ++s;
        ++p;
    }
}

// ---- Views ----

void VIRTUAL_STAFF::prepare_view_fillers(qx3_club* c) {
    if (!c) return;
    const int v = current_view_slot();
    // 1.
    if (view_slots[v] == c && holds_own_fillers(c)) return;
    // 2.
    if (qx3_club* o = view_slots[v]) {
        int32_t s = 0, p = 0;
        int other = -1;
        for (int w = 0; w < DB_HUMAN_MANAGERS && other < 0; ++w)
            if (w != v && view_slots[w] == o) other = w;
        if (const PREPARED* f = find_prepared_club(o)) {
            if (get_filler_range(f->range_code, true, f->fixture->home == o, &s, &p)) move_fillers_to_range(o, s, p);
            else strip_fillers(o);
        } else if (other >= 0) {
            if (get_filler_range(other, false, false, &s, &p)) move_fillers_to_range(o, s, p);
        } else {
            remove_club_fillers(o);
        }
    }
    // 3.
    if (!holds_own_fillers(c)) {
        int32_t s = 0, p = 0;
        if (get_filler_range(v, false, false, &s, &p)) fill_club(c, s, p, nullptr);
    }
    view_slots[v] = c;
}

void VIRTUAL_STAFF::remove_club_fillers(qx3_club* c) {
    view_slots[current_view_slot()] = nullptr;
    strip_fillers(c);
}

// ---- Filling ----

FILLER_COUNTS VIRTUAL_STAFF::count_available_players(qx3_club* c, const FIXTURE* f) {
    FILLER_COUNTS n;
    const bool national = is_national_team(c);
    const bool senior = national && !is_second_national_team(c);
    const int flag = senior ? 4 : 1;
    for (qx3_staff*& s : c->squad) {
        if (!s) continue;
        if (is_filler(s)) {
            off_team_sheets(c, s);
            s = nullptr;
            continue;
        }
        ++n.squad;
        if (find_international_duty(s, current_date, c, nullptr, 0)) continue;
        if (!national && s->club_contracted != c) continue;
        if (s->playing_squad & flag) ++n.flagged;
        if (INJURY_MANAGER::get_injury_status(s) == 2) continue;
        if (f && f->comp_id != -2 && match_neighbours.is_suspended(s, f->comp, 0, f)) continue;
        ++n.available;
        const int k = get_position_class(s->player);
        if (k >= 0) ++n.classes[k];
    }
    return n;
}

void VIRTUAL_STAFF::fill_club(qx3_club* c, int32_t s, int32_t p, const FIXTURE* f) {
    // 1. The draw that reseeds the second generator at the end.
    const uint32_t reseed = static_cast<uint32_t>(get_random(30000) + 1);
    if (!c || !c->nation || comp_records::club_is(c, well_known::MLS_ALL_STARS_EAST) ||
        comp_records::club_is(c, well_known::MLS_ALL_STARS_WEST))
        return;
    if (!room_for(s, p)) return;
    // 2.
    FILLER_COUNTS n = count_available_players(c, f);
    // 3.
    bool young = false;
    int row = 0;
    int32_t a = 0, b = 0, e = 0, goal = -1;
    const bool national = is_national_team(c);
    const bool senior = national && !is_second_national_team(c);
    if (national) {
        if (human_runs(c)) return;
        a = national_max_squad_size(c, 0);
        b = national_max_squad_size(c, 1);
        e = a + b;
        if (!senior) {
            if (human_runs(get_national_team(c->nation))) return;
            const int32_t least = national_min_squad_size(c, 0);
            if ((least == 0 || n.available > least) && c->nation->number_staff > 500) a = b = e = 0;
            young = true;
            row = 0;
        } else {
            row = 1;
            if (national_min_squad_size(c, 1) == 0) {
                b = 0;
                e = a;
            }
        }
    } else {
        young = (c->nation->league_selection != 0 && division_running(c)) || japanese_lower_club(c);
        e = SQUAD;
        row = 0;
        if (!human_runs(c)) goal = 20;
    }
    bool reserve = has_reserve_squad(c);
    // 4.
    if (n.squad < e) {
        int taken[FILLER_CLASSES] = {};
        int j = 0, number = 51;
        bool stop = false;
        for (bool took = true; took && !stop;) {
            took = false;
            for (int k = 0; k < FILLER_CLASSES && n.squad < SQUAD && j < FILLER_RANGE && !stop; ++k) {
                if (n.classes[k] >= target[row][k]) continue;
                took = true;
                if (k != 0 && n.available > 20 && !reserve) reserve = true;
                // The seed is taken modulo 2 to the 32nd, as the generator's state.
                game_srand(static_cast<uint32_t>(taken[k] + 10000) * static_cast<uint32_t>(c->id + 1) *
                           static_cast<uint32_t>(k + 1000));
                bool made = false;
                if (national) {
                    if (n.flagged < a) {
                        make_filler(c, k, s, p, young, false, number);
                        ++n.flagged;
                        made = true;
                    } else if (senior && b != 0 && n.available - n.flagged < b) {
                        make_filler(c, k, s, p, young, true, number);
                        made = true;
                        if (n.available - n.flagged > 20) stop = true;
                    }
                } else if (!division_running(c) && (n.classes[k] < target[2][k] || n.flagged < 20)) {
                    make_filler(c, k, s, p, young, false, number);
                    ++n.flagged;
                    made = true;
                } else if (goal >= 0 && n.available < goal) {
                    make_filler(c, k, s, p, young, false, number);
                    ++n.flagged;
                    made = true;
                } else if (reserve) {
                    make_filler(c, k, s, p, young, true, number);
                    made = true;
                }
                ++n.classes[k];
                ++n.available;
                ++j;
                ++taken[k];
                ++s;
                ++p;
                if (made) ++number;
            }
        }
    }
    // 5.
    game_srand(reseed);
}

int VIRTUAL_STAFF::make_filler(qx3_club* c, int k, int32_t s, int32_t p, bool young, bool second, int number) {
    DATABASE& d = database;
    if (!c || !d.staff || !d.players || s < d.staff_count || p < d.player_count || s >= d.staff_store.capacity ||
        p >= d.player_store.capacity)
        return SQUAD;
    // 1.
    const int32_t pool = std::min<int32_t>(d.player_count, 30000);
    const bool national = is_national_team(c);
    // 2.
    qx3_staff& st = d.staff[s];
    st = qx3_staff{};
    st.id = s;
    if (c->nation) {
        st.first_name = get_random_first_name(c->nation);
        st.second_name = get_random_second_name(c->nation);
    } else {
        if (d.first_name_count > 0) st.first_name = d.first_names + quick_share(d.first_name_count);
        if (d.second_name_count > 0) st.second_name = d.second_names + quick_share(d.second_name_count);
    }
    const int common = get_empty_common_name();
    st.common_name = common >= 0 ? d.common_names + common : nullptr;
    const int y0 = current_date.year / 3 * 3;
    auto date = [](int16_t day, int year) {
        DB_DATE out;
        out.day = day;
        out.year = static_cast<uint16_t>(year);
        out.leap = is_leap_year(year) ? 1 : 0;
        return out;
    };
    const int16_t birth_day = static_cast<int16_t>(quick_share(365));
    const int birth_year = young ? y0 - 17 : y0 - 17 - quick_share(14);
    st.date_of_birth = date(birth_day, birth_year);
    st.year_of_birth = get_staff_age(&st, current_date);
    st.nation = c->nation;
    st.second_nation = basque_club(c) && well_known::PAYS_BASQUE >= 0 && well_known::PAYS_BASQUE < d.nation_count
                           ? &d.nations[well_known::PAYS_BASQUE]
                           : nullptr;
    st.int_apps = st.int_goals = 0;
    st.nation_date_joined = DB_DATE{};
    st.nation_contract_expires = DB_DATE{};
    // 3.
    if (national) {
        st.nation_contracted = c;
        st.nation_job = 11;
    } else {
        st.club_contracted = c;
        st.club_job = 11;
    }
    // 4.
    st.club_date_joined = date(static_cast<int16_t>(quick_share(365)), y0 - 1);
    st.club_contract_expires = date(static_cast<int16_t>(quick_share(365)), y0 + 6);
    st.estimated_value = 0;
    st.estimated_wage = c->reputation / 5;
    st.classification = 2;
    st.adaptability = static_cast<int8_t>(1 + quick_share(10));
    st.ambition = st.determination = st.loyalty = st.pressure = st.professionalism = st.sportsmanship =
        st.temperament = 10;
    st.registration_state = 0;
    st.playing_squad = static_cast<int8_t>(national ? (second ? 8 : 4) : (second ? 2 : 1));
    // 5. A template of the class; after 1000 draws the last one serves.
    qx3_staff_player& pl = d.players[p];
    if (pool > 0) {
        const qx3_staff_player* t = nullptr;
        for (int draw = 0; draw < 1000; ++draw) {
            t = &d.players[quick_share(pool)];
            const int8_t* pos = t->positions;
            const int8_t* side = t->sides;
            bool fits = false;
            switch (k) {
                case 0: fits = pos[GOALKEEPER] == 20; break;
                case 1: fits = pos[DEFENDER] > 14 && side[LEFT] > 14; break;
                case 2: fits = pos[DEFENDER] > 14 && side[RIGHT] > 14; break;
                case 3: fits = pos[DEFENDER] > 14 && side[CENTRAL] > 14; break;
                case 4: fits = pos[MIDFIELDER] >= 15 && side[LEFT] > 14; break;
                case 5: fits = pos[MIDFIELDER] >= 15 && side[CENTRAL] > 14; break;
                case 6: fits = pos[MIDFIELDER] >= 15 && side[RIGHT] > 14; break;
                case 7: fits = pos[ATTACKER] > 14; break;
                default: break;
            }
            if (fits) break;
        }
        pl = *t;
    } else {
        pl = qx3_staff_player{};
    }
    // 6. The ability of the club's reputation; never below 1.
    const int32_t r = c->reputation;
    int32_t ability = national ? (r <= 5000 ? static_cast<int32_t>(r * 0.052 - 150) : r / 100 + 40)
                               : (r <= 5000 ? r / 25 - 100 : static_cast<int32_t>(r * 0.016 + 20));
    if (young) ability -= 30 + quick_share(41);
    if (second) ability -= 30 + quick_share(41);
    ability = std::clamp(ability, 1, 200);
    pl.id = p;
    pl.current_ability = pl.potential_ability = static_cast<int16_t>(ability);
    pl.home_reputation = pl.current_reputation = pl.world_reputation = 0;
    pl.squad_number = static_cast<int8_t>(SQUAD_MANAGER::club_uses_squad_numbers(c) ? number : 0);
    st.player = &pl;
    // 7.
    for (int slot = 0; slot < SQUAD; ++slot)
        if (!c->squad[slot]) {
            c->squad[slot] = &st;
            return slot;
        }
    return SQUAD;
}
