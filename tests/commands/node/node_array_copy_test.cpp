/*
 * Checks node copying in which a script array supplies one coordinate, copy by copy. One command
 * takes a range of node numbers, the other the selected nodes sorted along an axis; in both, the
 * array goes into the field of the coordinate it drives. All lines of a test work on the same
 * nodes, so later results depend on earlier copies, and the error flag has to be cleared by hand
 * after an expected failure.
 */
#include "commands/node/node_array_copy.h"

#include "commands/node/node_fixture.h"
#include "script/arrays.h"
#include "script/tokenizer.h"

namespace kv::commands::test {
namespace {

struct ArrayCopy : NodeFixture {
  ArrayCopy() {
    for (const char* t : {"配列定義,a,3", "配列定義,b,3"}) {
      script::Define_buf2x(s, 1, t);
      script::Set_Hairetu_define(s, 1);
    }
    // ASSERT cannot be used in a constructor because it returns, so a failed definition is only
    // recorded here.
    EXPECT_FALSE(s.script.err_flag) << last();
    // Array b repeats its last value on purpose: the growth check further down needs an array that
    // stops rising.
    const double a[] = {0, 5, 10}, b[] = {0, 1, 1};
    for (int k = 1; k <= 3; ++k) {
      s.script.arr_value(1, k) = a[k - 1];
      s.script.arr_value(2, k) = b[k - 1];
    }
    put(1, 1, 1, 1);
    put(2, 2, 2, 2);
  }
  void range(const std::string& text) {
    line(text, [](Session& ss, int i) { Set_Node_copy_h(ss, i); });
  }
  void selected(const std::string& text) {
    line(text, [](Session& ss, int i) { Set_Node_copy_sh(ss, i); });
  }
};

TEST_F(ArrayCopy, TheArrayReplacesOneCoordinateCopyByCopy) {
  // Copy j gets number n + 100 (j - 1) and x = a[j]. Node 102 is copy 2 of node 2 with x = 5; node
  // 1 itself gets a[1] = 0.
  range("nodecopy,3,100,1,2,1,a[],m,m");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(1), (std::array<double, 3>{0, 1, 1}));  // copy 1 is the source itself
  EXPECT_EQ(at(102), (std::array<double, 3>{5, 2, 2}));
  EXPECT_EQ(at(201), (std::array<double, 3>{10, 1, 1}));
  // Two nodes times three copies make 6, with the sources counted as copy 1.
  EXPECT_EQ(s.model.node_count, 6);
  EXPECT_NE(last().find("Xcoordinate has replaced by array start=1"), std::string::npos) << last();
}

TEST_F(ArrayCopy, SignDirectionAndTheAddForm) {
  range("nodecopy,3,100,1,2,1,m,-a[],m");  // y := -a
  EXPECT_EQ(at(101), (std::array<double, 3>{1, -5, 1}));
  EXPECT_EQ(at(202)[1], -10);
  range("nodecopy,3,300,1,2,1,m,m,aa[]");  // "aa" is no array
  EXPECT_TRUE(s.script.err_flag);
  s.script.err_flag = false;
  range("nodecopy,3,300,1,1,1,mm,mm,a[]");  // z read backwards: 10, 5, 0
  EXPECT_EQ(at(1)[2], 10);
  EXPECT_EQ(at(301)[2], 5);
  EXPECT_EQ(at(601)[2], 0);
  range("nodecopy,3,10,2,2,1,k,a[],k");  // y moved by a[j] - a[1]; node 2 itself stays
  // The first line of this test had already set y of node 2 to 0, so the differences 0, 5 and 10
  // appear here unchanged.
  EXPECT_EQ(at(2), (std::array<double, 3>{2, 0, 2}));
  EXPECT_EQ(at(12), (std::array<double, 3>{2, 5, 2}));
  EXPECT_EQ(at(22), (std::array<double, 3>{2, 10, 2}));
  EXPECT_FALSE(s.script.err_flag) << last();
}

TEST_F(ArrayCopy, IncrementZeroWritesTheArrayIntoTheRange) {
  // With no new numbers to make, the array runs along the nodes: a[1] = 0 goes to node 1 and a[2]
  // = 5 to node 2.
  range("nodecopy,1,0,1,2,1,a[],m,m");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(1)[0], 0);
  EXPECT_EQ(at(2)[0], 5);
  EXPECT_EQ(s.model.node_count, 2);
}

TEST_F(ArrayCopy, Refusals) {
  // Array a has 3 values, so 4 copies ask for too many, and 2 copies starting at value 3 would
  // read a fourth.
  struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"nodecopy,4,100,1,2,1,a[],m,m", "ERROR ARRAY a must be greater than 4"},
      {"nodecopy,2,100,1,2,1,a[],m,k", "ERROR ERROR array should be set at 1-direction"},
      {"nodecopy,2,100,1,2,1,a[],m,m,3", "ERROR ARRAY a must be greater than 2"},
      {"nodecopy,2,100,1,2,1,a[],m,m,0", "ERROR ERROR use of ARRAY Number "},
      {"nodecopy,2,100,1,2,1,a[],b[],m", "ERROR ERROR array should be set at 1-direction"},
      {"nodecopy,2,100,5,9,1,a[],m,m", "Error Node 5 to 9 step=1 does not exist."},
      {"nodecopy,2,995,1,2,1,a[],m,m", "Error Node Number Exceed Limitation. 1000"},
  };
  for (const auto& c : cases) {
    s.script.err_flag = false;
    range(c.line);
    EXPECT_EQ(last(), c.message) << c.line;
    // Each refusal must come before the first copy is written, so the two source nodes stay alone.
    EXPECT_EQ(s.model.node_count, 2) << c.line;
  }
  // A range that does not divide by its step is an error too.
  s.script.err_flag = false;
  // From 1 to 2 is a distance of 1, which a step of 2 does not divide.
  range("nodecopy,2,100,1,2,2,a[],m,m");
  EXPECT_EQ(last(), "Error 5th input is wrong.  cannot be Divided by step");
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(ArrayCopy, SelectedNodesFollowTheirOrder) {
  s.model.node_flag[1][2] = s.model.node_flag[2][2] = true;
  // Sorting by -x puts node 2 (x = 2) before node 1. The array still follows the copy number, so
  // 101 gets a[2] = 5 and 202 gets a[3] = 10.
  selected("nodecopy,3,100,sall,-x,,m,a[],m,,,,1");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(2)[1], 0);  // node 2 comes first; copy 1 is itself
  EXPECT_EQ(at(101)[1], 5);
  EXPECT_EQ(at(202)[1], 10);
  // Elements between the layers, in the order of the copies.
  ASSERT_EQ(s.model.elem_count, 2);
  EXPECT_EQ(s.model.elem_node[1][1], 2);
  EXPECT_EQ(s.model.elem_node[1][2], 1);
}

TEST_F(ArrayCopy, AnArrayAlongItsOwnOrderMustKeepGrowing) {
  s.model.node_flag[1][2] = s.model.node_flag[2][2] = true;
  // The nodes are sorted by x and b replaces x. Its values 0, 1, 1 would put copies 2 and 3 at the
  // same x, so nothing is made.
  selected("nodecopy,3,100,sall,x,,b[],m,m");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "ERROR ERROR ARRAY b must be greater");
  EXPECT_EQ(s.model.node_count, 2);
  s.script.err_flag = false;
  // A single copy is refused here, whereas the range command accepts 1 with increment 0.
  selected("nodecopy,1,100,sall,x,,a[],m,m");
  EXPECT_EQ(last(), "ERROR cannot do nodecopy because value of the first input is less than 0");
}

}  // namespace
}  // namespace kv::commands::test
