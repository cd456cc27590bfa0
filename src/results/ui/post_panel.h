// TForm11: the post-processing panel. It shows the core's panel state
// (results/post_panel_play, PostPanel, ContourState) and passes its clicks to
// the core routines; its close box does nothing.
#pragma once

#include <QWidget>
#include <functional>

#include "session/session.h"
#include "shell/ui/handler_links.h"
#include "results/post_panel_handlers.h"

class QComboBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QCheckBox;
class QFrame;
class QProgressBar;

namespace kv::ui {

class PanelButton;

class TForm11 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm11(Session& session, QWidget* parent = nullptr);
  ~TForm11() override;
  // Its handler rows: control, user action, the function run.
  static std::span<const HandlerRow<TForm11, results::PostCtl>> handler_rows();

  // The state's texts and looks into the controls.
  void sync();
  // After each of the panel's own actions: the other windows follow what
  // it changed on them (a play greys and frees the main window's panels).
  std::function<void()> after_act;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  template <class F>
  void act(F f);         // edits into the state, f, then sync
  void read_edits();     // the edit boxes' texts into the state
  void connect_handlers();  // the panel's handler table

  Session& s_;
  QLineEdit *edit1_, *edit2_, *edit3_, *edit4_, *heni_e_;
  QLineEdit *e_star_, *e_ends_, *e_step_;
  QComboBox *items_, *side_, *node_elem_, *iter_;
  QCheckBox *fill_, *black_;
  QLabel* rank_label_[4];
  PanelButton *b_button_, *panel1_, *panel2_, *panel5_, *d_panel_, *r_panel_, *teisi_;
  QFrame *bpanel1_, *bpanel2_, *bpanel3_, *bpanel4_;
  QProgressBar* progress_;
  bool syncing_ = false;
};

}  // namespace kv::ui
