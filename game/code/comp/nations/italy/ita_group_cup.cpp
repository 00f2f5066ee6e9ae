// The Italian cups run as leagues: their groups, the knock-out after them,
// their fates, texts, standing values and saved list of clubs.
#include "ita_group_cup.h"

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
constexpr int16_t kGroupStageName = 1052;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
}  // namespace

ITA_GROUP_CUP::ITA_GROUP_CUP(const italy::GROUP_CUP_VALUES& s, int16_t season_year, qx3_club_comp* comp_record)
    : values_(s) {
    record = comp_record;
    this->season_year = season_year;
    substitutes_named = 7;
    substitutes_used = 3;
    marker = 18;
    importance = 12;
    owns_parts = true;
    if (load_from_disk(1)) return;
    league_flags = 0x28;
    own_stage_index = -1;
    last_stage_index = -1;
    planned_stage_count = values_.groups;
    stages.assign(static_cast<size_t>(values_.groups), nullptr);
    if (!record) {
        report_failure(values_.source, 1);
        return;
    }
    values_.select(*this);
    stats = new (std::nothrow) COMP_STATS(this);
    if (!stats) {
        report_failure(values_.source, 84);
        return;
    }
    rank_teams();
    if (!set_up_groups()) active = 0;
}

ITA_GROUP_CUP::~ITA_GROUP_CUP() = default;

int32_t ITA_GROUP_CUP::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 1;
    // Head-to-head, goal difference, goals scored.
    rules.tie_breaks[0] = 4;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 2;
    rules.places[0] = 1;
    rules.flags = flags;
    rules.substitutes_named = 7;
    rules.substitutes_used = 3;
    nation_frame::apply_league_rules(*this, rules);
    fixture_tag = 4;
    prize_base = values_.prize;
    nation_frame::fetch_league_calendar(*this, values_.source, 193);
    return 1;
}

bool ITA_GROUP_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    const int16_t days = static_cast<int16_t>(values_.group_size == 4 ? 3 : 5);
    if (stage_index >= -1 && stage_index < knockout_index()) {
        std::vector<LEAGUE_SCHEDULE_ENTRY> s;
        for (int16_t i = 0; i < days; ++i) nation_frame::set_matchday(s, i, values_.group_days[i], season_year);
        nation_frame::schedule_to_table(s, group_code(stage_index), out);
        return true;
    }
    if (stage_index == knockout_index()) {
        cup_rounds_to_schedule(nation_frame::cup_rounds(values_.knockout, 5, season_year), 0, out);
        out.is_league = false;
        return true;
    }
    return false;
}

std::vector<qx3_club*> ITA_GROUP_CUP::take_entries(int32_t count) {
    std::vector<qx3_club*> clubs;
    for (qx3_club*& e : entered_clubs) {
        if (static_cast<int32_t>(clubs.size()) >= count) break;
        if (!e) continue;
        clubs.push_back(e);
        e = nullptr;
    }
    return clubs;
}

bool ITA_GROUP_CUP::make_group_stage(int32_t k) {
    COMP_SCHEDULE table;
    get_schedule(k, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    std::vector<qx3_club*> clubs = take_entries(values_.group_size);
    // No empty place is played: a group short of clubs is not made.
    if (clubs.size() != static_cast<size_t>(values_.group_size)) {
        report_failure(values_.source, 611);
        return false;
    }
    const uint8_t places[4] = {1, 0, 0, 0};
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, static_cast<int16_t>(values_.group_size), clubs.data(), 1, record, dates.data(),
                     static_cast<int16_t>(dates.size()), win_points, draw_points, fixture_tag, tie_break_rules, places,
                     season_year, static_cast<int8_t>(k), group_code(k), importance, COMP_DOMESTIC_CLUBS, 0,
                     league_flags, -1, 0, 2);
    if (!stage) {
        report_failure(values_.source, 636);
        return false;
    }
    stages[static_cast<size_t>(k)] = stage;
    stage->send_group_fixtures_news();
    last_stage_index = k;
    return true;
}

bool ITA_GROUP_CUP::set_up_groups() {
    if (values_.played && !values_.played(*this)) return false;
    if (setup_season() != 1) {
        report_failure(values_.source, 94);
        return false;
    }
    team_count = static_cast<int16_t>(values_.group_size);
    const std::vector<qx3_club*> clubs = take_entries(values_.group_size);
    if (clubs.size() != static_cast<size_t>(values_.group_size)) {
        report_failure(values_.source, 101);
        rows.clear();
        return false;
    }
    rows.assign(clubs.size(), LEAGUE_ROW{});
    for (size_t k = 0; k < clubs.size(); ++k) init_table_row(static_cast<int32_t>(k), clubs[k], 0);
    if (create_round_robin() != 1) {
        report_failure(values_.source, 107);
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

std::vector<LEAGUE*> ITA_GROUP_CUP::group_tables() const {
    std::vector<LEAGUE*> groups = {const_cast<ITA_GROUP_CUP*>(this)};
    for (int32_t k = 0; k < knockout_index(); ++k)
        groups.push_back(static_cast<size_t>(k) < stages.size() && k <= last_stage_index
                             ? dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(k)])
                             : nullptr);
    return groups;
}

bool ITA_GROUP_CUP::is_finished(int32_t with_stages, int32_t run_end) {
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

void ITA_GROUP_CUP::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(values_.source, 574);
        return;
    }
    if (last_stage_index + 1 == knockout_index() && make_knockout_stage()) {
        last_stage_index = knockout_index();
        return;
    }
    // Counted only when made: the season ends without a knock-out.
    planned_stage_count = last_stage_index + 1;
}

CUP_STAGE* ITA_GROUP_CUP::knockout() const {
    const int32_t k = knockout_index();
    if (last_stage_index < k || stages.size() <= static_cast<size_t>(k)) return nullptr;
    return dynamic_cast<CUP_STAGE*>(stages[static_cast<size_t>(k)]);
}

bool ITA_GROUP_CUP::make_knockout_stage() {
    for (LEAGUE* g : group_tables())
        if (!g) {
            report_failure(values_.source, 668);
            return false;
        }
    std::vector<qx3_club*> clubs;
    std::vector<int8_t> seeds;
    if (!values_.knockout_clubs_of(*this, clubs, seeds) || clubs.size() != static_cast<size_t>(values_.knockout_clubs) ||
        seeds.size() != clubs.size() || std::count(clubs.begin(), clubs.end(), nullptr) != 0) {
        report_failure(values_.source, 670);
        return false;
    }
    COMP_SCHEDULE table;
    get_schedule(knockout_index(), table);
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, values_.knockout_clubs, clubs.data(), 5, record, cup_rounds_from_schedule(table), season_year,
                  static_cast<int8_t>(knockout_index()), COMP_DOMESTIC_CLUBS, 0, 20, 0, false, 0, seeds.data());
    if (!stage) {
        report_failure(values_.source, 704);
        return false;
    }
    stages[static_cast<size_t>(knockout_index())] = stage;
    last_stage_index = knockout_index();
    stage->make_round_draw(0);
    return true;
}

void ITA_GROUP_CUP::record_season_history() {
    if (CUP_STAGE* k = knockout()) k->record_season_history();
}

int32_t ITA_GROUP_CUP::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*,
                                        const FIXTURE* fixture, int32_t) {
    if (!club || !record) return 0;
    if (fixture && fixture->stage_index == knockout_index()) stage_index = knockout_index();
    if (stage_index >= -1 && stage_index < knockout_index()) {
        const int8_t f = static_cast<int8_t>(fate);
        if (f == FATE_QUALIFIED_B)
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, values_.qualified_round, 40);
        if (f == FATE_NOTHING_TO_PLAY_FOR && staff_records)
            staff_records->add_failed_to_qualify(club, record, kGroupStageName);
        return 0;
    }
    if (stage_index != knockout_index() || !fixture) return 0;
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

void ITA_GROUP_CUP::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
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
    lang_sprintf(out, values_.through_text, g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}

void ITA_GROUP_CUP::rank_teams() {
    if (!stats) {
        report_failure(values_.source, 1064);
        return;
    }
    std::vector<qx3_club*> clubs;
    for (qx3_club* c : entered_clubs)
        if (c) clubs.push_back(c);
    std::stable_sort(clubs.begin(), clubs.end(),
                     [](const qx3_club* a, const qx3_club* b) { return a->reputation > b->reputation; });
    // The bracket read from the final back: 1 and 2, then one shared place
    // per earlier round for as many clubs as it has ties.
    size_t at = 0;
    int32_t placed = 0;
    auto give = [&](int32_t count, uint8_t position) {
        for (int32_t k = 0; k < count && at < clubs.size(); ++k, ++at) stats->set_team_position(clubs[at], position);
        placed += count;
    };
    give(1, 1);
    give(1, 2);
    for (int32_t r = 3; r >= 0; --r) give(values_.knockout[r].ties, static_cast<uint8_t>(placed + 1));
    while (at < clubs.size()) give(values_.leftover_block, static_cast<uint8_t>(std::min(placed + 1, 255)));
}

TEAM_STATS_ROW* ITA_GROUP_CUP::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position,
                                                    uint8_t best, uint8_t worst) {
    if (stage_index != knockout_index()) {
        auto map = [](const uint8_t* table, uint8_t v) {
            return v >= 1 && v <= 5 && table[v] ? table[v] : v;
        };
        position = map(values_.zone_place, position);
        best = map(values_.zone_place, best);
        worst = map(values_.zone_worst, worst);
    }
    return COMP::set_club_table_zones(club, -1, position, best, worst);
}

void ITA_GROUP_CUP::save_extra(std::FILE* file) {
    auto put = [file](int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                              static_cast<uint8_t>(u >> 24)};
        return file && std::fwrite(b, 1, 4, file) == 4;
    };
    bool ok = put(entered_club_count);
    for (int32_t k = 0; ok && k < entered_club_count; ++k) {
        const qx3_club* c =
            static_cast<size_t>(k) < entered_clubs.size() ? entered_clubs[static_cast<size_t>(k)] : nullptr;
        ok = put(c ? c->id : -1);
    }
    if (!ok) report_failure(values_.source, 940);
}

int32_t ITA_GROUP_CUP::load_extra(std::FILE* file) {
    auto get = [file](int32_t* out) {
        uint8_t b[4];
        if (!file || std::fread(b, 1, 4, file) != 4) return false;
        *out = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                    static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
        return true;
    };
    int32_t count = 0;
    // The list has its cup's size: any other is a damaged file.
    if (!get(&count) || count != values_.entered) {
        report_failure(values_.source, 955);
        return 0;
    }
    std::vector<qx3_club*> list(static_cast<size_t>(count), nullptr);
    for (int32_t k = 0; k < count; ++k) {
        int32_t id = 0;
        if (!get(&id) || id < -1 || id >= database.club_count) {
            report_failure(values_.source, 971);
            return 0;
        }
        list[static_cast<size_t>(k)] = id == -1 ? nullptr : comp_records::club_at(id);
    }
    entered_clubs = std::move(list);
    entered_club_count = count;
    return 1;
}

void ITA_GROUP_CUP::start_new_season() {
    season_end_done = 0;
    free_table();
    schedule.clear();
    schedule_count = 0;
    if (stats) stats->end_season(1);
    entered_clubs.clear();
    planned_stage_count = values_.groups;
    nation_frame::drop_stages(*this);
    season_year = static_cast<int16_t>(season_year + 1);
    season_complete = 0;
    finished = 0;
    active = 1;
    values_.select(*this);
    rank_teams();
    if (!set_up_groups()) active = 0;
}
