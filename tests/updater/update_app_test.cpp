#include "Cp1252.h"
#include "app_fixture.h"

#include <algorithm>
#include <cstring>

namespace {

// The page texts of every language as the installer shows them (written here
// in UTF-8): title, Back, Next, Finish, Exit, page 1's two lines, page 2's
// three, page 3's caption, page 4's line, page 5's two lines, page 6's line.
const char* const expected_texts[9][15] = {
    {
        "Quixmoor 00/01 Update",
        "< Back",
        "Next >",
        "Finish",
        "Exit",
        "Unable to find QX00/01 installation",
        "Re-install QX00/01 from CD and try again",
        "Current installed version:",
        "New version to install:",
        "Click 'Next' to update",
        "Updating...",
        "Update completed",
        "Unable to find a source file",
        "The update file is corrupt",
        "Click 'Next' to continue",
    },
    {
        "Actualización Quixmoor 00/01",
        "< Volver",
        "Siguiente >",
        "Terminar",
        "Salir",
        "No se encuentra la instalación del QX00/01",
        "Reinstala el QX00/01 desde el CD e inténtalo de nuevo",
        "Versión actual instalada:",
        "Nueva versión a instalar:",
        "Pulsa en 'Siguiente' para actualizar",
        "Actualizando...",
        "Actualización completada",
        "No se encuentra un fichero de origen",
        "El archivo de actualización está dañado",
        "Pulsa 'Siguiente' para continuar",
    },
    {
        "Mise à jour de Quixmoor 00/01",
        "< Retour",
        "Suite >",
        "Finir",
        "Quitter",
        "Installation de QX00/01 introuvable",
        "Réinstallez le CD de QX00/01 et réessayez",
        "Version actuellement installée:",
        "Nouvelle version à installer:",
        "Cliquez sur 'Suite' pour mettre à jour",
        "Mise à jour...",
        "Mise à jour réussie",
        "Impossible de trouver un fichier source",
        "Le fichier de mise à jour est corrompu",
        "Cliquez sur 'Suite' pour continuer",
    },
    {
        "Aggiornamento di Quixmoor 00/01",
        "< Indietro",
        "Avanti >",
        "Fine",
        "Esci",
        "Impossibile trovare l'installazione di QX00/01",
        "Installa nuovamente QX00/01 e prova di nuovo",
        "Versione attualmente installata:",
        "Nuova versione da installare:",
        "Premi 'Avanti' per iniziare l'aggiornamento",
        "Aggiornamento in corso...",
        "Aggiornamento completato",
        "Impossibile trovare il file di aggiornamento",
        "Il file di aggiornamento è alterato",
        "Premi 'Avanti' per continuare",
    },
    {
        "Oppdatering av Quixmoor 00/01",
        "< Tilbake",
        "Neste >",
        "Avslutt",
        "Avslutt",
        "Klarer ikke å finne QX00/01",
        "Innstaller QX00/01 på nytt fra CD og prøv igjen",
        "Nåværende versjon:",
        "Innstallerer versjon:",
        "Klikk 'Neste' for å oppdatere",
        "Oppdaterer...",
        "Oppdateringen er ferdig",
        "Klarer ikke å finne kilde filen",
        "Feil ved oppdateringsfilen",
        "Klikk 'Neste' for å fortsette",
    },
    {
        "Quixmoor 00/01 - Actualização",
        "< Atrás",
        "Seguinte >",
        "Terminar",
        "Sair",
        "Incapaz de encontrar instalação do QX00/01",
        "Re-instalar o QX00/01 a partir do CD e tentar novamente",
        "Versão instalada currentemente:",
        "Nova versão a instalar:",
        "Clique 'Seguinte' para actualizar",
        "Actualizando...",
        "Actualização terminada",
        "Incapaz de encontrar um ficheiro de instalação",
        "O ficheiro de actualização está corrompido",
        "Escolha 'Seguinte' para continuar",
    },
    {
        "Quixmoor 00/01 Uppdatering",
        "< Bakåt",
        "Nästa >",
        "Avsluta",
        "Avsluta",
        "Kan ej hitta QX00/01 installation",
        "Ominstallera QX00/01 från CD:n och försök igen",
        "Nuvarande installerad version:",
        "Ny version att installera:",
        "Klicka på nästa för att uppdatera",
        "Uppdaterar...",
        "Uppdatering klar",
        "Kan ej hitta källfil",
        "Uppdateringsfilen är skadad",
        "Klicka på 'Nästa' för att fortsätta",
    },
    {
        "Quixmoor 00/01 Update",
        "< Zurück",
        "Weiter >",
        "Fertig",
        "Beenden",
        "Es konnte keine QX00/01 Installation auf diesem Rechner gefunden werden",
        "Installieren Sie QX00/01 von CD, und versuchen Sie es dann noch einmal",
        "Momentane Version:",
        "Zu installierende neue Version:",
        "Auf 'Weiter' klicken, um das Update zu installieren",
        "Installiere Update...",
        "Update abgeschlossen",
        "Eine Quelldatei kann nicht gefunden werden",
        "Die Update-Datei ist korrupt",
        "Auf 'Weiter' klicken, um das Spiel fortzusetzen",
    },
    {
        "Quixmoor 00/01 Update",
        "< Terug",
        "Volgende >",
        "Einde",
        "Stop",
        "Kan het geinstalleerde bestand QX00/01 niet vinden",
        "Installeer QX00/01 opnieuw en probeer nogmaals",
        "Huidige geinstalleerde versie:",
        "Nieuwe versie om te installeren:",
        "Klik op 'volgende'om updaten te starten",
        "Updating...",
        "Update afgerond",
        "Kan bronbestand niet vinden",
        "De update file is onjuist",
        "Klik op 'volgende' om door te gaan",
    },
};

const char* const expected_buttons[9][3] = {
    {"ENG", "readme_eng.txt", "Install in English"},
    {"ESP", "readme_esp.txt", "Instalar en Español"},
    {"FRA", "readme_fra.txt", "Installation en Français"},
    {"ITA", "readme_ita.txt", "Installa in Italiano"},
    {"NOR", "readme_nor.txt", "Installer på norsk"},
    {"POR", "readme_por.txt", "Instalação em Português"},
    {"SVE", "readme_sve.txt", "Installera på svenska"},
    {"GER", "readme_ger.txt", "Installation in Deutsch"},
    {"DUT", "readme_dut.txt", "Installeer in Nederlands"},
};

std::string w(const char* utf8) { return qxp::utf8_to_cp1252(utf8); }

}  // namespace

TEST(InstallerTexts, EveryLanguagesTextsAreTheirWindows1252Bytes) {
    for (int l = 0; l < UPDATE_LANGUAGES; ++l) {
        SCOPED_TRACE(expected_buttons[l][0]);
        const UPDATE_TEXTS& t = update_texts[l];
        const char* const got[15] = {t.title,          t.back,           t.next,
                                     t.finish,         t.exit,           t.not_found_1,
                                     t.not_found_2,    t.installed_version, t.new_version,
                                     t.click_to_update, t.updating,      t.completed,
                                     t.source_error_1, t.source_error_2, t.click_to_continue};
        for (int k = 0; k < 15; ++k) EXPECT_EQ(std::string(got[k]), w(expected_texts[l][k])) << k;
        EXPECT_STREQ(update_languages[l].code, expected_buttons[l][0]);
        EXPECT_STREQ(update_languages[l].readme, expected_buttons[l][1]);
        EXPECT_EQ(std::string(update_languages[l].button), w(expected_buttons[l][2]));
    }
    // Spot checks of the bytes themselves.
    EXPECT_STREQ(update_languages[1].button, "Instalar en Espa\xF1ol");
    EXPECT_STREQ(update_texts[6].back, "< Bak\xE5t");
    EXPECT_STREQ(update_texts[8].updating, "Updating...");
    EXPECT_STREQ(update_new_version, "Version 3.86 (ENG,ESP,FRA,ITA,NOR,POR,SVE,GER,DUT)");
}

TEST_F(InstallerTest, PageZeroShowsNineCentredLanguageButtonsOneLineApart) {
    start();
    ASSERT_EQ(app->page, 0);
    EXPECT_EQ(app->shown_page, 0);
    const int W = app->screen_width(), H = app->screen_height();
    ASSERT_EQ(W, 640);
    ASSERT_EQ(H, 480);
    const int F2 = app->font_height(2), HH = app->font_height(5) + F2;
    int M = 0;
    for (const UPDATE_LANGUAGE& l : update_languages) M = std::max(M, app->text_width(2, l.button));
    const int BW = M + 20, BX = (W - BW) / 2, Y0 = (H - F2 * 9 - HH) / 2 + HH - 15;
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        const WIDGET* b = app->widgets[k + 1].get();
        ASSERT_TRUE(b);
        EXPECT_EQ(b->kind, WIDGET_LANGUAGE);
        EXPECT_EQ(b->data, k);
        EXPECT_STREQ(b->text, update_languages[k].button);
        EXPECT_EQ(b->x, BX);
        EXPECT_EQ(b->y, Y0 + k * F2);
        EXPECT_EQ(b->width, BW);
        EXPECT_EQ(b->height, F2 - 2);
        EXPECT_LE(std::abs((b->x + b->width / 2) - W / 2), 1);
    }
    // Exit in slot 0 at the bottom right.
    ASSERT_TRUE(app->widgets[0]);
    EXPECT_EQ(app->widgets[0]->kind, WIDGET_EXIT);
    EXPECT_STREQ(app->widgets[0]->text, "Exit");
    EXPECT_EQ(app->widgets[0]->x, W - 100);
    EXPECT_EQ(app->widgets[0]->y, H - 40);
    // The background is a blue that darkens downwards: 31 - 23 y / H.
    const qxp::Surface& back = vlio_state().back;
    EXPECT_EQ(back.at(3, 200), 31 - (23 * 200) / 480);
    EXPECT_EQ(back.at(3, 479), 31 - (23 * 479) / 480);
    // The title is drawn in yellow at the top.
    bool yellow = false;
    for (int x = 10; x < 200 && !yellow; ++x)
        for (int y = 0; y < app->font_height(5) && !yellow; ++y) yellow = back.at(x, y) == COLOUR_YELLOW;
    EXPECT_TRUE(yellow);
    // A button's face is drawn.
    EXPECT_EQ(back.at(BX + 3, Y0 + 3), WIDGET_FACE);
}

TEST_F(InstallerTest, ASingleEnabledLanguageIsChosenAtOnce) {
    app.reset(static_cast<UPDATE_APP*>(create_application()));
    for (int l = 0; l < UPDATE_LANGUAGES; ++l) app->language_enabled[l] = l == 3;
    vlio_state().running = true;
    send(qxp::WM_PAINT);
    ASSERT_TRUE(app->widgets[1]);
    EXPECT_EQ(app->widgets[1]->activate, 1);
    EXPECT_EQ(app->widgets[1]->data, 3);
    EXPECT_FALSE(app->widgets[2]);
    EXPECT_TRUE(app->tick());
    EXPECT_EQ(app->language, 3);
    EXPECT_EQ(app->page, 2);
    EXPECT_STREQ(app->widgets[5]->text, update_texts[3].installed_version);
}

TEST_F(InstallerTest, AnUpdateInstallsEndToEnd) {
    const std::string readme = read_file(kit.file("readme_eng.txt"));
    ASSERT_FALSE(readme.empty());
    start();
    ASSERT_TRUE(click(1));  // English
    ASSERT_EQ(app->page, 2);
    EXPECT_EQ(std::string(app->install_folder), install.path());
    // The first "3.69" reads 3.70; nothing is written back.
    EXPECT_STREQ(app->installed_version, "Version 3.70 (ENG) 3.69");
    EXPECT_EQ(registry_value("Version"), "Version 3.69 (ENG) 3.69");
    EXPECT_EQ(text_of(5), "Current installed version:");
    EXPECT_EQ(text_of(6), "Version 3.70 (ENG) 3.69");
    EXPECT_EQ(app->widgets[6]->colour, COLOUR_BLUE);
    EXPECT_EQ(text_of(7), "New version to install:");
    EXPECT_EQ(text_of(8), update_new_version);
    EXPECT_EQ(text_of(9), "Click 'Next' to update");
    EXPECT_EQ(kind_of(3), WIDGET_GOTO);
    EXPECT_EQ(text_of(4), "Next >");

    ASSERT_TRUE(click(4));
    ASSERT_EQ(app->page, 3);
    run_copy();
    ASSERT_EQ(app->page, 4);
    EXPECT_EQ(app->copy_step, 55);
    for (int i = 0; i < UPDATE_FILE_COUNT; ++i) {
        SCOPED_TRACE(update_file_table[i].name);
        EXPECT_EQ(installed(i, install.path()), i == 42 ? readme : member_bytes(i));
    }
    // The read-me was copied (the installer's folder stays whole), the new
    // version recorded, and nothing of the staging is left.
    EXPECT_EQ(read_file(kit.file("readme_eng.txt")), readme);
    EXPECT_TRUE(file_exists(kit.file("readme_esp.txt")));
    EXPECT_EQ(registry_value("Version"), update_new_version);
    EXPECT_EQ(registry_value("Location"), install.path());
    for (const auto& [name, bytes] : tree(install.path())) {
        EXPECT_EQ(name.find(".update-"), std::string::npos) << name;
    }
    EXPECT_EQ(text_of(5), "Update completed");
    EXPECT_EQ(text_of(4), "Finish");
    EXPECT_EQ(kind_of(3), WIDGET_PANEL);
    // Finish ends the program and opens the read-me.
    EXPECT_FALSE(click(4));
    ASSERT_EQ(opened_documents().size(), 1u);
    EXPECT_EQ(opened_documents()[0], install.path() + "/readme.txt");
}

TEST_F(InstallerTest, TheCopyRunTakesOneMemberPerStepAndDrawsItsProgress) {
    start();
    click(1);
    click(4);
    ASSERT_EQ(app->page, 3);
    EXPECT_EQ(app->box_x, (640 - (2 * 640) / 3) / 2);
    EXPECT_EQ(app->box_width, (2 * 640) / 3);
    const int bar_y = app->box_y + 20;
    auto bar_end = [&] {
        int x = app->box_x + 10;
        while (vlio_state().back.at(x + 1, bar_y) == COLOUR_BLUE) ++x;
        return x;
    };
    app->tick();  // step 0: the sources are checked
    EXPECT_EQ(app->copy_step, 1);
    for (int s = 1; s <= 10; ++s) {
        app->tick();
        EXPECT_EQ(app->copy_step, s + 1);
        EXPECT_EQ(bar_end(), app->box_x + 10 + s * (app->box_width - 20) / 54) << s;
    }
    // Nothing is in place before the whole update is.
    EXPECT_EQ(read_file(install.file("qx0001")), "old game");
    EXPECT_FALSE(file_exists(install.file("data/euro.cfg")));
}

TEST_F(InstallerTest, ExitPartWayLeavesTheInstallationAsItWas) {
    const auto before = tree(install.path());
    start();
    click(1);
    click(4);
    for (int i = 0; i < 20; ++i) app->tick();
    ASSERT_EQ(app->page, 3);
    EXPECT_FALSE(key(27));  // Esc ends the program between two members
    EXPECT_EQ(tree(install.path()), before);
    EXPECT_EQ(registry_value("Version"), "Version 3.69 (ENG) 3.69");
    EXPECT_TRUE(file_exists(kit.file("readme_eng.txt")));
    EXPECT_TRUE(opened_documents().empty());
}

TEST_F(InstallerTest, ADamagedOrMissingSourceStopsBeforeAnythingIsWritten) {
    const std::string good = read_file(kit.file("update.dat"));
    std::string zero = good;
    put_int32(zero, 4 * 20, 0);
    std::string negative = good;
    put_int32(negative, 4 * 7, -100);
    struct Case {
        const char* what;
        std::string archive;  // empty: none
        bool readme = true;
    };
    const Case cases[] = {
        {"a member of size 0", zero},
        {"a negative size", negative},
        {"an archive cut short", good.substr(0, good.size() - 1)},
        {"a short size table", good.substr(0, 200)},
        {"no archive", ""},
        {"no read-me", good, false},
    };
    const auto before = tree(install.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(kit.file("update.dat").c_str());
        if (!c.archive.empty()) kit.write("update.dat", c.archive);
        const std::string readme = read_file(build_path("install/update/readme_fra.txt"));
        if (c.readme) kit.write("readme_fra.txt", readme);
        else std::remove(kit.file("readme_fra.txt").c_str());
        start();
        click(3);  // French
        ASSERT_EQ(app->page, 2);
        click(4);
        app->tick();
        ASSERT_EQ(app->page, 5);
        EXPECT_EQ(text_of(5), w("Impossible de trouver un fichier source"));
        EXPECT_EQ(text_of(6), "Le fichier de mise \xE0 jour est corrompu");
        EXPECT_EQ(kind_of(3), WIDGET_PANEL);
        // Page 5 offers only Exit; Enter is Exit.
        EXPECT_FALSE(key(13, 13));
        app.reset();
        EXPECT_EQ(tree(install.path()), before);
        EXPECT_EQ(registry_value("Version"), "Version 3.69 (ENG) 3.69");
    }
}

TEST_F(InstallerTest, AMemberCutShortDuringTheRunLeavesTheInstallationAsItWas) {
    const auto before = tree(install.path());
    start();
    click(1);
    click(4);
    for (int i = 0; i < 5; ++i) app->tick();
    ASSERT_EQ(app->page, 3);
    // The archive loses its end while the run is under way.
    const std::string good = read_file(kit.file("update.dat"));
    kit.write("update.dat", good.substr(0, good.size() - 10));
    run_copy();
    ASSERT_EQ(app->page, 5);
    EXPECT_LT(app->copy_step, 55);
    EXPECT_FALSE(click(0));
    EXPECT_EQ(tree(install.path()), before);
    EXPECT_EQ(registry_value("Version"), "Version 3.69 (ENG) 3.69");
}

TEST_F(InstallerTest, AWriteErrorCanBeRetriedIntoANewlyTypedFolder) {
    TempFolder elsewhere;
    const std::string other = elsewhere.path() + "/game";
    // The staging place of "index.dat" (entry 21) is taken by a folder.
    std::filesystem::create_directories(install.file("data/index.dat.update-new"));
    start();
    click(1);
    click(4);
    run_copy();
    ASSERT_EQ(app->page, 7);
    EXPECT_EQ(app->copy_step, 22);
    EXPECT_EQ(kind_of(3), WIDGET_GOTO);
    EXPECT_EQ(text_of(4), "Exit");
    ASSERT_TRUE(click(3));  // Back
    ASSERT_EQ(app->page, 6);
    EXPECT_EQ(text_of(2), install.path() + "|");
    EXPECT_EQ(kind_of(2), WIDGET_EDIT);
    EXPECT_EQ(app->widgets[2]->pressed, 1);
    EXPECT_FALSE(app->widgets[4]);
    EXPECT_EQ(text_of(5), "Click 'Next' to continue");
    // Enter does nothing on page 6.
    ASSERT_TRUE(key(13, 13));
    EXPECT_EQ(app->page, 6);
    // Backspace empties the folder, and once more does nothing.
    const size_t length = std::strlen(app->install_folder);
    for (size_t i = 0; i <= length; ++i) ASSERT_TRUE(key(8, 8));
    EXPECT_STREQ(app->install_folder, "");
    for (char c : other) ASSERT_TRUE(key(0, static_cast<uint8_t>(c)));
    EXPECT_EQ(std::string(app->install_folder), other);
    EXPECT_EQ(text_of(2), other + "|");
    ASSERT_TRUE(click(3));  // Next
    ASSERT_EQ(app->page, 2);
    ASSERT_TRUE(click(4));
    ASSERT_EQ(app->page, 3);
    run_copy();
    ASSERT_EQ(app->page, 4);
    // The run went on with the entry that failed, below the new folder, whose
    // folders were made for it.
    for (int i = 0; i < UPDATE_FILE_COUNT; ++i) {
        SCOPED_TRACE(update_file_table[i].name);
        if (i == 42) continue;
        if (i < 21) EXPECT_EQ(installed(i, install.path()), member_bytes(i));
        else EXPECT_EQ(installed(i, other), member_bytes(i));
    }
    EXPECT_TRUE(file_exists(other + "/readme.txt"));
    EXPECT_EQ(registry_value("Version"), update_new_version);
}

TEST_F(InstallerTest, TheFolderBoxStopsGrowingAtItsWidth) {
    std::filesystem::create_directories(install.file("data/euro.cfg.update-new"));
    start();
    click(1);
    click(4);
    run_copy();
    ASSERT_EQ(app->page, 7);
    click(3);
    ASSERT_EQ(app->page, 6);
    for (int i = 0; i < 300; ++i) key(0, 'W');
    const int width = app->text_width(1, app->install_folder);
    EXPECT_LE(width, app->box_width);
    std::string longer = std::string(app->install_folder) + "W";
    EXPECT_GT(app->text_width(1, longer.c_str()), app->box_width);
    EXPECT_LT(std::strlen(app->install_folder), 200u);
    // Codes outside 32-127 are not typed.
    const std::string now = app->install_folder;
    key(8, 8);
    key(0, 0xE9);
    EXPECT_EQ(std::string(app->install_folder), now.substr(0, now.size() - 1));
}

TEST_F(InstallerTest, APictureListThatCannotBeWrittenIsPassedOver) {
    std::filesystem::create_directories(install.file("pictures/pics.cfg.update-new"));
    start();
    click(1);
    click(4);
    run_copy();
    ASSERT_EQ(app->page, 4);
    EXPECT_EQ(read_file(install.file("pictures/pics.cfg")), "old pictures");
    EXPECT_EQ(installed(11, install.path()), member_bytes(11));
    EXPECT_EQ(registry_value("Version"), update_new_version);
}

TEST_F(InstallerTest, ARegistryThatCannotBeWrittenUndoesTheUpdate) {
    const auto before = tree(install.path());
    start();
    click(1);
    click(4);
    for (int i = 0; i < 55; ++i) app->tick();
    ASSERT_EQ(app->copy_step, 55);
    {
        // The settings file's folder is a plain file: the new version cannot
        // be recorded.
        config.write("blocked", "x");
        ScopedEnv broken("QX3_REGISTRY", config.file("blocked/registry.ini").c_str());
        app->tick();
        EXPECT_EQ(app->page, 7);
        // Only the staged files are there beside the old ones.
        auto now = tree(install.path());
        std::erase_if(now, [](const auto& f) { return f.first.find(".update-new") != std::string::npos; });
        EXPECT_EQ(now.size(), before.size() + 1);  // and the editor folder made for the update
        for (const auto& f : before) EXPECT_NE(std::find(now.begin(), now.end(), f), now.end()) << f.first;
    }
    EXPECT_TRUE(file_exists(kit.file("readme_eng.txt")));
    EXPECT_FALSE(click(4));  // Exit
    EXPECT_EQ(tree(install.path()), before);
    EXPECT_EQ(registry_value("Version"), "Version 3.69 (ENG) 3.69");
}

TEST_F(InstallerTest, NoInstallationFoundLeadsToPageOne) {
    struct Case {
        const char* what;
        bool location, version, program;
    };
    const Case cases[] = {
        {"a Location longer than its 200-byte buffer", false, true, true},
        {"no Version", true, false, true},
        {"no Location", false, true, true},
        {"no program in the install folder", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(config.file("registry.ini").c_str());
        set_registry(c.location ? install.path().c_str() : nullptr, c.version ? "3.69" : nullptr);
        if (std::strncmp(c.what, "a Location longer", 17) == 0) {
            // It names the installation, but does not fit.
            const std::string far = install.path() + "/" + std::string(200, 'x');
            std::filesystem::create_directories(far);
            ASSERT_TRUE(file_exists(far + "/../qx0001"));
            set_registry((far + "/..").c_str(), nullptr);
        }
        if (!c.program) std::remove(install.file("qx0001").c_str());
        start();
        ASSERT_TRUE(click(9));  // Dutch
        EXPECT_EQ(app->page, 1);
        EXPECT_EQ(text_of(5), "Kan het geinstalleerde bestand QX00/01 niet vinden");
        EXPECT_EQ(text_of(6), "Installeer QX00/01 opnieuw en probeer nogmaals");
        EXPECT_EQ(kind_of(3), WIDGET_PANEL);
        EXPECT_EQ(text_of(3), "< Terug");
        EXPECT_EQ(text_of(4), "Stop");
        EXPECT_EQ(text_of(0), "Stop");
        // Enter is the Exit button.
        EXPECT_FALSE(key(13, 13));
        app.reset();
        install.write("qx0001", "old game");
    }
}

TEST_F(InstallerTest, TheReadmeIsCopiedSoASecondRunInTheSameLanguageInstallsAgain) {
    start();
    click(1);
    click(4);
    run_copy();
    ASSERT_EQ(app->page, 4);
    app.reset();
    // The installer's own read-me is still there: the same language installs
    // again instead of reporting a corrupt update.
    ASSERT_TRUE(file_exists(kit.file("readme_eng.txt")));
    start();
    click(1);
    click(4);
    run_copy();
    EXPECT_EQ(app->page, 4);
    EXPECT_EQ(read_file(install.file("readme.txt")), read_file(kit.file("readme_eng.txt")));
    app.reset();
    // Another language installs its own read-me in its place.
    start();
    click(2);
    click(4);
    run_copy();
    EXPECT_EQ(app->page, 4);
    EXPECT_EQ(read_file(install.file("readme.txt")), read_file(build_path("install/update/readme_esp.txt")));
    EXPECT_TRUE(file_exists(kit.file("readme_esp.txt")));
}

TEST_F(InstallerTest, KeysOnTheCompletedPage) {
    struct Case {
        const char* what;
        uint32_t key;
        size_t opened;
    };
    const Case cases[] = {{"Enter finishes and opens the read-me", 13, 1}, {"Esc ends without it", 27, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opened_documents().clear();
        kit.write("readme_eng.txt", "read me");
        start();
        click(1);
        click(4);
        run_copy();
        ASSERT_EQ(app->page, 4);
        EXPECT_FALSE(key(c.key, c.key));
        EXPECT_EQ(opened_documents().size(), c.opened);
        app.reset();
    }
}

TEST_F(InstallerTest, ThePageIsDrawnInTheChosenLanguage) {
    start();
    click(9);  // Dutch is the ninth button
    ASSERT_EQ(app->language, 8);
    click(4);
    ASSERT_EQ(app->page, 3);
    EXPECT_EQ(text_of(0), "Stop");
    // The caption is drawn in yellow above the progress box.
    bool yellow = false;
    for (int x = app->box_x; x < app->box_x + 100 && !yellow; ++x)
        for (int y = app->box_y - 40; y < app->box_y - 20 && !yellow; ++y)
            yellow = vlio_state().back.at(x, y) == COLOUR_YELLOW;
    EXPECT_TRUE(yellow);
    EXPECT_FALSE(app->widgets[3]);
}

TEST(InstallerProgram, PackingRunPacksTheFolderAndEnds) {
    TempFolder folder;
    const std::string shipped = build_path("install/update");
    for (const char* font : vlio_font_files) folder.write(font, read_file(shipped + "/" + font));
    write_listed_files(folder);
    ScopedCwd cwd(folder.path());
    EXPECT_EQ(run_program("-pack"), 0);
    EXPECT_FALSE(vlio_state().app);
    EXPECT_FALSE(vlio_state().running);
    EXPECT_TRUE(check_update_archive(folder.file("update.dat")));
    bool archive_failed = true;
    EXPECT_TRUE(extract_update_file(0, folder.file("qx0001.out").c_str(), &archive_failed));
    EXPECT_EQ(read_file(folder.file("qx0001.out")), member_bytes(0));
    // The switch is found only as it stands.
    std::remove(folder.file("update.dat").c_str());
    std::unique_ptr<UPDATE_APP> app;
    {
        vlio_state().command_line = "-PACK";
        app.reset(static_cast<UPDATE_APP*>(create_application()));
        EXPECT_FALSE(app->done);
        app.reset();
    }
    EXPECT_FALSE(file_exists(folder.file("update.dat")));
    vlio_state().command_line.clear();
}

TEST(InstallerProgram, MissingFontsEndTheProgramAtTheFirstStep) {
    TempFolder empty;
    ScopedCwd cwd(empty.path());
    std::unique_ptr<UPDATE_APP> app(static_cast<UPDATE_APP*>(create_application()));
    EXPECT_TRUE(app->done);
    EXPECT_FALSE(app->tick());
}
