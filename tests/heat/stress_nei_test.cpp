// The NEi Nastran thermal-stress deck: names, cards, materials and the
// generated-numbering constraints; gmsh reads what it writes.
#include "heat/stress_nei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/deck_header_hook.h"
#include "common/heat_state.h"
#include "common/params_state.h"
#include "support/script_run.h"

namespace kv::heat {
namespace {

namespace fs = std::filesystem;

// A 3 x 2 grid of nodes (numbers 1..12, no node 101) at y = 0 with six
// 4-node shells: properties 8 and 9, both of material 1; temperatures 30.
struct StressNei : test::ScriptRun {
  // A reference into the session, so the rows a test sets here belong to the same session that is
  // handed to the deck writer.
  app::StressProperties& props = s.part<app::StressProperties>();
  StressNei() : ScriptRun(false) {
    int n = 0;
    for (int z = 0; z <= 2; ++z)
      for (int x = 0; x <= 3; ++x) {
        // Numbers run along x first, then z, so node z * 4 + x + 1 stands at (10 x, 0, 10 z).
        // add_node returns the storage row, and plot_value is indexed by that row, not by the node
        // number.
        const int r = test::add_node(s, ++n, 10.0 * x, 0, 10.0 * z);
        s.model.plot_value[static_cast<std::size_t>(r)] = 30;
      }
    for (int z = 0; z < 2; ++z)
      for (int x = 0; x < 3; ++x) {
        // Corner a and its neighbour a + 1, then the same two one z row further, going round the
        // cell: x = 0, z = 0 gives 1, 2, 6, 5. Elements 1 and 4, those at x = 0, get property 9
        // and the other four property 8.
        const int a = z * 4 + x + 1;
        test::add_elem(s, 4, {a, a + 1, a + 5, a + 4}, x == 0 ? 9 : 8);
      }
    // Rows count from 1 and pair a property with its material. The thickness sits under the same
    // index, so row 1 comes out as PSHELL,8,1,2.000000.
    props.rows[1] = {8, 1}, props.thickness[1] = 2;
    props.rows[2] = {9, 1}, props.thickness[2] = 3;
    props.count = 2;
    // The first three values and the temperature below return in the MAT1 card as 2.05E+05,
    // 1.16E-05, 3.00E-01 and 2.00E+01.
    s.heat.title_values.stress_ref = {205000, 0.0000116, 0.3, 1};
    s.params.heat.par_shoki_ondo_rv = 20;
  }
  std::string write(const std::string& name) {
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function that returns a string.
    EXPECT_TRUE(Output_Stress_NEiFile(s, "C:\\" + name));
    return test::read_all(drive / nei_stress_deck_name(name));
  }
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST(StressNeiName, DeckNames) {
  // A name already ending in S.nas comes back unchanged. An extension without a rule gives an
  // empty name, the case the next test relies on.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"C:\\a\\boilerNEiH.nas", "C:\\a\\boilerNEiS.nas"}, {"C:\\a\\runheat.nas", "C:\\a\\runNEiS.nas"},
               {"C:\\a\\m.vis_psf.0001.inp", "C:\\a\\m_S.nas"},      {"C:\\a\\m_frtS.nas", "C:\\a\\m_frtS.nas"},
               {"C:\\a\\m_S.nas", "C:\\a\\m_S.nas"},                 {"C:\\a\\m.dat", ""}};
  for (const auto& c : cases) EXPECT_EQ(nei_stress_deck_name(c.in), c.out) << c.in;
}

TEST_F(StressNei, RefusedNameWritesNothing) {
  EXPECT_FALSE(Output_Stress_NEiFile(s, "C:\\m.dat"));
  // Fatal if the notice is missing, because the next line indexes it.
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "データ名    m が不適切です。データ＝C:\\m.dat");
  EXPECT_EQ(std::distance(fs::directory_iterator(drive.path()), fs::directory_iterator()), 0);
}

TEST_F(StressNei, ShellModelDeck) {
  s.params.heat.par_sui_atu_qrv = 0;
  s.model.elem_flag[2][2] = true;  // the script's selection
  const std::string d = write("boilerNEiH.nas");
  EXPECT_TRUE(d.starts_with("$$ Not SUS $$\r\nSOL STATIC\r\n")) << d.substr(0, 100);
  EXPECT_TRUE(d.ends_with("*ENDDATA\r\n"));
  EXPECT_NE(d.find("$$ J5= 300 $$ J1100= 3300 $$ J500= 1500para_d[2,1]=0\r\n"), std::string::npos);
  EXPECT_NE(d.find("GRID,2,0,10.00000,0.000000,0.000000, 0\r\n"), std::string::npos);
  EXPECT_NE(d.find("CQUADR,1,9,1,2,6,5\r\n"), std::string::npos);
  EXPECT_NE(d.find("PSHELL,8,1,2.000000,1,\r\nPSHELL,9,1,3.000000,1,\r\n"), std::string::npos);
  // Properties 8 and 9 share material 1, so one card serves both.
  EXPECT_EQ(count(d, "MAT1,"), 1);
  EXPECT_NE(d.find("MAT1,1, 2.05E+05, ,3.00E-01,1.000,1.16E-05,2.00E+01\r\n"), std::string::npos);
  EXPECT_EQ(count(d, "TEMP,1,"), 12);
  EXPECT_EQ(d.find("PLOAD"), std::string::npos);
  // Writing the deck must leave the selection as it was: element 2 still flagged, element 1 still
  // not.
  EXPECT_TRUE(s.model.elem_flag[2][2]);
  EXPECT_FALSE(s.model.elem_flag[1][2]);
}

TEST_F(StressNei, GmshReadsTheDeck) {
  if (!fs::exists("/usr/bin/gmsh")) GTEST_SKIP() << "no gmsh installed";
  s.params.heat.par_sui_atu_qrv = 1.5;
  write("runheat.nas");
  const test::ProcessResult r =
      test::run_program("/usr/bin/gmsh", {"runNEiS.nas", "-save", "-format", "msh2", "-o", "out.msh"}, drive.path());
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  const std::string msh = test::read_all(drive / "out.msh");
  EXPECT_NE(msh.find("$Nodes\n12\n"), std::string::npos) << msh.substr(0, 200);
  EXPECT_NE(msh.find("$Elements\n6\n"), std::string::npos);
}

TEST_F(StressNei, HexahedraPressureAndLeftOutElements) {
  // Taken before the eight nodes are added, so base + 8 below means 12 + 8 = 20 temperature cards.
  const int base = s.model.node_count;
  for (int k = 1; k <= 8; ++k) test::add_node(s, 200 + k, k, 1, 1);
  test::add_elem(s, 8, {201, 202, 203, 204, 205, 206, 207, 208}, 100);
  test::add_elem(s, 3, {1, 2, 6}, 8);  // a triangle: left out
  props.rows[3] = {100, 1500};
  props.thickness[1003] = 1;
  props.count = 3;
  s.params.heat.par_sui_atu_qrv = 1.5;
  const std::string d = write("m_frtS.nas");
  // The card breaks after six nodes; the last two follow on a continuation line.
  EXPECT_NE(d.find("CHEXA,7,100,201,202,203,204,205,206\r\n,207,208,\r\n"), std::string::npos);
  EXPECT_EQ(d.find("CQUADR,8,"), std::string::npos);
  EXPECT_EQ(d.find("CHEXA,8,"), std::string::npos);
  EXPECT_EQ(count(d, "TEMP,1,"), base + 8);
  EXPECT_NE(d.find("PSOLID,100,1500,\r\n"), std::string::npos);
  EXPECT_NE(d.find("MAT1,1500, "), std::string::npos);
  // The six shells of properties 8 and 9; none for the triangle left out.
  EXPECT_EQ(count(d, "PLOAD2,1,1.500000,"), 6);
  EXPECT_NE(d.find("PLOAD2,1,1.500000,0000002\r\n"), std::string::npos);
  EXPECT_EQ(d.find("PLOAD2,1,1.500000,0000008"), std::string::npos);
}

TEST_F(StressNei, NoStiffnessFactorMovesPropertySixLast) {
  s.model.elem_attr[1][1] = 6;
  s.heat.title_values.stress_ref[3] = 0;
  const std::string d = write("m_S.nas");
  // Element 1 is now written last, as number 6, and the others move up: old element 2 becomes card
  // 1.
  EXPECT_NE(d.find("CQUADR,6,6,1,2,6,5\r\n"), std::string::npos) << d;
  EXPECT_NE(d.find("CQUADR,1,8,2,3,7,6\r\n"), std::string::npos);
}

TEST_F(StressNei, StainlessBuildLoadsPropertySevenNegatively) {
  s.model.node_xyz[1][2] = 30;  // node 1 above 25: the stainless build
  s.model.elem_attr[2][1] = 7;
  s.params.heat.par_sui_atu_qrv = 1.5;
  const std::string d = write("m_S.nas");
  EXPECT_TRUE(d.starts_with("$$ SUS $$\r\n"));
  // The sign takes the place of one decimal, so the field keeps its eight characters: -1.50000
  // beside 1.500000. Element 3 still has property 8 and stays positive.
  EXPECT_NE(d.find("PLOAD2,1,-1.50000,0000002\r\n"), std::string::npos) << d;
  EXPECT_NE(d.find("PLOAD2,1,1.500000,0000003\r\n"), std::string::npos);
  EXPECT_EQ(count(d, "SPC,1,"), 8);
}

}  // namespace
}  // namespace kv::heat
