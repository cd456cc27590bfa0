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
#include "heat/heat_state.h"
#include "help/info_state.h"
#include "import/deck_state.h"
#include "import/reader_state.h"
#include "main_window/main_window_state.h"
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

// The program shell's own state: edition, language, stop request, where the
// drive lives, the command-line run and the installed program. Windows and
// subsystems keep theirs in their own structs below.
struct AppState {
  Edition edition = Edition::Main;
  bool eng_mode = false;      // English user interface and messages
  bool stop_flag = false;     // a stop was requested; long operations end
  bool batch_mode = false;    // started with a command-line argument
  std::filesystem::path drive_root;  // the folder that "X:\" stands for

  // Command-line start: the work folder + "LIST.txt"; the message list is
  // saved there when the run ends. Empty otherwise.
  std::string command_log_path;
  bool keep_on_error = false;        // argument 3 or 4 "stop"/"pause"
  bool close_requested = false;      // the main window is to close, ending the program
  std::string work_folder = "C:\\KESTOTEMP\\";  // batch and work files; "C:" is the drive root
  double program_version = 1.434309;
  // The executable and the folder the program is installed under (set at
  // start-up; empty: unknown). Scripts there are not to be saved.
  std::filesystem::path program_file;
  std::filesystem::path install_prefix;
  ShellState shell;  // start-up, folders, capacity presets, model-size panel
};

struct Session {
  // Registers every subsystem's command handlers (shell/assemble).
  Session(platform::UiHost& ui_host, std::filesystem::path drive_root);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  platform::UiHost& ui;
  AppState app;
  app::MainWindowState win;  // the main window
  PrepostPanel prepost;      // the PrePost tool panel
  help::InfoWindow info;     // the script and model information window
  heat::HeatState heat;      // heat-exchanger data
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
