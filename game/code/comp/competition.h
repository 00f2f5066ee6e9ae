#pragma once
// The competition framework in one header: what the rest of the game uses of
// the competitions, the fixtures and their calendar, the round and stage
// names, the host countries and the venues. Other parts of the game include
// this and call the framework by these names.
//
//   COMP, comp_table, get_comp, get_venue_type ........ comp.h
//   LEAGUE, LEAGUE_ROW, schedules, round robins ....... league.h
//   LEAGUE_STAGE, SUB_LEAGUE .......................... leagues/league_stage.h
//   CUP, CUP_TEAM_ENTRY, CUP_ROUND, CUP_TIE ........... Cup.h
//   CUP_STAGE ......................................... cups/cup_stage.h
//   cup-tie, group and news texts, news arguments ..... comp_texts.h
//   COMP_STATS, its rows, records and history ......... comp_stats.h
//   history table, honours, club utilities ............ comp_util.h
//   FIXTURE and its 79-byte codec ..................... fixture.h
//   FIX_MAN, fix_man, partitions, clash codes ......... fix_man.h
//   round and stage codes, names, composed texts ...... comp_util.h
//   FRIENDLY, friendly_manager, is_friendly_comp ...... friendly.h
//   MINI_CUP, MINI_LEAGUE ............................. friendly/mini_comps.h
//   is_reserve_team_comp, RESERVE_COMP ................ reserve_comp.h
//   HOST_COUNTRY, host_country ........................ host_country.h
//   STADIUM, stadium_manager, venue rules, attendance . stadium.h
//   UEFA_SEEDING, SEEDING_CLUB, verify_euro_config .... uefa_seeding.h
//   CONMEBOL_SEEDING .................................. conmebol_seeding.h
//   FIFA_RANKINGS ..................................... fifa_rankings.h
//   SQUAD_MANAGER, squad_manager ...................... squad_manager.h
#include "Cup.h"
#include "comp.h"
#include "comp_stats.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "conmebol_seeding.h"
#include "fifa_rankings.h"
#include "fix_man.h"
#include "fixture.h"
#include "friendly.h"
#include "mini_comps.h"
#include "host_country.h"
#include "league.h"
#include "league_stage.h"
#include "reserve_comp.h"
#include "squad_manager.h"
#include "stadium.h"
#include "uefa_seeding.h"
