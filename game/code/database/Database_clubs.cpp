#include "Database_clubs.h"

#include "Database_names.h"
#include "Database_staff.h"
#include "comp.h"
#include "contract_manager.h"
#include "errors.h"
#include "game_state.h"
#include "human_manager.h"
#include "key_nation.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kSource = "Database.cpp";

struct B_TEAM_PAIR {
    const int32_t* senior;
    const int32_t* b_team;
};

// Senior club, then its B team; every pair belongs to Spain, Germany or
// Portugal.
const B_TEAM_PAIR b_team_pairs[] = {
    // Spain
    {&well_known::ATLETICO_DE_MADRID, &well_known::ATLETICO_DE_MADRID_B},
    {&well_known::ATHLETIC_CLUB_DE_BILBAO, &well_known::ATHLETIC_CLUB_DE_BILBAO_B},
    {&well_known::F_C__BARCELONA, &well_known::F_C__BARCELONA_B},
    {&well_known::REAL_VALLADOLID, &well_known::REAL_VALLADOLID_B},
    {&well_known::MALAGA_C_F_, &well_known::MALAGA_C_F__B},
    {&well_known::REAL_BETIS_BALOMPIE, &well_known::REAL_BETIS_BALOMPIE_B},
    {&well_known::REAL_CLUB_CELTA_DE_VIGO, &well_known::REAL_CLUB_CELTA_DE_VIGO_B},
    {&well_known::DEPORTIVO_DE_LA_CORU_A, &well_known::DEPORTIVO_DE_LA_CORU_A_B},
    {&well_known::R_C_D__ESPANYOL, &well_known::R_C_D__ESPANYOL_B},
    {&well_known::C_D__LOGRO_ES, &well_known::C_D__LOGRO_ES_B},
    {&well_known::R_C_D__MALLORCA, &well_known::R_C_D__MALLORCA_B},
    {&well_known::CLUB_ATLETICO_OSASUNA, &well_known::CLUB_ATLETICO_OSASUNA_B},
    {&well_known::REAL_OVIEDO_C_F_, &well_known::REAL_OVIEDO_C_F__B},
    {&well_known::REAL_MADRID_C_F_, &well_known::REAL_MADRID_C_F__B},
    {&well_known::SEVILLA_C_F_, &well_known::SEVILLA_C_F__B},
    {&well_known::REAL_SOCIEDAD_C_F_, &well_known::REAL_SOCIEDAD_C_F__B},
    {&well_known::VALENCIA_C_F_, &well_known::VALENCIA_C_F__B},
    {&well_known::S_D__EIBAR, &well_known::S_D__EIBAR_B},
    {&well_known::ALBACETE_BALOMPIE, &well_known::ALBACETE_BALOMPIE_B},
    {&well_known::C_D__BADAJOZ, &well_known::C_D__BADAJOZ_B},
    {&well_known::C_D__LEGANES, &well_known::C_D__LEGANES_B},
    {&well_known::C_D__TENERIFE, &well_known::C_D__TENERIFE_B},
    {&well_known::C_P__MERIDA, &well_known::C_P__MERIDA_B},
    {&well_known::C_D__ALAVES, &well_known::DEPORTIVO_ALAVES_B},
    {&well_known::EXTREMADURA_C_F_, &well_known::EXTREMADURA_C_F__B},
    {&well_known::RACING_CLUB_DE_SANTANDER, &well_known::RACING_CLUB_DE_SANTANDER_B},
    {&well_known::RAYO_VALLECANO_DE_MADRID, &well_known::RAYO_VALLECANO_DE_MADRID_B},
    {&well_known::REAL_MURCIA_C_F_, &well_known::REAL_MURCIA_C_F__B},
    {&well_known::REAL_SPORTING_DE_GIJON, &well_known::REAL_SPORTING_DE_GIJON_B},
    {&well_known::REAL_ZARAGOZA, &well_known::REAL_ZARAGOZA_B},
    {&well_known::S_D__COMPOSTELA, &well_known::S_D__COMPOSTELA_B},
    {&well_known::U_D__LAS_PALMAS, &well_known::U_D__LAS_PALMAS_B},
    {&well_known::U_D__SALAMANCA, &well_known::U_D__SALAMANCA_B},
    // Germany
    {&well_known::_1_FC_KAISERLAUTERN, &well_known::_1_FC_KAISERLAUTERN__A_},
    {&well_known::BAYER_04_LEVERKUSEN, &well_known::BAYER_04_LEVERKUSEN__A_},
    {&well_known::BORUSSIA_DORTMUND, &well_known::BORUSSIA_DORTMUND__A_},
    {&well_known::FC_BAYERN_MUNCHEN, &well_known::FC_BAYERN_MUNCHEN__A_},
    {&well_known::FC_ST__PAULI, &well_known::FC_ST__PAULI__A_},
    {&well_known::HAMBURGER_SV, &well_known::HAMBURGER_SV__A_},
    {&well_known::HERTHA_BSC_BERLIN, &well_known::HERTHA_BSC_BERLIN__A_},
    {&well_known::KARLSRUHER_SC, &well_known::KARLSRUHER_SC__A_},
    {&well_known::SV_WERDER_BREMEN, &well_known::SV_WERDER_BREMEN__A_},
    {&well_known::TSV_MUNCHEN_1860, &well_known::TSV_MUNCHEN_1860__A_},
    {&well_known::TENNIS_BORUSSIA_BERLIN, &well_known::TENNIS_BORUSSIA_BERLIN__A_},
    {&well_known::VFB_STUTTGART, &well_known::VFB_STUTTGART__A_},
    {&well_known::VFL_BOCHUM, &well_known::VFL_BOCHUM__A_},
    {&well_known::EINTRACHT_FRANKFURT, &well_known::EINTRACHT_FRANKFURT__A_},
    {&well_known::FC_HANSA_ROSTOCK, &well_known::FC_HANSA_ROSTOCK__A_},
    {&well_known::FC_SCHALKE_04, &well_known::FC_SCHALKE_04__A_},
    {&well_known::SG_WATTENSCHEID_09, &well_known::SG_WATTENSCHEID_09__A_},
    {&well_known::ARMINIA_BIELEFELD, &well_known::ARMINIA_BIELEFELD_AMATEURE},
    {&well_known::FC_ENERGIE_COTTBUS, &well_known::FC_ENERGIE_COTTBUS_AMATEURE},
    {&well_known::MSV_DUISBURG, &well_known::MSV_DUISBURG_AMATEURE},
    {&well_known::HANNOVER_96, &well_known::HANNOVER_96_AMATEURE},
    {&well_known::_1_FC_KOLN, &well_known::_1_FC_KOLN_AMATEURE},
    {&well_known::BORUSSIA_M_GLADBACH, &well_known::BOR__M_GLADBACH_AMATEURE},
    {&well_known::_1_FC_NURNBERG, &well_known::_1_FC_NURNBERG_AMATEURE},
    {&well_known::ROT_WEISS_OBERHAUSEN, &well_known::RW_OBERHAUSEN_AMATEURE},
    {&well_known::SC_FREIBURG, &well_known::SC_FREIBURG_AMATEURE},
    {&well_known::_1_FC_SAARBRUCKEN, &well_known::_1_FC_SAARBRUCKEN_AMATEURE},
    {&well_known::SSV_ULM_1846, &well_known::SSV_ULM_1846_AMATEURE},
    {&well_known::SPVGG_UNTERHACHING, &well_known::SPVGG_UNTERHACHING_AMATEURE},
    {&well_known::VFB_LEIPZIG, &well_known::VFB_LEIPZIG_AMATEURE},
    {&well_known::VFL_WOLFSBURG, &well_known::VFL_WOLFSBURG_AMATEURE},
    // Portugal
    {&well_known::SPORT_LISBOA_E_BENFICA, &well_known::SPORT_LISBOA_E_BENFICA_B},
    {&well_known::SPORTING_CLUBE_DE_BRAGE, &well_known::SPORTING_CLUBE_DE_BRAGE_B},
    {&well_known::CLUBE_SPORT_MARITIMO, &well_known::CLUBE_SPORT_MARITIMO_B},
    {&well_known::FUTEBOL_CLUBE_DO_PORTO, &well_known::FUTEBOL_CLUBE_DO_PORTO_B},
    {&well_known::SPORTING_CLUBE_DE_PORTUGAL, &well_known::SPORTING_CLUBE_DE_PORTUGAL_B},
};
static_assert(sizeof b_team_pairs / sizeof b_team_pairs[0] == 69);

bool is(int32_t id, int32_t known) { return known >= 0 && id == known; }

bool nation_is(const qx3_nation* nation, int32_t known) { return nation && is(nation->id, known); }

qx3_club* club_at(int32_t index) {
    return index >= 0 && index < database.club_count ? database.clubs + index : nullptr;
}

bool below_staff_count(const qx3_staff* s) { return s && s->id >= 0 && s->id < database.staff_count; }

const qx3_staff* staff_of(const void* p) { return *static_cast<qx3_staff* const*>(p); }

// The club of the transfer question and his contract with it.
const STAFF_CONTRACT* transfer_contract(const qx3_staff* staff, const qx3_club*& club) {
    if (!staff || !contract_manager) return nullptr;
    if (!club) {
        const STAFF_CONTRACT* own = contract_manager->get_club_contract(staff);
        if (!own) return nullptr;
        club = club_at(own->club_id);
        if (!club) return nullptr;
    }
    return contract_manager->get_contract_with_club(staff, club);
}

// Moves a club's coaches, scouts or physios of the B team to the senior club
// while it has room.
template <size_t N> void merge_slots(qx3_club* senior, qx3_club* b, qx3_staff* (qx3_club::*field)[N], int job) {
    DATABASE& d = database;
    for (qx3_staff*& slot : b->*field) {
        qx3_staff* s = slot;
        if (!s) continue;
        d.remove_staff_from_club(b, s, nullptr, 1, 0);
        slot = nullptr;
        int filled = 0;
        for (qx3_staff* p : senior->*field)
            if (p) ++filled;
        if (filled < static_cast<int>(N)) add_staff_to_club(senior, s, job, &current_date, 1, 0);
    }
}

}  // namespace

qx3_club* get_parent_club(const qx3_club* club, int* is_senior, int require_mark) {
    if (!club) {
        report_failure(kSource, 16622);
        return nullptr;
    }
    if (!club->nation) return nullptr;
    // The partner mark is kept in the club's last byte.
    if (require_mark && club->is_b_team == 0) return nullptr;
    const qx3_nation* n = club->nation;
    if (!nation_is(n, well_known::SPAIN) && !nation_is(n, well_known::GERMANY) && !nation_is(n, well_known::PORTUGAL))
        return nullptr;
    for (const B_TEAM_PAIR& pair : b_team_pairs) {
        if (is(club->id, *pair.b_team)) {
            if (*pair.senior < 0) return nullptr;
            if (is_senior) *is_senior = 0;
            return club_at(*pair.senior);
        }
        if (is(club->id, *pair.senior)) {
            if (is_senior) *is_senior = 1;
            if (*pair.b_team < 0) {
                const_cast<qx3_club*>(club)->is_b_team = 0;
                return nullptr;
            }
            return club_at(*pair.b_team);
        }
    }
    return nullptr;
}

bool is_b_team(const qx3_club* club) {
    if (!club) {
        report_failure(kSource, 18479);
        return false;
    }
    int is_senior = -1;
    return get_parent_club(club, &is_senior, 1) && is_senior == 0;
}

int get_club_squad(const qx3_club* club, qx3_staff** out, int extend) {
    if (!club) {
        report_failure(kSource, 17063);
        return 0;
    }
    const int length = extend ? 100 : 50;
    const qx3_club* partner = get_parent_club(club, nullptr, 1);
    if (!partner) {
        for (int i = 0; i < 50; ++i) out[i] = club->squad[i];
        for (int i = 50; i < length; ++i) out[i] = nullptr;
        return 1;
    }
    int n = 0;
    for (qx3_staff* s : club->squad)
        if (below_staff_count(s) && n < length) out[n++] = s;
    for (qx3_staff* s : partner->squad)
        if (below_staff_count(s) && n < length) out[n++] = s;
    while (n < length) out[n++] = nullptr;
    return 1;
}

int get_club_non_playing_staff(const qx3_club* club, qx3_staff** out, int max) {
    if (!club) {
        report_failure(kSource, 18700);
        return 0;
    }
    int n = 0;
    auto add = [&](qx3_staff* s) {
        if (s && n < max) out[n++] = s;
    };
    auto add_club = [&](const qx3_club* c) {
        add(c->chairman);
        for (qx3_staff* s : c->directors) add(s);
        add(c->manager);
        add(c->assistant_manager);
        for (qx3_staff* s : c->coaches) add(s);
        for (qx3_staff* s : c->scouts) add(s);
        for (qx3_staff* s : c->physios) add(s);
    };
    add_club(club);
    if (const qx3_club* partner = get_parent_club(club, nullptr, 1)) add_club(partner);
    return n;
}

void link_b_teams() {
    DATABASE& d = database;
    for (int32_t i = 0; i < d.club_count; ++i) {
        qx3_club& club = d.clubs[i];
        int is_senior = -1;
        qx3_club* partner = get_parent_club(&club, &is_senior, 0);
        club.is_b_team = partner && partner->nation ? 1 : 0;
        if (!partner || is_senior != 1) continue;
        qx3_staff* squad[100];
        get_club_squad(&club, squad, 1);
        std::stable_sort(squad, squad + 100, [](qx3_staff* a, qx3_staff* b) {
            return compare_players_by_current_reputation(&a, &b) < 0;
        });
        int m = 0, keepers = 0;
        for (qx3_staff* s : squad) {
            if (!s) continue;
            ++m;
            if (s->player && s->player->positions[0] >= 15) ++keepers;
        }
        // The weakest go until 48 remain, keeping at least two goalkeepers.
        for (int k = 99; k >= 0 && m > 48; --k) {
            qx3_staff* s = squad[k];
            if (!s) continue;
            if (s->player && s->player->positions[0] >= 15) {
                if (keepers < 3) continue;
                --keepers;
            }
            if (s->club_contracted) d.remove_staff_from_club(s->club_contracted, s, nullptr, 1, 0);
            --m;
        }
    }
}

void merge_b_team_staff() {
    DATABASE& d = database;
    for (int32_t i = 0; i < d.club_count; ++i) {
        qx3_club* senior = d.clubs + i;
        int is_senior = -1;
        qx3_club* b = get_parent_club(senior, &is_senior, 1);
        if (!b || is_senior != 1) continue;
        // Players: the oldest of the B team go first beyond 50 together.
        int n = 0;
        for (qx3_staff* s : senior->squad)
            if (below_staff_count(s)) ++n;
        std::stable_sort(std::begin(b->squad), std::end(b->squad),
                         [](qx3_staff* x, qx3_staff* y) { return compare_staff_by_age(&x, &y) < 0; });
        std::vector<qx3_staff*> leaving;
        for (qx3_staff* s : b->squad) {
            if (!below_staff_count(s)) continue;
            if (++n > 50) leaving.push_back(s);
        }
        for (qx3_staff* s : leaving) d.remove_staff_from_club(b, s, nullptr, 1, 0);
        merge_slots(senior, b, &qx3_club::coaches, 8);
        merge_slots(senior, b, &qx3_club::scouts, 9);
        merge_slots(senior, b, &qx3_club::physios, 10);
        if (qx3_staff* m = b->manager) {
            d.remove_staff_from_club(b, m, nullptr, 1, 0);
            b->manager = nullptr;
            if (!senior->manager) add_staff_to_club(senior, m, m->club_job, &current_date, 1, 0);
        }
        if (senior->assistant_manager && b->assistant_manager) {
            d.remove_staff_from_club(b, b->assistant_manager, nullptr, 1, 0);
            b->assistant_manager = nullptr;
        }
    }
}

bool is_club_active(const qx3_club* club) {
    if (!club || !club->nation) return false;
    const DATABASE& d = database;
    if (club->id >= d.club_count - 2 * d.nation_count) {
        if (is_second_national_team(club)) return false;
        return club->nation->number_staff > 150;
    }
    if (!club->division) return false;
    int is_senior = -1;
    if (get_parent_club(club, &is_senior, 1) && is_senior == 0) return false;
    if (!get_comp(club->division->id)) return false;
    return (club->nation->league_selection & 3) != 0;
}

bool is_club_in_season(const qx3_club* club) { return club && get_club_season_dates(club, nullptr, nullptr) != 0; }

void set_staff_flags(qx3_staff* staff, int value) {
    if (!staff) return;
    if (value & 0x03) staff->playing_squad = static_cast<int8_t>((staff->playing_squad & 0x0C) | value);
    else staff->playing_squad = static_cast<int8_t>((staff->playing_squad & 0x03) | value);
}

bool is_transfer_listed(const qx3_staff* staff, const qx3_club* club) {
    const STAFF_CONTRACT* c = transfer_contract(staff, club);
    if (!c || !(c->transfer_flags & CONTRACT_TRANSFER_LISTED)) return false;
    // A computer-run club does not sell its player/coach.
    return !(!is_team_human_controlled(club, 1, 1, nullptr, 1) && staff->club_job == 15);
}

bool is_available_for_transfer(const qx3_staff* staff, const qx3_club* club) {
    const STAFF_CONTRACT* c = transfer_contract(staff, club);
    return c && (c->transfer_flags & (CONTRACT_TRANSFER_LISTED | CONTRACT_TRANSFER_REQUESTED));
}

bool is_listed_for_loan(const qx3_staff* staff, const qx3_club* club) {
    const STAFF_CONTRACT* c = transfer_contract(staff, club);
    return c && (c->transfer_flags & CONTRACT_LOAN_LISTED);
}

bool has_requested_transfer(const qx3_staff* staff, const qx3_club* club) {
    const STAFF_CONTRACT* c = transfer_contract(staff, club);
    return c && (c->transfer_flags & CONTRACT_TRANSFER_REQUESTED);
}

bool is_free_transfer_nation(const qx3_nation* nation) {
    using namespace well_known;
    if (!nation) return false;
    if (nation_is(nation, BRAZIL)) return true;
    if (!nation->continent) return false;
    if (nation_is(nation, POLAND) || nation_is(nation, TURKEY) || nation_is(nation, CROATIA) || nation_is(nation, RUSSIA))
        return false;
    return is(nation->continent->id, EUROPE);
}

bool is_british_isles_nation(const qx3_nation* nation) {
    using namespace well_known;
    return nation_is(nation, ENGLAND) || nation_is(nation, SCOTLAND) || nation_is(nation, REPUBLIC_OF_IRELAND) ||
           nation_is(nation, WALES) || nation_is(nation, NORTHERN_IRELAND);
}

int change_player_morale(qx3_staff* staff, int d, int unhappiness) {
    if (!staff || !staff->player || d == 0) return 0;
    const int m = staff->player->morale;
    const int t = m + d;
    int v;
    if (d > 0) {
        if (t > 10) v = get_random(21) < t ? m + get_random(d + 1) : m + d;
        else v = m + d;
    } else {
        if (t < 10) {
            // Attribute 20 is leadership.
            int k = (staff->player->attributes[20] + staff->pressure + staff->determination) / 3;
            v = get_random(k) > t ? m + get_random(d - 1) : m + d;
        } else {
            v = m + d;
        }
    }
    v = std::clamp(v, 1, 20);
    if (unhappiness && d > 0 && contract_manager) {
        const STAFF_CONTRACT* c = contract_manager->get_contract_with_club(staff, staff->club_contracted);
        if (c && c->unhappiness_reasons) v = m;
    }
    staff->player->morale = static_cast<uint8_t>(v);
    return v != m ? 1 : 0;
}

int get_colour_family(const qx3_colour* colour) {
    using namespace well_known;
    const int32_t id = colour ? colour->id : -1;
    auto any = [id](std::initializer_list<int32_t> known) {
        for (int32_t k : known)
            if (is(id, k)) return true;
        return false;
    };
    if (any({COLOUR_BROWN_1, COLOUR_BROWN_2})) return 10;
    if (any({COLOUR_BLACK, COLOUR_BLUE_5})) return 1;
    if (any({COLOUR_WHITE})) return 2;
    if (any({COLOUR_GREY_1, COLOUR_GREY_2, COLOUR_GREY_3})) return 3;
    if (any({COLOUR_RED_1, COLOUR_RED_2, COLOUR_RED_3})) return 8;
    if (any({COLOUR_ORANGE_1, COLOUR_ORANGE_2})) return 9;
    if (any({COLOUR_GOLD, COLOUR_YELLOW_1, COLOUR_YELLOW_2})) return 4;
    if (any({COLOUR_GREEN_1, COLOUR_GREEN_2})) return 5;
    if (any({COLOUR_BLUE_1, COLOUR_BLUE_2, COLOUR_BLUE_3, COLOUR_BLUE_4})) return 6;
    if (any({COLOUR_PURPLE_1, COLOUR_PURPLE_2, COLOUR_PURPLE_3, COLOUR_PURPLE_4, COLOUR_PINK})) return 7;
    report_failure(kSource, 16362);
    return 2;
}

bool colours_clash(const qx3_colour* a, const qx3_colour* b) {
    const int fa = get_colour_family(a), fb = get_colour_family(b);
    if (fa == fb) return true;
    auto pair = [&](int x, int y) { return (fa == x && fb == y) || (fa == y && fb == x); };
    if (pair(8, 9) || pair(8, 7)) return true;
    if (pair(6, 7)) {
        const qx3_colour* purple = fa == 7 ? a : b;
        return !(purple && is(purple->id, well_known::COLOUR_PURPLE_3));
    }
    return false;
}

int compare_staff_by_age(const void* pa, const void* pb) {
    const qx3_staff* a = staff_of(pa);
    const qx3_staff* b = staff_of(pb);
    const DB_DATE none;
    const DB_DATE& da = a ? a->date_of_birth : none;
    const DB_DATE& db = b ? b->date_of_birth : none;
    if (da.year != db.year) return da.year < db.year ? -1 : 1;
    if (da.day != db.day) return da.day < db.day ? -1 : 1;
    char na[105] = "", nb[105] = "";
    if (a) database.get_staff_name(a, na, sizeof na, 4);
    if (b) database.get_staff_name(b, nb, sizeof nb, 4);
    return compare_text(na, nb, 1, 0);
}

int compare_players_by_current_reputation(const void* pa, const void* pb) {
    const qx3_staff* a = staff_of(pa);
    const qx3_staff* b = staff_of(pb);
    if (!a || !b) return a == b ? 0 : a ? -1 : 1;
    const int ra = a->player ? a->player->current_reputation : 0;
    const int rb = b->player ? b->player->current_reputation : 0;
    return ra == rb ? 0 : ra > rb ? -1 : 1;
}

namespace {
template <class T> bool among(T* const (&list)[3], const T* x) {
    if (!x) return false;
    for (const T* p : list)
        if (p == x) return true;
    return false;
}
}  // namespace

bool is_rival_club(const qx3_club* club, const qx3_club* other) { return club && among(club->rival_club, other); }
