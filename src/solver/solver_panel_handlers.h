// The solver set-up panel's handler table: the solver radios, the choice
// boxes, the program path boxes, the check buttons and the save and close
// buttons, the user's action on each and the handler it calls; the panel
// (solver/ui/solver_panel_widget) connects this table and nothing else of
// these handlers. A double click on a path box or a choice box opens its
// row's picker.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::solver {

enum class SolverCtl : unsigned char {
  // The radios, one family.
  rsol_nei, Rsol_ABAQ, Rsol_Marc, rsol_cal, Rsol_Front, rsol_elf, Rsol_Blue, Rsol_Qlarin, Rsol_other, Rsol_Nis,
  // The choice boxes kept by their text, then those kept by their index.
  c_NEi, C_ABAQ, C_Spooles, c_cal, C_NIS, C_Front, c_elf, C_Blue, C_ESI, C_QLArin, bch_wait,
  // The program and folder paths, one family.
  e_NEi, E_ABAQ, E_Marc, E_Spooles, E_CAL, E_Front, E_ELF, E_Blue, E_ESI, E_qlarin, E_Nis,
  // The check buttons, the save and close buttons.
  P_NEi, P_ABAQ, P_Marc, P_spooles, p_cal, p_front, P_ELF, P_blue, p_Qlarin, P_Nis, sol_Set_panel, sol_close_panel
};

inline constexpr app::Named<SolverCtl> kSolverCtlNames[] = {
    {SolverCtl::rsol_nei, "rsol_nei"}, {SolverCtl::Rsol_ABAQ, "Rsol_ABAQ"}, {SolverCtl::Rsol_Marc, "Rsol_Marc"},
    {SolverCtl::rsol_cal, "rsol_cal"}, {SolverCtl::Rsol_Front, "Rsol_Front"}, {SolverCtl::rsol_elf, "rsol_elf"},
    {SolverCtl::Rsol_Blue, "Rsol_Blue"}, {SolverCtl::Rsol_Qlarin, "Rsol_Qlarin"},
    {SolverCtl::Rsol_other, "Rsol_other"}, {SolverCtl::Rsol_Nis, "Rsol_Nis"}, {SolverCtl::c_NEi, "c_NEi"},
    {SolverCtl::C_ABAQ, "C_ABAQ"}, {SolverCtl::C_Spooles, "C_Spooles"}, {SolverCtl::c_cal, "c_cal"},
    {SolverCtl::C_NIS, "C_NIS"}, {SolverCtl::C_Front, "C_Front"}, {SolverCtl::c_elf, "c_elf"},
    {SolverCtl::C_Blue, "C_Blue"},
    {SolverCtl::C_ESI, "C_ESI"}, {SolverCtl::C_QLArin, "C_QLArin"}, {SolverCtl::bch_wait, "bch_wait"},
    {SolverCtl::e_NEi, "e_NEi"}, {SolverCtl::E_ABAQ, "E_ABAQ"}, {SolverCtl::E_Marc, "E_Marc"},
    {SolverCtl::E_Spooles, "E_Spooles"}, {SolverCtl::E_CAL, "E_CAL"}, {SolverCtl::E_Front, "E_Front"},
    {SolverCtl::E_ELF, "E_ELF"}, {SolverCtl::E_Blue, "E_Blue"}, {SolverCtl::E_ESI, "E_ESI"},
    {SolverCtl::E_qlarin, "E_qlarin"}, {SolverCtl::E_Nis, "E_Nis"}, {SolverCtl::P_NEi, "P_NEi"},
    {SolverCtl::P_ABAQ, "P_ABAQ"}, {SolverCtl::P_Marc, "P_Marc"}, {SolverCtl::P_spooles, "P_spooles"},
    {SolverCtl::p_cal, "p_cal"}, {SolverCtl::p_front, "p_front"}, {SolverCtl::P_ELF, "P_ELF"},
    {SolverCtl::P_blue, "P_blue"},
    {SolverCtl::p_Qlarin, "p_Qlarin"}, {SolverCtl::P_Nis, "P_Nis"}, {SolverCtl::sol_Set_panel, "sol_Set_panel"},
    {SolverCtl::sol_close_panel, "sol_close_panel"},
};
static_assert(std::size(kSolverCtlNames) == static_cast<std::size_t>(SolverCtl::sol_close_panel) + 1);
static_assert(app::names_in_order(kSolverCtlNames));

constexpr std::string_view name_of(SolverCtl c) { return kSolverCtlNames[static_cast<std::size_t>(c)].name; }

enum class SolverHandler : unsigned char {
  solver_radioClick, c_NEiClick, C_ABAQClick, C_SpoolesClick, c_calClick, C_NISChange, C_FrontChange, c_elfClick,
  C_BlueClick, C_ESIClick, C_QLArinClick, bch_waitChange, path_exit, P_NEiClick, P_ABAQClick, P_MarcClick, P_spoolesClick,
  p_calClick, p_frontClick, P_ELFClick, P_blueClick, p_QlarinClick, P_NisClick, sol_Set_panelClick,
  sol_close_panelClick,
  // The pickers.
  e_NEiDblClick, E_SpoolesDblClick, E_CALDblClick, c_calDblClick, E_FrontDblClick, E_ELFDblClick, E_BlueDblClick,
  C_BlueDblClick, E_ESIDblClick, C_ESIDblClick, E_qlarinDblClick, Count
};

inline constexpr app::Handled<SolverCtl, SolverHandler> kSolverHandlers[] = {
    {SolverCtl::rsol_nei, app::Event::Toggle, SolverHandler::solver_radioClick, 10},
    {SolverCtl::c_NEi, app::Event::Choose, SolverHandler::c_NEiClick},
    {SolverCtl::C_ABAQ, app::Event::Choose, SolverHandler::C_ABAQClick},
    {SolverCtl::C_Spooles, app::Event::Choose, SolverHandler::C_SpoolesClick},
    {SolverCtl::c_cal, app::Event::Choose, SolverHandler::c_calClick},
    {SolverCtl::C_NIS, app::Event::Choose, SolverHandler::C_NISChange},
    {SolverCtl::C_Front, app::Event::Choose, SolverHandler::C_FrontChange},
    {SolverCtl::c_elf, app::Event::Choose, SolverHandler::c_elfClick},
    {SolverCtl::C_Blue, app::Event::Choose, SolverHandler::C_BlueClick},
    {SolverCtl::C_ESI, app::Event::Choose, SolverHandler::C_ESIClick},
    {SolverCtl::C_QLArin, app::Event::Choose, SolverHandler::C_QLArinClick},
    {SolverCtl::bch_wait, app::Event::Choose, SolverHandler::bch_waitChange},
    {SolverCtl::e_NEi, app::Event::Finish, SolverHandler::path_exit, 11},
    {SolverCtl::P_NEi, app::Event::Click, SolverHandler::P_NEiClick},
    {SolverCtl::P_ABAQ, app::Event::Click, SolverHandler::P_ABAQClick},
    {SolverCtl::P_Marc, app::Event::Click, SolverHandler::P_MarcClick},
    {SolverCtl::P_spooles, app::Event::Click, SolverHandler::P_spoolesClick},
    {SolverCtl::p_cal, app::Event::Click, SolverHandler::p_calClick},
    {SolverCtl::p_front, app::Event::Click, SolverHandler::p_frontClick},
    {SolverCtl::P_ELF, app::Event::Click, SolverHandler::P_ELFClick},
    {SolverCtl::P_blue, app::Event::Click, SolverHandler::P_blueClick},
    {SolverCtl::p_Qlarin, app::Event::Click, SolverHandler::p_QlarinClick},
    {SolverCtl::P_Nis, app::Event::Click, SolverHandler::P_NisClick},
    {SolverCtl::sol_Set_panel, app::Event::Click, SolverHandler::sol_Set_panelClick},
    {SolverCtl::sol_close_panel, app::Event::Click, SolverHandler::sol_close_panelClick},
    // The NEi row's two boxes open one picker.
    {SolverCtl::c_NEi, app::Event::DoubleClick, SolverHandler::e_NEiDblClick},
    {SolverCtl::e_NEi, app::Event::DoubleClick, SolverHandler::e_NEiDblClick},
    {SolverCtl::E_Spooles, app::Event::DoubleClick, SolverHandler::E_SpoolesDblClick},
    {SolverCtl::E_CAL, app::Event::DoubleClick, SolverHandler::E_CALDblClick},
    {SolverCtl::c_cal, app::Event::DoubleClick, SolverHandler::c_calDblClick},
    {SolverCtl::E_Front, app::Event::DoubleClick, SolverHandler::E_FrontDblClick},
    {SolverCtl::E_ELF, app::Event::DoubleClick, SolverHandler::E_ELFDblClick},
    {SolverCtl::E_Blue, app::Event::DoubleClick, SolverHandler::E_BlueDblClick},
    {SolverCtl::C_Blue, app::Event::DoubleClick, SolverHandler::C_BlueDblClick},
    {SolverCtl::E_ESI, app::Event::DoubleClick, SolverHandler::E_ESIDblClick},
    {SolverCtl::C_ESI, app::Event::DoubleClick, SolverHandler::C_ESIDblClick},
    {SolverCtl::E_qlarin, app::Event::DoubleClick, SolverHandler::E_qlarinDblClick},
};
static_assert(app::every_handler_listed(kSolverHandlers, static_cast<int>(SolverHandler::Count)));
static_assert(app::no_control_twice(kSolverHandlers));

}  // namespace kv::solver
