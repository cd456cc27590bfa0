#include "platform/pages_ahead.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace kv::platform {

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

PagesAhead::~PagesAhead() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    stop_ = true;
    ranges_.clear();
  }
  cv_.notify_one();
  if (worker_.joinable()) worker_.join();
}

void PagesAhead::take_bytes(unsigned char* p, std::size_t n) {
  if (n == 0) return;
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (unsupported_ || stop_) return;
    ranges_.emplace_back(p, n);
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  }
  cv_.notify_one();
}

void PagesAhead::work() {
  static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  std::unique_lock<std::mutex> lock(mu_);
  for (;;) {
    cv_.wait(lock, [this] { return stop_ || !ranges_.empty(); });
    if (stop_) return;
    auto [p, n] = ranges_.front();
    ranges_.pop_front();
    lock.unlock();
    // The pages the range touches: every one lies in the table's mapping.
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t lo = a / page * page, hi = (a + n + page - 1) / page * page;
    // Taking a page fills it with zeros only where none is yet: rows the
    // reader is writing meanwhile keep what it wrote.
    const bool ok = madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_POPULATE_WRITE) == 0 || errno != EINVAL;
    lock.lock();
    if (!ok) {
      unsupported_ = true;
      ranges_.clear();
      return;
    }
  }
}

}  // namespace kv::platform
