#pragma once
// Draws of get_random handed out from a script, for tests that walk a rule
// through its random tests in order.
#include "utils.h"

#include <cstdint>
#include <deque>
#include <vector>

// The draws that get_random hands out while a scene scripts them. Each entry
// is the value returned (brought into range); the n asked for is recorded so
// tests can check which draws were made, in which order.
struct SCRIPTED_DRAWS {
    std::deque<int32_t> values;
    std::vector<int32_t> asked;
    // What a draw returns when the script has run out: 0, unless the scene
    // falls back to the seeded table.
    bool fall_back_to_table = false;
};

inline SCRIPTED_DRAWS*& scripted_draws() {
    static SCRIPTED_DRAWS* current = nullptr;
    return current;
}

inline int32_t scripted_draw(int32_t n) {
    SCRIPTED_DRAWS* d = scripted_draws();
    d->asked.push_back(n);
    if (d->values.empty()) {
        if (!d->fall_back_to_table) return 0;
        RANDOM_HOOK saved = random_hook;
        random_hook = nullptr;
        int32_t r = get_random(n);
        random_hook = saved;
        return r;
    }
    int32_t v = d->values.front();
    d->values.pop_front();
    return v;
}

// Hands the draws out in place of the table while it lives.
class SCRIPTED_DRAWS_IN_PLACE {
public:
    explicit SCRIPTED_DRAWS_IN_PLACE(SCRIPTED_DRAWS& draws) {
        scripted_draws() = &draws;
        random_hook = scripted_draw;
    }
    ~SCRIPTED_DRAWS_IN_PLACE() {
        random_hook = nullptr;
        scripted_draws() = nullptr;
    }
    SCRIPTED_DRAWS_IN_PLACE(const SCRIPTED_DRAWS_IN_PLACE&) = delete;
    SCRIPTED_DRAWS_IN_PLACE& operator=(const SCRIPTED_DRAWS_IN_PLACE&) = delete;
};
