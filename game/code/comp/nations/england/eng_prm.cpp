// The English Premier Division and the English season change-over.
#include "eng_prm.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "eng_common.h"
#include "errors.h"
#include "finance_manager.h"
#include "nation_frame.h"
#include "well_known.h"

#include <vector>

namespace {
constexpr const char* kSource = "eng_prm.cpp";

// Stadium a Conference club needs for the Third Division: its own
// requirement, else the one the Third Division sets.
void third_division_requirement(const LEAGUE* third, int32_t& seats, int32_t& capacity) {
    seats = third && third->required_seats != -1 ? third->required_seats : 1000;
    capacity = third && third->required_capacity != -1 ? third->required_capacity : 6000;
}

// The Conference club's promotion is refused: the Third Division's last
// club stays up and both divisions' managers hear why.
void refuse_promotion(LEAGUE* third, qx3_club* club, const qx3_club_comp* conference) {
    if (!third) return;
    if (!third->rows.empty()) third->rows.back().fate = FATE_NOTHING_TO_PLAY_FOR;
    third->post_reserve_relegation_news(conference, club, nullptr, 2);
}
}  // namespace

ENG_PRM::ENG_PRM(int16_t season_year, qx3_club_comp* comp_record) {
    // A promoted club's ground comes up to 10,000 places, all seated; a saved
    // game reads its own values over these.
    required_capacity = 10000;
    required_seats = 10000;
    nation_frame::construct_league(*this, season_year, comp_record, 9, 0, [this] { return select_clubs(); }, kSource);
}

ENG_PRM::~ENG_PRM() = default;

int32_t ENG_PRM::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[3] = 3;
    rules.lower = well_known::ENGLISH_FIRST_DIVISION;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t ENG_PRM::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, 20, 250000)) return 0;
    pay_tv_rights(nation_frame::tv_money_of_year(5000000, 12000000), nullptr);
    return 1;
}

bool ENG_PRM::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(england::premier_calendar(season_year), 0, out);
    return true;
}

void ENG_PRM::process_promotion_relegation(int32_t pairwise) {
    LEAGUE* first = nation_frame::running_league(well_known::ENGLISH_FIRST_DIVISION);
    LEAGUE* second = nation_frame::running_league(well_known::ENGLISH_SECOND_DIVISION);
    LEAGUE* third = nation_frame::running_league(well_known::ENGLISH_THIRD_DIVISION);
    // 1. Every division's final places.
    for (LEAGUE* l : {static_cast<LEAGUE*>(this), first, second, third})
        if (l) l->store_final_positions();
    // 2. The exchanges down the chain; a missing division skips its pairs.
    if (first) exchange_clubs(this, first, 1, pairwise, -1, -1);
    if (first && second) exchange_clubs(first, second, 1, pairwise, -1, -1);
    if (second && third) exchange_clubs(second, third, 1, pairwise, -1, -1);
    // 3. The Conference's champion, when its ground passes.
    LEAGUE* conference = england::conference_played()
                             ? nation_frame::running_league(well_known::ENGLISH_CONFERENCE)
                             : nullptr;
    if (!conference || !third) return;
    conference->store_final_positions();
    qx3_club* champion = conference->rows.empty() ? nullptr : conference->rows[0].club;
    if (!champion) return;
    int32_t seats = 0, capacity = 0;
    third_division_requirement(third, seats, capacity);
    if (expand_club_stadium(champion, seats, capacity, third->record, 1))
        exchange_clubs(third, conference, 1, pairwise, -1, -1);
    else
        refuse_promotion(third, champion, conference->record);
}

void ENG_PRM::exchange_below_third_division() {
    LEAGUE* third = nation_frame::running_league(well_known::ENGLISH_THIRD_DIVISION);
    qx3_club_comp* pool = nation_frame::record_at(well_known::A_LOWER_DIVISION);
    qx3_club_comp* conference_record = nation_frame::record_at(well_known::ENGLISH_CONFERENCE);
    const qx3_nation* england = comp_records::nation_at(well_known::ENGLAND);
    const int32_t clubs = database.club_count - database.national_side_count;
    LEAGUE* conference = england::conference_played()
                             ? nation_frame::running_league(well_known::ENGLISH_CONFERENCE)
                             : nullptr;
    if (conference) {
        if (!pool || !england) {
            report_failure(kSource, 120);
            return;
        }
        std::vector<qx3_club*> risers;
        for (int32_t i = 0; i < clubs; ++i)
            if (database.clubs[i].division == pool && database.clubs[i].nation == england)
                risers.push_back(&database.clubs[i]);
        if (risers.empty()) return;
        sort_and_shuffle_teams(risers.data(), static_cast<int16_t>(risers.size()), 3);
        std::vector<qx3_club*> fallers;
        for (LEAGUE_ROW& r : conference->rows)
            if (r.club && r.fate == FATE_RELEGATED) fallers.push_back(r.club);
        // The Conference keeps its size: as many go down as come up.
        const int32_t moves = nation_frame::pool_exchange_count(3, static_cast<int32_t>(risers.size()),
                                                                static_cast<int32_t>(fallers.size()));
        for (int32_t k = 0; k < moves; ++k) move_club_to_division(risers[static_cast<size_t>(k)], conference->record, 1);
        // The lowest-placed relegated clubs go first.
        for (int32_t k = 0; k < moves; ++k)
            set_club_division(fallers[fallers.size() - 1 - static_cast<size_t>(k)], pool, 0);
        return;
    }
    // The Conference is not played: its best club may replace the Third
    // Division's relegated club.
    if (!conference_record) {
        report_failure(kSource, 140);
        return;
    }
    std::vector<qx3_club*> candidates;
    for (int32_t i = 0; i < clubs; ++i)
        if (database.clubs[i].division == conference_record) candidates.push_back(&database.clubs[i]);
    if (candidates.empty()) {
        report_failure(kSource, 145);
        return;
    }
    sort_and_shuffle_teams(candidates.data(), static_cast<int16_t>(candidates.size()), 1);
    qx3_club* best = candidates[0];
    if (!third) return;
    int32_t seats = 0, capacity = 0;
    third_division_requirement(third, seats, capacity);
    if (!expand_club_stadium(best, seats, capacity, third->record, 1)) {
        refuse_promotion(third, best, conference_record);
        return;
    }
    std::vector<qx3_club*> fallers;
    for (LEAGUE_ROW& r : third->rows)
        if (r.club && r.fate == FATE_RELEGATED && r.club->division == third->record) fallers.push_back(r.club);
    // Only one place is free for the club that comes up.
    if (fallers.empty()) return;
    move_club_to_division(best, third->record, 1);
    for (qx3_club* c : fallers) set_club_division(c, conference_record, 0);
}

void ENG_PRM::start_new_season() {
    // 1. The new season's history is not recorded yet; the pyramid's moves.
    season_end_done = 0;
    process_promotion_relegation(1);
    // 2. The Conference and the clubs below it.
    exchange_below_third_division();
    // 3. This division's own new season.
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // 4. Professional status from the final tables of the Third Division and
    // the Conference.
    LEAGUE* third = nation_frame::running_league(well_known::ENGLISH_THIRD_DIVISION);
    LEAGUE* conference = england::conference_played()
                             ? nation_frame::running_league(well_known::ENGLISH_CONFERENCE)
                             : nullptr;
    if (third) third->set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    if (conference) conference->set_club_status_by_fate(2, FATE_PROMOTED, -3, 1);
    // 5. The divisions below, in order.
    for (int32_t index : {well_known::ENGLISH_FIRST_DIVISION, well_known::ENGLISH_SECOND_DIVISION,
                          well_known::ENGLISH_THIRD_DIVISION})
        if (LEAGUE* l = nation_frame::running_league(index)) l->start_new_season();
    if (conference) conference->start_new_season();
    // 6. The managers' boards; the change-over renews this division's
    // officials right after.
    notify_manager_manager();
}
