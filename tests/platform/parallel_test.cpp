#include "platform/parallel.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace kv::platform {
namespace {

// worker_count() of a child process held to the first `cores` cores this one
// may use, as `taskset -c` holds a program; -1 when the child failed.
int workers_of_child_on(const std::vector<int>& allowed, int cores) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    for (int i = 0; i < cores; ++i) CPU_SET(allowed[static_cast<std::size_t>(i)], &mask);
    if (sched_setaffinity(0, sizeof mask, &mask) != 0) _exit(100);
    _exit(worker_count());
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(WorkerCount, FollowsTheCoresTheProcessMayRunOn) {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
  std::vector<int> allowed;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &mask)) allowed.push_back(c);
  const int all = static_cast<int>(allowed.size());
  EXPECT_EQ(worker_count(), std::min(all, 8));
  for (int cores : {1, 2, 3}) {
    if (cores > all) continue;
    SCOPED_TRACE(cores);
    EXPECT_EQ(workers_of_child_on(allowed, cores), cores);
  }
}

}  // namespace
}  // namespace kv::platform
