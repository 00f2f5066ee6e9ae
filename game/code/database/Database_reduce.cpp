#include "Database_reduce.h"

#include "Database_clubs.h"
#include "Database_name_draws.h"
#include "Date.h"
#include "errors.h"
#include "index.h"
#include "key_nation.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

constexpr const char* kSource = "Database.cpp";

bool takes_part(const qx3_nation* nation) { return is_nation_in_play(nation); }

// A division of the club's nation that is not the catch-all lower division.
bool plays_in_real_division(const qx3_club* club) {
    if (!club || !club->division) return false;
    return !(well_known::A_LOWER_DIVISION >= 0 && club->division->id == well_known::A_LOWER_DIVISION);
}

int32_t first_national_side(const DATABASE& d) { return d.club_count - d.national_side_count; }

int32_t nation_index(const DATABASE& d, const qx3_nation* nation) {
    if (!nation || nation < d.nations || nation >= d.nations + d.nation_count) return -1;
    return static_cast<int32_t>(nation - d.nations);
}

bool chance(int32_t one_in) { return get_random(one_in) == 0; }

// A best-list: while it has room a candidate joins; when it is full he
// replaces the first of its weakest members when his value is strictly higher.
template <class VALUE> void offer(std::vector<int32_t>& list, size_t room, int32_t who, VALUE value_of) {
    if (room == 0) return;
    if (list.size() < room) {
        list.push_back(who);
        return;
    }
    size_t weakest = 0;
    for (size_t k = 1; k < list.size(); ++k)
        if (value_of(list[k]) < value_of(list[weakest])) weakest = k;
    if (value_of(who) > value_of(list[weakest])) list[weakest] = who;
}

void set_date(DB_DATE& out, const DATE& in) {
    out.day = in.day;
    out.year = in.year;
    out.leap = in.leap;
}

template <size_t N> int filled(qx3_staff* const (&slots)[N]) {
    int n = 0;
    for (qx3_staff* s : slots)
        if (s) ++n;
    return n;
}

template <size_t N> void place(qx3_staff* (&slots)[N], qx3_staff* who) {
    for (qx3_staff*& s : slots)
        if (!s) {
            s = who;
            return;
        }
}

// Compacts one staff data table in place: new record k takes old record
// old_of_new[k]. Records that only move towards the front in order are copied
// forwards; any other order goes through a copy of the kept records.
template <class R> void compact_data_table(R* table, const std::vector<int32_t>& old_of_new) {
    bool forwards = true;
    for (size_t k = 1; k < old_of_new.size() && forwards; ++k) forwards = old_of_new[k] > old_of_new[k - 1];
    if (forwards) {
        for (size_t k = 0; k < old_of_new.size(); ++k) {
            if (static_cast<int32_t>(k) != old_of_new[k]) table[k] = table[old_of_new[k]];
            table[k].id = static_cast<int32_t>(k);
        }
        return;
    }
    std::vector<R> kept;
    try {
        kept.reserve(old_of_new.size());
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, 672);
    }
    for (int32_t old : old_of_new) kept.push_back(table[old]);
    for (size_t k = 0; k < kept.size(); ++k) {
        table[k] = kept[k];
        table[k].id = static_cast<int32_t>(k);
    }
}

}  // namespace

int generate_missing_club_staff() {
    DATABASE& d = database;
    if (!d.staff || !d.clubs) return 1;
    int32_t made = 0;
    // The next spare record from the end, just before the human managers'.
    auto next_spare = [&](int line) -> qx3_staff* {
        int32_t index = d.staff_count - 17 - made;
        if (made >= GENERATED_STAFF_LIMIT || index < 0 || d.staff[index].classification != DB_CLASSIFICATION_SPARE) {
            report_failure(kSource, line);
            return nullptr;
        }
        ++made;
        return d.staff + index;
    };
    auto make = [&](qx3_staff* s, qx3_nation* nation) {
        s->first_name = get_random_first_name(nation);
        s->second_name = get_random_second_name(nation);
        int32_t common = get_empty_common_name();
        s->common_name = common >= 0 ? d.common_names + common : nullptr;
        s->classification = 1;
        int day = 1 + get_random(27);
        int month = get_random(11);
        int year = 1940 + get_random(26);
        DATE born;
        born.set_day_month_year(day, month, year);
        set_date(s->date_of_birth, born);
        s->nation = nation;
    };
    const int32_t sides = first_national_side(d);
    auto fill = [&](auto member, int slots, int job) -> bool {
        for (int32_t i = 0; i < sides; ++i) {
            qx3_club& club = d.clubs[i];
            if (!takes_part(club.nation)) continue;
            int is_senior = -1;
            if (get_parent_club(&club, &is_senior, 0) && is_senior == 1) continue;
            int target = std::clamp((club.reputation + 500) * slots / 10000, 1, slots);
            auto& list = club.*member;
            for (int have = filled(list); have < target; ++have) {
                qx3_staff* s = next_spare(1663);
                if (!s) return false;
                make(s, club.nation);
                s->club_contracted = &club;
                s->club_job = static_cast<int8_t>(job);
                place(list, s);
            }
        }
        return true;
    };
    if (!fill(&qx3_club::coaches, 5, 8) || !fill(&qx3_club::scouts, 7, 9) || !fill(&qx3_club::physios, 3, 10))
        return 0;
    for (int32_t i = 0; i < d.club_count; ++i) {
        qx3_club& club = d.clubs[i];
        bool served = i >= sides || (takes_part(club.nation) && club.division && club.reputation != 0) ||
                      club.reputation > 7500;
        if (!served || club.manager) continue;
        qx3_staff* s = next_spare(1719);
        if (!s) return 0;
        // An unemployed manager: the club's manager post stays empty.
        make(s, club.nation);
        s->club_job = 5;
        s->nation_job = 5;
        s->club_contracted = nullptr;
        s->nation_contracted = nullptr;
    }
    return 1;
}

void reduce_staff_for_database_size(int size) {
    DATABASE& d = database;
    if (!d.nations) {
        report_failure(kSource, 629);
        return;
    }
    if (!d.staff || d.staff_count <= 0) return;
    const bool maximum = size == DATABASE_SIZE_MAXIMUM;
    const bool minimum = size == DATABASE_SIZE_MINIMUM;
    const bool normal = !maximum && !minimum;

    generate_missing_club_staff();
    const int32_t n = d.staff_count;

    // Maximum: each nation's best non-players and players stay whatever else.
    std::vector<uint8_t> listed;
    if (maximum) {
        try {
            listed.assign(static_cast<size_t>(n), 0);
            std::vector<std::vector<int32_t>> non_player_lists(static_cast<size_t>(d.nation_count));
            std::vector<std::vector<int32_t>> player_lists(static_cast<size_t>(d.nation_count));
            auto np_ability = [&](int32_t i) { return d.staff[i].non_player->current_ability; };
            auto pl_ability = [&](int32_t i) { return d.staff[i].player->current_ability; };
            for (int32_t i = 0; i < n; ++i) {
                const qx3_staff& s = d.staff[i];
                int32_t nation = nation_index(d, s.nation);
                if (nation < 0) continue;
                int c = std::clamp<int>(d.nations[nation].reputation, 5, 15);
                if (s.non_player && (s.classification == 1 || s.classification == 3))
                    offer(non_player_lists[nation], static_cast<size_t>(c * 10 / 15), i, np_ability);
                if (s.player && (s.classification == 2 || s.classification == 3))
                    offer(player_lists[nation], static_cast<size_t>(c * 100 / 15), i, pl_ability);
            }
            for (const auto& lists : {&non_player_lists, &player_lists})
                for (const std::vector<int32_t>& list : *lists)
                    for (int32_t i : list) listed[i] = 1;
        } catch (const std::bad_alloc&) {
            report_fatal(kSource, 661);
        }
    }

    auto is_spare_marker = [](int16_t potential) { return potential == -1 || potential == -2; };
    auto keep = [&](int32_t i) -> bool {
        const qx3_staff& s = d.staff[i];
        const qx3_club* club = s.club_contracted;
        const qx3_nation* club_nation = club ? club->nation : nullptr;
        const qx3_staff_player* p = s.player;
        const qx3_staff_non_player* np = s.non_player;
        const bool np_class = s.classification == 1 || s.classification == 3;
        const bool pl_class = s.classification == 2 || s.classification == 3;
        // 1-3
        if (s.classification == DB_CLASSIFICATION_SPARE) return false;
        if (maximum && listed[i]) return true;
        if (i >= n - DB_HUMAN_MANAGERS) return true;
        // 4
        if (maximum) {
            if (takes_part(s.nation) || takes_part(s.second_nation) || takes_part(club_nation)) return true;
        } else {
            if (takes_part(s.nation)) {
                if (plays_in_real_division(club) || chance(20)) return true;
            }
            if (takes_part(s.second_nation) && plays_in_real_division(club) && chance(50)) return true;
            if (takes_part(club_nation)) {
                if (plays_in_real_division(club) || chance(35)) return true;
            }
        }
        // 5
        if (s.nation_contracted && (s.nation_job == 5 || s.nation_job == 12)) return true;
        // 6
        if (club && club->reputation >= 7500) {
            if (maximum) return true;
            if (club_nation && club_nation->league_standard > 10 && chance(3)) return true;
        }
        // 7
        if (maximum) {
            if (s.int_apps > 0) return true;
        } else if (takes_part(club_nation) && s.classification == 1) {
            return true;
        }
        // 8
        if (maximum && np && np_class &&
            (np->current_ability >= 150 || np->potential_ability >= 150 || is_spare_marker(np->potential_ability) ||
             np->home_reputation >= 160 || np->current_reputation >= 155))
            return true;
        // 9
        if (np && np_class && np->world_reputation >= 150) return true;
        if (p && pl_class && p->current_ability >= 150) return true;
        // 10
        if (!minimum && p && pl_class &&
            (p->potential_ability >= 150 || is_spare_marker(p->potential_ability) || p->home_reputation >= 160 ||
             p->current_reputation >= 155))
            return true;
        // 11
        if (p && pl_class && p->world_reputation >= 150) return true;
        // 12
        if (minimum && s.nation) {
            if (s.nation->league_standard < 6) return false;
            if (s.nation->league_standard < 10 && get_random(8) != 0) return false;
        }
        // 13
        if (!maximum) {
            if (p && p->potential_ability < 80 && get_random(8) != 0) return false;
            if (np && np->potential_ability < 80 && get_random(8) != 0) return false;
        }
        // 14
        return chance(maximum ? 25 : normal ? 50 : 75);
    };

    std::vector<int32_t> position;
    try {
        position.assign(static_cast<size_t>(n), -1);
    } catch (const std::bad_alloc&) {
        return;
    }
    int32_t kept = 0, kept_players = 0, kept_non_players = 0, kept_preferences = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (!keep(i)) continue;
        position[i] = kept++;
        const qx3_staff& s = d.staff[i];
        if (s.player) ++kept_players;
        if (s.non_player) ++kept_non_players;
        if (s.preferences) ++kept_preferences;
    }

    // Virtual players, never more than the tables have room for (the tables
    // keep their places: nothing may grow).
    int32_t virtuals = maximum ? kept / 100 : kept / 50;
    if (kept + virtuals + DB_STAFF_ROOM > n) virtuals = std::max(n - kept - DB_STAFF_ROOM, 0);
    virtuals = std::min(virtuals, std::max(d.player_store.capacity - DB_STAFF_ROOM - kept_players, 0));
    virtuals = std::min(virtuals, std::max(d.preference_store.capacity - kept_preferences, 0));
    const int32_t copies =
        kept_non_players > 0 ? std::min(10, std::max(d.non_player_store.capacity - kept_non_players, 0)) : 0;

    // The human managers (the last 16 kept) end behind the virtual players;
    // every link is renumbered to the final places at once.
    const int32_t humans_from = kept - std::min(kept, DB_HUMAN_MANAGERS);
    for (int32_t i = 0; i < n; ++i)
        if (position[i] >= humans_from) position[i] += virtuals;
    auto relink = [&](qx3_staff*& link) {
        if (!link) return;
        ptrdiff_t at = link - d.staff;
        link = at >= 0 && at < n && position[at] >= 0 ? d.staff + position[at] : nullptr;
    };
    auto relink_id = [&](int32_t& id) {
        if (id < 0) return;
        id = id < n ? position[id] : -1;
    };
    for (int32_t i = 0; i < d.club_count; ++i) {
        qx3_club& c = d.clubs[i];
        for (auto& p : c.favourite_staff) relink(p);
        for (auto& p : c.disliked_staff) relink(p);
        relink(c.chairman);
        for (auto& p : c.directors) relink(p);
        relink(c.manager);
        relink(c.assistant_manager);
        for (auto& p : c.squad) relink(p);
        for (auto& p : c.coaches) relink(p);
        for (auto& p : c.scouts) relink(p);
        for (auto& p : c.physios) relink(p);
        for (auto& p : c.selected_team) relink(p);
    }
    for (int32_t i = 0; i < d.non_player_count; ++i)
        for (auto& p : d.non_players[i].preferred_players) relink(p);
    for (int32_t i = 0; i < d.preference_count; ++i) {
        for (auto& p : d.preferences[i].favourite_staff) relink(p);
        for (auto& p : d.preferences[i].disliked_staff) relink(p);
    }
    for (int32_t i = 0; i < d.staff_history_count; ++i) relink(d.staff_histories[i].staff);
    for (int32_t i = 0; i < d.staff_comp_history_count; ++i) {
        qx3_staff_comp_history& h = d.staff_comp_histories[i];
        relink_id(h.winners.staff);
        relink_id(h.runners_up.staff);
        relink_id(h.third_place.staff);
    }

    // The data records of the kept staff, in staff order.
    std::vector<int32_t> old_players, old_non_players, old_preferences;
    try {
        old_players.reserve(static_cast<size_t>(kept_players));
        old_non_players.reserve(static_cast<size_t>(kept_non_players));
        old_preferences.reserve(static_cast<size_t>(kept_preferences));
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, 672);
    }
    for (int32_t i = 0; i < n; ++i) {
        if (position[i] < 0) continue;
        qx3_staff& s = d.staff[i];
        auto take = [](auto*& link, auto* table, int32_t room, std::vector<int32_t>& old) {
            if (!link) return;
            ptrdiff_t at = link - table;
            if (at < 0 || at >= room) {
                link = nullptr;
                return;
            }
            old.push_back(static_cast<int32_t>(at));
            link = table + (old.size() - 1);
        };
        take(s.player, d.players, d.player_store.capacity, old_players);
        take(s.non_player, d.non_players, d.non_player_store.capacity, old_non_players);
        take(s.preferences, d.preferences, d.preference_store.capacity, old_preferences);
    }
    kept_players = static_cast<int32_t>(old_players.size());
    kept_non_players = static_cast<int32_t>(old_non_players.size());
    kept_preferences = static_cast<int32_t>(old_preferences.size());
    compact_data_table(d.players, old_players);
    compact_data_table(d.non_players, old_non_players);
    compact_data_table(d.preferences, old_preferences);
    for (int32_t i = 0; i < n; ++i) {
        int32_t to = position[i];
        if (to < 0) continue;
        if (to != i) d.staff[to] = d.staff[i];
        d.staff[to].id = to;
    }

    // New counts; every table stays where it is.
    d.staff_count = kept + virtuals;
    d.player_count = kept_players + virtuals;
    d.preference_count = kept_preferences + virtuals;
    d.non_player_count = kept_non_players + copies;
    d.staff_store.capacity = std::min(d.staff_count + DB_STAFF_ROOM, d.staff_store.capacity);
    d.player_store.capacity = std::min(d.player_count + DB_STAFF_ROOM, d.player_store.capacity);
    d.non_player_store.capacity = d.non_player_count;
    d.preference_store.capacity = d.preference_count;
    for (int32_t i = d.staff_count; i < d.staff_store.capacity; ++i) {
        d.staff[i] = qx3_staff{};
        d.staff[i].id = i;
    }
    for (int32_t i = d.player_count; i < d.player_store.capacity; ++i) {
        d.players[i] = qx3_staff_player{};
        d.players[i].id = i;
    }

    // Spare non-players: copies of kept ones drawn at random.
    for (int32_t j = 0; j < copies; ++j) {
        int32_t from = get_random(kept_non_players);
        int32_t to = kept_non_players + j;
        d.non_players[to] = d.non_players[from];
        d.non_players[to].id = to;
    }

    // Every nation's player count.
    const int32_t virtual_from = d.staff_count - DB_HUMAN_MANAGERS - virtuals;
    const int32_t virtual_to = d.staff_count - DB_HUMAN_MANAGERS;
    for (int32_t i = 0; i < d.nation_count; ++i) d.nations[i].number_staff = 0;
    for (int32_t i = 0; i < d.staff_count; ++i) {
        if (i >= virtual_from && i < virtual_to) continue;
        const qx3_staff& s = d.staff[i];
        if (s.player && s.nation) ++s.nation->number_staff;
    }

    // The virtual players, k-th at staff index (count - k - 17).
    for (int32_t k = 0; k < virtuals; ++k) {
        int32_t index = d.staff_count - k - 17;
        qx3_staff& s = d.staff[index];
        s = qx3_staff{};
        s.id = index;
        s.first_name = s.second_name = s.common_name = name_to_draw();
        s.year_of_birth = 1982;
        int r = game_rand();
        set_date(s.date_of_birth, DATE::from_day_of_year(static_cast<int16_t>(r * 365 / 32768), 1982));
        const int32_t draw_from = d.staff_count - virtuals - DB_HUMAN_MANAGERS;
        for (int tries = 0; draw_from > 0 && tries < 100000 && !s.nation; ++tries)
            s.nation = d.staff[get_random(draw_from)].nation;
        if (s.nation) ++s.nation->number_staff;
        s.club_job = 11;
        s.playing_squad = 2;
        s.classification = 2;
        s.player = d.players + (d.player_count - k - 1);
        s.preferences = d.preferences + (d.preference_count - k - 1);
        s.non_player = nullptr;

        qx3_staff_preferences& pref = *s.preferences;
        pref = qx3_staff_preferences{};
        pref.id = d.preference_count - k - 1;
        if (chance(10) && d.club_count > 0) {
            qx3_club* best = nullptr;
            int64_t best_value = 0;
            for (int t = 0; t < 50; ++t) {
                qx3_club* c = d.clubs + get_random(d.club_count);
                if (!s.nation || c->nation != s.nation) continue;
                int64_t value = static_cast<int64_t>(c->reputation) + c->attendance;
                if (!best || value > best_value) {
                    best = c;
                    best_value = value;
                }
            }
            pref.favourite_club[0] = best;
        }
        qx3_staff_player& p = *s.player;
        p = qx3_staff_player{};
        p.id = d.player_count - k - 1;
        p.potential_ability = chance(100) ? -2 : chance(50) ? -1 : 0;
    }
}

void reduce_clubs_for_database_size(int keep_15) {
    DATABASE& d = database;
    if (!d.nations) {
        report_failure(kSource, 1242);
        return;
    }
    if (!d.clubs || d.club_count <= 0) return;
    const int32_t n = d.club_count;
    const int32_t sides = first_national_side(d);
    std::vector<uint8_t> needed;
    try {
        needed.assign(static_cast<size_t>(n), 0);
        std::vector<std::vector<int32_t>> lists(static_cast<size_t>(d.nation_count));
        auto reputation = [&](int32_t i) { return d.clubs[i].reputation; };
        for (int32_t i = 0; i < n; ++i) {
            int32_t nation = nation_index(d, d.clubs[i].nation);
            if (nation >= 0) offer(lists[nation], keep_15 ? 15 : 20, i, reputation);
        }
        for (const std::vector<int32_t>& list : lists)
            for (int32_t i : list) needed[i] = 1;
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, 1260);
    }
    auto mark = [&](const qx3_club* club) {
        if (club && club >= d.clubs && club < d.clubs + n) needed[club - d.clubs] = 1;
    };
    for (int32_t i = 0; i < d.staff_count; ++i) {
        mark(d.staff[i].club_contracted);
        mark(d.staff[i].nation_contracted);
    }
    for (int32_t i = 0; i < d.comp_history_count; ++i) {
        mark(d.comp_histories[i].winners);
        mark(d.comp_histories[i].runners_up);
        mark(d.comp_histories[i].third_place);
    }
    if (!keep_15) {
        for (int32_t i = 0; i < d.staff_history_count; ++i) {
            const qx3_staff* s = d.staff_histories[i].staff;
            if (s && (takes_part(s->nation) || (s->club_contracted && takes_part(s->club_contracted->nation))))
                mark(d.staff_histories[i].club);
        }
    }

    std::vector<int32_t> position;
    try {
        position.assign(static_cast<size_t>(n), -1);
    } catch (const std::bad_alloc&) {
        return;
    }
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (remap_well_known_club(i, kept)) {
            position[i] = kept++;
            continue;
        }
        if (i < sides && !needed[i] && !takes_part(d.clubs[i].nation)) continue;
        position[i] = kept++;
    }

    auto relink = [&](qx3_club*& link) {
        if (!link) return;
        ptrdiff_t at = link - d.clubs;
        link = at >= 0 && at < n && position[at] >= 0 ? d.clubs + position[at] : nullptr;
    };
    for (int32_t i = 0; i < n; ++i)
        for (auto& p : d.clubs[i].rival_club) relink(p);
    for (int32_t i = 0; i < d.staff_store.capacity; ++i) {
        relink(d.staff[i].club_contracted);
        relink(d.staff[i].nation_contracted);
    }
    for (int32_t i = 0; i < d.preference_count; ++i) {
        for (auto& p : d.preferences[i].favourite_club) relink(p);
        for (auto& p : d.preferences[i].disliked_club) relink(p);
    }
    for (int32_t i = 0; i < d.staff_history_count; ++i) relink(d.staff_histories[i].club);
    for (int32_t i = 0; i < d.comp_history_count; ++i) {
        qx3_club_comp_history& h = d.comp_histories[i];
        relink(h.winners);
        relink(h.runners_up);
        relink(h.third_place);
        relink(h.hosts);
    }

    // Where each kept club came from in the data folder's table: every link
    // is renumbered already, so the map must be made or the game stops.
    std::vector<int32_t> map;
    try {
        map.resize(static_cast<size_t>(kept));
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, 1268);
    }
    const bool composed = static_cast<int32_t>(d.club_index_map.size()) == n;
    for (int32_t i = 0; i < n; ++i) {
        int32_t to = position[i];
        if (to < 0) continue;
        map[to] = composed ? d.club_index_map[i] : i;
        if (to != i) d.clubs[to] = d.clubs[i];
        d.clubs[to].id = to;
    }
    d.club_index_map = std::move(map);
    d.club_count = kept;
    d.club_store.capacity = kept;
    d.national_sides = d.clubs + (d.club_count - d.national_side_count);
}
