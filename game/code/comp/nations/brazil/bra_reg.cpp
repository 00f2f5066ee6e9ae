// The shared body of Brazil's six state leagues.
#include "bra_reg.h"

#include "Database.h"
#include "bra_shared.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "nation_frame.h"
#include "officials_manager.h"

#include <new>
#include <vector>

namespace {
constexpr uint8_t kRegionalRuling = 7;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
}  // namespace

BRA_REG::BRA_REG(int16_t season_year, qx3_club_comp* comp_record, const char* source) : source_(source) {
    importance = 15;
    nation_frame::construct_league(*this, season_year, comp_record, kRegionalRuling, 1,
                                   [this] { return select_clubs(); }, source_);
}

BRA_REG::~BRA_REG() = default;

int32_t BRA_REG::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 2;
    rules.tie_breaks[0] = 3;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 0;
    rules.places[0] = 4;
    rules.places[3] = 2;
    rules.flags = 0;
    rules.substitutes_named = 7;
    rules.substitutes_used = 3;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 8;
    prize_base = 0;
    prize_mode = 2;
    nation_frame::fetch_league_calendar(*this, source_, 40);
    return 1;
}

int32_t BRA_REG::select_clubs() {
    team_count = CLUBS;
    matches_per_club = -1;
    rows.assign(static_cast<size_t>(CLUBS), LEAGUE_ROW{});
    int32_t found = 0;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && found < CLUBS; ++i) {
        qx3_club& club = database.clubs[i];
        if (!record || club.reserve_division != record) continue;
        init_table_row(found++, &club, 0);
    }
    if (found < CLUBS) {
        rows.clear();
        return 0;
    }
    return 1;
}

int16_t BRA_REG::get_result_points(const qx3_club* club, const FIXTURE& fixture) {
    return LEAGUE::get_result_points(club, fixture);
}

bool BRA_REG::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    switch (stage_index) {
    case -1: nation_frame::schedule_to_table(brazil::state_calendar(season_year), 0, out); return true;
    case 0: cup_rounds_to_schedule(brazil::state_play_off_rounds(season_year), 0, out); return true;
    default: return false;
    }
}

bool BRA_REG::process_day(const DATE* today, int8_t end_of_day) {
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

CUP_STAGE* BRA_REG::play_off_stage() const {
    if (last_stage_index < 0 || stages.empty()) return nullptr;
    return dynamic_cast<CUP_STAGE*>(stages[0]);
}

void BRA_REG::advance_stage() {
    if (last_stage_index >= 0) {
        report_failure(source_, 300);
        return;
    }
    create_play_off_stage();
}

void BRA_REG::create_play_off_stage() {
    static const int8_t kSeeds[4] = {0, 1, 2, 3};
    stages.assign(1, nullptr);
    last_stage_index = -1;
    qx3_club* clubs[4] = {};
    bool whole = rows.size() >= 4;
    static const int kOrder[4] = {0, 3, 1, 2};
    for (int i = 0; i < 4 && whole; ++i) whole = (clubs[i] = rows[static_cast<size_t>(kOrder[i])].club) != nullptr;
    COMP_SCHEDULE table;
    get_schedule(0, table);
    CUP_STAGE* stage = whole ? new (std::nothrow) CUP_STAGE(this, 4, clubs, 2, record, cup_rounds_from_schedule(table),
                                                           season_year, 0, COMP_DOMESTIC_CLUBS, 0, 20, 1, false, 0,
                                                           kSeeds)
                             : nullptr;
    if (!stage) {
        // No play-off: the season closes with the league phase.
        report_failure(source_, 400);
        planned_stage_count = 0;
        return;
    }
    stages[0] = stage;
    last_stage_index = 0;
    stage->complete_round(0);
}

void BRA_REG::record_season_history() {
    // The play-off's winner and runner-up, not the league phase's leaders.
    if (CUP_STAGE* stage = play_off_stage()) stage->record_season_history();
}

int32_t BRA_REG::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE* fixture,
                                  int32_t) {
    if (!club) return 0;
    if (fixture) stage_index = fixture->stage_index;
    if (stage_index == -1) {
        if (static_cast<int8_t>(fate) == FATE_QUALIFIED_B)
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, 130, 50);
        if (static_cast<int8_t>(fate) == FATE_RELEGATED) STAFF_RECORDS_REPORTS::add_relegation(club, record);
        return 0;
    }
    if (stage_index != 0) return 0;
    LEAGUE_ROW* row = find_club_row(club);
    if (!row) return 0;
    const uint8_t f = static_cast<uint8_t>(fate);
    if (f == CUP_FATE_WINNER) {
        STAFF_RECORDS_REPORTS::add_league_champions(club, record);
        row->fate = FATE_CHAMPIONS;
    } else if (f == CUP_FATE_RUNNER_UP || f == CUP_FATE_OUT) {
        STAFF_RECORDS_REPORTS::add_knocked_out_in_round(club, record, fixture ? fixture->stage_code : 0,
                                                        fixture ? fixture->round_code : 0, 0);
        row->fate = FATE_NOTHING_TO_PLAY_FOR;
    }
    return 0;
}

void BRA_REG::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                              int32_t full, COMP_TEXT* text) {
    if (!text) return;
    const qx3_club* club = comp_records::club_at(club_index);
    const int32_t stage = fixture ? fixture->stage_index : value_2;
    if (stage < -1 || stage > 0) return;
    auto framework = [&] { COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text); };
    if (!club || !record) return framework();
    char out[600];
    const int g = club->short_name_gender;
    const int cg = record->name_gender;
    if (stage == -1 && static_cast<int8_t>(fate) == FATE_QUALIFIED_B) {
        if (full)
            lang_sprintf(out,
                         "{}<%s - Team Name(e.g.Falkirk)>{} have qualified for the {}<%s - Competition Name(e.g.First "
                         "Division)>{} semi finals.",
                         g, g, cg, cg, club->short_name, record->name);
        else
            lang_sprintf(out, "{}<%s - Team Name(e.g.Falkirk)>{} qualify for semi finals", g, g, club->short_name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
        text->add_link(record->name, LINK_COMPETITION, object_of(record));
        return;
    }
    if (stage == 0 && !full && static_cast<uint8_t>(fate) == CUP_FATE_WINNER) {
        lang_sprintf(out,
                     "{}<%s - Team Name(e.g.Falkirk)>{} have won the {}<%s - Competition Name(e.g.First Division)>{} "
                     "championship.",
                     g, g, cg, cg, club->short_name, record->name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
        return;
    }
    framework();
}

void BRA_REG::rank_teams() {
    if (!stats) {
        report_failure(source_, 500);
        return;
    }
    std::vector<qx3_club*> clubs;
    get_club_list(clubs);
    sort_clubs_by_team_strength(clubs.data(), static_cast<int32_t>(clubs.size()));
    // The two semi-final losers share third place: no club is given fourth.
    for (size_t i = 0; i < clubs.size(); ++i)
        if (clubs[i]) stats->set_team_position(clubs[i], static_cast<uint8_t>(i == 3 ? 2 : i));
}

TEAM_STATS_ROW* BRA_REG::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                              uint8_t worst) {
    brazil::state_zones(stage_index, expected, best, worst);
    return COMP::set_club_table_zones(club, stage_index, expected, best, worst);
}

void BRA_REG::start_new_season() {
    season_end_done = 0;
    planned_stage_count = 1;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, source_)) return;
    // The state leagues do not tell the manager of managers.
    if (officials_manager) officials_manager->renew_officials(record);
}
