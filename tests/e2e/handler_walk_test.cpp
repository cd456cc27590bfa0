// The handler walk: every window of the running program, built as the
// program builds it. Each entry of a window's handler table has its control
// in that window and a handler joined to its event; every control a user can
// click or choose in has a handler joined, or is listed below with the
// reason it has none.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTabBar>
#include <map>
#include <set>
#include <string>

#include "e2e/e2e_support.h"
// Panels and text boxes that answer clicks.
#include "main_window/ui/panel_button.h"
#include "editor/ui/script_window.h"
#include "help/ui/thelp.h"
#include "help/ui/info_window.h"
#include "main_window/main_handlers.h"
// The main window's panels and run controls.
#include "main_window/ui/main_panels.h"
#include "main_window/ui/run_menus.h"
#include "params/ui/param_row.h"
#include "params/ui/parameter_window.h"
#include "params/ui/repeat_panel.h"
#include "results/ui/graph_window.h"
#include "results/ui/post_panel.h"
#include "selection/ui/filter_bar.h"
#include "selection/ui/selection_lists.h"
#include "shell/ui/prepost_window.h"
#include "shell/ui/handler_links.h"
#include "shell/ui/startup_windows.h"
#include "solver/ui/foam_panel_widget.h"
#include "solver/ui/slot_panel_widget.h"
#include "solver/ui/solver_panel_widget.h"
#include "view_control/ui/mark_design_dialog.h"
#include "view_control/ui/colour_dialog.h"
#include "view_control/ui/image_copy_window.h"
#include "view_control/ui/view_panel.h"
// The main window's settings, text, step and volume panels.
#include "main_window/ui/size_panel.h"
#include "main_window/ui/step_box.h"
#include "main_window/ui/text_panel.h"
#include "main_window/ui/volume_panel_widget.h"

namespace kv::test::e2e {
namespace {

// Whether anything is joined to a signal of the control that a user's click
// or choice sends.
struct Receivers : QObject {
  static int of(const QObject& o, const char* signal) { return (o.*(&Receivers::receivers))(signal); }
};

bool answers(const QObject& o) {
  using app::Event;
  if (ui::event_connected(o, Event::Click) || ui::event_connected(o, Event::Toggle)) return true;
  // A panel or box answers its click or its double click.
  if (qobject_cast<const ui::ClickPanel*>(&o) || qobject_cast<const ui::ClickEdit*>(&o))
    return ui::event_connected(o, Event::DoubleClick);
  if (qobject_cast<const QAbstractButton*>(&o))
    return Receivers::of(o, SIGNAL(pressed())) + Receivers::of(o, SIGNAL(released())) > 0;
  if (qobject_cast<const QComboBox*>(&o))
    return ui::event_connected(o, Event::Choose) || ui::event_connected(o, Event::Edit) ||
           Receivers::of(o, SIGNAL(textActivated(QString))) + Receivers::of(o, SIGNAL(currentIndexChanged(int))) +
                   Receivers::of(o, SIGNAL(currentTextChanged(QString))) >
               0;
  return false;
}

// The controls that have no handler, each by its window and name. The list
// may only shrink: a listed control that gains a handler fails the walk.
const std::map<std::string, const char*> kNoHandler = {
    // Main window: options of the size settings panel with no action of their own.
    {"Form1.Combo_elemNode", "shows its choice; no action is given to it"},
    {"Form1.ik_idou", "drawing option, disabled"},
    {"Form1.m_idou", "drawing option, disabled"},
    // Main window: the size settings panel's view-menu option, disabled whenever the panel shows.
    {"Form1.View_touroku_win_0", "option, disabled"},
    {"Form1.View_touroku_win_1", "option, disabled"},
    // Main menu items with a caption and no action: hidden ones, the
    // compatibility items (the level is set by the tolerance command), the
    // pre-processing panel count and the element-number display.
    {"Form1.Read_Kst", "hidden"},
    {"Form1.yusen", "hidden and disabled"},
    {"Form1.gokan_0", "caption only, under a hidden menu"},
    {"Form1.gokan_1", "caption only, under a hidden menu"},
    {"Form1.gokan_2", "caption only, under a hidden menu"},
    {"Form1.FsetPre", "caption only"},
    {"Form1.enum_h", "caption only"},
    {"Form1.Reading_Result_Data", "caption only, under a hidden menu"},
    // The solver panel's Marc box holds the solver's name only.
    {"Form1.C_Marc", "one entry, the solver's name"},
    // Script window: boxes read by the write and search buttons.
    {"Form2.ELF_Real_1", "read when the line is written"},
    {"Form2.ELF_REAL_2", "read when the line is written"},
    {"Form2.ELF_REAL_3", "read when the line is written"},
    {"Form2.kensaku_combo_2", "the search text, read by the search buttons"},
    // Image copy window: menu bar items that only space and part the others.
    {"Form8.N1", "blank spacer"},
    {"Form8.N3", "a bar between items"},
    {"Form8.N4", "a bar between items"},
    // Information window: the output files a save wrote, a list to read.
    {"Form13.fname_out_1", "lists the files a save wrote"},
    {"Form13.fname_out_2", "lists the files a save wrote"},
    {"Form13.SCript_Path", "lists the script folders a run looks in"},
    // PrePost panel: its script box shows the caption "Script" only.
    {"Form18.ComboBox1", "shows the caption only"},
};

// Every clickable control under w, by window and object name.
std::vector<const QObject*> clickables(QWidget& w) {
  std::vector<const QObject*> out;
  for (const QObject* o : w.findChildren<QObject*>()) {
    if (o->objectName().startsWith(QLatin1String("qt_"))) continue;  // Qt's own parts
    // A table's corner button and a tab bar's scroll arrows are Qt's too (a
    // cell's own widget stands on the viewport, not on the view).
    if (qobject_cast<const QAbstractItemView*>(o->parent()) || qobject_cast<const QTabBar*>(o->parent())) continue;
    if (const auto* a = qobject_cast<const QAction*>(o)) {
      if (a->isSeparator() || a->menu()) continue;
    } else if (!qobject_cast<const QAbstractButton*>(o) && !qobject_cast<const QComboBox*>(o) &&
               // The panels that act as buttons and the boxes whose click has a handler.
               !qobject_cast<const ui::ClickPanel*>(o) && !qobject_cast<const ui::ClickEdit*>(o)) {
      continue;
    }
    out.push_back(o);
  }
  return out;
}

// The entries of a table whose control the window lacks or whose event has
// no handler joined.
template <class Table>
std::string dead_entries(QWidget& window, const Table& table) {
  std::string dead;
  for (const auto& e : table)
    for (int k = 0; k < e.count; ++k) {
      const auto c = static_cast<decltype(e.control)>(static_cast<int>(e.control) + k);
      const std::string name(name_of(c));
      const QObject* o = ui::find_control(window, name);
      if (!o)
        dead += name + "(no control) ";
      else if (!ui::event_connected(*o, e.event))
        dead += name + "(not connected) ";
    }
  return dead;
}

TEST(HandlerWalk, EveryEntryOfEachTableHasItsControlConnected) {
  for (const bool english : {false, true}) {
    ProgramUnderTest t(english);
    t.start();
    ui::StartupWindows& windows = t.program().windows();
    const char* language = english ? "English" : "Japanese";
    // Made at their first use.
    windows.form1().solver_panel();
    windows.form1().foam_panel();
    EXPECT_EQ(dead_entries(windows.form1(), app::main_handlers()), "") << "main window, " << language;
    EXPECT_EQ(dead_entries(windows.window("Form2"), ui::TForm2::handler_rows()), "") << "script window, " << language;
    EXPECT_EQ(dead_entries(windows.window("Form7"), ui::TForm7::handler_rows()), "") << "view panel, " << language;
    // The run panels and the parameter controls; the row is searched under itself, its box names being common ones.
    EXPECT_EQ(dead_entries(windows.form1(), kv::solver::ui::SolverPanelWidget::handler_rows()), "") << "solver panel, " << language;
    EXPECT_EQ(dead_entries(windows.form1(), kv::solver::ui::SlotPanelWidget::handler_rows()), "") << "slot panel, " << language;
    EXPECT_EQ(dead_entries(windows.form1(), kv::solver::ui::FoamPanelWidget::handler_rows()), "") << "OpenFOAM panels, " << language;
    EXPECT_EQ(dead_entries(windows.form1().param_row(), kv::params::ui::ParamRowWidget::handler_rows()), "") << "parameter row, " << language;
    EXPECT_EQ(dead_entries(windows.window("Form17"), kv::params::ui::TForm17::handler_rows()), "") << "parameter window, " << language;
    EXPECT_EQ(dead_entries(windows.window("Form17"), kv::params::ui::RepeatPanel::handler_rows()), "") << "repeat panel, " << language;
    EXPECT_EQ(dead_entries(windows.window("Form4"), ui::TForm4::handler_rows()), "") << "filter bar, " << language;
    EXPECT_EQ(dead_entries(windows.window("Form6"), ui::SelectionLists::handler_rows()), "") << "selection lists, " << language;
    EXPECT_EQ(dead_entries(windows.window("Form11"), ui::TForm11::handler_rows()), "") << "post panel, " << language;
    EXPECT_EQ(dead_entries(windows.window("Form10"), ui::TForm10::handler_rows()), "") << "graph window, " << language;
    // The tool windows' and panels' tables.
    EXPECT_EQ(dead_entries(windows.window("Form3"), ui::TForm3::handler_rows()), "") << "colour dialog, " << language;
    EXPECT_EQ(dead_entries(windows.window("Form5"), ui::TForm5::handler_rows()), "") << "axis dialog, " << language;
    EXPECT_EQ(dead_entries(windows.window("Form8"), ui::TForm8::handler_rows()), "") << "image copy, " << language;
    EXPECT_EQ(dead_entries(windows.window("Form13"), ui::TForm13::handler_rows()), "") << "information, " << language;
    EXPECT_EQ(dead_entries(windows.window("HELP"), ui::THELP::handler_rows()), "") << "help window, " << language;
    EXPECT_EQ(dead_entries(windows.window("Form18"), ui::TForm18::handler_rows()), "") << "PrePost panel, " << language;
    EXPECT_EQ(dead_entries(windows.form1(), ui::CapacityPanel::handler_rows()), "") << "model-size panel, " << language;
    // The main window's panels, each searched under itself: their box names are common ones.
    auto panel = [&windows](const char* name) -> QWidget& {
      auto* w = windows.form1().findChild<QWidget*>(QString::fromLatin1(name));
      EXPECT_NE(w, nullptr) << name;
      return w ? *w : static_cast<QWidget&>(windows.form1());
    };
    EXPECT_EQ(dead_entries(panel("Set_Whole_Style"), ui::SizePanel::handler_rows()), "") << "size settings panel, " << language;
    windows.form1().panels().text_panel();  // made at its first use
    EXPECT_EQ(dead_entries(panel("e_panel"), ui::TextPanel::handler_rows()), "") << "text panel, " << language;
    EXPECT_EQ(dead_entries(panel("KI_panel_2"), ui::StepBox::handler_rows()), "") << "step box, " << language;
    EXPECT_EQ(dead_entries(panel("taiseki_1"), ui::VolumePanelWidget::handler_rows()), "") << "volume panel, " << language;
    // The main window's display panels, side panels, floating edit box and run controls.
    EXPECT_EQ(dead_entries(windows.form1(), ui::MainPanels::display_handler_rows()), "") << "display panels, " << language;
    EXPECT_EQ(dead_entries(windows.form1(), ui::MainPanels::side_handler_rows()), "") << "side panels, " << language;
    EXPECT_EQ(dead_entries(windows.form1(), ui::MainPanels::strip_handler_rows()), "") << "floating edit box, " << language;
    EXPECT_EQ(dead_entries(windows.form1(), ui::RunMenus::handler_rows()), "") << "run controls, " << language;
  }
}

// Fails on every clickable control of every window without a handler.
void walk_every_window(bool english) {
  ProgramUnderTest t(english);
  t.start();
  ui::StartupWindows& windows = t.program().windows();
  std::string missing, handled, by_hand;
  for (const QString& name : windows.creation_order()) {
    QWidget& w = name == QLatin1String("Form1") ? static_cast<QWidget&>(windows.form1())
                                                : windows.window(name.toLatin1().constData());
    for (const QObject* o : clickables(w)) {
      const std::string id = (name + QLatin1Char('.') + o->objectName()).toStdString();
      const std::string shown =
          o->objectName().isEmpty() ? id + o->metaObject()->className() + "(unnamed) " : id + " ";
      const bool listed = kNoHandler.count(id) > 0;
      if (answers(*o)) {
        if (listed) handled += shown;
        if (!ui::table_joined(*o)) by_hand += shown;
        continue;
      }
      if (!listed) missing += shown;
    }
  }
  const char* language = english ? "English" : "Japanese";
  EXPECT_EQ(missing, "") << "no handler joined and not listed, " << language;
  EXPECT_EQ(handled, "") << "handled now: take them off the list, " << language;
  EXPECT_EQ(by_hand, "") << "joined by hand, not from the window's handler table, " << language;
}

TEST(HandlerWalk, EveryClickableControlHasAHandler) {
  for (const bool english : {false, true}) walk_every_window(english);
}

// The double clicks, presses, moves and keys of controls with no signal of
// their own for them: each has a handler joined from its window's table (a
// text box does not tell by its kind that it has one).
struct Watched {
  const char* window;
  const char* control;
  app::Event event;
};
const Watched kWatched[] = {
    // The solver panel's pickers.
    {"Form1", "c_NEi", app::Event::DoubleClick}, {"Form1", "e_NEi", app::Event::DoubleClick},
    {"Form1", "E_Spooles", app::Event::DoubleClick}, {"Form1", "E_CAL", app::Event::DoubleClick},
    {"Form1", "c_cal", app::Event::DoubleClick}, {"Form1", "E_Front", app::Event::DoubleClick},
    {"Form1", "E_ELF", app::Event::DoubleClick}, {"Form1", "E_Blue", app::Event::DoubleClick},
    {"Form1", "C_Blue", app::Event::DoubleClick}, {"Form1", "E_ESI", app::Event::DoubleClick},
    {"Form1", "C_ESI", app::Event::DoubleClick}, {"Form1", "E_qlarin", app::Event::DoubleClick},
    // The main window's notice box, digit panel, status bar, comparison panel, volume boxes, text panel memo.
    {"Form1", "Edit11", app::Event::Click}, {"Form1", "Label6", app::Event::Click},
    {"Form1", "Edit2D", app::Event::Click}, {"Form1", "Edit3D", app::Event::Click},
    {"Form1", "StatusBar1", app::Event::Click}, {"Form1", "hikaku_combo", app::Event::DoubleClick},
    {"Form1", "hikaku_panel", app::Event::DoubleClick}, {"Form1", "Edit_sunpouhi", app::Event::Click},
    {"Form1", "edit_Hijyuu", app::Event::Click}, {"Form1", "Memo_macro_2", app::Event::Press},
    {"Form1", "Memo_macro_2", app::Event::Key},
    // The filter bar's mode box of column 2 and its button panels.
    {"Form4", "smode_2", app::Event::Click}, {"Form4", "Panel1", app::Event::Move}, {"Form4", "Panel6", app::Event::Move},
    // The script window's memo.
    {"Form2", "memo_macro", app::Event::Press}, {"Form2", "memo_macro", app::Event::DoubleClick},
};

void walk_watched(bool english) {
  ProgramUnderTest t(english);
  t.start();
  ui::StartupWindows& windows = t.program().windows();
  windows.form1().panels().text_panel();  // made at their first use
  windows.form1().solver_panel();
  auto window = [&windows](const QString& name) -> QWidget& {
    return name == QLatin1String("Form1") ? static_cast<QWidget&>(windows.form1()) : windows.window(name.toLatin1().constData());
  };
  std::string unjoined, by_hand;
  for (const Watched& w : kWatched) {
    const QObject* o = ui::find_control(window(QString::fromLatin1(w.window)), w.control);
    if (!o || !ui::event_connected(*o, w.event)) unjoined += std::string(w.window) + "." + w.control + " ";
  }
  // A watcher no table made, or one nothing listens to.
  for (const QString& name : windows.creation_order())
    for (const ui::MouseWatch* m : window(name).findChildren<ui::MouseWatch*>()) {
      const QObject& control = *m->parent();
      const int listeners = Receivers::of(*m, SIGNAL(pressed(QPoint, int))) +
                            Receivers::of(*m, SIGNAL(doubleClicked(QPoint, int))) +
                            Receivers::of(*m, SIGNAL(moved(QPoint))) + Receivers::of(*m, SIGNAL(keyPressed(int)));
      if (!ui::table_joined(control) || listeners == 0)
        by_hand += (name + QLatin1Char('.') + control.objectName()).toStdString() + " ";
    }
  const char* language = english ? "English" : "Japanese";
  EXPECT_EQ(unjoined, "") << "no handler joined from the window's table, " << language;
  EXPECT_EQ(by_hand, "") << "watched, but not for a table, " << language;
}

TEST(HandlerWalk, EveryWatchedControlIsJoinedFromItsTable) {
  for (const bool english : {false, true}) walk_watched(english);
}

}  // namespace
}  // namespace kv::test::e2e
