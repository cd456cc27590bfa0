// The main window's file-open dialog keeps the filter it was last given: a
// request without one opens with that filter, as the menu that only prepares
// it expects.
#pragma once

#include <string>

#include "main_window/main_form.h"

namespace kv {
struct Session;
}

namespace kv::app {

struct OpenDialogMemory {
  std::string filter;
  int filter_index = 1;
};

// The request as the dialog opens it; the filter it shows is kept.
OpenRequest remembered_filter(Session& s, OpenRequest r);

}  // namespace kv::app
