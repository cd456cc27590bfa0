// The main window's size settings panel, text panel and step box, whose
// controls their handler tables join: opened from the menus as a user opens
// them and clicked and typed into where they show, after a run, after a read
// and after a second read.
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/view_panel_state.h"
#include "e2e/e2e_support.h"
#include "flows/editor_panel.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/main_window.h"
#include "session/session.h"
#include "view_control/view_steps.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;

QWidget* shown(ui::TForm1& form1, const char* name) {
  auto* w = form1.findChild<QWidget*>(QString::fromLatin1(name));
  return w && w->isVisible() ? w : nullptr;
}

// A click in the middle of a shown control of the main window, the window in
// front; false when something else is at that place.
bool click_on(ui::TForm1& form1, QWidget* w) {
  if (!w || !w->isVisible()) return false;
  form1.raise();
  form1.activateWindow();
  events_for(200);
  const QPoint at = centre_of(w);
  QWidget* there = QApplication::widgetAt(at);
  if (!there || (there != w && !w->isAncestorOf(there))) return false;
  e2e::click_at(at);
  // The focus a click from the window system gives (a sent one gives none).
  for (QWidget* f = there; f; f = f->parentWidget())
    if (f->focusPolicy() & Qt::ClickFocus) {
      f->setFocus(Qt::MouseFocusReason);
      break;
    }
  events_for(300);
  return true;
}

// The share of the X screen's pixels in the global rectangle that are like c.
double share_of_colour(const QRect& r, QRgb c) {
  const QImage img = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
  long long n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      n += std::abs(qRed(p) - qRed(c)) <= 8 && std::abs(qGreen(p) - qGreen(c)) <= 8 && std::abs(qBlue(p) - qBlue(c)) <= 8;
    }
  return img.isNull() ? 0 : static_cast<double>(n) / (static_cast<double>(img.width()) * img.height());
}

// The share of a picture of w that the X screen still shows at w's old place.
double still_shown(const QImage& own, const QRect& at) {
  const QImage screen = QGuiApplication::primaryScreen()
                            ->grabWindow(0, at.x(), at.y(), at.width(), at.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
  if (screen.size() != own.size()) return 0;
  long long same = 0;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x) same += own.pixel(x, y) == screen.pixel(x, y);
  return static_cast<double>(same) / (static_cast<double>(own.width()) * own.height());
}

QRect screen_rect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The panel a menu item of the main window shows, clicked as a user does;
// null when it does not show.
QWidget* open_by_menu(ui::TForm1& form1, const char* item, const char* panel) {
  form1.raise();
  events_for(200);
  if (!click_menu(form1, item)) return nullptr;
  events_for(500);
  return shown(form1, panel);
}

// The panel closed by a click on its close button: the session hides it,
// and its place on the screen shows what is behind it again.
void close_by(ProgramUnderTest& t, QWidget* panel, const char* button, app::Ctl place) {
  const QRect at = screen_rect(panel);
  const QImage own = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_TRUE(click_on(t.program().main_window(), panel->findChild<QWidget*>(QString::fromLatin1(button))));
  events_for(900);
  EXPECT_FALSE(app::place(t.session(), place).visible);
  EXPECT_FALSE(panel->isVisible());
  if (on_x_screen()) {
    EXPECT_LT(still_shown(own, at), 0.5) << "the closed panel is still on the screen";
  }
}

// The size settings panel from its menu item: a width typed is checked by
// the apply button, an option item chosen, the panel closed.
void size_panel(ProgramUnderTest& t, const std::string& when) {
  ui::TForm1& form1 = t.program().main_window();
  Session& s = t.session();
  QWidget* panel = open_by_menu(form1, "kidou_mac", "Set_Whole_Style");
  ASSERT_NE(panel, nullptr) << "the size panel does not show";
  // The model may show colours near the ground's behind the panel: the closed
  // panel leaves well under half of what the open one shows.
  const double ground_open = on_x_screen() ? share_of_colour(screen_rect(panel), qRgb(0, 0, 90)) : 0;
  if (on_x_screen()) {
    EXPECT_GT(ground_open, 0.05) << "its dark ground is not on the screen";
  }
  // A start-up button width below the least: the apply button raises it.
  auto* edit24 = shown(form1, "Edit24");
  ASSERT_TRUE(click_on(form1, edit24));
  type_into(edit24, QStringLiteral("60"));
  EXPECT_EQ(s.win.form.size_boxes.edit24, "60");
  ASSERT_TRUE(click_on(form1, shown(form1, "Panel35")));
  events_for(900);
  const int least = QGuiApplication::primaryScreen()->geometry().width() < 1300 ? 70 : 80;
  EXPECT_EQ(s.win.form.size_boxes.edit24, std::to_string(least));
  EXPECT_EQ(static_cast<QLineEdit*>(edit24)->text().toStdString(), std::to_string(least));
  if (on_x_screen()) {
    EXPECT_GT(seen_share(*edit24), 0.9) << "the box on the screen is not the box";
  }
  // The PrePost panel's place: under the view panel.
  ASSERT_TRUE(click_on(form1, shown(form1, "Location_Teikei_1")));
  EXPECT_EQ(s.app.settings.location_teikei, 1);
  keep_screen("main_panel_size_" + when);
  const QRect at = screen_rect(panel);
  close_by(t, panel, "Panel30", app::Ctl::Set_Whole_Style);
  if (on_x_screen()) {
    EXPECT_LT(share_of_colour(at, qRgb(0, 0, 90)), ground_open / 2) << "its dark ground is still on the screen";
  }
}

// The text panel from the display menu: lines typed into its memo, a word
// typed into its search box and found up and down, a line number typed,
// the panel closed.
void text_panel(ProgramUnderTest& t, const std::string& when) {
  ui::TForm1& form1 = t.program().main_window();
  Session& s = t.session();
  QWidget* panel = open_by_menu(form1, "macro_h2", "e_panel");
  ASSERT_NE(panel, nullptr) << "the text panel does not show";
  auto* memo = static_cast<QPlainTextEdit*>(shown(form1, "Memo_macro_2"));
  ASSERT_NE(memo, nullptr);
  ASSERT_FALSE(memo->isReadOnly());
  ASSERT_TRUE(click_on(form1, memo));
  type_into(memo, QStringLiteral("abc\nxyz\nabc"));
  ASSERT_GE(s.script.display.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(s.script.display.begin(), s.script.display.begin() + 3),
            (std::vector<std::string>{"abc", "xyz", "abc"}));
  auto* search = panel->findChild<QComboBox*>(QStringLiteral("kensaku_combo"));
  ASSERT_TRUE(click_on(form1, search));
  type_into(search, QStringLiteral("abc"));
  EXPECT_EQ(s.part<app::EditorPanel>().search_text, "abc");
  // From the last line up to the first, and down again.
  ASSERT_TRUE(click_on(form1, panel->findChild<QWidget*>(QStringLiteral("ken_b1"))));
  EXPECT_EQ(memo->textCursor().blockNumber(), 0);
  EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("abc"));
  ASSERT_TRUE(click_on(form1, panel->findChild<QWidget*>(QStringLiteral("ken_b2"))));
  EXPECT_EQ(memo->textCursor().blockNumber(), 2);
  if (on_x_screen()) {
    EXPECT_GT(seen_share(*memo), 0.9) << "the memo on the screen is not the memo";
  }
  auto* line = panel->findChild<QLineEdit*>(QStringLiteral("Edit17"));
  ASSERT_TRUE(click_on(form1, line));
  type_into(line, QStringLiteral("1"));
  EXPECT_EQ(s.win.form.edit17_text, "1");
  keep_screen("main_panel_text_" + when);
  close_by(t, panel, "Button5", app::Ctl::e_panel);
}

// The step box's move row: one choice up, one down.
void step_box(ProgramUnderTest& t) {
  ui::TForm1& form1 = t.program().main_window();
  Session& s = t.session();
  const int at = app::get_index(s, 2);
  const auto& choices = app::step_choices(2);
  auto* combo = shown(form1, "idou_combo");
  ASSERT_NE(combo, nullptr);
  ASSERT_TRUE(click_on(form1, shown(form1, "BitBtn15")));
  const int up = std::min(at + 1, static_cast<int>(choices.size()) - 1);
  EXPECT_EQ(app::get_index(s, 2), up);
  EXPECT_EQ(static_cast<QComboBox*>(combo)->currentText().toDouble(), std::stod(std::string(choices[static_cast<std::size_t>(up)])));
  ASSERT_TRUE(click_on(form1, shown(form1, "BitBtn16")));
  EXPECT_EQ(app::get_index(s, 2), std::max(up - 1, 0));
}

TEST(Desktop, TheSizeAndTextPanelsAndTheStepBoxAnswerAtTheirPlaces) {
  ProgramUnderTest t;
  t.start();
  const fs::path deck = run_beam_and_write_deck(t);
  ASSERT_TRUE(fs::exists(deck));
  for (const char* when : {"after_a_run", "after_a_read", "after_a_second_read"}) {
    SCOPED_TRACE(when);
    if (std::string(when) != "after_a_run") {
      answering(deck, [&] { t.menu("Read_CALX")->trigger(); });
      events_for(800);
    }
    size_panel(t, when);
    text_panel(t, when);
    step_box(t);
  }
}

}  // namespace
}  // namespace kv::test::e2e
