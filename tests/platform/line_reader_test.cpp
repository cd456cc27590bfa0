#include "platform/line_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace kv::platform {
namespace {

std::vector<std::string> all_lines(LineReader& r) {
  std::vector<std::string> out;
  for (std::string line; r.next(line);) out.push_back(line);
  return out;
}

// Files of every size about the read blocks give their lines whole, with the
// offset of each, and one reader reads a small file after a large one and
// the reverse.
TEST(LineReader, FilesOfAnySizeGiveTheirLines) {
  test::TempDir d;
  LineReader r;
  for (std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 65535u, 65536u, 65537u, 200001u, 5u, 131072u}) {
    std::string bytes;
    std::vector<std::string> want;
    std::vector<std::uint64_t> offsets;
    for (std::size_t k = 0; bytes.size() < size; ++k) {
      offsets.push_back(bytes.size());
      std::string line(k % 7 == 3 ? 5000 : k % 5, static_cast<char>('a' + k % 26));
      const std::string end = k % 3 == 0 ? "\r\n" : "\n";
      std::string piece = line + end;
      if (bytes.size() + piece.size() > size) {
        line = (line + end).substr(0, size - bytes.size());
        piece = line;
        if (!line.empty() && line.back() == '\r') line.pop_back();
      }
      bytes += piece;
      want.push_back(line);
    }
    test::write_all(d / "f.txt", bytes);
    ASSERT_TRUE(r.open(d / "f.txt"));
    for (std::size_t k = 0;; ++k) {
      const std::uint64_t at = r.offset();
      std::string line;
      if (!r.next(line)) {
        EXPECT_EQ(k, want.size()) << size;
        break;
      }
      ASSERT_LT(k, want.size()) << size;
      EXPECT_EQ(at, offsets[k]) << size;
      EXPECT_EQ(line, want[k]) << size;
    }
  }
}

// Lines written after the file was opened are read too.
TEST(LineReader, ReadsWhatIsAddedAfterOpening) {
  test::TempDir d;
  test::write_all(d / "grow.txt", "first\n");
  LineReader r;
  ASSERT_TRUE(r.open(d / "grow.txt"));
  {
    std::ofstream(d / "grow.txt", std::ios::app) << std::string(10000, 'x') << "\nlast\n";
  }
  EXPECT_EQ(all_lines(r), (std::vector<std::string>{"first", std::string(10000, 'x'), "last"}));
}

}  // namespace
}  // namespace kv::platform
