// The font colours of the solver panel's mesh-source box fluent_blue
// (solver_pick.mesh_source_font), which mark the kind of mesh read last:
// black after a run reset, green after a Gmsh read, blue after a Fluent read. The painters draw both sides of a
// shell alike while it is not black; the element filter numbers Fluent
// faces while it is blue.
#pragma once

namespace kv::model {

inline constexpr int kFluentBlack = 0x000000;
inline constexpr int kFluentGreen = 0x008000;  // RGB(0,128,0)
inline constexpr int kFluentBlue = 0xFF0000;   // RGB(0,0,255)

}  // namespace kv::model
