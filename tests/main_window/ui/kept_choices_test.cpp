#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "shell/settings_copies.h"
#include "shell/settings_file.h"
#include "main_window/ui/kept_choices.h"
#include "platform/ui_host.h"
#include "results/contour_state.h"
#include "selection/bar_state.h"
#include "selection/info_list.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "shell/ui/startup_windows.h"
#include "solver/solver_panel.h"
#include "solver/solver_state.h"
#include "support/english_exceptions.h"
#include "support/qt_app.h"
#include "support/test_support.h"

namespace kv::ui {
namespace {
namespace fs = std::filesystem;

// The windowed program started in one language with every window built.
struct Program {
  explicit Program(bool english) : s{ui, drive.path()} {
    s.app.build_config = "32";
    const fs::path data = drive / "KESTOTEMP" / "Kestrovan";
    fs::create_directories(data);
    for (const fs::path& f : {drive / "KESTOTEMP", data}) fs::permissions(f, fs::perms::owner_all);
    test::write_all(data / "Kestrovan_32H.ini", english ? "English\r\n" : "Japanese\r\n");
    w = std::make_unique<StartupWindows>(s, false);
    EXPECT_EQ(s.app.eng_mode, english);
    EXPECT_TRUE(w->run_startup(false));
    w->capacity_panel().face_combo()->setEditText(QStringLiteral("6"));
    w->capacity_panel().start_button()->click();
    w->sync();
  }
  QComboBox* box(const char* window, const char* name) {
    // The main window's solver and OpenFOAM panels are made at their first use.
    if (std::string_view(window) == "Form1") w->form1().solver_panel(), w->form1().foam_panel();
    QWidget& win = std::string_view(window) == "Form1" ? static_cast<QWidget&>(w->form1()) : w->window(window);
    return win.findChild<QComboBox*>(QString::fromLatin1(name));
  }
  // Item i chosen as a user chooses it.
  void choose(QComboBox& c, int i) {
    c.setCurrentIndex(i);
    emit c.activated(i);
    emit c.textActivated(c.itemText(i));
    w->sync();
  }
  // The settings file as the panel's set button writes it: the boxes read
  // back, then the file written.
  std::string settings() {
    solver::solve_set(s);
    if (!app::Wsetfile_F2(s)) return "not written";
    fs::path newest;
    for (const auto& e : fs::recursive_directory_iterator(drive.path()))
      if (e.path().extension() == ".ini" && e.path().filename() != "Kestrovan_32H.ini" &&
          (newest.empty() || e.last_write_time() > fs::last_write_time(newest)))
        newest = e.path();
    return newest.empty() ? "none" : test::read_all(newest);
  }
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s;
  std::unique_ptr<StartupWindows> w;
};

struct KeptChoices : ::testing::Test {
  static void SetUpTestSuite() { kv::test::qt_app(); }
};

std::string n(int v) { return std::to_string(v); }

// The solver choices a settings file gives when read by a program. The NEi
// path box holds a hint in the program's language, not a choice.
std::string solver_choices(Program& p, const std::string& text) {
  app::SettingsFile f = p.s.app.settings;
  if (app::read_settings_text(text, f, app::settings_context(p.s, 3)).rejected) return "rejected";
  std::string r;
  for (int k = 1; k <= 11; ++k) {
    const app::SolverLines& l = f.solvers[static_cast<std::size_t>(k)];
    r += n(k) + ":" + n(l.install_sel) + (k == 1 ? std::string() : " " + l.path_box + " " + l.other_path) + "\n";
  }
  return r + "spooles " + n(f.c_spooles) + " cal " + n(f.c_cal) + " qlarin " + n(f.work_qlarin);
}

// Each choice box whose chosen item the program keeps as text: every item
// chosen in English mode keeps the same setting as in Japanese mode, shows no
// Japanese, and the box goes on showing the choice in English.
// The solver panel's boxes also give settings files that read the same.
TEST_F(KeptChoices, EachItemKeepsTheSameSettingInBothLanguages) {
  const struct {
    const char* window;
    const char* box;
    std::function<std::string(Session&)> setting;
    bool settings_file;
  } boxes[] = {
      {"Form1", "C_NIS", [](Session& s) { return s.solver.c_nis + "|" + n(s.solver.install.solver_install_sel[2]); }, true},
      {"Form1", "C_ABAQ", [](Session& s) { return s.solver.c_abaq + "|" + n(s.solver.install.solver_install_sel[5]); }, true},
      {"Form1", "C_Marc", [](Session& s) { return s.solver.panel.e_marc; }, true},
      {"Form1", "C_Spooles", [](Session& s) { return s.solver.calculix.c_spooles; }, true},
      {"Form1", "c_cal", [](Session& s) { return s.solver.calculix.c_cal; }, true},
      {"Form1", "c_elf", [](Session& s) { return n(s.solver.panel.c_elf); }, true},
      {"Form1", "C_Blue", [](Session& s) { return n(s.solver.foam_install.c_blue); }, true},
      {"Form1", "C_ESI", [](Session& s) { return n(s.solver.foam_install.c_esi); }, true},
      {"Form1", "C_QLArin", [](Session& s) { return n(s.solver.panel.c_qlarin); }, true},
      {"Form1", "vtk_tcombo",
       [](Session& s) { return n(s.solver.foam_run.vtk_tcombo) + "|" + s.solver.foam_run.vtk_tcombo_text; }, false},
      {"Form11", "Node_Elem", [](Session& s) { return s.contour.node_elem; }, false},
      // No operation reads the run-timing mark: only its items are compared.
      {"Form18", "ComboBox1", [](Session&) { return std::string(); }, false},
      {"Form6", "Combo_nxyz", [](Session& s) { return s.bar.info.combo_nxyz + "|" + n(selection::nxyz_set(s)); }, false},
      {"Form6", "edit8", [](Session& s) { return s.bar.info.edit8 + "|" + n(selection::hyouji_set(s)); }, false},
  };
  Program ja(false), en(true);
  for (const auto& b : boxes) {
    SCOPED_TRACE(std::string(b.window) + "." + b.box);
    QComboBox* cj = ja.box(b.window, b.box);
    QComboBox* ce = en.box(b.window, b.box);
    ASSERT_TRUE(cj && ce);
    ASSERT_EQ(cj->count(), ce->count());
    for (int i = 0; i < ce->count(); ++i) {
      SCOPED_TRACE("item " + n(i) + " " + ce->itemText(i).toStdString());
      if (!test::japanese_allowed(std::string(b.window) + "." + b.box, ce->itemText(i).toStdString())) {
        EXPECT_FALSE(test::has_japanese(ce->itemText(i).toStdString()));
      }
      ja.choose(*cj, i);
      en.choose(*ce, i);
      EXPECT_EQ(b.setting(en.s), b.setting(ja.s));
      // Both boxes show the same choice (a handler may have changed it), the
      // English one in English.
      EXPECT_EQ(kept_text(*ce, ce->currentText()), kept_text(*cj, cj->currentText()));
      if (!test::japanese_allowed(std::string(b.window) + "." + b.box, ce->currentText().toStdString())) {
        EXPECT_FALSE(test::has_japanese(ce->currentText().toStdString())) << ce->currentText().toStdString();
      }
      if (b.settings_file) {
        // Written in either language, read the same by both.
        const std::string written_en = en.settings(), written_ja = ja.settings();
        for (Program* p : {&ja, &en}) EXPECT_EQ(solver_choices(*p, written_en), solver_choices(*p, written_ja));
      }
    }
  }
  // The panel's batch-making mark, read back as set, shows in English.
  en.s.solver.edit23 = "未使用";
  en.w->sync();
  auto* panel = en.w->form1().findChild<QWidget*>(QStringLiteral("a_panel"));
  ASSERT_TRUE(panel);
  auto* edit23 = panel->findChild<QLineEdit*>(QStringLiteral("Edit23"));
  ASSERT_TRUE(edit23);
  EXPECT_EQ(edit23->text(), QStringLiteral("No use"));
  EXPECT_EQ(en.s.solver.edit23, "未使用");
  // The choices read back as the program means them.
  EXPECT_EQ(selection::hyouji_set(en.s), 100000000);  // "制限なし", last of edit8
  EXPECT_EQ(selection::nxyz_set(en.s), 0);            // "**", last of Combo_nxyz
}

}  // namespace
}  // namespace kv::ui
