#pragma once
// South American club seeding: once a season the clubs of the South
// American nations (and Mexico) that enter the Copa Libertadores, by fixed
// places per nation, with the holder and Brazil's cup and championship
// places first; and the fixed field of the Copa Mercosur. Saved in
// "conmebol_seeding.tmp".
#include "uefa_seeding.h"

#include <cstdint>
#include <vector>

struct qx3_club;
struct qx3_nation;

constexpr int CONMEBOL_MAX_NATIONS = 11;
constexpr int CONMEBOL_NATION_ENTRY_BYTES = 10;

struct CONMEBOL_NATION_ENTRY {
    int32_t nation_id = 0;
    qx3_nation* nation = nullptr;
    uint8_t places = 0;
};

class CONMEBOL_SEEDING {
public:
    CONMEBOL_NATION_ENTRY nations[CONMEBOL_MAX_NATIONS];
    uint8_t nation_count = 0;
    int16_t season_year = 0;
    int32_t brazilian_entrant = -1;

    CONMEBOL_SEEDING();
    // 0: the yearly step, once per calendar year; 1: nothing.
    void process_day(int daily);
    void set_brazilian_entrant(const qx3_club* club);
    // 1 for the twenty clubs of the Copa Mercosur field.
    static int is_mercosur_club(const qx3_club* club);
    int save() const;
    int load();

    std::vector<SEEDING_CLUB> build_club_list();
    void allocate_libertadores(const std::vector<SEEDING_CLUB>& list);

private:
    void build_fresh_entries();
};

extern CONMEBOL_SEEDING* conmebol_seeding;
