// The refresh at the end of a run started from the script window: the whole
// model shown and chosen, its frame in rows 1..12 beside a frame the script
// made, the view fitted, the faces paired and listed, the model drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "commands/element/element_state.h"
#include "commands/selection/selection_state.h"
#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "main_window/main_form.h"
#include "params/build.h"
#include "run/run_end.h"
#include "selection/bar_state.h"
#include "support/script_run.h"

namespace kv::params {
namespace {

struct Refresh : test::ScriptRun {
  int drawn_faces = 0, drawn_nodes = 0;
  Refresh() : ScriptRun(false) {
    // As the windowed program installs it.
    s.part<script::RunEndSteps>().kekka_hyouji = [](Session& t) { kekka_hyouji(t); };
    s.view_panel.hooks.byouga_e = [this](int) { ++drawn_faces; };
    s.view_panel.hooks.byouga_nmaru = [this] { ++drawn_nodes; };
  }
  // Smallest and largest x, y, z over frame rows first..first+11.
  std::array<double, 6> box(int first) const {
    std::array<double, 6> b{1e9, 1e9, 1e9, -1e9, -1e9, -1e9};
    for (int l = first; l < first + 12; ++l)
      for (const auto& e : s.view_panel.geo.frame_tab[static_cast<std::size_t>(l)])
        for (std::size_t a = 0; a < 3; ++a) b[a] = std::min(b[a], e[a]), b[a + 3] = std::max(b[a + 3], e[a]);
    return b;
  }
};

TEST_F(Refresh, TheRunEndFramesTheWholeModelBesideTheScriptsFrame) {
  // The script frames element 1 (x 0..1); the refresh adds the whole model (x 0..2).
  ASSERT_EQ(run_window(test::two_hexa_script() + "要素選択,n,e,1,1\n要素選択,set_to,frame\nend\n"), 0) << out.str();
  const auto& g = s.view_panel.geo;
  EXPECT_EQ(g.frame_lines, 24);
  EXPECT_EQ(box(1), (std::array<double, 6>{0, 0, 0, 2, 1, 1}));
  EXPECT_EQ(box(13), (std::array<double, 6>{0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(s.view_panel.draw_mode, -11);
  for (int e = 1; e <= 2; ++e) {
    EXPECT_TRUE(s.model.shown_flag[static_cast<std::size_t>(e)][2]);
    EXPECT_TRUE(s.model.elem_flag[static_cast<std::size_t>(e)][1]);
    EXPECT_EQ(s.model.elem_flag[static_cast<std::size_t>(e)][3], s.model.elem_flag[static_cast<std::size_t>(e)][1]);
  }
  EXPECT_EQ(s.sel.sel_rec.shown_elems, 2);
  EXPECT_EQ(s.sel.sel_rec.sel_count, 12);
  EXPECT_TRUE(s.elem.solid_only);
  EXPECT_GE(drawn_faces, 1);
  EXPECT_TRUE(app::sw(s, app::Ctl::e_zokusei_mat).enabled);
  EXPECT_TRUE(s.bar.bar_shown);
  EXPECT_EQ(s.params.summary.model_info_ne, "節点/要素/最大節点=12/2/12");
}

TEST_F(Refresh, ANodeModelIsDrawnAsMarks) {
  ASSERT_EQ(run_window("節点,1,0,0,0\n節点,2,5,0,0\n節点,3,5,4,0\nend\n"), 0) << out.str();
  EXPECT_EQ(s.view_panel.geo.frame_lines, 12);
  EXPECT_EQ(box(1), (std::array<double, 6>{0, 0, 0, 5, 4, 0}));
  EXPECT_EQ(s.view_panel.draw_mode, 1);
  EXPECT_GE(drawn_nodes, 1);
  EXPECT_EQ(drawn_faces, 0);
  EXPECT_FALSE(app::sw(s, app::Ctl::e_zokusei_mat).enabled);
  EXPECT_FALSE(app::sw(s, app::Ctl::elf_real).enabled);
}

TEST_F(Refresh, AFailedElementCheckKeepsItsViewAndMakesNoFrame) {
  // A 1 x 10 strip is too narrow for the edge-length limit 2.
  const std::string strip = "節点,1,0,0,0\n節点,2,1,0,0\n節点,3,1,10,0\n節点,4,0,10,0\n要素,1,2,3,4\n";
  EXPECT_EQ(run_window(strip + "要素選択,n,e,1,1\n要素チェック,60,2\nend\n"), 1);
  ASSERT_TRUE(s.elem.elem_check_ng);
  EXPECT_EQ(s.view_panel.draw_mode, 12);
  EXPECT_EQ(s.view_panel.geo.frame_lines, 0);
  EXPECT_EQ(s.model.elem_color[0], 100);
}

// The pairing's status follows the latest process-list line while the
// script pre-processing item is checked, and only then.
TEST_F(Refresh, ThePairingStatusFollowsTheLatestLineInScriptPreProcessing) {
  for (const bool checked : {false, true}) {
    app::sw(s, app::Ctl::P_Prem).checked = checked;
    ASSERT_EQ(run_window(test::two_hexa_script() + "end\n"), 0) << out.str();
    const auto& list = s.script.process_list;
    ASSERT_FALSE(list.empty());
    const std::string& last = list[list.size() - 1];
    const std::string note = "     ソリッド内部キャンセル面数=(";
    EXPECT_EQ(last.find(note) != std::string::npos, checked) << last;
    EXPECT_EQ(last.size() >= 2 && last.substr(last.size() - 2) == "**", checked) << last;
  }
}

}  // namespace
}  // namespace kv::params
