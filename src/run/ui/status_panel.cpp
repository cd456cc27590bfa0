/*
 * Shows the shell's size status text in a small tool window with one sunken label. The constructor
 * builds the label and ends with sync, which has to be called again when the text changes.
 */
#include "run/ui/status_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "shell/shell_state.h"
#include "view/qt_text.h"

namespace kv::ui {

TForm16::TForm16(Session& session, QWidget* parent) : QWidget(parent, Qt::Tool), s_(session) {
  setObjectName(QStringLiteral("Form16"));
  panel_x_ = new QLabel(this);
  panel_x_->setObjectName(QStringLiteral("PanelX"));
  panel_x_->setFrameShape(QFrame::Panel);
  panel_x_->setFrameShadow(QFrame::Sunken);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(panel_x_);
  sync();
}

void TForm16::sync() {
  const QString line = view::to_qstring(s_.app.shell.size_status);
  if (panel_x_->text() != line) panel_x_->setText(line);
  // Wide enough for the whole line in the panel's font.
  const int need = panel_x_->fontMetrics().horizontalAdvance(line) + 16;
  // The window grows but does not shrink, so a shorter line leaves its width alone.
  if (width() < need) resize(need, std::max(height(), panel_x_->sizeHint().height() + 4));
}

}  // namespace kv::ui
