#include "History.h"

#include "Database.h"
#include "Database_names.h"
#include "Date.h"
#include "Langlib.h"
#include "background.h"
#include "display.h"
#include "errors.h"
#include "fonts.h"
#include "graphics.h"
#include "gui_utils.h"
#include "lang_sprintf.h"
#include "menubar.h"
#include "os.h"
#include "scrman.h"
#include "utils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr const char* history_key = "qx3_history";
const char* const category_values[] = {"CLUB", "NATION", "COMP", "LEAGUE", "PLAYER"};

// Screen slots of the history screen.
enum : int {
    SLOT_FILE_INDEX = 0,
    SLOT_TITLE = 1,
    SLOT_SECTIONS = 2,
    SLOT_SECTION_COUNT = 3,
    SLOT_PICTURES = 4,
    SLOT_PICTURE_COUNT = 5,
    SLOT_SECTION = 6,
    SLOT_DEFAULT_PICTURE = 7,
    SLOT_PICTURE = 8,
    SLOT_TEXT_AREA = 9,
    SLOT_PICTURE_ITEM = 10,
    SLOT_FIRST_LINE = 11,
    SLOT_NAME = 12,
    SLOT_NAME_COUNT = 13,
    SLOT_PANEL = 14,
    SLOT_PICTURE_COLUMN = 18,
    SLOT_FOLDER_KEY = 19,
    SLOT_PICTURE_WIDTH = 20,
    SLOT_PICTURE_HEIGHT = 21,
};

// Slots of the list screen.
enum : int { LIST_CATEGORY = 0, LIST_ENTRIES = 1, LIST_COUNT = 2, LIST_FIRST_ROW = 3, LIST_AREA = 4 };

SCREEN_MANAGER& sm() { return screen_manager(); }

bool is_blank_or_break(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Copies at most size - 1 characters and terminates.
void copy_cut(char* out, size_t size, const std::string& text) {
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

char* heap_copy(const std::string& text) {
    char* p = static_cast<char*>(std::malloc(text.size() + 1));
    if (p) {
        std::memcpy(p, text.data(), text.size());
        p[text.size()] = 0;
    }
    return p;
}

template <class T>
bool grow(T*& array, int32_t count) {
    T* bigger = static_cast<T*>(std::realloc(array, sizeof(T) * static_cast<size_t>(count + 1)));
    if (!bigger) return false;
    array = bigger;
    return true;
}

// The text of a file of the history folder; false when it does not open.
bool read_history_file(const char* key, const char* file_name, std::string& text) {
    const std::string path = make_data_path(key, file_name);
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    text.clear();
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return true;
}

bool history_picture_exists(const char* key, const char* name) {
    char safe[HISTORY_PICTURE_NAME_SIZE];
    if (!make_safe_history_name(name, safe, sizeof safe)) return false;
    struct stat info;
    const std::string path = make_data_path(key, safe);
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string picture_path(const char* key, const char* name) {
    char safe[HISTORY_PICTURE_NAME_SIZE];
    if (!make_safe_history_name(name, safe, sizeof safe)) return std::string();
    return make_data_path(key, safe);
}

// The file name "name.his" of a record's name, made safe; empty when none.
std::string his_file_name(const char* name) {
    char safe[HISTORY_PICTURE_NAME_SIZE];
    if (!make_safe_history_name(name, safe, sizeof safe - 4)) return std::string();
    return std::string(safe) + ".his";
}

bool parse_file(const char* file_name_without_extension, HISTORY_DOCUMENT& document) {
    std::string text;
    const std::string file = his_file_name(file_name_without_extension);
    if (file.empty() || !read_history_file(history_key, file.c_str(), text)) return false;
    parse_history_text(text, document);
    return true;
}

}  // namespace

// ---- The file format --------------------------------------------------------

int32_t history_category_number(const char* value) {
    if (!value) return -1;
    for (int32_t i = 0; i < 5; ++i)
        if (strcasecmp(value, category_values[i]) == 0) return i;
    return -1;
}

bool parse_history_text(const std::string& text, HISTORY_DOCUMENT& out) {
    const size_t n = text.size();
    size_t i = 0;
    int32_t section = -1;
    int32_t picture = -1;
    bool ok = true;
    auto at = [&](size_t p) { return p < n ? text[p] : '\0'; };

    while (i < n && ok) {
        // Before a paragraph: white space is skipped and a tag may stand here.
        while (i < n && is_blank_or_break(text[i])) ++i;
        if (i >= n) break;
        if (text[i] == '{') {
            ++i;
            std::string keyword;
            while (i < n && text[i] != '}' && !is_blank_or_break(text[i])) keyword += text[i++];
            std::string value;
            while (i < n && text[i] != '}') value += text[i++];
            if (i < n) ++i;  // the "}"
            if (i < n) ++i;  // the character after it, normally the line end
            auto lower = [](std::string s) {
                for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                return s;
            };
            const std::string key = lower(keyword);
            if (key == "title:") {
                if (!out.title) {
                    size_t b = 0;
                    while (b < value.size() && (value[b] == ' ' || value[b] == '\t')) ++b;
                    std::string title = value.substr(b);
                    if (title.size() > HISTORY_TITLE_SIZE - 1) title.resize(HISTORY_TITLE_SIZE - 1);
                    out.title = heap_copy(title);
                    if (!out.title) ok = false;
                }
            } else if (key == "section:") {
                if (!grow(out.sections, out.section_count)) {
                    ok = false;
                    break;
                }
                HISTORY_SECTION& s = out.sections[out.section_count];
                s.paragraphs = nullptr;
                s.paragraph_count = 0;
                copy_cut(s.name, sizeof s.name, value);
                section = out.section_count++;
                picture = -1;
            } else if (key == "pic:") {
                std::string name;
                for (char c : value)
                    if (c != ' ') name += c;
                if (!grow(out.pictures, out.picture_count)) {
                    ok = false;
                    break;
                }
                copy_cut(out.pictures[out.picture_count], HISTORY_PICTURE_NAME_SIZE, name);
                picture = out.picture_count++;
            } else if (key == "cat:" || key == "category:") {
                size_t b = 0;
                while (b < value.size() && (value[b] == ' ' || value[b] == '\t')) ++b;
                size_t e = value.size();
                while (e > b && is_blank_or_break(value[e - 1])) --e;
                if (out.category == -1) out.category = history_category_number(value.substr(b, e - b).c_str());
            }
            continue;
        }
        // A paragraph: to the next blank line or the end of the text.
        std::string paragraph;
        while (i < n) {
            const char c = text[i];
            if (c == '\n') {
                size_t j = i + 1;
                while (j < n && (text[j] == ' ' || text[j] == '\t' || text[j] == '\r')) ++j;
                if (j >= n || text[j] == '\n') {
                    i = j;
                    break;
                }
                paragraph += ' ';
                i = j;
                continue;
            }
            if (c == '\r' && (at(i + 1) == '\n' || i + 1 >= n)) {
                ++i;
                continue;
            }
            paragraph += c;
            ++i;
        }
        if (section < 0) continue;  // text before the first section
        HISTORY_SECTION& s = out.sections[section];
        if (!grow(s.paragraphs, s.paragraph_count)) {
            ok = false;
            break;
        }
        char* copy = heap_copy(paragraph);
        if (!copy) {
            ok = false;
            break;
        }
        s.paragraphs[s.paragraph_count++] = HISTORY_PARAGRAPH{copy, picture};
    }
    return ok;
}

void free_history_document(HISTORY_DOCUMENT& d) {
    std::free(d.title);
    for (int32_t s = 0; s < d.section_count; ++s) {
        for (int32_t p = 0; p < d.sections[s].paragraph_count; ++p) std::free(d.sections[s].paragraphs[p].text);
        std::free(d.sections[s].paragraphs);
    }
    std::free(d.sections);
    std::free(d.pictures);
    d = HISTORY_DOCUMENT{};
}

bool make_safe_history_name(const char* name, char* out, size_t size) {
    if (!out || size == 0) return false;
    out[0] = 0;
    if (!name || !name[0]) return false;
    size_t k = 0;
    for (; name[k] && k + 1 < size; ++k) out[k] = (name[k] == '/' || name[k] == '\\') ? '_' : name[k];
    out[k] = 0;
    if (std::strcmp(out, ".") == 0 || std::strcmp(out, "..") == 0) {
        out[0] = 0;
        return false;
    }
    return true;
}

std::string history_staff_name(const qx3_staff* staff) {
    if (!staff) return std::string();
    DATE born;
    born.day = staff->date_of_birth.day;
    born.year = staff->date_of_birth.year;
    born.leap = staff->date_of_birth.leap;
    auto name = [](const qx3_name* n) { return n && n->name[0] ? n->name : "*"; };
    char text[200];
    std::snprintf(text, sizeof text, "%s %s %d.%d.%d", name(staff->first_name), name(staff->second_name),
                  born.get_day_of_month(), born.get_month() + 1, static_cast<int>(born.year));
    return text;
}

std::vector<std::string> wrap_history_paragraph(const char* text, int max_width,
                                                const std::function<int(const char*)>& width) {
    std::vector<std::string> lines;
    if (!text) return lines;
    const std::string all = text;
    size_t start = 0;
    const size_t limit = 255;  // the most an item's text holds
    while (start < all.size()) {
        while (start < all.size() && all[start] == ' ') ++start;
        if (start >= all.size()) break;
        size_t length = 1;
        while (start + length < all.size() && length < limit &&
               width(all.substr(start, length).c_str()) < max_width)
            ++length;
        size_t end = start + length;
        if (end < all.size() && all[end] != ' ') {
            const size_t blank = all.rfind(' ', end - 1);
            // No blank inside the line: the word is cut where the line is full.
            if (blank != std::string::npos && blank > start) end = blank;
        }
        size_t last = end;
        while (last > start && all[last - 1] == ' ') --last;
        lines.push_back(all.substr(start, last - start));
        start = end;
    }
    return lines;
}

// ---- Services -------------------------------------------------------------

void show_history_screen(const char* name) {
    if (!sm().go_to_screen(draw_history_screen, handle_history_screen, 1, leave_history_screen)) return;
    const SCREEN_PARAM values[] = {-1, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1};
    for (int s = 0; s < 12; ++s) sm().set_parameter(s, values[s]);
    sm().set_text_parameter(SLOT_NAME, name);
    sm().set_parameter(SLOT_NAME_COUNT, -1);
    const SCREEN_PARAM panel[] = {145, 75, 745, 527, 277};
    for (int s = 0; s < 5; ++s) sm().set_parameter(SLOT_PANEL + s, panel[s]);
    sm().set_text_parameter(SLOT_FOLDER_KEY, history_key);
    sm().set_parameter(SLOT_PICTURE_WIDTH, 257);
    sm().set_parameter(SLOT_PICTURE_HEIGHT, 335);
}

int history_file_exists(const char* name) {
    const int32_t language = get_language();
    if (language != 0 && language != 1) return 0;
    if (sm().current_view().network_id != 0) return 0;
    const std::string file = his_file_name(name);
    std::string text;
    return !file.empty() && read_history_file(history_key, file.c_str(), text) ? 1 : 0;
}

int32_t get_history_category(const char* file_name) {
    HISTORY_DOCUMENT d;
    const int32_t category = parse_file(file_name, d) ? d.category : -1;
    free_history_document(d);
    return category;
}

const char* get_history_title(const char* file_name) {
    static char title[HISTORY_TITLE_SIZE];
    HISTORY_DOCUMENT d;
    const bool found = parse_file(file_name, d) && d.title;
    if (found) copy_cut(title, sizeof title, d.title);
    free_history_document(d);
    return found ? title : nullptr;
}

namespace {

void free_loaded_history() {
    auto* sections = sm().get_pointer_parameter<HISTORY_SECTION>(SLOT_SECTIONS);
    const int32_t count = static_cast<int32_t>(sm().get_parameter(SLOT_SECTION_COUNT));
    HISTORY_DOCUMENT d;
    d.sections = sections;
    d.section_count = sections ? count : 0;
    d.pictures = sm().get_pointer_parameter<HISTORY_PICTURE_NAME>(SLOT_PICTURES);
    free_history_document(d);
    for (int s : {SLOT_SECTIONS, SLOT_SECTION_COUNT, SLOT_PICTURES, SLOT_PICTURE_COUNT}) sm().set_parameter(s, 0);
}

}  // namespace

int load_history_file(const char* file_name, int last_section) {
    if (!sm().get_parameter(SLOT_DEFAULT_PICTURE)) sm().set_text_parameter(SLOT_DEFAULT_PICTURE, HISTORY_DEFAULT_PICTURE);
    const char* key = sm().get_text_parameter(SLOT_FOLDER_KEY);
    std::string text;
    char safe[HISTORY_PICTURE_NAME_SIZE];
    if (!make_safe_history_name(file_name, safe, sizeof safe) || !read_history_file(key ? key : history_key, safe, text)) {
        QX_REPORT();
        return 0;
    }
    HISTORY_DOCUMENT d;
    if (!parse_history_text(text, d)) QX_REPORT();
    free_loaded_history();
    if (d.title) sm().set_text_parameter(SLOT_TITLE, d.title);
    else sm().set_parameter(SLOT_TITLE, 0);
    std::free(d.title);
    sm().set_parameter(SLOT_SECTIONS, SCREEN_MANAGER::to_param(d.sections));
    sm().set_parameter(SLOT_SECTION_COUNT, d.section_count);
    sm().set_parameter(SLOT_PICTURES, SCREEN_MANAGER::to_param(d.pictures));
    sm().set_parameter(SLOT_PICTURE_COUNT, d.picture_count);
    sm().set_parameter(SLOT_SECTION, last_section && d.section_count > 0 ? d.section_count - 1 : 0);
    return sm().get_parameter(SLOT_TITLE) ? 1 : 0;
}

namespace {

DISPLAY* display() { return display_screen_link().current_display(); }

const char* picture_of(int32_t index) {
    auto* pictures = sm().get_pointer_parameter<HISTORY_PICTURE_NAME>(SLOT_PICTURES);
    if (index < 0 || index >= sm().get_parameter(SLOT_PICTURE_COUNT) || !pictures) return nullptr;
    return pictures[index];
}

// The file a picture item shows for a picture index: the picture when it
// exists in the history folder, else the default picture.
std::string picture_file(int32_t index) {
    const char* key = sm().get_text_parameter(SLOT_FOLDER_KEY);
    const char* name = picture_of(index);
    if (name && history_picture_exists(key, name)) return picture_path(key, name);
    return picture_path(key, sm().get_text_parameter(SLOT_DEFAULT_PICTURE));
}

}  // namespace

void draw_history_screen() {
    set_screen_background(":");
    const SCREEN_PARAM index = sm().get_parameter(SLOT_FILE_INDEX), names = sm().get_parameter(SLOT_NAME_COUNT);
    if (!(index == -1 && names == -1) && !(index >= 0 && index < names)) {
        QX_REPORT();
        return;
    }
    if (!sm().get_parameter(SLOT_TITLE)) {
        const char* name = nullptr;
        if (names == -1) name = sm().get_text_parameter(SLOT_NAME);
        else if (auto** array = sm().get_pointer_parameter<const char*>(SLOT_NAME)) name = array[index];
        const std::string file = his_file_name(name);
        if (file.empty() || !load_history_file(file.c_str(), 0)) return;
    }
    DISPLAY* d = display();
    if (!d) return;
    const int32_t px0 = 145, py0 = 75, px1 = 745, py1 = 527, picture_column = 277;
    d->add_area(0, 0, 799, 599, 1, nullptr, 1, nullptr, AREA_NO_MARGINS, 0, -1);
    d->add_area(px0, py0, px1, py1, 1, nullptr, 1, nullptr, 0, pack_colour(0, 48, 112), -1);
    d->add_item(GUIO_TEXT, 155, 85, 735, 130, 0, 0, 0, 0, 0, 12, 4, colour_text, sm().get_text_parameter(SLOT_TITLE), 0,
                0, 0, -1);

    auto* sections = sm().get_pointer_parameter<HISTORY_SECTION>(SLOT_SECTIONS);
    const int32_t section_count = static_cast<int32_t>(sm().get_parameter(SLOT_SECTION_COUNT));
    int32_t current = static_cast<int32_t>(sm().get_parameter(SLOT_SECTION));
    if (current < 0 || current >= section_count) current = 0;
    const HISTORY_SECTION* section = sections && section_count > 0 ? &sections[current] : nullptr;

    // The picture of the section's first paragraph.
    const int32_t picture = section && section->paragraph_count > 0 ? section->paragraphs[0].picture : -1;
    sm().set_parameter(SLOT_PICTURE, picture);
    d->add_item(GUIO_TEXT, 155, 140, 414, 477, 0, 0, 0x3, 0, 0, 12, 2, colour_text, "", 0, 0, 0, -1);
    const int16_t picture_item = d->add_item(GUIO_PICTURE, 157, 142, 414, 477, 0, 0, GUIO_STYLE_NO_SAVE, 0, 0, 0, 0,
                                             0, picture_file(picture).c_str(), 0, 0, 0, -1);

    int32_t text_top = 140;
    if (section_count > 1) {
        d->add_item(GUIO_TEXT, 422, 140, 735, 174, 0, 0, 0x3, 0, 0, 12, 3, colour_text, section->name, 0, 0, 0, -1);
        const int16_t chooser = d->add_item(GUIO_CLICKABLE, 427, 145, 442, 165, 0, 0, 0x30, colour_grey, colour_grey,
                                            12, 2, colour_text, "", 0, 0, 0, -1);
        const int16_t list = d->add_area(427, 165, 735, 165 + 20 * section_count, 1, nullptr,
                                         static_cast<uint8_t>(std::min(section_count, 29)), nullptr, 0,
                                         pack_colour(0, 128, 255), chooser);
        for (int32_t s = 0; s < section_count; ++s)
            d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, s, 0x30, pack_colour(0, 128, 255), pack_colour(0, 128, 255), 0,
                        2, colour_text, sections[s].name, 0, 2, s, list);
        text_top = 184;
    }
    d->add_area(422, text_top, 735, 477, 1, nullptr, 1, nullptr, 0, 0, -1);
    const int32_t rows = std::max(1, (467 - (text_top + 10)) / 16);
    const int16_t text_area = d->add_area(432, text_top + 10, 735, 467, 1, nullptr, static_cast<uint8_t>(rows),
                                          nullptr, AREA_NO_MARGINS, 0, -1);
    sm().set_parameter(SLOT_TEXT_AREA, text_area);
    sm().set_parameter(SLOT_PICTURE_ITEM, picture_item);

    const int wrap_width = (px1 - px0) - picture_column - 52;
    int32_t row = 0;
    int16_t first_line = -1;
    if (section) {
        for (int32_t p = 0; p < section->paragraph_count; ++p) {
            const HISTORY_PARAGRAPH& paragraph = section->paragraphs[p];
            const auto lines = wrap_history_paragraph(paragraph.text, wrap_width,
                                                      [](const char* t) { return get_text_width(2, t); });
            for (const std::string& line : lines) {
                const int16_t item = d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, row++, 0, 0, 0, 0, 2, colour_text,
                                                 line.c_str(), 0, 0, paragraph.picture, text_area);
                if (first_line == -1) first_line = item;
            }
            const int16_t empty = d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, row++, 0, 0, 0, 0, 2, colour_text, "", 0, 0,
                                              paragraph.picture, text_area);
            if (first_line == -1) first_line = empty;
        }
    }
    sm().set_parameter(SLOT_FIRST_LINE, first_line);
    char ok[64];
    lang_sprintf(ok, "Ok");
    d->add_item(GUIO_CLICKABLE, 155, 487, 735, 517, 0, 0, 0x30, colour_grey, colour_grey, 12, 4, colour_text, ok, 0, 1,
                0, -1);
}

int32_t handle_history_screen(int32_t event) {
    if (!sm().get_parameter(SLOT_TITLE)) return ANSWER_CLOSE_MAIN;
    // The picture follows the text: the line seven rows below the first
    // visible one names it (past the last line, the last line's picture).
    const int32_t first_line = static_cast<int32_t>(sm().get_parameter(SLOT_FIRST_LINE));
    DISPLAY* d = display();
    if (first_line >= 0 && d) {
        const int16_t area = static_cast<int16_t>(sm().get_parameter(SLOT_TEXT_AREA));
        int32_t last = first_line;
        while (last + 1 < d->item_count && d->items[last + 1].area == area) ++last;
        const int32_t item = std::min(first_line + sm().get_area_value(area) + 7, last);
        const int32_t picture = static_cast<int32_t>(sm().get_item_data(static_cast<int16_t>(item)));
        if (picture != sm().get_parameter(SLOT_PICTURE)) {
            sm().set_parameter(SLOT_PICTURE, picture);
            sm().set_item_text(static_cast<int16_t>(sm().get_parameter(SLOT_PICTURE_ITEM)), picture_file(picture).c_str());
            sm().request_redraw();
        }
    }
    if (event == -1) return handle_menubar_command(-1);
    int32_t command = event >= 0 ? sm().get_item_command(static_cast<int16_t>(event)) : 0;
    if (command == 0) command = sm().pending_command;
    if (command == 1) return ANSWER_CLOSE_MAIN;
    if (command == 2) {
        sm().set_parameter(SLOT_SECTION, sm().get_item_data(static_cast<int16_t>(event)));
        return ANSWER_REBUILD;
    }
    return 0;
}

void leave_history_screen() {
    sm().set_parameter(SLOT_TITLE, 0);
    free_loaded_history();
    sm().set_parameter(SLOT_DEFAULT_PICTURE, 0);
}

// ---- The list screen --------------------------------------------------------

void open_history_list_screen(int32_t category) {
    if (!sm().go_to_screen(draw_history_list_screen, handle_history_list_screen, 0, leave_history_list_screen)) return;
    sm().set_parameter(LIST_CATEGORY, category);
    for (int s = LIST_ENTRIES; s <= LIST_AREA; ++s) sm().set_parameter(s, 0);
}

namespace {

void free_history_list() {
    std::free(sm().get_pointer_parameter<HISTORY_LIST_ENTRY>(LIST_ENTRIES));
    sm().set_parameter(LIST_ENTRIES, 0);
    sm().set_parameter(LIST_COUNT, 0);
}

// Every titled file of the category, sorted by title; false after a report.
bool collect_history_list(int32_t category) {
    auto* entries = static_cast<HISTORY_LIST_ENTRY*>(std::calloc(HISTORY_LIST_LIMIT, sizeof(HISTORY_LIST_ENTRY)));
    if (!entries) {
        QX_REPORT();
        return false;
    }
    int32_t count = 0;
    const std::string pattern = make_data_path(history_key, "*.his");
    FILE_FIND_RECORD record;
    bool ok = true;
    if (!pattern.empty() && find_first_file(pattern.c_str(), &record, 0) == 0) {
        do {
            std::string name = record.name;
            if (name.size() < 4 || strcasecmp(name.c_str() + name.size() - 4, ".his") != 0) continue;
            name.resize(name.size() - 4);
            if (get_history_category(name.c_str()) != category) continue;
            const char* title = get_history_title(name.c_str());
            if (!title) continue;
            if (count == HISTORY_LIST_LIMIT) {
                ok = false;
                break;
            }
            copy_cut(entries[count].file_name, sizeof entries[count].file_name, name);
            copy_cut(entries[count].title, sizeof entries[count].title, title);
            ++count;
        } while (find_next_file(&record) == 0);
    }
    find_close(&record);
    if (!ok) {
        std::free(entries);
        QX_REPORT();
        return false;
    }
    std::stable_sort(entries, entries + count, [](const HISTORY_LIST_ENTRY& a, const HISTORY_LIST_ENTRY& b) {
        return compare_text(a.title, b.title, 1, 0) < 0;
    });
    sm().set_parameter(LIST_ENTRIES, SCREEN_MANAGER::to_param(entries));
    sm().set_parameter(LIST_COUNT, count);
    return true;
}

}  // namespace

void draw_history_list_screen() {
    choose_random_background();
    DISPLAY* d = display();
    if (!d) return;
    char text[300];
    lang_sprintf(text, "History<%s - COMMENT - written history screen>", "");
    d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, 0, 0, 0, 12, 7, colour_text, text, 0, 0, 0, -1);
    build_menubar(4);

    static const struct {
        const char* text;
        int32_t category;
    } tabs[] = {{"Nations", 1}, {"Competitions", 2}, {"Leagues", 3}, {"Clubs", 0}, {"Players", 4}};
    VIEW_BUTTON buttons[5] = {};
    for (int i = 0; i < 5; ++i) {
        buttons[i].font = -1;
        lang_sprintf(buttons[i].text, tabs[i].text);
        buttons[i].command_id = 1;
        buttons[i].key = tabs[i].category;
    }
    const int32_t category = static_cast<int32_t>(sm().get_parameter(LIST_CATEGORY));
    int32_t top = 145, bottom = 535;
    add_view_buttons(buttons, 5, category, &top, &bottom, 0);

    if (!sm().get_parameter(LIST_ENTRIES) && !collect_history_list(category)) return;
    const auto* entries = sm().get_pointer_parameter<HISTORY_LIST_ENTRY>(LIST_ENTRIES);
    const int32_t count = static_cast<int32_t>(sm().get_parameter(LIST_COUNT));
    const int32_t rows = std::max(1, std::min(29, (bottom - top) / 20));
    const int16_t area = d->add_area(110, top, 780, bottom, 1, nullptr, static_cast<uint8_t>(rows), nullptr, 0, 0, -1);
    for (int32_t i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text, "  %s", entries[i].title);
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, i, 0x30, colour_navy, colour_navy, 0, 3, colour_text, text, 0, 2,
                    SCREEN_MANAGER::to_param(&entries[i]), area);
    }
    d->set_area_scroll_row(area, static_cast<int32_t>(sm().get_parameter(LIST_FIRST_ROW)));
    sm().set_parameter(LIST_AREA, area);
    add_back_next_buttons(!sm().at_history_start(0), !sm().at_history_end());
}

int32_t handle_history_list_screen(int32_t event) {
    if (event < 0) return handle_menubar_command(-1);
    sm().set_parameter(LIST_FIRST_ROW, sm().get_area_value(static_cast<int16_t>(sm().get_parameter(LIST_AREA))));
    int32_t command = sm().get_item_command(static_cast<int16_t>(event));
    if (command == 0) command = sm().pending_command;
    const ITEM_DATA data = sm().get_item_data(static_cast<int16_t>(event));
    if (command == 1) {
        if (data != sm().get_parameter(LIST_CATEGORY)) {
            sm().set_parameter(LIST_CATEGORY, data);
            free_history_list();
            return ANSWER_REBUILD;
        }
        return 0;
    }
    if (command == 2) {
        const auto* entry = reinterpret_cast<const HISTORY_LIST_ENTRY*>(static_cast<intptr_t>(data));
        if (!entry) return 0;
        char name[HISTORY_PICTURE_NAME_SIZE];
        copy_cut(name, sizeof name, entry->file_name);
        show_history_screen(name);
        return ANSWER_REBUILD;
    }
    const int32_t answer = handle_menubar_command(event);
    return answer ? answer : handle_link_item_command(event);
}

void leave_history_list_screen() { free_history_list(); }

// ---- The check of every file ----------------------------------------------

void verify_history_files() {
    const std::string pattern = make_data_path("QX3_HISTORY", "*.his");
    std::vector<std::string> files;
    FILE_FIND_RECORD record;
    if (!pattern.empty() && find_first_file(pattern.c_str(), &record, 0) == 0) {
        do files.emplace_back(record.name);
        while (find_next_file(&record) == 0);
    }
    find_close(&record);
    std::sort(files.begin(), files.end());
    const int32_t total = static_cast<int32_t>(files.size());
    for (int32_t k = 0; k < total; ++k) {
        char progress[100];
        lang_sprintf(progress, "Verifying Histories...");
        sm().show_progress(progress, k + 1, total, -1);
        const std::string& file = files[k];
        const std::string name = file.size() > 4 ? file.substr(0, file.size() - 4) : std::string();
        const int32_t category = get_history_category(name.c_str());
        auto same = [&](const char* record_name) {
            char safe[HISTORY_PICTURE_NAME_SIZE];
            return record_name && make_safe_history_name(record_name, safe, sizeof safe) &&
                   compare_text(safe, name.c_str(), 1, 0) == 0;
        };
        bool found = false;
        const char* message = nullptr;
        if (category < 0 || category > 4) {
            message = "verify_history_files() : file %s has an invalid category";
        } else if (category <= 1) {
            for (int32_t i = 0; i < database.club_count && !found; ++i) found = same(get_club_record_name(&database.clubs[i]));
            message = "verify_history_files() : file %s has no matching nation or club";
        } else if (category <= 3) {
            for (int32_t i = 0; i < database.club_comp_count && !found; ++i)
                found = same(get_comp_record_name(&database.club_comps[i]));
            for (int32_t i = 0; i < database.nation_comp_count && !found; ++i)
                found = same(get_comp_record_name(&database.nation_comps[i]));
            message = "verify_history_files() : file %s has no matching competition";
        } else {
            for (int32_t i = 0; i < database.staff_count && !found; ++i)
                found = same(history_staff_name(&database.staff[i]).c_str());
            message = "verify_history_files() : file %s has no matching staff";
        }
        if (!found) {
            char text[600];
            std::snprintf(text, sizeof text, message, file.c_str());
            show_message_box("Error", text);
        }
    }
}
