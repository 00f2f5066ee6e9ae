// The Brazilian National Second and Third Divisions' shared body.
#include "bra_nat_lower.h"

#include "bra_shared.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "cup_stage.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "nation_frame.h"

#include <new>

namespace {
constexpr int32_t kPlayOffPrize = 500000;
constexpr uint8_t kNationalRuling = 6;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
}  // namespace

BRA_NAT_LOWER::BRA_NAT_LOWER(int16_t season_year, qx3_club_comp* comp_record, int32_t upper, int32_t lower,
                             uint8_t relegated, const char* source)
    : upper_(upper), lower_(lower), relegated_(relegated), source_(source) {
    importance = 10;
    nation_frame::construct_league(*this, season_year, comp_record, kNationalRuling, 1,
                                   [this] { return select_clubs(); }, source_);
}

BRA_NAT_LOWER::~BRA_NAT_LOWER() = default;

int32_t BRA_NAT_LOWER::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 1;
    rules.tie_breaks[0] = 3;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 0;
    rules.places[0] = 8;
    rules.places[3] = relegated_;
    rules.upper = upper_;
    rules.lower = lower_;
    rules.flags = 2;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 8;
    prize_base = 0;
    prize_mode = 2;
    nation_frame::fetch_league_calendar(*this, source_, 40);
    return 1;
}

int32_t BRA_NAT_LOWER::select_clubs() { return nation_frame::select_league_clubs(*this, CLUBS, -1); }

int16_t BRA_NAT_LOWER::get_result_points(const qx3_club* club, const FIXTURE& fixture) {
    return LEAGUE::get_result_points(club, fixture);
}

bool BRA_NAT_LOWER::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    switch (stage_index) {
    case -1: nation_frame::schedule_to_table(brazil::national_calendar(season_year, false), 0, out); return true;
    case 0: cup_rounds_to_schedule(brazil::national_play_off_rounds(season_year, kPlayOffPrize), 0, out); return true;
    default: return false;
    }
}

bool BRA_NAT_LOWER::process_day(const DATE* today, int8_t end_of_day) {
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

void BRA_NAT_LOWER::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(source_, 300);
        return;
    }
    create_play_off_stage();
}

void BRA_NAT_LOWER::create_play_off_stage() {
    static const int kOrder[8] = {0, 7, 3, 4, 1, 6, 2, 5};
    static const int8_t kSeeds[8] = {1, 8, 2, 7, 3, 6, 4, 5};
    stages.assign(1, nullptr);
    last_stage_index = -1;
    qx3_club* clubs[8] = {};
    bool whole = rows.size() >= 8;
    for (int i = 0; i < 8 && whole; ++i) whole = (clubs[i] = rows[static_cast<size_t>(kOrder[i])].club) != nullptr;
    COMP_SCHEDULE table;
    get_schedule(0, table);
    CUP_STAGE* stage = whole ? new (std::nothrow) CUP_STAGE(this, 8, clubs, 3, record, cup_rounds_from_schedule(table),
                                                           season_year, 0, COMP_DOMESTIC_CLUBS, 0, 20, 1, false, 0,
                                                           kSeeds)
                             : nullptr;
    if (!stage) {
        // The season closes with the league phase's order.
        report_failure(source_, 400);
        planned_stage_count = 0;
        return;
    }
    stages[0] = stage;
    last_stage_index = 0;
    stage->complete_round(0);
    tie_break_rules[0] = 6;
}

int32_t BRA_NAT_LOWER::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*,
                                        const FIXTURE* fixture, int32_t) {
    if (!club) return 0;
    if (fixture) stage_index = fixture->stage_index;
    if (stage_index == -1) {
        if (static_cast<int8_t>(fate) == FATE_QUALIFIED_B)
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 1052, 0, 40);
        if (static_cast<int8_t>(fate) == FATE_RELEGATED) STAFF_RECORDS_REPORTS::add_relegation(club, record);
        return 0;
    }
    if (stage_index != 0) return 0;
    const uint8_t f = static_cast<uint8_t>(fate);
    if (f == CUP_FATE_IN || f == CUP_FATE_WINNER)
        brazil::reorder_play_off_rows(*this, club, brazil::tie_opponent(fixture, club), fixture ? fixture->round_index : 0);
    LEAGUE_ROW* row = find_club_row(club);
    if (f == CUP_FATE_WINNER) {
        STAFF_RECORDS_REPORTS::add_league_champions(club, record);
        if (row) row->fate = FATE_CHAMPIONS;
    } else if (f == CUP_FATE_RUNNER_UP) {
        if (row) row->fate = FATE_PROMOTED;
    } else if (f == CUP_FATE_OUT) {
        if (row) row->fate = FATE_NOTHING_TO_PLAY_FOR;
    }
    return 0;
}

void BRA_NAT_LOWER::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                    int32_t value_2, int32_t full, COMP_TEXT* text) {
    if (!text) return;
    const qx3_club* club = comp_records::club_at(club_index);
    const int32_t stage = fixture ? fixture->stage_index : value_2;
    if (stage < -1 || stage > 0) return;
    auto framework = [&] { COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text); };
    if (!club || !record) return framework();
    const char* format = nullptr;
    bool club_only = false;
    if (stage == -1 && static_cast<int8_t>(fate) == FATE_QUALIFIED_B) {
        format = full ? "{}<%s Team Name>{} have qualified for the second phase of the {}<%s - First Division>{}."
                      : "{}<%s Team Name>{} qualify for second phase";
        club_only = !full;
    } else if (stage == 0 && !full && static_cast<uint8_t>(fate) == CUP_FATE_WINNER) {
        format = "{}<%s Team Name>{} win {}<%s - Competition>{}";
    } else if (stage == 0 && !full && static_cast<uint8_t>(fate) == CUP_FATE_RUNNER_UP) {
        format = "{}<%s Team Name>{} lose in {}<%s - Competition>{} final";
    }
    if (!format) return framework();
    char out[600];
    const int g = club->short_name_gender;
    const int cg = record->short_name_gender;
    if (club_only)
        lang_sprintf(out, format, g, g, club->short_name);
    else
        lang_sprintf(out, format, g, g, cg, cg, club->short_name, record->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
    text->add_link(record->short_name, LINK_COMPETITION, object_of(record));
}

TEAM_STATS_ROW* BRA_NAT_LOWER::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected,
                                                    uint8_t best, uint8_t worst) {
    brazil::national_zones(stage_index, expected, best, worst);
    return COMP::set_club_table_zones(club, stage_index, expected, best, worst);
}

void BRA_NAT_LOWER::start_new_season() {
    planned_stage_count = 1;
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, source_);
}
