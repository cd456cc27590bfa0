// Step changes of CalculiX results on the post-processing panel: the step
// brought into the first result rows and the item list rebuilt.
#pragma once

#include "formats/calculix/frd_reader.h"

namespace kv {
struct Session;
}

namespace kv::results {

// Step j of a CalculiX result (read again from the file unless it is the
// step held or the steps are held in memory), then its item list.
void data_set_Iter_CalculiX(Session& s, int j);

}  // namespace kv::results
