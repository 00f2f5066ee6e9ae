// The whole shaping of a new game on the shipped full world, in the new
// game's order: reduce the staff and clubs, link the B teams, build the name
// ranges, prune the histories, sort the club order, initialise the players
// and, when asked, make them fictional. Afterwards every table is walked.
#include "Database.h"
#include "Database_attributes.h"
#include "Database_clubs.h"
#include "Database_fictional.h"
#include "Database_name_draws.h"
#include "Database_order.h"
#include "Database_players.h"
#include "Database_reduce.h"
#include "game_state.h"
#include "utils.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct TEMP_FOLDER {
    std::string path;
    TEMP_FOLDER() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qxshape-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
        setenv("QX3_TEMP", path.c_str(), 1);
    }
    ~TEMP_FOLDER() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// Checks that every link of a record points into the table it belongs to.
struct LINK_CHECK {
    DB_LINK_TARGETS targets;
    std::string where;
    std::vector<std::string>* faults;
    void i8(int8_t&) {}
    void u8(uint8_t&) {}
    void i16(int16_t&) {}
    void u16(uint16_t&) {}
    void i32(int32_t&) {}
    void f64(double&) {}
    void text(char*, int) {}
    void bytes(uint8_t*, int) {}
    void date(DB_DATE&) {}
    template <class T> void check(T* field, DB_TABLE table) {
        if (!field) return;
        int k = static_cast<int>(table);
        const T* base = static_cast<const T*>(targets.base[k]);
        if (!base || field < base || field >= base + targets.count[k])
            if (faults->size() < 20) faults->push_back(where + " links outside " + db_table_name(table));
    }
    template <class T> void link(T*& field, DB_TABLE table, DB_RANGE) { check(field, table); }
    template <class T> void squad_link(T*& field) { check(field, DB_TABLE::staff); }
};

template <class R> void check_table(R* table, int32_t count, const char* what, const DB_LINK_TARGETS& targets,
                                    std::vector<std::string>& faults) {
    for (int32_t i = 0; i < count; ++i) {
        if (table[i].id != i && faults.size() < 20)
            faults.push_back(std::string(what) + " " + std::to_string(i) + " has id " + std::to_string(table[i].id));
        LINK_CHECK v{targets, std::string(what) + " " + std::to_string(i), &faults};
        visit_fields(v, table[i]);
    }
}

// Every id equals its index and every link points into its table.
std::vector<std::string> walk_every_table() {
    DATABASE& d = database;
    std::vector<std::string> faults;
    DB_LINK_TARGETS t = d.link_targets();
    check_table(d.continents, d.continent_count, "continent", t, faults);
    check_table(d.nations, d.nation_count, "nation", t, faults);
    check_table(d.cities, d.city_count, "city", t, faults);
    check_table(d.stadiums, d.stadium_count, "stadium", t, faults);
    check_table(d.clubs, d.club_count, "club", t, faults);
    check_table(d.staff, d.staff_count, "staff", t, faults);
    check_table(d.non_players, d.non_player_count, "non-player", t, faults);
    check_table(d.players, d.player_count, "player", t, faults);
    check_table(d.preferences, d.preference_count, "preferences", t, faults);
    check_table(d.staff_histories, d.staff_history_count, "staff history", t, faults);
    check_table(d.club_comps, d.club_comp_count, "competition", t, faults);
    check_table(d.comp_histories, d.comp_history_count, "competition history", t, faults);
    check_table(d.staff_comps, d.staff_comp_count, "staff competition", t, faults);
    check_table(d.staff_comp_histories, d.staff_comp_history_count, "staff competition history", t, faults);
    check_table(d.officials, d.official_count, "official", t, faults);
    check_table(d.colours, d.colour_count, "colour", t, faults);
    check_table(d.first_names, d.first_name_count, "first name", t, faults);
    check_table(d.second_names, d.second_name_count, "second name", t, faults);
    check_table(d.common_names, d.common_name_count, "common name", t, faults);
    for (int32_t i = 0; i < d.staff_comp_history_count; ++i) {
        const qx3_staff_comp_history& h = d.staff_comp_histories[i];
        for (int32_t id : {h.winners.staff, h.runners_up.staff, h.third_place.staff})
            if ((id < -1 || id >= d.staff_count) && faults.size() < 20)
                faults.push_back("staff competition history " + std::to_string(i) + " names staff " + std::to_string(id));
    }
    if (d.national_sides != d.clubs + (d.club_count - d.national_side_count)) faults.push_back("national sides view");
    if (d.nation_comp_history_count < 0 || d.nation_comp_history_count > d.comp_history_count ||
        d.nation_comp_histories != d.comp_histories + (d.comp_history_count - d.nation_comp_history_count))
        faults.push_back("nation history view");
    if (static_cast<int32_t>(d.club_index_map.size()) != d.club_count) faults.push_back("club index map size");
    return faults;
}

// Every value the initialisation promises lies in its range.
std::vector<std::string> check_ranges(const DATE& join_limit) {
    DATABASE& d = database;
    std::vector<std::string> faults;
    auto fault = [&](int32_t i, const std::string& what) {
        if (faults.size() < 20) faults.push_back("staff " + std::to_string(i) + ": " + what);
    };
    auto rating = [](int v) { return v >= 1 && v <= 20; };
    for (int32_t i = 0; i < d.staff_count - DB_HUMAN_MANAGERS; ++i) {
        const qx3_staff& s = d.staff[i];
        if (!s.nation) fault(i, "no nation");
        if (is_name_to_draw(s.first_name) || is_name_to_draw(s.second_name) || is_name_to_draw(s.common_name))
            fault(i, "a name still to draw");
        if (s.year_of_birth < 14 || s.year_of_birth > 80) fault(i, "age " + std::to_string(s.year_of_birth));
        for (int8_t b : {s.adaptability, s.ambition, s.determination, s.loyalty, s.pressure, s.professionalism,
                         s.sportsmanship, s.temperament})
            if (!rating(b)) fault(i, "personality " + std::to_string(b));
        DATE joined;
        joined.day = s.club_date_joined.day;
        joined.year = s.club_date_joined.year;
        if (joined > join_limit) fault(i, "joined after the limit");
        for (const DB_DATE* e : {&s.club_contract_expires, &s.nation_contract_expires})
            if (!(e->year >= 1999 && e->year <= 2010) && !(e->year == 1900 && e->day == 31)) fault(i, "expiry");
        if (!s.player && !s.non_player) continue;
        if (s.club_job == 0 && s.nation_job == 0 && s.non_player) fault(i, "no job");
        if (const qx3_staff_player* p = s.player) {
            if (p->current_ability < 1 || p->current_ability > 200) fault(i, "ability");
            if (p->potential_ability < 1 || p->potential_ability > 200) fault(i, "potential");
            for (int16_t r : {p->current_reputation, p->home_reputation, p->world_reputation})
                if (r < 50 || r > 10000) fault(i, "player reputation " + std::to_string(r));
            bool natural = false;
            for (int8_t v : p->positions) {
                natural |= v == 20;
                if (v < 0 || v > 20) fault(i, "position rating");
            }
            if (!natural) fault(i, "no natural position");
            if (p->positions[PP_GOALKEEPER] != 20 && p->sides[PS_RIGHT] != 20 && p->sides[PS_LEFT] != 20 &&
                p->sides[PS_CENTRAL] != 20)
                fault(i, "no side");
            if (p->attributes[PA_LEFT_FOOT] != 20 && p->attributes[PA_RIGHT_FOOT] != 20) fault(i, "no strong foot");
            ATTRIBUTE_ENTRY list[ATTRIBUTE_LIST_SIZE];
            build_player_attribute_list(p, &s, list, nullptr, nullptr, nullptr);
            for (int e = PLAYER_LIST_ATTRIBUTES; e < PLAYER_LIST_ENTRIES; ++e) {
                bool relative = e >= PLAYER_LIST_RELATIVE_FIRST && e <= PLAYER_LIST_RELATIVE_LAST;
                int v = list[e].value;
                if (relative ? (v < -125 || v > 125) : !rating(v)) fault(i, "attribute entry " + std::to_string(e));
            }
            if (p->morale != 10) fault(i, "morale");
        }
        if (const qx3_staff_non_player* np = s.non_player) {
            if (np->current_ability < 0 || np->current_ability > 200) fault(i, "non-player ability");
            if (np->potential_ability < 1 || np->potential_ability > 200) fault(i, "non-player potential");
            for (int16_t r : {np->current_reputation, np->home_reputation, np->world_reputation})
                if (r < 1 || r > 10000) fault(i, "non-player reputation");
            ATTRIBUTE_ENTRY list[ATTRIBUTE_LIST_SIZE];
            build_non_player_attribute_list(np, &s, list, nullptr);
            for (int e = 0; e < NON_PLAYER_LIST_ENTRIES; ++e) {
                int v = list[e].value;
                if (e >= NON_PLAYER_LIST_RELATIVE ? (v < -125 || v > 125) : !rating(v))
                    fault(i, "rating entry " + std::to_string(e));
            }
            for (const qx3_staff* m : np->preferred_players)
                if (m) fault(i, "favoured player left");
            if (np->preferred_formation < -1 || np->preferred_formation > 9) fault(i, "formation");
        }
    }
    return faults;
}

// The bytes of the tables the shaping changes.
std::vector<uint8_t> table_bytes() {
    DATABASE& d = database;
    DB_LINK_TARGETS t = d.link_targets();
    std::vector<uint8_t> out;
    auto add = [&](auto* table, int32_t count) {
        using R = std::remove_pointer_t<decltype(table)>;
        constexpr size_t size = db_record_size<R>();
        size_t at = out.size();
        out.resize(at + size * static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) encode_record(table[i], out.data() + at + size * i, t);
    };
    add(d.clubs, d.club_count);
    add(d.staff, d.staff_count);
    add(d.players, d.player_count);
    add(d.non_players, d.non_player_count);
    add(d.preferences, d.preference_count);
    add(d.comp_histories, d.comp_history_count);
    add(d.staff_histories, d.staff_history_count);
    add(d.nations, d.nation_count);
    for (int32_t id : club_reputation_order) {
        uint8_t b[4];
        le::put_i32(b, id);
        out.insert(out.end(), b, b + 4);
    }
    for (int32_t m : d.club_index_map) {
        uint8_t b[4];
        le::put_i32(b, m);
        out.insert(out.end(), b, b + 4);
    }
    return out;
}

class ShapingTest : public ::testing::TestWithParam<int> {
protected:
    TEMP_FOLDER temp;
    std::vector<std::string> full_club_names;
    int32_t full_staff = 0;
    DATE today = DATE::from_day_month_year(3, 6, 2000);

    // Loads the full world and shapes it; false when there is no world.
    bool shape(int size, bool fictional, uint32_t seed) {
        testing::internal::CaptureStderr();
        int ok = load_database_from_folder(QX_FULL_WORLD_DIR, 1);
        testing::internal::GetCapturedStderr();
        if (!ok) return false;
        DATABASE& d = database;
        for (int32_t n : {well_known::ENGLAND, well_known::SCOTLAND, well_known::SPAIN, well_known::GERMANY,
                          well_known::ITALY, well_known::FRANCE})
            if (n >= 0) d.nations[n].league_selection = n == well_known::ENGLAND ? 2 : 1;
        full_club_names.clear();
        for (int32_t i = 0; i < d.club_count; ++i)
            full_club_names.emplace_back(d.clubs[i].name, strnlen(d.clubs[i].name, sizeof d.clubs[i].name));
        full_staff = d.staff_count;
        seed_random(seed);
        current_date = today;
        game_start_date = DATE::from_day_month_year(1, 7, 2000).subtract_weeks(4);
        reduce_staff_for_database_size(size);
        reduce_clubs_for_database_size(size == DATABASE_SIZE_MAXIMUM ? 0 : 1);
        link_b_teams();
        merge_b_team_staff();
        build_name_ranges();
        prune_comp_history();
        sort_club_order(1);
        staff_runtime_table.assign(static_cast<size_t>(d.staff_count), STAFF_STATE{});
        for (int32_t i = 0; i < d.club_count; ++i)
            for (qx3_staff* s : d.clubs[i].squad)
                if (s && !s->club_contracted) s->club_contracted = d.clubs + i;
        initialise_players(today);
        if (fictional) create_fictional_players();
        return true;
    }

    void TearDown() override {
        staff_runtime_table.clear();
        club_reputation_order.clear();
        free_name_ranges();
        free_database_tables();
    }
};

TEST_P(ShapingTest, EveryTableIsSoundAfterTheWholeShaping) {
    const int size = GetParam();
    if (!shape(size, size == DATABASE_SIZE_MINIMUM, 12345)) GTEST_SKIP() << "no full world at " << QX_FULL_WORLD_DIR;
    DATABASE& d = database;
    std::vector<std::string> faults = walk_every_table();
    EXPECT_TRUE(faults.empty()) << faults.front();
    faults = check_ranges(game_start_date.subtract_weeks(5));
    EXPECT_TRUE(faults.empty()) << faults.front();

    // Fewer staff and clubs than the full world, the human managers last
    // with their own name records, and room behind the staff.
    EXPECT_LT(d.staff_count, full_staff);
    EXPECT_LT(d.club_count, static_cast<int32_t>(full_club_names.size()));
    EXPECT_EQ(d.staff_store.capacity, d.staff_count + DB_STAFF_ROOM);
    EXPECT_EQ(d.player_store.capacity, d.player_count + DB_STAFF_ROOM);
    for (int j = 1; j <= DB_HUMAN_MANAGERS; ++j) {
        const qx3_staff& h = d.staff[d.staff_count - j];
        EXPECT_EQ(h.first_name, d.first_names + (d.first_name_count - j));
        EXPECT_EQ(h.classification, 0);
    }
    // Each kept club keeps its name from the full table.
    for (int32_t i = 0; i < d.club_count; ++i) {
        int32_t from = d.club_index_map[i];
        ASSERT_TRUE(from >= 0 && from < static_cast<int32_t>(full_club_names.size()));
        ASSERT_EQ(std::string(d.clubs[i].name, strnlen(d.clubs[i].name, sizeof d.clubs[i].name)),
                  full_club_names[from]);
    }
    // The club order lists every club, best first.
    ASSERT_EQ(static_cast<int32_t>(club_reputation_order.size()), d.club_count);
    for (size_t k = 1; k < club_reputation_order.size(); ++k)
        ASSERT_GE(d.clubs[club_reputation_order[k - 1]].reputation, d.clubs[club_reputation_order[k]].reputation);
    // Every nation's player count counts its players.
    std::vector<int32_t> players(static_cast<size_t>(d.nation_count), 0);
    for (int32_t i = 0; i < d.staff_count; ++i)
        if (d.staff[i].player && d.staff[i].nation) ++players[d.staff[i].nation - d.nations];
    for (int32_t n = 0; n < d.nation_count; ++n) EXPECT_EQ(d.nations[n].number_staff, players[n]) << n;
    // The histories of nations that do not take part are gone.
    for (int32_t i = 0; i < d.comp_history_count; ++i) {
        const qx3_club_comp* c = d.comp_histories[i].competition;
        ASSERT_TRUE(c);
        EXPECT_TRUE(!c->nation || c->nation->league_selection != 0);
    }
}

INSTANTIATE_TEST_SUITE_P(DatabaseSizes, ShapingTest,
                         ::testing::Values(DATABASE_SIZE_NORMAL, DATABASE_SIZE_MINIMUM, DATABASE_SIZE_MAXIMUM));

TEST_F(ShapingTest, SameSeedSameBytes) {
    if (!shape(DATABASE_SIZE_NORMAL, true, 777)) GTEST_SKIP() << "no full world at " << QX_FULL_WORLD_DIR;
    std::vector<uint8_t> first = table_bytes();
    staff_runtime_table.clear();
    club_reputation_order.clear();
    ASSERT_TRUE(shape(DATABASE_SIZE_NORMAL, true, 777));
    std::vector<uint8_t> second = table_bytes();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
}

}  // namespace
