// The solver set-up panel mirrors the core's panel state and its controls
// change it.
#include "solver/ui/solver_panel_widget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <filesystem>
#include <optional>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "import/reader_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "solver/solver_panel.h"
#include "solver/solver_state.h"
#include "support/qt_app.h"
#include "support/test_support.h"

namespace kv::solver::ui {
namespace {

struct PanelWidget : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost host;
  Session s{host, drive.path()};
  PanelWidget() { kv::test::qt_app(); }
  template <class T>
  T* get(SolverPanelWidget& w, const char* name) {
    auto* c = qobject_cast<T*>(w.control(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
};

TEST_F(PanelWidget, ChoosingASolverShowsWhatItImplies) {
  SolverPanelWidget w(s);
  EXPECT_TRUE(w.isHidden());
  solve_panel_set(s);
  w.refresh();
  EXPECT_FALSE(w.isHidden());
  get<QRadioButton>(w, "Rsol_ABAQ")->click();
  EXPECT_EQ(s.solver_pick.radio, SolverRadio::Abaqus);
  EXPECT_EQ(s.solver_pick.data_ext, ".inp");
  EXPECT_EQ(s.solver.result_ext, ".dat");
  EXPECT_TRUE(get<QLineEdit>(w, "E_ABAQ")->styleSheet().contains(QStringLiteral("rgb(255,140,255)")));
  EXPECT_EQ(get<QLineEdit>(w, "Edit23")->text(), QStringLiteral("未使用"));

  // A choice in the ABAQUS box is read back at once.
  auto* abaq = get<QComboBox>(w, "C_ABAQ");
  // The user picks an entry: the box names it by its place.
  const auto pick = [abaq](const QString& entry) {
    const int i = abaq->findText(entry);
    ASSERT_GE(i, 0) << entry.toStdString();
    emit abaq->activated(i);
  };
  pick(QStringLiteral("6.8.4"));
  EXPECT_EQ(s.solver.install.solver_install_sel[5], 4);
  EXPECT_EQ(get<QLineEdit>(w, "E_ABAQ")->text(), QStringLiteral("C:\\SIMULIA\\Abaqus\\6.8-4\\exec\\abq684"));
  EXPECT_TRUE(get<QLineEdit>(w, "E_ABAQ")->isReadOnly());
  pick(QStringLiteral("その他"));
  EXPECT_FALSE(get<QLineEdit>(w, "E_ABAQ")->isReadOnly());

  // The close button hides the panel.
  get<QPushButton>(w, "sol_close_panel")->click();
  EXPECT_TRUE(w.isHidden());
  EXPECT_FALSE(s.solver.a_panel_shown);
}

// The automatic choices name the drive folder; a deep one is shortened in
// its middle, so the panel is as wide as with a short one.
TEST_F(PanelWidget, ADeepDriveFolderDoesNotWidenThePanel) {
  const std::filesystem::path deep =
      drive.path() / "projects_of_the_structural_analysis_group" / "2026_second_half_of_the_year" / "bracket_fatigue";
  std::filesystem::create_directories(deep);
  Session d{host, deep};
  solve_panel_set(s);
  solve_panel_set(d);
  SolverPanelWidget short_root(s), deep_root(d);
  short_root.refresh();
  deep_root.refresh();
  const QString item = get<QComboBox>(deep_root, "C_QLArin")->itemText(1);
  EXPECT_TRUE(item.startsWith(QStringLiteral("Auto (/"))) << item.toStdString();
  EXPECT_TRUE(item.contains(QStringLiteral("…"))) << item.toStdString();
  EXPECT_TRUE(item.contains(QStringLiteral("fatigue"))) << item.toStdString();
  // Unshortened, the deep folder would add several hundred pixels.
  EXPECT_LE(deep_root.sizeHint().width(), short_root.sizeHint().width() + 130);
}

TEST_F(PanelWidget, PathsShowTheDetectedPrograms) {
  s.solver.calculix.e_spooles = "/usr/bin/ccx";
  s.solver.calculix.t_spooles = "*CalculiX-2";
  s.solver_pick.radio = SolverRadio::Calculix;
  solve_color_set(s);
  SolverPanelWidget w(s);
  EXPECT_EQ(get<QLineEdit>(w, "E_Spooles")->text(), QStringLiteral("/usr/bin/ccx"));
  EXPECT_TRUE(get<QRadioButton>(w, "rsol_cal")->isChecked());
  EXPECT_FALSE(get<QRadioButton>(w, "Rsol_ABAQ")->isChecked());
  EXPECT_TRUE(get<QLineEdit>(w, "E_Spooles")->styleSheet().contains(QStringLiteral("rgb(255,90,255)")));
  // An edited path is taken into the state.
  auto* cal = get<QLineEdit>(w, "E_CAL");
  cal->setText(QStringLiteral("C:\\ccx\\ccx.exe"));
  emit cal->editingFinished();
  EXPECT_EQ(s.solver.calculix.e_cal, "C:\\ccx\\ccx.exe");
}

// Presses on the solver radios change nothing while the automatic mode is on.
TEST_F(PanelWidget, AutomaticModeHoldsTheRadios) {
  solve_panel_set(s);
  SolverPanelWidget w(s);
  w.show();
  auto* abaq = get<QRadioButton>(w, "Rsol_ABAQ");
  const auto click = [&] {
    const QPointF at(abaq->rect().center());
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, at, abaq->mapToGlobal(at), Qt::LeftButton, t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
      QCoreApplication::sendEvent(abaq, &e);
    }
  };
  s.solver.panel.auto_mode = true;
  click();
  EXPECT_EQ(s.solver_pick.radio, SolverRadio::None);
  s.solver.panel.auto_mode = false;
  click();
  EXPECT_EQ(s.solver_pick.radio, SolverRadio::Abaqus);
}

// A double-click on a path box opens its row's picker; a check button reports
// and stays lowered after a good check.
TEST_F(PanelWidget, PickersAndChecks) {
  std::vector<app::OpenRequest> asked;
  s.win.form.open_dialog = [&](Session&, const app::OpenRequest& r) -> std::optional<std::string> {
    asked.push_back(r);
    return std::nullopt;
  };
  s.solver.calculix.c_cal = "ダブルクリック ccx";
  solve_panel_set(s);
  SolverPanelWidget w(s);
  auto* cal = get<QLineEdit>(w, "E_CAL");
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(3, 3), cal->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(cal, &dbl);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].filter, "CalculiX program|*|CalculiX shell script (*.sh)|*.sh");

  std::filesystem::create_directories(drive.path() / "blueCFD-Core-2020");
  s.solver_pick.foam_tools_folder = "C:\\blueCFD-Core-2020";
  auto* check = get<QPushButton>(w, "P_blue");
  EXPECT_EQ(check->text(), QStringLiteral("確認"));
  check->click();
  ASSERT_FALSE(host.notices.empty());
  EXPECT_EQ(host.notices.back(), "OK です BlueCFD ");
  EXPECT_TRUE(check->styleSheet().contains(QStringLiteral("inset")));
  EXPECT_TRUE(get<QRadioButton>(w, "Rsol_Blue")->isChecked());
}

// A picture of the panel for a look by eye: KV_GRAB_DIR=<folder>.
TEST_F(PanelWidget, Picture) {
  const QByteArray dir = qgetenv("KV_GRAB_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "KV_GRAB_DIR not set";
  s.solver.calculix.e_spooles = "/usr/bin/ccx";
  s.solver.calculix.t_spooles = "*CalculiX-2";
  s.solver_pick.radio = SolverRadio::Calculix;
  solve_set(s);
  solve_panel_set(s);
  SolverPanelWidget w(s);
  w.show();
  EXPECT_TRUE(w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/solver_panel.png")));
}

}  // namespace
}  // namespace kv::solver::ui
