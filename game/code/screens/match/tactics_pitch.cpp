// The tactics screen's pitch: the formation's slots and runs on the
// Overview, the twelve ball zones and each player's cell in the chosen zone
// on "With Ball" and "Without Ball"; and the geometry the drops use.
#include "tactics_screens.h"

#include "Database_clubs.h"
#include "Database_staff.h"
#include "db_records.h"
#include "errors.h"
#include "fonts.h"
#include "graphics.h"
#include "pitch.h"
#include "scrman.h"

#include <cmath>

namespace {

constexpr int32_t STYLE_DISC = 0x10010;       // filled circle
constexpr int32_t STYLE_DISC_RING = 0x10030;  // filled circle with its rim
constexpr int32_t STYLE_RING = 0x10020;       // circle outline
constexpr int32_t STYLE_LINE = 0x400;
constexpr int32_t STYLE_FRAME = 0x220;

uint16_t silver() { return colour_silver; }
uint16_t orange() { return colour_orange; }
uint16_t yellow() { return colour_yellow; }
uint16_t grey() { return colour_grey; }
uint16_t black() { return colour_black; }

DISPLAY* display() { return screen_manager().current_display(); }

struct MARKER_COLOURS {
    uint16_t text, back;
};

// The colours of a slot's marker: the goalkeeper black on green (on yellow
// for a side whose kit is green), a player coming on dark green, any other
// in the kit's colours.
MARKER_COLOURS marker_colours(TACTICS_SCREEN_STATE& s, int slot, bool coming_on) {
    if (coming_on) return {pack_colour(0, 128, 0), pack_colour(0, 64, 0)};
    if (s.working.formation.get_slot_position(slot, 0) & POS_GK) {
        const qx3_colour* kit = s.kit == 3 ? s.club->background_colour_3
                                : s.kit == 2 ? s.club->background_colour_2
                                             : s.club->background_colour_1;
        return {black(), kit && get_colour_family(kit) == 5 ? yellow() : pack_colour(0, 144, 0)};
    }
    uint16_t fg = 0, bg = 0;
    get_club_colours(s.club, s.kit, &fg, &bg);
    return {fg, bg};
}

const MATCH_PLAYER* players_of(TACTICS_SCREEN_STATE& s) { return s.engine ? s.working.match_players : nullptr; }

// The marker point of a position: the lanes spread evenly when the
// position's role has a centre slot.
bool point_of(TACTICS_SCREEN_STATE& s, uint16_t position, uint16_t lane_check, int x0, int y0, int x1, int y1, int& x,
              int& y) {
    int central = 0;
    const int even = s.working.formation.find_central_slot(lane_check, players_of(s), central);
    int32_t px = 0, py = 0;
    if (!get_position_marker_point(position, x0, y0, x1, y1, &px, &py, even)) return false;
    x = px;
    y = py;
    return true;
}

void add_line(int x0, int y0, int x1, int y1, uint16_t colour) {
    display()->add_item(GUIO_TEXT, x0, y0, x1, y1, 0, 0, STYLE_LINE, colour, colour, 0, 1, colour, "", 0, 0, 0, -1);
}

void add_circle(int32_t flags, int x0, int y0, int x1, int y1, int32_t style, MARKER_COLOURS c, const char* text,
                int32_t command, ITEM_DATA data) {
    display()->add_item(flags, x0, y0, x1, y1, 0, 0, style, c.back, c.text, TEXT_CENTRED, 1, c.text, text, 0, command,
                        data, -1);
}

void draw_marker(TACTICS_SCREEN_STATE& s, int slot, int index, bool coming_on, int x, int y, int top, int bottom,
                 bool shared, bool custom, bool named) {
    const MARKER_COLOURS c = marker_colours(s, slot, coming_on);
    const bool vo = s.view_only != 0;
    char number[16] = {};
    if (index < TACTICS_SELECTION_SLOTS) s.get_slot_number_text(index, number, sizeof number, 0, 0);
    if (shared) add_circle(GUIO_TEXT, x - 17, y - top - 4, x + 9, y + bottom - 4, STYLE_DISC, c, "", 0, 0);
    const int32_t flags = vo ? GUIO_TEXT : GUIO_CLICKABLE | GUIO_DRAGGABLE | GUIO_NOT_DROP_TARGET;
    add_circle(flags, x - 13, y - top, x + 13, y + bottom, STYLE_DISC | GUIO_STYLE_ELLIPSE_DRAG, c, number,
               vo ? 0 : TACTICS_CMD_MARKER, vo ? 0 : slot);
    if (named && !vo)
        add_circle(GUIO_CLICKABLE | GUIO_DRAGGABLE | GUIO_NOT_DROP_TARGET | GUIO_RIGHT_BUTTON | GUIO_NO_PRESSED_LOOK,
                   x - 13, y - top, x + 13, y + bottom, STYLE_RING | GUIO_STYLE_ELLIPSE_DRAG | GUIO_STYLE_NO_SAVE,
                   {c.back, c.back}, "", TACTICS_CMD_RUN_MARKER, slot);
    if (custom)
        display()->add_item(GUIO_TEXT, x - 14, y - top - 1, x + 14, y + bottom + 1, 0, 0, STYLE_RING, c.text, c.text, 0,
                            1, c.text, "", 0, 0, 0, -1);
    if (named && index < TACTICS_SELECTION_SLOTS) {
        char name[TACTICS_NAME_SIZE];
        s.get_slot_name(index, name, sizeof name, 1, 5, 0);
        display()->add_item(GUIO_TEXT, x - 30, y + 6, x + 30, y + 16, 0, 0, 0, 0, 0, TEXT_CENTRED, 1, yellow(), name, 0,
                            0, 0, -1);
    }
}

// What the pitch and the zones show of each formation slot: its player,
// whether he is coming on, and whether the slot is drawn and shares its
// place (the caller's test gives those two).
struct SHOWN_SLOT {
    bool present = false, coming_on = false, shown = false, shared = false;
    int index = 255;
    uint32_t spot = 0;
};

template <class SHARED_TEST>
void gather_shown_slots(TACTICS_SCREEN_STATE& s, SHOWN_SLOT (&slots)[FORMATION_SLOTS], SHARED_TEST shared_test) {
    for (int k = 0; k < FORMATION_SLOTS; ++k) {
        int waiting = 0;
        slots[k].index = s.find_match_player_for_position(k, &waiting, 0);
        slots[k].present = slots[k].index != 255;
        slots[k].coming_on = waiting != 0;
        int shared = 0;
        slots[k].shown = shared_test(k, shared) != 0;
        slots[k].shared = shared != 0;
    }
}

void draw_overview(TACTICS_SCREEN_STATE& s, int x0, int y0, int x1, int y1) {
    const bool vo = s.view_only != 0;
    FORMATION& f = s.working.formation;
    // 1.
    display()->add_item(vo ? GUIO_TEXT : GUIO_CLICKABLE | GUIO_NO_PRESSED_LOOK, x0, y0, x1, y1, 0, 0,
                        GUIO_STYLE_NO_SAVE, 0, 0, 0, 1, 0, "", 0, vo ? 0 : TACTICS_CMD_PITCH, 0, -1);
    SHOWN_SLOT slots[FORMATION_SLOTS];
    gather_shown_slots(s, slots, [&](int k, int& is_main) { return f.is_marked_duplicate(k, is_main); });
    // 2. Runs.
    for (int k = 0; k < FORMATION_SLOTS; ++k) {
        if (!slots[k].present || !slots[k].shown) continue;
        const uint16_t base = f.get_slot_position(k, 0), run = f.get_slot_position(k, 1);
        if (!run || run == base) continue;
        uint16_t role_a = 0, lane_a = 0, role_b = 0, lane_b = 0;
        split_position_flags(base, role_a, lane_a);
        split_position_flags(run, role_b, lane_b);
        int sx = 0, sy = 0, ex = 0, ey = 0;
        if (!point_of(s, base, base, x0, y0, x1, y1, sx, sy)) continue;
        if (!point_of(s, run, lane_a == lane_b ? base : run, x0, y0, x1, y1, ex, ey)) continue;
        const int other = f.find_slot_by_position(run);
        const double dx = ex - sx, dy = ey - sy;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (other >= 0 && other != k && length > 0) {
            const double back = (dy < 0 && -dy > std::fabs(dx)) ? 16 : (dy > 0 && dy > std::fabs(dx)) ? 18 : 13;
            ex = static_cast<int>(ex - dx / length * back);
            ey = static_cast<int>(ey - dy / length * back);
        }
        const uint16_t colour = slots[k].coming_on ? pack_colour(0, 128, 0) : silver();
        add_line(sx, sy, ex, ey, colour);
        const double angle = std::atan2(static_cast<double>(ey - sy), static_cast<double>(ex - sx));
        for (double turn : {0.4488, -0.4488}) {
            const int hx = static_cast<int>(ex - 8 * std::cos(angle + turn));
            const int hy = static_cast<int>(ey - 8 * std::sin(angle + turn));
            add_line(ex, ey, hx, hy, colour);
        }
    }
    // 3. Markers.
    for (int k = 0; k < FORMATION_SLOTS; ++k) {
        if (!slots[k].present || !slots[k].shown) continue;
        int x = 0, y = 0;
        const uint16_t base = f.get_slot_position(k, 0);
        if (!point_of(s, base, base, x0, y0, x1, y1, x, y)) continue;
        draw_marker(s, k, slots[k].index, slots[k].coming_on, x, y, 18, 8, slots[k].shared, s.has_custom_positions(k) != 0,
                    true);
    }
}

// The centre of a grid cell of the playing area.
void cell_centre(uint32_t spot, int x0, int y0, int x1, int y1, int& x, int& y) {
    const int gx = static_cast<int>(spot & 0xFFFF), gy = static_cast<int>(spot >> 16);
    const int w = x1 - x0, h = y1 - y0;
    x = x0 + gx * w / 27 + (w / 27) / 2;
    y = y1 - gy * h / 36 - w / 27 + w / 54;
}

void zone_rect(int32_t zone, int x0, int y0, int x1, int y1, int& zx0, int& zy0, int& zx1, int& zy1) {
    const int j = zone & 0xFFFF, k = (zone >> 16) & 0xFFFF;
    zx0 = x0 + j * (x1 - x0) / 3;
    zx1 = x0 + (j + 1) * (x1 - x0) / 3;
    zy0 = y1 - (k + 1) * (y1 - y0) / 4;
    zy1 = y1 - k * (y1 - y0) / 4;
}

void draw_zones(TACTICS_SCREEN_STATE& s, int x0, int y0, int x1, int y1) {
    const bool vo = s.view_only != 0;
    DISPLAY* d = display();
    FORMATION& f = s.working.formation;
    const int phase = s.current_phase();
    const uint32_t region = static_cast<uint32_t>(s.working.zone);
    // 1.
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 4; ++k) {
            int zx0 = 0, zy0 = 0, zx1 = 0, zy1 = 0;
            zone_rect(static_cast<int32_t>(pack_region(j, k)), x0, y0, x1, y1, zx0, zy0, zx1, zy1);
            const uint16_t frame = pack_colour(0, 96, 0);
            d->add_item(vo ? GUIO_TEXT : GUIO_CLICKABLE | GUIO_RIGHT_BUTTON | GUIO_NOT_DROP_TARGET, zx0, zy0, zx1, zy1,
                        0, 0, STYLE_FRAME, frame, frame, 0, 1, frame, "", 0, vo ? 0 : TACTICS_CMD_ZONE,
                        vo ? 0 : 100 * j + k, -1);
        }
    SHOWN_SLOT slots[FORMATION_SLOTS];
    gather_shown_slots(s, slots, [&](int k, int& later) { return f.is_spot_shared(k, phase, region, later); });
    for (int k = 0; k < FORMATION_SLOTS; ++k) s.get_zone_position(k, &slots[k].spot);
    // 2. Runs from the previous zone.
    if (s.working.runs_shown)
        for (int k = 0; k < FORMATION_SLOTS; ++k) {
            if (!slots[k].present || !slots[k].shown) continue;
            uint32_t before = 0;
            if (!s.get_previous_zone_position(k, &before)) continue;
            int ax = 0, ay = 0, bx = 0, by = 0;
            cell_centre(before, x0, y0, x1, y1, ax, ay);
            cell_centre(slots[k].spot, x0, y0, x1, y1, bx, by);
            add_line(ax, ay, bx, by, slots[k].coming_on ? pack_colour(0, 128, 0) : orange());
        }
    // 3. Frames.
    int zx0 = 0, zy0 = 0, zx1 = 0, zy1 = 0;
    if (s.working.previous_zone != s.working.zone) {
        zone_rect(s.working.previous_zone, x0, y0, x1, y1, zx0, zy0, zx1, zy1);
        d->add_item(GUIO_TEXT, zx0 - 1, zy0 - 1, zx1 + 1, zy1 + 1, 0, 0, STYLE_FRAME, grey(), grey(), 0, 1, grey(), "",
                    0, 0, 0, -1);
    }
    zone_rect(s.working.zone, x0, y0, x1, y1, zx0, zy0, zx1, zy1);
    d->add_item(GUIO_TEXT, zx0 - 1, zy0 - 1, zx1 + 1, zy1 + 1, 0, 0, STYLE_FRAME, yellow(), yellow(), 0, 1, yellow(),
                "", 0, 0, 0, -1);
    // 4.
    d->add_item(vo ? GUIO_TEXT : GUIO_CLICKABLE | GUIO_NO_PRESSED_LOOK, x0, y0, x1, y1, 0, 0, GUIO_STYLE_NO_SAVE, 0, 0,
                0, 1, 0, "", 0, vo ? 0 : TACTICS_CMD_PITCH, 0, -1);
    // 5.
    for (int k = 0; k < FORMATION_SLOTS; ++k) {
        if (!slots[k].present || !slots[k].shown) continue;
        int x = 0, y = 0;
        cell_centre(slots[k].spot, x0, y0, x1, y1, x, y);
        draw_marker(s, k, slots[k].index, slots[k].coming_on, x, y, 13, 13, slots[k].shared,
                    f.is_spot_moved(k, phase, region) != 0, false);
    }
}

// The 31 candidate positions of the Overview, in the order they are tried.
struct CANDIDATES {
    uint16_t list[31] = {};
    constexpr CANDIDATES() {
        list[0] = POS_GK;
        const uint16_t lines[6] = {POS_SW, POS_D, POS_DM, POS_M, POS_AM, POS_F};
        const uint16_t lanes[5] = {POS_L, POS_CL, POS_C, POS_CR, POS_R};
        int n = 1;
        for (uint16_t line : lines)
            for (uint16_t lane : lanes) list[n++] = static_cast<uint16_t>(line | lane);
    }
};
constexpr CANDIDATES kCandidates;

}  // namespace

void draw_tactics_pitch(TACTICS_SCREEN_STATE& s) {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    draw_pitch(450, 145, 780, 545, &x0, &y0, &x1, &y1, 0, -1, 4.0f);
    if (s.working.tab == TACTICS_TAB_OVERVIEW) draw_overview(s, x0, y0, x1, y1);
    else draw_zones(s, x0, y0, x1, y1);
}

uint16_t find_nearest_position(const FORMATION& formation, const MATCH_PLAYER* players, int x, int y, int x0, int y0,
                               int x1, int y1) {
    uint16_t best = 0;
    int best_distance = 800;
    for (uint16_t position : kCandidates.list) {
        int central = 0;
        const int even = formation.find_central_slot(position, players, central);
        int32_t px = 0, py = 0;
        if (!get_position_marker_point(position, x0, y0, x1, y1, &px, &py, even)) continue;
        const double dx = px - x, dy = py - y;
        const int distance = static_cast<int>(std::sqrt(dx * dx + dy * dy));
        if (distance < best_distance) {
            best_distance = distance;
            best = position;
        }
    }
    return best;
}

int64_t find_largest_overlap_cell(int rx0, int ry0, int rx1, int ry1, int x0, int y0, int x1, int y1) {
    const int w = x1 - x0, h = y1 - y0;
    int64_t best = -1;
    int64_t best_area = 0;
    for (int gx = 0; gx < 27; ++gx)
        for (int gy = 0; gy < 36; ++gy) {
            const int cx0 = x0 + gx * w / 27, cx1 = x0 + (gx + 1) * w / 27;
            const int cy0 = y1 - (gy + 1) * h / 36, cy1 = y1 - gy * h / 36;
            const int ox = std::min(cx1, rx1) - std::max(cx0, rx0);
            const int oy = std::min(cy1, ry1) - std::max(cy0, ry0);
            if (ox <= 0 || oy <= 0) continue;
            const int64_t area = static_cast<int64_t>(ox) * oy;
            if (area > best_area) {
                best_area = area;
                best = static_cast<int64_t>(pack_spot(gx, gy));
            }
        }
    return best;
}
