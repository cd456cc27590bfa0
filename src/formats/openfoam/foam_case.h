// Checks of an OpenFOAM case folder on disk: whether it can run, where a
// clicked file lies in it (the place code), the patch sets of the mesh
// boundary file and its rewrite, the mesh tool of the run script, and the
// VTK state of the panel. They set the OpenFOAM panel and report through
// notices.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::import {

// Place codes of check_polymesh (a time folder gives its time, >= 0).
inline constexpr double kPlaceRunScript = -108;
inline constexpr double kPlacePolyMesh = -100;
inline constexpr double kPlaceConstant = -105;
inline constexpr double kPlaceSystem = -200;

// The case of the panel's case path can run: folder, system folder, the
// three required dictionaries and the start-time folder.
bool check_6files(Session& s);
// Where path lies in a case; sets the run, VTK, mesh-read and setFields
// buttons by whether the case's polyMesh is complete.
double check_polymesh(Session& s, const std::string& path);
// Reads a constant\polyMesh\boundary file: each patch with a face count and
// a start face becomes the element set "name-type" of its face rows. False
// when the file is missing, misnamed, or has no patch of type wall.
bool check_polymesh_wall(Session& s, const std::string& path);
// Rewrites the boundary file so that the patch default_exterior is a wall.
void change_polymesh(Session& s, const std::string& path);
// "blockmesh", "fluentmeshtofoam" or "***": the mesh tool a run script calls.
std::string check_allrun(Session& s, const std::string& path);
// The VTK read button, the controlDict button and the case times from the
// panel's case path.
void show_vtk_button(Session& s);

// Whether the case's VTK folder holds a file foamToVTK wrote for it: named
// after the case and a time's index (the last step alone gives
// cavity_100.vtk), so any index counts.
bool case_has_vtk_file(const Session& s, const std::string& case_folder, const std::string& name);

}  // namespace kv::import
