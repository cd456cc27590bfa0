// The one object that owns the state of every subsystem. Nothing else holds
// mutable state, so each test and each batch run starts from a fresh Session.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "commands/element/element_state.h"
#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "editor/editor_state.h"
#include "heat/boiler_tables.h"
#include "heat/title_values.h"
#include "help/info_state.h"
#include "import/deck_state.h"
#include "import/reader_state.h"
#include "main_window/colour_settings.h"
#include "main_window/main_form.h"
#include "main_window/prepost_state.h"
#include "main_window/view_panel_state.h"
#include "model/model_store.h"
#include "output/output_plan.h"
#include "params/params_state.h"
#include "platform/ui_host.h"
#include "results/contour_state.h"
#include "results/graph_state.h"
#include "results/post_panel.h"
#include "run/dispatch_state.h"
#include "script/script_state.h"
#include "selection/bar_state.h"
#include "selection/set_store.h"
#include "shell/shell_state.h"
#include "solver/solver_state.h"

namespace kv {

enum class Edition { Main, QLarinMesh, RNVetch };

struct Session;

// Application-shell state: language, stop request, where the drive lives, and
// the main-window state that core logic reads or sets (the widgets mirror it).
struct AppState {
  Edition edition = Edition::Main;
  bool eng_mode = false;      // English user interface and messages
  bool stop_flag = false;     // a stop was requested; long operations end
  bool batch_mode = false;    // started with a command-line argument
  std::filesystem::path drive_root;  // the folder that "X:\" stands for

  std::string main_caption;          // caption of the main window
  std::string status_caption;        // the caption panel (Panel26)
  std::string combo4_text;           // text of the main window's ComboBox4
  int combo4_index = -1;             // its item index: the colour scheme (0 "色設定")
  app::ColourSettings colours;       // swatches, themes, the colour dialog
  bool stop_button_shown = false;    // the stop button (Teisi): shown while a job runs
  bool solver_banner_shown = false;  // the banner B_teisi: a solver runs
  bool solver_run_open = false;      // a series of solver runs started and not yet closed
  bool progress_shown = false;       // ProgressBar1: a long operation runs
  bool stop_button_font_green = false;
  bool fluid_output_on = false;      // "流体解析出力" item 1 chosen
  std::string fluid_output_caption;  // caption of that item

  std::string status_bar1_panel0;    // first panel of StatusBar1
  std::string status_bar3_panel0;    // first panel of StatusBar3 and its width in pixels
  int status_bar3_panel0_width = 200;
  std::string status_bar3_panel1;    // second panel of StatusBar3 (latest trace line)
  bool error_box_shown = false;      // error box Edit11: the last error of the run
  bool error_box_yellow = false;
  std::string error_box_text;
  bool emergency_menu_shown = false; // menu "緊急用" (kinkyuu)
  // Command-line start: the work folder + "LIST.txt"; the message list is
  // saved there when the run ends. Empty otherwise.
  std::string command_log_path;
  bool keep_on_error = false;        // argument 3 or 4 "stop"/"pause"
  bool close_requested = false;      // the main window is to close, ending the program
  bool yusen_panel_shown = false;    // the centred notice panel of start-up runs
  // Window geometry that scripts may set (window_x, window_y, window_xp, window_yp).
  // The outer size starts as on a 1280 x 1024 screen; the batch mode keeps
  // it, so a fit there fills a 1000 x 700 window.
  int main_left = 0, main_top = 0, main_width = 1000, main_height = 700;
  int param_left = 0, param_top = 0;
  bool edit32_silver = false;        // the information window's size box after a script set it
  bool keep_results = false;         // import panel CheckBox1: a reset keeps the results
  bool repeated_run = false;         // a repeated run of the parameter window is going
  std::string work_folder = "C:\\KESTOTEMP\\";  // batch and work files; "C:" is the drive root
  bool info_window_shown = false;    // the script and model information window
  help::InfoWindow info;             // its boxes: slot in use, script path, saved data, size text
  std::string shown_predata;         // the deck whose name and counts it shows (after an import)
  // Its parameter file box (Para_Edit_E) and panel: text and colours, -1 not set.
  std::string info_para_suffix;
  int info_para_suffix_bg = -1, info_para_suffix_font = -1, info_para_panel_bg = -1;

  // Parameter commands on the main window and its menus.
  bool para_edit_boxes_shown = true;  // Edit1..Edit10 beside the parameter box
  std::string out_kinkyuu_caption;    // menu item of the emergency parameter save
  bool read_para_kesto_enabled = false;  // "パラメータ読込"
  bool read_para_only_enabled = false;   // model-generator edition: parameters only
  bool read_para_shape_enabled = false;  // model-generator edition: shape parameters
  bool p_prem_enabled = false;           // "プリ処理(スクリプト)"
  std::string data_ext = "*";            // data file extension of the current solver
  bool qlarin_solver_chosen = false;     // solver panel: the Q-Larin radio button

  // Graph window and its menus, as the table arrays table_x / table_y set them.
  bool graph_menu_shown = false;    // menu item "Graph"
  bool bound_menu_checked = false;  // menu item "Boundary"
  std::string graph_edit3_text;     // the graph window's note box
  bool graph_edit3_shown = false, graph_edit3_yellow = false;
  std::string graph_menu_caption;   // caption of the menu item "Graph"
  int graph_grid_b_rows = 0;        // rows of its grid StringGrid_B
  bool graph_menu_checked = false;  // menu item "Graph" (h_Graph) ticked
  // Its force table StringGrid_T: column 0 of each row, a FORCE card as read.
  std::vector<std::string> graph_grid_t;
  // Main-window state that command lines of a script set.
  bool output_menu_enabled = false;   // menu item "Output"
  bool output2_menu_enabled = false;  // menu item "Output_2"
  bool rjvetch_menu_enabled = false;  // menu item "RjVetch" (model-generator edition)
  int gokan_c = 1;                    // compatibility level: item index of the combo gokan_c
  bool rsol_cal = false;              // radio button rsol_cal: results are element results (CalculiX)
  bool boiler_loaded = false;         // heat-exchanger (boiler) data are loaded
  // Model-generator edition: values every run defines afresh as the named
  // parameters "shoki_ondo_rv" and "HEAT_S" (kept in the settings file).
  double par_shoki_ondo_rv = 0.0;
  double par_heat_s = 0.0;
  double program_version = 1.434309;
  // The executable and the folder the program is installed under (set at
  // start-up; empty: unknown). Scripts there are not to be saved.
  std::filesystem::path program_file;
  std::filesystem::path install_prefix;
  // The main window's script display (Memo_macro_2) and the controls that
  // listing the subroutine blocks there sets.
  std::vector<std::string> script_display;
  bool script_display_read_only = false;
  bool scrip_sets = false;          // menu item "scrip_sets" checked: the display keeps its text
  bool macro_h2 = false;            // menu item "macro_h2" checked
  bool read_mac_2_enabled = true;   // button read_mac_2
  bool display_save_shown = true;   // the display's save button BitBtn8
  std::string display_save_caption;  // its caption: "*" or "**" once a buffer file is loaded
  std::string status_bar4_panel0;   // first panel of StatusBar4
  std::string memo_file_path;       // the file last loaded into the display as a buffer
  int memo_colour = 0xFFFFFF;       // the display's background (RColor)
  // The field Edit_input_file of the file input command's GUI mode: its
  // text (path + " 拡張子=" + extension once a file was picked), font colour
  // (0 black, 1 green, 2 blue) and whether it shows.
  std::string input_file_text;
  int input_file_font = 0;
  bool input_file_shown = false;
  // The set lists of the main window: node and element sets, face sets.
  bool ne_set_list_shown = false, face_set_list_shown = false;

  // Solver code per run slot 1..8; [10] that of the last saved data or result
  // (80 Fluent, 30 ABAQUS).
  std::array<double, 11> solver_code{};
  // Face panel face_p: the face_label text, captions of the face buttons
  // me1..me6 ([1..6]) and of the men_panel items ([0..5]), men_panel's font
  // colour (0 black) and chosen item.
  std::string face_label = "NISA 面番号";
  bool face_p_shown = false;
  std::array<std::string, 7> face_button_caption{"", "1", "2", "3", "4", "5", "6"};
  std::array<std::string, 6> men_panel_items{"1", "2", "3", "4", "5", "6"};
  int men_panel_font = 0;
  int men_panel_index = 0;
  // Script window: the file name box File_Now and path panel Full_path_Panel
  // with their colours, the PrePost panel's background (-1 not set), and the
  // caption of the translation menu item translate_eng.
  std::string file_now_text, full_path_text;
  int file_now_font = 0, file_now_bg = -1, full_path_font = 0, full_path_bg = -1, prepost_panel_bg = -1;
  std::string translate_eng_caption;
  BoilerData boiler;
  heat::TitleValues title_values;  // restored from the title line of solver data
  std::string fname_ft_text;  // the main window's panel Fname_FT
  // PrePost item check of a draw line while tandoku_post is checked; unset, it passes.
  std::function<bool(Session&, int line)> prepost_item_check;
  PrepostPanel prepost;
  ShellState shell;  // start-up, folders, capacity presets, model-size panel
  app::MainForm form;  // the main window's layout, texts and processing switches
};

struct Session {
  // Registers every subsystem's command handlers (shell/assemble).
  Session(platform::UiHost& ui_host, std::filesystem::path drive_root);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  platform::UiHost& ui;
  AppState app;
  model::ModelStore model;
  script::ScriptState script;
  output::OutputPlan output;
  solver::SolverState solver;
  commands::SelectionState sel;
  selection::BarState bar;  // the filter bar's looks and the selection lists
  selection::SetStore sets;  // the named node and element sets
  commands::ElementState elem;
  commands::NodeState nodes;
  ViewPanelState view_panel;
  results::ContourState contour;  // the contour display, its legend and captions
  results::PostPanel post;        // the post-processing panel as the result routines leave it
  results::GraphState graph;      // the graph window of the script's tables
  editor::EditorState editor;
  import::DeckState deck;
  import::ReaderState readers;  // OpenFOAM panel, case times, ELF run time
  script::DispatchState dispatch;
  params::ParamsState params;  // parameter row, box, builds from parameters
  // Each subsystem adds its state struct here as it lands (model store,
  // script state, output plan, solver, results, parameters, ...).

  // State that only a few files read (one window, one routine): held by
  // type, so its header stays out of the hundreds of files that include
  // this one and a change to it rebuilds only its readers. Made on first
  // use, gone with the session. Take the reference once, not in a loop.
  template <class T>
  T& part() {
    auto& slot = parts_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> parts_;
};

}  // namespace kv
