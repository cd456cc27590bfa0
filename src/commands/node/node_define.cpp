/*
 * Creates nodes from the items of a script line, either one node or one or two runs of nodes
 * between given points, and also stores node labels and the variable "kais". Set_setten takes the
 * line first and passes it to Set_setten_line when item 5 is 2 or more. Both check the numbers,
 * store the labels, resolve the coordinates in the current system, then find or append a row and
 * write global coordinates into it. Cylindrical conversions return their result in the shared
 * xyz_work, so it must be read before the next conversion. Set_hensuu_kai keeps its own mark in
 * element 10 of that same array.
 */
#include "commands/node/node_define.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "commands/element/elem_rows.h"
#include "commands/node/node_rows.h"
#include "commands/node/node_spacing.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "script/builtin_values.h"
#include "script/evaluator.h"
#include "script/lookup.h"
#include "script/messages.h"
#include "script/variables.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;
using model::number_text;

namespace {

// Evaluated coordinates are compared with this value to detect a failed figure, so it cannot serve
// as a real coordinate.
constexpr double kMissingNodeDefine = -123456789.0;

std::string num_node_define(double v) { return number_text(v); }
std::string num9(double v) { return model::henkan_xxx_keta_e2(v, 9, 2); }
std::string cnt_node_define(long long v) { return std::to_string(v); }

// Expects lower-case text, which is why callers pass item_lower. The two marks mean the same for a
// single node and for a start point; only the end point of a run tells them apart.
bool is_keep(const std::string& t) { return t == "m" || t == "mm"; }

// The coordinates a node command works in: (r, theta, z) of the current
// cylindrical system for kind 11, else global.
void local_of(ModelStore& m, int kind, int row, double out[4]) {
  const auto& p = m.node_xyz[static_cast<std::size_t>(row)];
  if (kind == 11) {
    // The result arrives in xyz_work[1..3] and is copied out at once, because the next conversion
    // overwrites it.
    model::Define_r_the(m, p[1], p[2], p[3]);
    for (std::size_t j = 1; j <= 3; ++j) out[j] = m.xyz_work[j];
  } else {
    for (std::size_t j = 1; j <= 3; ++j) out[j] = p[j];
  }
}

// Counterpart of local_of: c is read as (r, theta, z) for kind 11 and as x, y, z otherwise, while
// the row always receives global values. Element 0 of c is unused.
void set_global(ModelStore& m, int kind, int row, const double c[4]) {
  auto& p = m.node_xyz[static_cast<std::size_t>(row)];
  if (kind == 11) {
    model::Define_xyz(m, c[1], c[2], c[3]);
    for (std::size_t j = 1; j <= 3; ++j) p[j] = m.xyz_work[j];
  } else {
    for (std::size_t j = 1; j <= 3; ++j) p[j] = c[j];
  }
}

void not_acceptable(Session& s, int i, const std::string& item) {
  script::Write_Message(s, i, "Error " + item + " not acceptable.", "エラー " + item + " 未設定の可能性が高いです.");
}

void coordinate_error(Session& s, int i) {
  script::Write_Message(s, i, "Error Error  figure is not correct  at x y or z.", "エラー   座標に、ミスがあります");
}

void using_m_error(Session& s, int i) { script::Write_Message(s, i, "ERROR ERROR Using m is not acceptable", "エラー　m　は利用できません"); }

}  // namespace

void Set_setten(Session& s, int i) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;

  // 1. Output guard.
  const int outs = node_elem_output_count(s);
  // Once nodes or elements have been output, further definitions are refused unless macrok6 is
  // set.
  if (outs >= 1 && !s.script.macrok6) {
    script::Write_Message(s, i, "ERROR ERROR Node construction must be done before output Nodes",
        "エラー 節点作成は、節点・要素　出力処理前に実施願います。 　出力数=" + cnt_node_define(outs));
    return;
  }
  // 2. Form.
  const std::string t2 = item_lower(s, 2);
  int k = item_int(s, i, 5);
  // In the kouten form item 5 is one of the operands, not the second node number, so it must not
  // select the line form.
  if (t2 == "kouten") k = 0;
  if (k >= 2) {
    // Items 6 to 8 hold the end point of the run; with all three blank there is nothing to run to.
    if (tok[6].empty() && tok[7].empty() && tok[8].empty()) {
      script::Write_Message(s, i, "Error noe setting defined.", "エラー　設定されていません");
      return;
    }
    Set_setten_line(s, i);
    return;
  }
  // 3.
  int kind = model::csys_kind(m);
  const int n = item_int(s, i, 1);
  // The number is checked before the label is stored. The label is written before the coordinates
  // are resolved, so it stays even if a later step gives up.
  if (!node_number_ok(m, n)) {
    node_number_error(s, i);
    return;
  }
  // 4.
  set_node_string(s, i, n, 1, tok[1]);

  // 5. Coordinates and keep marks.
  double v[4] = {};
  // keep[1..3] mark the coordinates to leave as they are; keep[0] tells whether at least one is
  // marked.
  bool keep[4] = {};
  if (t2 == "kouten") {
    // The operands are copied first because the new layout shifts them to the right over each
    // other: old item 3 moves to 4, and old item 5 moves to 7 behind a second "node". The line's
    // items stay rewritten afterwards.
    const std::string a = tok[3], b = tok[4], c = tok[5], d = tok[6], e = tok[7], f = tok[8];
    tok[3] = "node", tok[4] = a, tok[5] = b, tok[6] = "node", tok[7] = c, tok[8] = d, tok[9] = e, tok[10] = f;
    tok[2] = "kouten_x";
    v[1] = script::define_atai(s, i);
    tok[2] = "kouten_y";
    v[2] = script::define_atai(s, i);
    // The third coordinate comes from the same kouten_y request, now with item 11 set to x-z, so
    // item 2 is deliberately left unchanged here.
    tok[9].clear();
    tok[10].clear();
    tok[11] = "x-z";
    v[3] = script::define_atai(s, i);
    // A missing node was reported: no node at the failure value.
    if (s.script.err_flag) return;
  } else if (t2 == "node") {
    const int src = item_int(s, i, 3);
    if (s.script.err_flag) return;
    const int r = find_node_row(m, src);
    if (!r) {
      not_acceptable(s, i, tok[3]);
      return;
    }
    // These are stored global values. With kind set to 0 they are written back unconverted, and
    // this form also passes the refusal of kind 12 further down.
    for (std::size_t j = 1; j <= 3; ++j) v[j] = m.node_xyz[static_cast<std::size_t>(r)][j];
    kind = 0;  // the copy is global whatever the current system
  } else {
    for (int j = 1; j <= 3; ++j) {
      if (is_keep(item_lower(s, j + 1))) {
        keep[j] = keep[0] = true;
        continue;
      }
      v[j] = item_real(s, i, j + 1);
      if (v[j] == kMissingNodeDefine) {
        coordinate_error(s, i);
        return;
      }
    }
  }

  // 6. Registration.
  int row = find_node_row(m, n);
  std::string word;
  if (row) {
    word = en ? "Re" : "再";
  } else {
    // A kept coordinate needs an existing node to come from. The test stands before the append so
    // that a refused line adds no row.
    if (keep[0]) {
      using_m_error(s, i);
      return;
    }
    row = append_node_row(m, n);
    if (!row) {
      node_capacity_error(s, i);
      return;
    }
  }
  m.node_num[static_cast<std::size_t>(row)] = n;
  model::set_node_index(m, n, row);
  auto& p = m.node_xyz[static_cast<std::size_t>(row)];

  if (kind == 12) {  // 9. the number stays registered; the row keeps its coordinates
    script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラーエラー　球座標系は　サポートされておりません。"));
    return;
  }
  if (kind == 11) {  // 8.
    // The marks refer to r, theta and z here, so the old position is converted before the row is
    // overwritten. With "m", 30, 0 on a node at r = 5, the new position is (5, 30, 0).
    if (keep[0]) {
      model::Define_r_the(m, p[1], p[2], p[3]);
      for (std::size_t j = 1; j <= 3; ++j)
        if (keep[j]) v[j] = m.xyz_work[j];
    }
    set_global(m, 11, row, v);
    // Converts the stored position back, so the message reports what the row now holds and not the
    // typed figures.
    model::Define_r_the(m, p[1], p[2], p[3]);
    const auto& w = m.xyz_work;
    script::Write_Message(s, i,
        "Node " + cnt_node_define(n) + " has been " + word + "set at (" + num_node_define(p[1]) + ", " + num_node_define(p[2]) + ", " + num_node_define(p[3]) +
            ")    Cylindrical coordinate(r,th,z) =  (" + num_node_define(w[1]) + ", " + num_node_define(w[2]) + ", " + num_node_define(w[3]) + ")",
        "節点 " + cnt_node_define(n) + " を  (" + num_node_define(p[1]) + ", " + num_node_define(p[2]) + ", " + num_node_define(p[3]) + ") に" + word +
            "設定しました。  円筒座標系は（" + num_node_define(w[1]) + ", " + num_node_define(w[2]) + ", " + num_node_define(w[3]) + ")　です");
    return;
  }
  // 7. Global.
  for (std::size_t j = 1; j <= 3; ++j)
    if (!keep[j]) p[j] = v[j];
  script::Write_Message(s, i,
      "Node " + cnt_node_define(n) + " has been " + word + "set at (" + num_node_define(p[1]) + ", " + num_node_define(p[2]) + ", " + num_node_define(p[3]) +
          ")　Number of nodes=" + cnt_node_define(m.node_count),
      "節点 " + cnt_node_define(n) + " を (" + num_node_define(p[1]) + ", " + num_node_define(p[2]) + ", " + num_node_define(p[3]) + ")に" + word + "設定しました。　節点数=" +
          cnt_node_define(m.node_count));
}

// Items 1 to 4 give the start number and point, 5 to 8 the second. Items 9 and 10 are then step
// and ratio, unless item 11 or 12 is filled: in that case 9 to 12 are a third number and point,
// and a second segment follows. The output guard is not repeated here; Set_setten has applied it
// before calling.
void Set_setten_line(Session& s, int i) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;

  // 1.
  const int kind = model::csys_kind(m);
  if (kind == 12) {
    script::Write_Message(s, i, "Error Error please set to global or cylindrical coordinate ", "エラー　球座標系は　サポートされておりません。");
    return;
  }
  // 3. Node numbers (the lookup is kept by every node writer: no rebuild).
  const bool two = !(tok[11].empty() && tok[12].empty());
  const int segs = two ? 2 : 1;
  long long N[4] = {};
  // Item that holds the number of each point, indexed from 1.
  static constexpr int kNumItem[4] = {0, 1, 5, 9};
  for (int q = 1; q <= segs + 1; ++q) {
    N[q] = item_int(s, i, kNumItem[q]);
    if (!node_number_ok(m, N[q])) {
      node_number_error(s, i);
      return;
    }
    set_node_string(s, i, static_cast<int>(N[q]), 1, tok[static_cast<std::size_t>(kNumItem[q])]);
  }
  // 4-5.
  long long step = 1, count2 = 0;
  double ratio = 1.0;
  if (!two) {
    step = item_int(s, i, 9);
    // A blank or zero step counts as 1, which also keeps the divisions below away from zero. A
    // zero ratio likewise means even spacing.
    if (step == 0) step = 1;
    ratio = item_real(s, i, 10);
    if (ratio == 0.0) ratio = 1.0;
  } else {
    count2 = std::llabs(N[3] - N[2]) + 1;
  }
  // The typed sign is ignored; the order of the first two numbers decides. From 10 to 1 with step
  // 3 the step becomes -3 and the nodes are 10, 7, 4, 1.
  step = N[2] >= N[1] ? std::llabs(step) : -std::llabs(step);
  // 6.
  const long long span = std::llabs(N[2] - N[1]);
  // Tests divisibility on the quotient to one decimal. Span 9 with step 3 gives 30 and passes;
  // span 10 with step 4 gives 25, leaves 5 and is refused.
  const double tenths = model::round_half_even(10.0 * static_cast<double>(span) / static_cast<double>(std::llabs(step)));
  if (std::fmod(tenths, 10.0) != 0.0) {
    script::Write_Message(s, i, "Error Error Node Number " + cnt_node_define(N[1]) + "　To " + cnt_node_define(N[2]) + " Cannot be devided by" + cnt_node_define(step),
        "エラー   節点番号" + cnt_node_define(N[1]) + "-" + cnt_node_define(N[2]) + " 区切り値(刻み幅)" + cnt_node_define(step) + "で割切れません　　JW=" + cnt_node_define(segs));
    return;
  }
  const long long count1 = span / std::llabs(step) + 1;
  if (count1 <= 1) step = 1;

  // 7. Start point.
  double P[4] = {};
  if (item_lower(s, 2) == "node") {
    const int src = item_int(s, i, 3);
    if (s.script.err_flag) return;
    const int r = find_node_row(m, src);
    if (!r) {
      not_acceptable(s, i, tok[3]);
      return;
    }
    // P and Q are held in the working system, so a referenced node is converted on reading.
    local_of(m, kind, r, P);
  } else {
    int r1 = 0;
    bool marked[4] = {};
    for (int j = 1; j <= 3; ++j) {
      if (is_keep(item_lower(s, j + 1))) {
        // The row of the first node is looked up once, at the first mark, and r1 then also tells
        // the cylindrical step below that marks were used.
        if (!r1) r1 = find_node_row(m, N[1]);
        if (!r1) {
          using_m_error(s, i);
          return;
        }
        P[j] = m.node_xyz[static_cast<std::size_t>(r1)][static_cast<std::size_t>(j)];
        marked[j] = true;
        continue;
      }
      P[j] = item_real(s, i, j + 1);
      if (P[j] <= kMissingNodeDefine) {
        coordinate_error(s, i);
        return;
      }
    }
    // The marked values were read as global x, y, z. In a cylindrical system they are replaced by
    // r, theta, z of the same node, while typed values stay.
    if (kind == 11 && r1) {
      double c[4];
      local_of(m, 11, r1, c);
      for (int j = 1; j <= 3; ++j)
        if (marked[j]) P[j] = c[j];
    }
  }

  // 8. Segments.
  std::string out;
  const long long counts[3] = {0, count1, count2};
  for (int sg = 1; sg <= segs; ++sg) {
    const long long Ns = N[sg], Ne = N[sg + 1], count = counts[sg];
    const int base = 4 * sg;
    double Q[4] = {};
    bool held[4] = {};
    bool any_k = false, any_m = false, any_mm = false;
    // a. End point.
    if (item_lower(s, base + 2) == "node") {
      const int src = item_int(s, i, base + 3);
      if (s.script.err_flag) return;
      const int r = find_node_row(m, src);
      if (!r) {
        not_acceptable(s, i, tok[static_cast<std::size_t>(base + 3)]);
        return;
      }
      local_of(m, kind, r, Q);
    } else {
      for (int j = 1; j <= 3; ++j) {
        const int it = base + 1 + j;
        const std::string t = item_lower(s, it);
        if (t == "m") {
          // "m" holds the start value through the whole segment, whereas "mm" below takes the
          // value the end node has now and interpolates towards it.
          Q[j] = P[j];
          held[j] = any_m = true;
        } else if (t == "mm") {
          const int re = find_node_row(m, Ne);
          if (!re) {
            script::Write_Message(s, i, "ERROR ERROR Using mm is not acceptable", "エラー　mm　は利用できません　　利用する場合は、事前に節点の設定が必要です");
            return;
          }
          double c[4];
          local_of(m, kind, re, c);
          Q[j] = c[j];
          any_mm = true;
        } else if (t == "k") {
          // One "k" turns the typed end values into distances from the start and holds the marked
          // coordinate. With start y = 3, distance 20 and 5 nodes, y runs 3, 8, 13, 18, 23.
          held[j] = any_k = true;
        } else {
          Q[j] = item_real(s, i, it);
        }
      }
    }
    // b.
    if (any_k && (any_m || any_mm)) {
      script::Write_Message(s, i, "ERROR ERROR X-Y-Z Additions are wrong. Use of both k and m is not acceptable.",
          any_m ? "エラー　XYZ　設定にミスがあります　k と m 混在利用" : "エラー　XYZ　設定にミスがあります　k と mm 混在利用");
      return;
    }
    // No room for the nodes of the segment (and for the spacing rows).
    if (count > node_row_limit(m)) {
      node_capacity_error(s, i);
      return;
    }
    // c. Graded interior positions into the scratch columns.
    const bool graded = count >= 3 && ratio != 1.0;
    // Columns 4 to 6 of the node table serve as scratch, whichever nodes own those rows. For 5
    // nodes the three interior positions are read back from rows 1 to 3 when t is 2 to 4.
    if (graded)
      for (int j = 1; j <= 3; ++j) Fill_Node_Fill_KX(m, j, static_cast<int>(count - 2), P[j], Q[j], ratio);

    // d-e. The nodes.
    double c[4] = {};
    int row = 0;
    for (long long t = 1; t <= count; ++t) {
      const long long number = Ns + (t - 1) * step;
      // Each number is checked as it comes up, so nodes written earlier in the run remain when a
      // later one is refused.
      if (number <= 0) {
        script::Write_Message(s, i, "Error Error Node number less than 0 is not acceptable",
            "エラー   節点番号が負です、１番目の節点=" + cnt_node_define(Ns) + "　２番目の節点=" + cnt_node_define(Ne));
        return;
      }
      if (!node_number_ok(m, number)) {
        node_number_error(s, i);
        return;
      }
      row = find_node_row(m, number);
      const std::string word = row ? (en ? "Re" : "再") : "";
      if (!row && !(row = append_node_row(m, static_cast<int>(number)))) {
        node_capacity_error(s, i);
        return;
      }
      // The maximum avoids dividing zero by zero for a single node, which then lands on P. For 5
      // nodes from 0 to 20, t = 2 gives f = 0.25 and position 5.
      const double f = static_cast<double>(t - 1) / static_cast<double>(std::max(count - 1, 1LL));
      const double w = any_k ? 1.0 : 1.0 - f;
      for (std::size_t j = 1; j <= 3; ++j) {
        if (held[j])
          c[j] = P[j];
        else if (graded && t >= 2 && t <= count - 1)
          c[j] = m.node_xyz[static_cast<std::size_t>(t - 1)][j + 3];
        else
          c[j] = P[j] * w + Q[j] * f;
      }
      // Interpolation took place in the working system, so in cylindrical coordinates a run from
      // (10, 0, 0) to (10, 90, 0) keeps r = 10 and follows an arc.
      set_global(m, kind, row, c);
      // Only the start of the first segment and the end of each segment are reported, so the
      // shared node is not listed twice.
      if ((sg == 1 && t == 1) || t == count) {
        const auto& p = m.node_xyz[static_cast<std::size_t>(row)];
        if (kind == 11)
          out += en ? "Node " + cnt_node_define(number) + " Cylindrical co.(r,th,z)=(" + num9(c[1]) + ", " + num9(c[2]) + ", " +
                          num9(c[3]) + ") "
                    : "節点" + cnt_node_define(number) + " 円筒系（" + num9(c[1]) + "," + num9(c[2]) + "," + num9(c[3]) + ") ";
        else
          out += en ? "Node " + cnt_node_define(number) + " has been " + word + "set at (" + num9(p[1]) + ", " + num9(p[2]) + ", " +
                          num9(p[3]) + ")　Number of nodes=" + cnt_node_define(m.node_count) + "  "
                    : "節点" + cnt_node_define(number) + " (" + num9(p[1]) + ", " + num9(p[2]) + ", " + num9(p[3]) + ") を" + word + "設定 ";
      }
    }
    // f. Summary; a second segment starts where this one ended.
    if (two) {
      out += (en ? " copy number=" : " コピー数=") + cnt_node_define(count);
      double last[4];
      local_of(m, kind, row, last);
      // In a cylindrical system an unheld coordinate continues from Q, since a global position
      // cannot tell an angle of 360 from 0.
      for (int j = 1; j <= 3; ++j) P[j] = (kind == 11 && !held[j]) ? Q[j] : last[j];
    } else {
      out += en ? " copy number=" + cnt_node_define(count1) + " nadd=" + cnt_node_define(step) + " Ratio=" + num_node_define(ratio)
                : " コピー数=" + cnt_node_define(count1) + " 増分=" + cnt_node_define(step) + " 間隔比=" + num_node_define(ratio);
    }
    out += ' ';
  }
  // 9.
  out += en ? " Number of Nodes=" + cnt_node_define(m.node_count) + "  Set_Num=" + cnt_node_define(segs + 1)
            : " 節点数=" + cnt_node_define(m.node_count) + "  補間点を除く設定数=" + cnt_node_define(segs + 1);
  script::Write_Message(s, i, out);
}

// Labels occupy slots from 1 on, one per node: a node that already has one gets it overwritten,
// otherwise the next slot is taken. A label array without a usable slot is left alone.
void set_node_string(Session& s, int, int n, int kind, std::string_view text) {
  ModelStore& m = s.model;
  auto& L = m.node_label;
  if (L.size() < 2) return;
  const int cap = std::min(ModelStore::kNodeLabelCapacity, static_cast<int>(L.size()) - 1);
  const int count = std::clamp(m.node_label_count, 0, cap);
  int same = 1, own = 0;
  for (int k = 1; k <= count; ++k) {
    const model::NodeLabel& e = L[static_cast<std::size_t>(k)];
    // The count starts at 1 and rises with each stored text that is equal ignoring case, so a text
    // found once is stored with "(2)" appended.
    if (e.text.size() == text.size() && model::equal_ignoring_case(e.text, text)) ++same;
    if (!own && e.node == n) own = k;
  }
  std::string t(text);
  KV_GCC12_FALSE_RESTRICT(if (same > 1) t += "(" + std::to_string(same) + ")";)
  int at = own;
  // Sets the count and the slot together. When the table is full the count stays at the cap and
  // the last label is replaced.
  if (!at) at = m.node_label_count = std::min(count + 1, cap);
  model::NodeLabel& e = L[static_cast<std::size_t>(at)];
  e.text = std::move(t);
  e.kind = kind;
  e.node = n;
}

// Slides a four-character window over the lower-cased text, so the words are also found inside
// longer text. Text shorter than four characters gives 0.
int spell_check_i(std::string_view text) {
  const std::string t = model::lower_copy(text);
  bool X = false, Y = false, Z = false, sel = false, mot = false, kais = false;
  for (std::size_t p = 0; p + 4 <= t.size(); ++p) {
    const std::string_view w(t.data() + p, 4);
    if (w == "kais") {
      kais = true;
      continue;
    }
    const bool is_sel = w.substr(1) == "sel", is_mot = w.substr(1) == "mot";
    if (!is_sel && !is_mot) continue;
    const char a = w[0];
    if (a != 'x' && a != 'y' && a != 'z') continue;
    (is_sel ? sel : mot) = true;
    (a == 'x' ? X : a == 'y' ? Y : Z) = true;
  }
  const int g = sel && mot ? 3 : sel ? 1 : mot ? 2 : 0;
  // Thousands hold the group (1 sel, 2 mot, 3 both), then one digit each for z, y and x: "xsel
  // ysel" gives 1011. "kais" negates the code, so "zmot kais" gives -2100; -1000 is left for
  // "kais" alone, as a group always comes with an axis digit.
  const int code = g * 1000 + Z * 100 + Y * 10 + X;
  if (!kais) return code;
  return code == 0 ? -1000 : -code;
}

// Tries the remembered slot first, then a search by name, and adds the variable only if both fail.
// The remembered slot is a shortcut that updates the value but not the recorded source line.
void Set_hensuu_kai(Session& s, int i, double value) {
  script::ScriptState& st = s.script;
  auto& slot_mark = s.model.xyz_work[10];
  // The absolute value of INT_MIN does not fit in an int, so it is replaced by INT_MAX.
  const script::LineRead src{i == INT_MIN ? INT_MAX : std::abs(i), st.read_count};
  // The slot remembered by this command (checked, in case a caller left a stale mark).
  if (slot_mark >= 1 && slot_mark <= st.hensuu_count) {
    const auto e = static_cast<std::size_t>(slot_mark);
    if (model::equal_ignoring_case(st.hensuu_name[e], "kais")) {
      st.hensuu_value[e] = value;
      return;
    }
  }
  if (const int e = script::jtarget_j(s, "kais", 3); e >= 1) {
    st.hensuu_value[static_cast<std::size_t>(e)] = value;
    st.hensuu_src[static_cast<std::size_t>(e)] = src;
    slot_mark = e;
    return;
  }
  if (script::add_variable(s, i, "kais", value)) {
    // This relies on a new variable being placed last, which makes the count its slot.
    slot_mark = st.hensuu_count;
    return;
  }
  script::Write_Message(s, src.line,
                        platform::worded(s.app.eng_mode, "エラー 変数設定数が多すぎます Max=%1kais", {std::to_string(st.script_limit[1])}));
}

}  // namespace kv::commands
