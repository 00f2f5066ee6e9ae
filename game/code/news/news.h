#pragma once
// News items and their delivery to the human managers. Only the item and the
// delivery calls exist so far; with no human managers in the game nothing is
// delivered. A test may watch deliveries through news_delivery_observer.
#include "Date.h"

#include <cstdint>
#include <functional>

struct qx3_club;
struct qx3_club_comp;
struct qx3_continent;
struct qx3_nation;
struct qx3_staff;

struct NEWS_ITEM {
    int32_t type = 0;
    int32_t arguments[50] = {};
    DATE date;
    int32_t id = -1;

    // Dates the item today and clears its arguments.
    NEWS_ITEM(int32_t item_type = 0, uint8_t flag = 0);
    // An index outside 0-49 is reported; it stores nothing and reads 0.
    void set_argument(int index, int32_t value);
    int32_t get_argument(int index) const;
};

// How an item was delivered, for the observer.
enum class NEWS_DELIVERY : uint8_t { club, division, nation, nation_clubs, continent, all, comp_scope };

namespace NEWS {
bool is_club_human_managed(const qx3_club* club);
void deliver_to_club_manager(const NEWS_ITEM& item, const qx3_club* club);
void deliver_to_division_managers(const NEWS_ITEM& item, const qx3_club_comp* comp);
void deliver_to_nation_managers(const NEWS_ITEM& item, const qx3_nation* nation);
void deliver_to_nation_club_managers(const NEWS_ITEM& item, const qx3_nation* nation);
void deliver_to_continent_managers(const NEWS_ITEM& item, const qx3_continent* continent);
void deliver_to_all_managers(const NEWS_ITEM& item);
void deliver_by_competition_scope(const NEWS_ITEM& item, const qx3_club_comp* comp);
// By mode: 0 club, 1 division, 2 nation, 3 continent, 4 all, 5 competition
// scope (another mode delivers nothing).
void deliver(const NEWS_ITEM& item, const qx3_club* club, const qx3_club_comp* comp, const qx3_nation* nation,
             const qx3_continent* continent, int32_t mode);
// Mode 0: the manager has unread news; mode 1: an item needs his answer or
// attention. No news is stored yet: always false.
bool has_news_needing_attention(const qx3_staff* manager, int32_t mode);
}  // namespace NEWS

struct qx3_staff;

// News 3015 to the human manager of the player's club: the player is unhappy
// with a colleague (kind 0 the manager, 1 the assistant manager, 2 a
// team-mate); news 3018: the player and the colleague are reconciled.
// Until the news texts are built the item carries the player's and the
// colleague's staff ids (arguments 0 and 1) and the kind (argument 2).
constexpr int32_t NEWS_UNHAPPY_WITH_COLLEAGUE = 3015;
constexpr int32_t NEWS_COLLEAGUES_RECONCILED = 3018;
void report_unhappy_with_colleague(const qx3_staff* player, const qx3_staff* colleague, int kind);
void report_colleagues_reconciled(const qx3_staff* player, const qx3_staff* colleague);

// Told of every delivery (target: the club, competition, nation or
// continent record, null for all).
extern std::function<void(const NEWS_ITEM& item, NEWS_DELIVERY how, const void* target)> news_delivery_observer;
// Until the human managers' news exists no club is human-managed; a test may
// name the clubs that are.
extern std::function<bool(const qx3_club* club)> news_human_managed_hook;
