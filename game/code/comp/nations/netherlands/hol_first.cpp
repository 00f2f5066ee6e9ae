// The Dutch First Division: its periods, play-off groups and their fates.
#include "hol_first.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "errors.h"
#include "hol_common.h"
#include "lang_sprintf.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "news.h"
#include "well_known.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace {
constexpr const char* kSource = "hol_first.cpp";
constexpr int32_t kPlayoffGroup1 = 4;
constexpr int32_t kPlayoffGroup2 = 5;
constexpr size_t kFirstDivisionQualifiers = 6;
constexpr size_t kPlayoffClubs = 8;
constexpr int16_t kPeriodMatches[4] = {8, 8, 10, 8};

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
bool playoff_stage(int32_t stage) { return stage == kPlayoffGroup1 || stage == kPlayoffGroup2; }
LEAGUE* premier() { return nation_frame::running_league(well_known::DUTCH_KPN_TELECOMPETITION); }
// The play-off group's place codes of a Premier Division club: first stays
// up (15th), the others go down (18th).
uint8_t premier_place(uint8_t v) { return v == 1 ? 15 : (v >= 2 && v <= 4) ? 18 : v; }
}  // namespace

HOL_FIRST::HOL_FIRST(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 15, 6, [this] { return select_clubs(); }, kSource);
}

HOL_FIRST::~HOL_FIRST() = default;

int32_t HOL_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[2] = 0;
    rules.places[0] = 1;
    rules.upper = well_known::DUTCH_KPN_TELECOMPETITION;
    rules.flags = 0;
    rules.substitutes_named = 7;
    nation_frame::apply_league_rules(*this, rules);
    std::fill(period_decided, period_decided + 4, 0);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t HOL_FIRST::select_clubs() { return nation_frame::select_league_clubs(*this, 18, -1); }

bool HOL_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(holland::first_calendar(season_year), 0, out);
        return true;
    }
    if (playoff_stage(stage_index)) {
        nation_frame::schedule_to_table(holland::playoff_calendar(season_year),
                                        stage_index == kPlayoffGroup1 ? holland::PLAYOFF_GROUP_1_CODE
                                                                      : holland::PLAYOFF_GROUP_2_CODE,
                                        out);
        return true;
    }
    return false;
}

int32_t HOL_FIRST::period_of_round(int32_t round_index) {
    return round_index < 8 ? 0 : round_index < 16 ? 1 : round_index < 26 ? 2 : 3;
}

int32_t HOL_FIRST::process_fixture(FIXTURE& fixture, const uint8_t* match_stats) {
    LEAGUE::process_fixture(fixture, match_stats);
    if (fixture.stage_index != -1) return 1;
    const int32_t period = period_of_round(fixture.round_index);
    while (last_stage_index < period) {
        const int32_t before = last_stage_index;
        create_period_stage(last_stage_index + 1);
        if (last_stage_index == before) return 1;  // reported
    }
    COMP* stage = stages[static_cast<size_t>(period)];
    if (!stage) return 1;
    // The period table counts the result only: the statistics have it.
    COMP_STATS* kept = stats;
    stats = nullptr;
    fixture.stage_index = static_cast<int8_t>(period);
    stage->process_fixture(fixture, match_stats);
    fixture.stage_index = -1;
    stats = kept;
    return 1;
}

void HOL_FIRST::create_period_stage(int32_t k) {
    if (k < 0 || k > 3 || rows.empty()) {
        report_failure(kSource, 100);
        return;
    }
    std::vector<qx3_club*> clubs;
    for (const LEAGUE_ROW& r : rows) clubs.push_back(r.club);
    static const uint8_t kPlaces[4] = {0, 1, 0, 0};
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, static_cast<int16_t>(clubs.size()), clubs.data(), 1, record, nullptr, 0, win_points,
                     draw_points, fixture_tag, tie_break_rules, kPlaces, season_year, static_cast<int8_t>(k),
                     static_cast<int16_t>(holland::FIRST_PERIOD_CODE + k), 0, COMP_DOMESTIC_CLUBS, 0, 34,
                     kPeriodMatches[k], 0, 2);
    if (!stage) {
        report_failure(kSource, 110);
        return;
    }
    stages[static_cast<size_t>(k)] = stage;
    // A club sure of a play-off place already cannot take the period's.
    for (const LEAGUE_ROW& r : rows)
        if (r.club && r.fate == FATE_PROMOTION_PLAY_OFF)
            if (LEAGUE_ROW* row = stage->find_club_row(r.club)) row->fate = FATE_NOTHING_TO_PLAY_FOR;
    last_stage_index = k;
}

void HOL_FIRST::post_period_news(qx3_club* club, int32_t p) {
    if (!club) return;
    NEWS_ITEM item(18, 0);
    item.set_argument(0, club->id);
    item.set_argument(1, p);
    item.set_argument(2, record ? record->id : -1);
    NEWS::deliver_to_division_managers(item, record);
}

void HOL_FIRST::end_of_stage() {
    LEAGUE::end_of_stage();
    int32_t p = 1;
    while (p <= 4 && period_decided[p - 1]) ++p;
    if (p > 4 || last_stage_index < p - 1) return;
    auto* period = dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(p - 1)]);
    if (!period) return;
    qx3_club* winner = nullptr;
    for (const LEAGUE_ROW& r : period->rows)
        if (r.club && r.fate == FATE_PROMOTION_PLAY_OFF) {
            winner = r.club;
            break;
        }
    if (!winner) return;
    LEAGUE_ROW* row = find_club_row(winner);
    if (row && row->fate != FATE_PROMOTED && row->fate != FATE_CHAMPIONS) {
        row->fate = FATE_PROMOTION_PLAY_OFF;
        post_period_news(winner, p);
        // Stored as given: the league's own predictions leave a play-off
        // club's codes alone from now on.
        COMP::set_club_table_zones(winner, -1, 2, 2, 7);
    }
    for (int32_t k = p; k <= last_stage_index && k < 4; ++k)
        if (auto* later = dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(k)]))
            if (LEAGUE_ROW* r = later->find_club_row(winner)) r->fate = FATE_NOTHING_TO_PLAY_FOR;
    period_decided[p - 1] = 1;
}

bool HOL_FIRST::is_finished(int32_t with_stages, int32_t run_end) {
    const bool done = LEAGUE::is_finished(with_stages, run_end);
    // The day's check of the framework: once the league and its periods are
    // over the play-off groups are made at once, so that the season is not
    // taken as finished (and recorded) before they have been played.
    if (done && with_stages == 0 && run_end == 0 && last_stage_index == kPlayoffGroup1 - 1 &&
        planned_stage_count > kPlayoffGroup1) {
        bool periods_over = true;
        for (int32_t k = 0; k < kPlayoffGroup1 && periods_over; ++k)
            periods_over = stages[static_cast<size_t>(k)] && stages[static_cast<size_t>(k)]->is_finished(0, 1);
        if (periods_over) advance_stage();
    }
    return done;
}

void HOL_FIRST::advance_stage() {
    if (last_stage_index >= kPlayoffGroup2) {
        report_failure(kSource, 200);
        return;
    }
    LEAGUE* top = premier();
    if (!top) {
        // No Premier Division: no play-offs this season.
        report_failure(kSource, 201);
        planned_stage_count = last_stage_index + 1;
        return;
    }
    // Asked again on a later day until the Premier Division has finished.
    if (!top->is_finished(0, 1)) return;
    top->end_of_stage();
    if (last_stage_index + 1 == kPlayoffGroup1 && create_playoff_groups()) {
        last_stage_index = kPlayoffGroup2;
        return;
    }
    // A stage is counted only when made: the season ends without play-offs.
    planned_stage_count = last_stage_index + 1;
}

bool HOL_FIRST::create_playoff_groups() {
    // 1. Six First Division qualifiers: the period winners, filled from the
    // final table; the champion is not one of them.
    size_t qualifiers = 0;
    for (const LEAGUE_ROW& r : rows) qualifiers += r.club && r.fate == FATE_PROMOTION_PLAY_OFF;
    for (LEAGUE_ROW& r : rows) {
        if (qualifiers >= kFirstDivisionQualifiers) break;
        if (!r.club || r.fate != FATE_NONE) continue;
        r.fate = FATE_PROMOTION_PLAY_OFF;
        ++qualifiers;
        announce_club_fate(r.club, FATE_PROMOTION_PLAY_OFF, -1, nullptr, 0);
        COMP::set_club_table_zones(r.club, -1, 2, 2, 7);
    }
    // 2. The list of eight: the qualifiers, then the Premier Division's
    // play-off clubs; never more than eight.
    std::vector<qx3_club*> list;
    for (const LEAGUE_ROW& r : rows)
        if (r.club && r.fate == FATE_PROMOTION_PLAY_OFF && list.size() < kFirstDivisionQualifiers) list.push_back(r.club);
    if (LEAGUE* top = premier())
        for (const LEAGUE_ROW& r : top->rows)
            if (r.club && r.fate == FATE_RELEGATION_PLAY_OFF && list.size() < kPlayoffClubs) list.push_back(r.club);
    if (list.size() < kPlayoffClubs) {
        report_failure(kSource, 300);
        return false;
    }
    // 3. The first and the last change places.
    std::swap(list[0], list[kPlayoffClubs - 1]);
    // 4. Two groups of four.
    static const uint8_t kTieBreaks[4] = {4, 1, 2, 0};
    static const uint8_t kPlaces[4] = {1, 0, 0, 0};
    for (int32_t g = 0; g < 2; ++g) {
        const int32_t index = kPlayoffGroup1 + g;
        COMP_SCHEDULE table;
        get_schedule(index, table);
        const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
        auto* stage = new (std::nothrow)
            LEAGUE_STAGE(this, 4, list.data() + 4 * g, 2, record, dates.data(), static_cast<int16_t>(dates.size()),
                         win_points, draw_points, fixture_tag, kTieBreaks, kPlaces, season_year,
                         static_cast<int8_t>(index), table.code, 20, COMP_DOMESTIC_CLUBS, 0, 34, 6, 0, 2);
        if (!stage) {
            report_failure(kSource, 310);
            if (g == 1) {
                delete stages[kPlayoffGroup1];
                stages[kPlayoffGroup1] = nullptr;
            }
            return false;
        }
        stages[static_cast<size_t>(index)] = stage;
    }
    return true;
}

int32_t HOL_FIRST::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE*,
                                    int32_t) {
    if (!club || !record) return 0;
    const int8_t f = static_cast<int8_t>(fate);
    if (playoff_stage(stage_index)) {
        if (club->division == record) {
            LEAGUE_ROW* row = find_club_row(club);
            if (f == FATE_PROMOTED) {
                STAFF_RECORDS_REPORTS::add_promotion(club, record, 50);
                if (row) row->fate = FATE_PROMOTED;
                return record->id;
            }
            if (f == FATE_NOTHING_TO_PLAY_FOR) {
                if (row) row->fate = FATE_NOTHING_TO_PLAY_FOR;
                return -1;
            }
            return 0;
        }
        LEAGUE* top = premier();
        LEAGUE_ROW* row = top ? top->find_club_row(club) : nullptr;
        if (!top || (f != FATE_PROMOTED && f != FATE_NOTHING_TO_PLAY_FOR)) return 0;
        if (f == FATE_PROMOTED) {
            if (row) row->fate = FATE_NOTHING_TO_PLAY_FOR;
        } else {
            STAFF_RECORDS_REPORTS::add_relegation(club, record);
            if (row) row->fate = FATE_RELEGATED;
        }
        return top->record ? top->record->id : 0;
    }
    if (stage_index == -1) {
        switch (f) {
        case FATE_PROMOTED: STAFF_RECORDS_REPORTS::add_promotion(club, record, 100); break;
        case FATE_PROMOTION_PLAY_OFF: STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 160, 0, 40); break;
        case FATE_RELEGATED: STAFF_RECORDS_REPORTS::add_relegation(club, record); break;
        case FATE_CHAMPIONS: STAFF_RECORDS_REPORTS::add_league_champions(club, record); break;
        default: break;
        }
        return 0;
    }
    // A period table: its winner's place is announced by its own news.
    if (f == FATE_PROMOTION_PLAY_OFF) STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 160, 0, 40);
    return -1;
}

void HOL_FIRST::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                int32_t value_2, int32_t full, COMP_TEXT* text) {
    // value_2: the stage the fate was given in; value: what record_club_fate
    // answered.
    if (!playoff_stage(value_2) || fixture) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    const qx3_club* club = comp_records::club_at(club_index);
    if (!text || !club || !record) return;
    const int8_t f = static_cast<int8_t>(fate);
    if (f != FATE_NOTHING_TO_PLAY_FOR && f != FATE_PROMOTED) return;
    const bool promoted = f == FATE_PROMOTED && value == record->id;
    char out[600];
    const int g = club->short_name_gender;
    if (full) {
        const int cg = record->short_name_gender;
        const char* t = f == FATE_NOTHING_TO_PLAY_FOR
                            ? "{}<%s Team Name>{} have failed to win their {}<%s - First Division>{} playoff group"
                        : promoted ? "{}<%s Team Name>{} have won promotion through the {}<%s - First Division>{} playoffs"
                                   : "{}<%s Team Name>{} have won their {}<%s - First Division>{} playoff group";
        lang_sprintf(out, t, g, g, cg, cg, club->short_name, record->short_name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
        text->add_link(record->short_name, LINK_COMPETITION, object_of(record));
        return;
    }
    const char* h = f == FATE_NOTHING_TO_PLAY_FOR ? "{}<%s Team Name>{} relegated"
                    : promoted                    ? "{}<%s Team Name>{} win promotion"
                                                  : "{}<%s Team Name>{} avoid relegation";
    lang_sprintf(out, h, g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}

TEAM_STATS_ROW* HOL_FIRST::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                                uint8_t worst) {
    if (!club) return nullptr;
    if (playoff_stage(stage_index)) {
        LEAGUE* top = premier();
        if (top && club->division == top->record)
            return top->COMP::set_club_table_zones(club, -1, premier_place(expected), premier_place(best),
                                                   premier_place(worst));
        return COMP::set_club_table_zones(club, -1, static_cast<uint8_t>(expected + 1),
                                          static_cast<uint8_t>(best + 1), static_cast<uint8_t>(worst + 1));
    }
    if (stage_index == -1) {
        const LEAGUE_ROW* row = find_club_row(club);
        if (row && row->fate == FATE_PROMOTION_PLAY_OFF) return nullptr;
        if (best >= 2 && best <= 7) best = 2;
        if (worst >= 2 && worst <= 7) worst = 7;
    }
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void HOL_FIRST::save_extra(std::FILE* file) {
    if (!file || std::fwrite(period_decided, 1, 4, file) != 4) report_failure(kSource, 400);
}

int32_t HOL_FIRST::load_extra(std::FILE* file) {
    uint8_t bytes[4] = {};
    if (!file || std::fread(bytes, 1, 4, file) != 4) {
        report_failure(kSource, 410);
        return 0;
    }
    std::copy(bytes, bytes + 4, period_decided);
    return 1;
}

void HOL_FIRST::start_new_season() {
    planned_stage_count = 6;
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
