// The element temperature file that carries a heat-transfer run's node
// temperatures (node_vec column 4) to the stress result of the same model:
// a line of source and label, the element count, then one line per element
// in element-number order with the temperature of each corner node.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::results {

// The file that belongs to the result path data. The finder (finder true)
// drops the stress-deck suffix for "_s.out" and ".frd" results.
std::string elem_temperature_name(const Session& s, const std::string& data, bool finder);

// Writes the file for the model in memory. An element node without a row
// sets err_flag and the file is not written (an old one stays).
void Output_elem_temp(Session& s, const std::string& data, const std::string& buft);

// The file of result data read back when it exists (with a notice for a
// stress result of the chain whose file is missing).
void Read_elem_temperature(Session& s, const std::string& data);

// The element count of line 2; with read_all the element lines are checked
// against the model and loaded into node_vec column 4.
int Read_elem_temperature_m(Session& s, const std::string& tdata, bool read_all);

}  // namespace kv::results
