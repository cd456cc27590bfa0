/*
 * Fills the node slots of element 1 and checks the kind that define_nm and define_nm8 read back
 * from them. The two differ for kinds 5 and 6, which define_nm8 reports as 8.
 */
#include "model/face_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/element_geometry.h"
#include "model/faces.h"
#include "model/model_store.h"
#include "support/floor_support.h"

namespace kv::model {
namespace {

class FaceListTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kv::test::small_store(m, 120, 200)); }

  ModelStore m;
};

TEST_F(FaceListTest, KindFromTheFilledSlots) {
  struct Case {
    std::vector<int> slots;
    int nm, nm8;
  } cases[] = {
      {{5, 6, 7, 0}, 2, 2},
      {{1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, 4, 4},
      {{1, 2, 3, 4, 5, 0, 0, 5, 0, 0}, 5, 8},
      {{1, 2, 3, 3, 5, 6, 7, 7, 0, 0}, 6, 8},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 10},
      {{1, 2, -3, 4, 5, 6, 7, 8}, 2, 8},     // a negative slot is empty, or filled by magnitude
      {{1, 2, 3, 4, 5, -6, 7, 8}, 8, 8},     // only an exact 0 in slot 6 makes a pyramid
      {{1, 2, 3, 4, 5, 0, 7, 8, 9, 10}, 10, 10},
  };
  for (const Case& c : cases) {
    // Empties the slots that a shorter row does not write. The row of ten leaves 9 and 10 in the
    // last two, and the eight-slot row after it must not find them.
    m.elem_node[1] = {};
    for (std::size_t k = 0; k < c.slots.size(); ++k) m.elem_node[1][k + 1] = c.slots[k];
    EXPECT_EQ(define_nm(m, 1), c.nm) << c.slots[2] << " " << c.slots.size();
    EXPECT_EQ(define_nm8(m, 1), c.nm8) << c.slots[2] << " " << c.slots.size();
  }
}

}  // namespace
}  // namespace kv::model
