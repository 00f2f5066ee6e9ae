#include "conmebol_seeding.h"
#include "utils.h"

#include "Database.h"
#include "byte_codec.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "game_state.h"
#include "os.h"
#include "well_known.h"
#include "write_beside.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

CONMEBOL_SEEDING* conmebol_seeding = nullptr;

namespace {

using namespace comp_records;

const char* const kFile = "conmebol_seeding.tmp";

bool sends_clubs(const qx3_nation* n) {
    return n && (nation_is(n, well_known::MEXICO) ||
                 (n->continent && n->continent == continent_at(well_known::SOUTH_AMERICA)));
}

bool free_club(const qx3_club* c) { return c && c->continental_qualification == -1; }

}  // namespace

CONMEBOL_SEEDING::CONMEBOL_SEEDING() {
    if (!load()) build_fresh_entries();
}

void CONMEBOL_SEEDING::build_fresh_entries() {
    using namespace well_known;
    season_year = 0;
    nation_count = 0;
    brazilian_entrant = -1;
    for (int32_t i = 0; i < database.nation_count && nation_count < CONMEBOL_MAX_NATIONS; ++i) {
        qx3_nation* n = &database.nations[i];
        if (!sends_clubs(n)) continue;
        CONMEBOL_NATION_ENTRY& e = nations[nation_count++];
        e.nation_id = n->id;
        e.nation = n;
        e.places = nation_is(n, BRAZIL) || nation_is(n, ARGENTINA)  ? 4
                   : nation_is(n, VENEZUELA) || nation_is(n, MEXICO) ? 1
                                                                     : 3;
    }
}

void CONMEBOL_SEEDING::set_brazilian_entrant(const qx3_club* club) { brazilian_entrant = club ? club->id : -1; }

int CONMEBOL_SEEDING::is_mercosur_club(const qx3_club* club) {
    using namespace well_known;
    if (!club) return 0;
    for (int32_t i : {RIVER_PLATE, BOCA_JUNIORS, INDEPENDIENTE, SAN_LORENZO_DE_ALMAGRO, VELEZ_SARSFIELD,
                      ROSARIO_CENTRAL, CLUBE_ATLETICO_MINEIRO, CRUZEIRO_ESPORTE_CLUBE, SAO_PAULO_FUTEBOL_CLUBE,
                      SOCIEDADE_ESPORTIVA_PALMEIRAS, SPORT_CLUB_CORINTHIANS_PAULISTA, CLUBE_DE_REGATAS_FLAMENGO,
                      CLUBE_DE_REGATAS_VASCO_DA_GAMA, COLO_COLO, UNIV_DE_CHILE, UNIV_CATOLICA, PENAROL,
                      NACIONAL_MONTEVIDEO, OLIMPIA, CERRO_PORTE_O})
        if (club_is(club, i)) return 1;
    return 0;
}

void CONMEBOL_SEEDING::process_day(int daily) {
    if (daily) return;
    if (season_year == static_cast<int16_t>(current_date.year)) return;
    season_year = static_cast<int16_t>(current_date.year);
    std::vector<SEEDING_CLUB> list = build_club_list();
    if (list.empty()) {
        QX_REPORT();
        return;
    }
    allocate_libertadores(list);
}

std::vector<SEEDING_CLUB> CONMEBOL_SEEDING::build_club_list() {
    std::vector<SEEDING_CLUB> list;
    for (int32_t i = 0; i < database.club_count; ++i) {
        qx3_club* c = &database.clubs[i];
        if (!c->nation || is_national_side(c) || !sends_clubs(c->nation)) continue;
        c->continental_qualification = -1;
        list.push_back(make_seeding_club(c));
        clear_unplayed_last_division(c);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const SEEDING_CLUB& a, const SEEDING_CLUB& b) { return compare_seeding_clubs(a, b) < 0; });
    return list;
}

void CONMEBOL_SEEDING::allocate_libertadores(const std::vector<SEEDING_CLUB>& list) {
    using namespace well_known;
    const int32_t id = SOUTH_AMERICAN_COPA_LIBERTADORES;
    auto give = [id](qx3_club* c, uint8_t code) {
        c->continental_qualification = id;
        c->entry_kind = code;
    };
    qx3_club* holder = find_comp_history_team(comp_at(id), 0);
    if (free_club(holder))
        give(holder, 1);
    else
        QX_REPORT();
    for (int i = 0; i < nation_count; ++i) {
        const CONMEBOL_NATION_ENTRY& e = nations[i];
        int count = 0;
        if (nation_is(e.nation, BRAZIL)) {
            qx3_club_comp* cup = comp_at(BRAZILIAN_CUP);
            qx3_club_comp* championship = comp_at(BRAZILIAN_NATIONAL_CHAMPIONSHIP);
            qx3_club* cup_club = find_comp_history_team(cup, 0);
            if (!free_club(cup_club)) cup_club = find_comp_history_team(cup, 1);
            for (qx3_club* c : {cup_club, club_at(brazilian_entrant), find_comp_history_team(championship, 0),
                                find_comp_history_team(championship, 1)})
                if (free_club(c)) {
                    give(c, 2);
                    ++count;
                }
        }
        for (; count < e.places; ++count) {
            qx3_club* c = find_nation_club(list, e.nation_id, 1, 1, 0);
            if (c) give(c, 2);
        }
    }
}

int CONMEBOL_SEEDING::save() const {
    std::string path = make_data_path("QX3_TEMP", kFile);
    std::vector<uint8_t> out;
    out.push_back(nation_count);
    for (int i = 0; i < nation_count; ++i) {
        uint8_t b[CONMEBOL_NATION_ENTRY_BYTES] = {};
        le::put_i32(b, nations[i].nation_id);
        b[8] = nations[i].places;
        out.insert(out.end(), b, b + sizeof b);
    }
    uint8_t b[4];
    le::put_i16(b, season_year);
    out.insert(out.end(), b, b + 2);
    le::put_i32(b, brazilian_entrant);
    out.insert(out.end(), b, b + 4);
    if (write_beside(path, out.data(), out.size()) != BESIDE_RESULT::ok) {
        QX_REPORT();
        return 0;
    }
    return 1;
}

int CONMEBOL_SEEDING::load() {
    std::FILE* f = std::fopen(make_data_path("QX3_TEMP", kFile), "rb");
    if (!f) return 0;
    auto fail = [&](int line) {
        report_failure(__FILE__, line);
        std::fclose(f);
        return 0;
    };
    uint8_t b[CONMEBOL_NATION_ENTRY_BYTES];
    if (std::fread(b, 1, 1, f) != 1) return fail(__LINE__);
    const uint8_t n = b[0];
    if (n > CONMEBOL_MAX_NATIONS) return fail(__LINE__);
    CONMEBOL_NATION_ENTRY loaded[CONMEBOL_MAX_NATIONS];
    for (int i = 0; i < n; ++i) {
        if (std::fread(b, CONMEBOL_NATION_ENTRY_BYTES, 1, f) != 1) return fail(__LINE__);
        loaded[i].nation_id = le::get_i32(b);
        loaded[i].nation = nation_at(loaded[i].nation_id);
        loaded[i].places = b[8];
        if (!loaded[i].nation) return fail(__LINE__);
    }
    if (std::fread(b, 2, 1, f) != 1) return fail(__LINE__);
    const int16_t year = le::get_i16(b);
    int32_t entrant = -1;
    if (saved_version_magnitude() >= 253968) {
        if (std::fread(b, 4, 1, f) != 1) return fail(__LINE__);
        entrant = le::get_i32(b);
    }
    std::fclose(f);
    nation_count = n;
    std::copy(loaded, loaded + n, nations);
    season_year = year;
    brazilian_entrant = entrant;
    return 1;
}
