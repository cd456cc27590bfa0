// Which mesh format a ".msh" file is in, from its first lines.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::import {

// Format codes: 0 not recognised, 1 ADVENTURE, 2 FrontISTR, 3 ABAQUS or
// CalculiX, 4 Fluent (three-dimensional, or no dimension line found), -4
// Fluent two-dimensional, 5 Gmsh.
inline constexpr int kMeshUnknown = 0, kMeshAdventure = 1, kMeshFrontistr = 2, kMeshCalculix = 3, kMeshFluent = 4,
                     kMeshFluent2d = -4, kMeshGmsh = 5;

// The code one line points to (0 to 5).
int adv_Line_check(std::string_view bline);
// The code of a file from up to its first ten lines; 0 when it cannot be read.
int adv_check(const Session& s, std::string_view data);

}  // namespace kv::import
