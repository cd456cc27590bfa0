/*
 * Checks the script editor form's captions, sizes, file slots, typed text and run mode marks on
 * Qt's offscreen platform, so no display is needed. Each test sets up a session on a temporary
 * drive, builds a TForm2 on it, acts through the form or the session, and reads the outcome from
 * the session, the widgets or both. The fixture's constructor creates the application before the
 * first form.
 */
#include "editor/ui/tform2.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "editor/run_modes.h"
#include "editor/script_files.h"
#include "platform/ui_host.h"
#include "support/test_support.h"

namespace kv::ui {
namespace {
namespace fs = std::filesystem;

struct Form2 : ::testing::Test {
  static QApplication& app() {
    // Qt reads this variable when the application is built, so it has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static like the object itself.
    static int argc = 1;
    static char name[] = "kv_ui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication a(argc, argv);
    return a;
  }
  Form2() { app(); }
  test::TempDir drive;
  platform::HeadlessUiHost ui;
};

TEST_F(Form2, ExitItemByEditionAndLanguage) {
  struct {
    bool eng;
    Edition edition;
    QString text;
  } cases[] = {
      {true, Edition::Main, QStringLiteral("Exit Kestrovan")},
      {true, Edition::QLarinMesh, QStringLiteral("Exit Q-LArin-Mesh")},
      {false, Edition::QLarinMesh, QStringLiteral("Kestrovan 終了   ")},
  };
  for (const auto& c : cases) {
    Session s(ui, drive.path());
    // Language and edition are in place before the form is built; the caption is read with no
    // refresh in between.
    s.app.eng_mode = c.eng;
    s.app.edition = c.edition;
    TForm2 form(s);
    EXPECT_EQ(form.item(QStringLiteral("shuryou"))->text(), c.text);
  }
}

TEST_F(Form2, ListWidthFromTheSettingsIsBounded) {
  Session s(ui, drive.path());
  TForm2 form(s);
  form.show();
  s.editor.ihaba[1] = 300;
  form.F2_Resize(0);
  EXPECT_EQ(s.editor.ihaba[1], 270);
  EXPECT_EQ(form.control(QStringLiteral("List_file"))->width(), 270 - 6);
}

TEST_F(Form2, CloseColorFollowsTheScheme) {
  Session s(ui, drive.path());
  s.app.combo4_index = 13;
  TForm2 form(s);
  EXPECT_EQ(form.Close_color(), QColor(255, 235, 205));
}

TEST_F(Form2, SolverPanelWidths) {
  Session s(ui, drive.path());
  TForm2 form(s);
  // The panel does not grow in step with the screen: 1280 to 1920 adds 64 to its width, and the
  // next 640 add only 8.
  for (auto [screen, width] : {std::pair{1920, 742}, std::pair{2560, 750}, std::pair{1280, 678}}) {
    form.apanel2_set(screen);
    EXPECT_EQ(s.editor.solver_panel.a_panel.width, width);
  }
}

TEST_F(Form2, RegisterThroughTheDialogShowsTheSlot) {
  fs::create_directories(drive / "w");
  test::write_all(drive / "w/model.kva", "node,1,0,0,0\r\nend\r\n");
  Session s(ui, drive.path());
  TForm2 form(s);
  form.open_dialog = [&](const QString&, const QString&) -> std::optional<QString> {
    return QString::fromStdString((drive / "w/model.kva").string());
  };
  // Triggering the item runs the whole registration: the hook above supplies the path, which lands
  // in slot 1, and both menus mark that slot.
  form.item(QStringLiteral("macro1"))->trigger();
  EXPECT_EQ(s.script.script_slot[1], (drive / "w/model.kva").string());
  EXPECT_TRUE(form.item(QStringLiteral("macro1"))->isChecked());
  EXPECT_TRUE(form.item(QStringLiteral("macrok1"))->isChecked());
  EXPECT_EQ(form.memo()->toPlainText(), QStringLiteral("node,1,0,0,0\nend\n "));
  auto* list = static_cast<QListWidget*>(form.control(QStringLiteral("List_file")));
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("model"));
}

TEST_F(Form2, TypedTextReachesTheMemoAsCp932) {
  Session s(ui, drive.path());
  TForm2 form(s);
  form.memo()->setPlainText(QStringLiteral("節点,1\n\u00e9"));
  // Stops the test here if the text was not split in two, as the checks below index both lines.
  ASSERT_EQ(s.script.memo_macro.size(), 2u);
  EXPECT_EQ(s.script.memo_macro[0], "節点,1");
  EXPECT_EQ(s.script.memo_macro[1], "?");
  EXPECT_TRUE(s.script.script_modified);
  EXPECT_TRUE(form.control(QStringLiteral("henkou_keikoku_panel"))->isVisibleTo(form.memo()));
}

TEST_F(Form2, RunModePanelsShowTheChecks) {
  fs::create_directories(drive / "w");
  test::write_all(drive / "w/a.kva", "end\r\n");
  test::write_all(drive / "w/b.kva", "end\r\n");
  Session s(ui, drive.path());
  TForm2 form(s);
  editor::touroku_macro(s, 1, std::string("C:\\w\\a.kva"));
  editor::touroku_macro(s, 2, std::string("C:\\w\\b.kva"));
  form.refresh();
  static_cast<QPushButton*>(form.control(QStringLiteral("ren_RP")))->click();
  EXPECT_TRUE(s.script.renzoku);
  EXPECT_TRUE(form.item(QStringLiteral("renzoku"))->isChecked());
  // Turning renzoku on has to leave tandoku without its mark.
  EXPECT_FALSE(form.item(QStringLiteral("tandoku"))->isChecked());
  EXPECT_TRUE(static_cast<QPushButton*>(form.control(QStringLiteral("ren_RP")))->isChecked());
}

}  // namespace
}  // namespace kv::ui
