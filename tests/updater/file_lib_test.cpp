#include "file_lib.h"
#include "updater_fixture.h"

#include <sys/stat.h>

TEST(NewFiles, AreMadeAnewAndNeverThroughALink) {
    struct Case {
        const char* what;
        void (*plant)(const TempFolder& folder, const std::string& name, const std::string& target);
        bool made;
        NAME_KIND kind;
    };
    const Case cases[] = {
        {"nothing there", [](const TempFolder&, const std::string&, const std::string&) {}, true, NAME_KIND::none},
        {"a stale plain file",
         [](const TempFolder& f, const std::string& name, const std::string&) { f.write(name, "stale and longer"); },
         true, NAME_KIND::plain_file},
        {"a link to a file outside",
         [](const TempFolder& f, const std::string& name, const std::string& target) {
             ASSERT_EQ(::symlink(target.c_str(), f.file(name).c_str()), 0);
         },
         false, NAME_KIND::other},
        {"a link to nothing yet",
         [](const TempFolder& f, const std::string& name, const std::string& target) {
             ASSERT_EQ(::symlink((target + ".none").c_str(), f.file(name).c_str()), 0);
         },
         false, NAME_KIND::other},
        {"a folder",
         [](const TempFolder& f, const std::string& name, const std::string&) {
             std::filesystem::create_directory(f.file(name));
         },
         false, NAME_KIND::other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder, outside;
        const std::string target = outside.write("victim", "outside");
        c.plant(folder, "staged", target);
        EXPECT_EQ(name_kind(folder.file("staged")), c.kind);
        std::FILE* f = create_new_file(folder.file("staged"));
        EXPECT_EQ(f != nullptr, c.made);
        if (f) {
            std::fputs("new", f);
            std::fclose(f);
            EXPECT_EQ(read_file(folder.file("staged")), "new");
            EXPECT_EQ(name_kind(folder.file("staged")), NAME_KIND::plain_file);
        }
        EXPECT_EQ(read_file(target), "outside");
        EXPECT_FALSE(file_exists(target + ".none"));
    }
    TempFolder folder;
    folder.write("file", "x");
    std::filesystem::create_directory(folder.file("dir"));
    ASSERT_EQ(::symlink("file", folder.file("link").c_str()), 0);
    EXPECT_STREQ(name_kind_text(folder.file("link")), "a link");
    EXPECT_STREQ(name_kind_text(folder.file("dir")), "a folder");
}

TEST(NewFiles, ClearingTheReadOnlyAttributeFollowsNoLink) {
    TempFolder folder, outside;
    const std::string target = outside.write("victim", "outside");
    ::chmod(target.c_str(), 0444);
    ASSERT_EQ(::symlink(target.c_str(), folder.file("link").c_str()), 0);
    clear_read_only(folder.file("link"));
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    const std::string own = folder.write("own", "x");
    ::chmod(own.c_str(), 0444);
    clear_read_only(own);
    ASSERT_EQ(::stat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}
