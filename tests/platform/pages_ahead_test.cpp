#include "platform/pages_ahead.h"

#include "platform/page_advice.h"

#include <gtest/gtest.h>

#include <array>

namespace kv::platform {
namespace {

using Row = std::array<double, 7>;

// Rows written while their pages, and those of the rows ahead, are taken on
// the other thread keep what was written; rows never written stay zero,
// also after a jump (sparse numbers) and at the table's end.
TEST(PagesAhead, RowsWrittenMeanwhileKeepTheirValuesAndTheOthersStayZero) {
  const std::size_t n = 300000;
  ZeroArray<Row> a;
  ASSERT_TRUE(a.allocate(n));
  {
    PagesAhead pages;
    RowsAhead ahead(1000);
    auto write = [&](std::size_t r) {
      ahead.at(pages, a, r);
      a[r].fill(static_cast<double>(r));
    };
    for (std::size_t r = 1; r <= 100000; ++r) write(r);
    for (std::size_t r = 250000; r < n; ++r) write(r);
  }
  std::size_t wrong = 0;
  for (std::size_t r = 0; r < n; ++r) {
    const bool written = (r >= 1 && r <= 100000) || r >= 250000;
    Row want{};
    if (written) want.fill(static_cast<double>(r));
    wrong += a[r] != want;
  }
  EXPECT_EQ(wrong, 0u);
}

// Blocks shorter than half a step take nothing ahead, wherever they start
// below it; a longer one does.
TEST(PagesAhead, OnlyRowsPastHalfAStepAreTakenAhead) {
  ZeroArray<Row> a;
  ASSERT_TRUE(a.allocate(5000));
  const struct {
    std::size_t first, last;
    bool started;
  } cases[] = {{0, 499, false}, {1, 499, false}, {300, 499, false}, {0, 500, true}, {700, 800, true}};
  for (const auto& c : cases) {
    PagesAhead pages;
    RowsAhead ahead(1000);
    for (std::size_t r = c.first; r <= c.last; ++r) {
      ahead.at(pages, a, r);
      a[r][0] = 1.0;
    }
    EXPECT_EQ(pages.started(), c.started) << c.first << ".." << c.last;
  }
}

// Pages taken on several cores, from a range not on a page boundary, keep
// the rows written before and read zero elsewhere; the rows can be written.
TEST(PagesAhead, PagesTakenOnTheCoresKeepWhatWasWritten) {
  const std::size_t n = 400000;  // about 22 MB: many 2 MB blocks
  ZeroArray<Row> a;
  ASSERT_TRUE(a.allocate(n));
  for (std::size_t r = 0; r < n; r += 9999) a[r].fill(static_cast<double>(r));
  take_pages_on_cores(a, 3, n - 7);  // false on a kernel that cannot: nothing changes then
  take_pages_on_cores(a, n - 5, 100);  // clipped at the end
  std::size_t wrong = 0;
  for (std::size_t r = 0; r < n; ++r) {
    Row want{};
    if (r % 9999 == 0) want.fill(static_cast<double>(r));
    wrong += a[r] != want;
    a[r][0] = 1.0;
  }
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace kv::platform
