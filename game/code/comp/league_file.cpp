// The league's own file in the temporary folder ("<name>_<id>.tmp"), which
// the saved game packs and a load unpacks before the league is built.
#include "league.h"

#include "Database.h"
#include "comp_file_io.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "errors.h"
#include "game_state.h"
#include "Cup.h"
#include "league_stage.h"
#include "os.h"
#include "write_beside.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Bounds a damaged file cannot pass.
constexpr int32_t MAX_FILE_TEAMS = 127;
constexpr int32_t MAX_FILE_SCHEDULE = 1000;
constexpr int32_t MAX_FILE_ENTRIES = 10000;
constexpr int32_t MAX_FILE_STAGES = 64;
constexpr int32_t MAX_FILE_HISTORY = 5000;

bool valid_club_id(int32_t id) { return id == -1 || (id >= 0 && id < database.club_count); }

// The characters a file name made from a competition name may keep.
bool safe_name_char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
           c == '-';
}

}  // namespace

std::string LEAGUE::file_name(int32_t current, bool) const {
    std::string name = record ? record->name : "";
    for (char& c : name)
        if (!safe_name_char(static_cast<unsigned char>(c))) c = '_';
    // The season-year file is written and read under the same name.
    int32_t number = current ? (record ? record->id : -1) : season_year;
    return name + "_" + std::to_string(number) + ".tmp";
}

void LEAGUE::write_fields(FILE_WRITER& w) const {
    w.i16(round_count);
    w.i16(team_count);
    w.i16(season_year);
    w.u8(kind);
    w.u8(team_kind);
    w.i16(stage_code);
    w.i32(record ? record->id : -1);
    w.i16(schedule_count);
    w.u8(win_points);
    w.u8(draw_points);
    w.u8(fixture_tag);
    w.bytes(tie_break_rules, 4);
    w.bytes(zone_counts, 4);
    w.i16(static_cast<int16_t>(league_flags));
    w.i16(fixture_value);
    w.i16(static_cast<int16_t>(result_rules));
    w.i32(parent_index);
    w.i32(next_linked_index);
}

int32_t LEAGUE::read_fields(FILE_READER& r) {
    round_count = r.i16();
    team_count = r.i16();
    season_year = r.i16();
    kind = r.u8();
    team_kind = r.u8();
    stage_code = r.i16();
    const int32_t record_id = r.i32();
    schedule_count = r.i16();
    win_points = r.u8();
    draw_points = r.u8();
    fixture_tag = r.u8();
    r.bytes(tie_break_rules, 4);
    r.bytes(zone_counts, 4);
    league_flags = static_cast<uint16_t>(r.i16());
    fixture_value = r.i16();
    result_rules = static_cast<uint16_t>(r.i16());
    parent_index = r.i32();
    next_linked_index = r.i32();
    return record_id;
}

bool LEAGUE::write_tail(std::FILE* file, bool) {
    FILE_WRITER w(file);
    std::vector<uint8_t> b(LEAGUE_SCHEDULE_ENTRY_BYTES);
    for (int16_t i = 0; i < schedule_count; ++i) {
        LEAGUE_SCHEDULE_ENTRY e = static_cast<size_t>(i) < schedule.size() ? schedule[static_cast<size_t>(i)]
                                                                           : LEAGUE_SCHEDULE_ENTRY{};
        encode_schedule_entry(e, b.data());
        w.bytes(b.data(), b.size());
    }
    w.i32(owned_buffer_2.empty() ? 0 : 1);
    w.i16(count_a);
    if (!owned_buffer_2.empty()) {
        std::vector<uint8_t> entries(static_cast<size_t>(count_a) * 19, 0);
        std::memcpy(entries.data(), owned_buffer_2.data(), std::min(entries.size(), owned_buffer_2.size()));
        w.bytes(entries.data(), entries.size());
    }
    if (team_count > 0) {
        uint8_t row[LEAGUE_ROW_BYTES];
        for (int16_t i = 0; i < team_count; ++i) {
            LEAGUE_ROW r = static_cast<size_t>(i) < rows.size() ? rows[static_cast<size_t>(i)] : LEAGUE_ROW{};
            encode_league_row(r, row);
            w.bytes(row, sizeof row);
        }
        bool h2h = !rows.empty() && !rows[0].head_to_head.empty();
        w.i32(h2h ? 1 : 0);
        if (h2h)
            for (const LEAGUE_ROW& r : rows)
                for (int16_t k = 0; k + 1 < team_count; ++k) {
                    HEAD_TO_HEAD e = static_cast<size_t>(k) < r.head_to_head.size() ? r.head_to_head[static_cast<size_t>(k)]
                                                                                   : HEAD_TO_HEAD{};
                    uint8_t p[HEAD_TO_HEAD_BYTES];
                    le::put_i32(p, e.club ? e.club->id : -1);
                    p[4] = e.block.played;
                    p[5] = e.block.won;
                    p[6] = e.block.drawn;
                    p[7] = e.block.lost;
                    le::put_i16(p + 8, e.block.goals_for);
                    le::put_i16(p + 10, e.block.goals_against);
                    le::put_i16(p + 12, e.block.points);
                    w.bytes(p, sizeof p);
                }
        bool history = !rows.empty() && !rows[0].position_history.empty();
        w.i32(history ? 1 : 0);
        if (history)
            for (const LEAGUE_ROW& r : rows) {
                std::vector<uint8_t> h(static_cast<size_t>(std::max<int16_t>(matches_per_club, 0)), 0);
                std::memcpy(h.data(), r.position_history.data(), std::min(h.size(), r.position_history.size()));
                w.bytes(h.data(), h.size());
            }
    }
    return w.ok;
}

bool LEAGUE::read_tail(std::FILE* file, bool, bool) {
    FILE_READER r(file);
    if (schedule_count < 0 || schedule_count > MAX_FILE_SCHEDULE || team_count < 0 || team_count > MAX_FILE_TEAMS)
        return false;
    schedule.assign(static_cast<size_t>(schedule_count), {});
    std::vector<uint8_t> b(LEAGUE_SCHEDULE_ENTRY_BYTES);
    for (LEAGUE_SCHEDULE_ENTRY& e : schedule) {
        r.bytes(b.data(), b.size());
        decode_schedule_entry(b.data(), e);
    }
    int32_t has_buffer = r.i32();
    count_a = r.i16();
    if (!r.ok || count_a < 0 || count_a > MAX_FILE_ENTRIES) return false;
    owned_buffer_2.clear();
    if (has_buffer && count_a) {
        owned_buffer_2.assign(static_cast<size_t>(count_a) * 19, 0);
        r.bytes(owned_buffer_2.data(), owned_buffer_2.size());
        for (int16_t i = 0; i < count_a && r.ok; ++i)
            if (!valid_club_id(le::get_i32(owned_buffer_2.data() + 19 * i))) return false;
    }
    rows.clear();
    if (team_count > 0) {
        compute_matches_per_club();
        if (matches_per_club < 0 || matches_per_club > MAX_FILE_HISTORY) return false;
        rows.assign(static_cast<size_t>(team_count), {});
        uint8_t row[LEAGUE_ROW_BYTES];
        for (LEAGUE_ROW& x : rows) {
            r.bytes(row, sizeof row);
            if (!r.ok) return false;
            int32_t id = -1;
            decode_league_row(row, x, &id);
            if (!valid_club_id(id)) return false;
            x.club = comp_records::club_at(id);
        }
        int32_t h2h = r.i32();
        if (!r.ok || (h2h != 0 && h2h != 1)) return false;
        if (h2h)
            for (LEAGUE_ROW& x : rows) {
                x.head_to_head.assign(static_cast<size_t>(team_count - 1), {});
                for (HEAD_TO_HEAD& e : x.head_to_head) {
                    uint8_t p[HEAD_TO_HEAD_BYTES];
                    r.bytes(p, sizeof p);
                    if (!r.ok) return false;
                    int32_t id = le::get_i32(p);
                    if (!valid_club_id(id)) return false;
                    e.club = comp_records::club_at(id);
                    e.block.played = p[4];
                    e.block.won = p[5];
                    e.block.drawn = p[6];
                    e.block.lost = p[7];
                    e.block.goals_for = le::get_i16(p + 8);
                    e.block.goals_against = le::get_i16(p + 10);
                    e.block.points = le::get_i16(p + 12);
                }
            }
        int32_t history = r.i32();
        if (!r.ok || (history != 0 && history != 1)) return false;
        if (history)
            for (LEAGUE_ROW& x : rows) {
                x.position_history.assign(static_cast<size_t>(matches_per_club), 0);
                r.bytes(x.position_history.data(), x.position_history.size());
            }
    }
    return r.ok;
}

int32_t LEAGUE::save_file(int32_t current) {
    if (!current && !active) return 1;
    if (!record) report_failure(__FILE__, __LINE__);
    std::string name = file_name(current, false);
    std::string path = make_data_path("QX3_TEMP", name.c_str());
    if (path.empty()) {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    const BESIDE_RESULT written = write_beside(path, [&](std::FILE* f) {
        bool ok = write_comp_file_head(f, *this, name);
        FILE_WRITER w(f);
        w.i16(required_capacity);
        w.i16(required_seats);
        w.u8(prize_mode);
        w.i32(prize_base);
        w.i32(season_complete);
        uint8_t date[DATE::BYTES];
        last_processed_date.write_bytes(date);
        w.bytes(date, sizeof date);
        w.i16(matches_per_club);
        write_comp_file_settings(w, *this);
        w.i16(kept_value_1);
        w.i16(kept_value_2);
        w.i32(active);
        w.u8(finished);
        write_fields(w);
        w.i32(level_points_undecided);
        return ok && w.ok && write_tail(f, false) && write_comp_file_stages(f, *this);
    });
    if (written != BESIDE_RESULT::ok) {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    return 1;
}

void LEAGUE::save_to_disk(int32_t current) { save_file(current); }

int32_t LEAGUE::load_from_disk(int32_t current) {
    std::string name = file_name(current, true);
    std::string path = make_data_path("QX3_TEMP", name.c_str());
    std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    auto fail = [&](int line) {
        report_failure(__FILE__, line);
        std::fclose(f);
        rows.clear();
        schedule.clear();
        return 0;
    };
    FILE_READER r(f);
    bool has_stats = false;
    if (!read_comp_file_flag(r, *this, has_stats)) return fail(__LINE__);
    if (owns_parts) {
        delete stats;
        for (COMP* s : stages) delete s;
        stages.clear();
    }
    stats = nullptr;
    owns_parts = true;
    if (!read_comp_file_stats(f, *this, has_stats)) return fail(__LINE__);
    const bool old_flags = saved_version_magnitude() <= 253970;
    required_capacity = r.i16();
    required_seats = r.i16();
    prize_mode = r.u8();
    prize_base = r.i32();
    season_complete = r.i32();
    uint8_t date[DATE::BYTES] = {};
    r.bytes(date, sizeof date);
    last_processed_date = DATE::read_bytes(date);
    matches_per_club = r.i16();
    read_comp_file_settings(r, old_flags).apply_to(*this);
    kept_value_1 = r.i16();
    kept_value_2 = r.i16();
    active = read_comp_file_flag32(r, old_flags);
    finished = r.u8();
    const int32_t record_id = read_fields(r);
    level_points_undecided = r.i32();
    if (!r.ok) return fail(__LINE__);
    if (record_id != -1 && !comp_records::comp_at(record_id)) return fail(__LINE__);
    record = record_id == -1 ? nullptr : comp_records::comp_at(record_id);
    if (matches_per_club < -1 || matches_per_club > MAX_FILE_HISTORY) return fail(__LINE__);
    auto valid_comp = [](int32_t id) { return id == -1 || comp_records::comp_at(id) != nullptr; };
    if ((fixed_venue != -1 && !comp_records::stadium_at(fixed_venue)) || !valid_comp(parent_index) ||
        !valid_comp(next_linked_index))
        return fail(__LINE__);
    if (!read_tail(f, false, old_flags)) return fail(__LINE__);
    planned_stage_count = r.i32();
    last_stage_index = r.i32();
    own_stage_index = static_cast<int8_t>(r.u8());
    if (!r.ok || planned_stage_count < 0 || planned_stage_count > MAX_FILE_STAGES || last_stage_index < -1 ||
        last_stage_index >= planned_stage_count)
        return fail(__LINE__);
    stages.assign(static_cast<size_t>(planned_stage_count), nullptr);
    for (int32_t i = 0; i <= last_stage_index; ++i) {
        COMP* stage = read_stage_record(f);
        if (!stage) return fail(__LINE__);
        stages[static_cast<size_t>(i)] = stage;
    }
    team_list_capacity = r.i16();
    count_b = r.i16();
    if (!r.ok || team_list_capacity < 0 || count_b < 0 || count_b > team_list_capacity ||
        team_list_capacity > MAX_FILE_ENTRIES)
        return fail(__LINE__);
    owned_buffer_1.clear();
    if (count_b) {
        owned_buffer_1.assign(static_cast<size_t>(team_list_capacity) * 6, 0);
        r.bytes(owned_buffer_1.data(), owned_buffer_1.size());
        for (int16_t i = 0; i < count_b && r.ok; ++i)
            if (!valid_club_id(le::get_i32(owned_buffer_1.data() + 6 * i))) return fail(__LINE__);
    }
    if (!r.ok) return fail(__LINE__);
    std::fclose(f);
    return 1;
}
