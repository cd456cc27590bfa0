/*
 * Builds the lists of values that a filter column or the view panel can choose from, and carries a
 * chosen range into the column's text boxes. define_elf_Panel collects the distinct values of an
 * element attribute, or the node sharing counts through check_mesh_1, as ascending number texts.
 * The filter columns share one list, elf_real_4, which elf_set copies into a column, so the list
 * must be built first; elf_to_edit then takes the range from the column. The second faces of
 * double shells and the attribute caption are also prepared here.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/face_list.h"
#include "model/face_paint.h"
#include "model/index.h"
#include "model/numbers.h"
#include "platform/gcc12.h"
#include "selection/filter_bar.h"
#include "selection/filter_text.h"
#include "session/session.h"

namespace kv::selection {
namespace {

// Indexed by e_zokusei_mat, as is the English table below, so an entry must keep the same position
// in both.
constexpr std::array<const char*, 8> kEntries{"要素属性", "材料番号", "要素タイプ", "*",
                                              "メッシュ境界", "要素節点共有", "*", "*"};
constexpr std::array<const char*, 6> kEntriesEn{"Real", "Material", "Type", "*", "Surface", "Connectivity"};


// Attribute values above this are outside the presence table of the lister.
constexpr int kValueTop = 90000;

// A count box's text as a number: a non-empty string of digits, else `none`.
int digits_or(const std::string& t, int none) {
  // At most nine digits are accepted because 999999999 still fits an int, so stoi cannot overflow.
  if (t.empty() || t.size() > 9 || !model::Intcheck_s1(t)) return none;
  return std::stoi(t);
}

void list_into(Session& s, int kpr, std::vector<std::string> items) {
  // Below 1 the list goes to the view panel, whose text becomes the first entry; otherwise it
  // becomes the columns' shared list. The first entry is copied before the list is moved away.
  if (kpr < 1) {
    s.view_panel.elf_real_text = items.empty() ? std::string() : items.front();
    s.view_panel.elf_real = std::move(items);
  } else {
    s.sel.filter_rows.elf_real_4 = std::move(items);
  }
}

}  // namespace

void check_mesh_1b(Session& s) { model::check_mesh_1b(s.model); }

void check_mesh_1(Session& s) {
  auto& m = s.model;
  if (m.elem_count == 0) return;
  // Has to run before the loops below, which read the counts from sort_tmp_index.
  check_mesh_1b(s);
  // Capped by the table's size so that a shorter table is not read past its end; entry 0 is not
  // used.
  const int nn = std::min(model::node_rows_in_use(m), static_cast<int>(m.sort_tmp_index.size()) - 1);
  int largest = 0;
  for (int i = 1; i <= nn; ++i) largest = std::max(largest, m.sort_tmp_index[z(i)]);
  m.elem_color[2] = largest;
  // One pass marks the counts that occur; the list follows from the marks.
  std::vector<char> present(z(largest) + 1, 0);
  for (int i = 1; i <= nn; ++i) present[z(m.sort_tmp_index[z(i)])] = 1;
  std::vector<std::string> items;
  for (int k = 1; k <= largest; ++k) {
    if (!present[z(k)]) continue;
    // The first count found is the smallest: counts 4, 1, 4, 2 give the list 1, 2, 4 and the
    // limits 1 and 4. A count of 0 is never listed.
    if (items.empty()) m.elem_color[1] = k;
    items.push_back(std::to_string(k));
  }
  s.sel.filter_rows.elf_real_4 = std::move(items);
}

void define_elf_Panel(Session& s, int kpr) {
  auto& m = s.model;
  if (m.elem_count == 0) {
    s.sel.filter_rows.elf_real_4 = {"1"};
    return;
  }
  // The size of kpr picks the attribute column and its sign the target list: 2 and -2 read the
  // same column, but -2 fills the view panel.
  const int c = std::abs(kpr);
  if (c == 10) {
    check_mesh_1(s);
    // check_mesh_1 has already filled the shared list; passing 0 copies it to the view panel as
    // well, whatever the sign of kpr.
    list_into(s, 0, s.sel.filter_rows.elf_real_4);
    return;
  }
  if (c < 1 || c > 3) return;
  int lo = 1000000, hi = -1000000;
  for (int e = 1; e <= m.elem_count; ++e) {
    if (!m.shown_flag[z(e)][2]) continue;
    const int v = std::abs(m.elem_attr[z(e)][z(c)]);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  m.elem_color[1] = lo;
  m.elem_color[2] = hi;
  // hi keeps its negative start value when no element is shown; the lists then stay as they were.
  if (hi < 0) return;
  // Presence of the values 1..hi (at most the table's top); values above it
  // are left out of the list.
  const int top = std::min(hi, kValueTop);
  std::vector<char> present(z(top) + 1, 0);
  for (int e = 1; e <= m.elem_count; ++e) {
    const int v = std::abs(m.elem_attr[z(e)][z(c)]);
    if (v >= 1 && v <= top) present[z(v)] = 1;
  }
  std::vector<std::string> items;
  for (int v = 1; v <= top; ++v)
    if (present[z(v)]) items.push_back(std::to_string(v));
  list_into(s, kpr, std::move(items));
  m.elem_color[0] = c;
}

// A positive a resets the column's range to the first entry, a negative one keeps it. A positive a
// also turns negative when both ends of the old range are still in the list: with 1, 2, 4 the
// range 2 to 4 is kept, but 2 to 3 becomes 1 to 1.
void elf_set(Session& s, int a) {
  const int k = std::abs(a);
  commands::FilterSetRow* col = column(s, k);
  if (!col) return;
  const auto& list = s.sel.filter_rows.elf_real_4;
  // If neither box holds a number, low is 10000 and high -10000, so the test below fails and the
  // range is not taken as valid.
  const int low = digits_or(col->elf_min, 10000), high = digits_or(col->elf_max, -10000);
  if (low <= high && !list.empty()) {
    const int first = digits_or(list.front(), 100000), last = digits_or(list.back(), -100000);
    if (first <= low && low <= last && first <= high && high <= last) {
      bool has_low = false, has_high = false;
      for (const auto& item : list) {
        const int v = digits_or(item, -1);
        has_low = has_low || v == low;
        has_high = has_high || v == high;
      }
      if (has_low && has_high) a = -k;
    }
  }
  col->elf_items = list;
  if (a >= 1) col->elf_min = col->elf_max = list.empty() ? std::string() : list.front();
  col->elf_min_shown = col->elf_max_shown = col->in_use;
}

void elf_to_edit(Session& s, int m) {
  commands::FilterSetRow* c = column(s, m);
  if (!c) return;
  if (c->elf_min_shown) c->min_text = c->elf_min;
  if (c->elf_max_shown) c->max_text = c->elf_max;
  // With only the lower box shown the column stands for a single value, so 3 becomes the range 3
  // to 3.
  if (c->elf_min_shown && !c->elf_max_shown) {
    c->max_text = c->elf_min;
    KV_GCC12_FALSE_RESTRICT(c->mid_text = "1";)
  }
}

void shell_shell_change(Session& s, int j) {
  auto& m = s.model;
  auto& drawn = m.double_shell_faces;
  if (j == 2) {
    drawn.clear();
    return;
  }
  if (j != 1) return;
  // The drawing takes the second face of every double shell from these
  // copies; the rows that decks are written from stay as they are.
  drawn.clear();
  for (int e = 1; e <= m.elem_count; ++e) {
    // A negative third attribute marks a double shell; other elements get no entry.
    if (m.elem_attr[z(e)][3] >= 0) continue;
    model::TElemNodeRow row = m.elem_node[z(e)];
    // Nodes 5 to 8 overwrite 1 to 4 in the copy: 11, 12, 13, 14, 21, 22, 23, 24 then starts with
    // 21, 22, 23, 24.
    for (std::size_t k = 1; k <= 4; ++k) row[k] = row[k + 4];
    drawn.emplace(e, row);
  }
}

std::string attr_combo_text(const Session& s) {
  const int k = s.view_panel.e_zokusei_mat;
  // A negative index means no table entry applies and the stored caption is used; an index past
  // the table's end gives "*".
  if (k < 0) return s.view_panel.display.colouring.attr_text;
  if (s.app.eng_mode) return k < static_cast<int>(kEntriesEn.size()) ? kEntriesEn[static_cast<std::size_t>(k)] : "*";
  return k < static_cast<int>(kEntries.size()) ? kEntries[static_cast<std::size_t>(k)] : "*";
}

}  // namespace kv::selection
