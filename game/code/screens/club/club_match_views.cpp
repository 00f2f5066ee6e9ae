// The club screen's Next Match and Fixtures views and their commands.
#include "club_match_views.h"

#include "Database.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "Database_clubs.h"
#include "key_nation.h"
#include "well_known.h"
#include "club_fixture_rows.h"
#include "club_screen_season.h"
#include "club_screen_services.h"
#include "club_screen_views.h"
#include "club_screens.h"
#include "comp.h"
#include "comp_util.h"
#include "comp_text.h"
#include "contract_manager.h"
#include "errors.h"
#include "file_screens.h"
#include "friendly_arrange_screens.h"
#include "fix_man.h"
#include "fixture.h"
#include "fonts.h"
#include "friendly.h"
#include "game_state.h"
#include "graphics.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "injury_manager.h"
#include "lang_sprintf.h"
#include "match_neighbours.h"
#include "match_screen_services.h"
#include "match_stats.h"
#include "past_meetings_screen.h"
#include "menubar.h"
#include "national_teams.h"
#include "player_stats.h"
#include "reserve_comp.h"
#include "scrman.h"
#include "staff_contracts.h"
#include "transfer_manager.h"
#include "weather.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

enum : int32_t {
    CMD_PREVIOUS_SEASON = 16,
    CMD_NEXT_SEASON = 17,
    CMD_CANCEL = 18,
    CMD_ARRANGE = 19,
    CMD_FIXTURE_DATE = 20,
    CMD_PICK_FRIENDLY = 21,
    CMD_PICK_REQUEST = 22,
    CMD_PICK_TOUR = 23,
    CMD_PICK_TOURNAMENT = 24,
    CMD_LEAVE_CANCEL = 25,
    CMD_PROGRESS = 29,
    CMD_PAST_MEETINGS = 30,
    CMD_PREVIOUS_FIXTURE = 38,
    CMD_NEXT_FIXTURE = 39,
};

SCREEN_MANAGER& sm() { return screen_manager(); }
int second_team() { return static_cast<int>(cs_param(CS_SECOND_TEAM)); }
void release_fixture_list(void* p) { delete static_cast<std::vector<FIXTURE>*>(p); }
void release_fixture(void* p) { delete static_cast<FIXTURE*>(p); }

uint16_t azure() { return pack_colour(0, 128, 255); }

int16_t area_button(int16_t area, int32_t column, const char* text, int32_t command, int32_t style = 48) {
    const bool on = command != 0;
    return sm().add_item(on ? GUIO_CLICKABLE : GUIO_TEXT, 0, 0, 0, 0, column, 0, style, colour_grey, colour_grey,
                         on ? 12 : 44, 1, colour_text, text, 0, command, 0, area);
}

qx3_club* opponent_of(const FIXTURE* f, const qx3_club* club) {
    if (!f) return nullptr;
    return f->home == club ? f->away : f->home;
}

// The competition line's link rule (row 1 and the last meeting).
bool comp_link_allowed(const FIXTURE* f) {
    if (!f || !f->comp || !get_comp(f->comp_id)) return false;
    if (well_known::RESERVE >= 0 && f->comp_id == well_known::RESERVE) return false;
    if (FRIENDLY::is_friendly_record(f->comp)) return false;
    return !friendly_manager || friendly_manager->is_comp_active_on(f->comp, f->get_date()) != 0;
}

void label(int16_t area, int32_t row, const char* text) {
    sm().add_item(GUIO_TEXT, 0, 0, 0, 0, 0, row, 0, 0, 0, 1, 3, colour_text, text, 0, 0, 0, area);
}
void value(int16_t area, int32_t row, const char* text, int32_t command = 0, ITEM_DATA data = 0) {
    sm().add_item(command ? (GUIO_TEXT | GUIO_CLICKABLE) : GUIO_TEXT, 0, 0, 0, 0, 1, row, 0, 0, 0, 1, 2,
                  colour_yellow, text, 0, command, data, area);
}

}  // namespace

// ---- Match rules lines ----

std::vector<std::string> club_match_rules_lines(const FIXTURE& f, const FIXTURE_TIE_RULES& rules,
                                                const uint8_t restriction[6]) {
    std::vector<std::string> out;
    char text[400];
    switch (restriction[0]) {
    case 2: lang_sprintf(text, "Max <%d - limit> foreign players in the match squad", restriction[5]); break;
    case 1: lang_sprintf(text, "Max <%d - limit> non-EU players in the match squad", restriction[5]); break;
    case 3:
        lang_sprintf(text, "Max <%d - limit> players over <%d - age> yrs in the match squad", restriction[5],
                     restriction[1]);
        break;
    default: lang_sprintf(text, "No player restrictions"); break;
    }
    out.push_back(text);
    const bool second_leg = get_round_code_variant(f.round_code) == 4;
    if (second_leg && !(rules.tie_flags & 0x4000) && !(rules.tie_flags & 0x0004)) {
        lang_sprintf(text, "Away goals used if scores are level after ninety minutes");
        out.push_back(text);
    }
    bool decider = false;
    if (rules.tie_flags & 0x0002) {
        lang_sprintf(text, (rules.tie_flags & 0x0080)
                               ? "Golden goal extra time played if scores are level after ninety minutes"
                               : "Extra time played if scores are level after ninety minutes");
        out.push_back(text);
        decider = true;
    }
    if (second_leg && (rules.tie_flags & 0x4000) && (rules.tie_flags & 0x0002)) {
        lang_sprintf(text, "Away goals used if scores are level after extra time");
        out.push_back(text);
    }
    auto decider_line = [&](bool on, const char* still, const char* after) {
        if (!on) return;
        lang_sprintf(text, decider ? still : after);
        out.push_back(text);
        decider = true;
    };
    decider_line((rules.byte_flags & 0x01) != 0, "Penalty shoot-out if scores are still level",
                 "Penalty shoot-out if scores are level after ninety minutes");
    decider_line((rules.byte_flags & 0x20) != 0, "US-style shoot-out if scores are still level",
                 "US-style shoot-out if scores are level after ninety minutes");
    decider_line((rules.replay & 0x04) != 0, "Match replayed if scores are still level",
                 "Match replayed if scores are level after ninety minutes");
    auto seeding = [&](const qx3_club* side) {
        const int8_t g = side ? side->short_name_gender : 0;
        const char* name = side ? side->short_name : "";
        if (decider)
            lang_sprintf(text, "{}<%s - team>{} win if scores are still level, due to higher seeding", g, g, name);
        else
            lang_sprintf(text, "{}<%s - team>{} win if scores are level after ninety minutes, due to higher seeding", g,
                         g, name);
        out.push_back(text);
    };
    if (rules.tie_flags & 0x0800) {
        seeding(f.home);
        decider = true;
    }
    if (rules.tie_flags & 0x1000) seeding(f.away);
    lang_sprintf(text, "<%d - subs named> subs named, maximum <%d - subs used> used", f.bits & 0x0F,
                 (f.bits >> 4) & 0x0F);
    out.push_back(text);
    return out;
}

FIXTURE_TIE_RULES get_fixture_tie_rules(const FIXTURE&) { return FIXTURE_TIE_RULES{}; }

std::string club_aggregate_line(const FIXTURE& f, const FIXTURE_TIE_RULES& rules) {
    char text[300];
    if (rules.best_of_three) {
        const int a = rules.home_wins, b = rules.away_wins;
        if (a == 1 && b == 1) lang_sprintf(text, "1-1 in best of three games");
        else if (a == 1 && b == 0)
            lang_sprintf(text, "{}<%s - team>{} lead 1-0 in best of three games", f.home->short_name_gender,
                         f.home->short_name_gender, f.home->short_name);
        else if (b == 1 && a == 0)
            lang_sprintf(text, "{}<%s - team>{} lead 1-0 in best of three games", f.away->short_name_gender,
                         f.away->short_name_gender, f.away->short_name);
        else lang_sprintf(text, "Best of three games to be played");
        return text;
    }
    if (f.home_first_leg_goals == 255 || f.away_first_leg_goals == 255 || !f.home || !f.away) return "";
    // Each side's aggregate before this leg.
    const int home = f.home_first_leg_goals, away = f.away_first_leg_goals;
    if (home == away) {
        lang_sprintf(text, "<%d - home score>-<%d - away score> on aggregate", home, away);
    } else {
        const qx3_club* ahead = home > away ? f.home : f.away;
        lang_sprintf(text, "{}<%s - team>{} lead <%d - score>-<%d - opposition score> on aggregate",
                     ahead->short_name_gender, ahead->short_name_gender, ahead->short_name, std::max(home, away),
                     std::min(home, away));
    }
    return text;
}

// ---- Next Match view ----

namespace {

void no_fixture_panel(qx3_club* club, int32_t top, int32_t bottom) {
    char text[200];
    if (!second_team()) lang_sprintf(text, "There are no forthcoming matches to be played.");
    else if (is_national_team(club)) lang_sprintf(text, "There are no forthcoming 'B' international matches to be played.");
    else lang_sprintf(text, "There are no forthcoming reserve matches to be played.");
    const int rows = std::max(1, (bottom - top - 16) / std::max(1, get_font_height(3)));
    add_text_panel(110, top, 780, bottom, 48, colour_black, static_cast<uint8_t>(std::min(rows, 255)), 3, colour_text,
                   text);
}

std::string person_name(const qx3_staff* p) {
    char name[200] = {};
    database.get_staff_name(p, name, sizeof name, 1);
    return name;
}

// The team news lines of one side, each a COMP_TEXT the caller frees.
void team_news(const FIXTURE& f, qx3_club* side, bool next_unplayed, std::vector<COMP_TEXT*>& out) {
    if (!side) return;
    char text[600];
    const DATE date = f.get_date();
    const int32_t days = date.days_since(current_date);
    bool listed[50] = {};
    for (int category = 1; category <= 6; ++category) {
        for (int k = 0; k < 50; ++k) {
            qx3_staff* p = side->squad[k];
            if (!p || !p->player || listed[k]) continue;
            if (find_national_contract(p) || TRANSFER_MANAGER::requires_work_permit(p, side) || (p->playing_squad & 2))
                continue;
            const std::string name = person_name(p);
            const INJURY_RECORD* injury = INJURY_MANAGER::get_current_injury(p);
            char injury_name[200] = {};
            bool hit = false;
            switch (category) {
            case 1: {
                qx3_club* duty = p->nation_contracted != side ? find_international_duty(p, date, side, nullptr, 0)
                                                                : nullptr;
                if (duty) {
                    lang_sprintf(text, "<%s - Staff Name eg Niall Mulhern> away on international duty with "
                                       "{}<%s Nation Name eg Ireland>{}",
                                 duty->short_name_gender, duty->short_name_gender, name.c_str(), duty->short_name);
                    COMP_TEXT* t = new COMP_TEXT(text);
                    t->add_link(name.c_str(), LINK_KIND_STAFF, cs_data(p));
                    t->add_link(duty->short_name, LINK_KIND_CLUB, cs_data(duty));
                    out.push_back(t);
                    listed[k] = true;
                }
                continue;
            }
            case 2:
                hit = TRANSFER_MANAGER::get_match_eligibility(p, const_cast<FIXTURE*>(&f)) != 0;
                if (hit) lang_sprintf(text, "<%s - Staff Name eg Niall Mulhern> ineligible", name.c_str());
                break;
            case 3:
                hit = f.comp && match_neighbours.is_suspended(p, f.comp, 0, &f);
                if (hit) lang_sprintf(text, "<%s - Staff Name eg Niall Mulhern> suspended", name.c_str());
                break;
            case 4:
                hit = injury && INJURY_MANAGER::get_injury_status(p) == 2 && days < injury->full_recovery_days;
                if (hit) {
                    INJURY_MANAGER::get_player_injury_name(p, injury_name, sizeof injury_name, 1);
                    lang_sprintf(text, "<%s - Staff Name eg Niall Mulhern> out (<%s - Injury type eg broken leg>)",
                                 name.c_str(), injury_name);
                }
                break;
            case 5:
                hit = injury && days >= injury->full_recovery_days && days + 3 < injury->full_recovery_days + injury->full_recovery_countdown;
                if (hit) {
                    INJURY_MANAGER::get_player_injury_name(p, injury_name, sizeof injury_name, 1);
                    lang_sprintf(text,
                                 "<%s - Staff Name eg Niall Mulhern> doubtful (<%s - Injury type eg broken leg>)",
                                 name.c_str(), injury_name);
                }
                break;
            case 6: {
                if (is_national_team(side) || !next_unplayed || !f.comp || FRIENDLY::is_friendly_comp(f.comp)) break;
                const DATE joined = DATE::from_day_of_year(p->club_date_joined.day, p->club_date_joined.year);
                const STAFF_CONTRACT* c = find_contract_with_club(p, side);
                const int status = c ? c->squad_status() : 0;
                hit = current_date.days_since(joined) <= 99 &&
                      PLAYER_STATS::get_club_career_appearances(p, side) == 0 && status >= 1 && status <= 3;
                if (hit) lang_sprintf(text, "<%s - Staff Name eg Niall Mulhern> set for debut", name.c_str());
                break;
            }
            default: break;
            }
            if (!hit) continue;
            COMP_TEXT* t = new COMP_TEXT(text);
            t->add_link(name.c_str(), LINK_KIND_STAFF, cs_data(p));
            out.push_back(t);
            listed[k] = true;
        }
    }
}

}  // namespace

void draw_club_next_match_view(int32_t top, int32_t bottom) {
    qx3_club* club = cs_club();
    const FIXTURE* f = cs_fixture(CS_NEXT_MATCH);
    if (!club) return;
    if (!f) {
        no_fixture_panel(club, top, bottom);
        return;
    }
    SCREEN_MANAGER& m = sm();
    const int second = second_team();
    const int16_t weeks = static_cast<int16_t>(cs_window_weeks(club));
    const DATE shown = f->get_date();
    char text[1000];
    // Date stepping.
    const int16_t steps = m.add_area(110, top, 360, top + 20, 2, nullptr, 1, nullptr, 1, 0, -1);
    const std::vector<FIXTURE> before =
        cs_team_fixtures(club, second, shown.subtract_weeks(static_cast<uint8_t>(weeks)), shown.subtract_days(1));
    char date_word[40];
    lang_sprintf(date_word, "Date");
    lang_sprintf(text, "<< %s", date_word);
    area_button(steps, 0, text, !before.empty() && !before.back().is_played() ? CMD_PREVIOUS_FIXTURE : 0);
    const std::vector<FIXTURE> after =
        cs_team_fixtures(club, second, shown.add_days(1), shown.add_weeks(static_cast<uint8_t>(weeks)));
    lang_sprintf(text, "%s >>", date_word);
    area_button(steps, 1, text, after.empty() ? 0 : CMD_NEXT_FIXTURE);
    // The unplayed fixtures from today to the shown one (the debut rule).
    int unplayed = 0;
    for (const FIXTURE& g : cs_team_fixtures(club, second, current_date, shown))
        if (!g.is_played() && g.get_date() < shown) ++unplayed;
    // Right buttons.
    const int16_t right = m.add_area(530, top, 780, top + 20, 2, nullptr, 1, nullptr, 1, 0, -1);
    int32_t stage = 0;
    if (find_fixture_cup_entries(f, &stage) && !is_reserve_team_comp(f->comp)) {
        lang_sprintf(text, "Progress");
        area_button(right, 0, text, CMD_PROGRESS);
    }
    lang_sprintf(text, "Past Meetings");
    qx3_club* opponent = opponent_of(f, club);
    const qx3_staff* viewer = m.current_view().manager;
    qx3_club* viewer_side = nullptr;
    if (viewer && is_national_team(club) && !is_second_national_team(club) && viewer->nation_contracted &&
        viewer->nation_contracted != club)
        viewer_side = viewer->nation_contracted;
    else if (viewer && !is_national_team(club) && viewer->club_contracted && viewer->club_contracted != club &&
             viewer->club_contracted != get_parent_club(club, nullptr, 1))
        viewer_side = viewer->club_contracted;
    if (viewer_side) {
        const int16_t button = area_button(right, 1, text, 0);
        sm().set_item_flags(button, GUIO_CLICKABLE);
        const int16_t popup = m.add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, 304, colour_green, button);
        auto entry = [&](const qx3_club* side, ITEM_DATA data) {
            char line[200];
            lang_sprintf(line, "Against {}<%s - Club Name>{}", side->short_name_gender, side->short_name_gender,
                         side->short_name);
            m.add_standard_button_item(popup, line, CMD_PAST_MEETINGS, data);
        };
        if (opponent) entry(opponent, 0);
        if (viewer_side != opponent) entry(viewer_side, cs_data(viewer_side));
    } else {
        area_button(right, 1, text, CMD_PAST_MEETINGS);
    }
    // Heading.
    if (opponent) {
        const int8_t g = opponent->short_name_gender;
        const int32_t venue = get_venue_type(club, *f);
        if (venue == 1) lang_sprintf(text, "{}<%s - club>{} (Home)", g, g, opponent->short_name);
        else if (venue == 2) lang_sprintf(text, "{}<%s - club>{} (Away)", g, g, opponent->short_name);
        else std::snprintf(text, sizeof text, "%s", opponent->short_name);
        m.add_item(GUIO_TEXT | GUIO_CLICKABLE, 110, top + 25, 780, top + 60, 0, 0, 2, 0, 0, 12, 3, colour_yellow, text,
                   0, LINK_KIND_CLUB, cs_data(opponent), -1);
    }
    // Details.
    static const uint8_t widths[2] = {3, 5};
    const int visible = std::max(1, (bottom - top - 81) / std::max(1, get_font_height(3)));
    const int16_t area = m.add_area(110, top + 65, 780, bottom, 2, widths, static_cast<uint8_t>(std::min(visible, 255)),
                                    nullptr, 2, 0, -1);
    struct LINE {
        std::string label, value;
        COMP_TEXT* linked = nullptr;
        int32_t command = 0;
        ITEM_DATA data = 0;
    };
    std::vector<LINE> lines;
    auto add = [&](const char* l, const std::string& v, int32_t command = 0, ITEM_DATA data = 0) {
        char lt[200] = {};
        if (l) lang_sprintf(lt, l, "");
        lines.push_back({lt, v, nullptr, command, data});
    };
    // 2. Date.
    char date_text[100];
    shown.format_long_no_year(date_text, sizeof date_text, 255);
    const int32_t days = shown.days_since(current_date);
    if (days == 0) lang_sprintf(text, "{}<%s - date> (today)", 0, date_text);
    else if (days == 1) lang_sprintf(text, "{}<%s - date> (tomorrow)", 0, date_text);
    else lang_sprintf(text, "{}<%s - date> (<%d - days> days)", 0, date_text, days);
    add("  Date", text);
    // 3. Venue.
    if (f->stadium) {
        if (f->stadium->city) std::snprintf(text, sizeof text, "%s, %s", f->stadium->name, f->stadium->city->name);
        else std::snprintf(text, sizeof text, "%s", f->stadium->name);
    } else {
        lang_sprintf(text, "Unknown<%s - COMMENT - venue>", "");
    }
    add("  Venue", text);
    // 4. Aggregate.
    const FIXTURE_TIE_RULES rules = get_fixture_tie_rules(*f);
    const std::string aggregate = club_aggregate_line(*f, rules);
    if (!aggregate.empty()) add("  Aggregate", aggregate);
    // 5. Match rules.
    uint8_t restriction[6] = {};
    if (transfer_manager) transfer_manager->get_main_selection_restriction(f, restriction);
    const std::vector<std::string> rule_lines = club_match_rules_lines(*f, rules, restriction);
    for (size_t k = 0; k < rule_lines.size(); ++k) add(k == 0 ? "  Match Rules" : nullptr, rule_lines[k]);
    // 6. Last meeting.
    LINE meeting;
    lang_sprintf(text, "  Last Meeting");
    meeting.label = text;
    if (opponent && fix_man) {
        int32_t y = current_date.year, d = current_date.day, s = 0;
        std::vector<FIXTURE> found;
        fix_man->find_next_fixtures(y, d, s, 0, -1, -1, -1, club->id, opponent->id, 1, &found, 1, 254,
                                    second ? 0 : 1, 0);
        for (const FIXTURE& g : found) {
            if (g.home_goals == 254 || !g.home || !g.away) continue;
            char result[40], stage_text[300], numeric[60];
            const bool second_score = static_cast<int8_t>(g.result_extra[0]) >= 0;
            std::snprintf(result, sizeof result, "%d-%d", second_score ? g.result_extra[0] : g.home_goals,
                          second_score ? g.result_extra[1] : g.away_goals);
            build_fixture_stage_text(&g, 3, stage_text, sizeof stage_text);
            g.get_date().format_numeric(numeric, sizeof numeric, 255);
            lang_sprintf(text, "{}<%s - home club>{} <%s - result> {}<%s - away club>{}, <%s - fixture> {}<%s - date>",
                         g.home->short_name_gender, g.home->short_name_gender, g.away->short_name_gender,
                         g.away->short_name_gender, 0, g.home->short_name, result, g.away->short_name, stage_text,
                         numeric);
            meeting.linked = new COMP_TEXT(text);
            meeting.linked->add_link(g.home->short_name, LINK_KIND_CLUB, cs_data(g.home));
            meeting.linked->add_link(g.away->short_name, LINK_KIND_CLUB, cs_data(g.away));
            if (MATCH_STATS::check_match_id(g.aux_id, g.home->id, g.away->id, static_cast<int16_t>(g.year),
                                            static_cast<int16_t>(g.day)))
                meeting.linked->add_link(result, LINK_KIND_MATCH_REPORT, static_cast<ITEM_DATA>(g.aux_id));
            if (comp_link_allowed(&g)) meeting.linked->add_link(stage_text, LINK_KIND_COMPETITION, cs_data(g.comp));
            break;
        }
    }
    lines.push_back(meeting);
    // 7., 8. Weather and pitch.
    const bool today = days == 0;
    if (days < 14 && game_weather) {
        uint8_t weather[4] = {};
        game_weather->set_match_weather(weather, f);
        WEATHER::get_weather_text(text, sizeof text, weather);
        add(today ? "  Weather" : "  Weather Forecast", text);
        if (today) {
            WEATHER::get_pitch_condition_text(text, sizeof text, WEATHER::get_pitch_condition(weather, f));
            add("  Pitch Condition", text);
        }
    } else {
        lang_sprintf(text, "Unknown<%s - COMMENT - conditions>", "");
        add(today ? "  Weather" : "  Weather Forecast", text);
    }
    // 10. Team news.
    std::vector<std::pair<qx3_club*, std::vector<COMP_TEXT*>>> news;
    if (!second)
        for (qx3_club* side : {f->home, f->away}) {
            std::vector<COMP_TEXT*> side_lines;
            team_news(*f, side, unplayed == 0, side_lines);
            news.push_back({side, side_lines});
        }
    // Count the rows, then draw.
    size_t count = 2 + lines.size();
    for (auto& n : news) count += 1 + n.second.size();
    const int32_t x0 = static_cast<int32_t>(count) > visible ? 355 : 362;
    const int32_t x1 = static_cast<int32_t>(count) > visible ? 758 : 778;
    int32_t row = 0;
    // 1. The competition line and its rule.
    char stage_text[300] = {};
    build_fixture_stage_text(f, 2, stage_text, sizeof stage_text);
    const int32_t span = std::min(115 + get_text_width(3, stage_text), 778);
    const bool link = comp_link_allowed(f);
    const ITEM_DATA packed = static_cast<ITEM_DATA>(
        ((static_cast<uint64_t>(f->comp_id) * 2048 + (static_cast<uint16_t>(f->stage_code) % 2048)) * 2048) +
        static_cast<uint16_t>(f->round_code) % 2048);
    m.add_item(link ? (GUIO_TEXT | GUIO_CLICKABLE) : GUIO_TEXT, 115, 0, span, 0, 0, row, 1, 0, 0, 1, 3, colour_orange,
               stage_text, 0, link ? LINK_KIND_CUP_TIE : 0, link ? packed : 0, area);
    m.add_item(GUIO_TEXT, 115, 0, span, 0, 0, row + 1, 0xC400, colour_orange, colour_orange, 0, 0, colour_orange, "", 0,
               0, 0, area);
    row += 2;
    for (LINE& l : lines) {
        if (!l.label.empty()) label(area, row, l.label.c_str());
        if (l.linked) {
            int32_t r = row;
            l.linked->draw(area, x0, x1, &r, 2, colour_yellow, 0, 0);
            row = r;
            delete l.linked;
        } else {
            value(area, row, l.value.c_str(), l.command, l.data);
        }
        ++row;
    }
    for (auto& n : news) {
        if (!n.first) continue;
        const int8_t g = n.first->short_name_gender;
        lang_sprintf(text, "  {}<%s - Team Name eg Arsenal>{} News", g, g, n.first->short_name);
        COMP_TEXT heading(text);
        heading.add_link(n.first->short_name, LINK_KIND_CLUB, cs_data(n.first));
        int32_t r = row;
        heading.draw(area, 113, x1, &r, 3, colour_text, 0, 0);
        row = r + 1;
        for (COMP_TEXT* t : n.second) {
            r = row;
            t->draw(area, x0, x1, &r, 2, colour_yellow, 0, 0);
            row = r + 1;
            delete t;
        }
    }
}

int32_t handle_club_next_match_view(int32_t item) {
    SCREEN_MANAGER& m = sm();
    const int16_t it = static_cast<int16_t>(item);
    const int32_t command = m.get_item_command(it);
    qx3_club* club = cs_club();
    const FIXTURE* f = cs_fixture(CS_NEXT_MATCH);
    const int second = second_team();
    const uint8_t weeks = static_cast<uint8_t>(cs_window_weeks(club));
    switch (command) {
    case CMD_PROGRESS:
        if (!f) return 0;
        open_cup_progress_screen(f);
        return ANSWER_REDRAW;
    case CMD_PAST_MEETINGS: {
        qx3_club* opposition = cs_from_data<qx3_club>(m.get_item_data(it));
        if (!opposition) opposition = opponent_of(f, club);
        if (!opposition) return 0;
        open_past_meetings_screen(club, opposition, second);
        return ANSWER_REDRAW;
    }
    case CMD_PREVIOUS_FIXTURE: {
        if (!f) return 0;
        const DATE shown = f->get_date();
        const std::vector<FIXTURE> list =
            cs_team_fixtures(club, second, shown.subtract_weeks(weeks), shown.subtract_days(1));
        if (list.empty()) return 0;
        cs_set_fixture(CS_NEXT_MATCH, &list.back());
        return ANSWER_REBUILD;
    }
    case CMD_NEXT_FIXTURE: {
        if (!f) return 0;
        const DATE shown = f->get_date();
        const std::vector<FIXTURE> list = cs_team_fixtures(club, second, shown.add_days(1), shown.add_weeks(weeks));
        if (list.empty()) return 0;
        cs_set_fixture(CS_NEXT_MATCH, &list.front());
        return ANSWER_REBUILD;
    }
    default: return 0;
    }
}

// ---- Fixtures view ----

CLUB_FIXTURE_SEASON club_fixture_season(const qx3_club* club, int32_t year) {
    CLUB_FIXTURE_SEASON s;
    s.year = year;
    s.last = std::max<int32_t>(club ? get_club_last_year(club) : current_date.year, current_date.year);
    int16_t start_day = 0;
    bool across = false;
    const bool calendar = club_season_calendar(club, &start_day, &across);
    if (calendar) {
        if (current_date.day < start_day && s.year != 2000) {
            s.year -= 1;
            s.last -= 1;
        } else if (s.last != current_date.year) {
            s.last -= 1;
        }
    }
    s.start = DATE::from_day_of_year(calendar ? start_day : 0, static_cast<uint16_t>(s.year));
    s.end = DATE::from_day_of_year(calendar ? start_day : 0, static_cast<uint16_t>(s.year + 1));
    return s;
}

int16_t draw_club_fixtures_view(int32_t top, int32_t bottom) {
    SCREEN_MANAGER& m = sm();
    qx3_club* club = cs_club();
    if (!club) return 0;
    const bool national = is_national_team(club);
    const int second = second_team();
    const CLUB_FIXTURE_SEASON season = club_fixture_season(club, static_cast<int32_t>(cs_param(CS_FIXTURES_YEAR)));
    const bool cancel_mode = cs_param(CS_CANCEL_MODE) != 0;
    char text[400];
    // Season stepping.
    const int16_t steps = m.add_area(110, top, 360, top + 20, 2, nullptr, 1, nullptr, 1, 0, -1);
    const int32_t first_year = club_has_no_2000_fixture(club) ? 2001 : 2000;
    lang_sprintf(text, national ? "<%s - ignore> Year" : "<%s - ignore> Season", "<<");
    area_button(steps, 0, text,
                season.year > first_year || season.year > current_date.year ? CMD_PREVIOUS_SEASON : 0);
    lang_sprintf(text, national ? "Year <%s - ignore>" : "Season <%s - ignore>", ">>");
    area_button(steps, 1, text, season.year < season.last ? CMD_NEXT_SEASON : 0);
    // Arrange and Cancel.
    const bool own = cs_own_team() && !national && !second;
    if (own) {
        const int16_t right = m.add_area(530, top, 780, top + 20, 2, nullptr, 1, nullptr, 1, 0, -1);
        lang_sprintf(text, "Cancel");
        area_button(right, 0, text, CMD_CANCEL, cancel_mode ? 112 : 48);
        lang_sprintf(text, "Arrange");
        const int16_t button = m.add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 1, 0, 48, colour_grey, colour_grey, 12, 1,
                                          colour_text, text, 0, 0, 0, right);
        const int16_t popup = m.add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, 304, colour_green, button);
        const struct {
            const char* text;
            int32_t kind;
        } entries[] = {{"Home Friendly", 3}, {"Away Friendly", 4}, {"Tour", 11}, {"Tournament", 10}};
        for (const auto& e : entries) {
            lang_sprintf(text, e.text);
            m.add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, 16, colour_green, colour_yellow, 1, 1, colour_black, text, 0,
                       CMD_ARRANGE, e.kind, popup);
        }
    }
    // Heading.
    char season_text[40];
    get_club_season_text(season.year, club, season_text, sizeof season_text);
    if (national) std::snprintf(text, sizeof text, "%s", season_text);
    else lang_sprintf(text, "Season <%s - season e.g. 1998/9>", season_text);
    m.add_item(GUIO_TEXT, 110, top + 25, 780, top + 60, 0, 0, 2, 0, 0, 12, 3, colour_yellow, text, 0, 0, 0, -1);
    // List.
    static const uint8_t widths[6] = {5, 10, 2, 1, 12, 3};
    const int visible = std::max(1, (bottom - top - 81) / std::max(1, get_font_height(3)));
    const int16_t area = m.add_area(110, top + 65, 780, bottom, 6, widths, static_cast<uint8_t>(std::min(visible, 255)),
                                    nullptr, 2, 0, -1);
    std::vector<FIXTURE>* list = m.get_pointer_parameter<std::vector<FIXTURE>>(CS_FIXTURES_LIST);
    if (!list) {
        list = new (std::nothrow) std::vector<FIXTURE>(
            cs_team_fixtures(club, second, season.start, season.end.subtract_days(1)));
        if (list) m.set_object_parameter(CS_FIXTURES_LIST, list, release_fixture_list);
    }
    int32_t row = 0, last_result = -1;
    size_t next = 0;
    const std::vector<FIXTURE> none;
    const std::vector<FIXTURE>& fixtures = list ? *list : none;
    for (DATE day = season.start; day < season.end; day = day.add_days(1)) {
        while (next < fixtures.size() && fixtures[next].get_date() < day) ++next;
        bool any = false;
        while (next < fixtures.size() && !(day < fixtures[next].get_date())) {
            const FIXTURE& f = fixtures[next++];
            any = true;
            if (draw_fixture_row(club, &f, area, row, CMD_FIXTURE_DATE)) last_result = row;
            if (cancel_mode && f.comp && FRIENDLY::is_friendly_record(f.comp) && !f.is_played() &&
                current_date < f.get_date())
                m.add_item(GUIO_CLICKABLE, 110, 0, 758, 0, 0, row, 1, 0, 0, 1, 1, colour_text, "", 0,
                           CMD_PICK_FRIENDLY, cs_data(&f), area);
            ++row;
        }
        if (any || second || !friendly_manager || national) continue;
        FRIENDLY_TOURNAMENT* place = nullptr;
        FRIENDLY_MATCH* proposal = nullptr;
        FRIENDLY_TOUR* tour = nullptr;
        const int status = friendly_manager->check_club_date(club, day, &place, &proposal, &tour, nullptr, 0, 4, 1);
        if (status != 3 && status != 5 && status != 6) continue;
        char date_text[60];
        day.format_short_no_year(date_text, sizeof date_text, 255);
        m.add_item(GUIO_TEXT, 0, 0, 0, 0, 0, row, 48, colour_navy, colour_navy, 12, 1, colour_text, date_text, 0, 0, 0,
                   area);
        auto dashes = [&]() {
            m.add_item(GUIO_TEXT, 0, 0, 0, 0, 5, row, 48, 0, 0, 12, 2, colour_text, "---", 0, 0, 0, area);
        };
        auto venue = [&](bool home) {
            lang_sprintf(text, home ? "H<%s - COMMENT - home>" : "A<%s - COMMENT - away>", "");
            m.add_item(GUIO_TEXT, 0, 0, 0, 0, 3, row, 0, 0, 0, 12, 2, colour_light_cyan, text, 0, 0, 0, area);
        };
        auto nation_link = [&](const qx3_nation* nation) {
            if (!nation) return;
            m.add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 2, row, 0, 0, 0, 12, 2, colour_light_cyan,
                       nation->three_letter_name, 0, LINK_KIND_CLUB, cs_data(get_national_team(nation)), area);
        };
        auto pick = [&](int32_t command, ITEM_DATA data) {
            m.add_item(GUIO_CLICKABLE, 110, 0, 758, 0, 0, row, 1, 0, 0, 1, 1, colour_text, "", 0, command, data, area);
        };
        char tba[20];
        lang_sprintf(tba, "  Tba");
        if (status == 5 && proposal) {
            qx3_club* other = proposal->home == club ? proposal->away : proposal->home;
            if (other) {
                std::snprintf(text, sizeof text, "  %s ?", other->short_name);
                m.add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 1, row, 0, 0, 0, 1, 2,
                           is_team_human_controlled(other, 1, 1, nullptr, 0) ? colour_yellow : colour_text, text, 0,
                           LINK_KIND_CLUB, cs_data(other), area);
                if (!is_national_team(other) && other->nation != club->nation) nation_link(other->nation);
            }
            venue(proposal->home == club);
            lang_sprintf(text, "  Friendly");
            m.add_item(GUIO_TEXT, 0, 0, 0, 0, 4, row, 0, 0, 0, 1, 2, azure(), text, 0, 0, 0, area);
            dashes();
            if (cancel_mode && !proposal->arranging) pick(CMD_PICK_REQUEST, cs_data(proposal));
        } else if (status == 6 && tour) {
            m.add_item(GUIO_TEXT, 0, 0, 0, 0, 1, row, 0, 0, 0, 1, 2, colour_text, tba, 0, 0, 0, area);
            nation_link(tour->nation);
            venue(false);
            if (tour->nation)
                lang_sprintf(text, "  Tour Of {}<%s - nation>{}", tour->nation->short_name_gender,
                             tour->nation->short_name_gender, tour->nation->short_name);
            m.add_item(GUIO_TEXT, 0, 0, 0, 0, 4, row, 0, 0, 0, 1, 2, azure(), text, 0, 0, 0, area);
            dashes();
            if (cs_own_team() && tour->club == club && !(cancel_mode && tour->arranging))
                pick(CMD_PICK_TOUR, cs_data(tour));
        } else if (status == 3 && place) {
            m.add_item(GUIO_TEXT, 0, 0, 0, 0, 1, row, 0, 0, 0, 1, 2, colour_text, tba, 0, 0, 0, area);
            venue(place->organiser == club);
            std::snprintf(text, sizeof text, "  %s", place->name);
            qx3_club_comp* record = place->competition ? place->competition->record : nullptr;
            m.add_item(record ? (GUIO_TEXT | GUIO_CLICKABLE) : GUIO_TEXT, 0, 0, 0, 0, 4, row, 0, 0, 0, 1, 2, azure(),
                       text, 0, record ? LINK_KIND_COMPETITION : 0, cs_data(record), area);
            dashes();
            if (!place->competition && !(cancel_mode && place->arranging)) pick(CMD_PICK_TOURNAMENT, cs_data(place));
        }
        ++row;
    }
    // Scroll.
    if (cs_param(CS_FIXTURES_OPTION)) {
        m.set_area_scroll_row(area, last_result >= 8 ? last_result - 7 : 0);
        cs_set(CS_FIXTURES_OPTION, 0);
    } else {
        m.set_area_scroll_row(area, static_cast<int32_t>(cs_param(CS_FIXTURES_SCROLL_ROW)));
    }
    cs_set(CS_FIXTURES_LIST_AREA, area);
    // Cancel mode end.
    if (cancel_mode)
        return m.add_item(GUIO_CLICKABLE, 0, 0, 799, 599, 0, 0, 0, 0, 0, 0, 1, colour_text, "", 0, CMD_LEAVE_CANCEL, 0,
                          -1);
    return 0;
}

namespace {

int32_t ask_cancel(const char* title_text, const std::string& question, int32_t state) {
    qx3_club* club = cs_club();
    uint16_t fore = colour_text, back = colour_black;
    get_club_colours(club, 1, &fore, &back);
    char title[100], label[100];
    lang_sprintf(title, title_text);
    lang_sprintf(label, "Please Confirm");
    open_message_screen(title, label, question.c_str(), 1, fore, back, state);
    return ANSWER_REDRAW;
}

std::string long_date(const DATE& d) {
    char text[100];
    d.format_long(text, sizeof text, 255);
    return text;
}

}  // namespace

int32_t handle_club_fixtures_view(int32_t item) {
    SCREEN_MANAGER& m = sm();
    const int16_t it = static_cast<int16_t>(item);
    qx3_club* club = cs_club();
    // 1.
    if (m.reentered) {
        MESSAGE_RESULT r = take_message_result({CLUB_STATE_TOURNAMENT, CLUB_STATE_TOURNAMENT_ARRANGED,
                                                CLUB_STATE_CANCEL_FRIENDLY, CLUB_STATE_CANCEL_REQUEST,
                                                CLUB_STATE_CANCEL_TOUR, CLUB_STATE_CANCEL_TOURNAMENT});
        if (r.state == CLUB_STATE_TOURNAMENT || r.state == CLUB_STATE_TOURNAMENT_ARRANGED) {
            FRIENDLY_TOURNAMENT* t = reinterpret_cast<FRIENDLY_TOURNAMENT*>(r.answer);
            open_friendly_tournament_screen(t && t->competition ? t->competition->record : nullptr, 1);
            return ANSWER_REDRAW;
        }
        if (r) {
            const bool yes = r.value() == MESSAGE_YES;
            if (yes && friendly_manager) {
                switch (r.state) {
                case CLUB_STATE_CANCEL_FRIENDLY:
                    if (FIXTURE* f = cs_fixture(CS_PENDING_CANCELLATION)) FRIENDLY::cancel_friendly_fixture(*f, club);
                    break;
                case CLUB_STATE_CANCEL_REQUEST:
                    if (auto* request = m.get_pointer_parameter<FRIENDLY_MATCH>(CS_PENDING_CANCELLATION))
                        friendly_manager->remove_friendly_request(request, 1);
                    break;
                case CLUB_STATE_CANCEL_TOUR:
                    if (auto* tour = m.get_pointer_parameter<FRIENDLY_TOUR>(CS_PENDING_CANCELLATION))
                        friendly_manager->cancel_tour(tour);
                    break;
                case CLUB_STATE_CANCEL_TOURNAMENT:
                    if (auto* t = m.get_pointer_parameter<FRIENDLY_TOURNAMENT>(CS_PENDING_CANCELLATION))
                        friendly_manager->cancel_tournament(t, 1);
                    break;
                default: break;
                }
                // The season's list is made again with the change.
                m.set_parameter(CS_FIXTURES_LIST, 0);
            }
            m.set_parameter(CS_PENDING_CANCELLATION, 0);
        }
    }
    // 2.
    if (item != -1)
        cs_set(CS_FIXTURES_SCROLL_ROW, m.get_area_value(static_cast<int16_t>(cs_param(CS_FIXTURES_LIST_AREA))));
    const int32_t command = m.get_item_command(it);
    const ITEM_DATA data = m.get_item_data(it);
    // 3.
    if (command == CMD_PREVIOUS_SEASON || command == CMD_NEXT_SEASON) {
        cs_set(CS_FIXTURES_YEAR, cs_param(CS_FIXTURES_YEAR) + (command == CMD_PREVIOUS_SEASON ? -1 : 1));
        m.set_parameter(CS_FIXTURES_LIST, 0);
        return ANSWER_REBUILD;
    }
    // 4.
    bool tournament_fallthrough = false;
    if (cs_param(CS_CANCEL_MODE) && item != -1) {
        cs_set(CS_CANCEL_MODE, 0);
        char question[600];
        switch (command) {
        case CMD_PICK_FRIENDLY: {
            const FIXTURE* f = cs_from_data<FIXTURE>(data);
            if (!f) return ANSWER_REBUILD;
            FIXTURE* copy = new (std::nothrow) FIXTURE(*f);
            if (!copy) return ANSWER_REBUILD;
            m.set_object_parameter(CS_PENDING_CANCELLATION, copy, release_fixture);
            qx3_club* other = opponent_of(f, club);
            const int8_t g = other ? other->short_name_gender : 0;
            const std::string date = long_date(f->get_date());
            const bool in_tournament = f->comp && !FRIENDLY::is_friendly_record(f->comp);
            lang_sprintf(question,
                         in_tournament ? "Cancel the friendly match against {}<%s - club>{} on {}<%s - date>, together "
                                         "with the rest of the tournament ?"
                                       : "Cancel the friendly match against {}<%s - club>{} on {}<%s - date> ?",
                         g, g, 0, other ? other->short_name : "", date.c_str());
            return ask_cancel("Cancel Friendly", question, CLUB_STATE_CANCEL_FRIENDLY);
        }
        case CMD_PICK_REQUEST: {
            FRIENDLY_MATCH* r = cs_from_data<FRIENDLY_MATCH>(data);
            if (!r) return ANSWER_REBUILD;
            m.set_parameter(CS_PENDING_CANCELLATION, SCREEN_MANAGER::to_param(r));
            qx3_club* other = r->home == club ? r->away : r->home;
            const int8_t g = other ? other->short_name_gender : 0;
            lang_sprintf(question, "Cancel the proposed friendly match against {}<%s - club>{} on {}<%s - date> ?", g,
                         g, 0, other ? other->short_name : "", long_date(r->date).c_str());
            return ask_cancel("Cancel Friendly", question, CLUB_STATE_CANCEL_REQUEST);
        }
        case CMD_PICK_TOUR: {
            FRIENDLY_TOUR* t = cs_from_data<FRIENDLY_TOUR>(data);
            if (!t) {
                QX_REPORT();
                return ANSWER_REDRAW;
            }
            m.set_parameter(CS_PENDING_CANCELLATION, SCREEN_MANAGER::to_param(t));
            const qx3_nation* n = t->nation;
            const int8_t g = n ? n->short_name_gender : 0;
            const DATE first = t->count > 0 ? t->matches[0].date : current_date;
            lang_sprintf(question,
                         first < current_date ? "Cancel the tour of {}<%s - nation>{} which started on {}<%s - date> ?"
                                              : "Cancel the tour of {}<%s - nation>{} which starts on {}<%s - date> ?",
                         g, g, 0, n ? n->short_name : "", long_date(first).c_str());
            return ask_cancel("Cancel Tour", question, CLUB_STATE_CANCEL_TOUR);
        }
        case CMD_PICK_TOURNAMENT: {
            FRIENDLY_TOURNAMENT* t = cs_from_data<FRIENDLY_TOURNAMENT>(data);
            if (t && cs_own_team() && t->organiser == club) {
                m.set_parameter(CS_PENDING_CANCELLATION, SCREEN_MANAGER::to_param(t));
                lang_sprintf(question, "Cancel the <%s - competition> tournament which starts on {}<%s - date> ?", 0,
                             t->name, long_date(t->start_date).c_str());
                return ask_cancel("Cancel Tournament", question, CLUB_STATE_CANCEL_TOURNAMENT);
            }
            tournament_fallthrough = true;
            break;
        }
        default: return ANSWER_REBUILD;
        }
    }
    (void)tournament_fallthrough;
    // 5.
    switch (command) {
    case CMD_CANCEL:
        if (!cs_param(CS_CANCEL_MODE)) cs_set(CS_CANCEL_MODE, 1);
        return ANSWER_REBUILD;
    case CMD_ARRANGE: {
        const int32_t kind = static_cast<int32_t>(data);
        if (kind == 11) {
            if (!club) {
                QX_REPORT();
                return 0;
            }
            open_tour_nation_screen(club);
        } else {
            open_arrange_friendly_screen(club, kind, nullptr);
        }
        return ANSWER_REDRAW;
    }
    case CMD_FIXTURE_DATE: {
        const FIXTURE* f = cs_from_data<FIXTURE>(data);
        if (!f || !f->comp) return 0;
        open_comp_screen_at_date(f->comp, f->day, f->year, f->is_played() ? 1 : 0);
        return ANSWER_REDRAW;
    }
    case CMD_PICK_TOUR: {
        FRIENDLY_TOUR* t = cs_from_data<FRIENDLY_TOUR>(data);
        if (!t) {
            QX_REPORT();
            return ANSWER_REDRAW;
        }
        t->arranging = 1;
        open_tour_club_screen(t);
        return ANSWER_REDRAW;
    }
    case CMD_PICK_TOURNAMENT: {
        FRIENDLY_TOURNAMENT* t = cs_from_data<FRIENDLY_TOURNAMENT>(data);
        open_friendly_tournament_screen(t && t->competition ? t->competition->record : nullptr, 1);
        return ANSWER_REDRAW;
    }
    default: return 0;
    }
}
