// Node fills: nodes placed between two nodes (straight, or on the helix or
// arc of a cylindrical system) with uniform, geometric, symmetric or graded
// spacing, optionally repeated on shifted numbers with elements between the
// rows; and the fill along a chain of consecutively numbered nodes by arc
// length.
#pragma once

namespace kv {
struct Session;
}

namespace kv::model {
struct ModelStore;
}

namespace kv::commands {

// The node fill command of script line i.
void Set_Node_Fill(Session& s, int i);

// Fill along the chain of nodes c1 < c2 (every number between must exist):
// a copy of c1 numbered `first`, N interior nodes and a copy of c2, numbered
// on with `inc` in path order. ratio > 0: first step / last step; ratio < 0:
// symmetric, end step / middle step = |ratio|. Writes one message.
void Set_Node_Fill_Nsou(Session& s, int i, int c1, int c2, int N, int first, int inc, double ratio);

// One-sided graded positions of one axis in the fill rows 1..N (columns 4..6
// of the node rows): K = N + 1 - M steps growing by r away from the wall end
// (a, or b with from_b), then M uniform steps. With M = 0 the plain grading.
void graded_one_sided(model::ModelStore& m, int axis, int N, int M, double a, double b, double r, bool from_b);

// The count M of uniform middle steps on each side, from item 11 (M) or the
// total of item 12 (T), with the fill's messages for a wrong total.
int middle_uniform_count(Session& s, int i, int N, int M, int T, bool outline_wording);

}  // namespace kv::commands
