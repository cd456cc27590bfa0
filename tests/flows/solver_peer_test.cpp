// A deck built by a script, saved under a name, registered in slot 1 and run
// through the distribution's CalculiX by the run series.
#include <gtest/gtest.h>

#include "flows/save_flows.h"
#include "solver/install_detect.h"
#include "solver/run_series.h"
#include "solver/solver_state.h"
#include "support/script_run.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

// The one test below is a chain in which each step feeds the next: the script fills the output
// held in the session, the save writes it and fills slot 1, the detection supplies the solver
// path, and the batch run works through that slot. The order therefore can't change.
struct SolverPeer : kv::test::ScriptRun {
  SolverPeer() : ScriptRun(false) {}
};

TEST_F(SolverPeer, SavedBeamRunsThroughCcx) {
  // The test starts the real program, and the detection below is expected to find it at this same
  // path, so a machine without it skips.
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no ccx installed";
  fs::create_directories(drive / "KESTOTEMP");
  fs::create_directories(drive / "m");
  s.app.program_file = drive / "prog" / "kestrovan";
  // The output lines form a complete static job on twelve nodes and two elements: nodes 1, 4, 7
  // and 10 are held in directions 1 to 3, and nodes 3, 6, 9 and 12 each carry 10 in direction 3.
  // The U request under *NODE FILE puts displacements into the .frd file read at the end.
  const std::string script = "パラメータファイル名,_param.txt\n計算ソフト,calculix,beam.inp\n" + kv::test::two_hexa_script() +
                             "節点選択,ｎ,n,1,12\n要素選択,n,e,1,2\n桁設定,12,2,,-6\n出力,\"*NODE\"\n節点出力,calc\n"
                             "出力,\"*ELEMENT,TYPE=C3D8,ELSET=EALL\"\n要素出力,calc\n"
                             "出力,\"*MATERIAL,NAME=STEEL\"\n出力,\"*ELASTIC\"\n出力,\"210000.,0.3\"\n"
                             "出力,\"*SOLID SECTION,ELSET=EALL,MATERIAL=STEEL\"\n出力,\"*BOUNDARY\"\n"
                             "出力,\"1,1,3\"\n出力,\"4,1,3\"\n出力,\"7,1,3\"\n出力,\"10,1,3\"\n出力,\"*STEP\"\n出力,\"*STATIC\"\n"
                             "出力,\"*CLOAD\"\n出力,\"3,3,10.\"\n出力,\"6,3,10.\"\n出力,\"9,3,10.\"\n出力,\"12,3,10.\"\n"
                             "出力,\"*NODE FILE\"\n出力,\"U\"\n出力,\"*END STEP\"\nend\n";
  ASSERT_EQ(run(script), 0) << out.str();
  ui.default_answer = true;
  const std::string deck = (drive / "m" / "beam.inp").string();
  ASSERT_EQ(save_rename(s, deck), output::SaveResult::Saved);
  const auto& st = s.solver.slot_tab;
  // The save itself has to register the deck and tick its row, since nothing else here fills the
  // slot before the batch run.
  ASSERT_EQ(st.slot_file[1][1], deck);
  ASSERT_TRUE(st.rows[1].check_shown && st.rows[1].checked);

  solver::detect_solvers(s);
  EXPECT_EQ(s.solver.calculix.e_spooles, "/usr/bin/ccx");
  solver::batch_Start(s);
  const solver::SlotRow& row = st.rows[1];
  EXPECT_EQ(row.name, "beam.inp→beam.frd");
  EXPECT_EQ(row.name_bg, 255 * 256 + 255 * 65536);  // aqua
  EXPECT_TRUE(row.time.starts_with(" Cal ")) << row.time;
  EXPECT_FALSE(row.checked);
  const std::string frd = kv::test::read_all(drive / "m" / "beam.frd");
  // The 2C record opens the node block of an .frd file, and its count must be the script's twelve
  // nodes.
  EXPECT_NE(frd.find("    2C                            12"), std::string::npos) << frd.substr(0, 400);
  // The batch file ran ccx on the work copy and wrote the marker last.
  const std::string batch = kv::test::read_all(drive / "KESTOTEMP" / "kesto_bat.sh");
  EXPECT_NE(batch.find("'/usr/bin/ccx' ktemp"), std::string::npos) << batch;
  EXPECT_NE(batch.rfind("ktdir.out"), std::string::npos);
}

}  // namespace
}  // namespace kv::app
