#pragma once
#include "Registry.h"
#include "update_app.h"
#include "updater_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline std::vector<std::string>& opened_documents() {
    static std::vector<std::string> opened;
    return opened;
}
inline void record_opened(const std::string& path) { opened_documents().push_back(path); }

// The installer's folder (the shipped fonts and read-mes and an archive
// packed by our tool), an installed game named by the registry file, and the
// application started in the installer's folder.
class InstallerTest : public testing::Test {
protected:
    TempFolder kit, install, sources, config;
    std::unique_ptr<ScopedEnv> registry;
    std::unique_ptr<ScopedCwd> cwd;
    std::unique_ptr<UPDATE_APP> app;

    void SetUp() override {
        const std::string shipped = build_path("install/update");
        for (const char* font : vlio_font_files) kit.write(font, read_file(shipped + "/" + font));
        for (const UPDATE_LANGUAGE& l : update_languages) kit.write(l.readme, read_file(shipped + "/" + l.readme));
        write_listed_files(sources);
        ASSERT_TRUE(pack_with_tool(sources.path(), kit.file("update.dat")));
        install.write("qx0001", "old game");
        install.write("data/club.dat", "old clubs");
        install.write("pictures/pics.cfg", "old pictures");
        registry = std::make_unique<ScopedEnv>("QX3_REGISTRY", config.file("registry.ini").c_str());
        set_registry(install.path().c_str(), "Version 3.69 (ENG) 3.69");
        cwd = std::make_unique<ScopedCwd>(kit.path());
        opened_documents().clear();
        set_document_opener(record_opened);
    }
    void TearDown() override {
        app.reset();
        vlio_state().running = false;
        vlio_state().quit = false;
        set_document_opener(nullptr);
        cwd.reset();
    }

    void set_registry(const char* location, const char* version) {
        if (location) {
            ASSERT_TRUE(qxp::registry_write(qxp::registry_game_key, "Location", location));
        }
        if (version) {
            ASSERT_TRUE(qxp::registry_write(qxp::registry_game_key, "Version", version));
        }
    }
    std::string registry_value(const char* name) {
        char value[300] = {};
        if (!qxp::registry_read(qxp::registry_game_key, name, value, sizeof value)) return "<none>";
        return value;
    }

    // Starts the installer and lets the window's first repaint draw page 0.
    void start() {
        app.reset(static_cast<UPDATE_APP*>(create_application()));
        ASSERT_TRUE(app);
        ASSERT_FALSE(app->done);
        vlio_state().running = true;
        app->window_procedure(qxp::WM_PAINT, 0, 0);
    }
    void send(uint32_t message, uint32_t wparam = 0, uint32_t lparam = 0) { app->window_procedure(message, wparam, lparam); }
    // Clicks the widget of a slot (as Enter does) and takes one step.
    bool click(int slot) {
        EXPECT_TRUE(app->widgets[slot]) << "slot " << slot;
        if (!app->widgets[slot]) return true;
        app->widgets[slot]->activate = 1;
        return app->tick();
    }
    bool key(uint32_t virtual_key, uint32_t character = 0) {
        if (virtual_key) send(qxp::WM_KEYDOWN, virtual_key);
        if (character) send(qxp::WM_CHAR, character);
        return app->tick();
    }
    void run_copy() {
        for (int i = 0; i < 80 && app->page == 3 && !app->done; ++i) app->tick();
    }
    std::string text_of(int slot) const { return app->widgets[slot] ? app->widgets[slot]->text : "<none>"; }
    int kind_of(int slot) const { return app->widgets[slot] ? app->widgets[slot]->kind : -99; }

    std::string installed(int index, const std::string& folder) const {
        return read_file(folder + update_file_table[index].folder + disk_file_name(index));
    }
    // Every file below a folder, with its contents.
    static std::vector<std::pair<std::string, std::string>> tree(const std::string& folder) {
        std::vector<std::pair<std::string, std::string>> out;
        std::error_code error;
        for (auto& e : std::filesystem::recursive_directory_iterator(folder, error))
            out.emplace_back(e.path().string().substr(folder.size()),
                             e.is_directory() ? std::string("<folder>") : read_file(e.path().string()));
        std::sort(out.begin(), out.end());
        return out;
    }
};
