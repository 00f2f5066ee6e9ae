// The re-sort of a nearly sorted list gives exactly what std::stable_sort
// gives: the same order of equal keys, whatever is out of place.
#include "stable_resort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace {

// Entries are (key, tag): only the key is compared, the tag shows where
// each entry ends up among equal keys.
using ENTRY = std::pair<int, int>;
bool by_key(const ENTRY& a, const ENTRY& b) { return a.first < b.first; }

std::vector<ENTRY> tagged(const std::vector<int>& keys) {
    std::vector<ENTRY> v;
    for (size_t i = 0; i < keys.size(); ++i) v.emplace_back(keys[i], static_cast<int>(i));
    return v;
}

void expect_as_stable_sort(std::vector<ENTRY> v) {
    std::vector<ENTRY> expected = v;
    std::stable_sort(expected.begin(), expected.end(), by_key);
    STABLE_RESORT_SCRATCH<ENTRY> scratch;
    stable_resort(v, by_key, scratch);
    EXPECT_EQ(v, expected);
}

TEST(StableResort, SmallCasesGiveTheStableSortsOrder) {
    const std::vector<std::vector<int>> cases = {
        {},
        {5},
        {1, 2, 2, 3, 3, 3},          // already in order, with ties
        {9, 1, 2, 3},                // one entry far too high at the start
        {1, 2, 3, 0},                // one entry far too low at the end
        {1, 2, 9, 3, 4, 4, 5},       // a spike up
        {1, 2, 3, 0, 4, 5},          // a spike down
        {3, 3, 1, 3, 3, 1},          // ties on both sides of moved entries
        {5, 4, 3, 2, 1},             // reversed
        {2, 2, 2, 1, 1, 1, 2, 2},    // blocks of equal keys
    };
    for (const std::vector<int>& keys : cases) expect_as_stable_sort(tagged(keys));
}

TEST(StableResort, ARankingWithAFewChangedKeysGivesTheStableSortsOrder) {
    std::mt19937 gen(46);
    for (int round = 0; round < 200; ++round) {
        const int n = 1 + static_cast<int>(gen() % 400);
        std::vector<int> keys(static_cast<size_t>(n));
        for (int& k : keys) k = static_cast<int>(gen() % 40);
        std::sort(keys.begin(), keys.end());
        // A few keys move up or down, some far.
        const int changes = static_cast<int>(gen() % (round % 5 == 4 ? n : 6));
        for (int c = 0; c < changes; ++c)
            keys[gen() % static_cast<unsigned>(n)] += static_cast<int>(gen() % 21) - 10;
        expect_as_stable_sort(tagged(keys));
    }
}

}  // namespace
