/*
 * Runs Refine_fin on small quad lists and checks that a quad with the same four nodes as an
 * earlier one, in whatever order, is dropped and the rows left are closed up. Each test fills
 * fin_int from row 1, corners in columns 1 to 4, and puts values in the same row of rows. The call
 * then returns the kept count and, given a string, writes the report.
 */
#include "heat/fin_repair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/boiler_tables.h"

namespace kv::heat {
namespace {

struct Case {
  const char* what;
  std::vector<std::array<int, 4>> quads;
  int kept;
  const char* report;
  std::vector<int> first_corners;  // of the kept rows
};

TEST(FinRepairTest, DropsLaterCopies) {
  // The overlap number fits a count of equal pairs, not of dropped rows: three equal quads give 3
  // (1-2, 1-3, 2-3) although only two of the four rows go.
  const Case cases[] = {
      {"none", {}, 0, "重なりなし　重なり数=0", {}},
      {"one", {{1, 2, 3, 4}}, 1, "重なりなし　重なり数=0", {1}},
      {"same nodes in another order",
       {{1, 2, 3, 4}, {3, 4, 1, 2}},
       1,
       "重なり=1　要素総数 (修正前_修正後)=(2_1)  ",
       {1}},
      {"three equal rows", {{5, 6, 7, 8}, {5, 6, 7, 8}, {5, 6, 7, 8}, {1, 2, 3, 4}}, 2,
       "重なり=3　要素総数 (修正前_修正後)=(4_2)  ", {5, 1}},
      {"hi differs", {{1, 2, 3, 4}, {1, 2, 3, 5}}, 2, "重なりなし　重なり数=0", {1, 1}},
      {"first corner 0 kept without duplicates", {{0, 2, 3, 4}, {1, 2, 3, 5}}, 2, "重なりなし　重なり数=0", {0, 1}},
      {"first corner 0 dropped with a duplicate elsewhere", {{0, 2, 3, 4}, {1, 2, 3, 5}, {5, 3, 2, 1}}, 1,
       "重なり=1　要素総数 (修正前_修正後)=(3_1)  ", {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoilerData b;
    int row = 0;
    for (const auto& q : c.quads) {
      ++row;
      for (int k = 0; k < 4; ++k) b.fin_int[static_cast<std::size_t>(row)][static_cast<std::size_t>(k + 1)] = q[static_cast<std::size_t>(k)];
      b.rows[static_cast<std::size_t>(row)] = {double(row), 10.0 * row, 100.0 * row};
    }
    std::string report;
    EXPECT_EQ(Refine_fin(b, row, &report), c.kept);
    EXPECT_EQ(report, c.report);
    for (std::size_t k = 0; k < c.first_corners.size(); ++k)
      EXPECT_EQ(b.fin_int[k + 1][1], c.first_corners[k]) << k;
  }
}

TEST(FinRepairTest, RowValuesMoveWithTheirQuads) {
  BoilerData b;
  const int quads[3][4] = {{1, 2, 3, 4}, {2, 3, 4, 6}, {4, 3, 2, 1}};
  for (int r = 1; r <= 3; ++r) {
    for (int k = 1; k <= 4; ++k) b.fin_int[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = quads[r - 1][k - 1];
    b.rows[static_cast<std::size_t>(r)] = {double(r), 0, 0};
  }
  // Row 3 is row 1 reversed and goes; row 2 shares just three nodes with them and stays. The -4
  // checked below is the dropped row's first corner with its sign turned.
  EXPECT_EQ(Refine_fin(b, 3, nullptr), 2);
  EXPECT_DOUBLE_EQ(b.rows[1].a, 1);
  EXPECT_DOUBLE_EQ(b.rows[2].a, 2);
  EXPECT_EQ(b.fin_int[2][4], 6);
  EXPECT_EQ(b.fin_int[3][1], -4);  // rows past the kept ones keep their contents
}

}  // namespace
}  // namespace kv::heat
