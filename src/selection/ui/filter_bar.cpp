#include "selection/ui/filter_bar.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>

#include "commands/selection/selection_state.h"
#include "help/help_window.h"
#include "main_window/ui/combo_fit.h"
#include "main_window/ui/panel_button.h"
#include "selection/bar_controls.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "selection/filter_bar.h"
#include "selection/filter_bar_handlers.h"
#include "selection/set_display.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

// A box's items, the first one current, then its text (an editable box's
// edit text, else the item of that text). The items are put in again only
// when they change: each one put in reaches the box's list and completer.
void set_items(QComboBox* box, const std::vector<std::string>& items, const std::string& text) {
  const QSignalBlocker block(box);
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const auto& i : items) list.append(view::to_qstring(i));
  bool same = box->count() == list.size();
  for (int i = 0; same && i < list.size(); ++i) same = box->itemText(i) == list[i];
  if (!same) {
    box->clear();
    box->addItems(list);
  }
  box->setCurrentIndex(list.isEmpty() ? -1 : 0);
  box->setCurrentText(view::to_qstring(text));
}

void set_text(QLineEdit* edit, const std::string& text) {
  const QSignalBlocker block(edit);
  edit->setText(view::to_qstring(text));
}

// A colour value r + 256 g + 65536 b as the widget's background.
QString rgb(int c) { return QStringLiteral("rgb(%1, %2, %3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF); }

// Background c; a font colour other than black (a coordinate column's tint) too.
void paint(QWidget* w, int c, int font = 0) {
  QString css = QStringLiteral("background-color: ") + rgb(c);
  if (font != 0) css += QStringLiteral("; color: ") + rgb(font);
  set_sheet(w, css);
}

// The column of a column's control, counted from 1; that column's filter row.
int filter_nth(selection::FilterCtl c, selection::FilterCtl first) { return static_cast<int>(c) - static_cast<int>(first) + 1; }
auto& filter_row(Session& s, int k) { return s.sel.filter_rows.row[static_cast<std::size_t>(k)]; }

// A set box: the chosen set's colour (or the column's own) and its kind's
// font colour, blue for a node set and red for an element set.
void paint_set_box(QWidget* w, int c, int kind) {
  const QString font = kind == 1 ? QStringLiteral("blue") : kind == 2 ? QStringLiteral("red") : QStringLiteral("black");
  const QString css = QStringLiteral("background-color: rgb(%1, %2, %3); color: %4")
                          .arg(c & 0xFF)
                          .arg((c >> 8) & 0xFF)
                          .arg((c >> 16) & 0xFF)
                          .arg(font);
  set_sheet(w, css);
}

// The sheet of the holder of the coloured boxes: it styles nothing.
constexpr const char* kHolderSheet = "/* each box's own */";

// Only the left and the width follow the layout; rows keep their design.
void place(QWidget* w, int left, int width) { w->setGeometry(left, w->y(), std::max(width, 0), w->height()); }

}  // namespace

TForm4::TForm4(Session& session, QWidget* parent, bool made_later)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session) {
  setObjectName(QStringLiteral("Form4"));
  if (!made_later) make_state(session_);
  build();
  if (session_.app.eng_mode) english_layout();
  setMouseTracking(true);
  refresh();
}

// Three rows of 20, 20 and 24 pixels; the English rows 21, 21 and 22.
int TForm4::design_height(const Session& s) { return s.app.eng_mode ? 67 : 65; }

void TForm4::make_state(Session& s) {
  selection::form4_create(s);
  // Measured once in the design font, before captions are fitted: every
  // later layout gives the mode boxes this width. The box is the first
  // column's as the bar makes, sizes and paints it, in a holder such as the
  // bar's.
  QWidget holder;
  holder.setStyleSheet(QString::fromLatin1(kHolderSheet));
  QComboBox mode(&holder);
  if (s.app.eng_mode) mode.resize(50, 21);
  else mode.resize(49, 20);
  const auto& look = s.bar.look[1];
  paint(&mode, look.head_color, look.label_font);
  QStringList choices;
  for (const std::string& m : s.sel.filter_rows.modes) choices << view::to_qstring(m);
  s.part<selection::ModeBoxNeed>().width = combo_width_for_choices(mode, choices);
}

void TForm4::closeEvent(QCloseEvent* e) { e->ignore(); }  // the bar is never closed by the user

void TForm4::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (boxes_) boxes_->resize(size());
}

void TForm4::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Each showing refills the help window's command list from the script
  // window's picker, so it follows the picker's language.
  help::listbox2_make(session_);
  if (const auto& refresh = session_.part<help::HelpWindow>().refresh) refresh();
}

void TForm4::build() {
  // The Japanese design: three rows of 20, 20 and 24 pixels, columns 154 apart.
  move(0, 10);
  setFixedSize(1393, 65);
  // The boxes and button panels, which have colours of their own, stand in a
  // holder under the other controls with a sheet that styles nothing. Made
  // under its style-sheet style, a box takes its own sheet without being
  // restyled before it is polished; a combo box's first sheet under none
  // restyles all it holds and makes its list. (The other controls keep the
  // plain style: under a style-sheet style a plain button draws differently.)
  boxes_ = new QWidget(this);
  boxes_->setStyleSheet(QString::fromLatin1(kHolderSheet));
  boxes_->resize(size());
  v_bangou_ = new QPushButton(QStringLiteral("番号"), this);
  v_zahyou_ = new QPushButton(QStringLiteral("座標"), this);
  bitbtn1_ = new QPushButton(this);
  v_bangou_->setGeometry(1, 0, 29, 20);
  v_zahyou_->setGeometry(1, 20, 29, 20);
  bitbtn1_->setGeometry(1, 41, 28, 23);
  for (QPushButton* b : {v_bangou_, v_zahyou_}) b->setCheckable(true);
  e_sunpou_ = new QLabel(QStringLiteral("許容値"), this);
  edit1_ = new ClickEdit(boxes_);
  edit2_ = new QLineEdit(QStringLiteral("1.00"), this);
  e_scale_ = new QLabel(QStringLiteral("寸法倍率"), this);
  v_bangou_->setObjectName(QStringLiteral("v_bangou"));
  v_zahyou_->setObjectName(QStringLiteral("v_zahyou"));
  bitbtn1_->setObjectName(QStringLiteral("BitBtn1"));
  edit1_->setObjectName(QStringLiteral("Edit1"));
  e_sunpou_->setObjectName(QStringLiteral("e_sunpou"));
  e_scale_->setObjectName(QStringLiteral("e_scale"));
  edit2_->setReadOnly(true);
  e_sunpou_->setGeometry(970, 0, 46, 12);
  edit1_->setGeometry(970, 12, 46, 20);
  edit2_->setGeometry(970, 32, 46, 20);
  e_scale_->setGeometry(970, 52, 46, 12);
  for (int k = 1; k <= 6; ++k) {
    Column& c = col_[static_cast<std::size_t>(k)];
    const int x = 33 + 154 * (k - 1);
    c.kind = new QComboBox(boxes_);
    c.kind->setGeometry(x + 3, 0, 152, 20);
    c.min = new ClickEdit(boxes_);
    c.max = new ClickEdit(boxes_);
    c.mid = new ClickEdit(boxes_);
    c.mode = new QComboBox(boxes_);
    c.set = new QComboBox(boxes_);
    c.elf_min = new QComboBox(boxes_);
    c.elf_max = new QComboBox(boxes_);
    c.min->setGeometry(x + 3, 20, 42, 20);
    c.max->setGeometry(x + 44, 20, 42, 20);
    c.mid->setGeometry(x + 86, 20, 20, 20);
    c.mode->setGeometry(x + 106, 20, 49, 20);
    c.set->setGeometry(x + 3, 20, 103, 20);
    c.elf_min->setGeometry(x + 3, 20, 42, 20);
    c.elf_max->setGeometry(x + 44, 20, 42, 20);
    c.panel = new QWidget(boxes_);
    c.panel->setGeometry(x + 3, 40, 132, 24);
    static constexpr int kLeft[4] = {4, 35, 66, 97};
    static constexpr const char* kButton[4] = {"nsel_b_%1", "nsel_r_%1", "esel_r_%1", "esel_b_%1"};
    for (int b = 0; b < 4; ++b) {
      auto* btn = new QPushButton(c.panel);
      btn->setObjectName(QString::fromLatin1(kButton[b]).arg(k));
      btn->setGeometry(kLeft[b], 2, 31, 20);
      c.buttons[static_cast<std::size_t>(b)] = btn;
    }
    // The design's names, irregular in case as they are.
    static constexpr const char* kMin[7] = {"", "Edit_min_1", "Edit_min_2", "edit_min_3", "Edit_min_4", "Edit_min_5", "edit_min_6"};
    static constexpr const char* kMax[7] = {"", "Edit_max_1", "Edit_max_2", "edit_max_3", "Edit_max_4", "Edit_max_5", "Edit_max_6"};
    static constexpr const char* kMid[7] = {"", "Edit_mid_1", "Edit_mid_2", "Edit_mid_3", "Edit_mid_4", "edit_mid_5", "edit_mid_6"};
    c.kind->setObjectName(QStringLiteral("ComboBox_%1").arg(k));
    c.mode->setObjectName(QStringLiteral("smode_%1").arg(k));
    c.set->setObjectName(k == 2 ? QStringLiteral("combo_NE_2") : QStringLiteral("Combo_NE_%1").arg(k));
    c.panel->setObjectName(QStringLiteral("Panel%1").arg(k));
    c.min->setObjectName(QString::fromLatin1(kMin[k]));
    c.max->setObjectName(QString::fromLatin1(kMax[k]));
    c.mid->setObjectName(QString::fromLatin1(kMid[k]));
    c.elf_min->setObjectName(QStringLiteral("ELF_min_%1").arg(k));
    c.elf_max->setObjectName(QStringLiteral("ELF_max_%1").arg(k));
    c.check = new QCheckBox(this);
    c.check->setObjectName(k == 6 ? QStringLiteral("checkbox6") : QStringLiteral("Checkbox%1").arg(k));
    c.check->setGeometry(x + 138, 40, 14, 9);
    // The order label answers a double click once.
    c.label = new ClickPanel(this, nullptr, false);
    c.label->setObjectName(QStringLiteral("label%1").arg(k));
    c.label->setGeometry(x + 138, 49, 14, 16);
  }
  // The boxes take their colours before the kind and set boxes are made
  // editable: a sheet set on a box holding anything polished (an editable
  // box's list is) restyles the box and all it holds at once.
  for (int k = 1; k <= 6; ++k) paint_column(k);
  paint_bar();
  for (int k = 1; k <= 6; ++k) {
    col_[static_cast<std::size_t>(k)].kind->setEditable(true);
    col_[static_cast<std::size_t>(k)].set->setEditable(true);
  }
  connect_handlers();
}

void TForm4::connect_handlers() { connect_rows(*this, handler_rows(), *this); }

std::span<const HandlerRow<TForm4, selection::FilterCtl>> TForm4::handler_rows() {
  using C = selection::FilterCtl;
  using F = TForm4;
  using app::Event;
  // The tolerance typed: its box takes the colour of the check.
  static constexpr auto tolerance = [](F& w, C, const Fired&) {
    selection::Edit1Click(w.session_, view::from_qstring(w.edit1_->text()));
    paint(w.edit1_, w.session_.bar.tol_color);
  };
  // A count chosen opens the floating edit box of its column (the bar's own
  // refresh sets the count too: that is no choice).
  static constexpr auto count_chosen = [](F& w, C c, const Fired& f) {
    const bool min = c < C::ELF_max_1;
    const int k = min ? filter_nth(c, C::ELF_min_1) : filter_nth(c, C::ELF_max_1);
    if (!w.refreshing_) (min ? filter_row(w.session_, k).elf_min : filter_row(w.session_, k).elf_max) = view::from_qstring(f.text);
    selection::count_box_click(w.session_, k);
    w.refresh();
    if (w.strip_changed) w.strip_changed();
  };
  // A click into a range box opens the floating edit box of its column; a
  // double click (the middle box's click) shows it too. The min and max
  // boxes stand in two rows of six.
  static constexpr auto range_box = [](F& w, int k) {
    selection::edit_box_set(w.session_, k);
    w.refresh();
    if (w.strip_changed) w.strip_changed();
  };
  static constexpr auto range_click = [](F& w, C c, const Fired&) {
    range_box(w, (static_cast<int>(c) - static_cast<int>(C::Edit_min_1)) % 6 + 1);
  };
  static constexpr auto range_double_click = [](F& w, C c, const Fired&) {
    range_box(w, -((static_cast<int>(c) - static_cast<int>(C::Edit_min_1)) % 6 + 1));
  };
  static constexpr HandlerRow<F, C> kRows[] = {
      {C::v_bangou, Event::Click, runs<&selection::v_bangouClick>},
      {C::v_zahyou, Event::Click, runs<&selection::v_zahyouClick>},
      {C::BitBtn1, Event::Click, runs<&selection::BitBtn1Click>},
      {C::Edit1, Event::Finish, tolerance},
      // The kind and set boxes are editable: their text typed or an entry
      // picked both come as an edit of the text. The bar's own refresh sets
      // the boxes' texts too: those are no edits.
      {C::ComboBox_1, Event::Edit,
       [](F& w, C c, const Fired& f) {
         if (w.refreshing_) return;
         const int k = filter_nth(c, C::ComboBox_1);
         filter_row(w.session_, k).kind_caption = view::from_qstring(f.text);
         selection::Change_combo_f(w.session_, k);
         w.refresh();
       },
       6},
      {C::smode_1, Event::Choose,
       [](F& w, C c, const Fired& f) {
         if (!w.refreshing_) filter_row(w.session_, filter_nth(c, C::smode_1)).mode_caption = view::from_qstring(f.text);
       },
       6},
      {C::Combo_NE_1, Event::Edit,
       [](F& w, C c, const Fired& f) {
         if (w.refreshing_) return;
         const int k = filter_nth(c, C::Combo_NE_1);
         filter_row(w.session_, k).set_name = view::from_qstring(f.text);
         selection::NE_SET_Click_2m(w.session_, k);
         w.refresh();
       },
       6},
      {C::Edit_min_1, Event::Edit,
       [](F& w, C c, const Fired& f) { filter_row(w.session_, filter_nth(c, C::Edit_min_1)).min_text = view::from_qstring(f.text); },
       6},
      {C::Edit_max_1, Event::Edit,
       [](F& w, C c, const Fired& f) { filter_row(w.session_, filter_nth(c, C::Edit_max_1)).max_text = view::from_qstring(f.text); },
       6},
      {C::Edit_mid_1, Event::Edit,
       [](F& w, C c, const Fired& f) { filter_row(w.session_, filter_nth(c, C::Edit_mid_1)).mid_text = view::from_qstring(f.text); },
       6},
      {C::ELF_min_1, Event::Choose, count_chosen, 6},
      {C::ELF_max_1, Event::Choose, count_chosen, 6},
      {C::nsel_b_1, Event::Click, [](F& w, C c, const Fired&) { w.run(filter_nth(c, C::nsel_b_1), 1); }, 6},
      {C::nsel_r_1, Event::Click, [](F& w, C c, const Fired&) { w.run(filter_nth(c, C::nsel_r_1), 2); }, 6},
      {C::esel_r_1, Event::Click, [](F& w, C c, const Fired&) { w.run(filter_nth(c, C::esel_r_1), 12); }, 6},
      {C::esel_b_1, Event::Click, [](F& w, C c, const Fired&) { w.run(filter_nth(c, C::esel_b_1), 11); }, 6},
      {C::Checkbox1, Event::Click,
       [](F& w, C c, const Fired&) {
         selection::E_Check(w.session_, filter_nth(c, C::Checkbox1));
         w.refresh();
       },
       6},
      // A click into the tolerance box is taken as its text left.
      {C::Edit1, Event::Click, tolerance},
      {C::Edit_min_1, Event::Click, range_click, 6},
      {C::Edit_min_1, Event::DoubleClick, range_double_click, 6},
      {C::Edit_max_1, Event::Click, range_click, 6},
      {C::Edit_max_1, Event::DoubleClick, range_double_click, 6},
      {C::Edit_mid_1, Event::Click, [](F& w, C c, const Fired&) { range_box(w, -filter_nth(c, C::Edit_mid_1)); }, 6},
      {C::label1, Event::Click,
       [](F& w, C c, const Fired&) {
         const int k = filter_nth(c, C::label1);
         if (!w.col_[static_cast<std::size_t>(k)].check->isVisible()) return;
         selection::E_Check(w.session_, k);
         w.refresh();
       },
       6},
      // Column 2 widened by a click on its mode box, a column by the mouse over its buttons' panel.
      {C::smode_2, Event::Click,
       [](F& w, C, const Fired&) {
         selection::Panel_set_t(w.session_, 2);
         w.apply_layout();
       }},
      {C::Panel1, Event::Move,
       [](F& w, C c, const Fired&) {
         selection::Panel_set_t(w.session_, filter_nth(c, C::Panel1));
         w.apply_layout();
       },
       6},
  };
  static_assert(app::no_control_twice(kRows));
  // The max boxes follow the six min boxes.
  static_assert(static_cast<int>(C::Edit_max_1) - static_cast<int>(C::Edit_min_1) == 6);
  return kRows;
}

void TForm4::english_layout() {
  v_bangou_->setText(QStringLiteral("Node"));
  v_zahyou_->setText(QStringLiteral("Cord."));
  e_sunpou_->setText(QStringLiteral("Tolerance"));
  e_scale_->setText(QStringLiteral("Scale"));
  v_bangou_->setGeometry(1, 0, 33, 20);
  v_zahyou_->setGeometry(1, 20, 33, 20);
  bitbtn1_->setGeometry(1, 42, 33, 23);
  e_sunpou_->setGeometry(970, 0, 47, 14);
  edit1_->setGeometry(970, 14, 47, 20);
  edit2_->setGeometry(970, 34, 47, 20);
  e_scale_->setGeometry(970, 54, 47, 12);
  for (int k = 1; k <= 6; ++k) {
    Column& c = col_[static_cast<std::size_t>(k)];
    const int x = 37 + 157 * (k - 1);
    c.kind->setGeometry(x, 0, 155, 21);
    c.mode->setGeometry(x + 155 - 50, 22, 50, 21);
    c.mid->setGeometry(x + 155 - 50 - 24, 22, 24, 21);
    c.min->setGeometry(x, 22, 40, 21);
    c.max->setGeometry(x + 40, 22, 41, 21);
    c.set->setGeometry(x, 22, 81, 21);
    c.elf_min->setGeometry(x, 22, 40, 21);
    c.elf_max->setGeometry(x + 40, 22, 41, 21);
    c.panel->setGeometry(x, 44, 140, 22);
    static constexpr int kLeft[4] = {4, 37, 70, 103};
    for (int b = 0; b < 4; ++b) c.buttons[static_cast<std::size_t>(b)]->setGeometry(kLeft[b], 2, 33, 18);
    c.label->setGeometry(x + 155 - 14, 50, 14, 16);
    c.check->setGeometry(x + 155 - 14, 44, 14, 9);
  }
  setFixedSize(width(), design_height(session_));
}

void TForm4::refresh() {
  refreshing_ = true;
  const auto& bar = session_.sel.filter_rows;
  if (bitbtn1_->isEnabled() != bar.enabled) Form4_True(bar.enabled);
  for (int k = 1; k <= 6; ++k) {
    Column& c = col_[static_cast<std::size_t>(k)];
    const auto& r = bar.row[static_cast<std::size_t>(k)];
    paint_column(k);
    set_items(c.kind, bar.kinds, r.kind_caption);
    set_items(c.mode, bar.modes, r.mode_caption);
    set_items(c.elf_min, r.elf_items, r.elf_min);
    set_items(c.elf_max, r.elf_items, r.elf_max);
    set_items(c.set, r.set_items, r.set_name);
    set_text(c.min, r.min_text);
    set_text(c.max, r.max_text);
    set_text(c.mid, r.mid_text);
    // The count boxes lie over the value boxes they fill: one alone spans
    // the min, max and middle boxes. What they cover is not shown, nor
    // anything of a column beyond the count.
    const bool one_count = r.elf_min_shown && !r.elf_max_shown;
    const bool on = k == 1 || r.in_use;
    set_shown(c.min, on && r.min_shown && !r.elf_min_shown);
    set_shown(c.max, on && r.max_shown && !r.elf_max_shown && !one_count);
    set_shown(c.mid, on && r.mid_shown && !one_count);
    set_shown(c.mode, on && r.mode_shown);
    set_shown(c.set, on && r.set_shown);
    set_shown(c.elf_min, on && r.elf_min_shown);
    set_shown(c.elf_max, on && r.elf_max_shown);
    set_shown(c.panel, r.in_use);
    c.label->setText(view::to_qstring(r.order_caption));
    set_shown(c.label, on && r.order_shown);
    set_shown(c.check, on && r.check_shown);
    set_shown(c.kind, on);
    const auto& look = session_.bar.look[static_cast<std::size_t>(k)];
    set_shown(c.buttons[0], look.node_buttons);
    set_shown(c.buttons[1], look.node_buttons);
    set_shown(c.buttons[2], look.elem_buttons);
    set_shown(c.buttons[3], look.elem_buttons);
  }
  paint_bar();
  edit1_->setText(QString::number(session_.sel.sel_tol));
  {
    const QSignalBlocker b1(v_bangou_), b2(v_zahyou_);
    v_bangou_->setChecked(session_.bar.v_bangou_lowered);
    v_zahyou_->setChecked(session_.bar.v_zahyou_lowered);
  }
  apply_layout();
  refreshing_ = false;
}

void TForm4::paint_column(int k) {
  Column& c = col_[static_cast<std::size_t>(k)];
  const auto& r = session_.sel.filter_rows.row[static_cast<std::size_t>(k)];
  const auto& look = session_.bar.look[static_cast<std::size_t>(k)];
  for (QWidget* w : {static_cast<QWidget*>(c.min), static_cast<QWidget*>(c.max), static_cast<QWidget*>(c.mid)})
    paint(w, look.box_color, look.label_font);
  for (QWidget* w : {static_cast<QWidget*>(c.elf_min), static_cast<QWidget*>(c.elf_max)}) paint(w, look.box_color);
  for (QWidget* w : {static_cast<QWidget*>(c.kind), static_cast<QWidget*>(c.mode)}) paint(w, look.head_color, look.label_font);
  paint_set_box(c.set, r.set_box_colour >= 0 ? r.set_box_colour : look.head_color, r.kind);
  paint(c.panel, look.panel_color);
  c.label->setStyleSheet(r.order_red ? QStringLiteral("color: red") : QString());
}

void TForm4::paint_bar() {
  // Grey while disabled; the cylindrical panel's colour while a coordinate column is tinted.
  // By name: a type selector would have to spell the class with its namespace.
  set_sheet(this, session_.sel.filter_rows.grey     ? QStringLiteral("#Form4 { background: rgb(200, 200, 200); }")
                  : session_.bar.back_color >= 0 ? QStringLiteral("#Form4 { background: %1; }").arg(rgb(session_.bar.back_color))
                                                 : QString());
  paint(edit1_, session_.bar.tol_color);
}

void TForm4::apply_layout() {
  const auto& b = session_.bar;
  if (!b.geo.laid_out) return;
  for (int k = 1; k <= 6; ++k) {
    Column& c = col_[static_cast<std::size_t>(k)];
    const auto& g = b.geo.col[static_cast<std::size_t>(k)];
    place(c.kind, g.kind_left, g.kind_width);
    place(c.panel, g.kind_left, g.panel_width);
    for (std::size_t i = 0; i < 4; ++i) place(c.buttons[i], g.button_left[i], g.button_width);
    place(c.min, g.min_left, g.min_width);
    place(c.max, g.max_left, g.max_width);
    place(c.mid, g.mid_left, g.mid_width);
    place(c.mode, g.mode_left, g.mode_width);
    place(c.set, g.set_left, g.set_width);
    place(c.elf_min, g.min_left, g.elf_min_width);
    place(c.elf_max, g.max_left, g.elf_max_width);
    place(c.label, g.label_left, c.label->width());
    place(c.check, g.label_left, c.check->width());
  }
  for (QWidget* w : {static_cast<QWidget*>(e_sunpou_), static_cast<QWidget*>(edit1_), static_cast<QWidget*>(edit2_),
                     static_cast<QWidget*>(e_scale_)}) {
    place(w, b.tol_left, w->width());
    set_shown(w, b.tol_shown);
  }
  if (b.client_width > 0) setFixedWidth(b.client_width);
}

void TForm4::Panel_set(int m) {
  if (QScreen* sc = screen()) session_.bar.screen_width = sc->geometry().width();
  selection::Panel_set(session_, m);
  refresh();
}

void TForm4::Panel_setmp(int mp) {
  session_.bar.bar_shown = isVisible();
  if (view_panel_) session_.bar.view_panel_shown = view_panel_->isVisible();
  if (QScreen* sc = screen()) session_.bar.screen_width = sc->geometry().width();
  selection::Panel_setmp(session_, mp);
  refresh();
}

void TForm4::set_docked(QWidget* view_panel, QWidget* post_panel, QWidget* main_window) {
  view_panel_ = view_panel;
  post_panel_ = post_panel;
  main_window_ = main_window;
}

void TForm4::mouseMoveEvent(QMouseEvent* e) {
  selection::Docking d;
  d.bar_left = x();
  d.bar_top = y();
  d.bar_height = frameGeometry().height();
  if (view_panel_) {
    d.view_left = view_panel_->x();
    d.view_top = view_panel_->y();
    d.view_width = view_panel_->frameGeometry().width();
    d.view_height = view_panel_->frameGeometry().height();
  }
  d.post_shown = post_panel_ && post_panel_->isVisible();
  d.main_top = main_window_ ? main_window_->y() : 0;
  d.screen_height = screen() ? screen()->geometry().height() : 0;
  selection::FormMouseMove(session_, d, static_cast<int>(e->position().x()));
  // Moving other windows is a hint: a window system may refuse it.
  if (view_panel_ && view_panel_->pos() != QPoint(d.view_left, d.view_top)) view_panel_->move(d.view_left, d.view_top);
  if (d.post_shown && post_panel_->pos() != QPoint(d.post_left, d.post_top)) post_panel_->move(d.post_left, d.post_top);
  if (main_window_ && d.screen_height > 0 && main_window_->y() != d.main_top) main_window_->move(main_window_->x(), d.main_top);
  apply_layout();
  QWidget::mouseMoveEvent(e);
}

void TForm4::run(int m, int draw_mode) {
  if (!session_.sel.filter_rows.enabled) return;
  selection::filter_button(session_, m, draw_mode);
  refresh();
}

void TForm4::Form4_True(bool v) {
  session_.sel.filter_rows.enabled = v;
  for (int k = 1; k <= 6; ++k) {
    Column& c = col_[static_cast<std::size_t>(k)];
    for (QWidget* w : {static_cast<QWidget*>(c.kind), static_cast<QWidget*>(c.min), static_cast<QWidget*>(c.max),
                       static_cast<QWidget*>(c.mid), static_cast<QWidget*>(c.mode), static_cast<QWidget*>(c.elf_min),
                       static_cast<QWidget*>(c.elf_max)})
      w->setEnabled(v);
    for (QPushButton* b : c.buttons) b->setEnabled(v);
  }
  for (QWidget* w : {static_cast<QWidget*>(bitbtn1_), static_cast<QWidget*>(v_bangou_), static_cast<QWidget*>(v_zahyou_),
                     static_cast<QWidget*>(edit1_), static_cast<QWidget*>(edit2_)})
    w->setEnabled(v);
}

void TForm4::First_show() {
  selection::First_show(session_);
  refresh();
}

}  // namespace kv::ui
