// The Italian Serie C groups: calendars, the promotion play-off and the
// relegation play-out, their fates and texts, the standing values and the
// C1 groups' final positions.
#include "ita_serie_c.h"

#include "Database.h"
#include "Cup.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "cup_stage.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "nation_frame.h"
#include "officials_manager.h"
#include "well_known.h"

#include <new>

namespace {
constexpr int16_t kPlayOffCode = 160;
constexpr int16_t kSemiFinal = 130;
constexpr int8_t FATE_OUT_OF_CONTENTION = -2;
constexpr int32_t kPlayOff = 0;
constexpr int32_t kPlayOut = 1;

using namespace nation_frame::calendar_names;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

struct DAY {
    int8_t day, month, year_offset;
};
// Sundays in the afternoon; the round of 6 January is a Thursday evening.
const DAY kFirst[34] = {
    {5, SEP, 0},  {12, SEP, 0}, {19, SEP, 0}, {26, SEP, 0}, {3, OCT, 0},  {10, OCT, 0}, {17, OCT, 0},
    {24, OCT, 0}, {31, OCT, 0}, {7, NOV, 0},  {14, NOV, 0}, {21, NOV, 0}, {28, NOV, 0}, {5, DEC, 0},
    {12, DEC, 0}, {19, DEC, 0}, {6, JAN, 1},  {16, JAN, 1}, {23, JAN, 1}, {30, JAN, 1}, {13, FEB, 1},
    {20, FEB, 1}, {27, FEB, 1}, {5, MAR, 1},  {12, MAR, 1}, {19, MAR, 1}, {26, MAR, 1}, {2, APR, 1},
    {9, APR, 1},  {16, APR, 1}, {23, APR, 1}, {30, APR, 1}, {7, MAY, 1},  {14, MAY, 1},
};
// The other Sundays of Serie C2/B.
const DAY kSecond[34] = {
    {6, SEP, 0},  {13, SEP, 0}, {20, SEP, 0}, {27, SEP, 0}, {4, OCT, 0},  {11, OCT, 0}, {18, OCT, 0},
    {25, OCT, 0}, {1, NOV, 0},  {8, NOV, 0},  {15, NOV, 0}, {22, NOV, 0}, {29, NOV, 0}, {6, DEC, 0},
    {13, DEC, 0}, {20, DEC, 0}, {3, JAN, 1},  {10, JAN, 1}, {17, JAN, 1}, {24, JAN, 1}, {31, JAN, 1},
    {7, FEB, 1},  {14, FEB, 1}, {21, FEB, 1}, {28, FEB, 1}, {7, MAR, 1},  {14, MAR, 1}, {21, MAR, 1},
    {4, APR, 1},  {11, APR, 1}, {18, APR, 1}, {25, APR, 1}, {2, MAY, 1},  {9, MAY, 1},
};

const italy::SERIE_C_VALUES kC1A{"ita_ser_c1a.cpp", &well_known::ITALIAN_SERIE_C1_A, &well_known::ITALIAN_SERIE_B,
                                 &well_known::ITALIAN_SERIE_C1_B, false, false, 0xA00, true};
const italy::SERIE_C_VALUES kC1B{"ita_ser_c1b.cpp", &well_known::ITALIAN_SERIE_C1_B, &well_known::ITALIAN_SERIE_C1_A,
                                 &well_known::ITALIAN_SERIE_C2_A, true, false, 0x200, true};
const italy::SERIE_C_VALUES kC2A{"ita_ser_c2a.cpp", &well_known::ITALIAN_SERIE_C2_A, &well_known::ITALIAN_SERIE_C1_B,
                                 &well_known::ITALIAN_SERIE_C2_B, false, false, 0x200, false};
const italy::SERIE_C_VALUES kC2B{"ita_ser_c2b.cpp", &well_known::ITALIAN_SERIE_C2_B, &well_known::ITALIAN_SERIE_C2_A,
                                 &well_known::ITALIAN_SERIE_C2_C, false, true, 0x200, false};
const italy::SERIE_C_VALUES kC2C{"ita_ser_c2c.cpp", &well_known::ITALIAN_SERIE_C2_C, &well_known::ITALIAN_SERIE_C2_B,
                                 nullptr, false, false, 0x200, false};
}  // namespace

ITA_SER_C1A::ITA_SER_C1A(int16_t season_year, qx3_club_comp* r) : ITA_SERIE_C(kC1A, season_year, r) {}
ITA_SER_C1B::ITA_SER_C1B(int16_t season_year, qx3_club_comp* r) : ITA_SERIE_C(kC1B, season_year, r) {}
ITA_SER_C2A::ITA_SER_C2A(int16_t season_year, qx3_club_comp* r) : ITA_SERIE_C(kC2A, season_year, r) {}
ITA_SER_C2B::ITA_SER_C2B(int16_t season_year, qx3_club_comp* r) : ITA_SERIE_C(kC2B, season_year, r) {}
ITA_SER_C2C::ITA_SER_C2C(int16_t season_year, qx3_club_comp* r) : ITA_SERIE_C(kC2C, season_year, r) {}

ITA_SERIE_C::ITA_SERIE_C(const italy::SERIE_C_VALUES& values, int16_t season_year, qx3_club_comp* comp_record)
    : values_(values) {
    importance = 20;
    nation_frame::construct_league(*this, season_year, comp_record, 17, 2, [this] { return select_clubs(); },
                                   values_.source);
}

ITA_SERIE_C::~ITA_SERIE_C() = default;

bool ITA_SERIE_C::serie_c2_played() const {
    return record && record->nation && (record->nation->league_selection & 4) != 0;
}

std::vector<LEAGUE_SCHEDULE_ENTRY> ITA_SERIE_C::calendar(int16_t season_year, bool second) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(34);
    for (int16_t i = 0; i < 34; ++i) {
        const DAY& d = second ? kSecond[i] : kFirst[i];
        const bool midweek = !second && i == 16;
        nation_frame::set_matchday(s, i,
                                   nation_frame::MATCHDAY{d.day, d.month, d.year_offset,
                                                          static_cast<int8_t>(midweek ? THU : SUN),
                                                          static_cast<uint8_t>(midweek ? 2 : 1)},
                                   season_year);
    }
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

int32_t ITA_SERIE_C::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    // Goal difference, goals scored; then the club id.
    rules.tie_breaks[0] = 1;
    rules.tie_breaks[1] = 2;
    rules.tie_breaks[2] = 0;
    rules.places[0] = 1;
    rules.places[1] = 4;
    rules.places[2] = 4;
    rules.places[3] = 1;
    rules.upper = *values_.upper;
    rules.lower = values_.lower && (!values_.lower_needs_c2 || serie_c2_played()) ? *values_.lower : -1;
    rules.flags = 0;
    rules.substitutes_named = 7;
    rules.substitutes_used = 3;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = static_cast<uint16_t>(3 | 0x40);
    nation_frame::fetch_league_calendar(*this, values_.source, 167);
    return 1;
}

int32_t ITA_SERIE_C::select_clubs() { return nation_frame::select_league_clubs(*this, 18, -1); }

bool ITA_SERIE_C::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(calendar(season_year, values_.second_calendar), 0, out);
        return true;
    }
    if (stage_index == kPlayOff) {
        // Two-legged semi-finals 5th v 2nd and 4th v 3rd, then the final;
        // a level aggregate sends the club at home in the second leg through.
        const nation_frame::CUP_ROUND_ROW rows[2] = {
            {15, MAY, 1, MON, 28, MAY, 1, SUN, 1, 0, kSemiFinal, 0, {0xA00, 0x800, 0}, 5, 4, 2, 4, 0, 0, 2, 7, 0, 0, 0},
            {5, JUN, 1, MON, 11, JUN, 1, SUN, 1, 0, 150, 0, {0x800, 0x800, 0}, 5, 2, 1, 0, 0, 0, 2, 3, 0, 0, 0},
        };
        cup_rounds_to_schedule(nation_frame::cup_rounds(rows, 2, season_year), kPlayOffCode, out);
        out.is_league = false;
        return true;
    }
    if (stage_index == kPlayOut) {
        const nation_frame::CUP_ROUND_ROW row{15, MAY, 1, MON, 28, MAY, 1, SUN, 1, 0, 190, 0,
                                              {values_.play_out_rules, 0x800, 0}, 5, 4, 2, 4, 0, 0, 2, 7, 0, 0, 0};
        cup_rounds_to_schedule(nation_frame::cup_rounds(&row, 1, season_year), 0, out);
        out.is_league = false;
        return true;
    }
    return false;
}

bool ITA_SERIE_C::process_day(const DATE* today, int8_t end_of_day) {
    // The season is recorded once its knock-outs are made and over.
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

CUP_STAGE* ITA_SERIE_C::knockout(int32_t index) const {
    if (index < 0 || index > last_stage_index || static_cast<size_t>(index) >= stages.size()) return nullptr;
    return dynamic_cast<CUP_STAGE*>(stages[static_cast<size_t>(index)]);
}

void ITA_SERIE_C::enter_super_cup() {
    if (!values_.serie_c1 || rows.empty() || !rows[0].club) return;
    qx3_club_comp* cup_record = nation_frame::record_at(well_known::ITALIAN_SERIE_C1_SUPER_CUP);
    auto* cup = cup_record ? dynamic_cast<CUP*>(get_comp(cup_record->id)) : nullptr;
    if (!cup || cup->entries.size() < 2) return;
    for (CUP_TEAM_ENTRY& e : cup->entries)
        if (e.club == rows[0].club) return;
    CUP_TEAM_ENTRY& slot = cup->entries[0].club ? cup->entries[1] : cup->entries[0];
    if (!slot.club) slot.club = rows[0].club;
}

CUP_STAGE* ITA_SERIE_C::make_knockout(int32_t stage, const int places[4], int line) {
    qx3_club* clubs[4];
    int8_t seeds[4];
    for (int k = 0; k < 4; ++k) {
        const size_t at = static_cast<size_t>(places[k] - 1);
        clubs[k] = at < rows.size() ? rows[at].club : nullptr;
        seeds[k] = static_cast<int8_t>(places[k] - 1);
        if (!clubs[k]) {
            report_failure(values_.source, line);
            return nullptr;
        }
    }
    COMP_SCHEDULE table;
    get_schedule(stage, table);
    const std::vector<CUP_ROUND> rounds = cup_rounds_from_schedule(table);
    auto* made = new (std::nothrow)
        CUP_STAGE(this, 4, clubs, static_cast<int16_t>(rounds.size()), record, rounds, season_year,
                  static_cast<int8_t>(stage), COMP_DOMESTIC_CLUBS, table.code, 20, 0, false, 0, seeds);
    if (!made) report_failure(values_.source, line);
    return made;
}

void ITA_SERIE_C::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1 || last_stage_index != -1) {
        report_failure(values_.source, 588);
        return;
    }
    enter_super_cup();
    // 5th v 2nd and 4th v 3rd; 17th v 14th and 16th v 15th.
    const int play_off[4] = {5, 2, 4, 3};
    const int play_out[4] = {17, 14, 16, 15};
    CUP_STAGE* up = make_knockout(kPlayOff, play_off, 652);
    if (!up) {
        // Neither knock-out is played: the season still ends.
        planned_stage_count = 0;
        return;
    }
    stages[0] = up;
    last_stage_index = 0;
    up->complete_round(0);
    CUP_STAGE* down = make_knockout(kPlayOut, play_out, 687);
    if (!down) {
        planned_stage_count = 1;
        return;
    }
    stages[1] = down;
    last_stage_index = 1;
    down->complete_round(0);
}

int32_t ITA_SERIE_C::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*,
                                      const FIXTURE* fixture, int32_t) {
    if (!club) return 0;
    if (fixture && fixture->stage_index >= 0) stage_index = fixture->stage_index;
    const int8_t f = static_cast<int8_t>(fate);
    if (stage_index == -1) {
        if (f == FATE_PROMOTED) STAFF_RECORDS_REPORTS::add_promotion(club, record, 100);
        if (f == FATE_PROMOTION_PLAY_OFF)
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, kPlayOffCode, kSemiFinal, 40);
        if (f == FATE_RELEGATED) STAFF_RECORDS_REPORTS::add_relegation(club, record);
        if (f == FATE_CHAMPIONS) STAFF_RECORDS_REPORTS::add_league_champions(club, record);
        return 0;
    }
    LEAGUE_ROW* row = find_club_row(club);
    const uint8_t u = static_cast<uint8_t>(fate);
    if (stage_index == kPlayOff) {
        if (u == CUP_FATE_WINNER) {
            STAFF_RECORDS_REPORTS::add_promotion(club, record, 50);
            if (row) row->fate = FATE_PROMOTED;
        } else if (u == CUP_FATE_RUNNER_UP || u == CUP_FATE_OUT) {
            if (fixture)
                STAFF_RECORDS_REPORTS::add_knocked_out_in_round(club, record, fixture->stage_code, fixture->round_code, 0);
            if (row) row->fate = FATE_OUT_OF_CONTENTION;
        }
    } else if (stage_index == kPlayOut) {
        if (u == CUP_FATE_WINNER) {
            if (row) row->fate = FATE_OUT_OF_CONTENTION;
        } else if (u == CUP_FATE_RUNNER_UP || u == CUP_FATE_OUT) {
            STAFF_RECORDS_REPORTS::add_relegation(club, record);
            if (row) row->fate = FATE_RELEGATED;
        }
    }
    return 0;
}

void ITA_SERIE_C::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                  int32_t value_2, int32_t full, COMP_TEXT* text) {
    const int32_t stage = fixture ? fixture->stage_index : value_2;
    const uint8_t u = static_cast<uint8_t>(fate);
    const char* form = nullptr;
    if (!full && stage == kPlayOff && u == CUP_FATE_WINNER) form = "{}<%s - Team Name(e.g.Brighton)>{} win promotion";
    if (!full && stage == kPlayOut && u == CUP_FATE_OUT) form = "{}<%s - Team Name(e.g.Brighton)>{} relegated";
    const qx3_club* club = form ? comp_records::club_at(club_index) : nullptr;
    if (!club || !text) {
        COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    char out[300];
    const int g = club->short_name_gender;
    lang_sprintf(out, form, g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}

TEAM_STATS_ROW* ITA_SERIE_C::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position, uint8_t best,
                                                  uint8_t worst) {
    if (stage_index == -1) {
        if (best >= 2 && best <= 5) best = 2;
        if (best >= 14 && best <= 17) best = 14;
        if (worst >= 2 && worst <= 5) worst = 5;
        if (worst >= 14 && worst <= 17) worst = 17;
    } else if (stage_index == kPlayOff) {
        ++position;
        ++best;
        ++worst;
    } else if (stage_index == kPlayOut) {
        if (best == 1) best = 14;
        else if (best == 2) best = 16;
    }
    return COMP::set_club_table_zones(club, -1, position, best, worst);
}

void ITA_SERIE_C::store_final_positions() {
    if (!values_.serie_c1) {
        LEAGUE::store_final_positions();
        return;
    }
    LEAGUE::store_final_positions();
    // The play-off's result: 2 its winner, 3 the final's loser, 4 and 5 the
    // semi-final losers in the stage's entry order.
    CUP_STAGE* up = knockout(kPlayOff);
    if (!up) return;
    int8_t next_semi = 4;
    for (const CUP_TEAM_ENTRY& e : up->entries) {
        if (!e.club || e.club->division != record) continue;
        int8_t place = 0;
        if (e.fate == CUP_FATE_WINNER) place = 2;
        else if (e.fate == CUP_FATE_RUNNER_UP) place = 3;
        else if (e.fate == CUP_FATE_OUT && next_semi <= 5) place = next_semi++;
        if (place) e.club->last_position = place;
    }
}

void ITA_SERIE_C::start_new_season() {
    planned_stage_count = 2;
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, values_.source);
}
