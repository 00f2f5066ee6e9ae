#include "Database_ratings.h"

#include "Database_attributes.h"
#include "Database_nationality.h"
#include "Database_preferences.h"
#include "comp.h"
#include "comp_stats.h"
#include "contract_manager.h"
#include "errors.h"
#include "formation.h"
#include "injury_manager.h"
#include "lang_sprintf.h"
#include "match_man.h"
#include "player_stats.h"
#include "game_state.h"
#include "tactics.h"
#include "transfer_manager.h"
#include "utils.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr const char* kSource = "Database.cpp";

// How a shown attribute is worked out.
enum ATTRIBUTE_RULE : uint8_t {
    RAW,            // the stored byte
    RATED,          // the rating on the full ability
    GK20_REDUCED,   // a tenth of the ability for a goalkeeper rated 20
    GK15_FULL,      // the full ability from a goalkeeper rating of 15 up, else a tenth
    STAFF_DETERMINATION,
    STAFF_ADAPTABILITY,
};

struct ATTRIBUTE_ROW {
    const char* long_name;
    const char* short_name;
    ATTRIBUTE_RULE rule;
    uint8_t field;
};

const ATTRIBUTE_ROW player_attributes[PLAYER_ATTRIBUTE_COUNT] = {
    {"Acceleration", "Acc", RAW, PA_ACCELERATION},
    {"Aggression", "Agg", RAW, PA_AGGRESSION},
    {"Agility", "Agi", RAW, PA_AGILITY},
    {"Anticipation", "Ant", RATED, PA_ANTICIPATION},
    {"Balance<%s - COMMENT - physical attribute>", "Bal", RAW, PA_BALANCE},
    {"Bravery", "Bra", RAW, PA_BRAVERY},
    {"Creativity", "Cre", GK20_REDUCED, PA_VISION},
    {"Crossing", "Cro", GK20_REDUCED, PA_CROSSING},
    {"Decisions", "Dec<%s - COMMENT - Decisions>", RATED, PA_DECISIONS},
    {"Determination", "Det", STAFF_DETERMINATION, 0},
    {"Dribbling", "Dri", GK20_REDUCED, PA_DRIBBLING},
    {"Finishing", "Fin<%s - COMMENT - finishing>", GK20_REDUCED, PA_FINISHING},
    {"Flair", "Fla", RAW, PA_FLAIR},
    {"Handling", "Han", GK15_FULL, PA_HANDLING},
    {"Heading", "Hea", RATED, PA_HEADING},
    {"Influence", "Inf", RAW, PA_LEADERSHIP},
    {"Jumping", "Jum", RAW, PA_JUMPING},
    {"Long Shots", "Lon<%s - COMMENT - Long shots>", RATED, PA_LONG_SHOTS},
    {"Marking<%s - COMMENT - marking ability>", "Mar<%s - COMMENT - marking ability short name>", GK20_REDUCED,
     PA_MARKING},
    {"Off The Ball", "Off<%s - COMMENT - off the ball movement>", GK20_REDUCED, PA_MOVEMENT},
    {"Pace", "Pac", RAW, PA_PACE},
    {"Passing", "Pas", RATED, PA_PASSING},
    {"Positioning", "Pos", RATED, PA_POSITIONING},
    {"Reflexes", "Ref<%s - COMMENT - reflexes>", GK15_FULL, PA_REFLEXES},
    {"Set Pieces", "Set<%s - COMMENT - set pieces>", RAW, PA_FREE_KICKS},
    {"Stamina", "Sta", RAW, PA_STAMINA},
    {"Strength", "Str", RAW, PA_STRENGTH},
    {"Tackling", "Tac", RATED, PA_TACKLING},
    {"Teamwork", "Tea", RAW, PA_TEAMWORK},
    {"Technique", "Tec", RAW, PA_TECHNIQUE},
    {"Work Rate", "Wor", RAW, PA_WORK_RATE},
};

const ATTRIBUTE_ROW non_player_attributes[NON_PLAYER_ATTRIBUTE_COUNT] = {
    {"Adaptability", "Ada", STAFF_ADAPTABILITY, 0},
    {"Coaching Goalkeepers", "CGk", RATED, NPA_COACHING_GK},
    {"Coaching Outfield Players", "Coa", RATED, NPA_COACHING},
    {"Determination", "Det", STAFF_DETERMINATION, 0},
    {"Judging Player Ability", "Jud", RATED, NPA_JUDGEMENT},
    {"Judging Player Potential", "JPt", RATED, NPA_JUDGING_POTENTIAL},
    {"Level of Discipline", "Dis", RAW, NPA_DISCIPLINE},
    {"Man Management", "Man<%s - COMMENT - man management>", RATED, NPA_MAN_HANDLING},
    {"Motivating", "Mot", RATED, NPA_MOTIVATING},
    {"Physiotherapy", "Phy", RATED, NPA_PHYSIOTHERAPY},
    {"Tactical Knowledge", "Tct", RATED, NPA_TACTICS},
    {"Working With Youngsters", "Yng", RAW, NPA_YOUNGSTERS},
};

int write_name(const ATTRIBUTE_ROW& row, char* buffer, int length, int short_name) {
    lang_sprintf(buffer, static_cast<size_t>(length), short_name ? row.short_name : row.long_name, "");
    return 1;
}

const qx3_club* club_of(const void* p) { return *static_cast<qx3_club* const*>(p); }
const qx3_staff* staff_at(const void* p) { return *static_cast<qx3_staff* const*>(p); }

int order(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

// The city of the club's stadium, or null.
const qx3_city* club_city(const qx3_club* c) { return c && c->stadium ? c->stadium->city : nullptr; }

int compare_clubs_by_place(const void* pa, const void* pb, bool latitude, int line) {
    const qx3_club* a = club_of(pa);
    const qx3_club* b = club_of(pb);
    if (!a || !b) {
        report_failure(kSource, line);
        return 0;
    }
    const qx3_city* ca = club_city(a);
    const qx3_city* cb = club_city(b);
    if (!ca || !cb) return 0;
    return latitude ? order(ca->latitude, cb->latitude) : order(ca->longtitude, cb->longtitude);
}

int compare_staff_names(const void* pa, const void* pb, int form) {
    const qx3_staff* a = staff_at(pa);
    const qx3_staff* b = staff_at(pb);
    char na[256] = "", nb[256] = "";
    if (a) database.get_staff_name(a, na, sizeof na, form);
    if (b) database.get_staff_name(b, nb, sizeof nb, form);
    return compare_text(na, nb, 1, 0);
}

// A season statistic of the player (league: scope 2, senior club: scope 6).
double statistic(const qx3_staff_player* p, int scope, int type, float default_value = 6.5f) {
    return get_player_stat(p, scope, type, default_value);
}
double league(const qx3_staff_player* p, int type) { return statistic(p, 2, type); }
double senior(const qx3_staff_player* p, int type) { return statistic(p, 6, type); }

// The ten position and side ratings of the versatility bits.
int ten_rating_sum(const qx3_staff_player& p) {
    return p.positions[PP_SWEEPER] + p.positions[PP_DEFENDER] + p.positions[PP_DEF_MIDFIELDER] +
           p.positions[PP_MIDFIELDER] + p.positions[PP_ATT_MIDFIELDER] + p.positions[PP_ATTACKER] +
           p.positions[PP_WING_BACK] + p.sides[PS_RIGHT] + p.sides[PS_LEFT] + p.sides[PS_CENTRAL];
}

// The integer part of a quotient of statistics; 0 when the divisor is 0.
int whole_quotient(double numerator, double divisor) {
    if (divisor == 0) return 0;
    const double q = numerator / divisor;
    return std::isfinite(q) ? static_cast<int>(std::clamp(q, -1e9, 1e9)) : 0;
}

}  // namespace

const double league_place_factors[20] = {2.1,  2.025, 1.95, 1.85, 1.75, 1.65, 1.55, 1.45, 1.4, 1.35,
                                         1.35, 1.3,   1.25, 1.2,  1.15, 1.1,  1.05, 1.0,  0.95, 0.9};

int rate_attribute_byte(double ability, int value) {
    const double b = (ability + 2.0 * value) * 0.05 + 10;
    const double r = (b + 0.1 * b * b) / 3 + 0.5;
    if (r >= 20) return 20;
    if (r <= 1) return 1;
    return static_cast<int>(r);
}

int get_player_rating(const qx3_staff_player* player, int8_t value) {
    return rate_attribute_byte(player ? player->current_ability : 0, value);
}

int get_player_rating_reduced(const qx3_staff_player* player, int8_t value) {
    return rate_attribute_byte(player ? player->current_ability / 10.0 : 0, value);
}

int get_non_player_rating(const qx3_staff_non_player* non_player, int8_t value) {
    return rate_attribute_byte(non_player ? non_player->current_ability : 0, value);
}

int compute_player_attribute(const qx3_staff* staff, const qx3_staff_player* player, int index) {
    if (!staff || index < 1 || index > PLAYER_ATTRIBUTE_COUNT) {
        report_failure(kSource, 17679);
        return -1;
    }
    if (!player) {
        report_failure(kSource, 17686);
        return -1;
    }
    const ATTRIBUTE_ROW& row = player_attributes[index - 1];
    const int8_t v = player->attributes[row.field];
    const int gk = player->positions[PP_GOALKEEPER];
    switch (row.rule) {
        case RAW: return v;
        case RATED: return get_player_rating(player, v);
        case GK20_REDUCED: return gk == 20 ? get_player_rating_reduced(player, v) : get_player_rating(player, v);
        case GK15_FULL: return gk >= 15 ? get_player_rating(player, v) : get_player_rating_reduced(player, v);
        case STAFF_DETERMINATION: return staff->determination;
        case STAFF_ADAPTABILITY: return staff->adaptability;
    }
    return -1;
}

int get_player_attribute(const qx3_staff* staff, int index) {
    if (!staff || index < 1 || index > PLAYER_ATTRIBUTE_COUNT) {
        report_failure(kSource, 17654);
        return -1;
    }
    return compute_player_attribute(staff, staff->player, index);
}

int compute_non_player_attribute(const qx3_staff* staff, const qx3_staff_non_player* non_player, int index) {
    if (!staff || index < 1 || index > NON_PLAYER_ATTRIBUTE_COUNT) {
        report_failure(kSource, 17994);
        return -1;
    }
    if (!non_player) {
        report_failure(kSource, 18001);
        return -1;
    }
    const ATTRIBUTE_ROW& row = non_player_attributes[index - 1];
    const int8_t v = non_player->attributes[row.field];
    switch (row.rule) {
        case RAW: return v;
        case STAFF_DETERMINATION: return staff->determination;
        case STAFF_ADAPTABILITY: return staff->adaptability;
        default: return get_non_player_rating(non_player, v);
    }
}

int get_non_player_attribute(const qx3_staff* staff, int index) {
    if (!staff || index < 1 || index > NON_PLAYER_ATTRIBUTE_COUNT) {
        report_failure(kSource, 17969);
        return -1;
    }
    return compute_non_player_attribute(staff, staff->non_player, index);
}

int get_player_attribute_name(int index, char* buffer, int length, int short_name) {
    if (index < 1 || index > PLAYER_ATTRIBUTE_COUNT || !buffer || length < 100) {
        report_failure(kSource, 17437);
        return 0;
    }
    return write_name(player_attributes[index - 1], buffer, length, short_name);
}

int get_non_player_attribute_name(int index, char* buffer, int length, int short_name) {
    if (index < 1 || index > NON_PLAYER_ATTRIBUTE_COUNT || !buffer || length < 100) {
        report_failure(kSource, 17866);
        return 0;
    }
    return write_name(non_player_attributes[index - 1], buffer, length, short_name);
}

int get_reputation_relation(const qx3_staff* x, const qx3_staff* o) {
    if (!o || !x) return 4;
    const qx3_club* xc = x->club_contracted;
    const qx3_club* oc = o->club_contracted;
    if (xc && (xc == oc || (oc && xc->nation == oc->nation))) return 0;
    if (x->nation == o->nation || !staff_is_foreign_in_nation(o, x->nation, 1)) return 2;
    if (xc && !staff_is_foreign_in_nation(o, xc->nation, 1)) return 3;
    const bool computer_observer = o->id < database.staff_count - DB_HUMAN_MANAGERS;
    if (computer_observer && x->player && oc && x->player->home_reputation + oc->reputation >= 14000) return 3;
    return 4;
}

int16_t get_staff_reputation(const qx3_staff* staff, const qx3_staff* observer, int non_player) {
    if (!staff) return 0;
    int16_t current = 0, home = 0, world = 0;
    if (non_player) {
        if (!staff->non_player) return 0;
        current = staff->non_player->current_reputation;
        home = staff->non_player->home_reputation;
        world = staff->non_player->world_reputation;
    } else {
        if (!staff->player) return 0;
        current = staff->player->current_reputation;
        home = staff->player->home_reputation;
        world = staff->player->world_reputation;
    }
    switch (get_reputation_relation(staff, observer)) {
        case 0: return current;
        case 2: return home;
        case 3: return static_cast<int16_t>(world / 2 + home / 2);
        default: return world;
    }
}

int16_t get_club_reputation_for_player(const qx3_club* club, const qx3_staff* staff) {
    if (!club) return 0;
    // The bonus of a player under contract with the club for liking or
    // disliking it.
    int bonus = 0;
    if (staff && staff->player && contract_manager) {
        const STAFF_CONTRACT* c = contract_manager->get_club_contract(staff);
        if (c && c->club_id == club->id) {
            if (staff_likes_club(staff, club)) bonus = 500;
            else if (staff_dislikes_club(staff, club)) bonus = -500;
        }
    }
    const qx3_club_comp* division = club->division;
    if (!division) return club->reputation;
    COMP* comp = get_comp(division->id);
    if (!comp || division->reputation * 500 <= club->reputation) return static_cast<int16_t>(club->reputation + bonus);
    TEAM_STATS_ROW* row = comp->stats ? comp->stats->find_team_row(club) : nullptr;
    if (!row) {
        report_failure(kSource, 20094);
        return 0;
    }
    const int n = comp->team_count;
    const bool scaled = n != 0 && n != 20;
    int p = row->zones[0] - 1;
    if (scaled) p = p * 20 / n;
    double m = league_place_factors[std::clamp(p, 0, 19)];
    const int g = row->games;
    if (g < 20) {
        double m0 = 1.3;
        if (club->last_division == division) {
            const int last = club->last_position;
            if (scaled) m0 = league_place_factors[std::clamp((last * 20 - 20) / n, 0, 19)];
            else if (last >= 1 && last <= 20) m0 = league_place_factors[last - 1];
        }
        m = ((20 - g) * m0 + g * m) * 0.05;
    }
    if (staff && staff->player && staff->club_contracted == club)
        m = (m + statistic(staff->player, 6, 20, static_cast<float>(m))) * 0.5;
    const double h = std::clamp(14 * m - 18, 0.0, 10.0);
    const int16_t division_reputation = static_cast<int16_t>(division->reputation * 500);
    return static_cast<int16_t>(static_cast<int>(((10 - h) * club->reputation + h * division_reputation) * 0.1) +
                                bonus);
}

int compare_clubs_by_latitude(const void* a, const void* b) { return compare_clubs_by_place(a, b, true, 15626); }
int compare_clubs_by_longitude(const void* a, const void* b) { return compare_clubs_by_place(a, b, false, 15665); }

int compare_clubs_by_reputation(const void* pa, const void* pb) {
    const qx3_club* a = club_of(pa);
    const qx3_club* b = club_of(pb);
    const int ra = a ? a->reputation : 0, rb = b ? b->reputation : 0;
    return ra == rb ? 0 : ra > rb ? -1 : 1;
}

int compare_club_ids_by_reputation(const void* pa, const void* pb) {
    auto reputation = [](const void* p) {
        const int32_t id = *static_cast<const int32_t*>(p);
        return id >= 0 && id < database.club_count && database.clubs ? database.clubs[id].reputation : 0;
    };
    const int ra = reputation(pa), rb = reputation(pb);
    return ra == rb ? 0 : ra > rb ? -1 : 1;
}

int compare_clubs_by_short_name(const void* pa, const void* pb) {
    const qx3_club* a = club_of(pa);
    const qx3_club* b = club_of(pb);
    char na[sizeof a->short_name + 1] = "", nb[sizeof b->short_name + 1] = "";
    if (a) std::memcpy(na, a->short_name, sizeof a->short_name);
    if (b) std::memcpy(nb, b->short_name, sizeof b->short_name);
    return compare_text(na, nb, 1, 0);
}

int compare_staff_by_name(const void* a, const void* b) { return compare_staff_names(a, b, 1); }
int compare_staff_by_surname(const void* a, const void* b) { return compare_staff_names(a, b, 4); }

int compare_comp_history_entries(const void* pa, const void* pb) {
    const auto* a = static_cast<const qx3_club_comp_history*>(pa);
    const auto* b = static_cast<const qx3_club_comp_history*>(pb);
    if (!a->competition || !b->competition) return !a->competition == !b->competition ? 0 : a->competition ? -1 : 1;
    if (a->competition->id != b->competition->id) return a->competition->id < b->competition->id ? -1 : 1;
    if (a->year == -1 || b->year == -1 || a->year == b->year) return 0;
    return a->year > b->year ? -1 : 1;
}

int32_t get_player_strength_flags(const qx3_staff* staff, qx3_club* club) {
    if (!staff || !club || !staff->player) return 0;
    const qx3_staff_player& p = *staff->player;
    const int8_t* pos = p.positions;
    const int8_t* side = p.sides;
    const int8_t* a = p.attributes;
    auto attribute = [&](int index) { return compute_player_attribute(staff, &p, index); };
    auto L = [&](int type) { return league(&p, type); };
    auto S = [&](int type) { return senior(&p, type); };
    int32_t f = 0;
    if (pos[PP_GOALKEEPER] == 20) f |= 0x1;
    if (pos[PP_DEFENDER] == 20 && side[PS_CENTRAL] == 20) f |= 0x4;
    if (pos[PP_DEFENDER] == 20 && (side[PS_RIGHT] == 20 || side[PS_LEFT] == 20)) f |= 0x2;
    if (pos[PP_DEF_MIDFIELDER] == 20 && side[PS_LEFT] < 15 && side[PS_RIGHT] < 15) f |= 0x8;
    if (pos[PP_MIDFIELDER] == 20 && side[PS_LEFT] < 15 && side[PS_RIGHT] < 15) f |= 0x10;
    if (pos[PP_ATT_MIDFIELDER] == 20) f |= 0x20;
    if (pos[PP_ATTACKER] == 20) f |= 0x40;
    {
        const STAFF_STATE* state = get_staff_state(staff->id);
        const int interested = state ? state->interest_flags & INTEREST_CLUBS_MASK : 0;
        if (get_random(3) < interested && transfer_manager &&
            !transfer_manager->has_agreed_future_transfer(staff, nullptr))
            f |= 0x1000000;
    }
    if (ten_rating_sum(p) > 110) f |= 0x80;
    if (a[PA_STAMINA] > 15 + get_random(3)) f |= 0x100;
    {
        int g = 0;
        if (L(22) > 180) {
            const int s = static_cast<int>(L(13));
            g = (s > 10 ? s - 65 : 0) + whole_quotient(L(5) * 50, L(1));
        }
        if (a[PA_PASSING] + g > get_random(50)) f |= 0x200;
    }
    if (L(14) > 8) f |= 0x800000;
    if (a[PA_POSITIONING] > get_random(50) && a[PA_TACKLING] > get_random(50) &&
        ((L(14) > 0 && static_cast<int>(L(14)) > 5 + get_random(10)) ||
         (attribute(23) > 15 + get_random(5) && L(22) > 150 * L(7))))
        f |= 0x400;
    if (a[PA_JUMPING] > 15 + get_random(5)) f |= 0x800;
    if (a[PA_TECHNIQUE] > 15 + get_random(5)) f |= 0x1000;
    if (a[PA_WORK_RATE] > 15 + get_random(5)) f |= 0x2000;
    if (attribute(4) > 15 + get_random(5)) f |= 0x4000;
    if (attribute(13) > 15 + get_random(5)) f |= 0x20000;
    if (attribute(20) > 15 + get_random(5)) f |= 0x100000;
    if (attribute(21) > 15 + get_random(5)) f |= 0x200000;
    if (attribute(1) > 15 + get_random(5)) f |= 0x400000;
    if (a[PA_CONSISTENCY] > 16 + get_random(3)) f |= 0x8000;
    if (attribute(11) > 14 + get_random(4) && L(15) > 7.5 + get_random(20) * 0.1) f |= 0x10000;
    if (L(22) > 1400 - p.current_reputation / 10 && S(2) > (0.5 + 0.1 * get_random(3)) * S(1)) f |= 0x40000;
    if (L(21) < 3 && L(16) > 50 && L(1) > 3 * L(2)) f |= 0x80000;
    return f;
}

int32_t get_player_weakness_flags(const qx3_staff* staff, qx3_club* club) {
    if (!staff || !club || !staff->player) return 0;
    const qx3_staff_player& p = *staff->player;
    const int8_t* pos = p.positions;
    const int8_t* side = p.sides;
    const int8_t* a = p.attributes;
    auto attribute = [&](int index) { return compute_player_attribute(staff, &p, index); };
    auto L = [&](int type) { return league(&p, type); };
    auto S = [&](int type) { return senior(&p, type); };
    int32_t f = 0;
    if (pos[PP_DEFENDER] == 20 && side[PS_CENTRAL] == 20) f |= 0x20;
    if (pos[PP_DEFENDER] == 20 && (side[PS_RIGHT] == 20 || side[PS_LEFT] == 20)) f |= 0x10;
    if (pos[PP_DEF_MIDFIELDER] == 20 && side[PS_LEFT] < 15 && side[PS_RIGHT] < 15) f |= 0x40;
    if (pos[PP_MIDFIELDER] == 20 && side[PS_LEFT] < 15 && side[PS_RIGHT] < 15) f |= 0x80;
    if (pos[PP_ATT_MIDFIELDER] == 20) f |= 0x100;
    if (pos[PP_ATTACKER] == 20) f |= 0x200;
    if (ten_rating_sum(p) > 110) f |= 0x800000;
    if (staff->temperament < 5 + get_random(4) && (a[PA_AGGRESSION] > 15 || a[PA_DIRTINESS] < 6) &&
        L(1) * 0.5 < L(10) + 3 * L(11))
        f |= 0x1;
    {
        int n = INJURY_MANAGER::get_jadedness(const_cast<qx3_staff*>(staff)) > 500 + get_random(1000) ? 8 : 4;
        if (a[PA_NATURAL_FITNESS] < get_random(12)) n += 3;
        if (a[PA_STAMINA] < 8 + get_random(n) && pos[PP_GOALKEEPER] < 20) f |= 0x2;
    }
    if (tactics) {
        const int place = tactics->find_selected_player(staff, club, 0);
        const FORMATION* formation = place >= 0 && place <= 10 ? tactics->get_team_formation(club, 0) : nullptr;
        if (formation &&
            rate_player_for_position(staff, formation->get_slot_position(place, 0), 0x800, nullptr, -1, nullptr) <
                150 + get_random(40))
            f |= 0x4;
    }
    {
        int g = 0;
        if (L(22) > 180) {
            const int s = static_cast<int>(L(13));
            g = (s > 10 ? 70 - s : 0) + whole_quotient(L(5) * -50, L(1));
        }
        if (a[PA_PASSING] < get_random(-50) + g) f |= 0x400;
    }
    if (a[PA_POSITIONING] < get_random(-50) && a[PA_TACKLING] < get_random(-50) && L(14) > 0 &&
        static_cast<int>(L(14)) < get_random(10))
        f |= 0x800;
    if (INJURY_MANAGER::exists() &&
        INJURY_MANAGER::get_jadedness(const_cast<qx3_staff*>(staff)) > 750 + get_random(500))
        f |= 0x8;
    if (a[PA_JUMPING] < get_random(15)) f |= 0x1000;
    if (pos[PP_GOALKEEPER] < 20 && a[PA_TECHNIQUE] < get_random(10)) f |= 0x2000;
    if (pos[PP_GOALKEEPER] < 20 && a[PA_WORK_RATE] < get_random(12)) f |= 0x4000;
    if (a[PA_ANTICIPATION] < get_random(-50)) f |= 0x8000;
    if (pos[PP_GOALKEEPER] < 20 && a[PA_DIRTINESS] + a[PA_AGGRESSION] > 25 + get_random(20)) f |= 0x10000;
    if (a[PA_CONSISTENCY] < 12 - get_random(10)) f |= 0x20000;
    if (attribute(11) > 14 + get_random(4) && L(15) > 0 && attribute(11) * 0.28 > L(15)) f |= 0x40000;
    if (a[PA_FLAIR] > 13 + get_random(5)) f |= 0x80000;
    if (L(22) > 180 && attribute(12) + L(16) - 10 < 20 + get_random(20) && S(2) < 0.35 * S(1)) f |= 0x100000;
    if (L(21) < 3 && L(16) > 50) f |= 0x200000;
    if (attribute(20) < 7 || attribute(20) < p.current_ability / 15) f |= 0x400000;
    return f;
}
