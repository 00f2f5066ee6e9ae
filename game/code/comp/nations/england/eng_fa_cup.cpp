// The English FA Cup: its club choice, calendar, wake-up days and saved bytes.
#include "eng_fa_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "eng_common.h"
#include "errors.h"
#include "game_state.h"
#include "human_manager.h"
#include "nation_frame.h"
#include "news.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr const char* kSource = "eng_fa_cup.cpp";
constexpr int16_t FA_CUP_TEAMS = 152;
constexpr int32_t FA_CUP_PRIZE = 2000000;
// The last saved-game version without the answer byte.
constexpr int32_t LAST_VERSION_WITHOUT_ANSWER = 253953;
constexpr size_t LOWER_POOL_LIMIT = 300;
constexpr size_t CONFERENCE_POOL_LIMIT = 22;
// The First Division's clubs among which the second round's entrants are
// shuffled, and the swaps made.
constexpr int32_t FIRST_DIVISION_SPAN = 24;
constexpr int32_t FIRST_DIVISION_SWAPS = 60;

using namespace nation_frame::calendar_names;

bool contains(const std::vector<qx3_club*>& list, const qx3_club* club) {
    return club && std::find(list.begin(), list.end(), club) != list.end();
}

// Removes the club from the pool, the pool's last club taking its place;
// false when it is not there.
bool remove_from_pool(std::vector<qx3_club*>& pool, const qx3_club* club) {
    auto at = std::find(pool.begin(), pool.end(), club);
    if (at == pool.end()) return false;
    *at = pool.back();
    pool.pop_back();
    return true;
}
// Drops the pool's club at `index`, the last taking its place.
void drop_from_pool(std::vector<qx3_club*>& pool, size_t index) {
    if (index >= pool.size()) return;
    pool[index] = pool.back();
    pool.pop_back();
}
}  // namespace

ENG_FA_CUP::ENG_FA_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    const bool loaded = nation_frame::construct_cup(*this, season_year, comp_record, 9);
    if (loaded) return;
    // Dormant until the clubs are chosen on 3 October.
    active = 0;
    world_club_answer = 0;
    world_club_withdrawal = 1;
    world_club_byes = 0;
    team_count = FA_CUP_TEAMS;
    entries.assign(static_cast<size_t>(team_count), CUP_TEAM_ENTRY{});
    prize_base = FA_CUP_PRIZE;
    if (!nation_frame::fetch_cup_calendar(*this, kSource, 1)) return;
    if (map_fixture_tree() < 0) {
        report_failure(kSource, 2);
        return;
    }
    nation_frame::make_cup_stats(*this, kSource, 3);
}

ENG_FA_CUP::~ENG_FA_CUP() = default;

int32_t ENG_FA_CUP::setup_season() {
    prize_base = FA_CUP_PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool ENG_FA_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    const int16_t x = world_club_byes;
    const bool w = world_club_withdrawal != 0;
    const int16_t teams = team_count;
    // round: draw (day, month, year offset, weekday), match (day, month,
    // year offset, weekday, slot), venue, code, pairing, rules, clash level,
    // clubs, ties, new entrants, first entrant, replays, legs, days to the
    // replay, appearance, winner and loser money.
    const nation_frame::CUP_ROUND_ROW rows[9] = {
        {9, OCT, 0, SAT, 16, OCT, 0, SAT, 1, 0, 220, 0, {0, 3, 0}, 4, 56, 28, 56, 0, 1, 0, 10, 0, 0, 0},
        {17, OCT, 0, SUN, 18, NOV, 0, SAT, 1, 0, 10, 0, {0, 3, 0}, 4, 80, 40, 52, 56, 1, 1, 10, 0, 0, 0},
        {19, NOV, 0, SUN, 9, DEC, 0, SAT, 1, 0, 20, 0, {0, 3, 0}, 4,
         static_cast<int16_t>(w ? 40 : 40 + 6 * x), static_cast<int16_t>(w ? 19 : 20 + 3 * x),
         static_cast<int16_t>(w ? 0 : 6 * x), static_cast<int16_t>(w ? 0 : 108), 1, 1, 10, 0, 0, 0},
        {10, DEC, 0, SUN, 6, JAN, 1, SAT, 1, 0, 30, 0, {0, 3, 0}, 4,
         static_cast<int16_t>(w ? 64 : 64 - 4 * x), static_cast<int16_t>(w ? 32 : 32 - 2 * x),
         static_cast<int16_t>(w ? 43 : 44 - 7 * x), static_cast<int16_t>(w ? 108 : 108 + 6 * x), 1, 1, 10, 0, -1, 0},
        {7, JAN, 1, SUN, 27, JAN, 1, SAT, 1, 0, 40, 0, {0, 3, 0}, 4, static_cast<int16_t>(32 - 2 * x),
         static_cast<int16_t>(16 - x), 0, 0, 1, 1, 10, 0, -1, 0},
        {28, JAN, 1, SUN, 17, FEB, 1, SAT, 1, 0, 50, 0, {0, 3, 0}, 4, 16, 8, x, static_cast<int16_t>(teams - x), 1,
         1, 10, 0, -1, 0},
        {18, FEB, 1, SUN, 10, MAR, 1, SAT, 1, 0, 120, 0, {0, 3, 0}, 6, 8, 4, 0, 0, 1, 1, 10, 0, -1, 0},
        {11, MAR, 1, SUN, 8, APR, 1, SUN, 1, 42, 130, 0, {3, 0, 0}, 6, 4, 2, 0, 0, 0, 1, 10, 0, -1, 0},
        {9, APR, 1, MON, 12, MAY, 1, SAT, 1, 4, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, 1000000, 0},
    };
    cup_rounds_to_schedule(nation_frame::cup_rounds(rows, 9, season_year), 0, out);
    return true;
}

std::vector<qx3_club*> ENG_FA_CUP::world_championship_clubs() const {
    std::vector<qx3_club*> kept;
    qx3_club_comp* record = comp_records::comp_at(well_known::FIFA_CLUB_WORLD_CHAMPIONSHIP);
    COMP* championship = record ? get_comp(record->id) : nullptr;
    const qx3_nation* england = comp_records::nation_at(well_known::ENGLAND);
    if (!championship || championship->season_year != season_year || !england) return kept;
    std::vector<qx3_club*> clubs;
    championship->get_all_clubs(clubs, 0);
    for (qx3_club* c : clubs)
        if (c && c->nation == england && kept.size() < 2) kept.push_back(c);
    return kept;
}

int32_t ENG_FA_CUP::select_clubs() {
    // 1-2. The Club World Championship's English clubs and the variant.
    const std::vector<qx3_club*> kept = world_championship_clubs();
    const size_t k = kept.size();
    if (season_year == 1999 && k == 1 && world_club_answer != 2) {
        world_club_withdrawal = 1;
        world_club_byes = 0;
    } else {
        world_club_withdrawal = 0;
        world_club_byes = static_cast<uint8_t>(k);
    }
    // 3. A fresh table.
    team_count = FA_CUP_TEAMS;
    entries.clear();
    entries.reserve(static_cast<size_t>(team_count));
    const qx3_club_comp* pool_division = comp_records::comp_at(well_known::A_LOWER_DIVISION);
    const qx3_club_comp* conference = comp_records::comp_at(well_known::ENGLISH_CONFERENCE);
    const qx3_nation* england = comp_records::nation_at(well_known::ENGLAND);
    // 4. The two clubs exempt to the first round.
    qx3_club* a = nullptr;
    qx3_club* b = nullptr;
    if (england::conference_played() || season_year == 2000) {
        const qx3_club_comp* trophy = comp_records::comp_at(well_known::ENGLISH_FA_TROPHY);
        a = find_comp_history_team(trophy, 0);
        b = find_comp_history_team(trophy, 1);
    } else {
        const std::vector<qx3_club*> members = nation_frame::division_clubs(conference);
        a = members.empty() ? nullptr : members.front();
    }
    // A club of the Second, First or Premier Division enters with its
    // division, and never twice.
    auto in_higher_division = [](const qx3_club* c) {
        for (int32_t d : {well_known::ENGLISH_SECOND_DIVISION, well_known::ENGLISH_FIRST_DIVISION,
                          well_known::ENGLISH_PREMIER_DIVISION})
            if (c && c->division && c->division == comp_records::comp_at(d)) return true;
        return false;
    };
    if (in_higher_division(a)) a = nullptr;
    if (in_higher_division(b) || b == a) b = nullptr;
    // 5. The pools.
    std::vector<qx3_club*> lower, conference_pool;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club* c = &database.clubs[i];
        if (pool_division && c->division == pool_division && c->nation == england && lower.size() < LOWER_POOL_LIMIT)
            lower.push_back(c);
        if (conference && c->division == conference && conference_pool.size() < CONFERENCE_POOL_LIMIT)
            conference_pool.push_back(c);
    }
    // 6. Places for the pools, less the exempt clubs.
    int32_t conference_places = 22, lower_places = 38;
    if (a && conference && a->division == conference) {
        remove_from_pool(conference_pool, a);
        conference_places = 21;
    }
    if (a && pool_division && a->division == pool_division) {
        if (!remove_from_pool(lower, a)) drop_from_pool(lower, 0);
        lower_places = 37;
    }
    if (b && conference && b->division == conference) {
        remove_from_pool(conference_pool, b);
        --conference_places;
    }
    if (b && pool_division && b->division == pool_division) {
        if (!remove_from_pool(lower, b)) drop_from_pool(lower, 1);
        --lower_places;
    }
    // 7. Two Conference clubs drawn to the last two places (three clubs at
    // least, so that no draw has a negative range).
    const int32_t c = static_cast<int32_t>(conference_pool.size());
    if (c >= 3) {
        const int32_t r1 = get_random(c - 2);
        std::swap(conference_pool[static_cast<size_t>(r1)], conference_pool[static_cast<size_t>(c - 1)]);
        const int32_t r2 = get_random(c - 2);
        std::swap(conference_pool[static_cast<size_t>(r2)], conference_pool[static_cast<size_t>(c - 2)]);
    }
    // 8. The lower pool by reputation; a pool short of its places gives what
    // it has.
    const int16_t lower_taken = static_cast<int16_t>(std::min<size_t>(static_cast<size_t>(lower_places), lower.size()));
    sort_and_shuffle_teams(lower.data(), static_cast<int16_t>(lower.size()), lower_taken);
    // 9. The entries.
    auto full = [&] { return static_cast<int32_t>(entries.size()) >= team_count; };
    auto entered = [&](const qx3_club* club) {
        for (const CUP_TEAM_ENTRY& e : entries)
            if (e.club == club) return true;
        return false;
    };
    auto enter = [&](qx3_club* club) {
        if (club && !full() && !entered(club)) entries.push_back(CUP_TEAM_ENTRY{club, 0, CUP_FATE_IN});
    };
    for (int32_t i = 0; i < lower_taken; ++i) enter(lower[static_cast<size_t>(i)]);
    for (int32_t i = 0; i < conference_places && i < c; ++i) enter(conference_pool[static_cast<size_t>(i)]);
    enter(a);
    enter(b);
    auto walk = [&](int32_t division, bool skip_exempt) {
        for (qx3_club* club : nation_frame::division_clubs(comp_records::comp_at(division))) {
            if (full()) return;
            if (contains(kept, club) || (skip_exempt && (club == a || club == b))) continue;
            enter(club);
        }
    };
    walk(well_known::ENGLISH_THIRD_DIVISION, true);
    walk(well_known::ENGLISH_SECOND_DIVISION, false);
    walk(well_known::ENGLISH_FIRST_DIVISION, false);
    // 10. The First Division's clubs shuffled, so that chance picks the
    // second round's entrants.
    const int32_t n = static_cast<int32_t>(entries.size());
    if (n >= FIRST_DIVISION_SPAN)
        for (int32_t s = 0; s < FIRST_DIVISION_SWAPS; ++s) {
            const int32_t i = n - 1 - get_random(FIRST_DIVISION_SPAN);
            const int32_t j = n - 1 - get_random(FIRST_DIVISION_SPAN);
            std::swap(entries[static_cast<size_t>(i)], entries[static_cast<size_t>(j)]);
        }
    // 11. The Premier Division, then the clubs of the fifth round.
    walk(well_known::ENGLISH_PREMIER_DIVISION, false);
    for (size_t i = 0; i < world_club_byes && i < kept.size(); ++i) enter(kept[i]);
    // 12. The withdrawal variant has one club fewer.
    if (world_club_withdrawal == 1) team_count = FA_CUP_TEAMS - 1;
    return static_cast<int32_t>(entries.size()) == team_count ? 1 : 0;
}

void ENG_FA_CUP::start_new_season() {
    world_club_answer = 0;
    nation_frame::restart_dormant_cup(*this, kSource);
}

bool ENG_FA_CUP::process_day(const DATE* today, int8_t end_of_day) {
    const DATE date = today ? *today : current_date;
    if (!active && !finished && end_of_day) {
        if (date == DATE::from_day_month_year(1, OCT, 1999) && world_club_answer == 0) {
            // The fifth-round question goes to a human manager of the club.
            world_club_answer = 1;
            qx3_club* club = comp_records::club_at(well_known::MANCHESTER_UNITED);
            if (club && is_team_human_controlled(club, 0, 1, nullptr, 0)) {
                NEWS_ITEM item(40, 0);
                item.set_argument(0, 1);
                NEWS::deliver_to_club_manager(item, club);
            }
        } else if (date == DATE::from_day_month_year(3, OCT, date.year)) {
            if (!nation_frame::wake_cup(*this, [this] { return select_clubs(); }, kSource)) return true;
            if (active) complete_round(0);
        }
    }
    return CUP::process_day(today, end_of_day);
}

void ENG_FA_CUP::save_extra(std::FILE* file) {
    const uint8_t bytes[3] = {world_club_byes, world_club_withdrawal, world_club_answer};
    if (!file || std::fwrite(bytes, 1, sizeof bytes, file) != sizeof bytes) report_failure(kSource, 100);
}

int32_t ENG_FA_CUP::load_extra(std::FILE* file) {
    uint8_t bytes[2];
    if (!file || std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
        report_failure(kSource, 110);
        return 0;
    }
    // A damaged file cannot give the calendar impossible counts.
    if (bytes[0] > 2 || bytes[1] > 1) {
        report_failure(kSource, 112);
        return 0;
    }
    world_club_byes = bytes[0];
    world_club_withdrawal = bytes[1];
    if (saved_version_magnitude() <= LAST_VERSION_WITHOUT_ANSWER) {
        world_club_answer = 3;
        return 1;
    }
    if (std::fread(&world_club_answer, 1, 1, file) != 1) {
        report_failure(kSource, 111);
        return 0;
    }
    return 1;
}

ENG_FA_CUP* english_fa_cup() {
    qx3_club_comp* record = comp_records::comp_at(well_known::ENGLISH_FA_CUP);
    COMP* c = record ? get_comp(record->id) : nullptr;
    return dynamic_cast<ENG_FA_CUP*>(c);
}
