#include "game_files.h"
#include "daily_cycle.h"
#include "club_history.h"
#include "club_records.h"
#include "player_stats.h"
#include "staff_records.h"
#include "past_meetings_screen.h"

#include "Database.h"
#include "Database_attributes.h"
#include "Database_name_draws.h"
#include "Database_staff.h"
#include "byte_codec.h"
#include "comp.h"
#include "fix_man.h"
#include "friendly.h"
#include "host_country.h"
#include "reserve_comp.h"
#include "conmebol_seeding.h"
#include "squad_manager.h"
#include "uefa_seeding.h"
#include "stadium.h"
#include "errors.h"
#include "failure_texts.h"
#include "game.h"
#include "game_config.h"
#include "game_state.h"
#include "hall_of_fame.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "match_stats.h"
#include "media_pundits.h"
#include "news.h"
#include "officials_manager.h"
#include "player_regen.h"
#include "injury_manager.h"
#include "discipline_manager.h"
#include "awol_manager.h"
#include "os.h"
#include "scrman.h"
#include "simulated_stats.h"
#include "player_development.h"
#include "tactics.h"
#include "transfer_manager.h"
#include "human_manager.h"
#include "weather.h"
#include "utils.h"
#include "virtual_staff.h"
#include "write_beside.h"
#include "zipdir.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr const char* kSource = "game_files.cpp";

// The member of a manager not built yet: an int32 count of 0 (nothing kept),
// so that the archive holds every member in its place.
int write_empty_member(const char* archive, const char* member, int kind, int format) {
    ZFILE* z = zopen(archive, member, 1, kind, format);
    if (!z) return 0;
    const uint8_t nothing[4] = {};
    bool ok = zwrite(nothing, 1, sizeof nothing, z) == sizeof nothing;
    return zclose(&z) && ok;
}

int default_write_member(const char* archive, const char* member, int kind, int format) {
    if (std::strcmp(member, "tactics.dat") == 0) {
        if (!tactics) return 1;
        return tactics->save_to_disk(archive);
    }
    if (std::strcmp(member, "human_manager.dat") == 0 && human_manager) return human_manager->save_to_disk(archive);
    if (std::strcmp(member, "news.dat") == 0 && news_store) return news_store->save_to_disk(archive, kind, format);
    if (std::strcmp(member, "squad_manager.dat") == 0 && squad_manager) return squad_manager->save_to_disk(archive);
    if (std::strcmp(member, "match_stats.dat") == 0 && match_stats) return match_stats->save_to_disk(archive);
    // A game without officials keeps only their count, which its manager
    // tells as nothing saved.
    if (std::strcmp(member, "off.dat") == 0 && officials_manager)
        return officials_manager->save_to_disk(archive) || officials_manager->official_count() == 0;
    if (std::strcmp(member, "retire.dat") == 0 && player_regen) return player_regen->save_to_disk(archive);
    if (std::strcmp(member, "injury.dat") == 0 && injury_manager) return injury_manager->save_to_disk(archive);
    if (std::strcmp(member, "discipline.dat") == 0 && discipline_manager)
        return discipline_manager->save_to_disk(archive);
    if (std::strcmp(member, "awol.dat") == 0 && awol_manager) return awol_manager->save_to_disk(archive);
    if (std::strcmp(member, "staff records.dat") == 0 && staff_records) return staff_records->save_to_disk(archive);
    if (std::strcmp(member, "player stats.dat") == 0 && player_stats) return player_stats->save_to_disk(archive);
    if (std::strcmp(member, "club history.dat") == 0 && club_history) return club_history->save_to_disk(archive);
    if (std::strcmp(member, "club records.dat") == 0 && club_records) return club_records->save_to_disk(archive);
    if (std::strcmp(member, "simulated_stats.dat") == 0 && simulated_stats)
        return simulated_stats->save_to_disk(archive);
    return write_empty_member(archive, member, kind, format);
}

void put_date(std::vector<uint8_t>& out, const DATE& d) {
    uint8_t b[8];
    d.write_bytes(b);
    out.insert(out.end(), b, b + 8);
}

void put_i32(std::vector<uint8_t>& out, int32_t v) {
    uint8_t b[4];
    le::put_i32(b, v);
    out.insert(out.end(), b, b + 4);
}

// Reads forward through "general.dat", failing once past its end.
struct READER : le::reader {
    bool date(DATE* d) {
        const uint8_t* at;
        if (!take(8, &at)) return false;
        *d = DATE::read_bytes(at);
        return true;
    }
};

// The bodies of the save's and the load's own failure boxes; each takes the
// debug info.
constexpr const char* kOpenFailureText =
    "Unable to write data to disk.\nDebug Info: <%s - File debug info>\nQuixmoor has been unable to write data to "
    "disk, reasons for this could be (1) lack of disk-space, (2) file locked by system (either in use or read only), "
    "(3) bad sectors on disk being written to.";
constexpr const char* kCorruptSaveText =
    "The save game is corrupted and cannot be loaded.\nDebug Info: <%s - File debug info>\nThis is usually caused "
    "either by errors during saving or bad sectors on the hard-disk.";

// The save's own failure box: its caption names the trouble and picks the
// body, into which goes the debug info "v<version> <source> <line> (<detail>)".
void save_failure(const char* caption, int line, const char* detail) {
    char info[600];
    std::snprintf(info, sizeof info, "%s (%s)", make_report_text(kSource, line), detail);
    const char* body = std::strcmp(caption, "Load Game Error") == 0          ? kCorruptSaveText
                       : std::strcmp(caption, "Error Opening Data file") == 0 ? kOpenFailureText
                                                                              : failure_template(FailureText::disk_space);
    char shown_caption[100];
    char text[2048];
    lang_sprintf(shown_caption, caption);
    lang_sprintf(text, body, info);
    show_message_box(shown_caption, text);
}

// A game object that could not be made ends the set-up with the standard
// report.
bool made(const void* object, int line) {
    if (object) return true;
    report_failure(kSource, line);
    return false;
}

}  // namespace

const char* const manager_member_names[] = {
    "human_manager.dat", "scout_manager.dat", "news.dat", "staff records.dat", "match_stats.dat",
    "player stats.dat", "club history.dat", "club records.dat", "tactics.dat", "discipline.dat",
    "awards.dat", "fine.dat", "awol.dat", "injury.dat", "national_teams.dat", "fifa_rankings.dat",
    "contract.dat", "finance.dat", "transfer.dat", "retire.dat", "media.dat", "man_conf.dat", "off.dat",
    "simulated_stats.dat", "training.dat", "squad_manager.dat",
};
const int manager_member_count = static_cast<int>(sizeof manager_member_names / sizeof manager_member_names[0]);

GAME_FILE_SERVICES game_file_services{
    [] { return get_free_disk_space_mb(nullptr); },
    [] { return get_available_memory_mb(); },
    default_write_member,
    [](const char* text, int step, int steps) { screen_manager().show_progress(text, step, steps, -1); },
};

int resource_check(int32_t disk_mb, int32_t memory_mb) {
    if (game_file_services.free_disk_mb() < disk_mb) {
        disk_full_flag = 1;
        return 0;
    }
    if (game_file_services.available_memory_mb() < memory_mb) {
        no_memory_flag = 1;
        return 0;
    }
    return 1;
}

void build_save_game_summary(uint8_t* s) {
    std::memset(s, 0, SAVE_GAME_SUMMARY_BYTES);
    update_play_time();
    // The nations played, in key-nation table order.
    for (int part = 0; part < 2; ++part) {
        char* text = reinterpret_cast<char*>(s + part * 1000);
        uint8_t flag = part == 0 ? 0x02 : 0x01;
        for (const KEY_NATION& e : key_nation_table) {
            if (!e.nation || !(e.nation->league_selection & flag)) continue;
            size_t used = std::strlen(text);
            if (used == 0) {
                std::snprintf(text, 1000, "%s", e.nation->short_name);
            } else {
                char more[200];
                lang_sprintf(more, ", <%s - Nation Name(e.g.England)>", e.nation->short_name);
                std::snprintf(text + used, 1000 - used, "%s", more);
            }
        }
    }
    std::snprintf(reinterpret_cast<char*>(s + 2000), 20, "%s", get_version_text());
    for (int i = 0; i < 16; ++i) {
        qx3_staff* m = get_human_manager_slot(i);
        if (!m || m->classification != 1) continue;
        char* name = reinterpret_cast<char*>(s + 2020 + 120 * i);
        char* club = name + 60;
        char buffer[200] = {};
        if (database.get_staff_name(m, buffer, sizeof buffer, 1)) std::snprintf(name, 60, "%s", buffer);
        if (m->club_contracted && m->nation_contracted) {
            char both[200];
            lang_sprintf(both, "<%s - Club Name(e.g.Everton)> / <%s - Club Name(e.g.England)>",
                         m->club_contracted->short_name, m->nation_contracted->short_name);
            std::snprintf(club, 60, "%s", both);
        } else if (m->club_contracted) {
            std::snprintf(club, 60, "%s", m->club_contracted->short_name);
        } else if (m->nation_contracted) {
            std::snprintf(club, 60, "%s", m->nation_contracted->short_name);
        }
    }
    current_date.write_bytes(s + 3940);
    le::put_i32(s + 3948, total_play_seconds);
    le::put_i32(s + 3952, seconds_now());
}

std::vector<uint8_t> build_general_data() {
    std::vector<uint8_t> out;
    put_i32(out, save_game_version);
    uint8_t summary[SAVE_GAME_SUMMARY_BYTES];
    build_save_game_summary(summary);
    out.insert(out.end(), summary, summary + sizeof summary);
    put_i32(out, unique_game_id);
    out.push_back(database_size);
    put_date(out, game_start_date);
    put_date(out, current_date);
    out.push_back(time_of_day);
    put_date(out, last_date);
    out.push_back(last_time_of_day);
    put_i32(out, leagues_selected);
    put_i32(out, foreground_leagues);
    put_i32(out, default_nation ? default_nation->id : -1);
    put_i32(out, static_cast<int32_t>(staff_runtime_table.size()));
    for (const STAFF_STATE& e : staff_runtime_table) {
        uint8_t b[STAFF_STATE::BYTES];
        e.write_bytes(b);
        out.insert(out.end(), b, b + sizeof b);
    }
    for (int32_t i = 0; i < database.club_count; ++i) {
        uint8_t b[CLUB_STATE::BYTES];
        CLUB_STATE c;
        if (i < static_cast<int32_t>(club_runtime_table.size())) c = club_runtime_table[static_cast<size_t>(i)];
        c.write_bytes(b);
        out.insert(out.end(), b, b + sizeof b);
    }
    for (int32_t i = 0; i < database.club_count; ++i)
        put_i32(out, i < static_cast<int32_t>(club_reputation_order.size()) ? club_reputation_order[static_cast<size_t>(i)]
                                                                            : i);
    return out;
}

int read_general_data(const uint8_t* bytes, size_t size, std::string* error) {
    auto fail = [&](const char* detail) {
        if (error) *error = detail;
        return 0;
    };
    READER r{{bytes, size}};
    int32_t version;
    if (!r.i32(&version)) return fail("load_game_data(): unable to read in the save_game_version id");
    const int32_t v = version < 0 ? -version : version;
    if (v < OLDEST_SAVE_GAME_VERSION || v > SAVE_GAME_VERSION)
        return fail("load_game_data(): the save_game_version id is not one this game reads");
    int32_t play_seconds = total_play_seconds;
    if (v >= 253987) {
        const uint8_t* summary;
        size_t length = v >= 253991 ? 3956 : 3952;
        if (!r.take(length, &summary)) return fail("load_game_data(): unable to read in the save game summary");
        if (length == 3956) play_seconds = le::get_i32(summary + 3948);
    }
    int32_t game_id;
    uint8_t db_size, slot, last_slot;
    DATE start, today, last;
    int32_t selected, foreground, nation_id, n;
    if (!r.i32(&game_id)) return fail("load_game_data(): unable to read in the unique game id");
    if (!r.u8(&db_size)) return fail("load_game_data(): unable to read in the database size");
    if (!r.date(&start) || !r.date(&today)) return fail("load_game_data(): unable to read in the date");
    if (!r.u8(&slot)) return fail("load_game_data(): unable to read in the time of day");
    if (!r.date(&last)) return fail("load_game_data(): unable to read in the last date");
    if (!r.u8(&last_slot)) return fail("load_game_data(): unable to read in the last time of day");
    if (!r.i32(&selected)) return fail("load_game_data(): unable to read in the number of leagues selected");
    if (!r.i32(&foreground))
        return fail("load_game_data(): unable to read in the number of foreground leagues selected");
    if (!r.i32(&nation_id)) return fail("load_game_data(): unable to read in the default nation id");
    if (!r.i32(&n)) return fail("load_game_data(): unable to read in staff runtime data counter");
    // The counts must fit the loaded database: the daily work indexes the
    // staff table by staff id and the default nation by its id.
    if (nation_id >= database.nation_count) return fail("load_game_data(): the default nation id is not in the database");
    if (n < database.staff_count || static_cast<size_t>(n) > r.left / STAFF_STATE::BYTES)
        return fail("load_game_data(): the staff runtime data does not fit the database");
    std::vector<STAFF_STATE> staff(static_cast<size_t>(n));
    for (STAFF_STATE& e : staff) {
        const uint8_t* at;
        if (!r.take(STAFF_STATE::BYTES, &at)) return fail("load_game_data(): unable to read in staff runtime data");
        e = STAFF_STATE::read_bytes(at);
    }
    if (v < 253976)
        for (int32_t i = 0; i < database.staff_count; ++i) staff[static_cast<size_t>(i)].interest_flags &= 0x7F;
    const size_t clubs = static_cast<size_t>(std::max(0, database.club_count));
    std::vector<CLUB_STATE> club_states(clubs);
    std::vector<int32_t> order(clubs);
    bool rebuild_order = false;
    if (v >= 253986) {
        for (CLUB_STATE& c : club_states) {
            const uint8_t* at;
            if (!r.take(CLUB_STATE::BYTES, &at)) return fail("load_game_data(): unable to read in club runtime data");
            c = CLUB_STATE::read_bytes(at);
        }
        for (int32_t& id : order) {
            // A short reputation order has the standard report, not the
            // corrupted-save box: no detail text.
            if (!r.i32(&id)) return fail("");
            if (id < 0 || id >= database.club_count)
                return fail("load_game_data(): the club reputation order names no club of the database");
        }
    } else {
        rebuild_order = true;
    }
    // Everything read and checked: the game state takes it.
    save_game_version = version;
    total_play_seconds = play_seconds;
    play_timer_start = seconds_now();
    unique_game_id = game_id;
    database_size = db_size;
    game_start_date = start;
    current_date = today;
    time_of_day = slot;
    last_date = last;
    last_time_of_day = last_slot;
    leagues_selected = selected;
    foreground_leagues = foreground;
    default_nation = nation_id >= 0 ? &database.nations[nation_id] : nullptr;
    staff_runtime_table = std::move(staff);
    club_runtime_table = std::move(club_states);
    club_reputation_order = std::move(order);
    if (rebuild_order) sort_club_order(1);
    return 1;
}

int32_t save_game_data(const char* path, int32_t kind) {
    GAME_FILE_SERVICES& s = game_file_services;
    save_game_version = -SAVE_GAME_VERSION;
    if (!path || !path[0] || !resource_check(25, 1)) return 0;
    const std::string temp = database_temp_folder();
    // The save is built under a staged name beside the file and moved into
    // place when whole; a link or folder planted at that name stops it.
    const std::string staged = std::string(path) + ".tmpsave";
    const BESIDE_RESULT cleared = clear_staged_name(staged);
    const int format = game_config && game_config->has_option(OPT_SAVE_UNCOMPRESSED) ? ZIP_FORMAT_PLAIN : ZIP_FORMAT_RLE;
    auto give_up = [&]() -> int32_t {
        clear_staged_name(staged);
        return 0;
    };
    if (cleared != BESIDE_RESULT::ok || !save_database_to_archive(staged.c_str(), kind, format)) {
        report_failure(kSource, 400);
        return give_up();
    }
    char progress[100];
    lang_sprintf(progress, "Saving game data");
    auto step = [&](int k) {
        s.show_progress(progress, k, SAVE_STEPS);
        return resource_check(25, k == 17 ? 25 : 1);
    };
    // Step 1: "general.dat".
    if (!step(1)) return give_up();
    {
        std::vector<uint8_t> general = build_general_data();
        ZFILE* z = zopen(staged.c_str(), "general.dat", 1, kind, format);
        if (!z) {
            save_failure("Error Opening Data file", 420, "save_game_data() : unable to open the general data file");
            return give_up();
        }
        bool ok = zwrite(general.data(), 1, general.size(), z) == general.size();
        ok = zclose(&z) && ok;
        if (!ok) {
            save_failure("Disk Space Error", 426, "save_game_data(): unable to write out the save game summary");
            return give_up();
        }
    }
    // Steps 2-33: every manager's member and the working files written just
    // before packing, in the save's order.
    int member = 0;
    auto write = [&](int k, int members) {
        if (!step(k)) return false;
        for (int i = 0; i < members; ++i, ++member)
            if (!s.write_member(staged.c_str(), manager_member_names[member], kind, format)) {
                report_failure(kSource, 440 + k);
                return false;
            }
        return true;
    };
    auto work_file = [&](int k, bool written) {
        if (!step(k)) return false;
        if (!written) report_failure(kSource, 450 + k);
        return written;
    };
    if (!write(2, 2) || !write(4, 1)) return give_up();
    if (!work_file(5, !friendly_manager || friendly_manager->save_file()) ||
        !work_file(6, !uefa_seeding || uefa_seeding->save()) ||
        !work_file(7, !conmebol_seeding || conmebol_seeding->save()))
        return give_up();
    if (!write(8, 1) || !write(9, 1) || !write(10, 1) || !write(11, 1) || !write(12, 1) || !write(13, 1))
        return give_up();
    if (!work_file(14, !host_country || host_country->save())) return give_up();
    if (!write(15, 1) || !write(16, 1) || !write(17, 1) || !write(18, 1) || !write(19, 1) || !write(20, 2))
        return give_up();
    if (!work_file(21, !stadium_manager || stadium_manager->save_to_disk())) return give_up();
    if (!work_file(22, !fix_man || fix_man->save(1))) return give_up();
    if (!work_file(23, save_key_nation_comps() != 0)) return give_up();
    for (int k = 24; k <= 33; ++k)
        if (!write(k, 1)) return give_up();
    // Step 34: the working files.
    if (!step(34)) return give_up();
    if (!zpack(staged.c_str(), temp.c_str(), "*.tmp", kind, format)) {
        save_failure("Disk Space Error", 470, "save_game_data(): unable to pack the temporary files");
        return give_up();
    }
    // The ability spread of player development follows the working files.
    if (!save_ability_distribution(staged.c_str(), kind, format)) {
        report_failure(kSource, __LINE__);
        return give_up();
    }
    if (!zreplace(staged.c_str(), path)) {
        report_failure(kSource, 475);
        return give_up();
    }
    if (hall_of_fame) hall_of_fame->save();
    game_has_save_name = 1;
    game_changed_since_save = 0;
    last_save_date = current_date;
    return 1;
}

int32_t load_game_data(const char* path) {
    GAME_FILE_SERVICES& s = game_file_services;
    if (!path || !resource_check(25, 50)) return 0;
    clear_past_meetings_caches();
    forget_simulated_stats_reset();
    const std::string temp = database_temp_folder();
    if (database.nations) free_database();
    if (!load_database_from_archive(path, 1)) return 0;
    char progress[100];
    lang_sprintf(progress, "Loading game data");
    auto step = [&](int k, int32_t disk) {
        s.show_progress(progress, k, LOAD_STEPS);
        return resource_check(disk, 25);
    };
    // Step 1: the working files' room; the limit is never below 25 MB.
    int64_t tmp_mb = zget_size(path, "*.tmp") / 1048576;
    if (!step(1, static_cast<int32_t>(std::max<int64_t>(25, tmp_mb)))) return 0;
    delete_temp_files("*.tmp");
    // Step 2.
    if (!step(2, 25)) return 0;
    if (!zextract(path, temp.c_str(), "*.tmp")) {
        save_failure("Disk Space Error", 500, "load_game_data(): unable to unpack the temporary files");
        return 0;
    }
    // Step 3: "general.dat".
    if (!step(3, 25)) return 0;
    {
        ZFILE* z = zopen(path, "general.dat", 0, 0, 0);
        if (!z) {
            save_failure("Load Game Error", 510, "load_game_data() : unable to open the general data file");
            return 0;
        }
        std::vector<uint8_t> bytes;
        uint8_t chunk[65536];
        for (;;) {
            size_t got = zread(chunk, 1, sizeof chunk, z);
            bytes.insert(bytes.end(), chunk, chunk + got);
            if (got < sizeof chunk) break;
        }
        zclose(&z);
        const DATE loading_date = current_date;
        std::string error;
        if (!read_general_data(bytes.data(), bytes.size(), &error)) {
            if (error.empty())
                report_failure(kSource, 522);
            else
                save_failure("Load Game Error", 520, error.c_str());
            return 0;
        }
        // The key-nation table is built with the date in force when the
        // load began; the saved date follows.
        const DATE saved_date = current_date;
        current_date = loading_date;
        if (!step(4, 25)) return 0;
        build_nation_name_ranges();
        if (!step(5, 25)) return 0;
        if (!build_key_nation_table()) {
            report_failure(kSource, 530);
            return 0;
        }
        current_date = saved_date;
    }
    if (!step(6, 25)) return 0;
    if (!assign_key_nation_indexes()) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    // Steps 7-42: the game's objects.
    if (!step(7, 25)) return 0;
    delete tactics;
    tactics = new (std::nothrow) TACTICS(path);
    if (!made(tactics, __LINE__)) return 0;
    if (!step(8, 25)) return 0;
    delete human_manager;
    human_manager = new (std::nothrow) HUMAN_MANAGER(path);
    if (!made(human_manager, __LINE__)) return 0;
    if (!step(9, 25)) return 0;
    if (!step(10, 25)) return 0;
    delete news_store;
    news_store = new (std::nothrow) NEWS(path);
    if (!made(news_store, __LINE__)) return 0;
    if (!news_store->load_error.empty()) {
        save_failure("Load Game Error", __LINE__, news_store->load_error.c_str());
        return 0;
    }
    if (!step(11, 25)) return 0;
    delete friendly_manager;
    friendly_manager = new (std::nothrow) FRIENDLY();
    if (!made(friendly_manager, __LINE__)) return 0;
    if (!step(12, 25)) return 0;
    delete uefa_seeding;
    uefa_seeding = new (std::nothrow) UEFA_SEEDING();
    if (!made(uefa_seeding, __LINE__)) return 0;
    if (!step(13, 25)) return 0;
    delete conmebol_seeding;
    conmebol_seeding = new (std::nothrow) CONMEBOL_SEEDING();
    if (!made(conmebol_seeding, __LINE__)) return 0;
    if (!step(14, 25)) return 0;
    delete staff_records;
    staff_records = new (std::nothrow) STAFF_RECORDS(path);
    if (!made(staff_records, __LINE__)) return 0;
    if (!step(15, 25)) return 0;
    delete match_stats;
    match_stats = new (std::nothrow) MATCH_STATS(path, MATCH_STATS_NORMAL);
    if (!made(match_stats, __LINE__)) return 0;
    if (!step(16, 25)) return 0;
    delete club_records;
    club_records = new (std::nothrow) CLUB_RECORDS(path);
    if (!made(club_records, __LINE__)) return 0;
    if (club_records->load_failed) {
        save_failure("Load Game Error", __LINE__, club_records->load_error.c_str());
        return 0;
    }
    if (!step(17, 25)) return 0;
    delete player_stats;
    player_stats = new (std::nothrow) PLAYER_STATS(path);
    if (!made(player_stats, __LINE__)) return 0;
    if (player_stats->load_failed) {
        save_failure("Load Game Error", __LINE__, "load_game_data() : the player statistics are damaged");
        return 0;
    }
    if (!step(18, 25)) return 0;
    delete club_history;
    club_history = new (std::nothrow) CLUB_HISTORY(path);
    if (!made(club_history, __LINE__)) return 0;
    if (club_history->load_failed) {
        save_failure("Load Game Error", __LINE__, "load_game_data() : the club history is damaged");
        return 0;
    }
    if (!step(19, 25)) return 0;
    delete host_country;
    host_country = new (std::nothrow) HOST_COUNTRY();
    if (!made(host_country, __LINE__)) return 0;
    if (!step(20, 25)) return 0;
    delete discipline_manager;
    discipline_manager = new (std::nothrow) DISCIPLINE_MANAGER(path);
    if (!made(discipline_manager, __LINE__)) return 0;
    if (!discipline_manager->load_error.empty()) {
        save_failure("Load Game Error", __LINE__, discipline_manager->load_error.c_str());
        return 0;
    }
    for (int k = 21; k <= 22; ++k)
        if (!step(k, 25)) return 0;
    if (!step(23, 25)) return 0;
    delete awol_manager;
    awol_manager = new (std::nothrow) AWOL_MANAGER(path);
    if (!made(awol_manager, __LINE__)) return 0;
    if (!awol_manager->load_error.empty()) {
        save_failure("Load Game Error", __LINE__, awol_manager->load_error.c_str());
        return 0;
    }
    if (!step(24, 25)) return 0;
    delete injury_manager;
    injury_manager = new (std::nothrow) INJURY_MANAGER(path);
    if (!made(injury_manager, __LINE__)) return 0;
    if (!injury_manager->load_error.empty()) {
        save_failure("Load Game Error", __LINE__, injury_manager->load_error.c_str());
        return 0;
    }
    if (!step(25, 25)) return 0;
    if (!step(26, 25)) return 0;
    delete virtual_staff;
    virtual_staff = new (std::nothrow) VIRTUAL_STAFF();
    if (!made(virtual_staff, __LINE__)) return 0;
    if (!step(27, 25)) return 0;
    delete stadium_manager;
    stadium_manager = new (std::nothrow) STADIUM();
    if (!made(stadium_manager, __LINE__)) return 0;
    if (!step(28, 25)) return 0;
    delete fix_man;
    fix_man = new (std::nothrow) FIX_MAN(static_cast<int16_t>(current_date.year), nullptr, 1);
    if (!made(fix_man, __LINE__)) return 0;
    if (!step(29, 25)) return 0;
    if (!create_key_nation_comps()) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    if (!step(30, 25)) return 0;
    if (!build_competition_table()) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    if (!step(31, 25)) return 0;
    delete squad_manager;
    squad_manager = new (std::nothrow) SQUAD_MANAGER(path);
    if (!made(squad_manager, __LINE__)) return 0;
    if (!step(32, 25)) return 0;
    delete reserve_comp;
    reserve_comp = new (std::nothrow) RESERVE_COMP(path);
    if (!made(reserve_comp, __LINE__)) return 0;
    reserve_comp->create_companions();
    for (int k = 33; k <= 34; ++k)
        if (!step(k, 25)) return 0;
    if (!step(35, 25)) return 0;
    delete transfer_manager;
    transfer_manager = new (std::nothrow) TRANSFER_MANAGER(path);
    if (!made(transfer_manager, __LINE__)) return 0;
    if (!step(36, 25)) return 0;
    delete player_regen;
    player_regen = new (std::nothrow) PLAYER_REGEN(path);
    if (!made(player_regen, __LINE__)) return 0;
    if (!player_regen->load_error.empty()) {
        save_failure("Load Game Error", __LINE__, player_regen->load_error.c_str());
        return 0;
    }
    for (int k = 37; k <= 38; ++k)
        if (!step(k, 25)) return 0;
    {
        std::string error;
        if (load_ability_distribution(path, &error) < 0) {
            save_failure("Load Game Error", __LINE__, error.c_str());
            return 0;
        }
    }
    if (!step(39, 25)) return 0;
    delete officials_manager;
    officials_manager = new (std::nothrow) OFFICIALS_MANAGER(path);
    if (!made(officials_manager, __LINE__)) return 0;
    if (!officials_manager->load_error.empty()) {
        save_failure("Load Game Error", __LINE__, officials_manager->load_error.c_str());
        return 0;
    }
    if (!step(40, 25)) return 0;
    delete simulated_stats;
    simulated_stats = new (std::nothrow) SIMULATED_STATS(path);
    if (!made(simulated_stats, __LINE__)) return 0;
    if (!step(41, 25)) return 0;
    delete game_weather;
    game_weather = new (std::nothrow) WEATHER();
    if (!made(game_weather, __LINE__)) return 0;
    if (!step(42, 25)) return 0;
    // Saves of older versions had other attribute scales.
    if ((save_game_version < 0 ? -save_game_version : save_game_version) < 254002)
        for (int32_t i = 0; i < database.staff_count; ++i) rebalance_player_attributes(&database.staff[i]);
    if (!step(42, 25)) return 0;
    delete media_pundits;
    media_pundits = new (std::nothrow) MEDIA_PUNDITS();
    if (!made(media_pundits, __LINE__)) return 0;
    game_in_progress = 1;
    game_has_save_name = 1;
    game_changed_since_save = 0;
    last_save_date = current_date;
    return 1;
}
