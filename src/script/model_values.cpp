/*
 * Computes built-in script values from the model's nodes and elements: coordinates, distances,
 * areas, volumes, nearest nodes and extremes of the selection. Each function reads the items of
 * the current line, evaluates them, asks a model routine or a selection handler for the number,
 * and passes it to finish_builtin with a text that says where it came from. Failures are mostly
 * reported through Write_Message and answered with kMissing. Because an error message sets
 * err_flag, some functions test that flag after evaluating items or after a search.
 */
#include "script/model_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "commands/element/element_state.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/numbers.h"
#include "model/queries.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "script/coord_getters.h"
#include "script/dispatch_state.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/node_extremes.h"
#include "script/value_items.h"
#include "session/session.h"

namespace kv::script {

namespace {

using namespace value_items;

void say(Session& s, int i, const std::string& en, const std::string& ja) {
  Write_Message(s, i, s.app.eng_mode ? en : ja);
}

std::string num_model_values(double v) { return model::number_text(v); }
std::string ntext(long long n) { return std::to_string(n); }

// Last byte of the lower-case name, 0 for an empty one.
char last_char(const std::string& n) { return n.empty() ? '\0' : n.back(); }

// Axis 1..3 of a last byte x, y, z; 0 otherwise.
int axis_of_last(const std::string& n) { return axis_of_letter(last_char(n), 0); }

bool zentai_or_global(const ScriptState& st, int k) { return is_keyword(st, k, "zentai") || is_keyword(st, k, "global"); }

// "," + each of the numbers (at least 1) that has no node.
std::string missing_nodes(Session& s, int n1, int n2) {
  std::string t;
  for (int n : {n1, n2}) {
    // Numbers below 1 are looked up and listed as 1. When both numbers are the same missing node
    // it is listed twice, as in ",7,7".
    const int m = std::max(n, 1);
    KV_GCC12_FALSE_RESTRICT(if (model::node_row(s.model, m) == 0) t += "," + ntext(m);)
  }
  return t;
}

}  // namespace

double node_elem_value(Session& s, int i) {
  ScriptState& st = s.script;
  const std::string& item2 = item(st, 2);
  const std::string n = lowered(item2);
  // The name is read by position: its first letter tells elements from nodes and its fifth is the
  // axis, so shorter names must not reach this function. The name nodes is the exception; it has
  // no axis and asks whether a node is selected.
  const bool elem = n[0] == 'e';
  const bool selected_only = n == "nodes";
  const int axis = selected_only ? 0 : axis_of_letter(n[4], 0);
  // Taken from the item as typed, so the description keeps the user's upper or lower case.
  const std::string c5(1, item2[4]);
  const bool eng = s.app.eng_mode;

  if (is_keyword(st, 3, "sall")) {
    double v = kMissing;
    if (!selected_only) {
      // A negative axis asks for the global coordinate, a positive one for the coordinate system
      // in force.
      const int k = is_keyword(st, 4, "zentai") ? -axis : axis;
      v = elem ? zahyou_getes(s, i, k) : zahyou_gets(s, i, k);
    }
    if (v == kMissing) {
      Write_Message(s, i, elem ? "Error selected element does not exist. value set to -123456789"
                               : "Error selected Node  does not exist value set to -123456789");
      return kMissing;
    }
    std::string d = eng ? (elem ? " Set by selected elements. Average " : " Set by selected nodes. Average ") + c5 + " coordinate"
                        : (elem ? " 選択要素 の " : " 選択節点 の ") + c5 + " 座標値を平均算出）";
    finish_builtin(s, "", v, d);
    return v;
  }

  const int n1 = Buf_to_Int(s, i, item(st, 3));
  if (st.err_flag) return kMissing;
  // A single number stands for a range of one. Item 4 may also hold the zentai or global keyword,
  // which must not be evaluated as a number, and an end of 0 falls back to the first number.
  int n2 = n1;
  if (!item(st, 4).empty() && !zentai_or_global(st, 4)) {
    n2 = Buf_to_Int(s, i, item(st, 4));
    if (n2 == 0) n2 = n1;
  }
  int step = 1;
  if (n1 != n2) {
    if (!item(st, 5).empty()) {
      step = Buf_to_Int(s, i, item(st, 5));
    } else {
      // Without a step the whole distance is used, so only the two ends belong to the range: 10
      // and 50 give step 40. The difference is taken in long long and clamped, because the
      // distance between two int values can exceed int.
      const long long d = std::llabs(static_cast<long long>(n2) - n1);
      step = static_cast<int>(std::clamp<long long>(d, 1, 2147483647));
    }
  }
  // Covers the evaluation of the end and the step, so no range is read with half-evaluated
  // numbers.
  if (st.err_flag) return kMissing;

  // The keyword follows whatever numbers are given: item 4 after a single number, item 6 after an
  // end and a step.
  const bool global = zentai_or_global(st, 4) || zentai_or_global(st, 6);
  // Code 4 asks for the selected state instead of an axis; otherwise the sign chooses global or
  // current coordinates, as in the selection branch above.
  const int code = selected_only ? 4 : (global ? -axis : axis);
  const double v = elem ? zahyou_gete(s, i, n1, n2, step, code) : zahyou_getn(s, i, n1, n2, step, code);
  if (elem && v == kMissing) {
    Write_Message(s, i, "Error element " + ntext(n1) + " to " + ntext(n2) + "does not exist. value set to -123456789");
    return kMissing;
  }

  std::string sys;
  // Only a positive code depends on the coordinate system in force, where kind 0 is the global
  // one. For the rest the wording is fixed to global.
  if (code > 0) {
    const bool local = model::csys_kind(s.model) != 0;
    if (eng) sys = local ? " Local" : " Global";
    else if (elem) sys = local ? "　円筒系" : "　全体系";
    else sys = local ? " 円筒系" : " 全体系";
  } else {
    sys = eng ? (elem ? " global" : " Global") : "　全体系";
  }

  std::string d;
  if (selected_only) {
    d = eng ? "Node " + ntext(n1) + " ( selected then set to 1 not selected set to 0 )"
            : " 節点番号 " + ntext(n1) + " が選択されているか否か。【選択=1　非選択=0】";
  } else if (!elem && n1 == n2) {
    d = eng ? " Set by " + c5 + " coordinate at Node " + ntext(n1)
            : "（節点 " + ntext(n1) + " の " + c5 + " 座標値から設定" + sys + "）";
  } else if (eng) {
    d = " Set by " + c5 + (elem ? " coordinate at Elem from " : " coordinate at Node from ") + ntext(n1) + " to " +
        ntext(n2) + " Step=" + ntext(step) + sys;
  } else {
    d = (elem ? "（要素番号 " : "（節点 ") + ntext(n1) + " ～" + ntext(n2) + " の " + c5 + " 座標から設定　ステップ=" +
        ntext(step) + sys + " )";
  }
  finish_builtin(s, "", v, d);
  return v;
}

double distance_value(Session& s, int i) {
  ScriptState& st = s.script;
  const std::string n = lowered(item(st, 2));
  const std::string k3 = lowered(item(st, 3));
  const bool eng = s.app.eng_mode;

  // Two forms share this function. With xy or xyz in item 3 the line gives two points; otherwise
  // it gives node numbers and an optional step.
  if (k3 != "xy" && k3 != "xyz") {
    // The word node is optional and moves the numbers one item to the right.
    const int m = k3 == "node" ? 1 : 0;
    const int n1 = Buf_to_Int(s, i, item(st, 3 + m));
    const int n2 = Buf_to_Int(s, i, item(st, 4 + m));
    const int n3 = Buf_to_Int(s, i, item(st, 5 + m));
    const int axis = axis_of_last(n);
    const double v = model::skyori_get(s.model, script::message_channel(s), i, n1, n2, n3, axis);
    if (v == kMissing) {
      Write_Message(s, i, "ERROR   Node " + missing_nodes(s, n1, n2) + "," + " is not exist.   value set to -123456789");
      return kMissing;
    }
    // A third number of 0 means the plain distance between two nodes; another value is worded as a
    // distance summed in steps of that size.
    const bool two_points = std::llabs(static_cast<long long>(n3)) < 1;
    std::string d;
    if (eng) {
      d = "Distance between Node " + ntext(n1) + "-" + ntext(n2) + (two_points ? " (2Points)" : " Step=" + ntext(n3));
    } else if (two_points) {
      d = "節点 " + ntext(n1) + " と " + ntext(n2) + " ２点間距離";
    } else {
      d = " ステップ=" + ntext(std::llabs(static_cast<long long>(n3))) + "　で刻んだ 距離総和";
    }
    if (axis != 0) d += std::string(1, last_char(n)) + (eng ? " coordinate " : " 成分 ");
    finish_builtin(s, "", v, d);
    return v;
  }

  // Two points of m components, each a node (keyword "node" and a number) or numbers.
  const int m = k3 == "xy" ? 2 : 3;
  double p[2][3] = {};
  for (int g = 0; g < 2; ++g) {
    // The second point starts m items after the first, even when the first is a node that fills
    // just two items. With xyz the points begin at items 4 and 7, so after "node" and its number
    // in 4 and 5, item 6 is passed over.
    const int first = 4 + g * m;
    if (is_keyword(st, first, "node")) {
      const int nn = Buf_to_Int(s, i, item(st, first + 1));
      const int r = model::node_row(s.model, nn);
      if (r < 1) {
        if (g == 0)
          say(s, i, "Error Node " + ntext(nn) + " does not exist or exceed Limitation otherwise not collect",
              "エラー　節点番号 " + ntext(nn) + " が許容限界を超えてます　又は不適切です");
        else
          say(s, i, "Error Node " + ntext(nn) + " Exceed Limitation otherwise not collect",
              "エラー　節点番号 " + ntext(nn) + " が許容限界超過　又は存在しない。不適切です");
        return kMissing;
      }
      // Coordinates in a node row start at index 1, hence k + 1.
      for (int k = 0; k < m; ++k) p[g][k] = s.model.node_xyz[static_cast<std::size_t>(r)][static_cast<std::size_t>(k + 1)];
    } else {
      for (int k = 0; k < m; ++k) p[g][k] = Buf_To_Float(s, i, item(st, first + k));
    }
  }
  double sum = 0.0;
  // Runs over m components only, so with xy a difference in z between two nodes does not count.
  for (int k = 0; k < m; ++k) sum += (p[1][k] - p[0][k]) * (p[1][k] - p[0][k]);
  const double v = std::sqrt(sum);
  std::string d = "(";
  for (int k = 0; k < m; ++k) {
    model::append_henkan_xxx_keta_e2(d, p[0][k], 9, 2);
    d += ",";
  }
  d += ") (";
  for (int k = 0; k < m; ++k) {
    model::append_henkan_xxx_keta_e2(d, p[1][k], 9, 2);
    d += ",";
  }
  d += ")";
  d += eng ? "  Distance Between 2 nodes" : "  ２点間距離";
  finish_builtin(s, "", v, d);
  return v;
}

// Gives the difference of one coordinate between two nodes, with the axis taken from the last
// letter of the name. As in distance_value, the word node before the numbers is optional.
double coord_difference_value(Session& s, int i) {
  ScriptState& st = s.script;
  const std::string n = lowered(item(st, 2));
  const int m = is_keyword(st, 3, "node") ? 1 : 0;
  const int n1 = Buf_to_Int(s, i, item(st, 3 + m));
  const int n2 = Buf_to_Int(s, i, item(st, 4 + m));
  const int axis = axis_of_last(n);
  const double v = skyori_get_2(s, i, n1, n2, axis);
  if (v == kMissing) {
    Write_Message(s, i, "Error Node " + missing_nodes(s, n1, n2) + "," + " is not exist.   Value set to -123456789");
    return kMissing;
  }
  const std::string c(1, last_char(n));
  const std::string d = s.app.eng_mode
                            ? "Distance between node(" + ntext(n1) + ")  Node(" + ntext(n2) + ")　(2Points) " + c + " coordinate "
                            : "（節点番号 " + ntext(n1) + " と　" + ntext(n2) + "　の２点の座標の差 " + c + " 成分 ";
  finish_builtin(s, "", v, d);
  return v;
}

double distance_selection_value(Session& s, int i) {
  const int r = s.dispatch.handlers.selection.set_nsel_nkyori(s, i);
  // The sign is a mark, not part of the distance: -12 gives the value 12 and adds the shortcut
  // wording. Converting before fabs keeps even the lowest int in range.
  const double v = std::fabs(static_cast<double>(r));
  std::string d = platform::worded(s.app.eng_mode, "（節点において　距離で設定)  %1", {num_model_values(v)});
  if (r < 0) d += platform::in_language(s.app.eng_mode, " 起点からショートカット距離");
  finish_builtin(s, "", v, d);
  return v;
}

double volume_area_value(Session& s, int i) {
  ScriptState& st = s.script;
  const bool eng = s.app.eng_mode;
  // While the script window is shown the line must say sall. It may stand in item 3 or 4, since
  // item 3 can hold the face number of a solid.
  if (st.script_window_shown && !is_keyword(st, 3, "sall") && !is_keyword(st, 4, "sall")) {
    say(s, i, "ERROR 3rd item must be sall", "エラー 3番目 又は 4番目 を sall として下さい");
    return kMissing;
  }
  // The name decides first: taiseki and volume_e give the volume whatever the kind. For other
  // names kind 1 leads to the shell area and kind 2 to a face of the solids. Any other kind leaves
  // kMissing and an empty text, which still go to finish_builtin.
  const int kind = model::shell_only_check(s.model, 2);
  const std::string n = lowered(item(st, 2));
  double v = kMissing;
  std::string d;
  if (n == "taiseki" || n == "volume_e") {
    v = model::solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), i, 2, 1.0);
    d = eng ? "set solid volume" : "体積を設定";
  } else if (kind == 1) {
    v = model::solid_shell_menseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, script::message_channel(s), i, 2, 1, 1.0);
    d = eng ? "set shell surface" : "面積を設定";
  } else if (kind == 2) {
    // Only solids take a face number from the line; the shell call above passes 1.
    const int face = Buf_to_Int(s, i, item(st, 3));
    v = model::solid_shell_menseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, script::message_channel(s), i, 2, face, 1.0);
    d = eng ? "set Solid surface" : "ソリッド　面積を設定";
  }
  finish_builtin(s, "", v, d);
  return v;
}

namespace {

// Code of the nearest-point search from the whole name; 0 for other names.
int nearest_code(const std::string& n) {
  // The last digit is the axis, 1 to 3, or 4 for a full point; the tens digit is 1 when the search
  // is limited to the selection. So snearz is 113 and near is 104. Later code takes these digits
  // apart, so new codes have to keep the pattern.
  static constexpr struct {
    std::string_view name;
    int code;
  } kCodes[] = {{"snearx", 111}, {"sneary", 112}, {"snearz", 113}, {"snear", 114},
                {"nearx", 101},  {"neary", 102},  {"nearz", 103},  {"near", 104}};
  for (const auto& c : kCodes)
    if (n == c.name) return c.code;
  return 0;
}

}  // namespace

// Searches for the nearest element instead of a node. It shares the name codes, but takes the
// point from items 3 to 5 as numbers only and returns the handler's result without calling
// finish_builtin.
double define_atai_e(Session& s, int i) {
  ScriptState& st = s.script;
  const double x = Buf_To_Float(s, i, item(st, 3));
  const double y = Buf_To_Float(s, i, item(st, 4));
  const double z = Buf_To_Float(s, i, item(st, 5));
  return s.dispatch.handlers.selection.elem_sel_near(s, i, nearest_code(lowered(item(st, 2))), 1, x, y, z);
}

double nearest_value(Session& s, int i) {
  auto word = [&s](std::string_view ja) { return platform::in_language(s.app.eng_mode, ja); };
  ScriptState& st = s.script;
  const std::string n = lowered(item(st, 2));
  const char last = last_char(n);

  struct Missing {
    char axis;
    int item;
    const char* en;
    const char* ja;
  };
  static constexpr Missing kMissingCoord[] = {
      {'x', 3, "ERROR Please set 3rd Item (coordinate x)", "エラー X座標　（入力3番目）設定して下さい"},
      {'y', 4, "ERROR Please set 4th Item (coordinate y)", "エラー Y座標　（入力4番目）設定して下さい"},
      {'z', 5, "ERROR Please set 5th Item (coordinate z)", "エラー Z座標　（入力5番目）設定して下さい"}};
  // A name for one axis needs that axis's item: nearx needs item 3, neary item 4. This exit
  // returns 1.0 rather than kMissing, and like the element search below it sets zahyoux, which the
  // other exits leave alone.
  for (const Missing& mc : kMissingCoord) {
    if (last == mc.axis && item(st, mc.item).empty()) {
      say(s, i, mc.en, mc.ja);
      st.zahyoux = true;
      return 1.0;
    }
  }

  if (is_keyword(st, 6, "e")) {
    const double v = define_atai_e(s, i);
    st.zahyoux = true;
    return v;
  }

  // Item 6 has two uses. A letter x, y or z asks for that coordinate of the found node as the
  // value; anything else is evaluated as a move code. With a letter, move stays 0, so a search
  // never does both.
  int a = 0, move = 0;
  if (is_keyword(st, 6, "x")) a = 1;
  else if (is_keyword(st, 6, "y")) a = 2;
  else if (is_keyword(st, 6, "z")) a = 3;
  else move = Buf_to_Int(s, i, item(st, 6));
  int rank = item(st, 7).empty() ? 1 : Buf_to_Int(s, i, item(st, 7));
  // Rank 1 is the nearest node, and both an empty item and 0 mean that.
  if (rank == 0) rank = 1;

  double x, y, z;
  if (is_keyword(st, 3, "node")) {
    const int nn = Buf_to_Int(s, i, item(st, 4));
    const int r = model::node_row(s.model, std::max(nn, 1));
    if (r < 1) {
      Write_Message(s, i, "Error Node " + ntext(nn) + " does not exist.");
      return kMissing;
    }
    const model::TNodeRow& p = s.model.node_xyz[static_cast<std::size_t>(r)];
    // The reference node has to be expressed in the system in force: kind 0 uses the stored
    // coordinates directly and kind 11 converts them. Other kinds are refused.
    const int kind = model::csys_kind(s.model);
    if (kind == 0) {
      x = p[1], y = p[2], z = p[3];
    } else if (kind == 11) {
      // The result is left in the shared array xyz_work, so it is copied out before anything else
      // can overwrite it.
      model::Define_r_the(s.model, p[1], p[2], p[3]);
      x = s.model.xyz_work[1], y = s.model.xyz_work[2], z = s.model.xyz_work[3];
    } else {
      Write_Message(s, i, "Error Please set to Global or Cylindrical coordinate.");
      return kMissing;
    }
  } else {
    x = Buf_To_Float(s, i, item(st, 3));
    y = Buf_To_Float(s, i, item(st, 4));
    z = Buf_To_Float(s, i, item(st, 5));
  }

  int code = nearest_code(n);
  // Move code 7 works only on selected nodes and along one axis: nearx fails the first test, snear
  // the second, and snearx passes both.
  if (move == 7) {
    if (n[0] != 's') {
      Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　移動は　選択点 のみ可能です"));
      return kMissing;
    }
    if (code % 10 == 4) {
      Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　移動は　x,y,z  いずれかのみ可能です"));
      return kMissing;
    }
  }

  std::string d;
  if (last == 'x' || last == 'y' || last == 'z') {
    const std::string k8 = lowered(item(st, 8));
    // The limit is carried in the thousands of the code: snearx with pp becomes 111 + 3000 = 3111.
    // The single letters include the given coordinate, the double ones exclude it. The name's own
    // code is recovered later with % 1000.
    if (k8 == "p") code += 1000, d += word("(座標値(を含む)よりも大きい範囲から選択)");
    else if (k8 == "m") code += 2000, d += word("(座標値(を含む)よりも小さい範囲から選択)");
    else if (k8 == "pp") code += 3000, d += word("(座標値(を除く)よりも大きい範囲から選択)");
    else if (k8 == "mm") code += 4000, d += word("(座標値(を除く)よりも小さい範囲から選択)");
  }

  // A search that reported an error has no node to label.
  const bool had_error = st.err_flag;
  double v;
  if (a == 0) {
    v = s.dispatch.handlers.selection.setten_sel_near(s, i, code, move, rank, x, y, z);
  } else {
    // 100000 + a takes the place of the move code and tells the handler which coordinate to
    // return, 100002 for y.
    v = s.dispatch.handlers.selection.setten_sel_near(s, i, code, 100000 + a, rank, x, y, z);
    static constexpr const char* kAxisText[] = {"", "Ｘ座標値とする　", "Ｙ座標値とする　", "Ｚ座標値とする　"};
    d += word(kAxisText[a]);
  }
  // Only an error raised by the search itself ends here. If err_flag was already set before, the
  // value is still labelled and finished.
  if (st.err_flag && !had_error) return kMissing;

  const int c = code % 1000;
  // The value is a node number only when a is 0. With a coordinate requested this number has no
  // meaning, which is why the labelling below tests a.
  const int label_node = Roundoff(v);
  // The texts in this switch replace d, so the wording of the item 8 limit does not appear for a
  // search that moves nodes.
  if (move == 1 || move == 7 || move == 10 || move == -1) {
    switch (c % 10) {
      case 1: d = word("X座標を移動"); break;
      case 2: d = word("Y座標を移動"); break;
      case 3: d = word("Z座標を移動"); break;
      case 4: d = word("X～Z座標を移動"); break;
      default: break;
    }
    // These two codes can move several nodes, so the count recorded by the selection is shown;
    // codes 1 and 7 are worded as moving one point.
    if (move == 10 || move == -1) {
      d += ' ';
      d += platform::worded(s.app.eng_mode, "合計%1点を移動　（許容値で判定）", {ntext(s.sel.sel_rec.moved_nodes)});
    } else {
      d += word("（ 近い点一点）");
    }
    if (a == 0) s.dispatch.handlers.node.set_node_string(s, i, label_node, 2, item(st, 1));
  } else {
    if (a == 0) s.dispatch.handlers.node.set_node_string(s, i, label_node, 3, item(st, 1));
    d += word("　座標移動なし");
  }

  auto coord = [](std::string& t, double value) { model::append_henkan_xxx_keta_e2(t, value, 8, 1); };
  std::string head;
  const double pt[4] = {0.0, x, y, z};
  switch (c) {
    case 101: case 102: case 103: case 111: case 112: case 113: {
      static constexpr const char* kHeads[] = {"全体で X座標(", "全体で y座標(", "全体で z座標(",
                                               "選択域でX座標(", "選択域でy座標(", "選択域でz座標("};
      // The first three texts are for the whole model, the next three for the selection: code 112
      // gives 3 + 2 - 1 = 4, the y text of the selection. pt has a dummy first entry so the axis
      // digit can index it directly.
      head = word(kHeads[(c / 10 == 11 ? 3 : 0) + c % 10 - 1]);
      coord(head, pt[c % 10]);
      head += word(")　に一番近い節点の ");
      break;
    }
    case 104: case 114:
      head = word(c == 104 ? "全体で  座標(" : "選択域で 座標(");
      coord(head, x);
      head += ",";
      coord(head, y);
      head += ",";
      coord(head, z);
      head += word(c == 104 ? ")　に一番近い節点の " : ")　に一番近い節点を ");
      break;
    default:
      break;
  }
  // The head names the point searched from, so it goes in front of the texts gathered earlier; the
  // rank closes the line.
  d = head + d + word("　順番=") + ntext(rank);
  finish_builtin(s, "", v, d);
  return v;
}

// The sign of j chooses the extreme and its size the attribute column: 2 gives the largest value
// in column 2, -2 the smallest. An empty model, 0 and values beyond 3 give kMissing.
int zokuseimax_s(const model::ModelStore& m, int j) {
  if (m.elem_count == 0 || j == 0 || j < -3 || j > 3) return static_cast<int>(kMissing);
  const std::size_t col = static_cast<std::size_t>(j < 0 ? -j : j);
  // Entries count from 1, so the last usable index is one less than the shorter of the two arrays.
  // With empty arrays the limit becomes 0 and the loop does not run.
  const long long cap = static_cast<long long>(std::min(m.elem_attr.size(), m.elem_flag.size())) - 1;
  const int last = static_cast<int>(std::clamp<long long>(m.elem_count, 0, std::max(0LL, cap)));
  // When no element is selected these start values come back unchanged: -1000000 for the largest,
  // 1000000 for the smallest.
  int lo = 1000000, hi = -1000000;
  for (int e = 1; e <= last; ++e) {
    if (!m.elem_flag[static_cast<std::size_t>(e)][2]) continue;
    const int v = m.elem_attr[static_cast<std::size_t>(e)][col];
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  return j >= 1 ? hi : lo;
}

double selection_extreme_value(Session& s, int i, BuiltinFamily family) {
  ScriptState& st = s.script;
  const std::string& item2 = item(st, 2);
  const std::string n = lowered(item2);
  const bool eng = s.app.eng_mode;

  // Six letters mark the coordinate names, with the axis in front; the longer attribute names are
  // handled below. The family, not the name, chooses between middle, smallest and largest.
  if (n.size() == 6) {  // xmai_s, xmin_s, xmax_s and their y, z forms
    const int k = axis_of_letter(n[0], 1);
    const std::string c(1, item2[0]);
    double v;
    std::string en, ja;
    if (family == BuiltinFamily::Extent) {
      v = model::xyzmax_min_s(s.model, s.sel.sel_rec.node_base, script::message_channel(s), i, k);
      en = "Maximum Node coordinate " + c + " at sllected nodes.";
      ja = "選択節点の最大-最小中間 " + c + " 座標  節点番号=";
    } else if (family == BuiltinFamily::SelectionMin) {
      v = script::xyzmin_s(s, i, k);
      en = "Node number of Minimum Node coordinate " + c + " at sllected nodes.";
      ja = "選択節点で " + c + " 座標が最小の  節点番号=";
    } else {
      v = script::xyzmax_s(s, i, k);
      en = "Node number of Maximum Node coordinate " + c + " at sllected nodes.";
      ja = "選択節点で " + c + " 座標が最大の  節点番号=";
    }
    // The search has to run first, because this reads the node number from the shared work array.
    // The number is added to the Japanese text only.
    ja += num_model_values(s.model.xyz_work[4]);
    finish_builtin(s, "", v, eng ? en : ja);
    return v;
  }

  // realmin_s, matmin_s, typemin_s and the max forms.
  const int col = n.starts_with("rea") ? 1 : n.starts_with("mat") ? 2 : 3;
  const bool largest = family == BuiltinFamily::SelectionMax;
  // The sign carries the choice for zokuseimax_s: matmax_s passes 2 and matmin_s passes -2.
  const double v = zokuseimax_s(s.model, largest ? col : -col);
  static constexpr const char* kEn[2][3] = {
      {"Minimum RealConstunt at selected element", "Minimum Material Number at selected element",
       "Minimum Type Number at selected element"},
      {"Maxmum RealConstunt at selected element", "Maxmum Material Number at selected element",
       "Maxmum Type Number at selected element"}};
  static constexpr const char* kJa[2][3] = {{"選択要素の最小属性値", "選択要素の最小材料値", "選択要素の最小TYPE値"},
                                            {"選択要素の最大属性値", "選択要素の最大材料値", "選択要素の最大TYPE値"}};
  finish_builtin(s, "", v, (eng ? kEn : kJa)[largest ? 1 : 0][col - 1]);
  return v;
}

}  // namespace kv::script
