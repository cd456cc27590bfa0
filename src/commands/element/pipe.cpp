/*
 * Places rings of nodes on a pipe's ellipse and moves existing rings back onto it. Both forms take
 * their radii from the boiler parameters or the line, have daen_define2 fill the pipe's column of
 * the shared table s.elem.daen_th, and then turn sector numbers into coordinates through that
 * column. The table must therefore be filled for the same pipe and radii before any angle is read.
 * Node numbers, free rows or the presence of the nodes are checked before the first coordinate is
 * written, so a refused line leaves the nodes as they were.
 */
#include "commands/element/pipe.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "commands/element/element_state.h"
#include "commands/element/outline_geometry.h"
#include "commands/node/node_rows.h"
#include "common/heat_state.h"
#include "model/fixed_decimals.h"
#include "model/numbers.h"
#include "model/plane_geometry.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string num(double x) { return model::number_text(x); }
std::string its(long long n) { return std::to_string(n); }
// The reports round as the post-processing panel does.
std::string r2(double x) { return model::fixed_decimals_even(x, 2); }
int round_int(double x) { return static_cast<int>(model::round_half_even(x)); }

double para(const Session& s, int k) {
  const auto& p = s.heat.boiler.para;
  return k >= 0 && static_cast<std::size_t>(k) < p.size() ? p[static_cast<std::size_t>(k)] : 0.0;
}

// The wall allowance of a negative kp.
double allowance(const Session& s, int kp) {
  // Both parameters must qualify. An entry outside the table reads as 0 and so gives no allowance.
  if (kp < 0 && para(s, 290) < -0.01 && std::fabs(para(s, 2)) >= 2.95375) return std::fabs(para(s, 290));
  return 0.0;
}

// Angle of sector sec (any integer) of pipe kp's table, in radians.
double sector_angle(const Session& s, int kp, int sec) {
  // Folds a sector that ran past either end back onto the sixteen points: 0 becomes 16, -3 becomes
  // 13, 20 becomes 4. Sectors 17 and 18 stay, since the table repeats points 1 and 2 there. The
  // clamp below keeps the index inside the table.
  if (sec > 32) sec -= 32;
  else if (sec >= 19) sec -= 16;
  else if (sec < -15) sec += 32;
  else if (sec <= 0) sec += 16;
  return s.elem.daen_th[static_cast<std::size_t>(std::clamp(sec, 1, 18))][static_cast<std::size_t>(kp)];
}

}  // namespace

// The parameter holds the full width, so it is halved before the allowance is added: 60 with an
// allowance of 2 gives 32. Only |kp| picks the entry; a pipe other than 1, 2 or 3 gives 0.
double define_tankei(const Session& s, int kp) {
  if (!s.heat.boiler_loaded) return 0.0;
  const int k = std::abs(kp);
  const int entry = k == 1 ? 14 : k == 2 ? 26 : k == 3 ? 470 : 0;
  if (!entry) return 0.0;
  return para(s, entry) / 2 + allowance(s, kp);
}

// An entry below 10 counts as not given, and the short radius is used instead, which makes the
// pipe a circle. kp is passed on with its sign, so the allowance is added once on either path.
double define_choukei(const Session& s, int kp) {
  if (!s.heat.boiler_loaded) return 0.0;
  const double v = para(s, 947 + std::abs(kp));
  if (v < 10) return define_tankei(s, kp);
  return v / 2 + allowance(s, kp);
}

// Runs in the order: read the items, choose the pipe and radii, turn the range into sectors, check
// numbers and rows, then place the nodes. Nodes that already exist are moved, the others are
// appended.
int set_pipe(Session& s, int i, int) {
  const auto& tok = s.script.line_tok;
  if (item_lower(s, 7).rfind("shu", 0) == 0) {
    set_pipe_shusei(s, i);
    return i;
  }
  // 1.
  const bool ky = item_lower(s, 1).rfind("ky", 0) == 0;
  int kp = ky ? 0 : item_int(s, i, 1);
  const double x = item_real(s, i, 7), y = item_real(s, i, 8);
  const bool z_m = item_lower(s, 9) == "m";
  const double z = z_m ? 0.0 : item_real(s, i, 9);
  if (s.script.err_flag) return i;
  // Pipe 0, which "ky" also stands for, is settled by height: y of 10 or more means pipe 2, less
  // means pipe 1.
  if (kp == 0) kp = y >= 10 ? 2 : 1;
  if (std::abs(kp) != 1 && std::abs(kp) != 2) {
    script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　1か２を設定します　下段が１　上段は２"));
    return i;
  }
  const int ap = std::abs(kp);
  double rf1 = item_real(s, i, 10), rf2 = item_real(s, i, 11);
  // The sign is turned round for the radius functions: a positive kp asks for the wall allowance,
  // a negative one leaves it out. One filled item is enough to take both radii from the line.
  if (tok[10].empty() && tok[11].empty()) {
    rf1 = define_tankei(s, -kp);
    rf2 = define_choukei(s, -kp);
  }
  if (s.script.err_flag) return i;
  // 2-3.
  if (!s.heat.boiler_loaded) {
    // No nodes are placed without boiler data, but the angle table is still refreshed with equal
    // steps. The "ky" exit for a circle below also leaves only the table behind.
    daen_define2(s, ap, rf1, rf2, false);
    script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "処理を省略  データ読んでないため"));
    return i;
  }
  if (std::fabs(rf1 - rf2) < 0.01 && ky) {
    daen_define2(s, ap, rf1, rf2, true);
    script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "処理を省略"));
    return i;
  }
  // 4.
  const double a1 = item_real(s, i, 2), a2 = item_real(s, i, 3);
  const int nst = item_int(s, i, 4), nen = item_int(s, i, 5), ndd = item_int(s, i, 6);
  if (s.script.err_flag) return i;
  int first, last, count;
  // Small values are sector numbers: 3 and 7 give five nodes. Otherwise they are degrees: 56.25 to
  // 146.25 spans four steps of 22.5, so also five nodes, starting at sector 3, whose centre is
  // 56.25.
  if (a2 <= 18.1 && a1 >= -1) {
    first = round_int(a1);
    last = round_int(a2);
    count = std::abs(last - first) + 1;
  } else {
    count = round_int(std::fabs(a2 - a1) / 22.5) + 1;
    // The sector whose centre lies within 5.5 degrees; the nearest when none does.
    first = 1;
    double best = 1e300;
    for (int sec = 1; sec <= 16; ++sec) {
      const double d = a1 - ((sec - 1) * 22.5 + 11.25);
      // The shifts by 360 compare across the zero direction: 355 is 6.25 from the centre of sector
      // 16 and 16.25 from that of sector 1.
      const double dd = std::min({std::fabs(d), std::fabs(d + 360), std::fabs(d - 360)});
      if (dd < best) best = dd, first = sec;
    }
    // Only whether last lies below first matters later, as it sets the direction. Rising degrees
    // run down the sectors: from 3 with five nodes they go 3, 2, 1, 0, -1, and sector_angle folds
    // the last two.
    last = a1 > a2 ? first + count : first - count;
  }
  // 5.
  if (z_m) {
    script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　入力9番目ミス mm=True"));
    return i;
  }
  if (nst < 1) {
    script::Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー　kp　k1～k2　常に増分１を設定します nst=%1", {its(nst)}));
    return i;
  }
  // The numbers and rows the ring needs, before any node is placed.
  model::ModelStore& m = s.model;
  // The numbers run evenly from nst to top, so testing both ends covers those between, also for a
  // negative ndd. The wide type keeps the product from overflowing before the test.
  const long long top = nst + static_cast<long long>(count - 1) * ndd;
  if (!node_number_ok(m, top) || !node_number_ok(m, nst)) {
    node_number_error(s, i);
    return i;
  }
  // Only numbers without a row need a new one; rewriting an existing ring takes no space.
  int fresh = 0;
  for (int j = 1; j <= count; ++j)
    if (!find_node_row(m, nst + static_cast<long long>(j - 1) * ndd)) ++fresh;
  if (static_cast<long long>(m.node_count) + fresh > node_row_limit(m)) {
    node_capacity_error(s, i);
    return i;
  }
  // 6.
  daen_define2(s, ap, rf1, rf2, true);
  std::string msg = "NST=" + its(nst) + " nen=" + its(nen) + " ndd=" + its(ndd) + platform::in_language(s.app.eng_mode, " 数_KP=") +
                    its(count) + "_" + its(kp) + " XYZ=" + num(x) + "_" + num(y) + "_" + r2(z) + " RF1_RF2=" + r2(rf1) + "_" + r2(rf2) +
                    " N_TH=";
  std::string msg2 = "N_TH…";
  // 7.
  for (int j = 1; j <= count; ++j) {
    const int sec = last < first ? first - j + 1 : first + j - 1;
    const int n = nst + (j - 1) * ndd;
    int row = find_node_row(m, n);
    if (!row) row = append_node_row(m, n);
    const double th = sector_angle(s, ap, sec);
    auto& p = m.node_xyz[static_cast<std::size_t>(row)];
    // rf1 goes with the sine and rf2 with the cosine, as in the chord lengths of daen_define2. At
    // 191.25 degrees with both radii 100 the node lies about 19.5 left of and 98.1 below the
    // centre.
    p[1] = x + rf1 * std::sin(th);
    p[2] = y + rf2 * std::cos(th);
    p[3] = z;
    const double deg = std::fmod(th * 180 / kPi + 1080, 360.0);
    KV_GCC12_FALSE_RESTRICT(const std::string part = " " + its(n) + "_" + r2(deg);)
    if (j <= 11) msg += part;
    if (j >= 10) msg2 += part;
  }
  // 8.
  script::Write_Message(s, i, msg);
  if (count > 9) script::Write_Message(s, i, msg2);
  return i;
}

// Finds the sector nearest to node k1 and lays the following nodes on successive sectors from
// there, so the ring keeps its starting place. Only x and y change.
void set_pipe_shusei(Session& s, int i) {
  model::ModelStore& m = s.model;
  // 1.
  const int k1 = item_int(s, i, 1), k2 = item_int(s, i, 2), step = item_int(s, i, 3);
  const double x = item_real(s, i, 4), y = item_real(s, i, 5), fallback = item_real(s, i, 8), t = item_real(s, i, 9);
  if (s.script.err_flag) return;
  // The step divides the number range below, so zero has to be refused first.
  if (step == 0) {
    script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　入力3番目（節点番号の増分）に0は指定できません"));
    return;
  }
  const int n = round_int(std::fabs(static_cast<double>(k2 - k1) / step)) + 1;
  const int kp = y >= 10 ? 2 : 1;
  double rf1 = define_tankei(s, -kp), rf2 = define_choukei(s, -kp);
  // A short radius near 0, as when no boiler data are loaded, makes both radii the fallback of
  // item 8. Item 9 is added in either case.
  if (rf1 < 0.1) rf1 = rf2 = fallback;
  rf1 += t;
  rf2 += t;
  daen_define2(s, kp, rf1, rf2, s.heat.boiler_loaded);
  // 2.
  if (n > 32) {
    script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "吸熱パイプ作成エラー"));
    return;
  }
  // 3.
  int found = 0;
  // Every node must exist before one is moved; the row lookups further down rely on this and do
  // not test for 0.
  for (int j = 0; j < n; ++j)
    if (find_node_row(m, k1 + static_cast<long long>(j) * step)) ++found;
  if (found < n) {
    script::Write_Message(
        s, i,
        platform::worded(s.app.eng_mode, found >= 1 ? "エラー　処理を実施しません　　選択点 = %1" : "処理を実施しません　　選択点 = %1",
                         {its(found)}));
    return;
  }
  // 4.
  std::string msg = "kp=" + its(kp) + " rf1,2=" + num(rf1) + "," + num(rf2) + "  xp=" + num(x) + " yp=" + num(y) + " ";
  const auto& th = s.elem.daen_th;
  const auto col = static_cast<std::size_t>(kp);
  const int r0 = find_node_row(m, k1);
  int start = 1;
  {
    const auto& p = m.node_xyz[static_cast<std::size_t>(r0)];
    double best = 1e300;
    for (int sec = 1; sec <= 16; ++sec) {
      const double a = th[static_cast<std::size_t>(sec)][col];
      // The sine term is subtracted here, so this ring runs mirrored in x to that of set_pipe. The
      // search and the placing below must use the same form, or the start sector would not match.
      const double dx = p[1] - (x - rf1 * std::sin(a)), dy = p[2] - (y + rf2 * std::cos(a));
      const double d = dx * dx + dy * dy;
      if (d < best) best = d, start = sec;
    }
  }
  const std::string w7 = item_lower(s, 7);
  const bool forward = !w7.empty() && w7.back() == 'h';
  for (int j = 1; j <= std::min(n, 16); ++j) {
    // Adding 17 keeps the backward value positive before the remainder: from start 3 the sectors
    // are 3, 2, 1, then 0, which stands for 16.
    int sec = (forward ? start + j - 1 : start - j + 17) % 16;
    if (sec == 0) sec = 16;
    const double a = th[static_cast<std::size_t>(sec)][col];
    const int number = k1 + (j - 1) * step;
    const int row = find_node_row(m, number);
    auto& p = m.node_xyz[static_cast<std::size_t>(row)];
    p[1] = x - rf1 * std::sin(a);
    p[2] = y + rf2 * std::cos(a);
    KV_GCC12_FALSE_RESTRICT(if (j <= 10) msg += " " + its(sec) + "(" + r2(a * 180 / kPi) + ")";)
    if (n >= j + 16 && n <= 32)
      if (const int twin = find_node_row(m, number + 16)) {
        // Reached only when n exceeds 16: with n = 20 the first four nodes hand on their x and y,
        // and the twin keeps its own z.
        auto& q = m.node_xyz[static_cast<std::size_t>(twin)];
        q[1] = p[1];
        q[2] = p[2];
      }
  }
  // 5.
  script::Write_Message(s, i, msg);
}

}  // namespace kv::commands
