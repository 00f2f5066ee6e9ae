#include "squad_list_views.h"

#include "Database.h"
#include "Database_names.h"
#include "Database_positions.h"
#include "Database_ratings.h"
#include "Database_staff.h"
#include "comp.h"
#include "contract_manager.h"
#include "finance_manager.h"
#include "fonts.h"
#include "game_state.h"
#include "graphics.h"
#include "human_manager.h"
#include "injury_manager.h"
#include "lang_sprintf.h"
#include "match_screen_services.h"
#include "match_services.h"
#include "menubar.h"
#include "national_teams.h"
#include "player_stats.h"
#include "scrman.h"
#include "squad_lists.h"
#include "squad_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t STYLE_BUTTON = 0x1021, STYLE_ENTRY = 16, STYLE_DIVIDER = 0x1000010, STYLE_CELL = 0x30;
constexpr int32_t STYLE_POPUP = 304, STYLE_FRAMED = 48, STYLE_LIST = 2;
constexpr int16_t LEFT = 1, CENTRED = 12;

template <class T> ITEM_DATA to_data(const T* pointer) {
    return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(pointer));
}

DISPLAY* display() { return screen_manager().current_display(); }

const uint8_t STATS_COLUMNS[9] = {1, 2, 5, 12, 13, 14, 15, 16, 17};
const uint8_t MORE_STATS_COLUMNS[9] = {3, 4, 10, 11, 8, 9, 6, 7, 17};

// ---- Menus ----

struct MENUS {
    int16_t area = -1;
    char caption[200] = {};
};

int16_t add_menu_title(MENUS& m, int32_t column, const char* title) {
    DISPLAY* d = display();
    const int16_t item = d->add_item(GUIO_CLICKABLE | GUIO_NO_POPUP_ARROW, 0, 0, 0, 0, column, 0, STYLE_BUTTON,
                                     colour_grey, colour_grey, CENTRED, 1, colour_text, title, 0, 0, 0, m.area);
    return d->add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, STYLE_POPUP, colour_green, item);
}

void add_entry(int16_t popup, const char* text, int32_t command, ITEM_DATA data, bool chosen) {
    const int32_t flags = GUIO_CLICKABLE | (chosen ? GUIO_TICK : 0);
    display()->add_item(flags, 0, 0, 0, 0, 0, 0, STYLE_ENTRY, colour_green, colour_yellow, LEFT, 1, colour_black, text,
                        0, command, data, popup);
}

void add_divider(int16_t popup) {
    display()->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, STYLE_DIVIDER, colour_green, colour_green, CENTRED, 1,
                        colour_black, "", 0, 0, 0, popup);
}

int32_t view_of(int32_t flags) { return flags & SQUAD_VIEW_BITS; }
int32_t sort_key(int32_t flags) { return flags & ~static_cast<int32_t>(SQUAD_SORT_REVERSE) & 0xFFFFFFF; }

void draw_menus(const SQUAD_LIST_VIEW& v, const SQUAD_VIEW_STATE& st, MENUS& m) {
    DISPLAY* d = display();
    m.area = d->add_area(110, v.menu_top, 360, v.menu_top + 20, 2, nullptr, 1, nullptr, 1, 0, -1);
    const SQUAD_LIST_COMMANDS& cmd = v.commands;
    char text[200];
    const int32_t view = view_of(st.view_flags);

    lang_sprintf(text, "View");
    const int16_t views = add_menu_title(m, 0, text);
    const struct {
        const char* text;
        int32_t bit;
        const char* caption;
    } view_entries[] = {
        {" Traditional", SQUAD_VIEW_TRADITIONAL, "Position(s)"},
        {" Contract", SQUAD_VIEW_CONTRACT, "Contract Info"},
        {" Selection<%s - COMMENT - squad view type>", SQUAD_VIEW_SELECTION, "Selection Info"},
        {" Stats", SQUAD_VIEW_STATS, nullptr},
        {" More Stats", SQUAD_VIEW_MORE_STATS, nullptr},
        {" Attributes", SQUAD_VIEW_ATTRIBUTES, nullptr},
        {" Other<%s - COMMENT - club view menu>", SQUAD_VIEW_OTHER, "Other Info"},
    };
    for (const auto& e : view_entries) {
        lang_sprintf(text, e.text, "");
        add_entry(views, text, cmd.view, e.bit, view == e.bit);
        if (view == e.bit && e.caption) lang_sprintf(m.caption, e.caption);
    }
    if (v.view_menu_extra) v.view_menu_extra(views);

    if (view == SQUAD_VIEW_TRADITIONAL) {
        lang_sprintf(text, "Sort By");
        const int16_t sorts = add_menu_title(m, 1, text);
        const bool selection = is_selection_team(v.club);
        const struct {
            const char* text;
            int32_t key;
        } sort_entries[] = {
            {" Name", 0x4},           {" Position(s)", 0x8},      {" Squad Number", 0x20},   {" Form", 0x80},
            {" Morale", 0x100},       {" Condition", 0x200},      {selection ? " Club" : " Nationality", 0x2000},
            {" Age", 0x4000},         {" Int. Caps", 0x8000},     {" Int. Goals", 0x10000},  {" Basic Wage", 0x20000},
            {" Contract Expiry", 0x40000}, {" Value", 0x80000},   {nullptr, 0},              {" Goals", 0x100000},
            {" Conceded", 0x200000},  {" Assists", 0x400000},     {" Av. Rating", 0x800000},
        };
        const int32_t key = sort_key(st.sort_flags);
        for (const auto& e : sort_entries) {
            if (!e.text) {
                add_divider(sorts);
                continue;
            }
            lang_sprintf(text, e.text);
            add_entry(sorts, text, cmd.sort, e.key, key == e.key);
            if (key == e.key) lang_sprintf(m.caption, e.text + 1);
        }
    } else if (view == SQUAD_VIEW_STATS || view == SQUAD_VIEW_MORE_STATS) {
        lang_sprintf(text, "Competitions");
        const int16_t scopes = add_menu_title(m, 1, text);
        for (int scope = 1; scope <= 6; ++scope) {
            char name[200];
            PLAYER_STATS::get_scope_name(scope, name, sizeof name);
            std::snprintf(text, sizeof text, " %s", name);
            add_entry(scopes, text, cmd.scope, scope, st.stats_scope == scope);
            if (st.stats_scope == scope) lang_sprintf(m.caption, "<%s - scope e.g. Overall> Stats", name);
        }
    } else if (view == SQUAD_VIEW_ATTRIBUTES) {
        lang_sprintf(text, "Attributes");
        const int16_t groups = add_menu_title(m, 1, text);
        const struct {
            const char* text;
            int32_t bit;
            const char* caption;
        } group_entries[] = {
            {"Physical", SQUAD_GROUP_PHYSICAL, "Physical Attributes"},
            {"Mental", SQUAD_GROUP_MENTAL, "Mental Attributes"},
            {"Goalkeeping", SQUAD_GROUP_GOALKEEPING, "Goalkeeping Attributes"},
            {"Defensive", SQUAD_GROUP_DEFENSIVE, "Defensive Attributes"},
            {"Attacking", SQUAD_GROUP_ATTACKING, "Attacking Attributes"},
        };
        for (const auto& e : group_entries) {
            const bool chosen = (st.view_flags & e.bit) != 0;
            lang_sprintf(text, e.text);
            add_entry(groups, text, cmd.view, e.bit, chosen);
            if (chosen) lang_sprintf(m.caption, e.caption);
        }
    }
}

// ---- Cells ----

struct ROW_CONTEXT {
    const SQUAD_LIST_VIEW* view;
    const SQUAD_VIEW_STATE* state;
    bool national;
    bool selection_team;
    int16_t area;
};

void add_text(int16_t area, int32_t column, int32_t row, int16_t font, uint16_t colour, int16_t align,
              const char* text, uint16_t back = 0, int32_t style = 0) {
    display()->add_item(GUIO_TEXT, 0, 0, 0, 0, column, row, style, back, back, align, font, colour, text, 0, 0, 0,
                        area);
}
void add_link(int16_t area, int32_t column, int32_t row, int16_t font, uint16_t colour, int16_t align,
              const char* text, int32_t command, ITEM_DATA data, uint16_t back = 0, int32_t style = 0) {
    display()->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, column, row, style, back, back, align, font, colour,
                        text, 0, command, data, area);
}

void add_status_cell(const ROW_CONTEXT& rc, int32_t column, int32_t row, qx3_staff* p) {
    const bool club_screen = rc.view->mode == 3;
    const uint8_t code = get_player_status_code(p, rc.view->club, rc.view->fixture);
    struct LOOK {
        const char* text;
        uint16_t* back;
        uint16_t* fore;
        int32_t club_command, national_command;
    };
    uint16_t ochre = pack_colour(180, 180, 0);
    const LOOK none{nullptr, nullptr, nullptr, 0, 0};
    LOOK look = none;
    switch (code) {
    case 21:
        if (!club_screen) return;
        look = {"Abs", &colour_dark_red, &colour_text, 2011, 2011};
        break;
    case 1: look = {"Wpm", &colour_navy, &colour_text, 2011, 2016}; break;
    case 2: look = {"Cup<%s - COMMENT - ineligible for cup match>", &colour_navy, &colour_text, 2011, 2016}; break;
    case 3: look = {"Ine", &colour_navy, &colour_text, 2011, 2016}; break;
    case 4: look = {"", &colour_navy, &colour_text, 2005, 2005}; break;
    case 5: look = {"Sus", &colour_dark_red, &colour_text, 2009, 2014}; break;
    case 6: look = {"Inj", &colour_dark_red, &colour_text, 2008, 2013}; break;
    case 7: look = {"Fgn", &colour_navy, &colour_text, 2011, 2011}; break;
    case 8: look = {"Inj", &colour_brown, &colour_text, 2008, 2013}; break;
    case 9: look = {"Fgn", &colour_navy, &colour_text, 2011, 2011}; break;
    case 10: look = {"Yel", &ochre, &colour_black, 2009, 2014}; break;
    case 11: look = {"Bid", &colour_dark_grey, &colour_yellow, 2011, 2011}; break;
    case 12: look = {"Wnt", &colour_dark_grey, &colour_yellow, 2011, 2011}; break;
    case 13: look = {"Req", &colour_dark_grey, &colour_yellow, 2011, 2011}; break;
    case 14: look = {"Lst<%s - COMMENT - transfer listed by club>", &colour_dark_grey, &colour_yellow, 2011, 2011}; break;
    case 15: look = {"Loa", &colour_dark_grey, &colour_yellow, 2011, 2011}; break;
    case 16: look = {"Ctr", &colour_dark_grey, &colour_yellow, 2010, 2010}; break;
    case 17: look = {"Ret ", &colour_dark_grey, &colour_yellow, 2011, 2016}; break;
    case 18: look = {"Bos ", &colour_dark_grey, &colour_yellow, 2011, 2011}; break;
    case 19: look = {"Unh ", &colour_dark_grey, &colour_yellow, 2011, 2011}; break;
    case 20: look = {"Fut ", &colour_dark_grey, &colour_yellow, 2011, 2011}; break;
    case 22: look = {"Tir ", &colour_brown, &colour_text, 2008, 2008}; break;
    case 23:
        look = {"Sct<%s - COMMENT - player scouted by human manager>", club_screen ? &colour_dark_grey : &colour_navy,
                club_screen ? &colour_yellow : &colour_text, 2011, 2016};
        break;
    case 24: look = {"Trn", &colour_dark_grey, &colour_yellow, 2011, 2011}; break;
    default: return;
    }
    char text[1000];
    if (code == 4) {
        std::snprintf(text, sizeof text, "%s", squad_status_text());
        qx3_club* side = find_international_duty(p, current_date, rc.view->club, nullptr, 0);
        if (!side) {
            display()->add_item(GUIO_TEXT | (club_screen ? GUIO_NOT_DROP_TARGET : 0), 0, 0, 0, 0, column, row,
                                STYLE_CELL, *look.back, *look.back, CENTRED, 1, *look.fore, text, 0, 0, 0, rc.area);
            return;
        }
        display()->add_item(GUIO_CLICKABLE | (club_screen ? GUIO_NOT_DROP_TARGET : GUIO_TEXT), 0, 0, 0, 0, column,
                            row, STYLE_CELL, *look.back, *look.back, CENTRED, 1, *look.fore, text, 0, LINK_KIND_CLUB,
                            to_data(side), rc.area);
        return;
    }
    lang_sprintf(text, look.text, "");
    display()->add_item(GUIO_CLICKABLE | (club_screen ? GUIO_NOT_DROP_TARGET : GUIO_TEXT), 0, 0, 0, 0, column, row,
                        STYLE_CELL, *look.back, *look.back, CENTRED, 1, *look.fore, text, 0,
                        rc.national ? look.national_command : look.club_command, to_data(p), rc.area);
}

void add_name_cell(const ROW_CONTEXT& rc, int32_t column, int32_t row, qx3_staff* p, bool traditional,
                   const STAFF_CONTRACT* with_club) {
    char name[200];
    database.get_staff_name(p, name, sizeof name, traditional ? 4 : 1);
    const bool generated = is_generated_staff(p);
    const bool club_screen = rc.view->mode == 3;
    // The club screen stars the three key players of a club no human runs.
    bool key = false;
    if (club_screen && !is_team_human_controlled(rc.view->club, 1, 1, nullptr, 0))
        for (int32_t id : rc.view->key_players) key = key || (id >= 0 && id == p->id);
    if (key) {
        const size_t n = std::strlen(name);
        if (n + 1 < sizeof name) name[n] = '*', name[n + 1] = 0;
    }
    const uint16_t plain = key ? colour_white : colour_text;
    uint16_t colour = plain;
    int32_t command = LINK_KIND_STAFF;
    if (rc.national && p->club_contracted && is_team_controlled_by_current_manager(p->club_contracted, nullptr, 1)) {
        colour = colour_yellow, command = LINK_KIND_STAFF_2012;
    } else if (!rc.national && p->nation_contracted &&
               is_team_controlled_by_current_manager(p->nation_contracted, nullptr, 1)) {
        colour = colour_yellow, command = LINK_KIND_STAFF;
    } else if (rc.national && generated) {
        colour = colour_grey, command = LINK_KIND_STAFF_2012;
    } else if (generated) {
        colour = colour_grey, command = LINK_KIND_STAFF;
    } else if (rc.national) {
        colour = plain, command = LINK_KIND_STAFF_2012;
    } else if ((with_club && with_club->type() == CONTRACT_TYPE_TRIAL) || find_national_contract(p)) {
        static const uint16_t azure = pack_colour(0, 128, 255);
        colour = !club_screen || p->club_contracted == rc.view->club ? colour_cyan : azure;
    }
    add_link(rc.area, column, row, traditional ? 3 : 2, colour, LEFT, name, command, to_data(p));
}

// The value text and whether it is a button (command 13).
bool value_text(qx3_staff* p, char* text, int length) {
    if (p->club_contracted && p->estimated_value) CASH::write_text(p->estimated_value, text, length, 5);
    else lang_sprintf(text, static_cast<size_t>(length), "Free");
    return !is_generated_staff(p) && p->club_contracted &&
           is_team_controlled_by_current_manager(p->club_contracted, nullptr, 1);
}

void wage_text(const STAFF_CONTRACT* c, char* text, int length) {
    char wage[200];
    c->format_wage(wage, sizeof wage, 1);
    if (std::strlen(wage) > 8) c->format_wage(wage, sizeof wage, 2);
    std::snprintf(text, static_cast<size_t>(length), "  %s", wage);
}

void condition_text(qx3_staff* p, char* text, int length) {
    if (INJURY_MANAGER::get_injury_status(p) == 2) lang_sprintf(text, static_cast<size_t>(length), "Inj");
    else lang_sprintf(text, static_cast<size_t>(length), "%d%%", condition_percentage(p));
}

void form_text(qx3_staff* p, char* text, int length) {
    if (is_generated_staff(p)) std::snprintf(text, static_cast<size_t>(length), "-");
    else PLAYER_STATS::get_form_text(p, text, length);
}

void nation_link(const ROW_CONTEXT& rc, int32_t column, int32_t row, qx3_staff* p, int16_t align) {
    if (!p->nation) return;
    add_link(rc.area, column, row, 2, colour_light_cyan, align, get_nation_three_letter_name(p->nation),
             LINK_KIND_CLUB, to_data(get_national_team(p->nation)));
}

// The Traditional view's fourth cell, by the sort key in force.
void add_sort_cell(const ROW_CONTEXT& rc, int32_t column, int32_t row, qx3_staff* p, const STAFF_CONTRACT* with_club,
                   const STAFF_CONTRACT* club_contract) {
    const int32_t key = sort_key(rc.state->sort_flags);
    char text[300] = {};
    const int16_t a = rc.area;
    switch (key) {
    case 0x20: {
        const int n = std::abs(SQUAD_MANAGER::get_squad_number(p, rc.view->club));
        if (SQUAD_MANAGER::club_uses_squad_numbers(rc.view->club) && n) std::snprintf(text, sizeof text, "%d", n);
        add_text(a, column, row, 2, colour_yellow, CENTRED, text);
        return;
    }
    case 0x80:
        form_text(p, text, sizeof text);
        add_text(a, column, row, 1, colour_yellow, CENTRED, text);
        return;
    case 0x100:
        format_player_morale(p, text, sizeof text);
        add_text(a, column, row, 2, colour_yellow, CENTRED, text);
        return;
    case 0x200:
        condition_text(p, text, sizeof text);
        add_text(a, column, row, 2, colour_yellow, CENTRED, text);
        return;
    case 0x2000:
        if (rc.selection_team) {
            if (p->club_contracted)
                add_link(a, column, row, 2, colour_yellow, LEFT, p->club_contracted->short_name, LINK_KIND_CLUB,
                         to_data(p->club_contracted));
        } else if (p->nation) {
            add_link(a, column, row, 2, colour_yellow, CENTRED, get_nation_three_letter_name(p->nation), LINK_KIND_CLUB,
                     to_data(get_national_team(p->nation)));
        }
        return;
    case 0x4000: std::snprintf(text, sizeof text, "%d", p->year_of_birth); break;
    case 0x8000: std::snprintf(text, sizeof text, "%d", p->int_apps); break;
    case 0x10000: std::snprintf(text, sizeof text, "%d", p->int_goals); break;
    case 0x20000: {
        const STAFF_CONTRACT* c = with_club ? with_club : club_contract;
        if (c) wage_text(c, text, sizeof text);
        add_text(a, column, row, 2, colour_yellow, LEFT, text);
        return;
    }
    case 0x40000: {
        const STAFF_CONTRACT* c = with_club ? with_club : club_contract;
        if (c) {
            char end[200];
            c->format_contract_end(end, sizeof end);
            std::snprintf(text, sizeof text, "  %s", end);
        }
        add_text(a, column, row, 2, colour_yellow, LEFT, text);
        return;
    }
    case 0x80000: {
        const bool button = value_text(p, text, sizeof text);
        if (button)
            add_link(a, column, row, 2, colour_yellow, CENTRED, text, rc.view->commands.transfer_status, to_data(p));
        else
            add_text(a, column, row, 2, colour_yellow, CENTRED, text);
        return;
    }
    case 0x100000:
    case 0x200000:
    case 0x400000:
    case 0x800000: {
        const int id = key == 0x100000 ? 2 : key == 0x200000 ? 3 : key == 0x400000 ? 5 : 17;
        PLAYER_STATS::format_stat(p, 6, id, text, sizeof text);
        break;
    }
    default:
        if (p->player) get_player_position_text(p->player, text, sizeof text, POSITION_TEXT_SHORT);
        add_text(a, column, row, 2, colour_yellow, LEFT, text);
        return;
    }
    add_text(a, column, row, 2, colour_yellow, CENTRED, text);
}

void add_value_column(const ROW_CONTEXT& rc, int32_t row, qx3_staff* p) {
    char text[200];
    const bool button = value_text(p, text, sizeof text);
    if (button)
        add_link(rc.area, 12, row, 1, colour_text, CENTRED, text, rc.view->commands.transfer_status, to_data(p),
                 colour_dark_purple, STYLE_CELL);
    else
        add_text(rc.area, 12, row, 1, colour_text, CENTRED, text, colour_dark_purple, STYLE_CELL);
}

void add_view_cells(const ROW_CONTEXT& rc, int32_t row, qx3_staff* p, const STAFF_CONTRACT* with_club,
                    const STAFF_CONTRACT* club_contract) {
    const int32_t view = view_of(rc.state->view_flags);
    const int16_t a = rc.area;
    char text[300];
    switch (view) {
    case SQUAD_VIEW_CONTRACT: {
        if (rc.selection_team) {
            if (p->club_contracted) {
                std::snprintf(text, sizeof text, "  %s", p->club_contracted->short_name);
                add_link(a, 3, row, 2, colour_light_cyan, LEFT, text, LINK_KIND_CLUB, to_data(p->club_contracted));
            } else {
                add_text(a, 3, row, 2, colour_light_cyan, LEFT, "  -");
            }
        } else if (with_club && is_team_controlled_by_current_manager(rc.view->club, nullptr, 1)) {
            char word[200];
            with_club->format_squad_status(word, sizeof word);
            std::snprintf(text, sizeof text, "  %s", word);
            add_link(a, 3, row, 2, colour_light_cyan, LEFT, text, rc.view->commands.transfer_status, to_data(p));
        } else {
            add_text(a, 3, row, 2, colour_light_cyan, LEFT, "  -");
        }
        const STAFF_CONTRACT* c = with_club ? with_club : club_contract;
        if (c) wage_text(c, text, sizeof text);
        else std::snprintf(text, sizeof text, "  -");
        add_text(a, 4, row, 2, colour_yellow, LEFT, text);
        if (c) {
            char end[200];
            c->format_contract_end(end, sizeof end);
            std::snprintf(text, sizeof text, "  %s", end);
        } else {
            std::snprintf(text, sizeof text, "  -");
        }
        add_text(a, 5, row, 2, colour_yellow, LEFT, text);
        if (!rc.national) {
            if (club_contract) {
                char clause[200];
                const int code = club_contract->format_release_clause_short(clause, sizeof clause);
                std::snprintf(text, sizeof text, "  %s", clause);
                if (code == 2) add_link(a, 6, row, 2, colour_red, LEFT, text, LINK_KIND_STAFF_2010, to_data(p));
                else if (code == 1) add_link(a, 6, row, 2, colour_orange, LEFT, text, LINK_KIND_STAFF_2010, to_data(p));
                else add_text(a, 6, row, 2, colour_orange, LEFT, text);
            } else {
                add_text(a, 6, row, 2, colour_orange, LEFT, "  -");
            }
        }
        break;
    }
    case SQUAD_VIEW_SELECTION: {
        char position[100] = {};
        if (p->player) get_player_position_text(p->player, position, sizeof position, POSITION_TEXT_SHORT);
        std::snprintf(text, sizeof text, "  %s", position);
        add_text(a, 3, row, 2, colour_light_cyan, LEFT, text);
        form_text(p, text, sizeof text);
        add_text(a, 4, row, 1, colour_yellow, CENTRED, text);
        format_player_morale(p, text, sizeof text);
        add_text(a, 5, row, 2, colour_yellow, CENTRED, text);
        condition_text(p, text, sizeof text);
        add_text(a, 6, row, 2, colour_orange, CENTRED, text);
        PLAYER_STATS::format_stat(p, 6, 1, text, sizeof text);
        add_text(a, 7, row, 2, colour_light_cyan, CENTRED, text);
        PLAYER_STATS::format_stat(p, 6, 17, text, sizeof text);
        add_text(a, 8, row, 2, colour_light_cyan, CENTRED, text);
        break;
    }
    case SQUAD_VIEW_STATS:
    case SQUAD_VIEW_MORE_STATS: {
        const uint8_t* ids = view == SQUAD_VIEW_STATS ? STATS_COLUMNS : MORE_STATS_COLUMNS;
        for (int k = 0; k < 9; ++k) {
            PLAYER_STATS::format_stat(p, rc.state->stats_scope, ids[k], text, sizeof text);
            add_text(a, 3 + k, row, 2, ids[k] == 17 ? colour_yellow : colour_light_cyan, CENTRED, text);
        }
        break;
    }
    case SQUAD_VIEW_ATTRIBUTES: {
        uint8_t ids[9];
        get_squad_attribute_columns(rc.state->view_flags & SQUAD_GROUP_BITS, ids);
        for (int k = 0; k < 9; ++k) {
            std::snprintf(text, sizeof text, "%d", get_player_attribute(p, ids[k]));
            add_text(a, 3 + k, row, 2, colour_light_cyan, CENTRED, text);
        }
        break;
    }
    case SQUAD_VIEW_OTHER: {
        nation_link(rc, 3, row, p, CENTRED);
        std::snprintf(text, sizeof text, "%d", p->year_of_birth);
        add_text(a, 4, row, 2, colour_light_cyan, CENTRED, text);
        std::snprintf(text, sizeof text, "%d", p->int_apps);
        add_text(a, 5, row, 2, colour_light_cyan, CENTRED, text);
        std::snprintf(text, sizeof text, "%d", p->int_goals);
        add_text(a, 6, row, 2, colour_light_cyan, CENTRED, text);
        form_text(p, text, sizeof text);
        add_text(a, 7, row, 1, colour_yellow, CENTRED, text);
        format_player_morale(p, text, sizeof text);
        add_text(a, 8, row, 2, colour_yellow, CENTRED, text);
        condition_text(p, text, sizeof text);
        add_text(a, 9, row, 2, colour_orange, CENTRED, text);
        break;
    }
    default: break;
    }
    add_value_column(rc, row, p);
}

void draw_player(const ROW_CONTEXT& rc, int32_t column, int32_t row, qx3_staff* p, bool traditional) {
    if (rc.view->mode_cell) rc.view->mode_cell(rc.area, column, row, p);
    add_status_cell(rc, column + 1, row, p);
    const STAFF_CONTRACT* with_club = is_generated_staff(p) ? nullptr : find_contract_with_club(p, rc.view->club);
    const STAFF_CONTRACT* club_contract = find_club_contract(p);
    add_name_cell(rc, column + 2, row, p, traditional, with_club);
    if (traditional) add_sort_cell(rc, column + 3, row, p, with_club, club_contract);
    else add_view_cells(rc, row, p, with_club, club_contract);
}

void add_header(int16_t area, int32_t column, const char* text, int32_t command, ITEM_DATA data) {
    const int16_t align = text[0] == ' ' ? LEFT : CENTRED;
    display()->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, column, 0, STYLE_BUTTON, colour_grey, colour_grey, align, 1,
                        colour_text, text, 0, command, data, area);
}

void draw_headers(const SQUAD_LIST_VIEW& v, const SQUAD_VIEW_STATE& st, int16_t area, bool national,
                  bool selection_team) {
    char text[200];
    const int32_t view = view_of(st.view_flags);
    const SQUAD_LIST_COMMANDS& cmd = v.commands;
    if (v.mode == 3) {
        lang_sprintf(text, "Pkd");
        add_header(area, 0, text, cmd.sort, 0x1);
    } else if (v.mode == 2) {
        add_header(area, 0, "Eur", cmd.sort, 0x40);
    } else {
        add_header(area, 0, "Sqn", cmd.sort, 0x20);
    }
    lang_sprintf(text, "Inf");
    add_header(area, 1, text, cmd.sort, 0x2);
    lang_sprintf(text, "   Name");
    add_header(area, 2, text, cmd.sort, 0x4);
    auto header = [&](int32_t column, const char* t, int32_t key) {
        lang_sprintf(text, t);
        add_header(area, column, text, cmd.sort, key);
    };
    switch (view) {
    case SQUAD_VIEW_CONTRACT:
        header(3, selection_team ? "   Club" : "   Squad Status", 0x10);
        header(4, "   Basic Wage", 0x20000);
        header(5, "   Contract Expiry", 0x40000);
        if (!national) header(6, "   Releases", 0x2000000);
        break;
    case SQUAD_VIEW_SELECTION:
        header(3, "   Position", 0x8);
        header(4, "Form", 0x80);
        header(5, "Morale", 0x100);
        header(6, "Cond.", 0x200);
        get_stat_column_name(1, text, sizeof text);
        add_header(area, 7, text, cmd.sort, 0x10000000);
        get_stat_column_name(17, text, sizeof text);
        add_header(area, 8, text, cmd.sort, 0x800000);
        break;
    case SQUAD_VIEW_STATS:
    case SQUAD_VIEW_MORE_STATS: {
        const uint8_t* ids = view == SQUAD_VIEW_STATS ? STATS_COLUMNS : MORE_STATS_COLUMNS;
        for (int k = 0; k < 9; ++k) {
            get_stat_column_name(ids[k], text, sizeof text);
            add_header(area, 3 + k, text, cmd.stat_sort, ids[k]);
        }
        break;
    }
    case SQUAD_VIEW_ATTRIBUTES: {
        uint8_t ids[9];
        get_squad_attribute_columns(st.view_flags & SQUAD_GROUP_BITS, ids);
        for (int k = 0; k < 9; ++k) {
            get_player_attribute_name(ids[k], text, sizeof text, 1);
            add_header(area, 3 + k, text, cmd.attribute_sort, ids[k]);
        }
        break;
    }
    case SQUAD_VIEW_OTHER:
        header(3, "Nat.", 0x1000);
        header(4, "Age", 0x4000);
        header(5, "Caps", 0x8000);
        header(6, "Goals", 0x10000);
        header(7, "Form", 0x80);
        header(8, "Morale", 0x100);
        header(9, "Cond.", 0x200);
        break;
    default: break;
    }
    header(12, "Value", 0x80000);
}

const uint8_t* column_proportions(int32_t view, bool national) {
    static const uint8_t contract[13] = {5, 5, 24, 14, 14, 15, 11, 0, 0, 0, 0, 0, 10};
    static const uint8_t contract_national[13] = {5, 5, 24, 18, 18, 18, 0, 0, 0, 0, 0, 0, 10};
    static const uint8_t selection[13] = {5, 5, 24, 14, 10, 12, 6, 6, 6, 0, 0, 0, 10};
    static const uint8_t stats[13] = {5, 5, 24, 6, 6, 6, 6, 6, 6, 6, 6, 6, 10};
    static const uint8_t other[13] = {5, 5, 24, 8, 6, 6, 6, 10, 12, 6, 0, 0, 10};
    switch (view) {
    case SQUAD_VIEW_CONTRACT: return national ? contract_national : contract;
    case SQUAD_VIEW_SELECTION: return selection;
    case SQUAD_VIEW_OTHER: return other;
    default: return stats;
    }
}

}  // namespace

void get_squad_attribute_columns(int32_t group, uint8_t out[9]) {
    static const uint8_t physical[9] = {1, 3, 5, 15, 17, 21, 26, 27, 30};
    static const uint8_t mental[9] = {2, 4, 6, 9, 10, 16, 24, 29, 31};
    static const uint8_t goalkeeping[9] = {1, 3, 14, 17, 21, 22, 23, 24, 27};
    static const uint8_t defensive[9] = {1, 15, 17, 19, 21, 23, 26, 27, 28};
    static const uint8_t attacking[9] = {7, 8, 11, 13, 20, 22, 25, 12, 18};
    const uint8_t* ids = group & SQUAD_GROUP_MENTAL        ? mental
                         : group & SQUAD_GROUP_GOALKEEPING ? goalkeeping
                         : group & SQUAD_GROUP_DEFENSIVE   ? defensive
                         : group & SQUAD_GROUP_ATTACKING   ? attacking
                                                           : physical;
    std::memcpy(out, ids, 9);
    std::qsort(out, 9, 1, compare_attributes_by_short_name);
}

int16_t draw_squad_list_view(const SQUAD_LIST_VIEW& v, const SQUAD_VIEW_STATE& st) {
    DISPLAY* d = display();
    if (!d || !v.club) return -1;
    MENUS menus;
    draw_menus(v, st, menus);
    d->add_item(GUIO_TEXT, 110, v.menu_top + 25, 780, v.menu_top + 60, 0, 0, v.mode == 3 ? STYLE_LIST : 0, 0, 0,
                CENTRED, 3, colour_yellow, menus.caption, 0, 0, 0, -1);

    ROW_CONTEXT rc{&v, &st, is_national_team(v.club), is_selection_team(v.club), -1};
    const int32_t view = view_of(st.view_flags);
    const int32_t count = static_cast<int32_t>(v.players.size());
    int16_t list_area;
    if (view == SQUAD_VIEW_TRADITIONAL) {
        static const uint8_t widths[8] = {6, 5, 30, 16, 6, 5, 30, 16};
        const int32_t rows = std::max(1, (v.bottom - v.top - 16) / std::max(1, get_font_height(3)));
        list_area = d->add_area(110, v.top, 780, v.bottom, 8, widths, static_cast<uint8_t>(std::min(rows, 255)),
                                nullptr, STYLE_LIST, 0, -1);
        rc.area = list_area;
        for (int32_t k = 0; k < count; ++k) draw_player(rc, (k % 2) * 4, k / 2, v.players[static_cast<size_t>(k)], true);
    } else {
        const int32_t r = std::max(2, (v.bottom - v.top - 16) / std::max(1, get_font_height(2)));
        const int32_t h = static_cast<int32_t>(std::lround(static_cast<double>(v.bottom - v.top - 16) / r));
        d->add_area(110, v.top, 780, v.bottom, 1, nullptr, 1, nullptr, STYLE_FRAMED, 0, -1);
        const int32_t x1 = r - 1 < count ? 758 : 780;
        const uint8_t* widths = column_proportions(view, rc.national);
        const int16_t headers = d->add_area(110, v.top + 8, x1, v.top + 7 + h, 13, widths, 1, nullptr, 1, 0, -1);
        draw_headers(v, st, headers, rc.national, rc.selection_team);
        list_area = d->add_area(110, v.top + 8 + h, 780, v.bottom - 8, 13, widths, static_cast<uint8_t>(r - 1),
                                nullptr, STYLE_LIST, 0, -1);
        rc.area = list_area;
        for (int32_t k = 0; k < count; ++k) draw_player(rc, 0, k, v.players[static_cast<size_t>(k)], false);
    }
    if (list_area >= 0 && v.first_row > 0) d->set_area_scroll_row(list_area, v.first_row);
    return list_area;
}

int32_t handle_squad_list_command(int32_t command, ITEM_DATA data, SQUAD_VIEW_STATE& st) {
    const int32_t value = static_cast<int32_t>(data);
    const int32_t reverse = static_cast<int32_t>(SQUAD_SORT_REVERSE);
    switch (command) {
    case SQUAD_COMMAND_VIEW:
        if (st.view_flags & value) return 0;
        if (value & SQUAD_VIEW_BITS) st.view_flags = (st.view_flags & ~SQUAD_VIEW_BITS) | (value & SQUAD_VIEW_BITS);
        else if (value & SQUAD_GROUP_BITS)
            st.view_flags = (st.view_flags & ~SQUAD_GROUP_BITS) | (value & SQUAD_GROUP_BITS);
        else return 0;
        return ANSWER_REBUILD;
    case SQUAD_COMMAND_SCOPE:
        if (value < 1 || value > 6 || value == st.stats_scope) return 0;
        st.stats_scope = value;
        return ANSWER_REBUILD;
    case SQUAD_COMMAND_SORT:
        st.sort_flags = st.sort_flags == value ? value | reverse : value;
        return ANSWER_REBUILD;
    case SQUAD_COMMAND_STAT_SORT:
        st.sort_flags = st.sort_flags == static_cast<int32_t>(SQUAD_SORT_STATS_COLUMN) && st.stats_id == value
                            ? static_cast<int32_t>(SQUAD_SORT_STATS_COLUMN) | reverse
                            : static_cast<int32_t>(SQUAD_SORT_STATS_COLUMN);
        st.stats_id = value;
        return ANSWER_REBUILD;
    case SQUAD_COMMAND_ATTRIBUTE_SORT:
        st.sort_flags = st.sort_flags == static_cast<int32_t>(SQUAD_SORT_ATTRIBUTE_COLUMN) && st.attribute_id == value
                            ? static_cast<int32_t>(SQUAD_SORT_ATTRIBUTE_COLUMN) | reverse
                            : static_cast<int32_t>(SQUAD_SORT_ATTRIBUTE_COLUMN);
        st.attribute_id = value;
        return ANSWER_REBUILD;
    case SQUAD_COMMAND_TRANSFER_STATUS: {
        qx3_staff* p = reinterpret_cast<qx3_staff*>(static_cast<intptr_t>(data));
        if (!p) return 0;
        open_transfer_status_screen(p, nullptr, -1, 0);
        return ANSWER_REDRAW;
    }
    default: return 0;
    }
}
