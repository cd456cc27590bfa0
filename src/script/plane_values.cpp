/*
 * Works out plane-geometry values for a script line: circle centres, slopes and angles, quadratic
 * roots and circle intersections. The evaluators read the line's items by fixed position, turn
 * them into numbers through the expression evaluator or the node data, compute, and pass the
 * result with a description to finish_builtin before returning it. A line refused with a message
 * gives kMissing and does not reach finish_builtin. For the circles, a chooser word such as xmax
 * or ymin picks one of the two solutions.
 */
#include "script/plane_values.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>

#include "model/numbers.h"
#include "model/plane_geometry.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "script/builtin_values.h"
#include "script/coord_getters.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/value_items.h"
#include "session/session.h"

namespace kv::script {

namespace {

using namespace value_items;

void say(Session& s, int i, const std::string& en, const std::string& ja) {
  Write_Message(s, i, s.app.eng_mode ? en : ja);
}

std::string num(double v) { return model::number_text(v); }

bool is_chooser(std::string_view w) {
  return w == "xmax" || w == "ymax" || w == "zmax" || w == "xmin" || w == "ymin" || w == "zmin";
}

// A point of items k, k + 1: two numbers, or the keyword "node" and a node
// number whose plane coordinates (a, b) are taken. False after reporting a
// missing node.
bool circle_point(Session& s, int i, int k, int a, int b, double& x, double& y, std::string& label) {
  ScriptState& st = s.script;
  if (!is_keyword(st, k, "node")) {
    x = Buf_To_Float(s, i, item(st, k));
    y = Buf_To_Float(s, i, item(st, k + 1));
    KV_GCC12_FALSE_RESTRICT(label = "(" + num(x) + "," + num(y) + ")";)
    return true;
  }
  // The node number is itself an expression, so a variable may stand there.
  const int n = Buf_to_Int(s, i, item(st, k + 1));
  if (!node_point(s.model, n, a, b, x, y)) {
    Write_Message(s, i, "Error  Node " + std::to_string(n) + " does not exist ");
    return false;
  }
  label = "Node " + std::to_string(n);
  return true;
}

}  // namespace

namespace {

// Both roots of a x^2 + b x + c = 0 (a negative discriminant counts as 0);
// the one of larger magnitude first, so that the other one loses nothing to
// cancellation. A linear equation gives its root twice; a = b = 0 the missing
// value twice (1 would be a root the equation does not have).
std::pair<double, double> quadratic_roots(double a, double b, double c) {
  // The linear case must leave before the divisions by a below.
  if (a == 0) {
    const double r = b == 0 ? kMissing : -c / b;
    return {r, r};
  }
  const double d = std::sqrt(std::max(0.0, b * b - 4 * a * c));
  // The sign is chosen so that -b and the root add up instead of cancelling. For x*x - 5x + 6, b =
  // -5 and d = 1 give r1 = (5 + 1) / 2 = 3; the product of the roots, c / a, then gives the other
  // as 6 / 3 = 2.
  const double r1 = b > 0 ? (-b - d) / (2 * a) : (-b + d) / (2 * a);
  // r1 is 0 when b and d are both 0, and the quotient would then divide by zero.
  return {r1, r1 == 0 ? 0.0 : c / (a * r1)};
}

}  // namespace

double Eqa2am(double a, double b, double c) {
  const auto [q, r] = quadratic_roots(a, b, c);
  return std::min(q, r);
}

double Eqa2ap(double a, double b, double c) {
  const auto [q, r] = quadratic_roots(a, b, c);
  return std::max(q, r);
}

// The plane is settled before the points are read, because a point given as a node takes its
// coordinates along axes a and b.
double circle_centre_value(Session& s, int i) {
  ScriptState& st = s.script;
  const std::string n = lowered(item(st, 2));

  // Chooser word and plane letters, in items 8 and 9 in either order; item 9 wins.
  std::string chooser;
  int a = 1, b = 2;
  for (int j : {8, 9}) {
    std::string w = lowered(item(st, j));
    if (!is_chooser(w)) continue;
    chooser = std::move(w);
    a = 1, b = 2;
    const std::string& other = item(st, j == 8 ? 9 : 8);
    // The first and last characters name the axes, so xz and x-z both work. A second chooser word
    // has four letters and fails this length test, which leaves the x-y plane.
    if (other.size() == 2 || other.size() == 3) {
      a = axis_of_letter(other.front(), 1);
      b = axis_of_letter(other.back(), 2);
    }
  }

  // Filled circle items without a chooser mean an incomplete circle request, not a variable that
  // happens to bear the name.
  if (chooser.empty()) {
    for (int j = 3; j <= 7; ++j) {
      if (!item(st, j).empty()) {
        Write_Message(s, i, n == "rz" ? "ERROR write xmin xmax zmin zmax to 8th input."
                                      : "ERROR write xmin xmax ymin ymax to 8th input.");
        return kMissing;
      }
    }
    const double v = Buf_To_Float(s, i, item(st, 2));
    finish_builtin(s, "", v, " Value=" + num(v));
    return v;
  }

  // The coordinate asked for in the allowed planes; y read as x in the y-z plane.
  std::string word = chooser;
  // k tells which plane coordinate is wanted: 1 the one along axis a, 2 the one along axis b. For
  // ry that is 2 in the x-y plane but 1 in the y-z plane. It stays 0 when the plane lacks the
  // axis, after a message.
  int k = 0;
  if (n == "rx") {
    if (a == 1 && (b == 2 || b == 3)) k = 1;
    else if (b == 3) say(s, i, "Error Please set xmin xmax zmin zmax to 8th input", "エラー　入力⑧を xmin xmax zmin zmax　として下さい");
    else say(s, i, "Error Please set xmin xmax ymin ymax to 8th input", "エラー　入力⑧を xmin xmax ymin ymax　として下さい");
  } else if (n == "ry") {
    if (a == 1 && b == 2) k = 2;
    else if (a == 2 && b == 3) k = 1;
    else if (b == 3) say(s, i, "Error Please set ymin ymax zmin zmax to 8th input", "エラー　入力⑧を　ymin ymax zmin zmax　として下さい");
    else say(s, i, "Error Please set xmin xmax ymin ymax to 8th input", "エラー　入力⑧を　xmin xmax ymin ymax　として下さい");
  } else {
    if ((a == 1 || a == 2) && b == 3) k = 2;
    else if (a == 1) say(s, i, "Error Please set xmin xmax zmin zmax to 8th input", "エラー　入力⑧を xmin xmax zmin zmax　として下さい");
    else say(s, i, "Error Please set ymin ymax zmin zmax to 8th input", "エラー　入力⑧を ymin ymax zmin zmax　として下さい");
  }
  if (k == 0) return kMissing;
  // Only the copy is changed: ymax in the y-z plane is worked out as xmax, while finish_builtin
  // still receives the word ymax.
  if (a == 2 && b == 3 && word[0] == 'y') word[0] = 'x';

  const double r = Buf_To_Float(s, i, item(st, 3));
  double x1, y1, x2, y2;
  std::string first, second;
  if (!circle_point(s, i, 4, a, b, x1, y1, first)) return kMissing;
  if (!circle_point(s, i, 6, a, b, x2, y2, second)) return kMissing;
  // A second point given by numbers replaces the description; a node adds to it.
  const std::string d = is_keyword(st, 6, "node") ? first + " " + second : second;
  const double v = model::chusin_rxy2(script::message_channel(s), i, k, r, x1, y1, x2, y2, word);
  finish_builtin(s, chooser, v, d);
  return v;
}

double slope_value(Session& s, int i) {
  ScriptState& st = s.script;
  const std::string& item2 = item(st, 2);
  const std::string n = lowered(item2);
  if (!is_keyword(st, 3, "node")) {
    Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー　node と　2節点を　設定願います　%1", {item2}));
    return kMissing;
  }
  const int n1 = Buf_to_Int(s, i, item(st, 4));
  const int n2 = Buf_to_Int(s, i, item(st, 5));
  if (n1 < 1 || n2 < 1) {
    say(s, i, "Error　Node" + item(st, 4) + " or " + item(st, 5) + " does not Exist.",
        "エラー　節点" + item(st, 4) + "　又は　" + item(st, 5) + "が存在しません　又は不適切です。");
    return kMissing;
  }
  const std::string& p = item(st, 6);
  // An empty item 6 means the x-y plane, and a single letter sets only the first axis.
  const int a = p.empty() ? 1 : axis_of_letter(p.front(), 1);
  const int b = p.size() > 1 ? axis_of_letter(p.back(), 2) : 2;
  const double dx = skyori_get_2(s, i, -n1, n2, a);
  const double dy = skyori_get_2(s, i, -n1, n2, b);
  // The getter has reported a missing node.
  if (dx == kMissing || dy == kMissing) return kMissing;

  const bool minus = n[0] == '-';
  double v;
  if (n == "btan" || n == "-btan") {
    v = dy != 0 ? (minus ? -dx / dy : dx / dy) : 1e20;
  } else if (n == "kaku" || n == "-kaku") {
    // The ratio drops the direction of the line: dx = -1, dy = 1 and dx = 1, dy = -1 both give
    // -45. A line with dx = 0 has no ratio and counts as 90.
    v = dx != 0 ? std::atan(dy / dx) * 180.0 / std::numbers::pi : 90.0;
    if (minus) v = -v;
  } else if (dx != 0) {
    v = minus ? -dy / dx : dy / dx;
    // The absolute forms override the sign set above, so they need their own. With dx = 2 and dy =
    // -3, tan gives -1.5, -tan 1.5, abstan 1.5 and -abstan -1.5.
    if (n.starts_with("abs")) v = std::fabs(v);
    else if (n.starts_with("-ab")) v = -std::fabs(v);
  } else {
    v = 1e20;
  }
  const std::string pair = std::to_string(n1) + "-" + std::to_string(n2);
  finish_builtin(s, "", v, (s.app.eng_mode ? "LINE " : "直線") + pair);
  return v;
}

double quadratic_value(Session& s, int i) {
  ScriptState& st = s.script;
  const double a = Buf_To_Float(s, i, item(st, 3));
  const double b = Buf_To_Float(s, i, item(st, 4));
  const double c = Buf_To_Float(s, i, item(st, 5));
  const bool smaller = lowered(item(st, 2)) == "quadm";
  const double v = smaller ? Eqa2am(a, b, c) : Eqa2ap(a, b, c);
  const std::string d = platform::worded(s.app.eng_mode,
                                         smaller ? "（次の方程式の解（小さい方）を変数化します %1*x*x　%2　*x%3=0"
                                                 : "（次の方程式の解（大きい方）を変数化します %1*x*x　%2　*x%3=0",
                                         {num(a), num(b), num(c)});
  finish_builtin(s, "", v, d);
  return v;
}

double two_circles_value(Session& s, int i) {
  ScriptState& st = s.script;
  double c[6];
  // Items 3 to 8 hold x1, y1, r1, x2, y2, r2 in that order.
  for (int k = 0; k < 6; ++k) c[k] = Buf_To_Float(s, i, item(st, 3 + k));
  const double x1 = c[0], y1 = c[1], r1 = c[2], x2 = c[3], y2 = c[4], r2 = c[5];

  std::string d = "(x1,y1,r1)=(";
  for (int k = 0; k < 6; ++k) {
    if (k == 3) d += ")(x2,y2,r2)=(";
    else if (k > 0) d += ",";
    model::append_henkan_xxx_keta_e2(d, c[k], 8, 2);
  }
  d += ")";

  const double dist = std::hypot(x2 - x1, y2 - y1);
  // Circles that only touch from outside are refused here too; touching from inside passes and
  // yields the same point twice.
  if (dist >= r1 + r2) {
    Write_Message(s, i, "Error Distance between Centor of the circle is too large.");
    return kMissing;
  }
  // Same centres, or one circle inside the other: no intersection point.
  if (dist == 0) {
    // This test must come before the divisions by dist below.
    say(s, i, "Error Centers of the circles are the same.", "エラー　２つの円の中心が同じです");
    return kMissing;
  }
  if (dist < std::fabs(r1 - r2)) {
    say(s, i, "Error One circle lies inside the other.", "エラー　一方の円が他方の円の内側にあります");
    return kMissing;
  }

  // p is the distance from centre 1 along the centre line to the common chord, and h is half the
  // chord. Centres (0,0) and (8,0) with radii 5 and 5 give t = 0, p = 4, h = 3 and the points
  // (4,-3) and (4,3).
  const double t = (r1 * r1 - r2 * r2) / dist;
  const double p = (dist + t) / 2;
  const double h = std::sqrt(std::max(0.0, r1 * r1 - p * p));
  const double mx = x1 + p / dist * (x2 - x1), my = y1 + p / dist * (y2 - y1);
  double px1, py1, px2, py2;
  if (y1 != y2) {
    // k is the slope of the chord, perpendicular to the centre line; dividing by q makes the step
    // along it exactly h long. Centres at equal height would divide by zero and take the other
    // branch.
    const double k = (x1 - x2) / (y2 - y1);
    const double q = std::sqrt(k * k + 1);
    px1 = mx + h / q, py1 = my + h * k / q;
    px2 = mx - h / q, py2 = my - h * k / q;
  } else {
    px1 = mx, py1 = my - h;
    px2 = mx, py2 = my + h;
  }

  // Item 10 is consulted only when item 9 does not read as some letter followed by max or min.
  std::string chooser = lowered(item(st, 9));
  if (chooser.size() < 4 || (chooser.compare(1, 3, "max") != 0 && chooser.compare(1, 3, "min") != 0))
    chooser = lowered(item(st, 10));

  // Point 1 or 2 by its first key (ties by the second key), smaller or larger.
  auto pick_first = [](double k1, double t1, double k2, double t2, bool larger) {
    // In the example above both x values are 4, so the y values decide: xmin takes the point with
    // y = -3 and xmax the one with y = 3.
    const bool one_smaller = k1 < k2 || (k1 == k2 && t1 <= t2);
    return one_smaller != larger;
  };
  double v = kMissing;
  // A chooser on the returned axis is a plain maximum or minimum; one on the other axis first
  // picks the point and then returns its coordinate.
  if (lowered(item(st, 2)) == "kouten_ryp") {
    if (chooser == "ymax") v = std::max(py1, py2);
    else if (chooser == "ymin") v = std::min(py1, py2);
    else if (chooser == "xmin") v = pick_first(px1, py1, px2, py2, false) ? py1 : py2;
    else if (chooser == "xmax") v = pick_first(px1, py1, px2, py2, true) ? py1 : py2;
  } else {
    if (chooser == "xmax") v = std::max(px1, px2);
    else if (chooser == "xmin") v = std::min(px1, px2);
    else if (chooser == "ymin") v = pick_first(py1, px1, py2, px2, false) ? px1 : px2;
    else if (chooser == "ymax") v = pick_first(py1, px1, py2, px2, true) ? px1 : px2;
  }
  finish_builtin(s, chooser, v, d);
  return v;
}

}  // namespace kv::script
