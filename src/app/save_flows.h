// The two saves of the output menu: under a chosen name, and over the files
// of the previous save. Both run the script again first, so that the deck is
// that of the current parameter values; questions and notices go through the
// UiHost.
#pragma once

#include <string>

#include "output/save.h"

namespace kv {
struct Session;
}

namespace kv::app {

// name: the file the save dialog gave (empty: cancelled, or out_name[1] when
// it was taken from a deck read in). Saved only when every check passed.
output::SaveResult save_rename(Session& s, const std::string& name);

// Writes the outputs of the previous save again, under the same names.
output::SaveResult save_rewrite(Session& s);

// The output menu's overwrite save of the last data file: refused, writing
// nothing, when a deck read in named the output or no model was built yet.
output::SaveResult Output_1Click(Session& s);

// True when name ends as the solver command asks (base name and extension);
// otherwise shows why.
bool kakuchousi_check(Session& s, const std::string& name);

}  // namespace kv::app
