/*
 * Builds the repeated-run controls under the parameter window's form and keeps them in step with
 * the session. Control goes out through one table of handler rows: typed texts and simple picks
 * are only stored, while the buttons and the pattern and range lists call the core and then
 * changed(), which tells the owner through after_. State comes back only through sync(), which
 * copies it to the widgets. The two setting panels and the file row get their place there, so
 * sync() has to run before the controls appear where they belong. The flag syncing_ links both
 * directions and keeps a refresh from reporting itself as a user action.
 */
#include "params/ui/repeat_panel.h"

#include <QComboBox>
#include <algorithm>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "common/params_state.h"
#include "params/grids.h"
#include "params/repeat.h"
#include "params/repeat_run.h"
#include "params/repeat_state.h"
#include "shell/ui/handler_links.h"
#include "platform/english_words.h"
#include "view/qt_text.h"

namespace kv::params::ui {
namespace {

// Red is in the lowest byte, green in the next and blue in the third: 0x0000FF is pure red,
// 0xFF0000 pure blue. Higher bits are dropped, so a negative "not set" value would turn into a
// real colour and must be tested before the call.
QColor colour_repeat_panel(int c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

QString style_of_repeat_panel(int bg, int fg) {
  return QStringLiteral("background-color: %1; color: %2;").arg(colour_repeat_panel(bg).name(), colour_repeat_panel(fg).name());
}

// The controls stand on two lines, at 2 and 26; the tallest on the second ends at 48, so 50 holds
// both. row_height() and sync() share this number so that the room reserved equals the frame
// drawn.
constexpr int kRowHeight = 50;

// Returns the pointer it was given, with its own type, so a widget is made, named and stored in
// one expression.
template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text, int x, int y, int width) {
  auto* l = named(new QLabel(text, parent), name);
  l->setGeometry(x, y, width, 21);
  return l;
}

}  // namespace

// The panel object and its three frames are children of form, and the controls are children of the
// frames, so Qt deletes them with the form and the raw pointers own nothing.
RepeatPanel::RepeatPanel(Session& s, QWidget* form, std::function<void()> after)
    : QObject(form), s_(s), after_(std::move(after)) {
  ParamWindow& w = s_.params.window;
  // Setting panel.
  panel8_ = named(new QFrame(form), "Panel8");
  // Without this the palette colour that sync() sets for the frame's background would not be
  // painted.
  panel8_->setAutoFillBackground(true);
  label8_ = named(new QLabel(QStringLiteral("繰返数   増分設定   増分  処理順"), panel8_), "Label8");
  label8_->setGeometry(4, 1, 192, 17);
  edit8z_ = named(new QLineEdit(panel8_), "Edit8Z");
  edit8z_->setGeometry(2, 19, 36, 21);
  combo1_ = named(new QComboBox(panel8_), "ComboBox1");
  // The position in this list is what window.combo1 stores (0 to 2), so the order must not change
  // alone.
  combo1_->addItems({QStringLiteral("増分"), QStringLiteral("終了値"), QStringLiteral("総増分")});
  combo1_->setGeometry(40, 19, 62, 21);
  edit9z_ = named(new QLineEdit(panel8_), "Edit9Z");
  edit9z_->setGeometry(104, 19, 56, 21);
  edit10z_ = named(new QLineEdit(panel8_), "Edit10Z");
  edit10z_->setGeometry(162, 19, 34, 21);
  panel10_ = named(new QPushButton(QStringLiteral("設定"), panel8_), "Panel10");
  panel10_->setGeometry(2, 41, 194, 18);
  // Pattern panel.
  panel9_ = named(new QFrame(form), "Panel9");
  panel9_->setAutoFillBackground(true);
  combo2_ = named(new QComboBox(panel9_), "ComboBox2");
  for (int k = 1; k <= 5; ++k) combo2_->addItem(QString::number(k));
  combo2_->setGeometry(2, 2, 56, 21);
  hozon_suu_pt_ = named(new QLabel(panel9_), "hozon_suu_pt");
  hozon_suu_pt_->setGeometry(2, 25, 56, 33);
  hozon_suu_pt_->setWordWrap(true);
  // File row.
  row_ = named(new QFrame(form), "RepeatRow");
  caption(row_, "Edit14", QStringLiteral("基本デ-タ名"), 2, 2, 70);
  edit12_ = named(new QLineEdit(row_), "Edit12");
  edit12_->setGeometry(74, 2, 110, 21);
  caption(row_, "Edit15", QStringLiteral("パス"), 190, 2, 28);
  edit13_ = named(new QLineEdit(row_), "Edit13");
  edit13_->setGeometry(220, 2, 200, 21);
  caption(row_, "edit16", QStringLiteral("派生デ-タ名"), 426, 2, 70);
  edit17_ = named(new QComboBox(row_), "Edit17");
  edit17_->addItems({view::to_qstring("_1 _2 _3 　と生成順に名前を付ける"), view::to_qstring("数値パラメータを接続して名前を付ける"),
                     view::to_qstring("数値パラメータ接続　 ＆　 _1 _2 _3  を付ける")});
  // Qt shows this text only while no entry is current, which is the case when sync() passes an
  // index of -1.
  edit17_->setPlaceholderText(view::to_qstring(platform::in_language(s_.app.eng_mode, "派生デ-タ名の設定")));
  edit17_->setGeometry(498, 2, 250, 21);
  combo3_ = named(new QComboBox(row_), "ComboBox3");
  combo4_ = named(new QComboBox(row_), "ComboBox4");
  for (int k = 1; k <= 5; ++k) {
    combo3_->addItem(QString::number(k));
    combo4_->addItem(QString::number(k));
  }
  combo3_->setGeometry(2, 26, 40, 21);
  combo4_->setGeometry(44, 26, 40, 21);
  hozon_suu_ = named(new QLabel(row_), "hozon_suu");
  hozon_suu_->setGeometry(88, 26, 110, 21);
  edit11_ = named(new QLineEdit(row_), "Edit11");
  // The text is output only: it has no handler row and comes from RepeatState at each sync().
  edit11_->setReadOnly(true);
  edit11_->setGeometry(200, 26, 300, 21);
  bitbtn2_ = named(new QPushButton(s_.app.eng_mode ? QStringLiteral("Pre-check") : QStringLiteral("事前チェック"), row_), "BitBtn2");
  bitbtn2_->setGeometry(504, 26, 90, 22);
  bitbtn3_ = named(new QPushButton(s_.app.eng_mode ? QStringLiteral("Save All") : QStringLiteral("連続保存"), row_), "BitBtn3");
  bitbtn3_->setGeometry(598, 26, 90, 22);
  // The frames are siblings, so the one table is applied to each of them, after all their controls
  // have been made and named.
  for (QWidget* root : {static_cast<QWidget*>(panel8_), static_cast<QWidget*>(panel9_), static_cast<QWidget*>(row_)})
    kv::ui::connect_rows(*root, handler_rows(), *this);
  (void)w;
}

// The table is static, so the span stays valid after the return. The functions capture nothing and
// reach the panel through their first argument.
std::span<const kv::ui::HandlerRow<RepeatPanel, RepeatCtl>> RepeatPanel::handler_rows() {
  using C = RepeatCtl;
  using app::Event;
  using kv::ui::Fired;
  // Typed texts and picked entries wait in the state for the buttons.
  static constexpr kv::ui::HandlerRow<RepeatPanel, C> rows[] = {
      {C::Edit8Z, Event::Edit, [](RepeatPanel& p, C, const Fired& f) { p.s_.params.window.edit8z = view::from_qstring(f.text); }},
      {C::ComboBox1, Event::Choose, [](RepeatPanel& p, C, const Fired& f) { p.s_.params.window.combo1 = f.index; }},
      {C::Edit9Z, Event::Edit, [](RepeatPanel& p, C, const Fired& f) { p.s_.params.window.edit9z = view::from_qstring(f.text); }},
      {C::Edit10Z, Event::Edit,
       [](RepeatPanel& p, C, const Fired& f) { p.s_.params.window.edit10z = view::from_qstring(f.text); }},
      {C::Panel10, Event::Click,
       [](RepeatPanel& p, C, const Fired&) {
         // The core handler comes first, so the owner's callback already finds the state it left.
         Panel10Click(p.s_);
         p.changed();
       }},
      {C::ComboBox2, Event::Choose,
       [](RepeatPanel& p, C, const Fired& f) {
         ComboBox2Click(p.s_, f.index);
         p.changed();
       }},
      {C::Edit12, Event::Edit, [](RepeatPanel& p, C, const Fired& f) { p.s_.params.file.edit12 = view::from_qstring(f.text); }},
      {C::Edit13, Event::Edit, [](RepeatPanel& p, C, const Fired& f) { p.s_.params.file.edit13 = view::from_qstring(f.text); }},
      {C::Edit17, Event::Choose, [](RepeatPanel& p, C, const Fired& f) { p.s_.params.file.edit17_index = f.index; }},
      {C::ComboBox3, Event::Choose,
       [](RepeatPanel& p, C, const Fired& f) {
         ComboBox3Click(p.s_, f.index);
         p.changed();
       }},
      {C::ComboBox4, Event::Choose,
       [](RepeatPanel& p, C, const Fired& f) {
         ComboBox4Click(p.s_, f.index);
         p.changed();
       }},
      {C::BitBtn2, Event::Click,
       [](RepeatPanel& p, C, const Fired&) {
         // Both buttons run the same routine; false is the pre-check, true the run that saves.
         renzoku_hozon(p.s_, false);
         p.changed();
       }},
      {C::BitBtn3, Event::Click,
       [](RepeatPanel& p, C, const Fired&) {
         renzoku_hozon(p.s_, true);
         p.changed();
       }},
  };
  static_assert(app::no_control_twice(rows));
  return rows;
}

// Follows the same flag as the row's visibility in sync(): 50 while the repeat settings are on,
// otherwise 0.
int RepeatPanel::row_height() const { return s_.params.k_set ? kRowHeight : 0; }

// Setting a widget's text or index can emit signals, so during sync() the owner is not called
// back. The guard covers the callback alone: a handler row has already done its own work when it
// gets here.
void RepeatPanel::changed() {
  if (syncing_) return;
  if (after_) after_();
}

// Copies the state to the widgets and never the other way. The arguments place the file row only;
// the two setting panels take their places from the state.
void RepeatPanel::sync(int top, int width) {
  syncing_ = true;
  ParamsState& ps = s_.params;
  ParamWindow& w = ps.window;
  RepeatState& rs = s_.part<RepeatState>();
  auto put = [](QWidget* q, const RowControl& c) {
    q->setGeometry(c.left, c.top, c.width, c.height);
    q->setVisible(c.visible);
  };
  put(panel8_, w.panel8);
  put(panel9_, w.panel9);
  // The grids and other children of the form could cover the panels, so both are lifted on each
  // refresh, Panel9 last and therefore on top where they overlap.
  panel8_->raise();
  panel9_->raise();
  panel8_->setEnabled(w.panel8_enabled);
  QPalette pal = panel8_->palette();
  // A negative colour in RepeatState means none of its own, and the window's colour is used.
  // Panel9 takes the window's colour in either case.
  pal.setColor(QPalette::Window, colour_repeat_panel(rs.panel8_colour >= 0 ? rs.panel8_colour : w.panel8_colour));
  panel8_->setPalette(pal);
  pal = panel9_->palette();
  pal.setColor(QPalette::Window, colour_repeat_panel(w.panel8_colour));
  panel9_->setPalette(pal);
  label8_->setStyleSheet(QStringLiteral("color: %1;").arg(colour_repeat_panel(w.label_colour).name()));
  // Writes only a text that differs, because setText moves the cursor to the end and would disturb
  // someone typing in the box.
  auto text = [](QLineEdit* e, const std::string& t) {
    const QString q = view::to_qstring(t);
    if (e->text() != q) e->setText(q);
  };
  text(edit8z_, w.edit8z);
  text(edit9z_, w.edit9z);
  text(edit10z_, w.edit10z);
  edit9z_->setStyleSheet(rs.edit9z_blue ? QStringLiteral("color: blue;") : QStringLiteral("color: black;"));
  edit10z_->setStyleSheet(style_of_repeat_panel(rs.edit10z_colour, rs.edit10z_white_text ? kWhite : 0));
  combo1_->setCurrentIndex(std::clamp(w.combo1, 0, 2));
  // Patterns count from 1 and list positions from 0: pattern 3 selects position 2. The clamp comes
  // first, so 0 gives position 0 and 9 gives position 4.
  combo2_->setCurrentIndex(std::clamp(w.pattern, 1, 5) - 1);
  combo2_->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour_repeat_panel(w.combo2_colour).name()));
  hozon_suu_pt_->setText(view::to_qstring(rs.hozon_suu_pt));
  hozon_suu_pt_->setStyleSheet(QStringLiteral("color: %1;").arg(colour_repeat_panel(rs.hozon_suu_pt_colour).name()));
  // File row.
  row_->setGeometry(0, top, width, kRowHeight);
  row_->setVisible(ps.k_set);
  text(edit12_, ps.file.edit12);
  text(edit13_, ps.file.edit13);
  edit12_->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                             .arg(colour_repeat_panel(ps.file.edit12_colour).name(), ps.file.edit12_blue_text ? QStringLiteral("blue") : QStringLiteral("black")));
  // Not clamped like the other lists, so that -1 can leave the list without a choice.
  edit17_->setCurrentIndex(ps.file.edit17_index);
  combo3_->setCurrentIndex(std::clamp(rs.combo3, 0, 4));
  combo4_->setCurrentIndex(std::clamp(rs.combo4, 0, 4));
  hozon_suu_->setText(view::to_qstring(rs.hozon_suu));
  text(edit11_, rs.edit11);
  // As a child of the row the summary box appears only when the row is visible too.
  edit11_->setVisible(rs.edit11_shown);
  edit11_->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour_repeat_panel(rs.edit11_colour).name()));
  // From here on user actions are reported again; a return added above would have to clear the
  // flag as well.
  syncing_ = false;
}

}  // namespace kv::params::ui
