// Face numbering of the face panel: the convention the face_label text
// names, its button captions and the model's face_conv.
#include "common/face_numbering.h"

#include <string>
#include <string_view>

#include "commands/selection/selection_state.h"
#include "common/window_asks.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/english_words.h"
#include "script/info_state.h"
#include "session/session.h"

namespace kv::app {
namespace {

using namespace model;

// Lower-cased first three characters of the face_label text.
std::string label_key(std::string_view label) {
  // A label shorter than three characters is kept whole and an empty one gives an empty key, as
  // substr only throws when it starts past the end.
  std::string t(label.substr(0, 3));
  fold_ascii_case(t);
  return t;
}

bool is_known(std::string_view t) {
  for (std::string_view k : {"mar", "men", "flu", "nis", "fro", "cal", "aba"})
    if (t == k) return true;
  return false;
}

bool is_marc_style(std::string_view t) { return t == "mar" || t == "men" || t == "flu"; }

const char* truth(bool b) { return b ? "True" : "false"; }

// Steps shared by both entry points.
void apply_convention(Session& s, bool with_notices) {
  ModelStore& m = s.model;
  const std::string t = label_key(ask_main_window(s, &WindowAsks::face_label));
  // An unknown label leaves the face numbers as they were, but the steps after this block still
  // run and set face_conv to false.
  if (is_known(t)) {
    for (int k = 1; k <= 6; ++k) m.face_sel[static_cast<std::size_t>(k)] = k;
    for (int k = 1; k <= 5; ++k) m.face_no_wedge[static_cast<std::size_t>(k)] = m.face_no_pyramid[static_cast<std::size_t>(k)] = k;
    for (int k = 1; k <= 4; ++k) m.face_no_tetra[static_cast<std::size_t>(k)] = k;
    // face_conv still holds the value from before this call, so going from "men" to "flu" gives no
    // notice, while going from "aba" to "flu" does.
    if (with_notices && t == "flu" && ask_main_window(s, &WindowAsks::face_panel_shown) && !m.face_conv)
      s.ui.notice(
          platform::in_language(s.app.eng_mode, "スクリプトにて、Fluent　指定時のみ有効。現在は正しく表示されません fluent_marc_false"));
  }
  ask_main_window(s, &WindowAsks::number_face_buttons, t == "men");
  const bool conv = is_marc_style(t);
  // Must come before face_conv is overwritten. Zeroing the recorded count makes it differ from a
  // nonzero drawn count, the change on which count_en_2 rebuilds the faces.
  if (conv != m.face_conv) s.sel.sel_rec.shown_elems = 0;
  m.face_conv = conv;
}

}  // namespace

void face_no_set(Session& s) { apply_convention(s, false); }

void face_no_set2(Session& s, bool /*keikoku*/) {
  // Taken before apply_convention replaces face_conv, so the text shows the old and the new value.
  std::string n = std::string("1-Fluent_marc_") + truth(s.model.face_conv);
  apply_convention(s, true);
  n += std::string(" 2-Fluent_marc_") + truth(s.model.face_conv);
  if (s.script.script_window_shown && s.info.shown) s.ui.notice(n);
}

}  // namespace kv::app
