/*
 * Mirrors the session's area and volume state in a small panel of inputs, results and a calculate
 * button. User actions run through the handler table, which writes typed or chosen values into the
 * session; a choice or click then calls a core routine and ends in a refresh. That refresh reads
 * everything back from the session, first having the columns measured and stored in the same
 * volume state, then placing and colouring the controls. When the panel's size, visibility or
 * neighbours have changed, it finally calls the owner's callback for a new layout.
 */
#include "main_window/ui/volume_panel_widget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "commands/element/element_state.h"
#include "common/fluent_faces.h"
#include "common/view_panel_state.h"
#include "main_window/main_window_state.h"
#include "main_window/volume_panel.h"
#include "main_window/volume_panel_handlers.h"
#include "main_window/main_form.h"
#include "main_window/ui/combo_fit.h"
#include "main_window/ui/panel_button.h"
#include "model/element_geometry.h"
#include "model/numbers.h"
#include "shell/ui/caption_fit.h"
#include "selection/bar_state.h"
#include "view/canvas.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

// The width a control needs to show each of the texts whole in its own font.
int needs(const QWidget& w, const QStringList& texts) {
  // What the control's width exceeds its caption room by is added to the widest text: for a 60
  // pixel text in a control 50 wide with room for 44, the result is 66.
  int widest = 0;
  for (const QString& t : texts) widest = std::max(widest, w.fontMetrics().horizontalAdvance(t));
  return widest + w.width() - caption_room(w);
}

void colour(QWidget* w, int bg, int font = 0) {
  set_sheet(w, QStringLiteral("background:%1;color:%2;").arg(view::to_qcolor(bg).name(), view::to_qcolor(font).name()));
}

}  // namespace

// The children belong to inner_, which belongs to this frame, so Qt deletes them with the panel.
// The session is put into the switched-off state before the first sync, which then shows that
// state.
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
  connect_rows(*this, handler_rows(), *this);
  app::taiseki_on(s_, false);
  sync();
}

std::span<const HandlerRow<VolumePanelWidget, app::VolumeCtl>> VolumePanelWidget::handler_rows() {
  using C = app::VolumeCtl;
  using W = VolumePanelWidget;
  static constexpr HandlerRow<W, C> kRows[] = {
      // The scale and the density wait in the state for the button.
      {C::Edit_sunpouhi, app::Event::Edit,
       [](W& w, C, const Fired& f) { w.s_.view_panel.volume.scale = view::from_qstring(f.text); }},
      {C::edit_Hijyuu, app::Event::Edit,
       [](W& w, C, const Fired& f) { w.s_.view_panel.volume.density = view::from_qstring(f.text); }},
      {C::taiseki_panel, app::Event::Choose,
       [](W& w, C, const Fired&) {
         // The chosen text must be in the session before the click routine runs, since that
         // routine is given only the session.
         w.s_.elem.taiseki_panel = view::from_qstring(w.mode_->currentText());
         app::taiseki_panelClick(w.s_);
         w.sync();
       }},
      {C::men_panel, app::Event::Choose,
       [](W& w, C, const Fired& f) {
         // Stored before sync, which empties and refills the face combo and selects the row again
         // from this index.
         w.s_.win.men_panel_index = f.index;
         app::men_panelClick(w.s_);
         w.sync();
       }},
      {C::keisan_voL, app::Event::Click,
       [](W& w, C, const Fired&) {
         app::keisan_voLClick(w.s_);
         w.sync();
       }},
      // A click into either input box takes the results away until the next calculation.
      {C::Edit_sunpouhi, app::Event::Click, [](W& w, C, const Fired&) { w.input_clicked(); }},
      {C::edit_Hijyuu, app::Event::Click, [](W& w, C, const Fired&) { w.input_clicked(); }},
  };
  // Checked at compile time. One control may stand under different events, as both input boxes do
  // with Edit and Click.
  static_assert(app::no_control_twice(kRows));
  // The returned span points into the static array, so it stays valid after the call.
  return kRows;
}

void VolumePanelWidget::input_clicked() {
  app::volume_input_click(s_);
  sync();
}

// Writes column positions and widths into the session's volume state and the button width into a
// member. It measures with the controls' current fonts and must run before sync places anything by
// those values.
void VolumePanelWidget::fit(const QStringList& modes) {
  VolumePanel& p = s_.view_panel.volume;
  // The designed widths are the least; a text that needs more widens its
  // column, and the panel with it.
  constexpr int kLeftColumn = 48, kRightColumn = 50, kButton = 38, kInner = 150;
  int left = std::max(kLeftColumn, combo_width_for_choices(*mode_, modes));
  left = std::max(left, needs(*weight_caption_, {view::to_qstring(p.weight_caption)}));
  QStringList faces;
  for (const std::string& t : s_.win.men_panel_items) faces << view::to_qstring(t);
  int right = std::max(kRightColumn, combo_width_for_choices(*face_, faces));
  // Room is kept for a long sample number and for every note, not for the result now shown, so a
  // new result doesn't resize the panel. The weight is measured with the number alone.
  QStringList results{view::to_qstring(model::henkan_xxx_keta_e2(8.8888e88, 10, 2))};
  for (const char* note : model::kMeasureNotes) results << view::to_qstring(note);
  right = std::max({right, needs(*result_, results), needs(*weight_, {results.front()})});
  const int button = std::max(kButton, needs(*button_, {view::to_qstring(p.button)}));
  // The right column starts 2 pixels after the left one. With mode_left 2 and a left column of 48
  // it starts at 52; a right column of 50 then needs 104, so the least inner width of 150 holds
  // unless the caption and button need more, and the right column becomes 96 wide.
  p.density_left = p.face_left = p.result_left = p.mode_left + left + 2;
  p.inner_width = std::max({kInner, p.density_left + right + p.mode_left,
                            p.mode_left + needs(*caption_, {view::to_qstring(p.caption)}) + 2 + button + 2});
  // The right column reaches to the panel's right margin.
  p.density_width = p.face_width = p.result_width = p.weight_width = p.inner_width - p.density_left - p.mode_left;
  button_width_ = button;
}

void VolumePanelWidget::sync() {
  // Setting the controls can lead back here through their handlers; such a nested call returns at
  // once and the outer one finishes the refresh.
  if (syncing_) return;
  syncing_ = true;
  const VolumePanel& p = s_.view_panel.volume;
  const bool vol = app::volume_mode(s_);
  QStringList modes;
  for (const std::string& t : s_.part<app::AreaVolumeItems>().items) modes << view::to_qstring(t);
  const QString m = view::to_qstring(s_.elem.taiseki_panel);
  // The combo is not editable and can select only a listed text, so a current mode absent from the
  // items is appended.
  if (!modes.contains(m)) modes << m;
  caption_->setText(view::to_qstring(p.caption));
  button_->setText(view::to_qstring(p.button));
  weight_caption_->setText(view::to_qstring(p.weight_caption));
  // p refers to the state that fit writes, so the widths read below are the new ones.
  fit(modes);
  // The main window's layout places the panel; a new size or visibility
  // asks it to place the panels again.
  const app::Place& at = app::place(s_, app::Ctl::taiseki_1);
  // The width comes from the measured columns plus a 2 pixel border on each side, 150 giving 154;
  // only the position is taken from the layout.
  const QRect whole(at.left, at.top, p.inner_width + 2 * 2, p.height);
  QList<QRect> slot_now;
  for (const char* name : {"Batch_Panel", "Batch_Panel2"}) {
    const QWidget* b = parentWidget() ? parentWidget()->findChild<QWidget*>(QLatin1String(name)) : nullptr;
    // A missing or hidden neighbour counts as an empty rectangle, so showing or hiding one is
    // noticed like a move.
    slot_now << (b && !b->isHidden() ? b->geometry() : QRect());
  }
  // Compared before the remembered values are overwritten below. The neighbours matter only while
  // this panel is shown.
  const bool moved = whole.size() != own_size_ || s_.bar.volume_panel_shown != own_shown_ ||
                     (s_.bar.volume_panel_shown && slot_now != slot_places_);
  own_size_ = whole.size();
  own_shown_ = s_.bar.volume_panel_shown;
  slot_places_ = slot_now;
  setGeometry(whole);
  setVisible(s_.bar.volume_panel_shown);
  inner_->setGeometry(2, p.inner_top, p.inner_width, p.inner_height);
  // Undoes the sum made in fit: 52 - 2 - 2 gives back 48.
  const int left = p.density_left - p.mode_left - 2;  // the left column's width
  const int button_left = p.inner_width - button_width_ - 2;
  caption_->setGeometry(p.mode_left, 0, button_left - 2 - p.mode_left, 18);
  QStringList shown;
  for (int k = 0; k < mode_->count(); ++k) shown << mode_->itemText(k);
  // Refilled only when the texts differ, which leaves an unchanged list alone.
  if (shown != modes) {
    mode_->clear();
    mode_->addItems(modes);
  }
  mode_->setCurrentText(m);
  // The scale under its caption word, beside the density or face number;
  // the mode beside the area or volume it names.
  mode_->setGeometry(p.mode_left, p.result_top, left, 20);
  colour(mode_, p.mode_colour, p.mode_font_red ? 0x0000FF : 0);
  scale_->setGeometry(p.mode_left, p.density_top, left, 20);
  // Setting a line edit's text moves its cursor to the end, so equal text is left untouched.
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
  // The face choice and the density are shown in turn: density in volume mode, face otherwise.
  face_->setVisible(!vol);
  colour(face_, p.face_colour);
  button_->setGeometry(button_left, 0, button_width_, 20);
  set_sheet(button_, QStringLiteral("background:%1;color:%2;border:2px %3 gray;")
                         .arg(view::to_qcolor(p.button_colour).name(), view::to_qcolor(p.button_font).name(),
                              p.button_lowered ? QStringLiteral("inset") : QStringLiteral("outset")));
  result_->setGeometry(p.result_left, p.result_top, p.result_width, p.result_height);
  result_->setText(view::to_qstring(s_.elem.taiseki_hyouji));
  colour(result_, p.result_colour);
  // The weight row follows the result's height, 2 pixels below it.
  weight_caption_->setGeometry(p.mode_left, p.result_top + p.result_height + 2, left, 20);
  weight_caption_->setVisible(s_.elem.omosa_shown);
  colour(weight_caption_, p.weight_caption_colour);
  weight_->setGeometry(p.density_left, p.result_top + p.result_height + 2, p.weight_width, 20);
  weight_->setText(view::to_qstring(p.weight));
  weight_->setVisible(s_.elem.omosa_shown);
  colour(weight_, p.weight_colour);
  syncing_ = false;
  // Called last, with the guard released and the new size, visibility and neighbours already
  // remembered, so a sync made from the callback runs in full and doesn't report the same change
  // again.
  if (moved && placed_again) placed_again();
}

}  // namespace kv::ui
