/*
 * Works out the area of one face number, or the volume and weight of the shown elements, and keeps
 * the panel's texts, colours and geometry in the session. The mode is read from the combo's text
 * each time, so no separate flag has to follow it. Input clicks go through taiseki_on(false),
 * which clears the old result and lays the panel out. A successful calculation writes its texts
 * first and then calls taiseki_on(true), which changes only the look.
 */
#include "main_window/volume_panel.h"

#include <algorithm>
#include <string>

#include "commands/element/element_state.h"
#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "common/face_numbering.h"
#include "common/view_panel_state.h"
#include "main_window/colouring.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "model/element_geometry.h"
#include "model/faces.h"
#include "model/numbers.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::app {
namespace {

// Matches the whole Japanese word, or the first three bytes with ASCII case folded: "Volume" gives
// "vol". A shorter text such as "vo" is compared as it stands and fails.
bool mode_is(const Session& s, const char* word, const char* key) {
  const std::string& t = s.elem.taiseki_panel;
  if (t == word) return true;
  std::string k = t.substr(0, 3);
  model::fold_ascii_case(k);
  return k == key;
}

std::string result_text(double x) { return model::henkan_xxx_keta_e2(x, 10, 2); }

}  // namespace

bool volume_mode(const Session& s) { return mode_is(s, "体積", "vol"); }

void taiseki_on(Session& s, bool onn) {
  VolumePanel& p = s.view_panel.volume;
  const bool en = s.app.eng_mode;
  const bool vol = volume_mode(s);
  if (onn) {
    p.button_font = 0;
    p.button_lowered = true;
    p.scale_colour = vol ? model::RColor(205, 255, 205) : model::RColor(255, 205, 255);
    p.button_font = p.density_colour = p.face_colour = p.mode_colour = p.scale_colour;
    p.result_colour = p.weight_colour = p.weight_caption_colour = p.scale_colour;
    return;
  }
  // Kept from before the new layout, to tell below whether the panel must be placed again.
  const int old_height = p.height;
  p.inner_top = 2;
  if (vol) {
    p.caption = en ? "Scale  Density" : "寸法倍率    比重";
    if (en) p.weight_caption = "Weight", p.button = "cal.";
    s.elem.omosa_shown = true;
    p.inner_height = p.weight_caption_bottom;
  } else if (mode_is(s, "面積", "sur")) {
    p.caption = en ? "Scale Surface Num." : "寸法倍率  面番号";
    if (en) p.button = "cal.";
    s.elem.omosa_shown = false;
    p.inner_height = p.result_top + p.result_height;
    // Leaves a right margin as wide as mode_left: inner_width 120, density_left 60 and mode_left 3
    // give 57, ending at 117.
    p.density_width = p.inner_width - p.density_left - p.mode_left;
    p.face_top = p.density_top;
    p.face_left = p.density_left;
    p.result_width = p.face_left + p.face_width - p.result_left;
    p.weight_width = p.result_width;
  }
  p.button_colour = p.inner_colour;
  p.weight_caption_colour = p.button_colour;
  p.face_colour = p.density_colour = p.weight_colour = VolumePanel::kWhite;
  p.scale_colour = p.mode_colour = p.result_colour = p.face_colour;
  p.height = 2 * p.inner_top + p.inner_height;
  p.button_lowered = false;
  p.button_font = 0;
  KV_GCC12_FALSE_RESTRICT(s.elem.taiseki_hyouji = "0";)
  KV_GCC12_FALSE_RESTRICT(p.weight = "0";)
  KV_GCC12_FALSE_RESTRICT(p.density = "1";)
  if (p.mode_font_red) {
    // A newly chosen mode starts again at the first face; input clicks and face choices come
    // without the flag and keep the index.
    s.win.men_panel_index = 0;
    if (p.height != old_height) {
      // The bottom 1 px above KI_panel_1, or above j_panel when that is shown and higher.
      Place& panel = place(s, Ctl::taiseki_1);
      int above = place(s, Ctl::KI_panel_1).top;
      if (shown(s, Ctl::j_panel)) above = std::min(above, place(s, Ctl::j_panel).top);
      panel.height = p.height;
      // With above 500 and a height of 84 the top is 415: the bottom edge stays put and the panel
      // grows upwards.
      panel.top = above - 1 - p.height;
    }
  }
}

void keisan_voLClick(Session& s) {
  VolumePanel& p = s.view_panel.volume;
  const double scale = script::Buf_To_Float(s, 0, p.scale);
  // Zero passes; a negative factor leaves the previous result on display.
  if (scale < 0) {
    s.ui.notice(platform::in_language(s.app.eng_mode, "入力（寸法倍率）が不適切です"));
    return;
  }
  const bool conv = s.model.face_conv;
  const bool vol = volume_mode(s);
  // The index is clamped because a negative one, with no face chosen, would read outside the item
  // array.
  const double density = script::Buf_To_Float(
      s, 0, vol ? p.density : s.win.men_panel_items[static_cast<std::size_t>(std::max(s.win.men_panel_index, 0))]);
  if (!vol) {
    // The face comes from the position in the list, not the item's text, which may be numbered
    // from 0. Index -1 gives 0 and nothing is calculated.
    const int f = s.win.men_panel_index + 1;
    if (f >= 1 && f <= 6) {
      s.win.face_label = "Calculix 面番号";
      app::face_no_set2(s, false);
      const double area = model::solid_shell_menseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, script::message_channel(s), 0, 1, f, scale);
      if (area >= 0) {
        s.elem.taiseki_hyouji = result_text(area);
        men_color_hyouji_j(s, f);
        taiseki_on(s, true);
      }
    }
  } else {
    const double volume = model::solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), 0, 1, scale);
    if (volume >= 0) {
      s.elem.taiseki_hyouji = result_text(volume);
      if (s.view_panel.hooks.ipanel_push) s.view_panel.hooks.ipanel_push();
      // Uses the unrounded volume, not the text: 2.5 at density 7.85 is 19.625 before formatting.
      p.weight = result_text(density * volume);
      taiseki_on(s, true);
    }
  }
  // The calls above can change the numbering setting, hence the copy taken before them.
  if (s.model.face_conv != conv) {
    s.ui.notice(platform::in_language(
        s.app.eng_mode, "ソリッド要素の面積計算は、設定に関わらず、(常時)Calculixの面番号にて実施します。底面=1 上面=2 です"));
    s.sel.sel_rec.shown_elems = 0;
  }
}

void volume_input_click(Session& s) { taiseki_on(s, false); }

void taiseki_panelClick(Session& s) {
  VolumePanel& p = s.view_panel.volume;
  // Raised only around this call, so that taiseki_on treats it as a change of mode.
  p.mode_font_red = true;
  taiseki_on(s, false);
  p.mode_font_red = false;
}

void men_panelClick(Session& s) {
  taiseki_on(s, false);
  s.view_panel.volume.mode_font_red = false;
}

}  // namespace kv::app
