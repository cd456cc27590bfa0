// The named node and element sets: names, kinds, post-processing marks and
// one membership bitset per set. The bitsets are mapped at allocation and
// take memory only where members are written, so a reset touches only the
// sets that were in use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zero_array.h"

namespace kv::model {

// A name beginning or ending with "temp" (ASCII case folded): such a set is
// never protected by the upkeep and does not count for set_max.
bool is_temp_set_name(std::string_view name);

struct SetStore {
  int set_capacity = 0;
  int set_count = 0;
  std::vector<std::string> set_name;  // [1..set_capacity + 1]
  std::vector<int> set_kind;          // 1 node set, 2 element set
  std::vector<char> set_mark;         // written to the parameter file

  // Sets 1..capacity over membership rows 0..rows - 1, all empty; false
  // when the memory cannot be mapped (the store is then empty).
  bool allocate(int capacity, std::size_t rows);
  void release();
  std::size_t rows() const { return rows_; }

  bool valid(int j) const { return j >= 1 && j <= sets_; }
  int kind(int j) const { return valid(j) ? set_kind[static_cast<std::size_t>(j)] : 0; }
  const std::string& name(int j) const;

  bool member(int j, std::size_t r) const {
    if (!valid(j) || r >= rows_) return false;
    return (bits_[word(j, r)] >> (r & 63)) & 1u;
  }
  void set_member(int j, std::size_t r, bool v);
  // Rows first..last (clipped) leave set j.
  void clear_members(int j, std::size_t first, std::size_t last);
  // Member rows of set j among first..last, in row order.
  std::vector<int> members(int j, int first, int last) const;
  // The highest member row of set j, 0 when it has none.
  int last_member(int j) const;

  // The first set whose name equals name, ASCII letters without case; -1
  // when none does, -2 for an empty name.
  int find(std::string_view name) const;
  // A new set after the last one (name, kind, no mark, no members); 0 when
  // the store is full.
  int add(std::string_view name, int kind);

  // The run reset: no set, every bitset that was written back to zero.
  void reset();

 private:
  // One mapping for every set, words_ words a set from set 1 on: the run
  // reset gives the written sets back in one call.
  platform::ZeroArray<std::uint64_t> bits_;
  std::size_t rows_ = 0, words_ = 0;
  int sets_ = 0;
  std::size_t word(int j, std::size_t r) const { return static_cast<std::size_t>(j) * words_ + (r >> 6); }
  int written_ = 0;  // highest set whose bits may be non-zero
  void touch(int j) {
    if (j > written_) written_ = j;
  }
};

// The kinds text: one digit per marked set in set order (1 node, 2 element).
std::string NEset_to_12NE(const SetStore& st);

}  // namespace kv::model
