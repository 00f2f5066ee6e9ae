// The competitions' news texts: the base's fate, stage and status texts, the
// prize-money, TV-money and reserve-relegation news with their texts, and the
// cup-tie outcome and group texts. Every text is an English template given
// to lang_sprintf (its translation key) and formatted within its buffer.
#include "comp_texts.h"

#include "Database.h"

#include "Cup.h"
#include "Langlib.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_util.h"
#include "comp_text.h"
#include "cup_tie_templates.h"
#include "errors.h"
#include "finance_manager.h"
#include "fixture.h"
#include "friendly.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "league.h"
#include "match_stats.h"
#include "news.h"
#include "utils.h"
#include "well_known.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kSource = "comp.cpp";

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

qx3_club* club_by_index(int32_t index) { return comp_records::club_at(index); }

void link_club(COMP_TEXT* text, const qx3_club* club) {
    if (club) text->add_link(club->short_name, LINK_CLUB, object_of(club));
}
void link_comp(COMP_TEXT* text, const char* name, const qx3_club_comp* comp) {
    if (comp && name && *name) text->add_link(name, LINK_COMPETITION, object_of(comp));
}

int8_t sb(uint8_t v) { return static_cast<int8_t>(v); }
}  // namespace

// ---- The base's fate, stage and status texts ----

void COMP::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                           int32_t full, COMP_TEXT* text) {
    if (!text) return;
    if (fixture) {
        if (full)
            build_cup_tie_news_text(club_index, fixture, static_cast<uint8_t>(value_2), static_cast<uint8_t>(fate),
                                    static_cast<int16_t>(value), text);
        else
            build_cup_tie_headline(club_index, fixture, static_cast<uint8_t>(fate), text);
        return;
    }
    const qx3_club* club = club_by_index(club_index);
    const qx3_club_comp* comp = record;
    if (!club || !comp) return;
    char out[1000];
    const int cg = club->short_name_gender;
    const int lg = comp->name_gender, sg = comp->short_name_gender;
    static const char* const headlines[4] = {
        "{}<%s - Team Name (e.g. Falkirk)>{} win promotion",
        "{}<%s - Team Name (e.g. Falkirk)>{} reach playoffs",
        "{}<%s - Team Name (e.g. Falkirk)>{} drop into playoffs",
        "{}<%s - Team Name (e.g. Falkirk)>{} relegated",
    };
    static const char* const full_texts[4] = {
        "{}<%s - Team Name(e.g.Falkirk)>{} have won promotion from the {}<%s - Competition Name(e.g.First "
        "Division)>{}.",
        "{}<%s - Team Name(e.g.Falkirk)>{} have achieved a playoff place in the {}<%s - Competition "
        "Name(e.g.First Division)>{}.",
        "{}<%s - Team Name(e.g.Falkirk)>{} have dropped into the playoffs in the {}<%s - Competition "
        "Name(e.g.First Division)>{}.",
        "{}<%s - Team Name(e.g.Falkirk)>{} have been relegated from the {}<%s - Competition Name(e.g.First "
        "Division)>{}.",
    };
    int8_t f = static_cast<int8_t>(fate & 0xFF);
    if (f >= 0 && f <= 3) {
        if (full) {
            lang_sprintf(out, full_texts[f], cg, cg, lg, lg, club->short_name, comp->name);
            text->set_text(out);
            link_club(text, club);
            link_comp(text, comp->name, comp);
        } else {
            lang_sprintf(out, headlines[f], cg, cg, club->short_name);
            text->set_text(out);
            link_club(text, club);
        }
        return;
    }
    if (f == 5) {
        if (full) {
            lang_sprintf(out,
                         "{}<%s - Team Name(e.g.Falkirk)>{} have won the {}<%s - Competition Name(e.g.First "
                         "Division)>{} championship.",
                         cg, cg, lg, lg, club->short_name, comp->name);
            text->set_text(out);
            link_club(text, club);
            if (!comp_records::comp_is(comp, well_known::FRIENDLY)) link_comp(text, comp->name, comp);
        } else {
            lang_sprintf(out,
                         "{}<%s - Team Name (e.g. Falkirk)>{} win {}<%s - Competition Name(e.g.First Division)>{}",
                         cg, cg, sg, sg, club->short_name, comp->short_name);
            text->set_text(out);
            link_club(text, club);
            link_comp(text, comp->short_name, comp);
        }
        return;
    }
    std::snprintf(out, sizeof out, "ERROR: No league fate yet for %s", comp->short_name);
    text->set_text(out);
}

char* COMP::get_stage_name_text(char* out, int32_t length, int16_t stage, int16_t round, uint8_t place_kind,
                                const qx3_club_comp* comp) {
    if (!out) return out;
    if (length < 30) {
        report_failure(kSource, 469);
        return out;
    }
    if (get_group_stage_family(stage) != -1) {
        if (place_kind == 0 || place_kind == 6 || place_kind == 7 || place_kind == 8) {
            int g = comp ? comp->name_gender : 0;
            lang_sprintf(out, static_cast<size_t>(length), "Qualified {}<%s - Ignore>From Groups", g, g, "");
        } else {
            lang_sprintf(out, static_cast<size_t>(length), "Group Stage");
        }
        return out;
    }
    if (place_kind == 1) {
        lang_sprintf(out, static_cast<size_t>(length), "Winners");
        return out;
    }
    if (stage != 0 || round != 0 || (place_kind != 2 && place_kind != 3)) {
        // The composed text needs a room of its own; it is cut to the length.
        char composed[300];
        build_stage_round_text(stage, round, composed, sizeof composed, 0);
        std::snprintf(out, static_cast<size_t>(length), "%s", composed);
        return out;
    }
    lang_sprintf(out, static_cast<size_t>(length), place_kind == 2 ? "Runners Up" : "Third Placed");
    return out;
}

char* COMP::get_club_status_text(char* out, qx3_club* club, int32_t stage_index) {
    if (!out) return out;
    out[0] = 0;
    COMP* top = comp_records::comp_is(record, well_known::FRIENDLY) ? this : (record ? get_comp(record->id) : nullptr);
    if (!top) top = this;
    if (stage_index < -1 || stage_index > top->last_stage_index) {
        report_failure(kSource, 1543);
        return out;
    }
    COMP* s = top->get_stage(stage_index);
    if (!s) return out;
    if (s->kind == COMP_KIND_LEAGUE) {
        LEAGUE* l = static_cast<LEAGUE*>(s);
        size_t n = l->rows.size(), place = n;
        for (size_t i = 0; i < n; ++i)
            if (l->rows[i].club == club) {
                place = i + 1;
                break;
            }
        if (place == 0) return out;
        std::snprintf(out, 32, "%s", get_ordinal_text(static_cast<uint32_t>(place), ordinal_other));
    } else if (s->kind == COMP_KIND_CUP && club) {
        if (s->team_kind == COMP_DOMESTIC_CLUBS) {
            if (club->division) std::snprintf(out, 8, "%s", club->division->three_letter_name);
        } else if (s->team_kind == COMP_INTERNATIONAL_CLUBS) {
            if (club->nation) std::snprintf(out, 8, "%s", club->nation->three_letter_name);
        }
    }
    return out;
}

// ---- Prize money, TV money and reserve relegation ----

void COMP::post_prize_money_news(qx3_club* club, int64_t amount, int8_t final_position, int16_t round_code,
                                 const FIXTURE* fixture, uint8_t title_kind) {
    if (!club || !NEWS::is_club_human_managed(club)) return;
    if (amount < static_cast<int64_t>(50) * club->reputation) return;
    NEWS_ITEM item(26, 0);
    item.set_argument(0, record ? record->id : -1);
    item.set_argument(1, static_cast<int32_t>(amount & 0xFFFFFFFF));
    item.set_argument(2, club->id);
    item.set_argument(3, final_position);
    item.set_argument(4, round_code);
    int32_t opponent = -1, won = 0;
    if (fixture) {
        bool home = fixture->home == club || fixture->home_id == club->id;
        const qx3_club* other = home ? fixture->away : fixture->home;
        opponent = other ? other->id : (home ? fixture->away_id : fixture->home_id);
        if (home)
            won = sb(fixture->home_outcome) != 0 || sb(fixture->home_first_leg_goals) > sb(fixture->away_first_leg_goals) ||
                  sb(fixture->home_goals) > sb(fixture->away_goals);
        else
            won = sb(fixture->away_outcome) != 0 || sb(fixture->away_first_leg_goals) > sb(fixture->home_first_leg_goals) ||
                  sb(fixture->away_goals) > sb(fixture->home_goals);
    }
    item.set_argument(5, opponent);
    item.set_argument(6, won);
    item.set_argument(7, title_kind);
    NEWS::deliver_to_club_manager(item, club);
}

void COMP::build_prize_money_text(const NEWS_ITEM& item, int32_t full, COMP_TEXT* text) {
    if (!text) return;
    const qx3_club_comp* comp = comp_records::comp_at(item.get_argument(0));
    const qx3_club* club = comp_records::club_at(item.get_argument(2));
    if (!club) return;
    char money[30];
    format_money(money, sizeof money, CASH::get_display_value(static_cast<uint32_t>(item.get_argument(1)), 0), 0);
    char out[1000];
    const int cg = club->short_name_gender;
    if (!full) {
        lang_sprintf(out, "{}<%s - Club Name(e.g.Falkirk)>{} awarded <%s - Cash(e.g.\xA3" "10,000,000)>", cg, cg,
                     club->short_name, money);
        text->set_text(out);
        link_club(text, club);
        return;
    }
    if (!comp) return;
    const int lg = comp->name_gender;
    int32_t position = item.get_argument(3);
    int32_t round = item.get_argument(4);
    int32_t opponent_id = item.get_argument(5);
    int32_t title = item.get_argument(7);
    const qx3_club* opponent = comp_records::club_at(opponent_id);
    const char* link_name = comp->name;
    char round_text[300] = "";
    if (position >= 1 && position < 128) {
        lang_sprintf(out,
                     "{}<%s - Club Name(e.g.Falkirk)>{} have been awarded <%s - Cash(e.g.10,000,000)> for finishing "
                     "<%s - Position(e.g.3rd)> in the {}<%s - Competition Name(e.g.Scottish Premier Division)>{}.",
                     cg, cg, lg, lg, club->short_name, money,
                     get_ordinal_text(static_cast<uint32_t>(position), ordinal_other), comp->name);
    } else if (round != 0) {
        build_comp_stage_round_text(comp, 0, static_cast<int16_t>(round), 1, round_text, sizeof round_text);
        int rg = get_comp_name_gender(comp, 0, static_cast<int16_t>(round), 1);
        lang_sprintf(out,
                     "{}<%s - Club Name(e.g.Falkirk)>{} have been awarded <%s - Cash(e.g.10,000,000)> for qualifying "
                     "for the {}<%s - Round Name(e.g.European Cup Quarter Finals)>{}.",
                     cg, cg, rg, rg, club->short_name, money, round_text);
        link_name = round_text;
    } else if (title == 1 || title == 2) {
        lang_sprintf(out,
                     title == 1 ? "{}<%s - Club Name 1(e.g.Falkirk)>{} have been awarded <%s - Cash(e.g.10,000,000)> "
                                  "for winning the {}<%s - Competition Name(e.g.Scottish Premier Division)>{}."
                                : "{}<%s - Club Name 1(e.g.Falkirk)>{} have been awarded <%s - Cash(e.g.10,000,000)> "
                                  "for being runners-up in the {}<%s - Competition Name(e.g.Scottish Premier "
                                  "Division)>{}.",
                     cg, cg, lg, lg, club->short_name, money, comp->name);
    } else if (opponent_id >= 0 && opponent) {
        const int og = opponent->short_name_gender;
        lang_sprintf(out,
                     item.get_argument(6)
                         ? "{}<%s - Club Name 1(e.g.Falkirk)>{} have been awarded <%s - Cash(e.g.10,000,000)> for "
                           "their win against {}<%s - Club Name 2(e.g.Hearts)>{} in the {}<%s - Competition "
                           "Name(e.g.Scottish Premier Division)>{}."
                         : "{}<%s - Club Name 1(e.g.Falkirk)>{} have been awarded <%s - Cash(e.g.10,000,000)> for "
                           "their draw against {}<%s - Club Name 2(e.g.Hearts)>{} in the {}<%s - Competition "
                           "Name(e.g.Scottish Premier Division)>{}.",
                     cg, cg, og, og, lg, lg, club->short_name, money, opponent->short_name, comp->name);
        text->set_text(out);
        link_club(text, club);
        link_club(text, opponent);
        link_comp(text, comp->name, comp);
        return;
    } else {
        return;
    }
    text->set_text(out);
    link_club(text, club);
    link_comp(text, link_name, comp);
}

void COMP::post_tv_rights_news(qx3_club* club, int32_t amount) {
    if (!club || !NEWS::is_club_human_managed(club)) return;
    NEWS_ITEM item(31, 0);
    item.set_argument(0, club->id);
    item.set_argument(1, record ? record->id : -1);
    item.set_argument(2, amount);
    item.set_argument(3, season_year);
    NEWS::deliver_to_club_manager(item, club);
}

void COMP::build_tv_rights_text(const NEWS_ITEM& item, int32_t full, COMP_TEXT* text) {
    if (!text) return;
    const qx3_club* club = comp_records::club_at(item.get_argument(0));
    const qx3_club_comp* comp = comp_records::comp_at(item.get_argument(1));
    if (!club) return;
    char money[30];
    format_money(money, sizeof money, CASH::get_display_value(item.get_argument(2), 0), 0);
    char out[1000];
    const int cg = club->short_name_gender;
    if (!full) {
        lang_sprintf(out, "{}<%s - Club Name(e.g.Falkirk)>{} given <%s - Cash(e.g.\xA3" "10,000,000)>", cg, cg,
                     club->short_name, money);
        text->set_text(out);
        link_club(text, club);
        return;
    }
    if (!comp) return;
    char season[20];
    get_club_season_text(item.get_argument(3), club, season, sizeof season);
    const int sg = comp->short_name_gender;
    lang_sprintf(out,
                 "{}<%s - Club Name(e.g.Falkirk)>{} have received <%s - Cash(e.g.10,000,000)> for {}<%s - "
                 "Competition(e.g.Premier Division)>{} TV rights for the <%s - year string(e.g.1998, 1998/99)> season.",
                 cg, cg, sg, sg, club->short_name, money, comp->short_name, season);
    text->set_text(out);
    link_club(text, club);
    link_comp(text, comp->short_name, comp);
}

void COMP::post_reserve_relegation_news(const qx3_club_comp* other, qx3_club* club, qx3_club* other_club,
                                        uint8_t reason) {
    if (!club) {
        report_failure(kSource, 2199);
        return;
    }
    NEWS_ITEM item(35, 0);
    item.set_argument(0, record ? record->id : -1);
    item.set_argument(1, club->id);
    item.set_argument(2, other_club ? other_club->id : -1);
    item.set_argument(3, other ? other->id : -1);
    item.set_argument(4, reason);
    NEWS::deliver_to_division_managers(item, record);
    if (other) NEWS::deliver_to_division_managers(item, other);
}

void COMP::build_reserve_relegation_text(const NEWS_ITEM& item, int32_t full, COMP_TEXT* text) {
    if (!text) return;
    const qx3_club_comp* comp = comp_records::comp_at(item.get_argument(0));
    const qx3_club* club = comp_records::club_at(item.get_argument(1));
    const qx3_club* other_club = comp_records::club_at(item.get_argument(2));
    const qx3_club_comp* other = comp_records::comp_at(item.get_argument(3));
    int32_t reason = item.get_argument(4);
    if (!club || !comp) return;
    char out[1000];
    const int cg = club->short_name_gender;
    if (reason == 1) {
        if (full) {
            if (!other_club || !other) return;
            int og = other_club->short_name_gender;
            lang_sprintf(out,
                         "{}<%s - Club 1(e.g.Barcelona B)>{} have been relegated from the {}<%s - Competition "
                         "1(e.g.Spanish Second Division)>{} due to {}<%s - Club 2(e.g.Barcelona)>{} being relegated "
                         "from the {}<%s - Competition 2(e.g.First Division)>{}.",
                         cg, cg, comp->name_gender, comp->name_gender, og, og, other->name_gender, other->name_gender,
                         club->short_name, comp->name, other_club->short_name, other->name);
            text->set_text(out);
            link_club(text, club);
            link_club(text, other_club);
            link_comp(text, comp->name, comp);
            link_comp(text, other->name, other);
        } else {
            lang_sprintf(out,
                         "{}<%s - Club(e.g.Barcelona B)>{} relegated from {}<%s - Competition(e.g.Spanish Second "
                         "Division)>{}",
                         cg, cg, comp->short_name_gender, comp->short_name_gender, club->short_name, comp->short_name);
            text->set_text(out);
            link_club(text, club);
            link_comp(text, comp->short_name, comp);
        }
    } else if (reason == 2) {
        if (full) {
            lang_sprintf(out,
                         "The promotion of {}<%s - Club 1(e.g.Kingstonian)>{} to the {}<%s - Competition(e.g.English "
                         "Third Division)>{} has been cancelled their stadium does not meet the required capacity.",
                         cg, cg, comp->name_gender, comp->name_gender, club->short_name, comp->name);
            text->set_text(out);
            link_club(text, club);
            link_comp(text, comp->name, comp);
        } else {
            lang_sprintf(out, "{}<%s - Club(e.g.Kingstonian)>{} not promoted", cg, cg, club->short_name);
            text->set_text(out);
            link_club(text, club);
        }
    }
}

// ---- Cup-tie texts ----

namespace {
// The score of the fixture as the club sees it: aggregate, else after extra
// time, else after normal time.
void club_score(const FIXTURE& f, bool home, int& own, int& other) {
    uint8_t h = f.home_goals, a = f.away_goals;
    if (f.home_first_leg_goals != 255)
        h = f.home_first_leg_goals, a = f.away_first_leg_goals;
    else if (f.home_goals_aet != 255)
        h = f.home_goals_aet, a = f.away_goals_aet;
    own = home ? sb(h) : sb(a);
    other = home ? sb(a) : sb(h);
}

int row_of_class(uint8_t result_class) {
    switch (result_class) {
    case 2: return 8;
    case 3: return 9;
    case 5: return 10;
    case 6: return 11;
    case 7: return 12;
    default: return 13;
    }
}
}  // namespace

uint8_t classify_cup_result(const qx3_club* club, const FIXTURE* fixture) {
    if (!club || !fixture) return CUP_RESULT_ORDINARY;
    bool home = club->id == fixture->home_id;
    const qx3_club* h = fixture->home;
    const qx3_club* a = fixture->away;
    int hr = h ? h->reputation / 500 : 0, ar = a ? a->reputation / 500 : 0;
    int gap = home ? hr - ar : ar - hr;
    int own = 0, other = 0;
    club_score(*fixture, home, own, other);
    int d = own - other;
    if (d >= 5) return gap <= (home ? -3 : -8) ? 6 : 1;
    if (d >= 3) {
        if (gap <= (home ? -3 : -8)) return 6;
        return gap <= -1 ? 2 : 4;
    }
    if (d == 2) return gap <= (home ? -9 : -14) ? 6 : 4;
    if (d == 1) {
        if (gap <= (home ? -9 : -14)) return 6;
        if (gap <= -4) return 2;
        if (gap <= -1) return 3;
        return 4;
    }
    if (d == 0) {
        if (gap <= -17) return 6;
        if (gap <= -12) return 2;
        if (gap <= -4) return 3;
        if (gap <= 5) return 4;
        if (gap <= 15) return 5;
        return 6;
    }
    if (d == -1) {
        if (gap <= 2) return 4;
        if (gap <= 6) return 5;
        if (gap == 7) return 7;
        return 6;
    }
    if (d == -2) return gap <= 7 ? 4 : 6;
    return gap <= 2 ? 4 : 6;
}

const char* get_cup_tie_template(int id) {
    if (id < 1 || id > CUP_TIE_TEMPLATE_COUNT) return nullptr;
    return cup_tie_templates[id - 1].text;
}

int choose_cup_tie_template(int branch, bool won, int row, bool aggregate, bool venue) {
    if (branch < 0 || branch > 3 || row < 0 || row > 13) return 0;
    return cup_tie_matrix[branch][row][(won ? 0 : 4) + (aggregate ? 2 : 0) + (venue ? 1 : 0)];
}

namespace {
// Formats a template whose values follow the letters of `values` (grammar
// pairs first, one per name letter, from `codes`).
void format_tie_template(char* out, size_t size, const char* tpl, const char* values, const int* codes,
                         const char* const* names, int g1, int g2) {
    int c[8] = {};
    int n = 0;
    for (const char* v = values; *v; ++v)
        if (*v != 'W' && *v != 'L') c[n++] = codes[*v == 'C' ? 0 : *v == 'O' ? 2 : *v == 'V' ? 3 : 1];
    (void)n;
    std::string key(values);
    // names: C, the second name (R, F or P), O, V.
    const char* C = names[0];
    const char* X = names[1];
    const char* O = names[2];
    const char* V = names[3];
    if (key == "CRWO" || key == "CFWO" || key == "CFLO" || key == "CPWO")
        lang_sprintf(out, size, tpl, c[0], c[0], c[1], c[1], c[2], c[2], C, X, g1, g2, O);
    else if (key == "CRWOV" || key == "CFWOV" || key == "CFLOV" || key == "CPWOV")
        lang_sprintf(out, size, tpl, c[0], c[0], c[1], c[1], c[2], c[2], c[3], c[3], C, X, g1, g2, O, V);
    else if (key == "CRO" || key == "CFO" || key == "CPO")
        lang_sprintf(out, size, tpl, c[0], c[0], c[1], c[1], c[2], c[2], C, X, O);
    else if (key == "CWO")
        lang_sprintf(out, size, tpl, c[0], c[0], c[1], c[1], C, g1, g2, O);
    else if (key == "CWOV")
        lang_sprintf(out, size, tpl, c[0], c[0], c[1], c[1], c[2], c[2], C, g1, g2, O, V);
    else
        out[0] = 0;
}
}  // namespace

void build_cup_tie_news_text(int32_t club_index, const FIXTURE* fixture, uint8_t result_class, uint8_t fate,
                             int16_t next_round, COMP_TEXT* text) {
    if (!fixture || !text) return;
    const FIXTURE& f = *fixture;
    bool home = club_index == f.home_id;
    const qx3_club* club = home ? f.home : f.away;
    const qx3_club* opponent = home ? f.away : f.home;
    if (!club || !opponent) return;
    int own = 0, other = 0;
    club_score(f, home, own, other);
    char score[16];
    lang_sprintf(score, "<%d - Team 1 Goals>-<%d - Team 2 Goals>", own, other);

    const qx3_club_comp* comp = f.comp;
    int16_t cleared = get_round_code_base(f.round_code);
    char fixture_name[500] = "";
    build_comp_stage_round_text(comp, f.stage_code, cleared, 1, fixture_name, sizeof fixture_name);
    int fixture_gender;
    if (f.round_code != 0)
        fixture_gender = get_stage_name_gender(f.round_code, 0);
    else if (f.stage_code != 0)
        fixture_gender = get_stage_name_gender(f.stage_code, 0);
    else
        fixture_gender = comp ? comp->name_gender : 1;

    char venue[200] = "";
    int venue_gender = 0;
    if (f.stadium) {
        int32_t language = get_language();
        if (f.stadium->city)
            std::snprintf(venue, sizeof venue, language == 0 || language == 1 ? "%s, %s" : "%s (%s)", f.stadium->name,
                          f.stadium->city->name);
        else
            std::snprintf(venue, sizeof venue, "%s", f.stadium->name);
        venue_gender = f.stadium->name_gender;
    }
    char next_name[100] = "";
    int next_gender = 0;
    if (next_round >= 1) {
        get_stage_name(next_name, sizeof next_name, next_round, 0);
        next_gender = get_stage_name_gender(next_round, 0);
    }

    bool final_match = cleared == ROUND_FINAL && f.stage_code == 0;
    int branch = next_round >= 1 ? 0 : next_round == -2 ? 1 : final_match ? 3 : 2;
    bool won = !(fate == 2 || fate == 4 || fate == 255);
    int8_t own_code = sb(home ? f.home_outcome : f.away_outcome);
    int8_t other_code = sb(home ? f.away_outcome : f.home_outcome);
    int8_t tie_code = sb(f.home_outcome) != 0 ? sb(f.home_outcome) : sb(f.away_outcome);
    int row;
    if (branch != 1 && (own_code < 0 || other_code < 0)) {
        if (won)
            row = own_code < other_code ? 6 : 7;
        else
            row = own_code > other_code ? 7 : 6;
    } else if (tie_code >= 3 && tie_code <= 8) {
        row = tie_code - 3;
    } else {
        row = row_of_class(result_class);
    }
    bool aggregate = f.home_first_leg_goals != 255;
    int id = choose_cup_tie_template(branch, won, row, aggregate, f.stadium != nullptr);
    if (id < 1) return;
    const CUP_TIE_TEMPLATE& t = cup_tie_templates[id - 1];
    bool prints_l = std::strchr(t.values, 'L') != nullptr;
    bool prints_p = std::strchr(t.values, 'P') != nullptr;
    bool prints_r = std::strchr(t.values, 'R') != nullptr;
    const char* second = prints_r ? next_name : prints_p ? (comp ? comp->name : "") : fixture_name;
    int second_gender = prints_r ? next_gender : prints_p ? (comp ? comp->name_gender : 1) : fixture_gender;
    if (id == 123 || id == 124) second_gender = fixture_gender;
    int codes[4] = {club->short_name_gender, second_gender, opponent->short_name_gender, venue_gender};
    const char* names[4] = {club->short_name, second, opponent->short_name, venue};
    char out[1000];
    if (prints_l)
        format_tie_template(out, sizeof out, t.text, t.values, codes, names, other, own);
    else
        format_tie_template(out, sizeof out, t.text, t.values, codes, names, own, other);
    if (prints_l) lang_sprintf(score, "<%d - Team 1 Goals>-<%d - Team 2 Goals>", other, own);
    if ((id >= 102 && id <= 111) || (id >= 114 && id <= 125))
        std::snprintf(fixture_name, sizeof fixture_name, "%s", comp ? comp->name : "");

    text->set_text(out);
    link_club(text, club);
    link_club(text, opponent);
    if (MATCH_STATS::check_match_id(f.aux_id, f.home_id, f.away_id, static_cast<int16_t>(f.year), static_cast<int16_t>(f.day)))
        text->add_link(score, LINK_MATCH, f.aux_id);
    DATE date = DATE::from_day_of_year(static_cast<int16_t>(f.day), f.year);
    if (comp && (!friendly_manager || friendly_manager->is_comp_active_on(comp, date))) {
        link_comp(text, fixture_name, comp);
        if (next_name[0]) link_comp(text, next_name, comp);
    }
}

int32_t build_cup_tie_headline(int32_t club_index, const FIXTURE* fixture, uint8_t fate, COMP_TEXT* text) {
    if (!fixture || !text) return 0;
    const FIXTURE& f = *fixture;
    const qx3_club* club = club_index == f.home_id ? f.home : f.away;
    if (!club) return 0;
    const qx3_club_comp* comp = f.comp;
    int16_t cleared = get_round_code_base(f.round_code);
    char fixture_name[500] = "";
    build_comp_stage_round_text(comp, f.stage_code, cleared, 2, fixture_name, sizeof fixture_name);
    int g;
    if (cleared == 0) {
        g = get_stage_name_gender(f.stage_code, 0);
        if (g == 0) g = comp ? comp->short_name_gender : 1;
    } else {
        g = get_stage_name_gender(cleared, 0);
    }
    const int cg = club->short_name_gender;
    char out[1000];
    if (fate == 2 || fate == 4 || fate == 255)
        lang_sprintf(out,
                     "{}<%s - Club Name(e.g.Falkirk)>{} defeat in {}<%s - Fixture name - Scottish Cup Third Round)>{}",
                     cg, cg, g, g, club->short_name, fixture_name);
    else
        lang_sprintf(out, "{}<%s - Club Name(e.g.Falkirk)>{} win in {}<%s - Fixture name - Scottish Cup Final>{}", cg,
                     cg, g, g, club->short_name, fixture_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
    return comp ? text->add_link(fixture_name, LINK_COMPETITION, object_of(comp)) : 0;
}

int32_t make_group_link_object(int32_t comp_id, int16_t stage_code) {
    return static_cast<int32_t>(static_cast<uint32_t>(comp_id) * 4194304u + static_cast<uint32_t>(stage_code) * 2048u);
}

void build_group_qualification_text(int32_t club_index, int16_t stage_code, const qx3_club_comp* comp, uint8_t fate,
                                    bool long_form, COMP_TEXT* text) {
    if (!text || !comp) return;
    bool qualified = fate == 6 || fate == 7;
    if (!qualified && fate != 254) return;
    const qx3_club* club = club_by_index(club_index);
    if (!club) return;
    const int cg = club->short_name_gender;
    char out[1000];
    if (long_form) {
        char group[100] = "";
        get_stage_name(group, sizeof group, stage_code, 0);
        int gg = get_stage_name_gender(stage_code, 0);
        lang_sprintf(out,
                     qualified ? "{}<%s - Team Name(e.g.Falkirk)>{} have qualified from {}<%s - Group Name(e.g.Group "
                                 "A)>{} in the {}<%s - Competition Name(e.g.Champions League)>{}."
                               : "{}<%s - Team Name(e.g.Falkirk)>{} have failed to qualify from {}<%s - Group "
                                 "Name(e.g.Group A)>{} in the {}<%s - Competition Name(e.g.Champions League)>{}.",
                     cg, cg, gg, gg, comp->name_gender, comp->name_gender, club->short_name, group, comp->name);
        text->set_text(out);
        link_club(text, club);
        link_comp(text, comp->name, comp);
        if (group[0]) text->add_link(group, LINK_GROUP, make_group_link_object(comp->id, stage_code));
        return;
    }
    const int sg = comp->short_name_gender;
    lang_sprintf(out,
                 qualified ? "{}<%s - Team Name (e.g. Falkirk)>{} qualify from {}<%s - European Championships Name>{} "
                             "group"
                           : "{}<%s - Team Name (e.g. Falkirk)>{} fail to qualify from {}<%s - European Championships "
                             "Name>{} group",
                 cg, cg, sg, sg, club->short_name, comp->short_name);
    text->set_text(out);
    link_club(text, club);
    link_comp(text, comp->short_name, comp);
}

void store_fixture_in_news(const FIXTURE* fixture, NEWS_ITEM* item, uint8_t* index) {
    if (!fixture || !item || !index) return;
    const FIXTURE& f = *fixture;
    int32_t values[18] = {f.home_id,
                          f.away_id,
                          sb(f.home_outcome),
                          sb(f.away_outcome),
                          f.stadium_id,
                          f.comp_id,
                          f.stage_index,
                          f.stage_code,
                          f.round_code,
                          sb(f.home_goals),
                          sb(f.away_goals),
                          sb(f.home_first_leg_goals),
                          sb(f.away_first_leg_goals),
                          sb(f.home_goals_aet),
                          sb(f.away_goals_aet),
                          f.day,
                          f.year,
                          f.aux_id};
    for (int32_t v : values) item->set_argument((*index)++, v);
}

void load_fixture_from_news(const NEWS_ITEM* item, FIXTURE* fixture, uint8_t* index) {
    if (!fixture || !item || !index) return;
    FIXTURE& f = *fixture;
    int32_t v[18];
    for (int32_t& x : v) x = item->get_argument((*index)++);
    f.home_id = v[0];
    f.away_id = v[1];
    f.home_outcome = static_cast<uint8_t>(v[2]);
    f.away_outcome = static_cast<uint8_t>(v[3]);
    f.stadium_id = v[4];
    f.comp_id = v[5];
    f.stage_index = static_cast<int8_t>(v[6]);
    f.stage_code = static_cast<int16_t>(v[7]);
    f.round_code = static_cast<int16_t>(v[8]);
    f.home_goals = static_cast<uint8_t>(v[9]);
    f.away_goals = static_cast<uint8_t>(v[10]);
    f.home_first_leg_goals = static_cast<uint8_t>(v[11]);
    f.away_first_leg_goals = static_cast<uint8_t>(v[12]);
    f.home_goals_aet = static_cast<uint8_t>(v[13]);
    f.away_goals_aet = static_cast<uint8_t>(v[14]);
    f.day = static_cast<uint16_t>(v[15]);
    f.year = static_cast<uint16_t>(v[16]);
    f.aux_id = v[17];
    f.home = comp_records::club_at(f.home_id);
    f.away = comp_records::club_at(f.away_id);
    f.stadium = comp_records::stadium_at(f.stadium_id);
    f.comp = comp_records::comp_at(f.comp_id);
}
