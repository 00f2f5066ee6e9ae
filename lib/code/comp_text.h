#pragma once
#include "Guio.h"
#include "llist.h"

#include <cstdint>

// A text with clickable names. The names of clubs, people and competitions
// are registered as links; laying the text out into an area word-wraps it
// into text items and puts an invisible clickable item over every occurrence
// of every name, whose command is the link's kind and whose data word is the
// linked object.
struct COMP_TEXT_LINK {
    char name[200];      // at most 199 characters
    int32_t link_kind;   // the command a click on the name returns
    ITEM_DATA object;    // the linked record or value, the item's data word
};

// Draw flags.
enum : uint8_t { COMP_TEXT_CENTRED = 0x1, COMP_TEXT_FIRST_LINE = 0x2 };

class COMP_TEXT {
public:
    explicit COMP_TEXT(const char* text = nullptr);
    ~COMP_TEXT();
    COMP_TEXT(const COMP_TEXT&) = delete;
    COMP_TEXT& operator=(const COMP_TEXT&) = delete;

    char* text = nullptr;   // owned heap copy; null when there is no text
    LLIST* links = nullptr; // owned; created with the first link

    // Copies the other's text and each of its links in order.
    void copy_construct(COMP_TEXT& other);
    void release();
    // Frees text and links; returns 1.
    int clear();
    // Replaces the text by a copy (1), or reports and returns 0.
    int set_text(const char* new_text);
    int append_text(const char* more);
    // 1 when the link is new or already present with the same kind and
    // object; 0 when the name links to something else, or on error.
    int add_link(const char* name, int32_t link_kind, ITEM_DATA object);
    // Lays the text out into an area of the current display from *row on,
    // between left_x and right_x; *row ends on the last row used. Returns 0
    // when there is no text, else 1.
    int draw(int16_t area, int32_t left_x, int32_t right_x, int32_t* row, int16_t font, uint16_t text_colour,
             uint8_t flags, uint8_t max_lines);
};
