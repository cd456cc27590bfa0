// The import submenu of the main window: its items, a cancelled dialog and
// a magnet drum case chosen by its settings file.
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/main_window.h"
#include "main_window/ui/text_panel.h"
#include "platform/ui_host.h"
#include "model/set_store.h"
#include "shell/shell_state.h"
#include "shell/ui/startup_windows.h"
#include "support/qt_app.h"
#include "support/test_support.h"

namespace kv::ui {
namespace {

// The drive folder and the host come before the session, which is built from both. The Qt
// application is set up once for the suite because widgets cannot exist without it.
struct ImportMenuTest : ::testing::Test {
  static void SetUpTestSuite() { kv::test::qt_app(); }
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
};

TEST_F(ImportMenuTest, SubmenuHoldsTheTwelveReadersAndACancelKeepsTheFolder) {
  StartupWindows w(s, false);
  // Searching below the menu bar proves that the submenu hangs there, and the loop further down
  // checks that each listed item belongs to this submenu and not just to the window.
  auto* sub = w.form1().menuBar()->findChild<QMenu*>(QStringLiteral("read_nisa_nas"));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->title(), QStringLiteral("&(入力)ファイル読込"));
  const struct {
    const char* name;
    const char16_t* caption;
  } items[] = {
      {"read_STL", u"デ-タ読込 STL (Ascii) (.STL)"},        {"Read_VTKG", u"デ-タ読込 VTK ファイル Ascii (.vtk)"},
      {"Read_Foam", u"デ-タ読込 OpenFoam Polymesh Ascii"},  {"Read_Fluent_mesh", u"デ-タ読込 Flunet(3D) or Gmsh (.Msh)"},
      {"Read_star", u"デ-タ読込 StarCD Ver3 (.cel)"},       {"Read_univ", u"デ-タ読込 Ideas UniversalFile (.unv)"},
      {"Read_nas", u"デ-タ読込 NASTRAN(.NAS .OUT 結果)"},   {"Read_Marc", u"デ-タ読込 MARC (.dat .t19)"},
      {"Read_Msh", u"デ-タ読込 FrontISTR Adventure (.Msh)"}, {"Read_Adv", u"デ-タ読込 CalculiX　(.inp .Msh)"},
      {"readELF_MEG", u"デ-タ読込 ELF(.MEG 磁場 .MAG 結果)"}, {"read_rensei", u"デ-タ読込 **** (Ascii) (.txt)"},
  };
  for (const auto& i : items) {
    QAction* a = w.menu_item(i.name);
    ASSERT_NE(a, nullptr) << i.name;
    EXPECT_TRUE(sub->actions().contains(a)) << i.name;
    EXPECT_EQ(a->text(), QString::fromUtf16(i.caption)) << i.name;
  }

  // A folder is set beforehand so that the cancelled dialog has something it could wrongly
  // replace.
  s.app.settings.input_folder = "C:\\decks\\";
  QString filter;
  QTimer poll;
  // The file dialog is modal, so trigger() does not return until it closes. This timer fires
  // inside the dialog's own event loop, notes the filter and rejects it. It therefore has to be
  // running before the menu item is triggered.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      filter = d->selectedNameFilter();
      d->reject();
    }
  });
  poll.start(10);
  w.menu_item("Read_Marc")->trigger();
  poll.stop();
  EXPECT_EQ(filter, QStringLiteral("Marc dat files (*.dat *.DAT)"));
  EXPECT_EQ(s.app.settings.input_folder, "C:\\decks\\");
  EXPECT_EQ(s.model.node_count, 0);
}

TEST_F(ImportMenuTest, ACaseInputShowsItsSettingsInTheTextPanel) {
  StartupWindows w(s, false);
  // The windows set the capacities of a start: a small store after them.
  ASSERT_TRUE(test::small_store(s, 5000, 6000, 16));
  ui.notices.clear();  // the work folders made at the start
  std::filesystem::create_directories(drive.path() / "drum" / "input");
  std::filesystem::create_directories(drive.path() / "drum" / "Parts");
  // Names a part that is never written to the Parts folder, so the first import has to stop with a
  // notice.
  test::write_all(drive.path() / "drum" / "input" / "input.txt", "stl_file_name: a.stl\n\ndram_outer_diameter: 0.3 [m]\n");
  // Stands in for the file dialog and picks the same file on both imports. The C: path is found
  // under the temporary drive folder, where the test wrote the file.
  s.win.form.open_dialog = [](Session&, const app::OpenRequest&) -> std::optional<std::string> {
    return "C:\\drum\\input\\input.txt";
  };
  w.menu_item("read_rensei")->trigger();
  // The one listed part is missing: the check ends before the panel.
  EXPECT_EQ(ui.notices, std::vector<std::string>{"1 file does not exist.  a.stl"});
  TextPanel& panel = w.form1().panels().text_panel();
  // The main window is never shown here, so isVisible() would be false in either case.
  // isVisibleTo() asks whether the panel would show along with its window.
  EXPECT_FALSE(panel.isVisibleTo(&w.form1()));

  ui.notices.clear();
  // The same file without its part line leaves nothing to be missing, so the second import gets
  // past the check and fills the panel.
  test::write_all(drive.path() / "drum" / "input" / "input.txt", "dram_outer_diameter: 0.3 [m]\n");
  w.menu_item("read_rensei")->trigger();
  EXPECT_TRUE(ui.notices.empty());
  EXPECT_TRUE(panel.isVisibleTo(&w.form1()));
  EXPECT_EQ(panel.memo().toPlainText(), QStringLiteral("dram_outer_diameter: 0.3 [m]"));
  EXPECT_EQ(panel.memo().palette().color(QPalette::Base), QColor(255, 255, 255));
  EXPECT_TRUE(w.menu_item("read_rensei")->isChecked());
  EXPECT_EQ(s.sets.set_count, 7);
}

}  // namespace
}  // namespace kv::ui
