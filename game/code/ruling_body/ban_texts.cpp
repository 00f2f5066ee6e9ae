// The ban news (types 2002 and 2003) and the short ban texts of the player
// screens: the scope word of a ban, its reason, the summary of a finished
// ban and the line about a player's current ban or warning under one body.
#include "discipline_manager.h"

#include "ban_story_templates.h"
#include "Database.h"
#include "Database_names.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_util.h"
#include "errors.h"
#include "game_state.h"
#include "lang_sprintf.h"
#include "match_stats.h"
#include "news.h"
#include "record_utils.h"
#include "reserve_comp.h"

#include <cstring>
#include <string_view>
#include <utility>

namespace {

constexpr int32_t LINK_MATCH = 2003;
constexpr int32_t LINK_CLUB = 2005;
constexpr int32_t LINK_STAFF = 2009;
constexpr int COMPUTED = 100;  // the grammar value of computed texts

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

// A story's format values by their letter (see ban_story_templates.h).
struct STORY_VALUES {
    const char* name = "";
    const char* scope = "";
    int number = 0;
    const char* date = "";
    int count = 0;
    const char* side = "";
    int side_gender = COMPUTED;
    const char* score = "";
    const char* opponent = "";
    int opponent_gender = COMPUTED;
    const char* comp = "";
    int comp_gender = COMPUTED;
};

struct VALUE {
    bool number = false;
    int n = 0;
    const char* s = "";
};

VALUE value_of(char letter, const STORY_VALUES& v) {
    switch (letter) {
    case 'N': return {false, 0, v.name};
    case 'S': return {false, 0, v.scope};
    case 'D': return {true, v.number, ""};
    case 'T': return {false, 0, v.date};
    case 'C': return {true, v.count, ""};
    case 'A': return {false, 0, v.side};
    case 'R': return {false, 0, v.score};
    case 'O': return {false, 0, v.opponent};
    case 'P': return {false, 0, v.comp};
    default: return {};
    }
}

int gender_of(char letter, const STORY_VALUES& v) {
    switch (letter) {
    case 'A': return v.side_gender;
    case 'O': return v.opponent_gender;
    case 'P': return v.comp_gender;
    default: return COMPUTED;
    }
}

constexpr int MAX_MARKERS = 12;

// The grammar value of each marker, in template order: a marker right after
// a placeholder is that value's, any other the next placeholder's.
int marker_codes(const char* text, const char* values, const STORY_VALUES& v, int* codes) {
    const int count = static_cast<int>(std::strlen(values));
    int placeholder = 0, m = 0;
    char previous = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '<') {
            ++placeholder;
            while (*p && *p != '>') ++p;
            if (!*p) break;
            previous = '>';
            continue;
        }
        if (*p == '{') {
            const int owner = previous == '>' ? placeholder - 1 : placeholder;
            if (m < MAX_MARKERS) codes[m] = owner >= 0 && owner < count ? gender_of(values[owner], v) : COMPUTED;
            ++m;
            while (*p && *p != '}') ++p;
            if (!*p) break;
            previous = '}';
            continue;
        }
        previous = *p;
    }
    return m;
}

template <size_t... I, typename... V>
void format_with(std::index_sequence<I...>, char* out, size_t size, const char* text, const int* codes, V... values) {
    lang_sprintf(out, size, text, codes[I]..., values...);
}

template <typename... V, size_t... M>
void format_any(std::index_sequence<M...>, int markers, char* out, size_t size, const char* text, const int* codes,
                V... values) {
    ((markers == static_cast<int>(M) ? (format_with(std::make_index_sequence<M>{}, out, size, text, codes, values...), 0)
                                     : 0),
     ...);
}

template <typename... V>
void format_story(int markers, char* out, size_t size, const char* text, const int* codes, V... values) {
    format_any(std::make_index_sequence<MAX_MARKERS + 1>{}, markers, out, size, text, codes, values...);
}

// Fills a template with its values; false for a values string of no known
// shape (nothing written).
bool fill_template(const BAN_STORY_TEMPLATE& t, const STORY_VALUES& v, char* out, size_t size) {
    out[0] = 0;
    int codes[MAX_MARKERS] = {};
    const int markers = marker_codes(t.text, t.values, v, codes);
    const size_t n = std::strlen(t.values);
    if (markers > MAX_MARKERS || n > 8) return false;
    VALUE x[8];
    char shape[9] = {};
    for (size_t i = 0; i < n; ++i) {
        x[i] = value_of(t.values[i], v);
        shape[i] = x[i].number ? 'd' : 's';
    }
    const std::string_view s(shape);
    const char* text = t.text;
    if (s == "sdssss") format_story(markers, out, size, text, codes, x[0].s, x[1].n, x[2].s, x[3].s, x[4].s, x[5].s);
    else if (s == "sdsd") format_story(markers, out, size, text, codes, x[0].s, x[1].n, x[2].s, x[3].n);
    else if (s == "sdsssss")
        format_story(markers, out, size, text, codes, x[0].s, x[1].n, x[2].s, x[3].s, x[4].s, x[5].s, x[6].s);
    else if (s == "sdssd") format_story(markers, out, size, text, codes, x[0].s, x[1].n, x[2].s, x[3].s, x[4].n);
    else if (s == "sssss") format_story(markers, out, size, text, codes, x[0].s, x[1].s, x[2].s, x[3].s, x[4].s);
    else if (s == "ssd") format_story(markers, out, size, text, codes, x[0].s, x[1].s, x[2].n);
    else if (s == "ssdsss") format_story(markers, out, size, text, codes, x[0].s, x[1].s, x[2].n, x[3].s, x[4].s, x[5].s);
    else if (s == "ssdd") format_story(markers, out, size, text, codes, x[0].s, x[1].s, x[2].n, x[3].n);
    else if (s == "ssdssss")
        format_story(markers, out, size, text, codes, x[0].s, x[1].s, x[2].n, x[3].s, x[4].s, x[5].s, x[6].s);
    else if (s == "ssdsd") format_story(markers, out, size, text, codes, x[0].s, x[1].s, x[2].n, x[3].s, x[4].n);
    else if (s == "ssssss") format_story(markers, out, size, text, codes, x[0].s, x[1].s, x[2].s, x[3].s, x[4].s, x[5].s);
    else if (s == "sssd") format_story(markers, out, size, text, codes, x[0].s, x[1].s, x[2].s, x[3].n);
    else return false;
    return true;
}

template <size_t N>
const BAN_STORY_TEMPLATE* find_template(const BAN_STORY_TEMPLATE (&table)[N], BAN_LENGTH length, BAN_VARIANT variant,
                                        BAN_CAUSE cause, BAN_MATCH match) {
    for (const BAN_STORY_TEMPLATE& t : table)
        if (t.length == length && t.variant == variant && t.cause == cause && t.match == match) return &t;
    return nullptr;
}

BAN_CAUSE cause_of(int reason, int count) {
    switch (reason) {
    case BAN_POINTS: return BAN_CAUSE::POINTS;
    case BAN_YELLOW_CARDS: return count == 1 ? BAN_CAUSE::SINGLE_YELLOW : BAN_CAUSE::YELLOW_CARDS;
    case BAN_RED_CARD: return BAN_CAUSE::RED_CARD;
    case BAN_MISCONDUCT: return BAN_CAUSE::MISCONDUCT;
    case BAN_SUCCESSIVE_YELLOWS: return BAN_CAUSE::SUCCESSIVE_YELLOWS;
    default: return BAN_CAUSE::UNPROFESSIONAL;
    }
}

bool names_a_match(BAN_CAUSE c) {
    return c == BAN_CAUSE::SINGLE_YELLOW || c == BAN_CAUSE::RED_CARD || c == BAN_CAUSE::MISCONDUCT ||
           c == BAN_CAUSE::UNPROFESSIONAL;
}

BAN_MATCH result_of(const DATED_RECORD& m) {
    return m.goals_for > m.goals_against ? BAN_MATCH::WIN : m.goals_for < m.goals_against ? BAN_MATCH::DEFEAT
                                                                                          : BAN_MATCH::DRAW;
}

// What a ban news item says, read from its arguments.
struct BAN_NEWS {
    int32_t first = -1, second = -1, common = -1, staff = -1;
    DATE born;
    bool has_match = false;
    DATED_RECORD match;
    int matches = -1, days = -1;
    bool further = false;
    int start_day = 0, start_year = 0;
    int bodies[4] = {-1, -1, -1, -1};
    int reason = 0, count = 0;
    bool global = false;
};

void read_identity(const NEWS_ITEM& item, BAN_NEWS& n) {
    const int32_t* a = item.arguments;
    n.first = a[0];
    n.second = a[1];
    n.common = a[2];
    n.staff = a[3];
    n.born = DATE::from_day_of_year(static_cast<int16_t>(a[4]), static_cast<uint16_t>(a[5]));
}

BAN_NEWS read_ban_news(const NEWS_ITEM& item) {
    BAN_NEWS n;
    read_identity(item, n);
    const int32_t* a = item.arguments;
    n.has_match = a[6] != 0;
    uint8_t i = 7;
    if (n.has_match) match_record_from_news(&item, &i, &n.match);
    n.matches = a[i];
    n.days = a[i + 1];
    n.further = a[i + 2] != 0;
    n.start_day = a[i + 3];
    n.start_year = a[i + 4];
    for (int s = 0; s < 4; ++s) n.bodies[s] = a[i + 5 + s];
    n.reason = a[i + 9];
    n.count = a[i + 10];
    n.global = a[i + 11] != 0;
    return n;
}

BAN_NEWS read_further_ban_news(const NEWS_ITEM& item) {
    BAN_NEWS n;
    read_identity(item, n);
    const int32_t* a = item.arguments;
    n.has_match = true;
    uint8_t i = 7;
    match_record_from_news(&item, &i, &n.match);
    n.matches = a[18];
    n.days = a[19];
    for (int s = 0; s < 4; ++s) n.bodies[s] = a[22 + s];
    n.reason = a[26];
    n.count = a[27];
    return n;
}

qx3_staff* staff_of(const BAN_NEWS& n) {
    if (n.staff < 0 || n.staff >= database.staff_count || !database.staff) return nullptr;
    qx3_staff* s = &database.staff[n.staff];
    return staff_matches_name(s, n.first, n.second, n.common, &n.born) ? s : nullptr;
}

void player_name(const BAN_NEWS& n, int form, char* out, int16_t size) {
    out[0] = 0;
    get_staff_name_from_ids(n.first, n.second, n.common, out, size, form, n.staff);
}

int link_name(COMP_TEXT* text, const BAN_NEWS& n, const char* name, int result) {
    if (qx3_staff* s = staff_of(n)) return text->add_link(name, LINK_STAFF, object_of(s));
    return result;
}

void score_text(const DATED_RECORD& m, char* out, size_t size) {
    const int gf = m.goals_for, ga = m.goals_against;
    lang_sprintf(out, size, "<%d - goals 1(e.g.2)>-<%d - goals 2(e.g.1)>", gf > ga ? gf : ga, gf > ga ? ga : gf);
}

// The result paragraph for the player's side.
void result_paragraph(const qx3_club* side, const DATED_RECORD& m, const char* score, char* out, size_t size) {
    const int d = m.goals_for - m.goals_against;
    const int t = m.goals_for + m.goals_against;
    const int g = side->short_name_gender;
    const char* name = side->short_name;
    if (d >= 6)
        lang_sprintf(out, size, "\n\n{}<%s - Team Name(e.g.Falkirk)>{} ran riot with a <%s - score line eg 7-0> victory.",
                     g, g, name, score);
    else if (d >= 4)
        lang_sprintf(out, size, "\n\n{}<%s - Team Name(e.g.Falkirk)>{} ran out easy <%s - score line eg 4-0> winners.",
                     g, g, name, score);
    else if (d >= 1 && t < 6)
        lang_sprintf(out, size, "\n\n{}<%s - Team Name(e.g.Falkirk)>{} won the match <%s - score line eg 1-0>.", g, g,
                     name, score);
    else if (d >= 1)
        lang_sprintf(out, size, "\n\n{}<%s - Team Name(e.g.Falkirk)>{} won a thrilling game <%s - score line eg 5-4>.",
                     g, g, name, score);
    else if (d == 0 && t == 0)
        lang_sprintf(out, size, "\n\nThe match ended in a <%s - score line eg 0-0> stalemate.", score);
    else if (d == 0 && t < 6)
        lang_sprintf(out, size, "\n\nThe match ended in a <%s - score line eg 1-1> draw.", score);
    else if (d == 0)
        lang_sprintf(out, size, "\n\nThe match ended in a thrilling <%s - score line eg 3-3> draw.", score);
    else if (d >= -3 && t < 6)
        lang_sprintf(out, size, "\n\n{}<%s - Team Name(e.g.Falkirk)>{} were beaten <%s - score line eg 1-0>.", g, g,
                     name, score);
    else if (d >= -3)
        lang_sprintf(out, size,
                     "\n\n{}<%s - Team Name(e.g.Falkirk)>{} were beaten <%s - score line eg 4-3> in a cracking match.", g,
                     g, name, score);
    else if (d >= -5)
        lang_sprintf(out, size, "\n\n{}<%s - Team Name(e.g.Falkirk)>{} were easily beaten <%s - score line eg 4-0>.", g,
                     g, name, score);
    else
        lang_sprintf(out, size,
                     "\n\n{}<%s - Team Name(e.g.Falkirk)>{} found themselves on the wrong end of a humiliating <%s - "
                     "score line eg 7-0> defeat.",
                     g, g, name, score);
}

// Whether the story names the match's competition: not a reserve-team
// competition, nor a league match of a play-off stage or with a round.
bool names_competition(const BAN_NEWS& n) {
    if (!n.has_match) return false;
    const qx3_club_comp* comp = comp_records::comp_at(n.match.comp_id);
    if (!comp || is_reserve_team_comp(comp)) return false;
    if (is_domestic_league(n.match.comp_id)) {
        const int16_t stage = n.match.stage_code;
        if (stage == 160 || stage == 1048 || stage == 1049 || n.match.round_code != 0) return false;
    }
    return true;
}

int headline(const BAN_NEWS& n, COMP_TEXT* text) {
    char name[400];
    player_name(n, 5, name, sizeof name);
    char out[600];
    if (n.matches < 0) {
        char length[100] = {};
        format_duration(n.days, length, sizeof length, 1);
        lang_sprintf(out, "<%s - Player name(e.g.Quentin Kimber)> banned for <%s - length(e.g.2 weeks)>", name, length);
    } else if (n.matches == 1) {
        lang_sprintf(out, "<%s - Player name(e.g.Quentin Kimber)> banned for one match", name);
    } else {
        lang_sprintf(out, "<%s - Player name(e.g.Quentin Kimber)> banned for <%d - number(e.g.3)> matches", name,
                     n.matches);
    }
    const int r = text->set_text(out);
    return link_name(text, n, name, r);
}

// The clubs of the match record; false (reported) when either is missing.
bool match_clubs(const BAN_NEWS& n, const qx3_club** side, const qx3_club** opponent) {
    *side = n.has_match ? comp_records::club_at(n.match.club_id) : nullptr;
    *opponent = n.has_match ? comp_records::club_at(n.match.opponent_id) : nullptr;
    if (*side && *opponent) return true;
    QX_REPORT();
    return false;
}

bool match_stored(const DATED_RECORD& m) {
    return MATCH_STATS::check_match_id(m.match_id, m.club_id, m.opponent_id, static_cast<int16_t>(m.date.year),
                                       m.date.day);
}

// The general stories' links: the name, both clubs, the score.
int story_links(COMP_TEXT* text, const BAN_NEWS& n, const char* name, const qx3_club* side, const qx3_club* opponent,
                const char* score, int result) {
    result = link_name(text, n, name, result);
    if (side && opponent) {
        result = text->add_link(side->short_name, LINK_CLUB, object_of(side));
        result = text->add_link(opponent->short_name, LINK_CLUB, object_of(opponent));
        if (match_stored(n.match)) result = text->add_link(score, LINK_MATCH, static_cast<ITEM_DATA>(n.match.match_id));
    }
    return result;
}

}  // namespace

// ---- The ban news ----

int DISCIPLINE_MANAGER::build_ban_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    if (!text) return 0;
    text->clear();
    const BAN_NEWS n = read_ban_news(item);
    if (!full) return headline(n, text);

    char name[400];
    player_name(n, 1, name, sizeof name);
    char score[40] = {};
    if (n.has_match) score_text(n.match, score, sizeof score);
    const bool named = names_competition(n);
    const qx3_club_comp* comp = named ? comp_records::comp_at(n.match.comp_id) : nullptr;
    char out[2000] = {};

    // The referee-assault ban: the world body's global ban.
    if (n.bodies[3] == RB_INTERNATIONAL_INDEX && n.global) {
        const qx3_club *side = nullptr, *opponent = nullptr;
        if (!match_clubs(n, &side, &opponent)) return 0;
        const int sg = side->short_name_gender, og = opponent->short_name_gender;
        if (comp) {
            const int cg = comp->short_name_gender;
            lang_sprintf(out,
                         "<%s - Player name(e.g.Quentin Kimber)> has been banned for <%d - Number(e.g.10)> days after his "
                         "assault on a referee in the {}<%s - Competition(e.g.Reserve)>{} match between {}<%s - Team "
                         "Name(e.g.Falkirk)>{} and {}<%s - Team Name(e.g.Hearts)>{}.",
                         cg, cg, sg, sg, og, og, name, n.days, comp->short_name, side->short_name,
                         opponent->short_name);
        } else {
            lang_sprintf(out,
                         "<%s - Player name(e.g.Quentin Kimber)> has been banned for <%d - Number(e.g.10)> days after his "
                         "assault on a referee in the match between {}<%s - Team Name(e.g.Falkirk)>{} and {}<%s - Team "
                         "Name(e.g.Hearts)>{}.",
                         sg, sg, og, og, name, n.days, side->short_name, opponent->short_name);
        }
        if (n.match.goals_for >= 0) {
            char more[400];
            result_paragraph(side, n.match, score, more, sizeof more);
            std::strncat(out, more, sizeof out - std::strlen(out) - 1);
        }
        int r = text->set_text(out);
        if (match_stored(n.match)) r = text->add_link(score, LINK_MATCH, static_cast<ITEM_DATA>(n.match.match_id));
        r = link_name(text, n, name, r);
        r = text->add_link(side->short_name, LINK_CLUB, object_of(side));
        return text->add_link(opponent->short_name, LINK_CLUB, object_of(opponent));
    }

    // The general story: subject, length and reason.
    const BAN_LENGTH length = n.matches < 0 ? BAN_LENGTH::TIME : n.matches == 1 ? BAN_LENGTH::ONE : BAN_LENGTH::SEVERAL;
    const BAN_VARIANT variant = n.further ? BAN_VARIANT::FURTHER
                                : n.start_year != 0 ? BAN_VARIANT::STARTING
                                                    : BAN_VARIANT::PLAIN;
    const BAN_CAUSE cause = cause_of(n.reason, n.count);
    BAN_MATCH match = BAN_MATCH::NONE;
    const qx3_club *side = nullptr, *opponent = nullptr;
    if (names_a_match(cause)) {
        if (!match_clubs(n, &side, &opponent)) return 0;
        match = length != BAN_LENGTH::TIME && named ? BAN_MATCH::NAMED : result_of(n.match);
    } else if (n.has_match) {
        side = comp_records::club_at(n.match.club_id);
        opponent = comp_records::club_at(n.match.opponent_id);
    }
    const BAN_STORY_TEMPLATE* t = cause == BAN_CAUSE::UNPROFESSIONAL
                                      ? find_template(unprofessional_story_templates, length, variant, cause, match)
                                      : find_template(ban_story_templates, length, variant, cause, match);
    if (!t) {
        QX_REPORT();
        return 0;
    }
    char scope[100] = {};
    int bodies[4];
    std::memcpy(bodies, n.bodies, sizeof bodies);
    get_scope_text(bodies, scope, sizeof scope, n.global, n.matches < 0 ? 6 : 4);
    char date[100] = {};
    if (n.start_year != 0)
        DATE::from_day_of_year(static_cast<int16_t>(n.start_day), static_cast<uint16_t>(n.start_year))
            .format_long_no_weekday(date, sizeof date, 255);
    STORY_VALUES v;
    v.name = name;
    v.scope = scope;
    v.number = n.matches < 0 ? n.days : n.matches;
    v.date = date;
    v.count = n.count;
    v.score = score;
    if (side) {
        v.side = side->short_name;
        v.side_gender = side->short_name_gender;
    }
    if (opponent) {
        v.opponent = opponent->short_name;
        v.opponent_gender = opponent->short_name_gender;
    }
    if (comp) {
        v.comp = comp->name;
        v.comp_gender = comp->name_gender;
    }
    if (!fill_template(*t, v, out, sizeof out)) {
        QX_REPORT();
        return 0;
    }
    if (match == BAN_MATCH::NAMED && n.match.goals_for >= 0) {
        char more[400];
        result_paragraph(side, n.match, score, more, sizeof more);
        std::strncat(out, more, sizeof out - std::strlen(out) - 1);
    }
    const int r = text->set_text(out);
    return story_links(text, n, name, n.has_match ? side : nullptr, n.has_match ? opponent : nullptr, score, r);
}

int DISCIPLINE_MANAGER::build_further_ban_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    if (!text) return 0;
    if (item.arguments[28] != 0) return build_ban_news_text(item, full, text);
    text->clear();
    const BAN_NEWS n = read_further_ban_news(item);
    if (!full) return headline(n, text);

    char name[400];
    player_name(n, 1, name, sizeof name);
    char score[40] = {};
    score_text(n.match, score, sizeof score);
    const BAN_LENGTH length = n.matches < 0 ? BAN_LENGTH::TIME : n.matches == 1 ? BAN_LENGTH::ONE : BAN_LENGTH::SEVERAL;
    const BAN_CAUSE cause = cause_of(n.reason, n.count);
    const qx3_club* side = comp_records::club_at(n.match.club_id);
    const qx3_club* opponent = comp_records::club_at(n.match.opponent_id);
    BAN_MATCH match = BAN_MATCH::NONE;
    if (names_a_match(cause)) {
        if (!match_clubs(n, &side, &opponent)) return 0;
        match = result_of(n.match);
    }
    const BAN_STORY_TEMPLATE* t =
        cause == BAN_CAUSE::UNPROFESSIONAL
            ? find_template(unprofessional_further_ban_templates, length, BAN_VARIANT::FURTHER, cause, match)
            : find_template(further_ban_story_templates, length, BAN_VARIANT::FURTHER, cause, match);
    if (!t) {
        QX_REPORT();
        return 0;
    }
    char scope[100] = {};
    int bodies[4];
    std::memcpy(bodies, n.bodies, sizeof bodies);
    get_scope_text(bodies, scope, sizeof scope, false, length == BAN_LENGTH::ONE ? 5 : 6);
    STORY_VALUES v;
    v.name = name;
    v.scope = scope;
    v.number = n.matches < 0 ? n.days : n.matches;
    v.count = n.count;
    v.score = score;
    if (side) {
        v.side = side->short_name;
        v.side_gender = side->short_name_gender;
    }
    if (opponent) {
        v.opponent = opponent->short_name;
        v.opponent_gender = opponent->short_name_gender;
    }
    char out[2000] = {};
    if (!fill_template(*t, v, out, sizeof out)) {
        QX_REPORT();
        return 0;
    }
    const int r = text->set_text(out);
    return story_links(text, n, name, side, opponent, score, r);
}

// ---- The short texts ----

int DISCIPLINE_MANAGER::get_scope_text(const int bodies[4], char* out, int32_t length, bool global, int form) {
    if (!out || length < 70 || !bodies) {
        QX_REPORT();
        return 0;
    }
    out[0] = 0;
    auto set = [&](int s) { return bodies[s] >= 0 && bodies[s] < RULING_BODY_COUNT; };
    auto scope_of_first = [&](int last) {
        for (int s = 0; s <= last; ++s)
            if (set(s)) {
                if (const RULING_BODY* b = body(bodies[s])) b->get_scope_name(out, length, form);
                return;
            }
    };
    const size_t size = static_cast<size_t>(length);
    if (!set(3)) {
        if (set(0) && set(1) && !set(2))
            lang_sprintf(out, size, "domestic");
        else if (set(0) && set(1) && set(2))
            lang_sprintf(out, size, "continental");
        else
            scope_of_first(2);
    } else if (global) {
        lang_sprintf(out, size, "global");
    } else if (set(0) && set(1) && set(2)) {
        lang_sprintf(out, size, "world-wide");
    } else {
        scope_of_first(3);
    }
    return 1;
}

int DISCIPLINE_MANAGER::get_ban_reason_text(const BAN& ban, char* out, int32_t length) {
    if (!out || length < 15) {
        QX_REPORT();
        return 0;
    }
    const size_t size = static_cast<size_t>(length);
    const int n = ban.reason_count;
    switch (ban.reason) {
    case BAN_POINTS: lang_sprintf(out, size, "<%d - Number(e.g.16)> points", n); break;
    case BAN_YELLOW_CARDS:
        if (n == 1) lang_sprintf(out, size, "Yellow card");
        else lang_sprintf(out, size, "<%d - Number(e.g.5)> yellow cards", n);
        break;
    case BAN_RED_CARD:
        if (n == 1) lang_sprintf(out, size, "Red card");
        else lang_sprintf(out, size, "<%d - Number(e.g.5)> red cards", n);
        break;
    case BAN_MISCONDUCT: lang_sprintf(out, size, "Misconduct"); break;
    case BAN_SUCCESSIVE_YELLOWS: lang_sprintf(out, size, "<%d - Number(e.g.5)> successive yellow cards", n); break;
    default: lang_sprintf(out, size, "Unprofessional Behaviour"); break;
    }
    return 1;
}

int DISCIPLINE_MANAGER::get_ban_summary_text(const BAN& ban, char* out, int32_t length) {
    if (!out || length < 50) {
        QX_REPORT();
        return 0;
    }
    const size_t size = static_cast<size_t>(length);
    int bodies[4];
    for (int s = 0; s < 4; ++s) bodies[s] = ban.bodies[s] == NO_BODY ? -1 : ban.bodies[s];
    char scope[100] = {};
    get_scope_text(bodies, scope, sizeof scope, (ban.ban_flags & BAN_GLOBAL) != 0, 4);
    const int c = COMPUTED;
    const bool time_ban = ban.matches == 0 || ban.matches == 255;
    char span[100] = {};
    if (time_ban) format_duration(ban.days, span, sizeof span, 1);
    if (current_date < ban.start_date) {
        char date[40] = {};
        ban.start_date.format_numeric(date, sizeof date, 255);
        if (time_ban)
            lang_sprintf(out, size,
                         "<%s - Time length(e.g.5 months)> {}<%s - Scope(e.g.World)> ban ( starts <%s - "
                         "Date(e.g.13/12/1998)> )",
                         c, span, scope, date);
        else if (ban.matches == 1)
            lang_sprintf(out, size,
                         "1 match {}<%s - Scope(e.g.European)>{} ban ( starts {}<%s - Date(e.g.13/12/1998)> )", c, c, c,
                         scope, date);
        else
            lang_sprintf(out, size,
                         "<%d - Number(e.g.3)> match {}<%s - Scope(e.g.European)>{} ban ( starts {}<%s - "
                         "Date(e.g.13/12/1998)> )",
                         c, c, c, ban.matches, scope, date);
        return 1;
    }
    if (time_ban)
        lang_sprintf(out, size, "<%s - Time length(e.g.5 months)> {}<%s - Scope(e.g.World)> ban", c, span, scope);
    else if (ban.matches == 1)
        lang_sprintf(out, size, "1 match {}<%s - Scope(e.g.European)>{} ban", c, c, scope);
    else
        lang_sprintf(out, size, "<%d - Number(e.g.3)>{} match {}<%s - Scope(e.g.European)>{} ban", c, c, c,
                     ban.matches, scope);
    return 1;
}

int DISCIPLINE_MANAGER::get_ban_description(qx3_staff* staff, int slot, char* out, int32_t length) {
    if (!staff || staff->id < 0 || staff->id >= database.staff_count) return 0;
    const BODY_LINK* l = get_link(staff->id, slot);
    RULING_BODY* b = l ? body(l->body) : nullptr;
    if (!b) return 0;
    return b->get_ban_description(staff, out, length);
}

int RULING_BODY::get_ban_description(qx3_staff* staff, char* out, int32_t length) {
    if (!out || length < 100) {
        QX_REPORT();
        return 0;
    }
    if (!staff || !manager_) return 0;
    if (!get_player_entry(staff->id, false)) return 0;
    manager_->count_ban_match(staff->id, body_index, false);
    PLAYER_DISCIPLINE* e = get_player_entry(staff->id, false);
    if (!e) return 0;
    const size_t size = static_cast<size_t>(length);
    const int c = COMPUTED;
    char scope[100] = {};
    const BAN* ban = manager_->ban_of(e);
    if (!ban) {
        uint8_t matches = 1, days = 255;
        const qx3_club_comp* division = staff->club_contracted ? staff->club_contracted->division : nullptr;
        if (!get_ban_warning(*e, &matches, &days, division)) return 0;
        get_scope_name(scope, sizeof scope, 4);
        if (matches & 0x80)
            lang_sprintf(out, size, "One yellow card away from {}<%s - Scope(e.g.European)> <%d - Number(e.g.3)> day ban",
                         c, scope, static_cast<int>(days));
        else if (matches == 1)
            lang_sprintf(out, size, "One yellow card away from {}<%s - Scope(e.g.European)> 1 match ban", c, scope);
        else
            lang_sprintf(out, size,
                         "One yellow card away from {}<%s - Scope(e.g.European)> <%d - Number(e.g.3)> match ban", c,
                         scope, static_cast<int>(matches));
        return 1;
    }
    // Only the body of the ban's first set slot describes it.
    int first = -1;
    for (int s = 0; s < 4 && first < 0; ++s)
        if (ban->bodies[s] != NO_BODY) first = ban->bodies[s];
    if (first != body_index) return 0;
    if ((ban->ban_flags & BAN_GLOBAL) && body_index == RB_INTERNATIONAL_INDEX)
        lang_sprintf(scope, sizeof scope, "global");
    else
        get_scope_name(scope, sizeof scope, 4);
    char reason[100] = {};
    DISCIPLINE_MANAGER::get_ban_reason_text(*ban, reason, sizeof reason);
    const bool time_ban = ban->matches == 0 || ban->matches == 255;
    const int left = ban->matches - ban->matches_served;
    const bool later = current_date < ban->start_date;
    char span[100] = {};
    if (time_ban) {
        // The days still to run; whole years of the time served count 365 days.
        int remaining = ban->days;
        if (!later) {
            const DATE served = current_date.difference(ban->start_date);
            remaining -= served.year * 365 + served.day;
        }
        format_duration(remaining, span, sizeof span, 1);
    }
    if (later) {
        char date[40] = {};
        ban->start_date.format_numeric(date, sizeof date, 255);
        if (time_ban)
            lang_sprintf(out, size,
                         "<%s - Time length(e.g.5 months)> {}<%s - Scope(e.g.World)> ban starting on <%s - "
                         "Date(e.g.13/12/1998)>  (<%s - Reason string(e.g.Misconduct)>)",
                         c, span, scope, date, reason);
        else if (left == 1)
            lang_sprintf(out, size,
                         "1 match {}<%s - Scope(e.g.European)> ban starting on {}<%s - Date(e.g.13/12/1998)> (<%s - "
                         "Reason string(e.g.Misconduct)>)",
                         c, c, scope, date, reason);
        else
            lang_sprintf(out, size,
                         "<%d - Number(e.g.3)> match {}<%s - Scope(e.g.European)> ban starting on {}<%s - "
                         "Date(e.g.13/12/1998)> (<%s - Reason string(e.g.Misconduct)>)",
                         c, c, left, scope, date, reason);
        return 1;
    }
    if (time_ban)
        lang_sprintf(out, size,
                     "<%s - Time length(e.g.5 months)> {}<%s - Scope(e.g.World)> ban  (<%s - Reason "
                     "string(e.g.Misconduct)>)",
                     c, span, scope, reason);
    else if (left == 1)
        lang_sprintf(out, size, "1 match {}<%s - Scope(e.g.European)> ban  (<%s - Reason string(e.g.Misconduct)>)", c,
                     scope, reason);
    else
        lang_sprintf(out, size,
                     "<%d - Number(e.g.3)> match {}<%s - Scope(e.g.European)> ban  (<%s - Reason "
                     "string(e.g.Misconduct)>)",
                     c, left, scope, reason);
    return 1;
}
