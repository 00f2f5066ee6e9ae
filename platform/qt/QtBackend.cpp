#include "QtBackend.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <map>
#include <set>

#include "Cp1252.h"

namespace qxp::ui {

namespace {

QString qs(const std::string& cp1252) { return QString::fromStdString(cp1252_to_utf8(cp1252)); }
std::string cp(const QString& s) { return utf8_to_cp1252(s.toStdString()); }

QColor qcolour(colour_t c) {
    colour_t rgb = colour_to_rgb(c);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
}

// A VCL caption's accelerator '&' is Qt's too.
QString caption_of(const std::string& t) { return qs(t); }

// A caption as shown: an accelerator '&' is not drawn, "&&" is one '&'.
QString shown_caption(const std::string& t) {
    QString s = qs(t), out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size()) ++i;
        out += s[i];
    }
    return out;
}

// A masked edit's mask ("00.00.0000;0;_": the mask, whether literals are
// saved, the blank character). The mask's characters that take input, with
// what they take; every other character is a literal.
struct edit_mask_t {
    std::string mask;
    char blank = '_';
};
edit_mask_t parse_mask(const std::string& vcl) {
    edit_mask_t m;
    size_t semi = vcl.find(';');
    m.mask = vcl.substr(0, semi);
    if (semi != std::string::npos) {
        size_t second = vcl.find(';', semi + 1);
        if (second != std::string::npos && second + 1 < vcl.size()) m.blank = vcl[second + 1];
    }
    return m;
}
// The Qt mask character of a VCL input position, 0 for a literal: the VCL's
// '0' is a required digit (Qt's '9'), its '9' an optional one (Qt's '0').
char qt_mask_char(char v) {
    switch (v) {
    case '0': return '9';
    case '9': return '0';
    case 'L': return 'A';
    case 'l': return 'a';
    case 'A': return 'N';
    case 'a': return 'n';
    case 'C': return 'X';
    case 'c': return 'x';
    }
    return 0;
}
QString qt_input_mask(const edit_mask_t& m) {
    QString out;
    for (char v : m.mask) {
        char q = qt_mask_char(v);
        if (q) {
            out += QChar(q);
        } else {
            if (QString("AaNnXx90Dd#HhBb><![]{}\\").contains(QChar(v))) out += '\\';
            out += QChar(v);
        }
    }
    return out + ";" + QChar(m.blank);
}
// The model's text (the input characters without the literals, a blank as
// a space, trailing blanks dropped) shown through the mask, and back.
QString masked_display(const edit_mask_t& m, const std::string& text) {
    std::string out;
    size_t k = 0;
    for (char v : m.mask) {
        if (!qt_mask_char(v)) {
            out += v;
            continue;
        }
        out += k < text.size() ? text[k] : ' ';
        ++k;
    }
    return qs(out);
}
std::string masked_text(const edit_mask_t& m, const QString& display) {
    std::string shown = cp(display), out;
    for (size_t i = 0; i < m.mask.size() && i < shown.size(); ++i)
        if (qt_mask_char(m.mask[i])) out += shown[i] == m.blank ? ' ' : shown[i];
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The canvas of an owner-drawn row.
class painter_canvas : public canvas {
public:
    explicit painter_canvas(QPainter& p) : p_(p) {}
    void fill_rect(const rect_t& r) override {
        p_.fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)), qcolour(brush_colour));
    }
    void text_out(int x, int y, const std::string& t) override {
        QFont f = p_.font();
        f.setUnderline(font_underline);
        p_.setFont(f);
        p_.setPen(qcolour(font_colour));
        QFontMetrics m(f);
        p_.drawText(QPoint(x, y + m.ascent()), qs(t));
    }
    void draw_focus_rect(const rect_t& r) override {
        QPen pen(Qt::DotLine);
        pen.setColor(qcolour(pen_colour));
        p_.setPen(pen);
        p_.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    }
    void polyline(const std::vector<std::pair<int, int>>& pts) override {
        p_.setPen(qcolour(pen_colour));
        for (size_t i = 1; i < pts.size(); ++i)
            p_.drawLine(pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second);
    }

private:
    QPainter& p_;
};

// The rows of an owner-data list view, asked of the model on demand.
class list_model : public QAbstractListModel {
public:
    explicit list_model(list_view* lv) : lv_(lv) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role == Qt::DisplayRole && i.row() < lv_->item_count()) return qs(lv_->item(i.row()).caption);
        return {};
    }
    void refresh() {
        beginResetModel();
        rows_ = lv_->item_count();
        endResetModel();
    }
    int rows_ = 0;

private:
    list_view* lv_;
};

class owner_delegate : public QStyledItemDelegate {
public:
    explicit owner_delegate(list_view* lv, QObject* parent) : QStyledItemDelegate(parent), lv_(lv) {}
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        if (!lv_->on_draw_item) {
            QStyledItemDelegate::paint(p, o, i);
            return;
        }
        painter_canvas c(*p);
        int state = 0;
        if (o.state & QStyle::State_Selected) state |= ds_selected;
        if (o.state & QStyle::State_HasFocus) state |= ds_focused;
        if (o.state & QStyle::State_MouseOver) state |= ds_hot;
        rect_t r{o.rect.left(), o.rect.top(), o.rect.right() + 1, o.rect.bottom() + 1};
        p->save();
        lv_->on_draw_item(*lv_, c, i.row(), r, state);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(100, lv_->row_height); }

private:
    list_view* lv_;
};

// The cell editor of a string grid sees the model's key handling first.
class grid_delegate : public QStyledItemDelegate {
public:
    grid_delegate(QObject* filter, QObject* parent) : QStyledItemDelegate(parent), filter_(filter) {}
    QWidget* createEditor(QWidget* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* e = QStyledItemDelegate::createEditor(p, o, i);
        if (e) e->installEventFilter(filter_);
        return e;
    }

private:
    QObject* filter_;
};

// A form's window: the menu bar over the client area; closing asks the form.
class form_window : public QWidget {
public:
    form_window(form* f, std::function<void()> after) : f_(f), after_(std::move(after)) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        client = new QWidget(this);
    }
    form* f_;
    QWidget* client;
    QMenuBar* bar = nullptr;
    bool allow_close = false;

protected:
    bool event(QEvent* e) override {
        // A window the user leaves tells its form (the lookup box closes then).
        if (e->type() == QEvent::WindowDeactivate && f_ != app().main_form && f_->is_visible() && !f_->is_modal() &&
            f_->on_deactivate) {
            f_->on_deactivate(*f_);
            after_();
        }
        return QWidget::event(e);
    }
    void closeEvent(QCloseEvent* e) override {
        if (allow_close) {
            e->accept();
            return;
        }
        e->ignore();
        f_->close();
        after_();
    }

private:
    std::function<void()> after_;
};

} // namespace

struct qt_backend::impl {
    qt_backend* self = nullptr;
    std::unique_ptr<QApplication> own_app;
    std::map<form*, form_window*> windows;
    std::map<const control*, QPointer<QWidget>> widgets;
    std::map<const control*, list_model*> models;
    std::map<const control*, int> revisions;
    std::map<const control*, std::vector<int>> tab_pages;  // a page control's pages with a visible tab
    std::map<form*, QEventLoop*> modal_loops;
    QEventLoop* main_loop = nullptr;
    bool syncing = false;
    bool busy = false;

    void after_event() { self->sync(); }

    static std::string keys_of(QKeyEvent* e) {
        std::string k;
        Qt::KeyboardModifiers m = e->modifiers();
        if (m & Qt::ControlModifier) k += "Ctrl+";
        if (m & Qt::AltModifier) k += "Alt+";
        if (m & Qt::ShiftModifier) k += "Shift+";
        int key = e->key();
        if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return k + "F" + std::to_string(key - Qt::Key_F1 + 1);
        if (key == Qt::Key_Delete) return k + "Del";
        if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
            return k + std::string(1, static_cast<char>(key));
        return "";
    }

    static int vk_of(int key) {
        switch (key) {
        case Qt::Key_Return: case Qt::Key_Enter: return vk_return;
        case Qt::Key_Escape: return vk_escape;
        case Qt::Key_Insert: return vk_insert;
        case Qt::Key_Delete: return vk_delete;
        case Qt::Key_Down: return vk_down;
        case Qt::Key_Up: return vk_up;
        case Qt::Key_Tab: return vk_tab;
        case Qt::Key_Backspace: return vk_back;
        case Qt::Key_Home: return vk_home;
        case Qt::Key_End: return vk_end;
        case Qt::Key_PageUp: return vk_prior;
        case Qt::Key_PageDown: return vk_next;
        case Qt::Key_F1: return vk_f1;
        case Qt::Key_F3: return vk_f3;
        }
        return 0;
    }

    const control* control_of(QObject* o) const {
        for (QObject* w = o; w; w = w->parent())
            for (const auto& [c, widget] : widgets)
                if (widget.data() == w) return c;
        return nullptr;
    }

    QWidget* make_widget(control* c, QWidget* parent) {
        QWidget* w = nullptr;
        switch (c->kind()) {
        case control_kind::label: {
            auto* l = new QLabel(parent);
            if (c->on_click) {
                l->setCursor(Qt::PointingHandCursor);
                l->installEventFilter(filter_);
            }
            w = l;
            break;
        }
        case control_kind::edit:
        case control_kind::mask_edit: {
            auto* e = new QLineEdit(parent);
            if (c->kind() == control_kind::mask_edit)
                e->setInputMask(qt_input_mask(parse_mask(static_cast<mask_edit*>(c)->edit_mask)));
            QObject::connect(e, &QLineEdit::textEdited, [this, c, e](const QString& t) {
                auto* ed = static_cast<edit*>(c);
                ed->sel_start = e->cursorPosition();
                ed->sel_length = 0;
                // A masked edit hands over its input characters without the literals.
                std::string typed = c->kind() == control_kind::mask_edit
                                        ? masked_text(parse_mask(static_cast<mask_edit*>(c)->edit_mask), e->displayText())
                                        : cp(t);
                if (ed->upper_case)
                    for (char& ch : typed) ch = upper_char(ch);
                ed->set_text(typed);
                after_event();
            });
            QObject::connect(e, &QLineEdit::selectionChanged, [c, e] {
                auto* ed = static_cast<edit*>(c);
                ed->sel_start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
                ed->sel_length = static_cast<int>(e->selectedText().size());
            });
            QObject::connect(e, &QLineEdit::cursorPositionChanged, [c, e](int, int pos) {
                auto* ed = static_cast<edit*>(c);
                if (!e->hasSelectedText()) {
                    ed->sel_start = pos;
                    ed->sel_length = 0;
                }
            });
            w = e;
            break;
        }
        case control_kind::check_box: {
            auto* b = new QCheckBox(parent);
            QObject::connect(b, &QCheckBox::clicked, [this, c](bool on) {
                static_cast<check_box*>(c)->set_checked(on);
                after_event();
            });
            w = b;
            break;
        }
        case control_kind::radio_button: {
            // The model clears the group's other buttons.
            auto* b = new QRadioButton(parent);
            b->setAutoExclusive(false);
            QObject::connect(b, &QRadioButton::clicked, [this, c](bool) {
                static_cast<check_box*>(c)->set_checked(true);
                after_event();
            });
            w = b;
            break;
        }
        case control_kind::combo_box: {
            auto* b = new QComboBox(parent);
            QObject::connect(b, &QComboBox::activated, [this, c](int i) {
                static_cast<combo_box*>(c)->set_item_index(i);
                after_event();
            });
            w = b;
            break;
        }
        case control_kind::list_box: {
            auto* b = new QListWidget(parent);
            QObject::connect(b, &QListWidget::currentRowChanged, [this, c](int r) {
                if (syncing) return;
                static_cast<list_box*>(c)->item_index = r;
            });
            QObject::connect(b, &QListWidget::itemDoubleClicked, [this, c](QListWidgetItem*) {
                if (c->on_double_click) c->on_double_click(*c);
                after_event();
            });
            w = b;
            break;
        }
        case control_kind::list_view: {
            auto* lv = static_cast<list_view*>(c);
            auto* v = new QListView(parent);
            auto* m = new list_model(lv);
            m->setParent(v);
            models[c] = m;
            v->setModel(m);
            v->setItemDelegate(new owner_delegate(lv, v));
            v->setUniformItemSizes(true);
            v->setMouseTracking(true);
            v->setSelectionMode(QAbstractItemView::SingleSelection);
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
            v->viewport()->setAttribute(Qt::WA_Hover, true);
            QObject::connect(v->selectionModel(), &QItemSelectionModel::currentChanged,
                             [this, lv](const QModelIndex& now, const QModelIndex&) {
                                 if (syncing || !now.isValid()) return;
                                 lv->select(now.row());
                                 lv->focus(now.row());
                                 after_event();
                             });
            QObject::connect(v, &QListView::doubleClicked, [this, lv](const QModelIndex&) {
                if (lv->on_double_click) lv->on_double_click(*lv);
                after_event();
            });
            v->viewport()->installEventFilter(filter_);
            w = v;
            break;
        }
        case control_kind::page_control: {
            auto* f = new QFrame(parent);
            f->setFrameStyle(QFrame::Box | QFrame::Plain);
            auto* bar = new QTabBar(f);
            bar->setObjectName("tabs");
            QObject::connect(bar, &QTabBar::currentChanged, [this, c](int i) {
                if (syncing) return;
                // The bar shows only the pages whose tab is visible.
                const std::vector<int>& shown = tab_pages[c];
                if (i >= 0 && i < static_cast<int>(shown.size()))
                    static_cast<page_control*>(c)->set_active_page(shown[static_cast<size_t>(i)]);
                after_event();
            });
            w = f;
            break;
        }
        case control_kind::string_grid: {
            auto* g = static_cast<string_grid*>(c);
            auto* t = new QTableWidget(parent);
            t->verticalHeader()->hide();
            t->horizontalHeader()->setDefaultSectionSize(59);
            t->verticalHeader()->setDefaultSectionSize(16);
            t->setSelectionMode(QAbstractItemView::SingleSelection);
            t->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
            t->setItemDelegate(new grid_delegate(filter_, t));
            t->setMouseTracking(true);
            t->viewport()->setMouseTracking(true);
            // The user's text goes into the model's cell.
            QObject::connect(t, &QTableWidget::itemChanged, [this, g](QTableWidgetItem* it) {
                if (syncing) return;
                int r = it->row() + g->fixed_rows;
                if (r < g->row_count() && it->column() < g->col_count()) g->cell(it->column(), r) = cp(it->text());
            });
            // A move to another cell asks the model, which may refuse (the sync then moves back).
            QObject::connect(t, &QTableWidget::currentCellChanged, [this, g](int row, int col, int, int) {
                if (syncing || row < 0 || col < 0) return;
                g->select_cell(col, row + g->fixed_rows);
                after_event();
            });
            QObject::connect(t, &QTableWidget::cellDoubleClicked, [this, g](int, int) {
                if (syncing) return;
                if (g->on_double_click) g->on_double_click(*g);
                after_event();
            });
            t->viewport()->installEventFilter(filter_);
            w = t;
            break;
        }
        case control_kind::button: {
            auto* b = new QPushButton(parent);
            b->setFlat(static_cast<button*>(c)->flat);
            QObject::connect(b, &QPushButton::clicked, [this, c] {
                static_cast<button*>(c)->click();
                after_event();
            });
            w = b;
            break;
        }
        case control_kind::status_bar: {
            auto* f = new QFrame(parent);
            f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            w = f;
            break;
        }
        case control_kind::progress_bar: w = new QProgressBar(parent); break;
        case control_kind::memo: {
            auto* m = new QPlainTextEdit(parent);
            m->setReadOnly(true);
            w = m;
            break;
        }
        default: {
            auto* f = new QFrame(parent);
            if (c->kind() == control_kind::panel && c->width < 40 && c->height < 40) f->setFrameStyle(QFrame::NoFrame);
            w = f;
            break;
        }
        }
        w->setObjectName(QString::fromStdString(c->name()));
        w->installEventFilter(filter_);
        widgets[c] = w;
        return w;
    }

    void update_widget(control* c, QWidget* w) {
        w->setGeometry(c->left, c->top, c->width, c->height);
        w->setEnabled(c->enabled);
        if (!c->hint.empty()) w->setToolTip(qs(c->hint));
        switch (c->cursor) {
        case cursor_kind::hand: w->setCursor(Qt::PointingHandCursor); break;
        case cursor_kind::hourglass: w->setCursor(Qt::WaitCursor); break;
        default: break;
        }
        switch (c->kind()) {
        case control_kind::label: static_cast<QLabel*>(w)->setText(qs(c->text)); break;
        case control_kind::edit: {
            auto* e = static_cast<QLineEdit*>(w);
            auto* ed = static_cast<edit*>(c);
            QString t = qs(c->text);
            if (e->text() != t) {
                e->setText(t);
                e->setCursorPosition(std::min(ed->sel_start, static_cast<int>(t.size())));
            }
            e->setReadOnly(ed->read_only);
            if (ed->max_length > 0) e->setMaxLength(ed->max_length);
            break;
        }
        case control_kind::mask_edit: {
            // Shown through its mask: the literals drawn, only input characters typed.
            auto* e = static_cast<QLineEdit*>(w);
            auto* ed = static_cast<mask_edit*>(c);
            edit_mask_t m = parse_mask(ed->edit_mask);
            QString mask = qt_input_mask(m);
            if (e->inputMask() != mask) e->setInputMask(mask);
            if (masked_text(m, e->displayText()) != c->text) {
                e->setText(masked_display(m, c->text));
                e->setCursorPosition(std::min(ed->sel_start, static_cast<int>(m.mask.size())));
            }
            e->setReadOnly(ed->read_only);
            break;
        }
        case control_kind::check_box:
        case control_kind::radio_button: {
            auto* b = static_cast<QAbstractButton*>(w);
            b->setText(caption_of(c->text));
            b->setChecked(static_cast<check_box*>(c)->checked());
            break;
        }
        case control_kind::combo_box: {
            auto* b = static_cast<QComboBox*>(w);
            auto* cb = static_cast<combo_box*>(c);
            if (b->count() != static_cast<int>(cb->items.size()) ||
                (b->count() > 0 && b->itemText(0) != qs(cb->items[0]))) {
                b->clear();
                for (const auto& i : cb->items) b->addItem(qs(i));
            }
            // An editable list (the filter's) takes typed text too.
            if (b->isEditable() != cb->editable) {
                b->setEditable(cb->editable);
                if (cb->editable && b->lineEdit())
                    QObject::connect(b->lineEdit(), &QLineEdit::textEdited, [this, c](const QString& t) {
                        c->set_text(cp(t));
                        after_event();
                    });
            }
            b->setCurrentIndex(cb->item_index);
            if (cb->editable && b->currentText() != qs(cb->text)) b->setEditText(qs(cb->text));
            break;
        }
        case control_kind::list_box: {
            auto* b = static_cast<QListWidget*>(w);
            auto* lb = static_cast<list_box*>(c);
            if (b->count() != static_cast<int>(lb->items.size())) {
                b->clear();
                for (const auto& i : lb->items) b->addItem(qs(i.text));
            }
            b->setCurrentRow(lb->item_index);
            break;
        }
        case control_kind::list_view: {
            auto* v = static_cast<QListView*>(w);
            auto* lv = static_cast<list_view*>(c);
            list_model* m = models[c];
            if (revisions[c] != lv->revision || m->rows_ != lv->item_count()) {
                revisions[c] = lv->revision;
                m->refresh();
                if (lv->selected() >= 0) {
                    QModelIndex i = m->index(lv->selected());
                    v->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
                    v->scrollTo(i);
                }
            }
            break;
        }
        case control_kind::page_control: {
            auto* pc = static_cast<page_control*>(c);
            auto* bar = w->findChild<QTabBar*>("tabs");
            auto pages = pc->pages();
            std::vector<int>& shown = tab_pages[c];
            shown.clear();
            for (size_t i = 0; i < pages.size(); ++i)
                if (pages[i]->tab_visible) shown.push_back(static_cast<int>(i));
            while (bar->count() > static_cast<int>(shown.size())) bar->removeTab(bar->count() - 1);
            int current = -1;
            for (size_t t = 0; t < shown.size(); ++t) {
                const std::string& caption = pages[static_cast<size_t>(shown[t])]->text;
                if (static_cast<int>(t) >= bar->count()) bar->addTab(caption_of(caption));
                else bar->setTabText(static_cast<int>(t), caption_of(caption));
                if (shown[t] == pc->active_page) current = static_cast<int>(t);
            }
            if (current >= 0) bar->setCurrentIndex(current);
            // A page control moved up over its own strip shows no tabs.
            bar->setVisible(c->top >= 0);
            bar->setGeometry(0, 0, c->width, 20);
            break;
        }
        case control_kind::string_grid: {
            auto* t = static_cast<QTableWidget*>(w);
            auto* g = static_cast<string_grid*>(c);
            int fixed = std::max(0, g->fixed_rows);
            int rows = std::max(0, g->row_count() - fixed);
            if (t->columnCount() != g->col_count()) t->setColumnCount(g->col_count());
            if (t->rowCount() != rows) t->setRowCount(rows);
            for (int col = 0; col < g->col_count(); ++col) {
                QString head = fixed > 0 && g->row_count() > 0 ? qs(g->cell(col, 0)) : QString();
                QTableWidgetItem* h = t->horizontalHeaderItem(col);
                if (!h) t->setHorizontalHeaderItem(col, new QTableWidgetItem(head));
                else if (h->text() != head) h->setText(head);
                for (int r = 0; r < rows; ++r) {
                    QString v = qs(g->cell(col, r + fixed));
                    QTableWidgetItem* it = t->item(r, col);
                    if (!it) t->setItem(r, col, new QTableWidgetItem(v));
                    else if (it->text() != v) it->setText(v);
                }
            }
            if (g->row >= fixed && g->row < g->row_count() && g->col >= 0 && g->col < g->col_count() &&
                (t->currentRow() != g->row - fixed || t->currentColumn() != g->col))
                t->setCurrentCell(g->row - fixed, g->col);
            t->viewport()->setCursor(c->cursor == cursor_kind::hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
            break;
        }
        case control_kind::button: static_cast<QPushButton*>(w)->setText(caption_of(c->text)); break;
        case control_kind::status_bar: {
            auto* sb = static_cast<status_bar*>(c);
            auto labels = w->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
            while (labels.size() < static_cast<qsizetype>(sb->panels.size())) {
                auto* l = new QLabel(w);
                l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                labels.push_back(l);
                l->show();
            }
            int x = 0;
            for (size_t i = 0; i < sb->panels.size(); ++i) {
                int width = i + 1 == sb->panels.size() ? c->width - x : sb->panels[i].width;
                labels[static_cast<qsizetype>(i)]->setGeometry(x, 0, width, c->height);
                labels[static_cast<qsizetype>(i)]->setText(qs(sb->panels[i].text));
                if (i == 0) labels[0]->setAlignment(Qt::AlignCenter);
                x += width;
            }
            break;
        }
        case control_kind::progress_bar: {
            auto* b = static_cast<QProgressBar*>(w);
            auto* pb = static_cast<progress_bar*>(c);
            b->setRange(pb->min, pb->max);
            b->setValue(pb->position);
            break;
        }
        case control_kind::memo: {
            auto* m = static_cast<QPlainTextEdit*>(w);
            if (m->toPlainText() != qs(c->text)) m->setPlainText(qs(c->text));
            break;
        }
        default:
            if (c->colour != cl_default) {
                w->setAutoFillBackground(true);
                QPalette pal = w->palette();
                pal.setColor(QPalette::Window, qcolour(c->colour));
                w->setPalette(pal);
            }
            break;
        }
    }

    void sync_tree(control* c, QWidget* parent, std::set<const control*>& seen) {
        QWidget* w = widgets.count(c) && widgets[c] ? widgets[c].data() : make_widget(c, parent);
        if (w->parentWidget() != parent) w->setParent(parent);
        seen.insert(c);
        update_widget(c, w);
        w->setVisible(c->visible);
        for (control* child : c->children()) sync_tree(child, w, seen);
        // Kinds whose own parts cover the area keep their children on top.
        if (c->kind() == control_kind::page_control)
            if (auto* bar = w->findChild<QTabBar*>("tabs")) bar->raise();
    }

    void build_menu(QMenu* into, QMenuBar* bar, menu_item& m) {
        for (auto& item : m.items) {
            menu_item* mi = item.get();
            if (!mi->visible) continue;
            if (mi->is_separator()) {
                if (into) into->addSeparator();
                continue;
            }
            if (!mi->items.empty()) {
                QMenu* sub = into ? into->addMenu(qs(mi->caption)) : bar->addMenu(qs(mi->caption));
                sub->setEnabled(mi->enabled);
                build_menu(sub, nullptr, *mi);
                continue;
            }
            QAction* a = into ? into->addAction(qs(mi->caption)) : bar->addAction(qs(mi->caption));
            a->setEnabled(mi->enabled);
            a->setCheckable(mi->checked);
            a->setChecked(mi->checked);
            if (!mi->shortcut.empty()) a->setShortcut(QKeySequence(QString::fromStdString(mi->shortcut)));
            // Shortcuts reach the model through the key filter, so Qt's own stay off.
            a->setShortcutContext(Qt::WidgetShortcut);
            QObject::connect(a, &QAction::triggered, [this, mi] {
                mi->click();
                after_event();
            });
        }
    }

    // A menu described as text, to rebuild the bar only when it changed.
    static void menu_signature(const menu_item& m, std::string& out) {
        for (const auto& i : m.items) {
            out += i->caption + (i->visible ? "v" : "h") + (i->enabled ? "e" : "d") + (i->checked ? "c" : "u") + "|";
            menu_signature(*i, out);
            out += ";";
        }
    }
    std::map<form*, std::string> menu_signatures;

    form_window* window_of(form& f) {
        auto it = windows.find(&f);
        if (it != windows.end()) return it->second;
        auto* w = new form_window(&f, [this] { after_event(); });
        w->installEventFilter(filter_);
        windows[&f] = w;
        return w;
    }

    void sync_form(form& f) {
        form_window* w = window_of(f);
        std::string sig;
        if (f.menu) menu_signature(*f.menu, sig);
        int bar_height = 0;
        if (!sig.empty()) {
            if (menu_signatures[&f] != sig) {
                menu_signatures[&f] = sig;
                delete w->bar;
                w->bar = new QMenuBar(w);
                build_menu(nullptr, w->bar, *f.menu);
                w->bar->show();
            }
            bar_height = w->bar->sizeHint().height();
        }
        QString title = qs(f.caption);
        if (w->windowTitle() != title) w->setWindowTitle(title);
        int cw = f.client_width ? f.client_width : f.width, ch = f.client_height ? f.client_height : f.height;
        if (bar_height) w->bar->setGeometry(0, 0, cw, bar_height);
        w->client->setGeometry(0, bar_height, cw, ch);
        if (w->width() != cw || w->height() != ch + bar_height) w->setFixedSize(cw, ch + bar_height);
        // The main window's place on the screen, for the dialogs placed under its fields.
        if (&f == app().main_form && w->isVisible()) {
            QPoint o = w->client->mapToGlobal(QPoint(0, 0));
            f.left = o.x();
            f.top = o.y();
        }
        std::set<const control*> seen;
        for (control* child : f.children()) sync_tree(child, w->client, seen);
        // Controls that left this form's tree are no longer drawn here.
        for (auto& [c, widget] : widgets)
            if (widget && !seen.count(c) && widget->window() == w) widget->hide();
    }

    class key_filter;
    QObject* filter_ = nullptr;
};

// Keys go to the model first: menu shortcuts, the form's key preview and the
// focused control's handlers; focus changes tell the model.
class qt_backend::impl::key_filter : public QObject {
public:
    explicit key_filter(qt_backend::impl* i) : i_(i) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            if (const control* c = i_->control_of(o)) {
                if (app().focused() != c) {
                    app().set_focus(const_cast<control*>(c));
                    i_->after_event();
                }
            }
            return false;
        }
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress) {
            const control* gc = i_->control_of(o);
            if (gc && gc->kind() == control_kind::string_grid) {
                auto* g = const_cast<string_grid*>(static_cast<const string_grid*>(gc));
                auto* t = qobject_cast<QTableWidget*>(i_->widgets[gc].data());
                auto* me = static_cast<QMouseEvent*>(e);
                if (!t || o != t->viewport()) return false;
                QModelIndex at = t->indexAt(me->position().toPoint());
                int col = at.isValid() ? at.column() : -1;
                int row = at.isValid() ? at.row() + g->fixed_rows : -1;
                if (e->type() == QEvent::MouseMove) {
                    cursor_kind before = g->cursor;
                    if (g->on_mouse_move) g->on_mouse_move(*g, col, row);
                    if (g->cursor != before) i_->after_event();
                    return false;
                }
                // The press acts once the grid has taken it (its current cell moved).
                int button = me->button() == Qt::RightButton ? 2 : 1;
                if (col >= 0) {
                    QPointer<QTableWidget> guard(t);
                    QTimer::singleShot(0, [this, guard, g, button, col, row] {
                        if (!guard) return;
                        if (g->on_mouse_down) g->on_mouse_down(*g, button, col, row);
                        i_->after_event();
                    });
                }
                return false;
            }
        }
        if (e->type() == QEvent::MouseMove) {
            if (const control* c = i_->control_of(o))
                if (c->kind() == control_kind::list_view) {
                    auto* lv = const_cast<list_view*>(static_cast<const list_view*>(c));
                    auto* me = static_cast<QMouseEvent*>(e);
                    if (lv->on_mouse_move) lv->on_mouse_move(*lv, me->position().toPoint().x(), me->position().toPoint().y());
                }
            return false;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            if (const control* c = i_->control_of(o))
                if (c->kind() == control_kind::label && c->on_click) {
                    auto* lc = const_cast<control*>(c);
                    lc->on_click(*lc);
                    i_->after_event();
                    return true;
                }
            return false;
        }
        if (e->type() != QEvent::KeyPress) return false;
        // A key the focused widget leaves goes on to its parents: it is the model's once.
        if (e == last_key_) return false;
        last_key_ = e;
        auto* k = static_cast<QKeyEvent*>(e);
        const control* c = i_->control_of(o);
        std::string keys = i_->keys_of(k);
        if (!keys.empty() && (keys.find('+') != std::string::npos || keys[0] == 'F' || keys == "Del") &&
            app().press_shortcut(keys)) {
            i_->after_event();
            return true;
        }
        int vk = i_->vk_of(k->key());
        int shift = (k->modifiers() & Qt::ShiftModifier ? shift_shift : 0) |
                    (k->modifiers() & Qt::ControlModifier ? shift_ctrl : 0) |
                    (k->modifiers() & Qt::AltModifier ? shift_alt : 0);
        bool handled = false;
        // In a grid's cell editor the typed text is the cell's before the
        // model sees the key, and what the model wrote into the cell is the
        // editor's afterwards; the key goes on to the editor.
        string_grid* grid = c && c->kind() == control_kind::string_grid
                                ? const_cast<string_grid*>(static_cast<const string_grid*>(c)) : nullptr;
        auto* cell_editor = grid ? qobject_cast<QLineEdit*>(o) : nullptr;
        bool in_cell = grid && grid->row >= 0 && grid->row < grid->row_count() && grid->col >= 0 &&
                       grid->col < grid->col_count();
        if (cell_editor && in_cell) grid->cell(grid->col, grid->row) = cp(cell_editor->text());
        if (vk) {
            bool consumed = app().key_down(vk, shift);
            handled = consumed || (!grid && (vk == vk_return || vk == vk_escape || vk == vk_insert));
        }
        if (cell_editor && in_cell && grid->row < grid->row_count() && grid->col < grid->col_count()) {
            QString now = qs(grid->cell(grid->col, grid->row));
            if (cell_editor->text() != now) cell_editor->setText(now);
        }
        QString t = k->text();
        if (c && c->kind() == control_kind::list_view && t.size() == 1 && t[0].unicode() >= 32) {
            std::string ch = cp(t);
            if (!ch.empty()) app().key_press(ch[0]);
            handled = true;
        }
        if (vk || handled) i_->after_event();
        return handled;
    }

private:
    qt_backend::impl* i_;
    QEvent* last_key_ = nullptr;
};

qt_backend::qt_backend(int& argc, char** argv) : p_(std::make_unique<impl>()) {
    p_->self = this;
    if (!QApplication::instance()) p_->own_app = std::make_unique<QApplication>(argc, argv);
    // The forms are laid out in pixels: their font has a fixed pixel size, the
    // same on every desktop (DejaVu Sans, or the system's sans serif without it).
    QFont font("DejaVu Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    QApplication::setFont(font);
    p_->filter_ = new impl::key_filter(p_.get());
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        app().screen_width = s->geometry().width();
        app().screen_height = s->geometry().height();
    }
}

qt_backend::~qt_backend() {
    for (auto& [f, w] : p_->windows) {
        w->allow_close = true;
        delete w;
    }
    delete p_->filter_;
}

int qt_backend::text_width(const std::string& t) {
    return QFontMetrics(QApplication::font()).horizontalAdvance(qs(t));
}

namespace {
// A control on a page that is never shown (a tab sheet without its tab).
bool never_shown(const control* c) {
    for (const control* p = c; p; p = p->parent())
        if (p->kind() == control_kind::tab_sheet && !static_cast<const tab_sheet*>(p)->tab_visible) return true;
    return false;
}
} // namespace

std::vector<std::string> qt_backend::cut_texts(form& f) {
    sync();
    std::vector<std::string> out;
    std::function<void(control*)> walk = [&](control* c) {
        for (control* child : c->children()) {
            walk(child);
            auto it = p_->widgets.find(child);
            if (it == p_->widgets.end() || !it->second || never_shown(child)) continue;
            QWidget* w = it->second.data();
            QFontMetrics fm(w->font());
            QStyle* st = w->style();
            QString text;
            int need = 0, have = child->width;
            switch (child->kind()) {
            case control_kind::label:
                text = qs(child->text);
                need = fm.horizontalAdvance(text);
                break;
            case control_kind::check_box:
                text = shown_caption(child->text);
                need = st->pixelMetric(QStyle::PM_IndicatorWidth) + st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) +
                       fm.horizontalAdvance(text);
                break;
            case control_kind::radio_button:
                text = shown_caption(child->text);
                need = st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                       st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) + fm.horizontalAdvance(text);
                break;
            case control_kind::button:
                text = shown_caption(child->text);
                need = fm.horizontalAdvance(text) + 4;
                break;
            case control_kind::edit:
            case control_kind::mask_edit: {
                auto* e = static_cast<QLineEdit*>(w);
                text = e->inputMask().isEmpty() ? e->text() : e->displayText();
                need = fm.horizontalAdvance(text) + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4;
                break;
            }
            case control_kind::combo_box: {
                auto* b = static_cast<QComboBox*>(w);
                QStyleOptionComboBox opt;
                opt.initFrom(b);
                opt.editable = b->isEditable();
                opt.frame = true;
                have = st->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, b).width();
                for (int i = 0; i < b->count(); ++i)
                    if (fm.horizontalAdvance(b->itemText(i)) > need) {
                        text = b->itemText(i);
                        need = fm.horizontalAdvance(text);
                    }
                break;
            }
            default: continue;
            }
            if (text.isEmpty() || need <= have) continue;
            out.push_back(child->name() + ": \"" + cp(text) + "\" needs " + std::to_string(need) + ", has " +
                          std::to_string(have));
        }
    };
    walk(&f);
    return out;
}

void qt_backend::run() {
    if (!app().main_form || !app().main_form->is_visible()) return;
    form_shown(*app().main_form);
    QEventLoop loop;
    p_->main_loop = &loop;
    loop.exec();
    p_->main_loop = nullptr;
}

void qt_backend::sync() {
    if (p_->syncing) return;
    p_->syncing = true;
    // The hourglass of long operations.
    bool busy = app().screen_cursor == cursor_kind::hourglass;
    if (busy != p_->busy) {
        if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
        p_->busy = busy;
    }
    for (form* f : app().forms)
        if (f->is_visible() || f == app().main_form) p_->sync_form(*f);
    // The keyboard goes where the model has put the focus.
    if (control* c = app().focused()) {
        auto it = p_->widgets.find(c);
        QWidget* w = it == p_->widgets.end() ? nullptr : it->second.data();
        if (w && w->isVisible() && QApplication::focusWidget() != w) {
            if (!w->window()->isActiveWindow()) w->window()->activateWindow();
            w->setFocus(Qt::OtherFocusReason);
        }
    }
    p_->syncing = false;
}

dlg_answer qt_backend::message(const shown_message& m) {
    if (message_answers) return message_answers->message(m);
    QMessageBox box;
    box.setWindowTitle(qs(app().title));
    box.setText(qs(m.text));
    switch (m.type) {
    case dlg_type::error: box.setIcon(QMessageBox::Critical); break;
    case dlg_type::warning: box.setIcon(QMessageBox::Warning); break;
    case dlg_type::information: box.setIcon(QMessageBox::Information); break;
    case dlg_type::confirmation: box.setIcon(QMessageBox::Question); break;
    default: break;
    }
    QMessageBox::StandardButtons b;
    if (m.buttons & btn_ok) b |= QMessageBox::Ok;
    if (m.buttons & btn_cancel) b |= QMessageBox::Cancel;
    if (m.buttons & btn_yes) b |= QMessageBox::Yes;
    if (m.buttons & btn_no) b |= QMessageBox::No;
    if (m.plain) b = QMessageBox::Ok;
    box.setStandardButtons(b);
    int r = box.exec();
    switch (r) {
    case QMessageBox::Cancel: return dlg_answer::cancel;
    case QMessageBox::Yes: return dlg_answer::yes;
    case QMessageBox::No: return dlg_answer::no;
    default: return (m.buttons & btn_ok) || m.plain ? dlg_answer::ok : dlg_answer::cancel;
    }
}

bool qt_backend::run_file_dialog(file_dialog& d) {
    QString filter = "QX3 Database file (index.dat)";
    QString start = qs(d.initial_dir);
    QString f = d.save ? QFileDialog::getSaveFileName(nullptr, QString(), start + "/index.dat", filter)
                       : QFileDialog::getOpenFileName(nullptr, QString(), start, filter);
    sync();
    if (f.isEmpty()) return false;
    d.file_name = cp(f);
    return true;
}

bool qt_backend::run_colour_dialog(colour_dialog& d) {
    QColor c = QColorDialog::getColor(qcolour(d.colour));
    if (!c.isValid()) return false;
    d.colour = static_cast<colour_t>(c.red()) | static_cast<colour_t>(c.green()) << 8 |
               static_cast<colour_t>(c.blue()) << 16;
    return true;
}

void qt_backend::run_modal(form& f) {
    form_window* w = p_->window_of(f);
    w->setWindowModality(Qt::ApplicationModal);
    sync();
    p_->sync_form(f);
    w->move(f.left, f.top);
    w->show();
    QEventLoop loop;
    p_->modal_loops[&f] = &loop;
    if (on_modal_shown) {
        auto script = std::move(on_modal_shown);
        on_modal_shown = nullptr;
        QTimer::singleShot(0, [script, &f] { script(f); });
    }
    if (f.is_visible()) loop.exec();
    p_->modal_loops.erase(&f);
    w->hide();
    sync();
}

void qt_backend::process_messages() {
    sync();
    // Long operations repaint, but the user's input waits until they end, so
    // no command runs in the middle of a load, a save or a deletion.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void qt_backend::form_shown(form& f) {
    form_window* w = p_->window_of(f);
    sync();
    p_->sync_form(f);
    if (&f != app().main_form) {
        w->setWindowFlag(Qt::Tool, true);
        // A form without a caption of its own (the lookup box) has no frame.
        if (f.height <= 24) w->setWindowFlag(Qt::FramelessWindowHint, true);
        w->move(f.left, f.top);
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect g = s->geometry();
        w->move(g.x() + (g.width() - w->width()) / 2, g.y() + (g.height() - w->height()) / 2);
    }
    w->show();
    if (QGuiApplication::platformName() != "offscreen") {
        w->raise();
        w->activateWindow();
    }
}

void qt_backend::form_hidden(form& f) {
    auto it = p_->windows.find(&f);
    if (it != p_->windows.end()) it->second->hide();
    auto loop = p_->modal_loops.find(&f);
    if (loop != p_->modal_loops.end()) loop->second->quit();
    if (&f == app().main_form && p_->main_loop) p_->main_loop->quit();
}

void qt_backend::form_destroyed(form& f) {
    auto it = p_->windows.find(&f);
    if (it == p_->windows.end()) return;
    it->second->allow_close = true;
    // Widgets of this form's controls that sit in another window are moved out first.
    delete it->second;
    p_->windows.erase(it);
    p_->menu_signatures.erase(&f);
    p_->modal_loops.erase(&f);
}

void qt_backend::control_destroyed(control* c) {
    auto it = p_->widgets.find(c);
    if (it != p_->widgets.end()) {
        if (it->second) delete it->second.data();
        p_->widgets.erase(it);
    }
    p_->models.erase(c);
    p_->revisions.erase(c);
    p_->tab_pages.erase(c);
}

void qt_backend::show_hint(const std::string& text, int x, int y) {
    if (text.empty()) QToolTip::hideText();
    else QToolTip::showText(QPoint(x, y), qs(text));
}

void qt_backend::open_url(const std::string& url) {
    QString u = qs(url);
    QDesktopServices::openUrl(u.contains("://") ? QUrl(u) : QUrl::fromLocalFile(u));
}

std::string qt_backend::widget_text(const control* c) {
    auto it = p_->widgets.find(c);
    if (it == p_->widgets.end()) return "";
    QWidget* w = it->second.data();
    if (!w) return "";
    if (auto* e = qobject_cast<QLineEdit*>(w)) return (e->inputMask().isEmpty() ? e->text() : e->displayText()).toStdString();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
    if (auto* b = qobject_cast<QComboBox*>(w)) return b->currentText().toStdString();
    return "";
}

int qt_backend::widget_rows(const control* c) {
    auto it = p_->models.find(c);
    return it == p_->models.end() ? -1 : it->second->rowCount(QModelIndex());
}

std::string qt_backend::widget_row_text(const control* c, int row) {
    auto it = p_->models.find(c);
    if (it == p_->models.end()) return "";
    return it->second->data(it->second->index(row), Qt::DisplayRole).toString().toStdString();
}

void qt_backend::user_types(control* c, const std::string& utf8) {
    auto it = p_->widgets.find(c);
    if (it == p_->widgets.end()) return;
    QLineEdit* e = qobject_cast<QLineEdit*>(it->second.data());
    if (auto* b = qobject_cast<QComboBox*>(it->second.data())) e = b->lineEdit();
    if (e) {
        e->setFocus();
        e->selectAll();
        e->insert(QString::fromStdString(utf8));  // as typed: emits textEdited
    }
}

void qt_backend::user_clicks(control* c) {
    auto it = p_->widgets.find(c);
    if (it == p_->widgets.end() || !it->second) return;
    if (auto* b = qobject_cast<QAbstractButton*>(it->second.data())) b->click();
}

void qt_backend::user_selects_row(control* c, int row) {
    auto it = p_->widgets.find(c);
    if (it == p_->widgets.end() || !it->second) return;
    if (auto* v = qobject_cast<QListView*>(it->second.data()))
        v->selectionModel()->setCurrentIndex(v->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

namespace {
QTableWidget* table_of(const std::map<const control*, QPointer<QWidget>>& widgets, const control* c) {
    auto it = widgets.find(c);
    return it == widgets.end() ? nullptr : qobject_cast<QTableWidget*>(it->second.data());
}
} // namespace

std::string qt_backend::widget_cell_text(const control* c, int col, int row) {
    QTableWidget* t = table_of(p_->widgets, c);
    auto* g = static_cast<const string_grid*>(c);
    if (!t || row < g->fixed_rows) return "";
    QTableWidgetItem* it = t->item(row - g->fixed_rows, col);
    return it ? it->text().toStdString() : "";
}

void qt_backend::user_moves_to_cell(control* c, int col, int row) {
    QTableWidget* t = table_of(p_->widgets, c);
    auto* g = static_cast<string_grid*>(c);
    if (!t) return;
    t->setFocus();
    t->setCurrentCell(row - g->fixed_rows, col);
}

void qt_backend::user_edits_cell(control* c, const std::string& utf8) {
    QTableWidget* t = table_of(p_->widgets, c);
    if (!t) return;
    t->setFocus();
    t->editItem(t->currentItem());
    if (auto* e = t->viewport()->findChild<QLineEdit*>()) {
        e->setFocus();
        e->selectAll();
        e->insert(QString::fromStdString(utf8));
    }
}

void qt_backend::user_presses_key_in_cell(control* c, int qt_key) {
    QTableWidget* t = table_of(p_->widgets, c);
    if (!t) return;
    QWidget* target = t->viewport()->findChild<QLineEdit*>();
    if (!target || !target->isVisible()) target = t;
    QKeyEvent press(QEvent::KeyPress, qt_key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qt_key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    QCoreApplication::processEvents();
}

void qt_backend::user_presses_cell(control* c, int button, int col, int row) {
    QTableWidget* t = table_of(p_->widgets, c);
    auto* g = static_cast<string_grid*>(c);
    if (!t) return;
    QRect r = t->visualItemRect(t->item(row - g->fixed_rows, col));
    QPointF at = r.center();
    Qt::MouseButton b = button == 2 ? Qt::RightButton : Qt::LeftButton;
    QMouseEvent press(QEvent::MouseButtonPress, at, t->viewport()->mapToGlobal(at), b, b, Qt::NoModifier);
    QApplication::sendEvent(t->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, t->viewport()->mapToGlobal(at), b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(t->viewport(), &release);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void qt_backend::user_hovers_cell(control* c, int col, int row) {
    QTableWidget* t = table_of(p_->widgets, c);
    auto* g = static_cast<string_grid*>(c);
    if (!t) return;
    QPointF at = t->visualItemRect(t->item(row - g->fixed_rows, col)).center();
    QMouseEvent move(QEvent::MouseMove, at, t->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(t->viewport(), &move);
}

bool qt_backend::widget_shows_hand(const control* c) {
    QTableWidget* t = table_of(p_->widgets, c);
    return t && t->viewport()->cursor().shape() == Qt::PointingHandCursor;
}

bool qt_backend::widget_has_focus(const control* c) {
    auto it = p_->widgets.find(c);
    return it != p_->widgets.end() && it->second && QApplication::focusWidget() == it->second.data();
}

int qt_backend::distinct_colours(form& f) {
    form_window* w = p_->window_of(f);
    sync();
    QImage img = w->grab().toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) colours.insert(img.pixel(x, y));
    return static_cast<int>(colours.size());
}

}
