#include "mini_comps.h"

MINI_CUP::MINI_CUP(qx3_club* const clubs[4], qx3_club_comp* r, const DATE& start, int year, uint8_t scope,
                   int32_t rules)
    : start_date(start) {
    record = r;
    season_year = static_cast<int16_t>(year);
    team_kind = scope;
    class_value = rules;
    for (int i = 0; i < 4; ++i)
        if (clubs[i]) entries.push_back(CUP_TEAM_ENTRY{clubs[i]});
    team_count = static_cast<int16_t>(entries.size());
}

MINI_CUP::MINI_CUP(qx3_club_comp* r) { record = r; }

MINI_LEAGUE::MINI_LEAGUE(int teams, qx3_club* const clubs[4], qx3_club_comp* r, const DATE& start, uint8_t,
                         uint8_t, const uint8_t[4], const uint8_t[4], int year, uint8_t scope, int32_t rules)
    : start_date(start) {
    record = r;
    season_year = static_cast<int16_t>(year);
    team_kind = scope;
    league_flags = rules;
    team_count = static_cast<int16_t>(teams);
    for (int i = 0; i < teams && i < 4; ++i) rows.push_back(LEAGUE_ROW(clubs[i], FATE_NONE, 1, static_cast<uint8_t>(teams)));
}

MINI_LEAGUE::MINI_LEAGUE(qx3_club_comp* r) { record = r; }
