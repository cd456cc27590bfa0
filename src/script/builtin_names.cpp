#include "script/builtin_names.h"

#include <cmath>
#include <string>

#include "app/session.h"
#include "script/evaluator.h"
#include "script/messages.h"

namespace kv::script {
namespace {

// Names whose values come from model queries and panels not built yet.
constexpr std::string_view kPending[] = {
    "nodemaxmin_s", "nodeminmax_s", "nmaxmin_s", "nminmax_s", "nodemax_v", "nodemin_v", "nodemax_s",
    "nodemin_s", "elemmax_s", "elemmin_s", "nodemax", "nodemin", "nsel", "esel", "xmaxmin_h",
    "ymaxmin_h", "zmaxmin_h", "xminmax_h", "yminmax_h", "zminmax_h", "xmaxmin_s", "ymaxmin_s",
    "zmaxmin_s", "xminmax_s", "yminmax_s", "zminmax_s", "xmai_s", "ymai_s", "zmai_s", "xmin_s",
    "ymin_s", "zmin_s", "xmax_s", "ymax_s", "zmax_s", "realmax_s", "realmin_s", "matmax_s",
    "matmin_s", "typemax_s", "typemin_s", "elemx", "elemy", "elemz", "e_ccx_chk", "e_kariset",
    "e_text_x1", "e_text_x2", "e_text_x3", "e_item_x1", "e_item_x2", "e_item_n1", "e_item_n2",
    "e_item_d1", "e_item_d2", "e_blue_ve"};

}  // namespace

bool builtin_name_value(Session& s, int i, std::string_view n, double& v) {
  if (n.empty()) return false;
  switch (n[0]) {
    case 'x': case 'y': case 'z': case 'n': case 'e': case 'r': case 't': case 'm':
      break;
    default:
      return false;
  }
  const auto& w = s.model.xyz_work;
  const auto& card = s.output;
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
  else {
    for (std::string_view p : kPending) {
      if (n == p) {
        Write_Message(s, i, "ERROR ERROR " + std::string(n) + " is not available yet.");
        v = kMissing;
        return true;
      }
    }
    return false;
  }
  return true;
}

bool parametric_name_value(Session&, int, std::string_view, double&) { return false; }

}  // namespace kv::script
