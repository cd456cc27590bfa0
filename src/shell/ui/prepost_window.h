// TForm18: the PrePost tool panel, fifteen routine buttons with their item
// lists and text boxes and the selection box. It mirrors PrepostPanel and
// forwards clicks; every decision is made in shell/prepost_panel.
#pragma once

#include <QWidget>
#include <array>
#include <span>

#include "common/prepost_state.h"
#include "shell/prepost_handlers.h"
#include "session/session.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv::ui {

class PanelButton;
struct Fired;
template <class Widget, class Control>
struct HandlerRow;

class TForm18 : public QWidget {
  Q_OBJECT

 public:
  // made_later: the start made the panel's state (make_state) without the
  // window, which now only shows it.
  explicit TForm18(Session& s, QWidget* parent = nullptr, bool made_later = false);
  // The state the panel's making sets up, for a start that makes the window
  // at its first use.
  static void make_state(Session& s);
  // Docks the state of a panel whose window is not made yet (nor framed);
  // the window docks itself as it is made.
  static void dock_unmade(Session& s, const QWidget* view_panel, const QWidget* filter_bar, const QWidget* post_panel);
  ~TForm18() override;

  // Shows the panel state in the controls.
  void refresh();
  // The tool windows the panel docks to (any may be null).
  void set_docked(QWidget* view_panel, QWidget* filter_bar, QWidget* post_panel);
  // Moves and sizes the window to the place of the current choice.
  void dock();
  // A mouse move over a docked window: the choice may switch, then the panel docks.
  void follow_mouse();

  PanelButton* button(int k) const { return button_[static_cast<std::size_t>(k)]; }
  QComboBox* combo1() const { return combo1_; }
  QComboBox* item_list(int list, int k) const { return (list == 2 ? pb_it_ : pa_it_)[static_cast<std::size_t>(k)]; }
  QPushButton* selection_button(int b) const { return sel_[static_cast<std::size_t>(b)]; }
  QWidget* checkbox10() const;
  // The panel's handler table: control, user action, the handler it runs.
  static std::span<const HandlerRow<TForm18, app::PrepostCtl>> handler_rows();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void build();
  PrepostDockInput dock_input() const;
  // A selection button's handler: the selection of that kind, then the refresh.
  template <int Kind>
  static void selects(TForm18& w, app::PrepostCtl, const Fired&);

  Session& s_;
  QFrame *strip_ = nullptr, *sbox_ = nullptr;
  std::array<PanelButton*, 16> button_{};
  std::array<QComboBox*, 16> pa_it_{}, pb_it_{};
  std::array<QLineEdit*, 16> pa_tx_{}, pb_tx_{}, pc_tx_{};
  QLabel* label1_ = nullptr;
  QComboBox* combo1_ = nullptr;
  PanelButton *label10_ = nullptr, *check10_ = nullptr;
  std::array<QPushButton*, 4> sel_{};  // nsel_b_1, nsel_r_1, esel_r_1, esel_b_1
  QWidget *view_panel_ = nullptr, *filter_bar_ = nullptr, *post_panel_ = nullptr;
  bool refreshing_ = false;
};

}  // namespace kv::ui
