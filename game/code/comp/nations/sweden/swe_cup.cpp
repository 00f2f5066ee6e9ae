// The Swedish Cup: its regional groups, the knock-out stage and its own
// season start.
#include "swe_cup.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "errors.h"
#include "game_state.h"
#include "lang_sprintf.h"
#include "nation_frame.h"
#include "swe_common.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <new>

namespace {
constexpr const char* kSource = "swe_cup.cpp";
constexpr int32_t kPrize = 800000;
constexpr size_t kSorted = 232;
constexpr int32_t kLate = 12;
constexpr size_t kSecondAndLower = 214;
constexpr size_t kFirstClubs = 16;
constexpr int32_t kWinners = 64;
// Draws of a late entrant before the rest are taken in order.
constexpr int kLateDraws = 64;

using namespace nation_frame::calendar_names;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

// Penalties after extra time (131); round 0 of a group of 30 or of 31.
constexpr nation_frame::CUP_ROUND_ROW kGroup30[2] = {
    {15, JUL, 0, SAT, 27, JUL, 0, SUN, 1, 0, 10, 1, {131, 0, 0}, 4, 28, 14, 28, 0, 0, 1, 0, 0, -1, 0},
    {28, JUL, 0, MON, 27, AUG, 0, WED, 2, 0, 20, 1, {131, 0, 0}, 4, 16, 8, 2, 28, 0, 1, 0, 0, -1, 0},
};
constexpr nation_frame::CUP_ROUND_ROW kGroup31[2] = {
    {15, JUL, 0, SAT, 27, JUL, 0, SUN, 1, 0, 10, 1, {131, 0, 0}, 4, 30, 15, 30, 0, 0, 1, 0, 0, -1, 0},
    {28, JUL, 0, MON, 27, AUG, 0, WED, 2, 0, 20, 1, {131, 0, 0}, 4, 16, 8, 1, 30, 0, 1, 0, 0, -1, 0},
};
constexpr nation_frame::CUP_ROUND_ROW kKnockout[6] = {
    {29, AUG, 0, THU, 25, SEP, 0, WED, 2, 0, 30, 1, {131, 0, 0}, 4, 64, 32, 64, 0, 0, 1, 0, 0, -1, 0},
    {26, SEP, 0, THU, 29, MAR, 1, SUN, 1, 0, 40, 1, {131, 0, 0}, 4, 32, 16, 0, 0, 0, 0, 0, 0, -1, 0},
    {30, MAR, 1, MON, 9, APR, 1, WED, 2, 0, 50, 1, {131, 3, 0}, 4, 16, 8, 0, 0, 0, 1, 0, 0, -1, 0},
    {10, APR, 1, THU, 30, APR, 1, WED, 2, 0, 120, 0, {131, 0, 0}, 6, 8, 4, 0, 0, 0, 1, 0, 0, -1, 0},
    {1, MAY, 1, THU, 7, MAY, 1, WED, 1, 0, 130, 0, {131, 0, 0}, 6, 4, 2, 0, 0, 0, 0, 0, 0, -1, 0},
    {8, MAY, 1, THU, 21, MAY, 1, WED, 1, 4, 150, 0, {0, 131, 0}, 6, 2, 1, 0, 0, 0, 2, 7, 0, -1, 0},
};

int16_t group_size(int32_t stage) { return stage == -1 || (stage % 2) == 1 ? 30 : 31; }

bool latitude_of(const qx3_club* club, double* out) {
    double l = 0;
    return sweden::club_position(club, out, &l);
}
}  // namespace

SWE_CUP::SWE_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 29)) return;
    planned_stage_count = STAGES;
    stages.assign(STAGES, nullptr);
    if (!record) {
        report_failure(kSource, 1);
        return;
    }
    set_up_season();
}

SWE_CUP::~SWE_CUP() = default;

int32_t SWE_CUP::setup_season() {
    prize_base = kPrize;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool SWE_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index >= -1 && stage_index <= 6) {
        const bool small = group_size(stage_index) == 30;
        cup_rounds_to_schedule(nation_frame::cup_rounds(small ? kGroup30 : kGroup31, 2, season_year),
                               static_cast<int16_t>(1124 + stage_index), out);
        return true;
    }
    if (stage_index == KNOCKOUT_STAGE) {
        cup_rounds_to_schedule(nation_frame::cup_rounds(kKnockout, 6, season_year), 0, out);
        return true;
    }
    return false;
}

int32_t SWE_CUP::select_clubs() {
    entrant_count = ENTRANTS;
    entrant_list.clear();
    entrant_list.reserve(ENTRANTS);
    const qx3_nation* sweden_nation = comp_records::nation_at(well_known::SWEDEN);
    const qx3_club_comp* second = sweden::second_record();
    const qx3_club_comp* lower = sweden::lower_record();
    const qx3_club_comp* first = sweden::first_record();
    const qx3_club_comp* premier = sweden::premier_record();
    auto walk = [&](auto&& takes, size_t below) {
        for (int32_t i = 0; i < database.club_count && entrant_list.size() < below; ++i)
            if (takes(&database.clubs[i])) entrant_list.push_back(&database.clubs[i]);
    };
    // 2. The second division, the lower division's Swedish clubs, the First
    // Division.
    walk([&](const qx3_club* c) { return second && c->division == second; }, ENTRANTS);
    walk([&](const qx3_club* c) { return lower && sweden_nation && c->nation == sweden_nation && c->division == lower; },
         kSecondAndLower);
    const size_t before_first = entrant_list.size();
    walk([&](const qx3_club* c) { return first && c->division == first; }, ENTRANTS);
    // 3. The First Division's clubs (the last sixteen so far) shuffled.
    if (entrant_list.size() >= kFirstClubs && entrant_list.size() - before_first >= kFirstClubs) {
        std::vector<qx3_club*> tail(entrant_list.end() - kFirstClubs, entrant_list.end());
        nation_frame::shuffle_clubs(tail);
        std::copy(tail.begin(), tail.end(), entrant_list.end() - kFirstClubs);
    }
    // 4. The Premier Division.
    walk([&](const qx3_club* c) { return premier && c->division == premier; }, ENTRANTS);
    // A list short of clubs would leave places of the groups empty: the cup
    // sleeps this season.
    if (entrant_list.size() < static_cast<size_t>(ENTRANTS)) {
        report_failure(kSource, 100);
        entrant_list.clear();
        return 0;
    }
    // 5. The first 232 south to north; a club without a place compares
    // equal to any, so a stable insertion moves a club only past located
    // clubs north of it.
    for (size_t i = 1; i < kSorted; ++i) {
        double li = 0;
        if (!latitude_of(entrant_list[i], &li)) continue;
        size_t j = i;
        double lj = 0;
        while (j > 0 && latitude_of(entrant_list[j - 1], &lj) && lj > li) {
            std::swap(entrant_list[j - 1], entrant_list[j]);
            --j;
        }
    }
    // 6. Eight blocks: 30 places with two late entrants, 31 with one, in
    // turn; the late entrants drawn at random into the last places.
    std::vector<qx3_club*> blocks;
    blocks.reserve(ENTRANTS);
    size_t next = 0;
    for (int32_t j = 0; j < 8; ++j) {
        const int32_t size = j % 2 == 0 ? 30 : 31;
        const int32_t late = j % 2 == 0 ? 2 : 1;
        const size_t start = blocks.size();
        for (int32_t k = 0; k < size - late; ++k) blocks.push_back(next < kSorted ? entrant_list[next++] : nullptr);
        blocks.resize(start + static_cast<size_t>(size), nullptr);
        for (int32_t k = size - 1; k >= size - late; --k) {
            qx3_club** slot = nullptr;
            for (int d = 0; d < kLateDraws && !slot; ++d) {
                const int32_t r = get_random(kLate);
                if (entrant_list[kSorted + static_cast<size_t>(r)]) slot = &entrant_list[kSorted + static_cast<size_t>(r)];
            }
            // The draw is bounded: short of luck it takes those left in
            // order.
            for (size_t p = kSorted; p < entrant_list.size() && !slot; ++p)
                if (entrant_list[p]) slot = &entrant_list[p];
            if (slot) {
                blocks[start + static_cast<size_t>(k)] = *slot;
                *slot = nullptr;
            }
        }
    }
    entrant_list = std::move(blocks);
    return 1;
}

int32_t SWE_CUP::make_group_one_entries() {
    team_count = 30;
    entries.assign(30, CUP_TEAM_ENTRY{});
    for (size_t i = 0; i < 30 && i < entrant_list.size(); ++i) {
        entries[i].club = entrant_list[i];
        entrant_list[i] = nullptr;
    }
    return 1;
}

bool SWE_CUP::make_cup_group(int32_t a) {
    if (a != last_stage_index + 1 || a < 0 || a > 6) {
        report_failure(kSource, 200);
        planned_stage_count = last_stage_index + 1;
        return false;
    }
    const int16_t size = group_size(a);
    std::vector<qx3_club*> clubs;
    for (qx3_club*& c : entrant_list)
        if (c && clubs.size() < static_cast<size_t>(size)) {
            clubs.push_back(c);
            c = nullptr;
        }
    COMP_SCHEDULE table;
    get_schedule(a, table);
    CUP_STAGE* stage = nullptr;
    if (clubs.size() == static_cast<size_t>(size))
        stage = new (std::nothrow) CUP_STAGE(this, size, clubs.data(), 2, record, cup_rounds_from_schedule(table),
                                             season_year, static_cast<int8_t>(a), COMP_DOMESTIC_CLUBS, table.code,
                                             importance, 0, false, 0, nullptr);
    if (!stage) {
        // A group not made is not counted: the season ends without it and
        // the stages after it.
        report_failure(kSource, 210);
        planned_stage_count = last_stage_index + 1;
        return false;
    }
    stages[static_cast<size_t>(a)] = stage;
    last_stage_index = a;
    return true;
}

CUP* SWE_CUP::knockout() const {
    if (last_stage_index < KNOCKOUT_STAGE || stages.size() <= KNOCKOUT_STAGE) return nullptr;
    return dynamic_cast<CUP*>(stages[KNOCKOUT_STAGE]);
}

bool SWE_CUP::make_knockout_stage() {
    std::vector<qx3_club*> winners;
    auto gather = [&](const CUP& group) {
        for (const CUP_TEAM_ENTRY& e : group.entries)
            if (e.club && e.fate == CUP_FATE_WINNER) winners.push_back(e.club);
    };
    gather(*this);
    for (int32_t a = 0; a <= 6 && a <= last_stage_index; ++a)
        if (auto* g = dynamic_cast<CUP*>(stages[static_cast<size_t>(a)])) gather(*g);
    // Exactly the 64 winners, or no knock-out.
    if (winners.size() != static_cast<size_t>(kWinners)) {
        report_failure(kSource, 300);
        planned_stage_count = last_stage_index + 1;
        return false;
    }
    COMP_SCHEDULE table;
    get_schedule(KNOCKOUT_STAGE, table);
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, kWinners, winners.data(), 6, record, cup_rounds_from_schedule(table), season_year,
                  KNOCKOUT_STAGE, COMP_DOMESTIC_CLUBS, 0, 20, 0, false, 0, nullptr);
    if (!stage) {
        report_failure(kSource, 310);
        planned_stage_count = last_stage_index + 1;
        return false;
    }
    stages[KNOCKOUT_STAGE] = stage;
    last_stage_index = KNOCKOUT_STAGE;
    stage->make_round_draw(0);
    return true;
}

void SWE_CUP::advance_stage() {
    if (last_stage_index >= KNOCKOUT_STAGE) {
        report_failure(kSource, 400);
        return;
    }
    if (last_stage_index != 6) {
        report_failure(kSource, 401);
        planned_stage_count = last_stage_index + 1;
        return;
    }
    make_knockout_stage();
}

bool SWE_CUP::process_day(const DATE* today, int8_t end_of_day) {
    const DATE date = today ? *today : current_date;
    // The cup's own season start on 1 July, whichever of it and the
    // change-over comes first.
    if (end_of_day && date == DATE::from_day_month_year(1, JUL, date.year, -1) && is_season_over()) start_new_season();
    return CUP::process_day(today, end_of_day);
}

void SWE_CUP::record_season_history() {
    if (CUP* k = knockout()) k->record_season_history();
}

int32_t SWE_CUP::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE* fixture,
                                  int32_t) {
    if (!club || !record) return 0;
    const uint8_t outcome = static_cast<uint8_t>(fate);
    if (stage_index == KNOCKOUT_STAGE) {
        if (outcome == CUP_FATE_WINNER) STAFF_RECORDS_REPORTS::add_cup_winners(club, fixture, fate_match_stats);
        if (outcome == CUP_FATE_RUNNER_UP) STAFF_RECORDS_REPORTS::add_cup_runners_up(club, fixture, fate_match_stats);
        return 0;
    }
    if (stage_index < -1 || stage_index > 6 || !fixture) return 0;
    const uint8_t weight = static_cast<uint8_t>(scale_by_position(1, 80, fixture->round_index, 2));
    if (outcome == CUP_FATE_IN)
        STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, fixture->stage_code, 20, weight);
    else if (outcome == CUP_FATE_WINNER)
        STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, 30, 90);
    else if (outcome == CUP_FATE_RUNNER_UP || outcome == CUP_FATE_OUT)
        STAFF_RECORDS_REPORTS::add_knocked_out_in_round(club, record, fixture->stage_code, fixture->round_code, weight);
    return 0;
}

void SWE_CUP::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                              int32_t value_2, int32_t full, COMP_TEXT* text) {
    const bool group = fixture && fixture->stage_index >= -1 && fixture->stage_index <= 6;
    if (full || !group || static_cast<uint8_t>(fate) != CUP_FATE_WINNER) {
        CUP::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    const qx3_club* club = comp_records::club_at(club_index);
    if (!text || !club || !record) return;
    char out[500];
    const int g = club->short_name_gender, cg = record->short_name_gender;
    lang_sprintf(out,
                 "{}<%s - Team Name(e.g.Brighton)>{} through to {}<%s - Competition Name(e.g.Swedish Cup)>{} Third "
                 "Round.",
                 g, g, cg, cg, club->short_name, record->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
    text->add_link(record->short_name, LINK_COMPETITION, object_of(record));
}

void SWE_CUP::rank_teams() {
    if (!stats) {
        report_failure(kSource, 500);
        return;
    }
    // The entrants by reputation fill brackets of 1, 2, 4, 8, 16 and 32 in
    // turn, each at its first place; the rest share the next place (64).
    std::vector<qx3_club*> clubs;
    for (qx3_club* c : entrant_list)
        if (c) clubs.push_back(c);
    std::stable_sort(clubs.begin(), clubs.end(), [](const qx3_club* a, const qx3_club* b) {
        return a->reputation > b->reputation;
    });
    size_t at = 0;
    for (uint8_t bracket = 1; bracket <= 32 && at < clubs.size(); bracket = static_cast<uint8_t>(bracket * 2))
        for (uint8_t k = 0; k < bracket && at < clubs.size(); ++k) stats->set_team_position(clubs[at++], bracket);
    for (; at < clubs.size(); ++at) stats->set_team_position(clubs[at], 64);
}

TEAM_STATS_ROW* SWE_CUP::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                              uint8_t worst) {
    if (stage_index >= -1 && stage_index <= 6) {
        auto side_by_side = [](uint8_t v) { return static_cast<uint8_t>(8 * v - 7); };
        return COMP::set_club_table_zones(club, -1, side_by_side(expected), side_by_side(best), side_by_side(worst));
    }
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void SWE_CUP::drop_stages() {
    for (int32_t i = 0; i <= last_stage_index && i < static_cast<int32_t>(stages.size()); ++i) {
        delete stages[static_cast<size_t>(i)];
        stages[static_cast<size_t>(i)] = nullptr;
    }
    last_stage_index = -1;
    planned_stage_count = STAGES;
    stages.assign(STAGES, nullptr);
}

bool SWE_CUP::set_up_season() {
    if (select_clubs() != 1) {
        // Too few clubs: no cup this season.
        planned_stage_count = 0;
        nation_frame::leave_cup_dormant(*this);
        return true;
    }
    make_group_one_entries();
    if (setup_season() != 1 || round_table.empty()) {
        report_failure(kSource, 600);
        return false;
    }
    if (map_fixture_tree() < 0) {
        report_failure(kSource, 601);
        return false;
    }
    if (!nation_frame::make_cup_stats(*this, kSource, 602)) return false;
    for (int32_t a = 0; a <= 6; ++a)
        if (!make_cup_group(a)) break;
    entrant_list.clear();
    // The ranking takes a fresh list of the season's entrants.
    select_clubs();
    rank_teams();
    entrant_list.clear();
    return true;
}

void SWE_CUP::start_new_season() {
    season_end_done = 0;
    nation_frame::free_cup_season(*this);
    if (stats) stats->end_season(1);
    drop_stages();
    season_year = static_cast<int16_t>(season_year + 1);
    current_round = 0;
    draw_round = 0;
    finished = 0;
    active = 1;
    set_up_season();
}
