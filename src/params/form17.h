// The parameter window's own controls: its value boxes kept in step with the
// main row, grid clicks, build and read buttons, stop, the column-boundary
// drag, the style, stay-on-top and row-layout switches, and undo and redo.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::params::form17 {

// The window's start state (drag idle, Classic style).
void FormCreate(Session& s);
// The ten value boxes copied between the windows where both show.
void Edit_Form1_to_Form17(Session& s);
void Edit_Form17_to_Form1(Session& s);
// Box k (1..10) typed into or clicked.
void EditChange(Session& s, int k, const std::string& text);
void EditClick(Session& s, int k);
// Clicks into the name grid (row) and the value grid (row, column).
void stringgrid1Click(Session& s, int row);
void stringgrid2Click(Session& s, int row, int col);
// A click into the comparison mark column: its row shown in both windows.
void StringGridcClick(Session& s, int row);
// The three build buttons: the window's boxes go to the main row first.
void Button1Click(Session& s);
void Button4Click(Session& s);
void Button8Click(Session& s);
// Reads a parameter file chosen in the open dialog and runs the script with it.
void read_para_click(Session& s);
void Para_ReadClick(Session& s);
// 停止: asks long operations to end; the stopped operation releases busy itself.
void TeisiClick(Session& s);
// The boundary between the name and value grids dragged on GPanel.
void GPanelMouseDown(Session& s, int x, int y);
void GPanelMouseMove(Session& s, int x, int y);
void GPanelMouseUp(Session& s, int x, int y);
// Grid drawing style: Modern (gradient headers) or Classic.
void modern_set(Session& s, bool modern);
void pStyleClick(Session& s);
void Panel4Click(Session& s);  // stay on top
void Panel6Click(Session& s);  // parameters on the main view too, or the window only
void FormClose(Session& s);
void kirikae(Session& s);      // 固定 / 可変
// One step through the recorded applications: jpm 1 Redo, -1 Undo; the
// pressed button shows for wait_s seconds first.
void cancel_mp(Session& s, int jpm, double wait_s = 0.5);

}  // namespace kv::params::form17
