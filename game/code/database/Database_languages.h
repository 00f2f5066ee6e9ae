#pragma once
// The database's name languages: the name files ("eng.lng", "fra.lng" ...)
// that hold the names of clubs, continents, competitions, nations, stadiums
// and cities in one language, in the order of the full database, and the
// switch of the loaded records' names from one language to another.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The eight kinds of a name file, in the order of its header counts.
enum DB_NAME_KIND : int {
    NK_CLUBS,
    NK_CONTINENTS,
    NK_NATION_COMPS,
    NK_NATIONS,
    NK_CITIES,
    NK_CLUB_COMPS,
    NK_STADIUMS,
    NK_STAFF_COMPS,
    NK_COUNT
};

// Bytes of one entry of each kind.
constexpr size_t db_name_entry_size[NK_COUNT] = {79, 186, 83, 109, 52, 83, 52, 79};
// The order of the entry blocks in the file.
constexpr DB_NAME_KIND db_name_block_order[NK_COUNT] = {NK_CLUBS,    NK_CONTINENTS, NK_NATION_COMPS, NK_NATIONS,
                                                         NK_STADIUMS, NK_CITIES,     NK_STAFF_COMPS,  NK_CLUB_COMPS};

// A whole name file in memory, its counts in the file's byte order undone.
struct DB_NAME_FILE {
    int32_t counts[NK_COUNT] = {};
    std::vector<uint8_t> bytes;
    size_t block_start[NK_COUNT] = {};
    const uint8_t* entry(int kind, int32_t i) const {
        return bytes.data() + block_start[kind] + db_name_entry_size[kind] * static_cast<size_t>(i);
    }
};

// The file of a language number 0-10 ("eng.lng" for 0 and 1); null outside.
const char* database_language_file_name(int32_t language);
// True when the database's name file of the language (0-10) is in the temp
// folder; false for other ids.
bool has_database_language(int32_t language);
// Reads a name file whole: false with the reason when it cannot be opened,
// its counts are negative or its entries are short.
bool read_name_file(const std::string& path, DB_NAME_FILE& file, std::string& why);
// Whether the file's counts fit the loaded database: the continents,
// nations, cities, stadiums and staff competitions, the competitions with
// their 127 spares, and every club the database maps to an entry.
bool name_file_fits_database(const DB_NAME_FILE& file, std::string& why);

// Rewrites the names of the loaded records from the name file of the
// language (0-10, in the temp folder); part_of_two says the call is the
// first half of a longer progress. Nothing changes when no nations are
// loaded, when the records already hold that language, or after an error
// report (a language outside 0-10, a missing or unfit file).
void set_database_language(int32_t language, int part_of_two);
inline void apply_names_language(int32_t language) { set_database_language(language, 0); }
