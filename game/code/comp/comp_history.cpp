// The competition history table (who won what in which season), a club's
// honours, and the small club utilities of draws, seedings and rivalries.
#include "comp_util.h"

#include "Database.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "errors.h"
#include "finance_manager.h"
#include "fixture.h"
#include "game_state.h"
#include "league.h"
#include "llist.h"
#include "reserve_comp.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kSource = "comp_util.cpp";

// The club pair of the last collect_club_honours call.
const qx3_club* honours_club = nullptr;
const qx3_club* honours_second = nullptr;

int sign(int64_t v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

}  // namespace

qx3_club_comp_history* add_comp_history_entry(COMP* comp, qx3_club* winners, qx3_club* runners_up,
                                              qx3_club* third_place, qx3_club* host) {
    DATABASE& d = database;
    int32_t last_used = -1;
    for (int32_t i = d.comp_history_count - 1; i >= 0; --i)
        if (d.comp_histories[i].competition) {
            last_used = i;
            break;
        }
    int32_t at;
    if (last_used >= 0 && last_used + 1 < d.comp_history_count) {
        at = last_used + 1;
    } else {
        int32_t before = d.comp_history_count;
        if (!grow_comp_history_table(20)) return nullptr;
        at = before;
    }
    qx3_club_comp_history& e = d.comp_histories[at];
    e.competition = comp ? comp->record : nullptr;
    e.year = static_cast<int16_t>(current_date.year);
    e.winners = winners;
    e.runners_up = runners_up;
    e.third_place = third_place;
    e.hosts = host;
    return &e;
}

// The history order is kept on a list of the competition's entries rather
// than on the table itself: the nations' history is a view into the same
// array, and sorting the array in place would move entries across it.
std::vector<const qx3_club_comp_history*> comp_history_entries(const qx3_club_comp* comp) {
    std::vector<const qx3_club_comp_history*> out;
    if (!comp) return out;
    for (int32_t i = 0; i < database.comp_history_count; ++i)
        if (database.comp_histories[i].competition == comp) out.push_back(&database.comp_histories[i]);
    std::stable_sort(out.begin(), out.end(), [](const qx3_club_comp_history* a, const qx3_club_comp_history* b) {
        return a->year > b->year;
    });
    return out;
}

qx3_club* find_comp_history_team(const qx3_club_comp* comp, int which) {
    std::vector<const qx3_club_comp_history*> entries = comp_history_entries(comp);
    if (entries.empty()) return nullptr;
    const qx3_club_comp_history* e = entries.front();
    switch (which) {
    case 0:
        return e->winners;
    case 1:
        return e->runners_up;
    case 2:
        return e->third_place;
    default:
        report_failure(kSource, 397);
        return nullptr;
    }
}

int32_t compare_honours(const qx3_club_comp_history& a, const qx3_club_comp_history& b) {
    const qx3_club_comp* A = a.competition;
    const qx3_club_comp* B = b.competition;
    if (!A || !B) return sign((A ? 1 : 0) - (B ? 1 : 0));
    if ((A->continent != nullptr) != (B->continent != nullptr)) return A->continent ? 1 : -1;
    if ((A->nation != nullptr) != (B->nation != nullptr)) return A->nation ? 1 : -1;
    if (A->nation && B->nation) {
        bool la = is_domestic_league(A->id) != 0, lb = is_domestic_league(B->id) != 0;
        if (la != lb) return la ? 1 : -1;
    }
    if (A->reputation != B->reputation) return A->reputation > B->reputation ? -1 : 1;
    if (A->id != B->id) return A->id < B->id ? -1 : 1;
    auto placing = [](const qx3_club_comp_history& e) {
        auto is = [](const qx3_club* c) { return c && (c == honours_club || c == honours_second); };
        return is(e.winners) ? 1 : is(e.runners_up) ? 2 : 3;
    };
    int pa = placing(a), pb = placing(b);
    if (pa != pb) return pa < pb ? -1 : 1;
    return sign(a.year - b.year);
}

int32_t collect_club_honours(const qx3_club* club, const qx3_club* second, std::vector<qx3_club_comp_history>& out) {
    out.clear();
    auto is = [&](const qx3_club* c) { return c && (c == club || (second && c == second)); };
    for (int32_t i = 0; i < database.comp_history_count; ++i) {
        const qx3_club_comp_history& e = database.comp_histories[i];
        if (!e.competition) continue;
        if (is(e.winners) || is(e.runners_up) || is(e.third_place)) out.push_back(e);
    }
    honours_club = club;
    honours_second = second;
    std::stable_sort(out.begin(), out.end(), [](const qx3_club_comp_history& a, const qx3_club_comp_history& b) {
        return compare_honours(a, b) < 0;
    });
    return static_cast<int32_t>(out.size());
}

int compare_clubs_by_reputation_desc(const qx3_club* a, const qx3_club* b) {
    if (!a || !b) return sign((a ? 0 : 1) - (b ? 0 : 1));
    return sign(b->reputation - a->reputation);
}

int compare_clubs_by_reputation_asc(const qx3_club* a, const qx3_club* b) {
    if (!a || !b) return sign((a ? 0 : 1) - (b ? 0 : 1));
    return sign(a->reputation - b->reputation);
}

int compare_clubs_by_reputation(const qx3_club* a, const qx3_club* b) { return sign(b->reputation - a->reputation); }

int compare_clubs_by_last_position(const qx3_club* a, const qx3_club* b) {
    int pa = a ? a->last_position : 0, pb = b ? b->last_position : 0;
    return sign(pb - pa);
}

int compare_clubs_by_last_division(const qx3_club* a, const qx3_club* b) {
    const qx3_club_comp* da = a->last_division;
    const qx3_club_comp* db = b->last_division;
    if (!da || !db) return sign((da ? 0 : 1) - (db ? 0 : 1));
    if (da->reputation != db->reputation) return sign(db->reputation - da->reputation);
    if (da->id != db->id) return sign(db->id - da->id);
    return sign(a->last_position - b->last_position);
}

void sort_and_shuffle_teams(qx3_club** clubs, int16_t count, int16_t needed) {
    if (count < 0 || count < needed) {
        report_failure(kSource, 233);
        return;
    }
    if (needed < 1 || !clubs) return;
    std::stable_sort(clubs, clubs + count,
                     [](const qx3_club* a, const qx3_club* b) { return compare_clubs_by_reputation_desc(a, b) < 0; });
    int n = count / 10;
    for (int k = 0; k < n; ++k) {
        int i = get_random(n);
        int j = get_random(n);
        std::swap(clubs[i], clubs[j]);
    }
}

int8_t scale_by_position(int8_t low, int8_t high, int16_t place, int16_t places) {
    int v = places == 1 ? (low + high) / 2 : places > 1 ? low + (high - low) * place / (places - 1) : low;
    if (v < 0 || v > 100) {
        report_failure(kSource, 9431);
        v = v < 0 ? 0 : 100;
    }
    return static_cast<int8_t>(v);
}

uint8_t are_league_title_rivals(const qx3_club* a, const qx3_club* b) {
    if (!a || !b || !a->division || a->division != b->division || is_reserve_team_comp(a->division)) return 0;
    COMP* c = get_comp(a->division->id);
    if (!c || !c->stats || c->last_stage_index != -1 || c->kind != COMP_KIND_LEAGUE) return 0;
    const TEAM_STATS_ROW* ra = c->stats->find_team_row(a);
    if (!ra) return 0;
    TEAM_STATS_ROW row_a = *ra;
    const TEAM_STATS_ROW* rb = c->stats->find_team_row(b);
    if (!rb) return 0;
    TEAM_STATS_ROW row_b = *rb;
    auto expected = [](const TEAM_STATS_ROW& r) {
        double n = r.games;
        double w[4];
        if (n < 25) {
            w[0] = 4 - 0.12004801920768307 * n;
            w[1] = 0.04 * n;
            w[2] = 0.02 * n;
            w[3] = 0.02 * n;
        } else {
            w[0] = 1;
            w[1] = 1;
            w[2] = 0.5;
            w[3] = 0.5;
        }
        double sum = w[0] * r.ranking_position + w[1] * r.zones[0] + w[2] * r.zones[1] + w[3] * r.zones[2];
        return sum / (w[0] + w[1] + w[2] + w[3]);
    };
    double ea = expected(row_a), eb = expected(row_b);
    bool zones_ok = row_a.zones[1] <= eb && row_b.zones[1] <= ea;
    LEAGUE* l = static_cast<LEAGUE*>(c);
    if (!l->has_promotion()) {
        double t = l->team_count * 0.3333333333333333;
        return ea < t && eb < t && zones_ok ? 1 : 0;
    }
    double t = l->team_count * 0.2 + l->zone_counts[0];
    if (ea <= t && eb <= t && zones_ok) return 3;
    if (l->zone_counts[1] != 0) {
        t += l->zone_counts[1];
        if (ea <= t && eb <= t && zones_ok) return 3;
    }
    return 0;
}

int32_t is_domestic_league(int32_t comp_index) {
    qx3_club_comp* rec = comp_records::comp_at(comp_index);
    if (!rec) return 0;
    for (int32_t w : {well_known::SPANISH_LOWER_DIVISION, well_known::FRENCH_CFA, well_known::FRENCH_LOWER_DIVISION})
        if (comp_records::comp_is(rec, w)) return 1;
    if (!rec->nation) return 0;
    COMP* c = get_comp(comp_index);
    if (!c || c->kind != COMP_KIND_LEAGUE || c->team_count == 0) return 0;
    LEAGUE* l = static_cast<LEAGUE*>(c);
    if (l->rows.empty() || !l->rows[0].club) return 0;
    const qx3_club* first = l->rows[0].club;
    return first->division == rec || first->reserve_division == rec ? 1 : 0;
}

int32_t get_team_strength(const qx3_club* club) {
    if (!club) return -10000000;
    int64_t money;
    if (finance_manager) {
        int64_t balance = 0;
        money = finance_manager->get_balance(club, &balance) ? balance / 300 : 0;
    } else {
        money = club->cash / 400;
    }
    money += static_cast<int64_t>(club->reputation) * 16;
    // The players' ratings for the fifteen places of the shape come from the
    // match day's position ratings, which are not built yet: they add 0.
    return static_cast<int32_t>(money);
}

void sort_clubs_by_team_strength(qx3_club** clubs, int32_t count) {
    if (!clubs || count <= 0) return;
    std::vector<int32_t> strength(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) strength[static_cast<size_t>(i)] = clubs[i] ? get_team_strength(clubs[i]) : 0;
    for (int32_t i = 0; i + 1 < count; ++i)
        for (int32_t j = i + 1; j < count; ++j)
            if (strength[static_cast<size_t>(i)] < strength[static_cast<size_t>(j)]) {
                std::swap(clubs[i], clubs[j]);
                std::swap(strength[static_cast<size_t>(i)], strength[static_cast<size_t>(j)]);
            }
}

int compare_fixtures_for_listing(const FIXTURE& a, const FIXTURE& b) {
    if (a.stage_index != b.stage_index) return sign(a.stage_index - b.stage_index);
    if (a.stage_code != b.stage_code) return sign(a.stage_code - b.stage_code);
    if (a.round_index != b.round_index) return sign(a.round_index - b.round_index);
    if (a.round_code != b.round_code) return sign(a.round_code - b.round_code);
    const char* na = a.home ? a.home->short_name : "";
    const char* nb = b.home ? b.home->short_name : "";
    return sign(compare_text(na, nb, 1, 26));
}

int32_t sort_fixture_list(LLIST* list) {
    if (!list) {
        report_failure(kSource, 9963);
        return 0;
    }
    if (list->count == 0) {
        report_failure(kSource, 9974);
        return 0;
    }
    std::vector<FIXTURE> copies;
    for (LLIST_NODE* n = list->head; n; n = n->next)
        if (n->data && n->length == static_cast<int16_t>(sizeof(FIXTURE)))
            copies.push_back(*static_cast<const FIXTURE*>(n->data));
    std::stable_sort(copies.begin(), copies.end(),
                     [](const FIXTURE& a, const FIXTURE& b) { return compare_fixtures_for_listing(a, b) < 0; });
    list->clear();
    for (const FIXTURE& f : copies) list->add_copy(&f, sizeof f);
    return 1;
}
