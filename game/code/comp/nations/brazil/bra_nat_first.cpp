// The Brazilian National Championship: its calendar and knock-outs, the
// two-season average table with relegation by average, and the nation's
// change-over.
#include "bra_nat_first.h"

#include "Database.h"
#include "Database_clubs.h"
#include "bra_shared.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "conmebol_seeding.h"
#include "contract_manager.h"
#include "cup_stage.h"
#include "errors.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "manager_manager.h"
#include "nation_frame.h"
#include "officials_manager.h"
#include "well_known.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace brazil {

void encode_average(const AVERAGE_RECORD& r, uint8_t* p) {
    std::memset(p, 0, AVERAGE_RECORD_BYTES);
    le::put_i32(p, r.club_id);
    uint32_t bits = 0;
    std::memcpy(&bits, &r.average, sizeof bits);
    le::put_u32(p + 4, bits);
    le::put_i16(p + 8, r.year);
    le::put_i16(p + 10, r.last_points);
    p[12] = r.last_matches;
    le::put_i16(p + 13, r.points);
    p[15] = r.matches;
    le::put_i16(p + 16, 0);
    p[18] = r.two_seasons;
}

AVERAGE_RECORD decode_average(const uint8_t* p) {
    AVERAGE_RECORD r;
    r.club_id = le::get_i32(p);
    const uint32_t bits = le::get_u32(p + 4);
    std::memcpy(&r.average, &bits, sizeof bits);
    r.year = le::get_i16(p + 8);
    r.last_points = le::get_i16(p + 10);
    r.last_matches = p[12];
    r.points = le::get_i16(p + 13);
    r.matches = p[15];
    r.two_seasons = p[18];
    return r;
}

}  // namespace brazil

namespace {
constexpr const char* kSource = "bra_nat_first.cpp";
constexpr int32_t kPlayOffPrize = 1000000;
constexpr uint8_t kNationalRuling = 6;
constexpr int8_t FATE_OUT = FATE_NOTHING_TO_PLAY_FOR;  // 254: out of contention

using brazil::AVERAGE_RECORD;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

// The twenty clubs of the built-in average table with last season's points
// over 23 matches.
struct SEED_AVERAGE {
    const int32_t* club;
    int16_t points;
};
const SEED_AVERAGE kSeedAverages[20] = {
    {&well_known::SPORT_CLUB_CORINTHIANS_PAULISTA, 46}, {&well_known::SOCIEDADE_ESPORTIVA_PALMEIRAS, 45},
    {&well_known::CORITIBA_FOOTBALL_CLUB, 42},          {&well_known::SANTOS_FUTEBOL_CLUBE, 41},
    {&well_known::SPORT_CLUB_DO_RECIFE, 40},            {&well_known::ASSOCIACAO_PORTUGESA_DE_DESPORTOS, 40},
    {&well_known::CRUZEIRO_ESPORTE_CLUBE, 37},          {&well_known::GREMIO_FOOT_BALL_PORTO_ALEGRE, 36},
    {&well_known::CLUBE_ATLETICO_MINEIRO, 36},          {&well_known::CLUBE_DE_REGATAS_VASCO_DA_GAMA, 34},
    {&well_known::CLUBE_DE_REGATAS_FLAMENGO, 33},       {&well_known::SPORT_CLUB_INTERNACIONAL, 32},
    {&well_known::ESPORTE_CLUBE_VITORIA, 30},           {&well_known::BOTAFOGO_FUTEBOL_CLUBE, 29},
    {&well_known::SAO_PAULO_FUTEBOL_CLUBE, 27},         {&well_known::CLUBE_ATLETICO_PARANAENSE, 27},
    {&well_known::ASSOCIACAO_ATLETICA_PONTE_PRETA, 26}, {&well_known::ESPORTE_CLUBE_JUVENTUDE, 26},
    {&well_known::GUARANI_FUTEBOL_CLUBE, 25},           {&well_known::PARANA_CLUBE, 24},
};
constexpr uint8_t kSeedMatches = 23;

AVERAGE_RECORD free_record(int16_t year) {
    AVERAGE_RECORD r;
    r.year = year;
    return r;
}

void work_out(AVERAGE_RECORD& r) {
    const int32_t matches = r.last_matches + r.matches;
    r.average = matches > 0 ? static_cast<float>(r.last_points + r.points) / static_cast<float>(matches) : 0.0f;
}

// The cup's entrants: (state, 1-based position) for entries 0 to 23.
struct ENTRANT {
    uint8_t state;
    uint8_t position;
};
using namespace brazil;
const ENTRANT kCupEntrants[24] = {
    {NORTH, 2},     {NORTHEAST, 3}, {RIO, 3},       {SOUTH, 3}, {SAO_PAULO, 4}, {NORTHEAST, 4},
    {SOUTH, 2},     {CENTRAL, 3},   {NORTHEAST, 2}, {NORTH, 3}, {RIO, 4},       {SOUTH, 4},
    {SAO_PAULO, 3}, {SOUTH, 5},     {CENTRAL, 2},   {SAO_PAULO, 5}, {SAO_PAULO, 1}, {CENTRAL, 1},
    {NORTHEAST, 1}, {RIO, 2},       {SAO_PAULO, 2}, {SOUTH, 1}, {NORTH, 1},     {RIO, 1},
};

void sack_if_out(qx3_club* club, const qx3_club_comp* left) {
    if (!club) return;
    if (!is_club_active(club) && is_team_human_controlled(club, 1, 1, nullptr, 0) && manager_manager)
        manager_manager->end_job(club, 1, 64, 0);
    activate_relegation_clauses(club, left);
}
}  // namespace

BRA_NAT_FIRST::BRA_NAT_FIRST(int16_t season_year, qx3_club_comp* comp_record) {
    importance = 10;
    const nation_frame::CONSTRUCTED made = nation_frame::construct_league(
        *this, season_year, comp_record, kNationalRuling, STAGES, [this] { return select_clubs(); }, kSource);
    if (made == nation_frame::CONSTRUCT_NEW) {
        init_average_table();
        rank_teams();
    }
}

BRA_NAT_FIRST::~BRA_NAT_FIRST() = default;

int32_t BRA_NAT_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 1;
    // Wins, then goal difference.
    rules.tie_breaks[0] = 3;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 0;
    rules.places[0] = 8;
    rules.lower = well_known::BRAZILIAN_NATIONAL_SECOND_DIVISION;
    rules.flags = 2;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 8;
    prize_base = 0;
    prize_mode = 2;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t BRA_NAT_FIRST::select_clubs() { return nation_frame::select_league_clubs(*this, CLUBS, -1); }

int16_t BRA_NAT_FIRST::get_result_points(const qx3_club* club, const FIXTURE& fixture) {
    return LEAGUE::get_result_points(club, fixture);
}

bool BRA_NAT_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    switch (stage_index) {
    case -1: nation_frame::schedule_to_table(brazil::national_calendar(season_year, true), 0, out); return true;
    case 0:
        cup_rounds_to_schedule(brazil::national_play_off_rounds(season_year, kPlayOffPrize), TITLE_CODE, out);
        return true;
    case 1:
        cup_rounds_to_schedule(brazil::libertadores_play_off_rounds(season_year), LIBERTADORES_CODE, out);
        return true;
    default: return false;
    }
}

bool BRA_NAT_FIRST::process_day(const DATE* today, int8_t end_of_day) {
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

CUP_STAGE* BRA_NAT_FIRST::play_off_stage(int32_t index) const {
    if (index < 0 || index > last_stage_index || static_cast<size_t>(index) >= stages.size()) return nullptr;
    return dynamic_cast<CUP_STAGE*>(stages[static_cast<size_t>(index)]);
}

std::vector<AVERAGE_RECORD> BRA_NAT_FIRST::averages() const {
    std::vector<AVERAGE_RECORD> out;
    const size_t stored = owned_buffer_2.size() / brazil::AVERAGE_RECORD_BYTES;
    const size_t n = std::min(stored, static_cast<size_t>(std::max<int16_t>(count_a, 0)));
    for (size_t i = 0; i < n; ++i) out.push_back(brazil::decode_average(owned_buffer_2.data() + i * brazil::AVERAGE_RECORD_BYTES));
    return out;
}

void BRA_NAT_FIRST::set_averages(const std::vector<AVERAGE_RECORD>& records) {
    owned_buffer_2.assign(records.size() * brazil::AVERAGE_RECORD_BYTES, 0);
    for (size_t i = 0; i < records.size(); ++i)
        brazil::encode_average(records[i], owned_buffer_2.data() + i * brazil::AVERAGE_RECORD_BYTES);
    count_a = static_cast<int16_t>(records.size());
}

void BRA_NAT_FIRST::init_average_table() {
    std::vector<AVERAGE_RECORD> records(static_cast<size_t>(AVERAGES), free_record(season_year));
    bool elsewhere = false;
    for (size_t i = 0; i < 20; ++i) {
        AVERAGE_RECORD& r = records[i];
        r.last_points = kSeedAverages[i].points;
        r.last_matches = kSeedMatches;
        const qx3_club* club = comp_records::club_at(*kSeedAverages[i].club);
        if (!club) continue;
        r.club_id = club->id;
        if (club->division != record) elsewhere = true;
    }
    if (elsewhere) records.assign(static_cast<size_t>(AVERAGES), free_record(season_year));
    for (AVERAGE_RECORD& r : records) work_out(r);
    set_averages(records);
}

void BRA_NAT_FIRST::update_extra_table(int32_t roll_on) {
    std::vector<AVERAGE_RECORD> records = averages();
    if (records.empty()) return;
    // 1. This season's points and matches from the table.
    for (const LEAGUE_ROW& row : rows) {
        if (!row.club) continue;
        AVERAGE_RECORD* own = nullptr;
        for (AVERAGE_RECORD& r : records)
            if (r.club_id == row.club->id) own = &r;
        if (!own) {
            for (AVERAGE_RECORD& r : records)
                if (r.club_id == -1) {
                    // A club taking a free record starts it afresh: it must not
                    // inherit another club's seasons.
                    r = free_record(season_year);
                    r.club_id = row.club->id;
                    own = &r;
                    break;
                }
        }
        if (!own) continue;
        own->points = row.overall.points;
        own->matches = row.overall.played;
    }
    // 2. The seasons move on; the averages again.
    for (AVERAGE_RECORD& r : records) {
        if (roll_on == 1) {
            r.last_points = r.points;
            r.last_matches = r.matches;
            r.points = 0;
            r.matches = 0;
            r.year = static_cast<int16_t>(r.year + 1);
        }
        work_out(r);
    }
    // 3. Highest average first; equal averages by club id.
    std::stable_sort(records.begin(), records.end(), [](const AVERAGE_RECORD& a, const AVERAGE_RECORD& b) {
        if (a.average != b.average) return a.average > b.average;
        return a.club_id < b.club_id;
    });
    // 4. Clubs that leave the division free their records.
    if (roll_on == 1)
        for (const LEAGUE_ROW& row : rows) {
            if (!row.club) continue;
            if (row.fate != FATE_RELEGATED && row.fate != FATE_PROMOTED && row.club->division == record) continue;
            for (AVERAGE_RECORD& r : records)
                if (r.club_id == row.club->id) r = free_record(static_cast<int16_t>(season_year + 1));
        }
    set_averages(records);
}

void BRA_NAT_FIRST::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(kSource, 300);
        return;
    }
    const bool first = last_stage_index == -1;
    ++last_stage_index;
    if (first) create_play_off_stages();
}

void BRA_NAT_FIRST::create_play_off_stages() {
    // The stages made so far count; one not made is reported and the
    // season closes without it.
    last_stage_index = -1;
    stages.assign(static_cast<size_t>(STAGES), nullptr);
    // 1-2. Relegation by average: the two lowest averages of clubs still in
    // the table.
    update_extra_table(0);
    const std::vector<AVERAGE_RECORD> records = averages();
    int relegated = 0;
    for (size_t k = records.size(); k-- > 0 && relegated < 2;) {
        if (records[k].club_id < 0) continue;
        qx3_club* club = comp_records::club_at(records[k].club_id);
        LEAGUE_ROW* row = club ? find_club_row(club) : nullptr;
        if (!row || row->fate == FATE_RELEGATED) continue;
        row->fate = FATE_RELEGATED;
        set_club_table_zones(club, -2, 22, 22, 22);
        relegating_club = club;
        announce_club_fate(club, FATE_RELEGATED, -1, nullptr, 0);
        ++relegated;
    }
    // 3. The ranking without the relegated clubs.
    std::vector<qx3_club*> ranking;
    for (const LEAGUE_ROW& r : rows)
        if (r.club && r.fate != FATE_RELEGATED) ranking.push_back(r.club);
    if (ranking.size() < 8) {
        report_failure(kSource, 400);
        planned_stage_count = 0;
        return;
    }
    // 4. The title: 1st v 8th, 4th v 5th, 2nd v 7th, 3rd v 6th.
    static const int kTitleOrder[8] = {0, 7, 3, 4, 1, 6, 2, 5};
    static const int8_t kTitleSeeds[8] = {1, 8, 2, 7, 3, 6, 4, 5};
    qx3_club* title[8];
    for (int i = 0; i < 8; ++i) title[i] = ranking[static_cast<size_t>(kTitleOrder[i])];
    COMP_SCHEDULE table;
    get_schedule(0, table);
    auto* stage0 = new (std::nothrow) CUP_STAGE(this, 8, title, 3, record, cup_rounds_from_schedule(table),
                                                season_year, 0, COMP_DOMESTIC_CLUBS, TITLE_CODE, 20, 1, false, 0,
                                                kTitleSeeds);
    if (!stage0) {
        report_failure(kSource, 410);
        planned_stage_count = 0;
        return;
    }
    stages[0] = stage0;
    last_stage_index = 0;
    stage0->complete_round(0);
    // 5. The Libertadores play-off: 9th to 16th, six places for the
    // title's quarter- and semi-final losers.
    static const int kSecondOrder[8] = {8, 15, 11, 12, 9, 14, 10, 13};
    static const int8_t kSecondSeeds[14] = {8, 15, 11, 12, 9, 14, 10, 13, 1, 1, 1, 1, 1, 1};
    CUP_STAGE* stage1 = nullptr;
    if (ranking.size() >= 16) {
        qx3_club* second[14] = {};
        for (int i = 0; i < 8; ++i) second[i] = ranking[static_cast<size_t>(kSecondOrder[i])];
        get_schedule(1, table);
        stage1 = new (std::nothrow) CUP_STAGE(this, 14, second, 5, record, cup_rounds_from_schedule(table),
                                              season_year, 1, COMP_DOMESTIC_CLUBS, LIBERTADORES_CODE, 20, 1, false,
                                              0, kSecondSeeds);
    }
    if (!stage1) {
        report_failure(kSource, 420);
        planned_stage_count = 1;
    } else {
        stages[1] = stage1;
        last_stage_index = 1;
        stage1->complete_round(0);
    }
    // 6. The knock-outs decide the table's order from now on.
    tie_break_rules[0] = 6;
}

int32_t BRA_NAT_FIRST::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*,
                                        const FIXTURE* fixture, int32_t) {
    if (!club) return 0;
    if (fixture) stage_index = fixture->stage_index;
    const uint8_t f = static_cast<uint8_t>(fate);
    if (stage_index == -1) {
        if (static_cast<int8_t>(fate) == FATE_QUALIFIED_B)
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 1052, 0, 40);
        if (static_cast<int8_t>(fate) == FATE_RELEGATED) {
            STAFF_RECORDS_REPORTS::add_relegation(club, record);
            return club == relegating_club ? 1 : 0;
        }
        return 0;
    }
    LEAGUE_ROW* row = find_club_row(club);
    const int32_t round = fixture ? fixture->round_index : 0;
    if (stage_index == 0) {
        if (f == CUP_FATE_IN || f == CUP_FATE_WINNER)
            brazil::reorder_play_off_rows(*this, club, brazil::tie_opponent(fixture, club), round);
        if (f == CUP_FATE_WINNER) {
            STAFF_RECORDS_REPORTS::add_league_champions(club, record);
            if ((row = find_club_row(club))) row->fate = FATE_CHAMPIONS;
        } else if (f == CUP_FATE_RUNNER_UP || f == CUP_FATE_OUT) {
            row = find_club_row(club);
            if (round <= 1) {
                // Into the first empty place of the Libertadores play-off.
                CUP_STAGE* second = play_off_stage(1);
                if (second)
                    for (size_t k = 8; k < second->entries.size(); ++k)
                        if (!second->entries[k].club) {
                            second->entries[k].club = club;
                            second->entries[k].seed = static_cast<int8_t>(row ? row->position + 1 : 1);
                            break;
                        }
            } else if (row) {
                row->fate = FATE_OUT;
            }
        }
        return 0;
    }
    if (stage_index == 1) {
        if (f == CUP_FATE_WINNER) {
            if (conmebol_seeding) conmebol_seeding->set_brazilian_entrant(club);
        } else if ((f == CUP_FATE_RUNNER_UP || f == CUP_FATE_OUT) && row) {
            row->fate = FATE_OUT;
        }
    }
    return 0;
}

void BRA_NAT_FIRST::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                    int32_t value_2, int32_t full, COMP_TEXT* text) {
    if (!text) return;
    const qx3_club* club = comp_records::club_at(club_index);
    const int32_t stage = fixture ? fixture->stage_index : value_2;
    if (stage < -1 || stage > 1) return;
    const int8_t table_fate = static_cast<int8_t>(fate);
    const uint8_t cup_fate = static_cast<uint8_t>(fate);
    auto framework = [&] { COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text); };
    if (!club || !record) return framework();
    const qx3_club_comp* comp = record;
    if (stage == 1 && cup_fate == CUP_FATE_WINNER) comp = comp_records::comp_at(well_known::SOUTH_AMERICAN_COPA_LIBERTADORES);
    if (!comp) return framework();
    const char* format = nullptr;
    bool link_comp = true;
    if (stage == -1 && table_fate == FATE_QUALIFIED_B) {
        format = full ? "{}<%s Team Name>{} have qualified for the second phase of the {}<%s - First Division>{}."
                      : "{}<%s Team Name>{} qualify for second phase";
    } else if (stage == -1 && table_fate == FATE_RELEGATED && full) {
        format = "{}<%s - Club Name(e.g.Boca Juniors)>{} have been relegated from the {}<%s - Competition "
                 "Name(e.g.Argentine Premier Division)>{} as a result of their poor average of points over the last "
                 "two seasons.";
    } else if (stage >= 0 && !full && cup_fate == CUP_FATE_WINNER) {
        format = stage == 0 ? "{}<%s Team Name>{} win {}<%s - Competition>{}"
                            : "{}<%s Team Name>{} qualify for {}<%s - Competition>{}";
    } else if (stage >= 0 && !full && cup_fate == CUP_FATE_RUNNER_UP) {
        format = stage == 0 ? "{}<%s Team Name>{} lose in {}<%s - Competition>{} final"
                            : "{}<%s Team Name>{} lose in {}<%s - Competition>{} playoff final";
    }
    if (!format) return framework();
    char out[600];
    const int g = club->short_name_gender;
    const int cg = comp->short_name_gender;
    if (stage == -1 && table_fate == FATE_QUALIFIED_B && !full)
        lang_sprintf(out, format, g, g, club->short_name);
    else
        lang_sprintf(out, format, g, g, cg, cg, club->short_name, comp->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
    if (link_comp) text->add_link(comp->short_name, LINK_COMPETITION, object_of(comp));
}

TEAM_STATS_ROW* BRA_NAT_FIRST::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected,
                                                    uint8_t best, uint8_t worst) {
    brazil::national_zones(stage_index, expected, best, worst);
    return COMP::set_club_table_zones(club, stage_index, expected, best, worst);
}

void BRA_NAT_FIRST::set_cup_entrants() {
    qx3_club_comp* cup_record = nation_frame::record_at(well_known::BRAZILIAN_CUP);
    COMP* cup = cup_record ? get_comp(cup_record->id) : nullptr;
    if (!cup) return;
    LEAGUE* leagues[brazil::STATES];
    for (int32_t s = 0; s < brazil::STATES; ++s) {
        leagues[s] = nation_frame::running_league(brazil::state_league_index(s));
        // A state league without a whole table sends only the clubs it has.
        if (leagues[s] && leagues[s]->rows.size() < 12) report_failure(kSource, 600 + s);
    }
    cup->owned_buffer_1.assign(24 * 6, 0);
    for (size_t i = 0; i < 24; ++i) {
        const ENTRANT& e = kCupEntrants[i];
        const LEAGUE* l = leagues[e.state];
        const size_t at = static_cast<size_t>(e.position - 1);
        const qx3_club* club = l && at < l->rows.size() ? l->rows[at].club : nullptr;
        le::put_i32(cup->owned_buffer_1.data() + i * 6, club ? club->id : -1);
    }
    cup->team_list_capacity = 24;
    cup->count_b = 24;
    cup->kept_byte = 255;
}

void BRA_NAT_FIRST::exchange_third_division_clubs() {
    qx3_club_comp* third_record = nation_frame::record_at(well_known::BRAZILIAN_NATIONAL_THIRD_DIVISION);
    const qx3_nation* brazil_nation = comp_records::nation_at(well_known::BRAZIL);
    if (!third_record || !brazil_nation) return;
    // 1-2. Brazilian clubs without a division.
    std::vector<qx3_club*> pool;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && pool.size() < 160; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.nation == brazil_nation && !c.division) pool.push_back(&c);
    }
    // 3. Too few: the division keeps its relegated clubs.
    if (pool.size() < 6) return;
    std::vector<qx3_club*> relegated;
    if (LEAGUE* third = nation_frame::running_league(well_known::BRAZILIAN_NATIONAL_THIRD_DIVISION))
        for (const LEAGUE_ROW& r : third->rows)
            if (r.club && r.fate == FATE_RELEGATED) relegated.push_back(r.club);
    // As many come in as go out, so the division keeps its size.
    const size_t moved = static_cast<size_t>(nation_frame::pool_exchange_count(
        6, static_cast<int32_t>(pool.size()), static_cast<int32_t>(relegated.size())));
    if (moved < relegated.size()) report_failure(kSource, 700);
    // 4. The best of the pool by reputation come in.
    sort_and_shuffle_teams(pool.data(), static_cast<int16_t>(pool.size()), 6);
    for (size_t k = 0; k < moved; ++k) {
        qx3_club* c = pool[k];
        move_club_to_division(c, third_record, 0);
        if (c->reserve_division && !c->manager && manager_manager) manager_manager->add_job_vacancy(c);
    }
    // 5. The relegated leave the national divisions.
    for (size_t k = 0; k < moved; ++k) {
        qx3_club* c = relegated[k];
        set_club_division(c, nullptr, 0);
        sack_if_out(c, third_record);
    }
}

void BRA_NAT_FIRST::exchange_state_league_clubs() {
    // 1-2. The clubs of the six lower divisions.
    std::vector<qx3_club*> pool;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && pool.size() < 200; ++i) {
        qx3_club& c = database.clubs[i];
        if (brazil::state_of_lower_division(c.reserve_division) >= 0) pool.push_back(&c);
    }
    if (pool.size() < 12) return;
    // 3. By reputation, with the random swaps among the first tenth.
    sort_and_shuffle_teams(pool.data(), static_cast<int16_t>(pool.size()), 12);
    // 4. Two up from each lower division.
    int up[brazil::STATES] = {};
    LEAGUE* leagues[brazil::STATES];
    for (int32_t s = 0; s < brazil::STATES; ++s) leagues[s] = nation_frame::running_league(brazil::state_league_index(s));
    for (qx3_club* c : pool) {
        const int32_t s = brazil::state_of_lower_division(c->reserve_division);
        if (s < 0 || up[s] >= 2 || !leagues[s] || leagues[s]->rows.size() < 12) continue;
        c->reserve_division = leagues[s]->record;
        ++up[s];
        if (c->division && !c->manager && manager_manager) manager_manager->add_job_vacancy(c);
    }
    // 5. The 11th, then the 12th of each league down; a league sends down
    // only as many as came up, so that it keeps its twelve clubs.
    for (size_t row : {size_t{10}, size_t{11}}) {
        qx3_club* down[brazil::STATES] = {};
        for (int32_t s = 0; s < brazil::STATES; ++s) {
            LEAGUE* l = leagues[s];
            const int needed = row == 10 ? 2 : 1;
            if (!l || up[s] < needed || row >= l->rows.size()) continue;
            qx3_club_comp* lower = nation_frame::record_at(brazil::lower_division_index(s));
            qx3_club* c = l->rows[row].club;
            if (!c || !lower) continue;
            c->reserve_division = lower;
            down[s] = c;
        }
        for (int32_t s = 0; s < brazil::STATES; ++s)
            if (down[s]) sack_if_out(down[s], leagues[s]->record);
    }
    for (int32_t s = 0; s < brazil::STATES; ++s)
        if (leagues[s] && up[s] < 2) report_failure(kSource, 800 + s);
}

void BRA_NAT_FIRST::start_new_season() {
    // 1-3. The averages roll on; the three divisions exchange clubs.
    season_end_done = 0;
    update_extra_table(1);
    process_promotion_relegation(1);
    // 4-6. The cup's entrants, the pool and the state leagues.
    set_cup_entrants();
    exchange_third_division_clubs();
    exchange_state_league_clubs();
    // 7. The clubs staying in the first two divisions are professionals.
    set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    if (LEAGUE* second = nation_frame::running_league(well_known::BRAZILIAN_NATIONAL_SECOND_DIVISION))
        second->set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    // 8-10. This division's new season.
    relegating_club = nullptr;
    planned_stage_count = STAGES;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // 11. The other divisions and the state leagues.
    for (int32_t index : {well_known::BRAZILIAN_NATIONAL_SECOND_DIVISION, well_known::BRAZILIAN_NATIONAL_THIRD_DIVISION,
                          well_known::BRAZILIAN_RIO_STATE_CHAMPIONSHIP, well_known::BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP,
                          well_known::BRAZILIAN_NORTH_REGIONAL_CHAMPIONSHIP,
                          well_known::BRAZILIAN_NORTHEAST_REGIONAL_CHAMPIONSHIP,
                          well_known::BRAZILIAN_CENTRAL_REGIONAL_CHAMPIONSHIP,
                          well_known::BRAZILIAN_SOUTH_REGIONAL_CHAMPIONSHIP})
        if (LEAGUE* l = nation_frame::running_league(index)) l->start_new_season();
    // 12. The managers' boards; the change-over renews the officials.
    notify_manager_manager();
}
