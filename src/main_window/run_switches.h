// The main window's controls that steer script runs from outside the script
// window: the continuous-run switch renzoku with the output-save check
// ren_check, the copy of a start-up slot touroku_r, and the emergency stop
// (the buttons kinkyuu_panel_L1/R1 and the menu command kinkyuu_q, Ctrl+Q)
// and the stop button Teisi; and the end of a run started by the script
// window's start button.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// renzokuClick: flips the script window between single and continuous runs.
void renzokuClick(Session& s);
// The parameter window's own "連続処理": the same switch, refused while the
// stop button shows a run.
void form17_renzokuClick(Session& s);
// ren_check: whether the output can be saved under a new name.
void ren_check(Session& s);
// touroku_r: after a yes, start-up slot k takes the script of the slot the
// information window shows. False when nothing was copied.
bool touroku_r(Session& s, int k);
// kinkyuu_panel_R1Click: either emergency button.
void kinkyuu_panel_R1Click(Session& s);
// kinkyuu_qClick: "処理を強制停止"; it does what the stop button does.
void kinkyuu_qClick(Session& s);
// TeisiClick: the main window's stop button "停止": during a run the stop
// marker, the stop flag and the banners hidden, then the idle controls.
void TeisiClick(Session& s);
// Whether the emergency menu is offered during script runs: k_hihyouji
// (not offered) and k_hyouji (offered, with a note on Ctrl+Q).
void k_hihyoujiClick(Session& s);
void k_hyoujiClick(Session& s);
// Before the script window's start button runs the script: the process
// status bar shown as its mode asks, the error box hidden.
void Sakusei_Start_begin(Session& s);
// After the script window's start button ran the script: the script window's
// status line reports a built model with the run's time, the run summary is
// shown and the process status bar takes its end mode.
void Sakusei_Start_end(Session& s);

}  // namespace kv::app
