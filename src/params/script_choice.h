// Which script builds the model after a parameter file is read: the file's
// own, the one in use, or a registered start-up script of the same name.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::params {

// What the reader knows of the file when it reaches its script line.
struct ScriptChoiceInput {
  std::string path;            // P, line 2 of the file
  std::string suffix;          // header field 5
  double script_version = 0;   // header field 2
};

// Decides script_slot[1] and sets the keep and PrePost flags of the read
// (ParamFileDisplay::keep_flag, prepost_flag); runs no script.
void choose_model_script(Session& s, const ScriptChoiceInput& in);

}  // namespace kv::params
