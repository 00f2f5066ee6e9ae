#include "awol_manager.h"

#include "Database.h"
#include "Database_attributes.h"
#include "Database_names.h"
#include "Database_preferences.h"
#include "Database_ratings.h"
#include "byte_codec.h"
#include "comp_text.h"
#include "contract_manager.h"
#include "errors.h"
#include "fine_manager.h"
#include "game_state.h"
#include "injury_manager.h"
#include "lang_sprintf.h"
#include "news.h"
#include "player_update_services.h"
#include "staff_contracts.h"
#include "utils.h"
#include "zip_member.h"
#include "zipdir.h"

#include <algorithm>
#include <cstring>

AWOL_MANAGER* awol_manager = nullptr;

namespace {

constexpr const char* kSource = "awol.cpp";
constexpr const char* kMember = "awol.dat";
constexpr int32_t LINK_STAFF_KIND = 2010;
constexpr int32_t LINK_CLUB_KIND = 2005;
constexpr int POSSESSIVE = 100;

int rnd(int n) { return get_random(n); }

int attribute(const qx3_staff* s, int i) { return s && s->player ? s->player->attributes[i] : 0; }
bool in_table(const qx3_staff* s) { return s && s->id >= 0 && s->id < database.staff_count; }
ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
const qx3_club* club_at(int32_t id) { return id >= 0 && id < database.club_count ? &database.clubs[id] : nullptr; }
qx3_staff* staff_at(int32_t id) { return id >= 0 && id < database.staff_count ? &database.staff[id] : nullptr; }

// The club of his club contract, when the contract and its club exist.
// Until the game keeps contracts (no contract manager), his club link
// stands for his contract's club.
qx3_club* contract_club(const qx3_staff* s) {
    if (const STAFF_CONTRACT* c = find_club_contract(s)) return const_cast<qx3_club*>(club_at(c->club_id));
    return contract_manager ? nullptr : s->club_contracted;
}

bool human_club(const qx3_club* c) { return NEWS::is_club_human_managed(c) != 0; }

// A personality value falls by one when above 1 and a draw of it is 0 (or,
// with when_not_zero, when it is not).
void may_fall(int8_t& v, bool when_not_zero = false) {
    if (v > 1 && ((rnd(v) == 0) != when_not_zero)) --v;
}

void put_name_ids(NEWS_ITEM& item, int at, const qx3_staff* s) {
    item.set_argument(at, s && s->first_name ? s->first_name->id : -1);
    item.set_argument(at + 1, s && s->second_name ? s->second_name->id : -1);
    item.set_argument(at + 2, s && s->common_name ? s->common_name->id : -1);
}

// Disciplines a player of a computer club whose manager has a non-player
// record: kind 1 or 2 by the manager's man-handling.
void club_disciplines(qx3_staff* player, qx3_club* club, bool (*test)(const qx3_staff_non_player*)) {
    if (human_club(club) || !club->manager || !club->manager->non_player) return;
    const qx3_staff_non_player* np = club->manager->non_player;
    if (!test(np)) return;
    const int r = get_non_player_rating(np, NPA_MAN_HANDLING);
    const int kind = rnd(5) < rnd(r) ? 1 : 2;
    FINE_MANAGER::discipline_player(player, club, kind);
}

void link_staff(COMP_TEXT* t, const char* name, int32_t staff_id, const NEWS_ITEM& item, int ids_at) {
    const qx3_staff* s = staff_at(staff_id);
    if (s && (s->first_name ? s->first_name->id : -1) == item.arguments[ids_at] &&
        (s->second_name ? s->second_name->id : -1) == item.arguments[ids_at + 1] &&
        (s->common_name ? s->common_name->id : -1) == item.arguments[ids_at + 2])
        t->add_link(name, LINK_STAFF_KIND, object_of(s));
}
void link_club(COMP_TEXT* t, const qx3_club* c) {
    if (c) t->add_link(c->short_name, LINK_CLUB_KIND, object_of(c));
}

}  // namespace

AWOL_MANAGER::AWOL_MANAGER(const char* save_path) {
    if (save_path && load_from_disk(save_path) != 0) return;
    states.assign(static_cast<size_t>(std::max(0, database.staff_count)), 0);
}

bool AWOL_MANAGER::is_awol(const qx3_staff* s, int bit_only) {
    if (!in_table(s) || static_cast<size_t>(s->id) >= states.size()) return false;
    if (!bit_only && (states[static_cast<size_t>(s->id)] & AWOL_ABSENT) && !contract_club(s)) clear_awol_state(s);
    return (states[static_cast<size_t>(s->id)] & AWOL_ABSENT) != 0;
}

uint8_t AWOL_MANAGER::has_failed_to_report(const qx3_staff* s) {
    if (!in_table(s) || static_cast<size_t>(s->id) >= states.size()) return 0;
    if ((states[static_cast<size_t>(s->id)] & AWOL_MISSED_TRAINING) && !contract_club(s)) clear_report_failure(s);
    return states[static_cast<size_t>(s->id)] & AWOL_MISSED_TRAINING;
}

bool AWOL_MANAGER::has_fitness_report(const qx3_staff* s) const {
    if (!s) return false;
    return std::any_of(fitness_reports.begin(), fitness_reports.end(),
                       [&](const FITNESS_REPORT_ENTRY& e) { return e.staff == s->id; });
}

void AWOL_MANAGER::clear_awol_state(const qx3_staff* s) {
    if (!in_table(s) || static_cast<size_t>(s->id) >= states.size()) return;
    states[static_cast<size_t>(s->id)] &= static_cast<uint8_t>(~AWOL_ABSENT);
    auto it = std::find_if(absences.begin(), absences.end(), [&](const AWOL_RETURN_ENTRY& e) { return e.staff == s->id; });
    if (it != absences.end()) absences.erase(it);
}

void AWOL_MANAGER::clear_report_failure(const qx3_staff* s) {
    if (!in_table(s) || static_cast<size_t>(s->id) >= states.size()) return;
    states[static_cast<size_t>(s->id)] &= static_cast<uint8_t>(~AWOL_MISSED_TRAINING);
    auto it = std::find_if(trainings.begin(), trainings.end(),
                           [&](const TRAINING_ABSENCE_ENTRY& e) { return e.staff == s->id; });
    if (it != trainings.end()) trainings.erase(it);
}

void AWOL_MANAGER::set_awol(qx3_staff* p, qx3_club* club, int denied_move) {
    if (!in_table(p) || !p->player || static_cast<size_t>(p->id) >= states.size()) return;
    uint8_t& state = states[static_cast<size_t>(p->id)];
    if (state & AWOL_ABSENT) return;
    state |= AWOL_ABSENT;
    for (int16_t* rep : {&p->player->current_reputation, &p->player->home_reputation, &p->player->world_reputation})
        *rep = static_cast<int16_t>(*rep * (1 - rnd(41) / 100.0));
    qx3_club* own = p->club_contracted;
    if (own) {
        if (own->manager) {
            staff_add_disliked_staff(p, own->manager, 1);
            if (!human_club(own)) staff_add_disliked_staff(own->manager, p, 1);
        }
        for (qx3_staff* mate : own->squad) {
            if (!mate || mate == p) continue;
            if (rnd(mate->loyalty) != 0 && rnd(mate->professionalism) == 0) staff_add_disliked_staff(mate, p, 1);
        }
        if (own->chairman) staff_add_disliked_staff(own->chairman, p, 1);
    }
    absences.push_back({p->id, current_date.add_days(static_cast<int16_t>(rnd(150) + 21))});
    send_awol_news(p, club ? club : own, denied_move == 1 ? 2 : 1);
}

void AWOL_MANAGER::set_training_absence(qx3_staff* p) {
    if (!in_table(p) || !p->player || static_cast<size_t>(p->id) >= states.size()) return;
    STAFF_CONTRACT* c = find_club_contract(p);
    qx3_club* club = contract_club(p);
    if (!club || (states[static_cast<size_t>(p->id)] & AWOL_MISSED_TRAINING)) return;
    if (c && c->happiness <= -100) {
        for (uint32_t bit : {0x2000u, 0x800u}) {
            if ((c->get_unhappy_reasons() & bit) && rnd(p->professionalism + 10) == 0 && rnd(p->loyalty + 10) == 0) {
                set_awol(p, nullptr, 0);
                return;
            }
        }
    }
    states[static_cast<size_t>(p->id)] |= AWOL_MISSED_TRAINING;
    send_training_absence_news(p, club);
    if (STAFF_STATE* st = get_staff_state(p->id)) st->discontent = static_cast<uint8_t>(st->discontent + rnd(10));
    if (injury_manager) {
        const int condition = INJURY_MANAGER::get_condition(p, 0);
        const int x = 525 - 25 * attribute(p, PA_NATURAL_FITNESS);
        injury_manager->record_match_load(p, static_cast<int16_t>(std::max(0, condition - x - rnd(x) - 100)), 0);
    }
    trainings.push_back({p->id, current_date, 0});
    club_disciplines(p, club, [](const qx3_staff_non_player* np) {
        return rnd(np->attributes[NPA_DISCIPLINE]) != 0;
    });
}

void AWOL_MANAGER::add_fitness_report(qx3_staff* p, qx3_club* club) {
    if (!p || !club) return;
    fitness_reports.push_back({p->id, club->id, current_date, 0});
    if (human_club(club)) {
        qx3_staff* coach = nullptr;
        for (int guard = 0; guard < 1000; ++guard) {
            coach = club->coaches[rnd(5)];
            if (coach || rnd(20) == 0) break;
        }
        NEWS_ITEM item(NEWS_FITNESS_REPORT, 0);
        item.set_argument(0, p->id);
        item.set_argument(1, club->id);
        item.set_argument(2, rnd(2));
        put_name_ids(item, 3, p);
        item.set_argument(6, coach ? coach->id : -1);
        put_name_ids(item, 7, coach);
        NEWS::deliver_to_club_manager(item, club);
    } else {
        club_disciplines(p, club, [](const qx3_staff_non_player* np) {
            return rnd(10) < rnd(np->attributes[NPA_DISCIPLINE]);
        });
    }
}

void AWOL_MANAGER::end_awol(const AWOL_RETURN_ENTRY& e) {
    qx3_staff* s = staff_at(e.staff);
    if (s && static_cast<size_t>(e.staff) < states.size() && states[static_cast<size_t>(e.staff)] != 0)
        send_awol_news(s, contract_club(s), 0);
    if (static_cast<size_t>(e.staff) < states.size())
        states[static_cast<size_t>(e.staff)] &= static_cast<uint8_t>(~AWOL_ABSENT);
}

void AWOL_MANAGER::daily_update() {
    // 1. The first absence due ends.
    for (size_t i = 0; i < absences.size(); ++i) {
        if (!(absences[i].return_date < current_date)) continue;
        const AWOL_RETURN_ENTRY e = absences[i];
        absences.erase(absences.begin() + static_cast<std::ptrdiff_t>(i));
        end_awol(e);
        break;
    }
    // 2. The first missed training a week old.
    for (size_t i = 0; i < trainings.size(); ++i) {
        const TRAINING_ABSENCE_ENTRY e = trainings[i];
        if (!(e.date.add_days(7) < current_date)) continue;
        qx3_staff* p = staff_at(e.staff);
        if (!p) {
            trainings.erase(trainings.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        bool again = false;
        if (e.flag == 0) {
            qx3_club* club = contract_club(p);
            if (club) {
                for (qx3_staff* mate : club->squad) {
                    STAFF_CONTRACT* pc = find_contract_with_club(p, club);
                    if (!pc) break;
                    if (!mate || mate == p || !mate->player) continue;
                    const int status = pc->squad_status();
                    if (!(pc->get_unhappy_reasons() & 0x10000000u) && mate->professionalism > 15 &&
                        mate->ambition > 10 && rnd(30) < rnd(mate->professionalism) && (status == 1 || status == 2) &&
                        mate->year_of_birth > 23 && mate->player->current_reputation > 5250)
                        pc->add_unhappy_reasons(0x10000000u);
                    if (mate->year_of_birth <= 20 && mate->player->current_reputation > 5250) {
                        may_fall(mate->professionalism);
                        int8_t& work = mate->player->attributes[PA_WORK_RATE];
                        if (work > 1 && rnd(mate->professionalism) == 0) --work;
                        may_fall(mate->temperament);
                    }
                }
            }
            if (p->player && rnd(p->professionalism) < rnd(15) + 1) {
                may_fall(p->professionalism, true);
                may_fall(p->player->attributes[PA_WORK_RATE], true);
                again = true;
            }
        } else if (p->player && rnd(p->professionalism) == 0 && rnd(p->temperament) == 0) {
            may_fall(p->professionalism);
            may_fall(p->temperament);
            again = true;
        }
        clear_report_failure(p);
        if (again) {
            set_training_absence(p);
            if (e.flag == 0 && p->club_contracted)
                player_update_services.media_create_player_story(p, p->club_contracted, 8);
        }
        break;
    }
    // 3. The first fitness report a week old that settles.
    for (size_t i = 0; i < fitness_reports.size(); ++i) {
        const FITNESS_REPORT_ENTRY e = fitness_reports[i];
        if (!(e.date.add_days(7) < current_date)) continue;
        qx3_staff* p = staff_at(e.staff);
        bool remove = false;
        if (!p || !p->player) {
            remove = true;
        } else if (e.flag != 0) {
            if (rnd(p->professionalism) == 0 && rnd(p->temperament) == 0) {
                may_fall(p->professionalism);
                may_fall(p->temperament);
                remove = true;
            }
        } else if (rnd(p->professionalism) < rnd(5) + 1) {
            may_fall(p->professionalism);
            int8_t& work = p->player->attributes[PA_WORK_RATE];
            if (work > 1 && rnd(work) == 0) --work;
            remove = true;
        }
        if (remove) {
            fitness_reports.erase(fitness_reports.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

// ---- News ----

void AWOL_MANAGER::send_awol_news(const qx3_staff* p, const qx3_club* club, int event) {
    const qx3_club* own = p ? p->club_contracted : nullptr;
    if (!p || !p->player || !own) return;
    NEWS_ITEM item(NEWS_AWOL, 0);
    item.set_argument(0, p->id);
    put_name_ids(item, 1, p);
    item.set_argument(4, club ? club->id : own->id);
    item.set_argument(5, own->id);
    item.set_argument(6, event);
    if (p->player->world_reputation < 7501) {
        NEWS::deliver_to_nation_managers(item, own->nation);
        if (p->nation && p->nation != own->nation) NEWS::deliver_to_nation_managers(item, p->nation);
    } else {
        NEWS::deliver_to_all_managers(item);
    }
}

void AWOL_MANAGER::send_training_absence_news(const qx3_staff* p, qx3_club* club) {
    if (!club || !club->manager) return;
    NEWS_ITEM item(NEWS_TRAINING_ABSENCE, 0);
    item.set_argument(0, p->id);
    put_name_ids(item, 1, p);
    item.set_argument(4, club->id);
    item.set_argument(5, rnd(3));
    const bool human = human_club(club);
    item.set_argument(6, human ? 1 : 0);
    const qx3_staff* reporter = nullptr;
    if (!human) {
        reporter = club->manager;
    } else if (rnd(2)) {
        bool any = std::any_of(std::begin(club->coaches), std::end(club->coaches), [](qx3_staff* c) { return c; });
        for (int guard = 0; any && guard < 1000 && !reporter; ++guard) reporter = club->coaches[rnd(5)];
    } else {
        reporter = club->assistant_manager;
    }
    item.set_argument(7, reporter ? reporter->id : -1);
    if (reporter)
        put_name_ids(item, 8, reporter);
    else
        for (int k = 8; k <= 10; ++k) item.set_argument(k, -1);
    if (human)
        NEWS::deliver_to_club_manager(item, club);
    else if (club->nation && p->player && p->player->current_reputation > 7250)
        NEWS::deliver_to_nation_managers(item, club->nation);
}

int AWOL_MANAGER::build_awol_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text, const qx3_staff* reader) {
    if (!text) return 0;
    const int32_t* a = item.arguments;
    char name[400];
    get_staff_name_from_ids(a[1], a[2], a[3], name, sizeof name, full ? 1 : 5, a[0]);
    const qx3_club* target = club_at(a[4]);
    const qx3_club* own = club_at(a[5]);
    const int event = a[6];
    char out[1500];
    if (!full) {
        const char* t;
        if (event == 0)
            t = "<%s - Player Name (eg. Hathersage)> returns to {}<%s - club name eg Aston Villa>{}";
        else if (event == 1)
            t = a[0] % 3 != 0 ? "<%s - Player Name (eg. Hathersage)> goes AWOL"
                              : "<%s - Player Name (eg. Hathersage)> misses training";
        else
            t = a[0] % 3 == 0   ? "<%s - Player Name (eg. Hathersage)> in transfer row"
                : a[0] % 3 == 1 ? "<%s - Player Name (eg. Hathersage)> misses training"
                                : "<%s - Player Name (eg. Hathersage)> goes AWOL";
        const int g = own ? own->short_name_gender : POSSESSIVE;
        if (event == 0)
            lang_sprintf(out, t, g, g, name, own ? own->short_name : "");
        else
            lang_sprintf(out, t, name);
        text->set_text(out);
        link_staff(text, name, a[0], item, 1);
        link_club(text, own);
        return 1;
    }
    // The player's own club reads its own text (the club he wanted to join
    // reads the other managers' one).
    const bool mine = reader && reader->club_contracted && own && reader->club_contracted == own;
    const int tg = target ? target->short_name_gender : POSSESSIVE;
    const int og = own ? own->short_name_gender : POSSESSIVE;
    const char* tn = target ? target->short_name : "";
    const char* on = own ? own->short_name : "";
    if (event == 0) {
        if (mine)
            lang_sprintf(out,
                         "<%s - Player Name (eg. Hathersage)> decided to report for training today and indicated a "
                         "willingness to play for the club again.\n\nUnfortunately his return has caused some unrest "
                         "among his team-mates.",
                         name);
        else
            lang_sprintf(out,
                         "{}<%s - Club Name (eg. Liverpool)>{s} <%s - Player Name (eg. Hathersage)> decided to report "
                         "for training today and indicated a willingness to play for the club again.\n\nIt is rumoured "
                         "that his return has caused some unrest amongst his team-mates.",
                         tg, tg, tn, name);
    } else if (event == 1) {
        if (mine)
            lang_sprintf(out,
                         "<%s - Player Name (eg. Hathersage)> failed to report for training today.\n\nHis agent stated "
                         "that he will no longer be available to play for {}<%s - Club Name (eg. Liverpoo)>{} and "
                         "desires a move immediately.",
                         tg, tg, name, tn);
        else
            lang_sprintf(out,
                         "{}<%s - Club Name (eg. Liverpool)>{s} <%s - Player Name (eg. Hathersage)> failed to report "
                         "for training today.\n\nHis agent stated that he will no longer be available to play for the "
                         "club and desires a move immediately.",
                         tg, tg, tn, name);
    } else {
        if (mine)
            lang_sprintf(out,
                         "<%s - Player Name (eg. Hathersage)> missed training today after being denied a move to "
                         "{}<%s - Club Name (eg. Juventus)>{}.\n\nHis agent made it clear he has no intention of "
                         "returning to {}<%s - Club Name (eg. Liverpoo)>{} as a result.",
                         tg, tg, og, og, name, tn, on);
        else
            lang_sprintf(out,
                         "{}<%s - Club Name (eg. Liverpool)>{s} <%s - Player Name (eg. Hathersage)> missed training "
                         "today after being denied a move to {}<%s - Club Name (eg. Juventus)>{}.\n\nHis agent made it "
                         "clear that the player has no intention of returning to the club.",
                         og, og, tg, tg, on, name, tn);
    }
    text->set_text(out);
    link_staff(text, name, a[0], item, 1);
    link_club(text, target);
    if (own != target) link_club(text, own);
    return 1;
}

int AWOL_MANAGER::build_training_absence_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text,
                                                   const qx3_staff* reader) {
    if (!text) return 0;
    const int32_t* a = item.arguments;
    char name[400];
    get_staff_name_from_ids(a[1], a[2], a[3], name, sizeof name, full ? 1 : 5, a[0]);
    const qx3_club* club = club_at(a[4]);
    const int story = a[5];
    const bool human = a[6] != 0;
    char out[1500];
    if (!full) {
        lang_sprintf(out, human        ? "<%s - Staff Name (eg. Ravenhill)> absent from training"
                          : story != 0 ? "<%s - Staff Name (eg. Ravenhill)> disciplined by club"
                                       : "<%s - Staff Name (eg. Ravenhill)> rumoured to have missed training",
                     name);
        text->set_text(out);
        link_staff(text, name, a[0], item, 1);
        return 1;
    }
    const bool has_reporter = a[7] >= 0;
    char reporter[400] = {};
    if (has_reporter) get_staff_name_from_ids(a[8], a[9], a[10], reporter, sizeof reporter, 1, a[7]);
    const bool mine = reader && club && reader->club_contracted == club;
    const int g = club ? club->short_name_gender : POSSESSIVE;
    const char* cn = club ? club->short_name : "";
    if (mine) {
        static const char* const with_r[3] = {
            "<%s - Staff Name (eg. Hector Rintoul)> has reported that <%s - Staff Name (eg. Hamish Oakridge)> didn't "
            "turn up for training today.",
            "<%s - Staff Name (eg. Hector Rintoul)> has reported that <%s - Staff Name (eg. Hamish Oakridge)> was "
            "absent from training today.",
            "<%s - Staff Name (eg. Hector Rintoul)> has reported that <%s - Staff Name (eg. Hamish Oakridge)> failed "
            "to report for training today."};
        static const char* const no_r[3] = {
            "Your chief coach has reported that <%s - Staff Name (eg. Hamish Oakridge)> failed to turn up for "
            "training today.",
            "Your chief coach has reported that <%s - Staff Name (eg. Hamish Oakridge)> was absent from training "
            "today.",
            "Your chief coach has reported that <%s - Staff Name (eg. Hamish Oakridge)> failed to report for training "
            "today."};
        const int k = std::clamp(story, 0, 2);
        if (has_reporter)
            lang_sprintf(out, with_r[k], reporter, name);
        else
            lang_sprintf(out, no_r[k], name);
    } else if (has_reporter) {
        static const char* const other[3] = {
            "{}<%s - Club Name (eg. Everton)>{} manager <%s - Manager Name (eg. Horace Baxendale)> is rumoured to be "
            "losing patience with <%s - Staff Name (eg. Hamish Oakridge)>{s} lax attitude towards training.",
            "{}<%s - Club Name (eg. Everton)>{} manager <%s - Manager Name (eg. Horace Baxendale)> has taken the "
            "hardline with <%s - Staff Name (eg. Hamish Oakridge)> fining him two weeks wages for his absence from "
            "training.",
            "{}<%s - Club Name (eg. Everton)>{} manager <%s - Manager Name (eg. Horace Baxendale)> has taken the "
            "hardline with <%s - Staff Name (eg. Hamish Oakridge)> fining him one weeks wages for his absence from "
            "training."};
        if (story <= 0)
            lang_sprintf(out, other[0], g, g, POSSESSIVE, cn, reporter, name);
        else
            lang_sprintf(out, other[std::min(story, 2)], g, g, cn, reporter, name);
    } else {
        lang_sprintf(out,
                     "The {}<%s - Club Name (eg. Everton)>{} board is rumoured to be losing patience with <%s - Staff "
                     "Name (eg. Hamish Oakridge)>{s} lax attitude towards training.",
                     g, g, POSSESSIVE, cn, name);
    }
    text->set_text(out);
    link_staff(text, name, a[0], item, 1);
    if (has_reporter) link_staff(text, reporter, a[7], item, 8);
    link_club(text, club);
    return 1;
}

int AWOL_MANAGER::build_fitness_report_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    if (!text) return 0;
    const int32_t* a = item.arguments;
    char name[400];
    get_staff_name_from_ids(a[3], a[4], a[5], name, sizeof name, full ? 1 : 5, a[0]);
    const qx3_club* club = club_at(a[1]);
    const int kind = a[2];
    char out[1500];
    if (!full) {
        if (kind == 0)
            lang_sprintf(out, "<%s - Player name (eg. Pettifer)> lacking fitness", name);
        else
            lang_sprintf(out, "<%s - Player name (eg. Pettifer)>{} fitness worry", POSSESSIVE, name);
        text->set_text(out);
        link_staff(text, name, a[0], item, 3);
        return 1;
    }
    const bool has_coach = a[6] >= 0;
    char coach[400] = {};
    if (has_coach) get_staff_name_from_ids(a[7], a[8], a[9], coach, sizeof coach, 1, a[6]);
    const int g = club ? club->short_name_gender : POSSESSIVE;
    const char* cn = club ? club->short_name : "";
    if (kind == 0) {
        if (has_coach)
            lang_sprintf(out,
                         "{}< %s - club name (eg Middlesbrough)>{} coach <%s - Coach name (eg .Wendell Cranfield)> "
                         "reported that <%s - Player name (eg. Godfrey Pettifer)> turned up late for training today "
                         "and showed a distinct lack of match fitness.",
                         g, g, cn, coach, name);
        else
            lang_sprintf(out,
                         "<%s - Player name (eg. Godfrey Pettifer)>{s} apparent lack of match fitness after turning up "
                         "late for training today has disappointed senior members of {}< %s - club name (eg "
                         "Middlesbrough)>{s} playing staff.",
                         POSSESSIVE, g, g, name, cn);
    } else {
        if (has_coach)
            lang_sprintf(out,
                         "{}< %s - club name (eg Middlesbrough)>{} coach <%s - Coach name (eg .Wendell Cranfield)> has "
                         "voiced concerns over <%s - Player name (eg. Godfrey Pettifer)>{s} general fitness after his "
                         "poor showing in training today.",
                         g, g, POSSESSIVE, cn, coach, name);
        else
            lang_sprintf(out,
                         "Various members of the {}< %s - club name (eg Middlesbrough)>{} backroom staff have voiced "
                         "concerns over <%s - Player name (eg. Godfrey Pettifer)>{s} general fitness after his poor "
                         "showing in training today.",
                         g, g, POSSESSIVE, cn, name);
    }
    text->set_text(out);
    link_staff(text, name, a[0], item, 3);
    link_club(text, club);
    if (has_coach) link_staff(text, coach, a[6], item, 7);
    return 1;
}

// ---- "awol.dat" ----

std::vector<uint8_t> AWOL_MANAGER::encode_member() const {
    std::vector<uint8_t> out(4 + states.size() + 4 + absences.size() * 12 + 4 + trainings.size() * 13 + 4 +
                             fitness_reports.size() * 17);
    uint8_t* b = out.data();
    le::put_i32(b, static_cast<int32_t>(states.size()));
    b += 4;
    std::memcpy(b, states.data(), states.size());
    b += states.size();
    le::put_i32(b, static_cast<int32_t>(absences.size()));
    b += 4;
    for (const auto& e : absences) {
        le::put_i32(b, e.staff);
        e.return_date.write_bytes(b + 4);
        b += 12;
    }
    le::put_i32(b, static_cast<int32_t>(trainings.size()));
    b += 4;
    for (const auto& e : trainings) {
        le::put_i32(b, e.staff);
        e.date.write_bytes(b + 4);
        b[12] = e.flag;
        b += 13;
    }
    le::put_i32(b, static_cast<int32_t>(fitness_reports.size()));
    b += 4;
    for (const auto& e : fitness_reports) {
        le::put_i32(b, e.staff);
        le::put_i32(b + 4, e.club);
        e.date.write_bytes(b + 8);
        b[16] = e.flag;
        b += 17;
    }
    return out;
}

bool AWOL_MANAGER::decode_member(const uint8_t* bytes, size_t size, int32_t version, std::string* error) {
    auto bad = [&](const char* what) {
        if (error) *error = what;
        return false;
    };
    le::reader r{bytes, size};
    int32_t n = 0;
    if (!r.i32(&n)) return bad("no state count");
    if (n != database.staff_count) return bad("the state count differs from the staff count");
    std::vector<uint8_t> new_states(static_cast<size_t>(n));
    if (!r.bytes(new_states.data(), new_states.size())) return bad("the states are cut short");
    for (uint8_t s : new_states)
        if (s & ~(AWOL_ABSENT | AWOL_MISSED_TRAINING)) return bad("a state holds unknown bits");
    auto staff_ok = [&](int32_t id) { return id >= 0 && id < n; };
    int32_t k = 0;
    if (!r.i32(&k) || k < 0 || static_cast<size_t>(k) > r.left / 12) return bad("the absences are cut short");
    std::vector<AWOL_RETURN_ENTRY> new_absences(static_cast<size_t>(k));
    const uint8_t* at = nullptr;
    for (auto& e : new_absences) {
        r.take(12, &at);
        e.staff = le::get_i32(at);
        e.return_date = DATE::read_bytes(at + 4);
        if (!staff_ok(e.staff)) return bad("an absence of no known staff");
    }
    if (!r.i32(&k) || k < 0 || static_cast<size_t>(k) > r.left / 13) return bad("the missed trainings are cut short");
    std::vector<TRAINING_ABSENCE_ENTRY> new_trainings(static_cast<size_t>(k));
    for (auto& e : new_trainings) {
        r.take(13, &at);
        e.staff = le::get_i32(at);
        e.date = DATE::read_bytes(at + 4);
        e.flag = at[12];
        if (!staff_ok(e.staff)) return bad("a missed training of no known staff");
    }
    std::vector<FITNESS_REPORT_ENTRY> new_reports;
    if ((version < 0 ? -version : version) > 253957) {
        if (!r.i32(&k) || k < 0 || static_cast<size_t>(k) > r.left / 17) return bad("the fitness reports are cut short");
        new_reports.resize(static_cast<size_t>(k));
        for (auto& e : new_reports) {
            r.take(17, &at);
            e.staff = le::get_i32(at);
            e.club = le::get_i32(at + 4);
            e.date = DATE::read_bytes(at + 8);
            e.flag = at[16];
            if (!staff_ok(e.staff)) return bad("a fitness report of no known staff");
        }
    }
    if (r.left != 0) return bad("bytes follow the lists");
    states = std::move(new_states);
    absences = std::move(new_absences);
    trainings = std::move(new_trainings);
    fitness_reports = std::move(new_reports);
    return true;
}

bool AWOL_MANAGER::save_to_disk(const char* save_path) const {
    if (!save_path) {
        report_failure(kSource, 306);
        return false;
    }
    const int written = write_member_bytes(save_path, kMember, encode_member());
    if (written != 0) {
        report_failure(kSource, written == 1 ? 314 : 321);
        return false;
    }
    return true;
}

int AWOL_MANAGER::load_from_disk(const char* save_path) {
    load_error.clear();
    if (!save_path) return 0;
    std::vector<uint8_t> bytes;
    const int read = read_saved_member(save_path, kMember, "AWOL_MANAGER", &bytes, &load_error);
    if (read <= 0) return read;
    std::string why;
    if (!decode_member(bytes.data(), bytes.size(), save_game_version, &why)) {
        load_error = damaged_member_error("AWOL_MANAGER", kMember, why);
        return -1;
    }
    return 1;
}
