// The Russian Premier Division: its two calendars, the title's deciding
// match and the Russian change-over.
#include "rus_prm.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "errors.h"
#include "ita_play_off_state.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>
#include <new>

namespace {
constexpr const char* kSource = "rus_prm.cpp";
constexpr int16_t kDecidingMatch = 160;
constexpr int8_t FATE_PENDING = FATE_PROMOTION_PLAY_OFF;

using namespace nation_frame::calendar_names;

struct ROUND_DAY {
    int8_t day, month, weekday;
};
const ROUND_DAY kOrdinary[30] = {
    {25, MAR, SAT}, {1, APR, SAT},  {8, APR, SAT},  {15, APR, SAT}, {22, APR, SAT}, {30, APR, SUN},
    {7, MAY, SUN},  {13, MAY, SAT}, {17, MAY, WED}, {26, MAY, SUN}, {8, JUN, THU},  {12, JUN, MON},
    {18, JUN, SUN}, {23, JUN, SUN}, {27, JUN, TUE}, {8, JUL, SAT},  {15, JUL, SAT}, {22, JUL, SAT},
    {29, JUL, SAT}, {5, AUG, SAT},  {13, AUG, SUN}, {19, AUG, SAT}, {27, AUG, SUN}, {6, SEP, WED},
    {23, SEP, SAT}, {1, OCT, SUN},  {14, OCT, SAT}, {21, OCT, SAT}, {5, NOV, SUN},  {12, NOV, SUN},
};
// The summer break of a finals tournament: nothing from June to late July.
const ROUND_DAY kTournament[30] = {
    {25, MAR, SAT}, {1, APR, SAT},  {8, APR, SAT},  {12, APR, WED}, {15, APR, SAT}, {22, APR, SAT},
    {26, APR, WED}, {30, APR, SUN}, {7, MAY, SUN},  {13, MAY, SAT}, {17, MAY, WED}, {20, MAY, SAT},
    {28, MAY, SUN}, {31, MAY, WED}, {22, JUL, SAT}, {29, JUL, SAT}, {5, AUG, SAT},  {9, AUG, WED},
    {13, AUG, SUN}, {19, AUG, SAT}, {27, AUG, SUN}, {30, AUG, WED}, {6, SEP, WED},  {20, SEP, WED},
    {23, SEP, SAT}, {1, OCT, SUN},  {14, OCT, SAT}, {21, OCT, SAT}, {28, OCT, SAT}, {5, NOV, SUN},
};

bool national_side_plays(int32_t tournament, const qx3_club* side) {
    const qx3_club_comp* record = nation_frame::record_at(tournament);
    COMP* running = record ? get_comp(record->id) : nullptr;
    return running && side && running->is_club_eligible(side);
}
}  // namespace

RUS_PRM::RUS_PRM(int16_t season_year, qx3_club_comp* comp_record) {
    importance = 20;
    const nation_frame::CONSTRUCTED made = nation_frame::construct_league(
        *this, season_year, comp_record, 39, 0, [this] { return select_clubs(); }, kSource,
        [this] { play_off_ties = 0; });
    // The season's end work waits for the title check.
    if (made == nation_frame::CONSTRUCT_NEW) season_end_done = 1;
    if (made == nation_frame::CONSTRUCT_LOADED) italy::check_play_off_ties(play_off_ties, team_count);
}

RUS_PRM::~RUS_PRM() = default;

bool RUS_PRM::tournament_year() {
    const qx3_club* side = get_national_team(comp_records::nation_at(well_known::RUSSIA));
    return national_side_plays(well_known::FIFA_WORLD_CUP, side) ||
           national_side_plays(well_known::EUROPEAN_FOOTBALL_CHAMPIONSHIP, side);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> RUS_PRM::calendar(int16_t season_year, bool tournament) {
    const ROUND_DAY* days = tournament ? kTournament : kOrdinary;
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(30);
    for (int16_t i = 0; i < 30; ++i) {
        const ROUND_DAY& d = days[i];
        const uint8_t slot = d.weekday == SAT || d.weekday == SUN ? 1 : 2;
        nation_frame::set_matchday(s, i, nation_frame::MATCHDAY{d.day, d.month, 0, d.weekday, slot}, season_year);
    }
    nation_frame::separate_clashing_matchdays(s, season_year);
    return s;
}

int32_t RUS_PRM::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    // Wins, head-to-head, goal difference, goals scored.
    rules.tie_breaks[0] = 3;
    rules.tie_breaks[1] = 4;
    rules.tie_breaks[2] = 1;
    rules.places[3] = 2;
    rules.lower = well_known::RUSSIAN_FIRST_DIVISION;
    rules.substitutes_named = 7;
    nation_frame::apply_league_rules(*this, rules);
    tie_break_rules[3] = 2;
    league_flags = static_cast<uint16_t>(3 | 0x40);
    level_points_undecided = 1;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t RUS_PRM::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, CLUBS, 50000)) return 0;
    pay_tv_rights(300000, nullptr);
    return 1;
}

bool RUS_PRM::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(calendar(season_year, tournament_year()), 0, out);
        return true;
    }
    if (stage_index != 0) return false;
    // The deciding match: extra time and penalties, the clubs in the order
    // given, the first-placed at home.
    const int16_t ties = play_off_ties;
    const nation_frame::CUP_ROUND_ROW row{13, NOV, 0, MON, 18, NOV, 0, SAT, 1, 0, kDecidingMatch, 0, {515, 0, 0}, 5,
                                          static_cast<int16_t>(2 * ties), ties, static_cast<int16_t>(2 * ties), 0,
                                          0, 1, 0, 0, 0, 0};
    cup_rounds_to_schedule(nation_frame::cup_rounds(&row, 1, season_year), 0, out);
    return true;
}

int32_t RUS_PRM::load_extra(std::FILE* file) { return italy::load_play_off_ties(file, play_off_ties); }

void RUS_PRM::save_extra(std::FILE* file) {
    if (italy::save_play_off_ties(file, play_off_ties) != 1) report_failure(kSource, 60);
}

bool RUS_PRM::process_day(const DATE* today, int8_t end_of_day) {
    const bool result = LEAGUE::process_day(today, end_of_day);
    // The title check, once, at the end of the day the table is complete.
    if (season_complete && planned_stage_count == 0 && end_of_day && level_points_undecided && rows.size() >= 2) {
        season_end_done = 0;
        if (rows[0].overall.points == rows[1].overall.points) {
            planned_stage_count = 1;
            stages.assign(1, nullptr);
            advance_stage();
        } else {
            settle_by_table();
        }
    }
    return result;
}

void RUS_PRM::settle_by_table() {
    planned_stage_count = 0;
    last_stage_index = -1;
    stages.clear();
    for (LEAGUE_ROW& r : rows)
        if (r.fate == FATE_PENDING) r.fate = FATE_NONE;
    level_points_undecided = 0;
    season_complete = 0;
    end_of_stage();
    // The prize money and the final positions; the table is complete again.
    is_finished(0, 0);
}

void RUS_PRM::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(kSource, 300);
        return;
    }
    ++last_stage_index;
    if (last_stage_index == 0) create_title_play_off();
}

void RUS_PRM::create_title_play_off() {
    if (rows.size() < 2 || rows[0].overall.points != rows[1].overall.points) {
        settle_by_table();
        return;
    }
    qx3_club* clubs[2] = {rows[0].club, rows[1].club};
    rows[0].worst_position = 2;
    rows[1].best_position = 1;
    rows[0].fate = FATE_PENDING;
    rows[1].fate = FATE_PENDING;
    play_off_ties = 1;
    COMP_SCHEDULE table;
    get_schedule(0, table);
    auto* stage = new (std::nothrow) CUP_STAGE(this, 2, clubs, 1, record, cup_rounds_from_schedule(table),
                                               season_year, 0, COMP_DOMESTIC_CLUBS, 0, 20, 1, false, 0, nullptr);
    if (!stage) {
        // The title then goes by the tie-breaks: the season still ends.
        report_failure(kSource, 400);
        play_off_ties = 0;
        settle_by_table();
        return;
    }
    stages.assign(1, nullptr);
    stages[0] = stage;
    last_stage_index = 0;
    stage->complete_round(0);
    // The table keeps its order until the next season's rules.
    tie_break_rules[0] = 6;
}

int32_t RUS_PRM::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                                  const FIXTURE* fixture, int32_t value) {
    if (stage_index == -1 && !fixture) return LEAGUE::record_club_fate(club, fate, stage_index, delivery, fixture, value);
    if (static_cast<uint8_t>(fate) != CUP_FATE_WINNER || !club) return -1;
    auto* stage = last_stage_index >= 0 && !stages.empty() ? dynamic_cast<CUP_STAGE*>(stages[0]) : nullptr;
    auto in_tie = [stage](const qx3_club* c) {
        if (!stage || !c) return false;
        for (const CUP_TEAM_ENTRY& e : stage->entries)
            if (e.club == c) return true;
        return false;
    };
    LEAGUE_ROW* row = find_club_row(club);
    if (!row) return -1;
    const size_t w = static_cast<size_t>(row - rows.data());
    if (w > 0 && in_tie(rows[w - 1].club)) {
        std::swap(rows[w - 1], rows[w]);
        rows[w - 1].position = static_cast<uint8_t>(w - 1);
        rows[w].position = static_cast<uint8_t>(w);
        rows[w - 1].fate = FATE_NONE;
        rows[w].fate = FATE_NONE;
    } else if (w + 1 < rows.size() && in_tie(rows[w + 1].club)) {
        rows[w].position = static_cast<uint8_t>(w);
        rows[w + 1].position = static_cast<uint8_t>(w + 1);
        rows[w].fate = FATE_NONE;
        rows[w + 1].fate = FATE_NONE;
    }
    for (const LEAGUE_ROW& r : rows)
        if (r.fate == FATE_PENDING) return -1;
    // Settled: the final fates in the frozen order, the winner champion,
    // then the prize money; no fate news from the stage.
    level_points_undecided = 0;
    season_complete = 0;
    end_of_stage();
    is_finished(0, 0);
    return -1;
}

void RUS_PRM::promote_from_second_division() {
    static const int32_t* const kZones[6] = {
        &well_known::RUSSIAN_SECOND_DIVISION_WEST,  &well_known::RUSSIAN_SECOND_DIVISION_CENTRAL,
        &well_known::RUSSIAN_SECOND_DIVISION_SOUTH, &well_known::RUSSIAN_SECOND_DIVISION_VOLGA,
        &well_known::RUSSIAN_SECOND_DIVISION_URAL,  &well_known::RUSSIAN_SECOND_DIVISION_EAST,
    };
    std::vector<qx3_club*> candidates;
    for (const int32_t* zone : kZones)
        for (qx3_club* c : nation_frame::division_clubs(nation_frame::record_at(*zone))) candidates.push_back(c);
    qx3_club_comp* first = nation_frame::record_at(well_known::RUSSIAN_FIRST_DIVISION);
    qx3_club_comp* central = nation_frame::record_at(well_known::RUSSIAN_SECOND_DIVISION_CENTRAL);
    if (candidates.size() < 3 || !first || !central) return;
    sort_and_shuffle_teams(candidates.data(), static_cast<int16_t>(std::min<size_t>(candidates.size(), 32767)), 3);
    for (size_t k = 0; k < 3; ++k) move_club_to_division(candidates[k], first, 1);
    if (LEAGUE* lower = nation_frame::running_league(well_known::RUSSIAN_FIRST_DIVISION))
        for (LEAGUE_ROW& r : lower->rows)
            if (r.club && r.fate == FATE_RELEGATED) set_club_division(r.club, central, 1);
}

void RUS_PRM::start_new_season() {
    // 1-3. The exchange with the First Division and the zones below it.
    season_end_done = 0;
    process_promotion_relegation(1);
    promote_from_second_division();
    // 4-5. This division's new season, without stages.
    planned_stage_count = 0;
    play_off_ties = 0;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    season_end_done = 1;
    // 6-7. The First Division: its clubs that did not go down are full
    // professionals; then its new season.
    if (LEAGUE* lower = nation_frame::running_league(well_known::RUSSIAN_FIRST_DIVISION)) {
        lower->set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
        lower->start_new_season();
    }
    // 8. The managers' boards; the change-over renews the officials.
    notify_manager_manager();
}
