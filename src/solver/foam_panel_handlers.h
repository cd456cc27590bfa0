// The OpenFOAM panels' handler table: the case panel (VTK_PANEL) and the
// mesh panel beside it, the user's action on each control and the handler
// it calls; the panel (solver/ui/foam_panel_widget) connects this table and
// nothing else of these handlers. Dragging the panels is read by the panel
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

enum class FoamHandler : unsigned char {
  vtk_E1Change, VTK_E2Exit, DEL_VTKClick, VTK_SClick, vtks_panelClick, Read_VTKG2Click, foam_sClick,
  ControlDict_BClick, RetryClick, Foa_sol_paneLClick, vtk_comboChange, vtk_tcomboChange, OP_result_comboChange,
  Foam_mesh_makeBClick, Foam_mesh_ReadBClick, foam_mesh_changeClick, setfieldsClick, Count
};

inline constexpr app::Handled<FoamCtl, FoamHandler> kFoamHandlers[] = {
    {FoamCtl::vtk_E1, app::Event::Choose, FoamHandler::vtk_E1Change},
    {FoamCtl::VTK_E2, app::Event::Finish, FoamHandler::VTK_E2Exit},
    {FoamCtl::DEL_VTK, app::Event::Click, FoamHandler::DEL_VTKClick},
    {FoamCtl::VTK_S, app::Event::Click, FoamHandler::VTK_SClick},
    {FoamCtl::vtks_panel, app::Event::Click, FoamHandler::vtks_panelClick},
    {FoamCtl::Read_VTKG2, app::Event::Click, FoamHandler::Read_VTKG2Click},
    {FoamCtl::foam_s, app::Event::Click, FoamHandler::foam_sClick},
    {FoamCtl::ControlDict_B, app::Event::Click, FoamHandler::ControlDict_BClick},
    {FoamCtl::Retry, app::Event::Click, FoamHandler::RetryClick},
    {FoamCtl::Foa_sol_paneL, app::Event::Click, FoamHandler::Foa_sol_paneLClick},
    {FoamCtl::vtk_combo, app::Event::Choose, FoamHandler::vtk_comboChange},
    {FoamCtl::vtk_tcombo, app::Event::Choose, FoamHandler::vtk_tcomboChange},
    {FoamCtl::OP_result_combo, app::Event::Choose, FoamHandler::OP_result_comboChange},
    {FoamCtl::Foam_mesh_makeB, app::Event::Click, FoamHandler::Foam_mesh_makeBClick},
    {FoamCtl::Foam_mesh_ReadB, app::Event::Click, FoamHandler::Foam_mesh_ReadBClick},
    {FoamCtl::foam_mesh_change, app::Event::Click, FoamHandler::foam_mesh_changeClick},
    {FoamCtl::setfields, app::Event::Click, FoamHandler::setfieldsClick},
};
static_assert(app::every_handler_listed(kFoamHandlers, static_cast<int>(FoamHandler::Count)));
static_assert(app::no_control_twice(kFoamHandlers));

}  // namespace kv::solver
