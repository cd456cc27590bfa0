// The tool windows' controls that their handler tables join, each clicked
// where it shows in the running program, after a run: the theme list of the
// colour dialog, an arrow of the image copy window, the outline arrow heads
// of the axis dialog, an example of the help window and the information
// window's close button.
#include <QApplication>
#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/view_panel_state.h"
#include "e2e/e2e_support.h"
#include "help/help_window.h"
#include "script/info_state.h"
#include "session/session.h"

namespace kv::test::e2e {
namespace {

// The control under its window, the window shown in front; null when it is
// not shown.
QWidget* shown_control(QWidget& window, const char* name) {
  auto* w = window.findChild<QWidget*>(QString::fromLatin1(name));
  if (!w || !w->isVisible()) return nullptr;
  window.raise();
  window.activateWindow();
  events_for(300);
  return w;
}

// The middle of a list's row on the screen.
QPoint row_place(QWidget* list, int row) {
  auto* l = static_cast<QListWidget*>(list);
  return l->viewport()->mapToGlobal(l->visualItemRect(l->item(row)).center());
}

struct Case {
  const char* what;
  const char* window;
  const char* control;
  std::function<void(ProgramUnderTest&)> open;         // how the user opens the window
  std::function<QPoint(QWidget*)> place;               // where the click goes
  std::function<void(ProgramUnderTest&)> after_click;  // what the click did
};

TEST(Desktop, TheToolWindowsControlsDoTheirWorkAtAClick) {
  ProgramUnderTest t;
  t.start();
  t.run_script(t.copy_in(example("beam.kva")));
  events_for(500);
  auto menu = [](const char* item) { return [item](ProgramUnderTest& p) { choose_menu(p, item); }; };
  auto middle = [](QWidget* w) { return centre_of(w); };
  int left_before = 0;
  const Case cases[] = {
      {"colour dialog theme", "Form3", "color_ListBox", menu("color_p"), [](QWidget* l) { return row_place(l, 2); },
       [](ProgramUnderTest& p) { EXPECT_EQ(p.session().view_panel.colours.design_rgb[0], 2); }},
      {"image copy arrow", "Form8", "x_plus",
       [&](ProgramUnderTest& p) {
         menu("gcopy")(p);
         events_for(300);
         left_before = p.session().view_panel.mouse.copy_frame.left;
       },
       middle,
       [&](ProgramUnderTest& p) { EXPECT_EQ(p.session().view_panel.mouse.copy_frame.left, left_before + 1); }},
      // On the button's mark: the rest of its wide box is no part of the button.
      {"axis dialog outline heads", "Form5", "Radio_yaji_sen", menu("jiku_h"),
       [](QWidget* r) { return r->mapToGlobal(QPoint(7, r->height() / 2)); },
       [](ProgramUnderTest& p) { EXPECT_TRUE(p.session().view_panel.display.axis_dialog.outline_checked); }},
      {"information close", "Form13", "Panel3",
       [](ProgramUnderTest& p) { p.menu("Version_information_Start")->trigger(); },
       middle,
       [](ProgramUnderTest& p) {
         events_for(300);
         EXPECT_FALSE(p.session().info.shown);
         EXPECT_FALSE(p.window("Form13").isVisible());
       }},
      {"help example", "HELP", "ListBox4", [](ProgramUnderTest& p) { p.menu("HELP_EX")->trigger(); },
       [](QWidget* l) { return row_place(l, 1); },
       [](ProgramUnderTest& p) { EXPECT_EQ(p.session().part<help::HelpWindow>().selected[3], 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget& window = t.window(c.window);
    c.open(t);
    events_for(500);
    QWidget* control = shown_control(window, c.control);
    ASSERT_NE(control, nullptr) << c.control << " is not shown";
    const QPoint at = c.place(control);
    ASSERT_EQ(QApplication::widgetAt(at) ? QApplication::widgetAt(at)->window() : nullptr, &window)
        << "the place is covered";
    answering({}, [&] { ASSERT_TRUE(click_at(at)); });
    events_for(500);
    keep_screen(std::string("tool_click_") + c.control);
    c.after_click(t);
    if (window.isVisible() && std::string(c.window) != "HELP") window.close();
    events_for(300);
  }
}

}  // namespace
}  // namespace kv::test::e2e
