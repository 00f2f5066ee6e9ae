#include "Database.h"
#include "Database_names.h"
#include "comp_records.h"
#include "euro_config_source.h"
#include "game_state.h"
#include "uefa_seeding.h"
#include "well_known.h"
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

class EuroConfigTest : public testing::Test {
protected:
    TempFolder data, temp;
    ScopedEnv data_env{"QX3_DATA", data.path().c_str()};
    ScopedEnv temp_env{"QX3_TEMP", temp.path().c_str()};
    void SetUp() override {
        testing::internal::CaptureStderr();
        int ok = load_database_from_folder(QX_MINI_WORLD_DIR, 1);
        testing::internal::GetCapturedStderr();
        if (!ok) GTEST_SKIP() << "no mini world";
    }
    void write(const std::string& text) {
        std::FILE* f = std::fopen((data.path() + "/euro.cfg").c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    // The nation blocks of the text: nation line, then its club lines.
    static std::vector<std::vector<std::string>> blocks(const std::string& text) {
        std::vector<std::vector<std::string>> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            if (line[0] == '*') out.emplace_back();
            if (!out.empty()) out.back().push_back(line);
        }
        return out;
    }
};

TEST_F(EuroConfigTest, EveryNameIsFoundAndOrdersTheFirstSeason) {
    std::string text = build_euro_config_text(8);
    std::vector<std::vector<std::string>> b = blocks(text);
    ASSERT_FALSE(b.empty());
    write(text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(verify_euro_config(), 0);
    testing::internal::GetCapturedStderr();
    // The seeding's first season takes England's clubs in the file's order,
    // strongest reputation first.
    const qx3_nation* england = comp_records::nation_at(well_known::ENGLAND);
    std::vector<std::string> english;
    for (const auto& block : b)
        if (block[0] == std::string("* ") + get_nation_record_name(england)) english.assign(block.begin() + 1, block.end());
    ASSERT_EQ(english.size(), 8u);
    testing::internal::CaptureStderr();
    UEFA_SEEDING s;
    testing::internal::GetCapturedStderr();
    s.season_year = 2000;
    std::vector<SEEDING_CLUB> list = s.build_club_list();
    std::vector<const qx3_club*> first;
    for (const SEEDING_CLUB& c : list)
        if (c.nation_id == england->id && first.size() < 8) first.push_back(c.club);
    ASSERT_EQ(first.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(english[k], get_club_record_name(first[k])) << k;
        if (k) EXPECT_GE(first[k - 1]->reputation, first[k]->reputation);
    }
}

TEST_F(EuroConfigTest, OnlyEuropeanNationsWithDivisionClubs) {
    std::vector<std::vector<std::string>> b = blocks(build_euro_config_text(3));
    for (const auto& block : b) {
        EXPECT_LE(block.size(), 4u);
        const qx3_nation* found = nullptr;
        for (int32_t i = 0; i < database.nation_count; ++i)
            if (block[0] == std::string("* ") + get_nation_record_name(&database.nations[i])) found = &database.nations[i];
        ASSERT_NE(found, nullptr) << block[0];
        EXPECT_EQ(found->continent, comp_records::continent_at(well_known::EUROPE)) << block[0];
    }
}

}  // namespace
