#pragma once
// A generated league season for the fixture manager's tests and benchmark:
// every division of the chosen nations plays a double round robin (the
// circle method), one round a week from the season's first Saturday, each
// fixture handed to FIX_MAN::schedule_fixture as the league code will.
#include "Database.h"
#include "fix_man.h"

#include <cstdint>
#include <vector>

namespace league_season {

// The divisions of a nation that have clubs.
inline std::vector<qx3_club_comp*> divisions_of(const qx3_nation* nation) {
    std::vector<qx3_club_comp*> out;
    for (int32_t i = 0; i < database.club_comp_count; ++i) {
        qx3_club_comp* c = &database.club_comps[i];
        if (c->nation != nation) continue;
        for (int32_t k = 0; k < database.club_count; ++k)
            if (database.clubs[k].division == c) {
                out.push_back(c);
                break;
            }
    }
    return out;
}

// The fixtures of one division's season, dated from the first round on.
inline std::vector<FIXTURE> plan_division(qx3_club_comp* division, const DATE& first_round) {
    std::vector<qx3_club*> clubs;
    for (int32_t k = 0; k < database.club_count; ++k)
        if (database.clubs[k].division == division) clubs.push_back(&database.clubs[k]);
    if (clubs.size() % 2) clubs.push_back(nullptr);  // a bye
    size_t n = clubs.size();
    std::vector<FIXTURE> out;
    if (n < 2) return out;
    size_t rounds = 2 * (n - 1);
    DATE last = first_round.add_days(static_cast<int16_t>(7 * (rounds - 1)));
    for (size_t r = 0; r < rounds; ++r) {
        DATE date = first_round.add_days(static_cast<int16_t>(7 * r));
        for (size_t i = 0; i < n / 2; ++i) {
            // Circle method: club 0 stays, the others turn.
            auto at = [&](size_t k) { return k == 0 ? clubs[0] : clubs[1 + (k - 1 + r) % (n - 1)]; };
            qx3_club* a = at(i);
            qx3_club* b = at(n - 1 - i);
            if (!a || !b) continue;
            bool swap = (r >= n - 1) != (i == 0 && r % 2 == 1);
            FIXTURE f;
            f.comp = division;
            f.comp_id = division->id;
            f.home = swap ? b : a;
            f.away = swap ? a : b;
            f.home_id = f.home->id;
            f.away_id = f.away->id;
            f.stadium = f.home->stadium;
            f.stadium_id = f.stadium ? f.stadium->id : -1;
            f.set_date(date);
            f.time_slot = 1;
            f.season_year = static_cast<int16_t>(first_round.year);
            f.type = FIXTURE_LEAGUE;
            f.round_index = static_cast<int16_t>(r);
            f.deadline_year = last.year;
            f.deadline_day = static_cast<uint16_t>(last.day);
            out.push_back(f);
        }
    }
    return out;
}

// Schedules every fixture of the divisions; the number placed.
inline int schedule_season(FIX_MAN& manager, const std::vector<qx3_club_comp*>& divisions, const DATE& first_round,
                           int* planned = nullptr) {
    int placed = 0, total = 0;
    for (qx3_club_comp* d : divisions)
        for (FIXTURE& f : plan_division(d, first_round)) {
            ++total;
            if (manager.schedule_fixture(f, 1)) ++placed;
        }
    if (planned) *planned = total;
    return placed;
}

}  // namespace league_season
