#include "platform/zero_array.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <unistd.h>

namespace kv::platform {
namespace {

using Row = std::array<double, 7>;

TEST(ZeroArray, StartsZeroAndZeroesRangesWhateverTheirEdges) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  ZeroArray<Row> a;
  const std::size_t n = 200000;  // several megabytes: large ranges go back as pages
  ASSERT_TRUE(a.allocate(n));
  ASSERT_EQ(a.size(), n);
  EXPECT_EQ(a[0], Row{});
  EXPECT_EQ(a[n - 1], Row{});
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.data()) % alignof(Row), 0u);
  // Small, page-straddling and large ranges; the rows either side stay.
  struct Case { std::size_t first, count; };
  for (Case c : {Case{1, 3}, Case{page / sizeof(Row) - 2, 5}, Case{7, 150000}, Case{n - 9000, 9000}}) {
    for (auto& r : a) r.fill(1.5);
    a.zero(c.first, c.count);
    for (std::size_t i : {c.first, c.first + c.count / 2, c.first + c.count - 1}) EXPECT_EQ(a[i], Row{}) << c.first;
    if (c.first > 0) {
      EXPECT_EQ(a[c.first - 1][6], 1.5) << c.first;
    }
    if (c.first + c.count < n) {
      EXPECT_EQ(a[c.first + c.count][0], 1.5) << c.first;
    }
    std::size_t zero_rows = 0;
    for (const auto& r : a) zero_rows += r == Row{};
    EXPECT_EQ(zero_rows, c.count) << c.first;
  }
  a.zero(n - 2, 100);  // clipped at the end
  EXPECT_EQ(a[n - 1], Row{});
  a.zero(n, 5);
}

// A range with few taken pages is cleared in place, one with many is given
// back; both read as zero, some pages taken or not, and the values beside stay.
TEST(ZeroArray, ClearsFewOrManyTakenPagesAlike) {
  const std::size_t n = std::size_t{6} << 20;  // 48 MB of doubles
  for (std::size_t written : {std::size_t{3000}, n / 3, n}) {
    ZeroArray<double> a;
    ASSERT_TRUE(a.allocate(n));
    for (std::size_t i = 0; i < written; i += 7) a[i] = 2.5;
    a[n - 1] = 4.0;
    a.zero(1, n - 2);
    EXPECT_EQ(a[0], 2.5) << written;
    EXPECT_EQ(a[n - 1], 4.0) << written;
    std::size_t left = 0;
    for (std::size_t i = 1; i + 1 < n; ++i) left += a[i] != 0;
    EXPECT_EQ(left, 0u) << written;
    a[7] = 1.0;  // and are written again
    EXPECT_EQ(a[7], 1.0);
  }
}

TEST(ZeroArray, MovesAndReleases) {
  ZeroArray<int> a;
  ASSERT_TRUE(a.allocate(10));
  a[9] = 4;
  ZeroArray<int> b = std::move(a);
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(b[9], 4);
  ASSERT_TRUE(b.allocate(3));  // a new allocation starts from zero again
  EXPECT_EQ(b.size(), 3u);
  EXPECT_EQ(b[2], 0);
  b.release();
  EXPECT_TRUE(b.empty());
  EXPECT_TRUE(b.allocate(0));
  EXPECT_EQ(b.begin(), b.end());
}

TEST(ZeroArray, SizesTheMachineCannotMapAreRefused) {
  ZeroArray<double> a;
  EXPECT_FALSE(a.allocate(std::size_t{1} << 60));  // beyond the address space
  EXPECT_FALSE(a.allocate(static_cast<std::size_t>(-1) / 4));  // bytes would overflow
  EXPECT_TRUE(a.empty());
}

TEST(ZeroArrayDeathTest, AReadPastTheEndFaults) {
  ZeroArray<int> a;
  ASSERT_TRUE(a.allocate(1000));
  volatile int* p = a.data();
  EXPECT_DEATH((void)p[1000], "");
}

}  // namespace
}  // namespace kv::platform
