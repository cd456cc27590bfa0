// The font colour of the solver panel's mesh-source box fluent_blue, which
// marks the kind of mesh read last: black after a run reset, green after a
// Gmsh read, blue after a Fluent read. The painters draw both sides of a
// shell alike while it is not black; the element filter numbers Fluent
// faces while it is blue.
#pragma once

#include <map>
#include <string>

namespace kv::model {

inline constexpr int kFluentBlack = 0x000000;
inline constexpr int kFluentGreen = 0x008000;  // RGB(0,128,0)
inline constexpr int kFluentBlue = 0xFF0000;   // RGB(0,0,255)

// font: the panel's font colours by control name.
int fluent_blue_font(const std::map<std::string, int>& font);
void set_fluent_blue_font(std::map<std::string, int>& font, int colour);

}  // namespace kv::model
