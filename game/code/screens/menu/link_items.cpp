// Clicked names: every link kind opens the screen of its object.
#include "menubar.h"

#include "Cup.h"
#include "Database.h"
#include "Database_staff.h"
#include "comp.h"
#include "comp_util.h"
#include "friendly.h"
#include "human_manager.h"
#include "match_stats.h"
#include "reserve_comp.h"
#include "scrman.h"

namespace {

int32_t open_link(int32_t kind, ITEM_DATA data, int32_t a = 0, int32_t b = 0) {
    MENUBAR_SERVICES& s = menubar_services;
    (s.open_screen ? s.open_screen : menubar_services_defaults.open_screen)(kind, data, a, b);
    return ANSWER_REDRAW;
}

// A competition whose screen can be shown: its object runs, and it is
// neither a reserve competition nor a friendly.
COMP* showable_comp(const qx3_club_comp* record) {
    if (!record) return nullptr;
    COMP* c = get_comp(record->id);
    if (!c || is_reserve_team_comp(record) || FRIENDLY::is_friendly_record(record)) return nullptr;
    return c;
}

int32_t open_cup_tie(uint32_t packed) {
    const CUP_TIE_REFERENCE ref = decode_cup_tie_reference(packed);
    if (static_cast<int64_t>(ref.comp_id) >= database.club_comp_count || !database.club_comps) return 0;
    qx3_club_comp* record = &database.club_comps[ref.comp_id];
    COMP* c = showable_comp(record);
    if (!c) return 0;
    const ITEM_DATA data = SCREEN_MANAGER::to_param(record);
    for (int32_t k = -1; k <= c->last_stage_index + 1; ++k) {
        // Past the last stage there is none: each stage is checked for null.
        COMP* stage = k <= c->last_stage_index ? c->get_stage(k) : nullptr;
        if (!stage || static_cast<uint32_t>(stage->stage_code & 0x7FF) != ref.stage_code) continue;
        if (CUP* cup = dynamic_cast<CUP*>(stage)) {
            const int16_t base = get_round_code_base(static_cast<int16_t>(ref.tie_code));
            for (int32_t j = 0; j < cup->rounds(); ++j)
                if (cup->round_table[static_cast<size_t>(j)].round_code == base) return open_link(LINK_KIND_COMPETITION, data, k, j);
        }
        return open_link(LINK_KIND_COMPETITION, data, k, -2);
    }
    return open_link(LINK_KIND_COMPETITION, data, -2, -2);
}

}  // namespace

int32_t handle_link_item_command(int32_t item) {
    SCREEN_MANAGER& sm = screen_manager();
    if (!sm.current_screen()) return 0;
    const int16_t index = static_cast<int16_t>(item);
    const int32_t kind = sm.get_item_command(index);
    const ITEM_DATA data = sm.get_item_data(index);
    if (kind == MENU_PRINT) sm.print();
    auto staff = [&](int32_t a, int32_t b) {
        return open_link(kind, data, a, b);
    };
    switch (kind) {
    case LINK_KIND_COMPETITION: {
        qx3_club_comp* record = reinterpret_cast<qx3_club_comp*>(static_cast<intptr_t>(data));
        return showable_comp(record) ? open_link(kind, data, -2, -2) : 0;
    }
    case LINK_KIND_CUP_TIE: return open_cup_tie(static_cast<uint32_t>(data));
    case LINK_KIND_CLUB_HISTORY: return open_link(kind, data);
    case LINK_KIND_FRIENDLY_TOURNAMENT: return open_link(kind, data);
    case LINK_KIND_MATCH_REPORT: {
        const int32_t match = static_cast<int32_t>(data);
        FIXTURE fixture;
        if (match == -1 || !match_stats || !match_stats->find_fixture(match, &fixture)) return 0;
        MENUBAR_SERVICES& s = menubar_services;
        (s.open_match_report_screen ? s.open_match_report_screen : menubar_services_defaults.open_match_report_screen)(match);
        return ANSWER_REDRAW;
    }
    case LINK_KIND_CLUB: {
        const qx3_club* club = reinterpret_cast<qx3_club*>(static_cast<intptr_t>(data));
        if (!club) return 0;
        const bool national = is_national_team(club);
        if (national ? !(club->nation && club->nation->continent) : !club->nation) return 0;
        return open_link(kind, data);
    }
    case LINK_KIND_CLUB_RESERVES: return data ? open_link(kind, data) : 0;
    case LINK_KIND_AWARD: return open_link(kind, data);
    case LINK_KIND_STAFF: return staff(1, 1);
    case LINK_KIND_STAFF_2023: return staff(1, 1);
    case LINK_KIND_STAFF_2008: return staff(2, 1);
    case LINK_KIND_STAFF_2010: return staff(3, 1);
    case LINK_KIND_STAFF_2009: return staff(2, 1);
    case LINK_KIND_STAFF_2011: return staff(4, 1);
    case LINK_KIND_STAFF_2012: return staff(1, 2);
    case LINK_KIND_STAFF_2013: return staff(2, 2);
    case LINK_KIND_STAFF_2015: return staff(3, 2);
    case LINK_KIND_STAFF_2014: return staff(2, 2);
    case LINK_KIND_STAFF_2016: return staff(4, 2);
    case LINK_KIND_WATCH_FIXTURE: {
        const FIXTURE* fixture = reinterpret_cast<const FIXTURE*>(static_cast<intptr_t>(data));
        if (!fixture || !human_manager) return 0;
        qx3_staff* m = sm.current_view().manager;
        const int changed = human_manager->is_watching_fixture(fixture, m) ? human_manager->set_watched_fixture(nullptr, m)
                                                                           : human_manager->set_watched_fixture(fixture, m);
        return changed ? ANSWER_REBUILD : 0;
    }
    case LINK_KIND_PLAYER_SEARCH: return open_link(kind, data);
    default: return 0;
    }
}
