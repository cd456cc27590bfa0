// One element's line of node temperatures, as the element temperature file
// and the element temperature lines of a stress deck write it.
#pragma once

#include <string>

#include "model/model_store.h"

namespace kv::model {

// Nodes of element row e that carry a temperature value: 8 when slots 7 and
// 8 both hold a number, else 4.
int temperature_nodes(const ModelStore& m, int e);

// Appends "0000012,2.0000E+1,...," for element row e: its number in seven
// digits, then node_vec column 4 of each node in nine characters, each with
// a comma. A node without a row gets no field; false then.
bool append_elem_temperature_line(ModelStore& m, int e, std::string& line);

}  // namespace kv::model
