/*
 * Runs the small tool window in which arrow heads, the X-axis scheme and the fixed-point marks are
 * designed. The session's axis_dialog record holds the values: the handlers write it or call the
 * core functions, and refresh copies it back to the controls. The constructor puts refresh into
 * that record as a callback and the destructor takes it out, so core code can have the window
 * redrawn while it exists. The refreshing_ flag keeps texts written by refresh from coming back as
 * user input.
 */
#include "view_control/ui/mark_design_dialog.h"

#include <QComboBox>
#include <algorithm>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <functional>

#include "common/view_panel_state.h"
#include "view_control/axis_display.h"
#include "view_control/colour_settings.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/panel_button.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"
#include "view_control/axis_design_handlers.h"

namespace kv::ui {
namespace {

// A negative look colour keeps the background the label has now; the font colour has no such case
// and is converted as it is.
void show_look(QLabel* b, const app::ButtonLook& l) {
  b->setFrameShadow(l.lowered ? QFrame::Sunken : QFrame::Raised);
  set_colours(b, l.colour < 0 ? b->palette().color(QPalette::Window) : qcolour(l.colour), qcolour(l.font));
}

QLabel* label_mark_design_dialog(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

QLineEdit* edit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

// The sample arrow heads of a scheme: filled on the left, outline on the right.
QPixmap arrow_samples(const QColor& c) {
  // Same size as the labels build gives these pictures, so nothing is cut. Both shafts lie on row
  // 17, with the tips at x = 38 and x = 80.
  QPixmap pm(84, 34);
  // A new pixmap holds undefined pixels, so it is filled before the painter starts.
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setPen(c);
  p.drawLine(4, 17, 30, 17);
  p.setBrush(c);
  p.drawPolygon(QPolygon({QPoint(38, 17), QPoint(26, 10), QPoint(26, 24)}));
  p.setBrush(Qt::NoBrush);
  p.drawLine(46, 17, 72, 17);
  p.drawLine(80, 17, 68, 10);
  p.drawLine(80, 17, 68, 24);
  return pm;
}

}  // namespace

// The constructor does the same step unless made_later is set, so a caller passing true must have
// run this first.
void TForm5::make_state(Session& s) { app::axis_dialog_create(s); }

// The order matters: build makes the controls that english_texts and refresh write to, and the
// state is made before refresh reads it.
TForm5::TForm5(Session& session, QWidget* parent, bool made_later) : QWidget(parent, Qt::Tool), s_(session) {
  setObjectName(QStringLiteral("Form5"));
  setWindowTitle(QStringLiteral("局所円筒座標軸 寸法-デザイン設定"));
  build();
  if (s_.app.eng_mode) english_texts();
  if (!made_later) make_state(s_);
  // The record has one slot for this callback, so a second window on the same session would take
  // it over.
  s_.view_panel.display.axis_dialog.refresh = [this] { refresh(); };
  refresh();
}

// The callback holds this, so it must go with the window; the session has to be alive still at
// this point.
TForm5::~TForm5() { s_.view_panel.display.axis_dialog.refresh = nullptr; }

void TForm5::build() {
  panel1_ = new QFrame(this);
  panel1_->setObjectName(QStringLiteral("Panel1"));
  panel1_->setFrameShape(QFrame::Panel);
  // The height of 10 is only a start value; the resize after panel7_ sets the real one.
  panel1_->setGeometry(3, 3, 250, 10);
  panel2_ = new QFrame(panel1_);
  panel2_->setObjectName(QStringLiteral("Panel2"));
  panel2_->setFrameShape(QFrame::Panel);
  panel2_->setGeometry(4, 18, 242, 150);
  panel7_ = new QFrame(panel1_);
  panel7_->setObjectName(QStringLiteral("Panel7"));
  panel7_->setFrameShape(QFrame::Panel);
  // Wide enough for the English caption over the two boxes at 8 points.
  panel7_->setGeometry(4, 186, 262, 56);
  // bottom() is the last pixel inside: 186 + 56 - 1 = 241, so the panel becomes 241 + 1 + 3 = 245
  // high.
  panel1_->resize(270, panel7_->geometry().bottom() + 1 + 3);

  label4_ = label_mark_design_dialog(panel1_, "Label4", QStringLiteral("円筒座標軸"));
  label4_->setGeometry(6, 4, 120, 14);
  label7_ = label_mark_design_dialog(panel1_, "Label7", QStringLiteral("円筒・全体座標軸"));
  label7_->setGeometry(128, 4, 116, 14);
  label5_ = label_mark_design_dialog(panel1_, "Label5", QStringLiteral("拘束点"));
  label5_->setGeometry(6, 172, 200, 14);
  set_colours(label4_, palette().color(QPalette::Window), QColor(0, 0, 255));
  set_colours(label7_, palette().color(QPalette::Window), QColor(0, 128, 0));

  // Length and angle in one column; the X-axis scheme under them.
  label2_ = label_mark_design_dialog(panel2_, "Label2", QStringLiteral("矢印全長"));
  label2_->setGeometry(6, 4, 90, 14);
  edit1_ = edit(panel2_, "Edit1");
  edit1_->setGeometry(6, 17, 70, 20);
  label9_ = label_mark_design_dialog(panel2_, "Label9", QStringLiteral(" 矢印角度"));
  label9_->setGeometry(6, 43, 90, 14);
  edit5_ = edit(panel2_, "Edit5");
  edit5_->setGeometry(6, 56, 70, 20);
  ume_ = new QRadioButton(QStringLiteral("塗りつぶし"), panel2_);
  ume_->setObjectName(QStringLiteral("radio_yaji_ume"));
  ume_->setGeometry(100, 4, 120, 16);
  sen_ = new QRadioButton(QStringLiteral("線"), panel2_);
  sen_->setObjectName(QStringLiteral("Radio_yaji_sen"));
  sen_->setGeometry(100, 22, 120, 16);
  blue_panel_ = label_mark_design_dialog(panel2_, "Blue_panel", {});
  blue_panel_->setGeometry(100, 42, 84, 34);
  blue_panel_->setPixmap(arrow_samples(QColor(0, 0, 255)));
  // Lies on exactly the same rectangle as blue_panel_; refresh shows one of the two and hides the
  // other.
  red_panel_ = label_mark_design_dialog(panel2_, "Red_panel", {});
  red_panel_->setGeometry(100, 42, 84, 34);
  red_panel_->setPixmap(arrow_samples(QColor(255, 0, 0)));
  xjiku_panel_ = caption_panel(panel2_, "Xjiku_panel");
  xjiku_panel_->setText(QStringLiteral("X軸  配色"));
  xjiku_panel_->setGeometry(6, 88, 70, 20);
  xjiku_combo_ = new QComboBox(panel2_);
  xjiku_combo_->setObjectName(QStringLiteral("xjiku_combo"));
  xjiku_combo_->addItems({QStringLiteral("Blue"), QStringLiteral("Red")});
  xjiku_combo_->setGeometry(77, 88, 184 - 77, 20);

  set_ = new PanelButton(panel2_, "Panel5");
  set_->setText(QStringLiteral("設定"));
  set_->setGeometry(190, 96, 48, 24);
  close_ = new PanelButton(panel2_, "Panel4");
  close_->setText(QStringLiteral("閉じる"));
  close_->setGeometry(190, 122, 48, 24);

  label3_ = label_mark_design_dialog(panel7_, "Label3", QStringLiteral("拘束点図示長さ（幅）       角度"));
  label3_->setGeometry(6, 2, 254, 14);
  edit6_ = edit(panel7_, "Edit6");
  edit6_->setGeometry(6, 16, 60, 20);
  edit7_ = edit(panel7_, "Edit7");
  edit7_->setGeometry(120, 16, 60, 20);
  label6_ = label_mark_design_dialog(panel7_, "Label6", QStringLiteral("5～50を指定          30～120を指定"));
  label6_->setGeometry(6, 38, 230, 14);

  zen_prepo_ = new QComboBox(this);
  zen_prepo_->setObjectName(QStringLiteral("Zen_PrePo_combo"));
  zen_prepo_->addItems({QStringLiteral("全般"), QStringLiteral("要素向き"), QStringLiteral("ポスト")});
  zen_prepo_->hide();

  // Joined before the constructor's refresh, so the texts written there already fire the edit
  // rows; the flag in refresh holds them off.
  connect_rows(*this, handler_rows(), *this);

  // The window follows panel1_ at (3, 3): 272 + 1 + 6 = 279 wide and 247 + 1 + 6 = 254 high. A
  // larger panel7_ enlarges it without a change here.
  setFixedSize(panel1_->geometry().right() + 1 + 6, panel1_->geometry().bottom() + 1 + 6);
}

std::span<const HandlerRow<TForm5, app::AxisCtl>> TForm5::handler_rows() {
  using C = app::AxisCtl;
  using app::Event;
  // A box's text the refresh writes is not the user's.
  static constexpr auto edited = [](TForm5& w, std::string app::AxisDialog::*field, const Fired& f) {
    // Without this return setText would store the text and call refresh again from inside refresh.
    if (w.refreshing_) return;
    w.s_.view_panel.display.axis_dialog.*field = view::from_qstring(f.text);
    // Gets only the session, so the new text must already stand in the record.
    app::axis_dialog_changed(w.s_);
    w.refresh();
  };
  static constexpr auto arrow_head = [](TForm5& w, C, const Fired&) {
    auto& d = w.s_.view_panel.display.axis_dialog;
    // Both radio buttons run this handler. They exclude each other as children of one parent, so
    // the state of sen_ alone tells which was chosen.
    d.outline_checked = w.sen_->isChecked();
    d.set_button.lowered = d.close_button.lowered = false;
    app::zen_set(w.s_, 100);
    app::color_set(w.s_);
    w.refresh();
  };
  static constexpr HandlerRow<TForm5, C> rows[] = {
      // The boxes answer a value set by code too, as the settings reader's.
      {C::Edit1, Event::Change, [](TForm5& w, C, const Fired& f) { edited(w, &app::AxisDialog::length, f); }},
      {C::Edit5, Event::Change, [](TForm5& w, C, const Fired& f) { edited(w, &app::AxisDialog::angle, f); }},
      {C::Edit6, Event::Change, [](TForm5& w, C, const Fired& f) { edited(w, &app::AxisDialog::mark_width, f); }},
      {C::Edit7, Event::Change, [](TForm5& w, C, const Fired& f) { edited(w, &app::AxisDialog::mark_angle, f); }},
      {C::radio_yaji_ume, Event::Click, arrow_head},
      {C::Radio_yaji_sen, Event::Click, arrow_head},
      {C::xjiku_combo, Event::Choose, [](TForm5& w, C, const Fired& f) { app::axis_scheme_click(w.s_, f.index); }},
      {C::Zen_PrePo_combo, Event::Choose,
       [](TForm5& w, C, const Fired&) {
         // Whichever entry was picked, the selector goes back to entry 0 and zen_set gets 0.
         w.zen_prepo_->setCurrentIndex(0);
         app::zen_set(w.s_, 0);
         w.refresh();
       }},
      // "設定" keeps the handler of the panel it replaced.
      {C::Panel5, Event::Click,
       [](TForm5& w, C, const Fired&) {
         app::axis_design_set(w.s_);
         w.refresh();
       }},
      {C::Panel4, Event::Click, calls<&TForm5::close_click>},
  };
  static_assert(app::no_control_twice(rows));
  // The table is static, so the span stays valid after the return.
  return rows;
}

// Overwrites the Japanese texts build has set. It runs only from the constructor, so a later
// change of eng_mode does not reach an existing window.
void TForm5::english_texts() {
  label5_->setText(QStringLiteral("Design of Marking of fixed Point"));
  label2_->setText(QStringLiteral("Length of Array"));
  close_->setText(QStringLiteral("Close"));
  set_->setText(QStringLiteral("Set"));
  label4_->setText(QStringLiteral("Cylindrical Coordinate"));
  label7_->setText(QStringLiteral("Shape of Array"));
  label9_->setText(QStringLiteral("Angle of Array"));
  label3_->setText(QStringLiteral("Width of Fixed Mark          Angle of Fixed Mark"));
  // The hint with the ranges 5～50 and 30～120 has no English wording, so it is hidden.
  label6_->hide();
  setWindowTitle(QStringLiteral("Setting of the Global and Local Axis"));
}

void TForm5::open() {
  // Does nothing for a window that is already visible; the two calls below then bring it to the
  // front.
  show();
  raise();
  activateWindow();
}

void TForm5::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Comes before refresh, so that the controls show whatever this call changes in the state.
  app::axis_dialog_show(s_);
  zen_prepo_->hide();
  refresh();
  // The scheme's caption whole in either language, its list box after it.
  const int caption = std::max(70, xjiku_panel_->fontMetrics().horizontalAdvance(xjiku_panel_->text()) + 10);
  xjiku_panel_->resize(caption, xjiku_panel_->height());
  // With the caption 70 wide at x = 6, right() is 75 and the list box starts at 77, as in build. A
  // caption of 80 moves it to 87 and leaves 184 - 87 = 97 for its width.
  const int left = xjiku_panel_->geometry().right() + 2;
  // Below 56 the list box shrinks no further; a long caption then pushes it past x = 184.
  xjiku_combo_->setGeometry(left, xjiku_combo_->y(), std::max(184 - left, 56), xjiku_combo_->height());
}

void TForm5::close_click() {
  auto& d = s_.view_panel.display.axis_dialog;
  d.close_button = {0, 0xFFFFFF, true};
  refresh();
  // Shown pressed for a moment, then closed.
  QTimer::singleShot(800, this, [this] {
    auto& dd = s_.view_panel.display.axis_dialog;
    hide();
    dd.shown = false;
    // The raised look is put back after hiding, so the next show does not start with a pressed
    // button.
    dd.close_button = {app::swatch_colour(s_.view_panel.colours, 9), 0, false};
    refresh();
  });
}

void TForm5::refresh() {
  refreshing_ = true;
  const ViewPanelState& v = s_.view_panel;
  const app::AxisDialog& d = v.display.axis_dialog;
  auto put = [](QLineEdit* e, const std::string& t) {
    const QString q = view::to_qstring(t);
    // Writes only a differing text, because setText moves the cursor to the end; a box being typed
    // in keeps its cursor when the record already holds its text.
    if (e->text() != q) e->setText(q);
  };
  put(edit1_, d.length);
  put(edit5_, d.angle);
  put(edit6_, d.mark_width);
  put(edit7_, d.mark_angle);
  {
    // The rows of these three controls do not test refreshing_, so their signals are blocked until
    // the end of this block.
    const QSignalBlocker b1(ume_), b2(sen_), b3(xjiku_combo_);
    (d.outline_checked ? sen_ : ume_)->setChecked(true);
    xjiku_combo_->setCurrentIndex(v.x_axis_red ? 1 : 0);
  }
  const bool red = v.x_axis_red;
  blue_panel_->setVisible(!red);
  red_panel_->setVisible(red);
  set_colours(xjiku_panel_, red ? QColor(100, 0, 0) : QColor(0, 0, 100), red ? QColor(255, 155, 100) : QColor(0, 255, 255));
  set_colours(xjiku_combo_, red ? QColor(255, 255, 100) : QColor(0, 255, 255), qcolour(v.axis_color[1]));
  show_look(set_, d.set_button);
  show_look(close_, d.close_button);
  // The general layout: the only scope the selector keeps.
  set_colours(this, QColor(200, 255, 255), Qt::black);
  set_colours(panel2_, QColor(215, 235, 255), Qt::black);
  set_colours(panel1_, QColor(200, 255, 255), Qt::black);
  set_colours(panel7_, QColor(215, 235, 255), Qt::black);
  // A plain flag, not a counter: a return added above would have to clear it too, or the four
  // boxes would ignore typing from then on.
  refreshing_ = false;
}

}  // namespace kv::ui
