#include "shell/ui/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "main_window/ui/combo_fit.h"

namespace kv::ui {
namespace {

// Smaller captions are hard to read: a caption wider still widens its control.
constexpr double kSmallestPoints = 8.0, kSmallestPixels = 11.0;

QString strip_mnemonic(QString t) {
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t;
}

int widest_line(const QFontMetrics& fm, const QString& text) {
  int w = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

int room_with(const QWidget& w) {
  if (auto* l = qobject_cast<const QLabel*>(&w)) {
    if (l->wordWrap() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text())) return -1;
    const int indent = l->indent() > 0 ? l->indent() : 0;
    return l->contentsRect().width() - 2 * l->margin() - indent;
  }
  if (auto* b = qobject_cast<const QAbstractButton*>(&w)) {
    const QStyle* st = b->style();
    int room = b->width() - (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
    if (auto* p = qobject_cast<const QPushButton*>(b)) {
      // Where the style draws the text: inside the bevel.
      QStyleOptionButton opt;
      opt.initFrom(p);
      opt.text = p->text();
      if (p->isFlat()) opt.features |= QStyleOptionButton::Flat;
      room = st->subElementRect(QStyle::SE_PushButtonContents, &opt, p).width() -
             (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
    } else if (qobject_cast<const QCheckBox*>(b)) {
      room -= st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) + st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
    } else if (qobject_cast<const QRadioButton*>(b)) {
      room -= st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
              st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
    } else {
      return -1;  // tool buttons size themselves
    }
    return room;
  }
  return -1;
}

}  // namespace

QString caption_text(const QWidget& w) {
  if (auto* l = qobject_cast<const QLabel*>(&w)) return l->text();

  if (auto* b = qobject_cast<const QAbstractButton*>(&w)) return strip_mnemonic(b->text());
  return {};
}

int caption_room(const QWidget& w) { return room_with(w); }

QString fit_text(const QWidget& w) {
  if (auto* c = qobject_cast<const QComboBox*>(&w)) {
    // Any choice may be the one shown: one line each.
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items.join(QLatin1Char('\n'));
  }
  return caption_text(w);
}

int fit_room(const QWidget& w) {
  if (auto* c = qobject_cast<const QComboBox*>(&w)) return c->isEditable() ? -1 : c->width() - combo_chrome(*c);
  return room_with(w);
}

int edit_room(const QLineEdit& e) {
  QStyleOptionFrame opt;
  opt.initFrom(&e);
  opt.rect = e.rect();
  opt.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e) : 0;
  opt.midLineWidth = 0;
  opt.state |= QStyle::State_Sunken;
  const QRect r = e.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &e);
  const QMargins m = e.textMargins();
  return r.width() - m.left() - m.right() - 4;  // the box's own margin of 2 on each side
}

int caption_width(const QWidget& w) { return widest_line(w.fontMetrics(), caption_text(w)); }

namespace {

// A font's size in points, or in pixels for a pixel-sized font, and back.
double font_size(const QFont& f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize(); }
void set_font_size(QFont& f, double v) {
  if (f.pointSizeF() > 0) f.setPointSizeF(v);
  else f.setPixelSize(static_cast<int>(v));
}
double smallest(const QFont& f) { return f.pointSizeF() > 0 ? kSmallestPoints : kSmallestPixels; }
double step(const QFont& f) { return f.pointSizeF() > 0 ? 0.5 : 1.0; }

}  // namespace

void fit_captions(QWidget& window, CaptionWidths* known) {
  auto width = [known](const QFont& f, const QString& text) {
    if (!known) return widest_line(QFontMetrics(f), text);
    QHash<QString, int>& in_font = known->widths[f];
    if (auto it = in_font.constFind(text); it != in_font.cend()) return *it;
    const int w = widest_line(QFontMetrics(f), text);
    in_font.insert(text, w);
    return w;
  };
  const auto controls = window.findChildren<QWidget*>();
  for (QWidget* w : controls) {
    const QString text = fit_text(*w);
    if (text.isEmpty()) continue;
    const int room = fit_room(*w);
    if (room <= 0) continue;
    // A control shrunk before is measured at the size it was designed with;
    // others at the size they have now (inherited sizes may have changed).
    const bool shrunk = w->property("kv_fit_shrunk").toBool();
    QFont f = w->font();
    const double design = shrunk ? w->property("kv_fit_design").toDouble() : font_size(f);
    if (design <= 0) continue;
    set_font_size(f, design);
    if (width(f, text) <= room) {
      if (!shrunk) continue;
      if (w->property("kv_fit_own").toBool()) w->setFont(f);
      else w->setFont(QFont());  // inherits again
      w->setProperty("kv_fit_shrunk", false);
      continue;
    }
    while (width(f, text) > room && font_size(f) > smallest(f))
      set_font_size(f, std::max(smallest(f), font_size(f) - step(f)));
    // Still wider at the smallest size: the control grows to the text
    // (controls in a layout are sized by it).
    const int over = width(f, text) - room;
    // A list box is laid out with its row: growing in place would cover the
    // next control, so its row makes room for it.
    if (over > 0 && !qobject_cast<QComboBox*>(w) && (!w->parentWidget() || !w->parentWidget()->layout()))
      w->resize(w->width() + over, w->height());
    if (!shrunk) {
      w->setProperty("kv_fit_design", design);
      w->setProperty("kv_fit_own", w->testAttribute(Qt::WA_SetFont));
      w->setProperty("kv_fit_shrunk", true);
    }
    if (w->font() != f) w->setFont(f);
  }
}

}  // namespace kv::ui
