// The display panels of the main window's second row and of the view's tool
// column: the property panel with its value list, the face and solid panels,
// the cylindrical-axis panel, the output panel and the mark toggles of the
// toolbar, each joined to its handler by the panels' handler rows.
#include <QComboBox>
#include <QMainWindow>
#include <QPushButton>
#include <tuple>

#include "common/view_panel_state.h"
#include "view_control/axis_display.h"
#include "main_window/colouring.h"
#include "main_window/display_menu.h"
#include "main_window/main_window_state.h"
#include "main_window/output_display.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/panel_button.h"
#include "output/out_combo.h"
#include "selection/bar_state.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

// The attribute combo's entries as designed (English mode replaces them);
// the "*" rows only separate.
const char16_t* const kAttributes[] = {u"要素属性", u"材料番号", u"要素タイプ", u"*", u"メッシュ境界", u"要素節点共有", u"*", u"*"};
const char16_t* const kFaceLabels[] = {u"NISA 面番号",  u"ABAQUS 面番号",    u"CALCULIX 面番号", u"MARC 面番号",
                                       u"Mentat 面番号", u"FrontISTR 面番号", u"Fluent 面番号"};
const char16_t* const kSolidItems[] = {u"ソリッド進行方向", u"ソリッド上面", u"ソリッド底面"};

}  // namespace

void MainPanels::build_display_panels() {
  // The property panel: attribute combo, "描画", the value list.
  auto* attr = static_cast<QComboBox*>(make("combo", "e_zokusei_mat", own_["i_Panel"]));
  attr->setEditable(true);
  for (const char16_t* t : kAttributes) attr->addItem(QString::fromUtf16(t));
  attr->setCurrentIndex(s_.view_panel.e_zokusei_mat);
  auto* values = static_cast<QComboBox*>(make("combo", "elf_real", own_["elf_panel"]));
  values->setProperty("kv_own_layout", true);
  values->setGeometry(3, 2, 74, 22);
  // The face panel: numbering convention, all face numbers, one face number.
  auto* label = static_cast<QComboBox*>(make("combo", "face_label", own_["face_p"]));
  label->setProperty("kv_own_layout", true);
  label->setGeometry(2, 2, 58, 22);
  for (const char16_t* t : kFaceLabels) label->addItem(QString::fromUtf16(t));
  QWidget* all = make("button", "me_all", own_["face_p"]);
  all->setProperty("kv_own_layout", true);
  all->setGeometry(61, 3, 29, 20);
  for (int j = 1; j <= 6; ++j) {
    const std::string name = "me" + std::to_string(j);
    QWidget* b = make("button", name.c_str(), own_["face_p"]);
    b->setProperty("kv_own_layout", true);
    b->setGeometry(90 + 10 * (j - 1), 3, 10, 20);
  }
  // The solid panel: direction, top or bottom, and its "描画".
  auto* solid = static_cast<QComboBox*>(make("combo", "solid_check", own_["mesh_h"]));
  solid->setProperty("kv_own_layout", true);
  solid->setGeometry(2, 2, 78, 22);
  for (const char16_t* t : kSolidItems) solid->addItem(QString::fromUtf16(t));
  QWidget* draw = make("button", "mesh_but", own_["mesh_h"]);
  draw->setProperty("kv_own_layout", true);
  draw->setGeometry(81, 3, 36, 20);
  // The cylindrical-axis panel's range boxes take typed numbers.
  for (const char* name : {"Entou_Large", "entou_small"})
    if (auto* c = qobject_cast<QComboBox*>(find(name))) c->setEditable(true);
  // The node and element set panel: the set box and its two draw buttons.
  auto* sets = static_cast<QComboBox*>(make("combo", "Combo_NE", own_["NodeElem_setp"]));
  sets->setProperty("kv_own_layout", true);
  sets->setEditable(true);
  sets->setGeometry(2, 2, 44, 22);
  for (const auto& [name, left] : {std::pair{"NE_set_byouga_but_blue", 46}, std::pair{"NE_set_byouga_but_Red", 82}}) {
    QWidget* b = make("button", name, own_["NodeElem_setp"]);
    b->setProperty("kv_own_layout", true);
    b->setGeometry(left, 3, 36, 20);
  }
  connect_rows(form_, display_handler_rows(), *this);
  sync_display_panels();
}

std::span<const HandlerRow<MainPanels, app::Ctl>> MainPanels::display_handler_rows() {
  using C = app::Ctl;
  using P = MainPanels;
  using app::Event;
  static constexpr HandlerRow<P, C> kRows[] = {
      // The property panel: attribute combo, "描画", the value list.
      {C::e_zokusei_mat, Event::Choose,
       [](P& p, C, const Fired& f) {
         app::e_zokusei_matClick(p.s_, f.index, view::from_qstring(f.text));
         p.after_panel_click();
       }},
      {C::i_Panel_3, Event::Click, runs<&app::i_Panel_3Click>},
      {C::elf_real, Event::Choose,
       [](P& p, C, const Fired& f) {
         app::elf_realClick(p.s_, view::from_qstring(f.text));
         p.after_panel_click();
       }},
      // The face panel: convention, all face numbers, one face number.
      {C::face_label, Event::Choose,
       [](P& p, C, const Fired& f) {
         p.s_.win.face_label = view::from_qstring(f.text);
         app::face_labelClick(p.s_);
         p.after_panel_click();
       }},
      {C::me_all, Event::Click, runs<&app::me_allClick>},
      {C::me1, Event::Click,
       [](P& p, C c, const Fired&) {
         app::men_color_hyouji_j(p.s_, static_cast<int>(c) - static_cast<int>(C::me1) + 1);
         p.after_panel_click();
       },
       6},
      // The solid panel.
      {C::solid_check, Event::Choose, runs<&app::solid_checkClick>},
      {C::mesh_but, Event::Click,
       [](P& p, C, const Fired&) {
         app::mesh_butClick(p.s_, static_cast<QComboBox*>(p.own_["solid_check"].data())->currentIndex());
         p.after_panel_click();
       }},
      // The cylindrical-axis panel.
      {C::Entou_Large, Event::Choose,
       [](P& p, C, const Fired& f) {
         app::Entou_LargeClick(p.s_, view::from_qstring(f.text));
         p.after_panel_click();
       }},
      {C::entou_small, Event::Choose,
       [](P& p, C, const Fired& f) {
         app::entou_smallClick(p.s_, view::from_qstring(f.text));
         p.after_panel_click();
       }},
      {C::zent_hyouji, Event::Click, runs<&app::zent_hyoujiClick>},
      {C::ent_hyouji, Event::Click, runs<&app::ent_hyoujiClick>},
      {C::j_panel2, Event::Click, runs<&app::j_onof>},
      // The node and element set panel.
      {C::Combo_NE, Event::Choose,
       [](P& p, C, const Fired& f) {
         p.s_.bar.set_panel.text = view::from_qstring(f.text);
         app::Combo_NEClick(p.s_);
         p.after_panel_click();
       }},
      {C::NE_set_byouga_but_blue, Event::Click, runs<&app::NE_set_byouga_but_blueClick>},
      {C::NE_set_byouga_but_Red, Event::Click, runs<&app::NE_set_byouga_but_RedClick>},
      // The output panel and the toolbar's mark toggles.
      {C::Combo_OUT, Event::Choose,
       [](P& p, C, const Fired& f) {
         app::rireki_up(p.s_);  // a change of entry
         app::Combo_OUTClick(p.s_, f.index, view::from_qstring(f.text));
         p.after_panel_click();
       }},
      {C::Out_BT_Red, Event::Click,
       [](P& p, C, const Fired&) {
         app::out_draw(p.s_, true);
         p.after_panel_click();
       }},
      {C::out_BT_Blue, Event::Click,
       [](P& p, C, const Fired&) {
         app::out_draw(p.s_, false);
         p.after_panel_click();
       }},
      {C::P_kajyuu, Event::Click, runs<&app::P_kajyuuClick>},
      {C::P_kousoku, Event::Click, runs<&app::P_kousokuClick>},
      {C::nyuryoku_but, Event::Click, runs<&app::nyuryoku_butClick>},
  };
  static_assert(app::no_control_twice(kRows));
  return kRows;
}

void MainPanels::after_panel_click() {
  // kousoku_color, nyuuryoku_color and all_font_panel_set follow each click.
  sync();
  if (s_.view_panel.colours.push) s_.view_panel.colours.push();
  form_.update();
}

void MainPanels::sync_display_panels() {
  // Captions that follow the state.
  auto* values = static_cast<QComboBox*>(own_["elf_real"].data());
  const auto& list = s_.view_panel.elf_real;
  bool same = values->count() == static_cast<int>(list.size());
  for (int i = 0; same && i < values->count(); ++i) same = values->itemText(i) == view::to_qstring(list[static_cast<std::size_t>(i)]);
  if (!same) {
    values->clear();
    for (const std::string& v : list) values->addItem(view::to_qstring(v));
  }
  const QString chosen = view::to_qstring(s_.view_panel.elf_real_text);
  if (values->currentText() != chosen) values->setEditText(chosen);
  auto* label = static_cast<QComboBox*>(own_["face_label"].data());
  const QString convention = view::to_qstring(s_.win.face_label);
  if (label->currentText() != convention) label->setCurrentText(convention);
  static_cast<QPushButton*>(own_["me_all"].data())->setText(s_.app.eng_mode ? QStringLiteral("All") : QStringLiteral("全て"));
  for (int j = 1; j <= 6; ++j) {
    auto* b = static_cast<QPushButton*>(own_["me" + std::to_string(j)].data());
    const QString t = view::to_qstring(s_.win.face_button_caption[static_cast<std::size_t>(j)]);
    if (b->text() != t) b->setText(t);
  }
  const QString draw = s_.app.eng_mode ? QStringLiteral("Draw") : QStringLiteral("描画");
  for (const char* n : {"mesh_but", "NE_set_byouga_but_blue", "NE_set_byouga_but_Red"})
    if (auto* b = static_cast<QPushButton*>(own_[n].data()); b->text() != draw) b->setText(draw);
  // The hint panel's draw buttons: pressed dark with white text, else light
  // with the caption in their colour.
  const app::ColouringButtons& lowered = s_.view_panel.display.colouring;
  for (const auto& [n, down, dark, light, font] :
       {std::tuple{"Para_red", lowered.para_red_lowered, "rgb(195,0,0)", "rgb(255,210,210)", "red"},
        std::tuple{"para_blue", lowered.para_blue_lowered, "rgb(0,0,195)", "rgb(210,210,255)", "blue"}}) {
    const QString css = down ? QStringLiteral("QPushButton{background:%1;color:white;border:2px inset gray;}").arg(QLatin1String(dark))
                             : QStringLiteral("QPushButton{background:%1;color:%2;border:2px outset gray;}")
                                   .arg(QLatin1String(light), QLatin1String(font));
    set_sheet(own_[n].data(), css);
  }
  auto* sets = static_cast<QComboBox*>(own_["Combo_NE"].data());
  const selection::SetPanel& p = s_.bar.set_panel;
  bool same_sets = sets->count() == static_cast<int>(p.items.size());
  for (int i = 0; same_sets && i < sets->count(); ++i) same_sets = sets->itemText(i) == view::to_qstring(p.items[static_cast<std::size_t>(i)]);
  if (!same_sets) {
    sets->clear();
    for (const std::string& n : p.items) sets->addItem(view::to_qstring(n));
  }
  const QString set_text = view::to_qstring(p.text);
  if (sets->currentText() != set_text) sets->setEditText(set_text);
  // The output picker: one entry per registered statement.
  if (auto* out = qobject_cast<QComboBox*>(find("Combo_OUT"))) {
    const output::OutCombo& oc = s_.part<output::OutCombo>();
    bool same_out = out->count() == static_cast<int>(oc.items.size());
    for (int i = 0; same_out && i < out->count(); ++i) same_out = out->itemText(i) == view::to_qstring(oc.items[static_cast<std::size_t>(i)]);
    if (!same_out) {
      out->clear();
      for (const std::string& t : oc.items) out->addItem(view::to_qstring(t));
      out->setCurrentIndex(-1);
    }
    const QString caption = view::to_qstring(oc.caption);
    if (out->placeholderText() != caption) out->setPlaceholderText(caption);
    const int chosen = s_.view_panel.display.out.combo_index;
    if (chosen < out->count() && out->currentIndex() != chosen) out->setCurrentIndex(chosen);
    // Tinted by the chosen statement's kind: node or element.
    const int tint = s_.view_panel.display.out.combo_tint;
    const QColor back = tint < 0 ? QColor(Qt::white) : QColor(tint & 0xFF, (tint >> 8) & 0xFF, (tint >> 16) & 0xFF);
    if (out->palette().color(QPalette::Button) != back) {
      QPalette p = out->palette();
      p.setColor(QPalette::Button, back);
      p.setColor(QPalette::Base, back);
      p.setColor(QPalette::ButtonText, Qt::black);
      out->setPalette(p);
    }
  }
}

}  // namespace kv::ui
