// The English League Cup: its seeded club choice, calendar and wake-up day.
#include "eng_cc_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "errors.h"
#include "game_state.h"
#include "nation_frame.h"
#include "uefa_seeding.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr const char* kSource = "eng_cc_cup.cpp";
constexpr int16_t LEAGUE_CUP_TEAMS = 92;
constexpr int32_t LEAGUE_CUP_PRIZE = 1000000;
constexpr uint8_t MAX_EUROPEAN_ENTRANTS = 12;
constexpr int8_t EUROPEAN_SEED = 120;

using namespace nation_frame::calendar_names;

bool last_season_in(const qx3_club* club, int32_t division) {
    return club->last_division && club->last_division == comp_records::comp_at(division);
}
}  // namespace

ENG_CC_CUP::ENG_CC_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    if (nation_frame::construct_cup(*this, season_year, comp_record, 9)) return;
    // Dormant until the European places of the season are known.
    active = 0;
    european_entrants = 0;
    team_count = LEAGUE_CUP_TEAMS;
    entries.assign(static_cast<size_t>(team_count), CUP_TEAM_ENTRY{});
    prize_base = LEAGUE_CUP_PRIZE;
    if (!nation_frame::fetch_cup_calendar(*this, kSource, 1)) return;
    if (map_fixture_tree() < 0) {
        report_failure(kSource, 2);
        return;
    }
    nation_frame::make_cup_stats(*this, kSource, 3);
}

ENG_CC_CUP::~ENG_CC_CUP() = default;

int32_t ENG_CC_CUP::setup_season() {
    prize_base = LEAGUE_CUP_PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool ENG_CC_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    const int16_t e = european_entrants;
    const nation_frame::CUP_ROUND_ROW rows[7] = {
        {23, JUL, 0, SAT, 22, AUG, 0, TUE, 2, 0, 10, 0, {0x4000, 0x4003, 0}, 4, static_cast<int16_t>(56 + 2 * e),
         static_cast<int16_t>(28 + e), static_cast<int16_t>(56 + 2 * e), 0, 0, 2, 14, 0, -1, 0},
        {6, SEP, 0, WED, 20, SEP, 0, WED, 2, 0, 20, 0, {0x4400, 0x4003, 0}, 4, static_cast<int16_t>(64 - 2 * e),
         static_cast<int16_t>(32 - e), static_cast<int16_t>(36 - 3 * e), static_cast<int16_t>(56 + 2 * e), 0, 2, 7,
         0, -1, 0},
        {28, SEP, 0, THU, 28, OCT, 0, WED, 2, 0, 30, 0, {3, 0, 0}, 4, 32, 16, e, static_cast<int16_t>(92 - e), 0, 1,
         0, 0, -1, 0},
        {29, OCT, 0, THU, 11, NOV, 0, WED, 2, 0, 40, 0, {0x203, 0, 0}, 4, 16, 8, 0, 0, 0, 1, 0, 0, -1, 0},
        {12, NOV, 0, THU, 2, DEC, 0, WED, 2, 0, 120, 0, {0x203, 0, 0}, 6, 8, 4, 0, 0, 0, 1, 0, 0, -1, 0},
        {3, DEC, 0, THU, 27, JAN, 1, WED, 2, 0, 130, 0, {0x4200, 0x4003, 0}, 6, 4, 2, 0, 0, 0, 2, 21, 0, -1, 0},
        {18, FEB, 1, THU, 1, APR, 1, SUN, 1, 4, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
    };
    cup_rounds_to_schedule(nation_frame::cup_rounds(rows, 7, season_year), 0, out);
    return true;
}

bool ENG_CC_CUP::plays_in_europe(const qx3_club* club) {
    if (!club || club->continental_qualification < 0) return false;
    // Only a competition of no single nation counts: a value that names a
    // national competition (or none) is not a European place.
    const qx3_club_comp* comp = comp_records::comp_at(club->continental_qualification);
    const qx3_club_comp* intertoto = comp_records::comp_at(well_known::INTER_TOTO_CUP);
    return comp && !comp->nation && comp != intertoto;
}

int8_t ENG_CC_CUP::seed_of(const qx3_club* club, int32_t division) {
    const int32_t place = club->last_position;
    if (division == well_known::ENGLISH_FIRST_DIVISION) {
        if (last_season_in(club, well_known::ENGLISH_PREMIER_DIVISION)) return static_cast<int8_t>(70 - place);
        if (last_season_in(club, well_known::ENGLISH_FIRST_DIVISION)) return static_cast<int8_t>(40 - place);
    } else if (division == well_known::ENGLISH_PREMIER_DIVISION) {
        if (last_season_in(club, well_known::ENGLISH_PREMIER_DIVISION)) return static_cast<int8_t>(120 - place);
        if (last_season_in(club, well_known::ENGLISH_FIRST_DIVISION)) return static_cast<int8_t>(100 - place);
    }
    return 0;
}

int32_t ENG_CC_CUP::select_clubs() {
    team_count = LEAGUE_CUP_TEAMS;
    european_entrants = 0;
    // A fresh table: nothing of an earlier choice is left in it.
    entries.clear();
    entries.reserve(static_cast<size_t>(team_count));
    const int32_t divisions[4] = {well_known::ENGLISH_THIRD_DIVISION, well_known::ENGLISH_SECOND_DIVISION,
                                  well_known::ENGLISH_FIRST_DIVISION, well_known::ENGLISH_PREMIER_DIVISION};
    auto full = [&] { return static_cast<int32_t>(entries.size()) >= team_count; };
    // Four walks, one a division, for the clubs at home.
    for (int d = 0; d < 4; ++d)
        for (qx3_club* club : nation_frame::division_clubs(comp_records::comp_at(divisions[d]))) {
            if (full()) break;
            if (!plays_in_europe(club)) entries.push_back(CUP_TEAM_ENTRY{club, seed_of(club, divisions[d]), CUP_FATE_IN});
        }
    // A fifth for the clubs of any of them that play in Europe.
    int32_t european = 0;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && !full(); ++i) {
        qx3_club* club = &database.clubs[i];
        bool in_league = false;
        for (int32_t d : divisions) in_league = in_league || (club->division && club->division == comp_records::comp_at(d));
        if (!in_league || !plays_in_europe(club)) continue;
        entries.push_back(CUP_TEAM_ENTRY{club, EUROPEAN_SEED, CUP_FATE_IN});
        ++european;
    }
    std::stable_sort(entries.begin(), entries.end(), [](const CUP_TEAM_ENTRY& a, const CUP_TEAM_ENTRY& b) {
        return compare_cup_entries_asc(a, b) < 0;
    });
    european_entrants = static_cast<uint8_t>(std::min<int32_t>(european, 255));
    if (static_cast<int32_t>(entries.size()) < team_count) return 0;
    european_entrants = std::min(european_entrants, MAX_EUROPEAN_ENTRANTS);
    return 1;
}

void ENG_CC_CUP::start_new_season() { nation_frame::restart_dormant_cup(*this, kSource); }

bool ENG_CC_CUP::process_day(const DATE* today, int8_t end_of_day) {
    // The clubs are chosen once the European places of the season are known.
    if (!active && !finished && end_of_day && uefa_seeding && uefa_seeding->season_year == season_year &&
        !nation_frame::wake_cup(*this, [this] { return select_clubs(); }, kSource))
        return false;
    return CUP::process_day(today, end_of_day);
}

void ENG_CC_CUP::save_extra(std::FILE* file) {
    if (!file || std::fputc(european_entrants, file) == EOF) report_failure(kSource, 100);
}

int32_t ENG_CC_CUP::load_extra(std::FILE* file) {
    const int byte = file ? std::fgetc(file) : EOF;
    // A short or damaged file.
    if (byte == EOF || byte > MAX_EUROPEAN_ENTRANTS) {
        report_failure(kSource, 110);
        return 0;
    }
    european_entrants = static_cast<uint8_t>(byte);
    return 1;
}
