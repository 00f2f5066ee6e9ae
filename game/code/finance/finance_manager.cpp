#include "finance_manager.h"

#include "Database.h"
#include "Database_staff.h"

#include <cstdio>
#include <cstring>
#include <string>

FINANCE_MANAGER* finance_manager = nullptr;

bool FINANCE_MANAGER::stadium_meets(const qx3_club* club, int32_t seats, int32_t capacity) {
    if (!club || !club->stadium || is_national_team(club)) return false;
    return club->stadium->capacity >= capacity && club->stadium->seating_capacity >= seats;
}

bool expand_club_stadium(qx3_club* club, int32_t seats, int32_t capacity, const qx3_club_comp* comp, int32_t flag) {
    if (finance_manager) return finance_manager->expand_stadium(club, seats, capacity, comp, flag);
    return FINANCE_MANAGER::stadium_meets(club, seats, capacity);
}

int64_t CASH::get_display_value(int64_t amount, int32_t) { return amount; }
int64_t CASH::from_display_value(int64_t display_value) { return display_value; }

int CASH::write_text(int64_t amount, char* buffer, int32_t length, int32_t flags) {
    if (!buffer || length < 1) return 0;
    format_money(buffer, length, get_display_value(amount, 0), flags);
    return 1;
}

char* format_money(char* out, int32_t length, int64_t amount, int32_t) {
    if (!out || length < 1) return out;
    // The magnitude, also of the most negative amount.
    unsigned long long magnitude =
        amount < 0 ? static_cast<unsigned long long>(-(amount + 1)) + 1ull : static_cast<unsigned long long>(amount);
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    std::string text = std::string(amount < 0 ? "-" : "") + "\xA3" + grouped;
    std::snprintf(out, static_cast<size_t>(length), "%s", text.c_str());
    return out;
}
