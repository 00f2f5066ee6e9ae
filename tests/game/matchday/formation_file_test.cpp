// Formation files: versions, byte orders, passwords, failures, and the
// shipped preset and computer formations.
#include "../lib/TempFolder.h"
#include "byte_codec.h"
#include "formation.h"
#include "human_manager.h"
#include "tactics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string write_file(const TempFolder& folder, const std::string& name, const Bytes& bytes) {
    return folder.write(name, std::string(bytes.begin(), bytes.end()));
}

// A file image assembled field by field as the file layout lists them, for
// any version, in little-endian order.
struct FILE_IMAGE {
    int version = 10;
    bool preset = false;
    Bytes password = Bytes(50, 0);
    Bytes creator = Bytes(200, 0);
    int32_t shape = 0;
    uint16_t positions[FORMATION_SLOTS] = {};
    uint8_t display_order[FORMATION_SLOTS] = {};
    uint16_t extra_positions[FORMATION_SLOTS] = {};
    FORMATION_SPOT spots[FORMATION_SLOTS][2][3][4] = {};
    int32_t team = 0;
    uint32_t player[FORMATION_SLOTS][2] = {};
    uint8_t marking[FORMATION_SLOTS] = {};

    explicit FILE_IMAGE(const FORMATION& f) {
        std::memcpy(creator.data(), f.creator, creator.size());
        shape = f.shape;
        std::memcpy(positions, f.positions, sizeof positions);
        std::memcpy(display_order, f.display_order, sizeof display_order);
        std::memcpy(extra_positions, f.extra_positions, sizeof extra_positions);
        std::memcpy(spots, f.spots, sizeof spots);
        team = f.team_instructions;
        std::memcpy(player, f.player_instructions, sizeof player);
        std::memcpy(marking, f.marking_types, sizeof marking);
    }

    // The bytes; with swapped every multi-byte field in the other byte order
    // and that order's end marker.
    Bytes bytes(bool swapped = false) const {
        Bytes out;
        auto put16 = [&](uint16_t v) {
            uint8_t b[2];
            le::put_i16(b, static_cast<int16_t>(v));
            if (swapped) std::swap(b[0], b[1]);
            out.insert(out.end(), b, b + 2);
        };
        auto put32 = [&](uint32_t v) {
            uint8_t b[4];
            le::put_u32(b, v);
            if (swapped) {
                std::swap(b[0], b[3]);
                std::swap(b[1], b[2]);
            }
            out.insert(out.end(), b, b + 4);
        };
        put32(static_cast<uint32_t>(10021972 + version + (preset ? 123456789 : 0)));
        out.insert(out.end(), password.begin(), password.end());
        out.insert(out.end(), creator.begin(), creator.end());
        if (version >= 6) put32(static_cast<uint32_t>(shape));
        for (uint16_t p : positions) put16(p);
        if (version >= 8) out.insert(out.end(), display_order, display_order + FORMATION_SLOTS);
        for (uint16_t p : extra_positions) put16(p);
        for (const auto& slot : spots)
            for (const auto& phase : slot)
                for (const auto& third : phase)
                    for (const FORMATION_SPOT& s : third) {
                        put16(static_cast<uint16_t>(s.x));
                        put16(static_cast<uint16_t>(s.y));
                    }
        if (version <= 6) out.insert(out.end(), 264, 0x5A);
        put32(static_cast<uint32_t>(team));
        for (const auto& words : player) {
            put32(words[0]);
            if (version == 10) put32(words[1]);
        }
        out.insert(out.end(), marking, marking + FORMATION_SLOTS);
        uint8_t marker[4];
        le::put_u32(marker, swapped ? 0xF1FFFFF1u : 0xF2FFFFF2u);
        out.insert(out.end(), marker, marker + 4);
        return out;
    }
};

FORMATION make_default() {
    FORMATION f;
    f.init_default();
    return f;
}

Bytes record_bytes(const FORMATION& f) {
    Bytes out(FORMATION_RECORD_SIZE);
    encode_formation(f, out.data());
    return out;
}

std::string shipped_folder() { return std::string(QX_BUILD_DIR) + "/install/data"; }

}  // namespace

TEST(FormationFile, WritesTheLayoutAndReadsItBack) {
    TempFolder folder;
    FORMATION f = make_default();
    std::snprintf(f.creator, sizeof f.creator, "Ann Lee");
    f.set_slot_position(2, POS_M | POS_L, 1);
    f.set_player_instruction(3, PI_CROSS_BALL_YES);
    f.set_marking_type(4, 4);
    std::string path = folder.file("My Plan.tct");
    ASSERT_EQ(f.save_to_disk(path.c_str(), 0, 0), 1);
    EXPECT_STREQ(f.name, "My Plan");
    EXPECT_EQ(f.saved, 1);
    EXPECT_EQ(f.from_file, 1);

    Bytes bytes = read_file(path);
    ASSERT_EQ(bytes.size(), 1476u);
    EXPECT_EQ(le::get_i32(bytes.data()), 10021982);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 54)), "Ann Lee");
    EXPECT_EQ(le::get_i32(bytes.data() + 254), f.shape);
    EXPECT_EQ(le::get_u16(bytes.data() + 258 + 4), POS_D | POS_L);    // slot 2's position
    EXPECT_EQ(le::get_u16(bytes.data() + 291 + 4), POS_M | POS_L);    // its extra position
    EXPECT_EQ(le::get_i32(bytes.data() + 1369), 141969);              // team instructions
    EXPECT_EQ(le::get_u32(bytes.data() + 1373 + 8 * 3 + 4), 6u);      // slot 3's high word
    EXPECT_EQ(bytes[1461 + 4], 20);                                   // slot 4's marking
    EXPECT_EQ(le::get_u32(bytes.data() + 1472), 0xF2FFFFF2u);
    EXPECT_EQ(FILE_IMAGE(f).bytes(), bytes);

    FORMATION g = make_default();
    g.marking_targets[0] = 9;
    testing::internal::CaptureStderr();
    const int loaded_g = g.load_from_disk(path.c_str(), 0, 0);
    const std::string shown_g = testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded_g, 1);
    EXPECT_EQ(shown_g, "");
    EXPECT_STREQ(g.name, "My Plan");
    EXPECT_EQ(std::memcmp(g.positions, f.positions, sizeof g.positions), 0);
    EXPECT_EQ(std::memcmp(g.extra_positions, f.extra_positions, sizeof g.extra_positions), 0);
    EXPECT_EQ(std::memcmp(g.spots, f.spots, sizeof g.spots), 0);
    EXPECT_EQ(std::memcmp(g.player_instructions, f.player_instructions, sizeof g.player_instructions), 0);
    EXPECT_EQ(g.marking_types[4], 20);
    EXPECT_EQ(g.marking_targets[0], 9);  // not stored in the file
    EXPECT_EQ(g.locked, 0);
    EXPECT_EQ(g.from_file, 1);
    FORMATION rebuilt = f;  // editing leaves the tables; reading rebuilds them
    rebuilt.build_zone_tables();
    EXPECT_EQ(std::memcmp(g.zone_spots, rebuilt.zone_spots, sizeof g.zone_spots), 0);
    EXPECT_EQ(std::memcmp(g.zone_spots_mirrored, rebuilt.zone_spots_mirrored, sizeof g.zone_spots_mirrored), 0);

    // A long file name gives as much of itself as the name field holds.
    std::string long_name = folder.file(std::string(80, 'n') + ".tct");
    ASSERT_EQ(g.save_to_disk(long_name.c_str(), 0, 0), 1);
    EXPECT_EQ(std::string(g.name), std::string(50, 'n'));
    ASSERT_EQ(g.load_from_disk(long_name.c_str(), 0, 0), 1);
    EXPECT_EQ(std::string(g.name), std::string(50, 'n'));

    // A preset carries the offset in its identifier.
    std::string preset = folder.file("p.pct");
    ASSERT_EQ(f.save_to_disk(preset.c_str(), 0, 1), 1);
    EXPECT_EQ(le::get_i32(read_file(preset).data()), 133478771);
}

TEST(FormationFile, PresetsAndManagersFilesAreNotMixed) {
    TempFolder folder;
    FORMATION f = make_default();
    std::string preset = folder.file("a.pct"), own = folder.file("b.tct");
    ASSERT_EQ(f.save_to_disk(preset.c_str(), 1, 1), 1);
    ASSERT_EQ(f.save_to_disk(own.c_str(), 1, 0), 1);
    FORMATION g = make_default();
    EXPECT_EQ(g.load_from_disk(preset.c_str(), 1, 0), 0);
    EXPECT_STREQ(get_formation_file_message(), ("load_from_disk() : the file is not a formation (" + preset + ")").c_str());
    EXPECT_EQ(g.load_from_disk(own.c_str(), 1, 1), 0);
    EXPECT_STREQ(get_formation_file_message(), ("load_from_disk() : the file is not a formation (" + own + ")").c_str());
    EXPECT_EQ(get_preset_file_status(preset.c_str()), 1);
    EXPECT_EQ(get_formation_file_status(own.c_str()), 1);
    EXPECT_EQ(get_formation_file_status(preset.c_str()), 1);  // the header test only asks for at least version 0
    EXPECT_EQ(get_preset_file_status(own.c_str()), 2);
}

TEST(FormationFile, OlderVersionsReadWithTheirDefaults) {
    TempFolder folder;
    FORMATION source = make_default();
    source.set_slot_position(2, POS_M | POS_L, 1);
    struct CASE {
        int version;
        int32_t team;
        int32_t team_read;
    };
    const CASE cases[] = {
        {5, 141969 & ~131072, 141969},   // below version 9: normal mentality added
        {6, 141969, 141969},
        {7, 4096, 4096 | 8192 | 131072}, // men behind ball "no" added when "yes" is missing
        {8, 16384 | 65536, 16384 | 65536 | 131072},
        {9, 16384 | 65536, 16384 | 65536},  // version 9 gains no mentality
        {10, 141969, 141969},
    };
    for (const CASE& c : cases) {
        FILE_IMAGE image(source);
        image.version = c.version;
        image.team = c.team;
        for (auto& words : image.player) words[1] = 1;  // the version-10 high words
        if (c.version < 6) image.shape = 0;
        std::string path = write_file(folder, "v" + std::to_string(c.version) + ".tct", image.bytes());
        FORMATION f;
        f.init_default();
        testing::internal::CaptureStderr();
        const int loaded_f = f.load_from_disk(path.c_str(), 0, 0);
        const std::string shown_f = testing::internal::GetCapturedStderr();
        ASSERT_EQ(loaded_f, 1) << c.version;
        EXPECT_EQ(shown_f, "") << c.version;
        EXPECT_EQ(f.team_instructions, c.team_read) << c.version;
        EXPECT_EQ(f.player_instructions[0][0], 0x15552221u) << c.version;
        EXPECT_EQ(f.player_instructions[0][1], c.version == 10 ? 1u : 10u) << c.version;
        EXPECT_EQ(f.shape, source.shape) << c.version;  // recomputed when the file has none
        EXPECT_EQ(f.positions[2], POS_D | POS_L) << c.version;
        EXPECT_EQ(f.extra_positions[2], POS_M | POS_L) << c.version;
        for (int s = 0; s < FORMATION_SLOTS; ++s)
            EXPECT_EQ(f.display_order[s], c.version >= 8 ? 1 : 0) << c.version << " " << s;
    }
}

TEST(FormationFile, RefusedFilesSayWhy) {
    TempFolder folder;
    FORMATION source = make_default();
    struct CASE {
        const char* name;
        Bytes bytes;
        const char* text;
    };
    FILE_IMAGE early(source);
    early.version = 4;
    Bytes foreign(1476, 0);
    le::put_i32(foreign.data(), 10021983);
    Bytes cut = FILE_IMAGE(source).bytes();
    cut.resize(700);
    FILE_IMAGE off_pitch(source);
    off_pitch.spots[3][1][2][0] = {27, 0};
    const CASE cases[] = {
        {"early.tct", early.bytes(), "load_from_disk() : the file is an early version formation (%s)"},
        {"foreign.tct", foreign, "load_from_disk() : the file is not a formation (%s)"},
        {"empty.tct", {}, "load_from_disk() : unable to read in the identifier (%s)"},
        {"cut.tct", cut, "load_from_disk() : unable to read in the actual positions (%s)"},
        {"pitch.tct", off_pitch.bytes(), "load_from_disk() : unable to read in the actual positions (%s)"},
    };
    for (const CASE& c : cases) {
        std::string path = write_file(folder, c.name, c.bytes);
        FORMATION f = make_default();
        testing::internal::CaptureStderr();
        EXPECT_EQ(f.load_from_disk(path.c_str(), 0, 0), 0) << c.name;
        std::string reports = testing::internal::GetCapturedStderr();
        EXPECT_NE(reports.find("formation.cpp"), std::string::npos) << c.name;
        char expected[600];
        std::snprintf(expected, sizeof expected, c.text, path.c_str());
        EXPECT_STREQ(get_formation_file_message(), expected) << c.name;
        // Quietly, the same failure makes no report.
        testing::internal::CaptureStderr();
        EXPECT_EQ(f.load_from_disk(path.c_str(), 1, 0), 0) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    }
    FORMATION f = make_default();
    EXPECT_EQ(f.load_from_disk(folder.file("none.tct").c_str(), 1, 0), 0);
    EXPECT_EQ(f.load_from_disk(nullptr, 1, 0), 0);
    EXPECT_STREQ(get_formation_file_message(), "load_from_disk() : the path is null");
    EXPECT_EQ(f.save_to_disk(nullptr, 1, 0), 0);
    EXPECT_EQ(f.save_to_disk(folder.file("no/such/folder.tct").c_str(), 1, 0), 0);

    // A save that cannot be written leaves the old file as it was.
    std::string kept = folder.write("kept.tct", "old");
    std::filesystem::create_directory(kept + ".new");
    EXPECT_EQ(f.save_to_disk(kept.c_str(), 1, 0), 0);
    EXPECT_EQ(read_file(kept), (Bytes{'o', 'l', 'd'}));

    // A file that ends after its spots still reads, with the later failures reported.
    Bytes short_tail = FILE_IMAGE(source).bytes();
    short_tail.resize(1369);
    std::string path = write_file(folder, "tail.tct", short_tail);
    testing::internal::CaptureStderr();
    EXPECT_EQ(f.load_from_disk(path.c_str(), 0, 0), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_STREQ(get_formation_file_message(),
                 ("load_from_disk() : unable to read in the marking types (" + path + ")").c_str());
}

TEST(FormationFile, PasswordsAreStoredComplementedAndBounded) {
    TempFolder folder;
    FORMATION f = make_default();
    std::snprintf(f.password, sizeof f.password, "a%cb", 255);
    std::string path = folder.file("locked.tct");
    ASSERT_EQ(f.save_to_disk(path.c_str(), 0, 0), 1);
    EXPECT_EQ(f.locked, 1);
    Bytes bytes = read_file(path);
    EXPECT_EQ(bytes[4], static_cast<uint8_t>(~'a'));
    EXPECT_EQ(bytes[5], 255);  // 255 is stored as it is
    EXPECT_EQ(bytes[6], static_cast<uint8_t>(~'b'));
    EXPECT_EQ(bytes[7], 0);
    FORMATION g = make_default();
    ASSERT_EQ(g.load_from_disk(path.c_str(), 0, 0), 1);
    EXPECT_STREQ(g.password, f.password);
    EXPECT_EQ(g.locked, 1);
    char password[51], creator[201];
    ASSERT_EQ(read_formation_file_header(path.c_str(), password, creator, 0), 1);
    EXPECT_STREQ(password, f.password);
    EXPECT_EQ(get_formation_file_status(path.c_str()), 5);  // the current manager has no password
    {
        // Locked with the current human manager's own password.
        HUMAN_MANAGER managers;
        HUMAN_MANAGER* saved = human_manager;
        human_manager = &managers;
        std::snprintf(managers.get_password(nullptr), 51, "%s", f.password);
        EXPECT_EQ(get_formation_file_status(path.c_str()), 9);
        std::snprintf(managers.get_password(nullptr), 51, "%s", "a");
        EXPECT_EQ(get_formation_file_status(path.c_str()), 5);
        human_manager = saved;
    }
    EXPECT_EQ(get_formation_file_status(folder.file("missing.tct").c_str()), 2);

    // A password of the full 50 characters and a creator of 200 keep their terminators.
    FILE_IMAGE image(make_default());
    image.password.assign(50, static_cast<uint8_t>(~'x'));
    image.creator.assign(200, 'c');
    std::string full = write_file(folder, "full.tct", image.bytes());
    ASSERT_EQ(g.load_from_disk(full.c_str(), 0, 0), 1);
    EXPECT_EQ(std::string(g.password), std::string(50, 'x'));
    EXPECT_EQ(std::string(g.creator), std::string(200, 'c'));
    ASSERT_EQ(read_formation_file_header(full.c_str(), password, creator, 0), 1);
    EXPECT_EQ(std::string(password), std::string(50, 'x'));
    EXPECT_EQ(std::string(creator), std::string(200, 'c'));
    std::string again = folder.file("again.tct");
    ASSERT_EQ(g.save_to_disk(again.c_str(), 0, 0), 1);
    EXPECT_EQ(read_file(again), image.bytes());
}

TEST(FormationFile, TheOtherByteOrderReadsTheSame) {
    TempFolder folder;
    FORMATION f = make_default();
    f.set_slot_position(5, POS_AM | POS_CL, 1);
    f.set_player_instruction(5, PI_THROUGH_BALLS_YES);
    FILE_IMAGE image(f);
    std::string straight = write_file(folder, "x.tct", image.bytes());
    TempFolder other;
    std::string swapped = write_file(other, "x.tct", image.bytes(true));
    FORMATION a = make_default(), b = make_default();
    ASSERT_EQ(a.load_from_disk(straight.c_str(), 0, 0), 1);
    testing::internal::CaptureStderr();
    const int loaded_b = b.load_from_disk(swapped.c_str(), 0, 0);
    const std::string shown_b = testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded_b, 1);
    EXPECT_EQ(shown_b, "");
    EXPECT_EQ(record_bytes(a), record_bytes(b));
    EXPECT_EQ(get_formation_file_status(swapped.c_str()), 1);
}

TEST(ShippedFormations, EveryFileLoadsWithoutAReportInBothByteOrders) {
    std::set<std::string> files(std::begin(TACTICS_AI_FILES), std::end(TACTICS_AI_FILES));
    files.insert(std::begin(TACTICS_PRESET_FILES), std::end(TACTICS_PRESET_FILES));
    ASSERT_EQ(files.size(), 36u);
    TempFolder other;
    std::set<int32_t> shapes;
    for (const std::string& name : files) {
        std::string path = shipped_folder() + "/" + name;
        FORMATION f;
        f.init_default();
        // The capture ends before any assertion can leave the test.
        testing::internal::CaptureStderr();
        const int loaded = f.load_from_disk(path.c_str(), 0, 1);
        const std::string shown = testing::internal::GetCapturedStderr();
        ASSERT_EQ(loaded, 1) << name;
        EXPECT_EQ(shown, "") << name;
        EXPECT_EQ(get_preset_file_status(path.c_str()), 1) << name;
        EXPECT_EQ(f.shape, compute_formation_shape(f.positions)) << name;
        EXPECT_EQ(f.positions[0], POS_GK) << name;
        shapes.insert(f.shape);
        // The same formation written in the other byte order.
        Bytes bytes = read_file(path);
        ASSERT_EQ(bytes.size(), 1476u) << name;
        FILE_IMAGE image(f);
        image.preset = true;
        EXPECT_EQ(image.bytes(), bytes) << name;
        std::string swapped = write_file(other, name, image.bytes(true));
        FORMATION g;
        g.init_default();
        testing::internal::CaptureStderr();
        const int loaded_g = g.load_from_disk(swapped.c_str(), 0, 1);
        const std::string shown_g = testing::internal::GetCapturedStderr();
        ASSERT_EQ(loaded_g, 1) << name;
        EXPECT_EQ(shown_g, "") << name;
        EXPECT_EQ(record_bytes(f), record_bytes(g)) << name;
    }
    // Every preferred formation shape of the managers is among them.
    for (int32_t shape : TACTICS_PREFERRED_SHAPES) EXPECT_EQ(shapes.count(shape), 1u) << std::hex << shape;
}
