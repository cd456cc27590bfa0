// Constraints and loads as the view shows them: the constraint code of a node
// output card, the triangles that mark the fixed directions at their nodes,
// and the per-node load totals the deck readers ask for after a read.
// The entries themselves are in ModelStore::constraints (constraint_table.h).
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::app {

// The constraint code the template text of a node output card names for the
// current solver (NISA, ABAQUS/CalculiX inside a *BOUNDARY block, NASTRAN
// "spc"); 0 when it names none.
int define_ux_buf(const Session& s, std::string_view buf);

// [1..6]: the freedoms whose digit appears in the code.
std::array<bool, 7> define_ux(int nux);

// One filled triangle of a constraint mark, in pixels, colour $BBGGRR.
struct MarkTriangle {
  int colour;
  std::array<int, 2> apex, base1, base2;
};

inline constexpr int kMarkBlue = 0xFF0000, kMarkGreen = 0x008000, kMarkRed = 0x0000FF;

// The triangles of the constraint marks of the shown nodes in entry order
// (x blue, y green, z red); also shows or hides the constraint button. None
// without entries, during a run or while the button is released.
std::vector<MarkTriangle> constraint_triangles(Session& s);

// Presses (onk) or releases the constraint button and releases the
// input-information button.
void kousoku_on(Session& s, bool onk);

// Per-node totals of the load records (at most three records a node) after
// the records; shows the "Boundary" item and the load button when there are
// records. A record naming no node is skipped.
void set_kousoku_max(Session& s);

}  // namespace kv::app
