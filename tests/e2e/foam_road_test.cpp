// The OpenFOAM road as a Linux user takes it with the OpenFOAM the system's
// packages installed: nothing set by hand, the panel's buttons clicked where
// they show on the screen. Runs offscreen and again on an X server of its
// own, with a window manager and without (tests/e2e/desktop.sh).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "e2e/e2e_support.h"
#include "import/reader_state.h"
#include "results/contour_state.h"
#include "main_window/ui/main_window.h"
#include "session/session.h"
#include "shell/ui/startup_windows.h"
#include "solver/solver_state.h"
#include "solver/ui/foam_panel_widget.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;

bool on_x_server() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Lets the X server and the window manager place what was shown.
void settle_foam(int ms = 200) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A left click at the centre of where the control shows on the screen: the
// widget on top there takes it, as under the user's pointer (offscreen,
// where windows have no stacking, the top one within the control's window).
// Returns that widget.
QWidget* click_at(QWidget* control) {
  const QPoint global = control->mapToGlobal(control->rect().center());
  QWidget* window = control->window();
  QWidget* top = on_x_server() ? QApplication::widgetAt(global) : window->childAt(window->mapFromGlobal(global));
  if (top == nullptr) return nullptr;
  const QPointF at = top->mapFromGlobal(QPointF(global));
  QMouseEvent down(QEvent::MouseButtonPress, at, QPointF(global), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(top, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, QPointF(global), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(top, &up);
  QApplication::processEvents();
  return top;
}

// The screen (on X) or the main window, kept in $KV_DESKTOP_SHOTS for a look.
void shot(QWidget& form1, const std::string& name) {
  const char* dir = std::getenv("KV_DESKTOP_SHOTS");
  if (!dir) return;
  QApplication::processEvents();
  const char* wm = std::getenv("KV_DESKTOP_WM");
  const QString file = QDir(QString::fromLocal8Bit(dir))
                           .filePath(QString::fromStdString(name + "_" + (wm ? wm : "offscreen") + ".png"));
  QPixmap p;
  if (QGuiApplication::platformName() == QLatin1String("xcb")) p = form1.screen()->grabWindow(0);
  if (p.isNull()) p = form1.grab();
  p.save(file);
}

QString joined(const std::vector<std::string>& said) {
  QString all;
  for (const std::string& t : said) all += QString::fromStdString(t) + QStringLiteral(" | ");
  return all;
}

TEST(FoamPanel, TheInstalledOpenFoamMeshesSolvesConvertsAndDrawsTheCavityByClicks) {
  const fs::path example_case = "/usr/share/doc/openfoam-examples/examples/incompressible/icoFoam/cavity/cavity";
  if (!fs::exists("/usr/share/openfoam/etc/bashrc") || !fs::exists("/usr/bin/icoFoam") || !fs::exists(example_case))
    GTEST_SKIP() << "Debian's openfoam and openfoam-examples are not installed";
  ProgramUnderTest t;
  t.start();
  Session& s = t.session();
  // The user's own copy of the tutorial, as cp -r leaves it.
  const fs::path cavity = t.drive() / "cases/cavity";
  fs::create_directories(cavity.parent_path());
  fs::copy(example_case, cavity, fs::copy_options::recursive);
  for (const auto& f : fs::recursive_directory_iterator(cavity))
    fs::permissions(f.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);

  ui::TForm1& form1 = t.program().main_window();
  form1.show();
  // The main window in front, as a click on it brings it.
  form1.raise();
  form1.activateWindow();
  settle_foam();
  t.menu("SVTK")->trigger();
  settle_foam();
  auto& panel = form1.foam_panel();
  ASSERT_TRUE(panel.isVisible());
  // Found at the start: the installation chooser names Debian's OpenFOAM.
  auto* kind = qobject_cast<QComboBox*>(panel.control("vtk_E1"));
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->currentText(), QStringLiteral("/usr/share/openfoam"));
  shot(form1, "foam_panel_open");

  // A click on each control where it shows; it must be the one on top there.
  const auto press = [&](const char* name, const fs::path& file) {
    QWidget* control = panel.control(name);
    EXPECT_NE(control, nullptr) << name;
    if (control == nullptr) return QString();
    EXPECT_TRUE(control->isVisible() && control->isEnabled()) << name;
    QWidget* took = nullptr;
    const std::vector<std::string> said = answering(file, [&] { took = click_at(control); });
    EXPECT_EQ(took, control) << name << " lies under " << (took ? took->objectName().toStdString() : "nothing");
    return joined(said);
  };
  const auto installation_asked = [](const QString& said) {
    return said.contains(QStringLiteral("必須")) || said.contains(QStringLiteral("install"));
  };

  // The case: its controlDict chosen through the registration button; no mesh yet.
  QString said = press("vtks_panel", cavity / "system/controlDict");
  EXPECT_FALSE(installation_asked(said)) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("フォルダ constant\\polymesh が存在しません。メッシュ作成が必要です。")))
      << said.toStdString();
  EXPECT_FALSE(said.contains(QStringLiteral("Needs mesh"))) << said.toStdString();
  std::string case_path = s.readers.foam.case_path;
  std::replace(case_path.begin(), case_path.end(), '\\', '/');
  EXPECT_EQ(case_path, cavity.string());

  const auto started = std::chrono::steady_clock::now();
  said = press("Foam_mesh_makeB", {});
  EXPECT_TRUE(said.isEmpty()) << said.toStdString();
  ASSERT_TRUE(fs::exists(cavity / "constant/polyMesh/owner"));
  EXPECT_EQ(s.status.status_bar3_panel0, " メッシュ作成を完了しました。");
  shot(form1, "foam_meshed");

  // The boundary check before the solve says what it found.
  said = press("foam_s", {});
  EXPECT_EQ(said, QStringLiteral("確認数 patch=3 wall=2  polymesh\\boundary　正常です | "));
  EXPECT_TRUE(fs::exists(cavity / "0.5/U"));
  EXPECT_TRUE(fs::exists(cavity / "keisanlog.txt"));

  // The step choice is on the panel, at its default: the last step only.
  auto* steps = qobject_cast<QComboBox*>(panel.control("vtk_tcombo"));
  ASSERT_NE(steps, nullptr);
  EXPECT_TRUE(steps->isVisible());
  EXPECT_EQ(steps->currentText(), QStringLiteral("最終ステップのみ"));
  EXPECT_FALSE(panel.control("Read_VTKG2")->isVisible());
  said = press("VTK_S", {});
  EXPECT_TRUE(said.isEmpty()) << said.toStdString();
  const fs::path vtk = cavity / "VTK/cavity_100.vtk";
  ASSERT_TRUE(fs::exists(vtk));
  EXPECT_FALSE(fs::exists(cavity / "VTK/cavity_0.vtk"));
  ASSERT_TRUE(panel.control("Read_VTKG2")->isVisible());
  shot(form1, "foam_converted");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(120));

  // Read back and drawn through VTK-読込; then, after a script has built
  // another model, once more through 結果読込.
  for (const char* button : {"Read_VTKG2", "Foa_sol_paneL"}) {
    SCOPED_TRACE(button);
    if (button[0] == 'F') {
      t.run_script(t.copy_in(example("hexa_box.kva")));
      ASSERT_NE(s.model.node_count, 882);
      ASSERT_TRUE(panel.isVisible());
    }
    said = press(button, vtk);
    EXPECT_FALSE(installation_asked(said)) << said.toStdString();
    EXPECT_EQ(s.model.node_count, 882);
    EXPECT_EQ(s.model.elem_count, 400);
    EXPECT_TRUE(measure(t.picture()).drawn.isValid());
    // The status bar tells the counts of the model read.
    bool counted = false;
    for (QLabel* l : form1.findChildren<QLabel*>()) counted = counted || l->text().contains(QStringLiteral("要素=400"));
    EXPECT_TRUE(counted);
  }
  EXPECT_TRUE(said.contains(QStringLiteral("VTK フォルダ内のファイルを、クリック願います."))) << said.toStdString();
  shot(form1, "foam_read_back");
}

// The saturated colours of the view's picture within the legend's box.
int legend_colours(ProgramUnderTest& t) {
  const results::TCaptionBox& b = t.session().contour.scale_box;
  return measure(t.picture(), QRect(b.left, b.top, b.width, b.height)).colours_inside;
}

// The natural road to a drawn result, in both languages: the cavity meshed,
// solved and converted by the panel's buttons; a script run builds another
// model; 結果読込 of the VTK result then opens the post-processing panel,
// whose P and U are drawn with their legend; the view's centre button fits
// the cavity; a VTK-読込 of the mesh afterwards leaves no legend behind.
TEST(FoamPanel, AResultReadAfterAScriptRunOpensThePostPanelAndDrawsPAndU) {
  const fs::path example_case = "/usr/share/doc/openfoam-examples/examples/incompressible/icoFoam/cavity/cavity";
  if (!fs::exists("/usr/share/openfoam/etc/bashrc") || !fs::exists("/usr/bin/icoFoam") || !fs::exists(example_case))
    GTEST_SKIP() << "Debian's openfoam and openfoam-examples are not installed";
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    const std::string language = english ? "English" : "Japanese";
    ProgramUnderTest t(english);
    t.start();
    Session& s = t.session();
    const fs::path cavity = t.drive() / "cases/cavity";
    fs::create_directories(cavity.parent_path());
    fs::copy(example_case, cavity, fs::copy_options::recursive);
    for (const auto& f : fs::recursive_directory_iterator(cavity))
      fs::permissions(f.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    ui::TForm1& form1 = t.program().main_window();
    form1.show();
    form1.raise();
    form1.activateWindow();
    settle_foam();
    t.menu("SVTK")->trigger();
    settle_foam();
    auto& panel = form1.foam_panel();
    ASSERT_TRUE(panel.isVisible());
    const auto press = [&](const char* name, const fs::path& file) {
      QWidget* control = panel.control(name);
      EXPECT_NE(control, nullptr) << name;
      if (control == nullptr) return QString();
      QWidget* took = nullptr;
      const std::vector<std::string> said = answering(file, [&] { took = click_at(control); });
      EXPECT_EQ(took, control) << name << " lies under " << (took ? took->objectName().toStdString() : "nothing");
      settle_foam();
      return joined(said);
    };
    press("vtks_panel", cavity / "system/controlDict");
    press("Foam_mesh_makeB", {});
    press("foam_s", {});
    press("VTK_S", {});
    const fs::path vtk = cavity / "VTK/cavity_100.vtk";
    ASSERT_TRUE(fs::exists(vtk));

    t.run_script(t.copy_in(example("hexa_box.kva")));
    ASSERT_NE(s.model.node_count, 882);
    QWidget& post = t.window("Form11");
    const QString said = press("Foa_sol_paneL", vtk);
    ASSERT_EQ(s.model.node_count, 882) << said.toStdString();
    settle_foam(400);
    ASSERT_TRUE(post.isVisible()) << "the post-processing panel stays hidden after 結果読込";
    auto* items = post.findChild<QComboBox*>(QStringLiteral("post_koumoku_combo"));
    ASSERT_NE(items, nullptr);
    QStringList listed;
    for (int k = 0; k < items->count(); ++k) listed << items->itemText(k).trimmed();
    QWidget* draw = post.findChild<QWidget*>(QStringLiteral("b_button"));
    QWidget* set = post.findChild<QWidget*>(QStringLiteral("Panel5"));
    ASSERT_TRUE(draw && set);
    for (const QString& item : {QStringLiteral("P"), QStringLiteral("U")}) {
      SCOPED_TRACE(item.toStdString());
      int at = -1;
      for (int k = 0; k < items->count() && at < 0; ++k)
        if (items->itemText(k).trimmed().startsWith(item)) at = k;
      ASSERT_GE(at, 0) << listed.join(QLatin1Char(',')).toStdString();
      items->setCurrentIndex(at);
      emit items->activated(at);
      settle_foam();
      post.raise();
      settle_foam();
      // The step the item's values are taken from, set by the panel's
      // 設定 as the panel asks for it; then the draw.
      QWidget* took = nullptr;
      const QString set_said = joined(answering({}, [&] { took = click_at(set); }));
      EXPECT_TRUE(took == set || set->isAncestorOf(took)) << (took ? took->objectName().toStdString() : "nothing");
      EXPECT_TRUE(set_said.isEmpty()) << set_said.toStdString();
      settle_foam();
      const QString drawn_said = joined(answering({}, [&] { took = click_at(draw); }));
      EXPECT_TRUE(drawn_said.isEmpty()) << drawn_said.toStdString();
      EXPECT_TRUE(took == draw || draw->isAncestorOf(took)) << (took ? took->objectName().toStdString() : "nothing");
      settle_foam(300);
      // The cavity in the result's colours, and its legend beside it.
      const PictureStats drawn = measure(t.picture());
      EXPECT_GE(drawn.colours_outside, 4);
      EXPECT_GE(legend_colours(t), 5);
      shot(form1, "foam_result_" + item.toStdString() + "_" + language);
    }

    // The centre button fits the cavity to the view: it fills a good part of it.
    QWidget* centre = form1.findChild<QWidget*>(QStringLiteral("BitBtn_chuo"));
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(centre->isVisible());
    form1.raise();
    settle_foam();
    answering({}, [&] { click_at(centre); });
    settle_foam(300);
    const QImage fitted = t.picture();
    const QRect box = measure(fitted).drawn;
    ASSERT_TRUE(box.isValid());
    EXPECT_GT(std::max(box.width() / double(fitted.width()), box.height() / double(fitted.height())), 0.4)
        << box.width() << "x" << box.height() << " of " << fitted.width() << "x" << fitted.height();
    shot(form1, "foam_result_fitted_" + language);

    // The mesh read again by VTK-読込: no legend of the result stays drawn.
    press("Read_VTKG2", vtk);
    ASSERT_EQ(s.model.node_count, 882);
    // At most the mesh's own colour where it reaches into the box.
    EXPECT_LE(legend_colours(t), 1);
    EXPECT_FALSE(s.contour.contour_active);
    shot(form1, "foam_vtk_mesh_again_" + language);
  }
}

}  // namespace
}  // namespace kv::test::e2e

namespace kv::test::e2e {
namespace {

// With no OpenFOAM anywhere, the case button asks for one and opens the
// solver set-up panel with its close button ready, also when it was closed
// before.
TEST(FoamPanel, WithoutOpenFoamTheSetUpPanelOpensReadyToClose) {
  ProgramUnderTest t;
  t.session().solver.install.foam_here = {};  // a system without OpenFOAM
  t.start();
  ui::TForm1& form1 = t.program().main_window();
  form1.show();
  form1.raise();
  form1.activateWindow();
  settle_foam();
  t.menu("SVTK")->trigger();
  settle_foam();
  auto& panel = form1.foam_panel();
  auto* set_up = form1.findChild<QWidget*>(QStringLiteral("a_panel"));
  ASSERT_NE(set_up, nullptr);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    QWidget* took = nullptr;
    const QString said = joined(answering({}, [&] { took = click_at(panel.control("vtks_panel")); }));
    EXPECT_EQ(took, panel.control("vtks_panel"));
    EXPECT_TRUE(said.contains(QStringLiteral("OpenFOAM"))) << said.toStdString();
    settle_foam();
    ASSERT_TRUE(set_up->isVisible());
    auto* close = set_up->findChild<QPushButton*>(QStringLiteral("sol_close_panel"));
    ASSERT_NE(close, nullptr);
    shot(form1, "foam_no_install_" + std::to_string(round));
    EXPECT_TRUE(close->isEnabled());
    EXPECT_FALSE(close->styleSheet().contains(QStringLiteral("inset"))) << close->styleSheet().toStdString();
    EXPECT_EQ(click_at(close), close);
    settle_foam(600);
    EXPECT_FALSE(set_up->isVisible());
  }
}

}  // namespace
}  // namespace kv::test::e2e
