// Small handlers of the main window: the start panel's toggle and message
// field placement, the VTK panel's close button, the run buttons' idle look,
// the filter-bar column controls and the coordinate-column tint, the
// displayed digits, the processing-bar toggle and the fluid-output option.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// macro_panel_hyouji: the start panel's toggle 12 px above the batch panel
// (when shown) or the start panel, the message field Edit11 and the
// input-file field beside it.
void macro_panel_hyouji(Session& s);

// DEL_VTKClick: hides the VTK and OpenFOAM mesh panels; nothing while a run
// shows the stop button.
void DEL_VTKClick(Session& s);

// button_up: the six model-building run buttons back to their idle colour
// ("ボタン3", "ボタン2" in a Task-2 copy), raised, black text.
void button_up(Session& s);

// The filter-bar column menu: the highest checked of Pane_1 .. pane_6 (0 none).
int panel_set_num(const Session& s);
// Pane_k clicked: the bar shows k columns (kept within its limits).
void Pane_Click(Session& s, int k);
// combo_sentaku_num clicked with an item index.
void combo_sentaku_numClick(Session& s, int index);

// set_ent_f: tints column |m|'s boxes with the coordinate panel's red or
// blue while a local system is shown and the column is a coordinate column;
// m <= 0 (a reset) also acts without a tint.
void set_ent_f(Session& s, int m);
void set_ent_f_reset(Session& s);

// f4_edit_setClick: the floating edit box into its target column, the set
// button raised again and the range shown on StatusBar3.
void f4_edit_setClick(Session& s);
// set_min_max_f4 clicked: the strip's placement (0 right, 1 middle, 2 left,
// 3 hidden) and the strip placed again.
void set_min_max_f4Click(Session& s, int index);

// Edit2DClick: the digit panel is raised when its digit boxes differ from the
// digits in force. Label6Click: applies them (redraw) while the script
// pre-processing mode is on and the panel is raised; true when applied.
void Edit2DClick(Session& s);
bool Label6Click(Session& s);

// Edit_input_fileClick: the script's input-file box clicked: a file with the
// extension the box names (its last four characters) is picked, and the box
// then reads its path + " 拡張子=" + extension in black. Another extension or
// no choice leaves the box as it is. True when a file was taken.
bool Edit_input_fileClick(Session& s);

// StatusBar1Click: the processing-display bar between always shown and hidden.
void StatusBar1Click(Session& s);

// j_onof_pClick: the fluid-output option's item; choosing "する" on the open
// settings panel warns when the face-zone table was not sized for it.
// True when the warning was shown.
bool j_onof_pClick(Session& s, int index);

}  // namespace kv::app
