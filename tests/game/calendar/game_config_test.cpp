// The game options: the flag groups and their defaults, the machine-adjusted
// defaults, the setters' bounds, and "game.cfg" as it is read and written.
#include "byte_codec.h"
#include "game_config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("qx_cfg_" + std::to_string(::getpid()) + "_" +
                                            std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string file(const char* name) const { return (path / name).string(); }
};

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A whole "game.cfg": magic, flags, language, currency, interval, folder.
std::vector<uint8_t> cfg_file(uint32_t magic, uint32_t flags, int32_t language, uint8_t currency, uint16_t days,
                              const std::string& folder) {
    std::vector<uint8_t> b(275, 0);
    le::put_u32(b.data(), magic);
    le::put_u32(b.data() + 4, flags);
    le::put_i32(b.data() + 8, language);
    b[12] = currency;
    le::put_i16(b.data() + 13, static_cast<int16_t>(days));
    std::memcpy(b.data() + 15, folder.data(), std::min<size_t>(folder.size(), 259));
    return b;
}

TEST(GameOptions, TheDefaultWordHoldsTheFirstNamedFlagOfEachGroup) {
    EXPECT_EQ(DEFAULT_OPTION_FLAGS, OPT_DATABASE_NORMAL | OPT_SCREEN_FULL | OPT_BACKGROUNDS_ON | OPT_SOUND_ON |
                                        OPT_MATCHES_10000 | OPT_AUTOSAVE_NEVER | OPT_SAVE_COMPRESSED |
                                        OPT_FLASHING_OFF | OPT_BG_MATCHES_NORMAL | OPT_WAGES_WEEKLY |
                                        OPT_PRINT_PRINTER | OPT_FONTS_FUTURISTIC);
    EXPECT_EQ(normalise_option_flags(DEFAULT_OPTION_FLAGS), DEFAULT_OPTION_FLAGS);
    EXPECT_EQ(normalise_option_flags(0), DEFAULT_OPTION_FLAGS);
}

struct GroupCase {
    uint32_t other;     // another flag of the group
    uint32_t default_;  // the group's default flag
};

TEST(GameOptions, AGroupWithNoFlagOrTwoTakesItsDefault) {
    const GroupCase groups[] = {
        {OPT_DATABASE_MAXIMUM, OPT_DATABASE_NORMAL}, {OPT_SCREEN_WINDOWED, OPT_SCREEN_FULL},
        {OPT_BACKGROUNDS_OFF, OPT_BACKGROUNDS_ON},   {OPT_SOUND_OFF, OPT_SOUND_ON},
        {OPT_MATCHES_20000, OPT_MATCHES_10000},      {OPT_AUTOSAVE_ON, OPT_AUTOSAVE_NEVER},
        {OPT_SAVE_UNCOMPRESSED, OPT_SAVE_COMPRESSED}, {OPT_FLASHING_ON, OPT_FLASHING_OFF},
        {OPT_BG_MATCHES_HIGH, OPT_BG_MATCHES_NORMAL}, {OPT_WAGES_YEARLY, OPT_WAGES_WEEKLY},
        {OPT_PRINT_BOTH, OPT_PRINT_PRINTER},         {OPT_FONTS_TRADITIONAL, OPT_FONTS_FUTURISTIC},
    };
    for (const GroupCase& g : groups) {
        SCOPED_TRACE(g.other);
        uint32_t without = DEFAULT_OPTION_FLAGS & ~g.default_;
        // One flag: kept.
        EXPECT_EQ(normalise_option_flags(without | g.other), without | g.other);
        // None, or two: the default.
        EXPECT_EQ(normalise_option_flags(without), DEFAULT_OPTION_FLAGS);
        EXPECT_EQ(normalise_option_flags(DEFAULT_OPTION_FLAGS | g.other), DEFAULT_OPTION_FLAGS);
    }
}

struct MachineCase {
    int32_t cpu, memory;
    bool printer;
    uint32_t database, flashing, bg_matches, print;
};

TEST(GameOptions, DefaultsFollowTheMachine) {
    const MachineCase cases[] = {
        {2, 256, true, OPT_DATABASE_MINIMUM, OPT_FLASHING_OFF, OPT_BG_MATCHES_OFF, OPT_PRINT_PRINTER},
        {1, 256, false, OPT_DATABASE_NORMAL, OPT_FLASHING_OFF, OPT_BG_MATCHES_NORMAL, OPT_PRINT_FILE},
        {0, 256, true, OPT_DATABASE_NORMAL, OPT_FLASHING_ON, OPT_BG_MATCHES_NORMAL, OPT_PRINT_PRINTER},
        {0, 62, false, OPT_DATABASE_MINIMUM, OPT_FLASHING_ON, OPT_BG_MATCHES_NORMAL, OPT_PRINT_FILE},
        {0, 63, false, OPT_DATABASE_NORMAL, OPT_FLASHING_ON, OPT_BG_MATCHES_NORMAL, OPT_PRINT_FILE},
    };
    for (const MachineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cpu << " " << c.memory);
        GAME_CONFIG cfg;
        cfg.reset_for_machine(c.cpu, c.memory, c.printer);
        uint32_t expected = DEFAULT_OPTION_FLAGS;
        auto put = [&](uint32_t flag) {
            expected = (expected & ~find_option_group(flag)->mask) | flag;
        };
        put(c.database);
        put(c.flashing);
        put(c.bg_matches);
        put(c.print);
        EXPECT_EQ(cfg.option_flags, expected);
    }
}

TEST(GameOptions, SettersRefuseValuesOutsideTheirRanges) {
    GAME_CONFIG cfg;
    for (uint32_t bad : {0u, 0x3u, 0x20000000u, 0x80000000u, 0xFFFFFFFFu}) {
        EXPECT_EQ(cfg.set_option(bad), 0) << bad;
        EXPECT_EQ(cfg.option_flags, DEFAULT_OPTION_FLAGS);
    }
    EXPECT_EQ(cfg.set_option(OPT_WAGES_MONTHLY), 1);
    EXPECT_EQ(cfg.option_flags, (DEFAULT_OPTION_FLAGS & ~OPT_WAGES_WEEKLY) | OPT_WAGES_MONTHLY);

    EXPECT_EQ(cfg.set_currency(25), 0);
    EXPECT_EQ(cfg.set_currency(-1), 0);
    EXPECT_EQ(cfg.currency, 0);
    EXPECT_EQ(cfg.set_currency(24), 1);
    EXPECT_EQ(cfg.currency, 24);

    for (int bad : {0, 6, 366}) EXPECT_EQ(cfg.set_auto_save_days(bad), 0) << bad;
    EXPECT_EQ(cfg.auto_save_days, 30);
    EXPECT_EQ(cfg.set_auto_save_days(7), 1);
    EXPECT_EQ(cfg.set_auto_save_days(365), 1);
    EXPECT_EQ(cfg.auto_save_days, 365);
}

TEST(GameOptions, EachLanguageHasItsCurrency) {
    const int32_t expected[] = {0, 24, 9, 10, 14, 20, 6, 11, 16, 18, 21};
    for (int32_t language = 0; language <= 10; ++language)
        EXPECT_EQ(get_language_default_currency(language), expected[language]) << language;
    EXPECT_EQ(get_language_default_currency(-1), 0);
    EXPECT_EQ(get_language_default_currency(11), 0);
    EXPECT_STREQ(get_currency_symbol(0), "\xA3");
    EXPECT_STREQ(get_currency_symbol(15), "\xA5");
    EXPECT_STREQ(get_currency_symbol(24), "$");
    EXPECT_STREQ(get_currency_symbol(25), "");
}

TEST(GameCfgFile, WritesTheLayoutFieldByField) {
    TempDir dir;
    GAME_CONFIG cfg;
    cfg.option_flags = 0x092552A9 ^ (OPT_SCREEN_FULL | OPT_SCREEN_WINDOWED);
    cfg.language = 3;
    cfg.currency = 10;
    cfg.auto_save_days = 0x1234;
    std::strcpy(cfg.saved_games_folder, "/home/x/saves");
    std::strcpy(cfg.saved_game_name, "not stored");
    std::string path = dir.file("game.cfg");
    ASSERT_TRUE(cfg.write_file(path.c_str()));
    std::vector<uint8_t> b = read_bytes(path);
    ASSERT_EQ(b.size(), 275u);
    const uint8_t head[15] = {0x7C, 0x11, 0x53, 0x15, 0xB1, 0x52, 0x25, 0x09, 3, 0, 0, 0, 10, 0x34, 0x12};
    EXPECT_EQ(std::memcmp(b.data(), head, sizeof head), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(b.data() + 15), "/home/x/saves");
    for (size_t i = 15 + 13; i < 275; ++i) EXPECT_EQ(b[i], 0) << i;
    // Written whole and renamed into place: nothing is left beside it.
    EXPECT_FALSE(fs::exists(path + ".new"));
}

TEST(GameCfgFile, AWholeFileIsTakenWithItsChecks) {
    TempDir dir;
    std::string path = dir.file("game.cfg");
    // A currency outside 0-24, an interval of 0 and a folder that does not
    // exist: the currency and the folder stay, the interval is taken.
    write_bytes(path, cfg_file(GAME_CFG_MAGIC, (DEFAULT_OPTION_FLAGS & ~OPT_AUTOSAVE_NEVER) | OPT_AUTOSAVE_ON, 77, 25,
                               0, dir.file("missing")));
    GAME_CONFIG cfg;
    std::strcpy(cfg.saved_games_folder, "/install");
    EXPECT_TRUE(cfg.read_file(path.c_str()));
    EXPECT_EQ(cfg.loaded, 1);
    EXPECT_EQ(cfg.option_flags, (DEFAULT_OPTION_FLAGS & ~OPT_AUTOSAVE_NEVER) | OPT_AUTOSAVE_ON);
    EXPECT_EQ(cfg.currency, 0);
    EXPECT_EQ(cfg.auto_save_days, 0);
    EXPECT_STREQ(cfg.saved_games_folder, "/install");
    EXPECT_EQ(cfg.language, 0);  // a language the language file lacks is not taken
    EXPECT_TRUE(fs::exists(path));

    // A good currency and an existing folder are taken.
    write_bytes(path, cfg_file(GAME_CFG_MAGIC, DEFAULT_OPTION_FLAGS, 0, 20, 45, dir.path.string()));
    GAME_CONFIG second;
    EXPECT_TRUE(second.read_file(path.c_str()));
    EXPECT_EQ(second.currency, 20);
    EXPECT_EQ(second.auto_save_days, 45);
    EXPECT_EQ(second.saved_games_folder, dir.path.string());
}

TEST(GameCfgFile, FlagGroupsAreNormalisedOnReading) {
    TempDir dir;
    std::string path = dir.file("game.cfg");
    // Neither fonts flag, and both screen modes.
    uint32_t flags = (DEFAULT_OPTION_FLAGS & ~OPT_FONTS_FUTURISTIC) | OPT_SCREEN_WINDOWED;
    write_bytes(path, cfg_file(GAME_CFG_MAGIC, flags, 0, 0, 30, ""));
    GAME_CONFIG cfg;
    EXPECT_TRUE(cfg.read_file(path.c_str()));
    EXPECT_EQ(cfg.option_flags, DEFAULT_OPTION_FLAGS);
}

TEST(GameCfgFile, AWrongMagicOrAShortFileIsDeleted) {
    TempDir dir;
    std::string path = dir.file("game.cfg");
    GAME_CONFIG none;
    EXPECT_FALSE(none.read_file(path.c_str()));
    EXPECT_EQ(none.loaded, 0);

    write_bytes(path, cfg_file(0x1553117D, OPT_SCREEN_WINDOWED, 0, 5, 30, ""));
    GAME_CONFIG wrong;
    EXPECT_FALSE(wrong.read_file(path.c_str()));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(wrong.option_flags, DEFAULT_OPTION_FLAGS);
    EXPECT_EQ(wrong.loaded, 0);

    // Cut after the currency: what was read before stays in effect.
    std::vector<uint8_t> whole =
        cfg_file(GAME_CFG_MAGIC, (DEFAULT_OPTION_FLAGS & ~OPT_SOUND_ON) | OPT_SOUND_OFF, 0, 7, 99, "");
    write_bytes(path, std::vector<uint8_t>(whole.begin(), whole.begin() + 13));
    GAME_CONFIG cut;
    EXPECT_FALSE(cut.read_file(path.c_str()));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(cut.option_flags, (DEFAULT_OPTION_FLAGS & ~OPT_SOUND_ON) | OPT_SOUND_OFF);
    EXPECT_EQ(cut.currency, 7);
    EXPECT_EQ(cut.auto_save_days, 30);
    EXPECT_EQ(cut.loaded, 0);
}

TEST(GameCfgFile, WhatIsWrittenReadsBack) {
    TempDir dir;
    std::string path = dir.file("game.cfg");
    GAME_CONFIG cfg;
    cfg.option_flags = (DEFAULT_OPTION_FLAGS & ~OPT_MATCHES_10000) | OPT_MATCHES_5000;
    cfg.currency = 13;
    cfg.auto_save_days = 200;
    std::snprintf(cfg.saved_games_folder, sizeof cfg.saved_games_folder, "%s", dir.path.string().c_str());
    ASSERT_TRUE(cfg.write_file(path.c_str()));
    GAME_CONFIG back;
    EXPECT_TRUE(back.read_file(path.c_str()));
    EXPECT_EQ(back.option_flags, cfg.option_flags);
    EXPECT_EQ(back.currency, 13);
    EXPECT_EQ(back.auto_save_days, 200);
    EXPECT_STREQ(back.saved_games_folder, cfg.saved_games_folder);
    // A folder that cannot take the file: the old file stays whole.
    EXPECT_FALSE(cfg.write_file(dir.file("no/such/folder/game.cfg").c_str()));
}

TEST(GameCfgFile, SavingAWorkingCopyUpdatesItsSource) {
    TempDir dir;
    setenv("QX3_PREFS", dir.path.string().c_str(), 1);
    GAME_CONFIG global;
    GAME_CONFIG* copy = GAME_CONFIG::copy(&global);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->source, &global);
    copy->set_option(OPT_WAGES_YEARLY);
    copy->set_auto_save_days(14);
    EXPECT_EQ(global.option_flags, DEFAULT_OPTION_FLAGS);
    copy->save();
    EXPECT_EQ(global.option_flags, copy->option_flags);
    EXPECT_EQ(global.auto_save_days, 14);
    EXPECT_EQ(global.loaded, 1);
    EXPECT_EQ(copy->source, &global);
    GAME_CONFIG back;
    EXPECT_TRUE(back.read_file(dir.file("game.cfg").c_str()));
    EXPECT_EQ(back.option_flags, global.option_flags);
    delete copy;
    unsetenv("QX3_PREFS");
}

}  // namespace
