#include "scrman.h"

#include "display_paint.h"
#include "errors.h"
#include "fonts.h"
#include "graphics.h"
#include "input_state.h"
#include "lang_sprintf.h"
#include "main.h"
#include "network.h"
#include "sound.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <utility>

namespace {

constexpr const char* source = "scrman.cpp";

void report(int line) { report_failure(source, line); }

// The screen trace: with QX3_SCREEN_TRACE naming a file, every screen drawn
// on this PC (its items with their rectangles, flags, commands and texts)
// and every progress line is appended to it, so that a walk driving the
// real program can read what the screen shows. Texts are written with their
// line breaks as "\\n".
std::FILE* screen_trace_file() {
    static std::FILE* file = nullptr;
    static bool opened = false;
    if (!opened) {
        opened = true;
        const char* path = std::getenv("QX3_SCREEN_TRACE");
        if (path && *path) file = std::fopen(path, "a");
    }
    return file;
}

void trace_text(std::FILE* f, const char* text) {
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\n') std::fputs("\\n", f);
        else if (*p != '\r') std::fputc(*p, f);
    }
    std::fputc('\n', f);
}

int trace_serial = 0;

void trace_screen(const DISPLAY& d, const char* caption) {
    std::FILE* f = screen_trace_file();
    if (!f) return;
    std::fprintf(f, "screen %d items %d\n", ++trace_serial, d.item_count);
    if (caption && *caption) {
        std::fputs("view ", f);
        trace_text(f, caption);
    }
    for (int16_t i = 0; i < d.item_count; ++i) {
        const GUIO& g = d.items[i];
        std::fprintf(f, "item %d %d %d %d %d %d %d ", i, g.x0, g.y0, g.x1, g.y1, g.flags, g.command_id);
        trace_text(f, g.given_text());
    }
    std::fprintf(f, "end %d\n", trace_serial);
    std::fflush(f);
}

void trace_progress(const char* text) {
    std::FILE* f = screen_trace_file();
    if (!f || !text || !*text) return;
    std::fputs("progress ", f);
    trace_text(f, text);
    std::fflush(f);
}

SCREEN_MANAGER* active_manager = nullptr;

void redraw_local_display() {
    if (active_manager) active_manager->local_display_list.draw(0, 0, 799, 599);
}

char* copy_of(const char* text) {
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}

void free_owned(SCREEN_SLOT& slot) {
    void* value = reinterpret_cast<void*>(static_cast<intptr_t>(slot.value));
    if (slot.release) slot.release(value);
    else if (slot.owned) std::free(value);
    slot.owned = 0;
    slot.release = nullptr;
}

int32_t now_seconds() { return static_cast<int32_t>(std::time(nullptr)); }

}  // namespace

SCREEN_MANAGER& screen_manager() {
    if (!active_manager) {
        static SCREEN_MANAGER* made = new SCREEN_MANAGER;
        (void)made;
    }
    return *active_manager;
}

// ---- Construction -------------------------------------------------------------

SCREEN_MANAGER::SCREEN_MANAGER() {
    if (!message.data) report_fatal(source, __LINE__);
    view_count[0] = 1;
    reset_view(slots[0].views[0], 0);
    hooks.m = this;
    previous_manager = active_manager;
    active_manager = this;
    previous_link = set_display_screen_link(this);
    previous_hooks = set_remote_display_hooks(&hooks);
    previous_redraw = local_display_redraw;
    local_display_redraw = redraw_local_display;
}

SCREEN_MANAGER::~SCREEN_MANAGER() {
    close_all_views();
    if (network) {
        close_network_game();
        network.reset();
    }
    for (int s = 0; s < DISPLAY_SLOTS; ++s)
        for (MANAGER_VIEW& v : slots[s].views) {
            for (SCREEN* screen = v.head; screen;) {
                SCREEN* next = screen->next;
                free_screen(screen);
                screen = next;
            }
            v.head = v.tail = v.current = nullptr;
        }
    if (active_manager == this) {
        active_manager = previous_manager;
        set_display_screen_link(previous_link);
        set_remote_display_hooks(previous_hooks);
        local_display_redraw = previous_redraw;
    }
}

void SCREEN_MANAGER::reset_view(MANAGER_VIEW& v, int16_t network_id) {
    v = MANAGER_VIEW{};
    v.network_id = network_id;
    v.redraw = 1;
    v.reported_area = -1;
    v.display = network_id == 0 ? &local_display_list : &remote_display_list;
    v.cycle_start = -1;
    v.countdown_start = -1;
}

void SCREEN_MANAGER::free_screen(SCREEN* s) {
    if (!s) return;
    for (SCREEN_SLOT& slot : s->parameters) free_owned(slot);
    delete s;
}

void SCREEN_MANAGER::call_leave() {
    SCREEN* s = current_screen();
    if (s && s->leave) s->leave();
}

// ---- Screens -------------------------------------------------------------------

int SCREEN_MANAGER::go_to_screen(SCREEN_BUILD build, SCREEN_ANSWER answer, int32_t main_flag, SCREEN_CALLBACK leave,
                                 SCREEN_CALLBACK end_of_cycle) {
    MANAGER_VIEW& v = current_view();
    bool with_defaults = false;
    if (!v.manager && !v.head && default_screen.build) {
        build = default_screen.build;
        answer = default_screen.answer;
        main_flag = default_screen.main_screen;
        leave = default_screen.leave;
        end_of_cycle = default_screen.end_of_cycle;
        with_defaults = true;
    }
    if (!build || !answer) {
        report(__LINE__);
        return 0;
    }
    if (v.current && main_flag) {
        SCREEN* found = v.head;
        while (found && !(found->main_screen && found->build == build)) found = found->next;
        if (found) {
            SCREEN* before = v.current;
            for (SCREEN* s = found; s; s = s->next)
                if (s->main_screen) v.current = s;
            if (v.current->build != build) v.current = before;
            return 0;
        }
    }
    if (v.current && v.current != v.tail) {
        for (SCREEN* s = v.current->next; s;) {
            SCREEN* next = s->next;
            --v.history_length;
            if (s->main_screen) --v.main_screen_count;
            free_screen(s);
            s = next;
        }
        v.current->next = nullptr;
        v.tail = v.current;
    }
    if (v.history_length > SCREEN_HISTORY_LIMIT - 1 && v.head) {
        if (v.head->main_screen) return 0;
        SCREEN* old = v.head;
        v.head = old->next;
        if (v.head) v.head->previous = nullptr;
        if (v.tail == old) v.tail = v.head;
        if (v.current == old) v.current = v.head;
        --v.history_length;
        free_screen(old);
    }
    call_leave();
    SCREEN* s = new (std::nothrow) SCREEN{};
    if (!s) report_fatal(source, __LINE__);
    s->build = build;
    s->answer = answer;
    s->main_screen = main_flag ? 1 : 0;
    s->leave = leave;
    s->end_of_cycle = end_of_cycle;
    std::strcpy(s->picture, "\\");
    s->previous = v.tail;
    if (v.tail) v.tail->next = s;
    else v.head = s;
    v.tail = s;
    v.current = s;
    ++v.history_length;
    if (s->main_screen) ++v.main_screen_count;
    v.passive = 0;
    v.reported_area = -1;
    v.reported_value = 0;
    if (s->main_screen) v.continued = 0;
    v.redraw = 1;
    if (with_defaults && default_screen.values)
        for (int i = 0; i < default_screen.count && i < SCREEN_PARAMETER_COUNT; ++i)
            s->parameters[i] = SCREEN_SLOT{default_screen.values[i], 0};
    return 1;
}

template <class F>
void SCREEN_MANAGER::visit_views(qx3_staff* manager, F visit) {
    int16_t saved = current_slot;
    for (int16_t slot = 0; slot < DISPLAY_SLOTS; ++slot) {
        int count = view_count[slot];
        if (count == 0) continue;
        current_slot = slot;
        MANAGER_VIEW* views = slots[slot].views;
        auto act = [&] {
            if (!manager || views[0].manager == manager) visit();
        };
        act();
        for (int i = 1; i < count; ++i) {
            std::swap(views[0], views[i]);
            act();
        }
        if (count > 1) std::swap(views[0], views[1]);
    }
    current_slot = saved;
}

int SCREEN_MANAGER::go_to_screen_for_manager(qx3_staff* manager, SCREEN_BUILD build, SCREEN_ANSWER answer,
                                             int32_t main_flag, SCREEN_CALLBACK leave, SCREEN_CALLBACK end_of_cycle) {
    visit_views(manager, [&] { go_to_screen(build, answer, main_flag, leave, end_of_cycle); });
    return 1;
}

void SCREEN_MANAGER::set_default_screen(SCREEN_BUILD build, SCREEN_ANSWER answer, int32_t main_flag,
                                        SCREEN_CALLBACK leave, SCREEN_CALLBACK end_of_cycle,
                                        const SCREEN_PARAM* values, int16_t count) {
    default_screen = DEFAULT_SCREEN{build, answer, main_flag, leave, end_of_cycle, values, count};
}

SCREEN_PARAM SCREEN_MANAGER::get_parameter(int slot) {
    SCREEN* s = current_screen();
    if (!s) report_fatal(source, __LINE__);
    if (slot < 0 || slot >= SCREEN_PARAMETER_COUNT) {
        report(__LINE__);
        return 0;
    }
    return s->parameters[slot].value;
}

void SCREEN_MANAGER::set_parameter(int slot, SCREEN_PARAM value, int copy_text) {
    SCREEN* s = current_screen();
    if (!s) report_fatal(source, __LINE__);
    if (slot < 0 || slot >= SCREEN_PARAMETER_COUNT) {
        report(__LINE__);
        return;
    }
    SCREEN_SLOT& p = s->parameters[slot];
    // The new text may be the old one: copy before freeing.
    if (value == 0 || !copy_text) {
        free_owned(p);
        p.value = value;
        return;
    }
    char* copy = copy_of(reinterpret_cast<const char*>(static_cast<intptr_t>(value)));
    free_owned(p);
    p.value = 0;
    if (!copy) {
        report(__LINE__);
        return;
    }
    p.value = to_param(copy);
    p.owned = 1;
}

void SCREEN_MANAGER::set_object_parameter(int slot, void* object, PARAMETER_RELEASE release) {
    set_parameter(slot, to_param(object));
    SCREEN* s = current_screen();
    if (s && slot >= 0 && slot < SCREEN_PARAMETER_COUNT && object) s->parameters[slot].release = release;
}

void SCREEN_MANAGER::set_parameter_for_manager(qx3_staff* manager, int slot, SCREEN_PARAM value, int copy_text) {
    visit_views(manager, [&] {
        if (current_screen()) set_parameter(slot, value, copy_text);
    });
}

int SCREEN_MANAGER::at_history_end() {
    SCREEN* s = current_screen();
    if (!s) report_fatal(source, __LINE__);
    return s->next == nullptr;
}

int SCREEN_MANAGER::at_history_start(int ignore_main) {
    SCREEN* s = current_screen();
    if (!s) report_fatal(source, __LINE__);
    return s->previous == nullptr || (s->main_screen && !ignore_main);
}

int SCREEN_MANAGER::is_main_screen() {
    SCREEN* s = current_screen();
    if (!s) report_fatal(source, __LINE__);
    return s->main_screen;
}

int SCREEN_MANAGER::has_end_of_cycle_callback() {
    SCREEN* s = current_screen();
    if (!s) report_fatal(source, __LINE__);
    return s->end_of_cycle != nullptr;
}

const char* SCREEN_MANAGER::get_screen_picture() {
    SCREEN* s = current_screen();
    if (s) return s->picture;
    return client_mode ? client_picture : "";
}

void SCREEN_MANAGER::set_screen_picture(const char* path) {
    SCREEN* s = current_screen();
    char* target = s ? s->picture : client_mode ? client_picture : nullptr;
    if (!target) return;
    std::snprintf(target, SCREEN_PICTURE_SIZE, "%s", path ? path : "");
}

void SCREEN_MANAGER::clear_history() {
    MANAGER_VIEW& v = current_view();
    for (SCREEN* s = v.head; s;) {
        SCREEN* next = s->next;
        free_screen(s);
        s = next;
    }
    v.head = v.tail = v.current = nullptr;
    v.history_length = 0;
    v.main_screen_count = 0;
}

void SCREEN_MANAGER::end_view_screens(MANAGER_VIEW& v) {
    if (v.current) {
        SCREEN* before = v.current;
        for (SCREEN* s = v.head; s; s = s->next) {
            v.current = s;
            if (s->end_of_cycle) s->end_of_cycle();
        }
        v.current = before;
        call_leave();
        v.display->reset(1);
        v.current = nullptr;
    }
    v.redraw = 0;
    clear_history();
}

int SCREEN_MANAGER::close_view_screens() {
    MANAGER_VIEW& v = current_view();
    if (v.main_screen_count > 0)
        for (SCREEN* s = v.tail; s; s = s->previous)
            if (s->main_screen && !s->end_of_cycle) {
                v.current = s;
                v.redraw = 1;
                return 0;
            }
    end_view_screens(v);
    return 1;
}

void SCREEN_MANAGER::close_all_views() {
    for (int16_t slot = 0; slot < DISPLAY_SLOTS; ++slot) {
        int16_t saved = current_slot;
        current_slot = slot;
        for (int i = 0; i < view_count[slot]; ++i) {
            if (i > 0) std::swap(slots[slot].views[0], slots[slot].views[i]);
            call_leave();
            clear_history();
        }
        current_slot = saved;
    }
}

// ---- Display list wrappers --------------------------------------------------------

DISPLAY* SCREEN_MANAGER::current_display() {
    // A slot without views has no display of its own; this PC's stands in.
    DISPLAY* d = current_view().display;
    return d ? d : &local_display_list;
}

void SCREEN_MANAGER::area_scrolled(DISPLAY& display, int16_t area, int32_t value) {
    if (&display == &remote_display_list) report_area_scrolled(area, value);
}

int16_t SCREEN_MANAGER::add_area(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t column_count,
                                 const uint8_t* column_widths, uint8_t row_count, const uint8_t* row_heights,
                                 int32_t style, uint16_t colour, int16_t owning_item) {
    return current_display()->add_area(x0, y0, x1, y1, column_count, column_widths, row_count, row_heights, style,
                                       colour, owning_item);
}

int16_t SCREEN_MANAGER::add_empty_area(int16_t owning_item) { return current_display()->add_empty_area(owning_item); }

int16_t SCREEN_MANAGER::add_item(int32_t flags, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t column,
                                 int32_t value, int32_t style, uint16_t back_colour_1, uint16_t back_colour_2,
                                 int32_t text_flags, int16_t font, uint16_t text_colour, const char* text,
                                 int32_t value2, int32_t command_id, ITEM_DATA data, int16_t area) {
    return current_display()->add_item(flags, x0, y0, x1, y1, column, value, style, back_colour_1, back_colour_2,
                                       text_flags, font, text_colour, text, value2, command_id, data, area);
}

int16_t SCREEN_MANAGER::add_text_item(int16_t area, int32_t column, int32_t row, int32_t style, uint16_t back_colour,
                                      int32_t text_flags, int16_t font, uint16_t text_colour, const char* text) {
    return current_display()->add_text_item(area, column, row, style, back_colour, text_flags, font, text_colour,
                                            text);
}

int16_t SCREEN_MANAGER::add_button_item(int16_t area, int32_t column, int32_t row, int32_t style, uint16_t colour,
                                        int32_t text_flags, int16_t font, uint16_t text_colour, const char* text,
                                        int32_t command_id, ITEM_DATA data) {
    return current_display()->add_button_item(area, column, row, style, colour, text_flags, font, text_colour, text,
                                              command_id, data);
}

int16_t SCREEN_MANAGER::add_button_item_at(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t style,
                                           uint16_t colour, int32_t text_flags, int16_t font, uint16_t text_colour,
                                           const char* text, int32_t command_id, ITEM_DATA data) {
    return current_display()->add_button_item_at(x0, y0, x1, y1, style, colour, text_flags, font, text_colour, text,
                                                 command_id, data);
}

int16_t SCREEN_MANAGER::add_standard_button_item(int16_t area, const char* text, int32_t command_id, ITEM_DATA data) {
    return current_display()->add_standard_button_item(area, text, command_id, data);
}

int32_t SCREEN_MANAGER::get_item_command(int16_t item) {
    int16_t command = item == -1 ? 0 : static_cast<int16_t>(current_display()->get_item_command(item));
    return command != 0 ? command : pending_command;
}

ITEM_DATA SCREEN_MANAGER::get_item_data(int16_t item) {
    return item == -1 ? 0 : current_display()->get_item_data(item);
}

void SCREEN_MANAGER::set_area_scroll_row(int16_t area, int32_t row) {
    if (area != -1) current_display()->set_area_scroll_row(area, row);
}

// ---- Views ------------------------------------------------------------------------------

int SCREEN_MANAGER::find_network_slot(int32_t network_id) const {
    for (int s = 0; s < DISPLAY_SLOTS; ++s)
        if (view_count[s] > 0 && slots[s].views[0].network_id == network_id) return s;
    return -1;
}

int SCREEN_MANAGER::add_view_into(int32_t network_id) {
    if (network && !hosting) return -1;
    int slot = -1;
    for (int s = 0; s < DISPLAY_SLOTS && slot < 0; ++s)
        if (view_count[s] == 0 || slots[s].views[0].network_id == network_id) slot = s;
    if (slot < 0 || view_count[slot] >= VIEWS_PER_SLOT) return -1;
    MANAGER_VIEW* views = slots[slot].views;
    int count = view_count[slot];
    for (int i = count; i > 0; --i) views[i] = views[i - 1];
    view_count[slot] = static_cast<int16_t>(count + 1);
    reset_view(views[0], static_cast<int16_t>(network_id));
    int16_t saved = current_slot;
    current_slot = static_cast<int16_t>(slot);
    if (joined_callback) {
        joined_callback(network_id);
        pending_joiner_slot = static_cast<int16_t>(slot);
    } else {
        views[0].redraw = 0;
        views[0].passive = 1;
        if (count > 0) std::swap(views[0], views[1]);
    }
    current_slot = saved;
    return slot;
}

void SCREEN_MANAGER::add_view(int32_t network_id) { add_view_into(network_id); }

void SCREEN_MANAGER::add_manager_view(VIEW_CALLBACK joined, VIEW_CALLBACK left, qx3_staff* manager) {
    int32_t network_id = current_view().network_id;
    if (!manager) {
        joined_callback = joined;
        left_callback = left;
        add_view_into(network_id);
        return;
    }
    left_callback = left;
    joined_callback = nullptr;
    int slot = add_view_into(network_id);
    if (slot >= 0) slots[slot].views[view_count[slot] > 1 ? 1 : 0].manager = manager;
    joined_callback = joined;
}

void SCREEN_MANAGER::forget_pending_sounds(int slot) {
    for (PENDING_SOUND& p : pending_sounds)
        if (slot < 0 || p.slot == slot) p = PENDING_SOUND{};
}

void SCREEN_MANAGER::remove_manager_view(qx3_staff* manager, int slot) {
    int position = 0;
    if (slot == -1) {
        for (int s = 0; s < DISPLAY_SLOTS && slot == -1; ++s)
            for (int p = view_count[s] - 1; p >= 0; --p)
                if (slots[s].views[p].manager == manager) {
                    slot = s;
                    position = p;
                    break;
                }
        if (slot == -1) return;
    }
    if (slot < 0 || slot >= DISPLAY_SLOTS || view_count[slot] == 0) return;
    if (slot == current_slot) current_slot = 0;
    int16_t saved = current_slot;
    current_slot = static_cast<int16_t>(slot);
    MANAGER_VIEW* views = slots[slot].views;
    if (position == 0) call_leave();
    else std::swap(views[0], views[position]);
    clear_history();
    forget_sent_screen(slot);
    int16_t network_id = views[0].network_id;
    if (left_callback) left_callback(network_id);
    current_slot = saved;
    int count = view_count[slot];
    for (int i = 1; i < count; ++i) views[i - 1] = views[i];
    views[count - 1] = MANAGER_VIEW{};
    view_count[slot] = static_cast<int16_t>(count - 1);
    if (count - 1 > 0) {
        views[0].redraw = 1;
        return;
    }
    forget_pending_sounds(slot);
    for (int32_t& flag : sound_playing[slot]) flag = 0;
    if (network_id != 0) {
        if (network) {
            build_simple_message(message, DMSG_CLOSE_DISPLAY);
            network->send(message.data, message.length, network_id);
        }
        return;
    }
    if (slot != 0) return;
    reset_view(views[0], 0);
    view_count[0] = 1;
    int16_t before = current_slot;
    current_slot = 0;
    if (default_screen.build)
        go_to_screen(default_screen.build, default_screen.answer, default_screen.main_screen, default_screen.leave,
                     default_screen.end_of_cycle);
    current_slot = before;
}

void SCREEN_MANAGER::on_player_lost(int32_t network_id) {
    if (!hosting) return;
    for (int s = 0; s < DISPLAY_SLOTS; ++s) {
        if (view_count[s] == 0 || slots[s].views[0].network_id != network_id) continue;
        while (view_count[s] > 0) remove_manager_view(slots[s].views[0].manager, s);
        view_count[s] = 0;
    }
    forget_remote_screen(network_id);
}

int SCREEN_MANAGER::exchange_view_managers(qx3_staff* a, qx3_staff* b) {
    MANAGER_VIEW* va = nullptr;
    MANAGER_VIEW* vb = nullptr;
    for (int i = 0; i < view_count[current_slot]; ++i) {
        MANAGER_VIEW& v = slots[current_slot].views[i];
        if (!va && v.manager == a) va = &v;
        else if (!vb && v.manager == b) vb = &v;
    }
    if (!va || !vb) return 0;
    std::swap(va->manager, vb->manager);
    return 1;
}

void SCREEN_MANAGER::activate_manager_view(qx3_staff* manager) {
    MANAGER_VIEW* views = slots[current_slot].views;
    for (int i = 0; i < view_count[current_slot]; ++i)
        if (views[i].manager == manager) {
            if (views[i].passive || views[i].continued) return;
            std::swap(views[0], views[i]);
            views[0].redraw = 1;
            return;
        }
}

int SCREEN_MANAGER::get_display_managers(qx3_staff** managers, int16_t* count, int slot) {
    if (slot < 0 || slot >= DISPLAY_SLOTS) {
        if (count) *count = 0;
        return 0;
    }
    int n = view_count[slot];
    for (int i = 0; i < n; ++i)
        if (managers) managers[i] = slots[slot].views[i].manager;
    if (count) *count = static_cast<int16_t>(n);
    return n;
}

MANAGER_VIEW* SCREEN_MANAGER::find_view(qx3_staff* manager) {
    for (int s = 0; s < DISPLAY_SLOTS; ++s)
        for (int i = 0; i < view_count[s]; ++i)
            if (slots[s].views[i].manager == manager) return &slots[s].views[i];
    return nullptr;
}

int SCREEN_MANAGER::is_manager_passive(qx3_staff* manager) {
    MANAGER_VIEW* v = find_view(manager);
    return v ? v->passive : 1;
}

int SCREEN_MANAGER::has_manager_continued(qx3_staff* manager) {
    MANAGER_VIEW* v = find_view(manager);
    return v ? v->continued : 1;
}

void SCREEN_MANAGER::set_manager_continued(qx3_staff* manager, int32_t value) {
    if (MANAGER_VIEW* v = find_view(manager)) v->continued = value;
}

int SCREEN_MANAGER::find_manager_display(qx3_staff* manager) {
    if (!manager) return -1;
    for (int s = 0; s < DISPLAY_SLOTS; ++s)
        for (int i = 0; i < view_count[s]; ++i)
            if (slots[s].views[i].manager == manager) return s;
    return -1;
}

int SCREEN_MANAGER::has_display_continued(int32_t network_id) {
    for (int s = 0; s < DISPLAY_SLOTS; ++s)
        if (view_count[s] > 0 && slots[s].views[0].network_id == network_id && !slots[s].views[0].continued) return 0;
    return 1;
}

int SCREEN_MANAGER::count_waiting_views() {
    int n = 0;
    for (int i = 0; i < view_count[current_slot]; ++i) {
        const MANAGER_VIEW& v = slots[current_slot].views[i];
        n += !v.passive && !v.continued;
    }
    return n;
}

int SCREEN_MANAGER::count_views() {
    int n = 0;
    for (int16_t c : view_count) n += c;
    return n;
}

int SCREEN_MANAGER::count_views_in_play() {
    int n = 0;
    for (int s = 0; s < DISPLAY_SLOTS; ++s)
        for (int v = 0; v < view_count[s]; ++v) n += slots[s].views[v].current != nullptr || slots[s].views[v].manager;
    return n;
}

int SCREEN_MANAGER::count_idle_displays() {
    int n = 0;
    for (int s = 0; s < DISPLAY_SLOTS; ++s) n += view_count[s] == 0 || slots[s].views[0].passive;
    return n;
}

int SCREEN_MANAGER::count_main_screens() {
    int n = 0;
    for (int s = 0; s < DISPLAY_SLOTS; ++s)
        for (int i = 0; i < view_count[s]; ++i) n += slots[s].views[i].main_screen_count;
    return n;
}

// ---- Network membership -------------------------------------------------------------

int SCREEN_MANAGER::start_network(VIEW_CALLBACK joined, VIEW_CALLBACK left) {
    return start_network(joined, left, get_network_port());
}

int SCREEN_MANAGER::start_network(VIEW_CALLBACK joined, VIEW_CALLBACK left, uint16_t port) {
    joined_callback = joined;
    left_callback = left;
    if (network) {
        close_network_game();
        network.reset();
    }
    int ok = 0;
    network = std::make_unique<NETWORK>(
        &ok, [this](int32_t id) { add_view(id); }, [this](int32_t id) { on_player_lost(id); }, port);
    if (!ok) network.reset();
    return ok;
}

void SCREEN_MANAGER::stop_network() {
    if (!network) return;
    close_network_game();
    network.reset();
}

void SCREEN_MANAGER::close_network_game() {
    if (!network) return;
    free_sent_screens();
    if (!hosting) return;
    hosting = 0;
    build_simple_message(message, DMSG_CLOSE_DISPLAY);
    network->send(message.data, message.length, 0);
    for (int s = 1; s < DISPLAY_SLOTS; ++s) {
        if (view_count[s] == 0) continue;
        int16_t network_id = slots[s].views[0].network_id;
        while (view_count[s] > 0) remove_manager_view(slots[s].views[0].manager, s);
        network->close_link(network_id);
        forget_remote_screen(network_id);
    }
}

int SCREEN_MANAGER::get_local_addresses(char (*texts)[20], int capacity) {
    return network ? network->get_local_addresses(texts, capacity) : 0;
}

// ---- Item changes, sounds, progress and printing ---------------------------------------

void SCREEN_MANAGER::send_to(int32_t network_id, int line) {
    if (!network || !network->send(message.data, message.length, network_id)) report(line);
}

// Item changes: this PC's display at once; a client screen being built takes
// the change into the screen it is about to be sent; else the client gets it.
void SCREEN_MANAGER::route_item_change() {
    MANAGER_VIEW& v = current_view();
    if (v.network_id == 0)
        decode_message(*current_display(), network.get(), 0, current_slot, message.data, message.length);
    else if (current_display()->building)
        decode_message(remote_display_list, network.get(), 0, current_slot, message.data, message.length);
    else send_to(v.network_id, __LINE__);
}

void SCREEN_MANAGER::route_to_display() {
    MANAGER_VIEW& v = current_view();
    if (v.network_id == 0)
        decode_message(*current_display(), network.get(), 0, current_slot, message.data, message.length);
    else send_to(v.network_id, __LINE__);
}

void SCREEN_MANAGER::set_item_flags(int16_t item, int32_t flags) {
    if (item == -1 || !build_item_property_int(message, item, ITEM_PROP_FLAGS, flags)) return;
    route_item_change();
}

void SCREEN_MANAGER::set_item_rect(int16_t item, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    if (item == -1 || !build_item_property_rect(message, item, x0, y0, x1, y1)) return;
    route_item_change();
}

void SCREEN_MANAGER::set_item_style(int16_t item, int32_t style) {
    if (item == -1 || !build_item_property_int(message, item, ITEM_PROP_STYLE, style)) return;
    route_item_change();
}

void SCREEN_MANAGER::set_item_background_colour(int16_t item, uint16_t colour) {
    if (item == -1 || !build_item_property_int(message, item, ITEM_PROP_BACK_COLOUR_1, colour)) return;
    route_item_change();
}

void SCREEN_MANAGER::set_item_text_flags(int16_t item, int32_t text_flags) {
    if (item == -1 || !build_item_property_int(message, item, ITEM_PROP_TEXT_FLAGS, text_flags)) return;
    route_item_change();
}

void SCREEN_MANAGER::set_item_font(int16_t item, uint8_t font) {
    if (item == -1 || !build_item_property_int(message, item, ITEM_PROP_FONT, font)) return;
    route_item_change();
}

void SCREEN_MANAGER::set_item_text_colour(int16_t item, uint16_t colour) {
    if (item == -1 || !build_item_property_int(message, item, ITEM_PROP_TEXT_COLOUR, colour)) return;
    route_item_change();
}

void SCREEN_MANAGER::set_item_text(int16_t item, const char* text) {
    if (item == -1 || !build_item_property_text(message, item, text)) return;
    route_item_change();
}

void SCREEN_MANAGER::set_item_command(int16_t item, int32_t command_id) {
    if (item == -1 || !build_item_property_int(message, item, ITEM_PROP_COMMAND, command_id)) return;
    route_item_change();
}

void SCREEN_MANAGER::set_item_data(int16_t item, int32_t data) {
    if (item == -1 || !build_item_property_int(message, item, ITEM_PROP_DATA, data)) return;
    route_item_change();
}

void SCREEN_MANAGER::request_redraw(int all, int skip_local) {
    if (current_display()->building) return;
    build_simple_message(message, DMSG_REDRAW);
    int16_t saved = current_slot;
    for (int16_t s = 0; s < DISPLAY_SLOTS; ++s) {
        if (all ? view_count[s] == 0 : s != saved) continue;
        current_slot = s;
        if (current_view().network_id != 0 || !skip_local) route_to_display();
    }
    current_slot = saved;
}

int SCREEN_MANAGER::redraw_items(int16_t first, int16_t last) {
    const ITEM_RANGE range{first, last};
    return redraw_item_ranges(&range, 1);
}

int SCREEN_MANAGER::redraw_item_ranges(const ITEM_RANGE* ranges, int count) {
    MANAGER_VIEW& v = current_view();
    DISPLAY* d = current_display();
    if (v.network_id != 0 || !d || !d->drawn || d->building || d->dimmed || d->open_menu_area != -1) return 0;
    if (!ranges || count <= 0) return 0;
    for (int r = 0; r < count; ++r) {
        const int16_t first = ranges[r].first, last = ranges[r].last;
        if (!d->valid_item(first) || !d->valid_item(last) || last < first) return 0;
        for (int16_t i = first; i <= last; ++i) {
            GUIO& g = d->items[i];
            // An item outside its area's shown rows, or in a pull-down, is
            // left to a full redraw.
            if (g.x0 < 0 || g.y0 < 0 || (g.area != -1 && d->areas[g.area].is_popup())) return 0;
        }
    }
    // Every run painted, then one present of the rectangle around them all.
    int32_t x0 = 799, y0 = 599, x1 = 0, y1 = 0;
    for (int r = 0; r < count; ++r)
        for (int16_t i = ranges[r].first; i <= ranges[r].last; ++i) {
            GUIO& g = d->items[i];
            if (i == ranges[r].first) g.restore_saved_background();
            g.free_saved_background();
            g.draw(0);
            x0 = std::min(x0, g.x0);
            y0 = std::min(y0, g.y0);
            x1 = std::max(x1, g.x1);
            y1 = std::max(y1, g.y1);
        }
    dpaint::present(x0, y0, x1, y1);
    return 1;
}

void SCREEN_MANAGER::show_progress(const char* text, int32_t current, int32_t total, int slot) {
    if (slot < -1 || slot >= DISPLAY_SLOTS) return;
    if (slot <= 0) trace_progress(text);
    if (!build_progress_message(message, current, total, text)) return;
    int16_t saved = current_slot;
    for (int16_t s = 0; s < DISPLAY_SLOTS; ++s) {
        if (slot != -1 && s != slot) continue;
        if (view_count[s] == 0) continue;
        current_slot = s;
        route_to_display();
    }
    current_slot = saved;
}

void SCREEN_MANAGER::clear_left_click() {
    build_simple_message(message, DMSG_CLEAR_LEFT_CLICK);
    route_to_display();
}

void SCREEN_MANAGER::set_left_click_item(int16_t item) {
    build_int16_message(message, DMSG_SET_LEFT_CLICK_ITEM, item);
    route_to_display();
}

int32_t SCREEN_MANAGER::get_area_value(int16_t area) {
    MANAGER_VIEW& v = current_view();
    if (v.network_id != 0) return area == v.reported_area ? v.reported_value : 0;
    DISPLAY* d = current_display();
    if (area == -1 || !d->valid_area(area)) return 0;
    return d->areas[area].get_first_visible_value();
}

void SCREEN_MANAGER::report_area_scrolled(int16_t area, int32_t value) {
    if (slots[0].views[0].display != &remote_display_list) return;
    build_area_scrolled_message(message, area, value);
    send_to(display_sender_slot, __LINE__);
}

void SCREEN_MANAGER::begin_print_list(int16_t characters_per_line) {
    build_int16_message(message, DMSG_BEGIN_PRINT_LIST, characters_per_line);
    route_to_display();
}

void SCREEN_MANAGER::add_print_line(const char* text) {
    if (!build_print_line_message(message, text ? text : "")) return;
    route_to_display();
}

void SCREEN_MANAGER::add_blank_print_line() {
    build_simple_message(message, DMSG_ADD_BLANK_PRINT_LINE);
    route_to_display();
}

void SCREEN_MANAGER::print_list() {
    build_simple_message(message, DMSG_PRINT_LIST);
    route_to_display();
}

void SCREEN_MANAGER::free_print_list() {
    build_simple_message(message, DMSG_FREE_PRINT_LIST);
    route_to_display();
}

void SCREEN_MANAGER::print() {
    build_simple_message(message, DMSG_PRINT);
    route_to_display();
}

void SCREEN_MANAGER::play_sound(uint8_t* handle_out, uint8_t pan, const char* file, uint8_t loop) {
    uint8_t ignored = NO_SOUND;
    uint8_t* handle = handle_out ? handle_out : &ignored;
    *handle = NO_SOUND;
    MANAGER_VIEW& v = current_view();
    if (v.network_id == 0) {
        if (!sound) return;
        int channel = sound->play(pan, file, loop);
        if (channel < 0 || channel >= SOUND::slot_count) return;
        *handle = static_cast<uint8_t>(channel);
        sound->set_volume(channel, 100);
        return;
    }
    // The client answers with the token; only a token given out for this
    // slot's client, not yet answered, finds its variable.
    int32_t token = next_sound_token++;
    if (next_sound_token <= 0) next_sound_token = 1;
    if (handle_out) {
        PENDING_SOUND* entry = &pending_sounds[0];
        for (PENDING_SOUND& p : pending_sounds)
            if (!p.handle) {
                entry = &p;
                break;
            }
        *entry = PENDING_SOUND{handle_out, token, current_slot, v.network_id};
    }
    if (!build_play_sound_message(message, token, pan, loop, file)) return;
    send_to(v.network_id, __LINE__);
}

int SCREEN_MANAGER::is_sound_playing(uint8_t handle) {
    if (handle == NO_SOUND) return 0;
    if (current_view().network_id == 0) return sound ? sound->is_playing(handle) : 0;
    return handle < SOUND::slot_count ? sound_playing[current_slot][handle] : 0;
}

void SCREEN_MANAGER::stop_sound(uint8_t handle) {
    if (current_view().network_id != 0) {
        build_byte_message(message, DMSG_STOP_SOUND, handle);
        send_to(current_view().network_id, __LINE__);
    } else if (sound) {
        if (handle == NO_SOUND) sound->stop_all();
        else sound->stop(handle);
    }
    for (int c = 0; c < SOUND::slot_count; ++c)
        if (handle == NO_SOUND || handle == c) sound_playing[current_slot][c] = 0;
}

void SCREEN_MANAGER::on_sound_started(uint8_t channel, uint8_t* handle_out) {
    if (handle_out) *handle_out = channel;
    if (channel < SOUND::slot_count) sound_playing[current_slot][channel] = 1;
}

void SCREEN_MANAGER::on_sound_finished(uint8_t channel) {
    if (channel < SOUND::slot_count) sound_playing[current_slot][channel] = 0;
}

// ---- What the protocol asks of the screen manager ----------------------------------

const char* SCREEN_MANAGER::PROTOCOL_HOOKS::get_screen_picture() { return m->get_screen_picture(); }

void SCREEN_MANAGER::PROTOCOL_HOOKS::set_screen_picture(const char* path) { m->set_screen_picture(path); }

int SCREEN_MANAGER::PROTOCOL_HOOKS::pixel_format_565() {
    const PIXEL_FORMAT& f = get_surface_pixel_format();
    return f.green_mask == 2016 || f.green_mask == 0;
}

void SCREEN_MANAGER::PROTOCOL_HOOKS::show_progress(int32_t current, int32_t total, const char* text) {
    std::snprintf(m->shown_progress, sizeof m->shown_progress, "%s", text ? text : "");
    draw_status_line(m->shown_progress, current, total);
}

int SCREEN_MANAGER::PROTOCOL_HOOKS::play_sound(const char* path, int pan, int loop) {
    if (!m->sound) return NO_SOUND;
    int channel = m->sound->play(pan, path, loop);
    return channel >= 0 && channel < SOUND::slot_count ? channel : NO_SOUND;
}

void SCREEN_MANAGER::PROTOCOL_HOOKS::stop_sound(int channel) {
    if (!m->sound) return;
    if (channel == NO_SOUND) m->sound->stop_all();
    else if (channel >= 0 && channel < SOUND::slot_count) m->sound->stop(channel);
}

void SCREEN_MANAGER::PROTOCOL_HOOKS::set_sound_volume(int channel, int volume) {
    if (m->sound && channel >= 0 && channel < SOUND::slot_count) m->sound->set_volume(channel, volume);
}

void SCREEN_MANAGER::PROTOCOL_HOOKS::sound_started(int32_t sender, int32_t handle_token, int channel) {
    for (PENDING_SOUND& p : m->pending_sounds) {
        if (!p.handle || p.token != handle_token || p.network_id != sender) continue;
        int16_t saved = m->current_slot;
        m->current_slot = p.slot;
        bool valid = channel >= 0 && channel < SOUND::slot_count;
        m->on_sound_started(valid ? static_cast<uint8_t>(channel) : NO_SOUND, p.handle);
        m->current_slot = saved;
        p = PENDING_SOUND{};
        return;
    }
}

void SCREEN_MANAGER::PROTOCOL_HOOKS::sound_finished(int32_t sender, int channel) {
    int slot = m->find_network_slot(sender);
    if (slot >= 0 && channel >= 0 && channel < SOUND::slot_count) m->sound_playing[slot][channel] = 0;
}

// A client runs the hooked command on its own PC and then names the hook's
// replacement command for that item; nothing else may change.
int SCREEN_MANAGER::PROTOCOL_HOOKS::accepts_command_change(int32_t sent, int32_t received) {
    int32_t command = sent != 0 ? sent : m->pending_command;
    return m->command_hook && command == m->hook_command && received == m->hook_replacement;
}

void SCREEN_MANAGER::PROTOCOL_HOOKS::area_reported(int32_t sender, int16_t area, int32_t value) {
    int slot = m->find_network_slot(sender);
    if (slot < 0) return;
    m->slots[slot].views[0].reported_area = area;
    m->slots[slot].views[0].reported_value = value;
}

// ---- The screen loop --------------------------------------------------------------

int32_t SCREEN_MANAGER::now() { return clock_seconds ? clock_seconds() : now_seconds(); }

int client_resend_due(int32_t now, int32_t last_message) {
    return now - last_message > 30 || now < last_message;
}

void SCREEN_MANAGER::start_cycle() {
    monitor_is_running = 1;
    // This PC's own pixel format, for the messages it decodes itself.
    int format = hooks.pixel_format_565() ? 1 : 0;
    local_display_list.host_is_565 = format;
    remote_display_list.host_is_565 = format;
    local_display_list.dimmed = 0;
    int32_t start = now();
    for (int s = 0; s < DISPLAY_SLOTS; ++s) {
        MANAGER_VIEW* views = slots[s].views;
        for (int p = 0; p < view_count[s]; ++p) {
            MANAGER_VIEW& v = views[p];
            if (v.redraw) {
                v.passive = v.continued = 0;
                v.cycle_start = start;
                if (p > 0 && views[0].passive) std::swap(views[0], views[p]);
            } else {
                v.passive = v.continued = 1;
            }
        }
    }
    int32_t sender = 0;
    // Messages that waited for the cycle are old news.
    while (network && network->poll(message.data, &sender)) {
    }
}

void SCREEN_MANAGER::build_view_screen(MANAGER_VIEW& v) {
    if (!v.current) return;
    DISPLAY& d = *v.display;
    d.reset(1);
    d.building = 1;
    v.current->build();
    d.building = 0;
    d.dimmed = 0;
    if (v.network_id == 0) {
        if (d.paint_is_early()) {
            // Painted with the next frame; a key typed before the screen
            // was built is no key on it, as a paint would have it.
            last_char = 0;
            d.paint_pending = 1;
        } else {
            d.draw(0, 0, 799, 599);
        }
        if (screen_trace_file())
            trace_screen(d, trace_manager_caption && v.manager ? trace_manager_caption(v.manager) : nullptr);
    } else {
        send_screen(d, network.get(), v.network_id, current_slot);
    }
}

void SCREEN_MANAGER::paint_due_displays(bool all) {
    DISPLAY& d = local_display_list;
    if (d.paint_pending && (all || !d.paint_is_early())) d.paint_pending_build();
}

void SCREEN_MANAGER::draw_changed_slots() {
    for (int16_t s = 0; s < DISPLAY_SLOTS; ++s) {
        MANAGER_VIEW& v = slots[s].views[0];
        if (!v.redraw) continue;
        if (view_count[s] == 0) {
            v.redraw = 0;
            continue;
        }
        current_slot = s;
        // A press from before the new screen is no click on it.
        if (s == 0) left_button_down = right_button_down = left_button_clicked = right_button_clicked = 0;
        v.redraw = 0;
        build_view_screen(v);
    }
}

int SCREEN_MANAGER::choose_event(int& rotation, int32_t& event) {
    event = -1;
    if (pending_joiner_slot != -1) {
        int16_t s = pending_joiner_slot;
        pending_joiner_slot = -1;
        if (s < 0 || s >= DISPLAY_SLOTS || view_count[s] == 0) return 0;
        current_slot = s;
        return 1;
    }
    int32_t sender = 0, length = 0;
    if (network && network->poll(message.data, &sender, &length)) {
        ++network_messages_taken;
        last_sender = static_cast<int16_t>(sender);
        int s = find_network_slot(sender);
        if (s < 0) return 0;
        current_slot = static_cast<int16_t>(s);
        MANAGER_VIEW& v = current_view();
        if (v.passive) return 1;
        int chosen = decode_message(*v.display, network.get(), sender, s, message.data, length);
        event = chosen >= 0 ? chosen : -1;
        return 1;
    }
    int next = 0;
    for (int s = rotation + 1; s < DISPLAY_SLOTS && next == 0; ++s)
        if (view_count[s] > 0 && !slots[s].views[0].passive) next = s;
    rotation = next;
    current_slot = static_cast<int16_t>(next);
    if (next == 0 && !current_view().passive) event = current_view().display->poll_input();
    return 1;
}

int32_t SCREEN_MANAGER::answer_event(int32_t event) {
    MANAGER_VIEW& v = current_view();
    if (v.passive) return 0;
    if (command_hook && get_item_command(static_cast<int16_t>(event)) == hook_command) {
        command_hook(0);
        return ANSWER_REDRAW;
    }
    return v.current->answer(event);
}

void SCREEN_MANAGER::remove_tail_screen(MANAGER_VIEW& v) {
    SCREEN* t = v.tail;
    if (!t) return;
    // The previous screen becomes the tail and the current screen, wherever
    // the current screen was.
    v.tail = t->previous;
    if (v.tail) v.tail->next = nullptr;
    else v.head = nullptr;
    v.current = v.tail;
    --v.history_length;
    if (t->main_screen && v.main_screen_count > 0) --v.main_screen_count;
    free_screen(t);
}

int32_t SCREEN_MANAGER::reenter() {
    MANAGER_VIEW& v = current_view();
    if (!v.current) return 0;
    reentered = 1;
    int32_t code = v.current->answer(-1);
    reentered = 0;
    return code;
}

void SCREEN_MANAGER::continue_view(int32_t code) {
    MANAGER_VIEW* views = slots[current_slot].views;
    MANAGER_VIEW& v = views[0];
    bool returned = false;
    if (v.main_screen_count > 0) {
        // A main screen still open takes the continue back to itself; when
        // none qualifies the code still becomes a plain one.
        for (SCREEN* s = v.tail; s && !returned; s = s->previous)
            if (s->main_screen && (code == ANSWER_RETURN_TO_MAIN || !s->end_of_cycle)) {
                v.current = s;
                v.redraw = 1;
                returned = true;
            }
        code = 0;
        last_code = 0;
    }
    if (!returned) {
        if (code == ANSWER_CONTINUE_FOR_GOOD) v.continued = v.passive = 1;
        else if (!v.passive) v.continued = !v.continued;
        v.redraw = 1;
        for (int p = 0; p < view_count[current_slot]; ++p) {
            MANAGER_VIEW& w = views[p];
            if (code == ANSWER_CONTINUE_DISPLAY && !w.passive) {
                w.continued = views[0].continued;
                w.redraw = 1;
            }
            if (!w.passive && !w.continued) {
                std::swap(views[0], views[p]);
                views[0].redraw = 1;
                break;
            }
        }
    }
    if (manager_to_activate) {
        activate_manager_view(manager_to_activate);
        manager_to_activate = nullptr;
    }
}

void SCREEN_MANAGER::carry_out(int32_t code, int32_t event) {
    // Bounded: each re-entry follows the removal of at least one screen or a
    // continue, and a history holds at most 101 screens.
    for (int round = 0; round <= SCREEN_HISTORY_LIMIT + 2; ++round) {
        last_code = code;
        if (code == ANSWER_CLOSE_CLIENT && network) {
            build_simple_message(message, DMSG_CLOSE_DISPLAY);
            network->send(message.data, message.length, last_sender);
        }
        MANAGER_VIEW& v = current_view();
        switch (code) {
        case ANSWER_FIRST:
            call_leave();
            if (v.head) {
                v.current = v.head;
                v.redraw = 1;
            }
            return;
        case ANSWER_BACK:
            call_leave();
            if (v.current && v.current->previous && !v.current->main_screen) {
                v.current = v.current->previous;
                v.redraw = 1;
            }
            return;
        case ANSWER_FORWARD:
            call_leave();
            if (v.current && v.current->next) {
                v.current = v.current->next;
                v.redraw = 1;
            }
            return;
        case ANSWER_REDRAW:
        case ANSWER_REBUILD:
            v.redraw = 1;
            return;
        case ANSWER_CLOSE_MAIN:
        case ANSWER_CLOSE_MAIN_GROUP: {
            call_leave();
            bool reached_head = false;
            if (code == ANSWER_CLOSE_MAIN) {
                for (int n = 0; n < SCREEN_HISTORY_LIMIT + 1 && v.tail; ++n) {
                    SCREEN* t = v.tail;
                    bool was_main = t->main_screen != 0;
                    if (!t->previous) {
                        reached_head = true;
                        break;
                    }
                    remove_tail_screen(v);
                    if (was_main) break;
                }
            } else {
                SCREEN* first = v.tail;
                while (first && !(first->main_screen && (!first->previous || !first->previous->main_screen)))
                    first = first->previous;
                if (first && !first->previous) reached_head = true;
                else if (first) {
                    SCREEN* keep = first->previous;
                    while (v.tail && v.tail != keep) remove_tail_screen(v);
                }
            }
            if (reached_head || !v.tail) {
                v.main_screen_count = 0;
                code = ANSWER_CONTINUE;
                continue;
            }
            code = reenter();
            if (code == 0) {
                v.redraw = 1;
                return;
            }
            continue;
        }
        case ANSWER_CONTINUE:
        case ANSWER_CONTINUE_FOR_GOOD:
        case ANSWER_CONTINUE_DISPLAY:
        case ANSWER_RETURN_TO_MAIN:
            continue_view(code);
            return;
        default:
            if (event != -1 && !v.redraw) request_redraw(0, 0);
            return;
        }
    }
}

int SCREEN_MANAGER::cycle_complete() {
    for (int s = 0; s < DISPLAY_SLOTS; ++s)
        if (view_count[s] > 0 && !slots[s].views[0].continued) return 0;
    return 1;
}

void SCREEN_MANAGER::end_cycle() {
    paint_due_displays(true);
    char text[REMOTE_TEXT_SIZE];
    lang_sprintf(text, "Processing, Please Wait ...");
    show_progress(text, 0, 0, -1);
    for (int16_t s = 0; s < DISPLAY_SLOTS; ++s) {
        if (view_count[s] == 0) continue;
        current_slot = s;
        MANAGER_VIEW* views = slots[s].views;
        end_view_screens(views[0]);
        for (int i = 1; i < view_count[s]; ++i) {
            std::swap(views[0], views[i]);
            end_view_screens(views[0]);
        }
    }
    forget_pending_sounds(-1);
    current_slot = 0;
    local_display_list.dimmed = 1;
    monitor_is_running = 0;
}

void SCREEN_MANAGER::monitor() {
    // A screen callback that calls the loop again would corrupt the cycle.
    if (monitor_is_running) {
        report(__LINE__);
        return;
    }
    start_cycle();
    int rotation = 0;
    bool reported_empty = false;
    for (;;) {
        last_code = 0;
        draw_changed_slots();
        paint_due_displays(false);
        process_messages();
        int32_t event = -1;
        const int32_t messages_before = network_messages_taken;
        const bool joiner = pending_joiner_slot != -1;
        if (!choose_event(rotation, event)) continue;
        if (view_count[current_slot] == 0 || !current_view().current) {
            // Nothing to show here: reported once a cycle, and the cycle
            // ends when no other display still takes part, rather than
            // waiting for ever on a screen that does not exist.
            if (!reported_empty) report(__LINE__);
            reported_empty = true;
            if (view_count[current_slot] > 0) {
                // A view without a screen cannot take part; the next one of
                // the display that does becomes the active view.
                MANAGER_VIEW* views = slots[current_slot].views;
                views[0].passive = views[0].continued = 1;
                for (int p = 1; p < view_count[current_slot]; ++p)
                    if (!views[p].passive && !views[p].continued && views[p].current) {
                        std::swap(views[0], views[p]);
                        views[0].redraw = 1;
                        break;
                    }
            }
            if (cycle_complete()) break;
            continue;
        }
        int32_t code = answer_event(event);
        if (sound) {
            int channel = sound->find_finished();
            if (channel >= 0) sound->stop(channel);
        }
        carry_out(code, event);
        bool complete = cycle_complete();
        if (per_event_callback) per_event_callback();
        if (complete || last_code == ANSWER_END_CYCLE) break;
        // No input came in this pass: the idle step. When nothing else
        // happened either, sleep until input comes or a short while is up
        // (the network, the screens' timers and the idle step's own work
        // come round that way).
        if (event == -1 && !joiner && messages_before == network_messages_taken) {
            if (idle_step) idle_step();
            if (code == 0 && !redraw_pending() && idle_wait) idle_wait(IDLE_WAIT_MS);
        }
    }
    end_cycle();
}

bool SCREEN_MANAGER::redraw_pending() const {
    for (int s = 0; s < DISPLAY_SLOTS; ++s)
        if (view_count[s] > 0 && slots[s].views[0].redraw) return true;
    return false;
}

void SCREEN_MANAGER::run_hooked_screen_on_client() {
    command_hook(1);
    MANAGER_VIEW& v = current_view();
    if (!v.current) return;
    // The hooked screen is built in this PC's own display list, so that the
    // host's screen stays whole beneath it and is shown again afterwards.
    DISPLAY* host_display = v.display;
    v.display = &local_display_list;
    auto build = [&] {
        DISPLAY& d = local_display_list;
        d.reset(1);
        d.building = 1;
        v.current->build();
        d.building = 0;
        d.dimmed = 0;
        d.draw(0, 0, 799, 599);
    };
    build();
    for (;;) {
        process_messages();
        int32_t chosen = local_display_list.poll_input();
        if (!v.current) break;
        int32_t code = v.current->answer(chosen);
        if (code == ANSWER_CLOSE_MAIN) break;
        if (code == ANSWER_REBUILD) build();
    }
    remove_tail_screen(v);
    v.display = host_display;
    host_display->draw(0, 0, 799, 599);
}

void SCREEN_MANAGER::run_client() {
    if (!network) {
        report(__LINE__);
        return;
    }
    current_slot = 0;
    MANAGER_VIEW& v = slots[0].views[0];
    v.display = &remote_display_list;
    client_mode = 1;
    DISPLAY& d = remote_display_list;
    int awaiting_screen = 0;
    int32_t previous_event = -1;
    int32_t last_message = now();
    for (;;) {
        if (sound) {
            int channel = sound->find_finished();
            if (channel >= 0) {
                sound->stop(channel);
                build_byte_message(message, DMSG_SOUND_FINISHED, static_cast<uint8_t>(channel));
                send_to(display_sender_slot, __LINE__);
            }
        }
        int32_t sender = 0, length = 0;
        bool idle = true;
        if (network->poll(message.data, &sender, &length)) {
            idle = false;
            if (length > 0 && message.data[0] == DMSG_SCREEN_HEADER) awaiting_screen = 1;
            if (decode_message(d, network.get(), sender, 0, message.data, length) == -2) {
                network->close_link(sender);
                break;
            }
            last_message = now();
        } else if (!network->is_connected(1)) {
            break;  // the host has gone without saying goodbye
        }
        process_messages();
        if (d.ready) {
            awaiting_screen = 0;
            int32_t event = d.poll_input();
            if (event != -1) idle = false;
            if (event != -1 && event != previous_event) {
                // The item's command, or the pending command when it has none.
                auto item = static_cast<int16_t>(event);
                if (command_hook && get_item_command(item) == hook_command) {
                    // The hooked command runs on this PC alone; the host
                    // learns of it by the replacement command the item
                    // carries in the event that follows.
                    run_hooked_screen_on_client();
                    if (d.valid_item(item)) d.items[item].command_id = hook_replacement;
                }
                if (contacting_server || network->contacting_server()) {
                    draw_rect(10, 550, 80, 590, DRAW_FILLED, colour_black);
                    char text[64];
                    lang_sprintf(text, "Contacting\nServer...");
                    draw_text_box(10, 550, 80, 590, 12, 1, colour_yellow, text);
                    present_rect(10, 550, 80, 590);
                }
                if (!send_item_event(d, network.get(), static_cast<int16_t>(event))) break;
            }
            previous_event = event;
        } else if (awaiting_screen) {
            int32_t time_now = now();
            if (client_resend_due(time_now, last_message)) {
                request_resend(d, network.get());
                last_message = time_now;
            }
        }
        // Nothing came and nothing was chosen: sleep until input comes (or
        // a short while, for the host's next message).
        if (idle && idle_wait) idle_wait(IDLE_WAIT_MS);
    }
    build_int16_message(message, DMSG_SET_LEFT_CLICK_ITEM, -1);
    decode_message(d, network.get(), 0, 0, message.data, message.length);
    build_int16_message(message, DMSG_SET_RIGHT_CLICK_ITEM, -1);
    decode_message(d, network.get(), 0, 0, message.data, message.length);
    v.display = &local_display_list;
    client_mode = 0;
}
