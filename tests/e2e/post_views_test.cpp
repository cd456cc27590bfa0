// The post-processing picture as a user meets it on results ccx writes in
// the test: the contour through every view change, a second read, the steps
// of a result with several, the surfaces of a shell result and the numbers
// of the scale boxes. Under an X server (tests/e2e/desktop.sh) the clicks go
// through the server at the controls' places on the screen; KV_SHOT_DIR=<folder>
// keeps a screenshot of each stage.
#include <QApplication>
#include <QFocusEvent>
#include <QComboBox>
#include <QFrame>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPolygonF>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "e2e/e2e_support.h"
#include "main_window/ui/main_window.h"
#include "results/contour_captions.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "session/session.h"

namespace kv::test::e2e::post_views {
namespace {

namespace fs = std::filesystem;

bool have_ccx() { return fs::exists("/usr/bin/ccx"); }
bool on_x() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void settle(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void shot(const std::string& name) {
  const char* dir = std::getenv("KV_SHOT_DIR");
  if (!dir) return;
  settle(100);
  const char* wm = std::getenv("KV_DESKTOP_WM");
  const std::string file = name + (wm ? std::string("_") + wm : std::string()) + ".png";
  QPixmap p;
  if (on_x()) p = QGuiApplication::primaryScreen()->grabWindow(0);
  else
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("Form1")) p = w->grab();
  p.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromStdString(file)));
}

template <class W>
W* find(QWidget& w, const char* name) {
  W* c = w.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// A left click at the middle of w where it is on the screen: through the X
// server when there is one (the window is raised first, and the control must
// be the one the screen shows there), else as events sent to w.
void click(QWidget* w) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
  if (on_x() && fs::exists("/usr/bin/xdotool")) {
    const QPoint at = w->mapToGlobal(w->rect().center());
    QWidget* there = QApplication::widgetAt(at);
    if (there != w && !w->isAncestorOf(there)) {
      // Another window lies over it: the user brings its window to the front first.
      const std::string id = std::to_string(w->window()->winId());
      run_program("/usr/bin/xdotool", {"windowactivate", "--sync", id});
      run_program("/usr/bin/xdotool", {"windowraise", id});
      w->window()->raise();
      settle(200);
      there = QApplication::widgetAt(at);
    }
    ASSERT_TRUE(there == w || w->isAncestorOf(there))
        << w->objectName().toStdString() << " is covered by " << (there ? there->objectName().toStdString() : "nothing");
    run_program("/usr/bin/xdotool", {"mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
    settle(250);
  } else {
    press(w);
    QApplication::processEvents();
  }
}

// A drag with the left button across the view from a place the screen shows
// of the main window's picture.
void drag_view(ui::TForm1& form1, QPoint from, QPoint to) {
  if (on_x() && fs::exists("/usr/bin/xdotool")) {
    form1.raise();
    settle(150);
    auto uncovered = [&form1](QPoint p) {
      QWidget* w = QApplication::widgetAt(form1.mapToGlobal(p));
      return w && w->window() == &form1;
    };
    // The user takes the model where no other window lies over it.
    const QPoint shift = to - from;
    const QPoint centre = from;
    for (int dy = 0; dy <= 60 && !uncovered(from); dy += 10)
      for (int dx = -200; dx <= 200 && !uncovered(from); dx += 10) from = centre + QPoint(dx, dy);
    ASSERT_TRUE(uncovered(from)) << "the view is covered";
    to = from + shift;
    const QPoint a = form1.mapToGlobal(from), b = form1.mapToGlobal(to), m = (a + b) / 2;
    auto xy = [](QPoint p) { return std::vector<std::string>{std::to_string(p.x()), std::to_string(p.y())}; };
    auto go = [&](std::vector<std::string> args) {
      run_program("/usr/bin/xdotool", args);
      settle(120);
    };
    go({"mousemove", "--sync", xy(a)[0], xy(a)[1], "mousedown", "1"});
    go({"mousemove", "--sync", xy(m)[0], xy(m)[1]});
    go({"mousemove", "--sync", xy(b)[0], xy(b)[1]});
    go({"mouseup", "1"});
    settle(250);
    return;
  }
  const QPoint mid = (from + to) / 2;
  for (const auto& [type, at, buttons] : {std::tuple{QEvent::MouseButtonPress, from, Qt::LeftButton},
                                          std::tuple{QEvent::MouseMove, mid, Qt::LeftButton},
                                          std::tuple{QEvent::MouseMove, to, Qt::LeftButton},
                                          std::tuple{QEvent::MouseButtonRelease, to, Qt::NoButton}}) {
    QMouseEvent e(type, QPointF(at), form1.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&form1, &e);
  }
  QApplication::processEvents();
}

// A choice from a list box (the list's own signal, as a pick from its popup).
void pick(QComboBox* box, const QString& text) {
  ASSERT_NE(box, nullptr);
  int i = -1;
  for (int k = 0; k < box->count() && i < 0; ++k)
    if (box->itemText(k).trimmed() == text || box->itemText(k).startsWith(text)) i = k;
  ASSERT_GE(i, 0) << text.toStdString();
  box->setCurrentIndex(i);
  emit box->activated(i);
  QApplication::processEvents();
}

QRect legend_rect(const Session& s) {
  const results::TCaptionBox& b = s.contour.scale_box;
  return QRect(b.left, b.top, b.width, b.height);
}

// ccx's results of a deck in a folder of their own, made once per test program.
fs::path solved(const std::string& name, const fs::path& deck_source) {
  static TempDir* store = new TempDir;
  const fs::path dir = store->path() / name;
  const fs::path frd = dir / (name + ".frd");
  if (fs::exists(frd)) return frd;
  fs::create_directories(dir);
  const fs::path deck = dir / (name + ".inp");
  if (deck_source.extension() == ".gz") {
    const ProcessResult z = run_program("/bin/gzip", {"-dc", deck_source.string()});
    write_all(deck, z.out);
  } else {
    fs::copy_file(deck_source, deck);
  }
  run_program("/usr/bin/ccx", {"-i", name}, dir);
  return frd;
}

fs::path ccx_example(const std::string& name) {
  return fs::path("/usr/share/doc/calculix-ccx-test/examples/test") / (name + ".inp.gz");
}

// The values of one block of an .frd by node number, step by step (a step
// is a new time or step number in the "100CL" records).
std::vector<std::map<int, double>> frd_blocks(const fs::path& frd, const std::string& block, int column = 0) {
  std::vector<std::map<int, double>> steps;
  std::ifstream in(frd);
  std::string line, key;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("  100CL", 0) == 0) {
      const std::string k = line.substr(12, 13) + "/" + (line.size() >= 63 ? line.substr(58, 5) : "");
      if (k != key) steps.emplace_back(), key = k;
    } else if (line.rfind(" -4", 0) == 0) {
      std::istringstream w(line.substr(3));
      std::string name;
      w >> name;
      inside = name == block;
    } else if (line.rfind(" -3", 0) == 0) {
      inside = false;
    } else if (inside && line.rfind(" -1", 0) == 0 && !steps.empty()) {
      steps.back()[std::stoi(line.substr(3, 10))] = std::stod(line.substr(13 + 12 * static_cast<std::size_t>(column), 12));
    }
  }
  return steps;
}

// The corner nodes of each layer of an .frd's expanded shells (20-node
// records): bottom (nodes 1-4), top (5-8) and middle (13-16).
std::array<std::vector<int>, 3> shell_layers(const fs::path& frd) {
  std::array<std::vector<int>, 3> layers;
  std::ifstream in(frd);
  std::string line;
  bool elements = false;
  std::vector<int> nodes;
  auto flush = [&] {
    if (nodes.size() < 16) return;
    for (int q = 0; q < 4; ++q) {
      layers[0].push_back(nodes[static_cast<std::size_t>(q)]);
      layers[1].push_back(nodes[static_cast<std::size_t>(4 + q)]);
      layers[2].push_back(nodes[static_cast<std::size_t>(12 + q)]);
    }
  };
  while (std::getline(in, line)) {
    if (line.rfind("    3C", 0) == 0) elements = true;
    else if (!elements) continue;
    else if (line.rfind(" -1", 0) == 0) flush(), nodes.clear();
    else if (line.rfind(" -2", 0) == 0)
      for (std::size_t at = 3; at + 10 <= line.size(); at += 10) nodes.push_back(std::stoi(line.substr(at, 10)));
    else if (line.rfind(" -3", 0) == 0) break;
  }
  flush();
  return layers;
}

// The largest difference between the plotted values and those of a block,
// node by node; NaN when a node of the block has no row.
double differs_from(const Session& s, const std::map<int, double>& block) {
  const model::ModelStore& m = s.model;
  double worst = 0;
  for (const auto& [num, v] : block) {
    const int r = num < static_cast<int>(m.node_index.size()) ? m.node_index[static_cast<std::size_t>(num)] : 0;
    if (r < 1 || r > m.node_count) return std::nan("");
    worst = std::max(worst, std::fabs(m.plot_value[static_cast<std::size_t>(r)] - v));
  }
  return worst;
}

// The program with a result of ccx read from the result menu, its deck
// beside it.
struct ResultRead {
  ProgramUnderTest t;
  ui::TForm1& form1;
  QWidget* post = nullptr;
  explicit ResultRead(bool english = false) : t(english), form1((t.start(), t.program().main_window())) {}
  void read(const fs::path& frd) {
    const fs::path here = t.drive() / "r" / frd.parent_path().filename();
    fs::create_directories(here);
    for (const char* ext : {".inp", ".frd"}) {
      const fs::path f = frd.parent_path() / (frd.stem().string() + ext);
      fs::copy_file(f, here / f.filename(), fs::copy_options::overwrite_existing);
    }
    answering(here / frd.filename(), [&] { t.menu("Dread")->trigger(); });
    settle(200);
    post = &t.window("Form11");
  }
  void draw() {
    answering({}, [&] { click(find<QWidget>(*post, "b_button")); });
    settle(100);
  }
};

// The cantilever's deck from its script, solved by ccx.
fs::path cantilever() {
  static fs::path frd;
  if (!frd.empty()) return frd;
  ProgramUnderTest t;
  t.start();
  const fs::path script = t.copy_in(fs::path(KV_TEST_DATA) / "e2e" / "cantilever.kva");
  t.run_script(script);
  const fs::path deck = script.parent_path() / "cantilever.inp";
  answering(deck, [&] { t.menu("Output_2")->trigger(); });
  frd = solved("cantilever", deck);
  return frd;
}

TEST(PostPanel, TheContourStaysThroughEveryViewChangeAndTheDeformedShape) {
  if (!have_ccx()) GTEST_SKIP() << "no CalculiX solver";
  const fs::path frd = cantilever();
  ResultRead r;
  r.read(frd);
  Session& s = r.t.session();
  ASSERT_TRUE(r.post->isVisible());
  pick(find<QComboBox>(*r.post, "post_koumoku_combo"), QStringLiteral("SXX"));
  r.draw();
  const QRect legend = legend_rect(s);
  auto check = [&](const std::string& what, const QImage& before) {
    const QImage now = r.t.picture();
    const PictureStats st = measure(now, legend);
    EXPECT_GE(st.colours_outside, 2) << "after " << what << ": the model is not coloured";
    EXPECT_GE(st.colours_inside, 5) << "after " << what << ": no legend";
    EXPECT_TRUE(st.drawn.isValid()) << what;
    if (!before.isNull()) {
      EXPECT_NE(now, before) << what << " changed nothing";
    }
    return now;
  };
  QImage last = check("分布描画", {});
  shot("views_contour");
  QWidget& form7 = r.t.window("Form7");
  struct Step {
    std::string what;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"上面", [&] { click(find<QWidget>(form7, "Panel09")); }},
      {"正面", [&] { click(find<QWidget>(form7, "Panel13")); }},
      {"左側", [&] { click(find<QWidget>(form7, "Panel11")); }},
      {"X+", [&] { click(find<QWidget>(form7, "BitBtn1")); }},
      {"a drag", [&] {
         const QRect d = measure(r.t.picture(), legend).drawn;
         drag_view(r.form1, d.center(), d.center() + QPoint(160, 90));
       }},
      {"zoom", [&] { click(find<QWidget>(r.form1, "BitBtn1")); }},
      {"変形図", [&] {
         auto* mag = find<QLineEdit>(*r.post, "heni_e");
         mag->setText(QStringLiteral("200"));
         emit mag->textEdited(mag->text());
         click(find<QWidget>(*r.post, "Panel1"));
       }},
      {"元の図", [&] { click(find<QWidget>(*r.post, "Panel2")); }},
  };
  int k = 0;
  for (const Step& st : steps) {
    st.act();
    settle(100);
    last = check(st.what, last);
    shot("views_" + std::to_string(++k));
  }
  EXPECT_TRUE(s.contour.contour_active);
}

TEST(PostPanel, ASecondReadDrawsWithItsOwnScaleAndLegend) {
  if (!have_ccx()) GTEST_SKIP() << "no CalculiX solver";
  const fs::path first = cantilever();
  const fs::path second = solved("thermomech", ccx_example("thermomech"));
  ResultRead r;
  r.read(first);
  Session& s = r.t.session();
  pick(find<QComboBox>(*r.post, "post_koumoku_combo"), QStringLiteral("UZ"));
  r.draw();
  const QRect legend = legend_rect(s);
  ASSERT_GE(measure(r.t.picture(), legend).colours_inside, 5);
  r.read(second);
  shot("second_read");
  // Nothing of the first result's distribution is left on the screen or in the panel.
  EXPECT_LE(measure(r.t.picture(), legend).colours_inside, 1) << "the first result's legend stays";
  EXPECT_FALSE(s.contour.contour_active);
  EXPECT_EQ(find<QLineEdit>(*r.post, "Edit2")->text(), QStringLiteral("0"));
  EXPECT_EQ(find<QLineEdit>(*r.post, "Edit3")->text(), QStringLiteral("0"));
  // Drawn as it stands, the item the read chose spans the whole scale.
  r.draw();
  shot("second_read_drawn");
  const PictureStats st = measure(r.t.picture(), legend);
  EXPECT_GE(st.colours_outside, 5) << "the second result's picture is nearly one colour";
  EXPECT_GE(st.colours_inside, 5);
  const auto& c = s.contour.cont_range;
  EXPECT_DOUBLE_EQ(c[4], c[1]);
  EXPECT_NEAR(c[6], c[3], 1e-9 * std::max(1.0, std::fabs(c[3])));
  // The legend is the drawn item's: its caption is the item chosen.
  EXPECT_EQ(s.contour.item, s.sel.post.post_item);
}

TEST(PostPanel, EveryStepOfAResultWithSeveralIsChosenAndDrawn) {
  if (!have_ccx()) GTEST_SKIP() << "no CalculiX solver";
  const fs::path frd = solved("thermomech", ccx_example("thermomech"));
  const auto temps = frd_blocks(frd, "NDTEMP");
  const auto disp = frd_blocks(frd, "DISP");
  ASSERT_EQ(temps.size(), 3u);
  ResultRead r;
  r.read(frd);
  Session& s = r.t.session();
  QWidget* group = find<QWidget>(*r.post, "BPanel4");
  ASSERT_TRUE(group && group->isVisible()) << "no step group";
  auto* iter = find<QComboBox>(*r.post, "Iter");
  ASSERT_EQ(iter->count(), 3);
  shot("steps_read");
  std::vector<QImage> pictures;
  for (int step = 1; step <= 3; ++step) {
    pick(iter, iter->itemText(step - 1));
    answering({}, [&] { click(find<QWidget>(*r.post, "Panel5")); });
    pick(find<QComboBox>(*r.post, "post_koumoku_combo"), QStringLiteral("温度"));
    r.draw();
    EXPECT_LT(differs_from(s, temps[static_cast<std::size_t>(step - 1)]), 1e-6) << "step " << step;
    EXPECT_GE(measure(r.t.picture(), legend_rect(s)).colours_outside, 4) << "step " << step;
    pictures.push_back(r.t.picture());
    shot("steps_" + std::to_string(step));
    // The steps with displacements show theirs.
    if (disp[static_cast<std::size_t>(step - 1)].empty()) continue;
    pick(find<QComboBox>(*r.post, "post_koumoku_combo"), QStringLiteral("UX"));
    r.draw();
    EXPECT_LT(differs_from(s, disp[static_cast<std::size_t>(step - 1)]), 1e-9) << "UX of step " << step;
  }
  EXPECT_NE(pictures[0], pictures[1]);
  // The movie plays them all and ends on the last.
  pick(find<QComboBox>(*r.post, "post_koumoku_combo"), QStringLiteral("温度"));
  r.draw();
  auto* first = find<QLineEdit>(*r.post, "E_STAR");
  auto* last = find<QLineEdit>(*r.post, "E_ENDS");
  auto* inc = find<QLineEdit>(*r.post, "E_STEP");
  for (auto [e, v] : {std::pair{first, "1"}, std::pair{last, "3"}, std::pair{inc, "1"}}) {
    e->setText(QString::fromLatin1(v));
    emit e->textEdited(e->text());
  }
  answering({}, [&] { click(find<QWidget>(*r.post, "D_PaneL")); });
  settle(200);
  EXPECT_EQ(s.post.iter_before, 3);
  EXPECT_LT(differs_from(s, temps[2]), 1e-6) << "the movie's last picture is not the last step's";
  EXPECT_GE(measure(r.t.picture(), legend_rect(s)).colours_outside, 4);
  shot("steps_movie");
}

TEST(PostPanel, EachShellSurfaceDrawsItsOwnValues) {
  if (!have_ccx()) GTEST_SKIP() << "no CalculiX solver";
  const fs::path frd = solved("leifer2", ccx_example("leifer2"));
  ResultRead r;
  r.read(frd);
  Session& s = r.t.session();
  auto* side = find<QComboBox>(*r.post, "ura_omo_combo");
  ASSERT_TRUE(side->isVisible()) << "no surface choice";
  pick(find<QComboBox>(*r.post, "post_koumoku_combo"), QStringLiteral("SXX"));
  // ccx's values of each surface: top, bottom, middle.
  const auto layers = shell_layers(frd);
  const auto sxx = frd_blocks(frd, "STRESS");
  ASSERT_EQ(sxx.size(), 1u);
  std::vector<std::pair<double, double>> expected;
  for (int layer : {1, 0, 2}) {
    double lo = 1e30, hi = -1e30;
    for (int n : layers[static_cast<std::size_t>(layer)]) lo = std::min(lo, sxx[0].at(n)), hi = std::max(hi, sxx[0].at(n));
    expected.emplace_back(lo, hi);
  }
  std::vector<std::pair<double, double>> ranges;
  const QString surfaces[] = {QStringLiteral("表"), QStringLiteral("裏"), QStringLiteral("中立面")};
  const char* names[] = {"top", "bottom", "middle"};
  for (int k = 0; k < 3; ++k) {
    pick(side, surfaces[k]);
    r.draw();
    const PictureStats st = measure(r.t.picture(), legend_rect(s));
    EXPECT_GE(st.colours_outside, 4) << names[k] << ": the model is not coloured";
    EXPECT_GE(st.colours_inside, 5) << names[k];
    ranges.emplace_back(s.contour.cont_range[1], s.contour.cont_range[3]);
    EXPECT_NEAR(ranges.back().first, expected[static_cast<std::size_t>(k)].first, 1e-6) << names[k];
    EXPECT_NEAR(ranges.back().second, expected[static_cast<std::size_t>(k)].second, 1e-6) << names[k];
    shot(std::string("surface_") + names[k]);
  }
  EXPECT_NE(ranges[0], ranges[1]) << "the top and the bottom show the same values";
}

TEST(PostPanel, TheScaleBoxesShowTheirValuesWithTheSign) {
  if (!have_ccx()) GTEST_SKIP() << "no CalculiX solver";
  const fs::path frd = cantilever();
  ResultRead r;
  r.read(frd);
  Session& s = r.t.session();
  pick(find<QComboBox>(*r.post, "post_koumoku_combo"), QStringLiteral("SXX"));
  r.draw();
  ASSERT_LT(s.contour.cont_range[4], 0);
  for (const char* name : {"Edit2", "Edit3"}) {
    auto* e = find<QLineEdit>(*r.post, name);
    // The start of the value is in sight.
    EXPECT_EQ(e->cursorPosition(), 0) << name << " " << e->text().toStdString();
    const double v = e->text().toDouble();
    EXPECT_NEAR(v, s.contour.cont_range[name[4] == '2' ? 4 : 5], 1e-4 * std::max(1.0, std::fabs(v))) << name;
  }
  EXPECT_TRUE(find<QLineEdit>(*r.post, "Edit2")->text().startsWith(QLatin1Char('-')));
  shot("scale_boxes");
}


// The data caption's frame drawn: the top edge of its box a black line.
bool caption_drawn(const QImage& picture, const QRect& r) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  if (!img.rect().contains(r)) return false;
  int black = 0;
  for (int x = r.left(); x <= r.right(); ++x) black += (img.pixel(x, r.top()) & 0xFFFFFF) == 0;
  return black >= r.width() * 9 / 10;
}

TEST(PostPanel, AScriptRunAfterAReadShowsTheNewModelsTitleCountsAndCaptions) {
  if (!have_ccx()) GTEST_SKIP() << "no CalculiX solver";
  const fs::path frd = cantilever();
  ResultRead r;
  r.read(frd);
  Session& s = r.t.session();
  pick(find<QComboBox>(*r.post, "post_koumoku_combo"), QStringLiteral("SXX"));
  r.draw();
  auto* counts = find<QLabel>(r.form1, "StatusBar1_panel1");
  ASSERT_TRUE(counts->text().startsWith(QStringLiteral("節点=44 "))) << counts->text().toStdString();
  const results::TCaptionBox& b = s.contour.fname_box;
  const QRect caption(b.left, b.top, b.width, b.height);
  ASSERT_TRUE(caption_drawn(r.t.picture(), caption)) << "no data caption after the read";
  r.t.run_script(r.t.copy_in(example("beam.kva")));
  settle(200);
  shot("run_after_read");
  EXPECT_FALSE(r.post->isVisible());
  EXPECT_FALSE(r.form1.windowTitle().contains(QStringLiteral("ポスト処理"))) << r.form1.windowTitle().toStdString();
  EXPECT_TRUE(counts->text().startsWith(QStringLiteral("節点=12 "))) << counts->text().toStdString();
  EXPECT_FALSE(caption_drawn(r.t.picture(), caption)) << "the read's data caption stays";
  // Nor does it come back at the next drawing.
  click(find<QWidget>(r.t.window("Form7"), "Panel13"));
  EXPECT_FALSE(caption_drawn(r.t.picture(), caption)) << "the read's data caption is drawn again";
  shot("run_after_read_redrawn");
}

// The graph window opened again and again without tables says so once.
TEST(PostPanel, TheGraphWindowTellsOfNoTablesOnce) {
  ProgramUnderTest t;
  t.start();
  t.run_script(t.copy_in(example("beam.kva")));
  for (int i = 0; i < 3; ++i) {
    answering({}, [&] { t.menu("h_Graph")->trigger(); });
    settle(50);
  }
  const QString title = t.window("Form10").windowTitle();
  EXPECT_EQ(title.count(QStringLiteral("( No Table Data )")), 1) << title.toStdString();
}

// In English the marker group's vertical caption is English too.
TEST(PostPanel, TheEnglishPanelCaptionsTheMarkerInEnglish) {
  if (!have_ccx()) GTEST_SKIP() << "no CalculiX solver";
  const fs::path frd = cantilever();
  ResultRead r(true);
  r.read(frd);
  auto caption = [&] {
    QString c;
    for (const char* name : {"Label9", "Label10", "Label11", "Label12"}) c += find<QLabel>(*r.post, name)->text();
    return c;
  };
  EXPECT_EQ(caption(), QStringLiteral("MAX"));
  r.draw();
  auto* rank = find<QLineEdit>(*r.post, "Edit4");
  rank->setText(QStringLiteral("-1"));
  emit rank->editingFinished();
  QApplication::processEvents();
  EXPECT_EQ(caption(), QStringLiteral("MIN"));
}

// A help example run after a read: the example's model with its own title,
// counts, captions and parameter row.
TEST(PostPanel, AHelpExampleRunAfterAReadShowsTheExamplesModel) {
  if (!have_ccx()) GTEST_SKIP() << "no CalculiX solver";
  const fs::path frd = cantilever();
  ResultRead r;
  r.read(frd);
  Session& s = r.t.session();
  pick(find<QComboBox>(*r.post, "post_koumoku_combo"), QStringLiteral("SXX"));
  r.draw();
  const results::TCaptionBox& b = s.contour.fname_box;
  const QRect caption(b.left, b.top, b.width, b.height);
  ASSERT_TRUE(caption_drawn(r.t.picture(), caption)) << "no data caption after the read";
  r.t.menu("HELP_EX")->trigger();
  settle(300);
  QWidget& help = r.t.window("HELP");
  auto* examples = help.findChild<QListWidget*>(QStringLiteral("ListBox4"));
  ASSERT_TRUE(examples && examples->isVisible());
  auto run = [&](const QString& name) {
    QListWidgetItem* item = nullptr;
    for (int i = 0; i < examples->count() && !item; ++i)
      if (examples->item(i)->text().trimmed() == name) item = examples->item(i);
    ASSERT_NE(item, nullptr) << name.toStdString();
    examples->setCurrentItem(item);
    answering({}, [&] { emit examples->itemClicked(item); });
    settle(300);
  };
  run(QStringLiteral("平板"));
  shot("help_example_after_read");
  EXPECT_FALSE(r.post->isVisible());
  EXPECT_FALSE(r.form1.windowTitle().contains(QStringLiteral("ポスト処理"))) << r.form1.windowTitle().toStdString();
  auto* counts = find<QLabel>(r.form1, "StatusBar1_panel1");
  EXPECT_TRUE(counts->text().startsWith(QStringLiteral("節点=231 "))) << counts->text().toStdString();
  EXPECT_FALSE(caption_drawn(r.t.picture(), caption)) << "the read's data caption stays";
  // The parameter row names the example's parameters.
  auto* row = find<QComboBox>(r.form1, "para_combo");
  EXPECT_EQ(row->currentText(), QStringLiteral("Size"));
  EXPECT_GE(row->findText(QStringLiteral("Mesh")), 0);
  run(QStringLiteral("シェルパイプ"));
  EXPECT_EQ(row->currentText(), QStringLiteral("Pipe"));
  EXPECT_LT(row->findText(QStringLiteral("Size")), 0) << "the first example's parameters stay";
}


// ccx's results of a deck given as text.
fs::path solved_deck(const std::string& name, const std::string& deck) {
  static TempDir* decks = new TempDir;
  const fs::path f = decks->path() / (name + ".inp");
  if (!fs::exists(f)) write_all(f, deck);
  return solved(name, f);
}

// The cube of the README: fixed at the bottom, pulled up at the top. Under
// UX its side y = 1 has the corner values 0, 0, -a, +a: the sign changes
// across the face's diagonal.
fs::path readme_cube() {
  return solved_deck("first",
                     "*HEADING\nfirst script\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
                     "*ELEMENT,TYPE=C3D8,ELSET=EALL\n1,1,2,3,4,5,6,7,8\n*NSET,NSET=BOTTOM\n1,2,3,4\n*NSET,NSET=TOP\n5,6,7,8\n"
                     "*MATERIAL,NAME=STEEL\n*ELASTIC\n210000.,0.3\n*SOLID SECTION,ELSET=EALL,MATERIAL=STEEL\n*STEP\n*STATIC\n"
                     "*BOUNDARY\nBOTTOM,1,3\n*CLOAD\nTOP,3,100.\n*NODE FILE\nU\n*END STEP\n");
}

// A plate of four shells fixed along x = 0 under a pressure (*DLOAD): the
// read makes a face set of the loaded faces.
fs::path pressed_plate() {
  return solved_deck("pressed",
                     "*NODE\n1,0,0,0\n2,1,0,0\n3,2,0,0\n4,0,1,0\n5,1,1,0\n6,2,1,0\n7,0,2,0\n8,1,2,0\n9,2,2,0\n"
                     "*ELEMENT,TYPE=S4,ELSET=EALL\n1,1,2,5,4\n2,2,3,6,5\n3,4,5,8,7\n4,5,6,9,8\n*NSET,NSET=FIX\n1,4,7\n"
                     "*MATERIAL,NAME=STEEL\n*ELASTIC\n210000.,0.3\n*SHELL SECTION,ELSET=EALL,MATERIAL=STEEL\n0.1\n"
                     "*STEP\n*STATIC\n*BOUNDARY\nFIX,1,6\n*DLOAD\nEALL,P,0.01\n*NODE FILE\nU\n*EL FILE\nS\n*END STEP\n");
}

bool coloured(QRgb c) {
  const int hi = std::max({qRed(c), qGreen(c), qBlue(c)}), lo = std::min({qRed(c), qGreen(c), qBlue(c)});
  return hi - lo > 60;
}

// The legend's swatch colours from the bottom up, read off the picture: the
// middle of the legend's columns that show the most colours, its blocks of
// one colour.
std::vector<QRgb> swatches(const QImage& img, const QRect& legend) {
  // A swatch is a block of one colour (text has no 5 x 5 block of one).
  auto block = [&](int x, int y) {
    if (x < 2 || y < 2 || x >= img.width() - 2 || y >= img.height() - 2) return false;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (img.pixel(x + dx, y + dy) != img.pixel(x, y)) return false;
    return true;
  };
  auto column = [&](int x) {
    std::vector<QRgb> out;
    for (int y = std::min(legend.bottom(), img.height() - 1); y >= std::max(legend.top(), 0); --y) {
      const QRgb c = img.pixel(x, y) | 0xFF000000u;
      if (coloured(c) && block(x, y) && (out.empty() || out.back() != c)) out.push_back(c);
    }
    return out;
  };
  int best = -1, right = -1;
  std::size_t most = 0;
  for (int x = std::max(legend.left(), 0); x <= std::min(legend.right(), img.width() - 1); ++x) {
    const std::size_t n = column(x).size();
    if (n > most) most = n, best = right = x;
    else if (n == most && right == x - 1) right = x;
  }
  if (best < 0) return {};
  return column((best + right) / 2);
}

struct Pt {
  double x, y;
};

// Inside the closed polygon p (odd-even).
bool inside_polygon(const std::vector<Pt>& p, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].y > y) != (p[j].y > y) && x < p[i].x + (y - p[i].y) * (p[j].x - p[i].x) / (p[j].y - p[i].y)) in = !in;
  return in;
}

// A shown face of the picture: its corners on the screen and their values.
struct ShownFace {
  std::vector<Pt> at;
  double v[4];
};

// The faces in the order they were painted (the last one in front).
std::vector<ShownFace> painted_faces(const Session& s) {
  const model::ModelStore& m = s.model;
  std::vector<ShownFace> out;
  for (int i = 1; i <= m.face_count + s.view_panel.look.axis_row_count; ++i) {
    const int q = m.sort_index[static_cast<std::size_t>(i)];
    if (q < 1 || q > m.face_count || !m.face_flag[static_cast<std::size_t>(q)][1]) continue;
    ShownFace f;
    for (int k = 0; k < 4; ++k) {
      const int r = std::abs(m.face_tab[static_cast<std::size_t>(q)][static_cast<std::size_t>(2 + k)]);
      f.at.push_back({m.node_xyz[static_cast<std::size_t>(r)][4], m.node_xyz[static_cast<std::size_t>(r)][5]});
      f.v[k] = m.plot_value[static_cast<std::size_t>(r)];
    }
    out.push_back(f);
  }
  return out;
}

// Every band on the model has the colour of the legend's swatch of its
// range: points in the middle of a band, inside one triangle of a face
// in front (split on the diagonal with the larger value difference, the
// value linear on it), away from lines, edges and captions, checked against
// the swatch read off the legend. Returns the points checked; adds the bands
// met to `bands`.
int bands_match_legend(const Session& s, const QImage& img, const std::string& what, std::set<int>& bands) {
  const QRect legend = legend_rect(s);
  const results::TCaptionBox& mm = s.contour.maxmin_box;
  const QRect maxmin(mm.left, mm.top, mm.width, mm.height);
  const results::TCaptionBox& fb = s.contour.fname_box;
  const QRect caption(fb.left, fb.top, fb.width, fb.height);
  const std::vector<QRgb> sw = swatches(img, legend);
  const auto& c = s.contour.cont_range;
  const int n = results::band_count(s.contour);
  const double m0 = c[4], w = c[5];
  EXPECT_EQ(static_cast<int>(sw.size()), n) << what << ": swatches on the legend " << [&] {
    std::ostringstream o;
    for (QRgb c : sw) o << std::hex << (c & 0xFFFFFF) << " ";
    return o.str();
  }();
  if (static_cast<int>(sw.size()) != n || w <= 0) return 0;
  const std::vector<ShownFace> faces = painted_faces(s);
  int checked = 0, wrong = 0;
  for (std::size_t f = 0; f < faces.size(); ++f) {
    const ShownFace& F = faces[f];
    const bool turn = std::fabs(F.v[3] - F.v[1]) > std::fabs(F.v[2] - F.v[0]);
    const int tris[2][3] = {{0, 1, 2}, {2, 3, 0}};
    for (const auto& t0 : tris) {
      int t[3];
      for (int k = 0; k < 3; ++k) t[k] = turn ? (t0[k] + 3) % 4 : t0[k];
      for (int a = 1; a < 20; ++a)
        for (int b = 1; a + b < 20; ++b) {
          const double la = a / 20.0, lb = b / 20.0, lc = 1 - la - lb;
          const double x = la * F.at[t[0]].x + lb * F.at[t[1]].x + lc * F.at[t[2]].x;
          const double y = la * F.at[t[0]].y + lb * F.at[t[1]].y + lc * F.at[t[2]].y;
          const double v = la * F.v[t[0]] + lb * F.v[t[1]] + lc * F.v[t[2]];
          const double pos = (v - m0) / w;  // band index from 0
          const int j = static_cast<int>(std::floor(pos));
          if (j < 0 || j >= n || std::fabs(pos - j - 0.5) > 0.2) continue;
          const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
          if (px < 2 || py < 2 || px >= img.width() - 2 || py >= img.height() - 2) continue;
          if (legend.adjusted(-3, -3, 3, 3).contains(px, py) || maxmin.adjusted(-3, -3, 3, 3).contains(px, py) ||
              caption.adjusted(-3, -3, 3, 3).contains(px, py))
            continue;
          // In front: no face painted later covers the point.
          bool covered = false;
          for (std::size_t g = f + 1; g < faces.size() && !covered; ++g) covered = inside_polygon(faces[g].at, x, y);
          if (covered) continue;
          // Away from lines and edges: the 5 x 5 pixels around are one colour.
          const QRgb here = img.pixel(px, py);
          bool even = true;
          for (int dy = -2; dy <= 2 && even; ++dy)
            for (int dx = -2; dx <= 2 && even; ++dx) even = img.pixel(px + dx, py + dy) == here;
          if (!even) continue;
          ++checked;
          bands.insert(j);
          if ((here | 0xFF000000u) != sw[static_cast<std::size_t>(j)] && ++wrong <= 5)
            ADD_FAILURE() << what << ": value " << v << " (band " << j + 1 << ") at (" << px << ", " << py << ") has colour "
                          << std::hex << here << ", its swatch " << sw[static_cast<std::size_t>(j)] << std::dec << [&] {
                               std::ostringstream o;
                               for (std::size_t g = 0; g < faces.size(); ++g)
                                 if (inside_polygon(faces[g].at, x, y))
                                   o << " face " << g << " v " << faces[g].v[0] << "," << faces[g].v[1] << "," << faces[g].v[2] << "," << faces[g].v[3] << " at " << faces[g].at[0].x << "," << faces[g].at[0].y << " " << faces[g].at[1].x << "," << faces[g].at[1].y << " " << faces[g].at[2].x << "," << faces[g].at[2].y << ";";
                               return o.str() + " f=" + std::to_string(f) + " of " + std::to_string(faces.size());
                             }();
        }
    }
  }
  return checked;
}

// White pixels inside the faces' outlines, two pixels in from them: on a
// convex body the faces in front cover the inside of every face's outline.
int white_inside_faces(const Session& s, const QImage& img) {
  const QRect legend = legend_rect(s);
  const results::TCaptionBox& b = s.contour.fname_box;
  const QRect caption(b.left, b.top, b.width, b.height);
  const results::TCaptionBox& mm = s.contour.maxmin_box;
  const QRect maxmin(mm.left, mm.top, mm.width, mm.height);
  int white = 0;
  for (const ShownFace& F : painted_faces(s)) {
    const QRectF box = QPolygonF({QPointF(F.at[0].x, F.at[0].y), QPointF(F.at[1].x, F.at[1].y), QPointF(F.at[2].x, F.at[2].y),
                                  QPointF(F.at[3].x, F.at[3].y)})
                           .boundingRect();
    for (int y = static_cast<int>(box.top()); y <= box.bottom(); ++y)
      for (int x = static_cast<int>(box.left()); x <= box.right(); ++x) {
        if (!img.rect().contains(x, y) || legend.contains(x, y) || caption.contains(x, y) || maxmin.contains(x, y)) continue;
        // Two pixels in: every point within two pixels is inside too.
        bool in = true;
        for (int d = 0; d < 8 && in; ++d) {
          static const int dx[8] = {-2, 2, 0, 0, -2, 2, -2, 2}, dy[8] = {0, 0, -2, 2, -2, -2, 2, 2};
          in = inside_polygon(F.at, x + 0.5 + dx[d], y + 0.5 + dy[d]);
        }
        if (in && (img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) ++white;
      }
  }
  return white;
}

// Each band of the contour is painted in the colour of the legend's swatch
// that labels its range, on the README cube and the cantilever, in both
// languages.
TEST(PostPanel, EveryBandHasTheColourOfItsLegendSwatch) {
  if (!have_ccx()) GTEST_SKIP() << "no CalculiX solver";
  struct Case {
    const char* name;
    fs::path frd;
    const char* item;
  };
  const Case cases[] = {{"cube", readme_cube(), "UX"}, {"cube", readme_cube(), "UZ"}, {"cantilever", cantilever(), "UZ"},
                        {"cantilever", cantilever(), "SXX"}};
  for (bool english : {false, true}) {
    ResultRead r(english);
    for (const Case& c : cases) {
      const std::string what = std::string(c.name) + " " + c.item + (english ? " (English)" : "");
      r.read(c.frd);
      Session& s = r.t.session();
      pick(find<QComboBox>(*r.post, "post_koumoku_combo"), QString::fromLatin1(c.item));
      r.draw();
      // As drawn and from three sides.
      QWidget& form7 = r.t.window("Form7");
      int checked = 0;
      std::set<int> bands;
      for (const char* view : {"", "Panel09", "Panel13", "Panel11"}) {
        if (*view) click(find<QWidget>(form7, view));
        checked += bands_match_legend(s, r.t.picture(), what + " " + view, bands);
        shot(std::string("bands_") + c.name + "_" + c.item + "_" + view + (english ? "_en" : ""));
      }
      EXPECT_GE(checked, 20) << what << ": points checked";
      EXPECT_GE(static_cast<int>(bands.size()), 2) << what << ": bands met";
    }
  }
}

// The README cube's side y = 1 under UX (its corner values change sign
// across the diagonal) is filled whole in every view and on the deformed
// shape.
TEST(PostPanel, AFaceWithASignChangeAcrossItsDiagonalHasNoHole) {
  if (!have_ccx()) GTEST_SKIP() << "no CalculiX solver";
  for (bool english : {false, true}) {
    ResultRead r(english);
    r.read(readme_cube());
    Session& s = r.t.session();
    pick(find<QComboBox>(*r.post, "post_koumoku_combo"), QStringLiteral("UX"));
    r.draw();
    QWidget& form7 = r.t.window("Form7");
    const std::pair<const char*, std::function<void()>> views[] = {
        {"drawn", [] {}},
        {"top", [&] { click(find<QWidget>(form7, "Panel09")); }},
        {"front", [&] { click(find<QWidget>(form7, "Panel13")); }},
        {"left", [&] { click(find<QWidget>(form7, "Panel11")); }},
        {"x+", [&] { click(find<QWidget>(form7, "BitBtn1")); }},
        {"turned", [&] {
           const QRect d = measure(r.t.picture(), legend_rect(s)).drawn;
           drag_view(r.form1, d.center(), d.center() + QPoint(-120, 70));
         }},
        {"deformed", [&] {
           auto* mag = find<QLineEdit>(*r.post, "heni_e");
           mag->setText(QStringLiteral("300"));
           emit mag->textEdited(mag->text());
           click(find<QWidget>(*r.post, "Panel1"));
         }},
    };
    for (const auto& [name, act] : views) {
      act();
      settle(100);
      const std::string what = std::string(name) + (english ? " (English)" : "");
      const QImage img = r.t.picture();
      ASSERT_TRUE(s.contour.contour_active) << what;
      EXPECT_EQ(white_inside_faces(s, img), 0) << what;
      std::set<int> bands;
      bands_match_legend(s, img, what, bands);
      shot(std::string("no_hole_") + name + (english ? "_en" : ""));
    }
  }
}

// The first column of a box's text as the screen shows it: the rows of its
// darkest pixels. A minus sign is one or two rows thin; a digit is tall.
int first_glyph_rows(QLineEdit* e) {
  const QImage img = on_x() ? screen_picture(QRect(e->mapToGlobal(QPoint(0, 0)), e->size()))
                            : e->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int x = 3; x < img.width() - 3; ++x) {
    int rows = 0;
    for (int y = 4; y < img.height() - 4; ++y) rows += qGray(img.pixel(x, y)) < 110;
    if (rows > 0) return rows;
  }
  return 0;
}

// The minimum box shows the start of its value, its sign first, after a
// click in it, a draw while it holds the focus, and the focus leaving it,
// also after a value typed into it.
TEST(PostPanel, ANumberBoxShowsTheStartOfItsValueWhateverItsFocus) {
  if (!have_ccx()) GTEST_SKIP() << "no CalculiX solver";
  for (bool english : {false, true}) {
    ResultRead r(english);
    r.read(cantilever());
    Session& s = r.t.session();
    pick(find<QComboBox>(*r.post, "post_koumoku_combo"), QStringLiteral("SXX"));
    r.draw();
    ASSERT_LT(s.contour.cont_range[4], 0);
    auto* low = find<QLineEdit>(*r.post, "Edit2");
    ASSERT_TRUE(low->text().startsWith(QLatin1Char('-'))) << low->text().toStdString();
    ASSERT_GT(low->fontMetrics().horizontalAdvance(low->text()), low->width() - 8) << "the value fits: nothing to scroll";
    const char* lang = english ? " (English)" : "";
    auto starts_with_minus = [&](const std::string& when) {
      // A loaded X server may not have drawn the box yet: wait for its text.
      int rows = first_glyph_rows(low);
      for (int waited = 0; rows == 0 && waited < 2000; waited += 50) {
        settle(50);
        rows = first_glyph_rows(low);
      }
      EXPECT_GE(rows, 1) << when << lang;
      EXPECT_LE(rows, 2) << when << lang << ": the box does not start with the sign, it shows "
                         << low->displayText().toStdString();
    };
    starts_with_minus("drawn");
    click(low);
    shot(std::string("box_clicked") + (english ? "_en" : ""));
    starts_with_minus("after a click in it");
    r.draw();
    shot(std::string("box_clicked_drawn") + (english ? "_en" : ""));
    starts_with_minus("after a draw with the focus in it");
    click(find<QLineEdit>(*r.post, "Edit1"));
    starts_with_minus("after the focus left it");
    // A value typed through the X server lands as typed, key after key, and
    // the box shows its start once the focus leaves it.
    click(low);
    const QString typed = QStringLiteral("-27878.7123");
    if (on_x() && fs::exists("/usr/bin/xdotool")) {
      run_program("/usr/bin/xdotool", {"key", "--clearmodifiers", "ctrl+a"});
      run_program("/usr/bin/xdotool", {"type", "--delay", "40", "--", typed.toStdString()});
    } else {
      type_into(low, typed);
    }
    settle(300);
    EXPECT_EQ(low->text(), typed) << lang;
    EXPECT_EQ(low->cursorPosition(), typed.size()) << lang << ": typing goes on at its end";
    shot(std::string("box_typed") + (english ? "_en" : ""));
    click(find<QLineEdit>(*r.post, "Edit1"));
    if (!on_x()) {
      // Off an X server no window is active, so a click moves no focus: the
      // box is told the focus left it, as the server's click tells it.
      QFocusEvent left(QEvent::FocusOut, Qt::MouseFocusReason);
      QApplication::sendEvent(low, &left);
    }
    shot(std::string("box_typed_left") + (english ? "_en" : ""));
    starts_with_minus("after a value typed in it and the focus leaving");
    r.draw();
    EXPECT_TRUE(low->text().startsWith(QStringLiteral("-27878.7"))) << low->text().toStdString();
    starts_with_minus("after a draw of the typed value");
  }
}

// After a read of a shell result with a pressure (*DLOAD), the face-set
// choice at the top of the view names its kinds in the window's language.
TEST(PostPanel, TheFaceSetChoiceNamesFacesAndElements) {
  if (!have_ccx()) GTEST_SKIP() << "no CalculiX solver";
  for (bool english : {false, true}) {
    ResultRead r(english);
    r.read(pressed_plate());
    settle(200);
    shot(std::string("face_set_choice") + (english ? "_en" : ""));
    QWidget* panel = find<QWidget>(r.form1, "men_setp");
    ASSERT_TRUE(panel && panel->isVisible()) << "no face-set panel";
    auto* kind = find<QComboBox>(r.form1, "combo_me");
    ASSERT_TRUE(kind && kind->isVisible());
    ASSERT_GE(kind->count(), 2);
    EXPECT_EQ(kind->itemText(0), english ? QStringLiteral("Face") : QStringLiteral("面"));
    EXPECT_EQ(kind->itemText(1), english ? QStringLiteral("Element") : QStringLiteral("要素"));
    for (int i = 0; i < kind->count(); ++i) EXPECT_FALSE(kind->itemText(i).contains(QChar(0xFFFD))) << i;
    auto* sets = find<QComboBox>(r.form1, "Combo_men");
    ASSERT_GE(sets->count(), 1);
    EXPECT_TRUE(sets->itemText(0).startsWith(QStringLiteral("*DLOAD"))) << sets->itemText(0).toStdString();
  }
}

// A selection from the filter bar raises 分布描画 and shows the chosen
// model, not the distribution, for the node and the element buttons.
TEST(PostPanel, AFilterBarSelectionReleasesTheContour) {
  if (!have_ccx()) GTEST_SKIP() << "no CalculiX solver";
  for (bool english : {false, true}) {
    for (const char* button : {"esel_b_1", "nsel_b_1"}) {
      const std::string what = std::string(button) + (english ? " (English)" : "");
      ResultRead r(english);
      // Head-on: turned, the x axis's arrow head counts as a second colour.
      head_on(r.t);
      r.read(cantilever());
      Session& s = r.t.session();
      pick(find<QComboBox>(*r.post, "post_koumoku_combo"), QStringLiteral("SXX"));
      r.draw();
      auto* draw = find<QFrame>(*r.post, "b_button");
      ASSERT_EQ(draw->frameShadow(), QFrame::Sunken) << what << ": 分布描画 is not down after the draw";
      const QRect legend = legend_rect(s);
      ASSERT_GE(measure(r.t.picture(), legend).colours_outside, 4) << what;
      click(find<QWidget>(r.t.window("Form4"), button));
      settle(200);
      shot("filter_releases_" + what.substr(0, 8) + (english ? "_en" : ""));
      EXPECT_EQ(draw->frameShadow(), QFrame::Raised) << what << ": 分布描画 stays down";
      EXPECT_FALSE(s.contour.contour_active) << what;
      const QImage now = r.t.picture();
      const PictureStats st = measure(now, legend);
      EXPECT_LE(st.colours_outside, 1) << what << ": the distribution is still drawn";
      if (!st.drawn.intersects(legend)) {
        EXPECT_EQ(st.colours_inside, 0) << what << ": the legend is still drawn";
      } else {
        // A small view: the model reaches into the legend's place, which
        // then may show the model's own colour and no other.
        EXPECT_EQ(measure(now).colours_outside, st.colours_outside) << what << ": the legend is still drawn";
      }
      // A view change after it draws the model, not the distribution.
      click(find<QWidget>(r.t.window("Form7"), "Panel13"));
      EXPECT_LE(measure(r.t.picture(), legend).colours_outside, 1) << what << ": the distribution is back";
    }
  }
}

}  // namespace
}  // namespace kv::test::e2e::post_views
