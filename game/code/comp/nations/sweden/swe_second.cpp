// The Swedish Second Division: its six groups, its two play-offs and their
// fates.
#include "swe_second.h"

#include "Database.h"
#include "Database_clubs.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "officials_manager.h"
#include "swe_common.h"
#include "well_known.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {
constexpr const char* kSource = "swe_second.cpp";
constexpr int16_t kGroupClubs = 12;
constexpr size_t kLowerPool = 400;
constexpr int16_t kLowerNeeded = 24;
// A reserve side may not go up or into a play-off.
constexpr int8_t FATE_BARRED = -4;

using namespace sweden;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
int32_t ordinary_clubs() { return database.club_count - database.national_side_count; }
bool is_reserve_side(const qx3_club* club) {
    int senior = 0;
    return club && get_parent_club(club, &senior, 0) && senior == 0;
}
void put_i32(uint8_t* at, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) at[k] = static_cast<uint8_t>(u >> (8 * k));
}
int32_t get_i32(const uint8_t* at) {
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(at[k]) << (8 * k);
    return static_cast<int32_t>(u);
}
bool by_reputation(const qx3_club* a, const qx3_club* b) {
    if (!a || !b) return a && !b;
    return a->reputation > b->reputation;
}
}  // namespace

SWE_SECOND::SWE_SECOND(int16_t season_year, qx3_club_comp* comp_record) {
    record = comp_record;
    this->season_year = season_year;
    marker = 28;
    owns_parts = true;
    if (load_from_disk(1)) return;
    own_stage_index = -1;
    last_stage_index = -1;
    planned_stage_count = STAGES;
    stages.assign(STAGES, nullptr);
    if (!record) {
        report_failure(kSource, 1);
        return;
    }
    setup_season();
    if (select_clubs() != 1) {
        report_failure(kSource, 2);
        return;
    }
    sort_table();
    stats = new (std::nothrow) COMP_STATS(this);
    if (!stats) {
        report_failure(kSource, 3);
        return;
    }
    if (create_round_robin() != 1) {
        report_failure(kSource, 4);
        return;
    }
    for (int32_t k = 0; k < 5; ++k)
        if (!make_regional_group(k)) break;
    rank_teams();
}

SWE_SECOND::~SWE_SECOND() = default;

int32_t SWE_SECOND::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[2] = 0;
    rules.places[1] = 1;
    rules.places[2] = 1;
    rules.places[3] = 2;
    rules.upper = well_known::SWEDISH_FIRST_DIVISION;
    rules.flags = 0;
    nation_frame::apply_league_rules(*this, rules);
    // No champions; the rounds laid on the matchdays in their plain order.
    league_flags = 66;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

bool SWE_SECOND::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index >= -1 && stage_index <= 4) {
        nation_frame::schedule_to_table(group_calendar(season_year), GROUP_CODES[stage_index + 1], out);
        return true;
    }
    if (stage_index == PROMOTION_PLAYOFF || stage_index == RELEGATION_PLAYOFF) {
        cup_rounds_to_schedule(second_playoff_rounds(stage_index, season_year),
                               stage_index == PROMOTION_PLAYOFF ? PROMOTION_PLAYOFF_CODE : RELEGATION_PLAYOFF_CODE,
                               out);
        return true;
    }
    return false;
}

LEAGUE* SWE_SECOND::group(int32_t g) const {
    if (g == NORTH) return const_cast<SWE_SECOND*>(this);
    if (g < 1 || g > 5 || g - 1 > last_stage_index || stages.size() < 5) return nullptr;
    return dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(g - 1)]);
}

CUP* SWE_SECOND::relegation_playoff() const {
    if (last_stage_index < RELEGATION_PLAYOFF || stages.size() <= RELEGATION_PLAYOFF) return nullptr;
    return dynamic_cast<CUP*>(stages[RELEGATION_PLAYOFF]);
}

void SWE_SECOND::drop_surplus_club(qx3_club* club) {
    // Out of the group but not out of the game's leagues: the club goes to
    // the lower division.
    report_failure(kSource, 100);
    set_club_division(club, lower_record(), 1);
    club->reserve_division = nullptr;
}

void SWE_SECOND::stop_stages_here(int line) {
    // A stage that cannot be made is not counted: the season ends without
    // it and the stages after it.
    report_failure(kSource, line);
    planned_stage_count = last_stage_index + 1;
}

int32_t SWE_SECOND::select_clubs() {
    team_count = kGroupClubs;
    matches_per_club = -1;
    rows.assign(static_cast<size_t>(kGroupClubs), LEAGUE_ROW{});
    const qx3_club_comp* north = group_record(NORTH);
    int32_t found = 0;
    for (int32_t i = 0; i < ordinary_clubs() && north && record; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division != record || c.reserve_division != north) continue;
        if (found == kGroupClubs) {
            drop_surplus_club(&c);
            continue;
        }
        init_table_row(found, &c, 0);
        if (is_reserve_side(&c)) rows[static_cast<size_t>(found)].fate = FATE_BARRED;
        ++found;
    }
    if (found < kGroupClubs) {
        rows.clear();
        return 0;
    }
    return 1;
}

bool SWE_SECOND::make_regional_group(int32_t k) {
    if (k != last_stage_index + 1 || k < 0 || k > 4) {
        stop_stages_here(200);
        return false;
    }
    COMP_SCHEDULE table;
    get_schedule(k, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    const qx3_club_comp* group_rec = group_record(k + 1);
    std::vector<qx3_club*> clubs;
    for (int32_t i = 0; i < ordinary_clubs() && group_rec && record; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division != record || c.reserve_division != group_rec) continue;
        if (clubs.size() == static_cast<size_t>(kGroupClubs)) {
            drop_surplus_club(&c);
            continue;
        }
        clubs.push_back(&c);
    }
    if (clubs.size() < static_cast<size_t>(kGroupClubs) || dates.empty()) {
        stop_stages_here(210);
        return false;
    }
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, kGroupClubs, clubs.data(), 2, record, dates.data(), static_cast<int16_t>(dates.size()),
                     win_points, draw_points, fixture_tag, tie_break_rules, zone_counts, season_year,
                     static_cast<int8_t>(k), table.code, importance, COMP_DOMESTIC_CLUBS, 0, league_flags, -1, 0, 2);
    if (!stage) {
        stop_stages_here(220);
        return false;
    }
    stages[static_cast<size_t>(k)] = stage;
    for (LEAGUE_ROW& r : stage->rows)
        if (is_reserve_side(r.club)) r.fate = FATE_BARRED;
    last_stage_index = k;
    return true;
}

bool SWE_SECOND::process_day(const DATE* today, int8_t end_of_day) {
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

void SWE_SECOND::advance_stage() {
    if (last_stage_index >= RELEGATION_PLAYOFF) {
        report_failure(kSource, 300);
        return;
    }
    // Every group is made with the season; one missing means no play-offs.
    if (last_stage_index != 4) return stop_stages_here(301);
    if (!make_promotion_playoff()) return;
    make_relegation_playoff();
}

bool SWE_SECOND::make_promotion_playoff() {
    qx3_club* clubs[6] = {};
    for (int32_t g = 0; g < GROUPS; ++g) {
        if (LEAGUE* t = group(g))
            for (const LEAGUE_ROW& r : t->rows)
                if (r.club && r.fate == FATE_PROMOTION_PLAY_OFF) {
                    clubs[g] = r.club;
                    break;
                }
        // A group without its winner's place makes no play-off.
        if (!clubs[g]) {
            stop_stages_here(400);
            return false;
        }
    }
    const std::vector<CUP_ROUND> rounds = second_playoff_rounds(PROMOTION_PLAYOFF, season_year);
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, 6, clubs, static_cast<int16_t>(rounds.size()), record, rounds, season_year, PROMOTION_PLAYOFF,
                  COMP_DOMESTIC_CLUBS, PROMOTION_PLAYOFF_CODE, 20, 0, false, 0, nullptr);
    if (!stage) {
        stop_stages_here(410);
        return false;
    }
    stages[PROMOTION_PLAYOFF] = stage;
    last_stage_index = PROMOTION_PLAYOFF;
    stage->make_round_draw(0);
    return true;
}

bool SWE_SECOND::make_relegation_playoff() {
    const qx3_nation* sweden_nation = comp_records::nation_at(well_known::SWEDEN);
    const qx3_club_comp* lower = lower_record();
    // 1-2. The lower division's Swedish clubs.
    std::vector<qx3_club*> pool;
    for (int32_t i = 0; i < ordinary_clubs() && pool.size() < kLowerPool && sweden_nation && lower; ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->nation == sweden_nation && c->division == lower) pool.push_back(c);
    }
    if (pool.size() < static_cast<size_t>(kLowerNeeded)) {
        stop_stages_here(500);
        return false;
    }
    // 5. The entrants: each group's tenth; a group without one makes no
    // play-off.
    qx3_club* clubs[18] = {};
    int8_t seeds[18] = {};
    for (int32_t g = 0; g < GROUPS; ++g) {
        if (LEAGUE* t = group(g))
            for (const LEAGUE_ROW& r : t->rows)
                if (r.club && r.fate == FATE_RELEGATION_PLAY_OFF) {
                    clubs[12 + g] = r.club;
                    break;
                }
        if (!clubs[12 + g]) {
            stop_stages_here(510);
            return false;
        }
        seeds[12 + g] = 1;
    }
    // 3-4. By reputation: the first twelve come up directly, the next
    // twelve play.
    sort_and_shuffle_teams(pool.data(), static_cast<int16_t>(pool.size()), kLowerNeeded);
    for (int k = 0; k < 12; ++k) promoted_lower_clubs[k] = pool[static_cast<size_t>(k)]->id;
    for (int k = 0; k < 12; ++k) {
        clubs[k] = pool[static_cast<size_t>(12 + k)];
        seeds[k] = 2;
    }
    // 6-7. The stage; its first round drawn and fixed at once.
    const std::vector<CUP_ROUND> rounds = second_playoff_rounds(RELEGATION_PLAYOFF, season_year);
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, 18, clubs, static_cast<int16_t>(rounds.size()), record, rounds, season_year,
                  RELEGATION_PLAYOFF, COMP_DOMESTIC_CLUBS, RELEGATION_PLAYOFF_CODE, 20, 0, false, 0, seeds);
    if (!stage) {
        stop_stages_here(520);
        return false;
    }
    stages[RELEGATION_PLAYOFF] = stage;
    last_stage_index = RELEGATION_PLAYOFF;
    stage->complete_round(0);
    return true;
}

int32_t SWE_SECOND::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE*,
                                     int32_t) {
    if (!club || !record) return 0;
    if (stage_index >= -1 && stage_index <= 4) {
        if (static_cast<int8_t>(fate) == FATE_PROMOTION_PLAY_OFF)
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 1112, 0, 40);
        return 0;
    }
    const uint8_t outcome = static_cast<uint8_t>(fate);
    if (stage_index == PROMOTION_PLAYOFF) {
        if (!club->reserve_division) return 0;
        const int32_t g = group_of_record(club->reserve_division);
        LEAGUE_ROW* row = g >= 0 && group(g) ? group(g)->find_club_row(club) : nullptr;
        if (g < 0) report_failure(kSource, 600);
        if (!row) return -1;
        if (outcome == CUP_FATE_WINNER) {
            row->fate = FATE_PROMOTED;
            STAFF_RECORDS_REPORTS::add_promotion(club, record, 100);
        } else {
            row->fate = FATE_NOTHING_TO_PLAY_FOR;
        }
        return 0;
    }
    if (stage_index == RELEGATION_PLAYOFF) {
        // The lower-division entrants get no news.
        if (!club->reserve_division || club->division != record) return -1;
        const int32_t g = group_of_record(club->reserve_division);
        if (g < 0) {
            report_failure(kSource, 610);
            return -1;
        }
        LEAGUE_ROW* row = group(g) ? group(g)->find_club_row(club) : nullptr;
        if (!row) return -1;
        if (outcome == CUP_FATE_WINNER) {
            row->fate = FATE_NOTHING_TO_PLAY_FOR;
        } else {
            row->fate = FATE_RELEGATED;
            STAFF_RECORDS_REPORTS::add_relegation(club, record);
        }
        return 0;
    }
    return 0;
}

void SWE_SECOND::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                 int32_t value_2, int32_t full, COMP_TEXT* text) {
    const int32_t stage = fixture ? fixture->stage_index : value_2;
    if (stage < PROMOTION_PLAYOFF) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    if (stage > RELEGATION_PLAYOFF) return;
    if (full || !fixture) {
        if (fixture) LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    const qx3_club* club = comp_records::club_at(club_index);
    if (!text || !club) return;
    const uint8_t outcome = static_cast<uint8_t>(fate);
    const char* t = nullptr;
    if (stage == PROMOTION_PLAYOFF)
        t = outcome == CUP_FATE_WINNER ? "{}<%s - Team Name(e.g.Brighton)>{} win promotion"
                                       : "{}<%s - Team Name(e.g.Brighton)>{} miss out on promotion";
    else if (outcome == CUP_FATE_WINNER)
        t = "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation";
    else if (outcome == CUP_FATE_RUNNER_UP || outcome == CUP_FATE_OUT)
        t = "{}<%s - Team Name(e.g.Brighton)>{} relegated";
    if (!t) {
        build_cup_tie_headline(club_index, fixture, outcome, text);
        return;
    }
    char out[400];
    const int g = club->short_name_gender;
    lang_sprintf(out, t, g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}

void SWE_SECOND::rank_teams() {
    if (!stats) {
        report_failure(kSource, 700);
        return;
    }
    for (int32_t g = 0; g < GROUPS; ++g) {
        LEAGUE* t = group(g);
        if (!t) continue;
        std::vector<qx3_club*> clubs;
        for (const LEAGUE_ROW& r : t->rows) clubs.push_back(r.club);
        std::stable_sort(clubs.begin(), clubs.end(), by_reputation);
        for (size_t j = 0; j < clubs.size(); ++j)
            if (clubs[j]) stats->set_team_position(clubs[j], static_cast<uint8_t>(6 * j + 1));
    }
}

TEAM_STATS_ROW* SWE_SECOND::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                                 uint8_t worst) {
    if (!club) return nullptr;
    if (stage_index >= -1 && stage_index <= 4) {
        auto scale = [](uint8_t v) { return static_cast<uint8_t>(6 * v - 5); };
        return COMP::set_club_table_zones(club, -1, scale(expected), scale(best), scale(worst));
    }
    if (stage_index == RELEGATION_PLAYOFF) {
        auto band = [](uint8_t v) -> uint8_t { return v == 1 ? 55 : v == 7 ? 61 : v == 13 ? 67 : v; };
        return COMP::set_club_table_zones(club, -1, band(expected), band(best), band(worst));
    }
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

int16_t SWE_SECOND::get_club_list(std::vector<qx3_club*>& out) {
    out.clear();
    for (int32_t g : {NORTH, EAST_SVEALAND, WEST_SVEALAND, EAST_GOTALAND, WEST_GOTALAND, SOUTH_GOTALAND})
        if (LEAGUE* t = group(g))
            for (const LEAGUE_ROW& r : t->rows) out.push_back(r.club);
    return static_cast<int16_t>(out.size());
}

void SWE_SECOND::save_extra(std::FILE* file) {
    uint8_t bytes[48] = {};
    for (int k = 0; k < 12; ++k) put_i32(bytes + 4 * k, promoted_lower_clubs[k]);
    if (!file || std::fwrite(bytes, 1, sizeof bytes, file) != sizeof bytes) report_failure(kSource, 800);
}

int32_t SWE_SECOND::load_extra(std::FILE* file) {
    uint8_t bytes[48] = {};
    if (!file || std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
        report_failure(kSource, 810);
        return 0;
    }
    // A club id that names no club is no riser.
    for (int k = 0; k < 12; ++k) {
        const int32_t id = get_i32(bytes + 4 * k);
        promoted_lower_clubs[k] = id >= 0 && id < database.club_count ? id : -1;
        if (id != -1 && promoted_lower_clubs[k] == -1) report_failure(kSource, 811);
    }
    return 1;
}

void SWE_SECOND::start_new_season() {
    planned_stage_count = STAGES;
    season_end_done = 0;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    for (int32_t k = 0; k < 5; ++k)
        if (!make_regional_group(k)) break;
    rank_teams();
    if (officials_manager) officials_manager->renew_officials(record);
}
