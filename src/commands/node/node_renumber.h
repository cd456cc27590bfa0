// Node number compression (節点番号圧縮): the selected nodes get evenly spaced
// new numbers and the element slots follow.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

int Set_Ncompress(Session& s, int i, int arg);
// The word 節点番号: compresses only when item 3 begins "comp" or "ncomp".
int set_node_num(Session& s, int i, int arg);

}  // namespace kv::commands
