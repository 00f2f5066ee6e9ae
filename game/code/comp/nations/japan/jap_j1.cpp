// The Japanese J-League 1: its calendar, the two stage tables fed from the
// overall table's matches, the final and the Japanese change-over.
#include "jap_j1.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "well_known.h"

#include <new>
#include <vector>

namespace {
constexpr const char* kSource = "jap_j1.cpp";
// Golden-goal extra time after a draw, no shoot-out.
constexpr uint16_t kGoldenGoal = 0x82;

using namespace nation_frame::calendar_names;

struct ROUND_DAY {
    int8_t day, month, weekday;
    uint8_t slot;
};
// The thirty rounds, March to November.
const ROUND_DAY kCalendar[30] = {
    {11, MAR, SAT, 1}, {18, MAR, SAT, 1}, {25, MAR, SAT, 1}, {1, APR, SAT, 1},  {5, APR, WED, 2},
    {8, APR, SAT, 1},  {15, APR, SAT, 1}, {22, APR, SAT, 1}, {29, APR, SAT, 1}, {3, MAY, WED, 2},
    {6, MAY, SAT, 1},  {13, MAY, SAT, 1}, {17, MAY, WED, 2}, {20, MAY, SAT, 1}, {27, MAY, SAT, 1},
    {24, JUN, SAT, 1}, {1, JUL, SAT, 1},  {8, JUL, SAT, 1},  {15, JUL, SAT, 1}, {22, JUL, SAT, 1},
    {26, JUL, WED, 2}, {29, JUL, SAT, 1}, {5, AUG, SAT, 1},  {12, AUG, SAT, 1}, {19, AUG, SAT, 1},
    {8, NOV, WED, 2},  {11, NOV, SAT, 1}, {18, NOV, SAT, 1}, {23, NOV, THU, 2}, {26, NOV, SUN, 1},
};

// The final: two legs seven days apart, the second with golden-goal extra
// time and then a shoot-out.
const nation_frame::CUP_ROUND_ROW kFinal = {27, NOV, 0, MON, 2, DEC, 0, SAT, 1, 0, JAP_J1::FINAL_ROUND_CODE, 0,
                                            {0, 0x83, 0}, 5, 2, 1, 2, 0, 0, 2, 7, 0, 0, 0};

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

// Fate news of the stages reaches every human manager of the division.
constexpr uint8_t kDeliverToDivision = 1;
}  // namespace

int16_t japanese_result_points(const LEAGUE& league, const qx3_club* club, const FIXTURE& f) {
    if (!club || !f.is_played()) return 0;
    const bool home = club == f.home;
    auto mine_theirs = [home](uint8_t h, uint8_t a) { return home ? std::pair<int, int>{h, a} : std::pair<int, int>{a, h}; };
    const auto [mine, theirs] = mine_theirs(f.home_goals, f.away_goals);
    if (mine != theirs) return mine > theirs ? league.win_points : 0;
    const uint16_t rules = league.result_rules;
    if ((rules & 0x2) && f.home_goals_aet != 255 && f.away_goals_aet != 255 && f.home_goals_aet != f.away_goals_aet) {
        const auto [m, o] = mine_theirs(f.home_goals_aet, f.away_goals_aet);
        return m > o ? 2 : 0;
    }
    if (!(rules & 0x21)) return league.draw_points;
    if (f.home_shootout != 255 && f.away_shootout != 255 && f.home_shootout != f.away_shootout) {
        const auto [m, o] = mine_theirs(f.home_shootout, f.away_shootout);
        return m > o ? league.draw_points : 0;
    }
    return league.draw_points;
}

JAP_J1::JAP_J1(int16_t season_year, qx3_club_comp* comp_record) {
    importance = 15;
    const nation_frame::CONSTRUCTED made = nation_frame::construct_league(
        *this, season_year, comp_record, 19, STAGES, [this] { return select_clubs(); }, kSource);
    (void)made;
}

JAP_J1::~JAP_J1() = default;

int32_t JAP_J1::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    // Goal difference, goals scored, head-to-head.
    rules.tie_breaks[0] = 1;
    rules.tie_breaks[1] = 2;
    rules.tie_breaks[2] = 4;
    rules.places[3] = 2;
    rules.lower = well_known::JAPANESE_J_LEAGUE_2;
    rules.flags = 2;
    nation_frame::apply_league_rules(*this, rules);
    result_rules = kGoldenGoal;
    // The clubs sure of the top place of a stage qualify (fate 6); no title
    // from the overall table.
    league_flags = 8;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t select_japanese_clubs(LEAGUE& league, int16_t teams) {
    league.team_count = teams;
    league.matches_per_club = -1;
    league.rows.assign(static_cast<size_t>(teams), LEAGUE_ROW{});
    int32_t found = 0;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club& club = database.clubs[i];
        if (!league.record || club.division != league.record) continue;
        if (found < teams)
            league.init_table_row(found++, &club, 0);
        else
            // A division holds its number of clubs: the others leave it.
            club.division = nullptr;
    }
    if (found < teams) {
        league.rows.clear();
        return 0;
    }
    return 1;
}

int32_t JAP_J1::select_clubs() {
    if (!select_japanese_clubs(*this, CLUBS)) return 0;
    prize_base = sum_position_shares(100000);
    prize_mode = 1;
    pay_tv_rights(3000000, nullptr);
    return 1;
}

bool JAP_J1::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        std::vector<LEAGUE_SCHEDULE_ENTRY> s(30);
        for (int16_t i = 0; i < 30; ++i) {
            const ROUND_DAY& d = kCalendar[i];
            nation_frame::set_matchday(s, i, nation_frame::MATCHDAY{d.day, d.month, 0, d.weekday, d.slot},
                                       season_year);
        }
        nation_frame::separate_clashing_matchdays(s, season_year);
        nation_frame::schedule_to_table(s, 0, out);
        return true;
    }
    if (stage_index != 2) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(&kFinal, 1, season_year), 0, out);
    return true;
}

LEAGUE_STAGE* JAP_J1::league_stage(int32_t index) const {
    if (index < 0 || index > 1 || index > last_stage_index || static_cast<size_t>(index) >= stages.size())
        return nullptr;
    return dynamic_cast<LEAGUE_STAGE*>(stages[static_cast<size_t>(index)]);
}

CUP_STAGE* JAP_J1::final_stage() const {
    if (last_stage_index < 2 || stages.size() < 3) return nullptr;
    return dynamic_cast<CUP_STAGE*>(stages[2]);
}

bool JAP_J1::create_league_stage(int32_t index) {
    if (index < 0 || index > 1 || rows.size() != static_cast<size_t>(CLUBS)) {
        report_failure(kSource, 200);
        return false;
    }
    if (stages.size() < static_cast<size_t>(STAGES)) stages.resize(static_cast<size_t>(STAGES), nullptr);
    std::vector<qx3_club*> clubs;
    for (const LEAGUE_ROW& r : rows) clubs.push_back(r.club);
    const uint8_t zones[4] = {1, 0, 0, 0};
    // No calendar of its own: J1 hands it the matches.
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, CLUBS, clubs.data(), 1, record, nullptr, 0, win_points, draw_points, fixture_tag,
                     tie_break_rules, zones, season_year, static_cast<int8_t>(index),
                     index == 0 ? FIRST_STAGE_CODE : SECOND_STAGE_CODE, 0, COMP_DOMESTIC_CLUBS, 0, 8, CLUBS - 1, 0, 2);
    if (!stage) {
        report_failure(kSource, 210);
        return false;
    }
    delete stages[static_cast<size_t>(index)];
    stages[static_cast<size_t>(index)] = stage;
    last_stage_index = index;
    return true;
}

int32_t JAP_J1::stage_of_match(const FIXTURE& f) const {
    LEAGUE_STAGE* first = league_stage(0);
    if (!first) return 0;
    const LEAGUE_ROW* row = first->find_club_row(f.home);
    if (!row) return 0;
    for (const HEAD_TO_HEAD& h : row->head_to_head)
        if (h.club == f.away && h.block.played > 0) return 1;
    return 0;
}

int32_t JAP_J1::process_fixture(FIXTURE& fixture, const uint8_t* match_stats) {
    // A match of the final goes to its stage.
    if (fixture.stage_index != -1) return LEAGUE::process_fixture(fixture, match_stats);
    // The stage is settled before the overall table takes the match.
    const int32_t stage = stage_of_match(fixture);
    LEAGUE::process_fixture(fixture, match_stats);
    while (last_stage_index < stage)
        if (!create_league_stage(last_stage_index + 1)) return 1;
    LEAGUE_STAGE* table = league_stage(stage);
    if (!table) return 1;
    // The match counts once in the statistics.
    COMP_STATS* kept = stats;
    stats = nullptr;
    fixture.stage_index = static_cast<int8_t>(stage);
    table->process_fixture(fixture, match_stats);
    fixture.stage_index = -1;
    stats = kept;
    return 1;
}

bool JAP_J1::process_day(const DATE* today, int8_t end_of_day) {
    // The season is recorded once the final (or the double winner) is known.
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

void JAP_J1::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(kSource, 300);
        return;
    }
    ++last_stage_index;
    if (last_stage_index == 2 && !create_final()) {
        // Without its final the season ends with the stages played.
        last_stage_index = 1;
        planned_stage_count = 2;
    }
}

bool JAP_J1::create_final() {
    LEAGUE_STAGE* first = league_stage(0);
    LEAGUE_STAGE* second = league_stage(1);
    if (!first || !second || first->rows.empty() || second->rows.empty() || !first->rows[0].club ||
        !second->rows[0].club) {
        report_failure(kSource, 400);
        return false;
    }
    qx3_club* clubs[2] = {first->rows[0].club, second->rows[0].club};
    COMP_SCHEDULE table;
    get_schedule(2, table);
    auto* stage = new (std::nothrow) CUP_STAGE(this, 2, clubs, 1, record, cup_rounds_from_schedule(table), season_year,
                                               2, COMP_DOMESTIC_CLUBS, 0, 20, 0, false, 0, nullptr);
    if (!stage) {
        report_failure(kSource, 410);
        return false;
    }
    if (stages.size() < static_cast<size_t>(STAGES)) stages.resize(static_cast<size_t>(STAGES), nullptr);
    stages[2] = stage;
    last_stage_index = 2;
    stage->complete_round(0);
    return true;
}

void JAP_J1::record_season_history() {
    if (planned_stage_count == 2) {
        LEAGUE_STAGE* first = league_stage(0);
        LEAGUE_STAGE* second = league_stage(1);
        if (!first || !second || first->rows.size() < 2 || second->rows.size() < 2) return;
        // Only a double stage winner is champion without a final.
        if (first->rows[0].club != second->rows[0].club) return;
        const LEAGUE_ROW& runner = second->rows[1].overall.points > first->rows[1].overall.points ? second->rows[1]
                                                                                                  : first->rows[1];
        add_comp_history_entry(this, first->rows[0].club, runner.club, nullptr, nullptr);
        return;
    }
    if (CUP_STAGE* final_tie = final_stage()) final_tie->record_season_history();
}

int32_t JAP_J1::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                                 const FIXTURE* fixture, int32_t) {
    if (!club) return 0;
    if (fixture) stage_index = fixture->stage_index;
    auto set_row_fate = [](LEAGUE* table, const qx3_club* c, int8_t f) {
        if (!table) return;
        if (LEAGUE_ROW* row = table->find_club_row(c)) row->fate = f;
    };
    auto champion = [&]() {
        set_row_fate(this, club, FATE_CHAMPIONS);
        set_row_fate(league_stage(0), club, FATE_CHAMPIONS);
        set_row_fate(league_stage(1), club, FATE_CHAMPIONS);
        STAFF_RECORDS_REPORTS::add_league_champions(club, record);
    };
    auto to_division = [delivery]() {
        if (delivery) *delivery = kDeliverToDivision;
    };
    switch (stage_index) {
    case 0:
        if (static_cast<int8_t>(fate) != FATE_QUALIFIED_B) return 0;
        STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, FINAL_ROUND_CODE, 40);
        set_row_fate(this, club, FATE_QUALIFIED_B);
        to_division();
        return 0;
    case 1: {
        to_division();
        LEAGUE_STAGE* first = league_stage(0);
        if (first && !first->rows.empty() && first->rows[0].club == club) {
            champion();
            planned_stage_count = 2;
            return 1;
        }
        STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, FINAL_ROUND_CODE, 40);
        set_row_fate(this, club, static_cast<int8_t>(fate));
        return 2;
    }
    case 2:
        if (static_cast<uint8_t>(fate) == CUP_FATE_WINNER) {
            champion();
            to_division();
        } else if (static_cast<uint8_t>(fate) == CUP_FATE_RUNNER_UP) {
            STAFF_RECORDS_REPORTS::add_knocked_out_in_round(club, record, 0, FINAL_ROUND_CODE, 80);
        }
        return 0;
    default:
        // Nothing of the overall table goes to the staff records.
        return 0;
    }
}

void JAP_J1::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                             int32_t value_2, int32_t full, COMP_TEXT* text) {
    if (!text) return;
    // value: the recorded result; value_2: the stage of a table fate.
    const int32_t stage = fixture ? fixture->stage_index : value_2;
    if (stage == -1 && !fixture) {
        COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    const qx3_club* club = comp_records::club_at(club_index);
    if (!club || !record) return;
    char out[700];
    const int g = club->short_name_gender;
    const int cg = record->short_name_gender;
    auto club_only = [&](const char* format) {
        lang_sprintf(out, format, g, g, club->short_name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
    };
    auto club_and_league = [&](const char* format) {
        lang_sprintf(out, format, g, g, cg, cg, club->short_name, record->short_name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
        text->add_link(record->short_name, LINK_COMPETITION, object_of(record));
    };
    if (stage == 0 && !fixture) {
        if (static_cast<int8_t>(fate) != FATE_QUALIFIED_B) return;
        if (full)
            club_and_league("{}<%s - Club Name(e.g.Grampus Eight)>{} have won the first stage of the {}<%s - League "
                            "Name(e.g.Japanese J-League)>{}.");
        else
            club_only("{}<%s - Club Name(e.g.Grampus Eight)>{} win first stage");
        return;
    }
    if (stage == 1 && !fixture) {
        if (static_cast<int8_t>(fate) != FATE_QUALIFIED_B) return;
        if (value == 1) {
            club_and_league(full ? "{}<%s - Club Name(e.g.Grampus Eight)>{} have won the {}<%s - League "
                                   "Name(e.g.Japanese J-League)>{} by finishing top of both stages."
                                 : "{}<%s - Club Name(e.g.Grampus Eight)>{} win {}<%s - League Name(e.g.Japanese "
                                   "J-League)>{}");
        } else if (value == 2) {
            if (full)
                club_and_league("{}<%s - Club Name(e.g.Grampus Eight)>{} have qualified for the final of the {}<%s - "
                                "League Name(e.g.Japanese J-League)>{} having won the second stage of the "
                                "competition.");
            else
                club_only("{}<%s - Club Name(e.g.Grampus Eight)>{} win second stage");
        }
        return;
    }
    if (stage == 2 && fixture) {
        if (full) {
            COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
            return;
        }
        club_and_league(static_cast<uint8_t>(fate) == CUP_FATE_WINNER
                            ? "{}<%s - Club Name(e.g.Grampus Eight)>{} win {}<%s - League Name(e.g.Japanese J-League)>{}"
                            : "{}<%s - Club Name(e.g.Grampus Eight)>{} lose {}<%s - League Name(e.g.Japanese "
                              "J-League)>{} final");
    }
}

bool JAP_J1::map_zones(int32_t stage_index, int8_t row_fate, uint8_t& position, uint8_t& best, uint8_t& worst) {
    (void)position;
    if (stage_index != -1) return true;
    if (row_fate == FATE_PROMOTION_PLAY_OFF) return false;
    if (best >= 2 && best <= 5) best = 2;
    if (worst >= 2 && worst <= 5) worst = 5;
    return true;
}

TEAM_STATS_ROW* JAP_J1::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position, uint8_t best,
                                             uint8_t worst) {
    const LEAGUE_ROW* row = stage_index == -1 ? find_club_row(club) : nullptr;
    if (!map_zones(stage_index, row ? row->fate : FATE_NONE, position, best, worst)) return nullptr;
    return COMP::set_club_table_zones(club, -1, position, best, worst);
}

void JAP_J1::start_new_season() {
    season_end_done = 0;
    process_promotion_relegation(1);
    // A season without its final ran with two stages.
    planned_stage_count = STAGES;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    if (LEAGUE* lower = nation_frame::running_league(well_known::JAPANESE_J_LEAGUE_2)) lower->start_new_season();
    // The change-over renews the officials right after.
    notify_manager_manager();
}
