#include "platform/parallel.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace kv::platform {

int worker_count() {
  const unsigned n = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(n, 1u, 8u));
}

Rounds rounds_for(long long items, int one_core_round) {
  // Below this, starting threads costs more than the lines do.
  constexpr long long kManyCores = 20000;
  constexpr int kPerCore = 4096;
  if (items < kManyCores) return {1, std::max(one_core_round, 1)};
  const int n = worker_count();
  return {n, n * kPerCore};
}

void run_parts(int parts, long long count, const std::function<void(int, long long, long long)>& work) {
  parts = static_cast<int>(std::clamp<long long>(parts, 1, std::max(1LL, count)));
  auto piece = [&](int p) { return count * p / parts; };
  std::vector<std::jthread> threads;
  threads.reserve(static_cast<std::size_t>(parts - 1));
  for (int p = 1; p < parts; ++p) threads.emplace_back([&work, p, b = piece(p), e = piece(p + 1)] { work(p, b, e); });
  work(0, 0, piece(1));
}

}  // namespace kv::platform
