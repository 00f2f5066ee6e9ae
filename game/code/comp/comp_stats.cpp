// A competition's statistics: team and player rows, their values, sorts,
// top lists, texts and the save segment.
#include "comp_stats.h"

#include "Database.h"
#include "byte_codec.h"
#include "comp.h"
#include "errors.h"
#include "file_llist.h"
#include "game_state.h"
#include "lang_sprintf.h"
#include "os.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

int32_t live_objects = 0;
std::unique_ptr<FILE_LLIST> history_list;

float team_value(const TEAM_STATS_ROW& r, int k) {
    auto sum = [](const uint8_t* f) {
        int s = 0;
        for (int i = 0; i < 5; ++i) s += static_cast<int8_t>(f[i]);
        return s;
    };
    switch (k) {
    case 1: return r.games;
    case 2: return r.home_games ? static_cast<float>(static_cast<double>(r.home_attendance) / r.home_games) : 0.0f;
    case 3: return static_cast<float>(sum(r.form));
    case 4: return static_cast<float>(sum(r.home_form));
    case 5: return static_cast<float>(sum(r.away_form));
    case 6: return static_cast<float>(r.won_run.value);
    case 7: return static_cast<float>(r.lost_run.value);
    case 8: return static_cast<float>(r.unbeaten_run.value);
    case 9: return static_cast<float>(r.winless_run.value);
    case 10: return r.goals_for;
    case 11: return r.goals_against;
    case 12: return r.penalties_1;
    case 13: return r.corner_goals;
    case 14: return r.ifk_goals;
    case 15: return r.dfk_goals;
    case 16: return r.yellow_cards;
    case 17: return r.red_cards;
    case 18: return r.ranking_position;
    case 19: return r.zones[0];
    default: return 0.0f;
    }
}

void put_span(uint8_t* p, const RECORD_SPAN& s) { encode_record_span(s, p); }
void get_span(const uint8_t* p, RECORD_SPAN& s) { decode_record_span(p, s); }

void encode_team_row(const TEAM_STATS_ROW& r, uint8_t* p) {
    std::memset(p, 0, TEAM_STATS_ROW_BYTES);
    le::put_i32(p, r.club_id);
    p[4] = r.games;
    p[5] = r.home_games;
    le::put_i32(p + 6, r.home_attendance);
    std::memcpy(p + 10, r.form, 5);
    std::memcpy(p + 15, r.home_form, 5);
    std::memcpy(p + 20, r.away_form, 5);
    put_span(p + 25, r.won_run);
    put_span(p + 45, r.lost_run);
    put_span(p + 65, r.unbeaten_run);
    put_span(p + 85, r.winless_run);
    uint8_t tail[] = {r.goals_for,   r.goals_against, r.penalties_1,  r.penalties_2,      r.corner_goals, r.ifk_goals,
                      r.dfk_goals,   r.yellow_cards,  r.red_cards,    r.ranking_position, r.zones[0],     r.zones[1],
                      r.zones[2]};
    std::memcpy(p + 105, tail, sizeof tail);
}

void decode_team_row(const uint8_t* p, TEAM_STATS_ROW& r) {
    r.club_id = le::get_i32(p);
    r.games = p[4];
    r.home_games = p[5];
    r.home_attendance = le::get_i32(p + 6);
    std::memcpy(r.form, p + 10, 5);
    std::memcpy(r.home_form, p + 15, 5);
    std::memcpy(r.away_form, p + 20, 5);
    get_span(p + 25, r.won_run);
    get_span(p + 45, r.lost_run);
    get_span(p + 65, r.unbeaten_run);
    get_span(p + 85, r.winless_run);
    uint8_t* fields[] = {&r.goals_for,   &r.goals_against, &r.penalties_1,  &r.penalties_2,      &r.corner_goals,
                         &r.ifk_goals,   &r.dfk_goals,     &r.yellow_cards, &r.red_cards,        &r.ranking_position,
                         &r.zones[0],    &r.zones[1],      &r.zones[2]};
    for (int i = 0; i < 13; ++i) *fields[i] = p[105 + i];
}

void encode_player_row(const PLAYER_STATS_ROW& r, uint8_t* p) {
    le::put_i32(p, r.player_id);
    le::put_i32(p + 4, r.staff_id);
    le::put_i32(p + 8, r.club_id);
    uint8_t b[] = {r.appearances, r.substitute_appearances, r.goals,       r.conceded,     r.penalties_1,
                   r.penalties_2, r.assists,                r.team_goals,  r.team_conceded, r.games_won,
                   r.games_lost,  r.yellow_cards,           r.red_cards,   r.man_of_match};
    std::memcpy(p + 12, b, sizeof b);
    le::put_i16(p + 26, static_cast<int16_t>(r.rating_total));
    p[28] = r.last_round_index;
    le::put_i16(p + 29, r.passes);
    le::put_i16(p + 31, r.passes_completed);
    le::put_i16(p + 33, r.tackles);
    le::put_i16(p + 35, r.dribbles);
    le::put_i16(p + 37, r.shots);
    le::put_i16(p + 39, r.shots_on_target);
    le::put_i32(p + 41, r.minutes);
}

void decode_player_row(const uint8_t* p, PLAYER_STATS_ROW& r, bool old_layout) {
    r = PLAYER_STATS_ROW{};
    r.player_id = le::get_i32(p);
    r.staff_id = le::get_i32(p + 4);
    r.club_id = le::get_i32(p + 8);
    uint8_t* b[] = {&r.appearances, &r.substitute_appearances, &r.goals,        &r.conceded,      &r.penalties_1,
                    &r.penalties_2, &r.assists,                &r.team_goals,   &r.team_conceded, &r.games_won,
                    &r.games_lost,  &r.yellow_cards,           &r.red_cards,    &r.man_of_match};
    for (int i = 0; i < 14; ++i) *b[i] = p[12 + i];
    r.rating_total = le::get_u16(p + 26);
    r.last_round_index = p[28];
    if (old_layout) return;
    r.passes = le::get_i16(p + 29);
    r.passes_completed = le::get_i16(p + 31);
    r.tackles = le::get_i16(p + 33);
    r.dribbles = le::get_i16(p + 35);
    r.shots = le::get_i16(p + 37);
    r.shots_on_target = le::get_i16(p + 39);
    r.minutes = le::get_i32(p + 41);
}

bool write_all(std::FILE* f, const void* data, size_t n) { return n == 0 || std::fwrite(data, 1, n, f) == n; }
bool read_all(std::FILE* f, void* data, size_t n) { return n == 0 || std::fread(data, 1, n, f) == n; }
bool write_i32(std::FILE* f, int32_t v) {
    uint8_t b[4];
    le::put_i32(b, v);
    return write_all(f, b, 4);
}
bool read_i32(std::FILE* f, int32_t& v) {
    uint8_t b[4];
    if (!read_all(f, b, 4)) return false;
    v = le::get_i32(b);
    return true;
}

}  // namespace

FILE_LLIST* comp_history_list() { return history_list.get(); }
int32_t live_comp_stats_count() { return live_objects; }

COMP_STATS::COMP_STATS(COMP* owner_comp) : owner(owner_comp) {
    clear_comp_record_set(&all_time_records);
    clear_comp_record_set(&season_records);
    if (++live_objects == 1) {
        std::string path = make_data_path("QX3_TEMP", "comp records history.tmp");
        history_list = std::make_unique<FILE_LLIST>(path.c_str(), COMP_SEASON_RECORDS_BYTES);
    }
    count_most_titles();
}

COMP_STATS::~COMP_STATS() {
    if (--live_objects == 0) history_list.reset();
}


TEAM_STATS_ROW* COMP_STATS::find_team_row_by_id(int32_t club_id) {
    if (standing_row) return standing_row;
    if (team_rows.empty()) return nullptr;
    if (team_sort_key != 255) sort_team_rows(255);
    auto it = std::lower_bound(team_rows.begin(), team_rows.end(), club_id,
                               [](const TEAM_STATS_ROW& r, int32_t id) { return r.club_id < id; });
    return it != team_rows.end() && it->club_id == club_id ? &*it : nullptr;
}

TEAM_STATS_ROW* COMP_STATS::find_team_row(const qx3_club* club) {
    if (standing_row) return standing_row;
    if (!club) {
        report_failure(__FILE__, __LINE__);
        return nullptr;
    }
    return find_team_row_by_id(club->id);
}

PLAYER_STATS_ROW* COMP_STATS::find_player_row(const qx3_staff_player* player) {
    if (!player) {
        report_failure(__FILE__, __LINE__);
        return nullptr;
    }
    if (player_rows.empty()) return nullptr;
    if (player_sort_key != 255) sort_player_rows(255);
    auto it = std::lower_bound(player_rows.begin(), player_rows.end(), player->id,
                               [](const PLAYER_STATS_ROW& r, int32_t id) { return r.player_id < id; });
    return it != player_rows.end() && it->player_id == player->id ? &*it : nullptr;
}

TEAM_STATS_ROW* COMP_STATS::add_team_row(const qx3_club* club) {
    if (!club) {
        report_failure(__FILE__, __LINE__);
        return nullptr;
    }
    if (team_count() == team_capacity) team_capacity += 2;
    team_rows.reserve(static_cast<size_t>(team_capacity));
    TEAM_STATS_ROW r;
    r.club_id = club->id;
    team_rows.push_back(r);
    team_sort_key = 254;
    restore_streaks(team_rows.back());
    return &team_rows.back();
}

PLAYER_STATS_ROW* COMP_STATS::add_player_row(const qx3_staff_player* player, int32_t staff_id) {
    if (!player) {
        report_failure(__FILE__, __LINE__);
        return nullptr;
    }
    if (player_count() == player_capacity) player_capacity += 22;
    player_rows.reserve(static_cast<size_t>(player_capacity));
    PLAYER_STATS_ROW r;
    r.player_id = player->id;
    r.staff_id = staff_id;
    r.last_round_index = 255;
    player_rows.push_back(r);
    player_sort_key = 254;
    return &player_rows.back();
}

TEAM_STATS_ROW* COMP_STATS::set_team_position(const qx3_club* club, uint8_t value) {
    if (!club) {
        report_failure(__FILE__, __LINE__);
        return nullptr;
    }
    TEAM_STATS_ROW* r = find_team_row(club);
    if (!r) r = add_team_row(club);
    r->ranking_position = value;
    return r;
}

double COMP_STATS::get_team_row_stat(const TEAM_STATS_ROW* row, int k) {
    if (!row || k < 1 || k > 19) {
        report_failure(__FILE__, __LINE__);
        return 0.0;
    }
    return team_value(*row, k);
}

double COMP_STATS::get_team_stat(const qx3_club* club, int k) {
    if (!club) {
        report_failure(__FILE__, __LINE__);
        return 0.0;
    }
    TEAM_STATS_ROW* r = find_team_row(club);
    return r ? get_team_row_stat(r, k) : 0.0;
}

double COMP_STATS::get_player_row_stat(const PLAYER_STATS_ROW* row, int k) {
    if (!row || k < 1 || k > 18) {
        report_failure(__FILE__, __LINE__);
        return 0.0;
    }
    const PLAYER_STATS_ROW& r = *row;
    int team_games = 0;
    if (k >= 13 && k <= 17) {
        // The club's team row is read without disturbing the player rows.
        std::vector<TEAM_STATS_ROW>::const_iterator it;
        if (team_sort_key != 255) sort_team_rows(255);
        it = std::lower_bound(team_rows.begin(), team_rows.end(), r.club_id,
                              [](const TEAM_STATS_ROW& t, int32_t id) { return t.club_id < id; });
        if (it != team_rows.end() && it->club_id == r.club_id) team_games = it->games;
    }
    bool minutes_ok = r.minutes >= 35 * team_games;
    switch (k) {
    case 1: return r.appearances;
    case 2: return r.goals;
    case 3: return r.conceded;
    case 4: return r.penalties_2;
    case 5: return r.assists;
    case 6: return r.team_goals;
    case 7: return r.team_conceded;
    case 8: return r.games_won;
    case 9: return r.games_lost;
    case 10: return r.yellow_cards;
    case 11: return r.red_cards;
    case 12: return r.man_of_match;
    case 13:
        if (minutes_ok && r.passes > 20 && (r.passes > 500 || r.passes > r.minutes / 4))
            return static_cast<double>(r.passes_completed) / r.passes * 100;
        return 0.0;
    case 14:
    case 15:
        if (minutes_ok && r.minutes >= 150)
            return (k == 14 ? r.tackles : r.dribbles) / (r.minutes * 0.011111111);
        return 0.0;
    case 16:
        if (minutes_ok && (r.shots > 24 || (r.shots > 4 && r.minutes / r.shots < 46) || (r.minutes > 540 && r.shots > 10)))
            return static_cast<double>(r.shots_on_target) / r.shots * 100;
        return 0.0;
    case 17:
        if (r.appearances > 0 && r.appearances >= 0.5 * team_games)
            return static_cast<double>(r.rating_total) / r.appearances;
        return 0.0;
    case 18:
        return r.appearances ? static_cast<double>(r.conceded) / r.appearances : 0.0;
    default:
        return 0.0;
    }
}

double COMP_STATS::get_player_stat(const qx3_staff_player* player, int k) {
    if (!player) {
        report_failure(__FILE__, __LINE__);
        return 0.0;
    }
    PLAYER_STATS_ROW* r = find_player_row(player);
    if (!r) return 0.0;
    PLAYER_STATS_ROW copy = *r;
    return get_player_row_stat(&copy, k);
}

void COMP_STATS::sort_team_rows(uint8_t key) {
    team_sort_key = key;
    if (key == 255) {
        std::stable_sort(team_rows.begin(), team_rows.end(),
                         [](const TEAM_STATS_ROW& a, const TEAM_STATS_ROW& b) { return a.club_id < b.club_id; });
        return;
    }
    std::stable_sort(team_rows.begin(), team_rows.end(), [key](const TEAM_STATS_ROW& a, const TEAM_STATS_ROW& b) {
        float x = team_value(a, key), y = team_value(b, key);
        if (x != y) return key == 11 ? x < y : x > y;
        return a.club_id < b.club_id;
    });
}

void COMP_STATS::sort_player_rows(uint8_t key) {
    player_sort_key = key;
    if (key == 255) {
        std::stable_sort(player_rows.begin(), player_rows.end(),
                         [](const PLAYER_STATS_ROW& a, const PLAYER_STATS_ROW& b) { return a.player_id < b.player_id; });
        return;
    }
    if (key >= 13 && key <= 17) sort_team_rows(255);
    std::vector<std::pair<float, size_t>> values;
    for (size_t i = 0; i < player_rows.size(); ++i)
        values.push_back({static_cast<float>(get_player_row_stat(&player_rows[i], key)), i});
    std::vector<PLAYER_STATS_ROW> rows = player_rows;
    std::stable_sort(values.begin(), values.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return key == 18 ? a.first < b.first : a.first > b.first;
        return rows[a.second].player_id < rows[b.second].player_id;
    });
    for (size_t i = 0; i < values.size(); ++i) player_rows[i] = rows[values[i].second];
    player_sort_key = key;
}

std::vector<TEAM_STATS_ROW> COMP_STATS::get_top_teams(int k, int32_t maximum) {
    std::vector<TEAM_STATS_ROW> out;
    if (team_rows.empty() || k < 1 || k > 19) return out;
    if (team_sort_key != k) sort_team_rows(static_cast<uint8_t>(k));
    int32_t n = team_count();
    if (maximum >= 0) n = std::min(n, maximum);
    while (n > 0 && team_value(team_rows[static_cast<size_t>(n - 1)], k) == 0.0f) --n;
    out.assign(team_rows.begin(), team_rows.begin() + n);
    return out;
}

std::vector<PLAYER_STATS_ROW> COMP_STATS::get_top_players(int k, int32_t maximum, int16_t mask) {
    std::vector<PLAYER_STATS_ROW> out;
    if (player_rows.empty() || k < 1 || k > 18) return out;
    if (player_sort_key != k) sort_player_rows(static_cast<uint8_t>(k));
    int32_t n = player_count();
    auto value = [&](const PLAYER_STATS_ROW& r) {
        PLAYER_STATS_ROW copy = r;
        return static_cast<float>(get_player_row_stat(&copy, k));
    };
    while (n > 0 && value(player_rows[static_cast<size_t>(n - 1)]) == 0.0f) --n;
    for (int32_t i = 0; i < n; ++i) {
        if (maximum >= 0 && static_cast<int32_t>(out.size()) >= maximum) break;
        const PLAYER_STATS_ROW& r = player_rows[static_cast<size_t>(i)];
        if (mask != -1) {
            const qx3_staff_player* p = r.player_id >= 0 && r.player_id < database.player_count
                                            ? &database.players[r.player_id]
                                            : nullptr;
            if (!p || !(get_player_position_class(p) & mask)) continue;
        }
        if (value(r) == 0.0f) continue;
        out.push_back(r);
    }
    return out;
}

int COMP_STATS::get_club_standing(qx3_club* club, uint8_t* zone_2, uint8_t* zone_1, uint8_t* zone_3) {
    if (!club || !owner) {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    for (int32_t i = owner->last_stage_index; i >= -1; --i) {
        COMP* c = i == -1 ? owner : (i < static_cast<int32_t>(owner->stages.size()) ? owner->stages[i] : nullptr);
        if (!c || !c->is_club_in_comp(club)) continue;
        TEAM_STATS_ROW temp;
        standing_row = &temp;
        bool ok = c->update_club_standing(club);
        standing_row = nullptr;
        if (ok) {
            if (zone_2) *zone_2 = temp.zones[1];
            if (zone_1) *zone_1 = temp.zones[0];
            if (zone_3) *zone_3 = temp.zones[2];
            return 1;
        }
        break;
    }
    if (TEAM_STATS_ROW* r = find_team_row(club)) {
        if (zone_2) *zone_2 = r->zones[1];
        if (zone_1) *zone_1 = r->zones[0];
        if (zone_3) *zone_3 = r->zones[2];
    }
    return 0;
}

void COMP_STATS::keep_running_streaks() {
    carry_list.clear();
    carry_remaining = 0;
    if (team_rows.empty()) return;
    for (const TEAM_STATS_ROW& r : team_rows) {
        STREAK_CARRY c;
        c.club_id = r.club_id;
        const RECORD_SPAN* runs[4] = {&r.won_run, &r.lost_run, &r.unbeaten_run, &r.winless_run};
        for (int i = 0; i < 4; ++i) {
            c.runs[i].count = static_cast<int16_t>(runs[i]->value);
            c.runs[i].day = runs[i]->first.day;
            c.runs[i].year = runs[i]->first.year;
        }
        carry_list.push_back(c);
    }
    std::stable_sort(carry_list.begin(), carry_list.end(),
                     [](const STREAK_CARRY& a, const STREAK_CARRY& b) { return a.club_id < b.club_id; });
    carry_remaining = static_cast<int32_t>(carry_list.size());
}

void COMP_STATS::restore_streaks(TEAM_STATS_ROW& row) {
    if (carry_list.empty()) return;
    auto it = std::lower_bound(carry_list.begin(), carry_list.end(), row.club_id,
                               [](const STREAK_CARRY& c, int32_t id) { return c.club_id < id; });
    if (it == carry_list.end() || it->club_id != row.club_id) return;
    RECORD_SPAN* runs[4] = {&row.won_run, &row.lost_run, &row.unbeaten_run, &row.winless_run};
    for (int i = 0; i < 4; ++i) {
        runs[i]->value = it->runs[i].count;
        runs[i]->first = DATE::from_day_of_year(it->runs[i].day, it->runs[i].year);
        runs[i]->last = current_date;
    }
    if (--carry_remaining <= 0) {
        carry_list.clear();
        carry_remaining = 0;
    }
}

int COMP_STATS::get_team_stat_name(int k, char* buffer, int length) {
    static const char* const names[] = {"Games",
                                        "Average Attendance",
                                        "Form",
                                        "Home Form",
                                        "Away Form",
                                        "Games Won in Row",
                                        "Games Lost in Row",
                                        "Games Without Losing",
                                        "Games Without Winning",
                                        "Goals",
                                        "Conceded",
                                        "Penalties",
                                        "Goals from Corners",
                                        "Goals from IFKs",
                                        "Goals from DFKs",
                                        "Yellow Cards",
                                        "Red Cards"};
    if (!buffer || length <= 50 || k < 1 || k > 17) {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    lang_sprintf(buffer, static_cast<size_t>(length), names[k - 1]);
    return 1;
}

int COMP_STATS::get_stat_name(int k, char* buffer, int length) {
    static const char* const names[] = {"Appearances",  "Goals",        "Conceded",        "Penalties",
                                        "Assists",      "Team Goals",   "Team Conceded",   "Games Won",
                                        "Games Lost",   "Yellow Cards", "Red Cards",       "Man of Match",
                                        "Pass Completion", "Tackles / Game", "Dribbles / Game", "Shots On Target",
                                        "Average Rating"};
    if (!buffer || length <= 50 || k < 1 || k > 17) {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    lang_sprintf(buffer, static_cast<size_t>(length), names[k - 1]);
    return 1;
}

int COMP_STATS::format_team_stat_value(const TEAM_STATS_ROW* row, int k, char* buffer, int length, int detail) {
    if (!buffer || length <= 50 || k < 1 || k > 17) {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    size_t n = static_cast<size_t>(length);
    std::snprintf(buffer, n, "%s", k >= 2 && k <= 5 ? "----" : "0");
    if (!row) {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    switch (k) {
    case 2:
        if (row->home_games) std::snprintf(buffer, n, "%ld", static_cast<long>(row->home_attendance / row->home_games));
        break;
    case 3:
    case 4:
    case 5: {
        const uint8_t* f = k == 3 ? row->form : k == 4 ? row->home_form : row->away_form;
        std::string text;
        for (int i = 4; i >= 0; --i) {
            const char* tpl = f[i] == 3     ? "W<%s - COMMENT - won>"
                              : f[i] == 2   ? "X<%s - COMMENT - score draw>"
                              : f[i] == 1   ? "D<%s - COMMENT - drawn>"
                              : f[i] == 253 ? "L<%s - COMMENT - lost>"
                                            : nullptr;
            if (!tpl) continue;
            char letter[32];
            lang_sprintf(letter, sizeof letter, tpl, "");
            text += letter;
        }
        if (!text.empty()) std::snprintf(buffer, n, "%s", text.c_str());
        break;
    }
    case 12:
        if (row->penalties_1 && detail)
            std::snprintf(buffer, n, "%d (%d)", row->penalties_1, row->penalties_2);
        else
            std::snprintf(buffer, n, "%d", row->penalties_1);
        break;
    default:
        std::snprintf(buffer, n, "%d", static_cast<int>(team_value(*row, k)));
        break;
    }
    return 1;
}

int COMP_STATS::format_stat_value(const PLAYER_STATS_ROW* row, int k, char* buffer, int length, int detail) {
    if (!buffer || length <= 50 || k < 1 || k > 17) {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    size_t n = static_cast<size_t>(length);
    std::snprintf(buffer, n, "%s", k == 13 || k == 16 ? "---" : k == 14 || k == 15 || k == 17 ? "----" : "0");
    if (!row) {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    if (k == 1) {
        if (row->substitute_appearances && detail)
            std::snprintf(buffer, n, "%d (%d)", row->appearances - row->substitute_appearances,
                          row->substitute_appearances);
        else
            std::snprintf(buffer, n, "%d", row->appearances);
    } else if (k == 4) {
        if (row->penalties_1 && detail)
            std::snprintf(buffer, n, "%d (%d)", row->penalties_1, row->penalties_2);
        else
            std::snprintf(buffer, n, "%d", row->penalties_1);
    } else if (k <= 12) {
        std::snprintf(buffer, n, "%d", static_cast<int>(get_player_row_stat(row, k)));
    } else {
        double v = get_player_row_stat(row, k);
        bool qualifies = v != 0.0;
        if (qualifies) {
            if (k == 13 || k == 16)
                std::snprintf(buffer, n, "%d%%", static_cast<int>(v));
            else if (k == 17)
                std::snprintf(buffer, n, "%4.2f", v);
            else
                std::snprintf(buffer, n, "%3.1f", v);
        }
    }
    return 1;
}

int16_t get_player_position_class(const qx3_staff_player* p) {
    if (!p) return 0;
    // Positions: goalkeeper, sweeper, defender, defensive midfielder,
    // midfielder, attacking midfielder, attacker, wing back; sides: right,
    // left, central.
    const int8_t* q = p->positions;
    if (q[0] == 20) return 1;
    bool mid20 = q[3] == 20 || q[4] == 20 || q[5] == 20;
    if (q[1] == 20 || q[2] == 20 || q[7] == 20) {
        if (!mid20) return 4;
        if (q[3] + q[5] + q[4] < 1.5 * q[2]) return 4;
    }
    if (!mid20) return 64;
    if (q[6] < 20) return 16;
    if (p->sides[2] >= p->sides[1] && p->sides[2] >= p->sides[0]) return 64;
    return 16;
}

int COMP_STATS::save_to_disk(std::FILE* f) {
    if (!f) {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    bool ok = write_i32(f, team_capacity) && write_i32(f, team_count());
    std::vector<uint8_t> b;
    for (const TEAM_STATS_ROW& r : team_rows) {
        b.assign(TEAM_STATS_ROW_BYTES, 0);
        encode_team_row(r, b.data());
        ok = ok && write_all(f, b.data(), b.size());
    }
    ok = ok && write_i32(f, player_capacity) && write_i32(f, player_count());
    for (const PLAYER_STATS_ROW& r : player_rows) {
        b.assign(PLAYER_STATS_ROW_BYTES, 0);
        encode_player_row(r, b.data());
        ok = ok && write_all(f, b.data(), b.size());
    }
    uint8_t totals[MATCH_TOTALS_BYTES];
    for (int i = 0; i < 25; ++i) le::put_i32(totals + 4 * i, match_totals[i]);
    ok = ok && write_all(f, totals, sizeof totals);
    uint8_t set[COMP_RECORD_SET_BYTES];
    encode_record_set(all_time_records, set);
    ok = ok && write_all(f, set, sizeof set);
    encode_record_set(season_records, set);
    ok = ok && write_all(f, set, sizeof set);
    uint8_t tail[10];
    le::put_i32(tail, history_first);
    le::put_i32(tail + 4, history_last);
    le::put_i16(tail + 8, seasons_closed);
    ok = ok && write_all(f, tail, sizeof tail);
    for (int i = 0; i <= COMP_RECORD_TYPES; ++i) ok = ok && write_i32(f, broken_flags[i]);
    ok = ok && write_i32(f, any_broken);
    if (carry_remaining == 0) carry_list.clear();
    ok = ok && write_i32(f, static_cast<int32_t>(carry_list.size())) && write_i32(f, carry_remaining);
    for (const STREAK_CARRY& c : carry_list) {
        uint8_t e[STREAK_CARRY_BYTES];
        le::put_i32(e, c.club_id);
        for (int i = 0; i < 4; ++i) {
            le::put_i16(e + 4 + 6 * i, c.runs[i].count);
            le::put_i16(e + 6 + 6 * i, c.runs[i].day);
            le::put_i16(e + 8 + 6 * i, static_cast<int16_t>(c.runs[i].year));
        }
        ok = ok && write_all(f, e, sizeof e);
    }
    if (!ok) report_failure(__FILE__, __LINE__);
    return ok ? 1 : 0;
}

int COMP_STATS::load_from_disk(std::FILE* f) {
    auto fail = [](int line) {
        report_failure(__FILE__, line);
        return 0;
    };
    if (!f) return fail(__LINE__);
    const int32_t version = saved_version_magnitude();
    // Counts a damaged file could hold beyond any real season.
    constexpr int32_t MAX_ROWS = 1 << 16;
    int32_t tc = 0, tn = 0;
    if (!read_i32(f, tc) || !read_i32(f, tn) || tc < 0 || tn < 0 || tn > tc || tc > MAX_ROWS) return fail(__LINE__);
    std::vector<TEAM_STATS_ROW> teams(static_cast<size_t>(tn));
    uint8_t b[TEAM_STATS_ROW_BYTES];
    for (TEAM_STATS_ROW& r : teams) {
        if (!read_all(f, b, TEAM_STATS_ROW_BYTES)) return fail(__LINE__);
        decode_team_row(b, r);
    }
    int32_t pc = 0, pn = 0;
    if (!read_i32(f, pc) || !read_i32(f, pn) || pc < 0 || pn < 0 || pn > pc || pc > MAX_ROWS) return fail(__LINE__);
    const bool old_rows = version < 253973;
    const size_t row_bytes = old_rows ? OLD_PLAYER_STATS_ROW_BYTES : PLAYER_STATS_ROW_BYTES;
    std::vector<PLAYER_STATS_ROW> players(static_cast<size_t>(pn));
    for (PLAYER_STATS_ROW& r : players) {
        uint8_t p[PLAYER_STATS_ROW_BYTES] = {};
        if (!read_all(f, p, row_bytes)) return fail(__LINE__);
        decode_player_row(p, r, old_rows);
    }
    int32_t totals[25] = {};
    if (version >= 253960) {
        uint8_t t[MATCH_TOTALS_BYTES];
        if (!read_all(f, t, sizeof t)) return fail(__LINE__);
        for (int i = 0; i < 25; ++i) totals[i] = le::get_i32(t + 4 * i);
    }
    uint8_t set[COMP_RECORD_SET_BYTES];
    COMP_RECORD_SET all_time, season;
    if (!read_all(f, set, sizeof set)) return fail(__LINE__);
    decode_record_set(set, all_time);
    if (!read_all(f, set, sizeof set)) return fail(__LINE__);
    decode_record_set(set, season);
    uint8_t tail[10];
    if (!read_all(f, tail, sizeof tail)) return fail(__LINE__);
    int32_t flags[COMP_RECORD_TYPES + 1];
    for (int32_t& v : flags)
        if (!read_i32(f, v)) return fail(__LINE__);
    int32_t any = 0, cn = 0, cr = 0;
    if (!read_i32(f, any) || !read_i32(f, cn) || !read_i32(f, cr) || cn < 0 || cn > MAX_ROWS || cr < 0 || cr > cn)
        return fail(__LINE__);
    std::vector<STREAK_CARRY> carry(static_cast<size_t>(cn));
    for (STREAK_CARRY& c : carry) {
        uint8_t e[STREAK_CARRY_BYTES];
        if (!read_all(f, e, sizeof e)) return fail(__LINE__);
        c.club_id = le::get_i32(e);
        for (int i = 0; i < 4; ++i) {
            c.runs[i].count = le::get_i16(e + 4 + 6 * i);
            c.runs[i].day = le::get_i16(e + 6 + 6 * i);
            c.runs[i].year = le::get_u16(e + 8 + 6 * i);
        }
    }
    // The segment is whole: take it.
    team_capacity = tc;
    team_rows = std::move(teams);
    team_sort_key = 254;
    player_capacity = pc;
    player_rows = std::move(players);
    player_sort_key = 254;
    std::memcpy(match_totals, totals, sizeof totals);
    all_time_records = all_time;
    season_records = season;
    history_first = le::get_i32(tail);
    history_last = le::get_i32(tail + 4);
    seasons_closed = le::get_i16(tail + 8);
    std::memcpy(broken_flags, flags, sizeof flags);
    any_broken = any;
    carry_list = std::move(carry);
    carry_remaining = cr;
    return 1;
}
