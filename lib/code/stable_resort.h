#pragma once
// A stable sort for a list that is already nearly in order, such as a
// ranking after a few of its keys changed: the result is exactly that of
// std::stable_sort with the same comparison, in time close to linear when
// few entries are out of place.
#include <algorithm>
#include <cstdint>
#include <vector>

template <class T>
struct STABLE_RESORT_SCRATCH {
    struct ENTRY {
        T value;
        size_t at;  // position before the sort, the tie-break of equal keys
    };
    std::vector<ENTRY> kept, moved;
};

// Sorts v stably by less. One pass keeps a run in order (an entry above
// both its neighbours is taken out rather than everything after it); the
// entries taken out are sorted by key and old position and merged back.
template <class T, class Less>
void stable_resort(std::vector<T>& v, Less less, STABLE_RESORT_SCRATCH<T>& scratch) {
    using ENTRY = typename STABLE_RESORT_SCRATCH<T>::ENTRY;
    auto& kept = scratch.kept;
    auto& moved = scratch.moved;
    kept.clear();
    moved.clear();
    kept.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        ENTRY x{v[i], i};
        if (kept.empty() || !less(x.value, kept.back().value)) {
            kept.push_back(x);
        } else if (kept.size() >= 2 && !less(x.value, kept[kept.size() - 2].value)) {
            moved.push_back(kept.back());
            kept.back() = x;
        } else {
            moved.push_back(x);
        }
    }
    if (moved.empty()) return;
    auto before = [&less](const ENTRY& a, const ENTRY& b) {
        if (less(a.value, b.value)) return true;
        if (less(b.value, a.value)) return false;
        return a.at < b.at;
    };
    std::sort(moved.begin(), moved.end(), before);
    size_t a = 0, b = 0, out = 0;
    while (a < kept.size() && b < moved.size())
        v[out++] = before(moved[b], kept[a]) ? moved[b++].value : kept[a++].value;
    while (a < kept.size()) v[out++] = kept[a++].value;
    while (b < moved.size()) v[out++] = moved[b++].value;
}

template <class T, class Less>
void stable_resort(std::vector<T>& v, Less less) {
    STABLE_RESORT_SCRATCH<T> scratch;
    stable_resort(v, less, scratch);
}
