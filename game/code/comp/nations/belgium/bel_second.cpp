// The Belgian Second Division: its periods, the play-off group and their
// fates.
#include "bel_second.h"

#include "bel_common.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "news.h"
#include "well_known.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {
constexpr const char* kSource = "bel_second.cpp";
constexpr int32_t kPlayoffClubs = 4;
constexpr int16_t kPeriodMatches[3] = {10, 12, 12};

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

void put_i32(uint8_t* at, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) at[k] = static_cast<uint8_t>(u >> (8 * k));
}
int32_t get_i32(const uint8_t* at) {
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(at[k]) << (8 * k);
    return static_cast<int32_t>(u);
}
}  // namespace

BEL_SECOND::BEL_SECOND(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 4;
    substitutes_used = 3;
    nation_frame::construct_league(*this, season_year, comp_record, 4, 4, [this] { return select_clubs(); }, kSource);
}

BEL_SECOND::~BEL_SECOND() = default;

int32_t BEL_SECOND::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[0] = 3;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 2;
    rules.places[0] = 1;
    rules.places[2] = 1;
    rules.places[3] = 2;
    rules.upper = well_known::BELGIAN_FIRST_DIVISION;
    rules.lower = well_known::BELGIAN_THIRD_DIVISION;
    rules.flags = 0;
    rules.substitutes_named = 4;
    nation_frame::apply_league_rules(*this, rules);
    std::fill(period_done, period_done + 3, 0);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t BEL_SECOND::select_clubs() { return nation_frame::select_league_clubs(*this, 18, 10000); }

bool BEL_SECOND::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(belgium::second_calendar(season_year), 0, out);
        return true;
    }
    if (stage_index == PLAYOFF_STAGE) {
        nation_frame::schedule_to_table(belgium::second_playoff_calendar(season_year), belgium::SECOND_PLAYOFF_CODE,
                                        out);
        return true;
    }
    return false;
}

int32_t BEL_SECOND::period_of_round(int32_t round_index) { return round_index < 10 ? 0 : round_index < 22 ? 1 : 2; }

int32_t BEL_SECOND::process_fixture(FIXTURE& fixture, const uint8_t* match_stats) {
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

bool BEL_SECOND::process_day(const DATE* today, int8_t end_of_day) {
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

void BEL_SECOND::create_period_stage(int32_t p) {
    if (p < 0 || p > 2 || rows.empty() || stages.size() <= static_cast<size_t>(p)) {
        report_failure(kSource, 100);
        return;
    }
    std::vector<qx3_club*> clubs;
    for (const LEAGUE_ROW& r : rows) clubs.push_back(r.club);
    static const uint8_t kPlaces[4] = {0, 1, 0, 0};
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, static_cast<int16_t>(clubs.size()), clubs.data(), 1, record, nullptr, 0, win_points,
                     draw_points, fixture_tag, tie_break_rules, kPlaces, season_year, static_cast<int8_t>(p),
                     static_cast<int16_t>(belgium::SECOND_PERIOD_CODE + p), 0, COMP_DOMESTIC_CLUBS, 0, 2,
                     kPeriodMatches[p], 0, 2);
    if (!stage) {
        report_failure(kSource, 110);
        return;
    }
    stages[static_cast<size_t>(p)] = stage;
    last_stage_index = p;
}

void BEL_SECOND::post_period_winner_news(qx3_club* club, int32_t p) {
    if (!club) return;
    NEWS_ITEM item(17, 0);
    item.set_argument(0, club->id);
    item.set_argument(1, p);
    item.set_argument(2, record ? record->id : -1);
    NEWS::deliver_to_division_managers(item, record);
}

void BEL_SECOND::end_of_stage() {
    LEAGUE::end_of_stage();
    int32_t p = 0;
    while (p < 3 && period_done[p]) ++p;
    if (p == 3 || last_stage_index < p) return;
    auto* period = dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(p)]);
    if (!period || period->rows.empty()) return;
    const LEAGUE_ROW& first = period->rows[0];
    // Not decided yet: the same period is looked at again next time.
    if (!first.club || first.fate != FATE_PROMOTION_PLAY_OFF) return;
    LEAGUE_ROW* row = find_club_row(first.club);
    if (row && row->fate == FATE_NONE) {
        row->fate = FATE_PROMOTION_PLAY_OFF;
        post_period_winner_news(first.club, p + 1);
        // Stored as given: the division's predictions leave a play-off
        // club's codes alone from now on.
        COMP::set_club_table_zones(first.club, -1, 2, 2, 7);
    }
    period_done[p] = 1;
}

void BEL_SECOND::advance_stage() {
    if (last_stage_index >= PLAYOFF_STAGE) {
        report_failure(kSource, 200);
        return;
    }
    // A period table not made for want of a result is made now, so that
    // every stage counted exists.
    if (last_stage_index < PLAYOFF_STAGE - 1) {
        const int32_t before = last_stage_index;
        create_period_stage(last_stage_index + 1);
        if (last_stage_index == before) planned_stage_count = last_stage_index + 1;
        return;
    }
    create_playoff_group();
}

void BEL_SECOND::create_playoff_group() {
    // 1-2. The period winners that kept their place, filled up from the
    // final table.
    int32_t places = 0;
    for (const LEAGUE_ROW& r : rows) places += r.club && r.fate == FATE_PROMOTION_PLAY_OFF;
    for (LEAGUE_ROW& r : rows) {
        if (places >= kPlayoffClubs) break;
        if (!r.club || r.fate != FATE_NONE) continue;
        r.fate = FATE_PROMOTION_PLAY_OFF;
        ++places;
        announce_club_fate(r.club, FATE_PROMOTION_PLAY_OFF, -1, nullptr, 0);
        COMP::set_club_table_zones(r.club, -1, 2, 2, 7);
    }
    // 3. The first four with a place.
    std::vector<qx3_club*> clubs;
    for (const LEAGUE_ROW& r : rows)
        if (r.club && r.fate == FATE_PROMOTION_PLAY_OFF && clubs.size() < kPlayoffClubs) clubs.push_back(r.club);
    // A group short of clubs is not made, and not counted: the season ends
    // without it.
    auto give_up = [this](int line) {
        report_failure(kSource, line);
        planned_stage_count = last_stage_index + 1;
    };
    if (clubs.size() < kPlayoffClubs) return give_up(300);
    // 4. The group and its six matchdays.
    COMP_SCHEDULE table;
    get_schedule(PLAYOFF_STAGE, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    static const uint8_t kPlaces[4] = {1, 0, 0, 0};
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, kPlayoffClubs, clubs.data(), 2, record, dates.data(), static_cast<int16_t>(dates.size()),
                     win_points, draw_points, fixture_tag, tie_break_rules, kPlaces, season_year, PLAYOFF_STAGE,
                     belgium::SECOND_PLAYOFF_CODE, 20, COMP_DOMESTIC_CLUBS, 0, 34, -1, 0, 2);
    if (!stage) return give_up(310);
    stages[PLAYOFF_STAGE] = stage;
    last_stage_index = PLAYOFF_STAGE;
}

int32_t BEL_SECOND::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE*,
                                     int32_t) {
    if (!club || !record) return 0;
    const int8_t f = static_cast<int8_t>(fate);
    if (stage_index == -1) {
        switch (f) {
        case FATE_PROMOTED: STAFF_RECORDS_REPORTS::add_promotion(club, record, 100); break;
        case FATE_PROMOTION_PLAY_OFF:
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, belgium::SECOND_PLAYOFF_CODE, 45);
            break;
        case FATE_RELEGATED: STAFF_RECORDS_REPORTS::add_relegation(club, record); break;
        case FATE_CHAMPIONS: STAFF_RECORDS_REPORTS::add_league_champions(club, record); break;
        default: break;
        }
        return 0;
    }
    if (stage_index == PLAYOFF_STAGE) {
        LEAGUE_ROW* row = find_club_row(club);
        if (f == FATE_PROMOTED) {
            STAFF_RECORDS_REPORTS::add_promotion(club, record, 50);
            if (row) row->fate = FATE_PROMOTED;
            return 0;
        }
        if (row) row->fate = FATE_NONE;
        return -1;
    }
    // The periods: their winners are told by news 17.
    return -1;
}

void BEL_SECOND::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                 int32_t value_2, int32_t full, COMP_TEXT* text) {
    // value_2: the stage the fate was given in.
    if (fixture || value_2 == -1) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    if (value_2 != PLAYOFF_STAGE || static_cast<int8_t>(fate) != FATE_PROMOTED) return;
    const qx3_club* club = comp_records::club_at(club_index);
    if (!text || !club || !record) return;
    char out[600];
    const int g = club->short_name_gender;
    if (full) {
        const int cg = record->name_gender;
        lang_sprintf(out,
                     "{}<%s - Team Name(e.g.Brighton)>{} have finished top of the {}<%s - Competition(e.g.Scottish "
                     "First Division)>{} playoff group.",
                     g, g, cg, cg, club->short_name, record->name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
        text->add_link(record->name, LINK_COMPETITION, object_of(record));
        return;
    }
    lang_sprintf(out, "{}<%s - Team Name(e.g.Brighton)>{} win promotion", g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}

TEAM_STATS_ROW* BEL_SECOND::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                                 uint8_t worst) {
    if (!club) return nullptr;
    if (stage_index == PLAYOFF_STAGE)
        return COMP::set_club_table_zones(club, -1, static_cast<uint8_t>(expected + 1),
                                          static_cast<uint8_t>(best + 1), static_cast<uint8_t>(worst + 1));
    if (stage_index == -1) {
        const LEAGUE_ROW* row = find_club_row(club);
        if (row && row->fate == FATE_PROMOTION_PLAY_OFF) return nullptr;
        if (best >= 2 && best <= 5) best = 2;
        if (worst >= 2 && worst <= 5) worst = 5;
    }
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void BEL_SECOND::save_extra(std::FILE* file) {
    uint8_t bytes[11] = {};
    std::copy(period_done, period_done + 3, bytes);
    put_i32(bytes + 3, reserved_words[0]);
    put_i32(bytes + 7, reserved_words[1]);
    if (!file || std::fwrite(bytes, 1, sizeof bytes, file) != sizeof bytes) report_failure(kSource, 400);
}

int32_t BEL_SECOND::load_extra(std::FILE* file) {
    uint8_t bytes[11] = {};
    if (!file || std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
        report_failure(kSource, 410);
        return 0;
    }
    // A period is dealt with or not.
    for (int k = 0; k < 3; ++k) period_done[k] = bytes[k] ? 1 : 0;
    reserved_words[0] = get_i32(bytes + 3);
    reserved_words[1] = get_i32(bytes + 7);
    return 1;
}

void BEL_SECOND::start_new_season() {
    planned_stage_count = 4;
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
