/*
 * Fills an empty filter from the session's OpenDialogMemory, index included, then stores the
 * resulting filter for the next request.
 */
#include "main_window/open_dialog.h"

#include "session/session.h"

namespace kv::app {

OpenRequest remembered_filter(Session& s, OpenRequest r) {
  OpenDialogMemory& m = s.part<OpenDialogMemory>();
  if (r.filter.empty()) {
    r.filter = m.filter;
    r.filter_index = m.filter_index;
  }
  m.filter = r.filter;
  m.filter_index = r.filter_index;
  return r;
}

}  // namespace kv::app
