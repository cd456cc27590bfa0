// The property, material and type number commands (属性番号 / real,
// 材料番号 / mat, 要素タイプ番号 / typ): the numbers new elements receive,
// a number written into a range, the last N or the selected elements, the
// exchange of two numbers, and the hand-over to the reordering.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Handler for line i; `kpr` is the attribute column 1 property, 2 material,
// 3 type. Returns i.
int Set_Elem_Pro(Session& s, int i, int kpr);

// The exchange form "A,B,rev,all|sall[,2]" of attribute column kpr.
void Set_Elem_Pro_rev(Session& s, int i, int kpr);

}  // namespace kv::commands
