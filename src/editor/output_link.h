// The main window's output picker (Combo_OUT) as the script window reaches
// it: clicking a memo line whose message confirms an output statement
// chooses that statement's entry.
#pragma once

#include <functional>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::editor {

// Held by Session::part.
struct OutputPanelLink {
  // Chooses entry (from 0) of the picker while the output panel shows and
  // the picker is not itself showing a statement; unset: no output panel.
  std::function<void(Session&, int entry)> choose_entry;
};

// The statement number a confirmation carries after "力記述回数=【"
// (one to three digits), searched from byte 10 to the 15th byte from the
// end; 0 when there is none.
int output_count_of(std::string_view message);

}  // namespace kv::editor
