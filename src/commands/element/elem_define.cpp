/*
 * Appends one element from typed node numbers, refreshes the kind codes of the element rows, and
 * drops nodes that no element uses. An element's number is its row, while its slots hold node
 * numbers rather than node rows. Node rows can therefore be packed without touching an element,
 * provided the node index is updated with them. Set_Elem does not write the kind codes in slot 0
 * and attribute 0; those come from define_elem_0.
 */
#include "commands/element/elem_define.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/element/elem_rows.h"
#include "commands/element/element_state.h"
#include "commands/node/node_rows.h"
#include "common/window_asks.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "platform/parallel.h"
#include "script/info_state.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

// The face-numbering panel after the kind refresh: in the two sibling
// editions only while a script window shows.
bool face_panel_allowed(const Session& s) {
  return s.app.edition == Edition::Main || s.script.script_window_shown || s.info.shown;
}

// The first node number that stands in two slots of one element, other
// than the pairs 3-4 and 7-8 that make triangles and wedges; 0 when none.
long long repeated_node(const std::array<long long, 11>& v, int n) {
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b) {
      // Empty slots are zero and would match each other, so they are passed over. Nodes 1,2,3,3
      // give 0 because only the pair 3-4 repeats, while 1,2,2,3 gives 2.
      const long long x = v[static_cast<std::size_t>(a)];
      if (x <= 0 || x != v[static_cast<std::size_t>(b)]) continue;
      if ((a == 3 && b == 4) || (a == 7 && b == 8)) continue;
      return x;
    }
  return 0;
}

}  // namespace

int Set_Elem(Session& s, int i, int) {
  ModelStore& m = s.model;
  const long long nmax = m.caps.node_num_max;

  // 2. Items 1..8.
  std::array<long long, 11> v{};
  int n = 0;
  for (int k = 1; k <= 8; ++k) {
    const long long x = item_int(s, i, k);
    if (s.script.err_flag) return i;
    // n ends as the last filled position, and -1 is final because the next line needs n >= 0.
    // Items 5,6,0,8 give n = 4 with slot 3 empty; one number at or above the limit rejects the
    // whole line.
    if (x >= nmax) n = -1;
    if (n >= 0 && x > 0) n = k;
    v[static_cast<std::size_t>(k)] = x > 0 ? x : 0;
  }
  if (n < 0 || v[1] <= 0 || v[2] <= 0) {
    script::Write_Message(s, i, "Error error node numbers are wrong  ", "エラー、要素節点番号が誤りです。");
    return i;
  }
  // 3. Four nodes and an increment.
  if (v[5] > 0 && v[6] == 0 && v[7] == 0 && v[8] == 0) {
    // Item 5 is an increment only when items 6 to 8 are empty: 1,2,3,4,10 becomes
    // 1,2,3,4,11,12,13,14.
    const long long inc = v[5];
    for (std::size_t k = 1; k <= 4; ++k) v[k + 4] = v[k] + inc;
    n = 8;
  }
  // 4. The new row, within the arrays.
  if (m.elem_count >= elem_row_limit(m)) {
    elem_capacity_error(s, i);
    return i;
  }
  // The row is taken before its nodes are checked, so an element with missing nodes still stays in
  // the model and keeps its number.
  const int e = ++m.elem_count;
  const std::string es = std::to_string(e);
  auto& row = m.elem_node[static_cast<std::size_t>(e)];

  // 5. Slots; a computed number outside the node numbers is a missing node.
  bool missing = false;
  std::string list;
  for (int k = 1; k <= n; ++k) {
    const long long x = v[static_cast<std::size_t>(k)];
    // Item 5 can push a sum past the int range, so the stored value is capped at nmax; the checks
    // and messages use the uncapped number.
    row[static_cast<std::size_t>(k)] = static_cast<int>(std::min<long long>(x, nmax));
    list += ", " + std::to_string(x);
    if (x > 0 && !node_exists(m, x)) {
      missing = true;
      script::Write_Message(s, i, "ERROR　 Element number= " + es + " Node Does not Exist",
                            "エラー　  要素番号＝" + es + "　節点" + std::to_string(x) + "が存在しません" + std::to_string(k));
    }
  }
  // 6.
  for (int k = n + 1; k <= m.node_slots && k <= 10; ++k) row[static_cast<std::size_t>(k)] = 0;
  // 7.
  if (n == 8) show_face_panel(s);
  // 8.
  if (missing)
    script::Write_Message(s, i, "ERROR　 Element number= " + es + " Node Does not Exist", "エラー 要素番号＝" + es + "　節点が存在しません");
  // A node named twice makes a degenerate element that solvers take without
  // a word; only the collapsed edges of a triangle or a wedge (slots 3 and 4,
  // 7 and 8) are meant so.
  if (const long long twice = repeated_node(v, n); twice > 0)
    script::Write_Message(s, i,
                          "Warning: Element number= " + es + " uses node " + std::to_string(twice) +
                              " twice; check the order of its nodes.",
                          "注意　要素番号＝" + es + "　節点" + std::to_string(twice) + "を重複して使っています。節点の並びを確認して下さい");
  // 9.
  auto& a = m.elem_attr[static_cast<std::size_t>(e)];
  const auto& cur = s.elem.cur_attr;
  a[1] = cur[1];
  a[2] = cur[2];
  a[3] = cur[3];
  // 10.
  const std::string p = std::to_string(a[1]), mt = std::to_string(a[2]), t = std::to_string(a[3]);
  script::Write_Message(s, i,
                        "Element  " + list + "  Element number= " + es + " Real number=" + p + " Material number=" + mt +
                            " Type number=" + t,
                        "要素　" + list + "  要素番号＝" + es + "   属性番号=" + p + "   材料番号=" + mt + "   タイプ番号=" + t);
  return i;
}

void define_elem_0(Session& s) {
  ModelStore& m = s.model;
  const int count = elem_rows_in_use(m);
  // Each row from its own node slots (slot 0 is not read): pieces of the
  // rows on the cores for a long list.
  const int parts = platform::parts_for_rows(count);
  // One char per part, so that parts write separate bytes; vector<bool> would pack several flags
  // into a byte and make the parts race.
  std::vector<char> solid_in(static_cast<std::size_t>(parts), 0), blue_in(static_cast<std::size_t>(parts), 0);
  platform::run_parts(parts, count, [&](int p, long long from, long long to) {
    bool solid = false, blue = false;
    for (auto e = static_cast<int>(from) + 1; e <= to; ++e) {
      auto& row = m.elem_node[static_cast<std::size_t>(e)];
      auto& a = m.elem_attr[static_cast<std::size_t>(e)];
      const int n = model::define_nm(m, e);
      // The sign of the property marks a 10-node element, and -abs keeps it negative however often
      // the refresh runs. The test on a[1] below relies on this having been done first.
      if (n == 10) a[1] = -std::abs(a[1]);
      row[0] = n;
      a[0] = n;
      // Attribute 0 keeps the true node count while slot 0 holds the kind code, so the two differ
      // here: 8 nodes with a negative type give 8 and 4.
      if (a[3] < 0 && (n == 6 || n == 8)) row[0] = 4;
      if (a[1] < 0 && n == 10) row[0] = 4;
      blue = blue || n == 6 || n == 10 || a[1] < 0;
      solid = solid || n == 8 || n == 6 || a[1] < 0;
    }
    solid_in[static_cast<std::size_t>(p)] = solid;
    blue_in[static_cast<std::size_t>(p)] = blue;
  });
  if (std::find(blue_in.begin(), blue_in.end(), 1) != blue_in.end()) s.elem.face_label_blue = true;
  const bool solid = std::find(solid_in.begin(), solid_in.end(), 1) != solid_in.end();
  if (solid) app::ask_main_window(s, &app::WindowAsks::show_face_panel, face_panel_allowed(s));
}

std::vector<char> used_node_rows(ModelStore& m) {
  const int rows = model::node_rows_in_use(m);
  std::vector<char> used(static_cast<std::size_t>(rows) + 1, 0);
  const int count = elem_rows_in_use(m);
  for (int e = 1; e <= count; ++e) {
    const auto& r = m.elem_node[static_cast<std::size_t>(e)];
    std::array<int, 11> a{};
    for (std::size_t k = 1; k <= 10; ++k) a[k] = std::abs(r[k]);
    // Slots are filled in groups, so the group ends decide how many count: 1,2,3,3 gives 4, and 4
    // more nodes up to slot 8 give 8.
    const int c = (a[3] >= 1 && a[4] >= 1) ? ((a[5] >= 1 && a[8] >= 1) ? 8 : 4) : 2;
    for (int k = 1; k <= c; ++k)
      if (const int nr = find_node_row(m, a[static_cast<std::size_t>(k)]); nr >= 1 && nr <= rows) used[static_cast<std::size_t>(nr)] = 1;
  }
  return used;
}

void elem_to_node(Session& s) {
  ModelStore& m = s.model;
  const int rows = model::node_rows_in_use(m);
  // Must run before any row moves, since it finds rows through the node index that the loop below
  // rewrites.
  const std::vector<char> used = used_node_rows(m);
  int kept = 0;
  for (int r = 1; r <= rows; ++r) {
    const int num = m.node_num[static_cast<std::size_t>(r)];
    if (!used[static_cast<std::size_t>(r)]) {
      model::set_node_index(m, num, 0);
      continue;
    }
    ++kept;
    // kept never exceeds r, so a copy lands on a row already read. With nodes 10,20,30,40 and 20
    // unused, 30 moves to row 2, 40 to row 3, and the count becomes 3.
    if (kept != r) {
      m.node_num[static_cast<std::size_t>(kept)] = num;
      for (std::size_t k = 1; k <= 3; ++k) m.node_xyz[static_cast<std::size_t>(kept)][k] = m.node_xyz[static_cast<std::size_t>(r)][k];
    }
    model::set_node_index(m, num, kept);
  }
  m.node_count = kept;
}

}  // namespace kv::commands
