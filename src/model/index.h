// The model keeps counts and numbers as int; containers are indexed by
// std::size_t. One cast for every file that indexes with them.
#pragma once

#include <cstddef>

namespace kv {

constexpr std::size_t z(int i) { return static_cast<std::size_t>(i); }

}  // namespace kv
