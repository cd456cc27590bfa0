/*
 * Checks how the thirty launch buttons, three rows of ten, are laid out, captioned, coloured and
 * marked. The first tests pass plain values to functions such as compact_layout, highlight_slot
 * and launch_colours and compare what comes back. The LaunchSession tests then drive the same
 * rules through a full Session with a headless host, where handlers read the settings and write to
 * the panel state and the form's controls. There the steps share one session, so many expectations
 * depend on the calls made before them in the same test. Slots are numbered from 1, and slot n+10
 * sits directly below slot n.
 */
#include "main_window/launch_panel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "script/info_state.h"
#include "view_control/colour_settings.h"
#include "main_window/main_window_state.h"
#include "model/colour_scale.h"
#include "params/launch_mark.h"
#include "common/params_state.h"
#include "platform/ui_host.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "script/solver_pick.h"
#include "support/test_support.h"
#include "common/view_panel_state.h"

namespace kv::app {
namespace {

// Packs red into the lowest byte and blue into the third, so rgb(205, 205, 255) is 0xFFCDCD and
// not 0xCDCDFF.
constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Baseline input with room for ten columns at the normal width w0. It sets no counts, so a test
// that changes nothing more gets the layout for no counting slot.
CompactLayoutInput wide() {
  CompactLayoutInput in;
  in.client_width = 1400;
  in.client_height = 800;
  in.panel_left = 1;
  in.j_panel_width = 112;
  in.w0 = 110;
  in.w1 = 130;
  in.etaka = 17;
  in.design = 1;
  in.statusbar1_height = 19;
  in.visible.fill(true);
  return in;
}

// Finds the column count from geometry alone, using the first row. A result of 0 means the panel's
// edge matches no column, which fails the callers' comparisons.
int columns_shown(const PanelLayout& l) {
  // The panel's right edge falls just after the last column it shows.
  for (int c = 10; c >= 1; --c)
    if (l.buttons[static_cast<std::size_t>(c)].left + l.buttons[static_cast<std::size_t>(c)].width + 1 ==
        l.panel.width)
      return c;
  return 0;
}

TEST(LaunchLayout, NoCountingSlotGivesThreeRowsOfTwoColumns) {
  for (bool slot1 : {false, true}) {
    CompactLayoutInput in = wide();
    in.counts[1] = slot1;  // slot 1 is never scanned
    const PanelLayout l = compact_layout(in);
    // Design 1 leaves a gap of one between rows, so a pitch of 17 gives buttons 16 high. The panel
    // is then 3 * 16, two gaps and two edge units: 52.
    const int h = 17 - 1;
    EXPECT_EQ(l.panel.height, 3 * h + 2 + 2);
    EXPECT_TRUE(l.buttons[11].visible);
    EXPECT_TRUE(l.buttons[21].visible);
    EXPECT_EQ(columns_shown(l), 2);
    EXPECT_EQ(l.buttons[21].top, 1 + 2 * (h + 1));
    // The panel stands directly on the status bar: 800 - 52 - 19 = 729.
    EXPECT_EQ(l.panel.top, 800 - l.panel.height - 19);
  }
}

TEST(LaunchLayout, ColumnsAndRowsFollowTheLastCountingSlot) {
  struct Case {
    std::vector<int> slots;
    int cols;
    int rows;
    int hidden_col;  // 0: none hidden
  };
  // The highest counting slot sets both sizes: 23 is column 3 of row 3, so it gives three columns
  // and three rows, whatever slot 2 says. Slot 30 is column 10, so nothing is left to hide.
  const Case cases[] = {
      {{3}, 3, 1, 4}, {{13}, 3, 2, 4}, {{2, 23}, 3, 3, 4}, {{8}, 8, 1, 9}, {{10}, 10, 1, 0}, {{30}, 10, 3, 0},
      {{9}, 9, 1, 0},
  };
  for (const Case& c : cases) {
    CompactLayoutInput in = wide();
    for (int n : c.slots) in.counts[static_cast<std::size_t>(n)] = true;
    const PanelLayout l = compact_layout(in);
    EXPECT_EQ(columns_shown(l), c.cols) << c.slots.back();
    EXPECT_EQ(l.buttons[11].visible, c.rows >= 2) << c.slots.back();
    EXPECT_EQ(l.buttons[21].visible, c.rows == 3) << c.slots.back();
    for (int col = 1; col <= 10; ++col)
      for (int r = 0; r < 3; ++r) {
        const int n = col + 10 * r;
        const bool row_on = r == 0 || (r == 1 ? c.rows >= 2 : c.rows == 3);
        // Only the column just after the last shown one is hidden. With last slot 3, column 4 is
        // off while 5 to 10 stay flagged visible beyond the panel's edge. Last slot 9 hides
        // nothing, so button 10 keeps its flag too.
        EXPECT_EQ(l.buttons[static_cast<std::size_t>(n)].visible, row_on && col != c.hidden_col)
            << "slot " << n << " with last " << c.slots.back();
      }
  }
}

// A window too narrow for rows of readable buttons breaks each row of ten in
// lines: every button stays whole, inside the panel and the window, off the
// others, in the order of its slot, and no narrower than its caption needs.
TEST(LaunchLayout, NarrowWindowBreaksRowsInLinesOfWholeButtons) {
  struct Case {
    int client_width, least, lines;
  };
  // The number of lines depends on the caption need as well as the window: at 1000 a row stays on
  // one line with least 0, but needs two once each button must be 96 wide.
  for (const Case& c : {Case{300, 0, 5}, Case{700, 0, 2}, Case{1000, 0, 1}, Case{1000, 96, 2}}) {
    CompactLayoutInput in = wide();
    in.client_width = c.client_width;
    in.least = c.least;
    // Slot 30 turns on all ten columns and all three rows, so each of the thirty buttons has to
    // find a place.
    in.counts[30] = true;
    const PanelLayout l = compact_layout(in);
    SCOPED_TRACE(c.client_width);
    EXPECT_LE(l.panel.left + l.panel.width, c.client_width);
    const int h = l.buttons[1].height;
    // Broken lines are spaced like rows: five lines per row make 15 lines, with 14 gaps between
    // them and 2 for the edges.
    EXPECT_EQ(l.panel.height, 3 * c.lines * h + (3 * c.lines - 1) + 2);
    for (int n = 1; n <= 30; ++n) {
      const Place& b = l.buttons[static_cast<std::size_t>(n)];
      // 70 is the floor for a readable button; a larger least raises it.
      EXPECT_GE(b.width, std::max(70, c.least)) << n;
      EXPECT_LE(b.left + b.width + 1, l.panel.width) << n;
      EXPECT_LE(b.top + b.height + 1, l.panel.height) << n;
      if (n > 1) {
        const Place& a = l.buttons[static_cast<std::size_t>(n - 1)];
        EXPECT_TRUE(b.top > a.top || (b.top == a.top && b.left >= a.left + a.width)) << n;
      }
    }
  }
}

TEST(LaunchLayout, MarkedRowThreeButtonWidensItsColumnInAllRows) {
  CompactLayoutInput in = wide();
  // Slot 25 brings up the third row, and its five columns leave column 4 on show to the right of
  // the widened one.
  in.counts[25] = true;
  in.lowered[23] = true;
  const PanelLayout l = compact_layout(in);
  for (int n : {3, 13, 23}) EXPECT_EQ(l.buttons[static_cast<std::size_t>(n)].width, 130) << n;
  for (int n : {2, 4, 12, 24}) EXPECT_EQ(l.buttons[static_cast<std::size_t>(n)].width, 110) << n;
  // Columns further right move along with the wider one, in the third row as in the first, so the
  // grid stays aligned.
  EXPECT_EQ(l.buttons[4].left, l.buttons[3].left + 130 + 1);
  EXPECT_EQ(l.buttons[24].left, l.buttons[4].left);
}

TEST(LaunchLayout, DesignsSetGapsAndRowPitch) {
  CompactLayoutInput in = wide();
  in.design = 5;  // no gaps
  // Only the size of a negative etaka counts for the row pitch here. Without gaps the button takes
  // the whole pitch of 19, where design 1 would leave 18.
  in.etaka = -19;
  const PanelLayout l = compact_layout(in);
  EXPECT_EQ(l.buttons[2].left, l.buttons[1].left + l.buttons[1].width);
  EXPECT_EQ(l.buttons[1].height, 19);
  EXPECT_EQ(l.buttons[11].top, 1 + 19);
  // Before a design is chosen the layout takes design 1's values.
  in.design = 0;
  EXPECT_EQ(compact_layout(in).buttons[1].height, 18);
  EXPECT_EQ(design_params(0).bevel, design_params(1).bevel);
  EXPECT_EQ(design_lettering(0), 0xFFFFFF);
  EXPECT_EQ(design_lettering(3), rgb(205, 205, 255));
}

TEST(LaunchLayout, FullLayoutFillsTenColumns) {
  FullLayoutInput in{1000, 700, 1, 19, 20, 110, 17, 10};
  PanelLayout l = full_layout(in);
  // 996 units are left for ten columns. Integer division gives 99 each, less one for the gap: 98,
  // which is below the limit of 110.
  const int cw = 1000 - 1 - 3;
  EXPECT_EQ(l.buttons[1].width, std::min(110, cw / 10 - 1));
  EXPECT_EQ(l.panel.height, 61);
  EXPECT_EQ(l.panel.top, 700 - 20 - 19 - 91);
  // The row pitch is 20 here: the third row starts at 1 + 2 * 20, and the panel's 61 is three
  // pitches and one edge unit.
  EXPECT_EQ(l.buttons[30].top, 41);
  EXPECT_EQ(l.buttons[30].left, l.buttons[10].left);
  in.etaka = -17;
  in.client_width = 2000;
  l = full_layout(in);
  // With a negative etaka the 110 no longer limits the width: 1996 / 10 - 1 gives 198.
  EXPECT_EQ(l.buttons[1].width, (2000 - 1 - 3) / 10 - 1);
}

// A text is accepted as a whole number from 13 to 21, with an optional minus sign. A plus sign, a
// trailing letter or an empty text yields no value, not a partly read number.
TEST(LaunchLayout, HeightBoxTexts) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"12", std::nullopt}, {"22", std::nullopt}, {"-22", std::nullopt}, {"9", std::nullopt},
      {"-9", std::nullopt}, {"3a", std::nullopt}, {"13", 13},            {"21", 21},
      {"-17", -17},         {"1a", std::nullopt}, {"+17", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(edit49_height(text), want) << text;
}

TEST(LaunchTexts, CaptionsAndButtonTexts) {
  struct Case {
    int n;
    bool registered, eng, run;
    const char* reg;
    const char* unreg;
  };
  // The number restarts in each row, so 13 shows as 03 and 20 as 10. In the first caption a
  // registered slot is padded with a zero and an unregistered one with a space; in English that
  // padding is the only difference. The second caption is padded with a zero either way, and a run
  // adds the star.
  const Case cases[] = {
      {13, true, false, true, "&_03  中 登録済 *", "&_03  中  *"},
      {5, false, true, false, "&_ 5 Set Top ", "&_05 Top "},
      {7, false, false, false, "&_ 7  上 ", "&_07  上 "},
      {7, true, true, false, "&_07 Set Top ", "&_07 Top "},
      {30, false, false, false, "&_10  下 ", "&_10  下 "},
      {20, true, false, false, "&_10  中 登録済", "&_10  中 "},
      {21, true, true, false, "&_01 Set Bot. ", "&_01 Bot. "},
  };
  for (const Case& c : cases) {
    const SlotCaptions got = slot_captions(c.n, c.registered, c.eng, c.run);
    EXPECT_EQ(got.reg, c.reg) << c.n;
    EXPECT_EQ(got.unreg, c.unreg) << c.n;
  }
  EXPECT_EQ(launch_button_text("C:\\w\\a.kv", true), "");
  EXPECT_EQ(launch_button_text("C:\\表示\\円筒.kva", true), "円筒");
  EXPECT_EQ(launch_button_text("C:\\w\\abc.kva", false), "");
}

TEST(LaunchHighlight, SlotChoice) {
  std::array<std::string, 31> slots{};
  // The same script in two slots makes the choice ambiguous. The number decides if its slot holds
  // the script; otherwise the later slot wins, as with "7", which gives 12. Case is ignored, but a
  // forward slash does not match a backslash.
  slots[4] = slots[12] = "C:\\w\\Same.kva";
  slots[20] = "C:\\w\\other.kva";
  struct Case {
    const char* name;
    const char* num;
    int slot;
    bool dimmed;
  };
  const Case cases[] = {
      {"C:\\w\\Same.kva", "4", 4, false},   {"C:\\w\\same.KVA", "7", 12, false},
      {"*C:\\w\\Same.kva", "12", 12, true}, {"C:\\w\\Same.kva", "x", 12, false},  // not an integer: ignored
      {"C:/w/Same.kva", "4", 0, false},     {"C:\\w\\none.kva", "4", 0, false},
      {"", "4", 0, false},                  {"*", "5", 0, true},  // empty key: nothing
  };
  for (const Case& c : cases) {
    const HighlightChoice h = highlight_slot(c.name, slots, c.num);
    EXPECT_EQ(h.slot, c.slot) << c.name << " " << c.num;
    EXPECT_EQ(h.dimmed, c.dimmed) << c.name;
  }
}

TEST(LaunchColours, SchemesAndTheMarkedButton) {
  const int a = 1, b = 2, c = 3;
  std::array<bool, 31> lowered{};
  // Scheme 1 is a chequerboard: slot 11, below slot 1, takes the other colour and slot 21 the
  // first again. Scheme 0 alternates by column only, and scheme 2 uses one colour, with the
  // lowered button taking c.
  auto col = launch_colours(a, b, 1, lowered, c);
  for (int n : {1, 12, 21}) EXPECT_EQ(col[static_cast<std::size_t>(n)], a) << n;
  for (int n : {2, 11, 22}) EXPECT_EQ(col[static_cast<std::size_t>(n)], b) << n;
  col = launch_colours(a, b, 0, lowered, c);
  for (int n : {1, 11, 21}) EXPECT_EQ(col[static_cast<std::size_t>(n)], a) << n;
  for (int n : {2, 12, 22}) EXPECT_EQ(col[static_cast<std::size_t>(n)], b) << n;
  lowered[17] = true;
  col = launch_colours(a, b, 2, lowered, c);
  for (int n = 1; n <= 30; ++n) EXPECT_EQ(col[static_cast<std::size_t>(n)], n == 17 ? c : a) << n;
}

// Member order matters: the session is built from the directory and the host, and lp refers into
// the session. Destruction runs in reverse, so the session goes before what it was given.
struct LaunchSession : ::testing::Test {
  test::TempDir d;
  platform::HeadlessUiHost ui;
  Session s{ui, d.path()};
  LaunchPanel& lp = s.part<LaunchPanel>();
};

TEST_F(LaunchSession, HighlightLooks) {
  auto& slots = s.app.settings.kidou_script;
  slots[4] = slots[12] = "C:\\w\\m.kva";
  // Slot 7 does not hold the script, so the mark falls to 12, the later of the two slots that do.
  s.info.script_num = "7";
  s.params.row.renzoku.visible = true;
  kidou_set(s, "*c:\\w\\M.kva");
  EXPECT_TRUE(lp.lowered[12]);
  EXPECT_EQ(std::count(lp.lowered.begin(), lp.lowered.end(), true), 1);
  EXPECT_EQ(lp.bevel_width[12], 1);
  EXPECT_EQ(s.win.form.e_mac_font[12], rgb(110, 175, 175));
  // The unmarked slot is grey after a starred name, whereas after a plain name, further down, the
  // unmarked slot 12 gets 0.
  EXPECT_EQ(s.win.form.e_mac_font[4], rgb(128, 128, 128));
  EXPECT_FALSE(s.params.row.renzoku.visible);
  // A normal highlight of slot 4.
  s.info.script_num = "4";
  kidou_set(s, "C:\\w\\m.kva");
  EXPECT_TRUE(lp.lowered[4]);
  EXPECT_FALSE(lp.lowered[12]);
  EXPECT_EQ(s.win.form.e_mac_font[4], 0xFFFFFF);
  EXPECT_EQ(s.win.form.e_mac_font[12], 0);
  // During a series of solver runs and for unknown scripts: no change.
  lp.solver_series = true;
  // Number 12 would move the mark if the call were handled, so a mark still on slot 4 shows that
  // the series blocks it.
  s.info.script_num = "12";
  kidou_set(s, "*C:\\w\\m.kva");
  EXPECT_TRUE(lp.lowered[4]);
  lp.solver_series = false;
  s.solver_pick.run_open = true;
  kidou_set(s, "*C:\\w\\m.kva");
  EXPECT_TRUE(lp.lowered[4]);
  s.solver_pick.run_open = false;
  kidou_set(s, "C:\\w\\unknown.kva");
  EXPECT_TRUE(lp.lowered[4]);
  EXPECT_EQ(s.win.form.e_mac_font[4], 0xFFFFFF);
}

TEST_F(LaunchSession, ParameterRebuildMarksTheModelScript) {
  s.app.settings.kidou_script[6] = "C:\\w\\p.kva";
  const auto& mark = s.part<params::LaunchMark>().mark;
  // The test never sets this hook itself; it must be connected once the session exists. The
  // assertion stops the test before a call through an empty hook.
  ASSERT_TRUE(mark);
  mark(s, "C:\\w\\p.kva");
  EXPECT_TRUE(lp.lowered[6]);
  EXPECT_EQ(s.win.form.e_mac_font[6], 0xFFFFFF);
}

TEST_F(LaunchSession, PanelResetClampsTheTheme) {
  // Themes are held to 0 to 14, and the corrected number is written back to the settings, so 20 is
  // stored as 14.
  const std::pair<int, std::pair<int, int>> cases[] = {{20, {14, rgb(155, 0, 0)}}, {-3, {0, rgb(0, 0, 200)}},
                                                        {5, {5, rgb(70, 70, 70)}}};
  for (const auto& [theme, want] : cases) {
    s.view_panel.colours.design_rgb[0] = theme;
    Emac_reset(s);
    EXPECT_EQ(s.view_panel.colours.design_rgb[0], want.first) << theme;
    EXPECT_EQ(lp.panel_colour, want.second) << theme;
  }
  lp.lowered[3] = true;
  // A non-empty caption, even a single space, makes the reset keep the marks. Once it is cleared,
  // the same call removes them.
  lp.caption = " ";
  Emac_reset(s);
  EXPECT_TRUE(lp.lowered[3]);
  lp.caption.clear();
  Emac_reset(s);
  EXPECT_FALSE(lp.lowered[3]);
}

TEST_F(LaunchSession, DesignsFromSettingsButtonAndSchemes) {
  // A saved index is limited to 0 to 4; it counts from zero, one below the design number.
  const std::pair<int, int> saved[] = {{7, 4}, {-3, 0}, {2, 2}};
  for (const auto& [index, want] : saved) {
    s.app.settings.design_combo = index;
    design_from_settings(s);
    EXPECT_EQ(lp.design_index, want) << index;
  }
  s.app.eng_mode = true;
  s.app.settings.design_combo = 4;
  design_from_settings(s);
  EXPECT_EQ(lp.design_caption, "Design  Panel_Color_Type");
  EXPECT_EQ(lp.design_lettering, rgb(205, 255, 255));
  lp.lowered[7] = true;
  Design_panelClick(s);  // 5 -> 1
  EXPECT_EQ(lp.design_index, 0);
  EXPECT_EQ(s.view_panel.colours.dialog.design_combo, 0);
  EXPECT_TRUE(lp.lowered[7]);  // the mark survives the design change
  EXPECT_TRUE(lp.caption.empty());
  design_colorClick(s, 1);
  EXPECT_EQ(s.view_panel.colours.dialog.design_color, 1);
  EXPECT_EQ(lp.design_index, 0);
  // Scheme 1 takes its two colours from swatches 5 and 14. Slot 12 gets the first and slot 11 the
  // second, as in the chequerboard of launch_colours.
  const int a = swatch_colour(s.view_panel.colours, 5), b = swatch_colour(s.view_panel.colours, 14);
  EXPECT_EQ(lp.colour[12], a);
  EXPECT_EQ(lp.colour[11], b);
  EXPECT_TRUE(lp.lowered[7]);
  EXPECT_EQ(lp.colour[7], model::RColor_P(s.view_panel.combo4_index));
  // set_design(0) keeps the caption and takes the selection.
  lp.design_caption = "x";
  // Index 0 is selected at this point, so asking for design 0 resolves to design 1.
  EXPECT_EQ(set_design(s, 0), 1);
  EXPECT_EQ(lp.design_caption, "x");
  EXPECT_EQ(set_design(s, -1), -1);
}

TEST_F(LaunchSession, HeightBoxLaysOutWhenThePanelsAreShown) {
  place(s, Ctl::Macro_Panel).visible = true;
  place(s, Ctl::Set_Whole_Style).visible = false;
  Edit49Change(s, "19");
  // 17 is the value from before the call: with Set_Whole_Style hidden, even a valid height is not
  // stored.
  EXPECT_EQ(s.app.settings.etaka, 17);
  place(s, Ctl::Set_Whole_Style).visible = true;
  lp.lowered[2] = true;
  Edit49Change(s, "19");
  EXPECT_EQ(s.app.settings.etaka, 19);
  EXPECT_EQ(place(s, Ctl::e_mac_1).height, 18);
  EXPECT_TRUE(lp.lowered[2]);
  // edit49_height refuses -9, so the stored 19 stays.
  Edit49Change(s, "-9");
  EXPECT_EQ(s.app.settings.etaka, 19);
}

TEST_F(LaunchSession, TextsAndMenuCaptionsFollowTheFiles) {
  auto& slots = s.app.settings.kidou_script;
  // Slot 13 names a file that exists and slot 7 one that does not. A path alone is not enough:
  // slot 7 gets an empty button text, a disabled menu item and the caption of an unregistered
  // slot.
  slots[13] = test::drive_file(d.path(), "w/cyl.kva", "end\r\n");
  slots[7] = "C:\\w\\gone.kva";
  Kst_pane_text_set(s);
  EXPECT_EQ(text_of(s.win.form, Ctl::e_mac_13).caption, "cyl");
  EXPECT_EQ(text_of(s.win.form, Ctl::e_mac_7).caption, "");
  EXPECT_TRUE(sw(s, Ctl::mp13).enabled);
  EXPECT_FALSE(sw(s, Ctl::mp7).enabled);
  // Captions of other slots are rewritten as well, not just the one passed; the number only picks
  // which gets the star.
  set_kidou_caption(s, 13);
  EXPECT_EQ(text_of(s.win.form, Ctl::Set_kidou13).caption, "&_03  中 登録済 *");
  EXPECT_EQ(text_of(s.win.form, Ctl::mp13).caption, "&_03  中  *");
  EXPECT_EQ(text_of(s.win.form, Ctl::Set_kidou7).caption, "&_ 7  上 ");
  EXPECT_EQ(text_of(s.win.form, Ctl::set_kidou1).caption, "&_ 1  上 ");
  // 31 lies past the last slot, so no caption is starred and slot 13 loses its star.
  set_kidou_caption(s, 31);
  EXPECT_EQ(text_of(s.win.form, Ctl::Set_kidou13).caption, "&_03  中 登録済");
}

}  // namespace
}  // namespace kv::app
