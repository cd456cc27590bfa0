// The post-processing picture as a user meets it on results ccx writes in
// the test: the contour through every view change, a second read, the steps
// of a result with several, the surfaces of a shell result and the numbers
// of the scale boxes. Under an X server (tests/e2e/desktop.sh) the clicks go
// through the server at the controls' places on the screen; KV_SHOT_DIR=<folder>
// keeps a screenshot of each stage.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "e2e/e2e_support.h"
#include "main_window/ui/main_window.h"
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

}  // namespace
}  // namespace kv::test::e2e::post_views
