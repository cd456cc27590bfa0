// Work on long lists split over the machine's cores.
#pragma once

#include <functional>

namespace kv::platform {

// Threads worth starting for one split: the hardware threads, at most 8.
int worker_count();

// Splits [0, count) into `parts` nearly equal pieces and runs
// work(part, begin, end) for each, the calling thread taking piece 0;
// returns when all are done. work must touch only its own piece's data.
void run_parts(int parts, long long count, const std::function<void(int part, long long begin, long long end)>& work);

}  // namespace kv::platform
