/*
 * Fills plot_value, the number plotted at a node, from the item and shell side chosen in the post
 * panel. The three setters share one path: side_of and item_of turn the chosen texts into enums,
 * the layer is stored in the session, node_vector_item finishes temperature and displacements, and
 * a row loop handles the stresses. In that loop out_elem_sel tells whether a row holds shell or
 * solid results, and so which rule reads its columns. A row without a mark, or an item without a
 * rule, keeps the value it had before.
 */
#include "results/stress_setters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "commands/selection/selection_state.h"
#include "model/text.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "session/session.h"

namespace kv::results {
namespace {

using std::size_t;

// None stands for a text that names no item; the setters then leave plot_value untouched.
enum class Item { P1, P2, P3, PMax, PMin, PAbs, SX, SY, SZ, SXLocal, SYLocal, Mises, Temp, UX, UY, UZ, None };
enum class Side { Middle, Bottom, Top };

struct ItemName {
  const char* japanese;
  const char* english;
  Item item;
};
// Names are compared whole and with their case; looser English spellings are handled in item_of.
constexpr ItemName kItems[] = {
    {"主応力１", "Principal-1", Item::P1},      {"主応力２", "Principal-2", Item::P2},
    {"主応力３", "Principal-3", Item::P3},      {"最大主応力", "Principal-Max", Item::PMax},
    {"最小主応力", "Principal-Min", Item::PMin}, {"最大主応力絶対値", "Principal-Max(Abs)", Item::PAbs},
    {"SX", "SX", Item::SX},                     {"SY", "SY", Item::SY},
    {"SZ", "SZ", Item::SZ},                     {"SX(局所)", "SX(Local)", Item::SXLocal},
    {"SY(局所)", "SY(Local)", Item::SYLocal},   {"ミーゼス", "Mises", Item::Mises},
    {"温度", "温度", Item::Temp},               {"UX", "UX", Item::UX},
    {"UY", "UY", Item::UY},                     {"UZ", "UZ", Item::UZ},
};

// The item by its Japanese name, or by its English name too (NEi Nastran).
Item item_of(const std::string& text, bool english_too) {
  for (const ItemName& n : kItems)
    if (text == n.japanese || (english_too && text == n.english)) return n.item;
  // ABAQUS stops here, so "Mises" gives None for it while "ミーゼス" is found; SX, UX and the like are
  // spelled the same in both columns.
  if (!english_too) return Item::None;
  const std::string low = model::lower_copy(text);
  if (low == "mises") return Item::Mises;
  if (low == "sx(local)") return Item::SXLocal;
  if (low == "sy(local)") return Item::SYLocal;
  if (low == "temp") return Item::Temp;
  return Item::None;
}

// Any other text, an empty one included, means the middle of the shell.
Side side_of(const Session& s) {
  const std::string& t = s.contour.side;
  const std::string low = model::lower_copy(t);
  if (t == "裏" || low == "bot") return Side::Bottom;
  if (t == "表" || low == "top") return Side::Top;
  return Side::Middle;
}

// The last row that may be read in all three arrays. Rows count from 1, hence size minus 1: with
// 100 nodes and a res_val of 81 entries the loops end at row 80. An empty array gives -1 and no
// loop runs.
int node_rows(const Session& s) {
  const model::ModelStore& m = s.model;
  return std::min({m.node_count, static_cast<int>(m.plot_value.size()) - 1, static_cast<int>(m.node_vec.size()) - 1,
                   static_cast<int>(m.res_val.size()) - 1});
}

// The bounds are tested before get, so a row or column the table does not have counts as unmarked.
bool marked(const model::ModelStore& m, int r, size_t c) {
  const auto R = static_cast<size_t>(r);
  return R < m.out_elem_sel.rows() && c < m.out_elem_sel.cols() && m.out_elem_sel.get(R, c);
}

// Temperature and displacements, for every row; true when the item was one.
bool node_vector_item(Session& s, Item item) {
  // Column 0 doubles as "not such an item". When t4p is 0, temperature also returns false, and as
  // the stress rules have no case for it, nothing is written.
  std::size_t col = 0;
  if (item == Item::Temp) col = static_cast<size_t>(s.post.t4p);
  if (item == Item::UX) col = 1;
  if (item == Item::UY) col = 2;
  if (item == Item::UZ) col = 3;
  if (col == 0) return false;
  model::ModelStore& m = s.model;
  for (int i = 1, n = node_rows(s); i <= n; ++i) m.plot_value[static_cast<size_t>(i)] = m.node_vec[static_cast<size_t>(i)][col];
  return true;
}

// The largest magnitude among the values, its sign kept (the larger on a tie).
double absmax(std::initializer_list<double> v) {
  // For {-8, 3, 5}, hi is 5 and lo is -8, so -8 is returned. The list must not be empty.
  const double hi = std::max(v), lo = std::min(v);
  return std::fabs(hi) >= std::fabs(lo) ? hi : lo;
}

using RowStressSetters = model::TResultRow;

// A shell row's value of a top / bottom column pair on the side.
double pair(const RowStressSetters& c, size_t top, size_t bot, Side side) {
  switch (side) {
    case Side::Top: return c[top];
    case Side::Bottom: return c[bot];
    case Side::Middle: break;
  }
  // The middle is the mean of both faces: top 10 and bottom -4 give 3.
  return (c[top] + c[bot]) / 2;
}

// The columns (top, bottom) of a shell item.
bool shell_pair(Item item, size_t& top, size_t& bot) {
  switch (item) {
    case Item::P1: top = 7, bot = 9; return true;
    case Item::P2: top = 8, bot = 10; return true;
    case Item::SX: top = 1, bot = 4; return true;
    case Item::SY: top = 2, bot = 5; return true;
    case Item::SZ: top = 3, bot = 6; return true;
    case Item::SXLocal: top = 13, bot = 15; return true;
    case Item::SYLocal: top = 14, bot = 16; return true;
    case Item::Mises: top = 11, bot = 12; return true;
    // The items left out are not one column pair; shell_value works them out from both principals.
    default: return false;
  }
}

// The shell rule of both solvers, where it writes.
bool shell_value(Item item, Side side, const RowStressSetters& c, bool magnitude, double& v) {
  size_t top = 0, bot = 0;
  if (shell_pair(item, top, bot)) {
    v = pair(c, top, bot, side);
    return true;
  }
  // The side is applied to each principal before they are compared. With P1 10 on top and 2 at the
  // bottom, and P2 4 and 6, the middle has a = 6 and b = 5, so PMax is 6.
  const double a = pair(c, 7, 9, side), b = pair(c, 8, 10, side);
  switch (item) {
    case Item::P3: v = 0; return true;
    case Item::PMax: v = std::max(a, b); return true;
    case Item::PMin: v = std::min(a, b); return true;
    // With a = 3 and b = -7 this gives 7 when magnitude is set, as NEi Nastran asks, and -7 for
    // ABAQUS.
    case Item::PAbs: v = magnitude ? std::max(std::fabs(a), std::fabs(b)) : absmax({a, b}); return true;
    default: return false;
  }
}

// The element setters store 0, 1 or 2 for middle, bottom and top; the node setter stores layer
// numbers from caps instead.
int set_layer(Session& s, Side side) {
  s.post.Layer = side == Side::Bottom ? 1 : side == Side::Top ? 2 : 0;
  return s.post.Layer;
}

}  // namespace

// The layer is stored before the item is looked up, so it follows the side even when the item is
// unknown or is a displacement.
void NEi_Static_set_Elem(Session& s) {
  const Side side = side_of(s);
  set_layer(s, side);
  const Item item = item_of(s.sel.post.post_item, true);
  if (item == Item::None || node_vector_item(s, item)) return;
  model::ModelStore& m = s.model;
  // The same column means different things in the two kinds of row: c[4] is the first principal
  // here but SX at the bottom in shell_pair. The marks must therefore be tested before a rule is
  // applied.
  auto solid = [&](const RowStressSetters& c, double& v) {
    switch (item) {
      case Item::P1: v = c[4]; return true;
      case Item::P2: v = c[5]; return true;
      case Item::P3: v = c[6]; return true;
      case Item::PMax: v = std::max({c[4], c[5], c[6]}); return true;
      case Item::PMin: v = std::min({c[4], c[5], c[6]}); return true;
      case Item::PAbs: v = absmax({c[4], c[5], c[6]}); return true;
      case Item::SX: v = c[1]; return true;
      case Item::SY: v = c[2]; return true;
      case Item::SZ: v = c[3]; return true;
      case Item::SXLocal: v = c[13]; return true;
      case Item::SYLocal: v = c[14]; return true;
      case Item::Mises: v = c[11]; return true;
      default: return false;
    }
  };
  // The order matters for a row that carries both marks, because the later write wins. For PMax
  // with a shell value of 12 and a solid value of 9, the solid rule runs last and 9 stays; for SX
  // the shell value stays.
  const bool shell_first = item == Item::PMax || item == Item::PMin || item == Item::PAbs ||
                           (item == Item::P3 && side != Side::Bottom) || (item == Item::Mises && side == Side::Top) ||
                           ((item == Item::SXLocal || item == Item::SYLocal) && side == Side::Middle);
  for (int i = 1, n = node_rows(s); i <= n; ++i) {
    const auto I = static_cast<size_t>(i);
    const RowStressSetters& c = m.res_val[I];
    double& out = m.plot_value[I];
    double v = 0;
    const auto apply_shell = [&] {
      if (marked(m, i, 11) && shell_value(item, side, c, true, v)) out = v;
    };
    const auto apply_solid = [&] {
      if (marked(m, i, 16) && solid(c, v)) out = v;
    };
    if (shell_first) apply_shell(), apply_solid();
    else apply_solid(), apply_shell();
  }
}

// Accepts Japanese item names only, and its marks are columns 21 (shell) and 26 (solid), not 11
// and 16.
void ABAQUS_Static_set_Elem(Session& s) {
  const Side side = side_of(s);
  set_layer(s, side);
  const Item item = item_of(s.sel.post.post_item, false);
  if (item == Item::None || node_vector_item(s, item)) return;
  // When these items are turned away on another side, the layer has already been stored but
  // plot_value stays as it was.
  const bool extreme = item == Item::PMax || item == Item::PMin || item == Item::PAbs;
  // The extreme items are typed in only; they act on the top layer.
  if (extreme && side != Side::Top) return;
  model::ModelStore& m = s.model;
  auto solid = [&](const RowStressSetters& c, double& v) {
    switch (item) {
      case Item::P1: v = c[7]; return true;
      case Item::P2: v = c[8]; return true;
      case Item::P3: v = c[9]; return true;
      case Item::PMax: v = std::max({c[7], c[8], c[9]}); return true;
      case Item::PMin: v = std::min({c[7], c[8], c[9]}); return true;
      case Item::PAbs: v = absmax({c[7], c[8], c[9]}); return true;
      // In solid rows the local items read the same columns as the global ones.
      case Item::SX: case Item::SXLocal: v = c[1]; return true;
      case Item::SY: case Item::SYLocal: v = c[2]; return true;
      case Item::SZ: v = c[3]; return true;
      case Item::Mises: v = side == Side::Bottom ? c[12] : c[11]; return true;
      default: return false;
    }
  };
  for (int i = 1, n = node_rows(s); i <= n; ++i) {
    const auto I = static_cast<size_t>(i);
    const RowStressSetters& c = m.res_val[I];
    double v = 0;
    if (marked(m, i, 21) && shell_value(item, side, c, false, v)) m.plot_value[I] = v;
    // The solid rule runs last for every item here, so it wins where a row has both marks.
    if (marked(m, i, 26) && solid(c, v)) m.plot_value[I] = v;
  }
}

void NEi_Static_set_Node(Session& s) {
  model::ModelStore& m = s.model;
  const int B = m.caps.layer_bot, T = m.caps.layer_top;
  const Side side = side_of(s);
  // B - 1 marks the middle for the session; the loop below does not read that layer but averages B
  // and T.
  s.post.Layer = side == Side::Bottom ? B : side == Side::Top ? T : B - 1;
  const std::string& text = s.sel.post.post_item;
  // Items in element axes have no node values.
  const std::string low = model::lower_copy(text);
  const std::string_view kLocal = "局所";
  // Up to two bytes may follow the word, so "SX(局所)" and "SX(Local)" match at back = 1, past the
  // bracket. The size tests keep the unsigned subtraction from wrapping, and the break keeps the
  // notice to one.
  for (size_t back = 0; back < 3; ++back) {
    const bool local = (text.size() >= kLocal.size() + back && std::string_view(text).substr(text.size() - back - kLocal.size(), kLocal.size()) == kLocal) ||
                       (low.size() >= 5 + back && std::string_view(low).substr(low.size() - back - 5, 5) == "local");
    if (local) {
      s.ui.notice(s.app.eng_mode ? "Please Selllect Element cordinate system" : "節点ではサポートされません。要素に設定願います");
      break;
    }
  }
  Item item = item_of(text, true);
  // Local items are known names, so they are dropped here to end without a write after the notice.
  if (item == Item::SXLocal || item == Item::SYLocal) item = Item::None;
  if (item == Item::None || node_vector_item(s, item)) return;
  const bool rn_vetch = s.app.edition == Edition::RNVetch;
  const auto& L = m.res_layer;
  auto S = [&](size_t r, int c, int layer) { return L.at(r, c, layer); };
  // The shell value of one fibre.
  auto fibre = [&](size_t r, int f, double& v) {
    const double p1 = S(r, 4, f), p2 = S(r, 5, f);
    switch (item) {
      case Item::P1: v = p1; return true;
      case Item::P2: v = p2; return true;
      case Item::P3: v = 0; return true;
      case Item::PMax: v = std::max(p1, p2); return true;
      case Item::PMin: v = std::min(p1, p2); return true;
      case Item::PAbs: v = std::max(std::fabs(p1), std::fabs(p2)); return true;
      case Item::SX: v = S(r, 1, f); return true;
      case Item::SY: v = S(r, 2, f); return true;
      case Item::SZ: v = S(r, rn_vetch ? 1 : 3, f); return true;
      case Item::Mises: v = S(r, 6, f); return true;
      default: return false;
    }
  };
  // Solid rows keep the principals and Mises in layer 1 and the axis stresses in layer 0; the side
  // plays no part.
  auto solid = [&](size_t r, double& v) {
    const double p1 = S(r, 1, 1), p2 = S(r, 2, 1), p3 = S(r, 3, 1);
    switch (item) {
      case Item::P1: v = p1; return true;
      case Item::P2: v = p2; return true;
      case Item::P3: v = p3; return true;
      case Item::PMax: v = std::max({p1, p2, p3}); return true;
      case Item::PMin: v = std::min({p1, p2, p3}); return true;
      case Item::PAbs: v = std::max({std::fabs(p1), std::fabs(p2), std::fabs(p3)}); return true;
      case Item::SX: v = S(r, 1, 0); return true;
      case Item::SY: v = S(r, 2, 0); return true;
      case Item::SZ: v = S(r, 3, 0); return true;
      case Item::Mises: v = S(r, 6, 1); return true;
      default: return false;
    }
  };
  // res_layer is a separate table and may be shorter than the arrays node_rows checks.
  const int n = std::min(node_rows(s), static_cast<int>(L.rows()) - 1);
  for (int i = 1; i <= n; ++i) {
    const auto I = static_cast<size_t>(i);
    double v = 0, w = 0;
    if (marked(m, i, 16) && solid(I, v)) m.plot_value[I] = v;
    if (!marked(m, i, 11)) continue;
    if (side == Side::Middle) {
      // The item is worked out on both fibres and then averaged, the reverse of shell_value. With
      // the P1 and P2 numbers given there, PMax is 10 on top and 6 at the bottom, so the middle is
      // 8, not 6.
      if (fibre(I, B, v) && fibre(I, T, w)) m.plot_value[I] = (v + w) / 2;
    } else if (fibre(I, s.post.Layer, v)) {
      m.plot_value[I] = v;
    }
  }
}

}  // namespace kv::results
