#include "update_archive.h"
#include "updater_fixture.h"

#include <cstring>
#include <set>
#include <sys/wait.h>

namespace {

const int README = 42;

// Offset of member i in an archive of member_bytes files.
size_t expected_offset(int index) {
    size_t offset = UPDATE_TABLE_BYTES;
    for (int i = 0; i < index; ++i)
        if (i != README) offset += member_bytes(i).size();
    return offset;
}

}  // namespace

TEST(UpdateArchive, TableListsEveryFileWithItsDestinationInArchiveOrder) {
    const char* names[UPDATE_FILE_COUNT] = {
        "qx0001.exe", "euro.cfg", "events_eng.cfg", "events_fra.cfg", "events_ita.cfg", "events_por.cfg",
        "events_nor.cfg", "events_spa.cfg", "events_swe.cfg", "events_ned.cfg", "pics.cfg", "player_setup.cfg",
        "weather.cfg", "city.dat", "club.dat", "club_comp.dat", "club_comp_history.dat", "colour.dat",
        "common_names.dat", "continent.dat", "first_names.dat", "index.dat", "nat_club.dat", "nation.dat",
        "nation_comp.dat", "nation_comp_history.dat", "officials.dat", "second_names.dat", "stadium.dat", "staff.dat",
        "staff_comp.dat", "staff_comp_history.dat", "staff_history.dat", "eng.lng", "esp.lng", "fra.lng", "ita.lng",
        "nor.lng", "por.lng", "swe.lng", "hol.lng", "language.ldb", "readme.txt", "changes.txt", "fancluburls.txt",
        "default_pic.rgn", "pundit.cfg", "qx0001ed.hlp", "qx0001ed.CNT", "qx0001ed.exe", "qx0001ed.GID",
        "WhatsNew.txt", "ger.lng", "events_ger.cfg"};
    for (int i = 0; i < UPDATE_FILE_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(update_file_table[i].name, names[i]);
        const char* folder = "/data/";
        if (i == 0 || i == 42 || i == 43) folder = "/";
        if (i == 10) folder = "/pictures/";
        if (i >= 47 && i <= 51) folder = "/editor/";
        EXPECT_STREQ(update_file_table[i].folder, folder);
        EXPECT_EQ(is_readme_entry(i), i == README);
    }
    // Programs carry no ".exe" on this system; other names stay as listed.
    EXPECT_EQ(disk_file_name(0), "qx0001");
    EXPECT_EQ(disk_file_name(49), "qx0001ed");
    EXPECT_EQ(disk_file_name(48), "qx0001ed.CNT");
    EXPECT_EQ(disk_file_name(51), "WhatsNew.txt");
    // One spelling on disk for one file: the game's own picture of last resort.
    EXPECT_EQ(disk_file_name(45), "DEFAULT_PIC.RGN");
    EXPECT_TRUE(entry_named(10, "PICS.CFG"));
}

TEST(UpdateArchive, PackedArchiveHoldsTheSizeTableThenTheMembersBackToBack) {
    TempFolder sources, out;
    write_listed_files(sources);
    const std::string archive = out.file("update.dat");
    ASSERT_TRUE(pack_with_tool(sources.path(), archive));
    const std::string bytes = read_file(archive);
    ASSERT_EQ(bytes.size(), expected_offset(UPDATE_FILE_COUNT));
    for (int i = 0; i < UPDATE_FILE_COUNT; ++i) {
        SCOPED_TRACE(i);
        if (i == README) {
            EXPECT_EQ(get_int32(bytes, 4 * i), 0);
            continue;
        }
        const std::string member = member_bytes(i);
        EXPECT_EQ(get_int32(bytes, 4 * i), static_cast<int32_t>(member.size()));
        EXPECT_EQ(bytes.substr(expected_offset(i), member.size()), member);
    }
    // Every member comes back out whole.
    for (int i = 0; i < UPDATE_FILE_COUNT; ++i) {
        if (i == README) continue;
        SCOPED_TRACE(i);
        bool archive_failed = true;
        const std::string target = out.file("member");
        ASSERT_TRUE(extract_update_file_from(archive, i, target.c_str(), &archive_failed));
        EXPECT_FALSE(archive_failed);
        EXPECT_EQ(read_file(target), member_bytes(i));
    }
    EXPECT_TRUE(check_update_archive(archive));
}

TEST(UpdateArchive, PackingFromTheCurrentFolderWritesUpdateDat) {
    TempFolder sources;
    write_listed_files(sources);
    ScopedCwd cwd(sources.path());
    ASSERT_TRUE(pack_update_archive());
    EXPECT_EQ(read_file(sources.file("update.dat")).size(), expected_offset(UPDATE_FILE_COUNT));
    bool archive_failed = true;
    ASSERT_TRUE(extract_update_file(53, sources.file("out").c_str(), &archive_failed));
    EXPECT_EQ(read_file(sources.file("out")), member_bytes(53));
}

TEST(UpdateArchive, PackingFailsOnAMissingOrEmptyFileAndKeepsTheOldArchive) {
    struct Case {
        const char* what;
        bool remove;  // else made empty
    };
    const Case cases[] = {{"missing", true}, {"empty", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder sources;
        write_listed_files(sources);
        const std::string victim = sources.file(disk_file_name(30));
        if (c.remove) std::remove(victim.c_str());
        else sources.write(disk_file_name(30), "");
        sources.write("update.dat", "old archive");
        EXPECT_FALSE(pack_update_archive_from(sources.path(), sources.file("update.dat")));
        EXPECT_FALSE(pack_with_tool(sources.path(), sources.file("update.dat")));
        EXPECT_EQ(read_file(sources.file("update.dat")), "old archive");
        EXPECT_FALSE(file_exists(sources.file("update.dat.new")));
    }
}

TEST(UpdateArchive, TheReadmeSlotChangesNothing) {
    TempFolder sources, out;
    write_listed_files(sources);
    const std::string archive = out.file("update.dat");
    ASSERT_TRUE(pack_update_archive_from(sources.path(), archive));
    std::string bytes = read_file(archive);
    put_int32(bytes, 4 * README, -12345);
    out.write("update.dat", bytes);
    for (int i : {41, 43, 53}) {
        bool archive_failed = true;
        ASSERT_TRUE(extract_update_file_from(archive, i, out.file("m").c_str(), &archive_failed));
        EXPECT_EQ(read_file(out.file("m")), member_bytes(i));
    }
    EXPECT_TRUE(check_update_archive(archive));
}

TEST(UpdateArchive, DamagedArchivesAreRefused) {
    TempFolder sources, out;
    write_listed_files(sources);
    const std::string good_path = out.file("good.dat");
    ASSERT_TRUE(pack_update_archive_from(sources.path(), good_path));
    const std::string good = read_file(good_path);

    struct Case {
        const char* what;
        std::string bytes;
        int member;           // the member extracted
        bool member_fails;    // its extraction fails (as an archive fault)
    };
    std::string zero = good;
    put_int32(zero, 4 * 20, 0);
    std::string negative = good;
    put_int32(negative, 4 * 5, -3);
    std::string huge = good;
    put_int32(huge, 4 * 53, 0x7FFFFF00);
    std::string overflow = good;
    put_int32(overflow, 4 * 1, 0x7FFFFFF0);
    put_int32(overflow, 4 * 2, 0x7FFFFFF0);
    const Case cases[] = {
        {"size table short", good.substr(0, 100), 0, true},
        {"cut inside the last member", good.substr(0, good.size() - 3), 53, true},
        {"cut inside the last member, earlier member whole", good.substr(0, good.size() - 3), 52, false},
        {"member of size 0", zero, 20, true},
        {"member of size 0 before the one wanted", zero, 30, true},
        {"negative size before the one wanted", negative, 6, true},
        {"member past the end of the file", huge, 53, true},
        {"sizes that overflow 32 bits", overflow, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string archive = out.write("damaged.dat", c.bytes);
        EXPECT_FALSE(check_update_archive(archive));
        bool archive_failed = false;
        const bool ok = extract_update_file_from(archive, c.member, out.file("m").c_str(), &archive_failed);
        EXPECT_EQ(ok, !c.member_fails);
        EXPECT_EQ(archive_failed, c.member_fails);
    }
    // A missing archive is an archive fault too.
    bool archive_failed = false;
    EXPECT_FALSE(extract_update_file_from(out.file("none.dat"), 1, out.file("m").c_str(), &archive_failed));
    EXPECT_TRUE(archive_failed);
    EXPECT_FALSE(check_update_archive(out.file("none.dat")));
}

TEST(UpdateArchive, AnUnwritableDestinationIsNotAnArchiveFault) {
    TempFolder sources, out;
    write_listed_files(sources);
    const std::string archive = out.file("update.dat");
    ASSERT_TRUE(pack_update_archive_from(sources.path(), archive));
    bool archive_failed = true;
    EXPECT_FALSE(extract_update_file_from(archive, 1, out.file("no/such/folder/euro.cfg").c_str(), &archive_failed));
    EXPECT_FALSE(archive_failed);
    // The read-me entry has no member.
    archive_failed = false;
    EXPECT_FALSE(extract_update_file_from(archive, README, out.file("readme.txt").c_str(), &archive_failed));
}

namespace {

// An installation's layout: every listed file at its place below the folder.
void write_installed_files(const TempFolder& folder) {
    for (int i = 0; i < UPDATE_FILE_COUNT; ++i)
        if (!is_readme_entry(i))
            folder.write(std::string(update_file_table[i].folder).substr(1) + disk_file_name(i), member_bytes(i));
}

// Runs the archive maker and gives its exit code and what it wrote to stderr.
int pack_reporting(const std::string& folder, const std::string& archive, std::string* message) {
    TempFolder out;
    const std::string command = build_path("tools/make_update/make_update") + " archive '" + folder + "' '" +
                                archive + "' 2>'" + out.file("stderr") + "'";
    const int status = std::system(command.c_str());
    *message = read_file(out.file("stderr"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(UpdateArchive, TheMakerPacksAnInstallationFromEachFilesPlace) {
    TempFolder installed, out;
    write_installed_files(installed);
    std::string message;
    ASSERT_EQ(pack_reporting(installed.path(), out.file("update.dat"), &message), 0) << message;
    for (int i = 0; i < UPDATE_FILE_COUNT; ++i) {
        if (is_readme_entry(i)) continue;
        SCOPED_TRACE(update_file_table[i].name);
        bool archive_failed = true;
        ASSERT_TRUE(extract_update_file_from(out.file("update.dat"), i, out.file("member").c_str(), &archive_failed));
        EXPECT_EQ(read_file(out.file("member")), member_bytes(i));
    }
    // The packing run of the installer itself takes the bare names of one folder.
    EXPECT_EQ(pack_source_path(installed.path(), 14, PACK_LAYOUT::flat), installed.path() + "/club.dat");
    EXPECT_EQ(pack_source_path(installed.path(), 14, PACK_LAYOUT::install_tree), installed.path() + "/data/club.dat");
    EXPECT_EQ(pack_source_path(installed.path(), 45, PACK_LAYOUT::install_tree),
              installed.path() + "/data/DEFAULT_PIC.RGN");
}

TEST(UpdateArchive, TheMakerNamesTheFileThatStopsIt) {
    struct Case {
        const char* what;
        const char* file;  // below the installation
        bool empty;        // emptied, else removed
        const char* says;
    };
    const Case cases[] = {
        {"a missing media list", "data/pundit.cfg", false, "is missing"},
        {"a missing editor help", "editor/qx0001ed.GID", false, "is missing"},
        {"a missing program", "qx0001", false, "is missing"},
        {"an empty change list", "changes.txt", true, "is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder installed, out;
        write_installed_files(installed);
        if (c.empty) installed.write(c.file, "");
        else std::remove(installed.file(c.file).c_str());
        std::string message;
        EXPECT_EQ(pack_reporting(installed.path(), out.file("update.dat"), &message), 1);
        EXPECT_NE(message.find(installed.file(c.file) + " " + c.says), std::string::npos) << message;
        EXPECT_FALSE(file_exists(out.file("update.dat")));
        EXPECT_FALSE(file_exists(out.file("update.dat.new")));
    }
}

TEST(UpdateArchive, NothingIsWrittenThroughALinkAtAFileMadeBesideItsPlace) {
    TempFolder sources, outside, out;
    write_listed_files(sources);
    outside.write("victim", "outside");
    // The archive's own staging name, and an extraction's destination.
    ASSERT_EQ(::symlink(outside.file("victim").c_str(), out.file("update.dat.new").c_str()), 0);
    std::string problem;
    EXPECT_FALSE(pack_update_archive_from(sources.path(), out.file("update.dat"), PACK_LAYOUT::flat, &problem));
    EXPECT_NE(problem.find(out.file("update.dat.new")), std::string::npos) << problem;
    EXPECT_NE(problem.find("a link"), std::string::npos) << problem;
    EXPECT_EQ(read_file(outside.file("victim")), "outside");
    EXPECT_FALSE(file_exists(out.file("update.dat")));

    ASSERT_TRUE(pack_update_archive_from(sources.path(), out.file("good.dat")));
    const std::string dangling = outside.file("made-through-a-link");
    ASSERT_EQ(::symlink(dangling.c_str(), out.file("dangling").c_str()), 0);
    for (const char* destination : {"update.dat.new", "dangling"}) {
        SCOPED_TRACE(destination);
        bool archive_failed = true;
        EXPECT_FALSE(extract_update_file_from(out.file("good.dat"), 14, out.file(destination).c_str(), &archive_failed));
        EXPECT_FALSE(archive_failed);  // a destination fault
    }
    EXPECT_EQ(read_file(outside.file("victim")), "outside");
    EXPECT_FALSE(file_exists(dangling));
}
