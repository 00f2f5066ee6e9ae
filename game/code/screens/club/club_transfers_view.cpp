// The club screen's Transfers view: one season's transfers in and out of a
// club, or its agreed future transfers with a running balance.
#include "club_screen_views.h"

#include "Database.h"
#include "Database_clubs.h"
#include "key_nation.h"
#include "well_known.h"
#include "Database_names.h"
#include "club_screen_season.h"
#include "finance_manager.h"
#include "fonts.h"
#include "game_state.h"
#include "graphics.h"
#include "lang_sprintf.h"
#include "match_screen_services.h"
#include "menubar.h"
#include "scrman.h"
#include "transfer_manager.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

enum : int32_t { CMD_LIST = 26, CMD_PREVIOUS_SEASON = 27, CMD_NEXT_SEASON = 28 };

SCREEN_MANAGER& sm() { return screen_manager(); }

struct PAST_TRANSFER_ARRAY {
    std::vector<PAST_TRANSFER> records;
    int32_t months[4] = {-1, -1, -1, -1};  // first month, year, last month, year
};
void release_past(void* p) { delete static_cast<PAST_TRANSFER_ARRAY*>(p); }

struct LIST_ENTRY {
    int32_t bit;
    const char* text;
};
const LIST_ENTRY LISTS[] = {{1, " Players In"}, {2, " Players Out"}, {4, " Future Transfers"}, {16, " Loans In"},
                            {32, " Loans Out"}, {64, " Staff In"},   {128, " Staff Out"}};

qx3_club* club_of_index(int32_t index) {
    return index >= 0 && index < database.club_count && database.clubs ? &database.clubs[index] : nullptr;
}

void money_text(int64_t amount, char* out, int32_t size) { CASH::write_text(amount, out, size, 5); }

void fee_text(int64_t fee, uint8_t kind, bool past, char* out, int32_t size) {
    if (fee == 0) {
        const char* word = kind == 1 ? "Exch" : kind == 4 ? "Bos" : (past && kind == 2) ? "Loan" : "Free";
        lang_sprintf(out, static_cast<size_t>(size), word);
        return;
    }
    char money[100];
    money_text(fee, money, sizeof money);
    if (kind == 1) lang_sprintf(out, static_cast<size_t>(size), "<%s - cash e.g. \xA3" "1.2M> p/x", money);
    else std::snprintf(out, static_cast<size_t>(size), "%s", money);
}

void cell(int16_t area, int32_t column, int32_t row, int32_t style, uint16_t back, int32_t flags, int16_t font,
          uint16_t colour, const char* text, int32_t command = 0, ITEM_DATA data = 0) {
    sm().add_item(command ? (GUIO_TEXT | GUIO_CLICKABLE) : GUIO_TEXT, 0, 0, 0, 0, column, row, style, back, back, flags,
                  font, colour, text, 0, command, data, area);
}

void draw_future(qx3_club* club, int16_t area) {
    std::vector<FUTURE_TRANSFER> list;
    if (transfer_manager) transfer_manager->get_club_future_transfer_list(club, &list);
    static const char* const STATES[6] = {"Offer", "Negotiation", "Contract", "Work Permit", "Confirmation", "Delayed"};
    int64_t balance = 0;
    int32_t row = 0;
    std::vector<int32_t> counted;
    const bool own = cs_own_team();
    for (const FUTURE_TRANSFER& e : list) {
        qx3_club* other = club_of_index(e.other_club);
        const bool shown = e.is_public || e.state == 6 || own ||
                           (other && is_team_controlled_by_current_manager(other, nullptr, 1));
        if (!shown) continue;
        char text[300];
        if (e.state < 6) lang_sprintf(text, STATES[e.state]);
        else e.date.format_numeric(text, sizeof text, 255);
        cell(area, 0, row, 48, colour_navy, 12, 1, colour_text, text);
        qx3_staff* p = e.staff_id >= 0 && e.staff_id < database.staff_count ? &database.staff[e.staff_id] : nullptr;
        char name[200] = {};
        if (p) database.get_staff_name(p, name, sizeof name, 1);
        std::snprintf(text, sizeof text, "  %s", name);
        cell(area, 1, row, 1, 0, 1, 3, colour_text, text, p ? LINK_KIND_STAFF_2011 : 0, cs_data(p));
        if (e.leaving) {
            if (other) lang_sprintf(text, "to {}<%s - Club Name(e.g.Liverpool)>{}", other->short_name_gender,
                                    other->short_name_gender, other->short_name);
            else text[0] = 0;
        } else if (other) {
            lang_sprintf(text, "from {}<%s - Club Name(e.g.Liverpool)>{}", other->short_name_gender,
                         other->short_name_gender, other->short_name);
        } else {
            lang_sprintf(text, "from Free Transfer");
        }
        cell(area, 2, row, 1, 0, 1, 2, colour_yellow, text, other ? LINK_KIND_CLUB : 0, cs_data(other));
        fee_text(e.fee, e.kind, false, text, sizeof text);
        cell(area, 3, row, 48, colour_dark_purple, 12, 1, colour_text, text);
        if (e.leaving) {
            if (std::find(counted.begin(), counted.end(), e.staff_id) == counted.end()) balance += e.fee;
        } else {
            balance -= e.fee;
        }
        counted.push_back(e.staff_id);
        ++row;
    }
    char money[100], text[120];
    money_text(balance < 0 ? -balance : balance, money, sizeof money);
    std::snprintf(text, sizeof text, "%s%s", balance < 0 ? "-" : "", money);
    cell(area, 3, row, 48, colour_dark_purple, 12, 1, colour_cyan, text);
}

void draw_past(qx3_club* club, int32_t lists, const CLUB_SEASON& season, int16_t area) {
    PAST_TRANSFER_ARRAY* kept = sm().get_pointer_parameter<PAST_TRANSFER_ARRAY>(CS_PAST_TRANSFERS);
    const int32_t months[4] = {season.start.get_month(), season.start.year, season.end.get_month(), season.end.year};
    if (!kept || !std::equal(months, months + 4, kept->months)) {
        PAST_TRANSFER_ARRAY* made = new PAST_TRANSFER_ARRAY;
        std::copy(months, months + 4, made->months);
        if (transfer_manager)
            transfer_manager->get_past_transfers(months[0], months[1], months[2], months[3], &made->records);
        sm().set_object_parameter(CS_PAST_TRANSFERS, made, release_past);
        kept = made;
    }
    cs_set(CS_PAST_TRANSFER_COUNT, static_cast<int64_t>(kept->records.size()));
    const bool incoming = lists == 1 || lists == 16 || lists == 64;
    const bool staff_list = lists == 64 || lists == 128;
    const bool loans = lists == 16 || lists == 32;
    std::vector<const PAST_TRANSFER*> chosen;
    for (const PAST_TRANSFER& r : kept->records) {
        if ((incoming ? r.buyer : r.seller) != club->id) continue;
        if (staff_list != (r.kind == 5)) continue;
        if (!staff_list && loans != (r.kind == 2)) continue;
        if (r.date < season.start || season.end < r.date) continue;
        chosen.push_back(&r);
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const PAST_TRANSFER* a, const PAST_TRANSFER* b) { return a->date < b->date; });
    int64_t total = 0;
    int32_t row = 0;
    for (const PAST_TRANSFER* r : chosen) {
        char text[300], name[200] = {};
        r->date.format_numeric(text, sizeof text, 255);
        cell(area, 0, row, 48, colour_navy, 12, 1, colour_text, text);
        get_staff_name_from_ids(r->first_name, r->second_name, r->common_name, name, sizeof name, 1, r->staff_id);
        std::snprintf(text, sizeof text, "  %s", name);
        qx3_staff* p = r->staff_id >= 0 && r->staff_id < database.staff_count ? &database.staff[r->staff_id] : nullptr;
        const bool same = p && staff_matches_name(p, r->first_name, r->second_name, r->common_name, nullptr);
        cell(area, 1, row, 1, 0, 1, 3, colour_text, text, same ? LINK_KIND_STAFF : 0, cs_data(same ? p : nullptr));
        qx3_club* other = club_of_index(incoming ? r->seller : r->buyer);
        if (other) cell(area, 2, row, 1, 0, 1, 2, colour_yellow, other->short_name, LINK_KIND_CLUB, cs_data(other));
        else {
            lang_sprintf(text, "Free Transfer");
            cell(area, 2, row, 1, 0, 1, 2, colour_yellow, text);
        }
        fee_text(r->fee, r->kind, true, text, sizeof text);
        cell(area, 3, row, 48, colour_dark_purple, 12, 1, colour_text, text);
        total += r->fee;
        ++row;
    }
    char money[100];
    money_text(total, money, sizeof money);
    cell(area, 3, row, 48, colour_dark_purple, 12, 1, colour_cyan, money);
}

}  // namespace

void draw_club_screen_transfers_view(int32_t top, int32_t bottom) {
    qx3_club* club = cs_club();
    if (!club) return;
    const int32_t lists = static_cast<int32_t>(cs_param(CS_TRANSFER_LISTS));
    const bool future = lists == 4;
    const CLUB_SEASON season = club_transfer_season(club, static_cast<int32_t>(cs_param(CS_TRANSFERS_SEASON)));
    char text[300];
    // 1.
    if (!future) {
        const int16_t nav = sm().add_area(110, top, 360, top + 20, 2, nullptr, 1, nullptr, 1, 0, -1);
        const CLUB_SEASON running = club_transfer_season(club, current_date.year);
        lang_sprintf(text, "<%s - ignore> Season", "<<");
        const bool back = season.year > game_start_date.year;
        sm().add_item(back ? GUIO_CLICKABLE : GUIO_TEXT, 0, 0, 0, 0, 0, 0, 48, colour_grey, colour_grey,
                      back ? 12 : 44, 1, colour_text, text, 0, back ? CMD_PREVIOUS_SEASON : 0, 0, nav);
        lang_sprintf(text, "Season <%s - ignore>", ">>");
        const bool forward = season.year < running.year;
        sm().add_item(forward ? GUIO_CLICKABLE : GUIO_TEXT, 0, 0, 0, 0, 1, 0, 48, colour_grey, colour_grey,
                      forward ? 12 : 44, 1, colour_text, text, 0, forward ? CMD_NEXT_SEASON : 0, 0, nav);
    }
    // 2.
    lang_sprintf(text, "View");
    const int16_t button = sm().add_button_item_at(655, top, 780, top + 20, 48, colour_grey, 12, 1, colour_text, text,
                                                   0, 0);
    const int16_t popup = sm().add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, 304, colour_green, button);
    char title_entry[200] = {};
    for (const LIST_ENTRY& e : LISTS) {
        lang_sprintf(text, e.text);
        if (e.bit == lists) {
            sm().add_item(GUIO_CLICKABLE | GUIO_TICK, 0, 0, 0, 0, 0, 0, 16, colour_green, colour_yellow, 1, 1,
                          colour_black, text, 0, CMD_LIST, e.bit, popup);
            std::snprintf(title_entry, sizeof title_entry, "%s", text + 1);
        } else {
            sm().add_standard_button_item(popup, text, CMD_LIST, e.bit);
        }
    }
    // 3.
    char title[400];
    if (future) {
        std::snprintf(title, sizeof title, "%s", title_entry);
    } else {
        char season_text[40];
        get_club_season_text(season.year, club, season_text, sizeof season_text);
        lang_sprintf(title, "<%s - Title(e.g.Players In)> - Season <%s - season e.g. 1998/9>", title_entry,
                     season_text);
    }
    sm().add_item(GUIO_TEXT, 110, top + 25, 780, top + 60, 0, 0, 2, 0, 0, 12, 3, colour_yellow, title, 0, 0, 0, -1);
    // 4.
    static const uint8_t widths[4] = {5, 13, 10, 5};
    const int rows = std::max(1, (bottom - top - 81) / std::max(1, get_font_height(3)));
    const int16_t area = sm().add_area(110, top + 65, 780, bottom, 4, widths, static_cast<uint8_t>(std::min(rows, 255)),
                                       nullptr, 2, 0, -1);
    // 5., 6.
    if (future) draw_future(club, area);
    else draw_past(club, lists, season, area);
    // 7.
    sm().set_area_scroll_row(area, static_cast<int32_t>(cs_param(CS_TRANSFERS_SCROLL_ROW)));
    cs_set(CS_TRANSFERS_LIST_AREA, area);
}

int32_t handle_club_screen_transfers_view(int32_t item) {
    SCREEN_MANAGER& m = sm();
    const int16_t it = static_cast<int16_t>(item);
    if (item != -1)
        cs_set(CS_TRANSFERS_SCROLL_ROW, m.get_area_value(static_cast<int16_t>(cs_param(CS_TRANSFERS_LIST_AREA))));
    const int32_t command = m.get_item_command(it);
    const int64_t value = static_cast<int64_t>(m.get_item_data(it));
    switch (command) {
    case CMD_LIST:
        if (value == cs_param(CS_TRANSFER_LISTS)) return 0;
        if (value == 1 || value == 2 || value == 4 || value == 8 || value == 16 || value == 32 || value == 64 ||
            value == 128) {
            cs_set(CS_TRANSFER_LISTS, value | (cs_param(CS_TRANSFER_LISTS) & ~int64_t{0xFF}));
            return ANSWER_REBUILD;
        }
        return 0;
    case CMD_PREVIOUS_SEASON: cs_set(CS_TRANSFERS_SEASON, cs_param(CS_TRANSFERS_SEASON) - 1); return ANSWER_REBUILD;
    case CMD_NEXT_SEASON: cs_set(CS_TRANSFERS_SEASON, cs_param(CS_TRANSFERS_SEASON) + 1); return ANSWER_REBUILD;
    default: return 0;
    }
}
