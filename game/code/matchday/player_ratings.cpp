#include "player_ratings.h"

#include "Database.h"
#include "Database_attributes.h"
#include "Database_preferences.h"
#include "Database_ratings.h"
#include "Database_staff.h"
#include "contract_manager.h"
#include "db_records.h"
#include "formation.h"
#include "game_state.h"
#include "human_manager.h"
#include "injury_manager.h"
#include "match_eng.h"
#include "match_man.h"
#include "match_pl.h"
#include "match_services.h"
#include "player_stats.h"
#include "game_state.h"
#include "transfer_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The position table, indexed by a 1-20 rating (0 allowed).
constexpr int T_TABLE[21] = {-150, -124, -107, -84, -60, -50, -40, -30, -20, -10, 0,
                             10,   20,   30,   40,  50,  60,  70,  80,  90,  100};
int T(int r) { return T_TABLE[std::clamp(r, 0, 20)]; }

// Truncation towards zero, held inside the int range.
int tr(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}
int8_t low_byte(int v) { return static_cast<int8_t>(static_cast<uint8_t>(v & 0xFF)); }

bool wide(int pos) { return (pos & (POS_L | POS_R)) != 0; }

struct RATED {
    qx3_staff* staff;
    qx3_staff_player* pl;
    int pos(int k) const { return pl->positions[k]; }
    int side(int k) const { return pl->sides[k]; }
    int a(int k) const { return pl->attributes[k]; }
};

// Position part of the score; `alternative` takes the second slot's rules
// (no exact-DM rule, the last midfield formula always).
int position_part(const qx3_staff_player* pl, int p, bool alternative) {
    const int8_t* r = pl->positions;
    if (p & POS_GK) return r[PP_GOALKEEPER] * r[PP_GOALKEEPER] - 300;
    if (get_player_positions(pl) & POS_GK) return -200;
    if (p & POS_SW) return T(r[PP_SWEEPER]);
    if (p & POS_D) return T(r[PP_DEFENDER]);
    if (!alternative && p == POS_DM) return T(std::max({r[PP_WING_BACK], r[PP_DEFENDER], r[PP_DEF_MIDFIELDER], r[PP_MIDFIELDER]}));
    if (p & POS_DM) return wide(p) ? T(r[PP_WING_BACK]) : T(r[PP_DEF_MIDFIELDER]);
    if (p & POS_M) {
        if (!alternative) {
            if (wide(p)) return T(std::max(r[PP_ATT_MIDFIELDER], r[PP_MIDFIELDER]));
            if (p == POS_M) return T(std::max({r[PP_ATT_MIDFIELDER], r[PP_DEF_MIDFIELDER], r[PP_MIDFIELDER]}));
        }
        return T(std::max({static_cast<int>(r[PP_MIDFIELDER]), r[PP_ATT_MIDFIELDER] - 5, r[PP_DEF_MIDFIELDER] - 5}));
    }
    if (p & POS_AM) {
        if (wide(p)) return T(r[PP_ATT_MIDFIELDER]);
        return T(tr(std::max<double>(r[PP_ATT_MIDFIELDER], (r[PP_ATT_MIDFIELDER] + pl->sides[PS_FREE_ROLE]) / 2.0)));
    }
    if (p & POS_F) return T(r[PP_ATTACKER]);
    return 100;
}

int side_part(const qx3_staff_player* pl, int p) {
    const int8_t* s = pl->sides;
    if (p & POS_FREE_ROLE) return (s[PS_FREE_ROLE] - 10) * 10;
    if (p & POS_L) return (s[PS_LEFT] - 10) * 10;
    if (p & POS_CL) return pl->attributes[PA_LEFT_FOOT] + 10 * std::max(s[PS_LEFT] / 2, static_cast<int>(s[PS_CENTRAL])) - 120;
    if (p & POS_C) return (s[PS_CENTRAL] - 10) * 10;
    if (p & POS_CR)
        return pl->attributes[PA_RIGHT_FOOT] + 10 * std::max(s[PS_RIGHT] / 2, static_cast<int>(s[PS_CENTRAL])) - 120;
    if (p & POS_R) return (s[PS_RIGHT] - 10) * 10;
    return 100;
}

int age_of(const qx3_staff* s) { return s->year_of_birth; }
bool natural_gk(const qx3_staff_player* pl) { return (get_player_positions(pl) & POS_GK) != 0; }
bool real_staff(const qx3_staff* s) { return !is_generated_staff(s); }

STAFF_CONTRACT* contract_with_club(const qx3_staff* staff, const qx3_club* club) {
    return contract_manager && club ? contract_manager->get_contract_with_club(staff, club) : nullptr;
}
int np(const qx3_staff_non_player* n, int k) { return n ? n->attributes[k] : 0; }

// Days since the player joined his club, when the club he is rated for is
// his, the judge joined it before him and he joined within the last year;
// else -1.
int recent_join_days(const qx3_staff* staff, const qx3_club* club, const qx3_staff* judge) {
    if (!judge || !club || staff->club_contracted != club) return -1;
    const DB_DATE& j = judge->club_date_joined;
    const DB_DATE& p = staff->club_date_joined;
    if (!(j.year < p.year || (j.year == p.year && j.day < p.day))) return -1;
    int d = (static_cast<int>(current_date.year) - p.year) * 365 + (current_date.day - p.day);
    return (d >= 0 && d < 365) ? d : -1;
}

// Which entry point is rating.
enum class MODE { match, position };

// The averaged terms of a rating that read the player alone: their sum S
// over n terms, or RATING_UNUSABLE once they fall below the threshold.
int32_t average_terms(qx3_staff* staff, qx3_staff_player* pl, MATCH_PLAYER* mp, QX3_MATCH_ENGINE* engine,
                      int32_t options, qx3_club* club, MATCH_MAN* mm, qx3_staff* J, int32_t threshold, bool match,
                      int& S, int& n) {
    const RATED R{staff, pl};
    const int R0 = get_staff_reputation(staff, J, 0);
    auto fails = [&] { return threshold >= 0 && n > 0 && S * 200 / n < threshold; };
    if (options & RATE_CURRENT_REPUTATION) {
        S = pl->current_reputation / 50;
        n = 1;
        if (fails()) return RATING_UNUSABLE;
    }
    if (options & RATE_HOME_REPUTATION) {
        const int nrep = staff->nation ? staff->nation->reputation : 0;
        const double base = match ? 2.0 : 1.8;
        ++n;
        S += tr(pl->home_reputation / ((base - nrep * 0.0001) * 50));
        if (fails()) return RATING_UNUSABLE;
    }
    if (options & RATE_WORLD_REPUTATION) {
        ++n;
        S += pl->world_reputation / 50;
        if (fails()) return RATING_UNUSABLE;
    }
    if ((options & RATE_MATCH_STATE) && mp && !natural_gk(pl)) {
        int K = 0;
        if (mp->squad_no < 11) {
            bool first_half = engine && engine->period_end == 495;
            bool human = false;
            if (!first_half) {
                qx3_club* team = mm && mm->club ? mm->club : club;
                human = is_team_human_controlled(team, 0, mm ? !mm->second_team : 1, nullptr, 0) != 0;
            }
            if (first_half || human) K = -2000;
        }
        const int minute = engine ? engine->clock / 11 : 0;
        int G = K;
        if (mp->slot == -1) {
            G = K + std::min((60 - minute) * 150, 3000);
            if (pl->positions[PP_GOALKEEPER] > 1) G += 3500;
            else G = std::max(G, -2000);
        } else if (mp->slot >= 0) {
            const int m = minute - mp->minute_on;
            G = m < 60 ? K + (m - 60) * 40 : K;
        }
        ++n;
        S += (mp->rating - G) / 50;
    }
    if ((options & RATE_INTERNATIONAL) && real_staff(staff)) {
        const int v = tr(get_player_stat(pl, 5, 18, 6.5f) * 20);
        if (v != 0) {
            ++n;
            S += v;
        }
    }
    int E = R0;
    int Ja = 0;
    bool took_ja = false;
    if (options & RATE_JUDGED_ABILITY) {
        E = n > 0 ? S * 50 / n : R0;
        Ja = judge_player_ability(J, staff, club, 2, static_cast<int16_t>(E));
        took_ja = true;
        ++n;
        S += Ja;
        if (fails()) return RATING_UNUSABLE;
    }
    if (options & RATE_JUDGED_POTENTIAL) {
        if (n > 0)
            E = (staff->club_contracted == club) ? S * 25 / n + pl->potential_ability * 25 : S * 50 / n;
        int Jp = judge_player_ability(J, staff, club, 1, static_cast<int16_t>(E));
        if (took_ja && Jp < Ja) Jp = Ja;
        if (R.a(PA_ACCELERATION) < 6) Jp -= 10;
        else if (R.a(PA_ACCELERATION) < 10) Jp -= 5;
        if (R.a(PA_PACE) < 6) Jp -= 15;
        else if (R.a(PA_PACE) < 10) Jp -= 10;
        ++n;
        S += Jp;
        if (fails()) return RATING_UNUSABLE;
    }
    const int joined = recent_join_days(staff, club, J);
    if ((options & RATE_FORM) && real_staff(staff)) {
        double f = low_byte(static_cast<int>(PLAYER_STATS::get_form(staff))) * 0.2;
        if (joined >= 0) f = ((365 - joined) * 7.5 + joined * f) / 365;
        if (f > 6.8) S += low_byte(tr((f * 3.125 - 21) * n));
        else if (f > 0) S += low_byte(tr((f * 6.25 - 42) * n));
    }
    if ((options & RATE_SEASON_RATINGS) && real_staff(staff)) {
        const int x = (n > 0 && S / n > 150) ? S / n : E;
        const double d0 = x > 150 ? std::min((x - 150) * 0.05 + 6.8, 7.3) : 6.8;
        double v = get_player_stat(pl, 6, 18, static_cast<float>(d0));
        const double W = PLAYER_STATS::get_average_rating();
        if (age_of(staff) > 33) v = std::min(v, W + 0.125);
        if (joined >= 0) {
            v = ((365 - joined) * 7.5 + joined * v) / 365;
            if (age_of(staff) > pl->positions[PP_GOALKEEPER] / 10 + 34 && v > W) v = (v + W) / 2;
        }
        if (v > 8.0) S += low_byte(tr((v * 25 - 170) * n));
        else if (v > 6.8) S += low_byte(tr((v * 12.5 - 85) * n));
        else if (v > 0) S += low_byte(tr((v * 25 - 170) * n));
        qx3_club* his = staff->club_contracted;
        if (club && his && (club == his || (club->nation && club->nation == his->nation))) {
            const double y1 = get_player_stat(pl, 1, 18, static_cast<float>(0.9 * v));
            if (y1 > 6.8) S += low_byte(tr((y1 * 6.25 - 43) * n));
            else if (v > 0 && y1 < 0.9 * v) S += low_byte(tr((y1 * 85 / (0.9 * v) - 85) * n));
            const double y2 = match ? get_player_stat(pl, 6, 20, 1.35f)
                                    : get_player_stat(pl, 6, 20, 1.425f);
            S += tr((y2 * 40 - 60) * n);
        }
    }
    return 0;
}

int32_t rate(qx3_staff* staff, qx3_staff_player* pl, MATCH_PLAYER* mp, int16_t position_in, int32_t options,
             qx3_club* club, MATCH_MAN* mm, qx3_staff* judge, int32_t threshold, int32_t I, uint8_t Mk, int32_t Tw,
             int16_t alt_in, const HOLIDAY_SELECTION_ENTRY* holiday, MODE mode, RATE_PLAYER_TERMS* terms) {
    if (!staff || !pl) return RATING_UNUSABLE;
    const bool match = mode == MODE::match;
    if (!match) {
        mp = nullptr;
        mm = nullptr;
        holiday = nullptr;
        I = 0;
        Mk = 0;
        Tw = 0;
        alt_in = 0;
    }
    if (holiday) threshold = 0;
    const int position = static_cast<uint16_t>(position_in);
    const int alt = static_cast<uint16_t>(alt_in);
    const RATED R{staff, pl};

    // The judge and his non-player record.
    qx3_staff* J = nullptr;
    if (mm) J = mm->manager;
    else if (judge) J = judge;
    else if (club) J = get_club_manager(club);
    const qx3_staff_non_player* N = J ? J->non_player : nullptr;
    if (mm) N = mm->manager_non_player ? mm->manager_non_player : N;
    QX3_MATCH_ENGINE* engine = mp ? mp->engine : (mm ? mm->engine : nullptr);
    const bool kept = terms && terms->ready;

    // 1. Condition between matches.
    int C0 = 10000;
    if (kept) C0 = terms->condition;
    else if (!(options & RATE_NO_CONDITION) || (options & (RATE_CONTRACT_FIRST_CHOICE | RATE_REST_CANDIDATE)))
        C0 = INJURY_MANAGER::get_condition(staff, 0);
    const int Cpct = C0 / 100;

    // 2. Position score.
    int P = get_player_positions(pl) == 0 ? -100 : 0;
    P += (options & RATE_NO_POSITION) ? 100 : position_part(pl, position, false);
    P += (options & RATE_NO_SIDE) ? 100 : side_part(pl, position);
    if (!(options & RATE_NO_SIDE) && alt != 0 && alt != position) {
        int Q = ((options & RATE_NO_POSITION) ? 0 : position_part(pl, alt, true)) + side_part(pl, alt);
        P = (Q + 2 * P) / 3;
    }

    // 3. Averaged terms: the player's own, the same for every slot.
    int S = 0, n = 0, A = 0;
    if (kept) {
        if (terms->unusable) return RATING_UNUSABLE;
        n = terms->count;
        A = terms->average;
    } else {
        const int32_t averaged = average_terms(staff, pl, mp, engine, options, club, mm, J, threshold, match, S, n);
        if (averaged == RATING_UNUSABLE) {
            if (terms) {
                terms->ready = true;
                terms->unusable = true;
                terms->condition = C0;
            }
            return RATING_UNUSABLE;
        }
        A = n > 0 ? S / n : 0;
        if (A > 150) A = tr((A - 150) * 1.5 + 150);
        if (terms) {
            terms->ready = true;
            terms->condition = C0;
            terms->count = n;
            terms->average = A;
        }
    }

    // 4. Adjustments.
    if ((options & RATE_MORALE) && real_staff(staff)) {
        if (match) A += tr((pl->morale - 10) * 0.8);
        else A += tr(pl->morale * 1.5 - 15);
    }
    const bool stamina_drill = (I & 0x8000) || ((I & 0x2000) && (Tw & 0x100));
    if ((options & RATE_INSTRUCTIONS) && match) {
        if ((I & 4) || ((I & 1) && (Tw & 2))) {
            A += R.a(PA_PASSING) / 7 + tr((R.a(PA_TECHNIQUE) - 10) * 2 / 3.0);
        } else if ((I & 8) || ((I & 1) && (Tw & 4))) {
            A += tr((R.a(PA_PACE) - 10) * 0.4) + tr((R.a(PA_STAMINA) - 10) * 0.4) + tr((R.a(PA_JUMPING) - 10) * 0.4);
        } else if ((I & 0x10) || ((I & 1) && (Tw & 8))) {
            A += tr((R.a(PA_PACE) - 10) * 2 / 3.0) + tr((R.a(PA_STAMINA) - 10) * 2 / 3.0) +
                 tr((R.a(PA_JUMPING) - 10) * 2 / 3.0);
        }
        if (stamina_drill) {
            const int w = R.a(PA_WORK_RATE) - 15, s = R.a(PA_STAMINA) - 15;
            A += R.a(PA_ANTICIPATION) / 10 + tr(0.4 * w * std::abs(w)) + tr(0.4 * s * std::abs(s));
        } else if (Mk & 1) {
            A += R.a(PA_MOVEMENT) / 12 + R.a(PA_VISION) / 12 + tr((R.a(PA_FLAIR) - 10) * 2 / 3.0);
        }
        if (Mk & 2) A += R.a(PA_POSITIONING) / 7;
        else if (Mk & 4) A += R.a(PA_MARKING) / 7;
        if (I & 0x40) A += tr((R.a(PA_RIGHT_FOOT) - 20) * 2 / 7.0);
        else if (I & 0x100) A += tr((R.a(PA_LEFT_FOOT) - 20) * 2 / 7.0);
        if (I & 0x200000) A += R.side(PS_FREE_ROLE) + R.a(PA_VISION) / 10 + R.a(PA_MOVEMENT) / 9 - 20;
        const uint32_t UI = static_cast<uint32_t>(I);
        if (UI & 0x20000u) A += (R.a(PA_JUMPING) - 10) / 4;
        else if (UI & 0x40000000u) A += (10 - R.a(PA_JUMPING)) / 4;
        if (UI & 0x80000000u) A += (10 - R.a(PA_JUMPING)) / 4;
        else if (UI & 0x80000u) A += (R.a(PA_JUMPING) - 10) / 4;
        if (UI & 0x800000u) A += R.a(PA_FINISHING) / 15 + (R.a(PA_STAMINA) - 10) / 2 + R.a(PA_VISION) / 15;
        if (UI & 0x2000000u) A += R.a(PA_DRIBBLING) / 7;
        if (UI & 0x8000000u) A += (R.a(PA_STRENGTH) - 10) / 2 + (R.a(PA_TECHNIQUE) - 10) / 3;
        if (UI & 0x20000000u) A += R.a(PA_FINISHING) / 14 + (R.a(PA_FLAIR) - 10) / 2 + R.a(PA_LONG_SHOTS) / 14;
    }
    const int age = age_of(staff);
    if (options & RATE_AGE_AND_FITNESS) {
        const INJURY_RECORD* inj = INJURY_MANAGER::get_current_injury(staff);
        if (inj) A -= inj->full_recovery_countdown;
        if (match) {
            if (const STAFF_STATE* st = get_staff_state(staff->id); st && (st->interest_flags & 0x30)) {
                if (age > 40) return RATING_NEVER;
                A -= age > 34 ? 75 : 25;
                if (R.a(PA_STAMINA) < 10) A -= 50;
            }
            if (age > 42) return RATING_NEVER;
        } else {
            const int club_rep = club ? club->reputation : 0;
            const int Rc = std::max((7000 - club_rep) / 100, 10);
            int U = 35;
            if (R.pos(PP_GOALKEEPER) == 20) U = 36;
            else if (R.pos(PP_ATTACKER) == 20 || R.pos(PP_ATT_MIDFIELDER) == 20) U = 34;
            if (age > U) A = tr(std::min<double>(A - 5, (1 - static_cast<double>(age - U) / Rc) * A));
        }
        if (age > 34 && !natural_gk(pl)) A += (34 - age) * 10;
        else if (age > 32 && (position & POS_F)) A += (32 - age) * 5;
        if (options & RATE_JUDGED_POTENTIAL) {
            const int L = natural_gk(pl) ? 29 : 25;
            const double f = 3.5 - n * 0.67;
            if (age > L && f > 0) A -= tr((age - L) * f);
        }
        if (!(position & POS_GK)) {
            int V = 0;
            for (int k = PP_SWEEPER; k <= PP_WING_BACK; ++k) V += R.pos(k) / 2;
            V += R.side(PS_RIGHT) / 2 + R.side(PS_LEFT) / 2 + R.side(PS_CENTRAL) / 2;
            if (V > 35) A += (V - 20) * (V - 20) / 250;
        }
        A += tr((R.a(PA_LEADERSHIP) - 10) * 2 / 3.0);
        const qx3_nation* cn = club ? club->nation : nullptr;
        if (cn && staff->nation && cn->first_language != staff->nation->first_language) {
            int Lv = PLAYER_STATS::get_language_level(staff, club, cn->first_language, 1);
            if (options & RATE_JUDGED_POTENTIAL)
                Lv = tr(std::max<double>(Lv, 26 - 0.83 * (age - staff->adaptability / 2 + 5)));
            else
                Lv = std::max(Lv, tr(A * 0.06 - 5));
            const int nrep = staff->nation->reputation;
            if (staff->int_apps > 0 && staff->int_apps * staff->int_apps + nrep > 5000 && Lv <= 5) Lv = 5;
            static constexpr double LANG[2][10] = {
                {0.54, 0.63, 0.71, 0.78, 0.84, 0.89, 0.93, 0.96, 0.98, 0.99},
                {0.45, 0.54, 0.63, 0.71, 0.78, 0.84, 0.89, 0.93, 0.96, 0.98}};
            if (Lv >= 0 && Lv <= 9) A = tr(A * LANG[cn->actual_region == 14 ? 1 : 0][Lv]);
        }
    }
    int C = C0;
    int jaded = 0;
    bool have_jaded = false;
    auto jadedness = [&] {
        if (!have_jaded) {
            jaded = INJURY_MANAGER::get_jadedness(staff);
            have_jaded = true;
        }
        return jaded;
    };
    if (!(options & RATE_NO_CONDITION)) {
        if (mp) {
            if (mp->slot == -2) return RATING_NEVER;
            C = tr(mp->condition + 2 * mp->fatigue);
            if (engine && engine->period_end == 495) C = std::min(C + 1500, 10000);
        }
        if (!(options & RATE_REST_CANDIDATE)) {
            const int j = jadedness();
            if (j > 1000) C += 500 - j;
        }
        if (match) {
            if (C < 5750) return C + 100 * P - 25000 - (C < 3500 ? 500000 : 0);
            if (stamina_drill) C = tr(static_cast<double>(C) * C * 0.0001);
        } else if (C < 5000) {
            return C + 100 * P - 200000;
        }
        A += C < 9000 ? 3 * C / 100 - 280 : -((10000 - C) / 100);
        if (const INJURY_RECORD* inj = INJURY_MANAGER::get_current_injury(staff)) {
            const int d = inj->full_recovery_days;
            A -= d <= 10 ? 2 * d : d + 20;
        }
    }
    if (options & RATE_REST_CANDIDATE) {
        if (Cpct >= 99 && R.a(PA_STAMINA) > 14 && R.a(PA_INJURY_PRONENESS) < 8 && jadedness() < 500) A -= 200;
        else A += 100 - Cpct;
    }
    if ((options & RATE_MANAGER_TASTE) && N && club && P >= 100) {
        if (age <= 23) A += tr((np(N, NPA_YOUNGSTERS) - 10) * 2 / 3.0);
        if (staff_dislikes_club(staff, club)) A = tr(std::min<double>(A - 10, 0.75 * A));
        else if (staff_likes_club(staff, club)) A = tr(std::max<double>(A + 10, 1.1 * A));
        if (J && staff_dislikes_staff(J, staff)) A -= 50;
        else if (J && staff_likes_staff(J, staff)) A = tr(std::max<double>(A + 20, 1.25 * A));
        const int disc = np(N, NPA_DISCIPLINE);
        const int wr = R.a(PA_WORK_RATE) - 10;
        int t = std::min(disc * wr / 3, 10) + std::min(disc * (staff->professionalism - 10) / 3, 10) +
                std::min((J ? J->loyalty : 0) * (staff->loyalty - 10) / 3, 10);
        const int at = np(N, NPA_ATTACKING), press = np(N, NPA_PRESSING), mark = np(N, NPA_MARKING);
        const bool central = !wide(position);
        const int fin = R.a(PA_FINISHING), dri = R.a(PA_DRIBBLING), vis = R.a(PA_VISION), fla = R.a(PA_FLAIR);
        const int mk = R.a(PA_MARKING), wrk = R.a(PA_WORK_RATE), tac = R.a(PA_TACKLING);
        if (!(position & POS_GK)) {
            if (position & (POS_SW | POS_D)) {
                t += wr * press / 8 + mark * mk / 40 + at * (fla - 10) / 10 + dri * at / 500 + fin * at / 350 +
                     vis * at / 250 - 10;
                if (central) t += R.a(PA_JUMPING) - 15;
            } else if (position & POS_DM) {
                t += fin / 15 + mark * mk / 40 + wr * press / 6 + at * (fla - 10) / 8 + dri * at / 325 +
                     vis * at / 150 - 10;
                if (central) t += wrk + tac / 15 - 15;
            } else if (position & POS_M) {
                t += fin / 10 + dri * at / 150 + mark * mk / 60 + at * (fla - 10) / 5 + vis * at / 100 +
                     wr * press / 6 - 10;
                if (central) t += wrk + tac / 15 + R.a(PA_PASSING) / 15 - 15;
                else t += R.a(PA_CROSSING) / 15;
            } else if (position & POS_AM) {
                t += fin / 8 + mark * mk / 150 + at * (fla - 10) / 4 + dri * at / 150 + wr * press / 8 +
                     vis * at / 75 - 10;
                if (central) t += vis / 15 + R.side(PS_FREE_ROLE) - 15;
                else t += R.a(PA_CROSSING) / 15;
            } else if (position & POS_F) {
                t += fin / 5 + wr * press / 10 + mark * mk / 400 + at * (fla - 10) / 3 + vis * at / 200 +
                     dri * at / 175 - 10;
                if (central) t += fin / 15 + R.a(PA_PACE) + R.a(PA_TECHNIQUE) + R.a(PA_MOVEMENT) / 15 - 20;
            }
        }
        if ((position & POS_F) && (get_player_positions(pl) & POS_F))
            t += (R.a(PA_PACE) * R.a(PA_JUMPING) - 200) * np(N, NPA_DIRECTNESS) / 500;
        if (t != 0) A += std::clamp(tr((1 - A * 0.00375) * t), -80, 80);
    }
    if ((options & RATE_CAPTAIN_BONUS) && mm && mm->captain == staff) A += 100;
    if ((options & RATE_FOREIGN_PENALTY) && club && club->nation != staff->nation &&
        club->nation != staff->second_nation)
        A -= 50;
    if ((options & RATE_STAR_PLAYERS) && mm) {
        if (mm->star_players[0] == staff) A += 30;
        else if (mm->star_players[1] == staff) A += 20;
        else if (mm->star_players[2] == staff) A += 10;
    }
    const double clock_scale = mp && engine ? 1 - engine->clock / 1200.0 : 1.0;
    // The work permit term: +/- by the share of matches he played.
    auto permit_share = [&](int& share) -> bool {
        const WORK_PERMIT_ENTRY* e = TRANSFER_MANAGER::find_work_permit(staff);
        if (!e || !TRANSFER_MANAGER::requires_work_permit(staff, staff->club_contracted)) return false;
        const int p = e->first_count, q = e->second_count;
        share = p + q == 0 ? -1 : 100 * p / (p + q);
        return true;
    };
    if (options & RATE_CONTRACT_FIRST_CHOICE) {
        if (STAFF_CONTRACT* k = club ? contract_with_club(staff, club) : nullptr) {
            const int h = k->happiness;
            const int u = static_cast<int>(k->unhappiness_reasons);
            int t = (u & 0x2808) ? std::min(tr(h * 2 / 3.0), -25) : (u != 0 ? std::min(tr(h * 0.4), -5) : 0);
            if (k->status >= 16 && k->status <= 127) {
                const int s = k->status >> 4;
                bool permit = false;
                if (s == 1) t += 25, permit = true;
                else if (s == 2) t += 15, permit = true;
                else if (s == 3) {
                    if (options & RATE_NO_WORK_PERMIT) t += 10;
                    else {
                        // The contract's counter bytes at offsets 62 and 63.
                        t += tr((k->missed_matches - k->played_matches) * 5 + Cpct * 2.5 - 225);
                        permit = true;
                    }
                } else if (s == 7) t -= 20;
                int share = 0;
                if (permit && !(options & RATE_NO_WORK_PERMIT) && permit_share(share)) {
                    if (share < 0) t += 50;
                    else if (share < 70) t += 50 - share / 2;
                }
            }
            if (mp) t = tr(clock_scale * t);
            A += holiday ? tr(t * 0.25) : t;
        }
    } else if (options & RATE_CONTRACT_FRINGE) {
        if (STAFF_CONTRACT* k = club ? contract_with_club(staff, club) : nullptr) {
            int u = 0;
            if (k->status >= 16) {
                const int s = k->status >> 4;
                if (s == 4 || s == 5 || s == 8) u = 25;
                else if (s == 6 || s == 7) u = 0;
                else {
                    int share = 0;
                    if (!(options & RATE_NO_WORK_PERMIT) && permit_share(share) && share < 70)
                        u = share < 0 ? -75 : share / 2 - 75;
                    else
                        u = -25;
                }
            }
            if (mp) u = tr(clock_scale * u);
            A += u;
        }
        if (!(options & RATE_NO_CONDITION)) {
            const int j = jadedness();
            if (j < -1000) A -= tr(j * 0.0125 + 12.5);
            else if (j > 500) A += tr(25 - j * 0.05);
        }
    }
    if (options & RATE_CAPS_PENALTY) {
        A -= std::min(5 * staff->int_apps, 50);
    } else if ((options & RATE_INTERNATIONAL) && real_staff(staff)) {
        if (staff->club_contracted) {
            if (staff->club_contracted->division) A += tr((staff->club_contracted->division->reputation - 16) * 5.0);
        } else if (pl->home_reputation < 5000) {
            A -= 30;
        }
    }
    if (!real_staff(staff) && club && club->nation && club->nation->league_selection != 0) {
        if (match) {
            A -= 70;
            P -= 120;
        } else {
            A -= 30;
        }
    }
    if (club && staff->club_contracted == club) A = tr(std::max<double>(A + 5, 1.05 * A));

    // 5. Result.
    int32_t result;
    if (options == RATE_NO_CONDITION) result = P;
    else if (P < 0) result = (500 - A) * P;
    else if (A > 0) result = A * P;
    else result = A + P;

    // 6. The human manager's stored holiday selection.
    if (holiday && (!(position & POS_GK) || natural_gk(pl))) {
        const int32_t idx = staff_table_index(staff);
        for (int k = 0; k < HOLIDAY_SELECTION_ENTRIES; ++k) {
            if (holiday[k].staff_index != idx) continue;
            qx3_staff* mgr = club ? get_club_manager(club) : nullptr;
            const bool tactics_on = human_manager && human_manager->get_holiday_option(2, mgr);
            int64_t o;
            if (k < 11 && (!tactics_on || holiday[k].position == position || holiday[k].position == -1)) {
                o = std::max<int64_t>(200LL * P, 10000) + 40000;
                if (result < 0) result = 0;
            } else {
                o = std::max<int64_t>(200LL * P, 0);
                if (result < 0) result /= 2;
            }
            if (!(options & RATE_NO_CONDITION)) {
                const int64_t c = C;
                const int64_t g = c >= 9500 ? c : (c >= 8750 ? c * c / 10000 : c * c * c / 100000000);
                o = static_cast<int64_t>(o * (g * 0.0002 - 1));
            }
            if (o > 0) result += static_cast<int32_t>(o);
            break;
        }
    }
    return result;
}

}  // namespace


int32_t staff_table_index(const qx3_staff* staff) {
    if (!staff) return -1;
    if (database.staff && staff >= database.staff && staff < database.staff + database.staff_count)
        return static_cast<int32_t>(staff - database.staff);
    return database.staff_count;
}

bool is_human_manager_staff(const qx3_staff* staff) {
    const int32_t idx = staff_table_index(staff);
    return idx >= 0 && idx < database.staff_count && idx >= database.staff_count - DB_HUMAN_MANAGERS;
}

int32_t get_position_score(const qx3_staff_player* player, uint16_t position, int32_t options,
                           uint16_t alt_position) {
    if (!player) return RATING_UNUSABLE;
    const int p = position, alt = alt_position;
    int P = get_player_positions(player) == 0 ? -100 : 0;
    P += (options & RATE_NO_POSITION) ? 100 : position_part(player, p, false);
    P += (options & RATE_NO_SIDE) ? 100 : side_part(player, p);
    if (!(options & RATE_NO_SIDE) && alt != 0 && alt != p) {
        int Q = ((options & RATE_NO_POSITION) ? 0 : position_part(player, alt, true)) + side_part(player, alt);
        P = (Q + 2 * P) / 3;
    }
    return P;
}

int32_t rate_player_for_match_position(qx3_staff* staff, qx3_staff_player* player, MATCH_PLAYER* match_player,
                                       int16_t position, int32_t options, qx3_club* club, MATCH_MAN* match_man,
                                       qx3_staff* judge, int32_t threshold, int32_t instructions_1,
                                       int32_t /*instructions_2*/, uint8_t marking_type, int32_t team_instructions,
                                       int16_t alt_position, const HOLIDAY_SELECTION_ENTRY* holiday_selection,
                                       RATE_PLAYER_TERMS* terms) {
    return rate(staff, player, match_player, position, options, club, match_man, judge, threshold, instructions_1,
                marking_type, team_instructions, alt_position, holiday_selection, MODE::match, terms);
}

std::function<int32_t(const qx3_staff*, uint16_t, int32_t, const qx3_club*, int32_t, const qx3_staff*)>
    rate_player_for_position_stand_in;

int32_t rate_player_for_position(const qx3_staff* staff, uint16_t position, int32_t options, const qx3_club* club,
                                 int32_t threshold, const qx3_staff* judge) {
    if (rate_player_for_position_stand_in)
        return rate_player_for_position_stand_in(staff, position, options, club, threshold, judge);
    qx3_staff* s = const_cast<qx3_staff*>(staff);
    return rate(s, s ? s->player : nullptr, nullptr, static_cast<int16_t>(position), options,
                const_cast<qx3_club*>(club), nullptr, const_cast<qx3_staff*>(judge), threshold, 0, 0, 0, 0, nullptr,
                MODE::position, nullptr);
}

int16_t judge_player_ability(const qx3_staff* judge, const qx3_staff* player, const qx3_club* club, int kind,
                             int16_t known) {
    if (!player || !player->player) return 0;
    const qx3_staff_player* pl = player->player;
    // The seed wraps as a 32-bit sum; its remainders keep the sign of C's.
    int64_t seed = static_cast<int64_t>(unique_game_id) + staff_table_index(player);
    if (judge) seed += staff_table_index(judge);
    const int d = static_cast<int32_t>(static_cast<uint32_t>(seed));
    int c;
    if (known >= 0) {
        c = known / 50;
    } else {
        const qx3_staff* seer = judge ? judge : (club ? get_club_manager(club) : nullptr);
        c = get_staff_reputation(player, seer, 0) / 50;
    }
    const int age = player->year_of_birth;
    const int f = pl->positions[PP_GOALKEEPER] == 20 ? age - 26 : age - 23;
    const qx3_staff_non_player* N = judge ? judge->non_player : nullptr;
    if (N && kind == 2 && c > 50) {
        if (c + (get_non_player_rating(N, N->attributes[NPA_JUDGEMENT]) - 10) * 10 > d % 200) return pl->current_ability;
    }
    int g = 1;
    if (N) {
        double x = (d % 101) * 0.01;
        if (d % 10 == 0) x *= 20;
        else x *= get_non_player_rating(N, N->attributes[kind == 2 ? NPA_JUDGEMENT : NPA_JUDGING_POTENTIAL]);
        g = std::min(tr(x + 0.5), 20);
    }
    const int s = d % (2 * (21 - g)) + g - 21;
    if (kind != 2 && f > 0) c -= f * f;
    const int w = g / 2 + 10;
    const int truth = kind == 2 ? pl->current_ability : pl->potential_ability;
    return static_cast<int16_t>((w * (truth + s) + (20 - w) * c) / 20);
}
