// Cup ties and their results: entering a played fixture, deciding single
// matches and two-legged ties (extra time, shoot-outs, away goals, the
// level-aggregate, leg-wins and points rules), replays and third matches,
// moving the winner on, zone codes and the ties' prize money.
#include "Cup.h"

#include "Database.h"

#include "comp_stats.h"
#include "comp_util.h"
#include "errors.h"
#include "match_services.h"
#include "finance_manager.h"
#include "fix_man.h"
#include "game_state.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kSource = "Cup.cpp";

int8_t code_of(uint8_t v) { return static_cast<int8_t>(v); }
void set_code(uint8_t& v, int c) { v = static_cast<uint8_t>(static_cast<int8_t>(c)); }
int8_t sb(uint8_t v) { return static_cast<int8_t>(v); }

// 1 the home side leads by goals, then goals after extra time, then the
// shoot-out; 2 the away side; 0 level throughout.
int leader(uint8_t hg, uint8_t ag, uint8_t he, uint8_t ae, uint8_t hs, uint8_t as) {
    if (sb(hg) != sb(ag)) return sb(hg) > sb(ag) ? 1 : 2;
    if (he != ae) return sb(he) > sb(ae) ? 1 : 2;
    if (hs != as) return sb(hs) > sb(as) ? 1 : 2;
    return 0;
}
int leader(const FIXTURE& f) {
    return leader(f.home_goals, f.away_goals, f.home_goals_aet, f.away_goals_aet, f.home_shootout, f.away_shootout);
}
int leader(const CUP_MATCH_RECORD& m) {
    return leader(m.bytes[0], m.bytes[1], m.bytes[4], m.bytes[5], m.bytes[6], m.bytes[7]);
}

// The winner's code after a win: 1 becomes 2; under the points rule 3 less;
// otherwise `otherwise` (-1: unchanged).
void win_code(uint8_t& code, bool points, int otherwise) {
    if (code_of(code) == 1)
        set_code(code, 2);
    else if (points)
        set_code(code, code_of(code) - 3);
    else if (otherwise >= 0)
        set_code(code, otherwise);
}

void swap_clubs(FIXTURE& f) {
    std::swap(f.home_id, f.away_id);
    std::swap(f.home, f.away);
}

// After the clubs have changed ends: a venue at the (new) away club's ground
// moves to the new home club's ground.
void venue_to_home_ground(FIXTURE& f) {
    if (f.away && f.stadium && f.stadium == f.away->stadium) {
        f.stadium = f.home ? f.home->stadium : nullptr;
        f.stadium_id = f.stadium ? f.stadium->id : -1;
    }
}

void clear_results(FIXTURE& f) {
    f.home_goals = f.away_goals = 255;
    f.result_extra[0] = f.result_extra[1] = 255;
    f.home_goals_aet = f.away_goals_aet = 255;
    f.home_shootout = f.away_shootout = 255;
    f.home_first_leg_goals = f.away_first_leg_goals = 255;
}

uint8_t weekday_slot(const FIXTURE& f) {
    int wd = f.get_date().get_day_of_week();
    return wd >= 5 ? 1 : 2;
}
}  // namespace

int32_t CUP::find_tie_of_fixture(const FIXTURE* fixture) {
    if (!fixture) {
        report_failure(kSource, 1600);
        return -1;
    }
    int32_t r = fixture->round_index;
    if (r < 0 || static_cast<size_t>(r) >= tie_table.size()) return -1;
    const auto& ties = tie_table[static_cast<size_t>(r)];
    for (size_t i = 0; i < ties.size(); ++i) {
        const qx3_club* h = club_of(ties[i].home);
        const qx3_club* a = club_of(ties[i].away);
        if ((h && h->id == fixture->home_id) || (a && a->id == fixture->home_id)) return static_cast<int32_t>(i);
    }
    return -1;
}

FIXTURE* CUP::find_last_tie_fixture(int32_t round, int32_t tie) {
    if (round < 0 || tie < 0 || static_cast<size_t>(round) >= tie_table.size() ||
        static_cast<size_t>(tie) >= tie_table[static_cast<size_t>(round)].size()) {
        report_failure(kSource, 1620);
        return nullptr;
    }
    if (!fix_man || !record) return nullptr;
    const CUP_TIE& t = tie_table[static_cast<size_t>(round)][static_cast<size_t>(tie)];
    const qx3_club* h = club_of(t.home);
    const qx3_club* a = club_of(t.away);
    if (!h || !a) return nullptr;
    int32_t y = current_date.year, d = current_date.day, s = time_of_day;
    for (int guard = 0; guard < 2000; ++guard) {
        FIXTURE* f = fix_man->find_fixture_from(y, d, s, 0, record->id, round_table[static_cast<size_t>(round)].fixture_round,
                                                h->id, a->id);
        if (!f) return nullptr;
        if (f->home_goals != 255) return f;
        if (--s < 0) {
            s = 2;
            if (--d < 0) --y, d = get_year_length(y) - 1;
        }
    }
    return nullptr;
}

void CUP::add_second_leg_rules(FIXTURE& second_leg, const CUP_TIE& tie) {
    int32_t r = second_leg.round_index;
    if (r < 0 || r >= rounds()) return;
    uint16_t rules = static_cast<uint16_t>(second_leg.comp_value_2) | round_table[static_cast<size_t>(r)].replay_rules;
    if (rules & RULE_LEVEL_TO_HOME) {
        const CUP_TEAM_ENTRY* h = entry_at(tie.home);
        const CUP_TEAM_ENTRY* a = entry_at(tie.away);
        int hs = h ? h->seed : 0, as = a ? a->seed : 0;
        if (hs < as) {
            rules = static_cast<uint16_t>((rules & ~RULE_LEVEL_TO_HOME) | RULE_LEVEL_TO_AWAY);
        } else if (hs == as) {
            rules = static_cast<uint16_t>((rules & ~RULE_LEVEL_TO_HOME) | RULE_SHOOTOUT);
        }
    }
    second_leg.comp_value_2 = static_cast<int16_t>(rules);
}

uint8_t CUP::get_match_importance(const FIXTURE& fixture, int32_t side, int32_t* value) {
    int v = static_cast<uint8_t>(fixture.round_index - round_count + importance);
    if (static_cast<int8_t>(v) < 1 || v == 0) v = 1;
    if (value && fixture.home_first_leg_goals != 255 && fixture.away_first_leg_goals != 255) {
        int need = side == 0 ? fixture.away_first_leg_goals - fixture.home_first_leg_goals + 1
                             : fixture.home_first_leg_goals - fixture.away_first_leg_goals + 1;
        *value = need < 1 ? 255 : need;
    }
    return static_cast<uint8_t>(v);
}

int32_t CUP::decide_tie(FIXTURE* fixture) {
    if (!fixture) {
        report_failure(kSource, 1660);
        return -1;
    }
    FIXTURE& f = *fixture;
    uint16_t rules = static_cast<uint16_t>(f.comp_value_2);
    bool points = rules & RULE_POINTS;
    if (rules & RULE_LEG_WINS) set_code(f.home_outcome, 1), set_code(f.away_outcome, 1);
    if (sb(f.home_goals) != sb(f.away_goals)) {
        bool home = sb(f.home_goals) > sb(f.away_goals);
        win_code(home ? f.home_outcome : f.away_outcome, points, -1);
        return home ? 1 : 2;
    }
    if ((rules & RULE_EXTRA_TIME) && f.home_goals_aet != f.away_goals_aet) {
        bool home = sb(f.home_goals_aet) > sb(f.away_goals_aet);
        win_code(home ? f.home_outcome : f.away_outcome, points, 3);
        return home ? 1 : 2;
    }
    if (rules & (RULE_SHOOTOUT | RULE_SHOOTOUT_5)) {
        if (f.home_shootout != f.away_shootout) {
            bool home = sb(f.home_shootout) > sb(f.away_shootout);
            win_code(home ? f.home_outcome : f.away_outcome, points, (rules & RULE_SHOOTOUT) ? 4 : 5);
            return home ? 1 : 2;
        }
        report_failure(kSource, 1690);
    }
    if (!points) return 0;
    set_code(f.home_outcome, code_of(f.home_outcome) - 1);
    set_code(f.away_outcome, code_of(f.away_outcome) - 1);
    if (code_of(f.home_outcome) != code_of(f.away_outcome)) return code_of(f.home_outcome) < code_of(f.away_outcome) ? 1 : 2;
    int hs = 0, as = 0;
    for (const CUP_TEAM_ENTRY& e : entries) {
        if (e.club && e.club->id == f.home_id) hs = e.seed;
        if (e.club && e.club->id == f.away_id) as = e.seed;
    }
    return hs < as ? 1 : 2;
}

int32_t CUP::decide_two_leg_tie(CUP_TIE& tie, FIXTURE& f) {
    uint16_t rules = static_cast<uint16_t>(f.comp_value_2);
    bool points = rules & RULE_POINTS;
    auto points_step = [&](int lead) {
        if (lead == 1)
            set_code(f.home_outcome, code_of(f.home_outcome) - 3);
        else if (lead == 2)
            set_code(f.away_outcome, code_of(f.away_outcome) - 3);
        else
            set_code(f.home_outcome, code_of(f.home_outcome) - 1), set_code(f.away_outcome, code_of(f.away_outcome) - 1);
    };
    if (tie.legs_played != 1) {
        if (rules & RULE_LEG_WINS) {
            set_code(leader(f) == 1 ? f.home_outcome : f.away_outcome, 1);
        } else if (points) {
            points_step(leader(f));
        }
        return 3;
    }
    const CUP_MATCH_RECORD& first = tie.matches[0];
    if (rules & RULE_LEG_WINS) {
        bool x = leader(first) == 1;
        bool y = leader(f) == 1;
        if (x == y) {
            set_code(f.home_outcome, 1), set_code(f.away_outcome, 1);
            return 4;
        }
        if (!x) {
            set_code(f.home_outcome, 2);
            return 1;
        }
        set_code(f.away_outcome, 2);
        return 2;
    }
    if (points) {
        points_step(leader(f));
        if (code_of(f.home_outcome) <= -6) return 1;
        if (code_of(f.away_outcome) <= -6) return 2;
        return 4;
    }
    int agg_t = sb(first.bytes[0]) + sb(f.away_goals);
    int agg_f = sb(f.home_goals) + sb(first.bytes[1]);
    if (agg_t > agg_f) return 2;
    if (agg_t < agg_f) return 1;
    if (rules & RULE_LEVEL_TO_HOME) {
        set_code(f.home_outcome, 8);
        return 1;
    }
    if (rules & RULE_LEVEL_TO_AWAY) {
        set_code(f.away_outcome, 8);
        return 2;
    }
    if ((rules & RULE_EXTRA_TIME) && f.home_goals_aet != 255 && f.away_goals_aet != 255) {
        if ((rules & RULE_AWAY_GOALS_AET) &&
            sb(f.home_goals_aet) + sb(first.bytes[1]) == sb(f.away_goals_aet) + sb(first.bytes[0])) {
            int tie_home_away = sb(f.away_goals_aet), tie_away_away = sb(first.bytes[1]);
            if (tie_home_away != tie_away_away) {
                if (tie_home_away > tie_away_away) {
                    set_code(f.away_outcome, 6);
                    return 2;
                }
                set_code(f.home_outcome, 6);
                return 1;
            }
        }
        int he = sb(f.home_goals_aet) - sb(f.home_goals), ae = sb(f.away_goals_aet) - sb(f.away_goals);
        if (he != ae) {
            if (he > ae) {
                set_code(f.home_outcome, 3);
                return 1;
            }
            set_code(f.away_outcome, 3);
            return 2;
        }
    }
    if (!(rules & (RULE_NO_AWAY_GOALS | RULE_AWAY_GOALS_AET))) {
        int tie_away = sb(first.bytes[1]), tie_home = sb(f.away_goals);
        if (tie_away != tie_home) {
            if (tie_away > tie_home) {
                set_code(f.home_outcome, 6);
                return 1;
            }
            set_code(f.away_outcome, 6);
            return 2;
        }
    }
    if (rules & (RULE_SHOOTOUT | RULE_SHOOTOUT_5)) {
        int code = (rules & RULE_SHOOTOUT) ? 4 : 5;
        if (f.home_shootout != f.away_shootout) {
            if (sb(f.home_shootout) > sb(f.away_shootout)) {
                set_code(f.home_outcome, code);
                return 1;
            }
            set_code(f.away_outcome, code);
            return 2;
        }
        report_failure(kSource, 1760);
    }
    return 4;
}

void CUP::finish_when_decided() {
    finished = 1;
    int32_t n = entrant_total();
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(entries.size()); ++i)
        if (entries[static_cast<size_t>(i)].fate == CUP_FATE_IN) finished = 0;
}

int32_t CUP::process_fixture(FIXTURE& fixture, const uint8_t* match_stats) {
    if (!is_stage() && fixture.stage_index != -1) {
        if (fixture.stage_index > last_stage_index || fixture.stage_index < 0 ||
            fixture.stage_index >= static_cast<int32_t>(stages.size()) || !stages[fixture.stage_index]) {
            report_failure(kSource, 1800);
            return 0;
        }
        return stages[fixture.stage_index]->process_fixture(fixture, match_stats);
    }
    if (fixture.stage_index != own_stage_index) return 0;
    if (COMP* top = record ? get_comp(record->id) : nullptr)
        if (top->stats) top->stats->add_fixture_result(&fixture, match_stats, 0, 0);
    if (fixture.year < static_cast<uint16_t>(season_year)) return -1;
    int32_t r = fixture.round_index;
    if (r < 0 || r >= rounds() || static_cast<size_t>(r) >= tie_table.size()) {
        report_failure(kSource, 1815);
        return -1;
    }
    const CUP_ROUND& round = round_table[static_cast<size_t>(r)];
    if (round.match_money > 0 && finance_manager) {
        if (fixture.home) finance_manager->add_prize_money(fixture.home, round.match_money);
        if (fixture.away) finance_manager->add_prize_money(fixture.away, round.match_money);
    }
    int32_t ti = find_tie_of_fixture(&fixture);
    if (ti == -1) {
        report_failure(kSource, 1825);
        return -1;
    }
    CUP_TIE& tie = tie_table[static_cast<size_t>(r)][static_cast<size_t>(ti)];
    int32_t m = tie.replays + tie.legs_played;
    if (m < 0 || m > 2) {
        report_failure(kSource, 1830);
        return -1;
    }
    copy_fixture_result(fixture, tie.matches[m]);
    int32_t decision = round.legs == 2 && m != 2 ? decide_two_leg_tie(tie, fixture) : decide_tie(&fixture);
    const qx3_club* tie_home = club_of(tie.home);
    bool home_is_tie_home = tie_home && tie_home->id == fixture.home_id;
    tie.home_result = home_is_tie_home ? fixture.home_outcome : fixture.away_outcome;
    tie.away_result = home_is_tie_home ? fixture.away_outcome : fixture.home_outcome;
    if (decision < -1 || decision > 4 || decision == -1) {
        report_failure(kSource, 1840);
        return -1;
    }
    uint16_t rules = static_cast<uint16_t>(fixture.comp_value_2);
    if (decision == 3) {
        tie.legs_played = 1;
        if (!fix_man || !record) {
            report_failure(kSource, 1848);
            return 3;
        }
        DATE next = fixture.get_date().add_days(1);
        int32_t y = next.year, d = next.day, s = 0;
        FIXTURE* second = fix_man->find_fixture_from(y, d, s, 1, record->id, fixture.round_index, fixture.home_id,
                                                     fixture.away_id);
        if (!second) {
            report_failure(kSource, 1855);
            return 3;
        }
        if (rules & (RULE_LEG_WINS | RULE_POINTS)) {
            second->home_outcome = fixture.away_outcome;
            second->away_outcome = fixture.home_outcome;
        } else {
            second->home_first_leg_goals = fixture.away_goals;
            second->away_first_leg_goals = fixture.home_goals;
            add_second_leg_rules(*second, tie);
        }
        return 3;
    }
    if (decision == 0 || decision == 4) {
        if (rounds() == 1 && round.legs != 2 && tie.replays >= round.max_replays) {
            if (tie.next_tie != -1) {
                char detail[200];
                std::snprintf(detail, sizeof detail, "CUP::process_fixture() - drawn game in cup (Round %d of %s)", r,
                              record ? record->name : "");
                set_error_detail(detail);
                report_failure(kSource, 1866);
                return 0;
            }
            for (int16_t e : {tie.home, tie.away})
                if (CUP_TEAM_ENTRY* x = entry_at(e)) x->fate = CUP_FATE_WINNER;
            set_team_zone_codes(tie.home, r);
            set_team_zone_codes(tie.away, r);
            finish_when_decided();
            return 1;
        }
        if (decision == 0) return replay_tie(fixture, tie, m, r);
        third_match(fixture, tie, r);
        return 1;
    }

    const qx3_club* tie_away = club_of(tie.away);
    int16_t winner = -1, loser = -1;
    int32_t winner_club_id = decision == 1 ? fixture.home_id : fixture.away_id;
    if (tie_home && tie_home->id == winner_club_id)
        winner = tie.home, loser = tie.away;
    else if (tie_away && tie_away->id == winner_club_id)
        winner = tie.away, loser = tie.home;
    CUP_TEAM_ENTRY* w = entry_at(winner);
    CUP_TEAM_ENTRY* l = entry_at(loser);
    if (!w || !l) {
        report_failure(kSource, 1890);
        return -1;
    }
    fate_match_stats = match_stats;
    if (tie.next_tie == -1) {
        bool third = round.round_code == ROUND_THIRD_PLACE;
        w->fate = third ? CUP_FATE_THIRD : CUP_FATE_WINNER;
        l->fate = third ? CUP_FATE_FOURTH : CUP_FATE_RUNNER_UP;
        announce_club_fate(w->club, w->fate, own_stage_index, &fixture, 0);
        announce_club_fate(l->club, l->fate, own_stage_index, &fixture, 0);
        set_team_zone_codes(winner, r);
        set_team_zone_codes(loser, r);
        pay_tie_prize_money(winner, loser, r, &fixture);
        finish_when_decided();
        fate_match_stats = nullptr;
        return 1;
    }
    int32_t nr = tie.next_round, nt = tie.next_tie;
    CUP_TIE* next = nr >= 0 && nr < rounds() && nt >= 0 &&
                            nt < static_cast<int32_t>(tie_table[static_cast<size_t>(nr)].size())
                        ? &tie_table[static_cast<size_t>(nr)][static_cast<size_t>(nt)]
                        : nullptr;
    if (!next) {
        report_failure(kSource, 1910);
        fate_match_stats = nullptr;
        return -1;
    }
    (tie.next_slot == 1 ? next->home : next->away) = winner;
    announce_club_fate(w->club, w->fate, own_stage_index, &fixture, 0);
    if (r == rounds() - 3 && has_third_place_round()) {
        auto& third_ties = tie_table.back();
        if (nt < static_cast<int32_t>(third_ties.size()))
            (tie.next_slot == 1 ? third_ties[static_cast<size_t>(nt)].home : third_ties[static_cast<size_t>(nt)].away) =
                loser;
        announce_club_fate(l->club, CUP_FATE_OUT, own_stage_index, &fixture, 0);
    } else {
        l->fate = CUP_FATE_OUT;
        announce_club_fate(l->club, CUP_FATE_OUT, own_stage_index, &fixture, 0);
    }
    set_team_zone_codes(winner, r);
    set_team_zone_codes(loser, r);
    pay_tie_prize_money(winner, loser, r, &fixture);
    fate_match_stats = nullptr;
    if (r < draw_round - 1 && nr < draw_round && next->state == 3 && next->home >= 0 && next->away >= 0) {
        arrange_home_sides(nr, nt);
        make_completed_tie_fixture(nr, nt);
    }
    return 1;
}

int32_t CUP::replay_tie(FIXTURE& fixture, CUP_TIE& tie, int32_t m, int32_t r) {
    const CUP_ROUND& round = round_table[static_cast<size_t>(r)];
    FIXTURE f = fixture;
    if (tie.replays == 0) f.set_date(fixture.get_date().add_days(round.replay_days));
    if (fix_man) fix_man->rearrange_postponed_fixture(f);
    f.time_slot = weekday_slot(f);
    ++tie.replays;
    f.round_code = static_cast<int16_t>(get_round_code_base(fixture.round_code) + (tie.replays == 1 ? 1 : 2));
    swap_clubs(f);
    venue_to_home_ground(f);
    f.bits = static_cast<uint16_t>(f.bits & ~(0x100 | 0x200 | 0x800));
    clear_results(f);
    f.aux_id = -1;
    if (m == 0) {
        f.comp_value_2 = static_cast<int16_t>(round.replay_rules);
        f.bits = static_cast<uint16_t>(round.max_replays > 1 ? f.bits | FIXTURE_DRAW_ALLOWED : f.bits & ~FIXTURE_DRAW_ALLOWED);
    } else if (m == 1) {
        f.comp_value_2 = static_cast<int16_t>(round.second_replay_rules);
        f.bits = static_cast<uint16_t>(f.bits & ~FIXTURE_DRAW_ALLOWED);
    } else {
        char detail[200];
        std::snprintf(detail, sizeof detail,
                      "CUP::process_fixture() : third match should not have a replay (round %d in %s)", r,
                      record ? record->name : "");
        set_error_detail(detail);
        report_failure(kSource, 1960);
        return 0;
    }
    f.stage_index = fixture.stage_index;
    f.home_outcome = f.away_outcome = 0;
    postpone_to_tomorrow(f);
    if (fix_man) fix_man->schedule_fixture(f, 1);
    return 1;
}

void CUP::third_match(FIXTURE& fixture, CUP_TIE& tie, int32_t r) {
    const CUP_ROUND& round = round_table[static_cast<size_t>(r)];
    bool points = static_cast<uint16_t>(fixture.comp_value_2) & RULE_POINTS;
    FIXTURE f = fixture;
    f.set_date(fixture.get_date().add_days(points ? 4 : 7));
    f.home_first_leg_goals = f.away_first_leg_goals = 255;
    f.time_slot = weekday_slot(f);
    ++tie.replays;
    f.round_code = static_cast<int16_t>(get_round_code_base(fixture.round_code) + (round.max_replays != 0 ? 1 : 5));
    if (!points) swap_clubs(f);
    venue_to_home_ground(f);
    clear_results(f);
    f.aux_id = -1;
    f.comp_value_2 = static_cast<int16_t>(round.second_replay_rules);
    f.bits = static_cast<uint16_t>(f.bits & ~(0x100 | 0x200 | 0x400 | 0x800));
    postpone_to_tomorrow(f);
    if (fix_man) fix_man->schedule_fixture(f, 1);
}

void CUP::postpone_to_tomorrow(FIXTURE& f) {
    if (!(f.get_date() > current_date)) f.set_date(current_date.add_days(1));
}

void CUP::set_team_zone_codes(int32_t entry, int32_t round) {
    CUP_TEAM_ENTRY* e = entry_at(entry);
    if (!e || round < 0 || round >= rounds()) return;
    int32_t R = rounds();
    auto best = [this](int32_t r) { return round_table[static_cast<size_t>(r)].best_position; };
    auto zones = [&](int a, int b, int c) {
        set_club_table_zones(e->club, own_stage_index, static_cast<uint8_t>(a), static_cast<uint8_t>(b),
                             static_cast<uint8_t>(c));
    };
    if (has_third_place_round()) {
        if (round == R - 2) {
            if (e->fate == 1) zones(1, 1, 1);
            if (e->fate == 2) zones(2, 2, 2);
            return;
        }
        if (round == R - 1) {
            if (e->fate == 3) zones(3, 3, 3);
            if (e->fate == 4) zones(4, 4, 4);
            return;
        }
        if (e->fate == CUP_FATE_IN) {
            if (round + 1 == R - 2)
                zones(4, 1, 4);
            else
                zones(best(round + 1), 1, best(round + 1));
            return;
        }
    } else {
        int final_x = round_table.back().tie_count + 1;
        if (round == R - 1) {
            if (e->fate == 1) zones(1, 1, 1);
            if (e->fate == 2) zones(final_x, final_x, final_x);
            return;
        }
        if (e->fate == CUP_FATE_IN) {
            int x = round + 1 == R - 1 ? final_x : best(round + 1);
            zones(x, 1, x);
            return;
        }
    }
    zones(best(round), best(round), best(round));
}

void CUP::pay_tie_prize_money(int32_t winner, int32_t loser, int32_t round, const FIXTURE* fixture) {
    CUP_TEAM_ENTRY* w = entry_at(winner);
    CUP_TEAM_ENTRY* l = entry_at(loser);
    if (!w || round < 0 || round >= rounds()) return;
    uint8_t fate = w->fate;
    if (fixture && fixture->round_code == 310 && fate == CUP_FATE_WINNER) fate = CUP_FATE_THIRD;
    const CUP_ROUND& r = round_table[static_cast<size_t>(round)];
    int32_t W = r.winner_money, L = r.loser_money;
    if (W == -1) {
        int32_t left = rounds() - round;
        W = left > 0 && r.tie_count > 0 ? prize_base / left / r.tie_count : 0;
        if (L == -1) {
            L = W / 4;
            W = W * 3 / 4;
        }
    }
    // A share asked for the loser alone has no pot to come from.
    if (L < 0) L = 0;
    int16_t next_code = 0;
    if (round + 1 < rounds() && round_table[static_cast<size_t>(round + 1)].round_code != ROUND_THIRD_PLACE)
        next_code = round_table[static_cast<size_t>(round + 1)].round_code;
    if (W != 0) {
        post_prize_money_news(w->club, W, -1, next_code, fixture, fate);
        if (finance_manager && w->club) finance_manager->add_prize_money(w->club, W);
        prize_base -= W;
    }
    if (L != 0 && l) {
        if (finance_manager && l->club) finance_manager->add_prize_money(l->club, L);
        prize_base -= L;
    }
}
