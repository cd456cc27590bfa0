// An expression prepared once gives at each evaluation what the evaluator
// gives for its text, with the per-node names read afresh each time.
#include "script/prepared_expression.h"

#include <gtest/gtest.h>

#include <string>

#include "script/evaluator.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::script {
namespace {

struct Prepared : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(Prepared, SameValuesAsTheEvaluator) {
  // The list also holds an empty text and "*x", for which both sides need only agree, and 2^3^2,
  // which is 64 or 512 according to which power is taken first.
  const char* cases[] = {"", "*x", "12.5", "-3", "2*3+1", "-(2+3)*4", "10/3*3", "2^3^2", "sin(30)*2+abs(-4)",
                         "nodex*10+n_tmp", "nodeux*2+n_tmp", "(nodex+1)/(nodey-2)", "1e3/7", "nodett"};
  for (int node = 1; node <= 3; ++node) {
    s.model.xyz_work[1] = node * 1.5;
    s.model.xyz_work[2] = -node;
    s.model.xyz_work[7] = node / 7.0;
    s.model.xyz_work[8] = 2;
    s.output.card_node_temp = 20 + node;
    for (const char* c : cases) {
      const PreparedExpression e = prepare_expression(s, 1, c);
      // The comparison is exact, without a tolerance, so both must round alike, for instance in
      // 10/3*3 or with node / 7.0 as an input.
      EXPECT_EQ(evaluate_prepared(s, 1, e), Buf_To_Float(s, 1, c)) << c << " node " << node;
    }
  }
}

TEST_F(Prepared, BracketErrorIsReportedOnce) {
  const PreparedExpression e = prepare_expression(s, 1, "(1+2");
  // Counted after the preparation, so the later comparison shows that the two evaluations, which
  // both give 0.0, add no message of their own.
  const std::size_t said = s.script.process_list.size();
  EXPECT_EQ(said, 1u);
  EXPECT_EQ(evaluate_prepared(s, 1, e), 0.0);
  EXPECT_EQ(evaluate_prepared(s, 1, e), 0.0);
  EXPECT_EQ(s.script.process_list.size(), said);
}

}  // namespace
}  // namespace kv::script
