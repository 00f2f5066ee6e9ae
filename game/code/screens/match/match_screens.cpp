#include "match_screens.h"

#include "Database.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "Guio.h"
#include "adjectives.h"
#include "background.h"
#include "comp.h"
#include "comp_text.h"
#include "comp_util.h"
#include "contract_manager.h"
#include "db_records.h"
#include "errors.h"
#include "fixture.h"
#include "fonts.h"
#include "friendly.h"
#include "game_config.h"
#include "game_state.h"
#include "graphics.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "injury_manager.h"
#include "input_state.h"
#include "key_nation.h"
#include "league.h"
#include "lang_sprintf.h"
#include "match_day.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_man.h"
#include "match_neighbours.h"
#include "match_screen_services.h"
#include "match_view.h"
#include "club_screens.h"
#include "menubar.h"
#include "national_teams.h"
#include "os.h"
#include "reserve_comp.h"
#include "scrman.h"
#include "staff_contracts.h"
#include "tactics.h"
#include "transfer_manager.h"
#include "utils.h"
#include "weather.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr const char* SOURCE = "match_screens.cpp";
void report(int line) { report_failure(SOURCE, line); }

namespace L = match_stats_layout;
namespace P = match_page;

SCREEN_MANAGER& sm() { return screen_manager(); }
SCREEN_PARAM param(int slot) { return screen_manager().get_parameter(slot); }
void set_param(int slot, SCREEN_PARAM value) { screen_manager().set_parameter(slot, value); }
template <class T> T* pointer_param(int slot) { return screen_manager().get_pointer_parameter<T>(slot); }
template <class T> ITEM_DATA to_data(T* pointer) {
    return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(pointer));
}
template <class T> T* from_data(ITEM_DATA data) { return reinterpret_cast<T*>(static_cast<intptr_t>(data)); }

constexpr uint8_t GOALS_ABANDONED = 253;
constexpr uint8_t SUMMARY_END = 255;
constexpr int32_t COMMAND_CONTINUE = 1000;
constexpr int32_t LINK_COMPETITION = 2000;
constexpr int32_t LINK_STAFF = 2007;
constexpr int32_t LINK_NATIONAL_STAFF = 2012;
constexpr int32_t LINK_CUP_TIE = 2021;
constexpr int MESSAGE_STATE_TEAM_CHECK = 1;
constexpr int MESSAGE_STATE_SQUAD_NUMBERS = 67;

uint16_t bright_green() { return pack_colour(0, 192, 0); }
uint16_t plain_green() { return pack_colour(0, 128, 0); }
uint16_t plain_yellow() { return pack_colour(255, 255, 0); }
uint16_t light_cyan() { return pack_colour(128, 255, 255); }
uint16_t light_grey() { return pack_colour(224, 224, 224); }
uint16_t mid_grey() { return pack_colour(128, 128, 128); }
uint16_t plain_orange() { return pack_colour(255, 128, 0); }
uint16_t plain_red() { return pack_colour(255, 0, 0); }
uint16_t plain_black() { return pack_colour(0, 0, 0); }

int current_display_index() {
    const int d = match_view_services.current_display();
    return d >= 0 && d < MATCH_VIEW_DISPLAYS ? d : -1;
}

// The reference the packed cup-tie link carries: competition, stage, round.
ITEM_DATA cup_tie_reference(int32_t comp_id, int16_t stage_code, int16_t round_code) {
    const uint32_t packed = (static_cast<uint32_t>(comp_id) << 22) +
                            (static_cast<uint32_t>(static_cast<uint16_t>(stage_code) % 2048) << 11) +
                            static_cast<uint32_t>(static_cast<uint16_t>(round_code) % 2048);
    return static_cast<ITEM_DATA>(packed);
}

bool is_reserves_comp(const qx3_club_comp* comp) { return comp && comp->id == well_known::RESERVE; }
bool is_friendly_comp_record(const qx3_club_comp* comp) { return comp && FRIENDLY::is_friendly_record(comp); }

// "{}<%s - stadium>{}, {}<%s - city>{}", the stadium alone, or "Unknown Stadium".
void venue_text(const qx3_stadium* stadium, char* out, size_t size) {
    if (!stadium) lang_sprintf(out, size, "Unknown Stadium");
    else if (stadium->city)
        lang_sprintf(out, size, "{}<%s - stadium>{}, {}<%s - city>{}", stadium->name_gender, stadium->name_gender,
                     stadium->city->name_gender, stadium->city->name_gender, stadium->name, stadium->city->name);
    else lang_sprintf(out, size, "%s", stadium->name);
}

int32_t summary_side(const MATCH_STATS_RECORD& r, int i) { return r.u8(L::key_events + 4 * i); }
int32_t summary_player(const MATCH_STATS_RECORD& r, int i) { return r.u8(L::key_events + 4 * i + 1); }
int32_t summary_type(const MATCH_STATS_RECORD& r, int i) { return r.u8(L::key_events + 4 * i + 2); }
int32_t summary_minute(const MATCH_STATS_RECORD& r, int i) { return r.u8(L::key_events + 4 * i + 3); }
int32_t entry_staff_id(const MATCH_STATS_RECORD& r, int side, int player) {
    if (side < 0 || side > 1 || player < 0 || player >= MATCH_STATS_SIDE_PLAYERS) return -1;
    return r.i32(MATCH_STATS_RECORD::player_at(side, player) + L::player::staff);
}
int side_goals(const MATCH_STATS_RECORD& r, int side) { return r.u8(MATCH_STATS_RECORD::side_at(side) + L::side::goals); }
int side_kit(const MATCH_STATS_RECORD& r, int side) { return r.u8(MATCH_STATS_RECORD::side_at(side) + L::side::kit); }
int last_five_share(const MATCH_STATS_RECORD& r, int side) {
    return r.u8(MATCH_STATS_RECORD::side_at(side) + L::side::shares + 4);
}

void kit_colours(const qx3_club* club, int kit, uint16_t* fg, uint16_t* bg) {
    *fg = colour_white;
    *bg = colour_black;
    if (club) get_club_colours(club, kit, fg, bg);
}

// The staff record an entry names, when it still is the same person.
qx3_staff* entry_staff(const MATCH_STATS_RECORD& r, int side, int player) {
    if (side < 0 || side > 1 || player < 0 || player >= MATCH_STATS_SIDE_PLAYERS) return nullptr;
    const size_t at = MATCH_STATS_RECORD::player_at(side, player);
    const int32_t id = r.i32(at + L::player::staff);
    if (id < 0 || id >= database.staff_count || !database.staff) return nullptr;
    qx3_staff* s = &database.staff[id];
    const DATE birth = DATE::from_day_of_year(r.i16(at + L::player::date_of_birth),
                                              static_cast<uint16_t>(r.i16(at + L::player::date_of_birth + 2)));
    if (!staff_matches_name(s, r.i32(at + L::player::first_name), r.i32(at + L::player::second_name),
                            r.i32(at + L::player::common_name), &birth))
        return nullptr;
    return s;
}

bool is_national_side_id(int32_t club_id) {
    return club_id >= database.club_count - 2 * database.nation_count;
}

// A name item of the overview: a link when the entry is still its person.
void add_incident_name(int16_t area, int column, int row, const MATCH_STATS_RECORD& r, int side, int player,
                       const char* text, uint16_t colour) {
    DISPLAY* d = sm().current_display();
    qx3_staff* s = entry_staff(r, side, player);
    const int32_t club_id = r.i32(side == 0 ? L::home_id : L::away_id);
    if (s)
        d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, column, row, 1, 0, 0, 1, 4, colour, text, 0,
                    is_national_side_id(club_id) ? LINK_NATIONAL_STAFF : LINK_STAFF, to_data(s), area);
    else d->add_item(GUIO_TEXT, 0, 0, 0, 0, column, row, 1, 0, 0, 1, 4, colour, text, 0, 0, 0, area);
}

void minute_text(int type, int minute, char* out, size_t size) {
    if (type == KEY_EVENT_PENALTY_GOAL) lang_sprintf(out, size, "pen <%d - minute>", minute + 1);
    else lang_sprintf(out, size, "%d", minute + 1);
}

bool goal_type(int t) { return t == KEY_EVENT_GOAL || t == KEY_EVENT_PENALTY_GOAL; }

MATCH_DAY_ENTRY* shown_entry() { return pointer_param<MATCH_DAY_ENTRY>(P::FIXTURE_ENTRY); }

// The runs of items the match view changed in place on each display since
// they were last painted, painted again on this PC without a full redraw.
// At Very Fast the painting waits for a frame time, so that the screen does
// not hold the match back: the items keep every change meanwhile, and a
// rebuilt screen is painted with the next frame too.
constexpr int MAX_CHANGED_RUNS = 16;
constexpr uint32_t VERY_FAST_FRAME_MS = 40;
struct CHANGED_ITEMS {
    ITEM_RANGE runs[MAX_CHANGED_RUNS];
    int count = 0;
    bool full = false;
    uint32_t painted_at = 0;
};
CHANGED_ITEMS changed_items[MATCH_VIEW_DISPLAYS];
CHANGED_ITEMS* changes_here() {
    const int d = match_view_services.current_display();
    return d >= 0 && d < MATCH_VIEW_DISPLAYS ? &changed_items[d] : nullptr;
}
void note_changed(int16_t first, int16_t last) {
    CHANGED_ITEMS* c = changes_here();
    if (!c || first < 0 || last < first) return;
    for (int i = 0; i < c->count && i < MAX_CHANGED_RUNS; ++i)
        if (c->runs[i].first == first && c->runs[i].last == last) return;
    if (c->count < MAX_CHANGED_RUNS) c->runs[c->count] = {first, last};
    else c->full = true;
    ++c->count;
}
void forget_changes() {
    if (CHANGED_ITEMS* c = changes_here()) {
        c->count = 0;
        c->full = false;
    }
}
// Paints what changed: the runs on this PC with one present, else a redraw
// of the display. A rebuilt screen whose paint still waits shows them all.
void paint_changes(bool very_fast) {
    CHANGED_ITEMS* c = changes_here();
    SCREEN_MANAGER& m = sm();
    if (!c) {
        m.request_redraw();
        return;
    }
    const DISPLAY* d = m.current_display();
    const bool local = m.current_view().network_id == 0;
    if (local && d && d->paint_pending) {
        c->count = 0;
        c->full = false;
        return;
    }
    const uint32_t now = match_view_services.clock_ticks();
    if (very_fast && now - c->painted_at < VERY_FAST_FRAME_MS && local) return;
    const int runs = std::min(c->count, MAX_CHANGED_RUNS);
    const bool painted = !c->full && (runs == 0 || m.redraw_item_ranges(c->runs, runs) != 0);
    if (!painted) m.request_redraw();
    c->count = 0;
    c->full = false;
    c->painted_at = now;
}

}  // namespace

void note_match_view_change(int16_t first, int16_t last) { note_changed(first, last); }

// ---- The detail record's parts and the refresh copy ----

uint8_t* MATCH_DETAIL_PLAYER::assign(uint8_t* destination, const uint8_t* source) {
    if (destination && source && destination != source) std::memcpy(destination, source, L::side::player_size);
    return destination;
}

uint8_t* MATCH_DETAIL_TEAM::assign(uint8_t* destination, const uint8_t* source) {
    if (!destination || !source || destination == source) return destination;
    std::memcpy(destination, source, L::side::players);
    for (int i = 0; i < MATCH_STATS_SIDE_PLAYERS; ++i)
        MATCH_DETAIL_PLAYER::assign(destination + L::side::players + i * L::side::player_size,
                                    source + L::side::players + i * L::side::player_size);
    return destination;
}

void copy_match_detail_record(MATCH_STATS_RECORD& destination, const MATCH_STATS_RECORD& source) {
    if (&destination == &source) return;
    std::memcpy(destination.bytes, source.bytes, L::side_block[0]);
    for (int side = 0; side < 2; ++side)
        MATCH_DETAIL_TEAM::assign(destination.bytes + L::side_block[side], source.bytes + L::side_block[side]);
    std::memcpy(destination.bytes + L::log_ref, source.bytes + L::log_ref, MATCH_STATS_RECORD_SIZE - L::log_ref);
}

MATCH_STATS_RECORD* get_refresh_copy() { return pointer_param<MATCH_STATS_RECORD>(P::REFRESH_COPY); }

void free_refresh_copy() {
    delete get_refresh_copy();
    set_param(P::REFRESH_COPY, 0);
}

void store_refresh_copy(const MATCH_STATS_RECORD& current) {
    MATCH_STATS_RECORD* copy = get_refresh_copy();
    if (!copy) {
        copy = new (std::nothrow) MATCH_STATS_RECORD();
        if (!copy) return;  // the next update writes every value again
        set_param(P::REFRESH_COPY, SCREEN_MANAGER::to_param(copy));
    }
    copy_match_detail_record(*copy, current);
}

const MATCH_STATS_RECORD* get_page_detail_record() {
    if (MATCH_DAY_ENTRY* e = shown_entry()) return e->stats.get();
    return pointer_param<MATCH_STATS_RECORD>(P::REPORT_DETAIL);
}

const FIXTURE* get_page_fixture_record() {
    if (MATCH_DAY_ENTRY* e = shown_entry()) return &e->copy;
    return pointer_param<FIXTURE>(P::REPORT_FIXTURE);
}

// ---- The overview page ----

int merge_incident_minutes(const MATCH_STATS_RECORD& r, int first, bool consumed[MATCH_STATS_KEY_EVENTS],
                           char (*lines)[40], int max_lines) {
    if (first < 0 || first >= MATCH_STATS_KEY_EVENTS || max_lines <= 0) return 0;
    const int type = summary_type(r, first);
    const int32_t staff = entry_staff_id(r, summary_side(r, first), summary_player(r, first));
    char text[40];
    minute_text(type, summary_minute(r, first), text, sizeof text);
    consumed[first] = true;
    int n = 0;
    for (int j = first + 1; j < MATCH_STATS_KEY_EVENTS; ++j) {
        if (summary_side(r, j) == SUMMARY_END) break;
        if (consumed[j]) continue;
        const int t = summary_type(r, j);
        if (entry_staff_id(r, summary_side(r, j), summary_player(r, j)) != staff) continue;
        if (t != type && !(goal_type(t) && goal_type(type))) continue;
        char merged[80];
        if (t == KEY_EVENT_PENALTY_GOAL)
            lang_sprintf(merged, sizeof merged, "<%s - string>, pen <%d - minute>", text, summary_minute(r, j) + 1);
        else lang_sprintf(merged, sizeof merged, "%s, %d", text, summary_minute(r, j) + 1);
        if (std::strlen(merged) > 10) {
            if (n < max_lines - 1) std::snprintf(lines[n++], sizeof lines[0], "%.30s,", text);
            minute_text(t, summary_minute(r, j), text, sizeof text);
        } else {
            std::snprintf(text, sizeof text, "%.30s", merged);
        }
        consumed[j] = true;
    }
    std::snprintf(lines[n++], sizeof lines[0], "%.38s", text);
    return n;
}

void draw_match_overview_page(int32_t* top, int32_t* bottom) {
    DISPLAY* d = sm().current_display();
    const MATCH_STATS_RECORD* rec = get_page_detail_record();
    const FIXTURE* f = get_page_fixture_record();
    if (!d || !rec || !f || !top || !bottom) return;
    const MATCH_STATS_RECORD& r = *rec;
    const bool live = param(P::FIXTURE_ENTRY) != 0;
    int32_t T = *top;
    const int32_t F = *bottom;
    int32_t B = F - 40;

    // 1. The title row.
    char title[400] = "";
    if (live) {
        const int state = static_cast<int>(param(P::CONTROL_STATE));
        const bool playing = state == MATCH_VIEW_PLAYING;
        switch (r.i16(L::period_end)) {
        case 495: lang_sprintf(title, playing ? "First Half" : "Kick Off"); break;
        case 990: lang_sprintf(title, playing ? "Second Half" : "Half Time"); break;
        case 1155: lang_sprintf(title, playing ? "First Half Extra Time" : "End of 90 Minutes"); break;
        case 1320: lang_sprintf(title, playing ? "Second Half Extra Time" : "Half Time Extra Time"); break;
        case 0:
        case 1: lang_sprintf(title, "Full Time<%s - COMMENT - end of match>", ""); break;
        default: report(__LINE__); break;
        }
    } else {
        venue_text(f->stadium, title, sizeof title);
    }
    d->add_item(GUIO_TEXT, 110, T, 780, T + 35, 0, 0, 1, 0, 0, 12, 3, plain_yellow(), title, 0, 0, 0, -1);
    T += 40;

    // 3. The date row.
    char date_text[200] = "";
    f->get_date().format_long(date_text, sizeof date_text, -1);
    int32_t w = std::max(get_text_width(1, date_text) + 15, 125);
    d->add_item(GUIO_TEXT, 110, T, 110 + w, T + 20, 0, 0, 1, 0, 0, 1, 1, light_cyan(), date_text, 0, 0, 0, -1);

    // 4. The stage and scores row.
    char stage[1200] = "";
    if (f->comp) build_fixture_stage_text(f, 3, stage, 1000);
    if (static_cast<int8_t>(f->result_extra[0]) >= 0) {
        char more[200];
        lang_sprintf(more, " / HT <%d - score1>-<%d - score2>", static_cast<int8_t>(f->result_extra[0]),
                     static_cast<int8_t>(f->result_extra[1]));
        std::strncat(stage, more, sizeof stage - std::strlen(stage) - 1);
        if (static_cast<int8_t>(f->home_goals_aet) >= 0) {
            lang_sprintf(more, " FT <%d - score1>-<%d - score2> ET <%d - score3>-<%d - score4>",
                         static_cast<int8_t>(f->home_goals), static_cast<int8_t>(f->away_goals),
                         static_cast<int8_t>(f->home_goals_aet), static_cast<int8_t>(f->away_goals_aet));
            std::strncat(stage, more, sizeof stage - std::strlen(stage) - 1);
        }
        int s1 = -1, s2 = -1;
        if (r.i32(L::shootout)) {
            s1 = r.u8(L::side_block[0] + L::side::shootout_goals);
            s2 = r.u8(L::side_block[1] + L::side::shootout_goals);
        } else if (static_cast<int8_t>(f->home_shootout) >= 0) {
            s1 = static_cast<int8_t>(f->home_shootout);
            s2 = static_cast<int8_t>(f->away_shootout);
        }
        if (s1 >= 0) {
            if (f->bits & 0x20) lang_sprintf(more, " 35yd <%d - score1>-<%d - score2>", s1, s2);
            else lang_sprintf(more, " Pens <%d - score1>-<%d - score2>", s1, s2);
            std::strncat(stage, more, sizeof stage - std::strlen(stage) - 1);
        }
    }
    w = std::max(get_text_width(1, stage) + 15, 125);
    if (is_friendly_comp_record(f->comp) || is_reserve_team_comp(f->comp))
        d->add_item(GUIO_TEXT, 780 - w, T, 780, T + 20, 0, 0, 1, 0, 0, 1, 1, light_cyan(), stage, 0, 0, 0, -1);
    else
        d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 780 - w, T, 780, T + 20, 0, 0, 1, 0, 0, 1, 1, light_cyan(), stage, 0,
                    LINK_CUP_TIE, cup_tie_reference(f->comp_id, f->stage_code, f->round_code), -1);
    T += 25;

    // 2. The possession box and the commentary box (match view, no shoot-out).
    const bool shootout = r.i32(L::shootout) != 0;
    int32_t M = T + (B - T - 70) / 2;
    if (live && !shootout) {
        const qx3_club* home = f->home;
        const qx3_club* away = f->away;
        uint16_t hf, hb, af, ab;
        kit_colours(home, side_kit(r, 0), &hf, &hb);
        kit_colours(away, side_kit(r, 1), &af, &ab);
        d->add_area(110, B - 54, 780, B, 1, nullptr, 1, nullptr, 1, 0, -1);
        const int16_t box =
            d->add_item(GUIO_TEXT, 150, B - 45, 740, B - 10, 0, 0, 48, mid_grey(), mid_grey(), 12, 1, 0, "", 0, 0, 0, -1);
        set_param(P::POSSESSION_ITEM, box);
        char label[60];
        lang_sprintf(label, "Last 5 Mins");
        d->add_item(GUIO_TEXT, 175, B - 45, 250, B - 10, 0, 0, 1, 0, 0, 12, 1, light_grey(), label, 0, 0, 0, -1);
        d->add_item(GUIO_TEXT, 275, B - 37, 715, B - 18, 0, 0, 48, mid_grey(), mid_grey(), 12, 1, 0, "", 0, 0, 0, -1);
        d->add_item(GUIO_TEXT, 277, B - 35, 495, B - 20, 0, 0, 48, hb, hb, 12, 1, hf, "", 0, 0, 0, -1);
        d->add_item(GUIO_TEXT, 495, B - 35, 713, B - 20, 0, 0, 48, ab, ab, 12, 1, af, "", 0, 0, 0, -1);
        d->add_item(GUIO_TEXT, 495, B - 35, 495, B - 32, 0, 0, 48, plain_black(), plain_black(), 12, 1, 0, "", 0, 0, 0,
                    -1);
        set_param(P::POSSESSION_BOTTOM, B);
        B -= 55;
        M = T + (B - T - 70) / 2;
        const int16_t commentary =
            d->add_item(GUIO_TEXT, 140, M, 750, M + 70, 0, 0, 1, 0, 0, 12, 5, colour_white, "", 0, 0, 0, -1);
        set_param(P::COMMENTARY_ITEM, commentary);
        MATCH_DAY_ENTRY* e = shown_entry();
        if (param(P::COMMENTARY_SHOWN) && e && e->view && e->view->current_event && e->engine &&
            e->engine->event_handler)
            e->engine->event_handler->show_event_text(e->view->current_event, r.data(), f->comp_id, commentary, 610, 1,
                                                      5);
    }

    // 5. The incidents, four columns.
    const int font_height = std::max(get_font_height(4), 1);
    const int rows = std::max((B - T - 16) / font_height, 1);
    static const uint8_t weights[4] = {2, 1, 2, 1};
    const int16_t area = d->add_area(110, T, 780, B, 4, weights, static_cast<uint8_t>(std::min(rows, 29)), nullptr, 1,
                                     0, -1);
    int row[2] = {0, 0};
    bool consumed[MATCH_STATS_KEY_EVENTS] = {};
    for (int i = 0; i < MATCH_STATS_KEY_EVENTS; ++i) {
        const int side = summary_side(r, i);
        if (side == SUMMARY_END) break;
        if (consumed[i]) continue;
        const int type = summary_type(r, i);
        if (type == KEY_EVENT_SHOOTOUT_SCORED || type == KEY_EVENT_SHOOTOUT_MISSED) continue;
        if (type < 1 || type > 6 || side > 1) {
            report(__LINE__);
            consumed[i] = true;
            continue;
        }
        char name[200] = "";
        get_match_player_display_name(r.data(), summary_player(r, i), side, name, sizeof name, 0, 2);
        char text[300];
        uint16_t colour = light_grey();
        int column_side = side;
        switch (type) {
        case KEY_EVENT_GOAL:
        case KEY_EVENT_PENALTY_GOAL: lang_sprintf(text, "  <%s - player name>", name); break;
        case KEY_EVENT_OWN_GOAL:
            lang_sprintf(text, "  <%s - player name> og", name);
            column_side = 1 - side;
            colour = plain_orange();
            break;
        case KEY_EVENT_PENALTY_MISSED:
            lang_sprintf(text, "  <%s - player name> m/pen", name);
            colour = bright_green();
            break;
        case KEY_EVENT_SENT_OFF:
            lang_sprintf(text, "  <%s - player name> sent off", name);
            colour = plain_red();
            break;
        default:
            lang_sprintf(text, "  <%s - player name> injured", name);
            colour = bright_green();
            break;
        }
        const int column = column_side == 0 ? 0 : 2;
        add_incident_name(area, column, row[column_side], r, side, summary_player(r, i), text, colour);
        char lines[MATCH_STATS_KEY_EVENTS][40];
        const int n = merge_incident_minutes(r, i, consumed, lines, MATCH_STATS_KEY_EVENTS);
        for (int k = 0; k < n; ++k) {
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, column + 1, row[column_side], 1, 0, 0, 1, 4, plain_yellow(), lines[k], 0,
                        0, 0, area);
            ++row[column_side];
        }
    }

    // 6. The shoot-out.
    if (shootout) {
        row[0] = row[1] = std::max(row[0], row[1]) + 1;
        char heading[100];
        if (f->bits & 0x20) lang_sprintf(heading, "35 Yard Shootout");
        else lang_sprintf(heading, "Penalty Shoot-out");
        const int32_t x1 = std::min(115 + get_text_width(3, heading), 753);
        d->add_item(GUIO_TEXT, 115, 0, x1, 0, 0, row[0], 1, 0, 0, 1, 3, plain_yellow(), heading, 0, 0, 0, area);
        d->add_item(GUIO_TEXT, 115, 0, x1, 0, 0, row[0] + 1, 0xC400, plain_yellow(), plain_yellow(), 0, 0,
                    plain_yellow(), "", 0, 0, 0, area);
        row[0] = row[1] = row[0] + 2;
        for (int i = 0; i < MATCH_STATS_KEY_EVENTS; ++i) {
            const int side = summary_side(r, i);
            if (side == SUMMARY_END) break;
            const int type = summary_type(r, i);
            if ((type != KEY_EVENT_SHOOTOUT_SCORED && type != KEY_EVENT_SHOOTOUT_MISSED) || side > 1) continue;
            char name[200] = "";
            get_match_player_display_name(r.data(), summary_player(r, i), side, name, sizeof name, 0, 2);
            char text[300];
            if (type == KEY_EVENT_SHOOTOUT_SCORED) lang_sprintf(text, "  <%s - player name> scored", name);
            else lang_sprintf(text, "  <%s - player name> missed", name);
            add_incident_name(area, side == 0 ? 0 : 2, row[side]++, r, side, summary_player(r, i), text,
                              type == KEY_EVENT_SHOOTOUT_SCORED ? light_cyan() : bright_green());
        }
    }

    // 7. The information line.
    static const uint8_t thirds[3] = {1, 1, 1};
    const int16_t info = d->add_area(110, F - 35, 780, F, 3, thirds, 1, nullptr, 1, 0, -1);
    char referee[300];
    const int32_t referee_index = r.i32(L::referee);
    char referee_name[200] = "";
    if (referee_index >= 0 && referee_index < database.official_count && database.officials &&
        database.get_official_name(&database.officials[referee_index], referee_name, sizeof referee_name, 1))
        lang_sprintf(referee, "Referee - <%s - referee>", referee_name);
    else lang_sprintf(referee, "Referee - Unknown");
    d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 1, 0, 0, 12, 2, plain_yellow(), referee, 0, 0, 0, info);
    const int16_t period = r.i16(L::period_end);
    const int32_t attendance = r.i32(L::attendance);
    if (attendance != 0 && (period >= 990 || period == 0 || period == 1)) {
        char text[200];
        lang_sprintf(text, "Attendance - <%ld - attendance>", static_cast<long>(attendance));
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 1, 0, 1, 0, 0, 12, 2, light_cyan(), text, 0, 0, 0, info);
    }
    char weather[200] = "";
    WEATHER::get_weather_text(weather, sizeof weather, r.data() + L::weather);
    char weather_line[300];
    lang_sprintf(weather_line, "Weather - <%s - weather condition>", weather);
    d->add_item(GUIO_TEXT, 0, 0, 0, 0, 2, 0, 1, 0, 0, 12, 2, plain_yellow(), weather_line, 0, 0, 0, info);

    // 8. An abandoned match.
    if (r.u8(L::side_block[0] + L::side::goals) == GOALS_ABANDONED) {
        M = T + (B - T - 70) / 2;
        char text[100];
        lang_sprintf(text, "Match Abandoned");
        d->add_item(GUIO_TEXT, 140, M, 750, M + 70, 0, 0, 48, plain_black(), plain_black(), 12, 3, light_grey(), text, 0,
                    0, 0, -1);
    }
    update_match_overview_page();
}

void update_match_overview_page() {
    if (!param(P::FIXTURE_ENTRY)) return;
    const MATCH_STATS_RECORD* rec = get_page_detail_record();
    const FIXTURE* f = get_page_fixture_record();
    if (!rec || !f) return;
    const MATCH_STATS_RECORD& r = *rec;
    const MATCH_STATS_RECORD* copy = get_refresh_copy();
    const int16_t box = static_cast<int16_t>(param(P::POSSESSION_ITEM));
    if (r.i32(L::shootout) == 0 && box >= 0 &&
        (!copy || last_five_share(r, 0) != last_five_share(*copy, 0) ||
         last_five_share(r, 1) != last_five_share(*copy, 1))) {
        int share = last_five_share(r, 0);
        if (last_five_share(r, 0) == 0 || last_five_share(r, 1) == 0) share = 50;
        const int x = 277 + 436 * share / 100;
        const int32_t s = static_cast<int32_t>(param(P::POSSESSION_BOTTOM));
        SCREEN_MANAGER& m = sm();
        char text[20];
        const int16_t home_bar = static_cast<int16_t>(box + 3), away_bar = static_cast<int16_t>(box + 4),
                      marker = static_cast<int16_t>(box + 5);
        m.set_item_rect(home_bar, 277, static_cast<int16_t>(s - 35), static_cast<int16_t>(x), static_cast<int16_t>(s - 20));
        lang_sprintf(text, "%d%%", share);
        m.set_item_text(home_bar, text);
        m.set_item_rect(away_bar, static_cast<int16_t>(x), static_cast<int16_t>(s - 35), 713, static_cast<int16_t>(s - 20));
        lang_sprintf(text, "%d%%", 100 - share);
        m.set_item_text(away_bar, text);
        uint16_t fg, bg;
        if (share >= 50) kit_colours(f->home, side_kit(r, 0), &fg, &bg);
        else kit_colours(f->away, side_kit(r, 1), &fg, &bg);
        m.set_item_background_colour(marker, fg);
        // The frame under the bars is painted again with them.
        note_changed(static_cast<int16_t>(box + 2), marker);
    }
    store_refresh_copy(r);
}

// ---- The match view ----

namespace {

constexpr int32_t COMMAND_TACTICS = 1;
constexpr int32_t COMMAND_CONTROL = 2;
constexpr int32_t COMMAND_PAGE = 3;
constexpr int32_t COMMAND_ZONES_VIEW = 4;
constexpr int32_t COMMAND_SPEED = 12;
constexpr int16_t EVENT_INJURY = 8022;

struct SPEED_ENTRY {
    const char* text;
    int16_t speed;
};
const SPEED_ENTRY SPEEDS[5] = {
    {"  Very Fast", 20},
    {"  Fast", 55},
    {"  Medium<%s - COMMENTARY - medium commentary speed>", 90},
    {"  Slow", 125},
    {"  Very Slow", 150},
};
// The entry the space bar selects after each speed: one step faster, and
// from Very Fast round to Very Slow.
int next_faster_entry(int entry) { return entry == 0 ? 4 : entry - 1; }

// The fixture's league table, or null (no "League Table" tab).
COMP* fixture_league_table(const MATCH_DAY_ENTRY& e) {
    COMP* comp = get_comp(e.copy.comp_id);
    if (!comp) return nullptr;
    COMP* table = nullptr;
    if (e.copy.comp_id == well_known::AMERICAN_MAJOR_LEAGUE) {
        if (e.copy.stage_index >= 2) return nullptr;
        qx3_staff* manager = sm().current_view().manager;
        const qx3_club* club = e.copy.away && e.copy.away->manager == manager ? e.copy.away : e.copy.home;
        const int32_t code = get_mls_conference_code(club, e.copy.comp);
        if (code == 1044) table = comp->get_stage(1);
        else if (code == 1147) table = comp->get_stage(0);
        else table = comp;
    } else {
        table = e.copy.stage_index < 0 ? comp : comp->get_stage(e.copy.stage_index);
    }
    return table && table->kind == COMP_KIND_LEAGUE ? table : nullptr;
}

bool side_runs_on_display(const qx3_club* club, int first_team, int display) {
    if (!club || !is_team_human_controlled(club, 0, first_team, nullptr, 0)) return false;
    qx3_staff* m = get_club_manager(club);
    return m && display >= 0 && match_view_services.find_manager_display(m) == display;
}

void set_paused(MATCH_VIEW& v, int d, int32_t value) {
    const bool was = v.paused[d] != 0;
    v.paused[d] = value;
    if (was && !value && v.paused_count > 0) --v.paused_count;
    if (!was && value) ++v.paused_count;
}

void commentary_into(MATCH_DAY_ENTRY& e, int16_t item) {
    if (!e.view || !e.view->current_event || !e.engine || !e.engine->event_handler || !e.stats || item < 0) return;
    const bool overview = param(P::PAGE) == 1 && e.stats->i32(L::shootout) == 0;
    e.engine->event_handler->show_event_text(e.view->current_event, e.stats->data(), e.copy.comp_id, item,
                                             overview ? 610 : 690, overview ? 1 : 0, overview ? 5 : 3);
}

}  // namespace

int get_match_control_text(int32_t state, const MATCH_VIEW* view, char* text, int length, int32_t* style) {
    if (!view || !text || length < 100) {
        report_failure(SOURCE, match_screens_line::CONTROL_TEXT_ARGUMENTS);
        return 0;
    }
    const size_t size = static_cast<size_t>(length);
    int32_t s = 0x1021;
    const int d = current_display_index();
    switch (state) {
    case MATCH_VIEW_WAITING: lang_sprintf(text, size, "Waiting"); break;
    case MATCH_VIEW_KICK_OFF: lang_sprintf(text, size, "Kick Off\nMatch"); break;
    case MATCH_VIEW_RESTART: lang_sprintf(text, size, "Re-start\nMatch"); break;
    case MATCH_VIEW_PLAYING:
        if (d >= 0 && view->paused[d]) lang_sprintf(text, size, "Resume\nMatch");
        else if (view->paused_count > 0) {
            lang_sprintf(text, size, "Paused");
            s = 0x1061;
        } else lang_sprintf(text, size, "Pause\nMatch");
        break;
    case MATCH_VIEW_FINISHED:
        if (sm().has_manager_continued(sm().current_view().manager)) {
            lang_sprintf(text, size, "Waiting\nFor Players");
            s = 0x1061;
        } else lang_sprintf(text, size, "Continue\nGame");
        break;
    default: report_failure(SOURCE, match_screens_line::CONTROL_TEXT_STATE); return 0;
    }
    if (style) *style = s;
    return 1;
}

void open_match_view_screen(qx3_staff* manager, MATCH_DAY_ENTRY* e) {
    if (!manager || !e) {
        report_failure(SOURCE, match_screens_line::VIEW_NO_MANAGER);
        return;
    }
    SCREEN_MANAGER& m = sm();
    m.go_to_screen_for_manager(manager, draw_match_view_screen, handle_match_view_screen, 1, leave_match_view_screen,
                               nullptr);
    MATCH_DAY_COMP_GROUP* group = nullptr;
    if (match_day && e->comp_group >= 0 && e->comp_group < static_cast<int32_t>(match_day->comp_groups.size()))
        group = &match_day->comp_groups[static_cast<size_t>(e->comp_group)];
    struct INITIAL {
        int slot;
        SCREEN_PARAM value;
    };
    const INITIAL initial[] = {
        {P::FIXTURE_ENTRY, SCREEN_MANAGER::to_param(e)},
        {P::CONTROL_STATE, MATCH_VIEW_WAITING},
        {P::PAGE, 1},
        {P::CLOCK_ITEM, -1},
        {P::CONTROL_ITEM, -1},
        {P::HOME_TACTICS_ITEM, -1},
        {P::AWAY_TACTICS_ITEM, -1},
        {P::COMMENTARY_SHOWN, 0},
        {P::COMMENTARY_ITEM, -1},
        {P::STATS_ITEM, -1},
        {P::ZONES_VIEW, 3},
        {P::ZONES_ITEM, -1},
        {P::ZONES_BOTTOM, 0},
        {P::RATINGS_ITEM, -1},
        {P::GROUP, SCREEN_MANAGER::to_param(group)},
        {P::SCORES_ROWS, 0},
        {P::SCORES_FIRST_ITEM, -1},
        {P::SCORES_PAGE, 1},
        {P::SCORES_HOLD, 0},
        {P::SCORES_PAGES, 1},
        {P::SCORES_TICK, 0},
        {P::WAITING_SIDE, 0},
        {22, 0},
        {23, 0},
        {24, 0},
        {25, 0},
        {P::TEAM_STATS_ITEM, -1},
        {P::TEAM_STATS_SIDE, 0},
        {P::TEAM_STATS_SET, 1},
        {P::REFRESH_COPY, 0},
        {P::POSSESSION_ITEM, -1},
        {P::POSSESSION_BOTTOM, 0},
        {P::ZONES_LAST_FIVE, -1},
        {P::OTHER_PAUSED, 0},
        {P::TABLE_ROW, 0},
        {P::TABLE_AREA, 0},
        {39, 0},
        {40, 0},
        {41, 0},
        {P::PAGE_OBJECT, 0},
        {P::HOME_TAKERS_OFFERED, 0},
        {P::AWAY_TAKERS_OFFERED, 0},
    };
    for (const INITIAL& i : initial) m.set_parameter_for_manager(manager, i.slot, i.value);
    const int d = current_display_index();
    if (e->view && d >= 0 && e->view->paused[d] == 0) set_paused(*e->view, d, 1);
    if (!e->engine && match_day) match_day->start_viewed_match(e);
    if (e->engine) m.set_parameter_for_manager(manager, P::CONTROL_STATE, MATCH_VIEW_KICK_OFF);
}

void draw_match_view_screen() {
    SCREEN_MANAGER& m = sm();
    DISPLAY* d = m.current_display();
    if (MENUBAR_RECORD* rec = get_menubar_record(nullptr)) rec->match_view_open = 1;
    free_refresh_copy();
    forget_changes();
    MATCH_DAY_ENTRY* e = shown_entry();
    if (!d || !e) return;
    const int32_t state = static_cast<int32_t>(param(P::CONTROL_STATE));
    if (state == MATCH_VIEW_WAITING) {
        set_screen_background(nullptr);
        return;
    }
    const int di = current_display_index();
    if (e->view && di >= 0 && e->view->paused[di] == MATCH_VIEW_LINK_PAUSE) set_paused(*e->view, di, 0);

    // Background.
    if (!e->copy.stadium || !set_stadium_background(e->copy.stadium, 0, 0))
        if (!set_comp_background(e->copy.comp, 0, 0)) {
            set_club_background(e->copy.home, 0, 0);
            choose_random_background();
        }

    static MATCH_STATS_RECORD empty_record;
    const MATCH_STATS_RECORD& r = e->stats ? *e->stats : empty_record;
    const bool abandoned = r.u8(L::side_block[0] + L::side::goals) == GOALS_ABANDONED;

    // Banners and scores.
    for (int side = 0; side < 2; ++side) {
        qx3_club* club = side == 0 ? e->copy.home : e->copy.away;
        const uint8_t first_team = side == 0 ? e->copy.home_first_team : e->copy.away_first_team;
        uint16_t fg, bg;
        kit_colours(club, side_kit(r, side), &fg, &bg);
        char text[300] = "";
        if (club) {
            if (first_team) lang_sprintf(text, "  %s", club->name);
            else if (is_national_team(club) && club->nation)
                lang_sprintf(text, "  {}<%s - nation name>{} 'B'", club->nation->name_gender, club->nation->name_gender,
                             club->nation->name);
            else
                lang_sprintf(text, "  {}<%s - Club Name(e.g.Falkirk)>{} Res.", club->name_gender, club->name_gender,
                             club->name);
        }
        const int32_t x0 = side == 0 ? 100 : 446, x1 = side == 0 ? 444 : 790;
        d->add_item(GUIO_TEXT, x0, 10, x1, 70, 0, 0, 48, bg, bg, 1, 7, fg, text, 0, 0, 0, -1);
        d->add_item(GUIO_CLICKABLE, x0, 10, x1, 70, 0, 0, 1, 0, 0, 0, 0, 0, "", 0, COMMAND_TACTICS, to_data(club), -1);
        char score[20];
        if (abandoned) lang_sprintf(score, "A");
        else lang_sprintf(score, "%d", side_goals(r, side));
        const int32_t sx0 = side == 0 ? 399 : 745, sx1 = side == 0 ? 439 : 785;
        d->add_item(GUIO_TEXT, sx0, 15, sx1, 65, 0, 0, 48, light_grey(), light_grey(), 12, 6, plain_black(), score, 0, 0,
                    0, -1);
    }
    // The aggregate.
    if (static_cast<int8_t>(e->copy.home_first_leg_goals) >= 0) {
        int a1 = static_cast<int8_t>(e->copy.home_first_leg_goals);
        int a2 = static_cast<int8_t>(e->copy.away_first_leg_goals);
        if (e->last_result != 2) {
            a1 += side_goals(r, 0);
            a2 += side_goals(r, 1);
        }
        uint16_t fg, bg;
        kit_colours(e->copy.away, side_kit(r, 1), &fg, &bg);
        char text[100];
        lang_sprintf(text, "Agg <%d - score1>-<%d - score2> ", a1, a2);
        d->add_item(GUIO_TEXT, 451, 55, 740, 65, 0, 0, 1, 0, 0, 0x40, 1, fg, text, 0, 0, 0, -1);
    }

    // The control bar.
    d->add_area(0, 0, 89, 599, 1, nullptr, 1, nullptr, 48, colour_dark_navy, -1);
    const char* bar = make_data_path("QX3_DATA", "match.mbr");
    if (bar && file_exists(bar)) d->add_item(GUIO_PICTURE, 0, 0, 89, 599, 0, 0, 0, 0, 0, 0, 0, 0, bar, 0, 0, 0, -1);
    const int16_t one = d->add_area(5, 10, 85, 590, 1, nullptr, 13, nullptr, 1, 0, -1);
    const int16_t two = d->add_area(5, 10, 85, 590, 2, nullptr, 13, nullptr, 1, 0, -1);
    char text[300];
    lang_sprintf(text, "%d", r.i16(L::last_minute));
    set_param(P::CLOCK_ITEM, d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 0x1061, 0, 0, 12, 5, plain_yellow(), text, 0, 0,
                                         0, one));
    const bool futuristic = game_config && game_config->has_option(OPT_FONTS_FUTURISTIC);
    d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 0, 1, 0x1021, 0, 0, 12, futuristic ? 0 : 1,
                futuristic ? plain_yellow() : light_grey(), futuristic ? "(" : "<<<", 0, ANSWER_BACK, 0, two);
    d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 1, 1, 0x1021, 0, 0, 12, futuristic ? 0 : 1,
                futuristic ? plain_yellow() : light_grey(), futuristic ? ")" : ">>>", 0, ANSWER_FORWARD, 0, two);
    int32_t style = 0x1021;
    text[0] = 0;
    if (e->view) get_match_control_text(state, e->view, text, sizeof text, &style);
    set_param(P::CONTROL_ITEM, d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 0, 2, style, 0, 0, 12, 1,
                                           light_grey(), text, 0, COMMAND_CONTROL, 0, one));
    qx3_club* waiting = pointer_param<qx3_club>(P::WAITING_SIDE);
    for (int side = 0; side < 2; ++side) {
        qx3_club* club = side == 0 ? e->copy.home : e->copy.away;
        text[0] = 0;
        if (club) lang_sprintf(text, "{}<%s - team>{}\nTactics", club->name_gender, club->name_gender, club->name);
        set_param(side == 0 ? P::HOME_TACTICS_ITEM : P::AWAY_TACTICS_ITEM,
                  d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 0, 3 + side,
                              club && club == waiting ? 0x1061 : 0x1021, 0, 0, 12, 1, light_grey(), text, 0,
                              COMMAND_TACTICS, to_data(club), one));
    }
    qx3_staff* manager = m.current_view().manager;
    const bool runs = is_team_controlled_by_current_manager(e->copy.home, nullptr, e->copy.home_first_team) ||
                      is_team_controlled_by_current_manager(e->copy.away, nullptr, e->copy.away_first_team);
    const bool nobody = !is_team_human_controlled(e->copy.home, 0, e->copy.home_first_team, nullptr, 0) &&
                        !is_team_human_controlled(e->copy.away, 0, e->copy.away_first_team, nullptr, 0);
    const int16_t speed = human_manager ? human_manager->get_commentary_speed(manager) : 125;
    if (runs || nobody) {
        lang_sprintf(text, "Commentary\nSpeed");
        const int16_t button = d->add_item(GUIO_TEXT | GUIO_CLICKABLE | GUIO_NO_POPUP_ARROW, 0, 0, 0, 0, 0, 5, 0x1021,
                                           0, 0, 12, 1, light_grey(), text, 0, 0, 0, one);
        const int16_t pull_down = d->add_area(0, 0, 0, 0, 0, nullptr, 0, nullptr, 48, plain_green(), button);
        int16_t entries[5] = {};
        int marked = -1;
        for (int i = 0; i < 5; ++i) {
            char entry[200];
            lang_sprintf(entry, SPEEDS[i].text, "");
            const bool mark = SPEEDS[i].speed == speed;
            if (mark) marked = i;
            entries[i] = d->add_item(GUIO_TEXT | GUIO_CLICKABLE | (mark ? GUIO_TICK : 0), 0, 0, 0, 0, 0, i, 16,
                                     plain_green(), plain_green(), 1, 1, light_grey(), entry, 0, COMMAND_SPEED,
                                     SPEEDS[i].speed, pull_down);
        }
        d->hot_key_char = ' ';
        d->hot_key_item = entries[next_faster_entry(marked < 0 ? 3 : marked)];
    }
    if (e->engine && e->engine->event_handler) e->engine->event_handler->commentary_speed = static_cast<uint8_t>(speed);
    // At Very Fast the screen changes faster than a display shows frames.
    d->paint_frame_ms = speed == SPEEDS[0].speed ? static_cast<int32_t>(VERY_FAST_FRAME_MS) : 0;
    if (MENUBAR_RECORD* rec = get_menubar_record(nullptr)) rec->mode = 3;

    // The page tabs.
    struct TAB {
        const char* text;
        int32_t page;
        int team;  // -1: none, else the side whose name the tab takes
    };
    const TAB tabs[] = {
        {"Match Overview", 1, -1},
        {"Match Stats", 2, -1},
        {"Action Zones", 3, -1},
        {"Match Report", 4, -1},
        {"{}<%s - team>{} Stats", 6, 0},
        {"Player Ratings", 7, -1},
        {"Latest Scores<%s - COMMENT - single line>", 8, -1},
        {"League Table", 10, -1},
        {"{}<%s - team>{} Stats", 9, 1},
    };
    COMP* league = fixture_league_table(*e);
    VIEW_BUTTON buttons[9] = {};
    int count = 0;
    for (const TAB& t : tabs) {
        if (t.page == 10 && !league) continue;
        VIEW_BUTTON& b = buttons[count++];
        b.font = -1;
        b.text_colour = 0;
        b.command_id = COMMAND_PAGE;
        b.key = t.page;
        const qx3_club* club = t.team == 0 ? e->copy.home : t.team == 1 ? e->copy.away : nullptr;
        if (t.team >= 0)
            lang_sprintf(b.text, t.text, club ? club->name_gender : 0, club ? club->name_gender : 0,
                         club ? club->name : "");
        else lang_sprintf(b.text, t.text, "");
    }
    int32_t top = 80, bottom = 545;
    add_view_buttons(buttons, count, param(P::PAGE), &top, &bottom, 0);

    set_param(P::COMMENTARY_ITEM, -1);
    switch (param(P::PAGE)) {
    case 1: draw_match_overview_page(&top, &bottom); break;
    case 2: draw_match_stats_page(&top, &bottom); break;
    case 3: draw_action_zones_page(&top, &bottom); break;
    case 4: draw_match_report_page(&top, &bottom); break;
    case 6: draw_team_stats_page(0, &top, &bottom); break;
    case 7: draw_player_ratings_page(&top, &bottom); break;
    case 8: draw_latest_scores_page(&top, &bottom); break;
    case 9: draw_team_stats_page(1, &top, &bottom); break;
    case 10: draw_live_league_table_page(dynamic_cast<LEAGUE*>(league), &top, &bottom); break;
    default: break;
    }

    // The stadium line and, when the page made none, the commentary line.
    venue_text(e->copy.stadium, text, sizeof text);
    d->add_item(GUIO_TEXT, 100, 555, 790, 590, 0, 0, 48, mid_grey(), mid_grey(), 12, 3, light_grey(), text, 0, 0, 0, -1);
    if (param(P::COMMENTARY_ITEM) == -1) {
        const int16_t line =
            d->add_item(GUIO_TEXT, 100, 555, 790, 590, 0, 0, 1, 0, 0, 12, 3, light_grey(), "", 0, 0, 0, -1);
        if (param(P::COMMENTARY_SHOWN) && e->view && e->view->current_event && e->engine && e->engine->event_handler &&
            e->stats)
            e->engine->event_handler->show_event_text(e->view->current_event, e->stats->data(), e->copy.comp_id, line,
                                                      690, 0, 3);
        set_param(P::COMMENTARY_ITEM, line);
    }
}

void leave_match_view_screen() {
    // The page object belongs to the match report; a shown match keeps none.
    set_param(P::PAGE_OBJECT, 0);
    free_refresh_copy();
}

int32_t handle_match_view_screen(int32_t item) {
    SCREEN_MANAGER& m = sm();
    // 1.
    if (m.reentered) return 0;
    MATCH_DAY_ENTRY* e = shown_entry();
    if (!e || !e->view) return ANSWER_CLOSE_MAIN;
    MATCH_VIEW& v = *e->view;
    // 2.
    if (v.finished) return ANSWER_CLOSE_MAIN;
    const int d = current_display_index();
    if (d < 0) return 0;
    int32_t state = static_cast<int32_t>(param(P::CONTROL_STATE));
    // 3.
    if (state == MATCH_VIEW_WAITING) {
        if (!e->engine && match_day) match_day->start_viewed_match(e);
        if (v.finished) return ANSWER_CLOSE_MAIN;
        if (e->engine) {
            set_param(P::CONTROL_STATE, MATCH_VIEW_KICK_OFF);
            return ANSWER_REBUILD;
        }
        return 0;
    }
    const int16_t it = static_cast<int16_t>(item);
    const int32_t command = m.get_item_command(it);
    const ITEM_DATA data = m.get_item_data(it);
    qx3_staff* manager = m.current_view().manager;
    MATCH_EVENT_HANDLER* handler = e->engine ? e->engine->event_handler : nullptr;
    // 4.
    if (command == COMMAND_SPEED && handler) handler->commentary_speed = static_cast<uint8_t>(item == -1 ? 0 : data);
    if (handler && human_manager && manager && handler->commentary_speed != human_manager->get_commentary_speed(manager)) {
        human_manager->set_commentary_speed(handler->commentary_speed, manager);
        return ANSWER_REBUILD;
    }
    // 5.
    bool stepped = false, rebuild = false, redraw = false;
    const bool idle = item == -1 && command == 0;
    uint8_t flags = 0;
    qx3_club* side_to_open = nullptr;
    bool go_tactics = false;
    if (idle) {
        // 6a.
        if (manager && human_manager && human_manager->is_on_holiday(manager)) {
            if (state == MATCH_VIEW_KICK_OFF || state == MATCH_VIEW_RESTART) {
                set_param(P::CONTROL_STATE, MATCH_VIEW_PLAYING);
                set_paused(v, d, 0);
                e->last_result = 1;
                return ANSWER_REBUILD;
            }
            if (state == MATCH_VIEW_FINISHED) {
                m.stop_sound(NO_SOUND);
                return ANSWER_CLOSE_MAIN;
            }
        }
        // 6b.
        if (state == MATCH_VIEW_PLAYING && match_day && match_day->step_viewed_match(e)) {
            stepped = true;
            flags = v.view_state;
            if (flags & (VIEW_HOME_SCORED | VIEW_AWAY_SCORED)) rebuild = true;
            if ((flags & VIEW_NEW_MINUTE) && !rebuild && e->stats) {
                char text[20];
                lang_sprintf(text, "%d", e->stats->i16(L::last_minute));
                m.set_item_text(static_cast<int16_t>(param(P::CLOCK_ITEM)), text);
                note_changed(static_cast<int16_t>(param(P::CLOCK_ITEM)), static_cast<int16_t>(param(P::CLOCK_ITEM)));
                redraw = true;
            }
            if ((flags & VIEW_EVENT) && v.current_event) {
                if (!rebuild) {
                    commentary_into(*e, static_cast<int16_t>(param(P::COMMENTARY_ITEM)));
                    note_changed(static_cast<int16_t>(param(P::COMMENTARY_ITEM)),
                                 static_cast<int16_t>(param(P::COMMENTARY_ITEM)));
                    redraw = true;
                }
                set_param(P::COMMENTARY_SHOWN, 1);
                const int16_t id = v.current_event->event_id;
                if (id == EVENT_INJURY || (id >= 8181 && id <= 8184)) {
                    const int s = v.current_event->side;
                    qx3_club* club = s == 0 ? e->copy.home : s == 1 ? e->copy.away : nullptr;
                    const uint8_t first = s == 0 ? e->copy.home_first_team : e->copy.away_first_team;
                    if (club && side_runs_on_display(club, first, d)) set_param(P::WAITING_SIDE, SCREEN_MANAGER::to_param(club));
                }
            } else if (param(P::COMMENTARY_SHOWN)) {
                if (!rebuild) {
                    const int16_t line = static_cast<int16_t>(param(P::COMMENTARY_ITEM));
                    m.set_item_style(line, 1);
                    m.set_item_text(line, "");
                    note_changed(line, line);
                    redraw = true;
                }
                set_param(P::COMMENTARY_SHOWN, 0);
            }
            if (flags & VIEW_PERIOD_ENDED) {
                set_param(P::CONTROL_STATE, MATCH_VIEW_RESTART);
                if (!v.paused[d]) set_paused(v, d, 1);
                rebuild = true;
            }
            if (flags & VIEW_MATCH_OVER) {
                set_param(P::CONTROL_STATE, MATCH_VIEW_FINISHED);
                rebuild = true;
            }
            state = static_cast<int32_t>(param(P::CONTROL_STATE));
        }
        // 6c.
        const bool other_paused = v.paused_count > 0 && !v.paused[d];
        if (other_paused != (param(P::OTHER_PAUSED) != 0)) {
            if (!rebuild) {
                char text[120];
                int32_t style = 0x1021;
                if (get_match_control_text(state, &v, text, sizeof text, &style)) {
                    const int16_t button = static_cast<int16_t>(param(P::CONTROL_ITEM));
                    m.set_item_style(button, style);
                    m.set_item_text(button, text);
                    note_changed(button, button);
                }
            }
            redraw = true;
            set_param(P::OTHER_PAUSED, other_paused ? 1 : 0);
        }
        // 6d.
        if (param(P::WAITING_SIDE) == 0 && e->engine && (e->engine->shootout_state == 1 || e->engine->shootout_state == 4)) {
            if (param(P::HOME_TAKERS_OFFERED) == 0 && side_runs_on_display(e->copy.home, e->copy.home_first_team, d))
                set_param(P::WAITING_SIDE, SCREEN_MANAGER::to_param(e->copy.home));
            else if (param(P::AWAY_TAKERS_OFFERED) == 0 &&
                     side_runs_on_display(e->copy.away, e->copy.away_first_team, d))
                set_param(P::WAITING_SIDE, SCREEN_MANAGER::to_param(e->copy.away));
        }
        // 6e.
        side_to_open = pointer_param<qx3_club>(P::WAITING_SIDE);
        go_tactics = side_to_open != nullptr;
    } else if (command == COMMAND_TACTICS) {
        // 7.
        side_to_open = from_data<qx3_club>(data);
        go_tactics = side_to_open != nullptr;
    }
    // 8.
    if (go_tactics) {
        if (param(P::COMMENTARY_SHOWN) == 0 && e->engine && e->engine->restart != 0) {
            qx3_staff* side_manager = get_club_manager(side_to_open);
            const bool home = side_to_open == e->copy.home;
            const uint8_t first = home ? e->copy.home_first_team : e->copy.away_first_team;
            if (side_manager && side_manager != manager && is_team_human_controlled(side_to_open, 0, first, nullptr, 0))
                m.exchange_view_managers(manager, side_manager);
            const int32_t team_kind = first ? 0 : 1;
            set_param(P::WAITING_SIDE, 0);
            const bool shootout = e->engine->shootout_state == 1 || e->engine->shootout_state == 4;
            const bool takers = shootout && side_runs_on_display(side_to_open, first, d);
            if (takers) set_param(home ? P::HOME_TAKERS_OFFERED : P::AWAY_TAKERS_OFFERED, 1);
            // The match pauses for this display while the tactics screen is open.
            const int32_t opened =
                takers ? open_tactics_screen(side_to_open, team_kind, e->engine.get(), 0, -1, 1)
                       : open_tactics_screen(side_to_open, team_kind, e->engine.get(),
                                             e->last_result == 1 || e->last_result == 4 ? 1 : 0, -1, 0);
            if (opened) {
                if (!v.paused[d]) set_paused(v, d, 1);
                if (MENUBAR_RECORD* rec = get_menubar_record(nullptr)) rec->match_view_open = 0;
                return ANSWER_REDRAW;
            }
        } else if (side_to_open != pointer_param<qx3_club>(P::WAITING_SIDE)) {
            if (!rebuild) {
                const bool home_waits = side_to_open == e->copy.home;
                const int16_t home_button = static_cast<int16_t>(param(P::HOME_TACTICS_ITEM));
                const int16_t away_button = static_cast<int16_t>(param(P::AWAY_TACTICS_ITEM));
                m.set_item_style(home_button, home_waits ? 0x1061 : 0x1021);
                m.set_item_style(away_button, home_waits ? 0x1021 : 0x1061);
                note_changed(home_button, home_button);
                note_changed(away_button, away_button);
            }
            redraw = true;
            set_param(P::WAITING_SIDE, SCREEN_MANAGER::to_param(side_to_open));
        }
    }
    if (!idle) {
        // 9.
        if (command == COMMAND_CONTROL) {
            if (state == MATCH_VIEW_KICK_OFF || state == MATCH_VIEW_RESTART) {
                set_param(P::CONTROL_STATE, MATCH_VIEW_PLAYING);
                set_paused(v, d, 0);
                e->last_result = 1;
                rebuild = true;
            } else if (state == MATCH_VIEW_PLAYING) {
                set_paused(v, d, v.paused[d] ? 0 : 1);
                rebuild = true;
            } else if (state == MATCH_VIEW_FINISHED) {
                m.stop_sound(NO_SOUND);
                return ANSWER_CLOSE_MAIN;
            }
        }
        // 10.
        if (command == COMMAND_PAGE && data != param(P::PAGE)) {
            set_param(P::PAGE, data);
            rebuild = true;
        }
        // Back and Forward of the control bar: leaving the view pauses it as a link does.
        if (command == ANSWER_BACK || command == ANSWER_FORWARD) {
            const int32_t answer = handle_match_screen_menubar(item);
            if (answer == ANSWER_FORWARD || answer == ANSWER_BACK) {
                if (!v.paused[d]) set_paused(v, d, MATCH_VIEW_LINK_PAUSE);
                if (MENUBAR_RECORD* rec = get_menubar_record(nullptr)) rec->match_view_open = 0;
            }
            if (answer) return answer;
        }
    }
    // 11.
    if (item >= 0 && command >= 2000 && command <= 2023) {
        const int32_t answer = handle_link_item_command(it);
        if (answer == ANSWER_REDRAW) {
            if (v.paused[d] == 0) set_paused(v, d, MATCH_VIEW_LINK_PAUSE);
            if (MENUBAR_RECORD* rec = get_menubar_record(nullptr)) rec->match_view_open = 0;
            return ANSWER_REDRAW;
        }
        if (answer) return answer;
    }
    // 12.
    const bool minute = stepped && (flags & VIEW_NEW_MINUTE);
    switch (param(P::PAGE)) {
    case 1:
        if (stepped && (flags & (VIEW_PERIOD_ENDED | VIEW_IMPORTANT_EVENT))) rebuild = true;
        if (minute && !rebuild) {
            update_match_overview_page();
            redraw = true;
        }
        break;
    case 2:
        if (minute && !rebuild) update_match_stats_page();
        break;
    case 3:
        if (minute && !rebuild) update_action_zones_page();
        if (!idle && command == COMMAND_ZONES_VIEW && data != param(P::ZONES_VIEW)) {
            set_param(P::ZONES_VIEW, data);
            return ANSWER_REBUILD;
        }
        break;
    case 4:
        if (stepped && (flags & VIEW_PERIOD_ENDED)) return ANSWER_REBUILD;
        break;
    case 6:
    case 9:
        match_frame_flags = {stepped, rebuild, redraw};
        if (const int32_t answer = handle_team_stats_page(item)) return answer;
        rebuild = match_frame_flags.rebuild;
        redraw = match_frame_flags.redraw;
        break;
    case 7:
        if (minute && !rebuild) update_player_ratings_page();
        break;
    case 8:
        match_frame_flags = {stepped, rebuild, redraw};
        if (const int32_t answer = handle_latest_scores_page(item)) return answer;
        rebuild = match_frame_flags.rebuild;
        redraw = match_frame_flags.redraw;
        break;
    case 10:
        set_param(P::TABLE_ROW, m.get_area_value(static_cast<int16_t>(param(P::TABLE_AREA))));
        if (state != MATCH_VIEW_FINISHED && (v.view_state & VIEW_NEW_MINUTE) && stepped) return ANSWER_REBUILD;
        break;
    default: break;
    }
    // 13.
    if (rebuild) return ANSWER_REBUILD;
    if (redraw) paint_changes(handler && handler->commentary_speed == 20);
    return 0;
}

// ---- The watch screen and joining ----

void open_watch_match_screen(qx3_staff* manager) {
    if (!manager) {
        report_failure(SOURCE, match_screens_line::WATCH_NO_MANAGER);
        return;
    }
    sm().go_to_screen_for_manager(manager, draw_watch_match_screen, handle_watch_match_screen, 0);
}

void draw_watch_match_screen() { set_screen_background(nullptr); }

int32_t handle_watch_match_screen(int32_t) { return join_shown_match(); }

int32_t join_shown_match() {
    SCREEN_MANAGER& m = sm();
    MENUBAR_RECORD* rec = get_menubar_record(nullptr);
    if (!rec || !rec->shown_match) return ANSWER_CONTINUE_FOR_GOOD;
    qx3_staff* current = m.current_view().manager;
    qx3_staff* managers[VIEWS_PER_SLOT] = {};
    int16_t count = 0;
    m.get_display_managers(managers, &count, m.current_slot);
    for (int i = 0; i < count && i < VIEWS_PER_SLOT; ++i) {
        qx3_staff* other = managers[i];
        if (!other || other == current || m.is_manager_passive(other)) continue;
        MENUBAR_RECORD* theirs = get_menubar_record(other);
        if (theirs && theirs->shown_match == rec->shown_match) {
            m.manager_to_activate = other;
            return ANSWER_CONTINUE_FOR_GOOD;
        }
    }
    MATCH_DAY_ENTRY* e = rec->shown_match;
    if (!m.close_view_screens()) return ANSWER_REBUILD;
    char text[200];
    lang_sprintf(text, "Waiting for other players...");
    m.show_progress(text, 0, 0, m.current_slot);
    open_match_view_screen(current, e);
    return ANSWER_REDRAW;
}

// ---- The match day's fixtures and results screen ----

namespace {
enum : int { FIX_GROUP = 1, FIX_FIRST_ROW = 2, FIX_AREA = 3, FIX_CENTRE = 4 };
constexpr int32_t COMMAND_PICK_GROUP = 1;
constexpr int32_t COMMAND_FIXTURE = 2;

const FIXTURE* entry_fixture(const MATCH_DAY_ENTRY& e) { return e.record ? e.record : &e.copy; }

qx3_club_comp* group_comp(const MATCH_DAY_COMP_GROUP& g) {
    if (!match_day || g.first_entry < 0 || g.first_entry >= static_cast<int32_t>(match_day->entries.size()))
        return nullptr;
    return match_day->entries[static_cast<size_t>(g.first_entry)].copy.comp;
}

// "Friendlies", "Reserves" or the competition's name (long or short).
void group_name(const MATCH_DAY_COMP_GROUP& g, bool long_name, char* out, size_t size) {
    const qx3_club_comp* comp = group_comp(g);
    const bool several = g.last_entry > g.first_entry;
    if (comp && comp->id == well_known::FRIENDLY && several) lang_sprintf(out, size, "Friendlies");
    else if (comp && comp->id == well_known::RESERVE && several) lang_sprintf(out, size, "Reserves");
    else std::snprintf(out, size, "%s", comp ? (long_name ? comp->name : comp->short_name) : "");
}

void kind_name(const MATCH_DAY_NATION_GROUP& k, char* out, size_t size) {
    const int index = k.key_nation;
    if (index == 0) lang_sprintf(out, size, "World Cup");
    else if (index == 1) lang_sprintf(out, size, "International<%s - COMMENT - international competitions>", "");
    else if (index == 2) lang_sprintf(out, size, "Worldwide Club<%s - COMMENT - world club competitions>", "");
    else if (index >= 3 && index <= 7) {
        char adjective[100] = "";
        get_continent_adjective(key_nation_table[index].region, adjective, 100, 6);
        std::snprintf(out, size, "%s", adjective);
    } else if (index >= 0 && index < KEY_NATION_ENTRIES && key_nation_table[index].nation)
        std::snprintf(out, size, "%s", key_nation_table[index].nation->name);
    else if (out && size) out[0] = 0;
}

void add_picker_entry(DISPLAY* d, int16_t area, int row, const char* text, bool shown, int32_t flags, int32_t command,
                      ITEM_DATA data) {
    d->add_item(GUIO_TEXT | GUIO_CLICKABLE | flags, 0, 0, 0, 0, 0, row, 16, plain_green(),
                shown ? plain_black() : plain_yellow(), 1, 1, shown ? light_grey() : plain_black(), text, 0, command,
                data, area);
}
}  // namespace

void open_match_day_fixtures_screen(qx3_staff* manager, MATCH_DAY_COMP_GROUP* group) {
    if (!group) {
        report_failure(SOURCE, match_screens_line::FIXTURES_NO_GROUP);
        return;
    }
    SCREEN_MANAGER& m = sm();
    auto open_for = [&](qx3_staff* who) {
        m.go_to_screen_for_manager(who, draw_match_day_fixtures_screen, handle_match_day_fixtures_screen, 0);
        m.set_parameter_for_manager(who, FIX_GROUP, SCREEN_MANAGER::to_param(group));
        m.set_parameter_for_manager(who, FIX_FIRST_ROW, 0);
        m.set_parameter_for_manager(who, FIX_AREA, 0);
        m.set_parameter_for_manager(who, FIX_CENTRE, 1);
    };
    if (manager) {
        open_for(manager);
        return;
    }
    for (int s = 0; s < DISPLAY_SLOTS; ++s)
        for (int v = 0; v < m.view_count[s]; ++v)
            if (qx3_staff* who = m.slots[s].views[v].manager) open_for(who);
}

void draw_match_day_fixtures_screen() {
    SCREEN_MANAGER& m = sm();
    DISPLAY* d = m.current_display();
    MATCH_DAY_COMP_GROUP* g = pointer_param<MATCH_DAY_COMP_GROUP>(FIX_GROUP);
    if (!d || !g || !match_day) return;
    qx3_club_comp* comp = group_comp(*g);
    const bool plain = (comp && FRIENDLY::is_friendly_record(comp)) || is_reserve_team_comp(comp);
    // 1-2.
    set_comp_background(comp, 0, 0);
    uint16_t fg = colour_white, bg = colour_navy;
    if (comp) get_comp_colours(comp, &fg, &bg);
    char title[200];
    group_name(*g, true, title, sizeof title);
    d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, 48, bg, bg, 12, 7, fg, title, 0, 0, 0, -1);
    if (!plain)
        d->add_item(GUIO_CLICKABLE, 125, 10, 790, 70, 0, 0, 1, 0, 0, 0, 0, 0, "", 0, LINK_COMPETITION, to_data(comp), -1);
    // 3.
    build_menubar(4);
    // 4.
    const size_t first = static_cast<size_t>(std::max(g->first_entry, 0));
    const FIXTURE* first_fixture =
        first < match_day->entries.size() ? entry_fixture(match_day->entries[first]) : nullptr;
    const bool played = first_fixture && first_fixture->home_goals != GOALS_NOT_PLAYED;
    const bool several = g->last_entry > g->first_entry;
    const char* time_name = get_time_of_day_name(match_day->slot, 1);
    const int grammar = get_time_of_day_grammar(match_day->slot);
    const char* heading_template = played ? (several ? "{}<%s - time of day>{} Results" : "{}<%s - time of day>{} Result")
                                          : (several ? "{}<%s - time of day>{} Fixtures"
                                                     : "{}<%s - time of day>{} Fixture");
    char heading[300];
    lang_sprintf(heading, heading_template, grammar, grammar, time_name ? time_name : "");
    d->add_item(GUIO_TEXT, 100, 80, 790, 125, 0, 0, 2, 0, 0, 12, 6, plain_yellow(), heading, 0, 0, 0, -1);
    // 5. The competition picker.
    if (match_day->comp_groups.size() > 1) {
        const int16_t button = d->add_item(GUIO_CLICKABLE | GUIO_NO_POPUP_ARROW, 105, 15, 120, 35, 0, 0, 48, bg, bg,
                                           12, 1, fg, "", 0, 0, 0, -1);
        const int16_t pull_down = d->add_area(0, 0, 0, 0, 0, nullptr, 0, nullptr, 48, plain_green(), button);
        auto add_groups = [&](int16_t area, int32_t from, int32_t to) {
            int row = 0;
            for (int32_t i = from; i >= 0 && i <= to && i < static_cast<int32_t>(match_day->comp_groups.size()); ++i) {
                MATCH_DAY_COMP_GROUP& group = match_day->comp_groups[static_cast<size_t>(i)];
                char name[200];
                group_name(group, false, name, sizeof name);
                add_picker_entry(d, area, row++, name, group.human != 0, 0, COMMAND_PICK_GROUP, to_data(&group));
            }
        };
        if (match_day->nation_groups.size() == 1) {
            const MATCH_DAY_NATION_GROUP& k = match_day->nation_groups[0];
            add_groups(pull_down, k.first_comp_group, k.last_comp_group);
        } else {
            int row = 0;
            for (const MATCH_DAY_NATION_GROUP& k : match_day->nation_groups) {
                char name[200];
                kind_name(k, name, sizeof name);
                const int16_t entry = d->add_item(GUIO_TEXT | GUIO_CLICKABLE | GUIO_NO_POPUP_ARROW, 0, 0, 0, 0, 0,
                                                  row++, 16, plain_green(), k.human ? plain_black() : plain_yellow(), 1,
                                                  1, k.human ? light_grey() : plain_black(), name, 0, 0, 0, pull_down);
                const int16_t sub = d->add_area(0, 0, 0, 0, 0, nullptr, 0, nullptr, 48, plain_green(), entry);
                add_groups(sub, k.first_comp_group, k.last_comp_group);
            }
        }
    }
    // 6.
    int32_t list_top = 145;
    if (!plain) {
        char text[60];
        lang_sprintf(text, "Competition");
        d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 655, 145, 780, 165, 0, 0, 48, mid_grey(), mid_grey(), 12, 1,
                    light_grey(), text, 0, LINK_COMPETITION, to_data(comp), -1);
        list_top = 170;
    }
    // 7.
    static const uint8_t columns[9] = {3, 2, 18, 1, 4, 1, 18, 2, 3};
    const int visible = std::max((519 - list_top) / std::max(get_font_height(3), 1), 1);
    const int16_t area = d->add_area(110, list_top, 780, 535, 9, columns, static_cast<uint8_t>(std::min(visible, 29)),
                                     nullptr, 2, 0, -1);
    // 8.
    int32_t row = 0;
    int32_t centre = -1;
    bool own_found = false;
    const FIXTURE* previous = nullptr;
    for (int32_t i = g->first_entry; i >= 0 && i <= g->last_entry && i < static_cast<int32_t>(match_day->entries.size());
         ++i) {
        const FIXTURE* f = entry_fixture(match_day->entries[static_cast<size_t>(i)]);
        const bool changed = !previous || f->stage_code != previous->stage_code || f->round_code != previous->round_code;
        if (changed && (f->stage_code != 0 || f->round_code != 0)) {
            if (previous) ++row;
            char text[1000] = "";
            build_stage_round_text(f->stage_code, f->round_code, text, 1000, 0);
            const int32_t x1 = std::min(115 + get_text_width(3, text), 753);
            if (is_reserve_team_comp(comp))
                d->add_item(GUIO_TEXT, 115, 0, x1, 0, 0, row, 1, 0, 0, 1, 3, plain_yellow(), text, 0, 0, 0, area);
            else
                d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 115, 0, x1, 0, 0, row, 1, 0, 0, 1, 3, plain_yellow(), text, 0,
                            LINK_CUP_TIE, cup_tie_reference(f->comp_id, f->stage_code, f->round_code), area);
            d->add_item(GUIO_TEXT, 115, 0, x1, 0, 0, row + 1, 0xC400, plain_yellow(), plain_yellow(), 0, 0,
                        plain_yellow(), "", 0, 0, 0, area);
            row += 2;
        }
        previous = f;
        const bool own = is_team_controlled_by_current_manager(f->home, nullptr, f->home_first_team) ||
                         is_team_controlled_by_current_manager(f->away, nullptr, f->away_first_team);
        if (own) {
            centre = row;
            own_found = true;
        } else if (!own_found && centre < 0 &&
                   (is_team_human_controlled(f->home, 0, f->home_first_team, nullptr, 0) ||
                    is_team_human_controlled(f->away, 0, f->away_first_team, nullptr, 0))) {
            centre = row;
        }
        add_fixture_line(f, area, &row, COMMAND_FIXTURE);
    }
    // 9.
    add_back_next_buttons(!m.at_history_start(0), !m.at_history_end());
    // 10.
    int32_t first_row = static_cast<int32_t>(param(FIX_FIRST_ROW));
    if (param(FIX_CENTRE) && centre >= 0) first_row = std::max(centre - visible / 2, 0);
    m.set_area_scroll_row(area, first_row);
    set_param(FIX_AREA, area);
    set_param(FIX_CENTRE, 0);
    // 11.
    const int di = current_display_index();
    if (di >= 0) g->per_display[di] = 1;
}

int32_t handle_match_day_fixtures_screen(int32_t item) {
    SCREEN_MANAGER& m = sm();
    const int16_t it = static_cast<int16_t>(item);
    if (item >= 0) set_param(FIX_FIRST_ROW, m.get_area_value(static_cast<int16_t>(param(FIX_AREA))));
    const int32_t command = m.get_item_command(it);
    if (command == COMMAND_PICK_GROUP) {
        MATCH_DAY_COMP_GROUP* group = from_data<MATCH_DAY_COMP_GROUP>(m.get_item_data(it));
        open_match_day_fixtures_screen(m.current_view().manager, group);
        return ANSWER_REBUILD;
    }
    if (command == COMMAND_FIXTURE) {
        open_league_progress_screen(from_data<FIXTURE>(m.get_item_data(it)));
        return ANSWER_REBUILD;
    }
    return handle_match_screen_menubar(item);
}

// ---- Continue and the team selection check ----

int32_t handle_match_day_continue(int32_t item) {
    SCREEN_MANAGER& m = sm();
    // 1.
    if (m.reentered) {
        if (message_screen_state == MESSAGE_STATE_TEAM_CHECK) {
            const int32_t answer = message_screen_answer;
            message_screen_state = 0;
            message_screen_answer = 0;
            return answer == 3 ? join_shown_match() : 0;
        }
        if (message_screen_state == MESSAGE_STATE_SQUAD_NUMBERS) {
            message_screen_state = 0;
            open_team_selection_check_screen();
            return ANSWER_REDRAW;
        }
    }
    // 2.
    if (m.get_item_command(static_cast<int16_t>(item)) != COMMAND_CONTINUE) return 0;
    // 3.
    if (match_day_running && match_day) {
        const int d = current_display_index();
        for (int pass = 0; pass < 2; ++pass)
            for (MATCH_DAY_COMP_GROUP& g : match_day->comp_groups) {
                const bool wanted = pass == 0 ? g.human != 0 : g.of_interest != 0;
                if (!wanted || (d >= 0 && g.per_display[d])) continue;
                open_match_day_fixtures_screen(m.current_view().manager, &g);
                return ANSWER_REDRAW;
            }
        return ANSWER_CONTINUE_DISPLAY;
    }
    // 4.
    MENUBAR_RECORD* rec = get_menubar_record(nullptr);
    if (!rec || !rec->shown_match) return 0;
    if (!check_match_squad_numbers(rec)) open_team_selection_check_screen();
    return ANSWER_REDRAW;
}

namespace {
// Slot 3 keeps the case the screen shows, so that a key answers the
// buttons that are drawn.
enum : int { CHECK_SIDE = 0, CHECK_FIXTURE = 1, CHECK_SECOND = 2, CHECK_SHOWN_CASE = 3 };
constexpr int LIST_CAPACITY = 20;

struct PLAYER_LIST {
    qx3_staff* players[LIST_CAPACITY] = {};
    int count = 0;
    void add(qx3_staff* p) {
        if (count < LIST_CAPACITY) players[count++] = p;
    }
};

struct SELECTION_CHECK {
    PLAYER_LIST duty, loaned, ineligible, banned, injured, permit;
    int ineligible_code = 0;
    int starters = 0, named_substitutes = 0, outside = 0, allowed = 0;
};

SELECTION_CHECK check_selection(qx3_club* side, FIXTURE* f, int second) {
    SELECTION_CHECK c;
    c.allowed = f->bits & 0x0F;
    const int squad = std::min(11 + c.allowed, 20);
    const bool no_permits = is_reserves_comp(f->comp) || (f->comp && FRIENDLY::is_friendly_comp(f->comp));
    for (int slot = 0; slot < 20; ++slot) {
        qx3_staff* p = tactics ? tactics->get_selected_player(slot, side, second) : nullptr;
        if (!p) continue;
        if (slot < 11) ++c.starters;
        else if (slot < squad) ++c.named_substitutes;
        else ++c.outside;
        if (slot >= squad) continue;
        if (national_teams && national_teams->get_international_duty(p, current_date, side)) c.duty.add(p);
        if (contract_manager && !is_national_team(side)) {
            const STAFF_CONTRACT* loan = contract_manager->get_national_contract(p);
            const STAFF_CONTRACT* own = contract_manager->get_club_contract(p);
            if (loan && own && own->club_id == side->id) c.loaned.add(p);
        }
        if (const int code = TRANSFER_MANAGER::get_match_eligibility(p, f)) {
            if (c.ineligible_code == 0) c.ineligible_code = code;
            if (code == c.ineligible_code) c.ineligible.add(p);
        }
        if (match_neighbours.is_suspended(p, f->comp, 0, f)) c.banned.add(p);
        if (INJURY_MANAGER::get_injury_status(p) == 2) c.injured.add(p);
        if (!no_permits && TRANSFER_MANAGER::requires_work_permit(p, side)) c.permit.add(p);
    }
    return c;
}

struct CASE_TEXTS {
    const char* one;
    const char* several;
};
const CASE_TEXTS DUTY = {"<%s - player> is away on international duty, and is unavailable for this match.",
                         "<%s - players list> are away on international duty, and are unavailable for this match."};
const CASE_TEXTS LOANED = {"<%s - player> is currently on loan to {}<%s - Club Name(e.g.Hearts)>{}.",
                           "<%s - players list> have been loaned out to other clubs."};
const CASE_TEXTS BANNED = {"<%s - player> is banned for this match.", "<%s - players list> are banned for this match."};
const CASE_TEXTS INJURED = {"<%s - player> is injured, and is unavailable for this match.",
                            "<%s - players list> are injured, and are unavailable for this match."};
const CASE_TEXTS PERMIT = {"<%s - player> does not have a work permit, and is unavailable for this match.",
                           "<%s - players list> do not have work permits, and are unavailable for this match."};
const CASE_TEXTS INELIGIBLE[11] = {
    {"<%s - player> is cup-tied for this match.", "<%s - players list> are cup-tied for this match."},
    {"<%s - player> is in-eligible for this match.", "<%s - players list> are in-eligible for this match."},
    {"Trialist <%s - player> is not allowed to play in this fixture.",
     "Trialists <%s - players list> are not allowed to play in this fixture."},
    {"<%s - player> cannot play for a second club in this competition.",
     "<%s - players list> cannot play for a second club in this competition."},
    {"<%s - player> was not signed before the deadline on the 31st August.",
     "<%s - players list> were not signed before the deadline on the 31st August."},
    {"<%s - player> was not signed before the deadline on the 30th September.",
     "<%s - players list> were not signed before the deadline on the 30th September."},
    {"<%s - player> was not signed before the deadline on the 31st January.",
     "<%s - players list> were not signed before the deadline on the 31st January."},
    {"<%s - player> has not been registered to play in European competitions.",
     "<%s - players list> have not been registered to play in European competitions."},
    {"<%s - player> cannot play as he is absent without permission.",
     "<%s - players list> cannot play as they are absent without permission."},
    {"<%s - player> cannot play in this competition due to a clause in his loan contract.",
     "<%s - players list> cannot play in this competition due to a clause in their loan contracts."},
    {"<%s - player> cannot play in this match due to a clause in his loan contract.",
     "<%s - players list> cannot play in this match due to a clause in their loan contracts."},
};

// The names of a list, each a link of the text; the joined list into out.
void list_names(const PLAYER_LIST& list, qx3_club* side, COMP_TEXT& text, char* out, int size) {
    char names[LIST_CAPACITY][200] = {};
    const char* pointers[LIST_CAPACITY] = {};
    for (int i = 0; i < list.count; ++i) {
        database.get_staff_name(list.players[i], names[i], 200, 1);
        pointers[i] = names[i];
        text.add_link(names[i], is_national_team(side) ? LINK_NATIONAL_STAFF : LINK_STAFF, to_data(list.players[i]));
    }
    join_player_names(pointers, list.count, out, size);
}

void number_word(int n, char* out) { get_number_word(n, out, 50, 0); }

// The text of the first case that applies; the case number (1-9).
int selection_check_text(qx3_club* side, FIXTURE* f, int second, COMP_TEXT& text) {
    const SELECTION_CHECK c = check_selection(side, f, second);
    char names[4000] = "";
    char body[6000] = "";
    auto list_case = [&](const PLAYER_LIST& list, const CASE_TEXTS& texts) {
        list_names(list, side, text, names, sizeof names);
        lang_sprintf(body, list.count == 1 ? texts.one : texts.several, names);
        text.set_text(body);
    };
    if (c.duty.count) {
        list_case(c.duty, DUTY);
        return 1;
    }
    if (c.loaned.count) {
        if (c.loaned.count == 1) {
            list_names(c.loaned, side, text, names, sizeof names);
            const STAFF_CONTRACT* loan = contract_manager ? contract_manager->get_national_contract(c.loaned.players[0])
                                                          : nullptr;
            const qx3_club* now = loan && loan->club_id >= 0 && loan->club_id < database.club_count && database.clubs
                                      ? &database.clubs[loan->club_id]
                                      : nullptr;
            lang_sprintf(body, LOANED.one, now ? now->name_gender : 0, now ? now->name_gender : 0, names,
                         now ? now->name : "");
            text.set_text(body);
        } else {
            list_case(c.loaned, LOANED);
        }
        return 2;
    }
    if (c.ineligible.count) {
        if (c.ineligible_code >= 1 && c.ineligible_code <= 11) list_case(c.ineligible, INELIGIBLE[c.ineligible_code - 1]);
        else text.set_text("");
        return 3;
    }
    if (c.banned.count) {
        list_case(c.banned, BANNED);
        return 4;
    }
    if (c.injured.count) {
        list_case(c.injured, INJURED);
        return 5;
    }
    if (c.permit.count) {
        list_case(c.permit, PERMIT);
        return 6;
    }
    qx3_staff* selection[20] = {};
    for (int slot = 0; slot < 20; ++slot)
        selection[slot] = tactics ? tactics->get_selected_player(slot, side, second) : nullptr;
    uint8_t restriction[6] = {};
    if (TRANSFER_MANAGER::check_selection_restrictions(side, f, nullptr, selection, 2, restriction)) {
        // The market's own text of the breach.
        char breach[600] = "";
        if (transfer_manager) transfer_manager->selection_breaks_restriction(side, f, breach, selection, restriction);
        text.set_text(breach);
        return 7;
    }
    char squad_word[50], count_word[50];
    if (c.starters < 11) {
        number_word(11 + c.allowed, squad_word);
        number_word(c.starters, count_word);
        if (c.starters == 0)
            lang_sprintf(body, "You have not selected any outfield players. You must select eleven outfield players, "
                               "and may select a squad of up to <%s - number>.",
                         squad_word);
        else if (c.starters == 1)
            lang_sprintf(body, "You have only selected one outfield player. You must select eleven outfield players, "
                               "and may select a squad of up to <%s - number>.",
                         squad_word);
        else
            lang_sprintf(body, "You have only selected <%s - number1> outfield players. You must select eleven "
                               "outfield players, and may select a squad of up to <%s - number2>.",
                         count_word, squad_word);
        text.set_text(body);
        return 8;
    }
    // 9. The confirmation.
    std::string all;
    char paragraph[5000];
    auto add = [&](const char* p) {
        if (!all.empty()) all += "\n\n";
        all += p;
    };
    if (tactics && tactics->find_captain_slot(1, side, second) > 10) {
        const uint8_t slot = choose_replacement_captain(side, second);
        if (slot != 255) {
            qx3_staff* captain = tactics->get_selected_player(slot, side, second);
            char name[200] = "";
            database.get_staff_name(captain, name, 200, 1);
            text.add_link(name, is_national_team(side) ? LINK_NATIONAL_STAFF : LINK_STAFF, to_data(captain));
            lang_sprintf(paragraph, "You have not selected a captain. <%s - player> will be selected as captain.", name);
            add(paragraph);
        }
    }
    PLAYER_LIST takers;
    for (int kind = 0; kind < 5 && tactics; ++kind)
        for (int choice = 0; choice < 2; ++choice) {
            qx3_staff* p = tactics->get_set_piece_taker(kind, choice, side, second);
            if (!p) continue;
            const int slot = tactics->find_selected_player(p, side, second);
            if (slot >= 0 && slot <= 10) continue;
            if (std::find(takers.players, takers.players + takers.count, p) == takers.players + takers.count)
                takers.add(p);
        }
    if (takers.count) {
        list_names(takers, side, text, names, sizeof names);
        lang_sprintf(paragraph,
                     takers.count == 1
                         ? "<%s - player> has been specified as a set piece taker, but is not in the first eleven."
                         : "<%s - players list> have been specified as set piece takers, but are not in the first "
                           "eleven.",
                     names);
        add(paragraph);
    }
    if (c.named_substitutes < c.allowed) {
        number_word(c.allowed, squad_word);
        number_word(c.named_substitutes, count_word);
        if (c.named_substitutes == 0)
            lang_sprintf(paragraph, "You have not selected any substitutes from a possible <%s - number>.", squad_word);
        else if (c.named_substitutes == 1)
            lang_sprintf(paragraph, "You have only selected one substitute from a possible <%s - number>.", squad_word);
        else
            lang_sprintf(paragraph, "You have only selected <%s - number1> substitutes from a possible <%s - number2>.",
                         count_word, squad_word);
        add(paragraph);
    }
    if (c.outside) {
        if (c.outside == 1) lang_sprintf(paragraph, "You have selected one substitute outside the match squad.");
        else {
            number_word(c.outside, count_word);
            lang_sprintf(paragraph, "You have selected <%s - number> substitutes outside the match squad.", count_word);
        }
        add(paragraph);
    }
    lang_sprintf(paragraph, "Proceed to the match ?");
    add(paragraph);
    text.set_text(all.c_str());
    return 9;
}
}  // namespace

int build_team_selection_check_text(qx3_club* side, FIXTURE* fixture, int second_side, COMP_TEXT& text) {
    if (!side || !fixture) return 0;
    return selection_check_text(side, fixture, second_side, text);
}

void join_player_names(const char* const* names, int count, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = 0;
    if (!names || count <= 0) return;
    std::string list = names[0] ? names[0] : "";
    char joined[4000];
    for (int i = 1; i < count; ++i) {
        const char* name = names[i] ? names[i] : "";
        if (i == count - 1 && count == 2)
            lang_sprintf(joined, "<%s - player 1> and <%s - player 2>", list.c_str(), name);
        else if (i == count - 1) lang_sprintf(joined, "<%s - players list>, and <%s - player>", list.c_str(), name);
        else lang_sprintf(joined, "<%s - players list>, <%s - player>", list.c_str(), name);
        list = joined;
    }
    std::snprintf(out, static_cast<size_t>(size), "%s", list.c_str());
}

uint8_t choose_replacement_captain(qx3_club* side, int second_side) {
    if (!side) {
        report_failure(SOURCE, match_screens_line::CAPTAIN_NO_SIDE);
        return 255;
    }
    uint8_t best = 255;
    int best_rating = 0;
    for (int slot = 0; slot <= 10 && tactics; ++slot) {
        qx3_staff* p = tactics->get_selected_player(slot, side, second_side);
        if (!p) continue;
        const int rating = MATCH_MAN::get_selection_rating(p, nullptr, side);
        if (best == 255 || rating > best_rating) {
            best = static_cast<uint8_t>(slot);
            best_rating = rating;
        }
    }
    return best;
}

void open_team_selection_check_screen() {
    MENUBAR_RECORD* rec = get_menubar_record(nullptr);
    if (!rec) {
        report_failure(SOURCE, match_screens_line::CHECK_NO_RECORD);
        return;
    }
    if (!rec->own_club) {
        report_failure(SOURCE, match_screens_line::CHECK_NO_SIDE);
        return;
    }
    if (!rec->shown_match) {
        report_failure(SOURCE, match_screens_line::CHECK_NO_FIXTURE);
        return;
    }
    SCREEN_MANAGER& m = sm();
    m.go_to_screen(draw_team_selection_check_screen, handle_team_selection_check_screen, 1);
    const FIXTURE& f = rec->shown_match->copy;
    const bool home = rec->own_club == f.home;
    m.set_parameter(CHECK_SIDE, SCREEN_MANAGER::to_param(rec->own_club));
    m.set_parameter(CHECK_FIXTURE, SCREEN_MANAGER::to_param(&rec->shown_match->copy));
    m.set_parameter(CHECK_SECOND, (home ? f.home_first_team : f.away_first_team) ? 0 : 1);
}

void draw_team_selection_check_screen() {
    SCREEN_MANAGER& m = sm();
    DISPLAY* d = m.current_display();
    qx3_club* side = pointer_param<qx3_club>(CHECK_SIDE);
    FIXTURE* f = pointer_param<FIXTURE>(CHECK_FIXTURE);
    const int second = static_cast<int>(param(CHECK_SECOND));
    if (!d || !side || !f) return;
    COMP_TEXT text;
    const int which = selection_check_text(side, f, second, text);
    m.set_parameter(CHECK_SHOWN_CASE, which);
    set_club_background(side, 0, 0);
    build_menubar(4);
    char name[1000] = "";
    get_club_name(side, second, name, sizeof name, 3, 0);
    uint16_t fg, bg;
    kit_colours(side, 0, &fg, &bg);
    d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, 48, bg, bg, 12, 7, fg, name, 0, 0, 0, -1);
    char title[100];
    lang_sprintf(title, which == 9 ? "Please Confirm" : "Team Selection");
    d->add_item(GUIO_TEXT, 100, 80, 790, 125, 0, 0, 2, 0, 0, 12, 6, plain_yellow(), title, 0, 0, 0, -1);
    add_comp_text_panel(110, 145, 780, 535, 2, colour_dark_navy, 20, 3, light_grey(), text);
    char label[20];
    if (which != 9) {
        lang_sprintf(label, "Ok");
        d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 100, 555, 790, 590, 0, 0, 48, mid_grey(), mid_grey(), 12, 4,
                    light_grey(), label, 0, 1, 0, -1);
    } else {
        static const uint8_t weights[2] = {3, 1};
        const int16_t bar = d->add_area(100, 555, 790, 590, 2, weights, 1, nullptr, 1, 0, -1);
        lang_sprintf(label, "No");
        d->add_button_item(bar, 0, 0, 48, mid_grey(), 12, 3, light_grey(), label, 2, 0);
        lang_sprintf(label, "Yes");
        d->add_button_item(bar, 1, 0, 48, mid_grey(), 12, 3, light_grey(), label, 3, 0);
    }
}

int32_t handle_team_selection_check_screen(int32_t item) {
    SCREEN_MANAGER& m = sm();
    int32_t command = m.get_item_command(static_cast<int16_t>(item));
    if (command == 0) {
        // Enter, Y or y answer Yes on the question and Ok on a refusal;
        // Escape, N or n answer No on either. The key is used up.
        const uint8_t c = last_char;
        const bool question = param(CHECK_SHOWN_CASE) == 9;
        if (c == '\n' || c == '\r' || c == 'Y' || c == 'y') command = question ? 3 : 1;
        else if (c == 27 || c == 'N' || c == 'n') command = 2;
        if (command != 0) last_char = 0;
    }
    if (command != 1 && command != 2 && command != 3) return handle_match_screen_menubar(item);
    if (command == 3) {
        qx3_club* side = pointer_param<qx3_club>(CHECK_SIDE);
        const int second = static_cast<int>(param(CHECK_SECOND));
        if (side && tactics && tactics->find_captain_slot(1, side, second) > 10) {
            const uint8_t slot = choose_replacement_captain(side, second);
            if (slot != 255) tactics->set_captain_from_slot(slot, side, second);
        }
    }
    message_screen_state = MESSAGE_STATE_TEAM_CHECK;
    message_screen_answer = command;
    return ANSWER_CLOSE_MAIN;
}

// ---- Wiring ----

void install_match_screens() {
    match_neighbours.open_match_day_screen = [](int group) {
        if (!match_day || group < 0 || group >= static_cast<int>(match_day->comp_groups.size())) {
            open_match_day_fixtures_screen(nullptr, nullptr);
            return;
        }
        open_match_day_fixtures_screen(nullptr, &match_day->comp_groups[static_cast<size_t>(group)]);
    };
    // The team selection before a shown match is the manager's club screen.
    match_neighbours.open_club_screen_for_manager = [](qx3_staff* manager, qx3_club*, int reserve) {
        ::open_club_screen_for_manager(manager, reserve, 0, 0, 0);
    };
    // A manager who watches a shown fixture waits on the watch screen, which
    // joins him to the match view.
    match_neighbours.open_match_view_screen = [](qx3_staff* manager, int) { open_watch_match_screen(manager); };
    match_neighbours.open_latest_scores_screen = [](qx3_staff* manager, int group) {
        if (!match_day || group < 0 || group >= static_cast<int>(match_day->comp_groups.size())) {
            open_latest_scores_screen(manager, nullptr);
            return;
        }
        open_latest_scores_screen(manager, &match_day->comp_groups[static_cast<size_t>(group)]);
    };
}
