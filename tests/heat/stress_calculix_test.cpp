// The CalculiX thermal-stress deck: shells made 8-node, sets, sections,
// materials, constraints, temperatures and loads; ccx runs what it writes.
#include "heat/stress_calculix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/deck_header_hook.h"
#include "common/heat_state.h"
#include "common/params_state.h"
#include "heat/stress_inputs.h"
#include "script/info_state.h"
#include "script/solver_pick.h"
#include "support/script_run.h"

namespace kv::heat {
namespace {

namespace fs = std::filesystem;

// A casing of two hexahedra (property 100) on y = 0..10, x 0..20, z 0..10,
// with one 4-node shell of property 8 on its top face; node temperatures
// 20 + y; pressure 20, initial temperature 75, SPOOLES.
struct StressCalculix : test::ScriptRun {
  StressInputs& si = s.part<StressInputs>();
  StressCalculix() { build(); }
  // Nodes are numbered with x fastest, then y, then z, so a node's number is 1 + x + 3y + 6z in
  // grid steps; node 5 is at (10, 10, 0). Setting the counts to zero lets a test build again after
  // a write, which leaves the shell's extra nodes in the model.
  void build() {
    s.model.node_count = s.model.elem_count = 0;
    int n = 0;
    for (int z = 0; z <= 1; ++z)
      for (int y = 0; y <= 1; ++y)
        for (int x = 0; x <= 2; ++x) {
          const int r = test::add_node(s, ++n, 10.0 * x, 10.0 * y, 10.0 * z);
          s.model.node_vec[static_cast<std::size_t>(r)][4] = 20 + 10.0 * y;
        }
    test::add_elem(s, 8, {1, 2, 5, 4, 7, 8, 11, 10}, 100);
    test::add_elem(s, 8, {2, 3, 6, 5, 8, 9, 12, 11}, 100);
    test::add_elem(s, 4, {4, 5, 11, 10}, 8);
    auto& props = s.part<app::StressProperties>();
    props.rows[1] = {8, 8};
    props.thickness[1] = 1.5f;
    props.rows[2] = {100, 100};
    // Slot 1000 + row marks a solid, here row 2, whose own thickness stays unset; row 1 is a shell
    // and has a real thickness.
    props.thickness[1002] = 1;
    props.count = 2;
    // The order here is modulus, 0.000012, 0.3, unlike the modulus, 0.3, 0.000012 order of the
    // StressInputs rows.
    s.heat.title_values.stress_ref = {205000, 0.000012, 0.3, 0};
    s.params.heat.par_sui_atu_qrv = 20;
    s.params.heat.par_shoki_ondo_rv = 75;
    s.solver_pick.combo_static = 2;
  }
  std::string write(const std::string& name) {
    const std::string path = "C:\\" + name;
    // The deck may go to another name than the one asked for, so it is read back through the same
    // naming function that the writer's result is known by.
    EXPECT_TRUE(Output_Stress_calculix_fromf(s, path)) << test::read_all(drive / name);
    return test::read_all(drive / calculix_stress_deck_name(name));
  }
  // Only the end of the text is tied to a line end; the start may fall inside a line, and the text
  // may span several lines.
  static bool has(const std::string& deck, const std::string& line) { return deck.find(line + "\r\n") != std::string::npos; }
};

// The heat result suffix is replaced whatever its case, and a name that is already a deck name
// comes back unchanged, so applying the function twice does no harm.
TEST(StressCalculixName, HeatResultGivesTheStressDeck) {
  EXPECT_EQ(calculix_stress_deck_name("C:\\a\\m.vis_psf.0001.inp"), "C:\\a\\m_S.inp");
  EXPECT_EQ(calculix_stress_deck_name("C:\\a\\X.VIS_PSF.0001.INP"), "C:\\a\\X_S.inp");
  EXPECT_EQ(calculix_stress_deck_name("C:\\a\\m_S.inp"), "C:\\a\\m_S.inp");
}

TEST_F(StressCalculix, DeckBlocks) {
  const std::string d = write("box_S.inp");
  EXPECT_TRUE(d.starts_with("*HEADING\r\nCALCULIX Thermal Stress Analysis from FrontISTR SPOOLES NOT_SUS\r\n")) << d.substr(0, 200);
  EXPECT_TRUE(has(d, "*ELEMENT,TYPE=S8R"));
  EXPECT_TRUE(has(d, "*ELEMENT,TYPE=C3D8"));
  // Element 3, the shell, is alone in both the pressure set and its property set; the two
  // hexahedra share the solid set.
  EXPECT_TRUE(has(d, "*ELSET,ELSET=QTOU_PLUS_20\r\n0000003"));
  EXPECT_TRUE(has(d, "*ELSET,ELSET=PSHELL_8\r\n0000003"));
  EXPECT_TRUE(has(d, "*ELSET,ELSET=PSOLID_100\r\n0000001\r\n0000002"));
  EXPECT_EQ(d.find("MATERIAL_"), std::string::npos);  // one material number only
  EXPECT_TRUE(has(d, "*SHELL SECTION,ELSET=PSHELL_8,MATERIAL=COP_FIN\r\n1.5000E+0, 1,"));
  EXPECT_TRUE(has(d, "*SOLID SECTION,ELSET=PSOLID_100,Material=COP_PIP"));  // 10..190
  EXPECT_TRUE(has(d, "*MATERIAL,NAME=JOINT\r\n*ELASTIC\r\n2.0500E+3,3.3000E-1"));
  EXPECT_TRUE(has(d, "*STATIC,SOLVER=SPOOLES\r\n0.1,0.1\r\n*BOUNDARY"));
  EXPECT_TRUE(has(d, "NALL,20.0"));
  EXPECT_TRUE(has(d, "*DLOAD\r\nQTOU_PLUS_20,P,2.0000E+1"));
  EXPECT_TRUE(d.ends_with("*NODE FILE,\r\nU\r\n*EL FILE,\r\nS\r\n*ENDSTEP\r\n"));
  // The shell got four mid-side nodes, numbered on from the corners.
  EXPECT_EQ(s.model.node_count, 16);
  // The conversion changes the session's model and not just the deck text: 12 corners plus 4
  // mid-side nodes give 16, and the shell's attribute turns negative.
  EXPECT_LT(s.model.elem_attr[3][3], 0);
}

// The deck writer leaves its diagnostic list only while the information
// window shows; a list that cannot be written stops the deck.
TEST_F(StressCalculix, DiagnosticListBesideTheDeck) {
  s.app.work_folder = "C:\\wk\\";
  write("quiet.inp");
  // With the window hidden the missing work folder does not matter: the deck is written and no
  // folder is created.
  EXPECT_FALSE(fs::exists(drive / "wk"));
  fs::create_directories(drive / "wk");
  s.info.shown = true;
  write("listed.inp");
  const std::string list = test::read_all(drive / "wk" / "temp_line_2.txt");
  // Item 1 is the pressure 20 and item 3 the initial temperature 75 from the fixture.
  EXPECT_TRUE(list.find("\r\n1_20 2_0 3_75 ") != std::string::npos) << list;
  s.app.work_folder = "C:\\none\\";
  EXPECT_FALSE(Output_Stress_calculix_fromf(s, "C:\\stopped.inp"));
  // The failed list must also leave no deck behind, so a caller cannot pick up one that was
  // reported as failed.
  EXPECT_FALSE(fs::exists(drive / calculix_stress_deck_name("stopped.inp")));
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_TRUE(ui.notices.back().starts_with("ERROR Cannot write C:\\none\\temp_line_2.txt")) << ui.notices.back();
}

TEST_F(StressCalculix, KeysGiveTheJointItsModulus) {
  // The first index chooses modulus, Poisson's ratio or expansion, the second the key. With the
  // modulus given for keys 1 to 4, the joint gets 200000 / 1000 = 2.0000E+2 and takes its other
  // two values from key 1, in place of the 2.0500E+3 and 0.33 written without keys.
  for (int k = 1; k <= 4; ++k) si.you_poa_bou[1][static_cast<std::size_t>(k)] = 200000;
  si.you_poa_bou[2][1] = 0.29, si.you_poa_bou[3][1] = 0.0000117;
  const std::string d = write("keys.inp");
  EXPECT_TRUE(has(d, "*MATERIAL,NAME=JOINT\r\n*ELASTIC\r\n2.0000E+2,2.9000E-1\r\n*EXPANSION,ZERO=0\r\n1.1700E-5,  0.00"));
}

TEST_F(StressCalculix, ElementsInNumberOrder) {
  // Column 4 is the element number, so storage order is 5, 3, 9 while the deck has to list 3, 5,
  // 9.
  s.model.elem_attr[1][4] = 5, s.model.elem_attr[2][4] = 3, s.model.elem_attr[3][4] = 9;
  const std::string d = write("order.inp");
  // The comma keeps set entries from matching, since those end directly at the line end.
  const auto a = d.find("\r\n0000003,"), b = d.find("\r\n0000005,"), c = d.find("\r\n0000009,");
  ASSERT_NE(a, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
}

TEST_F(StressCalculix, PathOptionsLeaveOutTemperaturesAndLoads) {
  const struct {
    const char* name;
    // The options are found anywhere in the name, in either case, with an underscore, a hyphen or
    // nothing after "no". The name xnotem lacks the final p and so leaves nothing out.
    bool temp, load;
  } cases[] = {{"NoTemp_S.inp", false, true}, {"no_pres_S.inp", true, false}, {"x-no-temp-nopres.inp", false, false},
               {"plain.inp", true, true},     {"xnotem.inp", true, true}};
  for (const auto& c : cases) {
    // The previous write made the shell 8-node, so each case needs the original model again.
    build();
    const std::string d = write(c.name);
    EXPECT_EQ(d.find("*INITIAL CONDITIONS,TYPE=TEMPERATURE") != std::string::npos, c.temp) << c.name;
    // The leading asterisk separates this block from the initial conditions line, which also ends
    // in TEMPERATURE.
    EXPECT_EQ(d.find("*TEMPERATURE\r\n") != std::string::npos, c.temp) << c.name;
    EXPECT_EQ(d.find("*DLOAD") != std::string::npos, c.load) << c.name;
  }
}

TEST_F(StressCalculix, CcxRunsTheDeck) {
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no ccx installed";
  write("box_S.inp");
  // ccx takes the job name without .inp and puts its results beside the deck, so it runs inside
  // the temporary drive. The deck was asked for under a name ending in _S, which stays as it is
  // and matches the job.
  const test::ProcessResult r = test::run_program("/usr/bin/ccx", {"-i", "box_S"}, drive.path());
  EXPECT_EQ(r.exit_code, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
  // The output is searched as well as the exit code, so an error that ccx only prints also fails
  // the test.
  EXPECT_EQ(r.out.find("*ERROR"), std::string::npos) << r.out;
  const std::string frd = test::read_all(drive / "box_S.frd");
  EXPECT_NE(frd.find("DISP"), std::string::npos);
  EXPECT_NE(frd.find("STRESS"), std::string::npos);
}

}  // namespace
}  // namespace kv::heat
