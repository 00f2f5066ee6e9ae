#include "main.h"

#include "Clock.h"
#include "InstanceLock.h"
#include "Process.h"
#include "Registry.h"
#include "Window.h"
#include "errors.h"
#include "graphics.h"
#include "input_state.h"
#include "lang_sprintf.h"
#include "startup.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

void (*local_display_redraw)() = nullptr;
int32_t exit_command_offered = 0;

namespace {

bool display_busy() { return graphics_busy != 0; }

// Repaint and activation: the whole local display is drawn again, and the
// held button flags are dropped, since their releases may have been missed.
void full_redraw_of_local_display() {
    if (local_display_redraw) local_display_redraw();
    left_button_down = 0;
    right_button_down = 0;
}

void activation(bool active) {
    if (active) {
        if (startup_complete == 1 || game_started == 1) {
            if (!display_busy()) restore_surfaces();
            full_redraw_of_local_display();
        }
        if (is_full_screen() && !display_busy()) qxp::show_window();
    } else if (is_full_screen() && !display_busy()) {
        qxp::minimise_window();
    }
}

// The install folder from the registry becomes the current folder; without
// it, or when it cannot be entered, the start folder stays.
void enter_install_folder() {
    char location[260];
    if (qxp::registry_read(qxp::registry_game_key, qxp::registry_location_value, location, sizeof location) &&
        location[0])
        (void)::chdir(location);
}

}

int32_t main_window_proc(uint32_t message, uint32_t wparam, uint32_t lparam) {
    switch (message) {
    case qxp::WM_ACTIVATE:
        activation((wparam & 0xFFFF) != 0);
        return 0;
    case qxp::WM_ACTIVATEAPP:
        activation(wparam != 0);
        return 0;
    case qxp::WM_PAINT:
        full_redraw_of_local_display();
        return 0;
    case qxp::WM_CLOSE:
    {
        // The game ends through its own menu once there is one; with no
        // "Exit Game" to point to, the close box ends it cleanly.
        if (!exit_command_offered) {
            shut_down_game();
            std::exit(0);
        }
        char text[256];
        char caption[64];
        lang_sprintf(text, "Please use the 'Exit Game' option on the menubar");
        lang_sprintf(caption, "Exit");
        show_message_box(caption, text);
        return 0;
    }
    case qxp::WM_KEYDOWN:
        last_key = static_cast<int32_t>(wparam);
        return 0;
    case qxp::WM_CHAR:
        last_char = static_cast<uint8_t>(wparam & 0xFF);
        return 0;
    case qxp::WM_MOUSEMOVE:
        mouse_x = static_cast<int32_t>(lparam & 0xFFFF);
        mouse_y = static_cast<int32_t>(lparam >> 16);
        refresh_cursor();
        return 0;
    case qxp::WM_LBUTTONDOWN:
        left_button_down = 1;
        left_button_clicked = 1;
        return 0;
    case qxp::WM_LBUTTONUP:
        left_button_down = 0;
        return 0;
    case qxp::WM_RBUTTONDOWN:
        right_button_down = 1;
        right_button_clicked = 1;
        return 0;
    case qxp::WM_RBUTTONUP:
        right_button_down = 0;
        return 0;
    default:
        return 0;
    }
}

int32_t process_messages() {
    qxp::WindowMessage message;
    // Bounded by the queue: the window layer yields each waiting event once.
    while (qxp::poll_message(&message)) {
        if (message.message == qxp::WM_QUIT) {
            // Here a quit from outside is an interrupt or a termination
            // signal: a normal way to stop the program, so no error box.
            left_button_down = 0;
            shut_down_game();
            std::exit(static_cast<int>(message.wparam));
        }
        main_window_proc(message.message, message.wparam, message.lparam);
    }
    pump_clock = qxp::clock_ms();
    return pump_clock;
}

void wait_for_messages(int32_t timeout_ms) { (void)qxp::wait_message(timeout_ms); }

void restart_program() {
    shut_down_game();
    qxp::release_instance_lock();
    qxp::restart_with_same_arguments();
    // Only reached when the new run could not be started.
    QX_REPORT();
    std::exit(-1);
}

int game_main(int argc, char** argv) {
    qxp::keep_program_arguments(argc, argv);
    if (qxp::acquire_instance_lock(instance_lock_name) == qxp::LockResult::already_held) {
        show_message_box("Already Running", "Quixmoor 2000/01 is already running on this machine.");
        return -1;
    }
    set_hide_cursor_on_present(1);
    enter_install_folder();
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    if (!start_up_game(command_line.c_str())) {
        report_failure(__FILE__, 128);
        left_button_down = 0;
        return -1;
    }
    run_game();
    shut_down_game();
    return 0;
}
