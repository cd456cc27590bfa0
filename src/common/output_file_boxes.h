// The information window's output-file boxes fname_out_1 and fname_out_2:
// the names (without folder) of the files the saves of outputs 1 and 2
// wrote, the last one shown (Session::part<OutputFileBoxes>(); the savers
// sit below the window, so the state sits here).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::app {

struct OutputFileBoxes {
  std::array<std::vector<std::string>, 3> items;  // [1] fname_out_1, [2] fname_out_2
  std::array<std::string, 3> text;
};

// Adds the file name of path to box k (1 or 2) and shows it; other k nothing.
void add_output_file(Session& s, int k, std::string_view path);
// Empties box k.
void clear_output_files(Session& s, int k);

}  // namespace kv::app
