/*
 * Tries the candidate families in order and takes the first installed one, else the system fixed
 * font.
 */
#include "main_window/ui/fixed_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace kv::ui {

QFont japanese_fixed_font(int point_size) {
  QFont f;
  const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
  for (const char* name : {"IPAGothic", "IPAexGothic", "Noto Sans Mono CJK JP", "VL Gothic", "Takao Gothic"})
    if (families.contains(QString::fromLatin1(name))) {
      f.setFamily(QString::fromLatin1(name));
      break;
    }
  // A default QFont already carries a family name, so testing for emptiness alone would miss it.
  if (f.family().isEmpty() || !families.contains(f.family())) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  // Set after the fallback, which replaces the whole font.
  f.setPointSize(point_size);
  return f;
}

}  // namespace kv::ui
