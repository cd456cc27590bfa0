// Printed solver listings read as results: NEi Nastran static and heat
// output, ABAQUS ".dat" output, and the stress values their items give per
// layer on elements and on nodes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/heat_state.h"
#include "formats/calculix/abaqus_dat.h"
#include "formats/nastran/nastran_reader.h"
#include "formats/nastran/nei_heat.h"
#include "formats/nastran/nei_static.h"
#include "import/reader_state.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "results/stress_setters.h"
#include "results/value_setters.h"
#include "session/session.h"
#include "solver/result_kind.h"
#include "support/test_support.h"

namespace kv::results {
namespace {

using std::size_t;

// A listing line: texts from a column on, or numbers ending at a column.
struct Line {
  // Holds the text without its line end; blanks pad any columns not yet written.
  std::string t;
  // Columns count from 1, so col must be at least 1. The text grows only when too short, and only
  // the columns under x are overwritten, so fields may be set in any order. On an empty line,
  // at(5, "ABC") gives four blanks and then the text in columns 5 to 7.
  Line& at(size_t col, std::string_view x) {
    if (t.size() < col - 1 + x.size()) t.resize(col - 1 + x.size(), ' ');
    t.replace(col - 1, x.size(), x);
    return *this;
  }
  // The end column is included: to(9, "12") fills columns 8 and 9. Text longer than the end column
  // would wrap the unsigned start, so x must fit in front of it.
  Line& to(size_t end, std::string_view x) { return at(end + 1 - x.size(), x); }
  // std::to_string prints six decimals, so 0.5 becomes "0.500000" and to(40, 0.5) fills columns 33
  // to 40.
  Line& to(size_t end, double v) { return to(end, std::to_string(v)); }
  Line& to(size_t end, int v) { return to(end, std::string_view(std::to_string(v))); }
  // The line end is added here and not stored, so one Line can be extended after it has been
  // turned into text.
  operator std::string() const { return t + "\n"; }
};

std::string nei_banner() { return Line().at(92, "NEi Nastran V9"); }

// The opening lines a read passes over, and the banner.
std::string nei_opening() {
  std::string t;
  for (int k = 0; k < 160; ++k) t += "opening\n";
  return t + nei_banner();
}

// Member order matters: the session is built from the drive and the notice host, and m refers into
// the session, so s must come after the first two and before m.
struct Printed : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  model::ModelStore& m = s.model;
  // Result marks borrow output-statement columns up to 26.
  Printed() { EXPECT_TRUE(test::small_store(s, 2000, 3000000, 30)); }
  std::string file(const std::string& rel, const std::string& text) { return test::drive_file(drive.path(), rel, text); }
  // A target of -1 reads through to the last step, while a positive one picks that step; the mode
  // test below shows both.
  void nei(const std::string& path, int target = -1) {
    s.readers.result_file = path;
    Read_result_NEi_Static(s, target, import::Read_NEi_file);
  }
  // Results are stored by row and not by printed node number, so expectations go through
  // node_index first. The number must be within the size given to the store.
  int row(int number) const { return m.node_index[static_cast<size_t>(number)]; }
  const model::TResultRow& val(int number) const { return m.res_val[static_cast<size_t>(row(number))]; }
  bool marked(int number, size_t c) const { return m.out_elem_sel.get(static_cast<size_t>(row(number)), c); }
};

std::string grid_row(int n, double x, double y) { return Line().to(9, n).at(22, "0").to(40, x).to(53, y).to(66, 0.0); }
// Takes at most four nodes, one for each end column. With three, the field ending at column 74
// stays blank and the dot at 76 carries the line past it, so the reader meets an empty fourth
// field and not a short line.
std::string elem_row(int n, int prop, std::vector<int> nodes) {
  Line l;
  l.to(9, n).to(22, prop);
  const size_t ends[] = {35, 48, 61, 74};
  for (size_t k = 0; k < nodes.size(); ++k) l.to(ends[k], nodes[k]);
  if (nodes.size() == 3) l.at(76, ".");
  return l;
}
// The values end at columns 40, 54 and 68, one or two columns further right than y and z in a grid
// row, so the two row builders cannot be exchanged.
std::string disp_row(int n, double x, double y, double z) {
  return Line().to(9, n).at(22, "0").to(40, x).to(54, y).to(68, z).at(110, ".");
}
// A plate's two fibre lines, the first at the given distance.
std::string plate_rows(int e, double fibre, double nx1, double nx2) {
  // Takes the line by value, so the element number already placed is kept and the shared layout is
  // written over a copy. The same nx goes into columns 51 and 132.
  auto one = [](Line l, double f, double nx) { return std::string(l.to(36, f).to(51, nx).to(64, 0.0).to(104, 0.0).to(117, 0.0).to(132, nx)); };
  // Only the first line carries the element number; the second belongs to the element above it and
  // lies at the opposite fibre distance.
  return one(Line().to(9, e), fibre, nx1) + one(Line(), -fibre, nx2);
}
// Closes a displacement or stress table in the listings built below.
const std::string kMaximum = Line().at(2, "MAXIMUM").at(70, "1.0");

TEST_F(Printed, NeiModelFromTheOutputTables) {
  std::string t = nei_opening();
  t += Line().at(44, "G R I D   P O I N T   D A T A");
  const double xy[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}, {2, 1}, {0, 2}};
  for (int n = 1; n <= 7; ++n) t += grid_row(n, xy[n - 1][0], xy[n - 1][1]);
  t += Line().at(5, "ELEMENT").at(70, ".");
  // Plates 1 and 2 share nodes 2 and 3. Triangle 3 gets no stress rows later, which leaves node 7
  // without any result.
  t += elem_row(1, 1, {1, 2, 3, 4}) + elem_row(2, 1, {2, 5, 6, 3}) + elem_row(3, 1, {4, 3, 7});
  t += Line().at(4, "PROPERTY");
  // Property 1 points to material 7, two different numbers, so a mix-up of the two would show in
  // elem_attr.
  t += "-\n" + std::string(Line().to(9, 1).to(22, 7)) + std::string(Line().at(39, "I S O T R O P I C"));
  t += Line().at(48, "D I S P L A C E M E N T   V E C T O R");
  t += disp_row(3, 0.5, 0, 0) + kMaximum;
  t += Line().at(26, "S T R E S S E S   I N   Q U A D R I L A T E R A L");
  // Plate 1 prints its positive fibre first: 10 on top and 2 at the bottom.
  t += plate_rows(1, 0.5, 10, 2);
  t += nei_banner();  // a page header inside the block
  // Plate 2 prints its negative fibre first: 4 at the bottom, then 30 on top. The sign of the
  // distance must decide the side, since going by print order would average 10 with 4 and 2 with
  // 30.
  t += plate_rows(2, -0.5, 4, 30) + kMaximum + "end\n";
  nei(file("p.out", t));

  ASSERT_TRUE(ui.notices.empty()) << ui.notices[0];
  ASSERT_EQ(m.node_count, 7);
  ASSERT_EQ(m.elem_count, 3);
  EXPECT_EQ(m.elem_node[3][3], 7);
  EXPECT_EQ(m.elem_node[3][4], 7);  // a triangle
  EXPECT_EQ(m.elem_attr[1][2], 7);  // the material of its property
  EXPECT_DOUBLE_EQ(m.node_vec[static_cast<size_t>(row(3))][1], 0.5);
  // Node 2 lies on both plates: top and bottom fibres averaged.
  EXPECT_DOUBLE_EQ(val(2)[1], 20);
  // The bottom fibres give (2 + 4) / 2 = 3, and the top ones above give (10 + 30) / 2 = 20.
  EXPECT_DOUBLE_EQ(val(2)[4], 3);
  EXPECT_DOUBLE_EQ(val(2)[13], 20);
  // Node 1 belongs to plate 1 alone, so its top value is taken over without averaging.
  EXPECT_DOUBLE_EQ(val(1)[1], 10);
  EXPECT_DOUBLE_EQ(val(7)[1], 0);
  // Mark 11 tells the value setters that a row holds plate results; node 7 must stay unmarked, or
  // its zero would pass for a computed stress.
  EXPECT_TRUE(marked(2, 11));
  EXPECT_FALSE(marked(7, 11));
  EXPECT_EQ(s.post.layer_result, 1);
  // No eigenvectors: one step.
  EXPECT_EQ(s.post.iter_text, "1");
  EXPECT_EQ(s.post.iter_before, 1);
}

TEST_F(Printed, NeiTetrahedraAndTheNodeNumberLimit) {
  std::string t = nei_opening() + std::string(Line().at(44, "G R I D   P O I N T"));
  for (int n = 1; n <= 4; ++n) t += grid_row(n, n, 0);
  t += Line().at(46, "T E T").at(70, ".");
  t += Line().at(5, "ELEMENT").at(70, ".");
  t += elem_row(1, 3, {1, 2, 3, 4}) + "end\n";
  nei(file("t.out", t));
  ASSERT_EQ(m.elem_count, 1);
  // A tetrahedron keeps its property with the sign turned, so property 3 is stored as -3.
  EXPECT_EQ(m.elem_attr[1][1], -3);

  std::string big = nei_opening() + std::string(Line().at(44, "G R I D   P O I N T"));
  // The store was made for numbers up to 3000000, and the limit itself is already refused. Reading
  // stops there: node 2 comes after the refused row and is not stored, which leaves a count of 1.
  big += grid_row(1, 0, 0) + grid_row(3000000, 1, 0) + grid_row(2, 2, 0) + "end\n";
  nei(file("b.out", big));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"ERROR Exceed Limitation of Max Node Number 3000000"});
  EXPECT_EQ(m.node_count, 1);
}

// A deck beside the output gives the model; each mode is a step.
TEST_F(Printed, NeiDeckBesideAndModeSteps) {
  file("d.nas", "GRID,1,0,0.,0.,0.\nGRID,2,0,1.,0.,0.\nGRID,3,0,1.,1.,0.\nGRID,4,0,0.,1.,0.\nPSHELL,1,1,1.\nCQUAD4,1,1,1,2,3,4\n");
  // The output's own grid table lists node 9, which the deck does not have. The count of 4 below
  // shows that the deck's model is used and this row is not.
  std::string t = nei_opening() + std::string(Line().at(44, "G R I D   P O I N T")) + grid_row(9, 0, 0);
  for (int mode = 1; mode <= 2; ++mode) {
    t += Line().at(50, "E I G E N V E C T O R").to(88, mode);
    // The value encodes mode and node: node 3 gets 13 in mode 1 and 23 in mode 2, so a
    // displacement tells which step it came from.
    for (int n = 1; n <= 4; ++n) t += disp_row(n, mode * 10 + n, 0, 0);
    t += kMaximum;
  }
  const std::string path = file("d.out", t + "end\n");
  nei(path);
  ASSERT_EQ(m.node_count, 4);
  EXPECT_EQ(m.node_num[4], 4);
  EXPECT_DOUBLE_EQ(m.node_vec[static_cast<size_t>(row(3))][1], 23);
  EXPECT_EQ(s.post.iter_before, 2);
  EXPECT_EQ(s.post.iter_text, "2");

  // Reading the same file again for mode 1 must replace the model and not add to it, hence the
  // unchanged node count.
  nei(path, 1);
  EXPECT_DOUBLE_EQ(m.node_vec[static_cast<size_t>(row(3))][1], 13);
  EXPECT_EQ(m.node_count, 4);
}

TEST_F(Printed, NeiHeatDropsUnusedNodes) {
  std::string t;
  for (int k = 0; k < 160; ++k) t += "opening\n";
  t += Line().at(44, "G R I D   P O I N T").at(84, ".");
  for (int n = 1; n <= 5; ++n) t += grid_row(n, n, 0);
  t += Line().at(5, "ELEMENT").at(40, ".");
  t += Line().at(46, "T R I A").at(52, ".");
  // The two triangles use nodes 1, 3, 4 and 5, so node 2 is the one to be dropped.
  t += elem_row(1, 2, {1, 3, 4}) + elem_row(2, 2, {1, 4, 5});
  t += Line().at(4, "PROPERTY").at(30, ".");
  t += Line().at(30, "-");
  t += std::string(Line().to(9, 2).to(22, 6)) + std::string(Line().at(39, "I S O T R O P I C"));
  t += Line().at(6, "GRID      TEMPERATURE");
  // Node 2 is in no element; its row comes after node 3's.
  for (int n : {1, 3, 2, 4, 5}) t += Line().to(9, n).to(27, 100.0 + n);
  t += Line().at(2, "MAXIMUM TEMP").at(30, ".");
  t += "end\n";
  s.readers.result_file = file("h.out", t);
  Read_Result_NEi_Heat(s);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"tri"});
  ASSERT_EQ(m.node_count, 4);
  // Rows close up after the drop: node 3 moves to row 2, and its temperature of 103 must follow it
  // there although the table lists node 2 later.
  EXPECT_EQ((std::vector<int>{m.node_num[1], m.node_num[2], m.node_num[3], m.node_num[4]}), (std::vector<int>{1, 3, 4, 5}));
  EXPECT_DOUBLE_EQ(m.node_vec[2][4], 103);
  // Elements refer to node numbers and not to rows: the triangle's last node is still 4 although
  // that node now sits in row 3. The fourth place repeats the third node.
  EXPECT_EQ(m.elem_node[1][4], 4);
  EXPECT_EQ(m.elem_attr[2][2], 6);
}

// The end of the temperature table looks at the case elements (property
// 100) in the model-generator edition only: low enough, the import panel shows.
TEST_F(Printed, NeiHeatTableEndChecksTheCase) {
  // The second case changes only the height and the third only the edition. A y of 10 puts the
  // nodes at 11 to 14, and a y of 70 puts them at 71 to 74.
  struct {
    Edition edition;
    double y;
    bool panel;
  } cases[] = {{Edition::RNVetch, 10, true}, {Edition::RNVetch, 70, false}, {Edition::Main, 10, false}};
  for (const auto& c : cases) {
    s.app.edition = c.edition;
    // Cleared for each case, since the flag set by the first one would otherwise still be on in
    // the next.
    s.heat.boiler.panels.torikomi_shown = false;
    std::string t;
    for (int k = 0; k < 160; ++k) t += "opening\n";
    t += Line().at(44, "G R I D   P O I N T").at(84, ".");
    for (int n = 1; n <= 4; ++n) t += grid_row(n, n, c.y + n);
    t += Line().at(5, "ELEMENT").at(40, ".");
    t += Line().at(46, "T R I A").at(52, ".");
    t += elem_row(1, 100, {1, 2, 3}) + elem_row(2, 100, {1, 3, 4});
    t += Line().at(4, "PROPERTY").at(30, ".");
    t += Line().at(30, "-");
    t += std::string(Line().to(9, 100).to(22, 6)) + std::string(Line().at(39, "I S O T R O P I C"));
    t += Line().at(6, "GRID      TEMPERATURE");
    for (int n = 1; n <= 4; ++n) t += Line().to(9, n).to(27, 100.0 + n);
    t += Line().at(2, "MAXIMUM TEMP").at(30, ".");
    t += "end\n";
    s.readers.result_file = file("case.out", t);
    Read_Result_NEi_Heat(s);
    ASSERT_EQ(m.elem_count, 2) << c.y;
    EXPECT_EQ(s.heat.boiler.panels.torikomi_shown, c.panel) << c.y << static_cast<int>(c.edition);
  }
  s.app.edition = Edition::Main;
}

// ABAQUS printed tables: labels and values on the 12-character column grid.
Line& aba_value(Line& l, int c, double v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%11.5E", v);
  return l.to(static_cast<size_t>(12 * c + 23), std::string_view(buf));
}

struct AbaqusFile {
  std::string t;
  // The filler lines carry a dash because the tests use an empty line to end a table.
  void skip(int n) {
    for (int k = 0; k < n; ++k) t += "  -\n";
  }
  void node(int n, double x, double y, double z) {
    char b[64];
    std::snprintf(b, sizeof b, "%11d%15.6E%13.6E%13.6E\n", n, x, y, z);
    t += b;
  }
  // The element number ends at column 29 and node k at 10 * k + 30, so eight nodes reach column
  // 110.
  void element(int e, const std::vector<int>& nodes) {
    Line l;
    l.to(29, e);
    for (size_t k = 1; k <= nodes.size(); ++k) l.to(10 * k + 30, nodes[k - 1]);
    t += l;
  }
};

void read_abaqus(Session& s) { Read_Result_Abaqus(s, {solver::define_e11, solver::define_e11n, solver::define_u1}); }

TEST_F(Printed, AbaqusSolidsAveragedOnTheirNodes) {
  AbaqusFile f;
  // Numbers the 3 by 3 by 2 grid with i running fastest; n(1, 1, 0) = 5 is the middle of the lower
  // face, shared by all four solids.
  auto n = [](int i, int j, int k) { return 1 + i + 3 * j + 9 * k; };
  f.t += Line().at(34, "N O D E   D E F I N I T I O N S");
  f.skip(3);
  for (int k = 0; k <= 1; ++k)
    for (int j = 0; j <= 2; ++j)
      for (int i = 0; i <= 2; ++i) f.node(n(i, j, k), i, j, k);
  f.t += "\n";
  f.t += Line().at(31, "E L E M E N T   D E F I N I T I O N S");
  f.skip(3);
  int e = 0;
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 1; ++i)
      f.element(++e, {n(i, j, 0), n(i + 1, j, 0), n(i + 1, j + 1, 0), n(i, j + 1, 0), n(i, j, 1), n(i + 1, j, 1),
                      n(i + 1, j + 1, 1), n(i, j + 1, 1)});
  f.t += "\n";
  f.t += Line().at(4, "THE FOLLOWING TABLE IS PRINTED FOR ALL ELEMENTS WITH TYPE").at(78, "C3D8R");
  Line head;
  head.at(5, "ELEMENT  PT");
  const char* labels[] = {"S11", "S22", "S33", "S12", "S13", "S23", "SP1", "SP2", "SP3", "MISES"};
  for (size_t c = 1; c <= 10; ++c) head.at(12 * c + 17, labels[c - 1]);
  // Column 143 is where the tenth value ends, so the heading is as long as the value rows.
  head.at(143, ".");
  f.t += head;
  f.skip(1);
  // Node 5 is corner 3, 4, 2 and 1 of the four solids.
  const int points[][2] = {{1, 3}, {2, 4}, {3, 2}, {4, 1}};
  for (const auto& [el, pt] : points) {
    Line l;
    l.to(12, el).to(16, pt);
    // S11 is ten times the element number and each other column holds its own column number, so a
    // value read from the wrong column shows.
    for (int c = 1; c <= 10; ++c) aba_value(l, c, c == 1 ? 10.0 * el : c);
    f.t += l;
  }
  f.t += "\n";
  f.t += Line().at(40, "N O D E   O U T P U T");
  f.skip(6);
  f.t += Line().at(21, "U1").at(33, "U2").at(45, "U3");
  f.skip(1);
  auto out = [&](int node, double u) {
    char b[64];
    std::snprintf(b, sizeof b, "%11d%16.5E%12.5E%12.5E\n", node, u, 0.0, 0.0);
    f.t += b;
  };
  out(5, 0.5);
  // Node 99 is not in the model: the read reports it, and the displacement of node 5 must still be
  // there afterwards.
  out(99, 1);
  s.readers.result_file = file("a.dat", f.t + "\n");
  read_abaqus(s);

  EXPECT_EQ(ui.notices, std::vector<std::string>{"節点番号　99　が、定義されていません"});
  ASSERT_EQ(m.node_count, 18);
  ASSERT_EQ(m.elem_count, 4);
  // The four corner values average to (10 + 20 + 30 + 40) / 4 = 25, while the 10 in the next two
  // checks is what the MISES column prints.
  EXPECT_DOUBLE_EQ(val(5)[1], 25);
  EXPECT_DOUBLE_EQ(val(5)[11], 10);
  EXPECT_DOUBLE_EQ(val(5)[12], 10);
  EXPECT_TRUE(marked(5, 26));
  EXPECT_DOUBLE_EQ(m.node_vec[static_cast<size_t>(row(5))][1], 0.5);
  EXPECT_EQ(s.post.layer_result, 1);

  s.sel.post.post_item = "SX";
  // The back side is chosen on purpose: the solid's averaged SX must come out as 25 all the same.
  s.contour.side = "裏";
  s.contour.node_elem = "要素";
  Abaqus_set(s);
  EXPECT_DOUBLE_EQ(m.plot_value[static_cast<size_t>(row(5))], 25);
}

TEST_F(Printed, AbaqusOtherElementsAreRefused) {
  AbaqusFile f;
  f.t += Line().at(31, "E L E M E N T   D E F I N I T I O N S");
  f.skip(3);
  // Column 90 is the end of the sixth node field, so this row looks like an element with six
  // nodes, neither a shell with four nor a solid with eight.
  f.t += std::string(89, ' ') + "1\n\n";
  s.readers.result_file = file("r.dat", f.t);
  read_abaqus(s);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"8節点要素(ソリッド)と4節点要素(シェル)　以外は未対応です"});
  EXPECT_EQ(m.elem_count, 0);
}

// The printed-output readers show through the sink their caller gives and
// return how the read ended; what the session shows stays the caller's.
TEST_F(Printed, ReadsShowThroughTheirSinkAndReturnTheirFault) {
  // One listing holds an element kind that is refused, and the other ends right after its table
  // title, before any row.
  AbaqusFile other, cut;
  other.t += Line().at(31, "E L E M E N T   D E F I N I T I O N S");
  other.skip(3);
  other.t += std::string(89, ' ') + "1\n\n";
  cut.t += Line().at(31, "E L E M E N T   D E F I N I T I O N S");
  const std::string heat = nei_opening();
  const struct {
    const char* name;
    std::string text;
    bool abaqus;
    app::ReadFault fault;
    // The closing "-" is expected after a refusal and a cut as well, so a caller's progress
    // display is switched off however the read ends.
    std::vector<std::string> shown;
  } cases[] = {
      {"heat", heat, false, app::ReadFault::None, {"+", "main: Construct Elements Data", "-"}},
      {"abaqus kind not read", other.t, true, app::ReadFault::Refused, {"+", "-"}},
      {"abaqus cut", cut.t, true, app::ReadFault::Cut, {"+", "-"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> shown;
    app::ReadShow show;
    show.progress = [&](bool on) { shown.push_back(on ? "+" : "-"); };
    show.line = [&](app::ShowLine l, const std::string& text) { shown.push_back((l == app::ShowLine::Main ? "main:" : "other:") + text); };
    // A known text is put in the session's status bar first, so a reader writing there instead of
    // to the sink would be noticed.
    s.status.status_bar1_panel0 = "before";
    s.readers.result_file = file(c.abaqus ? "r.dat" : "h.out", c.text);
    const app::ReadFault fault = c.abaqus ? Read_Result_Abaqus(s, {solver::define_e11, solver::define_e11n, solver::define_u1}, show)
                                          : Read_Result_NEi_Heat(s, show);
    EXPECT_EQ(fault, c.fault) << c.name;
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(s.status.status_bar1_panel0, "before") << c.name;
  }
}

// Reads no file: marks and stresses are put straight into row 1, and row 2 stays unmarked. Both
// plot values start at 7 to show whether a setter wrote to them.
struct Setters : Printed {
  Setters() {
    m.node_count = 2;
    for (int i = 1; i <= 2; ++i) m.plot_value[static_cast<size_t>(i)] = 7;
  }
  // The setter works on the session's rows and only row 1 is returned. The plot value is not reset
  // between calls, so a setter that writes nothing leaves the previous result.
  double set(const std::string& item, const std::string& side, void (*setter)(Session&)) {
    s.sel.post.post_item = item;
    s.contour.side = side;
    setter(s);
    return m.plot_value[1];
  }
};

TEST_F(Setters, NeiElementValues) {
  auto& c = m.res_val[1];
  // With mark 16 the three principal stresses are in columns 4 to 6, and the one of largest size
  // is given with its sign: -30 out of 10, 0 and -30, whichever side is chosen.
  m.out_elem_sel.set(1, 16, true);
  c[4] = 10, c[5] = 0, c[6] = -30;
  EXPECT_DOUBLE_EQ(set("最大主応力絶対値", "表", NEi_Static_set_Elem), -30);
  EXPECT_DOUBLE_EQ(set("Principal-Max(Abs)", "裏", NEi_Static_set_Elem), -30);
  m.out_elem_sel.set(1, 16, false);
  m.out_elem_sel.set(1, 11, true);
  c[7] = 10, c[8] = -30, c[9] = 1, c[10] = 2;
  // With mark 11 the front side's pair is in columns 7 and 8, and the larger size comes out
  // without a sign: 30 from 10 and -30.
  EXPECT_DOUBLE_EQ(set("最大主応力絶対値", "表", NEi_Static_set_Elem), 30);
  // The middle plane is the mean of both sides' first principal stress: (10 + 1) / 2 = 5.5.
  EXPECT_DOUBLE_EQ(set("主応力１", "中立面", NEi_Static_set_Elem), 5.5);
  // A row with neither mark keeps its value.
  EXPECT_DOUBLE_EQ(m.plot_value[2], 7);
}

TEST_F(Setters, NeiNodeValues) {
  m.out_elem_sel.set(1, 11, true);
  auto S = [&](int c, int layer) -> double& { return m.res_layer.at(1, c, layer); };
  S(4, 0) = 10, S(5, 0) = -20, S(4, 1) = 30, S(5, 1) = 5;
  EXPECT_DOUBLE_EQ(set("最大主応力", "中立面", NEi_Static_set_Node), 20);
  // The larger size is taken in each layer first and averaged after: (20 + 30) / 2 = 25. Averaging
  // first would give 20 and -7.5, and so 20.
  EXPECT_DOUBLE_EQ(set("最大主応力絶対値", "中立面", NEi_Static_set_Node), 25);
  // The front side reads layer 1, where the second principal stress is 5.
  EXPECT_DOUBLE_EQ(set("Principal-2", "表", NEi_Static_set_Node), 5);
  EXPECT_DOUBLE_EQ(m.plot_value[2], 7);

  s.app.eng_mode = true;
  // The call before left 5 here; back at 7, the check shows that the refused item only gives a
  // notice and writes nothing.
  m.plot_value[1] = 7;
  EXPECT_DOUBLE_EQ(set("SX(Local)", "表", NEi_Static_set_Node), 7);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"Please Selllect Element cordinate system"});
}

TEST_F(Setters, AbaqusShellThirdPrincipalIsZero) {
  m.out_elem_sel.set(1, 21, true);
  // A value other than zero in the row makes sure that the expected 0 is not just an empty column
  // being read.
  m.res_val[1][9] = 4;
  for (const char* side : {"表", "裏", "中立面"}) {
    // Reset for each side, so that each 0 was written by the setter in that round.
    m.plot_value[1] = 7;
    EXPECT_DOUBLE_EQ(set("主応力３", side, ABAQUS_Static_set_Elem), 0) << side;
  }
}

}  // namespace
}  // namespace kv::results
