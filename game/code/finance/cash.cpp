#include "cash.h"

#include "game_config.h"

#include <cstdio>

namespace {
int32_t display_currency = 0;
}

void set_currency(int32_t type) {
    if (type >= 0 && type < CURRENCY_TYPES) display_currency = type;
}

int32_t get_currency() { return display_currency; }

int get_currency_name(char* buffer, int16_t length, int32_t type) {
    if (!buffer || length < 50 || type < 0 || type >= CURRENCY_TYPES) return 0;
    std::snprintf(buffer, static_cast<size_t>(length), "%s", get_currency_symbol(type));
    return 1;
}
