/*
 * Switches the model's current coordinate system between global, cylindrical and spherical, and
 * records two settings for the next node fill. The current system is s.model.csys: entry 0 holds
 * the kind (0 global, 11 cylindrical, 12 spherical), entries 1 to 3 the origin and 4 to 6 the
 * rotation. Defining a cylindrical or spherical system also advances the counter csys_info[0],
 * copies the system to the csys_tab row of that number and refreshes the panel texts. Items given
 * in the system still current have to be converted before csys is overwritten.
 */
#include "commands/node/coord_systems.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "commands/node/node_rows.h"
#include "commands/node/node_state.h"
#include "common/window_asks.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/waits.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::number_text;

namespace {

constexpr int kLimit = NodeState::kCsysLimit;

std::string num(double v) { return number_text(v); }

// Rows count from 1. A number outside 1..kLimit is dropped without a message, so a caller whose
// counter has passed the limit leaves the table as it was.
void store_row(NodeState& ns, const model::TCoordSys& c, int row) {
  if (row < 1 || row > kLimit) return;
  TCsysRow& r = ns.csys_tab[static_cast<std::size_t>(row)];
  for (std::size_t k = 0; k < c.size(); ++k) r[k] = c[k];
}

// Shows the coordinate panel unless the post-processing panel is up.
void show_panel(Session& s) {
  NodeState& ns = s.nodes;
  if (!s.model.post_panel_shown && ns.csys_info[0] > 0) ns.panel.shown = true;
}

// The relayout hook may be unset; then nothing happens.
void relayout(Session& s) {
  if (s.nodes.relayout) s.nodes.relayout();
}

}  // namespace

// Sets the system count back to 0 and turns the fill on again for the three axes. The rows of
// csys_tab stay in place: the next definition is number 1 again and overwrites from there.
void reset_node_state_for_run(NodeState& n) {
  n.csys_info = {0, 1, 1};
  n.short_fill = false;
  n.fill_axes = {false, true, true, true};
  n.panel.items.clear();
  KV_GCC12_FALSE_RESTRICT(n.panel.first_text = "1";)
  KV_GCC12_FALSE_RESTRICT(n.panel.last_text = "1";)
  n.panel.panel2_colour = -1;
  n.panel.panel_colour = -1;
}

void Set_Tuujyou(Session& s, int i) {
  // Only the kind changes. The origin and rotation entries of csys and the numbered rows in
  // csys_tab keep their values.
  s.model.csys[0] = 0;
  script::Write_Message(s, i, "set global coordinate", "全体座標に設定しました。");
  s.nodes.panel.panel2_colour = -1;
  s.nodes.panel.panel_colour = -1;
}

void Set_Entou_2(Session& s, int i) {
  model::ModelStore& m = s.model;
  NodeState& ns = s.nodes;
  auto& c = m.csys;

  // 1. Origin given in the current cylindrical system?
  int conv = 0;
  // Item 7 starting with "ent" or "cir" says that the origin is given in the current system. The
  // kind has to be read here, because c refers to the same csys and is overwritten below.
  const std::string t7 = item_lower(s, 7).substr(0, 3);
  if (t7 == "ent" || t7 == "cir") conv = model::csys_kind(m);

  std::string node_text;
  if (item_lower(s, 1) != "node") {
    double v[4] = {};
    for (int k = 1; k <= 3; ++k) v[k] = item_real(s, i, k);
    // Converted in the system still current, its origin included.
    if (conv == 11) {
      // Define_xyz leaves its result in xyz_work. Collecting the values in v keeps csys unchanged
      // until the conversion is done.
      model::Define_xyz(m, v[1], v[2], v[3]);
      for (std::size_t k = 1; k <= 3; ++k) v[k] = m.xyz_work[k];
    }
    for (std::size_t k = 1; k <= 3; ++k) c[k] = v[k];
  } else {
    // Two node numbers put the origin halfway between the nodes; one number with 0 beside it puts
    // the origin on that node. Nodes at x = 2 and x = 6 give an origin at x = 4.
    const int a = item_int(s, i, 2), b = item_int(s, i, 3);
    // Node numbers that name no node (or none named) keep the previous origin.
    if (a >= 1 && b >= 1) {
      node_text = "Average of Node(" + std::to_string(a) + " " + std::to_string(b) + ") ";
      const int ra = find_node_row(m, a), rb = find_node_row(m, b);
      if (ra && rb) {
        const auto& p = m.node_xyz[static_cast<std::size_t>(ra)];
        const auto& q = m.node_xyz[static_cast<std::size_t>(rb)];
        for (std::size_t k = 1; k <= 3; ++k) c[k] = (p[k] + q[k]) * 0.5;
      }
    } else if ((a == 0 && b >= 1) || (a >= 1 && b == 0)) {
      if (const int r = find_node_row(m, a >= 1 ? a : b)) {
        const auto& p = m.node_xyz[static_cast<std::size_t>(r)];
        for (std::size_t k = 1; k <= 3; ++k) c[k] = p[k];
      }
    }
  }
  // 4-5.
  for (int k = 4; k <= 6; ++k) c[static_cast<std::size_t>(k)] = -item_real(s, i, k);
  c[0] = 11;
  // count refers to csys_info[0] itself, so the increment changes the stored counter at once.
  int& count = ns.csys_info[0];
  ++count;
  ns.csys_info[2] = count;

  // 6.
  if (count > kLimit) {
    script::Write_Message(s, i, "Error Error Exceed Limitation.  Num. of use should be less than " + std::to_string(kLimit),
        "エラー、円筒系定義数が多すぎです。　最大利用回数=" + std::to_string(kLimit));
    return;
  }
  // 7.
  const std::string n = std::to_string(count);
  if (s.app.eng_mode) {
    script::Write_Message(s, i,
        "Cyrindrical coordinate 　Center=(" + num(c[1]) + ", " + num(c[2]) + ", " + num(c[3]) + ")  Rotation=(" +
            num(c[4]) + "," + num(c[5]) + "," + num(c[6]) + ")　 Number of Cyrindrical coordinate=" + n);
  } else {
    // The stored angles are negated once more for this text: an item of 30 is kept as -30 and
    // shown as 30.
    script::Write_Message(s, i,
        node_text + "円筒系　中心= (" + num(c[1]) + "," + num(c[2]) + "," + num(c[3]) + ")　回転＝(" + num(-c[4]) + "," +
            num(-c[5]) + "," + num(-c[6]) + ")　に設定。円筒座標数=" + n);
  }
  // 8.
  store_row(ns, c, count);
  ns.csys_info[1] = count;
  // 9.
  ns.panel.last_text = std::to_string(ns.csys_info[2]);
  ns.panel.first_text = ns.panel.last_text;
  ns.panel.count_caption = n;
  ns.panel.items.push_back(n);
  if (!s.model.post_panel_shown && count > 0) {
    ns.panel.shown = true;
    if (count == 1) relayout(s);
  }
}

void Set_Entou(Session& s, int i) {
  model::ModelStore& m = s.model;
  NodeState& ns = s.nodes;
  auto& c = m.csys;
  for (int k = 1; k <= 6; ++k) c[static_cast<std::size_t>(k)] = item_real(s, i, k);
  c[0] = 11;
  int& count = ns.csys_info[0];
  // The counter stops at kLimit here, so once it is there, further definitions keep rewriting row
  // kLimit.
  count = std::min(count + 1, kLimit);
  ns.csys_info[2] = count;
  store_row(ns, c, count);

  const std::string n = std::to_string(count);
  if (count >= kLimit) {
    script::Write_Message(
        s, i, "Error EExceed Limitation.  Number of defined Cyrindrical coordinate must be less than " + std::to_string(kLimit));
  } else if (s.app.eng_mode) {
    script::Write_Message(s, i,
        "Cyrindrical coordinate 　Center=(" + num(c[1]) + ", " + num(c[2]) + ", " + num(c[3]) + ")  Rotation=(" +
            num(c[4]) + ", " + num(c[5]) + ", " + num(c[6]) + ")　 Number of Cyrindrical coordinate=" + n);
  } else {
    script::Write_Message(s, i,
        "円筒系　中心= (" + num(c[1]) + "," + num(c[2]) + "," + num(c[3]) + ")　回転=(" + num(c[4]) + "," + num(c[5]) + "," +
            num(c[6]) + ")　に設定。円筒座標数=" + n + "　互換レベル=" + std::to_string(app::ask_main_window(s, &app::WindowAsks::compat_level)));
  }
  ns.panel.last_text = std::to_string(ns.csys_info[2]);
  ns.panel.count_caption = n;
  ns.panel.items.push_back(ns.panel.count_caption);
  show_panel(s);
  if (count == 1) relayout(s);
  // These colours stay until Set_Tuujyou or reset_node_state_for_run puts both back to -1.
  ns.panel.panel2_colour = model::RColor(210, 230, 255);
  ns.panel.panel_colour = model::RColor(0, 0, 255);
}

void Set_kyuu(Session& s, int i) {
  model::ModelStore& m = s.model;
  NodeState& ns = s.nodes;
  auto& c = m.csys;
  // Cleared first because the loop below skips empty items; their entries must not keep values of
  // the previous system.
  c = model::TCoordSys{};
  c[0] = 12;
  for (int k = 1; k <= 6; ++k)
    if (!s.script.line_tok[static_cast<std::size_t>(k)].empty()) c[static_cast<std::size_t>(k)] = item_real(s, i, k);
  int& count = ns.csys_info[0];
  ++count;
  ns.csys_info[2] = count;

  const std::string n = std::to_string(count);
  script::Write_Message(s, i,
      "Cyrindrical coordinate 　Center=(" + num(c[1]) + ", " + num(c[2]) + ", " + num(c[3]) + ")  Rotation=(" + num(c[4]) +
          ", " + num(c[5]) + ", " + num(c[6]) + ")　 Number of Cyrindrical coordinate=" + n,
      "球座標 　中心＝ ( " + num(c[1]) + ", " + num(c[2]) + ", " + num(c[3]) + " )　　回転＝( " + num(c[4]) + ", " + num(c[5]) +
          ", " + num(c[6]) + ")　に設定しました。円筒座標数＝" + n);
  // The command goes on after this message: the new system stays current, while store_row ignores
  // a number above kLimit.
  if (count > kLimit)
    script::Write_Message(s, i, "Error Error Exceed Limitation.  Num. of use must be less than " + std::to_string(kLimit),
        "エラー、円筒座標定義回数が多すぎです。　最大利用回数=" + std::to_string(kLimit));
  ns.panel.count_caption = n;
  ns.panel.last_text = std::to_string(ns.csys_info[2]);
  store_row(ns, c, count);
}

void Define_short(Session& s, int i) {
  NodeState& ns = s.nodes;
  const bool old = ns.short_fill;
  // Only the value 1 selects the shorter way round; another value selects the right-hand
  // direction. The old setting is saved first because the message reports both.
  ns.short_fill = item_int(s, i, 1) == 1;
  const bool en = s.app.eng_mode;
  std::string t = platform::in_language(
      en, ns.short_fill ? "円筒座標における節点補間を、最短で実施します" : "円筒座標における節点補間を、（右ねじ）回転方向に、実施します");
  t += platform::in_language(en, old ? "最短補間（以前の設定）" : "右ねじ回転方向（以前の設定）");
  const bool same = old == ns.short_fill;
  if (s.app.eng_mode)
    t += same ? "　No Change" : "　Changed";
  else
    t += same ? "　変化なし" : "　変化あり";
  script::Write_Message(s, i, t);
}

void Set_Hokan_Z(Session& s, int i) {
  const int p = item_int(s, i, 1);
  // A value outside 1..3 leaves fill_axes untouched, and the check keeps p a valid index for ax
  // and kAxis below.
  if (p < 1 || p > 3) {
    script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー。項目１番目の値は、１～３で指定して下さい。"));
    return;
  }
  auto& ax = s.nodes.fill_axes;
  // The three flags are cleared before one is set, so exactly one axis stays on: item 2 leaves
  // only ax[2] true.
  ax[1] = ax[2] = ax[3] = false;
  ax[static_cast<std::size_t>(p)] = true;
  static constexpr const char* kAxis[4] = {"", "Ｘ，", "Ｙ，", "Ｚ，"};
  script::Write_Message(s, i, platform::worded(s.app.eng_mode, "座標系%1を補間します。　補間を一度実行すると取り消されます。", {kAxis[p]}));
}

}  // namespace kv::commands
