#pragma once
// Test leagues and a scripted match day. Matches are not played here: the
// results come from a seeded script standing in for the match day, which
// gives every fixture its score and hands it, with a match detail record,
// to its competition's process_fixture. The leagues are concrete divisions
// of the mini world with their own weekly schedule.
#include "comp_stats.h"
#include "comp_world.h"
#include "league.h"

#include <cstring>
#include <map>
#include <vector>

namespace league_play {

// A division of the given clubs: double round robin, match days `gap` days
// apart from `first`, 3 points a win, goal difference then goals.
class TEST_DIVISION : public LEAGUE {
public:
    TEST_DIVISION(qx3_club_comp* division, const std::vector<qx3_club*>& clubs, const DATE& first, int gap,
                  bool with_stats = true) {
        record = division;
        season_year = static_cast<int16_t>(first.year);
        round_count = 2;
        team_count = static_cast<int16_t>(clubs.size());
        tie_break_rules[0] = 1;
        tie_break_rules[1] = 2;
        league_flags = 3 | 0x40;  // champions, promotion, match days in order
        rows.assign(clubs.size(), {});
        for (size_t i = 0; i < clubs.size(); ++i) init_table_row(static_cast<int32_t>(i), clubs[i], 0);
        int days = (team_count + team_count % 2 - 1) * round_count;
        for (int d = 0; d < days; ++d) {
            DATE date = first.add_days(static_cast<int16_t>(gap * d));
            LEAGUE_SCHEDULE_ENTRY e;
            e.day_of_year = static_cast<uint16_t>(date.day);
            e.year_offset = static_cast<uint16_t>(date.year - season_year);
            e.time_slot = 1;
            schedule.push_back(e);
        }
        schedule_count = static_cast<int16_t>(schedule.size());
        if (with_stats) stats = new COMP_STATS(this);
    }
    ~TEST_DIVISION() override { delete stats; stats = nullptr; }
};

// A match detail record with no player entries and the given attendance.
inline std::vector<uint8_t> empty_detail(int32_t attendance) {
    std::vector<uint8_t> d(MATCH_DETAIL_BYTES, 0);
    le::put_i32(d.data() + 52, attendance);
    le::put_i32(d.data() + 60, -1);
    d[76] = 1;  // no detailed figures
    for (int s = 0; s < 2; ++s)
        for (int j = 0; j < 20; ++j) std::memset(d.data() + 1553 * s + 400 + 72 * j, 0xFF, 8);
    return d;
}

// The script: goals from a small generator seeded by the fixture.
inline void script_result(FIXTURE& f, uint32_t seed) {
    uint32_t x = seed * 2654435761u ^ static_cast<uint32_t>(f.home_id * 7919 + f.away_id * 104729 + f.round_index);
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    f.home_goals = static_cast<uint8_t>(x % 4);
    f.away_goals = static_cast<uint8_t>((x >> 8) % 3);
}

struct PLAYED {
    int32_t home, away;
    int hg, ag;
};

// Plays every fixture of the leagues from `from` to `to`, day by day: each
// slot's fixtures get their scripted score, are stored played and go to
// their league; at the end of each day every league's process_day runs.
inline std::vector<PLAYED> play_days(const std::vector<LEAGUE*>& leagues, const DATE& from, const DATE& to,
                                     uint32_t seed) {
    std::vector<PLAYED> played;
    std::vector<uint8_t> detail = empty_detail(12000);
    for (DATE d = from; !(d > to); d = d.add_days(1)) {
        current_date = d;
        for (int slot = 0; slot < 3; ++slot) {
            for (LEAGUE* l : leagues) {
                std::vector<FIXTURE> list;
                fix_man->get_fixtures(d.day, d.year, d.day, d.year, -1, &list, l->record->id, -2, -1);
                for (FIXTURE& f : list) {
                    if (f.time_slot != slot || f.is_played()) continue;
                    FIXTURE* stored = fix_man->find_stored_fixture(f);
                    if (!stored) continue;
                    script_result(*stored, seed);
                    played.push_back({stored->home_id, stored->away_id, stored->home_goals, stored->away_goals});
                    l->process_fixture(*stored, detail.data());
                }
            }
            for (LEAGUE* l : leagues) l->process_day(&d, 0);
        }
        for (LEAGUE* l : leagues) l->process_day(&d, 1);
    }
    return played;
}

// A table worked out from the results alone: points, then goal difference,
// then goals, then the higher stadium id, then the lower club id.
struct OWN_ROW {
    int32_t club = -1;
    int played = 0, won = 0, drawn = 0, lost = 0, gf = 0, ga = 0, points = 0;
};
inline std::vector<OWN_ROW> own_table(const std::vector<qx3_club*>& clubs, const std::vector<PLAYED>& results) {
    std::map<int32_t, OWN_ROW> t;
    for (const qx3_club* c : clubs) t[c->id].club = c->id;
    for (const PLAYED& p : results) {
        if (!t.count(p.home) || !t.count(p.away)) continue;
        OWN_ROW& h = t[p.home];
        OWN_ROW& a = t[p.away];
        h.played++;
        a.played++;
        h.gf += p.hg;
        h.ga += p.ag;
        a.gf += p.ag;
        a.ga += p.hg;
        if (p.hg > p.ag) {
            h.won++, a.lost++, h.points += 3;
        } else if (p.hg < p.ag) {
            a.won++, h.lost++, a.points += 3;
        } else {
            h.drawn++, a.drawn++, h.points++, a.points++;
        }
    }
    std::vector<OWN_ROW> out;
    for (auto& [id, r] : t) out.push_back(r);
    auto stadium = [](int32_t id) {
        const qx3_club& c = database.clubs[id];
        return c.stadium ? c.stadium->id : -1;
    };
    std::sort(out.begin(), out.end(), [&](const OWN_ROW& a, const OWN_ROW& b) {
        if (a.points != b.points) return a.points > b.points;
        if (a.gf - a.ga != b.gf - b.ga) return a.gf - a.ga > b.gf - b.ga;
        if (a.gf != b.gf) return a.gf > b.gf;
        if (stadium(a.club) != stadium(b.club)) return stadium(a.club) > stadium(b.club);
        return a.club < b.club;
    });
    return out;
}

}  // namespace league_play
