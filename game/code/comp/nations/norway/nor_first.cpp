// The Norwegian First Division and its promotion play-off.
#include "nor_first.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "cup_stage.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "nation_frame.h"
#include "nor_common.h"
#include "well_known.h"

#include <new>

namespace {
constexpr const char* kSource = "nor_first.cpp";

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

// The premier division's row places in the play-off: the winner stays
// eleventh or better, the loser goes down with the last.
uint8_t premier_place(uint8_t v) { return v == 1 ? 11 : v == 2 ? 14 : v; }
}  // namespace

NOR_FIRST::NOR_FIRST(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 21, 1, [this] { return select_clubs(); },
                                   kSource);
}

NOR_FIRST::~NOR_FIRST() = default;

int16_t NOR_FIRST::clubs_to_enter() {
    const qx3_club_comp* division = nation_frame::record_at(well_known::NORWEGIAN_FIRST_DIVISION);
    return nation_frame::division_clubs(division).size() == 14 ? 14 : 16;
}

int32_t NOR_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[0] = 2;
    rules.places[1] = 1;
    rules.places[3] = 4;
    rules.upper = well_known::NORWEGIAN_PREMIER_DIVISION;
    rules.substitutes_named = 7;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t NOR_FIRST::select_clubs() {
    const int16_t teams = clubs_to_enter();
    if (teams == 14) zone_counts[3] = 2;
    return nation_frame::select_league_clubs(*this, teams, -1);
}

bool NOR_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        // The calendar follows the clubs the division enters.
        nation_frame::schedule_to_table(norway::first_calendar(season_year, clubs_to_enter() == 16), 0, out);
        return true;
    }
    if (stage_index == 0) {
        cup_rounds_to_schedule(norway::playoff_round(season_year), 0, out);
        return true;
    }
    return false;
}

void NOR_FIRST::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(kSource, 100);
        return;
    }
    LEAGUE* premier = nation_frame::running_league(well_known::NORWEGIAN_PREMIER_DIVISION);
    if (!premier) {
        report_failure(kSource, 101);
        planned_stage_count = last_stage_index + 1;
        return;
    }
    // Asked again on a later day until the Premier Division has finished.
    if (!premier->is_finished(0, 1)) return;
    premier->end_of_stage();
    if (last_stage_index == -1 && create_promotion_playoff()) {
        last_stage_index = 0;
        return;
    }
    // No play-off: the stage leaves the season's plan, so that the season
    // can end; only a stage made is counted.
    planned_stage_count = last_stage_index + 1;
}

bool NOR_FIRST::create_promotion_playoff() {
    qx3_club* clubs[2] = {};
    for (const LEAGUE_ROW& r : rows)
        if (r.club && r.fate == FATE_PROMOTION_PLAY_OFF) clubs[0] = r.club;
    if (!clubs[0]) {
        report_failure(kSource, 200);
        return false;
    }
    LEAGUE* premier = nation_frame::running_league(well_known::NORWEGIAN_PREMIER_DIVISION);
    if (premier)
        for (const LEAGUE_ROW& r : premier->rows)
            if (r.club && r.fate == FATE_RELEGATION_PLAY_OFF) clubs[1] = r.club;
    if (!clubs[1]) return false;
    const std::vector<CUP_ROUND> rounds = norway::playoff_round(season_year);
    // The fixed tree: the First Division's club at home in the first leg.
    auto* stage = new (std::nothrow) CUP_STAGE(this, 2, clubs, 1, record, rounds, season_year, 0, COMP_DOMESTIC_CLUBS,
                                               0, 20, 1, false, 0, nullptr);
    if (!stage) {
        report_failure(kSource, 210);
        return false;
    }
    if (stages.empty()) stages.assign(1, nullptr);
    stages[0] = stage;
    stage->complete_round(0);
    return true;
}

int32_t NOR_FIRST::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE*,
                                    int32_t) {
    if (!club) return 0;
    if (stage_index == -1) {
        switch (fate) {
        case FATE_PROMOTED: STAFF_RECORDS_REPORTS::add_promotion(club, record, 100); break;
        case FATE_PROMOTION_PLAY_OFF:
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, norway::PLAYOFF_ROUND_CODE, 40);
            break;
        case FATE_RELEGATED: STAFF_RECORDS_REPORTS::add_relegation(club, record); break;
        case FATE_CHAMPIONS: STAFF_RECORDS_REPORTS::add_league_champions(club, record); break;
        default: break;
        }
        return 0;
    }
    if (!record) return 0;
    const bool winner = fate == CUP_FATE_WINNER;
    if (club->division == record) {
        LEAGUE_ROW* row = find_club_row(club);
        if (!row) return 0;
        if (winner) STAFF_RECORDS_REPORTS::add_promotion(club, record, 50);
        row->fate = winner ? FATE_PROMOTED : FATE_NOTHING_TO_PLAY_FOR;
        return record->id;
    }
    LEAGUE* premier = nation_frame::running_league(well_known::NORWEGIAN_PREMIER_DIVISION);
    LEAGUE_ROW* row = premier ? premier->find_club_row(club) : nullptr;
    if (!row || !premier->record) return 0;
    if (!winner) STAFF_RECORDS_REPORTS::add_relegation(club, premier->record);
    row->fate = winner ? FATE_NOTHING_TO_PLAY_FOR : FATE_RELEGATED;
    return premier->record->id;
}

bool NOR_FIRST::premier_side(const qx3_club* club) const {
    // The play-off's second entry is the Premier Division's club; once the
    // stage is gone the club's division tells.
    if (last_stage_index >= 0 && !stages.empty() && stages[0]) {
        const CUP* playoff = static_cast<const CUP*>(stages[0]);
        return playoff->entries.size() == 2 && playoff->entries[1].club == club;
    }
    return comp_records::comp_is(club->division, well_known::NORWEGIAN_PREMIER_DIVISION);
}

void NOR_FIRST::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                int32_t value_2, int32_t full, COMP_TEXT* text) {
    const qx3_club* club = comp_records::club_at(club_index);
    const bool playoff = fixture && fixture->stage_index == 0;
    if (full || !playoff || !club || !text) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    const bool premier = premier_side(club);
    const char* headline = nullptr;
    if (fate == CUP_FATE_WINNER)
        headline = premier ? "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation"
                           : "{}<%s - Team Name(e.g.Brighton)>{} win promotion";
    else if (premier)
        headline = "{}<%s - Team Name(e.g.Falkirk)>{} relegated";
    if (!headline) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    char out[400];
    const int g = club->short_name_gender;
    lang_sprintf(out, headline, g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}

TEAM_STATS_ROW* NOR_FIRST::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                                uint8_t worst) {
    if (!club) return nullptr;
    if (stage_index == -1) {
        if (best == 3) best = 2;
        if (worst == 3) worst = 4;
        return LEAGUE::set_club_table_zones(club, stage_index, expected, best, worst);
    }
    if (stage_index != 0) return LEAGUE::set_club_table_zones(club, stage_index, expected, best, worst);
    if (club->division == record) {
        auto twice = [](uint8_t v) { return static_cast<uint8_t>(v * 2); };
        return COMP::set_club_table_zones(club, -1, twice(expected), twice(best), twice(worst));
    }
    LEAGUE* premier = nation_frame::running_league(well_known::NORWEGIAN_PREMIER_DIVISION);
    if (!premier) return nullptr;
    return premier->COMP::set_club_table_zones(club, -1, premier_place(expected), premier_place(best),
                                               premier_place(worst));
}

void NOR_FIRST::start_new_season() {
    // The play-off is planned again every season.
    planned_stage_count = 1;
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
