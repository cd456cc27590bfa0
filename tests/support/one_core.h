// While it lives, the calling thread runs on the first processor it may use,
// so that the program's walks over long row lists take a single core; the
// threads it starts meanwhile inherit that.
#pragma once

#include <sched.h>

namespace kv::test {

class OneCore {
 public:
  explicit OneCore(bool on = true) : on_(on) {
    if (!on_) return;
    CPU_ZERO(&saved_);
    sched_getaffinity(0, sizeof saved_, &saved_);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &saved_)) {
        CPU_SET(c, &one);
        break;
      }
    sched_setaffinity(0, sizeof one, &one);
  }
  ~OneCore() {
    if (on_) sched_setaffinity(0, sizeof saved_, &saved_);
  }
  OneCore(const OneCore&) = delete;
  OneCore& operator=(const OneCore&) = delete;

 private:
  bool on_;
  cpu_set_t saved_;
};

}  // namespace kv::test
