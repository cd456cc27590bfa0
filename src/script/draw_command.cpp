/*
 * Carries out the draw command of a script line, either changing a view setting or producing the
 * picture. Set_Byouga looks at the first letters of items 1 and 2 to pick a scale, focus or angle
 * form, and hands the rest to display, which sets the draw mode, runs the view hooks and may save
 * a JPEG. Both work on the shared view panel state, and values are evaluated and checked for
 * errors before the setting they belong to is stored.
 */
#include "script/draw_command.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/prepost_state.h"
#include "common/view_panel_state.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::script {
namespace {

// The first n characters of an item, ASCII letters lower-cased.
std::string head(std::string_view item, std::size_t n) {
  // substr shortens the count for a short item, so an item of fewer than n characters is taken
  // whole.
  std::string t(item.substr(0, n));
  model::fold_ascii_case(t);
  return t;
}

// Runs a view hook if one is set. An empty hook is passed over, so the command still runs where no
// view is attached.
template <class F, class... A>
void call(const F& f, A... a) {
  if (f) f(a...);
}

void report_scale(Session& s, int i, const char* en, const char* ja) {
  std::string t = s.app.eng_mode ? en : ja;
  // The scale is read from the view record here, so the call has to come after the hook or the
  // assignment that changes it.
  model::append_number_text(t, s.view_panel.geo.rec.scale());
  Write_Message(s, i, t);
}

// Every element and node shown, so that the picture is of this run's model
// and not of what an earlier display left shown.
void show_all(model::ModelStore& m) {
  // Elements and nodes share the rows of one table, columns 2 and 1, so both loops are held to its
  // length.
  const auto rows = static_cast<int>(m.shown_flag.size()) - 1;
  for (int e = 1; e <= std::min(m.elem_count, rows); ++e) m.shown_flag[static_cast<std::size_t>(e)][2] = true;
  for (int n = 1; n <= std::min(m.node_count, rows); ++n) m.shown_flag[static_cast<std::size_t>(n)][1] = true;
}

// The display of the selected nodes or elements, then the picture.
void display(Session& s, int i) {
  auto& tok = s.script.line_tok;
  ViewPanelState& v = s.view_panel;
  const ViewHooks& h = v.hooks;
  const bool routine = s.script.macrok6;

  const int n = Buf_to_Int(s, i, tok[1]);
  if (s.script.err_flag) return;
  switch (n) {
    case 1: v.draw_mode = 1; break;
    case 2: v.draw_mode = 2; break;
    case 3: v.draw_mode = 11; break;
    case 4: v.draw_mode = 12; break;
    // Any other number keeps the mode of an earlier display. Only if that mode is none of the four
    // does the error further down apply, and only outside a routine.
    default: break;
  }
  v.mesh_but_raised = true;
  s.model.face_sel[7] = -1;
  s.model.face_sel[8] = -1;

  if (v.draw_mode == 1 || v.draw_mode == 2) {
    call(h.setten_sel4);
    call(h.byouga_nmaru);
    if (routine) v.prepost_node_buttons = true;
  } else {
    const std::string a = head(tok[2], 3);
    // Stays true for "rea", "mat" and "typ", and then chooses ipanel_push over byouga_e below.
    // Other words leave the colouring settings untouched.
    bool by_attr = true;
    if (a == "rea") v.e_zokusei_mat = 0;
    else if (a == "mat") v.e_zokusei_mat = 1;
    else if (a == "typ") v.e_zokusei_mat = 2;
    else by_attr = false;
    if (by_attr) v.colour_by_attr = true;

    if (v.draw_mode == 11 || v.draw_mode == 12) {
      show_all(s.model);
      // The axes first, so that the one projection of the face build turns
      // them too: a second pass over every node would give the same picture.
      call(h.jiku_shokika_0);
      if (h.men_make_mac)
        h.men_make_mac(2);
      else
        call(s.model.kaiten_no_scale, v.geo.rec.angle(1), v.geo.rec.angle(2), v.geo.rec.angle(3));
      if (by_attr) call(h.ipanel_push);
      else call(h.byouga_e, 1);
      if (routine) v.prepost_elem_buttons = true;
    } else if (!routine) {
      Write_Message(s, i, s.app.eng_mode ? "ERROR Please set from 1 to 4" : "エラー　1～4を指定願います");
      return;
    }
  }

  // The picture.
  std::string& name = tok[3];
  // The name is a reference, so the line's own item loses its quotes. The length test keeps a lone
  // quote from being cut, and "" becomes empty, which means no file.
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  std::string path;
  if (!name.empty()) {
    if (h.out_chok_jpeg && h.jpeg_save_all)
      path = h.out_chok_jpeg(s, i, name);
    else
      Write_Message(s, i, "ERROR ERROR saving the view as JPEG is not available yet.");
  }
  std::string text = platform::in_language(s.app.eng_mode, "画像を表示");
  // Without a path, or after an error, nothing is saved, but the display message is still written.
  if (!s.script.err_flag && path.size() >= 5) {
    h.jpeg_save_all(path);
    text += "   " + path + platform::in_language(s.app.eng_mode, "　にて画像保存しました");
  }
  Write_Message(s, i, text);
}

}  // namespace

void Set_Byouga(Session& s, int i) {
  auto& tok = s.script.line_tok;
  ViewPanelState& v = s.view_panel;
  if (s.script.script_window_shown && s.prepost.item_check && !s.prepost.item_check(s, i)) return;

  const std::string s4 = head(tok[1], 4);
  const bool automatic = head(tok[2], 4) == "auto";
  const bool fit = automatic && (s4 == "scal" || s4 == "size");
  const bool focus = automatic && s4 == "focu";
  const bool angles = !fit && !focus && s4 != "scal" && head(tok[1], 3) == "ang";
  if (!fit && !focus && s4 != "scal" && !angles) {
    // Item 3 names the picture here, so it is no fitting variant.
    display(s, i);
    return;
  }

  // Item 3 is evaluated for all the remaining forms, so an error in it also stops a plain scale.
  // The value matters only to the automatic forms: an empty item gives 0, which becomes 1.
  int m = Buf_to_Int(s, i, tok[3]);
  if (s.script.err_flag) return;
  if (m != 1 && m != 2) m = 1;

  if (fit) {
    call(v.hooks.auto_size_m, m);
    report_scale(s, i, "Scale has set to by Atuo ", "拡大率を自動設定しました　拡大率=");
  } else if (focus) {
    call(v.hooks.auto_focus_m, m);
    report_scale(s, i, "Focus has set to by Atuo ", "フォーカスを自動設定しました　拡大率=");
  } else if (s4 == "scal") {
    const double scale = Buf_To_Float(s, i, tok[2]);
    if (s.script.err_flag) return;
    v.geo.rec.view_set[model::ViewRecord::kScale] = scale;
    report_scale(s, i, "Scale has set to ", "拡大率を設定しました　拡大率=");
  } else {
    double a[3];
    // All three angles are read before one is stored, so an error in the last leaves the view as
    // it was.
    for (int k = 0; k < 3; ++k) {
      a[k] = Buf_To_Float(s, i, tok[static_cast<std::size_t>(k + 2)]);
      if (s.script.err_flag) return;
    }
    for (int k = 0; k < 3; ++k) v.geo.rec.view_rot[static_cast<std::size_t>(k + 1)][1] = a[k];
    std::string t = s.app.eng_mode ? "Angle has set to  (rotx,roty,rotz)=(" : "描画向き(角度)を設定しました　(rotx,roty,rotz)=(";
    for (int k = 0; k < 3; ++k) {
      if (k) t += ',';
      model::append_number_text(t, a[k]);
    }
    t += ')';
    Write_Message(s, i, t);
  }
}

}  // namespace kv::script
