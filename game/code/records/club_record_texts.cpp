// The club records as words: the arguments of news 1000 and its texts, the
// day's notices turned into news, and one linked line per record for the
// club screens.
#include "club_records.h"

#include "Database.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "errors.h"
#include "finance_manager.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "match_stats.h"
#include "news.h"
#include "utils.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kSource = "club_record_texts.cpp";
constexpr int NO_GRAMMAR = 100;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

// ---- News arguments ----

// One pass over a record's arguments in either direction: writing from a
// set into an item, or reading an item back into a scratch set.
struct NEWS_ARGS {
    NEWS_ITEM* out = nullptr;
    const NEWS_ITEM* in = nullptr;
    uint8_t index = 2;
    template <class T> void num(T& v) {
        if (out) {
            out->set_argument(index, static_cast<int32_t>(v));
        } else {
            v = static_cast<T>(in->get_argument(index));
        }
        ++index;
    }
    void date(DATE& d) {
        int32_t day = d.day, year = d.year;
        num(day);
        num(year);
        if (in) d = DATE::from_day_of_year(static_cast<int16_t>(day), static_cast<uint16_t>(year));
    }
    void match(DATED_RECORD& m) {
        if (out) match_record_to_news(&m, out, &index);
        else match_record_from_news(in, &index, &m);
    }
    void player(RECORD_TALLY& t) {
        if (out) staff_identity_to_news(&t, out, &index);
        else staff_identity_from_news(in, &index, &t);
    }
    void span(RECORD_SPAN& s) {
        if (out) store_dated_record_in_news(&s, out, &index);
        else load_dated_record_from_news(in, &index, &s);
    }
};

void record_args(NEWS_ARGS& a, CLUB_RECORD_SET& s, int type) {
    switch (type) {
    case 1: case 2: {
        LEAGUE_POSITION_RECORD& r = type == 1 ? s.highest_position : s.lowest_position;
        a.num(r.position);
        a.num(r.comp_id);
        a.num(r.year);
        break;
    }
    case 3: case 4: case 5: {
        GATE_RECORD& r = type == 3 ? s.highest_attendance : type == 4 ? s.highest_receipts : s.lowest_attendance;
        a.num(r.value);
        a.match(r.match);
        break;
    }
    case 6:
        a.num(s.average_attendance.value);
        a.num(s.average_attendance.year);
        break;
    case 7: a.match(s.biggest_win); break;
    case 8: a.match(s.biggest_league_win); break;
    case 9: a.match(s.biggest_defeat); break;
    case 10: a.match(s.highest_scoring); break;
    case 11: a.match(s.highest_scoring_league); break;
    case 12: a.span(s.won_run); break;
    case 13: a.span(s.lost_run); break;
    case 14: a.span(s.unbeaten_run); break;
    case 15: a.span(s.winless_run); break;
    case 16: case 17: case 19: case 21: {
        PLAYER_COUNT_RECORD& r = type == 16   ? s.top_scorer
                                 : type == 17 ? s.top_league_scorer
                                 : type == 19 ? s.assists
                                              : s.man_of_match;
        a.num(r.value);
        a.player(r.player);
        a.num(r.year);
        break;
    }
    case 18:
        a.num(s.goals_in_match.value);
        a.player(s.goals_in_match.player);
        a.match(s.goals_in_match.match);
        break;
    case 20: {
        int32_t hundredths = static_cast<int32_t>(s.average_rating.rating * 100);
        a.num(hundredths);
        if (a.in) s.average_rating.rating = static_cast<float>(hundredths) / 100.0f;
        a.player(s.average_rating.player);
        a.num(s.average_rating.appearances);
        a.num(s.average_rating.year);
        break;
    }
    case 22:
        a.num(s.discipline.yellow);
        a.num(s.discipline.red);
        a.player(s.discipline.player);
        a.num(s.discipline.year);
        break;
    case 23: case 24: case 27: {
        CAREER_RECORD& r = type == 23 ? s.league_apps : type == 24 ? s.league_goals : s.caps;
        a.num(r.value);
        a.player(r.player);
        break;
    }
    case 25: case 26: {
        AGE_RECORD& r = type == 25 ? s.youngest : s.oldest;
        a.date(r.birth);
        a.player(r.player);
        a.match(r.match);
        break;
    }
    case 28: case 29: {
        FEE_RECORD& r = type == 28 ? s.fee_paid : s.fee_received;
        a.num(r.fee);
        a.player(r.player);
        a.num(r.other_club);
        a.num(r.part_exchange);
        break;
    }
    case 30: a.num(s.spending.value); break;
    case 31: a.num(s.income.value); break;
    case 32: a.player(s.fans_player.player); break;
    default: break;
    }
}

// ---- Names ----

struct CLUB_NAME {
    const qx3_club* club = nullptr;
    const char* name = "";
    int gender = 0;
    CLUB_NAME(int32_t id, bool long_name = false) : club(comp_records::club_at(id)) {
        if (!club) return;
        name = long_name ? club->name : club->short_name;
        gender = long_name ? club->name_gender : club->short_name_gender;
    }
};
void link_club(COMP_TEXT* text, const CLUB_NAME& c) {
    if (c.club && c.name[0]) text->add_link(c.name, LINK_CLUB, object_of(c.club));
}

struct PLAYER_NAME {
    char name[200] = "";
    const qx3_staff* staff = nullptr;
    PLAYER_NAME(const RECORD_TALLY& t, int style) {
        if (t.staff_id < 0 || t.staff_id >= database.staff_count) return;
        get_staff_name_from_ids(t.first_name_id, t.second_name_id, t.common_name_id, name, sizeof name, style,
                                t.staff_id);
        const qx3_staff* s = &database.staff[t.staff_id];
        if (staff_matches_name(s, t.first_name_id, t.second_name_id, t.common_name_id, &t.date_of_birth)) staff = s;
    }
};
void link_player(COMP_TEXT* text, const PLAYER_NAME& p) {
    if (p.staff && p.name[0]) text->add_link(p.name, LINK_STAFF, object_of(p.staff));
}
// A news sentence about the club and (optionally) a player, with both links.
void publish(COMP_TEXT* text, const char* out, const CLUB_NAME& club, const PLAYER_NAME* p) {
    text->set_text(out);
    link_club(text, club);
    if (p) link_player(text, *p);
}

// A competition's short name, or a fixture's name in a style, with its code.
struct COMP_NAME {
    const qx3_club_comp* comp = nullptr;
    char name[200] = "";
    int gender = NO_GRAMMAR;
    explicit COMP_NAME(int32_t id) : comp(comp_records::comp_at(id)) {
        if (!comp) return;
        std::snprintf(name, sizeof name, "%s", comp->short_name);
        gender = comp->short_name_gender;
    }
    COMP_NAME(const DATED_RECORD& m, uint8_t style) : comp(comp_records::comp_at(m.comp_id)) {
        if (!comp) return;
        build_comp_stage_round_text(comp, m.stage_code, m.round_code, style, name, sizeof name);
        gender = get_comp_name_gender(comp, m.stage_code, m.round_code, style);
    }
};
void link_comp(COMP_TEXT* text, const COMP_NAME& c) {
    if (c.comp && c.name[0]) text->add_link(c.name, LINK_COMPETITION, object_of(c.comp));
}

void link_score(COMP_TEXT* text, const char* score, const DATED_RECORD& m) {
    if (MATCH_STATS::check_match_id(m.match_id, m.club_id, m.opponent_id, static_cast<int16_t>(m.date.year),
                                    m.date.day))
        text->add_link(score, LINK_MATCH, m.match_id);
}

struct SHORT_TEXT {
    char text[200] = "";
};
SHORT_TEXT money(int64_t amount, int32_t flags) {
    SHORT_TEXT t;
    CASH::write_text(amount, t.text, sizeof t.text, flags);
    return t;
}
SHORT_TEXT screen_money(int64_t amount) {
    SHORT_TEXT t;
    format_money(t.text, sizeof t.text, CASH::get_display_value(amount, 6), 6);
    return t;
}
SHORT_TEXT long_no_year(const DATE& d) {
    SHORT_TEXT t;
    d.format_long_no_year(t.text, sizeof t.text, 255);
    return t;
}
SHORT_TEXT numeric(const DATE& d) {
    SHORT_TEXT t;
    d.format_numeric(t.text, sizeof t.text, 255);
    return t;
}
SHORT_TEXT years_between(const DATE& later, const DATE& earlier) {
    SHORT_TEXT t;
    format_years_between(&later, &earlier, t.text, sizeof t.text);
    return t;
}
SHORT_TEXT venue_letter(int venue) {
    SHORT_TEXT t;
    get_venue_letter(venue, t.text, sizeof t.text);
    return t;
}
SHORT_TEXT season_text(int16_t year, const qx3_club* club) {
    SHORT_TEXT t;
    if (year) get_club_season_text(year, club, t.text, sizeof t.text);
    return t;
}
SHORT_TEXT score_text(int a, int b) {
    SHORT_TEXT t;
    std::snprintf(t.text, sizeof t.text, "%d-%d", a, b);
    return t;
}

bool record_absent(const CLUB_RECORD_SET& s, int type) {
    switch (type) {
    case 1: return s.highest_position.comp_id == -1;
    case 2: return s.lowest_position.comp_id == -1;
    case 3: return s.highest_attendance.value == -1;
    case 4: return s.highest_receipts.value == -1;
    case 5: return s.lowest_attendance.value == -1;
    case 6: return s.average_attendance.value == -1;
    case 7: return s.biggest_win.comp_id == -1;
    case 8: return s.biggest_league_win.comp_id == -1;
    case 9: return s.biggest_defeat.comp_id == -1;
    case 10: return s.highest_scoring.comp_id == -1;
    case 11: return s.highest_scoring_league.comp_id == -1;
    case 12: return s.won_run.value == -1;
    case 13: return s.lost_run.value == -1;
    case 14: return s.unbeaten_run.value == -1;
    case 15: return s.winless_run.value == -1;
    case 16: return s.top_scorer.value == -1;
    case 17: return s.top_league_scorer.value == -1;
    case 18: return s.goals_in_match.value == -1;
    case 19: return s.assists.value == -1;
    case 20: return s.average_rating.rating < 0;
    case 21: return s.man_of_match.value == -1;
    case 22: return s.discipline.yellow == -1;
    case 23: return s.league_apps.value == -1;
    case 24: return s.league_goals.value == -1;
    case 25: return s.youngest.match.comp_id == -1;
    case 26: return s.oldest.match.comp_id == -1;
    case 27: return s.caps.value == -1;
    case 28: return s.fee_paid.fee == -1;
    case 29: return s.fee_received.fee == -1;
    case 30: return s.spending.value == -1;
    case 31: return s.income.value == -1;
    case 32: return s.fans_player.player.staff_id == -1;
    default: return true;
    }
}

const DATED_RECORD& result_of(const CLUB_RECORD_SET& s, int type) {
    switch (type) {
    case 7: return s.biggest_win;
    case 8: return s.biggest_league_win;
    case 9: return s.biggest_defeat;
    case 10: return s.highest_scoring;
    default: return s.highest_scoring_league;
    }
}
const RECORD_SPAN& run_of(const CLUB_RECORD_SET& s, int type) {
    return type == 12 ? s.won_run : type == 13 ? s.lost_run : type == 14 ? s.unbeaten_run : s.winless_run;
}
const PLAYER_COUNT_RECORD& count_of(const CLUB_RECORD_SET& s, int type) {
    return type == 16 ? s.top_scorer : type == 17 ? s.top_league_scorer : type == 19 ? s.assists : s.man_of_match;
}

// The full text of news 1000 for the record, with its links.
void write_news_full(const CLUB_RECORD_SET& s, int type, const CLUB_NAME& club, COMP_TEXT* text) {
    char out[1200] = "";
    const int cg = club.gender;
    auto by_venue = [](int venue, const char* home, const char* away, const char* other) {
        return venue == 1 ? home : venue == 2 ? away : other;
    };
    switch (type) {
    case 1: case 2: {
        const LEAGUE_POSITION_RECORD& r = type == 1 ? s.highest_position : s.lowest_position;
        const COMP_NAME comp(r.comp_id);
        lang_sprintf(out,
                     type == 1 ? "{}<%s - club name>{s} final league position of <%s - position e.g. 3rd> in the "
                                 "{}<%s - competition e.g. FA Premiership>{} is a new record high."
                               : "{}<%s - club name>{s} final league position of <%s - position e.g. 3rd> in the "
                                 "{}<%s - competition e.g. FA Premiership>{} is a new record low.",
                     cg, cg, comp.gender, comp.gender, club.name, get_ordinal_text(r.position + 1u, ordinal_other),
                     comp.name);
        text->set_text(out);
        link_club(text, club);
        link_comp(text, comp);
        return;
    }
    case 3: case 4: case 5: {
        const GATE_RECORD& r = type == 3 ? s.highest_attendance : type == 4 ? s.highest_receipts : s.lowest_attendance;
        const CLUB_NAME opp(r.match.opponent_id);
        const COMP_NAME fixture(r.match, 2);
        if (type == 4) {
            lang_sprintf(out,
                         "{}<%s - club name>{s} gate receipts of <%s - gate receipts> from the game at home to "
                         "{}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new "
                         "record high.",
                         cg, cg, opp.gender, opp.gender, fixture.gender, fixture.gender, club.name,
                         money(r.value, 34).text, opp.name, fixture.name);
        } else {
            lang_sprintf(out,
                         type == 3 ? "{}<%s - club name>{s} attendance of <%ld - attendance> at home to {}<%s - "
                                     "opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new "
                                     "record high."
                                   : "{}<%s - club name>{s} attendance of <%ld - attendance> at home to {}<%s - "
                                     "opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new "
                                     "record low.",
                         cg, cg, opp.gender, opp.gender, fixture.gender, fixture.gender, club.name,
                         static_cast<long>(r.value), opp.name, fixture.name);
        }
        text->set_text(out);
        link_club(text, club);
        link_club(text, opp);
        link_comp(text, fixture);
        return;
    }
    case 6:
        lang_sprintf(out,
                     "{}<%s - club name>{s} average attendance of <%ld - average attendance> this season is a new "
                     "record high.",
                     cg, cg, club.name, static_cast<long>(s.average_attendance.value));
        text->set_text(out);
        link_club(text, club);
        return;
    case 7: case 8: case 9: case 10: case 11: {
        const DATED_RECORD& m = result_of(s, type);
        const CLUB_NAME opp(m.opponent_id);
        const COMP_NAME fixture(m, 2);
        const int hi = m.goals_for > m.goals_against ? m.goals_for : m.goals_against;
        const int lo = m.goals_for > m.goals_against ? m.goals_against : m.goals_for;
        const SHORT_TEXT score = type <= 8 ? score_text(m.goals_for, m.goals_against) : score_text(hi, lo);
        const char* t = "";
        if (type == 7)
            t = by_venue(m.venue,
                         "{}<%s - club name>{s} <%s - score> win at home to {}<%s - opposition team>{} in the {}<%s - "
                         "fixture name e.g. FA Cup Final>{} is a new record win.",
                         "{}<%s - club name>{s} <%s - score> win away at {}<%s - opposition team>{} in the {}<%s - "
                         "fixture name e.g. FA Cup Final>{} is a new record win.",
                         "{}<%s - club name>{s} <%s - score> win against {}<%s - opposition team>{} in the {}<%s - "
                         "fixture name e.g. FA Cup Final>{} is a new record win.");
        else if (type == 8)
            t = by_venue(m.venue,
                         "{}<%s - club name>{s} <%s - score> win at home to {}<%s - opposition team>{} in the {}<%s - "
                         "fixture name e.g. FA Premiership>{} is a new record league win.",
                         "{}<%s - club name>{s} <%s - score> win away at {}<%s - opposition team>{} in the {}<%s - "
                         "fixture name e.g. FA Premiership>{} is a new record league win.",
                         "{}<%s - club name>{s} <%s - score> win against {}<%s - opposition team>{} in the {}<%s - "
                         "fixture name e.g. FA Premiership>{} is a new record league win.");
        else if (type == 9)
            t = by_venue(m.venue,
                         "{}<%s - club name>{s} <%s - score> defeat at home to {}<%s - opposition team>{} in the "
                         "{}<%s - fixture name e.g. FA Cup Final>{} is a new record defeat.",
                         "{}<%s - club name>{s} <%s - score> defeat away at {}<%s - opposition team>{} in the "
                         "{}<%s - fixture name e.g. FA Cup Final>{} is a new record defeat.",
                         "{}<%s - club name>{s} <%s - score> defeat against {}<%s - opposition team>{} in the "
                         "{}<%s - fixture name e.g. FA Cup Final>{} is a new record defeat.");
        else if (type == 10)
            t = m.goals_for > m.goals_against
                    ? "{}<%s - club name>{s} <%s - score> win against {}<%s - opposition team>{} in the {}<%s - "
                      "fixture name e.g. FA Cup Final>{} is a new record high scoring game."
                : m.goals_for < m.goals_against
                    ? "{}<%s - club name>{s} <%s - score> defeat against {}<%s - opposition team>{} in the {}<%s - "
                      "fixture name e.g. FA Cup Final>{} is a new record high scoring game."
                    : "{}<%s - club name>{s} <%s - score> draw with {}<%s - opposition team>{} in the {}<%s - "
                      "fixture name e.g. FA Cup Final>{} is a new record high scoring game.";
        else
            t = m.goals_for > m.goals_against
                    ? "{}<%s - club name>{s} <%s - score> win against {}<%s - opposition team>{} in the {}<%s - "
                      "fixture name e.g. FA Premiership>{} is a new record high scoring league game."
                : m.goals_for < m.goals_against
                    ? "{}<%s - club name>{s} <%s - score> defeat against {}<%s - opposition team>{} in the {}<%s - "
                      "fixture name e.g. FA Premiership>{} is a new record high scoring league game."
                    : "{}<%s - club name>{s} <%s - score> draw with {}<%s - opposition team>{} in the {}<%s - "
                      "fixture name e.g. FA Premiership>{} is a new record high scoring league game.";
        lang_sprintf(out, sizeof out, t, cg, cg, opp.gender, opp.gender, fixture.gender, fixture.gender, club.name,
                     score.text, opp.name, fixture.name);
        text->set_text(out);
        link_club(text, club);
        link_club(text, opp);
        link_comp(text, fixture);
        link_score(text, score.text, m);
        return;
    }
    case 12: case 13: case 14: case 15: {
        const RECORD_SPAN& r = run_of(s, type);
        if (r.value < 2) return;
        const SHORT_TEXT first = long_no_year(r.first), last = long_no_year(r.last);
        if (type <= 13)
            lang_sprintf(out,
                         type == 12 ? "{}<%s - club name>{s} <%ld - games won in row> games won in a row between "
                                      "{}<%s - start date> and {}<%s - end date> is a new record."
                                    : "{}<%s - club name>{s} <%ld - games lost in row> games lost in a row between "
                                      "{}<%s - start date> and {}<%s - end date> is a new record.",
                         cg, cg, NO_GRAMMAR, NO_GRAMMAR, club.name, static_cast<long>(r.value), first.text, last.text);
        else
            lang_sprintf(out,
                         type == 14 ? "{}<%s - club name>{s} <%ld - games without losing> games unbeaten from "
                                      "{}<%s - start date> is a new record."
                                    : "{}<%s - club name>{s} <%ld - games without winning> games without winning from "
                                      "{}<%s - start date> is a new record.",
                         cg, cg, NO_GRAMMAR, club.name, static_cast<long>(r.value), first.text);
        text->set_text(out);
        link_club(text, club);
        return;
    }
    case 16: case 17: case 19: case 21: {
        const PLAYER_COUNT_RECORD& r = count_of(s, type);
        const PLAYER_NAME p(r.player, 1);
        const char* t = type == 16 ? "<%s - player name>{s} <%d - goals> goals for {}<%s - club name>{} this season "
                                     "is a new record."
                        : type == 17 ? "<%s - player name>{s} <%d - goals> league goals for {}<%s - club name>{} this "
                                       "season is a new record."
                        : type == 19 ? "The <%d - assists> assists made by <%s - player name>{} for {}<%s - club "
                                       "name>{} this season is a new record."
                                     : "The <%d - man of match> man of the match awards received by <%s - player "
                                       "name>{} for {}<%s - club name>{} this season is a new record.";
        if (type <= 17) lang_sprintf(out, sizeof out, t, NO_GRAMMAR, cg, cg, p.name, static_cast<int>(r.value), club.name);
        else lang_sprintf(out, sizeof out, t, NO_GRAMMAR, cg, cg, static_cast<int>(r.value), p.name, club.name);
        publish(text, out, club, &p);
        return;
    }
    case 18: case 25: case 26: {
        const DATED_RECORD& m = type == 18 ? s.goals_in_match.match : type == 25 ? s.youngest.match : s.oldest.match;
        const RECORD_TALLY& who = type == 18 ? s.goals_in_match.player : type == 25 ? s.youngest.player : s.oldest.player;
        const PLAYER_NAME p(who, 1);
        const CLUB_NAME opp(m.opponent_id);
        const COMP_NAME fixture(m, 2);
        const char* t;
        if (type == 18) {
            t = by_venue(m.venue,
                         "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - club name>{} at home to "
                         "{}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record.",
                         "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - club name>{} away at "
                         "{}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record.",
                         "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - club name>{} against "
                         "{}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new "
                         "record.");
            lang_sprintf(out, sizeof out, t, NO_GRAMMAR, cg, cg, opp.gender, opp.gender, fixture.gender,
                         fixture.gender, static_cast<int>(s.goals_in_match.value), p.name, club.name, opp.name,
                         fixture.name);
        } else {
            const AGE_RECORD& r = type == 25 ? s.youngest : s.oldest;
            t = by_venue(m.venue,
                         "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - club name>{} at home "
                         "to {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new "
                         "record.",
                         "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - club name>{} away at "
                         "{}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new "
                         "record.",
                         "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - club name>{} against "
                         "{}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new "
                         "record.");
            lang_sprintf(out, sizeof out, t, NO_GRAMMAR, cg, cg, opp.gender, opp.gender, fixture.gender,
                         fixture.gender, p.name, years_between(m.date, r.birth).text, club.name, opp.name,
                         fixture.name);
        }
        text->set_text(out);
        link_club(text, club);
        link_club(text, opp);
        link_comp(text, fixture);
        link_player(text, p);
        return;
    }
    case 20: {
        const PLAYER_NAME p(s.average_rating.player, 1);
        lang_sprintf(out,
                     "The average rating of <%4.2f - average rating> by <%s - player name>{} from <%d - appearances> "
                     "appearances for {}<%s - club name>{} this season is a new record.",
                     NO_GRAMMAR, cg, cg, static_cast<double>(s.average_rating.rating), p.name,
                     static_cast<int>(s.average_rating.appearances), club.name);
        publish(text, out, club, &p);
        return;
    }
    case 22: {
        const PLAYER_NAME p(s.discipline.player, 1);
        lang_sprintf(out,
                     "<%s - player name>{s} <%d - yellow cards> yellow cards and <%d - red cards> red cards for "
                     "{}<%s - club name>{} this season is a new record.",
                     NO_GRAMMAR, cg, cg, p.name, static_cast<int>(s.discipline.yellow),
                     static_cast<int>(s.discipline.red), club.name);
        publish(text, out, club, &p);
        return;
    }
    case 23: case 24: {
        const CAREER_RECORD& r = type == 23 ? s.league_apps : s.league_goals;
        const PLAYER_NAME p(r.player, 1);
        lang_sprintf(out,
                     type == 23 ? "The <%d - appearances> league appearances made by <%s - player name>{} in his "
                                  "{}<%s - club name>{} career is a new record."
                                : "The <%d - goals> league goals scored by <%s - player name>{} in his {}<%s - club "
                                  "name>{} career is a new record.",
                     NO_GRAMMAR, cg, cg, static_cast<int>(r.value), p.name, club.name);
        publish(text, out, club, &p);
        return;
    }
    case 27: {
        const PLAYER_NAME p(s.caps.player, 1);
        lang_sprintf(out,
                     "<%s - player name> has become {}<%s - nation name>{s} most capped player with <%d - caps> "
                     "international appearances.",
                     cg, cg, p.name, club.name, static_cast<int>(s.caps.value));
        publish(text, out, club, &p);
        return;
    }
    case 28: case 29: {
        const FEE_RECORD& r = type == 28 ? s.fee_paid : s.fee_received;
        const CLUB_NAME other(r.other_club);
        const CLUB_NAME& seller = type == 28 ? other : club;
        const CLUB_NAME& buyer = type == 28 ? club : other;
        const PLAYER_NAME p(r.player, 1);
        const char* t;
        if (type == 28)
            t = r.part_exchange ? "The <%s - cash> part-exchange transfer of <%s - player name>{} from {}<%s - selling "
                                  "club>{} to {}<%s - buying_club>{} is a new record purchase."
                                : "The <%s - cash> transfer of <%s - player name>{} from {}<%s - selling club>{} to "
                                  "{}<%s - buying_club>{} is a new record purchase.";
        else
            t = r.part_exchange ? "The <%s - cash> part-exchange transfer of <%s - player name>{} from {}<%s - selling "
                                  "club>{} to {}<%s - buying_club>{} is a new record sale."
                                : "The <%s - cash> transfer of <%s - player name>{} from {}<%s - selling club>{} to "
                                  "{}<%s - buying_club>{} is a new record sale.";
        lang_sprintf(out, sizeof out, t, NO_GRAMMAR, seller.gender, seller.gender, buyer.gender, buyer.gender,
                     money(r.fee, 6).text, p.name, seller.name, buyer.name);
        text->set_text(out);
        link_club(text, club);
        link_club(text, other);
        link_player(text, p);
        return;
    }
    case 30: case 31:
        lang_sprintf(out,
                     type == 30 ? "The <%s - cash> spent by {}<%s - club>{} on transfer fees this season is a new "
                                  "record."
                                : "The <%s - cash> received by {}<%s - club>{} on transfer fees this season is a new "
                                  "record.",
                     cg, cg, money(type == 30 ? s.spending.value : s.income.value, 6).text, club.name);
        text->set_text(out);
        link_club(text, club);
        return;
    case 32: {
        const PLAYER_NAME p(s.fans_player.player, 1);
        char award[100];
        lang_sprintf(award, "Player of the Year");
        lang_sprintf(out,
                     "<%s - Player Name(e.g.Trevor Trenholm)> has been voted {}<%s - Club Name(e.g.Newcastle)>{} "
                     "{}<%s - Player of the Year award name)> by supporters.",
                     cg, cg, NO_GRAMMAR, p.name, club.name, award);
        text->set_text(out);
        link_club(text, club);
        if (club.club) text->add_link(award, LINK_SUPPORTERS_AWARD, object_of(club.club));
        link_player(text, p);
        return;
    }
    default: return;
    }
}

}  // namespace

int store_club_record_in_news(int32_t club_id, const CLUB_RECORD_SET* set, int32_t type, NEWS_ITEM* item) {
    if (!set || !item) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    item->set_argument(0, club_id);
    item->set_argument(1, type);
    if (type < 1 || type > CLUB_RECORD_TYPES) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    CLUB_RECORD_SET copy = *set;
    NEWS_ARGS a;
    a.out = item;
    record_args(a, copy, type);
    return 1;
}

int CLUB_RECORDS::send_record_news() {
    if (notice_capacity_ == 0 && notices_.empty()) return 1;
    for (const RECORD_NOTICE& n : notices_) {
        const qx3_club* club = comp_records::club_at(n.club_id);
        if (!club) continue;
        const bool national = is_national_team(club);
        if (!national && !NEWS::is_club_human_managed(club)) continue;
        const CLUB_RECORD_SET* set = n.selector == 2 ? get_season_set(club, 0) : get_all_time_set(club, 0);
        if (!set) continue;
        NEWS_ITEM item(1000);
        store_club_record_in_news(club->id, set, n.type, &item);
        if (national) NEWS::deliver_to_nation_managers(item, club->nation);
        else NEWS::deliver_to_club_manager(item, club);
    }
    notices_.clear();
    if (notice_capacity_ >= 100) {
        notices_.shrink_to_fit();
        notice_capacity_ = 0;
    }
    return 1;
}

int CLUB_RECORDS::build_news_text(const NEWS_ITEM* item, int full, COMP_TEXT* text) {
    if (!item || !text) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    text->clear();
    text->set_text("");
    const int32_t club_id = item->get_argument(0);
    const int32_t type = item->get_argument(1);
    if (club_id < 0 || club_id >= database.club_count || type < 1 || type > CLUB_RECORD_TYPES) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    CLUB_RECORD_SET scratch;
    NEWS_ARGS a;
    a.in = item;
    record_args(a, scratch, type);
    const CLUB_NAME club(club_id, full && type == 32);
    char out[600] = "";
    if (!full) {
        if (type == 32) {
            char award[100];
            lang_sprintf(award, "Fans Player of the Year");
            lang_sprintf(out,
                         "{}<%s - Club Name(e.g.Falkirk)>{} <%s - Fans Player of the Year award name)> decided",
                         club.gender, club.gender, club.name, award);
            text->set_text(out);
            link_club(text, club);
            if (club.club) text->add_link(award, LINK_SUPPORTERS_AWARD, object_of(club.club));
            return 1;
        }
        lang_sprintf(out,
                     is_national_team(club.club) ? "New {}<%s - club name>{} record" : "New {}<%s - club name>{} club record",
                     club.gender, club.gender, club.name);
        text->set_text(out);
        link_club(text, club);
        return 1;
    }
    if (record_absent(scratch, type)) return 1;
    write_news_full(scratch, type, club, text);
    return 1;
}

// ---- The screens' lines ----

int CLUB_RECORDS::write_view_record_text(const qx3_club* club, int32_t view, int32_t type, COMP_TEXT* text) {
    if (!text || !club) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    CLUB_RECORD_SET* set = view == 1 ? get_all_time_set(club, 0) : get_season_set(club, 0);
    if (view != 1 && type == 20 && set && set->average_rating.rating == -1.0f) {
        update_season_best_rating(club);
        set = get_season_set(club, 0);
    }
    return write_record_text(club, set, type, text);
}

int CLUB_RECORDS::write_record_text(const qx3_club* club, const CLUB_RECORD_SET* set, int32_t type,
                                    COMP_TEXT* text) const {
    if (!text || !club || type < 1 || type > CLUB_RECORD_TYPES) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    text->clear();
    text->set_text("-");
    if (!set) return 0;
    const CLUB_RECORD_SET& s = *set;
    if (record_absent(s, type)) return 1;
    char out[1000] = "";
    // The match part shared by several lines: opponent, venue, fixture, date.
    auto match_line = [&](const char* tmpl, const char* lead, const DATED_RECORD& m, const PLAYER_NAME* p,
                          const char* second) {
        const CLUB_NAME opp(m.opponent_id);
        const COMP_NAME fixture(m, 3);
        const SHORT_TEXT venue = venue_letter(m.venue), date = numeric(m.date);
        if (second)
            lang_sprintf(out, sizeof out, tmpl, opp.gender, fixture.gender, fixture.gender, NO_GRAMMAR, lead, second,
                         opp.name, venue.text, fixture.name, date.text);
        else
            lang_sprintf(out, sizeof out, tmpl, opp.gender, fixture.gender, fixture.gender, NO_GRAMMAR, lead,
                         opp.name, venue.text, fixture.name, date.text);
        text->set_text(out);
        link_club(text, opp);
        link_comp(text, fixture);
        if (p) link_player(text, *p);
    };
    switch (type) {
    case 1: case 2: {
        const LEAGUE_POSITION_RECORD& r = type == 1 ? s.highest_position : s.lowest_position;
        const COMP_NAME comp(r.comp_id);
        const char* position = get_ordinal_text(r.position + 1u, ordinal_other);
        char pos[60];
        std::snprintf(pos, sizeof pos, "%s", position);
        if (r.year)
            lang_sprintf(out,
                         "<%s - position e.g. 3rd> in {}<%s - competition e.g. FA Premiership>{} <%s - season year "
                         "e.g. 1998/99>",
                         comp.gender, comp.gender, pos, comp.name, season_text(r.year, club).text);
        else
            lang_sprintf(out, "<%s - position e.g. 3rd> in {}<%s - competition e.g. FA Premiership>{}", comp.gender,
                         comp.gender, pos, comp.name);
        text->set_text(out);
        link_comp(text, comp);
        return 1;
    }
    case 3: case 4: case 5: {
        const GATE_RECORD& r = type == 3 ? s.highest_attendance : type == 4 ? s.highest_receipts : s.lowest_attendance;
        const CLUB_NAME opp(r.match.opponent_id);
        const COMP_NAME fixture(r.match, 3);
        const SHORT_TEXT date = numeric(r.match.date);
        if (type == 4)
            lang_sprintf(out,
                         "<%s - gate receipts(e.g.\xA3"
                         "1,000,000)> v {}<%s - opposition team> {}<%s - fixture name e.g. FA Cup Final>{} {}<%s - "
                         "date>",
                         opp.gender, fixture.gender, fixture.gender, NO_GRAMMAR, screen_money(r.value).text, opp.name,
                         fixture.name, date.text);
        else
            lang_sprintf(out,
                         "<%ld - attendance> v {}<%s - opposition team> {}<%s - fixture name e.g. FA Cup Final>{} "
                         "{}<%s - date>",
                         opp.gender, fixture.gender, fixture.gender, NO_GRAMMAR, static_cast<long>(r.value), opp.name,
                         fixture.name, date.text);
        text->set_text(out);
        link_club(text, opp);
        link_comp(text, fixture);
        return 1;
    }
    case 6:
        if (s.average_attendance.year)
            lang_sprintf(out, "<%ld - average attendance> - <%s - season year e.g. 1998/99>",
                         static_cast<long>(s.average_attendance.value),
                         season_text(s.average_attendance.year, club).text);
        else
            lang_sprintf(out, "%ld", static_cast<long>(s.average_attendance.value));
        text->set_text(out);
        return 1;
    case 7: case 8: case 9: case 10: case 11: {
        const DATED_RECORD& m = result_of(s, type);
        const SHORT_TEXT score = score_text(m.goals_for, m.goals_against);
        match_line("<%s - score> v {}<%s - opposition team> (<%s - venue e.g. H>) {}<%s - fixture name e.g. FA Cup "
                   "Final>{} {}<%s - date>",
                   score.text, m, nullptr, nullptr);
        link_score(text, score.text, m);
        return 1;
    }
    case 12: case 13: case 14: case 15: {
        const RECORD_SPAN& r = run_of(s, type);
        if (r.value < 2) {
            lang_sprintf(out, "%ld", static_cast<long>(r.value));
            text->set_text(out);
            return 1;
        }
        SHORT_TEXT last = numeric(r.last);
        if (type >= 14) {
            // A run still going on has no end date yet.
            const CLUB_RECORD_STATE* st =
                club->id >= 0 && club->id < static_cast<int32_t>(states_.size()) ? &states_[club->id] : nullptr;
            const RECORD_SPAN* now = st ? (type == 14 ? &st->unbeaten_run : &st->winless_run) : nullptr;
            if (now && now->value == r.value && now->first == r.first) std::snprintf(last.text, sizeof last.text, "?");
        }
        const char* t = type == 12   ? "<%ld - games won in row> - <%s - start date> to <%s - end date>"
                        : type == 13 ? "<%ld - games lost in row> - <%s - start date> to <%s - end date>"
                        : type == 14 ? "<%ld - games without losing> - <%s - start date> to <%s - end date>"
                                     : "<%ld - games without winning> - <%s - start date> to <%s - end date>";
        lang_sprintf(out, sizeof out, t, static_cast<long>(r.value), numeric(r.first).text, last.text);
        text->set_text(out);
        return 1;
    }
    case 16: case 17: case 19: case 21: {
        const PLAYER_COUNT_RECORD& r = count_of(s, type);
        const PLAYER_NAME p(r.player, 1);
        const int v = r.value;
        if (type <= 17) {
            if (r.year)
                lang_sprintf(out, "<%s - player name> - <%d - goals> <%s - season e.g. 1998/99>", p.name, v,
                             season_text(r.year, club).text);
            else
                lang_sprintf(out, "<%s - player name> - <%d - goals>", p.name, v);
        } else if (type == 19) {
            if (r.year)
                lang_sprintf(out, "<%d - assists> - <%s - player name> <%s - season e.g. 1998/99>", v, p.name,
                             season_text(r.year, club).text);
            else
                lang_sprintf(out, "<%d - assists> - <%s - player name>", v, p.name);
        } else {
            if (r.year)
                lang_sprintf(out, "<%d - man of match> - <%s - player name> <%s - season e.g. 1998/99>", v, p.name,
                             season_text(r.year, club).text);
            else
                lang_sprintf(out, "<%d - man of match> - <%s - player name>", v, p.name);
        }
        text->set_text(out);
        link_player(text, p);
        return 1;
    }
    case 18: {
        const MATCH_GOALS_RECORD& r = s.goals_in_match;
        const PLAYER_NAME p(r.player, 2);
        const CLUB_NAME opp(r.match.opponent_id);
        const COMP_NAME fixture(r.match, 3);
        lang_sprintf(out,
                     "<%d - goals> - <%s - player name> v {}<%s - opposition team> (<%s - venue e.g. H>) {}<%s - "
                     "fixture name e.g. FA Cup Final>{} {}<%s - date>",
                     opp.gender, fixture.gender, fixture.gender, NO_GRAMMAR, static_cast<int>(r.value), p.name,
                     opp.name, venue_letter(r.match.venue).text, fixture.name, numeric(r.match.date).text);
        text->set_text(out);
        link_club(text, opp);
        link_comp(text, fixture);
        link_player(text, p);
        return 1;
    }
    case 20: {
        const RATING_RECORD& r = s.average_rating;
        const PLAYER_NAME p(r.player, 1);
        if (r.year)
            lang_sprintf(out,
                         "<%4.2f - average rating> - <%s - player name> (<%d - appearances> apps) <%s - season e.g. "
                         "1998/99>",
                         static_cast<double>(r.rating), p.name, static_cast<int>(r.appearances),
                         season_text(r.year, club).text);
        else
            lang_sprintf(out, "<%4.2f - average rating> - <%s - player name> (<%d - appearances> apps)",
                         static_cast<double>(r.rating), p.name, static_cast<int>(r.appearances));
        text->set_text(out);
        link_player(text, p);
        return 1;
    }
    case 22: {
        const DISCIPLINE_RECORD& r = s.discipline;
        const PLAYER_NAME p(r.player, 1);
        if (r.year)
            lang_sprintf(out,
                         "<%s - player name> - <%d - yellow cards> yellow cards / <%d - red cards> red cards <%s - "
                         "season e.g. 1998/99>",
                         p.name, static_cast<int>(r.yellow), static_cast<int>(r.red), season_text(r.year, club).text);
        else
            lang_sprintf(out,
                         "<%s - player name> - <%d - yellow cards> yellow cards / <%d - red cards> red cards", p.name,
                         static_cast<int>(r.yellow), static_cast<int>(r.red));
        text->set_text(out);
        link_player(text, p);
        return 1;
    }
    case 23: case 24: case 27: {
        const CAREER_RECORD& r = type == 23 ? s.league_apps : type == 24 ? s.league_goals : s.caps;
        const PLAYER_NAME p(r.player, 1);
        if (type == 23) lang_sprintf(out, "<%d - appearances> - <%s - player name>", static_cast<int>(r.value), p.name);
        else if (type == 24) lang_sprintf(out, "<%d - goals> - <%s - player name>", static_cast<int>(r.value), p.name);
        else lang_sprintf(out, "<%s - player name> - <%d - caps>", p.name, static_cast<int>(r.value));
        text->set_text(out);
        link_player(text, p);
        return 1;
    }
    case 25: case 26: {
        const AGE_RECORD& r = type == 25 ? s.youngest : s.oldest;
        const PLAYER_NAME p(r.player, 2);
        const SHORT_TEXT age = years_between(r.match.date, r.birth);
        match_line("<%s - player name> - <%s - age> v {}<%s - opposition team> (<%s - venue e.g. H>) {}<%s - fixture "
                   "name e.g. FA Cup Final>{} {}<%s - date>",
                   p.name, r.match, &p, age.text);
        return 1;
    }
    case 28: case 29: {
        const FEE_RECORD& r = type == 28 ? s.fee_paid : s.fee_received;
        const CLUB_NAME other(r.other_club);
        const PLAYER_NAME p(r.player, 1);
        const char* t;
        if (type == 28)
            t = r.part_exchange ? "<%s - cash> p/x - <%s - player name> from {}<%s - club>{} - {}<%s - date>"
                                : "<%s - cash> - <%s - player name> from {}<%s - club>{} - {}<%s - date>";
        else
            t = r.part_exchange ? "<%s - cash> p/x - <%s - player name> to {}<%s - club>{} - {}<%s - date>"
                                : "<%s - cash> - <%s - player name> to {}<%s - club>{} - {}<%s - date>";
        lang_sprintf(out, sizeof out, t, other.gender, other.gender, NO_GRAMMAR, screen_money(r.fee).text, p.name,
                     other.name, numeric(r.date).text);
        text->set_text(out);
        link_club(text, other);
        link_player(text, p);
        return 1;
    }
    case 30: case 31: {
        const SEASON_TOTAL_RECORD& r = type == 30 ? s.spending : s.income;
        if (r.year) lang_sprintf(out, "<%s - cash> - <%d - year>", screen_money(r.value).text, static_cast<int>(r.year));
        else lang_sprintf(out, "<%s - cash>", screen_money(r.value).text);
        text->set_text(out);
        return 1;
    }
    case 32: {
        const PLAYER_NAME p(s.fans_player.player, 1);
        text->set_text(p.name);
        link_player(text, p);
        return 1;
    }
    default: return 1;
    }
}
