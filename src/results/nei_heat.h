// The printed output of an NEi Nastran heat-transfer run: the model from its
// grid-point, element and property tables (nodes no element uses dropped)
// and one temperature per node from its grid temperature table.
#pragma once

namespace kv {
struct Session;
}

namespace kv::results {

// Reads result_file from the start; node temperatures go to node_vec column 4.
void Read_Result_NEi_Heat(Session& s);

}  // namespace kv::results
