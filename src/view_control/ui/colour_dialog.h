// TForm3 as the colour settings dialog: swatches, RGB bars and edits, the
// brightness bar, themes, the shading controls, the start-panel design and
// the X-axis colour. It shows the session's colour state; every handler
// goes through the core's operations.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "session/session.h"
#include "shell/ui/handler_links.h"
#include "view_control/colour_handlers.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;
class QFrame;

namespace kv::ui {

class TForm3 : public QWidget {
  Q_OBJECT

 public:
  // made_later: the start made the dialog's state (make_state) without it.
  explicit TForm3(Session& session, QWidget* parent = nullptr, bool made_later = false);
  // The state the dialog's making sets up, for a start that makes the dialog
  // at its first show.
  static void make_state(Session& s);
  // Its handler rows: control, user action, the function run.
  static std::span<const HandlerRow<TForm3, app::ColourCtl>> handler_rows();
  ~TForm3() override;

  // Shows the colour state on the controls.
  void refresh();
  // After the dialog closed: the other windows show what it gave back (unset: nothing).
  std::function<void()> closed;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void build();
  void english_texts();
  void lay_out();
  void shut_click();

  Session& s_;
  bool refreshing_ = false;
  QFrame *thema_panel_ = nullptr, *panel3_ = nullptr, *aka_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* rgb_label_ = nullptr;
  std::array<QScrollBar*, 4> bars_{};  // [1..3]
  std::array<QLineEdit*, 4> edits_{};  // [1..3]
  QScrollBar *akarusa_bar_ = nullptr, *con_bar_ = nullptr;
  QLabel *aka2_ = nullptr, *label1_ = nullptr, *label5_ = nullptr, *label6_ = nullptr;
  QComboBox *shade_xyz_ = nullptr, *shell_combo_ = nullptr;
  QLineEdit *edit4_ = nullptr, *edit5_ = nullptr;
  std::array<QLabel*, 16> swatches_{};  // [1..15]
  QLabel *panel2_ = nullptr, *panel5_ = nullptr, *shut_ = nullptr;
  QLabel *design_panel_ = nullptr, *xjiku_panel_ = nullptr, *d_panel_ = nullptr;
  QComboBox *design_combo_ = nullptr, *design_color_ = nullptr, *xjiku_combo_ = nullptr;
};

}  // namespace kv::ui
