// Where the steps of a printed NEi Nastran result begin and end, recorded by
// its first read so that a step read goes straight to them: line numbers and
// the byte offsets of the lines a read jumps to.
#pragma once

#include <cstdint>
#include <vector>

namespace kv::results {

struct NeiStepTables {
  static constexpr int kModes = 9000;   // eigenvector modes (data_iter entries)
  static constexpr int kBlocks = 2000;  // stress blocks of one family
  std::vector<std::uint64_t> mode_offset = std::vector<std::uint64_t>(kModes + 1, 0);
  std::vector<int> eiter_start = std::vector<int>(kBlocks + 1, 0), eiter_end = std::vector<int>(kBlocks + 1, 0);
  std::vector<int> niter_start = std::vector<int>(kBlocks + 1, 0), niter_end = std::vector<int>(kBlocks + 1, 0);
  std::vector<std::uint64_t> eiter_offset = std::vector<std::uint64_t>(kBlocks + 1, 0);
  std::vector<std::uint64_t> niter_offset = std::vector<std::uint64_t>(kBlocks + 1, 0);
};

}  // namespace kv::results
