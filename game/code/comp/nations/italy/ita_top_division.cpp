// The Italian top divisions: the table, the first season's fixed list, the
// check of level points across the zone boundaries and its play-off stage.
#include "ita_top_division.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "errors.h"
#include "ita_play_off_state.h"
#include "nation_frame.h"
#include "officials_manager.h"
#include "uefa_seeding.h"
#include "well_known.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
constexpr int16_t kPlayOffRound = 160;
constexpr int8_t FATE_PENDING = FATE_PROMOTION_PLAY_OFF;

using namespace nation_frame::calendar_names;

// The small table of a row's results against the clubs level with it.
LEAGUE_BLOCK level_results(const LEAGUE& league, const LEAGUE_ROW& row) {
    LEAGUE_BLOCK b;
    for (const HEAD_TO_HEAD& h : row.head_to_head) {
        if (!h.club) continue;
        const LEAGUE_ROW* other = nullptr;
        for (const LEAGUE_ROW& r : league.rows)
            if (r.club == h.club) other = &r;
        if (!other || other->overall.points != row.overall.points) continue;
        b.played = static_cast<uint8_t>(b.played + h.block.played);
        b.won = static_cast<uint8_t>(b.won + h.block.won);
        b.drawn = static_cast<uint8_t>(b.drawn + h.block.drawn);
        b.lost = static_cast<uint8_t>(b.lost + h.block.lost);
        b.goals_for = static_cast<int16_t>(b.goals_for + h.block.goals_for);
        b.goals_against = static_cast<int16_t>(b.goals_against + h.block.goals_against);
    }
    b.points = static_cast<int16_t>(b.won * league.win_points + b.drawn * league.draw_points);
    return b;
}

// Head-to-head order of two small tables: points, then the league's rules
// other than head-to-head; 0 when level.
int compare_level_results(const LEAGUE& league, const LEAGUE_BLOCK& a, const LEAGUE_BLOCK& b) {
    if (a.points != b.points) return a.points > b.points ? -1 : 1;
    for (uint8_t rule : league.tie_break_rules) {
        if (rule == 0) break;
        int x = 0, y = 0;
        if (rule == 1) {
            x = a.goals_for - a.goals_against;
            y = b.goals_for - b.goals_against;
        } else if (rule == 2) {
            x = a.goals_for;
            y = b.goals_for;
        } else if (rule == 3) {
            x = a.won;
            y = b.won;
        } else {
            continue;
        }
        if (x != y) return x > y ? -1 : 1;
    }
    return 0;
}
}  // namespace

ITA_TOP_DIVISION::ITA_TOP_DIVISION(const italy::TOP_DIVISION_VALUES& values, int16_t season_year,
                                   qx3_club_comp* comp_record)
    : values_(values) {
    importance = 20;
    const nation_frame::CONSTRUCTED made = nation_frame::construct_league(
        *this, season_year, comp_record, 17, 0,
        [this] {
            const int32_t chosen = select_clubs();
            if (chosen == 1) set_first_season_fixtures();
            return chosen;
        },
        values_.source, [this] { play_off_ties = 0; });
    // The season's end work waits for the check of level points.
    if (made == nation_frame::CONSTRUCT_NEW) season_end_done = 1;
    if (made == nation_frame::CONSTRUCT_LOADED) italy::check_play_off_ties(play_off_ties, team_count);
}

ITA_TOP_DIVISION::~ITA_TOP_DIVISION() = default;

int32_t ITA_TOP_DIVISION::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    // Goal difference, goals scored, head-to-head.
    rules.tie_breaks[0] = 1;
    rules.tie_breaks[1] = 2;
    rules.tie_breaks[2] = 4;
    for (int k = 0; k < 4; ++k) rules.places[k] = values_.places[k];
    rules.upper = values_.upper ? *values_.upper : -1;
    rules.lower = values_.lower ? *values_.lower : -1;
    rules.flags = 2;
    rules.substitutes_named = 7;
    rules.substitutes_used = 3;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = static_cast<uint16_t>(league_flags | 0x40);
    level_points_undecided = 1;
    nation_frame::fetch_league_calendar(*this, values_.source, 40);
    return 1;
}

int32_t ITA_TOP_DIVISION::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, values_.teams, values_.share)) return 0;
    if (values_.tv_money > 0) pay_tv_rights(values_.tv_money, nullptr);
    return 1;
}

void ITA_TOP_DIVISION::set_first_season_fixtures() {
    fixed_fixtures.clear();
    if (!values_.first_half) return;
    const int16_t per = static_cast<int16_t>(values_.teams / 2);
    const int16_t half = static_cast<int16_t>(values_.teams - 1);
    auto find = [this](const char* name) {
        for (const LEAGUE_ROW& r : rows)
            if (r.club && name && std::strcmp(r.club->short_name, name) == 0) return r.club->id;
        return -1;
    };
    const DATE first = DATE::from_day_month_year(values_.first_day, values_.first_month, 2000);
    std::vector<FIXED_FIXTURE> list;
    for (int16_t leg = 0; leg < 2; ++leg)
        for (int16_t r = 0; r < half; ++r) {
            std::vector<italy::PAIRING> round(values_.first_half + r * per, values_.first_half + (r + 1) * per);
            if (leg == 1) {
                // The return round: home and away exchanged, in the order of
                // the new home clubs' names.
                for (italy::PAIRING& p : round) std::swap(p.home, p.away);
                std::stable_sort(round.begin(), round.end(), [](const italy::PAIRING& a, const italy::PAIRING& b) {
                    return std::strcmp(a.home, b.home) < 0;
                });
            }
            for (const italy::PAIRING& p : round) {
                FIXED_FIXTURE f;
                f.date = first;
                f.home_id = find(p.home);
                f.away_id = find(p.away);
                // A club of the list missing from the table: the season's
                // fixtures are generated instead.
                if (f.home_id < 0 || f.away_id < 0) return;
                list.push_back(f);
            }
        }
    fixed_fixtures = std::move(list);
}

bool ITA_TOP_DIVISION::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(values_.calendar(season_year), 0, out);
        return true;
    }
    if (stage_index != 0) return false;
    // The play-off round: extra time and penalties, the pairs in the order
    // given, the higher-placed club first.
    const int16_t ties = play_off_ties;
    const nation_frame::CUP_ROUND_ROW row{values_.draw_day, MAY, 1, MON, values_.match_day, MAY, 1, SUN, 1, 40,
                                          kPlayOffRound, 0, {515, 0, 0}, 5, static_cast<int16_t>(2 * ties), ties,
                                          static_cast<int16_t>(2 * ties), 0, 0, 1, 0, 0, 0, 0};
    cup_rounds_to_schedule(nation_frame::cup_rounds(&row, 1, season_year), 0, out);
    out.is_league = false;
    return true;
}

int32_t ITA_TOP_DIVISION::load_extra(std::FILE* file) { return italy::load_play_off_ties(file, play_off_ties); }

void ITA_TOP_DIVISION::save_extra(std::FILE* file) {
    if (italy::save_play_off_ties(file, play_off_ties) != 1) report_failure(values_.source, 60);
}

std::vector<uint8_t> ITA_TOP_DIVISION::tie_zones() const {
    const int n = static_cast<int>(rows.size());
    std::vector<uint8_t> zone(rows.size(), 0);
    auto mark = [&](int from, int to, uint8_t code) {  // 1-based positions
        for (int p = std::max(from, 1); p <= to && p <= n; ++p) zone[static_cast<size_t>(p - 1)] = code;
    };
    mark(1, 1, 1);
    if (values_.european) {
        int c = 1, u = 1;
        if (uefa_seeding) UEFA_SEEDING::get_club_entry(comp_records::nation_at(well_known::ITALY), &c, &u);
        mark(2, c, 2);
        mark(c + 1, c + u, 3);
        mark(c + u + 1, c + u + 2, 4);
        mark(n - zone_counts[3] + 1, n, 5);
    } else {
        mark(2, zone_counts[0], 2);
        mark(n - zone_counts[3] + 1, n, 3);
    }
    return zone;
}

void ITA_TOP_DIVISION::order_tied_block(int16_t points) {
    size_t from = rows.size(), to = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].club && rows[i].overall.points == points) {
            from = std::min(from, i);
            to = i + 1;
        }
    if (from >= to) return;
    std::vector<LEAGUE_BLOCK> results;
    for (size_t i = from; i < to; ++i) results.push_back(level_results(*this, rows[i]));
    std::vector<size_t> order;
    for (size_t i = from; i < to; ++i) order.push_back(i - from);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = compare_level_results(*this, results[a], results[b]);
        if (c) return c < 0;
        return std::strcmp(rows[from + a].club->name, rows[from + b].club->name) < 0;
    });
    LEAGUE_TABLE block;
    for (size_t k : order) block.push_back(rows[from + k]);
    for (size_t k = 0; k < block.size(); ++k) rows[from + k] = block[k];
    for (size_t i = 0; i < rows.size(); ++i) rows[i].position = static_cast<uint8_t>(i);
}

bool ITA_TOP_DIVISION::process_day(const DATE* today, int8_t end_of_day) {
    const bool result = LEAGUE::process_day(today, end_of_day);
    // The check, once, at the end of the day the table is complete.
    if (!(season_complete && planned_stage_count == 0 && end_of_day && level_points_undecided)) return result;
    season_end_done = 0;
    const std::vector<uint8_t> zone = tie_zones();
    bool found = false;
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i].overall.points != rows[i + 1].overall.points || zone[i] == zone[i + 1]) continue;
        found = true;
        order_tied_block(rows[i].overall.points);
        // Serie A orders the first tied block only.
        if (!values_.every_block) break;
    }
    if (!found) {
        settle_by_table();
        return result;
    }
    planned_stage_count = 1;
    stages.assign(1, nullptr);
    advance_stage();
    return result;
}

void ITA_TOP_DIVISION::settle_by_table() {
    planned_stage_count = 0;
    last_stage_index = -1;
    stages.clear();
    play_off_ties = 0;
    for (LEAGUE_ROW& r : rows)
        if (r.fate == FATE_PENDING) r.fate = FATE_NONE;
    level_points_undecided = 0;
    season_complete = 0;
    end_of_stage();
    // The prize money and the final positions; the table is complete again.
    is_finished(0, 0);
}

void ITA_TOP_DIVISION::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(values_.source, 830);
        return;
    }
    ++last_stage_index;
    if (last_stage_index == 0) create_play_off_stage();
}

void ITA_TOP_DIVISION::create_play_off_stage() {
    const std::vector<uint8_t> zone = tie_zones();
    std::vector<qx3_club*> clubs;
    for (size_t i = 0; i < rows.size();) {
        if (i + 1 < rows.size() && rows[i].club && rows[i + 1].club &&
            rows[i].overall.points == rows[i + 1].overall.points && zone[i] != zone[i + 1]) {
            clubs.push_back(rows[i].club);
            clubs.push_back(rows[i + 1].club);
            rows[i].worst_position = static_cast<uint8_t>(i + 2);
            rows[i + 1].best_position = static_cast<uint8_t>(i + 1);
            rows[i].fate = FATE_PENDING;
            rows[i + 1].fate = FATE_PENDING;
            i += 2;
            continue;
        }
        // Level on points but in no pair: the place it was sorted to.
        if (i > 0 && rows[i].overall.points == rows[i - 1].overall.points) {
            rows[i].best_position = static_cast<uint8_t>(i + 1);
            rows[i].worst_position = static_cast<uint8_t>(i + 1);
        }
        ++i;
    }
    if (clubs.empty()) {
        settle_by_table();
        return;
    }
    play_off_ties = static_cast<uint8_t>(clubs.size() / 2);
    COMP_SCHEDULE table;
    get_schedule(0, table);
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, static_cast<int16_t>(clubs.size()), clubs.data(), 1, record, cup_rounds_from_schedule(table),
                  season_year, 0, COMP_DOMESTIC_CLUBS, 0, 20, 1, false, 0, nullptr);
    if (!stage) {
        // The table as it stands then settles the season: it still ends.
        report_failure(values_.source, 932);
        settle_by_table();
        return;
    }
    stage->substitutes_named = substitutes_named;
    stage->substitutes_used = substitutes_used;
    stages.assign(1, nullptr);
    stages[0] = stage;
    last_stage_index = 0;
    stage->complete_round(0);
    // The table keeps its order until the next season's rules.
    tie_break_rules[0] = 6;
}

int32_t ITA_TOP_DIVISION::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                                           const FIXTURE* fixture, int32_t value) {
    if (stage_index == -1 && !fixture) return LEAGUE::record_club_fate(club, fate, stage_index, delivery, fixture, value);
    if (static_cast<uint8_t>(fate) != CUP_FATE_WINNER || !club) return -1;
    auto* stage = last_stage_index >= 0 && !stages.empty() ? dynamic_cast<CUP_STAGE*>(stages[0]) : nullptr;
    // One of the two clubs of the deciding match.
    auto in_tie = [stage, fixture](const qx3_club* c) {
        if (!c) return false;
        if (fixture) return c == fixture->home || c == fixture->away;
        if (!stage) return false;
        for (const CUP_TEAM_ENTRY& e : stage->entries)
            if (e.club == c) return true;
        return false;
    };
    LEAGUE_ROW* row = find_club_row(club);
    if (!row) return -1;
    const size_t w = static_cast<size_t>(row - rows.data());
    if (w > 0 && in_tie(rows[w - 1].club) && rows[w - 1].fate == FATE_PENDING) {
        std::swap(rows[w - 1], rows[w]);
        rows[w - 1].position = static_cast<uint8_t>(w - 1);
        rows[w].position = static_cast<uint8_t>(w);
        rows[w - 1].fate = FATE_NONE;
        rows[w].fate = FATE_NONE;
    } else if (w + 1 < rows.size() && in_tie(rows[w + 1].club)) {
        rows[w].position = static_cast<uint8_t>(w);
        rows[w + 1].position = static_cast<uint8_t>(w + 1);
        rows[w].fate = FATE_NONE;
        rows[w + 1].fate = FATE_NONE;
    }
    for (const LEAGUE_ROW& r : rows)
        if (r.fate == FATE_PENDING) return -1;
    // Settled: the final fates in the frozen order, then the prize money;
    // no fate news from the stage.
    level_points_undecided = 0;
    season_complete = 0;
    end_of_stage();
    is_finished(0, 0);
    return -1;
}

bool ITA_TOP_DIVISION::restart_season() {
    planned_stage_count = 0;
    play_off_ties = 0;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, values_.source)) return false;
    season_end_done = 1;
    return true;
}
