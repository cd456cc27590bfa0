// Selections moved into one-dimensional script arrays and back: the array
// command hands over its line when item 1 ends in "[nsel]", "[esel]" or
// "[-nsel]"; hai is the lower-cased array name before the first "[".
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::commands {

// The selected nodes' numbers or coordinates into the array, sorted by a key;
// item 4 shifts the values (a shift of 1 puts the count in element 1).
void nsel_to_Hairetu(Session& s, int i, std::string_view hai);
// The selected elements' numbers or one of their nodes, all or every second,
// with 0 after the last value.
void esel_to_Hairetu(Session& s, int i, std::string_view hai);
// The array's values become the numbers or one coordinate of the selected
// nodes: in key order, or matched by nearness ("near") or from the outside in
// ("out").
void Hairetu_to_nsel(Session& s, int i, std::string_view hai);

}  // namespace kv::commands
