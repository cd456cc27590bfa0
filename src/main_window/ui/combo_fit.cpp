#include "main_window/ui/combo_fit.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace kv::ui {

int combo_chrome(const QComboBox& c) {
  QStyleOptionComboBox opt;
  opt.initFrom(&c);
  opt.editable = c.isEditable();
  opt.frame = c.hasFrame();
  // The style draws the text in the edit field less a pixel either side;
  // the edit line of a box one types into, less its margin of 2.
  const int margins = c.isEditable() ? 4 : 2;
  return c.width() - c.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &c).width() + margins;
}

int combo_width_for_choices(const QComboBox& c) {
  QStringList choices;
  for (int i = 0; i < c.count(); ++i) choices << c.itemText(i);
  return combo_width_for_choices(c, choices);
}

int combo_width_for_choices(const QComboBox& c, const QStringList& choices) {
  int widest = 0;
  for (const QString& t : choices) widest = std::max(widest, c.fontMetrics().horizontalAdvance(t));
  return widest + combo_chrome(c);
}

}  // namespace kv::ui
