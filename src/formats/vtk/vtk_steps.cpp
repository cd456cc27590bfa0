/*
 * Refills the item list on a step change and returns to its first entry, P, whichever step is
 * asked for.
 */
#include "formats/vtk/vtk_steps.h"

#include "commands/selection/selection_state.h"
#include "results/post_panel.h"
#include "session/session.h"

namespace kv::results {

void data_set_Iter_vtk(Session& s, int) {
  s.sel.post.post_items = {"P", "U", "V", "W", "Velocity", "Velocity-vector"};
  s.post.item_index = 0;
  set_post_item(s, "P");
}

}  // namespace kv::results
