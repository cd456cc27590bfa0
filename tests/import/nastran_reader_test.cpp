// The NASTRAN deck reader: GRID forms, element families, property cards and
// their check, constraints, forces and pressures with their sets, the limits
// and errors that end a read, the three modes; and gmsh's .bdf files beside
// meshio's reading of them.
#include "formats/nastran/nastran_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "commands/selection/set_upkeep.h"
#include "import/deck_state.h"
#include "main_window/main_window_state.h"
#include "model/coords.h"
#include "common/graph_state.h"
#include "script/output_plan.h"
#include "model/set_store.h"
#include "session/session.h"
#include "support/script_run.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

// A card in 8-column fields.
std::string fixed_nastran_reader(std::initializer_list<std::string> fields) {
  // Each field is padded on the right to 8 columns, so "GRID" gets 4 blanks. std::min keeps the
  // unsigned subtraction from wrapping on a longer field. Such a field isn't cut, it pushes the
  // fields after it to the right, so a caller that needs true columns must stay within 8
  // characters.
  std::string t;
  for (const std::string& f : fields) t += f + std::string(8 - std::min<std::size_t>(f.size(), 8), ' ');
  return t;
}

// googletest builds a new fixture for each test, so a model is shared between the reads of one
// test but not between tests. The member order matters: the session takes ui and the directory's
// path, so both are declared before it and outlive it.
struct Reader : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  Reader() {
    // This is an EXPECT because ASSERT macros return from the function and can't be used in a
    // constructor. The tests below depend on these sizes: 3000 is the node number limit and 6 the
    // number of sets.
    EXPECT_TRUE(test::small_store(s, 1000, 3000, 6));
    s.app.eng_mode = true;
  }
  // Writes the deck over d.nas and reads it directly, without the script command. Decks given here
  // need no ENDDATA line, unlike those of FileInputNastran. The prefix goes in front of the path;
  // "***" selects the read-back mode.
  bool read(const std::string& deck, bool node_only = false, const std::string& prefix = "") {
    test::write_all(dir / "d.nas", deck);
    return Read_NEi_file(s, prefix + (dir / "d.nas").string(), node_only);
  }
  // A node without a row gives -1e300 in all three places, a value no deck here holds, so a
  // missing node can't pass for one at the origin. Coordinates are in places 1 to 3 of the row.
  std::array<double, 3> at(int n) {
    const int r = model::node_row(s.model, n);
    if (r < 1) return {-1e300, -1e300, -1e300};
    const auto& p = s.model.node_xyz[static_cast<std::size_t>(r)];
    return {p[1], p[2], p[3]};
  }
  // Drops the unused place 0, which leaves ten node slots. An expected list must therefore write
  // out its trailing zeros.
  std::vector<int> slots(int e) const {
    const auto& n = s.model.elem_node[static_cast<std::size_t>(e)];
    return {n.begin() + 1, n.end()};
  }
  int set(const std::string& name) const { return commands::Nebuf_to_J(s.sets, name); }
  // A set that doesn't exist gives {-1}, so that it differs from a set that exists and is empty.
  // The members are rows of the model, not the numbers on the cards.
  std::vector<int> members(const std::string& name) const {
    const int j = set(name);
    return j < 1 ? std::vector<int>{-1} : s.sets.members(j, 1, 1000);
  }
  // The size is tested first because an empty list has no last entry to index.
  std::string last_message() const {
    const auto& l = s.script.process_list;
    return l.size() == 0 ? "" : l[l.size() - 1];
  }
};

TEST_F(Reader, GridForms) {
  struct Case {
    std::string deck;
    int node;
    std::array<double, 3> xyz;
  } cases[] = {
      {"grid,7,,1.0,2.0,3.0\n", 7, {1, 2, 3}},
      {"   GRID,8,0,4.,5.,6.\n", 8, {4, 5, 6}},  // three leading blanks
      {"$ comment\nBEGIN BULK\n" + fixed_nastran_reader({"GRID", "9", "", "1.5-3", "2.0", "-3.0"}) + "\n", 9, {1.5e-3, 2, -3}},
      {"Grid 10 0 1.0 2.0 3.0\n", 10, {1, 2, 3}},  // blank-separated free form
  };
  // The node count is put back to 0 before each deck, so the count of 1 belongs to this deck
  // alone. Coordinates are compared exactly; "1.5-3" is the NASTRAN way of writing 1.5e-3 without
  // the letter E.
  for (const Case& c : cases) {
    s.model.node_count = 0;
    EXPECT_TRUE(read(c.deck)) << c.deck;
    ASSERT_EQ(s.model.node_count, 1) << c.deck;
    EXPECT_EQ(at(c.node), c.xyz) << c.deck;
    EXPECT_EQ(s.deck.deck_node_count, 1);
  }
}

// Case control lines make no set; the CP digits of fixed GRID cards name
// systems that are applied (FileInputNastran below), not a warning.
TEST_F(Reader, CaseControlMakesNoSetAndLocalSystemsAreApplied) {
  // Both systems are defined after the points that use them. System 1 has A at (0,0,1), B at
  // (0,0,2) and C at (1,0,1), so its axes are parallel to the basic ones and point (1,2,3) becomes
  // (1,2,4). In cylindrical system 2, radius 1 at angle 0 gives (1,0,0).
  ASSERT_TRUE(read("SPC = 1\nFORCE = ALL\n" + fixed_nastran_reader({"GRID", "1", "", "0.", "0.", "0."}) + "\n" +
                   fixed_nastran_reader({"GRID", "2", "1", "1.", "2.", "3."}) + "\n" + fixed_nastran_reader({"GRID", "3", "2", "1.", "0.", "0."}) + "\n" +
                   "CORD2R,1,0,0.,0.,1.,0.,0.,2.,1.,0.,1.\nCORD2C,2,0,0.,0.,0.,0.,0.,1.,1.,0.,0.\n"));
  EXPECT_EQ(s.sets.set_count, 0);
  EXPECT_TRUE(ui.notices.empty()) << ui.notices.front();
  EXPECT_EQ(at(2), (std::array<double, 3>{1, 2, 4}));  // system 1 is the basic one moved up by 1
  EXPECT_EQ(at(3), (std::array<double, 3>{1, 0, 0}));
  EXPECT_EQ(s.model.csys[0], 0);
}

// The slots show how a shape with fewer corners is stored. A triangle repeats its third node in
// the fourth slot, and a wedge does so on both faces: nodes 1 to 6 become 1,2,3,3,4,5,6,6. CTRIAX6
// lists corners and midside nodes in turn, so 1 to 6 become corners 1,3,5 and midsides 2,4,6,
// while CTRIA6 has its corners first.
TEST_F(Reader, ElementFamilies) {
  // Further rules in the table: the ninth node of CQUAD9 is dropped, CTETRA stores its property
  // number negated (5 becomes -5), the direction fields of CBAR don't reach the slots, and rbar,
  // whose nodes start right after its number, gets property 1.
  struct Case {
    std::string card;
    std::vector<int> slots;
    int number, prop;
  } cases[] = {
      {fixed_nastran_reader({"CQUAD4", "1", "2", "10", "11", "12", "13"}), {10, 11, 12, 13, 0, 0, 0, 0, 0, 0}, 1, 2},
      {"ctria3,4,1,5,6,7", {5, 6, 7, 7, 0, 0, 0, 0, 0, 0}, 4, 1},
      {fixed_nastran_reader({"CTRIAX6", "5", "3", "1", "2", "3", "4", "5", "6"}), {1, 3, 5, 5, 2, 4, 6, 6, 0, 0}, 5, 3},
      {fixed_nastran_reader({"CTRIA6", "6", "3", "1", "2", "3", "4", "5", "6"}), {1, 2, 3, 3, 4, 5, 6, 6, 0, 0}, 6, 3},
      {fixed_nastran_reader({"CQUAD8", "14", "3", "1", "2", "3", "4", "5", "6", "+Q"}) + "\n" + fixed_nastran_reader({"+Q", "7", "8"}),
       {1, 2, 3, 4, 5, 6, 7, 8, 0, 0}, 14, 3},
      {"CQUAD9,15,3,1,2,3,4,5,6,+Q\n+Q,7,8,9", {1, 2, 3, 4, 5, 6, 7, 8, 0, 0}, 15, 3},
      {fixed_nastran_reader({"CPENTA", "7", "4", "1", "2", "3", "4", "5", "6"}), {1, 2, 3, 3, 4, 5, 6, 6, 0, 0}, 7, 4},
      {fixed_nastran_reader({"CTETRA", "8", "5", "1", "2", "3", "4", "5", "6", "+T"}) + "\n" + fixed_nastran_reader({"+T", "7", "8", "9", "10"}),
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 8, -5},
      {fixed_nastran_reader({"CTETRA", "9", "5", "1", "2", "3", "4"}), {1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, 9, -5},
      {fixed_nastran_reader({"CHEXA", "10", "6", "1", "2", "3", "4", "5", "6", "+E10"}) + "\n" + fixed_nastran_reader({"+E10", "7", "8"}),
       {1, 2, 3, 4, 5, 6, 7, 8, 0, 0}, 10, 6},
      {"CHEXA,11,6,1,2,3,4,5,6,+E1\n+E1,7,8", {1, 2, 3, 4, 5, 6, 7, 8, 0, 0}, 11, 6},
      {fixed_nastran_reader({"CBAR", "12", "7", "1", "2", "0.", "0.", "1."}), {1, 2, 0, 0, 0, 0, 0, 0, 0, 0}, 12, 7},
      {"rbar,13,3,4", {3, 4, 0, 0, 0, 0, 0, 0, 0, 0}, 13, 1},
  };
  for (const Case& c : cases) {
    s.model.elem_count = 0;
    EXPECT_TRUE(read(c.card + "\n")) << c.card << " " << last_message();
    ASSERT_EQ(s.model.elem_count, 1) << c.card;
    EXPECT_EQ(slots(1), c.slots) << c.card;
    // Column 4 of the attributes holds the element number from the card and column 1 the property
    // number.
    EXPECT_EQ(s.model.elem_attr[1][4], c.number) << c.card;
    EXPECT_EQ(s.model.elem_attr[1][1], c.prop) << c.card;
  }
}

TEST_F(Reader, RefusedElementCardsEndTheRead) {
  // The triangle and the quad are each one node short. The chexa has all 8 nodes, but on one
  // free-field line; the accepted form in ElementFamilies goes on to a continuation line after the
  // sixth node.
  struct Case {
    std::string card, notice;
  } cases[] = {
      {"ctria3,1,1,5,6", "Data format has a problem fixi=2 ctria3,1,1,5,6"},
      {"chexa,1,1,1,2,3,4,5,6,7,8", "Data format (HEXA) has a problem Line=1  chexa,1,1,1,2,3,4,5,6,7,8"},
      {"cquad4,1,1,5,6,7", "Data format (QUAD) has a problem Line=1  cquad4,1,1,5,6,7"},
  };
  for (const Case& c : cases) {
    s.model.elem_count = 0;
    ui.notices.clear();
    // The good triangle after the refused card shows that the read stops there: if it went on, the
    // element count would be 1 and not 0. The notices are cleared before each case because the
    // whole list is compared.
    read(c.card + "\nctria3,2,1,1,2,3\n");
    EXPECT_EQ(s.model.elem_count, 0) << c.card;
    EXPECT_EQ(s.model.elem_node[1][1], 0) << c.card;  // the row given back is empty
    EXPECT_EQ(ui.notices, (std::vector<std::string>{c.notice}));
  }
}

// The check after the read lists one entry per element, not per property: elements 3 and 4 both
// use property 9, hence "9 9" and a count of 2. These notices don't make the read fail.
TEST_F(Reader, PropertyCardsGiveMaterialsAndAreChecked) {
  const std::string deck = "pshell,3,1\npshell,3,2\npsolid,7,4\n" + fixed_nastran_reader({"CQUAD4", "1", "3", "1", "2", "3", "4"}) + "\n" +
                           fixed_nastran_reader({"CQUAD4", "2", "7", "1", "2", "3", "4"}) + "\n" +
                           fixed_nastran_reader({"CQUAD4", "3", "9", "1", "2", "3", "4"}) + "\n" +
                           fixed_nastran_reader({"CQUAD4", "4", "9", "1", "2", "3", "4"}) + "\n";
  ASSERT_TRUE(read(deck));
  EXPECT_EQ(ui.notices,
            (std::vector<std::string>{
                "Duplicate Settings of Real Constant 3 not Acceptable.  Nastran File ERROR Line=2  pshell,3,2",
                "Property  9 9 not Defined. (NUM_OF_BAD_PROPERTY=2)",
                "Property  7_4 9_4 not Correct. (NUM_OF_BAD_PROPERTY=2)"}));  // 9 has no card at all
  EXPECT_EQ(s.model.elem_attr[1][2], 1);  // the first card of property 3 stays
  EXPECT_EQ(s.model.elem_attr[2][2], 4);

  // The read-back after a save: only the property cards of the deck count.
  ui.notices.clear();
  // The grid and the element of this deck are ignored, so the count stays at 4 and node 50 has no
  // row. Property 9 now gives material 5 to the elements already in the model, and 3 and 7 are
  // reported because this deck has no card for them.
  ASSERT_TRUE(read("pshell,9,5\nGRID,50,,1.,1.,1.\n" + fixed_nastran_reader({"CQUAD4", "5", "9", "1", "2", "3", "4"}) + "\n", false, "***"));
  EXPECT_EQ(s.model.elem_count, 4);
  EXPECT_EQ(s.model.elem_attr[3][2], 5);
  EXPECT_EQ(at(50)[0], -1e300);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"Property  3 7 not Defined. (NUM_OF_BAD_PROPERTY=2)"}));
}

TEST_F(Reader, NodeOnlyModeEndsAtTheFirstElementCard) {
  // Reaching an element card in this mode is a normal end and returns true. Grid 2 comes after
  // that card and is therefore not read.
  ASSERT_TRUE(read("grid,1,,0.,0.,0.\nctria3,1,1,1,1,1\ngrid,2,,0.,0.,0.\n", true));
  EXPECT_EQ(s.model.node_count, 1);
  EXPECT_EQ(s.model.elem_count, 0);
  EXPECT_EQ(s.deck.deck_node_count, 1);
}

// The constraint cards come before the elements, so the entries must still be there once element
// rows have been filled.
TEST_F(Reader, ConstraintsSurviveLaterElements) {
  std::string deck = "grid,100,,0.,0.,0.\ngrid,101,,1.,0.,0.\ngrid,102,,2.,0.,0.\n"
                     "spc,1,100,123456\nSPC     1       101\nspc1,1,123,101,thru,102\nspc1,2,3,100\n";
  for (int e = 1; e <= 3; ++e) deck += fixed_nastran_reader({"CQUAD4", std::to_string(e), "1", "100", "101", "102", "100"}) + "\n";
  ASSERT_TRUE(read(deck));
  const auto& c = s.model.constraints.entries;
  ASSERT_EQ(c.size(), 5u);
  // One entry is made per card and node, in deck order. The SPC card without a component field
  // gives code 1, and "101,thru,102" gives an entry to both ends of the range. Nodes 100 and 101
  // appear twice because entries of different cards aren't merged.
  const std::vector<std::array<int, 2>> want{{100, 123456}, {101, 1}, {101, 123}, {102, 123}, {100, 3}};
  for (std::size_t k = 0; k < c.size(); ++k) EXPECT_EQ((std::array<int, 2>{c[k].node, c[k].code}), want[k]) << k;
  // The set holds rows 1 to 3 of nodes 100 to 102, each once, although two of the nodes have two
  // entries. Both set numbers on the cards, 1 and 2, go into this one set.
  EXPECT_EQ(members("SPC"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(s.model.elem_attr[1][4], 1);
}

// SPCADD names SPC sets, not nodes; their nodes are in the one SPC set.
TEST_F(Reader, SpcaddAddsNoNode) {
  // Grids 1 and 2 exist on purpose: if the numbers on the SPCADD cards were taken as nodes, rows 1
  // and 2 would join the set. The card is tried in free and in fixed form.
  ASSERT_TRUE(read("grid,1,,0.,0.,0.\ngrid,2,,1.,0.,0.\ngrid,100,,2.,0.,0.\nspc,1,100,123\nspcadd,10,1,2\n"
                   "SPCADD  10      1       2\n"));
  ASSERT_EQ(s.model.constraints.entries.size(), 1u);
  EXPECT_EQ(s.model.constraints.entries[0].node, 100);
  EXPECT_EQ(members("SPC"), (std::vector<int>{3}));
}

TEST_F(Reader, ForceRecordsAndTheirTable) {
  // The first and last cards write records, the two between them don't. The first gives factor 2.0
  // times direction (1,0,0), so 2 in x; the last has a blank factor, which counts as 1, so its y
  // value stays 3.
  ASSERT_TRUE(read("grid,100,,0.,0.,0.\nforce,1,100,,2.0,1.0,0.0,0.0\nforce,1,100\n"
                   "FORCE   1       100     0       1.0     0.0     1.0\nforce,1,100,0,,0.,3.\n"));
  ASSERT_EQ(s.output.load_count, 2);  // lines that write no record are not counted
  // The first index is the record, the second is 0 for the node number and 1 to 3 for the force
  // components.
  const auto& l = s.model.res_layer;
  EXPECT_EQ(l.at(1, 0, 1), 100);
  EXPECT_EQ(l.at(1, 1, 1), 2);
  EXPECT_EQ(l.at(2, 2, 1), 3);  // no factor: 1
  // The text of the card is kept beside its record, with a comma added at its end, and must stay
  // in step with the records.
  EXPECT_EQ(s.graph.grid_t, (std::vector<std::string>{"force,1,100,,2.0,1.0,0.0,0.0,", "force,1,100,0,,0.,3.,"}));
  EXPECT_EQ(members("Force"), (std::vector<int>{1}));
  // Both records act on node 100, so two records make one loaded node.
  EXPECT_EQ(s.output.loaded_node_count, 1);  // the totals follow the records
}

// FORCE1 and FORCE2 take their direction from grid points that may come later.
TEST_F(Reader, DirectedForcesPointAlongTheirGridPoints) {
  // Grids 102 and 103 come after the cards that name them, so the directions can't be worked out
  // while those cards are being read.
  ASSERT_TRUE(read("grid,100,,0.,0.,0.\ngrid,101,,1.,0.,0.\nforce1,1,100,10.,101,102\nforce2,1,101,2.,101,102,101,103\n"
                   "FORCE1  1       100     1.0     101     102\ngrid,102,,4.,4.,0.\ngrid,103,,1.,0.,5.\n"))
      << last_message();
  ASSERT_EQ(s.output.load_count, 2);
  const auto& l = s.model.res_layer;
  // FORCE1 points from 101 at (1,0,0) to 102 at (4,4,0): (3,4,0) has length 5, and 10 along it is
  // (6,8,0). FORCE2 uses the cross product of (3,4,0) and (0,0,5), which is (20,-15,0) with length
  // 25, and 2 along it is (1.6,-1.2,0).
  const double want[2][4] = {{100, 6, 8, 0}, {101, 1.6, -1.2, 0}};
  for (int k = 1; k <= 2; ++k)
    for (int c = 0; c <= 3; ++c) EXPECT_NEAR(l.at(k, c, 1), want[k - 1][c], 1e-12) << k << " " << c;
  EXPECT_EQ(members("Force"), (std::vector<int>{1, 2}));
  EXPECT_EQ(s.graph.grid_t[0], "force1,1,100,10.,101,102,");
}

TEST_F(Reader, DirectedForceWithoutADirectionEndsTheRead) {
  // In order: the same point twice, so the direction has no length; a point that isn't defined; a
  // blank size; a missing second point; and two parallel vectors, whose cross product is zero. All
  // five end with the same message.
  const char* cards[] = {"force1,1,100,10.,101,101", "force1,1,100,10.,101,999", "force1,1,100,,101,102",
                         "force1,1,100,1.,101", "force2,1,100,1.,101,102,100,101"};
  for (const char* c : cards) {
    // A failed read leaves these flags set, and they would carry over into the next card's read.
    s.script.err_flag = s.app.stop_flag = false;  // as the next import starts
    EXPECT_FALSE(read("grid,100,,0.,0.,0.\ngrid,101,,1.,0.,0.\ngrid,102,,2.,0.,0.\n" + std::string(c) + "\n$ end\n")) << c;
    EXPECT_EQ(last_message(), "ERROR Line 4  " + std::string(c) + "  (a field is blank or holds no number)") << c;
  }
}

// A sign set carries a value in its name when a single size of pressure occurs. Pressure -5 alone
// gives "Minus_-5"; -5 with +5 gives "Minus_5" and "Plus_5"; -5 with 3 gives plain names. Zero
// pressure makes no sign set.
TEST_F(Reader, PressureSignSets) {
  std::string elems;
  for (int e = 1; e <= 22; ++e) elems += "ctria3," + std::to_string(e) + ",1,1,2,3\n";
  struct Case {
    std::string loads;
    std::vector<std::string> sets;
    // The expected size of the second set listed. 10 thru 20 is 11 elements, both ends included.
    // In the third case element 1 first gets -5 and then 5; the later card wins, and the minus set
    // stays in the list with no members. -1 means there is no sign set to count.
    int minus_count;
  } cases[] = {
      {"pload2,1,-5.0,10,thru,20\n", {"PLOAD2", "PLOAD2_Minus_-5"}, 11},
      {"pload2,1,-5.0,1\npload2,1,3.0,2\n", {"PLOAD2", "PLOAD2_Minus", "PLOAD2_Plus"}, 1},
      {"pload2,1,-5.0,1\nPLOAD2  1       5.0     2       THRU    3\npload2,1,5.,1\n",
       {"PLOAD2", "PLOAD2_Minus_5", "PLOAD2_Plus_5"}, 0},
      {"pload2,1,0.,1\n", {"PLOAD2"}, -1},
  };
  for (const Case& c : cases) {
    s.model.elem_count = 0;
    // Sets outlast a read, so without the reset the names of the previous case would still be in
    // the list.
    s.sets.reset();
    ASSERT_TRUE(read(elems + c.loads)) << c.loads << last_message();
    std::vector<std::string> names;
    for (int j = 1; j <= s.sets.set_count; ++j) names.push_back(s.sets.set_name[static_cast<std::size_t>(j)]);
    EXPECT_EQ(names, c.sets) << c.loads;
    // The last case has a single set name, so index 1 would lie past the end of its list.
    if (c.minus_count >= 0) {
      EXPECT_EQ(static_cast<int>(members(c.sets[1]).size()), c.minus_count) << c.loads;
    }
  }
  // Looks at what the last case of the loop left: the card with zero pressure still puts its
  // element in the general set.
  EXPECT_EQ(members("PLOAD2"), (std::vector<int>{1}));
}

TEST_F(Reader, Pload4Sets) {
  // The grid numbers 5 and 6 differ from their rows 1 and 2, so the node set shows that rows are
  // stored. Element 1 is loaded by both cards and is listed once.
  ASSERT_TRUE(read("grid,5,,0.,0.,0.\ngrid,6,,0.,0.,0.\nctria3,1,1,5,6,5\n"
                   "pload4,1,1,1.,1.,1.,1.,5,6\npload4,1,1,2.\n"));
  EXPECT_EQ(members("PLOAD4E"), (std::vector<int>{1}));
  EXPECT_EQ(members("PLOAD4N"), (std::vector<int>{1, 2}));
}

TEST_F(Reader, ASetBeyondTheCapacityIsNotMade) {
  // Five sets leave room for one of the store's six. SPC takes it, and the force card then needs a
  // seventh, which ends the read: grid 2 is not read, while what came before the error stays in
  // the model.
  for (int j = 1; j <= 5; ++j) s.sets.add("s" + std::to_string(j), 1);
  EXPECT_FALSE(read("grid,1,,0.,0.,0.\nspc,1,1\nforce,1,1,,1.,1.\ngrid,2,,0.,0.,0.\n"));
  EXPECT_EQ(s.sets.set_count, 6);
  EXPECT_EQ(s.sets.set_name[6], "SPC");
  EXPECT_EQ(last_message(), "ERROR EXCEED LIMITATION LIMITATIO=6");
  EXPECT_EQ(s.model.node_count, 1);
}

TEST_F(Reader, LimitsEndTheRead) {
  // Room for 9 elements below 410 rows, with no more than a few nodes.
  ASSERT_TRUE(test::small_store(s, 410, 3000, 6));
  std::string deck = "grid,1,,0.,0.,0.\n";
  // The elements all use node 1, so the element limit is reached with one node in the model. The
  // tenth of the twelve cards is refused.
  for (int e = 1; e <= 12; ++e) deck += "ctetra," + std::to_string(e) + ",1,1,1,1,1\n";
  EXPECT_FALSE(read(deck));
  EXPECT_EQ(s.model.elem_count, 9);
  EXPECT_EQ(ui.notices.back(), "Number of Elements Exceed Limitation.");
  EXPECT_TRUE(s.script.err_flag);

  // Each deck has a good grid, a card with a number out of range, and another good grid. A node
  // count of 1 shows that the read stopped at the middle card. Node number 3000 is refused at the
  // limit itself, so the highest usable number is 2999.
  struct Case {
    std::string deck;
    int nodes;
  } cases[] = {
      {"grid,1,,0.,0.,0.\ngrid,3000,,0.,0.,0.\ngrid,2,,0.,0.,0.\n", 1},  // free GRID number at node_num_max
      {"grid,1,,0.,0.,0.\npshell,100000,1\ngrid,2,,0.,0.,0.\n", 1},
      {"grid,1,,0.,0.,0.\ncord2c,0,0,0.,0.,0.,0.,0.,1.,1.,0.,0.\ngrid,2,,0.,0.,0.\n", 1},  // no system 0
  };
  for (const Case& c : cases) {
    // The element limit above left the error flag set and a store of 410 rows, so the flags and
    // the store are both renewed before each deck.
    s.app.stop_flag = s.script.err_flag = false;
    ASSERT_TRUE(test::small_store(s, 1000, 3000, 6));
    EXPECT_FALSE(read(c.deck)) << c.deck;
    EXPECT_EQ(s.model.node_count, c.nodes) << c.deck;
  }
}

// A deck without cards is a successful read that adds nothing, and the progress display must not
// be left open after it.
TEST_F(Reader, EmptyDeck) {
  EXPECT_TRUE(read(""));
  EXPECT_TRUE(read("$ only\n$ comments\n"));
  EXPECT_EQ(s.model.node_count + s.model.elem_count, 0);
  EXPECT_FALSE(s.status.progress_shown);
}

// A read starts with the main window's Graph and Boundary items unticked.
TEST_F(Reader, AReadUnticksTheGraphAndBoundaryItems) {
  s.graph.menu_checked = s.graph.bound_menu_checked = true;
  EXPECT_TRUE(read("GRID,1,,0.,0.,0.\n"));
  EXPECT_FALSE(s.graph.menu_checked);
  EXPECT_FALSE(s.graph.bound_menu_checked);
}

// Through the script's file input command.
struct FileInputNastran : test::ScriptRun {
  std::string last_message() const {
    const auto& l = s.script.process_list;
    return l.size() == 0 ? "" : l[l.size() - 1];
  }
};

TEST_F(FileInputNastran, BadFieldStopsTheScript) {
  // GRID 3 is valid and stands before the bad card, so its absence afterwards shows that a stopped
  // read is undone and not just cut short. The message repeats the card in lower case, with its
  // line counted from BEGIN BULK as 1.
  test::write_all(drive / "bad.nas", "BEGIN BULK\n" + fixed_nastran_reader({"GRID", "3", "0", "1.0", "2.0", "3.0"}) + "\n" +
                                         "GRID    4       0       1.0     x.0     0.0\nGRID,5,,0.,0.,0.\nENDDATA\n");
  EXPECT_NE(run("ファイル入力,bad,.nas\nend\n"), 0);
  EXPECT_TRUE(said("ERROR Line 3  grid    4       0       1.0     x.0     0.0  (a field is blank or holds no number)")) << last_message();
  // Nothing of a file whose read stopped is kept.
  EXPECT_EQ(s.model.node_count, 0);
  EXPECT_EQ(at(3)[0], -1e300);
  EXPECT_EQ(s.model.csys[0], 0);
}

TEST_F(FileInputNastran, Force1OnAPointNeverDefinedStopsTheScript) {
  test::write_all(drive / "f1.nas", "grid,1,,0.,0.,0.\nforce1,1,1,10.,1,9\ngrid,2,,1.,0.,0.\nenddata\n");
  EXPECT_NE(run("ファイル入力,f1,.nas\nend\n"), 0);
  EXPECT_TRUE(said("ERROR Line 2  force1,1,1,10.,1,9  (a field is blank or holds no number)")) << last_message();
}

TEST_F(FileInputNastran, Force1IsReadAlongItsPoints) {
  // The vector from point 1 to point 2 is (0,0,-3). Only its direction counts, so the force is 10
  // times (0,0,-1) and the length 3 has no effect.
  test::write_all(drive / "f2.nas", "grid,1,,0.,0.,0.\nforce1,1,1,10.,1,2\ngrid,2,,0.,0.,-3.\nenddata\n");
  ASSERT_EQ(run("ファイル入力,f2,.nas\nend\n"), 0) << last_message();
  ASSERT_EQ(s.output.load_count, 1);
  EXPECT_EQ(s.model.res_layer.at(1, 3, 1), -10);
}

TEST_F(FileInputNastran, BdfIsReadAsNas) {
  test::write_all(drive / "peer.bdf", "grid,1,,0.,0.,0.\ngrid,2,,1.,0.,0.\ncbar,1,1,1,2\nenddata\n");
  ASSERT_EQ(run("ファイル入力,peer,.bdf\nend\n"), 0) << last_message();
  EXPECT_EQ(s.model.node_count, 2);
  EXPECT_EQ(s.model.elem_count, 1);
}

// A deck cut before its ENDDATA line is refused by the file input command as
// by the import menu, naming its last line; the model is left as it was.
TEST_F(FileInputNastran, ADeckWithoutEnddataIsRefused) {
  test::write_all(drive / "cut.nas", "BEGIN BULK\ngrid,1,,0.,0.,0.\ngrid,2,,1.,0.,0.\ncbar,1,1,1,2\n");
  // Node 500 is made before the file is read. It must be the one node left, which shows that the
  // refusal removes nothing that was in the model and adds nothing of the deck.
  EXPECT_EQ(run("節点,500,5,6,7\nファイル入力,cut,.nas\nend\n"), 1);
  EXPECT_TRUE(last_message().starts_with("ERROR ")) << last_message();
  EXPECT_TRUE(last_message().ends_with("cut.nas ends without its ENDDATA line (line 4): the file is cut and is not read."))
      << last_message();
  EXPECT_EQ(s.model.node_count, 1);
  EXPECT_EQ(s.model.elem_count, 0);
  EXPECT_EQ(at(500), (std::array<double, 3>{5, 6, 7}));
}

// gmsh 4.8.4 writes the deck; meshio reads the same file with "BEGIN BULK"
// in front of it and lists its points and cells (by point index) in order.
struct PeerReader : Reader {
  PeerReader() { EXPECT_TRUE(test::small_store(s, 4000, 15000, 6)); }  // rows for gmsh's 1,510 elements
};

TEST_F(PeerReader, GmshDecksReadAsMeshioReadsThem) {
  // The first shape is a box meshed with tetrahedra. The second is extruded in 3, 2 and 2 layers
  // and recombined, which gives 12 hexahedra. Entry k of kinds names the cell type expected from
  // entry k.
  const char* geo[] = {
      "SetFactory(\"OpenCASCADE\");\nBox(1) = {0, 0, 0, 1, 2, 3};\nMesh.CharacteristicLengthMax = 0.8;\n",
      "Point(1) = {0, 0, 0};\nl[] = Extrude {1, 0, 0} { Point{1}; Layers{3}; };\n"
      "s[] = Extrude {0, 1, 0} { Line{l[1]}; Layers{2}; Recombine; };\n"
      "v[] = Extrude {0, 0, 1} { Surface{s[1]}; Layers{2}; Recombine; };\n",
  };
  const char* kinds[] = {"tetra", "hexahedron"};
  for (int k = 0; k < 2; ++k) {
    test::write_all(dir / "m.geo", geo[k]);
    const auto g = test::run_program("/usr/bin/gmsh", {"m.geo", "-3", "-format", "bdf", "-o", "m.bdf"}, dir.path());
    ASSERT_EQ(g.exit_code, 0) << g.err;
    const std::string bdf = test::read_all(dir / "m.bdf");
    // Makes sure that the hexahedron deck has "+E" continuation marks, which could also be taken
    // for the start of an exponent; without them this run would not test that case.
    if (k == 1) {
      ASSERT_NE(bdf.find("+E"), std::string::npos);
    }
    test::write_all(dir / "meshio.bdf", "BEGIN BULK\n" + bdf);
    // The first line printed holds the two counts, followed by one line per point and one per
    // cell. repr gives enough digits to get the same double back, which is what allows the exact
    // comparison of coordinates below.
    const auto py = test::run_program(
        "/usr/bin/python3",
        {"-c",
         "import meshio\nm=meshio.read('meshio.bdf')\n"
         "print(len(m.points), sum(len(c.data) for c in m.cells))\n"
         "for p in m.points: print(*[repr(float(x)) for x in p])\n"
         "for c in m.cells:\n  for row in c.data: print(c.type, *row)\n"},
        dir.path());
    ASSERT_EQ(py.exit_code, 0) << py.err;
    s.model.node_count = s.model.elem_count = 0;
    ASSERT_TRUE(read(bdf)) << last_message() << (ui.notices.empty() ? "" : ui.notices.back());
    std::istringstream in(py.out);
    int points = 0, cells = 0;
    in >> points >> cells;
    ASSERT_EQ(s.model.node_count, points);
    ASSERT_EQ(s.model.elem_count, cells);
    // Points are compared by position: row r of the model must be the r-th point listed, with no
    // search by number.
    for (int r = 1; r <= points; ++r) {
      std::array<double, 3> xyz{};
      in >> xyz[0] >> xyz[1] >> xyz[2];
      const auto& q = s.model.node_xyz[static_cast<std::size_t>(r)];
      ASSERT_EQ((std::array<double, 3>{q[1], q[2], q[3]}), xyz) << r;
    }
    bool kind_seen = false;
    std::string line;
    // Reading with >> stops before the line end of the last point. This call takes that rest,
    // otherwise the first cell would be read as an empty line.
    std::getline(in, line);
    for (int e = 1; e <= cells; ++e) {
      ASSERT_TRUE(std::getline(in, line));
      std::istringstream row(line);
      std::string type;
      row >> type;
      kind_seen = kind_seen || type == kinds[k];
      std::vector<int> want, got;
      // Runs over as many nodes as the cell line lists, so repeated or empty slots after them are
      // not compared. got.size() is the slot to read next, since got grows by one in each pass.
      // Rows count from 1 and point indices from 0, hence the -1.
      for (int i; row >> i;) {
        want.push_back(i);
        // Our slots hold node numbers; meshio's cells point indices.
        got.push_back(model::node_row(s.model, slots(e)[got.size()]) - 1);
      }
      ASSERT_EQ(got, want) << e << " " << type;
    }
    // Surface cells alone could match all the way through, so the test also demands that the
    // volume cell type was met.
    EXPECT_TRUE(kind_seen) << kinds[k];
  }
}

// A script run of its own inside a test (several in one test).
struct OwnNasRun : test::ScriptRun {
  void TestBody() override {}
};

// A card in 16-column fields: name and marker in 8 columns.
std::string large(const std::string& name, std::initializer_list<std::string> fields) {
  // The name with its marker is padded to 8 columns and the fields are set to the right of their
  // 16. The subtractions are unsigned and unchecked, so a name may have at most 8 characters and a
  // field at most 16.
  std::string t = name + std::string(8 - name.size(), ' ');
  for (const std::string& f : fields) t += std::string(16 - f.size(), ' ') + f;
  return t;
}

// Points in CORD2R, CORD2C and CORD2S systems (A origin, B on the z axis,
// C in the xz plane), in free, fixed and large fields, land where a hand
// calculation puts them; a system may follow the points that use it, and
// may be given in another system.
TEST_F(FileInputNastran, CoordinateSystemsGiveTheHandCalculatedPoints) {
  // System 1: origin (1, 2, 3), z along z, x along y (so y along -x).
  // System 2: cylindrical about the z axis; 3: spherical about it.
  // System 4: given in system 1, the same axes as system 1.
  const std::string free_systems =
      "CORD2R,1,0,1.,2.,3.,1.,2.,4.,+C1\n+C1,1.,3.,3.\n"
      "CORD2C,2,,0.,0.,0.,0.,0.,1.\n,1.,0.,0.\n"
      "CORD2S,3,0,0.,0.,0.,0.,0.,1.,1.,0.,0.\n"
      "CORD2R,4,1,0.,0.,0.,0.,0.,1.,+C4\n+C4,1.,0.,0.\n";
  // The CORD2C card goes on to a line with a blank first field, the others to one that repeats
  // their "+C" mark, so both ways of continuing a card are covered, here and in the free form.
  const std::string fixed_systems =
      fixed_nastran_reader({"CORD2R", "1", "0", "1.", "2.", "3.", "1.", "2.", "4.", "+C1"}) + "\n" + fixed_nastran_reader({"+C1", "1.", "3.", "3."}) + "\n" +
      fixed_nastran_reader({"CORD2C", "2", "", "0.", "0.", "0.", "0.", "0.", "1."}) + "\n" + fixed_nastran_reader({"", "1.", "0.", "0."}) + "\n" +
      fixed_nastran_reader({"CORD2S", "3", "0", "0.", "0.", "0.", "0.", "0.", "1.", "+C3"}) + "\n" + fixed_nastran_reader({"+C3", "1.", "0.", "0."}) + "\n" +
      fixed_nastran_reader({"CORD2R", "4", "1", "0.", "0.", "0.", "0.", "0.", "1.", "+C4"}) + "\n" + fixed_nastran_reader({"+C4", "1.", "0.", "0."}) + "\n";
  std::string large_systems;
  // One row per system: its number, the system it is given in, then the coordinates of A, B and C.
  const std::array<std::array<std::string, 11>, 4> sys{{{"1", "0", "1.", "2.", "3.", "1.", "2.", "4.", "1.", "3.", "3."},
                                                        {"2", "0", "0.", "0.", "0.", "0.", "0.", "1.", "1.", "0.", "0."},
                                                        {"3", "0", "0.", "0.", "0.", "0.", "0.", "1.", "1.", "0.", "0."},
                                                        {"4", "1", "0.", "0.", "0.", "0.", "0.", "1.", "1.", "0.", "0."}}};
  const char* const kinds[] = {"CORD2R*", "CORD2C*", "CORD2S*", "CORD2R*"};
  // A large-field line holds four fields, so the eleven values take three lines of 4, 4 and 3. The
  // mark that ends one line, such as *S0, starts the next; after the 8 columns of the name and
  // four fields of 16 it stands in column 73.
  for (std::size_t k = 0; k < sys.size(); ++k) {
    const auto& v = sys[k];
    large_systems += large(kinds[k], {v[0], v[1], v[2], v[3]}) + "*S" + std::to_string(k) + "\n" +
                     large("*S" + std::to_string(k), {v[4], v[5], v[6], v[7]}) + "*T" + std::to_string(k) + "\n" +
                     large("*T" + std::to_string(k), {v[8], v[9], v[10]}) + "\n";
  }
  struct Point {
    int cp;
    std::array<double, 3> given, want;
  };
  const double h = std::sqrt(0.5);
  // In system 1 local x is basic y, so (1,0,0) lands one up in y from the origin (1,2,3), at
  // (1,3,3), and local y leads to (0,2,3). Cylindrical (2,90,1) is radius, angle, height and gives
  // (0,2,1). Spherical (2,90,90) is radius, angle from z, angle about z and gives (0,2,0); with an
  // angle of 0 from z the point lies on the z axis.
  const std::vector<Point> points{
      {1, {1, 0, 0}, {1, 3, 3}},   {1, {0, 1, 0}, {0, 2, 3}},   {1, {0, 0, 2}, {1, 2, 5}},
      {2, {1, 0, 0}, {1, 0, 0}},   {2, {2, 90, 1}, {0, 2, 1}},  {2, {1, 45, 0}, {h, h, 0}},
      {3, {1, 90, 0}, {1, 0, 0}},  {3, {2, 90, 90}, {0, 2, 0}}, {3, {1, 0, 0}, {0, 0, 1}},
      {4, {1, 0, 0}, {1, 3, 3}},   {0, {7, 8, 9}, {7, 8, 9}},
  };
  // A whole value prints without a decimal point, so one is added and 90 becomes "90.", as the
  // real fields are written elsewhere in these decks. The cast to int limits this to values in the
  // range of int.
  auto num = [](double v) {
    std::ostringstream o;
    o << v << (v == static_cast<int>(v) ? "." : "");
    return o.str();
  };
  std::string free_grids, fixed_grids, large_grids;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Point& p = points[k];
    // System 0 is written as a blank field, which must mean the basic system. Grid numbers are the
    // index plus 1, so the checks below can find each point again.
    const std::string id = std::to_string(k + 1), cp = p.cp ? std::to_string(p.cp) : "";
    free_grids += "GRID," + id + "," + cp + "," + num(p.given[0]) + "," + num(p.given[1]) + "," + num(p.given[2]) + "\n";
    fixed_grids += fixed_nastran_reader({"GRID", id, cp, num(p.given[0]), num(p.given[1]), num(p.given[2])}) + "\n";
    // The first line is full after number, system, x and y, so z stands alone on the continuation
    // line.
    large_grids += large("GRID*", {id, cp, num(p.given[0]), num(p.given[1])}) + "*G" + id + "\n" +
                   large("*G" + id, {num(p.given[2])}) + "\n";
  }
  const struct {
    const char* form;
    std::string deck;
  } decks[] = {
      {"free", "BEGIN BULK\n" + free_systems + free_grids},
      {"free, systems after the points", "BEGIN BULK\n" + free_grids + free_systems},
      {"fixed", "BEGIN BULK\n" + fixed_systems + fixed_grids},
      {"large", "BEGIN BULK\n" + large_systems + large_grids},
      {"fixed systems, free points", "BEGIN BULK\n" + fixed_systems + free_grids},
  };
  for (const auto& d : decks) {
    // A new run for each deck, so that neither points nor systems of the previous form can make
    // this one pass.
    OwnNasRun r;
    test::write_all(r.drive / "c.nas", d.deck + "ENDDATA\n");
    ASSERT_EQ(r.run("ファイル入力,c,.nas\nend\n"), 0) << d.form << "\n" << d.deck << "\n" << r.messages().back()
                                                       << (r.ui.notices.empty() ? "" : r.ui.notices.back());
    ASSERT_EQ(r.s.model.node_count, static_cast<int>(points.size())) << d.form;
    for (std::size_t k = 0; k < points.size(); ++k) {
      const auto got = r.at(static_cast<int>(k + 1));
      // A small tolerance is needed here because the angles go through sine and cosine, which
      // don't give exact zeros and ones at 90 degrees.
      for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(got[j], points[k].want[j], 1e-9) << d.form << ": GRID " << k + 1;
    }
  }
}

// A point in a system the deck does not define (or defines by a card not
// read) ends the run naming the line and the system; nothing is kept.
TEST_F(FileInputNastran, APointInAnUndefinedSystemStopsTheRun) {
  // In order: no card for system 9; a CORD1R card, which doesn't define a system for this reader;
  // a system given in another that is missing; and points A, B and C all on the z axis, which
  // leaves the x direction open. The line numbers include the BEGIN BULK line put in front below.
  const struct {
    const char* deck;
    const char* said;
  } cases[] = {
      {"GRID,1,,0.,0.,0.\nGRID,2,9,1.,0.,0.\n", "ERROR Line 3  GRID 2 is given in coordinate system 9, which the file does not define"},
      {"CORD1R,5,1,2,3\nGRID,1,,0.,0.,0.\nGRID,2,5,1.,0.,0.\n", "GRID 2 is given in coordinate system 5, which the file does not define"},
      {"CORD2R,5,7,0.,0.,0.,0.,0.,1.,1.,0.,0.\nGRID,2,5,1.,0.,0.\n", "coordinate system 5 (line 2) refers to system 7, which is not defined"},
      {"CORD2R,5,0,0.,0.,0.,0.,0.,1.,0.,0.,2.\nGRID,2,5,1.,0.,0.\n", "coordinate system 5 (line 2): its points A, B and C fix no axes"},
  };
  for (const auto& c : cases) {
    OwnNasRun r;
    test::write_all(r.drive / "u.nas", std::string("BEGIN BULK\n") + c.deck + "ENDDATA\n");
    EXPECT_EQ(r.run("節点,500,5,6,7\nファイル入力,u,.nas\nend\n"), 1) << c.deck;
    bool found = false;
    // The text is searched in all messages and not just the last, since others may follow it in a
    // stopped run.
    for (const auto& m : r.messages()) found = found || m.find(c.said) != std::string::npos;
    EXPECT_TRUE(found) << c.deck << " " << r.messages().back();
    EXPECT_EQ(r.s.model.node_count, 1) << c.deck;
    EXPECT_EQ(r.at(500), (std::array<double, 3>{5, 6, 7})) << c.deck;
  }
}

}  // namespace
}  // namespace kv::import

namespace kv::import {
namespace {

// A CORD2R whose continuation line is missing does not take the next card
// as its C point; element cards the store has no row for are said, by name
// and count, and make a batch run fail.
TEST_F(Reader, MissingContinuationsAndCardsNotRead) {
  const std::string grids = "GRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nGRID,3,,1.,1.,0.\nGRID,4,,0.,1.,0.\nGRID,5,,.5,.5,1.\n";
  EXPECT_FALSE(read("CORD2R,1,0,0.,0.,0.,0.,0.,1.\nMAT1,1,210000.,,.3\n" + grids));
  ASSERT_FALSE(s.script.process_list.empty());
  EXPECT_EQ(s.script.process_list[0], "ERROR Line 1  cord2r,1,0,0.,0.,0.,0.,0.,1.  (the card ends before its fields)")
      << s.script.process_list[0];

  const std::string deck = grids + "CQUAD4,1,1,1,2,3,4\nCPYRAM,2,1,1,2,3,4,5\nCPYRAM,3,1,1,2,3,4,5\nCSHEAR,4,1,1,2,3,4\nENDDATA\n";
  // The same deck gives a WARNING and a successful read in normal use, but an ERROR and a failed
  // one in batch mode. The element that can be read is kept in both. Messages, flags and counts
  // are reset first because the first pass leaves them behind.
  for (bool batch : {false, true}) {
    s.script.process_list.clear();
    s.script.err_flag = false;
    s.app.stop_flag = false;
    s.model.node_count = s.model.elem_count = 0;
    s.app.batch_mode = batch;
    EXPECT_EQ(read(deck), !batch) << last_message();
    EXPECT_EQ(s.model.elem_count, 1);
    ASSERT_FALSE(s.script.process_list.empty());
    const std::string said = s.script.process_list[s.script.process_list.size() - 1];
    EXPECT_EQ(said, std::string(batch ? "ERROR" : "WARNING") +
                        " 3 elements of kinds this reader does not read are passed over (2 CPYRAM, 1 CSHEAR; the first in " +
                        (dir / "d.nas").string() + " line 7).");
  }
}

}  // namespace
}  // namespace kv::import
