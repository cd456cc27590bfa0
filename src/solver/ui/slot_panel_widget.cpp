/*
 * Builds two neighbouring panels with a row for each of eight run slots and keeps them equal to
 * the slot table in the session. Controls are made once, registered by name in controls_ and
 * looked up there afterwards. A user action goes through handler_rows to a step on the session,
 * then to after, which tells the owner and calls refresh. refresh recomputes places, texts,
 * colours and visibility from the session, with filling_ set so that its own writes are not taken
 * for choices. The class is a plain QObject, so the panels belong to the parent widget.
 */
#include "solver/ui/slot_panel_widget.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <cmath>
#include <optional>

#include "flows/result_read.h"
#include "main_window/batch_panel_close.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/panel_button.h"
#include "platform/english_words.h"
#include "platform/paths.h"
#include "results/contour_captions.h"
#include "shell/batch_start.h"
#include "shell/ui/handler_links.h"
#include "shell/shell_state.h"
#include "solver/batch_panel.h"
#include "solver/run_slot.h"
#include "solver/slot_panel.h"
#include "solver/slot_panel_handlers.h"
#include "solver/slot_register.h"
#include "solver/solver_state.h"
#include "view/qt_text.h"

namespace kv::solver::ui {

using kv::ui::set_sheet;
using kv::ui::set_shown;
namespace {

// The colours are packed with red in the lowest byte, then green, then blue. For example 0x00FF80
// gives rgb(128,255,0).
QString css(int bg, int font) {
  return QStringLiteral("background-color: rgb(%1,%2,%3); color: rgb(%4,%5,%6);")
      .arg(bg & 255).arg((bg >> 8) & 255).arg((bg >> 16) & 255)
      .arg(font & 255).arg((font >> 8) & 255).arg((font >> 16) & 255);
}

std::string num(int k) { return std::to_string(k); }

// Anything but a line edit, null included, is passed over. An equal text is not written again,
// which spares the cursor and selection.
void set_text(QWidget* w, const std::string& cp932) {
  const QString t = view::to_qstring(cp932);
  if (auto* e = qobject_cast<QLineEdit*>(w); e && e->text() != t) e->setText(t);
}

}  // namespace

// Makes a control and registers it under its object name. Names must be unique, because a second
// control of the same name would take over the entry in controls_ and the first would no longer be
// refreshed.
template <class T>
T* SlotPanelWidget::add(const char* type_name, const std::string& name, QWidget* parent) {
  (void)type_name;
  auto* w = new T(parent);
  w->setObjectName(QString::fromStdString(name));
  // The main window's mirror leaves the places of these controls to this panel.
  w->setProperty("kv_own_layout", true);
  controls_[name] = w;
  return w;
}

// The frames come first as parents, then the controls, then the handler rows, and refresh last,
// since it casts and dereferences controls by name without testing them.
SlotPanelWidget::SlotPanelWidget(Session& s, QWidget* parent) : QObject(parent), s_(s) {
  auto frame = [&](const char* name, QWidget* p) {
    auto* f = new QFrame(p);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setAutoFillBackground(true);
    controls_[name] = f;
    return f;
  };
  QFrame* panel = frame("Batch_Panel", parent);
  QFrame* panel2 = frame("Batch_Panel2", parent);
  QFrame* inner = frame("batch_Panel_n", panel);
  QFrame* inner2 = frame("batch_Panel_n2", panel2);
  // The inner frames are marked by hand because frame, unlike add, does not set the property. The
  // two outer panels stay unmarked, as the main window places them.
  inner->setProperty("kv_own_layout", true);
  inner2->setProperty("kv_own_layout", true);
  panel->hide();
  panel2->hide();
  auto label = [&](const char* name, QWidget* p, const char16_t* text) {
    auto* l = add<QLabel>("label", name, p);
    l->setText(QString::fromUtf16(text));
    return l;
  };
  label("batch_label_1", inner, u"ファイル名");
  label("Batch_label_Y1", inner, u"ダブルクリック⇒読込  容量（KB）");
  // The edition decides these captions once. refresh replaces the two of the second panel later
  // when the other edition runs in English.
  const bool rn = s_.app.edition == Edition::RNVetch;
  label("batch_label_2", inner2, rn ? u"熱応力解析" : u"バッチ編集ファイル");
  label("Batch_label_Y2", inner2, rn ? u"ダブルクリック読込 容量(KB)" : u"バッチファイル");
  label("batch_label_c", inner2, u"Iterative ScaLING");
  // The batch file made last: a caption and its path over the heading row.
  for (const char* n : {"batch_label_A", "batch_label_B"}) {
    QLabel* l = label(n, inner, u"バッチファイル");
    // The labels lie over the column headings, which would show through without a filled
    // background.
    l->setAutoFillBackground(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->hide();
  }
  // Slots count from 1, and the control names are a prefix plus that number, such as "bfe3".
  // refresh puts the same names together, so prefixes must be changed in both places.
  for (int k = 1; k <= 8; ++k) {
    add<QCheckBox>("check", "cdata_" + num(k), inner);
    // A double click on a slot's box is its handler's alone.
    for (const char* box : {"bfe", "jika", "you"}) {
      auto* e = add<kv::ui::ClickEdit>("edit", box + num(k), inner);
      e->setReadOnly(true);
      e->set_double_click_selects(false);
    }
    // Plain and read-only: this box has no handler row.
    add<QLineEdit>("edit", "Static_" + num(k), inner2)->setReadOnly(true);
    for (const char* box : {"syou", "stime"}) {
      auto* e = add<kv::ui::ClickEdit>("edit", box + num(k), inner2);
      e->setReadOnly(true);
      e->set_double_click_selects(false);
    }
  }
  auto button = [&](const char* name, const char16_t* text) {
    add<QPushButton>("button", name, panel)->setText(QString::fromUtf16(text));
  };
  button("B_shokyo", u"パネル消去");
  button("button7", u"登録クリア");
  button("batch_inf", u"バッチ情報");
  button("B_Start", u"計算開始");
  add<QCheckBox>("check", "CheckBox2", panel)->setText(QStringLiteral("バッチ情報"));
  auto* teisi = add<QLabel>("label", "B_teisi", panel);
  teisi->setText(QStringLiteral("計　算　中 "));
  teisi->setAlignment(Qt::AlignCenter);
  add<QLabel>("label", "StatusBar2", panel);
  // The analysis kind: two groups of two.
  QFrame* p5 = frame("Panel5", panel2);
  p5->setProperty("kv_own_layout", true);
  auto radio = [&](const char* name, const char16_t* text, QButtonGroup* g) {
    auto* r = add<QRadioButton>("radio", name, p5);
    r->setText(QString::fromUtf16(text));
    g->addButton(r);
  };
  // All four radios share one parent, where Qt would let just one of them be checked. The two
  // groups keep the analysis choice and the temperature choice independent.
  auto* kind = new QButtonGroup(this);
  auto* ondo = new QButtonGroup(this);
  radio("radio_Stress", u"熱応力解析を行う", kind);
  radio("Radio_netu_nomi", u"熱応力解析を行わない（伝熱のみ）", kind);
  radio("save_ondo_radio", u"温度データを残す", ondo);
  radio("Delete_ondo_radio", u"温度データを消去", ondo);
  for (QFrame* root : {panel, panel2})
    kv::ui::connect_rows(*root, handler_rows(), *this);
  refresh();
}

// A row ending in 8 serves eight controls in a row, and its handler works out the slot from the
// distance to the first one. The members of a family must therefore stay consecutive in SlotCtl:
// the control two places after jika1 gives 2 % 8 + 1 = 3, slot 3.
std::span<const kv::ui::HandlerRow<SlotPanelWidget, SlotCtl>> SlotPanelWidget::handler_rows() {
  using C = SlotCtl;
  using W = SlotPanelWidget;
  using app::Event;
  using kv::ui::Fired;
  // The slot's number within its family of eight.
  static constexpr auto slot = [](C c, C first) { return (static_cast<int>(c) - static_cast<int>(first)) % 8 + 1; };
  // A button's step, then the panel shows the state.
  static constexpr auto click = [](W& w, auto f) {
    f(w.s_);
    w.after();
  };
  // What refresh writes into the boxes and radios is no user's choice.
  static constexpr auto by_user = [](const W& w) { return !w.filling_; };
  static constexpr auto result_box = [](W& w, C c, const Fired&) {
    // Serves both the jika and the you boxes, counted from jika1 in both cases. The remainder
    // yields the right slot for a you box only if you1 lies a whole multiple of eight places after
    // jika1.
    app::Dread_k(w.s_, slot(c, C::jika1), 2);
    w.after();
  };
  static constexpr kv::ui::HandlerRow<W, C> rows[] = {
      {C::cdata_1, Event::Toggle,
       [](W& w, C c, const Fired& f) {
         // setChecked in refresh also fires the toggle, and without this test it would be handled
         // as a click.
         if (!by_user(w)) return;
         cdata_Click(w.s_, static_cast<int>(c) - static_cast<int>(C::cdata_1) + 1, f.on);
         w.after();
       },
       8},
      {C::B_shokyo, Event::Click, [](W& w, C, const Fired&) { click(w, app::B_shokyoClick); }},
      {C::button7, Event::Click, [](W& w, C, const Fired&) { click(w, Button7Click); }},
      {C::batch_inf, Event::Click, [](W& w, C, const Fired&) { click(w, batch_infClick); }},
      {C::B_Start, Event::Click, [](W& w, C, const Fired&) { click(w, app::B_StartClick); }},
      {C::CheckBox2, Event::Toggle,
       [](W& w, C, const Fired& f) {
         if (!by_user(w)) return;
         // Stored first, because CheckBox2Click gets only the session.
         w.s_.solver.slot_tab.panel.check_box2_checked = f.on;
         click(w, CheckBox2Click);
       }},
      {C::radio_Stress, Event::Click,
       [](W& w, C, const Fired&) {
         if (by_user(w)) click(w, radio_StressClick);
       }},
      {C::Radio_netu_nomi, Event::Click,
       [](W& w, C, const Fired&) {
         if (by_user(w)) click(w, Radio_netu_nomiClick);
       }},
      {C::save_ondo_radio, Event::Click,
       [](W& w, C, const Fired&) {
         if (!by_user(w)) return;
         // Both temperature radios write this one flag, and refresh derives the two button states
         // from it.
         w.s_.solver.slot_tab.panel.save_ondo = true;
         w.after();
       }},
      {C::Delete_ondo_radio, Event::Click,
       [](W& w, C, const Fired&) {
         if (!by_user(w)) return;
         w.s_.solver.slot_tab.panel.save_ondo = false;
         w.after();
       }},
      {C::bfe1, Event::DoubleClick,
       [](W& w, C c, const Fired&) {
         // When refused, nothing at all happens, not even after.
         if (!bfe_dbl_click_allowed(w.s_)) return;
         const SlotTable& st = w.s_.solver.slot_tab;
         // Stays empty when no dialog is installed; bfeDblClick is called all the same and has to
         // cope with an empty choice.
         std::optional<std::string> chosen;
         if (w.s_.win.form.open_dialog) chosen = w.s_.win.form.open_dialog(w.s_, {dyomi_filter(w.s_), 1, st.input_folder});
         bfeDblClick(w.s_, slot(c, C::bfe1), chosen);
         w.after();
       },
       8},
      {C::jika1, Event::DoubleClick, result_box, 8},
      {C::you1, Event::DoubleClick, result_box, 8},
      // A slot's result-time box shares its result-size box's handler.
      {C::syou1, Event::DoubleClick,
       [](W& w, C c, const Fired&) {
         // The last argument is 4 for the second panel's boxes, against 2 in result_box for the
         // first panel's.
         app::Dread_k(w.s_, slot(c, C::syou1), 4);
         w.after();
       },
       8},
      {C::stime1, Event::DoubleClick,
       [](W& w, C c, const Fired&) {
         // Counted from syou1 although the control is a stime box, so the two families must lie a
         // multiple of eight apart in SlotCtl, with stime1 after syou1.
         app::Dread_k(w.s_, slot(c, C::syou1), 4);
         w.after();
       },
       8},
  };
  static_assert(app::no_control_twice(rows));
  return rows;
}

// Gives null for a name that was not registered.
QWidget* SlotPanelWidget::control(const std::string& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second.data();
}

// The owner is told before the refresh, so whatever it alters in the session or in the outer
// panel's position is picked up at once.
void SlotPanelWidget::after() {
  if (changed) changed();
  refresh();
}

// Negative sizes become 0, an unknown name is ignored, and an unchanged geometry is not set again.
void SlotPanelWidget::place(const std::string& name, int left, int top, int width, int height) {
  if (QWidget* w = control(name)) {
    const QRect r(left, top, std::max(width, 0), std::max(height, 0));
    if (w->geometry() != r) w->setGeometry(r);
  }
}

void SlotPanelWidget::place_batch_labels() {
  const SolverState& sv = s_.solver;
  auto* a = static_cast<QLabel*>(control("batch_label_A"));
  auto* b = static_cast<QLabel*>(control("batch_label_B"));
  const std::string& path = sv.batch_label_b;
  // Only a path with a drive prefix is translated for display; other text is shown as stored.
  const QString shown = view::to_qstring(platform::has_drive_prefix(path) ? platform::shown_path(path, s_.app.drive_root) : path);
  if (sv.batch_label_shown && b->text() != shown) b->setText(shown);
  // Both reach down to the first slot box; the caption keeps its design
  // width unless its words need more.
  const int h = sv.slot_tab.panel.file_top - 1;
  const int aw = std::max(62, a->sizeHint().width());
  place("batch_label_A", 135, 1, aw, h);
  // The first estimate counts the bytes of the stored path. The size hint measures the text really
  // shown, so a translation that came out longer still fits.
  const int bw = std::max(results::define_waku_nagasa(b->font().pointSize(), static_cast<int>(path.size()), b->font().pointSize()),
                          b->sizeHint().width());
  // One pixel after the caption: with its width at 62 the path starts at 198.
  place("batch_label_B", 135 + aw + 1, 1, bw, h);
  for (QLabel* l : {a, b}) {
    set_shown(l, sv.batch_label_shown);
    if (sv.batch_label_shown) l->raise();
  }
}

void SlotPanelWidget::refresh() {
  // Stays set until the last line, so a return in between would make the boxes ignore the user.
  filling_ = true;
  const SlotTable& st = s_.solver.slot_tab;
  const SlotPanelLayout& p = st.panel;
  const bool rn = s_.app.edition == Edition::RNVetch;
  // The outer panels: the main window places them; their sizes and visibility come from here.
  if (QWidget* outer = control("Batch_Panel")) {
    // Only the size is set, because the position belongs to the main window. The second panel
    // hangs on it with a gap of one pixel: x 10 and width 300 put it at 311. It is shown only when
    // both flags are set.
    outer->resize(p.panel_width, p.panel_height);
    set_shown(outer, st.panel_shown);
    if (QWidget* outer2 = control("Batch_Panel2")) {
      outer2->setGeometry(outer->x() + p.panel_width + 1, outer->y(), p.panel2_width, p.panel_height);
      set_shown(outer2, st.panel_shown && st.panel2_shown);
    }
  }
  place("batch_Panel_n", 4, 2, p.inner_width, p.inner_height);
  place("batch_Panel_n2", 4, 2, p.inner2_width, p.inner_height);
  const int h = p.row_height - 1;
  const RunRows& running = s_.part<RunRows>();
  for (int k = 1; k <= 8; ++k) {
    const auto uk = static_cast<std::size_t>(k);
    const SlotRow& r = st.rows[uk];
    // With file_top 20 and a pitch of 18, slot 3 starts at 20 + 18 * 2 = 56.
    const int top = p.file_top + p.row_pitch * (k - 1);
    const bool row = p.row_shown[uk];
    const std::string n = num(k);
    place("cdata_" + n, p.check_left, top + 2, 16, 16);
    // A running row's file box reaches over its time and size boxes.
    const bool run = running.running[uk];
    // The running width goes from the file box's left edge to the size column's right edge. With
    // file_left 25, size_left 200 and size_width 60 that is 235. The two boxes it covers are
    // hidden below.
    place("bfe" + n, p.file_left, top, run ? p.size_left + p.size_width - p.file_left : p.file_width, h);
    place("jika" + n, p.time_left, top, p.time_width, h);
    place("you" + n, p.size_left, top, p.size_width, h);
    place("Static_" + n, p.static_left, top, p.static_width, h);
    place("stime" + n, p.stime_left, top, p.time_width, h);
    place("syou" + n, p.size2_left, top, p.size2_width, h);
    auto* check = static_cast<QCheckBox*>(control("cdata_" + n));
    set_shown(check, row && r.check_shown);
    if (check->isChecked() != r.checked) check->setChecked(r.checked);
    for (const char* box : {"bfe", "Static_", "syou", "stime"}) set_shown(control(box + n), row);
    for (const char* box : {"jika", "you"}) set_shown(control(box + n), row && !run);
    set_text(control("bfe" + n), r.name);
    // The label takes the place of the time as long as there is no time.
    set_text(control("jika" + n), r.time.empty() ? r.label : r.time);
    set_text(control("you" + n), r.size);
    // The second panel's boxes serve two purposes: the edition picks which field fills this one,
    // and further down which background colours apply. The font colour is make_font in both.
    set_text(control("Static_" + n), rn ? r.static_name : r.batch_make);
    set_text(control("syou" + n), r.batch_file);
    set_text(control("stime" + n), r.static_time);
    set_sheet(control("bfe" + n), css(r.name_bg, r.name_font));
    set_sheet(control("jika" + n), css(r.label_bg, r.label_font));
    set_sheet(control("you" + n), css(r.size_bg, r.size_font));
    set_sheet(control("Static_" + n), css(rn ? r.static_bg : r.make_bg, r.make_font));
    set_sheet(control("syou" + n), css(rn ? r.static_size_bg : r.file_bg, kBlack));
    set_sheet(control("stime" + n), css(rn ? r.static_time_bg : r.time_bg, kBlack));
  }
  // Headings over their columns; the main edition's second panel has English ones.
  if (!rn && s_.app.eng_mode) {
    // Must come before the width measurements below, which depend on the text.
    static_cast<QLabel*>(control("batch_label_2"))->setText(QStringLiteral("Batch Arrange File"));
    static_cast<QLabel*>(control("Batch_label_Y2"))->setText(QStringLiteral("Batch File"));
  }
  auto* y1 = control("Batch_label_Y1");
  const int y1w = y1->sizeHint().width();
  // The file column's heading ends where the size column's begins.
  const int y1_left = p.inner_width - y1w - 3;
  // With inner_width 300 and a heading 150 wide, y1_left is 147. With time_left 140 and file_left
  // 25 the width is min(140, 145) - 25 = 115, but not less than the caption needs.
  const int l1w = std::max(std::min(p.time_left, y1_left - 2) - p.file_left, control("batch_label_1")->sizeHint().width());
  place("batch_label_1", p.file_left, p.heading_top, std::max(l1w, 0), 14);
  place("Batch_label_Y1", y1_left, p.heading_top, y1w, 14);
  const int l2w = control("batch_label_2")->sizeHint().width();
  // Centred over its column, yet not left of 140: static_left 100, width 90 and a caption of 50
  // give 120, which is raised to 140.
  place("batch_label_2", std::max(p.static_left + (p.static_width - l2w) / 2, 140), p.heading_top, l2w, 14);
  const int y2w = control("Batch_label_Y2")->sizeHint().width();
  place("Batch_label_Y2", p.inner2_width - y2w - 5, p.heading_top, y2w, 14);
  place("batch_label_c", 6, p.heading_top, control("batch_label_c")->sizeHint().width(), 14);
  place_batch_labels();
  // The button row under the rows.
  const int top = p.button_top + 2;
  // Each button starts where the one before ends. A button_width of 70 gives 5, 75 and 145, and
  // the check box follows at 221.
  place("B_shokyo", 5, top, p.button_width, 18);
  place("button7", 5 + p.button_width, top, p.button_width, 18);
  place("batch_inf", 5 + 2 * p.button_width, top, p.button_width, 18);
  place("CheckBox2", 5 + 3 * p.button_width + 6, top, 90, 18);
  place("B_Start", p.start_left, top, p.start_width, 18);
  place("B_teisi", p.teisi_left, top + 1, p.teisi_width, 18);
  // At most 400 wide and otherwise 8 less than the panel; the height of 17 leaves two pixels below
  // it.
  place("StatusBar2", 4, p.panel_height - 19, std::min(400, p.panel_width - 8), 17);
  set_shown(control("CheckBox2"), p.check_box2_shown);
  static_cast<QCheckBox*>(control("CheckBox2"))->setChecked(p.check_box2_checked);
  // The model-generator edition shows this button whatever the flag says.
  set_shown(control("batch_inf"), p.batch_inf_shown || rn);
  set_shown(control("B_teisi"), s_.solver.b_teisi_shown);
  for (const char* n : {"B_Start", "B_shokyo", "button7"}) set_shown(control(n), app::sw_named(s_, n).visible);
  // A deck's path as the user's system names it.
  if (auto* sb = qobject_cast<QLabel*>(control("StatusBar2")))
    sb->setText(view::to_qstring(platform::has_drive_prefix(st.status_bar2) ? platform::shown_path(st.status_bar2, s_.app.drive_root)
                                                                            : st.status_bar2));
  // Pressed looks: "登録クリア" while it asks; batch_inf while the second panel is shown by it.
  set_sheet(control("button7"), p.button7_pressed ? QStringLiteral("background-color: rgb(55,25,25); color: white;") : QString());
  const auto& d = s_.app.settings.design_rgb;
  // A fifth of each colour part, rounded to the nearest whole number: 200 becomes 40 and 33
  // becomes 7. The result is a dark shade of the design colour under white text.
  const auto fifth = [](int c) { return static_cast<int>(std::lround(0.2 * c)); };
  set_sheet(control("batch_inf"), p.batch_inf_lowered ? QStringLiteral("background-color: rgb(%1,%2,%3); color: white;")
                                                          .arg(fifth(d[40])).arg(fifth(d[41])).arg(fifth(d[42]))
                                                    : QString());
  // The analysis kind, for the model-generator edition only.
  place("Panel5", 0, p.panel5_top, p.panel5_width, p.panel5_height);
  place("radio_Stress", 4, 2, std::max(p.ondo_left - 8, 0), 16);
  place("Radio_netu_nomi", 4, 19, std::max(p.ondo_left - 8, 0), 16);
  place("save_ondo_radio", p.ondo_left, 2, 136, 16);
  place("Delete_ondo_radio", p.ondo_left, 19, 136, 16);
  auto radio = [this](const char* n) { return static_cast<QRadioButton*>(control(n)); };
  // Qt ignores unchecking the checked button of an exclusive group; it is checking the other one
  // that switches. Each pair is therefore written in full, so that one of its two calls passes
  // true.
  radio("radio_Stress")->setChecked(st.radio_stress);
  radio("Radio_netu_nomi")->setChecked(!st.radio_stress);
  radio("save_ondo_radio")->setChecked(p.save_ondo);
  radio("Delete_ondo_radio")->setChecked(!p.save_ondo);
  radio("radio_Stress")->setEnabled(rn);
  radio("Radio_netu_nomi")->setEnabled(rn);
  // Needs both the edition and its own flag, unlike the two analysis radios, which depend on the
  // edition alone.
  radio("save_ondo_radio")->setEnabled(rn && p.save_ondo_enabled);
  radio("Delete_ondo_radio")->setEnabled(rn && p.delete_ondo_enabled);
  filling_ = false;
}

}  // namespace kv::solver::ui
