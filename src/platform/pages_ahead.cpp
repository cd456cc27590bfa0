/*
 * Passes byte ranges from the calling thread to one worker through a queue guarded by mu_; the
 * first failed take ends the worker and turns later requests away.
 */
#include "platform/pages_ahead.h"

#include "platform/page_advice.h"

namespace kv::platform {

PagesAhead::~PagesAhead() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    stop_ = true;
    ranges_.clear();
  }
  cv_.notify_one();
  // Tables must stay allocated until this join, as the worker may still be inside take_pages.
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
  std::unique_lock<std::mutex> lock(mu_);
  for (;;) {
    cv_.wait(lock, [this] { return stop_ || !ranges_.empty(); });
    if (stop_) return;
    auto [p, n] = ranges_.front();
    ranges_.pop_front();
    // Unlocked so that take_bytes() need not wait for the kernel.
    lock.unlock();
    // Rows the reader is writing meanwhile keep what it wrote.
    const bool ok = take_pages(p, n);
    lock.lock();
    if (!ok) {
      unsupported_ = true;
      ranges_.clear();
      return;
    }
  }
}

}  // namespace kv::platform
