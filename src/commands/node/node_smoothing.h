// Grid smoothing: the interior nodes of a patch numbered row by row (step
// inside a row, a fixed offset between rows) are moved towards the average
// of their four grid neighbours by over-relaxed Jacobi sweeps in two
// coordinates; boundary rows and columns stay fixed.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// The command: items 1 n1, 2 n2, 3 step, 4 rows, 5 row offset, 6..11 the
// pattern-3 form, sweeps, relaxation factor and axis letters.
void set_poason(Session& s, int i);

// The sweeps over the grid n1 + step*col + add*row (rows 0..ngen-1); axes
// 1..3; letter_item the item that named the axes (0 none), so that items 7
// and 10 are read as sweeps and factor only when they are not it.
void poason_mesh(Session& s, int i, int n1, int n2, int step, int ngen, int add, int axis1, int axis2, int letter_item);

}  // namespace kv::commands
