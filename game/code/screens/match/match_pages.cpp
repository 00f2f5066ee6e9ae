// The match pages that show a match's figures: Match Stats, Match Report,
// the two teams' Stats pages and Player Ratings. Each page adds its items in
// a fixed order and its update function finds them by offset from the
// first, rewriting only the items whose inputs differ from the refresh copy.
#include "match_page_utils.h"
#include "match_screens.h"
#include "pitch.h"

#include "Langlib.h"
#include "errors.h"
#include "fixture.h"
#include "fonts.h"
#include "game_config.h"
#include "gui_utils.h"
#include "lang_sprintf.h"
#include "match_day.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_view.h"
#include "utils.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

using namespace match_pages;
namespace L = match_stats_layout;
namespace P = match_page;

MATCH_FRAME_FLAGS match_frame_flags;

void match_pages::note_match_view_change_run(int16_t first, int16_t last) { note_match_view_change(first, last); }

namespace {

constexpr const char* SOURCE = "match_screens.cpp";
constexpr int32_t COMMAND_ZONES_VIEW_ENTRY = 4;

MATCH_DAY_ENTRY* shown_entry() { return pointer_param<MATCH_DAY_ENTRY>(P::FIXTURE_ENTRY); }

// A text panel over the page's region in font 3, light grey.
void page_text_panel(int32_t top, int32_t bottom, const char* english) {
    char text[200];
    lang_sprintf(text, english);
    const int h = std::max(get_font_height(3), 1);
    const int rows = std::clamp((bottom - top - 16) / h, 1, 29);
    add_text_panel(110, top, 780, bottom, 2, 0, static_cast<uint8_t>(rows), 3, light_grey(), text);
}

int substitutes_allowed() {
    const FIXTURE* f = get_page_fixture_record();
    return f ? (f->bits & 0x0F) : 0;
}

// ---- Match Stats ----

constexpr int STATS_ROWS = 13;

struct STATS_ROW {
    const char* label;
    int kind;  // 0 a count, 1 the share of the first field in the second, 2 the headers rule
    size_t field;
    size_t second;  // the tried count of a share, the on-target count of row 2
};
namespace S = match_stats_layout::side;
constexpr size_t NONE = 0xFFFF;
const STATS_ROW STATS[STATS_ROWS] = {
    {"Shots On Goal", 0, S::shots, NONE},
    {"On Target", 0, S::shots_on_target, NONE},
    {"Off Target", 3, S::shots, S::shots_on_target},
    {"Corners", 0, S::corners, NONE},
    {"Free Kicks", 0, S::free_kicks, NONE},
    {"Throw-Ins", 0, S::throw_ins, NONE},
    {"Fouls", 0, S::fouls, NONE},
    {"Offsides", 0, S::offsides, NONE},
    {"Passes Completed", 1, S::passes_completed, S::passes_tried},
    {"Tackles Won", 1, S::tackles_won, S::tackles_tried},
    {"Headers Won", 2, S::headers_won, S::headers_tried},
    {"Yellow Cards", 0, S::yellow_cards, NONE},
    {"Red Cards", 0, S::red_cards, NONE},
};

// The value of a row for a side and what it is computed from.
struct STATS_VALUE {
    char text[20];
    int inputs[4];
};
STATS_VALUE stats_value(const DETAIL& d, int row, int side) {
    const STATS_ROW& s = STATS[row];
    STATS_VALUE v{};
    auto count = [&](int sd, size_t field) {
        return field >= S::passes_tried && field <= S::headers_won ? d.side_i16(sd, field) : d.side_u8(sd, field);
    };
    auto share = [&](int sd) {
        const int tried = count(sd, s.second);
        v.inputs[2 * sd] = tried;
        v.inputs[2 * sd + 1] = count(sd, s.field);
        return tried == 0 ? -1 : count(sd, s.field) * 100 / tried;
    };
    switch (s.kind) {
    case 0: v.inputs[0] = count(side, s.field); lang_sprintf(v.text, "%d", v.inputs[0]); break;
    case 3:
        v.inputs[0] = count(side, s.field);
        v.inputs[1] = count(side, s.second);
        lang_sprintf(v.text, "%d", v.inputs[0] - v.inputs[1]);
        break;
    case 1: {
        const int p = share(side);
        if (p < 0) lang_sprintf(v.text, "-");
        else lang_sprintf(v.text, "%d%%", p);
        break;
    }
    default: {
        // The away side's share of the header duels is what the home side
        // did not win.
        const int p = share(0);
        if (side == 1) v.inputs[2] = count(1, s.second);
        if (p < 0) lang_sprintf(v.text, "-");
        else lang_sprintf(v.text, "%d%%", side == 0 ? p : 100 - p);
        break;
    }
    }
    return v;
}

// ---- Team Stats and Player Ratings ----

struct TEAM_COLUMN {
    const char* header[2];
    size_t field[2];
    int orange[2];  // 1: orange, else yellow; the condition column is sky blue
};
namespace PL = match_stats_layout::player;
constexpr size_t KEY_PASSES = PL::counters + 2, KEY_TACKLES = PL::counters + 5, KEY_HEADERS = PL::counters + 8;
const TEAM_COLUMN TEAM_COLUMNS[13] = {
    {{"Pas", "Key<%s - COMMENT - key tackles>"}, {PL::counters, KEY_TACKLES}, {0, 1}},
    {{"Cmp", "Hea"}, {PL::counters + 1, PL::counters + 6}, {0, 0}},
    {{"Key<%s - COMMENT - key passes>", "Won<%s - COMMENT - headers won>"}, {KEY_PASSES, PL::counters + 7}, {0, 0}},
    {{"Tck", "Key<%s - COMMENT - key headers>"}, {PL::counters + 3, KEY_HEADERS}, {1, 0}},
    {{"Won<%s - COMMENT - tackles won>", "Ast"}, {PL::counters + 4, PL::assists}, {1, 1}},
    {{"Key<%s - COMMENT - key tackles>", "Sho<%s - COMMENT - shots>"}, {KEY_TACKLES, PL::shots}, {1, 1}},
    {{"Hea", "On<%s - COMMENT - shots on target>"}, {PL::counters + 6, PL::shots_on_target}, {0, 1}},
    {{"Won<%s - COMMENT - headers won>", "Int<%s - COMMENT - interceptions>"}, {PL::counters + 7, PL::interceptions}, {0, 0}},
    {{"Key<%s - COMMENT - key headers>", "Run"}, {KEY_HEADERS, PL::opponents_beaten}, {0, 0}},
    {{"Ast", "Off<%s - COMMENT - offsides>"}, {PL::assists, PL::offsides}, {1, 0}},
    {{"Sho<%s - COMMENT - shots>", "Fou"}, {PL::shots, PL::fouls_committed}, {1, 1}},
    {{"On<%s - COMMENT - shots on target>", "Fld"}, {PL::shots_on_target, PL::fouls_suffered}, {1, 1}},
    {{"Con<%s - COMMENT - condition>", "Con<%s - COMMENT - condition>"}, {PL::condition, PL::condition}, {2, 2}},
};

uint16_t team_column_colour(int column, int set) {
    const int c = TEAM_COLUMNS[column].orange[set];
    return c == 2 ? sky_blue_condition() : c == 1 ? orange() : yellow();
}

// The cells of one squad member, shared by both pages.
struct PLAYER_CELLS {
    int16_t number, card1, card2, name, status;
};

// The squad number cell, the card boxes and the name of an entry.
void add_player_cells(DISPLAY* dsp, int16_t area, int column, int row, const DETAIL& d, int side, int entry,
                      PLAYER_CELLS& out) {
    const int allowed = 11 + substitutes_allowed();
    char text[300] = "";
    if (entry < allowed) {
        int n = d.squad_number(side, entry);
        if (n <= 0) n = entry + 1;
        lang_sprintf(text, "%d", n);
        out.number = dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, column, row, 48, entry < 11 ? navy() : dark_navy(),
                                   entry < 11 ? navy() : dark_navy(), 12, 1, light_grey(), text, 0, 0, 0, area);
    } else {
        out.number = dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, column, row, 48, dark_navy(), dark_navy(), 44, 1, light_grey(),
                                   "", 0, 0, 0, area);
    }
    out.card1 = dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, column + 2, row, 1, yellow(), yellow(), 12, 1, black(), "", 0, 0, 0, area);
    out.card2 = dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, column + 2, row, 1, red(), red(), 12, 1, black(), "", 0, 0, 0, area);
    text[0] = 0;
    qx3_staff* s = nullptr;
    if (!d.no_player(side, entry)) {
        char name[200];
        d.name(side, entry, name, sizeof name, 1);
        if (entry == d.captain(side)) lang_sprintf(text, "<%s - player> (c)", name);
        else std::snprintf(text, sizeof text, "%s", name);
        s = d.staff(side, entry);
    }
    if (s)
        out.name = dsp->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, column + 4, row, 1, 0, 0, 1, 2, grey(), text, 0,
                                 staff_link_kind(d, side), to_data(s), area);
    else
        out.name = dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, column + 4, row, 1, 0, 0, 1, 2, grey(), text, 0, 0, 0, area);
    out.status = dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, column + 5, row, 1, 0, 0, 1, 1, silver(), "", 0, 0, 0, area);
}

// The card boxes, status and name colour of an entry whose items start at
// `first` (number, card, card, name, status); true when anything was written.
void update_player_cells(int16_t first, const DETAIL& d, const DETAIL* copy, int side, int entry) {
    ITEM_WRITER& m = item_writer();
    const int16_t card1 = static_cast<int16_t>(first + 1), card2 = static_cast<int16_t>(first + 2),
                  name = static_cast<int16_t>(first + 3), status = static_cast<int16_t>(first + 4);
    const int yellow_cards = d.u8(side, entry, PL::yellow_cards), red_cards = d.u8(side, entry, PL::sendings_off);
    if (!copy || yellow_cards != copy->u8(side, entry, PL::yellow_cards) ||
        red_cards != copy->u8(side, entry, PL::sendings_off)) {
        if (yellow_cards == 0 && red_cards == 0) {
            m.set_item_style(card1, 1);
            m.set_item_style(card2, 1);
        } else if (yellow_cards == 0) {
            m.set_item_background_colour(card1, red());
            m.set_item_style(card1, 0x20030);
            m.set_item_style(card2, 1);
        } else if (red_cards == 0) {
            m.set_item_background_colour(card1, yellow());
            m.set_item_style(card1, 0x20030);
            m.set_item_style(card2, 1);
        } else {
            m.set_item_background_colour(card1, yellow());
            m.set_item_style(card1, 0x20030);
            m.set_item_background_colour(card2, red());
            m.set_item_style(card2, 0x40030);
        }
    }
    const bool minutes_same = copy && d.minutes_equal(*copy, side, entry);
    if (!minutes_same) {
        char text[60] = "";
        uint16_t colour = silver();
        if (d.injured(side, entry) >= 0) lang_sprintf(text, "inj <%d - minute>", d.injured(side, entry) + 1);
        else if (d.sent_off(side, entry) >= 0) lang_sprintf(text, "off <%d - minute>", d.sent_off(side, entry) + 1);
        else if (d.substituted(side, entry) >= 0) lang_sprintf(text, "sub <%d - minute>", d.substituted(side, entry) + 1);
        else if (d.came_on(side, entry) >= 0) {
            lang_sprintf(text, "on <%d - minute>", d.came_on(side, entry) + 1);
            colour = orange();
        }
        m.set_item_text_colour(status, colour);
        m.set_item_text(status, text);
    }
    if (!minutes_same || copy->man_of_the_match() != d.man_of_the_match()) {
        uint16_t colour = light_grey();
        if (d.player_id(side, entry) == d.man_of_the_match()) colour = light_cyan();
        else if (d.injured(side, entry) >= 0 || d.sent_off(side, entry) >= 0 || d.substituted(side, entry) >= 0 ||
                 (entry >= 11 && d.came_on(side, entry) < 0))
            colour = grey();
        m.set_item_text_colour(name, colour);
    }
}

// An entry without a player: hidden card boxes and the given cells emptied.
void clear_player_cells(int16_t first, int16_t last) {
    ITEM_WRITER& m = item_writer();
    m.set_item_style(static_cast<int16_t>(first + 1), 1);
    m.set_item_style(static_cast<int16_t>(first + 2), 1);
    for (int16_t i = static_cast<int16_t>(first + 3); i <= last; ++i) m.set_item_text(i, "");
}

void number_or_empty(int value, bool empty_on_zero, char* out, size_t size) {
    if (empty_on_zero && value == 0) out[0] = 0;
    else lang_sprintf(out, size, "%d", value);
}

// ---- Match Report ----

struct EVENT_COLOUR {
    int16_t first, last;
    int colour;  // 0 green, 1 sky blue, 2 orange, 3 red, 4 yellow
};
const EVENT_COLOUR EVENT_COLOURS[] = {
    {8022, 8023, 0}, {8142, 8142, 0}, {8200, 8200, 0}, {8140, 8140, 1}, {8143, 8143, 1}, {8192, 8192, 1},
    {8211, 8219, 1}, {8468, 8468, 1}, {8141, 8141, 2}, {8181, 8184, 3}, {8185, 8185, 4},
};
uint16_t report_colour(int16_t id) {
    for (const EVENT_COLOUR& c : EVENT_COLOURS)
        if (id >= c.first && id <= c.last) {
            switch (c.colour) {
            case 0: return bright_green();
            case 1: return sky_blue_report();
            case 2: return orange();
            case 3: return red();
            default: return yellow();
            }
        }
    return silver();
}

void release_event_handler(void* object) { delete static_cast<MATCH_EVENT_HANDLER*>(object); }

}  // namespace

// ---- Match Stats ----

void draw_match_stats_page(int32_t* top, int32_t* bottom) {
    DISPLAY* d = sm().current_display();
    if (!d || !top || !bottom || !get_page_detail_record()) return;
    static const uint8_t weights[3] = {1, 5, 1};
    const int16_t area = d->add_area(110, *top, 780, *bottom, 3, weights, STATS_ROWS, nullptr, 1, 0, -1);
    auto value_cell = [&](int column, int row) {
        return d->add_item(GUIO_TEXT, 0, 0, 0, 0, column, row, 48, navy(), navy(), 12, 3, light_cyan(), "", 0, 0, 0, area);
    };
    set_param(P::STATS_ITEM, value_cell(0, 0));
    for (int r = 0; r < STATS_ROWS; ++r) {
        char label[100];
        lang_sprintf(label, STATS[r].label);
        const uint16_t colour = r == 11 ? yellow() : r == 12 ? red() : light_grey();
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 1, r, 1, 0, 0, 12, 4, colour, label, 0, 0, 0, area);
        value_cell(2, r);
        if (r + 1 < STATS_ROWS) value_cell(0, r + 1);
    }
    update_match_stats_page();
}

void update_match_stats_page() {
    const MATCH_STATS_RECORD* rec = get_page_detail_record();
    const int16_t first = static_cast<int16_t>(param(P::STATS_ITEM));
    if (!rec || first < 0) return;
    const DETAIL d(*rec);
    const MATCH_STATS_RECORD* copy_rec = get_refresh_copy();
    ITEM_WRITER& m = item_writer();
    for (int r = 0; r < STATS_ROWS; ++r)
        for (int side = 0; side < 2; ++side) {
            const STATS_VALUE v = stats_value(d, r, side);
            if (copy_rec) {
                const STATS_VALUE old = stats_value(DETAIL(*copy_rec), r, side);
                if (std::memcmp(v.inputs, old.inputs, sizeof v.inputs) == 0) continue;
            }
            m.set_item_text(static_cast<int16_t>(first + 3 * r + 2 * side), v.text);
        }
    item_writer().flush();
    store_refresh_copy(*rec);
}

// ---- Match Report ----

void draw_match_report_page(int32_t* top, int32_t* bottom) {
    DISPLAY* dsp = sm().current_display();
    const MATCH_STATS_RECORD* rec = get_page_detail_record();
    const FIXTURE* f = get_page_fixture_record();
    if (!dsp || !top || !bottom || !rec) return;
    const DETAIL d(*rec);
    const int32_t T = *top, B = *bottom;
    MATCH_EVENT_HANDLER* handler = nullptr;
    if (MATCH_DAY_ENTRY* e = shown_entry()) {
        handler = e->engine ? e->engine->event_handler : nullptr;
        if (!handler) {
            report_failure(SOURCE, __LINE__);
            dsp->add_area(110, T, 780, B, 1, nullptr, 1, nullptr, 1, 0, -1);
            return;
        }
    } else {
        if (d.quick_result()) {
            page_text_panel(T, B, "There is no match report available.");
            return;
        }
        handler = pointer_param<MATCH_EVENT_HANDLER>(P::PAGE_OBJECT);
        if (!handler) {
            handler = new (std::nothrow) MATCH_EVENT_HANDLER(false);
            if (!handler) {
                report_failure(SOURCE, __LINE__);
                dsp->add_area(110, T, 780, B, 1, nullptr, 1, nullptr, 1, 0, -1);
                return;
            }
            MATCH_EVENT_LOG_REF ref;
            decode_log_ref(rec->data() + L::log_ref, ref);
            if (!handler->load_log(ref)) {
                delete handler;
                page_text_panel(T, B, "There is no match report available.");
                return;
            }
            sm().set_object_parameter(P::PAGE_OBJECT, handler, release_event_handler);
        }
    }
    int limit = 1 << 30;
    switch (d.period()) {
    case 495: limit = 0; break;
    case 990: limit = 45; break;
    case 1155: limit = 90; break;
    case 1320: limit = 105; break;
    default: break;
    }
    const int32_t comp_id = f ? f->comp_id : -1;
    int16_t area = -1;
    int row = 0;
    int last_header = -1;
    const bool french = get_language() == 2;
    const int count = std::clamp<int>(handler->log_count, 0, EVENT_LOG_SIZE);
    for (int i = 0; i < count; ++i) {
        MATCH_EVENT& ev = handler->log[i];
        if (ev.minute >= limit) continue;
        const int16_t id = static_cast<int16_t>(static_cast<uint16_t>(ev.event_id) & 0x7FFF);
        const int first_row = row;
        for (int part = 0; part < 100; ++part) {
            const char* line = MATCH_EVENT_HANDLER::get_report_text(&ev, rec->data(), comp_id, part);
            if (!line) break;
            if (area < 0) {
                static const uint8_t weights[2] = {1, 5};
                area = dsp->add_area(110, T, 780, B, 2, weights, 20, nullptr, 1, 0, -1);
            }
            char text[GUIO_TEXT_SIZE];
            std::snprintf(text, sizeof text, " %s", line);
            dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, 1, row, 1, 0, 0, 1, 2, report_colour(id), text, 0, 0, 0, area);
            ++row;
        }
        if (row == first_row) continue;
        int from = first_row;
        if (ev.minute != last_header) {
            char header[60];
            if (french) lang_sprintf(header, "%s min", get_ordinal_text(static_cast<uint32_t>(ev.minute + 1), 2));
            else lang_sprintf(header, "<%d - minutes> min", ev.minute + 1);
            dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, first_row, 1, 0, 0, 12, 2, yellow(), header, 0, 0, 0, area);
            last_header = ev.minute;
            from = first_row + 1;
        }
        for (int r = from; r < row; ++r)
            dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, r, 1, 0, 0, 12, 2, yellow(), "", 0, 0, 0, area);
    }
    if (row == 0) {
        page_text_panel(T, B, "There is no match report available.");
        return;
    }
    for (int r = row; r < 20; ++r) {
        dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, r, 1, 0, 0, 12, 3, yellow(), "", 0, 0, 0, area);
        dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, 1, r, 1, 0, 0, 1, 2, silver(), "", 0, 0, 0, area);
    }
}

// ---- Team Stats ----

void draw_team_stats_page(int side, int32_t* top, int32_t* bottom) {
    DISPLAY* dsp = sm().current_display();
    const MATCH_STATS_RECORD* rec = get_page_detail_record();
    if (!dsp || !top || !bottom || !rec) return;
    side = side ? 1 : 0;
    const DETAIL d(*rec);
    const int32_t T = *top, B = *bottom;
    if (!shown_entry() && d.quick_result()) {
        page_text_panel(T, B, "There are no team stats available.");
        return;
    }
    dsp->add_area(110, T, 780, B, 1, nullptr, 1, nullptr, 1, 0, -1);
    uint8_t header_weights[18] = {76, 8, 8, 3};
    for (int i = 0; i < 13; ++i) header_weights[4 + i] = 11;
    header_weights[17] = 14;
    uint8_t player_weights[21] = {14, 1, 5, 1, 53, 21};
    for (int i = 0; i < 13; ++i) player_weights[6 + i] = 11;
    player_weights[19] = 7;
    player_weights[20] = 7;
    const int16_t header = dsp->add_area(110, T, 780, B, 18, header_weights, 21, nullptr, 1, 0, -1);
    const int16_t players = dsp->add_area(110, T, 780, B, 21, player_weights, 21, nullptr, 1, 0, -1);
    const bool glyphs = game_config && game_config->has_option(OPT_FONTS_FUTURISTIC);
    set_param(P::TEAM_STATS_ITEM, dsp->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 1, 0, 48, navy(), navy(), 12,
                                                glyphs ? 0 : 1, light_grey(), glyphs ? "*" : "<<", 0, 9, 0, header));
    dsp->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 2, 0, 48, navy(), navy(), 12, glyphs ? 0 : 1, light_grey(),
                  glyphs ? "+" : ">>", 0, 10, 0, header);
    for (int c = 0; c < 13; ++c)
        dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, 4 + c, 0, 48, grey(), grey(), 12, 1, light_grey(), "", 0, 0, 0, header);
    for (int r = 0; r < MATCH_STATS_SIDE_PLAYERS; ++r) {
        PLAYER_CELLS cells{};
        add_player_cells(dsp, players, 0, r + 1, d, side, r, cells);
        for (int c = 0; c < 13; ++c)
            dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, 6 + c, r + 1, 1, 0, 0, 12, 1, silver(), "", 0, 0, 0, players);
        dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, 19, r + 1, 1, 0, 0, 12, 2, light_cyan(), "", 0, 0, 0, players);
        dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, 20, r + 1, 1, 0, 0, 12, 1, yellow(), "", 0, 0, 0, players);
    }
    set_param(P::TEAM_STATS_SIDE, side);
    update_team_stats_page();
}

void update_team_stats_page() {
    const MATCH_STATS_RECORD* rec = get_page_detail_record();
    const int16_t first = static_cast<int16_t>(param(P::TEAM_STATS_ITEM));
    if (!rec || first < 0) return;
    const DETAIL d(*rec);
    const MATCH_STATS_RECORD* copy_rec = get_refresh_copy();
    const DETAIL copy_view(copy_rec ? *copy_rec : *rec);
    const DETAIL* copy = copy_rec ? &copy_view : nullptr;
    const int side = param(P::TEAM_STATS_SIDE) ? 1 : 0;
    const int set = param(P::TEAM_STATS_SET) == 2 ? 1 : 0;
    ITEM_WRITER& m = item_writer();
    if (!copy) {
        const int16_t back = first, next = static_cast<int16_t>(first + 1);
        m.set_item_flags(back, set == 0 ? GUIO_TEXT : GUIO_CLICKABLE);
        m.set_item_command(back, set == 0 ? 0 : 9);
        m.set_item_flags(next, set == 0 ? GUIO_CLICKABLE : GUIO_TEXT);
        m.set_item_command(next, set == 0 ? 10 : 0);
        for (int c = 0; c < 13; ++c) {
            char text[60];
            lang_sprintf(text, TEAM_COLUMNS[c].header[set], "");
            m.set_item_text(static_cast<int16_t>(first + 2 + c), text);
        }
    }
    for (int r = 0; r < MATCH_STATS_SIDE_PLAYERS; ++r) {
        const int16_t row = static_cast<int16_t>(first + 15 + 20 * r);
        if (d.no_player(side, r)) {
            if (!copy) clear_player_cells(row, static_cast<int16_t>(row + 19));
            continue;
        }
        update_player_cells(row, d, copy, side, r);
        const bool on = d.came_on(side, r) >= 0;
        if (r < 11 || on) {
            const bool came_on_changed = copy && copy->came_on(side, r) != d.came_on(side, r);
            for (int c = 0; c < 13; ++c) {
                const size_t field = TEAM_COLUMNS[c].field[set];
                const int value = d.u8(side, r, field);
                if (copy && !came_on_changed && copy->u8(side, r, field) == value) continue;
                char text[20];
                number_or_empty(value, false, text, sizeof text);
                const int16_t cell = static_cast<int16_t>(row + 5 + c);
                m.set_item_text_colour(cell, team_column_colour(c, set));
                m.set_item_text(cell, text);
            }
            const int rating = d.u8(side, r, PL::rating), goals = d.u8(side, r, PL::goals);
            char text[20];
            if (!copy || came_on_changed || copy->u8(side, r, PL::rating) != rating) {
                number_or_empty(rating, false, text, sizeof text);
                m.set_item_text(static_cast<int16_t>(row + 18), text);
            }
            if (!copy || came_on_changed || copy->u8(side, r, PL::goals) != goals) {
                number_or_empty(goals, true, text, sizeof text);
                m.set_item_text(static_cast<int16_t>(row + 19), text);
            }
        } else if (!copy) {
            for (int16_t i = static_cast<int16_t>(row + 5); i <= row + 19; ++i) m.set_item_text(i, "");
        }
    }
    item_writer().flush();
    store_refresh_copy(*rec);
}

int32_t handle_team_stats_page(int32_t item) {
    SCREEN_MANAGER& m = sm();
    MATCH_DAY_ENTRY* e = shown_entry();
    if (match_frame_flags.stepped && e && e->view && (e->view->view_state & VIEW_NEW_MINUTE) && !match_frame_flags.rebuild) {
        update_team_stats_page();
        match_frame_flags.redraw = true;
    }
    const int32_t command = m.get_item_command(static_cast<int16_t>(item));
    if (command == 9 || command == 10) {
        const int32_t set = static_cast<int32_t>(param(P::TEAM_STATS_SET)) + (command == 9 ? -1 : 1);
        set_param(P::TEAM_STATS_SET, std::clamp(set, 1, 2));
        match_frame_flags.rebuild = true;
    }
    return 0;
}

// ---- Player Ratings ----

void draw_player_ratings_page(int32_t* top, int32_t* bottom) {
    DISPLAY* dsp = sm().current_display();
    const MATCH_STATS_RECORD* rec = get_page_detail_record();
    if (!dsp || !top || !bottom || !rec) return;
    const DETAIL d(*rec);
    static const uint8_t weights[16] = {14, 1, 5, 1, 70, 21, 7, 7, 14, 1, 5, 1, 70, 21, 7, 7};
    const int16_t area = dsp->add_area(110, *top, 780, *bottom, 16, weights, 20, nullptr, 1, 0, -1);
    for (int side = 0; side < 2; ++side) {
        const int c = 8 * side;
        for (int r = 0; r < MATCH_STATS_SIDE_PLAYERS; ++r) {
            PLAYER_CELLS cells{};
            add_player_cells(dsp, area, c, r, d, side, r, cells);
            if (side == 0 && r == 0) set_param(P::RATINGS_ITEM, cells.number);
            dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, c + 6, r, 1, 0, 0, 12, 2, light_cyan(), "", 0, 0, 0, area);
            dsp->add_item(GUIO_TEXT, 0, 0, 0, 0, c + 7, r, 1, 0, 0, 12, 1, yellow(), "", 0, 0, 0, area);
        }
    }
    update_player_ratings_page();
}

void update_player_ratings_page() {
    const MATCH_STATS_RECORD* rec = get_page_detail_record();
    const int16_t first = static_cast<int16_t>(param(P::RATINGS_ITEM));
    if (!rec || first < 0) return;
    const DETAIL d(*rec);
    const MATCH_STATS_RECORD* copy_rec = get_refresh_copy();
    const DETAIL copy_view(copy_rec ? *copy_rec : *rec);
    const DETAIL* copy = copy_rec ? &copy_view : nullptr;
    ITEM_WRITER& m = item_writer();
    for (int side = 0; side < 2; ++side)
        for (int r = 0; r < MATCH_STATS_SIDE_PLAYERS; ++r) {
            const int16_t at = static_cast<int16_t>(first + 7 * (20 * side + r));
            if (d.no_player(side, r)) {
                if (!copy) clear_player_cells(at, static_cast<int16_t>(at + 6));
                continue;
            }
            update_player_cells(at, d, copy, side, r);
            if (r < 11 || d.came_on(side, r) >= 0) {
                const bool came_on_changed = copy && copy->came_on(side, r) != d.came_on(side, r);
                char text[20];
                const int rating = d.u8(side, r, PL::rating), goals = d.u8(side, r, PL::goals);
                if (!copy || came_on_changed || copy->u8(side, r, PL::rating) != rating) {
                    number_or_empty(rating, false, text, sizeof text);
                    m.set_item_text(static_cast<int16_t>(at + 5), text);
                }
                if (!copy || came_on_changed || copy->u8(side, r, PL::goals) != goals) {
                    number_or_empty(goals, true, text, sizeof text);
                    m.set_item_text(static_cast<int16_t>(at + 6), text);
                }
            } else if (!copy) {
                m.set_item_text(static_cast<int16_t>(at + 5), "");
                m.set_item_text(static_cast<int16_t>(at + 6), "");
            }
        }
    item_writer().flush();
    store_refresh_copy(*rec);
}

// ---- Action Zones ----

namespace {

struct ZONE_VIEW {
    const char* name;
    int view;
};
const ZONE_VIEW ZONE_VIEWS[5] = {
    {"Last 5 Mins", 4}, {"First Half", 0}, {"Second Half", 1}, {"Extra Time", 2}, {"Overall", 3},
};

int zone_view() { return static_cast<int>(param(P::ZONES_VIEW)); }



// A share split shown on a bar: the home share, or even when either side
// has none.
int bar_share(int home, int away) { return home == 0 || away == 0 ? 50 : home; }

// A view has data when the two sides' shares of it are not both 0.
bool view_has_data(const DETAIL& d, int view) { return d.share(0, 0, view) != 0 || d.share(1, 0, view) != 0; }

}  // namespace

void draw_action_zones_page(int32_t* top, int32_t* bottom) {
    DISPLAY* dsp = sm().current_display();
    const MATCH_STATS_RECORD* rec = get_page_detail_record();
    const FIXTURE* f = get_page_fixture_record();
    if (!dsp || !top || !bottom || !rec || !f) return;
    const DETAIL d(*rec);
    int32_t T = *top;
    const int32_t B = *bottom;
    if (!shown_entry() && d.quick_result()) {
        page_text_panel(T, B, "There are no action zones available.");
        return;
    }
    // 2. The View menu.
    char text[200];
    lang_sprintf(text, "View");
    const int16_t button = dsp->add_item(GUIO_TEXT | GUIO_CLICKABLE, 110, T, 235, T + 20, 0, 0, 48, grey(), grey(), 12,
                                         1, light_grey(), text, 0, 0, 0, -1);
    const int16_t menu = dsp->add_area(0, 0, 0, 0, 0, nullptr, 0, nullptr, 48, green(), button);
    char current[100] = "";
    for (int i = 0; i < 5; ++i) {
        char name[100];
        lang_sprintf(name, ZONE_VIEWS[i].name);
        const int16_t entry = dsp->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 0, i, 16, green(), yellow(), 33, 1,
                                            black(), name, 0, 0, ZONE_VIEWS[i].view, menu);
        if (i == 0) set_param(P::ZONES_LAST_FIVE, entry);
        if (ZONE_VIEWS[i].view == zone_view()) std::snprintf(current, sizeof current, "%s", name);
    }
    // 3. The pitch.
    T += 25;
    dsp->add_area(110, T, 780, B, 1, nullptr, 1, nullptr, 1, 0, -1);
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    draw_pitch(185, T + 10, 705, B - 55, &x0, &y0, &x1, &y1, 1, -1, 4.0f);
    const int32_t w = x1 - x0;
    const int32_t third[4] = {x0, x0 + w / 3, x0 + 2 * w / 3, x1};
    // 4.
    for (int k = 1; k <= 2; ++k)
        dsp->add_item(GUIO_TEXT, third[k], y0, third[k], y1, 0, 0, 0x400, yellow(), yellow(), 0, 0, yellow(), "", 0, 0,
                      0, -1);
    // 5.
    dsp->add_item(GUIO_TEXT, third[1] + 10, y0 + 5, third[2] - 10, y0 + 25, 0, 0, 1, 0, 0, 12, 2, light_grey(), current,
                  0, 0, 0, -1);
    // 6. The value run.
    for (int k = 0; k < 3; ++k) {
        const int16_t i = dsp->add_item(GUIO_TEXT, third[k], y0, third[k + 1], y1, 0, 0, 1, 0, 0, 12, 4, yellow(), "", 0,
                                        0, 0, -1);
        if (k == 0) set_param(P::ZONES_ITEM, i);
    }
    dsp->add_item(GUIO_TEXT, third[2] + 10, y0 + 5, x1 - 10, y0 + 25, 0, 0, 1, 0, 0, 12, 1, yellow(), "", 0, 0, 0, -1);
    // 7. The bars of the thirds.
    uint16_t hf, hb, af, ab;
    kit_colours(f->home, d.kit(0), &hf, &hb);
    kit_colours(f->away, d.kit(1), &af, &ab);
    auto add_bar = [&](int32_t bx0, int32_t by0, int32_t bx1, int32_t by1, int32_t fx0, int32_t fy0, int32_t fx1,
                       int32_t fy1, int32_t hx0, int32_t mid, int32_t ax1, int32_t bar_y0, int32_t bar_y1,
                       int32_t marker_y1) {
        dsp->add_item(GUIO_TEXT, bx0, by0, bx1, by1, 0, 0, 48, grey(), grey(), 12, 1, light_grey(), "", 0, 0, 0, -1);
        dsp->add_item(GUIO_TEXT, fx0, fy0, fx1, fy1, 0, 0, 48, grey(), grey(), 12, 1, light_grey(), "", 0, 0, 0, -1);
        dsp->add_item(GUIO_TEXT, hx0, bar_y0, mid, bar_y1, 0, 0, 48, hb, hb, 12, 1, hf, "", 0, 0, 0, -1);
        dsp->add_item(GUIO_TEXT, mid, bar_y0, ax1, bar_y1, 0, 0, 48, ab, ab, 12, 1, af, "", 0, 0, 0, -1);
        dsp->add_item(GUIO_TEXT, mid, bar_y0, mid, marker_y1, 0, 0, 48, black(), black(), 12, 1, black(), "", 0, 0, 0, -1);
    };
    for (int k = 0; k < 3; ++k) {
        const int32_t L0 = third[k], R0 = third[k + 1];
        const int32_t mid = (L0 + 10 + R0 - 10) / 2;
        add_bar(L0 + 5, y1 - 25, R0 - 5, y1 - 5, L0 + 10, y1 - 20, R0 - 10, y1 - 10, L0 + 12, mid, R0 - 12, y1 - 18,
                y1 - 12, y1 - 15);
    }
    // 8. The overall possession.
    add_bar(185, B - 45, 705, B - 10, 210, B - 37, 680, B - 18, 212, 445, 678, B - 35, B - 20, B - 32);
    // 9.
    set_param(P::ZONES_RECT, x0);
    set_param(P::ZONES_RECT + 1, y0);
    set_param(P::ZONES_RECT + 2, x1);
    set_param(P::ZONES_RECT + 3, y1);
    set_param(P::ZONES_BOTTOM, B);
    update_action_zones_page();
}

void update_action_zones_page() {
    const MATCH_STATS_RECORD* rec = get_page_detail_record();
    const FIXTURE* f = get_page_fixture_record();
    const int16_t first = static_cast<int16_t>(param(P::ZONES_ITEM));
    if (!rec || !f || first < 0) return;
    const DETAIL d(*rec);
    const MATCH_STATS_RECORD* copy_rec = get_refresh_copy();
    const DETAIL copy_view(copy_rec ? *copy_rec : *rec);
    const DETAIL* copy = copy_rec ? &copy_view : nullptr;
    ITEM_WRITER& m = item_writer();
    const bool live = shown_entry() != nullptr;
    // 1. The views with data become usable (each once: a view that had data
    // at the last update is usable already).
    const int16_t menu = static_cast<int16_t>(param(P::ZONES_LAST_FIVE));
    for (int i = 0; i < 5 && menu >= 0; ++i) {
        const int view = ZONE_VIEWS[i].view;
        if (view == 4 && !live) continue;
        if (!view_has_data(d, view) || (copy && view_has_data(*copy, view))) continue;
        m.set_item_text_flags(static_cast<int16_t>(menu + i), 1);
        m.set_item_link(static_cast<int16_t>(menu + i), COMMAND_ZONES_VIEW_ENTRY, view);
    }
    const int v = zone_view();
    // 2. The thirds.
    bool thirds_changed = !copy;
    for (int k = 0; k < 3 && copy; ++k) thirds_changed = thirds_changed || d.zone(k, v) != copy->zone(k, v);
    if (thirds_changed) {
        const int left = d.zone(0, v), middle = d.zone(1, v), right = d.zone(2, v);
        const int total = left + middle + right;
        int pct[3] = {0, 0, 0};
        if (total > 0) {
            pct[0] = left * 100 / total;
            pct[2] = right * 100 / total;
            pct[1] = 100 - pct[0] - pct[2];
        }
        for (int k = 0; k < 3; ++k) {
            char text[20];
            lang_sprintf(text, "%d%%", pct[k]);
            m.set_item_text(static_cast<int16_t>(first + k), text);
        }
    }
    // 3. The ball in play.
    if (!copy || d.zone(3, v) != copy->zone(3, v)) {
        char text[100] = "";
        if (v != 4) {
            const int s = d.zone(3, v) * 60 / 11;
            lang_sprintf(text, "Ball in play : <%d - minutes>' <%d - seconds>", s / 60, s % 60);
        }
        m.set_item_text(static_cast<int16_t>(first + 3), text);
    }
    uint16_t hf, hb, af, ab;
    kit_colours(f->home, d.kit(0), &hf, &hb);
    kit_colours(f->away, d.kit(1), &af, &ab);
    // 4. The thirds' bars.
    const int32_t x0 = static_cast<int32_t>(param(P::ZONES_RECT)), x1 = static_cast<int32_t>(param(P::ZONES_RECT + 2));
    const int32_t y1 = static_cast<int32_t>(param(P::ZONES_RECT + 3));
    const int32_t w = x1 - x0;
    const int32_t edges[4] = {x0, x0 + w / 3, x0 + 2 * w / 3, x1};
    for (int k = 0; k < 3; ++k) {
        const int home = d.share(0, k + 1, v), away = d.share(1, k + 1, v);
        if (copy && home == copy->share(0, k + 1, v) && away == copy->share(1, k + 1, v)) continue;
        const int p = bar_share(home, away);
        const int32_t L = edges[k] + 10, R = edges[k + 1] - 10;
        const int32_t X = L + 2 + (R - L - 4) * p / 100;
        const int16_t run = static_cast<int16_t>(first + 4 + 5 * k);
        m.set_item_rect(static_cast<int16_t>(run + 2), L + 2, y1 - 18, X, y1 - 12);
        m.set_item_rect(static_cast<int16_t>(run + 3), X, y1 - 18, R - 2, y1 - 12);
        m.set_item_background_colour(static_cast<int16_t>(run + 4), p >= 50 ? hf : af);
    }
    // 5. The overall bar.
    const int home = d.share(0, 0, v), away = d.share(1, 0, v);
    if (!copy || home != copy->share(0, 0, v) || away != copy->share(1, 0, v)) {
        const int p = bar_share(home, away);
        const int32_t S = static_cast<int32_t>(param(P::ZONES_BOTTOM));
        const int32_t X = 212 + 466 * p / 100;
        char text[20];
        const int16_t run = static_cast<int16_t>(first + 19);
        m.set_item_rect(static_cast<int16_t>(run + 2), 212, S - 35, X, S - 20);
        lang_sprintf(text, "%d%%", p);
        m.set_item_text(static_cast<int16_t>(run + 2), text);
        m.set_item_rect(static_cast<int16_t>(run + 3), X, S - 35, 678, S - 20);
        lang_sprintf(text, "%d%%", 100 - p);
        m.set_item_text(static_cast<int16_t>(run + 3), text);
        m.set_item_background_colour(static_cast<int16_t>(run + 4), p >= 50 ? hf : af);
    }
    item_writer().flush();
    store_refresh_copy(*rec);
}
