// The league schedule: match days, moved-match items, fixed fixture lists,
// the generated round robins and the television moves.
#include "league.h"

#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "fix_man.h"
#include "game_state.h"
#include "news.h"
#include "stadium.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstring>

namespace {
uint32_t crt_state = 1;
}

void league_srand(uint32_t seed) { crt_state = seed; }

int league_rand() {
    crt_state = crt_state * 214013u + 2531011u;
    return static_cast<int>((crt_state >> 16) & 0x7FFF);
}

void set_league_round_date(std::vector<LEAGUE_SCHEDULE_ENTRY>& schedule, int16_t index, int16_t day, int8_t month,
                           uint16_t year_offset, int16_t weekday, uint8_t time_slot, int16_t season_year,
                           int32_t venue_flags) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= schedule.size()) schedule.resize(static_cast<size_t>(index) + 1);
    DATE d = DATE::from_day_month_year(day, month, season_year + year_offset, weekday);
    LEAGUE_SCHEDULE_ENTRY& e = schedule[static_cast<size_t>(index)];
    e.day_of_year = static_cast<uint16_t>(d.day);
    e.year_offset = static_cast<uint16_t>(d.year - season_year);
    e.time_slot = time_slot;
    e.venue_flags = venue_flags;
}

void set_league_round_item(std::vector<LEAGUE_SCHEDULE_ENTRY>& schedule, int16_t index, int16_t item,
                           int16_t weekday, int8_t time_slot, int8_t notice, int32_t venue_flags) {
    bool bad_item = item < 0 || item > 7;
    if (bad_item) report_failure(__FILE__, __LINE__);
    if (weekday < -1 || weekday > 6) report_failure(__FILE__, __LINE__);
    if (time_slot < -1 || time_slot > 2) report_failure(__FILE__, __LINE__);
    if (notice < -1 || notice > 4) report_failure(__FILE__, __LINE__);
    if (bad_item || index < 0) return;
    if (static_cast<size_t>(index) >= schedule.size()) schedule.resize(static_cast<size_t>(index) + 1);
    MOVED_MATCH& m = schedule[static_cast<size_t>(index)].moved_matches[item];
    m.venue_flags = venue_flags;
    m.weekday = static_cast<int8_t>(weekday);
    m.time_slot = time_slot;
    m.notice = notice;
}

int16_t next_round_slot(int16_t previous, int& state, int32_t comp_id, int16_t teams, int16_t rounds, int16_t count,
                        uint16_t flags) {
    auto wrap = [count](int v) { return static_cast<int16_t>(count > 0 && v >= count ? v - count : v); };
    if (comp_id >= 0 && comp_id == well_known::EUROPEAN_CHAMPIONS_CUP) {
        if (previous == 2) return 4;
        if (previous == 5) return 3;
        return static_cast<int16_t>(previous + 1);
    }
    if (rounds < 2 || teams < 8 || (flags & 0x40)) return static_cast<int16_t>(previous + 1);
    if (flags & 0x80) {
        int p = previous + 1;
        if (p == count / 2) return static_cast<int16_t>(count - 1);
        if (p == count) return static_cast<int16_t>(count / 2);
        return static_cast<int16_t>(p);
    }
    switch (state) {
    case 1:
    case 2: {
        state = state + 1;
        int p = previous - 1;
        return static_cast<int16_t>(p < 0 ? count - 1 : p);
    }
    case 3:
        state = 0;
        return wrap(previous + 3);
    default:
        if (previous >= count - 5) return wrap(previous + 1);
        if (get_random(4) < 2) return wrap(previous + 1);
        state = 1;
        return wrap(previous + 3);
    }
}

DATE LEAGUE::schedule_date(size_t entry) const {
    const LEAGUE_SCHEDULE_ENTRY& e = schedule[entry];
    return DATE::from_day_of_year(static_cast<int16_t>(e.day_of_year),
                                  static_cast<uint16_t>(season_year + e.year_offset));
}

void LEAGUE::set_fixed_fixture(FIXED_FIXTURE& entry, int day, int month, int year, const char* home_name,
                               const char* away_name) {
    entry.date = DATE::from_day_month_year(day, month, year);
    entry.home_id = -1;
    entry.away_id = -1;
    for (const LEAGUE_ROW& r : rows) {
        if (!r.club) continue;
        if (entry.home_id == -1 && home_name && std::strcmp(r.club->short_name, home_name) == 0)
            entry.home_id = r.club->id;
        if (entry.away_id == -1 && away_name && std::strcmp(r.club->short_name, away_name) == 0)
            entry.away_id = r.club->id;
        if (entry.home_id != -1 && entry.away_id != -1) break;
    }
    // A name that matches no club of the table leaves that fixture out of
    // the season (create_round_robin skips it).
    if (entry.home_id == -1 || entry.away_id == -1) report_failure(__FILE__, __LINE__);
}

void LEAGUE::build_pairing_table(std::vector<std::vector<int>>& P, int n) {
    P.assign(static_cast<size_t>(n + 1), std::vector<int>(static_cast<size_t>(std::max(n, 1)), 0));
    if (n < 2) return;
    int r = n - 1;
    for (int i = 1; i <= n - 1; ++i) {
        if (i <= n / 2) {
            P[i][r] = n;
            P[n][r] = -i;
        } else {
            P[i][r] = -n;
            P[n][r] = i;
        }
        if (r == n - 2)
            r = 1;
        else if (r == n - 1)
            r = 2;
        else
            r = r + 2;
    }
    for (int k = n - 1; k >= 2; --k) {
        r = k - 1;
        int d = (n - 1 - k) % 2;
        for (int i = 1; i <= n; ++i) {
            if (P[i][r] == 0 && i != k) {
                if (d == 1) {
                    P[i][r] = k;
                    P[k][r] = -i;
                } else {
                    P[i][r] = -k;
                    P[k][r] = i;
                }
                d = 1 - d;
            }
            r = r == n - 1 ? 1 : r + 1;
        }
    }
}

void LEAGUE::shuffle_table(int n) {
    int32_t s = get_random(30000) + 1;
    league_srand(static_cast<uint32_t>(season_year + unique_game_id));
    int teams = team_count;
    for (int i = 0; i < teams; ++i) {
        int j = league_rand() * teams / 32768;
        int k = league_rand() * teams / 32768;
        std::swap(rows[static_cast<size_t>(j)], rows[static_cast<size_t>(k)]);
    }
    league_srand(static_cast<uint32_t>(s));
    std::vector<LEAGUE_ROW> placed(static_cast<size_t>(std::max(n, teams)));
    std::vector<bool> used(placed.size(), false), taken(rows.size(), false);
    auto put = [&](size_t row, size_t at) {
        placed[at] = std::move(rows[row]);
        used[at] = true;
        taken[row] = true;
    };
    auto finish = [&]() {
        size_t at = 0;
        for (size_t row = 0; row < rows.size(); ++row) {
            if (taken[row]) continue;
            while (at < static_cast<size_t>(teams) && used[at]) ++at;
            if (at >= static_cast<size_t>(teams)) break;
            put(row, at);
        }
        placed.resize(static_cast<size_t>(teams));
        rows = std::move(placed);
    };
    if (league_flags & 0x100) {
        for (size_t row = 0; row < rows.size(); ++row) {
            uint8_t m = get_club_marker(rows[row].club);
            if (m < teams && !used[m]) put(row, m);
        }
        finish();
        for (size_t i = 0; i < rows.size(); ++i) set_club_marker(rows[i].club, static_cast<uint8_t>(i));
        return;
    }
    int half = n / 2;
    int i = 0;
    auto place_pair = [&](size_t a, size_t b) {
        if (i >= teams / 2) {
            report_failure(__FILE__, __LINE__);
            return false;
        }
        put(a, static_cast<size_t>(i));
        put(b, static_cast<size_t>(i + half));
        ++i;
        return true;
    };
    if (comp_records::comp_is(record, well_known::SCOTTISH_PREMIER_DIVISION)) {
        int celtic = -1, rangers = -1;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (comp_records::club_is(rows[r].club, well_known::GLASGOW_CELTIC)) celtic = static_cast<int>(r);
            if (comp_records::club_is(rows[r].club, well_known::GLASGOW_RANGERS)) rangers = static_cast<int>(r);
        }
        if (celtic >= 0 && rangers >= 0) {
            if (get_random(2))
                place_pair(static_cast<size_t>(celtic), static_cast<size_t>(rangers));
            else
                place_pair(static_cast<size_t>(rangers), static_cast<size_t>(celtic));
        }
    }
    auto pair_by = [&](auto match) {
        for (size_t a = 0; a < rows.size(); ++a) {
            if (taken[a] || !rows[a].club) continue;
            for (size_t b = a + 1; b < rows.size(); ++b) {
                if (taken[b] || !rows[b].club) continue;
                if (!match(rows[a].club, rows[b].club)) continue;
                place_pair(a, b);
                break;
            }
        }
    };
    pair_by([](const qx3_club* x, const qx3_club* y) { return x->stadium && x->stadium == y->stadium; });
    pair_by([](const qx3_club* x, const qx3_club* y) {
        return x->stadium && y->stadium &&
               (x->stadium->nearby_stadium == y->stadium || y->stadium->nearby_stadium == x->stadium);
    });
    finish();
}

int32_t LEAGUE::create_round_robin() {
    season_complete = 0;
    int teams = team_count;
    int n = teams + (teams % 2);
    if (n < 2 || schedule.empty()) return 1;
    std::vector<std::vector<int>> P;
    build_pairing_table(P, n);
    shuffle_table(n);

    FIXTURE tpl;
    tpl.comp_id = record ? record->id : -1;
    tpl.comp = record;
    tpl.season_year = season_year;
    tpl.round_code = 0;
    tpl.stage_code = stage_code;
    tpl.comp_value_1 = fixture_value;
    tpl.comp_value_2 = static_cast<int16_t>(result_rules);
    tpl.type = static_cast<int8_t>(fixture_tag);
    tpl.stage_index = own_stage_index;
    tpl.home_outcome = tpl.away_outcome = 0;
    tpl.extra_marker = -1;
    tpl.aux_id = -1;
    tpl.bits = static_cast<uint16_t>(tpl.bits & ~0x400);
    set_fixture_substitutes(tpl);
    DATE last = schedule_date(schedule.size() - 1);
    tpl.deadline_year = last.year;
    tpl.deadline_day = static_cast<uint16_t>(last.day);

    auto schedule_one = [&](FIXTURE f, size_t entry) {
        const LEAGUE_SCHEDULE_ENTRY& e = schedule[entry];
        f.year = static_cast<uint16_t>(season_year + e.year_offset);
        f.day = e.day_of_year;
        f.time_slot = e.time_slot;
        if (stadium_manager)
            stadium_manager->assign_fixture_venue(e.venue_flags, &f, fixed_venue);
        else {
            f.stadium = f.home ? f.home->stadium : nullptr;
            f.stadium_id = f.stadium ? f.stadium->id : -1;
        }
        if (fix_man) fix_man->schedule_fixture(f, 1);
    };
    auto set_clubs = [&](FIXTURE& f, const LEAGUE_ROW* h, const LEAGUE_ROW* a) {
        f.home = h ? h->club : nullptr;
        f.away = a ? a->club : nullptr;
        f.home_id = f.home ? f.home->id : -1;
        f.away_id = f.away ? f.away->id : -1;
        f.home_first_team = h && h->row_flag == 0 ? 1 : 0;
        f.away_first_team = a && a->row_flag == 0 ? 1 : 0;
    };

    if (!fixed_fixtures.empty() && fixed_fixtures[0].date.year == static_cast<uint16_t>(season_year)) {
        size_t per = static_cast<size_t>(teams / 2);
        for (size_t i = 0; i < schedule.size(); ++i)
            for (size_t j = 0; j < per; ++j) {
                size_t k = i * per + j;
                if (k >= fixed_fixtures.size()) break;
                const LEAGUE_ROW* h = find_club_row(comp_records::club_at(fixed_fixtures[k].home_id));
                const LEAGUE_ROW* a = find_club_row(comp_records::club_at(fixed_fixtures[k].away_id));
                // A fixed match that names no club of the table is left out.
                if (!h || !a || fixed_fixtures[k].home_id < 0 || fixed_fixtures[k].away_id < 0) continue;
                FIXTURE f = tpl;
                set_clubs(f, h, a);
                f.round_index = static_cast<int16_t>(i);
                bool fixed = i + 1 == schedule.size() || schedule[i].moved_matches[0].notice == 4;
                f.bits = static_cast<uint16_t>((f.bits & ~0x300 & ~FIXTURE_DATE_FIXED) | (fixed ? FIXTURE_DATE_FIXED : 0));
                schedule_one(f, i);
            }
        fixed_fixtures.clear();
    } else {
        int16_t slot = -1;
        int state = 0;
        int days = (n - 1) * round_count;
        for (int j = 1; j <= days; ++j) {
            slot = next_round_slot(slot, state, record ? record->id : -1, team_count, round_count, schedule_count,
                                   league_flags);
            int r = j % (n - 1);
            if (r == 0) r = n - 1;
            int cycle = (j - 1) / (n - 1);
            bool flip = (cycle % 2 == 0) == ((own_stage_index + season_year) % 2 == 0);
            std::vector<std::vector<int>> Q = P;  // pairs are used once per match day
            for (int i = 1; i <= teams; ++i) {
                int v = Q[i][r];
                if (v == 0) continue;
                int other = v < 0 ? -v : v;
                bool home = v > 0;
                if (flip) home = !home;
                Q[other][r] = 0;
                Q[i][r] = 0;
                if (other > teams) continue;  // the bye
                const LEAGUE_ROW* x = &rows[static_cast<size_t>(i - 1)];
                const LEAGUE_ROW* y = &rows[static_cast<size_t>(other - 1)];
                const LEAGUE_ROW* h = home ? x : y;
                const LEAGUE_ROW* a = home ? y : x;
                if (fixed_venue != -1 && a->club && a->club->stadium && a->club->stadium->id == fixed_venue)
                    std::swap(h, a);
                if (slot < 0 || slot >= static_cast<int16_t>(schedule.size())) continue;
                FIXTURE f = tpl;
                set_clubs(f, h, a);
                f.round_index = slot;
                bool fixed = slot + 1 == static_cast<int16_t>(schedule.size());
                f.bits = static_cast<uint16_t>((f.bits & ~0x300 & ~FIXTURE_DATE_FIXED) | (fixed ? FIXTURE_DATE_FIXED : 0));
                schedule_one(f, static_cast<size_t>(slot));
            }
        }
    }
    for (size_t i = 0; i < schedule.size(); ++i)
        if (schedule[i].moved_matches[0].notice == 3) reschedule_tv_fixtures(schedule_date(i));
    return 1;
}

void LEAGUE::reschedule_tv_fixtures(const DATE& date) {
    if (schedule.empty() || !fix_man) return;
    int offset = date.year - season_year;
    LEAGUE_SCHEDULE_ENTRY* entry = nullptr;
    for (LEAGUE_SCHEDULE_ENTRY& e : schedule)
        if (e.year_offset == offset && e.day_of_year == static_cast<uint16_t>(date.day)) entry = &e;
    if (!entry || entry->moved_matches[0].notice == -1) return;
    std::vector<FIXTURE> list;
    fix_man->collect_round_fixtures(date.year, date.day, entry->time_slot, record ? record->id : -1, -1,
                                    own_stage_index, &list);
    if (list.empty()) return;
    int count = 0;
    while (count < 8 && entry->moved_matches[count].notice != -1) ++count;
    bool pick_rules = false;
    for (int i = 0; i < count; ++i)
        if (entry->moved_matches[i].venue_flags & 0x7FC0) pick_rules = true;
    if (pick_rules)
        std::stable_sort(entry->moved_matches, entry->moved_matches + count,
                         [](const MOVED_MATCH& a, const MOVED_MATCH& b) { return a.venue_flags < b.venue_flags; });
    for (int i = 0; i < count && !list.empty(); ++i) {
        MOVED_MATCH& m = entry->moved_matches[i];
        if (m.time_slot < 0 || m.time_slot > 2) continue;
        DATE target = date;
        target.move_to_weekday(m.weekday);
        DATE from = target > date ? date.add_days(2) : date.subtract_days(5);
        DATE to = target > date ? date.add_days(5) : date.subtract_days(2);
        int best = -1;
        int32_t best_weight = -1;
        for (size_t k = 0; k < list.size(); ++k) {
            const FIXTURE& f = list[k];
            int32_t w;
            if (m.notice == 3) {
                const qx3_nation* venue = f.stadium ? comp_records::stadium_nation(f.stadium) : nullptr;
                bool national = comp_records::is_national_side(f.home);
                w = national && venue && ((f.home && venue == f.home->nation) || (f.away && venue == f.away->nation))
                        ? 100
                        : 50;
            } else {
                w = get_random(f.home ? f.home->reputation : 0) + get_random((f.away ? f.away->reputation : 0) + 1500);
                std::vector<FIXTURE> near;
                if (fix_man->get_fixtures(from.day, from.year, to.day, to.year, f.home_id, &near, -1, -2, -1) > 0 ||
                    fix_man->get_fixtures(from.day, from.year, to.day, to.year, f.away_id, &near, -1, -2, -1) > 0)
                    w = 0;
            }
            if (w > best_weight) {
                best_weight = w;
                best = static_cast<int>(k);
            }
        }
        if (best < 0) continue;
        FIXTURE f = list[static_cast<size_t>(best)];
        if (m.notice != 3) {
            NEWS_ITEM item(3, 0);
            int32_t args[] = {f.home_id, f.away_id, f.comp_id, f.stage_code, f.round_code, f.day, f.year,
                              f.time_slot, target.day, target.year, m.time_slot, m.notice};
            for (int a = 0; a < 12; ++a) item.set_argument(a, args[a]);
            NEWS::deliver_to_club_manager(item, f.home);
            NEWS::deliver_to_club_manager(item, f.away);
        }
        fix_man->remove_fixture(f);
        f.set_date(target);
        f.time_slot = static_cast<uint8_t>(m.time_slot);
        f.extra_marker = m.notice;
        if (stadium_manager) stadium_manager->assign_fixture_venue(m.venue_flags, &f, fixed_venue);
        fix_man->schedule_fixture(f, 1);
        m.notice = -1;
        list.erase(list.begin() + best);
    }
}

void LEAGUE::send_group_fixtures_news() {
    if (team_count >= 9 || schedule.empty()) return;
    DATE first = schedule_date(0);
    DATE earliest = first;
    for (const MOVED_MATCH& m : schedule[0].moved_matches) {
        if (m.notice == -1) break;
        DATE d = first;
        d.move_to_weekday(m.weekday);
        if (d < earliest) earliest = d;
    }
    for (const LEAGUE_ROW& r : rows) {
        if (!r.club || !NEWS::is_club_human_managed(r.club)) continue;
        NEWS_ITEM item(21, 0);
        item.set_argument(0, record ? record->id : -1);
        item.set_argument(1, stage_code);
        item.set_argument(3, earliest.day);
        item.set_argument(4, earliest.year);
        item.set_argument(5, team_count - 1);
        item.set_argument(2, r.club->id);
        int a = 6;
        for (const LEAGUE_ROW& o : rows)
            if (o.club != r.club) item.set_argument(a++, o.club ? o.club->id : -1);
        NEWS::deliver_to_club_manager(item, r.club);
    }
}

void LEAGUE::send_opening_fixtures_news(std::vector<const qx3_club*>* informed) {
    if (!record || !is_domestic_league(record->id) || own_stage_index != -1 || schedule.empty() || !fix_man) return;
    std::vector<const qx3_club*> own;
    std::vector<const qx3_club*>& list = informed ? *informed : own;
    DATE start = schedule_date(0).subtract_days(5);
    for (const LEAGUE_ROW& r : rows) {
        if (!r.club || !NEWS::is_club_human_managed(r.club)) continue;
        if (std::find(list.begin(), list.end(), r.club) != list.end()) continue;
        int32_t y = start.year, d = start.day, s = 0;
        std::vector<FIXTURE> next;
        int16_t got = fix_man->find_next_fixtures(y, d, s, 1, record->id, -1, -1, r.club->id, -1, 3, &next, 0, -2,
                                                  -1, 0);
        if (got != 3 || next.size() != 3) continue;
        NEWS_ITEM item(13, 0);
        item.set_argument(0, record->id);
        item.set_argument(1, r.club->id);
        item.set_argument(2, season_year);
        for (int k = 0; k < 3; ++k) {
            const FIXTURE& f = next[static_cast<size_t>(k)];
            bool home = f.home == r.club;
            item.set_argument(3 + 4 * k, f.day);
            item.set_argument(4 + 4 * k, f.year);
            item.set_argument(5 + 4 * k, home ? f.away_id : f.home_id);
            item.set_argument(6 + 4 * k, home ? 1 : 0);
        }
        NEWS::deliver_to_club_manager(item, r.club);
        list.push_back(r.club);
    }
}
