// The Dutch Cup: its pool laid west to east, its groups, the knock-out and
// their fates.
#include "hol_cup.h"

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
#include "staff_records.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

namespace {
constexpr const char* kSource = "hol_cup.cpp";
constexpr int32_t kGroups = 19;  // stages 0-18 besides the first group
constexpr int32_t kLowerFirstWalk = 50;
constexpr int16_t kFirstGroupCode = 1000;
constexpr int32_t kPrize = 800000;

using namespace nation_frame::calendar_names;

// Golden-goal extra time and penalties; 643 also pairs the first round's
// entries in their order.
const nation_frame::CUP_ROUND_ROW kKnockout[6] = {
    {26, AUG, 0, THU, 25, SEP, 0, SAT, 2, 0, 10, 0, {643, 0, 0}, 4, 40, 20, 40, 0, 0, 1, 0, 0, -1, 0},
    {30, SEP, 0, THU, 31, OCT, 0, SUN, 2, 0, 20, 0, {131, 0, 0}, 4, 20, 10, 0, 0, 0, 1, 0, 0, -1, 0},
    {5, NOV, 0, FRI, 29, JAN, 1, SAT, 1, 0, 30, 0, {131, 0, 0}, 4, 16, 8, 6, 40, 0, 1, 0, 0, -1, 0},
    {30, JAN, 1, SUN, 12, FEB, 1, SAT, 2, 0, 120, 0, {131, 0, 0}, 6, 8, 4, 0, 0, 0, 1, 0, 0, -1, 0},
    {13, FEB, 1, SUN, 12, APR, 1, WED, 2, 0, 130, 0, {131, 0, 0}, 6, 4, 2, 0, 0, 0, 1, 0, 0, -1, 0},
    {13, APR, 1, THU, 21, MAY, 1, SUN, 1, 4, 150, 0, {131, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
};

// The statistics positions of the pool by reputation: as if they went out
// round by round from the final backwards.
struct POSITION_BLOCK {
    int count;
    uint8_t position;
};
const POSITION_BLOCK kPositions[] = {{1, 1}, {1, 2}, {2, 3}, {4, 5}, {8, 9}, {10, 17}, {20, 27}, {20, 47}, {20, 67}};

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
bool is_group(int32_t stage) { return stage >= -1 && stage < kGroups; }
int16_t group_code(int32_t stage) { return static_cast<int16_t>(kFirstGroupCode + 1 + stage); }

// West first; a club without a stadium city compares equal to any club.
int compare_longitude(const qx3_club* a, const qx3_club* b) {
    const qx3_city* ca = a && a->stadium ? a->stadium->city : nullptr;
    const qx3_city* cb = b && b->stadium ? b->stadium->city : nullptr;
    if (!ca || !cb || !(ca->longtitude == ca->longtitude) || !(cb->longtitude == cb->longtitude)) return 0;
    return ca->longtitude < cb->longtitude ? -1 : ca->longtitude > cb->longtitude ? 1 : 0;
}
// A stable insertion sort, sound for a comparator that is not a strict
// order (the equal-to-all clubs without a city).
void sort_by_longitude(std::vector<qx3_club*>& v, size_t n) {
    for (size_t i = 1; i < n; ++i)
        for (size_t j = i; j > 0 && compare_longitude(v[j], v[j - 1]) < 0; --j) std::swap(v[j], v[j - 1]);
}
// The typed shuffle of the entries from..to-1.
void shuffle_range(std::vector<qx3_club*>& v, size_t from, size_t to) {
    if (to <= from) return;
    std::vector<qx3_club*> part(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(to));
    nation_frame::shuffle_clubs(part);
    std::copy(part.begin(), part.end(), v.begin() + static_cast<long>(from));
}
}  // namespace

HOL_CUP::HOL_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    record = comp_record;
    this->season_year = season_year;
    substitutes_named = 7;
    substitutes_used = 3;
    marker = 15;
    importance = 12;
    owns_parts = true;
    if (load_from_disk(1)) return;
    league_flags = 40;
    own_stage_index = -1;
    last_stage_index = -1;
    planned_stage_count = 20;
    stages.assign(20, nullptr);
    if (!record) {
        report_failure(kSource, 1);
        return;
    }
    const int32_t chosen = select_clubs();
    stats = new (std::nothrow) COMP_STATS(this);
    if (!stats) {
        report_failure(kSource, 2);
        return;
    }
    if (chosen != 1) {
        // Too few Dutch clubs: no cup this season, no empty places played.
        active = 0;
        return;
    }
    rank_teams();
    set_up_groups();
}

HOL_CUP::~HOL_CUP() = default;

int32_t HOL_CUP::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 1;
    rules.tie_breaks[0] = 4;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 2;
    rules.places[0] = 2;
    rules.flags = flags;
    rules.substitutes_named = 7;
    nation_frame::apply_league_rules(*this, rules);
    team_count = 4;
    fixture_tag = 4;
    prize_base = kPrize;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

bool HOL_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (is_group(stage_index)) {
        std::vector<LEAGUE_SCHEDULE_ENTRY> s(3);
        const int8_t days[3] = {4, 11, 18};
        for (int16_t i = 0; i < 3; ++i)
            nation_frame::set_matchday(s, i, nation_frame::MATCHDAY{days[i], AUG, 0, WED, 2}, season_year);
        nation_frame::schedule_to_table(s, group_code(stage_index), out);
        return true;
    }
    if (stage_index == KNOCKOUT_STAGE) {
        cup_rounds_to_schedule(nation_frame::cup_rounds(kKnockout, 6, season_year), 0, out);
        return true;
    }
    return false;
}

int32_t HOL_CUP::select_clubs() {
    entrant_pool_size = POOL_SIZE;
    entrant_pool.assign(static_cast<size_t>(POOL_SIZE), nullptr);
    const qx3_club_comp* lower = comp_records::comp_at(well_known::A_LOWER_DIVISION);
    const qx3_club_comp* first = comp_records::comp_at(well_known::DUTCH_TOTO_DIVISION);
    const qx3_club_comp* premier = comp_records::comp_at(well_known::DUTCH_KPN_TELECOMPETITION);
    const qx3_nation* holland = comp_records::nation_at(well_known::HOLLAND);
    auto in_pool = [&](const qx3_club* c) {
        return std::find(entrant_pool.begin(), entrant_pool.end(), c) != entrant_pool.end();
    };
    size_t n = 0;
    auto add = [&](qx3_club* c) { entrant_pool[n++] = c; };
    // 2. Lower clubs (50 at most), the First Division, and the Premier
    // Division's clubs that were not among its best seven last season.
    for (int32_t i = 0; i < database.club_count && n < static_cast<size_t>(kLowerFirstWalk); ++i) {
        qx3_club* c = &database.clubs[i];
        if (lower && holland && c->division == lower && c->nation == holland) add(c);
    }
    for (int32_t i = 0; i < database.club_count && n < static_cast<size_t>(POOL_SIZE); ++i) {
        qx3_club* c = &database.clubs[i];
        if (first && holland && c->nation == holland && c->division == first) add(c);
    }
    for (int32_t i = 0; i < database.club_count && n < static_cast<size_t>(POOL_SIZE); ++i) {
        qx3_club* c = &database.clubs[i];
        if (premier && c->division == premier && c->last_division &&
            (c->last_division != premier || c->last_position > 7))
            add(c);
    }
    // 3. West to east, randomised within blocks of eight.
    shuffle_range(entrant_pool, 0, n);
    sort_by_longitude(entrant_pool, n);
    for (size_t start = 0; start <= 64; start += 8) shuffle_range(entrant_pool, start, std::min(start + 8, n));
    shuffle_range(entrant_pool, 72, n);
    // 4. The best seven of the last Premier Division season at the end.
    for (int32_t i = 0; i < database.club_count && n < static_cast<size_t>(POOL_SIZE); ++i) {
        qx3_club* c = &database.clubs[i];
        if (!premier || c->division != premier || c->last_division != premier || c->last_position < 1 ||
            c->last_position > 7)
            continue;
        qx3_club*& at = entrant_pool[static_cast<size_t>(POOL_SIZE - c->last_position)];
        if (!at) ++n;
        at = c;
    }
    // 5. Still short: more lower clubs into the empty entries.
    int32_t next = 0;
    for (size_t k = 0; k < entrant_pool.size() && n < static_cast<size_t>(POOL_SIZE); ++k) {
        if (entrant_pool[k]) continue;
        for (; next < database.club_count; ++next) {
            qx3_club* c = &database.clubs[next];
            if (lower && holland && c->division == lower && c->nation == holland && !in_pool(c)) {
                entrant_pool[k] = c;
                ++n;
                ++next;
                break;
            }
        }
    }
    if (std::count(entrant_pool.begin(), entrant_pool.end(), nullptr) != 0) {
        report_failure(kSource, 100);
        return 0;
    }
    return 1;
}

int32_t HOL_CUP::select_main_group_clubs() {
    team_count = 4;
    rows.assign(4, LEAGUE_ROW{});
    for (int32_t k = 0; k < 4; ++k) {
        init_table_row(k, entrant_pool[static_cast<size_t>(k)], 0);
        entrant_pool[static_cast<size_t>(k)] = nullptr;
    }
    return 1;
}

bool HOL_CUP::create_group_stage(int32_t k) {
    const int16_t teams = k == kGroups - 1 ? 3 : 4;
    std::vector<qx3_club*> clubs;
    for (qx3_club*& c : entrant_pool) {
        if (clubs.size() == static_cast<size_t>(teams)) break;
        if (!c) continue;
        clubs.push_back(c);
        c = nullptr;
    }
    COMP_SCHEDULE table;
    get_schedule(k, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    if (clubs.size() != static_cast<size_t>(teams)) {
        report_failure(kSource, 200);
        return false;
    }
    const uint8_t places[4] = {static_cast<uint8_t>(teams == 3 ? 1 : 2), 0, 0, 0};
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, teams, clubs.data(), 1, record, dates.data(), static_cast<int16_t>(dates.size()),
                     win_points, draw_points, fixture_tag, tie_break_rules, places, season_year, static_cast<int8_t>(k),
                     group_code(k), importance, COMP_DOMESTIC_CLUBS, 0, league_flags, -1, 0, 2);
    if (!stage) {
        report_failure(kSource, 210);
        return false;
    }
    stages[static_cast<size_t>(k)] = stage;
    stage->send_group_fixtures_news();
    last_stage_index = k;
    return true;
}

bool HOL_CUP::set_up_groups() {
    setup_season();
    select_main_group_clubs();
    if (create_round_robin() != 1) {
        report_failure(kSource, 300);
        return false;
    }
    sort_table();
    // Each group's managers learn their fixtures once they are laid.
    send_group_fixtures_news();
    for (int32_t k = 0; k < kGroups; ++k)
        if (!create_group_stage(k)) {
            // The knock-out needs every group: this season's cup ends here.
            planned_stage_count = last_stage_index + 1;
            return false;
        }
    return true;
}

bool HOL_CUP::is_finished(int32_t with_stages, int32_t run_end) {
    // A cup asleep for the season has nothing left to play.
    if (!active) return true;
    const bool done = LEAGUE::is_finished(with_stages, run_end);
    // The day's check of the framework: once every group is over the
    // knock-out is made at once, so that the season is not taken as
    // finished (and recorded) before the knock-out has been played.
    if (done && with_stages == 0 && run_end == 0 && last_stage_index == KNOCKOUT_STAGE - 1 &&
        planned_stage_count > KNOCKOUT_STAGE) {
        bool groups_over = true;
        for (int32_t k = 0; k < kGroups && groups_over; ++k)
            groups_over = stages[static_cast<size_t>(k)] && stages[static_cast<size_t>(k)]->is_finished(0, 1);
        if (groups_over) advance_stage();
    }
    return done;
}

void HOL_CUP::advance_stage() {
    if (last_stage_index >= KNOCKOUT_STAGE) {
        report_failure(kSource, 400);
        return;
    }
    if (last_stage_index + 1 == KNOCKOUT_STAGE && create_knockout_stage()) {
        last_stage_index = KNOCKOUT_STAGE;
        return;
    }
    // Counted only when made: the season ends without a knock-out.
    planned_stage_count = last_stage_index + 1;
}

CUP_STAGE* HOL_CUP::knockout() const {
    if (last_stage_index < KNOCKOUT_STAGE || stages.size() <= static_cast<size_t>(KNOCKOUT_STAGE)) return nullptr;
    return dynamic_cast<CUP_STAGE*>(stages[KNOCKOUT_STAGE]);
}

bool HOL_CUP::create_knockout_stage() {
    // 1. Winners in the first half, runners-up in the second.
    qx3_club* list[40] = {};
    sort_table();
    if (rows.size() < 2) {
        report_failure(kSource, 500);
        return false;
    }
    list[0] = rows[0].club;
    list[20] = rows[1].club;
    for (int32_t k = 0; k < kGroups; ++k) {
        auto* g = dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(k)]);
        if (!g || g->rows.size() < (k < kGroups - 1 ? 2u : 1u)) {
            report_failure(kSource, 510);
            return false;
        }
        g->sort_table();
        list[1 + k] = g->rows[0].club;
        if (k < kGroups - 1) list[21 + k] = g->rows[1].club;
    }
    // 2. The Premier Division's seventh among the winners, the winner it
    // replaces among the runners-up.
    const int32_t r = get_random(20);
    list[39] = list[r];
    list[r] = entrant_pool[79];
    // 3. Twenty random pairs, one of each half.
    std::vector<qx3_club*> clubs;
    for (int t = 0; t < 20; ++t) {
        const int32_t a = get_random(20), b = get_random(20);
        int32_t i = a, j = b;
        for (int s = 0; s < 20 && !list[i]; ++s) i = (i + 1) % 20;
        for (int s = 0; s < 20 && !list[20 + j]; ++s) j = (j + 1) % 20;
        qx3_club* first_half = list[i];
        qx3_club* second_half = list[20 + j];
        if (get_random(2) == 1) {
            clubs.push_back(first_half);
            clubs.push_back(second_half);
        } else {
            clubs.push_back(second_half);
            clubs.push_back(first_half);
        }
        list[i] = nullptr;
        list[20 + j] = nullptr;
    }
    // 4. The six best of the Premier Division enter in the third round.
    for (int32_t k = 80; k < POOL_SIZE; ++k) clubs.push_back(entrant_pool[static_cast<size_t>(k)]);
    if (std::count(clubs.begin(), clubs.end(), nullptr) != 0) {
        report_failure(kSource, 520);
        return false;
    }
    // 5. The knock-out, its first round paired in entry order.
    COMP_SCHEDULE table;
    get_schedule(KNOCKOUT_STAGE, table);
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, static_cast<int16_t>(clubs.size()), clubs.data(), 6, record, cup_rounds_from_schedule(table),
                  season_year, KNOCKOUT_STAGE, COMP_DOMESTIC_CLUBS, 0, 20, 0, false, 0, nullptr);
    if (!stage) {
        report_failure(kSource, 530);
        return false;
    }
    stages[KNOCKOUT_STAGE] = stage;
    last_stage_index = KNOCKOUT_STAGE;
    stage->make_round_draw(0);
    return true;
}

void HOL_CUP::record_season_history() {
    if (CUP_STAGE* k = knockout()) k->record_season_history();
}

int32_t HOL_CUP::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE* fixture,
                                  int32_t) {
    if (!club || !record) return 0;
    if (fixture && fixture->stage_index == KNOCKOUT_STAGE) stage_index = KNOCKOUT_STAGE;
    if (is_group(stage_index)) {
        const int8_t f = static_cast<int8_t>(fate);
        if (f == FATE_QUALIFIED_B) STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, 20, 40);
        if (f == FATE_NOTHING_TO_PLAY_FOR && staff_records) staff_records->add_failed_to_qualify(club, record, 1052);
        return 0;
    }
    if (stage_index != KNOCKOUT_STAGE || !fixture) return 0;
    CUP_STAGE* k = knockout();
    const int32_t round = fixture->round_index;
    // Five places on the scale for six rounds: the final counts as the last.
    const uint8_t weight =
        static_cast<uint8_t>(scale_by_position(50, 100, static_cast<int16_t>(std::min<int32_t>(round, 4)), 5));
    const uint8_t* stats_of_match = k ? k->fate_match_stats : nullptr;
    switch (static_cast<uint8_t>(fate)) {
    case CUP_FATE_IN: {
        const int16_t next = k && round + 1 < k->rounds() ? k->round_table[static_cast<size_t>(round + 1)].round_code : 0;
        STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, fixture->stage_code, next, weight);
        break;
    }
    case CUP_FATE_WINNER: STAFF_RECORDS_REPORTS::add_cup_winners(club, fixture, stats_of_match); break;
    case CUP_FATE_RUNNER_UP: STAFF_RECORDS_REPORTS::add_cup_runners_up(club, fixture, stats_of_match); break;
    case CUP_FATE_OUT:
        STAFF_RECORDS_REPORTS::add_knocked_out_in_round(club, record, fixture->stage_code, fixture->round_code, weight);
        break;
    default: break;
    }
    return 0;
}

void HOL_CUP::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                              int32_t value_2, int32_t full, COMP_TEXT* text) {
    // A knock-out tie: the cup-tie texts.
    if (fixture) {
        COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    // value_2: the group the fate was given in.
    if (!text || !is_group(value_2)) return;
    const int8_t f = static_cast<int8_t>(fate);
    if (f == FATE_NOTHING_TO_PLAY_FOR || (f == FATE_QUALIFIED_B && full)) {
        build_group_qualification_text(club_index, group_code(value_2), record, static_cast<uint8_t>(fate), full != 0,
                                       text);
        return;
    }
    if (f != FATE_QUALIFIED_B) return;
    const qx3_club* club = comp_records::club_at(club_index);
    if (!club) return;
    char out[300];
    const int g = club->short_name_gender;
    lang_sprintf(out, "{}<%s - Team Name(e.g.Ajax)>{} through to second round", g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}

void HOL_CUP::rank_teams() {
    if (!stats) {
        report_failure(kSource, 600);
        return;
    }
    std::vector<qx3_club*> clubs(entrant_pool);
    std::stable_sort(clubs.begin(), clubs.end(), [](const qx3_club* a, const qx3_club* b) {
        if (!a || !b) return a && !b;
        return a->reputation > b->reputation;
    });
    size_t at = 0;
    for (const POSITION_BLOCK& block : kPositions)
        for (int k = 0; k < block.count && at < clubs.size(); ++k, ++at)
            if (clubs[at]) stats->set_team_position(clubs[at], block.position);
}

TEAM_STATS_ROW* HOL_CUP::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                              uint8_t worst) {
    if (is_group(stage_index)) {
        auto e = [](uint8_t v) -> uint8_t { return v == 1 || v == 2 ? 17 : v == 3 ? 47 : v == 4 ? 77 : v; };
        auto b = [](uint8_t v) -> uint8_t { return v == 1 || v == 2 ? 1 : v == 3 ? 47 : v == 4 ? 77 : v; };
        auto w = [](uint8_t v) -> uint8_t { return v == 1 ? 27 : v == 2 || v == 3 ? 47 : v == 4 ? 77 : v; };
        expected = e(expected);
        best = b(best);
        worst = w(worst);
    }
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void HOL_CUP::save_extra(std::FILE* file) {
    bool ok = file && std::fwrite(&entrant_pool_size, 4, 1, file) == 1;
    for (int32_t k = 0; ok && k < entrant_pool_size; ++k) {
        const qx3_club* c = static_cast<size_t>(k) < entrant_pool.size() ? entrant_pool[static_cast<size_t>(k)] : nullptr;
        const int32_t id = c ? c->id : -1;
        uint8_t b[4] = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id >> 16),
                        static_cast<uint8_t>(id >> 24)};
        ok = std::fwrite(b, 1, 4, file) == 4;
    }
    if (!ok) report_failure(kSource, 700);
}

int32_t HOL_CUP::load_extra(std::FILE* file) {
    auto read_i32 = [file](int32_t* out) {
        uint8_t b[4];
        if (!file || std::fread(b, 1, 4, file) != 4) return false;
        *out = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                    static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
        return true;
    };
    int32_t size = 0;
    // The pool is always 86 entries: any other size is a damaged file.
    if (!read_i32(&size) || size != POOL_SIZE) {
        report_failure(kSource, 710);
        return 0;
    }
    std::vector<qx3_club*> pool(static_cast<size_t>(size), nullptr);
    for (int32_t k = 0; k < size; ++k) {
        int32_t id = 0;
        if (!read_i32(&id) || id < -1 || id >= database.club_count) {
            report_failure(kSource, 720);
            return 0;
        }
        pool[static_cast<size_t>(k)] = id == -1 ? nullptr : comp_records::club_at(id);
    }
    entrant_pool = std::move(pool);
    entrant_pool_size = size;
    return 1;
}

void HOL_CUP::start_new_season() {
    season_end_done = 0;
    free_table();
    schedule.clear();
    schedule_count = 0;
    if (stats) stats->end_season(1);
    entrant_pool.clear();
    planned_stage_count = 20;
    nation_frame::drop_stages(*this);
    season_year = static_cast<int16_t>(season_year + 1);
    season_complete = 0;
    finished = 0;
    active = 1;
    if (select_clubs() != 1) {
        active = 0;
        return;
    }
    rank_teams();
    set_up_groups();
}
