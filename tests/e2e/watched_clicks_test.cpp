// Boxes, labels, panels and memos that send no click signal of their own,
// whose double clicks and presses their windows' handler tables join: the
// solver panel's CalculiX path and choice boxes double-clicked, the digit
// panel's box and caption, the text panel's memo, the filter bar's mode box
// and the notice box clicked, each where it shows in the running program
// after a run and after a read, and what the handler did in the state and on
// the screen.
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/element/element_state.h"
#include "common/editor_state.h"
#include "e2e/e2e_support.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/main_window.h"
#include "results/contour_state.h"
#include "script/script_state.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "solver/solver_state.h"

// Its own namespace: the test files are compiled together.
namespace kv::test::e2e::watched_clicks {
namespace {

namespace fs = std::filesystem;

QRect screen_rect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The shown control of a window by its name; null when hidden or missing.
QWidget* shown(QWidget& window, const char* name) {
  auto* w = window.findChild<QWidget*>(QString::fromLatin1(name));
  return w && w->isVisible() ? w : nullptr;
}

// The window in front, and the widget at the place is the control or a part of it.
bool reachable(QWidget* control, QPoint at) {
  control->window()->raise();
  control->window()->activateWindow();
  events_for(300);
  QWidget* there = QApplication::widgetAt(at);
  return there && (there == control || control->isAncestorOf(there));
}

// A click (or double click) at the place; what the place shows before and
// after, on an X screen, has changed on `place`.
void click_and_see(QWidget* control, QPoint at, const QRect& place, bool twice, const fs::path& file = {}) {
  ASSERT_TRUE(reachable(control, at)) << control->objectName().toStdString() << " is covered";
  const QImage before = screen_picture(place);
  answering(file, [&] { ASSERT_TRUE(twice ? double_click_at(at) : click_at(at)); });
  events_for(900);
  // A combo box's list, opened by the same click, is not what is looked at.
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  events_for(200);
  if (on_x_screen()) {
    EXPECT_GT(pixels_changed(before, screen_picture(place)), 10) << control->objectName().toStdString() << ": the click does not show";
  }
}

// The solver panel: a double click on the CalculiX path box picks the
// program into it; one on the choice box, once it names ccx, picks again.
void solver_boxes(ProgramUnderTest& t, const std::string& when) {
  Session& s = t.session();
  QWidget& form1 = t.window("Form1");
  choose_menu(t, "s_set");
  events_for(600);
  QWidget* path = shown(form1, "E_CAL");
  auto* choice = static_cast<QComboBox*>(shown(form1, "c_cal"));
  ASSERT_TRUE(path && choice) << "the solver panel does not show";
  const fs::path first = t.drive() / ("ccx_" + when) / "ccx.sh", second = t.drive() / ("ccx2_" + when) / "ccx.sh";
  for (const fs::path& f : {first, second}) {
    fs::create_directories(f.parent_path());
    write_all(f, "#!/bin/sh\n");
  }
  click_and_see(path, centre_of(path), screen_rect(path), true, first);
  EXPECT_NE(s.solver.calculix.e_cal.find("ccx_" + when), std::string::npos) << s.solver.calculix.e_cal;
  EXPECT_NE(static_cast<QLineEdit*>(path)->text().toStdString().find("ccx_" + when), std::string::npos);
  // The box's text named "ccx", as a user types and enters it into the box in focus.
  // The window first made active, as a click into it makes it: a box of an
  // inactive window takes no focus.
  choice->window()->activateWindow();
  events_for(100);
  choice->lineEdit()->setFocus(Qt::MouseFocusReason);
  type_into(choice, QStringLiteral("ccx\n"));
  EXPECT_EQ(s.solver.calculix.c_cal.substr(0, 3), "ccx") << s.solver.calculix.c_cal;
  click_and_see(choice, centre_of(choice), screen_rect(path), true, second);
  EXPECT_NE(s.solver.calculix.e_cal.find("ccx2_" + when), std::string::npos) << s.solver.calculix.e_cal;
  keep_screen("watched_solver_boxes_" + when);
  if (QWidget* close = shown(form1, "sol_close_panel")) answering({}, [&] { click_at(centre_of(close)); });
  events_for(500);
}

// The digit panel: digits typed into its box and a click there raise the
// panel; in the pre-processing mode a click on its caption applies them.
void digit_panel(ProgramUnderTest& t, const std::string& when) {
  Session& s = t.session();
  QWidget& form1 = t.window("Form1");
  QWidget* box = shown(form1, "Edit2D");
  QWidget* caption = shown(form1, "Label6");
  QWidget* panel = shown(form1, "PaneL_KetaD");
  ASSERT_TRUE(box && caption && panel) << "the digit panel does not show";
  const std::string other = s.contour.num_width == 9 ? "7" : "9";
  ASSERT_TRUE(reachable(box, centre_of(box)));
  type_into(box, QString::fromStdString(other));
  ASSERT_EQ(s.contour.edit2d, other);
  click_and_see(box, centre_of(box), screen_rect(panel), false);
  EXPECT_TRUE(s.win.form.keta_raised);
  choose_menu(t, "P_Prem");
  events_for(500);
  click_and_see(caption, centre_of(caption), screen_rect(panel), false);
  EXPECT_FALSE(s.win.form.keta_raised);
  keep_screen("watched_digit_panel_" + when);
}

// The text panel: a press on the memo's second line writes its number into the line box.
void text_memo(ProgramUnderTest& t, const std::string& when) {
  Session& s = t.session();
  QWidget& form1 = t.window("Form1");
  if (!shown(form1, "e_panel")) choose_menu(t, "macro_h2");
  events_for(500);
  auto* memo = static_cast<QPlainTextEdit*>(shown(form1, "Memo_macro_2"));
  QWidget* line_box = shown(form1, "Edit17");
  ASSERT_TRUE(memo && line_box) << "the text panel does not show";
  if (memo->blockCount() < 3) {
    ASSERT_TRUE(reachable(memo, centre_of(memo)));
    type_into(memo, QStringLiteral("abc\nxyz\nabc"));
  }
  // The caret elsewhere first; each state its own line.
  const int n = when == "after_a_run" ? 1 : 2;
  memo->moveCursor(QTextCursor::End);
  const QRect line = memo->cursorRect(QTextCursor(memo->document()->findBlockByNumber(n)));
  const QPoint at = memo->viewport()->mapToGlobal(line.center() + QPoint(4, 0));
  click_and_see(memo, at, screen_rect(line_box), false);
  EXPECT_EQ(memo->textCursor().blockNumber(), n);
  EXPECT_EQ(s.win.form.edit17_text, std::to_string(n));
  EXPECT_EQ(static_cast<QLineEdit*>(line_box)->text(), QString::number(n));
  keep_screen("watched_text_memo_" + when);
}

// The filter bar: a click on column 2's mode box widens column 2.
void filter_mode_box(ProgramUnderTest& t, const std::string& when) {
  Session& s = t.session();
  QWidget& bar = t.window("Form4");
  QWidget* mode = shown(bar, "smode_2");
  ASSERT_NE(mode, nullptr) << "column 2's mode box does not show";
  // The widened column wider than the others, as the size settings set it.
  s.bar.edit21 = std::to_string(selection::width_value(s.bar.edit20) + 60);
  // Another column widened first, as the mouse over its buttons does: the
  // last one shown (a screen under 1300 px shows three columns from the start).
  int other = 5;
  while (other > 3 && !shown(bar, ("Panel" + std::to_string(other)).c_str())) --other;
  QWidget* panel = shown(bar, ("Panel" + std::to_string(other)).c_str());
  ASSERT_NE(panel, nullptr);
  QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(panel->mapToGlobal(QPoint(3, 3))), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(panel, &move);
  events_for(300);
  ASSERT_EQ(s.bar.widened, other);
  const int narrow = shown(bar, "ComboBox_2")->width();
  click_and_see(mode, centre_of(mode), screen_rect(&bar), false);
  EXPECT_EQ(s.bar.widened, 2);
  EXPECT_EQ(shown(bar, "ComboBox_2")->width(), narrow + 60);
  keep_screen("watched_filter_mode_" + when);
}

TEST(Desktop, BoxesLabelsAndMemosAnswerTheMouseFromTheirTables) {
  ProgramUnderTest t;
  t.start();
  const fs::path deck = run_beam_and_write_deck(t);
  ASSERT_TRUE(fs::exists(deck));
  for (const char* when : {"after_a_run", "after_a_read"}) {
    SCOPED_TRACE(when);
    if (std::string(when) != "after_a_run") {
      answering(deck, [&] { t.menu("Read_CALX")->trigger(); });
      events_for(800);
    }
    t.window("Form2").hide();  // the script window stands over the main window's panels
    events_for(300);
    solver_boxes(t, when);
    digit_panel(t, when);
    text_memo(t, when);
    filter_mode_box(t, when);
  }
}

// The notice box: after an element check that stops a run, a click on it
// shows the script line of the error in the script window.
TEST(Desktop, TheNoticeBoxLeadsToTheScriptLineOfTheError) {
  ProgramUnderTest t;
  t.start();
  const fs::path script = t.drive() / "w" / "check.kva";
  fs::create_directories(script.parent_path());
  std::string text;
  for (int n = 1; n <= 12; ++n) {
    const int x = (n - 1) % 3, y = (n - 1) / 3 % 2, z = (n - 1) / 6;
    text += "node," + std::to_string(n) + "," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "\n";
  }
  text += "elem,1,2,5,4,7,8,11,10\nelem,2,3,6,5,8,9,12,11\nelem_sel,n,e,1,2\nelem_check,60,2\n";
  write_all(script, text);
  answering({}, [&] { t.run_script(script); });
  events_for(800);
  Session& s = t.session();
  ASSERT_TRUE(s.elem.elem_check_ng) << "the check found nothing wrong";
  QWidget* box = shown(t.window("Form1"), "Edit11");
  ASSERT_NE(box, nullptr) << "the notice box does not show";
  auto* memo = t.window("Form2").findChild<QPlainTextEdit*>(QStringLiteral("memo_macro"));
  ASSERT_NE(memo, nullptr);
  ASSERT_TRUE(t.window("Form2").isVisible());
  s.editor.process_list_index = -1;
  memo->moveCursor(QTextCursor::Start);
  // The script window beside the box; the memo's place shows the line chosen.
  click_and_see(box, centre_of(box), screen_rect(memo), false);
  EXPECT_EQ(s.editor.process_list_index, s.script.err_msg_no);
  EXPECT_EQ(memo->textCursor().blockNumber(), 15) << "the caret is not on the check's line";
  keep_screen("watched_notice_box");
}

}  // namespace
}  // namespace kv::test::e2e::watched_clicks
