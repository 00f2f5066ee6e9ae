// The English Conference Cup.
#include "eng_conf_cup.h"

#include "comp_records.h"
#include "eng_common.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "eng_conf_cup.cpp";
constexpr size_t CONFERENCE_CLUBS = 22;

using namespace nation_frame::calendar_names;

bool relegated_into_conference(const qx3_club* c) {
    return c->last_division && c->last_division == comp_records::comp_at(well_known::ENGLISH_THIRD_DIVISION);
}
bool promoted_into_conference(const qx3_club* c) {
    return !c->last_division || c->last_division == comp_records::comp_at(well_known::A_LOWER_DIVISION);
}
}  // namespace

ENG_CONF_CUP::ENG_CONF_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 3;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 9)) return;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

ENG_CONF_CUP::~ENG_CONF_CUP() = default;

int32_t ENG_CONF_CUP::setup_season() { return england::set_up_small_cup_season(*this, 300000, kSource); }

bool ENG_CONF_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    const nation_frame::CUP_ROUND_ROW rows[5] = {
        {22, SEP, 0, TUE, 6, OCT, 0, TUE, 2, 0, 10, 0, {3, 0, 0}, 4, 12, 6, 12, 0, 0, 1, 0, 0, 0, 0},
        {30, OCT, 0, FRI, 2, DEC, 0, TUE, 2, 0, 20, 0, {3, 0, 0}, 4, 16, 8, 10, 12, 0, 0, 0, 0, -1, 0},
        {4, DEC, 0, WED, 16, DEC, 0, WED, 2, 0, 30, 0, {3, 0, 0}, 4, 8, 4, 0, 0, 0, 0, 0, 0, -1, 0},
        {17, DEC, 0, THU, 2, FEB, 1, TUE, 2, 0, 130, 0, {0, 3, 0}, 6, 4, 2, 0, 0, 0, 2, 49, 0, -1, 0},
        {24, MAR, 1, WED, 12, APR, 1, SAT, 1, 0, 150, 0, {0, 3, 0}, 6, 2, 1, 0, 0, 0, 2, 14, 0, -1, 0},
    };
    cup_rounds_to_schedule(nation_frame::cup_rounds(rows, 5, season_year), 0, out);
    return true;
}

void ENG_CONF_CUP::arrange_clubs(std::vector<qx3_club*>& clubs) {
    // One pass: a relegated club changes places with the last club not yet
    // sent to the end, and the club coming into its place is not looked at
    // again; a promoted club changes places with the first not yet brought
    // to the front.
    size_t front = 0, back = clubs.size();
    for (size_t i = 0; i < back; ++i) {
        if (relegated_into_conference(clubs[i])) {
            std::swap(clubs[i], clubs[--back]);
        } else if (promoted_into_conference(clubs[i])) {
            std::swap(clubs[i], clubs[front++]);
        }
    }
    std::stable_sort(clubs.begin() + static_cast<std::ptrdiff_t>(front),
                     clubs.begin() + static_cast<std::ptrdiff_t>(back),
                     [](const qx3_club* a, const qx3_club* b) { return a->last_position > b->last_position; });
}

int32_t ENG_CONF_CUP::select_clubs() {
    team_count = static_cast<int16_t>(CONFERENCE_CLUBS);
    entries.clear();
    std::vector<qx3_club*> clubs =
        nation_frame::division_clubs(comp_records::comp_at(well_known::ENGLISH_CONFERENCE));
    if (clubs.size() > CONFERENCE_CLUBS) clubs.resize(CONFERENCE_CLUBS);
    if (clubs.size() < CONFERENCE_CLUBS) {
        report_failure(kSource, 70);
        return 0;
    }
    arrange_clubs(clubs);
    for (qx3_club* c : clubs) entries.push_back(CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN});
    return 1;
}

void ENG_CONF_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
