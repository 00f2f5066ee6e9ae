// The Argentine Second Division: its two zones, its relegation by average,
// the First and Second Promotion, the promotion ties and their texts.
#include "arg_second.h"

#include "Database.h"
#include "arg_average.h"
#include "arg_prm.h"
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
#include "well_known.h"

#include <algorithm>
#include <new>

namespace {
constexpr const char* kSource = "arg_second.cpp";
constexpr int16_t kInteriorCode = 1078;
constexpr int16_t kMetropolitanCode = 1079;
constexpr int16_t kStageCodes[5] = {kMetropolitanCode, 1113, 1114, 1115, 1116};
constexpr int8_t FATE_OUT_OF_CONTENTION = FATE_NOTHING_TO_PLAY_FOR;  // 254

using namespace nation_frame::calendar_names;
using argentina::SEED;

struct ROUND_DAY {
    int8_t day, month, year_offset, weekday;
    bool televised;
};
const ROUND_DAY kInterior[34] = {
    {14, AUG, 0, SAT, true},  {21, AUG, 0, SAT, true},  {28, AUG, 0, SAT, true},  {7, SEP, 0, TUE, false},
    {11, SEP, 0, SAT, true},  {18, SEP, 0, SAT, true},  {25, SEP, 0, SAT, true},  {2, OCT, 0, SAT, true},
    {9, OCT, 0, SAT, true},   {16, OCT, 0, SAT, true},  {30, OCT, 0, SAT, true},  {6, NOV, 0, SAT, true},
    {13, NOV, 0, SAT, true},  {20, NOV, 0, SAT, true},  {27, NOV, 0, SAT, true},  {4, DEC, 0, SAT, true},
    {11, DEC, 0, SAT, true},  {18, DEC, 0, SAT, true},  {5, FEB, 1, SAT, true},   {12, FEB, 1, SAT, true},
    {19, FEB, 1, SAT, true},  {26, FEB, 1, SAT, true},  {4, MAR, 1, SAT, true},   {11, MAR, 1, SAT, true},
    {18, MAR, 1, SAT, false}, {25, MAR, 1, SAT, true},  {1, APR, 1, SAT, true},   {8, APR, 1, SAT, true},
    {15, APR, 1, SAT, true},  {22, APR, 1, SAT, true},  {29, APR, 1, SAT, true},  {6, MAY, 1, SAT, true},
    {13, MAY, 1, SAT, false}, {20, MAY, 1, SAT, false},
};
const ROUND_DAY kMetropolitan[30] = {
    {21, AUG, 0, SAT, true},  {28, AUG, 0, SAT, true}, {11, SEP, 0, SAT, true}, {18, SEP, 0, SAT, true},
    {25, SEP, 0, SAT, true},  {2, OCT, 0, SAT, true},  {9, OCT, 0, SAT, true},  {16, OCT, 0, SAT, true},
    {30, OCT, 0, SAT, true},  {6, NOV, 0, SAT, true},  {13, NOV, 0, SAT, true}, {20, NOV, 0, SAT, true},
    {27, NOV, 0, SAT, true},  {4, DEC, 0, SAT, true},  {11, DEC, 0, SAT, true}, {18, DEC, 0, SAT, true},
    {12, FEB, 1, SAT, true},  {19, FEB, 1, SAT, true}, {26, FEB, 1, SAT, true}, {4, MAR, 1, SAT, true},
    {11, MAR, 1, SAT, true},  {18, MAR, 1, SAT, false}, {25, MAR, 1, SAT, true}, {1, APR, 1, SAT, true},
    {8, APR, 1, SAT, true},   {15, APR, 1, SAT, true}, {22, APR, 1, SAT, true}, {29, APR, 1, SAT, true},
    {6, MAY, 1, SAT, true},   {13, MAY, 1, SAT, false},
};

// Two legs each; the clubs paired in entry order where 0x200 is set, a tie
// level on aggregate going to the club at home in the deciding leg (0x800),
// away goals not counted (0x4). The First Promotion's second legs come four
// days after the first, so that its losers are known before the Second
// Promotion's rounds they join are drawn.
const nation_frame::CUP_ROUND_ROW kFirstPromotion[2] = {
    {21, MAY, 1, SUN, 27, MAY, 1, SAT, 1, 0, 130, 0, {0x0A00, 0x0804, 0}, 8, 4, 2, 4, 0, 0, 2, 4, 0, 0, 0},
    {4, JUN, 1, SUN, 10, JUN, 1, SAT, 1, 0, 150, 0, {0, 0x0804, 0}, 8, 2, 1, 0, 0, 0, 2, 4, 0, 0, 0},
};
const nation_frame::CUP_ROUND_ROW kSecondPromotion[4] = {
    {21, MAY, 1, SUN, 27, MAY, 1, SAT, 1, 0, 10, 0, {0x0200, 0x0804, 0}, 8, 8, 4, 8, 0, 0, 2, 4, 0, 0, 0},
    {1, JUN, 1, THU, 3, JUN, 1, SAT, 1, 0, 120, 0, {0, 0x0804, 0}, 8, 6, 3, 2, 8, 0, 2, 4, 0, 0, 0},
    {8, JUN, 1, THU, 10, JUN, 1, SAT, 1, 0, 130, 0, {0, 0x0804, 0}, 8, 4, 2, 1, 10, 0, 2, 7, 0, 0, 0},
    {18, JUN, 1, SUN, 24, JUN, 1, SAT, 1, 0, 150, 0, {0, 0x0804, 0}, 8, 2, 1, 0, 0, 0, 2, 7, 0, 0, 0},
};
const nation_frame::CUP_ROUND_ROW kPromotionTie[1] = {
    {2, JUL, 1, SUN, 5, JUL, 1, WED, 2, 0, 0, 0, {0x0200, 0x0804, 0}, 6, 2, 1, 2, 0, 0, 2, 4, 0, 0, 0},
};

const SEED kInteriorSeeds[17] = {
    {"Atl\xe9tico Tucum\xe1n", 57, 30, 29, 30},
    {"Atl\xe9tico Rafaela", 44, 30, 51, 30},
    {"Juventud Antoniana de Salta", 46, 30, 46, 30},
    {"Independiente Rivadavia de Mendoza", 0, 0, 45, 30},
    {"San Mart\xedn de Mendoza", 38, 30, 50, 30},
    {"San Mart\xedn de San Juan", 36, 30, 49, 30},
    {"Gimnasia y Esgrima de Concepci\xf3n del Uruguay", 37, 30, 47, 30},
    {"Olimpo de Bah\xed" "a Blanca", 43, 30, 41, 30},
    {"Almirante Brown de Arrecifes", 42, 30, 40, 30},
    {"Villa Mitre de Bah\xed" "a Blanca", 0, 0, 41, 30},
    {"Cipolletti de R\xedo Negro", 53, 30, 23, 30},
    {"Racing de C\xf3rdoba", 0, 0, 38, 30},
    {"San Mart\xedn de Tucum\xe1n", 46, 30, 28, 30},
    {"Godoy Cruz de Mendoza", 30, 30, 43, 30},
    {"Gimnasia y Esgrima de Jujuy", 0, 0, 0, 0},
    {"General Paz Juniors de C\xf3rdoba", 0, 0, 0, 0},
    {"Instituto de C\xf3rdoba", 57, 30, 0, 0},
};
const SEED kMetropolitanSeeds[13] = {
    {"Arsenal de Sarand\xed", 57, 32, 55, 34},
    {"Quilmes", 47, 32, 63, 34},
    {"Banfield", 43, 32, 59, 34},
    {"Defensa y Justicia", 44, 32, 52, 34},
    {"El Porvenir", 45, 32, 50, 34},
    {"Tigre", 43, 32, 45, 34},
    {"Platense", 0, 0, 45, 34},
    {"Central C\xf3rdoba de Rosario", 43, 32, 38, 34},
    {"All Boys", 51, 32, 29, 34},
    {"San Miguel", 43, 32, 35, 34},
    {"Nueva Chicago", 44, 32, 33, 34},
    {"Estudiantes de Buenos Aires", 0, 0, 0, 0},
    {"Ferro Carril Oeste", 0, 0, 0, 0},
};

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
int32_t ordinary_clubs() { return database.club_count - database.national_side_count; }

std::vector<LEAGUE_SCHEDULE_ENTRY> make_calendar(const ROUND_DAY* days, int16_t count, int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(static_cast<size_t>(count));
    for (int16_t i = 0; i < count; ++i) {
        const ROUND_DAY& d = days[i];
        const nation_frame::PICK sunday{SUN, 1, 1};
        nation_frame::set_matchday(s, i,
                                   nation_frame::MATCHDAY{d.day, d.month, d.year_offset, d.weekday,
                                                          static_cast<uint8_t>(d.weekday == SAT ? 1 : 2),
                                                          d.televised ? sunday : nation_frame::PICK{}},
                                   season_year);
    }
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

ARG_PRM* premier_division() {
    qx3_club_comp* r = nation_frame::record_at(well_known::ARGENTINE_PREMIER_DIVISION);
    return r ? dynamic_cast<ARG_PRM*>(get_comp(r->id)) : nullptr;
}

int8_t seed_of(const LEAGUE_ROW& r) { return static_cast<int8_t>(std::max(0, 120 - r.overall.points)); }
}  // namespace

ARG_SECOND::ARG_SECOND(int16_t season_year, qx3_club_comp* comp_record) {
    importance = 15;
    const nation_frame::CONSTRUCTED made = nation_frame::construct_league(
        *this, season_year, comp_record, 3, STAGES, [this] { return select_clubs(); }, kSource);
    if (made != nation_frame::CONSTRUCT_NEW) return;
    if (!create_metropolitan_zone()) return;
    store_averages(*this, argentina::seed_averages(kInteriorSeeds, 17, record,
                                                   nation_frame::record_at(well_known::ARGENTINE_INTERIOR_ZONE),
                                                   this->season_year));
    store_averages(*zone(1), argentina::seed_averages(kMetropolitanSeeds, 13, record,
                                                      nation_frame::record_at(well_known::ARGENTINE_METROPOLITAN_ZONE),
                                                      this->season_year));
    rank_teams();
}

ARG_SECOND::~ARG_SECOND() = default;

std::vector<LEAGUE_SCHEDULE_ENTRY> ARG_SECOND::interior_calendar(int16_t season_year) {
    return make_calendar(kInterior, 34, season_year);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> ARG_SECOND::metropolitan_calendar(int16_t season_year) {
    return make_calendar(kMetropolitan, 30, season_year);
}

std::vector<CUP_ROUND> ARG_SECOND::stage_rounds(int32_t stage, int16_t season_year) {
    switch (stage) {
        case FIRST_PROMOTION: return nation_frame::cup_rounds(kFirstPromotion, 2, season_year);
        case SECOND_PROMOTION: return nation_frame::cup_rounds(kSecondPromotion, 4, season_year);
        case FIRST_TIE:
        case SECOND_TIE: return nation_frame::cup_rounds(kPromotionTie, 1, season_year);
        default: return {};
    }
}

int32_t ARG_SECOND::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[0] = 2;
    rules.places[1] = 4;
    rules.places[3] = 2;
    rules.upper = well_known::ARGENTINE_PREMIER_DIVISION;
    rules.flags = 0;
    nation_frame::apply_league_rules(*this, rules);
    // The zone's top clubs get fate 6.
    league_flags = 0x8;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

bool ARG_SECOND::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(interior_calendar(season_year), kInteriorCode, out);
        return true;
    }
    if (stage_index < -1 || stage_index == 0) {
        nation_frame::schedule_to_table(metropolitan_calendar(season_year), kMetropolitanCode, out);
        return true;
    }
    if (stage_index > SECOND_TIE) return false;
    cup_rounds_to_schedule(stage_rounds(stage_index, season_year), kStageCodes[stage_index], out);
    return true;
}

int32_t ARG_SECOND::select_clubs() {
    team_count = INTERIOR_CLUBS;
    matches_per_club = -1;
    rows.assign(static_cast<size_t>(INTERIOR_CLUBS), LEAGUE_ROW{});
    const qx3_club_comp* interior = nation_frame::record_at(well_known::ARGENTINE_INTERIOR_ZONE);
    int32_t found = 0;
    for (int32_t i = 0; i < ordinary_clubs() && found < INTERIOR_CLUBS && interior && record; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division == record && c.reserve_division == interior) init_table_row(found++, &c, 0);
    }
    prize_base = 0;
    prize_mode = 2;
    if (found < INTERIOR_CLUBS) {
        rows.clear();
        return 0;
    }
    return 1;
}

LEAGUE* ARG_SECOND::zone(int32_t z) const {
    if (z == 0) return const_cast<ARG_SECOND*>(this);
    if (z != 1 || last_stage_index < 0 || stages.empty()) return nullptr;
    return dynamic_cast<LEAGUE*>(stages[0]);
}

CUP* ARG_SECOND::cup_stage(int32_t k) const {
    if (k < 1 || k > SECOND_TIE || k > last_stage_index || static_cast<size_t>(k) >= stages.size()) return nullptr;
    return dynamic_cast<CUP*>(stages[static_cast<size_t>(k)]);
}

bool ARG_SECOND::create_metropolitan_zone() {
    COMP_SCHEDULE table;
    get_schedule(0, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    const qx3_club_comp* metro = nation_frame::record_at(well_known::ARGENTINE_METROPOLITAN_ZONE);
    std::vector<qx3_club*> clubs;
    for (int32_t i = 0; i < ordinary_clubs() && clubs.size() < static_cast<size_t>(METROPOLITAN_CLUBS) && metro &&
                        record;
         ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division == record && c.reserve_division == metro) clubs.push_back(&c);
    }
    // Too few metropolitan clubs: the zone is not played (reported).
    if (clubs.size() < static_cast<size_t>(METROPOLITAN_CLUBS) || dates.empty() || stages.empty()) {
        stop_stages_here(100);
        return false;
    }
    const uint8_t places[4] = {2, 4, 0, 1};
    auto* stage = new (std::nothrow) LEAGUE_STAGE(
        this, METROPOLITAN_CLUBS, clubs.data(), 2, record, dates.data(), static_cast<int16_t>(dates.size()),
        win_points, draw_points, fixture_tag, tie_break_rules, places, season_year, 0, table.code, importance,
        COMP_DOMESTIC_CLUBS, 0, 0x8, -1, 0, 2);
    if (!stage) {
        stop_stages_here(101);
        return false;
    }
    stages[0] = stage;
    last_stage_index = 0;
    return true;
}

void ARG_SECOND::stop_stages_here(int line) {
    report_failure(kSource, line);
    planned_stage_count = last_stage_index + 1;
}

bool ARG_SECOND::process_day(const DATE* today, int8_t end_of_day) {
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

void ARG_SECOND::update_extra_table(int32_t new_season) {
    for (int32_t z = 0; z < 2; ++z) {
        LEAGUE* t = zone(z);
        if (!t) continue;
        std::vector<argentina::AVERAGE> records = argentina::averages_of(*t);
        if (records.empty()) continue;
        argentina::update_averages(records, t->rows, nullptr, new_season != 0, record,
                                   {FATE_RELEGATED, FATE_PROMOTED});
        store_averages(*t, records);
    }
}

LEAGUE_ROW* ARG_SECOND::zone_row(const qx3_club* club) {
    for (int32_t z = 0; z < 2; ++z)
        if (LEAGUE* t = zone(z))
            if (LEAGUE_ROW* r = t->find_club_row(club)) return r;
    return nullptr;
}

void ARG_SECOND::advance_stage() {
    if (last_stage_index == 0) return end_regular_season();
    if (last_stage_index == SECOND_PROMOTION) return make_promotion_ties();
    report_failure(kSource, 200);
}

void ARG_SECOND::end_regular_season() {
    LEAGUE* zones[2] = {zone(0), zone(1)};
    if (!zones[1]) return stop_stages_here(210);
    // 1. This season's points.
    update_extra_table(0);
    // 2. Two clubs of each zone down by average, the worst first among those
    // not relegated by place.
    for (int32_t z = 0; z < 2; ++z) {
        const std::vector<argentina::AVERAGE> records = argentina::averages_of(*zones[z]);
        int32_t taken = 0;
        for (size_t k = records.size(); k > 0 && taken < 2; --k) {
            qx3_club* club = argentina::club_of(records[k - 1]);
            LEAGUE_ROW* row = club ? zones[z]->find_club_row(club) : nullptr;
            if (!row || row->fate == FATE_RELEGATED) continue;
            row->fate = FATE_RELEGATED;
            relegating_club = club;
            set_club_table_zones(club, -2, 30, 30, 30);
            announce_club_fate(club, FATE_RELEGATED, z == 0 ? -1 : 0, nullptr, 0);
            ++taken;
        }
    }
    relegating_club = nullptr;
    // 3. Two places in the First Promotion and four in the Second in each
    // zone, for the best-placed clubs not relegated.
    for (LEAGUE* t : zones) {
        int32_t first = 0;
        for (const LEAGUE_ROW& r : t->rows) first += r.fate == FATE_QUALIFIED_B;
        for (LEAGUE_ROW& r : t->rows) {
            if (first >= 2) break;
            if (r.fate == FATE_PROMOTION_PLAY_OFF || r.fate == FATE_NONE) {
                r.fate = FATE_QUALIFIED_B;
                ++first;
            }
        }
        int32_t second = 0;
        for (const LEAGUE_ROW& r : t->rows) second += r.fate == FATE_PROMOTION_PLAY_OFF;
        for (LEAGUE_ROW& r : t->rows)
            if (second < 4 && r.fate == FATE_NONE) {
                r.fate = FATE_PROMOTION_PLAY_OFF;
                ++second;
            }
    }
    auto of_fate = [](LEAGUE* t, int8_t fate) {
        std::vector<const LEAGUE_ROW*> out;
        for (const LEAGUE_ROW& r : t->rows)
            if (r.club && r.fate == fate) out.push_back(&r);
        return out;
    };
    // 4. The First Promotion: the interior's two at entries 0 and 2, the
    // metropolitan's at 3 and 1.
    const auto in6 = of_fate(zones[0], FATE_QUALIFIED_B);
    const auto me6 = of_fate(zones[1], FATE_QUALIFIED_B);
    const auto in1 = of_fate(zones[0], FATE_PROMOTION_PLAY_OFF);
    const auto me1 = of_fate(zones[1], FATE_PROMOTION_PLAY_OFF);
    if (in6.size() < 2 || me6.size() < 2 || in1.size() < 4 || me1.size() < 4) return stop_stages_here(220);
    qx3_club* first_clubs[4] = {in6[0]->club, me6[1]->club, in6[1]->club, me6[0]->club};
    int8_t first_seeds[4] = {seed_of(*in6[0]), seed_of(*me6[1]), seed_of(*in6[1]), seed_of(*me6[0])};
    const std::vector<CUP_ROUND> first_rounds = stage_rounds(FIRST_PROMOTION, season_year);
    auto* first = new (std::nothrow) CUP_STAGE(this, 4, first_clubs, static_cast<int16_t>(first_rounds.size()),
                                               record, first_rounds, season_year, FIRST_PROMOTION,
                                               COMP_DOMESTIC_CLUBS, kStageCodes[FIRST_PROMOTION], importance, 1,
                                               false, 0, first_seeds);
    if (!first) return stop_stages_here(230);
    stages[FIRST_PROMOTION] = first;
    last_stage_index = FIRST_PROMOTION;
    first->complete_round(0);
    // 5. The Second Promotion: the interior's four at 0, 2, 4, 6, the
    // metropolitan's at 7, 5, 3, 1; 8-10 wait for the First Promotion's
    // losers.
    qx3_club* second_clubs[11] = {};
    int8_t second_seeds[11] = {};
    for (size_t k = 0; k < 4; ++k) {
        second_clubs[2 * k] = in1[k]->club;
        second_seeds[2 * k] = seed_of(*in1[k]);
        second_clubs[7 - 2 * k] = me1[k]->club;
        second_seeds[7 - 2 * k] = seed_of(*me1[k]);
    }
    const std::vector<CUP_ROUND> second_rounds = stage_rounds(SECOND_PROMOTION, season_year);
    auto* second = new (std::nothrow) CUP_STAGE(this, 11, second_clubs, static_cast<int16_t>(second_rounds.size()),
                                                record, second_rounds, season_year, SECOND_PROMOTION,
                                                COMP_DOMESTIC_CLUBS, kStageCodes[SECOND_PROMOTION], importance, 1,
                                                false, 0, second_seeds);
    if (!second) return stop_stages_here(240);
    stages[SECOND_PROMOTION] = second;
    last_stage_index = SECOND_PROMOTION;
    second->complete_round(0);
}

void ARG_SECOND::make_promotion_ties() {
    ARG_PRM* premier = premier_division();
    if (!premier) return stop_stages_here(300);
    premier->update_extra_table(0);
    const std::vector<argentina::AVERAGE> averages = argentina::averages_of(*premier);
    for (int32_t k : {FIRST_TIE, SECOND_TIE}) {
        CUP* from = cup_stage(k == FIRST_TIE ? FIRST_PROMOTION : SECOND_PROMOTION);
        const size_t place = k == FIRST_TIE ? 17 : 16;
        qx3_club* upper = averages.size() > place ? argentina::club_of(averages[place]) : nullptr;
        qx3_club* runner_up = nullptr;
        if (from)
            for (const CUP_TEAM_ENTRY& e : from->entries)
                if (e.club && e.fate == CUP_FATE_RUNNER_UP) runner_up = e.club;
        LEAGUE_ROW* row = runner_up ? zone_row(runner_up) : nullptr;
        if (!upper || !row) return stop_stages_here(310);
        if (row->fate == FATE_PROMOTED || row->fate == FATE_PROMOTION_PLAY_OFF) {
            // Promoted or still placed: the zone's best average without a
            // fate plays instead.
            LEAGUE* t = zone(0)->find_club_row(runner_up) ? zone(0) : zone(1);
            runner_up = nullptr;
            row = nullptr;
            for (const argentina::AVERAGE& a : argentina::averages_of(*t)) {
                qx3_club* c = argentina::club_of(a);
                LEAGUE_ROW* r = c ? t->find_club_row(c) : nullptr;
                if (r && (r->fate == FATE_NONE || r->fate == FATE_OUT_OF_CONTENTION)) {
                    runner_up = c;
                    row = r;
                    break;
                }
            }
            if (!row) return stop_stages_here(320);
        }
        row->fate = FATE_PROMOTION_PLAY_OFF;
        qx3_club* clubs[2] = {upper, runner_up};
        const std::vector<CUP_ROUND> rounds = stage_rounds(k, season_year);
        auto* tie = new (std::nothrow) CUP_STAGE(this, 2, clubs, static_cast<int16_t>(rounds.size()), record, rounds,
                                                 season_year, static_cast<int8_t>(k), COMP_DOMESTIC_CLUBS,
                                                 kStageCodes[k], importance, 1, false, 0, nullptr);
        if (!tie) return stop_stages_here(330);
        stages[static_cast<size_t>(k)] = tie;
        last_stage_index = k;
        tie->complete_round(0);
    }
}

int32_t ARG_SECOND::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                                     const FIXTURE* fixture, int32_t value) {
    if (!club || !record) return 0;
    const uint8_t outcome = static_cast<uint8_t>(fate);
    if (stage_index == FIRST_PROMOTION) {
        LEAGUE_ROW* row = zone_row(club);
        CUP* second = cup_stage(SECOND_PROMOTION);
        if (outcome == CUP_FATE_WINNER) {
            if (row) row->fate = FATE_PROMOTED;
            STAFF_RECORDS_REPORTS::add_promotion(club, record, 50);
        } else if (outcome == CUP_FATE_RUNNER_UP || outcome == CUP_FATE_OUT) {
            if (row) row->fate = FATE_PROMOTION_PLAY_OFF;
            size_t entry = outcome == CUP_FATE_RUNNER_UP ? 10 : 8;
            if (second && entry == 8 && second->entries.size() > 8 && second->entries[8].club) entry = 9;
            if (second && entry < second->entries.size() && !second->entries[entry].club)
                second->entries[entry] = CUP_TEAM_ENTRY{club, row ? seed_of(*row) : int8_t{0}, CUP_FATE_IN};
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 1114,
                                                           outcome == CUP_FATE_RUNNER_UP ? 130 : 120, 40);
        }
        return 0;
    }
    if (stage_index == SECOND_PROMOTION) {
        LEAGUE_ROW* row = zone_row(club);
        if (outcome == CUP_FATE_WINNER) {
            if (row) row->fate = FATE_PROMOTED;
            STAFF_RECORDS_REPORTS::add_promotion(club, record, 50);
        } else if (outcome == CUP_FATE_RUNNER_UP || outcome == CUP_FATE_OUT) {
            if (row) row->fate = FATE_OUT_OF_CONTENTION;
            STAFF_RECORDS_REPORTS::add_knocked_out_in_round(club, record, fixture ? fixture->stage_code : 1114,
                                                            fixture ? fixture->round_code : 0, 40);
        }
        return 0;
    }
    if (stage_index == FIRST_TIE || stage_index == SECOND_TIE) {
        if (outcome != CUP_FATE_WINNER && outcome != CUP_FATE_RUNNER_UP && outcome != CUP_FATE_OUT) return 0;
        const bool won = outcome == CUP_FATE_WINNER;
        ARG_PRM* premier = premier_division();
        LEAGUE_ROW* opening = premier ? premier->find_club_row(club) : nullptr;
        if (opening) {
            LEAGUE* closing = premier->closing();
            LEAGUE_ROW* late = closing ? closing->find_club_row(club) : nullptr;
            const int8_t f = won ? FATE_OUT_OF_CONTENTION : FATE_RELEGATED;
            opening->fate = f;
            if (late) late->fate = f;
            if (!won) STAFF_RECORDS_REPORTS::add_relegation(club, premier->record);
            return premier->record ? premier->record->id : 0;
        }
        if (LEAGUE_ROW* row = zone_row(club)) {
            row->fate = won ? FATE_PROMOTED : FATE_OUT_OF_CONTENTION;
            if (won) STAFF_RECORDS_REPORTS::add_promotion(club, record, 40);
        }
        return record->id;
    }
    if (stage_index == -1 || stage_index == 0) {
        LEAGUE::record_club_fate(club, fate, -1, delivery, fixture, value);
        return static_cast<int8_t>(fate) == FATE_RELEGATED && club == relegating_club ? 1 : 0;
    }
    return 0;
}

void ARG_SECOND::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                 int32_t value_2, int32_t full, COMP_TEXT* text) {
    const int32_t stage = fixture ? fixture->stage_index : value_2;
    const qx3_club* club = comp_records::club_at(club_index);
    const ARG_PRM* premier = premier_division();
    const qx3_club_comp* first_record = nation_frame::record_at(well_known::ARGENTINE_PREMIER_DIVISION);
    if (!text || !club || !record) return;
    const int8_t f = static_cast<int8_t>(fate);
    const uint8_t outcome = static_cast<uint8_t>(fate);
    const char* t = nullptr;
    const qx3_club_comp* named = record;
    bool with_comp = false;
    bool link_first = false;
    if (stage == -1 || stage == 0) {
        if (f == FATE_QUALIFIED_B) {
            t = full ? "{}<%s - Club Name(e.g.Boca Juniors)>{} have qualified for the First Promotion semi finals "
                       "of the {}<%s - Competition Name(e.g.Argentine Second Division)>{}."
                     : "{}<%s - Club Name(e.g.Boca Juniors)>{} qualify for First Promotion";
        } else if (f == FATE_PROMOTION_PLAY_OFF) {
            t = full ? "{}<%s - Club Name(e.g.Boca Juniors)>{} have qualified for the Second Promotion stage of "
                       "the {}<%s - Competition Name(e.g.Argentine Second Division)>{}."
                     : "{}<%s - Club Name(e.g.Boca Juniors)>{} qualify for Second Promotion";
        } else if (f == FATE_RELEGATED) {
            t = !full      ? "{}<%s - Club Name(e.g.Boca Juniors)>{} relegated"
                : value == 1 ? "{}<%s - Club Name(e.g.Boca Juniors)>{} have been relegated from the {}<%s - "
                               "Competition Name(e.g.Argentine Premier Division)>{} as a result of their poor "
                               "average of points over the last three seasons."
                             : "{}<%s - Club Name(e.g.Boca Juniors)>{} have been relegated from the {}<%s - "
                               "Competition Name(e.g.Argentine Premier Division)>{} .";
        }
        with_comp = full != 0;
    } else if (stage == FIRST_PROMOTION) {
        if (outcome == CUP_FATE_WINNER) {
            t = full ? "{}<%s - Club Name(e.g.Grampus Eight)>{} have won promotion to the {}<%s - Competition "
                       "Name(e.g.Argentine Premier Division)>{}."
                     : "{}<%s - Club Name(e.g.Boca Juniors)>{} win promotion";
            named = first_record;
            with_comp = full != 0;
            link_first = !full;
        } else if (outcome == CUP_FATE_RUNNER_UP || outcome == CUP_FATE_OUT) {
            t = !full ? "{}<%s - Club Name(e.g.Boca Juniors)>{} qualify for playoffs"
                : outcome == CUP_FATE_RUNNER_UP
                    ? "{}<%s - Club Name(e.g.Grampus Eight)>{} have lost in the First Promotion final of the {}<%s - "
                      "Competition Name(e.g.Argentine Premier Division)>{} but will enter the semi final stage of "
                      "the Second Promotion."
                    : "{}<%s - Club Name(e.g.Grampus Eight)>{} have lost in the First Promotion semi final of the "
                      "{}<%s - Competition Name(e.g.Argentine Premier Division)>{} but will enter the quarter final "
                      "stage of the Second Promotion.";
            with_comp = full != 0;
        }
    } else if (stage == SECOND_PROMOTION) {
        // Fates 3 to 254 have no text.
        if (outcome >= 3 && outcome <= 254) return;
        if (!full && outcome != CUP_FATE_IN)
            t = outcome == CUP_FATE_WINNER ? "{}<%s - Club Name(e.g.Boca Juniors)>{} win promotion"
                                           : "{}<%s - Club Name(e.g.Boca Juniors)>{} knocked out of playoffs";
    } else if (stage == FIRST_TIE || stage == SECOND_TIE) {
        if (!full) {
            const bool won = outcome == CUP_FATE_WINNER;
            ARG_PRM* p = const_cast<ARG_PRM*>(premier);
            const bool first_division_club = p && p->find_club_row(club);
            t = first_division_club ? (won ? "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation"
                                           : "{}<%s - Team Name(e.g.Brighton)>{} relegated")
                                    : (won ? "{}<%s - Club Name(e.g.Boca Juniors)>{} win promotion"
                                           : "{}<%s - Team Name(e.g.Brighton)>{} miss out on promotion");
        }
    }
    if (!t || (with_comp && !named)) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    char out[1000];
    const int cg = club->short_name_gender;
    if (with_comp) {
        const int lg = named->name_gender;
        lang_sprintf(out, t, cg, cg, lg, lg, club->short_name, named->name);
    } else {
        lang_sprintf(out, t, cg, cg, club->short_name);
    }
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
    if (with_comp) text->add_link(named->name, LINK_COMPETITION, object_of(named));
    if (link_first && first_record) text->add_link(first_record->short_name, LINK_COMPETITION, object_of(first_record));
}

void ARG_SECOND::record_season_history() {
    // The First Promotion's first three make the division's history.
    if (CUP* first = cup_stage(FIRST_PROMOTION)) first->record_season_history();
}

void ARG_SECOND::rank_teams() {
    if (!stats) {
        report_failure(kSource, 500);
        return;
    }
    std::vector<qx3_club*> clubs;
    for (int32_t z = 0; z < 2; ++z)
        if (LEAGUE* t = zone(z))
            for (const LEAGUE_ROW& r : t->rows)
                if (r.club) clubs.push_back(r.club);
    sort_clubs_by_team_strength(clubs.data(), static_cast<int32_t>(clubs.size()));
    static const uint8_t kPositions[30] = {1,  1,  3,  4,  4,  6,  6,  6,  9,  9,  9,  9,  9,  9,  9,
                                           16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 28, 29, 29};
    for (size_t k = 0; k < clubs.size() && k < 30; ++k) stats->set_team_position(clubs[k], kPositions[k]);
}

TEAM_STATS_ROW* ARG_SECOND::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position, uint8_t best,
                                                 uint8_t worst) {
    if (stage_index == FIRST_PROMOTION) {
        auto band = [](uint8_t v) -> uint8_t { return v == 2 ? 6 : v == 3 ? 10 : v; };
        return COMP::set_club_table_zones(club, -1, band(position), 1, band(worst));
    }
    if (stage_index == SECOND_PROMOTION) {
        auto lower = [](uint8_t v) -> uint8_t { return v > 1 ? static_cast<uint8_t>(v - 1) : v; };
        return COMP::set_club_table_zones(club, -1, lower(position), lower(best), lower(worst));
    }
    if (stage_index == FIRST_TIE || stage_index == SECOND_TIE)
        return COMP::set_club_table_zones(club, -1, position, best, worst);
    return COMP::set_club_table_zones(club, -1, position, 1, 30);
}

void ARG_SECOND::start_new_season() {
    // The metropolitan zone's averages go with it into the new stage.
    std::vector<argentina::AVERAGE> metro;
    if (LEAGUE* m = zone(1)) metro = argentina::averages_of(*m);
    planned_stage_count = STAGES;
    season_end_done = 0;
    relegating_club = nullptr;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    if (create_metropolitan_zone() && !metro.empty()) store_averages(*zone(1), metro);
    rank_teams();
    notify_manager_manager();
    if (officials_manager) officials_manager->renew_officials(record);
}
