/*
 * Checks the colour settings from the stored numbers to the colours handed to the controls.
 * ColourSettings keeps the current theme and swatches in design_rgb and the values of the themes
 * in palette_tab; c_set applies a theme and color_set derives the shell back. colour_targets then
 * turns the session's state into a list of controls with back and font colours, which the tests
 * search by control. The dialog tests drive the edit, scroll, reset and close handlers and read
 * the same arrays back.
 */
#include "view_control/colour_settings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "view_control/colour_scheme.h"
#include "main_window/main_window_state.h"
#include "view_control/view_control.h"
#include "model/colour_scale.h"
#include "model/numbers.h"
#include "model/waits.h"
#include "common/params_state.h"
#include "platform/ui_host.h"
#include "selection/bar_state.h"
#include "session/session.h"

namespace kv::app {
namespace {

using Rgb = std::array<int, 3>;

struct Fixture {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  ColourSettings& c = s.view_panel.colours;
  // Swatch k takes components 3k-2 to 3k, so swatch 5 is 13, 14 and 15. Component 0 is left over
  // and holds the theme number.
  Rgb swatch(int k) const { return {c.design_rgb[3 * k - 2], c.design_rgb[3 * k - 1], c.design_rgb[3 * k]}; }
  void set(int k, Rgb v) {
    for (int i = 0; i < 3; ++i) c.design_rgb[3 * k - 2 + i] = v[i];
  }
  // The list is built anew on each call, so a test can change the state and ask again. The result
  // is -1 when no target matches the control.
  template <class E>
  int target(E control) {
    for (const ColourTarget& t : colour_targets(s, {}))
      if (t.at == themed_at(control)) return t.back;
    return -1;
  }
};

TEST(ColourSettings, InstallationValuesAndThemes) {
  Fixture f;
  f.c.design_rgb.fill(0);
  shoki_color_rgb(f.c);
  EXPECT_EQ(f.swatch(13), (Rgb{180, 205, 180}));
  EXPECT_EQ(f.swatch(13), f.swatch(5));
  EXPECT_EQ(f.c.design_rgb[0], 0);  // the theme is not touched

  const auto before = f.c.palette_tab;
  // Rows of palette_tab are component numbers and columns are themes: this is the red of swatch 5
  // in theme 3. Theme numbers 15 and -1 must leave the damaged value alone, and only a reset of
  // theme 3 itself repairs it.
  f.c.palette_tab[13][3] = 1;
  for (int kk : {15, -1}) {
    shoki_color(f.c, kk);
    EXPECT_EQ(f.c.palette_tab[13][3], 1) << kk;
  }
  shoki_color(f.c, 3);
  EXPECT_EQ(f.c.palette_tab, before);

  for (bool eng : {false, true}) {
    f.s.app.eng_mode = eng;
    // A copy taken before the theme is applied, to tell changed components from kept ones.
    // Components 4 to 6 are excused below because swatch 2 is worked out from swatch 1.
    const auto untouched = f.c.design_rgb;
    f.c.design_rgb[0] = 8;
    c_set(f.s);
    EXPECT_EQ(f.swatch(5), (Rgb{175, 187, 227}));
    EXPECT_EQ(f.c.dialog.reset_caption, eng ? "Blue set to Orginal Position" : "ブルーを導入時に戻す");
    // Only the themed components and the derived shell back change.
    for (int k = 1; k <= 45; ++k) {
      const bool themed = std::find(kThemed.begin(), kThemed.end(), k) != kThemed.end();
      if (!themed && (k < 4 || k > 6)) {
        EXPECT_EQ(f.c.design_rgb[k], untouched[k]) << k;
      }
    }
  }
}

// Swatches 1 and 4 keep the colours set here, while 3, 6 and 8 return to their installation
// values.
TEST(ColourSettings, ThemeZeroResetsPanelsOnlyAndChangesLandInThemeOne) {
  Fixture f;
  f.set(1, {10, 20, 30});
  f.set(4, {40, 50, 60});
  f.set(3, {1, 2, 3});
  f.c.design_rgb[18] = 9;
  f.c.design_rgb[0] = 0;
  c_set(f.s);
  EXPECT_EQ(f.swatch(1), (Rgb{10, 20, 30}));
  EXPECT_EQ(f.swatch(4), (Rgb{40, 50, 60}));
  EXPECT_EQ(f.swatch(3), (Rgb{255, 235, 220}));
  EXPECT_EQ(f.swatch(6), (Rgb{215, 175, 185}));
  EXPECT_EQ(f.swatch(8), (Rgb{248, 225, 255}));
  EXPECT_EQ(f.c.dialog.reset_caption, "全てを導入時に戻す");

  select_swatch(f.s, 5);
  // With swatch 5 selected, bar 1 is its red, component 13. Theme 0 is current, so the 7 is stored
  // in column 1, and choosing theme 1 afterwards brings it back.
  rgb_bar_scroll(f.s, 1, 7);
  EXPECT_EQ(f.c.palette_tab[13][1], 7);
  color_list_click(f.s, 1);
  EXPECT_EQ(f.swatch(5)[0], 7);
}

TEST(ColourSettings, ShellBackFollowsTheBrightnessText) {
  struct Case {
    const char* text;
    Rgb front, back;
    double factor;
    const char* shown;
  };
  // Each back component is the front times the factor, kept to 0..255: 0.6 * 200 = 120, and -1 *
  // 10 ends at 0. Text that is no number, the empty one included, gives 0.4, so 255 becomes 102.
  const Case cases[] = {
      {"0.6", {200, 100, 50}, {120, 60, 30}, 0.6, "0.6"},
      {"abc", {255, 255, 255}, {102, 102, 102}, 0.4, "0.4"},
      {"", {255, 255, 255}, {102, 102, 102}, 0.4, "0.4"},
      {"シェル裏", {100, 100, 100}, {40, 40, 40}, 0.4, "0.4"},
      {"2.0", {255, 255, 255}, {255, 255, 255}, 2.0, "2"},  // the factor stays, the colour keeps to 255
      {"-1", {10, 10, 10}, {0, 0, 0}, -1.0, "-1"},
  };
  for (const Case& k : cases) {
    Fixture f;
    f.set(1, k.front);
    f.c.brightness_text = k.text;
    color_set(f.s);
    EXPECT_EQ(f.swatch(2), k.back) << k.text;
    EXPECT_DOUBLE_EQ(f.c.brightness, k.factor) << k.text;
    EXPECT_EQ(f.c.brightness_text, k.shown) << k.text;
    EXPECT_EQ(f.s.view_panel.look.p_ura, swatch_colour(f.c, 2));
  }
}

TEST(ColourScheme, DerivedColours) {
  Fixture f;
  color_set(f.s);
  EXPECT_EQ(f.target(themed::Colours::Thema_panel), model::RColor(238, 236, 230));
  f.set(12, {100, 100, 120});
  EXPECT_EQ(f.target(themed::Main::ComboBox4), model::RColor(200, 200, 240));
  // The back is twice swatch 12 but at least 190 per component: 45 and 65 double to 90 and 130 and
  // are raised to 190, while 100 gives 200.
  f.set(12, {45, 100, 65});
  EXPECT_EQ(f.target(themed::Main::ComboBox4), model::RColor(190, 200, 190));
  f.set(5, {250, 250, 250});
  EXPECT_EQ(f.target(themed::Main::j_panel2), model::RColor(255, 255, 255));  // clamped
  EXPECT_EQ(f.target(themed::ViewPanel::Window), model::RColor(250, 250, 250));
}

TEST(ColourScheme, FilterBarKeepsItsSurfaceColourUntilAThemeIsApplied) {
  Fixture f;
  f.s.win.face_p_shown = true;
  f.s.sel.filter_rows.junbanx[6] = 28;
  EXPECT_EQ(f.target(themed::FilterBar::Window), -1);
  int during = -1;
  // The colour has to be read from inside the push callback, while c_set is still running.
  // Starting from -1 makes the check fail if the callback is not reached.
  f.c.push = [&] { during = f.target(themed::FilterBar::Window); };
  f.c.design_rgb[0] = 3;
  c_set(f.s);
  EXPECT_EQ(during, swatch_colour(f.c, 5));
  EXPECT_EQ(f.s.sel.filter_rows.junbanx[6], 28);
}

// Panel26 by the parameter-window mode: light back from swatch 12 while
// hidden or with the box, the theme's panel colour and a theme font in the
// window-only mode; the parameter window's grid panel takes the same back.
TEST(ColourScheme, ParameterPanelShowsTheWindowMode) {
  const struct {
    params::ParaMode mode;
    int theme;
    bool theme_back;
    int font;  // -1: the theme's dark palette colour
  } cases[] = {
      {params::ParaMode::Hidden, 3, false, -1},
      {params::ParaMode::WindowAndBox, 3, false, model::RColor(0, 0, 200)},
      {params::ParaMode::WindowOnly, 2, true, model::RColor(255, 195, 105)},
      {params::ParaMode::WindowOnly, 9, true, model::RColor(155, 255, 255)},
      {params::ParaMode::WindowOnly, 4, true, model::RColor(255, 255, 255)},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.c.design_rgb[0] = c.theme;
    f.set(12, {150, 100, 40});
    f.s.params.mode = c.mode;
    const int light = model::RColor(210, 180, 180);
    // Starting at -2 keeps a control absent from the list apart from one that carries -1.
    int back = -2, font = -2, grid = -2;
    for (const ColourTarget& t : colour_targets(f.s, {})) {
      if (t.at == themed_at(themed::Main::Panel26)) back = t.back, font = t.font;
      if (t.at == themed_at(themed::Params::GPanel)) grid = t.back;
    }
    EXPECT_EQ(back, c.theme_back ? model::RColor_P3(c.theme) : light) << c.theme;
    EXPECT_EQ(font, c.font == -1 ? model::RColor_P(c.theme) : c.font) << c.theme;
    EXPECT_EQ(grid, back) << c.theme;
  }
}

// The display buttons, the draw buttons, the parameter window's toggles and
// the script window's run-mode panels follow their pressed states.
TEST(ColourScheme, ButtonsFollowTheirPressedStates) {
  Fixture f;
  shoki_color_rgb(f.c);
  const auto& d = f.c.design_rgb;
  // Raised buttons are swatch 5 plus 20 per component, from 180, 205, 180 to 200, 225, 200.
  // Pressed ones are 0.4 times swatch 12, rounded half to even as the scheme does, or the packed
  // colours could differ by one.
  const int up = model::RColor(d[13] + 20, d[14] + 20, d[15] + 20);
  const int down = model::RColor(static_cast<int>(model::round_half_even(0.4 * d[34])),
                                 static_cast<int>(model::round_half_even(0.4 * d[35])),
                                 static_cast<int>(model::round_half_even(0.4 * d[36])));
  const int white = model::RColor(255, 255, 255);
  auto look = [&f](auto control) {
    std::pair<int, int> r{-2, -2};
    for (const ColourTarget& t : colour_targets(f.s, {}))
      if (t.at == themed_at(control)) r = {t.back, t.font};
    return r;
  };
  auto& marks = f.s.view_panel.marks;
  marks.kousoku_pressed = true;
  marks.kajyuu_pressed = false;
  marks.nyuryoku_pressed = true;
  EXPECT_EQ(look(themed::Main::P_kousoku), std::pair(down, white));
  EXPECT_EQ(look(themed::Main::P_kajyuu), std::pair(up, model::RColor(50, 50, 50)));
  EXPECT_EQ(look(themed::Main::nyuryoku_but), std::pair(down, white));
  EXPECT_EQ(look(themed::Main::Out_BT_Red), std::pair(model::RColor(255, 210, 210), model::RColor(255, 0, 0)));
  // A draw button shows its own tint only while raised; once lowered it looks like the other
  // pressed buttons.
  f.s.view_panel.display.out.blue.lowered = true;
  EXPECT_EQ(look(themed::Main::out_BT_Blue), std::pair(down, white));
  f.s.bar.set_panel.blue_pressed = false;
  EXPECT_EQ(look(themed::Main::NE_set_byouga_but_blue), std::pair(model::RColor(210, 210, 255), model::RColor(0, 0, 255)));
  f.s.view_panel.display.colouring.me_all_lowered = true;
  EXPECT_EQ(look(themed::Main::me_all).first, down);

  // The parameter window: its toggles lit by the state, dark otherwise.
  f.s.params.window.stay_on_top = true;
  f.s.params.k_set = false;
  EXPECT_EQ(look(themed::Params::Panel4), std::pair(model::RColor(0, 0, 100), model::RColor(255, 255, 155)));
  EXPECT_EQ(look(themed::Params::Repeat_set), std::pair(swatch_colour(f.c, 5), model::RColor(70, 80, 80)));
  EXPECT_EQ(look(themed::Params::Shut).first, swatch_colour(f.c, 8));
  EXPECT_EQ(look(themed::Params::Window).first, model::RColor(std::max(d[13] + 5, 30), std::max(d[14] + 5, 30), std::max(d[15] + 5, 30)));
  EXPECT_EQ(look(themed::AxisDesign::Panel7).first, model::RColor(215, 235, 255));

  // The script window's lowered run-mode panel in swatch 7, the others in 5.
  f.s.script.renzoku = true;
  f.s.script.tandoku_post = false;
  for (int mode : {1, 3, 6})
    EXPECT_EQ(form2color(f.s, mode), swatch_colour(f.c, mode == 3 ? 7 : 5)) << mode;
  EXPECT_EQ(look(themed::Script::tan_rp).first, form2color(f.s, 1));
}

// "許容値" reads on every theme's shade of its panel.
TEST(ColourScheme, ToleranceCaptionReadsOnEveryTheme) {
  Fixture f;
  // The colour is packed with red in the lowest byte, then green, then blue. The weights add up to
  // 1, so the result runs from 0 to 255 and the contrast asked for below is 100 of that.
  auto luminance = [](int c) { return 0.299 * (c & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * ((c >> 16) & 0xFF); };
  for (int theme = 0; theme <= kThemes; ++theme) {
    f.s.view_panel.combo4_index = theme;
    for (const ColourTarget& t : colour_targets(f.s, {}))
      if (t.at == themed_at(themed::Main::Panel70)) {
        // A target that keeps its font has no colour of its own to measure.
        ASSERT_NE(t.font, kKeepFont);
        EXPECT_GT(std::fabs(luminance(t.back) - luminance(t.font)), 100) << theme;
      }
  }
}

TEST(ColourDialog, EditsClampAndTheBrightnessBarScales) {
  Fixture f;
  select_swatch(f.s, 5);
  struct Case {
    const char* text;
    std::optional<std::string> shown;
    int value;
  };
  // The result is the text to put back, or nullopt when the typed text may stay. The rows build on
  // each other: "x1" changes nothing, so the 17 of the row before remains, while an empty text
  // counts as 0 without being rewritten.
  const Case cases[] = {{"300", "255", 255}, {"-5", "0", 0}, {"17", std::nullopt, 17}, {"x1", std::nullopt, 17}, {"", std::nullopt, 0}};
  for (const Case& k : cases) {
    EXPECT_EQ(rgb_edit_change(f.s, 1, k.text), k.shown) << k.text;
    EXPECT_EQ(f.swatch(5)[0], k.value) << k.text;
  }

  f.set(5, {200, 150, 100});
  f.c.dialog.change = true;
  rgb_move(f.s);
  // Position 100 scales by 1.4 and position 0 by 0.6: 1.4 * 200 = 280 is cut to 255. Scaling the
  // cut colour at position 0 would give 153, not 120, so the starting colour has to be kept apart.
  akarusa_bar_scroll(f.s, 100);
  EXPECT_EQ(f.swatch(5), (Rgb{255, 210, 140}));
  EXPECT_EQ(f.c.dialog.akarusa_pos, 100);
  akarusa_bar_scroll(f.s, 0);  // the base stays 200, 150, 100
  EXPECT_EQ(f.swatch(5), (Rgb{120, 90, 60}));
}

TEST(ColourDialog, ResetAndViewPages) {
  Fixture f;
  // With theme 5 current, the reset repairs column 5 alone; the 2 in column 6 and the swatch 1
  // colour survive.
  f.c.design_rgb[0] = 5;
  f.c.palette_tab[13][5] = 1;
  f.c.palette_tab[13][6] = 2;
  f.set(1, {9, 9, 9});
  reset_click(f.s);
  EXPECT_EQ(f.c.palette_tab[13][5], 215);
  EXPECT_EQ(f.c.palette_tab[13][6], 2);
  EXPECT_EQ(f.swatch(1), (Rgb{9, 9, 9}));
  EXPECT_TRUE(f.c.dialog.reset_pressed);

  // From theme 0 the reset reaches the other themes, swatch 1 and the shading too. Theme 1 is the
  // exception, as it receives the swatch colours held until then.
  f.c.design_rgb[0] = 0;
  f.set(5, {1, 2, 3});
  f.s.view_panel.look.shade_xyz = 1;
  reset_click(f.s);
  EXPECT_EQ(f.s.view_panel.look.shade_xyz, 3);
  EXPECT_EQ(f.c.palette_tab[13][1], 1);  // the colours current before the reset
  EXPECT_EQ(f.c.palette_tab[13][6], 230);
  EXPECT_EQ(f.swatch(1), (Rgb{255, 255, 255}));

  // Selecting swatch 9 turns to page 3 so that its effect is in view, and closing the dialog must
  // return to page 2, set before it opened.
  app::touroku_panel_reset(f.s, 2);
  dialog_show(f.s);
  select_swatch(f.s, 9);
  EXPECT_EQ(app::current_page(f.s), 3);
  dialog_close(f.s);
  EXPECT_EQ(app::current_page(f.s), 2);
}

}  // namespace
}  // namespace kv::app
