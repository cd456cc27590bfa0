// The third panel of the main window's status line in the states a user
// reaches: a start-up script registered and run at the next start or by its
// button, and a result read.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/e2e_support.h"
#include "editor/ui/script_window.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/main_window.h"
#include "session/session.h"
#include "shell/ui/startup_windows.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;


// The panel, the main window in front to read it and the script window
// closed (where that window stands beside the main window is the placer's
// matter, tested with the windows' places).
QLabel* third_panel(ProgramUnderTest& t) {
  t.program().script_window().hide();
  t.program().main_window().raise();
  events_for(300);
  return t.program().main_window().findChild<QLabel*>(QStringLiteral("StatusBar1_panel2"));
}

// The panel as the user sees it: shown, wide enough for its whole text, the
// text painted (dark pixels on it), and on an X screen the same pixels there.
std::string unseen(QLabel* panel) {
  if (!panel->isVisible()) return "the panel is hidden";
  const int need = panel->fontMetrics().horizontalAdvance(panel->text());
  if (panel->contentsRect().width() < need)
    return "the panel is " + std::to_string(panel->contentsRect().width()) + " px wide for " + std::to_string(need);
  const QImage own = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int ink = 0;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x) ink += qGray(own.pixel(x, y)) < 100;
  if (ink < 20) return "no text painted";
  // Its text on the screen (the panel's right end may lie under another window).
  const QRect text(0, 0, std::min(panel->width(), need + 2 * panel->margin() + 8), panel->height());
  const QPoint at = panel->mapToGlobal(text.topLeft());
  if (on_x_screen()) {
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, at.x(), at.y(), text.width(), text.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QImage mine = own.copy(text);
    int same = 0;
    for (int y = 0; y < mine.height() && y < screen.height(); ++y)
      for (int x = 0; x < mine.width() && x < screen.width(); ++x) same += mine.pixel(x, y) == screen.pixel(x, y);
    if (same < mine.width() * mine.height() * 9 / 10) return "the screen shows other pixels where the text is (covered?)";
  }
  return "";
}

// 設定 ▸ 起動スクリプト登録 ▸ スクリプト１ ends the program; the next start
// runs the script and the third panel names it; a second slot's button and
// then the first's run their scripts and the panel follows.
TEST(StatusLine, TheThirdPanelNamesTheStartUpScriptAtTheNextStartAndAfterItsButton) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    ProgramUnderTest t(english);
    t.start();
    const fs::path script = t.copy_in(example("beam.kva"));
    ui::TForm1* form1 = &t.program().main_window();
    const QRect main_place = form1->geometry();
    const std::vector<std::string> said = answering(script, [&] { EXPECT_TRUE(click_menu(*form1, "set_kidou1")); });
    events_for(300);
    ASSERT_GE(said.size(), 2u);
    EXPECT_NE(said[0].find("beam"), std::string::npos) << said[0];
    EXPECT_FALSE(form1->isVisible()) << "the program stayed after the registration";
    t.restart();
    events_for(800);
    ASSERT_EQ(t.session().app.settings.kidou_script[1], script.string());
    ASSERT_GE(t.session().model.node_count, 1) << "the start-up script did not run";
    form1 = &t.program().main_window();
    // The registration wrote the settings: the main window opens where it
    // stood (off an X server the platform's made-up frame shifts it by its
    // border, as at every start there).
    EXPECT_LE((form1->geometry().topLeft() - main_place.topLeft()).manhattanLength(), on_x_screen() ? 0 : 4)
        << form1->x() << "," << form1->y() << " against " << main_place.x() << "," << main_place.y();
    // The start leaves the main window no narrower than its controls need,
    // the script window beside it giving way; in a window of 880 px or less
    // the panel names the script without its heading.
    EXPECT_GE(form1->width(), least_main_width(t));
    const auto named = [&](const char* name) {
      const QString n = QString::fromLatin1(name);
      if (t.session().win.main_width <= 880) return QLatin1Char(' ') + n;
      return (english ? QStringLiteral("Script   ") : QString::fromUtf16(u"起動スクリプト ")) + n;
    };
    QLabel* panel = third_panel(t);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), named("beam"));
    keep_screen(std::string("status_startup_") + (english ? "English" : "Japanese"));
    EXPECT_EQ(unseen(panel), "");

    // Another script in slot 2 (no new start for it), then each slot's
    // start-up button at its place.
    const fs::path other = t.copy_in(example("hexa_box.kva"));
    answering(other, [&] { EXPECT_TRUE(click_menu(*form1, "Set_kidou2")); });
    events_for(300);
    const std::pair<const char*, QString> buttons[] = {{"e_mac_2", named("hexa_box")}, {"e_mac_1", named("beam")}};
    for (const auto& [name, text] : buttons) {
      auto* button = form1->findChild<QPushButton*>(QString::fromLatin1(name));
      ASSERT_NE(button, nullptr) << name;
      ASSERT_TRUE(button->isVisible() && button->isEnabled()) << "no start-up button to click: " << name;
      form1->raise();
      events_for(300);
      answering({}, [&] { EXPECT_TRUE(e2e::click_at(centre_of(button))); });
      events_for(300);
      third_panel(t);
      EXPECT_EQ(panel->text(), text) << name;
      EXPECT_EQ(unseen(panel), "") << name;
    }
  }
}

// A CalculiX result read from the result menu: the panel names the result file.
TEST(StatusLine, TheThirdPanelNamesTheResultFileRead) {
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no CalculiX solver";
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    ProgramUnderTest t(english);
    t.start();
    t.run_script(t.copy_in(example("beam.kva")));
    events_for(300);
    EXPECT_GE(t.program().main_window().width(), least_main_width(t));
    const fs::path deck = t.drive() / "w" / "beam.inp";
    const std::vector<std::string> said = answering(deck, [&] { t.menu("Output_2")->trigger(); });
    ASSERT_TRUE(fs::exists(deck)) << (said.empty() ? std::string("nothing said") : said.front());
    run_program("/usr/bin/ccx", {"-i", "beam"}, deck.parent_path());
    const fs::path frd = t.drive() / "w" / "beam.frd";
    ASSERT_TRUE(fs::exists(frd));
    answering(frd, [&] { EXPECT_TRUE(click_menu(t.program().main_window(), "Dread")); });
    events_for(800);
    QLabel* panel = third_panel(t);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), english ? QStringLiteral("Data File  beam.frd") : QString::fromUtf16(u"デ-タファイル  beam.frd"));
    EXPECT_EQ(unseen(panel), "");
    keep_screen(std::string("status_read_") + (english ? "English" : "Japanese"));
  }
}

}  // namespace
}  // namespace kv::test::e2e
