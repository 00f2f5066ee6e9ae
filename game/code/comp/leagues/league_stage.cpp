#include "league_stage.h"

#include "Database.h"
#include "comp_file_io.h"
#include "comp_records.h"
#include "errors.h"
#include "fix_man.h"
#include "game_state.h"

#include <cstring>

LEAGUE_STAGE::LEAGUE_STAGE(COMP* parent, int16_t teams, qx3_club** clubs, int16_t rounds, qx3_club_comp* rec,
                           const LEAGUE_SCHEDULE_ENTRY* sched, int16_t sched_count, uint8_t win, uint8_t draw,
                           uint8_t tag, const uint8_t rules[4], const uint8_t zones[4], int16_t year,
                           int8_t stage_index, int16_t code, uint8_t imp, uint8_t scope, uint16_t results,
                           uint16_t lflags, int16_t per_club, int32_t prize, uint8_t mode) {
    kind = COMP_KIND_LEAGUE;
    team_count = teams;
    round_count = rounds;
    record = rec;
    win_points = win;
    draw_points = draw;
    fixture_tag = tag;
    if (rules) std::memcpy(tie_break_rules, rules, 4);
    if (zones) std::memcpy(zone_counts, zones, 4);
    season_year = year;
    own_stage_index = stage_index;
    stage_code = code;
    importance = imp;
    team_kind = scope;
    result_rules = results;
    league_flags = lflags;
    matches_per_club = per_club;
    prize_base = prize;
    prize_mode = mode;
    parent_index = next_linked_index = -1;
    planned_stage_count = -1;
    last_stage_index = -1;
    if (parent) {
        substitutes_named = parent->substitutes_named;
        substitutes_used = parent->substitutes_used;
    }
    if (sched && sched_count > 0) {
        schedule.assign(sched, sched + sched_count);
        schedule_count = sched_count;
    }
    rows.assign(static_cast<size_t>(teams > 0 ? teams : 0), {});
    for (int16_t i = 0; i < teams; ++i) init_table_row(i, clubs ? clubs[i] : nullptr, 0);
    if (!schedule.empty()) {
        if (create_round_robin()) sort_table();
    } else {
        one_day_schedule();
        sort_table();
    }
}

void LEAGUE_STAGE::one_day_schedule() {
    LEAGUE_SCHEDULE_ENTRY e;
    e.day_of_year = static_cast<uint16_t>(current_date.day);
    e.year_offset = static_cast<uint16_t>(current_date.year - season_year);
    e.time_slot = 0;
    schedule.assign(1, e);
    schedule_count = 1;
}

LEAGUE_STAGE* LEAGUE_STAGE::construct_for_load(int16_t teams, int16_t count) {
    LEAGUE_STAGE* s = new LEAGUE_STAGE();
    s->team_count = teams;
    s->rows.assign(static_cast<size_t>(teams > 0 ? teams : 0), {});
    if (count > 0) {
        s->schedule.assign(static_cast<size_t>(count), {});
        s->schedule_count = count;
    } else {
        s->one_day_schedule();
    }
    s->parent_index = s->next_linked_index = -1;
    s->planned_stage_count = -1;
    s->last_stage_index = -1;
    return s;
}

bool LEAGUE_STAGE::save(std::FILE* f) {
    FILE_WRITER w(f);
    w.u8(prize_mode);
    w.i32(prize_base);
    w.i32(season_complete);
    w.i16(matches_per_club);
    w.u8(importance);
    w.u8(substitutes_named);
    w.u8(substitutes_used);
    if (!record) report_failure(__FILE__, __LINE__);
    write_fields(w);
    w.u8(static_cast<uint8_t>(own_stage_index));
    return w.ok && write_tail(f, true);
}

bool LEAGUE_STAGE::load(std::FILE* f) {
    FILE_READER r(f);
    int16_t teams = team_count, count = schedule_count;
    prize_mode = r.u8();
    prize_base = r.i32();
    season_complete = r.i32();
    matches_per_club = r.i16();
    importance = r.u8();
    substitutes_named = r.u8();
    substitutes_used = r.u8();
    const int32_t record_id = read_fields(r);
    own_stage_index = static_cast<int8_t>(r.u8());
    // The block must agree with the sizes its parent announced.
    if (!r.ok || team_count != teams || (count > 0 && schedule_count != count) || own_stage_index < 0) return false;
    if (record_id != -1 && !comp_records::comp_at(record_id)) return false;
    if ((parent_index != -1 && !comp_records::comp_at(parent_index)) ||
        (next_linked_index != -1 && !comp_records::comp_at(next_linked_index)))
        return false;
    record = record_id == -1 ? nullptr : comp_records::comp_at(record_id);
    if (matches_per_club < -1) return false;
    return read_tail(f, true, false);
}

SUB_LEAGUE::SUB_LEAGUE(int16_t count, const int32_t* club_ids, int32_t round_from, int32_t round_to,
                       const DATE* from_date, const DATE* to_date, int32_t competition_id, uint8_t win,
                       uint8_t draw, const uint8_t rules[4], int32_t wanted_count,
                       const std::vector<FIXTURE>* fixtures) {
    win_points = win;
    draw_points = draw;
    if (rules) std::memcpy(tie_break_rules, rules, 4);
    std::memset(zone_counts, 0, sizeof zone_counts);
    planned_stage_count = 0;
    last_stage_index = -1;
    stats = nullptr;
    own_stage_index = -2;
    round_count = 0;
    season_complete = 1;
    record = comp_records::comp_at(competition_id);
    team_count = count > 0 ? count : 0;
    rows.assign(static_cast<size_t>(team_count), {});
    for (int16_t i = 0; i < team_count; ++i) init_table_row(i, comp_records::club_at(club_ids ? club_ids[i] : -1), 0);
    enter_fixtures(round_from, round_to, from_date, to_date, competition_id, wanted_count, fixtures);
    sort_table();
}

int32_t SUB_LEAGUE::enter_fixtures(int32_t round_from, int32_t round_to, const DATE* from_date, const DATE* to_date,
                                   int32_t competition_id, int32_t wanted_count, const std::vector<FIXTURE>* fixtures) {
    std::vector<FIXTURE> found;
    if (!fixtures) {
        if (!fix_man) return 1;
        DATE from = from_date ? *from_date : current_date;
        int32_t y = from.year, d = from.day, s = 0;
        fix_man->find_next_fixtures(y, d, s, 1, competition_id, round_from, round_from == -1 ? -1 : round_to, -1, -1,
                                    wanted_count, &found, 1, -2, -1, 0);
        fixtures = &found;
    }
    for (const FIXTURE& f : *fixtures) {
        if (to_date && f.get_date() > *to_date) continue;
        if (!f.is_played()) continue;
        if (find_club_row(f.home) && find_club_row(f.away)) {
            FIXTURE copy = f;
            process_fixture(copy, nullptr);
        }
    }
    return 1;
}
