/*
 * Sets node coordinates from script lines whose first item looks like an assignment target, such
 * as "12.xz" or "xyzn(25)". period_check_set handles names with a period and xxn_set those with
 * brackets; both take the node number from the name and the values from item 2 onwards. Both write
 * through write_components, which works in the global or the cylindrical system. Nodes may be
 * created on the way, before the rest of the line has been checked.
 */
#include "commands/node/node_coord_vars.h"

#include <algorithm>
#include <string>

#include "commands/node/node_define.h"
#include "commands/node/node_rows.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::script {
namespace {

double item(Session& s, int i, int k) { return Buf_To_Float(s, i, s.script.line_tok[static_cast<std::size_t>(k)]); }

void period_error(Session& s, int i) {
  Write_Message(s, i, "Error Error illegal usage of period", "エラー　ピリオドは一度しか利用できません");
}

// Row of node number n, made (not selected, at the origin) when missing; 0
// after the message when n is no node number or the store is full.
int node_made(Session& s, int i, long long n, bool& made) {
  model::ModelStore& m = s.model;
  made = false;
  if (!commands::node_number_ok(m, n)) {
    commands::node_number_error(s, i);
    return 0;
  }
  // An existing node is returned with made still false, and its coordinates and selection are left
  // alone.
  if (const int r = commands::find_node_row(m, n)) return r;
  const int r = commands::append_node_row(m, static_cast<int>(n));
  if (!r) {
    commands::node_capacity_error(s, i);
    return 0;
  }
  m.node_flag[static_cast<std::size_t>(r)][2] = false;
  made = true;
  return r;
}

// Writes the named components (1..3 in `which`, count n) of the node in row
// `row` in the current system: global for kind 0, (r, theta, z) for kind 11.
void write_components(model::ModelStore& m, int kind, int row, const int* which, const double* v, int n) {
  auto& p = m.node_xyz[static_cast<std::size_t>(row)];
  // Stored coordinates are global, so for kind 0 the values go straight into the row.
  if (kind != 11) {
    for (int k = 0; k < n; ++k) p[static_cast<std::size_t>(which[k])] = v[k];
    return;
  }
  // A single r, theta or z can only be changed with the other two known, so the node is converted,
  // changed and converted back. In a system at the global origin without rotation, setting r = 10
  // on a node at x = 3, y = 4 moves it from r = 5 to x = 6, y = 8.
  model::Define_r_the(m, p[1], p[2], p[3]);
  double c[4] = {0, m.xyz_work[1], m.xyz_work[2], m.xyz_work[3]};
  for (int k = 0; k < n; ++k) c[which[k]] = v[k];
  model::Define_xyz(m, c[1], c[2], c[3]);
  p[1] = m.xyz_work[1], p[2] = m.xyz_work[2], p[3] = m.xyz_work[3];
}

}  // namespace

// Returns 0 when the name has no period and so is not of this form. Otherwise it returns the
// number of periods, also after an error, so a result above 0 does not mean that coordinates were
// written.
int period_check_set(Session& s, int i, std::string_view name) {
  const std::string low = model::lower_copy(name);
  const int periods = static_cast<int>(std::count(low.begin(), low.end(), '.'));
  if (periods == 0) return 0;
  if (periods > 1) {
    period_error(s, i);
    return periods;
  }
  // The node is made at once; a wrong suffix found afterwards leaves it.
  const std::size_t dot = low.find('.');
  const int n = Buf_to_Int(s, i, name.substr(0, dot));
  if (s.script.err_flag) return 1;
  bool made = false;
  const int row = node_made(s, i, n, made);
  if (!row) return 1;

  const std::string suffix = low.substr(dot + 1);
  static constexpr int kX[] = {1}, kXY[] = {1, 2}, kXZ[] = {1, 3}, kXYZ[] = {1, 2, 3};
  // Only these four suffixes are known. The length of the suffix equals the number of components
  // in its table, which is why it serves as the count below.
  const int* which = suffix == "x" ? kX : suffix == "xy" ? kXY : suffix == "xz" ? kXZ : suffix == "xyz" ? kXYZ : nullptr;
  const int kind = model::csys_kind(s.model);
  if (!which || (kind != 0 && kind != 11)) {
    period_error(s, i);
    return 1;
  }
  const int count = static_cast<int>(suffix.size());
  double v[3] = {};
  // Values are taken from consecutive items without a gap for a component left out: "12.xz" reads
  // x from item 2 and z from item 3.
  for (int k = 0; k < count; ++k) v[k] = item(s, i, 2 + k);
  write_components(s.model, kind, row, which, v, count);
  return 1;
}

// Returns false when the name is not of this form, and also when the number cannot be read or the
// node is missing or cannot be made. A refused spherical system returns true, because the line was
// recognised and reported.
bool xxn_set(Session& s, int i, std::string_view name) {
  model::ModelStore& m = s.model;
  const std::string low = model::lower_copy(name);
  if (low.size() < 4) return false;
  const std::string_view head = std::string_view(low).substr(0, 4);
  static constexpr std::string_view kSingle[] = {"xxn(", "yyn(", "zzn(", "xxj(", "yyj(", "zzj("};
  const bool single = std::find(std::begin(kSingle), std::end(kSingle), head) != std::end(kSingle);
  // The three-value form is recognised by characters 2 to 5, as in "xyzn("; the first character is
  // not tested.
  const std::string_view mid = low.size() >= 5 ? std::string_view(low).substr(1, 4) : std::string_view();
  const bool three = !single && (mid == "yzn(" || mid == "yzj(");
  if (!single && !three) return false;

  // 1. The node number between "(" and the last character.
  const std::size_t open = low.find('(');
  // Cuts out what lies between the bracket and the last character: in "xyzn(25)" the bracket is at
  // 4 and the length 8, so two characters from position 5 give "25".
  const std::string_view inner = open + 2 <= name.size() ? name.substr(open + 1, name.size() - open - 2) : std::string_view();
  const int n = Buf_to_Int(s, i, inner);
  if (s.script.err_flag) return false;
  // The letter before the bracket chooses the system: "j" means global whatever is current, "n"
  // the current one.
  const bool global = (three ? low[3] : low[2]) == 'j';
  const int kind = global ? 0 : model::csys_kind(m);
  const std::string N = std::to_string(n);

  std::string msg;
  int row = 0;
  if (three) {
    // 2. Modified or made, and labelled with the name.
    row = commands::find_node_row(m, n);
    msg = platform::in_language(s.app.eng_mode, "節点") + N + "　" + std::string(name.substr(0, 3));
    if (row) {
      msg += platform::in_language(s.app.eng_mode, "　座標を修正します");
    } else {
      bool made = false;
      if (!(row = node_made(s, i, n, made))) return false;
      msg += platform::in_language(s.app.eng_mode, "　座標を新規で設定します ");
    }
    // The label is set before the test for kind 12, so a refusal there leaves the label and a
    // newly made node in place.
    commands::set_node_string(s, i, n, 1, name);
    if (kind == 12) {
      Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　球座標など　利用できません"));
      return true;
    }
    static constexpr int kAll[] = {1, 2, 3};
    const double v[3] = {item(s, i, 2), item(s, i, 3), item(s, i, 4)};
    write_components(m, kind, row, kAll, v, 3);
  } else {
    // 3. An existing node only.
    row = commands::find_node_row(m, n);
    // Unlike the three-value form, a single component does not create a node, since the other two
    // coordinates would be unknown.
    if (!row) {
      Write_Message(s, i, "Error Error " + N + " has not defined yet", "エラー　節点" + N + "が未定義です");
      return false;
    }
    const double v = item(s, i, 2);
    msg = platform::worded(s.app.eng_mode, "節点%1　%2　座標設定を %3 修正します",
                           {N, name.substr(0, 1), model::henkan_xxx_keta_e2(v, 9, 2)});
    // 4.
    if (kind == 12) {
      Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　球座標など　利用できません"));
      return true;
    }
    // The first letter gives the component: "x" is 1, "y" is 2 and "z" is 3, so "yyn(" writes
    // component 2.
    const int which[1] = {low[0] - 'x' + 1};
    write_components(m, kind, row, which, &v, 1);
  }
  // 5.
  const auto& p = m.node_xyz[static_cast<std::size_t>(row)];
  msg += platform::in_language(s.app.eng_mode, "節点番号=") + N + platform::in_language(s.app.eng_mode, "　節点数=") +
         std::to_string(m.node_count) + platform::in_language(s.app.eng_mode, "  座標 (") + model::henkan_xxx_keta_e2(p[1], 8, 2) + ", " +
         model::henkan_xxx_keta_e2(p[2], 8, 2) + ", " + model::henkan_xxx_keta_e2(p[3], 8, 2) + ")";
  Write_Message(s, i, msg);
  return true;
}

}  // namespace kv::script
