// TForm7: the view panel. It mirrors the view panel state of the session and
// hands the clicks and typed boxes to the core operations.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

#include "session/session.h"
#include "shell/ui/handler_links.h"
#include "view_control/view_panel_handlers.h"

class QLabel;
class QLineEdit;

namespace kv::ui {

class TForm7 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm7(Session& session, QWidget* parent = nullptr);
  // Its handler rows: control, user action, the function run.
  static std::span<const HandlerRow<TForm7, app::ViewCtl>> handler_rows();

  // Shows the state: captions, colours, columns, boxes, enabling.
  void sync();
  // Standard view button ii (9..14), registered view k (1..6), page k (1..5).
  QPushButton* standard(int ii) { return standard_[static_cast<std::size_t>(ii)]; }
  QPushButton* registered(int k) { return reg_[static_cast<std::size_t>(k)]; }
  QPushButton* page(int k) { return page_[static_cast<std::size_t>(k)]; }
  QPushButton* set_button() { return set_; }
  QLineEdit* box(int k) { return box_[static_cast<std::size_t>(k)]; }
  // After a click: the main window shows what it changed there (the
  // registration panel and its buttons).
  std::function<void()> main_changed;

 protected:
  void closeEvent(QCloseEvent* e) override;  // the close item is greyed for good
  void showEvent(QShowEvent* e) override;    // page 1 at every show

 private:
  void after();  // redraw of the mirror after a core operation

  Session& s_;
  std::array<QPushButton*, 7> rot_{};        // BitBtn1..BitBtn6
  std::array<QLineEdit*, 7> box_{};          // Edit1..Edit6
  std::array<QPushButton*, 15> standard_{};  // Panel09..Panel14 at [9..14]
  std::array<QPushButton*, 7> reg_{};        // Panel1..Panel6
  std::array<QPushButton*, 6> page_{};       // sp1..sp5
  QPushButton* set_ = nullptr;               // Panel16
  QPushButton* reg_open_ = nullptr;          // Panel15
  QLabel *label1_ = nullptr, *label2_ = nullptr, *label3_ = nullptr;
};

}  // namespace kv::ui
