#include "team_selection.h"

#include "Database.h"
#include "Database_staff.h"
#include "db_records.h"
#include "formation.h"
#include "match/match_eng.h"
#include "match/match_man.h"
#include "match/match_pl.h"
#include "match/match_services.h"

#include <algorithm>
#include <vector>

namespace {

int tr(double v) { return static_cast<int>(v); }

bool is_human_manager_record(const qx3_staff* s) {
    const int32_t idx = staff_table_index(s);
    return s && idx < database.staff_count && idx >= database.staff_count - 16;
}

// The ratings of the candidates at the places of one assignment, worked out
// once each (the rating reads no random numbers).
class RATING_TABLE {
public:
    RATING_TABLE(qx3_staff* const* candidates, int count, const int16_t* positions, int places, int32_t options,
                 qx3_club* club, MATCH_MAN* mm, qx3_staff* judge, const int32_t* instructions,
                 const uint8_t* marking, int32_t team_instructions, const int16_t* alt,
                 const HOLIDAY_SELECTION_ENTRY* holiday)
        : c_(candidates), n_(count), pos_(positions), places_(places), opt_(options), club_(club), mm_(mm),
          judge_(judge), ins_(instructions), mk_(marking), tw_(team_instructions), alt_(alt), hol_(holiday),
          value_(static_cast<size_t>(count) * places), known_(static_cast<size_t>(count) * places, 0) {}

    bool usable(int c) const { return c_[c] && c_[c]->player; }
    int32_t at(int c, int place) {
        const size_t k = static_cast<size_t>(c) * places_ + place;
        if (!known_[k]) {
            qx3_staff* s = c_[c];
            MATCH_PLAYER* mp = mm_ ? mm_->find_match_player(s) : nullptr;
            value_[k] = rate_player_for_match_position(
                s, s->player, mp, pos_[place], opt_, club_, mm_, judge_, -1, ins_ ? ins_[2 * place] : 0,
                ins_ ? ins_[2 * place + 1] : 0, mk_ ? mk_[place] : 0, tw_, alt_ ? alt_[place] : 0, hol_);
            known_[k] = 1;
        }
        return value_[k];
    }

private:
    qx3_staff* const* c_;
    int n_;
    const int16_t* pos_;
    int places_;
    int32_t opt_;
    qx3_club* club_;
    MATCH_MAN* mm_;
    qx3_staff* judge_;
    const int32_t* ins_;
    const uint8_t* mk_;
    int32_t tw_;
    const int16_t* alt_;
    const HOLIDAY_SELECTION_ENTRY* hol_;
    std::vector<int32_t> value_;
    std::vector<uint8_t> known_;
};

}  // namespace

int assign_best_players_to_positions(qx3_staff* const* candidates, int candidate_count, const int16_t* positions,
                                     int position_count, int extra_count, qx3_staff** out, int32_t options,
                                     qx3_club* club, MATCH_MAN* match_man, qx3_staff* judge, int free_extra,
                                     const int32_t* instructions, const uint8_t* marking_types,
                                     int32_t team_instructions, const int16_t* alt_positions) {
    candidate_count = static_cast<int8_t>(candidate_count);
    if (!out || position_count < 0 || extra_count < 0) return 0;
    if (candidate_count < 1 || !candidates) {
        std::fill(out, out + position_count + extra_count, nullptr);
        return 0;
    }
    if (position_count == 0 && extra_count == 0) return 0;
    std::fill(out, out + position_count + extra_count, nullptr);

    const HOLIDAY_SELECTION_ENTRY* holiday = nullptr;
    if ((options & RATE_HOLIDAY_SELECTION) && club) {
        qx3_staff* mgr = get_club_manager(club);
        if (is_human_manager_record(mgr)) holiday = rating_services.get_holiday_team_selection(mgr);
    }
    // Room for the places that the goalkeeper rule may free.
    const int max_places = position_count + extra_count + (free_extra ? position_count : 0);
    RATING_TABLE r(candidates, candidate_count, positions, max_places, options, club, match_man, judge, instructions,
                   marking_types, team_instructions, alt_positions, holiday);
    std::vector<int> u(candidate_count, 0);
    auto index_of = [&](const qx3_staff* s) {
        for (int c = 0; c < candidate_count; ++c)
            if (candidates[c] == s) return c;
        return -1;
    };
    std::vector<int> holder(position_count, -1);

    if (candidate_count >= position_count) {
        int k = 0;
        for (int i = 0; i < position_count; ++i) {
            int best = -1;
            int32_t best_value = 0;
            for (int c = 0; c < candidate_count; ++c) {
                if (!r.usable(c)) continue;
                const int32_t v = r.at(c, i);
                if (best < 0 || v > best_value) best = c, best_value = v;
            }
            if (best < 0) continue;
            holder[i] = best;
            if (++u[best] >= 2) ++k;
        }
        for (int pass = 0; k > 0 && pass < 10000; ++pass) {
            bool changed = false;
            for (int c = 0; c < candidate_count && k > 0; ++c) {
                if (u[c] < 2) continue;
                int chosen = -1, chosen_alt = -1;
                int32_t chosen_loss = 0;
                for (int i = 0; i < position_count; ++i) {
                    if (holder[i] != c) continue;
                    const int32_t J = r.at(c, i);
                    int alt = -1;
                    int32_t alt_value = 0;
                    for (int x = 0; x < candidate_count; ++x) {
                        if (x == c || !r.usable(x)) continue;
                        const int32_t v = r.at(x, i);
                        if (!(v < J || u[x] == 0)) continue;
                        if (alt < 0 || v > alt_value) alt = x, alt_value = v;
                    }
                    if (alt < 0) continue;
                    const int32_t loss = J - alt_value;
                    if (chosen < 0 || loss < chosen_loss) chosen = i, chosen_alt = alt, chosen_loss = loss;
                }
                if (chosen < 0) continue;
                holder[chosen] = chosen_alt;
                if (++u[chosen_alt] >= 2) ++k;
                --u[c];
                --k;
                changed = true;
            }
            if (!changed) break;
        }
    } else {
        int usable = 0;
        for (int c = 0; c < candidate_count; ++c) usable += r.usable(c) ? 1 : 0;
        int placed = 0;
        for (int pass = 0; pass < 10000 && placed < usable; ++pass) {
            bool changed = false;
            for (int c = 0; c < candidate_count; ++c) {
                if (!r.usable(c) || u[c] > 0) continue;
                int best = -1;
                int32_t best_value = 0;
                for (int i = 0; i < position_count; ++i) {
                    const int32_t v = r.at(c, i);
                    if (holder[i] >= 0 && r.at(holder[i], i) >= v) continue;
                    if (best < 0 || v > best_value) best = i, best_value = v;
                }
                if (best < 0) continue;
                if (holder[best] >= 0) {
                    u[holder[best]] = 0;
                    --placed;
                }
                holder[best] = c;
                u[c] = 1;
                ++placed;
                changed = true;
            }
            if (!changed) break;
        }
        for (int i = 0; i < position_count; ++i) {
            if (holder[i] < 0) continue;
            const int gk = candidates[holder[i]]->player->positions[PR_GK];
            const bool gk_place = (static_cast<uint16_t>(positions[i]) & POS_GK) != 0;
            if ((gk_place && gk < 10) || (!gk_place && gk == 20)) {
                u[holder[i]] = 0;
                holder[i] = -1;
                if (free_extra) ++extra_count;
            }
        }
    }
    for (int i = 0; i < position_count; ++i) out[i] = holder[i] >= 0 ? candidates[holder[i]] : nullptr;

    if (extra_count > 0) {
        std::vector<qx3_staff*> unused;
        for (int c = 0; c < candidate_count && unused.size() < 50; ++c)
            if (u[c] == 0 && candidates[c]) unused.push_back(candidates[c]);
        if (!unused.empty()) {
            assign_best_players_to_positions(
                unused.data(), static_cast<int>(unused.size()), positions + position_count, extra_count, 0,
                out + position_count, options | RATE_NO_SIDE, club, match_man, judge, 0,
                instructions ? instructions + 2 * position_count : nullptr,
                marking_types ? marking_types + position_count : nullptr, team_instructions,
                alt_positions ? alt_positions + position_count : nullptr);
        }
    }

    // Swap pass.
    const int all = position_count + extra_count;
    for (int round = 0; round < 100; ++round) {
        bool swapped = false;
        for (int a = 0; a < position_count && !swapped; ++a) {
            const int p = out[a] ? index_of(out[a]) : -1;
            if (p < 0) continue;
            for (int b = a + 1; b < all && !swapped; ++b) {
                const int q = out[b] ? index_of(out[b]) : -1;
                if (q < 0) continue;
                const int32_t D = r.at(p, a), S = r.at(q, a);
                bool swap;
                if (b < position_count) swap = r.at(p, b) + S > r.at(q, b) + D;
                else swap = S > D;
                if (swap) {
                    std::swap(out[a], out[b]);
                    swapped = true;
                }
            }
        }
        if (!swapped) break;
    }
    return 1;
}

// ---------------------------------------------------------------- MATCH_MAN

MATCH_PLAYER* MATCH_MAN::find_match_player(const qx3_staff* staff) const {
    if (!staff) return nullptr;
    MATCH_PLAYER* first = players;
    if (!first && engine) first = &engine->players[side == 1 ? 20 : 0];
    if (!first) return nullptr;
    for (int i = 0; i < 20; ++i)
        if (first[i].staff == staff) return &first[i];
    return nullptr;
}

int16_t MATCH_MAN::get_selection_rating(qx3_staff* staff, const MATCH_PLAYER* match_player, qx3_club* club) {
    if (match_player) staff = match_player->staff;
    if (!staff || !staff->player) return -10000;
    const qx3_staff_player* pl = staff->player;
    const int T = get_playing_time_adjustment(staff, club);
    const int club_rep = club ? club->reputation : 0;
    const double R = std::clamp((pl->world_reputation - club_rep) * 0.002 + 1.5, -4.0, 4.0);
    double S = 0;
    if (STAFF_CONTRACT* k = club ? CONTRACT_MANAGER::get_contract_with_club(staff, club) : nullptr) {
        S = k->happiness / 75 + 0.5;
        static constexpr double BY_STATUS[16] = {-10, 2.5, 2, 0, -3, -10, -15, -20, -50, 0, 0, 0, 0, 0, 0, 0};
        S += BY_STATUS[k->squad >> 4];
    }
    int E;
    if (club && is_national_team(club)) {
        E = 75 * staff->int_apps;
    } else {
        DATE today = match_services.get_today();
        DATE joined = DATE::from_day_of_year(staff->club_date_joined.day, staff->club_date_joined.year);
        E = today.days_since(joined);
    }
    const double F = E > 1000 ? 1 + (E - 1000) * 0.000125 : 1;
    int h = tr(pl->attributes[PA_LEADERSHIP] * F - (T * T + 5) * 0.1 + R + S + 0.5);
    const int age = staff->year_of_birth;
    if (age < 18) h = tr(0.5 * h);
    else if (age <= 20) h = tr(0.75 * h);
    else if (age <= 23) h = tr(0.9 * h);
    else if (age >= 26) h = tr(1.05 * h);
    if (E < (50 - staff->loyalty) * 10) h = tr(0.9 * h);
    if (staff->professionalism < 10) h = tr((staff->professionalism * 0.01 + 0.9) * h);
    return static_cast<int16_t>(h);
}

qx3_staff* MATCH_MAN::choose_captain(qx3_staff* const* candidates, int count) const {
    if (!candidates || count <= 0) return nullptr;
    const qx3_staff_non_player* N = manager_non_player ? manager_non_player : (manager ? manager->non_player : nullptr);
    qx3_staff* best = nullptr;
    int best_value = 0;
    for (int i = 0; i < count; ++i) {
        qx3_staff* c = candidates[i];
        if (!c || !c->player) continue;
        int v = get_selection_rating(c, nullptr, club);
        if (N && get_non_player_rating(N, NPR_JUDGEMENT) < staff_table_index(c) % 20) {
            const int record_index = static_cast<int>(N - database.non_players);
            const bool in_table = database.non_players && N >= database.non_players &&
                                  N < database.non_players + database.non_player_count;
            v = tr((1.1 - ((in_table ? record_index : N->id) % 20) * 0.01) * v);
        }
        if (!best || v > best_value) best = c, best_value = v;
    }
    return best;
}

int MATCH_MAN::find_best_rated_player() const {
    MATCH_PLAYER* first = players;
    if (!first && engine) first = &engine->players[side == 1 ? 20 : 0];
    if (!first) return 255;
    int best = 255, best_value = 0;
    for (int i = 0; i < 20; ++i) {
        if (first[i].slot < 0 || !first[i].staff) continue;
        const int v = get_selection_rating(nullptr, &first[i], club);
        if (best == 255 || v > best_value) best = i, best_value = v;
    }
    return best;
}
