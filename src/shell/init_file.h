// The init file of the program-data folder: key-and-value lines giving the
// language, capacity presets 2 and 3, the start preset, an alternative work
// folder, the user text and a few layout values. Pure: lines in, values out.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::app {

// Columns of a capacity preset row, [1..6]: node and element capacity,
// largest node number, result-data capacity, face value (read by nothing),
// sets, output groups.
using PresetRow = std::array<int, 7>;

struct InitFileValues {
  std::optional<bool> eng_mode;        // the last language line wins
  bool rn_vetch_requested = false;     // a "rn_vetch" line (the edition also needs its folder)
  std::string work_folder;             // "x:\kestotemp\" from a line naming one; empty: none
  std::string user_text;               // shown after the main window's caption
  int start_preset = 1;                // the digit of a "Shoki=" line (any digit, applied only 1..3)
  int gwidth = 0, fwidth = 0;          // 100..500 when a line set them, else 0
  int history_count = 5;               // 3..10 or 2000
  bool fluid_output_on = false;
  bool panel_requested = false;        // "Parametric_Size" / "Parametric_Start"
  bool second_copy_allowed = false;    // "task_num_max=2"
  std::string info_code;               // "info_code=": the information window's access code; empty: none given
  // Accepted values per column for presets 2 and 3 (0: none given).
  std::array<PresetRow, 2> presets{};  // [0] preset 2, [1] preset 3
  std::array<int, 7> accepted{};       // accepted values per column 1..6
  // The fewest accepted values among the first three keys: the rows the
  // model-size panel can offer beyond preset 1.
  int offered_rows() const;
};

// Reads the lines (CP932) in order; rn_vetch_edition refuses the English line.
InitFileValues parse_init_lines(const std::vector<std::string_view>& lines, bool rn_vetch_edition);

enum class InitFlavour { Main64, Main32, RNVetch64, RNVetch32, QLarinMesh };

// The file name inside the program-data folder.
const char* init_file_name(InitFlavour f);

// The default init file, CRLF lines, CP932.
std::string default_init_file(InitFlavour f);

}  // namespace kv::app
