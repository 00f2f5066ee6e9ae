#include "comp_util.h"

#include "comp.h"
#include "comp_records.h"
#include "league.h"

#include "db_records.h"
#include "errors.h"
#include "fixture.h"
#include "game_state.h"
#include "grammar.h"
#include "Langlib.h"
#include "lang_sprintf.h"
#include "Database.h"
#include "well_known.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kSource = "comp_util.cpp";

// One round base: its full name, the variants it has (bit v for variant v)
// and the short and plural names of each variant.
struct ROUND_BASE {
    const char* full;
    uint8_t variants;
    const char* short_names[6];
    const char* plural_names[6];
};

constexpr uint8_t V01234 = 0x1F, V012345 = 0x3F, V034 = 0x19, V0 = 0x01;

const ROUND_BASE round_bases[38] = {
    {"", 0x3E,
     {"", "Rep<%s - COMMENT - replay>", "Rep<%s - COMMENT - replay>", "Leg 1", "Leg 2", "Decider"},
     {"", "Replay", "Replay 2", "First Legs", "Second Legs", "Decider"}},
    {"First Round", V01234,
     {"1st Rnd", "1st Rnd Replay", "1st Rnd Rep 2", "1st Rnd Leg 1", "1st Rnd Leg 2"},
     {"First Round<%s - Plural, arg not used>", "First Round Replays", "First Round Second Replays",
      "First Round First Legs", "First Round Second Legs"}},
    {"Second Round", V01234,
     {"2nd Rnd", "2nd Rnd Replay", "2nd Rnd Replay 2", "2nd Rnd Leg 1", "2nd Rnd Leg 2"},
     {"Second Round<%s - Plural, arg not used>", "Second Round Replays", "Second Round Second Replays",
      "Second Round First Legs", "Second Round Second Legs"}},
    {"Third Round", V01234,
     {"3rd Rnd", "3rd Rnd Replay", "3rd Rnd Replay 2", "3rd Rnd Leg 1", "3rd Rnd Leg 2"},
     {"Third Round<%s - Plural, arg not used>", "Third Round Replays", "Third Round Second Replays",
      "Third Round First Legs", "Third Round Second Legs"}},
    {"Fourth Round", V01234,
     {"4th Rnd", "4th Rnd Replay", "4th Rnd Replay 2", "4th Rnd Leg 1", "4th Rnd Leg 2"},
     {"Fourth Round<%s - Plural, arg not used>", "Fourth Round Replays", "Fourth Round Second Replays",
      "Fourth Round First Legs", "Fourth Round Second Legs"}},
    {"Fifth Round", V01234,
     {"5th Rnd", "5th Rnd Replay", "5th Rnd Replay 2", "5th Rnd Leg 1", "5th Rnd Leg 2"},
     {"Fifth Round<%s - Plural, arg not used>", "Fifth Round Replays", "Fifth Round Second Replays",
      "Fifth Round First Legs", "Fifth Round Second Legs"}},
    {"Sixth Round", V01234,
     {"6th Rnd", "6th Rnd Replay", "6th Rnd Replay 2", "6th Rnd L1", "6th Rnd L2"},
     {"Sixth Round<%s - Plural, arg not used>", "Sixth Round Replays", "Sixth Round Second Replays",
      "Sixth Round First Legs", "Sixth Round Second Legs"}},
    {"Seventh Round", V01234,
     {"7th Round", "7th Rnd Replay", "7th Rnd Replay 2", "7th Rnd Leg 1", "7th Rnd Leg 2"},
     {"Seventh Round<%s - Plural, arg not used>", "Seventh Round Replays", "Seventh Round Second Replays",
      "Seventh Round First Legs", "Seventh Round Second Legs"}},
    {"Eighth Round", V01234,
     {"8th Rnd", "8th Rnd Replay", "8th Rnd Replay 2", "8th Rnd Leg 1", "8th Rnd Leg 2"},
     {"Eighth Round<%s - Plural, arg not used>", "Eighth Round Replays", "Eighth Round Second Replays",
      "Eighth Round First Legs", "Eighth Round Second Legs"}},
    {"Ninth Round", V01234,
     {"9th Rnd", "9th Rnd Replay", "9th Rnd Replay 2", "9th Rnd Leg 1", "9th Rnd Leg 2"},
     {"Ninth Round<%s - Plural, arg not used>", "Ninth Round Replays", "Ninth Round Second Replays",
      "Ninth Round First Legs", "Ninth Round Second Legs"}},
    {"Tenth Round", V01234,
     {"10th Rnd", "10th Rnd Replay", "10th Rnd Replay 2", "10th Rnd Leg 1", "10th Rnd Leg 2"},
     {"Tenth Round<%s - Plural, arg not used>", "Tenth Round Replays", "Tenth Round Second Replays",
      "Tenth Round First Legs", "Tenth Round Second Legs"}},
    {"Eleventh Round", V01234,
     {"11th Rnd", "11th Rnd Replay", "11th Rnd Replay 2", "11th Rnd Leg 1", "11th Rnd Leg 2"},
     {"Eleventh Round<%s - Plural, arg not used>", "Eleventh Round Replays", "Eleventh Round Second Replays",
      "Eleventh Round First Legs", "Eleventh Round Second Legs"}},
    {"Quarter Final", V012345,
     {"Qtr Final", "Qtr Final Replay", "Qtr Final Replay 2", "Qtr Final Leg 1", "Qtr Final Leg 2",
      "Qtr Final Decider"},
     {"Quarter Finals", "Quarter Final Replays", "Quarter Final Second Replays", "Quarter Final First Legs",
      "Quarter Final Second Legs", "Quarter Final Deciders"}},
    {"Semi Final", V012345,
     {"Semi Final", "Semi Final Replay", "Semi Final Replay 2", "Semi Final Leg 1", "Semi Final Leg 2",
      "Semi Final Decider"},
     {"Semi Finals", "Semi Final Replays", "Semi Final Second Replays", "Semi Final First Legs",
      "Semi Final Second Legs", "Semi Final Deciders"}},
    {"Third Place Playoff", V01234,
     {"3rd Place Playoff", "3rd Place Replay", "3rd Place Replay 2", "3rd Place Pl. Leg 1", "3rd Place Pl. Leg 2"},
     {"Third Place Playoffs", "Third Place Playoff Replays", "Third Place Playoff Second Replays",
      "Third Place Playoff First Legs", "Third Place Playoff Second Legs"}},
    {"Final", V012345,
     {"Final", "Final Replay", "Final Replay 1", "Final Leg 1", "Final Leg 2", "Final Decider"},
     {"Finals", "Final Replays", "Final Second Replays", "Final First Legs", "Final Second Legs", "Final Deciders"}},
    {"Playoff", V01234,
     {"Playoff", "Playoff Replay", "Playoff Replay 2", "Playoff Leg 1", "Playoff Leg 2"},
     {"Playoffs", "Playoff Replays", "Playoff Second Replays", "Playoff First Legs", "Playoff Second Legs"}},
    {"Playoff Final", V01234,
     {"Pl. Final", "Pl. Final Replay", "Pl. Final Replay 2", "Pl. Final Leg 1", "Pl. Final Leg 2"},
     {"Playoff Finals", "Playoff Final Replays", "Playoff Final Second Replays", "Playoff Final First Legs",
      "Playoff Final Second Legs"}},
    {"Playoff Semi Final", V01234,
     {"Pl. Semi Final", "Pl. Semi Final Rep", "Pl. Semi Final Rep 2", "Pl. Semi Final Leg 1", "Pl. Semi Final Leg 2"},
     {"Playoff Semi Finals", "Playoff Semi Final Replays", "Playoff Semi Final Second Replays",
      "Playoff Semi Final First Legs", "Playoff Semi Final Second Legs"}},
    {"Playout", V01234,
     {"Playout", "Playout Replay", "Playout Replay 2", "Playout Leg 1", "Playout Leg 2"},
     {"Playouts", "Playout Replays", "Playout Second Replays", "Playout First Legs", "Playout Second Legs"}},
    {"First Preliminary Round", V01234,
     {"1st Pre. Rnd", "1st Pre. Rnd Replay", "1st Pre. Rnd Replay 2", "1st Pre. Rnd Leg 1", "1st Pre. Rnd Leg 2"},
     {"First Preliminary Round<%s - Plural, arg not used>", "First Preliminary Round Replays",
      "First Preliminary Round Second Replays", "First Preliminary Round First Legs",
      "First Preliminary Round Second Legs"}},
    {"Second Preliminary Round", V01234,
     {"2nd Pre. Rnd", "2nd Pre. Rnd Replay", "2nd Pre. Rnd Replay 2", "2nd Pre. Rnd Leg 1", "2nd Pre. Rnd Leg 2"},
     {"Second Preliminary Round<%s - Plural, arg not used>", "Second Preliminary Round Replays",
      "Second Preliminary Round Second Replays", "Second Preliminary Round First Legs",
      "Second Preliminary Round Second Legs"}},
    {"Qualifying Round", V01234,
     {"Qual.Rnd", "Qual.Rnd Replay", "Qual.Rnd Replay 2", "Qual. Rnd Leg 1", "Qual. Rnd Leg 2"},
     {"Qualifying Round<%s - Plural, arg not used>", "Qualifying Round Replays", "Qualifying Round Second Replays",
      "Qualifying Round First Legs", "Qualifying Round Second Legs"}},
    {"Preliminary Round", V01234,
     {"Prelim Rnd", "Prelim Rnd Replay", "Prelim Rnd Replay 2", "Prelim Rnd Leg 1", "Prelim Rnd Leg 2"},
     {"Preliminary Round<%s - Plural, arg not used>", "Preliminary Round Replays",
      "Preliminary Round Second Replays", "Preliminary Round First Legs", "Preliminary Round Second Legs"}},
    {"Promotion Final", V034,
     {"Pro. Final", "", "", "Pro. Final Leg 1", "Pro. Final Leg 2"},
     {"Promotion Final", "", "", "Promotion Final First Leg", "Promotion Final Second Leg"}},
    {"First Qualifying Phase", V034,
     {"Qual.1", "", "", "Qual.1 Leg 1", "Qual.1 Leg 2"},
     {"First Qualifying Phase", "", "", "First Qualifying Phase First Legs", "First Qualifying Phase Second Legs"}},
    {"Second Qualifying Phase", V034,
     {"Qual.2", "", "", "Qual.2 Leg 1", "Qual.2 Leg 2"},
     {"Second Qualifying Phase", "", "", "Second Qualifying Phase First Legs", "Second Qualifying Phase Second Legs"}},
    {"Third Qualifying Phase", V034,
     {"Qual.3", "", "", "Qual.3 Leg 1", "Qual.3 Leg 2"},
     {"Third Qualifying Phase", "", "", "Third Qualifying Phase First Legs", "Third Qualifying Phase Second Legs"}},
    {"Playoff 1", V034,
     {"Pl. 1<%s - COMMENT - Playoff 1 short name>", "", "", "Pl. 1 Leg 1<%s - COMMENT - Playoff 1 short name>",
      "Pl. 1 Leg 2<%s - COMMENT - Playoff 1 short name>"},
     {"Playoff 1", "", "", "Playoff 1 First Legs", "Playoff 1 Second Legs"}},
    {"Playoff 2", V034,
     {"Pl. 2<%s - COMMENT - Playoff 2 short name>", "", "", "Pl. 2 Leg 1<%s - COMMENT - Playoff 2 short name>",
      "Pl. 2 Leg 2<%s - COMMENT - Playoff 2 short name>"},
     {"Playoff 2", "", "", "Playoff 2 First Legs", "Playoff 2 Second Legs"}},
    {"North Playoff", V0, {"North Pl.<%s - COMMENT - North Playoff>"}, {"North Playoff"}},
    {"Third Place Playoff", V01234,
     {"3rd Place Playoff", "3rd Place Replay", "3rd Place Replay 2", "3rd Place Pl. Leg 1", "3rd Place Pl. Leg 2"},
     {"Third Place Playoffs", "Third Place Playoff Replays", "Third Place Playoff Second Replays",
      "Third Place Playoff First Legs", "Third Place Playoff Second Legs"}},
    {"Elimination Final", V034,
     {"Elim. Final", "", "", "Elim. Final Leg 1", "Elim. Final Leg 2"},
     {"Elimination Finals", "", "", "Elimination Final First Legs", "Elimination Final Second Legs"}},
    {"Minor Semi Final", V034,
     {"Minor Semi Final", "", "", "Minor Semi Final Leg 1", "Minor Semi Final Leg 2"},
     {"Minor Semi Finals", "", "", "Minor Semi Final First Legs", "Minor Semi Final Second Legs"}},
    {"Major Semi Final", V034,
     {"Major Semi Final", "", "", "Major Semi Final Leg 1", "Major Semi Final Leg 2"},
     {"Major Semi Finals", "", "", "Major Semi Final First Legs", "Major Semi Final Second Legs"}},
    {"Preliminary Final", V034,
     {"Prelim. Final", "", "", "Prelim. Final Leg 1", "Prelim. Final Leg 2"},
     {"Preliminary Finals", "", "", "Preliminary Final First Legs", "Preliminary Final Second Legs"}},
    {"Grand Final", V034,
     {"Grand Final", "", "", "Grand Final Leg 1", "Grand Final Leg 2"},
     {"Grand Finals", "", "", "Grand Final First Legs", "Grand Final Second Legs"}},
    {"Interzone Playoff", V034,
     {"Interzone Pl.", "", "", "Interzone Pl. Leg 1", "Interzone Pl. Leg 2"},
     {"Interzone Playoffs", "", "", "Interzone Playoffs First Leg", "Interzone Playoffs Second Leg"}},
};

const char* const variant_suffixes[6] = {"", " Replay", " Second Replay", " First Leg", " Second Leg", " Decider"};
const char* const base0_full[6] = {"", "Replay", "Replay 2", "First Leg", "Second Leg", "Decider"};

// Stage codes: a row covers first..last; a run counts its number or letter
// up by one per code ("%d" or "%c" in the texts, starting at `start`).
struct STAGE_ROW {
    int16_t first, last;
    const char* full;
    const char* plural;  // null: the full name
    const char* short_name;
    int start;
};

const STAGE_ROW stage_rows[] = {
    {1000, 1019, "Group %d", nullptr, "Grp %d", 1},
    {1020, 1020, "Second Placed Teams", nullptr, "Second Placed Teams", 0},
    {1021, 1030, "First Round Group %d", nullptr, "1st Rnd Grp %d", 1},
    {1031, 1035, "Second Round Group %d", nullptr, "2nd Rnd Grp %d", 1},
    {1036, 1038, "Semi Final Group %d", nullptr, "Semi Final Grp %d", 1},
    {1039, 1039, "Carribean Zone", nullptr, "Carr. Zone", 0},
    {1040, 1040, "Central American Zone", nullptr, "Cent.Amer.Zone", 0},
    {1041, 1041, "Premier/First(South)", nullptr, "Playoff", 0},
    {1042, 1042, "Premier/First(North)", nullptr, "Playoff", 0},
    {1043, 1043, "Eastern Conference", nullptr, "East Conf.", 0},
    {1044, 1044, "Western Conference", nullptr, "West Conf.", 0},
    {1045, 1045, "Eastern Conference Playoff", "Eastern Conference Playoffs", "East Conf. Playoff", 0},
    {1046, 1046, "Western Conference Playoff", "Western Conference Playoffs", "West Conf. Playoff", 0},
    {1047, 1047, "MLS Cup", nullptr, "MLS Cup", 0},
    {1048, 1048, "Playoff Group 1", nullptr, "Playoff Grp 1", 0},
    {1049, 1049, "Playoff Group 2", nullptr, "Playoff Grp 2", 0},
    {1050, 1050, "Autumn Season", nullptr, "Autumn", 0},
    {1051, 1051, "Spring Season", nullptr, "Spring", 0},
    {1052, 1052, "Group Stage", nullptr, "Group Stage", 0},
    {1053, 1053, "Northern Section", nullptr, "North", 0},
    {1054, 1054, "Southern Section", nullptr, "South", 0},
    {1055, 1070, "Group %c", nullptr, "Grp %c", 'A'},
    {1071, 1071, "Oceania/Asia Playoff", nullptr, "Playoff", 0},
    {1072, 1072, "First(South)/Second", nullptr, "First(South)/Second", 0},
    {1073, 1073, "First(North)/Second", nullptr, "First(North)/Second", 0},
    {1074, 1074, "First Stage", nullptr, "1st Stage", 0},
    {1075, 1075, "Second Stage", nullptr, "2nd Stage", 0},
    {1076, 1076, "Opening Stage", nullptr, "Open", 0},
    {1077, 1077, "Closing Stage", nullptr, "Close", 0},
    {1078, 1078, "Interior Zone", nullptr, "Int.", 0},
    {1079, 1079, "Metropolitan Zone", nullptr, "Metro.", 0},
    {1080, 1080, "Promotion", nullptr, "Pro.", 0},
    {1081, 1081, "First Period", nullptr, "Period 1", 0},
    {1082, 1082, "Second Period", nullptr, "Period 2", 0},
    {1083, 1083, "Third Period", nullptr, "Period 3", 0},
    {1084, 1084, "Fourth Period", nullptr, "Period 4", 0},
    {1085, 1092, "Phase 1 Group %c", nullptr, "Ph.1 Grp %c", 'A'},
    {1093, 1096, "Phase 2 Group %c", nullptr, "Ph.2 Grp %c", 'A'},
    {1097, 1097, "Phase 1 Group Stage", nullptr, "Phase 1", 0},
    {1098, 1098, "Phase 2 Group Stage", nullptr, "Phase 2", 0},
    {1099, 1099, "Championship Group", nullptr, "Champ. Grp", 0},
    {1100, 1100, "Relegation Group", nullptr, "Releg. Grp", 0},
    {1101, 1104, "Promotion Group %c", nullptr, "Pro.Grp %c", 'A'},
    {1105, 1105, "Promotion Group Stage", nullptr, "Pro. Group Stage", 0},
    {1106, 1106, "Relegation Playoff", nullptr, "Rel. Pl<%s - COMMENT - Relegation playoff>", 0},
    {1107, 1107, "North", nullptr, "N<%s - COMMENT - North>", 0},
    {1108, 1108, "Northeast", nullptr, "NE<%s - COMMENT - Northeast>", 0},
    {1109, 1109, "West/Southwest", nullptr, "W/SW<%s - COMMENT - West/Southwest>", 0},
    {1110, 1110, "South", nullptr, "S<%s - COMMENT - South>", 0},
    {1111, 1111, "Central<%s - COMMENT - Central section>", nullptr,
     "Central<%s - COMMENT - Central section(short name)>", 0},
    {1112, 1112, "Promotion Playoff", nullptr, "Pro. Playoff", 0},
    {1113, 1113, "First Promotion", nullptr, "Pro, 1<%s - COMMENT - First Promotion short name>", 0},
    {1114, 1114, "Second Promotion", nullptr, "Pro, 2<%s - COMMENT - First Promotion short name>", 0},
    {1115, 1115, "Third Promotion", nullptr, "Pro, 3<%s - COMMENT - First Promotion short name>", 0},
    {1116, 1116, "Fourth Promotion", nullptr, "Pro, 4<%s - COMMENT - First Promotion short name>", 0},
    {1117, 1117, "Group A First Period", nullptr, "Grp A Period 1", 0},
    {1118, 1118, "Group A Second Period", nullptr, "Grp A Period 2", 0},
    {1119, 1119, "Group A Third Period", nullptr, "Grp A Period 3", 0},
    {1120, 1120, "Group B First Period", nullptr, "Grp B Period 1", 0},
    {1121, 1121, "Group B Second Period", nullptr, "Grp B Period 2", 0},
    {1122, 1122, "Group B Third Period", nullptr, "Grp B Period 3", 0},
    {1123, 1130, "Group %d", nullptr, "Grp %d", 1},
    {1131, 1131, "Championship", nullptr, "Champ.<%s - COMMENT - Championship short name>", 0},
    {1132, 1132, "North", nullptr, "N<%s - COMMENT - North>", 0},
    {1133, 1133, "East Svealand", nullptr, "E.S<%s - COMMENT - East Svealand>", 0},
    {1134, 1134, "West Svealand", nullptr, "W.S<%s - COMMENT - West Svealand>", 0},
    {1135, 1135, "East Gotaland", nullptr, "E.G<%s - COMMENT - East Gotaland>", 0},
    {1136, 1136, "West Gotaland", nullptr, "W.G<%s - COMMENT - West Gotaland>", 0},
    {1137, 1137, "South Gotaland", nullptr, "S.G<%s - COMMENT - South Gotaland>", 0},
    {1138, 1138, "Second Round Group 6", nullptr, "2nd Rnd Grp 6", 0},
    {1139, 1139, "Central American Zone Group 1", nullptr, "Cent.Amer.Zone Grp 1", 0},
    {1140, 1140, "Central American Zone Group 2", nullptr, "Cent.Amer.Zone Grp 2", 0},
    {1141, 1145, "Classification Group %d", nullptr, "Class.Grp %d", 1},
    {1146, 1146, "Classification Groups", nullptr, "Class.Grps", 0},
    {1147, 1147, "Central Conference", nullptr, "Cent. Conf.", 0},
    {1148, 1148, "Northern Relegation Section", nullptr, "North Rel.", 0},
    {1149, 1149, "Southern Relegation Section", nullptr, "South Rel.", 0},
};

const STAGE_ROW* find_stage_row(int16_t code) {
    for (const STAGE_ROW& r : stage_rows)
        if (code >= r.first && code <= r.last) return &r;
    return nullptr;
}

const ROUND_BASE* find_round_base(int16_t code, int* variant) {
    if (code <= 0 || code >= 1000) return nullptr;
    int base = code / 10, v = code % 10;
    if (base >= 38 || v > 5 || !(round_bases[base].variants & (1 << v))) return nullptr;
    *variant = v;
    return &round_bases[base];
}

// The template of a named code in a form: a fixed text, or a run's text with
// its number or letter filled in (into holder).
const char* name_template(int16_t code, uint8_t form, std::string& holder) {
    int v = 0;
    if (const ROUND_BASE* b = find_round_base(code, &v)) {
        if (form == NAME_SHORT) return b->short_names[v];
        if (form == NAME_PLURAL) return b->plural_names[v];
        if (b == &round_bases[0]) return base0_full[v];
        holder = std::string(b->full) + variant_suffixes[v];
        return holder.c_str();
    }
    const STAGE_ROW* r = find_stage_row(code);
    if (!r) return nullptr;
    const char* text = form == NAME_SHORT ? r->short_name : form == NAME_PLURAL && r->plural ? r->plural : r->full;
    if (r->first == r->last) return text;
    char buffer[100];
    std::snprintf(buffer, sizeof buffer, text, r->start + (code - r->first));
    holder = buffer;
    return holder.c_str();
}

// Grammar tables: the code of most named codes, then per grammar code the
// ranges of its exceptions (a range covers only the named codes in it).
struct GRAMMAR_TABLE {
    int language;
    bool plural;
    int other;
    const char* exceptions;
};

const GRAMMAR_TABLE grammar_tables[] = {
    {2, false, 2,
     "0:1041-1042,1072-1073,1076-1077,1080;"
     "1:130-134,150-154,170-184,250-274,320-364,1036-1040,1043-1044,1047,1050-1051,1053-1054,1074-1075,1078-1079,"
     "1081-1098,1105,1113-1116,1131,1147-1149;"
     "3:120,160,163-164,190,193-194,280-300,1020,1045-1046,1052,1099,1106,1112;"
     "5:3"},
    {2, true, 3,
     "0:1041-1042,1052,1072-1073,1080;"
     "1:250,260,270,1039-1040,1043-1044,1047,1050-1051,1053-1054,1074-1079,1081-1122,1131,1133-1137,1147-1149;"
     "2:10,20,30,40,50,60,70,80,90,100,110,200,210,220,230,240-244,310-314,370-1038,1055-1071,1123-1130,1132,"
     "1138-1146"},
    {3, false, 2,
     "0:330-344,360-364,1020,1072-1073,1107-1111,1132-1137;"
     "1:1047,1080,1113-1116;"
     "3:1-5,11-14,21-24,31-34,41-44,51-54,61-64,71-74,81-84,91-94,101-104,111-170,173-194,201-204,211-214,221-224,"
     "231-244,253-254,263-264,273-314,323-324,350-354,370-374,1071,1106;"
     "4:1052,1097-1098,1105,1146"},
    {3, true, 2,
     "0:330-344,360-364,1020,1052,1072-1073,1107-1111,1132;"
     "1:1047,1080,1113-1116;"
     "3:1-2,5,174-180,221-224,231-244,263-264,280,290,300,1071,1106;"
     "4:3-4,11-14,21-24,31-34,41-44,51-54,61-64,71-74,81-84,91-94,101-104,111-170,173,181-194,201-204,211-220,"
     "253-254,273-274,283-284,293-294,310-324,350-354,370-374,1045-1046,1097-1098,1105,1146"},
    {4, false, 1,
     "2:125,135,155;"
     "3:1-2,5,11-12,21-22,31-32,41-42,51-52,61-62,71-72,81-82,91-92,101-102,111-112,121-122,130-134,140-142,"
     "150-154,162,170-184,191-192,201-202,211-212,221-222,231-232,240-244,310-312,320-370,1036-1040,1043-1044,1047,"
     "1050-1052,1072-1075,1078-1080,1147;"
     "4:3,13,23,33,43,53,63,73,83,93,103,113,123,143,161,203,213,223,233,313,373;"
     "5:120,160,163-164,190,193-194,1045-1046,1048-1049,1071;"
     "7:1020"},
    {4, true, 1,
     "3:1-2,5,140,240-244,310,370,1036-1040,1043-1044,1047,1050-1052,1072-1075,1078-1080,1147;"
     "5:120,160,190,1045-1046,1048-1049,1071;"
     "7:3-4,10-114,121-135,141-155,161-184,191-234,311-364,373-374,1020"},
    {5, false, 2,
     "1:5,120,140,155-160,190,280,290,300-310,370,1000-1019,1021-1038,1045-1046,1048-1051,1055-1071,1076-1077,"
     "1081-1084,1099-1104,1106-1110,1112,1117-1131,1133-1146;"
     "3:1020"},
    {5, true, 4,
     "1:280,290,300-310,370,1000-1019,1021-1038,1045-1046,1048-1051,1055-1071,1076-1077,1081-1084,1099-1104,"
     "1106-1110,1112,1117-1146;"
     "2:10,20,30,40,50,60,70,80,90,100,110,200,210,220,230,240,250,260,270,311-314,373-374,1039-1044,1047,1052-1054,"
     "1072-1075,1078-1080,1085-1098,1105,1111,1113-1116,1147-1149;"
     "3:5,120,140,155-160,190,253-254,263-264,273-274,283-284,293-294,1020"},
    {9, false, 1,
     "0:5,135-140,160,170,190,280-294,310,370,1000-1019,1021-1035,1041-1042,1045-1046,1048-1049,1055-1073,1081-1084,"
     "1099-1100,1106-1112,1117-1130,1132-1146;"
     "2:120;"
     "3:1020"},
    {9, true, 3,
     "0:5,280-294,1000-1019,1021-1038,1048-1049,1052,1055-1073,1080-1084,1123-1130,1138-1146;"
     "1:250-274,300,1039-1040,1043-1044,1047,1050-1051,1053-1054,1074-1079,1085-1122,1131-1137,1147-1149;"
     "2:120,135,160,190,1041-1042,1045-1046"},
};

// The grammar code of a named code in one table.
uint8_t table_gender(const GRAMMAR_TABLE& t, int code) {
    const char* p = t.exceptions;
    while (*p) {
        char* end = nullptr;
        int value = static_cast<int>(std::strtol(p, &end, 10));
        p = end + 1;  // past ':'
        while (*p && *p != ';') {
            int a = static_cast<int>(std::strtol(p, &end, 10)), b = a;
            p = end;
            if (*p == '-') b = static_cast<int>(std::strtol(p + 1, &end, 10)), p = end;
            if (code >= a && code <= b) return static_cast<uint8_t>(value);
            if (*p == ',') ++p;
        }
        if (*p == ';') ++p;
    }
    return static_cast<uint8_t>(t.other);
}

const qx3_club_comp* well_known_comp(int32_t index) {
    if (index < 0 || index >= database.club_comp_count || !database.club_comps) return nullptr;
    return &database.club_comps[index];
}

// The letters A-Z become a-z; every other byte stays.
void lower_ascii(char* text) {
    for (; *text; ++text)
        if (*text >= 'A' && *text <= 'Z') *text = static_cast<char>(*text - 'A' + 'a');
}

}  // namespace

int8_t get_round_code_variant(int32_t code) {
    if (code >= 1000) return 0;
    return static_cast<int8_t>(code % 10);
}

int16_t get_round_code_base(int16_t code) {
    if (code >= 1000) return code;
    return static_cast<int16_t>(code - code % 10);
}

int32_t get_group_stage_family(int32_t code) {
    if ((code >= 1000 && code <= 1020) || code == 1043 || code == 1044 || (code >= 1055 && code <= 1070) ||
        code == 1147)
        return 1052;
    if (code >= 1021 && code <= 1030) return 10;
    if ((code >= 1031 && code <= 1035) || code == 1138) return 20;
    if (code >= 1036 && code <= 1038) return 130;
    if (code >= 1085 && code <= 1092) return 1097;
    if (code >= 1093 && code <= 1096) return 1098;
    if (code >= 1101 && code <= 1104) return 1105;
    if (code == 1139 || code == 1140) return 1040;
    if (code >= 1141 && code <= 1145) return 1146;
    return -1;
}

bool has_stage_name(int16_t code) {
    int v = 0;
    return code == 0 || find_round_base(code, &v) || find_stage_row(code);
}

char* get_stage_name(char* dst, int32_t dst_len, int16_t code, uint8_t form) {
    if (!dst) return dst;
    dst[0] = 0;
    if (dst_len < 30) {
        report_failure(kSource, 4306);
        return dst;
    }
    if (form != NAME_FULL && form != NAME_SHORT && form != NAME_PLURAL) {
        report_failure(kSource, 5520);
        return dst;
    }
    if (code == 0) return dst;
    std::string holder;
    const char* text = name_template(code, form, holder);
    if (!text) {
        std::snprintf(dst, static_cast<size_t>(dst_len), "Cannot find index %d", code);
        return dst;
    }
    if (std::strstr(text, "<%s - "))
        lang_sprintf(dst, static_cast<size_t>(dst_len), text, "");
    else
        lang_sprintf(dst, static_cast<size_t>(dst_len), text);
    return dst;
}

uint8_t get_stage_name_gender(int16_t code, uint8_t form) {
    if (code == 0 || !has_stage_name(code)) return 0;
    bool plural = form == NAME_PLURAL;
    for (const GRAMMAR_TABLE& t : grammar_tables)
        if (t.language == game_language && t.plural == plural) return table_gender(t, code);
    return 0;
}

int32_t build_comp_stage_round_text(const qx3_club_comp* comp, int16_t stage, int16_t round, uint8_t style, char* dst,
                                    int32_t dst_len) {
    if (!dst || dst_len < 103) {
        report_failure(kSource, 9496);
        return 0;
    }
    const qx3_club_comp* regional = well_known_comp(well_known::GERMAN_REGIONAL);
    if (comp && regional && comp == regional && stage == 1107) {
        comp = well_known_comp(well_known::GERMAN_REGIONAL_DIVISION_NORTH);
        stage = 0;
    }
    if (comp && regional && comp == regional && stage == 1110) {
        comp = well_known_comp(well_known::GERMAN_REGIONAL_DIVISION_SOUTH);
        stage = 0;
    }
    uint8_t form = style == 3 ? NAME_SHORT : NAME_FULL;
    char comp_name[256] = "";
    int comp_gender = 0;
    if (comp) {
        std::snprintf(comp_name, sizeof comp_name, "%s", style == 1 ? comp->name : comp->short_name);
        comp_gender = static_cast<uint8_t>(style == 1 ? comp->name_gender : comp->short_name_gender);
    }
    char stage_name[100], round_name[100];
    get_stage_name(stage_name, sizeof stage_name, stage, form);
    get_stage_name(round_name, sizeof round_name, round, form);
    int sg = get_stage_name_gender(stage, form), rg = get_stage_name_gender(round, form);
    if (comp && get_language() == 8 && (stage != 0 || round != 0)) {
        std::snprintf(comp_name, sizeof comp_name, "%s", apply_grammar(comp_name, "", "s", 100, 100));
        if (stage != 0) lower_ascii(stage_name);
        if (round != 0) lower_ascii(round_name);
    }
    size_t n = static_cast<size_t>(dst_len);
    if (comp) {
        if (stage && round)
            lang_sprintf(dst, n, "{}<%s - competition >{} {}<%s - stage>{} {}<%s - round>{}", comp_gender, comp_gender,
                         sg, sg, rg, rg, comp_name, stage_name, round_name);
        else if (stage)
            lang_sprintf(dst, n, "{}<%s - competition >{} {}<%s - stage>{}", comp_gender, comp_gender, sg, sg,
                         comp_name, stage_name);
        else if (round)
            lang_sprintf(dst, n, "{}<%s - competition >{} {}<%s - round>{}", comp_gender, comp_gender, rg, rg,
                         comp_name, round_name);
        else
            std::snprintf(dst, n, "%s", comp_name);
    } else {
        if (stage && round)
            lang_sprintf(dst, n, "{}<%s - stage>{} {}<%s - round>{}", sg, sg, rg, rg, stage_name, round_name);
        else if (stage)
            std::snprintf(dst, n, "%s", stage_name);
        else if (round)
            std::snprintf(dst, n, "%s", round_name);
    }
    return 1;
}

int32_t build_fixture_stage_text(const FIXTURE* fixture, uint8_t style, char* dst, int32_t dst_len) {
    if (!fixture || !dst || dst_len < 103) {
        report_failure(kSource, 9456);
        return 0;
    }
    if (!fixture->comp) {
        report_failure(kSource, 9464);
        return 0;
    }
    return build_comp_stage_round_text(fixture->comp, fixture->stage_code, fixture->round_code, style, dst, dst_len);
}

int32_t build_stage_round_text(int16_t stage, int16_t round, char* out, int32_t out_len, uint8_t form) {
    if (!out || out_len < 200) {
        report_failure(kSource, 9738);
        return 0;
    }
    out[0] = 0;
    if (stage && round) {
        char stage_name[100], round_name[100];
        get_stage_name(stage_name, sizeof stage_name, stage, form);
        get_stage_name(round_name, sizeof round_name, round, form);
        int sg = get_stage_name_gender(stage, form), rg = get_stage_name_gender(round, form);
        lang_sprintf(out, static_cast<size_t>(out_len), "{}<%s - stage name>{} {}<%s - round name>{}", sg, sg, rg, rg,
                     stage_name, round_name);
        return 1;
    }
    if (stage || round) {
        get_stage_name(out, out_len, stage ? stage : round, form);
        return 1;
    }
    return 0;
}

uint8_t get_comp_name_gender(const qx3_club_comp* comp, int16_t stage, int16_t round, uint8_t style) {
    if (round) return get_stage_name_gender(round, NAME_FULL);
    if (stage) return get_stage_name_gender(stage, NAME_FULL);
    if (!comp) return 1;
    return static_cast<uint8_t>(style == 1 ? comp->name_gender : comp->short_name_gender);
}

