/*
 * Answers the built-in names met in expressions: figures taken from the model, fields of the node
 * or element card being written, and versions. builtin_name_value drops items by their first
 * letter, compares the rest with the card and session fields, then tries model_name_value,
 * prepost_name_value and last the names that wait for an installed service. The first match wins,
 * and false tells the caller that the item is none of these. Card names read s.output and
 * s.model.xyz_work as they stand, so both have to be filled before an expression using them is
 * evaluated.
 */
#include "script/builtin_names.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "commands/selection/selection_state.h"
#include "model/queries.h"
#include "script/coord_getters.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/model_values.h"
#include "script/node_extremes.h"
#include "script/output_plan.h"
#include "script/parametric_names.h"
#include "script/prepost_values.h"
#include "session/session.h"

namespace kv::script {
namespace {

// Names whose values come from a service the program installs; without it
// (a bare session) the name answers with an error.
constexpr std::string_view kPending[] = {"e_blue_ve"};

// Axis of a coordinate-query name: 1, 2, 3 for its leading x, y, z.
int axis_of(std::string_view n) { return n[0] - 'x' + 1; }

// The model queries and element centres among the built-in names.
bool model_name_value(Session& s, int i, std::string_view n, double& v) {
  auto is = [&](std::initializer_list<std::string_view> names) {
    for (std::string_view x : names)
      if (n == x) return true;
    return false;
  };
  // Sign and number pick the variant of a shared query. The _h names pass the axis negated, so
  // ymaxmin_h calls xyzmax_min_s with -2 and ymaxmin_s with 2. zokuseimax_s takes 1, 2 or 3 for
  // real, mat and type, positive for the maximum and negative for the minimum, so matmin_s passes
  // -2.
  if (is({"nodemaxmin_s", "nodeminmax_s", "nmaxmin_s", "nminmax_s"})) v = model::Nodemaxmin_s(s.model, s.sel.sel_rec.node_base, script::message_channel(s), i);
  else if (n == "nodemax_v") v = model::Nodemax_v(s.model);
  else if (n == "nodemin_v") v = model::Nodemin_v(s.model);
  else if (n == "nodemax_s") v = model::Nodemax_s(s.model, s.sel.sel_rec.node_base, script::message_channel(s), i);
  else if (n == "nodemin_s") v = model::Nodemin_s(s.model, s.sel.sel_rec.node_base, script::message_channel(s), i);
  else if (n == "elemmax_s") v = model::Elemmax_s(s.model);
  else if (n == "elemmin_s") v = model::Elemmin_s(s.model);
  else if (n == "nodemax") v = model::Nodemax(s.model);
  else if (n == "nodemin") v = model::Nodemin(s.model, s.sel.sel_rec.node_base);
  else if (n == "nsel") v = model::Nsel_s(s.model);
  else if (n == "esel") v = model::Elem_sel(s.model);
  else if (is({"xmaxmin_h", "ymaxmin_h", "zmaxmin_h", "xminmax_h", "yminmax_h", "zminmax_h"}))
    v = model::xyzmax_min_s(s.model, s.sel.sel_rec.node_base, script::message_channel(s), i, -axis_of(n));
  else if (is({"xmaxmin_s", "ymaxmin_s", "zmaxmin_s", "xminmax_s", "yminmax_s", "zminmax_s", "xmai_s", "ymai_s", "zmai_s"}))
    v = model::xyzmax_min_s(s.model, s.sel.sel_rec.node_base, script::message_channel(s), i, axis_of(n));
  else if (is({"xmin_s", "ymin_s", "zmin_s"})) v = script::xyzmin_s(s, i, axis_of(n));
  else if (n == "realmax_s") v = zokuseimax_s(s.model, 1);
  else if (n == "realmin_s") v = zokuseimax_s(s.model, -1);
  else if (n == "matmax_s") v = zokuseimax_s(s.model, 2);
  else if (n == "matmin_s") v = zokuseimax_s(s.model, -2);
  else if (n == "typemax_s") v = zokuseimax_s(s.model, 3);
  else if (n == "typemin_s") v = zokuseimax_s(s.model, -3);
  else if (is({"xmax_s", "ymax_s", "zmax_s"})) v = script::xyzmax_s(s, i, axis_of(n));
  else if (is({"elemx", "elemy", "elemz"})) {
    // An element card names its element by number; the centre is read from
    // the row being written when that row carries the number.
    int e = s.output.card_elem;
    // The range test must come first because r indexes elem_attr, whose rows are used from 1. With
    // number 120 and row 7, e becomes 7 if row 7 carries 120; otherwise 120 itself is passed on.
    // The fifth letter gives the axis, so elemz asks for 3.
    const int r = s.output.card_elem_row;
    if (r >= 1 && r <= s.model.elem_count && s.model.elem_attr[static_cast<std::size_t>(r)][4] == e) e = r;
    v = zahyou_gete(s, i, e, e, 1, n[4] - 'x' + 1);
  } else {
    // v is still untouched here, so the caller can offer the name to the next group.
    return false;
  }
  return true;
}

}  // namespace

// The comparisons are exact, so the item must already be lower case. On false v means nothing; on
// true it can still be kMissing.
bool builtin_name_value(Session& s, int i, std::string_view n, double& v) {
  if (n.empty()) return false;
  // Cheap early exit for ordinary items. A new name beginning with another letter needs that
  // letter here as well, or the chain below is never reached.
  switch (n[0]) {
    case 'x': case 'y': case 'z': case 'n': case 'e': case 'r': case 't': case 'm':
      break;
    default:
      return false;
  }
  const auto& w = s.model.xyz_work;
  const auto& card = s.output;
  // Some names are two spellings of one slot, such as nodeux and nodetx for w[7]. nodett is the
  // length of the vector w[7..9]: 3, 4, 0 gives 5. elm1 to elm8 use their digit as the index, so
  // elm3 reads entry 3, while elm9 matches nothing here.
  if (n == "nodex") v = w[1];
  else if (n == "nodey") v = w[2];
  else if (n == "nodez") v = w[3];
  else if (n == "nodeux" || n == "nodetx") v = w[7];
  else if (n == "nodeuy" || n == "nodety") v = w[8];
  else if (n == "nodeuz" || n == "nodetz") v = w[9];
  else if (n == "nodett") v = std::sqrt(w[7] * w[7] + w[8] * w[8] + w[9] * w[9]);
  else if (n == "nodehx") v = w[10];
  else if (n == "nodehy") v = w[11];
  else if (n == "nodehz") v = w[12];
  else if (n == "n_num") v = card.card_node_num;
  else if (n == "n_temp" || n == "n_tmp") v = card.card_node_temp;
  else if (n == "e_num") v = card.card_elem;
  else if (n == "e_mat") v = card.card_elem_mat;
  else if (n == "e_real") v = card.card_elem_real;
  else if (n == "e_type") v = card.card_elem_type;
  else if (n.size() == 4 && n.substr(0, 3) == "elm" && n[3] >= '1' && n[3] <= '8') v = card.card_elem_nodes[static_cast<std::size_t>(n[3] - '0')];
  else if (n == "elemmax") v = s.model.elem_count;
  else if (n == "e_scriptv") v = s.script.script_version;
  else if (n == "e_version") v = s.app.program_version;
  else if (n == "e_blue_ve" && s.script.e_blue_ve) v = s.script.e_blue_ve(s);
  else if (n == "e_ccx_chk") return parametric_value(s, i, "ccx_check", v);
  else if (model_name_value(s, i, n, v)) return true;
  else if (prepost_name_value(s, i, n, v)) return true;
  else {
    // e_blue_ve arrives here only when its function is not set, since the branch above takes it
    // otherwise. Returning true with kMissing marks the name as known but without a value, so it
    // is not taken for an unknown item.
    for (std::string_view p : kPending) {
      if (n == p) {
        Write_Message(s, i, "ERROR ERROR " + std::string(n) + " is not available.");
        v = kMissing;
        return true;
      }
    }
    return false;
  }
  return true;
}

bool parametric_name_value(Session& s, int i, std::string_view n, double& v) { return parametric_value(s, i, n, v); }

}  // namespace kv::script
