#include "comp_text.h"

#include "display.h"
#include "errors.h"
#include "fonts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr const char* source = "comp_text.cpp";
constexpr int max_lines = 50;
constexpr int max_line_length = 500;

// The one layout store shared by every text: the lines of the last layout,
// where each starts in the text and how long it is.
char lines[max_lines][max_line_length + 1];
int line_start[max_lines];
int line_length[max_lines];
int line_count = 0;

char* copy_text(const char* text) {
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}

// Width of the first n characters of a laid-out line.
int prefix_width(int16_t font, int line, int n) {
    char part[max_line_length + 1];
    if (n < 0) n = 0;
    if (n > line_length[line]) n = line_length[line];
    std::memcpy(part, lines[line], static_cast<size_t>(n));
    part[n] = 0;
    return get_text_width(font, part);
}

void end_line(int& current_length) {
    lines[line_count][current_length] = 0;
    line_length[line_count] = current_length;
    ++line_count;
    current_length = 0;
}

// Wraps text into the layout store for the width; the stored text keeps a
// question mark with the word before it.
void wrap(char* text, int16_t font, int width) {
    int n = static_cast<int>(std::strlen(text));
    for (int i = 0; i < n; ++i) {
        if (text[i] != '?') continue;
        for (int j = i - 1; j >= 0 && text[j] == ' '; --j) text[j] = '|';
    }
    line_count = 0;
    int length = 0;
    line_start[0] = 0;
    int i = 0;
    while (i < n) {
        if (line_count >= max_lines || length >= max_line_length) {
            // Wrapping stops with the lines made so far; a line that is
            // full stays as the current line and is counted below.
            report_failure(source, 344);
            break;
        }
        char c = text[i];
        char* line = lines[line_count];
        if (c == '\n') {
            line[length++] = ' ';
            end_line(length);
            ++i;
            if (line_count < max_lines) line_start[line_count] = i;
            continue;
        }
        line[length++] = c;
        line[length] = 0;
        if (get_text_width(font, line) > width && length > 1) {
            int blank = -1;
            for (int k = length - 1; k >= 0; --k)
                if (line[k] == ' ') {
                    blank = k;
                    break;
                }
            if (blank >= 0) {
                length = blank + 1;
                i = line_start[line_count] + length;
            } else {
                --length;  // the character starts the next line
            }
            end_line(length);
            if (line_count < max_lines) line_start[line_count] = i;
            continue;
        }
        ++i;
    }
    if (length > 0 && line_count < max_lines) end_line(length);
}

// The line holding text position p, or -1.
int line_of(int p) {
    for (int i = 0; i < line_count; ++i)
        if (p >= line_start[i] && p < line_start[i] + line_length[i]) return i;
    return -1;
}

}  // namespace

COMP_TEXT::COMP_TEXT(const char* initial) {
    if (initial) set_text(initial);
}

COMP_TEXT::~COMP_TEXT() { release(); }

void COMP_TEXT::release() {
    std::free(text);
    text = nullptr;
    delete links;
    links = nullptr;
}

int COMP_TEXT::clear() {
    release();
    return 1;
}

void COMP_TEXT::copy_construct(COMP_TEXT& other) {
    clear();
    if (other.text) set_text(other.text);
    if (!other.links) return;
    other.links->rewind();
    while (auto* link = static_cast<COMP_TEXT_LINK*>(other.links->get_next()))
        add_link(link->name, link->link_kind, link->object);
}

int COMP_TEXT::set_text(const char* new_text) {
    if (!new_text) {
        report_failure(source, 139);
        return 0;
    }
    char* copy = copy_text(new_text);
    std::free(text);
    text = copy;
    if (!copy) {
        report_failure(source, 151);
        return 0;
    }
    return 1;
}

int COMP_TEXT::append_text(const char* more) {
    if (!more) {
        report_failure(source, 177);
        return 0;
    }
    if (!text) return set_text(more);
    size_t a = std::strlen(text), b = std::strlen(more);
    char* joined = static_cast<char*>(std::malloc(a + b + 1));
    if (joined) {
        std::memcpy(joined, text, a);
        std::memcpy(joined + a, more, b + 1);
    }
    std::free(text);
    text = joined;
    if (!joined) {
        report_failure(source, 192);
        return 0;
    }
    return 1;
}

int COMP_TEXT::add_link(const char* name, int32_t link_kind, ITEM_DATA object) {
    if (!name) {
        report_failure(source, 227);
        return 0;
    }
    if (std::strlen(name) >= sizeof(COMP_TEXT_LINK::name)) {
        report_failure(source, 235);
        return 0;
    }
    if (!links) {
        links = new (std::nothrow) LLIST;
        if (!links) {
            report_failure(source, 247);
            return 0;
        }
    }
    for (LLIST_NODE* node = links->head; node; node = node->next) {
        auto* link = static_cast<COMP_TEXT_LINK*>(node->data);
        if (std::strcmp(link->name, name) == 0) return link->link_kind == link_kind && link->object == object;
    }
    COMP_TEXT_LINK link{};
    std::snprintf(link.name, sizeof link.name, "%s", name);
    link.link_kind = link_kind;
    link.object = object;
    return links->add_copy(&link, sizeof link) ? 1 : 0;
}

int COMP_TEXT::draw(int16_t area, int32_t left_x, int32_t right_x, int32_t* row, int16_t font, uint16_t text_colour,
                    uint8_t flags, uint8_t max) {
    if (!text) return 0;
    DISPLAY* d = display_screen_link().current_display();
    int32_t first_row = row ? *row : 0;
    bool first_only = (flags & COMP_TEXT_FIRST_LINE) != 0;
    for (int pass = 0;; ++pass) {
        int width = right_x - left_x + 1;
        int n = static_cast<int>(std::strlen(text));
        if (n == 0) return 1;
        if (n <= max_line_length && !std::strchr(text, '\n') && get_text_width(font, text) <= width) {
            std::memcpy(lines[0], text, static_cast<size_t>(n) + 1);
            line_start[0] = 0;
            line_length[0] = n;
            line_count = 1;
        } else {
            wrap(text, font, width);
        }
        if (max != 0 && line_count > max && pass == 0) {
            right_x -= 22;
            continue;
        }
        break;
    }
    if (line_count == 0) return 1;

    int32_t start_x[max_lines], end_x[max_lines];
    for (int i = 0; i < line_count; ++i) {
        if (flags & COMP_TEXT_CENTRED) {
            int w = get_text_width(font, lines[i]);
            start_x[i] = left_x + (right_x - w - left_x + 1) / 2;
            end_x[i] = start_x[i] + w - 1;
        } else {
            start_x[i] = left_x;
            end_x[i] = right_x;
        }
        if (d && (!first_only || i == 0))
            d->add_item(GUIO_TEXT, start_x[i], 0, end_x[i], 0, 0, first_row + i, 1, 0, 0, 1, font, text_colour,
                        lines[i], 0, 0, 0, area);
    }

    if (links && d) {
        auto add_link_item = [&](int line, int32_t x0, int32_t x1, const COMP_TEXT_LINK& link) {
            if (first_only && line != 0) return;
            d->add_item(GUIO_CLICKABLE, x0, 0, x1, 0, 0, first_row + line, 0, 0, 0, 0, font, 0, "", 0,
                        link.link_kind, link.object, area);
        };
        for (LLIST_NODE* node = links->head; node; node = node->next) {
            const auto& link = *static_cast<const COMP_TEXT_LINK*>(node->data);
            int name_length = static_cast<int>(std::strlen(link.name));
            if (name_length == 0) continue;
            for (const char* hit = std::strstr(text, link.name); hit; hit = std::strstr(hit + 1, link.name)) {
                int p = static_cast<int>(hit - text);
                int a = line_of(p);
                if (a < 0) {
                    report_failure(source, 540);
                    break;
                }
                int b = line_of(p + name_length - 1);
                if (b < 0) {
                    report_failure(source, 553);
                    break;
                }
                int32_t sx = start_x[a] + prefix_width(font, a, p - line_start[a]);
                int32_t ex = start_x[b] + prefix_width(font, b, p + name_length - line_start[b]);
                if (a == b) {
                    add_link_item(a, sx, ex, link);
                    continue;
                }
                add_link_item(a, sx, end_x[a], link);
                for (int m = a + 1; m < b; ++m) add_link_item(m, start_x[m], end_x[m], link);
                add_link_item(b, start_x[b], ex, link);
            }
        }
    }
    if (row) *row = first_row + (first_only ? 0 : line_count - 1);
    return 1;
}
