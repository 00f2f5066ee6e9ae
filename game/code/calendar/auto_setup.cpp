#include "auto_setup.h"

#include "Database.h"
#include "Database_clubs.h"
#include "Database_languages.h"
#include "Database_name_draws.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "Langlib.h"
#include "Setup_screens.h"
#include "errors.h"
#include "game.h"
#include "game_config.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "human_manager.h"
#include "key_nation.h"
#include "os.h"
#include "scrman.h"
#include "startup.h"
#include "utils.h"
#include "well_known.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

uint8_t match_engine_enabled = 1;

namespace {

constexpr const char* kSource = "Setup.cpp";

bool is_nation(const qx3_nation* n, int32_t index) {
    return index >= 0 && index < database.nation_count && n == &database.nations[index];
}

bool in_row(const qx3_nation* n, std::initializer_list<int32_t> row) {
    for (int32_t i : row)
        if (is_nation(n, i)) return true;
    return false;
}

bool contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// The key in upper case over its full length.
bool has_key(const std::string& line, const char* key) {
    const size_t n = std::strlen(key);
    if (line.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != key[i]) return false;
    return true;
}

bool minimum_size() { return game_config && game_config->has_option(OPT_DATABASE_MINIMUM); }

// The database and a fresh selection, before the first league line.
void prepare_selection() {
    if (database.nations) return;
    if (!load_database_from_folder(get_folder_path("QX3_DATA"), 1)) report_fatal(kSource, 2700);
    if (game_config) game_config->save();
    for (int32_t i = 0; i < database.nation_count; ++i) database.nations[i].league_selection = 0;
    leagues_selected = foreground_leagues = 0;
    default_nation = nullptr;
    if (!build_key_nation_table()) report_fatal(kSource, 2706);
}

void apply_leagues(const std::string& value, bool foreground) {
    prepare_selection();
    const uint8_t extra = minimum_size() ? 0 : 0x04;
    for (KEY_NATION& e : key_nation_table) {
        qx3_nation* n = e.nation;
        if (!n || !e.create_comps) continue;
        const std::string tla = get_nation_three_letter_name(n);
        const bool region = matches_region_words(n, value.c_str()) != 0;
        if ((!tla.empty() && contains(value, tla.c_str())) || region) {
            if (foreground) {
                if (n->league_selection == 0) {
                    n->league_selection = static_cast<uint8_t>(0x02 | extra);
                    ++leagues_selected;
                    ++foreground_leagues;
                } else if (n->league_selection == 1) {
                    n->league_selection = static_cast<uint8_t>(0x02 | extra);
                    ++foreground_leagues;
                }
            } else {
                if (n->league_selection == 0) {
                    n->league_selection = static_cast<uint8_t>(0x01 | extra);
                    ++leagues_selected;
                } else if (n->league_selection == 2) {
                    n->league_selection = static_cast<uint8_t>(0x01 | extra);
                    --foreground_leagues;
                }
            }
        }
        if (foreground && !default_nation &&
            ((!tla.empty() && value.compare(0, tla.size(), tla) == 0) || region))
            default_nation = n;
    }
}

}  // namespace

int32_t matches_region_words(const qx3_nation* n, const char* value_text) {
    using namespace well_known;
    const std::string value = value_text ? value_text : "";
    if (contains(value, "ALL")) return 1;
    if (contains(value, ",EUROPE") || contains(value, ", EUROPE") || value.compare(0, 6, "EUROPE") == 0)
        return in_row(n, {ENGLAND, SCOTLAND, NORTHERN_IRELAND, REPUBLIC_OF_IRELAND, WALES, FRANCE, SPAIN, ITALY,
                          GERMANY, HOLLAND, BELGIUM, PORTUGAL, TURKEY, GREECE});
    if (contains(value, "EASTERN_EUROPE")) return in_row(n, {RUSSIA, CROATIA, POLAND});
    if (contains(value, "SCANDINAVIA")) return in_row(n, {SWEDEN, NORWAY, FINLAND, DENMARK});
    if (contains(value, "AMERICAS")) return in_row(n, {BRAZIL, ARGENTINA, UNITED_STATES});
    if (contains(value, "ASIA")) return in_row(n, {AUSTRALIA, JAPAN});
    return 0;
}

int32_t create_auto_setup_game(const char* file, const char* quick_start_name) {
    // 1. The file.
    if (!file) {
        report_failure(kSource, 2760);
        return 0;
    }
    FILE* f = std::fopen(file, "r");
    if (!f) {
        report_failure(kSource, 2765);
        return 0;
    }
    // 2. Every line in order.
    int32_t holiday = 0;
    char buffer[1000];
    while (read_config_line(f, buffer, sizeof buffer)) {
        trim_control_chars(buffer);
        std::string line;
        for (const char* c = buffer; *c; ++c)
            if (*c != ' ') line += *c;
        auto value_of = [&](const char* key) { return line.substr(std::strlen(key)); };
        if (has_key(line, "DATABASE=")) {
            const std::string v = value_of("DATABASE=");
            if (!game_config) continue;
            if (contains(v, "NORMAL")) game_config->set_option(OPT_DATABASE_NORMAL);
            else if (contains(v, "MINIMUM")) game_config->set_option(OPT_DATABASE_MINIMUM);
            else if (contains(v, "MAXIMUM")) game_config->set_option(OPT_DATABASE_MAXIMUM);
        } else if (has_key(line, "MATCH_STATS=")) {
            const std::string v = value_of("MATCH_STATS=");
            if (!game_config) continue;
            if (contains(v, "NORMAL")) game_config->set_option(OPT_MATCHES_10000);
            else if (contains(v, "SMALL")) game_config->set_option(OPT_MATCHES_5000);
            else if (contains(v, "LARGE")) game_config->set_option(OPT_MATCHES_20000);
        } else if (has_key(line, "FOREGROUND_LEAGUES=")) {
            apply_leagues(value_of("FOREGROUND_LEAGUES="), true);
        } else if (has_key(line, "BACKGROUND_LEAGUES=")) {
            apply_leagues(value_of("BACKGROUND_LEAGUES="), false);
        } else if (has_key(line, "LANGUAGE=")) {
            static const char* const codes[11] = {"ENG_UK", "ENG_US", "FRA", "DEU", "ITA", "ESP",
                                                  "DAN",    "NED",    "NOR", "POR", "SVE"};
            const std::string v = value_of("LANGUAGE=");
            for (int32_t id = 0; id <= 10; ++id) {
                if (!is_language_available(id)) continue;
                if (id >= 1 && database.nations && !has_database_language(id)) continue;
                if (!contains(v, codes[id])) continue;
                if (game_config) {
                    game_config->set_language(id);
                    game_config->save();
                }
                break;
            }
        } else if (has_key(line, "ENABLE_MATCH_ENGINE=")) {
            const std::string v = value_of("ENABLE_MATCH_ENGINE=");
            if (contains(v, "YES")) match_engine_enabled = 1;
            else if (contains(v, "NO")) match_engine_enabled = 0;
        } else if (has_key(line, "ENABLE_COMPUTER_BIDS=")) {
            const std::string v = value_of("ENABLE_COMPUTER_BIDS=");
            if (contains(v, "YES")) computer_bids_enabled = 1;
            else if (contains(v, "NO")) computer_bids_enabled = 0;
        } else if (has_key(line, "ON_HOLIDAY=")) {
            const std::string v = value_of("ON_HOLIDAY=");
            if (contains(v, "YES")) holiday = 1;
            else if (contains(v, "NO")) holiday = 0;
        }
    }
    std::fclose(f);
    // 3. A usable selection.
    if (leagues_selected <= 0 || foreground_leagues <= 0 || !default_nation ||
        !(default_nation->league_selection & 0x02))
        return 0;
    // 4. The game.
    fresh_game = 1;
    if (!new_game()) report_fatal(kSource, 2840);
    // 5. A quick-start file.
    if (quick_start_name) {
        const std::string name = std::string(quick_start_name) + ".qst";
        const std::string path = make_data_path("QX3_QSTART", name.c_str());
        const int32_t saved = save_game_data(path.c_str(), 23);
        destroy_game_data(1);
        return saved ? 1 : 0;
    }
    // 6. A game to play at once.
    if (game_config)
        std::snprintf(game_config->saved_game_name, sizeof game_config->saved_game_name, "%s", "auto setup game");
    game_has_save_name = 1;
    last_save_date = current_date;
    MANAGER_VIEW& view = screen_manager().current_view();
    if (view.manager) return 0;
    qx3_staff* m = find_free_human_manager_slot();
    if (!m) return 0;
    // 6.4 first, bounded: a club of a foreground nation that takes part.
    qx3_club* club = nullptr;
    for (int draw = 0; draw < AUTO_SETUP_CLUB_DRAWS && database.club_count > 0 && !club; ++draw) {
        qx3_club* c = &database.clubs[get_random(database.club_count)];
        if (!is_national_team(c) && c->nation && (c->nation->league_selection & 0x02) && is_club_active(c)) club = c;
    }
    if (!club) return 0;
    view.manager = m;
    if (m->common_name) m->common_name->name[0] = 0;
    const DATE born = DATE::from_day_month_year(1, 0, 1965, -1);
    m->date_of_birth.day = born.day;
    m->date_of_birth.year = born.year;
    m->date_of_birth.leap = born.leap;
    m->year_of_birth = 1965;
    m->nation_contracted = nullptr;
    m->club_contracted = nullptr;
    m->classification = 1;
    if (human_manager) {
        human_manager->reset_manager(m);
        human_manager->set_on_holiday(m, holiday);
    }
    m->nation = club->nation;
    if (qx3_name* first = get_random_first_name(club->nation)) {
        if (m->first_name) std::snprintf(m->first_name->name, sizeof m->first_name->name, "%s", first->name);
    }
    if (qx3_name* second = get_random_second_name(club->nation)) {
        if (m->second_name) std::snprintf(m->second_name->name, sizeof m->second_name->name, "%s", second->name);
    }
    return appoint_human_manager(m, club);
}
