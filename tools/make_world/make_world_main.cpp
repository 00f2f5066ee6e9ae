// make_world OUTDIR [--seed N] [--size mini|full] [--data DIR] [--every-language]
//   writes the generated world database into OUTDIR; --every-language adds
//   the names files of the languages without names of their own.
// make_world --check DIR [--data DIR]
//   loads the database of DIR and lists every rule the game relies on that it breaks.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "world_writer.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: make_world OUTDIR [--seed N] [--size mini|full] [--data DIR] [--every-language]\n"
               "       make_world --check DIR [--data DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, check, data = QX_WORLD_SOURCES;
  world::options opt;
  bool every_language = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool has_value = i + 1 < argc;
    if (a == "--seed" && has_value) {
      char* end = nullptr;
      unsigned long v = std::strtoul(argv[++i], &end, 10);
      if (*end) return usage();
      opt.seed = static_cast<uint32_t>(v);
    } else if (a == "--size" && has_value) {
      std::string s = argv[++i];
      if (s != "mini" && s != "full") return usage();
      opt.mini = s == "mini";
    } else if (a == "--data" && has_value) {
      data = argv[++i];
    } else if (a == "--every-language") {
      every_language = true;
    } else if (a == "--check" && has_value) {
      check = argv[++i];
    } else if (!a.empty() && a[0] != '-' && out.empty()) {
      out = a;
    } else {
      return usage();
    }
  }
  if (out.empty() == check.empty()) return usage();
  world::sources src;
  std::string error;
  if (!world::load_sources(data, src, error)) {
    std::fprintf(stderr, "make_world: %s\n", error.c_str());
    return 1;
  }
  if (!check.empty()) {
    auto problems = world::check_world(src, check);
    for (const auto& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) std::printf("make_world: %s keeps every rule\n", check.c_str());
    return problems.empty() ? 0 : 1;
  }
  auto start = std::chrono::steady_clock::now();
  world::plan p;
  if (!world::make_plan(src, opt, p, error) || !world::write_world(p, out, error, every_language)) {
    std::fprintf(stderr, "make_world: %s\n", error.c_str());
    return 1;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("make_world: %s world of %zu clubs and %zu staff in %s (%.1f s)\n", opt.mini ? "mini" : "full",
              p.clubs.size(), p.staff.size(), out.c_str(), seconds);
  return 0;
}
