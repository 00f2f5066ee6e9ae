#include "player_setup.h"

#include "Database.h"
#include "Database_clubs.h"
#include "Database_preferences.h"
#include "errors.h"
#include "game_state.h"
#include "injury_manager.h"
#include "manager_manager.h"
#include "os.h"
#include "transfer_manager.h"
#include "utils.h"

#include <cstring>
#include <string>

int32_t no_real_players = 0;

namespace {

void show_report(const char* text) { show_message_box("Error", text); }

// The injury names in type order (0-74).
const char* const injury_names[75] = {
    "COLD", "FLU", "VIRUS", "FOOD_POISONING", "SERIOUS_VIRAL_INFECTION", "TWISTED_ANKLE", "SPRAINED_ANKLE",
    "DAMAGED_FOOT", "STUBBED_TOE", "DAMAGED_HEEL", "BROKEN_TOE", "STRAINED_ANKLE_LIG", "DAMAGED_ACHILLES_TEN",
    "TORN_ANKLE_LIG", "BROKEN_ANKLE", "BROKEN_FOOT", "BRUISED_SHIN", "CALF_STRAIN", "TORN_CALF_MUSCLE",
    "GASHED_LEG_1", "SHIN_SPLINTS", "BROKEN_LEG_1", "TWISTED_KNEE", "STRAINED_KNEE_LIG", "DAMAGED_KNEE_CAP",
    "DAMAGED_KNEE_CART", "TORN_KNEE_LIG", "DAMAGED_CRUCIATE_LIG", "PULLED_HAMSTRING", "BRUISED_THIGH",
    "THIGH_STRAIN", "TORN_HAMSTRING", "DEAD_LEG", "GASHED_LEG_2", "BROKEN_LEG_2", "GROIN_STRAIN",
    "TORN_GROIN_MUSCLE", "HIP_INJURY", "BROKEN_PELVIS", "BRUISED_RIB", "CHEST_INJURY", "BACK_STRAIN",
    "FRACTURED_RIBS", "BROKEN_RIBS", "SLIPPED_DISC", "DAMAGED_SPINE", "STUBBED_FINGER", "CUT_HAND",
    "BROKEN_FINGER", "BROKEN_HAND", "SPRAINED_WRIST", "STRAINED_WRIST", "DAMAGED_ELBOW", "FRACTURED_WRIST",
    "GASHED_ARM", "FRACTURED_ARM", "BROKEN_WRIST", "BROKEN_ARM", "DAMAGED_SHOULDER", "DISLOCATED_SHOULDER",
    "BROKEN_SHOULDER", "STRAINED_NECK", "DAMAGED_NECK", "BROKEN_COLLARBONE", "BRUISED_HEAD", "FACIAL_INJURY",
    "GASHED_HEAD", "BRUISED_JAW", "CONCUSSION", "BROKEN_NOSE", "FRACTURED_JAW", "DISLOCATED_JAW",
    "FRACTURED_CHEEKBONE", "BROKEN_CHEEKBONE", "BROKEN_JAW",
};

const char* name_of(const qx3_name* n) { return n ? n->name : nullptr; }

// An empty field matches anything; so does a name the person does not have.
bool name_matches(const char* field, const char* name) {
    if (!field[0] || !name) return true;
    return std::strncmp(field, name, 26) == 0;
}

bool person_matches(const qx3_staff* s, const char* first, const char* common, const char* second) {
    return s && name_matches(first, name_of(s->first_name)) && name_matches(common, name_of(s->common_name)) &&
           name_matches(second, name_of(s->second_name));
}

qx3_club* find_club_named(const char* name) {
    for (int32_t i = 0; i < database.club_count; ++i)
        if (std::strncmp(database.clubs[i].name, name, 51) == 0) return &database.clubs[i];
    return nullptr;
}

qx3_staff* search_squad(const qx3_club* club, const char* first, const char* common, const char* second) {
    for (qx3_staff* s : club->squad)
        if (s && person_matches(s, first, common, second)) return s;
    return nullptr;
}

qx3_staff* search_all(const char* first, const char* common, const char* second) {
    for (int32_t i = 0; i < database.staff_count; ++i)
        if (person_matches(&database.staff[i], first, common, second)) return &database.staff[i];
    return nullptr;
}

int16_t full_year(int32_t y) {
    if (y < 10) return static_cast<int16_t>(2000 + y);
    if (y < 100) return static_cast<int16_t>(1900 + y);
    return static_cast<int16_t>(y);
}

}  // namespace

void (*player_config_report)(const char* text) = show_report;

int32_t get_player_config_type(const char* t) {
    static const struct { const char* name; int32_t bit; } types[] = {
        {"INJURY", CFG_INJURY}, {"MANAGER_CONF", CFG_MANAGER_CONF}, {"INT_RETIREMENT", CFG_INT_RETIREMENT},
        {"FUTURE_TRANSFER", CFG_FUTURE_TRANSFER}, {"LOAN", CFG_LOAN}, {"ARSE", CFG_ARSE}, {"AWOL", CFG_AWOL},
        {"GERMAN", CFG_GERMAN},
    };
    for (const auto& e : types)
        if (t && std::strcmp(t, e.name) == 0) return e.bit;
    return 0;
}

int32_t get_injury_type_by_name(const char* t) {
    if (!t) return 75;
    for (int i = 0; i < 75; ++i)
        if (std::strcmp(t, injury_names[i]) == 0) return i;
    if (std::strcmp(t, "ARTHRITIS") == 0) return 76;
    return 75;
}

const char* read_quoted_field(const char* p, char* out) {
    out[0] = 0;
    while (*p && *p != '"') ++p;
    if (!*p) return p;
    ++p;
    while (*p == ' ' || *p == '\r' || *p == '\n') ++p;
    int n = 0;
    while (*p && *p != '"') {
        if (n < PLAYER_CONFIG_FIELD_SIZE - 1) out[n++] = *p;
        ++p;
    }
    out[n] = 0;
    if (*p == '"') ++p;
    // One character is stepped over after the closing quote.
    if (*p) ++p;
    return p;
}

qx3_staff* find_config_staff(const char* first, const char* common, const char* second, const char* club_field,
                             int squad) {
    if (!database.staff) return nullptr;
    if (!club_field[0]) return search_all(first, common, second);
    qx3_club* club = find_club_named(club_field);
    if (!club) return nullptr;
    if (!squad) return person_matches(club->manager, first, common, second) ? club->manager : nullptr;
    if (qx3_staff* s = search_squad(club, first, common, second)) return s;
    int senior = 0;
    qx3_club* b_team = get_parent_club(club, &senior, 1);
    if (b_team && senior && is_club_active(b_team)) return search_squad(b_team, first, common, second);
    return nullptr;
}

bool read_player_config_line(FILE* file, char* line, int32_t kinds, int32_t verify, int line_number) {
    if (!read_config_line(file, line, PLAYER_CONFIG_LINE_SIZE + 1)) return false;
    char text[600];
    if (std::strlen(line) > PLAYER_CONFIG_LINE_SIZE - 1) {
        std::snprintf(text, sizeof text, "Player config - line %d is longer than %d characters", line_number,
                      PLAYER_CONFIG_LINE_SIZE - 1);
        player_config_report(text);
        return true;
    }
    // Field bounds: a quoted text longer than a field buffer spoils the line.
    for (const char* p = line; *p;) {
        const char* open = std::strchr(p, '"');
        if (!open) break;
        const char* close = std::strchr(open + 1, '"');
        const size_t length = close ? static_cast<size_t>(close - open - 1) : std::strlen(open + 1);
        if (length > PLAYER_CONFIG_FIELD_SIZE - 1) {
            std::snprintf(text, sizeof text, "Player config - line %d has a field longer than %d characters",
                          line_number, PLAYER_CONFIG_FIELD_SIZE - 1);
            player_config_report(text);
            return true;
        }
        if (!close) break;
        p = close + 1;
    }
    char type[PLAYER_CONFIG_FIELD_SIZE], first[PLAYER_CONFIG_FIELD_SIZE], common[PLAYER_CONFIG_FIELD_SIZE],
        second[PLAYER_CONFIG_FIELD_SIZE], club[PLAYER_CONFIG_FIELD_SIZE];
    const char* p = read_quoted_field(line, type);
    const char* after_type = p;
    const int32_t bit = get_player_config_type(type);
    if (!(bit & kinds) && !verify) return true;
    p = read_quoted_field(p, first);
    p = read_quoted_field(p, common);
    p = read_quoted_field(p, second);
    p = read_quoted_field(p, club);
    const bool apply = !verify;
    auto report = [&](const char* fmt, auto... args) {
        if (!verify) return;
        std::snprintf(text, sizeof text, fmt, args...);
        player_config_report(text);
    };
    // A person not found at the named club: found elsewhere, or not at all.
    auto missing = [&](const char* tag, const char* not_found_format) {
        if (!verify) return;
        qx3_staff* elsewhere = search_all(first, common, second);
        if (elsewhere) {
            const char* at = elsewhere->club_contracted ? elsewhere->club_contracted->name : "None";
            std::snprintf(text, sizeof text, "Player config (%s) - '%s' '%s' '%s' found at club '%s'", tag, first,
                          second, common, at);
        } else {
            std::snprintf(text, sizeof text, not_found_format, first, second, common, club);
        }
        player_config_report(text);
    };
    switch (bit) {
        case CFG_INJURY: {
            qx3_staff* s = find_config_staff(first, common, second, club, 1);
            if (!s) {
                missing("CFG_INJURY", "Player config (CFG_INJURY) - '%s' '%s' '%s' '%s' not found");
                return true;
            }
            char injury[PLAYER_CONFIG_FIELD_SIZE];
            p = read_quoted_field(p, injury);
            if (!apply || !s->player) return true;
            int32_t type = get_injury_type_by_name(injury);
            int8_t recurrence = 0;
            int32_t future = 0;
            long number = 0;
            char* end = nullptr;
            number = std::strtol(p, &end, 10);
            const bool has_number = end && end != p;
            if (std::strstr(injury, "PERMANENT_") && has_number) {
                if (const char* f = std::strstr(injury, "FUTURE_PERMANENT_")) {
                    type = get_injury_type_by_name(f + 17);
                    future = 1;
                } else {
                    type = get_injury_type_by_name(std::strstr(injury, "PERMANENT_") + 10);
                }
                recurrence = static_cast<int8_t>(number);
            }
            INJURY_MANAGER::add_injury(type, 0, s, nullptr, 1, -1, recurrence, future);
            return true;
        }
        case CFG_MANAGER_CONF: {
            qx3_staff* s = find_config_staff(first, common, second, club, 0);
            if (!s) {
                if (club[0] && !find_club_named(club)) report("Player config (CFG_MANAGER_CONF) - '%s' not found", club);
                else missing("CFG_MANAGER_CONF", "Player config (CFG_MANAGER_CONF) - '%s' '%s' '%s' '%s' not found");
                return true;
            }
            char* end = nullptr;
            const long value = std::strtol(p, &end, 10);
            if (end == p || value < -32768 || value > 32767) {
                report("Player config (CFG_MANAGER_CONF) - invalid parameter\n%s", after_type);
                return true;
            }
            qx3_club* c = find_club_named(club);
            if (apply && c && c->manager == s) manager_manager_service().set_confidence(c, static_cast<int16_t>(value));
            return true;
        }
        case CFG_INT_RETIREMENT: {
            qx3_staff* s = find_config_staff(first, common, second, club, 1);
            if (!s) {
                missing("CFG_INT_RETIREMENT", "Player config (CFG_INT_RETIREMENT) - '%s' '%s' '%s' '%s' not found");
                return true;
            }
            if (apply) {
                qx3_club* side = get_national_team(s->nation);
                if (side) staff_add_disliked_club(s, side, 1);
            }
            return true;
        }
        case CFG_FUTURE_TRANSFER:
        case CFG_LOAN: {
            const bool loan = bit == CFG_LOAN;
            const char* tag = loan ? "CFG_LOAN" : "CFG_FUTURE_TRANSFER";
            qx3_staff* s = find_config_staff(first, common, second, club, 1);
            if (!s) {
                missing(tag, loan ? "Player config (CFG_LOAN) '%s' '%s' '%s' '%s' not found"
                                  : "Player config (CFG_FUTURE_TRANSFER) - '%s' '%s' '%s' '%s' not found");
                return true;
            }
            char destination[PLAYER_CONFIG_FIELD_SIZE];
            p = read_quoted_field(p, destination);
            qx3_club* to = find_club_named(destination);
            if (!to) {
                if (loan) report("Player config (CFG_LOAN) '%s' not found", destination);
                else report("Player config (CFG_FUTURE_TRANSFER) - '%s' not found", destination);
                return true;
            }
            long v[6] = {};
            int read = 0;
            for (const char* q = p; read < 6;) {
                char* end = nullptr;
                const long x = std::strtol(q, &end, 10);
                if (end == q) break;
                v[read++] = x;
                q = end;
            }
            bool valid = read == 6;
            if (loan) {
                const int16_t y1 = full_year(static_cast<int32_t>(v[2])), y2 = full_year(static_cast<int32_t>(v[5]));
                valid = valid && v[0] >= 1 && v[0] <= 31 && v[1] >= 1 && v[1] <= 12 && v[3] >= 1 && v[3] <= 31 &&
                        v[4] >= 1 && v[4] <= 12 && y1 >= 1980 && y1 <= 2200 && y2 >= 1980 && y2 <= 2200;
                if (!valid) {
                    report("Player config (CFG_LOAN) - invalid parameters\n%s", after_type);
                    return true;
                }
                if (apply && transfer_manager)
                    transfer_manager->add_configured_loan(
                        s, to, DATE::from_day_month_year(static_cast<int>(v[0]), static_cast<int>(v[1] - 1), y1, -1),
                        DATE::from_day_month_year(static_cast<int>(v[3]), static_cast<int>(v[4] - 1), y2, -1));
            } else {
                valid = valid && v[0] >= 1 && v[0] <= 31 && v[1] >= 1 && v[1] <= 12 && v[5] <= 10;
                if (!valid) {
                    report("Player config (CFG_FUTURE_TRANSFER) - invalid paramaters\n%s", after_type);
                    return true;
                }
                const int16_t y = full_year(static_cast<int32_t>(v[2]));
                if (apply && transfer_manager)
                    transfer_manager->add_configured_future_transfer(
                        s, to, DATE::from_day_month_year(static_cast<int>(v[0]), static_cast<int>(v[1] - 1), y, -1),
                        static_cast<int32_t>(v[3]), static_cast<int32_t>(v[4]), static_cast<int16_t>(v[5]));
            }
            return true;
        }
        case CFG_ARSE:
            if (apply)
                for (STAFF_STATE& e : staff_runtime_table) e.interest_flags |= INTEREST_ARSE;
            return true;
        case CFG_GERMAN:
            no_real_players = 1;
            return true;
        case CFG_AWOL:
            if (!find_config_staff(first, common, second, club, 1))
                missing("CFG_AWOL", "Player config (CFG_AWOL) - '%s' '%s' '%s' '%s' not found");
            return true;
        default:
            report("%s", "Player config - unknown type");
            return true;
    }
}

bool read_player_setup_path(const char* path, int32_t kinds, int32_t verify) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char line[PLAYER_CONFIG_LINE_SIZE + 1];
    // Bounded by the file: every call reads at least one line.
    for (int n = 1; read_player_config_line(f, line, kinds, verify, n); ++n) {
    }
    std::fclose(f);
    return true;
}

void read_player_setup_file(int32_t kinds, int32_t verify) {
    read_player_setup_path(make_data_path("QX3_DATA", "player_setup.cfg"), kinds, verify);
}
