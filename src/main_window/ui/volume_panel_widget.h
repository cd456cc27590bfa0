// The main view's area, volume and weight panel taiseki_1 as widgets,
// mirroring VolumePanel and calling the core.
#pragma once

#include <QFrame>
#include <QStringList>
#include <functional>

#include "session/session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv::ui {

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

  void fit(const QStringList& modes);  // the widths the texts need, into the state
};

}  // namespace kv::ui
