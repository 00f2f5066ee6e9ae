#include "nation_rules.h"

#include "Database.h"
#include "Database_nationality.h"
#include "adjectives.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "contract_manager.h"
#include "db_records.h"
#include "fixture.h"
#include "friendly.h"
#include "game_state.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "news.h"
#include "player_stats.h"
#include "reserve_comp.h"
#include "squad_manager.h"
#include "transfer_manager.h"
#include "well_known.h"

#include <cstdio>
#include <cstring>
#include <new>

using namespace comp_records;

namespace {

constexpr int MON = 0, TUE = 1, WED = 2, THU = 3, FRI = 4, SAT = 5, SUN = 6, NONE = -1;
constexpr int JAN = 0, FEB = 1, MAR = 2, APR = 3, MAY = 4, JUN = 5, JUL = 6, AUG = 7, SEP = 8, OCT = 9, NOV = 10,
              DEC = 11;

// One end of a window in the table: day, month, weekday.
struct END {
    int day, month, weekday;
};
struct WINDOW_ROW {
    END open, close;
};
// One rules index: its class, what it governs, its windows and the values
// it sets over the base's defaults (foreign 50, non-EU 30, no trial players).
struct RULES_ROW {
    const char* class_name;
    const int32_t* nation;  // the well-known nation; null for the continental rules
    int window_count;
    WINDOW_ROW windows[4];
    int foreign_limit;
    int non_eu_limit;
    int trial_players_eligible;
};

const RULES_ROW kRules[TRANSFER_RULES_COUNT] = {
    {"EURO_RULES", nullptr, 0, {}, 50, 30, 0},
    {"ARGENTINA_RULES", &well_known::ARGENTINA, 2,
     {{{24, JUL, MON}, {6, AUG, THU}}, {{14, DEC, MON}, {4, MAR, THU}}}, 20, 30, 0},
    {"AUSTRALIA_RULES", &well_known::AUSTRALIA, 1, {{{11, JUN, SUN}, {17, APR, NONE}}}, 6, 30, 0},
    {"BELGIUM_RULES", &well_known::BELGIUM, 3,
     {{{1, JUN, NONE}, {30, JUN, NONE}}, {{1, JUN, NONE}, {31, DEC, NONE}}, {{1, JUN, NONE}, {31, MAR, NONE}}}, 255,
     255, 0},
    {"BRAZIL_RULES", &well_known::BRAZIL, 1, {{{11, DEC, THU}, {8, NOV, SAT}}}, 3, 30, 0},
    {"CROATIA_RULES", &well_known::CROATIA, 1, {{{1, JUN, NONE}, {30, MAR, NONE}}}, 50, 30, 0},
    {"DENMARK_RULES", &well_known::DENMARK, 0, {}, 50, 30, 0},
    {"ENGLAND_RULES", &well_known::ENGLAND, 1, {{{2, JUN, TUE}, {26, MAR, FRI}}}, 50, 30, 0},
    {"FINLAND_RULES", &well_known::FINLAND, 1, {{{16, NOV, NONE}, {15, AUG, NONE}}}, 50, 30, 1},
    {"FRANCE_RULES", &well_known::FRANCE, 3,
     {{{30, MAY, SUN}, {15, AUG, THU}}, {{16, AUG, FRI}, {20, DEC, FRI}}, {{21, DEC, SAT}, {10, JAN, FRI}}}, 50, 30, 0},
    {"GERMANY_RULES", &well_known::GERMANY, 1, {{{1, JUL, NONE}, {15, JAN, NONE}}}, 50, 30, 0},
    {"GREECE_RULES", &well_known::GREECE, 2, {{{22, MAY, MON}, {29, AUG, SUN}}, {{1, JAN, NONE}, {20, JAN, NONE}}}, 50,
     6, 0},
    {"HOLLAND_RULES", &well_known::HOLLAND, 1, {{{8, JUN, SUN}, {4, APR, SAT}}}, 50, 50, 0},
    {"IRELAND_RULES", &well_known::REPUBLIC_OF_IRELAND, 1, {{{10, MAY, NONE}, {31, JAN, NONE}}}, 50, 30, 0},
    {"ITALY_RULES", &well_known::ITALY, 3,
     {{{1, JUL, NONE}, {27, OCT, FRI}}, {{2, JAN, NONE}, {31, JAN, NONE}}, {{1, JUL, NONE}, {30, APR, NONE}}}, 50, 30, 0},
    {"JAPAN_RULES", &well_known::JAPAN, 2, {{{12, DEC, SUN}, {4, MAY, NONE}}, {{30, MAY, SUN}, {29, OCT, NONE}}}, 50, 30,
     0},
    {"NORTHERN_IRELAND_RULES", &well_known::NORTHERN_IRELAND, 1, {{{6, MAY, SUN}, {20, MAR, NONE}}}, 50, 30, 0},
    {"NORWAY_RULES", &well_known::NORWAY, 1, {{{1, SEP, NONE}, {31, AUG, NONE}}}, 50, 30, 0},
    {"POLAND_RULES", &well_known::POLAND, 1, {{{1, JUL, NONE}, {20, FEB, NONE}}}, 50, 30, 0},
    {"PORTUGAL_RULES", &well_known::PORTUGAL, 4,
     {{{1, JUN, NONE}, {15, SEP, NONE}},
      {{1, DEC, NONE}, {15, JAN, NONE}},
      {{1, MAR, NONE}, {15, MAR, NONE}},
      {{1, JUN, NONE}, {31, MAR, NONE}}},
     50, 30, 0},
    {"RUSSIA_RULES", &well_known::RUSSIA, 2, {{{15, DEC, NONE}, {24, MAR, FRI}}, {{28, JUN, WED}, {4, AUG, NONE}}}, 50,
     30, 0},
    {"SCOTLAND_RULES", &well_known::SCOTLAND, 1, {{{30, MAY, SUN}, {30, MAR, FRI}}}, 50, 30, 1},
    {"SPAIN_RULES", &well_known::SPAIN, 2, {{{17, JUN, THU}, {20, AUG, FRI}}, {{15, DEC, NONE}, {15, JAN, NONE}}}, 50, 6,
     0},
    {"SWEDEN_RULES", &well_known::SWEDEN, 0, {}, 50, 30, 1},
    {"TURKEY_RULES", &well_known::TURKEY, 1, {{{1, JUN, NONE}, {31, JAN, NONE}}}, 6, 6, 0},
    {"USA_RULES", &well_known::UNITED_STATES, 1, {{{7, JAN, THU}, {15, AUG, NONE}}}, 50, 30, 0},
    {"WALES_RULES", &well_known::WALES, 1, {{{7, MAY, MON}, {20, MAR, NONE}}}, 50, 30, 0},
};

WINDOW_DATE make_end(const END& e, int type, int opening) {
    WINDOW_DATE d;
    d.window_type = static_cast<uint8_t>(type);
    d.weekday = static_cast<int8_t>(e.weekday);
    d.day = static_cast<uint8_t>(e.day);
    d.month = static_cast<uint8_t>(e.month);
    d.is_opening = static_cast<uint8_t>(opening);
    return d;
}

uint8_t* counters(const qx3_club* club) {
    return transfer_manager ? transfer_manager->club_rule_counters(club) : nullptr;
}
int counter(const qx3_club* club, int k) {
    const uint8_t* c = counters(club);
    return c ? c[k] : 0;
}
// Sets counter k of every club of the nation.
void reset_counter(const qx3_nation* nation, int k) {
    if (!nation || !database.clubs) return;
    for (int32_t i = 0; i < database.club_count; ++i)
        if (database.clubs[i].nation == nation)
            if (uint8_t* c = counters(&database.clubs[i])) c[k] = 0;
}
void add_to_counter(const qx3_club* club, const qx3_nation* nation, int k) {
    if (!club || club->nation != nation) return;
    if (uint8_t* c = counters(club))
        if (c[k] < 255) ++c[k];
}

bool valid_staff(const qx3_staff* s) { return s && s->id >= 0 && s->id < database.staff_count; }
bool is_foreign_non_eu(const qx3_staff* s, const qx3_club* club) {
    return is_foreign_at(s, club) && !staff_counts_as_eu_national(s, club->nation);
}
int count_squad(const qx3_club* club, bool (*test)(const qx3_staff*, const qx3_club*)) {
    int n = 0;
    if (!club) return 0;
    for (const qx3_staff* s : club->squad)
        if (valid_staff(s) && test(s, club)) ++n;
    return n;
}
bool foreign_test(const qx3_staff* s, const qx3_club* c) { return is_foreign_at(s, c); }

// The club the player plays for: the club of his loan, else his club.
const qx3_club* present_club(const qx3_staff* player) {
    if (const STAFF_CONTRACT* loan = find_national_contract(player))
        if (const qx3_club* c = club_at(loan->club_id)) return c;
    return player ? player->club_contracted : nullptr;
}
// The club that owns him: the club of his club contract.
const qx3_club* parent_club(const qx3_staff* player) {
    if (const STAFF_CONTRACT* own = find_club_contract(player))
        if (const qx3_club* c = club_at(own->club_id)) return c;
    return player ? player->club_contracted : nullptr;
}
// Squad players on loan from a club other than this one.
int loaned_in_players(const qx3_club* club) {
    int n = 0;
    if (!club) return 0;
    for (const qx3_staff* s : club->squad) {
        if (!valid_staff(s) || !find_national_contract(s)) continue;
        const qx3_club* parent = parent_club(s);
        if (parent && parent != club) ++n;
    }
    return n;
}

bool reserve_or_friendly(const qx3_club_comp* comp) {
    return is_reserve_team_comp(comp) || FRIENDLY::is_friendly_comp(comp);
}
// The player's row in the competition's statistics, or null.
const PLAYER_STATS_ROW* stats_row(const qx3_staff* player, const qx3_club_comp* comp) {
    if (!player || !player->player || !comp) return nullptr;
    COMP* c = get_comp(comp->id);
    return c && c->stats ? c->stats->find_player_row(player->player) : nullptr;
}
bool in_comps(const qx3_club_comp* comp, std::initializer_list<int32_t> indexes) {
    for (int32_t i : indexes)
        if (comp_is(comp, i)) return true;
    return false;
}
DATE as_date(const DB_DATE& d) { return DATE::from_day_of_year(d.day, d.year); }

// A club's name text with its grammar.
void club_message(char* message, const char* tmpl, const qx3_club* club) {
    if (!message || !club) return;
    lang_sprintf(message, 500, tmpl, club->name_gender, club->name_gender, club->name);
}
void nationality_message(const TRANSFER_RULES& r, char* message, const char* tmpl, int form) {
    if (!message) return;
    char adjective[101] = "";
    if (r.nation) get_nationality_name(r.nation, adjective, sizeof adjective, static_cast<int8_t>(form));
    lang_sprintf(message, 500, tmpl, 100, 100, adjective);
}
// Adds the nation's adjective as a link to its national side.
void link_national_side(const TRANSFER_RULES& r, COMP_TEXT* text) {
    if (!r.nation || !text) return;
    char adjective[101] = "";
    get_nationality_name(r.nation, adjective, sizeof adjective, 2);
    if (const qx3_club* side = get_national_team(r.nation))
        text->add_link(adjective, 2005, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(side)));
}
void full_text(const TRANSFER_RULES& r, COMP_TEXT* text, const char* tmpl, int form = 2) {
    char out[600];
    char adjective[101] = "";
    if (r.nation) get_nationality_name(r.nation, adjective, sizeof adjective, static_cast<int8_t>(form));
    lang_sprintf(out, tmpl, 100, 100, adjective);
    text->set_text(out);
}
void full_text_twice(const TRANSFER_RULES& r, COMP_TEXT* text, const char* tmpl) {
    char out[600];
    char adjective[101] = "";
    if (r.nation) get_nationality_name(r.nation, adjective, sizeof adjective, 2);
    lang_sprintf(out, tmpl, 100, 100, 100, 100, adjective, adjective);
    text->set_text(out);
}
// The type of the window with this index, or -1.
int window_type_at(const TRANSFER_RULES& r, const DATE& date, int type) {
    if (!r.windows) return -1;
    for (int i = 0; i < r.window_count; ++i)
        if (r.windows[i].opening.window_type == type && r.is_date_in_window(date, r.windows[i])) return type;
    return -1;
}
bool in_window(const TRANSFER_RULES& r, const DATE& date, int type) { return window_type_at(r, date, type) == type; }
int refuse(int16_t* reason, int code) {
    if (reason) *reason = static_cast<int16_t>(code);
    return 0;
}
// The opening of a window type in the year.
DATE window_opening(const TRANSFER_RULES& r, int type, int year) {
    for (int i = 0; i < r.window_count; ++i)
        if (r.windows[i].opening.window_type == type) return TRANSFER_RULES::get_window_date(r.windows[i].opening, year);
    return DATE::from_day_of_year(0, static_cast<uint16_t>(year));
}

template <class T> std::unique_ptr<TRANSFER_RULES> make(int index, int nation_index, int continent_index, int kind) {
    return std::unique_ptr<TRANSFER_RULES>(new (std::nothrow) T(index, nation_index, continent_index, kind, 0));
}

}  // namespace

// Every class takes its windows and values from its row.
#define QX_RULES_CONSTRUCTOR(NAME, ROW)                                                            \
    NAME::NAME(int index, int nation_index, int continent_index, int kind, int reserved)         \
        : TRANSFER_RULES(index, nation_index, continent_index, kind, reserved) {                 \
        const RULES_ROW& row = kRules[ROW];                                                      \
        TRANSFER_WINDOW table[4];                                                                \
        for (int w = 0; w < row.window_count; ++w) {                                             \
            table[w].opening = make_end(row.windows[w].open, w, 1);                              \
            table[w].closing = make_end(row.windows[w].close, w, 0);                             \
        }                                                                                        \
        set_windows(table, row.window_count);                                                    \
        foreign_player_limit = static_cast<uint8_t>(row.foreign_limit);                          \
        non_eu_limit = static_cast<uint8_t>(row.non_eu_limit);                                   \
        trial_players_eligible = row.trial_players_eligible;                                     \
    }

QX_RULES_CONSTRUCTOR(EURO_RULES, 0)
QX_RULES_CONSTRUCTOR(ARGENTINA_RULES, 1)
QX_RULES_CONSTRUCTOR(AUSTRALIA_RULES, 2)
QX_RULES_CONSTRUCTOR(BELGIUM_RULES, 3)
QX_RULES_CONSTRUCTOR(BRAZIL_RULES, 4)
QX_RULES_CONSTRUCTOR(CROATIA_RULES, 5)
QX_RULES_CONSTRUCTOR(DENMARK_RULES, 6)
QX_RULES_CONSTRUCTOR(ENGLAND_RULES, 7)
QX_RULES_CONSTRUCTOR(FINLAND_RULES, 8)
QX_RULES_CONSTRUCTOR(FRANCE_RULES, 9)
QX_RULES_CONSTRUCTOR(GERMANY_RULES, 10)
QX_RULES_CONSTRUCTOR(GREECE_RULES, 11)
QX_RULES_CONSTRUCTOR(HOLLAND_RULES, 12)
QX_RULES_CONSTRUCTOR(IRELAND_RULES, 13)
QX_RULES_CONSTRUCTOR(ITALY_RULES, 14)
QX_RULES_CONSTRUCTOR(JAPAN_RULES, 15)
QX_RULES_CONSTRUCTOR(NORTHERN_IRELAND_RULES, 16)
QX_RULES_CONSTRUCTOR(NORWAY_RULES, 17)
QX_RULES_CONSTRUCTOR(POLAND_RULES, 18)
QX_RULES_CONSTRUCTOR(PORTUGAL_RULES, 19)
QX_RULES_CONSTRUCTOR(RUSSIA_RULES, 20)
QX_RULES_CONSTRUCTOR(SCOTLAND_RULES, 21)
QX_RULES_CONSTRUCTOR(SPAIN_RULES, 22)
QX_RULES_CONSTRUCTOR(SWEDEN_RULES, 23)
QX_RULES_CONSTRUCTOR(TURKEY_RULES, 24)
QX_RULES_CONSTRUCTOR(USA_RULES, 25)
QX_RULES_CONSTRUCTOR(WALES_RULES, 26)

const char* transfer_rules_class_name(int index) {
    return index >= 0 && index < TRANSFER_RULES_COUNT ? kRules[index].class_name : nullptr;
}

std::unique_ptr<TRANSFER_RULES> make_transfer_rules(int index) {
    if (index < 0 || index >= TRANSFER_RULES_COUNT) return nullptr;
    const int n = kRules[index].nation ? *kRules[index].nation : -1;
    // Nation rules are made with kind 1; the continental rules with Europe
    // and kind 2.
    const int c = kRules[index].nation ? -1 : well_known::EUROPE;
    const int k = kRules[index].nation ? 1 : 2;
    switch (index) {
    case 0: return make<EURO_RULES>(index, -1, c, k);
    case 1: return make<ARGENTINA_RULES>(index, n, c, k);
    case 2: return make<AUSTRALIA_RULES>(index, n, c, k);
    case 3: return make<BELGIUM_RULES>(index, n, c, k);
    case 4: return make<BRAZIL_RULES>(index, n, c, k);
    case 5: return make<CROATIA_RULES>(index, n, c, k);
    case 6: return make<DENMARK_RULES>(index, n, c, k);
    case 7: return make<ENGLAND_RULES>(index, n, c, k);
    case 8: return make<FINLAND_RULES>(index, n, c, k);
    case 9: return make<FRANCE_RULES>(index, n, c, k);
    case 10: return make<GERMANY_RULES>(index, n, c, k);
    case 11: return make<GREECE_RULES>(index, n, c, k);
    case 12: return make<HOLLAND_RULES>(index, n, c, k);
    case 13: return make<IRELAND_RULES>(index, n, c, k);
    case 14: return make<ITALY_RULES>(index, n, c, k);
    case 15: return make<JAPAN_RULES>(index, n, c, k);
    case 16: return make<NORTHERN_IRELAND_RULES>(index, n, c, k);
    case 17: return make<NORWAY_RULES>(index, n, c, k);
    case 18: return make<POLAND_RULES>(index, n, c, k);
    case 19: return make<PORTUGAL_RULES>(index, n, c, k);
    case 20: return make<RUSSIA_RULES>(index, n, c, k);
    case 21: return make<SCOTLAND_RULES>(index, n, c, k);
    case 22: return make<SPAIN_RULES>(index, n, c, k);
    case 23: return make<SWEDEN_RULES>(index, n, c, k);
    case 24: return make<TURKEY_RULES>(index, n, c, k);
    case 25: return make<USA_RULES>(index, n, c, k);
    default: return make<WALES_RULES>(index, n, c, k);
    }
}

// ---- Shared bodies ----

namespace {
constexpr const char* kLoanDeadlineItalian = "The deadline for loans to {}<%s - Nationality(e.g.Italian)>{} clubs has passed.";
constexpr const char* kLoanDeadlineDutch = "The deadline for loans to {}<%s - Nationality(e.g.Dutch)>{} clubs has passed.";
constexpr const char* kFiveLoans = "{}<%s - Club(e.g.Newcastle)>{} are not allowed to loan more than five players in a season.";
constexpr const char* kPremierLoans =
    "Players may not be loaned between clubs in the {}<%s - Competition(e.g.English Premier Division)>{}.";

void add_months(int& month, int& year, int n) {
    month += n;
    while (month > 11) month -= 12, ++year;
}
void store(uint8_t* em, uint16_t* ey, uint8_t* lm, uint16_t* ly, int a, int b, int c, int d) {
    if (em) *em = static_cast<uint8_t>(a);
    if (ey) *ey = static_cast<uint16_t>(b);
    if (lm) *lm = static_cast<uint8_t>(c);
    if (ly) *ly = static_cast<uint16_t>(d);
}
int season_end_month_of(const qx3_club* club) { return contract_manager ? contract_manager->get_season_end_month(club) : 4; }
bool both_in(const qx3_club* a, const qx3_club* b, int32_t division) {
    return a && b && comp_is(a->division, division) && comp_is(b->division, division);
}
void premier_message(char* message, int32_t division) {
    const qx3_club_comp* comp = comp_at(division);
    if (message && comp) lang_sprintf(message, 500, kPremierLoans, comp->name_gender, comp->name_gender, comp->name);
}
}  // namespace

int rules_bodies::loan_deadline(const TRANSFER_RULES& r, char* message, int16_t* reason, const char* tmpl) {
    if (r.find_open_window(current_date, nullptr)) return 1;
    nationality_message(r, message, tmpl, 2);
    return refuse(reason, REFUSE_NO_WINDOW);
}

void rules_bodies::season_end(TRANSFER_RULES& r, qx3_club* club, qx3_club* other, uint8_t* em, uint16_t* ey,
                              uint8_t* lm, uint16_t* ly, qx3_staff* player) {
    uint8_t m = 0, lmonth = 0;
    uint16_t y = 0, lyear = 0;
    r.TRANSFER_RULES::get_next_month(club, other, &m, &y, &lmonth, &lyear, player);
    store(em, ey, lm, ly, lmonth, lyear, lmonth, lyear);
}

void rules_bodies::three_months(TRANSFER_RULES&, qx3_club* club, uint8_t* em, uint16_t* ey, uint8_t* lm,
                                uint16_t* ly) {
    int m = current_date.get_month(), y = current_date.year;
    add_months(m, y, 3);
    const int last = season_end_month_of(club);
    store(em, ey, lm, ly, m, y, last, m < last ? y : y + 1);
}

bool rules_bodies::is_cup_tied(qx3_staff* player, const FIXTURE* fixture, const int32_t* const* comps, int count,
                               bool by_round) {
    if (!player || !fixture) return false;
    bool listed = false;
    for (int i = 0; i < count; ++i)
        if (comp_is(fixture->comp, *comps[i])) listed = true;
    if (!listed) return false;
    const PLAYER_STATS_ROW* row = stats_row(player, fixture->comp);
    const qx3_club* club = present_club(player);
    if (!row || !club || row->club_id == club->id) return false;
    return !by_round || fixture->round_index < row->last_round_index + 2;
}

int rules_bodies::end_after_deadline(const TRANSFER_RULES& r, qx3_club* club, qx3_staff* player, char* message,
                                     const DATE* date, bool june_allowed, int flag) {
    const DATE d = date ? *date : current_date;
    if (r.find_open_window(d, nullptr)) return 1;
    if (june_allowed && flag && d.get_month() == JUN) return 1;
    if (club && club == present_club(player))
        nationality_message(r, message,
                            "Players cannot be sent back until after the {}<%s - Nationality(e.g.Italian)>{} transfer "
                            "deadline has passed.",
                            10);
    else
        nationality_message(r, message,
                            "Players cannot be recalled from loan after the {}<%s - Nationality(e.g.Italian)>{} "
                            "transfer deadline has passed.",
                            10);
    return 0;
}

// ---- Match-squad limits ----

void ARGENTINA_RULES::get_restrictions(const FIXTURE*, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    out->foreign_limits[2] = 4;
}
void USA_RULES::get_restrictions(const FIXTURE*, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    out->foreign_limits[2] = 4;
}
void AUSTRALIA_RULES::get_restrictions(const FIXTURE*, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    out->foreign_limits[2] = 3;
}
void JAPAN_RULES::get_restrictions(const FIXTURE*, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    out->foreign_limits[2] = 3;
}
void POLAND_RULES::get_restrictions(const FIXTURE*, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    out->foreign_limits[2] = 3;
}
void BRAZIL_RULES::get_restrictions(const FIXTURE* f, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    if (!f || !comp_is(f->comp, well_known::RESERVE)) out->foreign_limits[2] = 2;
}
void RUSSIA_RULES::get_restrictions(const FIXTURE* f, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    if (f && comp_is(f->comp, well_known::RUSSIAN_FIRST_DIVISION)) out->foreign_limits[2] = 3;
}
void TURKEY_RULES::get_restrictions(const FIXTURE* f, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    if (!f) return;
    if (in_comps(f->comp, {well_known::TURKISH_FIRST_DIVISION, well_known::TURKISH_CUP}))
        out->foreign_limits[2] = 6;
    else if (comp_is(f->comp, well_known::TURKISH_SECOND_DIVISION))
        out->foreign_limits[2] = 0;
    else if (comp_is(f->comp, well_known::RESERVE)) {
        out->age_limit = 21;
        out->over_age_limit = 0;
        out->competition = f->comp->id;
    }
}
void CROATIA_RULES::get_restrictions(const FIXTURE*, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    out->foreign_limits[0] = 4;
}
void ENGLAND_RULES::get_restrictions(const FIXTURE*, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    out->non_eu_limits[2] = 3;
}
void DENMARK_RULES::get_restrictions(const FIXTURE*, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    out->non_eu_limits[2] = 3;
}
void GERMANY_RULES::get_restrictions(const FIXTURE*, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    out->non_eu_limits[2] = 3;
}
void SWEDEN_RULES::get_restrictions(const FIXTURE*, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    out->non_eu_limits[2] = 3;
}
void NORWAY_RULES::get_restrictions(const FIXTURE*, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    out->non_eu_limits[2] = 1;
}
void FRANCE_RULES::get_restrictions(const FIXTURE* f, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    out->non_eu_limits[2] = f && comp_is(f->comp, well_known::FRENCH_NATIONAL) ? 1 : 3;
}
void ITALY_RULES::get_restrictions(const FIXTURE* f, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    const qx3_club_comp* c = f ? f->comp : nullptr;
    if (comp_is(c, well_known::ITALIAN_SERIE_B))
        out->non_eu_limits[2] = 2;
    else if (in_comps(c, {well_known::ITALIAN_SERIE_C1_A, well_known::ITALIAN_SERIE_C1_B, well_known::ITALIAN_SERIE_C2_A,
                          well_known::ITALIAN_SERIE_C2_B, well_known::ITALIAN_SERIE_C2_C}))
        out->non_eu_limits[2] = 1;
    else
        out->non_eu_limits[2] = 3;
}
void SPAIN_RULES::get_restrictions(const FIXTURE* f, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    const int year = f ? f->season_year : 0;
    if (f && in_comps(f->comp, {well_known::SPANISH_FIRST_DIVISION, well_known::SPANISH_CUP}))
        out->non_eu_limits[2] = year == 2000 ? 4 : 3;
    else
        out->non_eu_limits[2] = year == 2000 ? 4 : (year == 2001 || year == 2002) ? 3 : 2;
}
void PORTUGAL_RULES::get_restrictions(const FIXTURE* f, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    const bool second_b = f && in_comps(f->comp, {well_known::PORTUGUESE_SECOND_DIVISION_B,
                                                  well_known::PORTUGUESE_SECOND_DIVISION_B_NORTH,
                                                  well_known::PORTUGUESE_SECOND_DIVISION_B_CENTRAL,
                                                  well_known::PORTUGUESE_SECOND_DIVISION_B_SOUTH});
    out->non_eu_limits[0] = second_b ? 3 : 4;
}
void SCOTLAND_RULES::get_restrictions(const FIXTURE* f, FIXTURE_RESTRICTIONS* out) {
    out->clear();
    if (f && comp_is(f->comp, well_known::RESERVE) && f->home &&
        comp_is(f->home->division, well_known::SCOTTISH_PREMIER_DIVISION)) {
        out->age_limit = 21;
        out->over_age_limit = 3;
        out->competition = f->comp->id;
    }
}

// ---- Match eligibility ----

uint8_t EURO_RULES::loan_player_status(qx3_staff* p, const FIXTURE* f) {
    if (valid_staff(p) && f && p->year_of_birth >= 20 && squad_manager &&
        f->season_year == squad_manager->registration_year) {
        const int base = f->round_code / 10;
        const bool registered = p->registration_state == REGISTRATION_REGISTERED;
        if (comp_is(f->comp, well_known::INTER_TOTO_CUP)) {
            if (base == 150 && !registered) return INELIGIBLE_NOT_REGISTERED;
        } else if (in_comps(f->comp, {well_known::UEFA_CUP, well_known::EUROPEAN_CHAMPIONS_CUP,
                                      well_known::EUROPEAN_CUP_WINNERS_CUP})) {
            if (base == 230 || base == 160) return ELIGIBLE;
            if (!registered) return INELIGIBLE_NOT_REGISTERED;
        }
    }
    return TRANSFER_RULES::loan_player_status(p, f);
}

uint8_t ENGLAND_RULES::loan_player_status(qx3_staff* p, const FIXTURE* f) {
    static const int32_t* const kCups[] = {&well_known::ENGLISH_FA_CUP, &well_known::ENGLISH_LEAGUE_CUP};
    if (rules_bodies::is_cup_tied(p, f, kCups, 2, false)) return INELIGIBLE_CUP_TIED;
    return TRANSFER_RULES::loan_player_status(p, f);
}
uint8_t IRELAND_RULES::loan_player_status(qx3_staff* p, const FIXTURE* f) {
    static const int32_t* const kCups[] = {&well_known::IRISH_LEAGUE_CUP, &well_known::IRISH_SENIOR_CHALLENGE_CUP,
                                           &well_known::IRISH_SUPER_CUP};
    if (rules_bodies::is_cup_tied(p, f, kCups, 3, false)) return INELIGIBLE_CUP_TIED;
    return TRANSFER_RULES::loan_player_status(p, f);
}
uint8_t NORTHERN_IRELAND_RULES::loan_player_status(qx3_staff* p, const FIXTURE* f) {
    static const int32_t* const kCups[] = {&well_known::NORTHERN_IRISH_CUP, &well_known::NORTHERN_IRISH_LEAGUE_CUP,
                                           &well_known::NORTHERN_IRISH_GOLD_CUP};
    if (rules_bodies::is_cup_tied(p, f, kCups, 3, false)) return INELIGIBLE_CUP_TIED;
    return TRANSFER_RULES::loan_player_status(p, f);
}
uint8_t SCOTLAND_RULES::loan_player_status(qx3_staff* p, const FIXTURE* f) {
    static const int32_t* const kCups[] = {&well_known::SCOTTISH_CUP, &well_known::SCOTTISH_LEAGUE_CUP};
    if (rules_bodies::is_cup_tied(p, f, kCups, 2, true)) return INELIGIBLE_CUP_TIED;
    return TRANSFER_RULES::loan_player_status(p, f);
}
uint8_t BRAZIL_RULES::loan_player_status(qx3_staff* p, const FIXTURE* f) {
    if (!f || !f->comp || !p || !p->player || reserve_or_friendly(f->comp)) return ELIGIBLE;
    const PLAYER_STATS_ROW* row = stats_row(p, f->comp);
    const qx3_club* club = present_club(p);
    if (row && club && row->club_id != club->id) return INELIGIBLE_OTHER_CLUB_IN_COMP;
    return TRANSFER_RULES::loan_player_status(p, f);
}
uint8_t NORWAY_RULES::loan_player_status(qx3_staff* p, const FIXTURE* f) {
    if (!f || !f->comp || !p || reserve_or_friendly(f->comp)) return ELIGIBLE;
    const DATE joined = as_date(p->club_date_joined);
    if (windows && get_window_date(windows[0].closing, f->season_year) < joined) return INELIGIBLE_AFTER_DEADLINE;
    if (valid_staff(p) && !find_national_contract(p) && current_date.days_since(joined) < 3)
        return INELIGIBLE_JUST_SIGNED;
    return TRANSFER_RULES::loan_player_status(p, f);
}
uint8_t SPAIN_RULES::loan_player_status(qx3_staff* p, const FIXTURE* f) {
    if (!f || !f->comp || reserve_or_friendly(f->comp)) return ELIGIBLE;
    return TRANSFER_RULES::loan_player_status(p, f);
}
uint8_t USA_RULES::loan_player_status(qx3_staff* p, const FIXTURE* f) {
    if (!f || !f->comp || reserve_or_friendly(f->comp)) return ELIGIBLE;
    return TRANSFER_RULES::loan_player_status(p, f);
}

// ---- Loan periods ----

#define QX_SEASON_END(NAME)                                                                                 \
    void NAME::get_next_month(qx3_club* club, qx3_club* other, uint8_t* em, uint16_t* ey, uint8_t* lm,      \
                              uint16_t* ly, qx3_staff* player) {                                            \
        rules_bodies::season_end(*this, club, other, em, ey, lm, ly, player);                               \
    }
QX_SEASON_END(AUSTRALIA_RULES)
QX_SEASON_END(BELGIUM_RULES)
QX_SEASON_END(CROATIA_RULES)
QX_SEASON_END(FRANCE_RULES)
QX_SEASON_END(GERMANY_RULES)
QX_SEASON_END(GREECE_RULES)
QX_SEASON_END(HOLLAND_RULES)
QX_SEASON_END(IRELAND_RULES)
QX_SEASON_END(POLAND_RULES)
QX_SEASON_END(TURKEY_RULES)
QX_SEASON_END(WALES_RULES)

void BRAZIL_RULES::get_next_month(qx3_club* club, qx3_club*, uint8_t* em, uint16_t* ey, uint8_t* lm, uint16_t* ly,
                                  qx3_staff*) {
    rules_bodies::three_months(*this, club, em, ey, lm, ly);
}
void RUSSIA_RULES::get_next_month(qx3_club* club, qx3_club*, uint8_t* em, uint16_t* ey, uint8_t* lm, uint16_t* ly,
                                  qx3_staff*) {
    rules_bodies::three_months(*this, club, em, ey, lm, ly);
}
void NORTHERN_IRELAND_RULES::get_next_month(qx3_club* club, qx3_club*, uint8_t* em, uint16_t* ey, uint8_t* lm,
                                            uint16_t* ly, qx3_staff*) {
    uint8_t a = 0, c = 0;
    uint16_t b = 0, d = 0;
    rules_bodies::three_months(*this, club, &a, &b, &c, &d);
    if (d < b || (d == b && c < a)) a = c, b = d;
    store(em, ey, lm, ly, a, b, c, d);
}
void ENGLAND_RULES::get_next_month(qx3_club* club, qx3_club* other, uint8_t* em, uint16_t* ey, uint8_t* lm,
                                   uint16_t* ly, qx3_staff* player) {
    if (current_date.day > 169 && player && player->year_of_birth < 24) {
        TRANSFER_RULES::get_next_month(club, other, em, ey, lm, ly, player);
        return;
    }
    int m = current_date.get_month(), y = current_date.year;
    add_months(m, y, 1);
    int m2 = m, y2 = y;
    add_months(m2, y2, 3);
    store(em, ey, lm, ly, m, y, m2, y2);
}
void SCOTLAND_RULES::get_next_month(qx3_club* club, qx3_club* other, uint8_t* em, uint16_t* ey, uint8_t* lm,
                                    uint16_t* ly, qx3_staff* player) {
    uint8_t bm = 0, blm = 0;
    uint16_t by = 0, bly = 0;
    TRANSFER_RULES::get_next_month(club, other, &bm, &by, &blm, &bly, player);
    int m = current_date.get_month(), y = current_date.year;
    add_months(m, y, 1);
    if (player && player->year_of_birth > 21) {
        int m2 = m, y2 = y;
        add_months(m2, y2, 3);
        store(em, ey, lm, ly, m, y, m2, y2);
    } else {
        store(em, ey, lm, ly, m, y, blm, bly);
    }
}

// ---- Loans ----

int FINLAND_RULES::may_loan_player(qx3_club*, qx3_staff*, char* m, int16_t* r) {
    return rules_bodies::loan_deadline(*this, m, r, kLoanDeadlineItalian);
}
int FRANCE_RULES::may_loan_player(qx3_club*, qx3_staff*, char* m, int16_t* r) {
    return rules_bodies::loan_deadline(*this, m, r, kLoanDeadlineItalian);
}
int RUSSIA_RULES::may_loan_player(qx3_club*, qx3_staff*, char* m, int16_t* r) {
    return rules_bodies::loan_deadline(*this, m, r, kLoanDeadlineItalian);
}
int TURKEY_RULES::may_loan_player(qx3_club*, qx3_staff*, char* m, int16_t* r) {
    return rules_bodies::loan_deadline(*this, m, r, kLoanDeadlineItalian);
}
int USA_RULES::may_loan_player(qx3_club*, qx3_staff*, char* m, int16_t* r) {
    return rules_bodies::loan_deadline(*this, m, r, kLoanDeadlineItalian);
}
int HOLLAND_RULES::may_loan_player(qx3_club*, qx3_staff*, char* m, int16_t* r) {
    return rules_bodies::loan_deadline(*this, m, r, kLoanDeadlineDutch);
}
int NORWAY_RULES::may_loan_player(qx3_club*, qx3_staff*, char* m, int16_t* r) {
    return rules_bodies::loan_deadline(*this, m, r, kLoanDeadlineDutch);
}

int ENGLAND_RULES::may_loan_player(qx3_club* club, qx3_staff* player, char* m, int16_t* r) {
    if (!find_club_contract(player)) return 1;
    if (both_in(player ? player->club_contracted : nullptr, club, well_known::ENGLISH_PREMIER_DIVISION)) {
        premier_message(m, well_known::ENGLISH_PREMIER_DIVISION);
        return refuse(r, REFUSE_LOAN_SAME_DIVISION);
    }
    if (counter(club, 0) >= 5) {
        club_message(m, kFiveLoans, club);
        return refuse(r, REFUSE_FIVE_LOANS);
    }
    if (loaned_in_players(club) >= 2) {
        club_message(m, "{}<%s - Club(e.g.Newcastle)>{} are not allowed to loan more than two players at any one time.",
                     club);
        return refuse(r, REFUSE_TWO_ON_LOAN);
    }
    return rules_bodies::loan_deadline(*this, m, r, kLoanDeadlineItalian);
}

int IRELAND_RULES::may_loan_player(qx3_club* club, qx3_staff* player, char* m, int16_t* r) {
    if (counter(club, 0) >= 5) {
        club_message(m, kFiveLoans, club);
        return refuse(r, REFUSE_FIVE_LOANS);
    }
    if (!find_club_contract(player)) return 1;
    const qx3_club* own = player ? player->club_contracted : nullptr;
    if (own && club && own->division && own->division == club->division) {
        if (m && nation)
            lang_sprintf(m, 500, "Players may not be loaned between clubs in the same division in {}<%s - Nation(e.g.Denmark)>{}.",
                         nation->name_gender, nation->name_gender, nation->name);
        return refuse(r, REFUSE_LOAN_SAME_DIVISION);
    }
    return 1;
}

int ITALY_RULES::may_loan_player(qx3_club* club, qx3_staff*, char* m, int16_t* r) {
    if (!rules_bodies::loan_deadline(*this, m, r, kLoanDeadlineItalian)) return 0;
    if (!club || !in_comps(club->division, {well_known::ITALIAN_SERIE_C1_A, well_known::ITALIAN_SERIE_C1_B,
                                            well_known::ITALIAN_SERIE_C2_A, well_known::ITALIAN_SERIE_C2_B,
                                            well_known::ITALIAN_SERIE_C2_C}))
        return 1;
    if (loaned_in_players(club) > 3) {
        club_message(m, "{}<%s - Club(e.g.Newcastle)>{} are not allowed to loan more than four players at any one time.",
                     club);
        return refuse(r, REFUSE_FOUR_ON_LOAN);
    }
    return 1;
}

int SCOTLAND_RULES::may_loan_player(qx3_club* club, qx3_staff* player, char* m, int16_t* r) {
    if (!find_club_contract(player)) return 1;
    if (both_in(player ? player->club_contracted : nullptr, club, well_known::SCOTTISH_PREMIER_DIVISION)) {
        premier_message(m, well_known::SCOTTISH_PREMIER_DIVISION);
        return refuse(r, REFUSE_LOAN_SAME_DIVISION);
    }
    return 1;
}

int SPAIN_RULES::may_loan_player(qx3_club* club, qx3_staff* player, char* m, int16_t* r) {
    if (!rules_bodies::loan_deadline(*this, m, r, kLoanDeadlineItalian)) return 0;
    if (!find_club_contract(player)) return 1;
    const qx3_club* own = player ? player->club_contracted : nullptr;
    const double games = player_stats && player && player->player ? player_stats->get_stat_value(player->player, 2, 1, 0) : 0;
    if (own && club && club->division == own->division && games > 5) {
        if (m && nation)
            lang_sprintf(m, 500,
                         "Players who have played more than 5 league games may not be loaned between clubs in the same "
                         "division in {}<%s - Nation(e.g.Spain)>{}.",
                         nation->name_gender, nation->name_gender, nation->name);
        return refuse(r, REFUSE_LOAN_LEAGUE_GAMES);
    }
    return 1;
}

// ---- Ending a loan early ----

int FRANCE_RULES::may_end_loan(qx3_club* club, qx3_staff* player, char* m, const DATE* date, int flag) {
    return rules_bodies::end_after_deadline(*this, club, player, m, date, false, flag);
}
int IRELAND_RULES::may_end_loan(qx3_club* club, qx3_staff* player, char* m, const DATE* date, int flag) {
    return rules_bodies::end_after_deadline(*this, club, player, m, date, false, flag);
}
int ITALY_RULES::may_end_loan(qx3_club* club, qx3_staff* player, char* m, const DATE* date, int flag) {
    return rules_bodies::end_after_deadline(*this, club, player, m, date, true, flag);
}
int FINLAND_RULES::may_end_loan(qx3_club* club, qx3_staff* player, char* m, const DATE* date, int) {
    const DATE d = date ? *date : current_date;
    const DATE from = DATE::from_day_month_year(18, AUG, d.year);
    const DATE to = DATE::from_day_month_year(15, NOV, d.year);
    if (!(d > from && d < to)) return 1;
    if (m) {
        if (club && club == present_club(player))
            lang_sprintf(m, 500, "This player cannot be sent back until 15th November");
        else
            lang_sprintf(m, 500, "This player cannot be recalled until 15th November");
    }
    return 0;
}
int GERMANY_RULES::may_end_loan(qx3_club* club, qx3_staff* player, char* m, const DATE*, int flag) {
    const qx3_club* present = present_club(player);
    if (flag || !present || present->nation != nation) return 1;
    if (club && club == present)
        nationality_message(*this, m,
                            "Players on loan from other {}<%s - Nationality(e.g.German)>{} clubs cannot be sent back "
                            "until the end of the loan.",
                            2);
    else
        nationality_message(*this, m, "Players on loan to other {}<%s - Nationality(e.g.German)>{} clubs cannot be recalled.",
                            2);
    return 0;
}

// ---- Counters ----

void ARGENTINA_RULES::process_day(const DATE& today) {
    // The count starts again on the day before the restricted window opens.
    if (today == window_opening(*this, 1, today.year).subtract_days(1)) reset_counter(nation, 0);
}
void ARGENTINA_RULES::count_signing(const TRANSFER_OFFER* offer) {
    if (offer) add_to_counter(offer->buying_club, nation, 0);
}
void FRANCE_RULES::process_day(const DATE& today) {
    if (today == window_opening(*this, 1, today.year).subtract_days(1)) {
        reset_counter(nation, 0);
        reset_counter(nation, 1);
    }
}
void FRANCE_RULES::count_signing(const TRANSFER_OFFER* offer) {
    if (offer) add_to_counter(offer->buying_club, nation, offer->is_free_transfer ? 1 : 0);
}
void ENGLAND_RULES::process_day(const DATE& today) {
    // Day 170 of the year: 20 June, or 19 June in a leap year.
    if (today.day == 170) reset_counter(nation, 0);
}
void ENGLAND_RULES::count_loan(const TRANSFER_OFFER* offer) {
    if (offer) add_to_counter(offer->buying_club, nation, 0);
}
void IRELAND_RULES::process_day(const DATE& today) {
    // The loans of a season are counted from the Irish season's start.
    const int k = get_key_nation_index(nation);
    if (!nation || k < 0 || k >= KEY_NATION_ENTRIES || key_nation_table[k].nation != nation) return;
    if (today.day == key_nation_table[k].season_start.day) reset_counter(nation, 0);
}
void IRELAND_RULES::count_loan(const TRANSFER_OFFER* offer) {
    if (offer) add_to_counter(offer->buying_club, nation, 0);
}

// ---- Signings and offers ----

namespace {
const qx3_club* offer_seller(const TRANSFER_OFFER* o) { return o && o->player ? o->player->club_contracted : nullptr; }
}  // namespace

int ARGENTINA_RULES::may_sign_player(qx3_club* club, qx3_staff* player, qx3_club* selling, const DATE& date,
                                     int16_t* reason) {
    const TRANSFER_WINDOW* w = nullptr;
    if (!find_open_window(date, &w)) return refuse(reason, REFUSE_NO_WINDOW);
    if (w && w->opening.window_type == 1 && counter(club, 0) >= 2) return refuse(reason, REFUSE_TWO_SIGNINGS);
    return TRANSFER_RULES::may_sign_player(club, player, selling, date, reason);
}
int ARGENTINA_RULES::may_make_offer(const TRANSFER_OFFER* o, qx3_club* club, const DATE& date, int16_t* reason) {
    if (!o) return 1;
    if (club != offer_seller(o) || !o->exchange_players.empty()) {
        const TRANSFER_WINDOW* w = nullptr;
        if (!find_open_window(date, &w)) return refuse(reason, REFUSE_NO_WINDOW);
        const int arriving = club == o->buying_club ? 1 : static_cast<int>(o->exchange_players.size());
        if (w && w->opening.window_type == 1 && arriving + counter(club, 0) > 2)
            return refuse(reason, REFUSE_TWO_SIGNINGS);
    }
    return TRANSFER_RULES::may_make_offer(o, club, date, reason);
}

int BELGIUM_RULES::may_sign_player(qx3_club* club, qx3_staff* player, qx3_club* selling, const DATE& date,
                                   int16_t* reason) {
    if (!find_open_window(date, nullptr)) return refuse(reason, REFUSE_NO_WINDOW);
    const bool june = in_window(*this, date, 0);
    const bool autumn = in_window(*this, date, 1);
    if (june) return TRANSFER_RULES::may_sign_player(club, player, selling, date, reason);
    if (autumn) {
        // No buying from a Belgian club below the First Division at the
        // buyer's level or lower.
        if (selling && club && !comp_is(selling->division, well_known::BELGIAN_FIRST_DIVISION) &&
            selling->nation == club->nation &&
            (!selling->division || (club->division && club->division->reputation >= selling->division->reputation)))
            return refuse(reason, REFUSE_NO_WINDOW);
    } else {
        // January to March: First Division clubs only, from abroad or free.
        if (!club || !comp_is(club->division, well_known::BELGIAN_FIRST_DIVISION) ||
            (selling && selling->nation == club->nation))
            return refuse(reason, REFUSE_NO_WINDOW);
    }
    return TRANSFER_RULES::may_sign_player(club, player, selling, date, reason);
}
int BELGIUM_RULES::may_make_offer(const TRANSFER_OFFER* o, qx3_club* club, const DATE& date, int16_t* reason) {
    if (!o) return 1;
    if (club != o->buying_club && o->exchange_players.empty())
        return TRANSFER_RULES::may_make_offer(o, club, date, reason);
    if (club == o->buying_club)
        return may_sign_player(club, o->player, const_cast<qx3_club*>(offer_seller(o)), date, reason);
    return may_sign_player(club, o->player, o->buying_club, date, reason);
}

int FRANCE_RULES::may_sign_player(qx3_club* club, qx3_staff* player, qx3_club* selling, const DATE& date,
                                  int16_t* reason) {
    if (!find_open_window(date, nullptr)) return refuse(reason, REFUSE_NO_WINDOW);
    if (in_window(*this, date, 1)) {
        if (!selling && counter(club, 1) > 0) return refuse(reason, REFUSE_ONE_FREE_SIGNING);
        if (selling && counter(club, 0) > 0) return refuse(reason, REFUSE_ONE_PURCHASE);
    }
    return TRANSFER_RULES::may_sign_player(club, player, selling, date, reason);
}
int FRANCE_RULES::may_make_offer(const TRANSFER_OFFER* o, qx3_club* club, const DATE& date, int16_t* reason) {
    if (!o) return 1;
    const bool buying = club == o->buying_club;
    if (buying || !o->exchange_players.empty()) {
        if (!find_open_window(date, nullptr)) return refuse(reason, REFUSE_NO_WINDOW);
        if (in_window(*this, date, 1)) {
            if (buying && o->is_free_transfer) {
                if (counter(club, 1) >= 1) return refuse(reason, REFUSE_ONE_FREE_SIGNING);
            } else {
                const int arriving = buying ? 1 : static_cast<int>(o->exchange_players.size());
                if (counter(club, 0) + arriving > 1) return refuse(reason, REFUSE_ONE_PURCHASE);
            }
        }
    }
    return TRANSFER_RULES::may_make_offer(o, club, date, reason);
}

int ITALY_RULES::may_sign_player(qx3_club* club, qx3_staff* player, qx3_club* selling, const DATE& date,
                                 int16_t* reason) {
    if (in_window(*this, date, 0) || in_window(*this, date, 1))
        return TRANSFER_RULES::may_sign_player(club, player, selling, date, reason);
    if (in_window(*this, date, 2)) {
        // The free-transfer window: free signings, and players whose club
        // names no selling price.
        const STAFF_CONTRACT* c = find_club_contract(player);
        if (!selling || (c && c->refuses_new_contract))
            return TRANSFER_RULES::may_sign_player(club, player, selling, date, reason);
    }
    return refuse(reason, REFUSE_NO_WINDOW);
}
int ITALY_RULES::may_make_offer(const TRANSFER_OFFER* o, qx3_club* club, const DATE& date, int16_t* reason) {
    if (!o) return 1;
    const bool main_window = in_window(*this, date, 0) || in_window(*this, date, 1);
    if (club == o->buying_club) {
        if (main_window || (in_window(*this, date, 2) && o->is_free_transfer))
            return TRANSFER_RULES::may_make_offer(o, club, date, reason);
        return refuse(reason, REFUSE_NO_WINDOW);
    }
    if (o->exchange_players.empty() || main_window) return TRANSFER_RULES::may_make_offer(o, club, date, reason);
    return refuse(reason, REFUSE_NO_WINDOW);
}

int JAPAN_RULES::may_sign_player(qx3_club* club, qx3_staff* player, qx3_club* selling, const DATE& date,
                                 int16_t* reason) {
    if (!find_open_window(date, nullptr)) return refuse(reason, REFUSE_NO_WINDOW);
    if (club && is_foreign_at(player, club) && 1 + count_squad(club, foreign_test) > 5)
        return refuse(reason, REFUSE_FIVE_FOREIGNERS);
    return TRANSFER_RULES::may_sign_player(club, player, selling, date, reason);
}
int JAPAN_RULES::may_make_offer(const TRANSFER_OFFER* o, qx3_club* club, const DATE& date, int16_t* reason) {
    if (!o || !club) return 1;
    int foreign_exchange = 0;
    for (const qx3_staff* x : o->exchange_players)
        if (is_foreign_at(x, club)) ++foreign_exchange;
    const bool player_foreign = is_foreign_at(o->player, club);
    if (club == o->buying_club) {
        if (!find_open_window(date, nullptr)) return refuse(reason, REFUSE_NO_WINDOW);
        if (player_foreign && foreign_exchange == 0 && 1 + count_squad(club, foreign_test) > 5)
            return refuse(reason, REFUSE_FIVE_FOREIGNERS);
    } else if (!o->exchange_players.empty()) {
        if (!find_open_window(date, nullptr)) return refuse(reason, REFUSE_NO_WINDOW);
        if (foreign_exchange - (player_foreign ? 1 : 0) + count_squad(club, foreign_test) > 5)
            return refuse(reason, REFUSE_FIVE_FOREIGNERS);
    }
    return TRANSFER_RULES::may_make_offer(o, club, date, reason);
}

namespace {
// Portugal: the first three windows for every club, the fourth for clubs
// below the top two divisions.
int portugal_window(const TRANSFER_RULES& r, const qx3_club* club, const DATE& date, int16_t* reason) {
    const bool upper = club && in_comps(club->division, {well_known::PORTUGUESE_PREMIER_DIVISION,
                                                          well_known::PORTUGUESE_SECOND_DIVISION});
    if (r.find_open_window(date, nullptr) &&
        (in_window(r, date, 0) || in_window(r, date, 1) || in_window(r, date, 2) || !upper || !r.windows))
        return 1;
    return refuse(reason, REFUSE_NO_WINDOW);
}
int portugal_non_eu_limit(const qx3_club* club) {
    if (club && comp_is(club->division, well_known::PORTUGUESE_PREMIER_DIVISION)) return 6;
    if (club && comp_is(club->division, well_known::PORTUGUESE_SECOND_DIVISION)) return 5;
    return 4;
}
}  // namespace

int PORTUGAL_RULES::may_sign_player(qx3_club* club, qx3_staff* player, qx3_club* selling, const DATE& date,
                                    int16_t* reason) {
    if (!portugal_window(*this, club, date, reason)) return 0;
    if (club && player && is_foreign_non_eu(player, club) &&
        1 + count_squad(club, is_foreign_non_eu) > portugal_non_eu_limit(club))
        return refuse(reason, REFUSE_NON_EU_LIMIT);
    return TRANSFER_RULES::may_sign_player(club, player, selling, date, reason);
}
int PORTUGAL_RULES::may_make_offer(const TRANSFER_OFFER* o, qx3_club* club, const DATE& date, int16_t* reason) {
    if (!o || !club) return 1;
    if (club == o->buying_club) {
        if (!portugal_window(*this, club, date, reason)) return 0;
        int exchange = 0;
        for (const qx3_staff* x : o->exchange_players)
            if (is_foreign_non_eu(x, club)) ++exchange;
        if (is_foreign_non_eu(o->player, club) && exchange < 1 &&
            1 - exchange + count_squad(club, is_foreign_non_eu) > portugal_non_eu_limit(club))
            return refuse(reason, REFUSE_NON_EU_LIMIT);
    } else if (!o->exchange_players.empty()) {
        if (!portugal_window(*this, o->buying_club, date, reason)) return 0;
        int exchange = 0;
        for (const qx3_staff* x : o->exchange_players)
            if (is_foreign_non_eu(x, club)) ++exchange;
        if (is_foreign_non_eu(o->player, club)) --exchange;
        if (exchange + count_squad(club, is_foreign_non_eu) > portugal_non_eu_limit(o->buying_club))
            return refuse(reason, REFUSE_NON_EU_LIMIT);
    }
    return TRANSFER_RULES::may_make_offer(o, club, date, reason);
}

// ---- Deadline news ----

void ARGENTINA_RULES::build_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    if (full && item.get_argument(1) == WINDOW_OPENS && item.get_argument(2) == 1) {
        full_text(*this, text,
                  "{}<%s - Nationality(e.g.Argentine)>{} clubs are now allowed to buy players again. A maximum of two "
                  "players can be signed between today and the deadline in Febuary.");
        return;
    }
    TRANSFER_RULES::build_deadline_news_text(item, full, text);
}

void BELGIUM_RULES::post_deadline_news(const WINDOW_DATE& d, int kind, int year) {
    if (kind == WINDOW_OPENS && (d.window_type == 1 || d.window_type == 2)) return;
    TRANSFER_RULES::post_deadline_news(d, kind, year);
}
void BELGIUM_RULES::build_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    if (!full) {
        TRANSFER_RULES::build_deadline_news_text(item, full, text);
        return;
    }
    const int kind = item.get_argument(1), type = item.get_argument(2);
    switch (kind) {
    case WINDOW_OPENS: full_text(*this, text, "{}<%s - Nationality(e.g.English)>{} clubs are now allowed to buy players again."); break;
    case DEADLINE_PASSED:
        if (type == 0)
            full_text_twice(*this, text,
                            "{}<%s - Nationality 1(e.g.Belgian)>{} clubs now can not buy players from lower league "
                            "{}<%s - Nationality 2(e.g.Belgian)>{} clubs.");
        else if (type == 1)
            full_text(*this, text, "No more transfers between {}<%s - Nationality(e.g.English)>{} clubs are allowed.");
        else
            full_text(*this, text, "The transfer deadline for {}<%s - Nationality(e.g.English)>{} clubs has passed.");
        break;
    case DEADLINE_TODAY:
        if (type == 0)
            full_text(*this, text, "Today is the last day for lower league {}<%s - Nationality(e.g.Belgian)>{} transfers.", 14);
        else if (type == 1)
            full_text(*this, text, "The deadlines for transfers between {}<%s - Nationality(e.g.English)>{} clubs is today.");
        else
            full_text(*this, text, "The transfer deadline for {}<%s - Nationality(e.g.English)>{} clubs is today.");
        break;
    case DEADLINE_NEXT_WEEK:
        if (type == 0)
            full_text(*this, text, "The deadline for lower league {}<%s - Nationality(e.g.Belgian)>{} transfers is next week.", 14);
        else
            full_text(*this, text, "The transfer deadline for {}<%s - Nationality(e.g.English)>{} clubs is next week.");
        break;
    default: break;
    }
}

void FRANCE_RULES::post_deadline_news(const WINDOW_DATE& d, int kind, int year) {
    if (d.window_type == 1) return;
    TRANSFER_RULES::post_deadline_news(d, kind, year);
}
void FRANCE_RULES::build_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    if (!full) {
        TRANSFER_RULES::build_deadline_news_text(item, full, text);
        return;
    }
    const int kind = item.get_argument(1);
    const bool first = item.get_argument(2) == 0;
    const char* t = nullptr;
    switch (kind) {
    case WINDOW_OPENS:
        t = first ? "{}<%s - Nationality(e.g.English)>{} clubs are now allowed to buy players again."
                  : "All transfer restrictions for {}<%s - Nationality(e.g.French)>{} clubs have been lifted.";
        break;
    case DEADLINE_TODAY:
        t = first ? "Transfer restrictions come into force tomorrow for {}<%s - Nationality(e.g.French)>{} clubs."
                  : "The transfer deadline for {}<%s - Nationality(e.g.French)>{} clubs is today.";
        break;
    case DEADLINE_NEXT_WEEK:
        t = first ? "Transfer restrictions come into force next week for {}<%s - Nationality(e.g.Belgian)>{} clubs."
                  : "The transfer deadline for {}<%s - Nationality(e.g.Belgian)>{} clubs is next week.";
        break;
    case DEADLINE_PASSED:
        t = first ? "{}<%s - Nationality(e.g.French)>{} clubs are allowed to buy just one player and sign another on a "
                    "free transfer until December."
                  : "The transfer deadline for {}<%s - Nationality(e.g.French)>{} clubs has passed.";
        break;
    default: return;
    }
    full_text(*this, text, t);
    link_national_side(*this, text);
}

void ITALY_RULES::post_deadline_news(const WINDOW_DATE& d, int kind, int year) {
    if (kind == WINDOW_OPENS && d.window_type == 2) return;
    TRANSFER_RULES::post_deadline_news(d, kind, year);
}
void ITALY_RULES::build_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    if (!full) {
        TRANSFER_RULES::build_deadline_news_text(item, full, text);
        return;
    }
    const int kind = item.get_argument(1);
    const bool free_window = item.get_argument(2) == 2;
    const char* t = nullptr;
    switch (kind) {
    case WINDOW_OPENS: t = "{}<%s - Nationality(e.g.English)>{} clubs are now allowed to buy players again."; break;
    case DEADLINE_PASSED:
        t = free_window ? "The free transfer deadline for {}<%s - Nationality(e.g.Italian)>{} clubs has passed."
                        : "The transfer deadline for {}<%s - Nationality(e.g.French)>{} clubs has passed.";
        break;
    case DEADLINE_TODAY:
        t = free_window ? "The free transfer deadline for {}<%s - Nationality(e.g.Italian)>{} clubs is today."
                        : "The transfer deadline for {}<%s - Nationality(e.g.Italian)>{} clubs is today.";
        break;
    case DEADLINE_NEXT_WEEK:
        t = free_window ? "The free transfer deadline for {}<%s - Nationality(e.g.Belgian)>{} clubs is next week."
                        : "The transfer deadline for {}<%s - Nationality(e.g.Belgian)>{} clubs is next week.";
        break;
    default: return;
    }
    full_text(*this, text, t);
    link_national_side(*this, text);
}

void NORWAY_RULES::post_deadline_news(const WINDOW_DATE& d, int kind, int year) {
    if (kind == WINDOW_OPENS) return;
    TRANSFER_RULES::post_deadline_news(d, kind, year);
}
void NORWAY_RULES::build_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const int kind = item.get_argument(1);
    if (!full || kind == WINDOW_OPENS) {
        TRANSFER_RULES::build_deadline_news_text(item, full, text);
        return;
    }
    const char* t = kind == DEADLINE_PASSED
                        ? "The transfer deadline for {}<%s - Nationality(e.g.Norwegian)>{} clubs has passed. New "
                          "players will not be eligible to play in the rest of this season's matches."
                    : kind == DEADLINE_TODAY
                        ? "Today is the last day for {}<%s - Nationality(e.g.Belgian)>{} clubs to buy players to play "
                          "in the remainder of this season."
                        : "The deadline for {}<%s - Nationality(e.g.Belgian)>{} transfers is next week.";
    full_text(*this, text, t, kind == DEADLINE_NEXT_WEEK ? 14 : 2);
    link_national_side(*this, text);
}
