#include "test_card.h"

#include "fonts.h"
#include "graphics.h"
#include "os.h"

#include <cstdio>

void draw_test_card() {
    if (graphics_busy) return;
    if (PICTURE* background = load_picture(make_data_path("VL_DATA", "DEFAULT_PIC.RGN"))) {
        put_picture(0, 0, background);
        free_picture(background);
    } else {
        draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_dark_green);
    }
    draw_box(20, 14, 779, 70, BOX_FILL | BOX_BORDER, colour_grey);
    draw_text_box(20, 14, 779, 70, TEXT_CENTRED, 7, colour_white, "Quixmoor 00/01");

    // Every font, scalable on the left and bitmap on the right.
    const int saved = use_scalable_fonts;
    for (int column = 0; column < 2; ++column) {
        use_scalable_fonts = column == 0;
        const int x0 = column == 0 ? 20 : 405, x1 = x0 + 374;
        draw_box(x0, 80, x1, 370, BOX_DARKEN | BOX_BORDER, colour_navy);
        int y = 86;
        for (int font = 0; font < 8; ++font) {
            char text[64];
            if (font == 0) std::snprintf(text, sizeof text, "*+./,-");
            else std::snprintf(text, sizeof text, "%d %s", font, font < 6 ? "The quick brown fox 0123" : "Quick fox");
            const int h = get_font_height(font);
            if (h == 0) {
                draw_text(x0 + 10, y, 1, colour_grey, "0 (no bitmap form)");
                y += 15;
                continue;
            }
            draw_text(x0 + 10, y, font, font == 0 ? colour_yellow : colour_text, text, font == 3 ? 3 : -1);
            y += h;
        }
    }
    use_scalable_fonts = saved;

    // Box styles.
    struct Sample {
        int style;
        uint16_t colour;
        const char* name;
    } samples[] = {
        {BOX_FILL | BOX_BORDER, colour_grey, "raised"},
        {BOX_FILL | BOX_BORDER | BOX_PRESSED, colour_grey, "pressed"},
        {BOX_FILL | BOX_BORDER | BOX_OUTLINE | BOX_HIGHLIGHT, colour_navy, "outline"},
        {BOX_GRADIENT_ACROSS, colour_sky_blue, "across"},
        {BOX_GRADIENT_DOWN, colour_dark_red, "down"},
        {BOX_DARKEN | BOX_SEPARATOR, colour_grey, "dark"},
        {BOX_FILL | BOX_ROUND | BOX_BORDER, colour_teal, "round"},
        {BOX_FILL | BOX_UNDERLINE, colour_purple, "under"},
    };
    int x = 20;
    for (const Sample& s : samples) {
        draw_box(x, 385, x + 85, 445, s.style, s.colour, colour_yellow);
        draw_text_box(x, 385, x + 85, 445, TEXT_CENTRED | TEXT_ENGRAVED, 2, 0, s.name);
        x += 95;
    }
    draw_box(20, 460, 779, 540, BOX_FILL | BOX_BORDER, colour_dark_navy);
    draw_text_box(30, 462, 769, 538, TEXT_WRAP | TEXT_CENTRED, 3, colour_light_cyan,
                  "Text in a box wraps onto as many lines as it needs and is centred both ways; "
                  "every shape that reaches off the screen is left out whole.");
    present_rect(0, 0, 799, 599);
    draw_status_line("Display ready", 7, 10);
    set_cursor_shape(0);
}
