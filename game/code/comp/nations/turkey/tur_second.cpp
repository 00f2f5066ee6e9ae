// The Turkish Second Division: its autumn groups, the spring's promotion
// and classification groups, the play-off, and the fates written back into
// the autumn rows.
#include "tur_second.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "officials_manager.h"
#include "well_known.h"

#include <algorithm>
#include <new>

namespace {
constexpr const char* kSource = "tur_second.cpp";
constexpr int16_t kGroupOneClubs = 10;
constexpr size_t kPromotionClubs = 10;
constexpr size_t kMostClassificationClubs = 9;
constexpr size_t kPlayOffClubs = 8;

using namespace nation_frame::calendar_names;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

struct ROUND_DAY {
    int8_t day, month, weekday;
};
// The autumn: Sundays from August to December; group 2's table adds four
// Wednesday evenings (entries 3, 5, 11 and 16 of its 22).
const ROUND_DAY kAutumn[18] = {
    {13, AUG, SUN}, {20, AUG, SUN}, {27, AUG, SUN}, {3, SEP, SUN},  {10, SEP, SUN}, {17, SEP, SUN},
    {24, SEP, SUN}, {1, OCT, SUN},  {8, OCT, SUN},  {15, OCT, SUN}, {22, OCT, SUN}, {29, OCT, SUN},
    {5, NOV, SUN},  {12, NOV, SUN}, {19, NOV, SUN}, {26, NOV, SUN}, {3, DEC, SUN},  {10, DEC, SUN},
};
const ROUND_DAY kAutumnEleven[22] = {
    {13, AUG, SUN}, {20, AUG, SUN}, {27, AUG, SUN}, {30, AUG, WED}, {3, SEP, SUN},  {6, SEP, WED},
    {10, SEP, SUN}, {17, SEP, SUN}, {24, SEP, SUN}, {1, OCT, SUN},  {8, OCT, SUN},  {11, OCT, WED},
    {15, OCT, SUN}, {22, OCT, SUN}, {29, OCT, SUN}, {1, NOV, WED},  {5, NOV, SUN},  {12, NOV, SUN},
    {19, NOV, SUN}, {26, NOV, SUN}, {3, DEC, SUN},  {10, DEC, SUN},
};
// The promotion group: Sundays from January to May of the next year.
const ROUND_DAY kPromotion[18] = {
    {14, JAN, SUN}, {21, JAN, SUN}, {28, JAN, SUN}, {4, FEB, SUN},  {11, FEB, SUN}, {18, FEB, SUN},
    {25, FEB, SUN}, {4, MAR, SUN},  {11, MAR, SUN}, {25, MAR, SUN}, {1, APR, SUN},  {8, APR, SUN},
    {15, APR, SUN}, {22, APR, SUN}, {29, APR, SUN}, {6, MAY, SUN},  {13, MAY, SUN}, {20, MAY, SUN},
};
// The classification groups from February; the nine-club group's table
// adds four Wednesday evenings.
const ROUND_DAY kClassification[14] = {
    {11, FEB, SUN}, {18, FEB, SUN}, {25, FEB, SUN}, {4, MAR, SUN},  {11, MAR, SUN}, {18, MAR, SUN}, {25, MAR, SUN},
    {8, APR, SUN},  {15, APR, SUN}, {22, APR, SUN}, {29, APR, SUN}, {6, MAY, SUN},  {13, MAY, SUN}, {20, MAY, SUN},
};
const ROUND_DAY kClassificationNine[18] = {
    {11, FEB, SUN}, {14, FEB, WED}, {18, FEB, SUN}, {25, FEB, SUN}, {4, MAR, SUN},  {7, MAR, WED},
    {11, MAR, SUN}, {18, MAR, SUN}, {25, MAR, SUN}, {28, MAR, WED}, {8, APR, SUN},  {15, APR, SUN},
    {22, APR, SUN}, {25, APR, WED}, {29, APR, SUN}, {6, MAY, SUN},  {13, MAY, SUN}, {20, MAY, SUN},
};

// Venue 40: the best free ground of the nation that is neither club's.
constexpr int32_t kNeutralVenue = 40;
const nation_frame::CUP_ROUND_ROW kPlayOff[3] = {
    {21, MAY, 1, MON, 26, MAY, 1, SAT, 1, kNeutralVenue, 120, 0, {3, 0, 0}, 5, 8, 4, 8, 0, 0, 0, 0, 0, 0, 0},
    {27, MAY, 1, SUN, 28, MAY, 1, MON, 2, kNeutralVenue, 130, 0, {3, 0, 0}, 5, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0},
    {29, MAY, 1, TUE, 30, MAY, 1, WED, 2, kNeutralVenue, 150, 0, {3, 0, 0}, 5, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0},
};

std::vector<LEAGUE_SCHEDULE_ENTRY> build(const ROUND_DAY* days, int16_t count, int8_t year_offset,
                                         int16_t season_year, const std::function<bool(int16_t)>& televised) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(static_cast<size_t>(count));
    for (int16_t i = 0; i < count; ++i) {
        const ROUND_DAY& d = days[i];
        nation_frame::MATCHDAY m{d.day, d.month, year_offset, d.weekday, static_cast<uint8_t>(d.weekday == SUN ? 1 : 2)};
        if (televised(i)) m.first = nation_frame::PICK{SAT, 1, 1};
        nation_frame::set_matchday(s, i, m, season_year);
    }
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

bool by_reputation(const qx3_club* a, const qx3_club* b) {
    if (!a || !b) return a && !b;
    if (a->reputation != b->reputation) return a->reputation > b->reputation;
    return a->id < b->id;
}

// The won, drawn and lost counts, goals and points of a block; the matches
// played start again.
void carry(const LEAGUE_BLOCK& from, LEAGUE_BLOCK& to) {
    to.played = 0;
    to.won = from.won;
    to.drawn = from.drawn;
    to.lost = from.lost;
    to.goals_for = from.goals_for;
    to.goals_against = from.goals_against;
    to.points = from.points;
}

uint8_t clamp8(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }
}  // namespace

TUR_SECOND::TUR_SECOND(int16_t season_year, qx3_club_comp* comp_record) {
    importance = 20;
    const nation_frame::CONSTRUCTED made = nation_frame::construct_league(
        *this, season_year, comp_record, 37, STAGES, [this] { return select_clubs(); }, kSource);
    if (made != nation_frame::CONSTRUCT_NEW) return;
    for (int32_t i = 0; i < 4; ++i) create_group_stage(i);
    rank_teams();
}

TUR_SECOND::~TUR_SECOND() = default;

qx3_club_comp* TUR_SECOND::group_record(int32_t group) {
    switch (group) {
    case 1: return nation_frame::record_at(well_known::TURKISH_SECOND_DIVISION_GROUP_1);
    case 2: return nation_frame::record_at(well_known::TURKISH_SECOND_DIVISION_GROUP_2);
    case 3: return nation_frame::record_at(well_known::TURKISH_SECOND_DIVISION_GROUP_3);
    case 4: return nation_frame::record_at(well_known::TURKISH_SECOND_DIVISION_GROUP_4);
    case 5: return nation_frame::record_at(well_known::TURKISH_SECOND_DIVISION_GROUP_5);
    default: return nullptr;
    }
}

int32_t TUR_SECOND::group_of(const qx3_club_comp* r) {
    if (!r) return 0;
    for (int32_t g = 1; g <= 5; ++g)
        if (r == group_record(g)) return g;
    return 0;
}

LEAGUE* TUR_SECOND::league_stage(int32_t index) const {
    if (index < 0 || index > LAST_CLASSIFICATION || index > last_stage_index ||
        static_cast<size_t>(index) >= stages.size())
        return nullptr;
    return dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(index)]);
}

CUP_STAGE* TUR_SECOND::play_off() const {
    if (last_stage_index < PLAY_OFF || static_cast<size_t>(PLAY_OFF) >= stages.size()) return nullptr;
    return dynamic_cast<CUP_STAGE*>(stages[static_cast<size_t>(PLAY_OFF)]);
}

LEAGUE* TUR_SECOND::autumn_table(int32_t group) {
    if (group == 1) return this;
    return group >= 2 && group <= 5 ? league_stage(group - 2) : nullptr;
}

LEAGUE_ROW* TUR_SECOND::autumn_row(const qx3_club* club) {
    if (!club) return nullptr;
    LEAGUE* table = autumn_table(group_of(club->reserve_division));
    return table ? table->find_club_row(club) : nullptr;
}

std::vector<LEAGUE_SCHEDULE_ENTRY> TUR_SECOND::group_calendar(int16_t season_year, int32_t stage_index) {
    const bool eleven = stage_index == 0;
    return build(eleven ? kAutumnEleven : kAutumn, eleven ? 22 : 18, 0, season_year, [=](int16_t c) {
        if (eleven && (c == 1 || c == 5 || c == 9 || c == 15)) return false;
        return (stage_index + c + 1) % 5 == 0;
    });
}

std::vector<LEAGUE_SCHEDULE_ENTRY> TUR_SECOND::promotion_calendar(int16_t season_year) {
    return build(kPromotion, 18, 1, season_year, [](int16_t) { return true; });
}

std::vector<LEAGUE_SCHEDULE_ENTRY> TUR_SECOND::classification_calendar(int16_t season_year, int32_t stage_index) {
    const bool nine = stage_index == FIRST_CLASSIFICATION + 1;
    return build(nine ? kClassificationNine : kClassification, nine ? 18 : 14, 1, season_year,
                 [](int16_t) { return false; });
}

std::vector<CUP_ROUND> TUR_SECOND::play_off_rounds(int16_t season_year) {
    return nation_frame::cup_rounds(kPlayOff, 3, season_year);
}

bool TUR_SECOND::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index >= -1 && stage_index <= 3) {
        nation_frame::schedule_to_table(group_calendar(season_year, stage_index),
                                        static_cast<int16_t>(1001 + stage_index), out);
        return true;
    }
    if (stage_index == PROMOTION_GROUP) {
        nation_frame::schedule_to_table(promotion_calendar(season_year), PROMOTION_GROUP_CODE, out);
        return true;
    }
    if (stage_index >= FIRST_CLASSIFICATION && stage_index <= LAST_CLASSIFICATION) {
        nation_frame::schedule_to_table(classification_calendar(season_year, stage_index),
                                        static_cast<int16_t>(1136 + stage_index), out);
        return true;
    }
    if (stage_index == PLAY_OFF) {
        cup_rounds_to_schedule(play_off_rounds(season_year), PLAY_OFF_CODE, out);
        return true;
    }
    return false;
}

int32_t TUR_SECOND::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[2] = 0;
    rules.places[1] = 2;
    rules.upper = well_known::TURKISH_FIRST_DIVISION;
    rules.flags = 0;
    rules.substitutes_named = 7;
    const uint8_t kept = tie_break_rules[3];
    nation_frame::apply_league_rules(*this, rules);
    tie_break_rules[3] = kept;
    league_flags = 2;
    nation_frame::fetch_league_calendar(*this, kSource, 180);
    return 1;
}

int32_t TUR_SECOND::select_clubs() {
    const qx3_club_comp* group = group_record(1);
    team_count = kGroupOneClubs;
    matches_per_club = -1;
    rows.assign(static_cast<size_t>(kGroupOneClubs), LEAGUE_ROW{});
    int16_t found = 0;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && record && group; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division != record || c.reserve_division != group) continue;
        if (found == kGroupOneClubs) {
            // An eleventh club belongs to no division until one takes it.
            report_failure(kSource, 473);
            c.division = nullptr;
            break;
        }
        init_table_row(found++, &c, 0);
    }
    if (found < kGroupOneClubs) {
        rows.clear();
        return 0;
    }
    return 1;
}

void TUR_SECOND::create_group_stage(int32_t index) {
    if (index < 0 || index > 3) return;
    const int32_t group = index + 2;
    const qx3_club_comp* group_rec = group_record(group);
    const size_t size = index == 0 ? 11 : 10;
    std::vector<qx3_club*> clubs;
    const int32_t count = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < count && record && group_rec; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division != record || c.reserve_division != group_rec) continue;
        if (clubs.size() < size) {
            clubs.push_back(&c);
        } else {
            report_failure(kSource, 689);
            c.division = nullptr;
        }
    }
    if (clubs.size() < size) {
        // The group is left out; its place stays empty.
        report_failure(kSource, 702);
        return;
    }
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = group_calendar(season_year, index);
    static const uint8_t kPlaces[4] = {0, 2, 0, 0};
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, static_cast<int16_t>(size), clubs.data(), 2, record, dates.data(),
                     static_cast<int16_t>(dates.size()), win_points, draw_points, fixture_tag, tie_break_rules,
                     kPlaces, season_year, static_cast<int8_t>(index), static_cast<int16_t>(1001 + index), importance,
                     COMP_DOMESTIC_CLUBS, 0, league_flags, -1, 0, 2);
    if (!stage) {
        report_failure(kSource, 713);
        return;
    }
    if (stages.size() < static_cast<size_t>(STAGES)) stages.resize(static_cast<size_t>(STAGES), nullptr);
    stages[static_cast<size_t>(index)] = stage;
    last_stage_index = index;
}

bool TUR_SECOND::process_day(const DATE* today, int8_t end_of_day) {
    // The season's record waits for the spring stages and the play-off.
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

void TUR_SECOND::advance_stage() {
    if (last_stage_index >= PLAY_OFF) {
        report_failure(kSource, 617);
        return;
    }
    if (last_stage_index < PROMOTION_GROUP) {
        create_promotion_group();
        create_classification_groups();
        // Spring groups that could not be made stay empty places.
        last_stage_index = LAST_CLASSIFICATION;
        return;
    }
    create_play_off_stage();
    // Without its play-off the season still ends.
    last_stage_index = PLAY_OFF;
}

void TUR_SECOND::create_promotion_group() {
    std::vector<qx3_club*> clubs;
    for (int32_t group = 1; group <= 5; ++group) {
        LEAGUE* table = autumn_table(group);
        if (!table) continue;
        for (const LEAGUE_ROW& r : table->rows) {
            if (!r.club || r.fate != FATE_PROMOTION_PLAY_OFF) continue;
            if (clubs.size() < kPromotionClubs)
                clubs.push_back(r.club);
            else
                report_failure(kSource, 761);
        }
    }
    if (stages.size() < static_cast<size_t>(STAGES)) stages.resize(static_cast<size_t>(STAGES), nullptr);
    if (clubs.size() < 2) {
        report_failure(kSource, 770);
        return;
    }
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = promotion_calendar(season_year);
    static const uint8_t kPlaces[4] = {2, 3, 0, 0};
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, static_cast<int16_t>(clubs.size()), clubs.data(), 2, record, dates.data(),
                     static_cast<int16_t>(dates.size()), win_points, draw_points, fixture_tag, tie_break_rules,
                     kPlaces, season_year, PROMOTION_GROUP, PROMOTION_GROUP_CODE, 20, COMP_DOMESTIC_CLUBS, 0, 3, -1, 0,
                     2);
    if (!stage) {
        report_failure(kSource, 775);
        return;
    }
    stages[static_cast<size_t>(PROMOTION_GROUP)] = stage;
    last_stage_index = PROMOTION_GROUP;
}

void TUR_SECOND::create_classification_groups() {
    if (stages.size() < static_cast<size_t>(STAGES)) stages.resize(static_cast<size_t>(STAGES), nullptr);
    for (int32_t group = 1; group <= 5; ++group) {
        const int32_t index = PROMOTION_GROUP + group;
        LEAGUE* table = autumn_table(group);
        if (!table) continue;
        std::vector<const LEAGUE_ROW*> from;
        for (const LEAGUE_ROW& r : table->rows) {
            if (!r.club || r.fate == FATE_PROMOTION_PLAY_OFF) continue;
            if (from.size() < kMostClassificationClubs)
                from.push_back(&r);
            else
                report_failure(kSource, 832);
        }
        if (from.size() < 2) {
            report_failure(kSource, 840);
            continue;
        }
        std::vector<qx3_club*> clubs;
        for (const LEAGUE_ROW* r : from) clubs.push_back(r->club);
        const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = classification_calendar(season_year, index);
        static const uint8_t kPlaces[4] = {0, 1, 0, 1};
        auto* stage = new (std::nothrow)
            LEAGUE_STAGE(this, static_cast<int16_t>(clubs.size()), clubs.data(), 2, record, dates.data(),
                         static_cast<int16_t>(dates.size()), win_points, draw_points, fixture_tag, tie_break_rules,
                         kPlaces, season_year, static_cast<int8_t>(index), static_cast<int16_t>(1136 + index), 20,
                         COMP_DOMESTIC_CLUBS, 0, 2, -1, 0, 2);
        if (!stage) {
            // The remaining groups are not made.
            report_failure(kSource, 845);
            return;
        }
        stages[static_cast<size_t>(index)] = stage;
        last_stage_index = index;
        // The autumn's results carry over; the matches played start again.
        for (const LEAGUE_ROW* r : from) {
            LEAGUE_ROW* to = stage->find_club_row(r->club);
            if (!to) continue;
            carry(r->overall, to->overall);
            carry(r->home, to->home);
            carry(r->away, to->away);
        }
        stage->sort_table();
    }
}

void TUR_SECOND::create_play_off_stage() {
    std::vector<qx3_club*> clubs;
    if (LEAGUE* group = league_stage(PROMOTION_GROUP))
        for (const LEAGUE_ROW& r : group->rows) {
            if (!r.club || r.fate != FATE_PROMOTION_PLAY_OFF) continue;
            if (clubs.size() < kPlayOffClubs)
                clubs.push_back(r.club);
            else
                report_failure(kSource, 907);
        }
    for (int32_t index = FIRST_CLASSIFICATION; index <= LAST_CLASSIFICATION; ++index) {
        LEAGUE* group = league_stage(index);
        if (!group || group->rows.empty() || !group->rows[0].club) continue;
        if (clubs.size() < kPlayOffClubs)
            clubs.push_back(group->rows[0].club);
        else
            report_failure(kSource, 918);
    }
    if (stages.size() < static_cast<size_t>(STAGES)) stages.resize(static_cast<size_t>(STAGES), nullptr);
    if (clubs.size() < kPlayOffClubs) {
        // No knock-out of fewer than eight: nobody goes up through it.
        report_failure(kSource, 925);
        return;
    }
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, static_cast<int16_t>(kPlayOffClubs), clubs.data(), 3, record, play_off_rounds(season_year),
                  season_year, PLAY_OFF, COMP_DOMESTIC_CLUBS, PLAY_OFF_CODE, 20, 0, false, 0, nullptr);
    if (!stage) {
        report_failure(kSource, 930);
        return;
    }
    stages[static_cast<size_t>(PLAY_OFF)] = stage;
    last_stage_index = PLAY_OFF;
    stage->complete_round(0);
}

int32_t TUR_SECOND::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE*,
                                     int32_t) {
    if (!club || !record) return 0;
    if (stage_index >= -1 && stage_index <= 3) {
        if (fate == FATE_PROMOTION_PLAY_OFF)
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, PROMOTION_GROUP_CODE, 0, 40);
        return 0;
    }
    if (stage_index > PLAY_OFF || !club->reserve_division) return 0;
    if (group_of(club->reserve_division) == 0) {
        report_failure(kSource, stage_index == PROMOTION_GROUP ? 993 : stage_index == PLAY_OFF ? 1079 : 1037);
        return -1;
    }
    LEAGUE_ROW* row = autumn_row(club);
    if (!row) return -1;
    const int8_t f = static_cast<int8_t>(fate);
    if (stage_index == PROMOTION_GROUP) {
        if (f != FATE_PROMOTED && f != FATE_CHAMPIONS) return -1;
        // A runner-up that goes on to win the group is promoted once.
        const bool already = row->fate == FATE_PROMOTED || row->fate == FATE_CHAMPIONS;
        row->fate = f;
        if (!already) STAFF_RECORDS_REPORTS::add_promotion(club, record, 100);
        return 0;
    }
    if (stage_index <= LAST_CLASSIFICATION) {
        if (f == FATE_RELEGATED) {
            row->fate = FATE_RELEGATED;
            STAFF_RECORDS_REPORTS::add_relegation(club, record);
        }
        return 0;
    }
    if (static_cast<uint8_t>(fate) == CUP_FATE_WINNER) {
        row->fate = FATE_PROMOTED;
        STAFF_RECORDS_REPORTS::add_promotion(club, record, 100);
    }
    return 0;
}

void TUR_SECOND::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                 int32_t value_2, int32_t full, COMP_TEXT* text) {
    const int32_t stage = fixture ? fixture->stage_index : value_2;
    // The play-off's news carries no text of its own.
    if (stage >= PLAY_OFF) return;
    if (stage <= 3) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    const qx3_club* club = comp_records::club_at(club_index);
    if (!club || !text) return;
    const int8_t f = static_cast<int8_t>(fate);
    char out[600];
    const int g = club->short_name_gender;
    if (stage == PROMOTION_GROUP) {
        if (full) {
            LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
            return;
        }
        if (f != FATE_PROMOTED && f != FATE_CHAMPIONS) return;
        lang_sprintf(out, "{}<%s - Team Name(e.g.Brighton)>{} win promotion", g, g, club->short_name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
        return;
    }
    if (f == FATE_RELEGATED) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    if (f != FATE_PROMOTION_PLAY_OFF || !record) return;
    const int lg = record->short_name_gender;
    if (full)
        lang_sprintf(out, "{}<%s Team Name>{} have qualified for the playoff of the {}<%s - First Division>{}.", g, g,
                     lg, lg, club->short_name, record->short_name);
    else
        lang_sprintf(out, "{}<%s Team Name>{} qualify for playoff", g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
    text->add_link(record->short_name, LINK_COMPETITION, object_of(record));
}

int16_t TUR_SECOND::get_club_list(std::vector<qx3_club*>& out) {
    out.clear();
    for (int32_t group = 1; group <= 5; ++group)
        if (LEAGUE* table = autumn_table(group))
            for (const LEAGUE_ROW& r : table->rows) out.push_back(r.club);
    return static_cast<int16_t>(out.size());
}

void TUR_SECOND::rank_teams() {
    if (!stats) {
        report_failure(kSource, 1267);
        return;
    }
    for (int32_t group = 1; group <= 5; ++group) {
        LEAGUE* table = autumn_table(group);
        if (!table) continue;
        std::vector<qx3_club*> clubs;
        for (const LEAGUE_ROW& r : table->rows) clubs.push_back(r.club);
        std::sort(clubs.begin(), clubs.end(), by_reputation);
        // The five groups' strongest clubs share position 1, the second
        // ones 6, and so on.
        for (size_t k = 0; k < clubs.size(); ++k)
            if (clubs[k]) stats->set_team_position(clubs[k], clamp8(static_cast<int32_t>(5 * k + 1)));
    }
}

TEAM_STATS_ROW* TUR_SECOND::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t p, uint8_t b,
                                                 uint8_t w) {
    if (!club) return nullptr;
    // Worked out in full and kept within a byte.
    if (stage_index >= -1 && stage_index <= 3)
        return COMP::set_club_table_zones(club, -1, clamp8(5 * (5 * p - 4) + 1), 1, w < 3 ? 36 : 231);
    if (stage_index == PROMOTION_GROUP) {
        const int32_t bp = p < 3 ? 1 : p;
        const int32_t e = w <= 2 ? 1 : w <= 5 ? 5 : w;
        return COMP::set_club_table_zones(club, -1, clamp8(5 * bp + 1), 1, clamp8(5 * e + 1));
    }
    if (stage_index >= FIRST_CLASSIFICATION && stage_index <= LAST_CLASSIFICATION)
        return COMP::set_club_table_zones(club, -1, clamp8(5 * p + 1), 1, clamp8(5 * w + 1));
    if (stage_index == PLAY_OFF) {
        auto m = [](uint8_t v) { return static_cast<uint8_t>(v == 1 ? 1 : 11); };
        return COMP::set_club_table_zones(club, -1, m(p), m(b), m(w));
    }
    return COMP::set_club_table_zones(club, -1, p, b, w);
}

void TUR_SECOND::store_final_positions() {
    for (int32_t group = 1; group <= 5; ++group) {
        LEAGUE* table = autumn_table(group);
        if (!table) continue;
        for (size_t k = 0; k < 2 && k < table->rows.size(); ++k)
            if (qx3_club* c = table->rows[k].club) {
                c->last_division = record;
                c->last_position = static_cast<int8_t>(k + 1);
            }
    }
    for (int32_t index = FIRST_CLASSIFICATION; index <= LAST_CLASSIFICATION; ++index) {
        LEAGUE* table = league_stage(index);
        if (!table) continue;
        for (size_t k = 0; k < table->rows.size(); ++k)
            if (qx3_club* c = table->rows[k].club) {
                c->last_division = record;
                c->last_position = static_cast<int8_t>(std::min<size_t>(k + 3, 127));
            }
    }
}

void TUR_SECOND::record_season_history() {
    // The promotion group's first three are the division's season.
    if (LEAGUE* group = league_stage(PROMOTION_GROUP)) group->record_season_history();
}

void TUR_SECOND::start_new_season() {
    season_end_done = 0;
    planned_stage_count = STAGES;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    for (int32_t i = 0; i < 4; ++i) create_group_stage(i);
    rank_teams();
    notify_manager_manager();
    if (officials_manager) officials_manager->renew_officials(record);
}
