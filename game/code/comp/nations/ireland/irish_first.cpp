// The Irish first divisions and their promotion play-off.
#include "irish_first.h"

#include "Cup.h"
#include "Database.h"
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
ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
constexpr int16_t kTeams = 10;
}  // namespace

IRISH_FIRST::IRISH_FIRST(const irish::FIRST_DIVISION_VALUES& s, int16_t season_year, qx3_club_comp* comp_record)
    : values_(s) {
    nation_frame::construct_league(*this, season_year, comp_record, values_.ruling_body, 1,
                                   [this] { return select_clubs(); }, values_.source);
}

IRISH_FIRST::~IRISH_FIRST() = default;

LEAGUE* IRISH_FIRST::premier() const { return nation_frame::running_league(*values_.premier); }

int32_t IRISH_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 4;
    rules.tie_breaks[0] = 1;  // goal difference
    rules.tie_breaks[1] = 2;  // goals for
    rules.tie_breaks[2] = 4;  // head-to-head
    rules.places[0] = values_.promotion_places;
    rules.places[1] = 1;
    rules.upper = *values_.premier;
    rules.flags = 2;
    rules.substitutes_named = values_.substitutes_named;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, values_.source, 40);
    return 1;
}

int32_t IRISH_FIRST::select_clubs() { return nation_frame::select_league_clubs(*this, kTeams, values_.prize_share); }

std::vector<CUP_ROUND> IRISH_FIRST::playoff_round() const {
    // A drawn first leg stands; the second goes to extra time and penalties.
    const nation_frame::CUP_ROUND_ROW row = {values_.draw_day, values_.draw_month, 1, values_.draw_weekday, values_.leg_day,
                                             values_.leg_month, 1, nation_frame::calendar_names::THU, 1, 0,
                                             irish::PLAYOFF_ROUND, 0, {0, 3, 0}, 5, 2, 1, 2, 0, 0, 2,
                                             values_.days_to_second_leg, 0, 0, 0};
    return nation_frame::cup_rounds(&row, 1, season_year);
}

bool IRISH_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(values_.calendar(season_year), 0, out);
        return true;
    }
    if (stage_index == 0) {
        cup_rounds_to_schedule(playoff_round(), 0, out);
        return true;
    }
    return false;
}

void IRISH_FIRST::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(values_.source, 100);
        return;
    }
    LEAGUE* p = premier();
    if (!p) {
        // No premier division to play against: the season ends without.
        report_failure(values_.source, 101);
        planned_stage_count = last_stage_index + 1;
        return;
    }
    // Asked again each day until the premier division has finished.
    if (!p->is_finished(0, 1)) return;
    p->end_of_stage();
    if (last_stage_index == -1 && create_promotion_playoff()) {
        last_stage_index = 0;
        return;
    }
    // No play-off: the stage leaves the plan, so that the season can end; a
    // stage is counted only when made.
    planned_stage_count = last_stage_index + 1;
}

bool IRISH_FIRST::create_promotion_playoff() {
    // The last row of each table, in row order, with the play-off fate.
    qx3_club* clubs[2] = {};
    for (const LEAGUE_ROW& r : rows)
        if (r.club && r.fate == FATE_PROMOTION_PLAY_OFF) clubs[0] = r.club;
    if (!clubs[0]) {
        report_failure(values_.source, 200);
        return false;
    }
    LEAGUE* p = premier();
    if (p)
        for (const LEAGUE_ROW& r : p->rows)
            if (r.club && r.fate == FATE_RELEGATION_PLAY_OFF) clubs[1] = r.club;
    if (!clubs[1]) return false;
    const std::vector<CUP_ROUND> rounds = playoff_round();
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, 2, clubs, static_cast<int16_t>(rounds.size()), record, rounds, season_year, 0,
                  COMP_DOMESTIC_CLUBS, 0, 20, 0, false, 0, nullptr);
    if (!stage) {
        report_failure(values_.source, 210);
        return false;
    }
    if (stages.empty()) stages.assign(1, nullptr);
    stages[0] = stage;
    stage->complete_round(0);
    return true;
}

int32_t IRISH_FIRST::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE*,
                                      int32_t) {
    if (!club) return 0;
    if (stage_index == -1) {
        switch (static_cast<int8_t>(fate)) {
        case FATE_PROMOTED: STAFF_RECORDS_REPORTS::add_promotion(club, record, 100); break;
        case FATE_PROMOTION_PLAY_OFF:
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, irish::PLAYOFF_ROUND, 40);
            break;
        case FATE_RELEGATED: STAFF_RECORDS_REPORTS::add_relegation(club, record); break;
        case FATE_CHAMPIONS: STAFF_RECORDS_REPORTS::add_league_champions(club, record); break;
        default: break;
        }
        return 0;
    }
    if (!record) return 0;
    const bool won = fate == CUP_FATE_WINNER;
    if (club->division == record) {
        LEAGUE_ROW* row = find_club_row(club);
        if (!row) return 0;
        if (won) STAFF_RECORDS_REPORTS::add_promotion(club, record, 50);
        row->fate = won ? FATE_PROMOTED : FATE_NOTHING_TO_PLAY_FOR;
        return record->id;
    }
    LEAGUE* p = premier();
    LEAGUE_ROW* row = p ? p->find_club_row(club) : nullptr;
    if (!row || !p->record) return 0;
    if (!won) STAFF_RECORDS_REPORTS::add_relegation(club, p->record);
    row->fate = won ? FATE_NOTHING_TO_PLAY_FOR : FATE_RELEGATED;
    return p->record->id;
}

void IRISH_FIRST::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                  int32_t value_2, int32_t full, COMP_TEXT* text) {
    const qx3_club* club = comp_records::club_at(club_index);
    if (!fixture || fixture->round_code != irish::PLAYOFF_ROUND || !club || !text) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    // The premier division's club of the play-off: the stage's second
    // entry while the stage stands, else the club still in that division.
    bool premier_club = false;
    const CUP* stage = stages.empty() ? nullptr : dynamic_cast<const CUP*>(stages[0]);
    if (stage && stage->entries.size() == 2)
        premier_club = stage->entries[1].club == club;
    else
        premier_club = nation_frame::in_division(club, *values_.premier);
    const bool won = static_cast<uint8_t>(fate) == CUP_FATE_WINNER;
    const char* headline = nullptr;
    if (won)
        headline = premier_club ? "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation"
                                : "{}<%s - Team Name(e.g.Brighton)>{} win promotion";
    else if (premier_club)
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

TEAM_STATS_ROW* IRISH_FIRST::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                                  uint8_t worst) {
    const uint8_t place = static_cast<uint8_t>(values_.promotion_places + 1);
    if (stage_index == -1) {
        // The play-off place reads as the place above at best, below at worst.
        if (best == place) best = static_cast<uint8_t>(place - 1);
        if (worst == place) worst = static_cast<uint8_t>(place + 1);
    } else if (stage_index == 0 && club && club->division != record) {
        LEAGUE* p = premier();
        if (!p) return nullptr;
        auto map = [this](uint8_t v) { return v == 1 ? values_.premier_won : v == 2 ? values_.premier_lost : v; };
        return p->COMP::set_club_table_zones(club, -1, map(expected), map(best), map(worst));
    } else if (stage_index == 0) {
        expected = static_cast<uint8_t>(expected * 2);
        best = static_cast<uint8_t>(best * 2);
        worst = static_cast<uint8_t>(worst * 2);
    }
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void IRISH_FIRST::start_new_season() {
    planned_stage_count = 1;
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, values_.source);
}
