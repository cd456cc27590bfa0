/*
 * Copies the selected nodes N - 1 times by increments, towards targets or by mirroring, in global,
 * cylindrical or spherical coordinates. The line's items first divert special forms to other
 * commands, then settle the numbering, the kind of copy and the order of the sources. The copy
 * loop reads that order from sort_index, lists the source numbers in sort_tmp_index and converts
 * points through xyz_work. Copies go into new or existing rows, and a failure inside the loop
 * drops the appended ones. Elements and result variables come last, because they use the numbers
 * the loop collected.
 */
#include "commands/node/node_copy_selected.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "commands/node/node_copy.h"
#include "commands/node/node_copy_normal.h"
#include "commands/node/node_copy_scale.h"
#include "commands/node/node_define.h"
#include "commands/node/node_grading.h"
#include "commands/node/node_lines.h"
#include "commands/node/node_order.h"
#include "commands/node/node_rows.h"
#include "commands/node/node_shift.h"
#include "commands/node/node_spacing.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/queries.h"
#include "platform/english_words.h"
#include "script/handlers.h"
#include "script/messages.h"
#include "script/variables.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::string cnt_node_copy_selected(long long v) { return std::to_string(v); }
std::string val10_node_copy_selected(double v) { return model::henkan_xxx_keta_e2(v, 10, 2); }

// Columns 4 to 6 of the first rows serve as scratch for graded positions; the row here is a
// position index and has nothing to do with the node stored in that row.
double& scratch_node_copy_selected(ModelStore& m, long long row, int axis) { return m.node_xyz[static_cast<std::size_t>(row)][static_cast<std::size_t>(axis + 3)]; }

bool selected_node_copy_selected(const ModelStore& m, int row) { return m.node_flag[static_cast<std::size_t>(row)][2]; }

// The progress bar of the copy, put back and hidden on every return.
struct Progress {
  // max stays 0 until the bar is started, so an early return only hides it.
  platform::UiHost& ui;
  int max = 0;
  ~Progress() {
    if (max > 0) ui.progress(1, max, {});
    ui.progress(0, 0, {});
  }
};

// An ordering code of item 4 ("+" removed): axis 1..3, 4 by node number.
struct Order {
  // dir is the sign put on the axis when the order is requested: -1 comes from a leading "-".
  int axis = 0, dir = 1;
  // global forces mode 1 instead of the current system, chain orders by walking from an extreme
  // node, ring repeats the first entry at the end, and check is handed on to line_get_all.
  bool global = false, chain = false, ring = false, check = true;
};

// False means the item is no ordering code, and the caller then reads it as a start node number.
// For example "-xj" gives dir -1, axis 1 and global, while "12" is refused here.
bool parse_order(std::string code, Order& o) {
  if (!code.empty() && code[0] == '-') {
    o.dir = -1;
    code.erase(0, 1);
  }
  if (code == "node") {
    o.axis = 4;
    return true;
  }
  if (code == "y360" || code == "360y") {
    o.axis = 2;
    o.ring = true;
    return true;
  }
  if (code.empty() || (code[0] != 'x' && code[0] != 'y' && code[0] != 'z')) return false;
  o.axis = code[0] - 'x' + 1;
  const std::string rest = code.substr(1);
  if (rest.empty()) return true;
  // A doubled letter such as "xx" switches check off; the negated assignment makes the function
  // return true.
  if (rest.size() == 1 && rest[0] == code[0]) return !(o.check = false);
  if (rest == "j") return (o.global = true);
  if (rest == "n") return (o.chain = true);
  if (rest == "nj" || rest == "jn") return (o.global = o.chain = true);
  return false;
}

}  // namespace

// N counts the source as copy 1, so N = 3 makes two further nodes per source. Copy c of a source
// gets the number src + (c - 1) * d.
void Set_Node_Copy_s(Session& s, int i) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  // A reference, not a copy: it has to show errors raised by the item readers later on.
  const bool& err = s.script.err_flag;
  Progress bar{s.ui};

  // 1. Copy along a line of nodes.
  if (const std::string t8 = item_lower(s, 8); t8 == "j" || t8 == "jw") {
    Set_Node_copy_r(s, i);
    return;
  }
  // 2.
  if (model::Nsel_s(m) == 0) {
    script::Write_Message(s, i, "ERROR ERROR No Nodes Selected", "エラー　(sall) コピー元、節点が存在しません");
    return;
  }
  // 3-4.
  const std::string t1 = item_lower(s, 1);
  if (t1 == "exchange") {
    set_node_copy_scale(s, i, 100);
    return;
  }
  bool scaling = false;
  long long N = 2;
  if (t1 == "sunpou" || t1 == "scale") {
    scaling = true;
  } else {
    N = item_int(s, i, 1);
    if (err) return;
    if (N == -2) {
      script::run_handler(s, i, script::Handler::Set_Node_copy_sh, -2);
      return;
    }
  }
  // 5.
  double ratio = 1.0;
  // Grading needs at least one position between source and last copy, so item 9 is read only from
  // N = 3 on. A ratio of 0 counts as 1, which is even spacing.
  if (!tok[9].empty() && N > 2) {
    ratio = item_real(s, i, 9);
    if (ratio == 0.0) ratio = 1.0;
  }
  // 6-7.
  int s0 = 2;
  const int kind = model::csys_kind(m);
  const std::string t2 = item_lower(s, 2);
  const bool autonum = t2 == "auto" || t2 == "autor" || t2 == "auton" || t2 == "autoa";
  long long d = 0;
  if (!autonum) {
    d = item_int(s, i, 2);
    if (err) return;
    // With increment 0 every copy has its source's own number, so the source node itself is moved.
    // N = 1 is raised to 2 here, otherwise the move would be dropped later as a copy count of 1.
    if (d == 0) {
      if (N == 1) N = 2;
      const std::string t4 = item_lower(s, 4);
      if (t4 == "sunpou" || t4 == "scale") scaling = true;
    }
  }
  // 8. Letters ("n" has no meaning here: such an item is a value).
  CopyItems it = read_copy_items(s);
  for (std::size_t j = 1; j <= 3; ++j)
    if (it.letter[j] == 'n') it.letter[j] = 0;
  it.n = false;
  const auto& L = it.letter;
  // 9.
  if (scaling) {
    if (it.any_vars()) {
      script::Write_Message(s, i, "Error Error wrong　usage of sunpou or xmot", "エラー　sunpou　利用したとき　xmot　等は使えません");
      return;
    }
    set_node_copy_scale(s, i, kind);
    return;
  }
  // 10.
  if (N < 1) {
    script::Write_Message(s, i, "Error Error quit node generation because first input value is less than 0", "エラー１番目の値が２以上でないため、処理しません。");
    return;
  }
  // 11. The items: targets of the letter forms, or increments.
  const bool fam_m = it.m || it.all_three();
  // Weight of the source coordinate when the items use the copy counter: 1 adds the item's value
  // to the source, 0 makes the value itself the coordinate.
  double base_t = fam_m ? 0.0 : 1.0;
  double v[4] = {};
  for (int j = 1; j <= 3; ++j) {
    // Items with a letter have no value, and items with variables must wait until the loop has set
    // those for a node or a copy.
    if (L[static_cast<std::size_t>(j)] || it.any_vars()) continue;
    v[j] = item_real(s, i, 5 + j);
    if (err) return;
  }
  // 12.
  if (it.any_vars()) {
    if (it.both_kinds()) {
      script::Write_Message(s, i, "error error. Use of both xmot and xsel is not acceptabl", "エラー　混在はできません　どちらかに統一願います");
      return;
    }
    // Automatic numbering always gives a non-zero increment.
    if ((d != 0 || autonum) && !it.m && !it.k && !it.i && !it.all_three()) {
      script::Write_Message(s, i, "error error. Input item 6 to 7 must be m or k", "エラー　入力⑥⑦⑧いずれかは　m か k でなくてはなりません");
      return;
    }
    if (it.i) {
      script::Write_Message(s, i, "error error. Input item 6 to 7 must be m or k　　　Symmetry cannot be acceptabl", "エラー　対称コピーでは利用できません");
      return;
    }
  }
  // 13-15.
  if (it.families() > 1) {
    script::Write_Message(s, i, "ERROR ERROR X-Y-Z Additions are wrong  use i or m or k", "エラー　Z増分Y増分Z増分　設定にミスがあります i m k 混在利用されています");
    return;
  }
  // One letter now stands for the whole copy: m goes to a target, k spreads a total increment, i
  // mirrors, and 0 is a plain increment per copy.
  const char fam = fam_m ? 'm' : it.k ? 'k' : it.i ? 'i' : 0;
  // In the cylindrical system the radius has to be the kept axis, so only the other two
  // coordinates can be mirrored.
  if (kind == 11 && fam == 'i' && L[1] != 'i') {
    script::Write_Message(s, i, "ERROR ERROR Symmetry copy is not acceptable", "エラー　対称性の利用は円筒径はYとZのみ可能です");
    return;
  }
  // The spherical copy changes the radius alone: item 6 must carry a value while items 7 and 8 are
  // both m or both k.
  const bool sph_ok = !L[1] && ((L[2] == 'm' && L[3] == 'm') || (L[2] == 'k' && L[3] == 'k'));
  if (kind == 12) {
    if (!sph_ok) {
      script::Write_Message(s, i, "error error. 7&8th input must be m", "エラー　球座標のコピーは、Ｒのみ可能です　7,8番目は m か ｋ i を指定願います。");
      return;
    }
    if (L[2] == 'm' && v[1] <= 0) {
      script::Write_Message(s, i, "error error. 6th input must be greater than 0", "エラー　球座標のコピーは、Ｒのみ可能です　6番目コピー先X座標0は設定不可です");
      return;
    }
  }
  // 17. Increment report.
  std::string report = en ? "Coordinate " : "";
  {
    static constexpr const char* kAx[4] = {"", "X", "Y", "Z"};
    if (fam) {
      for (int j = 1; j <= 3; ++j) {
        const std::string ax = kAx[j];
        if (L[static_cast<std::size_t>(j)]) {
          report += en ? ax + " Original " : ax + "座標は元の値 ";
          continue;
        }
        const std::string vt = val10_node_copy_selected(v[j]) + "  ";
        if (fam == 'm') report += en ? ax + " " + vt : ax + "座標は" + vt;
        else if (fam == 'i') report += en ? ax + " Mirror at " + vt : ax + "座標対称値は" + vt;
        else report += en ? ax + " add " + vt : "最終" + ax + "座標増分 " + vt;
      }
    } else {
      const std::string vals = val10_node_copy_selected(v[1]) + "," + val10_node_copy_selected(v[2]) + "," + val10_node_copy_selected(v[3]) + ",";
      report = en ? "(X,Y,Z) Add (" + report + vals + ") at Each Copy." : " 座標増分=(" + vals + ")";
    }
  }
  // 18. The copy counter with a target recomputes copy 1 (the source) too.
  if (it.counter() && (fam == 'm' || fam == 'i')) {
    base_t = 0.0;
    s0 = 1;
  }
  // 19.
  if (N == 1) {
    script::Write_Message(s, i, "Omit Copy process because copy number eq. to 1", "コピー数１です　コピーは実施しません");
    return;
  }
  // 20.
  const int rows0 = model::node_rows_in_use(m);
  bar.max = std::max(rows0, 1);
  s.ui.progress(1, bar.max, {});

  // 21. Ordering.
  std::string code4 = item_lower(s, 4);
  if (!code4.empty() && code4[0] == '+') code4.erase(0, 1);
  std::string item4 = code4, cs_text;
  Order o;
  const bool coded = parse_order(code4, o);
  long long count = 0;
  long long start = 0, second = 0;
  bool ordered = false;
  auto& si = m.sort_index;
  // Entries are 1-based and both tables get filled, so the smaller one sets the limit. The
  // subtraction is done in signed numbers, so a tiny table gives a negative room instead of a huge
  // one.
  const long long si_room = static_cast<long long>(std::min(si.size(), m.sort_tmp_index.size())) - 2;
  if (coded && o.chain) {
    const int mode = o.global ? 1 : kind;
    // The chain form looks up its start node here and then joins the branch for a start number
    // given in item 4.
    start = define_ntarget(s, i, mode, o.dir * o.axis);
    static constexpr const char* kAx[4] = {"", "X", "Y", "Z"};
    cs_text = " (" + platform::worded(en, o.dir > 0 ? "最小 %1 座標の節点が開始点)" : "最大 %1 座標の節点が開始点)", {kAx[o.axis]});
  } else if (!coded) {
    const std::string t5 = item_lower(s, 5);
    // "1" and "j" are not taken as node numbers here, so start stays 0 and the sources are taken
    // in model order.
    if (!tok[4].empty() && tok[4] != "1" && item_lower(s, 4) != "j") start = item_int(s, i, 4);
    if (!tok[5].empty() && tok[5] != "1" && t5 != "j") second = item_int(s, i, 5);
    if (err) return;
  }
  if (start >= 1) {
    item4 += platform::worded(en, " コピー元の開始節点=%1", {cnt_node_copy_selected(start)});
    if (second >= 1) item4 += platform::worded(en, " コピー元２番目の節点=%1", {cnt_node_copy_selected(second)});
    count = narabi_node_kyori(s, i, static_cast<int>(start), static_cast<int>(std::max(second, 0LL)), 0, 2);
    ordered = true;
  } else if (coded && !o.chain) {
    const int mode = o.global || item_lower(s, 5) == "j" ? 1 : kind;
    count = line_get_all(s, i, mode, o.axis * o.dir, o.check);
    ordered = true;
  }
  if (err) return;
  int code12 = 0;
  if (ordered) {
    code12 = item_int(s, i, 12);
  } else {
    if (!tok[12].empty() && item_int(s, i, 12) >= 1) {
      script::Write_Message(s, i, "ERROR not acceptable use of 12th item", "エラー　入力⑫は利用できません  ④にてnode,x,y,z　いずれか指定で利用可能になります");
      return;
    }
    // Without an order the count covers all rows in use, selected or not, and automatic numbering
    // takes its increment from it.
    count = rows0;
  }
  if (err) return;
  long long entries = count;
  if (ordered && o.ring && count >= 1) {
    if (count + 1 > si_room) {
      node_capacity_error(s, i);
      return;
    }
    // The closing entry raises entries but not count: 12 ring nodes give 13 entries, and automatic
    // numbering still steps by 12.
    si[static_cast<std::size_t>(count + 1)] = si[1];
    entries = count + 1;
  }
  if (ordered && entries > si_room) {
    node_capacity_error(s, i);
    return;
  }
  // Automatic numbering.
  long long b = 0;
  if (autonum) {
    d = count;
    b = model::Nodemax(m);
    if (t2 == "autoa" || (t2 == "auto" && s.script.side_block_loaded)) s0 = 1;
    // Shifts the base so that the first number made is Nodemax + 1. With Nodemax 50 and count 4,
    // s0 = 2 gives b = 46, and entry 1 in copy 2 becomes 46 + 1 + 4 = 51. With s0 = 1, b stays 50
    // and copy 1 itself takes 51 to 54.
    b -= (s0 - 1) * count;
    item4 += " kaisi=" + cnt_node_copy_selected(b) + " nnew_s" + cnt_node_copy_selected(b + (N - 1) * count + 1);
  }
  if (!(kind == 0 || kind == 11 || (kind == 12 && sph_ok))) {
    script::Write_Message(s, i, "Error Error something is wrong at node copy. coordinate=" + cnt_node_copy_selected(kind), "エラー　設定に問題があります　座標系=" + cnt_node_copy_selected(kind));
    return;
  }
  cs_text = (kind == 0 ? (en ? " Global" : " 全体系") : kind == 11 ? (en ? " Circle" : " 円筒系") : "") + cs_text;

  // The copy. New rows count at once so that a number made twice finds its
  // row; an error gives them up again.
  const int old_count = m.node_count;
  // Only appended rows are given back; coordinates already written into rows that existed before
  // are not restored.
  auto give_up = [&]() { drop_new_rows(m, old_count); };
  const std::string cap = cnt_node_copy_selected(m.caps.ne_capacity), nmax = cnt_node_copy_selected(m.caps.node_num_max);
  const bool follow = node_data_follow(s);
  const bool graded = fam && ratio != 1.0 && N >= 3;
  // The loop reads scratch rows 1 to N - 1, so the table must have room for them before anything
  // is written.
  if (graded && !spacing_fits(m, 1, N - 1)) {
    script::Write_Message(s, i, "Error Error Number of copies exceeds limitation " + cnt_node_copy_selected(static_cast<long long>(m.node_xyz.size()) - 2),
                          "エラー　コピー数が上限 " + cnt_node_copy_selected(static_cast<long long>(m.node_xyz.size()) - 2) + " を超えています。");
    return;
  }
  // The lower bound of 2 also keeps the modulo below from dividing by zero in a small model.
  const long long bar_step = std::max(2, rows0 / 3);
  // Takes the row of a copy's number (a new row, unselected, when it has none).
  auto take = [&](long long number) -> int {
    // take and write report the error and drop the new rows themselves, so a caller that gets 0 or
    // false just returns. The limit itself is already refused as a number.
    if (number >= m.caps.node_num_max) {
      give_up();
      if (kind == 0) script::Write_Message(s, i, "ERROR. Exceed limitation node number " + nmax, "エラー　節点番号上限 " + nmax + " を超えました");
      else
        script::Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー　節点番号上限 %1 を超えました", {nmax}));
      return 0;
    }
    if (number <= 0) {
      give_up();
      script::Write_Message(s, i, "Error error node number must be greater than zer0", "エラー　節点番号は正の整数でなくてはなりません。");
      return 0;
    }
    // A number that exists keeps its row and gets overwritten, which is what makes a copy with
    // increment 0 a move.
    int row = find_node_row(m, number);
    if (row) return row;
    if (!(row = append_node_row(m, static_cast<int>(number)))) {
      give_up();
      if (kind == 0) script::Write_Message(s, i, "Error Error Total number of nodes exceed limitation ", "エラー　節点数が" + cap + "を超えています。");
      else if (kind == 11)
        script::Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー　節点数が上限 %1 を超えました", {cap}));
      else script::Write_Message(s, i, "Error Number of the nodes Exceed limitation " + cap, "エラー　節点数が" + cap + "を超えています。");
      return 0;
    }
    m.node_flag[static_cast<std::size_t>(row)][2] = false;
    return row;
  };
  auto write = [&](int row, const double c[4]) {
    // Checked before storing, so an infinite or undefined result of an item or a conversion does
    // not reach the node table.
    if (!std::isfinite(c[1]) || !std::isfinite(c[2]) || !std::isfinite(c[3])) {
      give_up();
      not_a_number_error(s, i);
      return false;
    }
    auto& p = m.node_xyz[static_cast<std::size_t>(row)];
    p[1] = c[1], p[2] = c[2], p[3] = c[3];
    return true;
  };

  long long k = 0, first_last = 0, last_made = 0;
  // Starting values at the opposite ends let the first source replace both.
  long long min_src = m.caps.node_num_max, max_src = 0;
  if (kind == 12) {
    // Only the radius is copied, node by node in model order.
    const double O[4] = {0, m.csys[1], m.csys[2], m.csys[3]};
    for (int row = 1; row <= rows0; ++row) {
      if (row % bar_step == 0) s.ui.progress(row, bar.max, {});
      if (!selected_node_copy_selected(m, row)) continue;
      // A copy of the point is needed, since the loop below may write into this very row.
      const double P[4] = {0, m.node_xyz[static_cast<std::size_t>(row)][1], m.node_xyz[static_cast<std::size_t>(row)][2],
                           m.node_xyz[static_cast<std::size_t>(row)][3]};
      const double dist = model::bkyori_get(P[1], P[2], P[3], O[1], O[2], O[3]);
      m.xyz_work[4] = dist;
      // A node at the centre has no direction to move along, and the formulas below divide by this
      // distance.
      if (dist == 0.0) {
        give_up();
        script::Write_Message(s, i,
                              platform::in_language(s.app.eng_mode, "エラー　節点座標が、球座標中心と一致するので、処理できません。"));
        return;
      }
      const double R = v[1];
      // N - 2 positions lie between the source and its target. The loop reads them back at row c -
      // 1, so N = 5 uses rows 1 to 4 for copies 2 to 5.
      if (graded)
        for (int a = 1; a <= 3; ++a) Fill_Node_Fill_KX(m, a, static_cast<int>(N - 2), P[a], O[a] + (P[a] - O[a]) * R / dist, ratio);
      const long long src = m.node_num[static_cast<std::size_t>(row)];
      min_src = std::min(min_src, src);
      max_src = std::max(max_src, src);
      for (long long c = 2; c <= N; ++c) {
        const long long number = src + (c - 1) * d;
        const int r2 = take(number);
        if (!r2) return;
        const double t = static_cast<double>(c - 1) / static_cast<double>(N - 1);
        double out[4] = {};
        // The offset from the centre is stretched to an interpolated radius. With dist 2, R 10 and
        // N 5, copy 3 has t = 0.5 and radius 6, so the offset is tripled.
        for (int a = 1; a <= 3; ++a) out[a] = graded ? scratch_node_copy_selected(m, c - 1, a) : O[a] + (P[a] - O[a]) * ((1.0 - t) * dist + t * R) / dist;
        if (!write(r2, out)) return;
        last_made = number;
      }
    }
    // Automatic numbering may have set s0 to 1, but the spherical loop begins at copy 2, and the
    // report has to say so.
    s0 = 2;
    report += en ? " (spherical)" : " (球座標)";
  } else {
    const long long total = ordered ? entries : rows0;
    for (long long p = 1; p <= total; ++p) {
      const int row = ordered ? si[static_cast<std::size_t>(p)] : static_cast<int>(p);
      if (!ordered && p % bar_step == 0) s.ui.progress(static_cast<int>(p), bar.max, {});
      // An order may still hold unselected nodes; they are skipped and do not raise k.
      if (row < 1 || row > rows0 || !selected_node_copy_selected(m, row)) continue;
      // 1. Source list.
      if (++k > static_cast<long long>(m.sort_tmp_index.size()) - 1) {
        give_up();
        node_capacity_error(s, i);
        return;
      }
      // Keeps the number the source has before copying, at the same index k that the element step
      // uses for its nodes.
      m.sort_tmp_index[static_cast<std::size_t>(k)] = m.node_num[static_cast<std::size_t>(row)];
      // 2. Node variables.
      if (it.node_vars()) {
        if (it.sel()) script::Set_hensuu_zah1(s, i, row);
        if (it.mot()) script::Set_hensuu_zah2(s, i, row);
        // Items with the copy counter are left out here because their value changes with each
        // copy; they are read in the inner loop.
        if (!it.counter())
          for (int a = 1; a <= 3; ++a)
            if (!L[static_cast<std::size_t>(a)]) v[a] = item_real(s, i, 5 + a);
        if (err) {
          give_up();
          return;
        }
      }
      // 3. Source number; a ring's closing entry repeats its first.
      const long long p_eff = ordered && o.ring && p == entries ? 1 : p;
      // Automatic numbers follow the position in the order, not k, so skipped entries leave gaps
      // in the numbering.
      const long long src = autonum ? b + p_eff : m.node_num[static_cast<std::size_t>(row)];
      min_src = std::min(min_src, src);
      max_src = std::max(max_src, src);
      if (k == 1) first_last = autonum ? b + (N - 1) * count + 1 : src + (N - 1) * d;
      // The source is held apart from its row: with s0 = 1 or increment 0 that row can be
      // overwritten while later copies still need the original point.
      double S[4] = {0, m.node_xyz[static_cast<std::size_t>(row)][1], m.node_xyz[static_cast<std::size_t>(row)][2],
                     m.node_xyz[static_cast<std::size_t>(row)][3]};
      if (kind == 11) {
        model::Define_r_the(m, S[1], S[2], S[3]);
        for (std::size_t a = 1; a <= 3; ++a) S[a] = m.xyz_work[a];
      }
      // 4. Graded targets.
      double T[4] = {};
      // The mirrored target lies as far beyond v as the source lies before it: v = 5 and S = 3
      // give 7. For plain increments T is not used.
      for (int a = 1; a <= 3; ++a) T[a] = fam == 'm' ? v[a] : fam == 'k' ? S[a] + v[a] : 2.0 * v[a] - S[a];
      if (graded && !it.counter())
        for (int a = 1; a <= 3; ++a)
          if (!L[static_cast<std::size_t>(a)]) Fill_Node_Fill_KX(m, a, static_cast<int>(N - 2), S[a], T[a], ratio);
      // 5-6.
      for (long long c = s0; c <= N; ++c) {
        const long long number = src + (c - 1) * d;
        const int r2 = take(number);
        if (!r2) return;
        m.node_num[static_cast<std::size_t>(r2)] = static_cast<int>(number);
        if (follow) copy_node_data(m, row, r2);
        // Remembers the row of each source's first copy for the element step. k does not run ahead
        // of p, so only entries already read are replaced.
        if (c == s0 && code12 >= 1) si[static_cast<std::size_t>(k)] = r2;
        // N is at least 2 here, since a count of 1 has returned above, so the divisor is not zero.
        const double t = static_cast<double>(c - 1) / static_cast<double>(N - 1);
        if (it.counter()) {
          // The counter must be set before the items are read, because their expressions refer to
          // it.
          Set_hensuu_kai(s, i, static_cast<double>(c));
          for (int a = 1; a <= 3; ++a)
            if (!L[static_cast<std::size_t>(a)]) v[a] = item_real(s, i, 5 + a);
          if (err) {
            give_up();
            return;
          }
        }
        double out[4] = {};
        for (int a = 1; a <= 3; ++a) {
          const bool kept = L[static_cast<std::size_t>(a)] != 0;
          // The order of these cases matters: counter items and plain increments come first, and
          // copy 1 must be caught before the graded case, which would read row 0.
          if (it.counter()) out[a] = kept ? S[a] : base_t * S[a] + v[a];
          else if (!fam) out[a] = S[a] + static_cast<double>(c - 1) * v[a];
          else if (kept || c == 1) out[a] = S[a];
          else if (graded) out[a] = scratch_node_copy_selected(m, c - 1, a);
          else if (fam == 'k') out[a] = S[a] + t * v[a];
          else out[a] = (1.0 - t) * S[a] + t * T[a];
        }
        if (kind == 11) {
          // The interpolation ran on cylindrical values, so the result is turned back into global
          // coordinates before it is stored.
          model::Define_xyz(m, out[1], out[2], out[3]);
          for (std::size_t a = 1; a <= 3; ++a) out[a] = m.xyz_work[a];
        }
        if (!write(r2, out)) return;
        last_made = number;
      }
    }
    report += kind == 0 ? (en ? " (Global)" : " (直交系)") : (en ? " (cylindrycal)" : " (円筒系)");
  }

  // Final steps.
  if (m.node_count >= m.caps.ne_capacity - 1) {
    give_up();
    script::Write_Message(s, i, "Error Number of the nodes Exceed limitation " + cap, "エラー　節点数が" + cap + "を超えています。");
    return;
  }
  // When copy 1 was rewritten too, the element step gets N and a positive k; otherwise it gets N -
  // 1 and a negative k, as the row list then begins at copy 2.
  if (code12 >= 1 && code12 <= 4) {
    if (kind == 12) script::Write_Message(s, i, "ERROR not acceptable use of 12th item", "入力⑫は利用できません");
    else if (s0 == 1) elem_set_node_copy_s(s, i, static_cast<int>(N), static_cast<int>(d), code12, static_cast<int>(k));
    else elem_set_node_copy_s(s, i, static_cast<int>(N - 1), static_cast<int>(d), code12, static_cast<int>(-k));
    if (err) return;
  }
  for (int q = 1; q <= 2; ++q) {
    const std::size_t item = q == 1 ? 10 : 11;
    if (tok[item].empty()) continue;
    const std::string name = tok[item];
    // With an order, item 10 gets the first source's last copy and item 11 the last number made.
    // Without one they get the last copies of the smallest and largest source: sources 3 to 7 with
    // N = 3 and d = 10 give 23 and 27.
    const long long value = ordered ? (q == 1 ? first_last : last_made) : (q == 1 ? min_src : max_src) + (N - 1) * d;
    set_copy_variable(s, i, name, value);
    report += (en ? "  Temporary " : "  変数 ") + name + "=" + cnt_node_copy_selected(value);
  }
  report += "  start2=" + cnt_node_copy_selected(s0);
  script::Write_Message(s, i, "NodeCopy (copy=" + cnt_node_copy_selected(N) + "   node addtion=" + cnt_node_copy_selected(d) + " " + item4 + cs_text + " " + report,
                        "節点コピー（コピー数=" + cnt_node_copy_selected(N) + " 　節点増分=" + cnt_node_copy_selected(d) + " " + item4 + cs_text + " " + report);
}

}  // namespace kv::commands
