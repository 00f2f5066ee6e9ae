#include "award_screens.h"

#include "Database.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "adjectives.h"
#include "award_manager.h"
#include "club_subscreen_common.h"
#include "comp_records.h"
#include "errors.h"
#include "formation.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "menubar.h"
#include "news.h"
#include "people_screens.h"
#include "pitch.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace club_sub;

namespace {

constexpr int SLOT_AWARD = 0, SLOT_TEAM = 1;
constexpr int SLOT_VOTING = 1;
constexpr int32_t CONTENT_TOP = 145, CONTENT_BOTTOM = 535;

AWARD* shown_award() { return sm().get_pointer_parameter<AWARD>(SLOT_AWARD); }

NATION_AWARDS* set_of(const AWARD* a) {
    if (!award_manager || !a || a->set_index < 0 || a->set_index >= AWARD_SET_SLOTS) return nullptr;
    return award_manager->sets[a->set_index];
}

int human_index(const qx3_staff* s) {
    if (!s || !database.staff || database.staff_count < 16) return -1;
    const int64_t i = s - database.staff - (database.staff_count - 16);
    return i >= 0 && i < 16 ? static_cast<int>(i) : -1;
}

qx3_staff* staff_at(int32_t index) {
    return index >= 0 && index < database.staff_count && database.staff ? &database.staff[index] : nullptr;
}

qx3_club* club_at_index(int32_t index) { return comp_records::club_at(index); }

// An award's name: the long name in set 1, else the short name.
const char* award_name(const AWARD* a) {
    if (!a || !a->staff_comp) return "";
    return a->set_index == 1 ? a->staff_comp->name : a->staff_comp->short_name;
}

bool is_human_team(const qx3_club* c) { return c && is_team_human_controlled(c, 0, 1, nullptr, 0); }

// A person of stored name ids: his name, linked while the record still
// bears it; highlighted by the club's (or person's) human management.
void person_cell(int16_t area, int32_t column, int32_t row, int32_t first, int32_t second, int32_t common,
                 int32_t staff_index, const qx3_club* club, bool team_view, uint16_t plain, int16_t font = 2,
                 int form = 1) {
    char name[200] = {};
    get_staff_name_from_ids(first, second, common, name, sizeof name, form, staff_index);
    char text[220];
    lang_sprintf(text, "  %s", name);
    qx3_staff* s = staff_at(staff_index);
    bool human = is_human_team(club);
    if (!team_view && s) human = human || is_human_team(s->nation_contracted) || human_index(s) >= 0;
    const uint16_t colour = human ? colour_yellow : plain;
    if (s && staff_matches_name(s, first, second, common, nullptr))
        link(area, column, row, text, LINK_KIND_STAFF, to_data(s), colour, font);
    else
        cell(area, column, row, text, colour, font);
}

void club_cell(int16_t area, int32_t column, int32_t row, const qx3_club* club, uint16_t colour = 0) {
    if (!club) {
        cell(area, column, row, "");
        return;
    }
    link(area, column, row, club->short_name, LINK_KIND_CLUB, to_data(club), colour ? colour : colour_text);
}

void no_awards_panel(int32_t top, int32_t bottom) {
    char text[100];
    lang_sprintf(text, "No awards have been made.");
    add_text_panel(110, top, 780, bottom, STYLE_FRAMED, colour_black, 1, 3, colour_text, text);
}

// ---- Yearly award ----

void year_place_row(int16_t area, int32_t row, const YEAR_AWARD& a, const YEAR_AWARD_PLACE& p, int ordinal,
                    const char* label) {
    if (ordinal) cell(area, 0, row, get_ordinal_text(static_cast<uint32_t>(ordinal), ordinal_other), colour_text);
    else cell(area, 0, row, label, colour_text);
    if (p.staff < 0) {
        for (int c = 1; c < 4; ++c) cell(area, c, row, "");
        return;
    }
    qx3_club* club = club_at_index(p.club);
    person_cell(area, 1, row, p.first_name_id, p.second_name_id, p.common_name_id, p.staff, club, false, colour_text);
    club_cell(area, 2, row, club);
    char text[20] = {};
    if (a.show_values) std::snprintf(text, sizeof text, "%d", p.value);
    cell(area, 3, row, text, colour_yellow, 2, RIGHT);
}

void draw_year_award_view(const YEAR_AWARD& a, int32_t top, int32_t bottom) {
    const std::vector<YEAR_AWARD_RESULT> history = a.get_history();
    if (history.empty()) {
        no_awards_panel(top, bottom);
        return;
    }
    DISPLAY* d = display();
    const YEAR_AWARD_RESULT& newest = history.back();
    char text[60];
    format_award_season(newest.year, a.season_years, text, sizeof text);
    d->add_item(GUIO_TEXT, 110, top, 780, top + 35, 0, 0, 2, 0, 0, CENTRED, 6, colour_yellow, text, 0, 0, 0, -1);
    const int32_t block_top = top + 40;
    const int32_t block_bottom = block_top + 3 * std::max(1, get_font_height(3)) + 16;
    static const uint8_t top_widths[4] = {2, 12, 10, 3};
    const int16_t places = d->add_area(110, block_top, 780, block_bottom, 4, top_widths, 3, nullptr, STYLE_FRAMED, 0, -1);
    for (int i = 0; i < 3; ++i) year_place_row(places, i, a, newest.places[i], i + 1, nullptr);
    static const uint8_t widths[4] = {3, 11, 10, 3};
    const int32_t list_top = block_bottom + 5;
    const int32_t rows = rows_for(bottom - list_top, 2);
    const int16_t area = d->add_area(110, list_top, 780, bottom, 4, widths, static_cast<uint8_t>(rows), nullptr, 2, 0, -1);
    int32_t row = 0;
    for (auto it = history.rbegin() + 1; it != history.rend(); ++it) {
        format_award_season(it->year, a.season_years, text, sizeof text);
        year_place_row(area, row, a, it->places[0], 0, text);
        ++row;
    }
    fill_rows(area, 4, row, rows);
}

// ---- Monthly award ----

void draw_month_award_view(const MONTH_AWARD& a, int32_t top, int32_t bottom) {
    if (a.month_count == 0 || a.months[0].winner < 0) {
        no_awards_panel(top, bottom);
        return;
    }
    static const uint8_t widths[3] = {5, 12, 10};
    const int32_t rows = rows_for(bottom - top - 16, 3);
    const int16_t area = display()->add_area(110, top, 780, bottom, 3, widths, static_cast<uint8_t>(rows), nullptr,
                                             STYLE_FRAMED, 0, -1);
    int32_t row = 0;
    for (int i = 0; i < a.month_count && i < 12; ++i, ++row) {
        const MONTH_DATA& m = a.months[i];
        cell(area, 0, row, get_month_name(m.month % 12), colour_text, 3);
        qx3_staff* s = staff_at(m.winner);
        if (!s) continue;
        char name[200] = {}, text[220];
        database.get_staff_name(s, name, sizeof name, 1);
        lang_sprintf(text, "  %s", name);
        qx3_club* club = club_at_index(m.winner_club);
        const bool human = is_human_team(club) || is_human_team(s->nation_contracted) || human_index(s) >= 0;
        link(area, 1, row, text, LINK_KIND_STAFF, to_data(s), human ? colour_yellow : colour_text, 3);
        club_cell(area, 2, row, club);
    }
}

// ---- Team award ----

// The pitch point of a formation position on a pitch drawn in the
// rectangle: goal at the bottom, forwards at the top.
void draw_team_award_view(const TEAM_AWARD& a, int32_t top, int32_t bottom) {
    const std::vector<TEAM_AWARD_RESULT> history = a.get_history();
    if (history.empty()) {
        no_awards_panel(top, bottom);
        return;
    }
    DISPLAY* d = display();
    const int32_t count = static_cast<int32_t>(history.size());
    int32_t back = static_cast<int32_t>(sm().get_parameter(SLOT_TEAM));
    if (back < 0 || back >= count) back = 0;
    const TEAM_AWARD_RESULT& team = history[static_cast<size_t>(count - 1 - back)];
    // Upright, own goal at the bottom; the shirts stand on its playing area.
    int32_t pitch_left = 480, pitch_top = top, pitch_right = 780, pitch_bottom = bottom;
    draw_pitch(480, top, 780, bottom, &pitch_left, &pitch_top, &pitch_right, &pitch_bottom, 0, -1, 4.0f);
    const int32_t caption_top = top + (count >= 2 ? 25 : 0);
    char text[120], a_date[60], b_date[60];
    const bool season_team = team.period_start.day == -1;
    if (season_team) {
        if (a.season_years) std::snprintf(text, sizeof text, "%d/%02d", team.period_start.year, team.period_end.year % 100);
        else std::snprintf(text, sizeof text, "%d", team.period_start.year);
    } else if (team.period_start == team.period_end) {
        team.period_start.format_long(text, sizeof text, 255);
    } else {
        team.period_start.format_numeric(a_date, sizeof a_date, 255);
        team.period_end.format_numeric(b_date, sizeof b_date, 255);
        lang_sprintf(text, "%s - %s", a_date, b_date);
    }
    d->add_item(GUIO_TEXT, 110, caption_top, 470, caption_top + 35, 0, 0, 2, 0, 0, CENTRED, 6, colour_yellow, text, 0,
                0, 0, -1);
    if (count >= 2) {
        static const uint8_t bar_widths[2] = {1, 1};
        const int16_t bar = d->add_area(530, caption_top - 25, 780, caption_top - 5, 2, bar_widths, 1, nullptr, 0, 0, -1);
        char unit[20];
        lang_sprintf(unit, season_team ? "Year" : "Date");
        const bool older = back + 1 < count, newer = back > 0;
        std::snprintf(text, sizeof text, "<< %s", unit);
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, STYLE_FRAMED, colour_grey, colour_grey, older ? CENTRED : DIMMED,
                    1, colour_text, text, 0, older ? AWARD_CMD_OLDER : 0, 0, bar);
        std::snprintf(text, sizeof text, "%s >>", unit);
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 1, 0, STYLE_FRAMED, colour_grey, colour_grey, newer ? CENTRED : DIMMED,
                    1, colour_text, text, 0, newer ? AWARD_CMD_NEWER : 0, 0, bar);
    }
    static const uint8_t widths[4] = {14, 7, 60, 45};
    const int32_t rows = 11 + a.substitutes;
    const int16_t area = d->add_area(110, caption_top + 40, 470, bottom, 4, widths, static_cast<uint8_t>(std::min(rows, 20)),
                                     nullptr, 2, 0, -1);
    for (int32_t r = 0; r < rows && r < 20; ++r) {
        const TEAM_SLOT& s = team.slots[r];
        const bool sub = r >= 11;
        std::snprintf(text, sizeof text, "%d", s.squad_number ? s.squad_number : r + 1);
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, r, sub ? 0x30 : 0, pack_colour(0, 0, 64), pack_colour(0, 0, 64), CENTRED,
                    2, colour_text, text, 0, 0, 0, area);
        if (s.staff < 0) continue;
        qx3_club* club = club_at_index(s.club);
        person_cell(area, 2, r, s.first_name_id, s.second_name_id, s.common_name_id, s.staff, club, true,
                    sub ? colour_dark_grey : colour_text);
        club_cell(area, 3, r, club);
    }
    // The eleven on the pitch, each where his formation slot stands.
    FORMATION formation;
    formation.init_default();
    a.fill_formation(&formation);
    for (int slot_index = 0; slot_index < 11; ++slot_index) {
        const TEAM_SLOT& s = team.slots[slot_index];
        if (s.staff < 0) continue;
        int32_t x = 0, y = 0;
        if (!get_position_marker_point(formation.get_slot_position(slot_index, 0), pitch_left, pitch_top, pitch_right,
                                       pitch_bottom, &x, &y, 0))
            continue;
        uint16_t fg = colour_white, bg = colour_red;
        if (qx3_club* club = club_at_index(s.club)) get_club_colours(club, 1, &fg, &bg);
        std::snprintf(text, sizeof text, "%d", s.squad_number ? s.squad_number : slot_index + 1);
        d->add_item(GUIO_TEXT | GUIO_NOT_DROP_TARGET, x - 13, y - 18, x + 13, y + 8, 0, 0, 0x30, bg, bg, CENTRED, 1, fg,
                    text, 0, 0, 0, -1);
        char name[200] = {};
        get_staff_name_from_ids(s.first_name_id, s.second_name_id, s.common_name_id, name, sizeof name, 5, s.staff);
        qx3_staff* person = staff_at(s.staff);
        const bool linked = person && staff_matches_name(person, s.first_name_id, s.second_name_id, s.common_name_id,
                                                         nullptr);
        d->add_item(linked ? GUIO_TEXT | GUIO_CLICKABLE : GUIO_TEXT, x - 30, y + 6 - 5, x + 30, y + 6 + 5, 0, 0, 0, 0,
                    0, CENTRED, 0, colour_text, name, 0, linked ? LINK_KIND_STAFF : 0, linked ? to_data(person) : 0,
                    -1);
    }
}

// The awards of the set that share the award's competition, in set order.
std::vector<AWARD*> same_comp_awards(const NATION_AWARDS* set, const AWARD* award) {
    std::vector<AWARD*> out;
    if (!set) return out;
    for (AWARD* a : set->awards)
        if (a && a->comp == award->comp) out.push_back(a);
    return out;
}

}  // namespace

void format_award_season(int32_t year, int32_t season_years, char* buffer, int32_t length) {
    if (!buffer || length <= 0) return;
    if (season_years) std::snprintf(buffer, static_cast<size_t>(length), "%d/%02d", year - season_years, year % 100);
    else std::snprintf(buffer, static_cast<size_t>(length), "%d", year);
}

void open_award_screen(qx3_staff_comp* record) {
    if (!record) {
        QX_REPORT();
        return;
    }
    AWARD* award = award_manager ? award_manager->find_award_by_staff_comp(record) : nullptr;
    if (!award) {
        QX_REPORT();
        return;
    }
    if (!sm().go_to_screen(draw_award_screen, handle_award_screen, 0)) return;
    sm().set_parameter(SLOT_AWARD, SCREEN_MANAGER::to_param(award));
    sm().set_parameter(SLOT_TEAM, 0);
}

void open_staff_comp_award_screen(qx3_staff_comp* record) { open_award_screen(record); }

// The award the screen shows, its background set: the award's own picture,
// else its competition's. Null (reported) without an award to show.
static AWARD* shown_award_with_background() {
    AWARD* award = shown_award();
    if (!award || !award->staff_comp) {
        QX_REPORT();
        return nullptr;
    }
    if (!award->comp) set_award_background(award->staff_comp, 0, 0);
    else if (!set_award_background(award->staff_comp, 0, 1)) set_comp_background(award->comp, 0, 0);
    return award;
}

void draw_award_screen() {
    DISPLAY* d = display();
    if (!d) return;
    AWARD* award = shown_award_with_background();
    if (!award) return;
    NATION_AWARDS* set = set_of(award);
    // Title.
    uint16_t fg = colour_text, bg = colour_black;
    char title[200];
    if (award->comp) {
        get_comp_colours(award->comp, &fg, &bg);
        lang_sprintf(title, "{}<%s - competition>{} Awards", award->comp->short_name_gender,
                     award->comp->short_name_gender, award->comp->short_name);
    } else if (set && set->nation) {
        if (qx3_club* side = get_national_team(set->nation)) get_club_colours(side, 1, &fg, &bg);
        char nationality[60] = {};
        get_nationality_name(set->nation, nationality, sizeof nationality, 2);
        lang_sprintf(title, "{}<%s - nationality>{} Awards", 100, 100, nationality);
    } else {
        get_comp_colours(comp_records::comp_at(well_known::FIFA_WORLD_CUP), &fg, &bg);
        lang_sprintf(title, "International Awards");
    }
    d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, STYLE_FRAMED, bg, bg, CENTRED, 7, fg, title, 0, 0, 0, -1);
    // Competition switcher: one entry per run of awards of one competition.
    if (set) {
        struct GROUP {
            const qx3_club_comp* comp;
            std::vector<AWARD*> awards;
        };
        std::vector<GROUP> groups;
        for (AWARD* a : set->awards) {
            if (!a) continue;
            if (groups.empty() || groups.back().comp != a->comp) groups.push_back({a->comp, {}});
            groups.back().awards.push_back(a);
        }
        if (groups.size() >= 2) {
            size_t position = 0;
            for (const GROUP& g : groups)
                for (size_t i = 0; i < g.awards.size(); ++i)
                    if (g.awards[i] == award) position = i;
            const int16_t item = d->add_item(GUIO_CLICKABLE, 105, 15, 120, 35, 0, 0, STYLE_FRAMED, colour_grey,
                                             colour_grey, CENTRED, 1, colour_text, "", 0, 0, 0, -1);
            const int16_t popup = d->add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, STYLE_POPUP, colour_green, item);
            char text[120];
            for (const GROUP& g : groups) {
                if (g.comp) std::snprintf(text, sizeof text, " %s", g.comp->short_name);
                else lang_sprintf(text, " Overall");
                AWARD* target = g.awards[position < g.awards.size() ? position : 0];
                popup_entry(popup, text, AWARD_CMD_SWITCH_COMP, to_data(target), g.comp == award->comp);
            }
        }
    }
    build_menubar(4);
    d->add_item(GUIO_TEXT, 100, 80, 790, 125, 0, 0, 2, 0, 0, CENTRED, 6, colour_yellow, award_name(award), 0, 0, 0, -1);
    int32_t top = CONTENT_TOP;
    const std::vector<AWARD*> siblings = same_comp_awards(set, award);
    bool bar_line = false;
    if (siblings.size() >= 2) {
        char text[60];
        lang_sprintf(text, "View");
        const int16_t popup = popup_button(110, top, 235, top + 20, text);
        for (AWARD* a : siblings) {
            char entry[120];
            std::snprintf(entry, sizeof entry, " %s", award_name(a));
            popup_entry(popup, entry, AWARD_CMD_AWARD, to_data(a), a == award);
        }
        bar_line = true;
    }
    if (award->kind == AWARD_KIND_YEAR) {
        const YEAR_AWARD* y = static_cast<const YEAR_AWARD*>(award);
        if (y->shortlist && !y->shortlist->entries.empty()) {
            char text[60];
            lang_sprintf(text, "Nominations");
            d->add_item(GUIO_CLICKABLE, 655, top, 780, top + 20, 0, 0, STYLE_FRAMED, colour_grey, colour_grey, CENTRED, 1,
                        colour_text, text, 0, AWARD_CMD_NOMINATIONS, 0, -1);
            bar_line = true;
        }
    }
    if (bar_line) top += 25;
    if (set) set->update_award(award);
    switch (award->kind) {
    case AWARD_KIND_YEAR: draw_year_award_view(*static_cast<const YEAR_AWARD*>(award), top, CONTENT_BOTTOM); break;
    case AWARD_KIND_MONTH: draw_month_award_view(*static_cast<const MONTH_AWARD*>(award), top, CONTENT_BOTTOM); break;
    default: draw_team_award_view(*static_cast<const TEAM_AWARD*>(award), top, CONTENT_BOTTOM); break;
    }
    add_back_next_buttons(!sm().at_history_start(0), !sm().at_history_end());
}

int32_t handle_award_screen(int32_t item) {
    const int32_t command = item == -1 ? 0 : sm().get_item_command(static_cast<int16_t>(item));
    const ITEM_DATA data = item == -1 ? 0 : sm().get_item_data(static_cast<int16_t>(item));
    AWARD* award = shown_award();
    switch (command) {
    case AWARD_CMD_SWITCH_COMP:
        if (AWARD* target = from_data<AWARD>(data)) open_award_screen(target->staff_comp);
        return ANSWER_REDRAW;
    case AWARD_CMD_AWARD:
        sm().set_parameter(SLOT_AWARD, data);
        sm().set_parameter(SLOT_TEAM, 0);
        return ANSWER_REBUILD;
    case AWARD_CMD_NOMINATIONS: open_award_nominations_screen(award); return ANSWER_REDRAW;
    case AWARD_CMD_OLDER:
    case AWARD_CMD_NEWER:
        if (award && award->kind == AWARD_KIND_TEAM) {
            const int64_t team = sm().get_parameter(SLOT_TEAM) + (command == AWARD_CMD_OLDER ? 1 : -1);
            sm().set_parameter(SLOT_TEAM, std::max<int64_t>(0, team));
            return ANSWER_REBUILD;
        }
        break;
    default: break;
    }
    const int32_t answer = handle_menubar_command(item);
    return answer ? answer : handle_link_item_command(item);
}

void open_award_nominations_screen(AWARD* award) {
    if (!award) {
        QX_REPORT();
        return;
    }
    int16_t vote = -2;
    if (award->kind == AWARD_KIND_YEAR) {
        const YEAR_AWARD* y = static_cast<const YEAR_AWARD*>(award);
        if (y->shortlist) vote = y->shortlist->get_human_vote(sm().current_view().manager);
    }
    const bool voting = vote == -1;
    if (!sm().go_to_screen(draw_award_nominations_screen, handle_award_nominations_screen, voting ? 1 : 0)) return;
    sm().set_parameter(SLOT_AWARD, SCREEN_MANAGER::to_param(award));
    sm().set_parameter(SLOT_VOTING, voting ? 1 : 0);
}

int32_t on_award_vote_news_action(qx3_staff* manager, int32_t news_id) {
    NEWS_ITEM item;
    if (!manager || !NEWS::find_news_item(manager, news_id, &item)) return 0;
    AWARD* award = award_manager ? award_manager->get_award(item.arguments[0], item.arguments[1]) : nullptr;
    if (!award) return 0;
    open_award_nominations_screen(award);
    return ANSWER_REDRAW;
}

void draw_award_nominations_screen() {
    DISPLAY* d = display();
    if (!d) return;
    AWARD* award = shown_award_with_background();
    if (!award) return;
    NATION_AWARDS* set = set_of(award);
    uint16_t fg = colour_text, bg = colour_black;
    if (award->comp) get_comp_colours(award->comp, &fg, &bg);
    else if (set && set->nation && get_national_team(set->nation)) get_club_colours(get_national_team(set->nation), 1, &fg, &bg);
    else get_comp_colours(comp_records::comp_at(well_known::FIFA_WORLD_CUP), &fg, &bg);
    d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, STYLE_FRAMED, bg, bg, CENTRED, 7, fg, award->staff_comp->name, 0, 0,
                0, -1);
    char text[220];
    lang_sprintf(text, "Nominations");
    d->add_item(GUIO_TEXT, 100, 80, 790, 125, 0, 0, 2, 0, 0, CENTRED, 6, colour_yellow, text, 0, 0, 0, -1);
    build_menubar(4);
    const YEAR_AWARD* y = award->kind == AWARD_KIND_YEAR ? static_cast<const YEAR_AWARD*>(award) : nullptr;
    const AWARD_SHORTLIST* list = y ? y->shortlist : nullptr;
    qx3_staff* manager = sm().current_view().manager;
    const int16_t vote = list ? list->get_human_vote(manager) : -2;
    const bool voting = sm().get_parameter(SLOT_VOTING) != 0;
    static const uint8_t widths[3] = {3, 2, 2};
    const int32_t rows = rows_for(374, 3);
    const int16_t area = d->add_area(110, 145, 780, 535, 3, widths, static_cast<uint8_t>(rows), nullptr, 2, 0, -1);
    int32_t row = 0;
    const uint16_t own_choice = colour_light_cyan;
    for (size_t i = 0; list && i < list->entries.size(); ++i) {
        const NOMINEE& n = list->entries[i];
        qx3_staff* s = staff_at(n.staff);
        if (!s) continue;
        char name[200] = {};
        database.get_staff_name(s, name, sizeof name, 1);
        lang_sprintf(text, "  %s", name);
        qx3_club* club = club_at_index(n.club);
        const uint16_t colour = static_cast<int16_t>(i) == vote ? own_choice
                                : is_human_team(club)            ? colour_yellow
                                                                 : colour_text;
        if (voting && vote == -1)
            button(area, 0, row, text, NOMINATIONS_CMD_VOTE, to_data(s), colour, 3);
        else
            link(area, 0, row, text, LINK_KIND_STAFF, to_data(s), colour, 3);
        club_cell(area, 1, row, club);
        if (s->nation) {
            qx3_club* side = get_national_team(s->nation);
            if (side) link(area, 2, row, s->nation->short_name, LINK_KIND_CLUB, to_data(side), colour_text);
            else cell(area, 2, row, s->nation->short_name);
        }
        ++row;
    }
    fill_rows(area, 3, row, rows);
    if (voting) {
        char back[20], next[20];
        lang_sprintf(back, "Back");
        lang_sprintf(next, "Next");
        const BAR_BUTTON buttons[2] = {{back, NOMINATIONS_CMD_BACK, true}, {next, ANSWER_FORWARD, !sm().at_history_end()}};
        static const uint8_t bar_widths[2] = {1, 1};
        bottom_bar(buttons, 2, bar_widths);
    } else {
        add_back_next_buttons(!sm().at_history_start(0), !sm().at_history_end());
    }
}

int32_t handle_award_nominations_screen(int32_t item) {
    const int32_t command = item == -1 ? 0 : sm().get_item_command(static_cast<int16_t>(item));
    const ITEM_DATA data = item == -1 ? 0 : sm().get_item_data(static_cast<int16_t>(item));
    AWARD* award = shown_award();
    qx3_staff* manager = sm().current_view().manager;
    if (command == NOMINATIONS_CMD_VOTE && award) {
        qx3_staff* nominee = from_data<qx3_staff>(data);
        if (award_manager) award_manager->set_vote_context(manager, nominee, award->set_index, award->award_index);
        open_staff_screen(nominee, 1, 1, 0, 0);
        return ANSWER_REDRAW;
    }
    if (command == NOMINATIONS_CMD_BACK) {
        if (award_manager && award)
            award_manager->set_vote_context(manager, nullptr, award->set_index, award->award_index);
        return ANSWER_CLOSE_MAIN;
    }
    const int32_t answer = handle_menubar_command(item);
    return answer ? answer : handle_link_item_command(item);
}
