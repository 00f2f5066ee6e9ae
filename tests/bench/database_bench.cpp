// Loading the full world: from its data folder (a new game) against loading
// the same database from a saved game's archive, plain and run-length coded.
//
//   build/tests/bench/bench_database [--benchmark_filter=...]
//
// The world folder is the build's install/data, or $QX_BENCH_WORLD.
#include "Database.h"
#include "zipdir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct SAVED_WORLD {
    std::string world;
    std::string temp;
    std::string plain_archive;
    std::string coded_archive;
    bool ready = false;
    std::string error;

    SAVED_WORLD() {
        const char* override_dir = std::getenv("QX_BENCH_WORLD");
        world = override_dir && *override_dir ? override_dir : QX_FULL_WORLD_DIR;
        std::string pattern = (std::filesystem::temp_directory_path() / "qxbench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            error = "no temporary folder";
            return;
        }
        temp = pattern;
        std::filesystem::create_directory(temp + "/work");
        setenv("QX3_TEMP", (temp + "/work").c_str(), 1);
        plain_archive = temp + "/plain.sav";
        coded_archive = temp + "/coded.sav";
        if (load_database_from_folder(world.c_str(), 1) != 1) {
            error = "the world in " + world + " does not load: " + database_last_error;
            return;
        }
        if (save_database_to_archive(plain_archive.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_PLAIN) != 1 ||
            save_database_to_archive(coded_archive.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE) != 1) {
            error = "the world cannot be saved: " + database_last_error;
            return;
        }
        free_database_tables();
        ready = true;
    }
    ~SAVED_WORLD() {
        free_database_tables();
        std::error_code ignored;
        if (!temp.empty()) std::filesystem::remove_all(temp, ignored);
    }
};

SAVED_WORLD& saved_world() {
    static SAVED_WORLD w;
    return w;
}

// The bytes of a saved game, or of the database files of a folder.
double megabytes(const std::string& source, bool archive) {
    std::error_code ignored;
    if (archive) return static_cast<double>(std::filesystem::file_size(source, ignored)) / 1e6;
    double total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(source, ignored))
        if (entry.path().extension() == ".dat" || entry.path().extension() == ".lng")
            total += static_cast<double>(entry.file_size(ignored));
    return total / 1e6;
}

void load_and_count(benchmark::State& state, const std::string& source, bool archive) {
    SAVED_WORLD& w = saved_world();
    if (!w.ready) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    for (auto _ : state) {
        int ok = archive ? load_database_from_archive(source.c_str(), 1) : load_database_from_folder(source.c_str(), 1);
        if (ok != 1) {
            state.SkipWithError(("load failed: " + database_last_error).c_str());
            break;
        }
        benchmark::DoNotOptimize(database.staff);
    }
    state.counters["staff"] = database.staff_count;
    state.counters["MB"] = megabytes(source, archive);
    free_database_tables();
}

void BM_LoadWorldFromFolder(benchmark::State& state) {
    SAVED_WORLD& w = saved_world();
    load_and_count(state, w.world, false);
}

void BM_LoadSavedGamePlain(benchmark::State& state) {
    SAVED_WORLD& w = saved_world();
    load_and_count(state, w.plain_archive, true);
}

void BM_LoadSavedGameRunLength(benchmark::State& state) {
    SAVED_WORLD& w = saved_world();
    load_and_count(state, w.coded_archive, true);
}

// The archive's own share: every member read whole into memory, against
// reading the folder's database files, without decoding any record.
std::vector<std::string> database_files(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.path().extension() == ".dat" || entry.path().extension() == ".lng")
            names.push_back(entry.path().filename().string());
    return names;
}

void BM_ReadEveryFileOfTheFolder(benchmark::State& state) {
    SAVED_WORLD& w = saved_world();
    std::vector<std::string> names = database_files(w.world);
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        size_t total = 0;
        for (const std::string& name : names) {
            std::FILE* f = std::fopen((w.world + "/" + name).c_str(), "rb");
            if (!f) continue;
            std::fseek(f, 0, SEEK_END);
            bytes.resize(static_cast<size_t>(std::ftell(f)));
            std::fseek(f, 0, SEEK_SET);
            total += std::fread(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        benchmark::DoNotOptimize(total);
        state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(total));
    }
}

void read_every_member(benchmark::State& state, const std::string& archive, bool preload = false) {
    SAVED_WORLD& w = saved_world();
    if (!w.ready) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    std::vector<std::string> names;
    if (ZFILE* z = zopen(archive.c_str(), "index.dat", 0, 21, ZIP_FORMAT_RLE)) {
        for (int i = 0; i < z->directory.count; ++i) names.push_back(z->directory.entries[i].name);
        zclose(&z);
    }
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        size_t total = 0;
        if (preload) zpreload(archive.c_str());
        for (const std::string& name : names) {
            ZFILE* z = zopen(archive.c_str(), name.c_str(), 0, 21, ZIP_FORMAT_RLE);
            if (!z) continue;
            bytes.resize(static_cast<size_t>(z->directory.entries[z->entry].length));
            total += zread(bytes.data(), 1, bytes.size(), z);
            zclose(&z);
        }
        if (preload) zpreload_drop();
        benchmark::DoNotOptimize(total);
        state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(total));
    }
}

void BM_ReadEveryMemberPlain(benchmark::State& state) { read_every_member(state, saved_world().plain_archive); }
void BM_ReadEveryMemberRunLength(benchmark::State& state) { read_every_member(state, saved_world().coded_archive); }
// The same with the members decoded ahead on the worker threads, as a load does.
void BM_ReadEveryMemberPreloaded(benchmark::State& state) {
    read_every_member(state, saved_world().coded_archive, true);
}

}  // namespace

BENCHMARK(BM_ReadEveryFileOfTheFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryMemberPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryMemberRunLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryMemberPreloaded)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadWorldFromFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSavedGamePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSavedGameRunLength)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
