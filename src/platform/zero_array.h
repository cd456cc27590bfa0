// Large arrays of plain values that take memory only as their pages are first
// written. They live in anonymous private mappings, which read as zero until
// touched; a range can be handed back to the kernel and reads as zero again.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace kv::platform {

// A mapping that holds `bytes` zero bytes ending exactly at an inaccessible
// page, so that a read past the end faults; an inaccessible page also lies in
// front. Null data when the mapping cannot be made.
struct ZeroPages {
  void* base = nullptr;   // start of the whole mapping, guards included
  std::size_t length = 0; // length of the whole mapping
  unsigned char* data = nullptr;
};
ZeroPages map_zero_pages(std::size_t bytes);
void unmap_zero_pages(ZeroPages& p);
// Bytes [p, p + n) read as zero afterwards; whole pages of a large range go
// back to the kernel instead of being written.
void zero_bytes(unsigned char* p, std::size_t n);

// Element types must be trivially copyable and all-zero bytes must be their
// value-initialised state (numbers, bools and arrays of them).
template <class T>
class ZeroArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  ZeroArray() = default;
  ZeroArray(const ZeroArray&) = delete;
  ZeroArray& operator=(const ZeroArray&) = delete;
  ZeroArray(ZeroArray&& o) noexcept : pages_(std::exchange(o.pages_, {})), n_(std::exchange(o.n_, 0)) {}
  ZeroArray& operator=(ZeroArray&& o) noexcept {
    if (this != &o) {
      release();
      pages_ = std::exchange(o.pages_, {});
      n_ = std::exchange(o.n_, 0);
    }
    return *this;
  }
  ~ZeroArray() { release(); }

  // n zero elements; false (and empty) when the memory cannot be mapped.
  bool allocate(std::size_t n) {
    release();
    if (n == 0) return true;
    if (n > static_cast<std::size_t>(-1) / 2 / sizeof(T)) return false;
    pages_ = map_zero_pages(n * sizeof(T));
    if (!pages_.data) return false;
    n_ = n;
    return true;
  }
  void release() {
    unmap_zero_pages(pages_);
    n_ = 0;
  }
  // Elements [first, first + count) back to zero, clipped to the array.
  void zero(std::size_t first, std::size_t count) {
    if (first >= n_) return;
    if (count > n_ - first) count = n_ - first;
    zero_bytes(pages_.data + first * sizeof(T), count * sizeof(T));
  }

  std::size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  T* data() { return reinterpret_cast<T*>(pages_.data); }
  const T* data() const { return reinterpret_cast<const T*>(pages_.data); }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T* begin() { return data(); }
  T* end() { return data() + n_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + n_; }

 private:
  ZeroPages pages_;
  std::size_t n_ = 0;
};

}  // namespace kv::platform
