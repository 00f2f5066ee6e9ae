// The Brazilian Cup: its rounds, its entrant list and its entries.
#include "bra_cup.h"

#include "Database.h"
#include "bra_shared.h"
#include "byte_codec.h"
#include "comp_records.h"
#include "errors.h"
#include "nation_frame.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "bra_cup.cpp";
constexpr uint8_t kNationalRuling = 6;
constexpr size_t kEntryBytes = 6;
constexpr size_t kCandidateLimit = 200;
// The entrants of each state, in the order North, Northeast, Central,
// South, Sao Paulo, Rio.
constexpr int kQuota[brazil::STATES] = {3, 4, 3, 5, 5, 4};
}  // namespace

BRA_CUP::BRA_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 7;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, kNationalRuling)) return;
    select_clubs();
    nation_frame::set_up_cup_season(*this, [this] { return make_team_entries(); }, kSource, 1);
}

BRA_CUP::~BRA_CUP() = default;

int32_t BRA_CUP::setup_season() {
    substitutes_named = 7;
    substitutes_used = 3;
    prize_base = PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool BRA_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(brazil::cup_rounds(season_year), 0, out);
    return true;
}

std::vector<qx3_club*> BRA_CUP::entrants() const {
    std::vector<qx3_club*> out;
    const size_t n = std::min(owned_buffer_1.size() / kEntryBytes, static_cast<size_t>(std::max<int16_t>(count_b, 0)));
    for (size_t i = 0; i < n; ++i) out.push_back(comp_records::club_at(le::get_i32(owned_buffer_1.data() + i * kEntryBytes)));
    return out;
}

void BRA_CUP::set_entrants(const std::vector<qx3_club*>& clubs) {
    owned_buffer_1.assign(static_cast<size_t>(CLUBS) * kEntryBytes, 0);
    for (size_t i = 0; i < static_cast<size_t>(CLUBS); ++i)
        le::put_i32(owned_buffer_1.data() + i * kEntryBytes, i < clubs.size() && clubs[i] ? clubs[i]->id : -1);
    team_list_capacity = CLUBS;
    count_b = CLUBS;
    // The screens show the list neither as seedings nor as qualifiers.
    kept_byte = 255;
}

void BRA_CUP::select_clubs() {
    std::vector<qx3_club*> candidates;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && candidates.size() < kCandidateLimit; ++i) {
        qx3_club& c = database.clubs[i];
        if (brazil::state_of_league(c.reserve_division) >= 0) candidates.push_back(&c);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const qx3_club* a, const qx3_club* b) { return a->reputation > b->reputation; });
    int taken[brazil::STATES] = {};
    std::vector<qx3_club*> chosen;
    for (qx3_club* c : candidates) {
        if (chosen.size() >= static_cast<size_t>(CLUBS)) break;
        const int32_t s = brazil::state_of_league(c->reserve_division);
        if (taken[s] >= kQuota[s]) continue;
        ++taken[s];
        chosen.push_back(c);
    }
    set_entrants(chosen);
}

int32_t BRA_CUP::make_team_entries() {
    team_count = CLUBS;
    const std::vector<qx3_club*> list = entrants();
    entries.assign(static_cast<size_t>(CLUBS), CUP_TEAM_ENTRY{});
    bool whole = list.size() >= static_cast<size_t>(CLUBS);
    for (size_t i = 0; i < static_cast<size_t>(CLUBS) && i < list.size(); ++i) {
        entries[i] = CUP_TEAM_ENTRY{list[i], 0, CUP_FATE_OUT};
        if (!list[i]) whole = false;
    }
    if (!whole) {
        // A cup short of entrants is not played this season: no tie with an
        // empty place.
        report_failure(kSource, 200);
        entries.clear();
        return 0;
    }
    return 1;
}

void BRA_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return make_team_entries(); }, kSource);
}
