/*
 * Checks how Set_array turns the capacities in the model into array sizes, and what it leaves
 * behind when it cannot finish. Each test sets capacities and flags first, since they are read
 * during the call, then looks at the result code, the arrays and the main window's state. The
 * headless host stands in for the window and lets a test act while the allocation pumps messages.
 */
#include "common/set_array.h"

#include <gtest/gtest.h>

#include "main_window/main_window_state.h"
#include "model/model_store.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::model {

using namespace app;
namespace {

struct StoreFixture : ::testing::Test {
  // Declared before the session, which is constructed from it and so must be destroyed first.
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  void small(int ne, int face_limit) {
    s.model.caps.ne_capacity = ne;
    s.model.caps.node_num_max = 3 * ne;
    s.model.caps.data_capacity = ne;
    s.model.caps.face_limit = face_limit;
    s.model.caps.set_capacity = 5;
    s.model.caps.out_group_capacity = 7;
  }
};

TEST_F(StoreFixture, SizesFollowTheCapacitiesWithANegativeFaceLimit) {
  small(2500, -10000);
  ASSERT_EQ(Set_array(s), AllocResult::Ok);
  const ModelStore& m = s.model;
  EXPECT_TRUE(m.allocated);
  // Row 0 is extra, so 2500 elements need 2501 rows.
  EXPECT_EQ(m.N, 2501);
  // The sign of the limit is a switch, not a size: F is its absolute value, and a negative limit
  // also brings the sort buffer below.
  EXPECT_EQ(m.F, 10000);
  EXPECT_EQ(m.R, 2501);
  EXPECT_EQ(m.D, 2501);
  EXPECT_EQ(m.node_xyz.size(), 2501u);
  EXPECT_EQ(m.sort_tmp_key.size(), 10000u);  // the buffered sort's key buffer
  EXPECT_EQ(m.face_zone.size(), 11u);
  // Row 0 carries the last usable row number, here 10 of 11 rows.
  EXPECT_EQ(m.face_zone[0][0], 10);
  EXPECT_EQ(m.node_vec.size(), 2501u);
  EXPECT_EQ(m.res_layer.rows(), 2501u);
  EXPECT_EQ(m.res_layer.layers(), 3u);
  EXPECT_EQ(m.out_elem_sel.cols(), 27u);  // 7 groups, but room for the result marks up to column 26
  EXPECT_EQ(s.sets.rows(), 2501u);
  EXPECT_EQ(s.sets.set_capacity, 5);
  // Names take two entries beyond the capacity of 5, marks only one.
  EXPECT_EQ(s.sets.set_name.size(), 7u);
  EXPECT_EQ(s.sets.set_mark.size(), 6u);
  // Indexed by node number, not by row: 3 * 2500 + 1.
  EXPECT_EQ(m.node_index.size(), 7501u);
  EXPECT_EQ(m.face_tab.size(), 10001u);
  EXPECT_EQ(m.elem_attr.size(), 2501u);
  EXPECT_EQ(m.node_slots, 10);
  // The main window is back at rest.
  EXPECT_FALSE(s.status.stop_button_shown);
  EXPECT_FALSE(s.win.stop_button_font_green);
  EXPECT_EQ(s.win.status_caption, "パラメータ表示");
  EXPECT_EQ(s.win.fluid_output_caption, "する-要再起動");
  EXPECT_GT(ui.pump_count, 3);
}

TEST_F(StoreFixture, PositiveFaceLimitAndSmallModels) {
  small(100, 4000);
  s.app.eng_mode = true;
  ASSERT_EQ(Set_array(s), AllocResult::Ok);
  // The larger of 101 and 4000 wins; in the test above 2501 stood although F was 10000, because
  // that limit was negative.
  EXPECT_EQ(s.model.R, 4000);        // node rows at least the face rows
  EXPECT_TRUE(s.model.sort_tmp_key.empty());
  // A small store has a result row for each of its nodes, not a fixed 20.
  EXPECT_EQ(s.model.D, 101);
  EXPECT_EQ(s.model.res_val.size(), 101u);
  EXPECT_EQ(s.model.res_layer.rows(), 101u);
  EXPECT_EQ(s.model.node_vec.size(), 101u);
  EXPECT_EQ(s.win.status_caption, "Parameter");
  EXPECT_EQ(s.win.fluid_output_caption, "save Fluid Mesh");
}

TEST_F(StoreFixture, FluidOutputSizesTheZoneTable) {
  small(100, -400);
  s.win.fluid_output_on = true;
  ASSERT_EQ(Set_array(s), AllocResult::Ok);
  EXPECT_EQ(s.model.face_zone.size(), 401u);
  EXPECT_EQ(s.model.face_zone[0][0], 400);
  EXPECT_EQ(s.win.fluid_output_caption, "する(有効)");
  // This edition gets the short table even with the fluid output still on, and the second call
  // replaces the arrays of the first.
  s.app.edition = Edition::RNVetch;
  ASSERT_EQ(Set_array(s), AllocResult::Ok);
  EXPECT_EQ(s.model.face_zone.size(), 11u);
}

TEST_F(StoreFixture, StopDuringAllocationLeavesAnEmptyStore) {
  small(3000, -12000);
  int pumps = 0;
  ui.on_pump = [&] {
    // The stop is noticed only through the pumping between allocations, so the count of 6 depends
    // on the order in which the arrays are made.
    if (++pumps == 6) s.app.stop_flag = true;  // pressed among the element arrays
  };
  EXPECT_EQ(Set_array(s), AllocResult::Stopped);
  EXPECT_FALSE(s.model.allocated);
  EXPECT_TRUE(s.model.node_xyz.empty());
  EXPECT_TRUE(s.model.res_val.empty());
  EXPECT_TRUE(s.model.node_flag.empty());
  // Unlike after a full run, the green font stays set, though the button itself is hidden.
  EXPECT_TRUE(s.win.stop_button_font_green);
  EXPECT_FALSE(s.status.stop_button_shown);
}

TEST_F(StoreFixture, BadCapacitiesAreRefused) {
  small(0, -10);
  EXPECT_EQ(Set_array(s), AllocResult::BadCapacities);
  EXPECT_FALSE(s.model.allocated);
}

TEST_F(StoreFixture, AMachineThatCannotMapTheStoreGetsOutOfMemory) {
  // The other capacities keep their defaults, as small() is not called.
  s.model.caps.out_group_capacity = 2147483647;  // N x G bits: beyond any address space
  EXPECT_EQ(Set_array(s), AllocResult::OutOfMemory);
  EXPECT_FALSE(s.model.allocated);
  EXPECT_TRUE(s.model.node_xyz.empty());
  EXPECT_FALSE(s.status.stop_button_shown);
}

}  // namespace
}  // namespace kv::model
