// TForm4: the selection filter bar, a tool window of six filter columns. It
// shows the column state of the session and writes the user's edits back;
// the filters themselves run in the core.
#pragma once

#include <functional>

#include <QWidget>
#include <array>
#include <span>

#include "selection/filter_bar_handlers.h"
#include "session/session.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;

namespace kv::ui {

struct Fired;
template <class Widget, class Control>
struct HandlerRow;

class TForm4 : public QWidget {
  Q_OBJECT

 public:
  // made_later: the start made the bar's state (make_state) without the
  // bar, which now only shows it.
  explicit TForm4(Session& session, QWidget* parent = nullptr, bool made_later = false);
  // The state the bar's making sets up, the mode boxes' width among it, for
  // a start that makes the bar at its first use.
  static void make_state(Session& s);
  // The bar's height, which no layout changes.
  static int design_height(const Session& s);

  Session& session() { return session_; }
  // Shows the core state in the controls.
  void refresh();
  // Enables or disables the bar's controls (Form4_True).
  void Form4_True(bool v);
  // Resets the bar after a model was read.
  void First_show();
  // Column count (menu items, count combo, settings): the screen the bar is
  // on limits it.
  void Panel_set(int m);
  void Panel_setmp(int mp);
  // The floating edit box of the main window opened or refreshed (unset: nothing).
  std::function<void()> strip_changed;
  // Windows the bar's mouse moves keep docked to it (any may be null).
  void set_docked(QWidget* view_panel, QWidget* post_panel, QWidget* main_window);
  // The bar's handler table: control, user action, the handler it runs.
  static std::span<const HandlerRow<TForm4, selection::FilterCtl>> handler_rows();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  struct Column {
    QComboBox* kind = nullptr;
    QComboBox* set = nullptr;
    QLineEdit *min = nullptr, *max = nullptr, *mid = nullptr;
    QComboBox* mode = nullptr;
    QComboBox *elf_min = nullptr, *elf_max = nullptr;
    QWidget* panel = nullptr;
    std::array<QPushButton*, 4> buttons{};  // node b, node r, element r, element b
    QLabel* label = nullptr;
    QCheckBox* check = nullptr;
  };
  void build();
  void connect_handlers();  // the bar's handler table
  // A handler that runs one core routine, then the refresh.
  template <auto F>
  static void runs(TForm4& w, selection::FilterCtl, const Fired&) {
    static_cast<void>(F(w.session_));
    w.refresh();
  }
  void english_layout();
  // The colours of column k's boxes; the bar's ground and its tolerance box.
  void paint_column(int k);
  void paint_bar();
  void run(int m, int draw_mode);
  // Sizes, positions and colours from the bar's layout state.
  void apply_layout();

  Session& session_;
  std::array<Column, 7> col_{};  // 1..6
  QWidget* boxes_ = nullptr;  // holds the controls with colours of their own
  QPushButton *v_bangou_ = nullptr, *v_zahyou_ = nullptr, *bitbtn1_ = nullptr;
  QLabel *e_sunpou_ = nullptr, *e_scale_ = nullptr;
  QLineEdit *edit1_ = nullptr, *edit2_ = nullptr;
  bool refreshing_ = false;
  QWidget *view_panel_ = nullptr, *post_panel_ = nullptr, *main_window_ = nullptr;
};

}  // namespace kv::ui
