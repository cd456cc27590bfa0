// The result of a CalculiX run: its input deck into the model, the ".frd"
// file over it, the element temperatures of a heat-to-stress chain and the
// item list of the last step.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// Reads result_file (kind 40). A missing deck, or a heat mesh and element
// temperature file that disagree with each other or with the deck, are
// reported and leave the model empty or holding only the deck.
void Read_Result_CalculiX(Session& s);

}  // namespace kv::app
