#include "main_window/ui/volume_panel_widget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "commands/element/element_state.h"
#include "common/fluent_faces.h"
#include "common/view_panel_state.h"
#include "main_window/main_window_state.h"
#include "main_window/volume_panel.h"
#include "main_window/volume_panel_handlers.h"
#include "selection/bar_state.h"
#include "view/canvas.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

void colour(QWidget* w, int bg, int font = 0) {
  w->setStyleSheet(QStringLiteral("background:%1;color:%2;")
                       .arg(view::to_qcolor(bg).name(), view::to_qcolor(font).name()));
}

}  // namespace

VolumePanelWidget::VolumePanelWidget(Session& s, QWidget* parent) : QFrame(parent), s_(s) {
  setObjectName(QStringLiteral("taiseki_1"));
  inner_ = new QFrame(this);
  inner_->setObjectName(QStringLiteral("taiseki_2"));
  caption_ = new QLabel(inner_);
  caption_->setObjectName(QStringLiteral("taiseki_label_1"));
  mode_ = new QComboBox(inner_);
  mode_->setObjectName(QStringLiteral("taiseki_panel"));
  scale_ = new QLineEdit(inner_);
  scale_->setObjectName(QStringLiteral("Edit_sunpouhi"));
  density_ = new QLineEdit(inner_);
  density_->setObjectName(QStringLiteral("edit_Hijyuu"));
  face_ = new QComboBox(inner_);
  face_->setObjectName(QStringLiteral("men_panel"));
  button_ = new QPushButton(inner_);
  button_->setObjectName(QStringLiteral("keisan_voL"));
  result_ = new QLabel(inner_);
  result_->setObjectName(QStringLiteral("taiseki_hyouji"));
  weight_caption_ = new QLabel(inner_);
  weight_caption_->setObjectName(QStringLiteral("omosa_panel"));
  weight_ = new QLabel(inner_);
  weight_->setObjectName(QStringLiteral("Omosa_hyouji"));
  connect_table(*this, app::kVolumeHandlers, *this, [this](app::VolumeHandler h, app::VolumeCtl, const Fired& f) {
    using H = app::VolumeHandler;
    switch (h) {
      case H::Edit_sunpouhiChange: s_.view_panel.volume.scale = view::from_qstring(f.text); return;
      case H::edit_HijyuuChange: s_.view_panel.volume.density = view::from_qstring(f.text); return;
      case H::taiseki_panelClick:
        s_.elem.taiseki_panel = view::from_qstring(mode_->currentText());
        app::taiseki_panelClick(s_);
        break;
      case H::men_panelClick:
        s_.win.men_panel_index = f.index;
        app::men_panelClick(s_);
        break;
      case H::keisan_voLClick: app::keisan_voLClick(s_); break;
      case H::Edit_sunpouhiClick:
      case H::edit_HijyuuClick: app::volume_input_click(s_); break;
      case H::Count: return;
    }
    sync();
  });
  app::taiseki_on(s_, false);
  sync();
}

void VolumePanelWidget::sync() {
  if (syncing_) return;
  syncing_ = true;
  const VolumePanel& p = s_.view_panel.volume;
  const bool vol = app::volume_mode(s_);
  setVisible(s_.bar.volume_panel_shown);
  setGeometry(x(), p.top, p.inner_width + 4, p.height);
  inner_->setGeometry(2, p.inner_top, p.inner_width, p.inner_height);
  caption_->setGeometry(p.mode_left, 0, p.inner_width - 2 * p.mode_left, 18);
  caption_->setText(view::to_qstring(p.caption));
  mode_->setGeometry(p.mode_left, p.density_top, p.density_left - p.mode_left - 2, 20);
  QStringList modes;
  for (const std::string& t : s_.part<app::AreaVolumeItems>().items) modes << view::to_qstring(t);
  const QString m = view::to_qstring(s_.elem.taiseki_panel);
  if (!modes.contains(m)) modes << m;
  QStringList shown;
  for (int k = 0; k < mode_->count(); ++k) shown << mode_->itemText(k);
  if (shown != modes) {
    mode_->clear();
    mode_->addItems(modes);
  }
  mode_->setCurrentText(m);
  colour(mode_, p.mode_colour, p.mode_font_red ? 0x0000FF : 0);
  scale_->setGeometry(p.mode_left, p.result_top, p.density_left - p.mode_left - 2, 20);
  if (scale_->text() != view::to_qstring(p.scale)) scale_->setText(view::to_qstring(p.scale));
  colour(scale_, p.scale_colour);
  density_->setGeometry(p.density_left, p.density_top, p.density_width, 20);
  density_->setText(view::to_qstring(p.density));
  density_->setVisible(vol);
  colour(density_, p.density_colour);
  face_->clear();
  for (const std::string& t : s_.win.men_panel_items) face_->addItem(view::to_qstring(t));
  face_->setCurrentIndex(s_.win.men_panel_index);
  face_->setGeometry(p.face_left, p.face_top, p.face_width, 20);
  face_->setVisible(!vol);
  colour(face_, p.face_colour);
  button_->setText(view::to_qstring(p.button));
  button_->setGeometry(p.inner_width - 40, 0, 38, 20);
  button_->setStyleSheet(QStringLiteral("background:%1;color:%2;border:2px %3 gray;")
                             .arg(view::to_qcolor(p.button_colour).name(), view::to_qcolor(p.button_font).name(),
                                  p.button_lowered ? QStringLiteral("inset") : QStringLiteral("outset")));
  result_->setGeometry(p.density_left, p.result_top, p.result_width, p.result_height);
  result_->setText(view::to_qstring(s_.elem.taiseki_hyouji));
  colour(result_, p.result_colour);
  weight_caption_->setText(view::to_qstring(p.weight_caption));
  weight_caption_->setGeometry(p.mode_left, p.result_top + p.result_height + 2, p.density_left - p.mode_left - 2, 20);
  weight_caption_->setVisible(s_.elem.omosa_shown);
  colour(weight_caption_, p.weight_caption_colour);
  weight_->setGeometry(p.density_left, p.result_top + p.result_height + 2, p.weight_width, 20);
  weight_->setText(view::to_qstring(p.weight));
  weight_->setVisible(s_.elem.omosa_shown);
  colour(weight_, p.weight_colour);
  syncing_ = false;
}

}  // namespace kv::ui
