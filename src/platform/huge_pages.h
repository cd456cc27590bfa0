// Huge pages for a table that its size alone does not give them: one whose
// first rows are written at every run start, whatever the model.
#pragma once

#include <cstddef>

#include "platform/zero_array.h"

namespace kv::platform {

void ask_huge_pages(unsigned char* p, std::size_t n);

template <class T>
void ask_huge_pages(ZeroArray<T>& a) {
  ask_huge_pages(reinterpret_cast<unsigned char*>(a.data()), a.size() * sizeof(T));
}

}  // namespace kv::platform
