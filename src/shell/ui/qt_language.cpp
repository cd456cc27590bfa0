/*
 * Searches two folders for Qt's Japanese qtbase texts and hands the installed translator to the
 * caller, who owns it.
 */
#include "shell/ui/qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace kv::ui {

std::unique_ptr<QTranslator> install_qt_translations(bool english) {
  if (english || !QCoreApplication::instance()) return nullptr;
  auto t = std::make_unique<QTranslator>();
  // qtbase holds the dialogs' and the standard buttons' texts.
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  // The first folder that loads wins; for ja_JP, load also accepts a shorter name such as
  // qtbase_ja.qm.
  for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                QStringLiteral("/usr/share/qt6/translations")})
    if (t->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(t.get());
      return t;
    }
  return nullptr;
}

}  // namespace kv::ui
