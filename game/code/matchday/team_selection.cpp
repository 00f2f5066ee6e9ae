#include "team_selection.h"

#include "Database.h"
#include "Database_attributes.h"
#include "Database_staff.h"
#include "db_records.h"
#include "formation.h"
#include "human_manager.h"
#include "match_eng.h"
#include "match_man.h"
#include "match_pl.h"
#include "player_ratings.h"

#include <algorithm>
#include <vector>

namespace {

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
          value_(static_cast<size_t>(count) * places), known_(static_cast<size_t>(count) * places, 0),
          terms_(static_cast<size_t>(count)), match_players_(static_cast<size_t>(count)) {}

    bool usable(int c) const { return c_[c] && c_[c]->player; }
    int32_t at(int c, int place) {
        const size_t k = static_cast<size_t>(c) * places_ + place;
        if (!known_[k]) {
            qx3_staff* s = c_[c];
            // What the rating takes from the player alone is worked out at
            // his first place and kept for the others.
            RATE_PLAYER_TERMS& terms = terms_[static_cast<size_t>(c)];
            MATCH_PLAYER*& mp = match_players_[static_cast<size_t>(c)];
            if (!terms.ready) mp = mm_ ? mm_->find_match_player(s) : nullptr;
            value_[k] = rate_player_for_match_position(
                s, s->player, mp, pos_[place], opt_, club_, mm_, judge_, -1, ins_ ? ins_[2 * place] : 0,
                ins_ ? ins_[2 * place + 1] : 0, mk_ ? mk_[place] : 0, tw_, alt_ ? alt_[place] : 0, hol_, &terms);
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
    std::vector<RATE_PLAYER_TERMS> terms_;
    std::vector<MATCH_PLAYER*> match_players_;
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
        if (is_human_manager_staff(mgr) && human_manager) holiday = human_manager->get_holiday_team_selection(mgr);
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
            const int gk = candidates[holder[i]]->player->positions[PP_GOALKEEPER];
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
