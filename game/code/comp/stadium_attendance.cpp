// The crowd of a match: each club's usual attendance weighed by the
// competition, the round, the clubs' standing and form, the supporters'
// journey and rivalries, then fitted into the venue.
#include "stadium.h"

#include "Database.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "fixture.h"
#include "friendly.h"
#include "reserve_comp.h"
#include "utils.h"

#include <algorithm>
#include <cmath>

namespace {

const qx3_city* ground_city_of(const qx3_club* c) { return c && c->stadium ? c->stadium->city : nullptr; }

const qx3_city* random_city() {
    if (!database.cities || database.city_count <= 0) return nullptr;
    return &database.cities[get_random(database.city_count)];
}

// The factor of one side (steps a to f).
double side_factor(const FIXTURE& f, const qx3_club* club, bool home, int32_t h, int32_t a) {
    double v = f.comp && f.comp->reputation >= 1 ? f.comp->reputation : 1;
    if (f.type == 6 || f.type == 8 || f.type == 10) v += 2;
    COMP* object = f.comp ? get_comp(f.comp->id) : nullptr;
    if (f.comp && !FRIENDLY::is_friendly_comp(f.comp) && object && reserve_comp && !is_reserve_team_comp(f.comp) &&
        object->kind != COMP_KIND_LEAGUE) {
        int32_t diff = static_cast<int8_t>(f.round_index & 0xFF) - static_cast<uint8_t>(object->round_count & 0xFF);
        v += std::clamp(diff, -6, 5);
    }
    if (home) {
        if (h < 15 || h < a) v = v * a / h;
    } else if (a < 15 || a < h) {
        v = v * h / a;
    }
    const qx3_club_comp* division = club ? club->division : nullptr;
    if (division && division->reputation != 0)
        v /= division->reputation;
    else
        v *= f.type == 10 ? 0.2 : 0.05;
    double floor_value;
    int32_t reputation = club ? club->reputation : 0;
    if (f.type == 6 || f.type == 5) {
        if (f.round_code == ROUND_FINAL)
            floor_value = reputation < 4250 ? 3.5 : 2.75;
        else if (f.round_code == ROUND_SEMI_FINAL)
            floor_value = 2.5;
        else
            floor_value = f.type == 6 ? 1.25 : 0.1;
    } else {
        floor_value = f.type == 10 ? 1.25 : f.type == 9 ? 0.8 : 0.1;
    }
    return std::max(v, floor_value);
}

bool is_rival(const qx3_club* of, const qx3_club* other) {
    if (!of || !other) return false;
    for (const qx3_club* r : of->rival_club)
        if (r == other) return true;
    return false;
}

int32_t bring_into(int32_t v, const qx3_club* c) {
    if (v > c->maximum_attendance) return c->maximum_attendance;
    if (v < c->minimum_attendance) return c->minimum_attendance;
    return v;
}

// The league-form and league-position terms of the home crowd.
int32_t league_form_terms(const FIXTURE& f, int32_t crowd) {
    const qx3_club* home = f.home;
    if (!f.comp || f.comp != home->division) return crowd;
    COMP* object = get_comp(f.comp->id);
    if (!object || !object->stats) return crowd;
    const TEAM_STATS_ROW* row = object->stats->find_team_row(home);
    if (!row) return crowd;
    int32_t r = f.comp->reputation;
    if (row->won_run.value >= 2) {
        if (row->won_run.value < 4 || r < 12)
            crowd += 50 * r;
        else
            crowd += row->won_run.value < 7 ? 100 * r : 150 * r;
    } else if (row->unbeaten_run.value >= 3) {
        crowd += row->unbeaten_run.value < 4 || r < 12 ? 25 * r : 50 * r;
    } else if (row->lost_run.value >= 3) {
        crowd -= 25 * r;
    } else if (row->winless_run.value >= 4) {
        crowd -= 10 * r;
    }
    if (row->zones[1] != row->zones[2] && row->games > 4) {
        int32_t p = row->ranking_position, z = row->zones[0], d = p - z;
        if (p >= 4) {
            crowd += 15 * r * d;
        } else {
            int32_t j = d > 0 ? d : z == 1 ? 4 : z < 4 ? 2 : static_cast<int32_t>(d * 0.25);
            crowd += row->zones[1] == 1 ? 25 * r * j : 15 * r * j;
        }
    }
    return crowd;
}

}  // namespace

double STADIUM::get_travel_factor(const FIXTURE* fixture, const qx3_city* venue_city, const qx3_city* club_city,
                                  double side_factor_value) {
    int32_t n = fixture && fixture->away && fixture->away->nation ? fixture->away->nation->state_of_development : 0;
    double d = 0;
    if (venue_city && club_city) {
        double dlat = venue_city->latitude - club_city->latitude;
        double dlong = venue_city->longtitude - club_city->longtitude;
        d = std::sqrt(dlat * dlat + dlong * dlong);
    }
    double t = 1 - d * 0.13333333333333333;
    if (!fixture || fixture->neutral_venue == 0) t = t * t;
    if (d > 0 && n > 0) t = t / ((n + 1) * (n + 1));
    double least = 1 - (20 - side_factor_value) * 0.15;
    if (side_factor_value > 14 && t < least) return least;
    if (fixture && fixture->type == 10 && t < 0.2) return 0.2;
    bool one_nation = fixture && fixture->home && fixture->away && fixture->home->nation &&
                      fixture->home->nation == fixture->away->nation;
    if (t < 0.05 && one_nation) return 0.05;
    if (t < 0.03) return 0.03;
    return t;
}

int32_t STADIUM::compute_attendance(const FIXTURE* fixture, ATTENDANCE* out) {
    if (!fixture || !fixture->home || !fixture->away) return 15000;
    const FIXTURE& f = *fixture;
    const qx3_club* home = f.home;
    const qx3_club* away = f.away;
    int32_t h = std::max(home->reputation / 500, 1);
    int32_t a = std::max(away->reputation / 500, 1);
    double f_home = side_factor(f, home, true, h, a);
    double f_away = side_factor(f, away, false, h, a);

    int32_t crowd_home, crowd_away;
    qx3_stadium* venue = f.stadium;
    if (venue && f.neutral_venue == 0) {
        const qx3_city* venue_city = venue->city ? venue->city : random_city();
        const qx3_city* home_city = ground_city_of(home) ? ground_city_of(home) : random_city();
        const qx3_city* away_city = ground_city_of(away) ? ground_city_of(away) : random_city();
        crowd_home = static_cast<int32_t>(home->attendance * f_home *
                                          std::max(get_travel_factor(&f, venue_city, home_city, f_home), 0.15));
        crowd_away = static_cast<int32_t>(static_cast<double>(away->attendance + away->minimum_attendance) * f_away *
                                          std::max(get_travel_factor(&f, venue_city, away_city, f_away), 0.15) * 0.5);
        crowd_home = league_form_terms(f, crowd_home);
        if (venue_city == home_city)
            crowd_home = bring_into(crowd_home, home);
        else if (venue_city == away_city)
            crowd_away = bring_into(crowd_away, away);
    } else {
        crowd_home = static_cast<int32_t>(home->attendance * f_home);
        crowd_away = static_cast<int32_t>(away->attendance * f_away);
    }

    if (is_rival(home, away))
        crowd_home = static_cast<int32_t>(crowd_home * 1.5);
    else if (ground_city_of(home) && ground_city_of(home) == ground_city_of(away))
        crowd_home = static_cast<int32_t>(crowd_home * 1.35);
    if (is_rival(away, home)) crowd_away = static_cast<int32_t>(crowd_away * 1.35);

    if (f.neutral_venue == 0 && f.extra_marker != -1) {
        crowd_home = static_cast<int32_t>(crowd_home * 1.05);
        crowd_away = static_cast<int32_t>(crowd_away * 0.85);
    }

    if (f.comp && f.comp == home->division && home->own_stadium) {
        int32_t r = f.comp->reputation;
        if (r >= 13)
            crowd_home = std::max(crowd_home, (r - 9) * 2000);
        else if (r >= 9)
            crowd_home = std::max(crowd_home, (r - 4) * 750);
        else if (r >= 5)
            crowd_home = std::max(crowd_home, (r - 2) * 500);
        else {
            crowd_home = std::max(crowd_home, 250 * r);
            if (crowd_home > 1500 * r) crowd_home = 1500 * r + static_cast<int32_t>((crowd_home - 1500 * r) * 0.2);
        }
    }

    if (venue && venue->capacity < 1500) venue->capacity = std::max(h * 1000, 1500);

    if (crowd_home + crowd_away == 0) {
        crowd_home = get_random(50) + 1;
        crowd_away = get_random(15) + 1;
    } else if (venue) {
        int32_t c = venue->capacity;
        int32_t room_away;
        if (f.neutral_venue != 0)
            room_away = c / 2;
        else
            room_away = static_cast<int32_t>(
                std::max(c * 0.05, std::min(c * 0.15, c - away->attendance * f_home)));
        crowd_home = std::min(crowd_home, c - room_away);
        crowd_away = std::min(crowd_away, room_away);
    } else {
        crowd_home = std::min(crowd_home, 40000);
        crowd_away = std::min(crowd_away, 25000);
    }

    int32_t total = crowd_home + crowd_away - get_random(50);
    if (total < 0) total = get_random(150) + 45;
    if (out) {
        out->total = total;
        out->home = crowd_home;
        out->away = crowd_away;
    }
    return total;
}
