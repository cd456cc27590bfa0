/*
 * Computes one coordinate or length from a script line that describes plane geometry: the crossing
 * of two lines, a line with a circle, or the point where an arc touches a line.
 * line_construction_value settles the working plane and angle reading first, because first_line
 * then reads nodes and slopes with them. The function name decides which of perpendicular_foot,
 * line_and_circle or two_lines finishes the work from the first line. A shared Context carries
 * that line, the name, the plane and a growing description between the steps. Most results leave
 * through Context::done, which passes value and description to finish_builtin; reported errors
 * mostly return kMissing directly.
 */
#include "script/line_values.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/plane_geometry.h"
#include "platform/english_words.h"
#include "script/builtin_values.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/plane_values.h"
#include "script/value_items.h"
#include "session/session.h"

namespace kv::script {

namespace {

using namespace value_items;

// A line through (x, y) with slope s; a chain line also keeps its two node numbers.
struct Line {
  // For a line that steep() takes as vertical, the formulas use x and ignore y. The x= form sets
  // no y at all, so it stays 0.
  double x = 0, y = 0, s = 0;
  bool chain = false;
  int n1 = 0, n2 = 0;
};

struct Point {
  double x, y;
};

// How the first line was written, not how it lies: Vertical and Horizontal come only from the x=
// and y= forms. A vertical line through two nodes stays General and is caught by steep() instead.
enum class FirstForm { General, Vertical, Horizontal };

// Shift applied to the first node when two nodes share an abscissa. At x = 0 with a rise of 3 the
// slope becomes -3 * 2^32, about -1.29e10.
constexpr double kNudge = 1.0 / 4294967296.0;  // 2^-32

void say(Session& s, int i, const std::string& en, const std::string& ja) {
  Write_Message(s, i, s.app.eng_mode ? en : ja);
}

std::string num_line_values(double v) { return model::number_text(v); }

std::string fixed(double v, int width) {
  std::string t;
  model::append_henkan_xxx_keta_e2(t, v, width, 2);
  return t;
}

// Either sign counts, since a line rising or falling this sharply is handled as vertical. Formulas
// that multiply or divide by the slope are then bypassed in favour of the line's x.
bool steep(double s) { return std::fabs(s) >= kSteepSlope; }

// The slope of a number read as a slope, or as an angle in degrees; quarter
// turns give exact vertical lines.
double slope_of(double number, bool angle) {
  // The same number means different lines: 45 is a slope of 45 when read directly, but a slope of
  // about 1 when read as degrees.
  if (!angle) return number;
  const double c = model::cos_deg(number);
  return c == 0 ? kVerticalSlope : model::sin_deg(number) / c;
}

// Slope through two points, x1 first; equal abscissae give the vertical slope.
double slope_between(double x1, double y1, double x2, double y2) {
  // The test is for exact equality, so nearly equal abscissae still divide and give a large finite
  // slope. From (0,0) to (2,3) the result is 1.5.
  return x2 == x1 ? kVerticalSlope : (y2 - y1) / (x2 - x1);
}

// Foot of the perpendicular from c onto line l.
Point foot(const Line& l, Point c) {
  // Horizontal and vertical lines are answered first, because the general case needs the
  // perpendicular slope -1/s, which does not exist for s = 0.
  if (l.s == 0) return {c.x, l.y};
  if (steep(l.s)) return {l.x, c.y};
  // Intersects the line with its perpendicular through c. For a line through (0,0) with slope 1
  // and c = (2,0), s2 is -1, fx is 2/2 = 1 and fy is 1.
  const double s2 = -1 / l.s;
  const double fx = (c.y - l.y + l.x * l.s - c.x * s2) / (l.s - s2);
  // y is taken from the flatter of the two lines, because a rounding error in fx is multiplied by
  // the slope used here.
  const double fy = std::fabs(l.s) < std::fabs(s2) ? (fx - l.x) * l.s + l.y : (fx - c.x) * s2 + c.y;
  return {fx, fy};
}

// Exact match on the lower-case name; a name missing from the list goes on to two_lines, unless it
// is one of the two perpendicular_foot names.
bool is_line_circle(std::string_view n) {
  static constexpr std::string_view kNames[] = {"kouten_rx",  "kouten_ry",   "kowten_rx",   "kowten_ry", "kouten_rxm",
                                                "kouten_rym", "kouten_rypp", "kouten_rymm", "daen_r"};
  for (std::string_view k : kNames)
    if (n == k) return true;
  return false;
}

// Working state for one evaluation. Members are initialised in declaration order, so st has to
// stay ahead of n, which reads item 2 through it. The session is held by reference and must
// outlive the Context.
struct Context {
  Context(Session& session, int line) : s(session), i(line), st(session.script), n(lowered(item(st, 2))) {
    last = n.empty() ? '\0' : n.back();
  }

  Session& s;
  int i;
  ScriptState& st;
  std::string n;        // the name in lower case
  char last = '\0';     // its last byte
  int a = 1, b = 2;     // the working plane
  std::string plane;    // " " + the text of the plane item
  // Makes the third number of a line given by coordinates an angle in degrees instead of a slope.
  bool angle_mode = false;
  FirstForm form = FirstForm::General;
  Line l1;
  std::string d;        // the description
  bool en() const { return s.app.eng_mode; }
  // A piece of the description in the language of the messages.
  std::string w(std::string_view ja) const { return platform::in_language(en(), ja); }

  double eval(std::string_view t) { return Buf_To_Float(s, i, t); }
  // Takes an item number, not a value: eval(9) evaluates the text of item 9.
  double eval(int k) { return eval(item(st, k)); }
  int eval_int(int k) { return Buf_to_Int(s, i, item(st, k)); }
  // Normal exit: hands over the description as it stands at this moment, so d must be complete
  // before the call.
  double done(double v) {
    finish_builtin(s, "", v, d);
    return v;
  }
};

// The first line from item 3; false after reporting an error.
bool first_line(Context& c) {
  ScriptState& st = c.st;
  model::ModelStore& m = c.s.model;
  const std::string& i3 = item(st, 3);
  // Needs a name of at least two bytes; with a shorter one the start position wraps round and
  // substr throws.
  const std::string tail = c.n.substr(c.n.size() - 2);
  const bool xy_forms = tail == "rx" || tail == "ry" || tail == "_x" || tail == "_y";
  if (xy_forms && begins(i3, "x=")) {
    c.l1.x = c.eval(std::string_view(i3).substr(2));
    c.l1.s = kVerticalSlope;
    c.form = FirstForm::Vertical;
    // The ending replaces the description here; line_and_circle later writes a full text for this
    // form.
    c.d = tail;
    return true;
  }
  // A horizontal line needs no abscissa, so x stays 0; with slope 0 the height is the same
  // wherever it is measured.
  if (xy_forms && begins(i3, "y=")) {
    c.l1.y = c.eval(std::string_view(i3).substr(2));
    c.l1.s = 0;
    c.form = FirstForm::Horizontal;
    c.d = tail;
    return true;
  }
  if (is_keyword(st, 3, "nk") || is_keyword(st, 3, "na")) {
    const int nn = clamped_node(m, c.eval_int(4));
    // The capacity test comes first, so node_point is not called for a number at or past the
    // limit. On success node_point has filled in the line's point.
    if (nn >= m.caps.node_num_max || !node_point(m, nn, c.a, c.b, c.l1.x, c.l1.y)) {
      Write_Message(c.s, c.i, platform::worded(c.s.app.eng_mode, "エラー　　節点%1が存在しません", {item(st, 4)}));
      return false;
    }
    const double number = c.eval(5);
    // Narrower than angle_mode: a name starting with sewsen has w as its third letter and so reads
    // coordinates with an angle, yet nk still means a slope there and na is needed for degrees.
    const bool angle = is_keyword(st, 3, "na") || c.n.starts_with("koutem") || c.n.starts_with("kowte");
    c.l1.s = slope_of(number, angle);
    c.d += c.w("　直線（節点）") + std::to_string(nn) + c.w(" 傾斜") + num_line_values(number) + (angle ? c.w("（角度）") : "");
    return true;
  }
  if (begins(i3, "node")) {
    const int n1 = clamped_node(m, c.eval_int(4));
    const int n2 = clamped_node(m, c.eval_int(5));
    double x2 = 0, y2 = 0;
    if (!node_point(m, n1, c.a, c.b, c.l1.x, c.l1.y) || !node_point(m, n2, c.a, c.b, x2, y2)) {
      Write_Message(c.s, c.i, "ERROR  Node " + std::to_string(n1) + "or  Node " + std::to_string(n2) + " does not exists.");
      return false;
    }
    // Equal abscissae: the point moves a little so that the slope stays finite.
    if (x2 == c.l1.x) c.l1.x += kNudge;
    // If the abscissa is too large to hold the tiny shift, the two values are still equal and
    // slope_between returns the vertical slope.
    c.l1.s = slope_between(c.l1.x, c.l1.y, x2, y2);
    c.d = c.w("直線") + std::to_string(n1) + "-" + std::to_string(n2);
    // noden marks the line as a run of nodes between n1 and n2. two_lines is the one that acts on
    // the mark; the other evaluators use the straight line through both nodes.
    if (is_keyword(st, 3, "noden")) {
      c.l1.chain = true, c.l1.n1 = n1, c.l1.n2 = n2;
      c.d += " Renzoku";
    }
    return true;
  }
  // Fallback when no keyword matched: items 3, 4 and 5 are x, y and the slope or angle.
  c.l1.x = c.eval(3);
  c.l1.y = c.eval(4);
  const double number = c.eval(5);
  c.l1.s = slope_of(number, c.angle_mode);
  c.d = c.w("直線(") + num_line_values(c.l1.x) + "," + num_line_values(c.l1.y) + c.w(") 傾斜") + num_line_values(number) + (c.angle_mode ? c.w("（角度）") : "");
  return true;
}

// Drops a perpendicular from the arc centre to the first line. The centre is a node (items 6 and
// 7) or a pair of coordinates in the same items; item 8 may ask for the distance instead of a
// coordinate.
double perpendicular_foot(Context& c) {
  ScriptState& st = c.st;
  Point centre{};
  if (is_keyword(st, 6, "node")) {
    const int nn = clamped_node(c.s.model, c.eval_int(7));
    if (!node_point(c.s.model, nn, c.a, c.b, centre.x, centre.y)) {
      Write_Message(c.s, c.i, platform::worded(c.s.app.eng_mode, "エラー　節点%1　が存在しません", {item(st, 7)}));
      return kMissing;
    }
  } else {
    centre = {c.eval(6), c.eval(7)};
  }
  c.d += c.w("   円弧中心(X,Y)=(") + num_line_values(centre.x) + "," + num_line_values(centre.y) + ")";
  // This is a vertical gap, not the perpendicular distance, and it is what the selection tolerance
  // is compared with. Slope 1 through (0,0) and centre (2,0) give 2, while the perpendicular
  // distance is about 1.41.
  const Line& l = c.l1;
  // Vertical distance from the line; across a vertical line, horizontal.
  const double off = steep(l.s) ? centre.x - l.x : (centre.x - l.x) * l.s + l.y - centre.y;
  if (std::fabs(off) < c.s.sel.sel_tol) {
    say(c.s, c.i, "Error cannot make Line. Center of arc located on first line. ",
        "エラー　円弧中心は直線Ⅰの線上にあり　接線作成できません(円弧径０)");
    return kMissing;
  }
  const Point f = foot(l, centre);
  double v;
  if (is_keyword(st, 8, "kyori") || is_keyword(st, 8, "hankei")) {
    v = std::hypot(f.x - centre.x, f.y - centre.y);
    c.d += c.w("直線との距離(半径)=") + fixed(v, 9);
  } else {
    v = c.last == 'x' ? f.x : f.y;
    c.d += ' ';
    c.d += platform::worded(c.en(), "接線との接点%1値=%2", {std::string(1, c.last), num_line_values(v)});
  }
  return c.done(v);
}

// Crosses the first line with a second one read from item 6 onward, optionally after shifting both
// sideways by the distances in items 9 and 10. The last letter of the name selects x or y of the
// result.
double two_lines(Context& c) {
  ScriptState& st = c.st;
  model::ModelStore& m = c.s.model;
  const Line& l1 = c.l1;
  const std::string& i6 = item(st, 6);
  // The lower-case copy serves for recognising the form; the expression after x= or y= is
  // evaluated from the original text.
  const std::string w6 = lowered(i6);
  const std::string letter(1, c.last);

  if (begins(w6, "y=") && c.last == 'x') {
    const double y2 = c.eval(std::string_view(i6).substr(2));
    c.d += c.w("  2つ目の直線-y=") + fixed(y2, 8);
    if (l1.s == 0) {
      Write_Message(c.s, c.i, platform::in_language(c.s.app.eng_mode, "エラー　傾き０では計算できません"));
      return kMissing;
    }
    c.d += c.plane;
    // A line through (1,2) with slope 2 meets y = 6 at (6 - 2) / 2 + 1 = 3.
    return c.done((y2 - l1.y) / l1.s + l1.x);
  }
  if (begins(w6, "x=") && c.last == 'y') {
    const double x2 = c.eval(std::string_view(i6).substr(2));
    c.d += c.w(" 2つ目の直線-x=") + fixed(x2, 8);
    // Two vertical lines never meet.
    if (steep(l1.s)) {
      say(c.s, c.i, "Error Lines are Same Decline Ratio", "エラー　２直線同一傾斜です");
      return kMissing;
    }
    c.d += c.plane;
    return c.done((x2 - l1.x) * l1.s + l1.y);
  }
  // Reached when the form fixes the very coordinate that is asked for, such as y= with a name
  // ending in y.
  if (begins(w6, "x=") || begins(w6, "y=")) {
    Write_Message(c.s, c.i, "Error not correct use of " + i6.substr(0, 2));
    return kMissing;
  }

  Line l2;
  if (w6 == "nk" || w6 == "na") {
    const int nn = clamped_node(m, c.eval_int(7));
    if (!node_point(m, nn, c.a, c.b, l2.x, l2.y)) {
      Write_Message(c.s, c.i, "Error　Node " + item(st, 7) + " does not exists.");
      return kMissing;
    }
    const double number = c.eval(8);
    const bool angle = w6 == "na" || c.n.starts_with("koutem") || c.n.starts_with("kowte");
    l2.s = slope_of(number, angle);
    c.d += c.w(" 直線(") + num_line_values(l2.x) + "," + num_line_values(l2.y) + c.w(") 傾斜") + num_line_values(number) + (angle ? c.w("（角度）") : "");
  } else if (begins(w6, "node")) {
    const int n3 = clamped_node(m, c.eval_int(7));
    const int n4 = clamped_node(m, c.eval_int(8));
    double x4 = 0, y4 = 0;
    const bool has3 = node_point(m, n3, c.a, c.b, l2.x, l2.y);
    const bool has4 = node_point(m, n4, c.a, c.b, x4, y4);
    if (!has3 || !has4) {
      std::string msg = "ERROR ";
      if (!has3) msg += " Node" + std::to_string(n3) + " does not exist.";
      if (!has4) msg += " Node" + std::to_string(n4) + " does not exist.";
      Write_Message(c.s, c.i, msg);
      return kMissing;
    }
    // No shift is applied here as for the first line: equal abscissae simply give the vertical
    // slope.
    l2.s = slope_between(l2.x, l2.y, x4, y4);
    c.d += c.w(" 直線") + std::to_string(n3) + "-" + std::to_string(n4);
    if (w6 == "noden") {
      l2.chain = true, l2.n1 = n3, l2.n2 = n4;
      c.d += " Renzoku";
    }
  } else {
    l2.x = c.eval(6);
    l2.y = c.eval(7);
    const double number = c.eval(8);
    l2.s = slope_of(number, c.angle_mode);
    c.d += c.w(" 直線(") + num_line_values(l2.x) + "," + num_line_values(l2.y) + c.w(") 傾斜") + num_line_values(number) + (c.angle_mode ? c.w("（角度）") : "");
  }

  // A chain of nodes meets the other line, which is straight.
  if (l1.chain || l2.chain) {
    // When both lines are chains, the second is followed node by node and the first is treated as
    // straight.
    const Line& chain = l2.chain ? l2 : l1;
    const Line& straight = l2.chain ? l1 : l2;
    const double v = model::kouten_xyn(m, c.last == 'x' ? 1 : 2, chain.n1, chain.n2, straight.x, straight.y, straight.s);
    // This exit bypasses done, so the description is not passed to finish_builtin; zahyoux is set
    // instead.
    st.zahyoux = true;
    return v;
  }

  const std::string& i9 = item(st, 9);
  const std::string& i10 = item(st, 10);
  const std::string& i11 = item(st, 11);
  auto plane_word = [](const std::string& t) { return t.size() >= 2 && t[1] == '-'; };
  auto signed_text = [](const std::string& t) { return !t.empty() && (t[0] == '+' || t[0] == '-'); };
  const double d1 = plane_word(i9) ? 0.0 : c.eval(9);
  // With a plane word or cen in item 10 the second distance repeats the first: 5 followed by cen
  // places the point 5 away from both lines.
  const double d2 = plane_word(i10) || begins(i10, "cen") ? d1 : c.eval(10);
  const bool ends_f = !i11.empty() && (i11.back() == 'f' || i11.back() == 'F');
  // A written sign, a negative value, two zero distances or a final f on item 11 with both
  // distances nonzero means the shifts are used exactly as given. Otherwise both sides of each
  // line are tried.
  const bool one_side = signed_text(i9) || signed_text(i10) || d1 < 0 || d2 < 0 ||
                        std::fabs(d1) + std::fabs(d2) == 0 || (d1 * d2 != 0 && ends_f);
  c.d += c.w(one_side ? "+-認識あり" : "+-認識なし");

  // Reference for choosing among candidates: midway between the lines' given points, or one line's
  // own point when item 11 is 1 or 2.
  Point ref{(l1.x + l2.x) / 2, (l1.y + l2.y) / 2};
  if (i11 == "1") ref = {l1.x, l1.y};
  else if (i11 == "2") ref = {l2.x, l2.y};

  // Must come before the loop, which divides by the difference of the slopes and assumes that at
  // most one line is vertical.
  if (l1.s == l2.s || (steep(l1.s) && steep(l2.s))) {
    say(c.s, c.i, "Error Lines are Same Decline Ratio", "エラー　２直線同一傾斜です");
    return kMissing;
  }

  const double k1 = std::sqrt(l1.s * l1.s + 1), k2 = std::sqrt(l2.s * l2.s + 1);
  const int sides = one_side ? 1 : 2;
  Point best{0, 0};
  double best_dist = std::numeric_limits<double>::infinity();
  int best1 = 1, best2 = 1;
  for (int o = 1; o <= sides; ++o) {
    for (int in = 1; in <= sides; ++in) {
      const double g1 = o == 1 ? 1.0 : -1.0, g2 = in == 1 ? 1.0 : -1.0;
      // Heights of the shifted lines at their own x. A vertical line cannot be shifted this way
      // and moves directly in x below.
      const double c1 = l1.y + g1 * d1 * k1, c2 = l2.y + g2 * d2 * k2;
      double X;
      if (steep(l1.s)) X = l1.x + g1 * d1;
      else if (steep(l2.s)) X = l2.x + g2 * d2;
      else X = (c2 - c1 + l1.x * l1.s - l2.x * l2.s) / (l1.s - l2.s);
      // Using the flatter line limits rounding error and keeps the vertical slope out of the
      // formula.
      const double Y = std::fabs(l1.s) <= std::fabs(l2.s) ? (X - l1.x) * l1.s + c1 : (X - l2.x) * l2.s + c2;
      const double dist = model::bkyori_get(X, Y, 0, ref.x, ref.y, 0);
      // The first candidate is stored unconditionally, so there is a result even if no distance
      // compares as smaller than infinity.
      if (o == 1 && in == 1) best = {X, Y};
      // Strictly smaller, so the earlier candidate wins a tie. For y = 0 given at (4,0) and x = 0
      // given at (0,4), both shifted by 1, the candidates are (±1,±1), the reference is (2,2) and
      // (1,1) is chosen.
      if (dist < best_dist) best = {X, Y}, best_dist = dist, best1 = o, best2 = in;
    }
  }
  if (!one_side) c.d += " k1_2(" + std::to_string(best1) + "_" + std::to_string(best2) + ")";
  double v = c.last == 'x' ? best.x : best.y;

  if (c.n.starts_with("sessen_r") || c.n.starts_with("sewsen_r")) {
    // The shifted crossing is the centre of the arc. With cen in both items the answer is where
    // that arc touches the first line, hence the foot; otherwise it is the centre itself.
    if (begins(i10, "cen") && begins(i11, "cen")) {
      const Point f = foot(l1, best);
      v = c.last == 'x' ? f.x : f.y;
      c.d += c.w(" 交点") + letter + "=" + fixed(v, 9) + c.w(" 交点") + letter + "=" + fixed(v, 9) + c.plane;
    } else {
      c.d += " Rcenter_" + letter + "=" + fixed(v, 9);
    }
    return c.done(v);
  }
  c.d += c.w(" 交点") + letter + "=" + fixed(v, 9) + c.plane;
  return c.done(v);
}

// The first of items 10, 9, 10, 9 that begins with the words, in that order.
int chooser_item(const ScriptState& st, std::string_view up, std::string_view down) {
  // The result is the sign put before the square root: 1 for the larger crossing, -1 for the
  // smaller, 0 when neither word is present. The up word wins if both appear.
  if (begins(item(st, 10), up)) return 1;
  if (begins(item(st, 9), up)) return 1;
  if (begins(item(st, 10), down)) return -1;
  if (begins(item(st, 9), down)) return -1;
  return 0;
}

// Crosses the first line with a circle whose centre is in items 6 and 7 and radius in item 8. The
// x= and y= forms are solved directly; other lines get both crossings first, and then words or the
// name choose one.
double line_and_circle(Context& c) {
  ScriptState& st = c.st;
  const Line& l = c.l1;
  Point centre{};
  if (is_keyword(st, 6, "node")) {
    const int nn = clamped_node(c.s.model, c.eval_int(7));
    if (!node_point(c.s.model, nn, c.a, c.b, centre.x, centre.y)) {
      Write_Message(c.s, c.i, "Error　Node " + item(st, 7) + " does not exists.");
      return kMissing;
    }
  } else {
    centre = {c.eval(6), c.eval(7)};
  }
  const double r = c.eval(8);
  const std::string circle = num_line_values(centre.x) + "," + num_line_values(centre.y) + c.w(" 半径=") + num_line_values(r);
  c.d += c.w("  2つ目 円弧-") + circle;

  if (c.form == FirstForm::Vertical) {
    c.d = c.w(" 1つ目 直線- x=") + num_line_values(l.x) + c.w(" 2つ目 円弧中心=") + circle;
    // D is the square of half the chord. For x = 4, centre (1,2) and radius 5 it is 25 - 9 = 16,
    // so yma gives 2 + 4 = 6 and ymi gives -2.
    const double D = r * r - (centre.x - l.x) * (centre.x - l.x);
    if (D < 0) {
      c.d = c.w("エラー　円に交差しません");
      return c.done(D);
    }
    const int pick = c.last == 'y' ? chooser_item(st, "yma", "ymi") : 0;
    if (pick == 0) {
      Write_Message(c.s, c.i, platform::worded(c.s.app.eng_mode, "エラー  ymin ymax 　記述がない可能性があります%1", {item(st, 2)}));
      return kMissing;
    }
    return c.done(centre.y + pick * std::sqrt(D));
  }
  if (c.form == FirstForm::Horizontal) {
    c.d = c.w(" 1つ目 直線- y=") + num_line_values(l.y) + c.w(" 2つ目 円弧-") + circle;
    const double D = r * r - (centre.y - l.y) * (centre.y - l.y);
    if (D < 0) {
      c.d = c.w("エラー　円に交差しません");
      return c.done(kMissing);
    }
    // On a horizontal line both crossings have the same y, so the name must end in x and an xma or
    // xmi word must be present.
    const int pick = c.last == 'x' ? chooser_item(st, "xma", "xmi") : 0;
    if (pick == 0) {
      Write_Message(c.s, c.i, platform::worded(c.s.app.eng_mode, "エラー  xmin xmax 　記述がない可能性があります%1", {item(st, 2)}));
      return kMissing;
    }
    return c.done(centre.x + pick * std::sqrt(D));
  }

  // The two crossing points, X1 <= X2; a line that misses the circle has none.
  double X1, X2, Y1, Y2;
  bool misses;
  if (steep(l.s)) {
    const double D = r * r - (l.x - centre.x) * (l.x - centre.x);
    misses = D < 0;
    // Both crossings share x here; the first is the lower and the second the upper, so xmi and xma
    // still separate them in the later choices.
    X1 = X2 = l.x;
    Y1 = centre.y - std::sqrt(std::max(0.0, D));
    Y2 = centre.y + std::sqrt(std::max(0.0, D));
  } else {
    // Puts the line into the circle's equation, with k its height at x = 0 measured from the
    // centre. For slope 0.75 through a centre at (0,0) and radius 5, A = 1.5625, B = 0, C = -25,
    // giving x = ±4 and y = ±3.
    const double k = l.y - l.s * l.x - centre.y;
    const double A = l.s * l.s + 1, B = 2 * l.s * k - 2 * centre.x, C = centre.x * centre.x + k * k - r * r;
    const double disc = B * B - 4 * A * C;
    // A tangent line may come out a rounding error below zero.
    misses = disc < -1e-12 * std::max(B * B, std::fabs(4 * A * C));
    // X1 has to be the smaller root, because the xmi and xma choices below rely on that order
    // without comparing.
    X1 = Eqa2am(A, B, C);
    X2 = Eqa2ap(A, B, C);
    Y1 = (X1 - l.x) * l.s + l.y;
    Y2 = (X2 - l.x) * l.s + l.y;
  }
  if (misses) {
    say(c.s, c.i, "Error Line does not cross the circle.", "エラー　円に交差しません");
    return kMissing;
  }

  if (c.last == 'r') {  // daen_r: the distance along the line to the circle
    // The second crossing is the default. Either item can switch to the first, and nothing
    // switches back. The length is measured from the line's given point.
    bool first_root = false;
    if (item(st, 9).size() + item(st, 10).size() > 3) {
      for (int j : {9, 10}) {
        const std::string& w = item(st, j);
        if ((begins(w, "yma") && Y1 - l.y > Y2 - l.y) || (begins(w, "ymi") && Y2 - l.y > Y1 - l.y) || begins(w, "xmi"))
          first_root = true;
      }
    }
    c.d = c.w("円弧までの距離 ") + c.d;
    return c.done(first_root ? std::hypot(X1 - l.x, Y1 - l.y) : std::hypot(X2 - l.x, Y2 - l.y));
  }

  double v = kMissing;
  std::string_view head;
  if (c.last == 'x') {
    for (int j : {9, 10}) {
      // Whole words are compared in lower case here, whereas the y branch matches beginnings in
      // the text as written. If both crossings have equal y, ymax and ymin both yield X2.
      const std::string w = lowered(item(st, j));
      if (w == "min" || w == "xmin" || w == "xmi") v = X1, head = "交点X値小 ";
      else if (w == "max" || w == "xmax" || w == "xma") v = X2, head = "交点X値大 ";
      else if (w == "ymax" || w == "yma") v = Y1 > Y2 ? X1 : X2, head = "Yが大きい方の　交点X値 ";
      else if (w == "ymin" || w == "ymi") v = Y1 < Y2 ? X1 : X2, head = "Yが小さい方の　交点X値 ";
      // A non-empty head marks that a choice was made, so item 9 takes precedence over item 10.
      if (!head.empty()) break;
    }
  } else if (c.last == 'y') {
    for (int j : {9, 10}) {
      const std::string& w = item(st, j);
      if (begins(w, "xma")) v = Y2, head = "Xが大きい方の　交点Y値 ";
      else if (begins(w, "xmi")) v = Y1, head = "Xが小さい方の　交点Y値 ";
      else if (begins(w, "yma")) v = std::max(Y1, Y2), head = "Yが大きい方の　交点Y値 ";
      else if (begins(w, "ymi")) v = std::min(Y1, Y2), head = "Yが小さい方の　交点Y値 ";
      if (!head.empty()) break;
    }
  }
  // These names carry the choice in their ending. They end in m or p, so neither branch above
  // applied to them. If nothing matches, kMissing goes out through done.
  if (head.empty()) {
    if (c.n == "kouten_rxm") v = X1, head = "交点X値小 ";
    else if (c.n == "kouten_rym") v = Y1, head = "Xが小さい方の　交点Y値 ";
    else if (c.n == "kouten_rypp") v = std::max(Y1, Y2), head = "Yが大きい方の　交点Y値 ";
    else if (c.n == "kouten_rymm") v = std::min(Y1, Y2), head = "Yが小さい方の　交点Y値 ";
  }
  c.d = c.w(head) + c.d;
  return c.done(v);
}

}  // namespace

// Entry point: sets up the plane and angle reading, reads the first line and passes control on by
// name. Returns the coordinate or length, or kMissing when the first line cannot be read.
double line_construction_value(Session& s, int i) {
  Context c(s, i);

  // The plane: an item 9, 10 or 11 such as x-z; an x-y word may be replaced by a later one.
  int plane_item = 11;
  for (int j = 9; j <= 11; ++j) {
    const std::string& w = item(c.st, j);
    if (w.size() != 3 || w[1] != '-') continue;
    c.a = axis_of_letter(w[0], 1);
    c.b = axis_of_letter(w[2], 2);
    plane_item = j;
    if (!((c.a == 1 && c.b == 2) || (c.a == 2 && c.b == 1))) break;
  }
  // If no plane word was found, this is whatever text item 11 holds, and the plane stays at axes 1
  // and 2.
  c.plane = " " + item(c.st, plane_item);
  // The third letter w covers names such as kowten and sewsen.
  c.angle_mode = c.n.starts_with("koutem") || (c.n.size() > 2 && c.n[2] == 'w');

  if (!first_line(c)) return kMissing;
  if (c.n == "sessen_px" || c.n == "sessen_py") return perpendicular_foot(c);
  if (is_line_circle(c.n)) return line_and_circle(c);
  return two_lines(c);
}

}  // namespace kv::script
