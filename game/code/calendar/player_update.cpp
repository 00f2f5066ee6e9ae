#include "player_update.h"

#include "Database.h"
#include "Database_attributes.h"
#include "Database_clubs.h"
#include "Database_preferences.h"
#include "Database_ratings.h"
#include "career_rules.h"
#include "comp.h"
#include "comp_stats.h"
#include "contract_manager.h"
#include "finance_manager.h"
#include "game_state.h"
#include "human_manager.h"
#include "injury_manager.h"
#include "national_teams.h"
#include "player_development.h"
#include "player_ratings.h"
#include "player_stats.h"
#include "player_update_services.h"
#include "transfer_manager.h"
#include "utils.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t rnd(int32_t n) { return get_random(n); }
int trunc_int(double v) { return static_cast<int>(v); }

auto& svc() { return player_update_services; }

void add_discontent(STAFF_STATE* s, int x) {
    // A byte: large rises stop at 255 rather than wrapping round.
    s->discontent = static_cast<uint8_t>(std::clamp(s->discontent + x, 0, 255));
}

bool human_club(const qx3_club* club) { return club && is_team_human_controlled(club, 0, 1, nullptr, 0) != 0; }

// Steps 1-8 for a player; returns the step at which the record continues
// (9, 14 or 16), or 0 when the walk moves on.
int run_contentment(PLAYER_DAY& d) {
    qx3_staff* s = d.staff;
    qx3_staff_player* p = d.player;
    STAFF_CONTRACT* c = d.contract;
    qx3_club* club = d.club;
    STAFF_STATE* st = d.state;
    const int id = s->id;
    const int day = d.day;

    // Step 2. Activity filter.
    if (svc().injury_update_jadedness) svc().injury_update_jadedness(s);
    if (!d.review_day && !(c && club && plays_in_simulated_league(club)) && p->current_reputation < 4750 &&
        (day + id) % 7 != 0)
        return 0;

    const int prof = s->professionalism, loy = s->loyalty, det = s->determination, pres = s->pressure;
    const double A = overall_average_rating();

    // Step 3. Discontent rises.
    if (st->discontent < 50) {
        if (rnd(200) == 0) {
            int j = INJURY_MANAGER::get_jadedness(s);
            if (j < -1000 - rnd(5000)) add_discontent(st, rnd(trunc_int(20 - j * 0.02)));
        }
        if (has_reason(c, 0x100000) && rnd(pres + 5) == 0) add_discontent(st, rnd(5));
        if (club && s->year_of_birth > 23 &&
            (squad_status(c) == SQUAD_PROSPECT || squad_status(c) == SQUAD_YOUNGSTER))
            set_squad_status(c, is_team_human_controlled(club, 0, 1, nullptr, 0) ? SQUAD_UNDEFINED : SQUAD_BACKUP);
        if (st->discontent < 15 && rnd(20) == 0 && rnd(prof) == 0 &&
            static_cast<int8_t>(static_cast<int>(PLAYER_STATS::get_form(s))) > rnd(20) + 35)
            add_discontent(st, rnd(20));
        if (st->discontent < trunc_int(p->current_ability * 0.1)) {
            int dd = p->current_ability - st->discontent;
            int r20 = id % 20, r15 = id % 15;
            int16_t f;
            if (c && !is_available_for_transfer(s, nullptr) && (c->unhappiness_reasons & REASONS_MOVE_AWAY)) {
                if (dd < prof + 80)
                    f = static_cast<int16_t>(trunc_int((loy + 2 * prof + 10 + r20) * 2.5));
                else if (dd > prof + 125)
                    f = static_cast<int16_t>(loy + r15 + prof + 5);
                else
                    f = static_cast<int16_t>(trunc_int((2 * prof + loy + r20 + 5) * 2.0));
            } else {
                if (dd < prof + 80)
                    f = static_cast<int16_t>(trunc_int((det + prof + pres + r20 + 10) * 2.5));
                else if (dd > prof + 140)
                    f = static_cast<int16_t>(pres + det + r15 + prof + 5);
                else
                    f = static_cast<int16_t>((det + prof + pres + r20 + 5) * 2);
            }
            if (has_reason(c, REASON_MEDIA) && f > 25 - pres) f = static_cast<int16_t>(std::max(1, f + pres - 25));
            if (p->positions[PP_GOALKEEPER] > 14)
                f = static_cast<int16_t>(2 * f + 10);
            else if (p->positions[PP_DEFENDER] > 14)
                f = static_cast<int16_t>(trunc_int(f * 1.25 + 5));

            // Reasons feed discontent.
            static const struct {
                uint32_t bit;
                int n;
            } feeds[] = {{0x1, 20},       {0x2, 75},       {0x8, 300},      {0x20, 200},      {0x40, 100},
                         {0x80, 40},      {0x100, 50},     {0x200, 100},    {0x400, 20},      {0x800, 20},
                         {0x1000, 20},    {0x2000, 400},   {0x4000, 100},   {0x8000, 50},     {0x10000, 10},
                         {0x20000, 100},  {0x40000, 75},   {0x80000, 75},   {0x200000, 20},   {0x800000, 20},
                         {0x1000000, 20}, {0x2000000, 10}, {0x4000000, 20}, {0x8000000, 100}};
            if (c && c->unhappiness_reasons && rnd(p->morale) == 0) {
                for (const auto& fd : feeds) {
                    if (!(c->unhappiness_reasons & fd.bit)) continue;
                    if (fd.bit == 0x1 && is_available_for_transfer(s, nullptr)) continue;
                    if (fd.bit == 0x8000000 && has_agreed_future_transfer(s)) continue;
                    if (rnd(c->happiness + 200) < rnd(fd.n)) add_discontent(st, rnd(5));
                }
            }

            if (s->club_job == 11 && rnd(f) == 0) {
                add_discontent(st, rnd(8));
                double a = get_player_stat(p, 6, 1, 6.5f);
                double b = get_player_stat(p, 6, 17, 6.5f);
                if (club) {
                    qx3_staff* ch = club->chairman;
                    if (ch && ch->non_player) {
                        int patience = get_non_player_rating(ch->non_player, ch->non_player->attributes[NPA_PATIENCE]);
                        int interference =
                            get_non_player_rating(ch->non_player, ch->non_player->attributes[NPA_INTERFERENCE]);
                        if (rnd(trunc_int(a)) > patience + 10 && b < 6.65 &&
                            rnd(patience - 2 * interference + 45) == 0)
                            staff_add_disliked_staff(ch, s, 1);
                    }
                    qx3_staff* as = club->assistant_manager;
                    if (human_club(club) && s->club_contracted == club && (day + id) % 14 == 0 &&
                        !svc().awol_is_awol(s) && !is_available_for_transfer(s, nullptr) &&
                        st->discontent > rnd(11) && a > 1 && b < A + st->discontent / 75 && c && c->morale > 0 &&
                        p->current_reputation > 2750 && as && as->non_player &&
                        get_non_player_rating(as->non_player, as->non_player->attributes[NPA_JUDGEMENT]) > rnd(25) &&
                        p->current_ability > rnd(400) && svc().training_schedule_flag_21(s) > 0)
                        svc().news_post_coach_concern_report(s, as, club, 0);
                }
            }
        }
    }

    // Step 4. Discontent falls; requests lapse; morale drifts.
    if (st->discontent > 0 && INJURY_MANAGER::get_injury_status(s) != 2) {
        int m = rnd(p->morale + 5);
        if (m > rnd(40)) st->discontent = static_cast<uint8_t>(st->discontent - std::min<int>(st->discontent, rnd(m / 5 + 2)));
    }
    if (c && club && (c->transfer_flags & CONTRACT_TRANSFER_REQUESTED) && c->unhappiness_reasons == 0 &&
        !svc().contract_wants_to_leave(c) && !human_club(club) && squad_status(c) != SQUAD_NOT_NEEDED)
        c->transfer_flags &= static_cast<uint8_t>(~CONTRACT_TRANSFER_REQUESTED);
    if (rnd(10) == 0) {
        int target = 10;
        if (club && plays_in_simulated_league(club)) {
            COMP* comp = get_comp(club->division->id);
            TEAM_STATS_ROW* row = comp && comp->stats ? comp->stats->find_team_row(club) : nullptr;
            if (row && row->games < 10) target = rnd(10 - row->games) + 10;
        }
        if (club_likes_staff(s, club))
            target += 3;
        else if (club_dislikes_staff(s, club))
            target -= 3;
        if (p->morale != target) change_player_morale(s, (p->morale + target) / 2 - p->morale, 1);
    }
    if (!c) return 16;

    // Step 5. The club's standing and the squad's mood.
    const int amb = s->ambition;
    int T = amb >= 20 ? -2 : amb >= 16 ? -3 : amb >= 6 ? -4 : amb >= 2 ? -5 : -8;
    CLUB_STATE* cs = club ? get_club_state(club->id) : nullptr;
    int expectation = cs ? cs->expectation : 0;
    int unhappy = cs ? cs->unhappy_players : 0;
    if (has_reason(c, REASON_STANDING)) {
        if (!club || expectation > T) clear_reason(c, REASON_STANDING);
    } else if (club && expectation < T && squad_status(c) >= SQUAD_KEY && squad_status(c) <= SQUAD_ROTATION &&
               prof + loy < 20 && rnd(prof + 1) == 0) {
        add_reason(c, REASON_STANDING);
    }
    if (c->unhappiness_reasons == 0 && club) {
        if (!is_available_for_transfer(s, nullptr) && unhappy == 0 && prof > 14) add_happiness(c, 5);
        if (c->unhappiness_reasons == 0 && expectation > 2 && loy > 10) add_happiness(c, 5);
    }
    if (has_reason(c, REASON_SQUAD_MOOD)) {
        if (!club || unhappy < 3 || rnd(pres) > rnd(unhappy + 1)) clear_reason(c, REASON_SQUAD_MOOD);
    } else if (club) {
        int P = pres >= 20 ? 3 : pres >= 16 ? 2 : pres >= 6 ? 1 : 0;
        if (amb > 10 && prof > 10 && unhappy > P + 7 && rnd(pres + 1) == 0) add_reason(c, REASON_SQUAD_MOOD);
    }
    if (!club) {
        clear_reason(c, REASON_FINANCES);
        return 14;
    }

    // Step 6. Pay, pressure and unrest.
    const INJURY_RECORD* injury = INJURY_MANAGER::get_current_injury(s);
    if (injury && injury->full_recovery_days > 30) return 14;
    if ((st->interest_flags & INTEREST_CLUBS_MASK) == 0 &&
        ((p->current_reputation > 5750 && c->unhappiness_reasons) || (c->transfer_flags & CONTRACT_TRANSFER_LISTED)) &&
        rnd(20) == 0)
        svc().shortlist_find_buyers_for_player(s, (c->transfer_flags & CONTRACT_TRANSFER_LISTED) ? 1 : 0);
    if (has_reason(c, 0x80000) && rnd(pres) > rnd(100)) clear_reason(c, 0x80000);
    const CLUB_FINANCE* finance = finance_manager ? finance_manager->get_club_finance(club) : nullptr;
    if (has_reason(c, REASON_PAY)) {
        if (!finance || current_date.days_since(c->start) < 30 || p->world_reputation < 5000 ||
            p->current_ability < amb + 100 || s->year_of_birth > 32)
            clear_reason(c, REASON_PAY);
    } else if (loy < 15 && amb > 15 &&
               (p->positions[PP_ATTACKER] == 20 || p->positions[PP_ATT_MIDFIELDER] == 20) &&
               !has_reason(c, REASON_BIGGER_CLUB) && !is_available_for_transfer(s, club) &&
               p->current_ability > amb + 105 && p->world_reputation > 5250 && (day + id) % 7 == 0 &&
               rnd(prof + loy + 10) == 0 && finance &&
               c->wage < trunc_int(0.9 * finance->highest_weekly_wage)) {
        add_reason(c, REASON_PAY);
    }
    if (has_reason(c, 0x100000)) {
        if (s->year_of_birth < 24) {
            if (c->missed_matches > 21 - pres && rnd(amb) > rnd(20)) clear_reason(c, 0x100000);
        } else if (c->played_matches >= rnd(4) && rnd(amb) > rnd(100)) {
            clear_reason(c, 0x100000);
        }
    }
    if (has_reason(c, 0x200000) && rnd(amb) > rnd(50)) clear_reason(c, 0x200000);
    if (has_reason(c, 0x400000) && ((day + id) % 10 == 0 || rnd(amb) == 0)) clear_reason(c, 0x400000);
    if (s->club_job == 11 && has_reason(c, REASON_FIRST_TEAM) && !is_available_for_transfer(s, club) && !d.on_loan &&
        c->morale < (10 - loy) * 2 - rnd(100) && rnd(10) < amb && prof < rnd(5) + 5 &&
        s->temperament < rnd(5) + 5 && p->current_reputation > rnd(3000) + 1500 && s->year_of_birth > 1 &&
        (day + id + 8) % 14 == 0 && rnd(prof) == 0)
        svc().media_create_player_story(s, club, 35);
    if (has_reason(c, 0x2000000) && rnd(s->sportsmanship) >= rnd(50)) clear_reason(c, 0x2000000);
    bool skip_stories = false;
    if (has_reason(c, REASON_MEDIA)) {
        if (pres < 6) add_happiness(c, -5);
        if (rnd(pres) >= rnd(50)) clear_reason(c, REASON_MEDIA);
        skip_stories = true;
    }

    // Step 7. Form stories in the media.
    if (!skip_stories) run_form_stories(d, A);

    // Step 8. Valuation and money worries.
    if (svc().contract_wants_to_leave(c) || c->happiness < -25) {
        int32_t v = svc().contract_get_player_value(s, club, 0, -1, human_club(club) ? 1 : 0);
        int k = c->unhappiness_reasons ? 5 : 0;
        if (c->unhappiness_reasons & (REASON_BIGGER_CLUB | REASON_CHALLENGE)) k += 5;
        if (amb == 20) k += 2;
        else if (amb >= 16) k += 1;
        if (loy == 1) k += 3;
        else if (loy >= 2 && loy <= 4) k += 1;
        else if (loy == 20) k -= 3;
        else if (loy >= 16) k -= 1;
        if (staff_likes_club(s, club)) k -= 2;
        else if (staff_dislikes_club(s, club)) k += 2;
        if (s->year_of_birth < 20) k -= 4;
        else if (s->year_of_birth <= 22) k -= 2;
        float q = k > 10 ? 0.9f : k >= 9 ? 0.95f : k >= 6 ? 1.0f : k >= 4 ? 1.1f : k >= 2 ? 1.25f : k == 1 ? 1.5f
                  : k == 0 ? 1.75f : k >= -2 ? 2.0f : 2.5f;
        double vs;
        if (v < 500000)
            vs = 4.0 * v;
        else if (v < 2500000)
            vs = (v - 500000) * 2.0 + 2000000;
        else
            vs = (v - 2500000) * 1.25 + 6000000;
        int64_t expected = static_cast<int64_t>(q * static_cast<double>(static_cast<int64_t>(vs)));
        int64_t E = s->estimated_value;
        if (!has_reason(c, REASON_VALUATION)) {
            if (E > 250000 && E > expected && rnd(s->temperament + 5) == 0) add_reason(c, REASON_VALUATION);
        } else if ((E < 250000 || E < expected) && rnd(prof) != 0) {
            clear_reason(c, REASON_VALUATION);
        }
    }
    if (has_reason(c, REASON_FINANCES) && finance && finance->get_wealth_level() >= 0)
        clear_reason(c, REASON_FINANCES);
    return 9;
}

}  // namespace

namespace {

// The figures the form stories read: senior-club appearances a and average
// rating b this season, form F (the mean of the last five ratings), the last
// rating L and the club's standing against expectation e.
struct FORM_FIGURES {
    double a, b, F, L;
    int e;
};

FORM_FIGURES form_figures(const PLAYER_DAY& d) {
    FORM_FIGURES f;
    f.a = get_player_stat(d.player, 6, 1, 6.5f);
    f.b = get_player_stat(d.player, 6, 17, 6.5f);
    f.F = PLAYER_STATS::get_form(d.staff) * 0.2;
    const int last = svc().stats_get_last_rating(d.staff);
    f.L = last ? last : 6.5;
    CLUB_STATE* cs = get_club_state(d.club->id);
    f.e = cs ? cs->expectation : 0;
    return f;
}

// The third trigger's story, on the figures already read.
void club_form_story(PLAYER_DAY& d, double A, const FORM_FIGURES& figures);

}  // namespace

void run_form_stories(PLAYER_DAY& d, double A) {
    qx3_staff* s = d.staff;
    qx3_staff_player* p = d.player;
    STAFF_CONTRACT* c = d.contract;
    qx3_club* club = d.club;
    const int id = s->id, day = d.day, prof = s->professionalism;
    const FORM_FIGURES figures = form_figures(d);
    const double a = figures.a, b = figures.b, F = figures.F, L = figures.L;
    const int e = figures.e;
    const int status = INJURY_MANAGER::get_injury_status(s);

    // 1. A young player shines.
    if (club->manager && !d.on_loan && s->int_apps == 0 && s->year_of_birth < 22 && is_club_in_season(club) &&
        status != 2 && c->morale > rnd(40) - 20 &&
        (club->reputation > rnd(2000) + 6000 ||
         judge_player_ability(club->manager, s, club, 1,
                              static_cast<int16_t>(p->potential_ability * 25 + p->current_reputation / 2)) >
             rnd(20) + 130) &&
        (day + id + 5) % 14 == 9) {
        if (PLAYER_STATS::get_club_career_appearances(s, club) < 100 && L >= 7 && rnd(5) + 3 < a && F > A + 0.7 &&
            b > A + rnd(6) * 0.1 && e > -2)
            svc().media_create_player_comment_story(s, club, 43);
        return;
    }
    // 2. An international before a finals tournament.
    if (!d.on_loan && (day + id + 5) % 30 == 13 && c->morale > rnd(40) && s->nation_contracted && status != 2 &&
        (s->int_apps < rnd(10) + 10 || p->world_reputation < rnd(2000) + 5000)) {
        COMP* comp = svc().national_get_current_competition(s->nation_contracted);
        if (comp && is_international_finals_comp(comp->record) && p->current_reputation > rnd(3500) + 5000) {
            DATE start = comp->get_start_date();
            if (start.days_since(current_date) > 10 && start.days_since(current_date) < 100) {
                double a5 = get_player_stat(p, 5, 1, 6.5f), b5 = get_player_stat(p, 5, 17, 6.5f);
                if (rnd(4) + 2 < a5 && rnd(10) + 5 < a && b > A + rnd(6) * 0.1 + 0.5 && b5 > A + rnd(6) * 0.1 + 0.5)
                    svc().media_create_player_comment_story(s, s->nation_contracted, 51);
                return;
            }
        }
    }
    // 3. Form at the club.
    if (d.on_loan || !club->manager || c->morale <= 20 || status == 2 || c->played_matches <= 1 ||
        (day + id) % 5 != 3 || !is_club_in_season(club))
        return;
    if (!(rnd(prof / 2) == 0 || svc().media_has_story_about(s))) return;
    club_form_story(d, A, figures);
}

void run_club_form_story(PLAYER_DAY& d, double A) { club_form_story(d, A, form_figures(d)); }

namespace {

void club_form_story(PLAYER_DAY& d, double A, const FORM_FIGURES& figures) {
    qx3_staff* s = d.staff;
    qx3_staff_player* p = d.player;
    qx3_club* club = d.club;
    const double a = figures.a, b = figures.b, F = figures.F, L = figures.L;
    const int e = figures.e;
    const double g = get_player_stat(p, 6, 2, 6.5f) / (a <= 1 ? 1.0 : a);
    const double s2 = get_player_stat(p, 6, 2, 6.5f), s5 = get_player_stat(p, 6, 5, 6.5f);
    const double sv = std::clamp(e * 0.025, static_cast<double>(-0.2f), static_cast<double>(0.2f));
    const double R = b + sv;
    if (s->club_job == 11 && a > 1 && A - 0.35 > sv + F && s2 < 10 && s5 < 10 && s2 + s5 < 15 && e <= 0) {
        bool story = false;
        if (rnd(5) * 0.1 + A - 0.3 > R && rnd(10) + 5 < a)
            story = true;
        else if (A + 0.1 > R && A - 0.7 > F && rnd(10) + 5 < a)
            story = true;
        else if (std::min(F, R) < (p->current_reputation - club->reputation) / 7000.0 + A + 0.1 && R < A + 0.35 &&
                 rnd(15) + 5 < a && L <= 6)
            story = true;
        if (!story) return;
        int kind;
        if (has_agreed_future_transfer(s) && A - rnd(5) * 0.1 > F)
            kind = 12;
        else if (current_date.days_since(DATE::from_day_of_year(s->club_date_joined.day, s->club_date_joined.year)) <
                     180 - s->pressure &&
                 rnd(10) != 0)
            kind = 2;
        else if (A + 0.3 > F && R > F + 0.3)
            kind = rnd(d.state->discontent + 20) > rnd(50) ? 13 : 0;
        else
            kind = 0;
        svc().media_create_player_story(s, club, kind);
        return;
    }
    if (!(F > A + 0.35 - sv && L >= 7)) return;
    if (a <= 10 || rnd(10) != 0 || (A + 0.4 >= R && A + 1.1 >= F)) {
        bool story = false;
        if (rnd(5) + 3 < a && A + 1.6 < R)
            story = true;
        else if (rnd(4) * 0.1 + 0.55 < g && A + 0.1 < F && rnd(20) + 4 < a)
            story = true;
        else if (rnd(20) + 10 < a && R > rnd(10) * 0.1 + A + 0.8)
            story = true;
        else if (rnd(20) + 10 < a && (F + R) / 2 > rnd(10) * 0.1 + A + 0.8 &&
                 rnd(2 * club->reputation) < rnd(p->current_reputation))
            story = true;
        else if (rnd(20) + 10 < a && R > rnd(16) * 0.1 + A + 0.3 &&
                 rnd(2) < (d.state->interest_flags & INTEREST_CLUBS_MASK))
            story = true;
        if (story) svc().media_create_player_comment_story(s, club, 43);
    } else if (staff_likes_staff(club->manager, s) && rnd((25 - s->loyalty) * 4) == 0) {
        svc().news_post_player_thanks_manager_news(s, club);
    }
}

}  // namespace

bool is_review_day(int32_t id, int day) {
    int d0 = id % 365;
    int d1 = (d0 + 120) % 365;
    int d2 = (d1 + 120) % 365;
    return day == d0 || day == d1 || day == d2;
}

int32_t days_since_365(int day, int year, int16_t then_day, int then_year) {
    return (year - then_year) * 365 + day - then_day;
}

void add_happiness(STAFF_CONTRACT* c, int change) {
    if (c) c->happiness = static_cast<int8_t>(std::clamp(c->happiness + change, -100, 100));
}
int squad_status(const STAFF_CONTRACT* c) { return c ? c->status >> 4 : SQUAD_UNDEFINED; }
void set_squad_status(STAFF_CONTRACT* c, int status) {
    if (c) c->status = static_cast<uint8_t>((status << 4) | (c->status & 0x0F));
}
int settling(const STAFF_CONTRACT* c) { return c ? c->status & 0x0F : 0; }
bool has_reason(const STAFF_CONTRACT* c, uint32_t r) { return c && (c->unhappiness_reasons & r) != 0; }
void add_reason(STAFF_CONTRACT* c, uint32_t r) {
    if (c) svc().contract_add_unhappy_reasons(c, r);
}
void clear_reason(STAFF_CONTRACT* c, uint32_t r) {
    if (c) c->unhappiness_reasons &= ~r;
}
bool plays_in_simulated_league(const qx3_club* club) { return club && club->division && get_comp(club->division->id); }
bool has_agreed_future_transfer(const qx3_staff* s) {
    return transfer_manager && transfer_manager->has_agreed_future_transfer(s, nullptr) != 0;
}
double overall_average_rating() { return PLAYER_STATS::get_average_rating(); }

void update_all_players_daily() {
    if (!database.staff || database.staff_count <= 0) return;
    const int day = current_date.day;
    const int year = current_date.year;
    bool ability_changed = false;
    for (int32_t i = 0; i + 1 < database.staff_count; ++i) {
        qx3_staff* s = &database.staff[i];
        STAFF_STATE* st = get_staff_state(s->id);
        if (!s->nation || !st) continue;
        if ((st->interest_flags & INTEREST_CODE_MASK) == 0x20) continue;

        // Step 1. The set-up of the record.
        PLAYER_DAY d;
        d.staff = s;
        d.player = s->player;
        d.state = st;
        d.day = day;
        d.year = year;
        d.review_day = is_review_day(s->id, day);
        d.contract = contract_manager ? contract_manager->get_club_contract(s) : nullptr;
        d.club = nullptr;
        if (d.contract) {
            d.club = d.contract->club_id >= 0 && d.contract->club_id < database.club_count
                         ? &database.clubs[d.contract->club_id]
                         : nullptr;
        } else if (s->club_job == 5 || s->club_job == 12) {
            d.club = s->club_contracted;
        }
        int is_senior = 0;
        qx3_club* partner = s->club_contracted ? get_parent_club(s->club_contracted, &is_senior, 0) : nullptr;
        d.parent = partner && is_senior == 0 ? partner : nullptr;
        if (d.club && !d.club->nation) {
            d.club = nullptr;
            d.contract = nullptr;
        } else {
            d.contract = contract_manager && d.club ? contract_manager->get_contract_with_club(s, d.club) : nullptr;
        }
        d.on_loan = s->club_contracted != d.club;
        if (!s->player) {
            develop_non_player_daily(d);
            continue;
        }
        int step = run_contentment(d);
        if (step == 0) continue;
        run_contract_rules(d, step);
        if (d.ability_changed) ability_changed = true;
    }
    if (ability_changed) rerank_abilities();
}
