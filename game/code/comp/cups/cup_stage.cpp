// The knock-out stage of a larger competition: construction from the
// owner's clubs and rounds, the fixed tree, and its block in the owner's file.
#include "cup_stage.h"

#include "Database.h"

#include "comp_file_io.h"
#include "comp_records.h"
#include "errors.h"
#include "utils.h"

#include <cstring>

namespace {
constexpr const char* kSource = "cup_stage.cpp";
}

CUP_STAGE::CUP_STAGE(COMP* owner, int16_t teams, qx3_club* const* clubs, int16_t count, qx3_club_comp* comp_record,
                     const std::vector<CUP_ROUND>& rounds, int16_t year, int8_t stage_index, uint8_t kind_of_teams,
                     int16_t code, uint8_t match_importance, uint8_t tree_kind, bool seed_by_position, int32_t prize,
                     const int8_t* seeds) {
    record = comp_record;
    season_year = year;
    team_kind = kind_of_teams;
    own_stage_index = stage_index;
    last_stage_index = -1;
    planned_stage_count = -1;
    importance = match_importance;
    finished = 0;
    round_count = count;
    stage_code = code;
    if (owner) {
        substitutes_named = owner->substitutes_named;
        substitutes_used = owner->substitutes_used;
    }
    prize_base = prize;
    round_table.assign(rounds.begin(), rounds.begin() + std::min<size_t>(rounds.size(), static_cast<size_t>(std::max<int16_t>(count, 0))));
    if (static_cast<int32_t>(round_table.size()) != count) {
        report_failure(kSource, 60);
        return;
    }
    team_count = teams;
    entries.assign(static_cast<size_t>(std::max<int16_t>(teams, 0)), CUP_TEAM_ENTRY{});
    for (int16_t j = 0; j < teams; ++j) {
        CUP_TEAM_ENTRY& e = entries[static_cast<size_t>(j)];
        e.club = clubs ? clubs[j] : nullptr;
        e.seed = seeds ? seeds[j] : seed_by_position ? static_cast<int8_t>(j) : 0;
        e.fate = CUP_FATE_IN;
    }
    int32_t built = tree_kind == 0 ? CUP::map_fixture_tree() : map_fixture_tree();
    if (built < 0) report_failure(kSource, 75);
}

CUP_STAGE* CUP_STAGE::construct_for_load(int16_t teams, int16_t count, const std::vector<int16_t>& tie_counts) {
    auto* s = new CUP_STAGE();
    s->entries.assign(static_cast<size_t>(std::max<int16_t>(teams, 0)), CUP_TEAM_ENTRY{});
    s->round_table.assign(static_cast<size_t>(std::max<int16_t>(count, 0)), CUP_ROUND{});
    s->tie_table.assign(s->round_table.size(), {});
    for (size_t k = 0; k < s->tie_table.size() && k < tie_counts.size(); ++k)
        s->tie_table[k].assign(static_cast<size_t>(std::max<int16_t>(tie_counts[k], 0)), CUP_TIE{});
    return s;
}

CUP_STAGE::~CUP_STAGE() = default;

int32_t CUP_STAGE::map_fixture_tree() {
    if (!allocate_ties()) {
        tie_table.clear();
        report_failure(kSource, 100);
        return -1;
    }
    for (CUP_TEAM_ENTRY& e : entries) e.fate = CUP_FATE_IN;
    if (active) {
        current_round = 0;
        draw_round = 0;
        for (auto& ties : tie_table)
            for (CUP_TIE& t : ties) t.clear();
    }
    int32_t n = rounds() - (has_third_place_round() ? 1 : 0);
    if (n != 1)
        for (int32_t k = 0; k + 1 < n; ++k) {
            auto& ties = tie_table[static_cast<size_t>(k)];
            auto& next = tie_table[static_cast<size_t>(k + 1)];
            int32_t K1 = static_cast<int32_t>(next.size());
            bool fixed = round_table[static_cast<size_t>(k + 1)].match_rules & ROUND_FIXED_PAIRING;
            for (size_t t = 0; t < ties.size(); ++t) {
                int32_t target = fixed ? static_cast<int32_t>(t / 2) % K1 : get_random(K1);
                auto place = [&](std::vector<CUP_TIE>& in, int32_t from, int16_t round) {
                    int32_t size = static_cast<int32_t>(in.size());
                    for (int side = 0; side < 2; ++side)
                        for (int32_t s = 0; s < size; ++s) {
                            CUP_TIE& c = in[static_cast<size_t>((from + s) % size)];
                            int16_t& feeder = side == 0 ? c.home_feeder : c.away_feeder;
                            if (feeder != -1) continue;
                            feeder = static_cast<int16_t>(t);
                            (side == 0 ? c.home_feeder_round : c.away_feeder_round) = static_cast<int16_t>(k);
                            ties[t].next_tie = static_cast<int16_t>((from + s) % size);
                            ties[t].next_slot = side == 0 ? 1 : 0;
                            ties[t].next_round = round;
                            return true;
                        }
                    return false;
                };
                if (place(next, target, static_cast<int16_t>(k + 1))) continue;
                if (k >= n - 2) report_fatal(kSource, 130);
                auto& after = tie_table[static_cast<size_t>(k + 2)];
                if (!place(after, get_random(static_cast<int32_t>(after.size())), static_cast<int16_t>(k + 2)))
                    report_fatal(kSource, 133);
            }
        }
    if (tie_table.empty() || tie_table[0].empty()) {
        finished = 1;
        return 1;
    }
    for (int32_t k = 0; k < n; ++k) {
        const CUP_ROUND& round = round_table[static_cast<size_t>(k)];
        auto& ties = tie_table[static_cast<size_t>(k)];
        int32_t T = static_cast<int32_t>(ties.size());
        for (int32_t e = 0; e < round.entrant_count; ++e) {
            int16_t entry = static_cast<int16_t>(round.first_entrant + e);
            bool placed = false;
            for (int32_t s = 0; s < T && !placed; ++s) {
                CUP_TIE& c = ties[static_cast<size_t>((e / 2 + s) % T)];
                if (c.home == -1 && c.home_feeder == -1) {
                    c.home = entry, placed = true;
                } else if (c.away == -1 && c.away_feeder == -1) {
                    c.away = entry, placed = true;
                } else if (fixed_venue != -1 && c.home >= 0 && c.away >= 0) {
                    qx3_club* away = club_of(c.away);
                    if (away && away->stadium && away->stadium->id == fixed_venue) std::swap(c.home, c.away);
                }
            }
            if (!placed) return -1;
        }
    }
    if (has_third_place_round()) {
        uint8_t v = 5;
        for (int32_t r = rounds() - 3; r >= 0; --r) {
            round_table[static_cast<size_t>(r)].best_position = v;
            v = static_cast<uint8_t>(v + round_table[static_cast<size_t>(r)].tie_count);
        }
    } else {
        uint8_t v = static_cast<uint8_t>(round_table.back().team_count + 1);
        for (int32_t r = rounds() - 2; r >= 0; --r) {
            round_table[static_cast<size_t>(r)].best_position = v;
            v = static_cast<uint8_t>(v + round_table[static_cast<size_t>(r)].tie_count);
        }
    }
    return 1;
}

bool CUP_STAGE::save(std::FILE* file) {
    if (round_table.empty() || tie_table.size() != round_table.size()) {
        report_failure(kSource, 200);
        return false;
    }
    FILE_WRITER w(file);
    w.i32(prize_base);
    w.u8(importance);
    w.u8(substitutes_named);
    w.u8(substitutes_used);
    write_fields(w, true);
    if (!record) report_failure(kSource, 225);
    w.i32(record ? record->id : -1);
    write_tables(w);
    return w.ok;
}

bool CUP_STAGE::load(std::FILE* file) {
    FILE_READER r(file);
    auto need = [&r](int line) {
        if (!r.ok) report_fatal(kSource, line);
    };
    prize_base = r.i32();
    importance = r.u8();
    substitutes_named = r.u8();
    substitutes_used = r.u8();
    int16_t R = 0, T = 0;
    read_fields(r, true, R, T);
    int32_t comp_id = r.i32();
    need(270);
    // The sizes must be those the stage was made for.
    if (R != static_cast<int16_t>(round_table.size()) || T != static_cast<int16_t>(entries.size()) ||
        (comp_id != -1 && !comp_records::comp_at(comp_id)) || current_round < 0 || current_round > R ||
        draw_round < 0 || draw_round > R) {
        report_failure(kSource, 276);
        return false;
    }
    record = comp_records::comp_at(comp_id);
    round_count = R;
    team_count = T;
    last_stage_index = -1;
    planned_stage_count = -1;
    uint8_t b[CUP_ROUND_DESCRIPTOR_BYTES];
    for (size_t k = 0; k < round_table.size(); ++k) {
        r.bytes(b, CUP_ROUND_DESCRIPTOR_BYTES);
        need(287);
        decode_cup_round(b, round_table[k]);
        if (round_table[k].tie_count != static_cast<int16_t>(tie_table[k].size())) {
            report_failure(kSource, 290);
            return false;
        }
    }
    for (CUP_TEAM_ENTRY& e : entries) {
        r.bytes(b, CUP_TEAM_ENTRY_BYTES);
        need(296);
        int32_t id = le::get_i32(b);
        if (id != -1 && !comp_records::club_at(id)) {
            report_failure(kSource, 299);
            return false;
        }
        decode_cup_entry(b, e);
    }
    for (auto& ties : tie_table)
        for (CUP_TIE& t : ties) {
            r.bytes(b, CUP_TIE_BYTES);
            need(306);
            decode_cup_tie(b, t);
            auto team_ok = [T](int16_t v) { return v >= -2 && v < T; };
            auto link_ok = [this](int16_t round, int16_t tie) {
                if (round == -1) return true;
                if (round < 0 || round >= rounds()) return false;
                return tie >= -1 && tie < static_cast<int16_t>(tie_table[static_cast<size_t>(round)].size());
            };
            if (!team_ok(t.home) || !team_ok(t.away) || !link_ok(t.next_round, t.next_tie) ||
                !link_ok(t.home_feeder_round, t.home_feeder) || !link_ok(t.away_feeder_round, t.away_feeder)) {
                report_failure(kSource, 315);
                return false;
            }
        }
    return true;
}
