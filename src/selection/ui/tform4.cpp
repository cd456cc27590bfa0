/*
 * Builds a bar of six filter columns and keeps it in step with the filter rows held in the
 * session. The rows are the shared state: user edits are written straight into them, and refresh()
 * copies them back to the widgets with signals held off, so the two directions do not feed each
 * other. The draw buttons go through run(), which picks the node or element drawing call in the
 * core and then refreshes. The widgets must exist before they are moved or filled, so the
 * constructor runs build() ahead of the English placement and the first refresh().
 */
#include "selection/ui/tform4.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "selection/filter_bar.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

// Refills a box without telling its listeners; otherwise clear() and the first addItem() would
// each report a changed text and overwrite the row being shown. In a box that is not editable, a
// text missing from items leaves the first item selected, while an editable box shows the text as
// given.
void set_items(QComboBox* box, const std::vector<std::string>& items, const std::string& text) {
  const QSignalBlocker block(box);
  box->clear();
  for (const auto& i : items) box->addItem(view::to_qstring(i));
  box->setCurrentText(view::to_qstring(text));
  if (box->isEditable()) box->setEditText(view::to_qstring(text));
}

void set_text(QLineEdit* edit, const std::string& text) {
  const QSignalBlocker block(edit);
  edit->setText(view::to_qstring(text));
}

}  // namespace

// form4_create() runs first because build() takes pointers to the filter rows and refresh() reads
// them.
TForm4::TForm4(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session) {
  setObjectName(QStringLiteral("Form4"));
  selection::form4_create(session_);
  build();
  if (session_.app.eng_mode) english_layout();
  refresh();
}

void TForm4::closeEvent(QCloseEvent* e) { e->ignore(); }  // the bar is never closed by the user

void TForm4::build() {
  // The Japanese design: three rows of 20, 20 and 24 pixels, columns 154 apart.
  move(0, 10);
  setFixedSize(1393, 65);
  v_bangou_ = new QPushButton(QStringLiteral("番号"), this);
  v_zahyou_ = new QPushButton(QStringLiteral("座標"), this);
  bitbtn1_ = new QPushButton(this);
  v_bangou_->setGeometry(1, 0, 29, 20);
  v_zahyou_->setGeometry(1, 20, 29, 20);
  bitbtn1_->setGeometry(1, 41, 28, 23);
  for (QPushButton* b : {v_bangou_, v_zahyou_}) b->setCheckable(true);
  e_sunpou_ = new QLabel(QStringLiteral("許容値"), this);
  edit1_ = new QLineEdit(this);
  edit2_ = new QLineEdit(QStringLiteral("1.00"), this);
  e_scale_ = new QLabel(QStringLiteral("寸法倍率"), this);
  v_bangou_->setObjectName(QStringLiteral("v_bangou"));
  v_zahyou_->setObjectName(QStringLiteral("v_zahyou"));
  e_sunpou_->setObjectName(QStringLiteral("e_sunpou"));
  e_scale_->setObjectName(QStringLiteral("e_scale"));
  edit2_->setReadOnly(true);
  e_sunpou_->setGeometry(970, 0, 46, 12);
  edit1_->setGeometry(970, 12, 46, 20);
  edit2_->setGeometry(970, 32, 46, 20);
  e_scale_->setGeometry(970, 52, 46, 12);
  // Text that does not parse as a number leaves the stored tolerance as it was; the field itself
  // shows the old value again only at the next refresh().
  connect(edit1_, &QLineEdit::editingFinished, this, [this] {
    bool ok = false;
    const double v = edit1_->text().toDouble(&ok);
    if (ok) session_.sel.sel_tol = v;
  });
  // Columns count from 1, like the core's filter rows, so the same k indexes col_, the session's
  // rows and the argument passed to the core.
  for (int k = 1; k <= 6; ++k) {
    Column& c = col_[static_cast<std::size_t>(k)];
    // Column 1 starts at 33 and column 6 at 33 + 154 * 5 = 803, so the last kind box ends at 803 +
    // 3 + 152 = 958, left of the tolerance field at 970.
    const int x = 33 + 154 * (k - 1);
    c.kind = new QComboBox(this);
    c.kind->setEditable(true);
    c.kind->setGeometry(x + 3, 0, 152, 20);
    c.min = new QLineEdit(this);
    c.max = new QLineEdit(this);
    c.mid = new QLineEdit(this);
    c.mode = new QComboBox(this);
    c.set = new QComboBox(this);
    c.set->setEditable(true);
    c.elf_min = new QComboBox(this);
    c.elf_max = new QComboBox(this);
    c.min->setGeometry(x + 3, 20, 42, 20);
    c.max->setGeometry(x + 44, 20, 42, 20);
    c.mid->setGeometry(x + 86, 20, 20, 20);
    c.mode->setGeometry(x + 106, 20, 49, 20);
    // The set box covers the places of min, max and mid together (x + 3 to x + 106), and the two
    // elf boxes lie exactly on min and max. The shown flags of the row decide in refresh() which
    // of them appear, so a change to one rectangle must be made to those it shares.
    c.set->setGeometry(x + 3, 20, 103, 20);
    c.elf_min->setGeometry(x + 3, 20, 42, 20);
    c.elf_max->setGeometry(x + 44, 20, 42, 20);
    c.panel = new QWidget(this);
    c.panel->setGeometry(x + 3, 40, 132, 24);
    static constexpr int kLeft[4] = {4, 35, 66, 97};
    // Draw modes in button order, left to right. run() sends values below 10 to the node call and
    // the rest to the element call, so the first two buttons draw nodes and the last two elements.
    static constexpr int kDraw[4] = {1, 2, 12, 11};
    for (int b = 0; b < 4; ++b) {
      auto* btn = new QPushButton(c.panel);
      btn->setGeometry(kLeft[b], 2, 31, 20);
      c.buttons[static_cast<std::size_t>(b)] = btn;
      connect(btn, &QPushButton::clicked, this, [this, k, b] { run(k, kDraw[b]); });
    }
    c.check = new QCheckBox(this);
    c.check->setGeometry(x + 138, 40, 14, 9);
    c.label = new QLabel(this);
    c.label->setGeometry(x + 138, 49, 14, 16);
    // The handlers below keep this pointer as long as the widgets live, so the row must stay at
    // the same address in the session.
    auto* row = &session_.sel.filter_rows.row[static_cast<std::size_t>(k)];
    // The caption is stored before Change_combo_f() because that call receives just the session
    // and the column number. The refresh() afterwards shows whatever it changed in the rows. The
    // box is editable, so this runs on typed characters as well as on picks.
    connect(c.kind, &QComboBox::currentTextChanged, this, [this, row, k](const QString& t) {
      if (refreshing_) return;
      row->kind_caption = view::from_qstring(t);
      selection::Change_combo_f(session_, k);
      refresh();
    });
    connect(c.mode, &QComboBox::currentTextChanged, this, [this, row](const QString& t) {
      if (!refreshing_) row->mode_caption = view::from_qstring(t);
    });
    connect(c.set, &QComboBox::currentTextChanged, this, [this, row](const QString& t) {
      if (!refreshing_) row->set_name = view::from_qstring(t);
    });
    // textEdited fires for user input but not for setText(), so these three need no check of
    // refreshing_.
    connect(c.min, &QLineEdit::textEdited, this, [row](const QString& t) { row->min_text = view::from_qstring(t); });
    connect(c.max, &QLineEdit::textEdited, this, [row](const QString& t) { row->max_text = view::from_qstring(t); });
    connect(c.mid, &QLineEdit::textEdited, this, [row](const QString& t) { row->mid_text = view::from_qstring(t); });
    connect(c.elf_min, &QComboBox::currentTextChanged, this, [this, row](const QString& t) {
      if (!refreshing_) row->elf_min = view::from_qstring(t);
    });
    connect(c.elf_max, &QComboBox::currentTextChanged, this, [this, row](const QString& t) {
      if (!refreshing_) row->elf_max = view::from_qstring(t);
    });
  }
}

// Moves the widgets build() has already made and leaves their connections alone. Columns are 157
// apart here, so column 2 starts at 37 + 157 = 194. The right-hand widgets are placed back from
// the column's width of 155: mode at x + 105 and mid at x + 81, where the set box (81 wide) ends.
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
  // Only the height changes, since the panels now reach down to 44 + 22 = 66.
  setFixedSize(width(), 67);
}

// Copies the session's rows to the widgets and never the other way. refreshing_ stays set
// throughout, so a combo handler that still fires returns without writing to its row.
void TForm4::refresh() {
  refreshing_ = true;
  const auto& bar = session_.sel.filter_rows;
  for (int k = 1; k <= 6; ++k) {
    Column& c = col_[static_cast<std::size_t>(k)];
    const auto& r = bar.row[static_cast<std::size_t>(k)];
    set_items(c.kind, bar.kinds, r.kind_caption);
    set_items(c.mode, bar.modes, r.mode_caption);
    set_items(c.elf_min, r.elf_items, r.elf_min);
    set_items(c.elf_max, r.elf_items, r.elf_max);
    {
      // Only the text is replaced here; the box keeps its list of items.
      const QSignalBlocker block(c.set);
      c.set->setEditText(view::to_qstring(r.set_name));
    }
    set_text(c.min, r.min_text);
    set_text(c.max, r.max_text);
    set_text(c.mid, r.mid_text);
    c.min->setVisible(r.min_shown);
    c.max->setVisible(r.max_shown);
    c.mid->setVisible(r.mid_shown);
    c.mode->setVisible(r.mode_shown);
    c.set->setVisible(r.set_shown);
    c.elf_min->setVisible(r.elf_min_shown);
    c.elf_max->setVisible(r.elf_max_shown);
    // Hiding the panel hides its four draw buttons too, as they are its children.
    c.panel->setVisible(r.in_use);
    c.label->setText(view::to_qstring(r.order_caption));
    c.label->setVisible(r.order_shown);
    c.label->setStyleSheet(r.order_red ? QStringLiteral("color: red") : QString());
    c.check->setVisible(r.check_shown);
  }
  setStyleSheet(bar.grey ? QStringLiteral("TForm4 { background: rgb(200, 200, 200); }") : QString());
  edit1_->setText(QString::number(session_.sel.sel_tol));
  refreshing_ = false;
}

// m is the column whose button was pressed. The mode goes into the session before the drawing
// call, which is handed only the session and m. Button 3 of column 2, for example, stores 12 and
// calls byouga_elem(session_, 2). Nothing is stored or drawn while the bar is disabled.
void TForm4::run(int m, int draw_mode) {
  if (!session_.sel.filter_rows.enabled) return;
  session_.view_panel.draw_mode = draw_mode;
  if (draw_mode < 10) selection::byouga_setten(session_, m);
  else selection::byouga_elem(session_, m);
  refresh();
}

// Stores the flag that run() tests and greys the widgets to match. Visibility is left to
// refresh(), so a hidden widget stays hidden when it is enabled again.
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

// The core prepares its state first, so that refresh() shows the result.
void TForm4::First_show() {
  selection::First_show(session_);
  refresh();
}

}  // namespace kv::ui
