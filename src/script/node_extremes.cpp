/*
 * Finds the rank and the kind of result a line asks for, then leaves the search over the selected
 * nodes to the model query. The rank may itself be an expression, so evaluating it can lead back
 * here.
 */
#include "script/node_extremes.h"

#include <string>
#include <string_view>

#include "commands/selection/selection_state.h"
#include "model/queries.h"
#include "model/text.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::script {
namespace {

std::string lowered(std::string t) {
  model::fold_ascii_case(t);
  return t;
}

// Rank of the n-th extreme from item 3 of a "temp" / "変数" line.
int extreme_rank(Session& s, int line, bool largest) {
  const auto& tok = s.script.line_tok;
  if (!(lowered(tok[0]) == "temp" || tok[0] == "変数") || tok[3].empty()) return 1;
  std::string t3 = lowered(tok[3]);
  // Characters 2 to 4 of item 3: "xmax_s" gives "max", so the item is the query itself and not a
  // rank.
  std::string_view word = std::string_view(t3).substr(1, 3);
  if (word == (largest ? "max" : "min")) return 1;
  model::ModelStore& m = s.model;
  if (m.rank_eval_depth > 0) return 1;  // the rank names an extreme query again
  // The depth is raised only around the evaluation, so an extreme query met inside it takes rank 1
  // instead of evaluating item 3 again without end.
  ++m.rank_eval_depth;
  int n = Buf_to_Int(s, line, tok[3]);
  --m.rank_eval_depth;
  return n == 0 ? 1 : n;
}

double nth_extreme(Session& s, int line, int axis, bool largest) {
  const int n = extreme_rank(s, line, largest);
  const bool want_node = lowered(s.script.line_tok[4]) == "node";
  return model::xyz_nth_extreme(s.model, s.sel.sel_rec.node_base, message_channel(s), line, axis, largest, n,
                                want_node);
}

}  // namespace

double xyzmax_s(Session& s, int line, int axis) { return nth_extreme(s, line, axis, true); }
double xyzmin_s(Session& s, int line, int axis) { return nth_extreme(s, line, axis, false); }

}  // namespace kv::script
