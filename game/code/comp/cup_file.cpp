// The cup's own file in the temporary folder ("<name>_<id>.tmp"): the
// statistics, the class data, the cup's fields, its rounds, entries and ties,
// its stages and its team list. Every count, stage kind and id is checked
// against its table before it is used.
#include "Cup.h"

#include "Database.h"
#include "comp_file_io.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "cup_stage.h"
#include "errors.h"
#include "game_state.h"
#include "league_stage.h"
#include "os.h"
#include "write_beside.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kSource = "Cup.cpp";
constexpr int32_t MAX_FILE_ROUNDS = 64;
constexpr int32_t MAX_FILE_TEAMS = 4096;
constexpr int32_t MAX_FILE_TIES = 2048;
constexpr int32_t MAX_FILE_STAGES = 64;
constexpr int32_t MAX_FILE_ENTRIES = 10000;
constexpr int32_t MAX_FILE_SCHEDULE = 1000;

bool safe_name_char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
           c == '-';
}
bool valid_club_id(int32_t id) { return id == -1 || (id >= 0 && id < database.club_count); }
bool valid_comp_index(int32_t id) { return id == -1 || comp_records::comp_at(id) != nullptr; }
}  // namespace

std::string CUP::file_name(int32_t current) {
    std::string name = record ? record->name : "";
    for (char& c : name)
        if (!safe_name_char(static_cast<unsigned char>(c))) c = '_';
    int32_t number = current ? (record ? record->id : -1) : season_year;
    return name + "_" + std::to_string(number) + ".tmp";
}

namespace {
void write_rounds(FILE_WRITER& w, const std::vector<CUP_ROUND>& rounds) {
    uint8_t b[CUP_ROUND_DESCRIPTOR_BYTES];
    for (const CUP_ROUND& r : rounds) {
        encode_cup_round(r, b);
        w.bytes(b, sizeof b);
    }
}
void write_entries(FILE_WRITER& w, const std::vector<CUP_TEAM_ENTRY>& entries) {
    uint8_t b[CUP_TEAM_ENTRY_BYTES];
    for (const CUP_TEAM_ENTRY& e : entries) {
        encode_cup_entry(e, b);
        w.bytes(b, sizeof b);
    }
}
void write_ties(FILE_WRITER& w, const std::vector<std::vector<CUP_TIE>>& table) {
    uint8_t b[CUP_TIE_BYTES];
    for (const auto& ties : table)
        for (const CUP_TIE& t : ties) {
            encode_cup_tie(t, b);
            w.bytes(b, sizeof b);
        }
}
// Reads R descriptors; false when a tie count is out of bounds.
bool read_rounds(FILE_READER& r, std::vector<CUP_ROUND>& rounds, int32_t count) {
    rounds.assign(static_cast<size_t>(count), CUP_ROUND{});
    uint8_t b[CUP_ROUND_DESCRIPTOR_BYTES];
    for (CUP_ROUND& x : rounds) {
        r.bytes(b, sizeof b);
        if (!r.ok) return false;
        decode_cup_round(b, x);
        if (x.tie_count < 0 || x.tie_count > MAX_FILE_TIES) return false;
    }
    return true;
}
bool read_entries(FILE_READER& r, std::vector<CUP_TEAM_ENTRY>& entries, int32_t count) {
    entries.assign(static_cast<size_t>(count), CUP_TEAM_ENTRY{});
    uint8_t b[CUP_TEAM_ENTRY_BYTES];
    for (CUP_TEAM_ENTRY& e : entries) {
        r.bytes(b, sizeof b);
        if (!r.ok || !valid_club_id(le::get_i32(b))) return false;
        decode_cup_entry(b, e);
    }
    return true;
}
// A tie's indexes must name entries, ties and rounds of this cup.
bool tie_sound(const CUP_TIE& t, int32_t teams, const std::vector<CUP_ROUND>& rounds) {
    auto team_ok = [teams](int16_t v) { return v >= -2 && v < teams; };
    auto link_ok = [&rounds](int16_t round, int16_t tie) {
        if (round == -1) return true;
        if (round < 0 || round >= static_cast<int32_t>(rounds.size())) return false;
        return tie >= -1 && tie < rounds[static_cast<size_t>(round)].tie_count;
    };
    return team_ok(t.home) && team_ok(t.away) && link_ok(t.next_round, t.next_tie) &&
           link_ok(t.home_feeder_round, t.home_feeder) && link_ok(t.away_feeder_round, t.away_feeder) &&
           t.replays <= 2 && t.legs_played <= 1;
}
bool read_ties(FILE_READER& r, std::vector<std::vector<CUP_TIE>>& table, const std::vector<CUP_ROUND>& rounds,
               int32_t teams) {
    table.assign(rounds.size(), {});
    uint8_t b[CUP_TIE_BYTES];
    for (size_t k = 0; k < rounds.size(); ++k) {
        table[k].assign(static_cast<size_t>(rounds[k].tie_count), CUP_TIE{});
        for (CUP_TIE& t : table[k]) {
            r.bytes(b, sizeof b);
            if (!r.ok) return false;
            decode_cup_tie(b, t);
        }
    }
    // Checked once all are in: the rounds' sizes are then known.
    for (const auto& ties : table)
        for (const CUP_TIE& t : ties)
            if (!tie_sound(t, teams, rounds)) return false;
    return true;
}
}  // namespace

void CUP::write_fields(FILE_WRITER& w, bool stage_block) const {
    w.u8(finished);
    w.i16(static_cast<int16_t>(round_table.size()));
    w.i16(static_cast<int16_t>(entries.size()));
    w.i16(season_year);
    w.u8(static_cast<uint8_t>(current_round));
    w.u8(static_cast<uint8_t>(draw_round));
    if (stage_block) w.u8(static_cast<uint8_t>(own_stage_index));
    w.u8(team_kind);
    w.i16(stage_code);
    w.i32(parent_index);
    w.i32(next_linked_index);
}

void CUP::read_fields(FILE_READER& r, bool stage_block, int16_t& round_total, int16_t& entry_total) {
    finished = r.u8();
    round_total = r.i16();
    entry_total = r.i16();
    season_year = r.i16();
    current_round = static_cast<int8_t>(r.u8());
    draw_round = static_cast<int8_t>(r.u8());
    if (stage_block) own_stage_index = static_cast<int8_t>(r.u8());
    team_kind = r.u8();
    stage_code = r.i16();
    parent_index = r.i32();
    next_linked_index = r.i32();
}

void CUP::write_tables(FILE_WRITER& w) const {
    write_rounds(w, round_table);
    write_entries(w, entries);
    write_ties(w, tie_table);
}

int32_t CUP::save_cup_to_disk(int32_t current) {
    std::string name = file_name(current);
    if (!current && !active) return 1;
    // A running cup that never made its rounds (no rounds or ties, perhaps
    // its entries: the state of a competition whose own rules are not in the
    // game, such as a friendly tournament) has nothing to write, and nothing
    // is wrong with it; a season with a table missing is. A cup left dormant
    // for the season has no tables either and is written, so that a load
    // finds it dormant.
    const bool no_rounds = round_table.empty() && tie_table.empty();
    if (no_rounds && active) return 1;
    if (!no_rounds && tie_table.size() != round_table.size()) {
        report_failure(kSource, 3010);
        return 0;
    }
    std::string path = make_data_path("QX3_TEMP", name.c_str());
    const BESIDE_RESULT written = write_beside(path, [&](std::FILE* f) {
        bool ok = write_comp_file_head(f, *this, name);
        FILE_WRITER w(f);
        w.i32(prize_base);
        write_comp_file_settings(w, *this);
        w.i32(active);
        write_fields(w, false);
        w.i32(owned_buffer_2.empty() ? 0 : 1);
        w.i16(count_a);
        if (!owned_buffer_2.empty()) {
            std::vector<uint8_t> list(static_cast<size_t>(std::max<int16_t>(count_a, 0)) * 19, 0);
            std::memcpy(list.data(), owned_buffer_2.data(), std::min(list.size(), owned_buffer_2.size()));
            w.bytes(list.data(), list.size());
        }
        if (!record) report_failure(kSource, 3060);
        w.i32(record ? record->id : -1);
        write_tables(w);
        return ok && w.ok && write_comp_file_stages(f, *this);
    });
    if (written != BESIDE_RESULT::ok) {
        report_failure(kSource, written == BESIDE_RESULT::not_written ? 3090 : 3020);
        return 0;
    }
    return 1;
}

int32_t CUP::load_from_disk(int32_t current) {
    std::string name = file_name(current);
    std::string path = make_data_path("QX3_TEMP", name.c_str());
    std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    // A damaged early field: the caller builds a fresh season.
    auto refuse = [&](int line) {
        report_failure(kSource, line);
        std::fclose(f);
        return 0;
    };
    // A damaged later field: the cup's state is no longer whole.
    auto fatal = [&](int line) {
        std::fclose(f);
        report_fatal(kSource, line);
    };
    FILE_READER r(f);
    bool has_stats = false;
    if (!read_comp_file_flag(r, *this, has_stats)) return refuse(3110);
    // The statistics are replaced by the file's; the stages read are the
    // cup's own from now on.
    delete stats;
    stats = nullptr;
    if (owns_parts)
        for (COMP* s : stages) delete s;
    stages.clear();
    owns_parts = true;
    if (!read_comp_file_stats(f, *this, has_stats)) return refuse(3120);
    const bool old_flags = saved_version_magnitude() <= 253970;
    int32_t prize = r.i32();
    const COMP_FILE_SETTINGS settings = read_comp_file_settings(r, old_flags);
    int32_t is_active = read_comp_file_flag32(r, old_flags);
    if (!r.ok) return refuse(3140);
    prize_base = prize;
    settings.apply_to(*this);
    active = is_active;
    int16_t R = 0, T = 0;
    read_fields(r, false, R, T);
    int32_t has_list = r.i32();
    count_a = r.i16();
    if (!r.ok) fatal(3160);
    if (R < 0 || R > MAX_FILE_ROUNDS || T < 0 || T > MAX_FILE_TEAMS || count_a < 0 || count_a > MAX_FILE_ENTRIES ||
        current_round < 0 || current_round > R || draw_round < 0 || draw_round > R || !valid_comp_index(parent_index) ||
        !valid_comp_index(next_linked_index) || (fixed_venue != -1 && !comp_records::stadium_at(fixed_venue)))
        return refuse(3165);
    owned_buffer_2.clear();
    if (has_list && count_a) {
        owned_buffer_2.assign(static_cast<size_t>(count_a) * 19, 0);
        r.bytes(owned_buffer_2.data(), owned_buffer_2.size());
    }
    int32_t comp_id = r.i32();
    if (!r.ok) fatal(3175);
    if (!valid_comp_index(comp_id)) return refuse(3177);
    record = comp_records::comp_at(comp_id);
    round_count = R;
    team_count = T;
    if (!read_rounds(r, round_table, R) || !read_entries(r, entries, T) || !read_ties(r, tie_table, round_table, T)) {
        if (!r.ok) fatal(3185);
        return refuse(3186);
    }
    planned_stage_count = r.i32();
    last_stage_index = r.i32();
    own_stage_index = static_cast<int8_t>(r.u8());
    if (!r.ok) fatal(3190);
    if (planned_stage_count < -1 || planned_stage_count > MAX_FILE_STAGES || last_stage_index < -1 ||
        last_stage_index >= std::max(planned_stage_count, 0))
        return refuse(3195);
    stages.assign(static_cast<size_t>(std::max(planned_stage_count, 0)), nullptr);
    for (int32_t i = 0; i <= last_stage_index; ++i) {
        COMP* s = read_stage_record(f);
        if (!s) return refuse(3200);
        stages[static_cast<size_t>(i)] = s;
    }
    team_list_capacity = r.i16();
    count_b = r.i16();
    if (!r.ok) fatal(3205);
    if (team_list_capacity < 0 || count_b < 0 || count_b > team_list_capacity || team_list_capacity > MAX_FILE_ENTRIES)
        return refuse(3207);
    owned_buffer_1.clear();
    if (count_b) {
        owned_buffer_1.assign(static_cast<size_t>(team_list_capacity) * 6, 0);
        r.bytes(owned_buffer_1.data(), owned_buffer_1.size());
        if (!r.ok) fatal(3212);
        for (int16_t i = 0; i < count_b; ++i)
            if (!valid_club_id(le::get_i32(owned_buffer_1.data() + 6 * i))) return refuse(3214);
    }
    std::fclose(f);
    return 1;
}

bool write_stage_record(std::FILE* file, COMP* stage) {
    FILE_WRITER w(file);
    if (auto* cs = dynamic_cast<CUP_STAGE*>(stage)) {
        w.u8(COMP_KIND_CUP);
        w.i16(static_cast<int16_t>(cs->entries.size()));
        w.i16(static_cast<int16_t>(cs->round_table.size()));
        for (const CUP_ROUND& r : cs->round_table) w.i16(r.tie_count);
        return w.ok && cs->save(file);
    }
    if (auto* ls = dynamic_cast<LEAGUE_STAGE*>(stage)) {
        w.u8(COMP_KIND_LEAGUE);
        w.i16(ls->team_count);
        w.i16(ls->schedule_count);
        return w.ok && ls->save(file);
    }
    report_failure(kSource, 3240);
    return false;
}

COMP* read_stage_record(std::FILE* file) {
    FILE_READER r(file);
    uint8_t kind = r.u8();
    if (!r.ok) report_fatal(kSource, 3250);
    if (kind == COMP_KIND_CUP) {
        int16_t teams = r.i16();
        int16_t count = r.i16();
        if (!r.ok) report_fatal(kSource, 3255);
        if (teams < 0 || teams > MAX_FILE_TEAMS || count < 0 || count > MAX_FILE_ROUNDS) return nullptr;
        std::vector<int16_t> ties(static_cast<size_t>(count));
        for (int16_t& t : ties) t = r.i16();
        if (!r.ok) report_fatal(kSource, 3260);
        for (int16_t t : ties)
            if (t < 0 || t > MAX_FILE_TIES) return nullptr;
        CUP_STAGE* stage = CUP_STAGE::construct_for_load(teams, count, ties);
        if (!stage->load(file)) {
            delete stage;
            return nullptr;
        }
        return stage;
    }
    if (kind == COMP_KIND_LEAGUE) {
        int16_t teams = r.i16();
        int16_t count = r.i16();
        if (!r.ok) report_fatal(kSource, 3275);
        if (teams < 0 || teams > 127 || count > MAX_FILE_SCHEDULE) return nullptr;
        LEAGUE_STAGE* stage = LEAGUE_STAGE::construct_for_load(teams, count);
        if (!stage->load(file)) {
            delete stage;
            return nullptr;
        }
        return stage;
    }
    // An unknown kind would misread the rest of the file.
    report_failure(kSource, 3285);
    return nullptr;
}
