/*
 * Lays out the view panel and keeps it a mirror of the session's view_panel state. A click goes
 * through its row in handler_rows to a core operation, which changes only the state; after then
 * calls sync, lets the main window follow and asks the parent for a repaint. Typed text takes
 * another path: it is stored in view_box and has no effect on the view until the set button is
 * clicked. The numbered controls sit in arrays indexed from 1 (standard views from 9), so the
 * lower slots stay null.
 */
#include "view_control/ui/view_panel.h"

#include "shell/ui/handler_links.h"
#include "main_window/ui/panel_button.h"
#include "view_control/view_panel_handlers.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

#include "common/view_panel_state.h"
#include "shell/settings_copies.h"
#include "view_control/view_control.h"
#include "model/index.h"
#include "shell/startup.h"
#include "view/canvas.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

// The pressed state changes just the border style. The border is 2 pixels wide in both states, so
// the caption does not shift.
QString css(const PanelLook& l) {
  const QColor bg = view::to_qcolor(l.color), fg = view::to_qcolor(l.font);
  return QStringLiteral("QPushButton{background:%1;color:%2;border:2px %3 gray;}")
      .arg(bg.name(), fg.name(), l.lowered ? QStringLiteral("inset") : QStringLiteral("outset"));
}

// Geometry (pixels of the client area), the same in both languages: the
// English design's, widened where its captions ("Butom", "登録30") or the
// five characters of a focus field would not fit.
constexpr int kRotW = 30, kFocusLeft = 102, kFocusW = 40;
// The columns build on each other: standard views start at 102 + 80 + 6 = 188 and registered views
// at 188 + 88 + 6 = 282. A wider focus field moves everything to its right.
constexpr int kStdW = 44, kStdH = 22, kStdLeft = kFocusLeft + 2 * kFocusW + 6, kRegW = 50,
              kRegLeft = kStdLeft + 2 * kStdW + 6;
constexpr int kLabelH = 13;  // the headings over the rotation and focus columns
// Five page buttons of 20 pixels fill exactly the two 50 pixel columns of registered views above
// them.
constexpr int kPageW = 20, kPageTop = 3 * kStdH + 4, kPageH = 18;
constexpr int kClientWidth = kRegLeft + 2 * kRegW, kClientHeight = 104;

// The smaller font of the labels, the page buttons and the registration button.
void small_font(QWidget* w) {
  QFont f = w->font();
  f.setPointSize(8);
  w->setFont(f);
}

// Standard views by row: top/bottom, left/right, front/back; the first of a
// pair stands in the left column unless the pair is swapped.
constexpr int kRowsViewPanel[3][2] = {{9, 10}, {11, 12}, {13, 14}};
// Row 0 (views 9 and 10) is governed by column_swapped[3], row 2 by column_swapped[1].
constexpr int kPair[3] = {3, 2, 1};  // the rev_set digit of each row
// The index of button_caption for Panel09..Panel14.
constexpr int kCaptionIndex[6] = {5, 6, 3, 4, 1, 2};

}  // namespace

TForm7::TForm7(Session& session, QWidget* parent) : QWidget(parent, Qt::Tool), s_(session) {
  setObjectName(QStringLiteral("Form7"));
  const bool en = s_.app.eng_mode;
  setWindowTitle(en ? QStringLiteral("Set View") : QStringLiteral("表示関連"));
  setFixedSize(kClientWidth, kClientHeight);
  label3_ = new QLabel(en ? QStringLiteral("XRot  YRot  ZRot") : QStringLiteral("Ｘ軸  Ｙ軸  Ｚ軸"), this);
  label3_->setObjectName(QStringLiteral("Label3"));
  label3_->setGeometry(6, 0, 3 * kRotW + 6, kLabelH);
  static const char* kGlyph[6] = {"X+", "Y+", "Z+", "X-", "Y-", "Z-"};
  for (int k = 1; k <= 6; ++k) {
    auto* b = new QPushButton(QString::fromLatin1(kGlyph[k - 1]), this);
    b->setObjectName(QStringLiteral("BitBtn%1").arg(k));
    // The plus buttons form the upper row and the minus buttons the lower: k = 5 gives x = 36, y =
    // 35.
    b->setGeometry(6 + kRotW * ((k - 1) % 3), k <= 3 ? kLabelH : kLabelH + 22, kRotW, 22);
    rot_[z(k)] = b;
  }
  for (int k = 1; k <= 6; ++k) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Edit%1").arg(k));
    // Boxes 1 to 3 stand under the rotation buttons, 4 and 5 side by side under the X and Y
    // heading, and 6 a row lower beside the scale label, at x = 142, y = 35.
    if (k <= 3) e->setGeometry(6 + kRotW * (k - 1), kLabelH + 46, kRotW, 20);
    else e->setGeometry(kFocusLeft + (k == 4 ? 0 : kFocusW), k == 6 ? kLabelH + 22 : kLabelH, kFocusW, 20);
    box_[z(k)] = e;
  }
  label2_ = new QLabel(en ? QStringLiteral("   X           Y") : QStringLiteral("X座標 Y座標"), this);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setGeometry(kFocusLeft, 0, 2 * kFocusW, kLabelH);
  label1_ = new QLabel(en ? QStringLiteral("Scale") : QStringLiteral("拡大率"), this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setGeometry(kFocusLeft, kLabelH + 24, kFocusW, 16);
  set_ = new QPushButton(en ? QStringLiteral("Set") : QStringLiteral("設定"), this);
  set_->setObjectName(QStringLiteral("Panel16"));
  set_->setGeometry(kFocusLeft, kLabelH + 68, kFocusW, 20);
  static const char16_t* kJa[6] = {u"上面", u"下面", u"左側", u"右側", u"正面", u"背面"};
  static const char* kEn[6] = {"Top", "Butom", "Left", "Right", "Front", "Back"};
  for (int ii = 9; ii <= 14; ++ii) {
    auto* b = new QPushButton(en ? QString::fromLatin1(kEn[ii - 9]) : QString::fromUtf16(kJa[ii - 9]), this);
    b->setObjectName(ii == 9 ? QStringLiteral("Panel09") : QStringLiteral("Panel%1").arg(ii));
    // Gets no geometry here; sync places it, since its column depends on the swap flags.
    standard_[z(ii)] = b;
  }
  reg_open_ = new QPushButton(en ? QStringLiteral("View Set") : QStringLiteral("View登録"), this);
  reg_open_->setObjectName(QStringLiteral("Panel15"));
  reg_open_->setGeometry(kStdLeft, kPageTop, 2 * kStdW, kPageH);
  for (int k = 1; k <= 6; ++k) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("Panel%1").arg(k));
    b->setGeometry(kRegLeft + kRegW * ((k - 1) % 2), kStdH * ((k - 1) / 2), kRegW, kStdH);
    reg_[z(k)] = b;
  }
  for (int k = 1; k <= 5; ++k) {
    auto* b = new QPushButton(QString::number(k), this);
    b->setObjectName(QStringLiteral("sp%1").arg(k));
    b->setGeometry(kRegLeft + kPageW * (k - 1), kPageTop, kPageW, kPageH);
    page_[z(k)] = b;
  }
  for (QWidget* w : {static_cast<QWidget*>(label1_), static_cast<QWidget*>(label2_), static_cast<QWidget*>(label3_),
                     static_cast<QWidget*>(reg_open_)})
    small_font(w);
  // Slot 0 of the array is null, hence the test in the loop.
  for (QPushButton* b : page_)
    if (b) small_font(b);
  connect_rows(*this, handler_rows(), *this);
  // Fills the captions, page colours and button looks in the session, so it has to run before
  // sync, which only reads them.
  app::touroku_panel_reset(s_, 1);
  sync();
}

void TForm7::after() {
  sync();
  // The callback is optional, and so is the parent below; the panel works without either.
  if (main_changed) main_changed();
  if (auto* p = parentWidget()) p->update();
}

void TForm7::sync() {
  const ViewPanelState& v = s_.view_panel;
  const ViewPanelWindow& p = v.panel;
  for (int r = 0; r < 3; ++r) {
    // When swapped, the second view of the pair goes left: row 0 then shows 10 on the left and 9
    // on the right.
    const bool swapped = p.column_swapped[z(kPair[r])];
    for (int c = 0; c < 2; ++c) {
      const int ii = kRowsViewPanel[r][swapped ? 1 - c : c];
      standard_[z(ii)]->setGeometry(kStdLeft + c * kStdW, r * kStdH, kStdW, kStdH);
    }
  }
  for (int ii = 9; ii <= 14; ++ii) {
    QPushButton* b = standard_[z(ii)];
    const std::string& caption = v.button_caption[z(kCaptionIndex[ii - 9])];
    // An empty caption leaves the text the constructor gave the button.
    if (!caption.empty()) b->setText(view::to_qstring(caption));
    b->setStyleSheet(css(p.standard[z(ii)]));
    b->setEnabled(p.enabled);
  }
  for (int k = 1; k <= 6; ++k) {
    reg_[z(k)]->setText(view::to_qstring(p.reg_caption[z(k)]));
    reg_[z(k)]->setStyleSheet(css(p.reg[z(k)]));
    reg_[z(k)]->setEnabled(p.enabled);
    rot_[z(k)]->setEnabled(p.enabled);
    // The box with the focus is left alone, so a redraw cannot overwrite a half-typed value.
    if (!box_[z(k)]->hasFocus()) box_[z(k)]->setText(view::to_qstring(v.view_box[z(k)]));
  }
  for (int k = 1; k <= 5; ++k) {
    page_[z(k)]->setStyleSheet(css({p.page_color[z(k)], p.misc_font, false}));
    page_[z(k)]->setEnabled(p.enabled);
  }
  set_->setStyleSheet(css(p.set_button));
  set_->setEnabled(p.enabled);
  reg_open_->setStyleSheet(css(p.reg_open));
  reg_open_->setEnabled(p.enabled);
  label3_->setText(view::to_qstring(v.axis_label.empty() ? std::string() : v.axis_label));
  // Without a label from the state, the constructor's heading in the current language comes back.
  if (v.axis_label.empty())
    label3_->setText(s_.app.eng_mode ? QStringLiteral("XRot  YRot  ZRot") : QStringLiteral("Ｘ軸  Ｙ軸  Ｚ軸"));
  // This switch turns boxes 4 to 6 blue together. Box 5 also turns blue by itself with edit5_blue,
  // the flag that makes panel_9_14_set take its second angle table.
  const bool blue = s_.part<app::ViewFieldsBlue>().on;
  for (int k = 4; k <= 6; ++k)
    box_[z(k)]->setStyleSheet(blue || (k == 5 && v.edit5_blue) ? QStringLiteral("color:blue;") : QString());
  const QString tint = s_.part<app::ViewAnglesTint>().on ? QStringLiteral("background:rgb(235,255,255);") : QString();
  for (int k = 1; k <= 3; ++k)
    set_sheet(box_[z(k)], tint);
}

// A number at the end of a row lets it serve that many controls in sequence from the one named.
// nth finds the position by subtracting enumerators, so each family's enumerators must stay
// consecutive.
std::span<const HandlerRow<TForm7, app::ViewCtl>> TForm7::handler_rows() {
  using C = app::ViewCtl;
  using app::Event;
  // The member's place in its numbered family, counted from 1.
  static constexpr auto nth = [](C c, C first) { return static_cast<int>(c) - static_cast<int>(first) + 1; };
  static constexpr HandlerRow<TForm7, C> rows[] = {
      {C::BitBtn1, Event::Click,
       [](TForm7& w, C c, const Fired&) {
         const int k = nth(c, C::BitBtn1);
         // k = 5 gives axis (5 - 1) % 3 + 1 = 2 and sign -1, which is the button "Y-".
         app::rotate_button(w.s_, (k - 1) % 3 + 1, k <= 3 ? 1 : -1);
         w.after();
       },
       6},
      // A typed value waits in the state for the set button.
      {C::Edit1, Event::Edit,
       [](TForm7& w, C c, const Fired& f) { w.s_.view_panel.view_box[z(nth(c, C::Edit1))] = view::from_qstring(f.text); },
       6},
      {C::Panel16, Event::Click,
       [](TForm7& w, C, const Fired&) {
         app::Panel16Click(w.s_);
         w.after();
       }},
      {C::Panel09, Event::Click,
       [](TForm7& w, C c, const Fired&) {
         // The standard views count from 9: Panel09 gives 1 + 8 = 9 and Panel14 gives 6 + 8 = 14.
         app::panel_9_14_set(w.s_, nth(c, C::Panel09) + 8);
         w.after();
       },
       6},
      {C::Panel15, Event::Click,
       [](TForm7& w, C, const Fired&) {
         app::Panel15Click(w.s_);
         w.after();
       }},
      {C::Panel1, Event::Click,
       [](TForm7& w, C c, const Fired&) {
         app::Panel_click(w.s_, nth(c, C::Panel1));
         w.after();
       },
       6},
      {C::sp1, Event::Click,
       [](TForm7& w, C c, const Fired&) {
         app::touroku_panel_reset(w.s_, nth(c, C::sp1));
         w.after();
       },
       5},
  };
  static_assert(app::no_control_twice(rows));
  return rows;
}

// Ignoring the event keeps the window open when the user tries to close it; hide() sends no close
// event and still works.
void TForm7::closeEvent(QCloseEvent* e) { e->ignore(); }

void TForm7::showEvent(QShowEvent* e) {
  // Also closes the registration panel in the state. Both calls come before the base class's
  // handling, so the window appears with page 1 already in place.
  app::touroku_panel_reset(s_, 1);
  sync();
  QWidget::showEvent(e);
}

}  // namespace kv::ui
