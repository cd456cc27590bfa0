/*
 * Flags standard-view pairs as swapped; flags are set here, never cleared.
 */
#include "common/view_panel_state.h"


namespace kv {

void rev_set(ViewPanelState& v, std::string_view buf) {
  for (char c : buf) {
    if (c >= '1' && c <= '3') v.panel.column_swapped[static_cast<std::size_t>(c - '0')] = true;
  }
}

}  // namespace kv
