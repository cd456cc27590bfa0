// The import of a magnet drum case chosen by its settings file
// <case>\input\input.txt: the check of heat/magnet_case, then the settings
// file shown in the main window's text panel.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::app {

// data: the path of input.txt (CP932). The caller has emptied the model.
void define_stl(Session& s, const std::string& data);

}  // namespace kv::app
