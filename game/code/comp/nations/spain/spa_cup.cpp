// The Spanish Cup: its entrants, its rounds, its wake-up once the European
// places are known, and its saved bytes.
#include "spa_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "spa_common.h"
#include "uefa_seeding.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr const char* kSource = "spa_cup.cpp";
constexpr size_t kEuropeanLimit = 7;
constexpr size_t kFirstLimit = 20;
constexpr size_t kSecondLimit = 22;
constexpr size_t kLowerLimit = 120;

using namespace nation_frame::calendar_names;

bool in_continental_comp(const qx3_club* club) { return club && club->continental_qualification >= 0; }
bool in_intertoto(const qx3_club* club) {
    return club && club->continental_qualification >= 0 && club->continental_qualification == well_known::INTER_TOTO_CUP;
}
bool last_in(const qx3_club* club, int32_t index) {
    const qx3_club_comp* r = nation_frame::record_at(index);
    return club && r && club->last_division == r;
}
bool last_in_second_b(const qx3_club* club) {
    for (int32_t g : {well_known::SPANISH_SECOND_DIVISION_B, well_known::SPANISH_SECOND_DIVISION_B1,
                      well_known::SPANISH_SECOND_DIVISION_B2, well_known::SPANISH_SECOND_DIVISION_B3,
                      well_known::SPANISH_SECOND_DIVISION_B4})
        if (last_in(club, g)) return true;
    return false;
}
}  // namespace

SPA_CUP::SPA_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 7;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 27)) {
        // The second-division count is not saved: the table's size gives
        // it, so that the rounds are rebuilt from the same counts.
        const int32_t e = 128 - 3 * european_entrants - first_division_entrants - team_count;
        if (e < 0 || e > static_cast<int32_t>(kSecondLimit) || entries.size() != static_cast<size_t>(team_count))
            report_failure(kSource, 4);
        else
            second_division_entrants = static_cast<int8_t>(e);
        return;
    }
    // Asleep until its clubs are chosen; the table of the construction
    // counts waits for them.
    active = 0;
    team_count = clubs_for(european_entrants, first_division_entrants, second_division_entrants);
    entries.assign(static_cast<size_t>(team_count), CUP_TEAM_ENTRY{});
    prize_base = PRIZE;
    if (!nation_frame::fetch_cup_calendar(*this, kSource, 1)) return;
    if (map_fixture_tree() < 0) { report_failure(kSource, 2); return; }
    nation_frame::make_cup_stats(*this, kSource, 3);
}

SPA_CUP::~SPA_CUP() = default;

std::vector<CUP_ROUND> SPA_CUP::rounds(int32_t c, int32_t d, int32_t e, int16_t season_year) {
    const int16_t teams = clubs_for(c, d, e);
    const int16_t lower = lower_for(c, d, e);
    auto i16 = [](int32_t v) { return static_cast<int16_t>(v); };
    // Extra time and penalties in single matches and second legs.
    const nation_frame::CUP_ROUND_ROW rows[7] = {
        {18, AUG, 0, FRI, 30, AUG, 0, WED, 2, 0, 230, 3, {3, 0, 0}, 4, lower, i16(lower / 2), lower, 0, 0, 1, 7, 0, -1, 0},
        {8, SEP, 0, FRI, 13, DEC, 0, WED, 2, 0, 10, 3, {3, 0, 0}, 4, i16(64 - 2 * c), i16(32 - c), i16(d + e), lower, 0, 1,
         0, 0, -1, 0},
        {15, DEC, 0, FRI, 3, JAN, 1, WED, 2, 0, 20, 3, {3, 0, 0}, 4, 32, 16, i16(c), i16(teams - c), 0, 1, 0, 0, -1, 0},
        {5, JAN, 1, FRI, 10, JAN, 1, WED, 2, 0, 30, 3, {0, 3, 0}, 4, 16, 8, 0, 0, 0, 2, 7, 0, -1, 0},
        {19, JAN, 1, FRI, 31, JAN, 1, WED, 2, 0, 120, 3, {0, 3, 0}, 6, 8, 4, 0, 0, 0, 2, 7, 0, -1, 0},
        {23, FEB, 1, FRI, 11, APR, 1, WED, 2, 0, 130, 3, {0, 3, 0}, 6, 4, 2, 0, 0, 0, 2, 14, 0, -1, 0},
        {26, APR, 1, THU, 26, MAY, 1, SAT, 1, 4, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
    };
    return nation_frame::cup_rounds(rows, 7, season_year);
}

bool SPA_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(rounds(european_entrants, first_division_entrants, second_division_entrants, season_year), 0,
                           out);
    return true;
}

int32_t SPA_CUP::setup_season() {
    prize_base = PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

int32_t SPA_CUP::select_clubs() {
    // 1-2. The European, first- and second-division lists.
    std::vector<qx3_club*> european, first, second;
    for (int32_t i = 0; i < spain::ordinary_clubs(); ++i) {
        qx3_club* c = &database.clubs[i];
        if (!spain::is_spanish(c) || spain::first_team_of(c)) continue;
        if (in_continental_comp(c) && !in_intertoto(c) && european.size() < kEuropeanLimit) {
            european.push_back(c);
        } else if (last_in(c, well_known::SPANISH_FIRST_DIVISION)) {
            if (first.size() < kFirstLimit) first.push_back(c);
        } else if (last_in(c, well_known::SPANISH_SECOND_DIVISION)) {
            if (second.size() < kSecondLimit) second.push_back(c);
        }
    }
    european_entrants = static_cast<int8_t>(european.size());
    first_division_entrants = static_cast<int8_t>(first.size());
    second_division_entrants = static_cast<int8_t>(second.size());
    // 3. The entries; the round table follows from the same counts.
    const int32_t c = european_entrants, d = first_division_entrants, e = second_division_entrants;
    team_count = clubs_for(c, d, e);
    const int32_t lower = lower_for(c, d, e);
    entries.assign(static_cast<size_t>(std::max<int16_t>(team_count, 0)), CUP_TEAM_ENTRY{});
    // The first round must hold whole ties: odd counts give no cup.
    if (lower < 0 || lower % 2 != 0) {
        report_failure(kSource, 50);
        return 0;
    }
    int32_t next = lower - 1;
    auto fits_below = [](const qx3_club* k) {
        return spain::is_spanish(k) && !spain::first_team_of(k) && !in_continental_comp(k);
    };
    // 4. The clubs of last season's Segunda B.
    if (spain::lower_divisions_flag()) {
        std::vector<qx3_club*> work;
        for (int32_t i = 0; i < spain::ordinary_clubs() && work.size() < kLowerLimit; ++i) {
            qx3_club* k = &database.clubs[i];
            if (fits_below(k) && last_in_second_b(k)) work.push_back(k);
        }
        // Best placed first; equal places by id.
        std::stable_sort(work.begin(), work.end(), [](const qx3_club* a, const qx3_club* b) {
            if (a->last_position != b->last_position) return a->last_position < b->last_position;
            return a->id < b->id;
        });
        for (size_t k = 0; k < work.size() && next >= 0; ++k) entries[static_cast<size_t>(next--)].club = work[k];
    } else {
        for (int32_t i = 0; i < spain::ordinary_clubs() && next >= 0; ++i) {
            qx3_club* k = &database.clubs[i];
            if (fits_below(k) && last_in_second_b(k)) entries[static_cast<size_t>(next--)].club = k;
        }
    }
    // 5. Clubs from below the played levels.
    for (int32_t i = 0; i < spain::ordinary_clubs() && next >= 0; ++i) {
        qx3_club* k = &database.clubs[i];
        if (!fits_below(k) || last_in_second_b(k)) continue;
        if (!k->last_division || last_in(k, well_known::A_LOWER_DIVISION) ||
            last_in(k, well_known::SPANISH_LOWER_DIVISION))
            if (!last_in(k, well_known::SPANISH_FIRST_DIVISION) && !last_in(k, well_known::SPANISH_SECOND_DIVISION))
                entries[static_cast<size_t>(next--)].club = k;
    }
    // 6. The divisions' and the European clubs above them.
    size_t at = static_cast<size_t>(lower);
    for (const std::vector<qx3_club*>* list : {&second, &first, &european})
        for (qx3_club* k : *list) entries[at++].club = k;
    // A cup without every club is not played this season.
    for (const CUP_TEAM_ENTRY& en : entries)
        if (!en.club) {
            report_failure(kSource, 60);
            return 0;
        }
    return 1;
}

bool SPA_CUP::process_day(const DATE* today, int8_t end_of_day) {
    // The clubs are chosen once the season's European places are known.
    if (!active && !finished && end_of_day && uefa_seeding && uefa_seeding->season_year == season_year &&
        !nation_frame::wake_cup(*this, [this] { return select_clubs(); }, kSource))
        return false;
    return CUP::process_day(today, end_of_day);
}

void SPA_CUP::start_new_season() { nation_frame::restart_dormant_cup(*this, kSource); }

void SPA_CUP::save_extra(std::FILE* file) {
    const uint8_t bytes[3] = {static_cast<uint8_t>(first_division_entrants), static_cast<uint8_t>(european_entrants),
                              marker_byte};
    if (!file || std::fwrite(bytes, 1, 3, file) != 3) report_failure(kSource, 100);
}

int32_t SPA_CUP::load_extra(std::FILE* file) {
    uint8_t bytes[3] = {};
    if (!file || std::fread(bytes, 1, 3, file) != 3) {
        report_failure(kSource, 110);
        return 0;
    }
    const int32_t d = static_cast<int8_t>(bytes[0]), c = static_cast<int8_t>(bytes[1]);
    if (c < 0 || c > static_cast<int32_t>(kEuropeanLimit) || d < 0 || d > static_cast<int32_t>(kFirstLimit)) {
        report_failure(kSource, 111);
        return 0;
    }
    first_division_entrants = static_cast<int8_t>(d);
    european_entrants = static_cast<int8_t>(c);
    marker_byte = bytes[2];
    return 1;
}
