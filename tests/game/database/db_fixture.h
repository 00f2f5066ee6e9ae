#pragma once
// A small database written the way the editor writes one: table files and an
// "index.dat" of 22 entries without the saved-game trailer. The records are
// built in memory and written with the game's own table writers.
#include "Database.h"
#include "Db_files.h"
#include "byte_codec.h"
#include "index.h"
#include "well_known.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

struct MiniWorld {
    std::vector<qx3_continent> continents;
    std::vector<qx3_nation> nations;
    std::vector<qx3_city> cities;
    std::vector<qx3_stadium> stadiums;
    std::vector<qx3_club> clubs;  // ordinary clubs, then two national sides per nation
    int32_t ordinary_clubs = 0;
    std::vector<qx3_staff> staff;
    std::vector<qx3_staff_non_player> non_players;
    std::vector<qx3_staff_player> players;
    std::vector<qx3_staff_preferences> preferences;
    std::vector<qx3_staff_history> staff_histories;
    std::vector<qx3_club_comp> comps;  // club competitions, then nation competitions
    int32_t club_comps = 0;
    std::vector<qx3_club_comp_history> comp_histories;  // club ones, then nation ones
    int32_t club_comp_histories = 0;
    std::vector<qx3_staff_comp> staff_comps;
    std::vector<qx3_staff_comp_history> staff_comp_histories;
    std::vector<qx3_official> officials;
    std::vector<qx3_colour> colours;
    std::vector<qx3_name> first_names, second_names, common_names;

    // Raw values written over a record's encoded bytes: {table type, record,
    // offset, int32 value}; for links the loader's checks have to catch.
    struct PATCH {
        int32_t type, record, offset, value;
    };
    std::vector<PATCH> patches;

    static int32_t version_of(int32_t type) {
        switch (type) {
            case TT_CLUBS: case TT_NATION_CLUBS: case TT_NATIONS: case TT_STAFF: case TT_NON_PLAYERS:
            case TT_PLAYERS: case TT_STAFF_COMPS: case TT_CLUB_COMPS: case TT_NATION_COMPS: return 2;
            default: return 1;
        }
    }

    DB_LINK_TARGETS targets() {
        DB_LINK_TARGETS t;
        t.set(DB_TABLE::first_names, first_names.data(), static_cast<int32_t>(first_names.size()));
        t.set(DB_TABLE::second_names, second_names.data(), static_cast<int32_t>(second_names.size()));
        t.set(DB_TABLE::common_names, common_names.data(), static_cast<int32_t>(common_names.size()));
        return t;
    }

    template <class R> std::vector<uint8_t> image(std::vector<R>& table, size_t from, size_t count, int32_t type) {
        constexpr size_t size = db_record_size<R>();
        std::vector<uint8_t> out(size * count);
        DB_LINK_TARGETS t = targets();
        for (size_t i = 0; i < count; ++i) encode_record(table[from + i], out.data() + size * i, t);
        for (const PATCH& p : patches) {
            if (p.type != type || p.record < static_cast<int32_t>(from)) continue;
            size_t at = size * static_cast<size_t>(p.record - static_cast<int32_t>(from)) + p.offset;
            if (at + 4 <= out.size()) le::put_i32(out.data() + at, p.value);
        }
        return out;
    }

    // Writes every table file and the index into the folder.
    bool write(const std::string& folder) {
        struct PART {
            const char* file;
            int32_t type;
            std::vector<uint8_t> bytes;
            int32_t count;
        };
        std::vector<PART> parts;
        auto add = [&](const char* file, int32_t type, std::vector<uint8_t> bytes, size_t count) {
            parts.push_back({file, type, std::move(bytes), static_cast<int32_t>(count)});
        };
        size_t nat = clubs.size() - ordinary_clubs;
        size_t nation_comps = comps.size() - club_comps;
        size_t nation_hist = comp_histories.size() - club_comp_histories;
        add("club.dat", TT_CLUBS, image(clubs, 0, ordinary_clubs, TT_CLUBS), ordinary_clubs);
        add("nat_club.dat", TT_NATION_CLUBS, image(clubs, ordinary_clubs, nat, TT_NATION_CLUBS), nat);
        add("colour.dat", TT_COLOURS, image(colours, 0, colours.size(), TT_COLOURS), colours.size());
        add("continent.dat", TT_CONTINENTS, image(continents, 0, continents.size(), TT_CONTINENTS), continents.size());
        add("nation.dat", TT_NATIONS, image(nations, 0, nations.size(), TT_NATIONS), nations.size());
        add("stadium.dat", TT_STADIUMS, image(stadiums, 0, stadiums.size(), TT_STADIUMS), stadiums.size());
        add("staff.dat", TT_STAFF, image(staff, 0, staff.size(), TT_STAFF), staff.size());
        add("officials.dat", TT_OFFICIALS, image(officials, 0, officials.size(), TT_OFFICIALS), officials.size());
        add("staff.dat", TT_NON_PLAYERS, image(non_players, 0, non_players.size(), TT_NON_PLAYERS), non_players.size());
        add("staff.dat", TT_PLAYERS, image(players, 0, players.size(), TT_PLAYERS), players.size());
        add("staff_comp.dat", TT_STAFF_COMPS, image(staff_comps, 0, staff_comps.size(), TT_STAFF_COMPS),
            staff_comps.size());
        add("club_comp.dat", TT_CLUB_COMPS, image(comps, 0, club_comps, TT_CLUB_COMPS), club_comps);
        add("first_names.dat", TT_FIRST_NAMES, image(first_names, 0, first_names.size(), TT_FIRST_NAMES),
            first_names.size());
        add("second_names.dat", TT_SECOND_NAMES, image(second_names, 0, second_names.size(), TT_SECOND_NAMES),
            second_names.size());
        add("common_names.dat", TT_COMMON_NAMES, image(common_names, 0, common_names.size(), TT_COMMON_NAMES),
            common_names.size());
        add("nation_comp.dat", TT_NATION_COMPS, image(comps, club_comps, nation_comps, TT_NATION_COMPS), nation_comps);
        add("staff_history.dat", TT_STAFF_HISTORIES,
            image(staff_histories, 0, staff_histories.size(), TT_STAFF_HISTORIES), staff_histories.size());
        add("staff_comp_history.dat", TT_STAFF_COMP_HISTORIES,
            image(staff_comp_histories, 0, staff_comp_histories.size(), TT_STAFF_COMP_HISTORIES),
            staff_comp_histories.size());
        add("club_comp_history.dat", TT_CLUB_COMP_HISTORIES,
            image(comp_histories, 0, club_comp_histories, TT_CLUB_COMP_HISTORIES), club_comp_histories);
        add("nation_comp_history.dat", TT_NATION_COMP_HISTORIES,
            image(comp_histories, club_comp_histories, nation_hist, TT_NATION_COMP_HISTORIES), nation_hist);
        add("city.dat", TT_CITIES, image(cities, 0, cities.size(), TT_CITIES), cities.size());
        add("staff.dat", TT_STAFF_PREFERENCES, image(preferences, 0, preferences.size(), TT_STAFF_PREFERENCES),
            preferences.size());

        std::vector<uint8_t> index(8 + 67 * 22, 0);
        std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
        for (size_t i = 0; i < parts.size(); ++i) {
            PART& p = parts[i];
            std::vector<uint8_t>* file = nullptr;
            for (auto& f : files)
                if (f.first == p.file) file = &f.second;
            if (!file) {
                files.push_back({p.file, {}});
                file = &files.back().second;
            }
            qx3_index e;
            std::snprintf(e.file_name, sizeof e.file_name, "%s", p.file);
            e.table_type = p.type;
            e.record_count = p.count;
            e.byte_offset = static_cast<int32_t>(file->size());
            e.version = version_of(p.type);
            file->insert(file->end(), p.bytes.begin(), p.bytes.end());
            encode_index_entry(e, index.data() + 8 + 67 * i);
        }
        files.push_back({"index.dat", index});
        for (auto& f : files) {
            std::FILE* out = std::fopen((folder + "/" + f.first).c_str(), "wb");
            if (!out) return false;
            bool ok = f.second.empty() || std::fwrite(f.second.data(), 1, f.second.size(), out) == f.second.size();
            if (std::fclose(out) != 0 || !ok) return false;
        }
        return true;
    }
};

// A world with a few of everything; with all_well_known it also holds one
// record for every well-known name of every group. Stadiums beyond the first
// two lie in the first city.
MiniWorld make_mini_world(bool all_well_known, int32_t stadiums = 2);
