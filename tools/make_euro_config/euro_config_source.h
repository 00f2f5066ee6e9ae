#pragma once
// The text of "euro.cfg" for a loaded database: for each European nation
// whose clubs play in a division, a "*" line naming the nation, then its
// strongest clubs by reputation, the order in which the first season's
// seeding is to choose them. A name that another record's name would
// shadow in the seeding's substring matching is left out.
#include <string>

std::string build_euro_config_text(int clubs_per_nation);
