#include "national_teams.h"

NATIONAL_TEAMS* national_teams = nullptr;
