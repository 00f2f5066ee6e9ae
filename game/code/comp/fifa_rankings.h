#pragma once
// The world ranking of national sides: every match between two national
// sides is rated for both; on the 18th of each month the last twelve months'
// results make the running period, six yearly periods weigh into the
// ranking points, and the nations are ranked. Saved as the archive member
// "fifa_rankings.dat". The national-teams manager owns the one instance.
#include "Date.h"

#include <cstdint>
#include <vector>

struct FIXTURE;
struct qx3_nation;

constexpr int FIFA_NATION_RECORD_BYTES = 44;
constexpr int FIFA_RESULT_BYTES = 5;
constexpr int FIFA_PERIODS = 6;
constexpr int FIFA_RESULTS_HANDLED = 127;

struct FIFA_RESULT {
    int16_t value = 0;  // the match rating in thousandths
    uint8_t month = 0;
    uint16_t year = 0;
};

struct FIFA_NATION_RECORD {
    int32_t nation_id = 0;
    std::vector<FIFA_RESULT> results;
    int16_t capacity = 0;
    float points = 0;
    int16_t rank = 0;  // 1 the best; 0 before the first ranking
    int16_t previous_rank = 0;
    int32_t periods[FIFA_PERIODS] = {};  // the running period first, then older years

    int16_t result_count() const { return static_cast<int16_t>(results.size()); }
};

// The record's 44 bytes (the results pointer written as 0).
void encode_fifa_nation_record(const FIFA_NATION_RECORD& r, uint8_t* out);
void decode_fifa_nation_record(const uint8_t* in, FIFA_NATION_RECORD& r, int16_t* result_count);

class FIFA_RANKINGS {
public:
    std::vector<FIFA_NATION_RECORD> nations;  // by nation id
    uint8_t start_month = 0;
    DATE last_update;

    // Loads the saved game's member when a path is given and it reads whole,
    // else starts from the database.
    explicit FIFA_RANKINGS(const char* save_path);

    void init_from_database();
    void rate_match(const FIXTURE& fixture);
    // The monthly update, on the 18th of a month.
    void process_day(const DATE& date);
    // The nations that have a continent, best points first.
    std::vector<FIFA_NATION_RECORD*> get_ranked_nations();
    uint16_t count_results(const qx3_nation* nation, int from_month, int from_year, int to_month, int to_year) const;
    // 1 (strongest) to 4.
    int get_nation_class(const qx3_nation* nation) const;
    void add_result(const qx3_nation* nation, double value, const DATE& date);
    int load(const char* save_path);
    int save(const char* save_path) const;

private:
    void rank();
    const FIFA_NATION_RECORD* record_of(const qx3_nation* nation) const;
};
