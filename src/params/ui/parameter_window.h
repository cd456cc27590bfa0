// TForm17: the parameter window. Its grids are views of the text tables the
// core builds (params/grids); boxes, buttons and tabs mirror ParamWindow and
// call the core's handlers.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "params/parameter_window_handlers.h"
#include "session/session.h"
#include "shell/ui/handler_links.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableView;

namespace kv::params::ui {

class GridModel;
class RepeatPanel;

class TForm17 : public QWidget {
  Q_OBJECT

 public:
  // prepared: prepare() has made the window's state already; the window
  // shows it at the first sync() it is given.
  explicit TForm17(Session& session, QWidget* parent = nullptr, bool prepared = false);
  // The window's state as its creation makes it, for a window made at its
  // first use: the grids' rebuilds then call show_state (which makes and
  // shows the window where the state asks).
  static void prepare(Session& s, std::function<void()> show_state);
  ~TForm17() override;
  // Its handler rows: control, user action, the function run.
  static std::span<const kv::ui::HandlerRow<TForm17, Form17Ctl>> handler_rows();

  // Shows the state: places, texts, grids, looks.
  void sync();
  // After a button's step: the main window shows the state it left (its
  // parameter row, the status line).
  std::function<void()> after_click;
  // After each of the repeat panel's actions: the other windows follow what
  // it changed on them (a repeated run's list and status line on the main
  // window).
  std::function<void()> after_act;

  QTableView* grid(int k) { return views_[static_cast<std::size_t>(k)]; }  // 0 names, 1 marker, 2 values, 3 base, 4..6 settings
  QLineEdit* edit(int k) { return edits_[static_cast<std::size_t>(k)]; }
  QTabBar* tabs() { return koumoku_; }
  QFrame* gpanel() { return gpanel_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QPushButton* button(const char* name, const QString& caption, QWidget* parent);
  void kinkyuu_panel_3Click();
  void apply_stay_on_top();

  Session& s_;
  QTabBar* koumoku_ = nullptr;
  QFrame* gpanel_ = nullptr;
  std::array<QTableView*, 7> views_{};
  std::array<GridModel*, 7> models_{};
  QLineEdit* edit0_ = nullptr;
  std::array<QLineEdit*, 11> edits_{};  // [1..10]
  QPushButton *button1_, *button4_, *button8_, *teisi_, *save_, *uwagaki_, *para_read_;
  QPushButton *panel4_, *panel6_, *shut_, *pstyle_, *cancel_1_, *cancel_2_, *repeat_set_, *kinkyuu_, *renzoku_;
  // The fixed/variable row switch; the grid rebuild keeps it hidden.
  QLabel* panel2_ = nullptr;
  QLabel *label3_ = nullptr, *label4_ = nullptr;
  RepeatPanel* repeat_ = nullptr;
  bool syncing_ = false;
  bool on_top_shown_ = false;
};

}  // namespace kv::params::ui
