// The World Cup finals: the default field, seeding, the group draw, the
// groups and the knock-out, their fates, bands, targets and verdicts, and
// the saved seeding table.
#include "world_cup.h"

#include "Cup.h"
#include "Database.h"
#include "byte_codec.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "discipline_manager.h"
#include "errors.h"
#include "host_country.h"
#include "lang_sprintf.h"
#include "league_stage.h"
#include "manager_manager.h"
#include "nation_frame.h"
#include "national_teams.h"
#include "ruling_body.h"
#include "staff_records.h"
#include "utils.h"
#include "well_known.h"
#include "world_cup_tables.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <typeinfo>

namespace {
constexpr const char* kSource = "comp/worldcup/world_cup.cpp";
constexpr int16_t kGroupACode = 1055;
constexpr int16_t kGroupStageCode = 1052;
constexpr int kEntryBytes = 6;

using namespace world_cup_tables;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
bool is_group(int32_t stage) { return stage >= -1 && stage < WORLD_CUP::KNOCKOUT_STAGE; }

qx3_club* senior_side(int32_t nation_index) {
    const qx3_nation* n = nation_index >= 0 && nation_index < database.nation_count ? &database.nations[nation_index]
                                                                                      : nullptr;
    return n ? get_national_team(n) : nullptr;
}
qx3_club* well_known_side(const int32_t* index) {
    qx3_nation* n = index ? comp_records::nation_at(*index) : nullptr;
    return n ? get_national_team(n) : nullptr;
}
bool continent_is(const qx3_club* side, int32_t index) {
    return side && side->nation && side->nation->continent && index >= 0 && side->nation->continent->id == index;
}
int compare_reputation(const qx3_club* a, const qx3_club* b) {
    if (!a || !b) return a ? -1 : b ? 1 : 0;
    return a->reputation > b->reputation ? -1 : a->reputation < b->reputation ? 1 : 0;
}
// Higher reputation first, empty places last; stable.
void sort_by_reputation(std::vector<qx3_club*>& v, size_t from) {
    if (from >= v.size()) return;
    std::stable_sort(v.begin() + static_cast<long>(from), v.end(),
                     [](const qx3_club* a, const qx3_club* b) { return compare_reputation(a, b) < 0; });
}
void clear_international_cards() {
    if (!discipline_manager) return;
    if (RULING_BODY* body = discipline_manager->body(0)) body->clear_card_counts(nullptr);
}
}  // namespace

int16_t next_finals_year(int16_t year, int16_t base) {
    int16_t y = static_cast<int16_t>(year + 1);
    for (int guard = 0; guard < 8 && ((y - base) % 4 + 4) % 4 != 0; ++guard) ++y;
    return y;
}

WORLD_CUP::WORLD_CUP(int16_t year, qx3_club_comp* comp_record) {
    record = comp_record;
    team_kind = COMP_NATIONAL_SIDES;
    parent_index = -1;
    next_linked_index = -1;
    marker = 0;
    season_year = next_finals_year(year, 1994);
    importance = 15;
    owns_parts = true;
    count_b = 0;
    team_list_capacity = FIELD;
    owned_buffer_1.assign(static_cast<size_t>(FIELD) * kEntryBytes, 0);
    if (load_from_disk(1)) return;
    league_flags = 40;
    own_stage_index = -1;
    last_stage_index = -1;
    planned_stage_count = 8;
    stages.assign(8, nullptr);
    reset_entrants();
    if (setup_season() != 1) report_failure(kSource, 114);
    stats = new (std::nothrow) COMP_STATS(this);
    if (!stats) report_failure(kSource, 122);
    if (season_year - year >= 2)
        active = 0;
    else
        count_b = FIELD;
    team_count = 0;
    rows.clear();
}

WORLD_CUP::~WORLD_CUP() = default;

qx3_club* WORLD_CUP::entrant(int32_t i) const {
    if (i < 0 || i >= FIELD || owned_buffer_1.size() < static_cast<size_t>(FIELD) * kEntryBytes) return nullptr;
    return comp_records::club_at(le::get_i32(owned_buffer_1.data() + i * kEntryBytes));
}
uint8_t WORLD_CUP::entrant_status(int32_t i) const {
    if (i < 0 || i >= FIELD || owned_buffer_1.size() < static_cast<size_t>(FIELD) * kEntryBytes) return 0;
    return owned_buffer_1[static_cast<size_t>(i * kEntryBytes + 4)];
}
void WORLD_CUP::set_entrant(int32_t i, qx3_club* club, uint8_t status) {
    if (i < 0 || i >= FIELD) return;
    if (owned_buffer_1.size() < static_cast<size_t>(FIELD) * kEntryBytes)
        owned_buffer_1.assign(static_cast<size_t>(FIELD) * kEntryBytes, 0);
    uint8_t* e = owned_buffer_1.data() + i * kEntryBytes;
    le::put_i32(e, club ? club->id : -1);
    e[4] = status;
    e[5] = 0;
}
bool WORLD_CUP::listed(const qx3_club* club) const {
    for (int32_t i = 0; i < FIELD; ++i)
        if (club && entrant(i) == club) return true;
    return false;
}

qx3_club* WORLD_CUP::holders() {
    return find_comp_history_team(comp_records::comp_at(well_known::FIFA_WORLD_CUP), 0);
}

void WORLD_CUP::hosts(qx3_club** first, qx3_club** second) const {
    *first = *second = nullptr;
    int32_t a = -1, b = -1;
    if (host_country && record && host_country->find_hosts(record->id, season_year, &a, &b, 1) > 0) {
        *first = senior_side(a);
        *second = senior_side(b);
    }
}

void WORLD_CUP::reset_entrants() {
    team_list_capacity = FIELD;
    owned_buffer_1.assign(static_cast<size_t>(FIELD) * kEntryBytes, 0);
    for (int32_t i = 0; i < FIELD; ++i) set_entrant(i, nullptr, 0);
    int32_t n = 0;
    auto add = [&](qx3_club* side, uint8_t status) {
        if (side && n < FIELD && !listed(side)) set_entrant(n++, side, status);
    };
    qx3_club* first = nullptr;
    qx3_club* second = nullptr;
    hosts(&first, &second);
    int32_t a = -1, b = -1;
    const uint8_t found = host_country && record ? host_country->find_hosts(record->id, season_year, &a, &b, 1) : 0;
    if (found == 0) {
        first = well_known_side(kNoHostFirst);
        second = well_known_side(kNoHostSecond);
    } else if (!second) {
        second = well_known_side(kOneHostSecond);
    }
    // A holder who also hosts is listed once: the count steps back.
    add(holders(), STATUS_HOLDERS);
    add(first, STATUS_HOST);
    add(second, STATUS_HOST);
    const int16_t fixed = static_cast<int16_t>(n);
    // The fixed names, each once; places left by a name already listed (or
    // missing from the database) go to the next nations not entered, in
    // nation table order, as the seeding day fills the field.
    for (int32_t* index : kDefaultField) add(well_known_side(index), 0);
    for (int32_t k = 0; k < database.nation_count && n < FIELD; ++k) add(senior_side(k), 0);
    count_b = fixed;
}

void WORLD_CUP::add_qualifier(qx3_club* club) {
    if (!club) return;
    if (count_b >= FIELD) {
        report_failure(kSource, 1081);
        return;
    }
    // The place may still hold a side of the default list; a side that is
    // already counted in is not added twice.
    for (int32_t i = 0; i < count_b; ++i)
        if (entrant(i) == club) return;
    for (int32_t i = count_b; i < FIELD; ++i)
        if (entrant(i) == club) set_entrant(i, nullptr, 0);
    set_entrant(count_b, club, STATUS_QUALIFIER);
    ++count_b;
}

void WORLD_CUP::seed_entrants() {
    // 1. Short of 32: the first nations in table order not yet listed.
    if (count_b < FIELD) {
        // A short field is a fault only when every section could send its
        // qualifiers; while some are not built, the fill-up completes it.
        if (every_section_built()) report_failure(kSource, 1358);
        for (int32_t i = count_b; i < FIELD; ++i) set_entrant(i, nullptr, 0);
        for (int32_t k = 0; k < database.nation_count && count_b < FIELD; ++k) {
            qx3_club* side = senior_side(k);
            bool in = false;
            for (int32_t i = 0; i < count_b && !in; ++i) in = entrant(i) == side;
            if (side && !in) set_entrant(count_b++, side, 0);
        }
    }
    std::vector<qx3_club*> list(FIELD, nullptr);
    std::vector<uint8_t> status(FIELD, 0);
    for (int32_t i = 0; i < FIELD; ++i) list[static_cast<size_t>(i)] = entrant(i);
    // 2. By reputation.
    sort_by_reputation(list, 0);
    // 3. The holders, the first and the second host to places 0, 1 and 2.
    qx3_club* h = holders();
    qx3_club* first = nullptr;
    qx3_club* second = nullptr;
    hosts(&first, &second);
    int fixed = 0;
    auto bring = [&](qx3_club* side, size_t place, int places) {
        if (!side) return;
        for (size_t i = place; i < list.size(); ++i)
            if (list[i] == side) {
                std::swap(list[i], list[place]);
                fixed = std::max(fixed, places);
                return;
            }
    };
    bring(h, 0, 1);
    if (first != h) bring(first, 1, 2);
    if (second != h && second != first) bring(second, 2, 3);
    if (first == second || second == h) fixed = 2;
    if (first == h && first) fixed = 1;
    // 4. The rest again by reputation.
    sort_by_reputation(list, static_cast<size_t>(fixed));
    // 5. Seeds and pots.
    for (int32_t i = 0; i < FIELD; ++i) {
        qx3_club* side = list[static_cast<size_t>(i)];
        seeding[i].club = side;
        if (i < 8) {
            seeding[i].pot = 0;
            status[static_cast<size_t>(i)] = STATUS_SEED;
            continue;
        }
        if (!side || !side->nation || !side->nation->continent) {
            report_failure(kSource, 1486);
            seeding[i].pot = 255;
            continue;
        }
        if (continent_is(side, well_known::EUROPE)) {
            seeding[i].pot = 1;
        } else if (continent_is(side, well_known::OCEANIA) || continent_is(side, well_known::ASIA) ||
                   continent_is(side, well_known::SOUTH_AMERICA)) {
            seeding[i].pot = 2;
        } else if (continent_is(side, well_known::AFRICA) || continent_is(side, well_known::NORTH_AMERICA)) {
            seeding[i].pot = 3;
        } else {
            seeding[i].pot = 255;
            continue;
        }
        status[static_cast<size_t>(i)] = static_cast<uint8_t>(9 + seeding[i].pot);
    }
    // 6. The unseeded by pot: Europe, then pot 2, then pot 3.
    std::vector<int32_t> order;
    for (int32_t i = 8; i < FIELD; ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return seeding[a].pot < seeding[b].pot; });
    SEED sorted[FIELD];
    std::vector<qx3_club*> placed(list);
    std::vector<uint8_t> placed_status(status);
    for (int32_t i = 0; i < 8; ++i) sorted[i] = seeding[i];
    for (size_t k = 0; k < order.size(); ++k) {
        sorted[8 + k] = seeding[order[k]];
        placed[8 + k] = list[static_cast<size_t>(order[k])];
        placed_status[8 + k] = status[static_cast<size_t>(order[k])];
    }
    std::copy(sorted, sorted + FIELD, seeding);
    for (int32_t i = 0; i < FIELD; ++i)
        set_entrant(i, placed[static_cast<size_t>(i)], placed_status[static_cast<size_t>(i)]);
    count_b = FIELD;
}

std::vector<WORLD_CUP::DRAWN> WORLD_CUP::draw_groups() const {
    std::vector<DRAWN> out;
    out.reserve(FIELD);
    // The seeds: holders to A, first host to C, the others drawn for B, D-H.
    out.push_back({seeding[0].club, 1});
    out.push_back({seeding[1].club, 3});
    bool used[8] = {true, true, false, false, false, false, false, false};
    for (int8_t g : {2, 4, 5, 6, 7, 8}) {
        int32_t s = get_random(6) + 2;
        for (int guard = 0; used[s] && guard < 1000; ++guard) s = get_random(6) + 2;
        for (int32_t k = 2; used[s] && k < 8; ++k) s = k;  // never loops for good
        used[s] = true;
        out.push_back({seeding[s].club, g});
    }
    // The pots in seeding order: places 8-15 fill each group to two, 16-23
    // to three, 24-31 to four.
    int32_t held[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    for (int32_t p = 8; p < FIELD; ++p) {
        const int32_t room = p / 8 + 1;
        int32_t g = get_random(8);
        for (int guard = 0; held[g] >= room && guard < 1000; ++guard) g = get_random(8);
        for (int32_t k = 0; held[g] >= room && k < 8; ++k) g = k;
        ++held[g];
        out.push_back({seeding[p].club, static_cast<int8_t>(g + 1)});
    }
    return out;
}

namespace {
std::vector<qx3_club*> group_clubs(const std::vector<WORLD_CUP::DRAWN>& drawn, int8_t group) {
    std::vector<qx3_club*> out;
    for (const WORLD_CUP::DRAWN& d : drawn)
        if (d.group == group && out.size() < 4) out.push_back(d.club);
    return out;
}
}  // namespace

bool WORLD_CUP::fill_first_group(const std::vector<DRAWN>& drawn) {
    const std::vector<qx3_club*> clubs = group_clubs(drawn, 1);
    if (clubs.size() != 4 || std::count(clubs.begin(), clubs.end(), nullptr) != 0) {
        report_failure(kSource, 690);
        return false;
    }
    team_count = 4;
    matches_per_club = -1;
    rows.assign(4, LEAGUE_ROW{});
    for (int32_t k = 0; k < 4; ++k) init_table_row(k, clubs[static_cast<size_t>(k)], 0);
    send_group_fixtures_news();
    return true;
}

bool WORLD_CUP::create_group_stage(int32_t i, const std::vector<DRAWN>& drawn) {
    std::vector<qx3_club*> clubs = group_clubs(drawn, static_cast<int8_t>(i + 2));
    if (clubs.size() != 4 || std::count(clubs.begin(), clubs.end(), nullptr) != 0) {
        report_failure(kSource, 871);
        return false;
    }
    COMP_SCHEDULE table;
    get_schedule(i, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, 4, clubs.data(), 1, record, dates.data(), static_cast<int16_t>(dates.size()), win_points,
                     draw_points, fixture_tag, tie_break_rules, zone_counts, season_year, static_cast<int8_t>(i),
                     static_cast<int16_t>(1056 + i), importance, COMP_NATIONAL_SIDES, 0, league_flags, -1, 0, 2);
    if (!stage) {
        report_failure(kSource, 897);
        return false;
    }
    stages[static_cast<size_t>(i)] = stage;
    last_stage_index = i;
    stage->send_group_fixtures_news();
    return true;
}

void WORLD_CUP::make_draw() {
    const std::vector<DRAWN> drawn = draw_groups();
    if (!fill_first_group(drawn)) return;
    if (create_round_robin() != 1) {
        report_failure(kSource, 1110);
        return;
    }
    if (sort_table() == 0) {
        report_failure(kSource, 1117);
        return;
    }
    active = 1;
    for (int32_t i = 0; i < 7; ++i)
        if (!create_group_stage(i, drawn)) {
            // The knock-out needs every group: the finals end with the groups made.
            planned_stage_count = last_stage_index + 1;
            break;
        }
    rank_teams();
    clear_international_cards();
}

LEAGUE* WORLD_CUP::group(int32_t index) {
    if (index == -1) return this;
    if (index < 0 || index > 6 || index > last_stage_index || static_cast<size_t>(index) >= stages.size()) return nullptr;
    return dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(index)]);
}

void WORLD_CUP::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(kSource, 838);
        return;
    }
    if (last_stage_index + 1 == KNOCKOUT_STAGE) {
        if (!create_knockout_stage()) planned_stage_count = last_stage_index + 1;
        return;
    }
    ++last_stage_index;
}

CUP_STAGE* WORLD_CUP::knockout() const {
    if (last_stage_index < KNOCKOUT_STAGE || stages.size() <= static_cast<size_t>(KNOCKOUT_STAGE)) return nullptr;
    return dynamic_cast<CUP_STAGE*>(stages[KNOCKOUT_STAGE]);
}

bool WORLD_CUP::create_knockout_stage() {
    clear_international_cards();
    qx3_club* clubs[16] = {};
    for (int k = 0; k < 16; ++k) {
        LEAGUE* g = group(kSecondRound[k].group - 1);
        if (!g || g->rows.size() < 2) {
            report_failure(kSource, 929);
            return false;
        }
        g->sort_table();
        clubs[k] = g->rows[static_cast<size_t>(kSecondRound[k].place)].club;
    }
    COMP_SCHEDULE table;
    get_schedule(KNOCKOUT_STAGE, table);
    auto* stage = new (std::nothrow) CUP_STAGE(this, 16, clubs, 5, record, cup_rounds_from_schedule(table), season_year,
                                               KNOCKOUT_STAGE, COMP_NATIONAL_SIDES, 0, 20, 1, false, 0, nullptr);
    if (!stage) {
        report_failure(kSource, 965);
        return false;
    }
    stages[KNOCKOUT_STAGE] = stage;
    last_stage_index = KNOCKOUT_STAGE;
    stage->complete_round(0);
    return true;
}

int32_t WORLD_CUP::setup_season() {
    kind = COMP_KIND_LEAGUE;
    zone_counts[0] = 2;
    zone_counts[1] = zone_counts[2] = zone_counts[3] = 0;
    win_points = 3;
    draw_points = 1;
    tie_break_rules[0] = 4;
    tie_break_rules[1] = 1;
    tie_break_rules[2] = 2;
    tie_break_rules[3] = 0;
    substitutes_named = 7;
    substitutes_used = 3;
    round_count = 1;
    fixture_tag = 10;
    team_kind = COMP_NATIONAL_SIDES;
    const DATE seed = DATE::from_day_month_year(15, 11, season_year - 1, -1);
    seeding_day = seed.day;
    seeding_year_offset = static_cast<int16_t>(seed.year - season_year);
    const DATE draw = DATE::from_day_month_year(27, 11, season_year - 1, -1);
    kept_value_1 = draw.day;
    kept_value_2 = static_cast<int16_t>(draw.year - season_year);
    COMP_SCHEDULE table;
    if (!get_schedule(-1, table)) return 0;
    schedule = nation_frame::schedule_from_table(table);
    schedule_count = static_cast<int16_t>(schedule.size());
    stage_code = table.code;
    return 1;
}

bool WORLD_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (is_group(stage_index)) {
        std::vector<LEAGUE_SCHEDULE_ENTRY> s(3);
        const int g = stage_index + 1;
        for (int16_t d = 0; d < 3; ++d) {
            set_league_round_date(s, d, kGroupDays[d].day, kGroupDays[d].month, 0, kGroupDays[d].weekday, 1,
                                  season_year, 1);
            for (int16_t m = 0; m < 2; ++m) {
                const ITEM& it = kGroupItems[g][d * 2 + m];
                set_league_round_item(s, d, m, it.weekday, it.slot, 3, it.venue);
            }
            set_league_round_item(s, d, 2, -1, -1, -1, 0);
        }
        nation_frame::schedule_to_table(s, static_cast<int16_t>(kGroupACode + 1 + stage_index), out);
        return true;
    }
    if (stage_index == KNOCKOUT_STAGE) {
        std::vector<CUP_ROUND> rounds(5);
        for (int16_t r = 0; r < 5; ++r) {
            const ROUND& w = kKnockout[r];
            set_date_entry(rounds, r, w.draw_day, w.draw_month, 0, w.draw_weekday, season_year);
            set_cup_round_date(rounds, r, w.match_day, w.match_month, 0, w.match_weekday, w.slot, season_year,
                               w.venue);
            CUP_ROUND& c = rounds[static_cast<size_t>(r)];
            c.round_code = w.code;
            c.fixture_round = r;
            c.match_rules = w.flags;
            c.fixture_type = 10;
            c.team_count = w.teams;
            c.tie_count = w.ties;
            c.entrant_count = static_cast<int16_t>(r == 0 ? 16 : 0);
            c.legs = 1;
            for (int16_t k = 0; k < w.item_count; ++k)
                set_cup_round_item(rounds, r, k, w.items[k].weekday, w.items[k].slot, 3, w.items[k].venue);
            if (w.item_count < 8) set_cup_round_item(rounds, r, w.item_count, -1, -1, -1, 0);
        }
        cup_rounds_to_schedule(rounds, 0, out);
        return true;
    }
    report_failure(kSource, 205);
    return false;
}

bool WORLD_CUP::process_day(const DATE* today, int8_t end_of_day) {
    if (today && end_of_day) {
        const DATE seed = DATE::from_day_of_year(seeding_day, static_cast<uint16_t>(season_year + seeding_year_offset));
        const DATE draw = DATE::from_day_of_year(kept_value_1, static_cast<uint16_t>(season_year + kept_value_2));
        if (*today == seed) seed_entrants();
        if (*today == draw && rows.empty()) make_draw();
    }
    // The season is recorded once the knock-out is over, not when the
    // groups end and the knock-out is still to be made.
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

void WORLD_CUP::rank_teams() {
    if (!stats) {
        report_failure(kSource, 1569);
        return;
    }
    if (count_b < FIELD) {
        report_failure(kSource, 1576);
        count_b = FIELD;
    }
    std::vector<qx3_club*> list;
    for (int32_t i = 0; i < FIELD; ++i) list.push_back(entrant(i));
    sort_by_reputation(list, 0);
    for (int32_t i = 0; i < FIELD; ++i) {
        qx3_club* side = list[static_cast<size_t>(i)];
        if (!side) continue;
        stats->set_team_position(side, seeding_position(i + 1));
        if (national_teams && side->nation) national_teams->enter_competition(side->nation, record);
    }
}

TEAM_STATS_ROW* WORLD_CUP::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t standing, uint8_t best,
                                                uint8_t worst) {
    if (stage_index < KNOCKOUT_STAGE) {
        standing = group_band(standing);
        best = group_best_band(best);
        worst = group_band(worst);
    }
    return COMP::set_club_table_zones(club, -1, standing, best, worst);
}

int16_t WORLD_CUP::get_fa_target(qx3_club* side) {
    const TEAM_STATS_ROW* row = stats && side ? stats->find_team_row(side) : nullptr;
    return fa_target(row ? row->ranking_position : 0);
}

int8_t WORLD_CUP::get_fa_verdict(qx3_club* side) {
    const TEAM_STATS_ROW* row = stats && side ? stats->find_team_row(side) : nullptr;
    return fa_verdict(row ? row->ranking_position : 0, row ? row->zones[0] : 0);
}

int32_t WORLD_CUP::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* out,
                                   const FIXTURE* fixture, int32_t) {
    if (!club || !record) return 0;
    if (fixture && fixture->stage_index == KNOCKOUT_STAGE) stage_index = KNOCKOUT_STAGE;
    auto end_for_nation = [&] {
        if (national_teams) national_teams->end_side_competition(club, record);
    };
    if (is_group(stage_index)) {
        const int8_t f = static_cast<int8_t>(fate);
        if (f == FATE_QUALIFIED_B) STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, 20, 30);
        if (f == FATE_NOTHING_TO_PLAY_FOR) {
            if (staff_records) staff_records->add_failed_to_qualify(club, record, kGroupStageCode);
            end_for_nation();
        }
        return 0;
    }
    if (stage_index != KNOCKOUT_STAGE || !fixture) return 0;
    CUP_STAGE* k = knockout();
    const int32_t round = fixture->round_index;
    const uint8_t weight = static_cast<uint8_t>(scale_by_position(50, 100, static_cast<int16_t>(round), 5));
    const uint8_t* match_stats = k ? k->fate_match_stats : nullptr;
    switch (static_cast<uint8_t>(fate)) {
    case CUP_FATE_IN: {
        const int16_t next =
            k && round + 1 < k->rounds() ? k->round_table[static_cast<size_t>(round + 1)].round_code : 0;
        STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, fixture->stage_code, next, weight);
        break;
    }
    case CUP_FATE_OUT:
        STAFF_RECORDS_REPORTS::add_knocked_out_in_round(club, record, fixture->stage_code, fixture->round_code, weight);
        end_for_nation();
        break;
    case CUP_FATE_WINNER:
        STAFF_RECORDS_REPORTS::add_cup_winners(club, fixture, match_stats);
        if (out) *out = 4;
        end_for_nation();
        break;
    case CUP_FATE_RUNNER_UP:
        STAFF_RECORDS_REPORTS::add_cup_runners_up(club, fixture, match_stats);
        end_for_nation();
        break;
    case CUP_FATE_THIRD:
        STAFF_RECORDS_REPORTS::add_cup_third_place(club, fixture, match_stats);
        end_for_nation();
        break;
    case CUP_FATE_FOURTH: end_for_nation(); break;
    default: break;
    }
    return 0;
}

void build_finals_fate_text(const qx3_club_comp* comp, int32_t club_index, int32_t fate, COMP_TEXT* text) {
    const qx3_club* club = comp_records::club_at(club_index);
    if (!club || !comp || !text) return;
    const char* tpl;
    switch (static_cast<uint8_t>(fate)) {
    case 1: tpl = "{}<%s - Team Name (e.g. Scotland)>{} win {}<%s - European Championships Name>{}"; break;
    case 2:
        tpl = "{}<%s - Team Name (e.g. Scotland)>{} finish runners-up in {}<%s - European Championships Name>{}";
        break;
    case 3:
        tpl = "{}<%s - Team Name (e.g. Scotland)>{} finish third place in {}<%s - European Championships Name>{}";
        break;
    case 4:
        tpl = "{}<%s - Team Name (e.g. Scotland)>{} finish fourth place in {}<%s - European Championships Name>{}";
        break;
    case 255: tpl = "{}<%s - Team Name (e.g. Scotland)>{} knocked out of {}<%s - European Championships Name>{}"; break;
    default:
        tpl = "{}<%s - Team Name (e.g. Scotland)>{} through to next round in {}<%s - European Championships Name>{}";
        break;
    }
    char out[400];
    const int g = club->short_name_gender;
    const int cg = comp->short_name_gender;
    lang_sprintf(out, tpl, g, g, club->short_name, cg, cg, comp->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
    text->add_link(comp->short_name, LINK_COMPETITION, object_of(comp));
}

void WORLD_CUP::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                int32_t value_2, int32_t full, COMP_TEXT* text) {
    if (!text) return;
    if (fixture) {
        COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    const int8_t f = static_cast<int8_t>(fate);
    if (is_group(value_2) && (f == FATE_QUALIFIED_B || f == FATE_NOTHING_TO_PLAY_FOR)) {
        build_group_qualification_text(club_index, static_cast<int16_t>(kGroupACode + 1 + value_2), record,
                                       static_cast<uint8_t>(fate), full != 0, text);
        return;
    }
    build_finals_fate_text(record, club_index, fate, text);
}

void WORLD_CUP::record_season_history() {
    if (CUP_STAGE* k = knockout()) k->record_season_history();
    if (national_teams) national_teams->clear_national_manager(record);
}

namespace {
// The qualifying sections in their restart order.
constexpr int32_t* kSections[] = {&well_known::WORLD_CUP_CONCACAF_QUALIFYING_SECTION,
                                  &well_known::WORLD_CUP_OCEANIA_QUALIFYING_SECTION,
                                  &well_known::WORLD_CUP_ASIAN_QUALIFYING_SECTION,
                                  &well_known::WORLD_CUP_SOUTH_AMERICAN_QUALIFYING_SECTION,
                                  &well_known::WORLD_CUP_AFRICAN_QUALIFYING_SECTION,
                                  &well_known::WORLD_CUP_EUROPEAN_QUALIFYING_SECTION};
// The section of the record when it runs as a class of its own; a section
// still made as the framework's base class has no season to restart and
// sends no qualifiers.
COMP* built_section(int32_t index) {
    qx3_club_comp* r = comp_records::comp_at(index);
    COMP* c = r ? get_comp(r->id) : nullptr;
    return c && typeid(*c) != typeid(LEAGUE) && typeid(*c) != typeid(CUP) ? c : nullptr;
}
}  // namespace

bool WORLD_CUP::every_section_built() {
    for (int32_t* index : kSections)
        if (!built_section(*index)) return false;
    return true;
}

void WORLD_CUP::start_new_season() {
    season_end_done = 0;
    for (int32_t* index : kSections)
        if (COMP* c = built_section(*index)) c->start_new_season();
    free_table();
    schedule.clear();
    schedule_count = 0;
    team_count = 0;
    active = 0;
    if (stats) stats->end_season(1);
    nation_frame::drop_stages(*this);
    planned_stage_count = 8;
    stages.assign(8, nullptr);
    season_year = static_cast<int16_t>(season_year + 4);
    own_stage_index = -1;
    last_stage_index = -1;
    season_complete = 0;
    finished = 0;
    matches_per_club = -1;
    for (SEED& s : seeding) s = SEED{};
    reset_entrants();
    if (setup_season() != 1) report_failure(kSource, 819);
    rows.clear();
}

void WORLD_CUP::save_extra(std::FILE* file) {
    uint8_t b[EXTRA_BYTES] = {};
    for (int32_t i = 0; i < FIELD; ++i) {
        le::put_i32(b + i * 5, seeding[i].club ? seeding[i].club->id : -1);
        b[i * 5 + 4] = seeding[i].pot;
    }
    le::put_i16(b + 160, seeding_day);
    le::put_i16(b + 162, seeding_year_offset);
    if (!file || std::fwrite(b, 1, EXTRA_BYTES, file) != EXTRA_BYTES) report_failure(kSource, 1290);
}

int32_t WORLD_CUP::load_extra(std::FILE* file) {
    uint8_t b[EXTRA_BYTES];
    if (!file || std::fread(b, 1, 160, file) != 160) {
        report_failure(kSource, 1266);
        return 0;
    }
    if (std::fread(b + 160, 1, 2, file) != 2) {
        report_failure(kSource, 1274);
        return 0;
    }
    if (std::fread(b + 162, 1, 2, file) != 2) {
        report_failure(kSource, 1281);
        return 0;
    }
    SEED loaded[FIELD];
    for (int32_t i = 0; i < FIELD; ++i) {
        const int32_t id = le::get_i32(b + i * 5);
        // An id outside the club table is a damaged file.
        if (id < -1 || id >= database.club_count) {
            report_failure(kSource, 1282);
            return 0;
        }
        loaded[i].club = id == -1 ? nullptr : comp_records::club_at(id);
        loaded[i].pot = b[i * 5 + 4];
    }
    const int16_t day = le::get_i16(b + 160);
    if (day < 0 || day > 365) {
        report_failure(kSource, 1283);
        return 0;
    }
    std::copy(loaded, loaded + FIELD, seeding);
    seeding_day = day;
    seeding_year_offset = le::get_i16(b + 162);
    return 1;
}
