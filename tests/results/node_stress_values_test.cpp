// Principal and von Mises stresses of node tensors, the CalculiX item
// setter, the element temperature lines and file, and .frd files the
// reader must refuse or read past.
#include "results/node_stress_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "formats/calculix/frd_reader.h"
#include "import/reader_state.h"
#include "model/coords.h"
#include "model/elem_temperature_line.h"
#include "results/elem_temperature.h"
#include "results/post_panel.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::results {
namespace {

// Checks how node results become the one value per node that is plotted, and how element
// temperatures and .frd records are written and read. The tests fill rows of the session's model
// directly: tensors in layer 1 of res_layer, displacements and temperature in node_vec. The stress
// and item setters leave their answer in plot_value, which pv() reads back. The later tests go
// through files on a temporary drive and watch the error flag as well as the model.
struct NodeValues : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  NodeValues() { EXPECT_TRUE(test::small_store(s, 200, 2000)); }
  // The store counts components from 1 and the array from 0, hence k - 1.
  void tensor(int r, std::array<double, 6> c) {
    for (int k = 1; k <= 6; ++k) s.model.res_layer.at(static_cast<std::size_t>(r), k, 1) = c[static_cast<std::size_t>(k - 1)];
  }
  double pv(int r) const { return s.model.plot_value[static_cast<std::size_t>(r)]; }
};

TEST_F(NodeValues, PrincipalAndMisesOfATensor) {
  s.model.node_count = 3;
  tensor(1, {0, 0, 0, 50, 0, 0});     // pure shear
  tensor(2, {-80, 0, 0, 0, 0, 0});    // uniaxial compression
  tensor(3, {0, 0, 0, 0, 0, 0});
  const struct {
    int kx;
    double shear, compression;
  } cases[] = {{0, 86.6025, 80}, {11, 50, 0}, {13, -50, -80}, {1, -50, -80}};
  // A shear of 50 has the principal stresses 50, 0 and -50 and a von Mises stress of sqrt(3) * 50
  // = 86.6025; a compression of 80 has 0, 0 and -80. So 0 selects von Mises, 11 the largest
  // principal stress, and 13 and 1 both give the smallest here.
  for (const auto& c : cases) {
    Mises_calculix(s, c.kx);
    EXPECT_NEAR(pv(1), c.shear, 1e-4) << c.kx;
    EXPECT_NEAR(pv(2), c.compression, 1e-6) << c.kx;
  }
  Mises_calculix(s, 2);
  // The extremes 50 and -50 tie in magnitude, so either sign is accepted.
  EXPECT_NEAR(std::fabs(pv(1)), 50, 1e-9);
  // A zero tensor gives values of the order of 1e-7, not zeros.
  Mises_calculix(s, 0);
  EXPECT_NEAR(pv(3), 6.46e-7, 1e-8);
  // The 7 is a marker: selector 12 must leave row 1 as it is.
  s.model.plot_value[1] = 7;
  Mises_calculix(s, 12);
  EXPECT_EQ(pv(1), 7);
}

TEST_F(NodeValues, ItemsPickTheirColumns) {
  s.model.node_count = 1;
  tensor(1, {1, 2, 3, 4, 5, 6});
  s.model.node_vec[1] = {0, 0.3, 0.4, 0, 25};
  // Layer 2 holds the forces. -3 and -4 make a resultant of sqrt(9 + 16) = 5, expected here with a
  // minus sign.
  s.model.res_layer.at(1, 1, 2) = -3, s.model.res_layer.at(1, 2, 2) = -4;
  const struct {
    const char* item;
    double v;
  } cases[] = {{"SZX 6", 6}, {"SZX 応力6", 6}, {"UY", 0.4}, {"UXYZ(ALL)", 0.5}, {"温度", 25},
               {"TOTAL FORCE-R", -5}, {"TOTAL FORCE-1", -3}, {"SR", std::sqrt(5.0)}};
  for (const auto& c : cases) {
    s.sel.post.post_item = c.item;
    CalculiX_Static_set_node(s);
    EXPECT_DOUBLE_EQ(pv(1), c.v) << c.item;
  }
  s.sel.post.post_item = "MISES";
  CalculiX_Static_set_node(s);
  const int blue = s.post.item_colour;
  s.sel.post.post_item = "ミーゼス";
  CalculiX_Static_set_node(s);
  EXPECT_NE(s.post.item_colour, blue);
}

TEST_F(NodeValues, ElementTemperatureLines) {
  auto& m = s.model;
  for (int n = 1; n <= 4; ++n) test::add_node(s, n, n);
  m.node_vec[1][4] = 20, m.node_vec[2][4] = 25, m.node_vec[3][4] = 30, m.node_vec[4][4] = 35;
  const int e = test::add_elem(s, 4, {1, 2, 3, 4});
  m.elem_attr[static_cast<std::size_t>(e)][4] = 12;
  model::rebuild_node_index(m);
  std::string line;
  EXPECT_TRUE(model::append_elem_temperature_line(m, e, line));
  EXPECT_EQ(line, "0000012,2.0000E+1,2.5000E+1,3.0000E+1,3.5000E+1,");
  m.node_vec[1][4] = -20;
  // Without the clear, position 8 would still show the first line's 2.0000E+1. The minus sign
  // costs one decimal, so the field stays nine characters wide.
  line.clear();
  model::append_elem_temperature_line(m, e, line);
  EXPECT_EQ(line.substr(8, 9), "-2.000E+1");
}

TEST_F(NodeValues, ElementTemperatureFileRoundTripAndNoShortLines) {
  auto& m = s.model;
  for (int n = 1; n <= 6; ++n) test::add_node(s, n, n);
  test::add_elem(s, 4, {1, 2, 5, 4});
  test::add_elem(s, 4, {2, 3, 6, 5});
  model::rebuild_node_index(m);
  for (int r = 1; r <= 6; ++r) m.node_vec[static_cast<std::size_t>(r)][4] = 10 * r;
  const std::string data = test::drive_file(drive.path(), "t/job.frd", "");
  Output_elem_temp(s, data, "CalculiX 1 sec");
  EXPECT_FALSE(s.script.err_flag);
  const std::string text = test::read_all(drive.path() / "t" / "job.tmp");
  EXPECT_EQ(text.substr(0, text.find('\n')), "C:\\t\\job.frd,CalculiX 1 sec,\r");
  // Zeroed so that the values checked below can come only from the file.
  for (int r = 1; r <= 6; ++r) m.node_vec[static_cast<std::size_t>(r)][4] = 0;
  Read_elem_temperature(s, data);
  for (int r = 1; r <= 6; ++r) EXPECT_DOUBLE_EQ(m.node_vec[static_cast<std::size_t>(r)][4], 10 * r);
  EXPECT_EQ(s.post.temperature_label, "CalculiX 1 sec");
  // A node without a row: nothing written, the old file stays.
  m.elem_node[2][3] = 99;
  // Element 1 could still be written, so the unchanged file shows that a failure at element 2
  // leaves no half-written output.
  Output_elem_temp(s, data, "other");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(test::read_all(drive.path() / "t" / "job.tmp"), text);
}

// .frd records by their columns.
std::string fmt(const char* f, auto... a) {
  char b[256];
  // The arguments pass through varargs unconverted, so a %E needs a double: callers write 0.0, not
  // 0.
  std::snprintf(b, sizeof b, f, a...);
  return b;
}
// 3 + 10 + 3 * 12 = 49 characters, the record length the reader accepts.
std::string node_rec(int n, double x, double y, double z) { return fmt(" -1%10d%12.5E%12.5E%12.5E\n", n, x, y, z); }

// A one-element C3D8 .frd with `head_lines` "1U" records before its node block.
std::string small_frd(int head_lines, const std::string& first_node, const std::string& disp1) {
  std::string f = "    1C\n";
  for (int k = 0; k < head_lines; ++k) f += "    1UMAT    1STEEL" + std::to_string(k) + "\n";
  f += fmt("    2C%30d%37s1\n", 8, "") + first_node;
  for (int n = 2; n <= 8; ++n) f += node_rec(n, n & 1, (n >> 1) & 1, n > 4 ? 1.0 : 0.0);
  f += " -3\n" + fmt("    3C%30d%37s1\n", 1, "") + fmt(" -1%10d%5d%5d%5d\n", 1, 1, 0, 1);
  f += fmt(" -2%10d%10d%10d%10d%10d%10d%10d%10d\n", 1, 2, 3, 4, 5, 6, 7, 8) + " -3\n";
  f += "    1PSTEP                         1           1           1\n";
  f += fmt("  100CL  101%12.5E%12d%22s%5d\n", 1.0, 8, "", 1);
  f += " -4  DISP        4    1\n -5  D1\n -5  D2\n -5  D3\n -5  ALL\n" + disp1;
  for (int n = 2; n <= 8; ++n) f += fmt(" -1%10d%12.5E%12.5E%12.5E\n", n, 0.0, 0.0, 0.001);
  return f + " -3\n 9999\n";
}

TEST_F(NodeValues, FrdFilesReadPastTheirHeadOrRefused) {
  auto& m = s.model;
  auto read = [&](const std::string& text) {
    m.node_count = m.elem_count = 0;
    for (int n = 1; n <= 8; ++n) test::add_node(s, n, 0);
    m.node_vec[1] = {0, 1, 1, 1, 0};
    test::add_elem(s, 8, {1, 2, 3, 4, 5, 6, 7, 8});
    s.readers.result_file = test::drive_file(drive.path(), "f/a.frd", text);
    ui.notices.clear();
    s.script.err_flag = false;
    // Set back to 0 after the rows are filled, so that a count of 8 later shows the reader took
    // the nodes from the file, and 0 that it kept none.
    m.node_count = 0;
    Read_Result_CalculiX_frd(s, -1, {});
  };
  // Forty material lines push the node block past line 32; a NaN clears the vector.
  read(small_frd(40, node_rec(1, 0, 0, 0), fmt(" -1%10d%12s%12.5E%12.5E\n", 1, "NaN", 0.0, 0.0)));
  EXPECT_EQ(m.node_count, 8);
  EXPECT_DOUBLE_EQ(m.node_vec[8][3], 0.001);
  EXPECT_DOUBLE_EQ(m.node_vec[1][3], 0);
  EXPECT_TRUE(ui.notices.empty());
  // Long node records are refused, not read as elements.
  read(small_frd(8, fmt(" -1%10d%20.12E%20.12E%20.12E\n", 1, 0.0, 0.0, 0.0), ""));
  ASSERT_EQ(ui.notices.size(), 1u);
  // 3 + 10 + 3 * 20 = 73 characters.
  EXPECT_NE(ui.notices[0].find("are 73 characters long: only records of 49 characters"), std::string::npos) << ui.notices[0];
  EXPECT_TRUE(s.script.err_flag);
  // An unreadable field names the file and line.
  read(small_frd(8, " -1         1 0.00000E+00 0.0000xE+00 0.00000E+00\n", ""));
  // The record has the accepted 49 characters, so it is the x in its second coordinate that stops
  // the read, not its length.
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(m.node_count, 0);
}

}  // namespace
}  // namespace kv::results
