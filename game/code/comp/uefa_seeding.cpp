#include "uefa_seeding.h"

#include "Database.h"
#include "Database_names.h"
#include "byte_codec.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_util.h"
#include "errors.h"
#include "game_state.h"
#include "human_manager.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "league.h"
#include "news.h"
#include "os.h"
#include "squad_manager.h"
#include "utils.h"
#include "well_known.h"
#include "write_beside.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

UEFA_SEEDING* uefa_seeding = nullptr;

namespace {

using namespace comp_records;

const char* const kFile = "uefa_seeding.tmp";
const char* const kEuroConfig = "euro.cfg";

enum { CHAMPIONS = 0, UEFA = 1, INTERTOTO = 2 };

bool is_european(const qx3_nation* n) { return n && n->continent && n->continent == continent_at(well_known::EUROPE); }

bool valid_and_free(const qx3_club* c) { return c && c->nation && c->continental_qualification == -1; }

qx3_club_comp* champions_record() { return comp_at(well_known::EUROPEAN_CHAMPIONS_CUP); }

int32_t comp_id_of(int which) {
    return which == CHAMPIONS ? well_known::EUROPEAN_CHAMPIONS_CUP
           : which == UEFA   ? well_known::UEFA_CUP
                             : well_known::INTER_TOTO_CUP;
}

bool is_human(const qx3_club* c) { return is_team_human_controlled(c, 0, 1, nullptr, 0) != 0; }

// The competition's league table rows, or none.
LEAGUE* league_object(int32_t well_known_index) {
    qx3_club_comp* r = comp_at(well_known_index);
    COMP* c = r ? get_comp(r->id) : nullptr;
    return c && c->kind == COMP_KIND_LEAGUE ? static_cast<LEAGUE*>(c) : nullptr;
}

intptr_t link_object(const void* p) { return reinterpret_cast<intptr_t>(p); }

}  // namespace

void encode_uefa_nation_entry(const UEFA_NATION_ENTRY& e, uint8_t* out) {
    std::memset(out, 0, UEFA_NATION_ENTRY_BYTES);
    le::put_i32(out, e.nation_id);
    float c = e.coefficient;
    std::memcpy(out + 8, &c, 4);
    out[12] = e.champions_league_places;
    out[13] = e.uefa_cup_places;
    out[14] = e.intertoto_places;
    le::put_i16(out + 15, e.season_points);
    out[17] = e.season_clubs;
}

void decode_uefa_nation_entry(const uint8_t* in, UEFA_NATION_ENTRY& e) {
    e.nation_id = le::get_i32(in);
    std::memcpy(&e.coefficient, in + 8, 4);
    e.champions_league_places = in[12];
    e.uefa_cup_places = in[13];
    e.intertoto_places = in[14];
    e.season_points = le::get_i16(in + 15);
    e.season_clubs = in[17];
}

int compare_seeding_clubs(const SEEDING_CLUB& a, const SEEDING_CLUB& b) {
    if (a.nation_id != b.nation_id) return a.nation_id < b.nation_id ? -1 : 1;
    if (a.reputation_band == 255 || b.reputation_band == 255) return 0;
    if (a.division_reputation != b.division_reputation) return a.division_reputation > b.division_reputation ? -1 : 1;
    if (a.league_position != b.league_position) return a.league_position < b.league_position ? -1 : 1;
    if (a.reputation_band != b.reputation_band) return a.reputation_band > b.reputation_band ? -1 : 1;
    return 0;
}

qx3_club* find_nation_club(const std::vector<SEEDING_CLUB>& list, int32_t nation_id, int k, int skip_entered,
                           int skip_human) {
    SEEDING_CLUB key;
    key.nation_id = nation_id;
    key.reputation_band = 255;
    auto it = std::lower_bound(list.begin(), list.end(), key,
                               [](const SEEDING_CLUB& a, const SEEDING_CLUB& b) { return compare_seeding_clubs(a, b) < 0; });
    int counted = 0;
    for (; it != list.end() && it->nation_id == nation_id; ++it) {
        qx3_club* c = it->club;
        if (skip_entered && c->continental_qualification != -1) continue;
        if (skip_human && is_human(c)) continue;
        if (++counted == k) return c;
    }
    return nullptr;
}

SEEDING_CLUB make_seeding_club(qx3_club* club) {
    SEEDING_CLUB e;
    e.club = club;
    e.nation_id = club->nation ? club->nation->id : -1;
    e.reputation_band = static_cast<uint8_t>(std::clamp(club->reputation / 500, 0, 254));
    e.division_reputation = club->last_division ? club->last_division->reputation : -1;
    e.league_position = club->last_division ? static_cast<uint8_t>(club->last_position) : 127;
    return e;
}

void clear_unplayed_last_division(qx3_club* club) {
    if (club->last_division && (!club->last_division->nation || !is_nation_in_play(club->last_division->nation))) {
        club->last_division = nullptr;
        club->last_position = 0;
    }
}

UEFA_SEEDING::UEFA_SEEDING() {
    if (!load()) build_fresh_entries();
}

void UEFA_SEEDING::build_fresh_entries() {
    season_year = 0;
    nation_count = 0;
    bool refused = false;
    for (int32_t i = 0; i < database.nation_count; ++i) {
        qx3_nation* n = &database.nations[i];
        if (!is_european(n)) continue;
        if (nation_count == UEFA_MAX_NATIONS) {
            refused = true;
            break;
        }
        UEFA_NATION_ENTRY& e = nations[nation_count++];
        e = UEFA_NATION_ENTRY{};
        e.nation_id = n->id;
        e.nation = n;
    }
    // The table holds 60 nations; the others take no part in the European
    // competitions and the database should be mended in the editor.
    if (refused)
        show_message_box("Error", "The database has more than 60 European nations; only the first 60 are seeded.");
}

int UEFA_SEEDING::entry_index(const qx3_nation* nation) const {
    for (int i = 0; i < nation_count; ++i)
        if (nations[i].nation == nation) return i;
    return -1;
}

void UEFA_SEEDING::add_nation_points(const qx3_nation* nation, int8_t points) {
    qx3_club* side = nation ? get_national_team(nation) : nullptr;
    int i = side ? side->entry_kind : -1;
    if (i < 0 || i >= nation_count) {
        QX_REPORT();
        return;
    }
    nations[i].season_points = static_cast<int16_t>(nations[i].season_points + points);
}

void UEFA_SEEDING::get_club_entry(const qx3_nation* nation, int* champions_places, int* uefa_places) {
    if (!uefa_seeding) {
        *champions_places = *uefa_places = 0;
        return;
    }
    int i = uefa_seeding->entry_index(nation);
    *champions_places = i < 0 ? 1 : uefa_seeding->nations[i].champions_league_places;
    *uefa_places = i < 0 ? 1 : uefa_seeding->nations[i].uefa_cup_places;
}

uint8_t UEFA_SEEDING::get_nation_entries(UEFA_SEEDING** seeding) {
    *seeding = this;
    return nation_count;
}

void UEFA_SEEDING::apply_for_intertoto(const qx3_club* club) {
    if (!club) return;
    if (!has_applications) {
        applications.assign(UEFA_MAX_APPLICATIONS, -1);
        has_applications = true;
        application_count = 0;
    }
    if (application_count < UEFA_MAX_APPLICATIONS) applications[application_count++] = club->id;
}

void UEFA_SEEDING::record_cup_semi_finalists(int32_t cup_id, int32_t first_club, int32_t second_club) {
    qx3_club_comp* cup = comp_at(cup_id);
    if (!cup || !cup->continent || cup->continent != continent_at(well_known::EUROPE)) return;
    CUP_SEMI_FINALISTS* slot = nullptr;
    for (CUP_SEMI_FINALISTS& s : semi_finalists)
        if (s.cup_id == cup_id) slot = &s;
    if (!slot)
        for (CUP_SEMI_FINALISTS& s : semi_finalists)
            if (!slot && s.cup_id == -1 && s.first_club == -1 && s.second_club == -1) slot = &s;
    if (!slot) {
        QX_REPORT();
        return;
    }
    *slot = CUP_SEMI_FINALISTS{cup_id, first_club, second_club};
}

void UEFA_SEEDING::give_place(qx3_club* club, int32_t comp_id, uint8_t code, int which) {
    club->continental_qualification = comp_id;
    club->entry_kind = code;
    ++given_places[which];
    int i = entry_index(club->nation);
    if (i >= 0) ++nations[i].season_clubs;
}

void UEFA_SEEDING::process_day(int daily) {
    if (daily) {
        const int year = current_date.year;
        if (current_date.day == 100) {
            LEAGUE* premier = league_object(well_known::ENGLISH_PREMIER_DIVISION);
            if (!premier) return;
            qx3_club_comp* intertoto = comp_at(well_known::INTER_TOTO_CUP);
            if (intertoto && get_comp(intertoto->id)) {
                NEWS_ITEM item(NEWS_INTERTOTO_INVITATION, 0);
                item.set_argument(0, 0);
                item.set_argument(2, season_year);
                for (const LEAGUE_ROW& row : premier->rows)
                    if (row.club && NEWS::is_club_human_managed(row.club)) {
                        item.set_argument(1, row.club->id);
                        NEWS::deliver_to_club_manager(item, row.club);
                    }
            }
        }
        if (!squad_manager) return;
        if (current_date == DATE::from_day_month_year(4, 7, year, 4)) squad_manager->run_continental_registration(1);
        if (current_date == DATE::from_day_month_year(1, 8, year, 4)) squad_manager->run_continental_registration(2);
        if (year != 2000 && current_date == DATE::from_day_month_year(2, 1, year, 1))
            squad_manager->run_continental_registration(3);
        return;
    }
    if (season_year == static_cast<int16_t>(current_date.year)) return;
    season_year = static_cast<int16_t>(current_date.year);
    given_places[0] = given_places[1] = given_places[2] = 0;
    age_coefficients();
    set_reported_places();
    std::vector<SEEDING_CLUB> list = build_club_list();
    if (list.empty()) {
        QX_REPORT();
    } else {
        allocate_champions_league(list);
        allocate_uefa_cup(list);
        allocate_intertoto(list);
    }
    post_qualifiers_news();
}

void UEFA_SEEDING::age_coefficients() {
    for (int i = 0; i < nation_count; ++i) {
        UEFA_NATION_ENTRY& e = nations[i];
        double* c = e.nation->uefa_coefficients;
        if (season_year != 2000) {
            for (int k = 0; k < 5; ++k) c[k] = c[k + 1];
            c[5] = e.season_clubs ? static_cast<double>(e.season_points) / e.season_clubs : 0.0;
        }
        e.coefficient = static_cast<float>(c[0] + c[1] + c[2] + c[3] + c[4]);
        e.season_points = 0;
        e.season_clubs = 0;
    }
    std::stable_sort(nations, nations + nation_count, [](const UEFA_NATION_ENTRY& a, const UEFA_NATION_ENTRY& b) {
        return a.coefficient > b.coefficient;
    });
    for (int i = 0; i < nation_count; ++i)
        if (qx3_club* side = get_national_team(nations[i].nation)) side->entry_kind = static_cast<uint8_t>(i);
}

bool UEFA_SEEDING::draw_fair_play(int out[3]) const {
    int italy = entry_index(nation_at(well_known::ITALY));
    int eligible = nation_count - (italy >= 0 ? 1 : 0);
    if (eligible < 3) return false;
    // With three eligible entries the draws end; the bound only guards
    // against a generator that never hits them.
    for (int tries = 0; tries < 100000; ++tries) {
        for (int k = 0; k < 3; ++k) out[k] = get_random(nation_count);
        if (out[0] != out[1] && out[0] != out[2] && out[1] != out[2] && out[0] != italy && out[1] != italy &&
            out[2] != italy)
            return true;
    }
    return false;
}

void UEFA_SEEDING::set_reported_places() {
    using namespace well_known;
    const bool y2000 = season_year == 2000;
    int counter = 0;
    for (int i = 0; i < nation_count; ++i) {
        UEFA_NATION_ENTRY& e = nations[i];
        const int r = i + 1;
        e.champions_league_places = r <= 3 ? 4 : r <= 6 ? 3 : r <= 15 ? 2 : r <= 48 ? 1 : 0;
        e.uefa_cup_places = r <= 6 ? 3 : r <= 8 ? 4 : r <= 15 ? 2 : r <= 21 ? 3 : r <= 48 ? 2 : 1;
        if (r >= 51 && (nation_is(e.nation, LIECHTENSTEIN) || nation_is(e.nation, SAN_MARINO))) e.uefa_cup_places = 0;
        bool none = false;
        for (int32_t n : {SCOTLAND, MOLDOVA, SAN_MARINO, ANDORRA, BOSNIA_HERZEGOVINA, LIECHTENSTEIN})
            if (nation_is(e.nation, n)) none = true;
        if (none)
            e.intertoto_places = 0;
        else if (!y2000 && (nation_is(e.nation, ENGLAND) || nation_is(e.nation, TURKEY)))
            e.intertoto_places = 1;
        else if (y2000 && nation_is(e.nation, FRANCE))
            e.intertoto_places = 3;
        else {
            e.intertoto_places = counter < 16                                ? 2
                                 : y2000 && nation_is(e.nation, BELGIUM) ? 2
                                 : counter < 43                              ? 1
                                                                             : 0;
            ++counter;
        }
    }
    int fair[3] = {-1, -1, -1};
    bool have = false;
    if (y2000) {
        fair[0] = entry_index(nation_at(BELGIUM));
        fair[1] = entry_index(nation_at(NORWAY));
        fair[2] = entry_index(nation_at(ESTONIA));
        int italy = entry_index(nation_at(ITALY));
        have = fair[0] >= 0 && fair[1] >= 0 && fair[2] >= 0 && fair[0] != fair[1] && fair[0] != fair[2] &&
               fair[1] != fair[2] && fair[0] != italy && fair[1] != italy && fair[2] != italy;
    }
    if (!have) have = draw_fair_play(fair);
    if (have)
        for (int k : fair) ++nations[k].uefa_cup_places;
}

std::vector<SEEDING_CLUB> UEFA_SEEDING::build_club_list() {
    std::vector<SEEDING_CLUB> list;
    for (int32_t i = 0; i < database.club_count; ++i) {
        qx3_club* c = &database.clubs[i];
        if (!c->nation || is_national_side(c) || !is_european(c->nation)) continue;
        c->continental_qualification = -1;
        set_european_place(c, -1);
        list.push_back(make_seeding_club(c));
        clear_unplayed_last_division(c);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const SEEDING_CLUB& a, const SEEDING_CLUB& b) { return compare_seeding_clubs(a, b) < 0; });
    if (season_year == 2000) apply_euro_config(list);
    return list;
}

void UEFA_SEEDING::allocate_champions_league(const std::vector<SEEDING_CLUB>& list) {
    const int32_t id = comp_id_of(CHAMPIONS);
    int room[4] = {16, 18, 19, 18};
    qx3_club* holder = find_comp_history_team(champions_record(), 0);
    if (valid_and_free(holder)) {
        give_place(holder, id, 1, CHAMPIONS);
        room[0] = 15;
    } else {
        QX_REPORT();
    }
    for (int i = 0; i < nation_count; ++i) {
        const int r = i + 1;
        int demand[4];
        if (r <= 3) demand[0] = 2, demand[1] = 2, demand[2] = 0, demand[3] = 0;
        else if (r <= 6) demand[0] = 2, demand[1] = 1, demand[2] = 0, demand[3] = 0;
        else if (r <= 9) demand[0] = 1, demand[1] = 1, demand[2] = 0, demand[3] = 0;
        else if (r == 10) demand[0] = 1, demand[1] = 0, demand[2] = 1, demand[3] = 0;
        else if (r <= 15) demand[0] = 0, demand[1] = 1, demand[2] = 1, demand[3] = 0;
        else if (r == 16) demand[0] = 0, demand[1] = 1, demand[2] = 0, demand[3] = 0;
        else if (r <= 29) demand[0] = 0, demand[1] = 0, demand[2] = 1, demand[3] = 0;
        else demand[0] = 0, demand[1] = 0, demand[2] = 0, demand[3] = 1;
        for (int k = 1; k <= 7; ++k) {
            qx3_club* club = find_nation_club(list, nations[i].nation_id, k, 0, 0);
            for (int level = 0; level < 4; ++level) {
                if (demand[level] == 0) continue;
                if (room[level] == 0) {
                    if (level < 3) demand[level + 1] += demand[level];
                    demand[level] = 0;
                    continue;
                }
                --demand[level];
                if (valid_and_free(club)) {
                    give_place(club, id, static_cast<uint8_t>(level + 1), CHAMPIONS);
                    --room[level];
                }
                break;
            }
        }
    }
}

void UEFA_SEEDING::allocate_uefa_cup(const std::vector<SEEDING_CLUB>& list) {
    using namespace well_known;
    const int32_t id = comp_id_of(UEFA);
    qx3_club* holder = find_comp_history_team(comp_at(UEFA_CUP), 0);
    if (valid_and_free(holder)) give_place(holder, id, 1, UEFA);
    int fair[3] = {-1, -1, -1};
    if (nation_count >= 3) {
        for (int k = 0; k < 3; ++k) fair[k] = get_random(nation_count);
        for (int tries = 0; tries < 100000 && (fair[0] == fair[1] || fair[0] == fair[2] || fair[1] == fair[2]);
             ++tries) {
            fair[1] = get_random(nation_count);
            fair[2] = get_random(nation_count);
        }
    }
    int pairs = 0, pair_number = 0;
    auto full = [&] { return given_places[UEFA] - pairs >= 118; };
    for (int i = 0; i < nation_count && !full(); ++i) {
        const UEFA_NATION_ENTRY& e = nations[i];
        const int r = i + 1;
        int demand[2];
        if (r <= 6) demand[0] = 3, demand[1] = 0;
        else if (r <= 8) demand[0] = 4, demand[1] = 0;
        else if (r <= 15) demand[0] = 1, demand[1] = 1;
        else if (r <= 17) demand[0] = 1, demand[1] = 2;
        else if (r <= 21) demand[0] = 0, demand[1] = 3;
        else if (r <= 48) demand[0] = 0, demand[1] = 2;
        else demand[0] = 0, demand[1] = 1;
        if (i == fair[0] || i == fair[1] || i == fair[2]) ++demand[1];
        const bool played = is_nation_in_play(e.nation);
        const int key = get_key_nation_index(e.nation);
        const KEY_NATION* kn = key >= 0 && key < KEY_NATION_ENTRIES && key_nation_table[key].nation == e.nation
                                   ? &key_nation_table[key]
                                   : nullptr;
        auto first_free = [&] { return find_nation_club(list, e.nation_id, 1, 1, 0); };
        const CUP_SEMI_FINALISTS* pending_pair = nullptr;
        int n = 0, last_level = 0;
        for (int level = 0; level < 2 && !full(); ++level)
            for (int d = 0; d < demand[level] && !full(); ++d, ++n) {
                last_level = level + 1;
                qx3_club* club = nullptr;
                if (n == 0) {
                    qx3_club_comp* cup = played && kn ? kn->main_cup : nullptr;
                    if (!played) {
                        club = first_free();
                    } else if (!cup) {
                        // A played nation whose creator names no cup: its
                        // league clubs take the place.
                        QX_REPORT();
                        club = first_free();
                    } else {
                        qx3_club* w = find_comp_history_team(cup, 0);
                        if (!w || !w->nation) club = first_free();
                        else if (valid_and_free(w)) club = w;
                        else if (nation_is(e.nation, BELGIUM) || nation_is(e.nation, ENGLAND)) club = first_free();
                        else {
                            qx3_club* ru = find_comp_history_team(cup, 1);
                            COMP* object = get_comp(cup->id);
                            if (!ru || !ru->nation) club = first_free();
                            else if (valid_and_free(ru)) club = ru;
                            else if (!object || object->season_year == kn->base_year ||
                                     nation_is(e.nation, SPAIN) || nation_is(e.nation, BELGIUM))
                                club = first_free();
                            else {
                                const CUP_SEMI_FINALISTS* sf = nullptr;
                                for (const CUP_SEMI_FINALISTS& s : semi_finalists)
                                    if (s.cup_id == cup->id) sf = &s;
                                if (!sf || sf->first_club == -1) club = first_free();
                                else if (sf->second_club == -1) club = nullptr;  // the place stays empty
                                else pending_pair = sf;
                            }
                        }
                    }
                } else if (n == 1) {
                    qx3_club_comp* second = played && kn ? kn->second_cup : nullptr;
                    qx3_club* w = second ? find_comp_history_team(second, 0) : nullptr;
                    club = valid_and_free(w) ? w : first_free();
                } else {
                    club = first_free();
                }
                if (valid_and_free(club)) give_place(club, id, static_cast<uint8_t>(level + 1), UEFA);
            }
        if (pending_pair && !full()) {
            ++pair_number;
            qx3_club* a = club_at(pending_pair->first_club);
            qx3_club* b = club_at(pending_pair->second_club);
            bool fa = valid_and_free(a), fb = valid_and_free(b);
            if (!fa && !fb) {
                qx3_club* c = first_free();
                if (valid_and_free(c)) give_place(c, id, static_cast<uint8_t>(last_level), UEFA);
            } else if (fa && fb) {
                uint8_t code = static_cast<uint8_t>(10 * (pair_number + 1) + 3);
                give_place(a, id, code, UEFA);
                give_place(b, id, code, UEFA);
                ++pairs;
            } else {
                give_place(fa ? a : b, id, static_cast<uint8_t>(last_level), UEFA);
            }
        }
    }
}

void UEFA_SEEDING::allocate_intertoto(const std::vector<SEEDING_CLUB>& list) {
    const int32_t id = comp_id_of(INTERTOTO);
    if (nation_count == 0) return;
    auto base_of = [&](int rank) { return rank <= 8 ? 1 : rank <= 12 ? 2 : 3; };
    // The visits go round the nations until 60 places are given; a whole
    // round that gives nothing ends them (too few free clubs).
    for (int visit = 0, given_in_round = 0; given_places[INTERTOTO] < 60; ++visit) {
        const int i = visit % nation_count;
        if (i == 0 && visit > 0) {
            if (given_in_round == 0) break;
            given_in_round = 0;
        }
        const UEFA_NATION_ENTRY& e = nations[i];
        const int base = i == 0 && visit > 0 ? base_of(nation_count + 1) : base_of(i + 1);
        const int before = given_places[INTERTOTO];
        if (nation_is(e.nation, well_known::ENGLAND)) {
            for (int k = 0; k < (e.intertoto_places == 2 ? 2 : 1) && given_places[INTERTOTO] < 60; ++k) {
                qx3_club* c = pick_english_intertoto_club();
                if (!c) c = find_nation_club(list, e.nation_id, 1, 1, 1);
                if (valid_and_free(c)) give_place(c, id, static_cast<uint8_t>(base + k), INTERTOTO);
            }
            applications.clear();
            has_applications = false;
            application_count = 0;
        } else {
            for (int k = 0; k < e.intertoto_places && given_places[INTERTOTO] < 60; ++k) {
                qx3_club* c = find_nation_club(list, e.nation_id, 1, 1, 0);
                if (valid_and_free(c)) give_place(c, id, static_cast<uint8_t>(base + k), INTERTOTO);
            }
        }
        given_in_round += given_places[INTERTOTO] - before;
    }
}

qx3_club* UEFA_SEEDING::pick_english_intertoto_club() {
    LEAGUE* premier = league_object(well_known::ENGLISH_PREMIER_DIVISION);
    if (season_year == 2000 || !premier || premier->rows.empty()) return nullptr;
    const int32_t teams = static_cast<int32_t>(premier->rows.size());
    auto random_club = [&] { return premier->rows[static_cast<size_t>(get_random(teams))].club; };
    for (int tries = 0; application_count < 6 && tries < 80; ++tries) {
        qx3_club* c = random_club();
        if (!c || is_human(c) || c->continental_qualification != -1) continue;
        apply_for_intertoto(c);
    }
    qx3_club* best = nullptr;
    int best_score = 100;
    for (int k = 0; k < application_count; ++k) {
        qx3_club* c = club_at(applications[static_cast<size_t>(k)]);
        if (!c || c->continental_qualification != -1) continue;
        int score = c->last_position + (c->last_division == premier->record ? 0 : 30);
        if (score < best_score) best = c, best_score = score;
    }
    // No listed club: random clubs of the division until one is free (the
    // draws are bounded for a division whose clubs are all entered).
    for (int tries = 0; !best && tries < 1000; ++tries) {
        qx3_club* c = random_club();
        if (c && c->continental_qualification == -1) best = c;
    }
    if (best) {
        NEWS_ITEM item(NEWS_INTERTOTO_PICK, 0);
        item.set_argument(0, best->id);
        NEWS::deliver_to_division_managers(item, premier->record);
    }
    return best;
}

void UEFA_SEEDING::post_qualifiers_news() const {
    std::vector<qx3_club*> clubs;
    const int32_t ordinary = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < ordinary && clubs.size() < 600; ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->nation && c->continental_qualification != -1 && is_nation_in_play(c->nation) && is_european(c->nation))
            clubs.push_back(c);
    }
    std::stable_sort(clubs.begin(), clubs.end(), [](const qx3_club* a, const qx3_club* b) {
        if (a->nation->id != b->nation->id) return a->nation->id < b->nation->id;
        const qx3_club_comp* ca = comp_at(a->continental_qualification);
        const qx3_club_comp* cb = comp_at(b->continental_qualification);
        int ra = ca ? ca->reputation : 0, rb = cb ? cb->reputation : 0;
        if (ra != rb) return ra > rb;
        if (a->entry_kind != b->entry_kind) return a->entry_kind < b->entry_kind;
        return compare_text(a->short_name, b->short_name, 1, 0) < 0;
    });
    NEWS_ITEM item(NEWS_EUROPEAN_QUALIFIERS, 0);
    item.set_argument(30, current_date.year);
    for (size_t from = 0; from < clubs.size();) {
        const qx3_nation* nation = clubs[from]->nation;
        size_t to = from;
        while (to < clubs.size() && clubs[to]->nation == nation) ++to;
        item.set_argument(31, nation->id);
        for (int which = 0; which < 3; ++which) {
            // At most nine clubs a block, so the -1 always fits before the
            // next block.
            int k = 0;
            for (size_t j = from; j < to && k < 9; ++j)
                if (clubs[j]->continental_qualification == comp_id_of(which))
                    item.set_argument(10 * which + k++, clubs[j]->id);
            item.set_argument(10 * which + k, -1);
        }
        NEWS::deliver_to_nation_club_managers(item, nation);
        from = to;
    }
}

void UEFA_SEEDING::build_qualifiers_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) const {
    if (!text) return;
    char buffer[1000];
    const int32_t year = item.get_argument(30);
    if (!full) {
        lang_sprintf(buffer, "<%d - Start year>/<%02d - End year> European qualifiers decided", year, (year + 1) % 100);
        text->set_text(buffer);
        return;
    }
    text->set_text(lang_sprintf(buffer, "The following teams have qualified for European competitions next season.\n\n"));
    for (int which = 0; which < 3; ++which) {
        if (item.get_argument(10 * which) == -1) continue;
        const qx3_club_comp* comp = comp_at(comp_id_of(which));
        if (comp) {
            text->append_text(lang_sprintf(buffer, "{}<%s - Competition Name>{}: ", comp->short_name_gender,
                                           comp->short_name_gender, comp->short_name));
            text->add_link(comp->short_name, 2000, link_object(comp));
        }
        for (int k = 0; k < 10; ++k) {
            const qx3_club* club = club_at(item.get_argument(10 * which + k));
            if (!club) break;
            bool last = k == 9 || item.get_argument(10 * which + k + 1) == -1;
            text->append_text(lang_sprintf(buffer, last ? "{}<%s - Club Name>{}.\n" : "{}<%s - Club Name>{}, ",
                                           club->short_name_gender, club->short_name_gender, club->short_name));
            text->add_link(club->short_name, 2005, link_object(club));
            if (last) break;
        }
    }
}

void UEFA_SEEDING::apply_euro_config(std::vector<SEEDING_CLUB>& list) const {
    std::FILE* f = std::fopen(make_data_path("QX3_DATA", kEuroConfig), "rb");
    if (!f) return;
    char line[200];
    // The block's nation: its clubs' range in the list and the insertion point.
    size_t insert = 0, end = 0;
    bool in_block = false;
    while (read_config_line(f, line, sizeof line)) {
        if (line[0] == '*') {
            in_block = false;
            for (int i = 0; i < nation_count && !in_block; ++i) {
                const char* name = get_nation_record_name(nations[i].nation);
                if (!name || !*name || !std::strstr(line, name)) continue;
                const int32_t id = nations[i].nation_id;
                auto first = std::find_if(list.begin(), list.end(), [id](const SEEDING_CLUB& c) { return c.nation_id == id; });
                if (first == list.end()) break;  // a nation without clubs: its lines are passed over
                insert = static_cast<size_t>(first - list.begin());
                end = insert;
                while (end < list.size() && list[end].nation_id == id) ++end;
                in_block = true;
            }
            continue;
        }
        if (!in_block) continue;
        for (size_t j = insert; j < end; ++j) {
            const char* name = get_club_record_name(list[j].club);
            if (!name || !*name || !std::strstr(line, name)) continue;
            std::swap(list[j], list[insert]);
            ++insert;
            break;
        }
    }
    std::fclose(f);
}

int verify_euro_config() {
    std::FILE* f = std::fopen(make_data_path("QX3_DATA", kEuroConfig), "rb");
    if (!f) return 0;
    char line[200], text[300];
    int missing = 0;
    bool skip_block = false;
    while (read_config_line(f, line, sizeof line)) {
        if (line[0] == '*') {
            bool found = false;
            for (int32_t i = 0; i < database.nation_count && !found; ++i) {
                const char* name = get_nation_record_name(&database.nations[i]);
                found = name && *name && std::strstr(line, name);
            }
            skip_block = !found;
            if (!found) {
                std::snprintf(text, sizeof text, "Euro config, nation %s not found", line);
                show_message_box("Error", text);
                ++missing;
            }
            continue;
        }
        if (skip_block) continue;
        bool found = false;
        for (int32_t i = 0; i < database.club_count && !found; ++i) {
            const char* name = get_club_record_name(&database.clubs[i]);
            found = name && *name && std::strstr(line, name);
        }
        if (!found) {
            std::snprintf(text, sizeof text, "Euro config, club %s not found", line);
            show_message_box("Error", text);
            ++missing;
        }
    }
    std::fclose(f);
    return missing;
}

int UEFA_SEEDING::save() const {
    std::string path = make_data_path("QX3_TEMP", kFile);
    std::vector<uint8_t> out;
    out.push_back(nation_count);
    for (int i = 0; i < nation_count; ++i) {
        uint8_t b[UEFA_NATION_ENTRY_BYTES];
        encode_uefa_nation_entry(nations[i], b);
        out.insert(out.end(), b, b + sizeof b);
    }
    uint8_t b4[4];
    le::put_i16(b4, season_year);
    out.insert(out.end(), b4, b4 + 2);
    const uint8_t m = has_applications ? application_count : 0;
    out.push_back(m);
    for (int k = 0; k < m; ++k) {
        le::put_i32(b4, applications[static_cast<size_t>(k)]);
        out.insert(out.end(), b4, b4 + 4);
    }
    for (const CUP_SEMI_FINALISTS& s : semi_finalists)
        for (int32_t v : {s.cup_id, s.first_club, s.second_club}) {
            le::put_i32(b4, v);
            out.insert(out.end(), b4, b4 + 4);
        }
    if (write_beside(path, out.data(), out.size()) != BESIDE_RESULT::ok) {
        QX_REPORT();
        return 0;
    }
    return 1;
}

int UEFA_SEEDING::load() {
    std::FILE* f = std::fopen(make_data_path("QX3_TEMP", kFile), "rb");
    if (!f) return 0;
    auto fail = [&](int line) {
        report_failure(__FILE__, line);
        std::fclose(f);
        return 0;
    };
    uint8_t b[UEFA_NATION_ENTRY_BYTES];
    if (std::fread(b, 1, 1, f) != 1) return fail(__LINE__);
    const uint8_t n = b[0];
    if (n > UEFA_MAX_NATIONS) return fail(__LINE__);
    UEFA_NATION_ENTRY loaded[UEFA_MAX_NATIONS];
    for (int i = 0; i < n; ++i) {
        if (std::fread(b, UEFA_NATION_ENTRY_BYTES, 1, f) != 1) return fail(__LINE__);
        decode_uefa_nation_entry(b, loaded[i]);
        loaded[i].nation = nation_at(loaded[i].nation_id);
        if (!loaded[i].nation) return fail(__LINE__);
    }
    if (std::fread(b, 2, 1, f) != 1) return fail(__LINE__);
    const int16_t year = le::get_i16(b);
    if (std::fread(b, 1, 1, f) != 1) return fail(__LINE__);
    const uint8_t m = b[0];
    if (m > UEFA_MAX_APPLICATIONS) return fail(__LINE__);
    std::vector<int32_t> apps(UEFA_MAX_APPLICATIONS, -1);
    for (int k = 0; k < m; ++k) {
        if (std::fread(b, 4, 1, f) != 1) return fail(__LINE__);
        apps[static_cast<size_t>(k)] = le::get_i32(b);
    }
    CUP_SEMI_FINALISTS sf[UEFA_SEMI_FINALIST_ENTRIES];
    for (CUP_SEMI_FINALISTS& s : sf) {
        uint8_t r[12];
        if (std::fread(r, 12, 1, f) != 1) return fail(__LINE__);
        s = CUP_SEMI_FINALISTS{le::get_i32(r), le::get_i32(r + 4), le::get_i32(r + 8)};
    }
    std::fclose(f);
    nation_count = n;
    std::copy(loaded, loaded + n, nations);
    season_year = year;
    application_count = m;
    has_applications = m > 0;
    applications = m > 0 ? apps : std::vector<int32_t>{};
    std::copy(std::begin(sf), std::end(sf), semi_finalists);
    return 1;
}
