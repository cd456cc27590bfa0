// The main window's display panels, run controls and display menu items,
// joined from their handler tables, each clicked where it shows in the
// running program after a run and after a read of the run's result: the
// property draw button, an output statement picked and drawn red, the load
// marks toggle, a trace interval, the status bar modes and the display
// menu's image copy and axis dialog openers; the area and volume panel
// beside the drawn beam.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "common/view_panel_state.h"
#include "e2e/e2e_support.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/main_window.h"
#include "model/model_store.h"
#include "run/trace_interval.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;

// What the screen shows at w's place (w's own picture off an X server).
QImage on_screen(QWidget& w) {
  events_for(200);
  if (!on_x_screen()) return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint at = w.mapToGlobal(QPoint(0, 0));
  return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), w.width(), w.height()).toImage().convertToFormat(
      QImage::Format_RGB32);
}

// Pixels that are strongly red.
int red_pixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      n += qRed(p) >= 150 && qGreen(p) <= 80 && qBlue(p) <= 80;
    }
  return n;
}

// The numbers of the nodes with red on the screen at their place in the
// view (the view's picture lies at the main window's corner).
std::string red_nodes(const Session& s, const QImage& form1) {
  const model::ModelStore& m = s.model;
  std::string out;
  for (std::size_t r = 1; r <= static_cast<std::size_t>(m.node_count); ++r) {
    const int x = static_cast<int>(m.node_xyz[r][4]), y = static_cast<int>(m.node_xyz[r][5]);
    if (red_pixels(form1.copy(x - 3, y - 3, 7, 7)) > 0) out += std::to_string(m.node_num[r]) + " ";
  }
  return out;
}

// A click in the middle of a control of the main window (on a combo's
// arrow, at its right end), the window in front and nothing over the
// control; false when it is not shown there.
bool click_on(ui::TForm1& form1, const char* name) {
  auto* w = form1.findChild<QWidget*>(QString::fromLatin1(name));
  if (!w || !w->isVisible()) return false;
  form1.raise();
  form1.activateWindow();
  events_for(200);
  const QPoint at = qobject_cast<QComboBox*>(w) ? w->mapToGlobal(QPoint(w->width() - 8, w->height() / 2)) : centre_of(w);
  QWidget* there = QApplication::widgetAt(at);
  if (!there || (there != w && !w->isAncestorOf(there))) return false;
  answering({}, [&] { e2e::click_at(at); });
  events_for(300);
  return true;
}

// A combo's entry picked as a user does: a click on the combo, then on the
// entry in the list that opens.
bool pick_in(ui::TForm1& form1, const char* name, int row) {
  auto* c = form1.findChild<QComboBox*>(QString::fromLatin1(name));
  if (!c || row >= c->count() || !click_on(form1, name)) return false;
  QAbstractItemView* list = c->view();
  QElapsedTimer wait;
  wait.start();
  while (!list->isVisible() && wait.elapsed() < 3000) events_for(20);
  if (!list->isVisible()) return false;
  events_for(QApplication::doubleClickInterval() + 200);  // a release sooner counts as the opening click's
  // The entry's row as far as the opened list shows it (a list wider than
  // its narrow box's popup is cut to the popup).
  const QRect entry(list->viewport()->mapToGlobal(list->visualRect(c->model()->index(row, 0)).topLeft()),
                    list->visualRect(c->model()->index(row, 0)).size());
  const QPoint at = (entry & list->window()->geometry()).center();
  answering({}, [&] { e2e::click_at(at); });
  events_for(300);
  return !list->isVisible();
}

// A main-menu item chosen by clicks, the main window in front.
bool menu_click(ui::TForm1& form1, const char* item) {
  form1.raise();
  form1.activateWindow();
  events_for(200);
  bool done = false;
  answering({}, [&] { done = click_menu(form1, item); });
  events_for(300);
  return done;
}

TEST(Handlers, TheMainWindowsPanelsAndDisplayMenuAnswerClicksAtTheirPlacesAfterARunAndARead) {
  ProgramUnderTest t;
  t.start();
  Session& s = t.session();
  ui::TForm1& form1 = t.program().main_window();
  const fs::path script = t.copy_in(example("beam.kva"));
  t.run_script(script);
  const fs::path deck = script.parent_path() / "beam.inp";
  answering(deck, [&] { t.menu("Output_2")->trigger(); });
  ASSERT_TRUE(fs::exists(deck));
  const bool ccx = fs::exists("/usr/bin/ccx");
  for (const std::string tag : {"run", "read"}) {
    SCOPED_TRACE("after a " + tag);
    if (tag == "read") {
      if (!ccx) GTEST_SKIP() << "no CalculiX solver for the read";
      run_program("/usr/bin/ccx", {"-i", deck.stem().string()}, deck.parent_path());
      const fs::path frd = deck.parent_path() / "beam.frd";
      ASSERT_TRUE(fs::exists(frd));
      answering(frd, [&] { t.menu("Dread")->trigger(); });
    }
    events_for(500);
    keep_screen("main_panel_state_" + tag);

    // The node sharing picked as the colouring, then drawn: the model
    // takes the colours of its nodes' element counts.
    ASSERT_TRUE(pick_in(form1, "e_zokusei_mat", 5));
    EXPECT_EQ(s.view_panel.e_zokusei_mat, 5);
    const QImage before = on_screen(form1);
    ASSERT_TRUE(click_on(form1, "i_Panel_3"));
    EXPECT_TRUE(s.bar.draw_panel_pressed);
    EXPECT_GT(pixels_changed(before, on_screen(form1)), 2000) << "the model kept its colour";
    keep_screen("main_panel_property_" + tag);

    // An output statement picked (the fixed nodes 1, 4, 7 and 10), then
    // drawn in red: the screen shows red at those nodes and at no other.
    // After a read the face-set panel takes the output panel's place.
    if (tag == "run") {
      ASSERT_TRUE(pick_in(form1, "Combo_OUT", 2));
      EXPECT_EQ(s.view_panel.display.out.combo_index, 2);
      ASSERT_TRUE(click_on(form1, "Out_BT_Red"));
      EXPECT_TRUE(s.view_panel.display.out.red.lowered);
      EXPECT_EQ(red_nodes(s, on_screen(form1)), "1 4 7 10 ");
      keep_screen("main_panel_output_red_" + tag);
    }

    // The load marks toggle goes down and up, and its look with it.
    auto* loads = form1.findChild<QWidget*>(QStringLiteral("P_kajyuu"));
    const bool was = s.view_panel.marks.kajyuu_pressed;
    const QImage up = loads->grab().toImage();
    ASSERT_TRUE(click_on(form1, "P_kajyuu"));
    EXPECT_NE(s.view_panel.marks.kajyuu_pressed, was);
    EXPECT_GT(pixels_changed(up, on_screen(*loads)), 50) << "the toggle looks the same";
    ASSERT_TRUE(click_on(form1, "P_kajyuu"));
    EXPECT_EQ(s.view_panel.marks.kajyuu_pressed, was);

    // A trace interval from its submenu, checked there.
    ASSERT_TRUE(menu_click(form1, tag == "run" ? "K100" : "K1000"));
    EXPECT_EQ(script::Get_kankaku(s), tag == "run" ? 100 : 1000);
    EXPECT_TRUE(form1.findChild<QAction*>(QString::fromLatin1(tag == "run" ? "K100" : "K1000"))->isChecked());

    // The status bar modes: never shown, then always shown again.
    auto* bar3 = form1.findChild<QWidget*>(QStringLiteral("StatusBar3"));
    ASSERT_TRUE(menu_click(form1, "spanel_2"));
    EXPECT_FALSE(s.win.form.statusbar3_shown);
    EXPECT_FALSE(bar3->isVisible());
    EXPECT_TRUE(t.menu("spanel_2")->isChecked());
    const QImage without = on_screen(*bar3);
    ASSERT_TRUE(menu_click(form1, "spanel_1"));
    EXPECT_TRUE(s.win.form.statusbar3_shown);
    EXPECT_TRUE(bar3->isVisible());
    // Off an X server a hidden bar's own picture is the same as a shown one's.
    if (on_x_screen()) {
      EXPECT_GT(pixels_changed(without, on_screen(*bar3)), 200) << "the status bar does not show";
    }
    keep_screen("main_panel_status_bar_" + tag);

    // The display menu opens the image copy window and closes it again,
    // and opens the axis dialog.
    QWidget& copy = t.window("Form8");
    ASSERT_TRUE(menu_click(form1, "gcopy"));
    EXPECT_TRUE(copy.isVisible());
    EXPECT_GT(seen_share(copy), 0.5) << "the image copy window does not show";
    keep_screen("main_panel_image_copy_" + tag);
    ASSERT_TRUE(menu_click(form1, "gcopy"));
    EXPECT_FALSE(copy.isVisible());
    QWidget& axis = t.window("Form5");
    ASSERT_TRUE(menu_click(form1, "jiku_h"));
    EXPECT_TRUE(axis.isVisible());
    EXPECT_GT(seen_share(axis), 0.5) << "the axis dialog does not show";
    keep_screen("main_panel_axis_dialog_" + tag);
    axis.close();
    events_for(300);
  }
}

std::string rect_of(const QWidget& w) {
  const QPoint at = w.mapTo(w.window(), QPoint(0, 0));
  return std::to_string(at.x()) + "," + std::to_string(at.y()) + " " + std::to_string(w.width()) + "x" + std::to_string(w.height());
}

// What lies on the area and volume panel, or under it: another shown
// control of the main window, or the model in the view's picture.
std::string volume_panel_faults(ProgramUnderTest& t, QWidget& panel) {
  ui::TForm1& form1 = t.program().main_window();
  std::string out;
  const QRect at(panel.mapTo(&form1, QPoint(0, 0)), panel.size());
  if (!form1.rect().contains(at)) out += "runs past the window; ";
  for (QObject* o : form1.centralWidget()->children())
    if (auto* c = qobject_cast<QWidget*>(o); c && c != &panel && c->isVisible() && !c->objectName().isEmpty() &&
                                              QRect(c->mapTo(&form1, QPoint(0, 0)), c->size()).intersects(at))
      out += "lies on " + c->objectName().toStdString() + " at " + rect_of(*c) + " (itself at " + rect_of(panel) + "); ";
  if (measure(t.picture()).drawn.intersects(at)) out += "lies on the model; ";
  return out;
}

// The area and volume panel beside the drawn beam (2 x 1 x 1, two
// hexahedra), in either language: after a run and after a read it stands
// whole on the screen, on no other control and not on the model; by clicks
// at its places the volume mode gives the volume 2 and with density 1 the
// weight 2, the area mode face 1 its area 2; a new run shows "0" again.
TEST(VolumePanel, ShowsBesideTheDrawnBeamAndGivesItsVolumeWeightAndAreaAtClicks) {
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    SCOPED_TRACE(language);
    ProgramUnderTest t(english);
    t.start();
    // Head-on: the drawn box is the model's, not the turned axes' arrows'.
    head_on(t);
    Session& s = t.session();
    ui::TForm1& form1 = t.program().main_window();
    const fs::path script = t.copy_in(example("beam.kva"));
    t.run_script(script);
    events_for(500);
    auto* panel = form1.findChild<QWidget*>(QStringLiteral("taiseki_1"));
    ASSERT_NE(panel, nullptr);
    auto* mode = form1.findChild<QComboBox*>(QStringLiteral("taiseki_panel"));
    auto* result = panel->findChild<QLabel*>(QStringLiteral("taiseki_hyouji"));
    auto* weight = panel->findChild<QLabel*>(QStringLiteral("Omosa_hyouji"));
    ASSERT_TRUE(mode && result && weight);
    const auto placed = [&](const std::string& when) {
      SCOPED_TRACE(when);
      ASSERT_TRUE(panel->isVisible());
      EXPECT_TRUE(s.bar.volume_panel_shown);
      EXPECT_EQ(volume_panel_faults(t, *panel), "");
      form1.raise();
      form1.activateWindow();
      EXPECT_GT(seen_share(*panel), 0.99) << "the panel is covered on the screen";
      keep_screen("volume_panel_" + when + "_" + language);
    };
    placed("after_a_run");
    const auto row_of = [&](const char16_t* ja, const char16_t* en) { return mode->findText(QString::fromUtf16(english ? en : ja)); };

    // The volume and, with the density 1, the weight.
    ASSERT_GE(row_of(u"体積", u"Volume"), 0);
    ASSERT_TRUE(pick_in(form1, "taiseki_panel", row_of(u"体積", u"Volume")));
    EXPECT_TRUE(weight->isVisible());
    ASSERT_TRUE(click_on(form1, "keisan_voL"));
    EXPECT_EQ(result->text(), QStringLiteral("2.0000E+00"));
    EXPECT_EQ(weight->text(), QStringLiteral("2.0000E+00"));
    placed("volume");

    // The area of face 1 (the beam's bottom, 2 x 1).
    ASSERT_TRUE(pick_in(form1, "taiseki_panel", row_of(u"面積", u"Surface")));
    EXPECT_FALSE(weight->isVisible());
    EXPECT_EQ(result->text(), QStringLiteral("0"));
    ASSERT_TRUE(pick_in(form1, "men_panel", 0));
    ASSERT_TRUE(click_on(form1, "keisan_voL"));
    EXPECT_EQ(result->text(), QStringLiteral("2.0000E+00"));
    placed("area");

    // A new run clears the result.
    t.run_script(script);
    events_for(500);
    EXPECT_EQ(result->text(), QStringLiteral("0"));
    placed("after_a_second_run");

    // After a read of the run's results the panel still stands clear of
    // the controls and the model.
    if (!fs::exists("/usr/bin/ccx")) continue;
    const fs::path deck = script.parent_path() / "beam.inp";
    answering(deck, [&] { t.menu("Output_2")->trigger(); });
    run_program("/usr/bin/ccx", {"-i", deck.stem().string()}, deck.parent_path());
    answering(deck.parent_path() / "beam.frd", [&] { t.menu("Dread")->trigger(); });
    events_for(500);
    placed("after_a_read");
  }
}

}  // namespace
}  // namespace kv::test::e2e
