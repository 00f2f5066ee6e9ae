// The club records of the league tables, the transfers and the season's
// close: positions by the league's reputation, fees and season totals, the
// carrying of the season into the all-time set and the history file, and
// the supporters' player of the year.
#include "club_records.h"

#include "player_stats.h"
#include "staff_records.h"

#include "Database.h"
#include "Database_preferences.h"
#include "Database_staff.h"
#include "comp.h"
#include "comp_util.h"
#include "errors.h"
#include "game_state.h"
#include "human_manager.h"
#include "key_nation.h"
#include "league.h"
#include "news.h"

#include <cmath>

namespace {
constexpr const char* kSource = "club_record_seasons.cpp";

int16_t comp_reputation(int32_t comp_id) {
    if (comp_id < 0 || comp_id >= database.club_comp_count) return 0;
    return database.club_comps[comp_id].reputation;
}

// Run by a human or a national side, and past its fifth season.
bool worth_telling(const qx3_club* club, const CLUB_RECORD_STATE* st) {
    return (is_team_human_controlled(club, 0, 1, nullptr, 0) || is_national_team(club)) && st &&
           st->seasons_closed >= 5;
}

int64_t fee_threshold(const qx3_club* club, int32_t step) { return (static_cast<int64_t>(club->reputation) + step) * 1000; }
}  // namespace

int CLUB_RECORDS::update_league_positions(LEAGUE* league, int all_time) {
    if (!league || league->own_stage_index != -1 || !league->record) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    const int32_t comp_id = league->record->id;
    const int16_t reputation = league->record->reputation;
    // Higher (type 1) or lower (type 2): the more reputable league wins,
    // within the same league the better place; other leagues of equal
    // reputation never replace a record.
    auto replaces = [&](const LEAGUE_POSITION_RECORD& r, uint8_t p, bool highest) {
        if (r.comp_id == -1) return true;
        const int16_t stored = comp_reputation(r.comp_id);
        if (r.comp_id == comp_id) return highest ? p < r.position : p > r.position;
        return highest ? reputation > stored : reputation < stored;
    };
    LEAGUE* stage = league;
    int32_t index = -1;
    for (;;) {
        stage->sort_table();
        for (const LEAGUE_ROW& row : stage->rows) {
            if (!row.club || row.overall.played < 1) continue;
            qx3_club* club = row.club;
            const uint8_t p = row.position;
            for (int type = 1; type <= 2; ++type) {
                if (!is_record_kept(type, club, 1)) continue;
                CLUB_RECORD_SET* s = get_season_set(club, 1);
                CLUB_RECORD_SET* t = get_all_time_set(club, 1);
                if (!s || !t) return 0;
                const bool highest = type == 1;
                LEAGUE_POSITION_RECORD& sr = highest ? s->highest_position : s->lowest_position;
                if (replaces(sr, p, highest)) sr = {p, comp_id, 0};
                if (!all_time) continue;
                LEAGUE_POSITION_RECORD& tr = highest ? t->highest_position : t->lowest_position;
                if (!replaces(tr, p, highest)) continue;
                tr = {p, comp_id, get_club_season_year(club)};
                if (worth_telling(club, state_of(club))) raise_notice(club->id, static_cast<uint8_t>(type));
            }
        }
        const int32_t next = index + 1;
        if (next > league->last_stage_index || next >= static_cast<int32_t>(league->stages.size())) break;
        COMP* c = league->stages[static_cast<size_t>(next)];
        if (!c || c->kind != COMP_KIND_LEAGUE) break;
        LEAGUE* l = static_cast<LEAGUE*>(c);
        if (l->rows.size() != stage->rows.size()) break;
        stage = l;
        index = next;
    }
    return 1;
}

int CLUB_RECORDS::record_transfer_fee(qx3_club* buyer, qx3_staff* player, int32_t fee, int part_exchange) {
    if (!buyer || !player) return 1;
    qx3_club* seller = player->club_contracted;
    if (!seller) return 1;
    RECORD_TALLY who;
    fill_staff_identity(player, &who);
    auto side = [&](qx3_club* club, qx3_club* other, bool paid) {
        CLUB_RECORD_SET* s = get_season_set(club, 1);
        if (!s) return;
        FEE_RECORD& sr = paid ? s->fee_paid : s->fee_received;
        if (fee == 0 || fee <= sr.fee) return;
        sr = {fee, who, other->id, current_date, static_cast<uint8_t>(part_exchange ? 1 : 0)};
        CLUB_RECORD_SET* t = get_all_time_set(club, 1);
        s = get_season_set(club, 0);
        if (!t || !s) return;
        FEE_RECORD& tr = paid ? t->fee_paid : t->fee_received;
        if (fee <= tr.fee) return;
        tr = paid ? s->fee_paid : s->fee_received;
        if (tr.fee < fee_threshold(club, 300)) return;
        raise_notice(club->id, paid ? 28 : 29);
        if (paid && club->chairman) staff_add_favourite_staff(club->chairman, player, 1);
    };
    side(buyer, seller, true);
    side(seller, buyer, false);
    return 1;
}

int CLUB_RECORDS::add_transfer_spending(int32_t amount, const qx3_club* payer, const qx3_club* receiver) {
    if (!payer || !receiver) return 1;
    auto grow = [&](const qx3_club* club, bool paid) {
        CLUB_RECORD_SET* s = get_season_set(club, 1);
        if (!s) return;
        SEASON_TOTAL_RECORD& sr = paid ? s->spending : s->income;
        sr.value = sr.value == -1 ? amount : static_cast<int32_t>(std::min<int64_t>(
                                                  static_cast<int64_t>(sr.value) + amount, INT32_MAX));
        sr.year = 0;
        const int32_t total = sr.value;
        CLUB_RECORD_SET* t = get_all_time_set(club, 1);
        if (!t) return;
        SEASON_TOTAL_RECORD& tr = paid ? t->spending : t->income;
        if (total <= tr.value) return;
        const int16_t year = get_club_season_year(club);
        if (paid) {
            if (tr.value >= fee_threshold(club, 500)) raise_notice(club->id, 30);
        } else if (total >= fee_threshold(club, 500) && tr.year != year) {
            raise_notice(club->id, 31);
        }
        tr = {total, year};
    };
    grow(receiver, false);
    grow(payer, true);
    return 1;
}

bool CLUB_RECORDS::is_record_fee(const qx3_club* buyer, int32_t fee, int strict) {
    if (!buyer) return false;
    const int64_t r = buyer->reputation;
    if (fee < 50 * r + 500000) return false;
    if (!strict) return true;
    if (fee < static_cast<int64_t>(0.1 * static_cast<double>(r * r)) || fee == 0) return false;
    const CLUB_RECORD_SET* t = get_all_time_set(buyer, 1);
    return t && fee > t->fee_paid.fee;
}

int CLUB_RECORDS::close_season(const KEY_NATION* entry) {
    if (!entry) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    const int32_t entry_index = static_cast<int32_t>(entry - key_nation_table);
    for (int32_t i = 0; i < database.club_count && i < static_cast<int32_t>(states_.size()); ++i) {
        qx3_club* club = &database.clubs[i];
        if (get_club_key_nation_index(club) != entry_index) continue;
        const int16_t y = get_club_season_year(club);
        CLUB_RECORD_SET* s = get_season_set(club, 0);
        if (s && is_record_kept(6, club, 1) && s->average_attendance.value >= 0) {
            CLUB_RECORD_SET* t = get_all_time_set(club, 0);
            if (!t || t->average_attendance.value == -1 || t->average_attendance.value < s->average_attendance.value) {
                t = get_all_time_set(club, 1);
                s = get_season_set(club, 0);
                t->average_attendance = {s->average_attendance.value, y};
                if (worth_telling(club, state_of(club))) raise_notice(club->id, 6);
            }
        }
        if (s && s->average_rating.rating == -1.0f) update_season_best_rating(club);
        s = get_season_set(club, 0);
        if (s && is_record_kept(20, club, 1) && s->average_rating.rating > -1.0f) {
            CLUB_RECORD_SET* t = get_all_time_set(club, 0);
            if (!t || t->average_rating.rating == -1.0f || t->average_rating.rating < s->average_rating.rating) {
                t = get_all_time_set(club, 1);
                s = get_season_set(club, 0);
                t->average_rating = s->average_rating;
                t->average_rating.year = y;
                if (worth_telling(club, state_of(club))) raise_notice(club->id, 20);
            }
        }
        if (s && is_record_kept(32, club, 2) && choose_fans_player(club, s)) {
            if (NEWS::is_club_human_managed(club)) {
                NEWS_ITEM item(1000);
                store_club_record_in_news(club->id, s, 32, &item);
                NEWS::deliver_to_club_manager(item, club);
            }
            const int32_t staff_id = s->fans_player.player.staff_id;
            if (staff_records && staff_id >= 0 && staff_id < database.staff_count)
                staff_records->add_supporters_award(&database.staff[staff_id], club, static_cast<uint16_t>(y),
                                                    entry->two_year_season);
        }
        CLUB_RECORD_STATE& st = states_[static_cast<size_t>(i)];
        if (s) {
            SEASON_RECORD_SET node{y, *s};
            uint8_t bytes[SEASON_RECORD_SET_SIZE];
            node.encode(bytes);
            history_->add_node(&st.history_first, &st.history_last, bytes);
            reset_club_record_set(s);
        }
        st.seasons_closed = static_cast<int16_t>(st.seasons_closed + 1);
        st.matches = st.home_matches = 0;
        st.home_attendance = 0;
        st.won_run.value = st.lost_run.value = st.unbeaten_run.value = st.winless_run.value = 0;
    }
    return 1;
}

int CLUB_RECORDS::choose_fans_player(const qx3_club* club, CLUB_RECORD_SET* season) {
    if (!club || !season) return 0;
    const CLUB_RECORD_STATE* st = state_of(club);
    const int matches = st ? st->matches : 0;
    if (matches == 0 && club->reputation < 3000) return 0;
    for (double f : {0.6, 0.5, 0.4, 0.3}) {
        const int minimum = static_cast<int>(matches * f);
        const qx3_staff* best = nullptr;
        double best_score = 0;
        for (const qx3_staff* mate : club->squad) {
            if (!mate || mate->id < 0 || mate->id >= database.staff_count || !mate->player ||
                mate->club_contracted != club)
                continue;
            const SEASON_STATS* b = player_stats ? player_stats->get_season_block(mate->player, 6) : nullptr;
            const int apps = b ? b->appearances : 0;
            if (apps < minimum || apps <= 0) continue;
            double score = static_cast<double>(b->rating_sum) / apps + b->goals * 0.025 + b->assists / 60.0;
            if (club_likes_staff(mate, club)) score += 0.2;
            else if (club_dislikes_staff(mate, club)) score -= 2.0;
            if (staff_likes_club(mate, club)) score += 0.2;
            else if (staff_dislikes_club(mate, club)) score -= 1.5;
            if (!best || score > best_score) {
                best = mate;
                best_score = score;
            }
        }
        if (best) {
            fill_staff_identity(best, &season->fans_player.player);
            return 1;
        }
    }
    return 0;
}
