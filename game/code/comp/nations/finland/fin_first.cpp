// The Finnish First Division: its sections, second phase, play-offs and
// direct risers.
#include "fin_first.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "errors.h"
#include "fin_common.h"
#include "lang_sprintf.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "officials_manager.h"
#include "well_known.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {
constexpr const char* kSource = "fin_first.cpp";
constexpr int16_t kSectionClubs = 10;
constexpr size_t kGroupFive = 5;
constexpr size_t kMostLowerClubs = 50;
constexpr size_t kFewestLowerClubs = 6;
constexpr int32_t kShare = 10000;
// The championship group's starting points by section place.
constexpr int16_t kBonus[kGroupFive] = {5, 3, 2, 1, 0};

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
bool by_reputation(const qx3_club* a, const qx3_club* b) {
    if (!a || !b) return a && !b;
    return a->reputation > b->reputation;
}
void put32(std::FILE* f, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) std::fputc(static_cast<int>((u >> (8 * k)) & 0xFF), f);
}
}  // namespace

FIN_FIRST::FIN_FIRST(int16_t season_year, qx3_club_comp* comp_record) {
    const nation_frame::CONSTRUCTED made = nation_frame::construct_league(
        *this, season_year, comp_record, 10, finland::STAGES, [this] { return select_clubs(); }, kSource);
    if (made != nation_frame::CONSTRUCT_NEW) return;
    create_south_section();
    rank_teams();
}

FIN_FIRST::~FIN_FIRST() = default;

int32_t FIN_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[1] = 5;
    rules.upper = well_known::FINNISH_PREMIER_DIVISION;
    nation_frame::apply_league_rules(*this, rules);
    // The top five's fate is the play-off place; no club is in a promotion
    // place, so the fate of that flag is never given.
    league_flags = 8;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t FIN_FIRST::select_clubs() {
    const qx3_club_comp* north = nation_frame::record_at(well_known::FINNISH_FIRST_DIVISION_NORTH);
    qx3_club_comp* lower = nation_frame::record_at(well_known::FINNISH_LOWER_DIVISION);
    team_count = kSectionClubs;
    matches_per_club = -1;
    rows.assign(static_cast<size_t>(kSectionClubs), LEAGUE_ROW{});
    int16_t found = 0;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && record && north; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division != record || c.reserve_division != north) continue;
        if (found < kSectionClubs) {
            init_table_row(found++, &c, 0);
        } else {
            // No club is left without a division.
            report_failure(kSource, 60);
            if (lower) set_club_division(&c, lower, 1);
            c.reserve_division = nullptr;
        }
    }
    if (found < kSectionClubs) {
        rows.clear();
        return 0;
    }
    prize_base = sum_position_shares(kShare);
    prize_mode = 1;
    return 1;
}

bool FIN_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    const int16_t code = finland::stage_code(stage_index);
    switch (stage_index) {
    case finland::NORTH:
    case finland::SOUTH:
        nation_frame::schedule_to_table(finland::section_calendar(season_year), code, out);
        return true;
    case finland::CHAMPIONSHIP:
        nation_frame::schedule_to_table(finland::championship_calendar(season_year), code, out);
        return true;
    case finland::NORTH_RELEGATION:
    case finland::SOUTH_RELEGATION:
        nation_frame::schedule_to_table(finland::relegation_calendar(season_year), code, out);
        return true;
    case finland::PROMOTION_PLAYOFF:
    case finland::RELEGATION_PLAYOFF:
        cup_rounds_to_schedule(finland::playoff_round(season_year, stage_index), code, out);
        return true;
    default: return false;
    }
}

LEAGUE* FIN_FIRST::section_stage(int32_t stage) const {
    if (stage < 0 || stage > finland::SOUTH_RELEGATION || stage > last_stage_index ||
        static_cast<size_t>(stage) >= stages.size())
        return nullptr;
    return dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(stage)]);
}

CUP* FIN_FIRST::relegation_playoff() const {
    const size_t at = static_cast<size_t>(finland::RELEGATION_PLAYOFF);
    if (last_stage_index < finland::RELEGATION_PLAYOFF || at >= stages.size()) return nullptr;
    return dynamic_cast<CUP*>(stages[at]);
}

bool FIN_FIRST::create_south_section() {
    const qx3_club_comp* south_record = nation_frame::record_at(well_known::FINNISH_FIRST_DIVISION_SOUTH);
    qx3_club_comp* lower = nation_frame::record_at(well_known::FINNISH_LOWER_DIVISION);
    std::vector<qx3_club*> clubs;
    const int32_t count = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < count && record && south_record; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division != record || c.reserve_division != south_record) continue;
        if (clubs.size() < static_cast<size_t>(kSectionClubs)) {
            clubs.push_back(&c);
        } else {
            // An eleventh goes down rather than lose its division.
            report_failure(kSource, 100);
            if (lower) set_club_division(&c, lower, 1);
            c.reserve_division = nullptr;
        }
    }
    if (clubs.size() < static_cast<size_t>(kSectionClubs)) {
        report_failure(kSource, 110);
        return false;
    }
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = finland::section_calendar(season_year);
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, kSectionClubs, clubs.data(), 2, record, dates.data(), static_cast<int16_t>(dates.size()),
                     win_points, draw_points, fixture_tag, tie_break_rules, zone_counts, season_year, finland::SOUTH,
                     finland::stage_code(finland::SOUTH), importance, COMP_DOMESTIC_CLUBS, 0, league_flags, -1, 0, 2);
    if (!stage) {
        report_failure(kSource, 120);
        return false;
    }
    if (stages.size() < static_cast<size_t>(finland::STAGES)) stages.resize(static_cast<size_t>(finland::STAGES), nullptr);
    stages[0] = stage;
    last_stage_index = finland::SOUTH;
    return true;
}

void FIN_FIRST::end_stages_at(int32_t last_made) {
    // Only stages made are counted, so that the season can end.
    last_stage_index = last_made;
    planned_stage_count = last_made + 1;
}

void FIN_FIRST::advance_stage() {
    if (last_stage_index >= finland::RELEGATION_PLAYOFF) {
        report_failure(kSource, 200);
        return;
    }
    if (last_stage_index < finland::SOUTH) {
        // No South section this season: nothing follows the North's table.
        end_stages_at(last_stage_index);
        return;
    }
    if (last_stage_index == finland::SOUTH_RELEGATION) {
        LEAGUE* premier = nation_frame::running_league(well_known::FINNISH_PREMIER_DIVISION);
        if (premier) {
            // Asked again on a later day until the Premier Division's table
            // is complete.
            if (!premier->is_finished(0, 1)) return;
            premier->end_of_stage();
        }
        if (!create_playoffs()) end_stages_at(finland::SOUTH_RELEGATION);
        return;
    }
    if (last_stage_index == finland::SOUTH) {
        create_second_phase();
        return;
    }
    // A second phase left incomplete.
    end_stages_at(last_stage_index);
}

void FIN_FIRST::create_second_phase() {
    LEAGUE* south = section_stage(finland::SOUTH);
    if (!south || rows.size() < 2 * kGroupFive || south->rows.size() < 2 * kGroupFive) {
        report_failure(kSource, 300);
        end_stages_at(last_stage_index);
        return;
    }
    // 1. The championship group: North 1st, South 1st, North 2nd ...
    std::vector<qx3_club*> top;
    for (size_t k = 0; k < kGroupFive; ++k) {
        top.push_back(rows[k].club);
        top.push_back(south->rows[k].club);
    }
    static const uint8_t kTieBreaks[4] = {1, 2, 3, 0};
    static const uint8_t kGroupPlaces[4] = {1, 1, 0, 0};
    const std::vector<LEAGUE_SCHEDULE_ENTRY> group_dates = finland::championship_calendar(season_year);
    auto* group = new (std::nothrow)
        LEAGUE_STAGE(this, static_cast<int16_t>(top.size()), top.data(), 1, record, group_dates.data(),
                     static_cast<int16_t>(group_dates.size()), 3, 1, 5, kTieBreaks, kGroupPlaces, season_year,
                     finland::CHAMPIONSHIP, finland::stage_code(finland::CHAMPIONSHIP), 20, COMP_DOMESTIC_CLUBS, 0, 3,
                     -1, 0, 2);
    if (!group) {
        report_failure(kSource, 310);
        end_stages_at(finland::SOUTH);
        return;
    }
    stages[static_cast<size_t>(finland::CHAMPIONSHIP)] = group;
    last_stage_index = finland::CHAMPIONSHIP;
    for (size_t k = 0; k < top.size(); ++k) {
        LEAGUE_ROW* r = group->find_club_row(top[k]);
        if (!r) continue;
        r->overall.points = kBonus[k / 2];
        r->home.points = kBonus[k / 2];
    }
    group->sort_table();
    // 2-3. The relegation sections carry the first phase's results over,
    // without its matches played.
    static const uint8_t kRelegationPlaces[4] = {0, 0, 1, 2};
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = finland::relegation_calendar(season_year);
    const LEAGUE* sections[2] = {this, south};
    for (int32_t side = 0; side < 2; ++side) {
        const LEAGUE& table = *sections[side];
        const int8_t index = static_cast<int8_t>(finland::NORTH_RELEGATION + side);
        std::vector<qx3_club*> bottom;
        for (size_t k = kGroupFive; k < 2 * kGroupFive; ++k) bottom.push_back(table.rows[k].club);
        auto* stage = new (std::nothrow)
            LEAGUE_STAGE(this, static_cast<int16_t>(bottom.size()), bottom.data(), 2, record, dates.data(),
                         static_cast<int16_t>(dates.size()), 3, 1, 5, kTieBreaks, kRelegationPlaces, season_year,
                         index, finland::stage_code(index), 20, COMP_DOMESTIC_CLUBS, 0, 2, -1, 0, 2);
        if (!stage) {
            report_failure(kSource, 320);
            end_stages_at(last_stage_index);
            return;
        }
        stages[static_cast<size_t>(index)] = stage;
        last_stage_index = index;
        for (size_t k = kGroupFive; k < 2 * kGroupFive; ++k) {
            const LEAGUE_ROW& from = table.rows[k];
            LEAGUE_ROW* to = stage->find_club_row(from.club);
            if (!to) continue;
            auto carry = [](const LEAGUE_BLOCK& a, LEAGUE_BLOCK& b) {
                b.won = a.won;
                b.drawn = a.drawn;
                b.lost = a.lost;
                b.goals_for = a.goals_for;
                b.goals_against = a.goals_against;
                b.points = a.points;
            };
            carry(from.overall, to->overall);
            carry(from.home, to->home);
            carry(from.away, to->away);
        }
        stage->sort_table();
    }
}

bool FIN_FIRST::create_playoffs() {
    const qx3_nation* finland_nation = comp_records::nation_at(well_known::FINLAND);
    const qx3_club_comp* lower = nation_frame::record_at(well_known::FINNISH_LOWER_DIVISION);
    // 1-2. The lower division's clubs, the most reputable first.
    std::vector<qx3_club*> order;
    const int32_t count = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < count && order.size() < kMostLowerClubs && finland_nation && lower; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.nation == finland_nation && c.division == lower) order.push_back(&c);
    }
    if (order.size() < kFewestLowerClubs) {
        report_failure(kSource, 400);
        return false;
    }
    sort_and_shuffle_teams(order.data(), static_cast<int16_t>(order.size()), 6);
    // 3. The direct risers: two from the north, then the south, then any.
    std::vector<qx3_club*> risers;
    auto take = [&](auto wanted, size_t up_to) {
        for (auto it = order.begin(); it != order.end() && risers.size() < up_to;) {
            if (wanted(*it)) {
                risers.push_back(*it);
                it = order.erase(it);
            } else {
                ++it;
            }
        }
    };
    take([](const qx3_club* c) { return finland::club_side(c) > 0; }, 2);
    take([](const qx3_club* c) { return finland::club_side(c) < 0; }, 4);
    take([](const qx3_club*) { return true; }, 4);
    for (size_t k = 0; k < 4; ++k) direct_promotion_clubs[k] = k < risers.size() ? risers[k]->id : -1;
    // 4. The promotion play-off: the championship group's second and the
    // Premier Division's eleventh.
    qx3_club* promotion[2] = {};
    if (LEAGUE* group = section_stage(finland::CHAMPIONSHIP))
        for (const LEAGUE_ROW& r : group->rows)
            if (r.club && r.fate == FATE_PROMOTION_PLAY_OFF) promotion[0] = r.club;
    if (!promotion[0]) {
        report_failure(kSource, 410);
        return false;
    }
    if (LEAGUE* premier = nation_frame::running_league(well_known::FINNISH_PREMIER_DIVISION))
        for (const LEAGUE_ROW& r : premier->rows)
            if (r.club && r.fate == FATE_RELEGATION_PLAY_OFF) promotion[1] = r.club;
    if (!promotion[1]) return false;
    // 5. The relegation play-off: each relegation section's third against a
    // lower-division club of its side of the country.
    LEAGUE* north_relegation = section_stage(finland::NORTH_RELEGATION);
    LEAGUE* south_relegation = section_stage(finland::SOUTH_RELEGATION);
    if (!north_relegation || !south_relegation || north_relegation->rows.size() < 3 ||
        south_relegation->rows.size() < 3) {
        report_failure(kSource, 420);
        return false;
    }
    auto next_of = [&](int32_t side) -> qx3_club* {
        auto it = std::find_if(order.begin(), order.end(), [side](const qx3_club* c) { return finland::club_side(c) == side; });
        if (it == order.end()) it = order.begin();
        if (it == order.end()) return nullptr;
        qx3_club* c = *it;
        order.erase(it);
        return c;
    };
    qx3_club* relegation[4] = {north_relegation->rows[2].club, nullptr, south_relegation->rows[2].club, nullptr};
    relegation[1] = next_of(1);
    relegation[3] = next_of(-1);
    for (qx3_club* c : relegation)
        if (!c) {
            report_failure(kSource, 430);
            return false;
        }
    const std::vector<CUP_ROUND> up = finland::playoff_round(season_year, finland::PROMOTION_PLAYOFF);
    auto* promotion_stage = new (std::nothrow)
        CUP_STAGE(this, 2, promotion, 1, record, up, season_year, finland::PROMOTION_PLAYOFF,
                  COMP_DOMESTIC_CLUBS, finland::stage_code(finland::PROMOTION_PLAYOFF), 20, 0, false, 0, nullptr);
    static const int8_t kSeeds[4] = {1, 1, 2, 2};
    const std::vector<CUP_ROUND> down = finland::playoff_round(season_year, finland::RELEGATION_PLAYOFF);
    auto* relegation_stage = new (std::nothrow)
        CUP_STAGE(this, 4, relegation, 1, record, down, season_year, finland::RELEGATION_PLAYOFF,
                  COMP_DOMESTIC_CLUBS, finland::stage_code(finland::RELEGATION_PLAYOFF), 20, 0, false, 0, kSeeds);
    if (!promotion_stage || !relegation_stage) {
        report_failure(kSource, 440);
        delete promotion_stage;
        delete relegation_stage;
        return false;
    }
    stages[static_cast<size_t>(finland::PROMOTION_PLAYOFF)] = promotion_stage;
    stages[static_cast<size_t>(finland::RELEGATION_PLAYOFF)] = relegation_stage;
    last_stage_index = finland::RELEGATION_PLAYOFF;
    promotion_stage->complete_round(0);
    relegation_stage->complete_round(0);
    return true;
}

LEAGUE_ROW* FIN_FIRST::section_row(const qx3_club* club) {
    if (LEAGUE_ROW* r = find_club_row(club)) return r;
    LEAGUE* south = section_stage(finland::SOUTH);
    return south ? south->find_club_row(club) : nullptr;
}

bool FIN_FIRST::premier_side(const qx3_club* club) const {
    const size_t at = static_cast<size_t>(finland::PROMOTION_PLAYOFF);
    if (last_stage_index >= finland::PROMOTION_PLAYOFF && at < stages.size() && stages[at]) {
        const CUP* playoff = static_cast<const CUP*>(stages[at]);
        return playoff->entries.size() == 2 && playoff->entries[1].club == club;
    }
    return comp_records::comp_is(club->division, well_known::FINNISH_PREMIER_DIVISION);
}

int32_t FIN_FIRST::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE*,
                                    int32_t) {
    if (!club || !record) return 0;
    const bool won = fate == CUP_FATE_WINNER;
    switch (stage_index) {
    case finland::CHAMPIONSHIP:
        if (fate == FATE_CHAMPIONS) {
            STAFF_RECORDS_REPORTS::add_league_champions(club, record);
            if (LEAGUE_ROW* r = section_row(club)) r->fate = FATE_CHAMPIONS;
        } else if (fate == FATE_PROMOTION_PLAY_OFF) {
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, finland::stage_code(finland::PROMOTION_PLAYOFF),
                                                           40);
        }
        return 0;
    case finland::NORTH_RELEGATION:
    case finland::SOUTH_RELEGATION:
        if (fate == FATE_RELEGATED) {
            if (LEAGUE_ROW* r = section_row(club)) r->fate = FATE_RELEGATED;
            STAFF_RECORDS_REPORTS::add_relegation(club, record);
        }
        return 0;
    case finland::PROMOTION_PLAYOFF: {
        LEAGUE* premier = nation_frame::running_league(well_known::FINNISH_PREMIER_DIVISION);
        if (premier && premier->record && club->division == premier->record) {
            LEAGUE_ROW* r = premier->find_club_row(club);
            if (!r) return 0;
            if (!won) STAFF_RECORDS_REPORTS::add_relegation(club, premier->record);
            r->fate = won ? FATE_NOTHING_TO_PLAY_FOR : FATE_RELEGATED;
            return premier->record->id;
        }
        LEAGUE_ROW* r = section_row(club);
        if (!r) return 0;
        if (won) STAFF_RECORDS_REPORTS::add_promotion(club, record, 50);
        r->fate = won ? FATE_PROMOTED : FATE_NOTHING_TO_PLAY_FOR;
        return record->id;
    }
    case finland::RELEGATION_PLAYOFF: {
        if (!club->reserve_division || club->division != record) return -1;
        const bool north = comp_records::comp_is(club->reserve_division, well_known::FINNISH_FIRST_DIVISION_NORTH);
        LEAGUE* table = north ? static_cast<LEAGUE*>(this) : section_stage(finland::SOUTH);
        LEAGUE_ROW* r = table ? table->find_club_row(club) : nullptr;
        if (!r) return -1;
        if (!won) STAFF_RECORDS_REPORTS::add_relegation(club, record);
        r->fate = won ? FATE_NOTHING_TO_PLAY_FOR : FATE_RELEGATED;
        return 0;
    }
    default: return 0;
    }
}

void FIN_FIRST::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                int32_t value_2, int32_t full, COMP_TEXT* text) {
    const int32_t stage = fixture ? fixture->stage_index : value_2;
    const qx3_club* club = comp_records::club_at(club_index);
    const bool playoff = stage == finland::PROMOTION_PLAYOFF || stage == finland::RELEGATION_PLAYOFF;
    if (!playoff || !club || !text) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    if (full) {
        if (stage == finland::RELEGATION_PLAYOFF && fixture)
            build_cup_tie_news_text(club_index, fixture, static_cast<uint8_t>(value_2), static_cast<uint8_t>(fate),
                                    static_cast<int16_t>(value), text);
        else
            LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    const char* headline = nullptr;
    const uint8_t f = static_cast<uint8_t>(fate);
    if (stage == finland::PROMOTION_PLAYOFF) {
        if (f == CUP_FATE_WINNER)
            headline = premier_side(club) ? "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation"
                                          : "{}<%s - Team Name(e.g.Brighton)>{} win promotion";
    } else if (f == CUP_FATE_WINNER) {
        headline = "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation";
    } else if (f == CUP_FATE_RUNNER_UP || f == CUP_FATE_OUT) {
        headline = "{}<%s - Team Name(e.g.Brighton)>{} relegated";
    }
    if (!headline) return;  // no text for the other fates
    char out[400];
    const int g = club->short_name_gender;
    lang_sprintf(out, headline, g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}

void FIN_FIRST::rank_teams() {
    if (!stats) {
        report_failure(kSource, 500);
        return;
    }
    std::vector<LEAGUE*> tables = {this};
    if (LEAGUE* south = section_stage(finland::SOUTH)) tables.push_back(south);
    for (LEAGUE* t : tables) {
        std::vector<qx3_club*> clubs;
        for (const LEAGUE_ROW& r : t->rows) clubs.push_back(r.club);
        std::stable_sort(clubs.begin(), clubs.end(), by_reputation);
        // Both sections take the odd positions.
        for (size_t j = 0; j < clubs.size(); ++j)
            if (clubs[j]) stats->set_team_position(clubs[j], static_cast<uint8_t>(2 * j + 1));
    }
}

TEAM_STATS_ROW* FIN_FIRST::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t p, uint8_t b,
                                                uint8_t w) {
    if (!club) return nullptr;
    auto u8 = [](int v) { return static_cast<uint8_t>(v); };
    switch (stage_index) {
    case finland::NORTH:
    case finland::SOUTH:
        return COMP::set_club_table_zones(club, -1, u8(2 * p - 1), u8(2 * b - 1), u8(2 * w - 1));
    case finland::CHAMPIONSHIP: return COMP::set_club_table_zones(club, -1, p, b == 2 ? 1 : b, w);
    case finland::NORTH_RELEGATION:
    case finland::SOUTH_RELEGATION:
        return COMP::set_club_table_zones(club, -1, u8(2 * p + 9), u8(2 * b + 9), w == 3 ? 17 : u8(2 * w + 9));
    case finland::PROMOTION_PLAYOFF: {
        LEAGUE* premier = nation_frame::running_league(well_known::FINNISH_PREMIER_DIVISION);
        if (premier && premier->record && club->division == premier->record) {
            auto m = [](uint8_t v) { return static_cast<uint8_t>(v == 1 ? 11 : v == 2 ? 12 : v); };
            return premier->COMP::set_club_table_zones(club, -1, m(p), m(b), m(w));
        }
        return COMP::set_club_table_zones(club, -1, p, b, w);
    }
    case finland::RELEGATION_PLAYOFF: {
        if (club->division != record) return nullptr;
        auto m = [](uint8_t v) { return static_cast<uint8_t>(v == 1 ? 15 : v == 3 ? 17 : v); };
        return COMP::set_club_table_zones(club, -1, m(p), m(b), m(w));
    }
    default: return COMP::set_club_table_zones(club, -1, p, b, w);
    }
}

int16_t FIN_FIRST::get_club_list(std::vector<qx3_club*>& out) {
    out.clear();
    for (const LEAGUE_ROW& r : rows) out.push_back(r.club);
    if (LEAGUE* south = section_stage(finland::SOUTH))
        for (const LEAGUE_ROW& r : south->rows) out.push_back(r.club);
    return static_cast<int16_t>(out.size());
}

void FIN_FIRST::record_season_history() {
    // The championship group's first three are the division's season.
    if (LEAGUE* group = section_stage(finland::CHAMPIONSHIP)) group->record_season_history();
}

void FIN_FIRST::save_extra(std::FILE* file) {
    if (!file) {
        report_failure(kSource, 600);
        return;
    }
    for (int32_t id : direct_promotion_clubs) put32(file, id);
}

int32_t FIN_FIRST::load_extra(std::FILE* file) {
    int32_t ids[4];
    for (int32_t& id : ids) {
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k) {
            const int byte = file ? std::fgetc(file) : EOF;
            if (byte == EOF) {
                report_failure(kSource, 610);
                return 0;
            }
            u |= static_cast<uint32_t>(byte) << (8 * k);
        }
        id = static_cast<int32_t>(u);
        // A damaged file names no club beyond the table.
        if (id < -1 || id >= database.club_count) {
            report_failure(kSource, 611);
            return 0;
        }
    }
    std::copy(ids, ids + 4, direct_promotion_clubs);
    return 1;
}

void FIN_FIRST::start_new_season() {
    season_end_done = 0;
    planned_stage_count = finland::STAGES;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    notify_manager_manager();
    if (officials_manager) officials_manager->renew_officials(record);
    if (!create_south_section()) return;
    rank_teams();
}
