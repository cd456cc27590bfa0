#include "common/view_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "common/window_asks.h"
#include "main_window/main_window_state.h"
#include "main_window/output_display.h"
#include "model/coords.h"
#include "model/view_transform.h"
#include "script/script_state.h"
#include "script/solver_pick.h"
#include "session/session.h"
#include "support/script_run.h"
#include "support/test_support.h"

namespace kv::model {

using namespace app;
namespace {

using VR = ViewRecord;

class ViewFit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::small_store(s, 50, 100));
    script::reset_for_run(s);
    s.view_panel.hooks.byouga_x = [this] { ++redraws; };
  }
  int node(double x, double y, double z, bool chosen = false, bool shown = true) {
    const int r = ++s.model.node_count;
    s.model.node_num[r] = r;
    set_node_index(s.model, r, r);
    s.model.node_xyz[r] = {0, x, y, z, 0, 0, 0};
    s.model.node_flag[r][1] = chosen;
    s.model.shown_flag[r][1] = shown;
    return r;
  }
  double& rec(int k) { return s.view_panel.geo.rec.view_set[k]; }
  void angles(double a, double b, double c) {
    auto& r = s.view_panel.geo.rec.view_rot;
    r[1][1] = a, r[2][1] = b, r[3][1] = c;
  }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  int redraws = 0;
};

TEST_F(ViewFit, FocusCentresNodesFarFromTheOrigin) {
  for (double x : {200000.0, 200004.0, 200010.0}) node(x, -7, 0, true);
  node(0, 0, 0);  // not chosen
  Auto_Focus_m(s, 1);
  EXPECT_DOUBLE_EQ(rec(VR::kCentreX), 200005.0);
  EXPECT_DOUBLE_EQ(rec(VR::kCentreY), -7.0);
}

// With the deformed view on, 変位考慮 centres the displaced shape and
// 変位未考慮 the undisplaced one.
TEST_F(ViewFit, TheDisplacementChoiceDecidesWhichShapeFocusCentres) {
  for (double x : {0.0, 10.0}) node(x, 0, 0, true);
  for (int r = 1; r <= 2; ++r) s.model.node_vec[r][1] = 4, s.model.node_vec[r][2] = 2;
  s.view_panel.geo.rec.view_ofs[1] = s.view_panel.geo.rec.view_ofs[2] = 10;  // the deformation scale
  s.model.post_panel_shown = true;
  displacement_click(s, true);
  Auto_Focus_m(s, 1);
  EXPECT_DOUBLE_EQ(rec(VR::kCentreX), 45.0);
  EXPECT_DOUBLE_EQ(rec(VR::kCentreY), 20.0);
  displacement_click(s, false);
  Auto_Focus_m(s, 1);
  EXPECT_DOUBLE_EQ(rec(VR::kCentreX), 5.0);
  EXPECT_DOUBLE_EQ(rec(VR::kCentreY), 0.0);
}

TEST_F(ViewFit, FocusFallsBackToShownNodesAndSnapsSmallCentres) {
  node(-1, 0.004, 0, false, true);
  node(1.004, 4, 0, false, true);
  node(50, 50, 0, false, false);
  s.view_panel.draw_mode = 11;  // mode 1: nothing chosen
  Auto_Focus(s);
  EXPECT_EQ(rec(VR::kCentreX), 0.0);  // 0 below sel_tol becomes exactly 0
  EXPECT_DOUBLE_EQ(rec(VR::kCentreY), 2.002);
  // With nothing shown either, mode 2 centres on (0, 0).
  for (int i = 1; i <= 3; ++i) s.model.shown_flag[i][1] = false;
  rec(VR::kCentreX) = 9;
  Auto_Focus_m(s, 2);
  EXPECT_EQ(rec(VR::kCentreX), 0.0);
}

TEST_F(ViewFit, FocusStandsStillWhileSolverRunsAreOpen) {
  node(10, 10, 0, true);
  s.solver_pick.run_open = true;
  Auto_Focus_m(s, 1);
  EXPECT_EQ(rec(VR::kCentreX), 0.0);
  s.solver_pick.qlarin_chosen = true;  // the sibling suite's solver lifts the guard
  Auto_Focus_m(s, 1);
  EXPECT_EQ(rec(VR::kCentreX), 10.0);
}

TEST_F(ViewFit, FitFillsThreeQuartersOfTheWindowAndCapsModeOne) {
  node(0, 0, 0), node(10, 5, 2);
  struct Case {
    int mode;
    double w, h, before, scale;
  } cases[] = {
      {1, 1000, 700, 10, 73.125},                 // all nodes: nothing chosen
      {2, 425, 145, 10, 15},                      // (145 - 45) / 5 is the smaller
      {1, 1e9, 1e9, 10, 100000},                  // capped
      {2, 1e9, 1e9, 10, 0.75 * (1e9 - 25) / 10},  // mode 2 has no cap
      {3, 1000, 700, 123456, 123456},             // other modes only re-project
  };
  for (const Case& c : cases) {
    s.win.main_width = static_cast<int>(c.w), s.win.main_height = static_cast<int>(c.h);
    rec(VR::kScale) = c.before;
    Auto_Size_m(s, c.mode);
    EXPECT_DOUBLE_EQ(rec(VR::kScale), c.scale) << c.mode << " " << c.w;
  }
}

// In a window shorter than 700 px the panels over the view leave it a band
// of rows, which may depend on the columns the model takes (a panel below
// the view's right part): a fitted model reaching under them moves into the
// band, shrinks only as far as it must, and moves left, no further than it
// must, where that lets it shrink less. One clear of them, or in a 700 px window,
// stays as fitted. A panel opening after the fit does the same to the drawn
// model and draws it again, only when it moved.
TEST_F(ViewFit, AFittedModelKeepsClearOfThePanelsOverTheView) {
  node(0, 0, 0), node(10, 5, 2);
  s.win.main_width = 1000;  // the fit's scale 73.125: the model 731 x 366 px
  struct Case {
    const char* what;
    int height;             // the window's
    double oy;              // the picture row of the model's centre
    int top, foot;          // the band
    int right_from, right_foot;  // a panel below the columns from right_from on
    bool moves, shrinks, to_left;
    bool turned = false;    // seen at the first start's angles
  } cases[] = {
      {"clear", 600, 200, 0, 700, 10000, 0, false, false, false},
      {"reaching above", 600, 150, 100, 600, 10000, 0, true, false, false},
      {"reaching below", 600, 550, 100, 600, 10000, 0, true, false, false},
      {"taller than the band", 600, 200, 100, 300, 10000, 0, true, true, false},
      {"a panel below the right part", 600, 300, 100, 600, 800, 350, true, false, true},
      {"a panel below most of it", 600, 300, 100, 600, 700, 350, true, true, true},
      {"a panel below the left part too", 600, 300, 100, 600, 100, 350, true, true, false},
      {"a 700 px window", 700, 200, 100, 300, 10000, 0, false, false, false},
      {"turned, taller than the band", 600, 200, 100, 300, 10000, 0, true, true, false, true},
      {"turned, a panel below the right part", 600, 300, 100, 600, 800, 350, true, false, true, true},
  };
  const auto band_of = [](const Case& c, int left, int right) {
    (void)left;
    return std::pair{c.top, right > c.right_from ? std::min(c.foot, c.right_foot) : c.foot};
  };
  const auto lo_hi = [&](int k) {
    return std::pair{std::min(s.model.node_xyz[1][k], s.model.node_xyz[2][k]), std::max(s.model.node_xyz[1][k], s.model.node_xyz[2][k])};
  };
  WindowAsks& asks = s.part<WindowAsks>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.win.main_height = c.height;
    angles(c.turned ? 10 : 0, c.turned ? 160 : 0, 0);
    s.view_panel.geo.rec.view_ofs[4] = 500, s.view_panel.geo.rec.view_ofs[5] = c.oy;
    const auto fit = [&] {
      rec(VR::kCentreX) = 5, rec(VR::kCentreY) = 2.5;
      Auto_Size_m(s, 2);
    };
    asks.view_band = nullptr;
    fit();
    const double fitted = rec(VR::kScale);
    const auto [fx0, fx1] = lo_hi(4);
    const auto [fy0, fy1] = lo_hi(5);
    // At the fit, and drawn plainly with the panel opening after it: the same.
    for (const bool after : {false, true}) {
      SCOPED_TRACE(after ? "a panel opened after the fit" : "at the fit");
      asks.view_band = after ? nullptr : std::function<std::pair<int, int>(Session&, int, int)>(
                                             [&](Session&, int l, int r) { return band_of(c, l, r); });
      fit();
      if (after) {
        asks.view_band = [&](Session&, int l, int r) { return band_of(c, l, r); };
        redraws = 0;
        keep_model_clear(s);
        EXPECT_EQ(redraws, c.moves ? 1 : 0);
      }
      const auto [x0, x1] = lo_hi(4);
      const auto [y0, y1] = lo_hi(5);
      EXPECT_EQ(rec(VR::kScale) < fitted - 1e-9, c.shrinks);
      EXPECT_EQ(std::fabs(y0 - fy0) > 1e-9 || std::fabs(x0 - fx0) > 1e-9, c.moves);
      if (c.moves) {
        const auto [top, foot] = band_of(c, static_cast<int>(std::floor(x0)), static_cast<int>(std::ceil(x1)) + 1);
        EXPECT_GE(y0, top + 6 - 1e-6);
        EXPECT_LE(y1, foot - 6 + 1e-6);
        // Shrunk only as far as it must: within a pixel of the band's room, or of the column the panel begins at.
        if (c.shrinks) {
          EXPECT_TRUE(y1 - y0 > foot - top - 12 - 1 || x1 > c.right_from - 2) << y1 - y0 << " " << x1;
        }
      }
      if (c.to_left) {
        // Left of the panel, no further than it must.
        EXPECT_GE(x0, 6 - 1e-6);
        EXPECT_LE(x1, c.right_from);
        EXPECT_GT(x1, c.right_from - 3);
      } else {
        EXPECT_NEAR((x0 + x1) / 2, (fx0 + fx1) / 2, 1e-6);
      }
    }
  }
  // A model the user zoomed or turned since the fit stays as he left it.
  s.win.main_height = 600;
  for (const bool zoomed : {true, false}) {
    SCOPED_TRACE(zoomed ? "zoomed" : "turned");
    asks.view_band = nullptr;
    angles(0, 0, 0);
    rec(VR::kCentreX) = 5, rec(VR::kCentreY) = 2.5;
    Auto_Size_m(s, 2);
    if (zoomed) rec(VR::kScale) *= 2;
    else angles(30, 0, 0);
    const double scale = rec(VR::kScale), centre = rec(VR::kCentreY);
    asks.view_band = [](Session&, int, int) { return std::pair{100, 300}; };
    redraws = 0;
    EXPECT_FALSE(keep_model_clear(s));
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(rec(VR::kScale), scale);
    EXPECT_EQ(rec(VR::kCentreY), centre);
  }
  asks.view_band = nullptr;
}

// Panels that open, move and close one after another: the model ends where
// the panels now standing put the fitted model, whatever it passed through,
// and back where the fit put it once they are gone.
TEST_F(ViewFit, AModelKeptClearEndsWhereTheStandingPanelsPutIt) {
  node(0, 0, 0), node(10, 5, 2);
  s.win.main_width = 1000, s.win.main_height = 600;
  s.view_panel.geo.rec.view_ofs[4] = 500, s.view_panel.geo.rec.view_ofs[5] = 300;
  WindowAsks& asks = s.part<WindowAsks>();
  std::pair<int, int> band{0, 0};
  asks.view_band = [&](Session&, int, int) { return band; };
  const auto fit = [&] {
    band = {0, 0};
    rec(VR::kCentreX) = 5, rec(VR::kCentreY) = 2.5;
    Auto_Size_m(s, 2);
  };
  const auto placed = [&] { return std::array{rec(VR::kScale), rec(VR::kCentreX), rec(VR::kCentreY)}; };
  fit();
  const auto fitted = placed();
  // The final band straight after the fit.
  band = {150, 580};
  keep_model_clear(s);
  const auto direct = placed();
  ASSERT_NE(direct, fitted);
  // The same band after a narrower one moved and shrank the model.
  fit();
  band = {100, 300};
  EXPECT_TRUE(keep_model_clear(s));
  band = {150, 580};
  EXPECT_TRUE(keep_model_clear(s));
  EXPECT_EQ(placed(), direct);
  // The panels gone: as fitted, drawn again.
  band = {0, 0};
  redraws = 0;
  EXPECT_TRUE(keep_model_clear(s));
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(placed(), fitted);
  asks.view_band = nullptr;
}

TEST_F(ViewFit, AFlatExtentKeepsTheScaleAndModeOneStillCaps) {
  node(0, 3, 0), node(10, 3, 5);  // one line parallel to the screen's x axis
  rec(VR::kScale) = 42;
  Auto_Size_m(s, 2);
  EXPECT_EQ(rec(VR::kScale), 42.0);
  s.model.node_count = 0;
  rec(VR::kScale) = 250000;
  Auto_Size_m(s, 1);
  EXPECT_EQ(rec(VR::kScale), 100000.0);
}

TEST_F(ViewFit, PreviewFitKeepsTheCentreAndHasNoCap) {
  rec(VR::kCentreX) = 5, rec(VR::kCentreY) = 0.001, rec(VR::kScale) = 3;
  Auto_Focus_size_traceend(s);  // no nodes
  EXPECT_EQ(rec(VR::kCentreX), 0.0);
  EXPECT_EQ(rec(VR::kScale), 10.0);
  node(200000, 0, 0), node(200000.001, 0.001, 0);
  rec(VR::kCentreX) = 7, rec(VR::kCentreY) = 0.001;
  Auto_Focus_size_traceend(s);
  EXPECT_EQ(rec(VR::kCentreX), 7.0);
  EXPECT_EQ(rec(VR::kCentreY), 0.0);
  EXPECT_GT(rec(VR::kScale), 100000.0);
}

TEST_F(ViewFit, AMoveShiftsEveryNodeByMoveStepTimesScale) {
  const std::vector<int> rows = {node(0, 0, 0), node(3, 1, 2), node(-4, 7, 5), node(2, -6, 1)};
  angles(30, 20, 10);
  rec(VR::kScale) = 17;
  rec(3) = 4;
  Kaiten(s, 30, 20, 10);
  auto where = [&] {
    std::vector<std::array<double, 2>> p;
    for (int r : rows) p.push_back({s.model.node_xyz[r][4], s.model.node_xyz[r][5]});
    return p;
  };
  const auto before = where();
  struct Case {
    void (*press)(Session&);
    double dx, dy;
  } cases[] = {{BitBtn_hidaClick, -68, 0}, {BitBtn_migiClick, 68, 0}, {BitBtn_ueueClick, 0, -68},
               {BitBtn_sitaClick, 0, 68}};
  for (const Case& c : cases) {
    s.view_panel.chosen_view = 3;
    c.press(s);
    const auto after = where();
    for (std::size_t k = 0; k < rows.size(); ++k) {
      EXPECT_NEAR(after[k][0] - before[k][0], c.dx, 1e-9);
      EXPECT_NEAR(after[k][1] - before[k][1], c.dy, 1e-9);
    }
    EXPECT_EQ(s.view_panel.chosen_view, 0);  // a move clears the chosen view
    rec(VR::kCentreX) = 0, rec(VR::kCentreY) = 0;
    Kaiten(s, 30, 20, 10);
  }
  EXPECT_EQ(redraws, 4);
}

TEST_F(ViewFit, ZoomKeepsTheChosenViewAndButtonsIdleWhileBusy) {
  node(0, 0, 0), node(1, 1, 1);
  rec(VR::kScale) = 10;
  s.view_panel.chosen_view = 2;
  BitBtn2Click(s);
  EXPECT_DOUBLE_EQ(rec(VR::kScale), 10.8);
  EXPECT_EQ(s.view_panel.chosen_view, 2);
  BitBtn1Click(s);
  EXPECT_DOUBLE_EQ(rec(VR::kScale), 10.0);
  s.script.busy = true;
  BitBtn2Click(s);
  BitBtn_migiClick(s);
  BitBtn_chuoClick(s);
  EXPECT_DOUBLE_EQ(rec(VR::kScale), 10.0);
  EXPECT_EQ(rec(VR::kCentreX), 0.0);
  EXPECT_EQ(redraws, 2);
  // An empty model: the scale changes, nothing is drawn.
  s.script.busy = false;
  s.model.node_count = 0;
  BitBtn2Click(s);
  EXPECT_DOUBLE_EQ(rec(VR::kScale), 10.8);
  EXPECT_EQ(redraws, 2);
}

TEST_F(ViewFit, CentreButtonFocusesFitsAndRedraws) {
  node(100, 100, 0), node(110, 105, 0);
  s.view_panel.draw_mode = 2;
  BitBtn_chuoClick(s);
  EXPECT_DOUBLE_EQ(rec(VR::kCentreX), 105);
  EXPECT_DOUBLE_EQ(rec(VR::kCentreY), 102.5);
  EXPECT_DOUBLE_EQ(rec(VR::kScale), 73.125);
  EXPECT_EQ(redraws, 1);
}

struct DrawScaleRun : test::ScriptRun {
  DrawScaleRun() : ScriptRun(false) { s.app.batch_mode = true; }
};

TEST_F(DrawScaleRun, AutomaticScaleFillsTheBatchWindow) {
  auto script = [](const std::vector<std::array<int, 3>>& nodes) {
    std::string t = "描画,scale,50\r\n";
    int n = 0;
    for (const auto& p : nodes)
      t += "節点," + std::to_string(++n) + "," + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "\r\n";
    return t + "描画,scale,auto\r\nend\r\n";
  };
  std::vector<std::array<int, 3>> box;
  for (int x : {0, 10})
    for (int y : {0, 5})
      for (int zz : {0, 2}) box.push_back({x, y, zz});
  EXPECT_EQ(run(script(box)), 0) << out.str() << err.str();
  EXPECT_TRUE(said("拡大率を自動設定しました　拡大率=73.125")) << out.str();
  // Every node on one line parallel to the screen's x axis: the scale stays.
  EXPECT_EQ(run(script({{0, 3, 1}, {4, 3, 1}, {9, 3, 1}})), 0) << out.str() << err.str();
  EXPECT_TRUE(said("拡大率を自動設定しました　拡大率=50")) << out.str();
}

}  // namespace
}  // namespace kv::model
