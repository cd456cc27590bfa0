// Node number compression: new numbers for the selected nodes, clashes
// refused, element slots rewritten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/element/elem_fixture.h"
#include "commands/node/node_rows.h"

namespace kv::commands::test {
namespace {

struct Renumber : ElemFixture {
  // put_node returns the row it filled, so 7, 3 and 9 sit in rows 1, 2 and 3. The numbers are out
  // of ascending order on purpose, since only then can row order and number order give different
  // results.
  void pick(std::initializer_list<int> numbers) {
    for (int n : numbers) s.model.node_flag[static_cast<std::size_t>(put_node(n))][2] = true;
  }
  // Read in row order, not ascending, so each expected list names the new numbers of 7, 3 and 9 in
  // that sequence.
  std::vector<int> numbers() const {
    std::vector<int> v;
    for (int r = 1; r <= s.model.node_count; ++r) v.push_back(s.model.node_num[static_cast<std::size_t>(r)]);
    return v;
  }
};

TEST_F(Renumber, Orders) {
  struct Case {
    const char* line;
    std::vector<int> expect;
  };
  // With n the nodes are taken as 3, 7, 9 and get 101, 102, 103, which reads 102, 101, 103 by row.
  // With -n they are taken as 9, 7, 3. In the last case the step of 2 spreads the numbers to 101,
  // 103, 105.
  const Case cases[] = {
      {"節点番号圧縮,101", {101, 102, 103}},
      {"節点番号圧縮,101,,n", {102, 101, 103}},
      {"節点番号圧縮,101,,-n", {102, 103, 101}},
      {"節点番号,101,,ncomp", {102, 101, 103}},
      {"node_compress,comp,101,x,,,,,,2", {103, 101, 105}},  // x: 7, 3, 9 by put_node
  };
  for (const Case& c : cases) {
    ElemFixture::SetUp();
    // The earlier case left renumbered nodes behind; the count goes back to zero so that pick
    // fills rows 1 to 3 again.
    s.model.node_count = 0;
    pick({7, 3, 9});
    EXPECT_TRUE(cmd(c.line)) << c.line << " " << last();
    EXPECT_EQ(numbers(), c.expect) << c.line;
    for (int n : c.expect) EXPECT_NE(find_node_row(s.model, n), 0) << c.line;
    EXPECT_EQ(find_node_row(s.model, 7), 0) << c.line;
  }
}

TEST_F(Renumber, ReportAndVariables) {
  s.app.eng_mode = false;
  pick({7, 3, 9});
  EXPECT_TRUE(cmd("節点番号圧縮,101,,n"));
  EXPECT_EQ(last(), "選択域の節点番号を圧縮しました。圧縮前の最大値=9　圧縮後の最大値103です。　番号増分：節点番号順に実施");
  // The nodes now carry 101 to 103 from the first command, so this one compresses them again and
  // puts the new smallest and largest number into the two named variables.
  EXPECT_TRUE(cmd("節点番号圧縮,201,,,,nmin,nmax"));
  EXPECT_NE(last().find(" 変数-1 nmin=201 変数-2 nmax=203"), std::string::npos) << last();
  EXPECT_TRUE(cmd("節点番号,1,,abc"));  // the gate: nothing
  EXPECT_EQ(numbers(), (std::vector<int>{201, 202, 203}));
}

TEST_F(Renumber, RefusalsChangeNothing) {
  pick({7, 3, 9});
  // Node 104 is not selected. Step 2 from 101 yields 101, 103 and 105, none of them 104, yet the
  // whole span 101 to 105 has to be free of unselected nodes.
  put_node(104);
  put_elem({3, 104});
  struct Case {
    const char* line;
    const char* head;
  };
  const Case cases[] = {
      {"節点番号圧縮,101,,,,,,,,2", "ERROR.  Compressed Node numbers are from 101 to 105 but already used at unselected area ,104"},
      {"節点番号圧縮,201,,,,,,,,2", "Error.   Nodes starting from 201 to 205 are used at Elements"},
      {"節点番号圧縮,201,,q", "ERROR ERROR 3rd input is not correct"},
      {"節点番号圧縮,201,,,,,,,,0", "ERROR. Node Step is not acceptable  Step=0"},
      {"節点番号圧縮,-5", "ERROR. Wrong Start Node Number"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(cmd(c.line)) << c.line;
    EXPECT_EQ(last(), c.head) << c.line;
    EXPECT_EQ(numbers(), (std::vector<int>{7, 3, 9, 104})) << c.line;
  }
  // A negative step rewrites the elements.
  EXPECT_TRUE(cmd("節点番号圧縮,201,,,,,,,,-2"));
  // The size of the step still counts upwards from 201, and its sign permits the element change
  // that +2 was refused. Slot 1 follows node 3 to 203, while slot 2 keeps the unselected 104.
  EXPECT_EQ(numbers(), (std::vector<int>{201, 203, 205, 104}));
  EXPECT_EQ(row(1)[1], 203);
  EXPECT_EQ(row(1)[2], 104);
}

}  // namespace
}  // namespace kv::commands::test
