// The editor's staff filter on the shipped full world (about 84,000 staff):
// one whole filter run per iteration, from the criteria to the rebuilt and
// sorted record list with its first record shown.
//
//   build/tests/bench/bench_editor_filter [--benchmark_filter=...]
//
// The world folder is the build's install/data, or $QX_BENCH_WORLD.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "editor_ui.h"
#include "filter_lists.h"

namespace {

using namespace qxed;

// The editor's forms made headless, with the full world loaded and the staff shown.
struct EDITOR_WORLD {
  bool ready = false;
  std::string error;
  EDITOR_WORLD() {
    const char* override_dir = std::getenv("QX_BENCH_WORLD");
    std::string world = override_dir && *override_dir ? override_dir : QX_FULL_WORLD_DIR;
    create_editor_forms();
    init_edit_panels();
    if (!load_database(the_database(), world + "/index.dat")) {
      error = "the world in " + world + " does not load: " + get_last_error();
      return;
    }
    database_loaded = true;
    if (!set_new_edit(5)) {
      error = "the staff do not show: " + get_gui_last_error();
      return;
    }
    ready = true;
  }
  ~EDITOR_WORLD() {
    destroy_editor_forms();
    free_database(the_database());
  }
};

EDITOR_WORLD& editor_world() {
  static EDITOR_WORLD w;
  return w;
}

// One filter with the criteria of the panels form, repeated.
void run_staff_filter(benchmark::State& state, const std::string& control, const std::string& text) {
  EDITOR_WORLD& w = editor_world();
  if (!w.ready) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  Tfrm_panels criteria_form;
  if (ui::control* c = criteria_form.ctl(control)) c->text = text;
  for (auto _ : state) {
    run_filter_of_kind(5, true, &criteria_form, ">=");
    benchmark::DoNotOptimize(listview_ids.ids.data());
  }
  state.counters["staff"] = the_database().staff.size();
  state.counters["listed"] = static_cast<double>(listview_ids.ids.size());
}

// A player part's number: a part fetched per staff member.
void BM_StaffFilterPlayerAbility(benchmark::State& state) { run_staff_filter(state, "staff_pl_current_ability", "150"); }
// A link named through its record and folded for every staff member.
void BM_StaffFilterSecondName(benchmark::State& state) { run_staff_filter(state, "staff_second_name", "S"); }
// Every staff member matches: the whole list is sorted by name again.
void BM_StaffFilterEveryone(benchmark::State& state) { run_staff_filter(state, "staff_int_apps", "0"); }

} // namespace

BENCHMARK(BM_StaffFilterPlayerAbility)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaffFilterSecondName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaffFilterEveryone)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
