// A 50-player squad list built, filtered and sorted by each sort key, as a
// club screen does at every draw (the goal is well under a millisecond).
#include "Database.h"
#include "db_records.h"
#include "game_state.h"
#include "llist.h"
#include "squad_lists.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct SQUAD_WORLD {
    qx3_nation nations[2];
    qx3_club clubs[5];
    std::vector<qx3_staff> staff = std::vector<qx3_staff>(50);
    std::vector<qx3_staff_player> players = std::vector<qx3_staff_player>(50);
    std::vector<qx3_name> first = std::vector<qx3_name>(50), second = std::vector<qx3_name>(50);

    SQUAD_WORLD() {
        for (int i = 0; i < 2; ++i) {
            nations[i].id = i;
            std::snprintf(nations[i].three_letter_name, sizeof nations[i].three_letter_name, i ? "FRA" : "ENG");
            nations[i].group_membership = 2;
        }
        for (int i = 0; i < 5; ++i) {
            clubs[i].id = i;
            clubs[i].nation = &nations[0];
            clubs[i].continental_qualification = -1;
        }
        for (int i = 0; i < 50; ++i) {
            qx3_staff& s = staff[static_cast<size_t>(i)];
            qx3_staff_player& p = players[static_cast<size_t>(i)];
            s.id = i;
            std::snprintf(first[static_cast<size_t>(i)].name, 51, "First%02d", (i * 37) % 50);
            std::snprintf(second[static_cast<size_t>(i)].name, 51, "Second%02d", (i * 11) % 50);
            s.first_name = &first[static_cast<size_t>(i)];
            s.second_name = &second[static_cast<size_t>(i)];
            s.player = &p;
            s.nation = &nations[i % 2];
            s.club_contracted = &clubs[0];
            s.club_job = 11;
            s.year_of_birth = static_cast<int16_t>(17 + (i * 7) % 20);
            s.int_apps = static_cast<uint8_t>((i * 13) % 60);
            s.int_goals = static_cast<uint8_t>((i * 3) % 20);
            s.estimated_value = (i * 7919) % 100000;
            s.registration_state = static_cast<uint8_t>(i % 3);
            p.positions[i % 7] = 15;
            p.sides[i % 3] = 15;
            p.morale = static_cast<uint8_t>(1 + i % 20);
            for (int k = 0; k < 42; ++k) p.attributes[k] = static_cast<int8_t>((i + k) % 20);
            clubs[0].squad[i] = &s;
        }
        database.nations = nations;
        database.nation_count = 2;
        database.clubs = clubs;
        database.club_count = 5;
        database.national_side_count = 4;
        database.staff = staff.data();
        database.staff_count = 50;
        database.first_names = first.data();
        database.first_name_count = 50;
        database.second_names = second.data();
        database.second_name_count = 50;
        current_date = DATE::from_day_month_year(1, 8, 2000);
    }
};

void build_sorted(benchmark::State& state) {
    static SQUAD_WORLD world;
    const uint32_t key = SQUAD_SORT_KEYS[state.range(0)];
    LLIST list;
    for (auto _ : state) {
        build_squad_list(&world.clubs[0], 0, key, 1, 6, 2, 5, SQUAD_FILTER_CLUB_SCREEN, &list, nullptr, nullptr, 0,
                         nullptr, 0);
        benchmark::DoNotOptimize(list.count);
    }
    state.SetLabel(std::to_string(key));
}

}  // namespace

BENCHMARK(build_sorted)->DenseRange(0, static_cast<int>(std::size(SQUAD_SORT_KEYS)) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
