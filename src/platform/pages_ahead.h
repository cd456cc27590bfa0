// Pages of zero tables taken on a thread of its own, ahead of a reader that
// fills rows in order: the kernel's zeroing of new pages (a quarter to a
// third of reading a large deck) then runs beside the reading instead of
// inside it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/zero_array.h"

namespace kv::platform {

class PagesAhead {
 public:
  PagesAhead() = default;
  PagesAhead(const PagesAhead&) = delete;
  PagesAhead& operator=(const PagesAhead&) = delete;
  // Waits for the range being taken; ranges not begun are dropped.
  ~PagesAhead();

  // Elements [first, first + count) of a, clipped to it, are taken in the
  // order asked. Never waits; contents are not changed (a page already
  // written stays as it is).
  template <class T>
  void take(ZeroArray<T>& a, std::size_t first, std::size_t count) {
    if (first >= a.size()) return;
    if (count > a.size() - first) count = a.size() - first;
    take_bytes(reinterpret_cast<unsigned char*>(a.data() + first), count * sizeof(T));
  }
  // Whether a range was ever asked for (the thread was started).
  bool started() const { return worker_.joinable(); }

 private:
  void take_bytes(unsigned char* p, std::size_t n);
  void work();

  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::pair<unsigned char*, std::size_t>> ranges_;
  bool stop_ = false;
  bool unsupported_ = false;
  std::thread worker_;  // started at the first range
};

// Rows of one table taken a step ahead of the row being written. The first
// step is written without help: a short block (most decks) starts no thread,
// which would cost more than the few pages it takes.
class RowsAhead {
 public:
  explicit RowsAhead(std::size_t step) : step_(step), front_(step) {}
  template <class T>
  void at(PagesAhead& pages, ZeroArray<T>& a, std::size_t row) {
    if (row < step_ / 2) return;
    // A jump (sparse numbers) takes nothing between.
    if (front_ + 2 * step_ < row) front_ = row;
    while (front_ < row + 2 * step_ && front_ < a.size()) {
      pages.take(a, front_, step_);
      front_ += step_;
    }
  }

 private:
  std::size_t step_;
  std::size_t front_;
};

}  // namespace kv::platform
