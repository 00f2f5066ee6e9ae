// The Swedish First Division and its promotion play-off.
#include "swe_first.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "cup_stage.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "nation_frame.h"
#include "swe_common.h"
#include "well_known.h"

#include <new>

namespace {
constexpr const char* kSource = "swe_first.cpp";

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
bool lower_levels_played() {
    const qx3_nation* n = comp_records::nation_at(well_known::SWEDEN);
    return n && (n->league_selection & 4);
}
}  // namespace

SWE_FIRST::SWE_FIRST(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 28, 1, [this] { return select_clubs(); }, kSource);
}

SWE_FIRST::~SWE_FIRST() = default;

int32_t SWE_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[2] = 0;
    rules.places[0] = 2;
    rules.places[1] = 1;
    rules.places[3] = 3;
    rules.upper = well_known::SWEDISH_PREMIER_DIVISION;
    rules.lower = lower_levels_played() ? well_known::SWEDISH_SECOND_DIVISION : -1;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t SWE_FIRST::select_clubs() { return nation_frame::select_league_clubs(*this, 16, -1); }

bool SWE_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(sweden::first_calendar(season_year), 0, out);
        return true;
    }
    if (stage_index == 0) {
        cup_rounds_to_schedule(sweden::first_playoff_rounds(season_year), 0, out);
        return true;
    }
    return false;
}

bool SWE_FIRST::process_day(const DATE* today, int8_t end_of_day) {
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

void SWE_FIRST::advance_stage() {
    if (last_stage_index >= 0) {
        report_failure(kSource, 100);
        return;
    }
    LEAGUE* premier = sweden::running_premier();
    if (!premier) {
        // No Premier Division: no play-off this season.
        report_failure(kSource, 101);
        planned_stage_count = 0;
        return;
    }
    // Asked again on a later day until the Premier Division has finished.
    if (!premier->is_finished(0, 1)) return;
    premier->end_of_stage();
    make_first_division_playoff();
}

bool SWE_FIRST::make_first_division_playoff() {
    LEAGUE* premier = sweden::running_premier();
    qx3_club* clubs[2] = {};
    for (const LEAGUE_ROW& r : rows)
        if (r.club && r.fate == FATE_PROMOTION_PLAY_OFF) {
            clubs[0] = r.club;
            break;
        }
    if (premier)
        for (const LEAGUE_ROW& r : premier->rows)
            if (r.club && r.fate == FATE_RELEGATION_PLAY_OFF) {
                clubs[1] = r.club;
                break;
            }
    // A play-off short of a club is not made, and not counted.
    if (!clubs[0] || !clubs[1] || stages.empty()) {
        report_failure(kSource, 200);
        planned_stage_count = 0;
        return false;
    }
    const std::vector<CUP_ROUND> rounds = sweden::first_playoff_rounds(season_year);
    auto* stage = new (std::nothrow) CUP_STAGE(this, 2, clubs, static_cast<int16_t>(rounds.size()), record, rounds,
                                               season_year, 0, COMP_DOMESTIC_CLUBS, 0, 20, 0, false, 0, nullptr);
    if (!stage) {
        report_failure(kSource, 210);
        planned_stage_count = 0;
        return false;
    }
    stages[0] = stage;
    last_stage_index = 0;
    stage->complete_round(0);
    return true;
}

int32_t SWE_FIRST::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE*,
                                    int32_t) {
    if (!club || !record) return 0;
    if (stage_index == -1) {
        switch (static_cast<int8_t>(fate)) {
        case FATE_PROMOTED: STAFF_RECORDS_REPORTS::add_promotion(club, record, 100); break;
        case FATE_PROMOTION_PLAY_OFF: STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, 160, 40); break;
        case FATE_RELEGATED: STAFF_RECORDS_REPORTS::add_relegation(club, record); break;
        case FATE_CHAMPIONS: STAFF_RECORDS_REPORTS::add_league_champions(club, record); break;
        default: break;
        }
        return 0;
    }
    if (stage_index != 0) return 0;
    const bool won = static_cast<uint8_t>(fate) == CUP_FATE_WINNER;
    if (club->division == record) {
        LEAGUE_ROW* row = find_club_row(club);
        if (!row) return 0;
        if (won) {
            STAFF_RECORDS_REPORTS::add_promotion(club, record, 50);
            row->fate = FATE_PROMOTED;
        } else {
            row->fate = FATE_NOTHING_TO_PLAY_FOR;
        }
        return record->id;
    }
    LEAGUE* premier = sweden::running_premier();
    LEAGUE_ROW* row = premier ? premier->find_club_row(club) : nullptr;
    if (!row) return 0;
    if (won) {
        row->fate = FATE_NOTHING_TO_PLAY_FOR;
    } else {
        STAFF_RECORDS_REPORTS::add_relegation(club, premier->record);
        row->fate = FATE_RELEGATED;
    }
    return premier->record ? premier->record->id : 0;
}

void SWE_FIRST::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                int32_t value_2, int32_t full, COMP_TEXT* text) {
    if (full || !fixture || fixture->stage_index != 0) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    const qx3_club* club = comp_records::club_at(club_index);
    if (!text || !club) return;
    // The record's answer is the Premier Division's id for its club; the
    // club's division tells the same until the change of season.
    const qx3_club_comp* premier = sweden::premier_record();
    const bool premier_club = premier && club->division == premier;
    const bool won = static_cast<uint8_t>(fate) == CUP_FATE_WINNER;
    const char* t = won            ? (premier_club ? "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation"
                                                   : "{}<%s - Team Name(e.g.Brighton)>{} win promotion")
                    : premier_club ? "{}<%s - Team Name(e.g.Brighton)>{} relegated"
                                   : nullptr;
    if (!t) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    char out[400];
    const int g = club->short_name_gender;
    lang_sprintf(out, t, g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}

TEAM_STATS_ROW* SWE_FIRST::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                                uint8_t worst) {
    if (!club) return nullptr;
    if (stage_index == -1) {
        if (best == 3) best = 1;
        return COMP::set_club_table_zones(club, -1, expected, best, worst);
    }
    if (stage_index != 0) return COMP::set_club_table_zones(club, -1, expected, best, worst);
    if (club->division == record) {
        auto odd = [](uint8_t v) { return static_cast<uint8_t>(2 * v - 1); };
        return COMP::set_club_table_zones(club, -1, odd(expected), odd(best), odd(worst));
    }
    // The Premier Division's club: its bands there, clear (10) or down (13);
    // any other code leaves the byte as it was.
    LEAGUE* premier = sweden::running_premier();
    if (!premier || !premier->stats) return nullptr;
    const TEAM_STATS_ROW* now = premier->stats->find_team_row(club);
    uint8_t v[3] = {expected, best, worst};
    for (int k = 0; k < 3; ++k) v[k] = v[k] == 1 ? 10 : v[k] == 2 ? 13 : now ? now->zones[k] : v[k];
    return premier->COMP::set_club_table_zones(club, -1, v[0], v[1], v[2]);
}

void SWE_FIRST::start_new_season() {
    planned_stage_count = 1;
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
