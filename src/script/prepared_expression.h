// An expression made ready once and evaluated many times, as an item that is
// evaluated for every node: the text rewriting (signs, functions, brackets
// around the operands of ^ / *) is done once, the bracket groups are worked
// out at each evaluation, so the values are those of Buf_To_Float.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

struct PreparedExpression {
  enum class Kind { Zero, Literal, Text, Error, Indexed };
  Kind kind = Kind::Zero;
  double literal = 0;
  std::string text;  // rewritten text (Text) or the text as given (Indexed)
};

// Prepares the expression for script line i; a bracket error is reported
// here once. An expression with array indices is kept as it is (its indices
// may depend on the values of each evaluation).
PreparedExpression prepare_expression(Session& s, int i, std::string_view buf);
// Its value now; equal to Buf_To_Float of the expression as given.
double evaluate_prepared(Session& s, int i, const PreparedExpression& e);

}  // namespace kv::script
