// The update installer's data maker:
//   make_update archive <folder> <update.dat>   packs the 53 listed files of
//                                               an installation (each at its
//                                               place, else in the folder
//                                               itself) into an archive
//   make_update text <in.txt> <out>             a UTF-8 text source as
//                                               Windows-1252 text (read-mes,
//                                               help and other shipped texts;
//                                               "readme" is the same)
#include "Cp1252.h"
#include "file_lib.h"
#include "update_archive.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

int make_text(const char* source, const char* target) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_update: cannot read %s\n", source);
        return 1;
    }
    const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string text = qxp::utf8_to_cp1252(utf8);
    if (qxp::cp1252_to_utf8(text) != utf8) {
        std::fprintf(stderr, "make_update: %s holds characters outside Windows-1252\n", source);
        return 1;
    }
    const std::string staged = std::string(target) + ".new";
    std::FILE* f = create_new_file(staged);
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (ok && std::rename(staged.c_str(), target) != 0) ok = false;
    if (!ok) {
        if (name_kind(staged) == NAME_KIND::plain_file) std::remove(staged.c_str());
        std::fprintf(stderr, "make_update: cannot write %s\n", target);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "archive") == 0) {
        std::string problem;
        if (pack_update_archive_from(argv[2], argv[3], PACK_LAYOUT::install_tree, &problem)) return 0;
        std::fprintf(stderr, "make_update: cannot pack the listed files of %s into %s: %s\n", argv[2], argv[3],
                     problem.c_str());
        return 1;
    }
    if (argc == 4 && (std::strcmp(argv[1], "text") == 0 || std::strcmp(argv[1], "readme") == 0))
        return make_text(argv[2], argv[3]);
    std::fprintf(stderr, "usage: make_update archive <folder> <update.dat>\n"
                         "       make_update text <source.txt> <target>\n");
    return 2;
}
