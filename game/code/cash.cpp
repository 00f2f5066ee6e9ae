#include "cash.h"

namespace {
int32_t display_currency = 0;
}

void set_currency(int32_t type) {
    if (type >= 0 && type < CURRENCY_TYPES) display_currency = type;
}

int32_t get_currency() { return display_currency; }
