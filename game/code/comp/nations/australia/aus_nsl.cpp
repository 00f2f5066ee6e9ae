// The Australian National Soccer League: its calendar, the finals series
// and their fates, texts and table zones.
#include "aus_nsl.h"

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
#include "nation_frame.h"

#include <new>
#include <vector>

namespace {
constexpr const char* kSource = "aus_nsl.cpp";
constexpr int16_t kPlayoffCode = 160;
constexpr int16_t kPreliminaryFinal = 350;
constexpr int16_t kGrandFinal = 360;

using namespace nation_frame::calendar_names;
using nation_frame::MATCHDAY;
using nation_frame::PICK;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

// A Saturday afternoon with the Sunday evening match on television.
constexpr PICK kSundayEvening{SUN, 2, 1};
constexpr MATCHDAY saturday(int8_t day, int8_t month, int8_t year_offset) {
    return MATCHDAY{day, month, year_offset, SAT, 1, kSundayEvening, PICK{}};
}

// The thirty rounds; (+1) the year after the season's start.
const MATCHDAY kCalendar[30] = {
    saturday(2, OCT, 0),  saturday(9, OCT, 0),  saturday(16, OCT, 0), saturday(23, OCT, 0), saturday(30, OCT, 0),
    saturday(6, NOV, 0),  saturday(13, NOV, 0), saturday(20, NOV, 0), saturday(27, NOV, 0),
    saturday(4, DEC, 0),  saturday(11, DEC, 0), saturday(20, DEC, 0),
    // The holiday round keeps its date; its matches stay where they are.
    MATCHDAY{28, DEC, 0, -1, 1, PICK{-1, -1, 4}, PICK{}},
    MATCHDAY{5, JAN, 1, WED, 2, PICK{}, PICK{}},
    saturday(8, JAN, 1),  saturday(15, JAN, 1),
    MATCHDAY{26, JAN, 1, -1, 1, PICK{}, PICK{}},
    saturday(5, FEB, 1),  saturday(12, FEB, 1), saturday(19, FEB, 1), saturday(26, FEB, 1),
    saturday(4, MAR, 1),  saturday(11, MAR, 1), saturday(18, MAR, 1), saturday(25, MAR, 1),
    saturday(1, APR, 1),  saturday(8, APR, 1),  saturday(15, APR, 1),
    MATCHDAY{25, APR, 1, -1, 1, PICK{}, PICK{}},
    MATCHDAY{7, MAY, 1, SUN, 2, PICK{}, PICK{}},
};

// Golden-goal extra time, then penalties.
constexpr uint16_t kDecider = 0x83;
// Draws by seed at home; match type 5, no replays, no picks.
const nation_frame::CUP_ROUND_ROW kStage0[2] = {
    {8, MAY, 1, MON, 13, MAY, 1, SAT, 1, 0, 320, 8, {0x200, kDecider, 0}, 5, 4, 2, 4, 0, 0, 2, 7, 0, 0, 0},
    {21, MAY, 1, SUN, 26, MAY, 1, FRI, 2, 0, 330, 8, {kDecider, 0, 0}, 5, 2, 1, 0, 0, 0, 1, 0, 0, 0, 0},
};
const nation_frame::CUP_ROUND_ROW kStage1[1] = {
    {8, MAY, 1, MON, 20, MAY, 1, SAT, 1, 0, 340, 8, {0, kDecider, 0}, 5, 2, 1, 2, 0, 0, 2, 7, 0, 0, 0},
};
const nation_frame::CUP_ROUND_ROW kStage2[2] = {
    {28, MAY, 1, SUN, 3, JUN, 1, SAT, 1, 0, 350, 8, {kDecider, 0, 0}, 5, 2, 1, 2, 0, 0, 1, 0, 0, 0, 0},
    // The Grand Final at the nation's best free ground.
    {4, JUN, 1, SUN, 10, JUN, 1, SAT, 1, 40, 360, 8, {kDecider, 0, 0}, 5, 2, 1, 1, 2, 0, 1, 0, 0, 100000, 40000},
};

// The club of a stage whose result byte is `fate` (the last one found).
const CUP_TEAM_ENTRY* entry_with_fate(const CUP_STAGE* stage, uint8_t fate) {
    const CUP_TEAM_ENTRY* found = nullptr;
    if (!stage) return nullptr;
    for (const CUP_TEAM_ENTRY& e : stage->entries)
        if (e.club && e.fate == fate) found = &e;
    return found;
}
}  // namespace

AUS_NSL::AUS_NSL(int16_t season_year, qx3_club_comp* comp_record) {
    importance = 10;
    nation_frame::construct_league(*this, season_year, comp_record, 34, STAGES, [this] { return select_clubs(); },
                                   kSource);
}

AUS_NSL::~AUS_NSL() = default;

int32_t AUS_NSL::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[0] = 1;
    rules.tie_breaks[1] = 2;
    rules.tie_breaks[2] = 4;
    rules.places[0] = 6;
    rules.flags = 2;
    rules.substitutes_named = 3;
    rules.substitutes_used = 3;
    nation_frame::apply_league_rules(*this, rules);
    // The top six reach the finals (fate 6); the others drop out of
    // contention once they cannot reach them. No title, no promotion.
    league_flags = 0x28;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t AUS_NSL::select_clubs() { return nation_frame::select_league_clubs(*this, CLUBS, -1); }

bool AUS_NSL::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    switch (stage_index) {
    case -1: {
        std::vector<LEAGUE_SCHEDULE_ENTRY> s(30);
        for (int16_t i = 0; i < 30; ++i) nation_frame::set_matchday(s, i, kCalendar[i], season_year);
        nation_frame::separate_clashing_matchdays(s, season_year);
        nation_frame::schedule_to_table(s, 0, out);
        return true;
    }
    case 0: cup_rounds_to_schedule(nation_frame::cup_rounds(kStage0, 2, season_year), 0, out); return true;
    case 1: cup_rounds_to_schedule(nation_frame::cup_rounds(kStage1, 1, season_year), 0, out); return true;
    case 2: cup_rounds_to_schedule(nation_frame::cup_rounds(kStage2, 2, season_year), 0, out); return true;
    default: return false;
    }
}

void AUS_NSL::start_new_season() {
    season_end_done = 0;
    // A season whose finals could not all be made ran with fewer stages.
    planned_stage_count = STAGES;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // The change-over renews the officials right after.
    notify_manager_manager();
}

CUP_STAGE* AUS_NSL::finals_stage(int32_t index) const {
    if (index < 0 || index > last_stage_index || static_cast<size_t>(index) >= stages.size()) return nullptr;
    return dynamic_cast<CUP_STAGE*>(stages[static_cast<size_t>(index)]);
}

bool AUS_NSL::is_finished(int32_t with_stages, int32_t run_end) {
    const bool done = LEAGUE::is_finished(with_stages, run_end);
    // The day's check makes the next finals stage once the stages before it
    // are over, ahead of the day's season-end test: the season is recorded
    // only when the Grand Final has been played.
    if (done && with_stages == 0 && run_end == 0 && last_stage_index + 1 < planned_stage_count) {
        bool over = true;
        for (int32_t k = 0; k <= last_stage_index && static_cast<size_t>(k) < stages.size(); ++k)
            if (stages[static_cast<size_t>(k)] && !stages[static_cast<size_t>(k)]->is_finished(0, 1)) over = false;
        if (over) advance_stage();
    }
    return done;
}

void AUS_NSL::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(kSource, 300);
        return;
    }
    bool made = true;
    if (last_stage_index == -1)
        made = create_semi_finals();
    else if (last_stage_index == 1)
        made = create_deciding_finals();
    else
        ++last_stage_index;
    // A finals stage that cannot be made ends the season with the stages
    // made: the season still closes and the change-over comes.
    if (!made) planned_stage_count = last_stage_index + 1;
}

bool AUS_NSL::create_semi_finals() {
    sort_table();
    if (rows.size() < 6) {
        report_failure(kSource, 400);
        return false;
    }
    if (stages.size() < static_cast<size_t>(STAGES)) stages.resize(static_cast<size_t>(STAGES), nullptr);
    // 3rd v 6th and 4th v 5th, the higher placed at home first.
    qx3_club* clubs[4] = {rows[2].club, rows[5].club, rows[3].club, rows[4].club};
    const int8_t seeds[4] = {4, 1, 3, 2};
    COMP_SCHEDULE table;
    get_schedule(0, table);
    auto* elimination = new (std::nothrow)
        CUP_STAGE(this, 4, clubs, 2, record, cup_rounds_from_schedule(table), season_year, 0, COMP_DOMESTIC_CLUBS, 0,
                  18, 1, false, 0, seeds);
    if (!elimination) {
        report_failure(kSource, 410);
        return false;
    }
    stages[0] = elimination;
    last_stage_index = 0;
    elimination->complete_round(0);
    qx3_club* major[2] = {rows[0].club, rows[1].club};
    const int8_t major_seeds[2] = {6, 5};
    get_schedule(1, table);
    auto* semi = new (std::nothrow) CUP_STAGE(this, 2, major, 1, record, cup_rounds_from_schedule(table), season_year,
                                              1, COMP_DOMESTIC_CLUBS, 0, 18, 1, false, 0, major_seeds);
    if (!semi) {
        report_failure(kSource, 420);
        return false;
    }
    stages[1] = semi;
    last_stage_index = 1;
    semi->complete_round(0);
    return true;
}

bool AUS_NSL::create_deciding_finals() {
    // The Major Semi Final's loser, the Minor Semi Final's winner, and the
    // Major Semi Final's winner, who waits for the Grand Final.
    const CUP_TEAM_ENTRY* places[3] = {entry_with_fate(finals_stage(1), CUP_FATE_RUNNER_UP),
                                       entry_with_fate(finals_stage(0), CUP_FATE_WINNER),
                                       entry_with_fate(finals_stage(1), CUP_FATE_WINNER)};
    qx3_club* clubs[3] = {};
    int8_t seeds[3] = {1, 2, 3};
    for (int k = 0; k < 3; ++k) {
        if (!places[k]) {
            report_failure(kSource, 500);
            return false;
        }
        clubs[k] = places[k]->club;
        seeds[k] = places[k]->seed;
    }
    COMP_SCHEDULE table;
    get_schedule(2, table);
    auto* finals = new (std::nothrow) CUP_STAGE(this, 3, clubs, 2, record, cup_rounds_from_schedule(table),
                                                season_year, 2, COMP_DOMESTIC_CLUBS, 0, 20, 0, false, 0, seeds);
    if (!finals) {
        report_failure(kSource, 510);
        return false;
    }
    stages[2] = finals;
    last_stage_index = 2;
    finals->complete_round(0);
    return true;
}

void AUS_NSL::record_season_history() {
    const CUP_STAGE* finals = finals_stage(2);
    const CUP_TEAM_ENTRY* winner = entry_with_fate(finals, CUP_FATE_WINNER);
    const CUP_TEAM_ENTRY* loser = entry_with_fate(finals, CUP_FATE_RUNNER_UP);
    // A season without a Grand Final has no champion to record.
    if (!winner || !loser || rows.empty()) return;
    add_comp_history_entry(this, winner->club, loser->club, rows[0].club, nullptr);
}

int32_t AUS_NSL::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE* fixture,
                                  int32_t) {
    if (!club) return 0;
    if (fixture) stage_index = fixture->stage_index;
    const uint8_t f = static_cast<uint8_t>(fate);
    switch (stage_index) {
    case -1:
        if (static_cast<int8_t>(fate) == FATE_QUALIFIED_B)
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, kPlayoffCode, 0, 40);
        // Out of contention: neither a record nor news.
        return static_cast<int8_t>(fate) == FATE_NOTHING_TO_PLAY_FOR ? -1 : 0;
    case 0:
        if (!fixture) return 0;
        if (f == CUP_FATE_IN)
            STAFF_RECORDS_REPORTS::add_qualified_for_round(
                club, record, fixture->stage_code, fixture->round_code,
                static_cast<uint8_t>(scale_by_position(50, 70, fixture->round_index, 2)));
        else if (f == CUP_FATE_WINNER)
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, kPreliminaryFinal, 80);
        else if (f == CUP_FATE_RUNNER_UP || f == CUP_FATE_OUT)
            STAFF_RECORDS_REPORTS::add_knocked_out_in_round(club, record, fixture->stage_code, fixture->round_code, 0);
        return 0;
    case 1:
        if (f == CUP_FATE_WINNER)
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, kGrandFinal, 80);
        else if (f == CUP_FATE_RUNNER_UP || f == CUP_FATE_OUT)
            // The loser still plays the Preliminary Final.
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, kPreliminaryFinal, 80);
        return 0;
    case 2:
        if (f == CUP_FATE_WINNER) STAFF_RECORDS_REPORTS::add_league_champions(club, record);
        return 0;
    default: return 0;
    }
}

void AUS_NSL::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                              int32_t value_2, int32_t full, COMP_TEXT* text) {
    if (!text) return;
    const qx3_club* club = comp_records::club_at(club_index);
    // value_2: the stage of a table fate (-1 the league itself).
    const int32_t stage = fixture ? fixture->stage_index : value_2;
    if (stage < -1 || stage > 2 || !club || !record) return;
    char out[600];
    const int g = club->short_name_gender;
    const int cg = record->short_name_gender;
    auto club_line = [&](const char* format) {
        lang_sprintf(out, format, g, g, club->short_name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
    };
    if (stage == -1) {
        if (full) {
            lang_sprintf(out, "{}<%s - Team Name>{} have qualified for the later stages of the {}<%s - Competition>{}.",
                         g, g, cg, cg, club->short_name, record->short_name);
            text->set_text(out);
            text->add_link(club->short_name, LINK_CLUB, object_of(club));
            text->add_link(record->short_name, LINK_COMPETITION, object_of(record));
        } else {
            club_line("{}<%s - Team Name>{} qualify for playoffs");
        }
        return;
    }
    // The finals: the cup-tie text in full; the headlines by stage.
    if (full || !fixture) {
        if (fixture) COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    const bool won = static_cast<uint8_t>(fate) == CUP_FATE_WINNER;
    if (stage == 1) {
        club_line(won ? "{}<%s - Team Name)>{} qualify for grand final" : "{}<%s - Team Name)>{} qualify for preliminary final");
        return;
    }
    if (!won) {
        COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    if (stage == 0) {
        club_line("{}<%s - Team Name)>{} qualify for preliminary final");
        return;
    }
    lang_sprintf(out, "{}<%s - Team Name)>{} win {}<%s Competition Name>{}", g, g, cg, cg, club->short_name,
                 record->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
    text->add_link(record->short_name, LINK_COMPETITION, object_of(record));
}

void AUS_NSL::map_zones(int32_t stage_index, uint8_t& expected, uint8_t& best, uint8_t& worst) {
    auto in_top_six = [](uint8_t v) { return v >= 1 && v <= 6; };
    auto lift = [](uint8_t v, uint8_t from, uint8_t to, uint8_t by) {
        return v >= from && v <= to ? static_cast<uint8_t>(v + by) : v;
    };
    switch (stage_index) {
    case -1:
        if (in_top_six(best)) best = 1;
        if (in_top_six(worst)) worst = 6;
        break;
    case 0:
        // Third to sixth: the Elimination Finals' places follow the top two.
        expected = lift(expected, 1, 3, 2);
        best = lift(best, 2, 3, 2);
        worst = lift(worst, 1, 3, 2);
        break;
    case 1:
        if (expected == 2) expected = 3;
        best = 1;
        worst = 3;
        break;
    default: break;
    }
}

TEAM_STATS_ROW* AUS_NSL::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                              uint8_t worst) {
    map_zones(stage_index, expected, best, worst);
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void AUS_NSL::set_fixture_substitutes(FIXTURE& fixture) {
    // Finals matches name five substitutes; the league's name three.
    const uint8_t named = fixture.stage_index < 0 ? substitutes_named : 5;
    fixture.bits = static_cast<uint16_t>((fixture.bits & ~0xFFu) | (named & 0x0F) | ((substitutes_used & 0x0F) << 4));
}
