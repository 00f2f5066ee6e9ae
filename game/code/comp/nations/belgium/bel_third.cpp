// The Belgian Third Division: the two groups, their periods, the three
// play-offs and their fates.
#include "bel_third.h"

#include "Database.h"
#include "bel_common.h"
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
#include "news.h"
#include "officials_manager.h"
#include "well_known.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {
constexpr const char* kSource = "bel_third.cpp";
constexpr int16_t kGroupClubs = 16;
constexpr size_t kFourthPool = 100;
constexpr int16_t kFourthMinimum = 16;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
int32_t ordinary_clubs() { return database.club_count - database.national_side_count; }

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
void set_headline(COMP_TEXT* text, const qx3_club* club, const char* templ) {
    char out[400];
    const int g = club->short_name_gender;
    lang_sprintf(out, templ, g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}
}  // namespace

BEL_THIRD::BEL_THIRD(int16_t season_year, qx3_club_comp* comp_record) {
    record = comp_record;
    this->season_year = season_year;
    marker = 4;
    substitutes_named = 4;
    substitutes_used = 3;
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
    create_group_b();
    rank_teams();
}

BEL_THIRD::~BEL_THIRD() = default;

int32_t BEL_THIRD::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[0] = 3;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 2;
    rules.places[0] = 1;
    rules.places[2] = 1;
    rules.places[3] = 2;
    rules.upper = well_known::BELGIAN_SECOND_DIVISION;
    rules.flags = 0;
    rules.substitutes_named = 4;
    nation_frame::apply_league_rules(*this, rules);
    // The group winners are promoted; the title is played for.
    league_flags = 2;
    std::fill(group_period_done, group_period_done + 6, 0);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

bool BEL_THIRD::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1 || stage_index == GROUP_B) {
        nation_frame::schedule_to_table(belgium::third_calendar(season_year),
                                        stage_index == -1 ? belgium::GROUP_A_CODE : belgium::GROUP_B_CODE, out);
        return true;
    }
    if (stage_index >= TITLE_PLAYOFF && stage_index <= FOURTH_PLAYOFF) {
        const int16_t code = stage_index == TITLE_PLAYOFF       ? 0
                             : stage_index == PROMOTION_PLAYOFF ? belgium::PROMOTION_PLAYOFF_CODE
                                                                : belgium::FOURTH_PLAYOFF_CODE;
        cup_rounds_to_schedule(belgium::third_playoff_rounds(stage_index, season_year), code, out);
        return true;
    }
    return false;
}

LEAGUE* BEL_THIRD::group_b() const {
    if (last_stage_index < GROUP_B || stages.empty()) return nullptr;
    return dynamic_cast<LEAGUE*>(stages[GROUP_B]);
}

LEAGUE* BEL_THIRD::group_of(const qx3_club* club) const {
    const qx3_club_comp* b = belgium::group_b_record();
    if (club && b && club->reserve_division == b) return group_b();
    return const_cast<BEL_THIRD*>(this);
}

void BEL_THIRD::merge_group_records() {
    qx3_club_comp* a = belgium::group_a_record();
    qx3_club_comp* b = belgium::group_b_record();
    if (!a || !b || !record) {
        report_failure(kSource, 50);
        return;
    }
    for (int32_t i = 0; i < ordinary_clubs(); ++i) {
        qx3_club& c = database.clubs[i];
        if (!c.division) continue;
        if (c.division == b && b != record) {
            c.reserve_division = b;
            c.division = record;
        } else if (c.division == a && a != record) {
            c.reserve_division = a;
            c.division = record;
        } else if (c.division == record && (a == record || b == record)) {
            // The division's record is also a group's: a club that already
            // has its group keeps it, so that the other group is not
            // emptied into this one.
            if (c.reserve_division != a && c.reserve_division != b) c.reserve_division = record;
        }
    }
}

void BEL_THIRD::drop_surplus_club(qx3_club* club, int32_t group) {
    // Out of the group but not out of the game's leagues: the club goes to
    // its group's fourth division.
    report_failure(kSource, 100);
    set_club_division(club, belgium::fourth_record(group), 1);
}

int32_t BEL_THIRD::select_clubs() {
    team_count = kGroupClubs;
    matches_per_club = -1;
    if (season_year == 2000) merge_group_records();
    rows.assign(static_cast<size_t>(kGroupClubs), LEAGUE_ROW{});
    const qx3_club_comp* a = belgium::group_a_record();
    int32_t found = 0;
    for (int32_t i = 0; i < ordinary_clubs() && a && record; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division != record || c.reserve_division != a) continue;
        if (found == kGroupClubs) {
            drop_surplus_club(&c, 0);
            continue;
        }
        init_table_row(found++, &c, 0);
    }
    if (found < kGroupClubs) {
        rows.clear();
        return 0;
    }
    return 1;
}

void BEL_THIRD::stop_stages_here(int line) {
    // A stage that cannot be made is not counted: the season ends without
    // it and the stages after it.
    report_failure(kSource, line);
    planned_stage_count = last_stage_index + 1;
}

bool BEL_THIRD::create_group_b() {
    COMP_SCHEDULE table;
    get_schedule(GROUP_B, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    const qx3_club_comp* b = belgium::group_b_record();
    std::vector<qx3_club*> clubs;
    for (int32_t i = 0; i < ordinary_clubs() && b && record; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division != record || c.reserve_division != b) continue;
        if (clubs.size() == static_cast<size_t>(kGroupClubs)) {
            drop_surplus_club(&c, 1);
            continue;
        }
        clubs.push_back(&c);
    }
    if (clubs.size() < static_cast<size_t>(kGroupClubs) || dates.empty() || stages.empty()) {
        stop_stages_here(200);
        return false;
    }
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, kGroupClubs, clubs.data(), 2, record, dates.data(), static_cast<int16_t>(dates.size()),
                     win_points, draw_points, fixture_tag, tie_break_rules, zone_counts, season_year, GROUP_B,
                     belgium::GROUP_B_CODE, importance, COMP_DOMESTIC_CLUBS, 0, league_flags, -1, 0, 2);
    if (!stage) {
        stop_stages_here(210);
        return false;
    }
    stages[GROUP_B] = stage;
    last_stage_index = GROUP_B;
    return true;
}

int32_t BEL_THIRD::find_period_stage(int32_t period, int32_t group, bool create) {
    if (period < 1 || period > 3 || group < 0 || group > 1) return -1;
    const int16_t code =
        static_cast<int16_t>((group == 0 ? belgium::GROUP_A_PERIOD_CODE : belgium::GROUP_B_PERIOD_CODE) + period - 1);
    for (int32_t k = 1; k <= last_stage_index && k < TITLE_PLAYOFF; ++k)
        if (stages[static_cast<size_t>(k)] && stages[static_cast<size_t>(k)]->stage_code == code) return k;
    if (!create || last_stage_index < GROUP_B || last_stage_index + 1 >= TITLE_PLAYOFF) return -1;
    LEAGUE* table = group == 0 ? static_cast<LEAGUE*>(this) : group_b();
    if (!table || table->rows.empty()) {
        report_failure(kSource, 300);
        return -1;
    }
    std::vector<qx3_club*> clubs;
    for (const LEAGUE_ROW& r : table->rows) clubs.push_back(r.club);
    static const uint8_t kPlaces[4] = {0, 1, 0, 0};
    const int32_t at = last_stage_index + 1;
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, static_cast<int16_t>(clubs.size()), clubs.data(), 1, record, nullptr, 0, win_points,
                     draw_points, fixture_tag, tie_break_rules, kPlaces, season_year, static_cast<int8_t>(at), code, 0,
                     COMP_DOMESTIC_CLUBS, 0, 2, 10, 0, 2);
    if (!stage) {
        report_failure(kSource, 310);
        return -1;
    }
    stages[static_cast<size_t>(at)] = stage;
    last_stage_index = at;
    // The period tables in the order A1, A2, A3, B1, B2, B3, as their codes
    // run; each knows its new place.
    std::stable_sort(stages.begin() + 1, stages.begin() + at + 1,
                     [](const COMP* x, const COMP* y) { return x->stage_code < y->stage_code; });
    for (int32_t k = 1; k <= at; ++k) stages[static_cast<size_t>(k)]->own_stage_index = static_cast<int8_t>(k);
    return find_period_stage(period, group, false);
}

int32_t BEL_THIRD::process_fixture(FIXTURE& fixture, const uint8_t* match_stats) {
    LEAGUE::process_fixture(fixture, match_stats);
    const int8_t own = fixture.stage_index;
    if (own != -1 && own != GROUP_B) return 1;
    if (planned_stage_count < STAGES) return 1;  // no group B: no periods
    const int32_t period = fixture.round_index < 10 ? 1 : fixture.round_index < 20 ? 2 : 3;
    const int32_t k = find_period_stage(period, own == -1 ? 0 : 1, true);
    if (k < 0) return 1;
    COMP_STATS* kept = stats;
    stats = nullptr;
    fixture.stage_index = static_cast<int8_t>(k);
    stages[static_cast<size_t>(k)]->process_fixture(fixture, match_stats);
    fixture.stage_index = own;
    stats = kept;
    return 1;
}

bool BEL_THIRD::process_day(const DATE* today, int8_t end_of_day) {
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

void BEL_THIRD::post_period_winner_news(qx3_club* club, int32_t period) {
    if (!club) return;
    NEWS_ITEM item(17, 0);
    item.set_argument(0, club->id);
    item.set_argument(1, period);
    item.set_argument(2, record ? record->id : -1);
    NEWS::deliver_to_division_managers(item, record);
}

void BEL_THIRD::end_of_stage() {
    LEAGUE::end_of_stage();
    for (int32_t group = 0; group < 2; ++group) {
        int32_t period = 1;
        while (period <= 3 && group_period_done[2 * (period - 1) + group]) ++period;
        if (period > 3) continue;
        const int32_t k = find_period_stage(period, group, false);
        if (k < 0) continue;
        auto* stage = dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(k)]);
        if (!stage || stage->rows.empty()) continue;
        const LEAGUE_ROW& first = stage->rows[0];
        if (!first.club || first.fate != FATE_PROMOTION_PLAY_OFF) continue;
        LEAGUE* table = group == 0 ? static_cast<LEAGUE*>(this) : group_b();
        LEAGUE_ROW* row = table ? table->find_club_row(first.club) : nullptr;
        if (row && row->fate == FATE_NONE) {
            row->fate = FATE_PROMOTION_PLAY_OFF;
            post_period_winner_news(first.club, period);
            set_club_table_zones(first.club, -1, 2, 2, 7);
        }
        group_period_done[2 * (period - 1) + group] = 1;
    }
}

void BEL_THIRD::advance_stage() {
    if (last_stage_index >= FOURTH_PLAYOFF) {
        report_failure(kSource, 400);
        return;
    }
    // The play-offs wait for the second division's own table.
    LEAGUE* second = belgium::running_second();
    if (!second) return stop_stages_here(401);
    if (!second->is_finished(0, 1)) return;
    // Every period table exists once the groups are over; one missing
    // means no play-offs this season.
    if (last_stage_index != TITLE_PLAYOFF - 1) return stop_stages_here(402);
    if (!create_title_playoff()) return;
    if (!create_promotion_playoff()) return;
    create_fourth_division_playoff();
}

bool BEL_THIRD::create_title_playoff() {
    LEAGUE* b = group_b();
    qx3_club* clubs[2] = {rows.empty() ? nullptr : rows[0].club, b && !b->rows.empty() ? b->rows[0].club : nullptr};
    if (!clubs[0] || !clubs[1]) {
        stop_stages_here(500);
        return false;
    }
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, 2, clubs, 1, record, belgium::third_playoff_rounds(TITLE_PLAYOFF, season_year), season_year,
                  TITLE_PLAYOFF, COMP_DOMESTIC_CLUBS, 0, 20, 1, false, 0, nullptr);
    if (!stage) {
        stop_stages_here(510);
        return false;
    }
    stages[TITLE_PLAYOFF] = stage;
    last_stage_index = TITLE_PLAYOFF;
    stage->complete_round(0);
    return true;
}

bool BEL_THIRD::create_promotion_playoff() {
    LEAGUE* b = group_b();
    LEAGUE* second = belgium::running_second();
    // 1. Three places in each group: the period winners that kept their
    // place, filled up from the table.
    std::vector<qx3_club*> chosen[2];
    for (int32_t group = 0; group < 2; ++group) {
        LEAGUE* table = group == 0 ? static_cast<LEAGUE*>(this) : b;
        if (!table) continue;
        int32_t places = 0;
        for (const LEAGUE_ROW& r : table->rows) places += r.club && r.fate == FATE_PROMOTION_PLAY_OFF;
        for (LEAGUE_ROW& r : table->rows) {
            if (places >= 3) break;
            if (!r.club || r.fate != FATE_NONE) continue;
            r.fate = FATE_PROMOTION_PLAY_OFF;
            ++places;
            announce_club_fate(r.club, FATE_PROMOTION_PLAY_OFF, -1, nullptr, 0);
            set_club_table_zones(r.club, -1, 2, 2, 7);
        }
        for (const LEAGUE_ROW& r : table->rows)
            if (r.club && r.fate == FATE_PROMOTION_PLAY_OFF && chosen[group].size() < 3) chosen[group].push_back(r.club);
    }
    // 2. A at places 0, 2, 4; B at 5, 3, 1; the second division's sixteenth
    // at 6. A missing club makes no play-off.
    qx3_club* sixteenth = second && second->rows.size() >= 16 ? second->rows[15].club : nullptr;
    if (chosen[0].size() < 3 || chosen[1].size() < 3 || !sixteenth) {
        stop_stages_here(600);
        return false;
    }
    qx3_club* clubs[7] = {chosen[0][0], chosen[1][2], chosen[0][1], chosen[1][1], chosen[0][2], chosen[1][0],
                          sixteenth};
    // 3. The stage, its first round drawn at once.
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, 7, clubs, 3, record, belgium::third_playoff_rounds(PROMOTION_PLAYOFF, season_year),
                  season_year, PROMOTION_PLAYOFF, COMP_DOMESTIC_CLUBS, belgium::PROMOTION_PLAYOFF_CODE, 20, 1, false,
                  0, nullptr);
    if (!stage) {
        stop_stages_here(610);
        return false;
    }
    stages[PROMOTION_PLAYOFF] = stage;
    last_stage_index = PROMOTION_PLAYOFF;
    stage->complete_round(0);
    return true;
}

bool BEL_THIRD::create_fourth_division_playoff() {
    // 1. The fourth divisions' clubs.
    std::vector<qx3_club*> pool;
    for (int32_t i = 0; i < ordinary_clubs() && pool.size() < kFourthPool; ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->nation && belgium::in_fourth_division(c)) pool.push_back(c);
    }
    if (pool.size() < static_cast<size_t>(kFourthMinimum)) {
        stop_stages_here(700);
        return false;
    }
    // 2-3. By reputation; the first four come up directly.
    sort_and_shuffle_teams(pool.data(), static_cast<int16_t>(pool.size()), kFourthMinimum);
    for (int k = 0; k < 4; ++k) direct_promotion_clubs[k] = pool[static_cast<size_t>(k)]->id;
    // 4. The next twelve, then each group's fourteenth.
    auto relegation_place = [](LEAGUE* table) -> qx3_club* {
        qx3_club* last = nullptr;
        if (table)
            for (const LEAGUE_ROW& r : table->rows)
                if (r.club && r.fate == FATE_RELEGATION_PLAY_OFF) last = r.club;
        return last;
    };
    qx3_club* a14 = relegation_place(this);
    qx3_club* b14 = relegation_place(group_b());
    if (!a14 || !b14) {
        stop_stages_here(710);
        return false;
    }
    qx3_club* clubs[14] = {};
    int8_t seeds[14] = {};
    for (int k = 0; k < 12; ++k) {
        clubs[k] = pool[static_cast<size_t>(4 + k)];
        seeds[k] = 2;
    }
    clubs[12] = a14;
    clubs[13] = b14;
    seeds[12] = seeds[13] = 1;
    // 5. The stage, its first round drawn at once.
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, 14, clubs, 3, record, belgium::third_playoff_rounds(FOURTH_PLAYOFF, season_year), season_year,
                  FOURTH_PLAYOFF, COMP_DOMESTIC_CLUBS, belgium::FOURTH_PLAYOFF_CODE, 20, 0, false, 0, seeds);
    if (!stage) {
        stop_stages_here(720);
        return false;
    }
    stages[FOURTH_PLAYOFF] = stage;
    last_stage_index = FOURTH_PLAYOFF;
    stage->complete_round(0);
    return true;
}

void BEL_THIRD::record_season_history() {
    // The title play-off's winner and runner-up are the division's.
    if (last_stage_index >= TITLE_PLAYOFF && stages[TITLE_PLAYOFF]) stages[TITLE_PLAYOFF]->record_season_history();
}

int32_t BEL_THIRD::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE*,
                                    int32_t) {
    if (!club || !record) return 0;
    const int8_t f = static_cast<int8_t>(fate);
    const uint8_t outcome = static_cast<uint8_t>(fate);
    if (stage_index == -1 || stage_index == GROUP_B) {
        switch (f) {
        case FATE_PROMOTED: STAFF_RECORDS_REPORTS::add_promotion(club, record, 100); break;
        case FATE_PROMOTION_PLAY_OFF:
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, belgium::PROMOTION_PLAYOFF_CODE, 45);
            break;
        case FATE_RELEGATED: STAFF_RECORDS_REPORTS::add_relegation(club, record); break;
        default: break;
        }
        return 0;
    }
    if (stage_index < TITLE_PLAYOFF) return -1;  // the periods
    LEAGUE* group = group_of(club);
    if (stage_index == TITLE_PLAYOFF) {
        if (outcome != CUP_FATE_WINNER) return -1;
        LEAGUE_ROW* row = group ? group->find_club_row(club) : nullptr;
        if (row) row->fate = FATE_CHAMPIONS;
        STAFF_RECORDS_REPORTS::add_league_champions(club, record);
        return 0;
    }
    const bool lost = outcome == CUP_FATE_RUNNER_UP || outcome == CUP_FATE_OUT;
    if (stage_index == PROMOTION_PLAYOFF) {
        LEAGUE* second = belgium::running_second();
        const bool second_club = second && second->record && club->division == second->record;
        LEAGUE_ROW* row = second_club ? second->find_club_row(club) : group ? group->find_club_row(club) : nullptr;
        if (!row) return -1;
        if (outcome == CUP_FATE_WINNER) {
            if (second_club) {
                row->fate = FATE_NOTHING_TO_PLAY_FOR;
            } else {
                row->fate = FATE_PROMOTED;
                STAFF_RECORDS_REPORTS::add_promotion(club, record, 100);
            }
        } else if (lost) {
            if (second_club) {
                row->fate = FATE_RELEGATED;
                STAFF_RECORDS_REPORTS::add_relegation(club, second->record);
            } else {
                row->fate = FATE_NOTHING_TO_PLAY_FOR;
            }
        }
        return club->division ? club->division->id : -1;
    }
    if (stage_index == FOURTH_PLAYOFF) {
        if (club->division != record) return -1;
        LEAGUE_ROW* row = group ? group->find_club_row(club) : nullptr;
        if (!row) return -1;
        if (outcome == CUP_FATE_WINNER) {
            row->fate = FATE_NOTHING_TO_PLAY_FOR;
        } else if (lost) {
            row->fate = FATE_RELEGATED;
            STAFF_RECORDS_REPORTS::add_relegation(club, record);
        }
        return 0;
    }
    return -1;
}

void BEL_THIRD::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                int32_t value_2, int32_t full, COMP_TEXT* text) {
    // A play-off's news comes with its fixture, whose stage says which.
    const int32_t stage = fixture ? fixture->stage_index : value_2;
    if (!fixture || full || stage < TITLE_PLAYOFF || stage > FOURTH_PLAYOFF) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    const qx3_club* club = comp_records::club_at(club_index);
    if (!text || !club || !record) return;
    const uint8_t outcome = static_cast<uint8_t>(fate);
    const bool won = outcome == CUP_FATE_WINNER;
    const bool lost = outcome == CUP_FATE_RUNNER_UP || outcome == CUP_FATE_OUT;
    if (stage == TITLE_PLAYOFF) {
        char out[400];
        const int g = club->short_name_gender, cg = record->short_name_gender;
        lang_sprintf(out, "{}<%s - Team Name (e.g. Falkirk)>{} win {}<%s - Competition Name(e.g.First Division)>{}", g,
                     g, cg, cg, club->short_name, record->short_name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
        text->add_link(record->short_name, LINK_COMPETITION, object_of(record));
        return;
    }
    if (stage == PROMOTION_PLAYOFF) {
        // The club's division says which side of the play-off it came from.
        LEAGUE* second = belgium::running_second();
        const bool second_club = second && second->record && club->division == second->record;
        if (won)
            return set_headline(text, club,
                                second_club ? "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation"
                                            : "{}<%s - Team Name(e.g.Brighton)>{} win promotion");
        if (lost)
            return set_headline(text, club,
                                second_club ? "{}<%s - Team Name(e.g.Falkirk)>{} relegated"
                                            : "{}<%s - Team Name(e.g.Falkirk)>{} miss out on promotion");
        build_cup_tie_headline(club_index, fixture, outcome, text);
        return;
    }
    if (won) return set_headline(text, club, "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation");
    if (lost) return set_headline(text, club, "{}<%s - Team Name(e.g.Brighton)>{} relegated");
    build_cup_tie_headline(club_index, fixture, outcome, text);
}

TEAM_STATS_ROW* BEL_THIRD::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                                uint8_t worst) {
    if (!club) return nullptr;
    if (stage_index == -1 || stage_index == GROUP_B) {
        auto scale = [](uint8_t v) { return static_cast<uint8_t>(3 * v - 2); };
        return COMP::set_club_table_zones(club, -1, scale(expected), scale(best), scale(worst));
    }
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void BEL_THIRD::rank_teams() {
    if (!stats) {
        report_failure(kSource, 800);
        return;
    }
    for (LEAGUE* table : {static_cast<LEAGUE*>(this), group_b()}) {
        if (!table) continue;
        std::vector<qx3_club*> clubs;
        for (const LEAGUE_ROW& r : table->rows) clubs.push_back(r.club);
        std::stable_sort(clubs.begin(), clubs.end(), by_reputation);
        for (size_t j = 0; j < clubs.size(); ++j)
            if (clubs[j]) stats->set_team_position(clubs[j], static_cast<uint8_t>(3 * j + 1));
    }
}

int16_t BEL_THIRD::get_club_list(std::vector<qx3_club*>& out) {
    out.clear();
    for (const LEAGUE_ROW& r : rows) out.push_back(r.club);
    if (LEAGUE* b = group_b())
        for (const LEAGUE_ROW& r : b->rows) out.push_back(r.club);
    return static_cast<int16_t>(out.size());
}

void BEL_THIRD::save_extra(std::FILE* file) {
    uint8_t bytes[22] = {};
    std::copy(group_period_done, group_period_done + 6, bytes);
    for (int k = 0; k < 4; ++k) put_i32(bytes + 6 + 4 * k, direct_promotion_clubs[k]);
    if (!file || std::fwrite(bytes, 1, sizeof bytes, file) != sizeof bytes) report_failure(kSource, 900);
}

int32_t BEL_THIRD::load_extra(std::FILE* file) {
    uint8_t bytes[22] = {};
    if (!file || std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
        report_failure(kSource, 910);
        return 0;
    }
    for (int k = 0; k < 6; ++k) group_period_done[k] = bytes[k] ? 1 : 0;
    // A club id that names no club is no riser.
    for (int k = 0; k < 4; ++k) {
        const int32_t id = get_i32(bytes + 6 + 4 * k);
        direct_promotion_clubs[k] = id >= 0 && id < database.club_count ? id : -1;
        if (id != -1 && direct_promotion_clubs[k] == -1) report_failure(kSource, 911);
    }
    return 1;
}

void BEL_THIRD::start_new_season() {
    planned_stage_count = STAGES;
    season_end_done = 0;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    create_group_b();
    rank_teams();
    if (officials_manager) officials_manager->renew_officials(record);
}
