// A PrePost routine script preselecting an entry of its own button's item
// box on the PrePost tool panel.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// PrePost button number 1..15 of a routine script path: at least 10 bytes,
// holding "prepost" anywhere (a folder counts) and ending "_1.kva" ..
// "_15.kva" (ASCII case ignored); else 0, with an error naming the file for
// line i when i >= 1.
int Define_Post_Name_k_mfile(Session& s, int i, std::string_view mfile);

// The item command's "set_to" form, line i: item 1 the item set (2 when it
// holds "2"), 3 "index", "value" or "float", 4 an expression. "index" selects
// entry (value - 1) of the box of the button of the routine script in slot 6.
void set_Item_f18(Session& s, int i);

}  // namespace kv::script
