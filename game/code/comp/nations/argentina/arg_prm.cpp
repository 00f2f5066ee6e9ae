// The Argentine Premier Division: its two tournaments, the relegation by
// average and the Argentine change-over.
#include "arg_prm.h"

#include "Database.h"
#include "arg_average.h"
#include "arg_second.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "contract_manager.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>
#include <new>

namespace {
constexpr const char* kSource = "arg_prm.cpp";
constexpr int16_t kOpeningCode = 1076;
constexpr int16_t kClosingCode = 1077;
constexpr int16_t kRounds = 19;
constexpr size_t kPoolLimit = 40;
constexpr int32_t kInteriorClubs = 17;
constexpr int32_t kMetropolitanClubs = 13;

using namespace nation_frame::calendar_names;
using argentina::SEED;

struct ROUND_DAY {
    int8_t day, month, weekday;
};
const ROUND_DAY kOpening[kRounds] = {
    {9, AUG, SUN},  {16, AUG, SUN}, {23, AUG, SUN}, {30, AUG, SUN}, {6, SEP, SUN},  {13, SEP, SUN}, {20, SEP, SUN},
    {27, SEP, SUN}, {4, OCT, SUN},  {11, OCT, SUN}, {18, OCT, SUN}, {25, OCT, SUN}, {1, NOV, SUN},  {8, NOV, SUN},
    {15, NOV, SUN}, {22, NOV, SUN}, {29, NOV, SUN}, {6, DEC, SUN},  {13, DEC, SUN},
};
const ROUND_DAY kClosing[kRounds] = {
    {7, MAR, SUN},  {14, MAR, SUN}, {21, MAR, SUN}, {28, MAR, SUN}, {31, MAR, WED}, {4, APR, SUN},  {11, APR, SUN},
    {18, APR, SUN}, {25, APR, SUN}, {28, APR, WED}, {2, MAY, SUN},  {9, MAY, SUN},  {16, MAY, SUN}, {23, MAY, SUN},
    {30, MAY, SUN}, {2, JUN, WED},  {6, JUN, SUN},  {13, JUN, SUN}, {20, JUN, SUN},
};

const SEED kSeeds[20] = {
    {"Boca Juniors", 89, 38, 74, 38},
    {"River Plate", 59, 38, 86, 38},
    {"San Lorenzo de Almagro", 61, 38, 69, 38},
    {"Rosario Central", 57, 38, 66, 38},
    {"Independiente", 51, 38, 61, 38},
    {"Gimnasia y Esgrima de La Plata", 62, 38, 49, 38},
    {"Newell's Old Boys", 52, 38, 55, 38},
    {"V\xe9lez Sarsfield", 46, 38, 61, 38},
    {"Col\xf3n de Santa F\xe9", 49, 38, 55, 38},
    {"Uni\xf3n de Santa F\xe9", 54, 38, 50, 38},
    {"Talleres de C\xf3rdoba", 44, 38, 58, 38},
    {"Racing Club", 55, 38, 45, 38},
    {"Lan\xfas", 50, 38, 48, 38},
    {"Chacarita Juniors", 0, 0, 45, 38},
    {"Argentinos Juniors", 49, 38, 39, 38},
    {"Estudiantes de La Plata", 45, 38, 39, 38},
    {"Belgrano de C\xf3rdoba", 44, 38, 39, 38},
    {"Almagro", 0, 0, 0, 0},
    {"Hurac\xe1n", 0, 0, 0, 0},
    {"Los Andes", 0, 0, 0, 0},
};

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

std::vector<LEAGUE_SCHEDULE_ENTRY> make_calendar(const ROUND_DAY* days, int16_t season_year, uint16_t year_offset) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(kRounds);
    for (int16_t i = 0; i < kRounds; ++i) {
        const ROUND_DAY& d = days[i];
        const bool sunday = d.weekday == SUN;
        set_league_round_date(s, i, d.day, d.month, year_offset, d.weekday, sunday ? 1 : 2, season_year, 0);
        int16_t item = 0;
        // Friday evening, Saturday afternoon and Monday evening on
        // television, but not in the midweek rounds nor the last.
        if (sunday && i + 1 < kRounds) {
            set_league_round_item(s, i, item++, FRI, 2, 1, 0);
            set_league_round_item(s, i, item++, SAT, 1, 1, 0);
            set_league_round_item(s, i, item++, MON, 2, 1, 0);
        }
        set_league_round_item(s, i, item, -1, -1, -1, 0);
    }
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

ARG_SECOND* second_division() {
    qx3_club_comp* r = nation_frame::record_at(well_known::ARGENTINE_SECOND_DIVISION);
    return r ? dynamic_cast<ARG_SECOND*>(get_comp(r->id)) : nullptr;
}
}  // namespace

ARG_PRM::ARG_PRM(int16_t season_year, qx3_club_comp* comp_record) {
    importance = 15;
    const nation_frame::CONSTRUCTED made = nation_frame::construct_league(
        *this, season_year, comp_record, 3, 1, [this] { return select_clubs(); }, kSource);
    if (made != nation_frame::CONSTRUCT_NEW) return;
    if (!create_closing_tournament()) return;
    store_averages(*this, argentina::seed_averages(kSeeds, 20, record, nullptr, this->season_year));
}

ARG_PRM::~ARG_PRM() = default;

std::vector<LEAGUE_SCHEDULE_ENTRY> ARG_PRM::opening_calendar(int16_t season_year) {
    return make_calendar(kOpening, season_year, 0);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> ARG_PRM::closing_calendar(int16_t season_year) {
    return make_calendar(kClosing, season_year, 1);
}

int32_t ARG_PRM::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 1;
    rules.lower = well_known::ARGENTINE_SECOND_DIVISION;
    nation_frame::apply_league_rules(*this, rules);
    // The champions; the rounds in their plain order.
    league_flags = 0x41;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t ARG_PRM::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, CLUBS, 50000)) return 0;
    pay_tv_rights(500000, nullptr);
    return 1;
}

bool ARG_PRM::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(opening_calendar(season_year), kOpeningCode, out);
        return true;
    }
    if (stage_index != 0) return false;
    if (schedule_count != kRounds) report_failure(kSource, 50);
    nation_frame::schedule_to_table(closing_calendar(season_year), kClosingCode, out);
    return true;
}

LEAGUE* ARG_PRM::closing() const {
    if (last_stage_index < 0 || stages.empty()) return nullptr;
    return dynamic_cast<LEAGUE*>(stages[0]);
}

bool ARG_PRM::create_closing_tournament() {
    COMP_SCHEDULE table;
    get_schedule(0, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    std::vector<qx3_club*> clubs;
    for (const LEAGUE_ROW& r : rows)
        if (r.club) clubs.push_back(r.club);
    if (clubs.size() != static_cast<size_t>(CLUBS) || dates.empty() || stages.empty()) {
        report_failure(kSource, 60);
        return false;
    }
    auto* stage = new (std::nothrow) LEAGUE_STAGE(
        this, CLUBS, clubs.data(), round_count, record, dates.data(), static_cast<int16_t>(dates.size()), win_points,
        draw_points, fixture_tag, tie_break_rules, zone_counts, season_year, 0, table.code, 15, COMP_DOMESTIC_CLUBS, 0,
        0x41, -1, prize_base, 1);
    if (!stage) {
        report_failure(kSource, 61);
        return false;
    }
    stages[0] = stage;
    last_stage_index = 0;
    return true;
}

void ARG_PRM::update_extra_table(int32_t new_season) {
    std::vector<argentina::AVERAGE> records = argentina::averages_of(*this);
    if (records.empty()) return;
    LEAGUE* c = closing();
    argentina::update_averages(records, rows, c ? &c->rows : nullptr, new_season != 0, record, {FATE_RELEGATED});
    store_averages(*this, records);
}

TEAM_STATS_ROW* ARG_PRM::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position, uint8_t best,
                                              uint8_t worst) {
    if (stage_index == -1 || stage_index == 0) {
        auto clamp = [](uint8_t v) { return static_cast<uint8_t>(v > 17 ? 18 : v); };
        return COMP::set_club_table_zones(club, -1, clamp(position), clamp(best), clamp(worst));
    }
    return COMP::set_club_table_zones(club, -1, position, best, worst);
}

void ARG_PRM::record_season_history() {
    // 1. This season's points in.
    update_extra_table(0);
    const std::vector<argentina::AVERAGE> records = argentina::averages_of(*this);
    LEAGUE* c = closing();
    // 2-3. The second-worst average, then the worst, go down.
    for (size_t back : {size_t{2}, size_t{1}}) {
        qx3_club* club = records.size() >= back ? argentina::club_of(records[records.size() - back]) : nullptr;
        if (!club) {
            report_failure(kSource, 70);
            continue;
        }
        const uint8_t place = static_cast<uint8_t>(21 - back);
        announce_club_fate(club, FATE_RELEGATED, -1, nullptr, 0);
        set_club_table_zones(club, -2, place, place, place);
        if (LEAGUE_ROW* r = find_club_row(club)) r->fate = FATE_RELEGATED;
        if (LEAGUE_ROW* r = c ? c->find_club_row(club) : nullptr) r->fate = FATE_RELEGATED;
    }
    // 4. Both tournaments' first three into the history.
    LEAGUE::record_season_history();
    if (c) c->record_season_history();
}

void ARG_PRM::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                              int32_t value_2, int32_t full, COMP_TEXT* text) {
    const qx3_club* club = comp_records::club_at(club_index);
    if (!fixture && full && static_cast<int8_t>(fate) == FATE_RELEGATED && value_2 == -1 && club && record && text) {
        char out[1000];
        const int cg = club->short_name_gender;
        const int lg = record->name_gender;
        lang_sprintf(out,
                     "{}<%s - Club Name(e.g.Boca Juniors)>{} have been relegated from the {}<%s - Competition "
                     "Name(e.g.Argentine Premier Division)>{} as a result of their poor average of points over the "
                     "last three seasons.",
                     cg, cg, lg, lg, club->short_name, record->name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
        text->add_link(record->name, LINK_COMPETITION, object_of(record));
        return;
    }
    LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
}

void ARG_PRM::process_promotion_relegation(int32_t) {
    ARG_SECOND* second = second_division();
    qx3_club_comp* second_record = nation_frame::record_at(well_known::ARGENTINE_SECOND_DIVISION);
    // 1. The final positions.
    store_final_positions();
    if (!second || !second_record) {
        report_failure(kSource, 80);
        return;
    }
    second->store_final_positions();
    LEAGUE* metro = second->zone(1);
    if (metro) metro->store_final_positions();
    // 2. The promoted clubs of both zones up; the others' clauses.
    for (LEAGUE* z : {static_cast<LEAGUE*>(second), metro}) {
        if (!z) continue;
        for (LEAGUE_ROW& r : z->rows) {
            if (!r.club) continue;
            if (r.fate == FATE_PROMOTED)
                move_club_to_division(r.club, record, 1);
            else
                activate_non_promotion_clauses(r.club, second_record);
        }
    }
    // 3. The relegated clubs down.
    for (LEAGUE_ROW& r : rows)
        if (r.club && r.fate == FATE_RELEGATED) set_club_division(r.club, second_record, 1);
}

void ARG_PRM::fill_second_division() {
    ARG_SECOND* second = second_division();
    qx3_club_comp* second_record = nation_frame::record_at(well_known::ARGENTINE_SECOND_DIVISION);
    qx3_club_comp* third = nation_frame::record_at(well_known::ARGENTINE_THIRD_DIVISION);
    qx3_club_comp* interior = nation_frame::record_at(well_known::ARGENTINE_INTERIOR_ZONE);
    qx3_club_comp* metropolitan = nation_frame::record_at(well_known::ARGENTINE_METROPOLITAN_ZONE);
    if (!second || !second_record || !third || !interior || !metropolitan) {
        report_failure(kSource, 90);
        return;
    }
    // 1. The averages move on.
    second->update_extra_table(1);
    // 2. The pool.
    std::vector<qx3_club*> pool;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && pool.size() < kPoolLimit; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division == third && c.nation && c.reserve_division) pool.push_back(&c);
    }
    if (!pool.empty()) sort_and_shuffle_teams(pool.data(), static_cast<int16_t>(pool.size()),
                                              static_cast<int16_t>(pool.size()));
    auto count_zones = [&](int32_t& in_interior, int32_t& in_other) {
        in_interior = 0;
        in_other = 0;
        for (int32_t i = 0; i < clubs; ++i) {
            const qx3_club& c = database.clubs[i];
            if (c.division != second_record) continue;
            if (c.reserve_division == interior)
                ++in_interior;
            else
                ++in_other;
        }
    };
    // A club come down without a zone takes the zone with the more room.
    int32_t in_interior = 0, in_other = 0;
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division != second_record || c.reserve_division == interior || c.reserve_division == metropolitan)
            continue;
        count_zones(in_interior, in_other);
        int32_t zoned_metro = 0;
        for (int32_t k = 0; k < clubs; ++k)
            zoned_metro += database.clubs[k].division == second_record && database.clubs[k].reserve_division == metropolitan;
        c.reserve_division = kInteriorClubs - in_interior >= kMetropolitanClubs - zoned_metro ? interior : metropolitan;
    }
    // 3. The relegated clubs of both zones down, no more than the pool can
    // replace beyond what the division already lacks.
    std::vector<qx3_club*> down;
    size_t per_zone[2] = {4, 3};
    int zi = 0;
    for (LEAGUE* z : {static_cast<LEAGUE*>(second), second->zone(1)}) {
        size_t taken = 0;
        if (z)
            for (const LEAGUE_ROW& r : z->rows)
                if (r.club && r.fate == FATE_RELEGATED && taken < per_zone[zi]) {
                    down.push_back(r.club);
                    ++taken;
                }
        ++zi;
    }
    count_zones(in_interior, in_other);
    const int32_t lacking = std::max(0, kInteriorClubs + kMetropolitanClubs - in_interior - in_other);
    const size_t allowed = static_cast<size_t>(std::max<int32_t>(0, static_cast<int32_t>(pool.size()) - lacking));
    if (down.size() > allowed) {
        report_failure(kSource, 91);
        // The best-placed of them stay up.
        down.erase(down.begin(), down.begin() + static_cast<std::ptrdiff_t>(down.size() - allowed));
    }
    for (qx3_club* c : down) set_club_division(c, third, 1);
    // 4-5. The pool fills the zones: a club of a short zone comes up, and a
    // club of neither zone always.
    count_zones(in_interior, in_other);
    std::vector<qx3_club*> left;
    for (qx3_club* c : pool) {
        if (in_interior > kInteriorClubs - 1 && in_other >= kMetropolitanClubs) {
            left.push_back(c);
            continue;
        }
        if (c->reserve_division == interior) {
            if (in_interior <= kInteriorClubs - 1) {
                move_club_to_division(c, second_record, 1);
                ++in_interior;
            } else {
                left.push_back(c);
            }
        } else if (c->reserve_division == metropolitan) {
            if (in_other < kMetropolitanClubs) {
                move_club_to_division(c, second_record, 1);
                ++in_other;
            } else {
                left.push_back(c);
            }
        } else {
            move_club_to_division(c, second_record, 1);
            ++in_other;
        }
    }
    // 6. Any zone still short takes the remaining pool clubs, which join it.
    for (qx3_club* c : left) {
        if (in_interior < kInteriorClubs) {
            c->reserve_division = interior;
            move_club_to_division(c, second_record, 1);
            ++in_interior;
        } else if (in_other < kMetropolitanClubs) {
            c->reserve_division = metropolitan;
            move_club_to_division(c, second_record, 1);
            ++in_other;
        }
    }
}

void ARG_PRM::start_new_season() {
    season_end_done = 0;
    update_extra_table(1);
    process_promotion_relegation(1);
    fill_second_division();
    set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    if (LEAGUE* c = closing()) c->set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    ARG_SECOND* second = second_division();
    if (second) second->set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    planned_stage_count = 1;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    create_closing_tournament();
    if (second) second->start_new_season();
    notify_manager_manager();
}
