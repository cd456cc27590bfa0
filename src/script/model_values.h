// Built-in values that read the model: node and element coordinates,
// distances, coordinate differences, volumes and areas of the selection, the
// node at a distance along a chain, nearest nodes and elements, and the
// extremes over the selection. Each reads the items of the current line
// (item 2 the name) and ends as define_atai expects: a value with zahyoux set
// and buf_atai composed, or an error message with zahyoux clear.
#pragma once

#include "script/builtin_values.h"

namespace kv {
struct Session;
}
namespace kv::model {
struct ModelStore;
}

namespace kv::script {

// nodex, nodey, nodez, nodes, elemx, elemy, elemz.
double node_elem_value(Session& s, int i);
// Names beginning kyori or dist.
double distance_value(Session& s, int i);
// Names beginning zahy or coordina.
double coord_difference_value(Session& s, int i);
// nkyori, ndis.
double distance_selection_value(Session& s, int i);
// taiseki, volume_e, menseki, surface_e.
double volume_area_value(Session& s, int i);
// Names beginning near or snear.
double nearest_value(Session& s, int i);
// The element nearest to the point of items 3..5, by the whole name's code.
double define_atai_e(Session& s, int i);
// xmai_s ..., xmin_s ..., xmax_s ... and the attribute extremes (family
// Extent, SelectionMin or SelectionMax).
double selection_extreme_value(Session& s, int i, BuiltinFamily family);

// Largest (j >= 1) or smallest (j <= -1) number of attribute column |j|
// (1 property, 2 material, 3 type) over the elements selected by the script:
// -1,000,000 / 1,000,000 when none is selected, -123456789 without elements
// or for a column outside 1..3.
int zokuseimax_s(const model::ModelStore& m, int j);

}  // namespace kv::script
