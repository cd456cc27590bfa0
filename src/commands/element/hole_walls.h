// The hole-wall command (管の外周): on a flat plate of four-node elements,
// the holes' boundary loops get numbered plate elements and a row of wall
// elements of height 3.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Node-count code of element row j: 2 with slot 3 or 4 empty, 4 with slot 5
// empty, else 4 raised to 5, 7 or 8 by slots 6, 7 and 8.
int deine_nm(const Session& s, int j);

// Drops the outer boundary of the four-node elements and, for each remaining
// loop from the one with the largest x + y/100 on, gives the plate elements
// of property 1 along it the loop number (99 down) and stands walls of
// property 101, type 2 on its edges, each edge with two new nodes 3.0 above.
int Npick_wa(Session& s, int i, int arg);

}  // namespace kv::commands
