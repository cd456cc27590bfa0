#include "shell/ui/startup_windows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <gtest/gtest.h>

#include "common/view_panel_state.h"
#include "common/editor_state.h"
#include "help/help_window.h"
#include "script/info_state.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/size_panel.h"
#include "view_control/ui/view_panel.h"
#include "view_control/ui/image_copy_window.h"
#include "view/element_view.h"
#include "common/params_state.h"
#include "common/prepost_state.h"
#include "platform/ui_host.h"
#include "run/trace_interval.h"
#include "shell/shell_state.h"
#include "shell/startup_scripts.h"
#include "params/ui/param_row.h"
#include "params/ui/parameter_window.h"
#include "selection/bar_state.h"
#include "support/qt_app.h"
#include "support/test_support.h"

namespace kv::ui {
namespace {

struct StartupWindowsTest : ::testing::Test {
  static void SetUpTestSuite() {
    kv::test::qt_app();
  }
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
};

TEST_F(StartupWindowsTest, TheWindowsComeInTheirOrderWithJapaneseMenus) {
  StartupWindows w(s, false);
  const std::vector<QString> order = w.creation_order();
  const char* expected[] = {"Form1", "Form2", "Form3", "Form4", "Form5", "Form6", "Form7", "Form8",
                            "Form10", "Form11", "Form13", "Form14", "HELP", "Form16", "Form17", "Form18"};
  ASSERT_EQ(order.size(), std::size(expected));
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], QString::fromLatin1(expected[i]));
  EXPECT_EQ(w.menu_item("settei")->text(), QStringLiteral("設定/スクリプト登録　"));
  EXPECT_EQ(w.menu_item("Start_KST")->text(), QStringLiteral(" 開始    Ctrl+T"));
}

// The help window is made at its first use. Before, its state is made and
// the script window's links answer as a hidden window's would; made, it
// stands at the settings' place and lays itself out at the heights its
// state was made with.
TEST_F(StartupWindowsTest, TheHelpWindowIsMadeAtItsFirstUseAtItsSavedPlace) {
  StartupWindows w(s, false);
  EXPECT_EQ(w.made("HELP"), nullptr);
  const help::HelpWindow& h = s.part<help::HelpWindow>();
  EXPECT_TRUE(h.created);
  EXPECT_FALSE(h.lists[1].empty());  // the command list
  ASSERT_TRUE(s.editor.help.open_from_script);
  EXPECT_FALSE(s.editor.help.open_from_script());
  const int height = h.window_height, frame = h.frame_height;
  s.app.settings.help_left = 123;
  s.app.settings.help_top = 77;
  QWidget& help = w.window("HELP");
  EXPECT_EQ(w.made("HELP"), &help);
  EXPECT_EQ(help.pos(), QPoint(123, 77));
  EXPECT_EQ(h.window_height, height);
  EXPECT_EQ(h.frame_height, frame);
}

// The node and element lists are made at their first show. Before, their
// state is made, the settings' place is kept as it was, and asking whether
// they are shown or closing them does not make them; made by the display
// menu's opener, they stand at the saved place and stay shown through a
// sync, however many start-up runs hid them before.
TEST_F(StartupWindowsTest, TheListWindowIsMadeAtItsFirstShowAtItsSavedPlace) {
  StartupWindows w(s, false);
  EXPECT_EQ(w.made("Form6"), nullptr);
  EXPECT_EQ(s.bar.info.combo_180360, 1);  // "0～360"
  s.app.settings.f6 = {321, 88, 0, 0};
  s.win.acts.take_places();
  EXPECT_EQ(s.app.settings.f6.left, 321);
  EXPECT_EQ(s.app.settings.f6.top, 88);
  EXPECT_FALSE(s.win.acts.shown("Form6"));
  s.win.acts.close("Form6");
  ++s.part<app::SlotRunLooks>().info_list_hides;
  w.sync();
  EXPECT_EQ(w.made("Form6"), nullptr);
  s.view_panel.display_menu.show_info_window();
  QWidget* lists = w.made("Form6");
  ASSERT_NE(lists, nullptr);
  EXPECT_EQ(lists->pos(), QPoint(321, 88));
  w.sync();
  EXPECT_TRUE(s.win.acts.shown("Form6"));
}

// The parameter window is made at its first use. Before, its state is made
// (the grids laid out) and a sync of the window with the state hiding it
// does not make it; once the state shows it, the sync makes it shown at the
// saved place, its steps followed as the main window's parameter row's.
TEST_F(StartupWindowsTest, TheParameterWindowIsMadeWhenTheStateShowsItAtItsSavedPlace) {
  StartupWindows w(s, false);
  EXPECT_EQ(w.made("Form17"), nullptr);
  EXPECT_EQ(s.params.window.g3.col_width, 14);  // the count grid laid out
  s.params.window_left = 234;
  s.params.window_top = 56;
  s.win.acts.take_places();
  EXPECT_EQ(s.params.window_left, 234);
  EXPECT_FALSE(s.win.acts.shown("Form17"));
  s.win.acts.sync_params_window();
  EXPECT_EQ(w.made("Form17"), nullptr);
  int followed = 0;
  w.form1().param_row().after_click = [&followed] { ++followed; };
  s.params.param_window_shown = true;
  s.win.acts.sync_params_window();
  auto* form17 = static_cast<params::ui::TForm17*>(w.made("Form17"));
  ASSERT_NE(form17, nullptr);
  EXPECT_TRUE(form17->isVisible());
  EXPECT_EQ(form17->pos(), QPoint(234, 56));
  ASSERT_TRUE(form17->after_click);
  form17->after_click();
  EXPECT_EQ(followed, 1);
}

// The filter bar, the information window and the PrePost panel are made
// when something first shows them. Before, a sync, asking whether they are
// shown, closing them or taking the windows' places does not make them,
// and the settings keep their places; made, each stands at its saved place
// (the PrePost panel where it docks), titled as the state says, shown.
TEST_F(StartupWindowsTest, TheBarTheInformationWindowAndThePrePostPanelAreMadeWhenFirstShown) {
  StartupWindows w(s, false);
  ASSERT_TRUE(w.run_startup(false));
  const char* names[] = {"Form4", "Form13", "Form18"};
  s.app.settings.f4 = {40, 30, 0, 0};
  s.app.settings.f13 = {350, 240, 0, 0};
  s.app.shell.captions.filter_bar = "bar title";
  s.app.shell.captions.info_window = "info title";
  for (const char* name : names) {
    EXPECT_FALSE(s.win.acts.shown(name)) << name;
    s.win.acts.close(name);
  }
  s.win.acts.take_places();
  s.win.acts.refresh_filter_bar();
  s.win.acts.refresh_prepost();
  w.sync();
  for (const char* name : names) EXPECT_EQ(w.made(name), nullptr) << name;
  EXPECT_EQ(s.app.settings.f4.left, 40);
  EXPECT_EQ(s.app.settings.f13.top, 240);

  s.win.acts.show("Form4");
  s.info.shown = true;
  s.prepost.shown = true;
  s.win.acts.refresh_prepost();
  w.sync();
  for (const char* name : names) {
    QWidget* made = w.made(name);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_TRUE(made->isVisible()) << name;
    EXPECT_EQ(&w.window(name), made) << name;
  }
  EXPECT_EQ(w.made("Form4")->pos(), QPoint(40, 30));
  EXPECT_EQ(w.made("Form13")->pos(), QPoint(350, 240));
  EXPECT_EQ(w.made("Form4")->windowTitle(), QStringLiteral("bar title"));
  EXPECT_EQ(w.made("Form13")->windowTitle(), QStringLiteral("info title"));
  QWidget& prepost = *w.made("Form18");
  const QPoint docked = prepost.pos();
  s.prepost.hooks.dock();
  EXPECT_EQ(prepost.pos(), docked);
}

// The colour dialog, the axis dialog and the graph window are made at their
// first show, as they were at the start: the start sets up the state their
// making did, and the core's refreshes of them before make nothing.
TEST_F(StartupWindowsTest, TheColourAndAxisDialogsAndTheGraphWindowAreMadeWhenFirstShown) {
  StartupWindows w(s, false);
  ASSERT_TRUE(w.run_startup(false));
  const char* names[] = {"Form3", "Form5", "Form10"};
  EXPECT_TRUE(s.view_panel.colours.dialog.change);
  for (int j = 1; j <= 30; ++j) EXPECT_EQ(s.view_panel.display.axis_dialog.slot_design[j], s.view_panel.axis_design) << j;
  s.app.settings.f10 = {300, 200, 640, 380};
  s.app.shell.captions.colour_dialog = "colour title";
  for (const char* name : names) {
    EXPECT_FALSE(s.win.acts.shown(name)) << name;
    s.win.acts.close(name);
  }
  s.win.acts.take_places();
  w.sync();
  for (const char* name : names) EXPECT_EQ(w.made(name), nullptr) << name;
  EXPECT_EQ(s.app.settings.f10.left, 300);
  EXPECT_EQ(s.app.settings.f10.width, 640);

  s.view_panel.display_menu.show_colour_dialog();
  s.view_panel.display_menu.show_axis_dialog();
  s.win.acts.open_graph();
  for (const char* name : names) {
    QWidget* made = w.made(name);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_TRUE(made->isVisible()) << name;
    EXPECT_EQ(&w.window(name), made) << name;
  }
  EXPECT_EQ(w.made("Form3")->windowTitle(), QStringLiteral("colour title"));
  EXPECT_EQ(w.made("Form10")->pos(), QPoint(300, 200));
  EXPECT_EQ(w.made("Form10")->size(), QSize(640, 380));
  // Made later, they do not set up their state again, and their hooks are theirs.
  s.view_panel.colours.dialog.change = false;
  w.sync();
  EXPECT_FALSE(s.view_panel.colours.dialog.change);
  ASSERT_TRUE(s.view_panel.colours.refresh_dialog);
  ASSERT_TRUE(s.view_panel.display.axis_dialog.refresh);
  ASSERT_TRUE(s.params.seams.graph_redraw);
  // Its close gives the other windows back what it greyed.
  w.made("Form3")->close();
  EXPECT_FALSE(w.made("Form3")->isVisible());
}

// The image copy window is made at its first show by the display menu, as
// the start made it: till then the view's redraws of the frame keep the frame
// in the state as the window's own did.
TEST_F(StartupWindowsTest, TheImageCopyWindowIsMadeWhenFirstShown) {
  StartupWindows w(s, false);
  ASSERT_TRUE(w.run_startup(false));
  view::ElementView v(s, 800, 600);
  TForm1& form1 = w.form1();
  w.copy_window_made = [&](TForm8& form8) { connect_copy_window(s, form1, form8, v); };
  connect_view_tools(s, form1, static_cast<TForm8*>(w.made("Form8")), v);
  EXPECT_FALSE(s.win.acts.shown("Form8"));
  s.win.acts.close("Form8");
  w.sync();
  ASSERT_EQ(w.made("Form8"), nullptr);
  s.view_panel.mouse.copy_frame = {form1.width() + 50, form1.height() + 50, 100, 10, 0, 0, {}};
  s.view_panel.mouse_hooks.copy_frame_set();
  const CopyFrame limited = s.view_panel.mouse.copy_frame;
  EXPECT_EQ(limited.right, form1.width() - 2);
  EXPECT_EQ(w.made("Form8"), nullptr);

  ASSERT_TRUE(w.menu_item("gcopy"));
  w.menu_item("gcopy")->trigger();
  auto* made = static_cast<TForm8*>(w.made("Form8"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(&w.window("Form8"), made);
  EXPECT_TRUE(made->isVisible());
  EXPECT_TRUE(s.bar.copy_window_shown);
  // As one made at the start: its title, size, menu and the frame's numbers.
  TForm8 at_start(s);
  EXPECT_EQ(made->windowTitle(), at_start.windowTitle());
  EXPECT_EQ(made->size(), QSize(330, 130));
  for (const char* item : {"Close1", "BMP1", "Jpeg2", "N2"}) EXPECT_EQ(made->menu_item(item)->text(), at_start.menu_item(item)->text()) << item;
  EXPECT_EQ(made->edit(3)->text(), QString::number(limited.right));
  // Its arrows move the frame and show it, and the view's redraws are its own now.
  made->arrow(app::FrameArrow::x_plus)->click();
  EXPECT_EQ(s.view_panel.mouse.copy_frame.left, limited.left + 1);
  EXPECT_EQ(made->edit(1)->text(), QString::number(limited.left + 1));
  s.view_panel.mouse.copy_frame.left += 5;
  s.view_panel.mouse_hooks.copy_frame_set();
  EXPECT_EQ(made->edit(1)->text(), QString::number(limited.left + 6));
  w.menu_item("gcopy")->trigger();
  EXPECT_FALSE(made->isVisible());
  EXPECT_FALSE(s.bar.copy_window_shown);
  w.menu_item("gcopy")->trigger();
  EXPECT_EQ(w.made("Form8"), made);
  EXPECT_TRUE(made->isVisible());
}

// The trace-interval items under their menu head set the run's interval and
// carry its tick; the emergency buttons and the continuous-run switch exist
// on the main window, hidden until a run shows them.
TEST_F(StartupWindowsTest, TraceIntervalItemsAndEmergencyButtons) {
  StartupWindows w(s, false);
  QMenu* intervals = w.menu_item("kankaku")->menu();
  ASSERT_NE(intervals, nullptr);
  QStringList captions;
  for (QAction* a : intervals->actions()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{"&_10", "&_50", "&_100", "&_500", "&_1000", "_2000", "_5000"}));
  QAction* k500 = intervals->findChild<QAction*>(QStringLiteral("K500"));
  ASSERT_NE(k500, nullptr);
  k500->trigger();
  EXPECT_EQ(script::Get_kankaku(s), 500);
  EXPECT_TRUE(k500->isChecked());
  // A value typed into the style panel's box (made as it opens): the menu
  // opens with its mark moved.
  auto* typed = w.form1().panels().size_panel().findChild<QComboBox*>(QStringLiteral("Combo_kankaku"));
  ASSERT_NE(typed, nullptr);
  typed->setEditText(QStringLiteral("50"));
  emit typed->lineEdit()->textEdited(QStringLiteral("50"));
  emit intervals->aboutToShow();
  EXPECT_EQ(script::Get_kankaku(s), 50);
  EXPECT_FALSE(k500->isChecked());
  EXPECT_TRUE(intervals->findChild<QAction*>(QStringLiteral("K50"))->isChecked());
  for (const char* b : {"kinkyuu_panel_L1", "kinkyuu_panel_R1", "renzoku"}) {
    auto* button = w.form1().findChild<QPushButton*>(QString::fromLatin1(b));
    ASSERT_NE(button, nullptr) << b;
    EXPECT_TRUE(button->isHidden()) << b;
  }
  EXPECT_EQ(w.menu_item("kinkyuu_q")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

// The Output menu carries the emergency save under the caption the language
// or the script gave it, offered as the save under a name is; the settings
// menu's emergency pair ticks one item; the parameter-read menu stands alone.
TEST_F(StartupWindowsTest, EmergencySaveAndEmergencyMenuItems) {
  StartupWindows w(s, false);
  QAction* save = w.menu_item("out_kinkyuu");
  ASSERT_NE(save, nullptr);
  auto* output = w.form1().menuBar()->findChild<QMenu*>(QStringLiteral("Output"));
  ASSERT_NE(output, nullptr);
  EXPECT_TRUE(output->actions().contains(save));
  s.params.out_kinkyuu_caption = "緊急用パラメ-タ保存 C:\\w\\kinkyuu_p.txt ";
  s.win.output2_menu_enabled = false;
  w.sync();
  EXPECT_EQ(save->text(), QStringLiteral("緊急用パラメ-タ保存 C:\\w\\kinkyuu_p.txt "));
  EXPECT_FALSE(save->isEnabled());
  s.win.output2_menu_enabled = true;
  w.sync();
  EXPECT_TRUE(save->isEnabled());

  w.menu_item("k_hyouji")->trigger();
  EXPECT_TRUE(w.menu_item("k_hyouji")->isChecked());
  EXPECT_FALSE(w.menu_item("k_hihyouji")->isChecked());
  w.menu_item("k_hihyouji")->trigger();
  EXPECT_FALSE(w.menu_item("k_hyouji")->isChecked());
  EXPECT_TRUE(w.menu_item("k_hihyouji")->isChecked());

  auto* read_para = w.form1().menuBar()->findChild<QMenu*>(QStringLiteral("Read_Para"));
  ASSERT_NE(read_para, nullptr);
  EXPECT_TRUE(w.form1().menuBar()->actions().contains(read_para->menuAction()));
  EXPECT_TRUE(read_para->actions().contains(w.menu_item("Read_para_Kesto")));
  EXPECT_TRUE(read_para->actions().contains(w.menu_item("Read_para_4")));
}

TEST_F(StartupWindowsTest, TheModelSizePanelHoldsTheStartUntilAValidFaceFactor) {
  s.app.build_config = "32";
  StartupWindows w(s, false);
  ASSERT_TRUE(w.run_startup(false));
  CapacityPanel& p = w.capacity_panel();
  EXPECT_TRUE(p.isVisible());
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(p.ner(k)->isVisible()) << k;
  EXPECT_TRUE(p.ner(1)->isChecked());
  EXPECT_EQ(p.field(3, 1)->text(), QStringLiteral("節点要素数=1000000"));
  EXPECT_EQ(w.form1().menuBar()->findChild<QMenu*>(QStringLiteral("File1"))->title(), QStringLiteral("KESTROVAN 終了"));
  EXPECT_TRUE(p.face_combo()->isVisible());
  EXPECT_FALSE(s.model.allocated);

  p.face_combo()->setEditText(QStringLiteral("7"));
  p.start_button()->click();
  EXPECT_TRUE(p.isVisible());
  EXPECT_FALSE(s.model.allocated);
  EXPECT_NE(s.app.startup_marker, "start");

  p.face_combo()->setEditText(QStringLiteral("6"));
  p.start_button()->click();
  EXPECT_EQ(s.model.caps.face_limit, -3000000);
  EXPECT_EQ(w.status_line(), QStringLiteral("*Size_Set=1 Node_Elem_Lim.=500000 Max_Node_Num.=1000000 "
                                            "Max_Data_Num.=500000 Set=100*"));
  EXPECT_TRUE(s.model.allocated);
  EXPECT_EQ(s.app.startup_marker, "start");
  EXPECT_FALSE(p.isVisible());
  EXPECT_EQ(w.form1().menuBar()->findChild<QMenu*>(QStringLiteral("File1"))->title(), QStringLiteral("データ入力　　"));
  auto& form7 = static_cast<TForm7&>(w.window("Form7"));
  form7.sync();
  EXPECT_EQ(form7.box(4)->styleSheet(), QString());
}

// A face factor typed as two characters: the later digit wins, and after the
// start the view panel's focus and scale fields show blue text.
TEST_F(StartupWindowsTest, ATwoCharacterFaceFactorStartsWithTheLaterDigit) {
  s.app.build_config = "32";
  StartupWindows w(s, false);
  ASSERT_TRUE(w.run_startup(false));
  CapacityPanel& p = w.capacity_panel();
  p.face_combo()->setEditText(QStringLiteral("93"));
  p.start_button()->click();
  EXPECT_EQ(s.model.caps.face_limit, -1500000);
  EXPECT_EQ(s.app.shell.capa.face_text, "3");
  EXPECT_EQ(s.app.startup_marker, "start");
  auto& form7 = static_cast<TForm7&>(w.window("Form7"));
  form7.sync();
  for (int k = 4; k <= 6; ++k) EXPECT_EQ(form7.box(k)->styleSheet(), QStringLiteral("color:blue;")) << k;
  EXPECT_EQ(form7.box(1)->styleSheet(), QString());
}

// The start runs slot 1 up to its first quit; the launch buttons and the
// run items run their slots; the information window shows the slot in use.
TEST_F(StartupWindowsTest, StartUpScriptsRunFromTheStartButtonsAndMenus) {
  namespace fs = std::filesystem;
  s.app.build_config = "32";
  fs::create_directories(drive / "w");
  test::write_all(drive / "w" / "one.kva", "節点,1,0,0,0\n節点,2,1,0,0\nquit\n節点,3,2,0,0\nend\n");
  test::write_all(drive / "w" / "two.kva", "節点,1,0,0,0\nend\n");
  StartupWindows w(s, false);
  ASSERT_TRUE(w.run_startup(false));
  s.app.settings.kidou_script[1] = (drive / "w" / "one.kva").string();
  s.app.settings.kidou_script[12] = (drive / "w" / "two.kva").string();
  w.capacity_panel().face_combo()->setEditText(QStringLiteral("6"));
  w.capacity_panel().start_button()->click();
  EXPECT_EQ(s.model.node_count, 2);
  EXPECT_EQ(s.info.script_num, "1");

  auto* b12 = w.form1().findChild<QPushButton*>(QStringLiteral("e_mac_12"));
  ASSERT_NE(b12, nullptr);
  EXPECT_EQ(b12->text(), QStringLiteral("two"));
  EXPECT_FALSE(w.form1().findChild<QPushButton*>(QStringLiteral("e_mac_11"))->isEnabled());
  b12->click();
  EXPECT_EQ(s.model.node_count, 1);
  EXPECT_EQ(s.app.settings.move_steps[0], 12);

  w.menu_item("TS_jikkou_1")->trigger();
  EXPECT_EQ(s.model.node_count, 2);
  EXPECT_EQ(s.app.settings.move_steps[0], 1);
  ASSERT_NE(w.menu_item("Set_kidou30"), nullptr);
  ASSERT_NE(w.menu_item("mp30"), nullptr);
  ASSERT_NE(w.menu_item("Read"), nullptr);

  w.menu_item("V_info")->trigger();
  QWidget& info = w.window("Form13");
  EXPECT_TRUE(info.isVisible());
  EXPECT_EQ(info.findChild<QLineEdit*>(QStringLiteral("Script_Num"))->text(), QStringLiteral("1"));
  EXPECT_EQ(info.findChild<QLineEdit*>(QStringLiteral("Script_Path_E"))->text(),
            QString::fromStdString((drive / "w" / "one.kva").string()));
  info.findChild<QPushButton*>(QStringLiteral("Panel3"))->click();
  EXPECT_FALSE(info.isVisible());
}

TEST_F(StartupWindowsTest, TheCapacityGate) {
  for (int ne : {10010, 10011}) {
    test::TempDir d;
    platform::HeadlessUiHost u;
    Session t{u, d.path()};
    StartupWindows w(t, false);
    t.model.caps.ne_capacity = ne;
    EXPECT_EQ(w.run_startup(false), ne > 10010) << ne;
    EXPECT_EQ(t.app.shell.size_status.empty(), ne <= 10010) << ne;
  }
}

TEST_F(StartupWindowsTest, ClosingTheMainWindow) {
  namespace fs = std::filesystem;
  s.app.build_config = "32";
  StartupWindows w(s, false);
  ASSERT_TRUE(w.run_startup(false));
  w.capacity_panel().face_combo()->setEditText(QStringLiteral("6"));
  w.capacity_panel().start_button()->click();
  ASSERT_EQ(s.app.startup_marker, "start");
  TForm1& f = w.form1();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Kestrovan    プリ処理 15K"));
  const fs::path work = drive / "KESTOTEMP";
  auto settings_files = [&] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(work / "Kestrovan"))
      n += e.path().filename().string().rfind("Kesto_set", 0) == 0;
    return n;
  };

  // A greyed close command refuses the close; No keeps the program, and asks again next time.
  s.win.close_greyed = true;
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(ui.questions.empty());
  s.win.close_greyed = false;
  ui.queued_answers = {false, false};
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.close());
  ASSERT_EQ(ui.questions.size(), 2u);
  EXPECT_EQ(ui.questions[1], "Kestrovan    プリ処理 15K     終了しますか ?");

  // Unapplied values in the view panel and the parameter window: no settings, work files deleted.
  s.view_panel.view_box[1] = "30*";
  s.app.shell.shutdown.pending.param_edit[1] = "*";
  for (const char* name : {"ktemp.inp", "Ktdir.OUT", "Rireki_1.txt"}) test::write_all(work / name, "x");
  EXPECT_TRUE(f.close());
  EXPECT_EQ(ui.notices.back(), "設定を変更せず　終了します。  6");
  EXPECT_EQ(ui.questions.size(), 2u);
  EXPECT_EQ(settings_files(), 0);
  EXPECT_FALSE(fs::exists(work / "ktemp.inp"));
  EXPECT_FALSE(fs::exists(work / "Ktdir.OUT"));
  EXPECT_TRUE(fs::exists(work / "Rireki_1.txt"));
}

}  // namespace
}  // namespace kv::ui
