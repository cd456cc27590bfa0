// Local axes of the element whose stresses a printed result gives, for
// projecting them on the global axes: unit vectors [1..3].
#pragma once

#include <array>

namespace kv::model {
struct ModelStore;
}

namespace kv::results {

using Axis = std::array<double, 4>;

// A plate: axis 1 from node 1 to node 2, axis 2 the part of node 1 to node 4
// orthogonal to it.
void plate_axes(const model::ModelStore& m, int e, Axis& axis1, Axis& axis2);
// A hexahedron: axis 1 from node 1 to node 2, axes 2 and 3 the parts of node
// 1 to nodes 4 and 5 orthogonal to it.
void solid_axes(const model::ModelStore& m, int e, Axis& axis1, Axis& axis2, Axis& axis3);

}  // namespace kv::results
