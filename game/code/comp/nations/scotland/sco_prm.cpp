// The Scottish Premier Division, its split and the Scottish change-over.
#include "sco_prm.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "sco_common.h"
#include "well_known.h"

#include <new>
#include <vector>

namespace {
constexpr const char* kSource = "sco_prm.cpp";
// The split comes when every club has played this many.
constexpr int kMatchesBeforeSplit = 33;
constexpr int16_t kMatchesWithSplit = 38;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
}  // namespace

SCO_PRM::SCO_PRM(int16_t season_year, qx3_club_comp* comp_record) {
    // A promoted club's ground comes up to 10,000 places, all seated.
    required_capacity = 10000;
    required_seats = 10000;
    nation_frame::construct_league(*this, season_year, comp_record, 24, 0, [this] { return select_clubs(); }, kSource);
    // The split order is not saved: a table split before the save gets it
    // again.
    if (round_count == 4 && scotland::splits(this->season_year)) custom_compare = compare_split_halves;
}

SCO_PRM::~SCO_PRM() = default;

int32_t SCO_PRM::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    const bool split = scotland::splits(season_year);
    rules.rounds = split ? 3 : 4;
    if (split)
        rules.places[3] = 1;
    else
        rules.places[2] = 1;
    rules.lower = well_known::SCOTTISH_FIRST_DIVISION;
    nation_frame::apply_league_rules(*this, rules);
    matches_per_club = split ? kMatchesWithSplit : -1;
    custom_compare = nullptr;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    // The league's own round robin plays the first 33 of the 38 dates; the
    // last five are the split groups'.
    if (split && schedule.size() > static_cast<size_t>(kMatchesBeforeSplit)) {
        schedule.resize(static_cast<size_t>(kMatchesBeforeSplit));
        schedule_count = kMatchesBeforeSplit;
    }
    return 1;
}

int32_t SCO_PRM::select_clubs() {
    const bool split = scotland::splits(season_year);
    if (!nation_frame::select_league_clubs(*this, split ? 12 : 10, 50000, split ? kMatchesWithSplit : -1)) return 0;
    pay_tv_rights(500000, nullptr);
    return 1;
}

bool SCO_PRM::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(scotland::premier_calendar(season_year), 0, out);
        return true;
    }
    if ((stage_index == 0 || stage_index == 1) && scotland::splits(season_year)) {
        nation_frame::schedule_to_table(scotland::split_group_calendar(season_year),
                                        stage_index == 0 ? scotland::CHAMPIONSHIP_GROUP : scotland::RELEGATION_GROUP,
                                        out);
        return true;
    }
    return false;
}

bool SCO_PRM::process_day(const DATE* today, int8_t end_of_day) {
    if (end_of_day && round_count == 3 && !rows.empty()) {
        bool all = true;
        for (const LEAGUE_ROW& r : rows)
            if (r.overall.played <= kMatchesBeforeSplit - 1) all = false;
        if (all) create_split_groups();
    }
    return LEAGUE::process_day(today, end_of_day);
}

void SCO_PRM::create_split_groups() {
    if (rows.size() < 12) {
        report_failure(kSource, 100);
        return;
    }
    // Today's results in: the places after the 33rd match are the split's.
    sort_table();
    for (int32_t group = 0; group < 2; ++group) {
        qx3_club* clubs[6] = {};
        // The top six in table order; the bottom six from the twelfth up.
        for (int k = 0; k < 6; ++k) clubs[k] = rows[static_cast<size_t>(group == 0 ? k : 11 - k)].club;
        COMP_SCHEDULE table;
        if (!get_schedule(group, table)) continue;
        const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
        // The group's fixtures belong to this league's own table: the group
        // object is only needed to lay them.
        auto* stage = new (std::nothrow)
            LEAGUE_STAGE(this, 6, clubs, 1, record, dates.data(), static_cast<int16_t>(dates.size()), win_points,
                         draw_points, fixture_tag, tie_break_rules, zone_counts, season_year, -1, table.code, 20,
                         COMP_DOMESTIC_CLUBS, 0, 3, -1, 0, 2);
        delete stage;
    }
    round_count = 4;
    custom_compare = compare_split_halves;
}

int SCO_PRM::compare_split_halves(const LEAGUE_ROW& a, const LEAGUE_ROW& b) {
    auto key = [](const LEAGUE_ROW& r) {
        const size_t at = static_cast<size_t>(kMatchesBeforeSplit - 1);
        return at < r.position_history.size() && r.position_history[at] < 6 ? 1 : 2;
    };
    return key(a) - key(b);
}

int32_t SCO_PRM::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*, const FIXTURE*,
                                  int32_t) {
    if (stage_index != -1 || !club) return 0;
    switch (fate) {
    case FATE_CHAMPIONS: STAFF_RECORDS_REPORTS::add_league_champions(club, record); break;
    case FATE_PROMOTION_PLAY_OFF:
        STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, scotland::CHAMPIONSHIP_GROUP, 0, 40);
        break;
    case FATE_RELEGATED: STAFF_RECORDS_REPORTS::add_relegation(club, record); break;
    default: break;
    }
    return 0;
}

void SCO_PRM::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                              int32_t value_2, int32_t full, COMP_TEXT* text) {
    // value_2: the stage the fate was given in (-1 the league itself).
    if (value_2 == 0 || value_2 == 1 || fixture) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    if (value_2 != -1 || !text) return;
    if (static_cast<int8_t>(fate) != FATE_PROMOTION_PLAY_OFF) {
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    // The top six's qualification for the championship group; the format
    // never gives this fate, the texts stand ready for it.
    const qx3_club* club = comp_records::club_at(club_index);
    if (!club || !record) return;
    char out[600];
    const int g = club->short_name_gender;
    if (full) {
        const int cg = record->short_name_gender;
        lang_sprintf(out,
                     "{}<%s Team Name>{} have qualified for the championship group stage of the {}<%s - Premier "
                     "Division>{}.",
                     g, g, cg, cg, club->short_name, record->short_name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
        text->add_link(record->short_name, LINK_COMPETITION, object_of(record));
        return;
    }
    lang_sprintf(out, "{}<%s Team Name>{} qualify for championship group", g, g, club->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, object_of(club));
}

TEAM_STATS_ROW* SCO_PRM::set_club_table_zones(qx3_club* club, int32_t, uint8_t expected, uint8_t best,
                                              uint8_t worst) {
    // The tenth of 1999 still has the play-off group to play: it never
    // counts as settled.
    if (!scotland::splits(season_year) && best == 10) best = 9;
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void SCO_PRM::lower_third_division_status() {
    // The clubs now in the Third Division, those relegated into it and those
    // staying, become semi-professional when they were professional; the
    // clubs promoted out of it keep their status.
    qx3_club_comp* third = nation_frame::record_at(well_known::SCOTTISH_THIRD_DIVISION);
    if (!third) return;
    for (int32_t index : {well_known::SCOTTISH_SECOND_DIVISION, well_known::SCOTTISH_THIRD_DIVISION}) {
        LEAGUE* l = nation_frame::running_league(index);
        if (!l) continue;
        for (LEAGUE_ROW& r : l->rows)
            if (r.club && r.club->division == third && r.club->professional_status < 2) r.club->professional_status = 2;
    }
}

void SCO_PRM::start_new_season() {
    // 1. The new season's history is not recorded yet.
    season_end_done = 0;
    // 2. The chain's promotion and relegation, without pairing.
    process_promotion_relegation(0);
    // 3. After 1999 two clubs join the Third Division.
    if (season_year == scotland::FIRST_SEASON) {
        qx3_club_comp* third = nation_frame::record_at(well_known::SCOTTISH_THIRD_DIVISION);
        int line = 200;
        for (int32_t index : {well_known::ELGIN_CITY, well_known::PETERHEAD}) {
            qx3_club* club = comp_records::club_at(index);
            if (!club || !third) {
                report_failure(kSource, line++);
                continue;
            }
            club->last_division = club->division;
            club->division = third;
        }
    }
    // 4-5. This division's own new season.
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // 6. The professional status, from last season's tables below.
    lower_third_division_status();
    // 7. The divisions below, in order.
    for (int32_t index : {well_known::SCOTTISH_FIRST_DIVISION, well_known::SCOTTISH_SECOND_DIVISION,
                          well_known::SCOTTISH_THIRD_DIVISION})
        if (LEAGUE* l = nation_frame::running_league(index)) l->start_new_season();
    // 8. The managers' boards; the change-over renews this division's
    // officials right after.
    notify_manager_manager();
}
