#include "news_screen.h"

#include "Database.h"
#include "Guio.h"
#include "graphics.h"
#include "lang_sprintf.h"
#include "background.h"
#include "comp_text.h"
#include "menubar.h"
#include "news.h"
#include "scrman.h"

namespace {

enum : int { NEWS_MODE = 0 };

void draw_news_screen() {
    SCREEN_MANAGER& sm = screen_manager();
    DISPLAY* d = sm.current_display();
    if (!d) return;
    qx3_staff* manager = sm.current_view().manager;
    // Opened for news that needs attention: once that is gone (and he has
    // not continued) nothing is drawn. The first full draw clears the mode.
    if (sm.get_parameter(NEWS_MODE)) {
        if (!NEWS::has_news_needing_attention(manager, 1) && !sm.has_manager_continued(manager)) {
            set_screen_background(nullptr);
            return;
        }
        sm.set_parameter(NEWS_MODE, 0);
    }
    build_menubar(4);
    char name[400] = {};
    if (manager) database.get_staff_name(manager, name, sizeof name, 1);
    char title[500];
    lang_sprintf(title, sizeof title, "<%s - Manager Name(e.g.Horace Baxendale)> News", name);
    d->add_area(100, 10, 790, 70, 1, nullptr, 1, nullptr, 48, colour_navy, -1);
    d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, 48, colour_navy, colour_navy, 12, 7, colour_text, title, 0, 0, 0,
                -1);
    // The newest item: its headline and its full text with the links.
    int32_t count = 0;
    NEWS_ITEM* list = manager ? NEWS::get_news_list(manager, &count, 0) : nullptr;
    if (!list) return;
    COMP_TEXT headline, full;
    const int16_t area = d->add_area(110, 140, 780, 540, 1, nullptr, 20, nullptr, 1, colour_black, -1);
    int32_t row = 0;
    if (list[0].build_text(manager, &headline, 0, 0)) headline.draw(area, 110, 780, &row, 1, colour_yellow, 0, 0);
    row += 2;
    if (list[0].build_text(manager, &full, 1, 0)) full.draw(area, 110, 780, &row, 1, colour_text, 0, 0);
    NEWS::mark_news_read(manager, list[0].id, 1);
    delete[] list;
}

int32_t handle_news_screen(int32_t event) {
    SCREEN_MANAGER& sm = screen_manager();
    if (event < 0) return handle_menubar_command(-1);
    const int32_t answer = handle_menubar_command(event);
    return answer ? answer : handle_link_item_command(event);
}

}  // namespace

int32_t open_news_screen(qx3_staff* manager, int32_t mode) {
    SCREEN_MANAGER& sm = screen_manager();
    if (!manager || sm.find_manager_display(manager) < 0) return 0;
    sm.go_to_screen_for_manager(manager, draw_news_screen, handle_news_screen, 0);
    sm.set_parameter_for_manager(manager, NEWS_MODE, mode);
    return 1;
}
