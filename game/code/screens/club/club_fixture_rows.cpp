#include "club_fixture_rows.h"

#include "Database.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "fixture.h"
#include "friendly.h"
#include "graphics.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "match_stats.h"
#include "menubar.h"
#include "record_utils.h"
#include "reserve_comp.h"
#include "scrman.h"
#include "well_known.h"

#include <cstdint>

namespace {

constexpr int32_t STYLE_CELL = 0x30;
constexpr uint8_t POSTPONED = 0xFE;  // -2 as a signed byte
constexpr uint8_t ABANDONED = 0xFD;  // -3

template <class T> ITEM_DATA to_data(const T* pointer) {
    return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(pointer));
}

bool has_comp_object(const qx3_club_comp* comp) { return comp && get_comp(comp->id) != nullptr; }

bool is_live_at(const qx3_club_comp* comp, const DATE& date) {
    return friendly_manager ? friendly_manager->is_comp_active_on(comp, date) != 0 : true;
}

}  // namespace

int draw_fixture_row(const qx3_club* club, const FIXTURE* f, int16_t area, int32_t row, int32_t date_command) {
    if (!club || !f) {
        QX_REPORT();
        return 0;
    }
    DISPLAY* d = screen_manager().current_display();
    if (!d) return 0;
    const bool home = f->home == club;
    const qx3_club* opponent = home ? f->away : f->home;
    const DATE date = f->get_date();
    char text[200];

    // Date.
    date.format_short_no_year(text, sizeof text, 255);
    const qx3_club_comp* comp = f->comp;
    if (date_command > 0 && comp && has_comp_object(comp) && !FRIENDLY::is_friendly_record(comp) &&
        !is_reserve_team_comp(comp))
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, row, STYLE_CELL, colour_navy, colour_navy, 12, 1, colour_text, text,
                    0, date_command, to_data(f), area);
    else
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, row, STYLE_CELL, colour_navy, colour_navy, 12, 1, colour_text, text, 0, 0,
                    0, area);

    // Opponent.
    if (opponent) {
        lang_sprintf(text, "  %s", opponent->short_name);
        const uint16_t colour =
            is_team_human_controlled(opponent, 0, 1, nullptr, 0) ? colour_yellow : colour_text;
        d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 1, row, 0, 0, 0, 1, 3, colour, text, 0, LINK_KIND_CLUB,
                    to_data(opponent), area);
        // His nation, for a club playing a club of another nation.
        if (!is_national_team(club) && opponent->nation && opponent->nation != club->nation) {
            lang_sprintf(text, "%s", get_nation_three_letter_name(opponent->nation));
            d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 2, row, 0, 0, 0, 1, 2, colour_yellow, text, 0,
                        LINK_KIND_CLUB, to_data(get_national_team(opponent->nation)), area);
        }
    }

    // Venue.
    const int32_t venue = get_venue_type(club, *f);
    get_venue_letter(venue == 1 || venue == 2 ? venue : 3, text, sizeof text);
    d->add_item(GUIO_TEXT, 0, 0, 0, 0, 3, row, 0, 0, 0, 12, 2, colour_light_cyan, text, 0, 0, 0, area);

    // Stage and round.
    char stage[160] = {};
    build_fixture_stage_text(f, 3, stage, sizeof stage);
    lang_sprintf(text, "  %s", stage);
    const bool league = comp && is_domestic_league(comp->id);
    const uint16_t stage_colour = league ? colour_yellow : (FRIENDLY::is_friendly_comp(comp) ? colour_sky_blue : colour_orange);
    const bool stage_link = comp && has_comp_object(comp) && !FRIENDLY::is_friendly_record(comp) &&
                            is_live_at(comp, date) &&
                            (league || !comp_records::comp_is(comp, well_known::RESERVE));
    if (stage_link) {
        const ITEM_DATA packed = (static_cast<ITEM_DATA>(comp->id) << 22) |
                                 (static_cast<ITEM_DATA>(f->stage_code & 0x7FF) << 11) |
                                 static_cast<ITEM_DATA>(f->round_code & 0x7FF);
        d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 4, row, 0, 0, 0, 1, 2, stage_colour, text, 0,
                    LINK_KIND_CUP_TIE, packed, area);
    } else {
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 4, row, 0, 0, 0, 1, 2, stage_colour, text, 0, 0, 0, area);
    }

    // Result.
    const bool aet = f->home_goals_aet != 255 && f->away_goals_aet != 255;
    const uint8_t hg = aet ? f->home_goals_aet : f->home_goals, ag = aet ? f->away_goals_aet : f->away_goals;
    auto report_cell = [&](const char* shown) {
        if (MATCH_STATS::check_match_id(f->aux_id, f->home_id, f->away_id, static_cast<int16_t>(f->year),
                                        static_cast<int16_t>(f->day)))
            d->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, 5, row, STYLE_CELL, colour_dark_purple,
                        colour_dark_purple, 12, 1, colour_text, shown, 0, LINK_KIND_MATCH_REPORT,
                        static_cast<ITEM_DATA>(f->aux_id), area);
        else
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, 5, row, STYLE_CELL, colour_dark_purple, colour_dark_purple, 12, 1,
                        colour_text, shown, 0, 0, 0, area);
    };
    if (aet || (f->home_goals < 0x80 && f->away_goals < 0x80)) {
        const int own = home ? hg : ag, other = home ? ag : hg;
        lang_sprintf(text, "<%d - home score>:<%d - away score>", own, other);
        report_cell(text);
        return 1;
    }
    if (f->home_goals == POSTPONED) {
        lang_sprintf(text, "P:P");
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 5, row, STYLE_CELL, colour_dark_purple, colour_dark_purple, 12, 1,
                    colour_text, text, 0, 0, 0, area);
        return 1;
    }
    if (f->home_goals == ABANDONED) {
        lang_sprintf(text, "A:A");
        report_cell(text);
        return 1;
    }
    const bool watched = human_manager && human_manager->is_watching_fixture(f, nullptr);
    if (watched) lang_sprintf(text, "view");
    else lang_sprintf(text, "---");
    d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 5, row, STYLE_CELL, colour_dark_purple, colour_dark_purple, 12, 1,
                colour_text, text, 0, LINK_KIND_WATCH_FIXTURE, to_data(f), area);
    return 0;
}

int get_club_record_page(int32_t type, int32_t* slot) {
    struct RANGE {
        int32_t first, last, page, slot;
    };
    static const RANGE ranges[] = {{1, 2, 4, 7},    {3, 6, 5, 10},   {7, 11, 6, 13},  {12, 15, 7, 16},
                                   {16, 27, 8, 19}, {32, 32, 8, 19}, {28, 31, 9, 22}};
    for (const RANGE& r : ranges)
        if (type >= r.first && type <= r.last) {
            if (slot) *slot = r.slot;
            return r.page;
        }
    QX_REPORT();
    return 4;
}
