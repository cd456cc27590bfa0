#include "main_window/ui/step_box.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "common/view_panel_state.h"
#include "main_window/main_form.h"
#include "view_control/view_steps.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

// Rows top to bottom: zoom, move, rotation (step number, caption, combo,
// step-down and step-up buttons).
struct Row {
  int k;
  const char16_t* ja;
  const char* en;
  const char* combo;
  const char* down;
  const char* up;
};
constexpr Row kRows[] = {
    {3, u"拡大", "Zoom", "kakudai_combo", "BitBtn14", "BitBtn13"},
    {2, u"移動", "Move", "idou_combo", "BitBtn16", "BitBtn15"},
    {1, u"回転", "Rot.", "kaiten_combo", "BitBtn21", "BitBtn22"},
};
constexpr int kRowHeight = 22, kCaptionWidth = 24, kButtonWidth = 15;

}  // namespace

StepBox::StepBox(Session& s, QWidget& inner) : QObject(&inner), s_(s) {
  // The captions' column holds the widest caption whole, the buttons beside it.
  int caption_width = kCaptionWidth;
  for (const Row& r : kRows) {
    QFont bold = inner.font();
    bold.setBold(true);  // room for a caption drawn bold by a design
    caption_width = std::max(caption_width, QFontMetrics(bold).horizontalAdvance(
                                                s_.app.eng_mode ? QString::fromLatin1(r.en) : QString::fromUtf16(r.ja)) + 6);
  }
  int top = 0;
  for (const Row& r : kRows) {
    const auto k = static_cast<std::size_t>(r.k);
    auto* cap = new QLabel(s_.app.eng_mode ? QString::fromLatin1(r.en) : QString::fromUtf16(r.ja), &inner);
    cap->setObjectName(QStringLiteral("step_caption_%1").arg(r.k));
    cap->setAlignment(Qt::AlignCenter);
    cap->setGeometry(0, top, caption_width, kRowHeight);
    auto* d = new QPushButton(QStringLiteral("－"), &inner);
    d->setObjectName(QString::fromLatin1(r.down));
    d->setGeometry(caption_width, top + 1, kButtonWidth, kRowHeight - 2);
    auto* u = new QPushButton(QStringLiteral("＋"), &inner);
    u->setObjectName(QString::fromLatin1(r.up));
    u->setGeometry(caption_width + kButtonWidth, top + 1, kButtonWidth, kRowHeight - 2);
    auto* c = new QComboBox(&inner);
    c->setObjectName(QString::fromLatin1(r.combo));
    c->setEditable(true);
    for (std::string_view choice : app::step_choices(r.k)) c->addItem(view::to_qstring(std::string(choice)));
    const int left = caption_width + 2 * kButtonWidth + 1;
    c->setGeometry(left, top + 1, std::max(app::place(s_, app::Ctl::KI_panel_2).width - left - 1, 40), kRowHeight - 2);
    combo_[k] = c;
    down_[k] = d;
    up_[k] = u;
    caption_[k] = cap;
    top += kRowHeight;
  }
  connect_table(inner, app::kStepHandlers, *this, [this](app::StepHandler h, app::StepCtl, const Fired& f) { handle(h, f); });
  sync();
}

void StepBox::handle(app::StepHandler h, const Fired& f) {
  using H = app::StepHandler;
  switch (h) {
    case H::BitBtn14Click: app::lower(s_, 3); break;
    case H::BitBtn13Click: app::upper(s_, 3); break;
    case H::BitBtn16Click: app::lower(s_, 2); break;
    case H::BitBtn15Click: app::upper(s_, 2); break;
    case H::BitBtn21Click: app::lower(s_, 1); break;
    case H::BitBtn22Click: app::upper(s_, 1); break;
    case H::kakudai_comboClick: app::step_combo_click(s_, 3, view::from_qstring(f.text)); break;
    case H::idou_comboClick: app::step_combo_click(s_, 2, view::from_qstring(f.text)); break;
    case H::kaiten_comboClick: app::step_combo_click(s_, 1, view::from_qstring(f.text)); break;
    // Typing leaves the zoom factor as it was: its text only goes back.
    case H::kakudai_comboKeyUp:
      app::kakudai_comboKeyUp(s_);
      sync();
      return;
    case H::Count: return;
  }
  sync();
  emit changed();
}

void StepBox::sync() {
  // The captions' column follows the captions' own font (a design or the
  // font menu may change it): the buttons and boxes stand after it.
  // The boxes keep 40 pixels at least: a caption wider than its room is
  // drawn a step smaller, down to 8 points.
  const int room = std::max(app::place(s_, app::Ctl::KI_panel_2).width - 2 * kButtonWidth - 1 - 41, kCaptionWidth);
  int caption_width = kCaptionWidth;
  for (int k = 1; k <= 3; ++k) {
    QLabel* cap = caption_[static_cast<std::size_t>(k)];
    QFont f = cap->font();
    while (QFontMetrics(f).horizontalAdvance(cap->text()) + 6 > room && f.pointSizeF() > 8.0)
      f.setPointSizeF(std::max(8.0, f.pointSizeF() - 0.5));
    if (f != cap->font()) cap->setFont(f);
    caption_width = std::min(std::max(caption_width, QFontMetrics(f).horizontalAdvance(cap->text()) + 6), room);
  }
  for (int k = 1; k <= 3; ++k) {
    const auto i = static_cast<std::size_t>(k);
    QLabel* cap = caption_[i];
    if (cap->width() == caption_width && down_[i]->x() == caption_width) continue;
    cap->resize(caption_width, cap->height());
    down_[i]->move(caption_width, down_[i]->y());
    up_[i]->move(caption_width + kButtonWidth, up_[i]->y());
    const int left = caption_width + 2 * kButtonWidth + 1;
    QComboBox* c = combo_[i];
    c->setGeometry(left, c->y(), std::max(c->geometry().right() + 1 - left, 40), c->height());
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
