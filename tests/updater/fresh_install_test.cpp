#include "app_fixture.h"
#include "file_lib.h"

#include <set>
#include <sys/wait.h>

namespace {

// Runs a shell command; its exit code (or -1), with stdout and stderr kept.
int run_command(const std::string& command, std::string* output) {
    TempFolder out;
    const int status = std::system((command + " >'" + out.file("out") + "' 2>&1").c_str());
    if (output) *output = read_file(out.file("out"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Every name below a folder, links not followed.
std::set<std::string> names_below(const std::string& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (auto& e : std::filesystem::recursive_directory_iterator(folder, error))
        names.insert(e.path().string().substr(folder.size()));
    return names;
}

// A fresh install as the build makes it: the install tree without the
// installer's kit, its files linked rather than copied (an update renames
// new files into place and never writes into an old one).
void copy_install_tree(const std::string& from, const std::string& to) {
    std::error_code error;
    for (auto& e : std::filesystem::directory_iterator(from, error)) {
        if (e.path().filename() == "update") continue;
        const auto target = std::filesystem::path(to) / e.path().filename();
        std::filesystem::copy(e.path(), target,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links,
                              error);
        if (error) {
            error.clear();
            std::filesystem::copy(e.path(), target, std::filesystem::copy_options::recursive, error);
        }
        ASSERT_FALSE(error) << e.path() << ": " << error.message();
    }
}

std::string register_tool() { return build_path("tools/register_install/register_install"); }

}  // namespace

TEST(FreshInstall, TheSetUpRecordsTheFolderAndItsVersionAndKeepsALaterVersion) {
    TempFolder game, other, config;
    ScopedEnv registry("QX3_REGISTRY", config.file("registry.ini").c_str());
    game.write("qx0001", "game");
    other.write("qx0001", "game");
    auto value = [](const char* name) {
        char text[300] = {};
        return qxp::registry_read(qxp::registry_game_key, name, text, sizeof text) ? std::string(text)
                                                                                    : std::string("<none>");
    };
    std::string output;
    ASSERT_EQ(run_command(register_tool() + " " + quoted(game.path() + "/./"), &output), 0) << output;
    EXPECT_EQ(value("Location"), std::filesystem::canonical(game.path()).string());
    EXPECT_EQ(value("Version"), "Version 3.86");
    // An update recorded a later version for this folder: a second set-up keeps it.
    ASSERT_TRUE(qxp::registry_write(qxp::registry_game_key, "Version", update_new_version));
    ASSERT_EQ(run_command(register_tool() + " " + quoted(game.path()), &output), 0) << output;
    EXPECT_EQ(value("Version"), update_new_version);
    // Another folder is another install, with the build's version.
    ASSERT_EQ(run_command(register_tool() + " " + quoted(other.path()), &output), 0) << output;
    EXPECT_EQ(value("Location"), std::filesystem::canonical(other.path()).string());
    EXPECT_EQ(value("Version"), "Version 3.86");
    // A folder without the game is refused and changes nothing.
    EXPECT_EQ(run_command(register_tool() + " " + quoted(config.path()), &output), 1);
    EXPECT_NE(output.find("holds no game program"), std::string::npos) << output;
    EXPECT_EQ(value("Location"), std::filesystem::canonical(other.path()).string());
}

TEST_F(InstallerTest, AnUpdatePackedFromTheBuildInstallsIntoAFreshInstallOfTheBuild) {
    const std::string built = build_path("install");
    TempFolder game;
    copy_install_tree(built, game.path());
    // The set-up of the fresh install, and an archive packed from the build's
    // own install tree: no file added by hand.
    std::remove(config.file("registry.ini").c_str());
    std::string output;
    ASSERT_EQ(run_command(register_tool() + " " + quoted(game.path()), &output), 0) << output;
    std::remove(kit.file("update.dat").c_str());
    ASSERT_EQ(run_command(build_path("tools/make_update/make_update") + " archive " + quoted(built) + " " +
                              quoted(kit.file("update.dat")),
                          &output),
              0)
        << output;
    const auto before = names_below(game.path());

    start();
    ASSERT_TRUE(click(1));
    ASSERT_EQ(app->page, 2);
    EXPECT_EQ(std::string(app->install_folder), std::filesystem::canonical(game.path()).string());
    EXPECT_STREQ(app->installed_version, "Version 3.86");
    ASSERT_TRUE(click(4));
    run_copy();
    ASSERT_EQ(app->page, 4);
    for (int i = 0; i < UPDATE_FILE_COUNT; ++i) {
        SCOPED_TRACE(update_file_table[i].name);
        const std::string placed = game.path() + update_file_table[i].folder + disk_file_name(i);
        EXPECT_EQ(name_kind(placed), NAME_KIND::plain_file);
        if (is_readme_entry(i)) EXPECT_EQ(read_file(placed), read_file(kit.file("readme_eng.txt")));
        else EXPECT_TRUE(read_file(placed) == read_file(pack_source_path(built, i, PACK_LAYOUT::install_tree)));
    }
    // Every file the update carries was already in place under the name the
    // game reads: the update adds only the read-me.
    std::set<std::string> expected = before;
    expected.insert("/readme.txt");
    EXPECT_EQ(names_below(game.path()), expected);
    EXPECT_TRUE(file_exists(kit.file("readme_eng.txt")));
    EXPECT_EQ(registry_value("Version"), update_new_version);
}

TEST(InstallerProgram, WithoutADisplayItSaysSoAndStops) {
    TempFolder kit;
    const std::string shipped = build_path("install/update");
    for (const char* font : vlio_font_files) kit.write(font, read_file(shipped + "/" + font));
    for (const UPDATE_LANGUAGE& l : update_languages) kit.write(l.readme, read_file(shipped + "/" + l.readme));
    const std::string no_display = "cd " + quoted(kit.path()) +
                                   " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER QX3_HEADLESS=1 timeout 60 " +
                                   quoted(shipped + "/updater");
    std::string output;
    EXPECT_EQ(run_command(no_display, &output), 1);
    EXPECT_EQ(output, "updater: no display found (DISPLAY is not set), so the installer's window cannot open.\n");
    // Packing shows no window and needs no display.
    write_listed_files(kit);
    EXPECT_EQ(run_command(no_display + " -pack", &output), 0) << output;
    EXPECT_NE(output.find("Setup: Packed files successfully !"), std::string::npos) << output;
    EXPECT_TRUE(check_update_archive(kit.file("update.dat")));
}
