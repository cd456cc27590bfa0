// The batch panel's own actions that are not about its widgets: a slot's
// check box, and the Output menu's conversion of a heat result into a
// thermal-stress deck registered in the next run slot.
#pragma once

namespace kv {
struct Session;
}

namespace kv::solver {

// Check box k (1..8) set to checked: the slot's run choice, then the
// thermal-stress panel's check.
void cdata_Click(Session& s, int k, bool checked);

// "熱応力入力ファイルとして保存": the last result read becomes the stress
// deck after a question and is registered; the forced slot removal, when
// all eight slots are taken, runs only once the deck exists.
void output_3Click(Session& s);

}  // namespace kv::solver
