// The Polish Second Division: its calendar, its clubs and the promotion
// play-off with the First Division.
#include "pol_second.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "cup_stage.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "nation_frame.h"
#include "well_known.h"

#include <new>

namespace {
constexpr const char* kSource = "pol_second.cpp";
constexpr int32_t kPlayOffStage = 0;

using namespace nation_frame::calendar_names;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

struct ROUND_DAY {
    int8_t day, month, year_offset, weekday;
};
// Saturday afternoons, Wednesday evenings.
const ROUND_DAY kCalendar[38] = {
    {29, JUL, 0, SAT}, {5, AUG, 0, SAT},  {12, AUG, 0, SAT}, {19, AUG, 0, SAT}, {26, AUG, 0, SAT},
    {2, SEP, 0, SAT},  {9, SEP, 0, SAT},  {16, SEP, 0, SAT}, {20, SEP, 0, WED}, {30, SEP, 0, SAT},
    {4, OCT, 0, WED},  {14, OCT, 0, SAT}, {18, OCT, 0, WED}, {21, OCT, 0, SAT}, {28, OCT, 0, SAT},
    {4, NOV, 0, SAT},  {11, NOV, 0, SAT}, {18, NOV, 0, SAT}, {25, NOV, 0, SAT}, {19, FEB, 1, SAT},
    {23, FEB, 1, WED}, {26, FEB, 1, SAT}, {1, MAR, 1, WED},  {4, MAR, 1, SAT},  {11, MAR, 1, SAT},
    {15, MAR, 1, WED}, {18, MAR, 1, SAT}, {25, MAR, 1, SAT}, {1, APR, 1, SAT},  {8, APR, 1, SAT},
    {15, APR, 1, SAT}, {22, APR, 1, SAT}, {29, APR, 1, SAT}, {6, MAY, 1, SAT},  {13, MAY, 1, SAT},
    {20, MAY, 1, SAT}, {24, MAY, 1, WED}, {27, MAY, 1, SAT},
};

LEAGUE* first_division() { return nation_frame::running_league(well_known::POLISH_FIRST_DIVISION); }
}  // namespace

POL_SECOND::POL_SECOND(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 31, 1, [this] { return select_clubs(); }, kSource);
}

POL_SECOND::~POL_SECOND() = default;

std::vector<LEAGUE_SCHEDULE_ENTRY> POL_SECOND::calendar(int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(38);
    for (int16_t i = 0; i < 38; ++i) {
        const ROUND_DAY& d = kCalendar[i];
        nation_frame::set_matchday(
            s, i, nation_frame::MATCHDAY{d.day, d.month, d.year_offset, d.weekday, static_cast<uint8_t>(d.weekday == SAT ? 1 : 2)},
            season_year);
    }
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

std::vector<CUP_ROUND> POL_SECOND::play_off_round(int16_t season_year) {
    // Two legs four days apart; extra time and penalties in the second.
    const nation_frame::CUP_ROUND_ROW row{28, MAY, 1, SUN, 3, JUN, 1, SAT, 1, 0, PLAY_OFF_ROUND, 0, {0, 3, 0}, 5,
                                          2,  1,   2, 0,   0, 2,   4, 0,   0, 0};
    return nation_frame::cup_rounds(&row, 1, season_year);
}

bool POL_SECOND::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(calendar(season_year), 0, out);
        return true;
    }
    if (stage_index != kPlayOffStage) return false;
    cup_rounds_to_schedule(play_off_round(season_year), 0, out);
    return true;
}

int32_t POL_SECOND::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[0] = 4;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 2;
    rules.places[0] = 2;
    rules.places[1] = 1;
    rules.places[3] = 4;
    rules.upper = well_known::POLISH_FIRST_DIVISION;
    rules.flags = 0;
    rules.substitutes_named = 6;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 3;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t POL_SECOND::select_clubs() { return nation_frame::select_league_clubs(*this, CLUBS, SHARE); }

bool POL_SECOND::process_day(const DATE* today, int8_t end_of_day) {
    // The season's record waits for the play-off.
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

void POL_SECOND::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(kSource, 300);
        return;
    }
    if (LEAGUE* first = first_division()) {
        // Asked again each day until the First Division has finished.
        if (!first->is_finished(0, 1)) return;
        first->end_of_stage();
    }
    ++last_stage_index;
    if (last_stage_index == kPlayOffStage) create_play_off_stage();
}

void POL_SECOND::create_play_off_stage() {
    if (stages.empty()) stages.assign(1, nullptr);
    qx3_club* clubs[2] = {};
    for (const LEAGUE_ROW& r : rows)
        if (r.club && r.fate == FATE_PROMOTION_PLAY_OFF) clubs[0] = r.club;
    if (!clubs[0]) {
        report_failure(kSource, 400);
        return;
    }
    if (LEAGUE* first = first_division())
        for (const LEAGUE_ROW& r : first->rows)
            if (r.club && r.fate == FATE_RELEGATION_PLAY_OFF) clubs[1] = r.club;
    if (!clubs[1]) return;
    auto* stage = new (std::nothrow) CUP_STAGE(this, 2, clubs, 1, record, play_off_round(season_year), season_year,
                                               kPlayOffStage, COMP_DOMESTIC_CLUBS, 0, 20, 0, false, 0, nullptr);
    if (!stage) {
        report_failure(kSource, 410);
        return;
    }
    stages[0] = stage;
    stage->complete_round(0);
}

int32_t POL_SECOND::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE*,
                                     int32_t) {
    if (!club || !record) return 0;
    if (stage_index == -1) {
        switch (static_cast<int8_t>(fate)) {
        case FATE_PROMOTED: STAFF_RECORDS_REPORTS::add_promotion(club, record, 100); break;
        case FATE_PROMOTION_PLAY_OFF: STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, PLAY_OFF_ROUND, 40); break;
        case FATE_RELEGATED: STAFF_RECORDS_REPORTS::add_relegation(club, record); break;
        case FATE_CHAMPIONS: STAFF_RECORDS_REPORTS::add_league_champions(club, record); break;
        default: break;
        }
        return 0;
    }
    if (stage_index != kPlayOffStage) return 0;
    const bool won = static_cast<uint8_t>(fate) == CUP_FATE_WINNER;
    if (club->division == record) {
        LEAGUE_ROW* r = find_club_row(club);
        if (!r) return 0;
        r->fate = won ? FATE_PROMOTED : FATE_NOTHING_TO_PLAY_FOR;
        if (won) STAFF_RECORDS_REPORTS::add_promotion(club, record, 50);
        return record->id;
    }
    LEAGUE* first = first_division();
    LEAGUE_ROW* r = first && first->record ? first->find_club_row(club) : nullptr;
    if (!r) return 0;
    r->fate = won ? FATE_NOTHING_TO_PLAY_FOR : FATE_RELEGATED;
    if (!won) STAFF_RECORDS_REPORTS::add_relegation(club, first->record);
    return first->record->id;
}

void POL_SECOND::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                 int32_t value_2, int32_t full, COMP_TEXT* text) {
    const qx3_club* club = comp_records::club_at(club_index);
    const int32_t stage = fixture ? fixture->stage_index : value_2;
    const bool play_off = stage == kPlayOffStage;
    // The First Division's club of the tie: the play-off's second entry,
    // else a club of that division.
    bool of_first = false;
    if (play_off && club) {
        const auto* tie = !stages.empty() ? dynamic_cast<const CUP*>(stages[0]) : nullptr;
        const qx3_club_comp* first = nation_frame::record_at(well_known::POLISH_FIRST_DIVISION);
        of_first = tie && tie->entries.size() == 2 ? tie->entries[1].club == club : first && club->division == first;
        if (!fixture && first) of_first = value == first->id;
    }
    const char* headline = nullptr;
    if (play_off && static_cast<uint8_t>(fate) == CUP_FATE_WINNER)
        headline = of_first ? "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation"
                            : "{}<%s - Team Name(e.g.Brighton)>{} win promotion";
    else if (of_first)
        headline = "{}<%s - Team Name(e.g.Falkirk)>{} relegated";
    if (!headline || !club || !text) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    char out[400];
    const int g = club->short_name_gender;
    lang_sprintf(out, headline, g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}

TEAM_STATS_ROW* POL_SECOND::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t p, uint8_t b,
                                                 uint8_t w) {
    if (!club) return nullptr;
    if (stage_index == -1)
        return COMP::set_club_table_zones(club, -1, p, b == 3 ? 2 : b, w == 3 ? 4 : w);
    if (stage_index == kPlayOffStage) {
        LEAGUE* first = first_division();
        if (first && first->record && club->division == first->record) {
            auto m = [](uint8_t v) { return static_cast<uint8_t>(v == 1 ? 13 : v == 2 ? 16 : v); };
            return first->COMP::set_club_table_zones(club, -1, m(p), m(b), m(w));
        }
        auto twice = [](uint8_t v) { return static_cast<uint8_t>(2 * v); };
        return COMP::set_club_table_zones(club, -1, twice(p), twice(b), twice(w));
    }
    return COMP::set_club_table_zones(club, -1, p, b, w);
}

void POL_SECOND::start_new_season() {
    planned_stage_count = 1;
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
