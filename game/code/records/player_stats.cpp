#include "player_stats.h"

#include "Database.h"
#include "byte_codec.h"
#include "club_records.h"
#include "comp.h"
#include "comp_util.h"
#include "contract_manager.h"
#include "errors.h"
#include "fixture.h"
#include "friendly.h"
#include "game_setup.h"
#include "game_state.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "match_stats.h"
#include "os.h"
#include "player_setup.h"
#include "startup.h"
#include "utils.h"
#include "well_known.h"
#include "zipdir.h"
#include "Database_staff.h"
#include "comp_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "match_services.h"
#include "player_update_services.h"

PLAYER_STATS* player_stats = nullptr;

namespace {

constexpr const char* kSource = "player_stats.cpp";
constexpr const char* kMember = "player stats.dat";
constexpr const char* kHistory = "player stats history.tmp";

void fail(int line) { report_failure(kSource, line); }

qx3_club* club_at(int32_t id) { return id >= 0 && id < database.club_count ? &database.clubs[id] : nullptr; }
qx3_staff* staff_at(int32_t id) { return id >= 0 && id < database.staff_count ? &database.staff[id] : nullptr; }

int32_t version_now() { return save_game_version < 0 ? -save_game_version : save_game_version; }

uint8_t add8(uint8_t a, int b) { return static_cast<uint8_t>(a + b); }

}  // namespace

// ---- Codecs ----

void SEASON_STATS::encode(uint8_t* b, size_t size) const {
    std::memset(b, 0, size);
    const uint8_t counts[14] = {appearances, substitute, goals, conceded, penalties_scored, penalties_taken, assists,
                                team_for,    team_against, won, lost,     yellow,          red,            man_of_match};
    std::memcpy(b, counts, 14);
    le::put_i16(b + 14, rating_sum);
    if (size < SEASON_STATS_SIZE) return;
    le::put_i16(b + 16, passes_tried);
    le::put_i16(b + 18, passes_completed);
    le::put_i16(b + 20, tackles);
    le::put_i16(b + 22, dribbles);
    le::put_i16(b + 24, shots);
    le::put_i16(b + 26, shots_on_target);
    le::put_i32(b + 28, minutes);
}

SEASON_STATS SEASON_STATS::decode(const uint8_t* b, size_t size) {
    SEASON_STATS s;
    uint8_t* counts[14] = {&s.appearances, &s.substitute, &s.goals, &s.conceded, &s.penalties_scored,
                           &s.penalties_taken, &s.assists, &s.team_for, &s.team_against, &s.won,
                           &s.lost, &s.yellow, &s.red, &s.man_of_match};
    for (int i = 0; i < 14; ++i) *counts[i] = b[i];
    s.rating_sum = le::get_i16(b + 14);
    if (size < SEASON_STATS_SIZE) return s;
    s.passes_tried = le::get_i16(b + 16);
    s.passes_completed = le::get_i16(b + 18);
    s.tackles = le::get_i16(b + 20);
    s.dribbles = le::get_i16(b + 22);
    s.shots = le::get_i16(b + 24);
    s.shots_on_target = le::get_i16(b + 26);
    s.minutes = le::get_i32(b + 28);
    return s;
}

void PLAYER_STATS_ENTRY::encode(uint8_t* b) const {
    for (int i = 0; i < 6; ++i) le::put_i32(b + 4 * i, blocks[i]);
    le::put_i32(b + 24, history_first);
    le::put_i32(b + 28, history_last);
    le::put_i16(b + 32, league_apps);
    le::put_i16(b + 34, league_goals);
    std::memcpy(b + 36, ratings, 3);
}

PLAYER_STATS_ENTRY PLAYER_STATS_ENTRY::decode(const uint8_t* b) {
    PLAYER_STATS_ENTRY e;
    for (int i = 0; i < 6; ++i) e.blocks[i] = le::get_i32(b + 4 * i);
    e.history_first = le::get_i32(b + 24);
    e.history_last = le::get_i32(b + 28);
    e.league_apps = le::get_i16(b + 32);
    e.league_goals = le::get_i16(b + 34);
    std::memcpy(e.ratings, b + 36, 3);
    return e;
}

int PLAYER_STATS_ENTRY::rating(int i) const {
    const uint8_t byte = ratings[i / 2];
    return i % 2 == 0 ? byte & 0x0F : byte >> 4;
}

void PLAYER_STATS_ENTRY::push_rating(int r) {
    int v[5];
    for (int i = 0; i < 5; ++i) v[i] = rating(i);
    for (int i = 0; i < 4; ++i) v[i] = v[i + 1];
    v[4] = r & 0x0F;
    ratings[0] = static_cast<uint8_t>(v[0] | (v[1] << 4));
    ratings[1] = static_cast<uint8_t>(v[2] | (v[3] << 4));
    ratings[2] = static_cast<uint8_t>((ratings[2] & 0xF0) | v[4]);
}

void CAREER_ROW::encode(uint8_t* b) const {
    le::put_i16(b, year);
    le::put_i32(b + 2, club_id);
    block.encode(b + 6);
    le::put_i32(b + 38, fee);
    b[42] = scope_kind;
}

CAREER_ROW CAREER_ROW::decode(const uint8_t* b) {
    CAREER_ROW r;
    r.year = le::get_i16(b);
    r.club_id = le::get_i32(b + 2);
    r.block = SEASON_STATS::decode(b + 6);
    r.fee = le::get_i32(b + 38);
    r.scope_kind = b[42];
    return r;
}

CAREER_ROW CAREER_ROW::decode_old(const uint8_t* b) {
    CAREER_ROW r;
    r.year = le::get_i16(b);
    r.club_id = le::get_i32(b + 2);
    r.block = SEASON_STATS::decode(b + 6, OLD_SEASON_STATS_SIZE);
    r.fee = le::get_i32(b + 22);
    r.scope_kind = b[26];
    return r;
}

// ---- Construction, save and load ----

PLAYER_STATS::PLAYER_STATS(const char* save_path) {
    history_ = std::make_unique<FILE_LLIST>(make_data_path("QX3_TEMP", kHistory), static_cast<int32_t>(CAREER_ROW_SIZE));
    if (save_path && load_from_disk(save_path)) return;
    if (load_failed) return;
    new_game();
}

PLAYER_STATS::~PLAYER_STATS() = default;

void PLAYER_STATS::new_game() {
    blocks_.clear();
    block_capacity_ = 100;
    free_blocks_ = 0;
    entries_.assign(static_cast<size_t>(std::max<int32_t>(0, database.player_count)), PLAYER_STATS_ENTRY{});
    pairs_[0] = pairs_[2] = 680;
    pairs_[1] = pairs_[3] = 100;
    languages_.clear();
    sorted_languages_ = 0;
    language_capacity_ = 100;
    // Languages from the nations.
    for (int32_t i = 0; i < database.staff_count; ++i) {
        const qx3_staff* s = &database.staff[i];
        const int t = (20 - s->adaptability) * 10;
        for (int language = 1; language <= 60; ++language) {
            const int p = get_native_language_value(s, language);
            if (p > 0 && p >= t) set_language_level(s, language, std::min((p - t) / 50, 10), 0);
        }
    }
    sort_languages();
    const bool skip = command_line_has("norealplhist") || no_real_players || !use_real_players;
    if (!skip) import_careers();
}

int PLAYER_STATS::load_from_disk(const char* path) {
    ZFILE* z = path ? zopen(path, kMember, 0, 22, 4) : nullptr;
    if (!z) return 0;
    // Every failure after the member is open is fatal: the game cannot go
    // on with half its statistics.
    // A damaged member is refused as a whole (counts checked against the
    // tables they describe): the load fails with a clear error and nothing
    // of it is taken.
    struct damaged {};
    auto need = [&](bool ok, int line) {
        if (!ok) {
            zclose(&z);
            report_failure(kSource, line);
            load_failed = true;
            throw damaged{};
        }
    };
    auto i32 = [&](int line) {
        uint8_t b[4];
        need(zread(b, 4, 1, z) == 1, line);
        return le::get_i32(b);
    };
    try {
    const size_t block_size = version_now() != 0 && version_now() <= 253972 ? OLD_SEASON_STATS_SIZE : SEASON_STATS_SIZE;
    const int32_t capacity = i32(__LINE__);
    const int32_t count = i32(__LINE__);
    // The counts bound what is read: a damaged member is refused, never
    // read past the table it describes.
    need(capacity >= 0 && count >= 0 && count <= capacity && capacity <= 0x1000000, __LINE__);
    std::vector<uint8_t> bytes(block_size * static_cast<size_t>(count));
    need(count == 0 || zread(bytes.data(), block_size, static_cast<size_t>(count), z) == static_cast<size_t>(count),
         __LINE__);
    std::vector<SEASON_STATS> blocks(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) blocks[static_cast<size_t>(i)] = SEASON_STATS::decode(bytes.data() + block_size * i, block_size);
    const int32_t players = i32(__LINE__);
    need(players >= 0 && players <= std::max<int32_t>(0, database.player_count) + 1325, __LINE__);
    bytes.assign(PLAYER_STATS_ENTRY_SIZE * static_cast<size_t>(players), 0);
    need(players == 0 || zread(bytes.data(), PLAYER_STATS_ENTRY_SIZE, static_cast<size_t>(players), z) ==
                             static_cast<size_t>(players),
         __LINE__);
    std::vector<PLAYER_STATS_ENTRY> entries(static_cast<size_t>(players));
    for (int32_t i = 0; i < players; ++i) {
        PLAYER_STATS_ENTRY& e = entries[static_cast<size_t>(i)];
        e = PLAYER_STATS_ENTRY::decode(bytes.data() + PLAYER_STATS_ENTRY_SIZE * i);
        for (int32_t& b : e.blocks)
            if (b < -1 || b >= count) need(false, __LINE__);
    }
    uint8_t d[32];
    need(zread(d, 8, 4, z) == 4, __LINE__);
    double pairs[4];
    for (int i = 0; i < 4; ++i) {
        uint64_t bits = 0;
        for (int k = 7; k >= 0; --k) bits = (bits << 8) | d[8 * i + k];
        std::memcpy(&pairs[i], &bits, 8);
    }
    const int32_t free_blocks = i32(__LINE__);
    need(free_blocks >= 0 && free_blocks <= count, __LINE__);
    const int32_t lcap = i32(__LINE__);
    const int32_t lcount = i32(__LINE__);
    need(lcap >= 0 && lcount >= 0 && lcount <= lcap && lcap <= 0x1000000, __LINE__);
    bytes.assign(LANGUAGE_ENTRY_SIZE * static_cast<size_t>(lcap), 0);
    need(lcap == 0 || zread(bytes.data(), LANGUAGE_ENTRY_SIZE, static_cast<size_t>(lcap), z) == static_cast<size_t>(lcap),
         __LINE__);
    zclose(&z);
    return take_loaded(std::move(blocks), capacity, count, std::move(entries), pairs, free_blocks, bytes, lcap, lcount);
    } catch (const damaged&) {
        return 0;
    }
}

int PLAYER_STATS::take_loaded(std::vector<SEASON_STATS>&& blocks, int32_t capacity, int32_t count,
                              std::vector<PLAYER_STATS_ENTRY>&& entries, const double* pairs, int32_t free_blocks,
                              const std::vector<uint8_t>& bytes, int32_t lcap, int32_t lcount) {
    std::vector<LANGUAGE_ENTRY> languages(static_cast<size_t>(lcount));
    for (int32_t i = 0; i < lcount; ++i) {
        const uint8_t* b = bytes.data() + LANGUAGE_ENTRY_SIZE * i;
        languages[static_cast<size_t>(i)] = {le::get_i32(b), b[4], b[5]};
    }
    blocks_ = std::move(blocks);
    block_capacity_ = std::max(capacity, count);
    entries_ = std::move(entries);
    if (entries_.size() < static_cast<size_t>(std::max<int32_t>(0, database.player_count)))
        entries_.resize(static_cast<size_t>(database.player_count));
    std::memcpy(pairs_, pairs, sizeof pairs_);
    if (std::isnan(pairs_[0]) || std::isnan(pairs_[1]) || std::isnan(pairs_[2]) || std::isnan(pairs_[3])) {
        pairs_[0] = pairs_[2] = 680;
        pairs_[1] = pairs_[3] = 100;
    }
    free_blocks_ = free_blocks;
    languages_ = std::move(languages);
    language_table_changed();
    language_capacity_ = std::max(lcap, lcount);
    if (version_now() != 0 && version_now() < 253973 && !convert_old_history()) report_fatal(kSource, __LINE__);
    return 1;
}

int PLAYER_STATS::convert_old_history() {
    // The old history file's 27-byte nodes become 43-byte nodes through
    // "new_history.tmp" in the temporary folder, which then takes the
    // history file's place.
    const std::string old_path = make_data_path("QX3_TEMP", kHistory);
    const std::string new_path = make_data_path("QX3_TEMP", "new_history.tmp");
    std::remove(new_path.c_str());
    FILE_LLIST old_file(old_path.c_str(), static_cast<int32_t>(OLD_CAREER_ROW_SIZE));
    FILE_LLIST new_file(new_path.c_str(), static_cast<int32_t>(CAREER_ROW_SIZE));
    for (PLAYER_STATS_ENTRY& e : entries_) {
        if (e.history_last == -1) {
            e.history_first = -1;
            continue;
        }
        LLIST* nodes = old_file.get_nodes(e.history_first, e.history_last);
        e.history_first = e.history_last = -1;
        if (!nodes) return 0;
        nodes->rewind();
        while (void* data = nodes->get_next()) {
            uint8_t b[CAREER_ROW_SIZE];
            CAREER_ROW::decode_old(static_cast<const uint8_t*>(data)).encode(b);
            if (!new_file.add_node(&e.history_first, &e.history_last, b)) {
                delete nodes;
                return 0;
            }
        }
        delete nodes;
    }
    std::FILE* touch = std::fopen(new_path.c_str(), "ab");
    if (touch) std::fclose(touch);
    return std::rename(new_path.c_str(), old_path.c_str()) == 0 ? 1 : 0;
}

int PLAYER_STATS::save_to_disk(const char* path) const {
    ZFILE* z = path ? zopen(path, kMember, 1, 22, 4) : nullptr;
    if (!z) {
        fail(__LINE__);
        return 0;
    }
    auto need = [&](bool ok, int line) {
        if (!ok) {
            zclose(&z);
            report_fatal(kSource, line);
        }
    };
    auto i32 = [&](int32_t v) {
        uint8_t b[4];
        le::put_i32(b, v);
        need(zwrite(b, 4, 1, z) == 1, __LINE__);
    };
    i32(std::max<int32_t>(block_capacity_, static_cast<int32_t>(blocks_.size())));
    i32(static_cast<int32_t>(blocks_.size()));
    std::vector<uint8_t> bytes(SEASON_STATS_SIZE * blocks_.size());
    for (size_t i = 0; i < blocks_.size(); ++i) blocks_[i].encode(bytes.data() + SEASON_STATS_SIZE * i);
    need(blocks_.empty() || zwrite(bytes.data(), SEASON_STATS_SIZE, blocks_.size(), z) == blocks_.size(), __LINE__);
    i32(static_cast<int32_t>(entries_.size()));
    bytes.assign(PLAYER_STATS_ENTRY_SIZE * entries_.size(), 0);
    for (size_t i = 0; i < entries_.size(); ++i) entries_[i].encode(bytes.data() + PLAYER_STATS_ENTRY_SIZE * i);
    need(entries_.empty() || zwrite(bytes.data(), PLAYER_STATS_ENTRY_SIZE, entries_.size(), z) == entries_.size(),
         __LINE__);
    uint8_t d[32];
    for (int i = 0; i < 4; ++i) {
        uint64_t bits;
        std::memcpy(&bits, &pairs_[i], 8);
        for (int k = 0; k < 8; ++k) d[8 * i + k] = static_cast<uint8_t>(bits >> (8 * k));
    }
    need(zwrite(d, 8, 4, z) == 4, __LINE__);
    i32(free_blocks_);
    const int32_t lcap = std::max<int32_t>(language_capacity_, static_cast<int32_t>(languages_.size()));
    i32(lcap);
    i32(static_cast<int32_t>(languages_.size()));
    bytes.assign(LANGUAGE_ENTRY_SIZE * static_cast<size_t>(lcap), 0);
    for (size_t i = 0; i < languages_.size(); ++i) {
        uint8_t* b = bytes.data() + LANGUAGE_ENTRY_SIZE * i;
        le::put_i32(b, languages_[i].staff_id);
        b[4] = languages_[i].language;
        b[5] = languages_[i].level;
    }
    need(lcap == 0 || zwrite(bytes.data(), LANGUAGE_ENTRY_SIZE, static_cast<size_t>(lcap), z) == static_cast<size_t>(lcap),
         __LINE__);
    need(zclose(&z) != 0, __LINE__);
    return 1;
}

// ---- Blocks ----

const PLAYER_STATS_ENTRY* PLAYER_STATS::entry_of(const qx3_staff_player* p) const {
    if (!p || p->id < 0 || p->id >= static_cast<int32_t>(entries_.size())) return nullptr;
    return &entries_[static_cast<size_t>(p->id)];
}
PLAYER_STATS_ENTRY* PLAYER_STATS::entry_of(const qx3_staff_player* p) {
    if (!p || p->id < 0 || p->id >= static_cast<int32_t>(entries_.size())) return nullptr;
    return &entries_[static_cast<size_t>(p->id)];
}

const SEASON_STATS* PLAYER_STATS::block_of(const PLAYER_STATS_ENTRY& e, int scope) const {
    const int32_t b = e.blocks[scope - 1];
    return b >= 0 && b < static_cast<int32_t>(blocks_.size()) ? &blocks_[static_cast<size_t>(b)] : nullptr;
}

SEASON_STATS* PLAYER_STATS::get_season_block(const qx3_staff_player* player, int scope) {
    if (scope < 1 || scope > 6) {
        fail(__LINE__);
        return nullptr;
    }
    PLAYER_STATS_ENTRY* e = entry_of(player);
    if (!e) return nullptr;
    return const_cast<SEASON_STATS*>(block_of(*e, scope));
}

int32_t PLAYER_STATS::take_block() {
    if (free_blocks_ > 0)
        for (size_t i = 0; i < blocks_.size(); ++i)
            if (blocks_[i].rating_sum == -1) {
                --free_blocks_;
                blocks_[i] = SEASON_STATS{};
                return static_cast<int32_t>(i);
            }
    try {
        if (static_cast<int32_t>(blocks_.size()) >= block_capacity_) block_capacity_ += 100;
        blocks_.push_back(SEASON_STATS{});
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, __LINE__);
    }
    return static_cast<int32_t>(blocks_.size() - 1);
}

SEASON_STATS* PLAYER_STATS::create_season_block(const qx3_staff_player* player, int scope) {
    if (scope < 1 || scope > 6) {
        fail(__LINE__);
        return nullptr;
    }
    PLAYER_STATS_ENTRY* e = entry_of(player);
    if (!e) return nullptr;
    if (!block_of(*e, scope)) {
        const int32_t b = take_block();
        e = entry_of(player);
        e->blocks[scope - 1] = b;
    }
    return &blocks_[static_cast<size_t>(e->blocks[scope - 1])];
}

// ---- Matches ----

namespace {
bool is_named(const qx3_club_comp* c, int32_t index) { return c && index >= 0 && c->id == index; }

int side_scope(const FIXTURE* f, int side) {
    const qx3_club_comp* c = f->comp;
    if (FRIENDLY::is_friendly_comp(c)) return f->home && is_national_team(f->home) ? 5 : 1;
    using namespace well_known;
    if (is_named(c, RESERVE) || is_named(c, _B__INTERNATIONAL) || is_named(c, UNDER_21_INTERNATIONAL)) return 1;
    if ((side == 0 ? f->home_first_team : f->away_first_team) == 0) return 1;
    COMP* comp = c ? get_comp(c->id) : nullptr;
    if (!comp) {
        fail(__LINE__);
        return 2;
    }
    switch (comp->team_kind) {
    case 4: return 5;
    case 2: return 4;
    case 1: return is_domestic_league(c->id) ? 2 : 3;
    default: fail(__LINE__); return 2;
    }
}
}  // namespace

void PLAYER_STATS::add_match(const FIXTURE* f, const uint8_t* stats, bool shown) {
    if (!f || !stats) {
        fail(__LINE__);
        return;
    }
    int scopes[2];
    if (f->comp_id == -2) {
        scopes[0] = scopes[1] = get_random(9) == 0 ? 3 : 2;
    } else {
        scopes[0] = side_scope(f, 0);
        scopes[1] = side_scope(f, 1);
    }
    int goals[2] = {f->home_goals, f->away_goals};
    if (f->home_goals_aet != 255 && f->away_goals_aet != 255) {
        goals[0] = f->home_goals_aet;
        goals[1] = f->away_goals_aet;
    }
    for (int& g : goals)
        if (g == 255) g = 0;
    const int32_t mom = le::get_i32(stats + match_stats_layout::man_of_the_match);
    const int length = le::get_i16(stats + match_stats_layout::last_minute);
    const bool league_comp = f->comp_id >= 0 && is_domestic_league(f->comp_id);
    namespace P = match_stats_layout::player;
    for (int side = 0; side < 2; ++side) {
        const int scope = scopes[side];
        for (int i = 0; i < MATCH_STATS_SIDE_PLAYERS; ++i) {
            const uint8_t* row = stats + MATCH_STATS_RECORD::player_at(side, i);
            const int32_t staff_id = le::get_i32(row + P::staff);
            const int32_t player_id = le::get_i32(row + P::player_record);
            if (staff_id < 0 || player_id < 0 || staff_id >= database.staff_count) continue;
            const int8_t on = static_cast<int8_t>(row[P::minute_on]);
            if (i >= 11 && on == -1) continue;
            qx3_staff* staff = &database.staff[staff_id];
            qx3_staff_player* player = staff->player;
            if (!player || player->id != player_id || !entry_of(player)) continue;
            const int r = row[P::rating];
            double* pair = pairs_ + (shown ? 2 : 0);
            pair[0] += r;
            pair[1] += 1;
            const int8_t off = static_cast<int8_t>(row[P::minute_substituted]);
            const int8_t sent = static_cast<int8_t>(row[P::minute_sent_off]);
            int left = off >= 0 ? off : sent >= 0 ? sent : length;
            const int minutes = i < 11 ? left : left - on;
            auto add = [&](int sc) {
                SEASON_STATS* b = create_season_block(player, sc);
                if (!b) return;
                b->appearances = add8(b->appearances, 1);
                if (i >= 11) b->substitute = add8(b->substitute, 1);
                b->goals = add8(b->goals, row[P::goals]);
                b->conceded = add8(b->conceded, row[P::goals_conceded]);
                b->penalties_scored = add8(b->penalties_scored, row[P::penalties_scored]);
                b->penalties_taken = add8(b->penalties_taken, row[P::penalties_taken]);
                b->assists = add8(b->assists, row[P::assists]);
                b->yellow = add8(b->yellow, row[P::yellow_cards]);
                b->red = add8(b->red, row[P::sendings_off]);
                b->passes_tried = static_cast<int16_t>(b->passes_tried + row[P::counters]);
                b->passes_completed = static_cast<int16_t>(b->passes_completed + row[P::counters + 1]);
                b->tackles = static_cast<int16_t>(b->tackles + row[P::counters + 3]);
                b->dribbles = static_cast<int16_t>(b->dribbles + row[P::opponents_beaten]);
                b->shots = static_cast<int16_t>(b->shots + row[P::shots]);
                b->shots_on_target = static_cast<int16_t>(b->shots_on_target + row[P::shots_on_target]);
                b->team_for = add8(b->team_for, goals[side]);
                b->team_against = add8(b->team_against, goals[1 - side]);
                if (goals[side] > goals[1 - side]) b->won = add8(b->won, 1);
                if (goals[side] < goals[1 - side]) b->lost = add8(b->lost, 1);
                if (mom >= 0 && mom == player_id) b->man_of_match = add8(b->man_of_match, 1);
                b->rating_sum = static_cast<int16_t>(b->rating_sum + r);
                b->minutes += minutes;
            };
            add(scope);
            if (scope >= 2 && scope <= 4) add(6);
            PLAYER_STATS_ENTRY* e = entry_of(player);
            if (scope == 2 || league_comp) {
                e->league_apps = static_cast<int16_t>(e->league_apps + 1);
                e->league_goals = static_cast<int16_t>(e->league_goals + row[P::goals]);
            }
            e->push_rating(r);
        }
    }
}

// ---- Statistics ----

double player_stat_without_block(int type, float default_value) {
    return type == 18 || type == 20 ? static_cast<double>(default_value) : 0.0;
}

double get_block_stat(const SEASON_STATS* b, int type, float def) {
    if (!b) return player_stat_without_block(type, def);
    const int apps = b->appearances;
    const float per90 = static_cast<float>(b->minutes) * 0.011111111f;
    switch (type) {
    case 1: return apps;
    case 2: return b->goals;
    case 3: return b->conceded;
    case 4: return b->penalties_scored;
    case 5: return b->assists;
    case 6: return b->team_for;
    case 7: return b->team_against;
    case 8: return b->won;
    case 9: return b->lost;
    case 10: return b->yellow;
    case 11: return b->red;
    case 12: return b->man_of_match;
    case 13: return b->passes_tried < 20 ? 0.0 : b->passes_completed * 100.0 / b->passes_tried;
    case 14: return b->minutes < 150 ? 0.0 : static_cast<double>(static_cast<float>(b->tackles) / per90);
    case 15: return b->minutes < 150 ? 0.0 : static_cast<double>(static_cast<float>(b->dribbles) / per90);
    case 16: {
        const int s = b->shots;
        if (s <= 0) return 0.0;
        const bool shown = s > 24 || (s > 4 && b->minutes / s < 46) || (b->minutes > 540 && s > 10);
        return shown ? b->shots_on_target * 100.0 / s : 0.0;
    }
    case 17: return apps ? static_cast<double>(b->rating_sum) / apps : 0.0;
    case 18:
        if (apps >= 20) return static_cast<double>(b->rating_sum) / apps;
        return (b->rating_sum + (20 - apps) * static_cast<double>(def)) * 0.05;
    case 20:
        if (apps == 0) return 1.5;
        if (apps >= 20) return static_cast<double>(2 * b->won + apps - b->lost) / apps;
        return (2 * b->won + apps - b->lost + (20 - apps) * 1.5) * 0.05;
    case 21: return b->minutes < 150 ? 0.0 : static_cast<double>(static_cast<float>(b->shots) / per90);
    case 22: return b->minutes;
    default: return 0.0;
    }
}

double PLAYER_STATS::get_stat_value(const qx3_staff_player* player, int scope, int type, float def) const {
    if (!player) {
        fail(__LINE__);
        return 0;
    }
    const PLAYER_STATS_ENTRY* e = entry_of(player);
    if (!e) return 0;
    if (type == 19 || scope > 6) {
        int n = 0, s = 0;
        for (int sc : {2, 3})
            if (const SEASON_STATS* b = block_of(*e, sc)) {
                n += b->appearances;
                s += b->rating_sum;
            }
        const float L = n >= 20 ? static_cast<float>(s) / n : static_cast<float>((s + 5.0 * (20 - n)) * 0.05);
        // Without a continental or international block this season the
        // weighting gives their no-games values: 3 and 1.
        const SEASON_STATS* c = block_of(*e, 4);
        const int cn = c ? c->appearances : 0, cs = c ? c->rating_sum : 0;
        const float C = cn > 7 ? static_cast<float>(cs) / cn : static_cast<float>((cs + 3.0 * (8 - cn)) * 0.125);
        const SEASON_STATS* in = block_of(*e, 5);
        const int inn = in ? in->appearances : 0, ins = in ? in->rating_sum : 0;
        const float I = inn > 4 ? static_cast<float>(ins) / inn : static_cast<float>((ins + (5.0 - inn)) * 0.2);
        switch (scope) {
        case 100: return (6 * L + 1.5 * I + 2.5 * C) * 0.1;
        case 101: return (2 * L + 3 * I + 5 * C) * 0.1;
        case 102: return (L + 5 * I + 4 * C) * 0.1;
        default: return 0;
        }
    }
    if (scope < 1) return player_stat_without_block(type, def);
    return get_block_stat(block_of(*e, scope), type, def);
}

int format_block_stat(const SEASON_STATS* b, int type, char* out, int length, int split, int per_game, int show_zero) {
    if (!out || length <= 50) {
        fail(__LINE__);
        return 0;
    }
    std::snprintf(out, static_cast<size_t>(length), "%s", type == 17 ? "----" : "-");
    if (!b) return 1;
    const size_t n = static_cast<size_t>(length);
    const int apps = b->appearances;
    const bool show = apps != 0 || show_zero;
    switch (type) {
    case 1:
        if (split && b->substitute)
            std::snprintf(out, n, "%d (%d)", apps - b->substitute, b->substitute);
        else if (show)
            std::snprintf(out, n, "%d", apps);
        return 1;
    case 2: case 3: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: {
        if (!show) return 1;
        const int v = static_cast<int>(get_block_stat(b, type, 0));
        if (per_game)
            std::snprintf(out, n, "%d / %d", v, apps);
        else
            std::snprintf(out, n, "%d", v);
        return 1;
    }
    case 4:
        if (split && b->penalties_scored) {
            if (per_game)
                std::snprintf(out, n, "%d (%d) / %d", b->penalties_scored, b->penalties_taken, apps);
            else
                std::snprintf(out, n, "%d (%d)", b->penalties_scored, b->penalties_taken);
        } else if (show) {
            if (per_game)
                std::snprintf(out, n, "%d / %d", b->penalties_scored, apps);
            else
                std::snprintf(out, n, "%d", b->penalties_scored);
        }
        return 1;
    case 13:
    case 16: {
        const int sh = b->shots;
        const bool met = type == 13 ? b->passes_tried >= 20
                                    : sh > 24 || (sh > 4 && b->minutes / sh < 46) || (b->minutes > 540 && sh > 10);
        if (!met) return 1;
        const int v = static_cast<int>(get_block_stat(b, type, 0));
        if (per_game)
            std::snprintf(out, n, "%d%% / %d", v, apps);
        else
            std::snprintf(out, n, "%d%%", v);
        return 1;
    }
    case 14:
    case 15:
        if (b->minutes < 150) return 1;
        if (per_game)
            std::snprintf(out, n, "%3.1f / %d", get_block_stat(b, type, 0), apps);
        else
            std::snprintf(out, n, "%3.1f", get_block_stat(b, type, 0));
        return 1;
    case 17:
        if (!apps) return 1;
        if (per_game)
            std::snprintf(out, n, "%4.2f / %d", get_block_stat(b, 17, 0), apps);
        else
            std::snprintf(out, n, "%4.2f", get_block_stat(b, 17, 0));
        return 1;
    default: fail(__LINE__); return 0;
    }
}

int PLAYER_STATS::format_stat_text(const qx3_staff_player* player, int scope, int type, char* out, int length,
                                   int split, int per_game, int show_zero) const {
    if (!out || length <= 50) {
        fail(__LINE__);
        return 0;
    }
    std::snprintf(out, static_cast<size_t>(length), "%s", type == 17 ? "----" : "-");
    const PLAYER_STATS_ENTRY* e = entry_of(player);
    if (!e || scope < 1 || scope > 6) return 1;
    const SEASON_STATS* b = block_of(*e, scope);
    if (!b) return 1;
    return format_block_stat(b, type, out, length, split, per_game, show_zero);
}

int PLAYER_STATS::form_of(const qx3_staff_player* player) const {
    const PLAYER_STATS_ENTRY* e = entry_of(player);
    int sum = 0;
    for (int i = 0; i < 5; ++i) {
        const int r = e ? e->rating(i) : 0;
        sum += r ? 4 * r : 27;
    }
    return sum / 4;
}

int PLAYER_STATS::form_text_of(const qx3_staff_player* player, char* out, int length) const {
    if (!out || length <= 50) {
        fail(__LINE__);
        return 0;
    }
    std::snprintf(out, static_cast<size_t>(length), "-");
    const PLAYER_STATS_ENTRY* e = entry_of(player);
    if (!e) return 1;
    std::string text;
    for (int i = 0; i < 5; ++i)
        if (const int r = e->rating(i)) {
            if (!text.empty()) text += "-";
            text += std::to_string(r);
        }
    if (!text.empty()) std::snprintf(out, static_cast<size_t>(length), "%s", text.c_str());
    return 1;
}

double PLAYER_STATS::last_rating_of(const qx3_staff_player* player) const {
    const PLAYER_STATS_ENTRY* e = entry_of(player);
    const int r = e ? e->rating(4) : 0;
    return r ? r : 6.5;
}

int PLAYER_STATS::club_league_total(const qx3_staff_player* player, int which) const {
    const PLAYER_STATS_ENTRY* e = entry_of(player);
    if (which != 1 && which != 2) {
        fail(__LINE__);
        return 0;
    }
    if (!e) return 0;
    return which == 1 ? e->league_apps : e->league_goals;
}

double get_player_stat(const qx3_staff_player* player, int scope, int type, float default_value) {
    return player_stats ? player_stats->get_stat_value(player, scope, type, default_value)
                        : player_stat_without_block(type, default_value);
}

int get_stat_column_name(int type, char* buffer, int length) {
    static const char* const names[17] = {"Apps", "Gls", "Con<%s - COMMENT - player goals conceded>", "Pens", "Asts",
                                          "Tgls", "Tcon", "Won<%s - COMMENT - games won>", "Lost", "Yel", "Red",
                                          "MoM", "Pass %%", "Tck", "Drb", "Sh Tar", "Av R"};
    if (!buffer || length <= 50 || type < 1 || type > 17) {
        fail(__LINE__);
        if (buffer && length > 0) buffer[0] = 0;
        return 0;
    }
    lang_sprintf(buffer, static_cast<size_t>(length), names[type - 1], "");
    return 1;
}

// ---- The static services ----


// ---- The services: through the tables the match and the daily update
// read (whose defaults are the real ones below), and the real ones ----

float PLAYER_STATS::get_league_season_stat(qx3_staff* s, int t) { return match_services.get_league_season_stat(s, t); }
int PLAYER_STATS::get_career_goals(qx3_staff* s) { return match_services.get_career_goals(s); }
int PLAYER_STATS::get_club_career_appearances(qx3_staff* s, qx3_club* c) {
    return match_services.get_club_career_appearances(s, c);
}
int PLAYER_STATS::get_club_career_goals(qx3_staff* s, qx3_club* c) { return match_services.get_club_career_goals(s, c); }
float PLAYER_STATS::get_form(qx3_staff* s) { return match_neighbours.get_form(s); }
int PLAYER_STATS::get_language_level(qx3_staff* s, qx3_club* c, int language, int) {
    return match_neighbours.get_language_level(s, c, language);
}
double PLAYER_STATS::get_average_rating() { return match_neighbours.get_average_rating(); }

int PLAYER_STATS::get_scope_name(int scope, char* buffer, int length) {
    static const char* const names[6] = {"Non Competitive<%s - COMMENT - includes friendly and reserve>", "League",
                                         "Cup", "Continental<%s - COMMENT - continental player stats>",
                                         "International<%s - COMMENT - international player stats>", "Senior Club"};
    if (!buffer || length < 2) return 0;
    buffer[0] = 0;
    if (scope < 1 || scope > 6) return 0;
    lang_sprintf(buffer, static_cast<size_t>(length), names[scope - 1], "");
    return 1;
}

int PLAYER_STATS::format_stat(const qx3_staff* staff, int scope, int type, char* buffer, int length, int split,
                              int per_game, int show_zero) {
    if (!buffer || length <= 0) return 0;
    if (!player_stats || !staff || length <= 50) {
        std::snprintf(buffer, static_cast<size_t>(length), "%s", type == 17 ? "----" : "-");
        return 1;
    }
    return player_stats->format_stat_text(staff->player, scope, type, buffer, length, split, per_game, show_zero);
}

int PLAYER_STATS::get_form_text(const qx3_staff* staff, char* buffer, int length) {
    if (!buffer || length <= 0) return 0;
    if (!player_stats || !staff || length <= 50) {
        std::snprintf(buffer, static_cast<size_t>(length), "-");
        return 1;
    }
    return player_stats->form_text_of(staff->player, buffer, length);
}

float player_stats_league_season_stat(qx3_staff* s, int type) {
    return s ? static_cast<float>(get_player_stat(s->player, 2, type, 0.0f)) : 0.0f;
}
int player_stats_career_goals(qx3_staff* s) { return player_stats && s ? player_stats->career_goals(s) : 0; }
int player_stats_club_career_appearances(qx3_staff* s, qx3_club* c) {
    return player_stats && s && c ? player_stats->club_career_appearances(s, c) : 0;
}
int player_stats_club_career_goals(qx3_staff* s, qx3_club* c) {
    return player_stats && s && c ? player_stats->club_career_goals(s, c) : 0;
}
float player_stats_form(qx3_staff* s) {
    return static_cast<float>(player_stats && s ? player_stats->form_of(s->player) : 33);
}
double player_stats_average_rating() { return player_stats ? player_stats->average_rating() : 6.8; }
void player_stats_add_match(FIXTURE* f, const uint8_t* stats) {
    if (player_stats) player_stats->add_match(f, stats, false);
}
int player_stats_language_level(qx3_staff* s, qx3_club* c, int language) {
    return player_stats ? player_stats->language_level(s, c, language, 1) : 10;
}
int player_stats_last_rating(qx3_staff* s) {
    if (!player_stats || !s) return 0;
    const PLAYER_STATS_ENTRY* e = s->player && s->player->id >= 0 &&
                                          s->player->id < static_cast<int32_t>(player_stats->entries().size())
                                      ? &player_stats->entries()[static_cast<size_t>(s->player->id)]
                                      : nullptr;
    return e ? e->rating(4) : 0;
}
void player_stats_add_language(qx3_staff* s, int language, int level, int sort) {
    if (player_stats) player_stats->set_language_level(s, language, level, sort);
}
void player_stats_improve_language(qx3_staff* s, int language, int amount, int sort) {
    if (player_stats) player_stats->improve_language(s, language, amount, sort);
}

// ---- Careers ----

int PLAYER_STATS::archive_current_stats(qx3_staff* staff, int32_t fee, int first_kind, int second_kind,
                                        const qx3_club* recount, int third_kind) {
    if (!staff) {
        fail(__LINE__);
        return 0;
    }
    PLAYER_STATS_ENTRY* e = entry_of(staff->player);
    if (!e || !history_) return 1;
    const int kind = first_kind ? 2 : second_kind ? 1 : third_kind ? 3 : 0;
    const int16_t year = get_club_season_year(staff->club_contracted);
    const int32_t club = staff->club_contracted ? staff->club_contracted->id : -1;
    bool wrote6 = false;
    for (int scope = 1; scope <= 6; ++scope) {
        SEASON_STATS* b = const_cast<SEASON_STATS*>(block_of(*e, scope));
        if (!b) continue;
        CAREER_ROW row;
        row.year = year;
        row.club_id = club;
        row.block = *b;
        row.fee = fee;
        row.scope_kind = static_cast<uint8_t>((scope << 3) | kind);
        uint8_t bytes[CAREER_ROW_SIZE];
        row.encode(bytes);
        history_->add_node(&e->history_first, &e->history_last, bytes);
        *b = SEASON_STATS{};
        if (scope == 6) wrote6 = true;
    }
    if (!(fee >= 0 || second_kind || recount)) return 1;
    if (!wrote6) {
        CAREER_ROW row;
        row.year = year;
        row.club_id = club;
        row.fee = fee;
        row.scope_kind = static_cast<uint8_t>((6 << 3) | kind);
        uint8_t bytes[CAREER_ROW_SIZE];
        row.encode(bytes);
        history_->add_node(&e->history_first, &e->history_last, bytes);
    }
    if (!recount && fee < 0) return 1;
    // The league totals at the new club from his scope-2 history rows there.
    int apps = 0, goals = 0;
    if (recount && e->history_last != -1)
        if (LLIST* nodes = history_->get_nodes(e->history_first, e->history_last)) {
            nodes->rewind();
            while (void* d = nodes->get_next()) {
                const CAREER_ROW r = CAREER_ROW::decode(static_cast<const uint8_t*>(d));
                if (r.scope() == 2 && r.club_id == recount->id) {
                    apps += r.block.appearances;
                    goals += r.block.goals;
                }
            }
            delete nodes;
        }
    e->league_apps = static_cast<int16_t>(apps);
    e->league_goals = static_cast<int16_t>(goals);
    return 1;
}

int PLAYER_STATS::close_season(const KEY_NATION& entry) {
    const int index = static_cast<int>(&entry - key_nation_table);
    for (int32_t c = 0; c < database.club_count; ++c) {
        qx3_club* club = &database.clubs[c];
        if (is_national_team(club)) break;
        if (get_club_key_nation_index(club) != index) continue;
        for (qx3_staff* p : club->squad) {
            if (!p || !p->player || p->id >= database.staff_count) continue;
            if (find_national_contract(p) && p->club_contracted != club) continue;
            archive_current_stats(p, -1, 0, 0, nullptr, 0);
        }
    }
    return 1;
}

std::vector<CAREER_ROW> PLAYER_STATS::get_career_history(const qx3_staff* staff) const {
    std::vector<CAREER_ROW> rows;
    if (!staff || !staff->player) return rows;
    const PLAYER_STATS_ENTRY* e = entry_of(staff->player);
    if (!e) return rows;
    // 1. The current season.
    const int16_t now = get_club_season_year(staff->club_contracted);
    const int32_t club = staff->club_contracted ? staff->club_contracted->id : -1;
    auto open_group = [&](int16_t year, int32_t club_id, int32_t fee, uint8_t kind) {
        for (int scope = 1; scope <= 6; ++scope) {
            CAREER_ROW r;
            r.year = year;
            r.club_id = club_id;
            r.fee = fee;
            r.scope_kind = static_cast<uint8_t>((scope << 3) | kind);
            rows.push_back(r);
        }
    };
    open_group(now, club, -1, 0);
    for (int scope = 1; scope <= 6; ++scope)
        if (const SEASON_STATS* b = block_of(*e, scope)) rows[static_cast<size_t>(scope - 1)].block = *b;
    // 2. The history from the newest node to the oldest.
    std::vector<CAREER_ROW> nodes;
    if (history_ && e->history_last != -1)
        if (LLIST* list = history_->get_nodes(e->history_first, e->history_last)) {
            list->rewind();
            while (void* d = list->get_next()) nodes.push_back(CAREER_ROW::decode(static_cast<const uint8_t*>(d)));
            delete list;
        }
    bool first = true;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const CAREER_ROW& n = *it;
        const size_t g = rows.size() - 6;
        const CAREER_ROW& head = rows[g];
        if (first || n.year != head.year || n.club_id != head.club_id || n.kind() != head.kind()) {
            for (int y = head.year - 1; y > n.year && rows.size() < 500; --y) open_group(static_cast<int16_t>(y), -1, -1, 0);
            open_group(n.year, n.club_id, n.fee, static_cast<uint8_t>(n.kind()));
            first = false;
        }
        const int scope = std::clamp(n.scope(), 1, 6);
        CAREER_ROW& target = rows[rows.size() - 6 + static_cast<size_t>(scope - 1)];
        target.block = n.block;
    }
    // 3. Each group takes the fee and kind of the next older group.
    const size_t groups = rows.size() / 6;
    for (size_t g = 0; g < groups; ++g) {
        int32_t fee = -1;
        uint8_t kind = 0;
        if (g + 1 < groups) {
            fee = rows[(g + 1) * 6].fee;
            kind = static_cast<uint8_t>(rows[(g + 1) * 6].kind());
        }
        for (size_t k = 0; k < 6; ++k) {
            CAREER_ROW& r = rows[g * 6 + k];
            r.fee = fee;
            r.scope_kind = static_cast<uint8_t>((r.scope_kind & 0x38) | kind);
        }
    }
    // 4. A row merges into the first older row of its year, scope and club.
    for (size_t i = 0; i < rows.size(); ++i) {
        CAREER_ROW& r = rows[i];
        if (r.year == 0) continue;
        for (size_t j = (i / 6 + 1) * 6 + i % 6; j < rows.size(); j += 6) {
            CAREER_ROW& o = rows[j];
            if (o.year != r.year || o.scope() != r.scope() || o.club_id != r.club_id || o.kind() == 1 ||
                o.block.rating_sum == -1)
                continue;
            SEASON_STATS& a = o.block;
            const SEASON_STATS& b = r.block;
            uint8_t* ac[14] = {&a.appearances, &a.substitute, &a.goals, &a.conceded, &a.penalties_scored,
                               &a.penalties_taken, &a.assists, &a.team_for, &a.team_against, &a.won,
                               &a.lost, &a.yellow, &a.red, &a.man_of_match};
            const uint8_t bc[14] = {b.appearances, b.substitute, b.goals, b.conceded, b.penalties_scored,
                                    b.penalties_taken, b.assists, b.team_for, b.team_against, b.won,
                                    b.lost, b.yellow, b.red, b.man_of_match};
            for (int k = 0; k < 14; ++k) *ac[k] = static_cast<uint8_t>(*ac[k] + bc[k]);
            a.rating_sum = static_cast<int16_t>(a.rating_sum + b.rating_sum);
            if (r.fee >= 0 || (r.kind() == 1 && o.fee < 0)) {
                o.fee = r.fee;
                o.scope_kind = static_cast<uint8_t>((o.scope_kind & 0x38) | r.kind());
            }
            r.year = 0;
            break;
        }
    }
    // 5. Empty groups and groups without a club are dropped.
    for (size_t g = 0; g < groups; ++g) {
        CAREER_ROW* grp = &rows[g * 6];
        const bool played = grp[0].block.appearances || grp[0].block.substitute || grp[5].block.appearances ||
                            grp[5].block.substitute;
        const bool marked = played || grp[0].year == 0 || grp[0].fee >= 0 || grp[0].kind() != 0;
        bool drop;
        if (marked) {
            drop = grp[5].club_id == -1;
        } else {
            drop = grp[0].club_id == -1;
            if (!drop && g + 1 < groups && rows[(g + 1) * 6].club_id == grp[0].club_id)
                for (size_t h = 0; h < groups; ++h)
                    if (h != g && rows[h * 6].year == grp[0].year) drop = true;
        }
        if (drop)
            for (int k = 0; k < 6; ++k) grp[k].year = 0;
    }
    // 6. Groups whose first row is dropped go.
    std::vector<CAREER_ROW> kept;
    for (size_t g = 0; g < groups; ++g)
        if (rows[g * 6].year != 0) kept.insert(kept.end(), rows.begin() + static_cast<long>(g * 6),
                                               rows.begin() + static_cast<long>(g * 6 + 6));
    return kept;
}

int PLAYER_STATS::club_career_appearances(const qx3_staff* staff, const qx3_club* club) const {
    if (!staff || !club || !staff->player) {
        fail(__LINE__);
        return 0;
    }
    int n = 0;
    for (const CAREER_ROW& r : get_career_history(staff))
        if (r.scope() == 6 && r.club_id == club->id) n += r.block.appearances;
    return n;
}

int PLAYER_STATS::club_career_goals(const qx3_staff* staff, const qx3_club* club) const {
    if (!staff || !club || !staff->player) {
        fail(__LINE__);
        return 0;
    }
    int n = 0;
    for (const CAREER_ROW& r : get_career_history(staff))
        if (r.scope() == 6 && r.club_id == club->id) n += r.block.goals;
    return n;
}

int PLAYER_STATS::career_goals(const qx3_staff* staff) const {
    if (!staff || !staff->player) {
        fail(__LINE__);
        return 0;
    }
    int n = 0;
    for (const CAREER_ROW& r : get_career_history(staff))
        if (r.scope() == 6) n += r.block.goals;
    return n;
}

void PLAYER_STATS::clear_player(const qx3_staff* staff) {
    if (!staff) report_fatal(kSource, __LINE__);
    PLAYER_STATS_ENTRY* e = entry_of(staff->player);
    if (!e) return;
    for (int32_t& b : e->blocks) {
        if (b >= 0 && b < static_cast<int32_t>(blocks_.size())) {
            blocks_[static_cast<size_t>(b)] = SEASON_STATS{};
            blocks_[static_cast<size_t>(b)].rating_sum = -1;
            ++free_blocks_;
        }
        b = -1;
    }
    e->league_apps = e->league_goals = 0;
    std::memset(e->ratings, 0, 3);
    FILE_LLIST::rewind(&e->history_first, &e->history_last);
}

// ---- Languages ----

namespace {
bool language_before(const LANGUAGE_ENTRY& a, const LANGUAGE_ENTRY& b) {
    return a.staff_id != b.staff_id ? a.staff_id < b.staff_id : a.language < b.language;
}
}  // namespace

// The first entry in table order of the staff member (and language, unless
// -1). The ordered start holds each staff member's entries together, its
// lowest language first, so the first match there is the first of all.
size_t PLAYER_STATS::find_language(int32_t staff, int language) const {
    const size_t sorted = std::min(sorted_languages_, languages_.size());
    const LANGUAGE_ENTRY key{staff, static_cast<uint8_t>(language == -1 ? 0 : language), 0};
    const auto end = languages_.begin() + static_cast<std::ptrdiff_t>(sorted);
    const auto at = std::lower_bound(languages_.begin(), end, key, language_before);
    if (at != end && at->staff_id == staff && (language == -1 || at->language == language))
        return static_cast<size_t>(at - languages_.begin());
    for (size_t i = sorted; i < languages_.size(); ++i)
        if (languages_[i].staff_id == staff && (language == -1 || languages_[i].language == language)) return i;
    return languages_.size();
}

// Works out the ordered start again after the table changed other than by
// an entry added at its end.
void PLAYER_STATS::language_table_changed() {
    sorted_languages_ = languages_.empty() ? 0 : 1;
    while (sorted_languages_ < languages_.size() &&
           language_before(languages_[sorted_languages_ - 1], languages_[sorted_languages_]))
        ++sorted_languages_;
}

void PLAYER_STATS::sort_languages() {
    // Most calls follow one new entry at the end of a table in order: it is
    // moved to its place, which is where the stable sort would put it.
    if (languages_.size() > 1 && std::is_sorted(languages_.begin(), languages_.end() - 1, language_before)) {
        const auto last = languages_.end() - 1;
        std::rotate(std::upper_bound(languages_.begin(), last, *last, language_before), last, languages_.end());
        language_table_changed();
        return;
    }
    std::stable_sort(languages_.begin(), languages_.end(), language_before);
    language_table_changed();
}

int PLAYER_STATS::language_level(const qx3_staff* staff, const qx3_club* club, int language, int use_contract) const {
    if (!staff) return 0;
    auto first = [](const qx3_nation* n) { return n ? n->first_language : -1; };
    if (staff->id >= database.staff_count) return language == first(staff->nation) ? 10 : 0;
    (void)use_contract;  // the contracts' language level: no contracts are kept yet
    if (club && club->nation && club->nation->first_language != 0 &&
        (club->nation->first_language == first(staff->nation) ||
         club->nation->first_language == first(staff->second_nation)))
        return 10;
    if (language == first(staff->nation) || language == first(staff->second_nation)) return 10;
    const size_t i = find_language(staff->id, language);
    return i < languages_.size() ? languages_[i].level : 0;
}

void PLAYER_STATS::set_language_level(const qx3_staff* staff, int language, int level, int sort) {
    if (!staff || language < 1 || language > 60) return;
    level = std::clamp(level, 0, 10);
    const size_t i = find_language(staff->id, language);
    if (i < languages_.size()) {
        languages_[i].level = static_cast<uint8_t>(level);
        return;
    }
    try {
        if (static_cast<int32_t>(languages_.size()) >= language_capacity_) language_capacity_ += 100;
        languages_.push_back({staff->id, static_cast<uint8_t>(language), static_cast<uint8_t>(level)});
        // An entry after the ordered start's last keeps the start ordered.
        if (sorted_languages_ + 1 == languages_.size() &&
            (sorted_languages_ == 0 || language_before(languages_[sorted_languages_ - 1], languages_.back())))
            ++sorted_languages_;
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, __LINE__);
    }
    if (sort) sort_languages();
}

void PLAYER_STATS::improve_language(const qx3_staff* staff, int language, int amount, int sort) {
    if (!staff || language < 1 || language > 60) return;
    const size_t i = find_language(staff->id, language);
    if (i < languages_.size()) {
        languages_[i].level = static_cast<uint8_t>(std::clamp(languages_[i].level + amount, 0, 10));
        return;
    }
    set_language_level(staff, language, amount, sort);
}

void PLAYER_STATS::forget_language(const qx3_staff* staff, int language) {
    if (language == -1) forget_languages(staff, 0, 255);
    else forget_languages(staff, language, language);
}

void PLAYER_STATS::forget_languages(const qx3_staff* staff, int first, int last) {
    if (!staff) return;
    const auto gone = std::remove_if(languages_.begin(), languages_.end(), [&](const LANGUAGE_ENTRY& e) {
        return e.staff_id == staff->id && e.language >= first && e.language <= last;
    });
    // Nothing forgotten leaves the table and its ordered start as they are.
    if (gone == languages_.end()) return;
    languages_.erase(gone, languages_.end());
    language_table_changed();
}

int get_native_language_value(const qx3_staff* staff, int language) {
    if (!staff || !staff->nation) return 0;
    using namespace well_known;
    auto is = [](const qx3_nation* n, int32_t index) { return n && index >= 0 && n->id == index; };
    const qx3_nation* n1 = staff->nation;
    const qx3_nation* n2 = staff->second_nation;
    auto nordic = [&](const qx3_nation* n, int points, int belgian) {
        if (is(n, SWEDEN) && (language == 22 || language == 32)) return points;
        if (is(n, NORWAY) && (language == 30 || language == 32)) return points;
        if (is(n, DENMARK) && (language == 22 || language == 30)) return points;
        if (is(n, BELGIUM) && language == 7) return belgian;
        return 0;
    };
    if (int p = nordic(n1, 500, 1000)) return p;
    if (language == n1->second_language) return 500;
    if (language == n1->third_language) return 300;
    if (!n2) return 0;
    if (int p = nordic(n2, 300, 500)) return p;
    if (language == n2->second_language) return 300;
    if (language == n2->third_language) return 100;
    return 0;
}

// ---- The career import of a new game ----

void PLAYER_STATS::import_careers() {
    if (!database.staff_histories || database.staff_history_count <= 0) return;
    const int32_t count = database.staff_history_count;
    std::vector<const qx3_staff_history*> recs;
    recs.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        if (database.staff_histories[i].staff) recs.push_back(&database.staff_histories[i]);
    const int32_t total = 2 * count;
    int32_t progressed = 0;
    auto progress = [&] {
        if (++progressed % 500 == 0) {
            char text[100];
            lang_sprintf(text, "Player histories");
            if (database_hooks.show_progress) database_hooks.show_progress(text, progressed, total);
        }
    };
    const bool check_goalkeepers = command_line_has("checkgks");
    // a. Club records of each player's runs at one club.
    auto club_id = [](const qx3_staff_history* h) { return h->club ? h->club->id : -1; };
    std::stable_sort(recs.begin(), recs.end(), [&](const qx3_staff_history* a, const qx3_staff_history* b) {
        if (club_id(a) != club_id(b)) return club_id(a) < club_id(b);
        return a->staff->id < b->staff->id;
    });
    for (size_t i = 0; i < recs.size();) {
        size_t j = i;
        int apps = 0, goals = 0;
        while (j < recs.size() && recs[j]->staff == recs[i]->staff && recs[j]->club == recs[i]->club) {
            apps += recs[j]->apps;
            goals += recs[j]->goals;
            if (check_goalkeepers && recs[j]->goals > 5 && recs[j]->staff->player &&
                recs[j]->staff->player->positions[0] >= 20) {
                char name[200] = {};
                database.get_staff_name(recs[j]->staff, name, sizeof name, 1);
                char text[300];
                std::snprintf(text, sizeof text, "Too many goals for goalkeeper - %s", name);
                show_message_box("Error", text);
            }
            progress();
            ++j;
        }
        if (recs[i]->staff->player && recs[i]->club)
            if (club_records) club_records->set_club_career_records(recs[i]->staff, recs[i]->club, apps, goals);
        i = j;
    }
    // b. By staff, then year; a mid-season move ordered to follow the club.
    std::stable_sort(recs.begin(), recs.end(), [](const qx3_staff_history* a, const qx3_staff_history* b) {
        if (a->staff->id != b->staff->id) return a->staff->id < b->staff->id;
        return a->season < b->season;
    });
    for (size_t i = 0; i + 2 < recs.size(); ++i) {
        const qx3_staff_history *A = recs[i], *B = recs[i + 1], *C = recs[i + 2];
        if (A->staff == B->staff && B->staff == C->staff && A->season == B->season && C->season != A->season &&
            A->club != B->club && A->club == C->club)
            std::swap(recs[i], recs[i + 1]);
    }
    // c-d. Each player's rows and languages.
    const int start_year = game_start_date.year;
    std::vector<CAREER_ROW> queued;
    int16_t points[61] = {};
    int16_t last_year = 0;
    auto finish = [&](qx3_staff* s) {
        PLAYER_STATS_ENTRY* e = entry_of(s->player);
        if (e) {
            // A new chain is written in one go (one opening of the working
            // file, the same bytes as node by node); a chain already begun
            // takes its rows one by one.
            LLIST rows;
            bool whole = e->history_first == -1 && e->history_last == -1;
            for (size_t k = 0; whole && k < queued.size(); ++k) {
                uint8_t b[CAREER_ROW_SIZE];
                queued[k].encode(b);
                whole = rows.add_copy(b, CAREER_ROW_SIZE) != nullptr;
            }
            if (whole) {
                if (rows.head) history_->add_node(&e->history_first, &e->history_last, &rows);
            } else {
                for (const CAREER_ROW& r : queued) {
                    uint8_t b[CAREER_ROW_SIZE];
                    r.encode(b);
                    history_->add_node(&e->history_first, &e->history_last, b);
                }
            }
        }
        const int t = (20 - s->adaptability) * 10;
        const qx3_club* club = s->club_contracted;
        for (int L = 1; L <= 60; ++L) {
            int a = points[L];
            if (a < t) continue;
            if (club && club->nation && club->nation->first_language == L && (!s->nation || s->nation->first_language != L))
                a = std::max<int>(a, game_start_date.days_since(DATE::from_day_of_year(s->club_date_joined.day,
                                                                                        s->club_date_joined.year)));
            const int level = std::min((a - t) / 50, 10);
            const size_t i = find_language(s->id, L);
            if (i < languages_.size())
                languages_[i].level = static_cast<uint8_t>(std::min(10, languages_[i].level + level));
            else
                set_language_level(s, L, level, 0);
        }
        queued.clear();
        std::fill(points, points + 61, 0);
        last_year = 0;
    };
    for (size_t i = 0; i < recs.size(); ++i) {
        const qx3_staff_history* h = recs[i];
        qx3_staff* s = h->staff;
        progress();
        if (s->player && h->season >= 1900 && h->season < start_year) {
            if (h->season < last_year) fail(__LINE__);
            last_year = h->season;
            CAREER_ROW r;
            r.year = h->season;
            r.club_id = h->club ? h->club->id : -2;
            r.block.appearances = h->apps;
            r.block.goals = h->goals;
            r.fee = -1;
            r.scope_kind = 6 << 3;
            queued.push_back(r);
            r.scope_kind = 2 << 3;
            queued.push_back(r);
            if (h->club && h->club == s->club_contracted)
                if (PLAYER_STATS_ENTRY* e = entry_of(s->player)) {
                    e->league_apps = static_cast<int16_t>(e->league_apps + h->apps);
                    e->league_goals = static_cast<int16_t>(e->league_goals + h->goals);
                }
            const qx3_nation* cn = h->club ? h->club->nation : nullptr;
            if (cn && cn != s->nation && cn != s->second_nation && cn->first_language >= 1 && cn->first_language <= 60) {
                int16_t& a = points[cn->first_language];
                a = static_cast<int16_t>(a + 6 * h->apps + 2 * h->season - 2 * current_date.year + 180);
                if (h->club == s->club_contracted)
                    a = static_cast<int16_t>(std::max<int>(
                        a, static_cast<int>(0.7 * current_date.days_since(DATE::from_day_of_year(
                                                      s->club_date_joined.day, s->club_date_joined.year)))));
            }
        }
        const bool last = i + 1 == recs.size() || recs[i + 1]->staff != s || h->season >= start_year;
        if (last && (i + 1 == recs.size() || recs[i + 1]->staff != s)) finish(s);
    }
    sort_languages();
    free_staff_history_table();
}
