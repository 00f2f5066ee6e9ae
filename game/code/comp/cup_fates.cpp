// Cup fates with their news and the managers' records, the European place of
// a cup winner, the season's winners in the competition history, the losing
// semi-finalists for the European seeding, and the expected final places.
#include "Cup.h"

#include "Database.h"

#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "errors.h"
#include "friendly.h"
#include "game_state.h"
#include "host_country.h"
#include "key_nation.h"
#include "news.h"
#include "uefa_seeding.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "Cup.cpp";

// True when the competition is its key nation's domestic cup.
bool is_key_nation_cup(const qx3_club_comp* comp) {
    if (!comp) return false;
    int8_t k = get_comp_key_nation_index(comp);
    if (k < 0 || k >= KEY_NATION_ENTRIES) return false;
    return key_nation_table[k].main_cup == comp;
}
}  // namespace

int32_t CUP::announce_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, const FIXTURE* fixture,
                                int32_t value) {
    if (!club || FRIENDLY::is_friendly_comp(record)) return 0;
    COMP* top = record ? get_comp(record->id) : nullptr;
    if (!top) top = this;
    if (top != this && top->kind == COMP_KIND_CUP) static_cast<CUP*>(top)->fate_match_stats = fate_match_stats;
    uint8_t status = 255;
    int32_t result = top->record_club_fate(club, fate, stage_index, &status, fixture, value);
    if (top != this && top->kind == COMP_KIND_CUP) static_cast<CUP*>(top)->fate_match_stats = nullptr;
    if (result == -1 || !fixture) return 0;
    NEWS_ITEM item(16, 0);
    item.set_argument(0, club->id);
    item.set_argument(1, record ? record->id : -1);
    item.set_argument(2, static_cast<int8_t>(static_cast<uint8_t>(fate)));
    item.set_argument(3, classify_cup_result(club, fixture));
    item.set_argument(4, result);
    uint8_t index = 5;
    store_fixture_in_news(fixture, &item, &index);
    int32_t r = fixture->round_index;
    int32_t next = -1;
    if (r >= 0 && r + 1 < rounds() && round_table[static_cast<size_t>(r + 1)].round_code != ROUND_THIRD_PLACE)
        next = round_table[static_cast<size_t>(r + 1)].round_code;
    item.set_argument(23, next);
    if (status != 255) {
        const qx3_nation* n = club->nation;
        NEWS::deliver(item, club, record, n, n ? n->continent : nullptr, status);
    } else if ((fate == CUP_FATE_WINNER && get_round_code_base(fixture->round_code) == ROUND_FINAL) ||
               (fate == CUP_FATE_THIRD && get_round_code_base(fixture->round_code) == ROUND_THIRD_PLACE)) {
        NEWS::deliver_by_competition_scope(item, record);
    } else {
        NEWS::deliver_to_club_manager(item, club);
    }
    return 1;
}

int32_t CUP::record_club_fate(qx3_club* club, int32_t fate, int32_t, uint8_t*, const FIXTURE* fixture, int32_t) {
    if (!fixture || fixture->type == 1 || planned_stage_count != 0 || is_stage()) return 0;
    int32_t r = fixture->round_index, R = rounds();
    switch (fate) {
    case CUP_FATE_IN:
        if (r + 1 < R && r >= 0 && round_table[static_cast<size_t>(r + 1)].round_code != ROUND_THIRD_PLACE)
            STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, fixture->stage_code,
                                                   round_table[static_cast<size_t>(r + 1)].round_code,
                                                   static_cast<uint8_t>(R > 1 ? r * 99 / (R - 1) + 1 : 1));
        break;
    case CUP_FATE_WINNER: {
        STAFF_RECORDS_REPORTS::add_cup_winners(club, fixture, fate_match_stats);
        int32_t uefa = well_known::UEFA_CUP;
        if (comp_records::comp_is(record, well_known::ENGLISH_LEAGUE_CUP)) {
            set_european_place(club, uefa);
        } else if (club && record && record->nation &&
                   record->nation->continent == comp_records::continent_at(well_known::EUROPE) &&
                   record->nation->continent && !FRIENDLY::is_friendly_comp(record) &&
                   get_european_place(club) == -1 && is_key_nation_cup(record)) {
            set_european_place(club, uefa);
        }
        break;
    }
    case CUP_FATE_RUNNER_UP: STAFF_RECORDS_REPORTS::add_cup_runners_up(club, fixture, fate_match_stats); break;
    case CUP_FATE_THIRD: STAFF_RECORDS_REPORTS::add_cup_third_place(club, fixture, fate_match_stats); break;
    case CUP_FATE_OUT:
        STAFF_RECORDS_REPORTS::add_knocked_out_in_round(club, record, fixture->stage_code, fixture->round_code,
                                                static_cast<uint8_t>(R > 0 ? r * 99 / R + 1 : 1));
        break;
    default: break;
    }
    return 0;
}

void CUP::record_season_history() {
    qx3_club* placed[3] = {nullptr, nullptr, nullptr};
    for (const CUP_TEAM_ENTRY& e : entries) {
        if (e.fate >= 1 && e.fate <= 3) placed[e.fate - 1] = e.club;
        if (placed[0] && placed[1] && placed[2]) break;
    }
    COMP* top = record ? get_comp(record->id) : nullptr;
    if (!top) top = this;
    if (comp_records::comp_is(record, well_known::WELSH_PREMIER_CUP)) {
        placed[2] = nullptr;
        if (top->stats)
            for (const CUP_TEAM_ENTRY& e : entries) {
                TEAM_STATS_ROW* row = e.club ? top->stats->find_team_row(e.club) : nullptr;
                if (row && row->zones[0] == 3) {
                    placed[2] = e.club;
                    break;
                }
            }
    }
    qx3_club* host = nullptr;
    if (top->has_host_nation() && host_country && record) {
        int32_t first = -1, second = -1;
        uint8_t n = host_country->find_hosts(record->id, season_year, &first, &second, 0);
        qx3_nation* a = comp_records::nation_at(first);
        qx3_nation* b = comp_records::nation_at(second);
        qx3_nation* pick = n >= 2 && a && b ? (b->reputation > a->reputation ? b : a) : a;
        if (pick) host = get_national_team(pick);
    }
    add_comp_history_entry(this, placed[0], placed[1], placed[2], host);
    if (!FRIENDLY::is_friendly_comp(record) && is_key_nation_cup(record)) report_semi_final_losers();
}

void CUP::report_semi_final_losers() {
    int32_t semi = -1, fin = -1;
    for (int32_t k = 0; k < rounds(); ++k) {
        if (semi == -1 && round_table[static_cast<size_t>(k)].round_code == ROUND_SEMI_FINAL) semi = k;
        if (fin == -1 && round_table[static_cast<size_t>(k)].round_code == ROUND_FINAL) fin = k;
    }
    if (semi == -1 || fin == -1 || static_cast<size_t>(fin) >= tie_table.size() ||
        tie_table[static_cast<size_t>(fin)].empty())
        return;
    const CUP_TIE& final_tie = tie_table[static_cast<size_t>(fin)][0];
    int32_t losers[2] = {-1, -1};
    int found = 0;
    for (const CUP_TIE& t : tie_table[static_cast<size_t>(semi)])
        for (int16_t team : {t.home, t.away}) {
            if (found == 2) break;
            if (team == final_tie.home || team == final_tie.away) continue;
            if (team == -1) return;
            const qx3_club* c = club_of(team);
            losers[found++] = c ? c->id : -1;
        }
    if (uefa_seeding) uefa_seeding->record_cup_semi_finalists(record ? record->id : -1, losers[0], losers[1]);
}

void CUP::rank_teams() {
    if (!stats) {
        report_failure(kSource, 2560);
        return;
    }
    std::vector<qx3_club*> clubs;
    for (const CUP_TEAM_ENTRY& e : entries)
        if (e.club) clubs.push_back(e.club);
    if (!clubs.empty()) sort_clubs_by_team_strength(clubs.data(), static_cast<int32_t>(clubs.size()));
    size_t next = 0;
    int32_t p = 1;
    int32_t R = rounds();
    if (R < 2) return;
    auto give = [&](int32_t count, int32_t place) {
        for (int32_t i = 0; i < count && next < clubs.size(); ++i) stats->set_team_position(clubs[next++], static_cast<uint8_t>(place));
    };
    int32_t finalists = round_table[static_cast<size_t>(R - 2)].tie_count;
    give(finalists, 1);
    p += finalists;
    for (int32_t a = R - 2; a >= 0 && next < clubs.size(); --a) {
        int32_t ties = round_table[static_cast<size_t>(a)].tie_count;
        give(ties, p);
        p += ties;
    }
}
