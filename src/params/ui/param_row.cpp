/*
 * Draws the parameter row of the main window from ParamRow and turns user actions into calls on
 * the core. The handler table ties each control to its action: a handler changes the session
 * first, and all but the box edits then call refresh() to copy the state back into the widgets.
 * The row's layout is not decided here; measure() only reports the widths that the current font
 * needs, and place() applies the rectangles found in the state. refreshing_ keeps the combo's
 * rebuild from being taken for a choice.
 */
#include "params/ui/param_row.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "common/params_state.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/panel_button.h"
#include "params/build.h"
#include "params/param_row_handlers.h"
#include "params/values.h"
#include "main_window/ui/combo_fit.h"
#include "shell/ui/caption_fit.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"

namespace kv::params::ui {

ParamRowWidget::ParamRowWidget(Session& s, QWidget* parent) : QWidget(parent), s_(s) {
  setObjectName(QStringLiteral("param_row"));
  // The parameter window's mode, and the progress while the model store is made.
  panel26_ = new kv::ui::ClickPanel(this, "Panel26");
  panel26_->setFrameShape(QFrame::Panel);
  panel26_->setAlignment(Qt::AlignCenter);
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("para_combo"));
  for (int k = 1; k <= 10; ++k) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Edit%1").arg(k));
    edits_[static_cast<std::size_t>(k)] = e;
  }
  auto button = [this](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  button8_ = button("Button8", QStringLiteral("値設定"));
  button4_ = button("Button4", QStringLiteral("仮作成"));
  button1_ = button("Button1", QStringLiteral("形状作成"));
  kv::ui::connect_rows(*this, handler_rows(), *this);
  refresh();
}

// The table is static, so the returned span stays valid after the call. The Edit1 entry carries a
// count of 10 and covers the ten boxes, each telling itself apart by the control passed in.
std::span<const kv::ui::HandlerRow<ParamRowWidget, RowCtl>> ParamRowWidget::handler_rows() {
  using C = RowCtl;
  using app::Event;
  using kv::ui::Fired;
  // A build button runs its step, then the row and the other windows show the state.
  static constexpr auto click = [](ParamRowWidget& w, void (*run)(Session&)) {
    // The step runs before refresh(), which reads the state it left; after_click comes last so
    // that other windows see the finished state too.
    run(w.s_);
    w.refresh();
    if (w.after_click) w.after_click();
  };
  static constexpr kv::ui::HandlerRow<ParamRowWidget, C> rows[] = {
      {C::para_combo, Event::Choose,
       [](ParamRowWidget& w, C, const Fired& f) {
         // refresh() empties and refills the combo, which moves its index; without this test that
         // would overwrite combo_index.
         if (w.refreshing_) return;
         w.s_.params.row.combo_index = f.index;
         Combo_set(w.s_);
         w.s_.ui.request_redraw();
         w.refresh();
       }},
      {C::Edit1, Event::Edit,
       [](ParamRowWidget& w, C c, const Fired& f) {
         // The box number is the distance from Edit1 plus one, so Edit3 writes edit_text[3]. This
         // needs the ten Edit values of RowCtl to stay consecutive.
         w.s_.params.row.edit_text[static_cast<std::size_t>(c) - static_cast<std::size_t>(C::Edit1) + 1] =
             view::from_qstring(f.text);
       },
       10},
      {C::Button8, Event::Click, [](ParamRowWidget& w, C, const Fired&) { click(w, Button8Click); }},
      {C::Button4, Event::Click, [](ParamRowWidget& w, C, const Fired&) { click(w, Button4Click); }},
      {C::Button1, Event::Click, [](ParamRowWidget& w, C, const Fired&) { click(w, Button1Click); }},
  };
  static_assert(app::no_control_twice(rows));
  return rows;
}

// Compares the needed widths with those kept from the last call and stores them only on a change.
// It moves no widget, so a true result is the caller's cue to lay out the row again.
bool ParamRowWidget::measure() {
  ParamRow& r = s_.params.row;
  const QFontMetrics titles = combo_->fontMetrics();
  int combo_need = 0;
  // The widest of all titles counts, not just the chosen one, so the need does not change with the
  // choice.
  for (const std::string& t : s_.script.para_combo)
    combo_need = std::max(combo_need, titles.horizontalAdvance(view::to_qstring(t)));
  combo_need += kv::ui::combo_chrome(*combo_);
  int box_need = 0;
  for (int k = 1; k <= 10; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // Hidden boxes keep their texts in the state but must not widen the visible ones.
    if (!r.edit[i].visible) continue;
    QLineEdit* e = edits_[i];
    // Width minus edit_room is what the box spends around its text. A text of 50 in a box 60 wide
    // with room for 52 needs 50 + 60 - 52 = 58.
    box_need = std::max(box_need, e->fontMetrics().horizontalAdvance(view::to_qstring(r.edit_text[i])) + e->width() -
                                      kv::ui::edit_room(*e));
  }
  // A build button's caption at the size it was designed with (the fit
  // may have drawn it smaller).
  std::array<int, 3> button_need{};
  const QPushButton* buttons[] = {button8_, button4_, button1_};
  for (std::size_t i = 0; i < 3; ++i) {
    const QPushButton& b = *buttons[i];
    QFont f = b.font();
    // Measuring the shrunken font would report a smaller need, and the result would then depend on
    // the previous fit.
    if (b.property("kv_fit_shrunk").toBool()) f.setPointSizeF(b.property("kv_fit_design").toDouble());
    button_need[i] = QFontMetrics(f).horizontalAdvance(kv::ui::caption_text(b)) + b.width() - kv::ui::caption_room(b);
  }
  if (combo_need == r.combo_need && box_need == r.box_need && button_need == r.button_need) return false;
  r.combo_need = combo_need;
  r.box_need = box_need;
  r.button_need = button_need;
  return true;
}

void ParamRowWidget::place(QWidget* w, const RowControl& c) {
  w->setGeometry(c.left, c.top, c.width, c.height);
  w->setVisible(c.visible);
}

void ParamRowWidget::refresh() {
  refreshing_ = true;
  const ParamRow& r = s_.params.row;
  const script::TextList& items = s_.script.para_combo;
  combo_->clear();
  for (const std::string& t : items) combo_->addItem(view::to_qstring(t));
  // An index past the end of the list, as after a shorter list was loaded, shows an empty combo
  // instead of a wrong title.
  combo_->setCurrentIndex(r.combo_index < items.size() ? r.combo_index : -1);
  place(panel26_, r.panel26);
  // Its caption: the array being made while the store is made, else its name.
  const std::string& caption = s_.win.status_caption;
  const QString text = view::to_qstring(!caption.empty() ? caption : s_.app.eng_mode ? "Parameter " : "パラメータ表示");
  // Text and bevel are set only when they differ, which spares the panel needless updates.
  if (panel26_->text() != text) panel26_->setText(text);
  // Lowered while the parameter window shows.
  const QFrame::Shadow bevel = s_.params.mode == ParaMode::Hidden ? QFrame::Raised : QFrame::Sunken;
  if (panel26_->frameShadow() != bevel) panel26_->setFrameShadow(bevel);
  place(combo_, r.combo);
  for (int k = 1; k <= 10; ++k) {
    QLineEdit* e = edits_[static_cast<std::size_t>(k)];
    place(e, r.edit[static_cast<std::size_t>(k)]);
    e->setText(view::to_qstring(r.edit_text[static_cast<std::size_t>(k)]));
  }
  place(button8_, r.button8);
  place(button4_, r.button4);
  place(button1_, r.button1);
  button8_->setDown(r.button8_pressed);
  button4_->setDown(r.button4_pressed);
  button1_->setDown(r.button1_pressed);
  refreshing_ = false;
}

}  // namespace kv::params::ui
