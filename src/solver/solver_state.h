// What the solver command decided and what the run slots hold: the run marks
// of the outputs, the eight run slots with their rows, the solver panels, the
// batch-making choice and the completion-marker arm. The chosen solver and
// the slots' solver codes, which lower rooms follow, are in script/solver_pick.h.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "script/solver_pick.h"
#include "solver/openfoam_state.h"
#include "solver/run_files_state.h"
#include "solver/stress_state.h"

namespace kv {
struct Session;
}

namespace kv::solver {

// Colours as r + 256 g + 65536 b (model::RColor).
inline constexpr int kWhite = 0xFFFFFF;
inline constexpr int kBlack = 0;

// Row k of the batch panel: check box, name, label, size, batch-making, batch
// file and time fields with their colours.
struct SlotRow {
  bool check_shown = false, checked = false;
  std::string name, label, size, batch_make, batch_file, time;
  int name_bg = kWhite, name_font = kBlack;
  int label_bg = kWhite, label_font = kBlack;
  int size_bg = kWhite, size_font = kBlack;
  int make_bg = kWhite, make_font = kBlack;
  int file_bg = kWhite, time_bg = kWhite;
  // The thermal-stress stage beside it: file box Static_k (the stress deck),
  // size box syou_k and time box stime_k.
  std::string static_name, static_size, static_time;
  int static_bg = kWhite, static_size_bg = kWhite, static_time_bg = kWhite;
  bool static_size_shown = true, static_time_shown = true;
};

// The run-slot panel's looks and places (Batch_Panel, Batch_Panel2 and their
// rows) as the full layout and the removal leave them. Row places are in the
// coordinates of their inner panel; panel places in the main window's client area.
struct SlotPanelLayout {
  bool no_check = true;  // the caption marker: the first full layout has not run yet
  int rows = 0;          // rows shown (0 before the first layout)
  std::array<bool, 9> row_shown{};
  // Inputs the main window gives: Batch_Panel's Left and the width budget L.
  int panel_left = 2, right_limit = 1320;
  // Row 1's columns (rows 2..8 copy them); pitch 21.
  int check_left = 5, file_left = 21, file_top = 16, row_pitch = 21, row_height = 21;
  int file_width = 0, time_left = 0, time_width = 0, size_left = 0, size_width = 55;
  int static_left = 21, static_width = 0, stime_left = 0, size2_left = 0, size2_width = 150;
  int heading_top = 2, label_y1_left = 0, label_2_left = 140, label_y2_left = 0;
  // Panels: Batch_Panel, batch_Panel_n, Batch_Panel2, batch_Panel_n2, Panel5.
  int panel_width = 420, panel_height = 190, inner_width = 412, inner_height = 144;
  int panel2_left = 424, panel2_width = 200, inner2_width = 192;
  int panel5_top = 0, panel5_width = 192, panel5_height = 38, ondo_left = 52;
  // The button row: B_Start, B_shokyo, button7, batch_inf, B_teisi.
  int button_top = 0, start_left = 0, start_width = 75, button_width = 75, teisi_left = 0, teisi_width = 0;
  // CheckBox2 ("バッチ情報") and batch_inf: shown, checked or pressed.
  bool check_box2_shown = false, check_box2_checked = false;
  bool batch_inf_shown = false, batch_inf_lowered = false;
  bool button7_pressed = false;
  // Analysis kind: "温度データを残す" chosen (else "温度データを消去"), and which of the two are enabled.
  bool save_ondo = false, save_ondo_enabled = false, delete_ondo_enabled = true;
};

// The eight run slots. Rows and slots count from 1.
struct SlotTable {
  // [k][1] input deck, [2] its result, [3] second-stage deck, [4] its result,
  // [5] a second FrontISTR result; row 9 is never a slot.
  std::array<std::array<std::string, 6>, 10> slot_file{};
  std::array<std::string, 11> slot_batch_make{};  // [1..8], [10] the immediate run
  std::array<std::string, 11> slot_batch_file{};
  std::array<std::array<std::string, 4>, 9> slot_solver_opt{};  // [slot][1..3]
  int batch_slot = 0;        // the slot filled last; -k: an overwrite of slot k is pending
  int saved_batch_slot = 0;  // batch_slot when the last save began
  std::array<SlotRow, 9> rows{};
  std::string status_bar2;   // first panel of StatusBar2: the file last registered
  bool panel_shown = false;  // Batch_Panel
  bool panel2_shown = false; // Batch_Panel2 (thermal-stress panel)
  std::string input_folder;  // folder of the last user-chosen deck, with separator
  // Node count of each slot's deck as the series read it before the run;
  // -1: not read (no node-only reader for its kind).
  std::array<int, 9> deck_nodes{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  bool radio_stress = false;  // "熱応力解析を行う" chosen, else heat transfer only
  // Node count of each slot's stress deck as read before its stage; -1 not read.
  std::array<int, 9> stress_nodes{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  // The panels' colours.
  int panel_bg = kWhite, panel2_bg = kWhite;
  bool shokyo_pressed = false;  // B_shokyo drawn pressed while the panel closes
  SlotPanelLayout panel;
};

// The CalculiX entries of the solver set-up panel (E_CAL / c_cal and
// E_Spooles / C_Spooles); a combo text beginning "no" switches its entry off.
struct CalculixSetup {
  std::string e_cal, c_cal = "Auto", e_spooles, c_spooles = "Auto";
  bool e_cal_red = false;  // E_CAL's text red (a CalculiX mesh is being imported), else black
  bool e_spooles_enabled = true;
  std::string t_cal = "CalculiX-1", t_spooles = "CalculiX-2";  // titles; "*" marks the one in use
};

// The solver choice by parameter: [s-1] name and count, [2k+s-1] choice k.
struct SolverChoice {
  std::array<std::string, 42> text{};
  std::array<double, 42> val{};
};

// Installed solvers as the detection found them; kinds 1..11 index the arrays.
// Where an OpenFOAM installed on this system is looked for (openfoam_here.h):
// the file system's root and the environment's WM_PROJECT_DIR, HOME and
// PATH, native. The program's start fills it; empty root: no search.
struct FoamHerePlaces {
  std::string root, project_dir, home, path;
};

struct InstallState {
  FoamHerePlaces foam_here;
  std::array<int, 12> solver_install_sel{};
  std::string program_files = "C:\\Program Files";  // no trailing separator
  std::string program_files_x86 = "C:\\Program Files (x86)";
  std::string e_nei, c_nei;        // NEi Nastran engine folder and its choice
  std::string e_front;             // FrontISTR program
  int e_front_bg = kWhite;
  std::array<int, 3> p_cal_font{kBlack, kBlack, kBlack};  // [1..2] the rows' "確認" panels
  std::array<std::string, 3> ve_cal{"", "0", "0"};         // [1..2] the rows' versions
  std::array<int, 3> ve_cal_bg{}, ve_cal_font{};
};

// The solver set-up panel (a_panel) beyond the boxes held elsewhere: the
// NISA, Marc and ELF paths, the users' own paths, the fields' looks by
// control name, the result-read menu captions and the information window's
// solver caption.
struct SolverPanel {
  std::string e_nis, e_marc, e_elf;
  std::array<std::string, 12> solver_other_path{};  // [kind 1..11]
  bool e_nei_read_only = true, e_nis_read_only = true, e_abaq_read_only = true;
  std::map<std::string, int> bg, font;  // colours set by code, by control name
  std::string dread = "&Read Result", dread_2;  // result-read menu items
  bool dread_2_shown = false;
  std::string label5;           // Form13's solver caption
  std::string info_edit21;      // Form13's work-area field
  std::string t_qlarin = "Q-Larin";
  int close_width = 70;         // sol_close_panel: its width picks the colour set
  bool placed = false;          // P_NEi and P_Nis enabled: placed once
  int left = 0, top = 0;        // a_panel on the main window
  // While set, a press on a solver radio changes nothing: a check or the
  // solver command is setting the panel up.
  bool auto_mode = false;
  std::set<std::string> pressed;  // check buttons shown pressed by a good check
  int c_elf = 0, c_qlarin = 0;    // ELF and sibling choices: 0 pick by hand, 1 search
  bool set_pressed = false, close_pressed = false;  // the save and close buttons' looks
};

// The run history switch's surroundings: the host probe and the looks of the
// menu rireki_set and the settings panel's group Rireki_group. The switch
// itself is the settings value SettingsFile::rireki (rireki_set_yes checked).
struct RunHistory {
  // Whether /bin/sh can be started; unset: the real test.
  std::function<bool()> host_probe;
  // The switch (set where the program is put together); unset: off.
  std::function<bool(Session&)> switched_on;
  bool menu_enabled = false;   // rireki_set
  bool group_enabled = true;   // Rireki_group
  int group_font = 0xFF0000;   // Rireki_group's font: blue at start, black once enabled, grey without the host
};

struct SolverState {
  std::array<bool, 3> run_mark{true, true, true};  // [1..2] the output's run is kept
  std::string summary;  // the last summary line

  SlotTable slot_tab;  // not "slots": a Qt macro
  RunHistory history;
  CalculixSetup calculix;
  InstallState install;
  SolverChoice choice;
  FoamInstall foam_install;  // the OpenFOAM installations
  FoamRun foam_run;          // the OpenFOAM panel's actions
  RunFilesState files;  // FrontISTR, NEi, ELF and sibling-suite set-up and step copies
  StressSeams stress;   // what the thermal-stress stage needs of the readers and writers
  std::string stress_input_name;  // the stress deck the last heat-result conversion named
  bool a_panel_shown = false;      // the solver settings panel
  SolverPanel panel;
  std::string result_ext;          // result-file extension of the chosen solver
  bool template_flag = false;      // the current output's run is made from a batch-making file
  bool check_box_flag = true;      // the slot's check box is to be shown
  std::string batch_make_file;     // the batch-making file of the current command
  std::string c_nis = "", c_abaq = "";  // NISA and ABAQUS version boxes
  std::string e_abaq;              // the ABAQUS command a run calls
  std::string d_cal = "1Core";     // CalculiX core count ("04-Core")
  int bch_wait = 0;                // copy choice: item index and text
  std::string bch_wait_text;
  std::string batch_file_path;     // the solver batch generated or started last
  std::string batch_label_b;       // the batch file made last, shown on the batch panel
  bool batch_label_shown = false;
  std::string b_teisi_2;           // the running banner's text
  unsigned run_ticks2 = 0;         // clock at the start of the current run (ms)
  int e_front_font = kBlack;       // FrontISTR variant: black 55, green 56, blue 57, red 58
  bool t_front_blue = false;       // a FrontISTR "auto" item
  int c_front = 0;                 // FrontISTR start box; 2 = batch-making file
  int fluent_blue = 0;             // OpenFOAM mesh converter: 0 Fluent, 1 unv, 2 Other
  std::string stress_name;         // the stress deck named by a FrontISTR command
  bool stress_name_shown = false;
  int stress_name_font = kBlack;
  bool delete_ondo_shown = false, save_ondo_shown = false;
  int qhxin_notices = 1;           // offset of T_Qlarin from T_Front: notices of a missing qhxin.txt
  std::string work_qlarin;         // the sibling solver's work-folder entry
  bool work_qlarin_enabled = false;
  std::string b_teisi = "";        // caption of the status panel B_teisi
  bool b_teisi_shown = false, b_teisi_2_shown = false;
  std::string nastrancmd_index = "0";
  // Main-window boxes: the batch-making file in use, the work folder shown,
  // the batch file of the next run.
  std::string edit23, edit22, edit25;
  std::string batch_folder;        // folder the batch file goes into, with separator
  std::array<std::string, 3> rv_v{}, bname{};  // information window per output 1..2
  // Completion marker: a stop push writes the stop marker only while armed.
  bool stop_marker_armed = false;
  bool teisi_pressed = false;      // the stop button's look
  int running_group = 0;           // the process group of the batch being waited for
  std::string run_failure;         // why the last checked run failed, for its row; empty when it did not

  // Seams filled by the run subsystem: the batch file of slot k, and the slot
  // removal (forced = 1). Unset, nothing happens.
  std::function<void(Session&, int k)> make_batch_file;
  std::function<void(Session&, int forced)> t_sakujyo;
  // The series' node-only deck reads (installed with the readers); unset,
  // nothing happens.
  enum class DeckKind { Nastran, Frontistr };
  std::function<void(Session&, const std::string& deck, DeckKind kind)> read_deck_nodes;
  // The main window locked for the series and given back, and its looks at
  // the start of each slot's run (installed by the main window's core).
  std::function<void(Session&)> series_lock, series_unlock, slot_starting;
  // Installed where the program is put together: the output location rule
  // (true: the place is fit) and the reading of an OpenFOAM case's
  // dictionaries (case folder with its separator).
  std::function<bool(Session&, const std::string& path)> location_check;
  std::function<void(Session&, const std::string& case_folder)> load_foam_case;
};

}  // namespace kv::solver
