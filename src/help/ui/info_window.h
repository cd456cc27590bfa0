// TForm13: the script and model information window. It mirrors
// Session::info, the run summary and the version information, and hands
// its clicks to the operations of help/info_window.
#pragma once

#include <QWidget>
#include <map>

#include "help/info_handlers.h"
#include "session/session.h"
#include "shell/ui/handler_links.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv::ui {

class TForm13 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm13(Session& session, QWidget* parent = nullptr);
  // Shows the state: texts, colours, the rows shown.
  void sync();
  QWidget* control(const char* name) const;
  // Its handler rows: control, user action, the function run.
  static std::span<const HandlerRow<TForm13, help::InfoCtl>> handler_rows();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  static constexpr int kDesignWidth = 470;
  static constexpr int kBelowPanel1 = 210;  // the saved-data row
  // The width a box needs for its text; the window's width for its
  // longest lines; the controls laid out for a window W wide.
  int need_of(const char* name) const;
  int width_needed() const;
  void lay_out(int W);
  // A clicked box or label has a handler in the window's table.
  QLineEdit* box(const char* name, QWidget* parent, int x, int y, int w, bool clicked = false);
  QLabel* label(const char* name, QWidget* parent, const QString& text, int x, int y, int w, bool clicked = false);

  Session& s_;
  std::map<std::string, QWidget*> controls_;
};

}  // namespace kv::ui
