// Builds "language.ldb" from its text source:
//   make_language [--big-endian] <source> <output>
// The file is written beside the output and renamed into place when whole.
#include "language_source.h"
#include "ldb_file.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    bool big_endian = false;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--big-endian") == 0) {
        big_endian = true;
        first = 2;
    }
    if (argc - first != 2) {
        std::fprintf(stderr, "usage: make_language [--big-endian] <source> <output>\n");
        return 2;
    }
    const std::string source = argv[first], output = argv[first + 1];
    LDB_CONTENTS contents;
    std::string error;
    if (!read_language_source_file(source, contents, error)) {
        std::fprintf(stderr, "make_language: %s\n", error.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes;
    if (!ldb_encode(contents, big_endian, bytes, &error)) {
        std::fprintf(stderr, "make_language: %s\n", error.c_str());
        return 1;
    }
    const std::string temporary = output + ".new";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok || std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "make_language: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
