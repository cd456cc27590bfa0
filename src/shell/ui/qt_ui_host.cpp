/*
 * Answers core's questions and notices with modal boxes, while pump and progress share the
 * optional refresh callback.
 */
#include "shell/ui/qt_ui_host.h"

#include <QApplication>
#include <QMessageBox>

#include "view/qt_text.h"

namespace kv::ui {

bool QtUiHost::ask_yes_no(std::string_view text) {
  // Escape or closing the box gives No, hence false.
  return QMessageBox::question(parent_, QStringLiteral("Kestrovan"), view::to_qstring(text),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtUiHost::notice(std::string_view text) {
  QMessageBox::information(parent_, QStringLiteral("Kestrovan"), view::to_qstring(text));
}

void QtUiHost::pump() {
  if (refresh && refreshed_.due()) refresh();
  QApplication::processEvents();
}

void QtUiHost::progress(int, int max, std::string_view status) {
  // A max of 0 forgets the last text, so an identical status is shown again instead of being
  // dropped as a repeat.
  if (max == 0) status_.clear();
  if (status.empty() || status == status_) return;
  status_ = status;
  if (refresh) refresh();
}

void QtUiHost::request_redraw() {
  if (parent_) parent_->update();
}

}  // namespace kv::ui
