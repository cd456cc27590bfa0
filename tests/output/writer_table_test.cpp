// The output plan's element writers gathered from each format's writer:
// each code found once, the rows' formats and kinds as the cards need.
#include "formats/writer_table.h"

#include <gtest/gtest.h>

#include <set>

#include "session/session.h"
#include "support/test_support.h"

namespace kv::output {
namespace {

TEST(WriterTable, EachCodeOnce) {
  std::set<int> codes;
  for (const WriterRow& w : kWriters) {
    EXPECT_TRUE(codes.insert(w.code).second) << w.code;
    EXPECT_EQ(writer_of_code(w.code), &w) << w.code;
    EXPECT_NE(w.write, nullptr) << w.code;
  }
  EXPECT_EQ(codes.size(), 24u);
  EXPECT_EQ(writer_of_code(121), nullptr);  // the heat boundary conditions are no format
  EXPECT_EQ(writer_of_code(1), nullptr);
}

TEST(WriterTable, RowsOfCodes) {
  const struct {
    int code;
    model::Format kind;
    int nastran_kind;
    int dataset;
    bool ansi;
  } cases[] = {
      {19, model::Format::Nastran, 8, 0, false},  {23, model::Format::Nastran, 6, 0, false},
      {24, model::Format::Nastran, 15, 0, false}, {29, model::Format::Nastran, 10, 0, false},
      {20, model::Format::Unv, 0, 0, true},       {70, model::Format::Unv, 0, 2412, false},
      {2452, model::Format::Unv, 0, 2452, false}, {51, model::Format::Stl, 0, 0, true},
      {60, model::Format::Marc, 0, 0, false},     {72, model::Format::FluentMesh, 0, 0, false},
      {1002, model::Format::Dxf, 0, 0, false},    {52, model::Format::Elf, 0, 0, false},
  };
  for (const auto& c : cases) {
    const WriterRow* w = writer_of_code(c.code);
    ASSERT_NE(w, nullptr) << c.code;
    EXPECT_EQ(w->kind, c.kind) << c.code;
    EXPECT_EQ(w->nastran_kind, c.nastran_kind) << c.code;
    EXPECT_EQ(w->dataset, c.dataset) << c.code;
    EXPECT_EQ(w->ansi, c.ansi) << c.code;
  }
}

// Every session hands the plan the whole table, and the plan finds each
// code's row in it.
TEST(WriterTable, SessionHandsTheTableDown) {
  test::TempDir d;
  platform::HeadlessUiHost ui;
  Session s{ui, d.path()};
  EXPECT_EQ(s.part<Writers>().rows.data(), kWriters.data());
  EXPECT_EQ(s.part<Writers>().rows.size(), kWriters.size());
  for (const PlanRow& r : kPlanRows) EXPECT_EQ(writer_of(s, r.name), writer_of(r.name)) << r.code;
  EXPECT_EQ(writer_of(s, PlanCode::Count), nullptr);
}

}  // namespace
}  // namespace kv::output
