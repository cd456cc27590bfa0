// The variable value element_n: nodes linked to a node by element edges.
#include <gtest/gtest.h>

#include <string>

#include "commands/element/derived_fixture.h"
#include "commands/selection/element_n.h"

namespace kv::commands::test {
namespace {

struct ElementN : DerivedFixture {
  int call(int nn, int kx) { return element_n(s, 3, nn, kx); }
  double var(const std::string& name) const {
    for (int k = 1; k <= s.script.hensuu_count; ++k)
      if (s.script.hensuu_name[static_cast<std::size_t>(k)] == name) return s.script.hensuu_value[static_cast<std::size_t>(k)];
    return -1e300;
  }
};

TEST_F(ElementN, VariableLinesOnOneQuad) {
  grid_nodes(1);
  put_elem({1, 2, 12, 11}, 1, 1, 1, true);
  EXPECT_TRUE(cmd("n=element_n,0,1")) << last();
  EXPECT_TRUE(cmd("n=element_n,1,0")) << last();
  EXPECT_EQ(var("n"), 2);
  EXPECT_TRUE(ends_with(last(), " Num. of elements include node1 =1  2-11")) << last();
  EXPECT_EQ(call(1, 2), 11);
  EXPECT_EQ(call(1, -1), 2);  // read back
  EXPECT_EQ(call(1, 3), 0);
  EXPECT_EQ(call(0, -1), -1);
  EXPECT_EQ(call(12, 0), 2);  // every link of 12 in mode -1
  EXPECT_EQ(s.script.buf_atai, " Num. of elements include node12 =1  ");
}

TEST_F(ElementN, ModeFirstAndLimits) {
  grid_nodes(2);
  EXPECT_EQ(call(5, 0), 0);
  EXPECT_EQ(last(), "Error Setting is wrong. Define select mode is necessary.  Hensuu,aaa,element_n,0,1,  ");
  EXPECT_EQ(call(0, 0), 0);
  EXPECT_EQ(last(), "Error Please set 4th input.  Example  hennsuu,n,element_n,0,1");
  // The middle node of the 2 x 2 x 2 block: six neighbours, three of them higher.
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) hexa(1 + i + 10 * j + 100 * k);
  EXPECT_EQ(call(0, -1), -1);
  EXPECT_EQ(call(112, 0), 6);
  EXPECT_EQ(call(0, 1), 1);
  EXPECT_EQ(call(112, 0), 3);
  EXPECT_EQ(call(112, 1), 113);
  // Sixteen elements on one node are refused.
  for (int k = 0; k < 8; ++k) hexa(1 + 10 + 100 * 0 + 1);
  EXPECT_EQ(call(112, 0), 0);
  EXPECT_EQ(last().rfind("Error Exceed Limitation. Esum,Sum=16,16", 0), 0u) << last();
}

}  // namespace
}  // namespace kv::commands::test
