// The result kind of a ".out" file (and of a file whose name gives no kind)
// from its content: NEi or ADS NASTRAN output, Marc output, NISA output.
#pragma once

namespace kv {
struct Session;
}

namespace kv::results {

// Refines solver_code[10] from the content of the result file of the
// contour state: NEi recognition below 20, then NISA recognition when the
// kind is below 11 or above 13.
void Result_type_Pro(Session& s);
// Sets the kind to 10, 11, 12, 20 or 0.
void Result_type_NEi_Pro(Session& s);
// May set the kind to 1, 2 or 3; warns when the NISA data were not made by
// this program.
void Result_type_NISA_Pro(Session& s);

}  // namespace kv::results
