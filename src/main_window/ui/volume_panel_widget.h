// The main view's area, volume and weight panel taiseki_1 as widgets,
// mirroring VolumePanel and calling the core.
#pragma once

#include <QFrame>
#include <QStringList>
#include <functional>
#include <span>

#include "main_window/volume_panel_handlers.h"
#include "session/session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv::ui {

struct Fired;
template <class Widget, class Control>
struct HandlerRow;

class VolumePanelWidget : public QFrame {
  Q_OBJECT

 public:
  VolumePanelWidget(Session& s, QWidget* parent = nullptr);
  void sync();  // places, texts, colours and visibility from the state
  // Called when the panel's size or visibility changed, or a run slot panel
  // it may have to stand above came, went or moved: the main window's layout
  // places the right-hand column again.
  std::function<void()> placed_again;

  QComboBox* mode() { return mode_; }
  QComboBox* face() { return face_; }
  QLineEdit* scale() { return scale_; }
  QLineEdit* density() { return density_; }
  QPushButton* button() { return button_; }
  QLabel* result() { return result_; }
  QLabel* weight() { return weight_; }
  // The panel's handler table: control, user action, the handler it runs.
  static std::span<const HandlerRow<VolumePanelWidget, app::VolumeCtl>> handler_rows();

 private:
  Session& s_;
  QFrame* inner_;
  QLabel *caption_, *result_, *weight_caption_, *weight_;
  QComboBox *mode_, *face_;
  QLineEdit *scale_, *density_;
  QPushButton* button_;
  int button_width_ = 38;
  QSize own_size_;  // the size and visibility the layout was last asked to place
  bool own_shown_ = false;
  QList<QRect> slot_places_;  // the run slot panels' places then (empty: hidden)
  bool syncing_ = false;

  void fit(const QStringList& modes);
  void input_clicked();  // the widths the texts need, into the state
};

}  // namespace kv::ui
