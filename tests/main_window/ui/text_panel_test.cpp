#include "main_window/ui/text_panel.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdlib>
#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "flows/editor_panel.h"
#include "flows/main_memo.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "platform/paths.h"
#include "platform/ui_host.h"
#include "support/qt_app.h"
#include "support/test_support.h"
#include "common/view_panel_state.h"

namespace kv::ui {
namespace {

struct TextPanelTest : ::testing::Test {
  static void SetUpTestSuite() { kv::test::qt_app(); }
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  TextPanelTest() { app::place(s, app::Ctl::e_panel).visible = true; }
};

TEST_F(TextPanelTest, ShowsEditsAndSavesTheLines) {
  s.script.display_file = *platform::from_native_path(dir / "a.kva");
  s.script.display = {"a", "b"};
  TextPanel p(s, nullptr);
  EXPECT_EQ(p.memo().toPlainText(), QStringLiteral("a\nb"));
  // The installed Japanese face, every half-width character as wide as the next.
  for (QWidget* w : {static_cast<QWidget*>(&p.memo()), static_cast<QWidget*>(&p.list())}) {
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::Japanese).contains(QFontInfo(w->font()).family()));
    const QFontMetrics m(w->font());
    EXPECT_EQ(m.horizontalAdvance(QLatin1Char('i')), m.horizontalAdvance(QLatin1Char('W')));
  }
  p.memo().setPlainText(QStringLiteral("節点,1\n節点,2\n}"));
  EXPECT_EQ(s.script.display, (std::vector<std::string>{"節点,1", "節点,2", "}"}));
  ui.default_answer = true;  // the overwrite question
  p.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
  EXPECT_TRUE(test::read_all(dir / "a.kva").starts_with("節点,1\r\n節点,2\r\n}\r\n"));
  // With line numbers shown the memo is read-only and saved without them.
  s.editor.line_numbers_shown = true;
  app::auto_num_2(s);
  p.sync();
  EXPECT_TRUE(p.memo().isReadOnly());
  EXPECT_EQ(p.memo().toPlainText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("0000| 節点,1"));
  // Save as, to the same file chosen in the dialog.
  test::write_all(dir / "a.kva", "old\r\n");
  s.part<app::EditorPanel>().save_dialog = [&](Session&, const app::SaveRequest&) { return s.script.display_file.empty() ? std::optional<std::string>() : std::optional<std::string>(s.script.display_file); };
  p.findChild<QPushButton*>(QStringLiteral("BitBtn8"))->click();
  EXPECT_TRUE(test::read_all(dir / "a.kva").starts_with("節点,1\r\n節点,2\r\n}\r\n"));
}

// An init file read by the read button shows the "VSS保存" mark left of the
// close button, clear of it; another file hides it.
TEST_F(TextPanelTest, TheInitFileMarkFollowsTheReadButton) {
  test::write_all(dir / "k.ini", "a\r\n");
  test::write_all(dir / "m.kva", "a\r\n");
  std::string chosen = *platform::from_native_path(dir / "k.ini");
  s.win.form.open_dialog = [&](Session&, const app::OpenRequest&) { return std::optional<std::string>(chosen); };
  app::place(s, app::Ctl::e_panel).visible = false;
  app::macro_h2Click(s);  // the panel shown and laid out
  TextPanel p(s, nullptr);
  p.show();
  QWidget* mark = p.findChild<QWidget*>(QStringLiteral("vssz"));
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->isHidden());
  p.findChild<QPushButton*>(QStringLiteral("read_mac_2"))->click();
  p.sync();
  EXPECT_FALSE(mark->isHidden());
  const QWidget* close = p.findChild<QWidget*>(QStringLiteral("Button5"));
  EXPECT_EQ(mark->geometry().right() + 1 + 20, close->x());
  for (const char* name : {"kensaku_combo", "ken_b2", "ken_b1", "Edit17"})
    EXPECT_LT(p.findChild<QWidget*>(QString::fromLatin1(name))->geometry().right(), mark->x()) << name;
  if (const char* grab = std::getenv("KV_GRAB_DIR")) {
    const app::Place& at = app::place(s, app::Ctl::e_panel);
    p.resize(at.width, at.height);
    p.grab().save(QString::fromLocal8Bit(grab) + QStringLiteral("/vssz.png"));
  }
  chosen = *platform::from_native_path(dir / "m.kva");
  p.findChild<QPushButton*>(QStringLiteral("read_mac_2"))->click();
  p.sync();
  EXPECT_TRUE(mark->isHidden());
}

TEST_F(TextPanelTest, ListModeShowsTheContinuousRun) {
  s.win.form.renzoku_items = {"run_1.inp", "run_2.inp"};
  TextPanel p(s, nullptr);
  app::List_renzoku_show(s, true);
  p.sync();
  EXPECT_FALSE(p.list().isHidden());
  EXPECT_TRUE(p.memo().isHidden());
  EXPECT_EQ(p.list().count(), 2);
  EXPECT_FALSE(p.findChild<QPushButton*>(QStringLiteral("Button5"))->isEnabled());
  p.list().setCurrentRow(1);
  EXPECT_EQ(s.win.form.renzoku_index, 1);
  // The colours change while the list shows; back to the memo, the panel
  // takes the view panel's new colour without waiting for a colour push.
  auto& rgb = s.view_panel.colours.design_rgb;
  rgb[13] = 10, rgb[14] = 120, rgb[15] = 230;
  app::List_renzoku_show(s, false);
  p.sync();
  EXPECT_TRUE(p.list().isHidden());
  EXPECT_FALSE(p.memo().isHidden());
  EXPECT_EQ(p.palette().color(QPalette::Window), QColor(10, 120, 230));
}

// The search buttons select the next line holding the text below or above
// the caret's line; the search never goes round.
TEST_F(TextPanelTest, SearchesDownAndUp) {
  s.script.display = {"abc", "xyz", "abc"};
  TextPanel p(s, nullptr);
  p.findChild<QComboBox*>(QStringLiteral("kensaku_combo"))->setEditText(QStringLiteral("abc"));
  auto press = [&](const char* name) {
    p.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    return p.memo().textCursor().blockNumber();
  };
  EXPECT_EQ(press("ken_b2"), 2);
  EXPECT_EQ(press("ken_b2"), 2);
  EXPECT_EQ(press("ken_b1"), 0);
  EXPECT_EQ(p.memo().textCursor().selectedText(), QStringLiteral("abc"));
}

}  // namespace
}  // namespace kv::ui
