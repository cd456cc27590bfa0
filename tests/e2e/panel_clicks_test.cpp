// Panels that act as buttons, each clicked where it shows in the running
// program after a run, and what the click did, in the state and on the
// screen: a swatch of the colour dialog, a PrePost button, the help window's
// tab and link buttons, the batch row of the information window, the axis
// dialog's close button and a range box of the filter bar, clicked and
// double-clicked.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "common/prepost_state.h"
#include "common/view_panel_state.h"
#include "e2e/e2e_support.h"
#include "help/help_window.h"
#include "script/info_state.h"
#include "selection/bar_state.h"
#include "session/session.h"

// Its own namespace: the test files are compiled together.
namespace kv::test::e2e::panel_clicks {
namespace {

namespace fs = std::filesystem;

// Pixels within 40 of the colour in each channel.
int pixels_of(const QImage& img, const QColor& c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor p = img.pixelColor(x, y);
      const int far = std::max({std::abs(p.red() - c.red()), std::abs(p.green() - c.green()), std::abs(p.blue() - c.blue())});
      n += far < 40;
    }
  return n;
}

QRect global_rect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

struct Case {
  const char* what;
  const char* window;
  const char* control;
  std::function<void(ProgramUnderTest&)> open;  // how the user opens the window
  // Where the click shows on the screen (global), the clicked panel given.
  std::function<QRect(ProgramUnderTest&, QWidget*)> shows_at;
  QColor colour;  // a colour the place shows more of after the click; invalid: the place changes
  std::function<void(ProgramUnderTest&)> after_click;
  bool double_click = false;
};

TEST(Desktop, PanelsThatActAsButtonsDoTheirWorkAtAClick) {
  ProgramUnderTest t;
  t.start();
  const fs::path script = t.copy_in(example("beam.kva"));
  write_all(script.parent_path() / "PrePost_1.kva", "button,\"Analyse\"\nend\n");
  t.run_script(script);
  events_for(500);
  auto menu = [](const char* item) { return [item](ProgramUnderTest& p) { choose_menu(p, item); }; };
  auto itself = [](ProgramUnderTest&, QWidget* w) { return global_rect(w); };
  bool linked_before = false;
  const Case cases[] = {
      // The chosen swatch writes its caption in red.
      {"colour swatch", "Form3", "p_box", menu("color_p"), itself, QColor(255, 0, 0),
       [](ProgramUnderTest& p) {
         EXPECT_EQ(p.session().view_panel.colours.dialog.selected, 3);
         EXPECT_TRUE(p.session().view_panel.colours.dialog.selected_red);
       }},
      // The routine runs and the status line names its button.
      {"PrePost button", "Form18", "Panel1", menu("P_Prem"),
       [](ProgramUnderTest& p, QWidget*) {
         return global_rect(p.window("Form1").findChild<QWidget*>(QStringLiteral("StatusBar3_panel1")));
       },
       {},
       [](ProgramUnderTest& p) {
         EXPECT_NE(p.session().prepost.caption.find("Analyse"), std::string::npos) << p.session().prepost.caption;
         EXPECT_NE(p.session().status.status_bar3_panel1.find("Analyse"), std::string::npos);
       }},
      {"help tab", "HELP", "BP_2", [](ProgramUnderTest& p) { p.menu("HELP_EX")->trigger(); }, itself, {},
       [](ProgramUnderTest& p) { EXPECT_EQ(p.session().part<help::HelpWindow>().tab, 1); }},
      // The lowered link button is dark purple.
      {"help link", "HELP", "BP_R",
       [&](ProgramUnderTest& p) { linked_before = p.session().part<help::HelpWindow>().linked; }, itself,
       QColor(50, 0, 50),
       [&](ProgramUnderTest& p) {
         EXPECT_TRUE(!linked_before);
         EXPECT_TRUE(p.session().part<help::HelpWindow>().linked);
       }},
      // The end batch's row takes the start batch's place.
      {"information batch row", "Form13", "Panel17",
       [](ProgramUnderTest& p) { p.menu("Version_information_Start")->trigger(); }, itself, {},
       [](ProgramUnderTest& p) {
         EXPECT_TRUE(p.session().info.end_row_shown);
         EXPECT_TRUE(p.window("Form13").findChild<QWidget*>(QStringLiteral("Panel18"))->isVisible());
       }},
      // The dialog goes from the screen.
      {"axis dialog close", "Form5", "Panel4", menu("jiku_h"),
       [](ProgramUnderTest& p, QWidget*) { return p.window("Form5").frameGeometry(); }, {},
       [](ProgramUnderTest& p) { EXPECT_FALSE(p.window("Form5").isVisible()); }},
      // A click takes the column into the floating edit box (the box takes
      // the column's colour); a double click shows that box on the main window.
      {"filter bar range box", "Form4", "Edit_min_2", [](ProgramUnderTest&) {}, itself, {},
       [](ProgramUnderTest& p) {
         EXPECT_EQ(p.session().bar.j_edit_target, 2);
         EXPECT_FALSE(p.session().bar.strip.shown);
       }},
      {"filter bar range box twice", "Form4", "edit_min_3", [](ProgramUnderTest&) {},
       [](ProgramUnderTest& p, QWidget*) { return p.window("Form1").frameGeometry(); }, {},
       [](ProgramUnderTest& p) {
         EXPECT_EQ(p.session().bar.j_edit_target, 3);
         EXPECT_TRUE(p.session().bar.strip.shown);
         EXPECT_TRUE(p.window("Form1").findChild<QWidget*>(QStringLiteral("Edit_min_D"))->isVisible());
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget& window = t.window(c.window);
    // The help window stays for its own cases only (it may stand where the next window opens).
    if (std::string(c.window) != "HELP") t.window("HELP").close();
    c.open(t);
    events_for(500);
    auto* control = window.findChild<QWidget*>(QString::fromLatin1(c.control));
    ASSERT_NE(control, nullptr) << c.control;
    ASSERT_TRUE(control->isVisible()) << c.control << " is not shown";
    window.raise();
    window.activateWindow();
    events_for(300);
    const QPoint at = centre_of(control);
    const QWidget* there = QApplication::widgetAt(at);
    ASSERT_EQ(there, control) << "the place is covered by "
                              << (there ? (there->window()->objectName() + '.' + there->objectName()).toStdString() : "nothing");
    const QRect place = c.shows_at(t, control);
    const QImage before = screen_picture(place);
    answering({}, [&] { ASSERT_TRUE(c.double_click ? double_click_at(at) : click_at(at)); });
    events_for(1500);
    const QImage after = screen_picture(place);
    keep_screen(std::string("panel_click_") + c.control);
    c.after_click(t);
    if (c.colour.isValid())
      EXPECT_GT(pixels_of(after, c.colour), pixels_of(before, c.colour) + 10) << "the click does not show";
    else
      EXPECT_GT(pixels_changed(before, after), 20) << "the click does not show";
    if (window.isVisible() && std::string(c.window) != "HELP") window.close();
    events_for(300);
  }
}

}  // namespace
}  // namespace kv::test::e2e::panel_clicks
