// The element-kind mark: 4-node and 8-node elements colour the information
// window's work-area field; a model with neither leaves the colour.
#include "output/elem_kinds.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/waits.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::output {
namespace {

TEST(ElemKinds, ColourByTheKindsPresent) {
  struct {
    std::vector<int> kinds;
    int colour;
  } cases[] = {{{8, 8}, model::RColor(185, 225, 255)},
               {{8, 4, 8}, model::RColor(255, 155, 255)},
               {{4}, model::RColor(255, 255, 165)},
               {{2, 2}, 12345},  // bars only: left as it was
               {{}, 12345}};
  for (const auto& c : cases) {
    test::TempDir d;
    platform::HeadlessUiHost ui;
    Session s{ui, d.path()};
    ASSERT_TRUE(test::small_store(s, 100, 1000));
    s.model.elem_count = static_cast<int>(c.kinds.size());
    for (std::size_t e = 0; e < c.kinds.size(); ++e) s.model.elem_node[e + 1][0] = c.kinds[e];
    s.part<ElemKindMark>().colour = 12345;
    EXPECT_TRUE(elem_node_hozon(s, 0));
    EXPECT_EQ(s.part<ElemKindMark>().colour, c.colour) << c.kinds.size();
  }
}

}  // namespace
}  // namespace kv::output
