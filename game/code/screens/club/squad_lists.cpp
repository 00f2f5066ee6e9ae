#include "squad_lists.h"

#include "Database.h"
#include "Database_clubs.h"
#include "Database_names.h"
#include "Database_nationality.h"
#include "Database_positions.h"
#include "Database_ratings.h"
#include "Database_staff.h"
#include "awol_manager.h"
#include "contract_manager.h"
#include "errors.h"
#include "fixture.h"
#include "formation.h"
#include "game_state.h"
#include "human_manager.h"
#include "injury_manager.h"
#include "llist.h"
#include "match_neighbours.h"
#include "match_services.h"
#include "match_screen_services.h"
#include "match_stats.h"
#include "national_teams.h"
#include "player_stats.h"
#include "player_update_services.h"
#include "squad_manager.h"
#include "tactics.h"
#include "transfer_manager.h"
#include "utils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int SQUAD_SIZE = 50;
constexpr int NOT_SELECTED = -1;

char status_text[1000];

// What the comparators read while one list is sorted.
struct SQUAD_LIST_CONTEXT {
    qx3_club* side = nullptr;
    qx3_club* contract_club = nullptr;
    int team_number = 0;
    int name_form = 1;
    int stats_scope = 6;
    int stats_id = 1;
    int attribute_id = 1;
    const MATCH_STATS_RECORD* match = nullptr;
    const FIXTURE* fixture = nullptr;
    bool manager_order = false;
    bool runs_side = false;
    bool runs_contract_club = false;
    bool selection_team = false;
    // The names and status codes of the players being sorted, worked out
    // once per list rather than at every comparison.
    std::unordered_map<const qx3_staff*, std::string> names;
    std::unordered_map<const qx3_staff*, int> codes;
};
SQUAD_LIST_CONTEXT context;

bool is_real_player(const qx3_staff* s) { return s && !is_generated_staff(s); }

// The club whose contracts count: a B team's senior club, else the side.
qx3_club* contract_club_of(qx3_club* side) {
    if (side && is_b_team(side))
        if (qx3_club* senior = get_parent_club(side, nullptr, 0)) return senior;
    return side;
}

bool runs_team(const qx3_club* team, int team_number) {
    return team && is_team_controlled_by_current_manager(team, nullptr, team_number == 0 ? 1 : 0);
}

// The player's slot 0-19 in the side's selection, or NOT_SELECTED.
int selection_slot(const qx3_staff* s, qx3_club* side, int team_number, bool runs, const MATCH_STATS_RECORD* match) {
    if (!s || !side) return NOT_SELECTED;
    if (runs) {
        if (!tactics) return NOT_SELECTED;
        const int slot = tactics->find_selected_player(s, side, team_number);
        return slot >= 0 && slot < 20 ? slot : NOT_SELECTED;
    }
    if (!match) return NOT_SELECTED;
    const int block = match->i32(0) == side->id ? 0 : 1;
    for (int k = 0; k < 20; ++k)
        if (match->i32(MATCH_STATS_RECORD::player_at(block, k)) == s->id) return k;
    return NOT_SELECTED;
}

int staff_name(const qx3_staff* s, char* buffer, int16_t length) {
    buffer[0] = 0;
    return s ? database.get_staff_name(s, buffer, length, context.name_form) : 0;
}

// ---- Comparators: negative when a goes first ----

int by_name(const qx3_staff* a, const qx3_staff* b) {
    const auto ia = context.names.find(a), ib = context.names.find(b);
    if (ia != context.names.end() && ib != context.names.end())
        return compare_text(ia->second.c_str(), ib->second.c_str(), 1, 0);
    char na[120], nb[120];
    staff_name(a, na, sizeof na);
    staff_name(b, nb, sizeof nb);
    return compare_text(na, nb, 1, 0);
}

// A key compared first, the name on equal keys.
template <class T> int then_name(T ka, T kb, const qx3_staff* a, const qx3_staff* b) {
    if (ka < kb) return -1;
    if (kb < ka) return 1;
    return by_name(a, b);
}

const char* club_short_name(const qx3_staff* s) {
    return s && s->club_contracted ? s->club_contracted->short_name : nullptr;
}
const char* nation_three_letters(const qx3_staff* s) {
    return s && s->nation ? get_nation_three_letter_name(s->nation) : nullptr;
}
// Texts ascending, a missing text last, then the name.
int by_text(const char* ta, const char* tb, const qx3_staff* a, const qx3_staff* b) {
    if (!ta || !tb) {
        if (ta != tb) return ta ? -1 : 1;
        return by_name(a, b);
    }
    const int c = compare_text(ta, tb, 1, 0);
    return c ? c : by_name(a, b);
}

// The contract the wage, expiry and clause keys read: the club contract,
// or the national one when the club contract is with another club than the
// contract club and the side is no national side.
const STAFF_CONTRACT* sort_contract(const qx3_staff* s) {
    const STAFF_CONTRACT* c = find_club_contract(s);
    if (c && context.contract_club && c->club_id != context.contract_club->id && !is_national_team(context.side))
        if (const STAFF_CONTRACT* n = find_national_contract(s)) c = n;
    return c;
}

double stat_of(const qx3_staff* s, int scope, int id, float fallback) {
    return s && s->player ? get_player_stat(s->player, scope, id, fallback) : fallback;
}

int int_stat(const qx3_staff* a, const qx3_staff* b, int id) {
    // Descending; the difference is truncated, so values less than 1 apart tie.
    const int d = static_cast<int>(stat_of(b, 6, id, 6.5f) - stat_of(a, 6, id, 6.5f));
    return d ? d : by_name(a, b);
}

int exact_stat(const qx3_staff* a, const qx3_staff* b, int scope, int id) {
    const double va = stat_of(a, scope, id, 6.5f), vb = stat_of(b, scope, id, 6.5f);
    if (va > vb) return -1;
    if (va < vb) return 1;
    return by_name(a, b);
}

int compare_key(uint32_t key, const qx3_staff* a, const qx3_staff* b) {
    if (!a || !b) return a == b ? 0 : (a ? -1 : 1);
    switch (key) {
    case SQUAD_SORT_SELECTION: {
        if (context.manager_order) {
            const int pa = human_manager ? human_manager->find_in_squad_list(a, nullptr) : -1;
            const int pb = human_manager ? human_manager->find_in_squad_list(b, nullptr) : -1;
            const int ka = pa < 0 ? 1000 : pa, kb = pb < 0 ? 1000 : pb;
            return ka < kb ? -1 : (ka > kb ? 1 : 0);
        }
        const int sa = selection_slot(a, context.side, context.team_number, context.runs_side, context.match);
        const int sb = selection_slot(b, context.side, context.team_number, context.runs_side, context.match);
        return then_name(sa < 0 ? 1000 : sa, sb < 0 ? 1000 : sb, a, b);
    }
    case SQUAD_SORT_STATUS: return then_name(context.codes[a], context.codes[b], a, b);
    case SQUAD_SORT_NAME: return by_name(a, b);
    case SQUAD_SORT_POSITION: {
        if (!a->player || !b->player) {
            if (a->player != b->player) return a->player ? -1 : 1;
            return by_name(a, b);
        }
        char ta[60], tb[60];
        get_player_position_text(a->player, ta, sizeof ta, POSITION_TEXT_SORT);
        get_player_position_text(b->player, tb, sizeof tb, POSITION_TEXT_SORT);
        const int c = std::strcmp(ta, tb);
        return c ? (c < 0 ? -1 : 1) : by_name(a, b);
    }
    case SQUAD_SORT_SQUAD_STATUS: {
        if (context.selection_team) return by_text(club_short_name(a), club_short_name(b), a, b);
        if (!context.runs_contract_club) return by_name(a, b);
        const STAFF_CONTRACT* ca = find_contract_with_club(a, context.contract_club);
        const STAFF_CONTRACT* cb = find_contract_with_club(b, context.contract_club);
        return then_name(ca ? ca->squad_status() : 100, cb ? cb->squad_status() : 100, a, b);
    }
    case SQUAD_SORT_SQUAD_NUMBER: {
        auto number = [](const qx3_staff* s) {
            if (!s->player) return 1000;
            const int n = std::abs(SQUAD_MANAGER::get_squad_number(s, context.contract_club));
            return n ? n : 1000;
        };
        return then_name(number(a), number(b), a, b);
    }
    case SQUAD_SORT_REGISTRATION: {
        auto rank = [](const qx3_staff* s) {
            switch (s->registration_state) {
            case 1: return 0;
            case 2: return 1;
            case 4: return 2;
            case 0: return 3;
            default: return 4;
            }
        };
        return then_name(rank(a), rank(b), a, b);
    }
    case SQUAD_SORT_FORM: {
        const bool la = !is_real_player(a) || !a->player, lb = !is_real_player(b) || !b->player;
        if (la || lb) return la == lb ? by_name(a, b) : (la ? 1 : -1);
        const float fa = PLAYER_STATS::get_form(const_cast<qx3_staff*>(a));
        const float fb = PLAYER_STATS::get_form(const_cast<qx3_staff*>(b));
        return then_name(-fa, -fb, a, b);
    }
    case SQUAD_SORT_MORALE: return then_name(-get_player_morale(a), -get_player_morale(b), a, b);
    case SQUAD_SORT_CONDITION: {
        const int ia = INJURY_MANAGER::get_injury_status(const_cast<qx3_staff*>(a));
        const int ib = INJURY_MANAGER::get_injury_status(const_cast<qx3_staff*>(b));
        if (ia != ib) return ia < ib ? -1 : 1;
        const int pa = condition_percentage(const_cast<qx3_staff*>(a));
        const int pb = condition_percentage(const_cast<qx3_staff*>(b));
        return then_name(-pa, -pb, a, b);
    }
    case SQUAD_SORT_RUNTIME_BYTE: {
        auto byte = [](const qx3_staff* s) {
            const ptrdiff_t i = database.staff ? s - database.staff : -1;
            return i >= 0 && i < static_cast<ptrdiff_t>(staff_runtime_table.size())
                       ? staff_runtime_table[static_cast<size_t>(i)].discontent
                       : 0;
        };
        return then_name(byte(a), byte(b), a, b);
    }
    case SQUAD_SORT_JADEDNESS:
        return then_name(INJURY_MANAGER::get_jadedness(const_cast<qx3_staff*>(a)),
                         INJURY_MANAGER::get_jadedness(const_cast<qx3_staff*>(b)), a, b);
    case SQUAD_SORT_STATS_COLUMN: return exact_stat(a, b, context.stats_scope, context.stats_id);
    case SQUAD_SORT_ATTRIBUTE_COLUMN: {
        auto value = [](const qx3_staff* s) { return s->player ? get_player_attribute(s, context.attribute_id) : 0; };
        return then_name(-value(a), -value(b), a, b);
    }
    case SQUAD_SORT_NATIONALITY: return by_text(nation_three_letters(a), nation_three_letters(b), a, b);
    case SQUAD_SORT_CLUB_OR_NATIONALITY:
        if (context.selection_team) return by_text(club_short_name(a), club_short_name(b), a, b);
        return by_text(nation_three_letters(a), nation_three_letters(b), a, b);
    case SQUAD_SORT_AGE: return then_name(-a->year_of_birth, -b->year_of_birth, a, b);
    case SQUAD_SORT_CAPS: return then_name(-a->int_apps, -b->int_apps, a, b);
    case SQUAD_SORT_INT_GOALS: return then_name(-a->int_goals, -b->int_goals, a, b);
    case SQUAD_SORT_WAGE: {
        const STAFF_CONTRACT* ca = sort_contract(a);
        const STAFF_CONTRACT* cb = sort_contract(b);
        if (!ca || !cb) return ca == cb ? by_name(a, b) : (ca ? -1 : 1);
        return then_name(-static_cast<int64_t>(ca->wage), -static_cast<int64_t>(cb->wage), a, b);
    }
    case SQUAD_SORT_EXPIRY: {
        const STAFF_CONTRACT* ca = sort_contract(a);
        const STAFF_CONTRACT* cb = sort_contract(b);
        if (!ca || !cb) return ca == cb ? by_name(a, b) : (ca ? -1 : 1);
        auto group = [](const STAFF_CONTRACT* c) {
            return c->type() == CONTRACT_TYPE_EXPIRED ? 0 : (c->is_rolling() ? 1 : 2);
        };
        if (group(ca) != group(cb)) return group(ca) < group(cb) ? -1 : 1;
        if (group(ca) == 2) return then_name(ca->get_days_to_expiry(), cb->get_days_to_expiry(), a, b);
        return by_name(a, b);
    }
    case SQUAD_SORT_VALUE:
        return then_name(-static_cast<int64_t>(a->estimated_value), -static_cast<int64_t>(b->estimated_value), a, b);
    case SQUAD_SORT_APPEARANCES: return int_stat(a, b, 1);
    case SQUAD_SORT_GOALS: return int_stat(a, b, 2);
    case SQUAD_SORT_CONCEDED: return int_stat(a, b, 3);
    case SQUAD_SORT_ASSISTS: return int_stat(a, b, 5);
    case SQUAD_SORT_AVERAGE_RATING: return exact_stat(a, b, 6, 17);
    case SQUAD_SORT_RELEASES: {
        const STAFF_CONTRACT* ca = find_club_contract(a);
        const STAFF_CONTRACT* cb = find_club_contract(b);
        char ta[200] = "  -", tb[200] = "  -";
        const int ra = ca ? ca->format_release_clause_short(ta, sizeof ta) : -1;
        const int rb = cb ? cb->format_release_clause_short(tb, sizeof tb) : -1;
        if (ra != rb) return ra > rb ? -1 : 1;
        const int c = std::strcmp(ta, tb);
        return c ? (c < 0 ? -1 : 1) : by_name(a, b);
    }
    default: return 0;
    }
}

uint32_t sort_key_of(uint32_t flags) {
    for (uint32_t key : SQUAD_SORT_KEYS)
        if (flags & key) return key;
    return 0;
}

bool matches_positions(const qx3_staff* s, uint32_t filter) {
    if ((filter & SQUAD_FILTER_ALL_POSITIONS) && (filter & SQUAD_FILTER_ALL_SIDES)) return true;
    const uint16_t p = s->player ? get_player_positions(s->player) : 0;
    if (!(filter & SQUAD_FILTER_ALL_POSITIONS)) {
        if ((filter & SQUAD_FILTER_GOALKEEPERS) && !(p & POS_GK)) return false;
        if ((filter & SQUAD_FILTER_DEFENDERS) && !(p & (POS_SW | POS_D))) return false;
        if ((filter & SQUAD_FILTER_MIDFIELDERS) && !(p & (POS_DM | POS_M | POS_AM))) return false;
        if ((filter & SQUAD_FILTER_ATTACKERS) && !(p & POS_F)) return false;
    }
    if (!(filter & SQUAD_FILTER_ALL_SIDES)) {
        if ((filter & SQUAD_FILTER_LEFT) && !(p & POS_L)) return false;
        if ((filter & SQUAD_FILTER_CENTRE) && !(p & (POS_CL | POS_C | POS_CR))) return false;
        if ((filter & SQUAD_FILTER_RIGHT) && !(p & POS_R)) return false;
    }
    return true;
}

bool has_continental_entry(const qx3_club* c) { return c && c->continental_qualification != -1; }

}  // namespace

int condition_percentage(qx3_staff* staff) {
    const int c = INJURY_MANAGER::get_condition(staff, 0) / 100;
    return std::clamp(c, 1, 100);
}

char* squad_status_text() { return status_text; }

qx3_staff* squad_list_entry(const void* entry) {
    qx3_staff* s = nullptr;
    if (entry) std::memcpy(&s, entry, sizeof s);
    return s;
}

int build_squad_list(qx3_club* team, int team_number, uint32_t sort_flags, int name_form, int stats_scope,
                     int stats_id, int attribute_id, uint32_t filter, LLIST* list, const MATCH_STATS_RECORD* match,
                     const FIXTURE* fixture, int name_sort_count, qx3_staff* const* squad, int manager_order) {
    if (!team || !list) {
        QX_REPORT();
        return 0;
    }
    list->clear();
    match_neighbours.prepare_view_fillers(team);
    // The entries are judged from a copy: removing a foreign player from a
    // national side moves the later entries of its live list up.
    qx3_staff* entries[SQUAD_SIZE];
    std::memcpy(entries, squad ? squad : team->squad, sizeof entries);

    const bool national = is_national_team(team);
    const bool runs = runs_team(team, team_number);
    qx3_club* contract_club = contract_club_of(team);
    qx3_club* partner = get_parent_club(team, nullptr, 0);
    const DATE today = current_date;
    std::vector<qx3_staff*> taken;
    for (qx3_staff* s : entries) {
        if (!s || !s->player) continue;
        if (national && staff_is_foreign_in_nation(s, team->nation, 1))
            database.remove_staff_from_club(team, s, nullptr, 1, 0);
        if (!national && !runs && is_generated_staff(s) && (s->playing_squad & 2)) continue;
        if (!matches_positions(s, filter)) continue;
        if (!(filter & SQUAD_FILTER_ALL_TEAMS)) {
            const bool selected = selection_slot(s, team, team_number, runs, match) != NOT_SELECTED;
            if (national && !selected && (s->playing_squad & (team_number == 1 ? 4 : 8))) continue;
            if ((filter & SQUAD_FILTER_HIDE_OTHER_SQUAD) && !national && runs && !selected) {
                const int squad_kind = get_player_squad(s, team);
                if (squad_kind == (team_number == 0 ? 2 : 1)) continue;
            }
        }
        if (!(filter & SQUAD_FILTER_ALL_AVAILABILITY)) {
            const bool available = is_player_available_for_fixture(s, fixture, team, &today) != 0;
            if ((filter & SQUAD_FILTER_AVAILABLE) && !available) continue;
            if ((filter & SQUAD_FILTER_UNAVAILABLE) && available) continue;
        }
        if ((filter & SQUAD_FILTER_EUROPEAN_SQUAD) && !(filter & SQUAD_FILTER_ALL_REGISTRATION) &&
            s->year_of_birth >= 20 && s->registration_state != 2 &&
            (has_continental_entry(team) || has_continental_entry(partner)))
            continue;
        if ((filter & SQUAD_FILTER_REAL_PLAYERS) && !(filter & SQUAD_FILTER_ALL_PLAYERS) && is_generated_staff(s))
            continue;
        if ((filter & SQUAD_FILTER_NOT_STATE_8) && !(filter & SQUAD_FILTER_ALL_STATES) && s->registration_state == 8)
            continue;
        if ((filter & SQUAD_FILTER_CONTRACTED) && !(filter & SQUAD_FILTER_ALL_CONTRACTS)) {
            if (s->club_contracted != team && (!partner || s->club_contracted != partner)) continue;
            const STAFF_CONTRACT* c = find_club_contract(s);
            if (c && c->type() == CONTRACT_TYPE_TRIAL) continue;
        }
        taken.push_back(s);
    }
    if (taken.empty()) return 1;

    context = SQUAD_LIST_CONTEXT{};
    context.side = team;
    context.contract_club = contract_club;
    context.team_number = team_number;
    context.name_form = name_form;
    context.stats_scope = stats_scope;
    context.stats_id = stats_id;
    context.attribute_id = attribute_id;
    context.match = match;
    context.fixture = fixture;
    context.manager_order = manager_order != 0;
    context.runs_side = runs;
    context.runs_contract_club = contract_club == team ? runs : runs_team(contract_club, 0);
    context.selection_team = is_selection_team(team);
    const uint32_t key = sort_key_of(sort_flags);
    if (key || name_sort_count > 0) {
        for (qx3_staff* s : taken) {
            char name[120];
            staff_name(s, name, sizeof name);
            context.names.emplace(s, name);
            if (key == SQUAD_SORT_STATUS) context.codes[s] = get_player_status_code(s, team, fixture);
        }
    }
    if (key)
        std::stable_sort(taken.begin(), taken.end(),
                         [key](const qx3_staff* a, const qx3_staff* b) { return compare_key(key, a, b) < 0; });
    if (name_sort_count > 0) {
        const auto end = taken.begin() + std::min<size_t>(taken.size(), static_cast<size_t>(name_sort_count));
        std::stable_sort(taken.begin(), end,
                         [](const qx3_staff* a, const qx3_staff* b) { return by_name(a, b) < 0; });
    }
    if (sort_flags & SQUAD_SORT_REVERSE) std::reverse(taken.begin(), taken.end());
    for (qx3_staff* s : taken) list->add_copy(&s, sizeof s);
    // The job comparators keep the name form, not these players' names.
    context.names.clear();
    context.codes.clear();
    return 1;
}

int build_squad_list_by_value(qx3_club* team, LLIST* list, int count) {
    return build_squad_list(team, 0, SQUAD_SORT_VALUE, 4, 0, 0, 0, SQUAD_FILTER_EVERY_REAL_PLAYER, list, nullptr,
                            nullptr, count, nullptr, 0);
}

int build_squad_list_by_name(qx3_club* team, LLIST* list) {
    return build_squad_list(team, 0, SQUAD_SORT_NAME, 3, 0, 0, 0, SQUAD_FILTER_EVERY_REAL_PLAYER, list, nullptr,
                            nullptr, 0, nullptr, 0);
}

// ---- Status codes ----

uint8_t get_player_status_code(qx3_staff* p, qx3_club* team, const FIXTURE* fixture) {
    if (!p) {
        QX_REPORT();
        return 0;
    }
    status_text[0] = 0;
    const bool real = is_real_player(p);
    const int injury = INJURY_MANAGER::get_injury_status(p);
    TRANSFER_MANAGER* market = transfer_manager;
    auto agreed = [&] { return market && market->has_agreed_future_transfer(p, nullptr); };
    auto under_offer = [&] { return market && market->is_under_offer(p, 1); };
    auto wanted = [&] {
        SHORTLIST_MANAGER* lists = market ? market->get_shortlist_manager() : nullptr;
        return lists && lists->get_interested_clubs(p, nullptr) > 0;
    };
    auto scouted = [&] { return real && SCOUT_MANAGER::has_club_scouted_player(p, nullptr, 0); };
    auto retiring = [&] { return player_update_services.regen_get_retirement_state(p) != 0; };
    auto contract_tests = [&](const STAFF_CONTRACT* c) -> uint8_t {
        if (!c) return 0;
        if (c->refuses_new_contract) return STATUS_NO_SELLING_PRICE;
        if (c->unhappiness_reasons) return STATUS_UNHAPPY;
        if (c->type() == CONTRACT_TYPE_FIXED && c->squad_status() == 0 && p->player) return STATUS_NO_SQUAD_STATUS;
        return 0;
    };

    if (!team) {
        const STAFF_CONTRACT* c = real ? find_club_contract(p) : nullptr;
        if (real) {
            if (agreed()) return STATUS_AGREED_TRANSFER;
            if (under_offer()) return STATUS_UNDER_OFFER;
            if (wanted()) return STATUS_WANTED;
            if (scouted()) return STATUS_SCOUTED;
            if (has_requested_transfer(p, nullptr)) return STATUS_TRANSFER_REQUEST;
            if (is_transfer_listed(p, nullptr)) return STATUS_TRANSFER_LISTED;
            if (is_listed_for_loan(p, nullptr)) return STATUS_LOAN_LISTED;
            if (c && c->is_rolling()) return STATUS_ROLLING_CONTRACT;
            if (retiring()) return STATUS_RETIRING;
        }
        if (const uint8_t code = contract_tests(c)) return code;
        if (injury == 2) return STATUS_INJURED;
        if (injury == 1) return STATUS_RECOVERING;
        return STATUS_NOTHING;
    }

    const bool national = is_national_team(team);
    const int condition = condition_percentage(p);
    // The fixture's match-squad limits: three on foreign players, three on
    // non-EU players (255 none).
    FIXTURE_RESTRICTIONS limits;
    bool interested = false;
    if (fixture) {
        if (market) market->get_selection_restrictions(fixture, &limits, 0);
        interested = wanted();
    }
    const STAFF_CONTRACT* c = real ? find_contract_with_club(p, team) : nullptr;
    if (!c) {
        const STAFF_CONTRACT* n = find_national_contract(p);
        if (n && n->club_id == team->id) c = n;
    }
    FIXTURE* f = const_cast<FIXTURE*>(fixture);

    if (!national && awol_manager && awol_manager->is_awol(p, 0)) return STATUS_AWOL;
    if (TRANSFER_MANAGER::requires_work_permit(p, team)) return STATUS_WORK_PERMIT;
    if (f) {
        const int e = TRANSFER_MANAGER::get_match_eligibility(p, f);
        if (e == 1 || e == 10) return STATUS_CUP_INELIGIBLE;
        if (e) return STATUS_INELIGIBLE;
    }
    if (find_international_duty(p, current_date, team, status_text, sizeof status_text))
        return STATUS_INTERNATIONAL_DUTY;
    status_text[0] = 0;
    if (f && match_neighbours.is_suspended(p, f->comp, 0, f)) return STATUS_SUSPENDED;
    if (injury == 2) return STATUS_INJURED;
    const bool limited_club = f && !national && real;
    const bool foreign = team->nation && staff_is_foreign_in_nation(p, team->nation, 1);
    const uint8_t* fl = limits.foreign_limits;
    const uint8_t* nl = limits.non_eu_limits;
    if (limited_club && (fl[0] != 255 || fl[1] != 255 || fl[2] != 255) && foreign) return STATUS_FOREIGN_LIMIT;
    if (injury == 1) return STATUS_RECOVERING;
    if (limited_club && (nl[0] != 255 || nl[1] != 255 || nl[2] != 255) && foreign &&
        !staff_counts_as_eu_national(p, team->nation))
        return STATUS_NON_EU_LIMIT;
    if (condition < 65) return STATUS_TIRED;
    if (scouted()) return STATUS_SCOUTED;
    if (f && match_neighbours.get_ban_warning(p, f->comp)) return STATUS_DISCIPLINE_RECORD;
    if (!national && real) {
        if (agreed()) return STATUS_AGREED_TRANSFER;
        if (under_offer()) return STATUS_UNDER_OFFER;
        if (interested) return STATUS_WANTED;
        if (has_requested_transfer(p, nullptr)) return STATUS_TRANSFER_REQUEST;
        if (is_transfer_listed(p, nullptr)) return STATUS_TRANSFER_LISTED;
        if (is_listed_for_loan(p, nullptr)) return STATUS_LOAN_LISTED;
        if (c && c->is_rolling()) return STATUS_ROLLING_CONTRACT;
    }
    if (real && retiring() && p->year_of_birth > 30) return STATUS_RETIRING;
    if (const uint8_t code = contract_tests(c)) return code;
    return STATUS_NOTHING;
}

int is_player_available_for_fixture(qx3_staff* p, const FIXTURE* fixture, qx3_club* club, const DATE* date) {
    if (!fixture) return 1;
    if (!club || !date || !p) return 0;
    if (INJURY_MANAGER::get_injury_status(p) == 2) return 0;
    const STAFF_CONTRACT* own = find_club_contract(p);
    if (own && find_national_contract(p) && own->club_id == club->id) return 0;
    FIXTURE* f = const_cast<FIXTURE*>(fixture);
    if (TRANSFER_MANAGER::get_match_eligibility(p, f)) return 0;
    if (find_international_duty(p, *date, club, nullptr, 0)) return 0;
    if (match_neighbours.is_suspended(p, f->comp, 0, f)) return 0;
    if (TRANSFER_MANAGER::requires_work_permit(p, club)) return 0;
    return 1;
}

// ---- Comparators of the club screens ----

namespace {
int job_rank(int job) { return job == 12 ? 5 : job; }
int by_job(const void* a, const void* b, bool national) {
    const qx3_staff* sa = *static_cast<qx3_staff* const*>(a);
    const qx3_staff* sb = *static_cast<qx3_staff* const*>(b);
    if (!sa || !sb) return sa == sb ? 0 : (sa ? -1 : 1);
    const int ja = job_rank(national ? sa->nation_job : sa->club_job);
    const int jb = job_rank(national ? sb->nation_job : sb->club_job);
    return then_name(ja, jb, sa, sb);
}
}  // namespace

int compare_staff_by_club_job(const void* a, const void* b) { return by_job(a, b, false); }
int compare_staff_by_nation_job(const void* a, const void* b) { return by_job(a, b, true); }

int compare_attributes_by_short_name(const void* a, const void* b) {
    const int ia = *static_cast<const uint8_t*>(a), ib = *static_cast<const uint8_t*>(b);
    const bool va = ia >= 1 && ia <= PLAYER_ATTRIBUTE_COUNT, vb = ib >= 1 && ib <= PLAYER_ATTRIBUTE_COUNT;
    if (!va || !vb) return va == vb ? 0 : (va ? -1 : 1);
    char na[100], nb[100];
    get_player_attribute_name(ia, na, sizeof na, 1);
    get_player_attribute_name(ib, nb, sizeof nb, 1);
    return compare_text(na, nb, 1, 0);
}

int compare_dates(const void* a, const void* b) {
    const DATE* da = static_cast<const DATE*>(a);
    const DATE* db = static_cast<const DATE*>(b);
    if (!da || !db) return da == db ? 0 : (da ? -1 : 1);
    if (*da < *db) return -1;
    if (*db < *da) return 1;
    return 0;
}

// ---- Squad summary ----

void compute_squad_summary(qx3_club* club, SQUAD_SUMMARY* out) {
    if (!out) return;
    const int32_t kept_selected_wage = out->average_selected_wage;
    *out = SQUAD_SUMMARY{};
    out->average_selected_wage = kept_selected_wage;
    if (!club) return;
    qx3_club* contract_club = contract_club_of(club);
    // The club's own 50 entries: a B team's summary leaves out its senior
    // club's players (the database's get_club_squad joins the pair's lists).
    qx3_staff* squad[SQUAD_SIZE];
    std::memcpy(squad, club->squad, sizeof squad);
    double age_total = 0, selected_age_total = 0;
    int selected = 0;
    auto earlier = [](const DB_DATE& a, const DB_DATE& b) {
        return a.year != b.year ? a.year < b.year : a.day < b.day;
    };
    for (int k = 0; k < SQUAD_SIZE; ++k) {
        qx3_staff* s = squad[k];
        if (!s || !s->player || is_generated_staff(s)) continue;
        ++out->players;
        if (INJURY_MANAGER::get_injury_status(s) == 2) ++out->injured;
        age_total += s->year_of_birth;
        const bool is_selected = tactics && [&] {
            const int slot = tactics->find_selected_player(s, contract_club, 0);
            return slot >= 0 && slot < 20;
        }();
        if (is_selected) {
            selected_age_total += s->year_of_birth;
            ++selected;
        }
        if (const STAFF_CONTRACT* c = find_contract_with_club(s, contract_club)) {
            out->total_wages += c->wage;
            if (is_selected) out->selected_wages += c->wage;
            if (!out->best_paid || c->wage > out->highest_wage) {
                out->best_paid = s;
                out->highest_wage = c->wage;
            }
            if (c->type() != CONTRACT_TYPE_LOAN && (!out->worst_paid || c->wage < out->lowest_wage)) {
                out->worst_paid = s;
                out->lowest_wage = c->wage;
            }
        }
        if (!out->oldest || earlier(s->date_of_birth, out->oldest->date_of_birth)) out->oldest = s;
        if (!out->youngest || earlier(out->youngest->date_of_birth, s->date_of_birth)) out->youngest = s;
        out->total_caps = static_cast<uint16_t>(out->total_caps + s->int_apps);
        if (!out->most_capped || s->int_apps > out->most_capped->int_apps) out->most_capped = s;
        if (!out->least_capped || s->int_apps < out->least_capped->int_apps) out->least_capped = s;
        if (!out->most_valuable || s->estimated_value > out->most_valuable->estimated_value) out->most_valuable = s;
        if (s->nation_contracted && !is_second_national_team(s->nation_contracted) && (s->playing_squad & 4))
            ++out->internationals;
        if (s->nation_contracted && is_second_national_team(s->nation_contracted)) ++out->second_side_players;
        if (club->nation && staff_is_foreign_in_nation(s, club->nation, 1)) ++out->foreigners;
        if (!staff_counts_as_eu_national(s, club->nation)) ++out->non_eu_players;
        if (club->nation && s->nation == club->nation) ++out->natives;
    }
    if (out->players) {
        out->average_wage = out->total_wages / out->players;
        out->average_age = static_cast<float>(age_total / out->players);
    }
    if (selected) {
        out->average_selected_wage = out->selected_wages / selected;
        out->average_selected_age = static_cast<float>(selected_age_total / selected);
    }
}
