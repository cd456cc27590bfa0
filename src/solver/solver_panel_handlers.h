// The solver set-up panel's controls that have handlers: the solver radios,
// the choice boxes, the program path boxes, the check buttons and the save
// and close buttons; their handler rows stand beside the panel
// (solver/ui/solver_panel_widget). A double click on a path box or a choice box opens its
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

}  // namespace kv::solver
