// Advice to the kernel about the pages of zero tables: huge pages for a table
// that its size alone does not give them, and pages taken in one call
// instead of one fault each.
#pragma once

#include <cstddef>

#include "platform/zero_array.h"

namespace kv::platform {

// For a table whose first rows are written at every run start, whatever the
// model.
void ask_huge_pages(unsigned char* p, std::size_t n);
template <class T>
void ask_huge_pages(ZeroArray<T>& a) {
  ask_huge_pages(reinterpret_cast<unsigned char*>(a.data()), a.size() * sizeof(T));
}

// The pages of bytes [p, p + n) of a table are taken now, zero where nothing
// was written yet; contents stay as they are. False when the kernel cannot
// take pages on request (before Linux 5.14): they are then taken at their
// first write as always.
bool take_pages(unsigned char* p, std::size_t n);
template <class T>
bool take_pages(ZeroArray<T>& a, std::size_t first, std::size_t count) {
  if (first >= a.size()) return true;
  if (count > a.size() - first) count = a.size() - first;
  return take_pages(reinterpret_cast<unsigned char*>(a.data() + first), count * sizeof(T));
}

// As take_pages, a long range cut at 2 MB blocks and taken on several cores:
// the kernel's zeroing of the new pages runs on all of them.
bool take_pages_on_cores(unsigned char* p, std::size_t n);
template <class T>
bool take_pages_on_cores(ZeroArray<T>& a, std::size_t first, std::size_t count) {
  if (first >= a.size()) return true;
  if (count > a.size() - first) count = a.size() - first;
  return take_pages_on_cores(reinterpret_cast<unsigned char*>(a.data() + first), count * sizeof(T));
}

// Room for n elements in a vector or string about to be written whole, its
// pages taken now: one call instead of a fault a page. Room it has already
// costs nothing.
template <class V>
void reserve_taken(V& v, std::size_t n) {
  if (v.capacity() >= n) return;
  v.reserve(n);
  take_pages(reinterpret_cast<unsigned char*>(v.data()), v.capacity() * sizeof(*v.data()));
}

}  // namespace kv::platform
