// The post-processing panel on results ccx made: the draw button's range
// against the values ccx prints, the smallest-value marker, and a play of
// the eigenmodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "flows/result_read.h"
#include "import/reader_state.h"
#include "main_window/main_window_state.h"
#include "model/coords.h"
#include "platform/ui_host.h"
#include "results/contour_captions.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "results/post_panel_play.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::results {
namespace {

namespace fs = std::filesystem;

// Runs the installed ccx on small cantilever decks and holds the panel's state against what the
// solver itself produced. A test appends its own step to the common deck; run_and_read() writes
// it, runs ccx in the drive's folder r and loads the .frd through the normal result entry. One
// test compares the drawn range and the marker with the .dat table, the other plays three
// eigenmodes and records which were redrawn. Without ccx at this path the tests are skipped.
constexpr const char* kCcxPostPanelPeer = "/usr/bin/ccx";

// A beam of nx C3D8 bricks along x, clamped at x = 0.
std::string cantilever(int nx) {
  // Numbers run fastest along x, then y, then z. With nx = 8 a row along x holds 9 nodes, so id(0,
  // 1, 0) is 10 and the last node, id(8, 1, 1), is 36.
  auto id = [nx](int i, int j, int k) { return 1 + i + (nx + 1) * (j + 2 * k); };
  std::ostringstream o;
  o << "*NODE,NSET=NALL\n";
  for (int k = 0; k <= 1; ++k)
    for (int j = 0; j <= 1; ++j)
      for (int i = 0; i <= nx; ++i) o << id(i, j, k) << "," << i * 10 << "," << j * 10 << "," << k * 10 << "\n";
  o << "*ELEMENT,TYPE=C3D8,ELSET=EALL\n";
  // Each brick lists its k = 0 face in a circle and then the k = 1 face in the same turn, the node
  // order of C3D8. The first brick for nx = 8 is 1, 2, 11, 10, 19, 20, 29, 28.
  for (int i = 0; i < nx; ++i)
    o << i + 1 << "," << id(i, 0, 0) << "," << id(i + 1, 0, 0) << "," << id(i + 1, 1, 0) << "," << id(i, 1, 0) << ","
      << id(i, 0, 1) << "," << id(i + 1, 0, 1) << "," << id(i + 1, 1, 1) << "," << id(i, 1, 1) << "\n";
  o << "*NSET,NSET=FIX\n";
  for (int k = 0; k <= 1; ++k)
    for (int j = 0; j <= 1; ++j) o << id(0, j, k) << "\n";
  o << "*NSET,NSET=TIP\n";
  for (int k = 0; k <= 1; ++k)
    for (int j = 0; j <= 1; ++j) o << id(nx, j, k) << "\n";
  // The density matters to the eigenmode deck; the static one has no load that depends on mass.
  // The text stops before *STEP, so the caller must add one.
  o << "*MATERIAL,NAME=STEEL\n*ELASTIC\n210000.,0.3\n*DENSITY\n7.85e-9\n"
       "*SOLID SECTION,ELSET=EALL,MATERIAL=STEEL\n*BOUNDARY\nFIX,1,3\n";
  return o.str();
}

struct PanelPeer : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  PanelPeer() {
    EXPECT_TRUE(test::small_store(s, 5000, 20000, 8));
    s.app.eng_mode = true;
  }
  // The check sits here and not in the constructor because GTEST_SKIP returns from its function,
  // and a skip in SetUp keeps the test body from running.
  void SetUp() override {
    if (!fs::exists(kCcxPostPanelPeer)) GTEST_SKIP() << "no ccx installed";
  }
  void run_and_read(const std::string& job, const std::string& deck) {
    test::drive_file(drive.path(), "r/" + job + ".inp", deck);
    const test::ProcessResult r = test::run_program(kCcxPostPanelPeer, {"-i", job}, drive / "r");
    // A failed ASSERT leaves this function but not the test, so the callers assert again on what
    // was read.
    ASSERT_TRUE(fs::exists(drive / "r" / (job + ".frd"))) << r.out << r.err;
    // The parameter picture saved beside the data.
    test::drive_file(drive.path(), "r/" + job + ".jpg", "x");
    s.readers.result_file = "C:\\r\\" + job + ".frd";
    app::Read_Result(s);
  }
};

// Node number -> y displacement from the .dat's displacement table.
std::map<int, double> printed_uy(const std::string& dat) {
  std::map<int, double> out;
  std::istringstream in(dat);
  std::string line;
  bool table = false;
  while (std::getline(in, line)) {
    if (line.find("displacements") != std::string::npos) {
      table = true;
      continue;
    }
    std::istringstream f(line);
    int n = 0;
    double x = 0, y = 0, z = 0;
    // Blank lines and headings do not give four numbers and are passed over. The flag is not reset
    // after the table, so a second table of the same form would overwrite these values.
    if (table && (f >> n >> x >> y >> z)) out[n] = y;
  }
  return out;
}

TEST_F(PanelPeer, DrawButtonRangeIsWhatCcxPrints) {
  run_and_read("beam", cantilever(8) + "*STEP\n*STATIC\n*CLOAD\nTIP,2,-250.\n*NODE FILE\nU\n*NODE PRINT,NSET=NALL\nU\n*END STEP\n");
  const std::map<int, double> uy = printed_uy(test::read_all(drive / "r" / "beam.dat"));
  // 9 * 2 * 2 nodes for eight bricks.
  ASSERT_EQ(uy.size(), 36u);
  const auto [lo, hi] = std::minmax_element(uy.begin(), uy.end(), [](auto& a, auto& b) { return a.second < b.second; });
  ui.notices.clear();
  set_post_item(s, "UY");
  s.sel.sel_rec.sel_count = 0;
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  // The view's filter pass shows every element and counts the shown nodes;
  // the step is set (設定).
  for (int e = 1; e <= s.model.elem_count; ++e) s.model.elem_flag[static_cast<std::size_t>(e)][1] = true;
  s.sel.sel_rec.shown_nodes = s.model.node_count;
  s.post.iter_text = s.post.iter_items.at(0);
  Panel5Click(s);
  EXPECT_FALSE(s.post.panel5_raised);
  b_buttonClick(s);
  EXPECT_TRUE(ui.notices.empty()) << ui.notices.front();
  EXPECT_EQ(pp.contour_draws, 1);
  EXPECT_EQ(s.sel.sel_rec.sel_count, 36);
  // The .frd holds six significant digits, the .dat seven.
  auto tol = [](double v) { return 1e-12 + 2e-5 * std::abs(v); };
  EXPECT_NEAR(s.contour.cont_range[1], lo->second, tol(lo->second));
  EXPECT_NEAR(s.contour.cont_range[3], hi->second, tol(hi->second));
  // Rank -1 marks the node of the smallest value.
  pp.edit4 = "1";
  // From 1 the first step down gives 0, which shows no marker, and the second gives -1.
  rank_step(s, -1);
  rank_step(s, -1);
  ASSERT_EQ(s.contour.maxmin_rank, -1);
  s.contour.item = "UY";
  const MarkerPlan plan = plan_max_min(s.contour, s.model, s.sel.sel_rec.sel_count, true, false);
  ASSERT_EQ(plan.caption.rfind("Min.", 0), 0u) << plan.caption;
  const std::size_t at = plan.caption.find(" Node=");
  ASSERT_NE(at, std::string::npos) << plan.caption;
  const int node = std::stoi(plan.caption.substr(at + 6));
  ASSERT_EQ(uy.count(node), 1u) << plan.caption;
  // The node's value is compared, not its number, since several tip nodes can share the smallest
  // deflection.
  EXPECT_NEAR(uy.at(node), lo->second, tol(lo->second)) << plan.caption;
}

TEST_F(PanelPeer, ModesPlayedOneByOne) {
  run_and_read("modes", cantilever(12) + "*STEP\n*FREQUENCY\n3\n*NODE FILE\nU\n*END STEP\n");
  ASSERT_EQ(s.post.iter_items.size(), 3u);
  std::vector<int> shown;
  // iter_index counts from 0, while the entries e_star and e_ends count from 1.
  s.post.redraw_deformed = [&](Session& t) { shown.push_back(t.post.iter_index + 1); };
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  s.post.e_star = "1", s.post.e_ends = "3", s.post.e_step = "1";
  D_PaneLClick(s);
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(pp.d_panel.pressed);
  EXPECT_FALSE(s.post.teisi_shown);
  EXPECT_FALSE(s.status.stop_button_shown);
  shown.clear();
  s.post.e_star = "5", s.post.e_ends = "3";
  D_PaneLClick(s);
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(pp.d_panel.pressed);
}

}  // namespace
}  // namespace kv::results
