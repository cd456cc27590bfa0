// The information window's saved-data name as the solver command and the
// parameter row change its extension.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::app {

// The saved-data name takes the extension kaku (an absolute path only; a
// name without a dot in its last six bytes stays).
void edit_save_set(Session& s, std::string_view kaku);

}  // namespace kv::app
