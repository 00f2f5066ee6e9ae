// The American Major League: the three conferences, the inter-conference
// rounds, the play-offs and the MLS Cup.
#include "usa_mls.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "errors.h"
#include "fix_man.h"
#include "game_state.h"
#include "lang_sprintf.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "stadium.h"
#include "staff_records.h"
#include "usa_mls_all_stars.h"
#include "usa_open_cup.h"
#include "well_known.h"

#include <algorithm>
#include <new>

namespace {
constexpr const char* kSource = "usa_mls.cpp";
// Golden-goal extra time after a draw (0x2 and 0x80) and 0x40.
constexpr uint16_t kRules = 0xC2;
constexpr uint16_t kLeagueFlags = 0x68;
constexpr int16_t kMatches = 32;
constexpr int16_t kQuarterFinals = 120;
constexpr int16_t kFinalRound = 150;

using namespace nation_frame::calendar_names;

struct ROUND_DAY {
    int8_t day, month, weekday;
    uint8_t slot;
};
// The conference round robin: each pair four times over twelve dates.
const ROUND_DAY kConference[12] = {
    {29, MAR, SAT, 1}, {19, APR, SAT, 1}, {3, MAY, SAT, 1},  {17, MAY, SAT, 1}, {31, MAY, SAT, 1}, {10, JUN, WED, 2},
    {21, JUN, SAT, 1}, {12, JUL, SAT, 1}, {2, AUG, SAT, 1},  {16, AUG, SAT, 1}, {20, AUG, WED, 1}, {30, AUG, SAT, 1},
};
// The 22 inter-conference rounds.
const ROUND_DAY kInterConference[22] = {
    {22, MAR, SAT, 1}, {5, APR, SAT, 1},  {12, APR, SAT, 1}, {26, APR, SAT, 1}, {10, MAY, SAT, 1}, {22, MAY, WED, 2},
    {24, MAY, SAT, 1}, {28, MAY, WED, 2}, {7, JUN, SAT, 1},  {14, JUN, SAT, 1}, {28, JUN, SAT, 1}, {2, JUL, WED, 2},
    {6, JUL, SAT, 1},  {10, JUL, WED, 2}, {19, JUL, SAT, 1}, {23, JUL, WED, 2}, {26, JUL, SAT, 1}, {29, JUL, WED, 2},
    {6, AUG, WED, 2},  {9, AUG, SAT, 1},  {23, AUG, SAT, 1}, {6, SEP, SAT, 1},
};
// The season as a whole.
const ROUND_DAY kSeason[32] = {
    {22, MAR, SAT, 1}, {29, MAR, SAT, 1}, {5, APR, SAT, 1},  {12, APR, SAT, 1}, {19, APR, SAT, 1}, {26, APR, SAT, 1},
    {3, MAY, SAT, 1},  {10, MAY, SAT, 1}, {17, MAY, SAT, 1}, {22, MAY, WED, 2}, {24, MAY, SAT, 1}, {28, MAY, WED, 2},
    {31, MAY, SAT, 1}, {7, JUN, SAT, 1},  {10, JUN, WED, 2}, {14, JUN, SAT, 1}, {21, JUN, SAT, 1}, {28, JUN, SAT, 1},
    {2, JUL, WED, 2},  {6, JUL, SAT, 1},  {12, JUL, SAT, 1}, {19, JUL, SAT, 1}, {26, JUL, SAT, 1}, {29, JUL, WED, 2},
    {2, AUG, SAT, 1},  {6, AUG, WED, 2},  {9, AUG, SAT, 1},  {16, AUG, SAT, 1}, {20, AUG, WED, 2}, {23, AUG, SAT, 1},
    {30, AUG, SAT, 1}, {6, SEP, SAT, 1},
};

// The play-offs keep the clubs' places (0x200); 0x20 a shoot-out of the
// American kind.
const nation_frame::CUP_ROUND_ROW kPlayOffs[2] = {
    {7, SEP, 0, SUN, 16, SEP, 0, SAT, 1, 0, kQuarterFinals, 0, {0x230, 0x30, 0x20}, 5, 8, 4, 8, 0, 0, 2, 4, 0, 0, 0},
    {21, SEP, 0, THU, 30, SEP, 0, SAT, 1, 0, 130, 0, {0x230, 0x30, 0x20}, 5, 4, 2, 0, 0, 0, 2, 7, 0, 0, 0},
};
// The MLS Cup at the national stadium.
const nation_frame::CUP_ROUND_ROW kFinal = {8,  OCT, 0, SUN, 15, OCT, 0, SUN, 2, 4, kFinalRound, 0, {0x220, 0, 0},
                                            5,  2,   1, 2,   0,  0,   1, 0,   0, 0, 0};

std::vector<LEAGUE_SCHEDULE_ENTRY> build_calendar(const ROUND_DAY* days, int16_t count, int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(static_cast<size_t>(count));
    for (int16_t i = 0; i < count; ++i) {
        const ROUND_DAY& d = days[i];
        nation_frame::set_matchday(s, i, nation_frame::MATCHDAY{d.day, d.month, 0, d.weekday, d.slot}, season_year);
    }
    return s;
}

DATE match_date_of(const CUP_ROUND& r, int16_t season_year) {
    return DATE::from_day_of_year(r.match_day, static_cast<uint16_t>(season_year + r.match_year_offset));
}

// The conference and inter-conference match days of the season, apart:
// a day that another match day of the league, the all-star match or an
// open cup round already holds moves to a free day near it, inside the
// regular season, so that no club plays twice on one day and no match is
// moved past the season's last round.
void separate_match_days(std::vector<LEAGUE_SCHEDULE_ENTRY>& conference, std::vector<LEAGUE_SCHEDULE_ENTRY>& inter,
                         const std::vector<DATE>& barred, int16_t season_year) {
    auto date_of = [season_year](const LEAGUE_SCHEDULE_ENTRY& e) {
        return DATE::from_day_of_year(static_cast<int16_t>(e.day_of_year), static_cast<uint16_t>(season_year + e.year_offset));
    };
    std::vector<LEAGUE_SCHEDULE_ENTRY*> all;
    for (LEAGUE_SCHEDULE_ENTRY& e : conference) all.push_back(&e);
    for (LEAGUE_SCHEDULE_ENTRY& e : inter) all.push_back(&e);
    if (inter.empty()) return;
    const DATE first = date_of(inter.front());
    const DATE last = date_of(inter.back());
    std::vector<DATE> taken;
    auto near_taken = [&](const DATE& d, int margin) {
        for (const DATE& t : taken)
            for (int k = -margin; k <= margin; ++k)
                if (t.add_days(k) == d) return true;
        for (const DATE& b : barred)
            if (b == d) return true;
        return false;
    };
    static const int kOffsets[12] = {3, -3, 4, -4, 2, -2, 5, -5, 1, -1, 6, -6};
    for (LEAGUE_SCHEDULE_ENTRY* e : all) {
        DATE d = date_of(*e);
        if (near_taken(d, 0)) {
            for (int margin = 1; margin >= 0; --margin) {
                bool moved = false;
                for (int offset : kOffsets) {
                    const DATE c = d.add_days(offset);
                    if (!(c > first) || !(last > c) || near_taken(c, margin)) continue;
                    d = c;
                    moved = true;
                    break;
                }
                if (moved) break;
            }
            e->day_of_year = static_cast<uint16_t>(d.day);
            e->year_offset = static_cast<uint16_t>(d.year - season_year);
            e->time_slot = static_cast<uint8_t>(d.get_day_of_week() >= 5 ? 1 : 2);
        }
        taken.push_back(d);
    }
}

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

bool is_any(const qx3_club* club, std::initializer_list<int32_t> indexes) {
    for (int32_t i : indexes)
        if (comp_records::club_is(club, i)) return true;
    return false;
}

bool in_league(const qx3_club* club) {
    const qx3_club_comp* league = comp_records::comp_at(well_known::AMERICAN_MAJOR_LEAGUE);
    return club && league && club->division == league;
}
}  // namespace

int16_t get_mls_conference_code(const qx3_club* club) {
    using namespace well_known;
    if (!in_league(club)) return 0;
    if (is_any(club, {NEW_ENGLAND_REVOLUTION, NY_NJ_METROSTARS, WASHINGTON_DC_UNITED, MIAMI_FUSION_FC}))
        return MLS_EASTERN;
    if (is_any(club, {COLUMBUS_CREW, TAMPA_BAY_MUTINY, DALLAS_BURN, CHICAGO_FIRE})) return MLS_CENTRAL;
    if (is_any(club, {COLORADO_RAPIDS, KANSAS_CITY_WIZARDS, LOS_ANGELES_GALAXY, SAN_JOSE_CLASH})) return MLS_WESTERN;
    report_failure(kSource, 1810);
    return 0;
}

int16_t get_mls_all_star_side(const qx3_club* club) {
    using namespace well_known;
    if (!in_league(club)) return 0;
    if (is_any(club, {NEW_ENGLAND_REVOLUTION, NY_NJ_METROSTARS, TAMPA_BAY_MUTINY, WASHINGTON_DC_UNITED, COLUMBUS_CREW,
                      MIAMI_FUSION_FC}))
        return MLS_EASTERN;
    if (is_any(club, {COLORADO_RAPIDS, DALLAS_BURN, KANSAS_CITY_WIZARDS, LOS_ANGELES_GALAXY, SAN_JOSE_CLASH,
                      CHICAGO_FIRE}))
        return MLS_WESTERN;
    report_failure(kSource, 1850);
    return 0;
}

USA_MLS::USA_MLS(int16_t season_year, qx3_club_comp* comp_record) {
    record = comp_record;
    this->season_year = season_year;
    marker = 30;
    importance = 10;
    // The league frees its statistics and stages itself.
    owns_parts = true;
    if (load_from_disk(1)) return;
    own_stage_index = -1;
    last_stage_index = -1;
    planned_stage_count = STAGES;
    stages.assign(static_cast<size_t>(STAGES), nullptr);
    set_rules();
    if (!record) {
        report_failure(kSource, 80);
        return;
    }
    if (select_clubs() != 1) {
        report_failure(kSource, 89);
        return;
    }
    if (build_conferences() != 1) {
        report_failure(kSource, 95);
        return;
    }
    if (sort_table() != 1) {
        report_failure(kSource, 102);
        return;
    }
    stats = new (std::nothrow) COMP_STATS(this);
    if (!stats) {
        report_failure(kSource, 109);
        return;
    }
    rank_teams();
}

USA_MLS::~USA_MLS() = default;

void USA_MLS::set_rules() {
    win_points = 3;
    draw_points = 1;
    fixture_tag = FIXTURE_LEAGUE;
    const uint8_t breaks[4] = {1, 2, 3, 0};
    const uint8_t zones[4] = {2, 0, 0, 0};
    std::copy(breaks, breaks + 4, tie_break_rules);
    std::copy(zones, zones + 4, zone_counts);
    result_rules = kRules;
    team_kind = COMP_DOMESTIC_CLUBS;
    parent_index = -1;
    next_linked_index = -1;
    league_flags = kLeagueFlags;
    round_count = 4;
    matches_per_club = kMatches;
    substitutes_named = 5;
    substitutes_used = 3;
    prize_mode = 2;
    stage_code = MLS_EASTERN;
}

int32_t USA_MLS::setup_season() {
    set_rules();
    return 1;
}

std::vector<qx3_club*> USA_MLS::conference_clubs(int16_t code) {
    std::vector<qx3_club*> out;
    for (qx3_club* c : nation_frame::division_clubs(comp_records::comp_at(well_known::AMERICAN_MAJOR_LEAGUE)))
        if (out.size() < static_cast<size_t>(CLUBS) && get_mls_conference_code(c) == code) out.push_back(c);
    return out;
}

int32_t USA_MLS::select_clubs() {
    team_count = CLUBS;
    matches_per_club = kMatches;
    rows.assign(static_cast<size_t>(CLUBS), LEAGUE_ROW{});
    int32_t found = 0;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && found < CLUBS; ++i) {
        qx3_club& club = database.clubs[i];
        if (!record || club.division != record || get_mls_conference_code(&club) != MLS_EASTERN) continue;
        init_table_row(found++, &club, 0);
    }
    if (found < CLUBS) {
        rows.clear();
        return 0;
    }
    return 1;
}

bool USA_MLS::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    switch (static_cast<int8_t>(stage_index)) {
    case -3:
    case -2: {
        std::vector<LEAGUE_SCHEDULE_ENTRY> conference = build_calendar(kConference, 12, season_year);
        std::vector<LEAGUE_SCHEDULE_ENTRY> inter = build_calendar(kInterConference, 22, season_year);
        std::vector<DATE> barred;
        for (const CUP_ROUND& r : USA_OPEN_CUP::rounds(season_year)) barred.push_back(match_date_of(r, season_year));
        for (const CUP_ROUND& r : USA_MLS_ALL_STARS::rounds(season_year))
            barred.push_back(match_date_of(r, season_year));
        separate_match_days(conference, inter, barred, season_year);
        nation_frame::schedule_to_table(stage_index == -3 ? conference : inter, 0, out);
        return true;
    }
    case -1: {
        std::vector<LEAGUE_SCHEDULE_ENTRY> s = build_calendar(kSeason, 32, season_year);
        nation_frame::separate_clashing_matchdays(s, season_year);
        nation_frame::schedule_to_table(s, 0, out);
        return true;
    }
    case 2: cup_rounds_to_schedule(nation_frame::cup_rounds(kPlayOffs, 2, season_year), MLS_PLAY_OFFS, out); return true;
    case 3: cup_rounds_to_schedule(nation_frame::cup_rounds(&kFinal, 1, season_year), MLS_CUP, out); return true;
    default: return false;
    }
}

namespace {
// A conference stage of four clubs with its own round robin.
LEAGUE_STAGE* make_conference(USA_MLS& league, std::vector<qx3_club*>& clubs, int8_t index) {
    COMP_SCHEDULE table;
    league.get_schedule(-3, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> schedule = nation_frame::schedule_from_table(table);
    return new (std::nothrow) LEAGUE_STAGE(
        &league, USA_MLS::CLUBS, clubs.data(), 4, league.record, schedule.data(),
        static_cast<int16_t>(schedule.size()), league.win_points, league.draw_points, league.fixture_tag,
        league.tie_break_rules, league.zone_counts, league.season_year, index, 0, league.importance,
        COMP_DOMESTIC_CLUBS, kRules, kLeagueFlags, kMatches, 0, 2);
}
}  // namespace

bool USA_MLS::create_central_conference() {
    std::vector<qx3_club*> clubs = conference_clubs(MLS_CENTRAL);
    if (clubs.size() < static_cast<size_t>(CLUBS)) {
        report_failure(kSource, 1241);
        return false;
    }
    LEAGUE_STAGE* stage = make_conference(*this, clubs, 0);
    if (!stage) {
        report_failure(kSource, 1273);
        return false;
    }
    stages[0] = stage;
    last_stage_index = 0;
    stage->stage_code = MLS_CENTRAL;
    return true;
}

bool USA_MLS::create_western_conference() {
    std::vector<qx3_club*> clubs = conference_clubs(MLS_WESTERN);
    if (clubs.size() < static_cast<size_t>(CLUBS)) {
        report_failure(kSource, 1303);
        return false;
    }
    LEAGUE_STAGE* stage = make_conference(*this, clubs, 1);
    if (!stage) {
        report_failure(kSource, 1335);
        return false;
    }
    stages[1] = stage;
    last_stage_index = 1;
    stage->stage_code = MLS_WESTERN;
    return true;
}

std::vector<USA_MLS::PAIRING> USA_MLS::inter_conference_round(int32_t round) {
    std::vector<PAIRING> out;
    static const int32_t kShort[6] = {2, 5, 8, 12, 15, 18};
    int32_t s = -1;
    for (int32_t k = 0; k < 6; ++k)
        if (kShort[k] == round) s = k;
    if (round < 0 || round > 21) return out;
    if (s >= 0) {
        // A, B, C: the Eastern, Central and Western tables.
        static const uint8_t kPairs[3][4][2] = {
            {{0, 1}, {0, 1}, {1, 2}, {1, 2}},
            {{0, 2}, {0, 2}, {0, 1}, {0, 1}},
            {{1, 2}, {1, 2}, {0, 2}, {0, 2}},
        };
        for (uint8_t i = 0; i < 4; ++i) {
            const uint8_t* p = kPairs[s % 3][i];
            PAIRING m{p[0], i, p[1], i};
            if (s % 2 == 1) m = PAIRING{m.away_table, m.away_row, m.home_table, m.home_row};
            out.push_back(m);
        }
        return out;
    }
    int32_t j = 0;
    for (int32_t r = 0; r < round; ++r)
        if (std::find(std::begin(kShort), std::end(kShort), r) == std::end(kShort)) ++j;
    static const uint8_t kTables[6][2] = {{0, 1}, {0, 1}, {0, 2}, {0, 2}, {1, 2}, {1, 2}};
    static const uint8_t kFirstRow[6] = {0, 1, 2, 3, 2, 3};
    const int32_t base = (j < 4 || (j >= 8 && j < 12)) ? 0 : 2;
    for (int32_t m = 0; m < 6; ++m) {
        const uint8_t first = static_cast<uint8_t>((base + kFirstRow[m]) % 4);
        const uint8_t second = static_cast<uint8_t>((first + j % 4 + (m >= 4 ? 2 : 0)) % 4);
        PAIRING p{kTables[m][0], first, kTables[m][1], second};
        if (j % 2 == 1) p = PAIRING{p.away_table, p.away_row, p.home_table, p.home_row};
        out.push_back(p);
    }
    return out;
}

void USA_MLS::file_inter_conference_match(FIXTURE& f, const std::vector<DATE>& barred) {
    if (!fix_man) return;
    // A club listed twice in a round plays one of its matches on a free day
    // near the round's date, inside the regular season: moved past its end,
    // the match would hold the play-offs back.
    int32_t code = 0;
    if (fix_man->check_clashes(f, &code, 0).empty() && code == 0) {
        fix_man->schedule_fixture(f, 1);
        return;
    }
    const DATE round_date = f.get_date();
    const uint8_t slot = f.time_slot;
    static const int kOffsets[12] = {3, 4, -3, -4, 2, -2, 5, -5, 1, -1, 6, -6};
    auto is_barred = [&](const DATE& d) {
        for (const DATE& b : barred)
            if (d.add_days(-1) == b || d == b || d.add_days(1) == b) return true;
        return false;
    };
    for (int offset : kOffsets) {
        const DATE d = round_date.add_days(offset);
        const DATE deadline = DATE::from_day_of_year(static_cast<int16_t>(f.deadline_day), f.deadline_year);
        if (!(d > current_date) || d > deadline || is_barred(d)) continue;
        f.set_date(d);
        f.time_slot = static_cast<uint8_t>(d.get_day_of_week() >= 5 ? 1 : 2);
        code = 0;
        if (fix_man->check_clashes(f, &code, 0).empty() && code == 0) {
            f.bits = static_cast<uint16_t>(f.bits | FIXTURE_DATE_FIXED);
            fix_man->schedule_fixture(f, 1);
            return;
        }
    }
    f.set_date(round_date);
    f.time_slot = slot;
    fix_man->schedule_fixture(f, 1);
}

int32_t USA_MLS::build_conferences() {
    // 1. The Eastern Conference's own round robin.
    COMP_SCHEDULE table;
    get_schedule(-3, table);
    schedule = nation_frame::schedule_from_table(table);
    schedule_count = static_cast<int16_t>(schedule.size());
    stage_code = 0;
    std::vector<qx3_club*> tables[3];
    for (const LEAGUE_ROW& r : rows) tables[0].push_back(r.club);
    if (create_round_robin() != 1) return 0;
    schedule.clear();
    // 2-3. The Central and Western Conferences.
    if (!create_central_conference() || !create_western_conference()) {
        // Without all three conferences no season can be played.
        schedule.clear();
        schedule_count = 0;
        stage_code = MLS_EASTERN;
        return 0;
    }
    tables[1] = conference_clubs(MLS_CENTRAL);
    tables[2] = conference_clubs(MLS_WESTERN);
    // 4. The inter-conference rounds, the tables in club-table order.
    get_schedule(-2, table);
    schedule = nation_frame::schedule_from_table(table);
    schedule_count = static_cast<int16_t>(schedule.size());
    std::vector<DATE> barred;
    for (const CUP_ROUND& r : USA_OPEN_CUP::rounds(season_year)) barred.push_back(match_date_of(r, season_year));
    for (const CUP_ROUND& r : USA_MLS_ALL_STARS::rounds(season_year)) barred.push_back(match_date_of(r, season_year));
    FIXTURE tpl;
    tpl.comp_id = record ? record->id : -1;
    tpl.comp = record;
    tpl.season_year = season_year;
    tpl.round_code = 0;
    tpl.stage_code = 0;
    tpl.comp_value_1 = fixture_value;
    tpl.comp_value_2 = static_cast<int16_t>(kRules);
    tpl.stage_index = -1;
    tpl.extra_marker = -1;
    tpl.aux_id = -1;
    tpl.home_outcome = tpl.away_outcome = 0;
    set_fixture_substitutes(tpl);
    const DATE last = schedule_date(schedule.size() - 1);
    tpl.deadline_year = last.year;
    tpl.deadline_day = static_cast<uint16_t>(last.day);
    for (int32_t round = 0; round < 22; ++round) {
        const LEAGUE_SCHEDULE_ENTRY& e = schedule[static_cast<size_t>(round)];
        for (const PAIRING& p : inter_conference_round(round)) {
            FIXTURE f = tpl;
            f.home = tables[p.home_table][p.home_row];
            f.away = tables[p.away_table][p.away_row];
            f.home_id = f.home ? f.home->id : -1;
            f.away_id = f.away ? f.away->id : -1;
            f.round_index = static_cast<int16_t>(round);
            f.type = round >= 19 ? 5 : FIXTURE_LEAGUE;
            f.year = static_cast<uint16_t>(season_year + e.year_offset);
            f.day = e.day_of_year;
            f.time_slot = e.time_slot;
            if (stadium_manager)
                stadium_manager->assign_fixture_venue(e.venue_flags, &f, fixed_venue);
            else {
                f.stadium = f.home ? f.home->stadium : nullptr;
                f.stadium_id = f.stadium ? f.stadium->id : -1;
            }
            file_inter_conference_match(f, barred);
        }
    }
    // 5. The season's calendar.
    get_schedule(-1, table);
    schedule = nation_frame::schedule_from_table(table);
    schedule_count = static_cast<int16_t>(schedule.size());
    stage_code = MLS_EASTERN;
    return 1;
}

LEAGUE* USA_MLS::conference_table(int32_t index) {
    if (index == -1) return this;
    if (index < 0 || index > 1 || index > last_stage_index || static_cast<size_t>(index) >= stages.size())
        return nullptr;
    return dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(index)]);
}

CUP_STAGE* USA_MLS::cup_stage(int32_t index) const {
    if (index < 2 || index > last_stage_index || static_cast<size_t>(index) >= stages.size()) return nullptr;
    return dynamic_cast<CUP_STAGE*>(stages[static_cast<size_t>(index)]);
}

int32_t USA_MLS::process_fixture(FIXTURE& fixture, const uint8_t* match_stats) {
    const int8_t kept_stage = fixture.stage_index;
    // A regular-season match: the Eastern table takes it for its clubs and
    // the statistics count it once.
    if (fixture.stage_index < 2) fixture.stage_index = -1;
    LEAGUE::process_fixture(fixture, match_stats);
    if (last_stage_index == 1 && fixture.stage_index == -1) {
        COMP_STATS* kept = stats;
        stats = nullptr;
        for (int8_t k = 0; k <= 1; ++k) {
            fixture.stage_index = k;
            if (COMP* table = stages[static_cast<size_t>(k)]) table->process_fixture(fixture, match_stats);
        }
        stats = kept;
    }
    fixture.stage_index = kept_stage;
    return 1;
}

bool USA_MLS::process_day(const DATE* today, int8_t end_of_day) {
    // The season is recorded once the MLS Cup is over.
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

void USA_MLS::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(kSource, 1358);
        return;
    }
    bool made = true;
    if (last_stage_index == 1)
        made = create_play_off_stage();
    else if (last_stage_index == 2)
        made = create_final();
    // A stage that cannot be made ends the season with those played.
    if (!made) planned_stage_count = last_stage_index + 1;
}

std::vector<const LEAGUE_ROW*> USA_MLS::play_off_order(const LEAGUE_ROW* const top[3][3]) {
    std::vector<const LEAGUE_ROW*> place[3];
    for (int p = 0; p < 3; ++p) {
        for (int c = 0; c < 3; ++c) place[p].push_back(top[c][p]);
        std::stable_sort(place[p].begin(), place[p].end(), [](const LEAGUE_ROW* a, const LEAGUE_ROW* b) {
            return a->overall.points > b->overall.points;
        });
    }
    const std::vector<const LEAGUE_ROW*>& winners = place[0];
    const std::vector<const LEAGUE_ROW*>& runners = place[1];
    const std::vector<const LEAGUE_ROW*>& thirds = place[2];
    return {thirds[0], winners[0], thirds[1], winners[1], runners[0], winners[2], runners[1], runners[2]};
}

bool USA_MLS::create_play_off_stage() {
    const LEAGUE_ROW* top[3][3] = {};
    for (int c = 0; c < 3; ++c) {
        LEAGUE* t = conference_table(c - 1);
        if (!t || t->rows.size() < 3) {
            report_failure(kSource, 1407);
            return false;
        }
        t->sort_table();
        for (int p = 0; p < 3; ++p) top[c][p] = &t->rows[static_cast<size_t>(p)];
    }
    std::vector<qx3_club*> clubs;
    for (const LEAGUE_ROW* r : play_off_order(top)) clubs.push_back(r->club);
    COMP_SCHEDULE table;
    get_schedule(2, table);
    auto* stage = new (std::nothrow) CUP_STAGE(this, 8, clubs.data(), 2, record, cup_rounds_from_schedule(table),
                                               season_year, 2, COMP_DOMESTIC_CLUBS, MLS_PLAY_OFFS, 18, 1, false, 0,
                                               nullptr);
    if (!stage) {
        report_failure(kSource, 1469);
        return false;
    }
    stages[2] = stage;
    last_stage_index = 2;
    stage->complete_round(0);
    return true;
}

bool USA_MLS::create_final() {
    CUP_STAGE* play_offs = cup_stage(2);
    std::vector<qx3_club*> clubs;
    if (play_offs)
        for (const CUP_TEAM_ENTRY& e : play_offs->entries)
            if (e.club && e.fate == CUP_FATE_WINNER && clubs.size() < 2) clubs.push_back(e.club);
    if (clubs.size() != 2) {
        report_failure(kSource, 1502);
        return false;
    }
    COMP_SCHEDULE table;
    get_schedule(3, table);
    auto* stage = new (std::nothrow) CUP_STAGE(this, 2, clubs.data(), 1, record, cup_rounds_from_schedule(table),
                                               season_year, 3, COMP_DOMESTIC_CLUBS, MLS_CUP, 20, 0, false, 0, nullptr);
    if (!stage) {
        report_failure(kSource, 1527);
        return false;
    }
    stages[3] = stage;
    last_stage_index = 3;
    stage->complete_round(0);
    return true;
}

void USA_MLS::record_season_history() {
    if (CUP_STAGE* final_tie = cup_stage(3)) final_tie->record_season_history();
}

int16_t USA_MLS::get_club_list(std::vector<qx3_club*>& out) {
    out.clear();
    for (int32_t c = -1; c <= 1; ++c)
        if (LEAGUE* t = conference_table(c))
            for (const LEAGUE_ROW& r : t->rows)
                if (r.club) out.push_back(r.club);
    return static_cast<int16_t>(out.size());
}

void USA_MLS::rank_teams() {
    if (!stats) {
        report_failure(kSource, 1646);
        return;
    }
    for (int32_t c = -1; c <= 1; ++c) {
        LEAGUE* t = conference_table(c);
        if (!t) continue;
        std::vector<qx3_club*> clubs;
        for (const LEAGUE_ROW& r : t->rows) clubs.push_back(r.club);
        std::stable_sort(clubs.begin(), clubs.end(), [](const qx3_club* a, const qx3_club* b) {
            if (!a || !b) return a != nullptr && b == nullptr;
            return a->reputation > b->reputation;
        });
        static const uint8_t kPositions[4] = {1, 4, 7, 10};
        for (size_t k = 0; k < clubs.size() && k < 4; ++k)
            if (clubs[k]) stats->set_team_position(clubs[k], kPositions[k]);
    }
}

void USA_MLS::map_zones(int32_t stage_index, uint8_t& position, uint8_t& best, uint8_t& worst) {
    if (stage_index < 2) {
        auto map = [](uint8_t v, uint8_t top, uint8_t fourth) {
            if (v >= 1 && v <= 3) return top;
            if (v == 4) return fourth;
            return v;
        };
        position = map(position, 3, 7);
        best = map(best, 1, 10);
        worst = map(worst, 7, 10);
    } else if (stage_index == 2) {
        position = static_cast<uint8_t>(2 * position - 1);
        best = static_cast<uint8_t>(2 * best - 1);
        worst = static_cast<uint8_t>(2 * worst - 1);
    }
}

TEAM_STATS_ROW* USA_MLS::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position, uint8_t best,
                                              uint8_t worst) {
    map_zones(stage_index, position, best, worst);
    return COMP::set_club_table_zones(club, -1, position, best, worst);
}

int32_t USA_MLS::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE* fixture,
                                  int32_t) {
    if (!club) return 0;
    if (fixture) stage_index = fixture->stage_index;
    if (stage_index < 2) {
        if (static_cast<int8_t>(fate) == FATE_QUALIFIED_B) {
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, MLS_PLAY_OFFS, kQuarterFinals, 40);
            return 0;
        }
        if (static_cast<int8_t>(fate) == FATE_NOTHING_TO_PLAY_FOR) {
            const int16_t code = stage_index == -1 ? MLS_EASTERN : stage_index == 0 ? MLS_CENTRAL : MLS_WESTERN;
            if (staff_records) staff_records->add_failed_to_qualify(club, record, code);
            return -1;
        }
        return 0;
    }
    const uint8_t f = static_cast<uint8_t>(fate);
    if (stage_index == 2) {
        if (f == CUP_FATE_WINNER) {
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, MLS_CUP, kFinalRound, 80);
        } else if (fixture) {
            const uint8_t weight = static_cast<uint8_t>(scale_by_position(50, 70, fixture->round_index, 2));
            if (f == CUP_FATE_IN)
                STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, fixture->stage_code, fixture->round_code,
                                                               weight);
            else if (f == CUP_FATE_OUT || f == CUP_FATE_RUNNER_UP)
                STAFF_RECORDS_REPORTS::add_knocked_out_in_round(club, record, fixture->stage_code, fixture->round_code,
                                                                weight);
        }
        return 0;
    }
    if (f == CUP_FATE_WINNER) STAFF_RECORDS_REPORTS::add_league_champions(club, record);
    return 0;
}

void USA_MLS::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                              int32_t value_2, int32_t full, COMP_TEXT* text) {
    if (!text) return;
    const int32_t stage = fixture ? fixture->stage_index : value_2;
    const qx3_club* club = comp_records::club_at(club_index);
    if (!club || !record) return;
    char out[600];
    const int g = club->short_name_gender;
    const int cg = record->short_name_gender;
    if (!fixture && stage < 2) {
        if (static_cast<int8_t>(fate) != FATE_QUALIFIED_B) return;
        if (full) {
            const int16_t code = stage == -1 ? MLS_EASTERN : stage == 0 ? MLS_CENTRAL : MLS_WESTERN;
            build_group_qualification_text(club_index, code, record, 6, true, text);
            return;
        }
        lang_sprintf(out, "{}<%s - Team Name>{} qualify for quarter finals", g, g, club->short_name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
        return;
    }
    if (!fixture || (stage != 2 && stage != 3)) return;
    if (full || static_cast<uint8_t>(fate) != CUP_FATE_WINNER) {
        COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    lang_sprintf(out,
                 stage == 2 ? "{}<%s - Team Name)>{} qualify for {}<%s Competition Name>{} final"
                            : "{}<%s - Team Name)>{} win {}<%s Competition Name>{}",
                 g, g, cg, cg, club->short_name, record->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
    text->add_link(record->short_name, LINK_COMPETITION, object_of(record));
}

void USA_MLS::start_new_season() {
    season_end_done = 0;
    free_table();
    schedule.clear();
    schedule_count = 0;
    planned_stage_count = STAGES;
    nation_frame::drop_stages(*this);
    if (stats) stats->end_season(1);
    season_year = static_cast<int16_t>(season_year + 1);
    season_complete = 0;
    finished = 0;
    if (setup_season() != 1) {
        report_failure(kSource, 1186);
        return;
    }
    if (select_clubs() != 1) {
        report_failure(kSource, 1193);
        return;
    }
    if (build_conferences() != 1) {
        report_failure(kSource, 1199);
        return;
    }
    if (sort_table() != 1) {
        report_failure(kSource, 1206);
        return;
    }
    rank_teams();
    // The change-over renews the officials right after.
    notify_manager_manager();
}
