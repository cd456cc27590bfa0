// The NASTRAN card parsers: GRID in fixed and free fields, CORD2C systems,
// element cards with their continuation lines, property cards, the limits;
// and gmsh's .bdf of a box fed line by line as the deck reader feeds it.
#include "formats/nastran/nastran_cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "import/deck_lines.h"
#include "import/deck_state.h"
#include "model/coords.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

// A card in 8-column fields.
std::string fixed(std::initializer_list<std::string> fields) {
  std::string t;
  // A field may have at most eight characters: the subtraction is unsigned, so a longer one would
  // ask for an enormous string and throw.
  for (const std::string& f : fields) t += f + std::string(8 - f.size(), ' ');
  return t;
}

// Calls the card parsers one line at a time on a small store, without the deck reader around them.
// The parsers fill the row that the count already points to, so grid() and new_elem() raise the
// count before the card is parsed. Refusals are read from the notices of the host. fresh() undoes
// what a case may leave behind, and the table-driven tests call it before each case.
struct Cards : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  Cards() { fresh(); }
  // An empty store of 50 rows, node numbers below 1000.
  void fresh() {
    // A card beyond a limit sets this flag, after which further cards are refused without a word.
    s.app.stop_flag = false;
    EXPECT_TRUE(test::small_store(s, 50, 1000));
    s.model.node_count = s.model.elem_count = 0;
    s.model.csys = {};
    // A leftover offset would shift the node numbers of the next element card.
    s.deck.import_node_offset = 0;
    clear_nastran_cards(s.deck.nastran);
  }
  // The reader counts the row in before the card.
  CardRead grid(std::string_view line, bool is_fixed) {
    // The row counted here stays counted even if the card is refused, so a test that repeats a
    // card is one row further on.
    ++s.model.node_count;
    return is_fixed ? set_node_grid_Fix(s, line) : set_node_grid_comma(s, line);
  }
  void new_elem() {
    // The element parsers write to row elem_count, so the first card after fresh() fills row 1.
    ++s.model.elem_count;
  }
  // Drops slot 0 and the zeros at the end, leaving the nodes in slot order.
  std::vector<int> slots(int e = 1) const {
    const auto& r = s.model.elem_node[static_cast<std::size_t>(e)];
    std::vector<int> v(r.begin() + 1, r.end());
    while (!v.empty() && v.back() == 0) v.pop_back();
    return v;
  }
};

// Covers both field forms. "1.5-3" is a number with its E left out, 0.0015, and blanks may stand
// on either side of the system number. A free card with too few fields is not read, and one with a
// letter in its number is a bad number; both leave the row at zero.
TEST_F(Cards, GridCards) {
  struct Case {
    std::string line;
    bool is_fixed;
    CardRead read;
    int number;
    double x, y, z;
    int kind;
  } cases[] = {
      {fixed({"grid", "12", "", "1.5-3", "2.0", "3.0"}), true, CardRead::Ok, 12, 0.0015, 2, 3, 0},
      {fixed({"grid", "12", "       1", "1.5-3", "2.0", "3.0"}), true, CardRead::Ok, 12, 0.0015, 2, 3, 1},
      {fixed({"grid", "12      ", "1", "1.", "0.", "3.0"}), true, CardRead::Ok, 12, 1, 0, 3, 1},  // left-justified
      {"grid,12,,1.,2.,3.", false, CardRead::Ok, 12, 1, 2, 3, 0},
      {"grid 12 0 1. 2. 3.", false, CardRead::Ok, 12, 1, 2, 3, 0},
      {"grid,12,0,1.", false, CardRead::NotRead, 0, 0, 0, 0, 0},
      {"grid,1x,0,1.,2.,3.", false, CardRead::BadNumber, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    fresh();
    // The form is worked out from the line itself and must agree with the parser that the case
    // then uses.
    EXPECT_EQ(node_fixcheck_nas(c.line), c.is_fixed) << c.line;
    EXPECT_EQ(grid(c.line, c.is_fixed), c.read) << c.line;
    const auto& m = s.model;
    EXPECT_EQ(m.node_num[1], c.number) << c.line;
    // The index leads from a node number to its row. After a card that failed, 12 must still lead
    // nowhere.
    EXPECT_EQ(m.node_index[12], c.number == 12 ? 1 : 0) << c.line;
    EXPECT_DOUBLE_EQ(m.node_xyz[1][1], c.x) << c.line;
    EXPECT_DOUBLE_EQ(m.node_xyz[1][2], c.y) << c.line;
    EXPECT_DOUBLE_EQ(m.node_xyz[1][3], c.z) << c.line;
    // The system number of the card ends up here; a blank field gives 0.
    EXPECT_EQ(m.csys[0], c.kind) << c.line;
  }
  EXPECT_TRUE(ui.notices.empty());
}

// The store has 50 rows and node numbers below 1000. The number 1000 itself is refused, and with
// 48 rows in use the 49th already is.
TEST_F(Cards, GridLimitsStopTheRead) {
  struct Case {
    std::string line;
    bool is_fixed;
    int count_before;
    std::string message;
  } cases[] = {
      {fixed({"grid", "1000", "", "1.", "2.", "3."}), true, 0, "エラー　節点番号上限 1000 を超えました"},
      {"grid,1000,,1.,2.,3.", false, 0, "エラー　節点番号上限 1000 を超えました"},
      {fixed({"grid", "5", "", "1.", "2.", "3."}), true, 48, "エラー　節点番号総数が　上限 50 を超えました"},
  };
  for (const Case& c : cases) {
    fresh();
    ui.notices.clear();
    // Only the count is set; the 48 rows stay empty, which is enough to reach the limit.
    s.model.node_count = c.count_before;
    EXPECT_EQ(grid(c.line, c.is_fixed), CardRead::NotRead) << c.line;
    EXPECT_TRUE(s.app.stop_flag);
    ASSERT_EQ(ui.notices.size(), 1u) << c.line;
    EXPECT_EQ(ui.notices[0], c.message);
    // The refused card must leave its row untouched.
    EXPECT_EQ(s.model.node_num[static_cast<std::size_t>(c.count_before + 1)], 0);
    // Once stopped, further cards say nothing more.
    EXPECT_EQ(grid(c.line, c.is_fixed), CardRead::NotRead);
    EXPECT_EQ(ui.notices.size(), 1u);
  }
}

// The comma parsers return how many node fields they took from the first line, not how many nodes
// the row has: chexa gives 6 although eight slots are filled. Real numbers after the nodes, as on
// cbar and cquad4, do not count. For rbar the result is 3, but the third number is no node and is
// not stored, and its property stays 0.
TEST_F(Cards, ElementCards) {
  enum Parser { One, Rbar, Two, Fix };
  struct Case {
    Parser parser;
    int nee;
    std::string line, next;
    int result, number, property;
    std::vector<int> nodes;
  } cases[] = {
      {One, 0, "ctria3,1,2,10,11,12", "", 3, 1, 2, {10, 11, 12}},
      {One, 0, "ctria3 1 2 10 11 12", "", 3, 1, 2, {10, 11, 12}},
      {One, 0, "cbar    7 3   4   5  0. 1. 0.", "", 2, 7, 3, {4, 5}},
      {One, 0, "cquad4,1,2,10,11,12,13,0.,1.0", "", 4, 1, 2, {10, 11, 12, 13}},
      {Rbar, 0, "rbar,5,10,11,123456", "", 3, 5, 0, {10, 11}},
      {Two, 0, "chexa,1,2,1,2,3,4,5,6,+h1", "+h1,7,8", 6, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}},
      {Two, 0, "ctetra,3,4,1,2,3,4,5,6,+t", "+t,7,8,9,10", 6, 3, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {Fix, 8, fixed({"chexa", "9", "2", "1", "2", "3", "4", "5", "6", "+h9"}), fixed({"+h9", "7", "8"}), 0, 9, 2,
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {Fix, 4, fixed({"ctetra", "9", "2", "11", "12", "13", "14"}), "", 0, 9, 2, {11, 12, 13, 14}},
      {Fix, 1, fixed({"rbar", "9", "11", "12", "123"}), "", 0, 9, 0, {11, 12}},
  };
  for (const Case& c : cases) {
    fresh();
    new_elem();
    // The fixed parser returns a CardRead, which is checked in its own branch, so r stays 0 and
    // those cases expect 0.
    int r = 0;
    switch (c.parser) {
      case One: r = set_elem_comma_1(s, c.line); break;
      case Rbar: r = set_elem_comma_11(s, c.line); break;
      case Two: r = set_elem_comma_2(s, c.line, c.next); break;
      // nee is 8 for a chexa, whose last two nodes come from the next line. For rbar it is 1,
      // although two nodes are stored.
      case Fix: EXPECT_EQ(set_elem_Fix(s, c.nee, c.line, c.next), CardRead::Ok); break;
    }
    EXPECT_EQ(r, c.result) << c.line;
    EXPECT_EQ(s.model.elem_attr[1][4], c.number) << c.line;
    EXPECT_EQ(s.model.elem_attr[1][1], c.property) << c.line;
    EXPECT_EQ(slots(), c.nodes) << c.line;
  }
  // Node numbers of an appended deck follow the model's.
  fresh();
  // Ten becomes 110, eleven 111: the offset is added to the nodes on the card.
  s.deck.import_node_offset = 100;
  new_elem();
  EXPECT_EQ(set_elem_comma_1(s, "ctria3,1,2,10,11,12"), 3);
  EXPECT_EQ(slots(), (std::vector<int>{110, 111, 112}));
  // A field that is not a number leaves the row as it was.
  fresh();
  new_elem();
  // The first node, 11, is sound and comes before the bad field, yet it must not be stored: the
  // row is filled only once the fields have been read.
  EXPECT_EQ(set_elem_Fix(s, 4, fixed({"ctetra", "9", "2", "11", "1x", "13", "14"}), ""), CardRead::BadNumber);
  EXPECT_EQ(slots(), std::vector<int>{});
  EXPECT_EQ(s.model.elem_attr[1][4], 0);
}

// A positive result means fixed fields and gives the nodes found on the line, so a ctetra checked
// for 6 gives 4 when only its corners are there. One comma, even at the very end, makes the card a
// free one.
TEST_F(Cards, FixedFormatCheck) {
  const std::string four = fixed({"ctetra", "1", "2", "11", "12", "13", "14"});
  const std::string six = fixed({"ctetra", "1", "2", "11", "12", "13", "14", "15", "16", "+t"});
  EXPECT_EQ(elem_fixcheck_nas(6, four), 4);
  EXPECT_EQ(elem_fixcheck_nas(6, six), 6);
  EXPECT_LE(elem_fixcheck_nas(6, "ctetra,1,2,11,12,13,14"), 0);
  EXPECT_LE(elem_fixcheck_nas(6, four + ","), 0);
}

TEST_F(Cards, PropertyCards) {
  auto& c = s.deck.nastran;
  // The second argument is the line number in the deck, which is used only for messages here.
  EXPECT_EQ(set_shell_solid_pmatx(s, 11, "pshell,3,7,0.1"), CardRead::Ok);
  // Property 3 comes again with another material. The card still returns Ok and is counted, but a
  // notice is given and the first material, 7, stays.
  EXPECT_EQ(set_shell_solid_pmatx(s, 12, "pshell,3,9,0.1"), CardRead::Ok);
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0],
            "Duplicate Settings of Real Constant 3 not Acceptable.  Nastran File ERROR Line=12  pshell,3,9,0.1");
  EXPECT_EQ(c.prop_tab[3].material, 7);
  EXPECT_EQ(c.prop_tab[3].kind, 4);
  EXPECT_EQ(set_shell_solid_pmatx(s, 13, "psolid, 8, 2"), CardRead::Ok);
  EXPECT_EQ(c.prop_tab[8].material, 2);
  EXPECT_EQ(c.prop_tab[8].kind, 8);
  // Three cards, the repeated pshell included.
  EXPECT_EQ(c.prop_card_count, 3);
  ui.notices.clear();
  struct Case {
    std::string line, message;
  } refused[] = {
      {"pshell,100000,1,0.1", "ERROR Line 14  too Large Real_constant   pshell,100000,1,0.1"},
      {"pbar,0,1", "ERROR Line 14  too Small Real_constant   pbar,0,1"},
      {"pbar,-4,1", "ERROR Line 14  too Small Real_constant   pbar,-4,1"},
  };
  // Property 100000 is above the range, 0 and -4 are below it. All three are refused with a notice
  // that quotes the card.
  for (const Case& r : refused) {
    ui.notices.clear();
    EXPECT_EQ(set_shell_solid_pmatx(s, 14, r.line), CardRead::NotRead);
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.notices[0], r.message);
  }
  // Property 8 is the highest accepted, so entries 0 to 8 are enough. The refused 100000 must not
  // have enlarged the table.
  EXPECT_LE(c.prop_tab.size(), 9u);
  // Fixed fields, no material or no property: passed over, not counted.
  const int counted = c.prop_card_count;
  for (const char* line : {"pshell         5       7     0.1", "pshell,5", "pshell,,7", "pshell,5,,0.1"})
    EXPECT_EQ(set_shell_solid_pmatx(s, 15, line), CardRead::NotRead) << line;
  EXPECT_EQ(c.prop_card_count, counted);
  EXPECT_EQ(set_shell_solid_pmatx(s, 16, "pshell,5,x"), CardRead::BadNumber);
  clear_nastran_cards(c);
  EXPECT_EQ(c.prop_card_count, 0);
  // Entry 0 remains after clearing; property numbers start at 1.
  EXPECT_EQ(c.prop_tab.size(), 1u);
}

// gmsh's .bdf fed as the deck reader feeds it: lower case, "$" lines
// skipped, the fixed or free decision on the first card of a kind, the
// continuation line of a CHEXA read with it. Accepted cards per name.
std::map<std::string, int> feed_bdf(Session& s, const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    // A line is stored at its newline, so text after the last newline is not taken. Carriage
    // returns are dropped, and the cast to unsigned char is needed because tolower is undefined
    // for negative values.
    if (c == '\n') lines.push_back(line), line.clear();
    else if (c != '\r') line.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  // The node fields to look for on the first line of a card, passed to the fixed-format check. A
  // chexa has 6 there and two more on its continuation line.
  const std::map<std::string, int> nee{{"cbar", 2}, {"ctria3", 3}, {"cquad4", 4}, {"cpenta", 6}, {"ctetra", 6}, {"chexa", 6}};
  std::map<std::string, int> fixed_result, out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& L = lines[k];
    if (L.empty() || L[0] == '$') continue;
    // The name ends at the first comma or blank. On a line without either, find_first_of gives
    // npos and min cuts it to the whole line.
    const std::string name = L.substr(0, std::min(L.find_first_of(", "), L.size()));
    if (name == "grid") {
      ++s.model.node_count;
      // Decided once and kept for later grid cards, so a file must not mix the two forms within
      // one kind.
      if (!fixed_result.count(name)) fixed_result[name] = node_fixcheck_nas(L);
      const CardRead r = fixed_result[name] ? set_node_grid_Fix(s, L) : set_node_grid_comma(s, L);
      out[name] += r == CardRead::Ok;
      continue;
    }
    const auto n = nee.find(name);
    // Other cards are passed over before the element count is raised, so they take no row.
    if (n == nee.end()) continue;
    ++s.model.elem_count;
    if (!fixed_result.count(name)) fixed_result[name] = elem_fixcheck_nas(n->second, L);
    const int fx = fixed_result[name];
    // Taking the next line also moves k past it, so the continuation is not looked at as a card of
    // its own.
    const std::string next = name == "chexa" && k + 1 < lines.size() ? lines[++k] : "";
    bool ok = false;
    if (fx > 0) {
      // A ctetra takes the count that the check found, 4 for a linear one; the rest have a fixed
      // number of nodes.
      const int nodes = name == "chexa" ? 8 : name == "ctetra" ? fx : n->second;
      ok = set_elem_Fix(s, nodes, L, next) == CardRead::Ok;
    } else if (name == "chexa") {
      ok = set_elem_comma_2(s, L, next) == 6;
    } else {
      const int r = set_elem_comma_1(s, L);
      // How many nodes make a card accepted depends on the kind: exactly 6 for a cpenta and 4 for
      // a ctetra, at least two for a cbar, and at least their own 3 or 4 for shells.
      ok = name == "cbar" ? r > 1 : name == "cpenta" ? r == 6 : name == "ctetra" ? r == 4 : r >= n->second;
    }
    // A refused card adds 0 but still took a row, so it shows up as a count lower than gmsh's.
    out[name] += ok;
  }
  return out;
}

TEST(CardsGmsh, GmshBdfGivesTheCountsGmshReadsBack) {
  if (!std::filesystem::exists("/usr/bin/gmsh")) GTEST_SKIP() << "gmsh is not installed";
  test::TempDir dir;
  test::write_all(dir / "box.geo", test::read_all(std::string(KV_TEST_DATA) + "/import/three_kinds.geo"));
  // gmsh reads its own .bdf back: the counts per element type to match.
  const auto mesh = test::run_program("/usr/bin/gmsh", {"box.geo", "-3", "-format", "bdf", "-o", "free.bdf",
                                                        "-string", "Mesh.BdfFieldFormat=0;"}, dir.path());
  ASSERT_EQ(mesh.exit_code, 0) << mesh.err;
  // The same box again with fields of eight columns, so that the fixed parsers are tried as well
  // as the comma ones.
  const auto small = test::run_program("/usr/bin/gmsh", {"box.geo", "-3", "-format", "bdf", "-o", "small.bdf",
                                                         "-string", "Mesh.BdfFieldFormat=1;"}, dir.path());
  ASSERT_EQ(small.exit_code, 0) << small.err;
  // -0 makes gmsh load the .bdf and write it out without meshing again, so the counts are those of
  // its own reading.
  const auto back = test::run_program("/usr/bin/gmsh", {"free.bdf", "-0", "-format", "msh2", "-o", "back.msh"}, dir.path());
  ASSERT_EQ(back.exit_code, 0) << back.err;
  std::map<std::string, int> want;
  {
    const std::string t = test::read_all(dir / "back.msh");
    // Indexed by the Gmsh element type, 1 for a line up to 6 for a prism; type 0 does not exist.
    const char* names[] = {"", "cbar", "ctria3", "cquad4", "ctetra", "chexa", "cpenta"};
    const std::size_t nodes = t.find("$Nodes\n"), elems = t.find("$Elements\n");
    ASSERT_NE(nodes, std::string::npos);
    ASSERT_NE(elems, std::string::npos);
    // Skips the seven characters of "$Nodes\n"; stoi then stops at the end of the count.
    want["grid"] = std::stoi(t.substr(nodes + 7));
    // Steps over "$Elements\n", ten characters, and the line with the count, to the start of the
    // first element line.
    std::size_t at = t.find('\n', elems + 10) + 1;
    while (t.compare(at, 4, "$End") != 0) {
      const std::size_t sp = t.find(' ', at);
      // The type is the second number of the line, after the first blank. Points, type 15, fall
      // outside 1 to 6 and are not counted.
      const int type = std::stoi(t.substr(sp + 1));
      if (type >= 1 && type <= 6) ++want[names[type]];
      at = t.find('\n', at) + 1;
    }
  }
  // Grid and the six element kinds: the box must hold them all, or a parser would go untried.
  ASSERT_EQ(want.size(), 7u);
  for (const char* file : {"free.bdf", "small.bdf"}) {
    platform::HeadlessUiHost ui;
    Session s{ui, "/tmp"};
    // Room for the whole box, since a card refused at a limit would spoil the counts.
    ASSERT_TRUE(test::small_store(s, 2000, 5000));
    EXPECT_EQ(feed_bdf(s, test::read_all(dir / file)), want) << file;
    EXPECT_TRUE(ui.notices.empty()) << file;
    // Every hexahedron got the two nodes of its continuation line.
    int eight = 0;
    // Slot 8 is filled for hexahedra only; a wedge from a cpenta must leave it empty for the two
    // counts to agree.
    for (int e = 1; e <= s.model.elem_count; ++e) eight += s.model.elem_node[static_cast<std::size_t>(e)][8] != 0;
    EXPECT_EQ(eight, want["chexa"]) << file;
  }
}

}  // namespace
}  // namespace kv::import
