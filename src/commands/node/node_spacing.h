// Where the nodes lie that a fill or a copy places between two end values of
// one coordinate: uniform, geometric, symmetric or graded spacing. The
// positions go to the view's scratch column abs(axis) + 3 of node_xyz, rows
// 1.., from which the caller reads them before it writes any node.
#pragma once

#include "model/model_store.h"

namespace kv::commands {

// True when rows 1..rows of column abs(axis) + 3 exist (axis 1..3 or -1..-3).
bool spacing_fits(const model::ModelStore& m, int axis, long long rows);

// N fill values between a and b in rows 1..N and b itself in row N + 1.
// ratio 0 or +-1: uniform; > 0: first step / last step; < 0: symmetric from
// both ends, end step / middle step = |ratio|. False, with nothing written,
// when N < 1 or the rows do not fit.
bool Fill_Node_Fill_KX(model::ModelStore& m, int axis, int N, double a, double b, double ratio);

// One-sided graded spacing growing by |factor| from a; rows 1..N (and N + 1
// with M = 0 and a graded spacing). Returns M; the M >= 1 tail is not
// placed. Nothing is written when the rows do not fit.
int Fill_Node_Fill_kx3_ka(model::ModelStore& m, int axis, int N, int M, double a, double b, double factor);

// Two-sided graded spacing: |factor| grows the steps from a, rho = first step
// at b / first step at a. Rows 1..N. Returns the number of uniform middle
// steps (0 when uniform). Nothing is written when the rows do not fit.
int Fill_Node_Fill_kx3_Ry(model::ModelStore& m, int axis, int N, int M, double a, double b, double factor, double rho);

}  // namespace kv::commands
