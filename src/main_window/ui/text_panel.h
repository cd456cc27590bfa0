// e_panel: the main window's text panel, the memo Memo_macro_2 with its
// close, read and save buttons and its search box, the line box Edit17 and
// the continuous-run list list_renzoku. It mirrors the display lines and the list of the session.
#pragma once

#include <QFrame>

#include "main_window/text_panel_handlers.h"
#include "session/session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace kv::ui {

struct Fired;

class TextPanel : public QFrame {
  Q_OBJECT

 public:
  TextPanel(Session& s, QWidget* parent);
  // Shows the state: the panel's and its controls' visibility, the lines,
  // the list and the status text.
  void sync();
  QPlainTextEdit& memo() { return *memo_; }
  QListWidget& list() { return *list_; }

 protected:
  // The panel's own surface: drag and resize.
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  // A handler of the panel's table; the panel shows the state after it.
  void handle(app::TextHandler h, const Fired& f);
  void edited();
  void search(bool up);
  void place_children();

  Session& s_;
  QPlainTextEdit* memo_;
  QListWidget* list_;
  QComboBox* kensaku_;
  QLineEdit* edit17_;
  QLineEdit* edit44_;
  QLabel* status_;
  bool syncing_ = false;
};

}  // namespace kv::ui
