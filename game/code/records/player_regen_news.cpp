// The news of retirements and of youngsters promoted: who hears of them and
// the texts built when an item is shown.
#include "player_regen.h"

#include "Database.h"
#include "Database_clubs.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "Guio.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "contract_manager.h"
#include "game_state.h"
#include "lang_sprintf.h"
#include "news.h"
#include "player_ratings.h"
#include "utils.h"

#include <cstdint>

namespace {

constexpr int NO_GRAMMAR = 100;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
int32_t name_id(const qx3_name* n) { return n ? n->id : -1; }
const qx3_club* club_arg(const NEWS_ITEM& item, int i) { return comp_records::club_at(item.arguments[i]); }
const qx3_nation* nation_arg(const NEWS_ITEM& item, int i) { return comp_records::nation_at(item.arguments[i]); }
qx3_staff* staff_arg(const NEWS_ITEM& item) {
    const int32_t id = item.arguments[0];
    return id >= 0 && id < database.staff_count ? &database.staff[id] : nullptr;
}

// The staff member's name from the ids in arguments 1-3 (form 5 for
// headlines, 1 for texts).
struct NAME {
    char text[160] = {};
};
NAME staff_name(const NEWS_ITEM& item, int form) {
    NAME n;
    get_staff_name_from_ids(item.arguments[1], item.arguments[2], item.arguments[3], n.text, sizeof n.text, form,
                            item.arguments[0]);
    return n;
}
// His name links to his staff page while his record still carries it.
void link_staff(COMP_TEXT* text, const NEWS_ITEM& item, const char* name) {
    const qx3_staff* s = staff_arg(item);
    if (s && staff_matches_name(s, item.arguments[1], item.arguments[2], item.arguments[3], nullptr))
        text->add_link(name, LINK_STAFF, object_of(s));
}
void link_club(COMP_TEXT* text, const qx3_club* club, const char* name) {
    if (club) text->add_link(name, LINK_CLUB, object_of(club));
}

struct JOB_NAME {
    const char* text = "";
    int gender = NO_GRAMMAR;
};
JOB_NAME job_name(int job) {
    JOB_NAME j;
    const char* t = get_job_name(job, 0, 0, &j.gender);
    j.text = t ? t : "";
    return j;
}
JOB_NAME role_name(int job) {
    JOB_NAME j;
    const char* t = get_staff_role_name(job, &j.gender);
    j.text = t ? t : "";
    return j;
}

void fill_names(NEWS_ITEM& item, const qx3_staff* s) {
    item.set_argument(0, s->id);
    item.set_argument(1, name_id(s->first_name));
    item.set_argument(2, name_id(s->second_name));
    item.set_argument(3, name_id(s->common_name));
}

bool in(int v, std::initializer_list<int> set) {
    for (int x : set)
        if (v == x) return true;
    return false;
}

}  // namespace

// ---- News 3003: the decision to retire ----

void PLAYER_REGEN::announce_retirement_decision(qx3_staff* s, int kind) {
    if (!s) return;
    if (s->player && (s->club_job == JOB_COACH || s->club_job == JOB_MANAGER)) return;
    NEWS_ITEM item(NEWS_RETIREMENT_DECISION);
    fill_names(item, s);
    item.set_argument(4, kind);
    // Until contracts are kept, the club link stands for the club contract.
    int32_t club = s->club_contracted ? s->club_contracted->id : -1;
    if (contract_manager) {
        const STAFF_CONTRACT* c = find_club_contract(s);
        club = c && c->type() != CONTRACT_TYPE_TRIAL ? c->club_id : -1;
    }
    item.set_argument(5, club);
    for (qx3_club* c : regen_services.get_interested_human_clubs(s, 10)) NEWS::deliver_to_club_manager(item, c);
}

int PLAYER_REGEN::build_retirement_decision_text(const NEWS_ITEM& item, const qx3_staff* reader, int full,
                                                 COMP_TEXT* text) {
    char out[1200];
    if (!full) {
        const NAME n = staff_name(item, 5);
        lang_sprintf(out, "<%s - Staff Name(e.g.Drummond)> announces decision to retire", n.text);
        text->set_text(out);
        link_staff(text, item, n.text);
        return 1;
    }
    const qx3_staff* s = staff_arg(item);
    if (!s) return 0;
    const NAME n = staff_name(item, 1);
    const qx3_club* club = club_arg(item, 5);
    const bool own = club && reader && club->manager == reader;
    const bool with_club = club && !own;
    const int cg = club ? club->short_name_gender : NO_GRAMMAR;
    const char* cn = club ? club->short_name : "";
    const int job = s->club_job;
    const bool np = s->non_player != nullptr;
    switch (item.arguments[4]) {
    case RETIRE_LAST_SEASON:
        if (with_club)
            lang_sprintf(out,
                         "{}<%s - Club Name (eg. Newcastle)>{s} <%s - Staff Name(e.g.Angus Drummond)> has decided that "
                         "this will be his last season playing professional football.",
                         cg, cg, cn, n.text);
        else
            lang_sprintf(out,
                         "<%s - Staff Name(e.g.Angus Drummond)> has decided that this will be his last season playing "
                         "professional football.",
                         n.text);
        break;
    case RETIRE_NON_PLAYER:
        if (job != 0 && job != JOB_RETIRED_PLAYER && s->club_contracted) {
            const JOB_NAME j = job_name(job);
            if (with_club)
                lang_sprintf(out,
                             "{}<%s - Club Name (eg. Newcastle)>{s} <%s - Staff Name(e.g.Angus Drummond)> has decided to "
                             "retire from his position as {}<%s - Job name(e.g.Chairman)>{} at the club.\n\nHe "
                             "officially announces his decision to retire at the end of the season.",
                             cg, cg, j.gender, j.gender, cn, n.text, j.text);
            else
                lang_sprintf(out,
                             "<%s - Staff Name(e.g.Angus Drummond)> has decided to retire from his position as "
                             "{}<%s - Job name(e.g.Chairman)>{} at the club.\n\nHe officially announces his decision "
                             "to retire at the end of the season.",
                             j.gender, j.gender, n.text, j.text);
        } else if (s->nation_job != 0 && s->nation_job != JOB_RETIRED_PLAYER && s->nation_contracted) {
            const JOB_NAME j = job_name(s->nation_job);
            const qx3_club* side = s->nation_contracted;
            lang_sprintf(out,
                         "<%s - Staff Name(e.g.Angus Drummond)> has decided to retire from his position as "
                         "{}<%s - Nation Name(eg.England)>{} {}<%s - Job name(e.g.Chairman)>{}.\n\nHe officially "
                         "announces his decision to retire at the end of the season.",
                         side->name_gender, side->name_gender, j.gender, j.gender, n.text, side->name, j.text);
        } else if (own) {
            lang_sprintf(out,
                         "<%s - Staff Name(e.g.Angus Drummond)> has decided that he no longer wishes to work in "
                         "football and will be to retiring at the end of the season.",
                         n.text);
        } else {
            lang_sprintf(out,
                         "<%s - Staff Name(e.g.Angus Drummond)> has decided he no longer wants to work within the "
                         "game.\n\nHe officially announces his decision to retire at the end of the season.",
                         n.text);
        }
        break;
    default: {
        // Too old (the other kinds are never announced first).
        static const char* const kOld =
            "<%s - Staff Name(e.g.Angus Drummond)> has decided he is too old to play professional football.\n\n";
        static const char* const kClubOld =
            "{}<%s - Club Name (eg. Newcastle)>{s} <%s - Staff Name(e.g.Angus Drummond)> has decided he is too old to "
            "play professional football.\n\n";
        const char* tail = nullptr;
        const bool plain_job = in(job, {0, JOB_PLAYER, JOB_RETIRED_PLAYER});
        if (!np) {
            tail = "He officially announces his decision to retire at the end of the season.";
        } else if (plain_job || !club) {
            tail =
                "He officially announces his decision to retire from the playing staff at the end of the "
                "season.\n\nHe will be seeking a non-playing position in the near future.";
        } else if (job == JOB_PLAYER_MANAGER) {
            tail = own ? "He officially announces his decision to retire from the playing staff at the end of the "
                         "season, after which he will continue in his capacity as manager of the club."
                       : "He officially announces his decision to retire from the playing staff at the end of the "
                         "season, after which he will continue in his capacity as manager at the club.";
        } else if (job == JOB_PLAYER_ASSISTANT_MANAGER) {
            tail = "He officially announces his decision to retire from the playing staff at the end of the season, "
                   "after which he will continue in his capacity as assistant manager at the club.";
        } else if (job == JOB_PLAYER_COACH) {
            tail = "He officially announces his decision to retire from the playing staff at the end of the season, "
                   "after which he will continue in his capacity as coach at the club.";
        } else {
            tail = "He officially announces his decision to retire from the playing staff at the end of the season.";
        }
        // The text of a plain job reads the same for every reader.
        const bool club_form = with_club && !(np && plain_job);
        const std::string form = std::string(club_form ? kClubOld : kOld) + tail;
        if (club_form)
            lang_sprintf(out, form.c_str(), cg, cg, cn, n.text);
        else
            lang_sprintf(out, form.c_str(), n.text);
        break;
    }
    }
    text->set_text(out);
    link_staff(text, item, n.text);
    if (with_club) link_club(text, club, cn);
    return 1;
}

// ---- News 3002: the retirement ----

void PLAYER_REGEN::announce_retirement(qx3_staff* s, int kind, int announced) {
    if (!s) return;
    if (s->player && (s->club_job == JOB_COACH || s->club_job == JOB_MANAGER)) return;
    qx3_club* club = s->club_contracted;
    if (!club || !NEWS::is_club_human_managed(club)) return;
    NEWS_ITEM item(NEWS_RETIREMENT);
    fill_names(item, s);
    item.set_argument(4, kind);
    item.set_argument(5, announced);
    item.set_argument(6, club->id);
    item.set_argument(7, s->int_apps > 0 && s->nation ? s->nation->id : -1);
    item.set_argument(8, s->club_job);
    item.set_argument(9, s->int_apps);
    item.set_argument(10, s->nation_job);
    item.set_argument(11, s->player && s->non_player ? 1 : 0);
    item.set_argument(12, s->year_of_birth);
    item.set_argument(13, s->non_player ? 1 : 0);
    item.set_argument(14, s->player ? 1 : 0);
    const qx3_nation* n = s->nation;
    const int world_p = s->player ? s->player->world_reputation : 0;
    const int world_np = s->non_player ? s->non_player->world_reputation : 0;
    const bool manager = s->club_job == JOB_MANAGER;
    if (n && n->league_standard > 8 && ((s->player && world_p > 8500) || (s->non_player && world_np > 8750 && manager))) {
        NEWS::deliver_to_all_managers(item);
    } else if ((s->player && world_p > 7500) || (s->non_player && world_np >= 8001 && manager)) {
        if (n) NEWS::deliver_to_nation_managers(item, n);
        if (club->nation && club->nation != n) NEWS::deliver_to_nation_managers(item, club->nation);
    } else if (!s->player) {
        NEWS::deliver_to_club_manager(item, club);
    } else {
        for (qx3_club* c : regen_services.get_interested_human_clubs(s, 10)) NEWS::deliver_to_club_manager(item, c);
    }
}

int PLAYER_REGEN::build_retirement_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const int32_t* a = item.arguments;
    const int kind = a[4];
    char out[1200];
    if (!full) {
        const NAME n = staff_name(item, 5);
        if (kind == RETIRE_INJURY)
            lang_sprintf(out, "<%s - Staff Name(e.g.Drummond)> retires due to injury", n.text);
        else if (a[5] == 1)
            lang_sprintf(out, "<%s - Staff Name(e.g.Drummond)> retires", n.text);
        else
            lang_sprintf(out, "Shock retirement of <%s - Staff Name(e.g.Drummond)>", n.text);
        text->set_text(out);
        link_staff(text, item, n.text);
        return 1;
    }
    const qx3_staff* s = staff_arg(item);
    const NAME n = staff_name(item, 1);
    const qx3_club* club = club_arg(item, 6);
    const qx3_nation* nation = nation_arg(item, 7);
    const int caps = a[9];
    const bool capped = caps > 0 && nation;
    const int job = a[8];
    const int now_job = s ? s->club_job : 0;
    const qx3_club* now_club = s ? s->club_contracted : nullptr;
    const int ng = nation ? nation->name_gender : NO_GRAMMAR;
    const char* nn = nation ? nation->name : "";
    const int cg = club ? club->name_gender : NO_GRAMMAR;
    const char* cn = club ? club->name : "";
    const qx3_club* linked = nullptr;
    if (kind == RETIRE_INJURY) {
        static const char* const kTail =
            " has been advised by his doctor to retire from playing professional football due to a recurring injury.";
        if (capped && !club) {
            lang_sprintf(out,
                         (std::string("Former {}<%s - Country Name e.g. England>{} International <%s - Staff "
                                      "Name(e.g.Angus Drummond)>") +
                          kTail + "\n\n")
                             .c_str(),
                         ng, ng, nn, n.text);
        } else if (capped && in(now_job, {0, JOB_PLAYER, JOB_RETIRED_PLAYER})) {
            lang_sprintf(out,
                         (std::string("Former {}<%s - Country Name e.g. England>{} and {}<%s - Club Name>{} star "
                                      "<%s - Staff Name(e.g.Angus Drummond)>") +
                          kTail + "\n\n")
                             .c_str(),
                         ng, ng, cg, cg, nn, cn, n.text);
            linked = club;
        } else if (capped) {
            const JOB_NAME j = job_name(job);
            lang_sprintf(out,
                         (std::string("{}<%s - Club Name e.g. Brighton>{s} former {}<%s - Country Name e.g. England>{} "
                                      "international <%s - Staff Name(e.g.Angus Drummond)>") +
                          kTail +
                          "\n\nHe will continue in his position as {}<%s - Job For Club>{} at {}<%s - Club Name "
                          "eg.Everton>{}.")
                             .c_str(),
                         cg, cg, ng, ng, j.gender, j.gender, cg, cg, cn, nn, n.text, j.text, cn);
            linked = club;
        } else if (now_club) {
            lang_sprintf(out,
                         (std::string("{}<%s Club Name e.g. Brighton>{} player <%s - Staff Name(e.g.Angus Drummond)>") +
                          kTail + "\n\n")
                             .c_str(),
                         now_club->name_gender, now_club->name_gender, now_club->name, n.text);
            linked = now_club;
        } else {
            lang_sprintf(out, (std::string("<%s - Staff Name(e.g.Angus Drummond)>") + kTail + "\n\n").c_str(), n.text);
        }
    } else if (a[5] == 1) {
        static const char* const kPlays =
            " retires from playing professional football.";
        if (a[13] == 1 && a[14] == 0) {
            const JOB_NAME j = job_name(job);
            if (club || nation) {
                const int pg = club ? cg : ng;
                const char* pn = club ? cn : nn;
                lang_sprintf(out,
                             "{}<%s - Club Name e.g. England>{} {}< %s - Job For Club>{} <%s - Staff Name(e.g.Angus "
                             "Drummond)> retires.\n\n{}<%s - Club Name eg.Everton>{} will be looking to recruit a new "
                             "{}<%s - Job For Club>{}.",
                             pg, pg, j.gender, j.gender, pg, pg, j.gender, j.gender, pn, j.text, n.text, pn, j.text);
                linked = club;
            } else if (job != 0) {
                lang_sprintf(out, "Ex {}< %s - Job For Club>{} <%s - Staff Name(e.g.Angus Drummond)> retires.\n\n",
                             j.gender, j.gender, j.text, n.text);
            } else {
                lang_sprintf(out, "Ex {}< %s - Job For Club>{} <%s - Staff Name(e.g.Angus Drummond)> retires.",
                             j.gender, j.gender, j.text, n.text);
            }
        } else if (a[11] != 1) {
            if (!capped)
                lang_sprintf(out, (std::string("<%s - Staff Name(e.g.Angus Drummond)>") + kPlays).c_str(), n.text);
            else if (!club)
                lang_sprintf(out,
                             (std::string("Former {}<%s - Country Name e.g. England>{} International <%s - Staff "
                                          "Name(e.g.Angus Drummond)>") +
                              kPlays)
                                 .c_str(),
                             ng, ng, nn, n.text);
            else {
                lang_sprintf(out,
                             (std::string("{}<%s - Club Name (eg.England)>{} and {}<%s - Country Name e.g. England>{} "
                                          "International <%s - Staff Name(e.g.Angus Drummond)>") +
                              kPlays)
                                 .c_str(),
                             cg, cg, ng, ng, cn, nn, n.text);
                linked = club;
            }
        } else if (!capped) {
            if (now_job != 0 && now_job != JOB_RETIRED_PLAYER) {
                const JOB_NAME j = role_name(job);
                lang_sprintf(out,
                             "<%s - Staff Name(e.g.Angus Drummond)> retires from playing professional football.\n\nHe "
                             "will continue in his position as club {}<%s - Job For Club>{}.",
                             j.gender, j.gender, n.text, j.text);
            } else {
                lang_sprintf(out,
                             "<%s - Staff Name(e.g.Angus Drummond)> retires from playing professional football.\n\nHe "
                             "hopes to find a coaching position in the near future",
                             n.text);
            }
        } else {
            static const char* const kCapped =
                "{}<%s - Country Name e.g. England>{} International <%s - Staff Name(e.g.Angus Drummond)> retires from "
                "playing professional football.\n\n";
            if (!club) {
                if (in(job, {0, JOB_PLAYER, JOB_PLAYER_MANAGER, JOB_PLAYER_ASSISTANT_MANAGER, JOB_PLAYER_COACH,
                             JOB_RETIRED_PLAYER})) {
                    lang_sprintf(out,
                                 (std::string(kCapped) + "He hopes to find a coaching position in the near future.")
                                     .c_str(),
                                 ng, ng, nn, n.text);
                } else {
                    const JOB_NAME j = role_name(job);
                    lang_sprintf(out,
                                 (std::string(kCapped) + "He will pursue employment as a {}<%s - Job For Club>{}.")
                                     .c_str(),
                                 ng, ng, j.gender, j.gender, nn, n.text, j.text);
                }
            } else if (in(job, {0, JOB_PLAYER, JOB_RETIRED_PLAYER})) {
                const char* tail = get_random(2) != 0 ? "He hopes to find a coaching role in the near future."
                                                      : "He hopes to find a management position in the near future.";
                lang_sprintf(out, (std::string(kCapped) + tail).c_str(), ng, ng, nn, n.text);
            } else {
                const JOB_NAME j = role_name(job);
                lang_sprintf(out,
                             (std::string(kCapped) +
                              "He will continue in his position as {}<%s - Job For Club>{} at {}<%s - Club Name "
                              "eg.Everton>{}.")
                                 .c_str(),
                             ng, ng, j.gender, j.gender, cg, cg, nn, n.text, j.text, cn);
                linked = club;
            }
        }
    } else if (kind == RETIRE_HARDSHIP) {
        if (a[12] > 26)
            lang_sprintf(out,
                         "<%s - Staff Name(e.g.Angus Drummond)> cannot support his family playing professional "
                         "football.\n\nHe regretfully announces his decision to retire immediately.",
                         n.text);
        else
            lang_sprintf(out,
                         "<%s - Staff Name(e.g.Angus Drummond)> cannot support himself playing professional "
                         "football.\n\nHe regretfully announces his decision to retire immediately.",
                         n.text);
    } else {
        static const char* const kImmediate =
            " has announced his immediate retirement from playing professional football.";
        static const char* const kCountry = "{}<%s - Country eg. England>{} International ";
        if (a[13] == 1 && !in(job, {0, JOB_PLAYER, JOB_RETIRED_PLAYER})) {
            if (caps <= 0 || (club && !nation)) {
                const JOB_NAME j = job_name(job);
                if (!club) {
                    lang_sprintf(out,
                                 (std::string("<%s - Staff Name(e.g.Angus Drummond)>") + kImmediate +
                                  "\n\nHe will continue in his position as club {}<%s - Job For Club>{}.")
                                     .c_str(),
                                 j.gender, j.gender, n.text, j.text);
                } else {
                    lang_sprintf(out,
                                 (std::string("<%s - Staff Name(e.g.Angus Drummond)>") + kImmediate +
                                  "\n\nHe will continue in his position as {}< %s - Club Name >{} {}<%s - Job For "
                                  "Club>{}.")
                                     .c_str(),
                                 cg, cg, j.gender, j.gender, n.text, cn, j.text);
                    linked = club;
                }
            } else if (club) {
                const char* tail = now_job == JOB_PLAYER_MANAGER
                                       ? "\n\nHe will continue in his position as {}<%s - Club(eg.Everton)>{} Manager."
                                   : now_job == JOB_PLAYER_ASSISTANT_MANAGER
                                       ? "\n\nHe will continue in his position as {}< %s - Club(eg.Everton)>{} "
                                         "Assistant Manager."
                                   : now_job == JOB_PLAYER_COACH
                                       ? "\n\nHe will continue in his position as {}< %s - Club(eg.Everton)>{} Coach."
                                       : nullptr;
                const std::string head =
                    std::string(kCountry) + "<%s - Staff Name(e.g.Angus Drummond)>" + kImmediate;
                if (tail) {
                    lang_sprintf(out, (head + tail).c_str(), ng, ng, cg, cg, nn, n.text, cn);
                    linked = club;
                } else {
                    lang_sprintf(out, head.c_str(), ng, ng, nn, n.text);
                }
            } else {
                const char* tail =
                    now_job == JOB_PLAYER_MANAGER || now_job == JOB_PLAYER_ASSISTANT_MANAGER
                        ? "\n\nHe will be looking for employment in a managerial capacity."
                    : now_job == JOB_PLAYER_COACH ? "\n\nHe will be looking for employment as a coach."
                                                  : "\n\nHe will be looking to be involved in football in some manner "
                                                    "in the future.";
                lang_sprintf(out,
                             (std::string("Former International <%s - Staff Name(e.g.Angus Drummond)>") + kImmediate +
                              tail)
                                 .c_str(),
                             n.text);
            }
        } else if (capped) {
            lang_sprintf(out,
                         (std::string(kCountry) + "<%s - Staff Name(e.g.Angus Drummond)>" + kImmediate).c_str(), ng,
                         ng, nn, n.text);
        } else {
            lang_sprintf(out, (std::string("<%s - Staff Name(e.g.Angus Drummond)>") + kImmediate).c_str(), n.text);
        }
    }
    text->set_text(out);
    link_staff(text, item, n.text);
    if (linked) link_club(text, linked, linked->name);
    return 1;
}

// ---- News 3022: a youngster promoted ----

void PLAYER_REGEN::announce_youth_promotion(qx3_staff* r, qx3_club* club) {
    if (!r || !club) return;
    NEWS_ITEM item(NEWS_YOUTH_PROMOTION);
    fill_names(item, r);
    item.set_argument(4, club->id);
    item.set_argument(5, r->year_of_birth);
    item.set_argument(6, club->training > 15 ? 1 : 0);
    const int rep = club->reputation;
    const int h = rep / 50 + 75;
    const int l = rep / 100 + 50;
    auto verdict = [&](int v) { return v > h ? 2 : v > l ? 1 : 0; };
    qx3_staff* judges[6] = {club->assistant_manager, club->coaches[0], club->coaches[1],
                            club->coaches[2],        club->coaches[3], club->coaches[4]};
    for (int k = 7; k <= 13; ++k) item.set_argument(k, -1);
    for (int i = 0; i < 6; ++i) {
        qx3_staff* j = judges[i];
        if (!j) continue;
        const int c = get_random(2500) + rep / 2;
        const int16_t e =
            judge_player_ability(j, r, club, 2, static_cast<int16_t>(c + club->training * 12.5));
        const int16_t f = judge_player_ability(j, r, club, 1, e);
        const int pv = verdict(e), cv = verdict(f);
        if (pv == 0 && cv == 0) continue;
        item.set_argument(7, i == 0 ? 1 : 0);
        item.set_argument(8, j->id);
        item.set_argument(9, name_id(j->first_name));
        item.set_argument(10, name_id(j->second_name));
        item.set_argument(11, name_id(j->common_name));
        item.set_argument(12, pv);
        item.set_argument(13, cv);
        break;
    }
    NEWS::deliver(item, club, nullptr, nullptr, nullptr, 0);
}

int PLAYER_REGEN::build_youth_promotion_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const int32_t* a = item.arguments;
    const bool academy = a[6] == 1;
    char out[1200];
    if (!full) {
        const NAME n = staff_name(item, 5);
        if (academy)
            lang_sprintf(out, "<%s - Staff Name(e.g.Drummond)> promoted from youth academy", n.text);
        else
            lang_sprintf(out, "<%s - Staff Name(e.g.Drummond)> promoted to reserve squad", n.text);
        text->set_text(out);
        link_staff(text, item, n.text);
        return 1;
    }
    const qx3_club* club = club_arg(item, 4);
    if (!club) return 0;
    const NAME n = staff_name(item, 1);
    int senior = 1;
    const bool b_team = get_parent_club(club, &senior, 1) && senior == 0;
    const std::string body = std::string("<%s - Staff Name(e.g.Wilf Broadbent)> has been promoted from {}<%s - club "
                                         "name eg Everton>{s} ") +
                             (academy ? "youth academy" : "youth setup") +
                             (b_team ? " to the B team for your assessment." : " to the reserve squad for your assessment.");
    const int g = club->short_name_gender;
    lang_sprintf(out, body.c_str(), g, g, n.text, club->short_name);
    std::string whole = out;
    NAME judge;
    const qx3_staff* j = a[8] >= 0 && a[8] < database.staff_count ? &database.staff[a[8]] : nullptr;
    if (a[8] >= 0) {
        get_staff_name_from_ids(a[9], a[10], a[11], judge.text, sizeof judge.text, 1, a[8]);
        const char* lead = a[7] == 1 ? "\n\nYour assistant manager <%s - Staff Name(e.g.Hector Rintoul)> believes "
                                     : "\n\nCoach <%s - Staff Name(e.g.Hector Rintoul)> believes ";
        const char* tail =
            a[12] == 2                ? "the player is a great prospect for the future who could make an immediate "
                                        "impact on the team."
            : a[12] == 1 && a[13] == 2 ? "the player is a great prospect for the future who could make an impact on "
                                         "the team before too long."
            : a[12] == 1              ? "the player is a good prospect for the future who could soon be pushing for a "
                                        "first team place."
                                      : "the player to be a good prospect for the future.";
        char sentence[600];
        lang_sprintf(sentence, (std::string(lead) + tail).c_str(), judge.text);
        whole += sentence;
    }
    text->set_text(whole.c_str());
    if (j && staff_matches_name(j, a[9], a[10], a[11], nullptr)) text->add_link(judge.text, LINK_STAFF, object_of(j));
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
    link_staff(text, item, n.text);
    return 1;
}
