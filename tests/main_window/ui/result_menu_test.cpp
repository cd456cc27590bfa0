// The result-read items of the main menu: the dialog's filter follows the
// solver choice and the chosen file is read through the one result entry.
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui_host.h"
#include "script/solver_pick.h"
#include "shell/ui/startup_windows.h"
#include "support/qt_app.h"
#include "support/test_support.h"

namespace kv::ui {
namespace {

struct ResultMenuTest : ::testing::Test {
  static void SetUpTestSuite() { kv::test::qt_app(); }
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
};

TEST_F(ResultMenuTest, ChosenVtkResultIsRead) {
  const std::filesystem::path vtk = drive / "hex.vtk";
  std::filesystem::copy_file(std::filesystem::path(KV_TEST_DATA) / "results" / "meshio_hex.vtk", vtk);
  StartupWindows w(s, false);
  // The windows set the capacities of a start: a small store after them.
  ASSERT_TRUE(test::small_store(s, 2000, 2000));
  QAction* item = w.menu_item("Dread");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("計算結果読込　&"));
  s.solver_pick.radio = solver::SolverRadio::Blue;
  QString filter;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      filter = d->selectedNameFilter();
      d->selectFile(QString::fromStdString(vtk.string()));
      static_cast<QDialog*>(d)->accept();  // public in QDialog
    }
  });
  poll.start(10);
  item->trigger();
  poll.stop();
  EXPECT_EQ(filter, QStringLiteral("Data files (*.vtk *.VTK)"));
  EXPECT_EQ(s.solver_pick.solver_code[10], 70);
  EXPECT_EQ(s.model.node_count, 8);
  EXPECT_TRUE(s.model.post_panel_shown);
}

}  // namespace
}  // namespace kv::ui
