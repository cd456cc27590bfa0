// The end of the program: the close handler's decisions, the pending-edit
// test, the clean-up of the work files and the user's start and end batches.
#pragma once

#include <array>
#include <string>


namespace kv {

struct Session;

// The information window's batch rows (edit27 start, edit28 end, with the
// labels Panel17 and Panel18). The start row's background stays white until
// the start batch was dealt with: then it is not started again in this run.
struct BatchRows {
  std::string top_path, end_path;
  int top_bg = 0xFFFFFF, top_font = 0;  // colour values r + 256 g + 65536 b
  int end_bg = 0xFFFF9B, end_font = 0;  // RGB(155,255,255)
  std::string panel17 = "ファイルがあれば起動時に実行";
};

// Texts whose "*" marks a typed value not yet applied, kept here for the
// windows that do not hold them in their own state yet.
struct PendingEdits {
  std::array<std::string, 9> param_edit{};   // parameter window Edit1..Edit8
  std::array<std::string, 5> view_button{};  // view panel BitBtn1..BitBtn4 captions
  std::array<std::string, 7> bar_panel{};    // filter bar Panel1..Panel6 captions
  bool emergency_shown = false;              // kinkyuu_panel_L1 or kinkyuu_panel_R1 shown
};

struct ShutdownState {
  BatchRows batch;
  PendingEdits pending;
  int main_button_height = 20;  // BitBtn1: below 20 the start-up registration changed
};

namespace app {

// The batch rows as the information window's creation sets them.
void batch_rows_init(Session& s);


// Deletes the work files of the work folder (and the completion marker of
// the temporary root); a missing file is passed over.
void Delete_temp(Session& s);

// The start batch, once per run and never in a Task-2 copy; true when its
// file exists in a copy that is not the Task-2 copy.
bool Execute_Batch_top(Session& s);
// The end batch when its file exists.
void Execute_Batch_end(Session& s);

enum class CloseResult { Close, KeepRunning };

// The main window's close: messages, the quit question, the settings file,
// the clean-up and the end batch. KeepRunning when the user answered No.
CloseResult FormClose(Session& s);

}  // namespace app
}  // namespace kv
