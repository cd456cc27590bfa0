#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "common/set_array.h"
#include "common/view_panel_state.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "main_window/main_window_state.h"
#include "main_window/processing_state.h"
#include "main_window/run_switches.h"
#include "model/model_store.h"
#include "common/params_state.h"
#include "params/build.h"
#include "params/grids.h"
#include "main_window/english_texts.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/solver_state.h"
#include "script/solver_pick.h"
#include "shell/startup.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

struct MainFormTest : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};

  void resize(int width, int height = 700) {
    s.win.form.width = width;
    s.win.form.height = height;
    s.win.form.client_width = width - 8;
    s.win.form.client_height = height - 47;
    FormResize(s);
  }
  const TextOverride& text(const char* name) { return s.win.form.texts[name]; }
};

TEST(EnglishTable, RowsByKindAndControls) {
  std::map<TextKind, int> kinds;
  std::set<std::string> controls;
  for (const EnglishRow& r : english_text_table()) {
    ++kinds[r.kind];
    controls.insert(std::string(name_of(r.control)));
  }
  EXPECT_EQ(kinds[TextKind::MenuCaption], 93);
  EXPECT_EQ(kinds[TextKind::Caption], 91);
  EXPECT_EQ(kinds[TextKind::Item], 59);
  EXPECT_EQ(kinds[TextKind::Index], 7);
  EXPECT_EQ(kinds[TextKind::Hidden], 8);
  EXPECT_EQ(controls.size(), 200u);
}

TEST_F(MainFormTest, EnglishModeTexts) {
  s.app.eng_mode = true;
  Eng_set(s);
  EXPECT_EQ(*text("File1").caption, "File  ");
  EXPECT_EQ(s.win.file1_caption, "File  ");
  EXPECT_EQ(text("e_zokusei_mat").items.at(5), "Connectivity");
  EXPECT_FALSE(text("e_zokusei_mat").items.count(6));
  EXPECT_FALSE(text("e_zokusei_mat").items.count(7));
  EXPECT_EQ(text("e_zokusei_mat").index, 0);
  EXPECT_EQ(text("ComboBox4").items.at(3), "Dark Gray");
  EXPECT_EQ(*text("spanel_2").caption, "Always invisible");
  EXPECT_EQ(text("j_onof_p").items.at(1), "Output");
  EXPECT_EQ(*text("h_Graph").caption, " View Graph");  // the later of two rows
  EXPECT_EQ(text("set_min_max_f4").index, 2);
  EXPECT_TRUE(text("Size_set").hidden);
  EXPECT_EQ(*text("Size_set").caption, "Set Maximum Model Size and Start");
  // Items the table leaves keep their designed texts.
  EXPECT_EQ(text("bch_wait").items.size(), 2u);
  EXPECT_EQ(text("C_Spooles").items.size(), 2u);
  EXPECT_EQ(text("C_Spooles").items.at(0), "Read ccx by double clicking the text box");
  EXPECT_EQ(s.params.row.button1.width, 58);
  EXPECT_EQ(place(s, Ctl::Batch_label_Y1).width, 209);  // 36 characters x 5.8
}

TEST_F(MainFormTest, JapaneseModeKeepsDesignedTexts) {
  Eng_set(s);
  EXPECT_FALSE(s.win.form.texts.count(name_of(Ctl::File1)));
  EXPECT_EQ(*text("s_set").caption, " ソルバー設定&");
  EXPECT_EQ(s.params.row.button1.width, 56);
  EXPECT_EQ(s.params.row.button8.width, 41);
}

TEST_F(MainFormTest, HintPanelWidthInEnglishMode) {
  s.app.eng_mode = true;
  Eng_set(s);
  EXPECT_EQ(s.win.form.front_adv_text, "Hint Panel Width");
  const Place before = place(s, Ctl::para_Panel);
  Front_Adv_KeikokuClick(s);  // not a number: nothing
  EXPECT_EQ(place(s, Ctl::para_Panel).width, before.width);
  EXPECT_FALSE(place(s, Ctl::para_Panel).visible);
  s.win.form.front_adv_text = "300";
  Front_Adv_KeikokuClick(s);
  const Place& p = place(s, Ctl::para_Panel);
  EXPECT_EQ(p.width, 310);
  EXPECT_TRUE(p.visible);
  EXPECT_EQ(place(s, Ctl::para_blue).left, 310 - place(s, Ctl::Para_red).width - 3);
  EXPECT_EQ(place(s, Ctl::para_edit).width,
            std::min(place(s, Ctl::para_blue).left, place(s, Ctl::Para_red).left) - place(s, Ctl::para_edit).left - 2);
}

TEST(MainLayout, WidthRules) {
  struct Case {
    int width, panel0, panel1, progress, button;
  };
  for (const Case& c : {Case{940, 355, 285, 220, 36}, Case{999, 355, 285, 249, 36}, Case{1000, 355, 285, 250, 39},
                        Case{1010, 355, 285, 255, 39}, Case{1040, 355, 300, 270, 39}, Case{1070, 355, 315, 285, 39},
                        Case{1600, 610, 580, 285, 39}, Case{600, 355, 285, 220, 36}}) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(status_panel0_width(c.width), c.panel0);
    EXPECT_EQ(status_panel1_width(c.width), c.panel1);
    EXPECT_EQ(progress_bar_width(c.width), c.progress);
    EXPECT_EQ(toolbar_button_width(c.width), c.button);
  }
}

TEST_F(MainFormTest, ResizeSetsStatusPanelsAndButtons) {
  resize(1600);
  EXPECT_EQ(s.win.form.status_width0, 610);
  EXPECT_EQ(s.win.form.status_width1, 580);
  EXPECT_EQ(place(s, Ctl::BitBtn1).width, 39);
  EXPECT_EQ(place(s, Ctl::ProgressBar1).width, 285);
  EXPECT_EQ(place(s, Ctl::Panel51).right(), 1592 - 2);
  // The view origin stands in the middle of the part of the view left of
  // the right-hand column (the view-direction buttons, the step panel).
  const int open = std::min(place(s, Ctl::BitBtn_hida).left, place(s, Ctl::KI_panel_1).left);
  EXPECT_EQ(s.view_panel.geo.rec.view_ofs[4], open / 2 + 10);
  EXPECT_LT(open, 1592 - 100);
  // Right column: the tolerance panel ends at the start-up panel's bottom.
  const Place& mp = place(s, Ctl::Macro_Panel);
  EXPECT_EQ(place(s, Ctl::kyoyou_panel).top + place(s, Ctl::kyoyou_panel).height, mp.top + mp.height);
  EXPECT_EQ(place(s, Ctl::KI_panel_1).top + place(s, Ctl::KI_panel_1).height, place(s, Ctl::kyoyou_panel).top - 1);
  EXPECT_FALSE(place(s, Ctl::j_panel).visible);
  // A resize during a run leaves the layout alone.
  place(s, Ctl::BitBtn1).visible = false;
  resize(1010);
  EXPECT_EQ(s.win.form.status_width0, 610);
}

TEST_F(MainFormTest, CylindricalSystemShowsItsPanel) {
  s.nodes.csys_info[0] = 1;
  resize(1200);
  const Place& j = place(s, Ctl::j_panel);
  EXPECT_TRUE(j.visible);
  EXPECT_EQ(j.top + j.height, place(s, Ctl::kyoyou_panel).top - 1);
  EXPECT_EQ(place(s, Ctl::KI_panel_1).top + place(s, Ctl::KI_panel_1).height, j.top - 1);
}

// A step box its values make wider than the column keeps the column's right
// edge, in both languages; the progress panel beside it stands left of it.
TEST_F(MainFormTest, AWiderStepBoxKeepsTheColumnsRightEdge) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    s.app.eng_mode = english;
    s.nodes.csys_info[0] = 1;
    s.view_panel.steps.panel_need = 150;
    s.bar.volume_panel_shown = true;
    resize(700);
    const Place& ki = place(s, Ctl::KI_panel_1);
    EXPECT_EQ(place(s, Ctl::KI_panel_2).width, 150);
    EXPECT_EQ(ki.width, 154);
    EXPECT_EQ(ki.right(), place(s, Ctl::j_panel).right());
    EXPECT_EQ(place(s, Ctl::kpanel).top, ki.top);
    EXPECT_EQ(place(s, Ctl::kpanel).right(), ki.left - 1);
  }
}

// The area and volume panel shows as the drawing offered it, as wide as its
// texts need: over the step box, ending at the column's right edge, and above
// a run slot panel it would lie on.
TEST_F(MainFormTest, TheVolumePanelStandsOverTheStepBoxInsideTheWindow) {
  // A short window leaves no room below the digit panel: the volume panel
  // stands left of it, its bottom kept.
  struct Case {
    int window, height, inner_width;
    bool slots, cylinders, beside_digits;
  } cases[] = {{1200, 700, 108, false, false, false}, {700, 700, 187, false, true, false}, {700, 700, 187, true, false, false},
               {900, 700, 165, true, true, false},    {1000, 500, 108, false, false, true},  {1000, 500, 187, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window) + "x" + std::to_string(c.height) + " " + std::to_string(c.inner_width));
    s.nodes.csys_info[0] = c.cylinders ? 1 : 0;
    s.view_panel.volume.inner_width = c.inner_width;
    s.view_panel.volume.height = 90;
    s.solver.slot_tab.panel_shown = c.slots;
    const Place& slots = place(s, Ctl::Batch_Panel);
    s.bar.volume_panel_shown = false;
    resize(c.window, c.height);
    const Place& ts = place(s, Ctl::taiseki_1);
    EXPECT_FALSE(ts.visible);
    // Shown later without a new layout, it stands where the hidden one was placed.
    const Place hidden = ts;
    s.bar.volume_panel_shown = true;
    resize(c.window, c.height);
    EXPECT_EQ(std::pair(ts.left, ts.top), std::pair(hidden.left, hidden.top));
    const Place& ki = place(s, Ctl::KI_panel_1);
    const Place& digits = place(s, Ctl::PaneL_KetaD);
    EXPECT_TRUE(ts.visible);
    EXPECT_EQ(ts.width, c.inner_width + 4);
    EXPECT_EQ(ts.height, 90);
    const bool apart = ts.right() <= digits.left || digits.right() <= ts.left || ts.top + ts.height <= digits.top ||
                       digits.top + digits.height <= ts.top;
    EXPECT_TRUE(apart) << "on the digit panel";
    EXPECT_EQ(ts.right(), c.beside_digits ? digits.left - 1 : std::min(ki.right(), ki.left + ts.width));
    ASSERT_EQ(slots.visible, c.slots);
    const bool over_slots = c.slots && ts.left < slots.right();
    EXPECT_EQ(over_slots, c.slots && c.window == 700);
    EXPECT_EQ(ts.top + ts.height, (over_slots ? slots.top : ki.top) - 1);
  }
}

TEST_F(MainFormTest, PanelsLineUpOnceAModelWasShown) {
  resize(1200);
  const int face_left = place(s, Ctl::face_p).left;
  place(s, Ctl::face_p).visible = true;
  resize(1200);
  EXPECT_EQ(place(s, Ctl::face_p).left, face_left);  // no model yet
  s.sel.sel_rec.shown_elems = 0;
  resize(1200);
  EXPECT_EQ(place(s, Ctl::face_p).right(), place(s, Ctl::Iro_panel).left - 6);
  EXPECT_EQ(place(s, Ctl::men_setp).right(), place(s, Ctl::face_p).left - 6);
}

// In a narrow window the set, face and face-set panels that would run past
// its left edge stand on the output panel's row, left of it, on no other.
TEST_F(MainFormTest, PanelsPastTheLeftEdgeMoveToTheOutputRow) {
  s.sel.sel_rec.shown_elems = 0;
  for (Ctl n : {Ctl::NodeElem_setp, Ctl::face_p, Ctl::men_setp}) place(s, n).visible = true;
  resize(700);
  const Place& out = place(s, Ctl::out_panel);
  std::vector<Place> shown;
  for (Ctl n : {Ctl::NodeElem_setp, Ctl::face_p, Ctl::men_setp, Ctl::Iro_panel, Ctl::elf_panel, Ctl::i_Panel, Ctl::out_panel}) {
    const Place& p = place(s, n);
    EXPECT_GE(p.left, 0) << name_of(n);
    EXPECT_LE(p.right(), 692) << name_of(n);
    shown.push_back(p);
  }
  EXPECT_EQ(place(s, Ctl::men_setp).top, out.top);
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Place &a = shown[i], &b = shown[j];
      EXPECT_FALSE(a.left < b.right() && b.left < a.right() && a.top < b.top + b.height && b.top < a.top + a.height)
          << i << " " << j;
    }
}

// With the set, face and import panels all shown nothing overlaps: the import
// panels keep their places beside the output panel and drop below the row
// they would cover.
TEST_F(MainFormTest, SetFaceAndImportPanelsDoNotOverlap) {
  s.sel.sel_rec.shown_elems = 0;
  const Ctl frames[] = {Ctl::NodeElem_setp, Ctl::face_p, Ctl::men_setp, Ctl::torikomi, Ctl::torikomi_2};
  for (Ctl n : {Ctl::torikomi, Ctl::torikomi_2}) place(s, n).visible = true;
  resize(1600);
  const int design_top = place(s, Ctl::i_Panel).top - 1;
  EXPECT_EQ(place(s, Ctl::torikomi).top, design_top);  // nothing to cover yet
  for (Ctl n : frames) place(s, n).visible = true;
  resize(1600);
  for (Ctl a : frames)
    for (Ctl b : frames) {
      if (a >= b) continue;
      const Place &p = place(s, a), &q = place(s, b);
      const bool apart = p.right() <= q.left || q.right() <= p.left || p.top + p.height <= q.top || q.top + q.height <= p.top;
      EXPECT_TRUE(apart) << a << " " << b;
    }
  EXPECT_EQ(place(s, Ctl::torikomi).right(), place(s, Ctl::out_panel).left - 6);
  EXPECT_EQ(place(s, Ctl::torikomi_2).right(), place(s, Ctl::torikomi).left - 6);
  EXPECT_EQ(place(s, Ctl::NodeElem_setp).right(), place(s, Ctl::Iro_panel).left - 6);
  EXPECT_GT(place(s, Ctl::torikomi).top, design_top);
  // The set panels hidden again: the import panels go back up.
  for (Ctl n : {Ctl::NodeElem_setp, Ctl::face_p, Ctl::men_setp}) place(s, n).visible = false;
  resize(1600);
  EXPECT_EQ(place(s, Ctl::torikomi).top, design_top);
}

// The view menu (with the image copy item) stays in a narrow window: the
// bar's » button holds the heads it has no room for.
TEST_F(MainFormTest, MenuHyoujiStaysInANarrowWindow) {
  for (const int width : {700, 787, 788, 1600}) {
    resize(width);
    EXPECT_TRUE(s.win.hyouji_menu_shown) << width;
  }
}

TEST_F(MainFormTest, TheVolumePanelKeepsOffTheCalculixChoice) {
  // Left of the digit panel in a short window it would reach the choice's
  // row, over the start-up buttons' panel as the program sizes it.
  s.win.form.macro_panel_size_set = [](Session& t) {
    place(t, Ctl::Macro_Panel).width = 460;
    place(t, Ctl::Macro_Panel).height = 120;
  };
  s.solver_pick.rsol_cal = true;
  s.win.output2_menu_enabled = true;
  s.solver_pick.solver_code[10] = 40.0;
  s.view_panel.volume.inner_width = 187;
  s.view_panel.volume.height = 90;
  s.bar.volume_panel_shown = true;
  for (auto [width, height] : {std::pair{820, 525}, {760, 500}, {1000, 500}, {820, 700}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    resize(width, height);
    const Place& ts = place(s, Ctl::taiseki_1);
    const Place& choice = place(s, Ctl::Combo_static);
    const Place& digits = place(s, Ctl::PaneL_KetaD);
    ASSERT_TRUE(choice.visible && ts.visible);
    for (const Place* other : {&choice, &digits})
      EXPECT_TRUE(ts.right() <= other->left || other->right() <= ts.left || ts.top + ts.height <= other->top ||
                  other->top + other->height <= ts.top)
          << ts.left << "," << ts.top << " on " << other->left << "," << other->top;
  }
}

TEST_F(MainFormTest, CalculixStaticChoice) {
  s.solver_pick.rsol_cal = true;
  s.win.output2_menu_enabled = true;
  for (auto [code, shown] : {std::pair{40.0, true}, {40.4, true}, {40.2, true}, {39.9, false}, {40.5, false}}) {
    SCOPED_TRACE(code);
    s.solver_pick.solver_code[10] = code;
    resize(1000);
    EXPECT_EQ(place(s, Ctl::Combo_static).visible, shown);
  }
  s.solver_pick.solver_code[10] = 40.0;
  s.solver_pick.rsol_cal = false;
  EXPECT_FALSE(combo_static_shown(s));
  s.solver_pick.rsol_cal = true;
  s.app.edition = Edition::RNVetch;
  EXPECT_FALSE(combo_static_shown(s));
}

TEST_F(MainFormTest, SizeGuard) {
  s.win.main_caption = "Kestrovan    プリ処理";
  resize(1000);
  int w = 500, h = 200;
  FormCanResize(s, w, h);
  EXPECT_EQ(w, 630);
  EXPECT_EQ(h, 350);
  s.app.edition = Edition::RNVetch;
  w = 700;
  FormCanResize(s, w, h);
  EXPECT_EQ(w, 800);
  s.win.form.fixed_size = std::pair{900, 600};
  w = 1200, h = 900;
  FormCanResize(s, w, h);
  EXPECT_EQ(std::pair(w, h), std::pair(900, 600));
  // A second copy's caption: only the emergency button moves.
  s.win.main_caption = "Set View";
  w = 500, h = 200;
  FormCanResize(s, w, h);
  EXPECT_EQ(std::pair(w, h), std::pair(500, 200));
  EXPECT_EQ(place(s, Ctl::kinkyuu_panel_R1).left, 500 - 8 - place(s, Ctl::kinkyuu_panel_L1).left - 60);
}

TEST_F(MainFormTest, StatusBarModes) {
  resize(1000);
  s_set(s, 2);
  EXPECT_FALSE(s.win.form.statusbar3_shown);
  statusbar3_top_set(s);
  EXPECT_FALSE(s.win.form.statusbar3_shown);
  s_set(s, 3);
  statusbar3_top_set(s);
  EXPECT_TRUE(s.win.form.statusbar3_shown);
  const Place& mp = place(s, Ctl::Macro_Panel);
  EXPECT_EQ(mp.top + mp.height, s.win.form.client_height - 20 - 20 - 1);
  s.params.repeat_running = true;  // a series keeps it to the end
  statusbar3_end_set(s);
  EXPECT_TRUE(s.win.form.statusbar3_shown);
  s.params.repeat_running = false;
  statusbar3_end_set(s);
  EXPECT_FALSE(s.win.form.statusbar3_shown);
  s_set(s, 1);
  EXPECT_TRUE(s.win.form.statusbar3_shown);
  EXPECT_TRUE(sw(s, Ctl::spanel_1).checked);
  EXPECT_FALSE(sw(s, Ctl::spanel_3).checked);
}

// The script window's start and the parameter rebuild bring the bar up as
// its mode asks; the start hides the error box of the last run.
TEST_F(MainFormTest, RunStartsShowTheProcessBar) {
  resize(1000);
  ASSERT_TRUE(sw(s, Ctl::spanel_1).checked);
  ASSERT_FALSE(s.win.form.statusbar3_shown);
  s.status.error_box_shown = true;
  Sakusei_Start_begin(s);
  EXPECT_TRUE(s.win.form.statusbar3_shown);
  EXPECT_FALSE(s.status.error_box_shown);
  s_set(s, 3);
  ASSERT_FALSE(s.win.form.statusbar3_shown);
  params::Set_Click(s);
  EXPECT_TRUE(s.win.form.statusbar3_shown);
  s_set(s, 3);
  params::Set_Click_repeat(s);  // one run of a series
  EXPECT_TRUE(s.win.form.statusbar3_shown);
  s_set(s, 2);
  params::Set_Click(s);
  EXPECT_FALSE(s.win.form.statusbar3_shown);
}

// The parameter window's layout first checks the size settings' widths.
TEST_F(MainFormTest, ParameterWindowLayoutChecksThePanelWidths) {
  SizeBoxes& b = s.win.form.size_boxes;
  b.edit40 = "100";  // below the least label width
  b.edit41 = "500";  // the repeated mode's above the normal one
  params::size_set(s);
  EXPECT_EQ(b.edit40, "220");
  EXPECT_EQ(b.edit41, "220");
}

TEST_F(MainFormTest, ProcessingStateSwitchesAndRestores) {
  resize(1000);
  pal_visi(s, 2);
  for (Ctl menu : {Ctl::File1, Ctl::Output, Ctl::settei, Ctl::hyouji_k, Ctl::Version_info}) EXPECT_FALSE(sw(s, menu).visible);
  EXPECT_TRUE(s.win.close_greyed);
  EXPECT_TRUE(s.status.stop_button_shown);
  EXPECT_TRUE(sw(s, Ctl::Form2_teisi).visible);
  EXPECT_TRUE(sw(s, Ctl::Form17_Teisi).visible);
  EXPECT_FALSE(place(s, Ctl::BitBtn1).visible);
  EXPECT_FALSE(sw(s, Ctl::Form2_memo_macro).enabled);
  // While a repeated-run series is marked the idle call changes nothing.
  s.params.repeat_running = true;
  pal_visi(s, 1);
  EXPECT_FALSE(sw(s, Ctl::File1).visible);
  EXPECT_TRUE(s.win.close_greyed);
  s.params.repeat_running = false;
  pal_visi(s, 1);
  for (Ctl menu : {Ctl::File1, Ctl::Output, Ctl::settei, Ctl::hyouji_k, Ctl::Version_info}) EXPECT_TRUE(sw(s, menu).visible);
  EXPECT_FALSE(s.win.close_greyed);
  EXPECT_FALSE(s.status.stop_button_shown);
  EXPECT_FALSE(sw(s, Ctl::Form2_teisi).visible);
  EXPECT_TRUE(place(s, Ctl::BitBtn1).visible);
  // A registered-view change: menus gone, no stop button.
  pal_visi(s, 3);
  EXPECT_FALSE(sw(s, Ctl::File1).visible);
  EXPECT_FALSE(s.status.stop_button_shown);
  // The priority panel keeps the processing state and hides the stop buttons.
  s.win.yusen_panel_shown = true;
  pal_visi(s, 1);
  EXPECT_FALSE(sw(s, Ctl::File1).visible);
  EXPECT_FALSE(s.status.stop_button_shown);
}

TEST_F(MainFormTest, ReadingResultsLocksPanels) {
  bpal_visi(s, 2);
  EXPECT_FALSE(sw(s, Ctl::hyouji).visible);
  EXPECT_FALSE(sw(s, Ctl::Form11_b_button).enabled);
  EXPECT_FALSE(sw(s, Ctl::Form4).enabled);
  EXPECT_TRUE(s.status.stop_button_shown);
  bpal_visi(s, 1);
  EXPECT_TRUE(sw(s, Ctl::Form11_b_button).enabled);
  EXPECT_FALSE(s.status.stop_button_shown);
  EXPECT_FALSE(s.win.close_greyed);
}

TEST_F(MainFormTest, ParameterControlsHiddenAndRestored) {
  place(s, Ctl::Edit3).visible = true;
  Button_shoukyo(s);
  EXPECT_FALSE(place(s, Ctl::Button1).visible);
  EXPECT_FALSE(place(s, Ctl::Edit3).visible);
  EXPECT_FALSE(sw(s, Ctl::Form11_h_up).enabled);
  Button_Draw(s);
  EXPECT_TRUE(place(s, Ctl::Button1).visible);
  EXPECT_TRUE(place(s, Ctl::Edit3).visible);
  EXPECT_FALSE(place(s, Ctl::Edit4).visible);
  EXPECT_TRUE(place(s, Ctl::Button8).visible);
  EXPECT_TRUE(sw(s, Ctl::Form11_h_up).enabled);
  // Started with Button1 hidden: all twelve stay hidden.
  place(s, Ctl::Button1).visible = false;
  Button_shoukyo(s);
  Button_Draw(s);
  EXPECT_FALSE(place(s, Ctl::para_combo).visible);
  EXPECT_FALSE(place(s, Ctl::Edit3).visible);
  EXPECT_FALSE(place(s, Ctl::Button4).visible);
  // A repeated-run series leaves everything as it is.
  place(s, Ctl::Button1).visible = true;
  s.params.repeat_running = true;
  Button_shoukyo(s);
  EXPECT_TRUE(place(s, Ctl::Button1).visible);
}

struct CountTest : MainFormTest {
  void SetUp() override {
    auto& k = s.model.caps;
    k.ne_capacity = 20;
    k.node_num_max = 60;
    k.data_capacity = 20;
    k.face_limit = -80;
    k.set_capacity = 2;
    k.out_group_capacity = 2;
    ASSERT_EQ(app::Set_array(s), app::AllocResult::Ok);
  }
  void element(int row, std::initializer_list<int> nodes, int property, int type) {
    auto& en = s.model.elem_node[static_cast<std::size_t>(row)];
    int i = 1;
    for (int n : nodes) en[static_cast<std::size_t>(i++)] = n;
    s.model.elem_attr[static_cast<std::size_t>(row)][1] = property;
    s.model.elem_attr[static_cast<std::size_t>(row)][3] = type;
  }
};

TEST_F(CountTest, EmptyModel) {
  show_en(s);
  EXPECT_EQ(s.win.form.status_text1, "節点=0 最大番号=0 要素=0");
  s.app.eng_mode = true;
  show_en(s);
  EXPECT_EQ(s.win.form.status_text1, "Nodes=0  Elements=0");
}

TEST_F(CountTest, SolidsOfTheElfCount) {
  s.model.node_count = 3;
  for (int i = 1; i <= 3; ++i) s.model.node_num[static_cast<std::size_t>(i)] = 10 * i;
  element(1, {1, 2, 3, 3, 4, 5, 6, 6}, 1, 1);    // wedge stored as a hexahedron: solid
  element(2, {1, 2, 3, 4}, -1, 1);               // shell, negative property: no
  element(3, {1, 2, 3, 4, 5, 6, 7, 8}, 1, -1);   // negative type: a shell
  element(4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 1);  // ten-node tetrahedron
  element(5, {1, 2}, 1, 1);                      // bar
  s.model.elem_count = 5;
  s.win.form.rsol_elf = true;
  show_en(s);
  EXPECT_EQ(s.win.form.status_text1, "節点=3 最大番号=30 要素=5 ソリッド=2");
  s.sel.sel_rec.elem_base = 2;  // counted from the selection base
  show_en(s);
  EXPECT_EQ(s.win.form.status_text1, "節点=3 最大番号=30 要素=5 ソリッド=1");
}

TEST_F(MainFormTest, ShowcaseLoopEndsWithoutScripts) {
  int runs = 0, pumps = 0;
  ui.on_pump = [&] { ++pumps; };
  script_demo_all(s, [&](Session&, int) { ++runs; });  // no slot has a file
  EXPECT_EQ(runs, 0);
  EXPECT_GT(pumps, 0);
  EXPECT_FALSE(sw(s, Ctl::Script_Demo).checked);
  EXPECT_EQ(place(s, Ctl::Teisi).width, 45);
}

TEST_F(MainFormTest, ShowcaseLoopStopsOnTheStopButton) {
  test::write_all(drive / "a.kva", "end\n");
  s.app.settings.kidou_script[3] = (drive / "a.kva").string();
  int runs = 0;
  script_demo_all(s, [&](Session& t, int slot) {
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(place(t, Ctl::Teisi).width, 65);
    ++runs;
    t.app.stop_flag = true;  // the stop button during the run
  });
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(s.win.form.script_demo_running);
}

// Between two scripts the stop stands below the toolbar; a click on it, on
// an emergency button or on the item once more ends the loop at once (not
// after the 2 s wait), also on a model too small for the stop button's own stop.
TEST_F(MainFormTest, ShowcaseLoopEndsOnAClickBetweenScripts) {
  test::write_all(drive / "a.kva", "end\n");
  s.app.settings.kidou_script[3] = (drive / "a.kva").string();
  const std::function<void(Session&)> clicks[] = {
      TeisiClick, kinkyuu_panel_R1Click, kinkyuu_qClick,
      [](Session& t) { script_demo_all(t, [](Session&, int) { ADD_FAILURE() << "a second loop ran"; }); }};
  for (const auto& click : clicks) {
    int runs = 0;
    bool clicked = false;
    ui.on_pump = [&] {
      if (runs == 1 && !clicked && s.status.stop_button_shown) {
        EXPECT_EQ(place(s, Ctl::Teisi).top, 200);
        EXPECT_EQ(place(s, Ctl::Teisi).left, 1);
        clicked = true;
        click(s);
      }
    };
    const auto start = std::chrono::steady_clock::now();
    script_demo_all(s, [&](Session&, int) { ++runs; });
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(s.status.stop_button_shown);
    EXPECT_FALSE(s.win.form.script_demo_running);
    EXPECT_FALSE(sw(s, Ctl::Script_Demo).checked);
  }
}

TEST_F(MainFormTest, SmallMenuHandlers) {
  size_set_3Click(s);
  EXPECT_EQ(s.app.shell.capa.checked, 3);
  size_set_2Click(s);
  EXPECT_EQ(s.app.shell.capa.checked, 2);
  bpanel_gray(s);
  s.app.settings.move_steps[0] = 4;
  bpanel_gray(s);
  EXPECT_EQ(s.app.settings.move_steps[0], -4);
  EXPECT_EQ(s.win.form.e_mac_font[1], 128 + 256 * 128 + 65536 * 128);
}

}  // namespace
}  // namespace kv::app
