#include "update_app.h"

#include "Process.h"
#include "file_lib.h"
#include "Registry.h"
#include "update_archive.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

// Texts are Windows-1252 bytes (octal escapes for the accented letters).
const UPDATE_LANGUAGE update_languages[UPDATE_LANGUAGES] = {
    {"ENG", "readme_eng.txt", "Install in English"},
    {"ESP", "readme_esp.txt", "Instalar en Espa\361ol"},
    {"FRA", "readme_fra.txt", "Installation en Fran\347ais"},
    {"ITA", "readme_ita.txt", "Installa in Italiano"},
    {"NOR", "readme_nor.txt", "Installer p\345 norsk"},
    {"POR", "readme_por.txt", "Instala\347\343o em Portugu\352s"},
    {"SVE", "readme_sve.txt", "Installera p\345 svenska"},
    {"GER", "readme_ger.txt", "Installation in Deutsch"},
    {"DUT", "readme_dut.txt", "Installeer in Nederlands"},
};

// Per language: title, Back, Next, Finish, Exit, the two lines of page 1, the
// three of page 2, the caption of page 3, the line of page 4, the two lines
// of page 5 and the last line of page 6.
const UPDATE_TEXTS update_texts[UPDATE_LANGUAGES] = {
    {  // ENG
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
    {  // ESP
        "Actualizaci\363n Quixmoor 00/01",
        "< Volver",
        "Siguiente >",
        "Terminar",
        "Salir",
        "No se encuentra la instalaci\363n del QX00/01",
        "Reinstala el QX00/01 desde el CD e int\351ntalo de nuevo",
        "Versi\363n actual instalada:",
        "Nueva versi\363n a instalar:",
        "Pulsa en 'Siguiente' para actualizar",
        "Actualizando...",
        "Actualizaci\363n completada",
        "No se encuentra un fichero de origen",
        "El archivo de actualizaci\363n est\341 da\361ado",
        "Pulsa 'Siguiente' para continuar",
    },
    {  // FRA
        "Mise \340 jour de Quixmoor 00/01",
        "< Retour",
        "Suite >",
        "Finir",
        "Quitter",
        "Installation de QX00/01 introuvable",
        "R\351installez le CD de QX00/01 et r\351essayez",
        "Version actuellement install\351e:",
        "Nouvelle version \340 installer:",
        "Cliquez sur 'Suite' pour mettre \340 jour",
        "Mise \340 jour...",
        "Mise \340 jour r\351ussie",
        "Impossible de trouver un fichier source",
        "Le fichier de mise \340 jour est corrompu",
        "Cliquez sur 'Suite' pour continuer",
    },
    {  // ITA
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
        "Il file di aggiornamento \350 alterato",
        "Premi 'Avanti' per continuare",
    },
    {  // NOR
        "Oppdatering av Quixmoor 00/01",
        "< Tilbake",
        "Neste >",
        "Avslutt",
        "Avslutt",
        "Klarer ikke \345 finne QX00/01",
        "Innstaller QX00/01 p\345 nytt fra CD og pr\370v igjen",
        "N\345v\346rende versjon:",
        "Innstallerer versjon:",
        "Klikk 'Neste' for \345 oppdatere",
        "Oppdaterer...",
        "Oppdateringen er ferdig",
        "Klarer ikke \345 finne kilde filen",
        "Feil ved oppdateringsfilen",
        "Klikk 'Neste' for \345 fortsette",
    },
    {  // POR
        "Quixmoor 00/01 - Actualiza\347\343o",
        "< Atr\341s",
        "Seguinte >",
        "Terminar",
        "Sair",
        "Incapaz de encontrar instala\347\343o do QX00/01",
        "Re-instalar o QX00/01 a partir do CD e tentar novamente",
        "Vers\343o instalada currentemente:",
        "Nova vers\343o a instalar:",
        "Clique 'Seguinte' para actualizar",
        "Actualizando...",
        "Actualiza\347\343o terminada",
        "Incapaz de encontrar um ficheiro de instala\347\343o",
        "O ficheiro de actualiza\347\343o est\341 corrompido",
        "Escolha 'Seguinte' para continuar",
    },
    {  // SVE
        "Quixmoor 00/01 Uppdatering",
        "< Bak\345t",
        "N\344sta >",
        "Avsluta",
        "Avsluta",
        "Kan ej hitta QX00/01 installation",
        "Ominstallera QX00/01 fr\345n CD:n och f\366rs\366k igen",
        "Nuvarande installerad version:",
        "Ny version att installera:",
        "Klicka p\345 n\344sta f\366r att uppdatera",
        "Uppdaterar...",
        "Uppdatering klar",
        "Kan ej hitta k\344llfil",
        "Uppdateringsfilen \344r skadad",
        "Klicka p\345 'N\344sta' f\366r att forts\344tta",
    },
    {  // GER
        "Quixmoor 00/01 Update",
        "< Zur\374ck",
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
    {  // DUT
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

const char* const update_new_version = "Version 3.86 (ENG,ESP,FRA,ITA,NOR,POR,SVE,GER,DUT)";
const char* const update_product_key = "Quixmoor 00-01";

namespace {

constexpr const char* REGISTRY_PREFIX = "Software\\Velmora Ltd\\";
constexpr const char* STAGED_SUFFIX = ".update-new";
constexpr const char* KEPT_SUFFIX = ".update-old";

void open_with_desktop(const std::string& path) { qxp::open_document(path); }

DOCUMENT_OPENER document_opener = open_with_desktop;

std::string registry_key(const char* product_key) { return std::string(REGISTRY_PREFIX) + (product_key ? product_key : ""); }

bool file_opens(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

// Copies a whole file to a new file made beside its place.
bool copy_whole_file(const std::string& from, const std::string& to) {
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(from.c_str(), "rb"));
    if (!in) return false;
    std::unique_ptr<std::FILE, FileCloser> out(create_new_file(to));
    if (!out) return false;
    char buffer[65536];
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, in.get());
        if (n > 0 && std::fwrite(buffer, 1, n, out.get()) != n) return false;
        if (n < sizeof buffer) break;
    }
    if (std::ferror(in.get())) return false;
    return std::fclose(out.release()) == 0;
}

}  // namespace

bool read_registry_value(const char* product_key, const char* value_name, char* buffer, int size) {
    if (!buffer || size <= 0) return false;
    return qxp::registry_read(registry_key(product_key).c_str(), value_name, buffer, static_cast<size_t>(size));
}

bool write_registry_value(const char* product_key, const char* value_name, const char* text) {
    return qxp::registry_write(registry_key(product_key).c_str(), value_name, text);
}

void set_document_opener(DOCUMENT_OPENER opener) { document_opener = opener ? opener : open_with_desktop; }

VLIO* create_application() { return new (std::nothrow) UPDATE_APP(); }

void delete_application(VLIO* app) { delete app; }

UPDATE_APP::UPDATE_APP() {
    {
        DIRECTORY current;
        font_folder = current.path();
    }
    const bool packing = std::strstr(command_line(), "-pack") != nullptr;
    if (packing) {
        show_message("Setup", pack_update_archive() ? "Packed files successfully !" : "Unable to pack files");
        done = true;
    }
    mouse = new (std::nothrow) MOUSE();
    if (!mouse) {
        show_message("Error", "Unable to create mouse");
        done = true;
    } else {
        mouse->set_cursor(0);
    }
    keyboard = new (std::nothrow) KEYBOARD();
    if (!keyboard) {
        show_message("Error", "Unable to create keyboard");
        done = true;
    }
    // A packing run shows no page: without a display it opens no window.
    if (!(packing && !qxp::display_available()) &&
        open_graphics(640, 480, update_texts[0].title, false, font_folder.c_str(), -1, -1, -1, -1) != VLIO_OK) {
        show_message("Error", "Unable to open graphics");
        done = true;
    }
    std::snprintf(install_folder, sizeof install_folder, "%s", "c:\\qx00demo");
}

UPDATE_APP::~UPDATE_APP() {
    discard_staged();
    release_widgets();
    close_graphics();
    delete mouse;
    mouse = nullptr;
    delete keyboard;
    keyboard = nullptr;
}

void UPDATE_APP::set_widget(int slot, WIDGET* widget) {
    if (slot < 0 || slot >= UPDATE_WIDGET_SLOTS) {
        delete widget;
        return;
    }
    widgets[slot].reset(widget);
}

void UPDATE_APP::release_widgets() {
    for (auto& w : widgets) w.reset();
}

void UPDATE_APP::draw_screen() {
    if (!is_ready()) return;
    const int W = screen_width(), H = screen_height();
    const int F2 = font_height(2), F5 = font_height(5);
    const int HH = F5 + F2;
    const int PW = (2 * W) / 3, PH = (2 * (H - HH)) / 3;
    const int PX = (W - PW) / 2, PY = (H - PH) / 2;
    const UPDATE_TEXTS& t = update_texts[language];

    // A pure blue that darkens downwards.
    for (int y = 0; y < H; ++y) draw_line(0, y, W, y, 1, static_cast<uint16_t>(31 - (23 * y) / H));
    draw_text(10, 0, 5, COLOUR_YELLOW, t.title);
    draw_text(10, F5, 2, COLOUR_YELLOW, update_new_version);

    if (page != shown_page) {
        release_widgets();
        set_widget(0, new_widget(W - 100, H - 40, 80, 20, t.exit, WIDGET_EXIT, 0, 0));
    }
    bool shortcut = false;
    build_page(W, H, F2, HH, PW, PH, PX, PY, shortcut);
    if (!shortcut)
        for (auto& w : widgets) draw_widget(w.get());
    shown_page = page;
}

void UPDATE_APP::build_page(int W, int H, int F2, int HH, int PW, int PH, int PX, int PY, bool& shortcut) {
    const UPDATE_TEXTS& t = update_texts[language];
    const int left_x = PX + PW - 180, right_x = PX + PW - 90, button_y = PY + PH - 20;
    auto frame = [&] {
        set_widget(1, new_widget(PX, PY, PW, PH + 10, "", WIDGET_PANEL, 0, 0));
        WIDGET* sunken = new_widget(PX + 10, PY + 10, PW - 20, PH - 40, "", WIDGET_PANEL, 0, 0);
        if (sunken) sunken->pressed = 1;
        set_widget(2, sunken);
    };
    auto label = [&](int slot, int x, int y, const char* text, uint16_t colour = 0, int width = 0) {
        set_widget(slot, new_widget(x, y, width, 0, text, WIDGET_LABEL, 0, colour));
    };
    switch (page) {
    case 0: {
        if (page == shown_page) return;
        int M = 0, N = 0;
        for (int i = 0; i < UPDATE_LANGUAGES; ++i) {
            if (!language_enabled[i]) continue;
            M = std::max(M, text_width(2, update_languages[i].button));
            ++N;
        }
        const int BW = M + 20, BX = (W - BW) / 2;
        const int Y0 = (H - F2 * N - HH) / 2 + HH - 15;
        int k = 0;
        for (int i = 0; i < UPDATE_LANGUAGES; ++i) {
            if (!language_enabled[i]) continue;
            set_widget(k + 1, new_widget(BX, Y0 + k * F2, BW, F2 - 2, update_languages[i].button, WIDGET_LANGUAGE, i, 0));
            ++k;
        }
        if (N == 1 && widgets[1]) {
            widgets[1]->activate = 1;
            shortcut = true;
        }
        return;
    }
    case 1:
    case 5:
        frame();
        set_widget(3, new_widget(left_x, button_y, 80, 20, t.back, WIDGET_PANEL, 0, 0));
        set_widget(4, new_widget(right_x, button_y, 80, 20, t.exit, WIDGET_EXIT, 0, 0));
        label(5, PX + 17, PY + 15, page == 1 ? t.not_found_1 : t.source_error_1);
        label(6, PX + 17, PY + 32, page == 1 ? t.not_found_2 : t.source_error_2);
        return;
    case 2:
        frame();
        set_widget(3, new_widget(left_x, button_y, 80, 20, t.back, WIDGET_GOTO, 0, 0));
        set_widget(4, new_widget(right_x, button_y, 80, 20, t.next, WIDGET_GOTO, 3, 0));
        label(5, PX + 17, PY + 15, t.installed_version, 0, PW);
        label(6, PX + 30, PY + 32, installed_version, COLOUR_BLUE, PW);
        label(7, PX + 17, PY + 66, t.new_version, 0, PW);
        label(8, PX + 30, PY + 83, update_new_version, COLOUR_BLUE, PW);
        label(9, PX + 17, PY + 117, t.click_to_update, 0, PW);
        return;
    case 3: {
        box_x = static_cast<int16_t>(PX);
        box_y = static_cast<int16_t>((H - HH) / 2);
        box_width = static_cast<int16_t>(PW);
        set_widget(1, new_widget(box_x, box_y, PW, 40, "", WIDGET_PANEL, 0, 0));
        WIDGET* sunken = new_widget(box_x + 10, box_y + 10, PW - 20, 20, "", WIDGET_PANEL, 0, 0);
        if (sunken) sunken->pressed = 1;
        set_widget(2, sunken);
        draw_text(PX, box_y - 40, 2, COLOUR_YELLOW, t.updating);
        return;
    }
    case 4:
        frame();
        set_widget(3, new_widget(left_x, button_y, 80, 20, t.back, WIDGET_PANEL, 0, 0));
        set_widget(4, new_widget(right_x, button_y, 80, 20, t.finish, WIDGET_EXIT, 0, 0));
        label(5, PX + 17, PY + 15, t.completed);
        return;
    case 6: {
        box_x = static_cast<int16_t>(PX + 10);
        box_y = static_cast<int16_t>((H - HH) / 2 + 40);
        box_width = static_cast<int16_t>(PW - 20);
        set_widget(1, new_widget(PX, PY, PW, PH + 10, "", WIDGET_PANEL, 0, 0));
        char shown[202];
        std::snprintf(shown, sizeof shown, "%s|", install_folder);
        WIDGET* edit = new_widget(box_x, box_y, PW - 20, 25, shown, WIDGET_EDIT, 0, 0);
        if (edit) edit->pressed = 1;
        set_widget(2, edit);
        set_widget(3, new_widget(right_x, button_y, 80, 20, t.next, WIDGET_GOTO, 2, 0));
        int slot = 5, y = PY + 27;
        add_wrapped_text(slot, box_x, y, PW - 20, t.click_to_continue);
        return;
    }
    case 7:
        frame();
        set_widget(3, new_widget(left_x, button_y, 80, 20, t.back, WIDGET_GOTO, 6, 0));
        set_widget(4, new_widget(right_x, button_y, 80, 20, t.exit, WIDGET_EXIT, 0, 0));
        return;
    default:
        return;
    }
}

bool UPDATE_APP::tick() {
    if (!is_ready()) return false;
    uint8_t character = 0;
    int32_t key = 0;
    if (keyboard && keyboard->read(&character, &key)) {
        const int code = KEYBOARD::translate(key);
        if (code == 5) done = true;
        const bool enter_page = page == 1 || page == 2 || page == 4 || page == 5 || page == 6 || page == 7;
        if (enter_page && code == 6) {
            if (widgets[4]) widgets[4]->activate = 1;
        } else if (page == 6) {
            const size_t length = std::strlen(install_folder);
            if (code == 3) {
                if (length > 0) install_folder[length - 1] = 0;
            } else if (character >= 32 && character <= 127 && length < 199) {
                install_folder[length] = static_cast<char>(character);
                install_folder[length + 1] = 0;
                if (text_width(1, install_folder) > box_width) install_folder[length] = 0;
            }
            draw_screen();
        }
    }
    if (page == 3) copy_run_step();
    for (int slot = 0; slot < UPDATE_WIDGET_SLOTS; ++slot) {
        WIDGET* w = widgets[slot].get();
        if (!widget_clicked(w)) continue;
        const int32_t kind = w->kind, data = w->data;
        if (kind == WIDGET_LANGUAGE) {
            choose_language(data);
        } else if (kind == WIDGET_GOTO) {
            page = static_cast<int16_t>(data);
            draw_screen();
        } else if (kind == WIDGET_EXIT) {
            if (page == 4) document_opener(std::string(install_folder) + "/readme.txt");
            done = true;
        }
    }
    // Ending before the update was complete leaves the installation as it was.
    if (done) discard_staged();
    return !done;
}

void UPDATE_APP::choose_language(int32_t index) {
    if (index < 0 || index >= UPDATE_LANGUAGES) return;
    language = index;
    set_title(update_texts[language].title);
    page = 1;
    if (read_registry_value(update_product_key, "Version", installed_version, sizeof installed_version)) {
        if (char* old = std::strstr(installed_version, "3.69")) {
            old[2] = '7';
            old[3] = '0';
        }
        char location[sizeof install_folder];
        if (read_registry_value(update_product_key, "Location", location, sizeof location)) {
            std::memcpy(install_folder, location, sizeof install_folder);
            if (file_opens(std::string(install_folder) + "/" + disk_file_name("qx0001.exe"))) page = 2;
        }
    }
    draw_screen();
}

void UPDATE_APP::draw_progress(int step_done) {
    draw_rect(box_x + 10, box_y + 10, box_x + 10 + step_done * (box_width - 20) / 54, box_y + 30, 4, COLOUR_BLUE, 0);
}

// Makes a folder and every missing folder above it, remembering those made
// so that an update that does not complete can take them away again.
bool UPDATE_APP::make_folder(const std::string& path) {
    std::error_code error;
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path p = path; !p.empty() && !std::filesystem::exists(p, error);
         p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!std::filesystem::create_directory(*it, error)) return false;
        made_folders_.push_back(it->string());
    }
    return std::filesystem::is_directory(path, error);
}

bool UPDATE_APP::stage_entry(int index, bool* archive_failed) {
    *archive_failed = false;
    unsafe_name_.clear();
    const std::string destination = std::string(install_folder) + update_file_table[index].folder + disk_file_name(index);
    const std::string staged = destination + STAGED_SUFFIX;
    // Nothing is written where a link, a folder or anything but a plain file
    // stands at one of the entry's names: writing or renaming there could
    // reach outside the game's folder.
    for (const std::string& name : {staged, destination + KEPT_SUFFIX, destination}) {
        if (name_kind(name) == NAME_KIND::other) {
            unsafe_name_ = name;
            return false;
        }
    }
    make_folder(std::filesystem::path(destination).parent_path().string());
    STAGED_FILE file{staged, destination};
    if (is_readme_entry(index)) {
        // The read-me is copied: the installer's folder stays whole, so it
        // can update again.
        const std::string source = font_folder + "/" + update_languages[language].readme;
        if (!copy_whole_file(source, staged)) {
            if (name_kind(staged) == NAME_KIND::plain_file) std::remove(staged.c_str());
            return false;
        }
    } else if (!extract_update_file_from(font_folder + "/update.dat", index, staged.c_str(), archive_failed)) {
        if (name_kind(staged) == NAME_KIND::plain_file) std::remove(staged.c_str());
        return false;
    }
    // A retried entry replaces what was staged for it before.
    for (auto it = staged_.begin(); it != staged_.end(); ++it)
        if (it->staged == staged) {
            staged_.erase(it);
            break;
        }
    staged_.push_back(file);
    return true;
}

void UPDATE_APP::copy_run_step() {
    if (copy_step == 0) {
        make_folder(std::string(install_folder) + "/editor");
        const std::string archive = font_folder + "/update.dat";
        for (int i = 0; i < UPDATE_FILE_COUNT; ++i) {
            const std::string source =
                is_readme_entry(i) ? font_folder + "/" + update_languages[language].readme : archive;
            if (!file_opens(source)) {
                page = 5;
                draw_screen();
                return;
            }
        }
        // A damaged size table is found before anything is written.
        if (!check_update_archive(archive)) {
            page = 5;
            draw_screen();
            return;
        }
        draw_progress(0);
        copy_step = 1;
        return;
    }
    if (copy_step >= 1 && copy_step <= UPDATE_FILE_COUNT) {
        const int index = copy_step - 1;
        bool archive_failed = false;
        if (!stage_entry(index, &archive_failed)) {
            // A picture list that cannot be written is passed over.
            const bool pass_over = !archive_failed && !is_readme_entry(index) && entry_named(index, "pics.cfg");
            if (!pass_over) {
                if (!unsafe_name_.empty()) {
                    stop_message = "The update stops: " + unsafe_name_ + " is " + name_kind_text(unsafe_name_) +
                                   ", not a plain file. Nothing has been replaced.";
                    show_message("Error", stop_message.c_str());
                }
                page = archive_failed ? 5 : 7;
                draw_screen();
                return;
            }
        }
        draw_progress(copy_step);
        ++copy_step;
        return;
    }
    if (!commit_staged()) {
        page = 7;
        draw_screen();
        return;
    }
    page = 4;
    draw_screen();
}

// Puts every staged file in its place, keeping each old file until the new
// version is recorded; on any failure everything goes back as it was.
bool UPDATE_APP::commit_staged() {
    struct Placed {
        const STAGED_FILE* file;
        bool had_old;
    };
    std::vector<Placed> placed;
    auto undo = [&] {
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            std::rename(it->file->destination.c_str(), it->file->staged.c_str());
            if (it->had_old)
                std::rename((it->file->destination + KEPT_SUFFIX).c_str(), it->file->destination.c_str());
        }
    };
    for (const STAGED_FILE& f : staged_) {
        const std::string kept = f.destination + KEPT_SUFFIX;
        // Renames replace names and never write through a link; a name that
        // turned into something else since it was staged stops the update.
        if (name_kind(f.staged) != NAME_KIND::plain_file || name_kind(kept) == NAME_KIND::other ||
            name_kind(f.destination) == NAME_KIND::other) {
            undo();
            return false;
        }
        const bool had_old = name_kind(f.destination) == NAME_KIND::plain_file;
        if (had_old) {
            clear_read_only(f.destination);
            if (std::rename(f.destination.c_str(), kept.c_str()) != 0) {
                undo();
                return false;
            }
        }
        if (std::rename(f.staged.c_str(), f.destination.c_str()) != 0) {
            if (had_old) std::rename(kept.c_str(), f.destination.c_str());
            undo();
            return false;
        }
        placed.push_back({&f, had_old});
    }
    if (!write_registry_value(update_product_key, "Version", update_new_version)) {
        undo();
        return false;
    }
    for (const Placed& p : placed)
        if (p.had_old) std::remove((p.file->destination + KEPT_SUFFIX).c_str());
    staged_.clear();
    made_folders_.clear();
    return true;
}

void UPDATE_APP::discard_staged() {
    for (const STAGED_FILE& f : staged_)
        if (name_kind(f.staged) == NAME_KIND::plain_file) std::remove(f.staged.c_str());
    staged_.clear();
    std::error_code error;
    // Folders made for the update go again when nothing else is in them.
    for (auto it = made_folders_.rbegin(); it != made_folders_.rend(); ++it) std::filesystem::remove(*it, error);
    made_folders_.clear();
}
