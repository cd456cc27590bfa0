// The script window's command picker and its first argument box as other
// windows reach them. The script window fills these in; without it they
// stay empty and the callers do nothing.
#pragma once

#include <functional>
#include <string>

namespace kv::editor {

struct ScriptWindowLink {
  std::function<std::string()> picker_text;                      // script_combo's text
  std::function<void(const std::string&)> set_first_argument;   // argument box 1
};

}  // namespace kv::editor
