// The texts of a competition's records: the names of the record types and of
// the two scopes, which types a competition shows, one screen line per record
// and one sentence per record-broken news item, each with its links.
#include "comp_stats.h"

#include "Database.h"
#include "Database_names.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "errors.h"
#include "friendly.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "match_stats.h"
#include "news.h"
#include "record_utils.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr const char* kSource = "comp_stats.cpp";
constexpr int NO_CLASS = 100;

const char* const record_type_names[COMP_RECORD_TYPES] = {
    "Most Times Winner",     "Most Team Points",           "Most Team Goals",          "Most Team Conceded",
    "Worst Team Discipline", "Highest Attendance",         "Lowest Attendance",        "Highest Average Attendance",
    "Biggest Win",           "Highest Scoring Game",       "Most Games Won in Row",    "Most Games Lost in Row",
    "Most Games Without Losing", "Most Games Without Winning", "Top Goalscorer",        "Most Goals in Match",
    "Most Assists",          "Highest Average Rating",     "Most Man of Match",        "Worst Discipline",
    "Youngest Player",       "Oldest Player",
};

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

// A club of a record: its short name and grammar code (none: empty).
struct CLUB_NAME {
    const qx3_club* club = nullptr;
    const char* name = "";
    int gender = 0;
    explicit CLUB_NAME(int32_t id) : club(comp_records::club_at(id)) {
        if (club) name = club->short_name, gender = club->short_name_gender;
    }
};

void link_club(COMP_TEXT* text, const CLUB_NAME& c) {
    if (c.club && c.name[0]) text->add_link(c.name, LINK_CLUB, object_of(c.club));
}

// The player of a tally: his name, and his staff record when it is still he.
struct PLAYER_NAME {
    char name[200] = "";
    const qx3_staff* staff = nullptr;
    PLAYER_NAME(const RECORD_TALLY& t, int style) {
        get_staff_name_from_ids(t.first_name_id, t.second_name_id, t.common_name_id, name, sizeof name, style,
                                t.staff_id);
        const qx3_staff* s = t.staff_id >= 0 && t.staff_id < database.staff_count && database.staff
                                 ? &database.staff[t.staff_id]
                                 : nullptr;
        if (s && staff_matches_name(s, t.first_name_id, t.second_name_id, t.common_name_id, &t.date_of_birth))
            staff = s;
    }
};
void link_player(COMP_TEXT* text, const PLAYER_NAME& p) {
    if (p.staff && p.name[0]) text->add_link(p.name, LINK_STAFF, object_of(p.staff));
}

bool match_empty(const DATED_RECORD& m) { return m.comp_id < 0; }

// The stage and round of a match record in a form; empty without one.
std::string stage_round(const DATED_RECORD& m, uint8_t form) {
    char out[200] = "";
    build_stage_round_text(m.stage_code, m.round_code, out, sizeof out, form);
    return out;
}

void link_stage(COMP_TEXT* text, const std::string& stage, const DATED_RECORD& m) {
    if (!stage.empty())
        if (const qx3_club_comp* c = comp_records::comp_at(m.comp_id)) text->add_link(stage.c_str(), LINK_COMPETITION, object_of(c));
}

void link_match(COMP_TEXT* text, const char* score, const DATED_RECORD& m) {
    if (MATCH_STATS::check_match_id(m.match_id, m.club_id, m.opponent_id, static_cast<int16_t>(m.date.year), m.date.day))
        text->add_link(score, LINK_MATCH, m.match_id);
}

std::string numeric_date(const DATE& d) {
    char out[20] = "";
    d.format_numeric(out, sizeof out, 3);
    return out;
}
std::string long_date(const DATE& d) {
    char out[200] = "";
    d.format_long_no_year(out, sizeof out, 3);
    return out;
}
std::string venue_letter(uint8_t venue) {
    char out[5] = "";
    get_venue_letter(venue, out, sizeof out);
    return out;
}
std::string age_at(const DATE& match, const DATE& birth) {
    char out[5] = "";
    format_years_between(&match, &birth, out, sizeof out);
    return out;
}

}  // namespace

int get_comp_record_type_name(int type, char* buffer, int length) {
    if (type < 1 || type > COMP_RECORD_TYPES || !buffer || length < 50) {
        report_failure(kSource, 3010);
        return 0;
    }
    lang_sprintf(buffer, static_cast<size_t>(length), record_type_names[type - 1]);
    return 1;
}

int COMP_STATS::get_records_scope_name(int scope, char* buffer, int length) {
    if ((scope != 1 && scope != 2) || !buffer || length < 50) {
        report_failure(kSource, 3020);
        return 0;
    }
    lang_sprintf(buffer, static_cast<size_t>(length), scope == 1 ? "All Time" : "Current");
    return 1;
}

int COMP_STATS::is_record_shown(int type) {
    const qx3_club_comp* rec = owner ? owner->record : nullptr;
    if (FRIENDLY::is_friendly_comp(rec)) return 0;
    if (type == 2) return rec && is_domestic_league(rec->id) ? 1 : 0;
    if (type == 8 && owner && owner->team_kind == COMP_NATIONAL_SIDES) return 0;
    return 1;
}

int COMP_STATS::build_record_text(int scope, int type, COMP_TEXT* text) {
    if (!text) {
        report_failure(kSource, 3040);
        return 0;
    }
    if (scope == 1) return build_records_text(&all_time_records, type, text);
    if (type == 8) find_best_average_attendance();
    if (type == 18) find_best_average_rating();
    return build_records_text(&season_records, type, text);
}

int COMP_STATS::build_records_text(const COMP_RECORD_SET* set, int type, COMP_TEXT* text) {
    if (!text || !set || type < 1 || type > COMP_RECORD_TYPES) {
        report_failure(kSource, 3050);
        if (text) text->clear();
        return 0;
    }
    text->clear();
    text->set_text("-");
    const COMP_RECORD_SET& S = *set;
    const qx3_club_comp* owner_record = owner ? owner->record : nullptr;
    char out[1000] = "";
    auto season_text = [owner_record](int16_t season) {
        char s[20] = "";
        if (season != 0) get_comp_season_text(season, owner_record, s, sizeof s);
        return std::string(s);
    };
    auto done = [&]() {
        text->set_text(out);
        return 1;
    };
    switch (type) {
    case 1: {
        if (S.titles == 255) return 1;
        CLUB_NAME c(S.titles_club);
        lang_sprintf(out, "<%s - team> - <%d - wins>", c.name, static_cast<int>(S.titles));
        done();
        link_club(text, c);
        return 1;
    }
    case 2:
    case 3:
    case 4: {
        const COMP_RECORD_SET::CLUB_VALUE& v = type == 2 ? S.points : type == 3 ? S.goals : S.conceded;
        if (v.value < 0) return 1;
        CLUB_NAME c(v.club);
        std::string season = season_text(v.season);
        if (type == 2)
            lang_sprintf(out,
                         v.season ? "<%d - points> - {}<%s - team>{} <%s - season e.g. 1998/99>"
                                  : "<%d - points> - {}<%s - team>{}",
                         c.gender, c.gender, static_cast<int>(v.value), c.name, season.c_str());
        else
            lang_sprintf(out,
                         v.season ? "<%d - goals> - {}<%s - team>{} <%s - season e.g. 1998/99>"
                                  : "<%d - goals> - {}<%s - team>{}",
                         c.gender, c.gender, static_cast<int>(v.value), c.name, season.c_str());
        done();
        link_club(text, c);
        return 1;
    }
    case 5: {
        if (S.discipline.yellow == 255) return 1;
        CLUB_NAME c(S.discipline.club);
        std::string season = season_text(S.discipline.season);
        lang_sprintf(out,
                     S.discipline.season ? "{}<%s - team>{} - <%d - yellow cards> yellow cards / <%d - red cards> red "
                                           "cards <%s - season e.g. 1998/99>"
                                         : "{}<%s - team>{} - <%d - yellow cards> yellow cards / <%d - red cards> red "
                                           "cards",
                     c.gender, c.gender, c.name, static_cast<int>(S.discipline.yellow),
                     static_cast<int>(S.discipline.red), season.c_str());
        done();
        link_club(text, c);
        return 1;
    }
    case 6:
    case 7: {
        int32_t attendance = type == 6 ? S.high_attendance : S.low_attendance;
        const DATED_RECORD& m = type == 6 ? S.high_attendance_match : S.low_attendance_match;
        if (attendance < 0 || match_empty(m)) return 1;
        CLUB_NAME c(m.club_id), o(m.opponent_id);
        std::string stage = stage_round(m, 1), date = numeric_date(m.date);
        if (!stage.empty())
            lang_sprintf(out,
                         "<%ld - attendance> - {}<%s - team>{} v {}<%s - opposition team>{} <%s - stage and round "
                         "name> {}<%s - date>",
                         c.gender, c.gender, o.gender, o.gender, NO_CLASS, static_cast<long>(attendance), c.name,
                         o.name, stage.c_str(), date.c_str());
        else
            lang_sprintf(out, "<%ld - attendance> - {}<%s - team>{} v {}<%s - opposition team>{} {}<%s - date>",
                         c.gender, c.gender, o.gender, o.gender, NO_CLASS, static_cast<long>(attendance), c.name,
                         o.name, date.c_str());
        done();
        link_club(text, c);
        link_club(text, o);
        link_stage(text, stage, m);
        return 1;
    }
    case 8: {
        if (S.average_attendance < 1) return 1;
        CLUB_NAME c(S.average_attendance_club);
        std::string season = season_text(S.average_attendance_season);
        lang_sprintf(out,
                     S.average_attendance_season
                         ? "<%ld - average attendance> - {}<%s - team>{} <%s - season year e.g. 1998/99>"
                         : "<%ld - average attendance> - {}<%s - team>{}",
                     c.gender, c.gender, static_cast<long>(S.average_attendance), c.name, season.c_str());
        done();
        link_club(text, c);
        return 1;
    }
    case 9:
    case 10: {
        const DATED_RECORD& m = type == 9 ? S.biggest_win : S.highest_scoring;
        if (match_empty(m)) return 1;
        CLUB_NAME c(m.club_id), o(m.opponent_id);
        const CLUB_NAME& home = m.venue == 2 ? o : c;
        const CLUB_NAME& away = m.venue == 2 ? c : o;
        char score[16];
        std::snprintf(score, sizeof score, "%d-%d", m.goals_for, m.goals_against);
        std::string stage = stage_round(m, 1), date = numeric_date(m.date);
        if (!stage.empty())
            lang_sprintf(out,
                         "<%s - score> - {}<%s - home team>{} v {}<%s - away team>{} <%s - stage and round name> "
                         "{}<%s - date>",
                         home.gender, home.gender, away.gender, away.gender, NO_CLASS, score, home.name, away.name,
                         stage.c_str(), date.c_str());
        else
            lang_sprintf(out, "<%s - score> - {}<%s - home team>{} v {}<%s - away team>{} {}<%s - date>", home.gender,
                         home.gender, away.gender, away.gender, NO_CLASS, score, home.name, away.name, date.c_str());
        done();
        link_club(text, c);
        link_club(text, o);
        link_stage(text, stage, m);
        link_match(text, score, m);
        return 1;
    }
    case 11:
    case 12:
    case 13:
    case 14: {
        const RECORD_SPAN& r = S.runs[type - 11];
        if (r.value < 0) return 1;
        CLUB_NAME c(S.run_clubs[type - 11]);
        long count = r.value;
        static const char* const short_forms[4] = {
            "<%ld - games won in row> - {}<%s - team>{}", "<%ld - games lost in row> - {}<%s - team>{}",
            "<%ld - games without losing> - {}<%s - team>{}", "<%ld - games without winning> - {}<%s - team>{}"};
        if (count < 2) {
            lang_sprintf(out, short_forms[type - 11], c.gender, c.gender, count, c.name);
        } else if (type <= 12) {
            lang_sprintf(out,
                         type == 11 ? "<%ld - games won in row> - {}<%s - team>{} {}<%s - start date> to <%s - end "
                                      "date>"
                                    : "<%ld - games lost in row> - {}<%s - team>{} {}<%s - start date> to <%s - end "
                                      "date>",
                         c.gender, c.gender, NO_CLASS, count, c.name, numeric_date(r.first).c_str(),
                         numeric_date(r.last).c_str());
        } else {
            // A run still going on has no end yet.
            std::string end = numeric_date(r.last);
            if (TEAM_STATS_ROW* row = find_team_row_by_id(S.run_clubs[type - 11])) {
                const RECORD_SPAN& now = type == 13 ? row->unbeaten_run : row->winless_run;
                if (now.value == r.value && now.first == r.first) end = "?";
            }
            lang_sprintf(out,
                         type == 13 ? "<%ld - games without losing> - {}<%s - team>{} <%s - start date> to <%s - end "
                                      "date>"
                                    : "<%ld - games without winning> - {}<%s - team>{} <%s - start date> to <%s - "
                                      "end date>",
                         c.gender, c.gender, count, c.name, numeric_date(r.first).c_str(), end.c_str());
        }
        done();
        link_club(text, c);
        return 1;
    }
    case 15:
    case 17:
    case 19: {
        const COMP_RECORD_SET::PLAYER_COUNT& v = type == 15 ? S.top_scorer : type == 17 ? S.assists : S.man_of_match;
        if (v.value == 255) return 1;
        CLUB_NAME c(v.club);
        PLAYER_NAME p(v.player, 1);
        std::string season = season_text(v.season);
        int value = v.value;
        if (type == 15)
            lang_sprintf(out,
                         v.season ? "<%s - player name> (<%s - team>) - <%d - goals> <%s - season e.g. 1998/99>"
                                  : "<%s - player name> (<%s - team>) - <%d - goals>",
                         p.name, c.name, value, season.c_str());
        else if (type == 17)
            lang_sprintf(out,
                         v.season ? "<%d - assists> - <%s - player name> (<%s - team>) <%s - season e.g. 1998/99>"
                                  : "<%d - assists> - <%s - player name> (<%s - team>)",
                         value, p.name, c.name, season.c_str());
        else
            lang_sprintf(out,
                         v.season ? "<%d - man of match> - <%s - player name> (<%s - team>) <%s - season e.g. 1998/99>"
                                  : "<%d - man of match> - <%s - player name> (<%s - team>)",
                         value, p.name, c.name, season.c_str());
        done();
        link_club(text, c);
        link_player(text, p);
        return 1;
    }
    case 16:
    case 21:
    case 22: {
        const DATED_RECORD& m = type == 16 ? S.match_goals_match : type == 21 ? S.youngest.match : S.oldest.match;
        const RECORD_TALLY& t = type == 16 ? S.match_goals_player : type == 21 ? S.youngest.player : S.oldest.player;
        if ((type == 16 && S.match_goals == 255) || match_empty(m)) return 1;
        CLUB_NAME c(m.club_id), o(m.opponent_id);
        PLAYER_NAME p(t, 2);
        std::string stage = stage_round(m, 1), date = numeric_date(m.date), venue = venue_letter(m.venue);
        if (type == 16) {
            int goals = S.match_goals;
            if (!stage.empty())
                lang_sprintf(out,
                             "<%d - goals> - <%s - player name> (<%s - team>) v {}<%s - opposition team>{} (<%s - "
                             "venue e.g. H>) <%s - stage and round name> {}<%s - date>",
                             o.gender, o.gender, NO_CLASS, goals, p.name, c.name, o.name, venue.c_str(),
                             stage.c_str(), date.c_str());
            else
                lang_sprintf(out,
                             "<%d - goals> - <%s - player name> (<%s - team>) v {}<%s - opposition team>{} (<%s - "
                             "venue e.g. H>) {}<%s - date>",
                             o.gender, o.gender, NO_CLASS, goals, p.name, c.name, o.name, venue.c_str(), date.c_str());
        } else {
            const DATE& birth = type == 21 ? S.youngest.birth : S.oldest.birth;
            std::string age = age_at(m.date, birth);
            if (!stage.empty())
                lang_sprintf(out,
                             "<%s - player name> (<%s - team>) - <%s - age> v {}<%s - opposition team>{} (<%s - venue "
                             "e.g. H>) <%s - stage and round name> {}<%s - date>",
                             o.gender, o.gender, NO_CLASS, p.name, c.name, age.c_str(), o.name, venue.c_str(),
                             stage.c_str(), date.c_str());
            else
                lang_sprintf(out,
                             "<%s - player name> (<%s - team>) - <%s - age> v {}<%s - opposition team>{} (<%s - venue "
                             "e.g. H>) {}<%s - date>",
                             o.gender, o.gender, NO_CLASS, p.name, c.name, age.c_str(), o.name, venue.c_str(),
                             date.c_str());
        }
        done();
        link_club(text, c);
        link_club(text, o);
        link_stage(text, stage, m);
        link_player(text, p);
        return 1;
    }
    case 18: {
        if (S.average_rating <= -1.0f) return 1;
        CLUB_NAME c(S.average_rating_club);
        PLAYER_NAME p(S.average_rating_player, 1);
        std::string season = season_text(S.average_rating_season);
        lang_sprintf(out,
                     S.average_rating_season ? "<%4.2f - average rating> - <%s - player name> (<%s - team>) (<%d - "
                                               "appearances> apps) <%s - season e.g. 1998/99>"
                                             : "<%4.2f - average rating> - <%s - player name> (<%s - team>) (<%d - "
                                               "appearances> apps)",
                     static_cast<double>(S.average_rating), p.name, c.name, static_cast<int>(S.average_rating_apps),
                     season.c_str());
        done();
        link_club(text, c);
        link_player(text, p);
        return 1;
    }
    case 20: {
        if (S.player_discipline.yellow == 255) return 1;
        CLUB_NAME c(S.player_discipline.club);
        PLAYER_NAME p(S.player_discipline.player, 1);
        std::string season = season_text(S.player_discipline.season);
        lang_sprintf(out,
                     S.player_discipline.season ? "<%s - player name> (<%s - team>) - <%d - yellow cards> yellow cards "
                                                  "/ <%d - red cards> red cards <%s - season e.g. 1998/99>"
                                                : "<%s - player name> (<%s - team>) - <%d - yellow cards> yellow cards "
                                                  "/ <%d - red cards> red cards",
                     p.name, c.name, static_cast<int>(S.player_discipline.yellow),
                     static_cast<int>(S.player_discipline.red), season.c_str());
        done();
        link_club(text, c);
        link_player(text, p);
        return 1;
    }
    default: return 1;
    }
}

int COMP_STATS::build_record_news_text(const NEWS_ITEM* item, COMP_TEXT* text) {
    if (!item || !text) {
        report_failure(kSource, 3300);
        return 0;
    }
    text->clear();
    text->set_text("");
    int type = item->get_argument(1);
    uint8_t i = 2;
    auto arg = [&]() { return item->get_argument(i++); };
    char out[1000] = "";
    const qx3_club_comp* owner_record = owner ? owner->record : nullptr;
    bool domestic_league = owner_record && is_domestic_league(owner_record->id);
    // The venue's words and the stage of a match record.
    auto venue_kind = [](uint8_t v) { return v == 1 ? 0 : v == 2 ? 1 : 2; };
    switch (type) {
    case 1: {
        int titles = arg();
        CLUB_NAME c(arg());
        if (titles == 255 || titles < 0) return 1;
        lang_sprintf(out,
                     domestic_league ? "{}<%s - team>{s} <%d - wins> titles is a new record."
                                     : "{}<%s - team>{s} <%d - wins> trophies is a new record.",
                     c.gender, c.gender, c.name, titles);
        text->set_text(out);
        link_club(text, c);
        return 1;
    }
    case 2:
    case 3:
    case 4:
    case 8: {
        int value = arg();
        CLUB_NAME c(arg());
        if (value < 0 || (type == 8 && value < 0)) return 1;
        if (type == 2)
            lang_sprintf(out, "The <%d - points> points gained by {}<%s - team>{} is a new record.", c.gender, c.gender,
                         value, c.name);
        else if (type == 3)
            lang_sprintf(out, "The <%d - goals> goals scored by {}<%s - team>{} is a new record.", c.gender, c.gender,
                         value, c.name);
        else if (type == 4)
            lang_sprintf(out, "The <%d - goals> goals conceded by {}<%s - team>{} is a new record.", c.gender,
                         c.gender, value, c.name);
        else
            lang_sprintf(out,
                         "{}<%s - team>{s} average attendance of <%ld - average attendance> is a new record high.",
                         c.gender, c.gender, c.name, static_cast<long>(value));
        text->set_text(out);
        link_club(text, c);
        return 1;
    }
    case 5: {
        int yellow = arg(), red = arg();
        CLUB_NAME c(arg());
        if (yellow == 255 || yellow < 0) return 1;
        lang_sprintf(out,
                     "{}<%s - team>{s} <%d - yellow cards> yellow cards and <%d - red cards> red cards is a new "
                     "record.",
                     c.gender, c.gender, c.name, yellow, red);
        text->set_text(out);
        link_club(text, c);
        return 1;
    }
    case 6:
    case 7: {
        long attendance = arg();
        DATED_RECORD m;
        match_record_from_news(item, &i, &m);
        if (attendance < 0 || match_empty(m)) return 1;
        CLUB_NAME c(m.club_id), o(m.opponent_id);
        std::string stage = stage_round(m, 0);
        int sg = get_comp_name_gender(nullptr, m.stage_code, m.round_code, 1);
        if (!stage.empty())
            lang_sprintf(out,
                         type == 6 ? "The attendance of <%ld - attendance> in the {}<%s - team>{} v {}<%s - opposition "
                                     "team>{} {}<%s - stage and round name> match is a new record high."
                                   : "The attendance of <%ld - attendance> in the {}<%s - team>{} v {}<%s - opposition "
                                     "team>{} {}<%s - stage and round name> match is a new record low.",
                         c.gender, c.gender, o.gender, o.gender, sg, attendance, c.name, o.name, stage.c_str());
        else
            lang_sprintf(out,
                         type == 6 ? "The attendance of <%ld - attendance> in the {}<%s - team>{} v {}<%s - opposition "
                                     "team>{} match is a new record high."
                                   : "The attendance of <%ld - attendance> in the {}<%s - team>{} v {}<%s - opposition "
                                     "team>{} match is a new record low.",
                         c.gender, c.gender, o.gender, o.gender, attendance, c.name, o.name);
        text->set_text(out);
        link_club(text, c);
        link_club(text, o);
        link_stage(text, stage, m);
        return 1;
    }
    case 9:
    case 10: {
        DATED_RECORD m;
        match_record_from_news(item, &i, &m);
        if (match_empty(m)) return 1;
        std::string stage = stage_round(m, 0);
        int sg = get_comp_name_gender(nullptr, m.stage_code, m.round_code, 1);
        int gf = static_cast<uint8_t>(m.goals_for), ga = static_cast<uint8_t>(m.goals_against);
        char score[16];
        CLUB_NAME holder(m.club_id), opponent(m.opponent_id);
        if (type == 9) {
            std::snprintf(score, sizeof score, "%d-%d", std::max(gf, ga), std::min(gf, ga));
            static const char* const with_stage[3] = {
                "{}<%s - team>{s} <%s - score> win at home to {}<%s - opposition team>{} in the {}<%s - stage and "
                "round name> is a new record win.",
                "{}<%s - team>{s} <%s - score> win away at {}<%s - opposition team>{} in the {}<%s - stage and "
                "round name> is a new record win.",
                "{}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{} in the {}<%s - stage and "
                "round name> is a new record win."};
            static const char* const without[3] = {
                "{}<%s - team>{s} <%s - score> win at home to {}<%s - opposition team>{} is a new record win.",
                "{}<%s - team>{s} <%s - score> win away at {}<%s - opposition team>{} is a new record win.",
                "{}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{} is a new record win."};
            int v = venue_kind(m.venue);
            if (!stage.empty())
                lang_sprintf(out, with_stage[v], holder.gender, holder.gender, opponent.gender, opponent.gender, sg,
                             holder.name, score, opponent.name, stage.c_str());
            else
                lang_sprintf(out, without[v], holder.gender, holder.gender, opponent.gender, opponent.gender,
                             holder.name, score, opponent.name);
        } else {
            // The home side first when it won or drew, else the away side.
            bool holder_home = m.venue != 2;
            int home_goals = holder_home ? gf : ga, away_goals = holder_home ? ga : gf;
            bool home_first = home_goals >= away_goals;
            const CLUB_NAME& home = holder_home ? holder : opponent;
            const CLUB_NAME& away = holder_home ? opponent : holder;
            const CLUB_NAME& first = home_first ? home : away;
            const CLUB_NAME& second = home_first ? away : home;
            std::snprintf(score, sizeof score, "%d-%d", std::max(gf, ga), std::min(gf, ga));
            bool draw = gf == ga;
            if (!stage.empty())
                lang_sprintf(out,
                             draw ? "{}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{} in the {}<%s "
                                    "- stage and round name> is a new record high scoring game."
                                  : "{}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{} in the "
                                    "{}<%s - stage and round name> is a new record high scoring game.",
                             first.gender, first.gender, second.gender, second.gender, sg, first.name, score,
                             second.name, stage.c_str());
            else
                lang_sprintf(out,
                             draw ? "{}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{} is a new "
                                    "record high scoring game."
                                  : "{}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{} is a new "
                                    "record high scoring game.",
                             first.gender, first.gender, second.gender, second.gender, first.name, score,
                             second.name);
        }
        text->set_text(out);
        link_club(text, holder);
        link_club(text, opponent);
        link_stage(text, stage, m);
        link_match(text, score, m);
        return 1;
    }
    case 11:
    case 12:
    case 13:
    case 14: {
        RECORD_SPAN r;
        load_dated_record_from_news(item, &i, &r);
        CLUB_NAME c(arg());
        if (r.value < 2) return 1;
        long count = r.value;
        std::string from = long_date(r.first), to = long_date(r.last);
        if (type == 11)
            lang_sprintf(out,
                         "{}<%s - team>{s} <%ld - games won in row> games won in a row between {}<%s - start date> "
                         "and {}<%s - end date> is a new record.",
                         c.gender, c.gender, NO_CLASS, NO_CLASS, c.name, count, from.c_str(), to.c_str());
        else if (type == 12)
            lang_sprintf(out,
                         "{}<%s - team>{s} <%ld - games lost in row> games lost in a row between {}<%s - start date> "
                         "and {}<%s - end date> is a new record.",
                         c.gender, c.gender, NO_CLASS, NO_CLASS, c.name, count, from.c_str(), to.c_str());
        else if (type == 13)
            lang_sprintf(out,
                         "{}<%s - team>{s} <%ld - games without losing> games unbeaten from {}<%s - start date> is a "
                         "new record.",
                         c.gender, c.gender, NO_CLASS, c.name, count, from.c_str());
        else
            lang_sprintf(out,
                         "{}<%s - team>{s} <%ld - games without winning> games without winning from {}<%s - start "
                         "date> is a new record.",
                         c.gender, c.gender, NO_CLASS, c.name, count, from.c_str());
        text->set_text(out);
        link_club(text, c);
        return 1;
    }
    case 15:
    case 17:
    case 19: {
        int value = arg();
        RECORD_TALLY t;
        staff_identity_from_news(item, &i, &t);
        CLUB_NAME c(arg());
        if (value == 255 || value < 0) return 1;
        PLAYER_NAME p(t, 1);
        if (type == 15)
            lang_sprintf(out, "The <%d - goals> goals scored by {}<%s - team>{s} <%s - player name>{} is a new record.",
                         c.gender, c.gender, NO_CLASS, value, c.name, p.name);
        else if (type == 17)
            lang_sprintf(out,
                         "The <%d - assists> assists made by {}<%s - team>{s} <%s - player name>{} is a new record.",
                         c.gender, c.gender, NO_CLASS, value, c.name, p.name);
        else
            lang_sprintf(out,
                         "The <%d - man of match> man of the match awards received by {}<%s - team>{s} <%s - player "
                         "name> is a new record.",
                         c.gender, c.gender, value, c.name, p.name);
        text->set_text(out);
        link_club(text, c);
        link_player(text, p);
        return 1;
    }
    case 18: {
        double rating = arg() / 100.0;
        RECORD_TALLY t;
        staff_identity_from_news(item, &i, &t);
        int apps = arg();
        CLUB_NAME c(arg());
        if (rating <= -1.0) return 1;
        PLAYER_NAME p(t, 1);
        lang_sprintf(out,
                     "The average rating of <%4.2f - average rating> by {}<%s - team>{s} <%s - player name>{} from "
                     "<%d - appearances> appearances is a new record.",
                     c.gender, c.gender, NO_CLASS, rating, c.name, p.name, apps);
        text->set_text(out);
        link_club(text, c);
        link_player(text, p);
        return 1;
    }
    case 20: {
        int yellow = arg(), red = arg();
        RECORD_TALLY t;
        staff_identity_from_news(item, &i, &t);
        CLUB_NAME c(arg());
        if (yellow == 255 || yellow < 0) return 1;
        PLAYER_NAME p(t, 1);
        lang_sprintf(out,
                     "The <%d - yellow cards> yellow cards and <%d - red cards> red cards received by {}<%s - "
                     "team>{s} <%s - player name> is a new record.",
                     c.gender, c.gender, yellow, red, c.name, p.name);
        text->set_text(out);
        link_club(text, c);
        link_player(text, p);
        return 1;
    }
    case 16:
    case 21:
    case 22: {
        int goals = 0;
        DATE birth;
        if (type == 16) {
            goals = arg();
        } else {
            int16_t day = static_cast<int16_t>(arg());
            birth = DATE::from_day_of_year(day, static_cast<uint16_t>(arg()));
        }
        RECORD_TALLY t;
        staff_identity_from_news(item, &i, &t);
        DATED_RECORD m;
        match_record_from_news(item, &i, &m);
        if ((type == 16 && (goals == 255 || goals < 0)) || match_empty(m)) return 1;
        CLUB_NAME c(m.club_id), o(m.opponent_id);
        PLAYER_NAME p(t, 1);
        std::string stage = stage_round(m, 0);
        int sg = get_comp_name_gender(nullptr, m.stage_code, m.round_code, 1);
        int v = venue_kind(m.venue);
        if (type == 16) {
            static const char* const with_stage[3] = {
                "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - team>{} at home to {}<%s - "
                "opposition team>{} in the {}<%s - stage and round name> is a new record.",
                "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - team>{} away at {}<%s - "
                "opposition team>{} in the {}<%s - stage and round name> is a new record.",
                "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - team>{} against {}<%s - "
                "opposition team>{} in the {}<%s - stage and round name> is a new record."};
            static const char* const without[3] = {
                "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - team>{} at home to {}<%s - "
                "opposition team>{} is a new record.",
                "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - team>{} away at {}<%s - "
                "opposition team>{} is a new record.",
                "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - team>{} against {}<%s - "
                "opposition team>{} is a new record."};
            if (!stage.empty())
                lang_sprintf(out, with_stage[v], NO_CLASS, c.gender, c.gender, o.gender, o.gender, sg, goals, p.name,
                             c.name, o.name, stage.c_str());
            else
                lang_sprintf(out, without[v], NO_CLASS, c.gender, c.gender, o.gender, o.gender, goals, p.name, c.name,
                             o.name);
        } else {
            std::string age = age_at(m.date, birth);
            static const char* const with_stage[3] = {
                "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - team>{} at home to {}<%s - "
                "opposition team>{} in the {}<%s - stage and round name> is a new record.",
                "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - team>{} away at {}<%s - "
                "opposition team>{} in the {}<%s - stage and round name> is a new record.",
                "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - team>{} against {}<%s - "
                "opposition team>{} in the {}<%s - stage and round name> is a new record."};
            static const char* const without[3] = {
                "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - team>{} at home to {}<%s - "
                "opposition team>{} is a new record.",
                "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - team>{} away at {}<%s - "
                "opposition team>{} is a new record.",
                "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - team>{} against {}<%s - "
                "opposition team>{} is a new record."};
            if (!stage.empty())
                lang_sprintf(out, with_stage[v], NO_CLASS, c.gender, c.gender, o.gender, o.gender, sg, p.name,
                             age.c_str(), c.name, o.name, stage.c_str());
            else
                lang_sprintf(out, without[v], NO_CLASS, c.gender, c.gender, o.gender, o.gender, p.name, age.c_str(),
                             c.name, o.name);
        }
        text->set_text(out);
        link_club(text, c);
        link_club(text, o);
        link_stage(text, stage, m);
        link_player(text, p);
        return 1;
    }
    default: return 1;
    }
}
