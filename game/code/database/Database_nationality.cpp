#include "Database_nationality.h"

#include "contract_manager.h"
#include "lang_sprintf.h"
#include "well_known.h"

#include <initializer_list>

namespace {

bool is(const qx3_nation* nation, int32_t known) { return nation && known >= 0 && nation->id == known; }

bool one_of(const qx3_nation* nation, std::initializer_list<int32_t> known) {
    for (int32_t k : known)
        if (is(nation, k)) return true;
    return false;
}

bool eu_member(const qx3_nation* nation) { return nation && nation->group_membership == 2; }

}  // namespace

const char* get_spoken_language_name(int code) {
    static const char* const names[60] = {
        "Albanian<%s - COMMENT - language>",   "Arabic<%s - COMMENT - language>",
        "Bulgarian<%s - COMMENT - language>",  "Chinese<%s - COMMENT - language>",
        "Croatian<%s - COMMENT - language>",   "Czech<%s - COMMENT - language>",
        "Dutch<%s - COMMENT - language>",      "English<%s - COMMENT - language>",
        "Finnish<%s - COMMENT - language>",    "French<%s - COMMENT - language>",
        "German<%s - COMMENT - language>",     "Greek<%s - COMMENT - language>",
        "Hebrew<%s - COMMENT - language>",     "Hungarian<%s - COMMENT - language>",
        "Italian<%s - COMMENT - language>",    "Japanese<%s - COMMENT - language>",
        "Korean<%s - COMMENT - language>",     "Polish<%s - COMMENT - language>",
        "Portuguese<%s - COMMENT - language>", "Romanian<%s - COMMENT - language>",
        "Russian<%s - COMMENT - language>",    "Norwegian<%s - COMMENT - language>",
        "Serbian<%s - COMMENT - language>",    "Spanish<%s - COMMENT - language>",
        "Turkish<%s - COMMENT - language>",    "Burmese<%s - COMMENT - language>",
        "Malay<%s - COMMENT - language>",      "Persian<%s - COMMENT - language>",
        "Slovak<%s - COMMENT - language>",     "Swedish<%s - COMMENT - language>",
        "Icelandic<%s - COMMENT - language>",  "Danish<%s - COMMENT - language>",
        "Afrikaans<%s - COMMENT - language>",  "Albanian<%s - COMMENT - language>",
        "Amharic<%s - COMMENT - language>",    "Armenian<%s - COMMENT - language>",
        "Azeri<%s - COMMENT - language>",      "Bangla<%s - COMMENT - language>",
        "Estonian<%s - COMMENT - language>",   "Georgian<%s - COMMENT - language>",
        "Hindi<%s - COMMENT - language>",      "Javanese<%s - COMMENT - language>",
        "Khmer<%s - COMMENT - language>",      "Kyrgyz<%s - COMMENT - language>",
        "Lao<%s - COMMENT - language>",        "Latvian<%s - COMMENT - language>",
        "Letzburgesch<%s - COMMENT - language>", "Lithuanian<%s - COMMENT - language>",
        "Macedonian<%s - COMMENT - language>", "Malagasy<%s - COMMENT - language>",
        "Maltese<%s - COMMENT - language>",    "Sinhalese<%s - COMMENT - language>",
        "Slovenian<%s - COMMENT - language>",  "Somali<%s - COMMENT - language>",
        "Swahili<%s - COMMENT - language>",    "Tajik<%s - COMMENT - language>",
        "Tamil<%s - COMMENT - language>",      "Thai<%s - COMMENT - language>",
        "Uzbek<%s - COMMENT - language>",      "Vietnamese<%s - COMMENT - language>",
    };
    static char buffer[100];
    const char* tmpl = code >= 1 && code <= 60 ? names[code - 1] : "Unknown<%s - COMMENT - language>";
    lang_sprintf(buffer, tmpl, "");
    return buffer;
}

bool staff_counts_as_eu_national(const qx3_staff* staff, const qx3_nation* nation) {
    using namespace well_known;
    if (!staff) return false;
    if (eu_member(staff->nation) || eu_member(staff->second_nation)) return true;
    if (!nation) return false;
    const qx3_nation* own = staff->nation;
    if (!own) return false;
    if (is(nation, GERMANY) && own->continent && EUROPE >= 0 && own->continent->id == EUROPE) return true;
    if (is(nation, ITALY) && one_of(own, {ESTONIA, LITHUANIA, LATVIA, POLAND, CZECH_REPUBLIC, SLOVAKIA, HUNGARY,
                                          ROMANIA, BULGARIA, SLOVENIA, TURKEY, ALGERIA, MOROCCO, TUNISIA}))
        return true;
    if (is(nation, DENMARK) && one_of(own, {ICELAND, NORWAY, LIECHTENSTEIN})) return true;
    return false;
}

bool club_nation_is_eu(const qx3_club* club) { return club && eu_member(club->nation); }

bool is_basque_club(const qx3_club* club) {
    using namespace well_known;
    if (!club || !club->nation || !is(club->nation, SPAIN)) return false;
    for (int32_t known : {ATHLETIC_CLUB_DE_BILBAO, ATHLETIC_CLUB_DE_BILBAO_B, S_D__EIBAR, AMURRIO_C_F_,
                          C_D__AURRERA_VITORIA, BARAKALDO_C_F_, S_D__BEASAIN, BERMEO_CLUB, GERNIKA_CLUB,
                          REAL_UNION_DE_IRU, S_D__LEMONA, ELGOIBAR_C_D_, HERNANI_C_D_, ZALLA_U_C_, CULTURAL_DURANGO,
                          S_D__AMOREBIETA, ARENAS_GETXO_BILBAO, AURRERA_ONDARROA_C_D_, BASKONIA_C_D_, S_D__EIBAR_B,
                          SAN_PEDRO_U_D_, SANTURTZI_C_D_, SESTAO_RIVER_CLUB, TOLOSA_C_F_})
        if (known >= 0 && club->id == known) return true;
    return false;
}

bool is_melanesian_nation(const qx3_nation* nation) {
    using namespace well_known;
    return one_of(nation, {PAPUA_NEW_GUINEA, SOLOMON_ISLANDS, NEW_CALEDONIA, FIJI, VANUATU});
}

bool is_polynesian_nation(const qx3_nation* nation) {
    using namespace well_known;
    return one_of(nation, {TONGA, AMERICAN_SAMOA, TAHITI, COOK_ISLANDS, WESTERN_SAMOA});
}

bool staff_is_foreign_in_nation(const qx3_staff* staff, const qx3_nation* nation, int group_flag) {
    using namespace well_known;
    if (!nation) return true;
    if (!staff) return true;
    if (staff->nation == nation || staff->second_nation == nation) return false;
    if (!group_flag) return true;
    const std::initializer_list<int32_t> isles = {ENGLAND, SCOTLAND, WALES, NORTHERN_IRELAND, REPUBLIC_OF_IRELAND};
    if (one_of(nation, isles) && (one_of(staff->nation, isles) || one_of(staff->second_nation, isles))) return false;
    if (one_of(nation, {AUSTRALIA, NEW_ZEALAND}) && one_of(staff->nation, {AUSTRALIA, NEW_ZEALAND})) return false;
    if (is(nation, PORTUGAL) && !staff_counts_as_eu_national(staff, nullptr) && contract_manager) {
        const STAFF_CONTRACT* c = contract_manager->get_club_contract(staff);
        if (c && c->start.year < 1998) return false;
    }
    return true;
}
