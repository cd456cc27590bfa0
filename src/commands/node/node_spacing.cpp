/*
 * Places rows of positions between two ends a and b, evenly or with steps in geometric
 * progression, in the scratch columns 4..6 of node_xyz. The fillers check their highest row with
 * spacing_fits before they write, then size the first step from the sum of the series so that the
 * steps add up to b - a.
 */
#include "commands/node/node_spacing.h"

#include <cmath>
#include <cstdlib>

namespace kv::commands {

namespace {

constexpr double kSame = 1e-16;

// 1 + r + ... + r^(k-1).
double geo_sum(double r, int k) { return r == 1.0 ? k : (std::pow(r, k) - 1.0) / (r - 1.0); }

// A view of one node_xyz column that writes straight into the model, with no bounds check.
struct Column {
  model::ModelStore& m;
  std::size_t c;
  double& operator[](long long row) { return m.node_xyz[static_cast<std::size_t>(row)][c]; }
};

// Axis 1..3 maps to column 4..6 and the sign is dropped, so -2 and 2 both give column 5.
Column column(model::ModelStore& m, int axis) { return {m, static_cast<std::size_t>(std::abs(axis) + 3)}; }

void uniform(Column col, int N, double a, double b) {
  for (int i = 1; i <= N; ++i) col[i] = a + (b - a) / (N + 1) * i;
}

}  // namespace

bool spacing_fits(const model::ModelStore& m, int axis, long long rows) {
  const int ax = std::abs(axis);
  return ax >= 1 && ax <= 3 && rows >= 0 && rows < static_cast<long long>(m.node_xyz.size());
}

bool Fill_Node_Fill_KX(model::ModelStore& m, int axis, int N, double a, double b, double ratio) {
  if (N < 1 || !spacing_fits(m, axis, static_cast<long long>(N) + 1)) return false;
  Column row = column(m, axis);
  if (std::fabs(b - a) < kSame) {
    for (int i = 1; i <= N + 1; ++i) row[i] = a;
    return true;
  }
  // A ratio of 0 would divide by zero below, and 1 or -1 would make h equal 1 and the step
  // formulas 0 / 0.
  if (std::fabs(ratio) == 1.0 || ratio == 0.0) {
    for (int i = 1; i <= N + 1; ++i) row[i] = b * i / (N + 1) + a * (N - i + 1) / (N + 1);
    return true;
  }
  const double g = 1.0 / std::fabs(ratio);
  if (ratio > 0) {
    // N + 1 steps m, m h, ..., m h^N from a to b.
    const double h = std::pow(g, 1.0 / N);
    double step = (b - a) * (h - 1.0) / (std::pow(h, N + 1) - 1.0);
    row[1] = a + step;
    for (int i = 2; i <= N; ++i) {
      step *= h;
      row[i] = row[i - 1] + step;
    }
  } else {
    // Steps change by h from both ends towards the middle.
    int c;
    double h, l;
    if (N % 2 == 1) {
      c = (N + 1) / 2;
      h = std::pow(g, 1.0 / c);
      l = (b - a) * 0.5 * (h - 1.0) / (std::pow(h, c) - 1.0);
    } else {
      c = N / 2;
      h = std::pow(g, 1.0 / c);
      l = (b - a) / (2.0 * geo_sum(h, c) + std::pow(h, c));
    }
    // With ratio -0.25 and N = 4 over a length of 10, h is 2 and the rows are 1, 3, 7, 9, with a
    // middle step of 4. For odd N both sides meet in the middle row.
    double s = 0.0;
    for (int i = 1; i <= c; ++i) {
      s += l;
      l *= h;
      row[i] = a + s;
      row[N - i + 1] = b - s;
    }
  }
  // Set directly, so the end is exactly b, free of the summed rounding.
  row[N + 1] = b;
  return true;
}

int Fill_Node_Fill_kx3_ka(model::ModelStore& m, int axis, int N, int M, double a, double b, double factor) {
  const double r = std::fabs(factor);
  const bool flat = std::fabs(b - a) < kSame || r == 1.0;
  const long long K = static_cast<long long>(N) - M + 1;
  const long long rows = flat ? N : K;
  if (N < 1 || !spacing_fits(m, axis, rows)) return M;
  Column row = column(m, axis);
  if (flat) {
    uniform(row, N, a, b);
    return M;
  }
  // For r = 2, K = 4 and a length of 15 the sum is 15, so the steps are 1, 2, 4, 8 and row K lands
  // on b.
  double step = (b - a) / geo_sum(r, static_cast<int>(K));
  double x = a;
  for (long long i = 1; i <= K; ++i) {
    x += step;
    row[i] = x;
    step *= r;
  }
  return M;
}

int Fill_Node_Fill_kx3_Ry(model::ModelStore& m, int axis, int N, int M, double a, double b, double factor, double rho) {
  if (N < 1 || !spacing_fits(m, axis, N)) return 0;
  Column row = column(m, axis);
  const double r = std::fabs(factor);
  // K graded steps from either end and U equal ones between them make N + 1 in all: N = 7, M = 1
  // gives 3 + 2 + 3.
  const int K = N % 2 == 1 ? (N + 1) / 2 - M : N / 2 - M;
  const int U = N % 2 == 1 ? 2 * M : 2 * M + 1;
  // A tail that leaves no graded step, or a side ratio that is no ratio,
  // falls back to the uniform spacing rather than to NaN positions.
  if (r == 1.0 || std::fabs(b - a) < kSame || K < 1 || !(rho > 0.0)) {
    uniform(row, N, a, b);
    return 0;
  }
  // The far side starts at rho times the near step; this factor brings both sides to the same
  // size, t * r^K, after K steps, which is also the middle step.
  const double r2 = r * std::pow(1.0 / rho, 1.0 / K);
  const double den = geo_sum(r, K) + rho * geo_sum(r2, K) + U * std::pow(r, K);
  double t = (b - a) / den, u = t * rho;
  double x = a, y = b;
  for (int i = 1; i <= K; ++i) {
    x += t;
    y -= u;
    row[i] = x;
    row[N - i + 1] = y;
    t *= r;
    u *= r2;
  }
  for (int i = 1; i <= U - 1; ++i) row[K + i] = (x * (U - i) + y * i) / U;
  return U;
}

}  // namespace kv::commands
