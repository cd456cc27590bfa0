// Caption tests of the filter bar's kinds: bytes of the code-page-932 text,
// so a Japanese character counts two.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "commands/selection/selection_state.h"

namespace kv {
struct Session;
}

namespace kv::selection {

inline bool begins(std::string_view t, std::initializer_list<std::string_view> heads) {
  for (auto h : heads)
    if (t.starts_with(h)) return true;
  return false;
}
inline bool ends(std::string_view t, std::string_view tail) { return t.ends_with(tail); }
// t holds w at byte position pos.
inline bool at(std::string_view t, std::size_t pos, std::string_view w) { return t.size() >= pos + w.size() && t.substr(pos, w.size()) == w; }

// The middle (step) box shows for the number, attribute and second-form
// coordinate kinds.
bool middle_visible(std::string_view kind);
// The attribute kinds (property, material, type) and the element-node
// sharing kind show count boxes over the min and max boxes.
bool count_boxes_kind(std::string_view kind);

// Column m (1..6) of the bar, nullptr outside.
commands::FilterSetRow* column(Session& s, int m);

}  // namespace kv::selection
