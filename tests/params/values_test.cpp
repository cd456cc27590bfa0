// Values typed into the parameter row applied to the named parameters, the
// title line, the undo record, and the rebuilds of the build buttons.
#include "params/values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "commands/selection/selection_state.h"
#include "common/graph_state.h"
#include "common/heat_state.h"
#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "common/waits.h"
#include "flows/save_flows.h"
#include "heat/can_body.h"
#include "script/info_state.h"
#include "main_window/main_window_state.h"
#include "model/run_stats.h"
#include "model/waits.h"
#include "script/output_plan.h"
#include "params/build.h"
#include "params/summary.h"
#include "platform/english_words.h"
#include "script/solver_pick.h"
#include "support/script_run.h"

namespace kv::params {
namespace {

namespace fs = std::filesystem;

struct ParamValues : kv::test::ScriptRun {
  explicit ParamValues(bool english = true) : ScriptRun(english) {}
  static std::string script(const std::string& more = "") {
    return "nx==1\nlx==1\nt==0.3\nパラメータ変更,Size,nx,lx\nパラメータ変更,T,t\n" + more + "節点,1,lx,0,0\nend\n";
  }
  double param(const std::string& name) const {
    for (int k = 1; k <= s.script.jyousuu_count; ++k)
      if (s.script.jyousuu_name[static_cast<std::size_t>(k)] == name) return s.script.jyousuu_value[static_cast<std::size_t>(k)];
    return -1e300;
  }
  // Line 1 shown with the two boxes typed.
  void type(const std::string& a, const std::string& b) {
    Combo_set2(s, 1);
    s.params.row.edit_text[1] = a;
    s.params.row.edit_text[2] = b;
  }
};

TEST_F(ParamValues, TypedValuesBecomeParametersTitleAndOneUndoRecord) {
  ASSERT_EQ(run(script()), 0) << out.str();
  type("2.5", "2.5");
  EXPECT_TRUE(s.params.row.edit[1].visible);
  EXPECT_TRUE(s.params.row.edit[2].visible);
  EXPECT_FALSE(s.params.row.edit[3].visible);
  Combo_to_jyousuu(s);
  Combo_jyousuu_Shoki(s, false);
  EXPECT_EQ(param("nx"), 2);  // integer names round a half to even
  EXPECT_EQ(param("lx"), 2.5);
  EXPECT_EQ(s.script.title_line, " Kesto (2,2.5) (0.3) ");
  const auto& rec = s.params.para_undo[1];
  EXPECT_EQ(s.params.para_hist_no, 1);
  EXPECT_EQ(rec[2], 2);  // the last changed cell
  EXPECT_EQ(rec[3], 1);  // line
  EXPECT_EQ(rec[4], 1);  // its previous value
  EXPECT_TRUE(s.params.undo_enabled);

  // The same values again: no record, the flags written again.
  Combo_to_jyousuu(s);
  EXPECT_EQ(s.params.para_hist_no, 1);
  EXPECT_EQ(s.script.para_changed[1][1], 1);

  // A half above an odd integer rounds up; a value typed as an expression.
  s.params.row.edit_text[1] = "3.5";
  s.params.row.edit_text[2] = "2*lx";
  Combo_to_jyousuu(s);
  EXPECT_EQ(param("nx"), 4);
  EXPECT_EQ(param("lx"), 5);
  EXPECT_EQ(s.params.para_hist_no, 2);
}

TEST_F(ParamValues, SolverChoiceFollowsTheParameter) {
  ASSERT_EQ(run(script("計算ソフト,parameter,nx,1-beam.inp,2-plate.nas,3-\"ring.msh\"\n")), 0) << out.str();
  s.info.edit_save = "/w/job.kva";
  struct {
    const char* typed;
    const char* ext;
    const char* base;
    solver::SolverRadio radio;
    const char* saved;
  } cases[] = {
      {"2", ".nas", "plate", solver::SolverRadio::Nei, "/w/job.nas"},
      {"3.4", ".msh", "ring", solver::SolverRadio::Front, "/w/job.msh"},  // rounded to 3
      {"1", ".inp", "beam", solver::SolverRadio::Calculix, "/w/job.inp"},
      {"7", ".inp", "beam", solver::SolverRadio::Calculix, "/w/job.inp"},  // no such choice: kept
  };
  for (const auto& c : cases) {
    type(c.typed, "1");
    Combo_to_jyousuu(s);
    EXPECT_EQ(s.solver_pick.data_ext, c.ext) << c.typed;
    EXPECT_EQ(s.output.out_name_part[1], c.base) << c.typed;
    EXPECT_EQ(s.solver_pick.radio, c.radio) << c.typed;
    EXPECT_EQ(s.info.edit_save, c.saved) << c.typed;
  }
  // A value typed only into a cell of another parameter chooses nothing.
  s.solver_pick.data_ext = "*";
  type("", "3");
  Combo_to_jyousuu(s);
  EXPECT_EQ(s.solver_pick.data_ext, "*");
}

TEST_F(ParamValues, HeatSourceSwitchOfTheModelGeneratorEdition) {
  s.app.edition = Edition::RNVetch;
  ASSERT_EQ(run("heat_sx==1\nパラメータ変更,Heat,heat_sx\n節点,1,0,0,0\nend\n"), 0) << out.str();
  s.output.out_name[1] = "/w/b.inp";
  app::sw(s, app::Ctl::Output_1).enabled = true;
  Combo_set2(s, 1);
  s.params.row.edit_text[1] = "8";
  Combo_to_jyousuu(s);
  EXPECT_EQ(s.solver_pick.data_ext, ".inp");
  EXPECT_EQ(s.solver_pick.radio, solver::SolverRadio::Calculix);
  EXPECT_DOUBLE_EQ(s.params.heat.par_heat_s, 8);
  EXPECT_TRUE(app::sw(s, app::Ctl::Output_1).enabled);  // the first output already is a .inp
  EXPECT_EQ(text_of(s.win.form, app::Ctl::Dread_2).caption.value_or(""), "&NEi Nastran 結果読込");
  s.params.row.edit_text[1] = "4";
  Combo_to_jyousuu(s);
  EXPECT_EQ(s.solver_pick.data_ext, ".nas");
  EXPECT_EQ(s.solver_pick.radio, solver::SolverRadio::Nei);
  EXPECT_FALSE(app::sw(s, app::Ctl::Output_1).enabled);
  EXPECT_EQ(text_of(s.win.form, app::Ctl::Dread_2).caption.value_or(""), "&FrontISTR CalculiX 結果読込");
}

TEST_F(ParamValues, UndoLockAndSavedValueClearTheChangedFlag) {
  ASSERT_EQ(run(script()), 0);
  type("1", "7");
  s.params.undo_pressed = true;  // an undo is being carried out
  Combo_to_jyousuu(s);
  EXPECT_EQ(s.params.para_hist_no, 0);
  EXPECT_EQ(s.script.para_changed[1][1], 0);  // equals the saved value 1
  EXPECT_EQ(s.script.para_changed[1][2], 1);
}

TEST_F(ParamValues, TableLinksTakeTheValueWithoutTouchingTheRunningLine) {
  ASSERT_EQ(run(script("配列定義,table_x,10,50\n配列設定,table_x[2][5],lx,10\n")), 0) << out.str();
  ASSERT_EQ(s.script.tpara_name[1], "lx");
  s.script.line_tok[1] = "kept";
  s.script.line_tok[2] = "too";
  type("1", "3");
  Combo_to_jyousuu(s);
  EXPECT_EQ(s.script.arr_value(1, 2 + 4 * 10), 3.0);
  EXPECT_EQ(s.script.tpara_link[1].value, 3.0);
  EXPECT_EQ(s.params.graph_selector, 1);
  EXPECT_EQ(s.script.line_tok[1], "kept");
  EXPECT_EQ(s.script.line_tok[2], "too");
}

// A table_y of fewer than ten rows makes the graph scan report the missing
// rows; a parameter change after that still reaches the table and the graph
// (never a silent no-op).
TEST_F(ParamValues, TableLinksStillApplyAfterTheGraphScanReportedMissingRows) {
  ASSERT_EQ(run(script("配列定義,table_x,3,50\n配列定義,table_y,3,50\n配列設定,table_y[1][1],3\n"
                       "配列設定,table_x[1][3],0\n配列設定,table_x[1][4],1\n配列設定,table_x[1][5],2\n"
                       "配列設定,table_y[1][3],0\n配列設定,table_y[1][4],lx,10\n配列設定,table_y[1][5],4\n")),
            0)
      << out.str();
  s.graph.shown = true;
  const auto said = s.script.process_list.size();
  type("1", "3");
  Combo_to_jyousuu(s);
  EXPECT_GT(s.script.process_list.size(), said);  // table_y[4][1] and on are reported
  EXPECT_EQ(s.script.arr_value(2, 1 + 3 * 3), 3.0);
  ASSERT_EQ(s.graph.list, (std::vector<int>{1}));
  EXPECT_EQ(s.graph.graph_y[1][2], 3.0);
  type("1", "7");
  Combo_to_jyousuu(s);
  EXPECT_EQ(s.script.arr_value(2, 1 + 3 * 3), 7.0);
  EXPECT_EQ(s.graph.graph_y[1][2], 7.0);
}

TEST_F(ParamValues, TitleWithoutLinesAndTheParameterLimit) {
  ASSERT_EQ(run("a==1\n節点,1,0,0,0\nend\n"), 0);
  Combo_jyousuu_Shoki(s, false);
  EXPECT_EQ(s.script.title_line, " Kesto ");

  ASSERT_EQ(run(script()), 0);
  // A full table: the rebuild appends nothing past 2,500 and says so.
  s.script.jyousuu_count = script::kNameSlots;
  for (int k = 1; k <= script::kNameSlots; ++k) s.script.jyousuu_name[static_cast<std::size_t>(k)] = "p" + std::to_string(k);
  Combo_jyousuu_Shoki(s, false);
  EXPECT_EQ(s.script.jyousuu_count, script::kNameSlots);
  EXPECT_TRUE(said("ERROR Exceed Limitation =2500"));
}

TEST_F(ParamValues, BuildRerunsWithTheValuesAndShowsTheLineAgain) {
  ASSERT_EQ(run(script()), 0);
  type("2.5", "2.5");
  Button1Click(s);
  EXPECT_EQ(at(1)[0], 2.5);
  EXPECT_EQ(param("nx"), 2);
  EXPECT_EQ(s.params.row.combo_index, 1);
  EXPECT_EQ(s.params.row.edit_text[1], "2");
  EXPECT_EQ(s.params.row.edit_text[2], "2.5");
  EXPECT_FALSE(s.params.row.button1_pressed);
  EXPECT_FALSE(s.script.busy);
  EXPECT_EQ(s.script.para_base_value[1][2], 2.5);
  EXPECT_EQ(s.params.summary.model_info_ne, "Nodes/Elements/Max Node num.=1/0/1");

  // The values-only build changes the parameters, not the model.
  s.params.row.edit_text[2] = "4";
  Button8Click(s);
  EXPECT_EQ(param("lx"), 4);
  EXPECT_EQ(at(1)[0], 2.5);
  EXPECT_TRUE(s.params.para_preview);
}

TEST_F(ParamValues, BuildReportsACanBodyThatNoLongerMatchesTheImport) {
  const std::string warning = platform::in_language(s.app.eng_mode, heat::kImportMismatch);
  auto warned = [&] { return std::count(ui.notices.begin(), ui.notices.end(), warning); };
  ASSERT_EQ(run(script()), 0);
  s.heat.boiler_loaded = true;
  s.heat.boiler.panels.torikomi_shown = true;
  Button1Click(s);
  EXPECT_EQ(warned(), 0);  // the import is not checked
  s.win.keep_results = true;
  Button1Click(s);
  EXPECT_EQ(warned(), 1);  // nothing imported matches
  EXPECT_TRUE(s.heat.boiler.panels.torikomi_shown);
  // Without design data the build takes the import panel away, and so the warning.
  s.heat.boiler_loaded = false;
  Button1Click(s);
  EXPECT_FALSE(s.heat.boiler.panels.torikomi_shown);
  EXPECT_EQ(warned(), 1);
}

TEST_F(ParamValues, SetValuesOnANonCombustionLineShowsTheZoneWindow) {
  const std::string zone = "dd_z1_shoki==0\ndnaga1==300\ndd_z2_shoki==50\nパラメータ変更,非燃焼域,dd_z1_shoki,dd_z2_shoki\n";
  ASSERT_EQ(run(script(zone)), 0) << out.str();
  const auto window = [&] { return std::pair{s.sel.coord_range[0], s.sel.coord_range[1]}; };
  s.sel.coord_range = {1, 2};
  Combo_set2(s, 3);
  Button8Click(s);
  EXPECT_EQ(window(), std::pair(1.0, 2.0));  // only the model-generator edition has zones
  s.app.edition = Edition::RNVetch;
  Combo_set2(s, 3);
  Button8Click(s);
  EXPECT_EQ(window(), std::pair(-20.0, 250.0));  // a zero lower limit opens the window below
  s.params.row.edit_text[1] = "5";
  s.params.row.edit_text[2] = "0";
  Button8Click(s);
  EXPECT_EQ(window(), std::pair(5.0, 320.0));
  EXPECT_EQ(s.model.elem_count, 0);  // nine elements or fewer: nothing drawn
  // Another line redraws as usual.
  s.sel.coord_range = {1, 2};
  Combo_set2(s, 1);
  Button8Click(s);
  EXPECT_EQ(window(), std::pair(1.0, 2.0));
  // A build leaves the zone view for the whole model again.
  s.view_panel.draw_mode = 12;
  Button1Click(s);
  EXPECT_EQ(s.view_panel.draw_mode, 1);
}

TEST_F(ParamValues, OverwriteSaveWritesTheTitleLine) {
  const std::string more = "パラメータファイル名,_param.txt\n計算ソフト,calculix,beam.inp\n出力,mtitle\n";
  ASSERT_EQ(run(script(more)), 0) << out.str();
  type("2.5", "2.5");
  Button1Click(s);
  ui.default_answer = true;
  ASSERT_EQ(app::save_rename(s, (drive / "case_beam.inp").string()), output::SaveResult::Saved);
  fs::remove(drive / "case_beam.inp");
  EXPECT_EQ(app::Output_1Click(s), output::SaveResult::Saved);
  EXPECT_EQ(kv::test::read_all(drive / "case_beam.inp"), " Kesto (2,2.5) (0.3) \r\n");

  fs::remove(drive / "case_beam.inp");
  s.output.out_name_auto = true;
  s.app.eng_mode = false;
  EXPECT_EQ(app::Output_1Click(s), output::SaveResult::Failed);
  EXPECT_EQ(ui.notices.back(), "伝熱結果を元に計算する場合は　上書きは利用できません");
  EXPECT_FALSE(fs::exists(drive / "case_beam.inp"));
}

TEST_F(ParamValues, RunSummaryCounts) {
  ASSERT_EQ(run(script("変数,a,1\n変数,b,2\n")), 0);
  const RunSummary& r = s.params.summary;
  EXPECT_EQ(r.shown_count, 1);  // the command line ends as a start-up run
  EXPECT_EQ(r.data_scrip_model.rfind("Num. of script processed=", 0), 0u) << r.data_scrip_model;
  const std::string tail = "  Parameter=3 temporary=2 array=0 node_elem_set=0";
  ASSERT_GE(r.data_scrip_model.size(), tail.size());
  EXPECT_EQ(r.data_scrip_model.substr(r.data_scrip_model.size() - tail.size()), tail);
  EXPECT_EQ(r.edit8, "  Number of output Files=0     Number of output process=0");
  EXPECT_EQ(s.status.status_bar3_panel1, "  Processing Script has finished");
  // ... and takes the base values that a save's parameter file carries.
  EXPECT_EQ(s.script.para_base_value[1][2], 1);
  EXPECT_EQ(s.script.para_base_value[2][1], 0.3);
}

// Every phase the run times reaches its own box, and a new run starts them at 0.
TEST_F(ParamValues, RunSummaryShowsEveryPhaseTime) {
  using F = model::RunStats;
  auto& stats = s.part<model::RunStats>();
  stats.ms.fill(600000);
  ASSERT_EQ(run(script()), 0);
  const RunSummary& r = s.params.summary;
  const std::string ten_minutes = app::Time_Time_S100(s, 600000);
  for (std::size_t k = 1; k < r.times.size(); ++k) {
    EXPECT_FALSE(r.times[k].empty()) << k;
    EXPECT_NE(r.times[k], ten_minutes) << k;
  }
  const struct {
    F::Field field;
    int ms;
  } phases[] = {{F::kNodeDraw, 61230}, {F::kDataOutput, 2500}, {F::kNodeMerge, 75010}, {F::kElemDraw, 990}, {F::kNodeMove, 3000}};
  for (const auto& p : phases) {
    stats.ms.fill(0);
    stats.add(p.field, p.ms);
    show_info_scrip(s);
    for (std::size_t k = 2; k < r.times.size(); ++k)
      EXPECT_EQ(r.times[k], app::Time_Time_S100(s, k == static_cast<std::size_t>(p.field) ? p.ms : 0)) << p.field << " " << k;
  }
}

}  // namespace
}  // namespace kv::params
