// The Turkish Cup: its clubs by last season's division and its rounds.
#include "tur_cup.h"

#include "Database.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "tur_second.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "tur_cup.cpp";
constexpr int8_t SEED_LOWER = 2;
constexpr int8_t SEED_LEAGUE = 1;
constexpr size_t kLowerCandidates = 30;
constexpr size_t kSecondCandidates = 50;
constexpr size_t kLowerEntrants = 16;
constexpr size_t kSecondEntrants = 30;
// Entries 0-15 the lower clubs, 16-45 the Second Division's, 46-63 the
// First Division's.
constexpr int32_t kFirstSecondEntry = 16;
constexpr int32_t kFirstTopEntry = 46;

using namespace nation_frame::calendar_names;

// Evenings; extra time and penalties; the final at the national stadium.
const nation_frame::CUP_ROUND_ROW kRounds[7] = {
    {17, OCT, 0, TUE, 25, OCT, 0, WED, 2, 0, 10, 0, {3, 0, 0}, 4, 36, 18, 36, 0, 0, 1, 4, 0, -1, 0},
    {31, OCT, 0, TUE, 8, NOV, 0, WED, 2, 0, 20, 0, {3, 0, 0}, 4, 28, 14, 10, 36, 0, 1, 0, 0, -1, 0},
    {5, DEC, 0, TUE, 13, DEC, 0, WED, 2, 0, 30, 0, {3, 0, 0}, 4, 32, 16, 18, 46, 0, 1, 0, 0, -1, 0},
    {9, JAN, 1, TUE, 17, JAN, 1, WED, 2, 0, 40, 0, {3, 0, 0}, 4, 16, 8, 0, 0, 0, 1, 0, 0, 0, 3000},
    {10, JAN, 1, WED, 31, JAN, 1, WED, 2, 0, 120, 0, {3, 0, 0}, 6, 8, 4, 0, 0, 0, 1, 0, 0, -1, 0},
    {6, FEB, 1, TUE, 14, FEB, 1, WED, 2, 0, 130, 0, {3, 0, 0}, 6, 4, 2, 0, 0, 0, 1, 0, 0, -1, 0},
    {15, FEB, 1, THU, 2, MAY, 1, WED, 2, 4, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
};

int32_t choose(TUR_CUP& cup) {
    const int32_t chosen = cup.select_clubs();
    if (chosen == 0) report_failure(kSource, 330);
    return chosen;
}

// A club with a last division first; then by that division's reputation
// and its id, highest first; then by last position, lowest first; then by
// the club's id.
bool second_list_order(const qx3_club* a, const qx3_club* b) {
    const qx3_club_comp* la = a->last_division;
    const qx3_club_comp* lb = b->last_division;
    if ((la != nullptr) != (lb != nullptr)) return la != nullptr;
    if (la && lb) {
        if (la->reputation != lb->reputation) return la->reputation > lb->reputation;
        if (la->id != lb->id) return la->id > lb->id;
    }
    if (a->last_position != b->last_position) return a->last_position < b->last_position;
    return a->id < b->id;
}
}  // namespace

TUR_CUP::TUR_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 7;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 38)) return;
    nation_frame::set_up_cup_season(*this, [this] { return choose(*this); }, kSource, 68);
}

TUR_CUP::~TUR_CUP() = default;

int32_t TUR_CUP::setup_cup_season(CUP& cup, const char* source) {
    cup.prize_base = PRIZE;
    nation_frame::fetch_cup_calendar(cup, source, 157);
    return 1;
}

int32_t TUR_CUP::setup_season() { return setup_cup_season(*this, kSource); }

bool TUR_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(rounds(season_year), 0, out);
    return true;
}

std::vector<CUP_ROUND> TUR_CUP::rounds(int16_t season_year) { return nation_frame::cup_rounds(kRounds, 7, season_year); }

int32_t TUR_CUP::select_clubs() {
    team_count = CLUBS;
    entries.assign(static_cast<size_t>(CLUBS), CUP_TEAM_ENTRY{});
    const qx3_club_comp* lower = nation_frame::record_at(well_known::TURKISH_LOWER_DIVISION);
    const qx3_club_comp* second = nation_frame::record_at(well_known::TURKISH_SECOND_DIVISION);
    const qx3_club_comp* first = nation_frame::record_at(well_known::TURKISH_FIRST_DIVISION);
    std::vector<qx3_club*> lower_list, second_list;
    int32_t top = CLUBS - 1;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club& c = database.clubs[i];
        const qx3_club_comp* l = c.last_division;
        const qx3_club_comp* d = c.division;
        if (lower && l == lower && lower_list.size() < kLowerCandidates) {
            lower_list.push_back(&c);
        } else if (lower && d == lower && (!l || l != second) && lower_list.size() < kLowerCandidates) {
            lower_list.push_back(&c);
        } else if (l && (l == second || TUR_SECOND::group_of(l) != 0) && second_list.size() < kSecondCandidates) {
            second_list.push_back(&c);
        } else if (first && l == first && top >= kFirstTopEntry) {
            // The First Division keeps to its eighteen entries.
            entries[static_cast<size_t>(top--)] = CUP_TEAM_ENTRY{&c, SEED_LEAGUE, CUP_FATE_IN};
        }
    }
    // 3. The lower list by reputation with a few draws; its first sixteen.
    if (!lower_list.empty())
        sort_and_shuffle_teams(lower_list.data(), static_cast<int16_t>(lower_list.size()),
                               static_cast<int16_t>(std::min(kLowerEntrants, lower_list.size())));
    for (size_t k = 0; k < kLowerEntrants && k < lower_list.size(); ++k)
        entries[k] = CUP_TEAM_ENTRY{lower_list[k], SEED_LOWER, CUP_FATE_IN};
    // 4. The second list's places 30 down to 1 into entries 16-45.
    std::sort(second_list.begin(), second_list.end(), second_list_order);
    for (size_t k = 0; k < kSecondEntrants && k < second_list.size(); ++k)
        entries[static_cast<size_t>(kFirstTopEntry - 1) - k] = CUP_TEAM_ENTRY{second_list[k], SEED_LEAGUE, CUP_FATE_IN};
    static_assert(kFirstTopEntry - static_cast<int32_t>(kSecondEntrants) == kFirstSecondEntry);
    for (const CUP_TEAM_ENTRY& e : entries)
        if (!e.club) return 0;
    return 1;
}

void TUR_CUP::start_new_season() { nation_frame::restart_cup(*this, [this] { return choose(*this); }, kSource); }
