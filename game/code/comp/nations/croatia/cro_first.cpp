// The Croatian First Division: its calendar, the split into a title and a
// relegation group within the one table, and the Croatian change-over.
#include "cro_first.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "officials_manager.h"
#include "well_known.h"

#include <algorithm>
#include <new>

namespace {
constexpr const char* kSource = "cro_first.cpp";
// Places 0-5 after the 22nd match make the title group.
constexpr uint8_t kTitlePlaces = 6;
constexpr size_t kPoolDivisions = 5;

using namespace nation_frame::calendar_names;

// Saturday afternoons, but for one Tuesday evening among the group dates.
const nation_frame::MATCHDAY kCalendar[32] = {
    {29, JUL, 0, SAT, 1}, {5, AUG, 0, SAT, 1},  {12, AUG, 0, SAT, 1}, {19, AUG, 0, SAT, 1}, {26, AUG, 0, SAT, 1},
    {9, SEP, 0, SAT, 1},  {16, SEP, 0, SAT, 1}, {23, SEP, 0, SAT, 1}, {30, SEP, 0, SAT, 1}, {7, OCT, 0, SAT, 1},
    {14, OCT, 0, SAT, 1}, {21, OCT, 0, SAT, 1}, {28, OCT, 0, SAT, 1}, {4, NOV, 0, SAT, 1},  {11, NOV, 0, SAT, 1},
    {18, NOV, 0, SAT, 1}, {25, NOV, 0, SAT, 1}, {17, FEB, 1, SAT, 1}, {24, FEB, 1, SAT, 1}, {3, MAR, 1, SAT, 1},
    {10, MAR, 1, SAT, 1}, {17, MAR, 1, SAT, 1}, {31, MAR, 1, SAT, 1}, {3, APR, 1, TUE, 2},  {7, APR, 1, SAT, 1},
    {14, APR, 1, SAT, 1}, {21, APR, 1, SAT, 1}, {28, APR, 1, SAT, 1}, {5, MAY, 1, SAT, 1},  {12, MAY, 1, SAT, 1},
    {19, MAY, 1, SAT, 1}, {26, MAY, 1, SAT, 1},
};

const int32_t* const kPool[kPoolDivisions] = {
    &well_known::A_LOWER_DIVISION,
    &well_known::CROATIAN_THIRD_DIVISION_NORTH,
    &well_known::CROATIAN_THIRD_DIVISION_SOUTH,
    &well_known::CROATIAN_THIRD_DIVISION_EAST,
    &well_known::CROATIAN_THIRD_DIVISION_WEST,
};

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

// The group of a row: 0 the title group, 1 the relegation group.
int group_of(const LEAGUE_ROW& r) {
    const size_t at = static_cast<size_t>(CRO_FIRST::REGULAR_MATCHES - 1);
    return at < r.position_history.size() && static_cast<int8_t>(r.position_history[at]) >= kTitlePlaces ? 1 : 0;
}
}  // namespace

CRO_FIRST::CRO_FIRST(int16_t season_year, qx3_club_comp* comp_record) {
    importance = 20;
    const nation_frame::CONSTRUCTED made = nation_frame::construct_league(
        *this, season_year, comp_record, 33, 0, [this] { return select_clubs(); }, kSource);
    // The working file keeps the round count, by which a season past its
    // split is known.
    if (made == nation_frame::CONSTRUCT_LOADED && round_count == 3) custom_compare = compare_groups;
}

CRO_FIRST::~CRO_FIRST() = default;

std::vector<LEAGUE_SCHEDULE_ENTRY> CRO_FIRST::calendar(int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(32);
    for (int16_t i = 0; i < 32; ++i) nation_frame::set_matchday(s, i, kCalendar[i], season_year);
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

std::vector<LEAGUE_SCHEDULE_ENTRY> CRO_FIRST::group_calendar(int16_t season_year) {
    const std::vector<LEAGUE_SCHEDULE_ENTRY> all = calendar(season_year);
    return std::vector<LEAGUE_SCHEDULE_ENTRY>(all.begin() + REGULAR_MATCHES, all.end());
}

int32_t CRO_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[3] = 2;
    rules.lower = well_known::CROATIAN_SECOND_DIVISION;
    rules.substitutes_named = 7;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 3;
    matches_per_club = SEASON_MATCHES;
    custom_compare = nullptr;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    // The round robin plays the first 22 dates; the last ten are the
    // groups'.
    if (schedule.size() > static_cast<size_t>(REGULAR_MATCHES)) {
        schedule.resize(static_cast<size_t>(REGULAR_MATCHES));
        schedule_count = REGULAR_MATCHES;
    }
    return 1;
}

int32_t CRO_FIRST::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, CLUBS, 20000, SEASON_MATCHES)) return 0;
    pay_tv_rights(100000, nullptr);
    return 1;
}

bool CRO_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(calendar(season_year), 0, out);
        return true;
    }
    if (stage_index == 0 || stage_index == 1) {
        nation_frame::schedule_to_table(group_calendar(season_year), stage_index == 0 ? TITLE_GROUP : RELEGATION_GROUP,
                                        out);
        return true;
    }
    return false;
}

bool CRO_FIRST::process_day(const DATE* today, int8_t end_of_day) {
    if (end_of_day && round_count == 2 && rows.size() == static_cast<size_t>(CLUBS)) {
        bool all = true;
        for (const LEAGUE_ROW& r : rows)
            if (r.overall.played < REGULAR_MATCHES) all = false;
        if (all) split_into_groups();
    }
    return LEAGUE::process_day(today, end_of_day);
}

void CRO_FIRST::split_into_groups() {
    // Today's results in: the places after the 22nd match are the split's.
    sort_table();
    bool whole = rows.size() == static_cast<size_t>(CLUBS);
    for (const LEAGUE_ROW& r : rows) whole = whole && r.club;
    // Both groups' objects first: a split is made whole or not at all.
    void* memory[2] = {whole ? ::operator new(sizeof(LEAGUE_STAGE), std::nothrow) : nullptr,
                       whole ? ::operator new(sizeof(LEAGUE_STAGE), std::nothrow) : nullptr};
    if (!memory[0] || !memory[1]) {
        ::operator delete(memory[0]);
        ::operator delete(memory[1]);
        // No groups: the regular season is the whole season, so that it
        // still ends and the change-over comes.
        report_failure(kSource, 576);
        matches_per_club = REGULAR_MATCHES;
        round_count = 3;
        return;
    }
    for (int32_t group = 0; group < 2; ++group) {
        qx3_club* clubs[6] = {};
        // The top six in table order; the bottom six from the twelfth up.
        for (int k = 0; k < 6; ++k) clubs[k] = rows[static_cast<size_t>(group == 0 ? k : 11 - k)].club;
        COMP_SCHEDULE table;
        get_schedule(group, table);
        const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
        // The group's fixtures belong to this league's own table: the group
        // object is only needed to lay them.
        auto* stage = new (memory[group])
            LEAGUE_STAGE(this, 6, clubs, 2, record, dates.data(), static_cast<int16_t>(dates.size()), win_points,
                         draw_points, fixture_tag, tie_break_rules, zone_counts, season_year, -1, table.code, 20,
                         COMP_DOMESTIC_CLUBS, 0, 3, -1, 0, 2);
        stage->~LEAGUE_STAGE();
        ::operator delete(memory[group]);
    }
    round_count = 3;
    custom_compare = compare_groups;
}

int CRO_FIRST::compare_groups(const LEAGUE_ROW& a, const LEAGUE_ROW& b) { return group_of(a) - group_of(b); }

int32_t CRO_FIRST::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE*,
                                    int32_t) {
    if (stage_index != -1 || !club) return 0;
    switch (fate) {
    case FATE_CHAMPIONS: STAFF_RECORDS_REPORTS::add_league_champions(club, record); break;
    case FATE_PROMOTION_PLAY_OFF:
        STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, TITLE_GROUP, 0, 40);
        break;
    case FATE_RELEGATED: STAFF_RECORDS_REPORTS::add_relegation(club, record); break;
    default: break;
    }
    return 0;
}

void CRO_FIRST::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                int32_t value_2, int32_t full, COMP_TEXT* text) {
    // value_2: the stage the fate was given in (-1 the league itself); the
    // groups give no fates of their own.
    if (value_2 != -1 || fixture || !text) return;
    if (static_cast<int8_t>(fate) != FATE_PROMOTION_PLAY_OFF) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    // The title group's qualification; the season never gives this fate,
    // the texts stand ready for it.
    const qx3_club* club = comp_records::club_at(club_index);
    if (!club || !record) return;
    char out[600];
    const int g = club->short_name_gender;
    if (full) {
        const int cg = record->short_name_gender;
        lang_sprintf(out,
                     "{}<%s Team Name>{} have qualified for the championship group stage of the {}<%s - Premier "
                     "Division>{}.",
                     g, g, cg, cg, club->short_name, record->short_name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
        text->add_link(record->short_name, LINK_COMPETITION, object_of(record));
        return;
    }
    lang_sprintf(out, "{}<%s Team Name>{} qualify for championship group", g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}

TEAM_STATS_ROW* CRO_FIRST::set_club_table_zones(qx3_club* club, int32_t, uint8_t expected, uint8_t best,
                                                uint8_t worst) {
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void CRO_FIRST::exchange_with_lower_division() {
    std::vector<qx3_club*> candidates;
    const int32_t clubs = database.club_count - database.national_side_count;
    const qx3_nation* croatia = comp_records::nation_at(well_known::CROATIA);
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club& c = database.clubs[i];
        if (!croatia || c.nation != croatia || !c.division) continue;
        for (const int32_t* pool : kPool)
            if (c.division == nation_frame::record_at(*pool)) {
                candidates.push_back(&c);
                break;
            }
    }
    qx3_club_comp* second = nation_frame::record_at(well_known::CROATIAN_SECOND_DIVISION);
    qx3_club_comp* lower = nation_frame::record_at(well_known::A_LOWER_DIVISION);
    if (candidates.size() < 5 || !second || !lower) return;
    sort_and_shuffle_teams(candidates.data(), static_cast<int16_t>(std::min<size_t>(candidates.size(), 32767)), 5);
    for (size_t k = 0; k < 5; ++k) move_club_to_division(candidates[k], second, 1);
    if (LEAGUE* l = nation_frame::running_league(well_known::CROATIAN_SECOND_DIVISION))
        for (LEAGUE_ROW& r : l->rows)
            if (r.club && r.fate == FATE_RELEGATED) set_club_division(r.club, lower, 1);
}

void CRO_FIRST::start_new_season() {
    // 1-3. The exchange with the Second Division, without pairing, then
    // with the pool below it.
    season_end_done = 0;
    process_promotion_relegation(0);
    exchange_with_lower_division();
    // 4-5. This division's new season: no groups yet, no comparator.
    planned_stage_count = 0;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // 6. The Second Division's new season with its clubs after the exchange.
    if (LEAGUE* lower = nation_frame::running_league(well_known::CROATIAN_SECOND_DIVISION)) lower->start_new_season();
    // 7. The managers' boards; the change-over renews the officials.
    notify_manager_manager();
}
