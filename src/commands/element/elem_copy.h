// The element copy command (要素コピー / elemcopy): copies of the last N
// elements, of an element range or of the selected elements with a node
// number increment and a node order; the in-place node shift (nshift) and
// the element number shift (eshift).
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Copy of the last N elements or of a range; `shift` 1 for the nshift form
// (item 1 counts as 1). Returns i.
int Set_Elem_Copy(Session& s, int i, int shift);
// Copy of the selected elements (item 3 sall); `shift` as above.
int Set_Elem_Copys(Session& s, int i, int shift);
// Element numbers raised by item 2 (all numbered by row first). `arg` is
// not used.
int Set_Elem_Copy_eshift(Session& s, int i, int arg);

}  // namespace kv::commands
