// The English leagues' shared calendars, play-off and fate work.
#include "eng_common.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_texts.h"
#include "comp_text.h"
#include "cup_stage.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "nation_frame.h"
#include "officials_manager.h"
#include "utils.h"
#include "well_known.h"

#include <cstdint>
#include <new>

namespace england {

namespace {
constexpr const char* kSource = "eng_common.cpp";

using nation_frame::MATCHDAY;
using nation_frame::PICK;

using namespace nation_frame::calendar_names;

constexpr PICK NO{};
constexpr PICK SUN_PM{SUN, 1, 2};
constexpr PICK MON_EVE{MON, 2, 2};
constexpr PICK TUE_EVE{TUE, 2, 2};
constexpr PICK FRI_EVE{FRI, 2, 2};
constexpr PICK WED_EVE{WED, 2, 2};
constexpr PICK SUN_AM{SUN, 0, 2};

// Matchday shorthands: Saturday afternoons this year or next.
constexpr MATCHDAY sat(int8_t day, int8_t month, PICK a = NO, PICK b = NO) { return {day, month, 0, SAT, 1, a, b}; }
constexpr MATCHDAY sat1(int8_t day, int8_t month, PICK a = NO, PICK b = NO) { return {day, month, 1, SAT, 1, a, b}; }
constexpr MATCHDAY eve(int8_t day, int8_t month, int8_t year_offset, int8_t weekday, PICK a = NO, PICK b = NO) {
    return {day, month, year_offset, weekday, 2, a, b};
}

// Index -1 marks the place of the Christmas programme.
constexpr MATCHDAY CHRISTMAS{-1, 0, 0, -1, 0};

const MATCHDAY kPremier[] = {
    sat(19, AUG), eve(23, AUG, 0, WED, TUE_EVE), sat(26, AUG, SUN_PM, MON_EVE), eve(6, SEP, 0, WED, TUE_EVE),
    sat(9, SEP, SUN_PM, MON_EVE), sat(16, SEP, SUN_PM, MON_EVE), sat(23, SEP, SUN_PM, MON_EVE),
    sat(30, SEP, SUN_PM), sat(13, OCT, SUN_PM, MON_EVE), sat(21, OCT, SUN_PM, SUN_AM),
    sat(28, OCT, SUN_PM, MON_EVE), sat(4, NOV, SUN_PM, MON_EVE), sat(11, NOV, SUN_PM, MON_EVE),
    sat(18, NOV, SUN_PM, MON_EVE), sat(25, NOV, SUN_PM, SUN_AM), sat(2, DEC, SUN_PM, MON_EVE),
    sat(9, DEC, SUN_PM, MON_EVE), sat(16, DEC, SUN_PM, MON_EVE), CHRISTMAS, CHRISTMAS, CHRISTMAS, CHRISTMAS,
    sat1(13, JAN, SUN_PM, MON_EVE), sat1(20, JAN, SUN_PM, MON_EVE), sat1(31, JAN, SUN_PM, MON_EVE),
    sat1(3, FEB, SUN_PM, MON_EVE), sat1(10, FEB, SUN_PM, MON_EVE), sat1(24, FEB, SUN_PM, MON_EVE),
    sat1(3, MAR, SUN_PM, MON_EVE), sat1(17, MAR, SUN_PM, MON_EVE), sat1(31, MAR, SUN_PM, MON_EVE),
    sat1(7, APR, SUN_PM, MON_EVE), sat1(14, APR), eve(18, APR, 1, WED), sat1(21, APR, SUN_PM, MON_EVE),
    sat1(28, APR, SUN_PM, MON_EVE), sat1(5, MAY, SUN_PM, MON_EVE), MATCHDAY{19, MAY, 1, SUN, 1},
};

const MATCHDAY kFootballLeague[] = {
    sat(12, AUG, SUN_PM), sat(19, AUG, SUN_PM), sat(26, AUG, FRI_EVE, SUN_PM), eve(28, AUG, 0, MON),
    sat(2, SEP, FRI_EVE), sat(9, SEP, FRI_EVE, SUN_PM), eve(13, SEP, 0, WED), sat(16, SEP, FRI_EVE, SUN_PM),
    sat(23, SEP, FRI_EVE, SUN_PM), sat(30, SEP, FRI_EVE, SUN_PM), sat(7, OCT, FRI_EVE, SUN_PM),
    sat(14, OCT, SUN_PM), eve(17, OCT, 0, TUE, WED_EVE, WED_EVE), sat(21, OCT, FRI_EVE),
    eve(24, OCT, 0, TUE, WED_EVE, WED_EVE), sat(28, OCT, FRI_EVE, SUN_PM), sat(4, NOV, SUN_PM),
    sat(11, NOV, FRI_EVE, SUN_PM), sat(18, NOV, FRI_EVE), sat(25, NOV, FRI_EVE), sat(2, DEC, SUN_PM),
    sat(9, DEC, FRI_EVE, SUN_PM), sat(16, DEC, SUN_PM), CHRISTMAS, CHRISTMAS, CHRISTMAS, CHRISTMAS,
    sat1(13, JAN, FRI_EVE, SUN_PM), sat1(20, JAN, FRI_EVE, SUN_PM), sat1(3, FEB, FRI_EVE, SUN_PM),
    sat1(10, FEB, FRI_EVE, SUN_PM), sat1(17, FEB, FRI_EVE, SUN_PM), eve(20, FEB, 1, TUE, WED_EVE),
    sat1(24, FEB, FRI_EVE, SUN_PM), sat1(3, MAR, FRI_EVE, SUN_PM), eve(7, MAR, 1, WED), sat1(10, MAR),
    eve(17, MAR, 1, TUE, WED_EVE, WED_EVE), sat1(24, MAR, FRI_EVE), sat1(31, MAR, FRI_EVE),
    sat1(7, APR, FRI_EVE, SUN_PM), sat1(14, APR, FRI_EVE), eve(16, APR, 1, MON), sat1(21, APR, FRI_EVE),
    sat1(28, APR, FRI_EVE), MATCHDAY{6, MAY, 1, SUN, 1},
};

const MATCHDAY kConference[] = {
    sat(15, AUG), eve(18, AUG, 0, TUE), sat(22, AUG), MATCHDAY{26, AUG, 0, WED, 1}, sat(29, AUG),
    eve(31, AUG, 0, MON), sat(5, SEP), eve(8, SEP, 0, TUE), sat(12, SEP), sat(19, SEP), eve(22, SEP, 0, TUE),
    sat(26, SEP), sat(3, OCT), sat(10, OCT), sat(24, OCT), sat(7, NOV), sat(14, NOV), sat(28, NOV),
    sat(5, DEC), sat(12, DEC), sat(19, DEC), CHRISTMAS, CHRISTMAS, sat1(2, JAN), sat1(9, JAN), sat1(16, JAN),
    sat1(23, JAN), sat1(30, JAN), sat1(6, FEB), sat1(13, FEB), sat1(20, FEB), sat1(27, FEB), sat1(6, MAR),
    eve(9, MAR, 1, TUE), sat1(13, MAR), sat1(20, MAR), sat1(27, MAR), sat1(3, APR), eve(5, APR, 1, MON),
    sat1(10, APR), sat1(24, APR), sat1(1, MAY),
};

// The distance in days of entry `index`'s date from 1 December of the
// season year.
int32_t days_after_first_december(const std::vector<LEAGUE_SCHEDULE_ENTRY>& s, size_t index, int16_t year) {
    const DATE d = DATE::from_day_of_year(static_cast<int16_t>(s[index].day_of_year),
                                          static_cast<uint16_t>(year + s[index].year_offset));
    return d.days_since(DATE::from_day_month_year(1, DEC, year, -1));
}

// Builds a calendar from its table: the Christmas places get the fixed
// days chosen by the date of the matchday before them; two matchdays on one
// date are then set apart.
template <size_t N>
std::vector<LEAGUE_SCHEDULE_ENTRY> build(const MATCHDAY (&table)[N], int16_t year, bool with_picks,
                                         bool conference) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s;
    s.reserve(N);
    for (size_t i = 0; i < N; ++i) {
        const int16_t index = static_cast<int16_t>(i);
        if (table[i].day != -1) {
            MATCHDAY m = table[i];
            if (!with_picks) m.first = m.second = NO;
            nation_frame::set_matchday(s, index, m, year);
            continue;
        }
        // The first Christmas place: its days hang on the Saturday before.
        size_t run = 0;
        while (i + run < N && table[i + run].day == -1) ++run;
        const int32_t difference = i > 0 ? days_after_first_december(s, i - 1, year) : -1;
        FIXED_DAY days[4] = {};
        const bool ok = conference ? conference_christmas_pair(difference, days) : christmas_programme(difference, days);
        for (size_t k = 0; k < run; ++k) {
            // Without a programme the places keep the Saturday before, and
            // the clash rule below spreads them over the next free weeks.
            const FIXED_DAY& d = ok ? days[k] : FIXED_DAY{16, DEC, 0, 1};
            nation_frame::set_matchday(s, static_cast<int16_t>(i + k), MATCHDAY{d.day, d.month, d.year_offset, -1, d.slot},
                                       year);
        }
        i += run - 1;
    }
    nation_frame::separate_clashing_matchdays(s, year);
    return s;
}
}  // namespace

bool conference_played() {
    const int32_t e = well_known::ENGLAND;
    return e >= 0 && e < database.nation_count && (database.nations[e].league_selection & 4) != 0;
}

bool christmas_programme(int32_t difference, FIXED_DAY out[4]) {
    static const FIXED_DAY kProgrammes[7][4] = {
        {{20, DEC, 0, 1}, {27, DEC, 0, 1}, {30, DEC, 0, 2}, {3, JAN, 1, 1}},
        {{21, DEC, 0, 1}, {26, DEC, 0, 1}, {28, DEC, 0, 1}, {1, JAN, 1, 1}},
        {{22, DEC, 0, 1}, {26, DEC, 0, 1}, {29, DEC, 0, 1}, {1, JAN, 1, 1}},
        {{23, DEC, 0, 1}, {26, DEC, 0, 1}, {30, DEC, 0, 1}, {1, JAN, 1, 1}},
        {{21, DEC, 0, 2}, {26, DEC, 0, 1}, {31, DEC, 0, 1}, {4, JAN, 1, 2}},
        {{22, DEC, 0, 2}, {26, DEC, 0, 1}, {28, DEC, 0, 2}, {1, JAN, 1, 1}},
        {{26, DEC, 0, 1}, {28, DEC, 0, 2}, {2, JAN, 1, 1}, {5, JAN, 1, 2}},
    };
    if (difference < 12 || difference > 18) {
        report_failure(kSource, 200);
        return false;
    }
    for (int k = 0; k < 4; ++k) out[k] = kProgrammes[difference - 12][k];
    return true;
}

bool conference_christmas_pair(int32_t difference, FIXED_DAY out[2]) {
    static const FIXED_DAY kPairs[7][2] = {
        {{23, DEC, 0, 1}, {26, DEC, 0, 1}}, {{21, DEC, 0, 2}, {26, DEC, 0, 1}}, {{26, DEC, 0, 1}, {29, DEC, 0, 2}},
        {{26, DEC, 0, 1}, {28, DEC, 0, 2}}, {{27, DEC, 0, 1}, {30, DEC, 0, 2}}, {{26, DEC, 0, 1}, {28, DEC, 0, 1}},
        {{26, DEC, 0, 1}, {29, DEC, 0, 1}},
    };
    if (difference < 15 || difference > 21) {
        report_failure(kSource, 220);
        return false;
    }
    out[0] = kPairs[difference - 15][0];
    out[1] = kPairs[difference - 15][1];
    return true;
}

std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year) {
    return build(kPremier, season_year, true, false);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> football_league_calendar(int16_t season_year, bool with_picks) {
    return build(kFootballLeague, season_year, with_picks, false);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> conference_calendar(int16_t season_year) {
    return build(kConference, season_year, false, true);
}

std::vector<CUP_ROUND> playoff_rounds(int16_t season_year, LOWER division) {
    std::vector<CUP_ROUND> r(2);
    set_date_entry(r, 0, 7, MAY, 1, MON, season_year);
    set_cup_round_date(r, 0, 12, MAY, 1, SAT, 1, season_year, 0);
    set_date_entry(r, 1, 17, MAY, 1, THU, season_year);
    // The final at the national stadium (venue rule 4).
    if (division == FIRST)
        set_cup_round_date(r, 1, 28, MAY, 1, MON, 2, season_year, 4);
    else if (division == SECOND)
        set_cup_round_date(r, 1, 27, MAY, 1, SUN, 1, season_year, 4);
    else
        set_cup_round_date(r, 1, 26, MAY, 1, SAT, 1, season_year, 4);
    CUP_ROUND& semi = r[0];
    semi.round_code = PLAYOFF_SEMI_FINAL;
    semi.fixture_round = 0;
    semi.tie_count = 2;
    semi.team_count = 4;
    semi.entrant_count = 4;
    semi.first_entrant = 0;
    semi.legs = 2;
    semi.replay_days = 4;
    // Ties in entry order; the second leg goes to extra time and penalties.
    semi.match_rules = ROUND_FIXED_PAIRING | RULE_NO_AWAY_GOALS;
    semi.replay_rules = RULE_EXTRA_TIME | RULE_SHOOTOUT;
    semi.fixture_type = 5;
    CUP_ROUND& final_round = r[1];
    final_round.round_code = PLAYOFF_FINAL;
    final_round.fixture_round = 1;
    final_round.tie_count = 1;
    final_round.team_count = 2;
    final_round.entrant_count = 0;
    final_round.legs = 1;
    final_round.replay_days = 0;
    final_round.match_rules = RULE_EXTRA_TIME | RULE_SHOOTOUT;
    final_round.replay_rules = 0;
    final_round.fixture_type = 5;
    return r;
}

void advance_to_playoff(LEAGUE& league, LOWER division, const char* source) {
    if (league.last_stage_index + 1 >= league.planned_stage_count) {
        report_failure(source, 300);
        return;
    }
    static const int kPlaces[2][4] = {{6, 3, 5, 4}, {7, 4, 6, 5}};
    const int* places = kPlaces[division == THIRD ? 1 : 0];
    qx3_club* clubs[4] = {};
    for (int k = 0; k < 4; ++k) {
        const size_t at = static_cast<size_t>(places[k] - 1);
        clubs[k] = at < league.rows.size() ? league.rows[at].club : nullptr;
        // A table short of the play-off places makes no stage.
        if (!clubs[k]) {
            report_failure(source, 301);
            return;
        }
    }
    const std::vector<CUP_ROUND> rounds = playoff_rounds(league.season_year, division);
    // The fixed tree keeps the entry order in the semi-finals: the
    // lower-placed club of each tie at home in the first leg.
    auto* stage = new (std::nothrow) CUP_STAGE(&league, 4, clubs, 2, league.record, rounds, league.season_year, 0,
                                               COMP_DOMESTIC_CLUBS, PLAYOFF_STAGE_CODE, 20, 1, false, 0, nullptr);
    if (!stage) {
        report_failure(source, 302);
        return;
    }
    if (league.stages.size() < 1) league.stages.assign(1, nullptr);
    league.stages[0] = stage;
    league.last_stage_index = 0;
    stage->complete_round(0);
}

int32_t record_lower_fate(LEAGUE& league, qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery) {
    if (!club) return 0;
    if (stage_index == -1) {
        switch (fate) {
        case FATE_PROMOTED: STAFF_RECORDS_REPORTS::add_promotion(club, league.record, 100); break;
        case FATE_PROMOTION_PLAY_OFF:
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, league.record, PLAYOFF_STAGE_CODE, PLAYOFF_SEMI_FINAL,
                                                           30);
            break;
        case FATE_RELEGATED: STAFF_RECORDS_REPORTS::add_relegation(club, league.record); break;
        case FATE_CHAMPIONS: STAFF_RECORDS_REPORTS::add_league_champions(club, league.record); break;
        default: break;
        }
        return 0;
    }
    LEAGUE_ROW* row = league.find_club_row(club);
    if (!row) return 0;
    switch (fate) {
    case CUP_FATE_IN:
        STAFF_RECORDS_REPORTS::add_qualified_for_round(club, league.record, PLAYOFF_STAGE_CODE, PLAYOFF_FINAL, 15);
        break;
    case CUP_FATE_WINNER:
        STAFF_RECORDS_REPORTS::add_promotion(club, league.record, 50);
        row->fate = FATE_PROMOTED;
        if (delivery) *delivery = 1;
        break;
    case CUP_FATE_RUNNER_UP:
    case CUP_FATE_OUT:
    case -1:
        row->fate = FATE_NOTHING_TO_PLAY_FOR;
        break;
    default: break;
    }
    return 0;
}

bool build_lower_fate_text(const LEAGUE& league, int32_t club_index, int32_t fate, const FIXTURE* fixture,
                           int32_t full, COMP_TEXT* text) {
    if (!text || full || !fixture || fate != CUP_FATE_WINNER) return false;
    if (fixture->stage_code != PLAYOFF_STAGE_CODE || !league.record) return false;
    const qx3_club* club = comp_records::club_at(club_index);
    if (!club) return false;
    char out[400];
    const int g = club->short_name_gender;
    lang_sprintf(out, "{}<%s - Team Name(e.g.Brighton)>{} win promotion", g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(club)));
    return true;
}

void lower_table_zones(LOWER division, int32_t stage_index, uint8_t& expected, uint8_t& best, uint8_t& worst) {
    // The play-off band: 3rd to 6th, or 4th to 7th in the Third Division.
    const uint8_t top = division == THIRD ? 4 : 3;
    const uint8_t bottom = static_cast<uint8_t>(top + 3);
    if (stage_index == -1) {
        if (best >= top && best <= bottom) best = top;
        if (worst >= top && worst <= bottom) worst = bottom;
    } else if (stage_index == 0) {
        auto lift = [&](uint8_t& v) {
            if (v >= 1 && v <= 3) v = static_cast<uint8_t>(v + top - 1);
        };
        lift(best);
        lift(worst);
        lift(expected);
    }
}

int32_t set_up_small_cup_season(CUP& cup, int32_t prize, const char* source) {
    cup.prize_base = prize;
    nation_frame::fetch_cup_calendar(cup, source, 40);
    return 1;
}

}  // namespace england
