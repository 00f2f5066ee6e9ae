#include "app_fixture.h"
#include "file_lib.h"

#include <map>

namespace {

// Every name below a folder with what stands there: a link's target, a
// folder, or a file's bytes. Links are not followed.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> out;
    std::error_code error;
    for (auto& e : std::filesystem::recursive_directory_iterator(folder, error)) {
        const std::string name = e.path().string().substr(folder.size());
        if (e.is_symlink(error)) out[name] = "<link to " + std::filesystem::read_symlink(e.path(), error).string() + ">";
        else if (e.is_directory(error)) out[name] = "<folder>";
        else out[name] = read_file(e.path().string());
    }
    return out;
}

}  // namespace

TEST_F(InstallerTest, ALinkAtAnEntrysNameStopsTheUpdateAndNothingOutsideChanges) {
    TempFolder outside;
    struct Case {
        const char* what;
        const char* name;    // below the install folder
        const char* target;  // in the outside folder
    };
    const Case cases[] = {
        {"a link at the staged name", "data/club.dat.update-new", "victim"},
        {"a link to nothing at the staged name", "data/club.dat.update-new", "made-through-a-link"},
        {"a link at the kept name", "data/club.dat.update-old", "victim"},
        {"a link at the destination", "data/club.dat", "victim"},
        {"a link at the program's staged name", "qx0001.update-new", "victim"},
        {"a link at the read-me's staged name", "readme.txt.update-new", "victim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        outside.write("victim", "outside bytes");
        std::remove(outside.file("made-through-a-link").c_str());
        std::remove(install.file(c.name).c_str());
        ASSERT_EQ(::symlink(outside.file(c.target).c_str(), install.file(c.name).c_str()), 0);
        const auto install_before = snapshot(install.path());
        const auto outside_before = snapshot(outside.path());
        start();
        ASSERT_TRUE(click(1));
        ASSERT_TRUE(click(4));
        testing::internal::CaptureStderr();
        run_copy();
        const std::string shown = testing::internal::GetCapturedStderr();
        // The update stops on the write-error page with a message naming the file.
        EXPECT_EQ(app->page, 7);
        EXPECT_NE(app->stop_message.find(install.file(c.name) + " is a link"), std::string::npos) << app->stop_message;
        EXPECT_NE(shown.find("Error: " + app->stop_message), std::string::npos) << shown;
        EXPECT_EQ(snapshot(outside.path()), outside_before);
        EXPECT_FALSE(click(0));  // Exit
        app.reset();
        EXPECT_EQ(snapshot(install.path()), install_before);
        EXPECT_EQ(snapshot(outside.path()), outside_before);
        EXPECT_EQ(registry_value("Version"), "Version 3.69 (ENG) 3.69");
        std::remove(install.file(c.name).c_str());
        install.write("data/club.dat", "old clubs");
    }
}

TEST_F(InstallerTest, AStalePlainFileAtAStagedNameIsReplaced) {
    install.write("data/club.dat.update-new", "left by an earlier run, and longer than the member");
    install.write("readme.txt.update-new", "stale read-me");
    start();
    click(1);
    click(4);
    run_copy();
    ASSERT_EQ(app->page, 4);
    EXPECT_EQ(read_file(install.file("data/club.dat")), member_bytes(14));
    EXPECT_EQ(read_file(install.file("readme.txt")), read_file(kit.file("readme_eng.txt")));
    for (const auto& [name, bytes] : tree(install.path())) EXPECT_EQ(name.find(".update-"), std::string::npos) << name;
}

TEST_F(InstallerTest, AnUnwritablePictureListIsPassedOverEvenBehindALink) {
    TempFolder outside;
    outside.write("victim", "outside bytes");
    ASSERT_EQ(::symlink(outside.file("victim").c_str(), install.file("pictures/pics.cfg.update-new").c_str()), 0);
    start();
    click(1);
    click(4);
    run_copy();
    ASSERT_EQ(app->page, 4);
    EXPECT_EQ(read_file(outside.file("victim")), "outside bytes");
    EXPECT_EQ(read_file(install.file("pictures/pics.cfg")), "old pictures");
    EXPECT_EQ(name_kind(install.file("pictures/pics.cfg.update-new")), NAME_KIND::other);
    EXPECT_EQ(registry_value("Version"), update_new_version);
}

TEST_F(InstallerTest, TheInstalledNamesAreThoseTheGameReads) {
    install.write("data/DEFAULT_PIC.RGN", "old picture");
    start();
    click(1);
    click(4);
    run_copy();
    ASSERT_EQ(app->page, 4);
    EXPECT_EQ(read_file(install.file("data/DEFAULT_PIC.RGN")), member_bytes(45));
    EXPECT_FALSE(file_exists(install.file("data/default_pic.rgn")));
    EXPECT_EQ(read_file(install.file("editor/qx0001ed")), member_bytes(49));
    EXPECT_EQ(read_file(install.file("editor/qx0001ed.CNT")), member_bytes(48));
}
