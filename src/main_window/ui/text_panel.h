// e_panel: the main window's text panel, the memo Memo_macro_2 with its
// close, read and save buttons and its search box, the line box Edit17 and
// the continuous-run list list_renzoku. It mirrors the display lines and the list of the session.
#pragma once

#include <QFrame>
#include <span>
#include <string>
#include <vector>

#include "main_window/text_panel_handlers.h"
#include "session/session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace kv::ui {

struct Fired;
template <class Widget, class Control>
struct HandlerRow;

class TextPanel : public QFrame {
  Q_OBJECT

 public:
  TextPanel(Session& s, QWidget* parent);
  // Shows the state: the panel's and its controls' visibility, the lines,
  // the list and the status text.
  void sync();
  QPlainTextEdit& memo() { return *memo_; }
  QListWidget& list() { return *list_; }
  // The panel's handler table: control, user action, the handler it runs.
  static std::span<const HandlerRow<TextPanel, app::TextCtl>> handler_rows();
  // The object names of the panel and its controls, known before it is made
  // (the main window makes it at its first use).
  static std::vector<std::string> control_names();

 protected:
  // The panel's own surface: drag and resize.
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  // A handler of the panel's table that runs one core routine; the panel
  // shows the state after it.
  template <auto F>
  static void runs(TextPanel& t, app::TextCtl, const Fired&) {
    static_cast<void>(F(t.s_));
    t.sync();
  }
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
