#include "transfer_manager.h"

#include "Database.h"
#include "Database_nationality.h"
#include "Database_staff.h"
#include "awol_manager.h"
#include "comp_records.h"
#include "comp_text.h"
#include "fixture.h"
#include "friendly.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "db_records.h"
#include "match_neighbours.h"
#include "nation_rules.h"
#include "news.h"
#include "tactics.h"
#include "well_known.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

using namespace comp_records;

TRANSFER_MANAGER* transfer_manager = nullptr;

namespace {
constexpr const char* kSource = "transfer_manager.cpp";
}

TRANSFER_MANAGER::TRANSFER_MANAGER(const char*) : with_shortlists_(false) {
    setup_transfer_rules();
    club_info_.assign(static_cast<size_t>(database.club_count > 0 ? database.club_count : 0), CLUB_TRANSFER_INFO{});
}

TRANSFER_MANAGER::~TRANSFER_MANAGER() = default;

void TRANSFER_MANAGER::setup_transfer_rules() {
    deadline_dates_.clear();
    for (int i = 0; i < TRANSFER_RULES_COUNT; ++i) transfer_rules_[static_cast<size_t>(i)] = make_transfer_rules(i);
    for (const auto& r : transfer_rules_) {
        if (!r || !r->windows) continue;
        for (int w = 0; w < r->window_count; ++w) {
            deadline_dates_.push_back(&r->windows[w].opening);
            deadline_dates_.push_back(&r->windows[w].closing);
        }
    }
    // Month, then day; equal dates keep the rules' order.
    std::stable_sort(deadline_dates_.begin(), deadline_dates_.end(), [](const WINDOW_DATE* a, const WINDOW_DATE* b) {
        return a->month != b->month ? a->month < b->month : a->day < b->day;
    });
}

TRANSFER_RULES* TRANSFER_MANAGER::get_transfer_rules(int index) const {
    if (index < 0 || index >= TRANSFER_RULES_COUNT) return nullptr;
    return transfer_rules_[static_cast<size_t>(index)].get();
}

TRANSFER_RULES* TRANSFER_MANAGER::find_nation_rules(const qx3_nation* nation) const {
    if (!nation) return nullptr;
    for (const auto& r : transfer_rules_)
        if (r && r->nation == nation) return r.get();
    return nullptr;
}

uint8_t* TRANSFER_MANAGER::club_rule_counters(const qx3_club* club) {
    if (!club || club->id < 0 || static_cast<size_t>(club->id) >= club_info_.size()) return nullptr;
    return club_info_[static_cast<size_t>(club->id)].club_rule_counters;
}

FIXTURE_RULES_SCOPE TRANSFER_MANAGER::get_fixture_rules_scope(const FIXTURE* fixture) {
    FIXTURE_RULES_SCOPE s;
    if (!fixture) return s;
    const qx3_club_comp* comp = fixture->comp;
    if (comp_is(comp, well_known::RESERVE)) {
        s.kind = 1;
        s.nation = fixture->home ? fixture->home->nation : nullptr;
        s.continent = s.nation ? s.nation->continent : nullptr;
        return s;
    }
    if (FRIENDLY::is_friendly_comp(comp)) {
        s.kind = 255;
        return s;
    }
    if (!comp) return s;  // no competition: no rules
    const int k = get_comp_key_nation_index(comp);
    s.nation = k >= 0 && k < KEY_NATION_ENTRIES ? key_nation_table[k].nation : nullptr;
    s.continent = comp ? comp->continent : nullptr;
    s.kind = (k == 0 || k == 1) ? 4 : (k >= 3 && k <= 7) ? 2 : 1;
    return s;
}

TRANSFER_RULES* TRANSFER_MANAGER::find_fixture_rules(const FIXTURE* fixture) const {
    const FIXTURE_RULES_SCOPE s = get_fixture_rules_scope(fixture);
    if (s.kind != 1 && s.kind != 2) return nullptr;
    for (const auto& r : transfer_rules_) {
        if (!r || r->scope != s.kind) continue;
        if (s.kind == 1 ? (s.nation && r->nation == s.nation) : (s.continent && r->continent == s.continent))
            return r.get();
    }
    return nullptr;
}

void TRANSFER_MANAGER::daily_update(const DATE& date, int t) {
    if (current_day_.year == 0) {
        current_day_ = date;
        current_tod_ = t;
    }
    if (!(date == current_day_) || t != current_tod_) return;
    if (t == 0) check_deadline_dates(date);
    ++current_tod_;
    if (t == 2) {
        current_day_ = date.add_days(1);
        current_tod_ = 0;
        for (const auto& r : transfer_rules_)
            if (r) r->process_day(date);
    }
}

void TRANSFER_MANAGER::check_deadline_dates(const DATE& today) {
    const DATE yesterday = today.subtract_days(1);
    const DATE next_week = today.add_days(7);
    const int month = today.get_month();
    for (const WINDOW_DATE* d : deadline_dates_) {
        TRANSFER_RULES* rules = get_transfer_rules(d->rules_index);
        if (!rules) continue;
        for (int step = -1; step <= 1; ++step) {
            int m = month + step, y = today.year;
            if (m < 0) m = 11, --y;
            if (m > 11) m = 0, ++y;
            if (d->month != m) continue;
            const DATE date = TRANSFER_RULES::get_window_date(*d, y);
            if (date == today) {
                rules->post_deadline_news(*d, d->is_opening ? WINDOW_OPENS : DEADLINE_TODAY, y);
            } else if (date == yesterday && !d->is_opening) {
                rules->post_deadline_news(*d, DEADLINE_PASSED, y);
                if (rules->nation) process_passed_deadline(rules->nation);
            } else if (date == next_week && !d->is_opening) {
                rules->post_deadline_news(*d, DEADLINE_NEXT_WEEK, y);
            } else {
                continue;
            }
            break;
        }
    }
}

int TRANSFER_MANAGER::rules_match_eligibility(qx3_staff* player, const FIXTURE* fixture) const {
    if (!player || !fixture) return 0;
    if (!is_national_team(fixture->home) && awol_manager && awol_manager->is_awol(player, 1)) return 9;
    TRANSFER_RULES* rules = find_fixture_rules(fixture);
    return rules ? rules->loan_player_status(player, fixture) : 0;
}

void TRANSFER_MANAGER::get_selection_restrictions(const FIXTURE* fixture, FIXTURE_RESTRICTIONS* out,
                                                  int reduce) const {
    if (!out) return;
    out->clear();
    if (TRANSFER_RULES* rules = find_fixture_rules(fixture)) rules->get_restrictions(fixture, out);
    if (!reduce) return;
    FIXTURE_RESTRICTIONS kept;
    kept.competition = out->competition;
    if (out->non_eu_limits[2] != 255 || out->non_eu_limits[0] != 255) {
        kept.non_eu_limits[2] = out->non_eu_limits[2] != 255 ? out->non_eu_limits[2] : out->non_eu_limits[0];
    } else if (out->foreign_limits[2] != 255 || out->foreign_limits[0] != 255) {
        kept.foreign_limits[2] = out->foreign_limits[2] != 255 ? out->foreign_limits[2] : out->foreign_limits[0];
    } else if (out->age_limit != 255) {
        kept.age_limit = out->age_limit;
        kept.over_age_limit = out->over_age_limit;
    }
    *out = kept;
}

void TRANSFER_MANAGER::get_main_selection_restriction(const FIXTURE* fixture, uint8_t out[6]) const {
    for (int k = 0; k < 6; ++k) out[k] = 0;
    FIXTURE_RESTRICTIONS r;
    get_selection_restrictions(fixture, &r, 1);
    if (r.non_eu_limits[2] != 255) {
        out[0] = 1;
        out[5] = r.non_eu_limits[2];
    } else if (r.foreign_limits[2] != 255) {
        out[0] = 2;
        out[5] = r.foreign_limits[2];
    } else if (r.age_limit != 255) {
        out[0] = 3;
        out[1] = r.age_limit;
        out[5] = r.over_age_limit;
    }
}

int TRANSFER_MANAGER::selection_breaks_restriction(qx3_club* club, const FIXTURE* fixture, char* text,
                                                   qx3_staff* const* selection, uint8_t record[6]) const {
    uint8_t r[6];
    get_main_selection_restriction(fixture, r);
    const int kind = r[0];
    if (kind == 0 || !club || !fixture) {
        if (record) std::memcpy(record, r, 6);
        return 0;
    }
    const int age = r[1], limit = r[5];
    const int slots = std::min(11 + (fixture->bits & 0x0F), 20);
    const bool home = club == fixture->home;
    const int second_team = home ? fixture->home_first_team == 0 : fixture->away_first_team == 0;
    int starters = 0, substitutes = 0, total = 0;
    for (int i = 0; i < slots; ++i) {
        qx3_staff* p = selection ? selection[i] : (tactics ? tactics->get_selected_player(i, club, second_team) : nullptr);
        if (!p) continue;
        bool counted = false;
        if (kind == 1)
            counted = is_foreign_at(p, club) && !staff_counts_as_eu_national(p, club->nation);
        else if (kind == 2)
            counted = is_foreign_at(p, club);
        else
            counted = p->year_of_birth > age;
        if (!counted) continue;
        ++(i < 11 ? starters : substitutes);
        ++total;
    }
    r[2] = static_cast<uint8_t>(starters);
    r[3] = static_cast<uint8_t>(substitutes);
    r[4] = static_cast<uint8_t>(total);
    if (record) std::memcpy(record, r, 6);
    if (total <= limit) return 0;
    if (text) {
        const size_t size = 500;
        text[0] = 0;
        if (kind == 1 || kind == 2) {
            const bool non_eu = kind == 1;
            if (total == 1 && limit == 0)
                lang_sprintf(text, size, non_eu ? "You have selected a non-EU player in the squad. No non-EU players are allowed."
                                                : "You have selected a foreign player in the squad. No foreign players are allowed.");
            else if (limit == 0)
                lang_sprintf(text, size, non_eu ? "You have selected <%d - Number 1(e.g.4)> non-EU players in the squad. No non-EU players are allowed."
                                                : "You have selected <%d - Number 1(e.g.4)> foreign players in the squad. No foreign players are allowed.",
                             total);
            else if (limit == 1)
                lang_sprintf(text, size, non_eu ? "You have selected <%d - Number 1(e.g.4)> non-EU players in the squad. Only one non-EU player are allowed."
                                                : "You have selected <%d - Number 1(e.g.4)> foreign players in the squad. Only one foreign player are allowed.",
                             total);
            else
                lang_sprintf(text, size, non_eu ? "You have selected <%d - Number 1(e.g.4)> non-EU players in the squad. Only <%d - Number 2(e.g.3)> non-EU players are allowed."
                                                : "You have selected <%d - Number 1(e.g.4)> foreign players in the squad. Only <%d - Number 2(e.g.3)> foreign players are allowed.",
                             total, limit);
        } else {
            char first[300], second[200];
            if (total == 1)
                lang_sprintf(first, "You have selected a player who is over <%d - Number(e.g.21)> years old. ", age);
            else
                lang_sprintf(first, "You have selected <%d - Number(e.g.3)> players who are over <%d - Number(e.g.21)> years old. ",
                             total, age);
            if (limit == 0)
                lang_sprintf(second, "No players over this age are allowed. ");
            else if (limit == 1)
                lang_sprintf(second, "Only 1 player is allowed. ");
            else
                lang_sprintf(second, "Only <%d - Number(e.g.2)> players are allowed. ", limit);
            std::snprintf(text, size, "%s%s", first, second);
        }
    }
    return 1;
}

int TRANSFER_MANAGER::build_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    TRANSFER_RULES* rules = transfer_manager ? transfer_manager->get_transfer_rules(item.get_argument(0)) : nullptr;
    if (!rules || !text) return 0;
    rules->build_deadline_news_text(item, full, text);
    return text->text && text->text[0] ? 1 : 0;
}

int TRANSFER_MANAGER::has_agreed_future_transfer(const qx3_staff*, TRANSFER_OFFER** out) {
    if (out) *out = nullptr;
    return 0;
}

bool TRANSFER_MANAGER::requires_work_permit(qx3_staff* p, qx3_club* c) { return match_neighbours.requires_work_permit(p, c); }
int TRANSFER_MANAGER::get_match_eligibility(qx3_staff* p, FIXTURE* f) { return match_neighbours.get_match_eligibility(p, f); }
bool TRANSFER_MANAGER::check_selection_restrictions(qx3_club* c, FIXTURE* f, const void*,
                                                    qx3_staff* const* selection, int mode, uint8_t record[6]) {
    return match_neighbours.check_selection_restrictions(c, f, selection, mode, record);
}
void TRANSFER_MANAGER::process_match_result(FIXTURE* f, const uint8_t* r) { match_neighbours.process_transfer_result(f, r); }
const WORK_PERMIT_ENTRY* TRANSFER_MANAGER::find_work_permit(qx3_staff* p) { return match_neighbours.find_work_permit(p); }

bool staff_name_is(const qx3_staff* staff, const char* text) {
    if (!staff || !text) return false;
    char name[500] = "";
    if (!database.get_staff_name(staff, name, sizeof name, 1)) return false;
    return std::strcmp(name, text) == 0;
}
SHORTLIST_CLUB_RECORD* SHORTLIST_MANAGER::get_club_record(const qx3_club* club) {
    if (!club || club->id < 0) return nullptr;
    const size_t i = static_cast<size_t>(club->id);
    if (i >= records_.size()) records_.resize(i + 1);
    return &records_[i];
}
int32_t SHORTLIST_MANAGER::count_shortlist(const qx3_club*, int) { return 0; }
void SHORTLIST_MANAGER::rebuild_shortlist(qx3_club* club) {
    if (SHORTLIST_CLUB_RECORD* r = get_club_record(club)) r->days_since_review = 0;
}
void SHORTLIST_MANAGER::bid_for_shortlisted_players(qx3_club*) {}
