// The Scottish League Cup: its seeded club choice, calendar, wake-up day
// and saved byte.
#include "sco_lge_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "errors.h"
#include "game_state.h"
#include "nation_frame.h"
#include "sco_common.h"
#include "uefa_seeding.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr const char* kSource = "sco_lge_cup.cpp";
constexpr int32_t CUP_PRIZE = 1000000;
// The size of the table that waits, dormant, for the clubs.
constexpr int16_t DORMANT_TEAMS = 40;
// At most this many continental entrants enter in the third round; the
// others become ordinary second-round entrants.
constexpr int32_t THIRD_ROUND_ENTRANTS = 7;
constexpr uint8_t MAX_CONTINENTAL_ENTRANTS = 12;

using namespace nation_frame::calendar_names;

const int32_t* const kDivisions[4] = {&well_known::SCOTTISH_THIRD_DIVISION, &well_known::SCOTTISH_SECOND_DIVISION,
                                      &well_known::SCOTTISH_FIRST_DIVISION, &well_known::SCOTTISH_PREMIER_DIVISION};

}  // namespace

SCO_LGE_CUP::SCO_LGE_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 25)) return;
    // Dormant until the European places of the season are known.
    active = 0;
    continental_entrants = 0;
    team_count = DORMANT_TEAMS;
    entries.assign(static_cast<size_t>(team_count), CUP_TEAM_ENTRY{});
    prize_base = CUP_PRIZE;
    if (!nation_frame::fetch_cup_calendar(*this, kSource, 1)) return;
    if (map_fixture_tree() < 0) {
        report_failure(kSource, 2);
        return;
    }
    nation_frame::make_cup_stats(*this, kSource, 3);
}

SCO_LGE_CUP::~SCO_LGE_CUP() = default;

int16_t SCO_LGE_CUP::size_of_season(int16_t season_year) {
    return season_year == scotland::FIRST_SEASON ? 40 : 42;
}

int32_t SCO_LGE_CUP::setup_season() {
    prize_base = CUP_PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool SCO_LGE_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    const int16_t x = continental_entrants;
    const int16_t b = season_year == scotland::FIRST_SEASON ? 16 : 20;
    const int16_t t = size_of_season(season_year);
    const int16_t second_round_entrants = static_cast<int16_t>((b == 16 ? 24 : 22) - 3 * x);
    // Every tie one match, extra time and penalties; the second round's
    // ties by seed.
    const nation_frame::CUP_ROUND_ROW rows[6] = {
        {10, JUL, 0, SUN, 31, JUL, 0, SAT, 1, 0, 10, 0, {3, 0, 0}, 4, static_cast<int16_t>(2 * x + b),
         static_cast<int16_t>(x + b / 2), static_cast<int16_t>(2 * x + b), 0, 0, 1, 0, 0, 0, 0},
        {1, AUG, 0, SUN, 17, AUG, 0, TUE, 2, 0, 20, 0, {0x403, 0, 0}, 4, static_cast<int16_t>(32 - 2 * x),
         static_cast<int16_t>(16 - x), second_round_entrants, static_cast<int16_t>(2 * x + b), 0, 1, 0, 0, 0, 0},
        {19, AUG, 0, THU, 8, SEP, 0, WED, 2, 0, 30, 0, {3, 0, 0}, 4, 16, 8, x, static_cast<int16_t>(t - x), 0, 1, 0,
         0, -1, 0},
        {9, SEP, 0, THU, 1, DEC, 0, WED, 2, 0, 120, 0, {3, 0, 0}, 6, 8, 4, 0, 0, 0, 1, 4, 0, -1, 0},
        {2, DEC, 0, THU, 16, FEB, 1, WED, 2, 40, 130, 0, {3, 0, 0}, 6, 4, 2, 0, 0, 0, 1, 0, 0, -1, 0},
        {17, FEB, 1, THU, 19, MAR, 1, SUN, 1, 4, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
    };
    cup_rounds_to_schedule(nation_frame::cup_rounds(rows, 6, season_year), 0, out);
    return true;
}

const qx3_club_comp* SCO_LGE_CUP::continental_comp(const qx3_club* club) {
    if (!club || club->continental_qualification < 0) return nullptr;
    // Only a competition of no single nation is a continental one.
    const qx3_club_comp* comp = comp_records::comp_at(club->continental_qualification);
    return comp && !comp->nation ? comp : nullptr;
}

int8_t SCO_LGE_CUP::seed_of(const qx3_club* club, int32_t division) {
    if (!club) return 0;
    const int32_t place = static_cast<uint8_t>(club->last_position);
    int32_t seed = 0;
    if (division == well_known::SCOTTISH_THIRD_DIVISION) seed = place + 80;
    else if (division == well_known::SCOTTISH_SECOND_DIVISION) seed = place + 60;
    else if (division == well_known::SCOTTISH_FIRST_DIVISION) {
        const qx3_club_comp* premier = comp_records::comp_at(well_known::SCOTTISH_PREMIER_DIVISION);
        seed = premier && club->last_division == premier ? 40 : place + 40;
    } else if (division == well_known::SCOTTISH_PREMIER_DIVISION)
        seed = place + 20;
    // The seed byte holds up to 127: a place beyond the divisions' sizes
    // keeps its club among the weakest of its division.
    return static_cast<int8_t>(std::min(seed, 127));
}

int32_t SCO_LGE_CUP::select_clubs() {
    // 1. A fresh table.
    team_count = size_of_season(season_year);
    continental_entrants = 0;
    entries.clear();
    entries.reserve(static_cast<size_t>(team_count));
    auto full = [&] { return static_cast<int32_t>(entries.size()) >= team_count; };
    // 2. Four walks, the Third Division first, over the clubs at home.
    for (const int32_t* d : kDivisions)
        for (qx3_club* c : nation_frame::division_clubs(comp_records::comp_at(*d))) {
            if (full()) break;
            if (!continental_comp(c)) entries.push_back(CUP_TEAM_ENTRY{c, seed_of(c, *d), CUP_FATE_IN});
        }
    // 3. A fifth for the clubs of any of them in a continental competition.
    int32_t x = 0;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && !full(); ++i) {
        qx3_club* c = &database.clubs[i];
        bool in_league = false;
        for (const int32_t* d : kDivisions) in_league = in_league || nation_frame::in_division(c, *d);
        if (!in_league || !continental_comp(c)) continue;
        entries.push_back(CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN});
        ++x;
    }
    // 4. The ordinary entrants: larger seed first, equal seeds by lower
    // reputation first.
    const auto ordinary_end = entries.end() - x;
    std::stable_sort(entries.begin(), ordinary_end, [](const CUP_TEAM_ENTRY& a, const CUP_TEAM_ENTRY& b) {
        return compare_cup_entries_desc(a, b) < 0;
    });
    // 5. Beyond seven, the continental entrant of the competition with the
    // lowest reputation becomes the last ordinary entrant.
    while (x > THIRD_ROUND_ENTRANTS) {
        const size_t first = entries.size() - static_cast<size_t>(x);
        size_t lowest = entries.size();
        for (size_t k = first; k < entries.size(); ++k) {
            const qx3_club_comp* comp = continental_comp(entries[k].club);
            if (!comp) continue;
            if (lowest == entries.size() || comp->reputation < continental_comp(entries[lowest].club)->reputation)
                lowest = k;
        }
        if (lowest == entries.size()) {
            report_failure(kSource, 70);
            break;
        }
        std::swap(entries[first].club, entries[lowest].club);
        --x;
    }
    continental_entrants = static_cast<uint8_t>(std::min(x, 255));
    // 6.
    if (!full()) return 0;
    continental_entrants = std::min(continental_entrants, MAX_CONTINENTAL_ENTRANTS);
    return 1;
}

void SCO_LGE_CUP::start_new_season() {
    // The table that waits for the clubs has the size of 1999's.
    team_count = DORMANT_TEAMS;
    nation_frame::restart_dormant_cup(*this, kSource);
}

bool SCO_LGE_CUP::process_day(const DATE* today, int8_t end_of_day) {
    // The clubs are chosen once the European places of the season are known.
    if (!active && !finished && end_of_day && uefa_seeding && uefa_seeding->season_year == season_year &&
        !nation_frame::wake_cup(*this, [this] { return select_clubs(); }, kSource))
        return false;
    return CUP::process_day(today, end_of_day);
}

void SCO_LGE_CUP::save_extra(std::FILE* file) {
    if (file) std::fputc(continental_entrants, file);
}

int32_t SCO_LGE_CUP::load_extra(std::FILE* file) {
    const int byte = file ? std::fgetc(file) : EOF;
    // A short or damaged file.
    if (byte == EOF || byte > MAX_CONTINENTAL_ENTRANTS) {
        report_failure(kSource, 110);
        return 0;
    }
    continental_entrants = static_cast<uint8_t>(byte);
    return 1;
}
