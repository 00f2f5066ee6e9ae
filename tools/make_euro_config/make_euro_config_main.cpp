// Writes "euro.cfg" for a database folder: the first season's order of each
// European nation's clubs, by their reputations in that database.
//
//   make_euro_config DATABASE_FOLDER OUTPUT_FILE
#include "Database.h"
#include "euro_config_source.h"
#include "write_beside.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_euro_config DATABASE_FOLDER OUTPUT_FILE\n");
        return 2;
    }
    if (!load_database_from_folder(argv[1], 1)) {
        std::fprintf(stderr, "make_euro_config: cannot load the database in %s\n", argv[1]);
        return 1;
    }
    std::string text = build_euro_config_text(8);
    if (write_beside(argv[2], text.data(), text.size()) != BESIDE_RESULT::ok) {
        std::fprintf(stderr, "make_euro_config: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
