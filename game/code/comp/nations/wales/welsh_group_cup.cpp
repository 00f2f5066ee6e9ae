// The Welsh group cups: their groups drawn from the pool, the knock-out of
// eight, their fates, texts and saved pool.
#include "welsh_group_cup.h"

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
#include "staff_records.h"

#include <algorithm>
#include <new>

namespace {
constexpr int32_t kPrize = 100000;
constexpr int16_t kGroupStageName = 1052;
constexpr int16_t kQuarterFinal = 120;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
}  // namespace

WELSH_GROUP_CUP::WELSH_GROUP_CUP(const wales::GROUP_CUP_VALUES& s, int16_t season_year, qx3_club_comp* comp_record)
    : values_(s) {
    record = comp_record;
    this->season_year = season_year;
    substitutes_named = 5;
    substitutes_used = 3;
    marker = values_.ruling_body;
    importance = 12;
    owns_parts = true;
    if (load_from_disk(1)) return;
    league_flags = 40;
    own_stage_index = -1;
    last_stage_index = -1;
    planned_stage_count = values_.groups;
    stages.assign(static_cast<size_t>(values_.groups), nullptr);
    if (!record) {
        report_failure(values_.source, 1);
        return;
    }
    values_.build_pool(*this);
    stats = new (std::nothrow) COMP_STATS(this);
    if (!stats) {
        report_failure(values_.source, 2);
        return;
    }
    rank_teams();
    if (!set_up_groups()) active = 0;
}

WELSH_GROUP_CUP::~WELSH_GROUP_CUP() = default;

int32_t WELSH_GROUP_CUP::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 2;
    for (int k = 0; k < 3; ++k) rules.tie_breaks[k] = values_.tie_breaks[k];
    rules.places[0] = 1;
    rules.flags = flags;
    nation_frame::apply_league_rules(*this, rules);
    fixture_tag = 4;
    prize_base = kPrize;
    nation_frame::fetch_league_calendar(*this, values_.source, 40);
    return 1;
}

bool WELSH_GROUP_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index >= -1 && stage_index < knockout_index()) {
        std::vector<LEAGUE_SCHEDULE_ENTRY> s;
        for (int16_t i = 0; i < 6; ++i) nation_frame::set_matchday(s, i, values_.group_days[i], season_year);
        nation_frame::schedule_to_table(s, group_code(stage_index), out);
        return true;
    }
    if (stage_index == knockout_index()) {
        cup_rounds_to_schedule(nation_frame::cup_rounds(values_.knockout, 3, season_year), 0, out);
        return true;
    }
    return false;
}

std::vector<qx3_club*> WELSH_GROUP_CUP::take_group(int32_t g) {
    std::vector<qx3_club*> clubs;
    for (int32_t k = 0; k < values_.group_size; ++k) {
        const size_t at = static_cast<size_t>(g + k * values_.groups);
        if (at >= group_pool.size()) break;
        clubs.push_back(group_pool[at]);
        group_pool[at] = nullptr;
    }
    return clubs;
}

int32_t WELSH_GROUP_CUP::select_clubs() {
    team_count = static_cast<int16_t>(values_.group_size);
    const std::vector<qx3_club*> clubs = take_group(0);
    // No empty place is played: a group short of clubs stops the season.
    if (clubs.size() != static_cast<size_t>(values_.group_size) ||
        std::count(clubs.begin(), clubs.end(), nullptr) != 0) {
        report_failure(values_.source, 100);
        rows.clear();
        return 0;
    }
    rows.assign(clubs.size(), LEAGUE_ROW{});
    for (size_t k = 0; k < clubs.size(); ++k) init_table_row(static_cast<int32_t>(k), clubs[k], 0);
    return 1;
}

bool WELSH_GROUP_CUP::make_group_stage(int32_t k) {
    COMP_SCHEDULE table;
    get_schedule(k, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    std::vector<qx3_club*> clubs = take_group(k + 1);
    if (clubs.size() != static_cast<size_t>(values_.group_size) ||
        std::count(clubs.begin(), clubs.end(), nullptr) != 0) {
        report_failure(values_.source, 200);
        return false;
    }
    const uint8_t places[4] = {1, 0, 0, 0};
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, static_cast<int16_t>(values_.group_size), clubs.data(), 2, record, dates.data(),
                     static_cast<int16_t>(dates.size()), win_points, draw_points, fixture_tag, tie_break_rules, places,
                     season_year, static_cast<int8_t>(k), group_code(k), importance, COMP_DOMESTIC_CLUBS, 0,
                     league_flags, -1, 0, 2);
    if (!stage) {
        report_failure(values_.source, 210);
        return false;
    }
    stages[static_cast<size_t>(k)] = stage;
    stage->send_group_fixtures_news();
    last_stage_index = k;
    return true;
}

bool WELSH_GROUP_CUP::set_up_groups() {
    if (setup_season() != 1 || select_clubs() != 1) return false;
    if (create_round_robin() != 1) {
        report_failure(values_.source, 300);
        return false;
    }
    sort_table();
    send_group_fixtures_news();
    for (int32_t k = 0; k < knockout_index(); ++k)
        if (!make_group_stage(k)) {
            // The knock-out needs every group: this season's cup ends here.
            planned_stage_count = last_stage_index + 1;
            return false;
        }
    return true;
}

bool WELSH_GROUP_CUP::is_finished(int32_t with_stages, int32_t run_end) {
    // A cup asleep for the season has nothing left to play.
    if (!active) return true;
    const bool done = LEAGUE::is_finished(with_stages, run_end);
    // The day's check: once every group is over the knock-out is made at
    // once, so that the season is not recorded before it is played.
    if (done && with_stages == 0 && run_end == 0 && last_stage_index == knockout_index() - 1 &&
        planned_stage_count > knockout_index()) {
        bool groups_over = true;
        for (int32_t k = 0; k < knockout_index() && groups_over; ++k)
            groups_over = stages[static_cast<size_t>(k)] && stages[static_cast<size_t>(k)]->is_finished(0, 1);
        if (groups_over) advance_stage();
    }
    return done;
}

void WELSH_GROUP_CUP::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(values_.source, 400);
        return;
    }
    if (last_stage_index + 1 == knockout_index() && make_knockout_stage()) {
        last_stage_index = knockout_index();
        return;
    }
    // Counted only when made: the season ends without a knock-out.
    planned_stage_count = last_stage_index + 1;
}

CUP_STAGE* WELSH_GROUP_CUP::knockout() const {
    const int32_t k = knockout_index();
    if (last_stage_index < k || stages.size() <= static_cast<size_t>(k)) return nullptr;
    return dynamic_cast<CUP_STAGE*>(stages[static_cast<size_t>(k)]);
}

bool WELSH_GROUP_CUP::make_knockout_stage() {
    // 1. The group winners (and runners-up), the league's own group first.
    std::vector<LEAGUE*> groups = {this};
    for (int32_t k = 0; k < knockout_index(); ++k) {
        auto* g = dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(k)]);
        if (!g) {
            report_failure(values_.source, 500);
            return false;
        }
        groups.push_back(g);
    }
    std::vector<qx3_club*> clubs;
    const size_t next_place = static_cast<size_t>(values_.winners_per_group);
    LEAGUE_TABLE best;
    for (LEAGUE* g : groups) {
        g->sort_table();
        if (g->rows.size() <= next_place) {
            report_failure(values_.source, 510);
            return false;
        }
        for (size_t p = 0; p < next_place; ++p) clubs.push_back(g->rows[p].club);
        // 2. The next place's row: its club and its results, without the
        // head-to-head records.
        const LEAGUE_ROW& r = g->rows[next_place];
        LEAGUE_ROW copy(r.club, FATE_NONE, 0, 0);
        copy.overall = r.overall;
        copy.home = r.home;
        copy.away = r.away;
        best.push_back(copy);
    }
    sort_table(&best);
    for (size_t p = 0; p < 2 && p < best.size(); ++p) clubs.push_back(best[p].club);
    if (clubs.size() != 8 || std::count(clubs.begin(), clubs.end(), nullptr) != 0) {
        report_failure(values_.source, 520);
        return false;
    }
    // 3. The knock-out of eight.
    COMP_SCHEDULE table;
    get_schedule(knockout_index(), table);
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, 8, clubs.data(), 3, record, cup_rounds_from_schedule(table), season_year,
                  static_cast<int8_t>(knockout_index()), COMP_DOMESTIC_CLUBS, 0, 20, 0, false, 0, nullptr);
    if (!stage) {
        report_failure(values_.source, 530);
        return false;
    }
    stages[static_cast<size_t>(knockout_index())] = stage;
    last_stage_index = knockout_index();
    stage->make_round_draw(0);
    return true;
}

void WELSH_GROUP_CUP::record_season_history() {
    if (CUP_STAGE* k = knockout()) k->record_season_history();
}

int32_t WELSH_GROUP_CUP::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*,
                                          const FIXTURE* fixture, int32_t) {
    if (!club || !record) return 0;
    if (fixture && fixture->stage_index == knockout_index()) stage_index = knockout_index();
    if (stage_index >= -1 && stage_index < knockout_index()) {
        const int8_t f = static_cast<int8_t>(fate);
        if (f == FATE_QUALIFIED_B) STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, kQuarterFinal, 40);
        if (f == FATE_NOTHING_TO_PLAY_FOR && staff_records)
            staff_records->add_failed_to_qualify(club, record, kGroupStageName);
        return 0;
    }
    if (stage_index != knockout_index() || !fixture) return 0;
    CUP_STAGE* k = knockout();
    const int32_t round = fixture->round_index;
    const uint8_t weight = static_cast<uint8_t>(scale_by_position(50, 100, static_cast<int16_t>(round),
                                                                  values_.weight_places));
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

void WELSH_GROUP_CUP::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                      int32_t value_2, int32_t full, COMP_TEXT* text) {
    // A knock-out tie: the cup-tie texts.
    if (fixture) {
        COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    // value_2: the group the fate was given in.
    if (!text || value_2 < -1 || value_2 >= knockout_index()) return;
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
    lang_sprintf(out, "{}<%s - Team Name(e.g.Ajax)>{} through to quarter finals", g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}

void WELSH_GROUP_CUP::rank_teams() {
    if (!stats) {
        report_failure(values_.source, 600);
        return;
    }
    std::vector<qx3_club*> clubs;
    for (qx3_club* c : group_pool)
        if (c) clubs.push_back(c);
    std::stable_sort(clubs.begin(), clubs.end(),
                     [](const qx3_club* a, const qx3_club* b) { return a->reputation > b->reputation; });
    size_t at = 0;
    for (const wales::RANK_BAND& band : values_.bands)
        for (int k = 0; k < band.count && at < clubs.size(); ++k, ++at) stats->set_team_position(clubs[at], band.position);
}

TEAM_STATS_ROW* WELSH_GROUP_CUP::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected,
                                                      uint8_t best, uint8_t worst) {
    if (stage_index != knockout_index()) {
        expected = values_.zone(0, expected);
        best = values_.zone(1, best);
        worst = values_.zone(2, worst);
    }
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void WELSH_GROUP_CUP::save_extra(std::FILE* file) {
    auto put = [file](int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                              static_cast<uint8_t>(u >> 24)};
        return file && std::fwrite(b, 1, 4, file) == 4;
    };
    bool ok = put(group_pool_size);
    for (int32_t k = 0; ok && k < group_pool_size; ++k) {
        const qx3_club* c = static_cast<size_t>(k) < group_pool.size() ? group_pool[static_cast<size_t>(k)] : nullptr;
        ok = put(c ? c->id : -1);
    }
    if (!ok) report_failure(values_.source, 700);
}

int32_t WELSH_GROUP_CUP::load_extra(std::FILE* file) {
    auto get = [file](int32_t* out) {
        uint8_t b[4];
        if (!file || std::fread(b, 1, 4, file) != 4) return false;
        *out = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                    static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
        return true;
    };
    const int32_t expected = values_.groups * values_.group_size;
    int32_t size = 0;
    // The pool has its cup's size: any other is a damaged file.
    if (!get(&size) || size != expected) {
        report_failure(values_.source, 710);
        return 0;
    }
    std::vector<qx3_club*> pool(static_cast<size_t>(size), nullptr);
    for (int32_t k = 0; k < size; ++k) {
        int32_t id = 0;
        if (!get(&id) || id < -1 || id >= database.club_count) {
            report_failure(values_.source, 720);
            return 0;
        }
        pool[static_cast<size_t>(k)] = id == -1 ? nullptr : comp_records::club_at(id);
    }
    group_pool = std::move(pool);
    group_pool_size = size;
    return 1;
}

void WELSH_GROUP_CUP::start_new_season() {
    season_end_done = 0;
    free_table();
    schedule.clear();
    schedule_count = 0;
    if (stats) stats->end_season(1);
    group_pool.clear();
    planned_stage_count = values_.groups;
    nation_frame::drop_stages(*this);
    season_year = static_cast<int16_t>(season_year + 1);
    season_complete = 0;
    finished = 0;
    active = 1;
    values_.build_pool(*this);
    rank_teams();
    if (!set_up_groups()) active = 0;
}
