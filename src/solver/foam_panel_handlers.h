// The OpenFOAM panels' controls that have handlers: the case panel
// (VTK_PANEL) and the mesh panel beside it; their handler rows stand beside
// the panel (solver/ui/foam_panel_widget). Dragging the panels is read by the panel
// itself from the mouse.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::solver {

enum class FoamCtl : unsigned char {
  vtk_E1, VTK_E2, DEL_VTK, VTK_S, vtks_panel, Read_VTKG2, foam_s, ControlDict_B, Retry, Foa_sol_paneL, vtk_combo,
  vtk_tcombo, OP_result_combo, Foam_mesh_makeB, Foam_mesh_ReadB, foam_mesh_change, setfields
};

inline constexpr app::Named<FoamCtl> kFoamCtlNames[] = {
    {FoamCtl::vtk_E1, "vtk_E1"}, {FoamCtl::VTK_E2, "VTK_E2"}, {FoamCtl::DEL_VTK, "DEL_VTK"}, {FoamCtl::VTK_S, "VTK_S"},
    {FoamCtl::vtks_panel, "vtks_panel"}, {FoamCtl::Read_VTKG2, "Read_VTKG2"}, {FoamCtl::foam_s, "foam_s"},
    {FoamCtl::ControlDict_B, "ControlDict_B"}, {FoamCtl::Retry, "Retry"},
    {FoamCtl::Foa_sol_paneL, "Foa_sol_paneL"}, {FoamCtl::vtk_combo, "vtk_combo"}, {FoamCtl::vtk_tcombo, "vtk_tcombo"},
    {FoamCtl::OP_result_combo, "OP_result_combo"}, {FoamCtl::Foam_mesh_makeB, "Foam_mesh_makeB"},
    {FoamCtl::Foam_mesh_ReadB, "Foam_mesh_ReadB"},
    {FoamCtl::foam_mesh_change, "foam_mesh_change"}, {FoamCtl::setfields, "setfields"},
};
static_assert(std::size(kFoamCtlNames) == static_cast<std::size_t>(FoamCtl::setfields) + 1);
static_assert(app::names_in_order(kFoamCtlNames));

constexpr std::string_view name_of(FoamCtl c) { return kFoamCtlNames[static_cast<std::size_t>(c)].name; }

}  // namespace kv::solver
