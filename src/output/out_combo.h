// The main window's output picker (Combo_OUT): one entry per registered node
// or element output statement, in registration order, with its row of
// out_combo_ref.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::output {

// Held by Session::part; emptied at the start of every run.
struct OutCombo {
  std::vector<std::string> items;
  std::string caption;  // the text the combo reads until an entry is chosen
  // The combo's font is blue while a chosen entry shows its statement in the
  // script window; a memo click then leaves the choice alone.
  bool font_blue = false;
};

// The text with every double quote and every blank removed.
std::string blunk(std::string_view text);
// Statement k registered: its entry text, and its row of out_combo_ref
// (the confirmation's list line, the output code, the script line).
void add_out_entry(Session& s, int k, std::string text, int msg_line, int code, int script_line);

}  // namespace kv::output
