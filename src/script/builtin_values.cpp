/*
 * Sorts the value item of a definition line into a family by its spelling and hands the line to
 * that family's function. define_atai clears zahyoux and buf_atai, asks builtin_family for the
 * family and returns what the chosen function gives. The outcome has two parts, the returned
 * number and the zahyoux flag, and finish_builtin sets the flag together with the explanation
 * text. builtin_family only reads the session, so it can also be called just to learn how an item
 * would be taken.
 */
#include "script/builtin_values.h"

#include <array>
#include <string>

#include "model/numbers.h"
#include "model/text.h"
#include "script/evaluator.h"
#include "script/file_values.h"
#include "script/line_values.h"
#include "script/lookup.h"
#include "script/messages.h"
#include "script/model_values.h"
#include "script/plane_values.h"
#include "session/session.h"

namespace kv::script {
using model::lower_copy;
namespace {

using namespace std::string_view_literals;


template <std::size_t N>
bool one_of(std::string_view n, const std::array<std::string_view, N>& words) {
  for (std::string_view w : words)
    if (n == w) return true;
  return false;
}

bool xyz(char c) { return c == 'x' || c == 'y' || c == 'z'; }

// Members of the selection extremes: six-byte coordinate names and the
// attribute names realmin_s / matmin_s / typemin_s (and max).
bool extreme_member(std::string_view n) {
  // Expects a name already known to end in min_s or max_s, so length and first letters are enough:
  // xmin_s has 6 bytes, matmin_s 8, realmin_s 9. nodemin_s also has 9 but begins with none of
  // these heads, so it is no member.
  return (n.size() == 6 && xyz(n[0])) || (n.size() == 9 && n.starts_with("rea")) ||
         (n.size() == 8 && n.starts_with("mat")) || (n.size() == 9 && n.starts_with("typ"));
}

constexpr std::array kNodeElem = {"nodex"sv, "nodey"sv, "nodez"sv, "nodes"sv, "elemx"sv, "elemy"sv, "elemz"sv};
constexpr std::array kVolumeArea = {"taiseki"sv, "menseki"sv, "volume_e"sv, "surface_e"sv};
constexpr std::array kSlope = {"tan"sv,  "-tan"sv, "abstan"sv, "-abstan"sv, "btan"sv,
                               "-btan"sv, "kaku"sv, "-kaku"sv,  "tang"sv,    "-tang"sv};
constexpr std::array kConstructionHeads = {"koute"sv, "kowte"sv, "sesse"sv, "sewse"sv, "daen_"sv};
// Each entry begins with one of kConstructionHeads. A new name with another beginning needs its
// head added there too, or this list is never consulted for it.
constexpr std::array kConstructions = {
    "kouten_rx"sv, "kouten_ry"sv, "kowten_rx"sv, "kowten_ry"sv, "kouten_rxm"sv, "kouten_rym"sv, "kouten_rypp"sv,
    "kouten_rymm"sv, "daen_r"sv, "sessen_px"sv, "sessen_py"sv, "kouten_x"sv, "koutenx"sv, "kouten_y"sv,
    "kouteny"sv, "kouten_px"sv, "kouten_py"sv, "kowten_px"sv, "kowten_py"sv, "koutem_x"sv, "koutemx"sv,
    "koutem_y"sv, "koutemy"sv, "kowten_x"sv, "kowtenx"sv, "kowten_y"sv, "kowteny"sv, "sessen_rx"sv,
    "sessen_ry"sv, "sewsen_rx"sv, "sewsen_ry"sv};

// Tests 15 to 17, also reached by names of tests 11 to 13 that are no members.
BuiltinFamily later_tests(const Session& s, const std::string& n, std::string_view item2, std::string_view item3) {
  if (lower_copy(item3) == "change" && jtarget_j(s, item2, 0) >= 1) return BuiltinFamily::ParameterChange;
  // Has to stand before the head test: both names begin with koute but are not in kConstructions,
  // so they would end as UnknownConstruction.
  if (n == "kouten_rxp" || n == "kouten_ryp") return BuiltinFamily::TwoCircles;
  for (std::string_view head : kConstructionHeads)
    if (n.starts_with(head))
      return one_of(n, kConstructions) ? BuiltinFamily::LineConstruction : BuiltinFamily::UnknownConstruction;
  return BuiltinFamily::None;
}

}  // namespace

BuiltinFamily builtin_family(const Session& s, std::string_view item2, std::string_view item3) {
  using F = BuiltinFamily;
  // The first match wins, so the order of the tests is part of the result. A parameter called
  // dist1 with item 3 "change" is a Distance, because the parameter test comes only in
  // later_tests.
  const std::string n = lower_copy(item2);
  if (n == "rx" || n == "ry" || n == "rz") return F::CircleCentre;
  if (n.ends_with("exist") || n.ends_with("exists")) return F::Exists;
  if (n.starts_with("kyori") || n.starts_with("dist")) return F::Distance;
  if (n.starts_with("zahy") || n.starts_with("coordina")) return F::CoordDifference;
  if (one_of(n, kNodeElem)) return F::NodeElemCoord;
  if (n == "quadm" || n == "quadp") return F::Quadratic;
  if (n == "digi_n") return F::Digits;
  if (n == "nkyori" || n == "ndis") return F::DistanceSelection;
  if (one_of(n, kVolumeArea)) return F::VolumeArea;
  if (n.starts_with("snear") || n.starts_with("near")) return F::Nearest;
  // The length check also protects compare, which throws when its start position lies beyond the
  // end, as it would for an empty item. A longer name such as xmai_s2 passes this test but is no
  // Extent and goes on to the later tests.
  if (n.size() >= 6 && n.compare(1, 5, "mai_s") == 0)
    return n.size() == 6 && xyz(n[0]) ? F::Extent : later_tests(s, n, item2, item3);
  // nodemin_s, for example, is no member, passes through later_tests and ends as None, which
  // leaves it to be evaluated as an expression.
  if (n.ends_with("min_s")) return extreme_member(n) ? F::SelectionMin : later_tests(s, n, item2, item3);
  if (n.ends_with("max_s")) return extreme_member(n) ? F::SelectionMax : later_tests(s, n, item2, item3);
  if (one_of(n, kSlope)) return F::Slope;
  return later_tests(s, n, item2, item3);
}

void finish_builtin(Session& s, std::string_view plane_word, double value, std::string_view description) {
  ScriptState& st = s.script;
  // Returning before anything is touched keeps zahyoux and buf_atai as define_atai cleared them.
  if (description.empty()) return;
  std::string& t = st.buf_atai;
  t.clear();
  if (s.app.eng_mode) {
    t.append(" Temporary Value ").append(plane_word).append(st.line_tok[1]).append(" set to ");
    model::append_henkan_xxx_keta_e2(t, value, 8, 2);
    t.append(". ").append(description);
  } else {
    t.append(" 変数 ").append(plane_word).append(st.line_tok[1]).append(" を ");
    model::append_henkan_xxx_keta_e2(t, value, 10, 2);
    t.append(" に設定 ").append(description);
  }
  st.zahyoux = true;
}

double define_atai(Session& s, int i) {
  ScriptState& st = s.script;
  st.zahyoux = false;
  // Both are reset for each line. A flag left over from an earlier line would make the caller
  // accept this return value and skip the expression.
  st.buf_atai.clear();
  const std::string& item2 = st.line_tok[2];
  const BuiltinFamily family = builtin_family(s, item2, st.line_tok[3]);
  using F = BuiltinFamily;
  // There is no default case, so a compiler that checks enum switches can point out a family
  // without a function. A new family needs its enumerator, its test in builtin_family and its case
  // here.
  switch (family) {
    case F::None:
      return kMissing;
    case F::UnknownConstruction:
      Write_Message(s, i, "ERROR　" + item2 + " not correct");
      return kMissing;
    case F::CircleCentre: return circle_centre_value(s, i);
    case F::Exists: return exists_value(s, i);
    case F::Distance: return distance_value(s, i);
    case F::CoordDifference: return coord_difference_value(s, i);
    case F::NodeElemCoord: return node_elem_value(s, i);
    case F::Quadratic: return quadratic_value(s, i);
    case F::Digits: return digits_value(s, i);
    case F::DistanceSelection: return distance_selection_value(s, i);
    case F::VolumeArea: return volume_area_value(s, i);
    case F::Nearest: return nearest_value(s, i);
    case F::Extent:
    case F::SelectionMin:
    case F::SelectionMax: return selection_extreme_value(s, i, family);
    case F::Slope: return slope_value(s, i);
    case F::ParameterChange: return parameter_change_value(s, i);
    case F::TwoCircles: return two_circles_value(s, i);
    case F::LineConstruction: return line_construction_value(s, i);
  }
  return kMissing;
}

}  // namespace kv::script
