#pragma once
// The rules of the club screen's General Info view apart from its drawing.
#include <cstdint>
#include <string>

struct FINANCE_PERIOD;

// 2 Rich, 1 Secure, 0 Ok, -1 Insecure, -2 Bankrupt from the reputation and
// the bank balance (base units); national sides 0.
int club_wealth_level(int32_t reputation, int64_t balance, bool national);
// The stadium's capacity text (empty without a capacity).
std::string club_facilities_text(int32_t capacity, int32_t seated, bool roof, bool heating);
// The training ground's English template.
const char* club_training_ground_text(int32_t training, int32_t reputation);
// A money cell of the finance pages: every digit, abbreviated when long; a
// negative amount in brackets.
std::string club_money_cell(int64_t amount);
// The nine income and nine expenditure amounts of a period, summed in 64 bits.
int64_t club_period_income(const FINANCE_PERIOD& period);
int64_t club_period_expenditure(const FINANCE_PERIOD& period);
