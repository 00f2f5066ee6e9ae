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
// Writes the name of currency type 0-24 into buffer (at least 50 bytes);
// 0 for a null or short buffer or another type. Until the currency table
// comes with the finances, the name is the currency's symbol.
int get_currency_name(char* buffer, int16_t length, int32_t type);
