// The English Charity Shield.
#include "eng_charity.h"

#include "comp_records.h"
#include "comp_util.h"
#include "eng_common.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "eng_charity.cpp";

using namespace nation_frame::calendar_names;
}  // namespace

ENG_CHARITY::ENG_CHARITY(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 7;
    substitutes_used = 5;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 9)) return;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

ENG_CHARITY::~ENG_CHARITY() = default;

int32_t ENG_CHARITY::setup_season() { return england::set_up_small_cup_season(*this, 300000, kSource); }

bool ENG_CHARITY::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    // A draw after ninety minutes goes straight to penalties.
    const nation_frame::CUP_ROUND_ROW row = {5, JUL, 0, SAT, 13, AUG, 0, SUN, 1, 4, 0, 0, {1, 0, 0}, 6, 2, 1, 2, 0,
                                             0, 1, 0, 0, 0, 0};
    cup_rounds_to_schedule(nation_frame::cup_rounds(&row, 1, season_year), 0, out);
    return true;
}

int32_t ENG_CHARITY::select_clubs() {
    team_count = 2;
    entries.clear();
    const qx3_club_comp* premier = comp_records::comp_at(well_known::ENGLISH_PREMIER_DIVISION);
    qx3_club* champion = find_comp_history_team(premier, 0);
    qx3_club* cup_winner = find_comp_history_team(comp_records::comp_at(well_known::ENGLISH_FA_CUP), 0);
    // The double: the league's runners-up take the cup winners' place.
    if (cup_winner && cup_winner == champion) cup_winner = find_comp_history_team(premier, 1);
    if (!champion || !cup_winner) {
        // No season of the two on record: the shield is not played this
        // season, and the report says so.
        show_message_box("Error", "The English Charity Shield is not played this season: the Premier Division "
                                  "champions or the FA Cup winners are not on record.");
        return 0;
    }
    entries.push_back(CUP_TEAM_ENTRY{champion, 0, CUP_FATE_IN});
    entries.push_back(CUP_TEAM_ENTRY{cup_winner, 0, CUP_FATE_IN});
    return 1;
}

void ENG_CHARITY::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
