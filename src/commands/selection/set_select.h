// Selection from named node and element sets: the setfrom form of the node
// and element selection commands, and the search for a shifted element that
// the set commands use as well.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// "節点選択,mode,setfrom,name,option,..." (ib 1) or its element form (ib 2):
// all, the first or last members of the set, shifted and repeated, combined
// with the script selection by the mode; or the set renamed.
void Set_NEset_from_2(Session& s, int i, int ib);

// Selects the first element, in list order, that is not selected yet, has
// as many nodes as element row e_num and whose nodes are e_num's node numbers
// plus shift (4- and 8-node elements also walked the other way round).
// True when one was selected.
bool esel_shift(Session& s, int e_num, int shift);

}  // namespace kv::commands
