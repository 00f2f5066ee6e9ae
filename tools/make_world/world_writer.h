// Hands a world plan to the editor's database layer and saves it, so that the
// files are exactly what the editor itself writes; and checks a database
// folder against the rules that the game relies on.
#pragma once
#include <string>
#include <vector>

#include "database.h"
#include "world_plan.h"

namespace world {

// Fills an empty editor database with the plan's records.
bool fill_database(const plan& p, qxed::database& db, std::string& error);

// Writes "index.dat", every table file, "weather.cfg", "player_setup.cfg",
// the English names file "eng.lng" and the German one "ger.lng" into the
// folder (made when missing); with every_language also the other languages'
// names files that an update carries ("esp.lng", "fra.lng", "ita.lng",
// "nor.lng", "por.lng", "swe.lng", "hol.lng"), English names until they have
// their own.
bool write_world(const plan& p, const std::string& folder, std::string& error, bool every_language = false);

// The English names of the records in the order of the full database (the
// clubs followed by the national sides), as the game's names files hold them.
bool write_english_names(const qxed::database& db, const std::string& path, std::string& error);
// The same file with the names of the translation where it has them:
// continents, nations (and their national sides), clubs, and competitions
// word by word; every other name stays English.
bool write_translated_names(const qxed::database& db, const translation& t, const std::string& path,
                            std::string& error);

// Loads the database of the folder with the editor's loader and lists every
// rule the game relies on that it breaks: a missing well-known record, a
// division of a running nation with the wrong number of clubs, a club
// without a full squad or its staff, a city without weather, officials
// missing. An unreadable database gives one problem naming the load error.
std::vector<std::string> check_world(const sources& src, const std::string& folder);

}  // namespace world
