#include "transfer_rules.h"

#include "Database.h"
#include "Database_nationality.h"
#include "Database_staff.h"
#include "adjectives.h"
#include "comp_records.h"
#include "comp_text.h"
#include "contract_manager.h"
#include "db_records.h"
#include "errors.h"
#include "fixture.h"
#include "friendly.h"
#include "game_state.h"
#include "lang_sprintf.h"
#include "news.h"
#include "reserve_comp.h"
#include "transfer_manager.h"
#include "well_known.h"

#include <cstring>
#include <new>

using namespace comp_records;

namespace {
constexpr const char* kSource = "transfer_rules.cpp";
// A squad place holding a valid staff record.
bool valid_staff(const qx3_staff* s) { return s && s->id >= 0 && s->id < database.staff_count; }
}  // namespace

bool is_foreign_at(const qx3_staff* player, const qx3_club* club) {
    return player && club && club->nation && staff_is_foreign_in_nation(player, club->nation, 1);
}

bool is_european_nation(const qx3_nation* nation) {
    const qx3_continent* europe = continent_at(well_known::EUROPE);
    return nation && europe && nation->continent == europe;
}

TRANSFER_RULES::TRANSFER_RULES(int index, int nation_index, int continent_index, int, int)
    : rules_index(static_cast<uint8_t>(index)) {
    if (nation_index >= 0) {
        nation = nation_at(nation_index);
        continent = nation ? nation->continent : nullptr;
        scope = 1;
    } else if (continent_index >= 0) {
        continent = continent_at(continent_index);
        scope = 2;
    } else {
        scope = 4;
    }
}

TRANSFER_RULES::~TRANSFER_RULES() { delete[] windows; }

void TRANSFER_RULES::set_windows(const TRANSFER_WINDOW* table, int count) {
    delete[] windows;
    windows = nullptr;
    window_count = 0;
    if (count <= 0) return;
    windows = new (std::nothrow) TRANSFER_WINDOW[static_cast<size_t>(count)];
    if (!windows) {
        report_failure(kSource, __LINE__);
        return;
    }
    for (int i = 0; i < count; ++i) {
        windows[i] = table[i];
        windows[i].opening.rules_index = rules_index;
        windows[i].closing.rules_index = rules_index;
        windows[i].opening.is_opening = 1;
        windows[i].closing.is_opening = 0;
    }
    window_count = static_cast<uint8_t>(count);
}

// ---- Windows ----

DATE TRANSFER_RULES::get_window_date(const WINDOW_DATE& d, int year) {
    return DATE::from_day_month_year(d.day, d.month, year, d.weekday);
}

int TRANSFER_RULES::is_date_in_window(const DATE& date, const TRANSFER_WINDOW& w) const {
    const DATE open = get_window_date(w.opening, date.year);
    const DATE close = get_window_date(w.closing, date.year);
    if (open.get_month() > close.get_month()) return !(date < open) || !(date > close);
    return !(date < open) && !(date > close);
}

int TRANSFER_RULES::find_open_window(const DATE& date, const TRANSFER_WINDOW** out) const {
    if (out) *out = nullptr;
    if (!windows || window_count == 0) return 1;
    for (int i = 0; i < window_count; ++i)
        if (is_date_in_window(date, windows[i])) {
            if (out) *out = &windows[i];
            return 1;
        }
    return 0;
}

int TRANSFER_RULES::days_until_window_closes() const {
    if (!windows) return 365;
    for (int i = 0; i < window_count; ++i) {
        if (!is_date_in_window(current_date, windows[i])) continue;
        DATE close = get_window_date(windows[i].closing, current_date.year);
        if (close < current_date) close = get_window_date(windows[i].closing, current_date.year + 1);
        return close.days_since(current_date);
    }
    return 365;
}

int TRANSFER_RULES::window_allows(const DATE& date, int16_t* reason) const {
    if (find_open_window(date, nullptr)) return 1;
    if (reason) *reason = REFUSE_NO_WINDOW;
    return 0;
}

int TRANSFER_RULES::club_foreign_limit(const qx3_club* club) const {
    if (club && nation_is(club->nation, well_known::TURKEY) &&
        !comp_is(club->division, well_known::TURKISH_FIRST_DIVISION))
        return 0;
    return foreign_player_limit;
}

void TRANSFER_RULES::nationality(char* out, int size, int form) const {
    out[0] = 0;
    if (nation) get_nationality_name(nation, out, static_cast<int16_t>(size < 101 ? size : 101), static_cast<int8_t>(form));
}

// ---- The base operations ----

void TRANSFER_RULES::process_day(const DATE&) {}
void TRANSFER_RULES::count_signing(const TRANSFER_OFFER*) {}
void TRANSFER_RULES::count_loan(const TRANSFER_OFFER*) {}

int TRANSFER_RULES::may_sign_player(qx3_club* club, qx3_staff* player, qx3_club*, const DATE& date, int16_t* reason) {
    const int limit = club_foreign_limit(club);
    const bool foreign = player && is_foreign_at(player, club);
    // The squad's foreign players against the limit; the walk stops once the
    // others alone show the limit cannot be reached.
    auto walk = [&](int cap, bool non_eu) {
        int counted = 0, others = 0;
        for (qx3_staff* s : club->squad) {
            const bool hit = valid_staff(s) && is_foreign_at(s, club) &&
                             (!non_eu || !staff_counts_as_eu_national(s, club->nation));
            if (counted == cap) return false;
            if (hit)
                ++counted;
            else if (++others > 50 - cap)
                return true;
        }
        return counted < cap;
    };
    if (club && foreign && limit != 255 && !walk(limit, false)) {
        if (reason) *reason = REFUSE_FOREIGN_LIMIT;
        return 0;
    }
    if (club && foreign && is_european_nation(nation) && !staff_counts_as_eu_national(player, club->nation) &&
        non_eu_limit != 255 && !walk(non_eu_limit, true)) {
        if (reason) *reason = REFUSE_NON_EU_LIMIT;
        return 0;
    }
    return window_allows(date, reason);
}

int TRANSFER_RULES::may_make_offer(const TRANSFER_OFFER* offer, qx3_club* club, const DATE& date, int16_t* reason) {
    if (!offer || !club) return 1;
    const int limit = club_foreign_limit(club);
    const bool buying = club == offer->buying_club;
    int arriving = 0;
    if (buying) {
        bool foreign_exchange = false;
        for (const qx3_staff* x : offer->exchange_players)
            if (is_foreign_at(x, club)) foreign_exchange = true;
        // A foreign player going the other way keeps the squad's foreigners.
        if (!foreign_exchange && is_foreign_at(offer->player, club)) arriving = 1;
    } else if (!offer->exchange_players.empty()) {
        for (const qx3_staff* x : offer->exchange_players)
            if (is_foreign_at(x, club)) ++arriving;
        if (is_foreign_at(offer->player, club)) --arriving;
    }
    if (arriving > 0 && limit != 255) {
        int total = arriving, others = 0;
        for (qx3_staff* s : club->squad) {
            if (valid_staff(s) && is_foreign_at(s, club)) {
                if (++total > limit) {
                    if (reason) *reason = REFUSE_FOREIGN_LIMIT;
                    return 0;
                }
            } else if (++others > 50 - limit + arriving) {
                break;
            }
        }
        if (total > limit) {
            if (reason) *reason = REFUSE_FOREIGN_LIMIT;
            return 0;
        }
    }
    return buying ? window_allows(date, reason) : 1;
}

uint8_t TRANSFER_RULES::loan_player_status(qx3_staff* player, const FIXTURE* fixture) {
    if (!player || !fixture) return ELIGIBLE;
    const qx3_club_comp* comp = fixture->comp;
    const bool reserve_or_friendly = is_reserve_team_comp(comp) || FRIENDLY::is_friendly_comp(comp);
    const STAFF_CONTRACT* own = find_club_contract(player);
    if (!trial_players_eligible && !reserve_or_friendly && own && own->type() == CONTRACT_TYPE_TRIAL)
        return INELIGIBLE_TRIAL;
    const STAFF_CONTRACT* loan = find_national_contract(player);
    // On loan he plays for the club of his loan contract.
    const qx3_club* club = loan ? club_at(loan->club_id) : nullptr;
    if (!club && loan) club = player->club_contracted;
    if (loan && !is_national_team(fixture->home) && club && (club == fixture->home || club == fixture->away)) {
        // The loan's two terms: clause byte 0 lets him play cup matches,
        // byte 1 lets him face the club that owns him.
        const bool cups_allowed = loan->release_clauses[0] != 0;
        const bool parent_allowed = loan->release_clauses[1] != 0;
        if (!cups_allowed && comp != club->division && comp != club->last_division && !reserve_or_friendly)
            return INELIGIBLE_LOAN_COMPETITION;
        if (!parent_allowed && own) {
            const qx3_club* parent = club_at(own->club_id);
            if (parent && (parent == fixture->home || parent == fixture->away)) return INELIGIBLE_LOAN_PARENT_CLUB;
        }
    }
    return ELIGIBLE;
}

void TRANSFER_RULES::get_restrictions(const FIXTURE*, FIXTURE_RESTRICTIONS* out) {
    if (out) out->clear();
}

int TRANSFER_RULES::may_loan_player(qx3_club*, qx3_staff*, char*, int16_t*) { return 1; }

int TRANSFER_RULES::may_end_loan(qx3_club*, qx3_staff*, char*, const DATE*, int) { return 1; }

namespace {
int season_end_month(const qx3_club* club) {
    // Without a contract manager the season ends in May, as its stand-in says.
    return contract_manager ? contract_manager->get_season_end_month(club) : 4;
}
}  // namespace

void TRANSFER_RULES::get_next_month(qx3_club* club, qx3_club*, uint8_t* earliest_month, uint16_t* earliest_year,
                                    uint8_t* latest_month, uint16_t* latest_year, qx3_staff*) {
    const int month = current_date.get_month();
    const int em = month == 11 ? 0 : month + 1;
    const int ey = month == 11 ? current_date.year + 1 : current_date.year;
    const int lm = season_end_month(club);
    const int ly = em < lm ? ey : current_date.year + 1;
    if (earliest_month) *earliest_month = static_cast<uint8_t>(em);
    if (earliest_year) *earliest_year = static_cast<uint16_t>(ey);
    if (latest_month) *latest_month = static_cast<uint8_t>(lm);
    if (latest_year) *latest_year = static_cast<uint16_t>(ly);
}

void TRANSFER_RULES::post_deadline_news(const WINDOW_DATE& d, int kind, int year) {
    const DATE date = get_window_date(d, year);
    NEWS_ITEM item(NEWS_TRANSFER_DEADLINE);
    item.set_argument(0, rules_index);
    item.set_argument(1, kind);
    item.set_argument(2, d.window_type);
    item.set_argument(3, date.day);
    item.set_argument(4, date.year);
    item.set_argument(5, nation ? nation->id : -1);
    if (nation)
        NEWS::deliver_to_nation_club_managers(item, nation);
    else if (continent)
        NEWS::deliver_to_continent_managers(item, continent);
    else
        NEWS::deliver_to_all_managers(item);
}

void TRANSFER_RULES::build_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    if (!text) return;
    const int kind = item.get_argument(1);
    if (kind < 0 || kind > 3) return;
    char out[600] = "";
    if (full) {
        static const char* const kFull[4] = {
            "The transfer deadline for {}<%s - Nationality(e.g.English)>{} clubs has passed.",
            "The transfer deadline for {}<%s - Nationality(e.g.English)>{} clubs is today.",
            "The transfer deadline for {}<%s - Nationality(e.g.English)>{} clubs is next week.",
            "{}<%s - Nationality(e.g.English)>{} clubs are now allowed to buy players again.",
        };
        char adjective[101] = "";
        if (const qx3_nation* n = nation_at(item.get_argument(5)))
            get_nationality_name(n, adjective, sizeof adjective, 2);
        lang_sprintf(out, kFull[kind], 100, 100, adjective);
    } else {
        static const char* const kHeadline[4] = {"Transfer deadline", "Transfer deadline today",
                                                 "Transfer deadline in one week", "Transfer deadline lifted"};
        lang_sprintf(out, kHeadline[kind]);
    }
    text->set_text(out);
}
