// TForm5: the axis, arrow and fixed-point mark design dialog.
#pragma once

#include <QWidget>

#include "common/display_state.h"
#include "session/session.h"
#include "shell/ui/handler_links.h"
#include "view_control/axis_design_handlers.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QFrame;

namespace kv::ui {

class TForm5 : public QWidget {
  Q_OBJECT

 public:
  // made_later: the start made the dialog's state (make_state) without it.
  explicit TForm5(Session& session, QWidget* parent = nullptr, bool made_later = false);
  // The state the dialog's making sets up, for a start that makes the dialog
  // at its first show.
  static void make_state(Session& s);
  // Its handler rows: control, user action, the function run.
  static std::span<const HandlerRow<TForm5, app::AxisCtl>> handler_rows();
  ~TForm5() override;

  // Shows the dialog in front (the display menu's "円筒座標表示設定").
  void open();
  // Shows the session's design state on the controls.
  void refresh();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void build();
  void english_texts();
  void close_click();

  Session& s_;
  bool refreshing_ = false;
  QFrame *panel1_ = nullptr, *panel2_ = nullptr, *panel7_ = nullptr;
  QLineEdit *edit1_ = nullptr, *edit5_ = nullptr, *edit6_ = nullptr, *edit7_ = nullptr;
  QRadioButton *ume_ = nullptr, *sen_ = nullptr;
  QLabel *blue_panel_ = nullptr, *red_panel_ = nullptr, *xjiku_panel_ = nullptr;
  QComboBox *xjiku_combo_ = nullptr, *zen_prepo_ = nullptr;
  QLabel *label2_ = nullptr, *label3_ = nullptr, *label4_ = nullptr, *label5_ = nullptr, *label6_ = nullptr,
         *label7_ = nullptr, *label9_ = nullptr;
  QLabel *set_ = nullptr, *close_ = nullptr;
};

}  // namespace kv::ui
