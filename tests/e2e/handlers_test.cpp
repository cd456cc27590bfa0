// Controls whose handlers were once left unconnected, each clicked where it
// shows in the running program, in the state a user reaches it in.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "e2e/e2e_support.h"
#include "editor/ui/script_window.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/main_window.h"
#include "main_window/window_calls.h"
#include "script/info_state.h"
#include "selection/bar_state.h"
#include "session/session.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;

void settle_h(int ms = 300) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// On an X server with KV_DESKTOP_SHOTS set: the whole screen, kept for a look.
void shot_h(const std::string& name) {
  const char* dir = std::getenv("KV_DESKTOP_SHOTS");
  if (!dir || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  const char* wm = std::getenv("KV_DESKTOP_WM");
  const fs::path to = fs::path(dir) / (name + "_" + (wm ? wm : "x") + ".png");
  QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(to.string()));
}

// The view's drawn area after a zoom out typed into the view panel, and
// again after View ▸ Auto_Focus Auto_Size.
TEST(Handlers, AutoFocusOfTheViewMenuFitsAZoomedOutModelAgain) {
  ProgramUnderTest t;
  t.start();
  // Head-on: the drawn box is the model's, not the turned axes' arrows'.
  head_on(t);
  t.run_script(t.copy_in(example("beam.kva")));
  settle_h();
  const QRect fitted = measure(t.picture()).drawn;
  ASSERT_FALSE(fitted.isEmpty());
  QWidget& panel = t.window("Form7");
  auto* scale = panel.findChild<QLineEdit*>(QStringLiteral("Edit6"));
  auto* set = panel.findChild<QPushButton*>(QStringLiteral("Panel16"));
  ASSERT_TRUE(scale && set);
  const double was = scale->text().toDouble();
  ASSERT_GT(was, 0.0);
  scale->setText(QString::number(was / 4));
  emit scale->textEdited(scale->text());
  panel.raise();
  settle_h();
  ASSERT_TRUE(e2e::click_at(centre_of(set)));
  settle_h();
  const QRect small = measure(t.picture()).drawn;
  ASSERT_LT(small.width(), fitted.width() * 2 / 3) << "the zoom out did not take";
  ASSERT_TRUE(click_menu(t.program().main_window(), "AutoFocus1"));
  settle_h();
  const QRect again = measure(t.picture()).drawn;
  EXPECT_NEAR(again.width(), fitted.width(), fitted.width() / 20 + 2);
  EXPECT_NEAR(again.height(), fitted.height(), fitted.height() / 20 + 2);
  // The hidden Auto_Size item does the fit without the focus.
  EXPECT_FALSE(t.menu("AutoSize1")->isVisible());
}

// The OpenFOAM panel's パネル消去 hides it and its mesh panel.
TEST(Handlers, TheVtkPanelsCloseButtonHidesBothPanels) {
  ProgramUnderTest t;
  t.start();
  ui::TForm1& form1 = t.program().main_window();
  ASSERT_TRUE(click_menu(form1, "SVTK"));
  settle_h();
  QWidget* vtk = form1.findChild<QWidget*>(QStringLiteral("VTK_PANEL"));
  QWidget* mesh = form1.findChild<QWidget*>(QStringLiteral("foam_mesh_panel"));
  QWidget* del = form1.findChild<QWidget*>(QStringLiteral("DEL_VTK"));
  ASSERT_TRUE(vtk && mesh && del);
  ASSERT_TRUE(vtk->isVisible());
  form1.raise();
  settle_h();
  ASSERT_TRUE(e2e::click_at(centre_of(del)));
  settle_h();
  EXPECT_FALSE(vtk->isVisible());
  EXPECT_FALSE(mesh->isVisible());
}

// A column count of the display-items menu gives the filter bar that many
// columns. A first start on a screen narrower than 1300 pixels shows three
// already, so there the menu asks for four instead of three.
TEST(Handlers, AColumnCountOfTheMenuSetsTheFilterBarsColumns) {
  ProgramUnderTest t;
  t.start();
  t.run_script(t.copy_in(example("beam.kva")));
  settle_h();
  QWidget& bar = t.window("Form4");
  QWidget* fourth = bar.findChild<QWidget*>(QStringLiteral("ComboBox_4"));
  ASSERT_NE(fourth, nullptr);
  const bool shown = t.session().bar.columns > 3;
  ASSERT_EQ(fourth->isVisible(), shown);
  const int asked = shown ? 3 : 4;
  const std::string item = "Pane_" + std::to_string(asked);
  ASSERT_TRUE(click_menu(t.program().main_window(), item.c_str()));
  settle_h();
  EXPECT_EQ(t.session().bar.columns, asked);
  EXPECT_TRUE(t.menu(item.c_str())->isChecked());
  EXPECT_EQ(fourth->isVisible(), !shown);
}

// A script kept in the program's own folder (where a user cannot write it):
// a double click on the information window's path asks before it resets the
// start-up buttons to the installed examples.
TEST(Handlers, ADoubleClickOnTheScriptPathOfAnInstalledScriptAsksToReset) {
  ProgramUnderTest t;
  t.start();
  const fs::path dir = t.session().app.install_prefix / ("e2e_installed_" + std::to_string(::getpid()));
  struct Gone {
    fs::path p;
    ~Gone() { fs::remove_all(p); }
  } gone{dir};
  fs::create_directories(dir);
  fs::copy_file(example("beam.kva"), dir / "beam.kva");
  t.run_script(dir / "beam.kva");
  settle_h();
  ASSERT_TRUE(click_menu(t.program().main_window(), "V_info"));
  settle_h();
  QWidget& info = t.window("Form13");
  ASSERT_TRUE(info.isVisible());
  auto* path = info.findChild<QLineEdit*>(QStringLiteral("Script_Path_E"));
  ASSERT_NE(path, nullptr);
  ASSERT_EQ(path->text().toStdString(), (dir / "beam.kva").string());
  info.raise();
  settle_h();
  const std::vector<std::string> said = answering({}, [&] { e2e::double_click_at(centre_of(path)); });
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(QString::fromStdString(said[0]), QString::fromUtf16(u"ボタン登録されたスクリプトを、リセットします。　良いですか？"));
  settle_h();
  EXPECT_EQ(path->text().toStdString(), t.session().app.settings.kidou_script[1]);
}

// The thermal-stress save item, once shown, answers a result that is no
// temperature result with its notice.
TEST(Handlers, TheThermalStressSaveItemRefusesAResultThatIsNoTemperatureResult) {
  ProgramUnderTest t;
  t.start();
  ASSERT_FALSE(t.menu("output_3")->isVisible());
  t.run_script(t.copy_in(example("beam.kva")));
  t.session().readers.result_file = (t.drive() / "w" / "beam.frd").string();
  app::show_heat_output_item(t.session());
  t.program().windows().sync();
  settle_h();
  ASSERT_TRUE(t.menu("output_3")->isVisible());
  std::vector<std::string> said;
  said = answering({}, [&] { EXPECT_TRUE(click_menu(t.program().main_window(), "output_3")); });
  ASSERT_EQ(said.size(), 1u);
  EXPECT_TRUE(QString::fromStdString(said[0]).startsWith(QString::fromUtf16(u"読み込みデータが、不適切です。"))) << said[0];
}

// The hidden version item (no click reaches it) shows the short form of the
// information window with the version in its path box.
TEST(Handlers, TheVersionItemShowsTheVersionInTheInformationWindow) {
  ProgramUnderTest t;
  t.start();
  QAction* item = t.menu("Version_information_Start");
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->isVisible());
  item->trigger();
  settle_h();
  QWidget& info = t.window("Form13");
  EXPECT_TRUE(info.isVisible());
  auto* path = info.findChild<QLineEdit*>(QStringLiteral("Script_Path_E"));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->text(), QString::fromUtf16(u"     バージョン=1.434309"));
}

// 編集 ▸ 現在のスクリプトを第２エディタに shows the script file in the main
// window's script viewer.
TEST(Handlers, TheScriptGoesToTheSecondEditorFromTheEditMenu) {
  ProgramUnderTest t;
  t.start();
  const fs::path script = t.copy_in(example("beam.kva"));
  t.run_script(script);
  settle_h();
  ui::TForm1& form1 = t.program().main_window();
  form1.panels().text_panel();  // made at its first use
  QWidget* panel = form1.findChild<QWidget*>(QStringLiteral("e_panel"));
  auto* memo = form1.findChild<QPlainTextEdit*>(QStringLiteral("Memo_macro_2"));
  ASSERT_TRUE(panel && memo);
  ASSERT_FALSE(panel->isVisible());
  QWidget& form2 = t.window("Form2");
  form2.show();
  form2.raise();
  settle_h();
  ASSERT_TRUE(click_menu(form2, "trans_form1"));
  settle_h();
  EXPECT_TRUE(panel->isVisible());
  const std::string first = read_all(script).substr(0, read_all(script).find_first_of("\r\n"));
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(memo->toPlainText().startsWith(QString::fromStdString(first)))
      << memo->toPlainText().left(80).toStdString();
  EXPECT_TRUE(t.menu("macro_h2")->isChecked());
}

// The main window's ▲ and ▼ beside the element panel give the filter bar
// one column more and one fewer.
TEST(Handlers, TheArrowButtonsAddAndTakeAFilterBarColumn) {
  ProgramUnderTest t;
  t.start();
  t.run_script(t.copy_in(example("beam.kva")));
  settle_h();
  ui::TForm1& form1 = t.program().main_window();
  ASSERT_TRUE(click_menu(form1, "Pane_3"));
  settle_h();
  ASSERT_EQ(t.session().bar.columns, 3);
  QWidget* up = form1.findChild<QWidget*>(QStringLiteral("Panel_UP"));
  QWidget* down = form1.findChild<QWidget*>(QStringLiteral("Panel_DN"));
  ASSERT_TRUE(up && down);
  ASSERT_TRUE(up->isVisible() && down->isVisible());
  ASSERT_TRUE(t.window("Form4").isVisible() && t.window("Form7").isVisible());
  form1.raise();
  settle_h();
  shot_h("arrows_before");
  ASSERT_TRUE(e2e::click_at(centre_of(up)));
  settle_h();
  shot_h("arrows_after_up");
  EXPECT_EQ(t.session().bar.columns, 4);
  EXPECT_TRUE(t.menu("Pane_4")->isChecked());
  form1.raise();
  settle_h();
  ASSERT_TRUE(e2e::click_at(centre_of(down)));
  settle_h();
  shot_h("arrows_after_down");
  EXPECT_EQ(t.session().bar.columns, 3);
  EXPECT_TRUE(t.menu("Pane_3")->isChecked());
}

// The script window's settings menu: its version item shows the version in
// the information window, its axis item opens the axis design dialog.
TEST(Handlers, TheScriptWindowsVersionAndAxisItemsOpenTheirWindows) {
  ProgramUnderTest t;
  t.start();
  QWidget& form2 = t.window("Form2");
  form2.show();
  form2.raise();
  settle_h();
  QWidget& info = t.window("Form13");
  ASSERT_FALSE(info.isVisible());
  ASSERT_TRUE(click_menu(form2, "Versioninfo"));
  settle_h();
  shot_h("script_version_item");
  EXPECT_TRUE(info.isVisible());
  EXPECT_TRUE(t.menu("V_info")->isChecked());  // as the main menu's item shows it
  QWidget& axes = t.window("Form5");
  ASSERT_FALSE(axes.isVisible());
  form2.raise();
  settle_h();
  ASSERT_TRUE(click_menu(form2, "jiku_h"));
  settle_h();
  shot_h("script_axis_item");
  EXPECT_TRUE(axes.isVisible());
}

}  // namespace
}  // namespace kv::test::e2e
