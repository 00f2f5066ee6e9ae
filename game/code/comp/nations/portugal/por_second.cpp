// The Portuguese Second Division: its calendar and its clubs.
#include "por_second.h"

#include "Database.h"
#include "comp_records.h"
#include "nation_frame.h"
#include "por_prm.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "por_second.cpp";
constexpr int16_t kSaturdayRound = 5;
constexpr int16_t kSaturdayRound2 = 23;
constexpr int16_t kSaturdayRound3 = 30;

using namespace nation_frame::calendar_names;
}  // namespace

POR_SECOND::POR_SECOND(int16_t season_year, qx3_club_comp* comp_record) {
    importance = 20;
    nation_frame::construct_league(*this, season_year, comp_record, 23, 0, [this] { return select_clubs(); },
                                   kSource);
}

POR_SECOND::~POR_SECOND() = default;

std::vector<LEAGUE_SCHEDULE_ENTRY> POR_SECOND::calendar(int16_t season_year) {
    // The Premier Division's dates but a Saturday on 2 October; one Sunday
    // evening match on television but for the Saturday rounds and the last
    // four.
    std::vector<LEAGUE_SCHEDULE_ENTRY> s = POR_PRM::calendar(season_year);
    for (int16_t i = 0; i < static_cast<int16_t>(s.size()); ++i) {
        for (int16_t k = 0; k < 8; ++k) s[static_cast<size_t>(i)].moved_matches[k] = MOVED_MATCH{};
        if (i != kSaturdayRound && i != kSaturdayRound2 && i < kSaturdayRound3)
            set_league_round_item(s, i, 0, SUN, 2, 1, 0);
        set_league_round_item(s, i, i != kSaturdayRound && i != kSaturdayRound2 && i < kSaturdayRound3 ? 1 : 0, -1,
                              -1, -1, 0);
    }
    set_league_round_date(s, kSaturdayRound, 2, OCT, 0, SAT, 1, season_year, 0);
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

int32_t POR_SECOND::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[0] = 4;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 2;
    rules.places[0] = 3;
    rules.places[3] = 3;
    rules.upper = well_known::PORTUGUESE_PREMIER_DIVISION;
    const qx3_nation* n = comp_records::nation_at(well_known::PORTUGAL);
    if (n && (n->league_selection & 4)) rules.lower = well_known::PORTUGUESE_SECOND_DIVISION_B;
    rules.substitutes_named = 7;
    nation_frame::apply_league_rules(*this, rules);
    tie_break_rules[3] = 3;
    league_flags = 3;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t POR_SECOND::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, CLUBS, 50000)) return 0;
    // A B team below its senior club in the Premier Division stays below.
    for (LEAGUE_ROW& r : rows) {
        const qx3_club* senior = portugal::senior_club_of(r.club);
        if (senior && nation_frame::in_division(senior, well_known::PORTUGUESE_PREMIER_DIVISION))
            r.fate = FATE_BARRED_FROM_PROMOTION;
    }
    return 1;
}

bool POR_SECOND::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(calendar(season_year), 0, out);
    return true;
}

void POR_SECOND::start_new_season() {
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
