#include "simulated_stats.h"

#include "Database.h"
#include "Database_staff.h"
#include "byte_codec.h"
#include "comp.h"
#include "db_records.h"
#include "errors.h"
#include "fix_man.h"
#include "fixture.h"
#include "game_state.h"
#include "injury_manager.h"
#include "match_eng.h"
#include "match_services.h"
#include "match_stats.h"
#include "national_teams.h"
#include "transfer_manager.h"
#include "utils.h"
#include "zipdir.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

SIMULATED_STATS* simulated_stats = nullptr;

namespace {
constexpr const char* kMember = "simulated_stats.dat";
// Redraws of a partner that fell outside the list; the partner lies within
// count / 150 of the first pick, so a few draws always suffice.
constexpr int kPartnerDraws = 1000;

void report(int line) { report_failure("simulated_stats.cpp", line); }

bool runs(const qx3_club_comp* comp) { return comp && get_comp(comp->id) != nullptr; }

// A partner index near i: i + random(spread) - random(spread), drawn again
// until it lies in 0..count-1; -1 when the draws never land there.
int32_t draw_partner(int32_t i, int32_t count, int32_t spread) {
    for (int k = 0; k < kPartnerDraws; ++k) {
        const int32_t up = get_random(spread);
        const int32_t down = get_random(spread);
        const int32_t j = i + up - down;
        if (j >= 0 && j < count) return j;
    }
    return -1;
}

qx3_club* club_by_id(int32_t id) {
    if (!database.clubs || id < 0 || id >= database.club_count) return nullptr;
    return database.clubs + id;
}
}  // namespace

SIMULATED_STATS::SIMULATED_STATS(const char* save_path) {
    if (save_path) load_from_disk(save_path);
    else build_groups();
}

void SIMULATED_STATS::build_groups() {
    groups.clear();
    group_count = 0;
    std::vector<qx3_club*> list;
    try {
        for (int32_t i = 0; database.clubs && i < database.club_count; ++i) {
            qx3_club* c = database.clubs + i;
            // The sides that pick their players from other clubs (the national
            // sides and the all-star sides) have no squad of their own to play.
            if (runs(c->division) || runs(c->reserve_division) || is_selection_team(c)) continue;
            list.push_back(c);
        }
    } catch (const std::bad_alloc&) {
        report_fatal("simulated_stats.cpp", __LINE__);
    }
    const int32_t count = static_cast<int32_t>(list.size());
    // Highest reputation first; equal ones keep database order.
    std::stable_sort(list.begin(), list.end(),
                     [](const qx3_club* a, const qx3_club* b) { return a->reputation > b->reputation; });
    // A light mix among neighbours of similar reputation.
    for (int32_t k = 0; k < count / 2; ++k) {
        const int32_t i = get_random(count);
        const int32_t j = draw_partner(i, count, count / 150);
        if (j >= 0) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
    if (count == 0) return;
    // As many groups as sixteen at a time need; the clubs are shared out so
    // that the groups add up to exactly the clubs listed (with many clubs:
    // the first 16 - count mod 16 groups take 15, the rest 16).
    group_count = count / SIMULATED_GROUP_CLUBS + (count % SIMULATED_GROUP_CLUBS ? 1 : 0);
    const int32_t base = count / group_count;
    const int32_t larger = count % group_count;
    groups.assign(static_cast<size_t>(group_count), SIMULATED_GROUP{});
    int32_t next = 0;
    for (int32_t g = 0; g < group_count; ++g) {
        SIMULATED_GROUP& group = groups[static_cast<size_t>(g)];
        group.club_count = base + (g >= group_count - larger ? 1 : 0);
        for (int32_t k = 0; k < group.club_count; ++k) group.club_ids[k] = list[static_cast<size_t>(next++)]->id;
    }
}

bool SIMULATED_STATS::group_plays_today(int32_t group, int day_of_year, int month) {
    if (month == 5 || month == 6) return false;  // no matches in June and July
    return day_of_year % 7 == group % 7;
}

int32_t SIMULATED_STATS::count_available_players(const qx3_club* club) {
    if (!club || !club->nation) return -1;
    const DATE from = current_date.subtract_days(2);
    const DATE to = current_date.add_days(3);
    if (fix_man && fix_man->get_fixtures(from.day, from.year, to.day, to.year, club->id, nullptr, -1, -2, -1) > 0)
        return -1;
    int32_t n = 0;
    for (qx3_staff* s : club->squad) {
        if (!s || !s->player) continue;
        if (INJURY_MANAGER::get_injury_status(s) == 2) continue;
        if (national_teams && national_teams->get_international_duty(s, current_date, club)) continue;
        ++n;
    }
    return n;
}

void SIMULATED_STATS::play_match(qx3_club* home, qx3_club* away) {
    static MATCH_STATS_RECORD record;
    FIXTURE fixture;
    fixture.comp_id = SIMULATED_STATS_COMP;
    fixture.comp = nullptr;
    fixture.stadium_id = -1;
    fixture.stadium = nullptr;
    fixture.home = home;
    fixture.away = away;
    fixture.home_id = home->id;
    fixture.away_id = away->id;
    fixture.set_date(current_date);
    fixture.type = FIXTURE_LEAGUE;
    fixture.home_first_team = fixture.away_first_team = 1;
    fixture.home_goals = fixture.away_goals = 0;
    fixture.result_extra[0] = fixture.result_extra[1] = 255;
    fixture.home_goals_aet = fixture.away_goals_aet = 255;
    fixture.home_shootout = fixture.away_shootout = 255;
    fixture.home_first_leg_goals = fixture.away_first_leg_goals = 255;
    match_neighbours.prepare_fixture(&fixture, -2);

    std::unique_ptr<QX3_MATCH_ENGINE> engine(new (std::nothrow) QX3_MATCH_ENGINE());
    if (!engine) {
        report(__LINE__);
        return;
    }
    if (engine->setup(&fixture, 1, nullptr, 0)) {
        // A quick result is over after one call; the count bounds a loop
        // that could not otherwise end.
        for (int calls = 0; calls < 100000; ++calls) {
            const uint8_t code = engine->run(-1);
            if (code == 2 || code == 8) break;
        }
    }
    MATCH_STATS::build_match_record(engine.get(), &record, false);
    const uint8_t* bytes = record.data();
    match_neighbours.add_player_stats(&fixture, bytes);
    match_neighbours.process_contract_result(&fixture, bytes);
    match_neighbours.process_injuries(&fixture, bytes);
    AWARD_MANAGER::add_match_result(&fixture, bytes);
    TRANSFER_MANAGER::process_match_result(&fixture, bytes);
    engine.reset();
    match_neighbours.release_fixture_fillers(&fixture);
}

void SIMULATED_STATS::daily_update() {
    // Clubs drift between neighbouring groups.
    for (int32_t k = 0; k < group_count; ++k) {
        const int32_t a = get_random(group_count);
        const int32_t b = draw_partner(a, group_count, group_count / 150);
        if (b < 0) continue;
        SIMULATED_GROUP& ga = groups[static_cast<size_t>(a)];
        SIMULATED_GROUP& gb = groups[static_cast<size_t>(b)];
        const int32_t ia = get_random(ga.club_count);
        const int32_t ib = get_random(gb.club_count);
        if (ga.club_count > 0 && gb.club_count > 0) std::swap(ga.club_ids[ia], gb.club_ids[ib]);
    }

    const int day = current_date.day;
    const int month = current_date.get_month();
    for (int32_t g = 0; g < group_count; ++g) {
        if (!group_plays_today(g, day, month)) continue;
        const SIMULATED_GROUP& group = groups[static_cast<size_t>(g)];
        struct CANDIDATE {
            qx3_club* club;
            int32_t available;
        };
        std::vector<CANDIDATE> clubs;
        for (int32_t k = 0; k < group.club_count; ++k) {
            qx3_club* c = club_by_id(group.club_ids[k]);
            clubs.push_back({c, c ? count_available_players(c) : -1});
        }
        std::stable_sort(clubs.begin(), clubs.end(),
                         [](const CANDIDATE& a, const CANDIDATE& b) { return a.available > b.available; });
        const int32_t t = static_cast<int32_t>(
            std::count_if(clubs.begin(), clubs.end(), [](const CANDIDATE& c) { return c.available > 0; }));
        if (t >= 3)
            for (int32_t s = 0; s < t * t; ++s) {
                const int32_t i = get_random(t);
                const int32_t j = get_random(t);
                std::swap(clubs[static_cast<size_t>(i)], clubs[static_cast<size_t>(j)]);
            }
        for (size_t k = 0; k + 1 < clubs.size(); k += 2) {
            if (clubs[k].available <= 0 || clubs[k + 1].available < 0) break;
            play_match(clubs[k].club, clubs[k + 1].club);
        }
    }
}

bool SIMULATED_STATS::load_from_disk(const char* save_path) {
    if (!save_path) return false;
    groups.clear();
    group_count = 0;
    ZFILE* member = zopen(save_path, kMember, 0, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!member) {
        report(__LINE__);
        return false;
    }
    uint8_t word[4];
    if (zread(word, 4, 1, member) != 1) {
        zclose(&member);
        report(__LINE__);
        return false;
    }
    const int32_t count = le::get_i32(word);
    // Groups are read one at a time, so a damaged count asks for nothing
    // the member does not hold; a group naming no club of the database
    // ends the reading there.
    bool ok = count >= 0 && count <= std::max(database.club_count, 0);
    uint8_t b[SIMULATED_GROUP_SIZE];
    for (int32_t g = 0; ok && g < count; ++g) {
        if (zread(b, SIMULATED_GROUP_SIZE, 1, member) != 1) {
            ok = false;
            break;
        }
        SIMULATED_GROUP group;
        group.club_count = le::get_i32(b);
        if (group.club_count < 0 || group.club_count > SIMULATED_GROUP_CLUBS) {
            ok = false;
            break;
        }
        for (int32_t k = 0; k < SIMULATED_GROUP_CLUBS; ++k) group.club_ids[k] = le::get_i32(b + 4 + 4 * k);
        for (int32_t k = 0; k < group.club_count; ++k)
            if (!club_by_id(group.club_ids[k])) ok = false;
        if (!ok) break;
        groups.push_back(group);
    }
    zclose(&member);
    group_count = static_cast<int32_t>(groups.size());
    if (!ok) report(__LINE__);
    return ok;
}

bool SIMULATED_STATS::save_to_disk(const char* save_path) {
    if (!save_path) return false;
    ZFILE* member = zopen(save_path, kMember, 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!member) {
        report(__LINE__);
        return false;
    }
    uint8_t word[4];
    le::put_i32(word, group_count);
    bool ok = zwrite(word, 4, 1, member) == 1;
    uint8_t b[SIMULATED_GROUP_SIZE];
    for (int32_t g = 0; ok && g < group_count; ++g) {
        const SIMULATED_GROUP& group = groups[static_cast<size_t>(g)];
        le::put_i32(b, group.club_count);
        for (int32_t k = 0; k < SIMULATED_GROUP_CLUBS; ++k) le::put_i32(b + 4 + 4 * k, group.club_ids[k]);
        ok = zwrite(b, SIMULATED_GROUP_SIZE, 1, member) == 1;
    }
    if (!zclose(&member)) ok = false;
    if (!ok) report(__LINE__);
    return ok;
}
