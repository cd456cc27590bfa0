/*
 * Runs whole scripts in a headless session and checks the returned status, the script variables
 * and the message list. A test hands script text to the fixture, which writes it to a temporary
 * drive and passes its path to app::run_batch; the results are then read from the session's script
 * state. The session lives as long as the test, so the language mode and the capacities carry over
 * from one run to the next. The last test starts the built program instead and looks at its exit
 * code and output.
 */
#include <gtest/gtest.h>
#include <sstream>

#include "app/batch.h"
#include "app/session.h"
#include "model/model_store.h"
#include "script/run_start.h"
#include "support/test_support.h"

namespace kv::script {
namespace {
namespace fs = std::filesystem;

struct Run : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  std::ostringstream out, err;

  Run() {
    s.model.caps.ne_capacity = 2500;
    s.model.caps.node_num_max = 7500;
    s.model.caps.data_capacity = 2500;
    s.model.caps.face_limit = -10000;
    s.model.caps.set_capacity = 5;
    s.model.caps.out_group_capacity = 5;
    EXPECT_EQ(model::Set_array(s), model::AllocResult::Ok);
  }
  // Each call writes the same m.kva, so a test can run several scripts in turn; the entries of
  // more follow the script path as further arguments.
  int run(const std::string& script_utf8, const std::vector<std::string>& more = {}) {
    test::write_all(drive / "m.kva", script_utf8);
    std::vector<std::string> args{(drive / "m.kva").string()};
    args.insert(args.end(), more.begin(), more.end());
    return app::run_batch(s, args, drive.path(), out, err);
  }
  double var(const std::string& name) const {
    for (int k = 1; k <= s.script.hensuu_count; ++k)
      if (s.script.hensuu_name[static_cast<std::size_t>(k)] == name) return s.script.hensuu_value[static_cast<std::size_t>(k)];
    // A value no script here computes, so a variable that was never set fails the comparison
    // instead of passing as 0.
    return -1e300;
  }
  std::vector<std::string> messages() const {
    return {s.script.process_list.begin(), s.script.process_list.end()};
  }
};

TEST_F(Run, EndAloneListsOneMessage) {
  EXPECT_EQ(run("end\r\n"), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"スクリプト処理　終了です "});
  s.app.eng_mode = true;
  EXPECT_EQ(run("end\n"), 0);
  // One message again, not two: the second run starts with an emptied list.
  EXPECT_EQ(messages(), std::vector<std::string>{"Finish prcess Script."});
}

TEST_F(Run, VariablesAndLoopsRunToTheEnd) {
  EXPECT_EQ(run("a=0\r\nloop1,i=1,i=10\r\na=a+i\r\nloopend\r\nend\r\n"), 0) << err.str();
  EXPECT_FALSE(s.script.err_flag);
  // Both loop limits count: 1 + 2 + ... + 10 = 55.
  EXPECT_EQ(var("a"), 55);
}

TEST_F(Run, TwentyEightNestedBlocksAndNoMore) {
  std::string body = "a=1\n";
  // With a at 1 each condition holds, so each level is really entered; 28 levels pass and the 29th
  // is refused.
  for (int k = 0; k < 28; ++k) body += "if,a>0,then,begin\n";
  for (int k = 0; k < 28; ++k) body += "endif\n";
  EXPECT_EQ(run(body + "end\n"), 0) << messages().back();
  std::string deep = "a=1\n";
  for (int k = 0; k < 29; ++k) deep += "if,a>0,then,begin\n";
  for (int k = 0; k < 29; ++k) deep += "endif\n";
  EXPECT_EQ(run(deep + "end\n"), 1);
  EXPECT_EQ(messages().back(), "エラー　囲まれた IF 文処理が多過ぎます 28");
  s.app.eng_mode = true;
  EXPECT_EQ(run(deep + "end\n"), 1);
  EXPECT_EQ(messages().back(), "ERROR ERROR Too many use of If process 28");
}

TEST_F(Run, GotoSkipsForwardToItsLabel) {
  s.app.eng_mode = true;
  EXPECT_EQ(run("a=1\ngoto,lab1\na=2\na=3\n!lab1\nend\n"), 0);
  EXPECT_EQ(var("a"), 1);
  EXPECT_EQ(run("goto,nolab\na=2\nend\n"), 1);
  bool found = false;
  for (const auto& m : messages()) found = found || m == "Error destination of the goto nolab does not exist";
  EXPECT_TRUE(found);
}

TEST_F(Run, MissingEndIsAnError) {
  EXPECT_EQ(run("a=1\n"), 1);
  EXPECT_EQ(messages().back(), "エラー　　最後に、End　を入力して下さい。");
}

TEST_F(Run, FalseBranchesAreSkipped) {
  EXPECT_EQ(run("a=0\nb=1\nif,a>0,then,begin\nb=2\nend,else,begin\nb=3\nendif\nend\n"), 0) << messages().back();
  EXPECT_EQ(var("b"), 3);
}

TEST_F(Run, ResetLeavesTheStartState) {
  s.model.csys[0] = 11;
  s.elem.cur_attr = {0, 4, 5, 6};
  s.sel.sel_tol = 3;
  s.output.real_digits = 20;
  // Node 6000 sits in row 1; the reset has to clear its index entry along with the count, or the
  // number would still lead to a row no longer in use.
  s.model.node_count = 3;
  s.model.node_num[1] = 6000;
  model::set_node_index(s.model, 6000, 1);
  Trace_Shokica(s, true);
  EXPECT_EQ(s.model.csys[0], 0);
  EXPECT_EQ(s.elem.cur_attr, (std::array<int, 4>{0, 1, 1, 1}));
  EXPECT_EQ(s.sel.sel_tol, 0.01);
  EXPECT_EQ(s.output.real_digits, 12);
  EXPECT_EQ(s.output.exp_digits, 2);
  EXPECT_EQ(s.output.int_digits, 0);
  EXPECT_EQ(s.model.node_count, 0);
  EXPECT_EQ(s.model.node_index[6000], 0);
  EXPECT_EQ(s.model.elem_attr[1], (model::TElemAttrRow{1, 1, 1, 1, 1}));
  EXPECT_EQ(s.script.msg_no, -1);
}

TEST_F(Run, CommandLogWithAnOutputPath) {
  s.app.eng_mode = true;
  EXPECT_EQ(run("end\n", {(drive / "deck.inp").string()}), 2);  // the deck writers are not there yet
  std::string log = test::read_all(drive / "KESTOTEMP" / "LIST.txt");
  // rfind from position 0 can match only at the start, so this is a prefix test and later log text
  // does not matter.
  EXPECT_EQ(log.rfind("Script=" + (drive / "m.kva").string() + "   Output_Data=" + (drive / "deck.inp").string() +
                          "      Num. of Total Output=0  Finish prcess Script.\r\n",
                      0),
            0u)
      << log;
}

TEST(KestrovanRun, ExitStatusFollowsTheRun) {
  test::TempDir d;
  test::write_all(d / "ok.kva", "a=1\r\nend\r\n");
  test::write_all(d / "bad.kva", "a=1/0\r\nend\r\n");
  auto r = test::run_program(KESTROVAN_BIN, {"ok.kva"}, d.path(), {"KESTROVAN_DRIVE=" + d.path().string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("\xE3\x82\xB9\xE3\x82\xAF\xE3\x83\xAA\xE3\x83\x97\xE3\x83\x88"), std::string::npos) << r.out;  // スクリプト
  // Here the name is passed without .kva, though the file written above is bad.kva.
  r = test::run_program(KESTROVAN_BIN, {"bad"}, d.path(), {"KESTROVAN_DRIVE=" + d.path().string()});
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
}

}  // namespace
}  // namespace kv::script
