// The element commands through whole script runs: the hexahedral box built by
// copies, the listing and refusals of the element line, the attribute
// exchange, the reordering, node-order copies and element number shifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "support/script_run.h"

namespace kv::commands {
namespace {

// Feeds complete scripts to run(), which returns 0 for a clean end and 1 when an error stops the
// script, and then inspects the model and the messages. A run starts from an empty model, so one
// test can run several scripts in turn without clearing anything. The static helpers return script
// text for the nodes, to which a test appends its element lines and the closing end. Element rows
// use slots 1 to 8 for nodes, and the small accessors leave slot 0 at zero so that whole arrays
// can be compared.
struct ElemRun : kv::test::ScriptRun {
  ElemRun() : ScriptRun(false) {}
  std::array<int, 9> nodes_of(int e) const {
    std::array<int, 9> n{};
    for (std::size_t k = 1; k <= 8; ++k) n[k] = s.model.elem_node[static_cast<std::size_t>(e)][k];
    return n;
  }
  std::array<int, 4> attr_of(int e) const {
    const auto& a = s.model.elem_attr[static_cast<std::size_t>(e)];
    return {0, a[1], a[2], a[3]};
  }
  // Nodes 1..3 at x = 0, 1, 2, three layers by +10 in y and +100 in z.
  static std::string box_nodes() {
    // The first number of nodecopy counts the original too: 3 layers by 10 give 1-3, 11-13 and
    // 21-23, then 3 layers by 100 over 1 to 23 give 27 nodes. The gaps in that range are no error.
    return "node,1,0,0,0\nnode,2,1,0,0\nnode,3,2,0,0\nnodecopy,3,10,1,3,1,0,1,0\nnodecopy,3,100,1,23,1,0,0,1\n";
  }
  // Four nodes a square apart: 1..4 and, one layer up, 11..14.
  static std::string two_squares() {
    return "node,1,0,0,0\nnode,2,1,0,0\nnode,3,1,1,0\nnode,4,0,1,0\nnodecopy,2,10,1,4,1,0,0,1\n";
  }
};

TEST_F(ElemRun, HexahedralBoxFromOneElementAndThreeCopies) {
  // A negative range means the last N elements, so the copies must run in this order: the last 1
  // becomes 2, the last 2 become 4 and the last 4 become 8. Element 8 is shifted by 1 + 10 + 100 =
  // 111, which turns node 1 into 112.
  EXPECT_EQ(run(box_nodes() + "要素,1,2,12,11,101,102,112,111\n要素コピー,2,1,-1\n要素コピー,2,10,-2\n要素コピー,2,100,-4\nend\n"), 0)
      << err.str();
  EXPECT_EQ(s.model.node_count, 27);
  ASSERT_EQ(s.model.elem_count, 8);
  EXPECT_EQ(nodes_of(8), (std::array<int, 9>{0, 112, 113, 123, 122, 212, 213, 223, 222}));
  EXPECT_EQ(attr_of(8), (std::array<int, 4>{0, 1, 1, 1}));
}

TEST_F(ElemRun, IncrementFormIsListedAndOneNodeIsRefused) {
  // A fifth item after four nodes is an increment: 10 fills slots 5 to 8 with 11 to 14.
  EXPECT_EQ(run(two_squares() + "要素,1,2,3,4,10\nend\n"), 0) << err.str();
  EXPECT_TRUE(said("要素　, 1, 2, 3, 4, 11, 12, 13, 14  要素番号＝1   属性番号=1   材料番号=1   タイプ番号=1"));
  EXPECT_EQ(run(two_squares() + "要素,1\nend\n"), 1);
  EXPECT_TRUE(said("エラー、要素節点番号が誤りです。"));
  EXPECT_EQ(s.model.elem_count, 0);
}

TEST_F(ElemRun, ARepeatedNodeIsNamedButTrianglesAndWedgesAreNot) {
  // The element number written as the first item: node 1 twice, node 14 in no element.
  EXPECT_EQ(run(two_squares() + "要素,1,1,2,3,4,11,12,13,14\nend\n"), 0) << err.str();
  EXPECT_TRUE(said("注意　要素番号＝1　節点1を重複して使っています。節点の並びを確認して下さい"));
  EXPECT_EQ(nodes_of(1), (std::array<int, 9>{0, 1, 1, 2, 3, 4, 11, 12, 13}));
  struct {
    const char* line;
    bool warned;
  } cases[] = {{"要素,1,2,3,3\n", false},                 // triangle
               {"要素,1,2,3,3,11,12,13,13\n", false},      // wedge
               {"要素,1,2,3,4,11,12,13,14\n", false},      // hexahedron
               {"要素,1,2,2,3\n", true},                   // quad with one side collapsed the wrong way
               {"要素,1,2,3,4,11,12,13,1\n", true}};
  // The warning does not stop the script, so these runs return 0 either way. Repeats are accepted
  // when slot 4 equals slot 3, and slot 8 equals slot 7 in a solid; 1,2,2,3 repeats at slots 2 and
  // 3 and is reported.
  for (const auto& c : cases) {
    EXPECT_EQ(run(two_squares() + c.line + "end\n"), 0) << c.line << err.str();
    const auto m = messages();
    EXPECT_EQ(std::any_of(m.begin(), m.end(), [](const std::string& l) { return l.starts_with("注意　要素番号"); }), c.warned)
        << c.line;
  }
}

TEST_F(ElemRun, MissingNodeStillMakesTheElementAndStops) {
  EXPECT_EQ(run(two_squares() + "要素,1,2,3,5\n要素,1,2,3,4\nend\n"), 1);
  EXPECT_TRUE(said("エラー　  要素番号＝1　節点5が存在しません4"));
  EXPECT_TRUE(said("エラー 要素番号＝1　節点が存在しません"));
  // The element with the missing node 5 is stored before the stop, and the second element line is
  // not reached, hence 1 and not 2.
  EXPECT_EQ(s.model.elem_count, 1);
}

TEST_F(ElemRun, LastNWithAnEndIsAUsageError) {
  // -2 already means the last two elements, so the end row 5 contradicts it.
  EXPECT_EQ(run(two_squares() + "要素,1,2,3,4\n材料番号,3,-2,5\nend\n"), 1);
  EXPECT_TRUE(said("エラー　不適切な設定です"));
}

TEST_F(ElemRun, ExchangeLeavesAMarkedTetrahedronAlone) {
  EXPECT_EQ(run(two_squares() + "属性番号,1\n要素,1,2,3,4\n属性番号,2\n要素,1,2,3,4\n属性番号,-1\n要素,1,2,3,4\n"
                                "属性番号,1,2,rev,all\nend\n"),
            0)
      << err.str();
  EXPECT_EQ(attr_of(1)[1], 2);
  EXPECT_EQ(attr_of(2)[1], 1);
  // The sign matters: -1 is neither exchanged nor counted as property 1, whose total in the
  // message is 1.
  EXPECT_EQ(attr_of(3)[1], -1);
  EXPECT_TRUE(said("属性 1 総数(1) と　属性 2 総数(1)　が入替えられました"));
}

TEST_F(ElemRun, ReorderByPropertyAndDuplicateValues) {
  std::string sc = two_squares();
  // The property number is also written as the fourth node. This repeats a node, which at most
  // causes a warning, and lets the order be read from slot 4 later.
  for (int p : {1, 2, 3, 1, 3}) sc += "属性番号," + std::to_string(p) + "\n要素,1,2,3," + std::to_string(p) + "\n";
  EXPECT_EQ(run(sc + "要素並替,rea,3,1\nend\n"), 0) << err.str();
  // Listed properties come first in the order given, 3 and then 1, and the unlisted 2 follows.
  const int want[] = {3, 3, 1, 1, 2};  // slot 4 tells the old elements apart
  for (int e = 1; e <= 5; ++e) EXPECT_EQ(nodes_of(e)[4], want[e - 1]) << e;
  EXPECT_TRUE(said("属性で並替　順番(3,1)　Num.=2  実施完了[3,1]"));
  EXPECT_EQ(run(sc + "要素並替,rea,2,2\nend\n"), 1);
  EXPECT_TRUE(said("エラー　重複しています。属性で並替　順番(2,2)　Num.=2 "));
}

TEST_F(ElemRun, CopyWithNodeOrderAndOntoAMissingNode) {
  std::string sc = box_nodes() + "要素,1,2,12,11,101,102,112,111\n";
  // The .1 after the number of copies turns both node rings by one slot. Slot 1 takes old slot 2,
  // node 2, and adds 100 to give 102; slot 4 takes old slot 1 and gives 101.
  EXPECT_EQ(run(sc + "要素コピー,2.1,100,1,1\nend\n"), 0) << err.str();
  ASSERT_EQ(s.model.elem_count, 2);
  EXPECT_EQ(nodes_of(2), (std::array<int, 9>{0, 102, 112, 111, 101, 202, 212, 211, 201}));
  EXPECT_EQ(run(sc + "要素コピー,2,1000,1,1\nend\n"), 1);
  EXPECT_TRUE(said("エラー、節点番号 1001 が定義されていません"));
  // Node 1001 does not exist, so the copy is dropped and only the source element remains.
  EXPECT_EQ(s.model.elem_count, 1);
}

TEST_F(ElemRun, ElementNumberShiftSurvivesTheRunEnd) {
  EXPECT_EQ(run(two_squares() + "要素,1,2,3,4\n要素,11,12,13,14\n要素コピー,eshift,1000,1,2\nend\n"), 0) << err.str();
  // Index 4 holds the element number, here row 1 plus the shift of 1000. The end of the run must
  // not overwrite it with the row number.
  EXPECT_EQ(s.model.elem_attr[1][4], 1001);
  EXPECT_EQ(s.model.elem_attr[2][4], 1002);
}

TEST_F(ElemRun, WithoutShiftElementsAreNumberedByRow) {
  EXPECT_EQ(run(two_squares() + "要素,1,2,3,4\n要素,11,12,13,14\nend\n"), 0) << err.str();
  EXPECT_EQ(s.model.elem_attr[1][4], 1);
  EXPECT_EQ(s.model.elem_attr[2][4], 2);
}

TEST_F(ElemRun, ExampleScriptsRunClean) {
  // The examples are located relative to the test data, two levels up, so moving either directory
  // breaks the path.
  const std::filesystem::path examples = std::filesystem::path(KV_TEST_DATA).parent_path().parent_path() / "examples";
  EXPECT_EQ(run(kv::test::read_all(examples / "hexa_box.kva")), 0) << err.str() << out.str();
  EXPECT_EQ(s.model.elem_count, 24);
  EXPECT_EQ(attr_of(24)[2], 2);
  EXPECT_EQ(run(kv::test::read_all(examples / "shell_plate.kva")), 0) << err.str();
  EXPECT_EQ(s.model.elem_count, 26);
  EXPECT_EQ(attr_of(1)[1], 2);
  EXPECT_EQ(attr_of(26)[1], 1);
}

}  // namespace
}  // namespace kv::commands
