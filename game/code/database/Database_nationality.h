#pragma once
// Spoken languages and the nationality rules that leagues apply: European
// Union nationals, foreigners in a nation, Basque clubs and the Oceanian
// nation groups.
#include "Database.h"

// The language's name (codes 1-60), translated, in a buffer the next call
// overwrites; "Unknown" for any other code.
const char* get_spoken_language_name(int code);
inline const char* get_language_name(int code) { return get_spoken_language_name(code); }

// Whether the staff member counts as an EU national in the league of the
// nation (null: anywhere).
bool staff_counts_as_eu_national(const qx3_staff* staff, const qx3_nation* nation);
bool club_nation_is_eu(const qx3_club* club);
bool is_basque_club(const qx3_club* club);
bool is_melanesian_nation(const qx3_nation* nation);
bool is_polynesian_nation(const qx3_nation* nation);
// Whether he is a foreigner in the nation; with group_flag the British
// Isles, Australia and New Zealand, and old Portuguese contracts count as
// home.
bool staff_is_foreign_in_nation(const qx3_staff* staff, const qx3_nation* nation, int group_flag);
