// The club history views and the past meetings query on the full world: every
// view of the history screen drawn for every club of the English pyramid,
// and an All Time past-meetings query between two Premier Division clubs
// over a scheduled and played English season (the goal is well under 20 ms
// a draw).
#include "Database.h"
#include "club_history_screens.h"
#include "comp_records.h"
#include "fix_man.h"
#include "game_state.h"
#include "key_nation.h"
#include "league_season.h"
#include "past_meetings_screen.h"
#include "scrman.h"
#include "well_known.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

struct WORLD {
    bool ready = false;
    std::vector<qx3_club*> clubs;
    std::unique_ptr<SCREEN_MANAGER> screens;
    WORLD() {
        if (!load_database_from_folder(QX_FULL_WORLD_DIR, 1)) return;
        for (int32_t i = 0; i < database.nation_count; ++i)
            if (!league_season::divisions_of(&database.nations[i]).empty()) database.nations[i].league_selection = 2;
        build_key_nation_table();
        assign_key_nation_indexes();
        const std::string temp = (std::filesystem::temp_directory_path() / "qxbench-club-screens").string();
        std::filesystem::remove_all(temp);
        std::filesystem::create_directories(temp);
        setenv("QX3_TEMP", temp.c_str(), 1);
        current_date = DATE::from_day_month_year(1, 6, 2000);
        game_start_date = current_date;
        fix_man = new FIX_MAN(2000, nullptr, 1);
        const std::vector<qx3_club_comp*> divisions =
            league_season::divisions_of(comp_records::nation_at(well_known::ENGLAND));
        int planned = 0;
        league_season::schedule_season(*fix_man, divisions, DATE::from_day_month_year(12, 7, 2000), &planned);
        // Every fixture played, so that the query keeps them.
        for (int day = 0; day < 366; ++day)
            for (int slot = 0; slot < 3; ++slot)
                for (int p = 0; p < fixture_partition_count(); ++p)
                    if (LLIST* list = fix_man->get_day_list(2000, day, slot, p))
                        for (LLIST_NODE* n = list->head; n; n = n->next) {
                            FIXTURE& f = *static_cast<FIXTURE*>(n->data);
                            f.home_goals = static_cast<uint8_t>((f.home_id + day) % 4);
                            f.away_goals = static_cast<uint8_t>((f.away_id + day) % 3);
                        }
        current_date = DATE::from_day_month_year(30, 11, 2000);
        for (qx3_club_comp* d : divisions)
            for (int32_t c = 0; c < database.club_count; ++c)
                if (database.clubs[c].division == d) clubs.push_back(&database.clubs[c]);
        screens = std::make_unique<SCREEN_MANAGER>();
        ready = !clubs.empty();
    }
};

WORLD& world() {
    static WORLD w;
    return w;
}

void history_views_of_the_pyramid(benchmark::State& state) {
    WORLD& w = world();
    if (!w.ready) {
        state.SkipWithError("the world database is missing");
        return;
    }
    SCREEN_MANAGER& sm = *w.screens;
    int64_t draws = 0;
    for (auto _ : state) {
        for (qx3_club* club : w.clubs) {
            open_club_history_screen(club, 0, 0);
            for (int view = HISTORY_VIEW_COMPETITIONS; view <= HISTORY_VIEW_TRANSFERS; ++view) {
                sm.set_parameter(HISTORY_SLOT_VIEW, view);
                sm.current_display()->reset(1);
                draw_club_history_screen();
                ++draws;
            }
            sm.clear_history();
        }
    }
    state.counters["clubs"] = static_cast<double>(w.clubs.size());
    state.counters["ms_per_draw"] =
        benchmark::Counter(static_cast<double>(draws) / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void all_time_past_meetings(benchmark::State& state) {
    WORLD& w = world();
    if (!w.ready || w.clubs.size() < 2) {
        state.SkipWithError("the world database is missing");
        return;
    }
    PAST_MEETINGS_CACHE& cache = past_meetings_cache(16);
    size_t meetings = 0;
    for (auto _ : state) {
        cache.options = 0;
        update_past_meetings(cache, w.clubs[0], w.clubs[1], 0, PAST_DEFAULT_OPTIONS);
        meetings = cache.meetings.size();
    }
    state.counters["meetings"] = static_cast<double>(meetings);
}

}  // namespace

BENCHMARK(history_views_of_the_pyramid)->Unit(benchmark::kMillisecond);
BENCHMARK(all_time_past_meetings)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
