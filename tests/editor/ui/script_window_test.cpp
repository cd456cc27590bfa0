/*
 * Tests the script editor window by working its Qt widgets and reading the session behind them,
 * and the other way round. What is typed or clicked in a TForm2 is checked in s.script and
 * s.editor, while lines and slots put straight into the session reach the widgets through refresh.
 * Settings that shape the form, such as language and edition, are set before the form is built.
 * Form2 leaves the building of session and form to the test; Form2Editing brings both, with the
 * form already shown.
 */
#include "editor/ui/script_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextCursor>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "editor/run_modes.h"
#include "editor/script_files.h"
#include "main_window/main_window_state.h"
#include "platform/ui_host.h"
#include "support/qt_app.h"
#include "support/test_support.h"
#include "common/view_panel_state.h"

namespace kv::ui {
namespace {
namespace fs = std::filesystem;

// The constructor makes sure of the application object before a test builds a form, since Qt
// widgets cannot be created without one.
struct Form2 : ::testing::Test {
  static QApplication& app() {
    return kv::test::qt_app();
  }
  Form2() { app(); }
  test::TempDir drive;
  platform::HeadlessUiHost ui;
};

TEST_F(Form2, ExitItemByEditionAndLanguage) {
  // The edition changes the name in English, while in Japanese the QLarinMesh edition still reads
  // Kestrovan and RNVetch has a caption of its own.
  struct {
    bool eng;
    Edition edition;
    QString text;
  } cases[] = {
      {true, Edition::Main, QStringLiteral("Exit Kestrovan")},
      {true, Edition::QLarinMesh, QStringLiteral("Exit Q-LArin-Mesh")},
      {false, Edition::QLarinMesh, QStringLiteral("Kestrovan 終了   ")},
      {false, Edition::RNVetch, QStringLiteral("RN_Vetch 終了   ")},
  };
  for (const auto& c : cases) {
    Session s(ui, drive.path());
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
  // 300 is above the upper bound, so F2_Resize writes 270 back to the setting and makes the list 6
  // narrower than that, 264.
  s.editor.ihaba[1] = 300;
  form.F2_Resize(0);
  EXPECT_EQ(s.editor.ihaba[1], 270);
  EXPECT_EQ(form.control(QStringLiteral("List_file"))->width(), 270 - 6);
}

TEST_F(Form2, CloseColorFollowsTheScheme) {
  Session s(ui, drive.path());
  s.view_panel.combo4_index = 13;
  TForm2 form(s);
  EXPECT_EQ(form.Close_color(), QColor(255, 235, 205));
}

TEST_F(Form2, SolverPanelWidths) {
  Session s(ui, drive.path());
  TForm2 form(s);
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
  // Takes the place of the file dialog, which would wait for a user, and answers with the file
  // written above.
  form.open_dialog = [&](const QString&, const QString&) -> std::optional<QString> {
    return QString::fromStdString((drive / "w/model.kva").string());
  };
  form.item(QStringLiteral("macro1"))->trigger();
  EXPECT_EQ(s.script.script_slot[1], (drive / "w/model.kva").string());
  EXPECT_TRUE(form.item(QStringLiteral("macro1"))->isChecked());
  EXPECT_TRUE(form.item(QStringLiteral("macrok1"))->isChecked());
  // The CR LF pairs become plain line breaks, and a last line of one space follows the text of the
  // file.
  EXPECT_EQ(form.memo()->toPlainText(), QStringLiteral("node,1,0,0,0\nend\n "));
  auto* list = static_cast<QListWidget*>(form.control(QStringLiteral("List_file")));
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("model"));
}

TEST_F(Form2, TypedTextReachesTheMemoAsCp932) {
  Session s(ui, drive.path());
  TForm2 form(s);
  // CP932 has no é, so that line arrives as "?", while the Japanese line passes unchanged.
  form.memo()->setPlainText(QStringLiteral("節点,1\n\u00e9"));
  ASSERT_EQ(s.script.memo_macro.size(), 2u);
  EXPECT_EQ(s.script.memo_macro[0], "節点,1");
  EXPECT_EQ(s.script.memo_macro[1], "?");
  EXPECT_TRUE(s.script.script_modified);
  // The form is never shown here, so isVisible would be false; isVisibleTo asks whether the panel
  // would be seen if the memo were.
  EXPECT_TRUE(form.control(QStringLiteral("henkou_keikoku_panel"))->isVisibleTo(form.memo()));
  // Japanese text in the installed Japanese face, every column as wide as the next.
  EXPECT_TRUE(QFontDatabase::families(QFontDatabase::Japanese).contains(QFontInfo(form.memo()->font()).family()));
  // A narrow and a wide letter of equal advance show a fixed-pitch face.
  const QFontMetrics m(form.memo()->font());
  EXPECT_EQ(m.horizontalAdvance(QLatin1Char('i')), m.horizontalAdvance(QLatin1Char('W')));
}

TEST_F(Form2, RunModePanelsShowTheChecks) {
  fs::create_directories(drive / "w");
  test::write_all(drive / "w/a.kva", "end\r\n");
  test::write_all(drive / "w/b.kva", "end\r\n");
  Session s(ui, drive.path());
  TForm2 form(s);
  editor::touroku_macro(s, 1, std::string("C:\\w\\a.kva"));
  editor::touroku_macro(s, 2, std::string("C:\\w\\b.kva"));
  // The slots were filled in the session, past the form, so the form has to be brought up to date
  // before the click.
  form.refresh();
  static_cast<QPushButton*>(form.control(QStringLiteral("ren_RP")))->click();
  EXPECT_TRUE(s.script.renzoku);
  EXPECT_TRUE(form.item(QStringLiteral("renzoku"))->isChecked());
  EXPECT_FALSE(form.item(QStringLiteral("tandoku"))->isChecked());
  EXPECT_TRUE(static_cast<QPushButton*>(form.control(QStringLiteral("ren_RP")))->isChecked());
}

}  // namespace
}  // namespace kv::ui

namespace kv::ui {
namespace {

// The Form2 base is built first, so the application exists before the form, and s comes before
// form because the form works on it.
struct Form2Editing : Form2 {
  Session s{ui, drive.path()};
  TForm2 form{s};
  Form2Editing() { form.show(); }
  QStringList shown_boxes() const {
    QStringList names;
    for (int k = 1; k <= 12; ++k)
      if (form.arg_box(k)->isVisibleTo(&form)) names << QString::number(k);
    return names;
  }
};

TEST_F(Form2Editing, ShortcutsAndTheBoxesOfTheWord) {
  // The two letters stand for a whole word: the combo text is replaced and the boxes follow the
  // new word, seven for this one.
  form.script_combo()->setEditText(QStringLiteral("so"));
  EXPECT_EQ(form.script_combo()->currentText(), QStringLiteral("計算ソフト"));
  EXPECT_EQ(shown_boxes(), QStringList({"1", "2", "3", "4", "5", "6", "7"}));

  const int loop = form.script_combo()->findText(QStringLiteral("loop"));
  ASSERT_GE(loop, 0);
  form.script_combo()->setCurrentIndex(loop);
  // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so the test
  // sends it.
  emit form.script_combo()->activated(loop);
  EXPECT_EQ(form.script_combo()->currentText(), QStringLiteral("出力"));
  EXPECT_EQ(shown_boxes(), QStringList({"1"}));
}

TEST_F(Form2Editing, NoShortcutInEnglishMode) {
  // The fixture's form has already been built in Japanese, so English mode gets a session and a
  // form of its own.
  Session en(ui, drive.path());
  en.app.eng_mode = true;
  TForm2 f(en);
  f.show();
  f.script_combo()->setEditText(QStringLiteral("so"));
  EXPECT_EQ(f.script_combo()->currentText(), QStringLiteral("so"));
}

TEST_F(Form2Editing, WriteButtonInsertsAtTheCaretLine) {
  s.script.memo_macro = {"end"};
  form.refresh();
  form.script_combo()->setEditText(QStringLiteral("節点"));
  form.Text_Box_set();
  EXPECT_EQ(shown_boxes().size(), 12);
  // Only the first four of the twelve boxes are filled; the empty ones add no commas to the line.
  for (int k = 1; k <= 4; ++k) form.arg_box(k)->setText(k == 1 ? QStringLiteral("1") : QStringLiteral("0"));
  ui.queued_answers = {true};
  static_cast<QPushButton*>(form.control(QStringLiteral("Button1")))->click();
  EXPECT_EQ(s.script.memo_macro, (std::vector<std::string>{"節点,1,0,0,0", "end"}));
  EXPECT_EQ(form.memo()->toPlainText(), QStringLiteral("節点,1,0,0,0\nend"));
  EXPECT_TRUE(form.control(QStringLiteral("henkou_keikoku_panel"))->isVisibleTo(form.memo()));
}

TEST_F(Form2Editing, TypingIntoAOneCharacterLineMarksTheScript) {
  s.script.memo_macro = {"a", "end"};
  form.refresh();
  // Loading the text through refresh is not an edit, so the warning starts hidden.
  EXPECT_FALSE(form.control(QStringLiteral("henkou_keikoku_panel"))->isVisibleTo(form.memo()));
  QTextCursor cur(form.memo()->document());
  cur.movePosition(QTextCursor::EndOfBlock);
  cur.insertText(QStringLiteral("b"));
  EXPECT_TRUE(s.script.script_modified);
  EXPECT_TRUE(form.control(QStringLiteral("henkou_keikoku_panel"))->isVisibleTo(form.memo()));
  EXPECT_EQ(s.script.memo_macro[0], "ab");
}

TEST_F(Form2Editing, NumberingMakesTheMemoReadOnlyAndKeepsTheFlag) {
  s.script.memo_macro = {"node,1,0,0,0", "end"};
  form.refresh();
  static_cast<QPushButton*>(form.control(QStringLiteral("ghyouji")))->click();
  EXPECT_EQ(form.memo()->toPlainText(), QStringLiteral("0000| node,1,0,0,0\n0001| end"));
  EXPECT_TRUE(form.memo()->isReadOnly());
  // The numbers change the memo's text but not the script, so the flag must stay off.
  EXPECT_FALSE(s.script.script_modified);
  static_cast<QPushButton*>(form.control(QStringLiteral("hihyouji")))->click();
  EXPECT_EQ(form.memo()->toPlainText(), QStringLiteral("node,1,0,0,0\nend"));
  EXPECT_FALSE(form.memo()->isReadOnly());
}

TEST_F(Form2Editing, SearchSelectsTheLineFound) {
  s.script.memo_macro = {"x", "node,1"};
  form.refresh();
  auto* combo = static_cast<QComboBox*>(form.control(QStringLiteral("kensaku_combo_2")));
  combo->setEditText(QStringLiteral("NODE"));
  static_cast<QPushButton*>(form.control(QStringLiteral("ken_b2")))->click();
  // The whole line is selected, not just the four matching letters.
  EXPECT_EQ(form.memo()->textCursor().selectedText(), QStringLiteral("node,1"));
  EXPECT_EQ(static_cast<QLineEdit*>(form.control(QStringLiteral("Edit_Num")))->text(), QStringLiteral("1"));
  EXPECT_EQ(combo->itemText(0), QStringLiteral("NODE"));
}

}  // namespace
}  // namespace kv::ui

namespace kv::ui {
namespace {

TEST_F(Form2Editing, EnglishListReplacesTheJapaneseOne) {
  EXPECT_EQ(form.script_combo()->count(), 75);
  form.Combo_replace();
  // 45 and not 120: the list is replaced, not added to.
  EXPECT_EQ(form.script_combo()->count(), 45);
  EXPECT_EQ(form.script_combo()->itemText(0), QStringLiteral("Temp"));
}

}  // namespace
}  // namespace kv::ui
