// Work on long lists split over the machine's cores.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace kv::platform {

// Threads worth starting for one split: the cores the process may run on
// (its affinity mask), at most 8.
int worker_count();

// How a list of `items` is walked in rounds with the window let through
// between them: one core in rounds of `one_core_round` for short lists, all
// cores in rounds of 4,096 items each from 20,000 items on.
struct Rounds {
  int workers = 1;
  int size = 1;
};
Rounds rounds_for(long long items, int one_core_round);

// Pieces a walk over `rows` rows is split in: one below 200,000 rows, where
// starting threads costs more than the rows do, else worker_count().
int parts_for_rows(long long rows);

// Splits [0, count) into `parts` nearly equal pieces and runs
// work(part, begin, end) for each, the calling thread taking piece 0;
// returns when all are done, throwing the first piece's exception, if any,
// again. work must touch only its own piece's data.
void run_parts(int parts, long long count, const std::function<void(int part, long long begin, long long end)>& work);

// run_parts for a walk that gathers a result per piece: walk(state, begin,
// end) fills a copy of seed of its own, which is stored only when the piece
// is done, so that no core writes the cache lines another core writes. The
// pieces' states in row order (seed for a piece left empty), for the caller
// to fold.
template <class T, class Walk>
std::vector<T> walk_pieces(int parts, long long count, const T& seed, const Walk& walk) {
  std::vector<T> out(static_cast<std::size_t>(parts < 1 ? 1 : parts), seed);
  run_parts(static_cast<int>(out.size()), count, [&](int part, long long begin, long long end) {
    T own = seed;
    walk(own, begin, end);
    out[static_cast<std::size_t>(part)] = std::move(own);
  });
  return out;
}

}  // namespace kv::platform
