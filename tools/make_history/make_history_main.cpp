// Writes the game's written histories and their pictures:
//   make_history <history sources folder> <world sources folder> <out folder>
// The sources folder holds templates.txt, texts.txt and pictures.txt.
#include "history_source.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Each file goes to a new file first and is renamed into place when whole.
bool write_file(const std::string& folder, const std::string& name, const void* bytes, size_t size) {
    const std::string path = folder + "/" + name, part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    bool ok = f && std::fwrite(bytes, 1, size, f) == size;
    if (f) ok = std::fclose(f) == 0 && ok;
    ok = ok && std::rename(part.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(part.c_str());
        std::fprintf(stderr, "make_history: cannot write %s\n", path.c_str());
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace history_source;
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_history <history sources> <world sources> <out folder>\n");
        return 2;
    }
    const std::string sources = argv[1], world = argv[2], out = argv[3];
    SOURCE templates, texts;
    std::vector<PICTURE_PLAN> pictures;
    std::vector<HISTORY_FILE> files;
    std::string why;
    if (!read_source(sources + "/templates.txt", templates, why) || !read_source(sources + "/texts.txt", texts, why) ||
        !read_picture_list(sources + "/pictures.txt", pictures, why) ||
        !plan_histories(world, templates, texts, files, why)) {
        std::fprintf(stderr, "make_history: %s\n", why.c_str());
        return 1;
    }
    bool ok = true;
    for (const PICTURE_PLAN& p : pictures) {
        const std::vector<uint8_t> bytes = draw_picture(p);
        if (bytes.empty()) {
            std::fprintf(stderr, "make_history: unknown picture kind %s\n", p.kind.c_str());
            ok = false;
            continue;
        }
        ok = write_file(out, p.file_name, bytes.data(), bytes.size()) && ok;
    }
    for (const HISTORY_FILE& f : files) ok = write_file(out, f.file_name, f.text.data(), f.text.size()) && ok;
    return ok ? 0 : 1;
}
