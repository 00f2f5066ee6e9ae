#include "Database_positions.h"

#include "Database_attributes.h"
#include "Langlib.h"
#include "errors.h"
#include "formation.h"
#include "lang_sprintf.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kSource = "Database.cpp";

enum ROLE : int { R_GOALKEEPER, R_SWEEPER, R_DEFENDER, R_DEF_MIDFIELDER, R_MIDFIELDER, R_ATT_MIDFIELDER,
                  R_FORWARD, R_STRIKER };

const char* const role_short[] = {
    "GK<%s - COMMENT - goalkeeper>", "SW<%s - COMMENT - sweeper>",
    "D<%s - COMMENT - defender>",    "DM<%s - COMMENT - defensive midfielder>",
    "M<%s - COMMENT - midfielder>",  "AM<%s - COMMENT - attacking midfielder>",
    "F<%s - COMMENT - forward>",     "S<%s - COMMENT - striker>",
};
const char* const role_long[] = {
    "Goalkeeper", "Sweeper",    "Defender", "Defensive Midfielder", "Midfielder", "Attacking Midfielder",
    "Forward<%s - COMMENT - playing position>", "Striker",
};
const char* const role_letter[] = {"A", "B", "C", "D", "E", "F", "G", "H"};

enum SIDE : int { S_RIGHT, S_LEFT, S_CENTRE };
const char* const side_short[] = {"R<%s - COMMENT - right>", "L<%s - COMMENT - left>", "C<%s - COMMENT - centre>"};
const char* const side_long[] = {"Right", "Left", "Centre"};
const char* const side_letter[] = {"A", "B", "C"};

std::string translate(const char* label) {
    char out[256];
    lang_sprintf(out, sizeof out, label, "");
    return out;
}

void put(char* buffer, int length, const std::string& text) {
    std::snprintf(buffer, static_cast<size_t>(length), "%s", text.c_str());
}

// The position labels at the threshold, in the form.
std::string position_part(const qx3_staff_player& p, int t, int form) {
    const int8_t* r = p.positions;
    const int8_t* s = p.sides;
    std::string out;
    auto add = [&](int role) {
        if (form == POSITION_TEXT_SHORT || form == POSITION_TEXT_LONG || form == POSITION_TEXT_LONG_NO_SIDE) {
            if (!out.empty()) out += "/";
            out += translate(form == POSITION_TEXT_SHORT ? role_short[role] : role_long[role]);
        } else if (out.empty()) {
            out = role_letter[role];
        }
    };
    if (r[PP_GOALKEEPER] >= t) add(R_GOALKEEPER);
    if (r[PP_SWEEPER] >= t) add(R_SWEEPER);
    if (r[PP_DEFENDER] >= t) add(R_DEFENDER);
    if (r[PP_DEF_MIDFIELDER] >= t) add(R_DEF_MIDFIELDER);
    else if (r[PP_ATT_MIDFIELDER] >= t && r[PP_MIDFIELDER] >= t) add(R_ATT_MIDFIELDER);
    else if (r[PP_MIDFIELDER] >= t) add(R_MIDFIELDER);
    if (r[PP_ATTACKER] >= t) {
        const bool striker = r[PP_ATT_MIDFIELDER] < t && s[PS_RIGHT] < t && s[PS_LEFT] < t && s[PS_FREE_ROLE] < t;
        add(striker ? R_STRIKER : R_FORWARD);
    }
    return out;
}

// The side labels at the threshold, in the form.
std::string side_part(const qx3_staff_player& p, int u, int form) {
    std::string out;
    auto add = [&](int side) {
        if (form == POSITION_TEXT_SHORT) {
            out += translate(side_short[side]);
        } else if (form == POSITION_TEXT_LONG) {
            if (!out.empty()) out += "/";
            out += translate(side_long[side]);
        } else if (form == POSITION_TEXT_SORT) {
            if (out.empty()) out = side_letter[side];
        }
    };
    if (p.sides[PS_RIGHT] >= u) add(S_RIGHT);
    if (p.sides[PS_LEFT] >= u) add(S_LEFT);
    if (p.sides[PS_CENTRAL] >= u) add(S_CENTRE);
    return out;
}

// Phrases of the descriptions and their grammar classes.
enum PHRASE : int {
    PH_GOALKEEPER, PH_SWEEPER, PH_CENTRAL_DEFENDER, PH_DEFENDER, PH_FULL_BACK, PH_DEFENSIVE_MIDFIELDER,
    PH_ATTACKING_FULL_BACK, PH_MIDFIELDER, PH_ATTACKING_MIDFIELDER, PH_WINGER, PH_LEFT_WINGER, PH_RIGHT_WINGER,
    PH_FORWARD, PH_UTILITY_PLAYER, PH_PLAYER
};
const char* const phrases[] = {
    "goalkeeper", "sweeper",    "central defender", "defender",      "full back",    "defensive midfielder",
    "attacking full back", "midfielder", "attacking midfielder", "winger", "left winger", "right winger",
    "forward",    "utility player", "player",
};

int description_class(int phrase) {
    const bool winger = phrase == PH_WINGER || phrase == PH_LEFT_WINGER || phrase == PH_RIGHT_WINGER;
    switch (get_language()) {
        case LANGUAGE_FRENCH:
            return winger || phrase == PH_FULL_BACK || phrase == PH_ATTACKING_FULL_BACK || phrase == PH_FORWARD ? 5
                                                                                                                : 2;
        case LANGUAGE_SPANISH: return 1;
        case LANGUAGE_ITALIAN: return winger || phrase == PH_FORWARD ? 4 : 1;
        default: return 0;
    }
}

}  // namespace

int get_player_position_text(const qx3_staff_player* player, char* buffer, int length, int form) {
    if (!buffer) {
        report_failure(kSource, 15256);
        return 0;
    }
    if (!player) {
        report_failure(kSource, 15267);
        return 0;
    }
    if (length < 30) {
        report_failure(kSource, 15275);
        return 0;
    }
    buffer[0] = 0;
    std::string positions;
    for (int t = 15; t >= 10; --t) {
        positions = position_part(*player, t, form);
        if (player->positions[PP_GOALKEEPER] >= t) {
            put(buffer, length, positions);
            return 1;
        }
        if (!positions.empty()) break;
    }
    std::string sides;
    for (int u = 15; u >= 10; --u) {
        sides = side_part(*player, u, form);
        if (!sides.empty()) break;
    }
    if (sides.empty()) put(buffer, length, positions);
    else if (form == POSITION_TEXT_LONG) put(buffer, length, positions + " (" + sides + ")");
    else put(buffer, length, positions + " " + sides);
    return 1;
}

int get_position_description(uint16_t position, char* buffer, int length) {
    if (!buffer || length < 30) {
        report_failure(kSource, 20194);
        return 0;
    }
    int last = -1;
    auto write = [&](int phrase) {
        lang_sprintf(buffer, static_cast<size_t>(length), phrases[phrase]);
        last = phrase;
    };
    const bool centre = position & POS_C;
    const bool left = position & POS_L;
    const bool right = position & POS_R;
    int k = 0;
    if (position & POS_GK) write(PH_GOALKEEPER), ++k;
    if (position & POS_SW) write(PH_SWEEPER), ++k;
    if (position & POS_D) {
        ++k;
        write(!centre ? PH_FULL_BACK : left || right ? PH_DEFENDER : PH_CENTRAL_DEFENDER);
    }
    if (position & POS_DM) {
        ++k;
        if (centre) write(PH_DEFENSIVE_MIDFIELDER);
        else if (!(position & POS_D)) write(PH_ATTACKING_FULL_BACK);
    }
    if (position & POS_M) write(PH_MIDFIELDER), ++k;
    if ((position & POS_AM) && k == 0) {
        k = 1;
        write(centre ? PH_ATTACKING_MIDFIELDER : left && right ? PH_WINGER : left ? PH_LEFT_WINGER : PH_RIGHT_WINGER);
    }
    if ((position & POS_F) && centre) write(PH_FORWARD), ++k;
    if (k > 3) write(PH_UTILITY_PLAYER);
    else if (k == 0) write(PH_PLAYER);
    return description_class(last);
}

int get_player_style_description(int32_t staff_index, uint16_t position, int32_t flags, char* buffer, int length,
                                 int grammar_class) {
    if (!buffer || length < 30) {
        report_failure(kSource, 20477);
        return 0;
    }
    const bool italian = get_language() == LANGUAGE_ITALIAN;
    if (get_language() == LANGUAGE_SPANISH) grammar_class = 1;
    auto has = [flags](int32_t bits) { return (flags & bits) == bits; };
    const int64_t mix = static_cast<int64_t>(staff_index) + flags;
    // Italian classes of the phrases that are not class 1.
    const char* phrase = nullptr;
    int italian_class = 1;
    auto say = [&](const char* text, int cls = 1) {
        phrase = text;
        italian_class = cls;
    };
    if (has(0x40)) {
        if (has(0x200000 | 0x80000 | 0x40000)) say("deadly attacker");
        else if (has(0x200000 | 0x40000)) say(mix % 3 == 1 ? "pacey hitman" : "pacey goalscorer");
        else if (has(0x80000 | 0x40000)) say("goalpoacher", 4);
        else if (has(0x40000)) mix % 4 == 1 ? say("hitman") : say("prolific striker", 3);
        else if (has(0x100000 | 0x2000)) say("dynamic forward", 4);
        else if (has(0x200000 | 0x800)) say("powerhouse forward", 4);
        else if (has(0x800)) say("powerful forward", 4);
        else if (has(0x1000 | 0x200)) say("creative forward", 4);
        else if (has(0x10000)) say("exciting forward", 4);
        else if (has(0x1000)) say("skilful attacker");
    } else if (position & POS_M) {
        if (has(0x40000)) {
            lang_sprintf(buffer, static_cast<size_t>(length),
                         has(0x800000 | 0x200) ? "inspirational midfielder" : "free-scoring midfielder");
            return 0;
        }
        if (has(0x200) && !(position & (POS_L | POS_R))) say("playmaker");
        else if (has(0x800000)) say("ball-winner");
        else if (has(0x100000 | 0x2000 | 0x100)) say("dynamic midfielder");
        else if (has(0x2000)) say("hard working midfielder");
        else if (has(0x8000)) say("reliable midfielder");
        else if (has(0x200000)) say("pacey midfielder");
    } else if (has(0x2) && !has(0x4)) {
        if (has(0x200000)) say("pacey full-back");
        else if (has(0x10000)) say("exciting full-back");
    } else if (has(0x4)) {
        if (has(0x200000)) say("pacey defender");
        else if (has(0x1000 | 0x200)) say("cultured defender");
    } else if (staff_index >= 0 && !has(0x1) && database.staff && staff_index < database.staff_count) {
        const qx3_staff& s = database.staff[staff_index];
        const int age = s.year_of_birth;
        if (age > 33 + staff_index % 3) say("veteran", 4);
        else if (mix % 3 == 0 && age < 18 + staff_index % 3 && s.int_apps == 0) say("rookie", 4);
    }
    if (!phrase) return grammar_class;
    lang_sprintf(buffer, static_cast<size_t>(length), phrase);
    return italian ? italian_class : grammar_class;
}
