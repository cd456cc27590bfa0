/*
 * Calls params::show_whole_model unless the model has no nodes or elem_check_ng is set.
 */
#include "main_window/new_model_view.h"

#include "commands/element/element_state.h"
#include "params/build.h"
#include "session/session.h"

namespace kv::app {

void show_new_model(Session& s) {
  if (s.model.node_count < 1 || s.elem.elem_check_ng) return;
  params::show_whole_model(s);
}

}  // namespace kv::app
