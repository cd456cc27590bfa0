// Bar elements made on the edges of the selected hexahedra or quadrilaterals.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Script command: item 4 gives the mode (empty 8, "edge" -8, else 8 or -8).
void elem_copy_hexa_bar(Session& s, int i);
// Bars on the edges of the selected elements: |kx| 8 hexahedra, 4
// quadrilaterals; kx < 0 keeps only the edges of one selected element.
// Reports on line i; refuses when the edges do not fit the work rows.
void elem_copy_hexa_barb(Session& s, int i, int kx);

}  // namespace kv::commands
