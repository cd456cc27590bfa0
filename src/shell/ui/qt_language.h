// Qt's own texts (file dialogs, the buttons of question boxes) in the
// program's language: Japanese mode loads Qt's Japanese translations.
#pragma once

#include <QTranslator>
#include <memory>

namespace kv::ui {

// Installs Qt's Japanese translations into the application unless english;
// they stay while the returned translator lives. Nothing (and Qt's English
// texts) when English is wanted or the translations are not installed.
std::unique_ptr<QTranslator> install_qt_translations(bool english);

}  // namespace kv::ui
