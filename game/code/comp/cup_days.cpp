// The cup's daily work: draws in the afternoon slot, each round's fixtures at
// the end of its draw day, the fixtures of ties completed later, moved
// matches, the news of ties still waiting for a team, the next stage and the
// season's close.
#include "Cup.h"

#include "Database.h"

#include "club_records.h"
#include "comp_stats.h"
#include "errors.h"
#include "fix_man.h"
#include "game_state.h"
#include "news.h"
#include "stadium.h"

namespace {
constexpr const char* kSource = "Cup.cpp";

void assign_venue(FIXTURE& f, int32_t flags, int32_t fixed) {
    if (stadium_manager) {
        stadium_manager->assign_fixture_venue(flags, &f, fixed);
    } else {
        f.stadium = f.home ? f.home->stadium : nullptr;
        f.stadium_id = f.stadium ? f.stadium->id : -1;
    }
}

void swap_clubs(FIXTURE& f) {
    std::swap(f.home_id, f.away_id);
    std::swap(f.home, f.away);
}

uint8_t weekday_slot(const DATE& d) { return d.get_day_of_week() >= 5 ? 1 : 2; }

void schedule(FIXTURE& f) {
    if (fix_man) fix_man->schedule_fixture(f, 1);
}
}  // namespace

bool CUP::is_finished(int32_t include_stages, int32_t) {
    if (!finished) return false;
    if (include_stages == 1 && !is_stage()) {
        for (int32_t i = 0; i <= last_stage_index && i < static_cast<int32_t>(stages.size()); ++i)
            if (stages[i] && !stages[i]->is_finished(0, 1)) return false;
        if (last_stage_index < planned_stage_count - 1) return false;
    }
    return true;
}

bool CUP::process_day(const DATE* today, int8_t end_of_day) {
    DATE date = today ? *today : current_date;
    if (!is_stage()) {
        if (finished) {
            bool stages_done = true;
            for (int32_t i = 0; i <= last_stage_index && i < static_cast<int32_t>(stages.size()); ++i)
                if (stages[i] && !stages[i]->is_finished(0, 1)) stages_done = false;
            if (stages_done) {
                if (last_stage_index < planned_stage_count - 1) {
                    advance_stage();
                } else if (season_end_done == 0) {
                    CLUB_HISTORY_REPORTS::record_season(this);
                    record_season_history();
                    if (stats) stats->close_season_records();
                    season_end_done = 1;
                }
            }
        }
        if (stats) stats->post_record_news();
        for (int32_t i = 0; i <= last_stage_index && i < static_cast<int32_t>(stages.size()); ++i)
            if (stages[i]) stages[i]->process_day(&current_date, end_of_day);
    }
    int32_t R = rounds();
    if (R == 0 || static_cast<int32_t>(tie_table.size()) != R) return false;
    if (!end_of_day) {
        if (time_of_day != 1) return false;
        if (has_third_place_round() && draw_date(R - 1) == date) make_round_draw(R - 1);
        if (!finished && draw_round < R)
            for (int guard = 0; guard < 1000 && draw_round < R; ++guard) {
                if (draw_date(draw_round) > date) break;
                int8_t before = draw_round;
                make_round_draw(draw_round);
                if (draw_round == before) break;
            }
        return false;
    }
    if (has_third_place_round() && draw_date(R - 1) == date) complete_round(R - 1);
    if (!finished && current_round < R)
        for (int guard = 0; guard < 1000 && current_round < R; ++guard) {
            if (!(draw_date(current_round) == date) && tie_table[static_cast<size_t>(current_round)][0].state == 0)
                break;
            int8_t before = current_round;
            complete_round(current_round);
            if (current_round == before) break;
        }
    return false;
}

int32_t CUP::complete_round(int32_t round) {
    if (!active) return 1;
    if (round < 0 || round >= rounds() || static_cast<size_t>(round) >= tie_table.size()) {
        report_failure(kSource, 2010);
        return -1;
    }
    if (tie_table[static_cast<size_t>(round)][0].state == 0) make_round_draw(round);
    int32_t r = current_round;
    if (r < 0 || r >= rounds()) return 1;
    auto& ties = tie_table[static_cast<size_t>(r)];
    for (const CUP_TIE& t : ties)
        for (int16_t side : {t.home, t.away})
            if (side >= 0 && !club_of(side)) {
                rebuild_draw_date_order(round, draw_date(round).add_days(1));
                return 1;
            }
    for (size_t t = 0; t < ties.size(); ++t) {
        if (ties[t].state == 1) schedule_tie(r, static_cast<int32_t>(t), 1);
        if (ties[t].state == 2) {
            schedule_tie(r, static_cast<int32_t>(t), 0);
            if (!still_running()) return 1;
        }
    }
    move_round_matches(match_date(r), r);
    if (!still_running()) return 1;
    if (round_table[static_cast<size_t>(r)].round_code != ROUND_THIRD_PLACE) ++current_round;
    if (draw_round < current_round) draw_round = current_round;
    return 1;
}

int32_t CUP::schedule_tie(int32_t round, int32_t tie, int32_t flag) {
    if (round < 0 || round >= rounds() || static_cast<size_t>(round) >= tie_table.size()) {
        report_failure(kSource, 2040);
        return 0;
    }
    auto& ties = tie_table[static_cast<size_t>(round)];
    if (tie == -1) {
        for (size_t t = 0; t < ties.size() && tie == -1; ++t)
            if (ties[t].state == 1 || ties[t].state == 2) {
                flag = ties[t].state == 1 ? 1 : 0;
                tie = static_cast<int32_t>(t);
            }
        if (tie == -1) return 0;
    }
    if (tie < 0 || static_cast<size_t>(tie) >= ties.size()) {
        report_failure(kSource, 2055);
        return 0;
    }
    CUP_TIE& t = ties[static_cast<size_t>(tie)];
    if (flag == 1) {
        t.state = 2;
        return 1;
    }
    t.state = 3;
    if (t.home < 0 || t.away < 0) {
        announce_partial_tie(round, tie);
        return 1;
    }
    const CUP_ROUND& r = round_table[static_cast<size_t>(round)];
    FIXTURE f = tie_fixture_template(round, tie);
    f.set_date(match_date(round));
    f.time_slot = r.time_slot;
    assign_venue(f, r.venue_flags, fixed_venue);
    send_tie_news(f, round, true);
    postpone_to_tomorrow(f);
    schedule(f);
    if (r.legs == 2 && still_running()) {
        f.bits = static_cast<uint16_t>(r.max_replays > 0 ? f.bits | FIXTURE_DRAW_ALLOWED : f.bits & ~FIXTURE_DRAW_ALLOWED);
        f.round_code = static_cast<int16_t>(r.round_code + 4);
        f.set_date(match_date(round).add_days(r.replay_days));
        f.time_slot = weekday_slot(f.get_date());
        swap_clubs(f);
        f.bits = static_cast<uint16_t>(f.bits & ~(0x100 | 0x200 | 0x800));
        assign_venue(f, r.venue_flags, fixed_venue);
        postpone_to_tomorrow(f);
        schedule(f);
    }
    return 1;
}

FIXTURE CUP::tie_fixture_template(int32_t round, int32_t tie) {
    const CUP_ROUND& r = round_table[static_cast<size_t>(round)];
    const CUP_TIE& t = tie_table[static_cast<size_t>(round)][static_cast<size_t>(tie)];
    FIXTURE f;
    f.comp = record;
    f.comp_id = record ? record->id : -1;
    f.season_year = season_year;
    f.stage_code = stage_code;
    f.round_code = static_cast<int16_t>(r.round_code + (r.legs == 2 ? 3 : 0));
    f.round_index = r.fixture_round;
    f.type = static_cast<int8_t>(r.fixture_type);
    f.comp_value_1 = static_cast<int16_t>(r.draw_rules);
    f.comp_value_2 = static_cast<int16_t>(r.match_rules);
    f.stage_index = own_stage_index;
    f.bits = static_cast<uint16_t>(f.bits & ~(0x100 | 0x200 | 0x800));
    f.aux_id = -1;
    f.home_outcome = f.away_outcome = 0;
    f.extra_marker = -1;
    f.home_first_team = f.away_first_team = 1;
    set_fixture_substitutes(f);
    f.bits = static_cast<uint16_t>(r.legs != 2 && r.max_replays > 0 ? f.bits | FIXTURE_DRAW_ALLOWED
                                                                     : f.bits & ~FIXTURE_DRAW_ALLOWED);
    f.home = club_of(t.home);
    f.away = club_of(t.away);
    f.home_id = f.home ? f.home->id : -1;
    f.away_id = f.away ? f.away->id : -1;
    if (round + 1 < rounds()) {
        DATE next = match_date(round + 1);
        f.deadline_year = next.year;
        f.deadline_day = static_cast<uint16_t>(next.day);
    } else {
        f.deadline_year = 0;
        f.deadline_day = 0;
    }
    return f;
}

void CUP::send_tie_news(const FIXTURE& f, int32_t round, bool test_moved) {
    const CUP_ROUND& r = round_table[static_cast<size_t>(round)];
    if (test_moved && (r.match_rules & ROUND_MOVED_MATCHES)) return;
    bool home_human = f.home && NEWS::is_club_human_managed(f.home);
    bool away_human = f.away && NEWS::is_club_human_managed(f.away);
    if (!home_human && !away_human) return;
    NEWS_ITEM item(20, 0);
    item.set_argument(0, f.comp_id);
    item.set_argument(1, stage_code);
    item.set_argument(2, r.round_code);
    item.set_argument(5, r.legs == 2 ? 1 : 0);
    item.set_argument(6, f.stadium_id);
    item.set_argument(7, f.day);
    item.set_argument(8, f.year);
    item.set_argument(3, home_human ? f.home_id : f.away_id);
    item.set_argument(4, home_human ? f.away_id : f.home_id);
    NEWS::deliver_to_club_manager(item, f.home);
    NEWS::deliver_to_club_manager(item, f.away);
}

void CUP::make_completed_tie_fixture(int32_t round, int32_t tie) {
    if (round < 0 || round >= rounds() || tie < 0 ||
        static_cast<size_t>(tie) >= tie_table[static_cast<size_t>(round)].size())
        return;
    const CUP_ROUND& r = round_table[static_cast<size_t>(round)];
    FIXTURE f = tie_fixture_template(round, tie);
    DATE planned = match_date(round);
    bool late = !(planned > current_date.add_days(2));
    f.set_date(late ? current_date : planned);
    f.time_slot = r.time_slot;
    assign_venue(f, r.venue_flags, fixed_venue);
    if (late && fix_man) fix_man->rearrange_postponed_fixture(f);
    f.stage_index = own_stage_index;
    postpone_to_tomorrow(f);
    schedule(f);
    if (still_running()) send_tie_news(f, round, false);
    if (r.legs != 2) return;
    f.bits = static_cast<uint16_t>(r.max_replays > 0 ? f.bits | FIXTURE_DRAW_ALLOWED : f.bits & ~FIXTURE_DRAW_ALLOWED);
    f.round_code = static_cast<int16_t>(r.round_code + 4);
    DATE first = f.get_date();
    DATE second = planned.add_days(r.replay_days);
    bool redate = second < first.add_days(3);
    f.set_date(redate ? first.add_days(3) : second);
    if (redate && fix_man) fix_man->rearrange_postponed_fixture(f);
    f.time_slot = weekday_slot(f.get_date());
    swap_clubs(f);
    assign_venue(f, r.venue_flags, fixed_venue);
    f.bits = static_cast<uint16_t>(f.bits & ~(0x100 | 0x200 | 0x800));
    postpone_to_tomorrow(f);
    schedule(f);
}

void CUP::move_round_matches(const DATE& date, int32_t round) {
    if (round < 0 || round >= rounds() || !fix_man || !record) return;
    CUP_ROUND& r = round_table[static_cast<size_t>(round)];
    if (!(r.match_rules & ROUND_MOVED_MATCHES) || r.moved_matches[0].notice == -1) return;
    std::vector<FIXTURE> list;
    fix_man->collect_round_fixtures(date.year, date.day, r.time_slot, record->id, r.fixture_round, own_stage_index,
                                    &list);
    if (list.empty()) return;
    NEWS_ITEM news(20, 0);
    news.set_argument(0, record->id);
    news.set_argument(1, stage_code);
    news.set_argument(2, r.round_code);
    news.set_argument(5, r.legs == 2 ? 1 : 0);
    auto tell = [&news](const FIXTURE& f) {
        bool hh = f.home && NEWS::is_club_human_managed(f.home);
        bool ah = f.away && NEWS::is_club_human_managed(f.away);
        if (!hh && !ah) return;
        news.set_argument(3, hh ? f.home_id : f.away_id);
        news.set_argument(4, hh ? f.away_id : f.home_id);
        news.set_argument(6, f.stadium_id);
        news.set_argument(7, f.day);
        news.set_argument(8, f.year);
        NEWS::deliver_to_club_manager(news, f.home);
        NEWS::deliver_to_club_manager(news, f.away);
    };
    DATE round_day = match_date(round);
    int32_t i = 0;
    for (FIXTURE f : list) {
        if (f.stage_index != own_stage_index) continue;
        if (i < 8 && r.moved_matches[i].notice != -1) {
            MOVED_MATCH& item = r.moved_matches[i];
            if (f.get_date() == round_day && f.time_slot == r.time_slot) {
                DATE old = f.get_date();
                uint8_t old_slot = f.time_slot;
                DATE moved = old;
                if (item.weekday != -1) moved.move_to_weekday(item.weekday);
                if (item.notice != 3) {
                    NEWS_ITEM n(3, 0);
                    int32_t args[12] = {f.home_id,  f.away_id,  record->id, stage_code,     f.round_code,   old.day,
                                        old.year,   old_slot,   moved.day,  moved.year,     item.time_slot, item.notice};
                    for (int k = 0; k < 12; ++k) n.set_argument(k, args[k]);
                    NEWS::deliver_to_club_manager(n, f.home);
                    NEWS::deliver_to_club_manager(n, f.away);
                }
                fix_man->remove_fixture(f);
                f.set_date(moved);
                if (item.time_slot != -1) f.time_slot = static_cast<uint8_t>(item.time_slot);
                f.extra_marker = item.notice;
                assign_venue(f, item.venue_flags, fixed_venue);
                schedule(f);
                if (!still_running()) return;
                item.notice = -1;
                tell(f);
            }
        } else {
            tell(f);
        }
        ++i;
    }
}

void CUP::announce_partial_tie(int32_t round, int32_t tie) {
    if (round < 0 || round >= rounds()) return;
    auto& ties = tie_table[static_cast<size_t>(round)];
    if (ties.size() < 2 || tie < 0 || static_cast<size_t>(tie) >= ties.size()) return;
    const CUP_TIE& t = ties[static_cast<size_t>(tie)];
    if (t.home >= 0 && t.away >= 0) return;
    std::vector<qx3_club*> named;
    int32_t ids[4] = {-1, -1, -1, -1};
    for (int side = 0; side < 2; ++side) {
        int16_t team = side == 0 ? t.home : t.away;
        if (team >= 0) {
            qx3_club* c = club_of(team);
            ids[2 * side] = c ? c->id : -1;
            if (c) named.push_back(c);
            continue;
        }
        int16_t fr = side == 0 ? t.home_feeder_round : t.away_feeder_round;
        int16_t ft = side == 0 ? t.home_feeder : t.away_feeder;
        if (fr < 0 || fr >= rounds() || ft < 0 || ft >= static_cast<int16_t>(tie_table[static_cast<size_t>(fr)].size()))
            return;
        const CUP_TIE& feeder = tie_table[static_cast<size_t>(fr)][static_cast<size_t>(ft)];
        qx3_club* a = club_of(feeder.home);
        qx3_club* b = club_of(feeder.away);
        if (feeder.home < 0 || feeder.away < 0 || !a || !b) return;
        ids[2 * side] = a->id;
        ids[2 * side + 1] = b->id;
        named.push_back(a);
        named.push_back(b);
    }
    NEWS_ITEM item(38, 0);
    item.set_argument(0, record ? record->id : -1);
    item.set_argument(1, stage_code);
    item.set_argument(2, round_table[static_cast<size_t>(round)].round_code);
    for (int k = 0; k < 4; ++k) item.set_argument(3 + k, ids[k]);
    for (qx3_club* c : named) NEWS::deliver_to_club_manager(item, c);
}

void CUP::relabel_two_leg_codes(int32_t home_id, int16_t round_index, int32_t away_id) {
    if (!fix_man || !record) return;
    int32_t round = -1;
    for (int32_t k = 0; k < rounds() && round == -1; ++k)
        if (round_table[static_cast<size_t>(k)].fixture_round == round_index) round = k;
    if (round == -1) return;
    const CUP_ROUND& r = round_table[static_cast<size_t>(round)];
    DATE from = match_date(round).subtract_days(14);
    int32_t y = from.year, d = from.day, s = 0;
    FIXTURE* f = fix_man->find_fixture_from(y, d, s, 1, record->id, round_index, home_id, away_id);
    if (!f) return;
    f->round_code = static_cast<int16_t>(r.round_code + 3);
    DATE next = f->get_date().add_days(1);
    y = next.year, d = next.day, s = 0;
    f = fix_man->find_fixture_from(y, d, s, 1, record->id, round_index, home_id, away_id);
    if (f) f->round_code = static_cast<int16_t>(r.round_code + 4);
}

int32_t CUP::get_possible_teams(int32_t round, int32_t tie, int32_t home_side, std::vector<int16_t>& out) {
    out.clear();
    if (round < 0 || round >= rounds() || entries.empty() || tie < 0 ||
        static_cast<size_t>(round) >= tie_table.size() ||
        static_cast<size_t>(tie) >= tie_table[static_cast<size_t>(round)].size()) {
        report_failure(kSource, 2270);
        return 0;
    }
    // Every team that can reach a slot, through its feeders.
    auto collect = [this, &out](auto& self, int16_t team, int16_t feeder_round, int16_t feeder, int depth) -> void {
        if (team >= 0) {
            out.push_back(team);
            return;
        }
        if (depth > 64 || feeder_round < 0 || feeder_round >= rounds() || feeder < 0 ||
            feeder >= static_cast<int16_t>(tie_table[static_cast<size_t>(feeder_round)].size()))
            return;
        const CUP_TIE& f = tie_table[static_cast<size_t>(feeder_round)][static_cast<size_t>(feeder)];
        self(self, f.home, f.home_feeder_round, f.home_feeder, depth + 1);
        self(self, f.away, f.away_feeder_round, f.away_feeder, depth + 1);
    };
    const CUP_TIE& t = tie_table[static_cast<size_t>(round)][static_cast<size_t>(tie)];
    if (home_side)
        collect(collect, t.home, t.home_feeder_round, t.home_feeder, 0);
    else
        collect(collect, t.away, t.away_feeder_round, t.away_feeder, 0);
    if (out.empty()) report_failure(kSource, 2290);
    return static_cast<int32_t>(out.size());
}
