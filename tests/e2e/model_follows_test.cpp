// What the windows say follows the model the user has: the status line's
// counts after a rebuild from the parameter row, the angles the first model
// of a first start is drawn at, the result name after a new run, the
// parameter window's undo, and the script a run after a result read builds,
// which is the one the script window shows. Clicked at their places on the
// screen under Xvfb (tests/e2e/desktop.sh), in both languages.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/view_panel_state.h"
#include "e2e/e2e_support.h"
#include "editor/ui/script_window.h"
#include "main_window/ui/main_window.h"
#include "model/model_store.h"
#include "script/script_state.h"
#include "session/session.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;

fs::path follows_fixture(const char* name) { return fs::path(KV_TEST_DATA) / "e2e" / name; }

// The status line's count text of the model as it is.
QString follows_counts_of(const Session& s, bool english) {
  const model::ModelStore& m = s.model;
  int largest = 0;
  for (int r = 1; r <= m.node_count; ++r) largest = std::max(largest, m.node_num[static_cast<std::size_t>(r)]);
  const QString n = QString::number(m.node_count), e = QString::number(m.elem_count);
  if (english) return QStringLiteral("Nodes=") + n + QStringLiteral("  Elements=") + e;
  return QStringLiteral("節点=") + n + QStringLiteral(" 最大番号=") + QString::number(largest) + QStringLiteral(" 要素=") + e;
}

QString follows_status_counts(ProgramUnderTest& t) {
  auto* panel = t.program().main_window().findChild<QLabel*>(QStringLiteral("StatusBar1_panel1"));
  return panel ? panel->text().trimmed() : QStringLiteral("(no panel)");
}

// The plate's mesh 2 x 8 changed to 4 x 16 in the main window's parameter
// row and built by its 形状作成 button: the status line counts the new plate.
TEST(ModelFollows, TheStatusCountsAfterAParameterRebuildAreTheModels) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    ProgramUnderTest t(english);
    // Typed through the X server, as a user types (tests/e2e/desktop.sh).
    if (!on_x()) GTEST_SKIP() << "needs an X server";
    t.start();
    t.run_script(t.copy_in(follows_fixture("plate_mesh.kva")));
    Session& s = t.session();
    ASSERT_EQ(s.model.node_count, 54);
    EXPECT_EQ(follows_status_counts(t), follows_counts_of(s, english));
    ui::TForm1& form1 = t.program().main_window();
    auto* nx = form1.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* ny = form1.findChild<QLineEdit*>(QStringLiteral("Edit2"));
    auto* build = form1.findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_TRUE(nx && ny && build);
    ASSERT_TRUE(click_on_screen(nx));
    type_into(nx, QStringLiteral("4"));
    ASSERT_TRUE(click_on_screen(ny));
    type_into(ny, QStringLiteral("16"));
    answering({}, [&] { ASSERT_TRUE(click_on_screen(build)); });
    events_for(300);
    keep_screen(english ? "plate_rebuilt_en" : "plate_rebuilt_ja");
    // 5 x 17 nodes on each face, 4 x 16 hexahedra.
    ASSERT_EQ(s.model.node_count, 170);
    ASSERT_EQ(s.model.elem_count, 64);
    EXPECT_EQ(follows_status_counts(t), follows_counts_of(s, english));
    if (!english) {
      EXPECT_EQ(follows_status_counts(t), QStringLiteral("節点=170 最大番号=11605 要素=64"));
    }
  }
}

// The view panel's angle box k as it shows.
QString follows_angle_box(ProgramUnderTest& t, int k) {
  auto* box = t.window("Form7").findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(k));
  return box ? box->text() : QStringLiteral("(no box)");
}

// A first start (no settings yet) turns the view 10 degrees about x and 160
// about y: the beam's front and back faces (z = 0 and z = 1) fall apart on
// the picture, where head-on they lie on each other, and the view panel's
// boxes show the angles. Angles the user then sets are the ones the next
// start, which reads the settings the first one wrote, draws at.
TEST(ModelFollows, TheFirstModelOfAFirstStartIsTurnedAndANewStartKeepsTheUsersAngles) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    ProgramUnderTest t(english);
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(t.drive(), ec))
      ASSERT_FALSE(e.path().filename().string().starts_with("Kesto_set")) << "settings before the first start: " << e.path();
    t.start();
    Session& s = t.session();
    EXPECT_DOUBLE_EQ(s.view_panel.geo.rec.view_rot[1][1], 10);
    EXPECT_DOUBLE_EQ(s.view_panel.geo.rec.view_rot[2][1], 160);
    EXPECT_DOUBLE_EQ(s.view_panel.geo.rec.view_rot[3][1], 0);
    t.run_script(t.copy_in(example("beam.kva")));
    events_for(300);
    keep_screen(english ? "first_model_en" : "first_model_ja");
    EXPECT_EQ(follows_angle_box(t, 1), QStringLiteral("10"));
    EXPECT_EQ(follows_angle_box(t, 2), QStringLiteral("160"));
    EXPECT_EQ(follows_angle_box(t, 3), QStringLiteral("0"));
    const model::ModelStore& m = s.model;
    ASSERT_GE(m.node_count, 7);
    // Nodes 1 (0, 0, 0) and 7 (0, 0, 1): their places on the picture.
    const double dx = m.node_xyz[7][4] - m.node_xyz[1][4], dy = m.node_xyz[7][5] - m.node_xyz[1][5];
    EXPECT_GT(std::hypot(dx, dy), 10) << "the beam is drawn head-on";
    // The picture shows faces beyond the front rectangle: more ink than the
    // beam's front face alone, which is as wide as nodes 1 and 3 and as high
    // as nodes 1 and 4 are apart.
    const double w = std::abs(m.node_xyz[3][4] - m.node_xyz[1][4]), h = std::abs(m.node_xyz[4][5] - m.node_xyz[1][5]);
    const QRect drawn = measure(t.picture()).drawn;
    ASSERT_TRUE(drawn.isValid());
    EXPECT_GT(drawn.width() * drawn.height(), 1.2 * w * h) << drawn.width() << " x " << drawn.height();

    // The user's own angles, typed into the view panel and set (multiples
    // of the rotation step, which the set button keeps them to).
    QWidget& form7 = t.window("Form7");
    auto* ax = form7.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* ay = form7.findChild<QLineEdit*>(QStringLiteral("Edit2"));
    auto* set = form7.findChild<QWidget*>(QStringLiteral("Panel16"));
    ASSERT_TRUE(ax && ay && set);
    ASSERT_TRUE(click_on_screen(ax));
    type_into(ax, QStringLiteral("30"));
    ASSERT_TRUE(click_on_screen(ay));
    type_into(ay, QStringLiteral("-21"));
    ASSERT_TRUE(click_on_screen(set));
    events_for(200);
    ASSERT_DOUBLE_EQ(s.view_panel.geo.rec.view_rot[1][1], 30);
    ASSERT_DOUBLE_EQ(s.view_panel.geo.rec.view_rot[2][1], -21);

    // Closed as a user closes it, answering its question: the settings are written.
    answering({}, [&] { t.program().main_window().close(); });
    t.restart();
    Session& again = t.session();
    EXPECT_DOUBLE_EQ(again.view_panel.geo.rec.view_rot[1][1], 30);
    EXPECT_DOUBLE_EQ(again.view_panel.geo.rec.view_rot[2][1], -21);
    t.run_script(t.copy_in(example("beam.kva")));
    events_for(300);
    keep_screen(english ? "second_start_en" : "second_start_ja");
    EXPECT_EQ(follows_angle_box(t, 1), QStringLiteral("30"));
    EXPECT_EQ(follows_angle_box(t, 2), QStringLiteral("-21"));
  }
}

// Keys typed through the X server into the parameter row's boxes, whose
// text the program takes at every key, land in the order typed; a box the
// focus leaves shows the start of its value, its sign first.
TEST(ModelFollows, TypingIntoTheParameterRowIsExactAndABoxLeftShowsItsStart) {
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    ProgramUnderTest t(english);
    if (!on_x() || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "needs an X server and xdotool";
    t.start();
    t.run_script(t.copy_in(follows_fixture("plate_mesh.kva")));
    Session& s = t.session();
    ui::TForm1& form1 = t.program().main_window();
    auto* nx = form1.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* ny = form1.findChild<QLineEdit*>(QStringLiteral("Edit2"));
    ASSERT_TRUE(nx && ny);
    auto type = [&](QLineEdit* e, const QString& text) {
      ASSERT_TRUE(click_on_screen(e));
      run_program("/usr/bin/xdotool", {"key", "--clearmodifiers", "ctrl+a"});
      run_program("/usr/bin/xdotool", {"type", "--delay", "40", "--", text.toStdString()});
      events_for(300);
      EXPECT_EQ(e->text(), text);
      EXPECT_EQ(e->cursorPosition(), text.size()) << "typing goes on at its end";
    };
    type(ny, QStringLiteral("16"));
    EXPECT_EQ(s.params.row.edit_text[2], "16");
    const QString wide = QStringLiteral("-1234567.8901234567");
    type(nx, wide);
    ASSERT_GT(nx->fontMetrics().horizontalAdvance(wide), nx->width()) << "the value fits: nothing to scroll";
    EXPECT_EQ(s.params.row.edit_text[1], wide.toStdString());
    ASSERT_TRUE(click_on_screen(ny));
    events_for(200);
    keep_screen(english ? "row_box_left_en" : "row_box_left_ja");
    EXPECT_EQ(nx->cursorPosition(), 0) << "the box the focus left shows its end";
    EXPECT_EQ(nx->text(), wide);
  }
}

QString follows_file_status(ProgramUnderTest& t) {
  auto* panel = t.program().main_window().findChild<QLabel*>(QStringLiteral("StatusBar1_panel2"));
  return panel ? panel->text() : QStringLiteral("(no panel)");
}

// A result read names its file in the status line; a new run from the
// script window builds a model of no file read, and the name goes.
TEST(ModelFollows, ANewRunLeavesNoResultNameInTheStatusLine) {
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no CalculiX solver";
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    ProgramUnderTest t(english);
    t.start();
    const fs::path script = t.copy_in(follows_fixture("beam_xl.kva"));
    t.run_script(script);
    const fs::path deck = script.parent_path() / "beam.inp";
    answering(deck, [&] { t.menu("Output_2")->trigger(); });
    run_program("/usr/bin/ccx", {"-i", "beam"}, deck.parent_path());
    const fs::path frd = deck.parent_path() / "beam.frd";
    ASSERT_TRUE(fs::exists(frd));
    answering(frd, [&] { t.menu("Dread")->trigger(); });
    events_for(200);
    ASSERT_TRUE(follows_file_status(t).contains(QStringLiteral("beam.frd"))) << follows_file_status(t).toStdString();
    // The script window's run, its 実行 clicked where the window shows it.
    ui::TForm2& form2 = t.program().script_window();
    form2.show();
    events_for(300);
    auto* run = static_cast<QPushButton*>(form2.control(QStringLiteral("Sakusei_Start")));
    ASSERT_NE(run, nullptr);
    answering({}, [&] { ASSERT_TRUE(click_on_screen(run)); });
    events_for(300);
    EXPECT_EQ(t.session().model.node_count, 12);
    EXPECT_FALSE(follows_file_status(t).contains(QStringLiteral("beam.frd"))) << follows_file_status(t).toStdString();
    EXPECT_TRUE(t.session().readers.result_file.empty());
    keep_screen(english ? "run_after_read_en" : "run_after_read_ja");
  }
}

// nx changed from 2 to 4 in the main row and built; the parameter window's
// 戻す puts 2 back into its own box, the main row's box, the parameter box
// drawn on the view and the model (3 x 9 nodes a face again).
TEST(ModelFollows, TheParameterWindowsUndoPutsTheValueBackEverywhere) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    ProgramUnderTest t(english);
    t.start();
    t.run_script(t.copy_in(follows_fixture("plate_mesh.kva")));
    Session& s = t.session();
    ui::TForm1& form1 = t.program().main_window();
    auto* nx = form1.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* build = form1.findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_TRUE(nx && build);
    t.program().script_window().hide();
    ASSERT_TRUE(click_on_screen(nx));
    type_into(nx, QStringLiteral("4"));
    answering({}, [&] { ASSERT_TRUE(click_on_screen(build)); });
    events_for(300);
    ASSERT_EQ(s.model.node_count, 90);
    ASSERT_DOUBLE_EQ(s.script.para_value[1][1], 4);
    const QImage built = t.picture();

    // The parameter window as the user opens it, from the main window's menu.
    QWidget& window = t.window("Form17");
    if (!window.isVisible()) choose_menu(t, "para_tomo");
    events_for(300);
    ASSERT_TRUE(window.isVisible());
    auto* undo = window.findChild<QPushButton*>(QStringLiteral("cancel_1"));
    auto* own = window.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    ASSERT_TRUE(undo && own);
    answering({}, [&] { ASSERT_TRUE(click_on_screen(undo)); });
    events_for(800);
    keep_screen(english ? "undo_en" : "undo_ja");
    EXPECT_EQ(own->text().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(nx->text().trimmed(), QStringLiteral("2")) << "the main row";
    EXPECT_DOUBLE_EQ(s.script.para_value[1][1], 2) << "the parameter box on the view";
    EXPECT_EQ(s.model.node_count, 54) << "the model";
    EXPECT_GT(pixels_changed(built, t.picture()), 100) << "the view did not follow";
  }
}

std::string follows_file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream o;
  o << in.rdbuf();
  return o.str();
}

// The memo's lines as the file holds them (the window ends with a blank line).
std::string follows_memo_lines(ui::TForm2& form2) {
  auto* memo = form2.findChild<QPlainTextEdit*>();
  return memo ? memo->toPlainText().trimmed().toStdString() : std::string();
}

// The beam solved by ccx and saved with its parameter file; then another
// script (the box) run from the script window; then the beam's result read.
// The read makes the beam's script the model script: the script window shows
// it (its name and its text), and its 実行 builds the beam it shows.
TEST(ModelFollows, ARunAfterAResultReadBuildsTheScriptTheScriptWindowShows) {
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no CalculiX solver";
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    ProgramUnderTest t(english);
    t.start();
    Session& s = t.session();
    const fs::path beam = t.copy_in(example("beam.kva"));
    t.run_script(beam);
    const fs::path deck = beam.parent_path() / "beam.inp";
    answering(deck, [&] { t.menu("Output_2")->trigger(); });
    run_program("/usr/bin/ccx", {"-i", "beam"}, deck.parent_path());
    const fs::path frd = deck.parent_path() / "beam.frd";
    ASSERT_TRUE(fs::exists(frd));
    const fs::path box = t.copy_in(example("hexa_box.kva"));
    t.run_script(box);
    ASSERT_EQ(s.model.node_count, 60);
    answering(frd, [&] { t.menu("Dread")->trigger(); });
    events_for(300);
    ASSERT_EQ(s.model.node_count, 12) << "the beam's result";

    // The script window as the user opens it, from the main window's menu.
    ui::TForm2& form2 = t.program().script_window();
    if (!form2.isVisible()) choose_menu(t, "macro_h");
    events_for(300);
    ASSERT_TRUE(form2.isVisible());
    keep_screen(english ? "script_after_read_en" : "script_after_read_ja");
    const std::string shown = follows_memo_lines(form2);
    const std::string beam_text = QString::fromUtf8(follows_file_text(beam)).trimmed().toStdString();
    EXPECT_EQ(shown, beam_text) << "the script window shows another script";
    // Its list of registered scripts names the beam's first; no caption names the box.
    auto* list = form2.findChild<QListWidget*>(QStringLiteral("List_file"));
    ASSERT_TRUE(list && list->count() >= 1);
    EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("beam"))) << list->item(0)->text().toStdString();
    for (const QString& caption : {form2.windowTitle(), t.program().main_window().windowTitle(), list->item(0)->text()})
      EXPECT_FALSE(caption.contains(QStringLiteral("hexa_box"))) << caption.toStdString();

    auto* run = static_cast<QPushButton*>(form2.control(QStringLiteral("Sakusei_Start")));
    ASSERT_NE(run, nullptr);
    answering({}, [&] { ASSERT_TRUE(click_on_screen(run)); });
    events_for(300);
    keep_screen(english ? "script_run_after_read_en" : "script_run_after_read_ja");
    // Built: the beam of twelve nodes, which the window still shows.
    EXPECT_EQ(s.model.node_count, 12);
    EXPECT_EQ(s.model.elem_count, 2);
    EXPECT_EQ(follows_memo_lines(form2), beam_text);
  }
}

}  // namespace
}  // namespace kv::test::e2e
