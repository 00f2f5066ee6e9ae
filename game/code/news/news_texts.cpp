// The texts of news items, built when an item is shown: the headline or the
// full text with its clickable names. The types of this folder are built
// here from the templates below; every other type goes to the builder of the
// subsystem that reports it.
#include "news.h"
#include "news_services.h"

#include "Database.h"
#include "Database_names.h"
#include "Langlib.h"
#include "club_records.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "comp_text.h"
#include "discipline_manager.h"
#include "errors.h"
#include "fixture.h"
#include "friendly.h"
#include "game_state.h"
#include "injury_manager.h"
#include "awol_manager.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "transfer_manager.h"
#include "match_stats.h"
#include "player_regen.h"
#include "record_utils.h"
#include "reserve_comp.h"
#include "scrman.h"
#include "squad_manager.h"
#include "uefa_seeding.h"
#include "weather.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kSource = "news.cpp";

// Link kinds of the news texts.
constexpr int32_t LINK_TOURNAMENT = 2001;
constexpr int32_t LINK_PERSON = 2008;
constexpr int NO_GRAMMAR = 100;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

const qx3_club* club_arg(const NEWS_ITEM& item, int i) { return comp_records::club_at(item.arguments[i]); }
const qx3_club_comp* comp_arg(const NEWS_ITEM& item, int i) { return comp_records::comp_at(item.arguments[i]); }
const qx3_nation* nation_arg(const NEWS_ITEM& item, int i) { return comp_records::nation_at(item.arguments[i]); }

DATE date_arg(const NEWS_ITEM& item, int i) {
    return DATE::from_day_of_year(static_cast<int16_t>(item.arguments[i]), static_cast<uint16_t>(item.arguments[i + 1]));
}

// The date forms the texts use.
struct DATE_TEXT {
    char text[100] = {};
};
DATE_TEXT long_date(const DATE& d) {
    DATE_TEXT t;
    d.format_long(t.text, sizeof t.text, 255);
    return t;
}
DATE_TEXT long_no_year(const DATE& d) {
    DATE_TEXT t;
    d.format_long_no_year(t.text, sizeof t.text, 255);
    return t;
}
DATE_TEXT long_no_weekday(const DATE& d) {
    DATE_TEXT t;
    d.format_long_no_weekday(t.text, sizeof t.text, 255);
    return t;
}

void link_club(COMP_TEXT* text, const qx3_club* club, bool long_name) {
    if (club) text->add_link(long_name ? club->name : club->short_name, LINK_CLUB, object_of(club));
}
void link_comp(COMP_TEXT* text, const char* name, const qx3_club_comp* comp) {
    if (comp && name && *name) text->add_link(name, LINK_COMPETITION, object_of(comp));
}
// A nation's name links to its senior national side.
void link_nation(COMP_TEXT* text, const qx3_nation* nation) {
    if (!nation) return;
    if (const qx3_club* side = get_national_team(nation)) text->add_link(nation->name, LINK_CLUB, object_of(side));
}

// A fixture's name (competition, stage and round in words) and its grammar
// code; "Friendly" and "Reserve" stand inside a sentence in lower case.
struct FIXTURE_NAME {
    char text[200] = {};
    int gender = NO_GRAMMAR;
};
FIXTURE_NAME fixture_name(const qx3_club_comp* comp, int32_t stage, int32_t round, uint8_t kind) {
    FIXTURE_NAME f;
    if (!comp) return f;
    build_comp_stage_round_text(comp, static_cast<int16_t>(stage), static_cast<int16_t>(round), kind, f.text,
                                sizeof f.text);
    f.gender = get_comp_name_gender(comp, static_cast<int16_t>(stage), static_cast<int16_t>(round), kind);
    if (std::strcmp(f.text, "Friendly") == 0 || std::strcmp(f.text, "Reserve") == 0) f.text[0] |= 0x20;
    return f;
}

int set(COMP_TEXT* text, const char* out) { return text->set_text(out); }

// ---- Competitions ----

int build_type_1(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club* a = club_arg(item, 0);
    const qx3_club* b = club_arg(item, 1);
    if (!a || !b) return 0;
    char out[1000];
    if (!full) {
        lang_sprintf(out, "{}<%s - team name 1>{} vs {}<%s - team name 2>{} match re-arranged", a->short_name_gender,
                     a->short_name_gender, b->short_name_gender, b->short_name_gender, a->short_name, b->short_name);
        set(text, out);
        link_club(text, a, false);
        link_club(text, b, false);
        return 1;
    }
    const qx3_club_comp* comp = comp_arg(item, 2);
    const FIXTURE_NAME f = fixture_name(comp, item.arguments[3], item.arguments[4], 2);
    const DATE_TEXT new_date = long_no_year(date_arg(item, 5));
    const DATE_TEXT old_date = long_no_year(date_arg(item, 12));
    const int ag = a->name_gender, bg = b->name_gender;
    if (item.arguments[7] == -1) {
        lang_sprintf(out,
                     "The {}<%s - fixture name(e.g.Scottish Premier Division>{} match between {}<%s - Club Name "
                     "1(e.g.Falkirk)>{} and {}<%s - Club Name 2(e.g.Hearts)>{} originally scheduled for {}<%s - Date "
                     "1(e.g.5th November)> has been moved to {}<%s - Date 2(e.g.13th December)> due to international "
                     "call-ups.",
                     f.gender, f.gender, ag, ag, bg, bg, NO_GRAMMAR, NO_GRAMMAR, f.text, a->name, b->name, old_date.text,
                     new_date.text);
        set(text, out);
        link_club(text, a, true);
        link_club(text, b, true);
        link_comp(text, f.text, comp);
        return 1;
    }
    const qx3_club* c = club_arg(item, 7);
    const qx3_club* d = club_arg(item, 8);
    const qx3_club_comp* other = comp_arg(item, 9);
    if (!c || !d || !other) return 0;
    lang_sprintf(out,
                 "The {}<%s - team name 1>{} vs {}<%s - team name 2>{} {}<%s - fixture name>{} match has been "
                 "re-arranged for {}<%s - date 1> due to the clash with the {}<%s - team name 3>{} vs {}<%s - team name "
                 "4>{} {}<%s - competition name>{} match on {}<%s - date 2>.",
                 ag, ag, bg, bg, f.gender, f.gender, NO_GRAMMAR, c->short_name_gender, c->short_name_gender,
                 d->short_name_gender, d->short_name_gender, other->short_name_gender, other->short_name_gender,
                 NO_GRAMMAR, a->name, b->name, f.text, new_date.text, c->short_name, d->short_name, other->short_name,
                 old_date.text);
    set(text, out);
    link_club(text, a, true);
    link_club(text, b, true);
    link_comp(text, f.text, comp);
    link_club(text, c, false);
    link_club(text, d, false);
    link_comp(text, other->short_name, other);
    return 1;
}

int build_type_3(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club* a = club_arg(item, 0);
    const qx3_club* b = club_arg(item, 1);
    if (!a || !b) return 0;
    char out[1000];
    if (!full) {
        lang_sprintf(out, "{}<%s - team name 1>{} vs {}<%s - team name 2>{} match televised", a->short_name_gender,
                     a->short_name_gender, b->short_name_gender, b->short_name_gender, a->short_name, b->short_name);
        set(text, out);
        link_club(text, a, false);
        link_club(text, b, false);
        return 1;
    }
    const qx3_club_comp* comp = comp_arg(item, 2);
    const FIXTURE_NAME f = fixture_name(comp, item.arguments[3], item.arguments[4], 2);
    const int ag = a->name_gender, bg = b->name_gender;
    if (item.arguments[8] == item.arguments[5]) {
        if (item.arguments[10] == item.arguments[7])
            lang_sprintf(out,
                         "The {}<%s - team name 1>{} vs {}<%s - team name 2>{} {}<%s - fixture name>{} match has been "
                         "chosen for live television coverage.",
                         ag, ag, bg, bg, f.gender, f.gender, a->name, b->name, f.text);
        else
            lang_sprintf(out,
                         "The {}<%s - team name 1>{} vs {}<%s - team name 2>{} {}<%s - fixture name>{} match has been "
                         "moved to the {}<%s - time of day e.g. morning> for live television coverage.",
                         ag, ag, bg, bg, f.gender, f.gender, NO_GRAMMAR, a->name, b->name, f.text,
                         get_time_of_day_name(item.arguments[10], 0));
    } else {
        lang_sprintf(out,
                     "The {}<%s - team name 1>{} vs {}<%s - team name 2>{} {}<%s - fixture name>{} match has been moved "
                     "to {}<%s - date> for live television coverage.",
                     ag, ag, bg, bg, f.gender, f.gender, NO_GRAMMAR, a->name, b->name, f.text,
                     long_no_year(date_arg(item, 8)).text);
    }
    set(text, out);
    link_club(text, a, true);
    link_club(text, b, true);
    link_comp(text, f.text, comp);
    return 1;
}

int build_type_4(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club_comp* comp = comp_arg(item, 0);
    if (!comp) return 0;
    char out[1000];
    const int year = item.arguments[1];
    if (!full) {
        lang_sprintf(out, "<%d - year> {}<%s - competition name>{} host bids submitted", comp->short_name_gender,
                     comp->short_name_gender, year, comp->short_name);
        set(text, out);
        link_comp(text, comp->short_name, comp);
        return 1;
    }
    const qx3_nation* n[6];
    for (int i = 0; i < 6; ++i) n[i] = nation_arg(item, 2 + i);
    auto name = [](const qx3_nation* x) { return x ? x->name : ""; };
    auto gender = [](const qx3_nation* x) { return x ? static_cast<int>(x->name_gender) : NO_GRAMMAR; };
    const int cg = comp->name_gender;
    if (item.arguments[3] == -1)
        lang_sprintf(out,
                     "{}<%s - Nation Name 1>{}, {}<%s - Nation Name 2>{} and {}<%s - Nation Name 3>{} have submitted "
                     "bids to host the <%d - year> {}<%s - competition name>{}.",
                     gender(n[0]), gender(n[0]), gender(n[2]), gender(n[2]), gender(n[4]), gender(n[4]), cg, cg,
                     name(n[0]), name(n[2]), name(n[4]), year, comp->name);
    else
        lang_sprintf(out,
                     "{}<%s - Nation Name 1>{} and {}<%s - Nation Name 2>{} (joint bid), {}<%s - Nation Name 3>{} and "
                     "{}<%s - Nation Name 4>{} have submitted bids to host the <%d - year> {}<%s - competition "
                     "name>{}.",
                     gender(n[0]), gender(n[0]), gender(n[1]), gender(n[1]), gender(n[2]), gender(n[2]), gender(n[4]),
                     gender(n[4]), cg, cg, name(n[0]), name(n[1]), name(n[2]), name(n[4]), year, comp->name);
    set(text, out);
    for (int i = 0; i < 6; ++i)
        if (item.arguments[2 + i] != -1) link_nation(text, n[i]);
    link_comp(text, comp->name, comp);
    return 1;
}

int build_type_5(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club_comp* comp = comp_arg(item, 0);
    if (!comp) return 0;
    char out[1000];
    const int year = item.arguments[1];
    if (!full) {
        lang_sprintf(out, "<%d - year> {}<%s - competition name>{} host chosen", comp->short_name_gender,
                     comp->short_name_gender, year, comp->short_name);
        set(text, out);
        link_comp(text, comp->short_name, comp);
        return 1;
    }
    const qx3_nation* host = nation_arg(item, 2);
    const qx3_nation* co = item.arguments[3] >= 0 ? nation_arg(item, 3) : nullptr;
    const int cg = comp->name_gender;
    if (item.arguments[2] < 0 || !host) {
        set(text, "");
        link_comp(text, comp->name, comp);
        return 1;
    }
    if (co)
        lang_sprintf(out,
                     "{}<%s - nation name 1>{} and {}<%s - nation name 2>{} have been chosen to co-host the <%d - year> "
                     "{}<%s - competition name>{}.",
                     host->name_gender, host->name_gender, co->name_gender, co->name_gender, cg, cg, host->name,
                     co->name, year, comp->name);
    else
        lang_sprintf(out, "{}<%s - nation name>{} have been chosen to host the <%d - year> {}<%s - competition name>{}.",
                     host->name_gender, host->name_gender, cg, cg, host->name, year, comp->name);
    set(text, out);
    link_nation(text, host);
    link_nation(text, co);
    link_comp(text, comp->name, comp);
    return 1;
}

// "%s\n\n%s": the text and what follows it.
void join(char* out, size_t size, const char* first, const char* second) {
    char both[2000];
    std::snprintf(both, sizeof both, "%s\n\n%s", first, second);
    std::snprintf(out, size, "%s", both);
}

int build_type_6(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club* h = club_arg(item, 0);
    const qx3_club* v = club_arg(item, 1);
    if (!h || !v) return 0;
    char out[1500];
    const int hg = h->short_name_gender, vg = v->short_name_gender;
    if (!full) {
        lang_sprintf(out, "{}<%s - Team 1 (e.g. Hearts)>{} - {}<%s - Team 2 (e.g. Falkirk)>{} friendly proposal", hg, hg,
                     vg, vg, h->short_name, v->short_name);
        set(text, out);
        link_club(text, h, false);
        link_club(text, v, false);
        return 1;
    }
    const bool by_home = item.arguments[2] == item.arguments[0];
    const qx3_club* first = by_home ? h : v;
    const qx3_club* second = by_home ? v : h;
    const int fg = first->short_name_gender, sg = second->short_name_gender;
    const DATE_TEXT when = long_date(date_arg(item, 3));
    const qx3_stadium* ground = h->stadium;
    if (ground)
        lang_sprintf(out,
                     by_home ? "{}<%s - Team 1 (e.g. Hearts)>{} have offered {}<%s - Team 2 (e.g. Falkirk)>{} a friendly "
                               "match at {}<%s - Stadium Name>{} on {}<%s - Date string>."
                             : "{}<%s - Team 1 (e.g. Hearts)>{} have challenged {}<%s - Team 2 (e.g. Falkirk)>{} to a "
                               "friendly match at {}<%s - Stadium Name>{} on {}<%s - Date string>.",
                     fg, fg, sg, sg, ground->name_gender, ground->name_gender, NO_GRAMMAR, first->short_name,
                     second->short_name, ground->name, when.text);
    else
        lang_sprintf(out,
                     by_home ? "{}<%s - Team 1 (e.g. Hearts)>{} have offered {}<%s - Team 2 (e.g. Falkirk)>{} a friendly "
                               "match on {}<%s - Date string>."
                             : "{}<%s - Team 1 (e.g. Hearts)>{} have challenged {}<%s - Team 2 (e.g. Falkirk)>{} to a "
                               "friendly match on {}<%s - Date string>.",
                     fg, fg, sg, sg, NO_GRAMMAR, first->short_name, second->short_name, when.text);
    const qx3_club* receiver = by_home ? v : h;
    const int rg = receiver->short_name_gender;
    char more[600] = {};
    if (item.arguments[5] == 3)
        lang_sprintf(more, "{}<%s - Team (e.g. Falkirk)>{} have accepted the proposal.", rg, rg, receiver->short_name);
    else if (item.arguments[5] == 4)
        lang_sprintf(more, "{}<%s - Team (e.g. Falkirk)>{} have rejected the proposal.", rg, rg, receiver->short_name);
    else if (news_friendly_can_be_arranged(item, more, 400))
        more[0] = 0;
    if (more[0]) join(out, sizeof out, std::string(out).c_str(), more);
    set(text, out);
    link_club(text, h, false);
    link_club(text, v, false);
    return 1;
}

int build_type_7(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club* a = club_arg(item, 0);
    const qx3_club* b = club_arg(item, 1);
    if (!a || !b) return 0;
    const bool a_proposed = item.arguments[2] == item.arguments[0];
    const qx3_club* r = a_proposed ? b : a;
    const qx3_club* p = a_proposed ? a : b;
    const bool accepted = item.arguments[5] == 3;
    char out[1000];
    if (!full) {
        lang_sprintf(out,
                     accepted ? "{}<%s - Team 1 (e.g. Hearts)>{} accepts friendly proposal"
                              : "{}<%s - Team 1 (e.g. Hearts)>{} rejects friendly proposal",
                     r->short_name_gender, r->short_name_gender, r->short_name);
        set(text, out);
        link_club(text, r, false);
        return 1;
    }
    lang_sprintf(out,
                 accepted ? "{}<%s - Team 1 (e.g. Hearts)>{} have accepted the offer from {}<%s - Team 2 (e.g. "
                            "Falkirk)>{} for a friendly match on {}<%s - Date string>."
                          : "{}<%s - Team 1 (e.g. Hearts)>{} have rejected the offer from {}<%s - Team 2 (e.g. "
                            "Falkirk)>{} for a friendly match on {}<%s - Date string>.",
                 r->name_gender, r->name_gender, p->name_gender, p->name_gender, NO_GRAMMAR, r->name, p->name,
                 long_date(date_arg(item, 3)).text);
    set(text, out);
    link_club(text, a, true);
    link_club(text, b, true);
    return 1;
}

int build_type_8(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club* a = club_arg(item, 0);
    const qx3_club* b = club_arg(item, 1);
    if (!a || !b) return 0;
    char out[1000];
    const int ag = a->short_name_gender, bg = b->short_name_gender;
    if (!full)
        lang_sprintf(out, "{}<%s - Team 1 (e.g. Hearts)>{} - {}<%s - Team 2 (e.g. Falkirk)>{} friendly cancelled", ag, ag,
                     bg, bg, a->short_name, b->short_name);
    else
        lang_sprintf(out,
                     "The friendly match between {}<%s - Club Name 1(e.g.Hearts)>{} and {}<%s - Club Name "
                     "2(e.g.Falkirk)>{} scheduled for the {}<%s - Date string(e.g.1st April 1998)> has been cancelled.",
                     ag, ag, bg, bg, NO_GRAMMAR, a->short_name, b->short_name, long_date(date_arg(item, 2)).text);
    set(text, out);
    link_club(text, a, false);
    link_club(text, b, false);
    return 1;
}

int build_type_9(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club* o = club_arg(item, 0);
    const qx3_club* i = club_arg(item, 1);
    if (!o || !i) return 0;
    char out[1500];
    const int og = o->short_name_gender, ig = i->short_name_gender;
    if (!full) {
        lang_sprintf(out, "{}<%s - Team 1 (e.g. Hearts)>{} friendly competition invitation", og, og, o->short_name);
        set(text, out);
        link_club(text, o, false);
        return 1;
    }
    const FRIENDLY_TOURNAMENT* t = find_news_tournament(item);
    if (t)
        lang_sprintf(out,
                     "{}<%s - Team 1 (e.g. Hearts)>{} have invited {}<%s - Team 2 (e.g. Falkirk)>{} to the <%s - "
                     "Competition Name> tournament starting on {}<%s - Date string>.",
                     og, og, ig, ig, NO_GRAMMAR, o->short_name, i->short_name, t->name, long_date(t->start_date).text);
    else
        lang_sprintf(out,
                     "{}<%s - Team 1 (e.g. Hearts)>{} have invited {}<%s - Team 2 (e.g. Falkirk)>{} to a friendly "
                     "competition starting on {}<%s - Date string>.",
                     og, og, ig, ig, NO_GRAMMAR, o->short_name, i->short_name, long_date(item.date).text);
    char more[600] = {};
    const int32_t state = item.arguments[3];
    if (state == 3)
        lang_sprintf(more, "{}<%s - Team (e.g. Falkirk)>{} have accepted the invitation.", ig, ig, i->short_name);
    else if (state == 4)
        lang_sprintf(more, "{}<%s - Team (e.g. Falkirk)>{} have declined the invitation.", ig, ig, i->short_name);
    else if (t && news_tournament_can_be_joined(item, more, 400))
        more[0] = 0;
    if (more[0]) join(out, sizeof out, std::string(out).c_str(), more);
    set(text, out);
    link_club(text, o, false);
    link_club(text, i, false);
    if (t) text->add_link(t->name, LINK_TOURNAMENT, object_of(t));
    return 1;
}

int build_type_10(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club* o = club_arg(item, 0);
    const qx3_club* i = club_arg(item, 1);
    if (!o || !i) return 0;
    const bool accepted = item.arguments[4] == 3;
    char out[1000];
    if (!full) {
        lang_sprintf(out,
                     accepted ? "{}<%s - Team 1 (e.g. Hearts)>{} accepts friendly competition proposal"
                              : "{}<%s - Team 1 (e.g. Hearts)>{} rejects friendly competition proposal",
                     i->short_name_gender, i->short_name_gender, i->short_name);
        set(text, out);
        link_club(text, i, false);
        return 1;
    }
    const FRIENDLY_TOURNAMENT* t = nullptr;
    if (friendly_manager) {
        const DATE d = date_arg(item, 2);
        t = friendly_manager->get_tournament_slot(item.arguments[5], &d);
    }
    const DATE_TEXT when = long_no_weekday(date_arg(item, 2));
    const int ig = i->name_gender, og = o->name_gender;
    if (t)
        lang_sprintf(out,
                     accepted ? "{}<%s - Team 1 (e.g. Hearts)>{} have accepted the invitation from {}<%s - Team 2 (e.g. "
                                "Falkirk)>{} to the <%s - Competition Name> friendly competition starting on the {}<%s - "
                                "Date string>."
                              : "{}<%s - Team 1 (e.g. Hearts)>{} have declined the invitation from {}<%s - Team 2 (e.g. "
                                "Falkirk)>{} to the <%s - Competition Name> friendly competition starting on the {}<%s - "
                                "Date string>.",
                     ig, ig, og, og, NO_GRAMMAR, i->name, o->name, t->name, when.text);
    else
        lang_sprintf(out,
                     accepted ? "{}<%s - Team 1 (e.g. Hearts)>{} have accepted the invitation from {}<%s - Team 2 (e.g. "
                                "Falkirk)>{} to a friendly competition starting on the {}<%s - Date string>."
                              : "{}<%s - Team 1 (e.g. Hearts)>{} have declined the invitation from {}<%s - Team 2 (e.g. "
                                "Falkirk)>{} to a friendly competition starting on the {}<%s - Date string>.",
                     ig, ig, og, og, NO_GRAMMAR, i->name, o->name, when.text);
    set(text, out);
    link_club(text, i, true);
    link_club(text, o, true);
    if (t) text->add_link(t->name, LINK_TOURNAMENT, object_of(t));
    return 1;
}

int build_type_11(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club* o = club_arg(item, 0);
    if (!o) return 0;
    char out[1000];
    const int g = o->short_name_gender;
    if (!full)
        lang_sprintf(out, "{}<%s - Club Name(e.g.Falkirk)>{} friendly competition cancelled", g, g, o->short_name);
    else
        lang_sprintf(out,
                     "The friendly competition organised by {}<%s - Club Name(e.g.Falkirk)>{} scheduled for {}<%s - "
                     "Date string> has been cancelled.",
                     g, g, NO_GRAMMAR, o->short_name, long_date(date_arg(item, 1)).text);
    set(text, out);
    link_club(text, o, false);
    return 1;
}

int build_type_13(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club_comp* comp = comp_arg(item, 0);
    const qx3_club* club = club_arg(item, 1);
    if (!comp || !club) return 0;
    char out[1500];
    if (!full) {
        char season[200];
        const int key = get_comp_key_nation_index(comp);
        const bool two_years = key >= 0 && key < KEY_NATION_ENTRIES && key_nation_table[key].two_year_season;
        const int start = item.arguments[2];
        const int sg = comp->short_name_gender;
        if (two_years)
            lang_sprintf(season, "<%d - Start year>/<%02d - End year> {}<%s League Name (e.g.First Division)>{}", sg, sg,
                         start, (start + 1) % 100, comp->short_name);
        else
            lang_sprintf(season, "<%d - Start year> {}<%s League Name (e.g.First Division)>{}", sg, sg, start,
                         comp->short_name);
        lang_sprintf(out, "{}<%s - Season Name(e.g.1998/99 First Division)>{} fixture list decided", sg, sg, season);
        set(text, out);
        link_comp(text, comp->short_name, comp);
        return 1;
    }
    char games[3][200];
    DATE_TEXT dates[3];
    const qx3_club* opponents[3];
    for (int g = 0; g < 3; ++g) {
        const int base = 3 + 4 * g;
        opponents[g] = club_arg(item, base + 2);
        const qx3_club* x = opponents[g];
        const int og = x ? x->short_name_gender : NO_GRAMMAR;
        lang_sprintf(games[g], item.arguments[base + 3] ? "{}<%s - Club Name(e.g.Falkirk)>{} (home)"
                                                        : "{}<%s - Club Name(e.g.Falkirk)>{} (away)",
                     og, og, x ? x->short_name : "");
        dates[g] = long_date(date_arg(item, base));
    }
    const int cg = club->short_name_gender;
    lang_sprintf(out,
                 "{}<%s - Club Name(e.g.Falkirk)>{} will start with games against {}<%s - Game 1(e.g.Hearts (home)))>, "
                 "{}<%s - Game 2> and {}<%s - Game 3> on {}<%s - Date 1(e.g.5th August 1998)>, {}<%s - Date 2> and "
                 "{}<%s - Date 3> respectively.",
                 cg, cg, NO_GRAMMAR, NO_GRAMMAR, NO_GRAMMAR, NO_GRAMMAR, NO_GRAMMAR, NO_GRAMMAR, club->short_name,
                 games[0], games[1], games[2], dates[0].text, dates[1].text, dates[2].text);
    set(text, out);
    link_comp(text, comp->short_name, comp);
    link_club(text, club, false);
    for (const qx3_club* x : opponents) link_club(text, x, false);
    return 1;
}

int build_types_17_18(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club* club = club_arg(item, 0);
    const qx3_club_comp* comp = comp_arg(item, 2);
    if (!club) return 0;
    char out[1000];
    if (!full) {
        lang_sprintf(out, "{}<%s - Team Name>{} win playoff place", club->short_name_gender, club->short_name_gender,
                     club->short_name);
        set(text, out);
        link_club(text, club, false);
        return 1;
    }
    if (!comp) return 0;
    static const char* const thirds[3] = {
        "{}<%s - Team Name>{} have been awarded a playoff place as a result of their performance in the first third "
        "of the {}<%s - Competition Name>{} season.",
        "{}<%s - Team Name>{} have been awarded a playoff place as a result of their performance in the middle third "
        "of the {}<%s - Competition Name>{} season.",
        "{}<%s - Team Name>{} have been awarded a playoff place as a result of their performance in the last third "
        "of the {}<%s - Competition Name>{} season.",
    };
    static const char* const quarters[4] = {
        "{}<%s - Team Name>{} have been awarded a playoff place as a result of their performance in the first quarter "
        "of the {}<%s - Competition Name>{} season.",
        "{}<%s - Team Name>{} have been awarded a playoff place as a result of their performance in the second quarter "
        "of the {}<%s - Competition Name>{} season.",
        "{}<%s - Team Name>{} have been awarded a playoff place as a result of their performance in the third quarter "
        "of the {}<%s - Competition Name>{} season.",
        "{}<%s - Team Name>{} have been awarded a playoff place as a result of their performance in the last quarter "
        "of the {}<%s - Competition Name>{} season.",
    };
    const int part = item.arguments[1];
    const char* t = item.type == 17 ? thirds[part == 1 ? 0 : part == 2 ? 1 : 2]
                                    : quarters[part >= 1 && part <= 3 ? part - 1 : 3];
    lang_sprintf(out, t, club->name_gender, club->name_gender, comp->name_gender, comp->name_gender, club->name,
                 comp->name);
    set(text, out);
    link_club(text, club, true);
    link_comp(text, comp->name, comp);
    return 1;
}

int build_type_19(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club* club = club_arg(item, 0);
    const qx3_club_comp* comp = comp_arg(item, 1);
    const qx3_nation* nation = comp ? comp->nation : nullptr;
    const qx3_city* city = club && club->stadium ? club->stadium->city : nullptr;
    char out[1000];
    if (!full) {
        if (!nation) return set(text, "League reshuffled error message");
        lang_sprintf(out, "{}<%s - Nation Name>{} leagues reshuffled", nation->short_name_gender,
                     nation->short_name_gender, nation->short_name);
        set(text, out);
        if (const qx3_club* side = get_national_team(nation))
            text->add_link(nation->short_name, LINK_CLUB, object_of(side));
        return 1;
    }
    if (!club || !city || !nation) return set(text, "League reshuffled error message");
    lang_sprintf(out,
                 "{}<%s - Team Name>{} will play in the {}<%s - Competition Name>{} next season due to the relative "
                 "location of {}<%s - City Name>{} in {}<%s - Nation Name>{}.",
                 club->name_gender, club->name_gender, comp->short_name_gender, comp->short_name_gender,
                 city->name_gender, city->name_gender, nation->name_gender, nation->name_gender, club->name,
                 comp->short_name, city->name, nation->name);
    set(text, out);
    link_club(text, club, true);
    link_comp(text, comp->short_name, comp);
    link_nation(text, nation);
    return 1;
}

// The fixture-name headline of types 20 and 38.
int build_draw_headline(const NEWS_ITEM& item, COMP_TEXT* text) {
    const qx3_club_comp* comp = comp_arg(item, 0);
    if (!comp) return 0;
    const FIXTURE_NAME f = fixture_name(comp, item.arguments[1], item.arguments[2], 3);
    char out[600];
    lang_sprintf(out, "{}<%s - fixture name(e.g.Scottish Cup Quarter Final>{} draw", f.gender, f.gender, f.text);
    set(text, out);
    link_comp(text, f.text, comp);
    return 1;
}

int build_type_20(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    if (!full) return build_draw_headline(item, text);
    const qx3_club_comp* comp = comp_arg(item, 0);
    const qx3_club* a = club_arg(item, 3);
    const qx3_club* b = club_arg(item, 4);
    if (!comp || !a || !b) return 0;
    const FIXTURE_NAME f = fixture_name(comp, item.arguments[1], item.arguments[2], 2);
    char out[1500];
    lang_sprintf(out,
                 "{}<%s - Team(e.g.Falkirk)>{} will play {}<%s - Team(e.g.AC Milan)>{} in the {}<%s - Fixture "
                 "name(e.g.Scottish Cup Quarter Final)>{}.",
                 a->short_name_gender, a->short_name_gender, b->short_name_gender, b->short_name_gender, f.gender,
                 f.gender, a->short_name, b->short_name, f.text);
    const bool two_legs = item.arguments[5] != 0;
    const DATE_TEXT when = long_date(date_arg(item, 7));
    const qx3_stadium* ground = item.arguments[6] >= 0 ? comp_records::stadium_at(item.arguments[6]) : nullptr;
    char more[600];
    if (!ground) {
        lang_sprintf(more,
                     two_legs ? "\n\nThe first leg will be played on {}<%s - Date string(e.g.Wednesday 11th October 1999 "
                                ")>."
                              : "\n\nThe game will be played on {}<%s - Date(e.g.Wednesday 11th October 1999)>.",
                     NO_GRAMMAR, when.text);
    } else {
        char place[200];
        if (ground->city)
            std::snprintf(place, sizeof place, get_language() <= 1 ? "%s, %s" : "%s (%s)", ground->name,
                          ground->city->name);
        else
            std::snprintf(place, sizeof place, "%s", ground->name);
        const int pg = ground->name_gender;
        lang_sprintf(more,
                     two_legs ? "\n\nThe first leg will be played at {}<%s - Stadium Name(e.g.San Siro)>{} on {}<%s - "
                                "Date string(e.g.Wednesday 11th October 1999 )>."
                              : "\n\nThe game will be played at {}<%s - Stadium Name(e.g.Brockville)>{} on {}<%s - "
                                "Date(e.g.Wednesday 11th October 1999)>.",
                     pg, pg, NO_GRAMMAR, place, when.text);
    }
    std::strncat(out, more, sizeof out - std::strlen(out) - 1);
    set(text, out);
    link_club(text, a, false);
    link_club(text, b, false);
    link_comp(text, f.text, comp);
    return 1;
}

// The lists of other teams of a group draw, 2 to 8 of them.
const char* const kTeamLists[7] = {
    "{}<%s - Team 1(e.g.AC Milan)>{} and {}<%s - Team 2(e.g.Barcelona)>{}",
    "{}<%s - Team 1(e.g.AC Milan)>{}, {}<%s - Team 2(e.g.Real Madrid)>{} and {}<%s - Team 3(e.g.Barcelona)>{}",
    "{}<%s - Team 1(e.g.AC Milan)>{}, {}<%s - Team 2(e.g.Real Madrid)>{}, {}<%s - Team 3(e.g.Liverpool)>{} and "
    "{}<%s - Team 4(e.g.Barcelona)>{}",
    "{}<%s - Team 1(e.g.AC Milan)>{}, {}<%s - Team 2(e.g.Real Madrid)>{}, {}<%s - Team 3(e.g.Liverpool)>{}, "
    "{}<%s - Team 4(e.g.Manchester United)>{} and {}<%s - Team 5(e.g.Barcelona)>{}",
    "{}<%s - Team 1(e.g.AC Milan)>{}, {}<%s - Team 2(e.g.Real Madrid)>{}, {}<%s - Team 3(e.g.Liverpool)>{}, "
    "{}<%s - Team 4(e.g.Manchester United)>{} {}<%s - Team 5(e.g.Hearts)>{} and {}<%s - Team 6(e.g.Barcelona)>{}",
    "{}<%s - Team 1(e.g.AC Milan)>{}, {}<%s - Team 2(e.g.Real Madrid)>{}, {}<%s - Team 3(e.g.Liverpool)>{}, "
    "{}<%s - Team 4(e.g.Manchester United)>{}, {}<%s - Team 5(e.g.Hearts)>{}, {}<%s - Team 6(e.g.Ajax)>{} and "
    "{}<%s - Team 7(e.g.Barcelona)>{}",
    "{}<%s - Team 1(e.g.AC Milan)>{}, {}<%s - Team 2(e.g.Real Madrid)>{}, {}<%s - Team 3(e.g.Liverpool)>{}, "
    "{}<%s - Team 4(e.g.Manchester United)>{}, {}<%s - Team 5(e.g.Hearts)>{}, {}<%s - Team 6(e.g.Ajax)>{}, "
    "{}<%s - Team 7(e.g.Falkirk)>{} and {}<%s - Team 8(e.g.Barcelona)>{}",
};

int build_type_21(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club_comp* comp = comp_arg(item, 0);
    if (!comp) return 0;
    char out[2000];
    const int sg = comp->short_name_gender;
    if (!full) {
        const char* t = nullptr;
        switch (get_group_stage_family(item.arguments[1])) {
        case 10: t = "{}<%s - competition name(e.g.Champions League)>{} 1st round groups drawn"; break;
        case 20: t = "{}<%s - competition name(e.g.Champions League)>{} 2nd round groups drawn"; break;
        case 130: t = "{}<%s - competition name(e.g.Champions League)>{} Semi Final groups drawn"; break;
        case 1052: t = "{}<%s - competition name(e.g.Champions League)>{} groups drawn"; break;
        case 1097: t = "{}<%s - competition name(e.g.Champions League)>{} Phase 1 groups drawn"; break;
        case 1098: t = "{}<%s - competition name(e.g.Champions League)>{} Phase 2 groups drawn"; break;
        default: break;
        }
        if (t) {
            lang_sprintf(out, t, sg, sg, comp->short_name);
            set(text, out);
        } else {
            set(text, "");
        }
        link_comp(text, comp->short_name, comp);
        return 1;
    }
    const qx3_club* club = club_arg(item, 2);
    if (!club) return 0;
    int n = item.arguments[5];
    if (n > 8) {
        report_failure(kSource, 2100);
        n = 8;
    }
    const qx3_club* others[8] = {};
    for (int i = 0; i < n; ++i) others[i] = club_arg(item, 6 + i);
    auto name = [](const qx3_club* c) { return c ? c->short_name : ""; };
    auto g = [](const qx3_club* c) { return c ? static_cast<int>(c->short_name_gender) : NO_GRAMMAR; };
    char list[1000] = {};
    const char* t = n >= 2 ? kTeamLists[n - 2] : nullptr;
    const qx3_club* const* o = others;
    // Two grammar codes a team, then the names, as each list's template takes them.
    switch (n) {
    case 2: lang_sprintf(list, t, g(o[0]), g(o[0]), g(o[1]), g(o[1]), name(o[0]), name(o[1])); break;
    case 3:
        lang_sprintf(list, t, g(o[0]), g(o[0]), g(o[1]), g(o[1]), g(o[2]), g(o[2]), name(o[0]), name(o[1]), name(o[2]));
        break;
    case 4:
        lang_sprintf(list, t, g(o[0]), g(o[0]), g(o[1]), g(o[1]), g(o[2]), g(o[2]), g(o[3]), g(o[3]), name(o[0]),
                     name(o[1]), name(o[2]), name(o[3]));
        break;
    case 5:
        lang_sprintf(list, t, g(o[0]), g(o[0]), g(o[1]), g(o[1]), g(o[2]), g(o[2]), g(o[3]), g(o[3]), g(o[4]), g(o[4]),
                     name(o[0]), name(o[1]), name(o[2]), name(o[3]), name(o[4]));
        break;
    case 6:
        lang_sprintf(list, t, g(o[0]), g(o[0]), g(o[1]), g(o[1]), g(o[2]), g(o[2]), g(o[3]), g(o[3]), g(o[4]), g(o[4]),
                     g(o[5]), g(o[5]), name(o[0]), name(o[1]), name(o[2]), name(o[3]), name(o[4]), name(o[5]));
        break;
    case 7:
        lang_sprintf(list, t, g(o[0]), g(o[0]), g(o[1]), g(o[1]), g(o[2]), g(o[2]), g(o[3]), g(o[3]), g(o[4]), g(o[4]),
                     g(o[5]), g(o[5]), g(o[6]), g(o[6]), name(o[0]), name(o[1]), name(o[2]), name(o[3]), name(o[4]),
                     name(o[5]), name(o[6]));
        break;
    case 8:
        lang_sprintf(list, t, g(o[0]), g(o[0]), g(o[1]), g(o[1]), g(o[2]), g(o[2]), g(o[3]), g(o[3]), g(o[4]), g(o[4]),
                     g(o[5]), g(o[5]), g(o[6]), g(o[6]), g(o[7]), g(o[7]), name(o[0]), name(o[1]), name(o[2]),
                     name(o[3]), name(o[4]), name(o[5]), name(o[6]), name(o[7]));
        break;
    case 1: std::snprintf(list, sizeof list, "%s", name(o[0])); break;
    default: break;
    }
    char group[100];
    get_stage_name(group, sizeof group, static_cast<int16_t>(item.arguments[1]), 0);
    lang_sprintf(out,
                 "{}<%s - Team(e.g.Falkirk)>{} have been drawn in {}<%s - group name(e.g.Group A)> of the {}<%s - "
                 "Competition name(e.g.Champions League)>{} along with <%s - list of teams(e.g.AC Milan, Barcelona and "
                 "Real Madrid)>.",
                 club->short_name_gender, club->short_name_gender, NO_GRAMMAR, sg, sg, club->short_name, group,
                 comp->short_name, list);
    if (item.arguments[4] != 0) {
        char more[300];
        lang_sprintf(more, "\n\nGroup matches will start on {}<%s - Date string(e.g.11th November 1999)>.", NO_GRAMMAR,
                     long_date(date_arg(item, 3)).text);
        std::strncat(out, more, sizeof out - std::strlen(out) - 1);
    }
    set(text, out);
    link_club(text, club, false);
    link_comp(text, comp->short_name, comp);
    text->add_link(group, LINK_GROUP, make_group_link_object(comp->id, static_cast<int16_t>(item.arguments[1])));
    for (int i = 0; i < n; ++i) link_club(text, others[i], false);
    return 1;
}

int build_type_22(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club_comp* cup = comp_records::comp_at(well_known::INTER_TOTO_CUP);
    if (!cup) return 0;
    char out[1000];
    if (!full) {
        lang_sprintf(out, "Invitation to the {}<%s - Intertoto cup>{}", cup->short_name_gender, cup->short_name_gender,
                     cup->short_name);
        set(text, out);
        link_comp(text, cup->short_name, cup);
        return 1;
    }
    const qx3_club* club = club_arg(item, 1);
    if (!club) return 0;
    lang_sprintf(out,
                 "{}<%s - Team(e.g.Liverpool)>{} have been invited to apply for the one English place in the {}<%s - "
                 "Inter Toto cup>{}.",
                 club->short_name_gender, club->short_name_gender, cup->name_gender, cup->name_gender, club->short_name,
                 cup->name);
    if (item.arguments[0] != 0) {
        char more[200];
        lang_sprintf(more, item.arguments[3] == 1 ? "\n\nThe application has been made."
                                                  : "\n\nThe invitation has been declined.");
        std::strncat(out, more, sizeof out - std::strlen(out) - 1);
    }
    set(text, out);
    link_club(text, club, false);
    link_comp(text, cup->name, cup);
    return 1;
}

int build_type_23(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club_comp* cup = comp_records::comp_at(well_known::INTER_TOTO_CUP);
    const qx3_club* club = club_arg(item, 0);
    if (!cup || !club) return 0;
    char out[1000];
    const int g = club->short_name_gender;
    if (full)
        lang_sprintf(out,
                     "{}<%s - Team(e.g.Liverpool)>{} have been chosen to play in the {}<%s - Inter Toto cup>{} this "
                     "year as the best placed team of all applicants.",
                     g, g, cup->name_gender, cup->name_gender, club->short_name, cup->name);
    else
        lang_sprintf(out, "{}<%s - Team(e.g.Chelsea)>{} to play in the {}<%s - Intertoto cup>{}", g, g,
                     cup->short_name_gender, cup->short_name_gender, club->short_name, cup->short_name);
    set(text, out);
    link_club(text, club, false);
    link_comp(text, full ? cup->name : cup->short_name, cup);
    return 1;
}

int build_type_38(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    if (!full) return build_draw_headline(item, text);
    const qx3_club_comp* comp = comp_arg(item, 0);
    const qx3_club* a = club_arg(item, 3);
    const qx3_club* b = item.arguments[4] == -1 ? nullptr : club_arg(item, 4);
    const qx3_club* c = club_arg(item, 5);
    const qx3_club* d = item.arguments[6] == -1 ? nullptr : club_arg(item, 6);
    if (!comp || !a || !c) return 0;
    const FIXTURE_NAME f = fixture_name(comp, item.arguments[1], item.arguments[2], 2);
    char out[1500];
    auto g = [](const qx3_club* x) { return static_cast<int>(x->short_name_gender); };
    if (!b && d)
        lang_sprintf(out,
                     "{}<%s - Team(e.g.Falkirk)>{} will play either {}<%s - Team(e.g.Barcelona)>{} or {}<%s - "
                     "Team(e.g.Ajax)>{} in the {}<%s - Fixture name(e.g.Scottish Cup Quarter Final)>{}.",
                     g(a), g(a), g(c), g(c), g(d), g(d), f.gender, f.gender, a->short_name, c->short_name,
                     d->short_name, f.text);
    else if (b && d)
        lang_sprintf(out,
                     "{}<%s - Team(e.g.Falkirk)>{} or {}<%s - Team(e.g.AC Milan)>{} will play either {}<%s - "
                     "Team(e.g.Barcelona)>{} or {}<%s - Team(e.g.Ajax)>{} in the {}<%s - Fixture name(e.g.Scottish Cup "
                     "Quarter Final)>{}.",
                     g(a), g(a), g(b), g(b), g(c), g(c), g(d), g(d), f.gender, f.gender, a->short_name, b->short_name,
                     c->short_name, d->short_name, f.text);
    else if (b)
        lang_sprintf(out,
                     "{}<%s - Team(e.g.Falkirk)>{} or {}<%s - Team(e.g.AC Milan)>{} will play {}<%s - "
                     "Team(e.g.Barcelona)>{} in the {}<%s - Fixture name(e.g.Scottish Cup Quarter Final)>{}.",
                     g(a), g(a), g(b), g(b), g(c), g(c), f.gender, f.gender, a->short_name, b->short_name,
                     c->short_name, f.text);
    else
        lang_sprintf(out,
                     "{}<%s - Team(e.g.Falkirk)>{} will play {}<%s - Team(e.g.AC Milan)>{} in the {}<%s - Fixture "
                     "name(e.g.Scottish Cup Quarter Final)>{}.",
                     g(a), g(a), g(c), g(c), f.gender, f.gender, a->short_name, c->short_name, f.text);
    set(text, out);
    link_club(text, a, false);
    link_club(text, c, false);
    link_club(text, b, false);
    link_club(text, d, false);
    link_comp(text, f.text, comp);
    return 1;
}

int build_type_39(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club_comp* comp = comp_arg(item, 0);
    if (!comp) return 0;
    char out[1000];
    if (!full) {
        const FIXTURE_NAME f = fixture_name(comp, item.arguments[1], item.arguments[2], 2);
        lang_sprintf(out, "{}<%s - Fixture Name(e.g.Scottish Cup Quarter Final)>{} draw today", f.gender, f.gender,
                     f.text);
        return set(text, out);
    }
    const FIXTURE_NAME f = fixture_name(comp, item.arguments[1], item.arguments[2], 1);
    const qx3_club* club = club_arg(item, 3);
    if (item.arguments[7] != 0 || !club) {
        lang_sprintf(out, "The draw for the {}<%s - Fixture Name(e.g.Scottish Cup Quarter Final)>{} is made today.",
                     f.gender, f.gender, f.text);
        set(text, out);
    } else {
        lang_sprintf(out,
                     "{}<%s - Club Name(e.g.Falkirk)>{} have been entered into the draw for the {}<%s - Fixture "
                     "Name(e.g.Scottish Cup Quarter Final)>{} which is decided today.",
                     club->short_name_gender, club->short_name_gender, f.gender, f.gender, club->short_name, f.text);
        set(text, out);
        link_club(text, club, false);
    }
    link_comp(text, f.text, comp);
    return 1;
}

int build_type_40(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club* club = comp_records::club_at(well_known::MANCHESTER_UNITED);
    const qx3_club_comp* cup = comp_records::comp_at(well_known::ENGLISH_FA_CUP);
    const qx3_club_comp* world = comp_records::comp_at(well_known::FIFA_CLUB_WORLD_CHAMPIONSHIP);
    if (!club) return 0;
    char out[1000];
    const int g = club->short_name_gender;
    if (!full) {
        lang_sprintf(out, "FA offer {}<%s - Club Name(e.g.Manchester United)>{} cup place", g, g, club->short_name);
        set(text, out);
        link_club(text, club, false);
        return 1;
    }
    if (!cup || !world) return 0;
    lang_sprintf(out,
                 "{}<%s - Club Name(e.g.Manchester United)>{} have been asked to consider a bye to the fifth round of "
                 "the {}<%s - Competition Name(e.g.FA Cup)>{} because of their participation in the {}<%s - "
                 "Competitiion(e.g.World Club Championships)>{} this season.",
                 g, g, cup->name_gender, cup->name_gender, world->name_gender, world->name_gender, club->short_name,
                 cup->name, world->name);
    char more[200] = {};
    if (item.arguments[0] == 2)
        lang_sprintf(more, "\n\nThe club has accepted the proposal.");
    else if (item.arguments[0] == 3)
        lang_sprintf(more, "\n\nThe club has rejected the proposal and will not play in the cup this year.");
    std::strncat(out, more, sizeof out - std::strlen(out) - 1);
    set(text, out);
    link_club(text, club, false);
    link_comp(text, cup->name, cup);
    link_comp(text, world->name, world);
    return 1;
}

int build_type_1001(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club_comp* comp = comp_arg(item, 0);
    if (!comp) return 0;
    if (!full) {
        char out[500];
        lang_sprintf(out, "New {}<%s - competition name>{} record", comp->short_name_gender, comp->short_name_gender,
                     comp->short_name);
        set(text, out);
        link_comp(text, comp->short_name, comp);
        return 1;
    }
    COMP* c = get_comp(comp->id);
    if (!c || !c->stats) {
        report_failure(kSource, 2400);
        return 0;
    }
    return c->stats->build_record_news_text(&item, text) ? 1 : 0;
}

// ---- Injuries ----

int build_type_2000(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const int32_t* a = item.arguments;
    char player[200];
    get_staff_name_from_ids(a[1], a[2], a[3], player, sizeof player, full ? 1 : 5, a[0]);
    const int32_t type = a[4];
    const bool illness = INJURY_MANAGER::get_injury_body_part(type) == 0;
    char injury[200];
    // An injury is named with its article ("a broken leg"), an illness bare.
    INJURY_MANAGER::get_injury_name(type, injury, sizeof injury, illness ? 0 : 1);
    const int ig = INJURY_MANAGER::get_injury_name_gender(type);
    char duration[100];
    format_duration(a[7], duration, sizeof duration, 1);
    char out[1500];
    if (!full) {
        if (illness) {
            lang_sprintf(out, "<%s - Player Name(e.g.Quentin Kimber)> struck down with <%s - illness(e.g.cold)>", player,
                         injury);
        } else {
            const int v = static_cast<int>((static_cast<int64_t>(a[0]) + a[4]) % 3);
            if (v == 2)
                lang_sprintf(out, "<%s - Player name(e.g.La Torre)> out for <%s - Date range(e.g.a few days)>", player,
                             duration);
            else if (a[7] < 101)
                lang_sprintf(out, v == 0 ? "<%s - Player name(e.g.Quentin Kimber)> injured"
                                         : "<%s - Player name(e.g.La Torre)> suffers injury",
                             player);
            else
                lang_sprintf(out, v == 0 ? "<%s - Player name(e.g.La Torre)> injury shocker"
                                         : "Injury blow for <%s - Player name(e.g.La Torre)>",
                             player);
        }
        return set(text, out);
    }
    qx3_staff* staff = a[0] >= 0 && a[0] < database.staff_count ? &database.staff[a[0]] : nullptr;
    const qx3_club* side = club_arg(item, 10);
    const qx3_club* opponent = club_arg(item, 11);
    const qx3_club* own = club_arg(item, 14);
    const DATE injured = date_arg(item, 5);
    const char* weekday = get_day_name(injured.get_day_of_week());
    const DATE born = date_arg(item, 8);
    const bool same_person = staff && staff_matches_name(staff, a[1], a[2], a[3], &born);
    auto link_player = [&](bool always) {
        if (staff && (always || same_person)) text->add_link(player, LINK_PERSON, object_of(staff));
    };
    if (illness) {
        const qx3_nation* trip = nation_arg(item, 13);
        if (a[13] == -1 || a[14] == -1 || !trip || !own)
            lang_sprintf(out,
                         "<%s - Player Name(e.g.Quentin Kimber)> will be out for <%s - Date range(e.g.a few days)> with "
                         "{}<%s - Illness(e.g.flu)>{}.",
                         ig, ig, player, duration, injury);
        else
            lang_sprintf(out,
                         "<%s - Player Name(e.g.Quentin Kimber)> will be out for <%s - Date range(e.g.a few days)> with "
                         "{}<%s - Illness(e.g.flu)>{} contracted on {}<%s - Club Name(e.g.Falkirk)>{s} trip to {}<%s - "
                         "Nation(e.g.Turkey)>{}.",
                         ig, ig, own->short_name_gender, own->short_name_gender, trip->name_gender, trip->name_gender,
                         player, duration, injury, own->short_name, trip->name);
        set(text, out);
        link_player(false);
        if (a[13] != -1) link_nation(text, trip);
        if (a[14] != -1) link_club(text, own, false);
        return 1;
    }
    const bool swedish = get_language() == 10 && (type == 59 || type == 71);
    if (a[10] == -1) {
        const qx3_staff* current = screen_manager().current_view().manager;
        const bool own_club = a[14] == -1 || (current && current->club_contracted == own);
        if (swedish) {
            const size_t w = std::strlen(weekday);
            const char last = w ? weekday[w - 1] : 0;
            const bool hissing = std::strchr("CSXZcsxz", last) != nullptr && last != 0;
            std::snprintf(out, sizeof out,
                          hissing ? "%s \xE4r borta fr\xE5n spel i %s efter att han f\xE5tt %s under tr\xE4ningen i %s."
                                  : "%s \xE4r borta fr\xE5n spel i %s efter att han f\xE5tt %s under tr\xE4ningen i %ss.",
                          player, duration, injury, weekday);
        } else if (own_club || !own) {
            lang_sprintf(out,
                         "<%s - Player Name(e.g.Quentin Kimber)> will be out of action for <%s - Date range(e.g.about "
                         "12 months)> after he suffered {}<%s - Injury Name(e.g.a broken leg)>{} in training on {}<%s - "
                         "Day(e.g.Saturday)>{}.",
                         ig, ig, NO_GRAMMAR, NO_GRAMMAR, player, duration, injury, weekday);
        } else {
            lang_sprintf(out,
                         "{}<%s club name eg Arsenal>{s} {}<%s - Player Name(e.g.Quentin Kimber)>{} will be out of "
                         "action for {}<%s - Date range(e.g.about 12 months)> after he suffered {}<%s - Injury "
                         "Name(e.g.a broken leg)>{} in training on {}<%s - Day(e.g.Saturday)>{}.",
                         own->short_name_gender, own->short_name_gender, NO_GRAMMAR, NO_GRAMMAR, NO_GRAMMAR, ig, ig,
                         NO_GRAMMAR, NO_GRAMMAR, own->short_name, player, duration, injury, weekday);
        }
        set(text, out);
        link_player(true);
        if (a[14] != -1) link_club(text, own, false);
        return 1;
    }
    // In a match.
    const qx3_club_comp* comp = comp_arg(item, 12);
    const bool friendly = comp && comp_records::comp_is(comp, well_known::FRIENDLY);
    const int cg = comp && !friendly ? comp->name_gender : NO_GRAMMAR;
    const int sg = side ? side->short_name_gender : NO_GRAMMAR;
    const int og = opponent ? opponent->short_name_gender : NO_GRAMMAR;
    const char* side_name = side ? side->short_name : "";
    const char* opponent_name = opponent ? opponent->short_name : "";
    DATED_RECORD record;
    bool with_record = a[15] == 270569;
    if (with_record) {
        uint8_t index = 16;
        match_record_from_news(&item, &index, &record);
    }
    char score[20] = {};
    const qx3_club* record_club = nullptr;
    if (swedish) {
        std::snprintf(out, sizeof out,
                      "%s \xE4r borta fr\xE5n spel i %s efter att han f\xE5tt %s i %s matchen mellan %s och %s den %s.",
                      player, duration, injury, comp ? comp->name : "", side_name, opponent_name, weekday);
    } else if (!with_record) {
        lang_sprintf(out,
                     "<%s - Player Name(e.g.Quentin Kimber)> will be out of action for <%s - Date range(e.g.about 12 "
                     "months)> after he suffered {}<%s - Injury Name(e.g.a broken leg)>{} in the {}<%s - "
                     "Competition(e.g.Scottish Cup)>{} match between {}<%s - Team Name 1(e.g.Falkirk)>{} and {}<%s - "
                     "Team Name 2(e.g.Newcastle)>{} on {}<%s - Day(e.g.Saturday)>{}.",
                     ig, ig, cg, cg, sg, sg, og, og, NO_GRAMMAR, NO_GRAMMAR, player, duration, injury,
                     comp ? comp->name : "", side_name, opponent_name, weekday);
    } else {
        const qx3_club_comp* rc = comp_records::comp_at(record.comp_id);
        const FIXTURE_NAME f = fixture_name(rc, record.stage_code, record.round_code, 1);
        std::snprintf(score, sizeof score, "%d-%d", std::max(record.goals_for, record.goals_against),
                      std::min(record.goals_for, record.goals_against));
        const int gf = record.goals_for, ga = record.goals_against;
        const bool side_is_record = side && side->id == record.club_id;
        const int mine = side_is_record ? gf : ga, theirs = side_is_record ? ga : gf;
        const char* t =
            mine > theirs
                ? "<%s - Player Name(e.g.Quentin Kimber)> will be out of action for <%s - Date range(e.g.about 12 "
                  "months)> after he suffered {}<%s - Injury Name(e.g.a broken leg)>{} in {}<%s - Team Name "
                  "1(e.g.Falkirk)>{s} <%s - score name eg 3-1> {}<%s - fixture name eg Semi Final>{} win over {}<%s - "
                  "Team Name 2(e.g.Newcastle)>{} on {}<%s - Day(e.g.Saturday)>{}."
            : mine == theirs
                ? "<%s - Player Name(e.g.Quentin Kimber)> will be out of action for <%s - Date range(e.g.about 12 "
                  "months)> after he suffered {}<%s - Injury Name(e.g.a broken leg)>{} in {}<%s - Team Name "
                  "1(e.g.Falkirk)>{s} <%s - score name eg 1-1> {}<%s - fixture name eg Semi Final>{} draw against "
                  "{}<%s - Team Name 2(e.g.Newcastle)>{} on {}<%s - Day(e.g.Saturday)>{}."
                : "<%s - Player Name(e.g.Quentin Kimber)> will be out of action for <%s - Date range(e.g.about 12 "
                  "months)> after he suffered {}<%s - Injury Name(e.g.a broken leg)>{} in {}<%s - Team Name "
                  "1(e.g.Falkirk)>{s} <%s - score name eg 1-1> {}<%s - fixture name eg Semi Final>{} defeat against "
                  "{}<%s - Team Name 2(e.g.Newcastle)>{} on {}<%s - Day(e.g.Saturday)>{}.";
        lang_sprintf(out, t, ig, ig, sg, sg, f.gender, f.gender, og, og, NO_GRAMMAR, NO_GRAMMAR, player, duration,
                     injury, side_name, score, f.text, opponent_name, weekday);
        record_club = comp_records::club_at(record.club_id);
    }
    set(text, out);
    if (comp && !is_reserve_team_comp(comp)) link_comp(text, comp->name, comp);
    link_player(true);
    link_club(text, side, false);
    link_club(text, opponent, false);
    if (with_record && !swedish) {
        const qx3_club* other = comp_records::club_at(record.opponent_id);
        const int16_t year = static_cast<int16_t>(record.date.year);
        if (record.match_id >= 0 && record_club && other &&
            MATCH_STATS::check_match_id(record.match_id, record_club->id, other->id, year, record.date.day))
            text->add_link(score, LINK_MATCH, record.match_id);
        link_club(text, record_club, false);
    }
    return 1;
}

// ---- Messages ----

int build_type_5000(const NEWS_ITEM& item, qx3_staff* manager, int full, int nested, COMP_TEXT* text) {
    qx3_staff* sender = item.arguments[0] >= 0 && item.arguments[0] < database.staff_count
                            ? &database.staff[item.arguments[0]]
                            : nullptr;
    char name[200] = {};
    if (sender) database.get_staff_name(sender, name, sizeof name, 1);
    char out[1200];
    if (!full) {
        lang_sprintf(out, item.arguments[1] == 1 ? "Private message from <%s - manager name>"
                                                 : "Public message from <%s - manager name>",
                     name);
        return set(text, out);
    }
    set(text, "");
    if (item.arguments[2] != 0 && nested == 0) {
        NEWS_ITEM answered;
        if (NEWS::find_news_item(nullptr, item.arguments[2], &answered)) {
            COMP_TEXT quoted;
            if (answered.build_text(manager, &quoted, 1, 1) && quoted.text) {
                text->append_text("> ");
                text->append_text(quoted.text);
                text->append_text("\n>\n");
            }
        }
    }
    char message[1000];
    item.get_text_argument(3, message, sizeof message);
    text->append_text(message);
    return 1;
}

int build_in_house(const NEWS_ITEM& item, qx3_staff* manager, int full, int nested, COMP_TEXT* text, bool* listed) {
    *listed = true;
    switch (item.type) {
    case 1: return build_type_1(item, full, text);
    case 3: return build_type_3(item, full, text);
    case 4: return build_type_4(item, full, text);
    case 5: return build_type_5(item, full, text);
    case 6: return build_type_6(item, full, text);
    case 7: return build_type_7(item, full, text);
    case 8: return build_type_8(item, full, text);
    case 9: return build_type_9(item, full, text);
    case 10: return build_type_10(item, full, text);
    case 11: return build_type_11(item, full, text);
    case 13: return build_type_13(item, full, text);
    case 17:
    case 18: return build_types_17_18(item, full, text);
    case 19: return build_type_19(item, full, text);
    case 20: return build_type_20(item, full, text);
    case 21: return build_type_21(item, full, text);
    case 22: return build_type_22(item, full, text);
    case 23: return build_type_23(item, full, text);
    case 38: return build_type_38(item, full, text);
    case 39: return build_type_39(item, full, text);
    case 40: return build_type_40(item, full, text);
    case 1000: return CLUB_RECORDS::build_news_text(&item, full, text);
    case 1001: return build_type_1001(item, full, text);
    case 2000: return build_type_2000(item, full, text);
    case 3013: return AWOL_MANAGER::build_awol_news_text(item, full, text, manager);
    case 3017: return AWOL_MANAGER::build_training_absence_news_text(item, full, text, manager);
    case 5007: return AWOL_MANAGER::build_fitness_report_news_text(item, full, text);
    case 5000: return build_type_5000(item, manager, full, nested, text);
    default: *listed = false; return 0;
    }
}

}  // namespace

// The builders of the other subsystems. Those built give their text; a
// builder not built yet gives none (0).
int build_delegated_news_text(const NEWS_ITEM& item, qx3_staff* manager, int full, COMP_TEXT* text, bool* listed) {
    *listed = true;
    const int32_t t = item.type;
    auto has_text = [&]() { return text->text && text->text[0] ? 1 : 0; };
    switch (t) {
    case 2: return WEATHER::build_postponed_news_text(item, !full, text);
    case 42: return WEATHER::build_abandoned_news_text(item, !full, text);
    case 12: {
        COMP* c = get_comp(item.arguments[1]);
        if (!c) {
            report_failure(kSource, 2500);
            return 0;
        }
        // The stage the fate was given in goes with the record's value.
        c->build_fate_text(item.arguments[0], static_cast<int8_t>(item.arguments[3]), nullptr, item.arguments[5],
                           item.arguments[2], full, text);
        return has_text();
    }
    case 16: {
        COMP* c = get_comp(item.arguments[1]);
        if (!c) return 0;
        FIXTURE fixture;
        uint8_t index = 5;
        load_fixture_from_news(&item, &fixture, &index);
        c->build_fate_text(item.arguments[0], static_cast<int8_t>(item.arguments[2]), &fixture,
                           static_cast<int16_t>(item.arguments[23]), static_cast<uint8_t>(item.arguments[3]), full,
                           text);
        return has_text();
    }
    case 24: SQUAD_MANAGER::build_squad_numbers_news_text(item, full, text); return has_text();
    case 25: SQUAD_MANAGER::build_registration_news_text(item, full, text); return has_text();
    case 26: {
        COMP* c = get_comp(item.arguments[0]);
        if (!c) return 0;
        c->build_prize_money_text(item, full, text);
        return has_text();
    }
    case 31: {
        COMP* c = get_comp(item.arguments[1]);
        if (!c) return 0;
        c->build_tv_rights_text(item, full, text);
        return has_text();
    }
    case 35: {
        COMP* c = get_comp(item.arguments[0]);
        if (!c) return 0;
        c->build_reserve_relegation_text(item, full, text);
        return has_text();
    }
    case 37: RESERVE_COMP::build_reserve_result_text(item, full, text); return has_text();
    case NEWS_RETIREMENT: return PLAYER_REGEN::build_retirement_text(item, full, text);
    case NEWS_RETIREMENT_DECISION: return PLAYER_REGEN::build_retirement_decision_text(item, manager, full, text);
    case NEWS_YOUTH_PROMOTION: return PLAYER_REGEN::build_youth_promotion_text(item, full, text);
    case 2001: return INJURY_MANAGER::build_return_news_text(item, full, text);
    case NEWS_BAN: return discipline_manager ? discipline_manager->build_ban_news_text(item, full, text) : 0;
    case 2003: return discipline_manager ? discipline_manager->build_further_ban_news_text(item, full, text) : 0;
    case NEWS_TRANSFER_DEADLINE: return TRANSFER_MANAGER::build_deadline_news_text(item, full, text);
    case 46:
        if (!uefa_seeding) return 0;
        uefa_seeding->build_qualifiers_news_text(item, full, text);
        return has_text();
    default: break;
    }
    // Types of builders not built yet: listed, but without a text.
    static const int32_t kNotBuilt[][2] = {
        {27, 30},     {32, 34},     {36, 36},     {41, 41},     {43, 44},
        {3000, 3001}, {3004, 3012}, {3014, 3016}, {3018, 3021}, {3023, 3024}, {3033, 3041}, {4000, 4009}, {4011, 4017}, {4019, 4032}, {5001, 5006}, {5008, 5011}, {6000, 6020}, {6022, 6026},
    };
    for (const auto& r : kNotBuilt)
        if (t >= r[0] && t <= r[1]) return 0;
    *listed = false;
    return 0;
}

bool is_news_text_built(int32_t type) {
    static const int32_t kBuilt[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 16, 17,   18,   19,  20,
                                     21, 22, 23, 24, 25, 26, 31, 35, 37, 38, 39, 40, 42, 46, 1000, 1001, 2000, 2001, 2002, 2003, 3002, 3003, 3013, 3017, 3022, 5000, 5007,
                                     NEWS_TRANSFER_DEADLINE};
    return std::find(std::begin(kBuilt), std::end(kBuilt), type) != std::end(kBuilt);
}

int NEWS_ITEM::build_text(qx3_staff* manager, COMP_TEXT* text, int full, int nested) const {
    if (!manager || !text) {
        report_failure(kSource, 2000);
        return 0;
    }
    text->clear();
    if (get_category() == 0) return 0;
    bool listed = false;
    int result = build_in_house(*this, manager, full, nested, text, &listed);
    if (!listed) result = build_delegated_news_text(*this, manager, full, text, &listed);
    if (!listed) {
        report_failure(kSource, 2020);
        return 0;
    }
    return result;
}
