#include "club_screen_services.h"

#include "Database.h"
#include "Database_names.h"
#include "club_screens.h"
#include "comp.h"
#include "errors.h"
#include "fixture.h"
#include "game_state.h"
#include "lang_sprintf.h"
#include "league.h"
#include "os.h"
#include "reserve_comp.h"
#include "write_beside.h"

#include <cstdio>
#include <cstring>
#include <string>

int get_club_league_position(const qx3_club* club, CLUB_LEAGUE_POSITION* out) {
    if (!club || !out || !club->division) return 0;
    LEAGUE* league = dynamic_cast<LEAGUE*>(get_comp(club->division->id));
    if (!league) return 0;
    LEAGUE_ROW* row = league->find_club_row(club);
    if (!row) return 0;
    out->comp_id = club->division->id;
    out->position = row->position;
    out->played = row->overall.played;
    out->stage_code = 0;
    return 1;
}

int write_club_printout(qx3_club* club, int second_team, int, const char* path, int) {
    if (!club) return 0;
    std::string target = path ? path : make_data_path("QX3_TEMP", "~printout.txt");
    char name[200], date[100], heading[400];
    get_club_name(club, second_team, name, sizeof name, 3, 1);
    current_date.format_long(date, sizeof date, 255);
    lang_sprintf(heading, " <%s - club> - {}<%s - date>", 0, name, date);
    const std::string stars(std::strlen(heading) + 1, '*');
    const std::string text = stars + "\n" + heading + "\n" + stars + "\n";
    const int ok = write_beside(target, text.data(), text.size()) == BESIDE_RESULT::ok ? 1 : 0;
    if (!path) std::remove(target.c_str());
    return ok;
}

void open_training_screen(qx3_club*) {}

bool find_fixture_cup_entries(const FIXTURE* fixture, int32_t* stage_code) {
    if (!fixture) {
        QX_REPORT();
        return false;
    }
    if (!fixture->comp || !fixture->home || !fixture->away || is_reserve_team_comp(fixture->comp)) return false;
    COMP* comp = get_comp(fixture->comp_id);
    if (!comp || comp->kind != COMP_KIND_CUP) return false;
    if (!comp->is_club_in_comp(fixture->home) || !comp->is_club_in_comp(fixture->away)) return false;
    if (stage_code) *stage_code = fixture->stage_code;
    return true;
}

void open_cup_progress_screen(const FIXTURE* fixture) {
    if (!fixture || !fixture->comp) {
        QX_REPORT();
        return;
    }
    open_comp_screen(fixture->comp, fixture->stage_code, fixture->round_code, 0);
}
