// The program as a user meets it: scripts run from the script window, the
// deck saved from the output menu, a CalculiX result read from the result
// menu and drawn as a contour.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "common/editor_state.h"
#include "common/params_state.h"
#include "e2e/e2e_support.h"
#include "editor/ui/script_window.h"
#include "flows/save_flows.h"
#include "import/reader_state.h"
#include "main_window/ui/main_window.h"
#include "main_window/ui/screen_fit.h"
#include "platform/paths.h"
#include "results/contour_captions.h"
#include "results/contour_state.h"
#include "session/session.h"
#include "shell/ui/startup_windows.h"
#include "solver/solver_state.h"
#include "support/qt_app.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;

// Pixels of the view's picture that belong to the model: the axes sit in the
// lower left corner, the face count and captions are text.
double share(const QRect& drawn, const QImage& p) {
  return std::max(static_cast<double>(drawn.width()) / p.width(), static_cast<double>(drawn.height()) / p.height());
}

// White areas the model encloses (a face left unpainted): white not reached
// from the picture's edge, starting within the model's box (the captions'
// framed boxes lie outside it), in pieces larger than the inside of a glyph.
int white_holes(const QImage& picture, const QRect& within, int min_pixels = 60) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  const int w = img.width(), h = img.height();
  auto white = [&img](int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; };
  std::vector<char> seen(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x); };
  // Fills one white piece from (x, y); returns its size.
  auto fill = [&](int x0, int y0) {
    std::vector<QPoint> todo{QPoint(x0, y0)};
    seen[at(x0, y0)] = 1;
    int n = 0;
    while (!todo.empty()) {
      const QPoint q = todo.back();
      todo.pop_back();
      ++n;
      for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        const QPoint r = q + d;
        if (r.x() < 0 || r.y() < 0 || r.x() >= w || r.y() >= h || seen[at(r.x(), r.y())] || !white(r.x(), r.y())) continue;
        seen[at(r.x(), r.y())] = 1;
        todo.push_back(r);
      }
    }
    return n;
  };
  for (int x = 0; x < w; ++x)
    for (int y : {0, h - 1})
      if (!seen[at(x, y)] && white(x, y)) fill(x, y);
  for (int y = 0; y < h; ++y)
    for (int x : {0, w - 1})
      if (!seen[at(x, y)] && white(x, y)) fill(x, y);
  int holes = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!seen[at(x, y)] && white(x, y)) {
        // Each piece is filled from its first pixel; it counts when that lies within.
        const int n = fill(x, y);
        if (within.contains(x, y) && n >= min_pixels) ++holes;
      }
  return holes;
}

// The same box but for the rounding of a zoom there and back.
void near(const QRect& a, const QRect& b) {
  EXPECT_LE(std::abs(a.left() - b.left()) + std::abs(a.top() - b.top()), 2) << a.left() << "," << a.top();
  EXPECT_LE(std::abs(a.right() - b.right()) + std::abs(a.bottom() - b.bottom()), 2) << a.right() << "," << a.bottom();
}

TEST(Program, AScriptRunFromTheScriptWindowDrawsTheModelFittedAndTheButtonsMoveIt) {
  ProgramUnderTest t;
  t.start();
  ASSERT_TRUE(t.session().model.allocated);
  // The menus as they stand before the run keep their places through it.
  QStringList before;
  for (QAction* a : t.program().main_window().menuBar()->actions())
    if (a->isVisible()) before << a->objectName();

  // Head-on: turned to the first start's angles, the axes' arrows come into
  // the picture as it shrinks.
  head_on(t);
  t.run_script(t.copy_in(example("hexa_box.kva")));
  ASSERT_GT(t.session().model.elem_count, 0);
  const QImage p = t.picture();
  const PictureStats fitted = measure(p);
  ASSERT_TRUE(fitted.drawn.isValid());
  // Fitted: three quarters of the window across, less the margins.
  EXPECT_GT(share(fitted.drawn, p), 0.5) << fitted.drawn.width() << "x" << fitted.drawn.height();
  EXPECT_TRUE(p.rect().contains(fitted.drawn));

  QStringList after;
  for (QAction* a : t.program().main_window().menuBar()->actions())
    if (a->isVisible()) after << a->objectName();
  EXPECT_EQ(after, before);

  ui::TForm1& form1 = t.program().main_window();
  auto press = [&](const char* name) {
    auto* b = form1.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
  };
  // "－" zooms out, "＋" back in; the arrows move the picture.
  press("BitBtn1");
  const QRect smaller = measure(t.picture()).drawn;
  EXPECT_LT(smaller.width(), fitted.drawn.width());
  press("BitBtn2");
  near(measure(t.picture()).drawn, fitted.drawn);
  press("BitBtn_migi");
  EXPECT_GT(measure(t.picture()).drawn.left(), fitted.drawn.left() + 10);
  press("BitBtn_chuo");
  near(measure(t.picture()).drawn, fitted.drawn);

  // The view panel turns the model; so does a drag over the view.
  const QImage front = t.picture();
  auto* turn = t.window("Form7").findChild<QPushButton*>(QStringLiteral("BitBtn2"));
  ASSERT_NE(turn, nullptr);
  turn->click();
  const QImage turned = t.picture();
  EXPECT_NE(turned, front);
  EXPECT_TRUE(measure(turned).drawn.isValid());
  const QPoint from = fitted.drawn.center(), to = from + QPoint(60, 25);
  for (const auto& [type, at, buttons] : {std::tuple{QEvent::MouseButtonPress, from, Qt::LeftButton},
                                          std::tuple{QEvent::MouseMove, from + QPoint(30, 12), Qt::LeftButton},
                                          std::tuple{QEvent::MouseMove, to, Qt::LeftButton},
                                          std::tuple{QEvent::MouseButtonRelease, to, Qt::NoButton}}) {
    QMouseEvent e(type, QPointF(at), form1.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&form1, &e);
  }
  EXPECT_NE(t.picture(), turned);
  EXPECT_TRUE(measure(t.picture()).drawn.isValid());
}

// A first start waits on the model-size panel: in front, under the
// program's own title, with the script window open behind it.
TEST(Program, AFirstStartShowsTheModelSizePanelUnderTheProgramsTitle) {
  ProgramUnderTest t;
  answering({}, [&] { ASSERT_TRUE(t.program().start()); });
  EXPECT_TRUE(t.program().windows().capacity_panel().isVisible());
  EXPECT_TRUE(t.program().main_window().windowTitle().startsWith(QStringLiteral("Kestrovan")))
      << t.program().main_window().windowTitle().toStdString();
  EXPECT_TRUE(t.program().script_window().isVisible());
  EXPECT_FALSE(t.session().model.allocated);
}

TEST(Program, TheViewFollowsTheMainWindowsSize) {
  ProgramUnderTest t;
  t.start();
  t.run_script(t.copy_in(example("hexa_box.kva")));
  ui::TForm1& form1 = t.program().main_window();
  form1.resize(760, 560);
  QApplication::processEvents();
  const QRect outer = form1.frameGeometry();
  EXPECT_EQ(t.picture().size(), QSize(outer.width(), outer.height() - 47));
  const PictureStats st = measure(t.picture());
  ASSERT_TRUE(st.drawn.isValid());
  EXPECT_TRUE(t.picture().rect().contains(st.drawn));
}

// A window opened from the menus (the graph window) stays off the main menu
// bar and on the screen.
TEST(Program, AWindowOpenedFromTheMenusLeavesTheMainMenuBarFree) {
  ProgramUnderTest t;
  t.start();
  ui::TForm1& form1 = t.program().main_window();
  QWidget& graph = t.window("Form10");
  graph.move(form1.geometry().topLeft());
  answering({}, [&] { t.menu("h_Graph")->trigger(); });
  ASSERT_TRUE(graph.isVisible());
  const QMenuBar* bar = form1.menuBar();
  const QRect menus(bar->mapToGlobal(QPoint(0, 0)), bar->size());
  EXPECT_FALSE(graph.frameGeometry().intersects(menus));
  // The test screen is narrower than the graph window: it starts at its edge.
  const QRect g = graph.frameGeometry(), screen = graph.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(g.topLeft())) << g.x() << "," << g.y();
  EXPECT_TRUE(g.width() > screen.width() || screen.contains(g)) << g.x() << "," << g.y();
}

TEST(Program, WindowsAreKeptOnTheScreen) {
  kv::test::qt_app();
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect a = screen->availableGeometry();
  struct Case {
    QRect in, out;
  } cases[] = {
      {QRect(a.left() + 10, a.top() + 20, 300, 200), QRect(a.left() + 10, a.top() + 20, 300, 200)},
      {QRect(a.right() - 100, a.top(), 300, 200), QRect(a.left() + a.width() - 300, a.top(), 300, 200)},
      {QRect(a.left() - 50, a.top() - 40, 300, 200), QRect(a.left(), a.top(), 300, 200)},
      {QRect(a.left() + 80, a.top(), a.width() + 80, a.height() + 10), QRect(a.left(), a.top(), a.width(), a.height())},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::fit_on_screen(c.in, screen), c.out) << c.in.x() << "," << c.in.y();
}

// The deck written through the output menu is the batch mode's, byte for byte.
TEST(Program, TheDeckSavedFromTheOutputMenuIsTheBatchModesDeck) {
  ProgramUnderTest t;
  t.start();
  const fs::path script = t.copy_in(example("beam.kva"));
  t.run_script(script);
  // The start button's run reports the built model and fills the run summary.
  EXPECT_EQ(t.session().editor.status_text.rfind("　形状作成が完了しました　所要時間=", 0), 0u) << t.session().editor.status_text;
  EXPECT_EQ(t.session().params.summary.data_scrip_model.rfind("スクリプト総処理数=", 0), 0u);
  QAction* save = t.menu("Output_2");
  ASSERT_NE(save, nullptr);
  EXPECT_TRUE(t.menu("Output")->isVisible());
  EXPECT_TRUE(save->isEnabled());
  // The solver line names the deck beam.inp: the name ends so.
  fs::create_directories(t.drive() / "w" / "menu");
  const fs::path deck = t.drive() / "w" / "menu" / "beam.inp";
  const std::vector<std::string> said = answering(deck, [&] { save->trigger(); });
  ASSERT_TRUE(fs::exists(deck)) << (said.empty() ? std::string() : said.back());
  EXPECT_TRUE(t.menu("Output_1")->isEnabled());
  EXPECT_EQ(t.menu("Output_1")->text(), QString::fromUtf16(u"beam& 前回のバッチ計算デ－タに上書"));
  // The next save proposes the saved deck.
  const std::string proposed = app::deck_save_request(t.session()).proposed;
  EXPECT_EQ(platform::to_native_path(proposed, t.session().app.drive_root), deck) << proposed;

  fs::create_directories(t.drive() / "w" / "batch");
  const fs::path batch_deck = t.drive() / "w" / "batch" / "beam.inp";
  const ProcessResult r = batch(t.drive(), script, batch_deck);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_all(deck), read_all(batch_deck));
}

}  // namespace
}  // namespace kv::test::e2e

namespace kv::test::e2e {
namespace {

// ccx's result of the saved deck, read from the result menu: the model and
// the post-processing panel; its draw button paints the contour with the
// legend, and another result item paints another one.
TEST(Program, ACalculixResultReadFromTheMenuIsDrawnAsAContour) {
  const char* ccx = "/usr/bin/ccx";
  if (!fs::exists(ccx)) GTEST_SKIP() << "no CalculiX solver";
  ProgramUnderTest t;
  t.start();
  t.run_script(t.copy_in(example("beam.kva")));
  const fs::path deck = t.drive() / "w" / "beam.inp";
  answering(deck, [&] { t.menu("Output_2")->trigger(); });
  ASSERT_TRUE(fs::exists(deck));
  const ProcessResult solved = run_program(ccx, {"-i", "beam"}, deck.parent_path());
  const fs::path frd = t.drive() / "w" / "beam.frd";
  ASSERT_TRUE(fs::exists(frd)) << solved.out << solved.err;

  answering(frd, [&] { t.menu("Dread")->trigger(); });
  EXPECT_EQ(t.session().model.node_count, 12);
  QWidget& post = t.window("Form11");
  ASSERT_TRUE(post.isVisible());
  EXPECT_TRUE(measure(t.picture()).drawn.isValid());

  auto* items = post.findChild<QComboBox*>(QStringLiteral("post_koumoku_combo"));
  QWidget* draw = post.findChild<QWidget*>(QStringLiteral("b_button"));
  ASSERT_NE(items, nullptr);
  ASSERT_NE(draw, nullptr);
  // The result step is confirmed first with the step group's set button.
  if (QWidget* set = post.findChild<QWidget*>(QStringLiteral("Panel5")); set && set->isVisible()) press(set);
  // Each item with values along the beam: choose it, press the draw button.
  std::vector<QImage> contours;
  std::vector<std::string> said;
  for (int i = 0; i < items->count() && contours.size() < 2; ++i) {
    if (items->itemText(i).trimmed().isEmpty()) continue;
    items->setCurrentIndex(i);
    emit items->activated(i);
    for (const std::string& m : answering({}, [&] { press(draw); })) said.push_back(m);
    const QRect legend(t.session().contour.scale_box.left, t.session().contour.scale_box.top,
                       t.session().contour.scale_box.width, t.session().contour.scale_box.height);
    const PictureStats st = measure(t.picture(), legend);
    if (st.colours_outside >= 5 && st.colours_inside >= 5) contours.push_back(t.picture());
  }
  ASSERT_EQ(contours.size(), 2u) << (said.empty() ? std::string("items with a contour") : said.back());
  EXPECT_NE(contours[0], contours[1]);

  // One item after another: each draw takes the legend from its own values
  // and paints every face of the model.
  struct Drawn {
    std::vector<std::string> labels;
    double lo = 0, hi = 0;
  };
  auto draw_item = [&](const QString& name) {
    Drawn d;
    const int i = items->findText(name);
    EXPECT_GE(i, 0) << name.toStdString();
    if (i < 0) return d;
    items->setCurrentIndex(i);
    emit items->activated(i);
    answering({}, [&] { press(draw); });
    const results::ContourState& c = t.session().contour;
    for (int r = 1; r <= results::band_count(c); ++r) d.labels.push_back(results::legend_row_label(c, r, false));
    d.labels.push_back(results::legend_top_label(c, false));
    d.lo = c.cont_range[4];
    d.hi = c.cont_range[6];
    // The model's box on the picture, from its nodes' screen places.
    const model::ModelStore& m = t.session().model;
    double l = 1e300, tp = 1e300, r = -1e300, b = -1e300;
    for (int n = 1; n <= m.node_count; ++n) {
      const auto& p = m.node_xyz[static_cast<std::size_t>(n)];
      l = std::min(l, p[4]), r = std::max(r, p[4]), tp = std::min(tp, p[5]), b = std::max(b, p[5]);
    }
    const QRect model_box(QPoint(static_cast<int>(l) + 1, static_cast<int>(tp) + 1), QPoint(static_cast<int>(r) - 1, static_cast<int>(b) - 1));
    EXPECT_GT(model_box.width(), 50) << name.toStdString();
    EXPECT_EQ(white_holes(t.picture(), model_box), 0) << name.toStdString();
    // The scale spans this item's shown values, to the edits' rounding.
    EXPECT_NEAR(d.lo, c.cont_range[1], std::abs(c.cont_range[5])) << name.toStdString();
    EXPECT_NEAR(d.hi, c.cont_range[3], std::abs(c.cont_range[5])) << name.toStdString();
    EXPECT_LT(d.lo, d.hi) << name.toStdString();
    return d;
  };
  const Drawn ux = draw_item(QStringLiteral("UX"));
  const Drawn uy = draw_item(QStringLiteral("UY"));
  EXPECT_NE(ux.labels, uy.labels);
  EXPECT_TRUE(ux.lo != uy.lo || ux.hi != uy.hi);
}

}  // namespace
}  // namespace kv::test::e2e

namespace kv::test::e2e {
namespace {

// The third panel of the main window's status line names the deck read last.
TEST(StatusLine, TheThirdPanelNamesTheDeckRead) {
  ProgramUnderTest t;
  t.start();
  ui::TForm1& form1 = t.program().main_window();
  auto* panel = form1.findChild<QLabel*>(QStringLiteral("StatusBar1_panel2"));
  ASSERT_NE(panel, nullptr);
  const fs::path script = t.copy_in(example("beam.kva"));
  const QString after_script = panel->text();
  // The script run leaves its deck to save and read.
  t.run_script(script);
  const fs::path deck = t.drive() / "w" / "beam.inp";
  answering(deck, [&] { t.menu("Output_2")->trigger(); });
  ASSERT_TRUE(fs::exists(deck));
  answering(deck, [&] { t.menu("Read_CALX")->trigger(); });
  QApplication::processEvents();
  EXPECT_TRUE(panel->text().endsWith(QStringLiteral("beam.inp"))) << panel->text().toStdString();
  EXPECT_NE(panel->text(), after_script);
}

}  // namespace
}  // namespace kv::test::e2e
