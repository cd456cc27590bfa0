// Repeated runs, their execution: the pre-check and saving runs over every
// combination, the derived data names, the refusals, the stop, and the
// decks read by CalculiX.
#include "params/repeat_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/params_state.h"
#include "main_window/main_window_state.h"
#include "params/grids.h"
#include "params/repeat.h"
#include "params/repeat_state.h"
#include "params/values.h"
#include "script/output_plan.h"
#include "script/solver_pick.h"
#include "support/script_run.h"

namespace kv::params {
namespace {

namespace fs = std::filesystem;

// A cantilever of two hexahedra fixed at x = 0, loaded at its tip by p in z.
std::string beam_script(const std::string& params) {
  // The text in params goes in ahead of the model, and it has to define p because the load rows
  // evaluate p/4. Each of the four tip nodes 3, 6, 9 and 12 takes a quarter, so p = 100 puts 25 on
  // each node and 100 on the tip.
  return "パラメータファイル名,_param.txt\n計算ソフト,calculix,.inp\n" + params + kv::test::two_hexa_script() +
         "節点選択,ｎ,n,1,12\n要素選択,n,e,1,2\n桁設定,12,2,,-6\n出力,\"*NODE\"\n節点出力,calc\n"
         "出力,\"*ELEMENT,TYPE=C3D8,ELSET=EALL\"\n要素出力,calc\n"
         "出力,\"*NSET,NSET=TIP\"\n出力,\"3,6,9,12\"\n"
         "出力,\"*MATERIAL,NAME=STEEL\"\n出力,\"*ELASTIC\"\n出力,\"210000.,0.3\"\n"
         "出力,\"*SOLID SECTION,ELSET=EALL,MATERIAL=STEEL\"\n出力,\"*BOUNDARY\"\n"
         "出力,\"1,1,3\"\n出力,\"4,1,3\"\n出力,\"7,1,3\"\n出力,\"10,1,3\"\n出力,\"*STEP\"\n出力,\"*STATIC\"\n"
         "出力,\"*CLOAD\"\n出力,\"3,3,\"+p/4\n出力,\"6,3,\"+p/4\n出力,\"9,3,\"+p/4\n出力,\"12,3,\"+p/4\n"
         "出力,\"*NODE PRINT,NSET=TIP\"\n出力,\"U\"\n出力,\"*END STEP\"\nend\n";
}

// Fixture that builds the beam through a real script run, then sets the repeat table directly
// instead of going through the setting panel. The decks go to a folder under the test's own drive.
struct RepeatRun : kv::test::ScriptRun {
  RepeatRun() : ScriptRun(false) {}
  RepeatState& rs = s.part<RepeatState>();
  fs::path folder = drive / "w";

  // The beam built with parameters p, a, b on line 1; base path <drive>/w/beam.
  void build(const std::string& params = "p==100\na==1\nb==10\nパラメータ変更,L,p,a,b\n") {
    ASSERT_EQ(run_window(beam_script(params)), 0) << out.str();
    kihon_set_0(s);
    h_set(s);
    s.script.macro_h = true;  // definitions checked: each rebuild must start clean
    fs::create_directories(folder);
    // Folder and base name are kept apart; joined they give <drive>/w/beam, from which the derived
    // names are made. A test that needs another folder must change it after build().
    s.params.file.edit13 = folder.string();
    s.params.file.edit12 = "beam";
    s.params.k_set = true;
    // Answers the confirmation of a saving run with yes; without it the run would end as Declined.
    ui.default_answer = true;
  }
  // Cell of line 1 varied in pattern: count, mode, entered value, order.
  void vary(int cell, int pattern, int count, int mode, double value, int order) {
    // Count and mode share one number: count 3 with mode 1 is stored as 3.1. Mode 1 takes the
    // value as the end value, so base 100, count 3 and value 300 give 100, 200, 300. Count 0 with
    // mode 0 clears the cell.
    s.params.renzoku_set.at(1, cell, 1, pattern) = count + mode / 10.0;
    s.params.renzoku_set.at(1, cell, 2, pattern) = value;
    s.params.renzoku_set.at(1, cell, 3, pattern) = order;
  }
  // Patterns count from 1 here, while the two combo boxes take indexes from 0.
  void range(int first, int last) {
    ComboBox3Click(s, first - 1);
    ComboBox4Click(s, last - 1);
  }
  std::string path(const std::string& name) const { return (folder / name).string(); }
  // Current value of a script constant, looked up by name in a table filled from index 1. An
  // unknown name gives -1e300, which matches no expected value, so the check fails.
  double param(const std::string& name) const {
    for (int k = 1; k <= s.script.jyousuu_count; ++k)
      if (s.script.jyousuu_name[static_cast<std::size_t>(k)] == name) return s.script.jyousuu_value[static_cast<std::size_t>(k)];
    return -1e300;
  }
  // Counts by extension, so the _Pam.txt file beside each deck is left out. The folder must exist,
  // which build() sees to.
  int decks() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder)) n += e.path().extension() == ".inp";
    return n;
  }
};

TEST_F(RepeatRun, SavingRunWritesEveryCombinationAndCcxReadsThem) {
  build();
  vary(1, 1, 3, 1, 300, 1);  // p: 100, 200, 300
  range(1, 1);
  // Name mode 0 appends the running number, hence beam_1 to beam_3.
  s.params.file.edit17_index = 0;
  s.params.row.combo.visible = true;
  EXPECT_EQ(renzoku_hozon(s, true), RepeatEnd::Finished) << out.str();
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.questions[0], "連続保存処理を行います　よいですか？  総保存数=3");
  const std::vector<std::string> listed{path("beam_1.inp"), path("beam_2.inp"), path("beam_3.inp")};
  EXPECT_EQ(s.win.form.renzoku_items, listed);
  for (const char* n : {"beam_1", "beam_2", "beam_3"}) {
    EXPECT_TRUE(fs::exists(folder / (std::string(n) + ".inp"))) << n;
    EXPECT_TRUE(fs::exists(folder / (std::string(n) + "_Pam.txt"))) << n;
  }
  EXPECT_EQ(decks(), 3);
  EXPECT_EQ(s.status.status_bar4_panel0, "リストダブルクリック　または　読込ボタンクリックで　データ読込");
  // The run ends with the base model's value back in place, not the last combination's 300; the
  // output name and base name return too.
  EXPECT_EQ(param("p"), 100);
  EXPECT_EQ(s.output.out_name[1], path("beam.inp"));
  EXPECT_EQ(s.params.file.edit12, "beam");
  EXPECT_FALSE(s.params.repeat_running);
  EXPECT_EQ(rs.kind, RepeatKind::None);
  EXPECT_EQ(rs.bars[1].position, 3);
  EXPECT_TRUE(s.params.row.combo.visible);  // as before the run

  // The skip comes after the file checks, so these still count on a machine without the solver.
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no ccx installed";
  // Indexed by job number 1 to 3; element 0 stays unused.
  std::array<double, 4> tip{};
  for (int k = 1; k <= 3; ++k) {
    const std::string job = "beam_" + std::to_string(k);
    const std::string cmd = "cd '" + folder.string() + "' && /usr/bin/ccx -i " + job + " > " + job + ".log 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << job;
    std::ifstream dat(folder / (job + ".dat"));
    std::string line;
    while (std::getline(dat, line)) {
      std::istringstream in(line);
      int node = 0;
      double x = 0, y = 0, z = 0;
      // Heading lines fail to parse as a node number and three values, so they drop out. The third
      // value is the z displacement of tip node 3.
      if (in >> node >> x >> y >> z && node == 3) tip[k] = z;
    }
    // A zero means no row for node 3 was found, and would also spoil the ratios below.
    ASSERT_NE(tip[k], 0) << job;
  }
  // The analysis is linear and static, so deflection grows with the load: p = 200 and 300 must
  // give 2 and 3 times the result of p = 100. This proves that each deck carries its own p.
  EXPECT_NEAR(tip[2] / tip[1], 2.0, 1e-6);
  EXPECT_NEAR(tip[3] / tip[1], 3.0, 1e-6);
}

TEST_F(RepeatRun, PreCheckListsJoinedNamesInOrderAndWritesNothing) {
  build();
  vary(2, 1, 2, 1, 2, 1);   // a: 1, 2
  vary(3, 1, 3, 1, 30, 2);  // b: 10, 20, 30
  range(1, 1);
  // Name mode 1 joins the varied values instead of a number.
  s.params.file.edit17_index = 1;
  EXPECT_EQ(renzoku_hozon(s, false), RepeatEnd::Finished);
  EXPECT_TRUE(ui.questions.empty());
  std::vector<std::string> expected;
  // The cell with order 1 is the outer loop and order 2 the inner one: a stays at 1 while b goes
  // through 10, 20, 30, then a becomes 2.
  for (const char* t : {"_1_10", "_1_20", "_1_30", "_2_10", "_2_20", "_2_30"}) expected.push_back(path(std::string("beam") + t + ".inp"));
  EXPECT_EQ(s.win.form.renzoku_items, expected);
  EXPECT_EQ(decks(), 0);
  EXPECT_EQ(s.status.status_bar4_panel0, "事前チェック終了");
  EXPECT_EQ(param("a"), 1);
  EXPECT_EQ(param("b"), 10);
}

TEST_F(RepeatRun, DerivedNames) {
  s.output.out_range[0].first = 1;
  s.solver_pick.data_ext = ".inp";
  rs.kihon_name = "C:\\w\\boxA_mesh";
  // The running number that shows up as _3 in the expected names.
  s.params.kai[0] = 3;
  struct {
    int mode;
    const char* tail;
    std::array<double, 6> a;
    int jm;
    const char* out;
  } cases[] = {
      {0, "_mesh", {}, 1, "C:\\w\\boxA_3_mesh.inp"},
      {0, "", {}, 1, "C:\\w\\boxA_mesh_3.inp"},
      {1, "", {0, 0.25, -1.5}, 2, "C:\\w\\boxA_mesh_025_-15.inp"},
      {2, "", {0, 2.5, 25, 7}, 2, "C:\\w\\boxA_mesh_25_25_3.inp"},
      {2, "", {0, 2.5}, 0, "C:\\w\\boxA_mesh.inp"},
  };
  // Mode 0 puts the number before the tail, or at the end when the tail is empty. Mode 1 joins the
  // first jm values from index 1 with the decimal point dropped: 0.25 gives 025. Mode 2 adds the
  // number after them; with jm = 2 the 7 is ignored, and with jm = 0 nothing is appended.
  for (const auto& c : cases) {
    s.params.file.edit17_index = c.mode;
    s.output.out_name_part[1] = c.tail;
    define_dname_12(s, c.jm, c.a);
    EXPECT_EQ(s.output.out_name[1], c.out);
  }
  // The separator follows the style of the folder, and a trailing one is not doubled.
  EXPECT_EQ(kihon_path("C:\\w", "boxA"), "C:\\w\\boxA");
  EXPECT_EQ(kihon_path("/w", "beam"), "/w/beam");
  EXPECT_EQ(kihon_path("/w/", "beam"), "/w/beam");
  EXPECT_EQ(kihon_path("", "beam"), "beam");
  // A folder named without any separator joins with the native one.
  EXPECT_EQ(kihon_path("out", "beam_1.inp"), "out/beam_1.inp");
  EXPECT_EQ(kihon_path("D:", "beam"), "D:\\beam");
}

// The cases build on each other, so their order matters: a stays varied throughout. The second
// gives b order 3, leaving a gap after 1; the third moves b to pattern 2, where the numbering
// yields beam_1.inp a second time.
TEST_F(RepeatRun, RefusalsBuildNothing) {
  build();
  range(1, 2);
  vary(2, 1, 2, 1, 2, 1);
  struct {
    int mode;
    std::function<void()> setup;
    const char* message;
  } cases[] = {
      {-1, [] {}, "派生データ名（パラメータウィンドウ　左下）の設定を行ってください"},
      {0, [&] { vary(3, 1, 2, 1, 20, 3); }, "処理順（パラメータウィンドウ　右上）の設定を行ってください"},
      {0, [&] { vary(3, 1, 0, 0, 0, 0); vary(3, 2, 2, 1, 20, 1); },
       "同じファイルに２回保存されます　" },
  };
  for (const auto& c : cases) {
    c.setup();
    s.params.file.edit17_index = c.mode;
    ui.notices.clear();
    ui.questions.clear();
    EXPECT_EQ(renzoku_hozon(s, true), RepeatEnd::Refused) << c.message;
    ASSERT_EQ(ui.notices.size(), 1u) << c.message;
    // Compares the start of the notice, since the duplicate message goes on with the file's path.
    EXPECT_EQ(ui.notices[0].rfind(c.message, 0), 0u) << ui.notices[0];
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(decks(), 0);
    EXPECT_EQ(rs.kind, RepeatKind::None);
  }
  // Still the notice of the last case, the duplicate file.
  EXPECT_NE(ui.notices[0].find(path("beam_1.inp")), std::string::npos) << ui.notices[0];
  // A press while a run goes starts nothing and leaves that run's state.
  rs.kind = RepeatKind::Saving;
  EXPECT_EQ(renzoku_hozon(s, true), RepeatEnd::Refused);
  EXPECT_EQ(rs.kind, RepeatKind::Saving);
  rs.kind = RepeatKind::None;
  // No to the question.
  vary(3, 2, 0, 0, 0, 0);
  // With b cleared from pattern 2 the settings pass the checks, so the run gets as far as its
  // question.
  ui.default_answer = false;
  EXPECT_EQ(renzoku_hozon(s, true), RepeatEnd::Declined);
  EXPECT_EQ(decks(), 0);
}

TEST_F(RepeatRun, StopDuringTheSecondCombinationKeepsTheFirstOnly) {
  build();
  vary(1, 1, 3, 1, 300, 1);
  range(1, 1);
  s.params.file.edit17_index = 0;
  // The stop is raised from the host's pump callback while combination 2 is being processed, so
  // beam_1.inp is already on disk and no second deck appears.
  ui.on_pump = [&] {
    if (s.params.kai[0] == 2) s.app.stop_flag = true;
  };
  EXPECT_EQ(renzoku_hozon(s, true), RepeatEnd::Stopped);
  EXPECT_TRUE(fs::exists(folder / "beam_1.inp"));
  EXPECT_EQ(decks(), 1);
  EXPECT_EQ(s.status.status_bar4_panel0, "2 つめ処理中・・・");
  // A stopped run restores the base value and output name as well.
  EXPECT_EQ(param("p"), 100);
  EXPECT_EQ(s.output.out_name[1], path("beam.inp"));
}

TEST_F(RepeatRun, AFailedSaveStopsTheRunAndListsNothing) {
  build();
  vary(1, 1, 2, 1, 200, 1);
  range(1, 1);
  s.params.file.edit17_index = 0;
  // This subfolder is not created, so the save of the first combination fails and the status stays
  // at number 1.
  s.params.file.edit13 = (folder / "missing").string();
  EXPECT_EQ(renzoku_hozon(s, true), RepeatEnd::Stopped);
  EXPECT_TRUE(s.win.form.renzoku_items.empty());
  EXPECT_EQ(s.status.status_bar4_panel0, "1 つめ処理中・・・");
  EXPECT_EQ(param("p"), 100);
}

}  // namespace
}  // namespace kv::params
