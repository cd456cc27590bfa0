/*
 * Shifts the numbers of the selected nodes, with an optional move, and builds 4-node elements
 * between layers of copied nodes. The shift parses its items first, then renumber checks the new
 * numbers before it writes one, and coordinates change last, so a refused command leaves the model
 * as it was. The two element makers work out their total, test the room for it, and pass node
 * numbers to element_by_code, which picks the order and appends through make_element. They compute
 * the numbers of later layers from the shift d instead of looking the nodes up.
 */
#include "commands/node/node_shift.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "commands/element/element_state.h"
#include "commands/node/node_rows.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/text.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

bool selected_node_shift(const ModelStore& m, int row) { return m.node_flag[static_cast<std::size_t>(row)][2]; }

// Checks every new number before anything changes: in range, and not the
// number of a node that stays (selected nodes all move by d, so they keep
// apart). Then labels, numbers and the lookup follow.
bool renumber(Session& s, int i, int d) {
  ModelStore& m = s.model;
  const int rows = model::node_rows_in_use(m);
  for (int r = 1; r <= rows; ++r) {
    if (!selected_node_shift(m, r)) continue;
    // Added as long long, so a large shift is refused by the range check instead of wrapping
    // round.
    const long long nn = static_cast<long long>(m.node_num[static_cast<std::size_t>(r)]) + d;
    if (!node_number_ok(m, nn)) {
      node_number_error(s, i);
      return false;
    }
    if (d == 0) continue;
    const int o = find_node_row(m, nn);
    // With nodes 10 and 11 selected and d = 1, 10 may take 11 because that node moves on to 12; if
    // 11 is not selected, the command stops here.
    if (o && !selected_node_shift(m, o)) {
      const std::string t = std::to_string(nn);
      script::Write_Message(s, i, "ERROR ERROR Node number " + t + " is used by a node that is not selected.",
          "エラー　節点番号 " + t + " は、選択されていない節点が使用しています。");
      return false;
    }
  }
  if (d == 0) return true;
  // Each label moves once with its node.
  const int labels = std::clamp(m.node_label_count, 0, static_cast<int>(m.node_label.size()) - 1);
  // Labels go first because find_node_row needs the old numbers; after the loop below, an old
  // number may be gone or belong to another node.
  for (int k = 1; k <= labels; ++k) {
    model::NodeLabel& e = m.node_label[static_cast<std::size_t>(k)];
    const int r = find_node_row(m, e.node);
    if (r && selected_node_shift(m, r)) e.node += d;
  }
  for (int r = 1; r <= rows; ++r) {
    if (!selected_node_shift(m, r)) continue;
    // For 10 in row 1 and 11 in row 2 with d = 1, row 1 has already set entry 11 to 1. Row 2 must
    // then leave that entry alone and just write entry 12, or node 11 would be lost to the lookup.
    const int old = m.node_num[static_cast<std::size_t>(r)];
    // A node renumbered before may already own the old number.
    if (old >= 1 && static_cast<std::size_t>(old) < m.node_index.size() && m.node_index[static_cast<std::size_t>(old)] == r)
      model::set_node_index(m, old, 0);
    m.node_num[static_cast<std::size_t>(r)] = old + d;
    model::set_node_index(m, old + d, r);
  }
  return true;
}

enum class FamilyNodeShift { Plain, M, K, I };

std::string value_text(double v) { return model::henkan_xxx_keta_e2(v, 10, 2); }

// Has no bounds check of its own: room_for_elements must have passed for the whole batch, and the
// numbers must fit an int.
void make_element(ModelStore& m, const std::array<int, 4>& attr, long long n1, long long n2, long long n3, long long n4) {
  const auto row = static_cast<std::size_t>(++m.elem_count);
  model::TElemNodeRow& en = m.elem_node[row];
  en[1] = static_cast<int>(n1);
  en[2] = static_cast<int>(n2);
  en[3] = static_cast<int>(n3);
  en[4] = static_cast<int>(n4);
  const int slots = std::min(m.node_slots, static_cast<int>(en.size()) - 1);
  // Clears the remaining node slots, so nothing left in the row from before can pass for a fifth
  // or later node.
  for (int c = 5; c <= slots; ++c) en[static_cast<std::size_t>(c)] = 0;
  model::TElemAttrRow& a = m.elem_attr[row];
  a[1] = attr[1];
  a[2] = attr[2];
  a[3] = attr[3];
}

bool fits_int(long long v) { return v > INT_MIN && v <= INT_MAX; }

// One element between p, q of one layer and p', q' of the next, in the node
// order of the code. False (nothing made) when a number leaves the Integer range.
bool element_by_code(Session& s, int i, int code, long long p, long long q, long long pp, long long qq) {
  if (!fits_int(p) || !fits_int(q) || !fits_int(pp) || !fits_int(qq)) {
    node_number_error(s, i);
    return false;
  }
  ModelStore& m = s.model;
  const auto& attr = s.elem.cur_attr;
  // For p = 1, q = 2, pp = 11, qq = 12 the codes give 1-2-12-11, 2-1-11-12, 1-11-12-2 and
  // 11-1-2-12. Codes 1 and 4 run round the element one way, 2 and 3 the other way.
  switch (code) {
    case 1: make_element(m, attr, p, q, qq, pp); break;
    case 2: make_element(m, attr, q, p, pp, qq); break;
    case 3: make_element(m, attr, p, pp, qq, q); break;
    case 4: make_element(m, attr, pp, p, q, qq); break;
    default: break;
  }
  return true;
}

// Takes the count of the whole command, so one that is too large is refused before its first
// element and leaves no partial layer.
bool room_for_elements(Session& s, int i, long long n) {
  if (static_cast<long long>(s.model.elem_count) + n <= elem_row_limit(s.model)) return true;
  elem_capacity_error(s, i);
  return false;
}

}  // namespace

void Set_Node_copy_nshift_s(Session& s, int i) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  // Three empty items, or "m" for each axis, mean that no coordinate changes, and the command ends
  // after the renumbering.
  const std::string joined = model::lower_copy(tok[6] + tok[7] + tok[8]);

  // 1. Renumbering only.
  if (joined.empty() || joined == "mmm") {
    const int d = item_int(s, i, 2);
    if (s.script.err_flag || !renumber(s, i, d)) return;
    const std::string t = std::to_string(d);
    script::Write_Message(s, i, "Node add =" + t + "  X,Y,Z cordinate unchange.", "節点増分=" + t + "  座標増分なし");
    return;
  }
  // 2. Shift and the X, Y, Z items.
  const int d = item_int(s, i, 2);
  if (s.script.err_flag) return;
  double v[4] = {};
  bool letter[4] = {};
  bool fm = false, fk = false, fi = false;
  for (int j = 1; j <= 3; ++j) {
    const std::string t = item_lower(s, 5 + j);
    // A letter holds its own axis and sets the family for the others. An empty item is no letter
    // but the value 0: with "m", "5" and an empty item, X stays, Y becomes 5 and Z becomes 0.
    if (t == "m" || t == "k" || t == "i") {
      letter[j] = true;
      (t == "m" ? fm : t == "k" ? fk : fi) = true;
      continue;
    }
    v[j] = item_real(s, i, 5 + j);
    if (s.script.err_flag) return;
  }
  // 3.
  if (fm + fk + fi > 1) {
    // The flags count kinds of letter, not axes: "m", "m", "5" passes, while "m", "k", "5" is
    // refused before a node changes.
    script::Write_Message(s, i, "ERROR X-Y-Z Additions are wrong  use i or m or k", "エラー　X-Y-Z増分　設定ミスがあります i m k 混在利用されています");
    return;
  }
  const FamilyNodeShift fam = fm ? FamilyNodeShift::M : fk ? FamilyNodeShift::K : fi ? FamilyNodeShift::I : FamilyNodeShift::Plain;
  // 4. Report text.
  std::string report;
  if (fam == FamilyNodeShift::Plain) {
    std::string t;
    for (int j = 1; j <= 3; ++j) t += value_text(v[j]) + ",";
    report = en ? "(X,Y,Z) Add (" + t + ") at Each Copy." : "節点増分=" + std::to_string(d) + " 座標増分=(" + t + ")";
  } else {
    static constexpr const char* kAxis[4] = {"", "X ", "Y ", "Z "};
    for (int j = 1; j <= 3; ++j) {
      report += kAxis[j];
      if (letter[j]) {
        report += en ? "Original " : "座標は元の値 ";
        continue;
      }
      const std::string val = value_text(v[j]) + "  ";
      switch (fam) {
        case FamilyNodeShift::M: report += (en ? "" : "座標は") + val; break;
        case FamilyNodeShift::I: report += (en ? "Mirror at " : "座標対称値は") + val; break;
        default: report += (en ? "add " : "座標増分は") + val; break;
      }
    }
  }
  // 5.
  if (!renumber(s, i, d)) return;
  // 6. Move.
  const int kind = model::csys_kind(m);
  // A plain move by zero is skipped, which spares the coordinates a conversion there and back with
  // its rounding.
  const bool still = fam == FamilyNodeShift::Plain && std::fabs(v[1]) + std::fabs(v[2]) + std::fabs(v[3]) == 0.0;
  // In the other coordinate kinds the numbers change but the positions stay.
  if ((kind == 0 || kind == 11) && !still) {
    const model::CylFrame frame(m.csys);
    const bool cyl = m.csys[0] == 11.0;
    const int rows = model::node_rows_in_use(m);
    for (int r = 1; r <= rows; ++r) {
      if (!selected_node_shift(m, r)) continue;
      auto& p = m.node_xyz[static_cast<std::size_t>(r)];
      double c[4] = {0, p[1], p[2], p[3]};
      // From here c holds the frame's local coordinates, so a held, set or mirrored axis is a
      // local one.
      if (kind == 11 && cyl) frame.to_local(p[1], p[2], p[3], c + 1);
      for (int j = 1; j <= 3; ++j) {
        if (letter[j]) continue;
        switch (fam) {
          case FamilyNodeShift::M: c[j] = v[j]; break;
          // A node at 3 mirrored at 10 goes to 2 * 10 - 3 = 17.
          case FamilyNodeShift::I: c[j] = 2.0 * v[j] - c[j]; break;
          default: c[j] += v[j]; break;
        }
      }
      if (kind == 11) {
        model::Define_xyz(m, c[1], c[2], c[3]);
        // Define_xyz leaves its result in the shared xyz_work, so it is copied out before the next
        // node overwrites it.
        for (std::size_t j = 1; j <= 3; ++j) p[j] = m.xyz_work[j];
      } else {
        for (std::size_t j = 1; j <= 3; ++j) p[j] = c[j];
      }
    }
  }
  // 7.
  script::Write_Message(s, i, report);
}

void elem_set_node_copy_s(Session& s, int i, int layers, int d, int code, int k) {
  if (code < 1 || code > 4) return;
  ModelStore& m = s.model;
  const long long L = std::llabs(static_cast<long long>(layers)) - 1;
  const long long n = std::llabs(static_cast<long long>(k));
  // Fewer than two entries span no element, and entries 1..n must lie inside both arrays. The list
  // is read in place, so no sort that uses these arrays may run between filling them and this
  // call.
  if (n < 2 || n >= static_cast<long long>(std::min(m.sort_index.size(), m.sort_tmp_index.size()))) return;
  // n entries give n - 1 elements per gap between layers. For layers = 3 and k = -5 that is 4 * (1
  // + 2) = 12, the extra gap being the one from the sources to their first copies.
  const long long total = (n - 1) * ((k < 0 ? 1 : 0) + std::max(0LL, L));
  if (!room_for_elements(s, i, total)) return;

  const int rows = model::node_rows_in_use(m);
  // Number of the first copy of source j (0 when the list holds no row).
  auto copy_num = [&](long long j) -> long long {
    const int r = m.sort_index[static_cast<std::size_t>(j)];
    return r >= 1 && r <= rows ? m.node_num[static_cast<std::size_t>(r)] : 0;
  };
  if (k < 0) {
    for (long long j = 1; j < n; ++j)
      if (!element_by_code(s, i, code, m.sort_tmp_index[static_cast<std::size_t>(j)],
                           m.sort_tmp_index[static_cast<std::size_t>(j + 1)], copy_num(j), copy_num(j + 1)))
        return;
  }
  for (long long t = 1; t <= L; ++t) {
    for (long long j = 1; j < n; ++j) {
      // If the first copy is 101 and d is 100, gap t = 2 joins 201 to 301.
      const long long p = copy_num(j) + (t - 1) * d, q = copy_num(j + 1) + (t - 1) * d;
      if (!element_by_code(s, i, code, p, q, p + d, q + d)) return;
    }
  }
}

void elem_set_node_copy(Session& s, int i, int layers, int d, int first, int last, int step, int code) {
  if (code < 1 || code > 4) return;
  if (step == 0) {
    script::Write_Message(s, i, "ERROR ERROR Step of node numbers 0 is not acceptable", "エラー　節点番号の刻み 0 は利用できません");
    return;
  }
  const long long L = std::llabs(static_cast<long long>(layers)) - 1;
  const long long f = layers >= 1 ? 1 : 0;
  // Elements along the range: 1..9 with step 2 gives 4. A range shorter than one step gives none.
  const long long a = std::llabs(static_cast<long long>(last) - first) / std::llabs(static_cast<long long>(step));
  if (a == 0 || L < 1) return;
  if (!room_for_elements(s, i, L * a)) return;
  for (long long t = 1; t <= L; ++t) {
    for (long long r = 0; r < a; ++r) {
      // With first = 1 and d = 100, the first gap runs from 1 to 101 when layers is 3, and from
      // 101 to 201 when it is -3, since f is then 0.
      const long long p = first + step * r + static_cast<long long>(d) * (t - f);
      const long long q = p + step;
      if (!element_by_code(s, i, code, p, q, p + d, q + d)) return;
    }
  }
}

}  // namespace kv::commands
