#include "write_beside.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string read_text(const std::string& path) {
    std::string out;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char b[256];
        size_t n;
        while ((n = std::fread(b, 1, sizeof b, f)) > 0) out.append(b, n);
        std::fclose(f);
    }
    return out;
}

// Every entry below a folder (links not followed) with its kind and, for a
// plain file, its bytes: what "nothing changed" is compared on.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> out;
    std::error_code e;
    for (auto it = fs::recursive_directory_iterator(folder, e); it != fs::recursive_directory_iterator(); ++it) {
        const std::string p = it->path().string();
        if (it->is_symlink()) out[p] = "link " + fs::read_symlink(it->path(), e).string();
        else if (it->is_directory()) out[p] = "folder";
        else if (it->is_regular_file()) out[p] = "file " + read_text(p);
        else out[p] = "other";
    }
    return out;
}

BESIDE_RESULT write_text(const std::string& path, const std::string& text, const char* suffix = BESIDE_SUFFIX) {
    return write_beside(path, text.data(), text.size(), suffix);
}

}  // namespace

TEST(WriteBeside, WritesTheWholeFileAndReplacesTheOldOne) {
    TempFolder dir;
    const std::string path = dir.file("out.dat");
    ASSERT_EQ(write_text(path, "first"), BESIDE_RESULT::ok);
    EXPECT_EQ(read_text(path), "first");
    ASSERT_EQ(write_text(path, std::string("sec\0nd!", 7)), BESIDE_RESULT::ok);
    EXPECT_EQ(read_text(path), std::string("sec\0nd!", 7));
    EXPECT_FALSE(fs::exists(path + ".part"));
    // Nothing to write gives an empty file.
    ASSERT_EQ(write_beside(path, nullptr, 0), BESIDE_RESULT::ok);
    EXPECT_EQ(fs::file_size(path), 0u);

    // The streaming form, under the caller's own suffix: each call of the
    // writer adds to the same staged file.
    const BESIDE_RESULT streamed = write_beside(
        path,
        [](std::FILE* f) {
            for (int i = 0; i < 3; ++i) std::fprintf(f, "line %d\n", i);
            return true;
        },
        ".new");
    ASSERT_EQ(streamed, BESIDE_RESULT::ok);
    EXPECT_EQ(read_text(path), "line 0\nline 1\nline 2\n");
    EXPECT_FALSE(fs::exists(path + ".new"));
    EXPECT_EQ(snapshot(dir.path()).size(), 1u) << "nothing is left beside the file";
}

TEST(WriteBeside, AFailureLeavesTheOldFileAndNoPartialFile) {
    TempFolder dir;
    const std::string kept = dir.file("kept.dat");
    ASSERT_EQ(write_text(kept, "old bytes"), BESIDE_RESULT::ok);
    const std::string folder = dir.file("sub");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    dir.write("sub/inside", "x");
    struct CASE {
        const char* what;
        std::string path;
        bool writer_gives_up;
        BESIDE_RESULT expected;
    } cases[] = {
        {"the writer gives up half-way", kept, true, BESIDE_RESULT::not_written},
        {"the target is a folder, so the rename fails", folder, false, BESIDE_RESULT::not_written},
        {"the folder is missing", dir.file("none/x.dat"), false, BESIDE_RESULT::not_created},
        {"no path", "", false, BESIDE_RESULT::not_created},
    };
    const auto before = snapshot(dir.path());
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const BESIDE_RESULT r = write_beside(c.path, [&](std::FILE* f) {
            std::fputs("new bytes, not all of them", f);
            return !c.writer_gives_up;
        });
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(snapshot(dir.path()), before);
    }
    EXPECT_EQ(read_text(kept), "old bytes");
    EXPECT_EQ(write_text(kept, "x", ""), BESIDE_RESULT::ok) << "an empty suffix stands for the usual one";
    EXPECT_EQ(write_beside(kept, nullptr, 3), BESIDE_RESULT::not_created);
    EXPECT_EQ(read_text(kept), "x");
}

TEST(WriteBeside, ALinkOrAFolderAtTheStagedNameIsRefusedAndNothingChanges) {
    TempFolder game, outside;
    const std::string target = game.file("club.dat");
    const std::string staged = target + ".part";
    ASSERT_EQ(write_text(target, "old club"), BESIDE_RESULT::ok);
    const std::string victim = outside.write("victim.txt", "outside bytes");
    struct CASE {
        const char* what;
        void (*plant)(const std::string& staged, const std::string& outside);
    } cases[] = {
        {"a link to a file outside the folder",
         [](const std::string& s, const std::string& o) { ASSERT_EQ(symlink((o + "/victim.txt").c_str(), s.c_str()), 0); }},
        {"a link to a name outside that does not exist yet",
         [](const std::string& s, const std::string& o) { ASSERT_EQ(symlink((o + "/new.txt").c_str(), s.c_str()), 0); }},
        {"a link to the outside folder",
         [](const std::string& s, const std::string& o) { ASSERT_EQ(symlink(o.c_str(), s.c_str()), 0); }},
        {"a folder", [](const std::string& s, const std::string&) { ASSERT_EQ(mkdir(s.c_str(), 0700), 0); }},
        {"a named pipe", [](const std::string& s, const std::string&) { ASSERT_EQ(mkfifo(s.c_str(), 0600), 0); }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant(staged, outside.path());
        const auto game_before = snapshot(game.path()), outside_before = snapshot(outside.path());
        EXPECT_EQ(write_text(target, "new club"), BESIDE_RESULT::name_refused);
        bool called = false;
        EXPECT_EQ(write_beside(target, [&](std::FILE*) { return called = true; }), BESIDE_RESULT::name_refused);
        EXPECT_FALSE(called) << "refused before anything is written";
        EXPECT_EQ(clear_staged_name(staged), BESIDE_RESULT::name_refused);
        EXPECT_EQ(snapshot(game.path()), game_before);
        EXPECT_EQ(snapshot(outside.path()), outside_before);
        EXPECT_EQ(read_text(target), "old club");
        std::error_code e;
        fs::remove(staged, e);
    }
    EXPECT_EQ(read_text(victim), "outside bytes");
    EXPECT_FALSE(fs::exists(outside.file("new.txt")));
}

TEST(WriteBeside, AStalePlainStagedFileIsReplaced) {
    TempFolder dir;
    const std::string path = dir.file("Friendly.tmp");
    ASSERT_EQ(write_text(path, "old"), BESIDE_RESULT::ok);
    dir.write("Friendly.tmp.part", "left by a run that stopped half-way, and longer than the new file");
    ASSERT_EQ(write_text(path, "new"), BESIDE_RESULT::ok);
    EXPECT_EQ(read_text(path), "new");
    EXPECT_FALSE(fs::exists(path + ".part"));
}

TEST(WriteBeside, ThePiecesForAFileBuiltInSteps) {
    TempFolder dir, outside;
    const std::string path = dir.file("game.sav"), staged = path + ".tmpsave";
    // Creating: only where nothing stands, never through a link.
    EXPECT_EQ(clear_staged_name(staged), BESIDE_RESULT::ok);
    int fd = create_new_file(staged);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "abc", 3), 3);
    close(fd);
    EXPECT_EQ(create_new_file(staged), -1);
    EXPECT_EQ(errno, EEXIST);
    const std::string link = dir.file("link.sav");
    ASSERT_EQ(symlink(outside.file("made.sav").c_str(), link.c_str()), 0);
    EXPECT_EQ(create_new_file(link), -1);
    EXPECT_FALSE(fs::exists(outside.file("made.sav")));

    // Moving: a plain file goes in place; a link is not moved, and a missing
    // file leaves the target alone.
    ASSERT_EQ(write_text(path, "old"), BESIDE_RESULT::ok);
    EXPECT_EQ(move_into_place(link, path), BESIDE_RESULT::not_written);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_text(path), "old");
    EXPECT_EQ(move_into_place(staged, path), BESIDE_RESULT::ok);
    EXPECT_EQ(read_text(path), "abc");
    EXPECT_EQ(move_into_place(staged, path), BESIDE_RESULT::not_written);
    EXPECT_EQ(read_text(path), "abc");

    // Clearing after a failed build removes a plain file only.
    dir.write("game.sav.tmpsave", "half");
    EXPECT_EQ(clear_staged_name(staged), BESIDE_RESULT::ok);
    EXPECT_FALSE(fs::exists(staged));
    EXPECT_EQ(clear_staged_name(link), BESIDE_RESULT::name_refused);
    EXPECT_TRUE(fs::is_symlink(link));
}
