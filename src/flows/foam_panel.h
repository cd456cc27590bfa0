// The OpenFOAM case panel's actions: mesh, setFields, solve and VTK runs
// through kesto_bat.sh, case registration, the boundary repair, the reset
// of result time folders, the startFrom switch of a saved controlDict and
// the panel drag. Each action returns when its run has ended; an action
// refuses while another runs and clears a stop left from before.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::app {

// The four run buttons.
void Foam_mesh_makeBClick(Session& s);
void setfieldsClick(Session& s);
void foam_sClick(Session& s);
void VTK_SClick(Session& s);

// The mesh run (k: 1 blockMesh, 2 with m4, 0 a conversion, -1 setFields
// required) and the solve (k >= 1) or VTK run.
void MBF_start_Blockmesh(Session& s, int k);
void MBF_start_Vtk(Session& s, int k);

// Registers a case through the OpenFOAM import.
void touroku_foam(Session& s);
// Makes the exterior patch of the case's boundary file a wall.
void foam_mesh_changeClick(Session& s);
// Deletes the case's time folders from the chosen time on.
void RetryClick(Session& s);

// Writes the text panel's lines to path (a final "*" dropped), switching
// its startFrom line. False when nothing was written.
bool Save_macro_2Con(Session& s, const std::string& path);
// The text panel's save buttons while the panel shows a case with a
// controlDict: that file is saved through Save_macro_2Con. False: the
// buttons save as usual.
bool foam_memo_save(Session& s);

// The case folder of a case path: the folder of a ".unv" file (or, with
// msh, of a ".msh" file), else the text itself.
std::string foam_case_folder(const std::string& text, bool msh);

// Menu item "OpenFoam": both panels laid out and shown.
void SVTKClick(Session& s);
// Lays out the VTK panel and the mesh panel to its right.
void vtk_wset(Session& s);
// The case's controlDict into the text panel.
void ControlDict_BClick(Session& s);
// The case mesh read through the import dialog.
void Foam_mesh_ReadBClick(Session& s);
// The case's results read through the result dialog.
void Foa_sol_paneLClick(Session& s);
// The drag of both panels by the mesh panel or its converter label.
void foam_mesh_panelMouseDown(Session& s, int x, int y);
void foam_mesh_panelMouseMove(Session& s, int x, int y);
void foam_mesh_panelMouseUp(Session& s);

// The panel drag (mouse position within the panel).
void VTK_PANELMouseDown(Session& s, int x, int y);
void VTK_PANELMouseMove(Session& s, int x, int y);
void VTK_PANELMouseUp(Session& s);

}  // namespace kv::app
