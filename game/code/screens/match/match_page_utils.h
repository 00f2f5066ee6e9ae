#pragma once
// What the match pages share: the screen parameters of the current screen,
// the display's named colours, and typed readers of the detail record's
// bytes, so that signed and special byte values (255 "none", 253
// "abandoned", 251 "no player") are decoded in one place and an index read
// from a record is checked before it is used.
#include "Database.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "Guio.h"
#include "db_records.h"
#include "graphics.h"
#include "match_stats.h"
#include "scrman.h"

#include <algorithm>
#include <cstdint>

namespace match_pages {

inline SCREEN_MANAGER& sm() { return screen_manager(); }
inline SCREEN_PARAM param(int slot) { return screen_manager().get_parameter(slot); }
inline void set_param(int slot, SCREEN_PARAM value) { screen_manager().set_parameter(slot, value); }
template <class T> T* pointer_param(int slot) { return screen_manager().get_pointer_parameter<T>(slot); }
template <class T> ITEM_DATA to_data(T* pointer) {
    return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(pointer));
}

// The display's named colours.
inline uint16_t yellow() { return pack_colour(255, 255, 0); }
inline uint16_t light_cyan() { return pack_colour(128, 255, 255); }
inline uint16_t light_grey() { return pack_colour(224, 224, 224); }
inline uint16_t grey() { return pack_colour(128, 128, 128); }
inline uint16_t silver() { return pack_colour(192, 192, 192); }
inline uint16_t navy() { return pack_colour(0, 0, 128); }
inline uint16_t dark_navy() { return pack_colour(0, 0, 64); }
inline uint16_t orange() { return pack_colour(255, 128, 0); }
inline uint16_t red() { return pack_colour(255, 0, 0); }
inline uint16_t green() { return pack_colour(0, 128, 0); }
inline uint16_t bright_green() { return pack_colour(0, 192, 0); }
inline uint16_t black() { return pack_colour(0, 0, 0); }
inline uint16_t sky_blue_report() { return pack_colour(0, 150, 255); }
inline uint16_t sky_blue_condition() { return pack_colour(0, 128, 255); }

constexpr uint8_t GOALS_ABANDONED = 253;
constexpr uint8_t SLOT_NO_PLAYER = 251;
constexpr int32_t LINK_COMPETITION = 2000;
constexpr int32_t LINK_CLUB = 2005;
constexpr int32_t LINK_CLUB_SECOND = 2006;
constexpr int32_t LINK_STAFF = 2007;
constexpr int32_t LINK_NATIONAL_STAFF = 2012;
constexpr int32_t LINK_CUP_TIE = 2021;

// The cup-tie link's data: competition id, stage code and round code, 11
// bits each of the codes.
inline ITEM_DATA cup_tie_data(int32_t comp_id, int16_t stage_code, int16_t round_code) {
    const uint32_t packed = (static_cast<uint32_t>(comp_id) << 22) +
                            (static_cast<uint32_t>(static_cast<uint16_t>(stage_code) % 2048) << 11) +
                            static_cast<uint32_t>(static_cast<uint16_t>(round_code) % 2048);
    return static_cast<ITEM_DATA>(packed);
}

// One summary event of a detail record.
struct SUMMARY_EVENT {
    int side = 255;  // 0 home, 1 away; 255 ends the list
    int player = 0;  // the side's entry 0-19
    int type = 0;    // KEY_EVENT_*
    int minute = 0;  // 0-based
    bool ends_list() const { return side == KEY_EVENT_END; }
    // The side and entry name a player entry of the record.
    bool valid_player() const { return (side == 0 || side == 1) && player >= 0 && player < MATCH_STATS_SIDE_PLAYERS; }
};

// Typed reading of a detail record.
class DETAIL {
public:
    explicit DETAIL(const MATCH_STATS_RECORD& r) : r_(r) {}
    const MATCH_STATS_RECORD& record() const { return r_; }

    SUMMARY_EVENT event(int i) const {
        SUMMARY_EVENT e;
        if (i < 0 || i >= MATCH_STATS_KEY_EVENTS) return e;
        const size_t at = match_stats_layout::key_events + match_stats_layout::key_event_size * static_cast<size_t>(i);
        e.side = r_.u8(at);
        e.player = r_.u8(at + 1);
        e.type = r_.u8(at + 2);
        e.minute = r_.u8(at + 3);
        return e;
    }
    int16_t period() const { return r_.i16(match_stats_layout::period_end); }
    int16_t minute() const { return r_.i16(match_stats_layout::last_minute); }
    bool quick_result() const { return r_.u8(match_stats_layout::quick_result) != 0; }
    bool shootout() const { return r_.i32(match_stats_layout::shootout) != 0; }
    int32_t club_id(int side) const { return r_.i32(side == 0 ? match_stats_layout::home_id : match_stats_layout::away_id); }
    int32_t man_of_the_match() const { return r_.i32(match_stats_layout::man_of_the_match); }
    bool abandoned() const { return side_u8(0, match_stats_layout::side::goals) == GOALS_ABANDONED; }
    int goals(int side) const { return side_u8(side, match_stats_layout::side::goals); }
    int shootout_goals(int side) const { return side_u8(side, match_stats_layout::side::shootout_goals); }
    int kit(int side) const { return side_u8(side, match_stats_layout::side::kit); }
    int captain(int side) const { return side_u8(side, match_stats_layout::side::captain); }
    int side_u8(int side, size_t field) const { return r_.u8(MATCH_STATS_RECORD::side_at(side) + field); }
    int side_i16(int side, size_t field) const { return r_.i16(MATCH_STATS_RECORD::side_at(side) + field); }
    // A share by view (0-4) of a run of five: possession (0), the left (1),
    // middle (2) and right (3) third.
    int share(int side, int run, int view) const {
        if (view < 0 || view > 4 || run < 0 || run > 3) return 0;
        return side_u8(side, match_stats_layout::side::shares + static_cast<size_t>(5 * run + view));
    }
    // The header's zone counts (third 0-2) and ball-in-play time (third 3)
    // by view 0-4.
    int zone(int third, int view) const {
        if (view < 0 || view > 4 || third < 0 || third > 3) return 0;
        return r_.i16(match_stats_layout::action_zones + static_cast<size_t>(2 * (5 * third + view)));
    }

    // Player entries.
    size_t player_at(int side, int entry) const { return MATCH_STATS_RECORD::player_at(side, entry); }
    int32_t staff_id(int side, int entry) const { return r_.i32(player_at(side, entry) + match_stats_layout::player::staff); }
    int32_t player_id(int side, int entry) const {
        return r_.i32(player_at(side, entry) + match_stats_layout::player::player_record);
    }
    int u8(int side, int entry, size_t field) const { return r_.u8(player_at(side, entry) + field); }
    int slot(int side, int entry) const { return u8(side, entry, match_stats_layout::player::slot); }
    bool no_player(int side, int entry) const { return slot(side, entry) == SLOT_NO_PLAYER; }
    int squad_number(int side, int entry) const {
        return static_cast<int8_t>(u8(side, entry, match_stats_layout::player::shirt));
    }
    // A minute byte: 0-based, -1 when it did not happen.
    int minute_of(int side, int entry, size_t field) const { return static_cast<int8_t>(u8(side, entry, field)); }
    int injured(int side, int entry) const { return minute_of(side, entry, match_stats_layout::player::minute_injured); }
    int sent_off(int side, int entry) const { return minute_of(side, entry, match_stats_layout::player::minute_sent_off); }
    int substituted(int side, int entry) const {
        return minute_of(side, entry, match_stats_layout::player::minute_substituted);
    }
    int came_on(int side, int entry) const { return minute_of(side, entry, match_stats_layout::player::minute_on); }
    bool minutes_equal(const DETAIL& other, int side, int entry) const {
        return injured(side, entry) == other.injured(side, entry) && sent_off(side, entry) == other.sent_off(side, entry) &&
               substituted(side, entry) == other.substituted(side, entry) && came_on(side, entry) == other.came_on(side, entry);
    }
    // The staff record the entry names while it is still that person.
    qx3_staff* staff(int side, int entry) const {
        if (side < 0 || side > 1 || entry < 0 || entry >= MATCH_STATS_SIDE_PLAYERS) return nullptr;
        const size_t at = player_at(side, entry);
        const int32_t id = r_.i32(at + match_stats_layout::player::staff);
        if (id < 0 || id >= database.staff_count || !database.staff) return nullptr;
        qx3_staff* s = &database.staff[id];
        const DATE birth = DATE::from_day_of_year(r_.i16(at + match_stats_layout::player::date_of_birth),
                                                  static_cast<uint16_t>(r_.i16(at + match_stats_layout::player::date_of_birth + 2)));
        if (!staff_matches_name(s, r_.i32(at + match_stats_layout::player::first_name),
                                r_.i32(at + match_stats_layout::player::second_name),
                                r_.i32(at + match_stats_layout::player::common_name), &birth))
            return nullptr;
        return s;
    }
    // The stored name of an entry in a name form.
    void name(int side, int entry, char* out, int16_t size, int form) const {
        out[0] = 0;
        const size_t at = player_at(side, entry);
        get_staff_name_from_ids(r_.i32(at + match_stats_layout::player::first_name),
                                r_.i32(at + match_stats_layout::player::second_name),
                                r_.i32(at + match_stats_layout::player::common_name), out, size, form,
                                r_.i32(at + match_stats_layout::player::staff));
    }

private:
    const MATCH_STATS_RECORD& r_;
};

// A club id of the national sides' range.
inline bool is_national_side_id(int32_t club_id) { return club_id >= database.club_count - 2 * database.nation_count; }

// The link kind of a person's name on a side's list.
inline int32_t staff_link_kind(const DETAIL& d, int side) {
    return is_national_side_id(d.club_id(side)) ? LINK_NATIONAL_STAFF : LINK_STAFF;
}

// A kit's colours; white on black without a club.
inline void kit_colours(const qx3_club* club, int kit, uint16_t* fg, uint16_t* bg) {
    *fg = colour_white;
    *bg = colour_black;
    if (club) get_club_colours(club, kit, fg, bg);
}

// Rewrites items of the current display in place and remembers the run of
// items it touched, so that the match view can paint them again.
void note_match_view_change_run(int16_t first, int16_t last);
class ITEM_WRITER {
public:
    void set_item_text(int16_t i, const char* t) { sm().set_item_text(i, t), note(i); }
    void set_item_text_colour(int16_t i, uint16_t c) { sm().set_item_text_colour(i, c), note(i); }
    void set_item_background_colour(int16_t i, uint16_t c) { sm().set_item_background_colour(i, c), note(i); }
    void set_item_style(int16_t i, int32_t v) { sm().set_item_style(i, v), note(i); }
    void set_item_flags(int16_t i, int32_t v) { sm().set_item_flags(i, v), note(i); }
    void set_item_text_flags(int16_t i, int32_t v) { sm().set_item_text_flags(i, v), note(i); }
    void set_item_command(int16_t i, int32_t v) { sm().set_item_command(i, v), note(i); }
    void set_item_font(int16_t i, uint8_t v) { sm().set_item_font(i, v), note(i); }
    void set_item_data(int16_t i, int32_t v) { sm().set_item_data(i, v), note(i); }
    void set_item_rect(int16_t i, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        sm().set_item_rect(i, static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1),
                           static_cast<int16_t>(y1));
        note(i);
    }
    // A link's command and data word changed in place: the display message
    // carries 32 bits of data, so the host's own list keeps the whole word
    // (the host answers every click from it).
    void set_item_link(int16_t i, int32_t command, ITEM_DATA data) {
        SCREEN_MANAGER& m = sm();
        m.set_item_command(i, command);
        m.set_item_data(i, static_cast<int32_t>(data));
        if (DISPLAY* d = m.current_display(); d && d->valid_item(i)) {
            d->items[i].command_id = command;
            d->items[i].data = data;
        }
        note(i);
    }
    // Hands the run written since the last flush to the match view.
    void flush() {
        if (hi_ >= 0 && lo_ <= hi_) note_match_view_change_run(lo_, hi_);
        lo_ = INT16_MAX;
        hi_ = -1;
    }

private:
    void note(int16_t i) {
        if (i < 0) return;
        lo_ = std::min(lo_, i);
        hi_ = std::max(hi_, i);
    }
    int16_t lo_ = INT16_MAX;
    int16_t hi_ = -1;
};
inline ITEM_WRITER& item_writer() {
    static ITEM_WRITER w;
    return w;
}

}  // namespace match_pages
