// The English lower-league trophy: its club choice, the two sections and the
// final, the ranking, the fates, texts and table codes.
#include "eng_auto_cup.h"

#include "Database.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "eng_common.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>
#include <new>

namespace {
constexpr const char* kSource = "eng_auto_cup.cpp";
constexpr int16_t SECTION_TEAMS = 28;
constexpr int32_t TROPHY_PRIZE = 400000;
constexpr size_t CANDIDATE_LIMIT = 30;
constexpr int32_t FIRST_PASS_PLACE = 6;

using namespace nation_frame::calendar_names;

const qx3_club_comp* division(int32_t index) { return comp_records::comp_at(index); }
bool in(const qx3_club* c, int32_t index) { return c && c->division && c->division == division(index); }
bool was_in(const qx3_club* c, int32_t index) { return c && c->last_division && c->last_division == division(index); }

// The latitude of the club's ground, or none.
bool latitude_of(const qx3_club* c, double& out) {
    if (!c || !c->stadium || !c->stadium->city) return false;
    out = c->stadium->city->latitude;
    return true;
}
// South before north; a club without a ground's city is level with all.
bool further_south(const qx3_club* a, const qx3_club* b) {
    double la = 0, lb = 0;
    return latitude_of(a, la) && latitude_of(b, lb) && la < lb;
}
// A stable insertion sort: the orders here need not be transitive.
template <class LESS> void insertion_sort(std::vector<qx3_club*>::iterator first, std::vector<qx3_club*>::iterator last,
                                          LESS less) {
    for (auto i = first; i != last; ++i)
        for (auto j = i; j != first && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
}

int8_t round_weight(int32_t round_index) {
    return scale_by_position(1, 80, static_cast<int16_t>(round_index), 5);
}
}  // namespace

ENG_AUTO_CUP::ENG_AUTO_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    parent_index = -1;
    next_linked_index = -1;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 9)) return;
    planned_stage_count = 2;
    stages.assign(2, nullptr);
    importance = 15;
    finished = 0;
    team_count = SECTION_TEAMS;
    prize_base = TROPHY_PRIZE;
    build_season(true);
}

ENG_AUTO_CUP::~ENG_AUTO_CUP() = default;

int32_t ENG_AUTO_CUP::setup_season() {
    prize_base = TROPHY_PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool ENG_AUTO_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    // The sections' rounds; the section final over two legs a week apart.
    const nation_frame::CUP_ROUND_ROW section[5] = {
        {7, NOV, 0, SAT, 10, DEC, 0, TUE, 2, 0, 10, 0, {0x83, 0, 0}, 4, 24, 12, 24, 0, 0, 1, 0, 0, 0, 0},
        {11, DEC, 0, WED, 14, JAN, 1, TUE, 2, 0, 20, 0, {0x83, 0, 0}, 4, 16, 8, 4, 24, 0, 1, 0, 0, 0, 0},
        {15, JAN, 1, WED, 4, FEB, 1, TUE, 2, 0, 120, 0, {0x83, 0, 0}, 4, 8, 4, 0, 0, 0, 1, 0, 0, 0, 0},
        {5, FEB, 1, WED, 18, FEB, 1, TUE, 2, 0, 130, 0, {0x83, 0, 0}, 4, 4, 2, 0, 0, 0, 1, 0, 0, 0, 0},
        {19, FEB, 1, WED, 4, MAR, 1, TUE, 2, 0, 150, 0, {0, 0x83, 0}, 6, 2, 1, 0, 0, 0, 2, 7, 0, 0, 0},
    };
    const nation_frame::CUP_ROUND_ROW final_round = {12, MAR, 1, THU, 20, APR, 1, SUN, 1, 4, 150, 0, {0x83, 0, 0},
                                                     6, 2, 1, 2, 0, 0, 1, 0, 0, -1, 0};
    if (stage_index == -1 || stage_index == 0) {
        cup_rounds_to_schedule(nation_frame::cup_rounds(section, 5, season_year),
                               stage_index == -1 ? NORTHERN_SECTION : SOUTHERN_SECTION, out);
        return true;
    }
    if (stage_index == 1) {
        cup_rounds_to_schedule(nation_frame::cup_rounds(&final_round, 1, season_year), 0, out);
        return true;
    }
    return false;
}

void ENG_AUTO_CUP::split_by_latitude(std::vector<qx3_club*>& clubs) {
    insertion_sort(clubs.begin(), clubs.end(), further_south);
    const auto half = clubs.begin() + static_cast<std::ptrdiff_t>(clubs.size() / 2);
    auto less_reputable = [](const qx3_club* a, const qx3_club* b) { return a->reputation < b->reputation; };
    std::stable_sort(clubs.begin(), half, less_reputable);
    std::stable_sort(half, clubs.end(), less_reputable);
}

int32_t ENG_AUTO_CUP::select_clubs() {
    trophy_clubs.clear();
    const size_t wanted = static_cast<size_t>(std::max(trophy_club_count, 0));
    auto chosen = [&](const qx3_club* c) {
        return std::find(trophy_clubs.begin(), trophy_clubs.end(), c) != trophy_clubs.end();
    };
    auto add = [&](qx3_club* c) {
        if (c && trophy_clubs.size() < wanted && !chosen(c)) trophy_clubs.push_back(c);
    };
    const int32_t clubs = database.club_count - database.national_side_count;
    auto club = [](int32_t i) { return &database.clubs[i]; };
    // 1. The Second and Third Divisions.
    for (int32_t i = 0; i < clubs; ++i)
        if (in(club(i), well_known::ENGLISH_SECOND_DIVISION) || in(club(i), well_known::ENGLISH_THIRD_DIVISION))
            add(club(i));
    // 2. The club relegated into the Conference.
    qx3_club* relegated = nullptr;
    for (int32_t i = 0; i < clubs && !relegated; ++i)
        if (in(club(i), well_known::ENGLISH_CONFERENCE) && was_in(club(i), well_known::ENGLISH_THIRD_DIVISION))
            relegated = club(i);
    add(relegated);
    if (england::conference_played()) {
        // 3. The last Conference Cup winner (its runner-up when the winner is
        // the relegated club or has since gone up), then the Conference by
        // last season's place: the top six, then 7th, 8th ... to the end of
        // the table.
        const qx3_club_comp* conference_cup = division(well_known::ENGLISH_CONFERENCE_CUP);
        qx3_club* cup_winner = find_comp_history_team(conference_cup, 0);
        if (cup_winner && (cup_winner == relegated || in(cup_winner, well_known::ENGLISH_THIRD_DIVISION)))
            cup_winner = find_comp_history_team(conference_cup, 1);
        add(cup_winner);
        const int32_t table_end =
            std::max<int32_t>(22, static_cast<int32_t>(nation_frame::division_clubs(division(well_known::ENGLISH_CONFERENCE)).size()));
        for (int32_t p = FIRST_PASS_PLACE; p <= table_end && trophy_clubs.size() < wanted; ++p)
            for (int32_t i = 0; i < clubs; ++i) {
                qx3_club* c = club(i);
                if (c == cup_winner || c == relegated) continue;
                if (!in(c, well_known::ENGLISH_CONFERENCE) || !was_in(c, well_known::ENGLISH_CONFERENCE)) continue;
                if (p == FIRST_PASS_PLACE ? c->last_position <= p : c->last_position == p) add(c);
            }
    }
    // 4. Without the Conference (or with too few of it placed): its most
    // reputable clubs, topped up when short by English clubs outside the
    // Football League and the pool of lower clubs, never one chosen already.
    if (trophy_clubs.size() < wanted) {
        std::vector<qx3_club*> candidates;
        for (int32_t i = 0; i < clubs && candidates.size() < CANDIDATE_LIMIT; ++i)
            if (in(club(i), well_known::ENGLISH_CONFERENCE) && club(i) != relegated && !chosen(club(i)))
                candidates.push_back(club(i));
        const size_t open = wanted - trophy_clubs.size();
        const qx3_nation* england = comp_records::nation_at(well_known::ENGLAND);
        for (int32_t i = 0; i < clubs && candidates.size() < open && candidates.size() < CANDIDATE_LIMIT; ++i) {
            qx3_club* c = club(i);
            if (!england || c->nation != england || chosen(c) || in(c, well_known::A_LOWER_DIVISION)) continue;
            if (std::find(candidates.begin(), candidates.end(), c) != candidates.end()) continue;
            bool league = false;
            for (int32_t d : {well_known::ENGLISH_PREMIER_DIVISION, well_known::ENGLISH_FIRST_DIVISION,
                              well_known::ENGLISH_SECOND_DIVISION, well_known::ENGLISH_THIRD_DIVISION,
                              well_known::ENGLISH_CONFERENCE})
                league = league || in(c, d);
            if (!league) candidates.push_back(c);
        }
        const int16_t places = static_cast<int16_t>(std::min(open, candidates.size()));
        sort_and_shuffle_teams(candidates.data(), static_cast<int16_t>(candidates.size()), places);
        for (int16_t k = 0; k < places; ++k) add(candidates[static_cast<size_t>(k)]);
    }
    // 5-6. All found: the two sections by latitude.
    if (trophy_clubs.size() < wanted || wanted != static_cast<size_t>(2 * SECTION_TEAMS)) return 0;
    split_by_latitude(trophy_clubs);
    return 1;
}

int32_t ENG_AUTO_CUP::fill_northern_section() {
    team_count = SECTION_TEAMS;
    entries.clear();
    if (trophy_clubs.size() < static_cast<size_t>(2 * SECTION_TEAMS)) return -1;
    for (int16_t i = SECTION_TEAMS; i < 2 * SECTION_TEAMS; ++i)
        entries.push_back(CUP_TEAM_ENTRY{trophy_clubs[static_cast<size_t>(i)], 0, CUP_FATE_IN});
    return 1;
}

bool ENG_AUTO_CUP::make_southern_section() {
    COMP_SCHEDULE table;
    if (!get_schedule(0, table) || trophy_clubs.size() < static_cast<size_t>(SECTION_TEAMS)) {
        report_failure(kSource, 200);
        return false;
    }
    const std::vector<CUP_ROUND> rounds = cup_rounds_from_schedule(table);
    CUP_STAGE* south = new (std::nothrow)
        CUP_STAGE(this, SECTION_TEAMS, trophy_clubs.data(), static_cast<int16_t>(rounds.size()), record, rounds,
                  season_year, 0, COMP_DOMESTIC_CLUBS, SOUTHERN_SECTION, importance, 0, false, 0, nullptr);
    if (!south) {
        report_failure(kSource, 201);
        return false;
    }
    if (stages.size() < 2) stages.resize(2, nullptr);
    stages[0] = south;
    last_stage_index = 0;
    return true;
}

bool ENG_AUTO_CUP::make_trophy_final() {
    qx3_club* finalists[2] = {nullptr, nullptr};
    for (const CUP_TEAM_ENTRY& e : entries)
        if (e.fate == CUP_FATE_WINNER) finalists[0] = e.club;
    if (CUP* south = stages.empty() ? nullptr : dynamic_cast<CUP*>(stages[0]))
        for (const CUP_TEAM_ENTRY& e : south->entries)
            if (e.fate == CUP_FATE_WINNER) finalists[1] = e.club;
    COMP_SCHEDULE table;
    if (!finalists[0] || !finalists[1] || !get_schedule(1, table)) {
        report_failure(kSource, 220);
        return false;
    }
    const std::vector<CUP_ROUND> rounds = cup_rounds_from_schedule(table);
    CUP_STAGE* final_stage = new (std::nothrow) CUP_STAGE(this, 2, finalists, static_cast<int16_t>(rounds.size()), record,
                                                          rounds, season_year, 1, COMP_DOMESTIC_CLUBS, 0, 20, 0, false,
                                                          prize_base, nullptr);
    if (!final_stage) {
        report_failure(kSource, 221);
        return false;
    }
    if (stages.size() < 2) stages.resize(2, nullptr);
    stages[1] = final_stage;
    final_stage->make_round_draw(0);
    return true;
}

void ENG_AUTO_CUP::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(kSource, 240);
        return;
    }
    const int32_t was = last_stage_index++;
    // Counted only when made: a final that cannot be made is not a stage.
    if (was == 0 && !make_trophy_final()) last_stage_index = was;
}

void ENG_AUTO_CUP::record_season_history() {
    if (last_stage_index >= 1 && stages.size() > 1 && stages[1]) stages[1]->record_season_history();
}

int32_t ENG_AUTO_CUP::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*,
                                       const FIXTURE* fixture, int32_t) {
    if (!club) return 0;
    if (stage_index == -1 || stage_index == 0) {
        const int32_t round = fixture ? fixture->round_index : 0;
        switch (fate) {
        case CUP_FATE_IN: {
            if (!fixture || round + 1 >= rounds()) break;
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, fixture->stage_code,
                                                           round_table[static_cast<size_t>(round + 1)].round_code,
                                                           static_cast<uint8_t>(round_weight(round)));
            break;
        }
        case CUP_FATE_WINNER: STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, ROUND_FINAL, 90); break;
        case CUP_FATE_RUNNER_UP:
        case CUP_FATE_OUT:
            if (fixture)
                STAFF_RECORDS_REPORTS::add_knocked_out_in_round(club, record, fixture->stage_code, fixture->round_code,
                                                                static_cast<uint8_t>(round_weight(round)));
            break;
        default: break;
        }
    } else if (stage_index == 1) {
        if (fate == CUP_FATE_WINNER) STAFF_RECORDS_REPORTS::add_cup_winners(club, fixture, fate_match_stats);
        if (fate == CUP_FATE_RUNNER_UP) STAFF_RECORDS_REPORTS::add_cup_runners_up(club, fixture, fate_match_stats);
    }
    return 0;
}

void ENG_AUTO_CUP::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                   int32_t value_2, int32_t full, COMP_TEXT* text) {
    const bool section = fixture && (fixture->stage_index == -1 || fixture->stage_index == 0);
    const qx3_club* club = comp_records::club_at(club_index);
    if (!text || !section || fate != CUP_FATE_WINNER || !club || !record) {
        COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    char out[400];
    const int cg = club->short_name_gender, sg = record->short_name_gender;
    lang_sprintf(out,
                 "{}<%s - Team Name(e.g.Brighton)>{} through to {}<%s - Competition Name(e.g.Auto Windscreen)>{} "
                 "Final.",
                 cg, cg, club->short_name, sg, sg, record->short_name);
    text->set_text(out);
    text->add_link(club->short_name, LINK_CLUB, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(club)));
    text->add_link(record->short_name, LINK_COMPETITION, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(record)));
}

void ENG_AUTO_CUP::rank_teams() {
    if (!stats) {
        report_failure(kSource, 260);
        return;
    }
    auto by_reputation = [](std::vector<qx3_club*>& v) {
        std::stable_sort(v.begin(), v.end(), [](const qx3_club* a, const qx3_club* b) { return a->reputation > b->reputation; });
    };
    std::vector<qx3_club*> north, south;
    for (const CUP_TEAM_ENTRY& e : entries)
        if (e.club) north.push_back(e.club);
    if (CUP* s = stages.empty() ? nullptr : dynamic_cast<CUP*>(stages[0]))
        for (const CUP_TEAM_ENTRY& e : s->entries)
            if (e.club) south.push_back(e.club);
    by_reputation(north);
    by_reputation(south);
    if (!north.empty() && !south.empty()) {
        const bool north_first = north[0]->reputation > south[0]->reputation;
        stats->set_team_position(north[0], north_first ? 1 : 2);
        stats->set_team_position(south[0], north_first ? 2 : 1);
    } else if (!north.empty()) {
        stats->set_team_position(north[0], 1);
    } else if (!south.empty()) {
        stats->set_team_position(south[0], 1);
    }
    // Each section's others round by round from its last round back: the
    // losers of one round in both sections share a band of places.
    for (std::vector<qx3_club*>* section : {&north, &south}) {
        size_t next = 1;
        int32_t p = 3;
        for (int32_t r = rounds() - 1; r >= 0; --r) {
            const int32_t ties = round_table[static_cast<size_t>(r)].tie_count;
            for (int32_t t = 0; t < ties && next < section->size(); ++t)
                stats->set_team_position((*section)[next++], static_cast<uint8_t>(p));
            p += 2 * ties;
        }
    }
}

TEAM_STATS_ROW* ENG_AUTO_CUP::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t a, uint8_t b,
                                                  uint8_t c) {
    if (stage_index == -1 || stage_index == 0) {
        // A section's places, in the bands both sections share.
        auto both = [](uint8_t v) { return static_cast<uint8_t>(std::clamp(2 * v - 1, 0, 255)); };
        a = both(a);
        b = both(b);
        c = both(c);
    }
    return CUP::set_club_table_zones(club, stage_index, a, b, c);
}

void ENG_AUTO_CUP::build_season(bool new_game) {
    if (select_clubs() != 1) {
        report_failure(kSource, 300);
        // Too few clubs: no trophy this season.
        trophy_clubs.clear();
        nation_frame::leave_cup_dormant(*this);
        // No sections and no final to wait for.
        planned_stage_count = 0;
        if (new_game) nation_frame::make_cup_stats(*this, kSource, 301);
        return;
    }
    if (fill_northern_section() < 0) {
        report_failure(kSource, 302);
        return;
    }
    if (new_game) {
        prize_base = TROPHY_PRIZE;
        if (!nation_frame::fetch_cup_calendar(*this, kSource, 303)) return;
        if (!nation_frame::make_cup_stats(*this, kSource, 304)) return;
        make_southern_section();
        trophy_clubs.clear();
        if (map_fixture_tree() < 0) {
            report_failure(kSource, 305);
            return;
        }
        rank_teams();
        return;
    }
    if (setup_season() < 0 || round_table.empty()) {
        report_failure(kSource, 306);
        return;
    }
    if (map_fixture_tree() < 0) {
        report_failure(kSource, 307);
        return;
    }
    make_southern_section();
    trophy_clubs.clear();
    rank_teams();
}

void ENG_AUTO_CUP::start_new_season() {
    season_end_done = 0;
    nation_frame::free_cup_season(*this);
    trophy_clubs.clear();
    for (int32_t i = 0; i <= last_stage_index && i < static_cast<int32_t>(stages.size()); ++i) {
        delete stages[static_cast<size_t>(i)];
        stages[static_cast<size_t>(i)] = nullptr;
    }
    last_stage_index = -1;
    planned_stage_count = 2;
    stages.assign(2, nullptr);
    if (stats) stats->end_season(1);
    season_year = static_cast<int16_t>(season_year + 1);
    current_round = 0;
    draw_round = 0;
    active = 1;
    finished = 0;
    build_season(false);
}
