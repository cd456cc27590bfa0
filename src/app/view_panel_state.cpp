#include "app/view_panel_state.h"

#include <utility>

namespace kv {

void rev_set(ViewPanelState& v, std::string_view buf) {
  for (char c : buf) {
    if (c >= '1' && c <= '3') {
      std::size_t a = static_cast<std::size_t>(2 * (c - '0') - 1);
      std::swap(v.button_caption[a], v.button_caption[a + 1]);
    }
  }
}

}  // namespace kv
