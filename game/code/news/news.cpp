#include "news.h"

#include "db_records.h"
#include "errors.h"
#include "game_state.h"

namespace {
constexpr const char* kSource = "news.cpp";

void observe(const NEWS_ITEM& item, NEWS_DELIVERY how, const void* target) {
    if (news_delivery_observer) news_delivery_observer(item, how, target);
}
}  // namespace

std::function<void(const NEWS_ITEM&, NEWS_DELIVERY, const void*)> news_delivery_observer;
std::function<bool(const qx3_club*)> news_human_managed_hook;

NEWS_ITEM::NEWS_ITEM(int32_t item_type, uint8_t) : type(item_type), date(current_date) {}

void NEWS_ITEM::set_argument(int index, int32_t value) {
    if (index < 0 || index > 49) {
        report_failure(kSource, 120);
        return;
    }
    arguments[index] = value;
}

int32_t NEWS_ITEM::get_argument(int index) const {
    if (index < 0 || index > 49) {
        report_failure(kSource, 131);
        return 0;
    }
    return arguments[index];
}

namespace NEWS {
bool is_club_human_managed(const qx3_club* club) {
    return news_human_managed_hook ? news_human_managed_hook(club) : false;
}
void deliver_to_club_manager(const NEWS_ITEM& item, const qx3_club* club) { observe(item, NEWS_DELIVERY::club, club); }
void deliver_to_division_managers(const NEWS_ITEM& item, const qx3_club_comp* comp) {
    observe(item, NEWS_DELIVERY::division, comp);
}
void deliver_to_nation_managers(const NEWS_ITEM& item, const qx3_nation* nation) {
    observe(item, NEWS_DELIVERY::nation, nation);
}
void deliver_to_nation_club_managers(const NEWS_ITEM& item, const qx3_nation* nation) {
    observe(item, NEWS_DELIVERY::nation_clubs, nation);
}
void deliver_to_continent_managers(const NEWS_ITEM& item, const qx3_continent* continent) {
    observe(item, NEWS_DELIVERY::continent, continent);
}
void deliver_to_all_managers(const NEWS_ITEM& item) { observe(item, NEWS_DELIVERY::all, nullptr); }
void deliver_by_competition_scope(const NEWS_ITEM& item, const qx3_club_comp* comp) {
    observe(item, NEWS_DELIVERY::comp_scope, comp);
}
void deliver(const NEWS_ITEM& item, const qx3_club* club, const qx3_club_comp* comp, const qx3_nation* nation,
             const qx3_continent* continent, int32_t mode) {
    switch (mode) {
    case 0: deliver_to_club_manager(item, club); break;
    case 1: deliver_to_division_managers(item, comp); break;
    case 2: deliver_to_nation_managers(item, nation); break;
    case 3: deliver_to_continent_managers(item, continent); break;
    case 4: deliver_to_all_managers(item); break;
    case 5: deliver_by_competition_scope(item, comp); break;
    default: break;
    }
}
bool has_news_needing_attention(const qx3_staff*, int32_t) { return false; }
}  // namespace NEWS

void report_unhappy_with_colleague(const qx3_staff* player, const qx3_staff* colleague, int kind) {
    if (!player || !colleague) return;
    NEWS_ITEM item(NEWS_UNHAPPY_WITH_COLLEAGUE, 0);
    item.set_argument(0, player->id);
    item.set_argument(1, colleague->id);
    item.set_argument(2, kind);
    NEWS::deliver_to_club_manager(item, player->club_contracted);
}

void report_colleagues_reconciled(const qx3_staff* player, const qx3_staff* colleague) {
    if (!player || !colleague) return;
    NEWS_ITEM item(NEWS_COLLEAGUES_RECONCILED, 0);
    item.set_argument(0, player->id);
    item.set_argument(1, colleague->id);
    NEWS::deliver_to_club_manager(item, player->club_contracted);
}
