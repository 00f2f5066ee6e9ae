// The bodies of the nations: their settings as one table, the common card
// rule (a count of bookings with a ban every n-th, a red card adding a match
// and, by the body's date rule, a sending-off ban) as one class over that
// table, and code only for the bodies whose rules differ.
#include "ruling_body.h"

#include "Database.h"
#include "adjectives.h"
#include "discipline_manager.h"
#include "errors.h"
#include "game_state.h"
#include "index.h"
#include "lang_sprintf.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace {

enum class SCOPE : uint8_t { WORD, NATIONALITY, CONTINENT, REGION };
// When a sending-off ban takes effect.
enum class SENDING_OFF : uint8_t { NONE, DAY_15, DAY_24, THURSDAY, WEEK, TOMORROW };
// How yellow cards are counted: per match with one or two, or every card
// of the match added at once.
enum class COUNTING : uint8_t { NONE, PER_MATCH, ADDED };

struct BODY_ROW {
    const char* class_name;
    uint8_t link_slot;
    uint8_t severity;
    int32_t* nation;  // well-known index, null none
    int32_t* continent;
    SCOPE scope;
    const char* word;    // the scope word (SCOPE::WORD)
    int8_t region;       // the region code (SCOPE::REGION)
    uint8_t related[4];  // league, cup, continental, world
    // The common card rule; COUNTING::NONE leaves the body's cards to
    // rules not built here.
    COUNTING counting;
    uint8_t every;  // a ban at every n-th counted booking
    SENDING_OFF sending_off;
    uint8_t sending_off_min_code;  // the red card's code from which it is made
    uint8_t other_body;            // also named by a straight red card's ban
};

using W = int32_t*;
W const none = nullptr;

#define N(x) &well_known::x
constexpr uint8_t X = NO_BODY;
const BODY_ROW body_rows[RULING_BODY_COUNT] = {
    {"RB_INTERNATIONAL", 3, 10, none, none, SCOPE::WORD, "International", 0, {X, X, X, 0}, COUNTING::PER_MATCH, 2,
     SENDING_OFF::NONE, 0, X},
    {"RB_EUROPE", 2, 10, none, N(EUROPE), SCOPE::CONTINENT, nullptr, 0, {X, X, 1, 0}, COUNTING::PER_MATCH, 3,
     SENDING_OFF::NONE, 0, X},
    {"RB_SOUTH_AMERICA", 2, 10, none, N(SOUTH_AMERICA), SCOPE::REGION, nullptr, 12, {X, X, 2, 0},
     COUNTING::PER_MATCH, 2, SENDING_OFF::NONE, 0, X},
    {"RB_ARGENTINA", 0, 10, N(ARGENTINA), N(SOUTH_AMERICA), SCOPE::NATIONALITY, nullptr, 0, {3, X, 2, 0},
     COUNTING::ADDED, 5, SENDING_OFF::NONE, 0, X},
    {"RB_BELGIUM_LEAGUE", 0, 5, N(BELGIUM), N(EUROPE), SCOPE::WORD, "Belgian league", 0, {4, 5, 1, 0},
     COUNTING::PER_MATCH, 3, SENDING_OFF::DAY_15, 0, X},
    {"RB_BELGIUM_CUP", 1, 5, N(BELGIUM), N(EUROPE), SCOPE::WORD, "Belgian cup", 0, {4, 5, 1, 0}, COUNTING::PER_MATCH,
     3, SENDING_OFF::DAY_15, 0, X},
    {"RB_BRAZIL_NATIONAL", 0, 5, N(BRAZIL), N(SOUTH_AMERICA), SCOPE::WORD, "Brazilian national", 0, {6, 7, 2, 0},
     COUNTING::NONE, 0, SENDING_OFF::WEEK, 0, X},
    {"RB_BRAZIL_REGIONAL", 1, 5, N(BRAZIL), N(SOUTH_AMERICA), SCOPE::WORD, "Brazilian regional", 0, {6, 7, 2, 0},
     COUNTING::NONE, 0, SENDING_OFF::WEEK, 0, X},
    {"RB_DENMARK", 0, 1, N(DENMARK), N(EUROPE), SCOPE::NATIONALITY, nullptr, 0, {8, X, 1, 0}, COUNTING::NONE, 0,
     SENDING_OFF::DAY_24, 0, X},
    {"RB_ENGLAND", 0, 5, N(ENGLAND), N(EUROPE), SCOPE::NATIONALITY, nullptr, 0, {9, X, 1, 0}, COUNTING::NONE, 0,
     SENDING_OFF::NONE, 0, X},
    {"RB_FINLAND_LEAGUE", 0, 7, N(FINLAND), N(EUROPE), SCOPE::WORD, "Finnish league", 0, {10, 11, 1, 0},
     COUNTING::PER_MATCH, 3, SENDING_OFF::WEEK, 0, X},
    {"RB_FINLAND_CUP", 1, 7, N(FINLAND), N(EUROPE), SCOPE::WORD, "Finnish cup", 0, {10, 11, 1, 0},
     COUNTING::PER_MATCH, 3, SENDING_OFF::WEEK, 0, X},
    {"RB_FRANCE", 0, 5, N(FRANCE), N(EUROPE), SCOPE::NATIONALITY, nullptr, 0, {12, X, 1, 0}, COUNTING::NONE, 0,
     SENDING_OFF::THURSDAY, 0, X},
    {"RB_GERMANY_LEAGUE", 0, 7, N(GERMANY), N(EUROPE), SCOPE::WORD, "German league", 0, {13, 14, 1, 0},
     COUNTING::PER_MATCH, 5, SENDING_OFF::WEEK, 0, 14},
    {"RB_GERMANY_CUP", 1, 10, N(GERMANY), N(EUROPE), SCOPE::WORD, "German cup", 0, {13, 14, 1, 0},
     COUNTING::PER_MATCH, 5, SENDING_OFF::WEEK, 0, 13},
    {"RB_HOLLAND", 0, 17, N(HOLLAND), N(EUROPE), SCOPE::NATIONALITY, nullptr, 0, {15, X, 1, 0}, COUNTING::NONE, 0,
     SENDING_OFF::THURSDAY, 0, X},
    {"RB_IRELAND", 0, 10, N(REPUBLIC_OF_IRELAND), N(EUROPE), SCOPE::NATIONALITY, nullptr, 0, {16, X, 1, 0},
     COUNTING::NONE, 0, SENDING_OFF::THURSDAY, 0, X},
    {"RB_ITALY_LEAGUE", 0, 8, N(ITALY), N(EUROPE), SCOPE::WORD, "Italian league", 0, {17, 18, 1, 0},
     COUNTING::NONE, 0, SENDING_OFF::THURSDAY, 10, X},
    {"RB_ITALY_CUP", 1, 8, N(ITALY), N(EUROPE), SCOPE::WORD, "Italian cup", 0, {17, 18, 1, 0}, COUNTING::PER_MATCH,
     2, SENDING_OFF::THURSDAY, 10, X},
    {"RB_JAPAN_LEAGUE", 0, 10, N(JAPAN), N(ASIA), SCOPE::WORD, "Japanese league", 0, {19, 20, X, 0},
     COUNTING::NONE, 0, SENDING_OFF::NONE, 0, X},
    {"RB_JAPAN_CUP", 1, 10, N(JAPAN), N(ASIA), SCOPE::WORD, "Japanese cup", 0, {19, 20, X, 0}, COUNTING::NONE, 0,
     SENDING_OFF::NONE, 0, X},
    {"RB_NORWAY_LEAGUE", 0, 10, N(NORWAY), N(EUROPE), SCOPE::WORD, "Norwegian league", 0, {21, 22, 1, 0},
     COUNTING::NONE, 0, SENDING_OFF::NONE, 0, X},
    {"RB_NORWAY_CUP", 1, 10, N(NORWAY), N(EUROPE), SCOPE::WORD, "Norwegian cup", 0, {21, 22, 1, 0}, COUNTING::NONE,
     0, SENDING_OFF::NONE, 0, X},
    {"RB_PORTUGAL", 0, 8, N(PORTUGAL), N(EUROPE), SCOPE::NATIONALITY, nullptr, 0, {23, X, 1, 0},
     COUNTING::PER_MATCH, 5, SENDING_OFF::TOMORROW, 0, X},
    {"RB_SCOTLAND_LEAGUE", 0, 5, N(SCOTLAND), N(EUROPE), SCOPE::WORD, "Scottish league", 0, {24, 25, 1, 0},
     COUNTING::NONE, 0, SENDING_OFF::NONE, 0, X},
    {"RB_SCOTLAND_CUP", 1, 5, N(SCOTLAND), N(EUROPE), SCOPE::WORD, "Scottish cup", 0, {24, 25, 1, 0},
     COUNTING::NONE, 0, SENDING_OFF::NONE, 0, X},
    {"RB_SPAIN_LEAGUE", 0, 10, N(SPAIN), N(EUROPE), SCOPE::WORD, "Spanish league", 0, {26, 27, 1, 0},
     COUNTING::PER_MATCH, 5, SENDING_OFF::TOMORROW, 0, X},
    {"RB_SPAIN_CUP", 1, 10, N(SPAIN), N(EUROPE), SCOPE::WORD, "Spanish cup", 0, {26, 27, 1, 0}, COUNTING::PER_MATCH,
     2, SENDING_OFF::TOMORROW, 0, X},
    {"RB_SWEDEN_LEAGUE", 0, 12, N(SWEDEN), N(EUROPE), SCOPE::WORD, "Swedish league", 0, {28, 29, 1, 0},
     COUNTING::NONE, 0, SENDING_OFF::TOMORROW, 0, X},
    {"RB_SWEDEN_CUP", 1, 12, N(SWEDEN), N(EUROPE), SCOPE::WORD, "Swedish cup", 0, {28, 29, 1, 0}, COUNTING::NONE, 0,
     SENDING_OFF::TOMORROW, 0, X},
    {"RB_USA", 0, 10, N(UNITED_STATES), N(NORTH_AMERICA), SCOPE::WORD, "United States", 0, {30, X, X, 0},
     COUNTING::NONE, 0, SENDING_OFF::NONE, 0, X},
    {"RB_POLAND", 0, 10, N(POLAND), N(EUROPE), SCOPE::NATIONALITY, nullptr, 0, {31, X, 1, 0}, COUNTING::NONE, 0,
     SENDING_OFF::THURSDAY, 0, X},
    {"RB_GREECE", 0, 10, N(GREECE), N(EUROPE), SCOPE::NATIONALITY, nullptr, 0, {32, X, 1, 0}, COUNTING::NONE, 0,
     SENDING_OFF::THURSDAY, 0, X},
    {"RB_CROATIA", 0, 10, N(CROATIA), N(EUROPE), SCOPE::NATIONALITY, nullptr, 0, {33, X, 1, 0}, COUNTING::NONE, 0,
     SENDING_OFF::THURSDAY, 0, X},
    {"RB_AUSTRALIA", 0, 10, N(AUSTRALIA), N(OCEANIA), SCOPE::NATIONALITY, nullptr, 0, {34, X, 35, 0},
     COUNTING::NONE, 0, SENDING_OFF::NONE, 0, X},
    {"RB_OCEANIA", 2, 10, none, N(OCEANIA), SCOPE::REGION, nullptr, 10, {X, X, 35, 0}, COUNTING::PER_MATCH, 3,
     SENDING_OFF::NONE, 0, X},
    {"RB_NORTHERN_IRELAND", 0, 5, N(NORTHERN_IRELAND), N(EUROPE), SCOPE::NATIONALITY, nullptr, 0, {36, X, 1, 0},
     COUNTING::NONE, 0, SENDING_OFF::NONE, 0, X},
    {"RB_TURKEY_LEAGUE", 0, 7, N(TURKEY), N(EUROPE), SCOPE::WORD, "Turkish league", 0, {37, 38, 1, 0},
     COUNTING::NONE, 0, SENDING_OFF::WEEK, 0, X},
    {"RB_TURKEY_CUP", 1, 10, N(TURKEY), N(EUROPE), SCOPE::WORD, "Turkish cup", 0, {37, 38, 1, 0}, COUNTING::NONE, 0,
     SENDING_OFF::WEEK, 0, X},
    {"RB_RUSSIA", 0, 8, N(RUSSIA), N(EUROPE), SCOPE::NATIONALITY, nullptr, 0, {39, X, 1, 0}, COUNTING::NONE, 0,
     SENDING_OFF::THURSDAY, 0, X},
    {"RB_WALES", 0, 8, N(WALES), N(EUROPE), SCOPE::NATIONALITY, nullptr, 0, {40, X, 1, 0}, COUNTING::PER_MATCH, 5,
     SENDING_OFF::TOMORROW, 0, X},
};
#undef N

int32_t id_of(int32_t* index) { return index ? *index : -1; }

DATE sending_off_date(SENDING_OFF rule, const DATE& today) {
    switch (rule) {
    case SENDING_OFF::DAY_15:
    case SENDING_OFF::DAY_24: {
        const int cut = rule == SENDING_OFF::DAY_15 ? 15 : 24;
        int month = today.get_month(), year = today.year;
        if (today.get_day_of_month() > cut && ++month > 11) {
            month = 0;
            ++year;
        }
        return DATE::from_day_month_year(cut, month, year);
    }
    case SENDING_OFF::THURSDAY: {
        int ahead = (4 - today.get_day_of_week() + 7) % 7;
        return today.add_days(static_cast<int16_t>(ahead == 0 ? 7 : ahead));
    }
    case SENDING_OFF::WEEK: return today.add_days(7);
    case SENDING_OFF::TOMORROW: return today.add_days(1);
    case SENDING_OFF::NONE: break;
    }
    return today;
}

class TABLE_BODY : public RULING_BODY {
public:
    TABLE_BODY(DISCIPLINE_MANAGER* m, uint8_t index) : RULING_BODY(m, index), row(body_rows[index]) {
        link_slot = row.link_slot;
        severity_scale = row.severity;
        nation = id_of(row.nation);
        continent = id_of(row.continent);
        std::memcpy(related_bodies, row.related, 4);
    }

    void get_scope_name(char* out, int32_t length, int form) const override {
        if (!out || length < 20) {
            QX_REPORT();
            return;
        }
        out[0] = 0;
        const int16_t size = static_cast<int16_t>(length > 32000 ? 32000 : length);
        switch (row.scope) {
        case SCOPE::WORD: lang_sprintf(out, static_cast<size_t>(length), row.word); break;
        case SCOPE::NATIONALITY:
            if (nation >= 0 && nation < database.nation_count)
                get_nationality_name(&database.nations[nation], out, size, static_cast<int8_t>(form));
            break;
        case SCOPE::CONTINENT:
            if (continent >= 0 && continent < database.continent_count)
                get_continent_adjective(&database.continents[continent], out, size, static_cast<int8_t>(form));
            break;
        case SCOPE::REGION: get_region_adjective(row.region, out, size, static_cast<int8_t>(form)); break;
        }
    }

    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        if (row.counting == COUNTING::NONE) return;
        if (line.yellow_cards == 0 && !line.red_card) return;
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        int matches = 0;
        int16_t count = 0;
        const int before = e->yellow_cards;
        const int added = row.counting == COUNTING::PER_MATCH ? (line.yellow_cards > 0 ? 1 : 0) : line.yellow_cards;
        e->yellow_cards = static_cast<uint8_t>(before + added > 255 ? 255 : before + added);
        if (added > 0 && e->yellow_cards % row.every == 0) {
            matches = 1;
            count = row.every;
        }
        uint8_t reason = BAN_YELLOW_CARDS;
        uint8_t other = NO_BODY;
        if (line.red_card) {
            ++matches;
            reason = BAN_RED_CARD;
            count = 1;
            if (line.yellow_cards == 0) other = row.other_body;
        }
        if (matches > 0) {
            BAN ban = make_ban(static_cast<uint8_t>(matches), reason, count, current_date);
            if (other != NO_BODY && manager_->body(other)) ban.bodies[manager_->body(other)->link_slot] = other;
            give_ban(line.staff_index, ban, fixture);
        }
        if (line.red_card && row.sending_off != SENDING_OFF::NONE && line.red_code() >= row.sending_off_min_code) {
            PENDING_BAN p;
            if (make_sending_off_ban(p, line, true)) add_pending(p, sending_off_date(row.sending_off, current_date), fixture);
        }
    }

    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* matches, uint8_t* days,
                        const qx3_club_comp*) const override {
        if (row.counting == COUNTING::NONE) return 0;
        if ((e.yellow_cards + 1) % row.every != 0) return 0;
        if (matches) *matches = 1;
        if (days) *days = 255;
        return 1;
    }

protected:
    const BODY_ROW& row;

    // The start of the line's immediate ban.
    virtual DATE immediate_start(const CARD_LINE&) const { return current_date; }
    // The line's ends: the immediate ban of the matches earned, and with a
    // red card the sending-off ban of the body's date rule.
    void conclude(const CARD_LINE& line, FIXTURE* fixture, int matches, uint8_t reason, int16_t count,
                  bool sending_off) {
        if (matches > 0)
            give_ban(line.staff_index,
                     make_ban(static_cast<uint8_t>(matches > 254 ? 254 : matches), reason, count, immediate_start(line)),
                     fixture);
        if (sending_off && line.red_card && row.sending_off != SENDING_OFF::NONE &&
            line.red_code() >= row.sending_off_min_code) {
            PENDING_BAN p;
            if (make_sending_off_ban(p, line, true))
                add_pending(p, sending_off_date(row.sending_off, current_date), fixture);
        }
    }
    static int warn(bool warned, uint8_t* matches, uint8_t* days, uint8_t length = 1) {
        if (!warned) return 0;
        if (matches) *matches = length;
        if (days) *days = 255;
        return 1;
    }
    static void add_yellows(PLAYER_DISCIPLINE* e, int n) {
        e->yellow_cards = static_cast<uint8_t>(e->yellow_cards + n > 255 ? 255 : e->yellow_cards + n);
    }
    // The points of the line's yellow cards by their card codes.
    template <class F> static int yellow_points(const CARD_LINE& line, F by_code) {
        int points = 0;
        for (int k = 0; k < line.yellow_cards && k < 2; ++k) points += by_code(line.card_codes[k]);
        return points;
    }
};

// Bookings counted card by card, each step of the count tested.
class PER_CARD_BODY : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        if (line.yellow_cards == 0 && !line.red_card) return;
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        int matches = 0;
        for (int k = 0; k < line.yellow_cards; ++k) {
            add_yellows(e, 1);
            matches = step(e->yellow_cards, matches);
        }
        const int16_t count = e->yellow_cards;
        if (line.red_card)
            conclude(line, fixture, matches + 1, BAN_RED_CARD, 1, true);
        else
            conclude(line, fixture, matches, BAN_YELLOW_CARDS, count, false);
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        return warn(warned(e.yellow_cards), m, d);
    }

protected:
    // The matches after the count reached y.
    virtual int step(int y, int matches) const = 0;
    virtual bool warned(int y) const = 0;
};

class RB_CROATIA : public PER_CARD_BODY {
public:
    using PER_CARD_BODY::PER_CARD_BODY;
    int step(int y, int m) const override { return y % 3 == 0 ? m + 1 : m; }
    bool warned(int y) const override { return (y + 1) % 3 == 0; }
};
class RB_GREECE : public PER_CARD_BODY {
public:
    using PER_CARD_BODY::PER_CARD_BODY;
    int step(int y, int m) const override { return y % 3 == 0 ? y / 3 : m; }
    bool warned(int y) const override { return (y + 1) % 3 == 0; }
};
class RB_HOLLAND : public PER_CARD_BODY {
public:
    using PER_CARD_BODY::PER_CARD_BODY;
    int step(int y, int m) const override { return y == 3 || y >= 5 ? m + 1 : m; }
    bool warned(int y) const override { return y == 2; }
};
class RB_POLAND : public PER_CARD_BODY {
public:
    using PER_CARD_BODY::PER_CARD_BODY;
    int step(int y, int m) const override {
        if (y == 4) return m + 1;
        if (y == 7) return m + 2;
        if (y >= 10 && y % 2 == 0) return m + 3;
        return m;
    }
    bool warned(int y) const override { return y == 3 || y == 6 || y == 9 || (y >= 11 && y % 2 == 1); }
};

// The Irish body: card by card with a discount for a clean run of five
// matches; its bans start 14 days later.
class RB_IRELAND : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        const bool carded = line.yellow_cards > 0 || line.red_card;
        const uint8_t before = e->rule_bytes[0] & 0x1F;
        e->rule_bytes[0] = static_cast<uint8_t>((e->rule_bytes[0] & 0xE0) | (before >> 1) | (carded ? 0x10 : 0));
        if (!carded) {
            if ((before & 0x1E) == 0 && e->yellow_cards > 0) --e->yellow_cards;
            return;
        }
        int matches = 0;
        for (int k = 0; k < line.yellow_cards; ++k) {
            add_yellows(e, 1);
            const int y = e->yellow_cards;
            if (y == 5 || y == 8) matches += 1;
            else if (y == 11) matches += 2;
            else if (y >= 14 && (y - 14) % 3 == 0) matches += 3;
        }
        if (line.red_card)
            conclude(line, fixture, matches + 1, BAN_RED_CARD, 1, true);
        else
            conclude(line, fixture, matches, BAN_YELLOW_CARDS, e->yellow_cards, false);
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        return warn(e.yellow_cards >= 4 && (e.yellow_cards - 4) % 3 == 0, m, d);
    }
    DATE immediate_start(const CARD_LINE&) const override { return current_date.add_days(14); }
};

// The French body: three bookings within ten matches played.
class RB_FRANCE : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    static int history(const PLAYER_DISCIPLINE& e) {
        int h = (e.rule_bytes[2] & 1) | ((e.rule_bytes[1] & 1) << 1);
        for (int k = 0; k < 8; ++k)
            if (e.rule_bytes[0] & (0x80 >> k)) h |= 1 << (2 + k);
        return h;
    }
    static void set_history(PLAYER_DISCIPLINE& e, int h) {
        e.rule_bytes[2] = static_cast<uint8_t>((e.rule_bytes[2] & 0xFE) | (h & 1));
        e.rule_bytes[1] = static_cast<uint8_t>((e.rule_bytes[1] & 0xFE) | ((h >> 1) & 1));
        uint8_t b = 0;
        for (int k = 0; k < 8; ++k)
            if (h & (1 << (2 + k))) b |= static_cast<uint8_t>(0x80 >> k);
        e.rule_bytes[0] = b;
    }
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        const bool booked = line.yellow_cards > 0;
        const int before = history(*e);
        int h = ((before << 1) | (booked ? 1 : 0)) & 0x3FF;
        if (booked) add_yellows(e, line.yellow_cards);
        if (booked && std::popcount(static_cast<unsigned>(before & 0x1FF)) >= 2) {
            PENDING_BAN p;
            p.ban = make_ban(1, BAN_YELLOW_CARDS, 3, current_date);
            p.staff_index = line.staff_index;
            add_pending(p, sending_off_date(SENDING_OFF::THURSDAY, current_date), fixture);
            h = 0;
        }
        set_history(*e, h);
        if (line.red_card) conclude(line, fixture, 1, BAN_RED_CARD, 1, true);
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        return warn(std::popcount(static_cast<unsigned>(history(e) & 0x1FF)) >= 2, m, d);
    }
};

// The Turkish bodies: a booking in the match after a booked one bans.
class RB_TURKEY : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        int matches = 0;
        uint8_t reason = BAN_YELLOW_CARDS;
        int16_t count = 0;
        if (line.yellow_cards == 0) {
            e->rule_bytes[0] &= 0xFE;
        } else if (e->rule_bytes[0] & 1) {
            matches = 1;
            reason = BAN_SUCCESSIVE_YELLOWS;
            count = 2;
            if (e->yellow_cards > 0) --e->yellow_cards;
            e->rule_bytes[0] &= 0xFE;
        } else {
            e->rule_bytes[0] |= 1;
            add_yellows(e, 1);
            if (e->yellow_cards % 4 == 0) {
                matches = 1;
                count = 4;
            }
        }
        if (line.red_card)
            conclude(line, fixture, matches + 1, BAN_RED_CARD, 1, true);
        else
            conclude(line, fixture, matches, reason, count, false);
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        return warn(e.yellow_cards % 4 == 3, m, d);
    }
};

// Bodies whose bookings are counted per match, with a list of the counts
// that ban (and what they are counted as).
class RB_AUSTRALIA : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        if (line.yellow_cards == 0 && !line.red_card) return;
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        int matches = 0;
        if (line.yellow_cards == 1) {
            add_yellows(e, 1);
            if (e->yellow_cards >= 5 && e->yellow_cards % 2 == 1) matches = 1;
        }
        if (line.red_card) {
            if (e->red_cards < 255) ++e->red_cards;
            conclude(line, fixture, matches + (e->red_cards >= 3 ? 2 : 1), BAN_RED_CARD, 1, false);
        } else {
            conclude(line, fixture, matches, BAN_YELLOW_CARDS, e->yellow_cards, false);
        }
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        const int y = e.yellow_cards;
        return warn(y == 4 || (y >= 6 && y % 2 == 0), m, d);
    }
};

class RB_BRAZIL : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        if (line.yellow_cards == 0 && !line.red_card) return;
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        if (!line.red_card) {
            add_yellows(e, line.yellow_cards);
            if (e->yellow_cards >= 3 && e->yellow_cards % 3 == 0) {
                e->yellow_cards = static_cast<uint8_t>(e->yellow_cards - 3);
                conclude(line, fixture, 1, BAN_YELLOW_CARDS, 3, false);
            }
            return;
        }
        if (e->red_cards < 255) ++e->red_cards;
        conclude(line, fixture, 1, BAN_RED_CARD, 1, e->red_cards >= 2);
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        return warn((e.yellow_cards + 1) % 3 == 0, m, d);
    }
};

class RB_ITALY_LEAGUE : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        if (line.yellow_cards == 0 && !line.red_card) return;
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        int matches = 0;
        int16_t count = 0;
        if (line.yellow_cards > 0) {
            add_yellows(e, 1);
            const int y = e->yellow_cards;
            if (y == 4) count = 4;
            else if (y == 7) count = 3;
            else if (y >= 9 && y % 2 == 1) count = 2;
            if (count) matches = 1;
        }
        if (line.red_card)
            conclude(line, fixture, matches + 1, BAN_RED_CARD, 1, true);
        else
            conclude(line, fixture, matches, BAN_YELLOW_CARDS, count, false);
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        const int y = e.yellow_cards;
        return warn(y == 3 || y == 6 || (y >= 8 && y % 2 == 0), m, d);
    }
};

class RB_NORWAY : public TABLE_BODY {
public:
    RB_NORWAY(DISCIPLINE_MANAGER* m, uint8_t index, bool cup) : TABLE_BODY(m, index), cup_(cup) {}
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        if (line.yellow_cards == 0 && !line.red_card) return;
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        if (line.red_card) {
            conclude(line, fixture, 1, BAN_RED_CARD, 1, false);
            return;
        }
        add_yellows(e, 1);
        const int y = e->yellow_cards;
        int16_t count = 0;
        if (cup_) count = y == 2 ? 2 : y > 2 ? 1 : 0;
        else count = y == 3 ? 3 : y == 5 ? 2 : y > 5 ? 1 : 0;
        if (count) conclude(line, fixture, 1, BAN_YELLOW_CARDS, count, false);
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        const int y = e.yellow_cards;
        return warn(cup_ ? y == 1 : (y == 2 || y >= 4), m, d);
    }

private:
    bool cup_;
};

class RB_SWEDEN : public TABLE_BODY {
public:
    RB_SWEDEN(DISCIPLINE_MANAGER* m, uint8_t index, bool cup) : TABLE_BODY(m, index), cup_(cup) {}
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        if (line.yellow_cards == 0 && !line.red_card) return;
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        int matches = 0;
        int16_t count = 0;
        if (line.yellow_cards > 0) {
            add_yellows(e, 1);
            const int y = e->yellow_cards;
            count = y == 3 ? 3 : (y >= 5 && y % 2 == 1) ? 2 : 0;
            if (count) matches = 1;
        }
        if (line.red_card) {
            const bool adds = !cup_ || line.yellow_cards >= 2;
            conclude(line, fixture, matches + (adds ? 1 : 0), BAN_RED_CARD, 1, true);
        } else {
            conclude(line, fixture, matches, BAN_YELLOW_CARDS, count, false);
        }
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        return warn(e.yellow_cards != 0 && e.yellow_cards % 2 == 0, m, d);
    }

private:
    bool cup_;
};

// The Japanese bodies: every booking of a match added; the red card by its
// card code.
class RB_JAPAN : public TABLE_BODY {
public:
    RB_JAPAN(DISCIPLINE_MANAGER* m, uint8_t index, bool cup) : TABLE_BODY(m, index), cup_(cup) {}
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        if (line.yellow_cards == 0 && !line.red_card) return;
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        int matches = 0;
        int16_t count = 0;
        if (line.yellow_cards > 0) {
            add_yellows(e, line.yellow_cards);
            const int every = cup_ ? 2 : 3;
            if (e->yellow_cards % every == 0) {
                matches = 1;
                count = static_cast<int16_t>(every);
            }
        }
        if (!line.red_card) {
            conclude(line, fixture, matches, BAN_YELLOW_CARDS, count, false);
            return;
        }
        const uint8_t code = line.red_code();
        int red = 0;
        if (line.yellow_cards >= 2) red = cup_ ? 0 : 1;
        else red = code == 10 ? 2 : code == 11 ? 3 : code == 12 ? 4 : (cup_ && code != 9) ? 0 : 1;
        conclude(line, fixture, matches + red, BAN_RED_CARD, 1, false);
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        return warn(cup_ ? e.yellow_cards % 2 == 1 : (e.yellow_cards + 1) % 3 == 0, m, d);
    }

private:
    bool cup_;
};

// The Russian body counts bookings in fours; a fourth bans for one match,
// so that its warning at three is true.
class RB_RUSSIA : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        if (line.yellow_cards == 0 && !line.red_card) return;
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        add_yellows(e, line.yellow_cards);
        int matches = 0;
        while (e->yellow_cards > 3) {
            e->yellow_cards = static_cast<uint8_t>(e->yellow_cards - 4);
            ++matches;
        }
        if (line.red_card)
            conclude(line, fixture, matches + 1, BAN_RED_CARD, 1, true);
        else
            conclude(line, fixture, matches, BAN_YELLOW_CARDS, 4, false);
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        return warn(e.yellow_cards == 3, m, d);
    }
};

class RB_PORTUGAL : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp* comp) const override {
        const int32_t id = comp ? comp->id : -1;
        const bool b = id >= 0 && (id == well_known::PORTUGUESE_SECOND_DIVISION_B_NORTH ||
                                   id == well_known::PORTUGUESE_SECOND_DIVISION_B_CENTRAL ||
                                   id == well_known::PORTUGUESE_SECOND_DIVISION_B_SOUTH);
        return warn((e.yellow_cards + 1) % (b ? 3 : 5) == 0, m, d);
    }
};

// The points bodies.
class RB_DENMARK : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    static int threshold_after(int p) {  // the first threshold above p
        if (p < 15) return 15;
        if (p < 30) return 30;
        if (p < 44) return 44;
        return 44 + ((p - 44) / 14 + 1) * 14;
    }
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        if (line.yellow_cards == 0 && !line.red_card) return;
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        int points = yellow_points(line, [](uint8_t c) { return c <= 3 ? 3 : c <= 6 ? 4 : 6; });
        if (line.red_card) points += line.yellow_cards >= 2 ? 9 : 24;
        const int before = e->points;
        const int now = std::min(65535, before + points);
        e->points = static_cast<uint16_t>(now);
        int matches = 0;
        for (int t = threshold_after(before); t <= now; t = threshold_after(t)) ++matches;
        conclude(line, fixture, matches, BAN_POINTS, static_cast<int16_t>(now), true);
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        return warn(threshold_after(e.points) <= e.points + 3, m, d);
    }
};

class RB_NORTHERN_IRELAND : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        if (line.yellow_cards == 0 && !line.red_card) return;
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        const int before = e->points;
        int now = before + 4 * line.yellow_cards + (line.red_card && line.yellow_cards == 1 ? 12 : 0);
        int matches = 0;
        int16_t count = 0;
        static const int steps[4][2] = {{20, 1}, {32, 2}, {42, 4}, {51, 6}};
        for (const auto& st : steps)
            if (before < st[0] && now >= st[0]) {
                matches = st[1];
                count = static_cast<int16_t>(st[0]);
            }
        if (count == 51) now = 0;
        e->points = static_cast<uint16_t>(std::min(now, 65535));
        if (line.red_card) {
            if (matches > 0)
                conclude(line, fixture, matches + 1, BAN_POINTS, count, false);
            else
                conclude(line, fixture, 1, BAN_RED_CARD, 1, false);
        } else {
            conclude(line, fixture, matches, BAN_POINTS, count, false);
        }
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        const int p = e.points;
        const uint8_t length = p >= 16 && p <= 19 ? 1 : p >= 28 && p <= 31 ? 2 : p >= 38 && p <= 41 ? 4
                               : p >= 47 && p <= 50                       ? 6
                                                                          : 0;
        return warn(length != 0, m, d, length);
    }
    void expire_card_counts() override {
        for (PLAYER_DISCIPLINE& e : entries) e.points = 0;
    }
    // The next Monday, today when it is a Monday.
    DATE immediate_start(const CARD_LINE&) const override {
        return current_date.add_days(static_cast<int16_t>((8 - current_date.get_day_of_week()) % 7));
    }
};

class RB_USA : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        if (line.yellow_cards == 0 && !line.red_card) return;
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        int now = e->points + yellow_points(line, [](uint8_t c) { return c <= 3 ? 1 : c <= 6 ? 2 : 4; });
        const int red = line.red_card ? 1 : 0;
        if (line.yellow_cards > 0 && now >= 32) {
            now -= 11;
            e->points = static_cast<uint16_t>(now);
            conclude(line, fixture, 1 + red, BAN_POINTS, 11, false);
            return;
        }
        e->points = static_cast<uint16_t>(std::min(now, 65535));
        if (line.yellow_cards > 0 && now >= 21)
            conclude(line, fixture, 1 + red, BAN_POINTS, 21, false);
        else if (red)
            conclude(line, fixture, 1, BAN_RED_CARD, 1, false);
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        return warn(e.points == 20, m, d);
    }
};

// The Scottish league body: points by card code, totting-up bans that grow
// with this and the two seasons before. Its season counts live in the rule
// bytes: this season's in bits 0-2 of the second, last season's in bits 3-5
// and the one before's in bits 0-2 of the first.
class RB_SCOTLAND_LEAGUE : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    static int this_season(const PLAYER_DISCIPLINE& e) { return e.rule_bytes[1] & 7; }
    static int seasons(const PLAYER_DISCIPLINE& e) {
        return this_season(e) + ((e.rule_bytes[0] >> 3) & 7) + (e.rule_bytes[0] & 7);
    }
    // The totting-up passes; the matches they give.
    static int tot_up(PLAYER_DISCIPLINE& e) {
        int matches = 0;
        for (int guard = 0; guard < 4096 && e.points > 15; ++guard) {
            e.points = static_cast<uint16_t>(e.points - 16);
            const int n = std::min(7, this_season(e) + 1);
            e.rule_bytes[1] = static_cast<uint8_t>((e.rule_bytes[1] & 0xF8) | n);
            matches += seasons(e);
        }
        return matches;
    }
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        if (line.yellow_cards == 0 && !line.red_card) return;
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        int points = yellow_points(line, [](uint8_t c) { return c <= 3 ? 2 : c <= 8 ? 3 : c == 9 ? 5 : c == 10 ? 12 : 32; });
        if (line.red_card && line.yellow_cards < 2) {
            const uint8_t c = line.red_code();
            points += c == 9 ? 5 : c >= 12 ? 32 : 12;
        }
        e->points = static_cast<uint16_t>(std::min(65535, e->points + points));
        const int matches = tot_up(*e);
        if (line.red_card)
            conclude(line, fixture, matches + 1, matches ? BAN_POINTS : BAN_RED_CARD, matches ? 16 : 1, false);
        else
            conclude(line, fixture, matches, BAN_POINTS, 16, false);
    }
    int process_points(int32_t staff, FIXTURE* fixture) override {
        PLAYER_DISCIPLINE* e = get_player_entry(staff, true);
        if (!e) return 0;
        const int matches = tot_up(*e);
        if (matches == 0) return 0;
        BAN ban = make_ban(static_cast<uint8_t>(std::min(254, matches)), BAN_POINTS, 16, current_date);
        ban.bodies[0] = RB_SCOTLAND_LEAGUE_INDEX;
        ban.bodies[1] = RB_SCOTLAND_CUP_INDEX;
        give_ban(staff, ban, fixture);
        return 1;
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        return warn(e.points > 13, m, d, static_cast<uint8_t>(seasons(e) + 1));
    }
    void expire_card_counts() override {
        for (PLAYER_DISCIPLINE& e : entries) {
            const int now = this_season(e), last = (e.rule_bytes[0] >> 3) & 7;
            e.rule_bytes[0] = static_cast<uint8_t>((e.rule_bytes[0] & 0xC0) | (now << 3) | last);
            e.rule_bytes[1] &= 0xF8;
            e.points = 0;
        }
    }
    DATE immediate_start(const CARD_LINE& line) const override {
        return line.red_card ? current_date : current_date.add_days(14);
    }
};

class RB_SCOTLAND_CUP : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        if (line.yellow_cards == 0 && !line.red_card) return;
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e) return;
        add_yellows(e, line.yellow_cards);
        int matches = 0;
        const int16_t count = e->yellow_cards;
        if (e->yellow_cards >= 2) {
            matches = e->yellow_cards / 2;
            e->yellow_cards = static_cast<uint8_t>(e->yellow_cards % 2);
        }
        if (!line.red_card) {
            conclude(line, fixture, matches, BAN_YELLOW_CARDS, count, false);
            return;
        }
        if (line.yellow_cards < 2) {
            RULING_BODY* league = manager_->body(RB_SCOTLAND_LEAGUE_INDEX);
            PLAYER_DISCIPLINE* le = league ? league->get_player_entry(line.staff_index, true) : nullptr;
            if (le) {
                le->points = static_cast<uint16_t>(std::min(65535, le->points + 12));
                if (league->process_points(line.staff_index, fixture)) return;
            }
        }
        conclude(line, fixture, matches + 1, BAN_RED_CARD, 1, false);
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* m, uint8_t* d, const qx3_club_comp*) const override {
        return warn(e.yellow_cards != 0, m, d);
    }
};

// The world body keeps a player's cards from one season to the next.
class RB_INTERNATIONAL : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    void expire_card_counts() override {
        for (size_t i = 0; i < entries.size(); ++i) {
            PLAYER_DISCIPLINE& e = entries[i];
            if (e.staff_index < 0) continue;
            BAN* ban = manager_->ban_of(&e);
            if (!ban) {
                if (e.yellow_cards == 0 && e.red_cards == 0) drop_entry(i);
            } else if (current_date.year - ban->start_date.year >= 4) {
                manager_->remove_ban(e.staff_index, e.ban_index);
                drop_entry(i);
            }
        }
        compact_entries();
    }
};

// The English body: a season's bookings ban at 5 until the end of February,
// at 10 until the Monday after the second Sunday of April, and at every
// fifth from 15; a red card adds the season's earlier ones. Every ban starts
// 14 days later.
class RB_ENGLAND : public TABLE_BODY {
public:
    using TABLE_BODY::TABLE_BODY;
    void process_cards(const CARD_LINE& line, FIXTURE* fixture) override {
        if (line.yellow_cards == 0 && !line.red_card) return;
        PLAYER_DISCIPLINE* e = get_player_entry(line.staff_index, true);
        if (!e || !fixture) return;
        const int y = e->yellow_cards;
        const int t = y < 5 ? 5 : y < 10 ? 10 : y < 15 ? 15 : (y / 5 + 1) * 5;
        const int now = y + line.yellow_cards;
        e->yellow_cards = static_cast<uint8_t>(now > 255 ? 255 : now);
        const int season = fixture->season_year;
        const DATE d = fixture->get_date();
        int matches = 0;
        uint8_t reason = BAN_YELLOW_CARDS;
        int16_t count = static_cast<int16_t>(now);
        if (line.yellow_cards > 0 && now >= t) {
            if (t == 5) {
                if (d < DATE::from_day_month_year(1, 2, season + 1)) matches = 1;
            } else if (t == 10) {
                if (d < april_cut_off(season + 1)) matches = 2;
            } else {
                matches = t / 5;
            }
        }
        if (line.red_card) {
            const uint8_t code = line.red_code();
            matches += line.yellow_cards >= 2 ? 1 : code == 12 ? 4 : ((code >= 9 && code <= 11) || code > 12) ? 3 : 1;
            matches += e->red_cards;
            if (e->red_cards < 255) ++e->red_cards;
            reason = BAN_RED_CARD;
            count = 1;
        }
        if (matches > 0)
            give_ban(line.staff_index, make_ban(static_cast<uint8_t>(matches > 254 ? 254 : matches), reason, count,
                                                current_date.add_days(14)),
                     fixture);
    }
    int get_ban_warning(const PLAYER_DISCIPLINE& e, uint8_t* matches, uint8_t* days,
                        const qx3_club_comp*) const override {
        const int y = e.yellow_cards;
        const bool warned = y == 9 || y == 14 || y == 19 || (y == 4 && (current_date.day <= 100 || current_date.day > 170));
        if (!warned) return 0;
        if (matches) *matches = 1;
        if (days) *days = 255;
        return 1;
    }
    // The Monday that follows the second Sunday of April of the year.
    static DATE april_cut_off(int year) {
        const DATE first = DATE::from_day_month_year(1, 3, year);
        const int to_sunday = (7 - first.get_day_of_week()) % 7;
        return first.add_days(static_cast<int16_t>(to_sunday + 7 + 1));
    }
};

}  // namespace

std::unique_ptr<RULING_BODY> make_ruling_body(DISCIPLINE_MANAGER* manager, int index) {
    if (index < 0 || index >= RULING_BODY_COUNT) return nullptr;
    const uint8_t i = static_cast<uint8_t>(index);
    if (i == RB_INTERNATIONAL_INDEX) return std::make_unique<RB_INTERNATIONAL>(manager, i);
    switch (i) {
    case RB_ENGLAND_INDEX: return std::make_unique<RB_ENGLAND>(manager, i);
    case 6:
    case 7: return std::make_unique<RB_BRAZIL>(manager, i);
    case 8: return std::make_unique<RB_DENMARK>(manager, i);
    case 12: return std::make_unique<RB_FRANCE>(manager, i);
    case 15: return std::make_unique<RB_HOLLAND>(manager, i);
    case 16: return std::make_unique<RB_IRELAND>(manager, i);
    case 17: return std::make_unique<RB_ITALY_LEAGUE>(manager, i);
    case 19:
    case 20: return std::make_unique<RB_JAPAN>(manager, i, i == 20);
    case 21:
    case 22: return std::make_unique<RB_NORWAY>(manager, i, i == 22);
    case 23: return std::make_unique<RB_PORTUGAL>(manager, i);
    case RB_SCOTLAND_LEAGUE_INDEX: return std::make_unique<RB_SCOTLAND_LEAGUE>(manager, i);
    case RB_SCOTLAND_CUP_INDEX: return std::make_unique<RB_SCOTLAND_CUP>(manager, i);
    case 28:
    case 29: return std::make_unique<RB_SWEDEN>(manager, i, i == 29);
    case 30: return std::make_unique<RB_USA>(manager, i);
    case 31: return std::make_unique<RB_POLAND>(manager, i);
    case 32: return std::make_unique<RB_GREECE>(manager, i);
    case 33: return std::make_unique<RB_CROATIA>(manager, i);
    case 34: return std::make_unique<RB_AUSTRALIA>(manager, i);
    case 36: return std::make_unique<RB_NORTHERN_IRELAND>(manager, i);
    case 37:
    case 38: return std::make_unique<RB_TURKEY>(manager, i);
    case 39: return std::make_unique<RB_RUSSIA>(manager, i);
    default: break;
    }
    return std::make_unique<TABLE_BODY>(manager, i);
}

const char* ruling_body_class_name(int index) {
    return index >= 0 && index < RULING_BODY_COUNT ? body_rows[index].class_name : "";
}
