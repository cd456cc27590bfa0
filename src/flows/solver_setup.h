// The solver set-up panel's handlers: opening, saving and closing, the
// automatic mode, the panel drag, the equation-solver box, and per row the
// program pickers, the searches and the check buttons, the OpenFOAM rows
// included. Dialogs come through the main window's file-open dialog,
// messages through the session's UiHost; programs are started detached.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::app {

// Menu items "ソルバー設定" (a fresh layout) and "ポストデータ指定".
void s_setClick(Session& s);
void y_solveClick(Session& s);
// Save: the own paths kept, the choices read back, the settings written.
void sol_Set_panelClick(Session& s);
// Close: the NEi Nastran and NISA own paths kept, nothing written.
void sol_close_panelClick(Session& s);

// The panel drag by its inner panel (mouse position within it).
void a_panelMMouseDown(Session& s, int x, int y);
void a_panelMMouseMove(Session& s, int x, int y);
void a_panelMMouseUp(Session& s);

// A click on a solver radio button (solver::SolverRadio as int): the rows are
// recoloured, except for CalculiX in the RN-Vetch edition, which keeps them.
void solver_radioClick(Session& s, int radio);

// A pick in the equation-solver box: the item the last solver code implies,
// else the pick itself.
void Combo_staticClick(Session& s, int picked);

// Pickers (double-clicks on a row's path box or choice box).
void e_NEiDblClick(Session& s);
void E_qlarinDblClick(Session& s);
void E_ELFDblClick(Session& s);
void E_FrontDblClick(Session& s);
void E_SpoolesDblClick(Session& s);
void E_CALDblClick(Session& s);
void c_calDblClick(Session& s);
void E_BlueDblClick(Session& s);
void C_BlueDblClick(Session& s);
void E_ESIDblClick(Session& s);
void C_ESIDblClick(Session& s);
// The OpenFOAM folders from a file picked inside them (dialog starting in initial).
void set_Blue_2020(Session& s, const std::string& initial = {});
void set_ESI_2212(Session& s, const std::string& initial = {});

// Choices that start a search (or read the choice back).
void c_calClick(Session& s);
void C_SpoolesClick(Session& s);
void C_QLArinClick(Session& s);
void c_elfClick(Session& s);
// The wait-after-copy choice: its item (index), its text in the window's
// language and the settings' copy.
void set_copy_wait(Session& s, int index);

// Check buttons.
void P_NEiClick(Session& s);
void P_NisClick(Session& s);
void P_MarcClick(Session& s);
void P_ABAQClick(Session& s);
void P_spoolesClick(Session& s);
void p_calClick(Session& s);
void p_frontClick(Session& s);
void P_ELFClick(Session& s);
void p_QlarinClick(Session& s);
void P_blueClick(Session& s);

}  // namespace kv::app
