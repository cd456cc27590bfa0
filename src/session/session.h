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

#include "model/model_store.h"
#include "platform/paths.h"
#include "platform/ui_host.h"
#include "script/script_state.h"

// Each room's state is declared here and defined in its owner's header: a file
// that reads a room's state includes that header, so every crossing is seen.
namespace kv {
struct ShellState;
struct PrepostPanel;
struct ViewPanelState;
}  // namespace kv
namespace kv::app {
struct MainWindowState;
struct SettingsFile;
}  // namespace kv::app
namespace kv::commands {
struct ElementState;
struct NodeState;
struct SelectionState;
}  // namespace kv::commands
namespace kv::editor { struct EditorState; }
namespace kv::heat { struct HeatState; }
namespace kv::help { struct InfoWindow; }
namespace kv::import {
struct DeckState;
struct ReaderState;
}  // namespace kv::import
namespace kv::output { struct OutputPlan; }
namespace kv::params { struct ParamsState; }
namespace kv::results {
struct ContourState;
struct GraphState;
struct PostPanel;
}  // namespace kv::results
namespace kv::script { struct DispatchState; }
namespace kv::model { struct SetStore; }
namespace kv::selection { struct BarState; }
namespace kv::solver {
struct SolverPick;
struct SolverState;
}  // namespace kv::solver

namespace kv {

enum class Edition { Main, QLarinMesh, RNVetch };

struct Session;

// The program shell's own state: edition, language, stop request, where the
// drive lives, the command-line run and the installed program. Windows and
// subsystems keep theirs in their own structs, owned by the Session.
struct AppState {
  AppState(ShellState& shell_state, app::SettingsFile& settings_record) : settings(settings_record), shell(shell_state) {}
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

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
  std::string temp_root = "C:\\KESTOTEMP\\";    // the temporary folder, fixed at start-up
  double program_version = 1.434309;
  // The executable and the folder the program is installed under (set at
  // start-up; empty: unknown). Scripts there are not to be saved.
  std::filesystem::path program_file;
  std::filesystem::path install_prefix;
  platform::FolderListings folder_listings;  // the folders this run's path lookups searched
  std::string help_folder;  // the help pictures' folder, "\" at the end; empty: none found
  // Facts of this copy fixed at start-up that the rooms read: the task number
  // (1 the first copy, -2 the Task-2 copy), the build configuration ("64" or
  // "32"), the screen, the version caption, the init file, the settings state
  // (1 or more: written at exit), the capacities line, and "start" once the
  // start-up is complete.
  int task_no = 1;
  std::string build_config = "64";
  int screen_width = 1920, screen_height = 1080;
  std::string caption_version;
  std::string init_file_path;
  int settings_state = 0;
  std::string capacity_text;
  std::string startup_marker;
  app::SettingsFile& settings;  // the settings file's record (common/settings_record.h)
  ShellState& shell;  // start-up, folders, capacity presets, model-size panel (shell/shell_state.h)
};

// What every room shows of the run in progress, and reads back: the status
// lines, the progress bar, the stop button and the solver's banner while a job
// runs, and the error box with the run's last error, which ends loops and
// commands. The main window draws them from here.
struct StatusState {
  bool stop_button_shown = false;    // the stop button (Teisi): shown while a job runs
  bool solver_banner_shown = false;  // the banner B_teisi: a solver runs
  bool progress_shown = false;       // ProgressBar1: a long operation runs
  std::string status_bar1_panel0;    // first panel of StatusBar1
  std::string status_bar3_panel0;    // first panel of StatusBar3 and its width in pixels
  int status_bar3_panel0_width = 200;
  std::string status_bar3_panel1;    // second panel of StatusBar3 (latest trace line)
  std::string status_bar4_panel0;    // first panel of StatusBar4
  bool error_box_shown = false;      // error box Edit11: the last error of the run
  bool error_box_yellow = false;
  std::string error_box_text;
};

struct Session {
  // Registers every subsystem's command handlers (shell/assemble).
  Session(platform::UiHost& ui_host, std::filesystem::path drive_root);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  ~Session();

  platform::UiHost& ui;

 private:
  struct Rooms;  // every room's state, owned here, reached through the references below
  std::unique_ptr<Rooms> rooms_;

 public:
  AppState app;
  StatusState status;  // status lines, stop button, progress, error box
  model::ModelStore model;
  script::ScriptState script;
  app::MainWindowState& win;  // the main window
  PrepostPanel& prepost;      // the PrePost tool panel
  help::InfoWindow& info;     // the script and model information window
  heat::HeatState& heat;      // heat-exchanger data
  output::OutputPlan& output;
  solver::SolverState& solver;
  solver::SolverPick& solver_pick;  // the chosen solver and the slots' solver codes (script/solver_pick.h)
  commands::SelectionState& sel;
  selection::BarState& bar;   // the filter bar's looks and the selection lists
  model::SetStore& sets;  // the named node and element sets
  commands::ElementState& elem;
  commands::NodeState& nodes;
  ViewPanelState& view_panel;
  results::ContourState& contour;  // the contour display, its legend and captions
  results::PostPanel& post;        // the post-processing panel as the result routines leave it
  results::GraphState& graph;      // the graph window of the script's tables
  editor::EditorState& editor;
  import::DeckState& deck;
  import::ReaderState& readers;  // OpenFOAM panel, case times, ELF run time
  script::DispatchState& dispatch;
  params::ParamsState& params;  // parameter row, box, builds from parameters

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
