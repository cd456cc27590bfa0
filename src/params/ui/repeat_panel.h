// The parameter window's repeated-run controls: the setting panel (Panel8)
// with the pattern panel (Panel9), and the file row under the grids (base
// data name, folder, derived-name mode, save range, summary, the two runs).
// They mirror ParamWindow and RepeatState and call the core's handlers.
#pragma once

#include <QObject>
#include <functional>

#include "params/repeat_panel_handlers.h"
#include "session/session.h"
#include "shell/ui/handler_links.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kv::params::ui {

class RepeatPanel : public QObject {
  Q_OBJECT

 public:
  // Children of form; after is called when a handler changed the state.
  RepeatPanel(Session& s, QWidget* form, std::function<void()> after);

  // Height of the file row (0 while the repeat settings are off).
  int row_height() const;
  // Places and texts; top: where the file row starts.
  void sync(int top, int width);
  // Its handler rows: control, user action, the function run.
  static std::span<const kv::ui::HandlerRow<RepeatPanel, RepeatCtl>> handler_rows();

 private:
  void changed();

  Session& s_;
  std::function<void()> after_;
  bool syncing_ = false;
  QFrame *panel8_, *panel9_, *row_;
  QLabel *label8_, *hozon_suu_pt_, *hozon_suu_;
  QLineEdit *edit8z_, *edit9z_, *edit10z_, *edit11_, *edit12_, *edit13_;
  QComboBox *combo1_, *combo2_, *combo3_, *combo4_, *edit17_;
  QPushButton *panel10_, *bitbtn2_, *bitbtn3_;
};

}  // namespace kv::params::ui
