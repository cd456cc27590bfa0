// The element-kind mark after a save, a read or a repeated-run build: the
// information window's work-area field (and its function field beside it)
// is coloured by whether the model holds 4-node elements, 8-node elements
// or both; the window shows the colour kept here.
#pragma once

namespace kv {
struct Session;
}

namespace kv::output {

struct ElemKindMark {
  int colour = -1;  // RGB as r + 256 g + 65536 b; -1: never marked
};

// The argument only names the caller (0 save, -1 result read, -100 import).
bool elem_node_hozon(Session& s, int caller);

}  // namespace kv::output
