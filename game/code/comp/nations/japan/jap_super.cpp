// The Japanese super cup: the two holders and their match.
#include "jap_super.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "jap_super.cpp";

using namespace nation_frame::calendar_names;

// At the national stadium; a shoot-out straight after ninety minutes.
const nation_frame::CUP_ROUND_ROW kRound = {1, FEB, 0, SAT, 4, MAR, 0, SAT, 1, 4, 0, 0, {0x1, 0, 0},
                                            6, 2,   1, 2, 0,   0, 1,   0, 0, 150000, 0};
}  // namespace

JAP_SUPER::JAP_SUPER(int16_t season_year, qx3_club_comp* comp_record) {
    if (nation_frame::construct_cup(*this, season_year, comp_record, 20)) return;
    set_up_season(1);
}

JAP_SUPER::~JAP_SUPER() = default;

// No prize fund: only the round.
int32_t JAP_SUPER::setup_season() {
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool JAP_SUPER::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(&kRound, 1, season_year), 0, out);
    return true;
}

int32_t JAP_SUPER::select_clubs() {
    team_count = 2;
    entries.clear();
    const qx3_club_comp* j1 = comp_records::comp_at(well_known::JAPANESE_J_LEAGUE_1);
    const qx3_club_comp* cup = comp_records::comp_at(well_known::JAPANESE_EMPEROR_S_CUP);
    // The holder, or the runner-up when the holder has no nation.
    auto holder = [](const qx3_club_comp* comp) {
        qx3_club* c = find_comp_history_team(comp, 0);
        if (c && !c->nation) c = find_comp_history_team(comp, 1);
        return c;
    };
    qx3_club* champion = holder(j1);
    if (!champion) {
        report_failure(kSource, 60);
        return 0;
    }
    qx3_club* cup_winner = holder(cup);
    if (!cup_winner) {
        report_failure(kSource, 61);
        return 0;
    }
    // The double: the cup's runner-up, and if that is the champion too, the
    // league's runner-up in the champion's place.
    if (champion == cup_winner) {
        cup_winner = find_comp_history_team(cup, 1);
        if (!cup_winner) {
            report_failure(kSource, 62);
            return 0;
        }
        if (champion == cup_winner) {
            champion = find_comp_history_team(j1, 1);
            if (!champion) {
                report_failure(kSource, 63);
                return 0;
            }
        }
    }
    entries.push_back(CUP_TEAM_ENTRY{champion, 0, CUP_FATE_IN});
    entries.push_back(CUP_TEAM_ENTRY{cup_winner, 0, CUP_FATE_IN});
    return 1;
}

bool JAP_SUPER::set_up_season(int line) {
    if (select_clubs() == 0) {
        // Without its two holders the cup is not played this season.
        setup_season();
        nation_frame::leave_cup_dormant(*this);
        return true;
    }
    setup_season();
    if (map_fixture_tree() < 0) {
        report_failure(kSource, line + 1);
        return false;
    }
    return nation_frame::make_cup_stats(*this, kSource, line + 2);
}

void JAP_SUPER::start_new_season() {
    season_end_done = 0;
    nation_frame::free_cup_season(*this);
    if (stats) stats->end_season(1);
    season_year = static_cast<int16_t>(season_year + 1);
    current_round = 0;
    draw_round = 0;
    finished = 0;
    // A season left unplayed does not hold the next back.
    active = 1;
    set_up_season(20);
}
