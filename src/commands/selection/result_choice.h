// The node result that the contour display plots, chosen by the node
// selection command's "post" form.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::commands {

// Item 2 a result name (ux, uy, uz, n_tmp, ...) or an expression over node
// results, item 3 the component order, item 4 "set" keeps an expression in
// the panel's box. Works only while the post-processing panel is shown.
void Set_nsel_Post(Session& s, int i);

// Whether the text refers to node results.
bool Enzan_set(const Session& s, std::string_view text);

// Whether the text names an entry of the panel's result item list.
bool ux_set(const Session& s, std::string_view text);

}  // namespace kv::commands
