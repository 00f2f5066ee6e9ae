// Spanish Second Division B: the four groups, the promotion groups, the
// relegation play-off and its final, and their fates.
#include "spa_second_b.h"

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
#include "league_stage.h"
#include "nation_frame.h"
#include "officials_manager.h"
#include "spa_common.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {
constexpr const char* kSource = "spa_second_b.cpp";
constexpr int16_t kGroupCode = 1000;
constexpr int16_t kPromotionCode = 1098;
constexpr int16_t kPlayoffCode = 280;
constexpr int16_t kFinalCode = 290;

using namespace nation_frame::calendar_names;
using spain::ROW;

const ROW kGroups[] = {
    {22, AUG, 0, SUN, 1, false, 2}, {5, SEP, 0, SUN, 1, false, 4},  {3, OCT, 0, SUN, 1, false, 5},
    {7, NOV, 0, SUN, 1, false, 4},  {5, DEC, 0, SUN, 1, false, 2},  {19, DEC, 0, -1, 2, false, 1},
    {9, JAN, 1, SUN, 1, false, 4},  {6, FEB, 1, SUN, 1, false, 4},  {5, MAR, 1, SUN, 1, false, 4},
    {2, APR, 1, SUN, 1, false, 1},  {5, APR, 1, WED, 2, false, 1},  {9, APR, 1, SUN, 1, false, 4},
    {7, MAY, 1, SUN, 1, false, 2},
};
const ROW kPromotion[] = {
    {21, MAY, 1, SUN, 1, false, 1}, {24, MAY, 1, WED, 2, false, 1}, {28, MAY, 1, SUN, 1, false, 1},
    {31, MAY, 1, WED, 2, false, 1}, {4, JUN, 1, SUN, 1, false, 2},
};

const int32_t* const kGroupRecords[4] = {
    &well_known::SPANISH_SECOND_DIVISION_B1, &well_known::SPANISH_SECOND_DIVISION_B2,
    &well_known::SPANISH_SECOND_DIVISION_B3, &well_known::SPANISH_SECOND_DIVISION_B4};

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
bool by_reputation(const qx3_club* a, const qx3_club* b) {
    if (!a || !b) return a && !b;
    if (a->reputation != b->reputation) return a->reputation > b->reputation;
    return a->id < b->id;
}
void set_headline(COMP_TEXT* text, const qx3_club* club, const char* templ) {
    char out[400];
    const int g = club->short_name_gender;
    lang_sprintf(out, templ, g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}
}  // namespace

const int8_t SPA_SECOND_B::PATTERNS[3][4][4] = {
    {{2, 1, 4, 3}, {4, 3, 2, 1}, {1, 2, 3, 4}, {3, 4, 1, 2}},
    {{3, 2, 1, 4}, {2, 3, 4, 1}, {4, 1, 3, 2}, {1, 4, 2, 3}},
    {{4, 3, 1, 2}, {1, 2, 4, 3}, {2, 4, 3, 1}, {3, 1, 2, 4}},
};

SPA_SECOND_B::SPA_SECOND_B(int16_t season_year, qx3_club_comp* comp_record) {
    record = comp_record;
    this->season_year = season_year;
    marker = 26;
    substitutes_named = 5;
    substitutes_used = 3;
    owns_parts = true;
    if (load_from_disk(1)) return;
    own_stage_index = -1;
    last_stage_index = -1;
    planned_stage_count = STAGES;
    stages.assign(STAGES, nullptr);
    if (!record) { report_failure(kSource, 1); return; }
    if (setup_season() != 1) { report_failure(kSource, 2); return; }
    if (select_clubs() != 1) { report_failure(kSource, 3); return; }
    sort_table();
    stats = new (std::nothrow) COMP_STATS(this);
    if (!stats) { report_failure(kSource, 4); return; }
    if (create_round_robin() != 1) { report_failure(kSource, 5); return; }
    for (int32_t k = 0; k < 3; ++k) create_group(k);
    rank_teams();
}

SPA_SECOND_B::~SPA_SECOND_B() = default;

std::vector<LEAGUE_SCHEDULE_ENTRY> SPA_SECOND_B::group_calendar(int16_t season_year) {
    return spain::build_calendar(kGroups, std::size(kGroups), season_year, {}, kSource);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> SPA_SECOND_B::promotion_calendar(int16_t season_year) {
    return spain::build_calendar(kPromotion, std::size(kPromotion), season_year, {}, kSource);
}

std::vector<CUP_ROUND> SPA_SECOND_B::playoff_rounds(int32_t stage_index, int16_t season_year) {
    // Two legs a week apart; level on aggregate: extra time, then penalties.
    const bool final_tie = stage_index == PLAYOFF_FINAL;
    const nation_frame::CUP_ROUND_ROW row = {static_cast<int8_t>(final_tie ? 29 : 15), MAY, 1, MON,
                                             static_cast<int8_t>(final_tie ? 4 : 21), static_cast<int8_t>(final_tie ? JUN : MAY),
                                             1, SUN, 1, 0, 0, 0, {0, 3, 0}, 5,
                                             static_cast<int16_t>(final_tie ? 2 : 4), static_cast<int16_t>(final_tie ? 1 : 2),
                                             static_cast<int16_t>(final_tie ? 2 : 4), 0, 0, 2, 7, 0, 0, 0};
    return nation_frame::cup_rounds(&row, 1, season_year);
}

int32_t SPA_SECOND_B::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[0] = 4;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 2;
    rules.places[1] = 4;
    rules.places[2] = 1;
    rules.places[3] = 4;
    rules.upper = well_known::SPANISH_SECOND_DIVISION;
    rules.flags = 0;
    rules.substitutes_named = 5;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 0x42;
    prize_base = 0;
    prize_mode = 2;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

bool SPA_SECOND_B::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index >= -1 && stage_index <= 2) {
        nation_frame::schedule_to_table(group_calendar(season_year), static_cast<int16_t>(kGroupCode + 1 + stage_index),
                                        out);
        return true;
    }
    if (stage_index >= FIRST_PROMOTION_GROUP && stage_index < PLAYOFF) {
        nation_frame::schedule_to_table(promotion_calendar(season_year),
                                        static_cast<int16_t>(kPromotionCode + stage_index), out);
        return true;
    }
    if (stage_index == PLAYOFF || stage_index == PLAYOFF_FINAL) {
        cup_rounds_to_schedule(playoff_rounds(stage_index, season_year),
                               stage_index == PLAYOFF ? kPlayoffCode : kFinalCode, out);
        return true;
    }
    return false;
}

LEAGUE* SPA_SECOND_B::group_table(int32_t group) {
    if (group == 1) return this;
    const int32_t k = group - 2;
    if (k < 0 || k > 2 || k > last_stage_index || static_cast<size_t>(k) >= stages.size()) return nullptr;
    return dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(k)]);
}

LEAGUE* SPA_SECOND_B::group_of(const qx3_club* club) {
    for (int32_t g = 0; g < 4; ++g)
        if (club && club->reserve_division && club->reserve_division == nation_frame::record_at(*kGroupRecords[g]))
            return group_table(g + 1);
    return nullptr;
}

int32_t SPA_SECOND_B::select_clubs() {
    team_count = GROUP_CLUBS;
    matches_per_club = -1;
    // 2. The database's season: its group divisions become Segunda B.
    if (season_year == 2000 && record)
        for (int32_t i = 0; i < spain::ordinary_clubs(); ++i) {
            qx3_club& c = database.clubs[i];
            for (const int32_t* g : kGroupRecords) {
                qx3_club_comp* group = nation_frame::record_at(*g);
                if (group && c.division == group) {
                    c.reserve_division = group;
                    c.division = record;
                    break;
                }
            }
        }
    rows.assign(static_cast<size_t>(GROUP_CLUBS), LEAGUE_ROW{});
    const qx3_club_comp* b1 = nation_frame::record_at(well_known::SPANISH_SECOND_DIVISION_B1);
    int32_t found = 0;
    for (int32_t i = 0; i < spain::ordinary_clubs() && b1 && record; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division != record || c.reserve_division != b1) continue;
        if (found == GROUP_CLUBS) {
            // A club beyond the group's twenty belongs to no division.
            report_failure(kSource, 100);
            c.division = nullptr;
            break;
        }
        init_table_row(found++, &c, 0);
    }
    if (found < GROUP_CLUBS) {
        rows.clear();
        return 0;
    }
    return 1;
}

void SPA_SECOND_B::stop_stages_here(int line) {
    // A stage that cannot be made is not counted: the season ends without
    // it and the stages after it.
    report_failure(kSource, line);
    planned_stage_count = last_stage_index + 1;
}

void SPA_SECOND_B::create_group(int32_t stage_index) {
    COMP_SCHEDULE table;
    get_schedule(stage_index, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    const qx3_club_comp* group = nation_frame::record_at(*kGroupRecords[stage_index + 1]);
    std::vector<qx3_club*> clubs;
    for (int32_t i = 0; i < spain::ordinary_clubs() && group && record; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division != record || c.reserve_division != group) continue;
        if (clubs.size() == static_cast<size_t>(GROUP_CLUBS)) {
            report_failure(kSource, 200);
            c.division = nullptr;
            continue;
        }
        clubs.push_back(&c);
    }
    if (clubs.size() < static_cast<size_t>(GROUP_CLUBS) || dates.empty() || stages.size() < STAGES)
        return stop_stages_here(210);
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, GROUP_CLUBS, clubs.data(), 2, record, dates.data(), static_cast<int16_t>(dates.size()),
                     win_points, draw_points, fixture_tag, tie_break_rules, zone_counts, season_year,
                     static_cast<int8_t>(stage_index), table.code, importance, COMP_DOMESTIC_CLUBS, 0, league_flags,
                     -1, 0, 2);
    if (!stage) return stop_stages_here(220);
    stages[static_cast<size_t>(stage_index)] = stage;
    last_stage_index = stage_index;
}

void SPA_SECOND_B::create_promotion_groups() {
    // 1. One of three patterns.
    const int32_t k = get_random(3);
    static const uint8_t kPlaces[4] = {1, 0, 0, 0};
    for (int32_t g = 0; g < 4; ++g) {
        // 2. Place i: the club in position i + 1 of the pattern's group.
        qx3_club* clubs[4] = {};
        for (int32_t i = 0; i < 4; ++i) {
            LEAGUE* table = group_table(PATTERNS[k][g][i]);
            if (table && table->rows.size() > static_cast<size_t>(i)) clubs[i] = table->rows[static_cast<size_t>(i)].club;
            if (!clubs[i]) return stop_stages_here(300);
        }
        const int32_t at = FIRST_PROMOTION_GROUP + g;
        COMP_SCHEDULE table;
        get_schedule(at, table);
        const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
        auto* stage = new (std::nothrow)
            LEAGUE_STAGE(this, 4, clubs, 2, record, dates.data(), static_cast<int16_t>(dates.size()), win_points,
                         draw_points, fixture_tag, tie_break_rules, kPlaces, season_year, static_cast<int8_t>(at),
                         table.code, 20, COMP_DOMESTIC_CLUBS, 0, 0x22, -1, 0, 2);
        if (!stage) return stop_stages_here(310);
        stages[static_cast<size_t>(at)] = stage;
        last_stage_index = at;
    }
}

void SPA_SECOND_B::create_relegation_playoff() {
    qx3_club* clubs[4] = {};
    for (int32_t g = 0; g < 4; ++g) {
        LEAGUE* table = group_table(g + 1);
        if (table && table->rows.size() >= 16) clubs[g] = table->rows[15].club;
        if (!clubs[g]) return stop_stages_here(400);
    }
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, 4, clubs, 1, record, playoff_rounds(PLAYOFF, season_year), season_year, PLAYOFF,
                  COMP_DOMESTIC_CLUBS, kPlayoffCode, 20, 1, false, 0, nullptr);
    if (!stage) return stop_stages_here(410);
    stages[PLAYOFF] = stage;
    last_stage_index = PLAYOFF;
    stage->complete_round(0);
}

void SPA_SECOND_B::create_relegation_final() {
    auto* playoff = dynamic_cast<CUP*>(stages[PLAYOFF]);
    std::vector<qx3_club*> losers;
    if (playoff)
        for (const CUP_TEAM_ENTRY& e : playoff->entries)
            if (e.club && e.fate == CUP_FATE_RUNNER_UP && losers.size() < 2) losers.push_back(e.club);
    if (losers.size() < 2) return stop_stages_here(500);
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, 2, losers.data(), 1, record, playoff_rounds(PLAYOFF_FINAL, season_year), season_year,
                  PLAYOFF_FINAL, COMP_DOMESTIC_CLUBS, kFinalCode, 20, 1, false, 0, nullptr);
    if (!stage) return stop_stages_here(510);
    stages[PLAYOFF_FINAL] = stage;
    last_stage_index = PLAYOFF_FINAL;
    stage->complete_round(0);
}

void SPA_SECOND_B::advance_stage() {
    if (last_stage_index >= PLAYOFF_FINAL) return report_failure(kSource, 600);
    if (last_stage_index == 2) {
        create_promotion_groups();
        if (last_stage_index == PLAYOFF - 1) create_relegation_playoff();
    } else if (last_stage_index == PLAYOFF) {
        create_relegation_final();
    } else {
        ++last_stage_index;
    }
}

bool SPA_SECOND_B::process_day(const DATE* today, int8_t end_of_day) {
    // The relegation final is made as soon as the play-off's ties are over.
    if (last_stage_index == PLAYOFF && planned_stage_count == STAGES && stages[PLAYOFF] &&
        stages[PLAYOFF]->is_finished(0, 0))
        advance_stage();
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

int32_t SPA_SECOND_B::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE*,
                                       int32_t) {
    if (!club || !record) return 0;
    LEAGUE* group = group_of(club);
    LEAGUE_ROW* row = group ? group->find_club_row(club) : nullptr;
    const uint8_t f = static_cast<uint8_t>(fate);
    if (stage_index <= 2) {
        if (f == FATE_PROMOTION_PLAY_OFF) STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 1080, 1052, 40);
        return 0;
    }
    if (!row) return 0;
    if (stage_index < PLAYOFF) {
        if (f == FATE_PROMOTED) {
            row->fate = FATE_PROMOTED;
            STAFF_RECORDS_REPORTS::add_promotion(club, record, 100);
        } else {
            row->fate = FATE_NOTHING_TO_PLAY_FOR;
        }
        return 0;
    }
    if (stage_index == PLAYOFF) {
        if (f == CUP_FATE_WINNER) row->fate = FATE_NOTHING_TO_PLAY_FOR;
        return 0;
    }
    if (f == CUP_FATE_WINNER) {
        row->fate = FATE_NOTHING_TO_PLAY_FOR;
    } else {
        row->fate = FATE_RELEGATED;
        if (f == CUP_FATE_RUNNER_UP) STAFF_RECORDS_REPORTS::add_relegation(club, record);
    }
    return 0;
}

void SPA_SECOND_B::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                   int32_t value_2, int32_t full, COMP_TEXT* text) {
    const int32_t stage = fixture ? fixture->stage_index : value_2;
    const qx3_club* club = comp_records::club_at(club_index);
    const uint8_t f = static_cast<uint8_t>(fate);
    if (stage <= 2 || !club || !text || !record || (stage < PLAYOFF && f == FATE_PROMOTED)) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    if (stage < PLAYOFF) {
        if (f != static_cast<uint8_t>(FATE_NOTHING_TO_PLAY_FOR)) return;
        if (!full) return set_headline(text, club, "{}<%s - Team Name (e.g. Falkirk)>{} fail to win promotion");
        char group_name[100] = {};
        const int16_t code = static_cast<int16_t>(kPromotionCode + stage);
        get_stage_name(group_name, sizeof group_name, code, 0);
        const int g = club->short_name_gender, sg = get_stage_name_gender(code, 0), cg = record->name_gender;
        char out[1000];
        lang_sprintf(out,
                     "{}<%s - Team Name(e.g.Falkirk)>{} have failed to win promotion from {}<%s - Group Name(e.g.Group "
                     "A)>{} in the {}<%s - Competition Name(e.g.Spanish Second Division B)>{}.",
                     g, g, sg, sg, cg, cg, club->short_name, group_name, record->name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
        text->add_link(record->name, LINK_COMPETITION, object_of(record));
        return;
    }
    if (full) {
        if (fixture)
            build_cup_tie_news_text(club_index, fixture, static_cast<uint8_t>(value_2), f, static_cast<int16_t>(value),
                                    text);
        return;
    }
    if (f == CUP_FATE_WINNER) return set_headline(text, club, "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation");
    if (f == CUP_FATE_RUNNER_UP)
        return set_headline(text, club,
                            stage == PLAYOFF ? "{}<%s - Team Name(e.g.Brighton)>{} slip nearer relegation"
                                             : "{}<%s - Team Name(e.g.Brighton)>{} relegated");
}

void SPA_SECOND_B::rank_teams() {
    if (!stats) return report_failure(kSource, 700);
    for (int32_t g = 1; g <= 4; ++g) {
        LEAGUE* table = group_table(g);
        if (!table) continue;
        std::vector<qx3_club*> clubs;
        for (const LEAGUE_ROW& r : table->rows) clubs.push_back(r.club);
        std::stable_sort(clubs.begin(), clubs.end(), by_reputation);
        // The four groups share the positions 1, 5, 9 ... 77.
        for (size_t j = 0; j < clubs.size(); ++j)
            if (clubs[j]) stats->set_team_position(clubs[j], static_cast<uint8_t>(4 * j + 1));
    }
}

TEAM_STATS_ROW* SPA_SECOND_B::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t first, uint8_t second,
                                                   uint8_t third) {
    if (!club) return nullptr;
    if (stage_index <= 2) {
        auto scale = [](uint8_t p) { return static_cast<uint8_t>(4 * p - 3); };
        const uint8_t b = second >= 1 && second <= 4 ? 1 : scale(second);
        const uint8_t w = third >= 1 && third <= 4 ? 13 : scale(third);
        return COMP::set_club_table_zones(club, -1, scale(first), b, w);
    }
    if (stage_index < PLAYOFF) {
        auto scale = [](uint8_t p) { return p >= 1 && p <= 4 ? static_cast<uint8_t>(4 * p - 3) : p; };
        return COMP::set_club_table_zones(club, -1, scale(first), scale(second), scale(third));
    }
    // The play-off and its final: 59 for a place saved, 63 for one lost.
    const uint8_t lost = stage_index == PLAYOFF ? 3 : 2;
    auto pick = [&](uint8_t p) -> int { return p == 1 ? 59 : p == lost ? 63 : 0; };
    int v = pick(first);
    if (!v) v = pick(third);
    if (!v) v = pick(second);
    return COMP::set_club_table_zones(club, -1, first, v ? static_cast<uint8_t>(v) : second, third);
}

int16_t SPA_SECOND_B::get_club_list(std::vector<qx3_club*>& out) {
    out.clear();
    for (int32_t g = 1; g <= 4; ++g)
        if (LEAGUE* table = group_table(g))
            for (const LEAGUE_ROW& r : table->rows) out.push_back(r.club);
    return static_cast<int16_t>(out.size());
}

void SPA_SECOND_B::start_new_season() {
    planned_stage_count = STAGES;
    season_end_done = 0;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    for (int32_t k = 0; k < 3; ++k) create_group(k);
    rank_teams();
    if (officials_manager) officials_manager->renew_officials(record);
}
