// Entering a played fixture into a competition's statistics, the 22 records
// of the season and of all time, their archive of past seasons and the news
// of broken records.
#include "comp_stats.h"

#include "Database.h"
#include "byte_codec.h"
#include "comp.h"
#include "comp_util.h"
#include "errors.h"
#include "file_llist.h"
#include "fixture.h"
#include "friendly.h"
#include "game_state.h"
#include "key_nation.h"
#include "media_manager.h"
#include "news.h"
#include "utils.h"

#include <algorithm>
#include <cstring>

namespace {

void put_dated(uint8_t* p, const DATED_RECORD& r) { encode_dated_record(r, p); }
void get_dated(const uint8_t* p, DATED_RECORD& r) { decode_dated_record(p, r); }

// Age as (whole years, remaining days) of the span between two dates.
std::pair<int, int> age_between(const DATE& later, const DATE& birth) {
    DATE d = later.difference(birth);
    return {d.year, d.day};
}

bool younger(std::pair<int, int> a, std::pair<int, int> b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
}

uint8_t result_code(int gf, int ga) { return gf > ga ? 3 : gf == ga ? (gf > 0 ? 2 : 1) : 253; }

void push_form(uint8_t* form, uint8_t code) {
    std::memmove(form + 1, form, 4);
    form[0] = code;
}

void grow_run(RECORD_SPAN& run) {
    run.value++;
    if (run.value == 1) run.first = current_date;
    run.last = current_date;
}

qx3_staff* staff_at(int32_t i) { return i >= 0 && i < database.staff_count ? &database.staff[i] : nullptr; }
qx3_staff_player* player_at(int32_t i) { return i >= 0 && i < database.player_count ? &database.players[i] : nullptr; }

}  // namespace

void encode_record_set(const COMP_RECORD_SET& s, uint8_t* p) {
    std::memset(p, 0, COMP_RECORD_SET_BYTES);
    p[0] = s.titles;
    le::put_i32(p + 1, s.titles_club);
    const COMP_RECORD_SET::CLUB_VALUE* cv[] = {&s.points, &s.goals, &s.conceded};
    for (int i = 0; i < 3; ++i) {
        le::put_i16(p + 5 + 8 * i, cv[i]->value);
        le::put_i32(p + 7 + 8 * i, cv[i]->club);
        le::put_i16(p + 11 + 8 * i, cv[i]->season);
    }
    p[29] = s.discipline.yellow;
    p[30] = s.discipline.red;
    le::put_i32(p + 31, s.discipline.club);
    le::put_i16(p + 35, s.discipline.season);
    le::put_i32(p + 37, s.high_attendance);
    put_dated(p + 41, s.high_attendance_match);
    le::put_i32(p + 72, s.low_attendance);
    put_dated(p + 76, s.low_attendance_match);
    le::put_i32(p + 107, s.average_attendance);
    le::put_i32(p + 111, s.average_attendance_club);
    le::put_i16(p + 115, s.average_attendance_season);
    put_dated(p + 117, s.biggest_win);
    put_dated(p + 148, s.highest_scoring);
    for (int i = 0; i < 4; ++i) {
        encode_record_span(s.runs[i], p + 179 + 24 * i);
        le::put_i32(p + 199 + 24 * i, s.run_clubs[i]);
    }
    auto put_count = [&](uint8_t* q, const COMP_RECORD_SET::PLAYER_COUNT& c) {
        q[0] = c.value;
        encode_record_tally(c.player, q + 1);
        le::put_i32(q + 25, c.club);
        le::put_i16(q + 29, c.season);
    };
    put_count(p + 275, s.top_scorer);
    p[306] = s.match_goals;
    encode_record_tally(s.match_goals_player, p + 307);
    put_dated(p + 331, s.match_goals_match);
    put_count(p + 362, s.assists);
    uint32_t bits;
    std::memcpy(&bits, &s.average_rating, 4);
    le::put_u32(p + 393, bits);
    encode_record_tally(s.average_rating_player, p + 397);
    p[421] = s.average_rating_apps;
    le::put_i32(p + 422, s.average_rating_club);
    le::put_i16(p + 426, s.average_rating_season);
    put_count(p + 428, s.man_of_match);
    p[459] = s.player_discipline.yellow;
    p[460] = s.player_discipline.red;
    encode_record_tally(s.player_discipline.player, p + 461);
    le::put_i32(p + 485, s.player_discipline.club);
    le::put_i16(p + 489, s.player_discipline.season);
    const COMP_RECORD_SET::AGE* ages[] = {&s.youngest, &s.oldest};
    for (int i = 0; i < 2; ++i) {
        uint8_t* q = p + 491 + 63 * i;
        ages[i]->birth.write_bytes(q);
        encode_record_tally(ages[i]->player, q + 8);
        put_dated(q + 32, ages[i]->match);
    }
}

void decode_record_set(const uint8_t* p, COMP_RECORD_SET& s) {
    s.titles = p[0];
    s.titles_club = le::get_i32(p + 1);
    COMP_RECORD_SET::CLUB_VALUE* cv[] = {&s.points, &s.goals, &s.conceded};
    for (int i = 0; i < 3; ++i) {
        cv[i]->value = le::get_i16(p + 5 + 8 * i);
        cv[i]->club = le::get_i32(p + 7 + 8 * i);
        cv[i]->season = le::get_i16(p + 11 + 8 * i);
    }
    s.discipline.yellow = p[29];
    s.discipline.red = p[30];
    s.discipline.club = le::get_i32(p + 31);
    s.discipline.season = le::get_i16(p + 35);
    s.high_attendance = le::get_i32(p + 37);
    get_dated(p + 41, s.high_attendance_match);
    s.low_attendance = le::get_i32(p + 72);
    get_dated(p + 76, s.low_attendance_match);
    s.average_attendance = le::get_i32(p + 107);
    s.average_attendance_club = le::get_i32(p + 111);
    s.average_attendance_season = le::get_i16(p + 115);
    get_dated(p + 117, s.biggest_win);
    get_dated(p + 148, s.highest_scoring);
    for (int i = 0; i < 4; ++i) {
        decode_record_span(p + 179 + 24 * i, s.runs[i]);
        s.run_clubs[i] = le::get_i32(p + 199 + 24 * i);
    }
    auto get_count = [&](const uint8_t* q, COMP_RECORD_SET::PLAYER_COUNT& c) {
        c.value = q[0];
        decode_record_tally(q + 1, c.player);
        c.club = le::get_i32(q + 25);
        c.season = le::get_i16(q + 29);
    };
    get_count(p + 275, s.top_scorer);
    s.match_goals = p[306];
    decode_record_tally(p + 307, s.match_goals_player);
    get_dated(p + 331, s.match_goals_match);
    get_count(p + 362, s.assists);
    uint32_t bits = le::get_u32(p + 393);
    std::memcpy(&s.average_rating, &bits, 4);
    decode_record_tally(p + 397, s.average_rating_player);
    s.average_rating_apps = p[421];
    s.average_rating_club = le::get_i32(p + 422);
    s.average_rating_season = le::get_i16(p + 426);
    get_count(p + 428, s.man_of_match);
    s.player_discipline.yellow = p[459];
    s.player_discipline.red = p[460];
    decode_record_tally(p + 461, s.player_discipline.player);
    s.player_discipline.club = le::get_i32(p + 485);
    s.player_discipline.season = le::get_i16(p + 489);
    COMP_RECORD_SET::AGE* ages[] = {&s.youngest, &s.oldest};
    for (int i = 0; i < 2; ++i) {
        const uint8_t* q = p + 491 + 63 * i;
        ages[i]->birth = DATE::read_bytes(q);
        decode_record_tally(q + 8, ages[i]->player);
        get_dated(q + 32, ages[i]->match);
    }
}

int clear_comp_record_set(COMP_RECORD_SET* s) {
    if (!s) {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    s->titles = 255;
    s->discipline.yellow = 255;
    s->top_scorer.value = 255;
    s->match_goals = 255;
    s->assists.value = 255;
    s->man_of_match.value = 255;
    s->player_discipline.yellow = 255;
    s->titles_club = -1;
    s->points.value = s->goals.value = s->conceded.value = -1;
    s->high_attendance = s->low_attendance = s->average_attendance = -1;
    s->biggest_win.comp_id = s->highest_scoring.comp_id = -1;
    s->youngest.match.comp_id = s->oldest.match.comp_id = -1;
    for (RECORD_SPAN& r : s->runs) r.value = -1;
    s->average_rating = -1.0f;
    return 1;
}

bool COMP_STATS::friendly() const { return !owner || !owner->record || FRIENDLY::is_friendly_comp(owner->record); }
bool COMP_STATS::domestic() const { return owner && owner->record && is_domestic_league(owner->record->id); }
int16_t COMP_STATS::this_season() const { return owner ? owner->season_year : 0; }

void COMP_STATS::flag(int type) {
    broken_flags[type] = 1;
    any_broken = 1;
}

void COMP_STATS::check_team_records(int type, const TEAM_STATS_ROW& row, const DATED_RECORD& m, int16_t points,
                                    int32_t attendance) {
    if (friendly()) return;
    COMP_RECORD_SET& S = season_records;
    COMP_RECORD_SET& A = all_time_records;
    const int16_t season = this_season();
    switch (type) {
    case 2:
    case 3:
    case 4: {
        int16_t value = type == 2 ? points : type == 3 ? row.goals_for : row.goals_against;
        COMP_RECORD_SET::CLUB_VALUE& s = type == 2 ? S.points : type == 3 ? S.goals : S.conceded;
        COMP_RECORD_SET::CLUB_VALUE& a = type == 2 ? A.points : type == 3 ? A.goals : A.conceded;
        if (!(s.value == -1 || value > s.value)) return;
        s = {value, row.club_id, 0};
        if (!(a.value == -1 || value > a.value)) return;
        if (old_enough() && !(a.season == season && a.club == row.club_id) && domestic()) flag(type);
        a = s;
        a.season = season;
        return;
    }
    case 5: {
        unsigned value = row.yellow_cards + 3u * row.red_cards;
        auto stored = [](const COMP_RECORD_SET::CARDS& c) { return c.yellow + 3u * c.red; };
        if (!(S.discipline.yellow == 255 || value > stored(S.discipline))) return;
        S.discipline = {row.yellow_cards, row.red_cards, row.club_id, 0};
        if (!(A.discipline.yellow == 255 || value > stored(A.discipline))) return;
        if (old_enough() && row.yellow_cards >= 2 && row.red_cards >= 2 &&
            !(A.discipline.season == season && A.discipline.club == row.club_id) && domestic())
            flag(5);
        A.discipline = S.discipline;
        A.discipline.season = season;
        return;
    }
    case 6:
    case 7: {
        int32_t& sv = type == 6 ? S.high_attendance : S.low_attendance;
        int32_t& av = type == 6 ? A.high_attendance : A.low_attendance;
        DATED_RECORD& sm = type == 6 ? S.high_attendance_match : S.low_attendance_match;
        DATED_RECORD& am = type == 6 ? A.high_attendance_match : A.low_attendance_match;
        auto beats = [type](int32_t v, int32_t r) { return type == 6 ? v > r : v < r; };
        if (!(sv == -1 || beats(attendance, sv))) return;
        sv = attendance;
        sm = m;
        if (!(av == -1 || beats(attendance, av))) return;
        if (old_enough() && domestic()) flag(type);
        av = sv;
        am = sm;
        return;
    }
    case 9:
        if (!(S.biggest_win.comp_id == -1 || is_bigger_win(&m, &S.biggest_win))) return;
        S.biggest_win = m;
        if (!(A.biggest_win.comp_id == -1 || is_bigger_win(&m, &A.biggest_win))) return;
        if (static_cast<uint8_t>(m.goals_for) - static_cast<uint8_t>(m.goals_against) >= 8) flag(9);
        A.biggest_win = m;
        return;
    case 10:
        if (!(S.highest_scoring.comp_id == -1 || is_higher_scoring_match(&m, &S.highest_scoring))) return;
        S.highest_scoring = m;
        if (!(A.highest_scoring.comp_id == -1 || is_higher_scoring_match(&m, &A.highest_scoring))) return;
        if (static_cast<uint8_t>(m.goals_for) + static_cast<uint8_t>(m.goals_against) >= 10) flag(10);
        A.highest_scoring = m;
        return;
    default:
        return;
    }
}

void COMP_STATS::check_run_record(int type, const RECORD_SPAN& run, int32_t club_id) {
    if (friendly()) return;
    int i = type - 11;
    RECORD_SPAN& s = season_records.runs[i];
    RECORD_SPAN& a = all_time_records.runs[i];
    if (!(s.value == -1 || run.value > s.value)) return;
    s = run;
    season_records.run_clubs[i] = club_id;
    if (!(a.value == -1 || run.value > a.value)) return;
    int needed = type <= 12 ? 12 : 24;
    bool same_run = a.first == run.first && all_time_records.run_clubs[i] == club_id;
    if (run.value >= needed && !same_run) flag(type);
    a = s;
    all_time_records.run_clubs[i] = club_id;
}

void COMP_STATS::check_player_records(int type, const PLAYER_STATS_ROW& row, const qx3_staff* staff,
                                      int match_goals, const DATED_RECORD& m) {
    if (friendly() || !staff) return;
    COMP_RECORD_SET& S = season_records;
    COMP_RECORD_SET& A = all_time_records;
    const int16_t season = this_season();
    RECORD_TALLY who;
    fill_staff_identity(staff, &who);
    switch (type) {
    case 15:
    case 17:
    case 19: {
        uint8_t value = type == 15 ? row.goals : type == 17 ? row.assists : row.man_of_match;
        COMP_RECORD_SET::PLAYER_COUNT& s = type == 15 ? S.top_scorer : type == 17 ? S.assists : S.man_of_match;
        COMP_RECORD_SET::PLAYER_COUNT& a = type == 15 ? A.top_scorer : type == 17 ? A.assists : A.man_of_match;
        if (!(s.value == 255 || value > s.value)) return;
        s = {value, who, row.club_id, 0};
        if (!(a.value == 255 || value > a.value)) return;
        if (old_enough() && !(a.player.staff_id == staff->id && a.season == season) && domestic()) flag(type);
        a = s;
        a.season = season;
        return;
    }
    case 16:
        if (!(S.match_goals == 255 || match_goals > S.match_goals)) return;
        S.match_goals = static_cast<uint8_t>(match_goals);
        S.match_goals_player = who;
        S.match_goals_match = m;
        if (!(A.match_goals == 255 || match_goals > A.match_goals)) return;
        if (match_goals >= 5) flag(16);
        A.match_goals = S.match_goals;
        A.match_goals_player = who;
        A.match_goals_match = m;
        return;
    case 20: {
        unsigned value = row.yellow_cards + 3u * row.red_cards;
        auto stored = [](const COMP_RECORD_SET::PLAYER_CARDS& c) { return c.yellow + 3u * c.red; };
        if (!(S.player_discipline.yellow == 255 || value > stored(S.player_discipline))) return;
        S.player_discipline = {row.yellow_cards, row.red_cards, who, row.club_id, 0};
        if (!(A.player_discipline.yellow == 255 || value > stored(A.player_discipline))) return;
        if (old_enough() && row.yellow_cards >= 2 && row.red_cards >= 2 &&
            !(A.player_discipline.player.staff_id == staff->id && A.player_discipline.season == season) && domestic())
            flag(20);
        A.player_discipline = S.player_discipline;
        A.player_discipline.season = season;
        return;
    }
    case 21:
    case 22: {
        auto age = age_between(current_date, who.date_of_birth);
        auto beats = [&](const COMP_RECORD_SET::AGE& r) {
            if (r.match.comp_id == -1) return true;
            auto held = age_between(r.match.date, r.birth);
            return type == 21 ? younger(age, held) : younger(held, age);
        };
        COMP_RECORD_SET::AGE& s = type == 21 ? S.youngest : S.oldest;
        COMP_RECORD_SET::AGE& a = type == 21 ? A.youngest : A.oldest;
        if (!beats(s)) return;
        s = {who.date_of_birth, who, m};
        if (!beats(a)) return;
        bool age_ok = type == 21 ? age.first < 20 : (age.first > 35 || (age.first == 35 && age.second > 0));
        if (old_enough() && age_ok && a.player.staff_id != staff->id) flag(type);
        a = s;
        return;
    }
    default:
        return;
    }
}

void COMP_STATS::run_end_story(const FIXTURE& f, const qx3_club* club, const TEAM_STATS_ROW& row, int32_t n,
                               bool win, int32_t motm) {
    if (!club || club->division != f.comp || !club->manager || !is_nation_in_play(club->nation)) return;
    if (!(n > 10 + get_random(10))) return;
    if (!(n <= row.games)) return;
    if (!(get_random(10000) < club->reputation)) return;
    if (get_random(3) != 0) return;
    const qx3_staff* player = nullptr;
    for (int32_t i = 0; i < database.staff_count; ++i) {
        const qx3_staff& s = database.staff[i];
        if (!s.player || s.player->id != motm) continue;
        if ((s.club_contracted == club) == win) {
            player = &s;
            break;
        }
    }
    MEDIA_MANAGER::create_club_story(club, win ? 81 : 80, player, &f, static_cast<uint8_t>(n), -1);
}

void COMP_STATS::enter_side(const FIXTURE& f, const uint8_t* detail, int s, int16_t points) {
    qx3_club* club = s == 0 ? f.home : f.away;
    if (!club) return;
    DATED_RECORD m;
    fill_match_record(&f, club, m);
    const int gf = static_cast<uint8_t>(m.goals_for), ga = static_cast<uint8_t>(m.goals_against);
    const int32_t attendance = le::get_i32(detail + 52);
    const int32_t motm = le::get_i32(detail + 60);
    const uint8_t* block = detail + 1553 * s;
    TEAM_STATS_ROW* row = find_team_row(club);
    if (!row) row = add_team_row(club);
    row->games++;
    uint8_t code = result_code(gf, ga);
    if (m.venue == 1) {
        row->home_games++;
        row->home_attendance += attendance;
        push_form(row->home_form, code);
        if (attendance > 0) {
            check_team_records(6, *row, m, points, attendance);
            check_team_records(7, *row, m, points, attendance);
        }
    } else if (m.venue == 3) {
        if (s == 0 && attendance > 0) {
            check_team_records(6, *row, m, points, attendance);
            check_team_records(7, *row, m, points, attendance);
        }
    } else if (m.venue == 2) {
        push_form(row->away_form, code);
    }
    push_form(row->form, code);
    row = find_team_row(club);
    if (gf > ga) {
        check_team_records(9, *row, m, points, attendance);
        grow_run(row->won_run);
        check_run_record(11, row->won_run, row->club_id);
        TEAM_STATS_ROW copy = *row;
        run_end_story(f, club, copy, row->winless_run.value, true, motm);
        row = find_team_row(club);
        row->lost_run.value = 0;
        row->winless_run.value = 0;
    } else if (gf < ga) {
        grow_run(row->lost_run);
        check_run_record(12, row->lost_run, row->club_id);
        TEAM_STATS_ROW copy = *row;
        run_end_story(f, club, copy, row->unbeaten_run.value, false, motm);
        row = find_team_row(club);
        row->won_run.value = 0;
        row->unbeaten_run.value = 0;
    }
    if (gf >= ga) {
        grow_run(row->unbeaten_run);
        check_run_record(13, row->unbeaten_run, row->club_id);
        row->lost_run.value = 0;
    }
    if (gf <= ga) {
        grow_run(row->winless_run);
        check_run_record(14, row->winless_run, row->club_id);
        row->won_run.value = 0;
    }
    if (domestic() && points > 0) check_team_records(2, *row, m, points, attendance);
    if (gf) {
        row->goals_for = static_cast<uint8_t>(row->goals_for + gf);
        check_team_records(3, *row, m, points, attendance);
    }
    if (ga) {
        row->goals_against = static_cast<uint8_t>(row->goals_against + ga);
        check_team_records(4, *row, m, points, attendance);
    }
    row->penalties_1 = static_cast<uint8_t>(row->penalties_1 + block[290]);
    row->penalties_2 = static_cast<uint8_t>(row->penalties_2 + block[291]);
    row->corner_goals = static_cast<uint8_t>(row->corner_goals + block[292]);
    row->ifk_goals = static_cast<uint8_t>(row->ifk_goals + block[293]);
    row->dfk_goals = static_cast<uint8_t>(row->dfk_goals + block[294]);
    if (block[302] || block[303]) {
        row->yellow_cards = static_cast<uint8_t>(row->yellow_cards + block[302]);
        row->red_cards = static_cast<uint8_t>(row->red_cards + block[303]);
        check_team_records(5, *row, m, points, attendance);
    }
    if (s == 0 && gf + ga > 0) check_team_records(10, *row, m, points, attendance);

    const bool detailed = detail[76] == 0;
    const int16_t length = le::get_i16(detail + 77);
    for (int j = 0; j < 20; ++j) {
        const uint8_t* e = block + 400 + 72 * j;
        int32_t staff_index = le::get_i32(e), player_index = le::get_i32(e + 4);
        if (staff_index == -1 || player_index == -1) continue;
        if (j > 10 && e[50] == 255) continue;
        qx3_staff* staff = staff_at(staff_index);
        qx3_staff_player* player = player_at(player_index);
        if (!staff || !player) continue;
        PLAYER_STATS_ROW* p = find_player_row(player);
        if (!p) p = add_player_row(player, staff->id);
        p->club_id = club->id;
        p->last_round_index = static_cast<uint8_t>(f.round_index & 0xFF);
        p->appearances++;
        if (j > 10) p->substitute_appearances++;
        if (e[33]) {
            p->goals = static_cast<uint8_t>(p->goals + e[33]);
            PLAYER_STATS_ROW copy = *p;
            check_player_records(15, copy, staff, e[33], m);
            check_player_records(16, copy, staff, e[33], m);
            p = find_player_row(player);
        }
        p->conceded = static_cast<uint8_t>(p->conceded + e[34]);
        p->penalties_1 = static_cast<uint8_t>(p->penalties_1 + e[35]);
        p->penalties_2 = static_cast<uint8_t>(p->penalties_2 + e[36]);
        if (e[39]) {
            p->assists = static_cast<uint8_t>(p->assists + e[39]);
            PLAYER_STATS_ROW copy = *p;
            check_player_records(17, copy, staff, 0, m);
            p = find_player_row(player);
        }
        if (gf) p->team_goals = static_cast<uint8_t>(p->team_goals + gf);
        if (ga) p->team_conceded = static_cast<uint8_t>(p->team_conceded + ga);
        if (gf > ga) p->games_won++;
        if (gf < ga) p->games_lost++;
        if (e[44] || e[45]) {
            p->yellow_cards = static_cast<uint8_t>(p->yellow_cards + e[44]);
            p->red_cards = static_cast<uint8_t>(p->red_cards + e[45]);
            PLAYER_STATS_ROW copy = *p;
            check_player_records(20, copy, staff, 0, m);
            p = find_player_row(player);
        }
        if (player_index == motm) {
            p->man_of_match++;
            PLAYER_STATS_ROW copy = *p;
            check_player_records(19, copy, staff, 0, m);
            p = find_player_row(player);
        }
        p->rating_total = static_cast<uint16_t>(p->rating_total + e[53]);
        if (detailed) {
            p->passes = static_cast<int16_t>(p->passes + e[62]);
            p->passes_completed = static_cast<int16_t>(p->passes_completed + e[63]);
            p->tackles = static_cast<int16_t>(p->tackles + e[66]);
            p->dribbles = static_cast<int16_t>(p->dribbles + e[40]);
            p->shots = static_cast<int16_t>(p->shots + e[37]);
            p->shots_on_target = static_cast<int16_t>(p->shots_on_target + e[38]);
            int8_t left_1 = static_cast<int8_t>(e[52]), left_2 = static_cast<int8_t>(e[48]);
            int leaving = left_1 >= 0 ? left_1 : left_2 >= 0 ? left_2 : length;
            p->minutes += j <= 10 ? leaving : leaving - e[50];
        }
        PLAYER_STATS_ROW copy = *p;
        check_player_records(21, copy, staff, 0, m);
        check_player_records(22, copy, staff, 0, m);
    }
}

int COMP_STATS::add_fixture_result(const FIXTURE* fixture, const uint8_t* detail, int16_t home_points,
                                   int16_t away_points) {
    if (!fixture || !detail) {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    enter_side(*fixture, detail, 0, home_points);
    enter_side(*fixture, detail, 1, away_points);
    season_records.average_attendance = -1;
    season_records.average_rating = -1.0f;
    if (le::get_i16(detail + 304) != 0) add_match_totals(detail);
    return 1;
}

int COMP_STATS::add_match_totals(const uint8_t* detail) {
    if (!detail) {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    if (detail[76] != 0) return 0;
    match_totals[24]++;
    for (int s = 0; s < 2; ++s) {
        const uint8_t* block = detail + 1553 * s;
        for (int j = 0; j < 20; ++j) {
            const uint8_t* e = block + 400 + 72 * j;
            int32_t staff_index = le::get_i32(e), player_index = le::get_i32(e + 4);
            if (staff_index == -1 || player_index == -1 || (j > 10 && e[50] == 255)) continue;
            if (!staff_at(staff_index)) continue;
            static const int first[] = {62, 63, 64, 65, 66, 67};
            for (int k = 0; k < 6; ++k) match_totals[k] += e[first[k]];
            match_totals[6] += e[37];
            match_totals[7] += e[38];
            match_totals[8] += e[33];
            int side = 9 + 3 * s;
            match_totals[side] += e[37];
            match_totals[side + 1] += e[38];
            match_totals[side + 2] += e[33];
            match_totals[15] += e[39];
            match_totals[16] += e[40];
            match_totals[17] += e[71];
            match_totals[18] += e[43];
            match_totals[19] += e[41];
            match_totals[20] += e[42];
            match_totals[21] += e[53];
            match_totals[22] += e[44];
            match_totals[23] += e[45];
        }
    }
    return 1;
}

void COMP_STATS::find_best_average_attendance() {
    if (season_records.average_attendance != -1 || team_rows.empty()) return;
    if (team_sort_key != 2) sort_team_rows(2);
    const TEAM_STATS_ROW& r = team_rows[0];
    season_records.average_attendance = r.home_games ? r.home_attendance / r.home_games : 0;
    season_records.average_attendance_club = r.club_id;
    season_records.average_attendance_season = 0;
}

int COMP_STATS::find_best_average_rating() {
    if (player_rows.empty()) return 0;
    if (season_records.average_rating != -1.0f) return 1;
    sort_player_rows(17);
    const PLAYER_STATS_ROW r = player_rows[0];
    season_records.average_rating = static_cast<float>(get_player_row_stat(&r, 17));
    season_records.average_rating_apps = r.appearances;
    RECORD_TALLY who;
    if (qx3_staff* s = staff_at(r.staff_id)) fill_staff_identity(s, &who);
    season_records.average_rating_player = who;
    season_records.average_rating_club = r.club_id;
    season_records.average_rating_season = 0;
    return 1;
}

int COMP_STATS::count_most_titles() {
    if (!owner || !owner->record) return 0;
    int32_t before = all_time_records.titles_club;
    std::vector<uint16_t> counts(static_cast<size_t>(std::max(database.club_count, 0)), 0);
    for (const qx3_club_comp_history* e : comp_history_entries(owner->record)) {
        if (!e->winners) continue;
        int32_t id = e->winners->id;
        if (id < 0 || id >= database.club_count) continue;
        uint16_t c = ++counts[static_cast<size_t>(id)];
        int stored = all_time_records.titles == 255 ? -1 : all_time_records.titles;
        if (c > stored) {
            all_time_records.titles = static_cast<uint8_t>(std::min<int>(c, 254));
            all_time_records.titles_club = id;
        }
    }
    return all_time_records.titles_club != before ? 1 : 0;
}

int COMP_STATS::close_season_records() {
    if (!friendly()) {
        if (count_most_titles() && all_time_records.titles != 255 && all_time_records.titles >= 5) flag(1);
        if (owner && owner->team_kind != 4) {
            find_best_average_attendance();
            COMP_RECORD_SET& S = season_records;
            COMP_RECORD_SET& A = all_time_records;
            if (S.average_attendance >= 0 && (A.average_attendance == -1 || S.average_attendance > A.average_attendance)) {
                A.average_attendance = S.average_attendance;
                A.average_attendance_club = S.average_attendance_club;
                A.average_attendance_season = this_season();
                if (old_enough() && domestic()) flag(8);
            }
        }
        find_best_average_rating();
        COMP_RECORD_SET& S = season_records;
        COMP_RECORD_SET& A = all_time_records;
        if (S.average_rating > -1.0f && (A.average_rating == -1.0f || S.average_rating > A.average_rating)) {
            A.average_rating = S.average_rating;
            A.average_rating_player = S.average_rating_player;
            A.average_rating_apps = S.average_rating_apps;
            A.average_rating_club = S.average_rating_club;
            A.average_rating_season = this_season();
            if (old_enough() && domestic()) flag(18);
        }
    }
    seasons_closed++;
    return 1;
}

int COMP_STATS::end_season(int archive) {
    if (archive && comp_history_list()) {
        uint8_t node[COMP_SEASON_RECORDS_BYTES];
        le::put_i16(node, this_season());
        encode_record_set(season_records, node + 2);
        comp_history_list()->add_node(&history_first, &history_last, node);
    }
    clear_comp_record_set(&season_records);
    keep_running_streaks();
    team_rows.clear();
    team_capacity = 0;
    team_sort_key = 254;
    player_rows.clear();
    player_capacity = 0;
    player_sort_key = 254;
    return 1;
}

std::vector<COMP_SEASON_RECORDS> COMP_STATS::get_past_seasons() {
    std::vector<COMP_SEASON_RECORDS> out;
    out.push_back({0, all_time_records});
    find_best_average_attendance();
    find_best_average_rating();
    out.push_back({this_season(), season_records});
    if (comp_history_list() && history_last != -1) {
        LLIST* nodes = comp_history_list()->get_nodes(history_first, history_last);
        if (nodes) {
            for (LLIST_NODE* n = nodes->head; n && out.size() < PAST_SEASONS_ROOM; n = n->next) {
                if (!n->data || n->length < COMP_SEASON_RECORDS_BYTES) continue;
                const uint8_t* b = static_cast<const uint8_t*>(n->data);
                COMP_SEASON_RECORDS r;
                r.season = le::get_i16(b);
                decode_record_set(b + 2, r.records);
                out.push_back(r);
            }
            delete nodes;
        }
    }
    return out;
}

int COMP_STATS::fill_record_news(int32_t comp_id, const COMP_RECORD_SET* s, int type, NEWS_ITEM* item) {
    if (!s || !item || type < 1 || type > COMP_RECORD_TYPES) {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    item->set_argument(0, comp_id);
    item->set_argument(1, type);
    int a = 2;
    auto put = [&](int32_t v) { item->set_argument(a++, v); };
    auto match = [&](const DATED_RECORD& m) {
        for (int32_t v : {static_cast<int32_t>(m.date.day), static_cast<int32_t>(m.date.year), m.comp_id,
                          static_cast<int32_t>(m.stage_code), static_cast<int32_t>(m.round_code),
                          static_cast<int32_t>(m.venue), m.club_id, m.opponent_id,
                          static_cast<int32_t>(static_cast<uint8_t>(m.goals_for)),
                          static_cast<int32_t>(static_cast<uint8_t>(m.goals_against)), m.match_id})
            put(v);
    };
    auto tally = [&](const RECORD_TALLY& t) {
        for (int32_t v : {t.first_name_id, t.second_name_id, t.common_name_id, t.staff_id,
                          static_cast<int32_t>(t.date_of_birth.day), static_cast<int32_t>(t.date_of_birth.year)})
            put(v);
    };
    switch (type) {
    case 1: put(s->titles); put(s->titles_club); break;
    case 2: case 3: case 4: {
        const COMP_RECORD_SET::CLUB_VALUE& c = type == 2 ? s->points : type == 3 ? s->goals : s->conceded;
        put(c.value); put(c.club); put(c.season);
        break;
    }
    case 5: put(s->discipline.yellow); put(s->discipline.red); put(s->discipline.club); put(s->discipline.season); break;
    case 6: put(s->high_attendance); match(s->high_attendance_match); break;
    case 7: put(s->low_attendance); match(s->low_attendance_match); break;
    case 8: put(s->average_attendance); put(s->average_attendance_club); put(s->average_attendance_season); break;
    case 9: match(s->biggest_win); break;
    case 10: match(s->highest_scoring); break;
    case 11: case 12: case 13: case 14: {
        const RECORD_SPAN& r = s->runs[type - 11];
        put(r.value); put(r.first.day); put(r.first.year); put(r.last.day); put(r.last.year);
        put(s->run_clubs[type - 11]);
        break;
    }
    case 15: case 17: case 19: {
        const COMP_RECORD_SET::PLAYER_COUNT& c = type == 15 ? s->top_scorer : type == 17 ? s->assists : s->man_of_match;
        put(c.value); tally(c.player); put(c.club); put(c.season);
        break;
    }
    case 16: put(s->match_goals); tally(s->match_goals_player); match(s->match_goals_match); break;
    case 18:
        put(static_cast<int32_t>(s->average_rating * 100)); tally(s->average_rating_player);
        put(s->average_rating_apps); put(s->average_rating_club); put(s->average_rating_season);
        break;
    case 20:
        put(s->player_discipline.yellow); put(s->player_discipline.red); tally(s->player_discipline.player);
        put(s->player_discipline.club); put(s->player_discipline.season);
        break;
    case 21: case 22: {
        const COMP_RECORD_SET::AGE& g = type == 21 ? s->youngest : s->oldest;
        put(g.birth.day); put(g.birth.year); tally(g.player); match(g.match);
        break;
    }
    default: break;
    }
    return 1;
}

int COMP_STATS::post_record_news() {
    if (!any_broken) return 0;
    for (int t = 1; t <= COMP_RECORD_TYPES; ++t) {
        if (!broken_flags[t]) continue;
        NEWS_ITEM item(NEWS_RECORD_BROKEN, 0);
        fill_record_news(owner && owner->record ? owner->record->id : -1, &all_time_records, t, &item);
        NEWS::deliver_by_competition_scope(item, owner ? owner->record : nullptr);
        broken_flags[t] = 0;
    }
    any_broken = 0;
    return 1;
}
