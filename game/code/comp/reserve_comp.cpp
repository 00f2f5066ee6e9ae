#include "reserve_comp.h"

#include "Database_clubs.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_util.h"
#include "fix_man.h"
#include "fra_first.h"
#include "reserve_pool_comp.h"
#include "spa_first.h"
#include "spa_lower.h"
#include "fixture.h"
#include "friendly.h"
#include "game_state.h"
#include "human_manager.h"
#include "injury_manager.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "match_stats.h"
#include "news.h"
#include "record_utils.h"
#include "stadium.h"
#include "well_known.h"

#include <vector>

RESERVE_COMP* reserve_comp = nullptr;

namespace {

using namespace comp_records;

intptr_t link_object(const void* p) { return reinterpret_cast<intptr_t>(p); }

bool stadium_free_all_day(const qx3_stadium* s, const DATE& d) {
    return s && fix_man && !fix_man->is_stadium_used(s, d.day, d.year, -1);
}

bool is_fill_in(const qx3_staff* s) { return !s || s->id < 0 || s->id >= database.staff_count; }

void enter_in_table(int32_t id, COMP* c) {
    if (id >= 0 && id < static_cast<int32_t>(comp_table.size())) comp_table[static_cast<size_t>(id)] = c;
}

}  // namespace

bool is_reserve_team_comp(const qx3_club_comp* comp) {
    using namespace well_known;
    for (int32_t i : {_B__INTERNATIONAL, RESERVE, UNDER_21_INTERNATIONAL, SPANISH_LOWER_DIVISION, FRENCH_CFA,
                      FRENCH_LOWER_DIVISION})
        if (comp_is(comp, i)) return true;
    return false;
}

B_INTERNATIONAL_COMP::B_INTERNATIONAL_COMP() { record = comp_at(well_known::_B__INTERNATIONAL); }
UNDER_21_INTERNATIONAL_COMP::UNDER_21_INTERNATIONAL_COMP() { record = comp_at(well_known::UNDER_21_INTERNATIONAL); }
int32_t B_INTERNATIONAL_COMP::process_fixture(FIXTURE&, const uint8_t*) { return 1; }
bool B_INTERNATIONAL_COMP::is_finished(int32_t, int32_t) { return false; }
bool B_INTERNATIONAL_COMP::process_day(const DATE*, int8_t) { return false; }
int32_t B_INTERNATIONAL_COMP::load_from_disk(int32_t) { return 1; }
void B_INTERNATIONAL_COMP::save_to_disk(int32_t) {}
int32_t B_INTERNATIONAL_COMP::allows_rearrangement(const FIXTURE&) { return 0; }
bool B_INTERNATIONAL_COMP::is_club_in_comp(const qx3_club*) { return false; }
bool B_INTERNATIONAL_COMP::update_club_standing(qx3_club*) { return false; }

RESERVE_COMP::RESERVE_COMP(const char*) { record = comp_at(well_known::RESERVE); }

RESERVE_COMP::~RESERVE_COMP() {
    for (COMP* c : {static_cast<COMP*>(b_international), static_cast<COMP*>(under_21_international)})
        for (COMP*& entry : comp_table)
            if (entry == c && c) entry = nullptr;
    delete b_international;
    delete under_21_international;
    for (COMP*& entry : comp_table)
        if (entry == this) entry = nullptr;
}

bool RESERVE_COMP::is_finished(int32_t, int32_t) { return false; }
bool RESERVE_COMP::process_day(const DATE*, int8_t) { return false; }
int32_t RESERVE_COMP::load_from_disk(int32_t) { return 1; }
void RESERVE_COMP::save_to_disk(int32_t) {}
int32_t RESERVE_COMP::allows_rearrangement(const FIXTURE&) { return 1; }
bool RESERVE_COMP::is_club_in_comp(const qx3_club*) { return false; }
bool RESERVE_COMP::update_club_standing(qx3_club*) { return false; }

void RESERVE_COMP::create_companions() {
    if (record) enter_in_table(record->id, this);
    if (!b_international) b_international = new (std::nothrow) B_INTERNATIONAL_COMP();
    if (!under_21_international) under_21_international = new (std::nothrow) UNDER_21_INTERNATIONAL_COMP();
    if (b_international && b_international->record) enter_in_table(b_international->record->id, b_international);
    if (under_21_international && under_21_international->record)
        enter_in_table(under_21_international->record->id, under_21_international);
    // The French pools are answered for by the French First Division's
    // placeholders, when that division runs. The Spanish Lower Division is
    // held by the Spanish first division's own class, which enters it when
    // it exists.
    qx3_club_comp* french_first = comp_at(well_known::FRENCH_FIRST_DIVISION);
    if (auto* first = dynamic_cast<FRA_FIRST*>(french_first ? get_comp(french_first->id) : nullptr))
        for (COMP* placeholder : {static_cast<COMP*>(first->cfa_placeholder), static_cast<COMP*>(first->lower_placeholder)})
            if (placeholder && placeholder->record) enter_in_table(placeholder->record->id, placeholder);
    qx3_club_comp* spanish_first = comp_at(well_known::SPANISH_FIRST_DIVISION);
    if (auto* first = dynamic_cast<SPA_FIRST*>(spanish_first ? get_comp(spanish_first->id) : nullptr))
        if (first->lower_league && first->lower_league->record)
            enter_in_table(first->lower_league->record->id, first->lower_league);
}

void RESERVE_COMP::create_reserve_fixtures(const DATE& date) {
    if (!fix_man || !record) return;
    const DATE reserve_date = date.get_day_of_week() == 4 ? date.add_days(2) : date.subtract_days(2);
    for (int k = 0; k < KEY_NATION_ENTRIES; ++k) {
        const qx3_nation* nation = key_nation_table[k].nation;
        if (!nation || nation->league_selection == 0 || nation_is(nation, well_known::FRANCE)) continue;
        const uint8_t partition = get_nation_partition(nation);
        if (partition == NO_PARTITION) continue;
        for (int slot = 0; slot < FIX_MAN_SLOTS; ++slot) {
            LLIST* list = get_day_fixture_list(date, slot, partition);
            if (!list) continue;
            // Copied first: scheduling may change the lists.
            std::vector<FIXTURE> day;
            for (LLIST_NODE* n = list->head; n; n = n->next) day.push_back(*static_cast<FIXTURE*>(n->data));
            for (const FIXTURE& league : day) {
                if (!league.comp || !is_domestic_league(league.comp->id) || !has_enough_players(league, 1)) continue;
                FIXTURE f = league;
                const bool turkish = nation_is(league.comp->nation, well_known::TURKEY);
                if (!turkish) {
                    std::swap(f.home, f.away);
                    std::swap(f.home_id, f.away_id);
                }
                f.comp = record;
                f.comp_id = record->id;
                f.set_date(reserve_date);
                f.aux_id = -1;
                f.type = FIXTURE_RESERVE_OR_FRIENDLY;
                f.extra_marker = -1;
                f.stage_index = -1;
                f.round_index = 0;
                f.round_code = 0;
                f.stage_code = 0;
                f.home_first_team = f.away_first_team = 0;
                f.bits &= static_cast<uint16_t>(~0x300);
                qx3_stadium* venue = nullptr;
                if (stadium_free_all_day(f.home->reserve_stadium, reserve_date))
                    venue = f.home->reserve_stadium;
                else if (stadium_free_all_day(f.home->stadium, reserve_date))
                    venue = f.home->stadium;
                if (!venue) continue;
                f.stadium = venue;
                f.stadium_id = venue->id;
                if (nation_is(league.comp->nation, well_known::BELGIUM)) f.bits = static_cast<uint16_t>((f.bits & 0xFF00) | 68);
                fix_man->schedule_fixture(f, 1);
            }
        }
    }
}

void RESERVE_COMP::arrange_second_team_fixture(FIXTURE& fixture) {
    if (!fix_man || !fixture.home || !fixture.away) return;
    if (fixture.home->reputation < 2500 || fixture.away->reputation < 2500) return;
    const qx3_nation* home_nation = fixture.home->nation;
    const qx3_nation* away_nation = fixture.away->nation;
    if (!home_nation || !away_nation) return;
    FIXTURE copy = fixture;
    copy.set_date(fixture.get_date().subtract_days(1));
    copy.type = FIXTURE_NATIONAL_FRIENDLY;
    copy.extra_marker = -1;
    copy.stage_index = -1;
    copy.round_index = 0;
    copy.round_code = 0;
    copy.stage_code = 0;
    copy.aux_id = -1;
    copy.bits &= static_cast<uint16_t>(~0x400);
    FIXTURE* marked = nullptr;
    const bool b_side = FRIENDLY::is_friendly_comp(fixture.comp) && copy.year % 2 == 0 && copy.day <= 170 &&
                        home_nation->number_staff >= 70 && away_nation->number_staff >= 70 &&
                        has_reserve_squad(fixture.home) && has_reserve_squad(fixture.away);
    uint16_t mark;
    if (b_side) {
        marked = fix_man->find_stored_fixture(fixture);
        copy.comp = comp_at(well_known::_B__INTERNATIONAL);
        copy.home_first_team = copy.away_first_team = 0;
        mark = 0x100;
    } else {
        if (fixture.stage_code != 0 && fixture.round_code != 0) return;
        if (copy.year % 4 == 0 && copy.day > 60 && copy.day < 244) return;
        marked = fix_man->find_stored_fixture(fixture);
        copy.home = get_second_national_team(home_nation);
        copy.away = get_second_national_team(away_nation);
        if (!copy.home || !copy.away) return;
        copy.home_id = copy.home->id;
        copy.away_id = copy.away->id;
        copy.comp = comp_at(well_known::UNDER_21_INTERNATIONAL);
        mark = 0x200;
    }
    if (!copy.comp) return;
    copy.comp_id = copy.comp->id;
    copy.bits = static_cast<uint16_t>((copy.bits & ~0x300) | mark);
    fixture.bits = static_cast<uint16_t>((fixture.bits & ~0x300) | mark);
    if (marked) marked->bits = static_cast<uint16_t>((marked->bits & ~0x300) | mark);
    const DATE day = copy.get_date();
    if (stadium_free_all_day(copy.home->reserve_stadium, day)) {
        copy.stadium = copy.home->reserve_stadium;
        copy.stadium_id = copy.stadium->id;
    } else if (stadium_manager) {
        copy.stadium = nullptr;
        copy.stadium_id = -1;
        stadium_manager->assign_fixture_venue(VENUE_CROWD, &copy, -1);
    } else {
        copy.stadium = nullptr;
        copy.stadium_id = -1;
    }
    if (copy.stadium) {
        fix_man->schedule_fixture(copy, 1);
    } else {
        fixture.bits &= static_cast<uint16_t>(~0x300);
        if (marked) marked->bits &= static_cast<uint16_t>(~0x300);
    }
}

int32_t RESERVE_COMP::has_enough_players(const FIXTURE& fixture, int32_t creating) {
    const qx3_club* home = fixture.home;
    if (!home || !fixture.away) return 0;
    const bool turkish = nation_is(home->nation, well_known::TURKEY);
    if (creating) {
        if (fixture.round_code != 0) return 0;
        if (turkish && !comp_is(home->division, well_known::TURKISH_FIRST_DIVISION)) return 0;
        if (fixture.stage_code == 1048 || fixture.stage_code == 1049 || fixture.stage_code == 160) return 0;
        const DATE d = fixture.get_date();
        if (d.get_month() == 11 && d.get_day_of_month() == 26) return 0;
    }
    const bool age_rule = comp_is(home->division, well_known::SCOTTISH_PREMIER_DIVISION) || turkish;
    if (!has_reserve_squad(fixture.home) || !has_reserve_squad(fixture.away)) return 0;
    const DATE date = fixture.get_date();
    for (const qx3_club* club : {fixture.home, fixture.away}) {
        int empty = 0, real = 0, young = 0, reserves = 0, real_reserves = 0;
        for (qx3_staff* s : club->squad) {
            if (!s) {
                ++empty;
                continue;
            }
            if (s->club_contracted != club || INJURY_MANAGER::get_injury_status(s) != 0) continue;
            const bool fill_in = is_fill_in(s);
            if (!fill_in) ++real;
            if (age_rule && get_staff_age(s, date) <= 21) ++young;
            if (!(s->playing_squad & 1)) {
                ++reserves;
                if (!fill_in) ++real_reserves;
            }
        }
        bool pass = reserves >= 11 || (real <= 36 && empty >= 14 - reserves);
        if (is_team_human_controlled(club, 1, 1, nullptr, 0) && (reserves < 11 || real_reserves < 1)) pass = false;
        if (age_rule && young < 15) pass = false;
        if (!pass) return 0;
    }
    return 1;
}

void RESERVE_COMP::cancel_unfit_reserve_fixtures(int32_t time_slot) {
    if (!fix_man) return;
    std::vector<FIXTURE> unfit;
    const int partitions = fixture_partition_count();
    for (int p = 0; p < partitions; ++p) {
        LLIST* list = get_day_fixture_list(current_date, time_slot, p);
        if (!list) continue;
        for (LLIST_NODE* n = list->head; n; n = n->next) {
            const FIXTURE& f = *static_cast<FIXTURE*>(n->data);
            if ((comp_is(f.comp, well_known::RESERVE) || comp_is(f.comp, well_known::FRENCH_CFA) ||
                 comp_is(f.comp, well_known::FRENCH_LOWER_DIVISION)) &&
                !has_enough_players(f, 0))
                unfit.push_back(f);
        }
    }
    for (const FIXTURE& f : unfit) fix_man->remove_fixture(f);
}

int32_t RESERVE_COMP::process_fixture(FIXTURE& fixture, const uint8_t*) {
    if (!fixture.home || !fixture.away || is_national_side(fixture.home)) return 1;
    for (int side = 0; side < 2; ++side) {
        qx3_club* club = side == 0 ? fixture.home : fixture.away;
        qx3_club* opponent = side == 0 ? fixture.away : fixture.home;
        const uint8_t first_team = side == 0 ? fixture.home_first_team : fixture.away_first_team;
        const uint8_t opponent_first_team = side == 0 ? fixture.away_first_team : fixture.home_first_team;
        int is_senior = 0;
        qx3_club* linked = get_parent_club(club, &is_senior, 0);
        const bool b_team = linked && is_senior == 0;
        if (first_team != 0 && !b_team) continue;
        const qx3_club* manager_club = nullptr;
        if (NEWS::is_club_human_managed(club))
            manager_club = club;
        else if (linked && NEWS::is_club_human_managed(linked))
            manager_club = linked;
        if (!manager_club) continue;
        const bool controls = human_manager && manager_club->manager &&
                              human_manager->controls_reserve_team(manager_club->manager) != 0;
        if (first_team != 0 && controls) continue;
        DATED_RECORD r;
        if (!fill_match_record(&fixture, club, r)) continue;
        NEWS_ITEM item(NEWS_RESERVE_RESULT, 0);
        uint8_t index = 0;
        match_record_to_news(&r, &item, &index);
        item.set_argument(index, first_team == 0 ? 1 : 0);
        item.set_argument(index + 1, opponent_first_team == 0 ? 1 : 0);
        item.set_argument(index + 2, fixture.stadium ? fixture.stadium->id : -1);
        (void)opponent;
        NEWS::deliver_to_club_manager(item, manager_club);
    }
    return 1;
}

void RESERVE_COMP::build_reserve_result_text(const NEWS_ITEM& item, int full, COMP_TEXT* text) {
    if (!text) return;
    DATED_RECORD r;
    uint8_t index = 0;
    if (!match_record_from_news(&item, &index, &r)) return;
    const bool reserve_side = item.get_argument(index) != 0;
    const bool reserve_opponent = item.get_argument(index + 1) != 0;
    const qx3_stadium* venue = stadium_at(item.get_argument(index + 2));
    const qx3_club* club = club_at(r.club_id);
    const qx3_club* opponent = club_at(r.opponent_id);
    if (!club || !opponent) return;
    char name[200], other[200], score[16], buffer[1000];
    get_club_name(club, reserve_side ? 1 : 0, name, sizeof name, 1, 0);
    get_club_name(opponent, reserve_opponent ? 1 : 0, other, sizeof other, 1, 0);
    const int hi = std::max<int>(r.goals_for, r.goals_against), lo = std::min<int>(r.goals_for, r.goals_against);
    lang_sprintf(score, "<%d - goals 1(e.g.2)>-<%d - goals 2(e.g.1)>", hi, lo);
    const int outcome = r.goals_for > r.goals_against ? 0 : r.goals_for == r.goals_against ? 1 : 2;
    const int club_link = reserve_side ? 2006 : 2005, opponent_link = reserve_opponent ? 2006 : 2005;
    const int g = club->short_name_gender, og = opponent->short_name_gender;
    if (!full) {
        static const char* const heads[3] = {"{}<%s - Club Name(e.g.Falkirk Reserves)>{} win",
                                             "{}<%s - Club Name(e.g.Falkirk Reserves)>{} draw",
                                             "{}<%s - Club Name(e.g.Falkirk Reserves)>{} lose"};
        text->set_text(lang_sprintf(buffer, heads[outcome], g, g, name));
        text->add_link(name, club_link, link_object(club));
        return;
    }
    if (!venue) {
        static const char* const bodies[3] = {
            "{}<%s - Club Name(e.g.Newcastle Reserves)>{} have beaten {}<%s - Club Name(e.g.Liverpool Reserves)>{} <%s - Score line(e.g.2-1)>.",
            "{}<%s - Club Name(e.g.Newcastle Reserves)>{} have drawn <%s - Score line(e.g.2-1)> with {}<%s - Club Name(e.g.Liverpool Reserves)>{}.",
            "{}<%s - Club Name(e.g.Newcastle Reserves)>{} have lost <%s - Score line(e.g.2-1)> to {}<%s - Club Name(e.g.Liverpool Reserves)>{}."};
        if (outcome == 0)
            lang_sprintf(buffer, bodies[0], g, g, og, og, name, other, score);
        else
            lang_sprintf(buffer, bodies[outcome], g, g, og, og, name, score, other);
    } else {
        static const char* const bodies[3] = {
            "{}<%s - Club Name(e.g.Newcastle Reserves)>{} have beaten {}<%s - Club Name(e.g.Liverpool Reserves)>{} <%s - Score line(e.g.2-1)> at {}<%s - Stadium(e.g.Anfield)>{}.",
            "{}<%s - Club Name(e.g.Newcastle Reserves)>{} have drawn <%s - Score line(e.g.2-1)> with {}<%s - Club Name(e.g.Liverpool Reserves)>{} at {}<%s - Stadium(e.g.Anfield)>{}.",
            "{}<%s - Club Name(e.g.Newcastle Reserves)>{} have lost <%s - Score line(e.g.2-1)> to {}<%s - Club Name(e.g.Liverpool Reserves)>{} at {}<%s - Stadium(e.g.Anfield)>{}."};
        const int vg = venue->name_gender;
        if (outcome == 0)
            lang_sprintf(buffer, bodies[0], g, g, og, og, vg, vg, name, other, score, venue->name);
        else
            lang_sprintf(buffer, bodies[outcome], g, g, og, og, vg, vg, name, score, other, venue->name);
    }
    text->set_text(buffer);
    text->add_link(name, club_link, link_object(club));
    text->add_link(other, opponent_link, link_object(opponent));
    if (MATCH_STATS::check_match_id(r.match_id, r.club_id, r.opponent_id, static_cast<int16_t>(r.date.year), r.date.day))
        text->add_link(score, 2003, r.match_id);
}
