// Bounding frames of chosen nodes and elements: where their twelve lines go,
// the hidden variant, the empty choice and the full table.
#include "common/bounding_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "common/view_panel_state.h"
#include "run/run_start.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::model {

using namespace app;
namespace {

struct Frames : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  Frames() {
    EXPECT_TRUE(test::small_store(s, 200, 400));
    script::Trace_Shokica(s, true);
    s.app.eng_mode = true;
    test::add_node(s, 1, 0, 0, 0);
    test::add_node(s, 2, 2, 1, 0);
    test::add_node(s, 3, 5, -1, 4);
    s.model.node_flag[2][2] = s.model.node_flag[3][2] = true;  // chosen by the script
  }
  int lines() const { return s.view_panel.geo.frame_lines; }
  const TFrameLine& line(int r) const { return s.view_panel.geo.frame_tab[static_cast<std::size_t>(r)]; }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? std::string() : l[l.size() - 1];
  }
};

TEST_F(Frames, WholeModelThenChosenThenHidden) {
  const int modes[] = {0, 1, -1, 0};
  const int want[] = {12, 24, -36, -36};
  for (int k = 0; k < 4; ++k) {
    make_waku(s, 3, modes[k]);
    EXPECT_EQ(lines(), want[k]) << k;
  }
  // Row 1: x0 y0 z0 to x1 y0 z0 of all nodes; row 13 starts the chosen ones'.
  EXPECT_EQ(line(1)[0][0], 0);
  EXPECT_EQ(line(1)[1][0], 5);
  EXPECT_EQ(line(1)[1][1], -1);
  EXPECT_EQ(line(13)[0][0], 2);
  EXPECT_EQ(line(24)[0][2], 0);  // x1 y1 z0 to x1 y1 z1
  EXPECT_EQ(line(24)[1][2], 4);
  EXPECT_EQ(line(24)[1][1], 1);
  script::Trace_Shokica(s, true);
  EXPECT_EQ(lines(), 0);
}

TEST_F(Frames, ElementsThroughTheirNodes) {
  auto& m = s.model;
  m.elem_count = 2;
  m.elem_node[1] = {2, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  m.elem_node[2] = {2, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  m.elem_flag[1][2] = true;
  make_waku_e(s, 3, 1);
  EXPECT_EQ(lines(), 24);
  EXPECT_EQ(line(13)[1][0], 2);
  EXPECT_EQ(line(13)[1][1], 0);
}

TEST_F(Frames, NothingChosenOrNoRoomLeft) {
  make_waku_e(s, 3, 1);
  EXPECT_EQ(last(), "Error No Element selected ");
  for (int r = 1; r <= 3; ++r) s.model.node_flag[static_cast<std::size_t>(r)][2] = false;
  make_waku(s, 3, 1);
  EXPECT_EQ(last(), "Error No Node selected ");
  EXPECT_EQ(lines(), 0);
  s.model.node_flag[1][2] = true;
  int calls = 0;
  while (lines() + 12 <= kFrameRows && calls < 1000) make_waku(s, 3, 1), ++calls;
  EXPECT_EQ(lines(), 12 * 416);
  make_waku(s, 3, 1);
  EXPECT_EQ(lines(), 12 * 416);
  EXPECT_EQ(last(), "ERROR Frame lines exceed 5002");
}

}  // namespace
}  // namespace kv::model
