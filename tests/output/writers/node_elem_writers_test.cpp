// The node and element writers on hand-made stores: the lines of each format
// for one statement column, and the memo blocks between markers.
#include "output/writers/node_elem_writers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/ansys/ansys_writer.h"
#include "formats/calculix/abaqus_writer.h"
#include "formats/marc/marc_writer.h"
#include "formats/nastran/nastran_writer.h"
#include "formats/nisa/nisa_writer.h"
#include "main_window/main_window_state.h"
#include "output/deck_files.h"
#include "script/output_plan.h"
#include "script/arrays.h"
#include "script/script_state.h"
#include "script/tokenizer.h"
#include "model/set_store.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::output {
namespace {

// Checks the node, element and memo writers line by line. The builders fill rows of the session's
// model and set the selection flag of column 1, which decides what is written; script_line runs
// array statements for the writer that reads arrays. lines opens a deck, runs one writer, commits
// and reads the file back, so a test compares what reached the disk. Rows count from 1 and are
// separate from the numbers given to them.
struct Writers : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  Writers() {
    EXPECT_TRUE(test::small_store(s, 50, 200, 4));
    s.app.batch_mode = true;
    ensure_statement_rows(s.output, s.model.caps.out_group_capacity);
    s.output.out_count = 1;
  }
  void node(int num, double x, double y, double z, bool sel = true) {
    auto& m = s.model;
    const auto r = static_cast<std::size_t>(++m.node_count);
    m.node_num[r] = num;
    m.node_xyz[r] = {0, x, y, z, 0, 0, 0};
    m.out_elem_sel.set(r, 1, sel);
  }
  // Element row with node slots 1..10 and attributes property, material, type, number.
  void elem(std::array<int, 10> n, int prop, int mat, int type, int number, bool sel = true) {
    auto& m = s.model;
    const auto e = static_cast<std::size_t>(++m.elem_count);
    m.elem_node[e][0] = 0;
    for (std::size_t j = 0; j < 10; ++j) m.elem_node[e][j + 1] = n[j];
    m.elem_attr[e] = {0, prop, mat, type, number};
    m.out_elem_sel.set(e, 1, sel);
  }
  // A script line run through its handler, as line 1.
  void script_line(void (*handler)(Session&, int), const std::string& line) {
    script::Define_buf2x(s, 1, line);
    handler(s, 1);
  }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? std::string() : l[l.size() - 1];
  }
  template <class F>
  std::vector<std::string> lines(F&& write) {
    DeckFiles deck(dir.path());
    const std::string name = (dir / "d.txt").string();
    EXPECT_TRUE(deck.open(name, false));
    write(deck);
    deck.close();
    EXPECT_TRUE(deck.commit_all());
    const std::string t = test::read_all(dir / "d.txt");
    std::vector<std::string> out;
    for (std::size_t p = 0; p < t.size();) {
      const std::size_t q = t.find("\r\n", p);
      out.push_back(t.substr(p, q - p));
      p = q + 2;
    }
    return out;
  }
};

using L = std::vector<std::string>;

TEST_F(Writers, NodeLayoutsOrderAndThreshold) {
  node(5, 5e-7, -2, 0);
  node(3, 1.5, 0, 0);
  node(4, 9, 9, 9, false);
  // A negative width pads numbers with blanks, here to four places. Reals take 12 characters, so
  // the minus sign of -2.00000E+00 costs a digit; 5e-7 lies under the threshold and is written as
  // 0.
  s.output.int_digits = -4;
  s.output.real_digits = 12;
  s.output.exp_digits = 2;
  s.output.zero_threshold = 1e-6;
  struct Case {
    std::array<std::string, 6> pieces;
    L expected;
  } cases[] = {
      {{"", "", ",", ",", ",", ","},
       {"   3,1.500000E+00,0.000000E+00,0.000000E+00,", "   5,0.000000E+00,-2.00000E+00,0.000000E+00,"}},
      {{"", "----", "   ", "   ", "   ", ""},
       {"   1.500000e+00   0.000000e+00   0.000000e+00", "   0.000000e+00   -2.00000e+00   0.000000e+00"}},
      {{"", "GRID,", ",       0,", ",", ",", ",       0"},
       {"GRID,   3,       0,1.500000E+00,0.000000E+00,0.000000E+00,       0",
        "GRID,   5,       0,0.000000E+00,-2.00000E+00,0.000000E+00,       0"}},
  };
  for (const Case& c : cases) {
    // Piece 1 stands before the node number, piece 2 between it and x, and the rest after x, y and
    // z; ---- as piece 1 leaves the number out. Nodes come sorted by number, 3 before 5 although 5
    // has row 1, and the unselected 4 is missing.
    s.output.nout_fmt[1] = c.pieces;
    EXPECT_EQ(lines([&](DeckFiles& d) { Save_Node(s, d); }), c.expected) << c.pieces[1];
  }
  EXPECT_EQ(s.model.node_xyz[1][1], 5e-7);  // the model keeps its value

  // A marked node set keeps the row order.
  s.sets.set_count = 1;
  s.sets.set_mark[1] = 1;
  s.sets.set_kind[1] = 1;
  s.output.nout_fmt[1] = {"", "", ",", ",", ",", ","};
  EXPECT_EQ(lines([&](DeckFiles& d) { Save_Node(s, d); }).front().substr(0, 5), "   5,");
}

TEST_F(Writers, NastranCardsCarryTheElementNumber) {
  s.output.int_digits = 8;
  elem({1, 2, 3, 4, 5, 6, 7, 8, 0, 0}, 3, 1, 1, 12);
  elem({1, 2, 3, 3, 0, 0, 0, 0, 0, 0}, 2, 1, 1, 40);  // a triangle
  elem({1, 2, 3, 3, 5, 6, 7, 7, 0, 0}, 4, 1, 1, 41);  // a wedge
  s.model.elem_node[1][0] = 0;
  // With 90 the wedge is left out and the triangle becomes a CQUAD4 with node 3 repeated. A line
  // takes eight fields after the card name, so nodes 7 and 8 continue on one that starts with a
  // comma.
  const L hexa = lines([&](DeckFiles& d) { Save_Elem_CHEXA(s, d, 90); });
  EXPECT_EQ(hexa, (L{"CHEXA,00000012,00000003,00000001,00000002,00000003,00000004,00000005,00000006",
                     ",00000007,00000008", "CQUAD4,00000040,00000002,00000001,00000002,00000003,00000003"}));
  s.model.out_elem_sel.set(1, 1, false);
  s.model.out_elem_sel.set(2, 1, false);
  // Just the wedge is still selected. CPENTA drops the doubled nodes: 1 2 3 3 5 6 7 7 becomes 1 2
  // 3 5 6 7.
  EXPECT_EQ(lines([&](DeckFiles& d) { Save_Elem_CPENTA(s, d, 6); }),
            (L{"CPENTA,00000041,00000004,00000001,00000002,00000003,00000005,00000006,00000007"}));
  s.output.int_digits = -8;
  // With 8 the same wedge is written as a CHEXA; the negative width replaces leading zeros by
  // blanks.
  EXPECT_EQ(lines([&](DeckFiles& d) { Save_Elem_CHEXA(s, d, 8); }).front().substr(0, 24), "CHEXA,      41,       4,");
}

TEST_F(Writers, MarcNisaAbaqusLines) {
  s.output.int_digits = 5;
  elem({9, 9, 9, 9, 0, 0, 0, 0, 0, 0}, 1, 1, 1, 1, false);
  elem({9, 9, 9, 9, 0, 0, 0, 0, 0, 0}, 1, 1, 1, 2, false);
  elem({1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, 1, 2, 3, 7);
  EXPECT_EQ(lines([&](DeckFiles& d) { Save_elem_Marc(s, d, 60, 7); }), (L{"000030000700001000020000300004"}));
  EXPECT_EQ(lines([&](DeckFiles& d) { Save_elem_Marc(s, d, 61, 7); }), (L{"00003,00007,00001,00002,00003,00004,"}));
  s.output.int_digits = 0;
  elem({1, 2, 3, 3, 5, 6, 7, 7, 0, 0}, -4, 2, 3, 8);  // a wedge
  s.model.out_elem_sel.set(3, 1, false);
  // Width 0 means no padding. The first line holds number 8, material 2, type 3 and property -4
  // without its sign, the second the six distinct nodes.
  EXPECT_EQ(lines([&](DeckFiles& d) { Save_Elem_nisa(s, d); }), (L{"8,2,3,4,", "1,2,3,5,6,7,"}));
  EXPECT_EQ(lines([&](DeckFiles& d) { Save_Elem_ABAQUS(s, d); }), (L{"8,1,2,3,5,6,7"}));
  // Marc lines begin with the row, not the element number: the wedge is number 8 in row 4. The
  // second field is the last argument of the call, here 1, not the element's type 3.
  EXPECT_EQ(lines([&](DeckFiles& d) { Save_elem_Marc(s, d, 61, 1); }), (L{"4,1,1,2,3,5,6,7,"}));
}

TEST_F(Writers, AnsysFollowsTheLastWrittenElement) {
  s.output.int_digits = 0;
  s.output.real_digits = 10;
  s.output.exp_digits = 2;
  script::reset_for_run(s);
  script_line(script::Set_Hairetu_define, "配列定義,secdata,2");
  // Element 2 of secdata is not set and stays 0, which property 2 then writes as
  // SECDATA,0.0000E+00.
  script_line(script::Set_Hairetu, "配列設定,secdata[1],1.5");
  ASSERT_FALSE(s.script.err_flag) << last();
  elem({1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, 1, 1, 1, 1);
  elem({1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, 1, 1, 1, 2);
  elem({1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, 2, 1, 1, 3, false);
  elem({1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, 1, 1, 1, 4);  // same as the last written: nothing before it
  elem({1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, 2, 5, 1, 5);
  // A section, Mat or Type line appears when its value differs from the last written element.
  // Element 3 has property 2 but is not selected, so element 4 still matches element 2; element 5
  // changes property and material but not type, so it gets no Type line.
  EXPECT_EQ(lines([&](DeckFiles& d) { Save_Elem_ANSYS(s, d); }),
            (L{"SECTYPE,1,SHELL,", "SECDATA,1.5000E+00", "Mat,1", "Type,1", "E,1,2,3,4,", "E,1,2,3,4,", "E,1,2,3,4,",
               "SECTYPE,2,SHELL,", "SECDATA,0.0000E+00", "Mat,5", "E,1,2,3,4,"}));
  // A zero thickness is written as given and noted; a batch run has no box
  // for the note, so it goes into the message list.
  EXPECT_EQ(last(), "板厚がゼロ設定  Real=2 Elem=5 Type=1 ");
  EXPECT_FALSE(s.script.err_flag);
}

// A shell property without any SECDATA element is refused: an error, which
// makes the save abandon the deck, instead of a thickness of 0.
TEST_F(Writers, AnsysShellWithoutThicknessIsRefused) {
  s.output.int_digits = 0;
  s.output.real_digits = 10;
  s.output.exp_digits = 2;
  script::reset_for_run(s);
  script_line(script::Set_Hairetu_define, "配列定義,secdata,2");
  script_line(script::Set_Hairetu, "配列設定,secdata[1],1.5");
  s.app.eng_mode = true;
  elem({1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, 1, 1, 1, 1);
  // Property 3 lies beyond the two elements of secdata, unlike an element that exists and holds 0.
  elem({1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, 3, 1, 1, 2);
  elem({1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, 1, 1, 1, 3);
  const L written = lines([&](DeckFiles& d) { Save_Elem_ANSYS(s, d); });
  // Element 3 has the valid property 1, yet it is missing: the writer stops at the refused element
  // and keeps the lines before it.
  EXPECT_EQ(written, (L{"SECTYPE,1,SHELL,", "SECDATA,1.5000E+00", "Mat,1", "Type,1", "E,1,2,3,4,"}));
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "ERROR ANSYS shell thickness SECDATA[3] is not defined.  Real=3 Elem=2");
}

TEST_F(Writers, MemoBlocksAndMissingBlocks) {
  s.script.display = {"a", "MARK1", "b", "c"};
  auto& mj = s.script.mejirusi;
  mj[0] = {1, 2, 0, 0, 0};  // one marker, two memo outputs
  mj[1] = {0, 0, 1, 0, 3};  // block 1: lines 0..1, replace the marker line
  mj[2] = {0, 2, 4, 0, 3};  // block 2: to the end
  EXPECT_EQ(lines([&](DeckFiles& d) { EXPECT_TRUE(Save_memo(s, d)); }), (L{"a"}));
  EXPECT_EQ(lines([&](DeckFiles& d) { EXPECT_TRUE(Save_memo(s, d)); }), (L{"b", "c"}));
  lines([&](DeckFiles& d) { EXPECT_FALSE(Save_memo(s, d)); });  // a third output has no block
  EXPECT_TRUE(s.script.err_flag);
}

}  // namespace
}  // namespace kv::output
