#include "tactics.h"

#include "Database.h"
#include "Database_staff.h"
#include "byte_codec.h"
#include "errors.h"
#include "fix_man.h"
#include "game_state.h"
#include "human_manager.h"
#include "os.h"
#include "record_utils.h"
#include "zipdir.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

TACTICS* tactics = nullptr;

const char* const TACTICS_AI_FILES[TACTICS_AI_FORMATIONS] = {
    "352_v1.pct",  "442_v1.pct",   "532_v1.pct",     "442_v4.pct",     "532_v2.pct",
    "532_v3.pct",  "532_v4.pct",   "352_v2.pct",     "532_v5.pct",     "532_v6.pct",
    "532_v7.pct",  "532_v9.pct",   "442_v8.pct",     "sweeper_v1.pct", "442_push.pct",
    "defensive_counter.pct", "4312_v1.pct", "424_v1.pct", "442_v10.pct", "442_wide.pct",
    "4132.pct",
};

const char* const TACTICS_PRESET_FILES[TACTICS_PRESET_FORMATIONS] = {
    "442_default.pct",        "442_defensive_default.pct", "442_push.pct",
    "442_diamond_default.pct", "343_default.pct",           "352_default.pct",
    "352_defensive_default.pct", "352_attacking_default.pct", "41212_default.pct",
    "424_default.pct",        "433_default.pct",           "451_default.pct",
    "532_default.pct",        "532_defensive_default.pct", "532_attacking_default.pct",
    "sweeper_default.pct",    "4132.pct",
};

const char* const TACTICS_PRESET_NAMES[TACTICS_PRESET_FORMATIONS] = {
    "4-4-2", "4-4-2 Defensive", "4-4-2 Attacking", "4-4-2 Diamond", "3-4-3", "3-5-2",
    "3-5-2 Defensive", "3-5-2 Attacking", "4-1-2-1-2", "4-2-4", "4-3-3", "4-5-1",
    "5-3-2", "5-3-2 Defensive", "5-3-2 Attacking", "Sweeper", "4132",
};

const int32_t TACTICS_PREFERRED_SHAPES[9] = {0x280E8A89, 0x280E8B81, 0x281B06C1, 0x381506C1, 0x2A2A06C1,
                                             0x281B2381, 0x288A26C1, 0x109B06C1, 0x381B0381};

// ---------------------------------------------------------------- codecs

void TEAM_SHEET::clear() {
    formation_index = 0;
    std::fill(std::begin(selection), std::end(selection), -1);
    captain = -1;
    penalty_takers[0] = penalty_takers[1] = -1;
    for (auto& kind : set_piece_takers) kind[0] = kind[1] = -1;
    std::fill(std::begin(shootout_order), std::end(shootout_order), static_cast<int8_t>(-1));
}

void encode_team_sheet(const TEAM_SHEET& s, uint8_t* out) {
    namespace L = team_sheet_layout;
    le::put_i16(out + L::formation_index, s.formation_index);
    for (int i = 0; i < TEAM_SHEET_SELECTION; ++i) le::put_i32(out + L::selection + 4 * i, s.selection[i]);
    le::put_i32(out + L::captain, s.captain);
    for (int i = 0; i < 2; ++i) le::put_i32(out + L::penalty_takers + 4 * i, s.penalty_takers[i]);
    for (int k = 0; k < TEAM_SHEET_SET_PIECE_KINDS; ++k)
        for (int c = 0; c < 2; ++c) le::put_i32(out + L::set_piece_takers + 8 * k + 4 * c, s.set_piece_takers[k][c]);
    for (int i = 0; i < TEAM_SHEET_SHOOTOUT_TAKERS; ++i) le::put_i8(out + L::shootout_order + i, s.shootout_order[i]);
}

void decode_team_sheet(const uint8_t* in, TEAM_SHEET& s) {
    namespace L = team_sheet_layout;
    s.formation_index = le::get_i16(in + L::formation_index);
    for (int i = 0; i < TEAM_SHEET_SELECTION; ++i) s.selection[i] = le::get_i32(in + L::selection + 4 * i);
    s.captain = le::get_i32(in + L::captain);
    for (int i = 0; i < 2; ++i) s.penalty_takers[i] = le::get_i32(in + L::penalty_takers + 4 * i);
    for (int k = 0; k < TEAM_SHEET_SET_PIECE_KINDS; ++k)
        for (int c = 0; c < 2; ++c) s.set_piece_takers[k][c] = le::get_i32(in + L::set_piece_takers + 8 * k + 4 * c);
    for (int i = 0; i < TEAM_SHEET_SHOOTOUT_TAKERS; ++i) s.shootout_order[i] = le::get_i8(in + L::shootout_order + i);
}

void decode_old_team_sheet(const uint8_t* in, TEAM_SHEET& s) {
    s.formation_index = le::get_i16(in);
    for (int i = 0; i < TEAM_SHEET_SELECTION; ++i) s.selection[i] = le::get_i32(in + 2 + 4 * i);
    s.captain = le::get_i32(in + 82);
    s.penalty_takers[0] = s.penalty_takers[1] = -1;
    for (int k = 0; k < TEAM_SHEET_SET_PIECE_KINDS; ++k)
        for (int c = 0; c < 2; ++c) s.set_piece_takers[k][c] = le::get_i32(in + 86 + 8 * k + 4 * c);
    for (int i = 0; i < TEAM_SHEET_SHOOTOUT_TAKERS; ++i) s.shootout_order[i] = le::get_i8(in + 126 + i);
}

void encode_formation_result(const FORMATION_RESULT_STATS& r, uint8_t* out) {
    const int16_t counts[8] = {r.formation_index, r.played,   r.won,           r.drawn,
                               r.lost,            r.goals_for, r.goals_against, r.points};
    for (int i = 0; i < 8; ++i) le::put_i16(out + 2 * i, counts[i]);
    le::put_f64(out + 16, r.attack_score);
    le::put_f64(out + 24, r.points_score);
    le::put_f64(out + 32, r.defence_score);
}

void decode_formation_result(const uint8_t* in, FORMATION_RESULT_STATS& r) {
    int16_t* counts[8] = {&r.formation_index, &r.played,   &r.won,           &r.drawn,
                          &r.lost,            &r.goals_for, &r.goals_against, &r.points};
    for (int i = 0; i < 8; ++i) *counts[i] = le::get_i16(in + 2 * i);
    r.attack_score = le::get_f64(in + 16);
    r.points_score = le::get_f64(in + 24);
    r.defence_score = le::get_f64(in + 32);
}

// ---------------------------------------------------------------- store

namespace {

// Reads formation files into consecutive records: a file that loads takes
// the next free record, one that fails leaves it for the next file.
int fill_from_files(std::vector<FORMATION>& records, const char* const* files, const char* const* names, int count) {
    int filled = 0;
    for (int i = 0; i < count; ++i) {
        FORMATION loaded;
        loaded.init_default();
        if (!loaded.load_from_disk(make_data_path("QX3_TACTICS", files[i]), 0, 1)) continue;
        if (names) std::snprintf(loaded.name, sizeof loaded.name, "%s", names[i]);
        records[static_cast<size_t>(filled++)] = loaded;
    }
    return filled;
}

// A stored formation the match can use: spots on the pitch, zone bytes
// naming pitch zones.
bool formation_is_sound(const FORMATION& f) {
    for (const auto& slot : f.spots)
        for (const auto& phase : slot)
            for (const auto& third : phase)
                for (const FORMATION_SPOT& s : third)
                    if (s.x < 0 || s.x > FORMATION_SPOT_MAX_X || s.y < 0 || s.y > FORMATION_SPOT_MAX_Y) return false;
    for (const auto* table : {&f.zone_spots, &f.zone_spots_mirrored})
        for (const auto& row : *table)
            for (const auto& column : row)
                for (uint8_t zone : column)
                    if ((zone >> 4) >= FORMATION_ZONE_ROWS || (zone & 15) >= FORMATION_ZONE_COLUMNS) return false;
    return true;
}

// A team sheet names the staff table's records and the spare records
// behind them, where a match's generated fill-in players stand.
int32_t staff_room() {
    if (!database.staff_store.records || database.staff != database.staff_store.records.get()) return database.staff_count;
    return std::clamp(database.staff_store.capacity, database.staff_count, database.staff_count + DB_STAFF_ROOM);
}

qx3_staff* staff_at(int32_t index) {
    if (index < 0 || !database.staff || index >= staff_room()) return nullptr;
    return database.staff + index;
}

int32_t staff_index(const qx3_staff* staff) {
    if (!staff || !database.staff || staff < database.staff || staff >= database.staff + staff_room()) return -1;
    return static_cast<int32_t>(staff - database.staff);
}

int32_t club_index(const qx3_club* club) {
    if (!club || !database.clubs || club < database.clubs || club >= database.clubs + database.club_count) return -1;
    return static_cast<int32_t>(club - database.clubs);
}

bool valid_selection_slot(int slot) { return slot >= 0 && slot < TEAM_SHEET_SELECTION; }

}  // namespace

TACTICS::TACTICS(const char* save_path) {
    if (!save_path || !load_from_disk(save_path)) build_fresh();
}

TACTICS::~TACTICS() { free_all(); }

void TACTICS::free_all() {
    ai_formations.clear();
    preset_formations.clear();
    team_sheets.clear();
    formation_stats.clear();
    ai_formation_count = preset_formation_count = team_sheet_count = formation_stats_count = 0;
}

void TACTICS::build_fresh() {
    free_all();
    ai_formations.resize(TACTICS_AI_FORMATIONS);
    for (FORMATION& f : ai_formations) f.init_default();
    ai_formation_count = TACTICS_AI_FORMATIONS;
    if (fill_from_files(ai_formations, TACTICS_AI_FILES, nullptr, TACTICS_AI_FORMATIONS) < TACTICS_AI_FORMATIONS)
        QX_REPORT();
    preset_formations.resize(TACTICS_PRESET_FORMATIONS);
    for (FORMATION& f : preset_formations) f.init_default();
    preset_formation_count = TACTICS_PRESET_FORMATIONS;
    if (fill_from_files(preset_formations, TACTICS_PRESET_FILES, TACTICS_PRESET_NAMES, TACTICS_PRESET_FORMATIONS) <
        TACTICS_PRESET_FORMATIONS)
        QX_REPORT();
    team_sheet_count = database.club_count + TACTICS_EXTRA_SHEETS;
    team_sheets.assign(static_cast<size_t>(team_sheet_count), TEAM_SHEET{});
    formation_stats_count = preset_formation_count + ai_formation_count;
    formation_stats.assign(static_cast<size_t>(formation_stats_count), FORMATION_RESULT_STATS{});
    for (int32_t i = 0; i < formation_stats_count; ++i) formation_stats[static_cast<size_t>(i)].formation_index = static_cast<int16_t>(i);
    reserved_word = 0;
    std::copy(std::begin(TACTICS_PREFERRED_SHAPES), std::end(TACTICS_PREFERRED_SHAPES), preferred_formation_shapes);
}

int TACTICS::load_from_disk(const char* save_path) {
    ZFILE* member = zopen(save_path, "tactics.dat", 0, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!member) {
        QX_REPORT();
        return 0;
    }
    auto fail = [&](int line) {
        report_failure(__FILE__, line);
        zclose(&member);
        free_all();
        return 0;
    };
    const bool old_layout = std::abs(save_game_version) < TACTICS_CURRENT_LAYOUT_VERSION;
    const size_t formation_size = old_layout ? FORMATION_OLD_RECORD_SIZE : FORMATION_RECORD_SIZE;
    const size_t sheet_size = old_layout ? OLD_TEAM_SHEET_SIZE : TEAM_SHEET_SIZE;
    std::vector<uint8_t> buffer(FORMATION_RECORD_SIZE);

    auto read_count = [&](int32_t& count) {
        uint8_t bytes[4];
        if (zread(bytes, 4, 1, member) != 1) return false;
        count = le::get_i32(bytes);
        return count >= 0;
    };
    // Records are read one at a time, so a damaged count cannot ask for more
    // memory than the member holds.
    auto read_formations = [&](std::vector<FORMATION>& out, int32_t count) {
        out.clear();
        for (int32_t i = 0; i < count; ++i) {
            if (zread(buffer.data(), formation_size, 1, member) != 1) return false;
            FORMATION f;
            if (old_layout) {
                decode_old_formation(buffer.data(), f);
                for (int j = 0; j < FORMATION_SLOTS; ++j) {
                    f.player_instructions[j][0] = static_cast<uint32_t>(f.legacy_player_instructions[j]);
                    f.player_instructions[j][1] = 0;
                    f.set_player_instruction(j, PI_CROSS_BALL_NO);
                    f.set_player_instruction(j, PI_THROUGH_BALLS_NO);
                }
            } else {
                decode_formation(buffer.data(), f);
            }
            if (!formation_is_sound(f)) return false;
            if (!(f.team_instructions & (TI_MENTALITY_DEFENSIVE | TI_MENTALITY_ATTACKING | TI_MENTALITY_NORMAL)))
                f.set_team_instruction(TI_MENTALITY_NORMAL);
            out.push_back(f);
        }
        return true;
    };

    free_all();
    int32_t n = 0, p = 0, s = 0, r = 0;
    if (!read_count(n) || !read_formations(ai_formations, n)) return fail(__LINE__);
    ai_formation_count = n;
    if (!read_count(p) || !read_formations(preset_formations, p)) return fail(__LINE__);
    preset_formation_count = p;
    if (!read_count(s)) return fail(__LINE__);
    for (int32_t i = 0; i < s; ++i) {
        if (zread(buffer.data(), sheet_size, 1, member) != 1) return fail(__LINE__);
        TEAM_SHEET sheet;
        if (old_layout) decode_old_team_sheet(buffer.data(), sheet);
        else decode_team_sheet(buffer.data(), sheet);
        team_sheets.push_back(sheet);
    }
    team_sheet_count = s;
    if (!read_count(r)) return fail(__LINE__);
    for (int32_t i = 0; i < r; ++i) {
        if (zread(buffer.data(), FORMATION_RESULT_STATS_SIZE, 1, member) != 1) return fail(__LINE__);
        FORMATION_RESULT_STATS stats;
        decode_formation_result(buffer.data(), stats);
        formation_stats.push_back(stats);
    }
    formation_stats_count = r;
    uint8_t words[40];
    if (zread(words, 4, 10, member) != 10) return fail(__LINE__);
    reserved_word = le::get_i32(words);
    for (int k = 0; k < 9; ++k) preferred_formation_shapes[k] = le::get_i32(words + 4 * (k + 1));

    // Room for the human managers' sheets: a member without the 16 sheets
    // that may follow gains 16 empty ones, but only while it holds fewer
    // than the clubs and the 32 managers' sheets, so that saving and
    // loading again does not grow it.
    int32_t following = 0;
    while (following < TACTICS_APPENDED_SHEETS && zread(buffer.data(), sheet_size, 1, member) == 1) ++following;
    if (following < TACTICS_APPENDED_SHEETS && team_sheet_count < database.club_count + TACTICS_EXTRA_SHEETS) {
        team_sheet_count += TACTICS_APPENDED_SHEETS;
        team_sheets.resize(static_cast<size_t>(team_sheet_count), TEAM_SHEET{});
    }
    zclose(&member);

    // Every formation has its result record.
    while (formation_stats_count < preset_formation_count + ai_formation_count) {
        FORMATION_RESULT_STATS stats;
        stats.formation_index = static_cast<int16_t>(formation_stats_count++);
        formation_stats.push_back(stats);
    }
    // Indexes that name nobody or nothing become empty.
    auto check_staff = [](int32_t& index) {
        if (index < -1 || index >= database.staff_count) index = -1;
    };
    const int32_t formations = preset_formation_count + ai_formation_count;
    for (TEAM_SHEET& sheet : team_sheets) {
        for (int32_t& index : sheet.selection) check_staff(index);
        check_staff(sheet.captain);
        for (int32_t& index : sheet.penalty_takers) check_staff(index);
        for (auto& kind : sheet.set_piece_takers)
            for (int32_t& index : kind) check_staff(index);
        for (int8_t& slot : sheet.shootout_order)
            if (slot < -1 || slot >= TEAM_SHEET_SELECTION) slot = -1;
        if (sheet.formation_index < 0 || sheet.formation_index >= formations) sheet.formation_index = 0;
    }
    return 1;
}

int TACTICS::save_to_disk(const char* save_path) {
    ZFILE* member = zopen(save_path, "tactics.dat", 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!member) {
        QX_REPORT();
        return 0;
    }
    auto fail = [&](int line) {
        report_failure(__FILE__, line);
        zclose(&member);
        return 0;
    };
    std::vector<uint8_t> buffer(FORMATION_RECORD_SIZE);
    auto write_count = [&](int32_t count) {
        uint8_t bytes[4];
        le::put_i32(bytes, count);
        return zwrite(bytes, 4, 1, member) == 1;
    };
    auto write_formations = [&](const std::vector<FORMATION>& list, int32_t count) {
        if (!write_count(count)) return false;
        for (int32_t i = 0; i < count; ++i) {
            encode_formation(list[static_cast<size_t>(i)], buffer.data());
            if (zwrite(buffer.data(), FORMATION_RECORD_SIZE, 1, member) != 1) return false;
        }
        return true;
    };
    if (!write_formations(ai_formations, ai_formation_count)) return fail(__LINE__);
    if (!write_formations(preset_formations, preset_formation_count)) return fail(__LINE__);
    if (!write_count(team_sheet_count)) return fail(__LINE__);
    // Fill-in players are not saved: a sheet is written as its load reads it
    // back, a fill-in's place empty.
    auto saved = [](int32_t& index) {
        if (index >= database.staff_count) index = -1;
    };
    for (int32_t i = 0; i < team_sheet_count; ++i) {
        TEAM_SHEET sheet = team_sheets[static_cast<size_t>(i)];
        for (int32_t& index : sheet.selection) saved(index);
        saved(sheet.captain);
        for (int32_t& index : sheet.penalty_takers) saved(index);
        for (auto& kind : sheet.set_piece_takers)
            for (int32_t& index : kind) saved(index);
        encode_team_sheet(sheet, buffer.data());
        if (zwrite(buffer.data(), TEAM_SHEET_SIZE, 1, member) != 1) return fail(__LINE__);
    }
    if (!write_count(formation_stats_count)) return fail(__LINE__);
    for (int32_t i = 0; i < formation_stats_count; ++i) {
        encode_formation_result(formation_stats[static_cast<size_t>(i)], buffer.data());
        if (zwrite(buffer.data(), FORMATION_RESULT_STATS_SIZE, 1, member) != 1) return fail(__LINE__);
    }
    uint8_t words[40];
    le::put_i32(words, reserved_word);
    for (int k = 0; k < 9; ++k) le::put_i32(words + 4 * (k + 1), preferred_formation_shapes[k]);
    if (zwrite(words, 4, 10, member) != 10) return fail(__LINE__);
    if (!zclose(&member)) {
        QX_REPORT();
        return 0;
    }
    return 1;
}

int TACTICS::record_formation_result(const FIXTURE* fixture) {
    if (!fixture) {
        QX_REPORT();
        return 0;
    }
    if ((fixture->home && is_team_human_controlled(fixture->home, 0, 1, nullptr, 0)) ||
        (fixture->away && is_team_human_controlled(fixture->away, 0, 1, nullptr, 0)))
        return 0;
    for (qx3_club* club : {fixture->home, fixture->away}) {
        int32_t index = club_index(club);
        if (index < 0 || index >= team_sheet_count) {
            QX_REPORT();
            continue;
        }
        int32_t formation = team_sheets[static_cast<size_t>(index)].formation_index;
        if (formation < 0 || formation >= formation_stats_count) {
            QX_REPORT();
            continue;
        }
        DATED_RECORD match;
        if (!fill_match_record(fixture, club, match)) continue;
        FORMATION_RESULT_STATS& r = formation_stats[static_cast<size_t>(formation)];
        int gf = match.goals_for, ga = match.goals_against;
        ++r.played;
        if (gf > ga) {
            ++r.won;
            r.points = static_cast<int16_t>(r.points + 3);
        } else if (gf == ga) {
            ++r.drawn;
            ++r.points;
        } else {
            ++r.lost;
        }
        r.goals_for = static_cast<int16_t>(r.goals_for + gf);
        r.goals_against = static_cast<int16_t>(r.goals_against + ga);
        double N = std::max<int>(r.played, 1), P = std::max<int>(r.points, 1);
        double F = std::max<int>(r.goals_for, 1), A = std::max<int>(r.goals_against, 1);
        double m = P / N, o = F / N, q = N / A;
        r.attack_score = m * m * o * o * q;
        r.points_score = m * m * m * o * q;
        r.defence_score = m * m * o * q * q;
    }
    return 1;
}

// ---------------------------------------------------------------- formations

FORMATION* TACTICS::get_formation(int16_t index, int presets_only) {
    if (index >= 0 && index < preset_formation_count) return &preset_formations[static_cast<size_t>(index)];
    if (!presets_only && index >= preset_formation_count && index < preset_formation_count + ai_formation_count)
        return &ai_formations[static_cast<size_t>(index - preset_formation_count)];
    QX_REPORT();
    return nullptr;
}

FORMATION* TACTICS::get_team_formation(qx3_club* team, int second_team) {
    if (!team) {
        QX_REPORT();
        return nullptr;
    }
    if (is_team_human_controlled(team, 1, 1, nullptr, 0)) {
        qx3_staff* manager = team->manager;
        if (!manager && is_second_national_team(team)) {
            qx3_club* senior = get_national_team(team->nation);
            manager = senior ? senior->manager : nullptr;
        }
        HUMAN_MANAGER* h = human_manager;
        if (h && (!h->is_on_holiday(manager) || h->get_holiday_option(2, manager))) {
            h->select_tactics_slot(second_team, team, manager);
            if (FORMATION* own = h->get_current_tactics(manager)) return own;
        }
    }
    int32_t index = club_index(team);
    if (index < 0 || index >= team_sheet_count) {
        QX_REPORT();
        return nullptr;
    }
    return get_formation(team_sheets[static_cast<size_t>(index)].formation_index, 0);
}

int TACTICS::set_team_formation_index(qx3_club* team, int index, int second_team) {
    if (!team || index < 0 || index >= preset_formation_count + ai_formation_count) {
        QX_REPORT();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    if (!sheet) return 0;
    sheet->formation_index = static_cast<int16_t>(index);
    return 1;
}

// ---------------------------------------------------------------- team sheets

int TACTICS::get_team_sheet_index(qx3_club* team, int second_team) {
    if (!team) {
        QX_REPORT();
        return -1;
    }
    const int32_t clubs = database.club_count;
    int32_t own = club_index(team);
    if (second_team && is_team_human_controlled(team, 1, 1, nullptr, 0)) {
        if (is_second_national_team(team)) return -1;
        int32_t manager = staff_index(team->manager);
        if (manager < 0) {
            QX_REPORT();
            return own;
        }
        int32_t k = database.staff_count - manager;
        int32_t index = is_national_team(team) ? clubs + 15 + k : clubs - 1 + k;
        if (index < 0 || index > clubs + 31) {
            QX_REPORT();
            return own;
        }
        return index;
    }
    return own;
}

TEAM_SHEET* TACTICS::sheet_of(qx3_club* team, int second_team) {
    if (!team) {
        QX_REPORT();
        return nullptr;
    }
    int index = get_team_sheet_index(team, second_team);
    if (index < 0) return nullptr;
    if (index >= team_sheet_count) {
        QX_REPORT();
        return nullptr;
    }
    return &team_sheets[static_cast<size_t>(index)];
}

qx3_staff* TACTICS::get_selected_player(int slot, qx3_club* team, int second_team) {
    if (!valid_selection_slot(slot)) {
        QX_REPORT();
        return nullptr;
    }
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    return sheet ? staff_at(sheet->selection[slot]) : nullptr;
}

int TACTICS::set_selected_player(int slot, qx3_staff* staff, qx3_club* team, int second_team) {
    int32_t index = staff_index(staff);
    if (!valid_selection_slot(slot) || index < 0) {
        QX_REPORT();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    if (!sheet) return 0;
    sheet->selection[slot] = index;
    return 1;
}

int TACTICS::clear_selected_slot(int slot, qx3_club* team, int second_team) {
    if (!valid_selection_slot(slot)) {
        QX_REPORT();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    if (!sheet) return 0;
    sheet->selection[slot] = -1;
    return 1;
}

int TACTICS::clear_selection(qx3_club* team, int second_team) {
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    if (!sheet) return 0;
    std::fill(std::begin(sheet->selection), std::end(sheet->selection), -1);
    return 1;
}

int TACTICS::find_selected_player(const qx3_staff* staff, qx3_club* team, int second_team) {
    if (!staff) {
        QX_REPORT();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    if (!sheet) return 0;
    int32_t index = staff_index(staff);
    for (int slot = 0; slot < TEAM_SHEET_SELECTION; ++slot)
        if (index >= 0 && sheet->selection[slot] == index) return slot;
    return 255;
}

int TACTICS::swap_selected_slots(int a, int b, qx3_club* team, int second_team) {
    if (!valid_selection_slot(a) || !valid_selection_slot(b)) {
        QX_REPORT();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    if (!sheet) return 0;
    std::swap(sheet->selection[a], sheet->selection[b]);
    return 1;
}

int TACTICS::remove_player_from_team_sheet(const qx3_staff* staff, int also_takers, qx3_club* team, int second_team) {
    if (!staff) {
        QX_REPORT();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    if (!sheet) return 0;
    int32_t index = staff_index(staff);
    if (index < 0) return 0;
    int removed = 0;
    for (int32_t& entry : sheet->selection)
        if (entry == index) {
            entry = -1;
            removed = 1;
        }
    if (also_takers) {
        for (int which = 0; which < 2; ++which)
            if (sheet->penalty_takers[which] == index) set_penalty_taker(which, nullptr, team, second_team);
        for (int kind = 0; kind < TEAM_SHEET_SET_PIECE_KINDS; ++kind)
            for (int choice = 0; choice < 2; ++choice)
                if (sheet->set_piece_takers[kind][choice] == index) {
                    set_set_piece_taker(kind, choice, nullptr, team, second_team);
                    removed = 1;
                }
    }
    return removed;
}

int TACTICS::find_captain_slot(int mark_absent, qx3_club* team, int second_team) {
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    if (!sheet) return 0;
    for (int slot = 0; slot < TEAM_SHEET_SELECTION; ++slot)
        if (sheet->captain >= 0 && sheet->selection[slot] == sheet->captain) return slot;
    return mark_absent ? 255 : 0;
}

int32_t TACTICS::get_captain(qx3_club* team, int second_team) {
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    return sheet ? sheet->captain : 0;
}

int TACTICS::set_captain_from_slot(int slot, qx3_club* team, int second_team) {
    if (!valid_selection_slot(slot)) {
        QX_REPORT();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    if (!sheet || sheet->selection[slot] < 0) return 0;
    sheet->captain = sheet->selection[slot];
    return 1;
}

int TACTICS::set_captain(const qx3_staff* staff, qx3_club* team, int second_team) {
    int32_t index = staff_index(staff);
    if (index < 0) {
        QX_REPORT();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    if (!sheet) return 0;
    sheet->captain = index;
    return 1;
}

qx3_staff* TACTICS::get_penalty_taker(int which, qx3_club* team, int second_team) {
    if (which < 0 || which > 1) {
        QX_REPORT();
        return nullptr;
    }
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    return sheet ? staff_at(sheet->penalty_takers[which]) : nullptr;
}

int TACTICS::set_penalty_taker(int which, const qx3_staff* staff, qx3_club* team, int second_team) {
    int32_t index = staff_index(staff);
    if (which < 0 || which > 1 || (staff && index < 0)) {
        QX_REPORT();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    if (!sheet) return 0;
    if (staff) {
        sheet->penalty_takers[which] = index;
    } else if (which == 0) {
        sheet->penalty_takers[0] = sheet->penalty_takers[1];
        sheet->penalty_takers[1] = -1;
    } else {
        sheet->penalty_takers[1] = -1;
    }
    return 1;
}

qx3_staff* TACTICS::get_set_piece_taker(int kind, int choice, qx3_club* team, int second_team) {
    if (kind < 0 || kind >= TEAM_SHEET_SET_PIECE_KINDS || choice < 0 || choice > 1) {
        QX_REPORT();
        return nullptr;
    }
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    return sheet ? staff_at(sheet->set_piece_takers[kind][choice]) : nullptr;
}

int TACTICS::set_set_piece_taker(int kind, int choice, const qx3_staff* staff, qx3_club* team, int second_team) {
    int32_t index = staff_index(staff);
    if (kind < 0 || kind >= TEAM_SHEET_SET_PIECE_KINDS || choice < 0 || choice > 1 || (staff && index < 0)) {
        QX_REPORT();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    if (!sheet) return 0;
    int32_t* takers = sheet->set_piece_takers[kind];
    if (staff) {
        takers[choice] = index;
    } else if (choice == 0) {
        takers[0] = takers[1];
        takers[1] = -1;
    } else {
        takers[1] = -1;
    }
    return 1;
}

int TACTICS::get_shootout_taker(int k, qx3_club* team, int second_team) {
    if (k < 0 || k >= TEAM_SHEET_SHOOTOUT_TAKERS) {
        QX_REPORT();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    return sheet ? sheet->shootout_order[k] : 0;
}

int TACTICS::set_shootout_taker(int k, int slot, qx3_club* team, int second_team) {
    if (k < 0 || k >= TEAM_SHEET_SHOOTOUT_TAKERS || slot < -1 || slot >= TEAM_SHEET_SELECTION) {
        QX_REPORT();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    if (!sheet) return 0;
    sheet->shootout_order[k] = static_cast<int8_t>(slot);
    return 1;
}

int TACTICS::copy_team_sheet(TEAM_SHEET& out, qx3_club* team, int second_team) {
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    if (!sheet) return 0;
    out = *sheet;
    return 1;
}

int TACTICS::store_team_sheet(const TEAM_SHEET& in, qx3_club* team, int second_team) {
    TEAM_SHEET* sheet = sheet_of(team, second_team);
    if (!sheet) return 0;
    *sheet = in;
    return 1;
}
