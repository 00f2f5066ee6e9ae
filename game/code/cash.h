#pragma once
// Money amounts in the base currency and the display currency they are
// shown in. So far only the choice of the display currency (types 0-24);
// the amounts, exchange rates and their texts come with the finances.
#include <cstdint>

constexpr int32_t CURRENCY_TYPES = 25;
// Selects the display currency; a type outside 0-24 is ignored.
void set_currency(int32_t type);
// The current display currency type (0 until one is set).
int32_t get_currency();
