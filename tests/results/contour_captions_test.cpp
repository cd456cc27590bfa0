/*
 * Checks the texts and pixel positions of a contour plot's captions: digit settings, number text,
 * the legend, the data file name and the maximum/minimum marker. The tests fill a ContourState by
 * hand and pass it to functions that return a text or a plan. Several of these also write
 * corrected boxes and settings back into the state, so consecutive calls in a test build on each
 * other and their order matters. The marker tests share a fixture with four nodes whose values are
 * already ranked.
 */
#include "results/contour_captions.h"

#include <gtest/gtest.h>

#include "model/model_store.h"
#include "model/numbers.h"
#include "model/waits.h"
#include "platform/ui_host.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::results {
namespace {

TEST(ContourCaptions, DigitSettings) {
  struct Case {
    int form;
    const char* digits;
    const char* width;
    int d, w;
  };
  // In the form 0 rows the width ends at least six above the digit count, in the form 1 rows at
  // least three: 3 digits with width 8 give 9, 10 digits with width 8 give 13. A width of 30 comes
  // back as 23.
  const Case cases[] = {
      {0, "7", "8", 3, 9},  {0, "12", "8", 2, 8},  {0, "-1", "8", 2, 8}, {1, "12", "8", 10, 13},
      {1, "-4", "", 4, 8},  {0, "2", "30", 2, 23}, {0, "2", "", 2, 8},   {0, "3", "", 3, 9},
      {1, "x", "5", 3, 6},  {0, "0", "7", 0, 7},
  };
  for (const Case& c : cases) {
    ContourState st;
    st.combo_shou = c.form;
    st.edit3d = c.digits;
    st.edit2d = c.width;
    EXPECT_EQ(define_ketad(st), c.w) << c.digits << " " << c.width;
    EXPECT_EQ(st.num_decimals, c.d) << c.digits;
    // The corrected numbers must also return to the edit texts, so "30" entered as width reads
    // "23" afterwards.
    EXPECT_EQ(st.edit2d, std::to_string(c.w));
    EXPECT_EQ(st.edit3d, std::to_string(c.d));
  }
}

TEST(ContourCaptions, FixedPointTextRoundsHalvesToEven) {
  // 0.125, 0.375, -0.25 and 12.5 are exact in binary, so they are true ties; a value such as 0.15
  // would not test the tie rule.
  EXPECT_EQ(Sishago(0.125, 2), "0.12");
  EXPECT_EQ(Sishago(0.375, 2), "0.38");
  EXPECT_EQ(Sishago(-0.25, 1), "-0.2");
  EXPECT_EQ(Sishago(12.5, 0), "12");
  EXPECT_EQ(Sishago(0.0004, 3), "0.000");
  EXPECT_EQ(Sishago(-3.14159, 3), "-3.142");
  EXPECT_EQ(Sishagoxx(1.5, 2, 8), "    1.50");
  // The width is a minimum: a longer number is kept whole, not cut.
  EXPECT_EQ(Sishagoxx(123456.5, 2, 4), "123456.50");
}

TEST(ContourCaptions, LegendSizeClampAndSnap) {
  ContourState c;
  c.cont_range = {10, 0, 0, 0, 0, 1, 10, 0, 0, 0, 10};
  c.font_size = 9;
  LegendLayout L = legend_layout(c, 1000, 700, false);
  EXPECT_EQ(L.p, 12);
  EXPECT_EQ(c.scale_box.height, 183);
  EXPECT_EQ(c.scale_box.width, L.lw + 47);
  // Seven pixels from the caption's left edge snaps, eight stays.
  c.fname_box = {100, 500, 100, 20};
  c.scale_box.left = 107;
  legend_layout(c, 1000, 700, false);
  EXPECT_EQ(c.scale_box.left, 100);
  c.scale_box.left = 108;
  legend_layout(c, 1000, 700, false);
  EXPECT_EQ(c.scale_box.left, 108);
  // A narrow window pulls the legend back.
  c.scale_box.left = 900;
  legend_layout(c, 500, 700, false);
  // 420 lies 80 pixels inside the 500 pixel window.
  EXPECT_EQ(c.scale_box.left, 420);
}

TEST(ContourCaptions, LegendArrowsWhereTheDataLeaveTheScale) {
  ContourState c;
  c.combo_shou = 1;
  c.num_width = 6;
  c.num_decimals = 1;
  // Scale 0..10 in 5 bands; data from -3 to 12.
  c.cont_range = {5, -3, 0, 12, 0, 2, 10, 0, 0, 0, 15};
  EXPECT_EQ(legend_row_label(c, 1, false), "　↓　");
  // Row 2 starts one band up: 0 + 1 * 2 = 2.0, padded to six characters.
  EXPECT_EQ(legend_row_label(c, 2, false), "   2.0");
  EXPECT_EQ(legend_top_label(c, false), "　↑　");
  // With slot 10 at zero both arrows give way to numbers, although the data limits are still -3
  // and 12.
  c.cont_range[10] = 0;
  EXPECT_EQ(legend_row_label(c, 1, false), "   0.0");
  EXPECT_EQ(legend_top_label(c, false), "  10.0");
  c.cont_range[10] = 15;
  // Without fill the bottom row shows its number even with slot 10 back at 15.
  c.fill = false;
  EXPECT_EQ(legend_row_label(c, 1, false), "   0.0");
}

TEST(ContourCaptions, DataCaption) {
  ContourState c;
  const std::string result_file = "C:\\work\\run 1\\case1.frd";
  c.fname_box = {30, 3500, 100, 20};
  const std::string t = fname_text(c, result_file, true);
  EXPECT_EQ(t, "Data case1.frd");
  EXPECT_EQ(fname_text(c, result_file, false), "デ-タ case1.frd");
  fname_layout(c, 1000, 700, t);
  EXPECT_EQ(c.fname_box.width, 103);
  EXPECT_EQ(c.fname_box.top, 700 - 128);
  EXPECT_EQ(fname_text(c, "", true), "");
  c.pre_mode = true;
  c.saved_data = "/data/plate.nas";
  // In pre_mode the name comes from saved_data, and the label is the English one although the flag
  // asks for the other.
  EXPECT_EQ(fname_text(c, "", false), "Data plate.nas");
}

class MarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 40, 100));
    model::ModelStore& m = s.model;
    // Node rows 1..4 with numbers 11..14 and values 5, -2, 9, 0.
    const double v[5] = {0, 5, -2, 9, 0};
    for (int i = 1; i <= 4; ++i) {
      m.node_num[i] = 10 + i;
      m.plot_value[i] = v[i];
      // Slots 4 and 5 supply the marker's start point: row 3 gives 30 and 61.5.
      m.node_xyz[i] = {0, 0, 0, 0, 10.0 * i, 20.5 * i, 0};
    }
    m.node_count = 4;
    // Rows by falling value, counted from 1: 9, 5, 0, -2. The ranking must be changed together
    // with the values above.
    const int order[5] = {0, 3, 1, 4, 2};
    for (int i = 1; i <= 4; ++i) m.value_order[i] = order[i];
    c.combo_shou = 1;
    c.num_decimals = 1;
    c.num_width = 6;
    c.maxmin_box = {300, 70, 100, 20};
  }
  // Must stay declared before the session, which is constructed with it.
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  ContourState c;
};

TEST_F(MarkerTest, DisplacementCaptionHoldsBothExtremes) {
  c.item = "UX";
  c.maxmin_rank = 1;
  MarkerPlan P = plan_max_min(c, s.model, 4, true, false);
  ASSERT_TRUE(P.draw);
  EXPECT_EQ(P.caption, "Max.9.0 Node=13 Min.-2.0 Node=12 order=1");
  EXPECT_EQ(P.colour, model::RColor(125, 0, 0));
  EXPECT_EQ(P.x1, 30);
  EXPECT_EQ(P.y1, 62);  // 61.5 to even
  EXPECT_EQ(c.maxmin_box.width, define_waku_nagasa(9, static_cast<int>(P.caption.size()), 9));
  EXPECT_EQ(P.x2, 300 + c.maxmin_box.width / 2);
  // A negative rank counts from the smallest value and puts the minimum first in the caption.
  c.maxmin_rank = -1;
  P = plan_max_min(c, s.model, 4, false, true);
  EXPECT_EQ(P.caption, "最小-2.0 節点=12 最大9.0 節点=13 順番=1 UX");
  EXPECT_EQ(P.colour, model::RColor(0, 0, 125));
}

TEST_F(MarkerTest, RanksAndTheItemName) {
  c.item = "SXX";
  c.maxmin_rank = 4;  // r = n: the maximum marker on the smallest value
  MarkerPlan P = plan_max_min(c, s.model, 4, true, true);
  EXPECT_EQ(P.caption, "Max.-2.0 Node=12 order=4 SXX");
  // Counted from the low end, the fourth of four is the largest value, 9.
  c.maxmin_rank = -4;
  c.side_shown = true;
  c.side_white = false;
  c.side = "裏";
  P = plan_max_min(c, s.model, 4, true, true);
  EXPECT_EQ(P.caption, "Min.9.0 Node=13 order=4 (SXX) 裏");
}

TEST_F(MarkerTest, RankOutsideTheSelectionDrawsNothing) {
  // With four values only ranks 1 to 4 and -1 to -4 are valid; zero selects nothing.
  for (int r : {0, 5, -5, 1000000}) {
    c.maxmin_rank = r;
    EXPECT_FALSE(plan_max_min(c, s.model, 4, true, true).draw) << r;
  }
  c.maxmin_rank = 1;
  EXPECT_FALSE(plan_max_min(c, s.model, 0, true, true).draw);
  EXPECT_FALSE(c.leader_drawn);
}

TEST_F(MarkerTest, ErasePassWhitensTheLineLastDrawn) {
  c.maxmin_rank = 2;
  // Planning also stores the line's end points in the state, which the erase pass returns later.
  const MarkerPlan P = plan_max_min(c, s.model, 4, true, false);
  ASSERT_TRUE(P.draw);
  // The box is dragged off the window and near the legend before the rank step.
  c.maxmin_box.left = -50;
  c.maxmin_box.top = 9999;
  c.scale_box = {8, 643, 60, 240};
  int line[4] = {};
  // The end points must be the stored ones, not recomputed from the box just moved; the same call
  // also pulls that box back into the window.
  ASSERT_TRUE(plan_max_min_erase(c, 1000, 800, line));
  EXPECT_EQ(line[0], P.x1);
  EXPECT_EQ(line[1], P.y1);
  EXPECT_EQ(line[2], P.x2);
  EXPECT_EQ(line[3], P.y2);
  EXPECT_EQ(c.maxmin_box.left, 8);   // 2, then onto the legend's left edge
  EXPECT_EQ(c.maxmin_box.top, 643);  // 650, then onto the legend's top
  EXPECT_FALSE(plan_max_min_erase(c, 1000, 800, line));  // nothing left to whiten
  // With the rank greyed, planning again leaves no line to whiten.
  c.rank_greyed = true;
  plan_max_min(c, s.model, 4, true, false);
  EXPECT_FALSE(plan_max_min_erase(c, 1000, 800, line));
}

}  // namespace
}  // namespace kv::results
