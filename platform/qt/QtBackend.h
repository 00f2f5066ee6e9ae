// Qt 6 Widgets drawing of the control model (platform/Controls.h): every
// shown form becomes a window, every control a widget; the user's input
// comes back as calls on the model, and after each one the widgets are
// brought up to date. Message, file and colour dialogs are Qt's own. Texts
// are converted between Windows-1252 and UTF-8 here, and only here.
//
// No Qt type appears in this header.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"

namespace qxp::ui {

class qt_backend : public dialog_backend {
public:
    // Makes the Qt application when there is none yet.
    qt_backend(int& argc, char** argv);
    ~qt_backend() override;

    // Runs the event loop until the main form closes.
    void run();

    dlg_answer message(const shown_message& m) override;
    bool run_file_dialog(file_dialog& d) override;
    bool run_colour_dialog(colour_dialog& d) override;
    void run_modal(form& f) override;
    void process_messages() override;
    void form_shown(form& f) override;
    void form_hidden(form& f) override;
    void show_hint(const std::string& text, int x, int y) override;
    void form_destroyed(form& f) override;
    void control_destroyed(control* c) override;
    void open_url(const std::string& url) override;
    int text_width(const std::string& t) override;

    // Brings every shown form's widgets up to date.
    void sync();
    // What a control's widget shows, in UTF-8 ("" without a widget).
    std::string widget_text(const control* c);
    // The rows a list view's widget holds and the text of one, in UTF-8.
    int widget_rows(const control* c);
    std::string widget_row_text(const control* c, int row);
    // Types a UTF-8 text into an edit's widget as the user would.
    void user_types(control* c, const std::string& utf8);
    // The controls of a shown form whose widget cannot show its whole text in
    // its font: captions, edits' texts and drop-down lists' items, one
    // "name: \"text\" needs N, has M" each (controls on a page never shown are left out).
    std::vector<std::string> cut_texts(form& f);
    // Draws the form's window into a picture; the number of different colours in it.
    int distinct_colours(form& f);
    // The user's acts on the widgets: a click on a button, a row chosen in a list.
    void user_clicks(control* c);
    void user_selects_row(control* list, int row);
    // A string grid's cells as the user works them (model rows: row 0 is the header).
    std::string widget_cell_text(const control* grid, int col, int row);
    void user_moves_to_cell(control* grid, int col, int row);
    // Types into the current cell's editor (the text is not yet committed).
    void user_edits_cell(control* grid, const std::string& utf8);
    // A key (a Qt key code) pressed in the current cell's editor, or the grid.
    void user_presses_key_in_cell(control* grid, int qt_key);
    void user_presses_cell(control* grid, int button, int col, int row);
    void user_hovers_cell(control* grid, int col, int row);
    bool widget_shows_hand(const control* grid);
    // Whether the control's widget has the keyboard focus.
    bool widget_has_focus(const control* c);
    // Runs once a modal form's window is up (tests act on its widgets, then close it).
    std::function<void(form&)> on_modal_shown;
    // When set, messages are answered by it instead of Qt's boxes (tests).
    dialog_backend* message_answers = nullptr;

private:
    struct impl;
    std::unique_ptr<impl> p_;
};

}
