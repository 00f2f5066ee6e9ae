// The Scottish First Division and its 1999 play-off group.
#include "sco_first.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "sco_common.h"
#include "well_known.h"

#include <new>
#include <vector>

namespace {
constexpr const char* kSource = "sco_first.cpp";

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

int32_t planned_stages(int16_t season_year) { return season_year == scotland::FIRST_SEASON ? 1 : 0; }

// The premier-division club's place codes in the play-off group: first
// stays eighth, second and third are tenth.
uint8_t premier_place(uint8_t v) { return v == 1 ? 8 : (v == 2 || v == 3) ? 10 : v; }
// A first-division club's: second and third are third.
uint8_t first_place(uint8_t v) { return (v == 2 || v == 3) ? 3 : v; }
}  // namespace

SCO_FIRST::SCO_FIRST(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 24, planned_stages(season_year),
                                   [this] { return select_clubs(); }, kSource);
}

SCO_FIRST::~SCO_FIRST() = default;

int32_t SCO_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 4;
    rules.places[0] = 1;
    if (season_year == scotland::FIRST_SEASON)
        rules.places[1] = 2;
    else
        rules.places[3] = 2;
    rules.upper = well_known::SCOTTISH_PREMIER_DIVISION;
    rules.lower = well_known::SCOTTISH_SECOND_DIVISION;
    rules.flags = 0;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t SCO_FIRST::select_clubs() { return nation_frame::select_league_clubs(*this, 10, 25000); }

bool SCO_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(scotland::first_calendar(season_year), 0, out);
        return true;
    }
    if (stage_index == 0) {
        nation_frame::schedule_to_table(scotland::playoff_group_calendar(season_year), scotland::PLAYOFF_GROUP, out);
        return true;
    }
    return false;
}

void SCO_FIRST::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(kSource, 100);
        return;
    }
    LEAGUE* premier = nation_frame::running_league(well_known::SCOTTISH_PREMIER_DIVISION);
    if (!premier) {
        report_failure(kSource, 101);
        planned_stage_count = last_stage_index + 1;
        return;
    }
    // Asked again on a later day until the Premier Division has finished.
    if (!premier->is_finished(0, 1)) return;
    premier->end_of_stage();
    if (last_stage_index == -1 && create_playoff_group()) {
        last_stage_index = 0;
        return;
    }
    // No group: the stage is dropped from the plan, so that the season can
    // end; a stage is counted only when made.
    planned_stage_count = last_stage_index + 1;
}

bool SCO_FIRST::create_playoff_group() {
    std::vector<qx3_club*> clubs;
    for (const LEAGUE_ROW& r : rows)
        if (r.club && r.fate == FATE_PROMOTION_PLAY_OFF) clubs.push_back(r.club);
    if (clubs.size() != 2) {
        report_failure(kSource, 200);
        return false;
    }
    LEAGUE* premier = nation_frame::running_league(well_known::SCOTTISH_PREMIER_DIVISION);
    const LEAGUE_ROW* tenth = nullptr;
    if (premier)
        for (const LEAGUE_ROW& r : premier->rows)
            if (r.club && r.fate == FATE_RELEGATION_PLAY_OFF) {
                tenth = &r;
                break;
            }
    if (!tenth) return false;
    clubs.push_back(tenth->club);
    COMP_SCHEDULE table;
    get_schedule(0, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    static const uint8_t kTieBreaks[4] = {1, 2, 4, 0};  // goal difference, goals for, head-to-head
    static const uint8_t kPlaces[4] = {2, 0, 0, 0};
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, 3, clubs.data(), 1, record, dates.data(), static_cast<int16_t>(dates.size()), 3, 1, 5,
                     kTieBreaks, kPlaces, season_year, 0, scotland::PLAYOFF_GROUP, 20, COMP_DOMESTIC_CLUBS, 0, 34,
                     -1, 0, 2);
    if (!stage) {
        report_failure(kSource, 210);
        return false;
    }
    if (stages.empty()) stages.assign(1, nullptr);
    stages[0] = stage;
    return true;
}

int32_t SCO_FIRST::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE*,
                                    int32_t) {
    if (!club) return 0;
    if (stage_index == -1) {
        switch (fate) {
        case FATE_PROMOTED: STAFF_RECORDS_REPORTS::add_promotion(club, record, 100); break;
        case FATE_PROMOTION_PLAY_OFF:
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, scotland::PLAYOFF_GROUP, 0, 40);
            break;
        case FATE_RELEGATED: STAFF_RECORDS_REPORTS::add_relegation(club, record); break;
        case FATE_CHAMPIONS: STAFF_RECORDS_REPORTS::add_league_champions(club, record); break;
        default: break;
        }
        return 0;
    }
    if (stage_index != 0 || !record) return 0;
    const bool promoted = static_cast<int8_t>(fate) == FATE_PROMOTED;
    if (club->division == record) {
        LEAGUE_ROW* row = find_club_row(club);
        if (!row) return 0;
        if (promoted) STAFF_RECORDS_REPORTS::add_promotion(club, record, 50);
        row->fate = promoted ? FATE_PROMOTED : FATE_NOTHING_TO_PLAY_FOR;
        return record->id;
    }
    LEAGUE* premier = nation_frame::running_league(well_known::SCOTTISH_PREMIER_DIVISION);
    LEAGUE_ROW* row = premier ? premier->find_club_row(club) : nullptr;
    if (!row) return 0;
    if (!promoted) STAFF_RECORDS_REPORTS::add_relegation(club, premier->record);
    row->fate = promoted ? FATE_NOTHING_TO_PLAY_FOR : FATE_RELEGATED;
    return premier->record->id;
}

void SCO_FIRST::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                int32_t value_2, int32_t full, COMP_TEXT* text) {
    // value_2: the stage the fate was given in; value: the division whose
    // row the group decided.
    if (fixture || value_2 != 0) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    const qx3_club* club = comp_records::club_at(club_index);
    if (!text || !club || !record) return;
    const bool top_two = static_cast<int8_t>(fate) == FATE_PROMOTED;
    const qx3_club_comp* premier = nation_frame::record_at(well_known::SCOTTISH_PREMIER_DIVISION);
    const bool premier_club = premier && value == premier->id;
    char out[600];
    const int g = club->short_name_gender;
    if (full) {
        const int cg = record->name_gender;
        lang_sprintf(out,
                     top_two ? "{}<%s - Team Name(e.g.Brighton)>{} have finished in the top two places of the "
                               "{}<%s - Competition(e.g.Scottish First Division)>{} playoff group."
                             : "{}<%s - Team Name(e.g.Brighton)>{} have finished bottom of the {}<%s - "
                               "Competition(e.g.Scottish First Division)>{} playoff group.",
                     g, g, cg, cg, club->short_name, record->name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
        text->add_link(record->name, LINK_COMPETITION, object_of(record));
        return;
    }
    const char* headline = top_two ? (premier_club ? "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation"
                                                   : "{}<%s - Team Name(e.g.Brighton)>{} win promotion")
                                   : (premier_club ? "{}<%s - Team Name(e.g.Falkirk)>{} relegated"
                                                   : "{}<%s - Team Name(e.g.Falkirk)>{} miss out on promotion");
    lang_sprintf(out, headline, g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}

TEAM_STATS_ROW* SCO_FIRST::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                                uint8_t worst) {
    if (season_year != scotland::FIRST_SEASON || !club)
        return LEAGUE::set_club_table_zones(club, stage_index, expected, best, worst);
    if (stage_index == -1) {
        if (best == 2) best = 1;
    } else if (stage_index == 0 && club->division != record) {
        LEAGUE* premier = nation_frame::running_league(well_known::SCOTTISH_PREMIER_DIVISION);
        if (!premier) return nullptr;
        return premier->COMP::set_club_table_zones(club, -1, premier_place(expected), premier_place(best),
                                                   premier_place(worst));
    } else if (stage_index == 0) {
        expected = first_place(expected);
        best = first_place(best);
        worst = first_place(worst);
    }
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void SCO_FIRST::start_new_season() {
    // The play-off group is the 1999 season's alone.
    planned_stage_count = planned_stages(static_cast<int16_t>(season_year + 1));
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
