// The Greek Cup: the draw of its 56 clubs, the nine groups, the knock-out
// of twenty, their fates, texts and the saved pool.
#include "gre_cup.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "errors.h"
#include "gre_prm.h"
#include "lang_sprintf.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "staff_records.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <new>

namespace {
constexpr const char* kSource = "gre_cup.cpp";
constexpr int32_t kPrize = 600000;
constexpr int16_t kGroupStageName = 1052;
constexpr int16_t kFirstKnockOutRound = 20;
constexpr int32_t kGroupSize = 6;
constexpr int32_t kKnockOutClubs = 20;
constexpr size_t kLowerLimit = 100;

using namespace nation_frame::calendar_names;

const nation_frame::MATCHDAY kGroupDays[5] = {
    {11, AUG, 0, WED, 2}, {22, AUG, 0, SUN, 1}, {25, AUG, 0, WED, 2}, {29, AUG, 0, SUN, 1}, {8, SEP, 0, WED, 2},
};
// Single ties: extra time and penalties; two legs: the second leg's.
const nation_frame::CUP_ROUND_ROW kKnockOut[5] = {
    {16, SEP, 0, THU, 15, DEC, 0, WED, 2, 0, 20, 0, {3, 0, 0}, 4, 8, 4, 8, 0, 0, 1, 0, 0, -1, 0},
    {16, DEC, 0, THU, 13, JAN, 1, WED, 2, 0, 30, 0, {3, 0, 0}, 4, 16, 8, 12, 8, 0, 1, 0, 0, -1, 0},
    {14, JAN, 1, THU, 24, FEB, 1, WED, 2, 0, 120, 0, {0, 3, 0}, 4, 8, 4, 0, 0, 0, 2, 14, 0, -1, 0},
    {8, MAR, 1, THU, 5, APR, 1, WED, 2, 0, 130, 0, {0, 3, 0}, 6, 4, 2, 0, 0, 0, 2, 14, 0, -1, 0},
    {20, APR, 1, THU, 10, MAY, 1, WED, 2, 0, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
};

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

// A group's place as the statistics show it: the top two reach the
// knock-out's last sixteen.
uint8_t group_zone(uint8_t v, bool best) {
    if (v == 1 || v == 2) return best ? 1 : 17;
    if (v == 3) return 21;
    if (v == 4) return 30;
    return v;
}
}  // namespace

GRE_CUP::GRE_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    record = comp_record;
    this->season_year = season_year;
    substitutes_used = 3;
    substitutes_named = 5;
    marker = 32;
    importance = 12;
    owns_parts = true;
    if (load_from_disk(1)) return;
    league_flags = 40;
    own_stage_index = -1;
    last_stage_index = -1;
    planned_stage_count = GROUPS;
    stages.assign(static_cast<size_t>(GROUPS), nullptr);
    if (!record) {
        report_failure(kSource, 1);
        return;
    }
    const int32_t drawn = draw_clubs();
    stats = new (std::nothrow) COMP_STATS(this);
    if (!stats) {
        report_failure(kSource, 2);
        return;
    }
    rank_teams();
    if (!drawn || !set_up_groups()) active = 0;
}

GRE_CUP::~GRE_CUP() = default;

int32_t GRE_CUP::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 1;
    rules.tie_breaks[0] = 4;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 2;
    rules.places[0] = 2;
    rules.flags = flags;
    nation_frame::apply_league_rules(*this, rules);
    fixture_tag = 4;
    league_flags = 40;
    matches_per_club = -1;
    importance = 12;
    prize_base = kPrize;
    prize_mode = 2;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

std::vector<LEAGUE_SCHEDULE_ENTRY> GRE_CUP::group_calendar(int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(5);
    for (int16_t i = 0; i < 5; ++i) nation_frame::set_matchday(s, i, kGroupDays[i], season_year);
    return s;
}

std::vector<CUP_ROUND> GRE_CUP::knockout_rounds(int16_t season_year) {
    return nation_frame::cup_rounds(kKnockOut, 5, season_year);
}

bool GRE_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index >= -1 && stage_index < KNOCKOUT) {
        nation_frame::schedule_to_table(group_calendar(season_year), group_code(stage_index), out);
        return true;
    }
    if (stage_index == KNOCKOUT) {
        cup_rounds_to_schedule(knockout_rounds(season_year), 0, out);
        return true;
    }
    return false;
}

int32_t GRE_CUP::draw_clubs() {
    club_pool_size = POOL;
    club_pool.assign(static_cast<size_t>(POOL), nullptr);
    // 2-3. The best of the lower division, then the Second and the Premier
    // Division, while there is room.
    const size_t share = season_year == greece::FIRST_SEASON ? 24 : 28;
    std::vector<qx3_club*> lower;
    for (qx3_club* c : nation_frame::division_clubs(nation_frame::record_at(well_known::GREEK_LOWER_DIVISION)))
        if (lower.size() < kLowerLimit) lower.push_back(c);
    const size_t taken = std::min(share, lower.size());
    if (!lower.empty())
        sort_and_shuffle_teams(lower.data(), static_cast<int16_t>(lower.size()), static_cast<int16_t>(taken));
    std::vector<qx3_club*> work(lower.begin(), lower.begin() + static_cast<std::ptrdiff_t>(taken));
    for (int32_t division : {well_known::GREEK_SECOND_DIVISION, well_known::GREEK_PREMIER_DIVISION})
        for (qx3_club* c : nation_frame::division_clubs(nation_frame::record_at(division)))
            if (work.size() < static_cast<size_t>(POOL)) work.push_back(c);
    // 4. Too few clubs: reported; the draw is not made and the places stay
    // empty, the cup sleeps for the season.
    if (work.size() < static_cast<size_t>(POOL)) {
        report_failure(kSource, 100);
        return 0;
    }
    // 5. Two clubs drawn out of the groups.
    for (int32_t out = POOL - 2; out < POOL; ++out) {
        size_t at = static_cast<size_t>(get_random(POOL));
        // At most one slot is empty by now: a club is found within a few
        // draws; the bound only guards the loop.
        for (int guard = 0; guard < 10000 && !work[at]; ++guard) at = static_cast<size_t>(get_random(POOL));
        if (!work[at]) {
            report_failure(kSource, 110);
            return 0;
        }
        club_pool[static_cast<size_t>(out)] = work[at];
        work[at] = nullptr;
    }
    // 6. Bands of nine from the end of the list, one club of each band per
    // group: group k takes slots 6k to 6k + 5.
    bool taken_group[GROUPS] = {};
    int32_t placed = 0;
    for (size_t i = work.size(); i-- > 0;) {
        if (!work[i]) continue;
        if (placed % GROUPS == 0) std::fill(std::begin(taken_group), std::end(taken_group), false);
        int32_t k = get_random(GROUPS);
        for (int guard = 0; guard < GROUPS && taken_group[k]; ++guard) k = (k + 1) % GROUPS;
        taken_group[k] = true;
        club_pool[static_cast<size_t>(placed / GROUPS + kGroupSize * k)] = work[i];
        ++placed;
    }
    return 1;
}

int32_t GRE_CUP::create_first_group() {
    team_count = kGroupSize;
    std::vector<qx3_club*> clubs;
    for (int32_t k = 0; k < kGroupSize; ++k) clubs.push_back(club_pool[static_cast<size_t>(k)]);
    if (std::count(clubs.begin(), clubs.end(), nullptr) != 0) {
        report_failure(kSource, 200);
        rows.clear();
        return 0;
    }
    rows.assign(clubs.size(), LEAGUE_ROW{});
    for (size_t k = 0; k < clubs.size(); ++k) {
        init_table_row(static_cast<int32_t>(k), clubs[k], 0);
        club_pool[k] = nullptr;
    }
    return 1;
}

int32_t GRE_CUP::create_group_stage(int32_t index) {
    if (index < 0 || index >= KNOCKOUT || stages.size() <= static_cast<size_t>(index)) {
        report_failure(kSource, 300);
        return 0;
    }
    // The first six clubs still in the pool.
    std::vector<size_t> slots;
    for (size_t s = 0; s < club_pool.size() && slots.size() < static_cast<size_t>(kGroupSize); ++s)
        if (club_pool[s]) slots.push_back(s);
    if (slots.size() != static_cast<size_t>(kGroupSize)) {
        report_failure(kSource, 310);
        return 0;
    }
    std::vector<qx3_club*> clubs;
    for (size_t s : slots) clubs.push_back(club_pool[s]);
    COMP_SCHEDULE table;
    get_schedule(index, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    const uint8_t places[4] = {2, 0, 0, 0};
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, kGroupSize, clubs.data(), 1, record, dates.data(), static_cast<int16_t>(dates.size()),
                     win_points, draw_points, fixture_tag, tie_break_rules, places, season_year,
                     static_cast<int8_t>(index), group_code(index), importance, COMP_DOMESTIC_CLUBS, 0, league_flags, -1,
                     0, 2);
    if (!stage) {
        report_failure(kSource, 320);
        return 0;
    }
    for (size_t s : slots) club_pool[s] = nullptr;
    stages[static_cast<size_t>(index)] = stage;
    stage->send_group_fixtures_news();
    last_stage_index = index;
    return 1;
}

bool GRE_CUP::set_up_groups() {
    if (setup_season() != 1 || create_first_group() != 1) return false;
    if (create_round_robin() != 1) {
        report_failure(kSource, 400);
        return false;
    }
    sort_table();
    send_group_fixtures_news();
    for (int32_t k = 0; k < KNOCKOUT; ++k)
        if (!create_group_stage(k)) {
            // The knock-out needs every group: this season's cup ends here.
            planned_stage_count = last_stage_index + 1;
            return false;
        }
    return true;
}

bool GRE_CUP::is_finished(int32_t with_stages, int32_t run_end) {
    // A cup asleep for the season has nothing left to play.
    if (!active) return true;
    const bool done = LEAGUE::is_finished(with_stages, run_end);
    // The day's check: once every group is over the knock-out is made at
    // once, so that the season is not recorded before it is played.
    if (done && with_stages == 0 && run_end == 0 && last_stage_index == KNOCKOUT - 1 &&
        planned_stage_count > KNOCKOUT) {
        bool groups_over = true;
        for (int32_t k = 0; k < KNOCKOUT && groups_over; ++k)
            groups_over = stages[static_cast<size_t>(k)] && stages[static_cast<size_t>(k)]->is_finished(0, 1);
        if (groups_over) advance_stage();
    }
    return done;
}

void GRE_CUP::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(kSource, 500);
        return;
    }
    if (last_stage_index + 1 == KNOCKOUT && create_knockout_stage()) return;
    // Counted only when made: the season ends without a knock-out.
    planned_stage_count = last_stage_index + 1;
}

CUP_STAGE* GRE_CUP::knockout() const {
    if (last_stage_index < KNOCKOUT || stages.size() <= static_cast<size_t>(KNOCKOUT)) return nullptr;
    return dynamic_cast<CUP_STAGE*>(stages[static_cast<size_t>(KNOCKOUT)]);
}

bool GRE_CUP::create_knockout_stage() {
    // 1. The two drawn out, then the top two of group 1 and of each stage.
    std::vector<qx3_club*> clubs;
    for (qx3_club* c : club_pool)
        if (c) clubs.push_back(c);
    std::vector<LEAGUE*> groups = {this};
    for (int32_t k = 0; k < KNOCKOUT; ++k) groups.push_back(dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(k)]));
    for (LEAGUE* g : groups) {
        if (!g || g->rows.size() < 2) {
            report_failure(kSource, 600);
            return false;
        }
        g->sort_table();
        clubs.push_back(g->rows[0].club);
        clubs.push_back(g->rows[1].club);
    }
    if (clubs.size() != static_cast<size_t>(kKnockOutClubs) || std::count(clubs.begin(), clubs.end(), nullptr) != 0) {
        report_failure(kSource, 610);
        return false;
    }
    // 2. The eighteen qualifiers shuffled behind the two drawn out.
    std::vector<qx3_club*> qualifiers(clubs.begin() + 2, clubs.end());
    nation_frame::shuffle_clubs(qualifiers);
    std::copy(qualifiers.begin(), qualifiers.end(), clubs.begin() + 2);
    // 3. The knock-out.
    COMP_SCHEDULE table;
    get_schedule(KNOCKOUT, table);
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, kKnockOutClubs, clubs.data(), 5, record, cup_rounds_from_schedule(table), season_year,
                  static_cast<int8_t>(KNOCKOUT), COMP_DOMESTIC_CLUBS, 0, 20, 0, false, 0, nullptr);
    if (!stage) {
        report_failure(kSource, 620);
        return false;
    }
    stages[static_cast<size_t>(KNOCKOUT)] = stage;
    last_stage_index = KNOCKOUT;
    stage->make_round_draw(0);
    return true;
}

void GRE_CUP::record_season_history() {
    if (CUP_STAGE* k = knockout()) k->record_season_history();
}

int32_t GRE_CUP::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE* fixture,
                                  int32_t) {
    if (!club || !record) return 0;
    if (fixture && fixture->stage_index == KNOCKOUT) stage_index = KNOCKOUT;
    if (stage_index >= -1 && stage_index < KNOCKOUT) {
        const int8_t f = static_cast<int8_t>(fate);
        if (f == FATE_QUALIFIED_B)
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, kFirstKnockOutRound, 40);
        if (f == FATE_NOTHING_TO_PLAY_FOR && staff_records)
            staff_records->add_failed_to_qualify(club, record, kGroupStageName);
        return 0;
    }
    if (stage_index != KNOCKOUT || !fixture) return 0;
    CUP_STAGE* k = knockout();
    const int32_t round = fixture->round_index;
    const uint8_t weight = static_cast<uint8_t>(scale_by_position(50, 100, static_cast<int16_t>(round), 5));
    const uint8_t* stats_of_match = k ? k->fate_match_stats : nullptr;
    switch (static_cast<uint8_t>(fate)) {
    case CUP_FATE_IN: {
        const int16_t next =
            k && round + 1 < k->rounds() ? k->round_table[static_cast<size_t>(round + 1)].round_code : 0;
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

void GRE_CUP::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                              int32_t value_2, int32_t full, COMP_TEXT* text) {
    // A knock-out tie: the cup-tie texts.
    if (fixture) {
        COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    // value_2: the group the fate was given in.
    if (!text || value_2 < -1 || value_2 >= KNOCKOUT) return;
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

void GRE_CUP::rank_teams() {
    if (!stats) {
        report_failure(kSource, 700);
        return;
    }
    std::vector<qx3_club*> clubs;
    for (qx3_club* c : club_pool)
        if (c) clubs.push_back(c);
    std::stable_sort(clubs.begin(), clubs.end(),
                     [](const qx3_club* a, const qx3_club* b) { return a->reputation > b->reputation; });
    // The knock-out's brackets from the final back, then the groups' places
    // in blocks of nine.
    static const struct {
        int count;
        uint8_t position;
    } kBands[] = {{1, 1}, {1, 2}, {2, 3}, {4, 5}, {8, 9}, {4, 17}, {9, 21}, {9, 30}, {9, 39}, {9, 48}};
    size_t at = 0;
    for (const auto& band : kBands)
        for (int k = 0; k < band.count && at < clubs.size(); ++k, ++at) stats->set_team_position(clubs[at], band.position);
}

TEAM_STATS_ROW* GRE_CUP::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                              uint8_t worst) {
    if (stage_index < KNOCKOUT) {
        expected = group_zone(expected, false);
        best = group_zone(best, true);
        worst = group_zone(worst, false);
    }
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void GRE_CUP::save_extra(std::FILE* file) {
    auto put = [file](int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                              static_cast<uint8_t>(u >> 24)};
        return file && std::fwrite(b, 1, 4, file) == 4;
    };
    bool ok = put(club_pool_size);
    for (int32_t k = 0; ok && k < club_pool_size; ++k) {
        const qx3_club* c = static_cast<size_t>(k) < club_pool.size() ? club_pool[static_cast<size_t>(k)] : nullptr;
        ok = put(c ? c->id : -1);
    }
    if (!ok) report_failure(kSource, 800);
}

int32_t GRE_CUP::load_extra(std::FILE* file) {
    auto get = [file](int32_t* out) {
        uint8_t b[4];
        if (!file || std::fread(b, 1, 4, file) != 4) return false;
        *out = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                    static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
        return true;
    };
    int32_t size = 0;
    // The pool has the cup's size: any other is a damaged file.
    if (!get(&size) || size != POOL) {
        report_failure(kSource, 810);
        return 0;
    }
    std::vector<qx3_club*> pool(static_cast<size_t>(size), nullptr);
    for (int32_t k = 0; k < size; ++k) {
        int32_t id = 0;
        if (!get(&id) || id < -1 || id >= database.club_count) {
            report_failure(kSource, 820);
            return 0;
        }
        pool[static_cast<size_t>(k)] = id == -1 ? nullptr : comp_records::club_at(id);
    }
    club_pool = std::move(pool);
    club_pool_size = size;
    return 1;
}

void GRE_CUP::start_new_season() {
    season_end_done = 0;
    free_table();
    schedule.clear();
    schedule_count = 0;
    if (stats) stats->end_season(1);
    club_pool.clear();
    planned_stage_count = GROUPS;
    nation_frame::drop_stages(*this);
    season_year = static_cast<int16_t>(season_year + 1);
    season_complete = 0;
    finished = 0;
    active = 1;
    const int32_t drawn = draw_clubs();
    rank_teams();
    if (!drawn || !set_up_groups()) active = 0;
}
