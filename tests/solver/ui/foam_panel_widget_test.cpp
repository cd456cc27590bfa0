// The OpenFOAM panels show the core's layout and drag as a pair.
#include "solver/ui/foam_panel_widget.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>

#include "flows/foam_panel.h"
#include "import/reader_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "shell/shell_state.h"
#include "support/qt_app.h"
#include "support/test_support.h"

namespace kv::solver::ui {
namespace {

struct FoamWidget : ::testing::Test {
  QApplication& app = kv::test::qt_app();
  test::TempDir drive;
  platform::HeadlessUiHost host;
  Session s{host, drive.path()};
  QWidget parent;
  FoamWidget() {
    parent.resize(1200, 700);
    s.app.screen_width = 1920;
  }
  void mouse(QWidget* w, QEvent::Type t, QPointF at) {
    QMouseEvent e(t, at, w->mapToGlobal(at), Qt::LeftButton, t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
};

TEST_F(FoamWidget, OpensLaidOutAndDragsAsAPair) {
  FoamPanelWidget w(s, &parent);
  parent.show();
  EXPECT_TRUE(w.isHidden());
  app::SVTKClick(s);
  w.refresh();
  ASSERT_FALSE(w.isHidden());
  ASSERT_FALSE(w.mesh_panel().isHidden());
  EXPECT_EQ(w.geometry().topLeft(), QPoint(10, 130));
  EXPECT_EQ(w.control("VTK_E2")->width(), 380);
  EXPECT_EQ(w.mesh_panel().x(), w.geometry().right() + 1 + 3);
  // Dragged by the converter label: both move.
  QWidget* label = w.control("foam_mesh_app");
  mouse(label, QEvent::MouseButtonPress, QPointF(4, 4));
  mouse(label, QEvent::MouseMove, QPointF(24, 14));
  mouse(label, QEvent::MouseButtonRelease, QPointF(24, 14));
  EXPECT_EQ(w.geometry().topLeft(), QPoint(30, 140));
  EXPECT_EQ(w.mesh_panel().x(), w.geometry().right() + 1 + 3);
  EXPECT_EQ(w.mesh_panel().y(), 140);
  // The case path box is the core's.
  auto* path = qobject_cast<QLineEdit*>(w.control("VTK_E2"));
  path->setText(QStringLiteral("C:\\case\\mesh.UNV"));
  emit path->editingFinished();
  EXPECT_EQ(s.readers.foam.case_path, "C:\\case\\mesh.UNV");
  // A case named with both separators shows as this system names it, one
  // separator throughout; left as shown, the case stays as it was.
  s.readers.foam.case_path = "C:\\KESTOTEMP\\cases/duct";
  w.refresh();
  EXPECT_EQ(path->text(), QString::fromStdString((drive / "KESTOTEMP/cases/duct").string()));
  emit path->editingFinished();
  EXPECT_EQ(s.readers.foam.case_path, "C:\\KESTOTEMP\\cases/duct");
}

// A picture of the panels for a look by eye: KV_GRAB_DIR=<folder>.
// The VTK read button reads the case's VTK file chosen in its dialog.
TEST_F(FoamWidget, TheVtkReadButtonReadsTheCasesVtkFile) {
  ASSERT_TRUE(test::small_store(s, 2000, 3000, 8));
  s.app.batch_mode = true;
  const std::filesystem::path vtk = drive / "cases/c/VTK/c_0.vtk";
  std::filesystem::create_directories(vtk.parent_path());
  test::write_all(vtk, "# vtk DataFile Version 2.0\nc\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 4 float\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n"
                       "CELLS 2 8\n3 0 1 2\n3 0 2 3\nCELL_TYPES 2\n5\n5\n");
  s.readers.foam.case_path = "D:\\cases\\c";
  s.readers.foam.vtk_read_shown = true;
  s.win.form.open_dialog = [&](Session&, const app::OpenRequest&) -> std::optional<std::string> { return vtk.string(); };
  FoamPanelWidget w(s, &parent);
  w.refresh();
  auto* read = qobject_cast<QPushButton*>(w.control("Read_VTKG2"));
  ASSERT_NE(read, nullptr);
  read->click();
  EXPECT_EQ(s.model.node_count, 4);
  EXPECT_EQ(s.model.elem_count, 2);
}

TEST_F(FoamWidget, Picture) {
  const QByteArray dir = qgetenv("KV_GRAB_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "KV_GRAB_DIR not set";
  FoamPanelWidget w(s, &parent);
  s.readers.foam.mesh_tool = "blockMesh";
  app::SVTKClick(s);
  w.refresh();
  parent.show();
  EXPECT_TRUE(parent.grab(QRect(0, 120, 1000, 80)).save(QString::fromLocal8Bit(dir) + QStringLiteral("/foam_panels.png")));
}

}  // namespace
}  // namespace kv::solver::ui
