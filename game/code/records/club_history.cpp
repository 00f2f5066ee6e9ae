#include "club_history.h"

#include "Cup.h"
#include "Database.h"
#include "byte_codec.h"
#include "comp.h"
#include "comp_util.h"
#include "errors.h"
#include "friendly.h"
#include "league.h"
#include "os.h"
#include "well_known.h"
#include "zipdir.h"

#include <algorithm>
#include <new>

CLUB_HISTORY* club_history = nullptr;

namespace {
constexpr const char* kSource = "club_history.cpp";
constexpr const char* kMember = "club history.dat";

bool is_league(const COMP* c) { return c && c->kind == COMP_KIND_LEAGUE; }

LEAGUE_SEASON_ENTRY entry_of_row(int32_t comp_id, int16_t year, const LEAGUE_ROW& r) {
    LEAGUE_SEASON_ENTRY e;
    e.comp_id = comp_id;
    e.year = year;
    e.position = r.position;
    e.block_head = 0;
    e.played = r.overall.played;
    e.won = r.overall.won;
    e.drawn = r.overall.drawn;
    e.lost = r.overall.lost;
    e.goals_for = r.overall.goals_for;
    e.goals_against = r.overall.goals_against;
    e.points = r.overall.points;
    return e;
}

// The competition itself, then each linked stage from its own index up to
// the last created one.
template <class F> void for_each_stage_down(COMP* comp, F f) {
    for (int32_t i = std::min<int32_t>(comp->last_stage_index, static_cast<int32_t>(comp->stages.size()) - 1); i >= 0;
         --i)
        if (COMP* s = comp->stages[static_cast<size_t>(i)]) f(s);
    f(comp);
}
}  // namespace

void LEAGUE_SEASON_ENTRY::encode(uint8_t* b) const {
    le::put_i32(b, comp_id);
    le::put_i16(b + 4, year);
    b[6] = position;
    le::put_i32(b + 7, block_head);
    b[11] = played;
    b[12] = won;
    b[13] = drawn;
    b[14] = lost;
    le::put_i16(b + 15, goals_for);
    le::put_i16(b + 17, goals_against);
    le::put_i16(b + 19, points);
}

LEAGUE_SEASON_ENTRY LEAGUE_SEASON_ENTRY::decode(const uint8_t* b) {
    LEAGUE_SEASON_ENTRY e;
    e.comp_id = le::get_i32(b);
    e.year = le::get_i16(b + 4);
    e.position = b[6];
    e.block_head = le::get_i32(b + 7);
    e.played = b[11];
    e.won = b[12];
    e.drawn = b[13];
    e.lost = b[14];
    e.goals_for = le::get_i16(b + 15);
    e.goals_against = le::get_i16(b + 17);
    e.points = le::get_i16(b + 19);
    return e;
}

void CUP_SEASON_ENTRY::encode(uint8_t* b) const {
    le::put_i32(b, comp_id);
    le::put_i16(b + 4, year);
    b[6] = fate;
    le::put_i16(b + 7, stage_code);
    le::put_i16(b + 9, round_code);
}

CUP_SEASON_ENTRY CUP_SEASON_ENTRY::decode(const uint8_t* b) {
    CUP_SEASON_ENTRY e;
    e.comp_id = le::get_i32(b);
    e.year = le::get_i16(b + 4);
    e.fate = b[6];
    e.stage_code = le::get_i16(b + 7);
    e.round_code = le::get_i16(b + 9);
    return e;
}

CLUB_HISTORY::CLUB_HISTORY(const char* save_path) {
    league_file_ = std::make_unique<FILE_LLIST>(make_data_path("QX3_TEMP", "club league history.tmp"),
                                                static_cast<int32_t>(LEAGUE_SEASON_ENTRY_SIZE));
    cup_file_ = std::make_unique<FILE_LLIST>(make_data_path("QX3_TEMP", "club cup history.tmp"),
                                             static_cast<int32_t>(CUP_SEASON_ENTRY_SIZE));
    if (save_path && load_from_disk(save_path)) return;
    if (load_failed) return;
    try {
        chains_.assign(static_cast<size_t>(std::max<int32_t>(0, database.club_count)), CLUB_HISTORY_CHAINS{});
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, 94);
    }
}

CLUB_HISTORY::~CLUB_HISTORY() = default;

int CLUB_HISTORY::load_from_disk(const char* path) {
    if (!path) {
        report_failure(kSource, 744);
        return 0;
    }
    ZFILE* z = zopen(path, kMember, 0, 22, 4);
    if (!z) {
        report_failure(kSource, 752);
        return 0;
    }
    uint8_t b[16];
    // A damaged member is refused with a clear error: the load fails.
    auto damaged = [&](int line) {
        zclose(&z);
        report_failure(kSource, line);
        load_failed = true;
        return 0;
    };
    if (zread(b, 4, 1, z) != 1) return damaged(759);
    const int32_t n = le::get_i32(b);
    // The count must be the club table's: a damaged member is refused before
    // anything is read into the chains.
    if (n != database.club_count || n < 0) return damaged(768);
    std::vector<CLUB_HISTORY_CHAINS> chains(static_cast<size_t>(n));
    for (CLUB_HISTORY_CHAINS& c : chains) {
        if (zread(b, 16, 1, z) != 1) return damaged(776);
        c = {le::get_i32(b), le::get_i32(b + 4), le::get_i32(b + 8), le::get_i32(b + 12)};
    }
    zclose(&z);
    chains_ = std::move(chains);
    return 1;
}

int CLUB_HISTORY::save_to_disk(const char* path) const {
    if (!path) {
        report_failure(kSource, 803);
        return 0;
    }
    ZFILE* z = zopen(path, kMember, 1, 22, 4);
    if (!z) report_fatal(kSource, 811);
    uint8_t b[16];
    le::put_i32(b, static_cast<int32_t>(chains_.size()));
    if (zwrite(b, 4, 1, z) != 1) {
        zclose(&z);
        report_fatal(kSource, 818);
    }
    for (const CLUB_HISTORY_CHAINS& c : chains_) {
        le::put_i32(b, c.league_first);
        le::put_i32(b + 4, c.league_last);
        le::put_i32(b + 8, c.cup_first);
        le::put_i32(b + 12, c.cup_last);
        if (zwrite(b, 16, 1, z) != 1) {
            zclose(&z);
            report_fatal(kSource, 826);
        }
    }
    if (!zclose(&z)) report_fatal(kSource, 826);
    return 1;
}

int CLUB_HISTORY::record_season(COMP* comp) {
    if (!comp || comp->is_stage()) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    if (!comp->record || FRIENDLY::is_friendly_comp(comp->record)) return 0;
    auto chain = [&](const qx3_club* club) -> CLUB_HISTORY_CHAINS* {
        if (!club || club->id < 0 || club->id >= static_cast<int32_t>(chains_.size())) return nullptr;
        return &chains_[static_cast<size_t>(club->id)];
    };
    if (is_domestic_league(comp->record->id)) {
        // The competition and then each linked league stage of more than
        // seven match days, every row in table order.
        std::vector<COMP*> order{comp};
        for (int32_t i = 0; i <= comp->last_stage_index && i < static_cast<int32_t>(comp->stages.size()); ++i)
            if (COMP* s = comp->stages[static_cast<size_t>(i)]) {
                if (!is_league(s)) break;
                order.push_back(s);
            }
        for (COMP* c : order) {
            if (!is_league(c)) continue;
            LEAGUE* l = static_cast<LEAGUE*>(c);
            if (l->schedule_count <= 7) continue;
            l->sort_table();
            for (const LEAGUE_ROW& r : l->rows) {
                CLUB_HISTORY_CHAINS* ch = chain(r.club);
                if (!ch) continue;
                uint8_t bytes[LEAGUE_SEASON_ENTRY_SIZE];
                entry_of_row(comp->record->id, comp->season_year, r).encode(bytes);
                league_file_->add_node(&ch->league_first, &ch->league_last, bytes);
            }
        }
        return 1;
    }
    if (!comp->active) return 0;
    std::vector<uint8_t> marked(chains_.size(), 0);
    auto record = [&](const qx3_club* club, uint8_t fate, int16_t stage, int16_t round) {
        CLUB_HISTORY_CHAINS* ch = chain(club);
        if (!ch || marked[static_cast<size_t>(club->id)]) return;
        marked[static_cast<size_t>(club->id)] = 1;
        CUP_SEASON_ENTRY e{comp->record->id, comp->season_year, fate, stage, round};
        uint8_t bytes[CUP_SEASON_ENTRY_SIZE];
        e.encode(bytes);
        cup_file_->add_node(&ch->cup_first, &ch->cup_last, bytes);
    };
    for_each_stage_down(comp, [&](COMP* s) {
        if (is_league(s)) {
            for (const LEAGUE_ROW& r : static_cast<LEAGUE*>(s)->rows)
                record(r.club, static_cast<uint8_t>(r.fate), s->stage_code, -1);
        } else if (s->kind == COMP_KIND_CUP) {
            CUP* cup = static_cast<CUP*>(s);
            for (int32_t round = static_cast<int32_t>(cup->tie_table.size()) - 1; round >= 0; --round) {
                const int16_t code = round < static_cast<int32_t>(cup->round_table.size())
                                         ? cup->round_table[static_cast<size_t>(round)].round_code
                                         : 0;
                for (const CUP_TIE& t : cup->tie_table[static_cast<size_t>(round)])
                    for (int16_t e : {t.home, t.away})
                        if (e >= 0 && e < static_cast<int16_t>(cup->entries.size())) {
                            const CUP_TEAM_ENTRY& entry = cup->entries[static_cast<size_t>(e)];
                            record(entry.club, entry.fate, s->stage_code, code);
                        }
            }
        }
    });
    return 1;
}

int get_club_league_standing(const qx3_club* club, LEAGUE_SEASON_ENTRY* entry, int* season_over, COMP** stage) {
    if (!club) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    if (!club->division) return 0;
    COMP* division = get_comp(club->division->id);
    if (!division) return 0;
    const bool mls = well_known::AMERICAN_MAJOR_LEAGUE >= 0 && club->division->id == well_known::AMERICAN_MAJOR_LEAGUE;
    COMP* fallback = nullptr;
    const LEAGUE_ROW* fallback_row = nullptr;
    COMP* found = nullptr;
    const LEAGUE_ROW* found_row = nullptr;
    for_each_stage_down(division, [&](COMP* s) {
        if (found || !is_league(s)) return;
        LEAGUE* l = static_cast<LEAGUE*>(s);
        if (l->schedule_count <= 7) return;
        l->sort_table();
        for (const LEAGUE_ROW& r : l->rows) {
            if (r.club != club) continue;
            if (mls || s == division || r.overall.played > 0) {
                found = s;
                found_row = &r;
            } else if (!fallback) {
                fallback = s;
                fallback_row = &r;
            }
            break;
        }
    });
    COMP* s = found ? found : fallback;
    const LEAGUE_ROW* r = found ? found_row : fallback_row;
    if (!s || !r) return 0;
    if (entry) *entry = entry_of_row(division->record ? division->record->id : -1, s->season_year, *r);
    if (season_over) *season_over = found && division->is_finished(1, 0) ? 1 : 0;
    if (stage) *stage = s;
    return 1;
}

std::vector<LEAGUE_SEASON_ENTRY> CLUB_HISTORY::get_league_history(const qx3_club* club) const {
    std::vector<LEAGUE_SEASON_ENTRY> out;
    if (!club) {
        report_failure(kSource, __LINE__);
        return out;
    }
    LEAGUE_SEASON_ENTRY now;
    int over = 0;
    if (get_club_league_standing(club, &now, &over, nullptr) && !over) out.push_back(now);
    if (club->id < 0 || club->id >= static_cast<int32_t>(chains_.size())) return out;
    const CLUB_HISTORY_CHAINS& c = chains_[static_cast<size_t>(club->id)];
    if (c.league_last == -1) return out;
    if (LLIST* list = league_file_->get_nodes(c.league_first, c.league_last)) {
        std::vector<LEAGUE_SEASON_ENTRY> stored;
        list->rewind();
        while (void* d = list->get_next()) stored.push_back(LEAGUE_SEASON_ENTRY::decode(static_cast<const uint8_t*>(d)));
        delete list;
        out.insert(out.end(), stored.rbegin(), stored.rend());
    }
    return out;
}

std::vector<CUP_SEASON_ENTRY> CLUB_HISTORY::get_cup_history(const qx3_club* club) const {
    std::vector<CUP_SEASON_ENTRY> out;
    if (!club) {
        report_failure(kSource, __LINE__);
        return out;
    }
    for (COMP* comp : comp_table) {
        if (!comp || !comp->record || comp->is_season_over() || is_domestic_league(comp->record->id) ||
            FRIENDLY::is_friendly_comp(comp->record))
            continue;
        bool done = false;
        for_each_stage_down(comp, [&](COMP* s) {
            if (done || s->stage_code == 1020) return;
            if (is_league(s)) {
                for (const LEAGUE_ROW& r : static_cast<LEAGUE*>(s)->rows)
                    if (r.club == club) {
                        out.push_back({comp->record->id, comp->season_year, static_cast<uint8_t>(r.fate),
                                       s->stage_code, -1});
                        done = true;
                        return;
                    }
            } else if (s->kind == COMP_KIND_CUP) {
                CUP* cup = static_cast<CUP*>(s);
                for (int32_t round = static_cast<int32_t>(cup->tie_table.size()) - 1; round >= 0 && !done; --round)
                    for (const CUP_TIE& t : cup->tie_table[static_cast<size_t>(round)])
                        for (int16_t e : {t.home, t.away})
                            if (!done && e >= 0 && e < static_cast<int16_t>(cup->entries.size()) &&
                                cup->entries[static_cast<size_t>(e)].club == club) {
                                const int16_t code = round < static_cast<int32_t>(cup->round_table.size())
                                                         ? cup->round_table[static_cast<size_t>(round)].round_code
                                                         : 0;
                                out.push_back({comp->record->id, comp->season_year,
                                               cup->entries[static_cast<size_t>(e)].fate, s->stage_code, code});
                                done = true;
                            }
            }
        });
    }
    if (club->id < 0 || club->id >= static_cast<int32_t>(chains_.size())) return out;
    const CLUB_HISTORY_CHAINS& c = chains_[static_cast<size_t>(club->id)];
    if (c.cup_last == -1) return out;
    if (LLIST* list = cup_file_->get_nodes(c.cup_first, c.cup_last)) {
        std::vector<CUP_SEASON_ENTRY> stored;
        list->rewind();
        while (void* d = list->get_next()) stored.push_back(CUP_SEASON_ENTRY::decode(static_cast<const uint8_t*>(d)));
        delete list;
        out.insert(out.end(), stored.rbegin(), stored.rend());
    }
    return out;
}

std::vector<int32_t> CLUB_HISTORY::get_league_comps(const std::vector<LEAGUE_SEASON_ENTRY>& entries) {
    std::vector<int32_t> out;
    for (const LEAGUE_SEASON_ENTRY& e : entries) out.push_back(e.comp_id);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<int32_t> CLUB_HISTORY::get_cup_comps(const std::vector<CUP_SEASON_ENTRY>& entries) {
    std::vector<int32_t> out;
    for (const CUP_SEASON_ENTRY& e : entries) out.push_back(e.comp_id);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
