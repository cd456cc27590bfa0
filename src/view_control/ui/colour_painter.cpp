/*
 * Carries the core's colour targets over to live widgets. A push indexes the named controls of the
 * registered windows, reads a few widgets back as inputs, lets app::colour_targets work out the
 * target list from these and the session, and recolours the targets whose widget exists. Targets
 * name a window and a control by number; one table ties the numbers to object names and is checked
 * while compiling. A window must be handed to add_window before a push can reach it, and the index
 * must be rebuilt before inputs are read or targets looked up.
 */
#include "view_control/ui/colour_painter.h"

#include <string_view>
#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

#include "common/colour_swatches.h"

namespace kv::ui {
namespace {

using app::themed_at;
namespace th = app::themed;

// The windows' object names, in the order of app::ThemedWindow.
constexpr std::array<const char*, app::kThemedWindows> kWindowNames{
    "Form1", "Form2", "Form3", "Form4", "Form5", "Form7", "Form8", "Form10", "Form11", "Form17", "Form18", "HELP"};

// One row of the name table. An object name need be unique within its window only: ToolBar1 stands
// under both Main and Script, and the window number in at keeps the two apart.
struct ControlName {
  app::Themed at;
  const char* name;  // "" the window itself
};

// The object name of every themed control.
constexpr ControlName kControlNames[] = {
    {themed_at(th::Main::KI_panel_1), "KI_panel_1"},
    {themed_at(th::Main::KI_panel_2), "KI_panel_2"},
    {themed_at(th::Main::j_Panel_2), "j_Panel_2"},
    {themed_at(th::Main::j_panel), "j_panel"},
    {themed_at(th::Main::kyoyou_panel), "kyoyou_panel"},
    {themed_at(th::Main::ToolBar1), "ToolBar1"},
    {themed_at(th::Main::j_panel2), "j_panel2"},
    {themed_at(th::Main::j_panel4), "j_panel4"},
    {themed_at(th::Main::PaneL_KetaD), "PaneL_KetaD"},
    {themed_at(th::Main::Panel26), "Panel26"},
    {themed_at(th::Main::B_teisi), "B_teisi"},
    {themed_at(th::Main::b_teisi_2), "b_teisi_2"},
    {themed_at(th::Main::ken_b1), "ken_b1"},
    {themed_at(th::Main::ken_b2), "ken_b2"},
    {themed_at(th::Main::Panel50), "Panel50"},
    {themed_at(th::Main::zah_set_Pa2), "zah_set_Pa2"},
    {themed_at(th::Main::t_Panel), "t_Panel"},
    {themed_at(th::Main::face_p), "face_p"},
    {themed_at(th::Main::mesh_h), "mesh_h"},
    {themed_at(th::Main::NodeElem_setp), "NodeElem_setp"},
    {themed_at(th::Main::men_setp), "men_setp"},
    {themed_at(th::Main::out_panel), "out_panel"},
    {themed_at(th::Main::Iro_panel), "Iro_panel"},
    {themed_at(th::Main::torikomi), "torikomi"},
    {themed_at(th::Main::torikomi_2), "torikomi_2"},
    {themed_at(th::Main::Panel70), "Panel70"},
    {themed_at(th::Main::kpanel), "kpanel"},
    {themed_at(th::Main::kpanel2), "kpanel2"},
    {themed_at(th::Main::kr_1), "kr_1"},
    {themed_at(th::Main::kr_2), "kr_2"},
    {themed_at(th::Main::kr_3), "kr_3"},
    {themed_at(th::Main::kr_4), "kr_4"},
    {themed_at(th::Main::kr_5), "kr_5"},
    {themed_at(th::Main::taiseki_1), "taiseki_1"},
    {themed_at(th::Main::taiseki_2), "taiseki_2"},
    {themed_at(th::Main::ComboBox4), "ComboBox4"},
    {themed_at(th::Main::P_kousoku), "P_kousoku"},
    {themed_at(th::Main::P_kajyuu), "P_kajyuu"},
    {themed_at(th::Main::nyuryoku_but), "nyuryoku_but"},
    {themed_at(th::Main::i_Panel_3), "i_Panel_3"},
    {themed_at(th::Main::mesh_but), "mesh_but"},
    {themed_at(th::Main::me_all), "me_all"},
    {themed_at(th::Main::Out_BT_Red), "Out_BT_Red"},
    {themed_at(th::Main::NE_set_byouga_but_Red), "NE_set_byouga_but_Red"},
    {themed_at(th::Main::out_BT_Blue), "out_BT_Blue"},
    {themed_at(th::Main::NE_set_byouga_but_blue), "NE_set_byouga_but_blue"},
    {themed_at(th::Main::Panel44), "Panel44"},
    {themed_at(th::Main::torikomi_panel), "torikomi_panel"},
    {themed_at(th::Main::CheckBox1), "CheckBox1"},
    {themed_at(th::Main::migi), "migi"},
    {themed_at(th::Main::hida), "hida"},
    {themed_at(th::Main::batch_label_A), "batch_label_A"},
    {themed_at(th::Main::batch_label_B), "batch_label_B"},
    {themed_at(th::Main::batch_Panel_n), "batch_Panel_n"},
    {themed_at(th::Main::Batch_Panel), "Batch_Panel"},
    {themed_at(th::Main::B_shokyo), "B_shokyo"},
    {themed_at(th::Main::Panel5), "Panel5"},
    {themed_at(th::Main::Panel4), "Panel4"},
    {themed_at(th::Main::Batch_Panel2), "Batch_Panel2"},
    {themed_at(th::Main::batch_Panel_n2), "batch_Panel_n2"},
    {themed_at(th::Main::StatusBar2), "StatusBar2"},
    {themed_at(th::Main::button7), "button7"},
    {themed_at(th::Main::e_panel), "e_panel"},
    {themed_at(th::Main::Rv_panel_B), "Rv_panel_B"},
    {themed_at(th::Main::Rv_PANEL_TOP), "Rv_PANEL_TOP"},
    {themed_at(th::Main::Button8), "Button8"},
    {themed_at(th::Main::Button4), "Button4"},
    {themed_at(th::Main::Button1), "Button1"},
    {themed_at(th::Main::sansho_para_panel), "sansho_para_panel"},
    {themed_at(th::Main::smooz), "smooz"},
    {themed_at(th::Main::a_panel3), "a_panel3"},
    {themed_at(th::Main::panel39), "panel39"},
    {themed_at(th::Main::panel38), "panel38"},
    {themed_at(th::Main::panel37), "panel37"},
    {themed_at(th::Main::batch_inf), "batch_inf"},
    {themed_at(th::Script::Window), ""},
    {themed_at(th::Script::ToolBar1), "ToolBar1"},
    {themed_at(th::Script::shori_kekka_P), "shori_kekka_P"},
    {themed_at(th::Script::top_Migi_panel), "top_Migi_panel"},
    {themed_at(th::Script::Style_MPanel), "Style_MPanel"},
    {themed_at(th::Script::hihyouji), "hihyouji"},
    {themed_at(th::Script::ghyouji), "ghyouji"},
    {themed_at(th::Script::Button1), "Button1"},
    {themed_at(th::Script::ken_b1), "ken_b1"},
    {themed_at(th::Script::ken_b2), "ken_b2"},
    {themed_at(th::Script::Replace_b), "Replace_b"},
    {themed_at(th::Script::ListBox_Process), "ListBox_Process"},
    {themed_at(th::Script::List_file), "List_file"},
    {themed_at(th::Script::List_Shori_File), "List_Shori_File"},
    {themed_at(th::Script::tan_rp), "tan_rp"},
    {themed_at(th::Script::ren_RP), "ren_RP"},
    {themed_at(th::Script::tan_r6), "tan_r6"},
    {themed_at(th::Colours::Window), ""},
    {themed_at(th::Colours::p_omo), app::kSwatchNames[1]},
    {themed_at(th::Colours::p_ura), app::kSwatchNames[2]},
    {themed_at(th::Colours::p_box), app::kSwatchNames[3]},
    {themed_at(th::Colours::p_sol), app::kSwatchNames[4]},
    {themed_at(th::Colours::p_pa1), app::kSwatchNames[5]},
    {themed_at(th::Colours::p_pa2), app::kSwatchNames[6]},
    {themed_at(th::Colours::p_ve1), app::kSwatchNames[7]},
    {themed_at(th::Colours::p_ve2), app::kSwatchNames[8]},
    {themed_at(th::Colours::p_ve3), app::kSwatchNames[9]},
    {themed_at(th::Colours::p_ve4), app::kSwatchNames[10]},
    {themed_at(th::Colours::p_ve5), app::kSwatchNames[11]},
    {themed_at(th::Colours::p_ve0), app::kSwatchNames[12]},
    {themed_at(th::Colours::p_bat), app::kSwatchNames[13]},
    {themed_at(th::Colours::p_ve6), app::kSwatchNames[14]},
    {themed_at(th::Colours::P_tei), app::kSwatchNames[15]},
    {themed_at(th::Colours::Panel2), "Panel2"},
    {themed_at(th::Colours::Panel5), "Panel5"},
    {themed_at(th::Colours::shut), "shut"},
    {themed_at(th::Colours::color_ListBox), "color_ListBox"},
    {themed_at(th::Colours::Thema_panel), "Thema_panel"},
    {themed_at(th::Colours::d_panel), "d_panel"},
    {themed_at(th::FilterBar::Window), ""},
    {themed_at(th::FilterBar::Panel1), "Panel1"},
    {themed_at(th::FilterBar::Panel2), "Panel2"},
    {themed_at(th::FilterBar::Panel3), "Panel3"},
    {themed_at(th::FilterBar::Panel4), "Panel4"},
    {themed_at(th::FilterBar::Panel5), "Panel5"},
    {themed_at(th::FilterBar::Panel6), "Panel6"},
    {themed_at(th::AxisDesign::Window), ""},
    {themed_at(th::AxisDesign::Panel1), "Panel1"},
    {themed_at(th::AxisDesign::Panel2), "Panel2"},
    {themed_at(th::AxisDesign::Panel4), "Panel4"},
    {themed_at(th::AxisDesign::Panel5), "Panel5"},
    {themed_at(th::AxisDesign::Panel7), "Panel7"},
    {themed_at(th::ViewPanel::Window), ""},
    {themed_at(th::ImageCopy::Window), ""},
    {themed_at(th::Graph::GPanel), "GPanel"},
    {themed_at(th::Post::Window), ""},
    {themed_at(th::Post::b_button), "b_button"},
    {themed_at(th::Post::Bpanel1), "Bpanel1"},
    {themed_at(th::Post::Bpanel2), "Bpanel2"},
    {themed_at(th::Post::Bpanel3), "Bpanel3"},
    {themed_at(th::Post::BPanel4), "BPanel4"},
    {themed_at(th::Post::Panel1), "Panel1"},
    {themed_at(th::Post::Panel2), "Panel2"},
    {themed_at(th::Params::Window), ""},
    {themed_at(th::Params::GPanel), "GPanel"},
    {themed_at(th::Params::Panel1), "Panel1"},
    {themed_at(th::Params::Para_Read), "Para_Read"},
    {themed_at(th::Params::Panel3), "Panel3"},
    {themed_at(th::Params::save), "save"},
    {themed_at(th::Params::uwagaki), "uwagaki"},
    {themed_at(th::Params::Shut), "Shut"},
    {themed_at(th::Params::Panel5), "Panel5"},
    {themed_at(th::Params::Panel4), "Panel4"},
    {themed_at(th::Params::Panel6), "Panel6"},
    {themed_at(th::Params::Repeat_set), "Repeat_set"},
    {themed_at(th::Params::Button8), "Button8"},
    {themed_at(th::Params::Button4), "Button4"},
    {themed_at(th::Params::Button1), "Button1"},
    {themed_at(th::Params::Edit14), "Edit14"},
    {themed_at(th::Params::Edit15), "Edit15"},
    {themed_at(th::Params::edit16), "edit16"},
    {themed_at(th::PrePost::Window), ""},
    {themed_at(th::PrePost::Panel_B), "Panel_B"},
    {themed_at(th::PrePost::spanel), "spanel"},
    {themed_at(th::Help::KI_panel_1), "KI_panel_1"},
    {themed_at(th::Help::KI_panel_2), "KI_panel_2"},
    {themed_at(th::Help::click_setumei), "click_setumei"},
    {themed_at(th::Help::Panel3), "Panel3"},
    {themed_at(th::Help::Panel5), "Panel5"},
    {themed_at(th::Help::Panel6), "Panel6"},
};

// Each window's entries once each, numbered from 0 without a gap: sorted by
// window and control, each entry follows the one before it by one.
constexpr bool names_each_entry_once() {
  // Pairs compare by window first and control second, so after the sort each window's controls lie
  // side by side in rising order. The rows of the table may therefore stand in any order.
  std::array<std::pair<int, int>, std::size(kControlNames)> at{};
  for (std::size_t i = 0; i < std::size(kControlNames); ++i)
    at[i] = {static_cast<int>(kControlNames[i].at.window), kControlNames[i].at.control};
  std::sort(at.begin(), at.end());
  for (std::size_t i = 0; i < at.size(); ++i) {
    const bool first_of_window = i == 0 || at[i].first != at[i - 1].first;
    // The first control of a window has to be 0 and each later one the previous plus one. Controls
    // 0, 1, 2 pass; 0, 1, 1 fails because 2 was due, 0, 2 fails because 1 was due, and a window
    // starting at 1 fails at once.
    if (at[i].second != (first_of_window ? 0 : at[i - 1].second + 1)) return false;
  }
  return true;
}
// object_names relies on this: a gap would leave a null name in its per-window array, and a number
// used twice would let the later row overwrite the earlier one.
static_assert(names_each_entry_once());

// The core's colours hold red in the lowest byte, then green, then blue, the reverse of the usual
// RRGGBB reading. 0x0000FF gives red 255, and 0xFF8000 gives red 0, green 128, blue 255. Bits
// above the lowest 24 are dropped.
QColor qcolour_colour_painter(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// Boxes and lists show their colour in the base role, everything else in the window role.
bool base_role(const QWidget* w) {
  // The casts also accept derived classes, so a QListWidget counts through QAbstractItemView. A
  // null w fails all three casts and gives false.
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QComboBox*>(w);
}

// Compares the wanted colours with the widget's palette and sets a new palette only on a
// difference. The result tells push whether to count the control. With kKeepFont as font the text
// colours are neither compared nor touched.
bool recolour(QWidget* w, int back, int font) {
  const QPalette::ColorRole role = base_role(w) ? QPalette::Base : QPalette::Window;
  const QColor b = qcolour_colour_painter(back);
  QPalette p = w->palette();
  bool change = p.color(role) != b;
  QColor f;
  if (font != app::kKeepFont) {
    f = qcolour_colour_painter(font);
    // WindowText stands in for the three text roles here, because they are set together further
    // down.
    change = change || p.color(QPalette::WindowText) != f;
  }
  // Leaving before setPalette spares an unchanged control the palette change event and the repaint
  // that follows it, which matters as a push goes through the whole target list.
  if (!change) return false;
  // Without a colour group, setColor writes the active, inactive and disabled groups alike, so a
  // control keeps its colour when it is disabled or its window loses the focus.
  p.setColor(role, b);
  // Buttons and closed combos paint in the button role; a panel keeps it, so
  // the boxes on the panel keep their own look and stay readable.
  if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)) p.setColor(QPalette::Button, b);
  if (font != app::kKeepFont) {
    p.setColor(QPalette::WindowText, f);
    p.setColor(QPalette::Text, f);
    p.setColor(QPalette::ButtonText, f);
  }
  // A plain child widget does not paint its own background, so the Window colour would stay unseen
  // without this. Widgets coloured through Base fill their own area and need no flag.
  if (role == QPalette::Window) w->setAutoFillBackground(true);
  w->setPalette(p);
  return true;
}

// A panel button is pressed when its bevel is lowered; a real button when checked.
bool pressed(const QWidget* w) {
  // A missing control counts as not pressed, so callers can pass the result of find straight in.
  if (!w) return false;
  // isChecked covers a button that stays in, isDown one that is held at this moment; either is
  // enough.
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->isChecked() || b->isDown();
  // Raised and plain frames both count as not pressed.
  if (auto* f = qobject_cast<const QFrame*>(w)) return f->frameShadow() == QFrame::Sunken;
  return false;
}

}  // namespace

// The object name is the key, so it must be set before this call and match a name in kWindowNames
// for a push to find the window. Adding a second window of the same name replaces the first. w
// must not be null.
void ColourPainter::add_window(QWidget* w) { windows_[w->objectName().toStdString()] = w; }

// Looks both names up by number. The indexing is unchecked, so the entry passed in must be one
// that has a row in kControlNames.
std::pair<const char*, const char*> ColourPainter::object_names(app::Themed at) {
  // Built on the first call and kept, so later lookups are two array accesses instead of a search
  // through the table.
  static const auto by_window = [] {
    std::array<std::vector<const char*>, app::kThemedWindows> t;
    for (const ControlName& c : kControlNames) {
      auto& v = t[static_cast<std::size_t>(c.at.window)];
      // Rows may come in any order, so the array grows to the highest control number met. If
      // control 3 came first, the size would go from 0 to 4, with slots 0 to 2 null until their
      // own rows fill them.
      if (v.size() <= static_cast<std::size_t>(c.at.control)) v.resize(static_cast<std::size_t>(c.at.control) + 1);
      v[static_cast<std::size_t>(c.at.control)] = c.name;
    }
    return t;
  }();
  const auto w = static_cast<std::size_t>(at.window);
  return {kWindowNames[w], by_window[w][static_cast<std::size_t>(at.control)]};
}

QWidget* ColourPainter::find(app::Themed at) {
  const auto [window, name] = object_names(at);
  return find(window, name);
}

// Reads the index that index_controls made; a control built since then is not found. The result is
// null when the window or the control is unknown or has been destroyed.
QWidget* ColourPainter::find(const char* window, const char* name) {
  auto wi = windows_.find(window);
  // The QPointer turns null when its window is destroyed, so a closed and deleted window is
  // handled like one that was not added.
  if (wi == windows_.end() || !wi->second) return nullptr;
  // The window itself is not in controls_, which holds children only, so the empty name has to be
  // answered here.
  if (!*name) return wi->second;
  auto ci = controls_.find(std::string(window) + '.' + name);
  return ci != controls_.end() ? ci->second.data() : nullptr;
}

// One walk over each window's controls per push: controls built since the
// last push are found, and a name no window has costs nothing more.
void ColourPainter::index_controls() {
  // Starting from empty also drops the entries of controls destroyed since the last push.
  controls_.clear();
  for (const auto& [window, w] : windows_) {
    if (!w) continue;
    // findChildren goes down the whole tree, so a control is found by its name however deeply its
    // panels are nested.
    for (QWidget* c : w->findChildren<QWidget*>()) {
      const QString n = c->objectName();
      // emplace leaves an existing key alone, so of two controls with one name in a window the
      // first found is kept. Unnamed widgets are skipped, as no lookup could ask for them.
      if (!n.isEmpty()) controls_.emplace(window + '.' + n.toStdString(), c);
    }
  }
}

// Gathers the widget states that the colour rules depend on. It needs a fresh index, since find
// goes through controls_. A missing control leaves the default of ColourInputs where an if guards
// it, and reads as not pressed elsewhere.
app::ColourInputs ColourPainter::read_inputs() {
  app::ColourInputs in;
  if (QWidget* w = find("Form1", "entou_small")) in.entou_small_white = w->palette().color(QPalette::Window) == Qt::white;
  in.ghyouji_pressed = pressed(find("Form2", "ghyouji"));
  in.form5_panel5_pressed = pressed(find("Form5", "Panel5"));
  in.i_panel3_pressed = pressed(find("Form1", "i_Panel_3"));
  in.migi_pressed = pressed(find("Form1", "migi"));
  in.hida_pressed = pressed(find("Form1", "hida"));
  // Because of the negation, a missing button counts as raised; the same holds for the run buttons
  // below.
  in.b_button_raised = !pressed(find("Form11", "b_button"));
  // isVisible is false as well when a parent panel is hidden, so this asks whether the list is
  // really on show.
  if (QWidget* w = find("Form1", "list_renzoku")) in.list_renzoku_shown = w->isVisible();
  in.run_buttons_raised = !pressed(find("Form1", "Button1")) && !pressed(find("Form1", "Button4"));
  in.post_panel2_pressed = pressed(find("Form11", "Panel2"));
  // smooz is itself a themed control, so this is the colour it had before the present push. The
  // match is exact: a red of 254 would not count.
  if (QWidget* w = find("Form1", "smooz")) in.smooz_red = w->palette().color(QPalette::Window) == QColor(255, 0, 0);
  in.batch_inf_pressed = pressed(find("Form1", "batch_inf"));
  return in;
}

// Recolours what differs from the current targets. A null window means all registered windows;
// push("Form3") touches the controls of Form3 alone.
void ColourPainter::push(const char* window) {
  changed_ = 0;
  // All windows are indexed even when one is asked for, because read_inputs looks at Form1, Form2,
  // Form5 and Form11 whichever window is to be painted.
  index_controls();
  // The inputs are read once, before any control is recoloured, so the loop below cannot alter the
  // rules it is working from.
  const auto targets = app::colour_targets(s_, read_inputs());
  for (const app::ColourTarget& t : targets) {
    // The string_view makes this compare characters; two char pointers would compare addresses.
    if (window && std::string_view(object_names(t.at).first) != window) continue;
    if (QWidget* w = find(t.at))
      if (recolour(w, t.back, t.font)) ++changed_;
  }
}

}  // namespace kv::ui
