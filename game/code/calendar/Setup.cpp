#include "Setup.h"

#include "Database.h"
#include "arg_prm.h"
#include "arg_second.h"
#include "aus_nsl.h"
#include "Cup.h"
#include "league.h"
#include "errors.h"
#include "game_state.h"
#include "utils.h"
#include "well_known.h"
#include "den_cup.h"
#include "den_first.h"
#include "den_prm.h"
#include "den_second.h"
#include "bel_fa_cup.h"
#include "bel_first.h"
#include "bel_second.h"
#include "bel_super.h"
#include "bel_third.h"
#include "eng_auto_cup.h"
#include "eng_cc_cup.h"
#include "eng_charity.h"
#include "eng_conf.h"
#include "eng_conf_cup.h"
#include "eng_fa_cup.h"
#include "eng_fa_trophy.h"
#include "eng_first.h"
#include "eng_prm.h"
#include "eng_second.h"
#include "eng_third.h"
#include "fin_cup.h"
#include "fin_first.h"
#include "fin_prm.h"
#include "fra_cup.h"
#include "fra_first.h"
#include "fra_lge_cup.h"
#include "fra_second.h"
#include "fra_super.h"
#include "fra_third.h"
#include "ger_cup.h"
#include "ger_first.h"
#include "ger_lge_cup.h"
#include "ger_regional.h"
#include "ger_second.h"
#include "hol_cup.h"
#include "world_cup.h"
#include "euro_champ.h"
#include "wc_europe_league.h"
#include "euro_champ_qual.h"
#include "hol_first.h"
#include "hol_prm.h"
#include "hol_super.h"
#include "nor_cup.h"
#include "nor_first.h"
#include "nor_prm.h"
#include "por_cup.h"
#include "por_prm.h"
#include "por_second.h"
#include "por_second_b.h"
#include "por_super.h"
#include "rus_cup.h"
#include "jap_emp_cup.h"
#include "jap_j1.h"
#include "jap_j2.h"
#include "jap_j_cup.h"
#include "jap_super.h"
#include "usa_mls.h"
#include "usa_mls_all_stars.h"
#include "usa_open_cup.h"
#include "rus_first.h"
#include "rus_prm.h"
#include "ita_c1_super.h"
#include "ita_c_cup.h"
#include "ita_cup.h"
#include "ita_ser_a.h"
#include "ita_ser_b.h"
#include "ita_serie_c.h"
#include "ita_super.h"
#include "spa_cup.h"
#include "spa_first.h"
#include "spa_second.h"
#include "spa_second_b.h"
#include "spa_super.h"
#include "tur_cup.h"
#include "tur_first.h"
#include "tur_second.h"
#include "tur_super_cup.h"
#include "pol_cup.h"
#include "pol_first.h"
#include "pol_lge_cup.h"
#include "pol_second.h"
#include "pol_super.h"
#include "ire_chal_cup.h"
#include "ire_first.h"
#include "ire_lge_cup.h"
#include "ire_pres_cup.h"
#include "ire_prm.h"
#include "ire_super_cup.h"
#include "nir_charity.h"
#include "nir_cup.h"
#include "nir_first.h"
#include "nir_gold_cup.h"
#include "nir_lge_cup.h"
#include "nir_prm.h"
#include "sco_chal_cup.h"
#include "sco_fa_cup.h"
#include "sco_first.h"
#include "sco_lge_cup.h"
#include "sco_prm.h"
#include "sco_second.h"
#include "sco_third.h"
#include "wel_cup.h"
#include "wel_first.h"
#include "wel_lge_cup.h"
#include "wel_prm_cup.h"
#include "swe_cup.h"
#include "swe_first.h"
#include "swe_prm.h"
#include "swe_second.h"
#include "bra_cup.h"
#include "bra_nat_first.h"
#include "bra_nat_second.h"
#include "bra_nat_third.h"
#include "bra_reg_central.h"
#include "bra_reg_north.h"
#include "bra_reg_northeast.h"
#include "bra_reg_rio.h"
#include "bra_reg_south.h"
#include "bra_reg_sp.h"
#include "bra_shared.h"
#include "cro_cup.h"
#include "cro_first.h"
#include "cro_second.h"
#include "cro_super.h"
#include "gre_cup.h"
#include "gre_prm.h"
#include "gre_second.h"
#include "gre_super.h"

#include <cstdio>
#include <cstring>
#include <new>

void (*comp_created_observer)(const char* class_name, COMP* comp) = nullptr;

namespace {

constexpr const char* kSource = "Setup.cpp";

// Which year a rule or a constructor takes.
enum YEAR : uint8_t { CUR, CUR_1, START, START_1, BRAZIL, Y2000, Y1996 };
enum MONTH : uint8_t { JAN, FEB, MAR, APR, MAY, JUN, JUL, AUG, SEP, OCT, NOV, DEC };
enum WEEKDAY : int16_t { NONE = -1, MON, TUE, WED, THU, FRI, SAT, SUN };

// Flags of a competition of a creator.
constexpr uint8_t EXTRA = 1;           // only with the extra division
constexpr uint8_t IF_CONFED = 2;       // only when CONFEDERATIONS_CUP is in the database
constexpr uint8_t IF_INTER_AMER = 4;   // only when INTER_AMERICAN_CUP is in the database

struct COMP_ENTRY {
    const char* class_name;
    const char* record_name;
    int32_t* index;
    bool league;
    uint8_t flags = 0;
    int8_t year = -1;  // the creator's constructors' year when -1
};

struct RULE {
    int16_t day;
    uint8_t month;
    uint8_t year;
    int16_t weekday;
};

struct CREATOR_ENTRY {
    const char* name;
    bool regional;  // creates only when its continent is in play
    RULE start, end;
    int16_t change_day, change_month;
    uint8_t season_year;
    uint8_t interval;
    int32_t* super_cup;
    int32_t* national_cup;
    int8_t ctor_year;  // -1: creates nothing
    std::vector<COMP_ENTRY> comps;
};

using namespace well_known;
#define L(cls, rec) COMP_ENTRY{#cls, #rec, &rec, true}
#define C(cls, rec) COMP_ENTRY{#cls, #rec, &rec, false}
#define LX(cls, rec, fl) COMP_ENTRY{#cls, #rec, &rec, true, fl}
#define CX(cls, rec, fl) COMP_ENTRY{#cls, #rec, &rec, false, fl}
#define LY(cls, rec, yr) COMP_ENTRY{#cls, #rec, &rec, true, 0, yr}
#define CY(cls, rec, yr) COMP_ENTRY{#cls, #rec, &rec, false, 0, yr}

const RULE JULY_1 = {1, JUL, CUR, SAT};

const CREATOR_ENTRY& creator_entry(int entry) {
    static const CREATOR_ENTRY entries[KEY_NATION_ENTRIES] = {
        {"create_world_cup_comps", false, JULY_1, JULY_1, 25, JUL, Y1996, 2, nullptr, nullptr, CUR,
         {L(WORLD_CUP, FIFA_WORLD_CUP), C(WC_AFRICAN_CUP, WORLD_CUP_AFRICAN_QUALIFYING_SECTION),
          L(WC_ASIA_LEAGUE, WORLD_CUP_ASIAN_QUALIFYING_SECTION), C(WC_CONCACAF_CUP, WORLD_CUP_CONCACAF_QUALIFYING_SECTION),
          L(WC_EUROPE_LEAGUE, WORLD_CUP_EUROPEAN_QUALIFYING_SECTION),
          L(WC_OCEANIA_LEAGUE, WORLD_CUP_OCEANIA_QUALIFYING_SECTION),
          L(WC_SOUTH_AMERICAN_LEAGUE, WORLD_CUP_SOUTH_AMERICAN_QUALIFYING_SECTION)}},
        {"create_other_int_comps", false, JULY_1, JULY_1, 15, AUG, Y2000, 2, nullptr, nullptr, CUR,
         {L(OLYMPICS, FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES), L(EURO_CHAMP, EUROPEAN_FOOTBALL_CHAMPIONSHIP),
          L(EURO_CHAMP_QUAL, EUROPEAN_CHAMPIONSHIP_QUALIFYING), L(AFRICAN_NATIONS, AFRICAN_CUP_OF_NATIONS),
          L(GOLDCUP, COPA_AMERICA), L(OCEANIA_NATIONS, OCEANIA_NATIONS_CUP), L(ASIA_NATIONS, ASIAN_CUP),
          LX(FIFA_CONFED, CONFEDERATIONS_CUP, IF_CONFED)}},
        {"create_world_club_comps", false, JULY_1, JULY_1, 20, JUN, Y2000, 1, nullptr, nullptr, CUR,
         {L(WORLD_CLUB_CHAMP, FIFA_CLUB_WORLD_CHAMPIONSHIP), C(WORLD_CLUB_CUP, WORLD_CLUB_CUP),
          CX(INTER_AMER_CUP, INTER_AMERICAN_CUP, IF_INTER_AMER)}},
        {"create_european_club_comps", true, {23, JUN, CUR, NONE}, {20, MAY, CUR, SAT}, 21, JUN, Y2000, 1, nullptr,
         nullptr, CUR,
         {C(EUROPEAN_CUP, EUROPEAN_CHAMPIONS_CUP), C(UEFA_CUP, UEFA_CUP), C(INTERTOTO_CUP, INTER_TOTO_CUP),
          C(EUR_SUPER_CUP, EUROPEAN_SUPER_CUP)}},
        {"create_north_american_club_comps", true, JULY_1, JULY_1, 21, FEB, Y2000, 1, nullptr, nullptr, START,
         {C(CON_CHAMP, CONCACAF_CHAMPIONS_CUP), L(CON_MERC_CUP, CONCACAF_MERCONORTE_CUP)}},
        {"create_south_american_club_comps", true, JULY_1, JULY_1, 10, JAN, Y2000, 1, nullptr, nullptr, CUR,
         {L(CONMEBOL_LIBER, SOUTH_AMERICAN_COPA_LIBERTADORES), L(CONMEBOL_MERC, SOUTH_AMERICAN_COPA_MERCOSUR)}},
        {"create_asian_club_comps", true, JULY_1, JULY_1, 28, AUG, Y2000, 1, nullptr, nullptr, -1, {}},
        {"create_oceania_club_comps", true, JULY_1, JULY_1, 21, JUL, Y2000, 1, nullptr, nullptr, CUR,
         {L(OCEANIA_CLUB_CHAMP, OCEANIA_CLUB_CHAMPIONSHIP)}},
        {"create_argentine_comps", false, {23, AUG, CUR, SAT}, {19, JUL, CUR_1, SUN}, 1, AUG, CUR, 1, nullptr,
         nullptr, CUR, {L(ARG_PRM, ARGENTINE_PREMIER_DIVISION), L(ARG_SECOND, ARGENTINE_SECOND_DIVISION)}},
        {"create_australian_comps", false, {2, OCT, CUR, SAT}, {10, JUN, CUR_1, SAT}, 20, JUL, CUR, 1, nullptr,
         nullptr, CUR, {L(AUS_NSL, AUSTRALIAN_NATIONAL_SOCCER_LEAGUE)}},
        {"create_belgian_comps", false, {3, AUG, CUR, SAT}, {1, JUN, CUR_1, SUN}, 20, JUN, CUR, 1, &BELGIAN_SUPER_CUP,
         nullptr, CUR,
         {L(BEL_FIRST, BELGIAN_FIRST_DIVISION), L(BEL_SECOND, BELGIAN_SECOND_DIVISION),
          L(BEL_THIRD, BELGIAN_THIRD_DIVISION), C(BEL_FA_CUP, BELGIAN_CUP), C(BEL_SUPER, BELGIAN_SUPER_CUP)}},
        {"create_brazilian_comps", false, {18, JAN, BRAZIL, SUN}, {14, DEC, BRAZIL, SUN}, 12, JAN, BRAZIL, 1, nullptr,
         nullptr, BRAZIL,
         {L(BRA_NAT_FIRST, BRAZILIAN_NATIONAL_CHAMPIONSHIP), L(BRA_NAT_SECOND, BRAZILIAN_NATIONAL_SECOND_DIVISION),
          L(BRA_NAT_THIRD, BRAZILIAN_NATIONAL_THIRD_DIVISION), L(BRA_REG_SP, BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP),
          L(BRA_REG_RIO, BRAZILIAN_RIO_STATE_CHAMPIONSHIP), L(BRA_REG_NORTH, BRAZILIAN_NORTH_REGIONAL_CHAMPIONSHIP),
          L(BRA_REG_NORTHEAST, BRAZILIAN_NORTHEAST_REGIONAL_CHAMPIONSHIP),
          L(BRA_REG_CENTRAL, BRAZILIAN_CENTRAL_REGIONAL_CHAMPIONSHIP),
          L(BRA_REG_SOUTH, BRAZILIAN_SOUTH_REGIONAL_CHAMPIONSHIP), C(BRA_CUP, BRAZILIAN_CUP)}},
        {"create_croatian_comps", false, {24, JUL, CUR, SAT}, {14, MAY, CUR_1, SAT}, 20, JUN, CUR, 1, nullptr,
         nullptr, CUR,
         {L(CRO_FIRST, CROATIAN_FIRST_DIVISION), L(CRO_SECOND, CROATIAN_SECOND_DIVISION), C(CRO_CUP, CROATIAN_CUP),
          C(CRO_SUPER, CROATIAN_SUPER_CUP)}},
        {"create_danish_comps", false, {27, JUL, CUR, SUN}, {14, JUN, CUR_1, SUN}, 20, JUN, CUR, 1, nullptr, nullptr,
         CUR,
         {L(DEN_PRM, DANISH_PREMIER_DIVISION), L(DEN_FIRST, DANISH_FIRST_DIVISION),
          L(DEN_SECOND, DANISH_SECOND_DIVISION), C(DEN_CUP, DANISH_CUP)}},
        {"create_english_comps", false, {10, AUG, CUR, SAT}, {24, MAY, CUR_1, SAT}, 20, JUN, CUR, 1,
         &ENGLISH_CHARITY_SHIELD, nullptr, CUR,
         {L(ENG_PRM, ENGLISH_PREMIER_DIVISION), L(ENG_FIRST, ENGLISH_FIRST_DIVISION),
          L(ENG_SECOND, ENGLISH_SECOND_DIVISION), L(ENG_THIRD, ENGLISH_THIRD_DIVISION),
          LX(ENG_CONF, ENGLISH_CONFERENCE, EXTRA), C(ENG_FA_CUP, ENGLISH_FA_CUP), C(ENG_CC_CUP, ENGLISH_LEAGUE_CUP),
          C(ENG_AUTO_CUP, ENGLISH_AUTOGLASS_TROPHY), C(ENG_CHARITY, ENGLISH_CHARITY_SHIELD),
          CX(ENG_FA_TROPHY, ENGLISH_FA_TROPHY, EXTRA), CX(ENG_CONF_CUP, ENGLISH_CONFERENCE_CUP, EXTRA)}},
        {"create_finnish_comps", false, {29, APR, START, SAT}, {12, NOV, CUR_1, SUN}, 27, DEC, START, 1, nullptr,
         nullptr, START,
         {L(FIN_PRM, FINNISH_PREMIER_DIVISION), L(FIN_FIRST, FINNISH_FIRST_DIVISION), C(FIN_CUP, FINNISH_CUP)}},
        {"create_french_comps", false, {9, AUG, CUR, SAT}, {24, MAY, CUR_1, SAT}, 20, JUN, CUR, 1,
         &FRENCH_CHAMPIONS_TROPHY, nullptr, CUR,
         {L(FRA_FIRST, FRENCH_FIRST_DIVISION), L(FRA_SECOND, FRENCH_SECOND_DIVISION), L(FRA_THIRD, FRENCH_NATIONAL),
          C(FRA_CUP, FRENCH_CUP), C(FRA_LGE_CUP, FRENCH_LEAGUE_CUP), C(FRA_SUPER, FRENCH_CHAMPIONS_TROPHY)}},
        {"create_german_comps", false, {10, AUG, CUR, SAT}, {14, JUN, CUR_1, SAT}, 20, JUN, CUR, 1, nullptr, nullptr,
         CUR,
         {L(GER_FIRST, GERMAN_FIRST_DIVISION), L(GER_SECOND, GERMAN_SECOND_DIVISION),
          LX(GER_REGIONAL, GERMAN_REGIONAL, EXTRA), C(GER_CUP, GERMAN_CUP), C(GER_LGE_CUP, GERMAN_LEAGUE_CUP)}},
        {"create_greek_comps", false, {15, AUG, CUR, SAT}, {21, MAY, CUR_1, SAT}, 20, JUN, CUR, 1, nullptr, nullptr,
         CUR,
         {L(GRE_PRM, GREEK_PREMIER_DIVISION), L(GRE_SECOND, GREEK_SECOND_DIVISION), L(GRE_CUP, GREEK_CUP),
          C(GRE_SUPER, GREEK_SUPER_CUP)}},
        {"create_dutch_comps", false, {16, AUG, CUR, SAT}, {7, JUN, CUR_1, SAT}, 20, JUN, CUR, 1, nullptr, nullptr,
         CUR,
         {L(HOL_PRM, DUTCH_KPN_TELECOMPETITION), L(HOL_FIRST, DUTCH_TOTO_DIVISION), L(HOL_CUP, DUTCH_AMSTEL_CUP),
          C(HOL_SUPER, DUTCH_SUPER_CUP)}},
        {"create_irish_comps", false, {1, AUG, CUR, SUN}, {23, APR, CUR_1, SUN}, 20, JUN, CUR, 1, &IRISH_SUPER_CUP,
         &IRISH_SENIOR_CHALLENGE_CUP, CUR,
         {L(IRE_PRM, IRISH_PREMIER_DIVISION), L(IRE_FIRST, IRISH_FIRST_DIVISION),
          C(IRE_CHAL_CUP, IRISH_SENIOR_CHALLENGE_CUP), C(IRE_LGE_CUP, IRISH_LEAGUE_CUP),
          C(IRE_SUPER_CUP, IRISH_SUPER_CUP), C(IRE_PRES_CUP, IRISH_PRESIDENTS_CUP)}},
        {"create_italian_comps", false, {6, SEP, CUR, SUN}, {8, JUN, CUR_1, SUN}, 20, JUN, CUR, 1, &ITALIAN_SUPER_CUP,
         nullptr, CUR,
         {L(ITA_SER_A, ITALIAN_SERIE_A), L(ITA_SER_B, ITALIAN_SERIE_B), L(ITA_SER_C1A, ITALIAN_SERIE_C1_A),
          L(ITA_SER_C1B, ITALIAN_SERIE_C1_B), LX(ITA_SER_C2A, ITALIAN_SERIE_C2_A, EXTRA),
          LX(ITA_SER_C2B, ITALIAN_SERIE_C2_B, EXTRA), LX(ITA_SER_C2C, ITALIAN_SERIE_C2_C, EXTRA),
          L(ITA_CUP, ITALIAN_CUP), L(ITA_C_CUP, ITALIAN_SERIE_C_CUP), C(ITA_SUPER, ITALIAN_SUPER_CUP),
          C(ITA_C1_SUPER, ITALIAN_SERIE_C1_SUPER_CUP)}},
        {"create_japanese_comps", false, {14, MAR, START, SAT}, {28, NOV, START, SAT}, 25, JAN, START, 1, nullptr,
         nullptr, START,
         {L(JAP_J1, JAPANESE_J_LEAGUE_1), L(JAP_J2, JAPANESE_J_LEAGUE_2), C(JAP_EMP_CUP, JAPANESE_EMPEROR_S_CUP),
          C(JAP_J_CUP, JAPANESE_YAMAZAKI_NABISCO_CUP), C(JAP_SUPER, JAPANESE_XEROX_SUPER_CUP)}},
        {"create_northern_irish_comps", false, {12, AUG, CUR, SAT}, {5, MAY, CUR_1, SAT}, 20, JUN, CUR, 1,
         &NORTHERN_IRISH_CHARITY_SHIELD, &NORTHERN_IRISH_CUP, CUR,
         {L(NIR_PRM, NORTHERN_IRELAND_PREMIER_DIVISION), L(NIR_FIRST, NORTHERN_IRELAND_FIRST_DIVISION),
          C(NIR_CUP, NORTHERN_IRISH_CUP), C(NIR_LGE_CUP, NORTHERN_IRISH_LEAGUE_CUP),
          C(NIR_GOLD_CUP, NORTHERN_IRISH_GOLD_CUP), C(NIR_CHARITY, NORTHERN_IRISH_CHARITY_SHIELD)}},
        {"create_norwegian_comps", false, {12, APR, START, SUN}, {31, OCT, CUR_1, SUN}, 27, NOV, START, 1, nullptr,
         nullptr, START,
         {L(NOR_PRM, NORWEGIAN_PREMIER_DIVISION), L(NOR_FIRST, NORWEGIAN_FIRST_DIVISION), C(NOR_CUP, NORWEGIAN_CUP)}},
        {"create_polish_comps", false, {17, JUL, CUR, SAT}, {27, MAY, CUR_1, SAT}, 20, JUN, CUR, 1, nullptr, nullptr,
         CUR,
         {L(POL_FIRST, POLISH_FIRST_DIVISION), L(POL_SECOND, POLISH_SECOND_DIVISION), C(POL_CUP, POLISH_FA_CUP),
          C(POL_LGE_CUP, POLISH_LEAGUE_CUP), C(POL_SUPER, POLISH_SUPER_CUP)}},
        {"create_portuguese_comps", false, {25, AUG, CUR, SUN}, {8, JUN, CUR_1, SUN}, 20, JUN, CUR, 1,
         &PORTUGUESE_SUPER_CUP, nullptr, CUR,
         {L(POR_PRM, PORTUGUESE_PREMIER_DIVISION), L(POR_SECOND, PORTUGUESE_SECOND_DIVISION),
          LX(POR_SECOND_B, PORTUGUESE_SECOND_DIVISION_B, EXTRA), C(POR_CUP, PORTUGUESE_CUP),
          C(POR_SUPER, PORTUGUESE_SUPER_CUP)}},
        {"create_russian_comps", false, {25, MAR, START, SAT}, {12, NOV, START, SUN}, 27, DEC, START, 1, nullptr,
         nullptr, START,
         {LY(RUS_PRM, RUSSIAN_PREMIER_DIVISION, START), LY(RUS_FIRST, RUSSIAN_FIRST_DIVISION, START),
          CY(RUS_CUP, RUSSIAN_CUP, CUR)}},
        {"create_scottish_comps", false, {2, AUG, CUR, SAT}, {24, MAY, CUR_1, SAT}, 20, JUN, Y2000, 1, nullptr,
         nullptr, CUR,
         {L(SCO_PRM, SCOTTISH_PREMIER_DIVISION), L(SCO_FIRST, SCOTTISH_FIRST_DIVISION),
          L(SCO_SECOND, SCOTTISH_SECOND_DIVISION), L(SCO_THIRD, SCOTTISH_THIRD_DIVISION),
          C(SCO_FA_CUP, SCOTTISH_CUP), C(SCO_LGE_CUP, SCOTTISH_LEAGUE_CUP),
          C(SCO_CHAL_CUP, SCOTTISH_LEAGUE_CHALLENGE_CUP)}},
        {"create_spanish_comps", false, {1, SEP, CUR, SUN}, {14, JUN, CUR_1, SAT}, 20, JUN, CUR, 1, &SPANISH_SUPER_CUP,
         nullptr, CUR,
         {L(SPA_FIRST, SPANISH_FIRST_DIVISION), L(SPA_SECOND, SPANISH_SECOND_DIVISION),
          LX(SPA_SECOND_B, SPANISH_SECOND_DIVISION_B, EXTRA), C(SPA_CUP, SPANISH_CUP),
          C(SPA_SUPER, SPANISH_SUPER_CUP)}},
        {"create_swedish_comps", false, {6, APR, START, SUN}, {26, OCT, START, SUN}, 27, DEC, START, 1, nullptr,
         nullptr, START,
         {LY(SWE_PRM, SWEDISH_PREMIER_DIVISION, START), LY(SWE_FIRST, SWEDISH_FIRST_DIVISION, START),
          COMP_ENTRY{"SWE_SECOND", "SWEDISH_SECOND_DIVISION", &SWEDISH_SECOND_DIVISION, true, EXTRA, START},
          CY(SWE_CUP, SWEDISH_CUP, CUR)}},
        {"create_turkish_comps", false, {8, AUG, CUR, SUN}, {21, MAY, CUR_1, SUN}, 20, JUN, CUR, 1, nullptr, nullptr,
         CUR,
         {L(TUR_FIRST, TURKISH_FIRST_DIVISION), L(TUR_SECOND, TURKISH_SECOND_DIVISION), C(TUR_CUP, TURKISH_CUP),
          L(TUR_SUPER_CUP, TURKISH_FOOTBALL_WRITERS_ASSOCIATION_CUP)}},
        {"create_united_states_comps", false, {22, MAR, START, SAT}, {6, JAN, START_1, WED}, 20, FEB, START, 1,
         nullptr, nullptr, START,
         {L(USA_MLS, AMERICAN_MAJOR_LEAGUE), C(USA_OPEN_CUP, US_OPEN_CUP), C(USA_MLS_ALL_STARS, AMERICAN_MLS_ALL_STARS)}},
        {"create_welsh_comps", false, {19, AUG, CUR, SAT}, {6, MAY, CUR_1, SAT}, 20, JUN, CUR, 1, nullptr, nullptr,
         CUR,
         {L(WEL_FIRST, WELSH_PREMIER_DIVISION), C(WEL_CUP, WELSH_CUP), L(WEL_LGE_CUP, WELSH_LEAGUE_CUP),
          L(WEL_PRM_CUP, WELSH_PREMIER_CUP)}},
    };
    return entries[entry];
}

int16_t year_of(uint8_t kind) {
    const int16_t cur = static_cast<int16_t>(current_date.year);
    const int16_t start = static_cast<int16_t>(game_start_date.year);
    switch (kind) {
        case CUR: return cur;
        case CUR_1: return static_cast<int16_t>(cur + 1);
        case START: return start;
        case START_1: return static_cast<int16_t>(start + 1);
        case BRAZIL: return brazil::season_year_for_start(game_start_date);
        case Y2000: return 2000;
        default: return 1996;
    }
}

qx3_club_comp* comp_record(int32_t index) {
    return index >= 0 && index < database.club_comp_count ? &database.club_comps[index] : nullptr;
}

bool included(const COMP_ENTRY& c, bool extra, bool confed, bool inter_amer) {
    if ((c.flags & EXTRA) && !extra) return false;
    if ((c.flags & IF_CONFED) && !confed) return false;
    if ((c.flags & IF_INTER_AMER) && !inter_amer) return false;
    return true;
}

void write_calendar(int entry_number, KEY_NATION* entry) {
    const CREATOR_ENTRY& s = creator_entry(entry_number);
    entry->start_day = s.start.day;
    entry->start_month = s.start.month;
    entry->start_year = year_of(s.start.year);
    entry->start_weekday = s.start.weekday;
    entry->end_day = s.end.day;
    entry->end_month = s.end.month;
    entry->end_year = year_of(s.end.year);
    entry->end_weekday = s.end.weekday;
    entry->change_day = DATE::from_day_month_year(s.change_day, s.change_month, 2000, -1).day;
    entry->base_year = year_of(s.season_year);
    entry->year_step = static_cast<int8_t>(s.interval);
    entry->super_cup = s.super_cup ? comp_record(*s.super_cup) : nullptr;
    if (s.national_cup) entry->main_cup = comp_record(*s.national_cup);
}

// The competition classes built so far, by class name: each is made with
// the constructors' year and its record, and sets itself up or takes up its
// saved state. A class not in the table is made as the framework's base.
using COMP_MAKER = COMP* (*)(int16_t year, qx3_club_comp* record);
template <class T> COMP* make_comp(int16_t year, qx3_club_comp* record) {
    return new (std::nothrow) T(year, record);
}
struct COMP_FACTORY {
    const char* class_name;
    COMP_MAKER make;
};
const COMP_FACTORY kFactories[] = {
    {"ENG_PRM", make_comp<ENG_PRM>},       {"ENG_FIRST", make_comp<ENG_FIRST>}, {"ENG_SECOND", make_comp<ENG_SECOND>},
    {"ENG_THIRD", make_comp<ENG_THIRD>},   {"ENG_CONF", make_comp<ENG_CONF>},
    {"FRA_FIRST", make_comp<FRA_FIRST>},   {"FRA_SECOND", make_comp<FRA_SECOND>}, {"FRA_THIRD", make_comp<FRA_THIRD>},
    {"SCO_PRM", make_comp<SCO_PRM>},       {"SCO_FIRST", make_comp<SCO_FIRST>}, {"SCO_SECOND", make_comp<SCO_SECOND>},
    {"SCO_THIRD", make_comp<SCO_THIRD>},
    {"GER_FIRST", make_comp<GER_FIRST>},   {"GER_SECOND", make_comp<GER_SECOND>},
    {"GER_REGIONAL", make_comp<GER_REGIONAL>},
    {"GER_CUP", make_comp<GER_CUP>},       {"GER_LGE_CUP", make_comp<GER_LGE_CUP>},
    {"HOL_PRM", make_comp<HOL_PRM>},       {"HOL_FIRST", make_comp<HOL_FIRST>}, {"HOL_CUP", make_comp<HOL_CUP>},
    {"HOL_SUPER", make_comp<HOL_SUPER>},
    {"DEN_PRM", make_comp<DEN_PRM>},       {"DEN_FIRST", make_comp<DEN_FIRST>}, {"DEN_SECOND", make_comp<DEN_SECOND>},
    {"DEN_CUP", make_comp<DEN_CUP>},
    {"FIN_PRM", make_comp<FIN_PRM>},       {"FIN_FIRST", make_comp<FIN_FIRST>}, {"FIN_CUP", make_comp<FIN_CUP>},
    {"NOR_PRM", make_comp<NOR_PRM>},       {"NOR_FIRST", make_comp<NOR_FIRST>}, {"NOR_CUP", make_comp<NOR_CUP>},
    {"IRE_PRM", make_comp<IRE_PRM>},       {"IRE_FIRST", make_comp<IRE_FIRST>},
    {"IRE_CHAL_CUP", make_comp<IRE_CHAL_CUP>}, {"IRE_LGE_CUP", make_comp<IRE_LGE_CUP>},
    {"IRE_PRES_CUP", make_comp<IRE_PRES_CUP>}, {"IRE_SUPER_CUP", make_comp<IRE_SUPER_CUP>},
    {"NIR_PRM", make_comp<NIR_PRM>},       {"NIR_FIRST", make_comp<NIR_FIRST>}, {"NIR_CUP", make_comp<NIR_CUP>},
    {"NIR_GOLD_CUP", make_comp<NIR_GOLD_CUP>}, {"NIR_LGE_CUP", make_comp<NIR_LGE_CUP>},
    {"NIR_CHARITY", make_comp<NIR_CHARITY>},
    {"WEL_FIRST", make_comp<WEL_FIRST>},   {"WEL_CUP", make_comp<WEL_CUP>}, {"WEL_LGE_CUP", make_comp<WEL_LGE_CUP>},
    {"WEL_PRM_CUP", make_comp<WEL_PRM_CUP>},
    {"BEL_FIRST", make_comp<BEL_FIRST>},   {"BEL_SECOND", make_comp<BEL_SECOND>}, {"BEL_THIRD", make_comp<BEL_THIRD>},
    {"BEL_FA_CUP", make_comp<BEL_FA_CUP>}, {"BEL_SUPER", make_comp<BEL_SUPER>},
    {"SWE_PRM", make_comp<SWE_PRM>},       {"SWE_FIRST", make_comp<SWE_FIRST>}, {"SWE_SECOND", make_comp<SWE_SECOND>},
    {"SWE_CUP", make_comp<SWE_CUP>},
    {"ENG_FA_CUP", make_comp<ENG_FA_CUP>}, {"ENG_CC_CUP", make_comp<ENG_CC_CUP>},
    {"ENG_AUTO_CUP", make_comp<ENG_AUTO_CUP>}, {"ENG_CHARITY", make_comp<ENG_CHARITY>},
    {"ENG_FA_TROPHY", make_comp<ENG_FA_TROPHY>}, {"ENG_CONF_CUP", make_comp<ENG_CONF_CUP>},
    {"SCO_FA_CUP", make_comp<SCO_FA_CUP>}, {"SCO_LGE_CUP", make_comp<SCO_LGE_CUP>},
    {"SCO_CHAL_CUP", make_comp<SCO_CHAL_CUP>},
    {"ARG_PRM", make_comp<ARG_PRM>},
    {"ARG_SECOND", make_comp<ARG_SECOND>},
    {"AUS_NSL", make_comp<AUS_NSL>},
    {"POR_PRM", make_comp<POR_PRM>},
    {"POR_SECOND", make_comp<POR_SECOND>},
    {"POR_SECOND_B", make_comp<POR_SECOND_B>},
    {"POR_CUP", make_comp<POR_CUP>},
    {"POR_SUPER", make_comp<POR_SUPER>},
    {"RUS_PRM", make_comp<RUS_PRM>},       {"RUS_FIRST", make_comp<RUS_FIRST>}, {"RUS_CUP", make_comp<RUS_CUP>},
    {"ITA_SER_A", make_comp<ITA_SER_A>},
    {"ITA_SER_B", make_comp<ITA_SER_B>},
    {"ITA_SER_C1A", make_comp<ITA_SER_C1A>},
    {"ITA_SER_C1B", make_comp<ITA_SER_C1B>},
    {"ITA_SER_C2A", make_comp<ITA_SER_C2A>},
    {"ITA_SER_C2B", make_comp<ITA_SER_C2B>},
    {"ITA_SER_C2C", make_comp<ITA_SER_C2C>},
    {"ITA_CUP", make_comp<ITA_CUP>},
    {"ITA_C_CUP", make_comp<ITA_C_CUP>},
    {"ITA_SUPER", make_comp<ITA_SUPER>},
    {"ITA_C1_SUPER", make_comp<ITA_C1_SUPER>},
    {"JAP_J1", make_comp<JAP_J1>},
    {"JAP_J2", make_comp<JAP_J2>},
    {"JAP_EMP_CUP", make_comp<JAP_EMP_CUP>},
    {"JAP_J_CUP", make_comp<JAP_J_CUP>},
    {"JAP_SUPER", make_comp<JAP_SUPER>},
    {"USA_MLS", make_comp<USA_MLS>},
    {"USA_OPEN_CUP", make_comp<USA_OPEN_CUP>},
    {"USA_MLS_ALL_STARS", make_comp<USA_MLS_ALL_STARS>},
    {"FRA_CUP", make_comp<FRA_CUP>},       {"FRA_LGE_CUP", make_comp<FRA_LGE_CUP>}, {"FRA_SUPER", make_comp<FRA_SUPER>},
    {"SPA_FIRST", make_comp<SPA_FIRST>},
    {"SPA_SECOND", make_comp<SPA_SECOND>},
    {"SPA_SECOND_B", make_comp<SPA_SECOND_B>},
    {"SPA_CUP", make_comp<SPA_CUP>},
    {"SPA_SUPER", make_comp<SPA_SUPER>},
    {"BRA_NAT_FIRST", make_comp<BRA_NAT_FIRST>},
    {"BRA_NAT_SECOND", make_comp<BRA_NAT_SECOND>},
    {"BRA_NAT_THIRD", make_comp<BRA_NAT_THIRD>},
    {"BRA_REG_SP", make_comp<BRA_REG_SP>},
    {"BRA_REG_RIO", make_comp<BRA_REG_RIO>},
    {"BRA_REG_NORTH", make_comp<BRA_REG_NORTH>},
    {"BRA_REG_NORTHEAST", make_comp<BRA_REG_NORTHEAST>},
    {"BRA_REG_CENTRAL", make_comp<BRA_REG_CENTRAL>},
    {"BRA_REG_SOUTH", make_comp<BRA_REG_SOUTH>},
    {"BRA_CUP", make_comp<BRA_CUP>},
    {"CRO_FIRST", make_comp<CRO_FIRST>},
    {"CRO_SECOND", make_comp<CRO_SECOND>},
    {"CRO_CUP", make_comp<CRO_CUP>},
    {"CRO_SUPER", make_comp<CRO_SUPER>},
    {"GRE_PRM", make_comp<GRE_PRM>},
    {"GRE_SECOND", make_comp<GRE_SECOND>},
    {"GRE_CUP", make_comp<GRE_CUP>},
    {"GRE_SUPER", make_comp<GRE_SUPER>},
    {"TUR_FIRST", make_comp<TUR_FIRST>},   {"TUR_SECOND", make_comp<TUR_SECOND>}, {"TUR_CUP", make_comp<TUR_CUP>},
    {"TUR_SUPER_CUP", make_comp<TUR_SUPER_CUP>},
    {"POL_FIRST", make_comp<POL_FIRST>},   {"POL_SECOND", make_comp<POL_SECOND>}, {"POL_CUP", make_comp<POL_CUP>},
    {"POL_LGE_CUP", make_comp<POL_LGE_CUP>}, {"POL_SUPER", make_comp<POL_SUPER>},
    {"WORLD_CUP", make_comp<WORLD_CUP>}, {"EURO_CHAMP", make_comp<EURO_CHAMP>},
    {"WC_EUROPE_LEAGUE", make_comp<WC_EUROPE_LEAGUE>}, {"EURO_CHAMP_QUAL", make_comp<EURO_CHAMP_QUAL>},
};

COMP_MAKER find_maker(const char* class_name) {
    for (const COMP_FACTORY& f : kFactories)
        if (std::strcmp(f.class_name, class_name) == 0) return f.make;
    return nullptr;
}

int32_t run_creator(int entry_number, KEY_NATION* entry) {
    const CREATOR_ENTRY& s = creator_entry(entry_number);
    if (!entry) {
        report_failure(kSource, 100 + entry_number);
        return 0;
    }
    write_calendar(entry_number, entry);
    entry->comps.clear();
    entry->comp_count = 0;
    if (s.ctor_year < 0) return 1;
    if (s.regional && !is_continent_in_play(entry->region)) return 1;

    const bool extra = entry->nation && (entry->nation->league_selection & 4) != 0;
    const bool confed = well_known::CONFEDERATIONS_CUP != -1;
    const bool inter_amer = well_known::INTER_AMERICAN_CUP != -1;
    for (const COMP_ENTRY& c : s.comps) {
        if (!included(c, extra, confed, inter_amer)) continue;
        qx3_club_comp* record = comp_record(*c.index);
        if (!record) {
            // Never hand a constructor a record that is not in the table:
            // the competition is left out and the report names it.
            char detail[200];
            std::snprintf(detail, sizeof detail, "v%s %s %d (%s() : no %s competition record)", get_version_text(),
                          kSource, 200 + entry_number, s.name, c.record_name);
            show_message_box("Error", detail);
            continue;
        }
        int16_t year = year_of(static_cast<uint8_t>(c.year >= 0 ? c.year : s.ctor_year));
        COMP* comp = nullptr;
        if (COMP_MAKER make = find_maker(c.class_name)) {
            comp = make(year, record);
            if (comp && comp_created_observer) comp_created_observer(c.class_name, comp);
            entry->comps.push_back(comp);
            continue;
        }
        if (c.league)
            comp = new (std::nothrow) LEAGUE();
        else
            comp = new (std::nothrow) CUP();
        if (comp) {
            comp->record = record;
            comp->season_year = year;
            // A loaded game left the competition's working file in the
            // temporary folder: the competition takes up its saved state.
            // A new game has emptied the folder, so nothing is found there.
            comp->load_from_disk(1);
            if (comp_created_observer) comp_created_observer(c.class_name, comp);
        }
        entry->comps.push_back(comp);
    }
    entry->comp_count = static_cast<int32_t>(entry->comps.size());
    return 1;
}

template <int N> int32_t creator(KEY_NATION* entry) { return run_creator(N, entry); }

}  // namespace

const KEY_NATION_CREATOR key_nation_creators[KEY_NATION_ENTRIES] = {
    create_world_cup_comps,      create_other_int_comps,       create_world_club_comps,
    create_european_club_comps,  create_north_american_club_comps, create_south_american_club_comps,
    create_asian_club_comps,     create_oceania_club_comps,    create_argentine_comps,
    create_australian_comps,     create_belgian_comps,         create_brazilian_comps,
    create_croatian_comps,       create_danish_comps,          create_english_comps,
    create_finnish_comps,        create_french_comps,          create_german_comps,
    create_greek_comps,          create_dutch_comps,           create_irish_comps,
    create_italian_comps,        create_japanese_comps,        create_northern_irish_comps,
    create_norwegian_comps,      create_polish_comps,          create_portuguese_comps,
    create_russian_comps,        create_scottish_comps,        create_spanish_comps,
    create_swedish_comps,        create_turkish_comps,         create_united_states_comps,
    create_welsh_comps,
};

void write_preliminary_season(int entry, KEY_NATION* e) {
    if (entry < 0 || entry >= KEY_NATION_ENTRIES || !e) return;
    write_calendar(entry, e);
    e->season_start = DATE::from_day_month_year(e->start_day, e->start_month, e->start_year, e->start_weekday);
    e->season_end = DATE::from_day_month_year(e->end_day, e->end_month, e->end_year, e->end_weekday);
}

const char* get_key_nation_creator_name(int entry) {
    return entry >= 0 && entry < KEY_NATION_ENTRIES ? creator_entry(entry).name : "";
}

int get_key_nation_comp_classes(int entry, bool extra, bool confed, bool inter_amer, CREATED_COMP_CLASS* out,
                                int capacity) {
    if (entry < 0 || entry >= KEY_NATION_ENTRIES) return 0;
    int n = 0;
    for (const COMP_ENTRY& c : creator_entry(entry).comps)
        if (included(c, extra, confed, inter_amer) && n < capacity) out[n++] = {c.class_name, c.record_name, c.league};
    return n;
}

int32_t create_world_cup_comps(KEY_NATION* e) { return creator<0>(e); }
int32_t create_other_int_comps(KEY_NATION* e) { return creator<1>(e); }
int32_t create_world_club_comps(KEY_NATION* e) { return creator<2>(e); }
int32_t create_european_club_comps(KEY_NATION* e) { return creator<3>(e); }
int32_t create_north_american_club_comps(KEY_NATION* e) { return creator<4>(e); }
int32_t create_south_american_club_comps(KEY_NATION* e) { return creator<5>(e); }
int32_t create_asian_club_comps(KEY_NATION* e) { return creator<6>(e); }
int32_t create_oceania_club_comps(KEY_NATION* e) { return creator<7>(e); }
int32_t create_argentine_comps(KEY_NATION* e) { return creator<8>(e); }
int32_t create_australian_comps(KEY_NATION* e) { return creator<9>(e); }
int32_t create_belgian_comps(KEY_NATION* e) { return creator<10>(e); }
int32_t create_brazilian_comps(KEY_NATION* e) { return creator<11>(e); }
int32_t create_croatian_comps(KEY_NATION* e) { return creator<12>(e); }
int32_t create_danish_comps(KEY_NATION* e) { return creator<13>(e); }
int32_t create_english_comps(KEY_NATION* e) { return creator<14>(e); }
int32_t create_finnish_comps(KEY_NATION* e) { return creator<15>(e); }
int32_t create_french_comps(KEY_NATION* e) { return creator<16>(e); }
int32_t create_german_comps(KEY_NATION* e) { return creator<17>(e); }
int32_t create_greek_comps(KEY_NATION* e) { return creator<18>(e); }
int32_t create_dutch_comps(KEY_NATION* e) { return creator<19>(e); }
int32_t create_irish_comps(KEY_NATION* e) { return creator<20>(e); }
int32_t create_italian_comps(KEY_NATION* e) { return creator<21>(e); }
int32_t create_japanese_comps(KEY_NATION* e) { return creator<22>(e); }
int32_t create_northern_irish_comps(KEY_NATION* e) { return creator<23>(e); }
int32_t create_norwegian_comps(KEY_NATION* e) { return creator<24>(e); }
int32_t create_polish_comps(KEY_NATION* e) { return creator<25>(e); }
int32_t create_portuguese_comps(KEY_NATION* e) { return creator<26>(e); }
int32_t create_russian_comps(KEY_NATION* e) { return creator<27>(e); }
int32_t create_scottish_comps(KEY_NATION* e) { return creator<28>(e); }
int32_t create_spanish_comps(KEY_NATION* e) { return creator<29>(e); }
int32_t create_swedish_comps(KEY_NATION* e) { return creator<30>(e); }
int32_t create_turkish_comps(KEY_NATION* e) { return creator<31>(e); }
int32_t create_united_states_comps(KEY_NATION* e) { return creator<32>(e); }
int32_t create_welsh_comps(KEY_NATION* e) { return creator<33>(e); }
