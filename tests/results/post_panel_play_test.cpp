// The post-processing panel's own work without its window: number texts,
// the colour scale and its buttons, the draw button, the marker rank, the
// magnification, step loads and plays, vector arrows and the parameter
// picture of a result.
#include "results/post_panel_play.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "flows/result_read.h"
#include "import/reader_state.h"
#include "main_window/main_window_state.h"
#include "model/model_store.h"
#include "model/view_transform.h"
#include "params/para_picture.h"
#include "platform/ui_host.h"
#include "results/contour_captions.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::results {
namespace {

namespace fs = std::filesystem;

// Exercises the post-processing panel through its state, with no window behind it. Tests write the
// edit texts, node values and step entries, call the click routines, and then read the colour
// range, counters and notices. PostPanelCase supplies four nodes on which a draw can succeed, and
// PostArrows adds vectors to them. Drawing and file reading are seen through counters and hooks in
// PostPanelPlay. The last group gives result names to the parameter picture search and checks
// which picture it settles on.
TEST(PostPanelNumbers, FixedDecimalTexts) {
  struct Case {
    double x;
    int k;
    const char* text;
  };
  // Halves go to the even digit: 12.345 gives 12.34, -7.25 gives -7.2 and 2.5 gives 2. A value
  // that rounds to zero loses its minus sign, as -0.001 does, and missing decimals are filled with
  // zeros.
  const Case rounded[] = {
      {12.345, 2, "12.34"}, {-7.25, 1, "-7.2"},    {9.96, 0, "10"},      {0.5, 1, "0.5"},
      {0.00012345, 5, "0.00012"}, {9.996, 2, "10.00"}, {0, 0, "0"},      {3, 2, "3.00"},
      {-0.5, 3, "-0.500"},  {1234.5678, 5, "1234.56780"}, {10, 0, "10"}, {-12.34, 0, "-12"},
      {2.5, 0, "2"},        {-0.001, 2, "0.00"},
  };
  for (const Case& c : rounded) EXPECT_EQ(Sishago(c.x, c.k), c.text) << c.x << " " << c.k;
  // Digits are cut, not rounded, so 57.9 gives 57. A negative k cuts to the left of the point:
  // 1234.56 with -1 gives 1230.
  const Case truncated[] = {
      {57.9, 0, "57"},   {1234.56, -1, "1230"}, {0.0123, 3, "0.012"}, {12.99, 1, "12.9"},
      {3, 2, "3.00"},    {1.5, 3, "1.500"},     {-0.25, 2, "-0.25"},  {0.0005, 3, "0.000"},
  };
  for (const Case& c : truncated) EXPECT_EQ(Kirisute(c.x, c.k), c.text) << c.x << " " << c.k;
  // The third argument is a minimum width, filled with blanks on the left; 0 adds none.
  EXPECT_EQ(Sishagoxx(3.14159, 2, 7), "   3.14");
  EXPECT_EQ(Sishagoxx(3.14159, 2, 0), "3.14");
}

TEST(PostPanelNumbers, ScaleLadders) {
  struct Case {
    double top, a, b, c;
  };
  // The increments depend on the largest value. The row for 49.9 gives 1, 0.1 and 0.1, the steps
  // that ScaleButtonsStepByTheLadder sees.
  const Case cases[] = {
      {0.05, 0.001, 0.001, 0.001}, {0.2, 0.01, 0.001, 0.001}, {49.9, 1, 0.1, 0.1},
      {600000, 100, 10000, 100},   {60000, 100, 1000, 100},  {5000, 100, 100, 100},
  };
  for (const Case& c : cases) {
    const ScaleSteps st = scale_increments(c.top);
    EXPECT_DOUBLE_EQ(st.a, c.a) << c.top;
    EXPECT_DOUBLE_EQ(st.b, c.b) << c.top;
    EXPECT_DOUBLE_EQ(st.c, c.c) << c.top;
  }
  // The count goes negative for increments of 10 and more, the same convention as the negative k
  // of Kirisute.
  EXPECT_EQ(increment_decimals(0.001), 3);
  EXPECT_EQ(increment_decimals(10000), -4);
}

// Four shown nodes with values; the painter counted.
struct PostPanelCase : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  // Refers into s and so must be declared after it: members are initialised in the order of their
  // declaration.
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  PostPanelCase() {
    EXPECT_TRUE(test::small_store(s, 50, 200));
    for (int n = 1; n <= 4; ++n) test::add_node(s, n, n, 0, 0);
    s.sel.post.post_items = {"SX"};
    set_post_item(s, "SX");
    s.contour.panel_shown = true;
    s.contour.post_mode = true;
  }
  // Fills rows from 1 upwards, marks them as shown and sets both counts to match. Later rows are
  // left alone, so three values leave node 4 out of the ranking.
  void values(std::initializer_list<double> v) {
    int r = 1;
    for (double x : v) {
      s.model.plot_value[static_cast<std::size_t>(r)] = x;
      s.model.node_flag[static_cast<std::size_t>(r)][1] = true;
      ++r;
    }
    s.sel.sel_rec.shown_nodes = r - 1;
    s.sel.sel_rec.sel_count = r - 1;
  }
  const std::array<double, 11>& cr() const { return s.contour.cont_range; }
};

TEST_F(PostPanelCase, ScaleEditsChecked) {
  values({1, 2, 3, 4});
  struct Case {
    const char *e1, *e2, *e3, *message;
  };
  // Each row spoils one entry, and the comparison with a one-element list also proves that no
  // second message follows.
  const Case cases[] = {{"abc", "0", "0", "色数に、値を入力して下さい。"},
                        {"10", "x", "0", "最小値に、値を入力して下さい。"},
                        {"10", "0", "1..", "増分値に、値を入力して下さい。"}};
  for (const Case& c : cases) {
    ui.notices.clear();
    s.post.band_text = c.e1, pp.edit2 = c.e2, pp.edit3 = c.e3;
    b_buttonClick(s);
    EXPECT_EQ(ui.notices, std::vector<std::string>{c.message});
    EXPECT_EQ(pp.contour_draws, 0);
  }
}

TEST_F(PostPanelCase, OneColourDrawsOnceThenTen) {
  values({0, 1, 2, 3});
  s.post.band_text = "1";
  s.view_panel.draw_mode = -2;
  b_buttonClick(s);
  EXPECT_EQ(pp.contour_draws, 1);
  // Slot 0 is the number of colours, 4 the minimum, 5 the step and 6 the top. One colour over 0 to
  // 3 gives a step of (3 - 0) / 1 = 3 and a top of 0 + 1 * 3 = 3.
  EXPECT_DOUBLE_EQ(cr()[0], 1);
  EXPECT_DOUBLE_EQ(cr()[4], 0);
  EXPECT_DOUBLE_EQ(cr()[5], 3);
  EXPECT_DOUBLE_EQ(cr()[6], 3);
  EXPECT_EQ(s.post.band_text, "10");
  // A contour adds 10 to the plain mode 2. The arrow tests below see the reverse, 12 going back to
  // 2.
  EXPECT_EQ(s.view_panel.draw_mode, 12);
  EXPECT_TRUE(s.post.b_button_lowered);
  EXPECT_TRUE(pp.contour_on);
  EXPECT_EQ(pp.edit2, "0.00000");
  EXPECT_EQ(pp.edit3, "3.000000");
}

TEST_F(PostPanelCase, EqualValuesGiveAStepOfZero) {
  // The top is lifted by 1e-20 to stay above the minimum. That works at 1e-6, where neighbouring
  // doubles lie about 2e-22 apart; at 1.0 the addition would be lost.
  values({1e-6, 1e-6, 1e-6});
  b_buttonClick(s);
  EXPECT_EQ(cr()[5], 0);
  EXPECT_EQ(cr()[6], cr()[4] + 1e-20);
  EXPECT_GT(cr()[6], cr()[4]);
  EXPECT_EQ(pp.contour_draws, 1);
}

TEST_F(PostPanelCase, NoShownNodeDrawsNothing) {
  values({1, 2});
  // The nodes keep their shown flags; the count of 0 is enough to refuse the drawing.
  s.sel.sel_rec.shown_nodes = 0;
  b_buttonClick(s);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"領域が選択されていません。"});
  EXPECT_EQ(pp.contour_draws, 0);
}

TEST_F(PostPanelCase, ScaleButtonsStepByTheLadder) {
  auto& c = s.contour.cont_range;
  // A largest value of 49.9 in slot 3 makes the minimum move by 1, from 20 to 21, and the step by
  // 0.1.
  c = {10, 0, 0, 49.9, 20, 0.1, 49.9, 0, 0, 0, 0};
  scale_button(s, ScaleButton::MinUp);
  EXPECT_DOUBLE_EQ(c[4], 21);
  EXPECT_EQ(pp.edit2, "21");
  // One step down from 1 would reach 0, and the button leaves the minimum where it is. The step of
  // 0.1 is held in the same way.
  c[4] = 1;
  scale_button(s, ScaleButton::MinDown);
  EXPECT_DOUBLE_EQ(c[4], 1);
  scale_button(s, ScaleButton::StepDown);
  EXPECT_DOUBLE_EQ(c[5], 0.1);
  EXPECT_EQ(pp.edit3, "0.1");
  scale_button(s, ScaleButton::StepUp);
  EXPECT_DOUBLE_EQ(c[5], 0.2);
  EXPECT_EQ(pp.edit3, "0.2");
  scale_button(s, ScaleButton::ColoursDown);
  EXPECT_EQ(s.post.band_text, "9");
  c[0] = 1;
  scale_button(s, ScaleButton::ColoursDown);
  EXPECT_EQ(s.post.band_text, "1");
  EXPECT_DOUBLE_EQ(c[6], 49.9);  // the next drawing recomputes the top
  // Changing the scale raises the draw button again, as the picture no longer matches the entries.
  EXPECT_FALSE(s.post.b_button_lowered);
}

TEST_F(PostPanelCase, MarkerRankStaysWithinTheRanking) {
  values({5, 7, 1});
  b_buttonClick(s);
  pp.edit4 = "3";
  // Three ranked values allow ranks from 3 down to -3, so a step up from 3 changes nothing.
  rank_step(s, +1);
  EXPECT_EQ(s.contour.maxmin_rank, 3);
  pp.edit4 = "1";
  rank_step(s, -1);
  EXPECT_EQ(pp.edit4, "0");
  EXPECT_EQ(pp.rank_labels, (std::array<std::string, 4>{"非", "表", "示", ""}));
  // Starting from 0, the third step reaches -3 and the last two have no effect.
  for (int i = 0; i < 5; ++i) rank_step(s, -1);
  EXPECT_EQ(s.contour.maxmin_rank, -3);
  EXPECT_EQ(pp.rank_labels[1], "小");
  pp.edit4 = "x";
  Edit4Change(s);
  EXPECT_EQ(pp.edit4, "1");
  s.post.edit4_white = false;  // values set without a ranking
  rank_step(s, +1);
  // Neither the rejected text nor this step has moved the rank.
  EXPECT_EQ(s.contour.maxmin_rank, -3);
}

TEST_F(PostPanelCase, RankStepKeepsTheMarkerBoxOnTheWindow) {
  values({5, 7, 1});
  b_buttonClick(s);
  s.contour.maxmin_rank = 1;
  auto& asks = s.part<app::WindowAsks>();
  // These hooks answer for the window size, which the marker box is fitted to.
  asks.window_width = [](Session&) { return 1000; };
  asks.window_height = [](Session&) { return 800; };
  s.contour.maxmin_box.left = -50;  // dragged off the window
  s.contour.maxmin_box.top = 9999;
  s.contour.scale_box = {8, 643, 60, 240};  // the legend, near where it lands
  pp.edit4 = "1";
  // The box comes back to 2 and 650, which is 6 and 7 away from the legend's edges and near enough
  // to snap to them.
  rank_step(s, +1);
  EXPECT_EQ(s.contour.maxmin_box.left, 8);  // 2, then onto the legend's left edge
  EXPECT_EQ(s.contour.maxmin_box.top, 643);  // 650, then onto the legend's top
}

TEST_F(PostPanelCase, InformationWindowKeepsItsMarks) {
  values({1, 2, 3, 4});
  s.model.node_flag[1][1] = false;
  s.model.node_flag[2][4] = true;  // a mark of column 4's own
  // With this window visible a draw must keep the marks as they are: node 1 stays unmarked
  // although it has a value, and column 4 is not filled from column 1. The list is refreshed once.
  app::sw(s, app::Ctl::Form6).visible = true;
  int refreshed = 0;
  pp.info_list = [&](Session&) { ++refreshed; };
  b_buttonClick(s);
  EXPECT_FALSE(s.model.node_flag[1][1]);
  EXPECT_TRUE(s.model.node_flag[3][1]);
  EXPECT_TRUE(s.model.node_flag[2][4]);
  EXPECT_FALSE(s.model.node_flag[3][4]);
  EXPECT_EQ(refreshed, 1);
}

TEST_F(PostPanelCase, LocalItemsHaveNoElementValues) {
  values({1, 2});
  set_post_item(s, "SX局所");
  // The item suffix 局所 marks local values. With 要素 (element) the panel flashes instead of drawing;
  // with 節点 (node) the same item is drawn.
  s.contour.node_elem = "要素";
  b_buttonClick(s);
  EXPECT_EQ(pp.bpanel1_flashes, 1);
  EXPECT_EQ(pp.contour_draws, 0);
  s.contour.node_elem = "節点";
  b_buttonClick(s);
  EXPECT_EQ(pp.contour_draws, 1);
}

TEST_F(PostPanelCase, MagnificationButtons) {
  struct Case {
    double from;
    bool up;
    double to;
  };
  // From 2 neither button moves the value. 3 to 1 and 10 to 12 are steps of 2, and 2.5 ends on the
  // whole number 4.
  const Case cases[] = {{2, true, 2}, {2, false, 2}, {3, false, 1}, {10, true, 12}, {2.5, true, 4}};
  for (const Case& c : cases) {
    s.view_panel.deform_mag = {0, c.from, c.from, c.from};
    c.up ? h_upClick(s) : h_downClick(s);
    EXPECT_DOUBLE_EQ(s.view_panel.deform_mag[1], c.to) << c.from;
    EXPECT_DOUBLE_EQ(s.view_panel.deform_mag[3], c.to) << c.from;
  }
  EXPECT_EQ(pp.heni_e, "4");
}

TEST_F(PostPanelCase, StepNumbersFromTheStepBox) {
  // The number is the part before the underscore, with leading zeros allowed. Four digits pass,
  // while five without an underscore give no step.
  EXPECT_EQ(iter_step_number("001_0.50"), 1);
  EXPECT_EQ(iter_step_number("0012_7.5"), 12);
  EXPECT_EQ(iter_step_number("7"), 7);
  EXPECT_EQ(iter_step_number("Iter"), std::nullopt);
  EXPECT_EQ(iter_step_number("12345"), std::nullopt);
  // A text that gives no step leaves the step state as it was.
  s.post.bpanel4_shown = true;
  s.post.tuika = 130;
  s.post.panel5_raised = true;
  s.post.iter_before = 4;
  s.post.iter_text = "Iter";
  s.post.data_type = "CalculiX";
  Panel5Click(s);
  EXPECT_TRUE(pp.panel5_enabled);
  EXPECT_FALSE(pp.panel5_grey);
  EXPECT_TRUE(s.post.panel5_raised);
  EXPECT_EQ(s.post.iter_before, 4);
}

TEST_F(PostPanelCase, DrawingWantsTheChosenStepSet) {
  values({1, 2});
  s.post.bpanel4_shown = true;
  s.post.tuika = 130;
  // Choosing a step does not set it: until Panel5Click takes it over, the draw button asks for
  // that instead of drawing.
  IterClick(s);
  b_buttonClick(s);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"ポスト処理パネル右端 『設定』ボタンを押して下さい"});
  EXPECT_EQ(pp.contour_draws, 0);
  s.contour.post_mode = false;  // outside post-processing no message
  ui.notices.clear();
  b_buttonClick(s);
  EXPECT_TRUE(ui.notices.empty());
}

TEST_F(PostPanelCase, SiblingSuitePlayReadsEveryFifthStep) {
  std::vector<std::string> read;
  // Records the names asked for, so the files need only exist and their content is not looked at.
  pp.read_unv = [&](Session&, const std::string& f) {
    read.push_back(f);
    return 2;
  };
  for (int i = 1; i <= 12; ++i) {
    test::drive_file(drive.path(), "s/B" + std::to_string(i) + ".unv", "x\n");
    test::drive_file(drive.path(), "s/B_therm_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".unv", "x\n");
  }
  s.post.buf_moto_unv = "C:\\s\\B";
  s.post.data_type = "QLarin";
  s.post.e_star = "1", s.post.e_ends = "12", s.post.e_step = "5";
  D_PaneLClick(s);
  // 1, 6 and 11 are played, since 16 would pass 12. Each step reads its therm file first and then
  // the plain one, six reads in all, and the last plain file stays as the result.
  EXPECT_EQ(pp.played, (std::vector<int>{1, 6, 11}));
  EXPECT_EQ(read.size(), 6u);
  EXPECT_EQ(read[0], "*C:\\s\\B_therm_01.unv");
  EXPECT_EQ(read[5], "*C:\\s\\B11.unv");
  EXPECT_EQ(s.readers.result_file, "C:\\s\\B11.unv");
  EXPECT_FALSE(pp.d_panel.pressed);
  EXPECT_FALSE(s.post.teisi_shown);
  EXPECT_FALSE(s.post.panel5_raised);
  EXPECT_TRUE(unv_therm_file("B", 9).ends_with("_therm_09.unv"));
  EXPECT_TRUE(unv_therm_file("B", 10).ends_with("_therm_10.unv"));
  // A stop after the first step ends the play there.
  ui.on_pump = [&] { s.app.stop_flag = true; };
  s.post.e_step = "0";
  D_PaneLClick(s);
  // The list starts afresh with each play, so the earlier 1, 6 and 11 are gone.
  EXPECT_EQ(pp.played, std::vector<int>{1});
  EXPECT_FALSE(pp.d_panel.pressed);
}

TEST_F(PostPanelCase, PlayEntriesThatAreNoIntegersStartNothing) {
  s.post.data_type = "QLarin";
  // Marker values: entries must be checked before they are stored, so a bad one leaves all five
  // untouched.
  s.post.dstep = {3, 4, 5, 0, 0};
  for (const char* bad : {"1.5", "x", ""}) {
    s.post.e_star = "1", s.post.e_ends = bad, s.post.e_step = "1";
    D_PaneLClick(s);
    EXPECT_EQ(s.post.dstep, (std::array<int, 5>{3, 4, 5, 0, 0})) << bad;
    EXPECT_FALSE(pp.d_panel.pressed);
    EXPECT_FALSE(s.status.stop_button_shown);
  }
  // First above last resets the buttons only.
  s.post.e_star = "5", s.post.e_ends = "3";
  D_PaneLClick(s);
  EXPECT_TRUE(pp.played.empty());
  // These entries are valid integers and were stored, although nothing was played.
  EXPECT_EQ(s.post.dstep[0], 5);
  EXPECT_TRUE(ui.notices.empty());
}

// Arrows of a plane of nodes seen from the front.
struct PostArrows : PostPanelCase {
  // Sets the vector, its length as the plotted value and the shown flag. Both counts become 4
  // whichever row is filled.
  void node_vec(int r, double x, double y, double z) {
    auto& v = s.model.node_vec[static_cast<std::size_t>(r)];
    v[1] = x, v[2] = y, v[3] = z;
    s.model.plot_value[static_cast<std::size_t>(r)] = std::sqrt(x * x + y * y + z * z);
    s.model.node_flag[static_cast<std::size_t>(r)][1] = true;
    s.sel.sel_rec.sel_count = s.sel.sel_rec.shown_nodes = 4;
  }
  double longest() {
    double L = 0;
    for (const Arrow& a : pp.arrows) L = std::max(L, std::hypot(a.x1 - a.x0, a.y1 - a.y0));
    return L;
  }
};

TEST_F(PostArrows, LongestIsFortyPixelsAtAnyZoom) {
  set_post_item(s, "Velocity-vector");
  // The lengths are 5, 1.5, 0 and 2. The longest gets 40 pixels, so row 2 gets 40 * 1.5 / 5 = 12.
  // Row 4 points along the view and still counts as an arrow.
  node_vec(1, 3, 4, 0);
  node_vec(2, 1.5, 0, 0);
  node_vec(3, 0, 0, 0);
  node_vec(4, 0, 0, 2);
  s.view_panel.draw_mode = 12;
  for (double scale : {1.0, 7.3, 250.0}) {
    // The zoom changes while the expected pixel lengths do not, so the arrow scale has to cancel
    // it.
    s.view_panel.geo.rec.view_set[model::ViewRecord::kScale] = scale;
    b_buttonClick(s);
    ASSERT_EQ(pp.arrows.size(), 3u) << scale;  // no arrow for a zero vector
    EXPECT_NEAR(longest(), 40, 1.5) << scale;
    EXPECT_NEAR(std::hypot(pp.arrows[1].x1 - pp.arrows[1].x0, pp.arrows[1].y1 - pp.arrows[1].y0), 12, 1.5) << scale;
    EXPECT_EQ(s.view_panel.draw_mode, 2);
    EXPECT_EQ(pp.b_bevel, 1);
  }
  EXPECT_DOUBLE_EQ(s.contour.cont_range[9], 5);
}

TEST_F(PostArrows, MinimumThatIsNoNumberStopsTheArrows) {
  set_post_item(s, "Velocity-vector");
  node_vec(1, 3, 4, 0);
  pp.edit2 = "x";
  s.view_panel.draw_mode = 12;
  b_buttonClick(s);
  // The contour path reports a bad minimum with its own Japanese text; the arrow path gives this
  // one, after the mode has already gone back to 2.
  EXPECT_EQ(ui.notices, std::vector<std::string>{"'x' is not a valid floating point value"});
  EXPECT_EQ(pp.arrow_draws, 0);
  EXPECT_EQ(s.view_panel.draw_mode, 2);
}

TEST_F(PostArrows, AllZeroLeavesTheScreen) {
  set_post_item(s, "Velocity-vector");
  // With a longest vector of 0 there is nothing to scale to 40 pixels, so the routine ends without
  // a redraw, but the mode still drops from 11 to 1.
  for (int r = 1; r <= 4; ++r) node_vec(r, 0, 0, 0);
  s.view_panel.draw_mode = 11;
  b_buttonClick(s);
  EXPECT_EQ(pp.arrow_draws, 0);
  EXPECT_EQ(ui.redraw_count, 0);
  EXPECT_EQ(s.view_panel.draw_mode, 1);
}

// Picture files in one folder of the drive.
struct ParaPictureCase : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  void files(std::initializer_list<const char*> names) {
    for (const char* n : names) test::drive_file(drive.path(), std::string("r/") + n, "x");
  }
  std::string show(const std::string& result) {
    s.readers.result_file = "C:\\r\\" + result;
    params::show_parametor_picture(s);
    return s.part<params::ParaPicture>().picture;
  }
};

TEST_F(ParaPictureCase, FoundBesideTheData) {
  s.app.eng_mode = true;
  files({"m1.frd", "m1_temp.jpg"});
  EXPECT_EQ(show("m1.frd"), "C:\\r\\m1_temp.jpg");
  EXPECT_EQ(s.part<params::ParaPicture>().caption, " Parameter Information m1.frd");
  EXPECT_TRUE(app::sw(s, app::Ctl::Form14).visible);
  // Once m1.jpg exists it is preferred to m1_temp.jpg, which remains in the folder.
  files({"m1.jpg"});
  EXPECT_EQ(show("m1.frd"), "C:\\r\\m1.jpg");
  EXPECT_TRUE(ui.notices.empty());
}

TEST_F(ParaPictureCase, SeriesFilesUseTheirModelsPicture) {
  // None of the three results has a picture of its own name. m12 falls back to m1, and the endings
  // _therm_01 and _h are dropped before the search.
  files({"m1.unv", "m1.jpg", "m12.unv", "m1_therm_01.unv", "q_h.dat", "q.jpg"});
  EXPECT_EQ(show("m12.unv"), "C:\\r\\m1.jpg");
  // Cleared because the next result leads to the same picture, and a stale path would pass the
  // check.
  s.part<params::ParaPicture>().picture.clear();
  EXPECT_EQ(show("m1_therm_01.unv"), "C:\\r\\m1.jpg");
  EXPECT_EQ(show("q_h.dat"), "C:\\r\\q.jpg");
  EXPECT_EQ(s.part<params::ParaPicture>().caption, "パラメ-タ情報 q_h.dat");
}

// A save keeps a picture of where the box would stand even when the script
// has no parameter line; its parameter file says so, and the picture of the
// bare view is not shown, nor an earlier result's left standing.
TEST_F(ParaPictureCase, APictureOfNoParameterBoxIsNotShown) {
  files({"m1.frd", "m1.jpg", "bare.frd", "bare.jpg"});
  s.params.file.lines = 2;
  show("m1.frd");
  ASSERT_TRUE(app::sw(s, app::Ctl::Form14).visible);
  // 0 means a parameter file without lines, which hides the picture; the -1 used below means that
  // none was read.
  s.params.file.lines = 0;
  show("bare.frd");
  EXPECT_FALSE(app::sw(s, app::Ctl::Form14).visible);
  EXPECT_FALSE(s.part<params::ParaPicture>().shown);
  EXPECT_TRUE(ui.notices.empty());
  // No parameter file read: the picture is all there is to go by.
  s.params.file.lines = -1;
  show("bare.frd");
  EXPECT_TRUE(app::sw(s, app::Ctl::Form14).visible);
}

TEST_F(ParaPictureCase, MissingPictureIsNamed) {
  files({"job.vis_psf.0001.inp", "other.frd"});
  show("job.vis_psf.0001.inp");
  // The two literals join into one text. Only the last extension is replaced, so .0001 stays in
  // the name; for other.frd the message carries no path.
  EXPECT_EQ(ui.notices, std::vector<std::string>{"パラメータファイルが存在しません" "C:\\r\\job.vis_psf.0001.jpg"});
  show("other.frd");
  EXPECT_EQ(ui.notices.back(), "パラメータファイルが存在しません");
  EXPECT_TRUE(s.part<params::ParaPicture>().picture.empty());
  ui.notices.clear();
  // A result whose parameter file is there (a repeated run's, saved without
  // pictures): its values are read; no parameter file is missing.
  files({"other_Pam.txt"});
  s.post.para_file = "C:\\r\\other_Pam.txt";
  show("other.frd");
  EXPECT_TRUE(ui.notices.empty());
  // A path in para_file is not enough: this file does not exist, so the message comes back.
  s.post.para_file = "C:\\r\\gone_Pam.txt";
  show("other.frd");
  EXPECT_EQ(ui.notices.size(), 1u);
  ui.notices.clear();
  // The same missing file raises no notice in batch mode.
  s.app.batch_mode = true;
  show("other.frd");
  EXPECT_TRUE(ui.notices.empty());
}

}  // namespace
}  // namespace kv::results
