#include "human_manager.h"
#include "news.h"

#include "Database.h"
#include "Database_staff.h"
#include "byte_codec.h"
#include "errors.h"
#include "fix_man.h"
#include "fixture.h"
#include "llist.h"
#include "match_day.h"
#include "game_state.h"
#include "scrman.h"
#include "staff_contracts.h"
#include "tactics.h"
#include "utils.h"
#include "zipdir.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

HUMAN_MANAGER* human_manager = nullptr;

namespace {

int human_control_rule(const HUMAN_MANAGER* h, const qx3_club* team, int forced, int first_team,
                       const qx3_staff* manager, int any_side) {
    if (!team) {
        QX_REPORT();
        return 0;
    }
    if (!manager) manager = team->manager;
    for (int pass = 0; pass < 2; ++pass) {
        // A second national side without a manager of its own matches
        // whoever runs its senior side.
        const qx3_staff* m = team->manager;
        if (m && (!manager || m == manager) && m->id >= database.staff_count - DB_HUMAN_MANAGERS) {
            bool active = forced || !h || (!h->is_not_playing(m) && !h->is_on_holiday(m));
            if (active) {
                bool national = is_national_team(team);
                if (any_side || first_team) return 1;
                if (national && h && h->controls_all_national_teams(m)) return 1;
                if (!national && h && h->controls_reserve_team(m)) return 1;
            }
        }
        if (pass == 1 || !is_second_national_team(team)) return 0;
        first_team = 0;
        team = get_national_team(team->nation);
        if (!team) {
            QX_REPORT();
            return 0;
        }
    }
    return 0;
}

} // namespace


// ---- Records --------------------------------------------------------------

TACTICS_SLOT::TACTICS_SLOT() {
    formation.init_default();
    std::fill(std::begin(squad_list), std::end(squad_list), -1);
}

HUMAN_MANAGER_RECORD::HUMAN_MANAGER_RECORD() {
    encode_staff_contract(STAFF_CONTRACT{}, negotiation_contract);
    club_screen_settings.set_defaults();
}

HUMAN_MANAGER::HUMAN_MANAGER() { build_fresh(); }

HUMAN_MANAGER::HUMAN_MANAGER(const char* save_path) {
    if (!save_path || !load_from_disk(save_path)) build_fresh();
}

void HUMAN_MANAGER::build_fresh() {
    records_.assign(HUMAN_MANAGER_RECORDS, HUMAN_MANAGER_RECORD{});
    for (int i = HUMAN_MANAGER_RECORDS - 1; i >= 0; --i) reset_record(records_[static_cast<size_t>(i)]);
    not_playing_count_ = on_holiday_count_ = 0;
}

int HUMAN_MANAGER::index_of(const qx3_staff* manager) const {
    if (!manager) manager = screen_manager().current_view().manager;
    if (!manager || !database.staff || database.staff_count < DB_HUMAN_MANAGERS) return -1;
    const int32_t index = manager->id - (database.staff_count - DB_HUMAN_MANAGERS);
    return index >= 0 && index < record_count() ? static_cast<int>(index) : -1;
}

HUMAN_MANAGER_RECORD* HUMAN_MANAGER::record_of(const qx3_staff* manager) {
    const int i = index_of(manager);
    if (i < 0) {
        QX_REPORT();
        return nullptr;
    }
    return &records_[static_cast<size_t>(i)];
}

const HUMAN_MANAGER_RECORD* HUMAN_MANAGER::record_of(const qx3_staff* manager) const {
    return const_cast<HUMAN_MANAGER*>(this)->record_of(manager);
}

void HUMAN_MANAGER::reset_record(HUMAN_MANAGER_RECORD& r) {
    char folders[4][HUMAN_PATH_SIZE] = {};
    const char* names[4] = {"tactics", "search", "training", "print"};
    for (int k = 0; k < 4; ++k) get_user_folder(names[k], folders[k], sizeof folders[k]);
    FORMATION* preset = tactics ? tactics->get_formation(0, 0) : nullptr;
    for (TACTICS_SLOT& slot : r.slots) {
        slot = TACTICS_SLOT{};
        if (preset) slot.formation = *preset;
        std::memcpy(slot.tactics_folder, folders[0], HUMAN_PATH_SIZE);
    }
    if (r.not_playing && not_playing_count_ > 0) --not_playing_count_;
    if (r.on_holiday && on_holiday_count_ > 0) --on_holiday_count_;
    // The offer drafts of the transfer screens do not exist yet.
    r.on_holiday = 0;
    r.controls_reserve_team = 0;
    encode_staff_contract(STAFF_CONTRACT{}, r.negotiation_contract);
    r.reserved_word = 0;
    r.holiday_clock = 0;
    r.current_tactics_slot = 0;
    std::memset(r.password, 0, sizeof r.password);
    std::memset(r.password_entry, 0, sizeof r.password_entry);
    r.not_playing = 0;
    r.commentary_speed = 125;
    std::memset(r.watched_fixture, 0, sizeof r.watched_fixture);
    std::memcpy(r.search_folder, folders[1], HUMAN_PATH_SIZE);
    std::memset(r.recent_search_files, 0, sizeof r.recent_search_files);
    std::memcpy(r.training_folder, folders[2], HUMAN_PATH_SIZE);
    std::memset(r.recent_training_files, 0, sizeof r.recent_training_files);
    std::memcpy(r.print_folder, folders[3], HUMAN_PATH_SIZE);
    r.club_screen_settings.set_defaults();
    r.nicknames.clear();
    // The national-team control, the holiday options and the holiday
    // selection keep their values.
}

void HUMAN_MANAGER::reset_manager(const qx3_staff* manager) {
    if (HUMAN_MANAGER_RECORD* r = record_of(manager)) reset_record(*r);
}

// ---- Options --------------------------------------------------------------

char* HUMAN_MANAGER::get_password(const qx3_staff* manager) {
    const int i = index_of(manager);
    return i < 0 ? spare_password_ : records_[static_cast<size_t>(i)].password;
}
char* HUMAN_MANAGER::get_password_entry(const qx3_staff* manager) {
    const int i = index_of(manager);
    return i < 0 ? spare_password_entry_ : records_[static_cast<size_t>(i)].password_entry;
}

void HUMAN_MANAGER::set_not_playing(const qx3_staff* manager, int32_t value) {
    HUMAN_MANAGER_RECORD* r = record_of(manager);
    if (!r) return;
    if (!r->not_playing && value) ++not_playing_count_;
    else if (r->not_playing && !value) --not_playing_count_;
    r->not_playing = value;
}

void HUMAN_MANAGER::set_on_holiday(const qx3_staff* manager, int32_t value) {
    HUMAN_MANAGER_RECORD* r = record_of(manager);
    if (!r) return;
    const bool leaving = !r->on_holiday && value;
    if (leaving) ++on_holiday_count_;
    else if (r->on_holiday && !value) --on_holiday_count_;
    r->on_holiday = value;
    // Going away: the computer answers what awaits him, for his club and
    // his national side.
    if (leaving && manager) {
        qx3_staff* m = const_cast<qx3_staff*>(manager);
        if (m->club_contracted) NEWS::resolve_pending_items(m, m->club_contracted);
        if (m->nation_contracted) NEWS::resolve_pending_items(m, m->nation_contracted);
    }
}

int32_t HUMAN_MANAGER::not_playing_count() const { return not_playing_count_; }
int32_t HUMAN_MANAGER::on_holiday_count() const { return on_holiday_count_; }

int32_t HUMAN_MANAGER::is_on_holiday(const qx3_staff* manager) const {
    const int i = index_of(manager);
    return i < 0 ? 0 : records_[static_cast<size_t>(i)].on_holiday;
}
int32_t HUMAN_MANAGER::is_not_playing(const qx3_staff* manager) const {
    const int i = index_of(manager);
    return i < 0 ? 0 : records_[static_cast<size_t>(i)].not_playing;
}

int HUMAN_MANAGER::controls_reserve_team(const qx3_staff* manager) const {
    const HUMAN_MANAGER_RECORD* r = record_of(manager);
    return r && r->controls_reserve_team ? 1 : 0;
}
int HUMAN_MANAGER::controls_all_national_teams(const qx3_staff* manager) const {
    const HUMAN_MANAGER_RECORD* r = record_of(manager);
    return r && r->controls_all_national_teams ? 1 : 0;
}
void HUMAN_MANAGER::set_controls_reserve_team(int value, const qx3_staff* manager) {
    if (HUMAN_MANAGER_RECORD* r = record_of(manager)) r->controls_reserve_team = value ? 1 : 0;
}
void HUMAN_MANAGER::set_controls_all_national_teams(int value, const qx3_staff* manager) {
    if (HUMAN_MANAGER_RECORD* r = record_of(manager)) r->controls_all_national_teams = value ? 1 : 0;
}

uint8_t HUMAN_MANAGER::get_holiday_option(int index, const qx3_staff* manager) const {
    const HUMAN_MANAGER_RECORD* r = record_of(manager);
    if (!r) return 0;
    if (index < 0 || index > 4) {
        QX_REPORT();
        return 0;
    }
    return r->holiday_options[index];
}

void HUMAN_MANAGER::set_holiday_option(int index, uint8_t value, const qx3_staff* manager) {
    HUMAN_MANAGER_RECORD* r = record_of(manager);
    if (!r) return;
    if (index < 0 || index > 4) {
        QX_REPORT();
        return;
    }
    r->holiday_options[index] = value;
    if (index != 3 || !value) return;
    if (!manager) manager = screen_manager().current_view().manager;
    qx3_club* club = manager ? manager->club_contracted : nullptr;
    if (!club || !tactics) return;
    FORMATION* formation = tactics->get_team_formation(club, 0);
    for (int i = 0; i < HOLIDAY_SELECTION_ENTRIES; ++i) {
        qx3_staff* player = tactics->get_selected_player(i, club, 0);
        HOLIDAY_SELECTION_ENTRY& e = r->holiday_selection[i];
        if (!player) {
            e.staff_index = e.position = -1;
            continue;
        }
        e.staff_index = player->id;
        e.position = i < 11 && formation ? formation->get_slot_position(i, 0) : -1;
    }
}

const HOLIDAY_SELECTION_ENTRY* HUMAN_MANAGER::get_holiday_team_selection(const qx3_staff* manager) const {
    const HUMAN_MANAGER_RECORD* r = record_of(manager);
    return r ? r->holiday_selection : nullptr;
}

int16_t HUMAN_MANAGER::get_commentary_speed(const qx3_staff* manager) const {
    const HUMAN_MANAGER_RECORD* r = record_of(manager);
    return r ? r->commentary_speed : 0;
}
void HUMAN_MANAGER::set_commentary_speed(int16_t value, const qx3_staff* manager) {
    if (HUMAN_MANAGER_RECORD* r = record_of(manager)) r->commentary_speed = value;
}
int32_t HUMAN_MANAGER::get_holiday_clock(const qx3_staff* manager) const {
    const HUMAN_MANAGER_RECORD* r = record_of(manager);
    return r ? r->holiday_clock : 0;
}
int HUMAN_MANAGER::set_holiday_clock(int32_t value, const qx3_staff* manager) {
    HUMAN_MANAGER_RECORD* r = record_of(manager);
    if (!r) return 0;
    r->holiday_clock = value;
    return 1;
}
CLUB_SCREEN_SETTINGS* HUMAN_MANAGER::get_club_screen_settings(const qx3_staff* manager) {
    HUMAN_MANAGER_RECORD* r = record_of(manager);
    return r ? &r->club_screen_settings : nullptr;
}
char* HUMAN_MANAGER::get_user_folder_path(const qx3_staff* manager, int kind) {
    HUMAN_MANAGER_RECORD* r = record_of(manager);
    if (!r) return nullptr;
    switch (kind) {
    case 1: return r->slots[std::min<int>(r->current_tactics_slot, HUMAN_TACTICS_SLOTS - 1)].tactics_folder;
    case 2: return r->search_folder;
    case 3: return r->training_folder;
    default: return r->print_folder;
    }
}

// ---- Tactics --------------------------------------------------------------

FORMATION* HUMAN_MANAGER::get_current_tactics(const qx3_staff* manager) {
    HUMAN_MANAGER_RECORD* r = record_of(manager);
    if (!r) return nullptr;
    return &r->slots[std::min<int>(r->current_tactics_slot, HUMAN_TACTICS_SLOTS - 1)].formation;
}

TACTICS_SLOT* HUMAN_MANAGER::get_current_tactics_slot(const qx3_staff* manager) {
    HUMAN_MANAGER_RECORD* r = record_of(manager);
    if (!r) return nullptr;
    return &r->slots[std::min<int>(r->current_tactics_slot, HUMAN_TACTICS_SLOTS - 1)];
}

namespace {
char (*recent_list(HUMAN_MANAGER_RECORD* r, int kind))[HUMAN_PATH_SIZE] {
    if (!r) return nullptr;
    switch (kind) {
    case 1: return r->slots[std::min<int>(r->current_tactics_slot, HUMAN_TACTICS_SLOTS - 1)].recent_tactics_files;
    case 2: return r->recent_search_files;
    case 3: return r->recent_training_files;
    default: return nullptr;
    }
}
}  // namespace

void HUMAN_MANAGER::add_recent_file(int kind, const char* path, const qx3_staff* manager) {
    char (*list)[HUMAN_PATH_SIZE] = recent_list(record_of(manager), kind);
    if (!list || !path || !path[0] || std::strlen(path) >= HUMAN_PATH_SIZE) return;
    int found = HUMAN_RECENT_FILES - 1;
    for (int i = 0; i < HUMAN_RECENT_FILES; ++i)
        if (std::strcmp(list[i], path) == 0) {
            found = i;
            break;
        }
    for (int i = found; i > 0; --i) std::memcpy(list[i], list[i - 1], HUMAN_PATH_SIZE);
    std::snprintf(list[0], HUMAN_PATH_SIZE, "%s", path);
}

const char* HUMAN_MANAGER::get_recent_file(int kind, int index, const qx3_staff* manager) {
    char (*list)[HUMAN_PATH_SIZE] = recent_list(record_of(manager), kind);
    if (!list || index < 0 || index >= HUMAN_RECENT_FILES) return "";
    list[index][HUMAN_PATH_SIZE - 1] = 0;
    return list[index];
}

void HUMAN_MANAGER::select_tactics_slot(int reserve_side, qx3_club* team, const qx3_staff* manager) {
    if (!manager) manager = screen_manager().current_view().manager;
    if (!manager) return;
    if (!team) team = manager->club_contracted;
    HUMAN_MANAGER_RECORD* r = record_of(manager);
    if (!r) return;
    uint8_t slot = reserve_side ? 1 : 0;
    if (team && is_second_national_team(team)) slot = 4;
    else if (team && is_national_team(team)) slot = reserve_side ? 3 : 2;
    r->current_tactics_slot = slot;
}

// ---- Squad list (the penalty order) ---------------------------------------

namespace {
int32_t* squad_places(HUMAN_MANAGER_RECORD* r) {
    return r ? r->slots[std::min<int>(r->current_tactics_slot, HUMAN_TACTICS_SLOTS - 1)].squad_list : nullptr;
}
qx3_staff* staff_of_id(int32_t id) {
    return id >= 0 && id < database.staff_count && database.staff ? &database.staff[id] : nullptr;
}
}  // namespace

int HUMAN_MANAGER::find_in_squad_list(const qx3_staff* player, const qx3_staff* manager) const {
    const HUMAN_MANAGER_RECORD* r = player ? record_of(manager) : nullptr;
    if (!r) return -1;
    const int32_t* places = r->slots[std::min<int>(r->current_tactics_slot, HUMAN_TACTICS_SLOTS - 1)].squad_list;
    for (int k = 0; k < HUMAN_SQUAD_LIST; ++k)
        if (places[k] == player->id) return k;
    return -1;
}

qx3_staff* HUMAN_MANAGER::get_squad_list_player(int place, const qx3_staff* manager) {
    int32_t* places = squad_places(record_of(manager));
    if (!places || place < 0 || place >= HUMAN_SQUAD_LIST) return nullptr;
    return staff_of_id(places[place]);
}

void HUMAN_MANAGER::set_squad_list_player(int place, const qx3_staff* player, const qx3_staff* manager) {
    int32_t* places = squad_places(record_of(manager));
    if (!places || place < 0 || place >= HUMAN_SQUAD_LIST) return;
    places[place] = player ? player->id : -1;
}

void HUMAN_MANAGER::remove_from_squad_list(const qx3_staff* player, const qx3_staff* manager) {
    int32_t* places = squad_places(record_of(manager));
    if (!places || !player) return;
    for (int k = 0; k < HUMAN_SQUAD_LIST; ++k)
        if (places[k] == player->id) places[k] = -1;
}

void HUMAN_MANAGER::clear_squad_list_position(int place, const qx3_staff* manager) {
    set_squad_list_player(place, nullptr, manager);
}

void HUMAN_MANAGER::swap_squad_list_positions(int a, int b, const qx3_staff* manager) {
    int32_t* places = squad_places(record_of(manager));
    if (!places || a < 0 || b < 0 || a >= HUMAN_SQUAD_LIST || b >= HUMAN_SQUAD_LIST) return;
    std::swap(places[a], places[b]);
}

void HUMAN_MANAGER::filter_squad_list(const qx3_club* team, const qx3_staff* manager) {
    int32_t* places = squad_places(record_of(manager));
    if (!places || !team) return;
    for (int k = 0; k < HUMAN_SQUAD_LIST; ++k) {
        const qx3_staff* p = staff_of_id(places[k]);
        bool member = false;
        if (p)
            for (const qx3_staff* s : team->squad) member = member || s == p;
        if (!member) places[k] = -1;
    }
}

// ---- Nicknames ------------------------------------------------------------

int HUMAN_MANAGER::has_nickname(const qx3_staff* staff, const qx3_staff* manager) const {
    return get_nickname(staff, manager) ? 1 : 0;
}

const char* HUMAN_MANAGER::get_nickname(const qx3_staff* staff, const qx3_staff* manager) const {
    // Without a human manager (none at the screen) nobody has a nickname.
    if (!staff || index_of(manager) < 0) return nullptr;
    const HUMAN_MANAGER_RECORD* r = record_of(manager);
    if (!r) return nullptr;
    auto at = std::lower_bound(r->nicknames.begin(), r->nicknames.end(), staff->id,
                               [](const NICKNAME_ENTRY& e, int32_t id) { return e.staff_id < id; });
    return at != r->nicknames.end() && at->staff_id == staff->id ? at->text : nullptr;
}

// ---- The save member ------------------------------------------------------

namespace {

// Writes forward into a byte buffer.
struct WRITER {
    std::vector<uint8_t>& out;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    void zeros(size_t n) { out.insert(out.end(), n, 0); }
    void u8(uint8_t v) { out.push_back(v); }
    void i16(int16_t v) {
        uint8_t b[2];
        le::put_i16(b, v);
        bytes(b, 2);
    }
    void i32(int32_t v) {
        uint8_t b[4];
        le::put_i32(b, v);
        bytes(b, 4);
    }
    // A text field of n bytes, cut to n and padded with zeros.
    void text(const char* t, size_t n) {
        size_t length = strnlen(t, n);
        bytes(t, length);
        zeros(n - length);
    }
};

// Reads forward through the member, failing once past its end.
using READER = le::reader;

void put_text_field(uint8_t* out, const char* t, size_t n) {
    size_t length = strnlen(t, n);
    std::memcpy(out, t, length);
    std::memset(out + length, 0, n - length);
}

}  // namespace

void encode_tactics_slot(const TACTICS_SLOT& slot, uint8_t* out) {
    encode_formation(slot.formation, out);
    uint8_t* p = out + FORMATION_RECORD_SIZE;
    le::put_i16(p, slot.view_point[0]);
    le::put_i16(p + 2, slot.view_point[1]);
    le::put_i16(p + 4, slot.previous_view_point[0]);
    le::put_i16(p + 6, slot.previous_view_point[1]);
    p[8] = slot.view_mode;
    p[9] = slot.previous_view_mode;
    le::put_i32(p + 10, slot.view_toggle);
    put_text_field(p + 14, slot.tactics_folder, HUMAN_PATH_SIZE);
    for (int k = 0; k < HUMAN_RECENT_FILES; ++k)
        put_text_field(p + 274 + HUMAN_PATH_SIZE * k, slot.recent_tactics_files[k], HUMAN_PATH_SIZE);
    for (int k = 0; k < HUMAN_SQUAD_LIST; ++k) le::put_i32(p + 1314 + 4 * k, slot.squad_list[k]);
}
static_assert(FORMATION_RECORD_SIZE + 1314 + 4 * HUMAN_SQUAD_LIST == TACTICS_SLOT_BYTES);
static_assert(FORMATION_OLD_RECORD_SIZE + 1314 + 4 * HUMAN_SQUAD_LIST == OLD_TACTICS_SLOT_BYTES);

void decode_tactics_slot(const uint8_t* in, TACTICS_SLOT& slot, bool old_layout) {
    const uint8_t* p;
    if (old_layout) {
        // The old formation's eleven instruction words become the first
        // words of the pairs, with the two newer instructions added.
        decode_old_formation(in, slot.formation);
        for (int k = 0; k < FORMATION_SLOTS; ++k) {
            slot.formation.player_instructions[k][0] = static_cast<uint32_t>(slot.formation.legacy_player_instructions[k]);
            slot.formation.player_instructions[k][1] = 0;
            slot.formation.set_player_instruction(k, PI_CROSS_BALL_NO);
            slot.formation.set_player_instruction(k, PI_THROUGH_BALLS_NO);
        }
        p = in + FORMATION_OLD_RECORD_SIZE;
    } else {
        decode_formation(in, slot.formation);
        p = in + FORMATION_RECORD_SIZE;
    }
    slot.view_point[0] = le::get_i16(p);
    slot.view_point[1] = le::get_i16(p + 2);
    slot.previous_view_point[0] = le::get_i16(p + 4);
    slot.previous_view_point[1] = le::get_i16(p + 6);
    slot.view_mode = p[8];
    slot.previous_view_mode = p[9];
    slot.view_toggle = le::get_i32(p + 10);
    le::get_text(p + 14, slot.tactics_folder, HUMAN_PATH_SIZE);
    for (int k = 0; k < HUMAN_RECENT_FILES; ++k)
        le::get_text(p + 274 + HUMAN_PATH_SIZE * k, slot.recent_tactics_files[k], HUMAN_PATH_SIZE);
    for (int k = 0; k < HUMAN_SQUAD_LIST; ++k) slot.squad_list[k] = le::get_i32(p + 1314 + 4 * k);
}

std::vector<uint8_t> HUMAN_MANAGER::encode_member() const {
    std::vector<uint8_t> out;
    out.reserve(records_.size() * (HUMAN_MANAGER_RECORD_BYTES + 3 * TACTICS_SLOT_BYTES) + 12);
    WRITER w{out};
    uint8_t slot_bytes[TACTICS_SLOT_BYTES];
    auto put_slot = [&](const TACTICS_SLOT& slot) {
        encode_tactics_slot(slot, slot_bytes);
        w.bytes(slot_bytes, TACTICS_SLOT_BYTES);
    };
    auto put_paths = [&](const char* folder, const char (*recent)[HUMAN_PATH_SIZE]) {
        w.text(folder, HUMAN_PATH_SIZE);
        if (recent)
            for (int k = 0; k < HUMAN_RECENT_FILES; ++k) w.text(recent[k], HUMAN_PATH_SIZE);
    };
    w.i32(record_count());
    for (const HUMAN_MANAGER_RECORD& r : records_) {
        const size_t start = out.size();
        put_slot(r.slots[0]);
        put_slot(r.slots[1]);
        w.i32(r.on_holiday);
        w.u8(r.controls_reserve_team);
        w.u8(r.controls_all_national_teams);
        w.bytes(r.reserved_bytes, 2);
        w.bytes(r.negotiation_contract, STAFF_CONTRACT_BYTES);
        // The offer drafts are never saved: their words are written empty.
        w.i32(0);
        w.i32(0);
        w.i32(r.reserved_word);
        w.i32(r.holiday_clock);
        w.u8(r.current_tactics_slot);
        w.text(r.password, 50);
        w.text(r.password_entry, 50);
        w.i32(r.not_playing);
        w.i16(r.commentary_speed);
        w.bytes(r.watched_fixture, WATCHED_FIXTURE_BYTES);
        put_paths(r.search_folder, r.recent_search_files);
        put_paths(r.training_folder, r.recent_training_files);
        put_paths(r.print_folder, nullptr);
        const CLUB_SCREEN_SETTINGS& c = r.club_screen_settings;
        w.i32(c.view_flags);
        w.i32(c.sort_flags);
        w.i32(c.filter_flags);
        w.u8(c.stats_scope);
        w.u8(c.stats_id);
        w.u8(c.attribute_id);
        w.bytes(r.holiday_options, 5);
        for (const HOLIDAY_SELECTION_ENTRY& e : r.holiday_selection) {
            w.i32(e.staff_index);
            w.i32(e.position);
        }
        w.i32(static_cast<int32_t>(r.nicknames.size()));
        if (out.size() - start != HUMAN_MANAGER_RECORD_BYTES) QX_REPORT();
        for (const NICKNAME_ENTRY& n : r.nicknames) {
            w.i32(n.staff_id);
            w.text(n.text, sizeof n.text);
        }
    }
    w.i32(not_playing_count_);
    w.i32(on_holiday_count_);
    for (const HUMAN_MANAGER_RECORD& r : records_)
        for (int k = 2; k < HUMAN_TACTICS_SLOTS; ++k) put_slot(r.slots[k]);
    return out;
}

bool HUMAN_MANAGER::decode_member(const uint8_t* bytes, size_t size, int32_t version, std::string* error) {
    auto fail = [&](const char* detail) {
        if (error) *error = detail;
        return false;
    };
    if (version < 0) version = -version;
    const bool old_slots = version < 253985;
    const bool ids_only_selection = version < 253957;
    const size_t slot_size = old_slots ? OLD_TACTICS_SLOT_BYTES : TACTICS_SLOT_BYTES;
    READER rd{bytes, size};
    int32_t count = 0;
    if (!rd.i32(&count)) return fail("unable to read the record count");
    if (count < 0 || count > HUMAN_MANAGER_RECORDS) return fail("the record count is not one of 0-16");
    std::vector<HUMAN_MANAGER_RECORD> read(static_cast<size_t>(count));
    auto get_slot = [&](TACTICS_SLOT& slot) {
        const uint8_t* at;
        if (!rd.take(slot_size, &at)) return false;
        decode_tactics_slot(at, slot, old_slots);
        return true;
    };
    auto get_paths = [&](char* folder, char (*recent)[HUMAN_PATH_SIZE]) {
        char text[HUMAN_PATH_SIZE + 1];
        if (!rd.text(text, HUMAN_PATH_SIZE)) return false;
        std::memcpy(folder, text, HUMAN_PATH_SIZE);
        folder[HUMAN_PATH_SIZE - 1] = 0;
        for (int k = 0; recent && k < HUMAN_RECENT_FILES; ++k) {
            if (!rd.text(text, HUMAN_PATH_SIZE)) return false;
            std::memcpy(recent[k], text, HUMAN_PATH_SIZE);
            recent[k][HUMAN_PATH_SIZE - 1] = 0;
        }
        return true;
    };
    for (HUMAN_MANAGER_RECORD& r : read) {
        if (!get_slot(r.slots[0]) || !get_slot(r.slots[1])) return fail("a record's tactics are cut short");
        for (int k = 0; k < 2; ++k)
            if (r.slots[k].formation.team_instructions < 32768) r.slots[k].formation.set_team_instruction(TI_MENTALITY_NORMAL);
        int32_t drafts[2];
        bool ok = rd.i32(&r.on_holiday) && rd.u8(&r.controls_reserve_team) && rd.u8(&r.controls_all_national_teams) &&
                  rd.bytes(r.reserved_bytes, 2) && rd.bytes(r.negotiation_contract, STAFF_CONTRACT_BYTES) &&
                  rd.i32(&drafts[0]) && rd.i32(&drafts[1]) && rd.i32(&r.reserved_word) && rd.i32(&r.holiday_clock) &&
                  rd.u8(&r.current_tactics_slot) && rd.text(r.password, 50) && rd.text(r.password_entry, 50) &&
                  rd.i32(&r.not_playing) && rd.i16(&r.commentary_speed) &&
                  rd.bytes(r.watched_fixture, WATCHED_FIXTURE_BYTES) &&
                  get_paths(r.search_folder, r.recent_search_files) &&
                  get_paths(r.training_folder, r.recent_training_files) && get_paths(r.print_folder, nullptr);
        CLUB_SCREEN_SETTINGS& c = r.club_screen_settings;
        ok = ok && rd.i32(&c.view_flags) && rd.i32(&c.sort_flags) && rd.i32(&c.filter_flags) && rd.u8(&c.stats_scope) &&
             rd.u8(&c.stats_id) && rd.u8(&c.attribute_id) && rd.bytes(r.holiday_options, 5);
        for (HOLIDAY_SELECTION_ENTRY& e : r.holiday_selection) {
            ok = ok && rd.i32(&e.staff_index);
            if (ids_only_selection) e.position = -1;
            else ok = ok && rd.i32(&e.position);
        }
        if (!ok) return fail("a record is cut short");
        if (r.current_tactics_slot >= HUMAN_TACTICS_SLOTS) return fail("a record's tactics slot is not one of 0-4");
        int32_t nicknames = 0;
        if (!rd.i32(&nicknames)) return fail("unable to read a nickname count");
        if (nicknames < 0 || static_cast<size_t>(nicknames) > rd.left / NICKNAME_ENTRY_BYTES)
            return fail("a nickname count is more than the member holds");
        r.nicknames.resize(static_cast<size_t>(nicknames));
        for (NICKNAME_ENTRY& n : r.nicknames) {
            char text[27];
            if (!rd.i32(&n.staff_id) || !rd.text(text, 26)) return fail("the nicknames are cut short");
            std::memcpy(n.text, text, 26);
            n.text[25] = 0;
        }
        std::stable_sort(r.nicknames.begin(), r.nicknames.end(),
                         [](const NICKNAME_ENTRY& a, const NICKNAME_ENTRY& b) { return a.staff_id < b.staff_id; });
    }
    int32_t not_playing = 0, on_holiday = 0;
    if (!rd.i32(&not_playing) || !rd.i32(&on_holiday)) return fail("unable to read the not-playing and holiday counts");
    for (HUMAN_MANAGER_RECORD& r : read)
        for (int k = 2; k < HUMAN_TACTICS_SLOTS; ++k)
            if (!get_slot(r.slots[k])) return fail("a record's national tactics are cut short");
    // The counts follow the flags they count, whatever was stored.
    not_playing = on_holiday = 0;
    for (const HUMAN_MANAGER_RECORD& r : read) {
        not_playing += r.not_playing != 0;
        on_holiday += r.on_holiday != 0;
    }
    records_ = std::move(read);
    not_playing_count_ = not_playing;
    on_holiday_count_ = on_holiday;
    if (version < 253953 && database.staff && database.staff_count >= DB_HUMAN_MANAGERS)
        for (int i = 0; i < DB_HUMAN_MANAGERS; ++i)
            database.staff[database.staff_count - 1 - i].loyalty = 20;
    return true;
}

int HUMAN_MANAGER::load_from_disk(const char* save_path) {
    last_load_error.clear();
    auto fail = [&](const std::string& detail) {
        last_load_error = detail;
        char text[400];
        std::snprintf(text, sizeof text, "v%s human_manager.cpp %d (HUMAN_MANAGER::load_from_disk() - %s)",
                      get_version_text(), __LINE__, detail.c_str());
        show_message_box("Error", text);
        return 0;
    };
    if (!save_path) return fail("no saved game named");
    ZFILE* member = zopen(save_path, "human_manager.dat", 0, 0, 0);
    if (!member) return fail("unable to open human_manager.dat");
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    // Sixteen records with their nicknames stay far below this bound; a
    // member past it is damaged.
    const size_t limit = 64u << 20;
    for (;;) {
        size_t got = zread(chunk, 1, sizeof chunk, member);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof chunk || bytes.size() > limit) break;
    }
    zclose(&member);
    if (bytes.size() > limit) return fail("human_manager.dat is larger than any saved game writes");
    std::string error;
    if (!decode_member(bytes.data(), bytes.size(), save_game_version, &error)) return fail(error);
    return 1;
}

int HUMAN_MANAGER::save_to_disk(const char* save_path) const {
    if (!save_path) {
        QX_REPORT();
        return 0;
    }
    ZFILE* member = zopen(save_path, "human_manager.dat", 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!member) {
        QX_REPORT();
        return 0;
    }
    const std::vector<uint8_t> bytes = encode_member();
    const bool written = zwrite(bytes.data(), 1, bytes.size(), member) == bytes.size();
    const bool closed = zclose(&member) != 0;
    if (!written || !closed) {
        QX_REPORT();
        return 0;
    }
    return 1;
}

int HUMAN_MANAGER::is_team_human_controlled(const qx3_club* team, int forced, int first_team,
                                            const qx3_staff* manager, int any_side) const {
    return human_control_rule(this, team, forced, first_team, manager, any_side);
}

int is_team_human_controlled(const qx3_club* team, int forced, int first_team, const qx3_staff* manager, int any_side) {
    if (human_manager) return human_manager->is_team_human_controlled(team, forced, first_team, manager, any_side);
    return human_control_rule(nullptr, team, forced, first_team, manager, any_side);
}

// ---- The watched fixture ---------------------------------------------------------

namespace {

bool plays_in(const FIXTURE& f, const qx3_staff* manager) {
    return (f.home && is_team_human_controlled(f.home, 0, f.home_first_team, manager, 0)) ||
           (f.away && is_team_human_controlled(f.away, 0, f.away_first_team, manager, 0));
}

bool same_fixture(const FIXTURE& a, const FIXTURE& b) {
    return a.time_slot == b.time_slot && a.day == b.day && a.year == b.year && a.comp_id == b.comp_id &&
           a.round_index == b.round_index && a.home_id == b.home_id && a.away_id == b.away_id;
}

bool stored_fixture(const HUMAN_MANAGER_RECORD& r, FIXTURE& out) {
    static const uint8_t none[WATCHED_FIXTURE_BYTES] = {};
    if (std::memcmp(r.watched_fixture, none, sizeof none) == 0) return false;
    decode_fixture(r.watched_fixture, out);
    link_fixture(out);
    return true;
}

// The slot being played now: today's fixtures of this time slot, while the
// match day's opening screen is not running.
bool being_played_now(const FIXTURE& f) {
    return f.year == current_date.year && f.day == static_cast<uint16_t>(current_date.day) &&
           f.time_slot == time_of_day && match_day && !match_day_running;
}

}  // namespace

int can_watch_fixture(const FIXTURE* fixture, const qx3_staff* manager) {
    if (!fixture) {
        QX_REPORT();
        return 0;
    }
    if (!manager) manager = screen_manager().current_view().manager;
    if (!manager) return 0;
    if (static_cast<int8_t>(fixture->home_goals) >= 0) return 0;
    if (plays_in(*fixture, manager)) return 0;
    const DATE date = DATE::from_day_of_year(static_cast<int16_t>(fixture->day), fixture->year);
    const int lists = fixture_partition_count();
    for (int i = 0; i < lists; ++i) {
        LLIST* list = get_day_fixture_list(date, fixture->time_slot, i);
        if (!list) continue;
        LLIST_NODE* n = list->head;
        for (int guard = 0; n && guard <= LLIST::max_count; ++guard, n = n->next) {
            const FIXTURE* f = static_cast<const FIXTURE*>(n->data);
            if (f && plays_in(*f, manager)) return 0;
        }
    }
    return 1;
}

int HUMAN_MANAGER::set_watched_fixture(const FIXTURE* fixture, const qx3_staff* manager) {
    if (!manager) manager = screen_manager().current_view().manager;
    if (!manager) return 0;
    HUMAN_MANAGER_RECORD* r = record_of(manager);
    if (!r) return 0;
    if (fixture) {
        if (!can_watch_fixture(fixture, manager) || being_played_now(*fixture)) return 0;
        encode_fixture(*fixture, r->watched_fixture);
    } else {
        FIXTURE stored;
        if (stored_fixture(*r, stored) && being_played_now(stored)) return 0;
        std::memset(r->watched_fixture, 0, sizeof r->watched_fixture);
    }
    if (match_day) match_day->refresh_human_fixtures();
    return 1;
}

int HUMAN_MANAGER::is_watching_fixture(const FIXTURE* fixture, const qx3_staff* manager) const {
    if (!fixture) {
        QX_REPORT();
        return 0;
    }
    if (!manager) manager = screen_manager().current_view().manager;
    if (!manager) return 0;
    const HUMAN_MANAGER_RECORD* r = record_of(manager);
    FIXTURE stored;
    return r && stored_fixture(*r, stored) && same_fixture(stored, *fixture) ? 1 : 0;
}

int HUMAN_MANAGER::is_fixture_watched(const FIXTURE* fixture) const {
    if (!fixture) {
        QX_REPORT();
        return 0;
    }
    if (!database.staff || database.staff_count < HUMAN_MANAGER_RECORDS) return 0;
    for (int i = 0; i < HUMAN_MANAGER_RECORDS; ++i) {
        const qx3_staff* m = &database.staff[database.staff_count - 1 - i];
        if (m->classification != 0 && is_watching_fixture(fixture, m)) return 1;
    }
    return 0;
}

int HUMAN_MANAGER::clear_unwatchable_fixtures() {
    if (!database.staff || database.staff_count < HUMAN_MANAGER_RECORDS) return 1;
    for (int i = 0; i < HUMAN_MANAGER_RECORDS; ++i) {
        const qx3_staff* m = &database.staff[database.staff_count - 1 - i];
        if (m->classification == 0) continue;
        HUMAN_MANAGER_RECORD* r = record_of(m);
        FIXTURE stored;
        if (r && stored_fixture(*r, stored) && !can_watch_fixture(&stored, m))
            std::memset(r->watched_fixture, 0, sizeof r->watched_fixture);
    }
    return 1;
}
