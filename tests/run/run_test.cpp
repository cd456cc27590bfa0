#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "commands/element/element_state.h"
#include "commands/selection/selection_state.h"
#include "common/editor_state.h"
#include "common/graph_state.h"
#include "common/params_state.h"
#include "common/prepost_state.h"
#include "common/set_array.h"
#include "common/view_panel_state.h"
#include "model/faces.h"
#include "model/model_store.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "run/run_start.h"
#include "shell/batch.h"
#include "session/session.h"
#include "script/solver_pick.h"
#include "support/script_run.h"

namespace kv::script {
namespace {
namespace fs = std::filesystem;

// Japanese mode unless a test says otherwise.
struct Run : test::ScriptRun {
  Run() : ScriptRun(false) {}
};

TEST_F(Run, EndAloneListsOneMessage) {
  EXPECT_EQ(run("end\r\n"), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"スクリプト処理　終了です "});
  s.app.eng_mode = true;
  EXPECT_EQ(run("end\n"), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Finish prcess Script."});
}

TEST_F(Run, TheRunResetClearsTheFilterBarMarks) {
  auto& bar = s.sel.filter_rows;
  bar.row[2].check_shown = bar.row[2].order_red = true;
  s.model.double_shell_faces[1] = {};
  EXPECT_EQ(run("end\n"), 0);
  EXPECT_FALSE(bar.row[2].check_shown);
  EXPECT_FALSE(bar.row[2].order_red);
  EXPECT_TRUE(s.model.double_shell_faces.empty());
}

TEST_F(Run, VariablesAndLoopsRunToTheEnd) {
  EXPECT_EQ(run("a=0\r\nloop1,i=1,i=10\r\na=a+i\r\nloopend\r\nend\r\n"), 0) << err.str();
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_EQ(var("a"), 55);
}

TEST_F(Run, TwentyEightNestedBlocksAndNoMore) {
  std::string body = "a=1\n";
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

// Inside a loop every line raises the line bound; past the last line the run
// still ends, with the missing-end error, however the loops stand.
TEST_F(Run, ARunPastTheLastLineEndsWhateverLoopsAreOpen) {
  const std::string missing_end = "エラー　　最後に、End　を入力して下さい。";
  test::write_all(drive / "inc.kva", "y=1\r\nend\r\n");
  test::write_all(drive / "open.kva", "y=1\r\n");
  struct {
    std::string script;
    std::string last;
  } cases[] = {
      {"loop1,i=1,i=10\r\nx=1\r\n", missing_end},
      {"loop1,i=1,i=10\r\nloop2,j=1,j=10\r\nx=1\r\n", missing_end},
      {"loop1,i=3,i=1\r\nx=1\r\n", missing_end},  // a loop without a pass skips to the end
      {"loop1,i=1,i=3\r\nファイル入力,open\r\n", missing_end},
      {"loop1,i=1,i=3\r\nファイル入力,inc\r\n", missing_end},
      // Each pass reads the file again, up to the read limit.
      {"loop1,i=1,i=300\r\nファイル入力,inc\r\nloopend1\r\nend\r\n", "エラー 　ファイル　読込回数が多過ぎます。 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.script), 1) << c.script;
    EXPECT_EQ(messages().back(), c.last) << c.script;
  }
  // A line that sets the loop variable does not hold the loop back.
  EXPECT_EQ(run("loop1,i=1,i=3\r\ni=1\r\nloopend1\r\nend\r\n"), 0) << messages().back();
}

// An error stops a run in either language, whatever command wrote it.
TEST_F(Run, AnErrorStopsTheRunInBothLanguages) {
  const std::string lines[] = {
      "配列定義,a,3\nnode,1,0,0,0\nnode,2,1,1,1\nnodecopy,2,100,1,2,2,a[],m,m",  // a range the step does not divide
      "節点補間,sall,sall+10,3",                                                // an increment the fills do not divide
      "elemcopy,quadbar,,sall",                                                   // no element selected
  };
  for (const std::string& line : lines)
    for (bool english : {true, false}) {
      s.app.eng_mode = english;
      SCOPED_TRACE(line + (english ? " (English)" : " (Japanese)"));
      EXPECT_EQ(run("x=0\n" + line + "\nx=1\nend\n"), 1);
      EXPECT_EQ(var("x"), 0);
      EXPECT_TRUE(is_error_text(messages().back())) << messages().back();
    }
}

// Once the message list is full the run stops instead of letting it grow.
TEST_F(Run, ARunStopsAtTheMessageLimit) {
  s.app.eng_mode = true;
  s.script.list_max = 20;
  EXPECT_EQ(run("loop1,i=1,i=1000\nx=i\nloopend1\nend\n"), 1);
  EXPECT_LT(s.script.msg_no, 25);
  EXPECT_EQ(messages().back(), "Error Exceed Limitation.   Number of Process must be Less than 20 ERROR Run stopped.");
}

// A line is run whole or refused by its length in characters (a CP932 pair
// counts once), never cut: a cut sum would still evaluate, to another value.
TEST_F(Run, ALineAboveTheLimitIsRefusedNotCut) {
  // "a=" and a sum of ones padded with leading zeros to `chars` characters,
  // `wide` of them two-byte ones in a comment; the number of ones.
  auto sum_line = [](std::size_t chars, std::size_t wide, std::string& line) {
    const std::size_t tail = wide == 0 ? 0 : wide + 1;
    const std::size_t room = chars - 2 - tail, ones = (room - 1) / 2;
    line = "a=" + std::string(room - 2 * ones, '0');
    for (std::size_t k = 0; k < ones; ++k) line += "+1";
    if (wide > 0) line += "!";
    for (std::size_t k = 0; k < wide; ++k) line += "あ";
    return static_cast<double>(ones);
  };
  struct Case {
    std::size_t chars, wide;
    bool refused;
  } cases[] = {{4095, 0, false}, {4096, 0, false}, {4097, 0, true},
               {4101, 0, true},  // 2,050 terms
               {4096, 300, false}, {4097, 300, true}};
  for (bool english : {true, false}) {
    s.app.eng_mode = english;
    for (const Case& c : cases) {
      std::string line;
      const double ones = sum_line(c.chars, c.wide, line);
      SCOPED_TRACE(std::to_string(c.chars) + " characters, " + std::to_string(line.size()) + " bytes");
      EXPECT_EQ(run("b=0\n" + line + "\nb=1\nend\n"), c.refused ? 1 : 0) << messages().back();
      if (!c.refused) {
        EXPECT_EQ(var("a"), ones);
        EXPECT_EQ(var("b"), 1);
        continue;
      }
      const std::string k = std::to_string(c.chars);
      EXPECT_EQ(messages().back(), english ? "Error Error too long sentence k=" + k + "  (a script line holds at most 4096 characters)"
                                           : "エラー　１行が長過ぎます　区切って記述してみて下さい　K1=" + k + "  (1行は 4096 文字まで)");
      EXPECT_EQ(var("a"), -1e300);
      EXPECT_EQ(var("b"), 0);
    }
  }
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

// The store at its default capacity: a run writes ten nodes, the reset clears
// exactly what the run wrote and the rows above it stay zero.
TEST_F(Run, ResetAtTheDefaultCapacityClearsTheRowsARunWrote) {
  s.model.caps = {};
  ASSERT_EQ(app::Set_array(s), app::AllocResult::Ok);
  ASSERT_EQ(run("node,1001,1,2,3,1010,10,2,3,1\nend\n"), 0) << err.str();
  const model::ModelStore& m = s.model;
  ASSERT_EQ(m.node_count, 10);
  EXPECT_EQ(m.node_index[1010], 10);
  EXPECT_EQ(m.node_xyz[10][1], 10);
  Trace_Shokica(s, true);
  EXPECT_EQ(m.node_count, 0);
  auto row_zero = [&](std::size_t r) {
    return m.node_xyz[r] == model::TNodeRow{} && m.node_num[r] == 0 && m.elem_node[r] == model::TElemNodeRow{} &&
           m.node_vec[r] == model::TNodeVecRow{};
  };
  for (std::size_t r = 1; r <= 10; ++r) EXPECT_TRUE(row_zero(r)) << r;
  for (std::size_t n = 1001; n <= 1010; ++n) EXPECT_EQ(m.node_index[n], 0) << n;
  for (std::size_t r : {11u, 5000u, 999999u, 1000000u}) EXPECT_TRUE(row_zero(r)) << r;
  for (std::size_t n : {1u, 1011u, 2999999u, 3000000u}) EXPECT_EQ(m.node_index[n], 0) << n;
  // Rows up to the bound take their start values.
  EXPECT_TRUE(m.node_flag[10][1]);
  EXPECT_TRUE(m.node_flag[200000][1]);
  EXPECT_EQ(m.elem_attr[200000], (model::TElemAttrRow{1, 1, 1, 1, 1}));
}

TEST_F(Run, AStoreTheMachineCannotGiveEndsTheBatchWithItsMessage) {
  s.model.release();
  s.model.caps = {};
  s.model.caps.out_group_capacity = 2147483647;
  EXPECT_EQ(run("end\n"), 2);
  EXPECT_EQ(err.str(), "kestrovan: the model store could not be allocated for the capacities in force\n");
  EXPECT_FALSE(s.model.allocated);
}

TEST_F(Run, ResetTouchesOnlyItsOwnItems) {
  s.model.csys = {11, 5, 6, 7, -10, 0, 0};
  s.sel.sel_mode = 2;
  s.sel.sel_rec.node_base = 9;
  s.view_panel.e_zokusei_mat = 1;
  s.script.jjfile = 3;
  s.script.load_ms = 40;
  s.script.para_suffix = {"-a_file.txt", "-b_file.txt"};
  s.params.p_prem_enabled = s.params.read_para_kesto_enabled = true;
  s.script.loop_tab.start[2] = s.script.loop_tab.start[5] = 7;
  s.script.loop_tab.last[2] = s.script.loop_tab.last[5] = 9;
  Trace_Shokica(s, true);
  // Level 5 keeps its counters: the reset covers four levels.
  EXPECT_EQ(s.script.loop_tab.start[2], 1);
  EXPECT_EQ(s.script.loop_tab.last[2], 1);
  EXPECT_EQ(s.script.loop_tab.start[5], 7);
  EXPECT_EQ(s.script.loop_tab.last[5], 9);
  EXPECT_EQ(s.model.csys, (model::TCoordSys{0, 5, 6, 7, -10, 0, 0}));
  EXPECT_EQ(s.sel.sel_mode, 2);
  EXPECT_EQ(s.sel.sel_rec.node_base, 1);
  EXPECT_EQ(s.sel.sel_rec.shown_elems, -1);
  EXPECT_EQ(s.view_panel.e_zokusei_mat, 0);
  EXPECT_EQ(s.script.jjfile, 0);
  EXPECT_EQ(s.script.load_ms, 0u);
  EXPECT_EQ(s.script.para_suffix[0], "");
  EXPECT_FALSE(s.params.p_prem_enabled);
  EXPECT_FALSE(s.params.read_para_kesto_enabled);
  EXPECT_EQ(s.model.face_sel[7], -1);
}

TEST_F(Run, CommandLogWithAnOutputPath) {
  s.app.eng_mode = true;
  // A plan with nothing to save leaves OUTPUT unused: status 2, and stderr says why.
  EXPECT_EQ(run("end\n", {(drive / "deck.inp").string()}), 2);
  EXPECT_NE(err.str().find("has no output statement"), std::string::npos) << err.str();
  std::string log = test::read_all(drive / "KESTOTEMP" / "LIST.txt");
  EXPECT_EQ(log.rfind("Script=" + (drive / "m.kva").string() + "   Output_Data=" + (drive / "deck.inp").string() +
                          "      Num. of Total Output=0  Finish prcess Script.",
                      0),
            0u)
      << log;
  EXPECT_NE(log.find("\r\nError Nothing has writting down to the output File. \r\n"), std::string::npos) << log;
}



TEST_F(Run, FlowLinesFollowTheirRules) {
  s.app.eng_mode = true;
  struct {
    const char* script;
    int status;
    double a;
    const char* listed;  // a message the run writes
  } cases[] = {
      // A loop without a pass skips its body up to its loopend.
      {"a=0\nloop1,i=1,i=10,-1\na=a+1\nloopend\nend\n", 0, 0, "skip Processing this line.   Because do loop has finished"},
      // The inner loop starts again on every outer pass, up to the outer value.
      {"a=0\nloop1,i=1,i=3\nloop2,j=1,j=i\na=a+1\nloopend2\nloopend\nend\n", 0, 6, "** iteration loop= 1 has finished"},
      // A loopend passed on the way to a label ends its loop without going back.
      {"a=0\nloop1,i=1,i=5\na=a+1\nif,a>=2,then,goto,out\nloopend\n!out\nend\n", 0, 2, "Jumped to out"},
      // Loop, quit, goto and end lines of a false branch are skipped.
      {"a=0\nif,a>0,then,begin\nloop1,i=1,i=3\nquit\ngoto,x\nend\nendif\na=5\nend\n", 0, 5, "Skip Processing this line."},
      // A label inside a false branch is not found.
      {"a=0\nif,a=0,then,begin\ngoto,lab\nend,else,begin\n!lab\nendif\na=7\nend\n", 1, 0,
       "Error destination of the goto lab does not exist"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.script), c.status) << c.script << messages().back();
    EXPECT_EQ(var("a"), c.a) << c.script;
    const auto list = messages();
    EXPECT_NE(std::find(list.begin(), list.end(), c.listed), list.end()) << c.script;
    EXPECT_FALSE(s.script.any_loop_active()) << c.script;
  }
}

TEST_F(Run, EveryRunStartsItsOwnCounts) {
  // kai_e: the redraws of this run only; a redraw during the run shows the nodes.
  s.view_panel.draw_mode = 12;
  EXPECT_EQ(run("node,1,0,0,0\nend\n"), 0) << messages().back();
  EXPECT_EQ(s.script.redraw_count, 1);
  EXPECT_EQ(s.view_panel.draw_mode, 1);
  EXPECT_EQ(run("node,1,0,0,0\nend\n"), 0);
  EXPECT_EQ(s.script.redraw_count, 1);
  EXPECT_EQ(s.script.goto_label, "aa");
  // The script window names the file the run read.
  EXPECT_EQ(s.editor.file_now_text, "m");
}

TEST_F(Run, ASecondRunDoesNotSeeTheFirstRunsSettings) {
  EXPECT_EQ(run("パラメータファイル名,-first.txt\n配列定義,table_x,10,50\nend\n"), 0) << messages().back();
  EXPECT_TRUE(s.params.read_para_kesto_enabled);
  // The suffix of the first run is no second parameter file of the next one.
  EXPECT_EQ(run("パラメータファイル名,-second.txt\n配列定義,table_x,10,50\nend\n"), 0) << messages().back();
  EXPECT_EQ(s.script.para_suffix[1], "");
  for (const auto& m : messages()) EXPECT_EQ(m.find("登録済文字列"), std::string::npos) << m;
  EXPECT_EQ(s.graph.edit3, " Array table_x not defined. ");
  EXPECT_EQ(run("end\n"), 0);
  EXPECT_FALSE(s.params.read_para_kesto_enabled);
  EXPECT_FALSE(s.params.p_prem_enabled);
  EXPECT_FALSE(s.graph.menu_shown);
  EXPECT_EQ(s.graph.edit3, "");
  EXPECT_EQ(s.script.para_suffix[0], "");
}

TEST_F(Run, TheEndOfARunWithElements) {
  s.solver_pick.solver_code[10] = 80;  // the last deck was a Fluent one
  EXPECT_EQ(run("node,1,1,2,0\nnode,2,2,4,0\nnode,3,3,6,0\nnodecopy,3,10,1,3,1,0,0,1,,,,1\nend\n"), 0)
      << messages().back();
  ASSERT_EQ(s.model.elem_count, 4);
  for (int e = 1; e <= 4; ++e) {
    EXPECT_EQ(s.model.elem_attr[static_cast<std::size_t>(e)][4], e);
    EXPECT_TRUE(s.model.shown_flag[static_cast<std::size_t>(e)][2]);
  }
  EXPECT_EQ(s.model.face_def, model::kFaceDefFluent);
}

TEST_F(Run, TheResetKeepsTheOriginOfTheLastSystem) {
  s.app.eng_mode = true;
  EXPECT_EQ(run("cyl,5,6,7,0,0,0\nend\n"), 0) << messages().back();
  // A system on a node that does not exist keeps the origin in force.
  EXPECT_EQ(run("cyl,node,1000,0\nnode,1,10,0,0\nend\n"), 0) << messages().back();
  const auto& p = s.model.node_xyz[1];
  EXPECT_EQ(p[1], 15);
  EXPECT_EQ(p[2], 6);
  EXPECT_EQ(p[3], 7);
}

TEST_F(Run, TheRunShowsItsStartScriptAgain) {
  fs::create_directories(drive / "w");
  test::write_all(drive / "w/a.kva", "end\n");
  test::write_all(drive / "w/b.kva", "b=1\nend\n");
  s.script.script_slot[1] = "C:\\w\\a.kva";
  s.script.cur_script = "C:\\w\\b.kva";  // open in the window, in no slot
  s.script.memo_macro = {"b=1", "end", " "};
  Macro_jikkou_0(s);
  EXPECT_FALSE(s.script.err_flag) << messages().back();
  EXPECT_EQ(s.script.cur_script, "C:\\w\\b.kva");
  ASSERT_FALSE(s.script.memo_macro.empty());
  EXPECT_EQ(s.script.memo_macro[0], "b=1");
}

TEST_F(Run, ModelGeneratorRunsDefineTheHeatParameters) {
  s.app.edition = Edition::RNVetch;
  s.params.heat.par_shoki_ondo_rv = 25;
  s.params.heat.par_heat_s = 4;
  EXPECT_EQ(run("x=shoki_ondo_rv+heat_s\nend\n"), 0) << messages().back();
  EXPECT_EQ(var("x"), 29);
  EXPECT_EQ(s.script.jyousuu_count, 2);
  s.app.edition = Edition::Main;
  EXPECT_EQ(run("end\n"), 0);
  EXPECT_EQ(s.script.jyousuu_count, 0);
}

TEST_F(Run, RoutineResetRenewsOnlyTheRunState) {
  s.model.node_count = 4;
  s.script.if_depth = 2;
  s.script.quit_count = {3, 5};
  s.prepost.button_name_set = true;
  s.view_panel.prepost_node_buttons = s.view_panel.prepost_elem_buttons = true;
  Trace_Shokica_prepost(s);
  EXPECT_EQ(s.model.node_count, 4);
  EXPECT_EQ(s.script.if_depth, 0);
  EXPECT_EQ(s.script.quit_count, (std::array<int, 2>{0, 5}));
  EXPECT_FALSE(s.prepost.button_name_set);
  EXPECT_FALSE(s.view_panel.prepost_node_buttons);
  EXPECT_FALSE(s.view_panel.prepost_elem_buttons);
}

TEST_F(Run, QuitLimitBoxes) {
  struct {
    const char *tens, *units;
    int limit;
    const char *tens_shown, *units_shown;
  } cases[] = {
      {"1", "0", 10, "1", "0"}, {"0", "0", 1, "0", "1"}, {"abc", "5", 5, "0", "5"},
      {"0000000001", "2", 12, "1", "2"}, {"", "", 1, "0", "1"},
  };
  for (const auto& c : cases) {
    s.script.quit_1kt = c.tens;
    s.script.quit_2kt = c.units;
    set_karix(s);
    EXPECT_EQ(s.script.quit_count[1], c.limit) << c.tens << " " << c.units;
    EXPECT_EQ(s.script.quit_1kt, c.tens_shown);
    EXPECT_EQ(s.script.quit_2kt, c.units_shown);
  }
  struct {
    const char *tens, *units;
    int step;
    const char *tens_after, *units_after;
  } steps[] = {
      {"0", "1", -1, "0", "1"}, {"0", "9", 1, "1", "0"}, {"1", "0", -1, "0", "9"}, {"9", "9", 1, "10", "0"},
  };
  for (const auto& c : steps) {
    s.script.quit_1kt = c.tens;
    s.script.quit_2kt = c.units;
    quit_up_doun(s, c.step);
    EXPECT_EQ(s.script.quit_1kt, c.tens_after) << c.tens << c.units << " " << c.step;
    EXPECT_EQ(s.script.quit_2kt, c.units_after);
  }
  set_karix(s);
  EXPECT_EQ(s.script.quit_count[1], 100);
}

TEST_F(Run, UnsavedScriptGuard) {
  fs::create_directories(drive / "w");
  test::write_all(drive / "w/a.kva", "end\n");
  ScriptState& st = s.script;
  st.cur_script = "C:\\w\\new.kva";  // never saved
  EXPECT_TRUE(Henka_keikoku(s));
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "スクリプトウィンドウ左上 保存ボタン押し、保存願います ");
  st.cur_script = "C:\\w\\new.txt";
  EXPECT_FALSE(Henka_keikoku(s));
  st.cur_script = "C:\\w\\a.kva";
  st.script_modified = true;
  st.script_window_shown = true;
  EXPECT_TRUE(Henka_keikoku(s));
  st.keikoku_on = false;
  EXPECT_FALSE(Henka_keikoku(s));
  st.keikoku_on = true;
  st.script_window_shown = false;
  EXPECT_FALSE(Henka_keikoku(s));
  EXPECT_EQ(ui.notices.size(), 2u);
}

TEST(KestrovanRun, ExitStatusFollowsTheRun) {
  test::TempDir d;
  test::write_all(d / "ok.kva", "a=1\r\nend\r\n");
  test::write_all(d / "bad.kva", "a=1/0\r\nend\r\n");
  auto r = test::run_program(KESTROVAN_BIN, {"ok.kva"}, d.path(), {"KESTROVAN_DRIVE=" + d.path().string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("\xE3\x82\xB9\xE3\x82\xAF\xE3\x83\xAA\xE3\x83\x97\xE3\x83\x88"), std::string::npos) << r.out;  // スクリプト
  r = test::run_program(KESTROVAN_BIN, {"bad"}, d.path(), {"KESTROVAN_DRIVE=" + d.path().string()});
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
}

}  // namespace
}  // namespace kv::script

namespace kv::script {
namespace {

// A slot whose file cannot be read leaves the memo and the name of the file
// it came from as they were: nothing is lost, nothing saved under that name.
TEST_F(Run, AnUnreadableSlotKeepsTheMemo) {
  fs::create_directories(drive / "folder.kva");
  s.script.memo_macro = {"node,1,0,0,0", "end", " "};
  s.script.cur_script = "C:\\m.kva";
  s.script.script_slot[2] = "C:\\folder.kva";
  EXPECT_FALSE(Kirikae_macro(s, 2));
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(s.script.memo_macro, (std::vector<std::string>{"node,1,0,0,0", "end", " "}));
  EXPECT_EQ(s.script.cur_script, "C:\\m.kva");
}

// The filter bar takes no press while a run goes on and is given back after.
TEST_F(Run, TheFilterBarRestsDuringARun) {
  std::vector<bool> during;
  s.script.on_message = [&](std::string_view) { during.push_back(s.sel.filter_rows.enabled); };
  EXPECT_EQ(run_window("node,1,0,0,0\nend\n"), 0);
  ASSERT_FALSE(during.empty());
  EXPECT_FALSE(during.front());
  EXPECT_TRUE(s.sel.filter_rows.enabled);
}

}  // namespace
}  // namespace kv::script

namespace kv::script {
namespace {

// The view panel's buttons are off while a run goes on (grey captions) and
// on again after it, with their black captions back.
TEST_F(Run, TheViewPanelRestsDuringARun) {
  struct Seen {
    bool enabled;
    int font;
  };
  std::vector<Seen> during;
  s.script.on_message = [&](std::string_view) {
    during.push_back({s.view_panel.panel.enabled, s.view_panel.panel.set_button.font});
  };
  EXPECT_EQ(run_window("node,1,0,0,0\nend\n"), 0);
  ASSERT_FALSE(during.empty());
  EXPECT_FALSE(during.front().enabled);
  EXPECT_EQ(during.front().font, ViewPanelWindow::kGrey);
  EXPECT_TRUE(s.view_panel.panel.enabled);
  EXPECT_EQ(s.view_panel.panel.set_button.font, 0);
}

}  // namespace
}  // namespace kv::script
