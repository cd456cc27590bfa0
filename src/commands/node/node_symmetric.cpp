/*
 * Creates mirror images of nodes in one coordinate plane, or through the origin when no plane is
 * given. One command walks a range of node numbers, the other the selected rows of the store. Both
 * read the plane with read_plane, get a target row from copy_row and let mirror write the
 * coordinates, in r, angle and z when the current system is cylindrical. copy_row may append rows,
 * so each command notes the row count beforehand and hands it to drop_new_rows when a copy cannot
 * be placed. The node index is rebuilt before the first lookup by number.
 */
#include "commands/node/node_symmetric.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "commands/node/node_copy_normal.h"
#include "commands/node/node_rows.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "platform/english_words.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::string cnt_node_symmetric(long long v) { return std::to_string(v); }

// The plane of items 4..6: 1 x = X, 2 y = Y, 3 z = Z, 0 none given (all three
// coordinates mirrored about 0). False after the two-planes message.
bool read_plane(Session& s, int i, int& plane) {
  // A plane counts as given when its item is not blank, whatever its value: an item 4 of 0 is the
  // plane x = 0, while three blanks mean plane 0.
  const auto& tok = s.script.line_tok;
  const bool g4 = !tok[4].empty(), g5 = !tok[5].empty(), g6 = !tok[6].empty();
  const char* ja = g4 && g5 ? "エラー　４、５番目の値、どちらかを空欄にして下さい。"
                 : g4 && g6 ? "エラー　４、６番目の値、どちらかを空欄にして下さい。"
                 : g5 && g6 ? "エラー　５、６番目の値、どちらかを空欄にして下さい。"
                            : nullptr;
  // The pairs are tested in order, so with three values given the message names items 4 and 5.
  if (ja) {
    script::Write_Message(s, i, "ERROR ERROR  2 of 4th 5th 6th Input must be bLank ", ja);
    return false;
  }
  plane = g4 ? 1 : g5 ? 2 : g6 ? 3 : 0;
  return true;
}

// Row `dst` := the mirror of row `src` (the same row mirrors in place).
void mirror(ModelStore& m, bool cyl, int plane, double P, int src, int dst) {
  const auto& q = m.node_xyz[static_cast<std::size_t>(src)];
  // The source is copied before the target is touched, because src and dst may be the same row.
  double c[4] = {0, q[1], q[2], q[3]};
  auto& p = m.node_xyz[static_cast<std::size_t>(dst)];
  // This case comes before the cylindrical one: without a plane the stored global coordinates
  // change sign, whatever the current system is.
  if (plane == 0) {
    p[1] = -c[1], p[2] = -c[2], p[3] = -c[3];
    return;
  }
  if (!cyl) {
    // Reflection about P: with the plane at 5, a coordinate of 3 becomes 10 - 3 = 7.
    c[plane] = 2.0 * P - c[plane];
    p[1] = c[1], p[2] = c[2], p[3] = c[3];
    return;
  }
  // Define_r_the leaves its result in the shared xyz_work. It is copied to l, mirrored there and
  // converted back; an angle of 30 mirrored at 90 becomes 150.
  model::Define_r_the(m, c[1], c[2], c[3]);
  double l[4] = {0, m.xyz_work[1], m.xyz_work[2], m.xyz_work[3]};
  l[plane] = 2.0 * P - l[plane];
  model::Define_xyz(m, l[1], l[2], l[3]);
  p[1] = m.xyz_work[1], p[2] = m.xyz_work[2], p[3] = m.xyz_work[3];
}

// The row a copy numbered `number` goes to: its own, or a new one. 0 after a
// stop message (the caller gives back the new rows).
int copy_row(Session& s, int i, long long number, bool selection_form) {
  ModelStore& m = s.model;
  // Usable numbers are 1 to node_num_max - 1. The number is still 64 bits wide here, so a sum
  // beyond the int range is refused before the cast below.
  if (number >= m.caps.node_num_max) {
    script::Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー　節点番号上限 %1 を超えました", {cnt_node_symmetric(m.caps.node_num_max)}));
    return 0;
  }
  if (number <= 0) {
    const char* ja = "エラー　節点番号は正の整数でなくてはなりません。";
    script::Write_Message(s, i, selection_form ? ja : "Error Error   Node Number must be greater than 1", ja);
    return 0;
  }
  // A node that already has this number is reused, and the caller then overwrites its coordinates.
  if (const int r = find_node_row(m, number)) return r;
  const int r = append_node_row(m, static_cast<int>(number));
  if (!r) {
    script::Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー　節点数が%1を超えています。", {cnt_node_symmetric(m.caps.ne_capacity)}));
    return 0;
  }
  // A new row starts unselected, so a copy does not join the selection it was made from.
  m.node_flag[static_cast<std::size_t>(r)][2] = false;
  return r;
}

std::string plane_text(int plane, double v, bool en, bool selection_form) {
  if (plane == 0) return "";
  static constexpr const char* kAxis[4] = {"", "X", "Y", "Z"};
  const std::string a = kAxis[plane], f = model::number_text(v);
  if (en) return "　 " + a + "=" + f;
  return selection_form ? "　 対称軸 " + a + "＝ " + f : "  対称軸 " + a + "= " + f;
}

}  // namespace

void Set_Node_SymCopy(Session& s, int i) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  // A reference, so each test below sees what the item read just before it has set.
  const bool& err = s.script.err_flag;

  // 1-2.
  int kind = model::csys_kind(m);
  // Item 7 = -1 has two effects: the plane is taken in global coordinates, and through pass an
  // empty range is no longer an error.
  if (item_real(s, i, 7) < -0.99) kind = 0;
  long long A = item_int(s, i, 1);
  if (err) return;
  long long B = item_int(s, i, 2);
  if (err) return;
  const long long D = item_int(s, i, 3);
  if (err) return;
  const int pass = item_int(s, i, 7);
  double V[4] = {};
  for (int j = 1; j <= 3; ++j) {
    V[j] = item_real(s, i, 3 + j);
    if (err) return;
  }
  // 3.
  const bool consecutive = A <= -1 && B <= -1;
  // Two negative ends ask for consecutive numbers, and the copy of node B gets the first. With
  // -10, -20 and 100, node 20 becomes 100, node 19 becomes 101 and node 10 becomes 110.
  if (consecutive) {
    A = -A, B = -B;
    if (D <= 0) {
      script::Write_Message(s, i, "ERROR 3rd value must be greater than 1 ", "エラー　3番目は、作成される節点番号の最初の値です。正でないといけません");
      return;
    }
  } else if (A >= 0 && B <= -1) {
    script::Write_Message(s, i, "ERROR Value of the 1 st 2nd  Input is wrong ", "エラー　1番目2番目が誤りです");
    return;
  } else if (A <= -1 && B >= 0) {
    script::Write_Message(s, i, "ERROR Value of 1st 2nd  Input is wrong ", "エラー　1番目 2番目が誤りです");
    return;
  }
  // 4.
  int plane = 0;
  if (!read_plane(s, i, plane)) return;
  // 5. Numbers outside 1..node_num_max - 1 have no node.
  model::rebuild_node_index(m);
  // Clamping keeps the walk short for a huge range. A range without usable numbers, such as 0 to
  // 0, gives lo = 1 and hi = 0, and the loops do nothing.
  const long long lo = std::max(std::min(A, B), 1LL), hi = std::min(std::max(A, B), static_cast<long long>(m.caps.node_num_max) - 1);
  int existing = 0;
  for (long long n = lo; n <= hi; ++n)
    if (find_node_row(m, n)) ++existing;
  if (existing == 0 && pass == 0 && s.app.edition != Edition::RNVetch) {
    script::Write_Message(
        s, i,
        platform::worded(s.app.eng_mode, "エラー　コピー元、節点%1～%2が存在しません。 入力7番目が-1なら、コピーせず処理を飛ばします",
                         {cnt_node_symmetric(A), cnt_node_symmetric(B)}));
    return;
  }
  // 6-7. From B towards A: with a positive increment every source is read
  // before a copy can land on it.
  const long long total = std::llabs(B - A) + 1;
  // At least 2, so the modulo below has no zero divisor; a long range moves the bar about four
  // times.
  const long long every = std::max(2LL, total / 4);
  const int bar_max = static_cast<int>(std::min<long long>(total, 2147483647LL));
  s.ui.progress(1, bar_max, "");
  const bool cyl = kind == 11;
  const int old_count = m.node_count;
  // Only numbers that can have a node are walked; with consecutive numbering
  // every number of the range still uses up one.
  const long long dir = B >= A ? -1 : 1;
  // The order in which the range is typed sets the direction. 1 to 10 walks down, so with
  // increment 5 node 10 is read before node 5 lands on it; 20 to 11 walks up, which suits an
  // increment of -5.
  for (long long n = dir < 0 ? hi : lo; lo <= hi && (dir < 0 ? n >= lo : n <= hi); n += dir) {
    const long long walked = std::llabs(n - B);
    if (n % every == 0) s.ui.progress(static_cast<int>(std::min<long long>(walked + 1, bar_max)), bar_max, "");
    const int src = find_node_row(m, n);
    // Rows beyond old_count were appended by this command and must not be mirrored again.
    if (!src || src > old_count) continue;
    const long long number = consecutive ? D + walked : n + D;
    const int row = copy_row(s, i, number, false);
    if (!row) {
      drop_new_rows(m, old_count);
      s.ui.progress(0, 0, "");
      return;
    }
    m.node_num[static_cast<std::size_t>(row)] = static_cast<int>(number);
    mirror(m, cyl, plane, V[plane], src, row);
  }
  // 8-9.
  s.ui.progress(0, 0, "");
  const std::string pt = plane_text(plane, V[plane], en, false);
  script::Write_Message(s, i, "Symmetric Copy  (Node number" + cnt_node_symmetric(A) + "-->" + cnt_node_symmetric(B) + " add=" + cnt_node_symmetric(D) + pt + ")",
      "節点対称コピー（節点=" + cnt_node_symmetric(A) + "～" + cnt_node_symmetric(B) + " 節点増分＝" + cnt_node_symmetric(D) + pt + "　) で、コピー");
}

void Set_Node_SymCopy_s(Session& s, int i) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  const bool& err = s.script.err_flag;

  // 1.
  model::rebuild_node_index(m);
  const long long D = item_int(s, i, 3);
  if (err) return;
  double V[4] = {};
  for (int j = 1; j <= 3; ++j) {
    V[j] = item_real(s, i, 3 + j);
    if (err) return;
  }
  int kind = model::csys_kind(m);
  if (item_real(s, i, 7) < -0.99) kind = 0;
  int plane = 0;
  if (!read_plane(s, i, plane)) return;
  const bool cyl = kind == 11;
  const int old_count = model::node_rows_in_use(m);

  // With increment 0 no number changes and no row is added: each selected node moves to its own
  // mirror image.
  if (D == 0) {
    // 2. In place.
    for (int r = 1; r <= old_count; ++r)
      if (m.node_flag[static_cast<std::size_t>(r)][2]) mirror(m, cyl, plane, V[plane], r, r);
  } else {
    // 3. From the last row down; the new rows are never sources.
    const int every = std::max(2, old_count / 2);
    s.ui.progress(1, old_count, "");
    for (int r = old_count; r >= 1; --r) {
      if (r % every == 0) s.ui.progress(std::max(1, old_count - r), old_count, "");
      if (!m.node_flag[static_cast<std::size_t>(r)][2]) continue;
      // Widened before the addition, so that a large increment reaches the range check in copy_row
      // instead of overflowing.
      const long long number = static_cast<long long>(m.node_num[static_cast<std::size_t>(r)]) + D;
      const int row = copy_row(s, i, number, true);
      if (!row) {
        drop_new_rows(m, old_count);
        s.ui.progress(0, 0, "");
        return;
      }
      m.node_num[static_cast<std::size_t>(row)] = static_cast<int>(number);
      mirror(m, cyl, plane, V[plane], r, row);
    }
    s.ui.progress(0, 0, "");
  }
  // 4.
  const std::string pt = plane_text(plane, V[plane], en, true);
  script::Write_Message(s, i, "Symmetric Copy  (Node number add=" + cnt_node_symmetric(D) + pt + ")",
      "節点対称コピー   （節点番号　　節点増分＝" + cnt_node_symmetric(D) + pt + "　) で、コピーしました。");
}

}  // namespace kv::commands
