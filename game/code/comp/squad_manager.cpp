#include "squad_manager.h"

#include "team_selection.h"

#include "Database.h"
#include "Database_clubs.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "byte_codec.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_util.h"
#include "contract_manager.h"
#include "errors.h"
#include "game_state.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "match_man.h"
#include "news.h"
#include "well_known.h"
#include "utils.h"
#include "zipdir.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

SQUAD_MANAGER* squad_manager = nullptr;

namespace {

using namespace comp_records;

const char* const kMember = "squad_manager.dat";
constexpr int32_t kRatingOptions = 22592;

// Position sets of the numbering (20 places) and registration (25) orders.
const int16_t kNumberingPositions[20] = {1, 2052, 132, 528, 516, 516, 2064, 528, 576, 576,
                                          144, 16, 1, 4, 64, 64, 16, 4, 64, 4};
const int16_t kRegistrationPositions[25] = {1,  2052, 132, 528, 516, 516, 2064, 528, 576, 576, 144, 16, 1,
                                             4,  64,   64,  16,  4,   64,  1,    4,   64,  64,  16,  4};

bool is_fill_in(const qx3_staff* s) { return !s || s->id < 0 || s->id >= database.staff_count; }

intptr_t link_object(const void* p) { return reinterpret_cast<intptr_t>(p); }

bool human_run(const qx3_club* club) { return is_team_human_controlled(club, 0, 1, nullptr, 0) != 0; }

// The contract's club is the club or the club paired with it.
bool with_club_or_pair(const STAFF_CONTRACT* c, const qx3_club* club) {
    if (!c || !club) return false;
    if (c->club_id == club->id) return true;
    const qx3_club* pair = get_parent_club(club, nullptr, 0);
    return pair && c->club_id == pair->id;
}

uint8_t squad_status(const STAFF_CONTRACT* c) { return static_cast<uint8_t>(c->status >> 4); }
bool unwanted(const STAFF_CONTRACT* c) { return squad_status(c) >= 6; }  // Youngster, Not Needed

// Staff ordered by date of birth, older first; equal dates by name.
bool born_earlier(const qx3_staff* a, const qx3_staff* b) {
    DB_DATE da = a ? a->date_of_birth : DB_DATE{40, 1972, 1}, db = b ? b->date_of_birth : DB_DATE{40, 1972, 1};
    if (da.year != db.year) return da.year < db.year;
    if (da.day != db.day) return da.day < db.day;
    char na[200] = "", nb[200] = "";
    auto id = [](const qx3_name* n) { return n ? n->id : -1; };
    if (a) get_staff_name_from_ids(id(a->first_name), id(a->second_name), id(a->common_name), na, sizeof na, 4, a->id);
    if (b) get_staff_name_from_ids(id(b->first_name), id(b->second_name), id(b->common_name), nb, sizeof nb, 4, b->id);
    return compare_text(na, nb, 1, 0) < 0;
}

}  // namespace

SQUAD_MANAGER::SQUAD_MANAGER(const char* path) {
    if (path) load_from_disk(path);
}

int SQUAD_MANAGER::load_from_disk(const char* path) {
    ZFILE* member = zopen(path, kMember, 0, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!member) {
        QX_REPORT();
        return 0;
    }
    uint8_t b[4];
    if (zread(b, 4, 1, member) != 1) {
        QX_REPORT();
        zclose(&member);
        return 0;
    }
    zclose(&member);
    registration_year = static_cast<int16_t>(le::get_i32(b) & 0xFFFF);
    return 1;
}

int SQUAD_MANAGER::save_to_disk(const char* path) const {
    ZFILE* member = zopen(path, kMember, 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!member) {
        QX_REPORT();
        return 0;
    }
    uint8_t b[4];
    le::put_i32(b, static_cast<int32_t>(static_cast<uint16_t>(registration_year)));
    bool ok = zwrite(b, 4, 1, member) == 1;
    ok = zclose(&member) && ok;
    if (!ok) QX_REPORT();
    return ok ? 1 : 0;
}

int8_t SQUAD_MANAGER::get_squad_number(const qx3_staff* player, const qx3_club* club) {
    if (!player || !club) return 0;
    if (is_fill_in(player)) return player->player ? player->player->squad_number : 0;
    if (!contract_manager) return 0;
    const STAFF_CONTRACT* c = contract_manager->get_club_contract(player);
    if (c && is_player_job(player->club_job) && with_club_or_pair(c, club)) return c->squad_number;
    c = contract_manager->get_national_contract(player);
    if (c && with_club_or_pair(c, club)) return c->squad_number;
    return 0;
}

void SQUAD_MANAGER::set_squad_number(const qx3_staff* player, const qx3_club* club, int number) {
    if (number < -50 || number > 50) {
        QX_REPORT();
        return;
    }
    if (!player || !club || !contract_manager) return;
    STAFF_CONTRACT* c = contract_manager->get_club_contract(player);
    if (!with_club_or_pair(c, club)) c = contract_manager->get_national_contract(player);
    if (with_club_or_pair(c, club)) c->squad_number = static_cast<int8_t>(number);
}

bool SQUAD_MANAGER::club_uses_squad_numbers(const qx3_club* club, const int32_t* comp_index) {
    if (!club) {
        QX_REPORT();
        return false;
    }
    COMP* division = club->division ? get_comp(club->division->id) : nullptr;
    if (!division || !(division->flags & 2)) return false;
    if (comp_index) {
        COMP* other = get_comp(*comp_index);
        if (!other || !(other->flags & 2)) return false;
    }
    return true;
}

int SQUAD_MANAGER::choose_squad_number(const qx3_club* club, qx3_staff* player) {
    if (!player || !club) return 0;
    bool used[51] = {};
    for (const qx3_staff* s : club->squad)
        if (s && !is_fill_in(s) && s->player) {
            int n = std::abs(get_squad_number(s, club));
            if (n >= 1 && n <= 50) used[n] = true;
        }
    if (is_fill_in(player) || get_squad_number(player, club) != 0) return 0;
    std::vector<int> wanted;
    if (const qx3_staff_player* p = player->player) {
        auto rated = [&](int position) { return p->positions[position] >= 15; };
        auto side = [&](int s) { return p->sides[s] >= 15; };
        if (rated(0))
            wanted = {1};
        else if (rated(2) || rated(1))
            wanted = side(0) ? std::vector<int>{2} : side(1) ? std::vector<int>{3} : std::vector<int>{4, 5, 6};
        else if (rated(4) || rated(3) || rated(5))
            wanted = {6, 7, 8};
        else if (rated(6))
            wanted = {8, 9, 10, 11};
    }
    int number = 0;
    for (int n : wanted)
        if (!number && !used[n]) number = n;
    for (int n = 12; !number && n <= 50; ++n)
        if (!used[n]) number = n;
    for (int n = 11; !number && n >= 1; --n)
        if (!used[n]) number = n;
    if (!number) return 0;
    set_squad_number(player, club, human_run(club) ? number : -number);
    return 1;
}

void SQUAD_MANAGER::renumber_squad(qx3_club* club, int keep_numbers) {
    if (!club) return;
    std::vector<qx3_staff*> list;
    for (qx3_staff* s : club->squad)
        if (s && !is_fill_in(s) && list.size() < 50) list.push_back(s);
    if (qx3_club* pair = get_parent_club(club, nullptr, 0))
        for (qx3_staff* s : pair->squad)
            if (s && !is_fill_in(s) && list.size() < 50) list.push_back(s);
    qx3_staff* order[50] = {};
    assign_best_players_to_positions(list.data(), static_cast<int32_t>(list.size()), kNumberingPositions, 11, 9, order,
                                     kRatingOptions, const_cast<qx3_club*>(club), nullptr, nullptr, 0, nullptr, nullptr, 0,
                                     nullptr);
    for (qx3_staff* s : list) {
        if (std::find(order, order + 20, s) != order + 20) continue;
        for (qx3_staff*& slot : order)
            if (!slot) {
                slot = s;
                break;
            }
    }
    std::stable_sort(order + 20, order + 50, [](const qx3_staff* a, const qx3_staff* b) {
        if (!a || !b) return a != nullptr && b == nullptr;
        return born_earlier(a, b);
    });
    std::stable_partition(order, order + 50, [](const qx3_staff* s) { return s != nullptr; });
    qx3_staff* holder[51] = {};
    for (int place = 1; place <= 50; ++place) {
        qx3_staff* s = order[place - 1];
        if (!s) continue;
        if (place >= 22) {
            const STAFF_CONTRACT* c = contract_manager ? contract_manager->get_contract_with_club(s, club) : nullptr;
            if (!c || unwanted(c)) {
                set_squad_number(s, club, 0);
                continue;
            }
        }
        int n = std::abs(get_squad_number(s, club));
        if (n != 0) {
            bool fits = (n <= 11 && place <= 11) || (n >= 12 && place >= 12);
            if (n > 50 || holder[n] || (!keep_numbers && !fits)) {
                set_squad_number(s, club, 0);
            } else {
                holder[n] = s;
            }
        } else if (!holder[place]) {
            holder[place] = s;
        }
    }
    // Holders of a number keep it; the others of the first 40 choose one.
    for (int n = 1; n <= 50; ++n)
        if (holder[n]) set_squad_number(holder[n], club, 0);
    for (int n = 1; n <= 50; ++n)
        if (holder[n]) set_squad_number(holder[n], club, n);
    for (int place = 1; place <= 40; ++place) {
        qx3_staff* s = order[place - 1];
        if (!s || std::find(holder + 1, holder + 51, s) != holder + 51) continue;
        const STAFF_CONTRACT* c = contract_manager ? contract_manager->get_contract_with_club(s, club) : nullptr;
        if (c && !unwanted(c) && get_squad_number(s, club) == 0) choose_squad_number(club, s);
    }
    const bool human = human_run(club);
    for (int n = 1; n <= 50; ++n)
        if (holder[n]) set_squad_number(holder[n], club, human ? n : -n);
}

void SQUAD_MANAGER::renumber_comp_clubs(COMP* comp, int use_database_numbers, int force_automatic) {
    if (!comp) return;
    if (current_date.year == 1998) use_database_numbers = 1;
    std::vector<qx3_club*> clubs;
    comp->get_all_clubs(clubs, 0);
    for (qx3_club* club : clubs) {
        int is_senior = 0;
        if (get_parent_club(club, &is_senior, 0) && !is_senior) continue;  // a B team: numbered with its senior club
        if (NEWS::is_club_human_managed(club) && !force_automatic) {
            for (qx3_staff* s : club->squad) {
                int n = get_squad_number(s, club);
                if (n < 0) set_squad_number(s, club, -n);
            }
            post_squad_numbers_news(club);
            continue;
        }
        if (use_database_numbers)
            for (qx3_staff* s : club->squad)
                if (s && !is_fill_in(s) && s->player)
                    set_squad_number(s, club, std::clamp<int>(s->player->squad_number, 0, 50));
        renumber_squad(club, 1);
    }
}

void SQUAD_MANAGER::setup_new_game() {
    registration_year = 0;
    for (COMP* c : comp_table)
        if (c && c->record && is_domestic_league(c->record->id) && (c->flags & 2)) renumber_comp_clubs(c, 1, 0);
}

void SQUAD_MANAGER::run_continental_registration(int kind) {
    if (kind == 1) {
        registration_year = static_cast<int16_t>(current_date.year);
        for (int32_t i = 0; i < database.staff_count; ++i) database.staff[i].registration_state = REGISTRATION_NONE;
    }
    for (int32_t which : {well_known::EUROPEAN_CHAMPIONS_CUP, well_known::UEFA_CUP, well_known::INTER_TOTO_CUP}) {
        COMP* comp = get_comp(which);
        if (!comp) continue;
        std::vector<qx3_club*> clubs;
        comp->get_all_clubs(clubs, kind);
        for (qx3_club* club : clubs) {
            if (club->continental_qualification != which) continue;
            if (NEWS::is_club_human_managed(club))
                post_registration_news(club, comp, kind);
            else
                select_registered_squad(club, kind, 0);
        }
    }
}

int SQUAD_MANAGER::select_registered_squad(qx3_club* club, int kind, int pending) {
    if (!club) return 0;
    const int further = kind == 1 && !pending ? 9 : 14;
    const int most = 11 + further;
    std::vector<qx3_staff*> candidates;
    int count = 0;
    for (qx3_staff* s : club->squad) {
        if (!s || is_fill_in(s)) continue;
        const STAFF_CONTRACT* c = contract_manager ? contract_manager->get_club_contract(s) : nullptr;
        if (c && (c->type_and_flags & 0x3F) == 5) continue;  // on trial
        if (contract_manager && contract_manager->get_national_contract(s)) continue;
        if (s->registration_state == REGISTRATION_INELIGIBLE || s->registration_state == REGISTRATION_LEFT_CLUB)
            continue;
        if (kind != 1) {
            if (s->registration_state == REGISTRATION_PENDING) s->registration_state = REGISTRATION_NONE;
            if (s->registration_state == REGISTRATION_REMOVAL_PENDING) s->registration_state = REGISTRATION_REGISTERED;
            if (s->registration_state == REGISTRATION_REGISTERED) ++count;
        }
        candidates.push_back(s);
    }
    qx3_staff* chosen[25] = {};
    assign_best_players_to_positions(candidates.data(), static_cast<int32_t>(candidates.size()),
                                     kRegistrationPositions, 11, further, chosen, kRatingOptions,
                                     const_cast<qx3_club*>(club), nullptr, nullptr, 0, nullptr, nullptr, 0, nullptr);
    if (kind == 3) {
        int removed = 0;
        for (qx3_staff* s : candidates) {
            if (removed == 2 || count <= 21) break;
            if (s->registration_state != REGISTRATION_REGISTERED) continue;
            if (std::find(chosen, chosen + 25, s) != chosen + 25) continue;
            s->registration_state = pending ? REGISTRATION_REMOVAL_PENDING : REGISTRATION_NONE;
            ++removed;
            --count;
        }
    }
    for (int i = 0; i < most; ++i) {
        qx3_staff* s = chosen[i];
        if (!s) continue;
        if (kind == 1) {
            s->registration_state = pending ? REGISTRATION_PENDING : REGISTRATION_REGISTERED;
            ++count;
        } else if (s->registration_state != REGISTRATION_REGISTERED &&
                   s->registration_state != REGISTRATION_INELIGIBLE && count < most) {
            s->registration_state = pending ? REGISTRATION_PENDING : REGISTRATION_REGISTERED;
            ++count;
        }
    }
    return count;
}

void SQUAD_MANAGER::post_squad_numbers_news(const qx3_club* club) {
    if (!club) return;
    NEWS_ITEM item(NEWS_SQUAD_NUMBERS, 0);
    item.set_argument(0, club->id);
    item.set_argument(1, 0);
    NEWS::deliver_to_club_manager(item, club);
}

void SQUAD_MANAGER::build_squad_numbers_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club* club = club_at(item.get_argument(0));
    if (!text || !club) return;
    char buffer[500];
    const int g = club->short_name_gender;
    if (!full) {
        text->set_text(lang_sprintf(buffer, "{}<%s - Club Name(e.g.Chelsea)>{} squad numbers to be decided", g, g,
                                    club->short_name));
    } else {
        text->set_text(lang_sprintf(buffer,
                                    "{}<%s - Club Name(e.g.Chelsea)>{} have been requested to submit their squad "
                                    "numbers list for the forthcoming season.",
                                    g, g, club->short_name));
        if (item.get_argument(1) != 0) text->append_text(lang_sprintf(buffer, "\n\nThe list has been submitted."));
    }
    text->add_link(club->short_name, 2005, link_object(club));
}

void SQUAD_MANAGER::post_registration_news(const qx3_club* club, const COMP* comp, int kind) {
    if (!club || !comp || !comp->record) return;
    int registered = 0;
    for (const qx3_staff* s : club->squad)
        if (s && !is_fill_in(s) && s->registration_state != REGISTRATION_NONE &&
            s->registration_state != REGISTRATION_LEFT_CLUB)
            ++registered;
    int most = 25;
    if (registered >= 25 && kind != 3) return;
    if (kind == 3) most = std::min(registered + 2, 25);
    const qx3_club_comp* record = comp->record;
    if (comp_is(record, well_known::INTER_TOTO_CUP)) record = comp_at(well_known::UEFA_CUP);
    NEWS_ITEM item(NEWS_REGISTRATION, 0);
    item.set_argument(0, club->id);
    item.set_argument(1, record ? record->id : comp->record->id);
    item.set_argument(2, kind);
    item.set_argument(3, 0);
    item.set_argument(4, most);
    item.set_argument(5, registered);
    item.set_argument(6, 0);
    NEWS::deliver_to_club_manager(item, club);
}

void SQUAD_MANAGER::build_registration_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    const qx3_club* club = club_at(item.get_argument(0));
    const qx3_club_comp* comp = comp_at(item.get_argument(1));
    const int kind = item.get_argument(2);
    if (!text || !club || !comp) return;
    char buffer[1000];
    const int g = club->short_name_gender, cg = comp->short_name_gender;
    if (!full) {
        const char* head = kind == 1   ? "{}<%s - Club Name(e.g.Chelsea)>{} to register players for qualifying phase"
                           : kind == 2 ? "{}<%s - Club Name(e.g.Chelsea)>{} to register players for next phase"
                           : kind == 3 ? "{}<%s - Club Name(e.g.Chelsea)>{} to register players for later stages"
                                       : nullptr;
        if (!head) return;
        text->set_text(lang_sprintf(buffer, head, g, g, club->short_name));
        text->add_link(club->short_name, 2005, link_object(club));
        return;
    }
    const bool submitted = item.get_argument(3) != 0;
    const int most = item.get_argument(4), registered = item.get_argument(5), on_answer = item.get_argument(6);
    std::string more;
    if (kind == 1) {
        lang_sprintf(buffer,
                     "{}<%s - Club Name(e.g.Chelsea)>{} have been requested to register a maximum of <%d - "
                     "number(e.g.25)> players to be eligible for the qualifying phase of the {}<%s - Competition "
                     "Name(e.g.UEFA Cup)>{}.",
                     g, g, cg, cg, club->short_name, most, comp->short_name);
        char extra[200];
        if (submitted && on_answer >= 0)
            more = lang_sprintf(extra, "\n\n<%d - Number(e.g.24)> players were registered.", on_answer);
    } else if (kind == 2) {
        const int d = most - registered;
        std::string t =
            d == 1 ? "{}<%s - Club Name(e.g.Chelsea)>{} may register one more player to be eligible for the first "
                     "group stage of the {}<%s - Competition Name(e.g.UEFA Cup)>{}."
            : registered == 0
                ? "{}<%s - Club Name(e.g.Chelsea)>{} may register <%d - number(e.g.2)> players to be eligible for "
                  "the first group stage of the {}<%s - Competition Name(e.g.UEFA Cup)>{}."
                : "{}<%s - Club Name(e.g.Chelsea)>{} may register <%d - number(e.g.2)> more players to be eligible "
                  "for the first group stage of the {}<%s - Competition Name(e.g.UEFA Cup)>{}.";
        if (!comp_is(comp, well_known::EUROPEAN_CHAMPIONS_CUP))
            t.replace(t.find("first group stage"), std::strlen("first group stage"), "first three rounds");
        if (d == 1)
            lang_sprintf(buffer, t.c_str(), g, g, cg, cg, club->short_name, comp->short_name);
        else
            lang_sprintf(buffer, t.c_str(), g, g, cg, cg, club->short_name, d, comp->short_name);
        char extra[200];
        if (submitted && on_answer >= 0) {
            if (on_answer == 0)
                more = lang_sprintf(extra, "\n\nNo further players were registered.");
            else if (on_answer == 1)
                more = lang_sprintf(extra, "\n\nOne more player has been registered.");
            else if (registered == 0)
                more = lang_sprintf(extra, "\n\n<%d - number(e.g.2)> players were registered.", on_answer);
            else
                more = lang_sprintf(extra, "\n\n<%d - number(e.g.2)> more players were registered.", on_answer);
        }
    } else if (kind == 3) {
        const char* t =
            registered == 24
                ? "{}<%s - Club Name(e.g.Chelsea)>{} may register one additional player and two replacement players "
                  "to be eligible for the later stages of the {}<%s - Competition Name(e.g.UEFA Cup)>{}."
            : registered == 25
                ? "{}<%s - Club Name(e.g.Chelsea)>{} may register two additional players to be eligible for the "
                  "later stages of the {}<%s - Competition Name(e.g.UEFA Cup)>{}. These players must replace two "
                  "players already registered."
                : "{}<%s - Club Name(e.g.Chelsea)>{} may register two additional players and two replacement "
                  "players to be eligible for the later stages of the {}<%s - Competition Name(e.g.UEFA Cup)>{}.";
        lang_sprintf(buffer, t, g, g, cg, cg, club->short_name, comp->short_name);
        char extra[200];
        if (submitted) more = lang_sprintf(extra, "\n\nThe registration list for this season has been finalised.");
    } else {
        return;
    }
    text->set_text(buffer);
    if (!more.empty()) text->append_text(more.c_str());
    text->add_link(club->short_name, 2005, link_object(club));
    text->add_link(comp->short_name, 2000, link_object(comp));
}
