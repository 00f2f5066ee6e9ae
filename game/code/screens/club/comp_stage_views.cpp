// View 1 of the competition screen: a league stage's table (with a small
// group's fixtures), a cup round's ties with the draw, the stage selectors
// and the view's events.
#include "comp_screens.h"
#include "comp_screen_parts.h"

#include "Cup.h"
#include "Database.h"
#include "Database_names.h"
#include "Date.h"
#include "Langlib.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "fix_man.h"
#include "fonts.h"
#include "game_state.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "league.h"
#include "match_stats.h"
#include "menubar.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>

using namespace comp_screen;

namespace {

constexpr int16_t ROUND_CODE_THIRD_PLACE = 140;

int32_t rounds_made(const CUP* cup) {
    int32_t n = 0;
    for (size_t r = 0; r < cup->tie_table.size() && static_cast<int32_t>(r) < const_cast<CUP*>(cup)->rounds(); ++r)
        if (!cup->tie_table[r].empty() && cup->tie_table[r][0].state != 0) ++n;
    return n;
}

// The rounds made in their listing order: the third-place match just before
// the final.
std::vector<int32_t> listed_rounds(CUP* cup) {
    const int32_t made = rounds_made(cup);
    std::vector<int32_t> order;
    const int32_t R = cup->rounds();
    const bool third = R >= 2 && cup->round_table[static_cast<size_t>(R - 1)].round_code == ROUND_CODE_THIRD_PLACE;
    for (int32_t r = 0; r < made; ++r) {
        if (third && r == R - 1) continue;
        if (third && r == R - 2 && made >= R) order.push_back(R - 1);
        order.push_back(r);
    }
    if (third && made >= R && (order.empty() || order.back() != R - 2) &&
        std::find(order.begin(), order.end(), R - 1) == order.end())
        order.push_back(R - 1);
    return order;
}

struct SELECTORS {
    int16_t first = -1;   // the "Stage" selector (655-780)
    int16_t second = -1;  // "Group" or "Round" (528-653)
    int32_t y = 0;
    void first_entry(const char* label, int16_t stage_code, int16_t round_code, int32_t stage, int32_t round) {
        add_stage_selector_entry(&first, 655, y, 780, y + 20, label, stage_code, round_code, stage, round);
    }
    void second_entry(const char* label, int16_t stage_code, int16_t round_code, int32_t stage, int32_t round) {
        add_stage_selector_entry(&second, 528, y, 653, y + 20, label, stage_code, round_code, stage, round);
    }
    bool any() const { return first != -1 || second != -1; }
};

bool stage_counts(COMP* comp, int32_t i) {
    COMP* s = i == -1 ? comp : comp->get_stage(i);
    if (!s) return false;
    if (i >= 0) return true;
    if (LEAGUE* l = dynamic_cast<LEAGUE*>(s)) return l->team_count > 0;
    if (CUP* c = dynamic_cast<CUP*>(s)) return c->rounds() > 0;
    return false;
}

uint16_t human_or_grey(const qx3_club* club) { return club_colour(club); }

}  // namespace

int add_stage_selector_entry(int16_t* menu, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const char* label,
                             int16_t stage_code, int16_t round_code, int32_t stage_index, int32_t round_index) {
    if (!menu || !label) {
        QX_REPORT();
        return 0;
    }
    if (*menu == -1) {
        char text[60];
        lang_sprintf(text, label, "");
        *menu = add_dropdown(x0, y0, x1, y1, text);
    }
    char text[200] = {};
    build_stage_round_text(stage_code, round_code, text, sizeof text, NAME_FULL);
    if (!text[0]) lang_sprintf(text, "League", "");
    add_popup_entry(*menu, text, C_SELECTOR, static_cast<ITEM_DATA>((stage_index + 1) * 1000 + round_index), false);
    return 1;
}

int add_stage_selectors(COMP* comp, int32_t shown, int32_t y) {
    if (!comp) return 0;
    SELECTORS sel;
    sel.y = y;
    if (comp->last_stage_index < 0) {
        CUP* cup = dynamic_cast<CUP*>(comp);
        if (!cup || rounds_made(cup) == 1) return 0;
        for (int32_t r : listed_rounds(cup))
            sel.first_entry("Round", cup->stage_code, cup->round_table[static_cast<size_t>(r)].round_code, -1, r);
        return sel.any();
    }
    for (int32_t i = -1; i <= comp->last_stage_index; ++i) {
        if (!stage_counts(comp, i)) continue;
        COMP* s = i == -1 ? comp : comp->get_stage(i);
        const int32_t family = get_group_stage_family(s->stage_code);
        if (family != -1) {
            int32_t last = i;
            while (last + 1 <= comp->last_stage_index) {
                COMP* n = comp->get_stage(last + 1);
                if (!n || get_group_stage_family(n->stage_code) != family) break;
                ++last;
            }
            const bool whole = (i == -1 || (i == 0 && !stage_counts(comp, -1))) && last == comp->last_stage_index;
            if (whole) {
                for (int32_t k = i; k <= last; ++k) {
                    COMP* g = k == -1 ? comp : comp->get_stage(k);
                    sel.first_entry("Group", g->stage_code, 0, k, 0);
                }
            } else {
                sel.first_entry("Stage", static_cast<int16_t>(family), 0, i, 0);
                if (shown >= i && shown <= last)
                    for (int32_t k = i; k <= last; ++k) {
                        COMP* g = k == -1 ? comp : comp->get_stage(k);
                        sel.second_entry("Group", g->stage_code, 0, k, 0);
                    }
            }
            i = last;
            continue;
        }
        if (dynamic_cast<LEAGUE*>(s)) {
            sel.first_entry("Stage", s->stage_code, 0, i, 0);
            continue;
        }
        CUP* cup = dynamic_cast<CUP*>(s);
        if (!cup) continue;
        const int32_t made = rounds_made(cup);
        if (made == 1) {
            sel.first_entry("Stage", cup->stage_code, cup->round_table[0].round_code, i, 0);
        } else if (cup->stage_code) {
            sel.first_entry("Stage", cup->stage_code, 0, i, 0);
            if (i == shown)
                for (int32_t r : listed_rounds(cup))
                    sel.second_entry("Round", cup->stage_code, cup->round_table[static_cast<size_t>(r)].round_code, i, r);
        } else {
            for (int32_t r : listed_rounds(cup))
                sel.first_entry("Stage", cup->stage_code, cup->round_table[static_cast<size_t>(r)].round_code, i, r);
        }
    }
    return sel.any();
}

// ---- League stage ----

namespace {

const char* fate_letter(int8_t fate) {
    switch (fate) {
    case 0: return "P<%s - COMMENT - promoted>";
    case 1:
    case 2: return "Pl<%s - COMMENT - playoffs>";
    case 3: return "R<%s - COMMENT - relegated>";
    case 5: return "C<%s - COMMENT - league champions>";
    case 6:
    case 7:
    case 8: return "Q<%s - COMMENT - qualified>";
    default: return nullptr;
    }
}

// The zone line before table row i (0-based): 0 none, 1 yellow, 2 orange.
int zone_line_before(const LEAGUE& l, int32_t i, int32_t n) {
    const int32_t p = l.zone_counts[0], pp = l.zone_counts[1], rp = l.zone_counts[2], r = l.zone_counts[3];
    if (p == 0 && (l.league_flags & 1) && i == 1) return 1;
    if (p > 0 && i == p) return 1;
    if (pp > 0 && i == p + pp) return 2;
    if (rp > 0 && i == n - rp - r) return 2;
    if (r > 0 && i == n - r) return 1;
    return 0;
}

int32_t zone_lines_possible(const LEAGUE& l) {
    int32_t k = 0;
    if (l.zone_counts[0] > 0 || (l.league_flags & 1)) ++k;
    if (l.zone_counts[1] > 0) ++k;
    if (l.zone_counts[2] > 0) ++k;
    if (l.zone_counts[3] > 0) ++k;
    return k;
}

bool stage_not_started(LEAGUE* stage, DATE* start) {
    if (stage->schedule.empty()) return false;
    *start = stage->schedule_date(0);
    return current_date < *start;
}

void draw_date_text(int32_t top, int32_t bottom, const DATE& date) {
    char date_text[120] = {};
    date.format_long(date_text, sizeof date_text, 255);
    char text[300];
    lang_sprintf(text, "The draw will be made on {}<%s - date >.", get_day_name_grammar(get_language(), date.get_day_of_week()),
                 date_text);
    add_text_panel(110, top, 780, bottom, 48, colour_black, 1, 3, colour_text, text);
}

void draw_group_fixtures(LEAGUE* stage, int32_t top, int32_t bottom) {
    FIXTURE_LIST* list = slot_object<FIXTURE_LIST>(S_STAGE_LIST);
    if (!list) {
        list = keep_object(S_STAGE_LIST, new FIXTURE_LIST);
        if (fix_man && stage->record && !stage->schedule.empty()) {
            const DATE first = stage->schedule_date(0).subtract_days(7);
            const DATE last = stage->schedule_date(stage->schedule.size() - 1).add_days(21);
            fix_man->get_fixtures(first.day, first.year, last.day, last.year, -1, list, stage->record->id,
                                  stage->own_stage_index, -1);
        }
    }
    static const uint8_t widths[6] = {3, 8, 2, 8, 8, 3};
    const int32_t rows = visible_rows(top + 5, bottom, 0, 2);
    const int16_t area = add_list_area(110, top + 5, 780, bottom, 6, widths, rows);
    int32_t row = 0;
    char text[200];
    for (const FIXTURE& f : *list) {
        if (f.home_goals == 254 || f.home_goals == 253) continue;
        f.get_date().format_numeric(text, sizeof text, 255);
        cell_button(area, 0, row, text, 1, colour_text, C_GROUP_DATE, to_data(&f), colour_navy, TX_CENTRED);
        if (f.home) {
            lang_sprintf(text, "  %s", f.home->short_name);
            cell_button(area, 1, row, text, 2, human_or_grey(f.home), LINK_KIND_CLUB, to_data(f.home));
        }
        if (!f.is_played()) {
            const bool watched = human_manager && human_manager->is_watching_fixture(&f, nullptr);
            if (watched) {
                lang_sprintf(text, "view", "");
                cell_button(area, 2, row, text, 1, colour_light_cyan, LINK_KIND_WATCH_FIXTURE, to_data(&f), 0,
                            TX_CENTRED);
            } else {
                lang_sprintf(text, "v", "");
                cell_button(area, 2, row, text, 2, colour_yellow, LINK_KIND_WATCH_FIXTURE, to_data(&f), 0, TX_CENTRED);
            }
        } else {
            const bool aet = f.home_goals_aet != 255 && f.away_goals_aet != 255;
            lang_sprintf(text, "<%d - home score>:<%d - away score>", aet ? f.home_goals_aet : f.home_goals,
                         aet ? f.away_goals_aet : f.away_goals);
            if (MATCH_STATS::check_match_id(f.aux_id, f.home_id, f.away_id, static_cast<int16_t>(f.year),
                                            static_cast<int16_t>(f.day)))
                cell_button(area, 2, row, text, 2, colour_yellow, LINK_KIND_MATCH_REPORT,
                            static_cast<ITEM_DATA>(f.aux_id), 0, TX_CENTRED);
            else
                cell_text(area, 2, row, text, 2, colour_yellow, 0, TX_CENTRED);
        }
        if (f.away) {
            lang_sprintf(text, "  %s", f.away->short_name);
            cell_button(area, 3, row, text, 2, human_or_grey(f.away), LINK_KIND_CLUB, to_data(f.away));
        }
        char venue[120];
        if (stage->team_kind == COMP_NATIONAL_SIDES) {
            if (f.stadium && f.stadium->city) lang_sprintf(venue, "%s", f.stadium->city->name);
            else lang_sprintf(venue, "Unknown City", "");
        } else {
            if (f.stadium) lang_sprintf(venue, "%s", f.stadium->name);
            else lang_sprintf(venue, "Unknown Stadium", "");
        }
        lang_sprintf(text, "  %s", venue);
        cell_text(area, 4, row, text, 2, colour_orange);
        cell_text(area, 5, row, "-----", 1, colour_text, colour_dark_purple, TX_CENTRED);
        ++row;
    }
    fill_empty_rows(area, row, rows, 6);
    sm().set_area_scroll_row(area, slot32(S_STAGE_SCROLL));
    set_slot(S_STAGE_AREA, area);
}

}  // namespace

void draw_comp_league_stage_view(LEAGUE* stage, int32_t top, int32_t bottom) {
    COMP* comp = sm().get_pointer_parameter<COMP>(S_COMP);
    if (!stage || !comp) {
        QX_REPORT();
        return;
    }
    int32_t t = top;
    char text[300];
    DATE start;
    if (stage_not_started(stage, &start)) {
        if (stage->stage_code) {
            const int32_t family = get_group_stage_family(stage->stage_code);
            get_stage_name(text, sizeof text, static_cast<int16_t>(family != -1 ? family : stage->stage_code), NAME_FULL);
            free_text(110, t, 780, t + 35, text, 3, colour_yellow);
            t += 40;
        }
        draw_date_text(t, bottom, start);
        return;
    }
    const bool has_rounds = !stage->schedule.empty() || stage->round_count > 0;
    const int32_t kind = std::clamp(slot32(S_TABLE_KIND), 0, 2);
    if (has_rounds) {
        const int16_t popup = add_dropdown(110, t, 235, t + 20, "View");
        static const char* kinds[3] = {" Overall", " Home Record", " Away Record"};
        for (int k = 0; k < 3; ++k) {
            lang_sprintf(text, kinds[k], "");
            add_popup_entry(popup, text, C_TABLE_KIND, k, k == kind);
        }
    }
    add_stage_selectors(comp, slot32(S_STAGE), t);

    char name[200] = {};
    if (stage->stage_code) get_stage_name(name, sizeof name, stage->stage_code, NAME_FULL);
    else lang_sprintf(name, "League Table", "");
    if (kind == 0) {
        free_text(110, t + 25, 780, t + 60, name, 3, colour_yellow);
    } else {
        char kind_text[60];
        lang_sprintf(kind_text, kind == 1 ? "Home Record" : "Away Record", "");
        lang_sprintf(text, "<%s - stage and round name> (<%s - table type>)", name, kind_text);
        free_text(110, t + 25, 780, t + 60, text, 3, colour_yellow);
    }

    const int32_t n = static_cast<int32_t>(stage->rows.size());
    const bool mls = comp_records::comp_is(comp->record, well_known::AMERICAN_MAJOR_LEAGUE);
    const bool full = n > 8 || !has_rounds || mls;
    const int16_t lh = static_cast<int16_t>(std::max(1, get_font_height(3)));
    int32_t table_bottom = bottom;
    int32_t rows = 0;
    if (full) {
        rows = visible_rows(t + 65, bottom, 16, 3);
    } else {
        rows = n + 1 + zone_lines_possible(*stage);
        table_bottom = std::min(bottom, t + 65 + rows * lh + 16);
    }
    const bool international = comp->team_kind == COMP_INTERNATIONAL_CLUBS;
    uint8_t widths[11] = {4, 2, 16, 0, 4, 4, 4, 4, 4, 4, 4};
    if (international) {
        widths[2] = 12;
        widths[3] = 4;
    }
    const int16_t area = add_list_area(110, t + 65, 780, table_bottom, 11, widths, rows);
    cell_text(area, 4, 0, "Pld", 1, colour_text, colour_grey, TX_CENTRED);
    lang_sprintf(text, "Won<%s - COMMENT - games won>", "");
    cell_text(area, 5, 0, text, 1, colour_text, colour_grey, TX_CENTRED);
    if (stage->result_rules & 0x20) lang_sprintf(text, "SOW", "");
    else if (stage->result_rules & 1) lang_sprintf(text, "Pen", "");
    else lang_sprintf(text, "Drn", "");
    cell_text(area, 6, 0, text, 1, colour_text, colour_grey, TX_CENTRED);
    lang_sprintf(text, "Lst<%s - COMMENT - games lost>", "");
    cell_text(area, 7, 0, text, 1, colour_text, colour_grey, TX_CENTRED);
    cell_text(area, 8, 0, "For", 1, colour_text, colour_grey, TX_CENTRED);
    cell_text(area, 9, 0, "Ag", 1, colour_text, colour_grey, TX_CENTRED);
    cell_text(area, 10, 0, "Pts", 1, colour_text, colour_grey, TX_CENTRED);

    // The chosen record is shown from a sorted copy: the league keeps its
    // overall order for everything else that reads its table.
    LEAGUE_TABLE table = stage->copy_table();
    const int32_t kept_view = stage->table_view;
    stage->table_view = kind;
    stage->sort_table(&table);
    stage->table_view = kept_view;

    const bool finnish = comp_records::comp_is(comp->record, well_known::FINNISH_FIRST_DIVISION) &&
                         (stage->own_stage_index == 1 || stage->own_stage_index == 2);
    int32_t row = 1;
    const int32_t total_rows = n + 1 + zone_lines_possible(*stage);
    const int32_t rule_right = total_rows > rows ? 756 : 778;
    for (int32_t i = 0; i < n; ++i) {
        const LEAGUE_ROW& r = table[static_cast<size_t>(i)];
        if (const int line = zone_line_before(*stage, i, n)) {
            const uint16_t c = line == 1 ? colour_yellow : colour_orange;
            display()->add_item(GUIO_TEXT, 112, 0, rule_right, 0, 0, row, STYLE_RULE, c, c, TX_LEFT, 1, c, "", 0, 0,
                                0, area);
            ++row;
        }
        const char* ordinal = get_ordinal_text(static_cast<uint32_t>(i + 1), ordinal_other);
        if (has_rounds)
            cell_button(area, 0, row, ordinal, 1, colour_text, C_POSITION, to_data(r.club), colour_navy, TX_CENTRED);
        else
            cell_text(area, 0, row, ordinal, 1, colour_text, colour_navy, TX_CENTRED);
        if (const char* fate = fate_letter(r.fate)) {
            lang_sprintf(text, fate, "");
            cell_text(area, 1, row, text, 1, colour_text, colour_dark_red, TX_CENTRED);
        } else {
            cell_text(area, 1, row, "", 1, colour_text, colour_dark_red, TX_CENTRED);
        }
        if (r.club) {
            cell_button(area, 2, row, r.club->short_name, 3, human_or_grey(r.club), LINK_KIND_CLUB, to_data(r.club));
            if (international && r.club->nation)
                cell_button(area, 3, row, get_nation_three_letter_name(r.club->nation), 2, colour_orange,
                            LINK_KIND_CLUB, to_data(get_national_team(r.club->nation)));
        }
        const LEAGUE_BLOCK& b = kind == 1 ? r.home : kind == 2 ? r.away : r.overall;
        const int played = b.played + (finnish ? (kind == 0 ? 18 : 9) : 0);
        const int figures[7] = {played, b.won, b.drawn, b.lost, b.goals_for, b.goals_against, b.points};
        for (int c = 0; c < 7; ++c) {
            std::snprintf(text, sizeof text, "%d", figures[c]);
            if (c == 6) cell_text(area, 10, row, text, 2, colour_text, colour_dark_purple, TX_CENTRED);
            else cell_text(area, 4 + c, row, text, 2, colour_text, 0, TX_CENTRED);
        }
        ++row;
    }
    if (!full && table_bottom + 5 < bottom) {
        draw_group_fixtures(stage, table_bottom, bottom);
    } else {
        sm().set_area_scroll_row(area, slot32(S_STAGE_SCROLL));
        set_slot(S_STAGE_AREA, area);
    }
}

// ---- Cup stage ----

namespace {

// The last tie with a revealed team and whether it shows only its first.
void revealed_extent(const std::vector<CUP_TIE>& ties, int32_t* last, int32_t* half) {
    *last = -1;
    *half = 0;
    for (size_t i = 0; i < ties.size(); ++i)
        if (ties[i].state != 1 && ties[i].state != 0) {
            *last = static_cast<int32_t>(i);
            *half = ties[i].state == 2 ? 1 : 0;
        }
}

bool round_fully_revealed(const std::vector<CUP_TIE>& ties) {
    for (const CUP_TIE& t : ties)
        if (t.state != 3) return false;
    return !ties.empty();
}

void add_tie_marker(CUP* cup, int16_t area, int32_t column, int32_t row, const qx3_club* club) {
    if (cup->team_kind == COMP_DOMESTIC_CLUBS) add_division_marker(area, column, row, club);
    else if (cup->team_kind == COMP_INTERNATIONAL_CLUBS) add_nation_marker(area, column, row, club);
    else cell_text(area, column, row, "", 1, colour_text, colour_navy, TX_CENTRED);
}

// The clubs that can stand on one side of a tie: its own team, or every
// candidate of its feeder.
std::vector<qx3_club*> side_candidates(CUP* cup, int32_t round, int32_t tie, bool home) {
    std::vector<qx3_club*> out;
    const CUP_TIE& t = cup->tie_table[static_cast<size_t>(round)][static_cast<size_t>(tie)];
    const int16_t entry = home ? t.home : t.away;
    if (entry >= 0) {
        if (qx3_club* c = cup->club_of(entry)) out.push_back(c);
        return out;
    }
    std::vector<int16_t> entries;
    cup->get_possible_teams(round, tie, home ? 1 : 0, entries);
    for (int16_t e : entries)
        if (qx3_club* c = cup->club_of(e)) out.push_back(c);
    return out;
}

int32_t add_side_rows(CUP* cup, int16_t area, int32_t row, const std::vector<qx3_club*>& clubs, bool home) {
    char text[200];
    for (size_t k = 0; k < clubs.size(); ++k) {
        qx3_club* c = clubs[k];
        if (k + 1 < clubs.size())
            lang_sprintf(text, "{}<%s - club name>{} or", static_cast<int>(c->short_name_gender),
                         static_cast<int>(c->short_name_gender), c->short_name);
        else
            lang_sprintf(text, "%s", c->short_name);
        cell_button(area, home ? 2 : 6, row + static_cast<int32_t>(k), text, 3, club_colour(c), LINK_KIND_CLUB,
                    to_data(c));
        add_tie_marker(cup, area, home ? 0 : 8, row + static_cast<int32_t>(k), c);
    }
    return static_cast<int32_t>(clubs.size());
}

void add_tie_score(CUP* cup, int16_t area, int32_t row, int32_t round, int32_t tie) {
    const CUP_TIE& t = cup->tie_table[static_cast<size_t>(round)][static_cast<size_t>(tie)];
    if (t.matches[0].home_goals() == 255) {
        cell_text(area, 4, row, "v", 3, colour_light_cyan, 0, TX_CENTRED);
        return;
    }
    char text[60];
    cell_text(area, 1, row, result_mark_text(static_cast<int8_t>(t.home_result), text, sizeof text), 1, colour_yellow,
              0, TX_CENTRED);
    cell_text(area, 7, row, result_mark_text(static_cast<int8_t>(t.away_result), text, sizeof text), 1, colour_yellow,
              0, TX_CENTRED);
    cell_text(area, 3, row, result_letter_text(static_cast<int8_t>(t.home_result)), 1, colour_yellow, 0, TX_CENTRED);
    cell_text(area, 5, row, result_letter_text(static_cast<int8_t>(t.away_result)), 1, colour_yellow, 0, TX_CENTRED);
    // The latest score the tie has: replay after extra time, replay, second
    // match after extra time, second match (from the other side), first
    // match after extra time, first match.
    struct PICK {
        int match;
        bool aet, swap;
    };
    static const PICK picks[6] = {{2, true, false}, {2, false, false}, {1, true, true},
                                  {1, false, true}, {0, true, false},  {0, false, false}};
    int home = -1, away = -1;
    for (const PICK& p : picks) {
        const CUP_MATCH_RECORD& m = t.matches[p.match];
        const uint8_t a = p.aet ? m.home_goals_aet() : m.home_goals(), b = p.aet ? m.away_goals_aet() : m.away_goals();
        if (a == 255 || b == 255) continue;
        home = p.swap ? b : a;
        away = p.swap ? a : b;
        break;
    }
    char goals[20];
    std::snprintf(goals, sizeof goals, "%d", home);
    lang_sprintf(text, "%s    ", goals);
    cell_text(area, 4, row, text, 3, colour_light_cyan, 0, TX_RIGHT);
    const FIXTURE* played = cup->find_last_tie_fixture(round, tie);
    if (played && played->aux_id != -1 &&
        MATCH_STATS::check_match_id(played->aux_id, played->home_id, played->away_id, static_cast<int16_t>(played->year),
                                    static_cast<int16_t>(played->day)))
        cell_button(area, 4, row, ":", 3, colour_light_cyan, LINK_KIND_MATCH_REPORT, static_cast<ITEM_DATA>(played->aux_id),
                    0, TX_CENTRED);
    else
        cell_text(area, 4, row, ":", 3, colour_light_cyan, 0, TX_CENTRED);
    std::snprintf(goals, sizeof goals, "%d", away);
    lang_sprintf(text, "    %s", goals);
    cell_text(area, 4, row, text, 3, colour_light_cyan, 0, TX_LEFT);
}

}  // namespace

void draw_comp_cup_stage_view(CUP* stage, int32_t top, int32_t bottom) {
    COMP* comp = sm().get_pointer_parameter<COMP>(S_COMP);
    if (!stage || !comp) {
        QX_REPORT();
        return;
    }
    int32_t t = top;
    const int32_t made = rounds_made(stage);
    if (slot32(S_ROUND) == -2) set_slot(S_ROUND, std::max(0, made - 1));
    if (add_stage_selectors(comp, slot32(S_STAGE), t)) t += 25;
    char text[300];
    const int32_t round = slot32(S_ROUND);
    if (made == 0 || round < 0 || round >= stage->rounds() || static_cast<size_t>(round) >= stage->tie_table.size() ||
        stage->tie_table[static_cast<size_t>(round)].empty() ||
        stage->tie_table[static_cast<size_t>(round)][0].state == 0) {
        if (made == 0) {
            if (stage->stage_code) {
                get_stage_name(text, sizeof text, stage->stage_code, NAME_FULL);
                free_text(110, t, 780, t + 35, text, 3, colour_yellow);
            }
            if (stage->active && stage->rounds() > 0) draw_date_text(t + 40, bottom, stage->draw_date(0));
            else {
                lang_sprintf(text, "The draw has not yet been made.", "");
                add_text_panel(110, t + 40, 780, bottom, 48, colour_black, 1, 3, colour_text, text);
            }
        } else {
            lang_sprintf(text, "The draw has not yet been made.", "");
            add_text_panel(110, t, 780, bottom, 48, colour_black, 1, 3, colour_text, text);
        }
        return;
    }
    const CUP_ROUND& descriptor = stage->round_table[static_cast<size_t>(round)];
    const std::vector<CUP_TIE>& ties = stage->tie_table[static_cast<size_t>(round)];
    build_stage_round_text(stage->stage_code, descriptor.round_code, text, sizeof text, NAME_FULL);
    if (text[0]) free_text(110, t, 780, t + 35, text, 3, colour_yellow);
    t += 40;

    int32_t last = -1, half = 0;
    revealed_extent(ties, &last, &half);
    const bool complete = round_fully_revealed(ties);
    if (round >= stage->current_round && descriptor.round_code != ROUND_CODE_THIRD_PLACE) {
        const int32_t language = get_language();
        const int cells = (language == 2 || language == 4 || language == 5) ? 4 : 5;
        const int16_t bar = display()->add_area(110, t, 780, t + 20, static_cast<uint8_t>(cells), nullptr, 1, nullptr, 1,
                                                colour_black, -1);
        bool previous_open = false;
        if (round > stage->current_round && round - 1 >= 0 && static_cast<size_t>(round - 1) < stage->tie_table.size())
            previous_open = !round_fully_revealed(stage->tie_table[static_cast<size_t>(round - 1)]);
        const bool enabled = !previous_open && !complete;
        const bool automatic = slot32(S_DRAW_AUTO) != 0;
        const char* labels[3] = {"Draw Next Team", "Draw All Teams", "Automatic Draw"};
        const int32_t commands[3] = {C_DRAW_NEXT, C_DRAW_ALL, C_DRAW_AUTO};
        for (int c = 0; c < 3; ++c) {
            lang_sprintf(text, labels[c], "");
            if (enabled)
                cell_button(bar, c, 0, text, 1, colour_text, commands[c], c == 2 ? (automatic ? 0 : 1) : 0, colour_grey,
                            TX_CENTRED, c == 2 && automatic ? STYLE_PRESSED : STYLE_CELL);
            else
                cell_text(bar, c, 0, text, 1, colour_text, colour_grey, TX_GREYED);
        }
        const int32_t to_draw =
            (static_cast<int32_t>(ties.size()) - last) * 2 - 1 - (half ? 0 : 1);
        lang_sprintf(text, " <%d - Number(e.g.10)> teams to draw", to_draw);
        cell_text(bar, cells - 1, 0, text, 1, colour_cyan, 0, TX_LEFT);
        if (!complete) set_slot(S_DRAW_STAGE, to_data(stage));
        t += 25;
    }

    static const uint8_t widths[9] = {3, 2, 18, 1, 4, 1, 18, 2, 3};
    const int32_t rows = visible_rows(t, bottom, 16, 3);
    const int16_t area = add_list_area(110, t, 780, bottom, 9, widths, rows);
    int32_t row = 0;
    for (size_t i = 0; i < ties.size(); ++i) {
        const CUP_TIE& tie = ties[i];
        if (tie.state == 1 || tie.state == 0) continue;
        const int32_t first = add_side_rows(stage, area, row, side_candidates(stage, round, static_cast<int32_t>(i), true),
                                            true);
        add_tie_score(stage, area, row, round, static_cast<int32_t>(i));
        int32_t second = 0;
        if (tie.state == 3)
            second = add_side_rows(stage, area, row, side_candidates(stage, round, static_cast<int32_t>(i), false), false);
        row += std::max(1, std::max(first, second));
    }
    // Byes, once the draw is complete or the round is past.
    const int32_t R = stage->rounds();
    if ((round < stage->current_round || complete) && round + 1 < R &&
        stage->round_table[static_cast<size_t>(round + 1)].round_code != ROUND_CODE_THIRD_PLACE) {
        int32_t upto = 0;
        for (int32_t k = 0; k <= round; ++k) upto += stage->round_table[static_cast<size_t>(k)].entrant_count;
        std::vector<int32_t> byes;
        for (int32_t e = 0; e < upto && e < static_cast<int32_t>(stage->entries.size()); ++e) {
            if (stage->entries[static_cast<size_t>(e)].fate != 0 || !stage->entries[static_cast<size_t>(e)].club) continue;
            bool drawn = false;
            for (const CUP_TIE& tie : ties) drawn = drawn || tie.home == e || tie.away == e;
            if (!drawn) byes.push_back(e);
        }
        if (!byes.empty()) {
            if (row > 0) ++row;
            lang_sprintf(text, "Teams given bye", "");
            display()->add_item(GUIO_TEXT, 115, 0, 115 + get_text_width(3, text), 0, 0, row, 0, 0, 0, TX_LEFT, 3,
                                colour_yellow, text, 0, 0, 0, area);
            ++row;
            display()->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, row, STYLE_UNDERLINE, colour_black, colour_black, TX_LEFT, 3,
                                colour_yellow, "", 0, 0, 0, area);
            for (int32_t e : byes) {
                qx3_club* c = stage->club_of(e);
                add_tie_marker(stage, area, 0, row, c);
                cell_button(area, 2, row, c->short_name, 3, club_colour(c), LINK_KIND_CLUB, to_data(c));
                ++row;
            }
        }
    }
    set_slot(S_DRAW_TIE, last);
    set_slot(S_DRAW_HALF, half);
    if (slot32(S_STAGE_SCROLL) == -1) set_slot(S_STAGE_SCROLL, std::max(0, row - rows + 1));
    sm().set_area_scroll_row(area, slot32(S_STAGE_SCROLL));
    set_slot(S_STAGE_AREA, area);
}

int32_t handle_comp_stage_view(int32_t item) {
    COMP* comp = sm().get_pointer_parameter<COMP>(S_COMP);
    if (!comp) return 0;
    auto after_reveal = [] {
        set_slot(S_STAGE_SCROLL, -1);
        reset_fixtures_view();
        return ANSWER_REBUILD;
    };
    if (item == -1) {
        CUP* drawing = sm().get_pointer_parameter<CUP>(S_DRAW_STAGE);
        if (!drawing) return 0;
        const int32_t round = slot32(S_ROUND);
        if (round < 0 || static_cast<size_t>(round) >= drawing->tie_table.size()) return 0;
        const std::vector<CUP_TIE>& ties = drawing->tie_table[static_cast<size_t>(round)];
        const int32_t l = slot32(S_DRAW_TIE), f = slot32(S_DRAW_HALF);
        // Another manager's reveal of the same round: draw it again.
        if (f == 0 && l + 1 < static_cast<int32_t>(ties.size()) && ties[static_cast<size_t>(l + 1)].state >= 2)
            return ANSWER_REBUILD;
        if (f == 1 && l >= 0 && l < static_cast<int32_t>(ties.size()) && ties[static_cast<size_t>(l)].state == 3)
            return ANSWER_REBUILD;
        if (slot32(S_DRAW_AUTO)) {
            const int32_t now = comp_screen_services.clock_ms();
            if (now - slot32(S_DRAW_CLOCK) > 1500) {
                set_slot(S_DRAW_CLOCK, now);
                drawing->schedule_tie(round, -1, 1);
                return after_reveal();
            }
        }
        return 0;
    }
    set_slot(S_STAGE_SCROLL, sm().get_area_value(static_cast<int16_t>(slot32(S_STAGE_AREA))));
    const int32_t command = sm().get_item_command(static_cast<int16_t>(item));
    const ITEM_DATA data = sm().get_item_data(static_cast<int16_t>(item));
    switch (command) {
    case C_SELECTOR: {
        const int32_t stage = static_cast<int32_t>(data / 1000 - 1), round = static_cast<int32_t>(data % 1000);
        if (stage == slot32(S_STAGE) && round == slot32(S_ROUND)) return 0;
        set_slot(S_STAGE, stage);
        set_slot(S_ROUND, round);
        set_slot(S_TABLE_KIND, 0);
        free_slot(S_STAGE_LIST);
        set_slot(S_STAGE_SCROLL, 0);
        return ANSWER_REBUILD;
    }
    case C_DRAW_AUTO:
        set_slot(S_DRAW_AUTO, data);
        set_slot(S_DRAW_CLOCK, comp_screen_services.clock_ms());
        return ANSWER_REBUILD;
    case C_DRAW_NEXT:
    case C_DRAW_ALL: {
        CUP* cup = dynamic_cast<CUP*>(comp->get_stage(slot32(S_STAGE)));
        const int32_t round = slot32(S_ROUND);
        if (!cup || round < 0 || round >= cup->rounds()) return 0;
        if (command == C_DRAW_NEXT) {
            cup->schedule_tie(round, -1, 1);
        } else {
            // Two reveals a tie at most.
            const size_t bound = 2 * cup->tie_table[static_cast<size_t>(round)].size() + 2;
            for (size_t k = 0; k < bound && cup->schedule_tie(round, -1, 1); ++k) {
            }
        }
        return after_reveal();
    }
    case C_TABLE_KIND:
        if (data != slot(S_TABLE_KIND)) {
            set_slot(S_TABLE_KIND, data);
            return ANSWER_REBUILD;
        }
        return 0;
    case C_POSITION: {
        LEAGUE* league = dynamic_cast<LEAGUE*>(comp->get_stage(slot32(S_STAGE)));
        if (!league) return 0;
        open_league_progress_screen_for(league, from_data<qx3_club>(data));
        return ANSWER_REBUILD;
    }
    case C_GROUP_DATE: {
        const FIXTURE* f = from_data<const FIXTURE>(data);
        if (!f) return 0;
        return show_date(f->get_date(), f->is_played());
    }
    default: return 0;
    }
}
