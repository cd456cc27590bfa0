// Built-in values of definition lines: a value item such as nodex, kyori or
// file_exist with its arguments in the following items, in place of an
// expression. The caller evaluates item 2 as an expression only when zahyoux
// stays clear after define_atai.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// The families, in the order their names are tested.
enum class BuiltinFamily {
  None,
  CircleCentre,       // rx, ry, rz
  Exists,             // ...exist, ...exists
  Distance,           // kyori..., dist...
  CoordDifference,    // zahy..., coordina...
  NodeElemCoord,      // nodex..nodez, nodes, elemx..elemz
  Quadratic,          // quadm, quadp
  Digits,             // digi_n
  DistanceSelection,  // nkyori, ndis
  VolumeArea,         // taiseki, menseki, volume_e, surface_e
  Nearest,            // snear..., near...
  Extent,             // xmai_s, ymai_s, zmai_s
  SelectionMin,       // xmin_s ..., realmin_s, matmin_s, typemin_s
  SelectionMax,       // xmax_s ..., realmax_s, matmax_s, typemax_s
  Slope,              // tan, btan, kaku, tang, abstan and their "-" forms
  ParameterChange,    // a parameter's name with item 3 "change"
  TwoCircles,         // kouten_rxp, kouten_ryp
  LineConstruction,   // the kouten / sessen / daen names
  UnknownConstruction // other names beginning koute, kowte, sesse, sewse, daen_
};

// The family that claims value item `item2` (any case) with item 3 `item3`.
BuiltinFamily builtin_family(const Session& s, std::string_view item2, std::string_view item3);

// Offers item 2 of the current line to the built-in values: the value, with
// zahyoux set and the explanation in buf_atai when a family produced one;
// -123456789 otherwise. A family that fails reports why and leaves zahyoux
// clear.
double define_atai(Session& s, int i);

// A family's success: composes buf_atai from item 1, the plane word, the value
// and the description, and sets zahyoux; an empty description leaves both
// clear.
void finish_builtin(Session& s, std::string_view plane_word, double value, std::string_view description);

}  // namespace kv::script
