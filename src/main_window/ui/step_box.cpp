#include "main_window/ui/step_box.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "common/view_panel_state.h"
#include "main_window/main_form.h"
#include "main_window/ui/combo_fit.h"
#include "view_control/view_steps.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

// Rows top to bottom: zoom, move, rotation (step number, caption and its
// label, combo, step-down and step-up buttons).
struct Row {
  int k;
  const char16_t* ja;
  const char* en;
  const char* label;
  const char* combo;
  const char* down;
  const char* up;
};
constexpr Row kRows[] = {
    {3, u"拡大", "Zoom", "Kakudai_label", "kakudai_combo", "BitBtn14", "BitBtn13"},
    {2, u"移動", "Move", "Idou_label", "idou_combo", "BitBtn16", "BitBtn15"},
    {1, u"回転", "Rotate", "kaiten_label", "kaiten_combo", "BitBtn21", "BitBtn22"},
};
constexpr int kRowHeight = 22, kCaptionWidth = 24, kButtonWidth = 15, kMinBox = 40;

// The captions' column: the widest caption whole, room kept for a caption
// drawn bold by a design.
int caption_need(const QLabel& cap) {
  QFont bold = cap.font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(cap.text()) + 6;
}

}  // namespace

StepBox::StepBox(Session& s, QWidget& inner) : QObject(&inner), s_(s) {
  int top = 0;
  for (const Row& r : kRows) {
    const auto k = static_cast<std::size_t>(r.k);
    auto* cap = new QLabel(s_.app.eng_mode ? QString::fromLatin1(r.en) : QString::fromUtf16(r.ja), &inner);
    cap->setObjectName(QString::fromLatin1(r.label));
    cap->setAlignment(Qt::AlignCenter);
    cap->setGeometry(0, top, kCaptionWidth, kRowHeight);
    auto* d = new QPushButton(QStringLiteral("－"), &inner);
    d->setObjectName(QString::fromLatin1(r.down));
    d->setGeometry(kCaptionWidth, top + 1, kButtonWidth, kRowHeight - 2);
    auto* u = new QPushButton(QStringLiteral("＋"), &inner);
    u->setObjectName(QString::fromLatin1(r.up));
    u->setGeometry(kCaptionWidth + kButtonWidth, top + 1, kButtonWidth, kRowHeight - 2);
    auto* c = new QComboBox(&inner);
    c->setObjectName(QString::fromLatin1(r.combo));
    c->setEditable(true);
    for (std::string_view choice : app::step_choices(r.k)) c->addItem(view::to_qstring(std::string(choice)));
    c->setGeometry(kCaptionWidth + 2 * kButtonWidth + 1, top + 1, kMinBox, kRowHeight - 2);
    combo_[k] = c;
    down_[k] = d;
    up_[k] = u;
    caption_[k] = cap;
    top += kRowHeight;
  }
  connect_rows(inner, handler_rows(), *this);
  sync();
}

std::span<const HandlerRow<StepBox, app::StepCtl>> StepBox::handler_rows() {
  using C = app::StepCtl;
  static constexpr HandlerRow<StepBox, C> kRows[] = {
      // Rows top to bottom: zoom (3), move (2), rotation (1); the box shows
      // the steps after each.
      {C::BitBtn14, app::Event::Click, [](StepBox& b, C, const Fired&) { b.stepped(app::lower, 3); }},
      {C::BitBtn13, app::Event::Click, [](StepBox& b, C, const Fired&) { b.stepped(app::upper, 3); }},
      {C::BitBtn16, app::Event::Click, [](StepBox& b, C, const Fired&) { b.stepped(app::lower, 2); }},
      {C::BitBtn15, app::Event::Click, [](StepBox& b, C, const Fired&) { b.stepped(app::upper, 2); }},
      {C::BitBtn21, app::Event::Click, [](StepBox& b, C, const Fired&) { b.stepped(app::lower, 1); }},
      {C::BitBtn22, app::Event::Click, [](StepBox& b, C, const Fired&) { b.stepped(app::upper, 1); }},
      {C::kakudai_combo, app::Event::Choose, [](StepBox& b, C, const Fired& f) { b.chosen(3, f); }},
      {C::idou_combo, app::Event::Choose, [](StepBox& b, C, const Fired& f) { b.chosen(2, f); }},
      {C::kaiten_combo, app::Event::Choose, [](StepBox& b, C, const Fired& f) { b.chosen(1, f); }},
      // What is typed into the zoom combo goes back to the zoom factor;
      // typing leaves the zoom factor as it was: its text only goes back.
      {C::kakudai_combo, app::Event::Finish,
       [](StepBox& b, C, const Fired&) {
         app::kakudai_comboKeyUp(b.s_);
         b.sync();
       }},
  };
  static_assert(app::no_control_twice(kRows));
  return kRows;
}

void StepBox::stepped(void (*step)(Session&, int), int k) {
  step(s_, k);
  sync();
  emit changed();
}

void StepBox::chosen(int k, const Fired& f) {
  app::step_combo_click(s_, k, view::from_qstring(f.text));
  sync();
  emit changed();
}

bool StepBox::measure() {
  int caption = kCaptionWidth, text = 0;
  for (int k = 1; k <= 3; ++k) {
    const auto i = static_cast<std::size_t>(k);
    caption = std::max(caption, caption_need(*caption_[i]));
    for (const std::string& t : app::step_texts(s_, k))
      text = std::max(text, combo_[i]->fontMetrics().horizontalAdvance(view::to_qstring(t)));
  }
  const int need = caption + 2 * kButtonWidth + 1 + std::max(text + combo_chrome(*combo_[1]), kMinBox) + 1;
  int& kept = s_.view_panel.steps.panel_need;
  if (need == kept) return false;
  kept = need;
  return true;
}

void StepBox::sync() {
  // The captions' column follows the captions' own font (a design or the
  // font menu may change it): the buttons and boxes stand after it, the
  // boxes to the panel's right edge. The boxes keep 40 pixels at least: a
  // caption wider than its room is drawn a step smaller, down to 8 points.
  const int inner = app::place(s_, app::Ctl::KI_panel_2).width;
  const int room = std::max(inner - 2 * kButtonWidth - 1 - (kMinBox + 1), kCaptionWidth);
  int caption_width = kCaptionWidth;
  for (int k = 1; k <= 3; ++k) {
    QLabel* cap = caption_[static_cast<std::size_t>(k)];
    QFont f = cap->font();
    while (QFontMetrics(f).horizontalAdvance(cap->text()) + 6 > room && f.pointSizeF() > 8.0)
      f.setPointSizeF(std::max(8.0, f.pointSizeF() - 0.5));
    if (f != cap->font()) cap->setFont(f);
    caption_width = std::min(std::max(caption_width, caption_need(*cap)), room);
  }
  const int left = caption_width + 2 * kButtonWidth + 1;
  for (int k = 1; k <= 3; ++k) {
    const auto i = static_cast<std::size_t>(k);
    QLabel* cap = caption_[i];
    const int top = cap->y();
    const QRect box(left, top + 1, std::max(inner - left - 1, kMinBox), kRowHeight - 2);
    if (combo_[i]->geometry() == box && cap->width() == caption_width) continue;
    cap->setGeometry(0, top, caption_width, kRowHeight);
    down_[i]->setGeometry(caption_width, top + 1, kButtonWidth, kRowHeight - 2);
    up_[i]->setGeometry(caption_width + kButtonWidth, top + 1, kButtonWidth, kRowHeight - 2);
    combo_[i]->setGeometry(box);
  }
  const StepCombos& st = s_.view_panel.steps;
  const std::string* texts[4] = {nullptr, &st.kaiten, &st.idou, &st.kakudai};
  for (int k = 1; k <= 3; ++k) {
    QComboBox* c = combo_[static_cast<std::size_t>(k)];
    const QString t = view::to_qstring(*texts[k]);
    if (c->currentText() != t) c->setEditText(t);
  }
  QPalette p = combo_[2]->palette();
  const QColor ink = st.idou_red ? Qt::red : Qt::black;
  if (p.color(QPalette::Text) != ink) {
    p.setColor(QPalette::Text, ink);
    combo_[2]->setPalette(p);
  }
}

}  // namespace kv::ui
