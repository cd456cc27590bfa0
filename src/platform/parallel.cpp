#include "platform/parallel.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace kv::platform {

int worker_count() {
  // The cores this process may run on (taskset, a container's share), not
  // all the machine has: more threads than those only queue for them.
  cpu_set_t mask;
  CPU_ZERO(&mask);
  int n = sched_getaffinity(0, sizeof mask, &mask) == 0 ? CPU_COUNT(&mask) : 0;
  if (n < 1) n = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(n, 1, 8);
}

int parts_for_rows(long long rows) {
  constexpr long long kRowsForCores = 200000;
  return rows < kRowsForCores ? 1 : worker_count();
}

Rounds rounds_for(long long items, int one_core_round) {
  // Below this, starting threads costs more than the lines do.
  constexpr long long kManyCores = 20000;
  constexpr int kPerCore = 4096;
  if (items < kManyCores) return {1, std::max(one_core_round, 1)};
  const int n = worker_count();
  return {n, n * kPerCore};
}

namespace {

// The pieces' threads take small stacks: the C library keeps the stacks of
// ended threads for the next ones only while they total under 40 MB, and a
// split of 8 MB stacks gave them back and mapped them again at every call.
constexpr std::size_t kPieceStack = std::size_t{2} << 20;

struct Piece {
  const std::function<void(int, long long, long long)>* work = nullptr;
  int part = 0;
  long long begin = 0, end = 0;
  std::exception_ptr error;
};

void* run_piece(void* arg) {
  auto* p = static_cast<Piece*>(arg);
  try {
    (*p->work)(p->part, p->begin, p->end);
  } catch (...) {
    p->error = std::current_exception();
  }
  return nullptr;
}

}  // namespace

void run_parts(int parts, long long count, const std::function<void(int, long long, long long)>& work) {
  parts = static_cast<int>(std::clamp<long long>(parts, 1, std::max(1LL, count)));
  std::vector<Piece> pieces(static_cast<std::size_t>(parts));
  for (int p = 0; p < parts; ++p)
    pieces[static_cast<std::size_t>(p)] = {&work, p, count * p / parts, count * (p + 1) / parts, nullptr};
  std::vector<pthread_t> started;
  started.reserve(static_cast<std::size_t>(parts));
  pthread_attr_t attr;
  const bool sized = pthread_attr_init(&attr) == 0;
  if (sized) pthread_attr_setstacksize(&attr, kPieceStack);
  for (int p = 1; p < parts; ++p) {
    pthread_t id;
    // A thread that cannot start leaves its piece to this one.
    if (pthread_create(&id, sized ? &attr : nullptr, run_piece, &pieces[static_cast<std::size_t>(p)]) == 0)
      started.push_back(id);
    else
      run_piece(&pieces[static_cast<std::size_t>(p)]);
  }
  if (sized) pthread_attr_destroy(&attr);
  run_piece(&pieces[0]);
  for (pthread_t id : started) pthread_join(id, nullptr);
  for (const Piece& p : pieces)
    if (p.error) std::rethrow_exception(p.error);
}

}  // namespace kv::platform
