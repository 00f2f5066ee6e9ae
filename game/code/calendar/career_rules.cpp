#include "career_rules.h"

#include "Database.h"
#include "Database_attributes.h"
#include "Database_clubs.h"
#include "Database_nationality.h"
#include "Database_preferences.h"
#include "Database_ratings.h"
#include "contract_manager.h"
#include "game_state.h"
#include "human_manager.h"
#include "index.h"
#include "injury_manager.h"
#include "match_neighbours.h"
#include "national_teams.h"
#include "player_development.h"
#include "player_update_services.h"
#include "utils.h"

#include <algorithm>

namespace {

int32_t rnd(int32_t n) { return get_random(n); }
int trunc_int(double v) { return static_cast<int>(v); }
auto& svc() { return player_update_services; }

bool human_club(const qx3_club* club) { return club && is_team_human_controlled(club, 0, 1, nullptr, 0) != 0; }

int days_since_date(const PLAYER_DAY& d, const DATE& then) { return days_since_365(d.day, d.year, then.day, then.year); }

// The club of a staff member's club contract; a trial contract counts as none.
const qx3_club* contract_club(const qx3_staff* s) {
    STAFF_CONTRACT* c = contract_manager ? contract_manager->get_club_contract(s) : nullptr;
    if (!c || (c->type_and_flags & 0x3F) == 5) return nullptr;
    if (c->club_id < 0 || c->club_id >= database.club_count) return nullptr;
    return &database.clubs[c->club_id];
}

// The first of his disliked staff whose contracted club is his own.
qx3_staff* first_disliked_at_own_club(qx3_staff* s) {
    qx3_staff* list[3] = {};
    int n = 0;
    staff_get_disliked_staff(s, list, &n);
    const qx3_club* own = contract_club(s);
    for (int i = 0; i < n; ++i)
        if (list[i] && own && contract_club(list[i]) == own) return list[i];
    return nullptr;
}

int international_bonus(const PLAYER_DAY& d) {
    const qx3_staff* s = d.staff;
    if (s->nation_contracted && s->nation_job == 11 && s->int_apps > 0 && d.club->reputation < 5500)
        return (s->int_apps + 20) * 10;
    return 0;
}

bool wants_out_personality(const qx3_staff* s, const qx3_staff_player* p) {
    return p->current_reputation > 5250 && s->ambition > 5 && s->temperament < 15 && s->sportsmanship < 15 &&
           s->professionalism < 10;
}

// Step 12, part 4: ready to think about his contract.
void think_about_contract(PLAYER_DAY& d) {
    qx3_staff* s = d.staff;
    qx3_staff_player* p = d.player;
    STAFF_CONTRACT* c = d.contract;
    qx3_club* club = d.club;
    SHORTLIST_PLAN entry;
    bool has_entry = svc().shortlist_find_shortlist_entry(club, s, &entry);
    int w = svc().contract_compare_with_desired(c, s);
    if (w == 1) {
        if (has_entry) {
            int k = entry.plan_kind();
            int flag = entry.target_staff_id == s->id ? 1 : 0;
            if (!has_reason(c, REASON_CONTRACT)) {
                if (human_club(club)) {
                    add_reason(c, REASON_CONTRACT);
                } else if (k >= 1 && k <= 6) {
                    bool made = svc().contract_prepare_contract_offer(s, club, k == 1 ? flag : 0);
                    if (!made) add_reason(c, REASON_CONTRACT);
                }
            } else {
                if (!human_club(club) && (d.day + s->id) % 45 == 0 && k >= 1 && k <= 6) {
                    if (svc().contract_prepare_contract_offer(s, club, k <= 3 ? flag : 0)) add_happiness(c, 15);
                }
                if (c->unhappiness_reasons == REASON_CONTRACT && !svc().contract_find_contract_offer(s, club)) {
                    svc().contract_post_better_contract_request(c);
                    if (wants_out_personality(s, p) && rnd(10) == 0) {
                        if (rnd(10) != 0)
                            staff_add_disliked_staff(s, club->manager, 1);
                        else
                            staff_add_disliked_club(s, club, 1);
                    }
                }
            }
        }
        add_happiness(c, -10);
    } else if (w == 2) {
        if (has_reason(c, REASON_CONTRACT)) {
            add_happiness(c, 10);
            clear_reason(c, REASON_CONTRACT);
        }
    }
}

// Steps 9-13; returns the next step (13 or 14).
int run_career_rules(PLAYER_DAY& d) {
    qx3_staff* s = d.staff;
    qx3_staff_player* p = d.player;
    STAFF_CONTRACT* c = d.contract;
    qx3_club* club = d.club;
    const int id = s->id;
    const int age = s->year_of_birth;
    const int loy = s->loyalty;

    // Step 9. Staff who are out of the contract rules.
    const int job = s->club_job;
    if (c->refuses_new_contract || svc().regen_get_retirement_state(s) != 0 || job == 12 || job == 8 || job == 6 ||
        job == 9) {
        clear_reason(c, REASON_FIRST_TEAM | REASON_CONTRACT);
        return 14;
    }
    // Step 10. No squad status.
    if (squad_status(c) == SQUAD_UNDEFINED && club->manager && !svc().transfer_is_free_transfer_staff(s) &&
        !is_available_for_transfer(s, club)) {
        double r = club->reputation / static_cast<double>(std::max<int>(1, p->current_reputation));
        double x = std::min(120.0, std::min(6.0, r * r * r * r * r * r) * 50 + 10);
        int days = trunc_int(x + id % 33);
        const DB_DATE& joined = club->manager->club_date_joined;
        if (days_since_365(d.day, d.year, joined.day, joined.year) >= days) {
            add_happiness(c, -20);
            if (human_club(club)) svc().contract_post_assurances_news(c);
        }
        return 14;
    }
    // Step 11. Not needed.
    if (!is_available_for_transfer(s, nullptr) && squad_status(c) == SQUAD_NOT_NEEDED &&
        !has_reason(c, REASON_FIRST_TEAM | REASON_LEFT_OUT) && rnd(20) == 0 && age > 21) {
        add_happiness(c, -50);
        add_reason(c, REASON_FIRST_TEAM);
        if (wants_out_personality(s, p) && rnd(4) != 0) {
            if (rnd(10) != 0)
                staff_add_disliked_staff(s, club->manager, 1);
            else
                staff_add_disliked_club(s, club, 1);
        }
        return 14;
    }
    // Step 12. Career rules.
    const int days_at_contract = days_since_date(d, c->start);
    const bool international = s->nation_contracted && s->nation_job == 11;
    const int morale = p->morale;
    if (!has_reason(c, REASON_BIGGER_CLUB)) {
        if ((c->happiness + (morale - 10) * 10 < 25 || international) && rnd(50) == 0) {
            int dd = days_at_contract;
            if (dd >= 0) {
                dd = std::min(dd, 650);
                if (dd >= 120) dd += international_bonus(d);
                if (dd >= 250) {
                    int X = p->current_reputation + 2 * dd - 50 * morale - 100 * loy - 1100;
                    if (X > club->reputation && X > get_club_reputation_for_player(club, s) && age < 31) {
                        add_happiness(c, -50);
                        add_reason(c, REASON_BIGGER_CLUB);
                        clear_reason(c, REASON_CONTRACT);
                    }
                }
            }
            return 14;
        }
    } else if (rnd(50) == 0 || age > 31) {
        int dd = std::clamp(days_at_contract, 0, 650) + international_bonus(d);
        int X = p->current_reputation + 2 * dd - 50 * morale - 100 * loy - 1100;
        if (age > 31) X += 150 * (31 - age);
        if (rnd(400) + X + 200 < get_club_reputation_for_player(club, s)) {
            add_happiness(c, 50);
            clear_reason(c, REASON_BIGGER_CLUB);
        }
        return 14;
    }
    if (has_reason(c, REASON_CONTRACT) && current_date.days_since(c->start) < 60) {
        clear_reason(c, REASON_CONTRACT);
        return 14;
    }
    const INJURY_RECORD* injury = INJURY_MANAGER::get_current_injury(s);
    if (days_since_365(d.day, d.year, game_start_date.day, game_start_date.year) > (loy + 15) * 20 &&
        days_at_contract > loy * 20 + 250 && !has_reason(c, REASON_BIGGER_CLUB) &&
        !is_available_for_transfer(s, nullptr) && squad_status(c) != SQUAD_NOT_NEEDED && rnd(50) == 0 &&
        !(injury && injury->full_recovery_days > 60) && !has_agreed_future_transfer(s) &&
        !svc().transfer_is_free_transfer_staff(s)) {
        think_about_contract(d);
        return 14;
    }
    if ((c->type_and_flags & 0x3F) == 1 && !(contract_manager && contract_manager->get_national_contract(s)) &&
        !svc().transfer_find_offers_for_player(s) && !svc().transfer_is_player_in_exchange(s) &&
        !svc().transfer_is_free_transfer_staff(s)) {
        int pd = days_since_date(d, c->end);
        if (pd > rnd(100)) {
            if (!has_reason(c, REASON_CONTRACT)) add_reason(c, REASON_CONTRACT);
            add_happiness(c, -pd);
        }
        return 14;
    }
    if (!has_reason(c, REASON_CHALLENGE) && loy < 17 && age > 25 && (age < 32 || club->nation != s->nation) &&
        !svc().transfer_is_free_transfer_staff(s) && p->world_reputation > 4250 &&
        rnd(2000) + club->reputation * 0.5 < p->current_reputation &&
        rnd(1000) + club->reputation * 0.25 < p->world_reputation && rnd(50) == 0) {
        int dd = days_at_contract;
        if (days_at_contract >= rnd(150) + 150)
            dd = days_since_365(d.day, d.year, s->club_date_joined.day, s->club_date_joined.year);
        int t = days_since_365(c->end.day, c->end.year, static_cast<int16_t>(d.day), d.year);
        if (t < 300)
            dd += t + 400;
        else if (t > 600)
            dd += (600 - t) * 10;
        int64_t S = static_cast<int64_t>(id) + unique_game_id;
        int64_t s31 = S % 31, s26 = S % 26;
        int T = trunc_int(150 * loy + 2200 - p->current_reputation * 0.13333333333333333 + s31 * s31 - s26 * s26);
        if (staff_likes_club(s, club)) {
            T = trunc_int(((id % 6) * 0.5555555555555556 + 1.25) * T);
            if (t > 300) T = trunc_int(((id % 7) * 0.5555555555555556 + 1.25) * T);
        }
        if (staff_is_foreign_in_nation(s, club->nation, 1)) T = trunc_int((0.75 - ((id + club->id) % 11) * 0.05) * T);
        if (dd > 700 && dd >= T) {
            add_happiness(c, -20);
            add_reason(c, REASON_CHALLENGE);
        }
        return 14;
    }
    return 13;
}

// Step 13. Relations at the club.
void run_relations(PLAYER_DAY& d) {
    qx3_staff* s = d.staff;
    STAFF_CONTRACT* c = d.contract;
    qx3_club* club = d.club;
    const int prof = s->professionalism;
    if (rnd(50) != 0 || rnd(prof * prof) != 0) return;
    bool changed = false;
    if (staff_likes_club(s, club)) {
        add_happiness(c, rnd(100));
    } else if (staff_dislikes_club(s, club)) {
        add_happiness(c, rnd(-100));
        if (c->happiness < -50) add_reason(c, REASON_PERSONAL);
        changed = true;
    }
    if (staff_likes_staff(club->manager, s)) {
        add_happiness(c, rnd(75));
    } else if (staff_dislikes_staff(club->manager, s)) {
        add_happiness(c, rnd(-75));
        if (c->happiness < -50) add_reason(c, REASON_MANAGER);
        changed = true;
    }
    int n = count_disliked_staff_at_club(s, club);
    if (n > 0) {
        add_happiness(c, rnd(-25 * n));
        changed = true;
        if (s->preferences) {
            for (qx3_staff* man : s->preferences->disliked_staff) {
                if (!man) continue;
                STAFF_CONTRACT* mc = contract_manager ? contract_manager->get_club_contract(man) : nullptr;
                if (mc && mc->club_id == club->id && is_available_for_transfer(man, club)) {
                    add_happiness(c, rnd(s->loyalty + 10));
                    if (c->happiness > 50) changed = false;
                }
            }
        }
        if (c->happiness < -50) add_reason(c, REASON_PERSONAL);
    }
    int m = count_favourite_staff_at_club(s, club);
    if (m > 0) add_happiness(c, rnd(25 * m));
    if (!changed) clear_reason(c, REASON_PERSONAL | REASON_MANAGER);
}

void media_story_if(qx3_staff* s, qx3_club* club, int kind, int chance_without_story) {
    const int prof = s->professionalism;
    if (svc().media_has_story_about(s) && rnd(prof) < rnd(6))
        svc().media_create_player_story(s, club, kind);
    else if (rnd(chance_without_story) == 0)
        svc().media_create_player_story(s, club, kind);
}

// Step 14. Reasons that lapse.
void run_lapsing_reasons(PLAYER_DAY& d) {
    qx3_staff* s = d.staff;
    qx3_staff_player* p = d.player;
    STAFF_CONTRACT* c = d.contract;
    qx3_club* club = d.club;
    const int id = s->id, day = d.day;
    const int prof = s->professionalism, loy = s->loyalty, temp = s->temperament;
    if (!d.parent && c->played_matches > 1) clear_reason(c, REASON_FIRST_TEAM | REASON_LEFT_OUT);
    if (has_reason(c, REASON_HOMESICK)) {
        if (s->nation && club->nation && s->nation->region == club->nation->region) {
            clear_reason(c, REASON_HOMESICK);
        } else if (s->club_job == 11 && !has_agreed_future_transfer(s) && !d.on_loan &&
                   p->current_reputation > 4250 && (day + id) % 12 == 4 && prof < rnd(5) + 5 && loy < rnd(5) + 5) {
            media_story_if(s, club, 1, prof + 5);
        }
    }
    if (has_reason(c, REASON_DISLIKED_STAFF)) {
        qx3_staff* list[3] = {};
        int n = 0;
        staff_get_disliked_staff(s, list, &n);
        if (n == 0) {
            clear_reason(c, REASON_DISLIKED_STAFF);
        } else if (first_disliked_at_own_club(s)) {
            if (rnd(temp - prof + 25) == 0)
                clear_reason(c, REASON_DISLIKED_STAFF);
            else
                add_happiness(c, -5);
        } else {
            clear_reason(c, REASON_DISLIKED_STAFF);
        }
    }
    if (has_reason(c, 0x800)) {
        if (first_disliked_at_own_club(s))
            add_happiness(c, -5);
        else
            clear_reason(c, 0x800);
    }
    if (s->club_job == 11 && s->year_of_birth > 23 && !d.on_loan && club->division && c->missed_matches > 2 &&
        p->current_reputation > rnd(25 * (temp + 130 - 2 * s->ambition)) + 4000 &&
        INJURY_MANAGER::get_injury_status(s) != 2 && !match_neighbours.is_suspended(s, club->division, 0, nullptr) &&
        has_agreed_future_transfer(s)) {
        int role = svc().contract_get_squad_role(s, club);
        if (role >= 1 && role <= 3 && !is_available_for_transfer(s, club) && s->ambition > 10 &&
            (day + id) % 14 == 5)
            media_story_if(s, club, 3, prof);
    }
    if (has_reason(c, 0x200) && rnd(50 - prof - loy) == 0) clear_reason(c, 0x200);
    if (has_reason(c, 0x400) && rnd(40 - prof - loy) == 0) clear_reason(c, 0x400);
    if (has_reason(c, REASON_TALK) && rnd(105 - prof - loy) == 0) clear_reason(c, REASON_TALK);
    if (has_reason(c, 0x10000)) {
        add_happiness(c, -5);
        if (is_available_for_transfer(s, nullptr)) clear_reason(c, 0x10000);
    }
    if (has_reason(c, REASON_DAILY)) {
        add_happiness(c, -5);
        clear_reason(c, REASON_DAILY);
        if (!(has_agreed_future_transfer(s) || (id % 14 == 0 && rnd(temp + 5) == 0))) add_happiness(c, 15);
    }
    if (has_reason(c, 0x4000) && rnd(100 - prof - loy) == 0) clear_reason(c, 0x4000);
    if (has_reason(c, 0x8000) && !svc().training_has_training_above_limit(s)) clear_reason(c, 0x8000);
}

// Step 15. Settling in.
void run_settling(PLAYER_DAY& d) {
    qx3_staff* s = d.staff;
    qx3_staff_player* p = d.player;
    STAFF_CONTRACT* c = d.contract;
    qx3_club* club = d.club;
    const int adapt = s->adaptability;
    int st = settling(c);
    if (st < 10 && rnd(trunc_int(100 - adapt * 3.5)) == 0) {
        ++st;
        c->status = static_cast<uint8_t>((c->status & 0xF0) | st);
        int language = club->nation ? club->nation->first_language : 0;
        if (st == 1)
            svc().stats_add_language(s, language, 1, 1);
        else
            svc().stats_improve_language(s, language, 1, 1);
        return;
    }
    if (club->nation == s->nation || club->nation == s->second_nation || adapt >= 10 || rnd(30) != 0) return;
    int dd = days_since_date(d, c->start);
    const qx3_nation* home = s->nation;
    const qx3_nation* there = club->nation;
    bool same_continent = home && there && home->continent == there->continent;
    bool european = home && home->continent && home->continent->id == well_known::EUROPE;
    if ((p->world_reputation > 7000 && same_continent) || !european) dd /= 2;
    bool other_region = !(home && there && home->region == there->region);
    if (other_region && dd > (adapt - s->year_of_birth) * 20 + (s->professionalism + s->loyalty + 16) * 50 +
                                 s->id % 200) {
        if (!has_reason(c, REASON_HOMESICK | REASON_ADAPT)) {
            add_happiness(c, -5);
            add_reason(c, REASON_HOMESICK);
        }
    } else if (dd > 50 && dd < 500 && st * st * 15 + c->happiness * 1.5 - dd < -150) {
        if (!has_reason(c, REASON_ADAPT)) {
            add_happiness(c, -50);
            add_reason(c, REASON_ADAPT);
        } else {
            add_happiness(c, -10);
            if (!svc().awol_is_awol(s) && !has_agreed_future_transfer(s) && s->loyalty < 5 && rnd(12) == 0 &&
                rnd(s->pressure) == 0 && p->current_reputation > 3250 && c->happiness < -50)
                svc().awol_set_awol(s);
        }
    } else if (st > 3 && has_reason(c, REASON_ADAPT) && !svc().awol_is_awol(s)) {
        clear_reason(c, REASON_ADAPT);
    }
}

// Step 17. Training knocks.
void run_training_knocks(PLAYER_DAY& d) {
    qx3_staff* s = d.staff;
    qx3_staff_player* p = d.player;
    if (!d.club || svc().training_schedule_flag_21(s) <= 0 || s->non_player ||
        INJURY_MANAGER::get_injury_status(s) == 2)
        return;
    const int prof = s->professionalism;
    int k = trunc_int(static_cast<double>(prof) * prof * prof + 30);
    if (d.contract) k += rnd(d.contract->happiness);
    k = std::max(k, 20);
    if (rnd(k) >= 1) return;
    int nf = std::max(1, rnd(p->attributes[PA_NATURAL_FITNESS]));
    int loss = (rnd(40) * 100) / nf;
    int f = svc().injury_get_fitness(s, 0);
    svc().injury_set_fitness(s, static_cast<int16_t>(f - loss), 0);
    if (loss >= rnd(750) + 1000 && f - loss <= 8000 &&
        !(national_teams && national_teams->get_international_duty(s, current_date, d.club)))
        svc().awol_add_fitness_concern(s, s->club_contracted);
}

// Step 19. Interest from other clubs.
void run_interest(PLAYER_DAY& d) {
    qx3_staff* s = d.staff;
    qx3_staff_player* p = d.player;
    if (p->current_reputation > rnd(3000) + 5000 || (s->int_apps > rnd(10) && p->world_reputation > 3000)) {
        if ((d.state->interest_flags & INTEREST_CLUBS_MASK) == 0 &&
            ((d.contract && d.contract->unhappiness_reasons) || is_available_for_transfer(s, nullptr)) &&
            rnd(17) == 0)
            svc().shortlist_find_buyers_for_player(s, 1);
        return;
    }
    if (rnd(p->current_reputation) > rnd(2000000) || ((!d.club || !d.club->division) && rnd(20) == 0))
        svc().shortlist_find_buyers_for_player(s, 1);
}

}  // namespace

void run_contract_rules(PLAYER_DAY& d, int step) {
    if (step <= 13) {
        if (run_career_rules(d) == 13) run_relations(d);
        step = 14;
    }
    if (step <= 15 && d.contract && d.club) {
        run_lapsing_reasons(d);
        run_settling(d);
    }
    // Step 16. End of the contract rules.
    if (!d.club) decay_unemployed_reputation(d);
    run_training_knocks(d);
    // Step 18.
    if (d.review_day) develop_on_review_day(d);
    run_interest(d);
}
