// What the parameter window and parameter files do with the named
// parameters: the file suffix, the parameter box lines and the values the
// box warns about.
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {

// Parameter file name line: item 1 the suffix ("-name.txt" / "_name.csv"),
// item 4 an optional 1 that keeps the previous suffix's file.
void Define_param(Session& s, int i);

// Parameter change line of group kx: item 1 the caption, items 2..11 the
// parameters of cells 1..10, item 12 the number of cells.
void Set_Combob(Session& s, int i, int kx);

// Replacement and warning line: one of items 1 and 2 a parameter of the
// parameter box, the other the value it is to take (either may be abs(...)).
void Set_Tikan(Session& s, int i);

}  // namespace kv::script
