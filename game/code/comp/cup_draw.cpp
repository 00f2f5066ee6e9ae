// The cup's tie tree and its draws: the links from each tie to the tie its
// winner moves on to, the entrants' places, the best final places, and the
// three draw methods with the home-side rules.
#include "Cup.h"

#include "Database.h"

#include "errors.h"
#include "friendly.h"
#include "national_teams.h"
#include "news.h"
#include "utils.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "Cup.cpp";

bool coin() { return get_random(2) != 0; }

// Takes a feeder slot of tie `at` for tie t of round k: the home feeder
// first when home_first, else the away feeder first. False when both are
// taken.
bool take_feeder_slot(CUP_TIE& target, CUP_TIE& from, int16_t tie_index, int16_t round_k, int16_t target_index,
                      int16_t target_round, bool home_first) {
    auto take = [&](bool home) {
        int16_t& feeder = home ? target.home_feeder : target.away_feeder;
        if (feeder != -1) return false;
        feeder = tie_index;
        (home ? target.home_feeder_round : target.away_feeder_round) = round_k;
        from.next_tie = target_index;
        from.next_slot = home ? 1 : 0;
        from.next_round = target_round;
        return true;
    };
    return home_first ? (take(true) || take(false)) : (take(false) || take(true));
}
}  // namespace

int32_t CUP::map_fixture_tree() {
    if (!allocate_ties()) {
        tie_table.clear();
        report_failure(kSource, 1010);
        return -1;
    }
    for (CUP_TEAM_ENTRY& e : entries) e.fate = CUP_FATE_IN;
    current_round = 0;
    draw_round = 0;
    if (!active) return 1;
    for (auto& ties : tie_table)
        for (CUP_TIE& t : ties) t.clear();
    int32_t n = rounds() - (has_third_place_round() ? 1 : 0);

    for (int32_t k = 0; k + 1 < n; ++k) {
        auto& ties = tie_table[static_cast<size_t>(k)];
        auto& next = tie_table[static_cast<size_t>(k + 1)];
        int32_t K = static_cast<int32_t>(ties.size()), K1 = static_cast<int32_t>(next.size());
        std::vector<int8_t> order(static_cast<size_t>(K));
        for (int32_t i = 0; i < K; ++i) order[static_cast<size_t>(i)] = static_cast<int8_t>(i);
        if (K1 < K / 2)
            for (int32_t s = 0; s < K; ++s) {
                int32_t a = get_random(K), b = get_random(K);
                std::swap(order[static_cast<size_t>(a)], order[static_cast<size_t>(b)]);
            }
        uint16_t rules = round_table[static_cast<size_t>(k + 1)].match_rules;
        for (int8_t t8 : order) {
            int16_t t = static_cast<uint8_t>(t8);
            int32_t target;
            if (rules & ROUND_FIXED_PAIRING) {
                target = (t / 2) % K1;
            } else {
                target = get_random(K1);
                if (rules & ROUND_SEEDED_DRAW)
                    for (int32_t s = 0; s < K1; ++s) {
                        const CUP_TIE& c = next[static_cast<size_t>((target + s) % K1)];
                        if (c.home_feeder == -1 && c.away_feeder == -1) {
                            target = (target + s) % K1;
                            break;
                        }
                    }
            }
            bool placed = false;
            for (int32_t s = 0; s < K1 && !placed; ++s) {
                int32_t at = (target + s) % K1;
                placed = take_feeder_slot(next[static_cast<size_t>(at)], ties[static_cast<size_t>(t)], t,
                                          static_cast<int16_t>(k), static_cast<int16_t>(at),
                                          static_cast<int16_t>(k + 1), coin());
            }
            if (placed) continue;
            // The next round is full: the winner goes two rounds on (a bye).
            if (k >= n - 2) report_fatal(kSource, 1060);
            auto& after = tie_table[static_cast<size_t>(k + 2)];
            int32_t K2 = static_cast<int32_t>(after.size());
            int32_t target2 = get_random(K2);
            for (int32_t s = 0; s < K2 && !placed; ++s) {
                int32_t at = (target2 + s) % K2;
                placed = take_feeder_slot(after[static_cast<size_t>(at)], ties[static_cast<size_t>(t)], t,
                                          static_cast<int16_t>(k), static_cast<int16_t>(at),
                                          static_cast<int16_t>(k + 2), true);
            }
            if (!placed) report_fatal(kSource, 1070);
        }
    }

    for (int32_t k = 0; k < n; ++k) {
        const CUP_ROUND& round = round_table[static_cast<size_t>(k)];
        auto& ties = tie_table[static_cast<size_t>(k)];
        int32_t T = static_cast<int32_t>(ties.size());
        for (int32_t e = 0; e < round.entrant_count; ++e) {
            int16_t entry = static_cast<int16_t>(round.first_entrant + e);
            int32_t target = 0;
            if (!(round.match_rules & ROUND_FIXED_PAIRING)) {
                target = get_random(T);
                if (round.match_rules & ROUND_SEEDED_DRAW)
                    for (int32_t s = 0; s < T; ++s) {
                        const CUP_TIE& c = ties[static_cast<size_t>((target + s) % T)];
                        if (c.home == -1 && c.away == -1) {
                            target = (target + s) % T;
                            break;
                        }
                    }
            }
            bool placed = false;
            for (int32_t s = 0; s < T && !placed; ++s) {
                CUP_TIE& c = ties[static_cast<size_t>((target + s) % T)];
                bool home_first = coin();
                bool home_free = c.home == -1 && c.home_feeder == -1;
                bool away_free = c.away == -1 && c.away_feeder == -1;
                if (home_first && home_free) {
                    c.home = entry, placed = true;
                } else if (away_free) {
                    c.away = entry, placed = true;
                } else if (home_free) {
                    c.home = entry, placed = true;
                } else if (fixed_venue != -1 && c.home >= 0 && c.away >= 0) {
                    qx3_club* away = club_of(c.away);
                    if (away && away->stadium && away->stadium->id == fixed_venue) std::swap(c.home, c.away);
                }
            }
            if (!placed) {
                report_failure(kSource, 1120);
                return -1;
            }
        }
    }

    if (has_third_place_round()) {
        uint8_t v = 5;
        for (int32_t r = rounds() - 3; r >= 0; --r) {
            round_table[static_cast<size_t>(r)].best_position = v;
            v = static_cast<uint8_t>(v + round_table[static_cast<size_t>(r)].tie_count);
        }
    } else if (!round_table.empty()) {
        uint8_t v = static_cast<uint8_t>(round_table.back().team_count + 1);
        for (int32_t r = rounds() - 2; r >= 0; --r) {
            round_table[static_cast<size_t>(r)].best_position = v;
            v = static_cast<uint8_t>(v + round_table[static_cast<size_t>(r)].tie_count);
        }
    }
    return 1;
}

int32_t CUP::make_round_draw(int32_t round) {
    if (round < 0 || round >= rounds() || static_cast<size_t>(round) >= tie_table.size()) {
        report_failure(kSource, 1160);
        return 1;
    }
    auto& ties = tie_table[static_cast<size_t>(round)];
    if (!active || ties.empty() || ties[0].state != 0) return 1;
    for (const CUP_TIE& t : ties)
        for (int16_t side : {t.home, t.away})
            if (side >= 0 && !club_of(side)) {
                rebuild_draw_date_order(round, draw_date(round).add_days(1));
                return 1;
            }
    const CUP_ROUND& r = round_table[static_cast<size_t>(round)];
    if (r.match_rules & ROUND_SEEDED_DRAW)
        sort_round_teams(round);
    else if (r.draw_rules & DRAW_NATIONS_APART)
        check_round_teams_for_nation(round);
    else if (!(r.match_rules & ROUND_FIXED_PAIRING))
        randomize_round_teams(round);
    arrange_home_sides(round, -1);
    if (r.legs == 2) keep_shared_grounds_apart(round);
    for (CUP_TIE& t : ties) t.state = 1;

    if (ties.size() < 2 || (r.match_rules & ROUND_FIXED_PAIRING)) return 1;
    if (national_teams && is_international_finals_comp(record)) return 1;
    if (friendly_manager && FRIENDLY::is_friendly_comp(record)) return 1;
    if (r.round_code != ROUND_THIRD_PLACE) ++draw_round;
    NEWS_ITEM item(39, 0);
    item.set_argument(0, record ? record->id : -1);
    item.set_argument(1, stage_code);
    item.set_argument(2, r.round_code);
    item.set_argument(4, own_stage_index);
    item.set_argument(5, round);
    item.set_argument(6, 0);
    item.set_argument(7, current_round + 1 < draw_round ? 1 : 0);
    int32_t upto = 0;
    for (int32_t k = 0; k <= round; ++k) upto += round_table[static_cast<size_t>(k)].entrant_count;
    for (int32_t i = 0; i < upto && i < static_cast<int32_t>(entries.size()); ++i) {
        const CUP_TEAM_ENTRY& e = entries[static_cast<size_t>(i)];
        if (e.fate != CUP_FATE_IN || !e.club || !NEWS::is_club_human_managed(e.club)) continue;
        item.set_argument(3, e.club->id);
        NEWS::deliver_to_club_manager(item, e.club);
    }
    return 1;
}

namespace {
// Takes every occupied slot of the round out into an item (home then away of
// each tie) and marks the slot -2; an empty slot gives an item without a
// team and keeps its place.
std::vector<CUP_DRAW_ITEM> take_items(CUP& cup, int32_t round) {
    std::vector<CUP_DRAW_ITEM> items;
    for (CUP_TIE& t : cup.tie_table[static_cast<size_t>(round)])
        for (int side = 0; side < 2; ++side) {
            int16_t& slot = side == 0 ? t.home : t.away;
            CUP_DRAW_ITEM it;
            if (slot >= 0) {
                it.entry = slot;
                it.feeder_round = side == 0 ? t.home_feeder_round : t.away_feeder_round;
                it.feeder_tie = side == 0 ? t.home_feeder : t.away_feeder;
                const CUP_TEAM_ENTRY* e = cup.entry_at(slot);
                it.seed = e ? e->seed : 0;
                slot = -2;
            }
            items.push_back(it);
        }
    return items;
}

void sort_items(std::vector<CUP_DRAW_ITEM>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const CUP_DRAW_ITEM& a, const CUP_DRAW_ITEM& b) { return compare_draw_items(a, b) < 0; });
}

const qx3_nation* club_nation(CUP& cup, int16_t entry) {
    const qx3_club* c = cup.club_of(entry);
    return c ? c->nation : nullptr;
}
}  // namespace

// Places one item in a slot marked -2. `pass` is the pass the draw starts
// items in (1, or 2 once a first pass has failed); the nation draw has a
// second pass with its nation test and a third without. 1 placed, 0 not.
int32_t CUP::place_draw_item(int32_t round, const CUP_DRAW_ITEM& item, int& pass, bool nation_test) {
    auto& ties = tie_table[static_cast<size_t>(round)];
    int32_t T = static_cast<int32_t>(ties.size());
    int32_t t0 = get_random(T);
    int last_pass = nation_test ? 3 : 2;
    const qx3_nation* nation = nation_test ? club_nation(*this, item.entry) : nullptr;
    for (int p = pass; p <= last_pass; ++p) {
        for (int32_t s = 0; s < T; ++s) {
            int32_t at = (t0 + s) % T;
            CUP_TIE& t = ties[static_cast<size_t>(at)];
            if (p == 1 && !(t.home < 0 && t.away < 0)) continue;
            if (p == 2 && nation_test && nation) {
                const qx3_nation* h = t.home >= 0 ? club_nation(*this, t.home) : nullptr;
                const qx3_nation* a = t.away >= 0 ? club_nation(*this, t.away) : nullptr;
                if (nation == h || nation == a) continue;
            }
            int home = -1;
            if (t.away == -2)
                home = t.home == -2 && coin() ? 1 : 0;
            else if (t.home == -2)
                home = 1;
            else
                continue;
            (home ? t.home : t.away) = item.entry;
            (home ? t.home_feeder_round : t.away_feeder_round) = item.feeder_round;
            (home ? t.home_feeder : t.away_feeder) = item.feeder_tie;
            if (item.feeder_round >= 0 && item.feeder_round < rounds() && item.feeder_tie >= 0 &&
                item.feeder_tie < static_cast<int32_t>(tie_table[static_cast<size_t>(item.feeder_round)].size())) {
                CUP_TIE& f = tie_table[static_cast<size_t>(item.feeder_round)][static_cast<size_t>(item.feeder_tie)];
                f.next_round = static_cast<int16_t>(round);
                f.next_tie = static_cast<int16_t>(at);
                f.next_slot = static_cast<int16_t>(home);
            }
            return 1;
        }
        if (p == 1) pass = 2;
    }
    return 0;
}

void CUP::randomize_round_teams(int32_t round) {
    std::vector<CUP_DRAW_ITEM> items = take_items(*this, round);
    int32_t n = static_cast<int32_t>(items.size());
    for (int32_t p = 0; p < n; ++p) std::swap(items[static_cast<size_t>(p)], items[static_cast<size_t>(get_random(n))]);
    int pass = 1;
    for (const CUP_DRAW_ITEM& it : items) {
        if (it.entry < 0) continue;
        if (!place_draw_item(round, it, pass, false)) {
            report_failure(kSource, 1290);
            return;
        }
    }
}

void CUP::sort_round_teams(int32_t round) {
    std::vector<CUP_DRAW_ITEM> items = take_items(*this, round);
    sort_items(items);
    int pass = 1;
    for (const CUP_DRAW_ITEM& it : items) {
        if (it.seed == -1) break;
        if (!place_draw_item(round, it, pass, false)) {
            report_failure(kSource, 1305);
            return;
        }
    }
}

void CUP::check_round_teams_for_nation(int32_t round) {
    std::vector<uint8_t> counts(static_cast<size_t>(std::max(0, database.nation_count)), 0);
    for (const CUP_TIE& t : tie_table[static_cast<size_t>(round)])
        for (int16_t side : {t.home, t.away}) {
            const qx3_nation* n = side >= 0 ? club_nation(*this, side) : nullptr;
            if (n && n->id >= 0 && static_cast<size_t>(n->id) < counts.size()) ++counts[static_cast<size_t>(n->id)];
        }
    std::vector<CUP_DRAW_ITEM> items = take_items(*this, round);
    for (CUP_DRAW_ITEM& it : items) {
        const qx3_nation* n = it.entry >= 0 ? club_nation(*this, it.entry) : nullptr;
        if (n && n->id >= 0 && static_cast<size_t>(n->id) < counts.size())
            it.seed = static_cast<int8_t>(counts[static_cast<size_t>(n->id)]);
    }
    sort_items(items);
    int pass = 1;
    for (const CUP_DRAW_ITEM& it : items) {
        if (it.seed == -1) break;
        if (!place_draw_item(round, it, pass, true)) {
            report_failure(kSource, 1340);
            return;
        }
    }
}

void CUP::arrange_home_sides(int32_t round, int32_t tie) {
    if (round < 0 || static_cast<size_t>(round) >= tie_table.size()) return;
    auto& ties = tie_table[static_cast<size_t>(round)];
    const CUP_ROUND& r = round_table[static_cast<size_t>(round)];
    for (size_t i = 0; i < ties.size(); ++i) {
        if (tie != -1 && static_cast<int32_t>(i) != tie) continue;
        CUP_TIE& t = ties[i];
        if (t.home < 0 || t.away < 0) continue;
        CUP_TEAM_ENTRY* h = entry_at(t.home);
        CUP_TEAM_ENTRY* a = entry_at(t.away);
        if (!h || !a) continue;
        if (r.draw_rules & DRAW_LESSER_CLUB_AT_HOME) {
            if (a->club && pick_lesser_club(h->club, a->club) == a->club) t.swap_sides();
        } else if (r.draw_rules & DRAW_HIGHER_SEED_AT_HOME) {
            if (h->seed < a->seed) t.swap_sides();
        } else if (fixed_venue != -1) {
            if (a->club && a->club->stadium && a->club->stadium->id == fixed_venue) t.swap_sides();
        }
    }
}

void CUP::keep_shared_grounds_apart(int32_t round) {
    auto& ties = tie_table[static_cast<size_t>(round)];
    auto ground = [this](int16_t entry) -> const qx3_stadium* {
        const qx3_club* c = club_of(entry);
        return c ? c->stadium : nullptr;
    };
    for (size_t i = 0; i < ties.size(); ++i)
        for (size_t j = i + 1; j < ties.size(); ++j) {
            const qx3_stadium* hi = ground(ties[i].home);
            const qx3_stadium* ai = ground(ties[i].away);
            bool swap = (hi && hi == ground(ties[j].home)) || (ai && ai == ground(ties[j].away));
            if (!swap) continue;
            CUP_TIE& t = ties[j];
            t.swap_sides();
            auto relink = [this](int16_t feeder_round, int16_t feeder, int16_t slot) {
                if (feeder_round < 0 || feeder_round >= rounds() || feeder < 0 ||
                    feeder >= static_cast<int16_t>(tie_table[static_cast<size_t>(feeder_round)].size()))
                    return;
                tie_table[static_cast<size_t>(feeder_round)][static_cast<size_t>(feeder)].next_slot = slot;
            };
            relink(t.home_feeder_round, t.home_feeder, 1);
            relink(t.away_feeder_round, t.away_feeder, 0);
            break;
        }
}
