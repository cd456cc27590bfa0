// Node results travel with copied nodes once the node deletion command was
// given one of its data words, and only then.
#include <gtest/gtest.h>

#include "commands/element/elem_fixture.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"

namespace kv::commands::test {
namespace {

struct ResultsFollow : ElemFixture {
  ResultsFollow() {
    for (int n = 1; n <= 3; ++n) {
      const int r = put_node(n);
      // Slot 0 stays unused. The other four are different multiples of n, so a row taken from the
      // wrong node or a swapped component would show.
      s.model.node_vec[static_cast<std::size_t>(r)] = {0, 1.0 * n, 2.0 * n, 3.0 * n, 10.0 * n};
    }
  }
  model::TNodeVecRow vec(int n) { return s.model.node_vec[static_cast<std::size_t>(model::node_row(s.model, n))]; }
};

TEST_F(ResultsFollow, DataWordsOfTheNodeDeletionMakeCopiesCarryResults) {
  for (const char* word : {"temp", "disp", "data", "Temperature"}) {
    // The flag lives in the session and outlasts a command, so it is cleared for each word to have
    // to set it again.
    s.sel.result_carry = false;
    // No node 900 exists, so nothing is deleted and the data word is all that takes effect.
    ASSERT_TRUE(cmd(std::string("節点削除,900,900,") + word)) << last();
    ASSERT_TRUE(cmd("節点コピー,2,100,1,3,1,5,0,0")) << last();
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(vec(100 + n), vec(n)) << word << " node " << n;
  }
}

TEST_F(ResultsFollow, WithoutThemCopiesStartWithoutResults) {
  // The 1 stands where the data words stood and is none of them, so the copies 101 to 103 must
  // hold all-zero result rows.
  ASSERT_TRUE(cmd("節点削除,900,900,1")) << last();
  ASSERT_TRUE(cmd("節点コピー,2,100,1,3,1,5,0,0")) << last();
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(vec(100 + n), (model::TNodeVecRow{})) << n;
}

}  // namespace
}  // namespace kv::commands::test
